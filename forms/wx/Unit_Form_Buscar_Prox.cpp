#include "forms/wx/Unit_Form_Buscar_Prox.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_busqueda.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/documento/FileThumbPaintVarno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/wx/Unit_Frame_PreVisualizacion.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
const int kTipoIndiceMapas = 21;  // catalogue maps: their rectangle is not handed back
const char* const kNombresChecks[9] = {"CheckBoxMapas",     "CheckBoxTracks",       "CheckBoxRelieves",
                                       "CheckBoxWaypoints", "CheckBoxRutas",        "CheckBoxFotos",
                                       "CheckBoxInternetMaps", "CheckBoxWaypointIndiv", "CheckBoxGeocodes"};

// A file that cannot hold the text is passed over before it is read as waypoints. Only
// where its bytes show every name as it is: a text format, a text of letters, digits and
// blanks (no character a format would escape or recode), and no UTF-16 mark.
bool Texto_Filtrable_Prox(const char* s) {
  bool alnum = false;
  for (; *s; s++) {
    alnum = alnum || std::isalnum((unsigned char)*s);
    const unsigned char c = (unsigned char)*s;
    if (!std::isalnum(c) && c != ' ' && c != '-' && c != '.' && c != '_') return false;
    if (c >= 0x80) return false;
  }
  return alnum;
}

bool Formato_Texto_Prox(const TStringNomFitx& f) {
  for (const char* e : {"wpt", "gpx", "loc", "txt", "csv", "upt", "gs", "kml"})
    if (f.es_extension(e)) return true;
  return false;
}

// A file's bytes, mapped read-only for the search; empty when it cannot be mapped.
class TBytesProx {
 public:
  explicit TBytesProx(const char* nombre) {
    const int fd = ::open(nombre, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* m = ::mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (m != MAP_FAILED) {
        datos = static_cast<const char*>(m);
        n = (size_t)st.st_size;
      }
    } else if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      vacio = true;
    }
    ::close(fd);
  }
  ~TBytesProx() {
    if (datos) ::munmap(const_cast<char*>(datos), n);
  }
  TBytesProx(const TBytesProx&) = delete;
  TBytesProx& operator=(const TBytesProx&) = delete;
  bool Leido() const { return datos || vacio; }
  const char* datos = nullptr;
  size_t n = 0;

 private:
  bool vacio = false;
};

std::string Mayusculas_Prox(const char* s) {
  DString t(s ? s : "");
  t.A_Mayusculas();
  return t.c_str();
}
}  // namespace

DString TResultadoProx::GetNom() const { return display.strlen() ? display : e.nombre.nom_fitx_ext(); }

bool TForm_Buscar_Prox::MaskFileOk(const TItemElemRectRet& e, int m) {
  switch (e.tipo) {
    case 0: return m & kMascaraTracks;
    case 1: return m & kMascaraRutas;
    case 2: return m & kMascaraWaypointIndiv;
    case 3: return m & kMascaraWaypoints;
    case 23: return m & kMascaraRelieves;
    case 35: return m & kMascaraFotos;
    case 60: return m & kMascaraGeocodes;
    default: return m & (e.remoto ? kMascaraInternet : kMascaraMapas);  // the catalogue's maps
  }
}

int TForm_Buscar_Prox::Lee_Mascara_Checks() {
  int m = 0;
  for (int i = 0; i < 9; i++)
    if (Checks[i] && Checks[i]->Checked) m |= 1 << i;
  const bool mapas = (Checks[0] && Checks[0]->Checked) || (Checks[6] && Checks[6]->Checked);
  if (BotBuscarInternet) BotBuscarInternet->Show(mapas);
  return m;
}

