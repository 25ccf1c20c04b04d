/*
 * Implements a waypoint layer: a list of waypoints that lives in the element tree, can be loaded,
 * edited, merged, drawn, searched by proximity and printed. Edits end in TeModifique, which
 * refreshes two summaries of the list: the zoom limit that drawing tests before looking at single
 * waypoints, and the bounding box that the proximity search tests first. Loading rebuilds the box
 * by itself. List slots can be empty, so loops ask Existe before touching an entry. The proximity
 * search also remembers its last hit, which changes how wide the next radar search looks.
 */
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_formatos_tabla.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/vista/IDC_coord.h"

const char* const kErrorGuardarOzi =
    "Varnoxis cannot save waypoints in the OZI original format. To save in Varnoxis format, "
    "select 'Save Waypoints As'";

namespace {

// Shared by all layers: counts proximity searches that took over 100 ms, and every twentieth one
// is written to the log.
int busquedas_lentas = 0;

// One kilometre of latitude, in degrees.
const double kBandaLatitud = 0.008999279700219631;
const double kPi_Balizas = 3.14159265358979323846;

// The list must end in nullptr, since that is the only thing that stops the loop.
bool Ext_Es(const TStringNomFitx& f, const char* const* lista) {
  DString e = f.extension();
  for (; *lista; lista++)
    if (Dstrcmpi(e.c_str(), *lista) == 0) return true;
  return false;
}

const char* const kExtsNoNaturales[] = {"DGN", "DXF", "SHP", "DWG", nullptr};
// Differs from the list above only by CSV: such a file needs its projection asked for, yet
// NombreElemNatural still holds for it.
const char* const kExtsProyeccion[] = {"DGN", "DXF", "SHP", "DWG", "CSV", nullptr};

}  // namespace

int Busquedas_Proximidad_Lentas() { return busquedas_lentas; }

// Turns an attachment path into an absolute one and accepts it only below the waypoint file's
// folder. With the folder /a/b, "../b/x.jpg" becomes /a/b/x.jpg and passes, while "../c.jpg"
// becomes /a/c.jpg and is refused. The check works on the text of the path alone. resuelto is
// written only on success.
bool Adjunto_Abrible(const TStringNomFitx& adjunto, const TStringNomFitx& fichero_wpt,
                     TStringNomFitx& resuelto) {
  if (adjunto.strlen() == 0 || fichero_wpt.strlen() == 0) return false;
  DString carpeta = fichero_wpt.npath();
  if (carpeta.strlen() == 0) return false;
  TStringNomFitx r = adjunto;
  r.Set_dir_carac_linux();
  if (!r.Path_Absoluto()) {
    DString t = carpeta;
    t << "/" << r.c_str();
    r = t.c_str();
  }
  // Walk the name part by part so that ".." cannot climb out of the folder.
  std::vector<std::string> pila;
  std::string nom = r.c_str();
  size_t i = 0;
  // The <= lets the last part through: when no slash is left, j becomes the size and i ends one
  // past it, which stops the loop. Doubled or trailing slashes give empty parts, which are
  // dropped.
  while (i <= nom.size()) {
    size_t j = nom.find('/', i);
    if (j == std::string::npos) j = nom.size();
    std::string parte = nom.substr(i, j - i);
    i = j + 1;
    if (parte.empty() || parte == ".") continue;
    if (parte == "..") {
      // Going above the root refuses the path instead of staying at the root.
      if (pila.empty()) return false;
      pila.pop_back();
      continue;
    }
    pila.push_back(parte);
  }
  std::string limpio;
  for (const std::string& p : pila) limpio += "/" + p;
  std::string base = carpeta.c_str();
  // The size test rejects the folder itself and keeps the index below in range. The slash test
  // stops a sibling with the same beginning: for /maps, the path /maps2/x matches the first five
  // characters but has '2' where '/' is required.
  if (limpio.size() <= base.size() || limpio.compare(0, base.size(), base) != 0 ||
      limpio[base.size()] != '/')
    return false;
  resuelto = limpio.c_str();
  return true;
}

// Only web links pass, whatever the case of the scheme; null and every other scheme are refused.
bool Enlace_Abrible(const char* enlace) {
  if (!enlace) return false;
  return strncasecmp(enlace, "http://", 7) == 0 || strncasecmp(enlace, "https://", 8) == 0;
}

// ---------------------------------------------------------------------------------------------

TBalizas::TBalizas(TElementoGPS* padre, ETipoBalizas tipo)
    : TBalizasBase(TIPO_OBJ_BALIZAS, padre), tipo_balizas(tipo) {
  // Vacia deletes adjuntos and base_datos, so both must already be null when this body runs.
  Vacia();
  flags |= FLAG_ELEM_VISIBLE;
}

