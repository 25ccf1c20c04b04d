// The fleet's live fields: the selected mobile's last fix gives speed, heading and vertical
// speed; its odometers add the distance between successive positions and reset to zero. The
// state code for the outside, the numeric requests, the selection, and the field alarms with
// their one stamp for sounds.
#include "MotorVarno/movingmap/control_flota.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/routing/geocode.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"

namespace {

// Drives a TControlFlota with hand-made fixes and checks what it hands back: field values,
// coordinate texts, request replies, alarms and navigation targets. Activate(-1, ...) has to come
// before MovilSeleccionado, which gives the mobile that takes the fixes and holds the target.
// Fixes go in either through that mobile or through the fleet by port and identifier. The fleet
// shares Config and ThreadPitidos with the rest of the process, so tests and fixtures put back or
// clear much of what they alter. The fix built here carries position, speed and heading only; a
// test that needs a state, a time or an identifier sets it itself.
TDatosGPSActual Fix_Flota(double lon, double lat, float velocidad) {
  TDatosGPSActual f;
  f.posicion = vista_prueba::Grados(lon, lat, 0);
  f.tiene_posicion = true;
  f.velocidad = velocidad;
  f.rumbo = 1.5f;
  return f;
}

// Reads a field in raw units, so speeds compare in m/s, angles in radians and distances in metres
// whatever the display settings are. A field that is not available fails the expectation here;
// tests that expect its absence call Retorna_Val_Campo_Global2 directly.
double Numero(TControlFlota& flota, TEnumCampo campo) {
  TValCampo v;
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  EXPECT_TRUE(flota.Retorna_Val_Campo_Global2(campo, v, p)) << campo;
  return v.numero;
}

TEST(TControlFlota, LiveFieldsAndOdometersOfTheSelectedMobile) {
  TControlFlota flota(nullptr, nullptr);
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(21, v, p)) << "no mobile";
  ASSERT_TRUE(flota.Activate(-1, nullptr, nullptr));
  TDatosMovilMovingMap* m = flota.MovilSeleccionado();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(21, v, p)) << "no fix yet";
  // 0.01 degree of latitude apart, twice: about 1112 m each.
  m->Registra(Fix_Flota(2.0, 41.00, 3));
  // The first fix has no predecessor and adds no distance. This second one adds 0.01 x 111195 =
  // 1112 m and also replaces the speed, so field 21 reads 4 and not 3.
  m->Registra(Fix_Flota(2.0, 41.01, 4));
  EXPECT_FLOAT_EQ((float)Numero(flota, 21), 4.0f);
  EXPECT_FLOAT_EQ((float)Numero(flota, 22), 1.5f);
  EXPECT_FLOAT_EQ(m->Rumbo_Aparente(), 1.5f);
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(62, v, p)) << "no vertical speed in the fix";
  EXPECT_NEAR(Numero(flota, 64), 1112, 3);
  // Only the trip is cleared: after the next 1112 m field 64 holds both legs (2224) while field 65
  // holds the last one. The total needs its own reset.
  flota.Reset_Odometro_Parcial();
  m->Registra(Fix_Flota(2.0, 41.02, 4));
  EXPECT_NEAR(Numero(flota, 64), 2224, 6);
  EXPECT_NEAR(Numero(flota, 65), 1112, 3);
  flota.Reset_Odometro_Total();
  EXPECT_EQ(Numero(flota, 64), 0);
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(1, v, p));
  // The bearing to the target: none without one; east of the mobile is a quarter turn.
  EXPECT_FALSE(flota.Retorna_Val_Campo_Global2(313, v, p));
  // The target is a local that dies before flota, and the mobile keeps just a pointer to it.
  // Cancela_Referencias_A has to clear that pointer while the waypoint still exists.
  TBaliza objetivo(nullptr);
  objetivo.posicion = vista_prueba::Grados(2.1, 41.02, 0);
  m->objetivo = &objetivo;
  // Same latitude, 0.1 degree further east: the bearing is pi/2 = 1.5708. The great circle starts
  // about 0.0006 rad north of that, well inside the tolerance.
  EXPECT_NEAR(Numero(flota, 313), 1.5708, 0.01);
  flota.Cancela_Referencias_A(objetivo);
  EXPECT_EQ(m->objetivo, nullptr);
}

