// The mobile of the moving map: its state when made and activated, the recording-track set-up,
// the extra section, and the fix intake: implausible jumps, the merge of the sentences of an
// instant, the ring of eight points, the recording interval with its once-a-minute save, the
// speed of a new mobile, the odometers, "LastGPSPosition" and the naming of track files.
#include "MotorVarno/movingmap/MovingMap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/simbolos_navegacion.h"
#include "movil_prueba.h"
#include "tests/support/TestSupport.h"

namespace {

// Drives mobiles with hand-made GPS fixes and checks what each fix leaves in the ring of recent
// points, the recording track, the odometers and the settings. The first half goes through the
// fixture Movil, which puts shared switches and settings back to known values because they outlive
// a test. The second half uses a fixture from the support header, whose Fix helper feeds a mobile
// at successive instants while a route, an itinerary or a terrain grid is attached. Order matters
// in both: a mobile is activated, then given its track or route, and only then fed fixes whose
// times go forward.
const double kT0 = 1709640000;  // 2024-03-05 12:00:00 UTC

// A fix at a point north of (2, 41) by metros, s seconds after kT0.
TDatosGPSActual Fix(double metros_norte, double s, float velocidad = -1, const char* sentencia = "") {
  // A speed of -1 stands for a fix that carries none, so the mobile has to work it out from
  // positions.
  TDatosGPSActual f;
  TPuntoCoord c;
  // One degree of latitude is taken as 111195 m, so 600 m north becomes about 0.0054 degrees.
  // Longitude stays at 2, which makes the distance between two fixes the difference of their
  // metres.
  c = TPuntoGrados(2.0, 41.0 + metros_norte / 111195.0, 0);
  c.altura = 100;
  f.posicion = c;
  f.tiene_posicion = true;
  f.tiempo.SetSegs1970(kT0 + s);
  f.velocidad = velocidad;
  f.texto_sentencia = sentencia;
  return f;
}

// Undoes the conversion in Fix, so a point made with 150000 reads back as 150000 but for rounding.
double Norte(const TPuntoCoord& c) { return (c.Lat() - 41.0) * 111195.0; }

class Movil : public ::testing::Test {
 protected:
  void SetUp() override {
    // These two are static and shared by all mobiles. Left on by an earlier test, they would
    // change when a mobile counts as stopped and whether it records.
    TDatosMovilMovingMap::firstpoint = false;
    TDatosMovilMovingMap::Ploteo = false;
    // With an interval of 1 s, the recording test can predict exactly which points stay in the
    // track.
    Config.tiempo_real.Modo_Intervalo_Grabacion = 0;
    Config.tiempo_real.Intervalo_Grabacion = 1;
    Config.tiempo_real.Proteccion_Aberrantes = false;
    Config.directorios.Recorded_Tracks3 = dir.path().c_str();
    Config.tracks.Default_Naming_Track = 5;
    // The destructor of a mobile writes its odometers to the settings, and one test leaves 4321
    // there, so the stored values go back to zero before each test.
    for (TfloatConfig* a : {&Config.tiempo_real.Append_Odometro_Parcial, &Config.tiempo_real.Total_Odometer}) *a = 0.0f;
  }
  varno_test::TempDir dir;
};

TEST_F(Movil, ANewMobileAndItsActivation) {
  TDatosMovilMovingMap m(nullptr, nullptr);
  EXPECT_FALSE(m.EsActivo());
  EXPECT_FALSE(m.Posicion_Ok());
  EXPECT_TRUE(m.EsPrimario());
  // The ring has its full size from birth, with unfilled points. This is an ASSERT because index 7
  // is read next.
  ASSERT_EQ(volgps_prueba::NumeroPuntos(m.Puntos_Recientes), 8);
  EXPECT_FALSE(volgps_prueba::Punto(m.Puntos_Recientes, 7).coord.Rellenado());
  EXPECT_EQ(m.track, nullptr);

  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  auto otro_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& otro = *otro_propio;
  // The name is given before Activate, which swaps the extension for .TRK and links track and
  // mobile to each other.
  volgps_prueba::nombre(t) = "/x/vuelo.PLT";
  m.Activate(0, &t);
  EXPECT_TRUE(m.EsActivo());
  EXPECT_EQ(m.track, &t);
  EXPECT_STREQ(volgps_prueba::nombre(t).c_str(), "/x/vuelo.TRK");
  EXPECT_EQ(volgps_prueba::movil(t), static_cast<TMovilMovingMap*>(&m));
  EXPECT_EQ(volgps_prueba::color_vol(t).color, Config.tiempo_real.ColorInicial__Movingmap.GetColor().color);
  // The mobile only borrows its track. It was declared before the track and so is destroyed after
  // it, which makes dropping the pointer here matter.
  m.Activate(0, nullptr);
  EXPECT_EQ(m.track, nullptr) << "forgotten, not deleted";

  // The replay gets its track in the constructor, and the later set-up call with another one must
  // not replace it.
  TDatosMovilMovingMapPlayTrack r(nullptr, nullptr, volgps_prueba::Elem(&otro));
  r.Configura_Vuelo_Moving_Map(&t);
  EXPECT_EQ(r.track, &otro) << "a replay never records";

  // The extra section: made, handed over, made again.
  EXPECT_EQ(m.Click_Command_MovingMap_Grabar_Tramo_Extra(nullptr), nullptr);
  // The calls alternate: one makes the section and returns null, the next returns it and clears
  // the member. From then on the section belongs to the caller, hence the Borra at the end, while
  // the one made by the third call stays with the mobile.
  TVolGPS* extra = m.Click_Command_MovingMap_Grabar_Tramo_Extra(nullptr);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(m.Track_Tramo_Extra, nullptr);
  EXPECT_EQ(m.Click_Command_MovingMap_Grabar_Tramo_Extra(nullptr), nullptr);
  EXPECT_NE(m.Track_Tramo_Extra, nullptr);
  volgps_prueba::Borra(extra);
}

TEST_F(Movil, ImplausibleJumpsAreRejectedUntilConfirmed) {
  struct Caso {
    double tercero;  // metres north of the start of the third fix
    bool pendiente;  // a jump still waits after it
  };
  // A fix 150 km away waits; a second one near it confirms the jump, one back home clears it.
  const Caso casos[] = {{150010, false}, {10, false}, {300000, true}};
  // Each case gets a new mobile, so a jump left waiting by one cannot affect the next.
  for (const Caso& c : casos) {
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.Activate(0, nullptr);
    EXPECT_TRUE(m.Anyade(false, Fix(0, 0)));
    // 150 km in 400 s is 375 m/s. The fix is held back and the newest point of the ring is still
    // the start.
    EXPECT_FALSE(m.Anyade(false, Fix(150000, 400)));
    EXPECT_TRUE(m.Aberrante_Pendiente);
    EXPECT_NEAR(Norte(m.UltimoV().coord), 0, 0.5);
    // At 800 s, 150010 lies 10 m from the waiting fix and 10 lies 10 m from the start, so both are
    // taken. 300000 is 150 km from the waiting fix and 300 km from the start, 375 m/s either way,
    // so it is refused and a jump still waits.
    EXPECT_EQ(m.Anyade(false, Fix(c.tercero, 800)), !c.pendiente) << c.tercero;
    EXPECT_EQ(m.Aberrante_Pendiente, c.pendiente);
    if (!c.pendiente) {
      EXPECT_NEAR(Norte(m.UltimoV().coord), c.tercero, 0.5);
    }
  }
  // 600 m in one second: a replay takes it, a live mobile does not.
  TDatosMovilMovingMap vivo(nullptr, nullptr);
  TDatosMovilMovingMapPlayTrack repetido(nullptr, nullptr, nullptr);
  // The cast gives both list entries the same pointer type, without which the loop's list could
  // not be deduced.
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
  // False here means that no new point was made, not that the sentence was thrown away.
  EXPECT_FALSE(m.Anyade(false, Fix(0, 0, 0, "GPGGA,1"))) << "the GGA of the same second merges";
  // The merge sets this static flag, which SetUp had cleared. That is why the same zero speed
  // gives Parado false on the first fix and true on the fix at 2 s.
  EXPECT_TRUE(TDatosMovilMovingMap::firstpoint);
  EXPECT_TRUE(m.Anyade(false, Fix(0, 2, 0, "GPRMC,2")));
  EXPECT_TRUE(m.Parado) << "standing still, once a merge was seen";
  // Closer than 0.05 s: dropped, unless forced.
  EXPECT_FALSE(m.Anyade(false, Fix(5, 2.03, 5)));
  // The fix at 2.03 s came 0.03 s after the last point and left no trace in the ring.
  EXPECT_NEAR(m.UltimoV().tiempo.segs, kT0 + 2, 1e-3);
  EXPECT_TRUE(m.Anyade(true, Fix(5, 2.06, 5)));
  EXPECT_NEAR(m.UltimoV().tiempo.segs, kT0 + 2.06, 1e-3);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(m.Puntos_Recientes), 8) << "the ring never grows";
}

