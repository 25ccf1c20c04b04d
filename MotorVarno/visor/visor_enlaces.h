#pragma once
// TEnlacesVisor: the dialogs and services of the window layer that the desktop viewer calls,
// bound at start-up (Varnoxis/arranque.cpp) and listed by visor_enlaces.cpp for the check that
// finds any left unbound. They are static, so the units that bind them read this header and
// not the viewer's class; TVisor_Varnoxis has them as its own through TVisor_Escritorio.
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/visor/visor_fwd.h"

class TAlarmaCampo;
class TAlternativasRuta;
class TBaliza;
class TBalizas;
class TBalizasBase;
class TElementoGPS;
class TPuntoCoord;
class TRectCoord;
class TVolGPS;
class TvclObject;

class TEnlacesVisor {
 public:
  // What the control layer reads of a drag source: 0 unknown control, 1 a tree view, 2 a list
  // view (elemento: the element of the selected node or item, null when none), 3 a drag object
  // of the system (elemento: the element it carries).
  typedef int (*TLeeControlDrag)(TvclObject* origen, TElementoGPS*& elemento);
  static void Enlaza_Lee_Control_Drag(TLeeControlDrag f) { lee_control_drag = f; }
  static inline TLeeControlDrag lee_control_drag = nullptr;
  // The road-alternatives window of the dialogs, bound at start-up; a choice in it calls
  // EvClickAlterntiva. Null alternatives or an empty list hide it.
  typedef void (*TVentanaAlternativas)(TVisor_Varnoxis& visor, TAlternativasRuta* alternativas, bool todo);
  static void Enlaza_Ventana_Alternativas(TVentanaAlternativas f) { ventana_alternativas = f; }
  static inline TVentanaAlternativas ventana_alternativas = nullptr;
  // The dialogs of the options commands, bound by the window layer at start-up; an unbound one
  // shows nothing (and a question answers cancelled).
  struct TDialogosOpciones {
    // The options window, modal, on a page of the options tree (null or empty: the tree).
    void (*opciones)(TVisor_Varnoxis& visor, const char* pagina);
    // The command editor of a vector kind, modal; true when the vector changed.
    bool (*editor_comandas)(TVisor_Varnoxis& visor, int tipo);
    // The field selection of a setting key ("BarraStatus", "Campos_Hint_Track",
    // "Campos_Hint_Mapa_p"); true when the list changed.
    bool (*campos)(TVisor_Varnoxis& visor, const char* clave);
    void (*datums)(TVisor_Varnoxis& visor);
    void (*about)(TVisor_Varnoxis& visor);
  };
  // Value-initialise a table before filling it (TDialogosOpciones d{}).
  static void Enlaza_Dialogos_Opciones(const TDialogosOpciones& d);
  static TDialogosOpciones dialogos_opciones;
  // The nearby-search dialog (bound apart, by whoever builds it): files to open, the wish to
  // download maps instead, and a rectangle to show (left unset when none). True on OK.
  typedef bool (*TBuscarProximidad)(TVisor_Varnoxis& visor, const TPuntoCoord& posicion,
                                    Vector<TStringNomFitx>& ficheros, bool& descargar, float radio,
                                    const char* param, TRectCoord& rect);
  static void Enlaza_Buscar_Proximidad(TBuscarProximidad f) { buscar_proximidad = f; }
  static inline TBuscarProximidad buscar_proximidad = nullptr;
  // The map-download dialog of the window layer: modal, the file it downloaded (true); modeless
  // it returns at once. Unbound, nothing is downloaded.
  typedef bool (*TDescargadorMapas)(TVisor_Varnoxis& visor, int tipo, const TRectCoord& rect, double metros_pixel,
                                    DString& fichero, bool modal);
  static void Enlaza_Descargador_Mapas(TDescargadorMapas f) { descargador_mapas = f; }
  static inline TDescargadorMapas descargador_mapas = nullptr;
  // The batch conversion of map files lives above the viewer; bound at start-up. Unbound,
  // nothing is converted.
  typedef bool (*TConvierteCharts)(const Vector<TStringNomFitx>& ficheros, const char* formato, const char* opciones);
  static void Enlaza_Convierte_Charts(TConvierteCharts f) { convierte_charts = f; }
  static inline TConvierteCharts convierte_charts = nullptr;
  // The import of other programs' maps and DEMs lives above the viewer too: commands 316
  // (import a picture or vector file; the parameter as the command gives it), 346 (the radar
  // map of the loaded waypoints), 608 (a DEM of another program) and 610 (a 3DR relief into
  // a DEM). Bound at start-up; an unbound one does nothing.
  struct TImportacionMapas {
    void (*importar_mapa)(TVisor_Varnoxis& visor, const char* parametro);
    void (*crear_mapa_radares)(TVisor_Varnoxis& visor);
    void (*importar_dem)(TVisor_Varnoxis& visor);
    void (*dem_3dr)(TVisor_Varnoxis& visor);
  };
  // Value-initialise a table before filling it (TImportacionMapas f{}).
  static void Enlaza_Importacion_Mapas(const TImportacionMapas& f) { importacion_mapas = f; }
  static TImportacionMapas importacion_mapas;
  // The radio question of the dialogs (title, question, choices, the preselected one): the
  // chosen index, -1 on cancel. The window layer binds it; unbound, every question cancels.
  typedef int (*TPreguntaRadios)(void* ctx, const char* titulo, const char* pregunta,
                                 const std::vector<DString>& opciones, int preseleccion);
  static void Enlaza_Pregunta_Radios(TPreguntaRadios f) { pregunta_radios = f; }
  static inline TPreguntaRadios pregunta_radios = nullptr;
  // The sub-track properties dialog, bound by the window layer: on this viewer's marked
  // stretch, or on a list of tracks (not kept). Nothing while unbound.
  typedef void (*TDialogoSubtrackActiva)(TVisor_Varnoxis& visor);
  typedef void (*TDialogoSubtrackEjecuta)(VectorP<TVolGPS>& tracks);
  static void Enlaza_Dialogo_Subtrack(TDialogoSubtrackActiva activa, TDialogoSubtrackEjecuta ejecuta) {
    dialogo_subtrack_activa = activa;
    dialogo_subtrack_ejecuta = ejecuta;
  }
  static inline TDialogoSubtrackActiva dialogo_subtrack_activa = nullptr;
  static inline TDialogoSubtrackEjecuta dialogo_subtrack_ejecuta = nullptr;
  // The waypoint selection dialog: chosen gets copies-to-be (pointers into origen) in order;
  // false on cancel. Bound by the window layer; unbound, nothing is chosen.
  typedef bool (*TSeleccionBalizas)(TVisor_Varnoxis& visor, TBalizasBase& origen, VectorP<TBaliza>& chosen);
  static inline TSeleccionBalizas fn_Seleccion_Balizas = nullptr;
  // The waypoint projection dialog started on a waypoint and the file that receives the new one.
  typedef bool (*TProyectarWaypoint)(TVisor_Varnoxis& visor, TBaliza& w, TBalizas& destino);
  static inline TProyectarWaypoint fn_Proyectar_Waypoint = nullptr;
  // What the open projection dialog draws over the map (its arrow), among the overlays.
  typedef void (*TPintaProyeccion)(TVisor_Varnoxis& visor);
  static inline TPintaProyeccion fn_Pinta_Proyeccion = nullptr;
  // The range dialog of the colouring field (723); true when confirmed.
  typedef bool (*TDialogoAlarmaCampo)(TVisor_Varnoxis& visor, TAlarmaCampo& alarma, TEnumCampo campo);
  static inline TDialogoAlarmaCampo fn_Alarma_Campo = nullptr;
  // The dialogs of the window layer the viewer calls, bound together at start-up
  // (Enlaza_Dialogos(TDialogosVisor{...})); each single binder above sets one of them.
  struct TDialogosVisor {
    TVentanaAlternativas ventana_alternativas = nullptr;
    TDescargadorMapas descargador_mapas = nullptr;
    TConvierteCharts convierte_charts = nullptr;
    TPreguntaRadios pregunta_radios = nullptr;
    TDialogoSubtrackActiva subtrack_activa = nullptr;
    TDialogoSubtrackEjecuta subtrack_ejecuta = nullptr;
    TSeleccionBalizas seleccion_balizas = nullptr;
    TProyectarWaypoint proyectar_waypoint = nullptr;
    TPintaProyeccion pinta_proyeccion = nullptr;
    TDialogoAlarmaCampo alarma_campo = nullptr;
  };
  static void Enlaza_Dialogos(const TDialogosVisor& d);
};

// The route-detailing thread works over the document's map set: its road networks, the
// unloading of its routing cells, and the viewer as the terrain-height server (at start-up).
void Enlaza_Detallado_Visor();

// The mode of use is the program's edition (TipoPrograma: 1 land, 0 air, 4 sea): the fields,
// presets and coordinates (air and sea questions) and the command lists (land-only commands)
// ask it through the hooks this binds.
void Enlaza_Modos_Uso_Visor();
