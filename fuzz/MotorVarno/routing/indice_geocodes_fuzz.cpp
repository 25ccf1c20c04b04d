// Address-index blocks and stored name trees read from any bytes. First byte even: the rest is
// an index block, read lazily and whole; a refused block says why, and a read one answers
// area, street, postcode, POI and reverse queries without reading past its tables. Odd: the
// rest is a stored tree, searched with prefixes and wildcard patterns packed and unpacked.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"

namespace {

void Consultas(TIndiceGeoCodesMPVF& ind) {
  const char* calles[] = {"", "A", "NOU", "*"};
  for (const char* c : calles) {
    TGeoCode q;
    q.pais = "A";
    q.ciudad = "A";
    q.calle = c;
    VectorP<TGeoCode> r(10, 10, true);
    DString sig;
    TPuntoCoord p;
    ind.Geocode_a_Coords(q, r, 1, 10, sig, p);
    q.calle = "";
    q.postcode = "1";
    ind.Geocode_a_Coords(q, r, 0, 10, sig, p);
  }
  TGeoCode poi;
  poi.poi_name = "A";
  VectorP<TGeoCode> r(10, 10, true);
  DString sig;
  TPuntoCoord p;
  ind.Geocode_a_Coords(poi, r, 0, 10, sig, p);
  for (int i = 0; i < ind.numero_areas && i < 32; i++) {
    TGeoCode g;
    ind.GetAreaIdInfo(i, g);
    ind.Cuenta_Calles(i);
  }
  TPuntoCoord c;
  c.lon = TPuntoCoord::Codifica(2.0);
  c.lat = TPuntoCoord::Codifica(41.0);
  TGeoCode g;
  ind.Coord_a_Geocode(c, g);
}

void Bloque(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  const std::string f = c.Escribe("indice.dat", data, size);
  for (bool lazy : {true, false}) {
    TFicheroThreaded fichero;
    if (!fichero.Abre(TStringNomFitx(f.c_str()), mfLectura | mfBinario)) return;
    TIndiceGeoCodesMPVF ind(nullptr, 1252);
    DString error;
    if (!ind.Lee_Fitx(fichero, lazy, 0, error)) {
      FUZZ_CHECK(error.strlen() > 0);
      continue;
    }
    Consultas(ind);
    ind.ClearGeocodeCache();
  }
}

void Arbol(const uint8_t* data, size_t size) {
  for (bool packed : {false, true}) {
    const char* patrones[] = {"", "A", "AB", "?", "*", "A*B", "\xC3"};
    for (const char* pat : patrones) {
      TFicheroQRBdatos m(mfLectura | mfBinario, data, (int)size);
      TernarySearchTree<AreaIdx> t;
      SearchData<AreaIdx> d;
      d.max = 20;
      d.file = &m;
      try {
        t.prefixSearch(pat, d, packed);
        t.partialMatchSearch(pat, d, packed);
      } catch (...) {
        // a damaged tree is refused with a text
      }
      d.file = nullptr;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 400000) return 0;
  if (data[0] % 2 == 0)
    Bloque(data + 1, size - 1);
  else
    Arbol(data + 1, size - 1);
  return 0;
}
