// Reverse geocoding on a map's address index: the areas whose rectangle holds a position (the
// index stores no outlines), and the area and house number of a known road segment.
#include <algorithm>
#include <cmath>

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"

// Answers position queries by a linear walk over the area rectangles, resumed from the last hit. A
// plain position gets the deepest area found, while a segment is looked up in one level 8 area
// after another until one lists its id. The public queries load the areas before taking the lock,
// and the two segment queries empty the cache before returning.
int TIndiceGeoCodesMPVF::Busca_Siguiente_Area_Coords(int despues, const TPuntoCoord& p, int nivel_min,
                                                     int nivel_max) {
  const double lon = p.Lon(), lat = p.Lat();
  for (int i = std::max(0, despues + 1); i < numero_areas; i++) {
    const int n = GetNivelArea(i);
    if (n < nivel_min || n > nivel_max) continue;
    TRectCoordf r;
    if (!GetRectCoordArea(i, r)) continue;
    if (lon >= r.extremo_sw.x && lon <= r.extremo_ne.x && lat >= r.extremo_sw.y && lat <= r.extremo_ne.y) return i;
  }
  return -1;
}

bool TIndiceGeoCodesMPVF::Busca_Tramo(const TPuntoCoord& p, int tramo, int& area, TCalleCMP* calle,
                                      TTramoCalle_v2* segmento) {
  // The candidate goes into area before the street lookup, so after a failure area still names the
  // last one tried; IdTramo_a_Geocode relies on this to give a city without a street number. With
  // no candidate at all, area keeps the caller's value.
  for (int a = Busca_Siguiente_Area_Coords(-1, p, 8, 8); a >= 0; a = Busca_Siguiente_Area_Coords(a, p, 8, 8)) {
    area = a;
    TTramoCalle_v2 s;
    TCalleCMP c = Busca_Calle_por_Idtramo(a, tramo, &s);
    if (!c.Nula()) {
      if (calle) *calle = c;
      if (segmento) *segmento = s;
      return true;
    }
  }
  return false;
}

void TIndiceGeoCodesMPVF::Pon_Ciudad_De_Area(int area, TGeoCode& g) {
  g.ciudad = GetNombreArea(area);
  g.ciudad.SetCodepage(codepage);
  g.region = GetNameAreaRegions(area);
  bool mas = false;
  const char* pc = BuscaPostCodePorArea(area, mas);
  g.postcode = pc ? pc : "";
  g.postcode.SetCodepage(codepage);
}

bool TIndiceGeoCodesMPVF::GetAreaIdInfo(int area, TGeoCode& g) {
  // Climbs from levels deeper than 8 to the city; the counter ends the climb even if the parent
  // links form a ring.
  for (int k = 0; k <= numero_areas && GetNivelArea(area) > 8; k++) area = GetParentArea(area);
  if (GetNivelArea(area) == 8) {
    Pon_Ciudad_De_Area(area, g);
  } else {
    DString t = GetNameAreaRegions(area);
    if (t.strlen()) t << " > ";
    t << GetNombreArea(area);
    g.region << t.c_str();
    g.region.SetCodepage(codepage);
  }
  return true;
}

bool TIndiceGeoCodesMPVF::Coord_a_Geocode(const TPuntoCoord& p, TGeoCode& g) {
  Lee_Areas();
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  int actual = Busca_Siguiente_Area_Coords(-1, p, 1, 8);
  if (actual < 0) return false;
  int ultima = actual;
  // Only a strictly deeper area replaces the current one, so on a tie the lower index stays. Hits
  // of levels 4, 6, 6 and 8 give 4, the first 6, then 8, which ends the search.
  while (GetNivelArea(actual) <= 7) {
    const int otra = Busca_Siguiente_Area_Coords(ultima, p, 1, 8);
    if (otra < 0) break;
    ultima = otra;
    if (GetNivelArea(otra) > GetNivelArea(actual)) actual = otra;
  }
  return GetAreaIdInfo(actual, g);
}

bool TIndiceGeoCodesMPVF::IdTramo_a_Geocode(const TPuntoCoord& p, int tramo, double fraccion, DString&,
                                            TGeoCode& g) {
  Lee_Areas();
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  int area = -1;
  TCalleCMP calle;
  TTramoCalle_v2 s;
  const bool hallado = Busca_Tramo(p, tramo, area, &calle, &s);
  if (area >= 0) {
    Pon_Ciudad_De_Area(area, g);
    g.pais = GetNamePais(area);
  }
  if (hallado) {
    const double f = std::max(0.0, std::min(1.0, fraccion));
    // Interpolates between the segment's first two numbers and drops the decimals: 10 and 20 at
    // 0.25 give 12.5, stored as 12.
    g.streetnum = (int)std::trunc((double)s.num[0] * (1 - f) + (double)s.num[1] * f);
  }
  ClearCache();
  return hallado;
}

bool TIndiceGeoCodesMPVF::GetGeocodesTramo(const TPuntoCoord& p, int tramo, TExtRoutingInfo& info) {
  if (version < 4) return false;
  Lee_Areas();
  TCriticalSectionQRBEntra bloqueo(cerrojo);
  int area = -1;
  TTramoCalle_v2 s;
  const bool hallado = Busca_Tramo(p, tramo, area, nullptr, &s);
  if (hallado)
    for (int k = 0; k < 4; k++) info.numeros[k] = (uint16_t)std::max<int>(0, s.num[k]);
  ClearCache();
  return hallado;
}
