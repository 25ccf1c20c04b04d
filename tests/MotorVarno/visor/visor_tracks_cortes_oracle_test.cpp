// Against gpsbabel: splitting a GPX track at its interruptions gives the pieces of
// "-x track,split=10m", joining tracks in time order gives the point order of
// "-x track,merge", and a join offers the other tracks' changes for saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using varno_test::TempDir;

namespace {

int eleccion = 0;
bool Radios(const Vector<DString>&, int& elegido, const char*, const char*) {
  elegido = eleccion;
  return true;
}
int Si(void*, const char*, const char*, int, int, TCallbackVarno*) { return 6; }

// One "trkseg" of n points ten seconds apart from t0 (UTC seconds), drifting north-east.
std::string Segmento(long t0, int n, double lat0) {
  std::string s = "<trkseg>\n";
  for (int i = 0; i < n; i++) {
    const time_t t = (time_t)(t0 + 10L * i);
    char hora[32], linea[200];
    std::strftime(hora, sizeof hora, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
    std::snprintf(linea, sizeof linea, "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>100</ele><time>%s</time></trkpt>\n",
                  lat0 + 0.0001 * i, 2.0 + 0.0001 * i, hora);
    s += linea;
  }
  return s + "</trkseg>\n";
}

std::string Gpx(const std::string& nombre, const std::string& segmentos) {
  return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
         "<trk><name>" +
         nombre + "</name>\n" + segmentos + "</trk></gpx>\n";
}

// The UTC seconds of every point, track by track, of a GPX the tool wrote.
std::vector<std::vector<long>> Tiempos_Gpx(const std::string& gpx) {
  std::vector<std::vector<long>> tracks;
  size_t p = 0;
  while ((p = gpx.find("<trk>", p)) != std::string::npos) {
    const size_t fin = gpx.find("</trk>", p);
    std::vector<long> t;
    for (size_t q = gpx.find("<trkpt", p); q != std::string::npos && q < fin; q = gpx.find("<trkpt", q + 1)) {
      const size_t h = gpx.find("<time>", q);
      struct tm tm = {};
      if (h == std::string::npos || !strptime(gpx.c_str() + h + 6, "%Y-%m-%dT%H:%M:%S", &tm)) continue;
      t.push_back((long)timegm(&tm));
    }
    tracks.push_back(t);
    p = fin;
  }
  return tracks;
}

std::vector<long> Tiempos(const TVolGPS& t) {
  std::vector<long> s;
  for (int i = 0; i < volgps_prueba::NumeroPuntos(t); i++) s.push_back((long)(volgps_prueba::Punto(t, i).tiempo.segs + 0.5));
  return s;
}

struct CortesOracle : ::testing::Test {
  TempDir dir;
  visor_prueba::Visor v;
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    SetCallbackProcesosLentos(nullptr, Si, nullptr);
    Enlaza_Pregunta_Radios(Radios);
  }
  void TearDown() override {
    Enlaza_Pregunta_Radios(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  }
  TVolGPS& Abre(const std::string& fichero) {
    TElementoGPS* e = v.Abre_Archivo(fichero.c_str(), nullptr, "/nothread", false, -1);
    EXPECT_NE(e, nullptr) << fichero;
    return *Como_Track(e);
  }
};

const long k2024 = 1714557600;  // 2024-05-01 10:00:00 UTC

TEST_F(CortesOracle, SplittingAtInterruptionsGivesTheToolsPieces) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // Three segments, each 15 minutes after the end of the one before.
  const std::string gpx = dir.file("salidas.gpx");
  varno_test::WriteFile(gpx, Gpx("Salidas", Segmento(k2024, 6, 41.0) + Segmento(k2024 + 50 + 900, 5, 41.01) +
                                                Segmento(k2024 + 50 + 900 + 40 + 900, 7, 41.02)));
  varno_test::RunResult r = varno_test::Run("gpsbabel -i gpx -f '" + gpx + "' -x track,split=10m -o gpx -F -");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::vector<long>> esperado = Tiempos_Gpx(r.output);
  ASSERT_EQ(esperado.size(), 3u) << r.output;

  TVolGPS& t = Abre(gpx);
  ASSERT_EQ(volgps_prueba::NumeroPuntos(t), 18);
  eleccion = 0;
  v.comun.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Separar, volgps_prueba::Elem(&t), false, nullptr, -1);
  ASSERT_EQ(v.datos.vuelos.Numero(), 1 + (int)esperado.size());
  for (size_t k = 0; k < esperado.size(); k++) {
    TVolGPS& pieza = *v.datos.vuelos.Vuelo((int)k + 1);
    EXPECT_EQ(Tiempos(pieza), esperado[k]) << k;
    EXPECT_TRUE(volgps_prueba::flags(pieza) & FLAG_ELEM_GUARDAR_COMO);
  }
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 18);  // the split track stays
}