void TForm_Buscar_Prox::Busca_Waypoints_Indiv(TIndiceMapas& indice, const TPuntoCoord& p, const DString& nombre,
                                              float radio, std::vector<TResultadoProx>& salida) {
  if (!nombre.strlen()) return;
  VectorP<TItemElemRectRet> ficheros(0, 100, true);
  indice.Busca_Lista_Objetos_En(p, "", ficheros, radio);
  const char* buscado = nombre.c_str();
  const bool filtrable = Texto_Filtrable_Prox(buscado);
  std::string buscado_bajo = buscado;
  for (char& c : buscado_bajo) c = (char)std::tolower((unsigned char)c);
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i) || ficheros[i].tipo != 3) continue;
    TBalizas b(nullptr);
    bool leido = false;
    if (filtrable && Formato_Texto_Prox(ficheros[i].nombre)) {
      // A file whose bytes cannot hold the text is passed over before it is read; of the own
      // text only the waypoints that can hold it are read.
      TBytesProx bytes(ficheros[i].nombre.c_str());
      if (bytes.Leido()) {
        switch (Lee_Balizas_Con_Texto(b, ficheros[i].nombre, bytes.datos, bytes.n, buscado_bajo)) {
          case TLecturaTexto::SinTexto: continue;
          case TLecturaTexto::Fallida: continue;  // as a whole read that fails
          case TLecturaTexto::Leida: leido = true; break;
          case TLecturaTexto::Entera: break;
        }
      }
    }
    DString error;
    if (!leido && !b.Lee(ficheros[i].nombre, error, nullptr)) continue;  // a file gone since it was catalogued
    for (int k = 0; k < b.Numero(); k++) {
      if (!b.balizas.Existe(k)) continue;
      const TBaliza& w = b[k];
      const char* n = w.GetSubString(0);
      const char* d = w.GetSubString(1);
      if (Mayusculas_Prox(n).find(buscado) == std::string::npos &&
          Mayusculas_Prox(d).find(buscado) == std::string::npos)
        continue;
      TResultadoProx r;
      r.e.nombre = ficheros[i].nombre;
      r.e.tipo = 2;
      r.e.escala = ficheros[i].escala;
      r.e.remoto = ficheros[i].remoto;
      r.e.FechaFitx = ficheros[i].FechaFitx;
      r.e.extremos.Incrementa(w.posicion, 0, true);
      r.display = n ? n : "";
      r.display += "  ";
      r.display += d ? d : "";
      salida.push_back(std::move(r));
    }
  }
}

TForm_Buscar_Prox::TForm_Buscar_Prox() : TForm(nullptr) {
  Create_wx();
  if (!PanelPreview) return;
  preview = new TFrame_PreVisualizacion(PanelPreview, false);
  preview->SetSize(PanelPreview->GetClientSize());
  PanelPreview->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    preview->SetSize(PanelPreview->GetClientSize());
    e.Skip();
  });
  preview->Setup(false);
}

TForm_Buscar_Prox::~TForm_Buscar_Prox() {
  // The frame goes with the dialog's windows; its painter must not outlive it in use.
  if (preview) preview->pintor = nullptr;
}

void TForm_Buscar_Prox::DeclareControls() {
  ListViewObjs = Control<TListView>("ListViewObjs");
  for (int i = 0; i < 9; i++) Checks[i] = Control<TCheckBox>(kNombresChecks[i]);
  RadioButtonBuscarPosicion = Control<TRadioButton>("RadioButtonBuscarPosicion");
  RadioButtonBuscarEnTodo = Control<TRadioButton>("RadioButtonBuscarEnTodo");
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, CheckBoxObjectsClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, RadioButtonBuscarPosicionClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, ListViewObjsColumnClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, PopupOpenMapFolderClick);
  EditSearchName = Control<TEdit>("EditSearchName");
  BotBuscarInternet = Control<TButton>("BotBuscarInternet");
  PanelPreview = Control<TPanel>("PanelPreview");
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, FormActivate);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, BotScanClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, BotOkClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, BotBuscarInternetClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, ListViewObjsChange);
}

