#pragma once
// The least address-index builder of compiled vector maps: from tables it is given (areas,
// street-type words, postcodes, streets with their segments and house-number ranges, points of
// interest) it compiles the address index of the map's version (areas in pre-order numbers,
// streets by area in groups of about 256 KiB, the area and POI name trees) and writes it with
// the index's own writer; then the POI index and the country list. The writer reaches it
// through its factory hook (Enlaza_Indice_GeoCodes_MPVF).
//
// Country list: int16 C; version 26 on, per country uint8 K then K times text name and
// uint8 language index; before 26 one text per country.
// POI index: int32 tree position, uint8 typed keys, uint8 x bits, uint8 y bits, uint8 16,
// int32 x and y of the map's south-west corner, the POI records, the POI name tree (keys: the
// type in four hexadecimal digits when typed, and the name from each of its words on).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mapfactory/area_admin_crt.h"
#include "MotorVarno/routing/red_creator_base.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

class TMapaVectorial;
class TMapaVectorialBase;
class TMonitorProc;
class TStringNomFitx;

// The address-index builder: collects the administrative tree, the streets with their
// segments and postcodes and the POIs of a map, compiles them into the index tables and writes
// the POI index and the country pre-list. Vendor variants build the tree from their own tables;
// this one reads it from the ".admxml" file beside the vector map.
class TIndiceGeoCodesMPVFCreator : public TIndiceGeoCodesMPVFEscritor, public TEntradaIndiceDirecciones {
 public:
  // opciones: 1 postcodes are keys of the area-name tree too; 2 a segment between two areas
  // is filed under both. excluidos: country names separated by ",".
  TIndiceGeoCodesMPVFCreator(TRedMapa* red, int codepage_fuente, int codepage_indice, const char* nombre = nullptr,
                             unsigned opciones = 3, const char* excluidos = nullptr);
  ~TIndiceGeoCodesMPVFCreator() override;

  virtual bool IndexGenerator(const char*, TMonitorProc*) { return true; }
  // The tree of the vector map's ".admxml" file.
  bool CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx& fichero_mapa, DString& error) override;
  // A map with an address index; an editable one whose roads carry house numbers or areas.
  bool HasGeocoginfInformation(const TMapaVectorialBase& mapa) override;
  void Pon_Datos_Red(const DString& carpeta, const TRectCoord& rect, bool restringe) override;
  // Upper-cases, maps three-letter codes to two, lower-cases; whether it is a program language.
  virtual bool LangCodeConversion(DString& codigo);

  void SetVersion(int version_mapa) { version = GetVersion(version_mapa); }
  bool LandCodeAdd(DString& codigo, bool solo_conocidos);
  // Throws "Unkwown language (code)" for a code not in the list.
  unsigned char GetLandCodePos(const DString& codigo) const;
  void Anyade_Categoria_Area(const char* nombre, int nivel);
  void SetKeyboard(const char* texto);

  // ---- the tree
  // Bounded: the reader refuses larger files, deeper or longer items.
  static const int64_t kMaxBytesXml = 256LL << 20;
  bool Lee_Arbol_Admin_Xml(const TStringNomFitx& fichero, DString& error);
  bool Lee_Arbol_Admin_Xml_Str(DString& texto, DString& error);
  bool Anyade_Area(int nivel, const DString& nombre, const DString& id, const DString& camino_padre,
                   const TPolilineaCoords* poligono, const char* idioma, int64_t id64, int64_t centro);
  bool Anyade_Area(TAreaAdmin_CRT& area, int64_t id_padre);
  TAreaAdmin_CRT* Busca_Area_Id64_f9(int64_t id, int nivel_max);
  void SearchByCityCenter(int64_t centro, int nivel_max, std::vector<TAreaAdmin_CRT*>& salida);
  TAreaAdmin_CRT* SearchDuplicatedAreaId(int64_t id, int nivel_max, int modo);
  bool BorraArea(int64_t id);
  void CleanAdministrativeTree() override;
  void Borra_Barrios(bool todos, int nivel) override;
  void UnificaEstructura() override;

  // ---- streets
  bool Anyade_Tramo(const DString& nombre, const DString& prefijo, const DString& sufijo, int64_t area_izq,
                    int64_t area_der, int carretera, int nodo, int izq_desde, int izq_hasta, int der_desde,
                    int der_hasta, const DString& zip_izq, const DString& zip_der, int por_id64,
                    const vector2Df* punto);
  bool Anyade_Tramo(const DString& nombre, const DString& prefijo, const DString& sufijo, TAreaAdmin_CRT* izq,
                    TAreaAdmin_CRT* der, int carretera, int nodo, int izq_desde, int izq_hasta, int der_desde,
                    int der_hasta, const DString& zip_izq, const DString& zip_der, const vector2Df* punto);
  // The network compiler's form: by 64-bit ids, no point.
  bool Anyade_Tramo(const DString& nombre, const DString& prefijo, const DString& sufijo, int64_t area_izq,
                    int64_t area_der, int carretera, int nodo, int izq_desde, int izq_hasta, int der_desde,
                    int der_hasta, const DString& zip_izq, const DString& zip_der) override {
    return Anyade_Tramo(nombre, prefijo, sufijo, area_izq, area_der, carretera, nodo, izq_desde, izq_hasta, der_desde,
                        der_hasta, zip_izq, zip_der, 1, nullptr);
  }
  int BuscaTipoPrefixAdd(const DString& p);
  int BuscaTipoSuffixAdd(const DString& s);

  // ---- POIs
  // The named points (kind 9) of a vector map; with por_categoria the layer id in four
  // hexadecimal digits heads their keys. Throws "POI con capa incorrecta." and the layer id.
  bool AddPOIs(TMapaVectorial& mapa, TMonitorProc* monitor, bool por_categoria) override;
  // A POI of the same name and code takes the position as one more place.
  bool AddPOI(const DString& nombre, const DString& codigo, const TPuntoCoord& posicion);

  // ---- compiling and writing
  // The tree into the index tables (version 0 or less: 7); the tree is emptied. False with the
  // reason when the tables cannot hold it.
  bool Crea_Estructura_Compilada(DString& error, int version_indice) override;
  bool Guarda_PreListaPaises(TFicheroQRB& f, int version) override;
  bool Guarda_Fitx(TFicheroQRB& f, int codificacion, DString& error, TNodoStatsMPVF* stats) override;
  bool Guarda_Fitx_POIs(TFicheroQRB& f, int codificacion, TRectCoord& extremos, TSumideroTamanosSerie* stats) override;
  void GetStats(DString& texto) override;
  virtual int Numero_Paises() const { return (int)pre_lista.size(); }

  DString carpeta_datos;
  TPuntoCoord rect_mapa[2];
  unsigned char restringe = 0;
  unsigned opciones = 3;
  DString excluidos;
  DString sufijo_paises;
  TAreaAdmin_CRT raiz;
  std::multimap<int64_t, TAreaAdmin_CRT*> lista_areas;  // by id64; into the tree
  std::map<int64_t, int64_t> memo_duplicados;
  std::multimap<int64_t, int64_t> centros;  // city-centre id -> area id
  std::vector<LocalizedNameList> pre_lista;
  std::vector<DString>* idiomas = nullptr;  // the map's language codes; not owned
  int codepage_fuente = 0;
  // Why the last POI index could not be written.
  DString error_pois;

  // ---- the tables the compilation fills, flat and in area-number order
  struct TAreaTabla {
    DString nombre, id;
    int nivel = 0;
    int padre = -1;
    TRectCoordf rect;
  };
  struct TCalleTabla {
    int area = 0;
    int16_t prefijo = -1, sufijo = -1;
    DString nombre;
    std::vector<TTramoCalle_v2> tramos;
  };
  struct TZipTabla {
    DString texto;
    int area = 0;
    double distancia = 0;
  };
  // Areas (the root first), streets and postcodes into the index tables; throws a text.
  void Compila_Tablas(const std::vector<TAreaTabla>& areas, std::vector<TCalleTabla>& calles,
                      std::vector<TZipTabla>& zips);

 protected:
  bool compilado = false;
  int64_t bytes_paises = 0, bytes_pois = 0, bytes_datos_pois = 0;

 private:
  static void Quita_De_Lista(void* ctx, TAreaAdmin_CRT* a);
  TAreaAdmin_CRT* Inserta_Area(TAreaAdmin_CRT* padre, const TAreaAdmin_CRT& datos);
  int64_t cache_id = 0;
  TAreaAdmin_CRT* cache_area = nullptr;
  bool cache_lleno = false;
};

