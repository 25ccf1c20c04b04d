#pragma once
// TControlFlota: the fleet of mobiles of the moving map (kind 30), held by the document. Its
// mobiles are the live input of a port and the replay mobiles of recorded tracks; live
// positions reach a mobile only through the real-time reader of its port, which the protocol
// layer binds at start-up (Enlaces_Flota_TiempoReal); while that is unbound (the engine on
// its own) a live mobile stays without fixes.
#include <atomic>
#include <mutex>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"

class IDCcoord;
class TDibIG;
class TBaliza;
class TContenedor;
class TDatos_Varnoxis;
class TEventoDatos;
class TThreadTiempoReal;
class TPuntoCoord;
class TVolGPS;

class TControlFlota;

// The real-time readers of the ports, which live in the protocol layer above this one.
// Unbound, a live port starts no reader.
struct TEnlacesFlotaTiempoReal {
  // Makes and starts the reader of a port, handing its fixes to the fleet's AnyadePuntos;
  // null when it could not start.
  TThreadTiempoReal* (*crea)(int puerto, TControlFlota& flota, TEventoDatos* sink) = nullptr;
  // Stops the reader (waiting until it has ended) and deletes it.
  void (*para)(TThreadTiempoReal* thread, bool sin_desconectar) = nullptr;
};
TEnlacesFlotaTiempoReal& Enlaces_Flota_TiempoReal();

class TControlFlota : public TElementoGPS {
 public:
  TControlFlota(TElementoGPS* padre, TDatos_Varnoxis* documento);
  ~TControlFlota() override;
  TControlFlota(const TControlFlota&) = delete;
  TControlFlota& operator=(const TControlFlota&) = delete;

