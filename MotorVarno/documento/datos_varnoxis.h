#pragma once
// TDatos_Varnoxis: the document, root of the loaded data. It holds the map set, the track,
// waypoint-file, POI, route and relief lists, the fleet, the root group and the catalogue,
// makes elements of any kind, opens files into them and files them in the list of their
// kind. It knows no windows: the desktop subclass answers its virtual GUI operations.
#include <cstdint>
#include <memory>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/documento/cjto_fotos.h"
#include "MotorVarno/documento/conjunto.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/movingmap/Animador09.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/simulador_3d.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/tracks/cjto_vuelos.h"

class IDCcoord;
class TBaliza;
class TCallbackVarno;
class TCjtoPolilineasCoords;
class TClipboardObjsVarno;
class TContenedor;
class TDifTemps;
class TGeoCode;
class TIndiceMapas;
class TLoadedElements;
class TMapa;
class TMonitorProc;
class TRectCoordi;
class TRelieve;
class TRuta;
class TAltServer;
class TVolGPS;
class TTablaProximidades;
class TTrackRutaBase;
struct TPointIG;
struct TTipoInvalidate;

// The viewer's sink of document events; the document owns the one the viewer attaches.
class TEventoDatos {
 public:
  virtual ~TEventoDatos() = default;
  // A message of a real-time source: its number, code and payload (wide enough for a
  // pointer). False when nobody took it: an owned payload then stays the sender's to free.
  virtual bool Post_Message(unsigned id, uintptr_t codigo, uintptr_t carga) { return false; }
  virtual bool Post_MessageNew(unsigned id, uintptr_t codigo, uintptr_t carga) { return false; }
};

// Called during track playback for each attachment to play.
typedef void (*TFuncPlayAdjunto)(void* contexto, TContenedor* adjuntos, TDifTemps* tiempo, float velocidad);

// Error texts of the adding of opened files.
extern const char* const kErrorCreaElemento;   // "Fallo en DatosC->CreaElementoGPS"
extern const char* const kErrorAnyadeObjeto;   // "Fallo en  DatosC->Anyade_Objeto"

// Binds the services the mobiles of the moving map take from the document (at construction).
void Enlaza_Movil_Documento();

class TDatos_Varnoxis : public TDocumentoElementosGPS {
 public:
  // padre: the element (the viewer) that is the parent of every list.
  explicit TDatos_Varnoxis(TElementoGPS* padre = nullptr);
  ~TDatos_Varnoxis() override;
  TDatos_Varnoxis(const TDatos_Varnoxis&) = delete;
  TDatos_Varnoxis& operator=(const TDatos_Varnoxis&) = delete;

  // --- GUI operations, empty here; the desktop subclass forwards them to the viewer
  // Shows a message (Windows-style flags) and answers 1 OK, 2 Cancel, 6 Yes, 7 No. Here it
  // goes through the message box of the slow processes; without one it answers 2.
  virtual int MessageBoxGPS(const char* texto, const char* titulo, int flags, int extra,
                            TCallbackVarno* callback);
  virtual void Modificado_Objetos(bool, TElementoGPS*) {}
  virtual void InvalidateAll(TTipoInvalidate*) {}
  virtual void Invalidate(TTipoInvalidate*) {}
  virtual double GetEscalaPorcent() { return 1.0; }
  virtual double GetEscalaMPix() { return 1.0; }
  // Whether the pointer names a loaded element of the document. False for null.
  virtual bool Verifica_Objeto(const TElementoGPS* e);
  // The vector-map editor's context menu for what is selected (datos_varnoxis_submapas.cpp);
  // cjto: the polyline set being edited, or null.
  virtual void SetMenuPopupEditMapaVectorial(TVectorComandas& menu, bool editando, TCjtoPolilineasCoords* cjto);
  // The same menu with no polyline set, for reliefs and tracks under edition.
  virtual void SetMenuPopupEditRelive(TVectorComandas& menu, bool editando);
  virtual void SetMenuPopupEditTrack(TVectorComandas& menu, bool editando);