TEST(TControlFlota, TheOwnPositionAsCoordinateTexts) {
  Registro_Iniciado();
  TControlFlota flota(nullptr, nullptr);
  DString nombre, ex, ey, tx, ty;
  EXPECT_FALSE(flota.GetStringCoords(nombre, ex, ey, tx, ty)) << "no own mobile";
  ASSERT_TRUE(flota.Activate(-1, nullptr, nullptr));
  TDatosGPSActual f = Fix_Flota(2.0, 41.01, 3);
  // A fresh fix has state 2; this one is given state 1 and a time before it goes through Anyade,
  // which must accept it.
  f.estado = 1;
  f.tiempo.SetSegs1970(1709640000);
  ASSERT_TRUE(flota.MovilSeleccionado()->Anyade(true, f));

  Ajuste_Set_Int("Coordenadas", "Sistema", PROY_LATLON);
  ASSERT_TRUE(flota.GetStringCoords(nombre, ex, ey, tx, ty));
  // Latitude fills the first pair of texts and longitude the second, the reverse of the argument
  // order of Fix_Flota. With UTM the easting comes first.
  EXPECT_STREQ(ex.c_str(), "LAT");
  EXPECT_STREQ(ey.c_str(), "LON");
  EXPECT_NE(std::string(tx.c_str()).find('N'), std::string::npos) << tx.c_str();
  EXPECT_NE(std::string(ty.c_str()).find('E'), std::string::npos) << ty.c_str();

  // In the display datum: ED50 beside cs2cs, to 0.005 minutes (9 m).
  if (varno_test::HaveTool("cs2cs")) {
    const int ed50 = Datums.Obten_Datum_Str("ED50");
    ASSERT_GT(ed50, 0);
    Config.coordenadas.DatumDisplay = ed50;
    ASSERT_TRUE(flota.GetStringCoords(nombre, ex, ey, tx, ty));
    // Back to the default datum as soon as the texts are taken, because the UTM texts below are
    // compared with GeoConvert, which works in WGS84.
    Config.coordenadas.DatumDisplay.ResetValor();
    // cs2cs reads and prints longitude before latitude here, which is why the scan below fills lon
    // first.
    const auto c = varno_test::Run(
        "echo '2.0 41.01' | cs2cs +proj=longlat +datum=WGS84 +to +proj=longlat +ellps=intl "
        "+towgs84=-87,-98,-121 -f %.7f");
    double lon = 0, lat = 0;
    ASSERT_EQ(std::sscanf(c.output.c_str(), "%lf %lf", &lon, &lat), 2) << c.output;
    // Turns a text of whole degrees and decimal minutes into minutes: 41 degrees 0.6 minutes gives
    // 41 * 60 + 0.6 = 2460.6. The skipped separator is not counted by sscanf, so two conversions
    // are a full match.
    auto minutos = [](const char* t) {
      int g = 0;
      double m = 0;
      EXPECT_EQ(std::sscanf(t, "%d%*[^0-9]%lf", &g, &m), 2) << t;
      return g * 60 + m;
    };
    EXPECT_NEAR(minutos(tx.c_str()), lat * 60, 0.005) << tx.c_str();
    EXPECT_NEAR(minutos(ty.c_str()), lon * 60, 0.005) << ty.c_str();
  }

  // UTM: the zone stays with the easting; both agree with GeoConvert to a metre.
  Ajuste_Set_Int("Coordenadas", "Sistema", PROY_UTM);
  ASSERT_TRUE(flota.GetStringCoords(nombre, ex, ey, tx, ty));
  // The setting is shared, so it returns to latitude and longitude before any check can leave the
  // test.
  Ajuste_Set_Int("Coordenadas", "Sistema", PROY_LATLON);
  EXPECT_STREQ(ex.c_str(), "X");
  EXPECT_STREQ(ey.c_str(), "Y");
  EXPECT_GT(nombre.strlen(), 0);
  const std::string x = tx.c_str(), y = ty.c_str();
  ASSERT_EQ(x.find('\t'), std::string::npos);
  ASSERT_EQ(y.find('\t'), std::string::npos);
  ASSERT_NE(x.find(' '), std::string::npos) << x;
  // Longitude 2 lies in zone 31: (2 + 180) / 6 is 30.33, whose whole part plus one is 31.
  EXPECT_EQ(x.substr(0, 2), "31") << x;
  if (!varno_test::HaveTool("GeoConvert")) GTEST_SKIP() << "no GeoConvert";
  // GeoConvert takes latitude first, unlike cs2cs above. Its reply is zone, easting and northing,
  // with -p 0 rounding to whole metres.
  const auto r = varno_test::Run("echo '41.01 2.0' | GeoConvert -u -p 0");
  double e = 0, n = 0;
  char zona[8];
  ASSERT_EQ(std::sscanf(r.output.c_str(), "%7s %lf %lf", zona, &e, &n), 3) << r.output;
  // The easting text starts with the zone, so the number is taken after its last space; atof on
  // the whole text would read 31.
  EXPECT_NEAR(std::atof(x.substr(x.rfind(' ') + 1).c_str()), e, 1.0) << x;
  EXPECT_NEAR(std::atof(y.c_str()), n, 1.0) << y;
}