  // The fleet itself, or one of its mobiles or their home waypoints.
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  // The live values of the selected mobile's last fix (speed 21, heading 22, satellite view
  // 49, vertical speed 62, odometers 64 and 65, bearing to the target 313); false for other fields or without a mobile.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  // Grows r over the last positions of the mobiles.
  bool Incre_Extremos(TRectCoord& r) override;
  // The fleet's picture in the data tree.
  bool GetIcon(int& icono, TStringNomFitx& fichero) override {
    icono = 40;
    fichero = "";
    return true;
  }
  bool TieneHijos() const override { return moviles.Numero() > 0; }
  int Numero() const override { return moviles.Numero(); }
  TElementoGPS* ElemN(int n) override { return moviles.Existe(n) ? &moviles[n] : nullptr; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  TDatosMovilMovingMap& operator[](int i) { return moviles[i]; }

  // Drops every pointer to e or to an element inside it (tracks replayed or written, the
  // navigated element) before e is deleted.
  void Cancela_Referencias_A(const TElementoGPS& e);
  // Some mobile receives live positions.
  bool EsActivo() const;
  // The live input of that port is on (-1: the live input without a port).
  bool EsActivo(int puerto) const;
  // Some mobile replays a track (the simulator runs).
  bool EsActivoSim() const;
  // The live mobile that records into the track, or null.
  TDatosMovilMovingMap* Movil_Grabando(const TVolGPS* track);
  // Starts the live input of a port (-1 none) writing into track (may be null).
  bool Activate(int puerto, TEventoDatos* sink, TVolGPS* track);
  // Stops the live input of the port (its reader first) and drops its mobiles.
  void Desactivate(int puerto, IDCcoord* dc);
  // Stops the reader of port 0 or 1 and deletes it (-1: every port); the mobiles stay.
  void Cierra_Puerto(int puerto, bool sin_desconectar);
  // On the port's reader thread: the fix goes to the live mobile of the port (made when
  // missing) through its intake; true when it added a point.
  bool AnyadePuntos(int puerto, TDatosGPSActual& fix);
  // On the port's reader thread: the source's state after each poll.
  void NuevoEstadoGPS(int puerto, const TDatosGPSActual& estado);
  // The latest state of the sources (a copy).
  TDatosGPSActual Estado_GPS() const;
  // The reader of port 0 or 1, null while none runs.
  TThreadTiempoReal* Thread_Puerto(int puerto) const {
    return puerto == 0 ? Thread_Puerto0 : puerto == 1 ? Thread_Puerto1 : nullptr;
  }
  // Takes the mobile out of the fleet (a live one stops its port) and deletes it; holders of
  // pointers to it must have dropped them.
  void Desactivate(TDatosMovilMovingMap* m);

  // Replay mobiles. One for the track, replacing the other replay mobiles; or one more.
  TDatosMovilMovingMap* Ini_Simulador_1(TElementoGPS* track);
  TDatosMovilMovingMap* Ini_Simulador_n(TElementoGPS* track, bool seleccionar);
  // Drops every replay mobile.
  void Fin_Simulador();
  // Navigation along the track's waypoints; null ends it.
  void Ini_Navegacion(TElementoGPS* track, int desde, bool flag);
  // The home waypoint of a mobile nearest p within distancia (metres, in/out); null when none.
  TBaliza* Busca_Proximidad(const TPuntoCoord& p, float rumbo, float x, float& distancia);
  void Cambia_Seleccionado(TDatosMovilMovingMap* m) { seleccionado = m; }
  // The last fix of the selected mobile.
  bool Ultimo(TDatosGPSActual& fix) const { return seleccionado && seleccionado->Ultimo(fix); }

  TDatosMovilMovingMap* MovilSeleccionado() const { return seleccionado; }

  // The trip counters of the selected mobile: the odometers are its own, the others only
  // count the reset.
  void Reset_Odometro_Parcial();
  void Reset_Odometro_Total();
  void Reset_Odometro_Total_B() { reinicios_contadores++; }
  void Reset_Altura_Maxima() { reinicios_contadores++; }
  void Reset_Velocidad_Maxima() { reinicios_contadores++; }
  void Reset_Velocidad_Media() { reinicios_contadores++; }
  void Reset_Ascenso_Acumulado() { reinicios_contadores++; }
  void Reset_Descenso_Acumulado() { reinicios_contadores++; }
  void Reset_Tiempo_Parado() { reinicios_contadores++; }
  void Reset_Tiempo_Movimiento() { reinicios_contadores++; }
  void Reset_Cronometro() { reinicios_contadores++; }
  void Reset_Todas_Alarmas() { reinicios_contadores++; }
  // Partial odometer, chronometer, ascent and descent, maximum altitude, maximum and mean
  // speed, time stopped and time moving.
  void Reset_Todos_Contadores() { reinicios_contadores += 9; }
  // Every mobile on the map, the selected one last (on top).
  void Pinta(IDCcoord& dc);
  // Picking: the mobile whose last position is drawn within tolerancia pixels (Manhattan) of
  // p, the selected one first as it is drawn on top; -1 when none.
  int Localiza_Movil(IDCcoord& dc, int tolerancia, const TPointIG& p);
  // The pointer's place, for the distance fields of the mobiles.
  void Set_Punt_Mouse(const TPuntoCoord& c, const TPointIG& p) {
    coord_raton = c;
    pixel_raton = p;
  }
  int reinicios_contadores = 0;
  TPuntoCoord coord_raton;
  TPointIG pixel_raton{-100000, -100000};
  TDatosMovilMovingMap* MovilVirtualPartner() const { return virtual_partner; }
  // GPS transfers: where the selected mobile stands while stopped (the average of its stopped
  // positions, or its last one); false without a position.
  bool CoordParadoMedio(TPuntoCoord& p) const {
    if (!seleccionado) return false;
    if (seleccionado->Posicion_Ok()) {
      p = seleccionado->CoordParadoMedio();
      return p.Rellenado();
    }
    TDatosGPSActual fix;
    if (!Ultimo(fix) || !fix.tiene_posicion) return false;
    p = fix.posicion;
    return true;
  }

  TDatos_Varnoxis* documento = nullptr;  // not owned
  TElementoGPS* navegacion = nullptr;    // the element navigated, not owned
  int reinicios_navegacion = 0;          // times navigation was started

 private:
  void Elimina(int i);
  // Main-thread changes of the mobile list and the readers' lookups in it.
  mutable std::recursive_mutex cerrojo_moviles;
  TDatosGPSActual estado_gps;  // under cerrojo_moviles
  TThreadTiempoReal* Thread_Puerto0 = nullptr;  // owned
  TThreadTiempoReal* Thread_Puerto1 = nullptr;  // owned
  VectorP<TDatosMovilMovingMap> moviles{0, 4, true};
  TDatosMovilMovingMap* seleccionado = nullptr;     // one of moviles or null
  TDatosMovilMovingMap* virtual_partner = nullptr;  // one of moviles or null
};
