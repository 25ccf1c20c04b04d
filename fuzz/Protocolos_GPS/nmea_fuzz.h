#pragma once
// What the sentence fuzz targets share: a sentence they wrote must read back framed, with its
// checksum, its number of words and its position (to the written 0.001 minute).
#include <cmath>

#include "FuzzSupport.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"

namespace varno_fuzz {

inline void Vuelta_Sentencia(TComandaNMEA& escrita, const TPuntoCoord& p, int datum = 0) {
  DString s;
  escrita.Forma_Str_Enviar(s);
  TComandaNMEA r;
  TErrorPr e;
  if (!r.Lee(s, e)) Falla("a framed sentence does not read: %s", s.c_str());
  FUZZ_CHECK(r.checksum_ok);
  FUZZ_CHECK(r.Numero_Palabras() == escrita.campos.Numero());
  TPuntoCoord q = p;
  if (!TComandaNMEA::Lee_Posicion(q, r.Palabra(1), r.Palabra(2), r.Palabra(3), r.Palabra(4), datum))
    Falla("a written position does not read: %s", s.c_str());
  FUZZ_CHECK(std::fabs(q.Lat() - p.Lat()) < 2e-5);
  FUZZ_CHECK(std::fabs(q.Lon() - p.Lon()) < 2e-5 || std::fabs(std::fabs(q.Lon() - p.Lon()) - 360) < 2e-5);
}

}  // namespace varno_fuzz
