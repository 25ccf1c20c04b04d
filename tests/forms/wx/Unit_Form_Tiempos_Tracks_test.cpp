// The track-times dialog from its layout: a start and a speed time every point by the
// distance along the track; a start or speed that does not read leaves the track alone.
#include "forms/wx/Unit_Form_Tiempos_Tracks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

// TZ for a test, put back afterwards.
class ZonaHoraria {
 public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. habia
  // tells an unset TZ from an empty one, so that the destructor removes the variable instead of
  // leaving it empty.
  explicit ZonaHoraria(const char* tz) {
    const char* v = getenv("TZ");
    habia = v != nullptr;
    if (v) antes = v;
    setenv("TZ", tz, 1);
    // setenv changes only the variable; tzset makes the C library take up the zone.
    tzset();
  }
  ~ZonaHoraria() {
    if (habia)
      setenv("TZ", antes.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool habia = false;
  std::string antes;
};

const double k2024 = 1714557600;  // 01/05/2024 10:00:00 UTC

// Lee_Inicio is called without a form, so no display is required. Seconds are optional and outer
// blanks are ignored, but the time of day must be there, and day 32, second 61 or a trailing
// letter is refused.
TEST(FormTiemposTracks, TheStartReadsAsUtc) {
  struct Caso {
    const char* texto;
    bool ok;
    double segs;
  } casos[] = {{"01/05/2024 10:00", true, k2024},        {" 01/05/2024 10:00:30 ", true, k2024 + 30},
               {"01/05/2024", false, 0},                 {"32/05/2024 10:00", false, 0},
               {"01/05/2024 10:00:61", false, 0},        {"01/05/2024 10:00x", false, 0}};
  for (const Caso& c : casos) {
    double s = 0;
    EXPECT_EQ(TForm_Tiempos_Tracks::Lee_Inicio(c.texto, s), c.ok) << c.texto;
    if (c.ok) EXPECT_DOUBLE_EQ(s, c.segs) << c.texto;
  }
}

TEST(FormTiemposTracks, AStartAndASpeedTimeThePoints) {
  VARNO_REQUIRE_WX();
  // With UTC as the local zone the typed start is k2024 itself. The destructor puts TZ back even
  // when an ASSERT leaves the test early.
  ZonaHoraria utc("UTC");
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_Tiempos_Tracks& f = Form_Tiempos_Tracks();
  ASSERT_NE(f.EditInicio, nullptr);
  // One accepted case, then one reason for refusal at a time: a start that does not read, a speed
  // of 0, which gives no finite time, and a cancel with good values.
  struct Caso {
    int resultado;
    const char *inicio, *velocidad;
    bool respuesta;
  } casos[] = {{1, "01/05/2024 10:00", "36", true},
               {1, "yesterday", "36", false},
               {1, "01/05/2024 10:00", "0", false},
               {2, "01/05/2024 10:00", "36", false}};
  for (const Caso& c : casos) {
    // Each case gets a new track, so times written by the accepted case cannot pass for untouched
    // ones.
    auto t_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& t = *t_propio;
    for (int i = 0; i < 3; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Utm(430000 + 1000.0 * i, 4580000);
      volgps_prueba::Anyade_Punto_cp(t, q);
    }
    const double antes = volgps_prueba::Punto(t, 2).tiempo.segs;
    // The boxes are filled while the dialog is open, because Ejecuta writes the start box itself
    // when it opens.
    TForm::Encola_Resultado_Modal(c.resultado, [&](TForm&) {
      f.EditInicio->Text = c.inicio;
      f.EditVelocidad->Text = c.velocidad;
    });
    EXPECT_EQ(f.Ejecuta(t), c.respuesta) << c.inicio << " " << c.velocidad;
    if (c.respuesta) {
      // The length is measured, not taken as the 2000 m between the grid coordinates, because the
      // UTM scale makes the two differ slightly. At 10 m/s the last point falls about 200 s after
      // the start.
      const double d = Distancia(volgps_prueba::Punto(t, 0).coord, volgps_prueba::Punto(t, 2).coord, DIST_CIRCULO_MAXIMO);
      EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 0).tiempo.segs, k2024);
      EXPECT_NEAR(volgps_prueba::Punto(t, 2).tiempo.segs, k2024 + d / 10, 0.5);  // 36 km/h is 10 m/s
    } else {
      EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 2).tiempo.segs, antes);
    }
  }
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

