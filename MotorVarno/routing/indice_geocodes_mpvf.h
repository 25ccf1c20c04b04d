#pragma once
// The address index of a map: the administrative areas (countries, regions, municipalities and
// their parts), the street-type words, the postcodes, a keyboard text and the streets of every
// municipality with their road segments and house-number ranges, stored as one block inside a
// fast vector map or a zone map, right after the road networks; a POI index with its own name
// tree follows in fast vector maps. Fast vector maps keep their file and load the tables on
// demand (lazy); zone maps read everything at open (full).
//
// Block, little-endian; positions are absolute in the map file; zlib parts are memory-deflate
// streams:
//   head        int32 version (1..8); [v2] int32 compression code; uint32 16; uint32 36 (group
//               record); uint32 area record (100 up to v3, 16 later); uint8 4; 4 zero bytes;
//               int32 prefixes; [v3] int32 suffixes; int32 areas, streets, groups; int32
//               street data size
//   prefixes, [v3] suffixes: up to v5 binary texts; v6 int32 size, int32 packed size, zlib of
//               the texts each ended by a zero
//   areas       [v4] int32 names size, 4 float32 main rectangle (W S E N); [v6] int32 packed
//               names size; the records; [v4] the names (zlib from v6). Records up to v3: 80
//               bytes name, int16 level, uint16 parent, 4 float32 W S E N. From v4: uint32 name
//               offset, int8 level, uint8 flags (bit 0 sub-areas, bits 5..7 parent bits 16..18
//               from 65,535 areas on), uint16 parent, 4 uint16 edges quantised over the main
//               rectangle in 65,526 steps
//   [v5]        int32 end of the area name tree, the tree (keys N(country) "#" N(area))
//   [v4] postcodes: int32 count, uint32 width; texts count x width ([v6] int32 packed size,
//               zlib); areas int16 each (v4, v5) or [v6] int32 size and one coded series
//   [v4] keyboard: int16 units, the UTF-16 units
//   street groups, 36 bytes each: 4 uint16 area words, 8 bytes name start, int32 data offset,
//               int32 stream offset, int32 size, int32 packed size, int32 streets
//   streets     the zlib stream of every group with streets, one after the other
// Street record: uint16 length, uint16 segments, 4 uint16 area words (the last non-zero one is
// the municipality), int16 prefix, int16 suffix, the segments (12 bytes up to v3, 16 later:
// int32 road segment, int32 node, int16 x 2 first range, [v4] int16 x 2 second range), the
// name zero-ended.
// POI index: int32 tree position, uint8 typed keys, uint8 x bits, uint8 y bits, uint8 shift,
// int32 x origin, int32 y origin, the POI records (binary text name, uint16 points, packed
// offsets), the POI name tree.
//
// Locks: the index lock serialises the searches, the street cache and the on-demand tables; it
// is always taken before the map file's lock, which every read of the file holds.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/routing/arbol_ternario.h"

class BMString;
class TAlternativasRuta;
class TFicheroQRB;
class TFicheroThreaded;
class TGeoCode;
class TMapaVectorialFast;
class TMonitorProc;
class TNodoStatsMPVF;
class TRectCoord;
class TRedMapa;
struct TExtRoutingInfo;
class TIndiceGeoCodesMPVF;

// Position of patron in texto, case and accents ignored; -1 when absent.
int DstrstrIa(const char* texto, const char* patron);

// Area record up to version 3.
struct TAreaAdmin_CMP_v1 {
  char nombre[80] = {0};
  int16_t nivel = 0;
  uint16_t padre = 0xFFFF;
  float rect[4] = {0, 0, 0, 0};  // W S E N, degrees
};

// Area record from version 4; the name is an offset into the names text.
struct TAreaAdmin_CMP_v2 {
  uint32_t nombre = 0;
  int8_t nivel = 0;
  uint8_t flags = 0;
  uint16_t padre = 0xFFFF;
  uint16_t rect[4] = {0, 0, 0, 0};  // W S E N, quantised
  // -1 none.
  int GetParent(int numero_areas) const;
};

// One road segment of a street.
struct TTramoCalle_v2 {
  int32_t id_tramo = -1;
  int32_t id_nodo = -1;
  int16_t num[4] = {0, 0, 0, 0};  // first range first, last; second range first, last
};

