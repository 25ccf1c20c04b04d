// Live and animated use of the map view: navigation along a route or towards a waypoint, the
// rings around the mobile, the data-fields panel, the file of the recorded track, the 3D and
// on-road simulators, the joystick, the continuous 3D rotation and the play clock.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/config_joystick.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const float kInclinacionMax = 1.7453293f;  // 100 degrees

DString Titulo_Comandos() {
  return Texto_Idioma("DirizAVE", 1, "Varnoxis");
}

}  // namespace

// ------------------------------------------------------------------------------ navigation

void TVisor_Varnoxis::Click_Command_MovingMap_Navega_Ruta() {
  if (!datos) return;
  const int n = fn_Elige_Ruta ? fn_Elige_Ruta(ctx_GUI) : -1;
  // The index comes from the GUI, so it is checked against the range and against empty slots. A
  // missing chooser yields -1 and ends here in the same way as a cancelled choice.
  if (n < 0 || n >= datos->rutas.Numero() || !datos->rutas.rutas.Existe(n)) return;
  datos->flota.Ini_Navegacion(&datos->rutas.rutas[n], 0, false);
}

// The chooser works on the user's own waypoint set, and the index it returns is valid only for
// that set. The fleet receives the address of the stored waypoint, not a copy made here.
void TVisor_Varnoxis::Click_Command_MovingMap_Navega_HaciaWP() {
  if (!datos) return;
  TBalizas* usuario = datos->balizas.BalizasUserC();
  if (!usuario || !fn_Elige_Baliza) return;
  const int n = fn_Elige_Baliza(ctx_GUI, *usuario);
  if (n < 0 || n >= usuario->balizas.Numero() || !usuario->balizas.Existe(n)) return;
  // Navigating towards a waypoint: it is the fleet's target.
  datos->flota.Ini_Navegacion(&usuario->balizas[n], 0, false);
}

// ------------------------------------------------------------------------------ rings and panel