bool TForm_Buscar_Prox::Ejecuta2(TVisor_Varnoxis& v, const TPuntoCoord& p, Vector<TStringNomFitx>& ficheros,
                                 bool& internet, float r, const char* nombre, TRectCoord& rect) {
  visor = Escritorio_Visor(&v);
  posicion = p;
  radio = r;
  en_todo = nombre != nullptr;
  internet_pedido = false;
  // A painter of this viewer before the dialog first shows.
  if (preview && !pintor) {
    pintor = std::make_unique<TFileThumbPaintVarno>(Comun_Visor(&v));
    preview->pintor = pintor.get();
  }
  columna_orden = 0;
  descendente = false;
  SetTitle(wxString::FromUTF8(Texto_Idioma("DirizAVE", 182, "Search").c_str()));
  mascara = Config.windows.Search_Objects.Get();
  for (int i = 0; i < 9; i++)
    if (Checks[i]) Checks[i]->Checked = (mascara >> i) & 1;
  const bool desarrollador = Modo_Desarrollador();
  if (Checks[5]) Checks[5]->Show(desarrollador);
  if (Checks[8]) Checks[8]->Show(desarrollador);
  Lee_Mascara_Checks();
  DString donde;
  p.Coord_a_String(donde, false, -1);
  if (RadioButtonBuscarPosicion) {
    DString t = Texto_Idioma("Rutas", 41, "Near");
    t += "   ";
    t += donde;
    RadioButtonBuscarPosicion->Caption = t;
    RadioButtonBuscarPosicion->Enable(donde.strlen() > 0);
    RadioButtonBuscarPosicion->Checked = !en_todo;
  }
  if (RadioButtonBuscarEnTodo) {
    RadioButtonBuscarEnTodo->Caption = Texto_Idioma("Menu", 488, "Everywhere");
    RadioButtonBuscarEnTodo->Checked = en_todo;
  }
  if (EditSearchName) EditSearchName->Text = nombre ? nombre : "";
  Actu_Lista();
  ModalResult = 0;
  const int resultado = ShowModal();
  internet = internet_pedido;
  return resultado == 1 && GetSelected(ficheros, rect);
}

void TForm_Buscar_Prox::Actu_Lista() {
  resultados.clear();
  DString nombre = EditSearchName ? DString(EditSearchName->Text) : DString("");
  nombre.A_Mayusculas();
  // A typed name searches everywhere, whatever the place chosen.
  const float r = en_todo || nombre.strlen() > 0 ? -1.0f : (float)(int)radio;
  if (visor && visor->datos) {
    VectorP<TItemElemRectRet> hallados(100, 1000, true);
    visor->datos->Indice().Busca_Lista_Objetos_En(posicion, nombre.c_str(), hallados, r);
    for (int i = 0; i < hallados.Numero(); i++)
      if (hallados.Existe(i)) resultados.push_back(TResultadoProx{hallados[i], DString()});
    if (mascara & kMascaraWaypointIndiv) Busca_Waypoints_Indiv(visor->datos->Indice(), posicion, nombre, r, resultados);
  }
  if (mascara & kMascaraGeocodes)
    Busca_Direcciones(nombre);
  else
    direcciones.clear();
  // The result whose scale comes closest to the loaded maps' best drawing scale.
  int elegido = -1;
  const double mejor = visor && visor->datos ? visor->datos->charts.Escala_Dib_Mejor(0) : 0;
  double cerca = 1e300;
  for (size_t i = 0; mejor > 0 && i < resultados.size(); i++) {
    const TItemElemRectRet& e = resultados[i].e;
    if (!MaskFileOk(e, mascara) || e.escala <= 1e-6) continue;
    const double d = std::fabs(e.escala - mejor);
    if (d < cerca) cerca = d, elegido = (int)i;
  }
  Rellena_Lista(elegido);
}

void TForm_Buscar_Prox::Ordena() {
  auto Menor = [this](int a, int b) {
    const TItemElemRectRet &x = resultados[(size_t)a].e, &y = resultados[(size_t)b].e;
    int c = 0;
    if (columna_orden == 0)
      c = Mayusculas_Prox(x.nombre.nom_fitx_ext().c_str()).compare(Mayusculas_Prox(y.nombre.nom_fitx_ext().c_str()));
    else if (columna_orden == 1)
      c = Mayusculas_Prox(x.nombre.c_str()).compare(Mayusculas_Prox(y.nombre.c_str()));
    else if (columna_orden == 2)
      c = x.escala < y.escala ? -1 : x.escala > y.escala ? 1 : 0;
    return descendente ? c > 0 : c < 0;
  };
  std::stable_sort(orden.begin(), orden.end(), Menor);
}

