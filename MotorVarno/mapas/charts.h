#pragma once
// TCjtoCharts: the set of loaded maps, the "Charts" node of the data tree (kind 25). It owns
// the maps in load order (which decides the primary map, the one whose projection and scale
// the view adopts) and keeps the display order, front first, most detailed map first, with the
// document's reliefs at its back. It closes maps to respect the maximum count, keeps the
// relief list in step, applies the mixing rules of maps shown together, owns the road networks
// of its vector maps and draws every map once per repaint, back to front.
//
// Threads: maps are added and closed on the main thread, on the slow-process thread that
// opens files and on routing threads; the viewer paints on the main thread. The set's element
// lock (TThreadBlockElem) keeps them apart: adding, closing and reordering take it for
// writing, queries for reading, and painting only tries it and skips the frame when a writer
// holds it. Away from the main thread no save question is ever shown: there only maps
// without unsaved changes are closed to make room.
#include <atomic>
#include <cstdint>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/map_mix_rules.h"

class IDCcoord;
class TIndiceMapas;
class TMonitorProc;
class TRedMapaRedes;
class TThreadQRB;
class TAlternativasRuta;
class TBalizas;
class TColorIG;
class TDadesCamiCurt;
class TGeoCode;
class TListaGeoCodes;
class TMapaVectorialBase;
class TPuntoCoord;
class TRedMapa;
class TRutaRouting;
struct TLocalizedRedNodoCarret;
class TVectorComandas;
struct TParamsSubTDib;
struct TRectIGd;

// The document's relief list as the map set sees it. The reliefs live above the maps
// (MotorVarno/raster), so the set reaches its list through this interface.
class TListaRelievesCharts : public TElementoGPS {
 public:
  explicit TListaRelievesCharts(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_LISTA_RELIEVES, padre) {}
  // The reliefs loaded on their own, in the list's order.
  virtual int Numero_Propios() const = 0;
  virtual TMapa* Relieve_Propio(int i) = 0;
  // References to reliefs that are sub-maps of loaded multi-layer maps.
  virtual void Vacia_Refs() = 0;
  virtual void Anyade_Ref(TMapa& relieve) = 0;
  // Rebuilds the combined list from the own reliefs and the references.
  virtual void Actu_Lista_Refs() = 0;
};

// The viewer's open-a-map callback: opens the file and answers the map, or null.
typedef TMapa* (*TFuncAbrirChart)(void* contexto, const TStringNomFitx& fichero);

// What the caller of TCjtoCharts::Pinta asks, and the result it reads back.
struct TParamsPintarCharts {
  bool Borrar = false;         // clear the view with the background colour first
  bool FlagPintaMapa = true;   // each map's first painting flag
  TMonitorProc* Monitor = nullptr;  // not used by the set
  bool FlagVisor = false;      // not read by the set
  bool Halftone = false;       // rasters resampled smoothly
  int NivelVisor = 0;          // not read by the set
  int ModoVectorial = -1;      // -1: the set chooses the polygon-over-raster mode; else forced
  int Capas = 255;             // what each map draws (bit 0 the raster picture)
  int Resultado = 0;           // out: the result value of the last map's sub-image block
};

class TCjtoCharts;
class TMapasRedes;
// The loaded maps of the set as the road-network view joins them (charts_rutas.cpp).
TMapasRedes* Nuevo_Mapas_Redes(TCjtoCharts& charts);

// What the raster caches hold, for the map set's fields 823, 824 and 853: the raster layer
// above the maps binds it at start-up; unbound, the figures are 0.
struct TCachesRaster {
  int64_t (*celdas_propias)() = nullptr;   // bytes of the own raster format's decoded cells
  int64_t (*lectores_cache)() = nullptr;   // bytes held by the caching readers
  double (*tiempo_celda)() = nullptr;      // mean load time of one cell, ms
};
TCachesRaster& Caches_Raster();