TEST(TControlFlota, StateCodesRequestsAndTheSelection) {
  varno_test::TempDir dir;
  const std::string carpeta = Config.directorios.Recorded_Tracks3.Get().c_str();
  Config.directorios.Recorded_Tracks3 = dir.path().c_str();
  {
    // The inner block destroys the fleet while the tracks folder still points to the temporary
    // directory; only then is the configured folder put back.
    TControlFlota flota(nullptr, nullptr);
    EXPECT_EQ(flota.GetEstadoGPS(), 0) << "nothing active";
    ASSERT_TRUE(flota.Activate(-1, nullptr, nullptr));
    TDatosMovilMovingMap* propio = flota.MovilSeleccionado();
    // Fix state, whether it has a position, and the code expected outside. The position decides
    // between 4 and 5 when the state is 1.
    const struct {
      int estado;
      bool posicion;
      int codigo;
    } casos[] = {{2, false, 2}, {0, false, 3}, {1, false, 4}, {1, true, 5}};
    for (const auto& c : casos) {
      TDatosGPSActual e = Fix_Flota(2.0, 41.0, 1);
      e.estado = c.estado;
      e.tiene_posicion = c.posicion;
      flota.NuevoEstadoGPS(0, e);
      EXPECT_EQ(flota.GetEstadoGPS(), c.codigo) << c.estado << " " << c.posicion;
    }
    auto t_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& t = *t_propio;
    // The running simulator takes precedence over the live state, which the last case left at 5.
    // Once it ends, request "8" below answers 5 again.
    ASSERT_NE(flota.Ini_Simulador_1(volgps_prueba::Elem(&t)), nullptr);
    EXPECT_EQ(flota.GetEstadoGPS(), 6) << "a simulator without virtual partner";
    flota.Fin_Simulador();

    // One mobile is the selected one whatever the selection held.
    flota.Cambia_Seleccionado(nullptr);
    EXPECT_EQ(flota.MovilSeleccionado(), propio);

    // Two remote mobiles of a port without reader, by identifier.
    TDatosGPSActual k = Fix_Flota(2.1, 41.1, 2);
    k.identidad = "K1";
    k.texto_evento = "parked";
    k.posicion.altura = 123.4f;
    flota.AnyadePuntos(5, k);
    // The same record with another identifier creates another mobile on the same port: the own
    // one, K1 and K2 make three, at indexes 0, 1 and 2.
    k.identidad = "K2";
    flota.AnyadePuntos(5, k);
    ASSERT_EQ(flota.Numero(), 3);
    // Request and exact reply. "3,7" names an index beyond the last mobile, 2, and gets an error
    // text; an unknown command is echoed after the message.
    const struct {
      const char* peticion;
      const char* respuesta;
    } peticiones[] = {{"2", "3"},
                      {"3,7", "Error:No existe el movil"},
                      {"8", "5"},
                      {"9,x", "Error: command unknown:9,x"}};
    for (const auto& c : peticiones) {
      DString r;
      flota.MensajeVarnoxisAPI_F(c.peticion, r);
      EXPECT_STREQ(r.c_str(), c.respuesta) << c.peticion;
    }
    // Longitude and latitude to 8 decimals, altitude to 1, identifier and status text.
    DString r;
    ASSERT_TRUE(flota.MensajeVarnoxisAPI_F("3,1", r));
    double lon = 0, lat = 0, alt = 0;
    char resto[32] = "";
    // %31s stops at white space and not at commas, so identifier and status arrive together in
    // resto, with room left for the terminator.
    ASSERT_EQ(std::sscanf(r.c_str(), "%lf,%lf,%lf,%31s", &lon, &lat, &alt, resto), 4) << r.c_str();
    EXPECT_NEAR(lon, 2.1, 1e-6);
    EXPECT_NEAR(lat, 41.1, 1e-6);
    // An exact comparison works because the reply rounds to one decimal: the float 123.4f is not
    // exactly 123.4, but its text is.
    EXPECT_DOUBLE_EQ(alt, 123.4);
    EXPECT_STREQ(resto, "K1,parked");
    const std::string texto = r.c_str();
    // Eight decimals put the first comma nine characters after the first point.
    EXPECT_EQ(texto.find(','), texto.find('.') + 9) << texto;
    flota.Cambia_Seleccionado(2);
    TValCampo v;
    TParamsRetValCampo p;
    ASSERT_TRUE(flota.Retorna_Val_Campo_Global2(602, v, p));
    EXPECT_STREQ(v.texto.c_str(), "K2");
    // Removing the selected one selects the first active mobile.
    flota.Desactivate("K2");
    EXPECT_EQ(flota.MovilSeleccionado(), propio);
    EXPECT_EQ(flota.Busca_Movil_Id("K2"), nullptr);
  }
  Config.directorios.Recorded_Tracks3 = carpeta.c_str();
}

