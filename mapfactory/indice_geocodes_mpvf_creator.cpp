#include "mapfactory/indice_geocodes_mpvf_creator.h"

#include "ModulosComunes/codecs/packet_bits.h"

bool TIndiceGeoCodesMPVFCreatorMinimo::Guarda_PreListaPaises(TFicheroQRB& f, int version) {
  const int64_t p = f.PosActual64();
  // The count is 16 bits and each country's name count 8 bits: more is refused, never cut.
  if (paises.size() > 32767) return false;
  f << (short)paises.size();
  for (const auto& pais : paises) {
    if (version >= 26) {
      if (pais.size() > 255) return false;
      f << (unsigned char)pais.size();
      for (const auto& n : pais) {
        f << n.first.c_str();
        f << (unsigned char)n.second;
      }
    } else {
      f << (pais.empty() ? "" : pais[0].first.c_str());
    }
  }
  bytes_paises = f.PosActual64() - p;
  return true;
}

bool TIndiceGeoCodesMPVFCreatorMinimo::Guarda_Fitx(TFicheroQRB& f, int, DString&) {
  f << (int)0;
  bytes_indice = 4;
  return true;
}

bool TIndiceGeoCodesMPVFCreatorMinimo::Guarda_Fitx_POIs(TFicheroQRB& f, int, TRectCoord&,
                                                        TSumideroTamanosSerie* stats) {
  f << (int)0;
  bytes_pois = 4;
  if (stats) stats->Anota_Serie("POIs", 0, 4, 4, 32, 0);
  return true;
}

void TIndiceGeoCodesMPVFCreatorMinimo::GetStats(DString& texto) {
  texto << "Countries: " << (int)paises.size() << " (" << (int)bytes_paises << " bytes)\r\n";
  texto << "Geocoding index: " << (int)bytes_indice << " bytes\r\n";
  texto << "POIs index: " << (int)bytes_pois << " bytes\r\n";
}

void Enlaza_Indice_GeoCodes_MPVF() {
  Enlaza_Fabrica_Indice_MPVF([](TMapaVectorialFast&) -> TIndiceGeoCodesMPVFCreator* {
    return new TIndiceGeoCodesMPVFCreatorMinimo;
  });
}