TBalizas::~TBalizas() { Vacia(); }

// Pointers go back to null after each delete, so emptying twice is harmless; the destructor relies
// on this when the layer was already emptied.
void TBalizas::Vacia() {
  TBalizasBase::Vacia();
  delete adjuntos;
  adjuntos = nullptr;
  nombre = "";
  origen_ozi = false;
  delete base_datos;
  base_datos = nullptr;
  ultimo_proximidad = -1;
}

TBalizas& TBalizas::operator=(const TBalizas& o) {
  if (this == &o) return *this;
  TeModifique();
  nombre = o.nombre;
  texto2 = o.texto2;
  // Of the other layer's flags only the "save as" bit is taken; visibility, read-only and the rest
  // stay as they were here.
  flags = (uint8_t)((flags & ~FLAG_ELEM_GUARDAR_COMO) | (o.flags & FLAG_ELEM_GUARDAR_COMO));
  // The base version is called on purpose: this class's own Vacia would also wipe the name just
  // copied and delete the attachments and database.
  TBalizasBase::Vacia();
  Anyade(o.balizas);
  return *this;
}

// The box is rebuilt here and not through TeModifique, which would handle the load as an edit and
// would leave the box alone on a read-only layer. A failed load returns before the box is touched.
bool TBalizas::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  if (!LeeEx(fichero, error, monitor, false, nullptr)) return false;
  extremos.Vacia();
  Incre_Extremos(extremos);
  return true;
}

// Suggests WPT in place of KMZ and works on a copy, so the layer keeps its own name.
TStringNomFitx TBalizas::Get_Nom_Guardar_Como() const {
  TStringNomFitx n = nombre;
  if (n.es_extension("KMZ")) n.Cambia_Ext("WPT");
  return n;
}

bool TBalizas::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch (campo) {
    case CAMPO_ADJUNTOS_BALIZAS:
      if (!adjuntos) return false;
      v = TValCampo(0, adjuntos->Descripcion().c_str());
      // The value only borrows the container; the layer still owns it.
      v.objeto = adjuntos;
      return true;
    case CAMPO_FICHERO_BALIZAS:
      v = TValCampo(0, nombre.nom_fitx_ext().c_str());
      return true;
    case CAMPO_NUM_BALIZAS:
      v = TValCampo(Numero(), "");
      Prepara_String_Campo(campo, v, p);
      return true;
    case CAMPO_VISIBLE_BALIZAS:
      v = TValCampo((flags & FLAG_ELEM_VISIBLE) ? 1 : 0, "");
      Prepara_String_Campo(campo, v, p);
      return true;
    case CAMPO_BASE_DATOS_BALIZAS:
      if (!base_datos) return false;
      v = TValCampo(0, base_datos->nombre.nom_fitx_ext().c_str());
      return true;
    case CAMPO_GRUPO_BALIZAS:
      v = TValCampo(0, "");
      return true;
    case CAMPO_NOMBRE_BALIZAS:
      return TElementoGPS::Retorna_Val_Campo_Global2(2701, v, p);
    case CAMPOELEM_memoria:
      v = TValCampo(MemoriaUsada(), "");
      Prepara_String_Campo(campo, v, p);
      return true;
    default:
      return TBalizasBase::Retorna_Val_Campo_Global2(campo, v, p);
  }
}

// Copies waypoint by waypoint into an existing layer, giving each copy the destination as parent.
// Empty slots are skipped, so indexes in the copy can be lower than in the source.
bool TBalizas::Clonate(TTipoObjetoGPS tipo, void* destino) const {
  if (tipo != TIPO_OBJ_BALIZAS || !destino) return false;
  TBalizas& d = *static_cast<TBalizas*>(destino);
  d.TBalizasBase::Vacia();
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    TBaliza* w = new TBaliza(&d);
    *w = balizas[i];
    d.Anyade(*w, -1, false);
  }
  // Must come before TeModifique, which gives a layer without a name an automatic one.
  d.nombre = nombre;
  d.TeModifique();
  return true;
}

// The result tells which output to use: true means the icon file, false means the built-in icon
// number, 27 for the active layer and 4 for the others.
bool TBalizas::GetIcon(int& icono, TStringNomFitx& fichero) {
  if (fichero_icono) {
    fichero = *fichero_icono;
    return true;
  }
  icono = (Padre() && Padre()->IsActiveElem(*this)) ? 27 : 4;
  fichero = "";
  return false;
}

bool TBalizas::NombreElemNatural() const { return !Ext_Es(nombre, kExtsNoNaturales); }

bool TBalizas::RequierePreguntarProy(const TStringNomFitx& f) const {
  return Ext_Es(f, kExtsProyeccion);
}