  // --- the element factory
  // A new empty element of the kind under the parent; null for a kind it cannot make.
  TElementoGPS* CreaElementoGPS(int tipo, TElementoGPS* padre) override { return Crea_Elemento(tipo, padre); }
  // The same without a document at hand.
  static TElementoGPS* Crea_Elemento(int tipo, TElementoGPS* padre);

  // --- opening and adding
  // Makes an element of the kind, reads the file into it and files it in its list; null
  // with error filled otherwise (the element is then deleted).
  TElementoGPS* Abre_Archivo_pr(int tipo, TStringNomFitx& fichero, const char* opciones, DString& error,
                                TMonitorProc* monitor);
  // Files a track, route, waypoint file or relief (allocated with new) in its list; false
  // for any other kind, or when the element is not of its kind's class.
  bool Anyade_Objeto(TElementoGPS& e);
  // Reads a map file into a new map of the map set, under the set's write lock, and
  // catalogues it unless the options hold "/noindex"; null with error filled otherwise.
  TMapa* Abrir_Archivo_Chart(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                             const char* opciones);
  bool Anyade_Archivo_Balizas(TBalizas& b);
  // Moves the loaded tracks of the group into the track list, which owns them from then on;
  // their parent pointers stay as they were, so the caller lets the group go of them.
  bool Anyade_Track_Conjunto_de_Vuelos(TConjuntoElemsGPS& g);
  // New name: name and optional extension, no folder.
  void Renombra_Elemento(TElementoGPS* e, const char* nuevo);