// The start is local time with the offset of its own date: a summer and a winter date in one
// run, whatever today's offset is, against python's zoneinfo.
TEST(FormTiemposTracks, TheLocalStartTakesTheOffsetOfItsDate) {
  VARNO_REQUIRE_WX();
  ZonaHoraria madrid("Europe/Madrid");
  const varno_test::RunResult py = varno_test::Run(
      "python3 -c \"import datetime,zoneinfo\nz=zoneinfo.ZoneInfo('Europe/Madrid')\n"
      "for m in (7,1): print(int(datetime.datetime(2024,m,1,10,0,tzinfo=z).timestamp()))\"");
  ASSERT_EQ(py.status, 0) << py.output;
  double julio = 0, enero = 0;
  ASSERT_EQ(std::sscanf(py.output.c_str(), "%lf %lf", &julio, &enero), 2) << py.output;
  // Madrid is two hours ahead of UTC in July and one in January. These fixed values check python's
  // zone data before its answers serve as the reference.
  EXPECT_DOUBLE_EQ(julio, 1719820800);  // 08:00Z
  EXPECT_DOUBLE_EQ(enero, 1704099600);  // 09:00Z
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  TForm_Tiempos_Tracks& f = Form_Tiempos_Tracks();
  ASSERT_NE(f.EditInicio, nullptr);
  // Whatever the day of the run, one of the two dates has an offset other than today's, so using
  // today's for both would put one start an hour out. The second speed is typed with a decimal
  // comma.
  const struct {
    const char *inicio, *velocidad;
    double utc;
  } casos[] = {{"01/07/2024 10:00", "36", julio}, {"01/01/2024 10:00", "36,0", enero}};
  for (const auto& c : casos) {
    auto t_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& t = *t_propio;
    TPuntVol q;
    q.coord = vista_prueba::Utm(430000, 4580000);
    volgps_prueba::Anyade_Punto_cp(t, q);
    q.coord = vista_prueba::Utm(431000, 4580000);
    volgps_prueba::Anyade_Punto_cp(t, q);
    TForm::Encola_Resultado_Modal(1, [&](TForm&) {
      f.EditInicio->Text = c.inicio;
      f.EditVelocidad->Text = c.velocidad;
    });
    ASSERT_TRUE(f.Ejecuta(t)) << c.inicio;
    EXPECT_DOUBLE_EQ(volgps_prueba::Punto(t, 0).tiempo.segs, c.utc) << c.inicio;
    const double d = Distancia(volgps_prueba::Punto(t, 0).coord, volgps_prueba::Punto(t, 1).coord, DIST_CIRCULO_MAXIMO);
    // The next check compares the times with d itself, so without this one a distance of 0 would
    // agree with two equal times.
    EXPECT_NEAR(d, 1000, 5);
    EXPECT_NEAR(volgps_prueba::Punto(t, 1).tiempo.segs - volgps_prueba::Punto(t, 0).tiempo.segs, d / 10, 0.5) << "1 km at 36 km/h is 100 s";
    // Shown again as the local time it was typed in.
    TForm::Encola_Resultado_Modal(2);
    f.Ejecuta(t);
    EXPECT_EQ(std::string(DString(f.EditInicio->Text).c_str()), std::string(c.inicio) + ":00");
  }
  // The queue and the program path are shared by the whole process, so both are put back for the
  // tests that follow.
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
