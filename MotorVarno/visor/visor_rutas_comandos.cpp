// Route and waypoint commands of the desktop viewer: new routes and the route editor,
// waypoints from the map, chosen waypoints into a route, and road heading and speed on the
// waypoints of a file.
#include <cmath>
#include <cstring>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

DString Titulo_Rutas_comandos() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

const uint32_t kDesplLimite = 24;
const uint32_t kMascaraLimite = 0xFu << kDesplLimite;

}  // namespace

namespace {

bool Cmd_Rutas_Crea_Nueva_Ruta_803(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Crea_Nueva_Ruta(nullptr);
  return true;
}

bool Cmd_Popup_Rutas_Empezar_Nueva_Aqui(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TPuntoCoord p;
  if (!v.datos || !v.GetClickCoord(p, nullptr, nullptr)) return true;
  TBaliza* w = new TBaliza(nullptr);
  TBaliza* original = v.datos->Busca_Waypoint(v.datos->GetElemSelect());
  if (original) {
    *w = *original;
  } else {
    bool ninguno = false;
    v.Carga_Mejor_DEM_Aqui_I(ninguno);
    w->posicion = p;
    const float h = v.datos->Altura_Suelo(p, true, -9999);
    if (h >= 0) w->posicion.altura = h;
  }
  v.Crea_Nueva_Ruta(w);
  return true;
}

bool Cmd_Waypoints_Crea_Baliza_en_Click(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Crea_Baliza_en_Click();
  return true;
}

bool Cmd_Waypoints_Create_New(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Waypoints_Create_New();
  return true;
}

bool Cmd_Rutas_New_Waypoints_List(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Rutas_New_Waypoints_List(e ? e : v.GetObjetoSeleccionado());
  return true;
}

bool Cmd_Waypoints_Lista(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Waypoints_Lista(e ? e : v.GetObjetoSeleccionado());
  return true;
}

bool Cmd_Waypoints_Calcular_Rumbo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Waypoints_Calcular_Rumbo(e ? e : v.GetObjetoSeleccionado());
  return true;
}

bool Cmd_Popup_Rutas_Editar_850(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // With an element the route editor opens on it.
  if (x.elemento) {
    v.Click_Command_Popup_Rutas_Editar(x.elemento);
    return true;
  }
  TRuta* r = v.datos ? v.datos->Busca_Ruta(v.GetObjetoSeleccionado()) : nullptr;
  if (r) v.Pon_Frame_EditorRuta(*r);
  v.Actu_Checks_Global();
  return true;
}

}  // namespace

TTablaComandas Comandas_Rutas() {
  static const TRegistroComanda filas[] = {
      {Command_Waypoints_Lista, Cmd_Waypoints_Lista},
      {Command_Waypoints_Create_New, Cmd_Waypoints_Create_New},
      {Command_Waypoints_Calcular_Rumbo, Cmd_Waypoints_Calcular_Rumbo},
      {Command_Waypoints_Crea_Baliza_en_Click, Cmd_Waypoints_Crea_Baliza_en_Click},
      {Command_Rutas_Crea_Nueva_Ruta_803, Cmd_Rutas_Crea_Nueva_Ruta_803},
      {Command_Rutas_New_Waypoints_List, Cmd_Rutas_New_Waypoints_List},
      {Command_Rutas_Crea_Nueva_Ruta_809, Cmd_Rutas_Crea_Nueva_Ruta_803},
      {Command_Popup_Rutas_Editar_850, Cmd_Popup_Rutas_Editar_850},
      {Command_Popup_Rutas_Empezar_Nueva_Aqui, Cmd_Popup_Rutas_Empezar_Nueva_Aqui},
  };
  return Tabla_Comandas(filas, "Rutas");
}

TRuta* TVisor_Varnoxis::Crea_Nueva_Ruta(TBaliza* first) {
  if (!datos) {
    delete first;
    return nullptr;
  }
  Anula_ZoomPan();
  TRuta* ruta = new TRuta(&datos->rutas);
  datos->rutas.Anyade(*ruta);
  if (first) {
    if (!*first->Nombre()) ruta->Verifica_Nombre_Baliza_Unico(*first);
    ruta->Anyade(*first, -1, true);
  }
  Modificado_Objetos(false, nullptr);
  SetObjetoSeleccionado(ruta);
  Pon_Frame_EditorRuta(*ruta);
  bool ninguno = false;
  Carga_Mejor_DEM_Aqui_I(ninguno);
  if (Config.windows.Mostrar_Aviso_Rutas_Cntr.Get()) {
    bool marcado = true;
    MessageBox_Check(Texto_Idioma("Rutas", 18, "Click on the map to add waypoints to the route.").c_str(),
                     Titulo_Rutas_comandos().c_str(), 32, marcado);
    Config.windows.Mostrar_Aviso_Rutas_Cntr = marcado;
  }
  return ruta;
}

