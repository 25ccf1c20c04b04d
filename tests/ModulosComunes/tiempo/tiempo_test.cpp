/*
 * Checks date-times, durations, intervals and the local-time difference against fixed expected
 * values. Most tests run a table of cases and compare the result as text through Campos, so a
 * failure shows the whole date. Null dates are followed through arithmetic, conversion and
 * normalization as well as real ones. The zone tests change the process's TZ variable and a
 * difference held outside the date objects, so their fixture saves the variable and restores both
 * afterwards.
 */
#include "ModulosComunes/tiempo/tiempo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "ModulosComunes/tiempo/AstronomicalAlgorithms.h"

namespace {

std::string Campos(const TTemps& t) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%06.3f", t.anyo, t.mes, t.dia, t.hora, t.minuto,
                double(t.segundos));
  return buf;
}

TEST(TTemps, ConstructorCompletesTwoDigitYearsAndDefaultIsNull) {
  struct Case {
    int anyo, esperado;
  };
  // Years 0 to 49 become 2000 to 2049 and 50 to 99 become 1950 to 1999; from 100 on the year is
  // taken as written.
  const Case cases[] = {{0, 2000}, {49, 2049}, {50, 1950}, {99, 1999}, {100, 100}, {2011, 2011}};
  for (const Case& c : cases) EXPECT_EQ(TTemps(c.anyo, 1, 1, 0, 0, 0).anyo, c.esperado) << c.anyo;

  TTemps n;
  EXPECT_TRUE(n.Es_NULL());
  EXPECT_FALSE(n.Es_Valido());
  EXPECT_FALSE(TTemps(2011, 1, 1).Es_NULL());
}

// Seconds since 1970 both ways, including instants far outside the 32-bit range.
TEST(TTemps, Segs1970BothWays) {
  struct Case {
    double segs;
    const char* campos;
  };
  // 2147483648 is one past the largest signed 32-bit number, so a conversion through a 32-bit time
  // would fail there. -1.5 must borrow from the previous second: 58.5, not a negative fraction.
  const Case cases[] = {
      {0, "1970-01-01 00:00:00.000"},
      {1.5, "1970-01-01 00:00:01.500"},
      {-1.5, "1969-12-31 23:59:58.500"},  // the fraction stays positive before 1970
      {951782400, "2000-02-29 00:00:00.000"},
      {2147483648.0, "2038-01-19 03:14:08.000"},
      {4102444800.0, "2100-01-01 00:00:00.000"},
      {4107542399.0, "2100-02-28 23:59:59.000"},
      {4107542400.0, "2100-03-01 00:00:00.000"},  // 2100 is not a leap year
      {-2208988800.0, "1900-01-01 00:00:00.000"},
      {-2203891200.0, "1900-03-01 00:00:00.000"},
      {-62135596800.0, "1-01-01 00:00:00.000"},
      {253402300799.0, "9999-12-31 23:59:59.000"},
  };
  for (const Case& c : cases) {
    TTemps t;
    t.SetSegs1970(c.segs);
    EXPECT_EQ(Campos(t), c.campos) << c.segs;
    EXPECT_DOUBLE_EQ(t.Segs1970(), c.segs) << c.campos;
    // Read as an implication: from 1900-01-01 on the date must also be valid; for earlier instants
    // only the conversion is checked.
    EXPECT_TRUE(c.segs < -2208988800.0 || t.Es_Valido()) << c.campos;
  }
  TTemps u;
  u.SetSegs1970(NAN);
  EXPECT_TRUE(u.Es_NULL());
  u.Lee_time_t(1234567890);
  EXPECT_EQ(Campos(u), "2009-02-13 23:31:30.000");
}

TEST(TTemps, FieldsOutOfRangeCountOnInSegs1970) {
  // Day 0 of March 2012 and month 13 of 2010 read as the dates they stand for.
  EXPECT_DOUBLE_EQ(TTemps(2012, 3, 0).Segs1970(), TTemps(2012, 2, 29).Segs1970());
  EXPECT_DOUBLE_EQ(TTemps(2010, 13, 1).Segs1970(), TTemps(2011, 1, 1).Segs1970());
  EXPECT_DOUBLE_EQ(TTemps(2011, 1, 1, 25, 0, 0).Segs1970(), TTemps(2011, 1, 2, 1, 0, 0).Segs1970());
}

