// Date-times against Python's calendar, datetime and zoneinfo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "ModulosComunes/tiempo/AstronomicalAlgorithms.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "support/TestSupport.h"

namespace {

// Prints one tagged line per case: T for an instant and its UTC fields, J for a date and its
// Julian day, Z for a zone and its offset in seconds. The fixed seed keeps the T and J cases the
// same between runs, while Z depends on the moment of the run.
const char* kScript = R"PY(
import calendar, datetime, random, time, zoneinfo
r = random.Random(20110131)
lo = calendar.timegm((1902, 1, 1, 0, 0, 0))
hi = calendar.timegm((2101, 1, 1, 0, 0, 0)) - 1
for _ in range(10000):
    s = r.randint(lo, hi)
    g = time.gmtime(s)
    assert calendar.timegm(g) == s
    print("T", s, g.tm_year, g.tm_mon, g.tm_mday, g.tm_hour, g.tm_min, g.tm_sec)
for _ in range(500):
    d = datetime.date.fromordinal(r.randint(datetime.date(1583, 1, 1).toordinal(),
                                            datetime.date(2400, 12, 31).toordinal()))
    print("J", d.year, d.month, d.day, "%.1f" % (d.toordinal() + 1721424.5))
now = datetime.datetime.now(datetime.timezone.utc)
for z in ("UTC", "Europe/Madrid", "America/New_York", "Asia/Kolkata", "Australia/Adelaide"):
    print("Z", z, int(now.astimezone(zoneinfo.ZoneInfo(z)).utcoffset().total_seconds()))
)PY";

struct Oracle {
  std::string salida;
  Oracle() {
    varno_test::TempDir dir;
    std::string guion = dir.file("oracle.py");
    varno_test::WriteFile(guion, kScript);
    varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + guion);
    // A failed run leaves salida empty. The first test reports that directly; the others then fail
    // on their counts of cases.
    if (r.status == 0) salida = r.output;
  }
};

const std::string& Salida() {
  // The static object runs Python once, on the first call, and the tests share its output.
  static Oracle o;
  return o.salida;
}

TEST(TTempsOracle, RandomInstantsAgreeWithCalendarTimegm) {
  ASSERT_FALSE(Salida().empty()) << "python3 failed";
  std::istringstream in(Salida());
  std::string tipo;
  int vistos = 0, fallos = 0;
  while (in >> tipo) {
    if (tipo != "T") {
      // Other tags are skipped with their whole line, so the next word read is a tag again.
      std::string resto;
      std::getline(in, resto);
      continue;
    }
    long long s;
    int y, mo, d, h, mi, se;
    in >> s >> y >> mo >> d >> h >> mi >> se;
    ++vistos;
    TTempsUTC t;
    t.SetSegs1970(double(s));
    bool ok = t.anyo == y && t.mes == mo && t.dia == d && t.hora == h && t.minuto == mi && t.segundos == se;
    TTempsUTC f(y, mo, d, h, mi, se);
    ok = ok && f.Segs1970() == double(s);
    // A fraction of a second rides along both ways.
    TTempsUTC g;
    // 0.375 is 3/8, exact in binary, so even the float seconds can be compared with == and no
    // tolerance.
    g.SetSegs1970(double(s) + 0.375);
    ok = ok && g.segundos == se + 0.375f && g.Segs1970() == double(s) + 0.375;
    // Counts every mismatch but prints the first five only.
    if (!ok && ++fallos <= 5) ADD_FAILURE() << s << " -> " << y << "-" << mo << "-" << d << " " << h << ":" << mi << ":" << se;
  }
  EXPECT_EQ(vistos, 10000);
  EXPECT_EQ(fallos, 0);
}

TEST(TTempsOracle, JulianDayAgreesWithProlepticOrdinal) {
  std::istringstream in(Salida());
  std::string tipo;
  int vistos = 0;
  while (in >> tipo) {
    if (tipo != "J") {
      std::string resto;
      std::getline(in, resto);
      continue;
    }
    int y, m, d;
    double jd;
    in >> y >> m >> d >> jd;
    ++vistos;
    EXPECT_DOUBLE_EQ(TAstronomicalMaths::calcJD(y, m, d), jd) << y << "-" << m << "-" << d;
  }
  EXPECT_EQ(vistos, 500);
}

TEST(TTempsOracle, LocalDifferenceAgreesWithZoneinfo) {
  std::istringstream in(Salida());
  std::string tipo;
  const char* antes = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string tz_antes = antes ? antes : "";
  int vistos = 0;
  while (in >> tipo) {
    if (tipo != "Z") {
      std::string resto;
      std::getline(in, resto);
      continue;
    }
    std::string zona;
    int offset;
    in >> zona >> offset;
    ++vistos;
    setenv("TZ", zona.c_str(), 1);
    Calcula_Hora_Local();
    TDifTemps d;
    bool verano = false;
    Get_HoraLocal_Data(d, verano);
    // The stored difference is UTC minus local, the opposite sign of Python's offset: Asia/Kolkata
    // is +19800 there and -19800 here.
    EXPECT_EQ(d.segs, -offset) << zona;
  }
  EXPECT_EQ(vistos, 5);
  if (antes)
    setenv("TZ", tz_antes.c_str(), 1);
  else
    unsetenv("TZ");
  // The difference computed for the last zone would otherwise stay for later tests.
  Calcula_Hora_Local();
}

}  // namespace