bool TVisor_Varnoxis::Pon_Frame_EditorRuta(TRuta& route) {
  Muestra_Lista(&route, nullptr, nullptr, 0, -1);
  Finaliza_Edit_Track();
  estado = 23;
  SetObjetoEditando(&route);
  SetObjetoSeleccionado(&route);
  indice_seleccionado = route.Numero() - 1;
  if (alternativas) alternativas->Vacia();
  ruta_editor = &route;
  SetCursor();
  return true;
}

bool TVisor_Varnoxis::Selecciona_Punt_RutaEdit(const TPointIG& point) {
  TRuta* r = datos ? datos->Busca_Ruta(GetObjetoSeleccionado()) : nullptr;
  if (!r || !vista) return false;
  for (int i = 0; i < r->Numero(); i++) {
    if (!r->balizas.Existe(i)) continue;
    vector2D q;
    if (!vista->cvar(r->balizas[i].posicion, q)) continue;
    const double dx = q.x - point.x, dy = q.y - point.y;
    if (std::sqrt(dx * dx + dy * dy) < 5) {
      indice_seleccionado = i;
      Cambia_Objeto_Seleccionado();
      Invalidate(nullptr);
      return true;
    }
  }
  return false;
}

void TVisor_Varnoxis::EvSelectAlternativa(int index) {
  alternativa_elegida = index;
  Invalidate(nullptr);
}

// ------------------------------------------------------------------------------ waypoints

bool TVisor_Varnoxis::Crea_Baliza_en_Click() {
  if (!datos) return false;
  TPuntoCoord p;
  if (!GetClickCoord(p, nullptr, nullptr)) {
    datos->MessageBoxGPS("Imposible to calculate the coordinates of this point", Titulo_Rutas_comandos().c_str(), 16, 0, nullptr);
    return false;
  }
  bool ninguno = false;
  Carga_Mejor_DEM_Aqui_I(ninguno);
  p.altura = datos->Altura_Suelo(p, true, -9999);
  TGeoCode g;
  const bool direccion =
      datos->Coords_a_Geocode(p, vista ? 3 * vista->EscalaMpix() : 0, g, 16, 0, vista ? vista->EscalaMpix() : 0, -1);
  TBalizas* b = datos->BalizasUserA(true);
  if (!b) return false;
  TBaliza* w = new TBaliza(b);
  w->posicion = p;
  w->SetSubString(TBaliza::TXT_SIMBOLO, Config.balizas.Simbolo.Get().c_str());
  b->Set_Nombre_porDefecto(*w, nullptr);
  if (direccion) {
    DString t;
    g.A_StrTot(t, false);
    if (t.strlen()) w->SetSubString(TBaliza::TXT_DESCRIPCION, t.c_str());
  }
  b->Anyade(*w, -1, true);
  SetObjetoSeleccionado(w);
  SetObjetoSenyalado(nullptr, -1);
  Modificado_Objetos(false, nullptr);
  datos->Undo().Empila(*w, UNDO_ELEM_ANYADIDO, false);
  Muestra_Propiedades(w, false, 701, false, nullptr);
  Invalidate(nullptr);
  return true;
}

void TVisor_Varnoxis::Click_Command_Waypoints_Create_New() {
  if (!datos) return;
  Anula_ZoomPan();
  TElementoGPS* sel = GetObjetoSeleccionado();
  // A track's waypoints are drawn from its points and made again at every recalculation:
  // only waypoint files and routes keep a waypoint given to them.
  auto Lista = [](TElementoGPS* e) -> TBalizasBase* {
    TBalizasBase* l = dynamic_cast<TBalizasBase*>(e);
    return l && l->Tipo() != TIPO_OBJ_TRACK ? l : nullptr;
  };
  TBalizasBase* lista = Lista(sel);
  if (!lista && sel) lista = Lista(sel->Padre());
  if (!lista) lista = datos->BalizasUserA(true);
  if (!lista) return;
  TBaliza* w = new TBaliza(lista);
  lista->Set_Nombre_porDefecto(*w, nullptr);
  w->SetSubString(TBaliza::TXT_SIMBOLO, Config.balizas.Simbolo.Get().c_str());
  TPuntoCoord centro;
  if (!Visor2DVacio() && GetCoordCentral(centro)) w->posicion = centro;
  const int pos = lista->Anyade(*w, -1, true);
  // With OK and Cancel: the answer decides whether the waypoint stays.
  if (Muestra_Propiedades(w, true, 701, true, Texto_Idioma("Balizas", 4, "New waypoint").c_str())) {
    datos->Undo().Empila(*w, UNDO_ELEM_ANYADIDO, false);
    Modificado_Objetos(false, nullptr);
  } else {
    lista->Elimina_SubObjeto(pos);
  }
}