TEST_F(Movil, RecordingReplacesTheLastPointUntilTheIntervalHasPassedAndSavesOnceAMinute) {
  // The track is declared before the mobile so that it outlives it: the mobile still writes to its
  // track when destroyed.
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  volgps_prueba::nombre(t) = dir.file("grabado.trk").c_str();
  TDatosMovilMovingMap m(nullptr, nullptr);
  m.Activate(0, &t);
  TDatosMovilMovingMap::Ploteo = true;
  ASSERT_TRUE(m.Gravar_Track_MovingMap());
  struct Paso {
    double s;
    std::vector<double> tiempos;  // of the recorded track after the fix
  };
  // The last point is provisional until it lies a full interval after the one before it. The point
  // of 0.5 is replaced by that of 1.0; since 1.0 is 1 s after 0, it stays and 1.5 is appended, to
  // be replaced in turn by 2.0.
  const Paso pasos[] = {{0, {0}},           {0.5, {0, 0.5}},       {1.0, {0, 1.0}},
                        {1.5, {0, 1, 1.5}}, {2.0, {0, 1, 2}},      {2.5, {0, 1, 2, 2.5}}};
  std::string guardado;
  for (const Paso& p : pasos) {
    m.Anyade(false, Fix(p.s * 3, p.s, 6));
    // An ASSERT, since the loop below reads the track by index up to the expected size.
    ASSERT_EQ(volgps_prueba::NumeroPuntos(t), (int)p.tiempos.size()) << p.s;
    for (size_t i = 0; i < p.tiempos.size(); i++) EXPECT_NEAR(volgps_prueba::Punto(t, (int)i).tiempo.segs - kT0, p.tiempos[i], 1e-3) << p.s;
    // The file is kept as it was after the second fix. Equal contents at 2.5 s then show that the
    // later points only changed the track in memory.
    if (p.s == 0.5) guardado = varno_test::ReadFile(volgps_prueba::nombre(t).c_str());
  }
  EXPECT_FALSE(guardado.empty()) << "the first due point is saved";
  EXPECT_EQ(varno_test::ReadFile(volgps_prueba::nombre(t).c_str()), guardado) << "not again within the minute";
  // Without the plotting switch nothing more is recorded.
  TDatosMovilMovingMap::Ploteo = false;
  m.Anyade(false, Fix(30, 10, 6));
  // The four points are those of 0, 1, 2 and 2.5 s; the fix at 10 s neither joined nor replaced
  // them.
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 4);
}