TEST_F(CortesOracle, JoiningInTimeOrderGivesTheToolsMergedOrder) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // Opened in an order that is not the order of time.
  const long inicios[] = {k2024 + 3600, k2024, k2024 + 7200};
  const int puntos[] = {4, 6, 5};
  std::string ficheros;
  for (int i = 0; i < 3; i++) {
    const std::string f = dir.file("t" + std::to_string(i) + ".gpx");
    varno_test::WriteFile(f, Gpx("T" + std::to_string(i), Segmento(inicios[i], puntos[i], 41.0 + 0.01 * i)));
    Abre(f);
    ficheros += " -f '" + f + "'";
  }
  varno_test::RunResult r = varno_test::Run("gpsbabel -i gpx" + ficheros + " -x track,merge -o gpx -F -");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::vector<long>> esperado = Tiempos_Gpx(r.output);
  ASSERT_EQ(esperado.size(), 1u) << r.output;

  eleccion = 1;  // in time order
  v.comun.Ejecuta_Comanda(Command_Vuelos_Unir, false, nullptr, -1);
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  TVolGPS& unido = *v.datos.vuelos.Vuelo(0);
  EXPECT_EQ(Tiempos(unido), esperado[0]);
  EXPECT_NE(std::string(volgps_prueba::nombre(unido).c_str()).find("t1_unified.gpx"), std::string::npos) << volgps_prueba::nombre(unido).c_str();
}

TEST_F(CortesOracle, AJoinOffersTheOtherChangedTracksForSaving) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  std::vector<std::string> ficheros;
  for (int i = 0; i < 3; i++) {
    ficheros.push_back(dir.file("j" + std::to_string(i) + ".gpx"));
    varno_test::WriteFile(ficheros.back(), Gpx("J" + std::to_string(i), Segmento(k2024 + 3600L * i, 6, 41.0 + 0.01 * i)));
    Abre(ficheros.back());
  }
  // The last track lost a point before the join; the middle one is unchanged.
  TVolGPS& cambiado = *v.datos.vuelos.Vuelo(2);
  volgps_prueba::Elimina_Punto(cambiado, 0, true);
  volgps_prueba::TeModifique(cambiado);
  static int preguntas;
  preguntas = 0;
  SetCallbackProcesosLentos(nullptr,
                            [](void*, const char*, const char*, int, int, TCallbackVarno*) {
                              preguntas++;
                              return 6;
                            },
                            nullptr);
  eleccion = 1;
  v.comun.Ejecuta_Comanda(Command_Vuelos_Unir, false, nullptr, -1);
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  // Only the changed track was asked about, and saved: gpsbabel reads its five points.
  EXPECT_EQ(preguntas, 1);
  auto r = varno_test::Run("gpsbabel -t -i gpx -f '" + ficheros[2] + "' -o unicsv -F - | tail -n +2 | wc -l");
  EXPECT_EQ(r.output, "5\n");
  r = varno_test::Run("gpsbabel -t -i gpx -f '" + ficheros[1] + "' -o unicsv -F - | tail -n +2 | wc -l");
  EXPECT_EQ(r.output, "6\n");
  // The joined track holds all seventeen points.
  TVolGPS& unido = *v.datos.vuelos.Vuelo(0);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(unido), 17);
}

}  // namespace