// Each test gets its own fleet, a clock it moves by hand and an empty record of recent sounds.
// Mute is switched off because the tests count sounds, and its former value comes back in
// TearDown.
class AlarmasFlota : public ::testing::Test {
 protected:
  void SetUp() override {
    mute = ThreadPitidos.GetSoundMute();
    ThreadPitidos.SetSoundMute(false);
    ThreadPitidos.Olvida_Recientes();
    // The length is given because the header holds zero bytes; built from the bare literal, the
    // string would end after five characters. The 16 bytes are RIFF, a four-byte size and the WAVE
    // and fmt marks.
    varno_test::WriteFile(wav, std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    // The function captures nothing, so the clock it reads has to be a static member. Tests
    // advance reloj instead of waiting for intervals to pass.
    flota.reloj_alarmas = [] { return reloj; };
    reloj = 1000;
  }
  void TearDown() override {
    ThreadPitidos.SetSoundMute(mute);
    // Saved alarms live in the shared settings and a new TControlFlota reads them when it is
    // built, so leftovers would reach the next test.
    for (const char* c : {"21", "22", "386"}) Ajuste_Set_Str("Alarms", c, "");
    Config.tiempo_real.Activated_Alarms = "";
  }
  // The alarm of a field: a sound that repeats every intervalo seconds (0 once).
  TAlarmaCampo& Alarma(TEnumCampo campo, int intervalo) {
    TAlarmaCampo& a = *flota.Busca_o_Crea_Alarma(campo);
    a.Hay_Maximo = true;
    a.Maximo = 100;
    a.Con_Sonido = true;
    a.Fichero_Sonido = wav.c_str();
    a.Intervalo = intervalo;
    return a;
  }
  // Whether the value is in alarm; sounds counted in sonidos.
  bool Prueba(TEnumCampo campo, double valor) {
    TValCampo v(valor, "");
    flota.Comprobar_Alarma(campo, v, true, true);
    return v.alarma;
  }
  size_t Sonidos() const { return ThreadPitidos.Recientes().size(); }

  static inline double reloj = 0;
  bool mute = false;
  // Order matters: wav is built from dir, so dir comes first, and flota comes last so that it is
  // destroyed before the folder.
  varno_test::TempDir dir;
  std::string wav = dir.file("alarma.wav");
  TControlFlota flota{nullptr, nullptr};
};

TEST_F(AlarmasFlota, LimitsOneShotsAndOneStampForAllSounds) {
  Alarma(21, 0);
  // The limit itself is still in range; the alarm begins above it.
  EXPECT_FALSE(Prueba(21, 100));
  EXPECT_TRUE(Prueba(21, 100.5));
  EXPECT_EQ(Sonidos(), 1u);
  EXPECT_TRUE(Prueba(21, 150));
  EXPECT_EQ(Sonidos(), 1u) << "a one-shot plays once while out of range";
  reloj += 100;
  EXPECT_TRUE(Prueba(21, 150));
  EXPECT_EQ(Sonidos(), 1u) << "nor later";
  EXPECT_FALSE(Prueba(21, 50));
  EXPECT_TRUE(Prueba(21, 150));
  EXPECT_EQ(Sonidos(), 2u) << "again after coming back in range";

  // Two repeating alarms out of range at once share one stamp.
  ThreadPitidos.Olvida_Recientes();
  Alarma(21, 10);
  Alarma(22, 10);
  // The last sound was at 1100 and the clock now reads 1200, far beyond the 10 s interval, so the
  // first step must play.
  reloj += 100;
  // At 0 s field 21 plays and field 22, checked at the same instant, finds the shared stamp just
  // set: one sound, not two. At 5 s the interval has not passed; at 10.5 s it has, and the count
  // is 2. 12 s is 1.5 s after that sound, and 21 s is 10.5 s after it, giving 3.
  const struct {
    double segundos;
    size_t sonidos;
  } pasos[] = {{0, 1}, {5, 1}, {10.5, 2}, {12, 2}, {21, 3}};
  const double t0 = reloj;
  for (const auto& c : pasos) {
    reloj = t0 + c.segundos;
    EXPECT_TRUE(Prueba(21, 200));
    EXPECT_TRUE(Prueba(22, 200));
    EXPECT_EQ(Sonidos(), c.sonidos) << c.segundos;
  }
}

// An alarm only plays a sound: a file that is no WAV, named like one or runnable, is skipped
// and nothing it holds runs.
TEST_F(AlarmasFlota, OnlyAWavIsPlayedAndNothingIsRun) {
  const std::string marca = dir.file("ran");
  const std::string guion = dir.file("alarm.wav"), ejecutable = dir.file("alarm.sh");
  for (const std::string& f : {guion, ejecutable}) {
    varno_test::WriteFile(f, "#!/bin/sh\ntouch '" + marca + "'\n");
    // The script really can run and would create the marker, so the marker's absence at the end
    // shows that neither file was executed.
    chmod(f.c_str(), 0755);
  }
  for (const std::string& f : {guion, ejecutable, dir.file("missing.wav")}) {
    ThreadPitidos.Olvida_Recientes();
    Alarma(21, 0).Fichero_Sonido = f.c_str();
    EXPECT_TRUE(Prueba(21, 150)) << f;
    EXPECT_EQ(Sonidos(), 0u) << f;
    // Coming back in range rearms the one-shot. Without it the next file would stay silent for
    // that reason, and a count of zero would prove nothing.
    EXPECT_FALSE(Prueba(21, 50));
  }
  EXPECT_FALSE(access(marca.c_str(), F_OK) == 0);
  // The control case: same alarm and value, with only the file changed, gives a sound, so the
  // zeros above come from the files.
  Alarma(21, 0);
  EXPECT_TRUE(Prueba(21, 150));
  EXPECT_EQ(Sonidos(), 1u) << "the WAV itself plays";
}

TEST_F(AlarmasFlota, DepthUnderTheDraughtAndSavingDropsAlarmsWithoutLimits) {
  Alarma(21, 5);
  // A newly created alarm has no limits. For field 386 the draught takes their place, so 0.5 m is
  // in alarm and 1.5 m is not.
  TAlarmaCampo& profundidad = *flota.Busca_o_Crea_Alarma(386);
  EXPECT_FALSE(profundidad.Hay_Maximo || profundidad.Hay_Minimo);
  EXPECT_TRUE(Prueba(386, 0.5)) << "shallower than the draught of 1 m";
  EXPECT_FALSE(Prueba(386, 1.5));
  flota.SaveAlarms();
  // Each saved field is followed by a comma. 386 is missing because an alarm without maximum or
  // minimum is not kept.
  EXPECT_STREQ(Config.tiempo_real.Activated_Alarms.Get().c_str(), "21,");
  // A second fleet loads the alarms in its constructor, which shows that limit and interval went
  // through the settings and not through shared memory.
  TControlFlota otra(nullptr, nullptr);
  TAlarmaCampo* leida = otra.Busca_Alarma(21);
  ASSERT_NE(leida, nullptr);
  EXPECT_DOUBLE_EQ(leida->Maximo, 100);
  EXPECT_EQ(leida->Intervalo, 5);
  EXPECT_EQ(otra.Busca_Alarma(386), nullptr);
}

}  // namespace