TEST_F(Movil, ThePointsSinceTheLastSaveAreWrittenWhenTheMobileGoes) {
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  volgps_prueba::nombre(t) = dir.file("grabado.trk").c_str();
  {
    // The inner block ends the mobile's life before the file is read. All six fixes fall within
    // one minute, so the once-a-minute save alone would leave the later ones out of the file.
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.Activate(0, &t);
    TDatosMovilMovingMap::Ploteo = true;
    for (int s = 0; s < 6; s++) m.Anyade(false, Fix(s * 6, s, 6));
  }
  // The file's point lines: all six, the last one of 12:00:05.
  const std::string texto = varno_test::ReadFile(volgps_prueba::nombre(t).c_str());
  int puntos = 0;
  // Counts the lines that begin with T and two spaces. The search resumes one character after each
  // match, so no line is counted twice.
  for (size_t p = texto.find("\nT  "); p != std::string::npos; p = texto.find("\nT  ", p + 1)) puntos++;
  EXPECT_EQ(puntos, 6) << texto;
  EXPECT_NE(texto.find("12:00:05"), std::string::npos);
}

TEST_F(Movil, ANewDayStartsTheRecordingTrackAfreshOnceSaved) {
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  TDatosMovilMovingMap m(nullptr, nullptr);
  m.Activate(0, &t);
  for (int s = 0; s < 3; s++) {
    TPuntVol q;
    q.coord = TPuntoGrados(2.0, 41.0 + 0.001 * s);
    q.tiempo.segs = kT0 + s;
    // The points go straight into the track without passing through the mobile, so the modified
    // flag is set by hand below to mark them as unsaved.
    volgps_prueba::Anyade_Punto_cp(t, q);
  }
  volgps_prueba::flags(t) |= FLAG_ELEM_MODIFICADO;
  m.Velocidad_Maxima = 20;
  TTempsUTC manana;
  // Exactly 24 hours after the first point, so the date differs from that of the recorded points.
  manana.SetSegs1970(kT0 + 86400);
  const TTempsLocal dia(manana);

  // The type of the time chooses the overload: the UTC one leaves this track alone, the local one
  // does the change of day.
  m.Verifica_Track_Logbook_Flotas(manana);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 3) << "the UTC check is for logbook flights only";
  // The folder does not exist, so the save fails. The points must then stay, as emptying the track
  // would lose them.
  volgps_prueba::nombre(t) = dir.file("none/such/day.trk").c_str();
  m.Verifica_Track_Logbook_Flotas(dia);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 3) << "unsaved points are kept";

  volgps_prueba::nombre(t) = dir.file("day.trk").c_str();
  // The same day is tried again and now works, so a failed save does not count as that day's
  // change. Emptying comes after writing: the file must hold the third point, of 12:00:02.
  m.Verifica_Track_Logbook_Flotas(dia);
  EXPECT_EQ(varno_test::ReadFile(volgps_prueba::nombre(t).c_str()).find("12:00:02") != std::string::npos, true) << "saved first";
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 0);
  EXPECT_FLOAT_EQ(m.Velocidad_Maxima, 0);
  // Emptying the track must not cut its link to the mobile or its live state, or recording would
  // not go on in it.
  EXPECT_EQ(volgps_prueba::movil(t), &m);
  EXPECT_TRUE(volgps_prueba::track_vivo(t));
  EXPECT_FALSE(volgps_prueba::flags(t) & FLAG_ELEM_GUARDAR_COMO) << "recorded on under its own name";

  // Once a day: the same day again leaves the new points alone.
  TPuntVol q;
  q.coord = TPuntoGrados(2.0, 41.0);
  volgps_prueba::Anyade_Punto_cp(t, q);
  m.Verifica_Track_Logbook_Flotas(dia);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(t), 1);
}

