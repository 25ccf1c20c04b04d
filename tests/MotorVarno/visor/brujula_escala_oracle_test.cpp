// The scale bar against GeodSolve: the view's scale is set so that 100 pixels across the
// view's centre (where the bar measures) cover a ground length that GeodSolve measures on the
// ellipsoid; the bar then shows the rounded length and is drawn that many pixels long.
#include "MotorVarno/visor/brujula_escala.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_prueba.h"

namespace {

using visor_prueba::Visor;

// Ground metres between two pixels of the view, as GeodSolve measures them.
double Geod(IDC_Varnoxis& v, const TPointIG& a, const TPointIG& b) {
  TPuntoCoord ga, gb;
  EXPECT_TRUE(v.cvar_inv(a, ga));
  EXPECT_TRUE(v.cvar_inv(b, gb));
  char linea[160];
  std::snprintf(linea, sizeof linea, "%.10f %.10f %.10f %.10f\n", ga.Lat(), ga.Lon(), gb.Lat(), gb.Lon());
  auto filas = varno_test::RunNumbers("GeodSolve -i -p 6", linea);
  EXPECT_EQ(filas.size(), 1u);
  return filas.empty() || filas[0].size() < 3 ? -1 : filas[0][2];
}

}  // namespace

TEST(TBrujulaEscala_Oracle, RoundedBarAgainstGeodSolve) {
  if (!varno_test::HaveTool("GeodSolve")) GTEST_SKIP() << "GeodSolve (geographiclib-tools) missing";
  struct Caso {
    double metros;  // ground length under the 100 pixels
    const char* texto;
    int pixeles;
  };
  // 5000 m lies a hair under: a bar a centimetre longer than 5 km would be 99 pixels. Positions
  // are held to about 2 cm, so the lengths are met to 5 cm.
  const Caso casos[] = {{1437, "1500 m", 104}, {180, "200 m", 111}, {4999.9, "5 km", 100}};
  Config.vistas.Map_Scale_Roler = 1;
  const int brujula = Config.mapa.PintarBrujula.Get();
  Config.mapa.PintarBrujula = 0;
  for (const Caso& c : casos) {
    Visor v;
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    const TPointIG a(20, 600 - 24);
    const TRectIG cliente = v.vista.GetClientRect();
    const TPointIG ca((cliente.left + cliente.right) / 2 - 50, (cliente.top + cliente.bottom) / 2);
    const TPointIG cb(ca.x + 100, ca.y);
    float escala = (float)(100 / c.metros);
    for (int i = 0; i < 3; i++) {
      v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), escala);
      v.vista.Calcula_Matrices();
      escala = (float)(escala * Geod(v.vista, ca, cb) / c.metros);
    }
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4620000), escala);
    v.vista.Calcula_Matrices();
    ASSERT_NEAR(Geod(v.vista, ca, cb), c.metros, 0.05) << c.texto;

    TBrujulaEscala e;
    DString texto;
    double metros = 0;
    TPointIG pa = ca, pb = cb;
    ASSERT_TRUE(e.Calcula_Distancia_Escala(texto, metros, pa, pb, v.vista));
    EXPECT_STREQ(texto.c_str(), c.texto);
    EXPECT_EQ(pb.x - pa.x, c.pixeles) << c.texto;

    // The drawn bar: black then white quarters on its top row, its end tick at the new end.
    v.Borra_Marco(0x00FF00);
    TRectIG cuadro;
    e.Pinta_Escala(v.vista, cuadro, true);
    const int w = c.pixeles;
    EXPECT_EQ(v.Pixel(a.x + 2, a.y + 1), 0u) << c.texto;
    EXPECT_EQ(v.Pixel(a.x + w / 4 + 2, a.y + 1), 0xFFFFFFu) << c.texto;
    EXPECT_EQ(v.Pixel(a.x + w / 4 + 2, a.y + 5), 0u) << c.texto;
    EXPECT_EQ(v.Pixel(a.x + w, a.y - 4), 0u) << c.texto;
    EXPECT_EQ(v.Pixel(a.x + w + 3, a.y + 1), 0x00FF00u) << c.texto;
    // The compass keeps the square 20 pixels above the bar's start, centred on its middle.
    EXPECT_EQ(cuadro.left, a.x);
    EXPECT_EQ(cuadro.right, a.x + 100);
    EXPECT_EQ(cuadro.bottom, a.y - 20);
    EXPECT_EQ(cuadro.top, a.y - 120);
  }
  Config.mapa.PintarBrujula = brujula;
}
