/*
 * Writes degree coordinates as text and reads them back in several notations. On the writing side
 * A_Str_Coord_GGMMSS splits a value into degree, minute and second strings and A_Str_Coord joins
 * them with their marks; the point's own methods hand over absolute values and a letter for the
 * hemisphere. The readers cut the text into pieces and add these up as degrees, with S and W
 * making the result negative. Lee_GGMMSS follows the user's notation setting, so the same fields
 * can give another value when that setting changes.
 */
#include "MotorVarno/coordenadas/punto_grados.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"

// Room for a two-byte sign and its terminator; a zero first byte means not yet worked out.
char TPuntoGrados::pCharGrados[3] = {0, 0, 0};

namespace {

// Pieces of a text cut at any of the separators, empty pieces dropped; with maximo > 0 the
// last piece keeps the rest of the text.
std::vector<std::string> Trocea(const char* texto, const char* seps, int maximo) {
  // Runs of separators count as one, so a doubled or trailing separator yields no piece.
  std::vector<std::string> r;
  const char* p = texto;
  while (*p) {
    while (*p && std::strchr(seps, *p)) p++;
    if (!*p) break;
    // With maximo 2 and a comma as separator, "a,b,c" gives "a" and "b,c": the last piece keeps
    // its separators.
    if (maximo > 0 && (int)r.size() == maximo - 1) {
      r.emplace_back(p);
      break;
    }
    const char* q = p;
    while (*q && !std::strchr(seps, *q)) q++;
    r.emplace_back(p, q - p);
    p = q;
  }
  return r;
}

}  // namespace

bool TPuntoGrados::Verifica_NoAberrante() const {
  if (std::fabs(x) > 200 || std::fabs(y) > 92) return false;
  if (std::fabs(x) < 1e-6 && std::fabs(y) < 1e-6) return false;
  return true;
}

const char* TPuntoGrados::CharGrados() {
  if (!pCharGrados[0]) {
    // In UTF-8 (65001) the sign takes two bytes; in other code pages it is the single byte 0xBA,
    // ended by the zeros already in the array.
    if (DString().GetCodepage() == 65001) {
      pCharGrados[0] = (char)0xC2;
      pCharGrados[1] = (char)0xBA;
    } else {
      pCharGrados[0] = (char)0xBA;
    }
  }
  return pCharGrados;
}

int TPuntoGrados::Modo_Usuario(int modo) {
  return modo < 0 ? Ajuste_Int("Coordenadas", "Modo_Grados_Min_Seg", 1) : modo;
}

// Rounds a non-negative value to the given decimals and reports in acarreo when it reaches vuelta,
// so that minute or second 60 is not printed. With 3 decimals and vuelta 60, 59.9994 gives
// "59.999", while 59.9996 gives f = 1000.1, which is past 1000, and so "00.000" with a carry of 1.
// The caller must add the carry to the next larger unit.
void TPuntoGrados::A_Str2Format(DString& texto, double valor, int decimales, int vuelta, int& acarreo) {
  acarreo = 0;
  int entero = (int)valor;
  double escala = std::pow(10.0, decimales);
  double f = (valor - entero) * escala + 0.5;
  int fraccion = 0;
  if (f < escala) {
    fraccion = (int)f;
  } else {
    entero++;
    if (entero == vuelta) {
      acarreo = 1;
      entero = 0;
    }
  }
  texto.Dsprintf("%02d.%0*d", entero, decimales, fraccion);
}

void TPuntoGrados::A_Str_Coord_GGMMSS(bool esLat, double valor, DString& deg, DString& min, DString& sec,
                                      int modo) {
  modo = Modo_Usuario(modo);
  // Cleared first, so the parts a mode does not use come back empty.
  deg = "";
  min = "";
  sec = "";
  double a = std::fabs(valor);
  int d = (int)a;
  double m = (a - d) * 60;
  const char* fmt_grados = esLat ? "%02d" : "%03d";
  int acarreo = 0;
  switch (modo) {
    case 0:
      deg.Dsprintf("%0.6f", a);
      break;
    case 1:
      // The minutes go first because their carry changes the degrees: 41.999995 has 59.9997
      // minutes and becomes 42 and "00.000".
      A_Str2Format(min, m, 3, 60, acarreo);
      d += acarreo;
      deg.Dsprintf(fmt_grados, d);
      break;
    case 2: {
      double s = (m - (int)m) * 60;
      A_Str2Format(sec, s, 1, 60, acarreo);
      int minutos;
      // A carry only comes from seconds that round up to 60, when m is just below a whole minute.
      // For 10.99999, m is 59.9994 and the seconds 59.964; the carry makes 60.9994, so minutes
      // return to 0 and the degrees become 11.
      if (m + acarreo > 60) {
        minutos = 0;
        d++;
      } else {
        minutos = (int)(m + acarreo);
      }
      min.Dsprintf("%02d", minutos);
      deg.Dsprintf(fmt_grados, d);
      break;
    }
    case 3:
      if (!esLat) a -= grados_latitud_paris;
      deg.Dsprintf("%.7f", a * 100 / 90);
      break;
    case 4:
      deg.Dsprintf("%.7f", valor);
      break;
    default:
      break;
  }
}