TEST_F(Movil, ANewMobileKeepsTheFixSpeedAndCountsItsFirstSteps) {
  TDatosMovilMovingMap m(nullptr, nullptr);
  m.Activate(0, nullptr);
  double recorrido = 0;
  for (int s = 0; s < 12; s++) {
    TDatosGPSActual f = Fix(5.0 * s, s, 5);
    // The expected distance is summed with the library's own Distancia, so a small difference
    // between its earth radius and the 111195 m of Fix does not matter. Eleven steps of 5 m give
    // about 55 m.
    if (s > 0) recorrido += Distancia(Fix(5.0 * (s - 1), 0).posicion, f.posicion, DIST_CIRCULO_MAXIMO);
    m.Anyade(true, f);
    EXPECT_FLOAT_EQ(m.Velocidad, 5) << "fix " << s;
  }
  EXPECT_NEAR(m.Odometros[ODOMETRO_PARCIAL].GetValue(), recorrido, 0.01);
  EXPECT_NEAR(m.Odometros[ODOMETRO_SESION].GetValue(), recorrido, 0.01);
  // A fix without speed takes the one from positions: 5 m in 1 s.
  m.Anyade(true, Fix(60, 12));
  // The previous fix was at 55 m and 11 s, this one is at 60 m and 12 s.
  EXPECT_NEAR(m.Velocidad, 5, 0.05);
}

TEST_F(Movil, LastPositionOnceAMinuteAndOdometersSavedOnDestruction) {
  {
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.Activate(0, nullptr);
    m.Anyade(true, Fix(0, 61, 5));
    EXPECT_GT(Config.tiempo_real.LastGPSPosition.Get().strlen(), 0);
    // Emptied by hand so that any new write shows. The fix at 90 s falls in the same minute as the
    // one at 61 s, 12:01, and must leave it empty; the one at 121 s is in 12:02 and a full 60 s
    // after the first.
    Config.tiempo_real.LastGPSPosition = "";
    m.Anyade(true, Fix(100, 90, 5));
    EXPECT_EQ(Config.tiempo_real.LastGPSPosition.Get().strlen(), 0) << "the same minute";
    m.Anyade(true, Fix(200, 121, 5));
    TPuntoCoord p;
    ASSERT_TRUE(p.Lee_Str(Config.tiempo_real.LastGPSPosition.Get(), ",", 1));
    EXPECT_NEAR(Norte(p), 200, 0.5);
    // Set only in the mobile; the setting takes the value when the block ends and the mobile is
    // destroyed.
    m.SetOdoData(ODOMETRO_TOTAL, 4321, false);
  }
  EXPECT_FLOAT_EQ(Config.tiempo_real.Total_Odometer.Get(), 4321);
}