// The least form of the builder: the tables given whole (areas with their parents, streets
// with their words, postcodes, POIs), for editable maps and tests.
class TIndiceGeoCodesMPVFCreatorMinimo : public TIndiceGeoCodesMPVFCreator {
 public:
  explicit TIndiceGeoCodesMPVFCreatorMinimo(TRedMapa* red = nullptr, int codepage = 0);

  // Per country its names, each with the index of its language in the map's language list;
  // the first name is the default one.
  std::vector<std::vector<std::pair<DString, int>>> paises;

  // ---- the tables (area 0 is the root, made by the builder)
  struct TArea {
    DString nombre;
    int32_t nivel = 0;  // 0 country, 8 municipality, above 8 parts of one
    int32_t padre = 0;
    TRectCoordf rect;
  };
  struct TCalle {
    int32_t area = 0;
    DString prefix, nombre, suffix;
    std::vector<TTramoCalle_v2> tramos;
  };
  // The new area's number.
  int Anyade_Area(const char* nombre, int nivel, int padre, const TRectCoordf& rect);
  void Anyade_Calle(int area, const char* prefix, const char* nombre, const char* suffix,
                    const std::vector<TTramoCalle_v2>& tramos);
  void Anyade_Postcode(const char* texto, int area);
  // tipo: the POI category (four hexadecimal digits), -1 none. A POI of the same name and
  // type takes the point as one more place.
  void Anyade_POI(const char* nombre, int tipo, const TPuntoCoord& p);
  // Typed POI keys: the category's four digits start every key.
  bool pois_por_tipo = true;
  std::vector<TArea> areas_entrada;
  std::vector<TCalle> calles_entrada;
  std::vector<std::pair<DString, int>> postcodes_entrada;

  // Builds the index tables of the version from the tables above; false with the reason.
  bool Compila(DString& error);

  bool Guarda_PreListaPaises(TFicheroQRB& f, int version) override;
  bool Guarda_Fitx(TFicheroQRB& f, int codificacion, DString& error, TNodoStatsMPVF* stats) override;
  int Numero_Paises() const override { return (int)paises.size(); }
};

// Binds the writer's factory hook to this builder (at start-up).
void Enlaza_Indice_GeoCodes_MPVF();
