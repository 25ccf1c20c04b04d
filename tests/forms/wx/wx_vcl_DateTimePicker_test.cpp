// The date-time picker of a layout: the time kind's text, the date kind's reading of the day it
// shows, and the same dates set and read back in other time zones, each zone in a child run of
// this test program (the toolkit keeps the zone it started with), compared with date(1).
#include "forms/wx/wx_vcl_DateTimePicker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/wx_vcl_Form.h"
#include "support/TestSupport.h"

namespace {
const char* const Fechas[] = {"1969-07-20", "2024-02-29", "2040-01-01"};
}  // namespace

class TForm_PruebaFechas : public TForm {
 public:
  TForm_PruebaFechas() {
    scale = 0;
    TwxVCLform::Create_wx(nullptr, true, "Unit_Form_PruebaListas");
  }
  void DeclareControls() override {}
  void Cambio(TvclObject*) { cambios++; }
  int cambios = 0;
};

class DateTimePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    f = new TForm_PruebaFechas;
    fecha = f->Control<TDateTimePicker>("Fecha");
    hora = f->Control<TDateTimePicker>("Hora");
    ASSERT_NE(fecha, nullptr) << "no layout read";
    ASSERT_NE(hora, nullptr);
  }
  void TearDown() override {
    delete f;
    if (!exe_antes.empty()) TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  // Sets each date and prints the seconds it reads back.
  std::string Ida_y_Vuelta() {
    std::ostringstream o;
    for (const char* t : Fechas) {
      TTemps d;
      d.Lee_Fecha_aaaa_mm_dd(t);
      d.hora = 17;
      fecha->DateTime = d;
      const TTemps leido = fecha->DateTime;
      o << "SEGS " << t << " " << (long long)std::llround(leido.Segs1970()) << "\n";
    }
    return o.str();
  }
  TForm_PruebaFechas* f = nullptr;
  TDateTimePicker *fecha = nullptr, *hora = nullptr;
  std::string exe_antes;
};

TEST_F(DateTimePicker, KindsShowTheirOwnChild) {
  EXPECT_EQ(fecha->Kind(), 0);
  EXPECT_EQ(hora->Kind(), 1);
  EXPECT_TRUE(fecha->fecha->IsShown());
  EXPECT_FALSE(fecha->editHora->IsShown());
  EXPECT_TRUE(hora->editHora->IsShown());
  EXPECT_FALSE(hora->fecha->IsShown());
  EXPECT_STREQ(fecha->fecha->GetName().utf8_str(), "datectrl");
}

TEST_F(DateTimePicker, TimeKindShowsWholeSecondsAndKeepsTheDate) {
  hora->DateTime = TTemps(2024, 2, 29, 14, 5, 9.75);
  EXPECT_STREQ(DString(hora->editHora->Text).c_str(), "14:05:09");
  TTemps t = hora->DateTime;
  EXPECT_EQ(t.anyo, 2024);
  EXPECT_EQ(t.mes, 2);
  EXPECT_EQ(t.dia, 29);
  EXPECT_EQ(t.hora, 14);
  EXPECT_EQ(t.minuto, 5);
  EXPECT_FLOAT_EQ(t.segundos, 9.0f);
  // No two colons: the stored time stands.
  hora->editHora->ChangeValue("14.05");
  t = hora->DateTime;
  EXPECT_EQ(t.hora, 14);
  EXPECT_EQ(t.minuto, 5);
  EXPECT_FLOAT_EQ(t.segundos, 9.75f);
  hora->editHora->ChangeValue("08:30:15");
  t = hora->DateTime;
  EXPECT_EQ(t.hora, 8);
  EXPECT_EQ(t.minuto, 30);
  EXPECT_EQ(t.dia, 29);
}

TEST_F(DateTimePicker, DateKindReadsTheShownDayAtThreeUtc) {
  // Untouched, the control shows no date.
  EXPECT_DOUBLE_EQ(((TTemps)fecha->DateTime).Segs1970(), 10799);
  fecha->DateTime = TTemps(1970, 1, 2, 23, 59, 0);
  const TTempsLocal l = fecha->DateTime;
  EXPECT_DOUBLE_EQ(l.Segs1970(), 97200);
  fecha->fecha->SetValue(wxInvalidDateTime);
  EXPECT_DOUBLE_EQ(((TTemps)fecha->DateTime).Segs1970(), 10799);
}

TEST_F(DateTimePicker, RunTimeOnChangeReachesBothChildren) {
  fecha->OnChange = EventoVCL(&TForm_PruebaFechas::Cambio);
  hora->OnChange = EventoVCL(&TForm_PruebaFechas::Cambio);
  hora->editHora->SetValue("10:00:00");
  EXPECT_EQ(f->cambios, 1);
  wxDateEvent e(fecha->fecha, wxDateTime(1, wxDateTime::Mar, 2024), wxEVT_DATE_CHANGED);
  fecha->fecha->GetEventHandler()->ProcessEvent(e);
  EXPECT_EQ(f->cambios, 2);
}

// The child run: prints what it read back in the zone it was started with.
TEST_F(DateTimePicker, ZonaHija) {
  if (!std::getenv("VARNO_PICKER_HIJO")) GTEST_SKIP() << "run only as the child of DatesReadBackInEveryZone";
  std::fputs(Ida_y_Vuelta().c_str(), stdout);
  std::fflush(stdout);
}

TEST_F(DateTimePicker, DatesReadBackInEveryZone) {
  VARNO_REQUIRE_TOOL("date");
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  std::string esperado;
  for (const char* t : Fechas)
    esperado += std::string("SEGS ") + t + " " +
                varno_test::Run(std::string("TZ=UTC date -d '") + t + " 03:00:00 UTC' +%s").output;
  for (const char* zona : {"UTC", "Asia/Kolkata", "Pacific/Auckland", "America/Los_Angeles"}) {
    const auto r = varno_test::Run(std::string("TZ=") + zona + " VARNO_PICKER_HIJO=1 '" + exe +
                                   "' --gtest_filter=DateTimePicker.ZonaHija 2>/dev/null | grep '^SEGS'");
    EXPECT_EQ(r.output, esperado) << zona;
  }
}