class TCjtoCharts : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_LISTA_MAPAS;

  explicit TCjtoCharts(TElementoGPS* padre);
  ~TCjtoCharts() override;
  TCjtoCharts(const TCjtoCharts&) = delete;
  TCjtoCharts& operator=(const TCjtoCharts&) = delete;

  // --- element operations
  void Vacia() override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  // The loaded maps in display order; the list's count.
  int ObtenHijos_sinIndex(VectorP<TElementoGPS>& lista);
  // The loaded maps (each marked with flag 0x40), then what the catalogue holds at the point
  // and is not loaded (ObtenHijos_y_Index_Lineal); an unset point does not filter.
  int ObtenHijos_y_Index(VectorP<TElementoGPS>& lista, const TPuntoCoord& p);
  // The catalogue's maps in three groups each by name (local with a picture, local without,
  // remote), then its elevation models that the relief list does not hold (flag 0x40 cleared).
  void ObtenHijos_y_Index_Lineal(VectorP<TElementoGPS>& lista, const TPuntoCoord& p);
  void ObtenHijos_y_Index_Tree(VectorP<TElementoGPS>&, const TPuntoCoord&) {}
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override {
    return campo == CAMPOMAP_memoria_ecw || campo == CAMPOMAP_cache_maxima;
  }
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  // Moves a child pasos places in the display order (negative toward the front); pasos 0
  // asks whether there is more than one entry to move among.
  bool Desplaza_Orden_hijo(TElementoGPS* hijo, int pasos) override;
  bool Visible_Modificable() override { return true; }
  // A map was shown or hidden: the mixing rules follow.
  void Visible_Modificado() override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int Numero() const override;
  TElementoGPS* ElemN(int n) override;
  // Takes a map out of both orders without deleting it (a relief goes to the relief list).
  bool Saca_Hijo(TElementoGPS& hijo) override;
  int PuedeCopiarCortarPegarBorrar() override { return 4; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // --- adding, loading and closing
  // Adopts the map (allocated with new): makes room under "Mapa"/"MapsMaxNumber", creates a
  // missing reader, drops an empty primary map, appends the map to the load order and puts it
  // in the display order in front of the first less detailed map. A map already loaded only
  // has the primary place checked. False leaves the map to the caller (error says why).
  bool Anyade_Chart(TMapa& mapa, DString& error, TMonitorProc* monitor, const char* texto);
  // Makes room for one more map; memoria is not used. False when a map could not be closed
  // (the user cancelled its save question, or off the main thread every candidate has
  // unsaved changes).
  bool Elimina_Mapas_Extra(int memoria, int tipo);
  // Index in the load order of the first map sharing a type bit with bits; -1 if none.
  int Busca_Chart_Tipo(int bits) const;
  // Closes (deletes) the map; with preguntar its save question comes first and a cancel
  // keeps everything as it was (false).
  bool Cierra_Chart(TMapa& mapa, bool preguntar);
  // Everything closed but the first map, which becomes the empty placeholder.
  void Cierra_Todos_Nuevo();
  // Closes the maps whose map or picture file has the extension; answers how many.
  int Cierra_Todos_Ext(const char* ext);
  void Cierra_Todos_Rutables();
  void Cierra_Todos_NoRutables();
  // Brings the display order and the relief list in step.
  void Actu_Relieves();
  // Opens one map file through the viewer's callback (no map is closed to make room
  // meanwhile); null without callback or when the file is not a map.
  TMapa* CargaMapa(const TStringNomFitx& nom);
  // Closes everything and opens the catalogue's maps that are not loaded, up to
  // "Mapa"/"MapsMaxNumber" of them (one with the default 0).
  void CargaTodosMapas();
  // A new, empty multi-layer map at the end of both orders.
  TMapa* Crea_Veltaroa();
  // The globe texture of the 3D space view ("3D"/"Globe_3D_Map", or "world.jpg" of the
  // program's internal symbols), made again when the space view is on.
  void Carga_Mapa_Mundial();

  // --- display order
  void Pon_Delante(const TMapa& mapa);
  void Pon_Detras(const TMapa& mapa);
  // The front entry goes to the back; false with fewer than two entries.
  bool Alternar_Mapas();
  TMapa* MapaDelantero();

  // --- primary map
  TMapa* Primario();
  void Set_Primario(TMapa* mapa);
  // Makes sure that a map that can be primary stands in the primary place.
  void Verifica_Primario();
  void Actu_Primario();
  void Nom_Primario(DString& nom);
  double Escala_Dib();
  double Escala_Dib_Mejor(int nivel);

  // --- queries
  bool HayChart() const { return Numero() > 0; }
  // No map, or only one map that is itself empty.
  bool EsVacio() const;
  // The loaded map with that file name (case ignored), or null.
  TMapa* Busca_Mapa(const TStringNomFitx& fichero) const;
  int NumeroVectoriales() const;
  bool HayVectoriales() const { return NumeroVectoriales() > 0; }
  bool HayRasters() const;
  bool HayRastersNoDems() const;
  bool HayVectorialesPintables3D() const;
  bool Hay_Vectoriales_3D() const { return HayVectorialesPintables3D(); }
  TMapa* GetVectorialEditable() const;
  int NumeroVectorialesEditables() const;
  void GetChartsRemote(VectorP<TMapa>& lista) const;
  // Sum of the loaded maps' memory and the road networks' cells.
  int64_t Memoria_Total_Usada();
  void LanguageChanged() {}
  // One map at a time from now on.
  void Anula_MultiMapas();
  // The set in a sentence: how many maps, their memory and the primary map's projection.
  void Propiedades_Charts(DString& texto);
  TMapa& Mapa(int i) { return VecCharts[i]; }

  // --- routing, geocoding and point queries (charts_rutas.cpp)
  // Capability kinds: 0 road network, 2 POIs, 3 geocoding, 4 POI index.
  TRedMapaRedes* GetRedes() { return Redes; }
  bool HayMapasParaRouting(int tipo, int sinUso);
  TMapa* GetRoutingMapM_byCountry(const char* pais);
  TMapa* GetDefaultRoutingMapM(int tipo);
  TMapaVectorialBase* GetDefaultRoutingMap();
  // "/routingmap" names the default routing map with POIs.
  TMapa* Busca_Mapa_nomfitx(const DString& nombre);
  TMapaVectorialBase* Busca_MapaRed_En(const TPuntoCoord& p, float tolerancia);
  TRedMapa* GetRedIdInternacional(int a, int b);
  TMapa* CargaMapa_idInternacional(int a, int b);
  void DescargaCeldasRouting();
  // Snaps over the display order, front first; a map further back wins only with a hit
  // closer than 90 % of the best so far. With no loaded map at the point, the catalogue's
  // routable maps there are opened.
  bool Localiza_Nodo_o_Carretera(const TPuntoCoord& p, float radio, bool flag, int sinUso,
                                 TLocalizedRedNodoCarret& resultado);
  bool BuscaPuntoVectorial(const TPuntoCoord& p, int nodo, double radio, bool flag, TPuntoCoord& encontrado,
                           TAlternativasRuta* alternativas);
  bool BuscaPuntoVectorial_Mapas(const TPuntoCoord& p, int capa, double radio2, TPuntoCoord& encontrado,
                                 TAlternativasRuta* alternativas);
  // One route search between the request's ends, holding the networks' lock throughout;
  // false with the reason in the request's error text.
  bool BuscaTramoVectorial(TDadesCamiCurt& d);
  TRutaRouting* CalculaRutaRed1(TDadesCamiCurt& d, TMonitorProc* monitor, TRedMapa* inicio, TRedMapa* fin, int& msRedes,
                         int& visitados);
  // Road distance and duration of every leg (the first leaves with the heading given, negative
  // none); a failed leg gets duration -2 and ends the run.
  bool RefreshItinerary(TListaGeoCodes& itinerario, const TPuntoCoord& desde, float rumbo, TMonitorProc* monitor);
  bool HayMapasGeocodes();
  void ClearGeocodeCache();
  bool Coords_a_Geocode(const TPuntoCoord& p, float radio, TGeoCode& g, int a, unsigned short mascara,
                        float tolerancia, float b);
  int Geocode_a_Coords(TGeoCode& g, VectorP<TGeoCode>& resultados, int a, int b, DString& error, TPuntoCoord& p);
  // Points of interest near p: of the map named (not "/routingmap") when it has vector data,
  // else of every map in display order that holds p and has points of interest, all added
  // to encontrados. Answers how many encontrados holds.
  int GetProximityPOIS(const TPuntoCoord& p, int a, DString& nombre, Vector<TGeoCode>& encontrados,
                       VectorP<TElementoGPS>& elementos, TMonitorProc& monitor);
  int GetCategoriesPOIS(int a, const TPuntoCoord& p, DString& nombre, std::vector<DString>& categorias);
  bool Lee_POIs_En_Coord(const TPuntoCoord& p, TBalizas& salida, int a);
  bool Lee_Profundidad_En_Coord(const TPuntoCoord& p, float& profundidad, float& segunda);
  // The map under a point: see-through maps first (with a polyline there when asked).
  // The polyline output holds the entity's two ids, the first in the low word.
  TMapa* Busca_Mapa_En(const TPuntoCoord& p, float radio, unsigned short mascara, long long* polilinea);
  // The entity near a point of the first visible map, shown at the scale, whose editable
  // vector data has one in the layer mask; null when none.
  TPolilineaCoords* BuscaPolilinea(const TPuntoCoord& p, double distancia, unsigned short mascara, double escala,
                                   bool flag);
  TColorIG GetColor(const TPuntoCoord& p, IDCcoord& dc);

  // --- routing quality control (charts_calidad.cpp)
  bool QualityControl(TMapa& mapa, TMonitorProc* monitor);
  bool QualityControl(TMonitorProc* monitor);
  int ControlCalidadRouting_TEST_IN(TMonitorProc* monitor, int& reintentos, int& lentas, DString& texto, int& pares,
                                    const char* nombre);
  int ControlCalidadRouting(TMapa& mapa, TMonitorProc* monitor, int& reintentos, int& lentas, DString& texto, int n,
                            const char* nombre, bool tmc);
  int ControlCalidadRouting(TMapa& mapa, TMonitorProc* monitor, DString& texto, int n, const char* nombre,
                            bool tmc);

  // --- drawing
  // Draws the visible maps back to front. False, with the view untouched, when a writer
  // holds the set: the caller keeps its last picture for this frame.
  bool Pinta(IDCcoord& dc, TParamsPintarCharts& params, TParamsSubTDib* sub);
  // The visible entries of the display order, multi-layer maps by their visible layers.
  void GetChartsPintar(VectorP<TMapa>& lista, float escala) const;
  int Numero2() const;
  // The union of the visible maps' rectangles in the view (modo 1 screen pixels, else the
  // view's projection); false with none, or when a visible map cannot give its own.
  bool GetRectIGd_Mapas(TRectIGd& rect, IDCcoord& dc, int modo);
  void CloseChartUnion();
  // Progress of the background reading of the drawn maps; true while not complete.
  bool EstadoProcesos(float& porcentaje, DString& nombres, float& porcentaje2, bool& refresh, IDCcoord& dc);
  void CancelaFiltros();
  bool EsSoloGrises() const;
  // A palette of at most 256 colours common to the loaded maps (the greys when every picture
  // is grey); false, with 24 bits and no colour, when a map has none or holds vector data.
  bool GetBitsPaletas(int& bits, int& ncolores, uint32_t* paleta);

  TFuncAbrirChart FuncAbrirChart = nullptr;
  void* DatosAbrirChart = nullptr;
  TMapa* MapaDrawing = nullptr;  // owned through the load order
  TRedMapaRedes* Redes = nullptr;  // owned
  // The moving map's routing and route-detailing threads, made by the viewer on first need;
  // owned, and ended before the maps they search go.
  TThreadQRB* ThreadRouting = nullptr;
  TThreadQRB* ThreadDetallado = nullptr;
  std::atomic<bool> CargandoChart{false};
  VectorP<TMapa> VecCharts{5, 5, true};   // load order, owns the maps
  VectorP<TMapa> VecOrden{5, 5, false};   // display order, front first, reliefs at the back
  TMapa ChartUnion;
  int ModoChartUnion = 0;
  TListaRelievesCharts* Relieves = nullptr;  // the document's relief list, not owned
  TMapa* MapaMundial = nullptr;              // owned
  TIndiceMapas* IndiceMapas = nullptr;       // the document's map catalogue, not owned
  TMapMixerRules Reglas;

 private:
  bool Es_Cargado(const TMapa* m) const;
  // Load-order index of the map, -1 if not loaded.
  int Indice_Carga(const TMapa* m) const;
  // Takes the map out of both orders and deletes it.
  void Borra_Mapa(TMapa& m);
  bool Elimina_Mapas_Extra_Excepto(int tipo, const TMapa* nuevo, DString* error);
  // One map of the paint list (back to front).
  bool Pinta_Mapa_Raster_pda(IDCcoord& dc, TMapa& m, TParamsPintarCharts& params, TParamsSubTDib* sub, int k,
                             int pintados, int nRelieve, int nEntradas);
  // BuscaTramoVectorial's search; network cells that cannot be read throw out of it.
  bool BuscaTramoVectorial_Red(TDadesCamiCurt& d);
};

// Snaps p to the detailed road network of one map (radio in/out); false when the map has no
// vector data or no network.
bool Localiza_Nodo_o_Carretera_M(TMapa& mapa, const TPuntoCoord& p, float& radio, bool flag,
                                 TLocalizedRedNodoCarret& resultado);