TEST(TTemps, DiasDelMesFollowsTheGregorianRule) {
  struct Case {
    int mes, anyo, dias;
  };
  // 1900 and 2100 divide by 100 but not by 400, so February has 28 days; 2000 divides by 400 and
  // has 29. A month outside 1 to 12 gives -1.
  const Case cases[] = {{1, 2011, 31}, {2, 2011, 28}, {2, 2012, 29}, {2, 1900, 28}, {2, 2000, 29},
                        {2, 2100, 28}, {4, 2011, 30}, {12, 2011, 31}, {0, 2011, -1}, {13, 2011, -1}};
  for (const Case& c : cases) EXPECT_EQ(TTemps::Dias_del_Mes(c.mes, c.anyo), c.dias) << c.mes << "/" << c.anyo;
}

TEST(TTemps, NormalizateCarriesMonthByMonth) {
  struct Case {
    TTemps entrada;
    const char* esperado;
  };
  // Days carry through the real month lengths. January 62 less 31 is February 31, less 28 is March
  // 3. March -40 of 2012 plus February's 29 is -11, plus January's 31 is January 20. The 125.5
  // seconds give two minutes and 5.5 seconds, which push 23:59 over into the next year.
  const Case cases[] = {
      {TTemps(2011, 1, 32), "2011-02-01 00:00:00.000"},
      {TTemps(2011, 1, 62), "2011-03-03 00:00:00.000"},
      {TTemps(2012, 3, 0), "2012-02-29 00:00:00.000"},
      {TTemps(2012, 3, -40), "2012-01-20 00:00:00.000"},
      {TTemps(1900, 2, 29), "1900-03-01 00:00:00.000"},
      {TTemps(2011, 12, 31, 23, 59, 125.5), "2012-01-01 00:01:05.500"},
      {TTemps(2011, 3, 1, -1, 0, 0), "2011-02-28 23:00:00.000"},
      {TTemps(2011, 3, 1, 0, -1, 0), "2011-02-28 23:59:00.000"},
      {TTemps(2011, 14, 1), "2012-02-01 00:00:00.000"},
      {TTemps(2011, 0, 15), "2010-12-15 00:00:00.000"},
      {TTemps(2011, 6, 15, 10, 20, 30.25), "2011-06-15 10:20:30.250"},
  };
  for (const Case& c : cases) {
    TTemps t = c.entrada;
    t.Normalizate();
    EXPECT_EQ(Campos(t), c.esperado) << Campos(c.entrada);
  }
  TTemps n;
  n.Normalizate();
  EXPECT_TRUE(n.Es_NULL());
}

TEST(TTemps, ValidityAndComparison) {
  EXPECT_TRUE(TTemps(2011, 2, 28, 23, 59, 60).Es_Valido());
  EXPECT_FALSE(TTemps(1899, 12, 31).Es_Valido());
  EXPECT_FALSE(TTemps(2011, 13, 1).Es_Valido());
  EXPECT_FALSE(TTemps(2011, 1, 1, 24, 0, 0).Es_Valido());
  EXPECT_FALSE(TTemps(2011, 1, 1, 0, 0, 60.5).Es_Valido());

  // Field order: year, month, day, hour, minute, seconds.
  const TTemps orden[] = {TTemps(2010, 12, 31, 23, 59, 59), TTemps(2011, 1, 1), TTemps(2011, 1, 1, 0, 0, 0.5),
                          TTemps(2011, 1, 1, 0, 1, 0), TTemps(2011, 1, 2), TTemps(2011, 2, 1)};
  // Each neighbour is later by one leading field while lower fields may be smaller: 2011-01-01
  // follows 2010-12-31 23:59:59, and February 1 follows January 2.
  for (size_t i = 0; i + 1 < std::size(orden); ++i) {
    EXPECT_LT(orden[i], orden[i + 1]) << i;
    EXPECT_LE(orden[i], orden[i + 1]);
    EXPECT_GT(orden[i + 1], orden[i]);
    EXPECT_NE(orden[i], orden[i + 1]);
    EXPECT_FALSE(orden[i] >= orden[i + 1]);
  }
  EXPECT_EQ(TTemps(2011, 1, 1), TTemps(2011, 1, 1));
  EXPECT_TRUE(TTemps::Mismo_Dia(TTemps(2011, 1, 1, 3, 0, 0), TTemps(2011, 1, 1, 22, 0, 0)));
  EXPECT_FALSE(TTemps::Mismo_Dia(TTemps(2011, 1, 1), TTemps(2012, 1, 1)));
}