namespace {

// The application-data folder of a test, put back afterwards.
class DestinosFlota : public ::testing::Test {
 protected:
  void SetUp() override {
    appdata = TStringNomFitx::Ret_Path_AppData().c_str();
    TStringNomFitx::Set_this_Path_de_AppData(dir.path().c_str());
    carpeta = Config.directorios.Recorded_Tracks3.Get().c_str();
    Config.directorios.Recorded_Tracks3 = dir.path().c_str();
  }
  void TearDown() override {
    TStringNomFitx::Set_this_Path_de_AppData(appdata.c_str());
    Config.directorios.Recorded_Tracks3 = carpeta.c_str();
    for (TvarConfig* a : std::initializer_list<TvarConfig*>{&Config.tiempo_real.IsRoutingNow, &Config.rutas.Radio_Default_Balizas_Ruta})
      a->ResetValor();
  }
  static TGeoCode Destino(double lon, double lat) {
    TGeoCode g;
    g.posicion = vista_prueba::Grados(lon, lat, 0);
    // The name carries the latitude to four decimals, so a list can be checked for order by names
    // alone.
    g.nombre.Dsprintf("D%.4f", lat);
    return g;
  }
  varno_test::TempDir dir;
  std::string appdata, carpeta;
};

TEST_F(DestinosFlota, RecentDestinationsMoveUpWithin50MetresAndKeepFifteen) {
  {
    TControlFlota flota(nullptr, nullptr);
    // Neighbours are 1112 m apart, so none counts as a repeat. Sixteen additions to a list of
    // fifteen drop the oldest, 41.00.
    for (int i = 0; i < 16; i++) flota.CreaNuevoWptHistorico(Destino(2.0, 41.0 + i * 0.01));
    TListaGeoCodes* l = flota.GetListaBalizasHistorics();
    ASSERT_EQ(l->Numero(), TControlFlota::MAX_HISTORICOS);
    EXPECT_STREQ(l->paradas[0].nombre.c_str(), "D41.1500") << "newest first";
    // 40 m north of the fourth newest: that entry moves to the top, taking the new position
    // and the new address's texts.
    const TGeoCode cerca = Destino(2.0, 41.12 + 40 / 111195.0);
    flota.CreaNuevoWptHistorico(cerca);
    ASSERT_EQ(l->Numero(), TControlFlota::MAX_HISTORICOS);
    EXPECT_STREQ(l->paradas[0].nombre.c_str(), "D41.1204");
    EXPECT_TRUE(l->paradas[0].posicion == cerca.posicion);
    EXPECT_STREQ(l->paradas[1].nombre.c_str(), "D41.1500");
    // Before the move 41.12 was at index 3. Now 41.15, 41.14 and 41.13 follow the new top entry
    // and 41.11 is at index 4; a copy left behind would show here.
    EXPECT_STREQ(l->paradas[4].nombre.c_str(), "D41.1100") << "the entry left its old place";
  }
  std::unique_ptr<TListaGeoCodes> leida(TControlFlota::LeeGeocodes("historics.gwpt"));
  ASSERT_EQ(leida->Numero(), TControlFlota::MAX_HISTORICOS) << "the file keeps the list";
  EXPECT_STREQ(leida->paradas[0].nombre.c_str(), "D41.1204");
}

TEST_F(DestinosFlota, NavigationStartIsRememberedAndTheNextPointNeedsTheRadius) {
  TControlFlota flota(nullptr, nullptr);
  TGeoCode g;
  EXPECT_FALSE(flota.GetDestination(g)) << "no mobile";
  flota.Reset_Velocidad_Maxima();  // nothing selected: nothing happens
  ASSERT_TRUE(flota.Activate(-1, nullptr, nullptr));
  TDatosMovilMovingMap* m = flota.MovilSeleccionado();
  ASSERT_NE(m, nullptr);

  TBaliza suelta(nullptr);
  suelta.posicion = vista_prueba::Grados(2.5, 41.5, 0);
  suelta.SetSubString(TBaliza::TXT_NOMBRE, "Loose");
  flota.Ini_Navegacion(&suelta);
  // A loose waypoint is remembered through the recent destinations, while a route, further down,
  // is remembered by its file name and the name of the starting waypoint.
  EXPECT_STREQ(Config.tiempo_real.IsRoutingNow.Get().c_str(), "#HISTORIC");
  EXPECT_EQ(m->objetivo, &suelta);
  ASSERT_EQ(flota.GetListaBalizasHistorics()->Numero(), 1) << "the waypoint became a recent destination";
  ASSERT_TRUE(flota.GetDestination(g));
  EXPECT_TRUE(g.posicion == suelta.posicion);

  TRuta ruta(nullptr);
  ruta.nombre = "Tour.rte";
  for (int i = 0; i < 3; i++) ruta.Anyade_coord(vista_prueba::Grados(2.0, 41.0 + i * 0.01, 0), "");
  ruta[1].SetSubString(TBaliza::TXT_NOMBRE, "Mid");
  flota.Ini_Navegacion(&ruta, 1, false);
  EXPECT_STREQ(Config.tiempo_real.IsRoutingNow.Get().c_str(), "N>T>Tour.rte>Mid");
  m->objetivo = &ruta[1];
  m->Posicion_Tramo = 0.5f;
  Config.rutas.Radio_Default_Balizas_Ruta = 50.0f;
  // With a radius of 50 the distance must be above 0 and below 50; both ends are excluded, and so
  // is a negative distance.
  struct Caso {
    float distancia;
    bool hay;
  } casos[] = {{49, true}, {50, false}, {0, false}, {-1, false}};
  for (const Caso& c : casos) {
    m->Distancia_Siguiente = c.distancia;
    EXPECT_EQ(flota.Busca_Proximidad(), c.hay ? &ruta[1] : nullptr) << c.distancia;
  }

  // Resets reach the selected mobile; a non-empty itinerary is left as it is.
  m->Velocidad_Maxima = 30;
  m->Altura_Maxima = 900;
  flota.Reset_Todos_Contadores();
  EXPECT_EQ(m->Velocidad_Maxima, 0);
  EXPECT_EQ(m->Altura_Maxima, 0);
  flota.GetMyDestinations(1)->paradas.Anyade(*new TGeoCode(Destino(3, 42)));
  flota.PrepareItineraryOnRoad();
  EXPECT_EQ(flota.GetMyDestinations(1)->Numero(), 1);
  // The target and the route are locals destroyed before the fleet, so the mobile must let go of
  // both pointers first.
  flota.Cancela_Navegacion();
  EXPECT_STREQ(Config.tiempo_real.IsRoutingNow.Get().c_str(), "");
  EXPECT_EQ(m->objetivo, nullptr);
  EXPECT_EQ(m->Ruta_Navegacion, nullptr);
}

}  // namespace
