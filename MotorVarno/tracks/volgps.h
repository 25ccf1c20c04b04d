#pragma once
// Tracks: the track element (kind 0) with its points, header, presentation and derived
// values; the value categories a track carries (language, difficulty, activity), which the
// track lists filter by; the interval of a track, the interpolated state at an instant and
// the live aberration cache.
//
// The element's units: volgps.cpp (object, children, adding points), volgps_calculos.cpp
// (times, speeds, headings, positions, Datos_Por_Tiempo, Recalculate), volgps_aberracion.cpp
// (live aberration cache), volgps_tramos.cpp (segments and flight values), volgps_trk.cpp
// (track files).
#include <atomic>
#include <cstdint>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/intervalo_subtrack.h"
#include "MotorVarno/tracks/volgps_fwd.h"

class TBalizas;
class TCachePintarTrack;
class TCamposPuntVol;
class TDatosFirmaIGC_md5_FicheroQRB;
class TFicheroQRB;
class TListaTtramosVol;
class TMatrizNM;
class TMovilMovingMap;
class TPolar;
class TRuta;
class TTramoTrack;
typedef int32_t EProyeccion;

// One value category of a track: field 401 language, 402 difficulty, 403 activity.
class TCategoria {
 public:
  static const uint8_t SinValor = 255;

  TCategoria(int32_t tipo = 401, uint8_t valor = SinValor) : tipo(tipo), valor(valor) {}

  // The description of the value; other kinds leave the text as it was.
  void Get_Descripcion(DString& texto) const;
  static int Get_Min_Value(int tipo);
  static int Get_Max_Value(int tipo);
  // Every value of the kind that has a description, as (value, description).
  void Get_Lista_Campo(VectorP<TValCampo>& lista) const;
  // Whether the category passes the track filter of the settings for its kind: false only
  // when a filter is set, the value is set and the two differ.
  bool TrackFiltrado() const;

  int32_t tipo;
  uint8_t valor;
};

// The IGC texts kept as read: the A record, the other H lines, the I record.
struct TDatosExtra_IGC {
  DString registro_A;
  DString otros_H;
  DString registro_I;

  void Vacia();
};

// The last ten accepted samples of a live track, a ring.
struct tagABERRACION {
  static const int NUM = 10;
  int32_t indice_antiguo = -1;  // ring position after the newest sample, once full
  int32_t indice_nuevo = -1;    // ring position of the newest sample
  bool lista = false;           // ten plausible samples collected
  float velocidad_actual = -1;  // handed back for an aberrant point
  float velocidad_maxima = 0;   // highest accepted since the ring filled
  float velocidad[NUM];
  double tiempo[NUM];
  TPuntoCoord posicion[NUM];
  float aceleracion[NUM];

  tagABERRACION() { Inicia(); }
  void Inicia();
  // Sample i back to its empty state.
  void Limpia(int i);
};

// The drawing's cache of a track comes from the drawing unit, which owns that type.
TCachePintarTrack* Crea_Cache_Pintar();
void Borra_Cache_Pintar(TCachePintarTrack* cache);
// A computation of the track may have changed its segments: drawing finds them again.
void Olvida_Tramos_Pintar(TCachePintarTrack* cache);

// The segment list of a track comes from the segments unit, which owns that type.
TListaTtramosVol* Crea_Lista_Tramos(class TVolGPS& vol);
void Borra_Lista_Tramos(TListaTtramosVol* lista);
void Borra_Polar(TPolar* polar);

// A track or flight. Its waypoint list (the base's) holds the waypoints Recalculate builds:
// start, end and every point with an icon attachment.
class TVolGPS : public TTrackRutaBase {
 public:
  static const int TIPO = 0;
  // 1990-01-01 00:00 UTC: points before it count as undated.
  static constexpr double SEGS_1990 = 631152000.0;
  // Warnings: a failure inside Recalculate; attachments or segment styling of the points
  // removed as implausible (the text gives the count).
  static constexpr int AVISO_RECALCULATE = 4001;
  static constexpr int AVISO_ADJUNTOS_BORRADOS = 4002;
  static constexpr int AVISO_TRAMOS_BORRADOS = 4003;

  explicit TVolGPS(TElementoGPS* padre);
  ~TVolGPS() override;

  // ------------------------------------------------------------ element operations
  bool PermisoBorrarArchivo() override { return true; }
  TContenedor* GetContenedor(int) override { return nullptr; }
  TContenedor* CreateContenedor() override { return nullptr; }
  void Vacia() override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  void Cambia_Datums_Todo_R(int desde, int hasta, bool avisa);
  TElementoGPS* Retorna_Val_Campo_Elemento(TEnumCampo) override { return nullptr; }
  bool Incre_Extremos(TRectCoord& r) override;
  int Indice_Subobjeto(const TElementoGPS* e) const override;
  TElementoGPS* GetSubObjeto(int n) override;
  // The whole track into another track (destino is its TElementoGPS*); its parent stays.
  bool Clonate(TTipoObjetoGPS tipo, void* destino) const override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  bool PropsGotoParentOk() override { return Padre() != nullptr; }
  int Tipo_Firma() const override;
  bool Cancela_Firma(int n) override;
  bool Visible_Modificable() override { return true; }
  bool UnLoad() override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Punto_Interior(const TPuntoCoord&, float) override { return false; }
  void TeModifique(TeModifiqueParam* param = nullptr) override;
  void Deselecciona() override;
  int Dragable(int tipo, int indice) const override;
  bool Aceptas_Drag(TElementoGPS& e, bool soltar) override;
  TPuntoCoord* CoordPtr(int n) override;
  float Rumbo(int i) override;
  int MemoriaUsada() override;