TEST_F(Movil, TrackFileNamesOfRemoteMobilesStayInTheMovingMapFolder) {
  // This must be exactly the name that mode 5 composes for the identifier EVIL on the day of kT0,
  // or the last case would not meet the link. The target need not exist for symlink to succeed.
  const std::string enlace = "TrackMovingMap- EVIL-2024-03-05.trk";
  ASSERT_EQ(symlink("/tmp/elsewhere.trk", dir.file(enlace).c_str()), 0);
  struct Caso {
    const char* id;
    int modo;
    const char* nombre;  // null: refused
  };
  // Slashes, a leading dot, wildcards, the colon and bytes outside ASCII each become one
  // underscore, so the two-byte accented letter gives two. Dots further in stay, harmless once no
  // separator is left.
  const Caso casos[] = {
      {"ABC", 5, "TrackMovingMap- ABC-2024-03-05.trk"},
      {"ABC", 4, "ABC-2024-03-05.trk"},
      {"../../etc/x", 4, "_._.._etc_x-2024-03-05.trk"},
      {"a/b\\c*?:\xC3\xA9", 5, "TrackMovingMap- a_b_c_____-2024-03-05.trk"},
      {"EVIL", 5, nullptr},  // a link that leads out of the folder
  };
  for (const Caso& c : casos) {
    Config.tracks.Default_Naming_Track = c.modo;
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.Identificador = c.id;
    // The fix comes before the name is asked for, because the expected day is the fix's and not
    // today's.
    m.Anyade(true, Fix(0, 0));
    TStringNomFitx f;
    EXPECT_EQ(m.SetNomTrackAPRS(f), c.nombre != nullptr) << c.id;
    // A refused name also leaves the output string empty.
    EXPECT_EQ(std::string(f.c_str()), c.nombre ? dir.file(c.nombre) : "") << c.id;
  }
  // The own receiver gets a new long IGC-style name of the day.
  TDatosMovilMovingMap propio(nullptr, nullptr);
  // Without an Identificador the mobile is the own receiver. Only folder and day are compared, as
  // the rest of the name is not fixed by the test.
  propio.Anyade(true, Fix(0, 0));
  TStringNomFitx f;
  EXPECT_TRUE(propio.SetNomTrackAPRS(f));
  EXPECT_NE(std::string(f.c_str()).find(dir.path() + "/2024-03-05-"), std::string::npos) << f.c_str();
}

}  // namespace

// ------------------------------------------------------------------ navigation, extrapolation,
// position queries and the terrain cut