// Gives the magnitude in the user's notation; the hemisphere has to be taken from NorteSur.
void TPuntoGrados::A_Str_Y_GGMMSS(DString& deg, DString& min, DString& sec) const {
  A_Str_Coord_GGMMSS(true, std::fabs(y), deg, min, sec, -1);
}

void TPuntoGrados::A_Str_X_GGMMSS(DString& deg, DString& min, DString& sec) const {
  A_Str_Coord_GGMMSS(false, std::fabs(x), deg, min, sec, -1);
}

void TPuntoGrados::A_Str_Coord(bool esLat, DString& texto, double valor, char letra, int modo) {
  // Resolved once here, so that the split and the layout below work in the same mode.
  modo = Modo_Usuario(modo);
  DString deg, min, sec;
  A_Str_Coord_GGMMSS(esLat, valor, deg, min, sec, modo);
  switch (modo) {
    case 0:
      texto << deg << CharGrados() << letra;
      break;
    case 1:
      texto << deg << CharGrados() << min << "'" << letra;
      break;
    case 2:
      texto << deg << CharGrados() << min << "'" << sec << '"' << letra;
      break;
    case 3:
      texto.Dsprintf("%0.7fgr ", (esLat ? valor : valor - grados_latitud_paris) * 100 / 90);
      texto << letra;
      break;
    case 4:
      // valor arrives without sign, so the letter restores it: 3.5 with 'W' is written as
      // -3.5000000.
      texto.Dsprintf("%.7f", (letra == 'S' || letra == 'W') ? -valor : valor);
      break;
    default:
      break;
  }
}

void TPuntoGrados::A_Str_Y(DString& texto, int modo) const {
  A_Str_Coord(true, texto, std::fabs(y), NorteSur(), modo);
}

void TPuntoGrados::A_Str_X(DString& texto, int modo) const {
  A_Str_Coord(false, texto, std::fabs(x), EsteOeste(), modo);
}

void TPuntoGrados::A_Str(DString& texto, bool tab, int modo) const {
  A_Str_Y(texto, modo);
  texto << (tab ? '\t' : ' ');
  // The longitude gets a string of its own because some modes format straight into their argument,
  // and the latitude is already in texto.
  DString lon;
  A_Str_X(lon, modo);
  texto << lon;
}

void TPuntoGrados::A_Str_IGC(DString& texto) const {
  // Rounded to the thousandth of a minute the text shows, then split: a value a hair below
  // a whole minute carries into the minutes and degrees instead of writing minute 60.
  auto partes = [](double v, int& g, int& mi, int& mil) {
    double a = std::fabs(v);
    // 60000 is 60 minutes of 1000 thousandths: 41.5 gives 2490000, which splits into 41, 30 and
    // 000. Values from 1e6 up, and NaN, become zero rather than overflow the integers.
    long long t = a < 1e6 ? std::llround(a * 60000) : 0;
    g = (int)(t / 60000);
    mi = (int)(t / 1000 % 60);
    mil = (int)(t % 1000);
  };
  int gy, my, ty, gx, mx, tx;
  partes(y, gy, my, ty);
  partes(x, gx, mx, tx);
  // For |lat| < 100 and |lon| < 1000 this is 17 characters, with the letters at positions 7 and 16
  // where Lee_IGC expects them.
  texto.Dsprintf("%02d%02d%03d%c%03d%02d%03d%c", gy, my, ty, NorteSur(), gx, mx, tx, EsteOeste());
}