  // ------------------------------------------------------------ path operations
  int NumeroPuntos() const override { return puntos.Numero(); }
  int Posicion_Tiempo(const TTempsUTC& t, bool extiende) const override;
  bool PuntoExiste(int i) const override { return puntos.Existe(i); }
  bool Track_sin_Fecha() const override { return sin_fecha; }
  TTempsUTC Hora__Salida() const override;
  TTempsUTC Hora__Llegada() const override;
  TTempsLocal Temps_Punt_Local(int i) const override;
  TTempsUTC Temps_Punt_UTC(int i) const override;
  double Distancia_Total() const override { return distancia_total; }
  double Distancia_Total_Hasta(int i) const override;
  int Posicion_Distancia(double d) const override;
  bool Vuelo_con_Alturas() override;
  void RecalculateTodo() override;
  bool EsTrack() override { return true; }
  double Distancia_entre_wpt(int a, int b) const override;
  bool Localiza_Punto_Polilinea(int tramo, const TPuntoCoord& p, TDatosBuscarPunto& b) override;
  bool Datos_Por_Tiempo(const TTempsUTC& t, TDatosPuntoTrack& datos) override;
  bool Incre_Extremos_2(TRectCoord& r, int desde, int hasta) override;
  bool GetPilotName(DString& texto) override;
  void Rew_Previus(TTempsUTC& t) override;
  void FF_Next(TTempsUTC& t) override;

  // New virtual slots of the track.
  virtual TDifTemps Hora_Local_Vol() const;
  virtual DString Nom_Piloto() const { return piloto; }

  // ------------------------------------------------------------ points
  TPuntVol& operator[](int i) { return puntos[i]; }
  const TPuntVol& operator[](int i) const { return puntos[i]; }
  // Adopts the point (allocated with new) at pos, -1 at the end; answers its index.
  int Anyade_Punto(TPuntVol& punto, int pos = -1, bool actualiza = true);
  int Anyade_Punto_cp(const TPuntVol& punto, int pos = -1, bool actualiza = true);
  // A copy of a point that is not one of this track's (a reader's own) at the end: the
  // search of the track for it is spared.
  int Anyade_Punto_Ajeno(const TPuntVol& punto, bool actualiza);
  // What adding point i leaves to do, for a point made in the list itself; answers i.
  int Punto_Anyadido(int i, bool actualiza);
  // At its place in time; -1 (nothing added) for a duplicate of the point there.
  int Anyade_Punto_Temps(TPuntVol& punto, int max_hueco);
  int Anyade_Punto_Temps_cp(const TPuntVol& punto, int max_hueco);
  // A live point, appended under the write lock.
  bool Anyade_Punt(TPuntVol& punto, bool flag = false, bool recalcula = false);
  bool Anyade_Datos_Ultimo_Punto(const TPuntVol& punto);

  // ------------------------------------------------------------ header and state
  void SetValoresDefecto();
  void SetPiloto(const char* nombre_piloto);
  void Set_Datos_GPS(const char* dispositivo, const char* version, const char* serie,
                     const char* nombre_piloto, const char* identificador);
  void Set_Hora_Local(const TDifTemps& dif);
  void Pasa_GPS_a_UTC();
  bool Vuelo_con_Track2D() const { return con_track_2d; }
  bool Vuelo_con_TrackSuelo() const { return con_alturas_terreno; }
  bool Vuelo_3D();
  void Filtra_Puntos() {}
  void LeeHdrTramo0();
  void SetHdrTramo0();
  bool Primer_Punto_ValidoXY(TPuntoCoord& p) const;
  void VerificaComentarios();
  void VerificaCamposExtra();
  void Calcula_Rect_Extremos();
  bool Incre_Extremos_Punts(TRectCoord& r, int desde, int hasta);
  bool Incre_Extremos_Temps(TRectCoord& r, const TIntervalSubtrack& intervalo);
  int Localiza_Punto(int desde, const TPuntoCoord& p, double radio, int modo) const;
  int BalizaAsociable(const TBaliza& w) const;
  bool BalizasAsociable(const TBalizasBase& fichero) const;
  // The extra point fields (never null).
  TCamposPuntVol& CamposExtra() { return *campos_punt; }

  // ------------------------------------------------------------ signature state
  void Firma_Vuelo_Varnoxis();
  void CancelaFirmaIGC_ModifPuntos();
  void CancelaFirmaIGC_Borrando();
  void CancelaFirmaIGC_PropsPiloto();
  bool EsFirma_Varnoxis() const;
  bool Vuelo_Firmado() const;

