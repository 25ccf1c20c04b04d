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
#include <memory>
#include <mutex>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/graficas/sun_position.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/movingmap/odometros.h"
#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/tracks/punt_vol_AVG.h"

class IDCcoord;
class TAnimador09;
class TBaliza;
class TConfiguracion;
class TContenedor;
class TDatosExtraCampos;
class TDatos_Varnoxis;
class TDatosPuntoTrack;
class TDibIG;
class TDibIGyMask;
class IDC;
class TEventoDatos;
class TGeoCode;
class TProyeccion;
class TRelieves;
class TRuta;
class TTrackRutaBase;
class TObjeto3D;
class IDCOpenGL;
class TVectorComandas;
class TVolGPS;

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
  // A recording track made off the main thread: built (its file read) but not yet in the
  // document's track list, which the main thread alone changes; lista_track lists it there.
  TVolGPS* (*nuevo_track)(TDatos_Varnoxis* d, const TStringNomFitx& fichero) = nullptr;
  void (*lista_track)(TDatos_Varnoxis* d, TVolGPS* track) = nullptr;
  // The terrain height at a position (defecto when unknown), the document's reliefs and its
  // playback clock.
  float (*altura_suelo)(TDatos_Varnoxis* d, const TPuntoCoord& p, float defecto) = nullptr;
  TRelieves* (*relieves)(TDatos_Varnoxis* d) = nullptr;
  TAnimador09* (*animador)(TDatos_Varnoxis* d) = nullptr;
  // The map set's two depth readings at a position; false where no chart has one.
  bool (*profundidad)(TDatos_Varnoxis* d, const TPuntoCoord& p, float& profundidad, float& segunda) = nullptr;
};
TEnlacesMovilDocumento& Enlaces_Movil_Documento();

// The 3D models of the mobiles belong to the 3D view's objects, which the viewer binds here.
// Unbound, the 3D view draws no model.
struct TEnlacesModeloMovil {
  // A model read from the file: null and the reader's message when it cannot be read.
  TObjeto3D* (*lee)(const TStringNomFitx& fichero, DString& error) = nullptr;
  // Draws it at a projected position (metres), heading in radians clockwise from north.
  void (*pinta)(TObjeto3D* o, const vector3D& pos, IDCOpenGL& gl, float rumbo, float escala, float alabeo,
                float vertical) = nullptr;
  void (*borra)(TObjeto3D* o) = nullptr;
};
TEnlacesModeloMovil& Enlaces_Modelo_Movil();

// The voices of the turn-by-turn guidance, which the viewer's symbol table binds. Unbound, a
// manoeuvre has no voice.
struct TEnlacesVocesNavegacion {
  // Appends the voices that announce a manoeuvre; false when it has none.
  bool (*maniobra)(int codigo, Vector<TStringNomFitx>& ficheros, int direccion) = nullptr;
  // The voice of one code ("then": 600); false when it has none.
  bool (*voz)(int codigo, TStringNomFitx& fichero) = nullptr;
  // Appends the voices that say a distance.
  bool (*distancia)(float metros, Vector<TStringNomFitx>& ficheros) = nullptr;
};
TEnlacesVocesNavegacion& Enlaces_Voces_Navegacion();

// The terrain profile 12 km ahead of a flying mobile along its heading, and how far the glide
// reaches before it comes within 300 m of the ground and before it meets it.
class TDatosTransDEM {
 public:
  TDatosTransDEM() = default;
  ~TDatosTransDEM();
  TDatosTransDEM(const TDatosTransDEM&) = delete;
  TDatosTransDEM& operator=(const TDatosTransDEM&) = delete;
  // Forgets the cut (not deleted) and the glide figures' state.
  void Reset();

  TRuta* Ruta_Corte = nullptr;  // two waypoints, the terrain line on the first leg; owned
  double Paso = 100;            // metres between terrain samples
  float Rumbo_Corte = -1;       // heading of the cut
  float Avance = -1;            // metres the mobile has advanced along the cut
  double Fineza = 100;          // glide ratio of the last computation
  double Alcance = -1;          // where the glide meets the terrain, or the end of the cut
  double Distancia_Impacto = -1;
  double Distancia_300 = -1;
  bool Planeo_Valido = false;
  bool Recalcular = false;       // a point was added since the last computation
  bool Corte_Automatico = false;  // the automatic re-cut; nothing turns it on
  TPuntoCoord Punto_Impacto;
  TTempsUTC Hora_Planeo;
  TTempsUTC Hora_Corte;
};