void TForm_Buscar_Prox::Rellena_Lista(int seleccion) {
  orden.clear();
  for (size_t i = 0; i < resultados.size(); i++)
    if (MaskFileOk(resultados[i].e, mascara) || resultados[i].display.strlen()) orden.push_back((int)i);
  Ordena();
  if (!ListViewObjs) return;
  ListViewObjs->DeleteAllItems();
  delete ListViewObjs->Items;
  ListViewObjs->Items = new TListView::TwxvclItemsList(ListViewObjs);
  long fila_elegida = -1;
  for (int i : orden) {
    const TResultadoProx& r = resultados[(size_t)i];
    const TItemElemRectRet& e = r.e;
    if (i == seleccion) fila_elegida = ListViewObjs->GetItemCount();
    TListItem* it = ListViewObjs->Items->Add();
    it->Caption = r.GetNom();
    it->SubItems.Add(e.nombre.npath());
    DString escala("");
    if (e.escala > 1e-6) escala << (int)(1.0 / e.escala + 0.5);
    it->SubItems.Add(escala);
    // No distance to what the position lies in.
    DString distancia("");
    if (posicion.Rellenado() && e.extremos.lleno && !e.extremos.Punto_Interior(posicion)) {
      double d = e.extremos.Distancia(posicion);
      TEnumUnidades u = UNI_M;
      Unidades.Convierte_a_Longitud_Oportuna(d, u, distancia, true, 0, true);
    }
    it->SubItems.Add(distancia);
  }
  for (const TDireccion& d : direcciones) {
    TListItem* it = ListViewObjs->Items->Add();
    it->Caption = d.texto;
    it->SubItems.Add("");
    it->SubItems.Add("");
    it->SubItems.Add("");
  }
  if (fila_elegida < 0 && ListViewObjs->GetItemCount() > 0) fila_elegida = 0;
  if (fila_elegida >= 0) ListViewObjs->Select(fila_elegida);
}

int TForm_Buscar_Prox::Resultado_Fila(long fila) const {
  return fila >= 0 && fila < (long)orden.size() ? orden[(size_t)fila] : -1;
}

std::string TForm_Buscar_Prox::Filas() const {
  std::string t;
  if (!ListViewObjs) return t;
  for (long i = 0; i < ListViewObjs->GetItemCount(); i++) {
    for (int c = 0; c < 4; c++) {
      if (c) t += "\t";
      t += ListViewObjs->GetItemText(i, c).utf8_string();
    }
    t += "\n";
  }
  return t;
}

void TForm_Buscar_Prox::CheckBoxObjectsClick(TvclObject*) {
  mascara = Lee_Mascara_Checks();
  Config.windows.Search_Objects = mascara;
  Actu_Lista();
  if (ListViewObjs)
    for (long i = 0; i < ListViewObjs->GetItemCount(); i++) ListViewObjs->Select(i, false);
}

void TForm_Buscar_Prox::RadioButtonBuscarPosicionClick(TvclObject*) {
  en_todo = RadioButtonBuscarEnTodo && RadioButtonBuscarEnTodo->Checked;
  Actu_Lista();
}

void TForm_Buscar_Prox::ListViewObjsColumnClick(TvclObject*, TListColumn* c) {
  const int n = c ? c->Index : 0;
  if (n == columna_orden)
    descendente = !descendente;
  else
    columna_orden = n, descendente = false;
  const int elegido = ListViewObjs ? Resultado_Fila(ListViewObjs->GetFirstSelected()) : -1;
  Rellena_Lista(elegido);
}