  // ------------------------------------------------------------ derived values
  TTempsLocal Hora__Salida_Local() const;
  TTempsLocal Hora__Llegada_Local() const;
  double Duracion() const;
  float Velocidad_Punto_Inst(int i, int ventana) const;
  float Velocidad_Punto(int i) const;
  float Velocidad_Maxima() const { return velocidad_maxima; }
  float Velocidad_Media(bool con_paradas) const;
  float Velocidad_Varno_Media(int i) const;
  double Distancia_Total_xyz() const { return distancia_total_3d; }
  float Calcula_Tiempo_Gravacion() const { return intervalo_grabacion; }
  float Calcula_Distancia_Gravacion() const { return espaciado_medio; }
  void Calcula_Alturas_Max_Min(float& maxima, float& minima) const;
  bool Hay_Interrupciones() const;
  float Calcula_Rumbo_Punto(int i) const;
  float Rumbo_Punto(int i) const;
  float Rumbo_Punto3(int i) const { return Rumbo_Punto(i); }
  int NPunt_Vol(const TTempsUTC& t) const;
  bool Intervalo_a_Punts(const TIntervalSubtrack& intervalo, int& desde, int& hasta) const;
  // Rebuilds the derived values when they are stale (the second flag has no effect).
  void Recalculate(bool con_tramos, bool flag = false);
  // The pass a reader runs on a track it has just read; skipped while a TLecturaSinCalculos
  // lives on this thread, as the one who takes the points runs its own over them.
  void Recalculate_Leido();
  struct TLecturaSinCalculos {
    TLecturaSinCalculos();
    ~TLecturaSinCalculos();
    TLecturaSinCalculos(const TLecturaSinCalculos&) = delete;
    TLecturaSinCalculos& operator=(const TLecturaSinCalculos&) = delete;
  };
  void RecalculateExt();

  // ------------------------------------------------------------ live aberration cache
  bool Aberracion_2_Puntos(const TPuntVol& a, const TPuntVol& b, TTipoAberracion& tipo,
                           TTipoMovingMap movil);
  void Cache_Aberracion_Calcula_Velocidad(float& velocidad, int p, TTipoAberracion& tipo,
                                          TTipoMovingMap movil);
  void Cache_Aberracion_Guarda_Ultimo_Punto(float velocidad);
  TTipoAberracion Cache_Aberracion_Check_Aceleracion(float velocidad, TTipoMovingMap movil);
  void Cache_Aberracion_Check_Aceleracion_Al_Iniciar();
  void Init_Cache_Aberracion();
  float Cache_Aberracion_Velocidad_Maxima() const { return aberracion.velocidad_maxima; }

  // ------------------------------------------------------------ segments and flight values
  // (volgps_tramos.cpp)
  int Punto_Inicio_Tramo(int p) const;
  int Punto_Final_Tramo(int p) const;
  bool BuscaTramoPunto(int p, int& primero, int& ultimo) const override;
  TTramoTrack* Busca_Tramo_Punt(int p);
  DString Comentario_Tramo_2(int a, int p) const override;
  void Calcula_Tramos();
  void Calcula_Termicas(int primero, int ultimo);
  bool Calcula_Balizas_Termicas(TBalizas& balizas) const;
  void Crea_Nuevo_Tramo(int p);
  void Elimina_Tramo(int p);
  bool Cancela_Tramos(bool solo_cercanos);
  void Tramos_Cancelar_Microcortes();
  float Vario(int i) const;
  float Calcula_Vario(int i, int n) const;
  float Min_Vario() const;
  float Max_Vario() const;
  float Calcula_Fineza_Punto(int i) const;
  float Calcula_Fineza_Punto_Media(int i, int n) const;
  float Calcula_Pendiente_Punto(int i) const;
  bool CalculaPendientes_Ruta(int wpt, double dist_siguiente, double dist_final,
                              double dist_hecha, double altura, float& pend_final,
                              float& pend_siguiente, float& pend_delante) const override;
  float Calcula_Potencia_Tramo(int a, int b);
  float Potencia_Punto(int i) const;
  bool Calcula_Vientos();
  float Dir_Viento_Punto(int i) const;
  float Vel_Viento_Punto(int i) const;
  float Calcula_VelocidadMcCready(int i);
  float Calcula_Angulo_Giro(int i) const;
  bool Calcula_Vueltas(int desde, int hasta, int& izquierda, int& derecha, bool& fiable) const;
  float Calcula_Ascension_Acumulada(int desde, int hasta, bool subida) const;
  bool Obten_Velocidad_vec3D(vector3D& v, int i) const;
  bool AceleracionesRadios_Punto(int i, float& radio, float& lateral, float& longitudinal,
                                 bool ventana_ancha, vector3D& vector);
  bool Calcula_Aceleraciones_Puntos();
  double Area_Track() const;
  void Crea_Pk_Punt(int i, double pk);
  double Calcula_Pk_Punt(int i);
  double Duracion_Entre_Posiciones(float d1, float d2) const;
  // What the track needs of its segment list.
  int Numero_Tramos() const;
  int Anyade_Tramos_Hijos(VectorP<TElementoGPS>& lista) const;
  bool Tramos_Contiene(const TElementoGPS& e) const;
  bool Tramos_FF_Next(TTempsUTC& t) const;
  bool Tramos_Rew_Previus(TTempsUTC& t) const;
  void Vacia_Tramos();