TEST(TTemps, ArithmeticWithDurations) {
  TTempsUTC t(2011, 1, 31, 12, 0, 0);
  auto r = t + TDifTemps(86400);
  static_assert(std::is_same<decltype(r), TTempsUTC>::value, "+ keeps the class of the left operand");
  EXPECT_EQ(Campos(r), "2011-02-01 12:00:00.000");
  EXPECT_EQ(Campos(t - TDifTemps(12 * 3600 + 0.5)), "2011-01-30 23:59:59.500");

  TTemps u(2038, 1, 19, 3, 14, 7);
  u += 3600.0 * 24 * 365;  // past 2038
  EXPECT_EQ(Campos(u), "2039-01-19 03:14:07.000");
  u -= 3600.0 * 24 * 365;
  EXPECT_EQ(Campos(u), "2038-01-19 03:14:07.000");

  EXPECT_DOUBLE_EQ(TTemps(2011, 1, 2) - TTemps(2011, 1, 1), 86400);
  EXPECT_DOUBLE_EQ(TTemps(2011, 1, 1) - TTemps(2011, 1, 2), -86400);
  TTemps n;
  EXPECT_DOUBLE_EQ(n - n, 0);
  // A null operand gives a fixed value whose sign tells the side it stood on, not a real distance;
  // two nulls give 0.
  EXPECT_DOUBLE_EQ(n - TTemps(2011, 1, 1), -268435455);
  EXPECT_DOUBLE_EQ(TTemps(2011, 1, 1) - n, 268435455);

  TDifTemps d(10);
  d += 5;
  d -= TDifTemps(2.5);
  EXPECT_DOUBLE_EQ(d.segs, 12.5);

  TTempsUTC desde_instante(TTemps64_UTC(1.5));
  EXPECT_EQ(Campos(desde_instante), "1970-01-01 00:00:01.500");
}

TEST(TTemps, IntervalStartsAndSteps) {
  struct Case {
    int unidad;
    TTemps t;
    const char* inicio;
    const char* siguiente;
  };
  // The week unit only drops the time of day: 28 December 2011, a Wednesday, stays the start, and
  // the step adds seven days. Unit 7 is unknown and leaves the date unchanged in both calls.
  const Case cases[] = {
      {eiAnyo, TTemps(2011, 5, 17, 8, 30, 12), "2011-01-01 00:00:00.000", "2012-01-01 00:00:00.000"},
      {eiMes, TTemps(2011, 12, 17, 8, 30, 12), "2011-12-01 00:00:00.000", "2012-01-01 00:00:00.000"},
      {eiSemana, TTemps(2011, 12, 28, 8, 30, 12), "2011-12-28 00:00:00.000", "2012-01-04 00:00:00.000"},
      {eiDia, TTemps(2012, 2, 28, 8, 30, 12), "2012-02-28 00:00:00.000", "2012-02-29 00:00:00.000"},
      {7, TTemps(2012, 2, 28, 8, 30, 12), "2012-02-28 08:30:12.000", "2012-02-28 08:30:12.000"},
  };
  for (const Case& c : cases) {
    TTemps t = c.t;
    t.SetInicioIntervalo(c.unidad);
    EXPECT_EQ(Campos(t), c.inicio) << c.unidad;
    t.IncreIntervalo(c.unidad);
    EXPECT_EQ(Campos(t), c.siguiente) << c.unidad;
  }
}

