// MGRS references compared with GeographicLib's GeoConvert on WGS 84, both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "Proyecciones/proy_mgrs.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> Lineas_GeoConvert(const std::string& opciones, const std::string& entrada) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("in.txt"), entrada);
  varno_test::RunResult r = varno_test::Run("GeoConvert " + opciones + " < " + dir.file("in.txt"));
  std::vector<std::string> lineas;
  if (r.status != 0) return lineas;
  std::istringstream s(r.output);
  for (std::string l; std::getline(s, l);) lineas.push_back(l);
  return lineas;
}

// Metres that lie within a few millimetres of a whole metre may truncate either way between
// two independent series.
bool Cerca_De_Entero(double v) { return std::fabs(v - std::round(v)) < 0.005; }

}  // namespace

TEST(ProyMGRSOracle, ThousandRandomPointsMatchGeoConvertBothWays) {
  VARNO_REQUIRE_TOOL("GeoConvert");
  Carga_Tabla_Datums();
  ASSERT_NEAR(Datums[0].a, 6378137, 1e-6);
  ASSERT_NEAR(Datums[0].inv_f, 298.257223563, 1e-6);
  varno_test::Azar azar{32};
  std::vector<TPuntoGrados> puntos;
  std::ostringstream entrada;
  entrada.precision(15);
  while (puntos.size() < 1000) {
    double lat = azar(-80, 84), lon = azar(-180, 180);
    // GeoConvert widens some zones of Norway and Svalbard; these zones follow the meridians.
    if ((lat > 56 && lat < 64 && lon > 0 && lon < 12) || (lat > 72 && lon > 0 && lon < 42)) continue;
    puntos.emplace_back(lon, lat);
    entrada << lat << " " << lon << "\n";
  }
  std::vector<std::string> suyas = Lineas_GeoConvert("-m -p 0", entrada.str());
  ASSERT_EQ(suyas.size(), puntos.size());

  TProyeccionMGRS m;
  std::vector<TPuntoProyZona> zonas(puntos.size());
  std::ostringstream nuestras;
  int distintas = 0;
  for (size_t i = 0; i < puntos.size(); i++) {
    TPuntoUTM u;
    DString error;
    ASSERT_TRUE(Grados_a_UTM(puntos[i], u, 0, 0, error, nullptr));
    TPuntoProyZona& pz = zonas[i];
    pz.x = u.x;
    pz.y = u.y;
    pz.zona = u.zona.Str();
    DString texto;
    ASSERT_TRUE(m.Proy_a_Str(pz, texto)) << suyas[i];
    nuestras << texto.c_str() << "\n";
    // Our reading of their text gives the whole metres of our own UTM point.
    DString suya(suyas[i].c_str());
    TPuntoProyZona leido;
    ASSERT_TRUE(m.Str_a_Proy(suya, leido)) << suyas[i];
    EXPECT_EQ(leido.zona.atoi(), u.zona.numero) << suyas[i];
    EXPECT_EQ(leido.norte, !u.zona.Es_Sur() || u.y == 10000000) << suyas[i];
    if (std::string(texto.c_str()) == suyas[i]) {
      EXPECT_EQ(leido.x, std::floor(u.x)) << suyas[i];
      EXPECT_EQ(leido.y, std::floor(u.y)) << suyas[i];
      continue;
    }
    distintas++;
    EXPECT_TRUE(Cerca_De_Entero(u.x) || Cerca_De_Entero(u.y)) << texto.c_str() << " vs " << suyas[i];
    EXPECT_NEAR(leido.x, u.x, 1.01) << suyas[i];
    EXPECT_NEAR(leido.y, u.y, 1.01) << suyas[i];
  }
  EXPECT_LE(distintas, 5);

  // Their reading of our texts: the centre of our 1 m square, in the same zone and hemisphere.
  std::vector<std::string> utm = Lineas_GeoConvert("-u -p 3", nuestras.str());
  ASSERT_EQ(utm.size(), puntos.size());
  for (size_t i = 0; i < puntos.size(); i++) {
    std::istringstream l(utm[i]);
    std::string zona;
    double x = 0, y = 0;
    ASSERT_TRUE(l >> zona >> x >> y) << utm[i];
    TPuntoUTM u;
    DString error;
    ASSERT_TRUE(Grados_a_UTM(puntos[i], u, 0, 0, error, nullptr));
    EXPECT_EQ(std::atoi(zona.c_str()), u.zona.numero) << utm[i];
    EXPECT_EQ(zona.back() == 's', u.zona.Es_Sur() && u.y != 10000000) << utm[i];
    EXPECT_EQ(x, std::floor(u.x) + 0.5) << utm[i];
    EXPECT_EQ(y, std::floor(u.y) + 0.5) << utm[i];
  }
}