// Reads only the fields that the user's mode needs, and writes valor only on success. The sign has
// to come through signo, with the degrees unsigned: minutes are added to them, so "-3" with 30
// minutes would give -2.5.
bool TPuntoGrados::Lee_GGMMSS(bool esLat, double& valor, const char* deg, const char* min, const char* sec,
                              int signo, DString& error, bool coma) {
  int modo = Modo_Usuario(-1);
  auto decimal = [coma](const char* t) { return Datof(t, coma); };
  auto entero = [](const char* t) { return t ? std::atoi(t) : 0; };
  double v = valor;
  switch (modo) {
    case 0:
    case 4:
      v = decimal(deg);
      break;
    case 1: {
      double minutos = decimal(min);
      // Exactly 60 is accepted and simply counts as one more degree.
      if (minutos < 0 || minutos > 60) {
        error = Texto_Idioma("DirizAVE", 115);
        return false;
      }
      v = entero(deg) + minutos / 60;
      break;
    }
    case 2: {
      int minutos = entero(min);
      double segundos = decimal(sec);
      if (minutos < 0 || minutos > 60 || segundos < 0 || segundos > 60) {
        error = Texto_Idioma("DirizAVE", 115);
        return false;
      }
      v = entero(deg) + minutos / 60.0 + segundos / 3600;
      break;
    }
    case 3:
      // 100 grads make 90 degrees, so a latitude of 50 grads reads as 45.
      v = decimal(deg) * 0.9;
      if (!esLat) v += grados_latitud_paris;
      break;
    default:
      break;
  }
  if (signo < 0) v = -v;
  valor = v;
  return true;
}

bool TPuntoGrados::Lee_X_Y_GGMMSS(const char* lonDeg, const char* lonMin, const char* lonSec, int lonSigno,
                                  const char* latDeg, const char* latMin, const char* latSec, int latSigno,
                                  DString& error) {
  // Longitude is stored before latitude is read, so a false result may leave x already changed.
  if (!Lee_GGMMSS(false, x, lonDeg, lonMin, lonSec, lonSigno, error, false)) return false;
  return Lee_GGMMSS(true, y, latDeg, latMin, latSec, latSigno, error, false);
}

// The hemisphere letter is required and may stand anywhere in the text, in either case. It decides
// both the axis and the sign, so the caller learns from esLat which coordinate it received.
bool TPuntoGrados::Lee_Coord(const char* texto, bool& esLat, double& valor, DString& error) {
  std::string t = texto ? texto : "";
  size_t a = t.find_first_not_of(' ');
  size_t b = t.find_last_not_of(' ');
  // A null or blank text becomes empty here and then fails for lack of a letter.
  t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  bool n = t.find('N') != std::string::npos, s = t.find('S') != std::string::npos;
  bool e = t.find('E') != std::string::npos, w = t.find('W') != std::string::npos;
  if (!n && !s && !e && !w) {
    error = "Error in format lat/lon ";
    error << "NO quadrant leter found: (N,S,E,W)";
    return false;
  }
  esLat = n || s;
  bool negativo = s || w;
  std::string limpio;
  for (char c : t)
    if (!std::strchr("WENSwens", c) || c == 0) limpio += c;
  double v = 0;
  // A minute mark means separate parts, divided by 1, 60 and 3600: "3 30'W" gives 3 + 30 / 60, so
  // -3.5 with esLat false. Without the mark the whole text is one decimal number of degrees.
  if (limpio.find('\'') != std::string::npos) {
    std::vector<std::string> p = Trocea(limpio.c_str(), " \xB0\xBA'\t\"", 3);
    const double div[3] = {1, 60, 3600};
    for (size_t i = 0; i < p.size(); i++) v += Datof(p[i].c_str(), false) / div[i];
  } else {
    std::string sin;
    for (char c : limpio)
      if ((unsigned char)c != 0xBA) sin += c;
    v = Datof(sin.c_str(), false);
  }
  valor = negativo ? -v : v;
  return true;
}

// The two texts may come in either order, as the letter in each one chooses x or y. If the second
// fails, the first has already been stored.
bool TPuntoGrados::Lee_X_Y(const char* texto1, const char* texto2, DString& error) {
  const char* textos[2] = {texto1, texto2};
  for (const char* t : textos) {
    bool esLat = false;
    double v = 0;
    if (!Lee_Coord(t, esLat, v, error)) return false;
    (esLat ? y : x) = v;
  }
  return true;
}

