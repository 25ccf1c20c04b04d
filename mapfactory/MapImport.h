#pragma once
// TMapImport: the map factory's entry for a creator file and the base of the vendor
// importers. One importer lives for one run: it reads the run's configuration ("version.ini",
// the creator file, "map.cfg"), names the map and runs the generation pipeline, leaving the
// source-specific steps to its virtual operations. Steps fail by throwing a text (const char*
// or DString); MapImport catches it once and makes it the run's error.
#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/proyecciones/proyeccion.h"

class TMapa;
class TTempsLocal;
class TMapaVectorial;
class TMapStats;
class TMonitorProc;
class TPolilineaCoords;
class TCjtoPolilineasCoords;
class TMapaVectorialFastCreator;
class TTablaSimplific;
class TInfoCarrilesMap;
class TRedCreatorBase;
class TRedMapa;
class TIndiceGeoCodesMPVFCreator;
struct TParamsCreateVect;

// A list of layer numbers (or functional classes) with a membership test.
// The TMC codes both network steps of a run share: 64-bit ids with their texts, by id.
class TTablaTMCs {
 public:
  struct TId64strTMC {
    int64_t id = 0;
    DString texto;
  };
  std::vector<TId64strTMC> lista;
};

class TListaCapas {
 public:
  void Anyade(int capa) { capas.push_back(capa); }
  // Adds every number of a comma-separated text; empty words are passed over.
  void Anyade_Lista(const char* texto);
  bool Contiene(int capa) const;
  bool Busca(int capa) const { return Contiene(capa); }
  int Numero() const { return (int)capas.size(); }
  int operator[](int i) const { return capas[(size_t)i]; }
  void Vacia() { capas.clear(); }

 private:
  std::vector<int> capas;
};

// Codes in ascending order as the warnings list them: "10752 [0x2A00], ...".
DString Lista_Codigos_MP(const std::set<int>& codigos);

// One source to be saved into the fast vector map: a loaded map (its entities) or a map file
// read entity by entity.
// What the first save of a source file in bands of cell rows learnt of its records: the
// entities each one gave and the level-0 rows they cover, so that the later bands pass over
// the records that give them nothing without reading them.
struct TFilasRegistros {
  struct TRegistro {
    int32_t fila0 = INT_MAX, fila1 = INT_MIN;  // none when fila0 > fila1
    int32_t entidades = 0;
  };
  std::vector<TRegistro> registros;
  bool completas = false;  // the first save read the whole file
};

struct TMapaListaParaMPVF {
  TStringNomFitx fichero;
  TFilasRegistros filas;
  TMapa* mapa = nullptr;  // not owned
  int capa = -1;          // -1: every layer
  int nivel = 10000;      // the highest upper level the entry takes part in
  int primero = -1;       // first entity index; negative: the running index at the first save
  uint8_t unifica = 0;
  const uint8_t* velocidades = nullptr;  // per source entity, may be null
  const uint8_t* estructuras = nullptr;  // per source entity, may be null
  const TInfoCarrilesMap* carriles = nullptr;  // lanes per source entity, may be null
  int registros = 0;                           // entries of the speed and structure tables
  // What the progress texts call the entry.
  DString Nombre() const;
};

// Entities and points per layer that reached at least one level.
class TStatsCapaLevels {
 public:
  struct TStatUnaCapa {
    int id = 0;
    DString nombre;
    int nv = 0;
    int64_t np = 0;
  };
  // indice >= 0: an entity met again (in another band of rows) is counted once.
  int Anyade(int id, const TCapaPolilineas* capa, int puntos, int indice = -1);
  void Guarda_Stats(DString& texto) const;
  std::vector<TStatUnaCapa> filas;

 private:
  // The entities counted, a bit each from the first index met (a level's indices run on from
  // one base), so that a million entities cost 125 KB.
  bool Marca(int indice);
  int base = -1;
  std::vector<uint64_t> contadas;
};

