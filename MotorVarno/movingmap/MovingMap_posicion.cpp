// Where a mobile is: the last point, snapped onto the followed route or the road, delayed,
// viewed or lifted onto the terrain; what the view follows; and the extrapolation that moves
// a mobile on an on-road route forward between fixes.
#include <algorithm>
#include <cmath>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/Animador09.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/tracks/volgps.h"

// Counts back from the newest slot and stops at the first one that does not exist or has no
// coordinate, so the result is the unbroken run of recent points: a gap three slots from the end
// gives 2, whatever lies before it. The callers here hold the ring's block.
int Puntos_Llenos(const TVolGPS& anillo) {
  int n = 0;
  for (int i = anillo.NumeroPuntos() - 1; i >= 0 && anillo.PuntoExiste(i) && anillo[i].coord.Rellenado(); i--) n++;
  return n;
}

float Velocidad_Inst_Anillo(const TVolGPS& anillo) {
  const int llenos = Puntos_Llenos(anillo);
  if (llenos < 2) return 0;
  // The window is in steps back from the newest point, so it must stay below the filled count: 3
  // points give 2 steps, 8 points give 5.
  return anillo.Velocidad_Punto_Inst(anillo.NumeroPuntos() - 1, std::min(5, llenos - 1));
}

// False tells the caller to use the last point instead: the delay is 0.5 s or less, there is no
// track, or the track has no data for that time. With a delay of 3 s, a time of 12:00:10 asks the
// track for 12:00:07.
bool TDatosMovilMovingMap::Datos_Tiempo_Retardado(TDatosPuntoTrack& d, const TTempsUTC* tiempo) const {
  const double retardo = Config.tiempo_real.Animacion_Retardada.ReadValT().segs;
  if (retardo <= 0.5 || !track) return false;
  TTempsUTC t;
  if (tiempo)
    t = *tiempo;
  else
    t.Set_Ahora();
  t += TDifTemps(-retardo);
  TThreadBlockElem r(*track, false, "MMap:Retardado");
  if (!track->Datos_Por_Tiempo(t, d)) return false;
  // Turns an angle counted anticlockwise from east into a bearing clockwise from north: 0 becomes
  // π/2. The result is not brought into a 0 to 2π range here.
  if (d.quiere & TDatosPuntoTrack::RUMBO_SUAVE) d.rumbo = (float)(M_PI / 2 - d.rumbo);
  return true;
}

// The sources are tried in order and the first two end the search: a delayed point or a recent
// viewed position comes back as it is, without snapping or terrain. Only the ring's last point
// goes through those steps. An unset coordinate means that no position is known.
TPuntoCoord TDatosMovilMovingMap::Ultimo(bool retardado, TTempsUTC* tiempo, int snap, bool vista, bool suelo) const {
  TPuntoCoord p;
  {
    TThreadBlockElem r(Puntos_Recientes, false, "MMap:Ultimo");
    if (retardado) {
      TDatosPuntoTrack d;
      d.quiere = TDatosPuntoTrack::POSICION;
      // Takes the track's block while the ring's is held, so the order is ring first, then track.
      if (Datos_Tiempo_Retardado(d, tiempo)) return d.posicion;
    }
    const int n = Puntos_Recientes.NumeroPuntos();
    if (n == 0 || !Puntos_Recientes.PuntoExiste(n - 1)) return TPuntoCoord();
    p = Puntos_Recientes[n - 1].coord;
  }
  if (!p.Rellenado()) return p;
  // A viewed position counts for 900 ms after SetViewedPos; a tick of 0 means that none is in
  // force.
  if (vista && Tick_Posicion_Vista != 0 && GetTickCount() - Tick_Posicion_Vista < 900) return Posicion_Vista;
  if (snap != 0 && Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 1) {
    // Bit 1 of snap allows the route and bit 2 the road, and the route goes first. A negative
    // distance or route bearing rules the route out, and so does a heading 90 degrees or more away
    // from it unless the mobile is stopped: heading 10 on a route at 80 snaps, at 120 it falls to
    // the road.
    if (Config.tiempo_real.OnRoadMagnet_RouteDist.Get() > Distancia_A_Ruta && Ruta_Navegacion && (snap & 1) &&
        Distancia_A_Ruta >= 0 && Rumbo_Ruta >= 0 &&
        (std::fabs(Diferencia_Rumbos((double)Rumbo, (double)Rumbo_Ruta)) < 1.5707963267948966 || Parado))
      p = Baliza_En_Ruta.posicion;
    else if (Posicion_Calle.Rellenado() && (snap & 2))
      p = Posicion_Calle;
  }
  if (suelo && Enlaces_Movil_Documento().altura_suelo) {
    const float g = Enlaces_Movil_Documento().altura_suelo(Documento, p, -9999);
    // Heights of -999 or less count as no terrain. With ground at 500, an altitude of 450 becomes
    // 500 in either mode; 560 stays in air mode but drops to 500 otherwise; 620 is kept in both.
    if (g > -999) {
      if (Modo_Uso_Aire()) {
        if (p.altura < g) p.altura = g;
      } else if (p.altura - g < 100) {
        p.altura = g;
      }
    }
  }
  return p;
}

