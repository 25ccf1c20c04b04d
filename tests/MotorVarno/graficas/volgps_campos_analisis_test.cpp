// The flight analysis fields of a track read from a logger's file: glides, climb and the
// wind from the thermals' drift, the contest routes, and the thermals' axes the 3D view
// raises its columns on.
#include <gtest/gtest.h>

#include <cmath>

#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/graficas/termica.h"
#include "MotorVarno/tracks/igc_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"

TEST(TVolGPSAnalisis, GlidesClimbDriftWindAndContestOfTwoThermals) {
  Modos modos(true, false);
  Carga_Tabla_Datums();
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("v.igc"), igc_prueba::Vuelo_Termicas());
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  DString error;
  ASSERT_TRUE(volgps_prueba::LeeEx(v, TStringNomFitx(d.file("v.igc").c_str()), error, nullptr, false, nullptr)) << error.c_str();
  ASSERT_EQ(volgps_prueba::NumeroPuntos(v), 1320);
  const struct {
    TEnumCampo campo;
    double minimo, maximo;
  } casos[] = {
      {224, 1, 2},                                 // glides (the last one ends the flight)
      {225, 8, 11},                                // 12 m/s over 1.2 m/s of sink
      {226, 11, 13},                               // m/s
      {227, 1.4, 2.0},                             // climbs of 2 m/s, entries and exits included
      {228, 3, 5},                                 // a 4 m/s wind
      {229, 240 * M_PI / 180, 300 * M_PI / 180},   // from the west
      {230, 10000, volgps_prueba::Distancia_Total(v)},             // free distance: beyond the straight line
      {231, 1, 1e6},                               // points
      {232, 0, volgps_prueba::Distancia_Total(v)},
      {233, 0, volgps_prueba::Distancia_Total(v)},
  };
  for (const auto& c : casos) {
    double x = -1;
    EXPECT_TRUE(volgps_prueba::Datos_Analisis(v, c.campo, x)) << c.campo;
    EXPECT_GE(x, c.minimo) << c.campo;
    EXPECT_LE(x, c.maximo) << c.campo;
  }
  // Asked again, the contest comes from what was computed.
  double libre = 0, otra = 0;
  ASSERT_TRUE(volgps_prueba::Datos_Analisis(v, 230, libre));
  ASSERT_TRUE(volgps_prueba::Datos_Analisis(v, 230, otra));
  EXPECT_EQ(libre, otra);
  // Each thermal has an axis to raise its 3D column on.
  VectorP<TElementoGPS> tramos(0, 10, false);
  volgps_prueba::Anyade_Tramos_Hijos(v, tramos);
  int termicas = 0;
  for (int i = 0; i < tramos.Numero(); i++)
    if (auto* t = tramos.Existe(i) ? dynamic_cast<TTermica*>(&tramos[i]) : nullptr) {
      termicas++;
      EXPECT_GE(t->Eje.Numero(), 2);
    }
  EXPECT_EQ(termicas, 2);
}

TEST(TVolGPSAnalisis, AFlightWithoutSegmentsOrPointsGivesNoFigures) {
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  for (TEnumCampo c = 224; c <= 233; c++) {
    double x = 7;
    EXPECT_FALSE(volgps_prueba::Datos_Analisis(v, c, x)) << c;
  }
}

TEST(TVolGPSAnalisis, TheTrackListOffersTheFiguresUnderTheirOwnNames) {
  Modos modos(true, false);
  DiccionarioPrueba idioma;
  TCampos lista;
  lista.Set_Campos_ListaTracks();
  for (TEnumCampo c : {154, 155, 156, 166, 167, 168, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233}) {
    EXPECT_GE(lista.Busca(c), 0) << c;
    DString n;
    Nombre_Campo(c, n);
    EXPECT_GT(n.strlen(), 0) << c;
    EXPECT_EQ(std::string(n.c_str()).find("_???_"), std::string::npos) << c << " " << n.c_str();
    EXPECT_EQ(std::string(n.c_str()).find("Error"), std::string::npos) << c << " " << n.c_str();
  }
  DString n;
  Nombre_Campo(154, n);
  EXPECT_STREQ(n.c_str(), "Number of thermals");
}
