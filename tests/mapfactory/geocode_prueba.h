#pragma once
// Address searches of a compiled map, answered as the set of street names found.
#include <set>
#include <string>

#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

namespace geocode_prueba {

// The street names of the answers.
inline std::set<std::string> Calles(const VectorP<TGeoCode>& r) {
  std::set<std::string> s;
  for (int i = 0; i < r.Numero(); i++)
    if (r.Existe(i)) s.insert(r[i].calle.c_str());
  return s;
}

// The streets the map finds for a street in a city of a country (and a postcode), of its
// first 100 answers.
inline std::set<std::string> Calles(TMapaVectorialFast& m, const char* pais, const char* ciudad, const char* calle,
                                    const char* zip = "") {
  TGeoCode g;
  g.pais = pais;
  g.ciudad = ciudad;
  g.calle = calle;
  g.postcode = zip;
  VectorP<TGeoCode> r(10, 10, true);
  DString siguientes;
  TPuntoCoord p;
  m.Geocode_a_Coords(g, r, 0, 100, siguientes, p);
  return Calles(r);
}

}  // namespace geocode_prueba
