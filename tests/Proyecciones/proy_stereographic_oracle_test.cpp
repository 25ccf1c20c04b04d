// Both stereographic forms compared with PROJ's cs2cs on random systems and points. The
// spherical class is PROJ's stere on a sphere of the datum's semi-major axis (k0 1); the
// ellipsoidal class is PROJ's sterea (the same double stereographic), and at a polar origin
// PROJ's ellipsoidal polar stere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_stereographic.h"
#include "support/ProyeccionOracle.h"
#include "support/TestSupport.h"

namespace {

constexpr double kPi = 3.141592653589793;

using varno_test::Azar;

// Random points within max_grados of the origin (angle at the centre of the sphere).
std::vector<TPuntoGrados> Puntos(Azar& azar, double lat0, double lon0, double max_grados, int n) {
  std::vector<TPuntoGrados> v;
  double f0 = lat0 * kPi / 180;
  while ((int)v.size() < n) {
    double lon = azar(-180, 180), lat = std::asin(azar(-1, 1)) * 180 / kPi;
    double f = lat * kPi / 180, dl = (lon - lon0) * kPi / 180;
    double c = std::sin(f0) * std::sin(f) + std::cos(f0) * std::cos(f) * std::cos(dl);
    if (std::acos(std::fmin(1.0, c)) * 180 / kPi <= max_grados && std::fabs(lat) < 89.99) v.emplace_back(lon, lat);
  }
  return v;
}

void Compara_Stereographic(TProyeccionVirtual& p, const std::vector<TPuntoGrados>& puntos, const std::string& destino,
             int datum = 0) {
  varno_test::Compara_Con_Cs2cs(p, datum, "+proj=longlat +ellps=WGS84 +to " + destino, puntos, 17);
}

}  // namespace

TEST(ProyStereographicOracle, SphereObliqueAndPolarMatchProj) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  Azar azar{11};
  for (int conjunto = 0; conjunto < 8; conjunto++) {
    TProyeccionStereographic p;
    p.datum = 0;
    p.lat0 = conjunto == 0 ? 90 : conjunto == 1 ? -90 : azar(-80, 80);
    p.lon0 = azar(-180, 180);
    p.falso_este = azar(-1e6, 1e6);
    p.falso_norte = azar(-1e6, 1e6);
    ASSERT_TRUE(p.Calculos());
    char destino[256];
    std::snprintf(destino, sizeof destino, "+proj=stere +lat_0=%.12g +lon_0=%.12g +x_0=%.12g +y_0=%.12g +R=6378137",
                  p.lat0, p.lon0, p.falso_este, p.falso_norte);
    Compara_Stereographic(p, Puntos(azar, p.lat0, p.lon0, 100, 50), destino);
  }
}

TEST(ProyStereographicOracle, EllipsoidObliqueAndPolarMatchProj) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  // The last systems on the Bessel ellipsoid, when the table has it (cs2cs shifts no datum here).
  int bessel = -1;
  for (int i = 0; i < Datums.Numero() && bessel < 0; i++)
    if (std::fabs(Datums[i].a - 6377397.155) < 1e-3) bessel = i;
  Azar azar{23};
  for (int conjunto = 0; conjunto < 12; conjunto++) {
    int datum = conjunto >= 10 ? bessel : 0;
    if (datum < 0) break;
    TProyeccionObliqueStereographic p;
    bool polar = conjunto < 2;
    p.lat0 = polar ? (conjunto == 0 ? 90 : -90) : azar(-85, 85);
    p.lon0 = conjunto == 2 ? 179.5 : azar(-180, 180);
    p.falso_este = azar(-1e6, 1e6);
    p.falso_norte = azar(-1e6, 1e6);
    p.k0 = azar(0.99, 1.001);
    ASSERT_TRUE(p.Calculos());
    char destino[256];
    std::snprintf(destino, sizeof destino,
                  "+proj=%s +lat_0=%.12g +lon_0=%.12g +x_0=%.12g +y_0=%.12g +k_0=%.12g +ellps=%s",
                  polar ? "stere" : "sterea", p.lat0, p.lon0, p.falso_este, p.falso_norte, p.k0,
                  datum == 0 ? "WGS84" : "bessel");
    Compara_Stereographic(p, Puntos(azar, p.lat0, p.lon0, 100, 50), destino, datum);
  }
}