bool TPuntoGrados::LeeEx(const char* texto, DString& error) {
  // Sorts characters into number (1), hemisphere letter (2) and anything else (3), which includes
  // the degree, minute and second marks.
  auto clase = [](unsigned char c) {
    if ((c >= '0' && c <= '9') || c == ',' || c == '.') return 1;
    if (std::strchr("NSEWnsew", c) && c) return 2;
    return 3;
  };
  std::vector<std::pair<int, std::string>> fichas;
  const char* p = texto ? texto : "";
  while (*p) {
    if (*p == '\t' || *p == '\n' || *p == '\r' || *p == ' ') {
      p++;
      continue;
    }
    // A token is a run of one class, so 41º30' splits into four tokens even with no spaces between
    // them.
    int k = clase((unsigned char)*p);
    std::string f;
    while (*p && !(*p == '\t' || *p == '\n' || *p == '\r' || *p == ' ') && clase((unsigned char)*p) == k)
      f += *p++;
    // Accents typed as minute or second marks, and the 0xB0 degree sign, are brought to the single
    // form that the sums below compare with.
    if (f == "`" || f == "\xB4") f = "'";
    else if (f == "``" || f == "\xB4\xB4") f = "\"";
    else if (f == "\xB0") f = CharGrados();
    fichas.emplace_back(k, f);
  }
  // There are two slots for each of these; the tests n <= 1 and k <= 1 below keep further letters
  // or marks from writing past them.
  double v = 0, acum[2] = {0, 0};
  bool esLon[2] = {false, false}, negativo[2] = {false, false};
  int k = 0, n = 0;
  for (size_t pos = 0; pos < fichas.size(); pos++) {
    const std::string& f = fichas[pos].second;
    switch (fichas[pos].first) {
      case 1:
        // Only remembered here: the mark that follows decides whether the number is added as
        // degrees, minutes or seconds.
        v = Datof(f.c_str(), true);
        break;
      case 2:
        if (n <= 1) {
          esLon[n] = !(f[0] == 'N' || f[0] == 'S');
          negativo[n] = !(f[0] == 'E' || f[0] == 'N');
          n++;
          if (pos > 2) k++;
        }
        break;
      default:
        if (k <= 1) {
          if (f == CharGrados()) acum[k] += v;
          else if (f[0] == '\'') acum[k] += v / 60;
          else if (f[0] == '"') acum[k] += v / 3600;
        }
        break;
    }
  }
  if (!(k > 0 && n > 1)) return false;
  for (int i = 0; i < 2; i++) (esLon[i] ? x : y) = negativo[i] ? -acum[i] : acum[i];
  return true;
}

// Takes two values separated by a comma, each as whole degrees, minutes and seconds joined by
// dots, with an upper-case hemisphere letter at the end. Either order is accepted, as a latitude
// in first place is swapped. x and y are written only after both parts have passed, so a failure
// leaves the point unchanged.
bool TPuntoGrados::Lee_X_Y_APRS(const char* texto) {
  std::vector<std::string> p = Trocea(texto ? texto : "", ",", 2);
  if (p.size() != 2) return false;
  auto ultimo = [](const std::string& s) { return s.empty() ? '\0' : s.back(); };
  if ((ultimo(p[0]) == 'N' || ultimo(p[0]) == 'S') && (ultimo(p[1]) == 'E' || ultimo(p[1]) == 'W'))
    std::swap(p[0], p[1]);
  if (!(ultimo(p[0]) == 'E' || ultimo(p[0]) == 'W') || !(ultimo(p[1]) == 'N' || ultimo(p[1]) == 'S'))
    return false;
  double v[2];
  for (int i = 0; i < 2; i++) {
    std::vector<std::string> g = Trocea(p[i].c_str(), ".", 3);
    if (g.size() != 3) return false;
    // atoi stops at the letter: "002.30.36E" gives 2 + 30 / 60 + 36 / 3600 = 2.51.
    v[i] = std::atoi(g[0].c_str()) + std::atoi(g[1].c_str()) / 60.0 + std::atoi(g[2].c_str()) / 3600.0;
  }
  x = ultimo(p[0]) == 'W' ? -v[0] : v[0];
  y = ultimo(p[1]) == 'S' ? -v[1] : v[1];
  return true;
}

// Reads by fixed position, so "4130000N00215000E" gives y = 41 + 30000 / 60000 = 41.5 and x = 2 +
// 15000 / 60000 = 2.25. The result is true for every text, null included.
bool TPuntoGrados::Lee_IGC(const char* texto, DString& error) {
  std::string t = texto ? texto : "";
  // Padded with zero bytes to at least 17 characters, so the fixed positions below exist even in a
  // short text.
  t.resize(17 > t.size() ? 17 : t.size(), '\0');
  auto num = [&t](int desde, int n) {
    // Characters that are not digits are passed over and hold no decimal place.
    int v = 0;
    for (int i = desde; i < desde + n; i++)
      if (t[i] >= '0' && t[i] <= '9') v = v * 10 + (t[i] - '0');
    return v;
  };
  y = num(0, 2) + num(2, 5) / 60000.0;
  x = num(8, 3) + num(11, 5) / 60000.0;
  // Anything but 'N' counts as south and anything but 'E' as west, a missing letter included.
  if (t[7] != 'N') y = -y;
  if (t[16] != 'E') x = -x;
  return true;
}