// A street record inside the street data (read in place, every field bounded by the record).
class TCalleCMP {
 public:
  TCalleCMP() = default;
  TCalleCMP(const uint8_t* d, int disponible) : datos(d), disponible(disponible) {}
  // The record, its segments and its zero-ended name lie inside the bytes available.
  bool Valida(int version) const;
  bool Nula() const { return !datos; }
  int Longitud() const { return U16(0); }
  int NumTramos() const { return U16(2); }
  uint16_t Area(int k) const { return U16(4 + 2 * k); }
  int16_t Prefix() const { return (int16_t)U16(12); }
  int16_t Suffix() const { return (int16_t)U16(14); }
  TTramoCalle_v2 Tramo(int i, int version) const;
  const char* Nombre(int version) const;
  // The last non-zero area word, else word 0.
  uint16_t id8() const;
  // -1 when the street's area differs; otherwise the position of the pattern in the street's
  // normalised name (0 for an empty pattern), the name given back.
  int Compara8(uint16_t area, const BMString& patron, int version, DString& nombre, int codepage) const;
  // The position of texto in the name, case and accents ignored; -1 also for another area.
  int Compara8(uint16_t area, const DString& texto, int, int version) const;
  // The segment of that road id (its index, out filled), -1 when none.
  int Busca_Tramo_por_Idtramo(int id, int version, TTramoCalle_v2* out) const;
  const TTramoCalle_v2* Busca_Tramo_por_Idnodo(int, int) const { return nullptr; }
  // The segment of a house number, -1 when the street has none.
  int Busca_Tramo_por_num(int numero, int version, float& proporcion, bool& primero, TTramoCalle_v2& out) const;
  // The lowest and highest positive house number of the street (0, 0 none).
  void GetIntervaloNumeracion(int& bajo, int& alto, int version) const;
  static int TamTramo(int version) { return version >= 4 ? 16 : 12; }
  // Appends a record; throws "Too big street" above 65,535 bytes.
  static void Compone(std::string& out, const uint16_t areas[4], int16_t prefix, int16_t suffix,
                      const std::vector<TTramoCalle_v2>& tramos, const char* nombre, int version);

  const uint8_t* datos = nullptr;
  int disponible = 0;

 private:
  uint16_t U16(int o) const { return (uint16_t)(datos[o] | (datos[o + 1] << 8)); }
};

// A street group record.
struct TGrupoCalles {
  uint16_t key[4] = {0, 0, 0, 0};
  char nombre[8] = {0};
  int32_t off_datos = 0, off_zip = 0, tam = 0, tam_zip = 0, numero = 0;

  void Init(const TCalleCMP& calle, int version);
  bool EsNulo() const;
  uint16_t id8() const;
  // -1 when the group's area is below area, 1 above, 0 equal.
  int Compara8(uint16_t area) const;
};

// A POI record: its name and places.
class TPOI {
 public:
  // Reads the record at the file's position; all: every point (from the recorded position),
  // else the first one when the POI has none yet. Answers the record's position; throws a
  // text on a damaged record.
  int Read(TFicheroQRB& f, uint8_t xbits, uint8_t ybits, uint8_t shift, const TPointIG& origen, bool todos);
  // Writes (file open for writing) or reads the record; answers its position.
  int Serialize(TFicheroQRB& f, uint8_t xbits, uint8_t ybits, uint8_t shift, const TPointIG& origen, bool todos);
  // Bits of the packed offsets over a box.
  static void CalculaBitsCoordenada(const TRectCoord& caja, uint8_t& xbits, uint8_t& ybits, uint8_t shift);
  bool operator==(const TPOI& o) const { return nombre == o.nombre; }

  std::vector<TPuntoCoord> puntos;
  DString nombre;
  int32_t numero = 0;    // points as stored
  int32_t posicion = -1;  // record position
};

// An administrative category of the builders.
struct TCategoriaAdmin {
  DString nombre;
  int32_t nivel = 0;
};