  // --- state
  bool DatosVacio();
  bool HayElementos3DReal();
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p);
  void Init_Nombres();
  int64_t Memoria_Usada();
  bool ClearManagerFiles();
  bool Cambia_Datums_Todo(int desde, int hasta);
  // Grows r over the loaded data; por_ajustes: only the groups the "Vistas" settings centre.
  void Incre_Extremos(TRectCoord& r, bool por_ajustes);
  // Nothing is created: false.
  bool Crea_WPT_AssociadoA(const TStringNomFitx& fichero);

  // --- conversions, track stops and terrain heights (datos_conversiones.cpp)
  // Copies of the route's waypoints appended to the file; answers how many the route has.
  int Convierte_Ruta_a_Waypoints(TRuta& ruta, TBalizas& fichero);
  // A new route in the route list that follows the track (algorithm: EAlgoritmoTrackRuta).
  void Convierte_Track_a_Ruta(TVolGPS& track, int algoritmo, double tolerancia);
  // Refills the track along the route, timed from now at a constant speed unless the route's
  // on-road data gives the times.
  void Convierte_Ruta_a_Track(TRuta& ruta, TVolGPS& track, bool ignorado = false);
  // The part of the source between the points reached by the route's first and last
  // waypoints; false (output unchanged) when some waypoint is never reached.
  bool Extrae_Subtrack_por_Ruta(TVolGPS& origen, TRuta& ruta, TVolGPS& salida);
  void Exporta_Waypoints_Termicas(TVolGPS& vuelo);
  // Marks the track's start, stops and end with picture attachments.
  void Calcula_Paradas_Track(TVolGPS& track);
  void Crea_Parada_Track(TVolGPS& track, int s, int e, bool ultima);
  float Altura_Suelo(const TPuntoCoord& p, bool interpolar, float defecto);
  bool CalculaAlturasWaypoints(TBalizas& fichero, DString& error);
  bool Calcula_Alturas_Ruta(TRuta& ruta);
  bool Calcula_Altura_Suelo(TElementoGPS& e, TAltServer* servidor, DString& error, bool marca, bool forzar);
  void Proyecta_Vuelos();
  // --- searching the lists, in their fixed orders (datos_varnoxis_busqueda.cpp)
  // The map, relief, route, waypoint file, waypoint, track, track-or-route or mobile that the
  // element is or belongs to; null when none.
  TMapa* Busca_Mapa(const TElementoGPS* e);
  TRelieve* Busca_Relieve(const TElementoGPS* e);
  TRuta* Busca_Ruta(const TElementoGPS* e);
  TBalizas* Busca_Balizas(const TElementoGPS* e);
  TBaliza* Busca_Waypoint(const TElementoGPS* e);
  TVolGPS* Busca_Vuelo(const TElementoGPS* e);
  TTrackRutaBase* Busca_TrackRuta(const TElementoGPS* e);
  TDatosMovilMovingMap* Busca_MovingMap(const TElementoGPS* e);
  // A replay whose track or route has closed goes, with the playback it drove: nothing may
  // read the element it kept (the tree's name of the mobile, its drawing).
  void Quita_Replays_Huerfanos();
  // The loaded element read from the file (names compared case-insensitively).
  TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& fichero);
  // The active user waypoint file (the waypoint is not looked at).
  TBalizas* Busca_ArchivoBalizasDe(const TBaliza* w);
  // The active user waypoint file, after showing the message that comes with it.
  TBalizas* BalizasUserA(bool flag);
  bool SoloCargadoActiveWPT();
  // True with exactly one map loaded; otherwise says why and answers false.
  bool MsgUnSoloMapaRaster();
  // Appends the children of the kind of the route, waypoint-file and track lists and of the
  // root group (the list does not own them); answers the group's count.
  int ObtenTodosElemsTipo(VectorP<TElementoGPS>& lista, int tipo);
  void ObtenTodosElems_Trk(VectorP<TVolGPS>& lista);
  // The visible elements of the kind to paint.
  void GetElemsPintar(int tipo, VectorP<TElementoGPS>& lista);
  TElementoGPS* Busca_Proximidad(const TPuntoCoord& p, float rumbo, float x, float& distancia);
  // Screen picking, Manhattan pixel distances against the pick radius.
  int Compara_Punto_Balizas(TBalizasBase& lista, const TPuntoCoord& p, float& distancia, const TPointIG& pantalla,
                            IDCcoord& dc);
  TRuta* Localiza_Ruta(const TPuntoCoord& p, float& distancia, int& wpt, const TPointIG& pantalla, int& tramo,
                       IDCcoord& dc);
  TBaliza* Localiza_Baliza(const TPointIG& pantalla, const TPuntoCoord& p, float& distancia, IDCcoord& dc);
  bool Localiza_Extremo_Chart_Proximo(const TPointIG& pantalla, float& distancia, int& indice, IDCcoord& dc);
  // The first relief covering the point, or -1.
  int Localiza_Relieve_Proximo(const TPuntoCoord& p, int& indice, bool flag);
  // No zone picking at this level.
  bool Localiza_Zona_Proxima(int& indice) {
    indice = -1;
    return false;
  }

  // --- modified elements and saving (datos_varnoxis_guardar.cpp)
  // The element that saving e saves: the group of the file that holds a track of a file of
  // several elements, else e itself.
  TElementoGPS* Elemento_a_Guardar(TElementoGPS& e);
  // Every lent track of a list becomes its file's group, each group once.
  void Ficheros_de_Grupo(VectorP<TElementoGPS>& lista);
  void Obten_Modificados(VectorP<TElementoGPS>& lista);
  // What a save-all writes: modified waypoint files, tracks (not the live one), routes, maps.
  void GetElemParaGuardar(VectorP<TElementoGPS>& lista);
  // The save question list by list; false on cancel or a failed save.
  bool Guardar_Todo(bool con_cancelar);
  bool Guarda_Vuelos_Preguntando(bool con_cancelar);
  bool Guarda_Rutas_Preguntando(bool con_cancelar);
  bool Guarda_Mapas_Preguntando(bool con_cancelar);
  bool Guardar_Relieves_Preguntando(bool con_cancelar);
  bool Guarda_Mapa_Preguntando(TMapa& mapa, bool con_cancelar);
  bool Guarda_Elementos(VectorP<TElementoGPS>& lista, bool uno_a_uno);
  // Saves, without a question, the modified elements that carry flag 0x02.
  bool Guarda_Elementos_autoguardar();
  // Drops the elements whose file disappeared from the disk; new, unsaved ones stay.
  void Cierra_Elementos_Inexistentes();
  void Reabriendo_Archivo(TElementoGPS* e);
  // Whether editing may go on; asks before a signed element loses its signature.
  bool Pregunta_Firma_Editable(TElementoGPS& e, bool flag);
  // Opens a GPX-style set: one element is filed as it is, several go into a new group.
  TElementoGPS* Abrir_Perfil_xml(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);

  // --- moving map, playback and sending to a GPS (datos_varnoxis_movil.cpp)
  // Starts or stops the live input of a port.
  void Inicia_Moving_Map(TVolGPS* track, bool usar_puerto, IDCcoord* dc, bool sin_tiempo_real, int puerto);
  // One animation step of a mobile; false when nothing moved or the replay ended.
  bool Ev_Timer_Animador(TDatosMovilMovingMap& movil, double ms, bool& redibujar, TDatosGPSActual& fix,
                         bool& cambiado);
  TTrackRutaBase* GetAnimationTrack();
  TDatosMovilMovingMap* Ini_Simulador(bool todos);
  TVolGPS* Crea_Track_MovingMap(const TStringNomFitx& fichero);
  // The same track built (its file or logbook entry read) but not yet in the track list, for
  // a recording started off the main thread.
  TVolGPS* Nuevo_Track_MovingMap(const TStringNomFitx& fichero);
  void Enviar_Tracks();
  void Enviar_Rutas();
  void Enviar_Balizas();
  TElementoGPS* Version_GPS();

  // --- external data requests, geocoding and countries (datos_varnoxis_peticiones.cpp)
  // A request of the external interface that changes loaded data; numbers it does not know,
  // and malformed texts, do nothing.
  void ExecVarnoxisAPI_datos(int peticion, const char* texto);
  // Address search through the loaded maps. A query of kind 0 (the current position) answers
  // the fleet's last position; other queries search the map set from that position, or from
  // the query's own with flags bit 8. The map set's error text comes back in error.
  bool Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int flags, int n, DString& error);
  // The address at a point (the map set's reverse geocoding); false when none answers.
  bool Coords_a_Geocode(const TPuntoCoord& p, float radio, TGeoCode& resultado, int modo, unsigned short idioma,
                        float limite1, float limite2);
  // The full address text at a point.
  bool GetLocalizacion(const TPuntoCoord& p, DString& texto, unsigned short idioma);
  // The catalogue's countries and the index of the current one (-1 with none); the current
  // one is stored in "Mapa"/"DefaultCountry". False with no country.
  bool GetCountryList(Vector<DString>& nombres, int& indice);
  // The keyboard layouts of the address dialogs: the default routing map's, else the
  // language's; and the language's.
  std::wstring GetCountryMapKeyboard();
  std::wstring GetCountryKeyboard();
  bool IsRightToLeft();
  // Bit 0: the default routing map has an address index; 2: the catalogue lists countries.
  int GetAdvGeocodingCaps();
  // The road-network category under the selected mobile (-1 none), kept for its data field.
  void RefreshNetCategory();

  // --- sub-maps, sub-DEMs, map frames and editing menus (datos_varnoxis_submapas.cpp)
  // Cuts the rectangle out of the vector data of origen (null: the only loaded map, after
  // asking for the new file) into new vector data of destino; false when nothing was cut.
  bool CrearSubmapaSelect(TMapa* origen, TMapa& destino, const TRectCoord& rect, bool flag, TMonitorProc* monitor);
  // With exactly one relief loaded, its grid under the rectangle becomes a new grid that the
  // user saves under a name of his choice.
  void CrearSubDEMSelect(const TRectCoordi& rect);
  bool Anyade_Chart_Lista_Marcos(const TStringNomFitx& fichero);
  bool Anyade_Chart_Lista_DEMs(const TStringNomFitx& fichero);
  // The frames of the catalogued maps, in the plain 2D view when frames are shown.
  void Pintar_Marcos_Charts(IDCcoord& dc);
  // The outline of every loaded relief.
  void Pinta_Relieve_Vect(IDCcoord& dc);
  void SetMenuPopupEditMapaVectorial_Multiple(TVectorComandas& menu, TCjtoPolilineasCoords* cjto,
                                              TElementoGPSMultipleProps& seleccion);

  // --- left empty by the desktop build
  virtual void Envia_Ruta_GPS(TRuta&) {}
  bool Envia_Archivo_Email(const TStringNomFitx&) { return false; }
  void Abre_BalizasPoi(TMonitorProc*) {}
  void SyncVecDatos(TElementoGPS*) {}
  void MensajeVarnoxisAPI_F(const char*, DString&) {}

  // --- selection and owned helpers
  TElementoGPS* GetElemSelect() const override { return elem_select; }
  void SetElemSelect(TElementoGPS* e) override { elem_select = e; }
  TConjuntoElemsGPS& GetConjuntoRaiz() { return conjunto; }
  TUndoEditElementoGPS& Undo() { return undo; }
  TElementoGPSMultipleProps& Multiple() { return multiple; }
  TClipboardObjsVarno* Clipboard() const { return clipboard; }
  // Adopt what they are given (allocated with new); the former one is deleted.
  void SetClipboard(TClipboardObjsVarno* c);
  void SetEvento(TEventoDatos* e);
  void SetStorage(TListStorageElementsBase* s);
  void SetLoadedElements(TLoadedElements* l);
  TLoadedElements* GetLoadedElements() const { return loaded_elements; }
  TListStorageElementsBase* GetStorage() const { return storage; }
  TEventoDatos* GetEvento() const { return evento; }
  TIndiceMapas& Indice() { return *indice_mapas; }

  // Members in construction order (destroyed in reverse).
  TCjtoCharts charts;
  TVecVuelos vuelos;
  TVecBalizas balizas;
  TVecBalizasPOIs balizas_pois;
  TVecRutas rutas;

 private:
  TEventoDatos* evento = nullptr;  // owned

 public:
  TRelieves relieves;
  TControlFlota flota;
  TConjuntoElemsGPS conjunto;  // the root group, not a file of its own
  TCjtoFotos fotos;            // the photo folders opened, and loose photos

 private:
  TIndiceMapas* indice_mapas = nullptr;  // owned

 public:
  TAnimador09 animador;
  TUndoEditElementoGPS undo;
  TBalizas info_puntos;  // "Navionics POI info"

 private:
  TLoadedElements* loaded_elements = nullptr;     // owned
  TListStorageElementsBase* storage = nullptr;    // owned

 public:
  TSimulador3D simulador;

 private:
  TClipboardObjsVarno* clipboard = nullptr;  // owned

 public:
  TElementoGPS* elem_select = nullptr;  // not owned
  TElementoGPS* elem_edit = nullptr;    // not owned
  TElementoGPSMultipleProps multiple;
  int32_t categoria_red = -1;
  void* contexto_play_adjunto = nullptr;
  TElementoGPS* visor_documento = nullptr;  // the viewer that shows the document, not owned
  TFuncPlayAdjunto func_play_adjunto = nullptr;

 public:
  // pointer and zoom: the animation speed that scales a held zoom key
  float velocidad_animacion = 1.0f;

  // graphs panel: the waypoints near each track, made when graphs are first shown
  std::unique_ptr<TTablaProximidades> tabla_proximidades;
  // graphs panel: the tracks a several-track graph draws, not owned (refilled on every rebuild)
  VectorP<TTrackRutaBase> tracks_graficas{0, 10, false};

  // image library: the one element outside the collections that still counts as loaded (the
  // library entry being dragged, so drop targets take it); not owned, null when none.
  TElementoGPS* elemento_temporal = nullptr;
  void Set_Elemento_Temporal(TElementoGPS* e) { elemento_temporal = e; }
  TElementoGPS* Elemento_Temporal() const { return elemento_temporal; }
};

// The tree node under which the viewer lists the loaded data (kind 255, no parent).
class TLoadedElements : public TElementoGPS {
 public:
  explicit TLoadedElements(TDatos_Varnoxis* datos);

  // The map set, track, waypoint-file and route lists, the fleet, the root group, the photo
  // folders when there are any and the logbook when it is open.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return true; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  // The same children of a document (none but the logbook without one), for every root of
  // the data tree; answers the list's count.
  static int Anyade_Hijos(TDatos_Varnoxis* datos, VectorP<TElementoGPS>& lista);

  TDatos_Varnoxis* datos;  // not owned
};

// Binds the near-tracks table to the document's track list and waypoint-file list.
void Enlaza_Documento_Proximidad();