void TBalizas::Obten_Campos_Props(TCampos& campos) {
  campos.Anyade(CAMPO_NOMBRE_BALIZAS);
  campos.Anyade(CAMPO_NUM_BALIZAS);
  campos.Anyade(CAMPO_GRUPO_BALIZAS);
  AnyadeSubCampos(campos, CAMPO_GRUPO_BALIZAS);
  campos.Anyade(CAMPO_ADJUNTOS_BALIZAS);
  if (Modo_Desarrollador()) campos.Anyade(CAMPO_BASE_DATOS_BALIZAS);
}

bool TBalizas::Campo_Global_Editable(TEnumCampo campo) const {
  if (flags & FLAG_ELEM_SOLO_LECTURA) return false;
  static const TEnumCampo editables[] = {703, 708, 709, 711, 716, 717, 718, 719,
                                         720, 721, 723, 724, 1401, 1804, 1805};
  for (TEnumCampo c : editables)
    if (c == campo) return true;
  return false;
}

bool TBalizas::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  if (flags & FLAG_ELEM_SOLO_LECTURA) return false;
  if (campo == CAMPO_ADJUNTOS_BALIZAS) {
    TContenedor* c = static_cast<TContenedor*>(v.objeto);
    // The layer takes ownership of the container it is given and deletes the old one. Receiving
    // the same pointer again must not delete it, hence the comparison; null simply removes the
    // attachments.
    if (c != adjuntos) {
      delete adjuntos;
      adjuntos = c;
      if (c) c->Set_Padre(this);
    }
    TeModifique();
    return true;
  }
  // Showing or hiding does not go through TeModifique, so it does not count as an edit of the
  // layer.
  if (campo == CAMPO_VISIBLE_BALIZAS) {
    if (v.AsDouble() != 0)
      flags |= FLAG_ELEM_VISIBLE;
    else
      flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
    return true;
  }
  return TBalizasBase::Modifica_Campo_Global2(campo, v, error);
}

// Climbs the ancestors until one reports that it removed this layer, and returns true even if none
// did.
bool TBalizas::UnLoad() {
  for (TElementoGPS* p = Padre(); p; p = p->Padre())
    if (p->DeleteElement(this, true)) break;
  flags |= FLAG_ELEM_VISIBLE;
  return true;
}

void TBalizas::Set_Default_New_Name() {
  DString patron = Config.GetDirWpts(false);
  // The %d stays in the path as the place for the number that SetNewNameAutoNumeric works out.
  patron << Texto_Idioma("Balizas", 23).c_str() << "%d.wpt";
  SetNewNameAutoNumeric(TStringNomFitx(patron.c_str()));
}

void TBalizas::Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) {
  ficheros.Anyade(nombre);
  // For bwpt the layer file stands alone in the list; for other extensions the attachments of the
  // layer and of each waypoint are added too.
  if (nombre.es_extension("bwpt")) return;
  if (adjuntos) adjuntos->Lista_Todos_Archivos(ficheros, otros);
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i) && balizas[i].contenedor)
      balizas[i].contenedor->Lista_Todos_Archivos(ficheros, otros);
}

// To be called after any change to the list. The zoom limit is refreshed even on a read-only
// layer, which then skips the rest: no edit mark, no automatic name, no new box.
void TBalizas::TeModifique(TeModifiqueParam* param) {
  RefreshNivZoomGlobal();
  if (flags & FLAG_ELEM_SOLO_LECTURA) return;
  TElementoGPS::TeModifique(param);
  if (nombre.strlen() == 0) Set_Default_New_Name();
  // Emptied before it is filled again, so the box can also shrink after a waypoint was moved or
  // removed.
  extremos.Vacia();
  Incre_Extremos(extremos);
}

// An edit can be recorded on the layer or on a single waypoint, so both are asked.
bool TBalizas::Modificado() const {
  if (flags & FLAG_ELEM_MODIFICADO) return true;
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i) && balizas[i].Modificado()) return true;
  return false;
}

bool TBalizas::Aceptas_Drag(TElementoGPS& e, bool flag) {
  switch (e.Tipo()) {
    case TIPO_OBJ_BALIZA:
    case TIPO_OBJ_BALIZAS:
    case 51:
      return true;
    case 36:
    case 33:
      return flag;
    case TIPO_OBJ_TRAMO_TRACK:
      return flag && Modo_Uso_Aire();
    default:
      return false;
  }
}