void TVisor_Varnoxis::Click_Command_MovingMap_Anillo_Fijo() {
  if (Config.tiempo_real.Usar_Anillo_Fijo2.GetValor()) {
    Config.tiempo_real.Usar_Anillo_Fijo2 = 0;
  } else {
    const bool aceptado = fn_Anillo_Fijo && fn_Anillo_Fijo(ctx_GUI);
    Config.tiempo_real.Usar_Anillo_Fijo2 = aceptado ? 1 : 0;
  }
  Invalidate(&InvTodo);
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_MovingMap_Anillo_Variable() {
  if (Config.tiempo_real.Usar_Anillo_Variable2.GetValor()) {
    Config.tiempo_real.Usar_Anillo_Variable2 = 0;
    Invalidate(&InvTodo);
    Actu_Checks_Global();
    return;
  }
  // The same rule as for the fixed ring: a refused or missing dialog stores 0, so the setting
  // never stays on without acceptance.
  const bool aceptado = fn_Anillo_Variable && fn_Anillo_Variable(ctx_GUI);
  Config.tiempo_real.Usar_Anillo_Variable2 = aceptado ? 1 : 0;
  Actu_Checks_Global();
  Invalidate(&InvTodo);
}

// Either of the two panels being open counts as on, and one press closes them. Opening passes true
// as the second argument only when the fleet has more than one mobile.
void TVisor_Varnoxis::Click_Command_MovingMap_Ver_Parametros() {
  if (isFrameOn(Command_MovingMap_Muestra_Lista) || isFrameOn(Command_MovingMap_Ver_Parametros)) {
    Activa_Frame_Campos(false, false);
  } else {
    campos_moving_map = false;
    Activa_Frame_Campos(true, datos && datos->flota.Numero() > 1);
  }
  Actu_Checks_Global();
}

// ------------------------------------------------------------------------------ recorded track

TVolGPS* TVisor_Varnoxis::Carga_Track_Movingmap(bool& cancelado) {
  cancelado = false;
  if (!Config.tiempo_real.AskMovingMapTrackName.Get() || !datos) return nullptr;
  TStringNomFitx nombre;
  // The recorded file may not exist yet: the saving side of the dialog asks for it.
  if (!Get_Nombre_Archivo(TA_TRACKS, nombre, GNA_GUARDAR, "Seleccionar track para MovingMap", nullptr,
                          Config.directorios.Recorded_Tracks3.Get().c_str())) {
    cancelado = true;
    return nullptr;
  }
  // The track is owned here until Anyade_Trk puts it into the document, which is why the failed
  // read has to delete it. A file that does not exist yet is no error: the track starts out empty
  // under the chosen name.
  TVolGPS* t = new TVolGPS(&datos->vuelos);
  t->nombre = nombre;
  if (TFitxUtils::Verifica_Existencia_Archivo(nombre.c_str())) {
    DString error;
    if (!t->Lee(nombre, error, nullptr)) {
      // Recording into a track that could not be read would overwrite the file with the new
      // points alone: the user is told why, and nothing records into it.
      delete t;
      // A read that fails without an explanation shows the file name, so the message box is not
      // left blank.
      if (!error.strlen()) error = nombre.c_str();
      datos->MessageBoxGPS(error.c_str(), Titulo_Comandos().c_str(), 16, 0, nullptr);
      return nullptr;
    }
    // The chosen name is set again after reading, so it holds even if the read replaced it.
    t->nombre = nombre;
  }
  datos->vuelos.Anyade_Trk(*t);
  return t;
}

// ------------------------------------------------------------------------------ simulators

void TVisor_Varnoxis::Click_Command_Rutas_Simular() {
  if (fn_Muestra_Simulador_OnRoad) fn_Muestra_Simulador_OnRoad(ctx_GUI, nullptr, true);
}

void TVisor_Varnoxis::Click_Command_Popup_Waypoints_StartEndSimulator(TComandasVarnoxis c, TElementoGPS* e) {
  auto* w = dynamic_cast<TBaliza*>(e);
  // The cast gives null for a null element as well, so Tipo is reached only with a valid pointer.
  // Both tests must pass before the simulator is shown.
  if (!w || e->Tipo() != TIPO_OBJ_BALIZA) return;
  if (fn_Muestra_Simulador_OnRoad)
    fn_Muestra_Simulador_OnRoad(ctx_GUI, w, c == Command_Popup_Waypoints_Simulador_Desde_Aqui);
}

// The simulator is started first, from the current play time and the present view; only then are
// the pauses cleared and the camera attached to it. The play timer comes last, when there is
// something to animate.
void TVisor_Varnoxis::StartSimulator3D() {
  if (!datos || !vista) return;
  datos->simulador.Empieza_3Dp(Hora_Actual_Play(), *vista);
  // The view follows the mobile again.
  vista->Panning = false;
  vista->motivosPausa = 0;
  vista->AnimPixel = false;
  Set_Elemento_Camara_Exclava(&datos->simulador, true, -1);
  StartTimerPlay(true);
}

void TVisor_Varnoxis::Pinta_Movil_Simulador3D(IDCcoord& v) {
  if (datos) datos->simulador.Pinta(v);
}

// ------------------------------------------------------------------------------ joystick

TConfigJoystick& TVisor_Varnoxis::GetConfigJoystick() {
  if (elemento_camara)
    return datos && elemento_camara == &datos->simulador ? ConfigJoystickSiml3D : ConfigJoystickPlay3D;
  return vista && vista->modo3D != 0 ? ConfigJoystickView3D : ConfigJoystickView2D;
}

void TVisor_Varnoxis::ReadJoystick(int) {
  GetConfigJoystick();
  Joystick.Init();
  double ejes[TConfigJoystick::NumEjes] = {0};
  unsigned botones = 0, previos = 0;
  // No joystick answers on this platform, so the step ends here.
  if (!Joystick.GetStateEx(ejes, TConfigJoystick::NumEjes, botones, previos)) return;
}

// ------------------------------------------------------------------------------ rotation and clock

void TVisor_Varnoxis::Click_Command_Vistas3D_Giro_Continuo() {
  giro_continuo = !giro_continuo;
  if (giro_continuo) StartTimerPlay(true);
  Actu_Checks_Global();
}

// Performs one step of the animation: the heading advances, the tilt swings between 0 and 100
// degrees, and the eye moves in and out between the configured distances. The two direction
// members carry the swing from one call to the next.
void TVisor_Varnoxis::Efectua_Giro_Continuo() {
  if (!vista) return;
  IDC_Varnoxis& v = *vista;
  v.SetRumboVista(v.rumbo + Config.vista3d.Continuous_Vert_Turn_Incr.Get());
  v.anguloX += direccion_inclinacion * Config.vista3d.Continuous_Horiz_Turn_Incr.Get();
  // Passing the upper limit clamps the tilt and reverses it for the next step: 1.74 plus 0.02
  // becomes 1.7453 with the direction at -1. The matching test for 0 is at the end of the method.
  if (v.anguloX > kInclinacionMax) {
    v.anguloX = kInclinacionMax;
    direccion_inclinacion = -1;
  }
  if (v.distanciaOjo > 1) {
    // The distance changes by a ratio, so the movement looks even both near and far. A setting of
    // 10 gives a factor of about 1.105, which takes 1000 to about 905 on the way in.
    const double factor = std::pow(1.01, (double)Config.vista3d.Incre_Desplazar_Continuo.Get());
    double d = v.distanciaOjo;
    // Despite its name, direccion_giro steers the distance and not the heading. The limit is
    // tested before the step, so the distance may pass it once: with a minimum of 100, 105 goes to
    // about 95, and the next call only reverses the direction.
    if (direccion_giro <= 0) {
      if (d > Config.vista3d.Muelle_Distancia_Min.Get())
        d /= factor;
      else
        direccion_giro = 1;
    } else {
      if (d < Config.vista3d.Muelle_Distancia_Max.Get())
        d *= factor;
      else
        direccion_giro = -1;
    }
    v.distanciaOjo = (float)d;
    v.Calcula_Ojo();
    v.Calcula_Escala_de_Dist_Ojo();
  }
  if (v.anguloX < 0) {
    v.anguloX = 0;
    direccion_inclinacion = 1;
  }
}

// While a simulated fleet is active and the animation time mode is 0, the animator's clock rules.
// In every other case the time is the viewer's UTC, taken as seconds since 1970.
TTempsUTC TVisor_Varnoxis::Hora_Actual_Play() {
  if (datos && datos->flota.EsActivoSim() && Config.play.Animation_Time_Mode.Get() == 0) return datos->animador.reloj;
  TTempsUTC t;
  t.SetSegs1970(Utc_Visor());
  return t;
}

// ------------------------------------------------------------------------------ dispatch

namespace {

// The handlers without an element return true once the command has run, even if the user refused
// its dialog; the result says that the command was attended to, not that something changed.
bool Cmd_MovingMap_Anillo_Variable(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_MovingMap_Anillo_Variable();
  return true;
}

bool Cmd_MovingMap_Anillo_Fijo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_MovingMap_Anillo_Fijo();
  return true;
}

bool Cmd_MovingMap_Ver_Parametros(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_MovingMap_Ver_Parametros();
  return true;
}

bool Cmd_MovingMap_Navega_HaciaWP(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_MovingMap_Navega_HaciaWP();
  return true;
}

bool Cmd_MovingMap_Navega_Ruta(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_MovingMap_Navega_Ruta();
  return true;
}

bool Cmd_Vistas3D_Giro_Continuo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Vistas3D_Giro_Continuo();
  return true;
}