  // ------------------------------------------------------------ track files (volgps_trk.cpp)
  bool LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
             bool solo_cabecera, const char* formato) override;
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* datos) override;
  bool Lee_TRK(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
               bool solo_cabecera);
  bool Lee_TRK(TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera);
  bool Guarda_TRK(DString& error, TMonitorProc* monitor);
  bool Guarda_TRK(TFicheroQRB& f, TMonitorProc* monitor);
  bool GravateAppendReduciendo(DString& error, int guarda_ultimos);
  bool Lee_BTRK(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                bool solo_cabecera);
  bool Guarda_BTRK(DString& error, TMonitorProc* monitor, const char* datos);
  bool Guarda_BTRK(TFicheroQRB& f, TMonitorProc* monitor, DString& error, const char* datos);
  bool GravaStream(TFicheroStreamElementoGPS& f) override;
  bool LeeStream(TFicheroStreamElementoGPS& f) override;
  bool LeeFitx(TFicheroQRB& f, DString& error, TMonitorProc* monitor);
  bool Lee_Puntos_BIN(TFicheroQRB& f, EProyeccion proyeccion);
  bool Guarda_Puntos_BIN(TFicheroQRB& f, EProyeccion proyeccion);

  // ------------------------------------------------------------ naming
  // A fresh name from the naming settings for flight n of its day, with "-" and the suffix
  // when one is given, and the extension of the default track format.
  void Set_Nombre_Nuevo(int n, const char* sufijo);
  void Set_Nombre_Nuevo_IGC_Largo(DString& nombre, int n) const;
  void Set_Nombre_Nuevo_IGC_Reducido(DString& nombre, int n) const;

  // ============================================================ members, in order
  VectorQ<TPuntVol> puntos;
  bool puntos_ajenos = false;  // emptying leaves the points alone (another owner has them)
  DString nombre_corto;        // shown instead of the file name when set
  DString piloto;
  DString piloto2;
  DString icono;      // 2D symbol name
  DString icono_3d;   // 3D object file drawn at the track position
  DString texto_reserva1;
  TColorIG color_vol;
  bool flag_reserva1 = true;
  TDifTemps dif_hora_local;  // UTC minus local time of the track itself
  bool hora_local_propia = false;
  DString despegue;
  DString aterrizaje;
  int32_t num_vuelo_libro = -1;
  TDifTemps tiempo_libro;
  bool libro_alternativo = false;
  DString copiloto;
  int32_t num_alternativo_libro = -1;
  DString descripcion;  // lines separated by CR LF
  DString modelo_gps;   // device and version, two blanks between
  DString id_logger;
  DString serie_gps;
  DString sensor_presion;
  bool vuelo_firmado = false;
  bool firma_propia = false;
  bool firma_reserva = false;  // always false
  DString tipo_planeador;
  DString id_planeador;
  DString id_competicion;
  DString clase_competicion;
  double masa = 80;  // kg, pilot and craft
  double factor_arrastre = 0;
  bool sin_fecha = false;
  bool sin_tiempos = false;
  bool desplazado_fechado = true;
  bool vuelo_sin_track = false;
  TTempsUTC inicio_guardado;
  TTempsUTC inicio_vivo;  // first point of a live track, kept when it is thinned away
  TDifTemps duracion_guardada;
  int32_t int_reserva1 = 0;
  int32_t ultimo_punto_pintado = -1;  // the last point index the viewer's last paint drew, -1 none
  // Another program's signed flight: its whole text (read from memory, an archive or an IGZ),
  // or, for a plain file, the file itself, copied as it is when the flight is saved signed.
  DString firma_ajena;
  TStringNomFitx firma_ajena_fichero;
  int64_t firma_ajena_tam = -1, firma_ajena_fecha = 0;
  bool Firma_Ajena() const { return firma_ajena.strlen() > 0 || firma_ajena_fichero.strlen() > 0; }
  // The signed file as it was read (its size and time unchanged): taken by reference; its
  // bytes; written to f (false with error empty when it changed since).
  bool Referencia_Fichero_Firmado(const TStringNomFitx& fichero, int64_t total);
  bool Lee_Fichero_Firmado(std::string& bytes) const;
  bool Copia_Fichero_Firmado(TFicheroQRB& f, DString& error) const;
  void Olvida_Firma_Ajena() {
    firma_ajena = "";
    firma_ajena_fichero = "";
    firma_ajena_tam = -1;
  }
  TDatosExtra_IGC datos_igc;
  TPolar* polar = nullptr;  // owned
  DString nombre_polar;
  TRuta* tarea = nullptr;  // declared task, owned
  TRuta* ruta_olc = nullptr;  // the contest route of the claim, owned; null until one is kept
  DString email;
  DString id_usuario;
  TCamposPuntVol* campos_punt;  // owned, never null
  TListaTtramosVol* tramos;     // owned
  DString texto_firma;          // the G record text
  TDatosFirmaIGC_md5_FicheroQRB* acumulador_firma = nullptr;  // owned
  DString texto_reserva2;
  int32_t ancho_linea = 2;     // pixels
  float ancho_metros = -1;     // -1: not set
  int32_t int_reserva2 = 0;
  Vector<TCategoria> categorias{3, 3};
  float vario_max_guardado = 0;
  float vario_min_guardado = 0;
  int32_t altura_min_guardada = 0;
  int32_t altura_max_guardada = 0;
  float distancia_recta_guardada = 0;
  int32_t valor_a_guardado = 0;
  int32_t momento_alturas_terreno = 0;
  float valor_c_guardado = -1;
  float valor_d_guardado = -1;
  float energia_guardada = -1;
  bool mantiene_distancias = false;
  int32_t valor_e_guardado = 0;
  int32_t estilo_linea = 0;
  int32_t int_reserva3 = -1;
  DString nombre_gps;  // the track's name in the receiver it came from
  bool fin_lectura = false;
  // Garmin track headers
  uint16_t indice_gps = 0;  // the track's index in the receiver's track list
  uint16_t proyeccion = 0;  // projection handle; not 0: points cache their projected x, y
  TRectCoord extremos_vol;

  // Derived values (Recalculate).
  float intervalo_grabacion = -1;
  float espaciado_medio = 0;
  float distancia_total = 0;
  float distancia_total_3d = 0;
  float velocidad_maxima = 0;
  bool con_alturas_baro = false;
  bool con_alturas_gps = false;
  bool con_track_2d = false;
  bool con_alturas_terreno = false;
  bool con_alturas = false;
  float altura_min = 10000;
  float altura_max = -1000;
  double vario_max = 0;
  double vario_min = 0;
  bool con_descripciones = false;
  double pendiente_max = 0;
  double pendiente_min = 0;
  TDifTemps tiempo_parado;
  double energia = 0;
  double energia_ascenso = 0;
  TDifTemps tiempo_ascenso;
  float reserva_calculo1 = 0;
  float reserva_calculo2 = 0;
  float cadencia_media = 0;
  float cadencia_max = 0;
  float pulso_medio = 0;
  float pulso_max = 0;

  std::atomic<bool> recalcular{true};  // the derived values are stale (set from any thread)
  bool ext_pendientes = true;   // the extended values wait for the first Recalculate
  int32_t ozi_tipo = -1;
  int32_t ozi_relleno = -1;
  int32_t ozi_color_relleno = 0;
  bool track_vivo = false;
  bool flag_reserva2 = false;
  TMovilMovingMap* movil = nullptr;  // the recording mobile, not owned
  TTipoMovingMap tipo_movil = MOVINGMAP_NINGUNO;  // its kind, as the moving map sets it
  tagABERRACION aberracion;
  bool flag_reserva3 = false;
  TTempsUTC ultimo_guardado;
  int32_t puntos_reducidos = 0;
  int32_t reduccion_desde = -1;
  int32_t reduccion_hasta = -1;
  // ---- GPS device download (begin)
  int32_t duracion_descarga_ms = 0;  // how long the download from the device took; 0 none
  // Energy (J) the device's laps reported: Recalculate starts the energy total from it, so
  // it is not lost when the points are computed again.
  double energia_vueltas = 0;
  // ---- (end)
  TCachePintarTrack* cache_pintar;  // owned, never null

 private:
  bool en_recalculo = false;  // inside Recalculate (under its writer's lock)
  void Reset_Calculos();
  // The waypoint Recalculate makes for point j (icon attachment, first or last point).
  void Anyade_Baliza_Punto(int j, bool primero, bool ultimo);
  // Frees the points (unless another owner has them) and leaves the list empty.
  void Suelta_Puntos();
  // Header, presentation, signature state and copies of points primero..ultimo (clamped)
  // of another track.
  void Copia_Vuelo(const TVolGPS& o, int primero = 0, int ultimo = 0x7FFFFFFF);
  // Caches the projected x, y of point i when the track is bound to a projection.
  void Proyecta_Punto(int i);
  float Distancia_Puntos(int a, int b) const;
  double Segs_Punt(int i) const { return puntos[i].tiempo.segs; }

 public:
  // ---- segments and flight values (begin)
  // The track's polar, else the one its polar name gives, else the program's default polar.
  TPolar* Abre_Polar();
  bool Calcula_Balizas_Termicas(TBalizasBase& balizas) const;
  // ---- (end)
  // ---- track files (begin)
  // ---- (end)
  // ---- IGC files and signature (begin)  (volgps_IGC.cpp, firma_Varnoxis_IGC)
  // By name: an IGZ is a zip holding the flight as "<name>.igc"; it is flagged for a new name.
  bool Lee_IGC(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
               bool solo_cabecera);
  bool Lee_IGC(TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera);
  // A flight handed in as IGC text (a download); the text is kept and saved unchanged.
  bool Set_IGC(DString& texto, DString& error, TMonitorProc* monitor);
  // Set by Set_IGC: the text ended with a line end and every point of it could be read, so
  // nothing of a download was cut off.
  bool igc_completo = true;
  // To the element's name with the extension "IGC", through "<name>.tmp" renamed over it.
  bool Guarda_IGC(DString& error, bool firma, TMonitorProc* monitor);
  bool Guarda_IGC(TFicheroQRB& f, DString& error, bool firma, TMonitorProc* monitor);
  // The records without any G line.
  bool Guarda_IGC_2(TFicheroQRB& f, DString& error);
  // The live save's part for an IGC file: escritos counts the points written.
  bool Guarda_Vivo_IGC(DString& error, bool primera, int& escritos);
  // The file name is the short IGC name of the flight's local start day.
  bool Verifica_Nombre_IGC_reducido() const;

 private:
  bool Lee_L_Cabecera_IGC(const DString& linea, int64_t total, bool solo_cabecera,
                          Vector<TEnumCampo>& referencias);
  void Lee_L_Punto_IGC(const DString& linea, TPuntVol* ultimo);
  // A C record of the declared task (made on the first one).
  void Lee_Registro_C_IGC(const char* linea, bool primera);
  // Frees what the IGC unit owns: the declared task and the live signature digest.
  void Libera_IGC();
  // Where Indice_Subobjeto found the last point: writers walking the points ask for the
  // next one, so a search starting there is one step instead of a scan of the whole list.
  mutable std::atomic<int32_t> pista_subobjeto{0};

 public:
  // ---- (end)
  // ---- data fields (begin)  (volgps_campos.cpp)
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  // Field of point i (clamped to the points); false for an empty track.
  bool Retorna_Val_Campo_Punto(TEnumCampo campo, int i, TValCampo& v,
                               TParamsRetValCampo& p) override;
  bool Retorna_Val_Campo_Punto_2(TEnumCampo campo, int a, int i, TValCampo& v,
                                 TParamsRetValCampo& p) override;
  // False, nothing changed, for a field without an edit rule or a value out of range.
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  void Obten_Campos_Listas(TCampos& campos) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  bool Retorna_Extremos_Campo(TEnumCampo campo, double& minimo, double& maximo, bool metrico,
                              int desde, int hasta) override;
  // Whether every category of the track passes the category filter of the settings.
  bool TrackFiltrado() const;
  // Multi-line summary, one-line logbook description, info text of point i (field 78 is the
  // distance from point referencia).
  void Obten_Str_Datos(DString& texto);
  void Obten_String_Datos_Diario(DString& texto);
  void Genera_String_Info_Campos(const TCampos& campos, int i, DString& texto, int referencia);
  // Thermal figures of the segment list: count, total, right- and left-turning time (s) and
  // the time-weighted mean radius (m). In the segments unit, which knows the list.
  void Datos_Termicas(int& numero, double& total, double& derecha, double& izquierda,
                      double& radio) const;
  // The analysis figures of fields 224 to 233: glides (count, glide ratio, speed), the mean
  // climb in thermals, the wind from the thermals' drift, and the contest's free distance,
  // points, FAI and flat triangles. False when the flight gives none. In the segments unit.
  bool Datos_Analisis(TEnumCampo campo, double& valor);

 private:
  // Take-off altitude: the first of the first ten points with one, -9999 when none.
  float Altura_Despegue() const;
  float Altura_Maxima_Campo() const;
  float Altura_Minima_Campo() const;
  // Total distance of the declared task, 0 without one.
  double Distancia_Tarea() const;
  // The edits of a flight made from a start time and a duration alone.
  bool Modifica_Campo_Vuelo_Sin_Track(TEnumCampo campo, TValCampo& v, DString& error);
  // Moves the whole track in time so that it departs at the local instant salida.
  void Desplaza_Salida_Local(const TTemps& salida);

 public:
  // ---- (end)
  // ---- editing (begin)  (volgps_edicion.cpp)
  // A new point at pos with the coordinate; its time (and, for a coordinate below 1 m, its
  // altitudes) from the neighbours. Answers its index.
  int Inserta_Punto(int pos, const TPuntoCoord& c, bool recalcula);
  bool Click_Edit(TPuntoCoord& c, long long& actual, TElementoGPS* e, DString& error,
                  unsigned short n) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  void Desplaza_a(TPuntoCoord& c, int p) override;
  bool Desplaza_Todo(const vector2D& d, float dz_gps, float dz_baro, const TDifTemps& dt) override;
  void Elimina_Punto(int p, bool recalcula);
  bool Elimina_SubObjeto(int p) override;
  // Marks the points at the screen positions of the last drawing: one point as the point
  // draws itself when selected, several with a black square around a white one.
  void Selecciona_Puntos(int n, int* indices, IDCcoord& dc);
  // Points inside r (left and top in, right and bottom out) get the selected bit and a small
  // black square; true when any did.
  bool Selecciona_Puntos_Rect(const TRectIG& r, IDCcoord& dc);
  // Copy, cut, paste and delete.
  int PuedeCopiarCortarPegarBorrar() override { return 15; }
  // Points keep their time order.
  bool Desplaza_Orden_hijo(TElementoGPS*, int) override { return false; }
  // This track keeps points 0..p, resto gets p..last: point p is in both.
  void Corta_Track(int p, TVolGPS& resto);
  bool Crea_Subvuelo(TVolGPS& salida, TIntervalSubtrack& intervalo);
  void Elimina_Subtrack(TIntervalSubtrack& intervalo);
  void Elimina_Inicio(int n);
  void Elimina_Final(int p);
  void Borra_Antes_de(const TTempsUTC& t) { Elimina_Inicio(NPunt_Vol(t)); }
  void Borra_Despues_de(const TTempsUTC& t) { Elimina_Final(NPunt_Vol(t)); }
  // Mode 0 by gaps of more than 600 s, 1 by pieces of tamanyo points (at least 250), other
  // modes by segments. The new tracks go to salida (owned by the caller).
  void Parte_en_Vuelos(int modo, VectorP<TVolGPS>& salida, int tamanyo) const;
  // This track becomes a copy of points primero..ultimo of origen (clamped).
  void Asigna_Vuelo(const TVolGPS& origen, int primero, int ultimo);
  void Importa_Puntos(const TVolGPS& origen, int primero, int ultimo, bool al_final, bool invertido);
  void Invertir();
  void Cambiar_Punto_Inicio(int p);
  void Asigna_Fecha_Velocidad(const TTempsUTC& inicio, double velocidad);
  void Crea_Sin_Track(const TTempsUTC& inicio, const TDifTemps& duracion);
  bool Importa_Alturas_De(TVolGPS& otro, bool alturas);
  void SetNewNameEditing();
  void Asigna_Despegue_Basedatos();
  // ---- (end)
  // ---- menus, names and property groups (begin)  (volgps_menus.cpp)
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int punto) override;
  void AnyadeSubmenuTramos(TVectorComandas& menu, EFlagsContextMenuElemGPS flags);
  void Nom__Elemento(DString& texto) override;
  bool GetTitulo(DString& titulo) override;
  void Hint_Elemento(DString& texto, long long punto, TPuntoCoord* coord, long long extra) override;
  TStringNomFitx Get_Nom_Guardar_Como() const override;
  bool NombreElemNatural() const override;
  bool RequierePreguntarProy(const TStringNomFitx& f) const override;
  bool Vuelo_De_Libro() const;
  void Anula_Nombre_Logbook();
  void Obten_Campos_Props(TCampos& campos) override;
  bool AnyadeSubCampos(TCampos& campos, TEnumCampo grupo);
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros,
                            Vector<TStringNomFitx>& otros) override;
  // ---- (end)
  // ---- drawing (begin)  (volgps_pintar.cpp)
  void Pinta(IDCcoord& dc, struct TDatosPintarTrack& d);
  // Draws only for a selection record whose flags are exactly 4.
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  // The live-track rules; false when nothing is to be drawn.
  bool PreCalculosPintar(TDatosPintarTrack& d, float& ancho_m);
  // The outline passes: a selected or pointed-at track as a wide band with a light middle.
  void Pinta_Tramos_Continuos_S(IDCcoord& dc, TDatosPintarTrack& d);
  void Pinta_Tramos_Continuos(IDCcoord& dc, TDatosPintarTrack& d);
  // One segment from point desde of the segment starting at primero; answers where the next
  // call goes on, -1 at the end.
  int Pinta_Tramo_Continuo(int primero, int desde, IDCcoord& dc, TDatosPintarTrack& d);
  void PintaFlechasTrack(IDCcoord& dc, TColorIG& color, TPenIG& pen, int desde, int hasta, int ancho);
  void PintaFlechasViento(IDCcoord& dc, int desde, int hasta);
  void Pinta_Dibs_Contenedor(IDCcoord& dc, int desde, int hasta);
  void Pinta_Extremos_Subtrack(IDCcoord& dc, int desde, int hasta);
  // Rubber band to the pointer: modo 1 moves point p, others insert after it.
  void Pinta_Drag(IDCcoord& dc, const TPointIG& raton, int p, int modo) override;
  // The points' projected positions for a projection handle (0 or the current: nothing).
  void Calcula_Puntos_Proy(unsigned short h);
  void Calcula_pant(IDCcoord& dc);
  void Anula_Pant();
  // The points' drawing values by index: the pixel of the last drawing (x -10000: stale),
  // the projected position for the projection handle, the value colour.
  TPointIG Pos_Pantalla(int i) const;
  void Set_Pos_Pantalla(int i, const TPointIG& p);
  vector2D Pos_Proy(int i) const;
  void Set_Pos_Proy(int i, const vector2D& v);
  TColorIG Color_Valor(int i) const;
  void Set_Color_Valor(int i, TColorIG c);
  // What drawing keeps with the track (those values, the simplified lines and their index),
  // valid while the point list does not change.
  TCachePintarTrack& Cache_Pintar() const;
  // Value colours of the last n points (all for 0) by "Campos"/"Colorear".
  void PreCalculaColorVariable(int n);
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  const char* GetIconName_2D() override;
  void GetIconName_3D(TStringNomFitx& nombre) override;
  bool Asocia_Icono(const TDibIGyMask& icono, long long subobjeto, const TPuntoCoord& p) override;
  void Set_Color_Aleatorio();
  // ---- (end)
  // ---- cleaning (begin)  (volgps_limpieza.cpp)
  // The points that are plausibly wrong, by index ascending: the dates before 1985 of a track
  // spanning more than five years, the first point leaving too fast or too far, points both
  // reached and left at an impossible speed or distance, and implausible coordinates.
  void Busca_Puntos_Aberrantes(VectorO<int>& lista);
  // Deletes them, drops altitudes above 10,000 m and, with the live protection setting on,
  // averages over the stretches the live filter finds implausible.
  void Elimina_Puntos_Aberrantes();
  // Standing still before take-off and after landing: test_only answers whether there is
  // any; otherwise both ends are cut and the answer is false. A track that never leaves the
  // box it starts in is left whole (nothing to cut, the test answers false).
  bool Elimina_Parado_Despegue_Aterrizaje(bool test_only);
  bool Hay_Parados_Despegue_Aterrizaje() { return Elimina_Parado_Despegue_Aterrizaje(true); }
  // Deletes every point at the same position as the next one (the last of a run stays).
  void Eliminar_Repetidos();
  // Points without a valid position or altitude take them from their valid neighbours.
  void Interpola_Puntos_Erroneos();
  // Points without a valid position rebuilt from their stored accelerations.
  bool Calculate_Intermediate_Points_Acc();
  // Test aid: every point whose index is not a multiple of 10 loses its valid position.
  bool Elimina_Puntos_Intervalo_Temps();
  // Two recordings of one journey: true when, without their standing-still ends, both last
  // at least 300 s and differ by at most 60 s; with aplica, b is then shifted in time so
  // that both starts match. Found through the tracks (hidden friend).
  friend bool Autoajusta_Temps_Tracks(const TVolGPS& a, TVolGPS& b, bool aplica);
 private:
  // Point i moves: over 5 km/h across its neighbours or climbing or sinking over 2 m/s.
  bool Punto_En_Movimiento(int i) const;
  // Walking from desde by paso, the first point that leaves the box of the points before it
  // (150 m across, 30 m of altitude); hasta when none does.
  int Sale_De_Caja(int desde, int hasta, int paso) const;

 public:
  // ---- (end)
  // ---- other text formats (begin)  (volgps_formatos.cpp)
  // OziExplorer track file; points are read without their time.
  bool Lee_OZI(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // To the element's name with the extension "PLT", through a temporary file.
  bool Guarda_PLT(DString& error);
  // Flight-instrument samples (pressure altitude and airspeed) followed by the flight header.
  bool Lee_CMP(const TStringNomFitx& fichero, DString& error);
  // Heart-rate files: a Polar HRM file and a CSV export.
  bool Lee_Pulso_HRM(const TStringNomFitx& fichero, DString& error);
  bool Lee_Pulso_CSV(const TStringNomFitx& fichero, DString& error);
  // A log of APRS packets, one per line, decoded through the bound APRS reader.
  bool Lee_APRS(const TStringNomFitx& fichero, DString& error);
  // A MapSource text export, through the bound text reader.
  bool Lee_TXT(const TStringNomFitx& fichero, DString& error);
  // [longitude, latitude] of every point as a JSON array.
  bool Guarda_JSON(const TStringNomFitx& fichero, DString& error);
  // The points as the polygon of a border file.
  bool Guarda_BORDER(const TStringNomFitx& fichero, DString& error);
  // ---- (end)
  // ---- NMEA and Magellan logs (begin)  (volgps_nmea.cpp)
  // Real-time sentences as a receiver sends them; flags the track must-be-saved-as.
  bool Lee_NMEA(const TStringNomFitx& fichero, DString& error);
  // GGA (with the RMC that carries the date) once per second of a flight shorter than two
  // days, else once per point; the track keeps its name.
  bool Guarda_NMEA(const TStringNomFitx& fichero, DString& error);
  bool Lee_LOG_Magellan(const TStringNomFitx& fichero, DString& error);
  // To the track's own name.
  bool Guarda_LOG_Magellan(DString& error);
  // ---- (end)
  // ---- XML interchange (begin)  (volgps_xml.cpp)
  // GPX, KML, KMZ, TCX or CRS through the document's interchange reader: every track of the
  // file, in order, joined into this one (the flag is not used).
  bool Lee_XML(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool);
  // One "trk" element of a tree: name, description and every "trkseg" (a later one opens a
  // segment of its own colour); points without both coordinates are dropped.
  bool Lee_GPX(TItemXML& trk, DString& error);
  // "name" (only while the track has none) and "desc"; false for anything else or modo != 0.
  bool Lee_SubItem_XML(TItemXML& item, int modo);
  // The "trk" element: name, description, one "trkseg" per segment (or one for all).
  void Guarda_GPX(TItemXML& trk);
  void Guarda_GPX_TrkSeg(TItemXML& trkseg, int primero, int ultimo);
  // By the target's extension: GPX here, a TCX course for "tcx"/"crs", KML and KMZ through
  // the document's interchange writer. A failed save keeps the previous file.
  bool Guarda_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // ---- (end)
  // ---- plug-in tracks (begin)  (volgps_plugin.cpp)
  // A file a format plug-in reads: its points through the loader, or the flight as IGC text.
  bool Lee_Track_PlugIn(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // Formats never read or written as tracks: false, nothing done.
  bool Lee_Fugawi_KK(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  bool Guarda_Export_Vectorial(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // ---- (end)
  // ---- point reduction and routes (begin)
  // ---- (end)
};

// ---- IGC names (begin)  (volgps_IGC.cpp)
// "0"-"9" are 0-9, letters (either case) 10-35, anything else -1.
int charIGC_to_int(char c);
// The first free long IGC name of the day in the folder; false when the previous flight of
// the day ended recently enough to be continued: nombre is then that flight's file.
bool Set_Nuevo_Nombre_Nuevo_IGC_Largo(TStringNomFitx& nombre, const char* carpeta,
                                      TTempsLocal& inicio, const DString& ignorado);
// ---- (end)
