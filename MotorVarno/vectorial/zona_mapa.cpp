#include "MotorVarno/vectorial/zona_mapa.h"

#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"

TZonaMapa::TZonaMapa(TElementoGPS* padre) : TMapaVectorialBase(padre) {}

TZonaMapa::~TZonaMapa() = default;

bool TZonaMapa::Lee_Indice_Geocodes(TFicheroThreaded& f, DString& error) {
  // A zone map's index has codepage 0 and no owning map.
  std::unique_ptr<TIndiceGeoCodesMPVF> i(new TIndiceGeoCodesMPVF(nullptr, 0, nullptr, nullptr));
  DString e;
  if (!i->Lee_Fitx(f, false, datum, e)) {
    error = "Error reading Geocode Index ";
    error << e.c_str();
    return false;
  }
  indice_zona = std::move(i);
  indice_direcciones = indice_zona.get();
  entradas_direcciones = (int64_t)indice_zona->numero_areas + indice_zona->numero_calles;
  return true;
}
