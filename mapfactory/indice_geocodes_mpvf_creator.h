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
#include <utility>
#include <vector>

#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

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
  bool Guarda_Fitx_POIs(TFicheroQRB& f, int codificacion, TRectCoord& extremos, TSumideroTamanosSerie* stats) override;
  void GetStats(DString& texto) override;

 private:
  std::vector<int32_t> tipos_pois;
  int64_t bytes_paises = 0, bytes_pois = 0, bytes_datos_pois = 0;
};

// Binds the writer's factory hook to this builder (at start-up).
void Enlaza_Indice_GeoCodes_MPVF();