// One administrative area in the data tree.
class TAreaElemGPS : public TElementoGPS {
 public:
  TAreaElemGPS(TIndiceGeoCodesMPVF* indice, int area, TElementoGPS* padre);
  ~TAreaElemGPS() override;

  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Nom__Elemento(DString& texto) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  int GetNumeroSubAreas(int area) const;
  void Calcula_ncalles();
  bool operator<(const TAreaElemGPS& o) const;

  TIndiceGeoCodesMPVF* indice;
  int32_t area;
  std::unique_ptr<std::vector<std::unique_ptr<TAreaElemGPS>>> hijos;  // built on first request, by name
  int32_t ncalles = -1;
};

class TIndiceGeoCodesMPVF {
 public:
  TIndiceGeoCodesMPVF(TRedMapa* red = nullptr, int codepage = 0, const char* fuente = nullptr,
                      TMapaVectorialFast* mapa = nullptr);
  virtual ~TIndiceGeoCodesMPVF();
  TIndiceGeoCodesMPVF(const TIndiceGeoCodesMPVF&) = delete;
  TIndiceGeoCodesMPVF& operator=(const TIndiceGeoCodesMPVF&) = delete;

  // ---- the block
  // Reads the block at the file's position. lazy: keeps the file for later reads (the map file,
  // shared with the map's cell loaders); otherwise reads every table and keeps no file. Every
  // packed part is checked whole: a damaged block fails with the reason appended to error.
  // Runs on an index no other thread sees yet, so it takes only the file's lock (a caller may
  // hold it already, as the map's opener does).
  bool Lee_Fitx(TFicheroThreaded& f, bool lazy, int datum, DString& error);
  // Writes the block at the file's position; false with the reason.
  bool Guarda_Fitx(TFicheroQRB& f, int codificacion, TNodoStatsMPVF* stats, TMonitorProc* monitor, DString& error);
  bool LeeVectorStrings(std::vector<DString>& v, int n, TFicheroQRB& f, bool saltar, DString& error);
  void GuardaVectorStrings(const std::vector<DString>& v, TFicheroQRB& f);
  // The area part at the recorded position; false when it is damaged.
  bool Lee_Areas_2(TFicheroQRB& f, DString& error);
  // The names stay offsets into the names text: nothing to convert.
  void ModificaPtrAreasV2(bool) {}
  void Calcula_Props_rect_main();
  void Calcula_Flags_Areas();
  // The root area element anew (the old one's references are cancelled first).
  void Crea_AreaElemGPS();

  // ---- tables
  void Alloca_Tablas(bool lazy);
  void Alloca_Postcodes();
  int64_t Memoria_Estimada() const;
  bool HayInfoGeocoding() const { return true; }
  // A POI index that holds POIs (an empty one is known after Mira_POIs).
  bool HayPOIs() const { return pos_pois > 0 && !pois_vacios; }
  // Reads the POI index header: an index whose tree follows its header holds none. Part of
  // reading, like Lee_Fitx: before the index is shared, under the file's lock only.
  void Mira_POIs();
  // No area, no street and no POI.
  bool Vacio() const { return numero_areas <= 1 && numero_calles == 0 && !HayPOIs(); }
  const wchar_t* GetCountryKeyboard() const;
  bool GenerateRandomGeocode(TGeoCode&) { return false; }
  static int GetVersion(int version_mapa);

