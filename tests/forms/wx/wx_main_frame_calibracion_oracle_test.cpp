// Three typed UTM points on a PNG give an IMP beside it whose fit agrees with gdaltransform's
// affine fit of the same points at five pixels, and which reads back with the same points.
#include <gtest/gtest.h>

#include <sstream>

#include "calibracion_prueba.h"

namespace {
using namespace calibracion_prueba;

TEST_F(CalibracionPanel, ThreeTypedUtmPointsWriteAnImpThatAgreesWithGdaltransformAndReadsBack) {
  VARNO_REQUIRE_TOOL("gdaltransform");
  Dos_Puntos_Y_Tercera_Pagina();
  EXPECT_TRUE(panel->Calibracion_Valida()) << "two points calibrate";
  Teclea(2, kPuntos[2].px, kPuntos[2].py, kPuntos[2].e, kPuntos[2].n);
  TMapa* mapa = Mapa();
  ASSERT_NE(mapa, nullptr);
  panel->BotOkClick();
  const std::string imp = dir.file("mapa.IMP");
  ASSERT_TRUE(Existe(imp)) << (cajas.textos.empty() ? "" : cajas.textos.back());
  EXPECT_TRUE(panel->Confirmado());
  Gira();
  EXPECT_EQ(g->Busca<TCFrame_Calibrar_Inferior>(), nullptr) << "OK closes the panel";
  ASSERT_EQ(marco->Datos().charts.VecCharts.Numero(), 1) << "the calibrated map stays";
  mapa = &marco->Datos().charts.Mapa(0);
  EXPECT_FALSE(mapa->Calibrando);

  // Picture to UTM at five pixels, against an affine fit of the same three points.
  const double muestras[5][2] = {{0, 0}, {1000, 0}, {1000, 800}, {0, 800}, {321.5, 456.25}};
  std::string cmd = "gdaltransform -order 1 -output_xy";
  for (const Gcp& p : kPuntos) cmd += std::string(" -gcp ") + p.px + " " + p.py + " " + p.e + " " + p.n;
  std::string entrada;
  for (const auto& m : muestras) entrada += std::to_string(m[0]) + " " + std::to_string(m[1]) + "\n";
  varno_test::WriteFile(dir.file("in.txt"), entrada);
  const varno_test::RunResult r = varno_test::Run(cmd + " < '" + dir.file("in.txt") + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream salida(r.output);
  for (const auto& m : muestras) {
    double e = 0, n = 0;
    ASSERT_TRUE(salida >> e >> n) << r.output;
    TPuntoCoordE c;
    ASSERT_TRUE(mapa->bitmap_a_Coord(vector2D(m[0], m[1]), c, mapa->Datum));
    TPuntoUTM u;
    ASSERT_TRUE(c.A_UTM(u, mapa->Datum));
    EXPECT_EQ(u.zona.numero, 31);
    EXPECT_NEAR(u.x, e, 0.5) << m[0] << "," << m[1];
    EXPECT_NEAR(u.y, n, 0.5) << m[0] << "," << m[1];
  }

  // The file read back holds the same three points.
  TMapa leido(nullptr);
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(imp.c_str()), error, nullptr)) << error.c_str();
  ASSERT_EQ(leido.Puntos.Numero(), 3);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    const TPuntoUnion& p = leido.Puntos[i];
    EXPECT_NEAR(p.x, std::atof(kPuntos[i].px), 1e-3);
    EXPECT_NEAR(p.y, std::atof(kPuntos[i].py), 1e-3);
    TPuntoUTM u;
    ASSERT_TRUE(p.coordenadas.A_UTM(u, leido.Datum));
    EXPECT_NEAR(u.x, std::atof(kPuntos[i].e), 0.01);
    EXPECT_NEAR(u.y, std::atof(kPuntos[i].n), 0.01);
  }
}

}  // namespace