bool Cmd_Popup_Waypoints_StartEndSimulator(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // Without an element the element request answers false and goes no further.
  if (!e) {
    // The returned value and x.respuesta are different answers. An ordinary command without an
    // element returns false, whereas an element request returns true and carries its refusal in
    // respuesta.
    if (!x.de_elemento) return false;
    x.respuesta = false;
    return true;
  }
  v.Click_Command_Popup_Waypoints_StartEndSimulator(c, e);
  return true;
}

}  // namespace

// The rows are static, so they outlive the call for whoever uses the returned table. Both
// simulator commands share one handler, which passes the command on so that the start and the end
// waypoint can be told apart.
TTablaComandas Comandas_MovingMap() {
  static const TRegistroComanda filas[] = {
      {Command_MovingMap_Anillo_Variable, Cmd_MovingMap_Anillo_Variable},
      {Command_MovingMap_Anillo_Fijo, Cmd_MovingMap_Anillo_Fijo},
      {Command_MovingMap_Ver_Parametros, Cmd_MovingMap_Ver_Parametros},
      {Command_MovingMap_Navega_HaciaWP, Cmd_MovingMap_Navega_HaciaWP},
      {Command_MovingMap_Navega_Ruta, Cmd_MovingMap_Navega_Ruta},
      {Command_Popup_Waypoints_Simulador_Desde_Aqui, Cmd_Popup_Waypoints_StartEndSimulator},
      {Command_Popup_Waypoints_Simulador_Hasta_Aqui, Cmd_Popup_Waypoints_StartEndSimulator},
      {Command_Vistas3D_Giro_Continuo, Cmd_Vistas3D_Giro_Continuo},
  };
  return Tabla_Comandas(filas, "MovingMap");
}