bool TDatosMovilMovingMap::GetCoordsView(int flags, TPuntoCoord& p, float& rumbo, bool& parado, float& velocidad,
                                         int& modo, int, float&) {
  modo = 1;
  TDatosGPSActual fix;
  // Only a fix with state 0 is refused here; having no fix at all passes on to the position test
  // below.
  if (!Activo || (Ultimo(fix) && fix.estado == 0)) return false;
  // Ends the viewed position, so other callers of Ultimo get the real point until SetViewedPos is
  // called again.
  Tick_Posicion_Vista = 0;
  p = Ultimo(true, nullptr, 3, false, (flags & 2) != 0);
  if (!p.Rellenado()) return false;
  if (p.altura < 0) p.altura = 0;
  rumbo = Rumbo_Aparente();
  parado = Parado;
  float inst = 0;
  {
    TThreadBlockElem r(Puntos_Recientes, false, "MMap:GetCoordsView");
    if (Puntos_Llenos(Puntos_Recientes) > 4) inst = Velocidad_Inst_Anillo(Puntos_Recientes);
  }
  // Outside a replay the lower speed wins: 10 with an instant speed of 7 gives 7. With fewer than
  // five filled points inst is still 0.
  velocidad = inst < Velocidad && Tipo_Movil != MOVINGMAP_REPLAY_TRACK ? inst : Velocidad;
  return true;
}

bool TDatosMovilMovingMapPlayTrack::GetCoordsView(int flags, TPuntoCoord& p, float& rumbo, bool& parado,
                                                  float& velocidad, int& modo, int elapsed, float& zoom) {
  TTrackRutaBase* t = dynamic_cast<TTrackRutaBase*>(animado);
  TAnimador09* a = Enlaces_Movil_Documento().animador ? Enlaces_Movil_Documento().animador(Documento) : nullptr;
  if (t && a && elapsed != 0) {
    TTempsUTC cuando = a->reloj;
    // Looks ahead of the playback clock by the milliseconds elapsed, scaled by the playback speed:
    // 500 ms at speed 4 is 2 s. If the track has no data there, the base method answers.
    cuando += TDifTemps(elapsed * a->Get_Velocidad_Anim() / 1000.0);
    TDatosPuntoTrack d;
    d.quiere = 0x6211;
    TThreadBlockElem r(*t, false, "MMap:GetCoordsView-Play");
    if (t->Datos_Por_Tiempo(cuando, d)) {
      p = d.posicion;
      velocidad = d.velocidad;
      rumbo = d.rumbo;
      parado = false;
      modo = 1;
      return true;
    }
  }
  return TDatosMovilMovingMap::GetCoordsView(flags, p, rumbo, parado, velocidad, modo, elapsed, zoom);
}

void TDatosMovilMovingMap::SetViewedPos(const TPuntoCoord& p) {
  Posicion_Vista = p;
  Tick_Posicion_Vista = GetTickCount();
}