// The points at the end of a mobile's ring of recent points that hold fixes (the ring starts
// with empty slots).
int Puntos_Llenos(const TVolGPS& anillo);
// The ring's instant speed at its newest point over up to its last 5 points, never reaching
// into the empty slots; 0 with fewer than two.
float Velocidad_Inst_Anillo(const TVolGPS& anillo);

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
  // The hover mark: a light-red ring around the icon when the selection flags ask for it.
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
  // The look of the recording track's current section: its width steps 1..10 and round, its
  // colour takes the next default colour (the track's own too for the first section).
  void Incre_Grosor_Tramo();
  void Incre_Color_Tramo();
  // Starts an extra section, or hands the one being recorded over (the caller keeps it).
  TVolGPS* Click_Command_MovingMap_Grabar_Tramo_Extra(const char*);
  // The program-wide plotting switch (never stored) and the first-merge flag.
  static std::atomic<bool> Ploteo;
  static std::atomic<bool> firstpoint;
  // Fleet-control mode: a named mobile's track comes from the fleet logbook first.
  static bool Modo_Control_Flota;
  // Depth fields 385 to 387 (index 0 to 2) read the charts at most every 3 s, one clock per
  // field for all mobiles; true when field k may read now (and notes the time).
  static bool Toca_Leer_Profundidad(int k);
  // The next query of each depth field reads at once.
  static void Olvida_Lecturas_Profundidad();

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
  // On a new day the recording track is saved (kept as it is when that fails), emptied and
  // opened as the day's fleet-logbook flight; the UTC form acts only on a logbook flight.
  void Verifica_Track_Logbook_Flotas(const TTempsLocal& dia);
  void Verifica_Track_Logbook_Flotas(const TTempsUTC& t);
  void GetOdoData(ETiposOdometro tipo, float& valor, bool& descontando) const;
  void SetOdoData(ETiposOdometro tipo, float valor, bool descontando);
  bool VerificaTiemposOk(TPuntVol&) { return true; }

  // ---- the last fix
  // The last fix; false before the first one.
  bool Ultimo(TDatosGPSActual& fix) const;
  // The legacy intake of the playback and of tests: the fix becomes the last one and the trip
  // and total odometers add the distance from the previous position.
  void Registra(const TDatosGPSActual& fix);
  // The heading the icon points in (radians from north): the delayed course, else the
  // sensor's heading, else the heading from positions, snapped to the followed route or the
  // road in road mode 1; a candidate opposite to the base heading is turned round.
  float Rumbo_Aparente() const;
  // The last fix becomes the source's state (a fleet of one mobile), or takes a time.
  void Pon_Ultimo_Fix(const TDatosGPSActual& fix);
  void Pon_Hora_Ultimo_Fix(const TTempsUTC& t);

  // Takes over a waypoint made with new (null drops the one it had).
  void Set_Home(TBaliza* w);
  // The waypoint that follows this mobile (other mobiles navigate to it), made when missing
  // at the last position.
  TBaliza& Destino_Seguir();

  // ---- position queries and extrapolation (MovingMap_posicion.cpp)
  // Where the mobile is: the delayed position when "Animacion_Retardada" gives one (retardado);
  // within 900 ms of SetViewedPos the viewed one (vista); in road mode 1 the point on the
  // followed route (snap bit 1) or on the road (bit 2); lifted onto the terrain (suelo).
  // Unset before the first point.
  TPuntoCoord Ultimo(bool retardado, TTempsUTC* tiempo, int snap, bool vista, bool suelo) const;
  // What the view draws and follows; a replay interpolates its track at the animation clock
  // plus elapsed real milliseconds.
  bool GetCoordsView(int flags, TPuntoCoord& p, float& rumbo, bool& parado, float& velocidad, int& modo,
                     int elapsed, float& zoom) override;
  void SetViewedPos(const TPuntoCoord& p) override;
  // Moves the point on the route forward by the milliseconds since the last navigation step
  // plus the look-ahead; codigo tells how far it got.
  bool Extrapola_Posicion(int elapsed, int& codigo);
  // The viewer's timer step, under the mobile's write lock.
  bool TimerPlay_Extrapola();
  // The point distancia metres ahead along the heading (at most 300 km).
  TPuntoCoord Punto_Avanzado(double distancia, TTempsUTC* tiempo) const;
  float Calcula_Velocidad_Media_UltimosSegs(double) const;
  // Whole seconds since the last fix intake.
  double TiempoSinPaquete() const;
  // The recording track's data "Animacion_Retardada" before the time (now when null).
  bool Datos_Tiempo_Retardado(TDatosPuntoTrack& d, const TTempsUTC* tiempo) const;
  // The glide ratio of the ring of recent points (or the source's).
  float Calcula_Fineza_Media() const;

  // ---- data fields (MovingMap_campos.cpp)
  // Every field the mobile knows, "--" where it has no value; an inactive mobile answers only
  // the odometers 64, 65, 335 and the temperature 74. The last fix and the mobile's values
  // are read under its lock, so a fix arriving meanwhile never mixes into one answer.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  // Flight values: the delayed ones when "Animacion_Retardada" gives them, else the live ones.
  float Vario() const;
  float Alabeo() const;
  float Rumbo_Real() const;
  float Calcula_Speed_To_Fly() const;
  float Calcula_Pendiente() const;
  float Calcula_Fineza_Inst() const;

  // ---- attributes, inputs and names (MovingMap_atributos.cpp)
  // A fix accepted: it becomes the last fix, its status text the message, its inputs fields.
  void LeeAtributosEntradasGPS(const TDatosGPSActual& fix);
  // "name=value;..." items become run-time fields "Input:"+name (at most
  // MAX_ENTRADAS_MOVIL names a mobile), calibrated by "ParamsPelsin".
  void Lee_Entradas(const DString& texto);
  static constexpr int MAX_ENTRADAS_MOVIL = 64;
  // "A<id>*X904=<nick>*..." of the attributes present.
  void Guarda_Atributos(DString& texto) const;
  // A remote mobile's attribute text into "Vehicles"/<identifier>, key and value escaped so
  // that no identifier or server text makes another key or section; false for a primary one.
  bool Guarda_Atributos_F() const;
  bool Guarda_Atributos_F(TConfiguracion& ajustes) const;
  // Reads the attributes stored for the identifier back; false when none are stored.
  bool Lee_Atributos_F();
  bool Lee_Atributos_F(TConfiguracion& ajustes);
  // Applies an attribute text ("A<id>*X<field>=<value>*..."); false when it is not one.
  bool Lee_Atributos(const char* texto);
  void Nom__Elemento(DString& texto) override;
  // The label on the map.
  virtual void Nom__Elemento_InMap(DString& texto);
  // The newest point of the ring is newer than the last paint.
  bool Requiere_Repintar() const;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  // The fleet that holds the mobile, or null.
  class TControlFlota* Flota() const;
  bool Flota_Con_Varios() const;

  // ---- drawing (MovingMap_pintar.cpp)
  // The mobile on the map: home waypoint, line to the target, icon (a cross without one) and
  // label, range rings, bow line, turn circle, vectors, elastic line, collision and wind;
  // false when it drew nothing (inactive, without position, hidden).
  bool Pinta(IDCcoord& dc, bool seleccionado, bool etiquetas);
  void DibujaIconoMovil(const TPointIG& p, IDCcoord& dc, bool seleccionado, double rumbo, double rumbo_vista,
                        bool etiquetas);
  void Pinta_Bitmap_Girado(const TPointIG& p, IDC& dc, float angulo);
  // A mark of "symbols/internal" centred on the icon; false when it cannot be read.
  bool Pinta_BMP_Extra(const TPointIG& p, IDC& dc, const char* nombre);
  bool Pinta_BMP_Error(const TPointIG& p, IDC& dc) { return Pinta_BMP_Extra(p, dc, "error.png"); }
  // (Re)loads the icon: its own name, else the default one, else none (warning 28002).
  void Init_Bitmaps();
  virtual DString GetIconName_2D();
  // A remote mobile silent for more than 601 s loses its valid position (changed under the
  // write lock; the fleet hears of the new state). True when it is in error.
  bool Verifica_Error_Silencio();
  bool Dibuja_Anillo_Variable(IDCcoord& dc);
  void Dibuja_Anillo_Fijo(IDCcoord& dc);
  void Dibuja_Proa(IDCcoord& dc);
  void Dibuja_Radio_Giro(IDCcoord& dc);
  void Dibuja_Vectores_VelAcel(IDCcoord& dc);
  void Dibuja_Linea_Elastica(IDCcoord& dc, bool seleccionado);
  void Dibuja_Navegacion(IDCcoord& dc);
  void Dibuja_Punto_Colision(IDCcoord& dc);
  void Dibuja_Viento(IDCcoord& dc);
  void Pinta_Icono_2D(const TPointIG& p, IDCcoord& dc, bool error, double rumbo, double rumbo_vista);
  // The 3D icon at the painted position; false without a model to draw.
  bool Pinta_Icono_3D(IDCcoord& dc, double rumbo);
  // Redraws the newest part of the recording track of a primary mobile.
  void Pinta_Ultimo_Tramo(IDCcoord& dc);
  static float Angulo_Rotacion_Pantalla();
  TPointIG Pos_Pantalla{-10000, -10000};  // the icon's screen point at the last paint
  TDibIGyMask* Icono_Movil = nullptr;     // from the bitmap cache, not owned
  DString Nombre_Icono_Cargado;
  bool Icono_Buscado = false;
  // The 3D icon (owned) and the file it was read, or tried, from; a failed read is not retried.
  TObjeto3D* Objeto_3D = nullptr;
  TStringNomFitx Fichero_Objeto_3D;
  bool Objeto_3D_Leido = false;
  TPuntoCoord Posicion_Icono;  // where the current paint draws the icon
  TPuntoCoord Posicion_Profundidad;       // the end of the bow line
  float Pixeles_Por_Metro = 0;            // of the last paint

  // ---- navigation (MovingMap_navegacion.cpp)
  // Follows the route or track from its waypoint primero (null stops route navigation).
  void Ini_Navegacion(TTrackRutaBase* ruta, int primero);
  // Aims at the waypoint (within the route followed when it is one of its points).
  void Ini_Navegacion(TBaliza* baliza);
  int Ini_Navegacion_Itinerario(TTrackRutaBase* itinerario, int indice);
  // Every navigation value back to its start (distance from the route, extrapolated distance
  // and off-route counter kept).
  void Reset_Navegacion();
  bool Navegacion_Activada() const;
  bool Puede_Navegar_Atras() const;
  bool Puede_Navegar_Siguiente() const;
  // A manual change of waypoint by salto.
  bool Navegacion_Cambia_Baliza(int salto);
  // The navigation step after each new point.
  bool Calcula_Navegacion(int& codigo, int salto);
  // The last waypoint of the route followed, else the target; unset without either.
  TPuntoCoord Destino() const;
  TWptOverRoute* GetWptOverRoute(int i);
  bool Crea_Wpt_Home();
  // Announces the waypoint passed (pasando) or approached at distancia metres.
  void Alarma_Pasando_Baliza(TBaliza& baliza, bool pasando, double distancia);
  void Sonido_Siguiente_Maniobra(bool pasando);
  // The far-search counter: mobiles of both ports' threads step it.
  static std::atomic<uint32_t> mucho_mas;

  // ---- terrain cut ahead and glide reach (MovingMap_corte_dem.cpp)
  void Recalcula_Corte_DEM(TProyeccion& proyeccion);
  // The automatic re-cut after each fix, while Corte_Automatico is set (air mode, flying
  // straight, 3 s apart, heading turned 20 degrees).
  void Recalcula_Corte_DEM_Sical(TProyeccion& proyeccion);
  void Calcula_Planeos_DEM();
  bool Obten_Parametros_Planeo(double& fineza, double& distancia_300, double& alcance);

  // ---- members (the recording track is the document's, never the mobile's)
  TVolGPS* track = nullptr;   // the recording track (a replay's: the track replayed), not owned
  int puerto = -1;            // -1 none, and once destroyed
  int Tipo_Movil = 0;         // 0 live, 3 replayed track
  bool Activo = false;
  // Cleared by the reader's thread with each fix, taken by the window's timer: atomic.
  std::atomic<bool> Calculos_Hechos{false};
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
  // The ring of recent points, eight at most; held through a pointer so that this header
  // needs only the track's name.
  std::unique_ptr<TVolGPS> Puntos_Recientes_Propio;
  TVolGPS& Puntos_Recientes;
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
  bool Marca_Icono = false;   // the received-point mark
  bool Sin_Grabacion = false; // the fleet could make no recording track for it

  // ---- position queries
  float Rumbo_Ruta = -1;          // bearing of the route at the projected point
  TPuntoCoord Posicion_Vista;     // where the view last placed the mobile
  uint32_t Tick_Posicion_Vista = 0;
  uint32_t Tick_Navegacion = 0;   // tick of the last successful navigation step

  // ---- navigation (objetivo is the target, home the home waypoint, destino the waypoint
  // that follows this mobile)
  TTrackRutaBase* Ruta_Navegacion = nullptr;  // not owned
  TTrackRutaBase* Itinerario = nullptr;       // not owned
  int32_t Indice_Itinerario = -1;
  bool Tramo_Itinerario_Acabado = false;
  TBaliza* Baliza_Destino = nullptr;          // not owned
  TBaliza Baliza_En_Ruta;  // the target at the point on the route
  float Posicion_Tramo = -1;
  float Distancia_Tramo = -1;
  float Distancia_Tramo_Extrapolada = -1;
  int32_t Contador_Fuera_Ruta = 0;
  bool Navegacion_Historico = false;
  TTempsUTC Hora_Fuera_Ruta;
  float Distancia_A_Ruta = -1;
  uint32_t Tick_Busqueda_Amplia = 0;
  float Distancia_Siguiente = -1;
  float Distancia_Destino = -1;
  float Distancia_Poi = -1;  // nothing keeps it up to date
  float Pendiente_Siguiente = -10, Pendiente_Destino = -10, Pendiente_Adelante = -10;
  float Profundidades[3] = {-10, -10, -10};
  TDifTemps Tiempo_Siguiente_Media{-1}, Tiempo_Destino_Media{-1};
  TDifTemps Tiempo_Siguiente_Crucero{-1}, Tiempo_Destino_Crucero{-1};
  float Demora_Objetivo = -1;

  // ---- terrain cut
  TDatosTransDEM Corte_DEM;

  // ---- attributes (fields 611, 612, 903 to 908, 87) and inputs
  struct TAtributosMovil {
    DString nick, matricula, texto, flota, canal;
  } Atributos;
  DString Nombre_Icono;       // field 903
  DString Imagen_Nombre;      // field 87, the picture file
  TDibIG* Imagen_Movil = nullptr;        // owned, the picture read from Imagen_Nombre
  TDatosExtraCampos* Extra = nullptr;    // owned, made on the first input
  TTempsUTC Hora_Repintado;   // time of the last point at the last paint
  TSunPosition Sol;           // the sun at the mobile: recomputed every few minutes or 0.1 degree
  TPuntoCoord Raton_Movil;    // the pointer's position the fleet stores into its selected mobile
  TPointIG Raton_Pixel{0, 0};
  double Duracion_Reset_Movimiento = 0;  // the recording track's duration at the moving-time reset

  // ---- of the viewer and the document (begin)
  TBaliza* home = nullptr;    // owned, may be null
  TContenedor* ultimo_adjunto = nullptr;  // last attachment played, not owned
  float ultima_velocidad = -1e9f;         // animator speed when it was played
  TEventoDatos* sink = nullptr;  // the document's event sink, not owned
  TBaliza* destino = nullptr;    // owned, made on first use: follows this mobile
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
  DString GetIconName_2D() override;
  // The pilot of the replayed track, else its name, else the mobile's own label.
  void Nom__Elemento_InMap(DString& texto) override;
  bool GetCoordsView(int flags, TPuntoCoord& p, float& rumbo, bool& parado, float& velocidad, int& modo,
                     int elapsed, float& zoom) override;
  TElementoGPS* animado = nullptr;  // not owned
};

// The characters of a remote identifier that may stand in a file name: letters, digits,
// blank, "-", "_" and "."; others become "_", and no name starts with ".".
DString Identificador_Seguro(const char* id);