  // ---- on demand (lazy mode)
  void LoadPrefixesSuffixes();
  void UnloadPrefixesSuffixes();
  void Lee_Areas();
  void Lee_Zips();
  // The first street of a group and the bytes of the group; false when the group cannot be
  // read (it then holds no streets).
  bool LoadCache(int grupo, int area, TCalleCMP& calle);
  // Hands each street of the groups that may hold area's streets to visita (any area's: the
  // caller checks), until visita returns true; true when it did.
  template <class F>
  bool Recorre_Calles(int area, F visita);
  void ClearCache();
  // Where each street of a group starts and which streets each area has, with their
  // normalised names once computed: kept apart from the street cache (a refill reads the same
  // bytes), so a search visits only its area's streets and normalises each name once.
  struct TSufijos {
    std::string texto;             // the area's normalised names, each ended by a NUL
    std::vector<uint32_t> inicio;  // where each name starts in texto
    std::vector<uint32_t> orden;   // each suffix as name << 8 | offset, sorted by its bytes
    // Each suffix's first four bytes, the first one highest, zeros past its end: a text of up to
    // four bytes is found, counted and followed without touching the names.
    std::vector<uint32_t> clave;
    // Per suffix, how many of its first bytes (at most four) an earlier suffix of its name starts
    // with, | 128 when it is the whole name: it is a text's first place in the name when the text
    // is longer than that.
    std::vector<uint8_t> repite;
    static const unsigned kRepiteMax = 4;
    // Where the suffixes starting with each byte begin in orden (257 entries, the last its end).
    std::vector<uint32_t> por_byte;
    // A one-byte text's answer, per byte the names hold (by byte): the names holding it, those it
    // ends and those it is, and the bytes after its first place. entera false: a longer
    // character follows somewhere, read from the names.
    struct TUno {
      uint8_t byte = 0;
      bool entera = true;
      int32_t n = 0, exactas = 0, finales = 0;
      uint64_t siguientes[4] = {0, 0, 0, 0};
    };
    std::vector<TUno> unos;
    bool usable = true;            // false: a name too long or too many names for the packing
  };
  struct TGrupoIndexado {
    bool hecho = false;
    std::vector<uint32_t> offsets;  // of each street from the group's first one
    std::unordered_map<uint16_t, std::vector<int32_t>> por_area;
    std::vector<std::string> nombres;  // empty: not computed yet
    // Per name, the bytes it holds and its pairs of adjacent bytes, each folded to 64 bits: a name
    // lacking any bit of a text's cannot hold the text.
    std::vector<uint64_t> letras, pares;
    // Per area, its names' suffixes in byte order (built on the first search in the area).
    std::unordered_map<uint16_t, TSufijos> sufijos;
    // What a result shows of each street, kept when the street cache lets the group go: a search
    // that needs no record then reads nothing from the file.
    struct TResumen {
      int16_t prefix = -1, suffix = -1;
      int32_t bajo = 0, alto = 0;  // the house numbers
      uint32_t nombre = 0;         // in nombres_calles
    };
    std::vector<TResumen> resumen;
    std::string nombres_calles;  // the names as stored, each ended by a NUL
  };
  static void Mascaras(const char* s, size_t n, uint64_t& letras, uint64_t& pares);
  // The suffixes of an area's names in a group (its streets ks), null when they cannot be packed;
  // names are normalised on the way.
  const TSufijos* Sufijos_Area(TGrupoIndexado& g, uint16_t area, const TCalleCMP& primera,
                               const std::vector<int32_t>& ks);
  // A search's scratch: per street of the area its first place, and which hold the text.
  std::vector<uint32_t> primeras;
  std::vector<uint64_t> halladas;
  // The index of a group whose first street is given (built on first use).
  TGrupoIndexado& Indexa_Grupo(int grupo, const TCalleCMP& primera);
  const std::string& Nombre_Normalizado(TGrupoIndexado& g, int k, const TCalleCMP& calle);
  // An area's normalised name, computed once while the areas stay read.
  const std::string& Nombre_Area_Normalizado(int area);
  void ClearAreas();
  void ClearPostcodes();
  void ClearGeocodeCache();

  // ---- areas
  bool HayAreas() const { return areas_leidas; }
  int GetParentArea(int i) const;
  int GetNivelArea(int i) const;  // as stored
  int GetNivelArea2(int i) const;
  bool TieneSubAreas(int i) const;
  bool GetRectCoordArea(int i, TRectCoordf& r) const;
  const char* GetNombreArea(int i) const;
  const char* GetCountryName(int i) const;
  DString GetNamePais(int i) const;
  DString GetNameAreaRegions(int i) const;

  // ---- street-type words, postcodes
  int BuscaTipoPrefix(const DString& palabra) const;
  int BuscaTipoSuffix(const DString& palabra) const;
  const char* BuscaPostCodePorArea(int area, bool& mas);
  DString BuscaPostCodeListPorArea(int area);
  bool BuscaAreaPorPostCode(const DString& postcode, int& area);
  bool PostCode_a_Geocode(const DString& postcode, TGeoCode& g);

