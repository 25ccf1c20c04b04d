#pragma once
// TDatos_Varnoxis: the document, root of the loaded data. It holds the map set, the track,
// waypoint-file, POI, route and relief lists, the fleet, the root group and the catalogue,
// makes elements of any kind, opens files into them and files them in the list of their
// kind. It knows no windows: the desktop subclass answers its virtual GUI operations.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/documento/conjunto.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/movingmap/animador.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/simulador_3d.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/tracks/cjto_vuelos.h"

class TCallbackVarno;
class TClipboardObjsVarno;
class TContenedor;
class TDifTemps;
class TIndiceMapas;
class TLoadedElements;
class TMapa;
class TMonitorProc;
class TRuta;
class TAltServer;
class TVolGPS;
struct TTipoInvalidate;

// The viewer's sink of document events; the document owns the one the viewer attaches.
class TEventoDatos {
 public:
  virtual ~TEventoDatos() = default;
};

// Called during track playback for each attachment to play.
typedef void (*TFuncPlayAdjunto)(void* contexto, TContenedor* adjuntos, TDifTemps* tiempo, float velocidad);

// Error texts of the adding of opened files.
extern const char* const kErrorCreaElemento;   // "Fallo en DatosC->CreaElementoGPS"
extern const char* const kErrorAnyadeObjeto;   // "Fallo en  DatosC->Anyade_Objeto"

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
  virtual bool SetMenuPopupEditMapaVectorial(TVectorComandas&, TElementoGPS*) { return false; }
  virtual bool SetMenuPopupEditRelive(TVectorComandas&, TElementoGPS*) { return false; }
  virtual bool SetMenuPopupEditTrack(TVectorComandas&, TElementoGPS*) { return false; }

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

  // --- left empty by the desktop build
  void Envia_Ruta_GPS(TRuta&) {}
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
  TFuncPlayAdjunto func_play_adjunto = nullptr;
};

// The tree node under which the viewer lists the loaded data (kind 255, no parent).
class TLoadedElements : public TElementoGPS {
 public:
  explicit TLoadedElements(TDatos_Varnoxis* datos);

  // The map set, track, waypoint-file and route lists, the fleet, the root group and the
  // logbook when it is open.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return true; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;

  TDatos_Varnoxis* datos;  // not owned
};

// Binds the near-tracks table to the document's track list and waypoint-file list.
void Enlaza_Documento_Proximidad();