TEST(TIntervalTemps, WidenMoveAndContain) {
  const TTemps diez(2011, 1, 1, 10, 0, 0), doce(2011, 1, 1, 12, 0, 0);
  const TTemps diez_media(2011, 1, 1, 10, 30, 0), once_media(2011, 1, 1, 11, 30, 0);

  TIntervalTemps i;
  // A new interval is empty and contains nothing; the first date given becomes both ends.
  EXPECT_FALSE(i.Pertenece(diez));
  i.ModificaIntervalo(diez);
  EXPECT_EQ(i.inicio, diez);
  EXPECT_EQ(i.fin, diez);
  i.Incrementa(doce);
  EXPECT_EQ(i.fin, doce);
  EXPECT_TRUE(i.Pertenece(once_media));
  EXPECT_TRUE(i.Pertenece(doce));
  EXPECT_FALSE(i.Pertenece(TTemps(2011, 1, 1, 12, 0, 1)));

  TIntervalTemps a = i, b = i;
  // A date inside moves the nearer end onto it, so the interval shrinks. In 10:00 to 12:00, 10:30
  // is 30 minutes from the start and 90 from the end. The copies a and b let both cases begin from
  // the same interval.
  a.ModificaIntervalo(diez_media);  // nearer the start
  EXPECT_EQ(a.inicio, diez_media);
  EXPECT_EQ(a.fin, doce);
  b.ModificaIntervalo(once_media);  // nearer the end
  EXPECT_EQ(b.inicio, diez);
  EXPECT_EQ(b.fin, once_media);
  b.ModificaIntervalo(TTemps(2011, 1, 1, 9, 0, 0));
  EXPECT_EQ(b.inicio, TTemps(2011, 1, 1, 9, 0, 0));

  TIntervalTempsUTC u;
  EXPECT_FALSE(u.Pertenece(100));
  u.ModificaIntervalo(1000);
  u.ModificaIntervalo(3000);
  EXPECT_TRUE(u.Pertenece(2000));
  // The same rule on plain seconds: 1500 is 500 from the start and 1500 from the end; then 2500 is
  // 1000 from the new start and 500 from the end.
  u.ModificaIntervalo(1500);
  EXPECT_EQ(u.inicio, 1500);
  u.ModificaIntervalo(2500);
  EXPECT_EQ(u.fin, 2500);
  EXPECT_FALSE(u.Pertenece(2600));
}

TEST(TTemps, BinaryFormIs28LittleEndianBytes) {
  TTemps t(2009, 3, 7, 10, 5, 9.25);
  unsigned char buf[TTemps::BYTES_BINARIO];
  // Filled first so that a byte left unwritten would differ from the expected zeros.
  std::memset(buf, 0xEE, sizeof buf);
  t.Graba_Binario(buf);
  // Seven 32-bit words: an unused one, day, month, year, hour, minute, and the seconds as a float.
  // 0xD9 0x07 is 0x07D9, 2009.
  const unsigned char esperado[28] = {0, 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 0xD9, 0x07, 0, 0,
                                      10, 0, 0, 0, 5, 0, 0, 0, 0x00, 0x00, 0x14, 0x41};  // 9.25f
  EXPECT_EQ(std::memcmp(buf, esperado, 28), 0);

  buf[0] = 0x55;  // the first word carries no value
  TTemps r;
  r.Lee_Binario(buf);
  EXPECT_EQ(r, t);

  TTemps neg(-5, 1, 1);
  // Set again after construction because the constructor may complete a short year. In two's
  // complement -5 is FB FF FF FF, so the reader must keep the sign.
  neg.anyo = -5;
  neg.Graba_Binario(buf);
  EXPECT_EQ(buf[12], 0xFB);
  EXPECT_EQ(buf[15], 0xFF);
  r.Lee_Binario(buf);
  EXPECT_EQ(r.anyo, -5);
}

TEST(TAstronomicalMaths, JulianDayAtMidnight) {
  struct Case {
    int anyo, mes, dia;
    double jd;
  };
  const Case cases[] = {{2000, 1, 1, 2451544.5}, {1957, 10, 4, 2436115.5}, {1987, 1, 27, 2446822.5},
                        {1988, 6, 19, 2447331.5}, {1600, 1, 1, 2305447.5}, {1900, 3, 1, 2415079.5}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TAstronomicalMaths::calcJD(c.anyo, c.mes, c.dia), c.jd) << c.anyo << "-" << c.mes;
}

// The local-time difference follows the system's zone, set here through TZ.
class HoraLocal : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    tenia_tz_ = tz != nullptr;
    if (tz) tz_ = tz;
  }
  void TearDown() override {
    if (tenia_tz_)
      setenv("TZ", tz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    Calcula_Hora_Local();
  }
  static double Dif(const char* zona) {
    setenv("TZ", zona, 1);
    tzset();
    Calcula_Hora_Local();
    // Starts from a value no zone in the table gives, so an output left unwritten would be
    // noticed.
    TDifTemps d(12345);
    bool verano = true;
    EXPECT_TRUE(Get_HoraLocal_Data(d, verano));
    EXPECT_TRUE(verano);
    return d.segs;
  }

 private:
  bool tenia_tz_ = false;
  std::string tz_;
};