namespace {

using movil_prueba::Desde;
using movil_prueba::P;
using Navegacion = movil_prueba::Ajustes;

TEST_F(Navegacion, OffTheRouteTheCounterGrowsOneAFixAndBackOnItIsZero) {
  const TPuntoCoord a = P(41.0, 2.0);
  std::unique_ptr<TRuta> r(movil_prueba::Ruta({a, Desde(a, 2000)}, true));
  m.Ini_Navegacion(r.get(), 0);
  const struct {
    // Positions along and across a route that runs due north. The first fix, 60 m to the side,
    // does not count yet; the next three give 1, 2 and 3, and a single fix 10 m from the line sets
    // the counter back to 0.
    double norte, este;
    int contador;
  } pasos[] = {{90, 60, 0}, {100, 60, 1}, {110, 60, 2}, {120, 60, 3}, {130, 10, 0}, {140, 0, 0}};
  for (const auto& c : pasos) {
    Fix(Desde(a, c.norte, c.este), 10);
    EXPECT_EQ(m.Contador_Fuera_Ruta, c.contador) << c.norte;
    if (c.norte > 90) EXPECT_NEAR(m.Distancia_A_Ruta, c.este, 0.5) << c.norte;
  }
  // The last fix is 140 m along a route of 2000 m, which leaves 1860 m.
  EXPECT_NEAR(m.Distancia_Siguiente, 1860, 0.5);
  EXPECT_EQ(m.objetivo, &m.Baliza_En_Ruta) << "the target sits on the route";

  // On-road, going against the route above 5 km/h counts even on it.
  Config.tiempo_real.XX_OffRoadOnRoadMode = 1;
  const struct {
    float velocidad;
    int contador;
  } contra[] = {{10, 0}, {10, 1}, {10, 2}, {1, 0}};
  double norte = 1000;
  for (const auto& c : contra) {
    // The course is in radians, so pi is south, against the route, and each fix steps 10 m back.
    // At 10 m/s, or 36 km/h, the counter climbs from the second fix on; 1 m/s is 3.6 km/h, under
    // the limit, and clears it.
    Fix(Desde(a, norte -= 10), c.velocidad, (float)M_PI);
    EXPECT_EQ(m.Contador_Fuera_Ruta, c.contador) << norte;
  }
}

TEST_F(Navegacion, PassingTheLastPointEndsTheRouteOrOnlyTheLegOfAnItinerary) {
  const TPuntoCoord a = P(41.0, 2.0);
  std::unique_ptr<TRuta> r(movil_prueba::Ruta({a, Desde(a, 500), Desde(a, 500, 500)}, false));
  for (bool itinerario : {false, true}) {
    TDatosMovilMovingMap n(nullptr, nullptr);
    n.Activate(-1, nullptr);
    TRuta paradas(nullptr);
    // With an itinerary active, the end of the route is only the end of one leg, so the itinerary
    // must survive it.
    if (itinerario) n.Ini_Navegacion_Itinerario(&paradas, 0);
    n.Ini_Navegacion(r.get(), 0);
    for (const TPuntoCoord& p : {Desde(a, -10), a, Desde(a, 250), Desde(a, 500), Desde(a, 500, 250)})
      Fix(n, p, 10, 1.5f);
    ASSERT_EQ(n.Ruta_Navegacion, r.get());
    // Halfway along the second leg of 500 m. The route is still active here, so its end can only
    // come from the next fix, which lands on the last point.
    EXPECT_NEAR(n.Distancia_Siguiente, 250, 1);
    Fix(n, Desde(a, 500, 500), 10, 1.5f);
    EXPECT_EQ(n.Ruta_Navegacion, nullptr) << itinerario;
    EXPECT_EQ(n.objetivo, nullptr);
    EXPECT_EQ(n.Tramo_Itinerario_Acabado, itinerario);
    if (itinerario) {
      EXPECT_EQ(n.Itinerario, &paradas);
      EXPECT_GT(n.Distancia_Siguiente, 0) << "only the leg flag is set";
    } else {
      // Without an itinerary every distance goes back to -1, the value for not navigating.
      for (float d : {n.Distancia_Siguiente, n.Distancia_Destino, n.Distancia_Tramo, n.Distancia_A_Ruta, n.Posicion_Tramo})
        EXPECT_EQ(d, -1);
    }
  }
}

TEST_F(Navegacion, NoExtrapolationSlowOffTheRouteOrOffRoad) {
  const TPuntoCoord a = P(41.0, 2.0);
  std::unique_ptr<TRuta> r(movil_prueba::Ruta({a, Desde(a, 1000)}, true));
  const struct {
    float velocidad;
    double este;
    int modo;
    // One condition changes per row against the first, which extrapolates: speed down to 2.5 m/s,
    // 25 m off the line, or road mode 0. The code tells the two refusals apart, 1334 when slow and
    // 1331 when off the route.
    bool extrapola;
    int codigo;
  } casos[] = {{10, 0, 1, true, 1338}, {2.5f, 0, 1, false, 1334}, {10, 25, 1, false, 1331}, {10, 0, 0, false, 0}};
  for (const auto& c : casos) {
    Config.tiempo_real.XX_OffRoadOnRoadMode = c.modo;
    TDatosMovilMovingMap n(nullptr, nullptr);
    n.Activate(-1, nullptr);
    n.Ini_Navegacion(r.get(), 0);
    for (int i = 0; i < 3; i++) Fix(n, Desde(a, 100 + 10.0 * i, c.este), c.velocidad);
    int codigo = 0;
    // In this mode the timer's own entry refuses, so the direct call and its code are not tried.
    if (c.modo == 0) {
      EXPECT_FALSE(n.TimerPlay_Extrapola()) << "road mode 0";
      continue;
    }
    EXPECT_EQ(n.Extrapola_Posicion(500, codigo), c.extrapola) << c.velocidad << " " << c.este;
    EXPECT_EQ(codigo, c.codigo) << c.velocidad << " " << c.este;
    EXPECT_EQ(n.TimerPlay_Extrapola(), c.extrapola);
  }
}

TEST_F(Navegacion, WherePositionsAreAskedViewedAndOnTheGround) {
  EXPECT_FALSE(m.Ultimo(false, nullptr, 0, false, false).Rellenado());
  TPuntoCoord p;
  float rumbo = 0, velocidad = 0, zoom = 0;
  bool parado = false;
  int modo = 0;
  EXPECT_FALSE(m.GetCoordsView(0, p, rumbo, parado, velocidad, modo, 0, zoom)) << "no point yet";

  const TEnlacesMovilDocumento antes = Enlaces_Movil_Documento();
  Enlaces_Movil_Documento().altura_suelo = [](TDatos_Varnoxis*, const TPuntoCoord&, float) { return 500.0f; };
  const struct {
    float altura, en_suelo;
  } casos[] = {{580, 500}, {620, 620}};
  for (const auto& c : casos) {
    Fix(P(41.0, 2.0 + segundos * 1e-4, c.altura), 10);
    // Asked for on the ground, a point 80 m above it is lowered to 500, while one 120 m above
    // keeps its 620.
    EXPECT_FLOAT_EQ(m.Ultimo(false, nullptr, 0, false, true).altura, c.en_suelo) << c.altura;
    EXPECT_FLOAT_EQ(m.Ultimo(false, nullptr, 0, false, false).altura, c.altura);
  }
  ASSERT_TRUE(m.GetCoordsView(2, p, rumbo, parado, velocidad, modo, 0, zoom));
  EXPECT_FLOAT_EQ(p.altura, 620);
  EXPECT_FLOAT_EQ(velocidad, 0) << "no instant speed over fewer than five points";
  EXPECT_EQ(modo, 1);
  // Over five points the instant speed (8.4 m/s) when it is below the reported one.
  for (int i = 0; i < 5; i++) Fix(P(41.0, 2.0 + segundos * 1e-4, 620), 10);
  ASSERT_TRUE(m.GetCoordsView(2, p, rumbo, parado, velocidad, modo, 0, zoom));
  // Each second moves 0.0001 degrees of longitude, about 11.1 m at the equator and 8.4 m at
  // latitude 41. That is below the reported 10 m/s, so it is the value returned.
  EXPECT_NEAR(velocidad, 1e-4 * radio_tierra_distancias * M_PI / 180 * std::cos(41.0 * M_PI / 180), 0.25);
  Enlaces_Movil_Documento() = antes;

  const TPuntoCoord visto = P(42.0, 3.0);
  m.SetViewedPos(visto);
  EXPECT_EQ(m.Ultimo(false, nullptr, 0, true, false), visto) << "within 900 ms";
  EXPECT_NE(m.Ultimo(false, nullptr, 0, false, false), visto);
  // Winds the stored tick back by a second, past the 900 ms limit, instead of making the test
  // wait.
  m.Tick_Posicion_Vista -= 1000;
  EXPECT_NE(m.Ultimo(false, nullptr, 0, true, false), visto) << "later the real one";
}

TEST_F(Navegacion, GlideOverFlatTerrainAThousandMetresBelow) {
  varno_test::TempDir dir;
  Escribe_Rejilla(dir.file("llano"), 3, 3, std::vector<int16_t>(9, 500), 1.9, 41.2, 0.1);
  TRelieves relieves(nullptr);
  ASSERT_NE(Anyade_Relieve(relieves, dir.file("llano.hdr")), nullptr);
  // The lambda below captures nothing, so it reaches the local relief set through this static
  // pointer.
  static TRelieves* actual = nullptr;
  actual = &relieves;
  const TEnlacesMovilDocumento antes = Enlaces_Movil_Documento();
  Enlaces_Movil_Documento().relieves = [](TDatos_Varnoxis*) { return actual; };
  // From 1500 m over ground at 500 m, losing 1 m every 10 m reaches the ground after 10000 m and
  // is 300 m above it after 7000 m. Level flight meets no ground, so both distances stop at 12000
  // m and the impact is -1.
  const struct {
    double descenso;  // metres a second at 10 m/s
    double d300, impacto, alcance;
  } casos[] = {{1, 7000, 10000, 10000}, {0, 12000, -1, 12000}};
  for (const auto& c : casos) {
    TDatosMovilMovingMap n(nullptr, nullptr);
    n.Activate(-1, nullptr);
    const TPuntoCoord a = P(41.0, 2.0, 1500);
    // Nine fixes, one more than the ring holds, so every point it keeps belongs to this steady
    // descent.
    for (int i = 8; i >= 0; i--) Fix(n, P(a.Lat() - i * 10 / 111194.9, 2.0, (float)(1500 + i * c.descenso)), 10);
    n.Calcula_Planeos_DEM();
    EXPECT_FALSE(n.Corte_DEM.Recalcular);
    EXPECT_EQ(n.Corte_DEM.Alcance, -1) << "no cut: nothing computed";
    TProyeccion proyeccion;
    n.Recalcula_Corte_DEM(proyeccion);
    // Marks the glide as out of date with no time of calculation, so that it is worked out on the
    // cut just built.
    n.Corte_DEM.Recalcular = true;
    n.Corte_DEM.Hora_Planeo = TTempsUTC();
    double fineza = 0, d300 = 0, alcance = 0;
    ASSERT_TRUE(n.Obten_Parametros_Planeo(fineza, d300, alcance));
    // The ring's distances are slant ones: 10.05 m a second over 1 m of descent.
    EXPECT_NEAR(fineza, c.descenso > 0 ? 10 : 100, 0.06);
    // Counted at the 240 m samples from the mobile's place on the cut.
    EXPECT_GE(d300, c.d300 - 2);
    // The upper margin is one sample of 240 m plus the same 2 m of tolerance as below.
    EXPECT_LT(d300, c.d300 + 242);
    EXPECT_GE(alcance, c.alcance - 2);
    EXPECT_LT(alcance, c.alcance + 242);
    if (c.impacto > 0) {
      EXPECT_DOUBLE_EQ(n.Corte_DEM.Distancia_Impacto, alcance);
      EXPECT_NEAR(Distancia(n.Corte_DEM.Punto_Impacto, a, DIST_CIRCULO_MAXIMO), alcance, 1);
    } else {
      EXPECT_EQ(n.Corte_DEM.Distancia_Impacto, -1);
    }
  }
  Enlaces_Movil_Documento() = antes;
}

TEST_F(Navegacion, AnApproachAnnouncesTheNextManoeuvreWhenItIsNear) {
  Enlaza_Simbolos_Navegacion();
  // The sound thread is shared by the process. Its mute state is kept to be restored at the end,
  // and its list of recent sounds is emptied so that only this approach is seen.
  const bool mute = ThreadPitidos.GetSoundMute();
  ThreadPitidos.SetSoundMute(false);
  ThreadPitidos.Olvida_Recientes();
  const TPuntoCoord a = P(41.0, 2.0);
  std::unique_ptr<TRuta> r(movil_prueba::Ruta({a, Desde(a, 1000), Desde(a, 1000, 200)}, true));
  TRutaOnRoad* pasos = new TRutaOnRoad;
  pasos->Anyade_Paso((float)r->Polilinea(0)->longitud, 10, 100);
  pasos->Anyade_Paso((float)r->Polilinea(1)->longitud, 10, 20);
  r->Set_RutaOnRoad(pasos);
  TBaliza& giro = (*r)[1];
  giro.simbolo = SymNav_Derecha;
  (*r)[2].simbolo = SymNav_Izquierda;
  giro.contenedor = new TContenedor(&giro);
  giro.contenedor->Anyade_Aviso(200, true);  // with the next one
  m.Ini_Navegacion(r.get(), 0);
  // The turn is at 1000 m, so these fixes are 240, 230 and 220 m short of it and stay silent. The
  // one at 790 leaves 210 m and speaks, within a second's travel of the 200 m warning.
  for (double norte : {760, 770, 780}) Fix(Desde(a, norte), 10);
  EXPECT_TRUE(ThreadPitidos.Recientes().empty()) << "not yet within the warning";
  Fix(Desde(a, 790), 10);
  std::vector<std::string> voces;
  // Keeps only the part of each entry before the first space, or the whole entry if it has none.
  for (const std::string& s : ThreadPitidos.Recientes()) voces.push_back(s.substr(0, s.find(' ')));
  TStringNomFitx derecha, luego, izquierda;
  ASSERT_TRUE(GetNavigateSound(SymNav_Derecha, derecha));
  ASSERT_TRUE(GetNavigateSound(SymNav_Luego, luego));
  ASSERT_TRUE(GetNavigateSound(SymNav_Izquierda, izquierda));
  // Must hold before the last three entries are taken, as end() - 3 would otherwise point before
  // the start.
  ASSERT_GE(voces.size(), 3u);
  // The warning was added with the next manoeuvre included, so the queue ends in right, then,
  // left. Only this tail is compared because the words for the distance come before it.
  const std::vector<std::string> cola(voces.end() - 3, voces.end());
  EXPECT_EQ(cola, (std::vector<std::string>{derecha.c_str(), luego.c_str(), izquierda.c_str()}));
  EXPECT_GT(voces.size(), 3u) << "the distance is said first";
  ThreadPitidos.SetSoundMute(mute);
}

}  // namespace