// Inserts a waypoint after index posicion and leaves posicion on the new one. With 5 waypoints,
// posicion 2 inserts at 3 and returns true. Posicion 5 is first cut to 4, inserts at 5 and returns
// false, because the click came in already past the end. In an empty list the waypoint goes to 0
// and the result is false.
bool TBalizas::Click_Edit(TPuntoCoord& p, long long& posicion, TElementoGPS* pulsado, DString& error,
                          unsigned short) {
  error = "";
  long long entrada = posicion;
  TBaliza* w = new TBaliza(this);
  // A clicked waypoint is cloned whole. If there is none, or cloning fails, a new one is built at
  // p with a default name and the configured symbol.
  if (!pulsado || pulsado->Tipo() != TIPO_OBJ_BALIZA || !pulsado->Clonate(TIPO_OBJ_BALIZA, w)) {
    w->posicion = p;
    Set_Nombre_porDefecto(*w, nullptr);
    DString simbolo = Config.rutas.Simbolo_WP_Ruta;
    if (simbolo.strlen() > 0) w->SetSubString(TBaliza::TXT_SIMBOLO, simbolo.c_str());
  }
  int n = Numero();
  if (n == 0)
    posicion = -1;
  else if (posicion >= n)
    posicion = n - 1;
  Anyade(*w, (int)posicion + 1, true);
  posicion++;
  TeModifique();
  return posicion > 0 && entrada != n;
}

TBaliza* TBalizas::NuevaBalizaDefault(IDCcoord&, const TPuntoCoord& p, const char* simbolo) {
  TBaliza* w = new TBaliza(this);
  w->posicion = p;
  Set_Nombre_porDefecto(*w, nullptr);
  DString s = Config.rutas.Simbolo_WP_Ruta;
  // A symbol passed by the caller replaces the configured one; passing "" therefore leaves the
  // waypoint without a symbol being set.
  if (simbolo) s = simbolo;
  if (s.strlen() > 0) w->SetSubString(TBaliza::TXT_SIMBOLO, s.c_str());
  Anyade(*w, -1, true);
  TeModifique();
  return w;
}

// The bits are tested in order, so 0x80 (no menu) wins over all others. 0x08 adds just the sort
// submenu, 0x40 gives the short menu for creating, and 0x02 only appends the sort submenu to the
// full menu. True is returned when a complete menu was built.
bool TBalizas::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_menu, int) {
  int f = (int)flags_menu;
  if (f & 0x80) return false;
  if (f & 0x08) {
    Anyade_Submenu_OrderBy(menu);
    return false;
  }
  if (f & 0x40) {
    menu.Anyade_Comanda(Command_Waypoints_Archivo_Nuevo_paso2);
    menu.Anyade_Comanda(Command_Waypoints_Create_New);
    menu.Anyade_Comanda(Command_Vistas_Zoom_To_it_Fichero);
    return true;
  }
  bool fichero = IsFile();
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  // Plain saving needs a file behind the layer and no "save as" mark; otherwise only Save As is
  // offered.
  if (fichero && !(flags & FLAG_ELEM_GUARDAR_COMO)) menu.Anyade_Comanda(Command_Waypoints_Save);
  menu.Anyade_Comanda(Command_Waypoints_Save_As);
  menu.Anyade_Comanda(fichero ? Command_Waypoints_Cerrar : Command_Popup_Archivo_Eliminar);
  menu.Anyade_Comanda(Command_Popup_Archivo_Renombrar);
  menu.Anyade_Comanda(Command_Waypoints_Set_As_Active);
  if (fichero) menu.Anyade_Comanda(Command_Popup_Archivo_Eliminar_Disk);
  if (Padre() && Padre()->IsActiveElem(*this)) menu.Anyade_Comanda(Command_Popup_Archivo_Vaciar);
  menu.Anyade_Comanda(Command_Waypoints_Nuevo_Fichero);
  if (!(flags & FLAG_ELEM_SOLO_LECTURA)) menu.Anyade_Comanda(Command_Waypoints_Create_New);
  menu.Anyade_Comanda(Command_Separador);
  menu.Anyade_Comanda(Command_Vistas_Zoom_To_it_Fichero);
  menu.Anyade_Comanda(Command_Separador);
  menu.Anyade_Comanda(Command_Waypoints_Lista);
  menu.Anyade_Comanda(Command_Separador);
  Anyade_Popup_SendTo(menu, this, TIPO_OBJ_NINGUNO);
  menu.Anyade_Comanda(Command_Separador);
  if (f & 0x02) Anyade_Submenu_OrderBy(menu);
  return true;
}

