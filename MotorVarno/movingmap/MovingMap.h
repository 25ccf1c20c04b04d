#pragma once
// TDatosMovilMovingMap: one mobile of the moving map (kind 12): the own receiver of a port, a
// remote mobile named by its identifier, or a replayed track. It takes in fixes (rejecting
// implausible ones, merging the sentences of one instant), keeps a ring of its eight most
// recent points, records its track at the recording interval into a track of the document and
// saves it at most once a minute, and keeps seven odometers.
//
// The mobile is written by its port's real-time thread and read by the main thread: the fix
// intake holds the mobile's write lock, and the ring and the recording track are changed under
// their own element locks.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/movingmap/odometros.h"
#include "MotorVarno/tracks/punt_vol_AVG.h"
#include "MotorVarno/tracks/volgps.h"

class IDCcoord;
class TBaliza;
class TContenedor;
class TDatos_Varnoxis;
class TDibIG;
class TEventoDatos;
class TGeoCode;

// What a track knows of the mobile that records into it.
class TMovilMovingMap {
 public:
  virtual ~TMovilMovingMap() = default;
};

// Averaging of the position while stopped.
class TStatsPuntoParado {
 public:
  double Suma_Lon = 0, Suma_Lat = 0;  // degrees
  int32_t Num = 0;
  void Vacia() {
    Suma_Lon = Suma_Lat = 0;
    Num = 0;
  }
  // Moving faster than "MinSpeed_Moving" starts again; otherwise the position is summed.
  void Anyade(const TPuntoCoord& p, float velocidad, bool parado);
  // The average of at least 10 samples.
  bool GetCoordsParado(TPuntoCoord& p) const;
};

// The services of the document a mobile uses; the document binds them when it is made.
struct TEnlacesMovilDocumento {
  // The document's track for a recording file, made (and listed) when missing.
  TVolGPS* (*crea_track)(TDatos_Varnoxis* d, const TStringNomFitx& fichero) = nullptr;
  // The road address of a position within radio metres (heading -1: none).
  bool (*coords_a_geocode)(TDatos_Varnoxis* d, const TPuntoCoord& p, float radio, TGeoCode& g, float rumbo) = nullptr;
};
TEnlacesMovilDocumento& Enlaces_Movil_Documento();

class TDatosMovilMovingMap : public TElementoGPS, public TMovilMovingMap {
 public:
  TDatosMovilMovingMap(TDatos_Varnoxis* documento, TElementoGPS* padre);
  // A mobile outside any document, active on the port, recording into track (may be null).
  TDatosMovilMovingMap(TElementoGPS* padre, TVolGPS* track, int puerto) : TDatosMovilMovingMap(nullptr, padre) {
    Activate(puerto, track);
  }
  ~TDatosMovilMovingMap() override;  // saves the odometers; the recording track stays the document's
  TDatosMovilMovingMap(const TDatosMovilMovingMap&) = delete;
  TDatosMovilMovingMap& operator=(const TDatosMovilMovingMap&) = delete;

