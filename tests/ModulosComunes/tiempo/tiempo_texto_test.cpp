/*
 * Checks the conversions between dates or durations and text, in both directions. Formatters run
 * from one sample date and must replace whatever the string held; readers start from a known date,
 * so the fields a format does not mention can be seen to survive. Function pointers let one table
 * hold many formatters or readers that share a signature. The last test joins both sides: text
 * from a formatter goes to its reader and must give the same date back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"

namespace {

// Builds its text straight from the fields, so the readers are judged without relying on the
// formatters under test.
std::string Campos_Texto(const TTemps& t) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%06.3f", t.anyo, t.mes, t.dia, t.hora, t.minuto,
                double(t.segundos));
  return buf;
}

// Single-digit fields show the zero padding, and 9.25 is exact in a float, so the thousandths are
// 250.
const TTemps kEjemplo(2009, 3, 7, 10, 5, 9.25);

TEST(TTempsTexto, TimeOfDayParts) {
  struct Case {
    bool h, m, s, ms;
    const char* texto;
  };
  // Thousandths appear only together with seconds: hours and minutes with thousandths give 10:05,
  // and thousandths alone give an empty text. Leaving out the minutes joins hours to seconds,
  // 10:09.
  const Case cases[] = {{true, true, true, false, "10:05:09"}, {true, true, true, true, "10:05:09.250"},
                        {true, false, true, false, "10:09"},   {true, true, false, true, "10:05"},
                        {true, false, false, false, "10"},     {false, true, true, false, "05:09"},
                        {false, false, true, true, "09.250"},  {false, false, false, true, ""}};
  for (const Case& c : cases) {
    DString s("previous");
    kEjemplo.A_str_Hora(s, c.h, c.m, c.s, c.ms);
    EXPECT_STREQ(s.c_str(), c.texto) << c.h << c.m << c.s << c.ms;
  }
  // Thousandths survive the float storage of the seconds.
  DString s;
  TTemps(2009, 3, 7, 0, 0, 5.123).A_str_Hora(s, false, false, true, true);
  EXPECT_STREQ(s.c_str(), "05.123");
}

TEST(TTempsTexto, DateFormatters) {
  struct Case {
    void (*forma)(const TTemps&, DString&);
    const char* texto;
  };
  // The lambdas capture nothing, so they convert to plain function pointers. The gap between date
  // and time belongs to the format: one space, two or three. A separator of 0 means none, and <<
  // gives the same text as A_str_dd_mm_aa_hora.
  const Case cases[] = {
      {[](const TTemps& t, DString& s) { t.A_Str_ddmmaaaa_hora(s); }, "07032009 10:05:09"},
      {[](const TTemps& t, DString& s) { t.A_Str_aaaammdd(s); }, "20090307"},
      {[](const TTemps& t, DString& s) { t.A_Str_aaaa_mm_dd(s); }, "2009-03-07"},
      {[](const TTemps& t, DString& s) { t.A_str_aaaa_mm_dd_hora(s); }, "2009-03-07 10:05:09"},
      {[](const TTemps& t, DString& s) { t.A_Str_dd_mmm_aaaa(s); }, "07-MAR-2009"},
      {[](const TTemps& t, DString& s) { t.A_str_dd_mmm_aaaa__hora(s); }, "07-MAR-2009 10:05:09"},
      {[](const TTemps& t, DString& s) { t.A_Str_dd_mmm_aa(s); }, "07-MAR-09"},
      {[](const TTemps& t, DString& s) { t.A_str_dd_mmm_aa__hora(s); }, "07-MAR-09 10:05:09"},
      {[](const TTemps& t, DString& s) { t.A_str_dd_mmm_aa__hora_mseg(s); }, "07-MAR-09 10:05:09.250"},
      {[](const TTemps& t, DString& s) { t.A_str_dd_mm_aaaa(s); }, "07-03-2009"},
      {[](const TTemps& t, DString& s) { t.A_str_dd_mm_aaaa_hora(s); }, "07-03-2009   10:05:09"},
      {[](const TTemps& t, DString& s) { t.A_str_mm_aa(s, '/'); }, "03/09"},
      {[](const TTemps& t, DString& s) { t.A_Str_dd_mm_aa(s, '.'); }, "07.03.09"},
      {[](const TTemps& t, DString& s) { t.A_Str_dd_mm_aa(s, 0); }, "070309"},
      {[](const TTemps& t, DString& s) { t.A_str_dd_mm_aa_hora(s); }, "07-03-09  10:05:09"},
      {[](const TTemps& t, DString& s) { s << t; }, "07-03-09  10:05:09"},
  };
  for (const Case& c : cases) {
    DString s("previous text");
    c.forma(kEjemplo, s);
    EXPECT_STREQ(s.c_str(), c.texto);
  }
  // Month names outside the table stay inside it.
  struct Mes {
    int mes;
    const char* texto;
  };
  // Month 0 prints NUL, and 13 and 40 both print XX1.
  const Mes meses[] = {{0, "01-NUL-08"}, {12, "01-DEC-08"}, {13, "01-XX1-08"}, {40, "01-XX1-08"}};
  for (const Mes& m : meses) {
    TTemps t(2008, 1, 1);
    t.mes = m.mes;
    DString s;
    t.A_Str_dd_mmm_aa(s);
    EXPECT_STREQ(s.c_str(), m.texto);
  }
}

TEST(TDifTempsTexto, FormatsSignedDurations) {
  struct Case {
    double segs;
    bool h, m, s, ms;
    const char* texto;
  };
  // Hours are not limited to a day: 90061 seconds is 25:01:01, and 400000000 is 111111 hours with
  // 400 seconds left, 06:40. The sign is kept even when the whole seconds are 0, as in -00.250.
  const Case cases[] = {{-3725.5, true, true, true, true, "-01:02:05.500"},
                        {90061, true, true, true, false, "25:01:01"},
                        {3725, true, true, false, false, "01:02"},
                        {0, true, true, true, false, "00:00:00"},
                        {-0.25, false, false, true, true, "-00.250"},
                        {400000000, true, true, true, false, "111111:06:40"}};
  for (const Case& c : cases) {
    DString s("x");
    TDifTemps(c.segs).A_str_Hora(s, c.h, c.m, c.s, c.ms);
    EXPECT_STREQ(s.c_str(), c.texto) << c.segs;
  }
  DString s;
  // The operator leaves out the thousandths: half a second is dropped from -3725.5.
  s << TDifTemps(-3725.5);
  EXPECT_STREQ(s.c_str(), "-01:02:05");
}

TEST(TDifTempsTexto, ReadsHoursMinutesAndSeconds) {
  struct Case {
    const char* texto;
    bool ok;
    double segs;
  };
  // The first number is hours, so 12:30 is 45000 seconds, not 750. The minus sign is taken from
  // the text, which makes -0:30 give -1800 although its hours are 0. A fraction is dropped, and a
  // text without hours or without a colon is refused, leaving the 7.
  const Case cases[] = {{"12:30", true, 45000},      {"-01:02:05", true, -3725}, {"100:00:30", true, 360030},
                        {"-0:30", true, -1800},      {"1:2:3.9", true, 3723},    {"1230", false, 7},
                        {":30", false, 7},           {"", false, 7}};
  for (const Case& c : cases) {
    TDifTemps d(7);
    EXPECT_EQ(d.Lee_Hora(c.texto), c.ok) << c.texto;
    EXPECT_DOUBLE_EQ(d.segs, c.segs) << c.texto;
  }
  DString s("-02:00:01");
  TDifTemps d;
  s >> d;
  EXPECT_DOUBLE_EQ(d.segs, -7201);
}

using Lector = bool (*)(TTemps&, const char*);

// One reading: lector is the reader's name for failure messages and ok its expected result.
struct CasoLectura {
  const char* lector;
  Lector lee;
  const char* texto;
  bool ok;
  const char* campos;  // fields afterwards; nullptr: not checked
};

// Expands to two initialisers, the name as text and the lambda that calls it, which fill lector
// and lee. Those two members must therefore stay first and in this order.
#define LECTOR(f) #f, [](TTemps& t, const char* s) { return t.f(s); }

// Two-digit years turn at 50: 50 is 2050 and 51 is 1951, while the TTemps constructor already
// reads 50 as 1950. Lee_Fecha_mm_aa takes the day first, 7-3-50 being 7 March, and swaps only when
// the second number cannot be a month, so 11/25/08 is 25 November. The day is not checked against
// the month, so 30 February is read.
TEST(TTempsTexto, DateParsers) {
  // Every case starts from 2001-02-03 04:05:06, so untouched fields show.
  const CasoLectura cases[] = {
      {LECTOR(Lee_Fecha_aaaa_mm_dd_hora), "2008-01-02 10:05:09", true, "2008-01-02 10:05:09.000"},
      {LECTOR(Lee_Fecha_aaaa_mm_dd_hora), "08/01/02 10.05.09", true, "2008-01-02 10:05:09.000"},
      {LECTOR(Lee_Fecha_aaaa_mm_dd_hora), "2008-13-02 10:05:09", false, nullptr},
      {LECTOR(Lee_Fecha_aaaa_mm_dd_hora), "2008-01-02 10:05", false, "2001-02-03 04:05:06.000"},
      {LECTOR(Lee_Fecha_aaaa_mm_dd), "50-01-02", true, "2050-01-02 04:05:06.000"},
      {LECTOR(Lee_Fecha_aaaa_mm_dd), "51-01-02", true, "1951-01-02 04:05:06.000"},
      {LECTOR(Lee_Fecha_aaaa_mm_dd), "2008.02.30", true, "2008-02-30 04:05:06.000"},
      {LECTOR(Lee_Fecha_aaaa_mm_dd), "2008-00-10", false, nullptr},
      {LECTOR(Lee_Fecha_aaaa_mm_dd), "2008-01", false, "2001-02-03 04:05:06.000"},
      {LECTOR(Lee_Fecha_mm_aa), "11/25/08", true, "2008-11-25 04:05:06.000"},
      {LECTOR(Lee_Fecha_mm_aa), "12/25/08", true, "2008-12-25 04:05:06.000"},
      {LECTOR(Lee_Fecha_mm_aa), "25/12/2008", true, "2008-12-25 04:05:06.000"},
      {LECTOR(Lee_Fecha_mm_aa), "7-3-50", true, "2050-03-07 04:05:06.000"},
      {LECTOR(Lee_Fecha_mm_aa), "13/25/08", false, nullptr},
      {LECTOR(Lee_Fecha_mm_aa), "12/45/08", false, nullptr},
      {LECTOR(Lee_Fecha_mm_aa), "0/5/08", false, nullptr},
      {LECTOR(Lee_Fecha_mmm_OZI), "12-ao\xC3\xBBt-2008", true, "2008-08-12 04:05:06.000"},  // UTF-8
      {LECTOR(Lee_Fecha_mmm_OZI), "12-AO\xDBT-2008", true, "2008-08-12 04:05:06.000"},      // 1252
      {LECTOR(Lee_Fecha_mmm_OZI), "3-Dez-09", true, "2009-12-03 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_OZI), "5-MAR-99", true, "1999-03-05 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_OZI), "1/mar\xC3\xA7/2010", true, "2010-03-01 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_OZI), "14-Sept.-2011", true, "2011-09-14 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_OZI), "9-Kes\xC3\xA4-2011", true, "2011-06-09 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_OZI), "2-abe-10", true, "2010-12-02 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_OZI), "12-xyz-2008", false, nullptr},
      {LECTOR(Lee_Fecha_mmm_OZI), "0-Aug-2008", false, nullptr},
      {LECTOR(Lee_Fecha_mmm_OZI), "12-Aug", false, "2001-02-03 04:05:06.000"},
      {LECTOR(Lee_Fecha_X), "2011-06-15 10:20:30", true, "2011-06-15 10:20:30.000"},
      {LECTOR(Lee_Fecha_X), "2011-06-15", true, "2011-06-15 04:05:06.000"},
      {LECTOR(Lee_Fecha_X), "25/12/2008", true, "2008-12-25 04:05:06.000"},
      {LECTOR(Lee_Fecha_X), "12-ao\xC3\xBBt-2008", true, "2008-08-12 04:05:06.000"},
      {LECTOR(Lee_Fecha_X), "a-b-c", false, nullptr},
      {LECTOR(Lee_Fecha_X), "hello", false, nullptr},
      {LECTOR(Lee_Fecha_mmm_aaaa), "07-MAR-2009", true, "2009-03-07 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_aaaa), "07-mar-2009", true, "2009-03-07 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_aaaa), "07-NUL-2009", true, "2009-00-07 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_aaaa), "07-XX1-2009", false, "2009-00-07 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_aaaa), "07", false, "0-00-07 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_aa), "07-MAR-09", true, "2009-03-07 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_aa), "07-MAR-51", true, "1951-03-07 04:05:06.000"},
      {LECTOR(Lee_Fecha_mmm_aa), "07-Dec-2009", true, "2009-12-07 04:05:06.000"},
      {LECTOR(Lee_Hora), " 7:05:01.5", true, "2001-02-03 07:05:01.500"},
      {LECTOR(Lee_Hora), "\t23:59:59.999", true, "2001-02-03 23:59:59.999"},
      {LECTOR(Lee_Hora), "12:30", false, "2001-02-03 04:05:06.000"},
      {LECTOR(Lee_Hora), "24:00:00", false, "2001-02-03 24:00:00.000"},
      {LECTOR(Lee_Hora), "10:60:00", false, nullptr},
      {LECTOR(Lee_Fecha_mm_aa_Hora), "07-03-09  10:05:09", true, "2009-03-07 10:05:09.000"},
      {LECTOR(Lee_Fecha_mm_aa_Hora), "07-03-09", false, nullptr},
      {LECTOR(Lee_Fecha_mmm_Hora), "07-MAR-09 10:05:09.25", true, "2009-03-07 10:05:09.250"},
      {LECTOR(Lee_Fecha_mmm_Hora), "07-MAR-2009 10:05:09", true, "2009-03-07 10:05:09.000"},
      {LECTOR(Lee_Fecha_mmm_Hora), "07-FOO-2009 10:05:09", false, nullptr},
  };
  // A false result does not promise an untouched date. Given a bare 07, Lee_Fecha_mmm_aaaa stores
  // the day and zeros before failing, and Lee_Hora stores hour 24 although it refuses it. Too few
  // parts in Lee_Fecha_aaaa_mm_dd, by contrast, change nothing.
  for (const CasoLectura& c : cases) {
    TTemps t(2001, 2, 3, 4, 5, 6);
    EXPECT_EQ(c.lee(t, c.texto), c.ok) << c.lector << " \"" << c.texto << "\"";
    if (c.campos) {
      EXPECT_EQ(Campos_Texto(t), c.campos) << c.lector << " \"" << c.texto << "\"";
    }
  }

  TTemps t;
  // The second argument lists the separators, here letters too, so T and Z merely divide the
  // fields. t starts null, which shows that every field is set.
  EXPECT_TRUE(t.Lee_Fecha_aaaa_mm_dd_hora("2011-06-15T10:20:30Z", "TZ:-"));
  EXPECT_EQ(Campos_Texto(t), "2011-06-15 10:20:30.000");
  EXPECT_FALSE(t.Lee_Fecha_X(nullptr));
}

// What a formatter writes, its reader reads back.
TEST(TTempsTexto, FormattersAndReadersRoundTrip) {
  // Some of these formats write two-digit years and none writes fractions, so the sample needs
  // whole seconds and a year that 47 restores to 2047.
  const TTemps t(2047, 12, 31, 23, 59, 58);
  struct Case {
    void (*forma)(const TTemps&, DString&);
    Lector lee;
  };
  const Case cases[] = {
      {[](const TTemps& t, DString& s) { t.A_str_dd_mmm_aa__hora(s); },
       [](TTemps& t, const char* s) { return t.Lee_Fecha_mmm_Hora(s); }},
      {[](const TTemps& t, DString& s) { t.A_str_dd_mmm_aaaa__hora(s); },
       [](TTemps& t, const char* s) { return t.Lee_Fecha_mmm_Hora(s); }},
      {[](const TTemps& t, DString& s) { t.A_str_aaaa_mm_dd_hora(s); },
       [](TTemps& t, const char* s) { return t.Lee_Fecha_aaaa_mm_dd_hora(s); }},
      {[](const TTemps& t, DString& s) { s << t; }, [](TTemps& t, const char* s) {
         // The >> operator gives no result to test here, so this reports success and the
         // comparison below finds any misreading.
         DString d(s);
         d >> t;
         return true;
       }},
  };
  for (const Case& c : cases) {
    DString s;
    c.forma(t, s);
    // Starts null, so a field the reader did not set would break the equality.
    TTemps r;
    EXPECT_TRUE(c.lee(r, s.c_str())) << s.c_str();
    EXPECT_EQ(r, t) << s.c_str();
  }
}

}  // namespace
