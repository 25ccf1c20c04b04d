// The field table of a track in UTM against cs2cs: one row per point, x and y with 7 decimals
// and an empty column after them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/proyecciones/proyeccion_export.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "../tracks/tracks_prueba.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

struct Grado {
  double x, y;  // longitude, latitude
};

std::vector<std::string> Trozos(const std::string& s, const std::string& sep) {
  std::vector<std::string> r;
  size_t i = 0;
  for (size_t j; (j = s.find(sep, i)) != std::string::npos; i = j + sep.size()) r.push_back(s.substr(i, j - i));
  r.push_back(s.substr(i));
  return r;
}

}  // namespace

TEST(ElemsIOOracle, UtmTrackTableMatchesCs2cs) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Registro_Iniciado();
  ASSERT_TRUE(ProyeccionExport.Set_Proyeccion("NUTM31"));
  DatumExport = 0;

  TVolGPS v(nullptr);
  std::vector<tracks_prueba::Punto> puntos;
  varno_test::Azar azar{41};
  for (int i = 0; i < 200; i++)
    puntos.push_back({azar(38, 50), azar(0.1, 5.9), 100, tracks_prueba::k2020 + 3600 * 10 + i});
  tracks_prueba::Llena(v, puntos);
  std::vector<Grado> grados;
  for (int i = 0; i < v.NumeroPuntos(); i++) grados.push_back({v[i].coord.Lon(), v[i].coord.Lat()});

  TCampos campos;
  campos.Anyade(*new TDatosCampo(24));
  campos.Anyade(*new TDatosCampo(2));  // UTC time of the point
  varno_test::TempDir dir;
  const std::string f = dir.file("track.csv");
  ASSERT_TRUE(ElemsIO.Guarda_Elemento_CSV(TStringNomFitx(f.c_str()), v, campos));

  std::vector<std::string> filas = Trozos(varno_test::ReadFile(f), "\r\n");
  ASSERT_EQ(filas.back(), "");
  filas.pop_back();
  ASSERT_EQ(filas.size(), grados.size());
  auto esperado = varno_test::Cs2csPuntos("+proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84", grados, 17);
  ASSERT_EQ(esperado.size(), grados.size());
  for (size_t i = 0; i < filas.size(); i++) {
    std::vector<std::string> c = Trozos(filas[i], "\t");
    // x, y, the empty column, the time, and the closing tab.
    ASSERT_EQ(c.size(), 5u) << filas[i];
    EXPECT_EQ(c[2], "");
    EXPECT_EQ(c[4], "");
    for (int k = 0; k < 2; k++) {
      const size_t punto = c[k].find('.');
      ASSERT_NE(punto, std::string::npos) << c[k];
      EXPECT_EQ(c[k].size() - punto - 1, 7u) << c[k];
    }
    EXPECT_NEAR(std::atof(c[0].c_str()), esperado[i][0], 0.001) << i;
    EXPECT_NEAR(std::atof(c[1].c_str()), esperado[i][1], 0.001) << i;
    char hora[16];
    std::snprintf(hora, sizeof hora, "10:%02d:%02d", (int)i / 60, (int)i % 60);
    EXPECT_NE(c[3].find(hora), std::string::npos) << c[3] << " " << hora;
  }
}