  // ---- element answers
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Incre_Extremos(TRectCoord& r) override;
  // A disc at the last fix with a stroke along the heading; nothing before the first fix.
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>&, TObtenHijosParams*) override { return 0; }
  bool TieneHijos() const override { return false; }
  bool Visible_Modificable() override { return true; }
  bool Aceptas_Drag(TElementoGPS&, bool) override { return false; }
  // A mobile's picture in the data tree.
  bool GetIcon(int& icono, TStringNomFitx& fichero) override {
    icono = 41;
    fichero = "";
    return true;
  }
  // The element the animator replays through this mobile; live mobiles replay nothing.
  virtual TElementoGPS* GetAnimationTrack() { return nullptr; }
  // The 3D icon file: "Nom_3DIcon_MovingMap" (or "_Anim" for a replay) in the symbols
  // folder or a folder below it.
  virtual bool GetIconName_3D(TStringNomFitx& fichero);

  // ---- activation
  // Forgets the recording track (not deleted), takes the port and starts afresh; a given
  // track becomes the recording track.
  void Activate(int puerto, TVolGPS* track);
  void Desactivate(IDCcoord* dc);
  bool EsActivo() const { return Activo; }
  bool Posicion_Ok() const { return posicion_ok.load(); }
  bool EsPrimario() const { return Identificador.strlen() == 0; }
  bool Requiere_DEM() { return true; }

  // ---- track plotting
  // Recording is on: "Modo_Intervalo_Grabacion" is not 3 and the plotting switch is on.
  bool Gravar_Track_MovingMap() const;
  void Configura_Vuelo_Moving_Map(TVolGPS* track);
  void Activa_Ploteo(TVolGPS* track);
  void Activa_Desactiva_Ploteo();
  void Cambia_Ploteo();
  // Removes the section of the recording track that holds the point; null without one.
  TVolGPS* Eliminando_Tramo(int punto);
  TVolGPS* Elimina_Ultimo_Tramo();
  // Starts an extra section, or hands the one being recorded over (the caller keeps it).
  TVolGPS* Click_Command_MovingMap_Grabar_Tramo_Extra(const char*);
  // The program-wide plotting switch (never stored) and the first-merge flag.
  static std::atomic<bool> Ploteo;
  static std::atomic<bool> firstpoint;
  // Fleet-control mode: a named mobile's track comes from the fleet logbook first.
  static bool Modo_Control_Flota;

  // ---- fix intake
  // Takes in one fix; true when it added a new point to the ring and the navigation step
  // succeeded (the caller repaints).
  bool Anyade(bool force, const TDatosGPSActual& fix);
  bool Verifica_Alturas(TDatosGPSActual& fix);
  bool Verifica_NoAberrante(TPuntVol& punto);
  void GuardaDatosExtra(TPuntVol&) {}
  void Calcula_Odometro_Ultimo_Punto();
  // The newest point of the ring.
  TPuntVol UltimoV() const;
  float Calcula_Velocidad_Aire() const;
  TPuntoCoord CoordParadoMedio() const;
  // Names the recording-track file in the moving-map folder: "TrackMovingMap- <id>-date.trk"
  // for a named mobile (its identifier made safe for a file name; false and nothing named
  // when it would lie outside the folder), a new long IGC-style name of the day for the own
  // receiver. True when a new name was made.
  bool SetNomTrackAPRS(TStringNomFitx& fichero);
  void GetOdoData(ETiposOdometro tipo, float& valor, bool& descontando) const;
  void SetOdoData(ETiposOdometro tipo, float valor, bool descontando);
  bool VerificaTiemposOk(TPuntVol&) { return true; }

  // ---- the last fix
  // The last fix; false before the first one.
  bool Ultimo(TDatosGPSActual& fix) const;
  // The legacy intake of the playback and of tests: the fix becomes the last one and the trip
  // and total odometers add the distance from the previous position.
  void Registra(const TDatosGPSActual& fix);
  // The heading the mobile is drawn with (radians from north): its last fix's, 0 without one.
  float Rumbo_Aparente() const;

  // Takes over a waypoint made with new (null drops the one it had).
  void Set_Home(TBaliza* w);
  // The waypoint that navigating to this mobile steers to, made when missing at the last
  // position.
  TBaliza& Destino();

  // ---- members (the recording track is the document's, never the mobile's)
  TVolGPS* track = nullptr;   // the recording track (a replay's: the track replayed), not owned
  int puerto = -1;            // -1 none, and once destroyed
  int Tipo_Movil = 0;         // 0 live, 3 replayed track
  bool Activo = false;
  bool Calculos_Hechos = false;
  float Velocidad = 0;
  bool Parado = false;
  float Rumbo = 0;
  float Rumbo_Sensor = -1;
  float Rumbo_Calle = -1;
  bool Calcula_Aceleraciones = false;
  float Radio_Giro[3] = {0, 0, 0};
  int Sentido_Giro = 0;
  float Aceleracion_Longitudinal = 0;
  float Aceleracion_Lateral = 0;
  float Viento_Direccion = 0, Viento_Velocidad = 0;
  TPuntoCoord Posicion_Calle;
  TPuntoCoord Posicion_Referencia;
  TVolGPS Puntos_Recientes;   // the ring of recent points: eight at most
  DString Identificador;      // empty for a primary mobile
  DString Texto_Mensaje;
  TGeoCode* Posicion_Geocode;  // owned
  TTempsLocal Hora_Local_Flota;
  TTempsUTC Hora_Movimiento;
  double Tiempo_Parado_Track = 0;
  TTempsUTC Hora_Inicio_Parada;
  TOdometros Odometros;
  TStatsPuntoParado Stats_Parado;
  float Altura_Maxima = 0;
  float Velocidad_Maxima = 0;
  int32_t Minuto_Ultima_Posicion = 0;
  TPuntVolAVG Promediador;
  bool Aberrante_Pendiente = false;
  TPuntVol Punto_Aberrante;
  TDatos_Varnoxis* Documento = nullptr;  // not owned
  TVolGPS* Track_Tramo_Extra = nullptr;  // owned until handed over
  bool Nuevo_Tramo = true;
  TTempsUTC Hora_Ultima_Grabacion;
  float Altura_Baro_Defecto = -9999, Altura_Aux_Defecto = -9999;
  uint32_t Tick_Ultimo_Paquete = 0;
  uint32_t Tick_Ultima_Alerta = 0;
  bool Extrapolando = false;  // set by the viewer's timer step

  // ---- of the viewer and the document (begin)
  TBaliza* home = nullptr;    // owned, may be null
  TContenedor* ultimo_adjunto = nullptr;  // last attachment played, not owned
  float ultima_velocidad = -1e9f;         // animator speed when it was played
  TEventoDatos* sink = nullptr;  // the document's event sink, not owned
  TBaliza* destino = nullptr;    // owned, made on first use
  float distancia_proximidad = -1;  // metres to the element in proximity, written by the search
  std::atomic<int> registrados{0};  // fixes received; the viewer checks each new one
  int registrados_vistos = 0;       // of those, checked by the viewer (main thread)
  TBaliza* objetivo = nullptr;      // the waypoint navigated to, not owned
  TDibIG* imagen = nullptr;         // the picture the fleet shows, not owned
  // ---- (end)

 private:
  // The position of the newest point of the ring (no extrapolation); unset before a fix.
  TPuntoCoord Ultima_Posicion() const;
  bool Grabando() const;
  void Guarda_Track_Grabacion();

  mutable std::mutex cerrojo_ultimo;  // the last fix, read by the main thread
  TDatosGPSActual Ultimo_Fix;
  bool hay_ultimo = false;
  std::atomic<bool> posicion_ok{false};
};

// A mobile that replays a track or route under the document's animator; it never records.
class TDatosMovilMovingMapPlayTrack : public TDatosMovilMovingMap {
 public:
  TDatosMovilMovingMapPlayTrack(TDatos_Varnoxis* documento, TElementoGPS* padre, TElementoGPS* animado);
  TElementoGPS* GetAnimationTrack() override { return animado; }
  bool GetIconName_3D(TStringNomFitx& fichero) override;
  void Nom__Elemento(DString& texto) override;
  TElementoGPS* animado = nullptr;  // not owned
};

// The characters of a remote identifier that may stand in a file name: letters, digits,
// blank, "-", "_" and "."; others become "_", and no name starts with ".".
DString Identificador_Seguro(const char* id);