// Needs the mobile's write block, which TimerPlay_Extrapola takes, because it changes route
// fields. The code is set before each stage, so on return it tells where the work stopped: 1334 is
// animation off or too little speed, 1338 a full run.
bool TDatosMovilMovingMap::Extrapola_Posicion(int elapsed, int& codigo) {
  codigo = 1330;
  const int futuro = Config.tiempo_real.Future_Extrapolating.Get();
  const int adelanto = futuro == 0 || Tipo_Movil == MOVINGMAP_REPLAY_TRACK ? 0 : futuro;
  const double t = (double)elapsed + adelanto;
  if (Config.tiempo_real.MinRefresh_Extrapolating.Get() > elapsed) return false;
  // Beyond one second without navigation, only a mobile whose geocode marks a tunnel is still
  // moved. The test uses the real elapsed time, without the configured advance.
  if ((!Posicion_Geocode || Posicion_Geocode->tunel == 0) && elapsed > 1000) return false;
  codigo = 1331;
  if (!Ruta_Navegacion) {
    codigo = 1340;
    return false;
  }
  if (Distancia_A_Ruta > Config.tiempo_real.OnRoadMagnet_RouteDist.Get()) return false;
  codigo = 1332;
  if (Posicion_Tramo < 0) return false;
  codigo = 1333;
  if (!Config.tiempo_real.Animate_Extrapolating.Get() || !(Velocidad > Config.tiempo_real.MinSpeed_Extrapolating.Get())) {
    codigo = 1334;
    return false;
  }
  // Stays 0 below six filled points, which makes the advance one of constant speed.
  float aceleracion = 0;
  {
    TThreadBlockElem r(Puntos_Recientes, false, "MMap:Extrapola");
    float radio = 0, lateral = 0;
    vector3D v;
    const int i = Puntos_Recientes.NumeroPuntos() - 1;
    // Its window reaches four points back.
    if (Puntos_Llenos(Puntos_Recientes) >= 6)
      Puntos_Recientes.AceleracionesRadios_Punto(i, radio, lateral, aceleracion, true, v);
  }
  const double s = t / 1000;
  // Accelerations above 11.11 either way are left out. After 800 ms at speed 20, an acceleration
  // of 2 gives 16 + 0.64 = 16.64, while one of 15 gives 16.
  const double avance = std::fabs(aceleracion) <= 11.11 ? s * Velocidad + 0.5 * aceleracion * s * s : t * Velocidad / 1000;
  codigo = 1335;
  // Starts from Distancia_Tramo, which is not changed here, so repeated calls with a growing
  // elapsed time do not add up their advances.
  const float distancia = (float)(Distancia_Tramo + avance);
  float rumbo = Rumbo;
  TPuntoCoord punto = Baliza_En_Ruta.posicion;
  bool ok;
  {
    TThreadBlockElem r(*Ruta_Navegacion, false, "MMap:Extrapola-2");
    ok = Ruta_Navegacion->Extrapola_Posicion(Posicion_Tramo, distancia, punto, rumbo);
    codigo = 1336;
    // Ultimo returns this position when it snaps to the route, which is how the extrapolated move
    // reaches the view.
    if (ok) Baliza_En_Ruta.posicion = punto;
    Distancia_Tramo_Extrapolada = distancia;
    codigo = 1337;
    if (ok) {
      Distancia_Siguiente = (float)(Ruta_Navegacion->Distancia_hasta_wpt((int)(Posicion_Tramo + 1)) - Distancia_Tramo_Extrapolada);
      const float avanzar = Config.tiempo_real.Avanzar_DistNext_ANULADO_PASIEMPRE.Get();
      // Takes off the distance covered in the configured seconds, down to zero: 100 left at speed
      // 20 with 2 s gives 60, and 30 left gives 0.
      if (Tipo_Movil != MOVINGMAP_REPLAY_TRACK && avanzar > 0)
        Distancia_Siguiente = std::max(0.0f, Distancia_Siguiente - Velocidad * avanzar);
      codigo = 1338;
    }
  }
  if (adelanto != 0 && ok) Rumbo_Ruta = rumbo;
  return ok;
}

bool TDatosMovilMovingMap::TimerPlay_Extrapola() {
  TThreadBlockElem w(*this, true, "MMap:TimerPlay");
  // A navigation tick of 0 means there is no moment to count the elapsed time from.
  if (!Config.tiempo_real.Animate_Extrapolating.Get() || Tick_Navegacion == 0 || Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 0) return false;
  int codigo = 0;
  return Extrapola_Posicion((int)(GetTickCount() - Tick_Navegacion), codigo);
}

TPuntoCoord TDatosMovilMovingMap::Punto_Avanzado(double distancia, TTempsUTC* tiempo) const {
  // The negated comparisons also send a NaN distance or speed to the plain last point. Only this
  // path uses tiempo; the projection below starts from the delayed position as of now.
  if (!(distancia > 0.1) || !(Velocidad > 0.1)) return Ultimo(true, tiempo, 3, false, false);
  const TPuntoCoord desde = Ultimo(true, nullptr, 3, false, false);
  if (!desde.Rellenado()) return desde;
  TPuntoCoord p = desde;
  Calcula_Punto_con_Rumbo_y_Dist(desde, p, Rumbo, std::min(distancia, 300000.0));
  return p;
}

float TDatosMovilMovingMap::Calcula_Velocidad_Media_UltimosSegs(double) const {
  TThreadBlockElem r(Puntos_Recientes, false, "MMap:VelocidadMedia");
  // Five points are the least accepted, so the speed comes from a window of 4 or 5 steps.
  if (Puntos_Llenos(Puntos_Recientes) < 5) return 0;
  return Velocidad_Inst_Anillo(Puntos_Recientes);
}

// The division comes before the cast, so the result is in whole seconds: 2900 ms gives 2.
double TDatosMovilMovingMap::TiempoSinPaquete() const { return (double)((GetTickCount() - Tick_Ultimo_Paquete) / 1000); }

// A sensor reading in the last fix wins over the calculation, which needs at least two filled
// points and spans the whole filled run.
float TDatosMovilMovingMap::Calcula_Fineza_Media() const {
  TDatosGPSActual fix;
  if (Ultimo(fix) && fix.hay_sensor_g) return fix.sensor_g;
  TThreadBlockElem r(Puntos_Recientes, false, "MMap:Fineza");
  const int n = Puntos_Recientes.NumeroPuntos();
  const int llenos = Puntos_Llenos(Puntos_Recientes);
  if (llenos < 2) return 0;
  // Over the points that hold fixes only.
  const int ultimo = n - 1, ventana = llenos - 1;
  return Puntos_Recientes.Calcula_Fineza_Punto_Media(ultimo, ventana);
}