void TBalizas::Anyade_Submenu_OrderBy(TVectorComandas& menu) {
  TCampos campos;
  for (TEnumCampo c : {701, 702, 704, 713}) campos.Anyade(c);
  // The GPX extensions of the first waypoint that keeps some bring the properties file's
  // sort keys for them.
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i) || !balizas[i].contenedor) continue;
    const DString& ext = balizas[i].contenedor->GetExtensionsGPX();
    if (ext.strlen() == 0) continue;
    CamposXML.Obten_Campos_Props_PorOrdenarWpts(campos, TIPO_OBJ_BALIZA, 0, ext.c_str());
    break;
  }
  TVectorComandas sub;
  for (int i = 0; i < campos.Numero(); i++) {
    DString nom, par;
    Nombre_Campo(campos[i].campo, nom);
    // The field code travels as the text parameter of the command, so one command serves every
    // sort key.
    par << (int)campos[i].campo;
    sub.Anyade_Comanda(Command_Waypoints_Sort_By, nom.c_str(), par.c_str());
  }
  DString titulo = Texto_Idioma("Menu", 285);
  menu.Anyade_Popup(titulo.c_str(), sub);
}

DString TBalizas::GetPathIcons() {
  DString pack = Config.directorios.IconosBalizas_Combo_2;
  return DString(TCacheBMP::GetFitxZipSymbols(pack.c_str()).c_str());
}

bool TBalizas::Asocia_Icono(const TDibIGyMask& icono, long long subobjeto, const TPuntoCoord& p) {
  // Only a drop on the layer itself creates a waypoint; a drop on one of its items is declined.
  if (subobjeto >= 0) return false;
  TBaliza* w = new TBaliza(this);
  w->Asocia_Icono(icono, 0, p);
  w->posicion = p;
  Anyade(*w, -1, false);
  TeModifique();
  return true;
}

// An estimate: it adds the waypoints, the attachments and two texts, but not the database.
int TBalizas::MemoriaUsada() {
  int m = (int)sizeof(*this);
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) m += balizas[i].MemoriaUsada();
  if (adjuntos) m += adjuntos->MemoriaUsada();
  return m + texto1.strlen() + texto2.strlen();
}

// --- drawing

void TBalizas::Pinta_(IDCcoord& dc, bool solo_con_nombre, TTElementoGPS_Sels* sels) {
  if (!(flags & FLAG_ELEM_VISIBLE)) return;
  const int n = balizas.Numero();
  const bool panning = dc.IsPanning();
  if (n > 500 && panning) return;
  const bool etiquetas = !panning || n <= 100;
  const float escala = dc.Escala();
  if (!VisibleNivZoom(escala)) return;
  if (dc.modo3D != 0 && dc.altServer) ApoyaSuelo(*dc.altServer, nullptr);
  // One screen point per waypoint, kept for the second pass.
  std::vector<TPointIG> puntos((size_t)n);
  std::vector<int> radios((size_t)n, 0);
  const TRectIG cliente = dc.GetClientRectV();
  int candidatos = 0;
  for (int i = 0; i < n; i++) {
    TPointIG& p = puntos[(size_t)i];
    // Marks the waypoint as not to be drawn. It is set before any of the tests, so each early
    // continue leaves the mark for the second pass, which skips values under -9998.
    p.y = -10000;
    if (!balizas.Existe(i)) continue;
    TBaliza& w = balizas[i];
    if (!(w.flags & FLAG_ELEM_VISIBLE)) continue;
    TPointIG q;
    if (!dc.cvar(w.posicion, q)) continue;
    // The scale is taken at the point's own screen row, so the zoom test and the radius follow it
    // wherever the scale varies down the window.
    const float escala_fila = dc.EscalaPuntY(q.y);
    if (!w.VisibleNivZoom(escala_fila)) continue;
    const int r = (int)(w.CalculaRadioPintar() * escala_fila);
    bool dentro;
    // A visible circle counts even when its centre is outside: with left at 0, x = -20 and r = 30
    // is kept because the circle reaches 10, while r = 2 at the same x is dropped.
    if (r > 2)
      dentro = q.x + r >= cliente.left && q.x - r < cliente.right && q.y + r >= cliente.top &&
               q.y - r < cliente.bottom;
    else
      dentro = q.x >= cliente.left && q.x < cliente.right && q.y >= cliente.top && q.y < cliente.bottom;
    if (!dentro) continue;
    p = q;
    radios[(size_t)i] = r;
    candidatos++;
  }
  const bool con_etiquetas = candidatos <= 100 && etiquetas;
  const bool completo = candidatos < 5001;
  // With labels every symbol goes first: no waypoint's symbol covers another's label, and a
  // label that would lie over a symbol is left out with those that would overprint a label.
  for (int parte : {TBaliza::kPintaSimbolo, TBaliza::kPintaEtiqueta}) {
    // Without labels the first round has already drawn everything with kPintaTodo, so a second
    // would paint it again.
    if (parte == TBaliza::kPintaEtiqueta && !con_etiquetas) break;
    for (int i = 0; i < n; i++) {
      if (puntos[(size_t)i].y < -9998 || !balizas.Existe(i)) continue;
      TBaliza& w = balizas[i];
      // This filter drops waypoints that have neither symbol nor name; a symbol alone is enough to
      // stay. They were already counted as candidates above.
      if (solo_con_nombre) {
        const char* simb = w.GetSubString(TBaliza::TXT_SIMBOLO);
        if (!(simb && *simb) && !*w.Nombre()) continue;
      }
      int mascara = sels ? sels->GetSelMask(&w) : 0;
      w.Pinta2(dc, puntos[(size_t)i], radios[(size_t)i], con_etiquetas, con_etiquetas, mascara, completo,
               con_etiquetas ? parte : TBaliza::kPintaTodo);
    }
  }
}