// ---- address to position

bool TVisor_Varnoxis_Comun::ReCalcula_Coord_Geocode(TGeoCode& g) {
  const bool plausible = g.posicion.Verifica_NoAberrante();
  // The search is skipped only for a plausible position with a type, and when XX_OffRoadOnRoadMode
  // is not 0 it must have a place name too.
  if (plausible && g.tipo != 0 && (Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 0 || g.poi_name.strlen() > 0)) return true;
  if (!datos) return plausible;
  VectorP<TGeoCode> r(2, 2, true);
  DString error;
  // The result list can have empty slots, so the first existing entry is looked for instead of
  // taking index 0.
  auto Primero = [&r]() -> TGeoCode* {
    for (int i = 0; i < r.Numero(); i++)
      if (r.Existe(i)) return &r[i];
    return nullptr;
  };
  datos->Geocode_a_Coords(g, r, 1, 1, error);
  if (!Primero()) {
    // The second attempt drops the area restriction. The change is made on the caller's object, so
    // if this search fails as well, g keeps its position but area_id stays at -1.
    g.area_id = -1;
    datos->Geocode_a_Coords(g, r, 1, 1, error);
  }
  if (TGeoCode* hallada = Primero()) {
    g = *hallada;
    return true;
  }
  return plausible;
}

// ---- recording into the editable vector map and the virtual partner

namespace {
// Set by 267 until its section is stored: point records then mark kilometre points.
bool grabando_pks = false;

const char* const kSinMapaVectorial = "No se puede realizar la operación porque No hay mapa vetorial cargado.";
}  // namespace

// The flag is one for the whole program and not one per viewer, so every viewer sees the same
// state.
bool TVisor_Varnoxis_Comun::Grabando_Pks() { return grabando_pks; }

// The same command starts and ends a section. The mobile returns a track only when there is a
// finished section to store; with null the method ends after the repaint, and a road section
// leaves grabando_pks set for the point records that follow.
void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Grabar_Tramo_Extra(int comanda) {
  if (!datos) return;
  const DString titulo = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  TMapa* editable = datos->charts.GetVectorialEditable();
  if (!editable) {
    datos->MessageBoxGPS(kSinMapaVectorial, titulo.c_str(), 16, 0, nullptr);
    return;
  }
  TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
  if (!m) return;
  if (comanda == Command_MovingMap_Grabar_Tramo_Extra_Carretera) grabando_pks = true;
  std::unique_ptr<TVolGPS> tramo(m->Click_Command_MovingMap_Grabar_Tramo_Extra(nullptr));
  Invalidate(&InvTodo);
  if (!tramo) return;
  // Cleared as soon as the section is back, before it is stored, so a failed insertion does not
  // leave later points being marked as kilometre points.
  grabando_pks = false;
  auto* linea = new TPolilineaCoords(nullptr);
  {
    // The block ends the read lock before reset destroys the track; without it the lock would
    // still refer to a deleted object. Empty slots in the track are skipped, so the line may have
    // fewer points than NumeroPuntos.
    TThreadBlockElem r(*tramo, false, "MMap:Tramo_Extra-Guarda");
    for (int i = 0; i < tramo->NumeroPuntos(); i++)
      if (tramo->PuntoExiste(i)) linea->Anyade_Punto((*tramo)[i].coord);
  }
  tramo.reset();
  DString error;
  TPosInsertaHijo al_final;
  // A successful insertion hands the line over to the map, after which it must not be deleted
  // here. A section without points never reaches the insertion, leaves error empty and so ends
  // with the general message below.
  if (linea->Numero_Puntos() > 0 && editable->Inserta_Hijo(*linea, al_final, error)) {
    Modificado_Objetos(false, editable);
    Muestra_Propiedades(linea, true, (TEnumCampo)-1, false, nullptr);
    return;
  }
  delete linea;
  if (!error.strlen()) error = "Error saving polyline in the vectormap";
  datos->MessageBoxGPS(error.c_str(), titulo.c_str(), 16, 0, nullptr);
}

