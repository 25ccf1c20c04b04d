#pragma once
// The least address-index builder of compiled vector maps: the country list, an address
// index with no entries and a point-of-interest index with no points, in the forms the
// map reader reads. The writer reaches it through its factory hook (Enlaza_Indice_GeoCodes_MPVF).
//
// Country list: int16 C; version 26 on, per country uint8 K then K times text name and
// uint8 language index; before 26 one text per country. Address index: int32 0 (no areas).
// POI index: int32 0 (no points).
#include <utility>
#include <vector>

#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

class TIndiceGeoCodesMPVFCreatorMinimo : public TIndiceGeoCodesMPVFCreator {
 public:
  // Per country its names, each with the index of its language in the map's language list;
  // the first name is the default one.
  std::vector<std::vector<std::pair<DString, int>>> paises;

  bool Guarda_PreListaPaises(TFicheroQRB& f, int version) override;
  bool Guarda_Fitx(TFicheroQRB& f, int codificacion, DString& error) override;
  bool Guarda_Fitx_POIs(TFicheroQRB& f, int codificacion, TRectCoord& extremos, TSumideroTamanosSerie* stats) override;
  void GetStats(DString& texto) override;

 private:
  int64_t bytes_paises = 0, bytes_indice = 0, bytes_pois = 0;
};

// Binds the writer's factory hook to this builder (at start-up).
void Enlaza_Indice_GeoCodes_MPVF();