// --- proximity

TBaliza* TBalizas::Busca_Proximidad(const TPuntoCoord& p, float rumbo, float, float& distancia) {
  int n = Numero();
  if (n == 0 || n > MaxBalizasProximidad) return nullptr;
  if (!extremos.lleno || !extremos.Punto_Interior(p) ||
      (Es_Carpeta_Radar() && Capa_Radar_No_Pintable())) {
    ultimo_proximidad = -1;
    return nullptr;
  }
  uint32_t t0 = GetTickCount();
  distancia = -1;
  const bool radar = Es_Carpeta_Radar();
  double R = Config.rutas.Radio_Default_Balizas_Ruta;
  if (radar) {
    R = Config.tiempo_real.DefaultRADAR_radius;
    // A radar radius below 1 is no usable default, so the route one takes over; a negative setting
    // has its own meaning in the loop.
    if (R < 1) R = Config.rutas.Radio_Default_Balizas_Ruta;
  }
  // A box 2R metres around p, in stored units.
  const double grados_lat = 2 * R / (radio_tierra_distancias * kPi_Balizas / 180.0);
  // A degree of longitude shortens with the cosine of the latitude, so the box needs more degrees:
  // twice as many at 60 degrees. The lower limit avoids dividing by almost zero at the poles.
  double coslat = std::cos(p.Lat() * kPi_Balizas / 180.0);
  if (coslat < 1e-6) coslat = 1e-6;
  const double grados_lon = grados_lat / coslat;
  // Added in 64 bits so that a point near the edge of the stored range does not wrap round.
  const int64_t caja_s = (int64_t)p.lat - TPuntoCoord::Codifica(grados_lat);
  const int64_t caja_n = (int64_t)p.lat + TPuntoCoord::Codifica(grados_lat);
  const int64_t caja_w = (int64_t)p.lon - TPuntoCoord::Codifica(grados_lon);
  const int64_t caja_e = (int64_t)p.lon + TPuntoCoord::Codifica(grados_lon);
  const bool avisos = Config.tiempo_real.SaveNearWaypoints || Config.tiempo_real.Waypoint_Alarm;
  // Above 200 entries the list must be in rising latitude order, because the loop stops at the
  // first waypoint north of the band. In such lists only waypoints within a kilometre of latitude
  // are considered, whatever their radius.
  const bool por_latitud = n > 200;
  const int32_t banda = TPuntoCoord::Codifica(kBandaLatitud);
  const bool con_rumbo = rumbo >= -0.5f;

  TBaliza* mejor = nullptr;
  int mejor_i = -1;
  // A compact list (no empty slots, as radar files are kept) sorted by latitude starts at
  // its band straight away: every waypoint before it would be passed over anyway.
  int inicio = 0;
  if (por_latitud && balizas.Plano()) {
    const int64_t desde = (int64_t)p.lat - banda;
    int hi = balizas.Numero();
    // Finds the first waypoint not south of the band. For latitudes 10, 20, 30, 40 and a limit of
    // 25, mid 2 lowers hi to 2, then mid 1 raises inicio to 2, where the loop starts.
    while (inicio < hi) {
      int mid = inicio + (hi - inicio) / 2;
      if ((int64_t)balizas[mid].posicion.lat < desde)
        inicio = mid + 1;
      else
        hi = mid;
    }
  }
  for (int i = inicio; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    TBaliza& w = balizas[i];
    // With neither near-waypoint saving nor the alarm switched on, only waypoints that carry a
    // container matter.
    if (!w.contenedor && !avisos) continue;
    int r = (int)w.radio.AsFloat();
    // A negative radar setting overrides every waypoint's own radius: -300 makes each one 300. A
    // positive one serves only waypoints without a radius, through R.
    if (radar && Config.tiempo_real.DefaultRADAR_radius < 0) r = (int)-Config.tiempo_real.DefaultRADAR_radius;
    if (por_latitud) {
      if ((int64_t)w.posicion.lat < (int64_t)p.lat - banda) continue;
      if ((int64_t)w.posicion.lat > (int64_t)p.lat + banda) break;
    }
    if (r > 0) {
      // A coarse distance with a margin of twice the radius weeds out most of the work before the
      // exact great-circle distance below. Waypoints without a radius use the precomputed box for
      // the same purpose.
      int romb = DistanciaRomb(p, w.posicion);
      if (romb < 0 || romb >= 2 * r) continue;
    } else {
      if (w.posicion.lon < caja_w || w.posicion.lon >= caja_e || w.posicion.lat < caja_s ||
          w.posicion.lat >= caja_n)
        continue;
      r = (int)R;
    }
    double d = Distancia(p, w.posicion, DIST_CIRCULO_MAXIMO);
    if (!(d < r)) continue;
    bool delante = true;
    if (con_rumbo) {
      double a = Diferencia_Rumbos((double)rumbo, Demora_Coords(p, w.posicion, false));
      if (radar) {
        // Radar warnings need the waypoint ahead: within 30 degrees to either side normally, but
        // within 90 if the previous search found something, so that a warning does not flicker off
        // as the angle grows. Outside that angle it is kept only under 50 m.
        double limite = ultimo_proximidad < 0 ? 0.5235988 : kPi_Balizas / 2;
        delante = std::fabs(a) < limite;
        if (!delante && d >= 50) continue;
      }
      float propio = w.GetRumbo();
      // A waypoint with a heading of its own counts only for travel within 45 degrees of it.
      // Taking both angles from a quarter turn leaves the size of their gap unchanged. A negative
      // heading means it applies in every direction.
      if (propio >= 0) {
        double dif = Diferencia_Rumbos(kPi_Balizas / 2 - propio, kPi_Balizas / 2 - (double)rumbo);
        if (!(std::fabs(dif) < 0.7853982)) continue;
      }
    }
    // The absolute value is needed because the best so far may be stored as negative: a waypoint
    // at 40 m outside the angle is held as -40. On a tie the earlier one stays.
    if (!mejor || d < std::fabs(distancia)) {
      mejor = &w;
      mejor_i = i;
      distancia = (float)(delante ? d : -d);
    }
  }
  ultimo_proximidad = mejor_i;
  // Unsigned subtraction still gives the right time if the tick counter wraps during the search.
  uint32_t t = GetTickCount() - t0;
  if (t > 100) {
    busquedas_lentas++;
    if (busquedas_lentas % 20 == 0) {
      DString linea("Slow proximity search, seconds: ");
      linea << t / 1000.0;
      RegistraComun(linea.c_str(), true);
    }
  }
  return mejor;
}