// Records the mobile's last position in one of two ways: as a kilometre mark on its track while a
// road section is being recorded, or otherwise as a one-point line in the editable map. Both need
// a filled position and an editable map.
void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Grabar_Puntual(const char*) {
  if (!datos) return;
  TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
  if (!m) return;
  const TPuntoCoord p = m->Ultimo(false, nullptr, 3, false, false);
  if (!p.Rellenado()) return;
  TMapa* editable = datos->charts.GetVectorialEditable();
  if (!editable) {
    datos->MessageBoxGPS(kSinMapaVectorial, Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16, 0, nullptr);
    return;
  }
  if (grabando_pks) {
    TVolGPS* t = m->track;
    if (!t) return;
    // The write lock covers the count as well as the mark, so the last index stays valid until the
    // mark has been made. A negative kilometre value is stored as 0.
    TThreadBlockElem w(*t, true, "MMap:Pk");
    const int n = t->NumeroPuntos();
    if (n == 0) return;
    double pk = t->Calcula_Pk_Punt(n - 1);
    if (pk < 0) pk = 0;
    // Through its text, as the mark is shown and stored.
    DString texto;
    texto << pk;
    t->Crea_Pk_Punt(n - 1, std::atof(texto.c_str()));
    Invalidate(&InvTodo);
    return;
  }
  auto* punto = new TPolilineaCoords(nullptr);
  punto->Act_AttrLines().nombre_icono = "waypoint.bmp";
  punto->tipo_linea = 3;
  punto->Anyade_Punto(p);
  DString error;
  TPosInsertaHijo al_final;
  if (editable->Inserta_Hijo(*punto, al_final, error)) {
    Modificado_Objetos(false, editable);
    Muestra_Propiedades(punto, true, (TEnumCampo)-1, false, nullptr);
    return;
  }
  // The map did not take the point, so it is still owned here and has to be deleted.
  delete punto;
}

// Puts the virtual partner level with the user's own mobile by copying the distance travelled,
// then moves the animation clock to match, so that both go on from the same place.
void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Restart_Virtual_Partner() {
  if (!datos) return;
  TControlFlota& flota = datos->flota;
  TDatosMovilMovingMap* propio = flota.MovilPropio();
  TDatosMovilMovingMap* socio = flota.MovilVirtualPartner();
  if (!propio || !socio) return;
  const float d = propio->Distancia_Tramo;
  socio->Distancia_Tramo = d;
  // The clock is set to the time at which the navigated track passes that distance. If there is no
  // route, no track for it or no point at that distance, only the distance is copied and the clock
  // keeps its time.
  if (TVolGPS* t = propio->Ruta_Navegacion ? datos->Busca_Vuelo(propio->Ruta_Navegacion) : nullptr) {
    const int i = t->Posicion_Distancia(d);
    if (i >= 0 && t->PuntoExiste(i)) datos->animador.reloj = t->Temps_Punt_UTC(i);
  }
  Invalidate(&InvTodo);
}