class TMapImport {
 public:
  // Bits of flags.
  enum : uint32_t {
    Navteq = 1u << 0,
    TeleAtlas = 1u << 1,
    RX = 1u << 2,
    BorraBarrios = 1u << 6,
    CreaSoloRed0 = 1u << 7,
    CopyAllLayers = 1u << 8,
    LittleVersion = 1u << 9,
    LeftDriving = 1u << 10,
    UsePOIIndex = 1u << 11,
    UseTMC = 1u << 12,
    Subcarpetas = 1u << 13,
    AvoidCopyTempFiles = 1u << 14,
    UseGeocoding = 1u << 15,
    ShowFullStats = 1u << 16,
    NoLanes = 1u << 17,
    NoHInfo = 1u << 18,
    UseZipIndex = 1u << 19,
    DuplicateFrontierStreets = 1u << 20,
    SpeedMPH = 1u << 21,
    DecompressOnly = 1u << 22,
    IndexPOIByCategory = 1u << 23,
    EliminateRepeatedIds = 1u << 24,
    NotRoutableMap = 1u << 25,
    SaveMPVMaps = 1u << 26,
    UseSM = 1u << 27,
    UseCompatibleDBFHeads = 1u << 28,
  };

  explicit TMapImport(const TStringNomFitx& creatorFile);
  virtual ~TMapImport();
  TMapImport(const TMapImport&) = delete;
  TMapImport& operator=(const TMapImport&) = delete;

  // ---- the entry
  // Runs the factory for one creator file, chosen by its extension (ignoring case); false
  // with the reason in err. Nothing leaves it as an exception. A null monitor runs unwatched.
  static bool MapImport(const char* creatorFile, TMonitorProc* proc, DString& err);
  // A batch: its members "map1" .. "map100" in turn, up to the first empty key.
  static bool Importa_Varios(const TStringNomFitx& batchFile, TMonitorProc& proc, DString& err);
  // The side jobs of the entry.
  // Links the road networks of the pairs of compiled maps a link file names ("path",
  // "linkA1".."linkA100", "linkB1".."linkB100") and rewrites their node records; false with
  // the error text at the first pair that fails.
  static bool Unifica_Mapas(const TStringNomFitx& file, TMonitorProc& proc, DString& err);
  // Every border node of a that lies on a border node of b links both ways (old links
  // between the two dropped first).
  static void Linka_Redes_vmap(TRedMapa& a, TRedMapa& b);
  static void Linka_Dos_Nodos(TRedMapa& a, int i, int nodo_a, TRedMapa& b, int j, int nodo_b);
  // The newest numbered version of a file in its folder ("map" -> "map_12"); unchanged
  // when there is none.
  static TStringNomFitx BuscaUltimo(const TStringNomFitx& file);
  static bool Crea_Mapa_Edificios_Teleatlas(const TStringNomFitx& file, TMonitorProc& proc, DString& err);
  static bool Importa_CNIG(const TStringNomFitx& file, TMonitorProc& proc, DString& err);
  static bool FormatConversion(const TStringNomFitx& file, TMonitorProc& proc, DString& err);

  // The pipeline: the configuration steps, then the source's steps. Every failure ends in
  // false and its text in err; nothing thrown by a step leaves it.
  bool GenerateMap(TMonitorProc& proc, DString& err);
  // The same steps, letting a step's thrown text out.
  bool Genera_Pasos(TMonitorProc& proc, DString& err);

  // ---- configuration (each throws its error text)
  void LeeVersionIni();
  bool LeeConfigData();
  // Forms the map name, takes the build counter of "autonum.ini" and stores the next one;
  // answers the number taken.
  int SetMapName();
  // "map.cfg" of the formats folder; false with the reason.
  bool LeeMapConfig(DString& err);
  // The level pyramid for a map of that many metres east-west and north-south.
  bool SetParams(TParamsCreateVect& params, int width, int height);

  // The configuration folder of the factory when "version.ini" names none: "MapFactory/" in
  // the application-data folder. Ends in "/".
  static DString Carpeta_Config_Defecto();
  // The file of that name in the folder, its name compared ignoring case when no exact match
  // exists; the exact path when none matches.
  static TStringNomFitx Busca_Archivo_SinCaso(const DString& folder, const char* name);