// Returns -1 for an empty slot or when there is no other waypoint. Only index i is left out, so a
// second waypoint on the same spot gives 0.
double TBalizas::Distancia_a_la_mas_Cercana(int i) const {
  if (!balizas.Existe(i)) return -1;
  double m = -1;
  for (int k = 0; k < balizas.Numero(); k++) {
    if (k == i || !balizas.Existe(k)) continue;
    double d = Distancia(balizas[i].posicion, balizas[k].posicion, DIST_CIRCULO_MAXIMO);
    if (m < 0 || d < m) m = d;
  }
  return m;
}

void TBalizas::Calcula_Centro(TPuntoCoord& centro) const {
  int n = 0;
  double lon = 0, lat = 0;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    lon += balizas[i].posicion.Lon();
    lat += balizas[i].posicion.Lat();
    n++;
  }
  // With no waypoints centro keeps the caller's value, and the division by zero is avoided.
  if (n == 0) return;
  centro.lon = TPuntoCoord::Codifica(lon / n);
  centro.lat = TPuntoCoord::Codifica(lat / n);
}

// --- list services

void TBalizas::Devora(TBalizas& otra) {
  balizas.Num_Maximo(Numero() + otra.Numero());
  for (int i = 0; i < otra.balizas.Numero(); i++) {
    if (!otra.balizas.Existe(i)) continue;
    TBaliza* w = new TBaliza(this);
    *w = otra.balizas[i];
    Anyade(*w, -1, false);
  }
  otra.TBalizasBase::Vacia();
  // The attachments change owner only if this layer has none; otherwise they stay with the other
  // layer. Clearing the other pointer prevents a double delete.
  if (!adjuntos && otra.adjuntos) {
    adjuntos = otra.adjuntos;
    otra.adjuntos = nullptr;
    adjuntos->Set_Padre(this);
  }
}

bool TBalizas::Contiene(const TBaliza& w) const {
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i) && balizas[i] == w) return true;
  return false;
}