  // ---- streets
  // The street of an area that holds a road segment (the street's own area must be area).
  TCalleCMP Busca_Calle_por_Idtramo(int area, int tramo, TTramoCalle_v2* segmento);
  // The streets of an area.
  int Cuenta_Calles(int area);

  // ---- address searches
  // Answers the matches (which may exceed the results added), -1 when it cannot be answered.
  int Geocode_a_Coords(TGeoCode& consulta, VectorP<TGeoCode>& resultados, int flags, int max, DString& siguientes,
                       TPuntoCoord& referencia);
  int Busca_Area_Nom(const DString& pais, const DString& ciudad, const DString& postcode);
  // The same, asked of the index itself (Busca_Area_Nom keeps its answers).
  int Busca_Area_Nom_Indice(const DString& pais, const DString& ciudad, const DString& postcode);
  int Busca_Area_Nom2(TGeoCode& consulta, VectorP<TGeoCode>& resultados, int max, DString& siguientes, int flags);
  int Busca_Area_Idx(TGeoCode& consulta, VectorP<TGeoCode>& resultados, int max, DString& siguientes, int flags);
  void GetAreaData(TGeoCode& g, int area, bool con_posicion);
  int Busca_Calles(int area, TGeoCode& consulta, VectorP<TGeoCode>& resultados, int max, DString& siguientes,
                   int flags);
  bool InterpolaCoords(const TTramoCalle_v2& tramo, float proporcion, bool primero, TPuntoCoord& salida,
                       const TRectCoordf& caja);
  int Busca_Tramo_por_cruce(const TCalleCMP& calle, TGeoCode& consulta, VectorP<TGeoCode>& resultados, int max);
  int Busca_POIs(TGeoCode& consulta, VectorP<TGeoCode>& resultados, int max, DString& siguientes, int flags,
                 TPuntoCoord& referencia);
  static void Ordena_Lista_Geocodes(VectorP<TGeoCode>& resultados, bool por_calle);
  // Upper case, accents and special letters to plain letters, upper case again.
  static DString Normaliza(const DString& t, int codepage, bool segunda = true);
  static float CalcPropNumeros(int n, int16_t desde, int16_t hasta);
  static void Incre_Nums(int valor, int& bajo, int& alto);

  // ---- reverse geocoding
  int Busca_Siguiente_Area_Coords(int despues, const TPuntoCoord& p, int nivel_min, int nivel_max);
  bool Busca_Tramo(const TPuntoCoord& p, int tramo, int& area, TCalleCMP* calle, TTramoCalle_v2* segmento);
  bool Coord_a_Geocode(const TPuntoCoord& p, TGeoCode& g);
  bool GetAreaIdInfo(int area, TGeoCode& g);
  // An area's name as the city, with its regions and its postcode.
  void Pon_Ciudad_De_Area(int area, TGeoCode& g);
  bool IdTramo_a_Geocode(const TPuntoCoord& p, int tramo, double fraccion, DString&, TGeoCode& g);
  bool GetGeocodesTramo(const TPuntoCoord& p, int tramo, TExtRoutingInfo& info);

  // ---- hooks
  // The viewer's reference cancelling: called for the old root area element before it goes.
  typedef void (*TCancelaReferencias)(void* contexto, const TElementoGPS& e);
  static void Enlaza_Cancela_Referencias(TCancelaReferencias f, void* contexto);
  static void Desenlaza_Cancela_Referencias(void* contexto);
  // The roads leaving a node for the crossing search; unbound, the index's own network answers.
  typedef void (*TAlternativasNodo)(void* contexto, TRedMapa* red, int nodo, TAlternativasRuta& salida);

