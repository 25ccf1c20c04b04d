#include "MotorVarno/graficas/sun_position.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/tiempo/AstronomicalAlgorithms.h"

namespace {

const double kGradosRadian = 180 / M_PI;
const double kDiaSegs = 86400;

// Seconds since 1970 of 0 h UTC of a date.
double Inicio_Dia(int anyo, int mes, int dia) { return TTempsUTC(anyo, mes, dia).Segs1970(); }

TTempsUTC Instante(double segs) {
  TTempsUTC t;
  t.SetSegs1970(segs);
  return t;
}

}  // namespace

// ---------------------------------------------------------------- elementary equations

float TSunPosition::radToDeg(float a) { return 180.0f * a / (float)M_PI; }
float TSunPosition::degToRad(float a) { return (float)M_PI * a / 180.0f; }

bool TSunPosition::isLeapYear(int anyo) { return (anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0; }

int TSunPosition::calcDayOfYear(int mes, int dia, bool bisiesto) {
  const int k = bisiesto ? 1 : 2;
  return (int)std::floor(275.0 * mes / 9.0) - k * (int)std::floor((mes + 9) / 12.0) + dia - 30;
}

const char* TSunPosition::calcDayOfWeek(double jd) {
  static const char* const dias[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  int a = (int)std::fmod(std::floor(jd + 1.5), 7.0);
  if (a < 0) a += 7;
  return dias[a];
}

// A Julian day needs a double: in single precision it moves in steps of a quarter day.
float TSunPosition::calcTimeJulianCent(double jd) { return (float)((jd - 2451545.0) / 36525.0); }
double TSunPosition::calcJDFromJulianCent(float t) { return t * 36525.0 + 2451545.0; }

float TSunPosition::calcGeomMeanLongSun(float t) {
  float l0 = 280.46646f + t * (36000.76983f + 0.0003032f * t);
  l0 = std::fmod(l0, 360.0f);
  if (l0 < 0) l0 += 360.0f;
  return l0;
}

float TSunPosition::calcGeomMeanAnomalySun(float t) { return 357.52911f + t * (35999.05029f - 0.0001537f * t); }

float TSunPosition::calcEccentricityEarthOrbit(float t) {
  return 0.016708634f - t * (0.000042037f + 0.0000001267f * t);
}

float TSunPosition::calcMeanObliquityOfEcliptic(float t) {
  const float segundos = 21.448f - t * (46.8150f + t * (0.00059f - t * 0.001813f));
  return 23.0f + (26.0f + segundos / 60.0f) / 60.0f;
}

float TSunPosition::calcObliquityCorrection(float t) {
  const float omega = 125.04f - 1934.136f * t;
  return calcMeanObliquityOfEcliptic(t) + 0.00256f * std::cos(degToRad(omega));
}

float TSunPosition::calcSunEqOfCenter(float t) {
  const float m = degToRad(calcGeomMeanAnomalySun(t));
  return std::sin(m) * (1.914602f - t * (0.004817f + 0.000014f * t)) + std::sin(2 * m) * (0.019993f - 0.000101f * t) +
         std::sin(3 * m) * 0.000289f;
}

float TSunPosition::calcSunTrueLong(float t) { return calcGeomMeanLongSun(t) + calcSunEqOfCenter(t); }
float TSunPosition::calcSunTrueAnomaly(float t) { return calcGeomMeanAnomalySun(t) + calcSunEqOfCenter(t); }

float TSunPosition::calcSunRadVector(float t) {
  const float v = calcSunTrueAnomaly(t), e = calcEccentricityEarthOrbit(t);
  return 1.000001018f * (1 - e * e) / (1 + e * std::cos(degToRad(v)));
}

float TSunPosition::calcSunApparentLong(float t) {
  const float omega = 125.04f - 1934.136f * t;
  return calcSunTrueLong(t) - 0.00569f - 0.00478f * std::sin(degToRad(omega));
}

float TSunPosition::calcSunDeclination(float t) {
  const float e = calcObliquityCorrection(t), lambda = calcSunApparentLong(t);
  return radToDeg(std::asin(std::sin(degToRad(e)) * std::sin(degToRad(lambda))));
}

float TSunPosition::calcSunRtAscension(float t) {
  const float e = calcObliquityCorrection(t), lambda = calcSunApparentLong(t);
  return radToDeg(std::atan2(std::cos(degToRad(e)) * std::sin(degToRad(lambda)), std::cos(degToRad(lambda))));
}

float TSunPosition::calcEquationOfTime(float t) {
  const float epsilon = calcObliquityCorrection(t), l0 = degToRad(calcGeomMeanLongSun(t));
  const float e = calcEccentricityEarthOrbit(t), m = degToRad(calcGeomMeanAnomalySun(t));
  float y = std::tan(degToRad(epsilon) / 2);
  y *= y;
  const float et = y * std::sin(2 * l0) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(2 * l0) -
                   0.5f * y * y * std::sin(4 * l0) - 1.25f * e * e * std::sin(2 * m);
  return radToDeg(et) * 4.0f;
}

float TSunPosition::calcHourAngleSunrise(float lat, float solarDec) {
  const float latR = degToRad(lat), dR = degToRad(solarDec);
  const float arg = std::cos(degToRad(90.833f)) / (std::cos(latR) * std::cos(dR)) - std::tan(latR) * std::tan(dR);
  return std::acos(arg);  // NaN outside -1..1: no rise or set
}

float TSunPosition::calcHourAngleSunset(float lat, float solarDec) { return -calcHourAngleSunrise(lat, solarDec); }

float TSunPosition::calcSolNoonUTC(float t, float longitude) {
  const float tnoon = calcTimeJulianCent(calcJDFromJulianCent(t) + longitude / 360.0f);
  float eq = calcEquationOfTime(tnoon);
  float mediodia = 720 + longitude * 4 - eq;
  const float t2 = calcTimeJulianCent(calcJDFromJulianCent(t) - 0.5f + mediodia / 1440.0f);
  eq = calcEquationOfTime(t2);
  return 720 + longitude * 4 - eq;
}

namespace {
// One event: a first estimate at the time t0 (Julian century), refined once at its result.
float Evento_NOAA(double jd, float lat, float lon, float t0, bool salida, float* t_refinado) {
  const float t = TSunPosition::calcTimeJulianCent(jd);
  float eq = TSunPosition::calcEquationOfTime(t0);
  float dec = TSunPosition::calcSunDeclination(t0);
  float ha = salida ? TSunPosition::calcHourAngleSunrise(lat, dec) : TSunPosition::calcHourAngleSunset(lat, dec);
  float minutos = 720 + 4 * (lon - TSunPosition::radToDeg(ha)) - eq;
  const float t2 = TSunPosition::calcTimeJulianCent(TSunPosition::calcJDFromJulianCent(t) + minutos / 1440.0f);
  if (t_refinado) *t_refinado = t2;
  eq = TSunPosition::calcEquationOfTime(t2);
  dec = TSunPosition::calcSunDeclination(t2);
  ha = salida ? TSunPosition::calcHourAngleSunrise(lat, dec) : TSunPosition::calcHourAngleSunset(lat, dec);
  return 720 + 4 * (lon - TSunPosition::radToDeg(ha)) - eq;
}
}  // namespace

float TSunPosition::calcSunriseUTC(double jd, float latitude, float longitude) {
  const float t = calcTimeJulianCent(jd);
  const float noon = calcSolNoonUTC(t, longitude);
  return Evento_NOAA(jd, latitude, longitude, calcTimeJulianCent(jd + noon / 1440.0f), true, nullptr);
}

float TSunPosition::calcSunsetUTC(double jd, float latitude, float longitude) {
  const float t = calcTimeJulianCent(jd);
  const float noon = calcSolNoonUTC(t, longitude);
  return Evento_NOAA(jd, latitude, longitude, calcTimeJulianCent(jd + noon / 1440.0f), false, nullptr);
}

// ---------------------------------------------------------------- the calculator

bool TSunPosition::calcSunriseSunsetUTC(double jd, float& salida, float& puesta) {
  const float lon = -Longitud, lat = Latitud;  // west positive in these equations
  const float t = calcTimeJulianCent(jd);
  const float noon = calcSolNoonUTC(t, lon);
  const float tnoon = calcTimeJulianCent(jd + noon / 1440.0f);
  float t_salida = tnoon;
  salida = Evento_NOAA(jd, lat, lon, tnoon, true, &t_salida);
  puesta = Evento_NOAA(jd, lat, lon, t_salida, false, nullptr);
  if (std::isfinite(salida) && std::isfinite(puesta)) return true;
  // No rise or set: the sun's height at noon tells a polar day from a polar night.
  const float dec = calcSunDeclination(tnoon);
  Pon_Dia_Polar(90 - std::fabs(lat - dec) > -0.833f ? 1 : -1);
  return false;
}

void TSunPosition::Pon_Dia_Polar(int polar) {
  DiaPolar = polar;
  const double dia0 = Inicio_Dia(Anyo, Mes, Dia);
  // A polar day spans the whole date; a polar night leaves no daylight at all.
  Salida = Instante(polar > 0 ? dia0 : dia0 + kDiaSegs / 2);
  Puesta = Instante(polar > 0 ? dia0 + kDiaSegs : dia0 + kDiaSegs / 2);
}

void TSunPosition::Pon_Eventos(double segs_salida, double segs_puesta) {
  DiaPolar = 0;
  const double dia0 = Inicio_Dia(Anyo, Mes, Dia);
  Salida = Instante(dia0 + segs_salida);
  Puesta = Instante(dia0 + segs_puesta);
  // One daylight period: a sunset before the sunrise belongs to the next UTC date.
  if (Puesta.Segs1970() < Salida.Segs1970()) Puesta = Instante(Puesta.Segs1970() + kDiaSegs);
}

void TSunPosition::CalSunNOAA() {
  const double jd = TAstronomicalMaths::calcJD(Anyo, Mes, Dia);
  const float t = calcTimeJulianCent(jd);
  float salida, puesta;
  MediodiaSolar = calcSolNoonUTC(t, -Longitud);
  if (calcSunriseSunsetUTC(jd, salida, puesta)) {
    auto segundos = [](float minutos) {
      double m = std::fmod((double)minutos, 1440.0);
      if (m < 0) m += 1440;
      return std::floor(m * 60 + 0.5);
    };
    Pon_Eventos(segundos(salida), segundos(puesta));
  }
  const float tnoon = calcTimeJulianCent(jd + MediodiaSolar / 1440.0f);
  EcuacionTiempo = calcEquationOfTime(tnoon);
  Declinacion = calcSunDeclination(tnoon);
}

void TSunPosition::CalSunNOAAFull() {
  CalSunNOAA();
  const double jd = TAstronomicalMaths::calcJD(Anyo, Mes, Dia);
  const float horas = Hora + Minuto / 60.0f + Segundo / 3600.0f;
  const float t = calcTimeJulianCent(jd + horas / 24.0f);
  const float eq = calcEquationOfTime(t), dec = calcSunDeclination(t);
  float solar = Hora * 60.0f + Minuto + Segundo / 60.0f + eq + 4.0f * Longitud;  // true solar time
  while (solar > 1440) solar -= 1440;
  float ha = solar / 4.0f - 180.0f;
  if (ha < -180) ha += 360;
  const float latR = degToRad(Latitud), decR = degToRad(dec);
  float csz = std::sin(latR) * std::sin(decR) + std::cos(latR) * std::cos(decR) * std::cos(degToRad(ha));
  csz = csz > 1 ? 1 : csz < -1 ? -1 : csz;
  const float zenit = radToDeg(std::acos(csz));
  const float den = std::cos(latR) * std::sin(degToRad(zenit));
  float az;
  if (std::fabs(den) > 0.001f) {
    float a = (std::sin(latR) * std::cos(degToRad(zenit)) - std::sin(decR)) / den;
    a = a > 1 ? 1 : a < -1 ? -1 : a;
    az = 180.0f - radToDeg(std::acos(a));
    if (ha > 0) az = -az;
  } else {
    az = Latitud > 0 ? 180.0f : 0.0f;
  }
  if (az < 0) az += 360;
  const float elev = 90.0f - zenit;
  float refr = 0;
  if (elev <= 85.0f) {
    const float te = std::tan(degToRad(elev));
    if (elev > 5.0f)
      refr = 58.1f / te - 0.07f / (te * te * te) + 0.000086f / (te * te * te * te * te);
    else if (elev > -0.575f)
      refr = 1735.0f + elev * (-518.2f + elev * (103.4f + elev * (-12.79f + elev * 0.711f)));
    else
      refr = -20.774f / te;
    refr /= 3600.0f;
  }
  Zenit = zenit - refr;
  if (Zenit >= 108) {
    Azimut = -1;
    Elevacion = -1;
    CosZenit = 0;
  } else {
    Azimut = az;
    Elevacion = 90 - Zenit;
    CosZenit = Zenit < 90 ? std::cos(degToRad(Zenit)) : 0;
  }
}

namespace {
// The sun of the second algorithm's series at a Julian day: declination (radians) and the
// equation of time (hours, mean minus true).
struct TSolSerie {
  double declinacion, ecuacion;
};

TSolSerie Sol_Serie(double jd) {
  const double d = jd - 2444000.5;
  auto vuelta = [](double a) { return a - 2 * M_PI * std::floor(a / (2 * M_PI)); };
  const double M = vuelta(0.0172019 * d + 2.12344);
  const double v = M + 0.033436 * std::sin(M) + 0.00034936441225 * std::sin(2 * M);
  const double w = 0.0000822 * d / 100 + 4.93204;
  const double L = vuelta(v + w);
  const double E = (jd - 2415020.5) / 365.2422;
  const double e = (23.452294 - (0.46845 * E + 0.00000059 * E * E) / 3600) / kGradosRadian;
  TSolSerie s;
  s.declinacion = std::asin(std::sin(e) * std::sin(L));
  s.ecuacion = (459.778 * std::sin(M) + 4.8041056 * std::sin(2 * M) - 591.43 * std::sin(2 * (M + w)) +
                25.4374 / 2 * std::sin(4 * (M + w))) /
               3600;
  return s;
}

// The sun's upper limb on the refracted horizon.
const double kAlturaOrto = -0.833;

// The cosine of the hour angle at which the sun stands at the rising height; beyond -1..1 it
// stays above (below -1) or under (above 1) that height the whole day.
double Coseno_Orto(double lat_rad, double dec) {
  return (std::sin(kAlturaOrto / kGradosRadian) - std::sin(lat_rad) * std::sin(dec)) /
         (std::cos(lat_rad) * std::cos(dec));
}
}  // namespace

// The series' sun refined at each event's own time: the hour angle of the standard rising
// height is solved exactly, so the polar day and night follow the sun's real daily path.
void TSunPosition::CalSunServiastro() {
  const double jd0 = TAstronomicalMaths::calcJD(Anyo, Mes, Dia);  // 0 h UTC of the date
  const double phi = std::max(-89.9999, std::min(89.9999, (double)Latitud)) / kGradosRadian;
  const double lambda = Longitud;
  // The local noon of the date judges the whole day: the declination changes by less than
  // the sun's diameter between noon and midnight.
  double mediodia = 12 - lambda / 15;
  const TSolSerie s0 = Sol_Serie(jd0 + mediodia / 24);
  const double c0 = Coseno_Orto(phi, s0.declinacion);
  if (!(c0 >= -1 && c0 <= 1)) {
    Pon_Dia_Polar(c0 < -1 ? 1 : -1);
    return;
  }
  mediodia = 12 + s0.ecuacion - lambda / 15;
  // Hours of the event from 0 h UTC of the date, not brought into the day.
  auto evento = [&](bool salida) {
    double t = mediodia + (salida ? -1 : 1) * std::acos(c0) * kGradosRadian / 15;
    for (int i = 0; i < 3; i++) {
      const TSolSerie s = Sol_Serie(jd0 + t / 24);
      // Near the polar circle the event's own declination may just miss the horizon: the
      // sun then grazes it at midnight or noon.
      const double c = std::max(-1.0, std::min(1.0, Coseno_Orto(phi, s.declinacion)));
      t = 12 + s.ecuacion - lambda / 15 + (salida ? -1 : 1) * std::acos(c) * kGradosRadian / 15;
    }
    return t;
  };
  // One daylight period: the sunrise brought into the date, the sunset the day's length later.
  double salida = evento(true);
  const double duracion = std::max(0.0, std::min(24.0, evento(false) - salida));
  salida = std::fmod(salida, 24.0);
  if (salida < 0) salida += 24;
  const double segs_salida = std::floor(salida * 3600 + 0.5);
  Pon_Eventos(segs_salida, segs_salida + std::floor(duracion * 3600 + 0.5));
}

bool TSunPosition::MustRecalculate(const TPuntoCoord& pos, bool usaHora, int dia, int mes, int anyo, int hora,
                                   int minuto, int segundo) {
  const bool dentro = lleno && pos.lat >= caja_sw.lat && pos.lat <= caja_ne.lat && pos.lon >= caja_sw.lon &&
                      pos.lon <= caja_ne.lon;
  // The same date at a place inside the box keeps the result for 3 minutes. (A date-only
  // request is kept too, but not at another place: its times would be another place's.)
  if (dia == Dia && mes == Mes && anyo == Anyo && dentro &&
      (!usaHora || hora * 60 + minuto < Hora * 60 + Minuto + 3))
    return false;
  TPuntoCoord sw, ne;
  sw.lat = TPuntoCoord::Codifica(pos.Lat() - 0.1);
  sw.lon = TPuntoCoord::Codifica(pos.Lon() - 0.1);
  ne.lat = TPuntoCoord::Codifica(pos.Lat() + 0.1);
  ne.lon = TPuntoCoord::Codifica(pos.Lon() + 0.1);
  caja_sw = sw;
  caja_ne = ne;
  extremo_sw = sw;
  extremo_ne = ne;
  lleno = true;
  Dia = dia;
  Mes = mes;
  Anyo = anyo;
  Hora = hora;
  Minuto = minuto;
  Segundo = segundo;
  UsaHora = usaHora;
  return true;
}

void TSunPosition::calcSun(const TPuntoCoord& pos, const TTempsUTC& t) {
  if (!MustRecalculate(pos, true, t.dia, t.mes, t.anyo, t.hora, t.minuto, (int)t.segundos)) return;
  Latitud = (float)pos.Lat();
  Longitud = (float)pos.Lon();
  if (Algoritmo == SUN_NOAA)
    CalSunNOAA();
  else if (Algoritmo == SUN_NOAA_FULL)
    CalSunNOAAFull();
  else
    CalSunServiastro();
  calculado = true;
}

void TSunPosition::calcSun(const TPuntoCoord& pos, int dia, int mes, int anyo) {
  if (!MustRecalculate(pos, false, dia, mes, anyo, 0, 0, 0)) return;
  Latitud = (float)pos.Lat();
  Longitud = (float)pos.Lon();
  if (Algoritmo == SUN_NOAA) CalSunNOAA();
  if (Algoritmo == SUN_NOAA || Algoritmo == SUN_NOAA_FULL) CalSunNOAAFull();
  CalSunServiastro();  // its rise and set are the ones kept
  calculado = true;
}

void TSunPosition::SetAlgorithm(SunPositionAlgotithm a) {
  Algoritmo = a;
  Anyo = Anyo + 1;  // the next request recomputes
}

bool TSunPosition::IsSunOn(const TTempsUTC& t) {
  if (!calculado) return false;
  if (DiaPolar) return DiaPolar > 0;
  const double s = t.Segs1970();
  double salida = Salida.Segs1970(), puesta = Puesta.Segs1970();
  if (!std::isfinite(s)) return false;
  // Whole days at once: the same as stepping a day at a time, for any distance.
  if (s > puesta) {
    const double k = std::ceil((s - puesta) / kDiaSegs);
    salida += k * kDiaSegs;
    puesta += k * kDiaSegs;
  }
  if (salida > s) {
    const double k = std::ceil((salida - s) / kDiaSegs);
    salida -= k * kDiaSegs;
    puesta -= k * kDiaSegs;
  }
  Salida = Instante(salida);
  Puesta = Instante(puesta);
  return salida < s && s < puesta;
}

bool TSunPosition::getSunRise(TTempsUTC& t) const {
  t = Salida;
  t.Normalizate();
  return calculado && DiaPolar == 0;
}

bool TSunPosition::getSunSet(TTempsUTC& t) const {
  t = Puesta;
  t.Normalizate();
  return calculado && DiaPolar == 0;
}