// True if each of the others has an equal here; an empty list is therefore always contained.
bool TBalizas::Contiene(const VectorQ<TBaliza>& otras) const {
  for (int i = 0; i < otras.Numero(); i++)
    if (otras.Existe(i) && !Contiene(otras[i])) return false;
  return true;
}

// Looks for an equal waypoint that is another object: the address test keeps w from matching
// itself when it belongs to this list.
bool TBalizas::Contiene_Diferente(const TBaliza& w) const {
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i) && &balizas[i] != &w && balizas[i] == w) return true;
  return false;
}

// Fills w for editing several waypoints at once: all data comes from the first one, and the name
// becomes the joined list, such as "A,B,C". An empty layer leaves w as it was.
void TBalizas::Crea_WPT_ParaEditProts(TBaliza& w) const {
  DString nombres;
  bool primero = true;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    if (primero) w = balizas[i];
    if (!primero) nombres << ",";
    nombres << balizas[i].Nombre();
    primero = false;
  }
  if (!primero) w.SetSubString(TBaliza::TXT_NOMBRE, nombres.c_str());
}

void TBalizas::Set_Nombre_Altura_Brauniger() {
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].Set_Nombre_Altura_Brauniger();
}

// Hidden when 100 / escala exceeds the limit: with a limit of 50, scale 1 gives 100 and hides the
// layer, scale 4 gives 25 and shows it. A limit of zero or less never hides, and a scale near zero
// skips the division and counts as visible.
bool TBalizas::VisibleNivZoom(float escala) const {
  return !(zoom_visible > 0 && escala > 1e-7f && zoom_visible < 100 / escala);
}

void TBalizas::RefreshNivZoomGlobal() {
  // Stays at -1 for an empty list, which VisibleNivZoom reads as no limit; otherwise the largest
  // value wins.
  zoom_visible = -1;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    float z = balizas[i].zoom_visible.AsFloat();
    if (z > zoom_visible) zoom_visible = z;
  }
}

// The LOC extension settles it without opening the file. Otherwise only the first 5000 bytes are
// searched for the marks, so one further on goes unnoticed. A file that cannot be read, or is
// empty, gives false.
bool TBalizas::ScanIfFileIsGeoCache(const TStringNomFitx& fichero) {
  if (fichero.es_extension(kExtWpt_LOC)) return true;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfBinario)) return false;
  int64_t tam = f.FileSize64();
  int n = tam < 5000 ? (int)tam : 5000;
  std::string buf((size_t)n, '\0');
  if (n > 0 && !f.LeeTokenBin(&buf[0], n)) return false;
  return buf.find("groundspeak:") != std::string::npos ||
         buf.find("opencaching.") != std::string::npos;
}

// --- printing

bool TBalizas::Imprime_Lista(IDC& dc, const TRectIG& pagina, int& siguiente) {
  TSizeIG w = dc.GetTextExtent("wwwwwwwwwww", 11);
  // Never below 1, so that y moves forward even if the measured text height is zero.
  const int alto = std::max(1, (int)(1.1 * w.cy));
  const int col2 = pagina.left + (int)(1.2 * w.cx);
  TSizeIG c = dc.GetTextExtent("31T x=432100 y=4654321 XX", 25);
  const int col3 = col2 + (int)(1.2 * c.cx);
  int y = pagina.top;
  // Translated texts can carry the '&' that marks a menu shortcut, which must not show up on
  // paper.
  auto sin_amp = [](DString t) {
    t.Elimina_Caracter_Todos('&');
    return t;
  };
  if (siguiente == 0) {
    dc.TextOut(pagina.left, y, nombre.nom_fitx_ext().c_str());
    y += 2 * alto;
    DString datum = sin_amp(Texto_Idioma("Opciones", 15));
    datum << ": " << Datums.Indica_Datum_Usado_Internal().c_str();
    dc.TextOut(pagina.left, y, datum.c_str());
    y += alto;
    dc.TextOut(pagina.left, y, sin_amp(Texto_Idioma("Balizas", 6)).c_str());
    dc.TextOut(col2, y, sin_amp(Texto_Idioma("DirizAVE", 21)).c_str());
    dc.TextOut(col3, y, sin_amp(Texto_Idioma("Balizas", 5)).c_str());
    y += 2 * alto;
  }
  while (siguiente < Numero() && y + alto <= pagina.bottom) {
    // An empty slot advances siguiente but takes no row on the page.
    if (balizas.Existe(siguiente)) {
      balizas[siguiente].Imprime_Datos(dc, TPointIG(pagina.left, y), col2, col3);
      y += alto;
    }
    siguiente++;
  }
  return siguiente < Numero();
}
