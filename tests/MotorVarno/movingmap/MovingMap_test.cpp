// The mobile of the moving map: its state when made and activated, the recording-track set-up,
// the extra section, and the fix intake: implausible jumps, the merge of the sentences of an
// instant, the ring of eight points, the recording interval with its once-a-minute save, the
// speed of a new mobile, the odometers, "LastGPSPosition" and the naming of track files.
#include "MotorVarno/movingmap/MovingMap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "tests/support/TestSupport.h"

namespace {

const double kT0 = 1709640000;  // 2024-03-05 12:00:00 UTC

// A fix at a point north of (2, 41) by metros, s seconds after kT0.
TDatosGPSActual Fix(double metros_norte, double s, float velocidad = -1, const char* sentencia = "") {
  TDatosGPSActual f;
  TPuntoCoord c;
  c = TPuntoGrados(2.0, 41.0 + metros_norte / 111195.0, 0);
  c.altura = 100;
  f.posicion = c;
  f.tiene_posicion = true;
  f.tiempo.SetSegs1970(kT0 + s);
  f.velocidad = velocidad;
  f.texto_sentencia = sentencia;
  return f;
}

double Norte(const TPuntoCoord& c) { return (c.Lat() - 41.0) * 111195.0; }

class Movil : public ::testing::Test {
 protected:
  void SetUp() override {
    TDatosMovilMovingMap::firstpoint = false;
    TDatosMovilMovingMap::Ploteo = false;
    Config.Modo_Intervalo_Grabacion = 0;
    Config.Intervalo_Grabacion = 1;
    Config.Proteccion_Aberrantes = false;
    Config.Recorded_Tracks3 = dir.path().c_str();
    Config.Default_Naming_Track = 5;
    for (TfloatConfig* a : {&Config.Append_Odometro_Parcial, &Config.Total_Odometer}) *a = 0.0f;
  }
  varno_test::TempDir dir;
};

TEST_F(Movil, ANewMobileAndItsActivation) {
  TDatosMovilMovingMap m(nullptr, nullptr);
  EXPECT_FALSE(m.EsActivo());
  EXPECT_FALSE(m.Posicion_Ok());
  EXPECT_TRUE(m.EsPrimario());
  ASSERT_EQ(m.Puntos_Recientes.NumeroPuntos(), 8);
  EXPECT_FALSE(m.Puntos_Recientes[7].coord.Rellenado());
  EXPECT_EQ(m.track, nullptr);

  TVolGPS t(nullptr), otro(nullptr);
  t.nombre = "/x/vuelo.PLT";
  m.Activate(0, &t);
  EXPECT_TRUE(m.EsActivo());
  EXPECT_EQ(m.track, &t);
  EXPECT_STREQ(t.nombre.c_str(), "/x/vuelo.TRK");
  EXPECT_EQ(t.movil, static_cast<TMovilMovingMap*>(&m));
  EXPECT_EQ(t.color_vol.color, Config.ColorInicial__Movingmap.GetColor().color);
  m.Activate(0, nullptr);
  EXPECT_EQ(m.track, nullptr) << "forgotten, not deleted";

  TDatosMovilMovingMapPlayTrack r(nullptr, nullptr, &otro);
  r.Configura_Vuelo_Moving_Map(&t);
  EXPECT_EQ(r.track, &otro) << "a replay never records";

  // The extra section: made, handed over, made again.
  EXPECT_EQ(m.Click_Command_MovingMap_Grabar_Tramo_Extra(nullptr), nullptr);
  TVolGPS* extra = m.Click_Command_MovingMap_Grabar_Tramo_Extra(nullptr);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(m.Track_Tramo_Extra, nullptr);
  EXPECT_EQ(m.Click_Command_MovingMap_Grabar_Tramo_Extra(nullptr), nullptr);
  EXPECT_NE(m.Track_Tramo_Extra, nullptr);
  delete extra;
}

TEST_F(Movil, ImplausibleJumpsAreRejectedUntilConfirmed) {
  struct Caso {
    double tercero;  // metres north of the start of the third fix
    bool pendiente;  // a jump still waits after it
  };
  // A fix 150 km away waits; a second one near it confirms the jump, one back home clears it.
  const Caso casos[] = {{150010, false}, {10, false}, {300000, true}};
  for (const Caso& c : casos) {
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.Activate(0, nullptr);
    EXPECT_TRUE(m.Anyade(false, Fix(0, 0)));
    EXPECT_FALSE(m.Anyade(false, Fix(150000, 400)));
    EXPECT_TRUE(m.Aberrante_Pendiente);
    EXPECT_NEAR(Norte(m.UltimoV().coord), 0, 0.5);
    EXPECT_EQ(m.Anyade(false, Fix(c.tercero, 800)), !c.pendiente) << c.tercero;
    EXPECT_EQ(m.Aberrante_Pendiente, c.pendiente);
    if (!c.pendiente) {
      EXPECT_NEAR(Norte(m.UltimoV().coord), c.tercero, 0.5);
    }
  }
  // 600 m in one second: a replay takes it, a live mobile does not.
  TDatosMovilMovingMap vivo(nullptr, nullptr);
  TDatosMovilMovingMapPlayTrack repetido(nullptr, nullptr, nullptr);
  for (TDatosMovilMovingMap* m : {&vivo, static_cast<TDatosMovilMovingMap*>(&repetido)}) {
    m->Anyade(false, Fix(0, 0));
    EXPECT_EQ(m->Anyade(false, Fix(600, 1)), m == &repetido);
  }
}

TEST_F(Movil, TheSentencesOfAnInstantMergeAndCloseFixesNeedForce) {
  TDatosMovilMovingMap m(nullptr, nullptr);
  m.Activate(0, nullptr);
  EXPECT_TRUE(m.Anyade(false, Fix(0, 0, 0, "GPRMC,1")));
  EXPECT_FALSE(m.Parado) << "no mobile stops before a first merge";
  EXPECT_FALSE(m.Anyade(false, Fix(0, 0, 0, "GPGGA,1"))) << "the GGA of the same second merges";
  EXPECT_TRUE(TDatosMovilMovingMap::firstpoint);
  EXPECT_TRUE(m.Anyade(false, Fix(0, 2, 0, "GPRMC,2")));
  EXPECT_TRUE(m.Parado) << "standing still, once a merge was seen";
  // Closer than 0.05 s: dropped, unless forced.
  EXPECT_FALSE(m.Anyade(false, Fix(5, 2.03, 5)));
  EXPECT_NEAR(m.UltimoV().tiempo.segs, kT0 + 2, 1e-3);
  EXPECT_TRUE(m.Anyade(true, Fix(5, 2.06, 5)));
  EXPECT_NEAR(m.UltimoV().tiempo.segs, kT0 + 2.06, 1e-3);
  EXPECT_EQ(m.Puntos_Recientes.NumeroPuntos(), 8) << "the ring never grows";
}

TEST_F(Movil, RecordingReplacesTheLastPointUntilTheIntervalHasPassedAndSavesOnceAMinute) {
  TVolGPS t(nullptr);
  t.nombre = dir.file("grabado.trk").c_str();
  TDatosMovilMovingMap m(nullptr, nullptr);
  m.Activate(0, &t);
  TDatosMovilMovingMap::Ploteo = true;
  ASSERT_TRUE(m.Gravar_Track_MovingMap());
  struct Paso {
    double s;
    std::vector<double> tiempos;  // of the recorded track after the fix
  };
  const Paso pasos[] = {{0, {0}},           {0.5, {0, 0.5}},       {1.0, {0, 1.0}},
                        {1.5, {0, 1, 1.5}}, {2.0, {0, 1, 2}},      {2.5, {0, 1, 2, 2.5}}};
  std::string guardado;
  for (const Paso& p : pasos) {
    m.Anyade(false, Fix(p.s * 3, p.s, 6));
    ASSERT_EQ(t.NumeroPuntos(), (int)p.tiempos.size()) << p.s;
    for (size_t i = 0; i < p.tiempos.size(); i++) EXPECT_NEAR(t[(int)i].tiempo.segs - kT0, p.tiempos[i], 1e-3) << p.s;
    if (p.s == 0.5) guardado = varno_test::ReadFile(t.nombre.c_str());
  }
  EXPECT_FALSE(guardado.empty()) << "the first due point is saved";
  EXPECT_EQ(varno_test::ReadFile(t.nombre.c_str()), guardado) << "not again within the minute";
  // Without the plotting switch nothing more is recorded.
  TDatosMovilMovingMap::Ploteo = false;
  m.Anyade(false, Fix(30, 10, 6));
  EXPECT_EQ(t.NumeroPuntos(), 4);
}

TEST_F(Movil, ThePointsSinceTheLastSaveAreWrittenWhenTheMobileGoes) {
  TVolGPS t(nullptr);
  t.nombre = dir.file("grabado.trk").c_str();
  {
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.Activate(0, &t);
    TDatosMovilMovingMap::Ploteo = true;
    for (int s = 0; s < 6; s++) m.Anyade(false, Fix(s * 6, s, 6));
  }
  // The file's point lines: all six, the last one of 12:00:05.
  const std::string texto = varno_test::ReadFile(t.nombre.c_str());
  int puntos = 0;
  for (size_t p = texto.find("\nT  "); p != std::string::npos; p = texto.find("\nT  ", p + 1)) puntos++;
  EXPECT_EQ(puntos, 6) << texto;
  EXPECT_NE(texto.find("12:00:05"), std::string::npos);
}

TEST_F(Movil, ANewMobileKeepsTheFixSpeedAndCountsItsFirstSteps) {
  TDatosMovilMovingMap m(nullptr, nullptr);
  m.Activate(0, nullptr);
  double recorrido = 0;
  for (int s = 0; s < 12; s++) {
    TDatosGPSActual f = Fix(5.0 * s, s, 5);
    if (s > 0) recorrido += Distancia(Fix(5.0 * (s - 1), 0).posicion, f.posicion, DIST_CIRCULO_MAXIMO);
    m.Anyade(true, f);
    EXPECT_FLOAT_EQ(m.Velocidad, 5) << "fix " << s;
  }
  EXPECT_NEAR(m.Odometros[ODOMETRO_PARCIAL].GetValue(), recorrido, 0.01);
  EXPECT_NEAR(m.Odometros[ODOMETRO_SESION].GetValue(), recorrido, 0.01);
  // A fix without speed takes the one from positions: 5 m in 1 s.
  m.Anyade(true, Fix(60, 12));
  EXPECT_NEAR(m.Velocidad, 5, 0.05);
}

TEST_F(Movil, LastPositionOnceAMinuteAndOdometersSavedOnDestruction) {
  {
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.Activate(0, nullptr);
    m.Anyade(true, Fix(0, 61, 5));
    EXPECT_GT(Config.LastGPSPosition.Get().strlen(), 0);
    Config.LastGPSPosition = "";
    m.Anyade(true, Fix(100, 90, 5));
    EXPECT_EQ(Config.LastGPSPosition.Get().strlen(), 0) << "the same minute";
    m.Anyade(true, Fix(200, 121, 5));
    TPuntoCoord p;
    ASSERT_TRUE(p.Lee_Str(Config.LastGPSPosition.Get(), ",", 1));
    EXPECT_NEAR(Norte(p), 200, 0.5);
    m.SetOdoData(ODOMETRO_TOTAL, 4321, false);
  }
  EXPECT_FLOAT_EQ(Config.Total_Odometer.Get(), 4321);
}

TEST_F(Movil, TrackFileNamesOfRemoteMobilesStayInTheMovingMapFolder) {
  const std::string enlace = "TrackMovingMap- EVIL-2024-03-05.trk";
  ASSERT_EQ(symlink("/tmp/elsewhere.trk", dir.file(enlace).c_str()), 0);
  struct Caso {
    const char* id;
    int modo;
    const char* nombre;  // null: refused
  };
  const Caso casos[] = {
      {"ABC", 5, "TrackMovingMap- ABC-2024-03-05.trk"},
      {"ABC", 4, "ABC-2024-03-05.trk"},
      {"../../etc/x", 4, "_._.._etc_x-2024-03-05.trk"},
      {"a/b\\c*?:\xC3\xA9", 5, "TrackMovingMap- a_b_c_____-2024-03-05.trk"},
      {"EVIL", 5, nullptr},  // a link that leads out of the folder
  };
  for (const Caso& c : casos) {
    Config.Default_Naming_Track = c.modo;
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.Identificador = c.id;
    m.Anyade(true, Fix(0, 0));
    TStringNomFitx f;
    EXPECT_EQ(m.SetNomTrackAPRS(f), c.nombre != nullptr) << c.id;
    EXPECT_EQ(std::string(f.c_str()), c.nombre ? dir.file(c.nombre) : "") << c.id;
  }
  // The own receiver gets a new long IGC-style name of the day.
  TDatosMovilMovingMap propio(nullptr, nullptr);
  propio.Anyade(true, Fix(0, 0));
  TStringNomFitx f;
  EXPECT_TRUE(propio.SetNomTrackAPRS(f));
  EXPECT_NE(std::string(f.c_str()).find(dir.path() + "/2024-03-05-"), std::string::npos) << f.c_str();
}

}  // namespace