  // ---- source-specific operations
  virtual void Crea_Mapa_SM(TMapa& map, TMonitorProc& proc);
  virtual bool Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString& extras, TMonitorProc& proc,
                            DString& err) = 0;
  virtual TRedCreatorBase* GetNetworkCreator() = 0;
  virtual TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase& creator, unsigned int mode,
                                                      TRedMapa& detailed) = 0;
  // With UseGeocoding the importer's address-index builder (mode: 1 with UseZipIndex, plus 2
  // with DuplicateFrontierStreets), held by the network builder, with the writer's languages,
  // the map version and "addCountryName"; without it none.
  std::unique_ptr<TIndiceGeoCodesMPVFCreator> Prepara_Indice(TRedCreatorBase& creator, TRedMapa& detailed,
                                                             TMapaVectorialFastCreator& w);
  virtual void CreateDetailedNetwork(TRedCreatorBase& creator, TRedMapa& detailed, TTablaTMCs& tmc,
                                     TStringNomFitx& networkMap, TMonitorProc& proc, DString& err) {}
  virtual void CreateSimplifiedNetwork(TMapa& map, TRedMapa& fast, TRedMapa& detailed, TStringNomFitx& networkMap,
                                       TMonitorProc& proc, int firstIndex, TMapStats& stats, TTablaTMCs* tmc) = 0;
  virtual bool Cambia_Capa_SM(TPolilineaCoords& entity) { return true; }
  virtual bool GetLanesInfo(TStringNomFitx& file) { return false; }

  // ---- the run's configuration
  TStringNomFitx creatorFile;
  int serieId = 0;
  int pinceladas = 1;
  int versionMpvf = 17;
  int codepage = 0, outputCodepage = 0;
  int internationalId = 0;
  int factorX = 3000, factorY = 3000;
  int celdasX = 1, celdasY = 1;
  int nodosCeldaRed0 = 1000, nodosCeldaRed1 = 1000;
  int mapType = 0;
  int maxItems = 0;
  int formatoFuentes = 0;  // 0 shapefiles, 1 MP, 2 text
  bool hayRectangulo = false;
  uint32_t flags = 0;

  DString nombreFecha{"07t1"};
  DString mapsPath;
  DString nomMapa;
  DString keyboard;
  DString carpetaTexturas;  // creator key "textures": the images of textured buildings
  DString nombreCapas;
  DString poiIcons{"poi_icons.cbmp"};
  DString descripcion;
  DString carpetaConfig;
  DString carpetaFormats;
  DString mapDetailedBorder;
  DString notAddCountryGeocode;
  DString layersDefault{"layers"}, layers{"layers"};
  DString carpetaClay, carpetaPoiIcons;
  DString carpetaDetailedBorders;
  DString nomMapaZ2;
  // "map.cfg"
  DString nombresParciales, mapList, mapListAux, mapListPoligons, mapListPoligonsFar, mapListBorders, mapListPOIs,
      simplifiedMapList, capasNoUsarCfg, mapListConfigFiles, additionalMapList, networkMap, localityMap,
      roadRestrictionsMap, administrativeTree, cityCenter, theMap, POIMap;
  DString capasNoUsar;
  DString POIMapFormat, addCountryName;
  TRectCoord rectangulo;
  Vector<DString> niveles{4, 4};
  TProyeccion proyeccion;
  TListaCapas capasRed1, funcClassRed1;
  Vector<DString> src{4, 16}, sro{4, 16}, sra{4, 16};
  TListaCapas capasNoUsarLista;

  // ---- working folders, configuration copy, decompression and joining (begin)
  // (mapImport_fuentes.cpp). Steps throw a text (const char* or DString) on failure; what
  // they need of the run's configuration comes as arguments.

  // What the steps work on: the output and temporary folders (ending in "/") and the
  // working folders that hold the vendor files, one per area.
  TStringNomFitx carpetaSalida, carpetaTemp;
  Vector<DString> carpetas;

  // Makes "output_" + nombreFecha and "temp_" + nombreFecha + "/" + creator name beside the
  // creator file; unless sinCarpetas, builds the working folders from the src folders (their
  // area subfolders with subcarpetas) and the subfolders of the sro folders.
  void Prepara_Lista_Carpetas(const TStringNomFitx& creador, const char* nombreFecha, const Vector<DString>& src,
                              const Vector<DString>& sro, bool subcarpetas, bool sinCarpetas);
  // An "ax" folder holds the auxiliary file set of an area.
  static bool EsCarpetaAx(const char* carpeta);
  // Copies the files of carpetaFormats matching each pattern of the comma list into carpetaTemp.
  void CopiaArchivosConfiguracion(const char* carpetaFormats, const char* patrones, TMonitorProc* monitor);
  bool Copy_File(const TStringNomFitx& origen, const TStringNomFitx& destino);
  // Newer deliveries: files prefijo + word + ".*" of the i-th sra folder (and its subfolders)
  // replace those of the i-th src folder; the same files are deleted from the sro folders.
  void UpgradeExternalFiles(TMonitorProc* monitor, TMapStats& stats, const Vector<DString>& src,
                            const Vector<DString>& sro, const Vector<DString>& sra, const char* palabras,
                            const char* prefijo);
  static void UpgradeExternalFiles(const char* de, const char* a, const char* patron);
  // Unpacks the ".tar.gz" and inflates the ".gz" files of the working folders in place.
  void Descomprime_Archivos_GZ(TMonitorProc* monitor, TMapStats& stats);

  // Joins each layer of mapList (ordinary folders) and mapListAux ("ax" folders) into
  // carpetaTemp: shapefiles (formato 0) as ".shp" + ".shx" + ".dbf", MP and text sources as
  // one file named elMapa. Outputs already there are kept.
  void JoinFiles(TMonitorProc* monitor, TMapStats& stats, const char* mapList, const char* mapListAux,
                 const char* prefijo, int formato, const char* elMapa, bool dbfCompatibles);
  void Unifica_Todos_Archivos(const char* capas, TMonitorProc* monitor, bool ax, const char* prefijo,
                              bool dbfCompatibles);
  // modo 0: shapefile main files, modo 1: dBase tables.
  void Unifica_Archivos(int modo, const Vector<DString>& entradas, const TStringNomFitx& salida,
                        TMonitorProc* monitor);
  void UnificaArchivosDBF(const Vector<DString>& entradas, const TStringNomFitx& salida, TMonitorProc* monitor);
  void Unifica_Todos_Archivos_TXT(const char* capas, TMonitorProc* monitor, const char* prefijo,
                                  const char* elMapa);
  // ---- (end)

  // ---- TeleAtlas corrections (begin) (mapImport_correcciones.cpp)
  // For each working folder and each name N of simplifiedMapList, the first "*_N.shp" gets a
  // simplified copy beside it ("esp_nw" -> "esp_r-nw") with its table; a copy already there
  // is kept. Throws a text on failure.
  void Simplifica_SHPs_Originales_TA(TMonitorProc* monitor);
  // Every entity reduced (Douglas-Peucker, 2 metres in the import's projection).
  void Simplificar_Capa_NW(TMapaVectorial& mapa, TMonitorProc* monitor);
  // The table of the network file (its name with the extension "dbf"): FRC becomes the
  // system's road class and the route number goes in front of the street name, once: the
  // marker file (extension "dbfok") says it was done. A table without FOW stays as it is.
  void Fusiona_Campos_FRC_TOW(const TStringNomFitx& red, TMonitorProc* monitor);
  // ---- (end)

  // ---- content saving (begin) (mapImport_guardar.cpp)
  // Saves one entry into levels desde..hasta, rows a..b (a < 0: all); indice is the running
  // entity index over the whole map. x: simplification tolerance in metres (0 or less none).
  void Guarda_Poligonos_MPVF(TMapaVectorialFastCreator& w, TMapaListaParaMPVF& entrada, int desde, int hasta, int a,
                             int b, TMonitorProc* proc, int& indice, TListaCapas& noUsar, TListaCapas& huerfanas,
                             double x, TStatsCapaLevels* stats, TTablaSimplific* simplific);
  void Guarda_Poligonos__MPVF_0(TMapaVectorialFastCreator& w, const TStringNomFitx& fichero, int capa, int desde,
                                int hasta, int a, int b, TMonitorProc* proc, int& indice, TListaCapas& noUsar,
                                TListaCapas& huerfanas, double x, TStatsCapaLevels* stats,
                                const uint8_t* velocidades = nullptr, const uint8_t* estructuras = nullptr,
                                TTablaSimplific* simplific = nullptr, const TInfoCarrilesMap* carriles = nullptr,
                                int registros = 0, TFilasRegistros* filas = nullptr);
  // The per-entity hook of a source read while saving: hands the entity to the writer and
  // always drops it, so that a source is never held whole.
  static int FuncAnyadir_MPVF(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  TStringNomFitx GetNomFitx(const char* carpeta, const char* nombre, const char* extension) const;
  const char* GetMapExtension() const { return formatoFuentes == 2 ? "txt" : (formatoFuentes == 1 ? "mp" : "shp"); }
  int CalculaVersionRed() const {
    return versionMpvf >= 26 ? 59 : (versionMpvf == 25 ? 58 : (versionMpvf == 17 ? 55 : 57));
  }
  int GetCodif() const { return versionMpvf < 25 ? 1 : 2; }
  // The map's layer id of a Polish-format code (lines: the line type; polygons: 0x100000 +
  // the type; points: 0x300000 + type byte * 256 + sub-type); 16383 for any other code.
  static int MapMPLayers(int codigo);
  // The settlement layers.
  static bool IsLayerSM(int capa) { return capa >= 8193 && capa <= 8198; }
  // With SaveMPVMaps: a copy of the vector map as carpetaSalida + nomMapa + "_" + paso + ".mpv".
  void Save_Mapa_Debug(TMapaVectorial& v, const char* paso, TMonitorProc* proc);
  // Reads a source file into a vector map whose layers start as the map's layer styles (the
  // set's per-entity hook, when installed, sees every entity).
  bool Lee_Fuente(const TStringNomFitx& fichero, TMapaVectorial& v, TMonitorProc* proc, DString& error);
  // Reads one POI source into v through the hook installed on it (removed afterwards) and
  // moves its entities into destino; with sinRegistros they leave v's table behind. A source
  // that breaks off adds none: false after a warning.
  bool Anyade_Fuente_POI(const TStringNomFitx& fuente, TMapaVectorial& v, TMapaVectorial& destino, bool sinRegistros,
                         TMonitorProc& proc);
  // The map's editable vector map; a new empty one when it has none.
  static TMapaVectorial& Vectorial_Editable(TMapa& map);
  // The monitor's process and step texts, then its refresh.
  static void Textos_Monitor(TMonitorProc& proc, const DString& proceso, const DString& paso);
  // The calibration file that opens a prepared source as a map (mapImport_imp.cpp); throws
  // a text when it cannot be written. By name: name.imp for the source name.<extension>,
  // both in carpetaTemp; an empty name does nothing.
  void Crea_Archivo_IMP(const TStringNomFitx& imp, const TStringNomFitx& mapa, bool conCapas);
  void Crea_Archivo_IMP(const DString& nombre, bool conCapas);
  // The layer styles of the map (the ".clay" file).
  TCapasPolilineasMain capas{nullptr};
  // ---- (end)
  // Of the entities whose routing record has the same positive id only the first stays;
  // answers how many went.
  static int Elimina_IDs_repetidas(TMapaVectorial& map, TMonitorProc* proc);
  // Every entity's routing record dropped.
  static void Borra_Velocidad_Routing(TMapaVectorial& map);

  // ---- network-layer preparation and entity hooks (begin) (mapImport_redes.cpp)
  // The context of FuncProcesarSM: the map read, the entities seen, the code pages and the
  // source format.
  struct TDataFuncProcesarSM {
    TMapaVectorial* mapa = nullptr;
    int contador = 0;
    int outputCodepage = 0, codepage = 0;
    int formatoFuentes = 0;
  };
  // The context of FuncAnyadir_Borders: the source format and whether the source is RX.
  struct TDataFuncAnyadirBorders {
    int formatoFuentes = 0;
    uint8_t rx = 0;
  };
  // Settlement points: the name goes from the source code page to the output one; an MP
  // entity stays only as a point of a settlement layer (its code mapped to the layer).
  static int FuncProcesarSM(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  // Border lines: an MP entity gets its mapped layer and stays only when of kind 7.
  static int FuncAnyadir_Borders(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  // Every entity becomes lines: the rings of a polygon part one from another, and a line of
  // more than 3000 points is halved until none is. The rectangles are made again. nombre:
  // the map's file name, for the progress text.
  static void Explota_Poligonos(TMapaVectorial& mapa, TMonitorProc& proc, const char* nombre = "");
  // Each entity takes its settlement layer (Cambia_Capa_SM) and lets go of its layer.
  void Prepara_Capas_SM(TMapaVectorial& mapa);
  // The simplified network's cleaning: lines joined, roundabouts removed, short pieces and
  // loops removed (not for MP sources), lines joined again.
  void Simplifica_Red(TMapaVectorial& mapa, TMonitorProc& proc, TMapStats& stats);
  // Lines joined per road class 0 to 4.
  void Simplifica_Red_Capas(TMapaVectorial& mapa, TMonitorProc& proc, TMapStats& stats);
  // Navteq streets of the simplified network (context: TDataFuncSteetsNivel2): the street's
  // record read, its speed and layer set by the vendor rules; it stays when routable and
  // chosen by "capasRed1" (its layer) or "funcClassRed1" (its functional class).
  static int FuncAnyadir_Steets_Nivel2(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  // ---- (end)

  // ---- settlement and border maps (begin) (mapImport_bordes.cpp)
  // The coast, the national borders and the subdivision borders as lines, into map: an RX
  // source has no countries map, only the maps of mapListBorders. Throws a text on failure.
  void Crea_Mapa_Borde_Exterior(TMapa& map, TMonitorProc& proc);
  // The lines of the map nombre (in carpetaTemp) that do not run along lines already in
  // borde are added to it, of layer capa (-1: their own).
  void Anyade_Fronteras_SubZona(const char* nombre, TMapaVectorial& borde, TMonitorProc& proc, int capa);
  // ---- (end)

 protected:
  // What the importer's source is called in its messages.
  virtual const char* Datos_Fuente() const = 0;
  // Configuration files copied, newer deliveries, decompression and joining.
  void Prepara_Fuentes(TMonitorProc& proc, TMapStats& proceso);
  // The steps after the preparation, up to the checksummed map of that name.
  bool Genera_Mapa(TMonitorProc& proc, DString& err, TMapStats& raiz, TMapStats& proceso, const TStringNomFitx& vmap,
                   const TTempsLocal& inicio);
  // The simplified network's map, once read and cleaned, compiled into fast: two-way roads of
  // network level 1 (layer "Nivel1"), road ids from firstIndex, border joints from detailed;
  // then the routing records dropped and the lines joined per road class.
  void Compila_Red_Simplificada(TMapaVectorial& v, TRedMapa& fast, TRedMapa& detailed, TMonitorProc& proc,
                                int firstIndex, TMapStats& stats);
  // The projection file copied as "default.prj" into the folder; throws when it cannot be.
  void CreaDefaultPrj(const TStringNomFitx& origen, const TStringNomFitx& carpeta);
  // The text of a step this program does not carry yet, thrown as a DString.
  [[noreturn]] void Paso_No_Disponible(const char* paso) const;
};

// Binds MapImport as the engine's map importer (SetFuncImportaMapas) and the topographic river
// joining as the viewer's (SetFuncUnirRios); at start-up.
void Enlaza_Importador_Mapas();
