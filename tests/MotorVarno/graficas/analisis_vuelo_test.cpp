// The flight analysis window's rows, the logbook's listing and its statistics chart.
#include "MotorVarno/graficas/analisis_vuelo.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/tracks/igc_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"

TEST(AnalisisVuelo, RowsOfTheFlightAndOfTheLogbookAndItsChart) {
  Modos modos(true, false);
  Carga_Tabla_Datums();
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("v.igc"), igc_prueba::Vuelo_Termicas());
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  ASSERT_TRUE(volgps_prueba::LeeEx(v, TStringNomFitx(d.file("v.igc").c_str()), error, nullptr, false, nullptr)) << error.c_str();
  TInformeVuelo informe;
  Informe_Analisis_Vuelo(v, informe);
  EXPECT_NE(std::string(informe.titulo.c_str()).find("v.igc"), std::string::npos) << informe.titulo.c_str();
  EXPECT_FALSE(informe.cabecera);
  ASSERT_GE(informe.filas.size(), 15u);
  for (const auto& f : informe.filas) {
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(std::string(f[0].c_str()).find("Error ("), std::string::npos) << f[0].c_str();
    EXPECT_GT(f[1].strlen(), 0) << f[0].c_str();
  }
  EXPECT_STREQ(informe.filas[0][1].c_str(), "2");  // two thermals

  // The logbook: a heading row and one row per flight; its chart draws bars.
  TLibro_de_Vuelos libro;
  TDibIGrasterizable imagen;
  DString titulo, estadistica;
  EXPECT_FALSE(Pinta_Estadisticas_Libro(libro, 400, 300, imagen, titulo, estadistica));
  int id = 0;
  libro.Anyade(v, error, id, nullptr, nullptr);
  Informe_Libro_Vuelos(libro, informe);
  EXPECT_TRUE(informe.cabecera);
  ASSERT_EQ(informe.filas.size(), 2u);
  EXPECT_EQ(informe.filas[0].size(), informe.filas[1].size());
  ASSERT_TRUE(Pinta_Estadisticas_Libro(libro, 400, 300, imagen, titulo, estadistica));
  int barras = 0;
  for (int y = 0; y < 300; y++)
    for (int x = 0; x < 400; x++) barras += (imagen.GetPixel(x, y).color & 0xFFFFFF) == 0x800000;
  EXPECT_GT(barras, 100);
}
