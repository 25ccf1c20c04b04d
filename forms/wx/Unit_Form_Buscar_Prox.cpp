#include "forms/wx/Unit_Form_Buscar_Prox.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/FileThumbPaintVarno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "forms/wx/Unit_Frame_PreVisualizacion.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
const int kTipoIndiceMapas = 21;  // catalogue maps: their rectangle is not handed back
}  // namespace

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
  visor = &v;
  posicion = p;
  radio = r;
  en_todo = nombre != nullptr;
  internet_pedido = false;
  // A painter of this viewer before the dialog first shows.
  if (preview && !pintor) {
    pintor = std::make_unique<TFileThumbPaintVarno>(&v);
    preview->pintor = pintor.get();
  }
  SetTitle(wxString::FromUTF8(Texto_Idioma("DirizAVE", 182, "Search").c_str()));
  if (EditSearchName) EditSearchName->Text = nombre ? nombre : "";
  Actu_Lista();
  ModalResult = 0;
  const int resultado = ShowModal();
  internet = internet_pedido;
  return resultado == 1 && GetSelected(ficheros, rect);
}

void TForm_Buscar_Prox::Actu_Lista() {
  resultados.Vacia(true);
  DString nombre = EditSearchName ? DString(EditSearchName->Text) : DString("");
  nombre.A_Mayusculas();
  const float r = en_todo || nombre.strlen() > 0 ? -1.0f : (float)(int)radio;
  if (visor && visor->datos) visor->datos->Indice().Busca_Lista_Objetos_En(posicion, nombre.c_str(), resultados, r);
  Busca_Direcciones(nombre);
  if (!ListViewObjs) return;
  ListViewObjs->DeleteAllItems();
  delete ListViewObjs->Items;
  ListViewObjs->Items = new TListView::TwxvclItemsList(ListViewObjs);
  for (int i = 0; i < resultados.Numero(); i++) {
    if (!resultados.Existe(i)) continue;
    const TItemElemRectRet& e = resultados[i];
    TListItem* it = ListViewObjs->Items->Add();
    it->Caption = e.nombre.nom_fitx_ext();
    it->SubItems.Add(e.nombre.npath());
    DString escala("");
    if (e.escala > 1e-6) escala << (int)(1.0 / e.escala + 0.5);
    it->SubItems.Add(escala);
  }
  for (const TDireccion& d : direcciones) {
    TListItem* it = ListViewObjs->Items->Add();
    it->Caption = d.texto;
    it->SubItems.Add("");
    it->SubItems.Add("");
  }
  if (ListViewObjs->GetItemCount() > 0) ListViewObjs->Select(0);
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
  // Rows keep the results' order: the list is filled in it and never sorted here.
  int n = -1;
  for (int i = 0; i < resultados.Numero(); i++)
    if (resultados.Existe(i) && ++n == fila) {
      const TItemElemRectRet& e = resultados[i];
      ficheros.Anyade(e.nombre);
      if (e.tipo != kTipoIndiceMapas && e.extremos.lleno) rect.Incrementa(e.extremos);
      return true;
    }
  // An address opens no file: the view goes to its place, when the maps give it one.
  const long k = fila - (n + 1);
  if (k < 0 || k >= (long)direcciones.size()) return false;
  TGeoCode& g = *direcciones[(size_t)k].candidato;
  if (Resuelve(g)) rect.Incrementa(g.posicion, 0, false);
  return true;
}

void TForm_Buscar_Prox::Actu_Preview() {
  if (!preview || !ListViewObjs) return;
  const long fila = ListViewObjs->GetFirstSelected();
  int n = -1;
  for (int i = 0; i < resultados.Numero(); i++)
    if (resultados.Existe(i) && ++n == fila) {
      preview->ShowFile(resultados[i].nombre, resultados[i].extremos);
      return;
    }
}

void TForm_Buscar_Prox::FormActivate(TvclObject*) {
  if (ListViewObjs) ListViewObjs->SetFocus();
}

void TForm_Buscar_Prox::BotOkClick(TvclObject*) {
  ModalResult = 1;
  EndModal(1);
}

void TForm_Buscar_Prox::BotBuscarInternetClick(TvclObject*) {
  internet_pedido = true;
  ModalResult = 2;
  EndModal(2);
}