void TVisor_Varnoxis::Click_Command_Rutas_New_Waypoints_List(TElementoGPS* e) {
  if (!datos || !e) return;
  TRuta* ruta = datos->Busca_Ruta(e);
  if (!ruta && e->Padre()) ruta = datos->Busca_Ruta(e->Padre());
  if (!ruta) return;
  TBalizas* usuario = datos->balizas.BalizasUserC();
  if (!usuario || usuario->Numero() == 0) {
    datos->MessageBoxGPS(Texto_Idioma("Balizas", 9, "There are no waypoints in the active waypoint file.").c_str(),
                         Titulo_Rutas_comandos().c_str(), 16, 0, nullptr);
    return;
  }
  int pos = ruta->Numero();
  if (e != ruta && e->Tipo() == TIPO_OBJ_BALIZA) {
    const int i = ruta->Busca(static_cast<TBaliza*>(e));
    if (i >= 0) pos = i;
  }
  VectorP<TBaliza> elegidas(0, 10, false);
  if (!fn_Seleccion_Balizas || !fn_Seleccion_Balizas(*this, *usuario, elegidas) || elegidas.Numero() == 0) return;
  datos->Undo().Empila(*ruta, UNDO_ELEM_MODIFICADO, false);
  TBaliza* primera = nullptr;
  for (int i = 0; i < elegidas.Numero(); i++) {
    if (!elegidas.Existe(i)) continue;
    TBaliza* w = new TBaliza(ruta);
    *w = elegidas[i];
    ruta->Anyade(*w, pos++, true);
    if (!primera) primera = w;
  }
  if (primera) SetObjetoSeleccionado(primera);
  ruta->TeModifique();
  Datos_Modificados(ruta);
}

void TVisor_Varnoxis::Click_Command_Waypoints_Lista(TElementoGPS* e) {
  if (!datos) return;
  TElementoGPS* lista = dynamic_cast<TBalizasBase*>(e);
  if (!lista) lista = datos->balizas.BalizasUserC();
  if (lista) Muestra_Lista(lista, nullptr, nullptr, 0, -1);
}

void TVisor_Varnoxis::Aplica_Carretera_Baliza(TBaliza& w, const TGeoCode& g, bool hallada) {
  if (hallada && g.rumbo_conocido && g.rumbo >= -0.5f) w.presentacion.Set_Rumbo_Byte(((int)(g.rumbo * 0.5f)) % 180);
  if (g.velocidad_max > 0) {
    // A hair over the product keeps speeds given in whole km/h on their own step.
    int decenas = (int)(g.velocidad_max * 3.6 / 10 + 1e-9);
    // The nibble holds 0 to 15: 160 km/h and more read as the top step.
    if (decenas > 15) decenas = 15;
    w.presentacion.w = (w.presentacion.w & ~kMascaraLimite) | ((uint32_t)decenas << kDesplLimite);
    w.Reset_Icono();
  }
}

void TVisor_Varnoxis::Click_Command_Waypoints_Calcular_Rumbo(TElementoGPS* e) {
  if (!datos || !e || e->Tipo() != TIPO_OBJ_BALIZAS) return;
  TBalizas* b = dynamic_cast<TBalizas*>(e);
  if (!b) return;
  SetCursor(1);
  for (int i = 0; i < b->Numero(); i++) {
    if (!b->balizas.Existe(i)) continue;
    TBaliza& w = b->balizas[i];
    TGeoCode g, g2;
    datos->charts.Coords_a_Geocode(w.posicion, 50, g, 0, 0, 0, 1.111f);
    // A failed second look-up empties its record: the first one's speed still counts.
    const bool hallada = datos->charts.Coords_a_Geocode(w.posicion, 50, g2, 0, 0, 0, -1);
    Aplica_Carretera_Baliza(w, hallada ? g2 : g, hallada);
  }
  b->TeModifique();
  SetCursor(0);
  Datos_Modificados(b);
  Invalidate(nullptr);
}