TEST_F(HoraLocal, DifferenceFollowsTheZone) {
  struct Case {
    const char* zona;
    double invierno, verano;
  };
  // Seconds to add to local time to reach UTC, hence negative east of Greenwich. Winter and summer
  // values are both accepted because the day of the run decides which one applies.
  const Case cases[] = {{"UTC", 0, 0},
                        {"Asia/Kolkata", -19800, -19800},
                        {"Asia/Tokyo", -32400, -32400},
                        {"Europe/Madrid", -3600, -7200},
                        {"America/New_York", 18000, 14400},
                        {"Australia/Adelaide", -34200, -37800}};
  for (const Case& c : cases) {
    double d = Dif(c.zona);
    EXPECT_TRUE(d == c.invierno || d == c.verano) << c.zona << " " << d;

    // Local now and UTC now differ by the difference (allowing a second tick in between).
    TTempsUTC u;
    TTempsLocal l;
    u.Set_Ahora();
    l.Set_Ahora();
    EXPECT_NEAR(l.Segs1970() - u.Segs1970(), -d, 2.0) << c.zona;

    // UTC to local and back.
    TTempsUTC v(2040, 7, 1, 12, 0, 0);
    // Uses the present difference, not the one the zone will have on that date: the expected
    // result is v less d even for July 2040.
    TTempsLocal lv(v);
    EXPECT_DOUBLE_EQ(lv.Segs1970(), v.Segs1970() - d) << c.zona;
    TTempsUTC w;
    Pasa_a_UTC(lv, w, d);
    EXPECT_EQ(w, v) << c.zona;
  }
  // The setters do not override the system.
  Dif("Asia/Tokyo");
  Set_HoraLocal_Dif(TDifTemps(600));
  Set_HoraLocal_Verano();
  TDifTemps d;
  bool v = false;
  Get_HoraLocal_Data(d, v);
  EXPECT_EQ(d.segs, -32400);
}

TEST_F(HoraLocal, ExplicitDifferenceAndNullDates) {
  TTempsUTC u(2011, 1, 1, 0, 30, 0);
  TTempsLocal l(u, TDifTemps(3600));  // one hour west of Greenwich
  EXPECT_EQ(Campos(l), "2010-12-31 23:30:00.000");
  TTempsLocal m;
  Pasa_a_Local(u, m, TDifTemps(-7200));
  EXPECT_EQ(Campos(m), "2011-01-01 02:30:00.000");

  TTempsUTC n;
  EXPECT_TRUE(TTempsLocal(n, TDifTemps(3600)).Es_NULL());
  EXPECT_TRUE(TTempsLocal(n).Es_NULL());
  TTempsUTC r(2011, 1, 1);
  Pasa_a_UTC(TTempsLocal(), r, TDifTemps(3600));
  EXPECT_TRUE(r.Es_NULL());
}

}  // namespace

TEST(TTemps, PascalDaysCountFrom30December1899BothWays) {
  // Days are whole and the time is a positive fraction, before day 0 too: 1 June 1850 is day
  // -18109 and 18:00 adds 0.75, giving -18108.25.
  struct { TTemps t; double dias; } casos[] = {
      {TTemps(1899, 12, 30), 0.0},
      {TTemps(1970, 1, 1), 25569.0},
      {TTemps(2020, 5, 1, 10, 0, 0), 43952.0 + 10.0 / 24.0},
      {TTemps(1850, 6, 1, 18, 0, 0), -18108.25},
  };
  for (auto& c : casos) {
    double x = -1;
    c.t.Get_Temps_Pascal(x);
    EXPECT_NEAR(x, c.dias, 1e-9);
    TTemps v;
    v.Set_Temps_Pascal(x);
    // 10/24 has no exact binary form, yet the date read back must equal the original exactly.
    EXPECT_EQ(v, c.t);
  }
  double x = -1;
  TTemps().Get_Temps_Pascal(x);
  EXPECT_EQ(x, 0.0);
}