void TForm_Buscar_Prox::PopupOpenMapFolderClick(TvclObject*) {
  const int i = ListViewObjs ? Resultado_Fila(ListViewObjs->GetFirstSelected()) : -1;
  if (i < 0 || !visor) return;
  visor->Show_File_Explorer(resultados[(size_t)i].e.nombre);
}

void TForm_Buscar_Prox::Busca_Direcciones(const DString& nombre) {
  direcciones.clear();
  if (nombre.strlen() == 0 || !visor || !visor->datos || !visor->datos->charts.HayMapasGeocodes()) return;
  // "city|street|number"; a typed text names no country, so every loaded map's answers.
  TGeoCode q;
  if (!q.ParseString(nombre)) return;
  q.pais = "";
  VectorP<TGeoCode> candidatos(20, 20, true);
  DString mensaje;
  // "city|street|cross": the index picks a typed crossing from the street's crossings, which
  // a "*" query lists first.
  if (q.cross_street.strlen() && std::strcmp(q.cross_street.c_str(), "*") != 0) {
    TGeoCode todas(q);
    todas.cross_street = "*";
    visor->datos->Geocode_a_Coords(todas, candidatos, 0, 20, mensaje);
    candidatos.Vacia(true);
  }
  visor->datos->Geocode_a_Coords(q, candidatos, 0, 20, mensaje);
  for (int i = 0; i < candidatos.Numero(); i++) {
    if (!candidatos.Existe(i)) continue;
    TDireccion d;
    if (!candidatos[i].A_StrTot(d.texto, false)) continue;
    d.candidato = std::make_unique<TGeoCode>(candidatos[i]);
    direcciones.push_back(std::move(d));
  }
}

bool TForm_Buscar_Prox::Resuelve(TGeoCode& g) {
  if (g.posicion.Rellenado()) return true;
  if (!visor || !visor->datos) return false;
  TGeoCode q(g);
  // A street is asked by its own name within its area.
  if (q.calle_corta.strlen() > 0) q.calle = q.calle_corta;
  VectorP<TGeoCode> r(2, 2, true);
  DString mensaje;
  visor->datos->Geocode_a_Coords(q, r, 1, 1, mensaje);
  for (int i = 0; i < r.Numero(); i++)
    if (r.Existe(i) && r[i].posicion.Rellenado()) {
      g.posicion = r[i].posicion;
      return true;
    }
  return false;
}

bool TForm_Buscar_Prox::GetSelected(Vector<TStringNomFitx>& ficheros, TRectCoord& rect) {
  if (!ListViewObjs) return false;
  const long fila = ListViewObjs->GetFirstSelected();
  const int i = Resultado_Fila(fila);
  if (i >= 0) {
    const TItemElemRectRet& e = resultados[(size_t)i].e;
    ficheros.Anyade(e.nombre);
    if (e.tipo != kTipoIndiceMapas && e.extremos.lleno) rect.Incrementa(e.extremos);
    return true;
  }
  // An address opens no file: the view goes to its place, when the maps give it one.
  const long k = fila - (long)orden.size();
  if (fila < 0 || k < 0 || k >= (long)direcciones.size()) return false;
  TGeoCode& g = *direcciones[(size_t)k].candidato;
  if (Resuelve(g)) rect.Incrementa(g.posicion, 0, false);
  return true;
}

void TForm_Buscar_Prox::Actu_Preview() {
  if (!preview || !ListViewObjs) return;
  const int i = Resultado_Fila(ListViewObjs->GetFirstSelected());
  if (i >= 0) preview->ShowFile(resultados[(size_t)i].e.nombre, resultados[(size_t)i].e.extremos);
}

void TForm_Buscar_Prox::FormActivate(TvclObject*) {
  if (ListViewObjs) ListViewObjs->SetFocus();
}

void TForm_Buscar_Prox::BotOkClick(TvclObject*) {
  ModalResult = 1;
  if (IsModal()) EndModal(1);
}

void TForm_Buscar_Prox::BotBuscarInternetClick(TvclObject*) {
  internet_pedido = true;
  ModalResult = 2;
  if (IsModal()) EndModal(2);
}