  // ---- fields
  std::unique_ptr<TAreaElemGPS> area_raiz;
  // The map's search of a better position for an area inside its box.
  bool (*ev_get_poi_rect)(void* mapa, const TRectCoordi& rect, const char* nombre, TPuntoCoord& posicion) = nullptr;
  void* contexto_poi = nullptr;
  TAlternativasNodo ev_alternativas_nodo = nullptr;
  void* contexto_alternativas = nullptr;
  int64_t pos_pois = -1;
  DString fuente;
  TernarySearchTree<POIIdx> arbol_pois;
  TernarySearchTree<AreaIdx> arbol_areas;
  TRedMapa* red = nullptr;  // not owned
  int32_t codepage = 0;
  int32_t version = 7;
  std::string nombres;  // area names, each zero-ended (version 4 on)
  int32_t tam_nombres = 0;
  float paso_x = 0, paso_y = 0;
  TRectCoordf rect_main;
  TMapaVectorialFast* mapa = nullptr;  // not owned, may be null
  std::vector<TCategoriaAdmin> categorias;
  std::vector<TPOI> pois;
  int64_t memoria_tablas = 0;
  int64_t tam_bloque = 0;
  int32_t codificacion = 1;
  std::vector<DString> prefixes, suffixes;
  uint32_t tam_registro = 16;
  uint32_t tam_grupo = 36;
  uint32_t tam_area = 0;
  uint32_t ancho_postcode = 0;
  int32_t numero_areas = 0, numero_calles = 0, numero_grupos = 0, numero_prefixes = 0, numero_suffixes = 0,
          numero_postcodes = 0;
  int32_t estado_prefixes = 0;  // -1 loaded for good, 0 not loaded, 1 loaded on demand
  int32_t tam_datos_calles = 0;
  int32_t tam_arbol_areas = 0;
  TFicheroThreaded* fichero = nullptr;  // lazy mode: the map file, not owned
  // Lock order: this lock, then the file's (queries read the file under both). Nothing that
  // holds the file's lock takes this one.
  TCriticalSectionQRB cerrojo;
  int64_t pos_datos_calles = 0, pos_prefixes = 0, pos_suffixes = 0, pos_areas = 0, pos_postcodes = 0,
          pos_arbol_areas = -1;
  // The tables: area records (both forms), groups, street data (full mode).
  std::vector<TAreaAdmin_CMP_v1> areas1;
  std::vector<TAreaAdmin_CMP_v2> areas2;
  bool areas_leidas = false;
  std::vector<TGrupoCalles> grupos;
  std::vector<uint8_t> datos_calles;
  // The street groups read from the file so far (empty: not read), the last use of each, and their
  // bytes: the least recently used go while more than kCacheCalles bytes are held.
  static const int64_t kCacheCalles = 16LL << 20;
  std::vector<std::vector<uint8_t>> cache_grupos;
  std::vector<uint32_t> uso_grupos;
  uint32_t reloj_grupos = 0;
  int64_t bytes_cache = 0;
  std::unique_ptr<VectorP<TGeoCode>> lista_cruces;
  std::vector<TGrupoIndexado> grupos_indexados;
  std::vector<std::string> areas_normalizadas;
  // Busca_Area_Nom's answers while the areas and postcodes stay read, by country, town and postcode
  // (with their code pages): typing in one town asks for it again and again.
  std::unordered_map<std::string, int> areas_halladas;
  std::string clave_area;  // Busca_Area_Nom's key, its buffer kept
  int64_t memoria_nombres = 0;
  // The suffixes' share of it, held to kMemoriaSufijos (beyond it they are built again).
  int64_t memoria_sufijos = 0;
  static const int64_t kMemoriaSufijos = 48LL << 20;
  bool areas_aparte = false;
  std::string postcodes;
  std::vector<int32_t> areas_postcodes;
  bool postcodes_leidos = false;
  std::wstring teclado;
  bool pois_tipados = false;
  bool pois_vacios = false;
  // The area name tree copied into memory (full mode).
  std::string arbol_areas_memoria;
  // Advanced search (streets with house numbers) is offered.
  int32_t busqueda_avanzada = 0;
  // The place of the block in the map file.
  int64_t posicion = 0, longitud = 0;

 private:
  bool Lee_Fitx2(TFicheroThreaded& f, bool lazy, int datum, DString& error);
  bool Lee_Postcodes(TFicheroQRB& f, DString& error);
  bool Lee_Prefixes(TFicheroQRB& f, DString& error);
  bool Lee_Grupos_Datos(TFicheroQRB& f, DString& error);
  // Runs a prefix search of the area tree.
  void Busca_Arbol_Areas(const DString& clave, SearchData<AreaIdx>& datos);
  void Alternativas_Nodo(int nodo, TAlternativasRuta& salida);
  static TCancelaReferencias cancela_referencias;
  static void* contexto_cancela;
};
