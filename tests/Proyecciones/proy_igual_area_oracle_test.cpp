// Albers and Lambert azimuthal equal-area compared with PROJ's cs2cs on random parameters,
// ellipsoids and points: forward to 1 cm, inverse of PROJ's plane point to 1e-8 degree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proy_albers.h"
#include "Proyecciones/proy_lambert_azimutal.h"
#include "support/ProyeccionOracle.h"
#include "support/TestSupport.h"

namespace {

using varno_test::Azar;

// Rows of distinct ellipsoids of the table: WGS 84 and a few of the classical ones.
std::vector<int> Datums_De_Prueba() {
  std::vector<int> filas{0};
  for (double a : {6378206.4, 6378388.0, 6377397.155, 6377563.396})
    for (int i = 0; i < Datums.Numero(); i++)
      if (std::fabs(Datums[i].a - a) < 1e-3) {
        filas.push_back(i);
        break;
      }
  return filas;
}

// The datum's own ellipsoid as PROJ parameters, so both sides compute on the same figure.
std::string Elipsoide(int d) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "+a=%.6f +rf=%.12f", Datums[d].a, Datums[d].inv_f);
  return buf;
}

void Compara(TProyeccionVirtual& p, int datum, const std::string& proj, const std::vector<TPuntoGrados>& puntos) {
  std::string elipsoide = Elipsoide(datum);
  varno_test::Compara_Con_Cs2cs(p, datum, "+proj=longlat " + elipsoide + " +to " + proj + " " + elipsoide, puntos,
                                15);
}

}  // namespace

TEST(ProyIgualAreaOracle, AlbersNorthernAndSouthernConesMatchProj) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  Azar azar{11};
  std::vector<int> datums = Datums_De_Prueba();
  for (int conjunto = 0; conjunto < 10; conjunto++) {
    int datum = datums[conjunto % datums.size()];
    double signo = conjunto % 2 ? -1 : 1;
    TProyeccionAlbers p;
    p.lat1 = signo * azar(5, 40);
    p.lat2 = signo * azar(45, 80);
    p.lat0 = signo * azar(-10, 60);
    p.lon0 = azar(-180, 180);
    p.falso_este = azar(-1e6, 1e6);
    p.falso_norte = azar(-1e6, 1e6);
    ASSERT_TRUE(p.Calculos());
    std::vector<TPuntoGrados> puntos;
    // Whole turns about the meridian: theta goes past a quarter turn on every cone.
    for (int i = 0; i < 40; i++) puntos.emplace_back(p.lon0 + azar(-179, 179), signo * azar(-30, 85));
    char proj[256];
    std::snprintf(proj, sizeof proj, "+proj=aea +lat_1=%.15g +lat_2=%.15g +lat_0=%.15g +lon_0=%.15g +x_0=%.15g +y_0=%.15g",
                  p.lat1, p.lat2, p.lat0, p.lon0, p.falso_este, p.falso_norte);
    Compara(p, datum, proj, puntos);
  }
}

TEST(ProyIgualAreaOracle, AzimuthalEqualAreaObliqueEquatorialAndNearPolarMatchProj) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  Azar azar{23};
  std::vector<int> datums = Datums_De_Prueba();
  const double kR = 3.141592653589793 / 180;
  for (int conjunto = 0; conjunto < 12; conjunto++) {
    int datum = datums[conjunto % datums.size()];
    TProyeccionLambert_AzimuthalEqualArea p;
    // Equatorial, near-polar (both poles) and random oblique origins, north and south.
    const double fijas[] = {0, 89.5, -89.5};
    p.lat_origen = conjunto < 3 ? fijas[conjunto] : (conjunto % 2 ? -1 : 1) * azar(5, 85);
    p.lon_origen = azar(-180, 180);
    p.falso_este = azar(-5e6, 5e6);
    p.falso_norte = azar(-5e6, 5e6);
    std::vector<TPuntoGrados> puntos;
    while (puntos.size() < 40) {
      TPuntoGrados g(p.lon_origen + azar(-180, 180), azar(-88, 88));
      // Up to 150 degrees from the origin: nearer the antipode the plane point of PROJ's
      // six decimals no longer fixes the direction to 1e-8 degree.
      double c = std::sin(p.lat_origen * kR) * std::sin(g.y * kR) +
                 std::cos(p.lat_origen * kR) * std::cos(g.y * kR) * std::cos((g.x - p.lon_origen) * kR);
      if (std::acos(std::fmax(-1.0, std::fmin(1.0, c))) < 150 * kR) puntos.push_back(g);
    }
    char proj[256];
    std::snprintf(proj, sizeof proj, "+proj=laea +lat_0=%.15g +lon_0=%.15g +x_0=%.15g +y_0=%.15g", p.lat_origen,
                  p.lon_origen, p.falso_este, p.falso_norte);
    Compara(p, datum, proj, puntos);
  }
}
