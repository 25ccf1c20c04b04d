// Text forms of date-times and durations: the formatters and parsers of TTemps and TDifTemps.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"

namespace {

const char* const kMeses3[14] = {"NUL", "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC", "XX1"};

const char* Mes3(int mes) { return kMeses3[mes >= 0 && mes <= 13 ? mes : 13]; }

// Month names of the free reader, twelve languages of twelve months, January first.
const char* const kNombresMes[144] = {
    "Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez",
    "gen", "feb", "març", "abr", "maig", "juny", "jul", "ag", "set", "oct", "nov", "des",
    "jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sep", "okt", "nov", "dec",
    "ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic",
    "tammi", "helmi", "maalis", "huhti", "touko", "kesä", "heinä", "elo", "syys", "loka", "marras", "joulu",
    "janv", "févr", "mars", "avr", "mai", "juin", "juil", "août", "sept", "oct", "nov", "déc",
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    "gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic",
    "jan", "feb", "mar", "apr", "mai", "jun", "jul", "aug", "sep", "okt", "nov", "des",
    "Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez",
    "jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sep", "okt", "nov", "dec",
    "urt", "ots", "mar", "api", "mai", "eka", "uzt", "abu", "ira", "urr", "aza", "abe"};

// A word reduced to lower-case Latin-1 bytes: UTF-8 text is decoded when every character fits
// one byte, any other text is taken as code page 1252 (whose letters agree with Latin-1 here).
void PalabraLatin1Minusculas(const char* p, int n, char* out, int max) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  bool utf8 = true, algun_multi = false;
  for (int i = 0; i < n; ++i) {
    if (u[i] < 0x80) continue;
    if ((u[i] == 0xC2 || u[i] == 0xC3) && i + 1 < n && (u[i + 1] & 0xC0) == 0x80) {
      algun_multi = true;
      ++i;
    } else {
      utf8 = false;
      break;
    }
  }
  int k = 0;
  for (int i = 0; i < n && k < max - 1; ++i) {
    unsigned c = u[i];
    if (utf8 && algun_multi && (c == 0xC2 || c == 0xC3)) c = ((c & 0x03) << 6) | (u[++i] & 0x3F);
    if (c >= 'A' && c <= 'Z') c += 0x20;
    else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;
    out[k++] = char(c);
  }
  out[k] = 0;
}

// A word of a split text: pointer into the text and its length.
struct TPalabra {
  const char* p;
  int n;
};

// Splits as the string's word splitter does without empty words: a separator in the first
// position does not cut; once max words exist the rest of the text joins the last one.
int SeparaPalabras(const char* text, const char* seps, int max, TPalabra* out) {
  int n = 0;
  const char* inicio = text;
  const char* p = text;
  for (; *p && n < max; ++p) {
    if (p == text || !std::strchr(seps, *p)) continue;
    if (p > inicio) out[n++] = {inicio, int(p - inicio)};
    inicio = p + 1;
  }
  for (; *p; ++p) {}
  if (*inicio) {
    if (n < max)
      out[n++] = {inicio, int(p - inicio)};
    else
      out[n - 1].n = int(p - out[n - 1].p);
  }
  return n;
}

// atoi / atof of a word, without reading past it.
void CopiaPalabra(const TPalabra& w, char* buf, int max) {
  int n = w.n < max - 1 ? w.n : max - 1;
  std::memcpy(buf, w.p, n);
  buf[n] = 0;
}

int AtoiPalabra(const TPalabra& w) {
  char buf[64];
  CopiaPalabra(w, buf, sizeof buf);
  return std::atoi(buf);
}

// atoi / atof of at most n characters from offset pos of text (stopping at its end).
int AtoiTrozo(const char* text, int pos, int n) {
  char buf[32];
  int len = int(std::strlen(text));
  int k = 0;
  for (int i = pos; i < len && k < n && k < 31; ++i) buf[k++] = text[i];
  buf[k] = 0;
  return std::atoi(buf);
}

double AtofTrozo(const char* text, int n) {
  char buf[32];
  int k = 0;
  for (; text[k] && k < n && k < 31; ++k) buf[k] = text[k];
  buf[k] = 0;
  return std::atof(buf);
}

// Two-digit years of the text readers: up to 50 in this century, 51 to 99 in the last.
int AnyoCompleto(int anyo) {
  if (anyo >= 0 && anyo <= 99) return anyo < 51 ? anyo + 2000 : anyo + 1900;
  return anyo;
}

int DosDigitosAnyo(int anyo) { return ((anyo % 100) + 100) % 100; }

// Thousandths of a second; the small margin absorbs the float storage of the seconds.
int Milesimas(double fraccion) {
  int ms = int(fraccion * 1000.0 + 0.001);
  return ms > 999 ? 999 : ms < 0 ? 0 : ms;
}

// "hh:mm:ss.mmm" with the parts chosen.
void FormaHora(char* buf, size_t tam, const char* signo, long long h, int m, int s, int ms, bool horas,
               bool minutos, bool segundos, bool milis) {
  size_t k = 0;
  auto pon = [&](const char* fmt, long long v) {
    int r = std::snprintf(buf + k, tam - k, fmt, v);
    if (r > 0) k += size_t(r) < tam - k ? size_t(r) : tam - k - 1;
  };
  buf[0] = 0;
  if (*signo) pon("-", 0);
  if (horas) {
    pon("%02lld", h);
    if (minutos || segundos) pon(":", 0);
  }
  if (minutos) {
    pon("%02lld", m);
    if (!segundos) return;
    pon(":", 0);
  }
  if (!segundos) return;
  pon("%02lld", s);
  if (milis) pon(".%03lld", ms);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Formatters

void TTemps::A_str_Hora(DString& text, bool horas, bool minutos, bool segs, bool milis) const {
  double sd = std::isfinite(segundos) ? segundos : 0.0;
  double entero = std::trunc(sd);
  char buf[96];
  FormaHora(buf, sizeof buf, "", hora, minuto, int(entero), Milesimas(sd - entero), horas, minutos, segs,
            milis);
  text = buf;
}

void TDifTemps::A_str_Hora(DString& text, bool horas, bool minutos, bool segundos, bool milis) const {
  double a = std::isfinite(segs) ? std::fabs(segs) : 0.0;
  if (a > 9e15) a = 9e15;
  long long s = (long long)a;
  char buf[96];
  FormaHora(buf, sizeof buf, segs < 0 ? "-" : "", s / 3600, int(s / 60 % 60), int(s % 60), Milesimas(a - double(s)),
            horas, minutos, segundos, milis);
  text = buf;
}

void TTemps::A_Str_ddmmaaaa_hora(DString& text) const {
  DString h;
  A_str_Hora(h, true, true, true, false);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%02d%02d%04d %s", dia, mes, anyo, h.c_str());
  text = buf;
}

void TTemps::A_Str_aaaammdd(DString& text) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%4d%02d%02d", anyo, mes, dia);
  text = buf;
}

void TTemps::A_Str_aaaa_mm_dd(DString& text) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d", anyo, mes, dia);
  text = buf;
}

void TTemps::A_str_aaaa_mm_dd_hora(DString& text) const {
  DString h;
  A_str_Hora(h, true, true, true, false);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d %s", anyo, mes, dia, h.c_str());
  text = buf;
}

void TTemps::A_Str_dd_mmm_aaaa(DString& text) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%s-%d", dia, Mes3(mes), anyo);
  text = buf;
}

void TTemps::A_str_dd_mmm_aaaa__hora(DString& text) const {
  DString h;
  A_Str_dd_mmm_aaaa(text);
  A_str_Hora(h, true, true, true, false);
  text << " " << h;
}

void TTemps::A_Str_dd_mmm_aa(DString& text) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%s-%02d", dia, Mes3(mes), DosDigitosAnyo(anyo));
  text = buf;
}

void TTemps::A_str_dd_mmm_aa__hora(DString& text) const {
  DString h;
  A_Str_dd_mmm_aa(text);
  A_str_Hora(h, true, true, true, false);
  text << " " << h;
}

void TTemps::A_str_dd_mmm_aa__hora_mseg(DString& text) const {
  DString h;
  A_Str_dd_mmm_aa(text);
  A_str_Hora(h, true, true, true, true);
  text << " " << h;
}

void TTemps::A_str_dd_mm_aaaa(DString& text) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%d", dia, mes, anyo);
  text = buf;
}

void TTemps::A_str_dd_mm_aaaa_hora(DString& text) const {
  DString h;
  A_str_dd_mm_aaaa(text);
  A_str_Hora(h, true, true, true, false);
  text << "   " << h;
}

void TTemps::A_str_mm_aa(DString& text, char sep) const {
  char buf[64];
  char s[2] = {sep, 0};
  std::snprintf(buf, sizeof buf, "%02d%s%02d", mes, s, DosDigitosAnyo(anyo));
  text = buf;
}

void TTemps::A_Str_dd_mm_aa(DString& text, char sep) const {
  char buf[64];
  char s[2] = {sep, 0};
  std::snprintf(buf, sizeof buf, "%02d%s%02d%s%02d", dia, s, mes, s, DosDigitosAnyo(anyo));
  text = buf;
}

void TTemps::A_str_dd_mm_aa_hora(DString& text) const {
  DString h;
  A_Str_dd_mm_aa(text, '-');
  A_str_Hora(h, true, true, true, false);
  text << "  " << h;
}

DString& operator<<(DString& text, const TTemps& t) {
  t.A_str_dd_mm_aa_hora(text);
  return text;
}

DString& operator>>(DString& text, TTemps& t) {
  t.Lee_Fecha_mm_aa_Hora(text.c_str());
  return text;
}

DString& operator<<(DString& text, const TDifTemps& d) {
  d.A_str_Hora(text, true, true, true, false);
  return text;
}

DString& operator>>(DString& text, TDifTemps& d) {
  d.Lee_Hora(text.c_str());
  return text;
}

// ---------------------------------------------------------------------------------------------
// Parsers

bool TTemps::Lee_Fecha_aaaa_mm_dd_hora(const char* text, const char* separadores) {
  if (!text) return false;
  TPalabra w[6];
  if (SeparaPalabras(text, separadores ? separadores : "-/.: ", 6, w) != 6) return false;
  anyo = AtoiPalabra(w[0]);
  mes = AtoiPalabra(w[1]);
  dia = AtoiPalabra(w[2]);
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;
  anyo = AnyoCompleto(anyo);
  hora = AtoiPalabra(w[3]);
  minuto = AtoiPalabra(w[4]);
  segundos = float(AtoiPalabra(w[5]));
  return true;
}

bool TTemps::Lee_Fecha_aaaa_mm_dd(const char* text) {
  if (!text) return false;
  TPalabra w[3];
  if (SeparaPalabras(text, "-/.:", 3, w) != 3) return false;
  anyo = AtoiPalabra(w[0]);
  mes = AtoiPalabra(w[1]);
  dia = AtoiPalabra(w[2]);
  if (dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;
  anyo = AnyoCompleto(anyo);
  return true;
}

bool TTemps::Lee_Fecha_mm_aa(const char* text) {
  if (!text) return false;
  TPalabra w[3];
  if (SeparaPalabras(text, "-/.", 3, w) != 3) return false;
  dia = AtoiPalabra(w[0]);
  mes = AtoiPalabra(w[1]);
  anyo = AtoiPalabra(w[2]);
  if (dia <= 0 || mes <= 0) return false;
  // Month first (as in 12/25/08): swapped only when the other number can be a month.
  if (mes > 12) {
    if (dia > 12) return false;
    int t = dia;
    dia = mes;
    mes = t;
  }
  if (dia > 31) return false;
  anyo = AnyoCompleto(anyo);
  return true;
}

bool TTemps::Lee_Fecha_mmm_OZI(const char* text) {
  if (!text) return false;
  TPalabra w[3];
  if (SeparaPalabras(text, "-/.", 3, w) != 3) return false;
  dia = AtoiPalabra(w[0]);
  char sin_puntos[64];
  int k = 0;
  for (int i = 0; i < w[1].n && k < 63; ++i)
    if (w[1].p[i] != '.') sin_puntos[k++] = w[1].p[i];
  sin_puntos[k] = 0;
  char nombre[64], candidato[64];
  PalabraLatin1Minusculas(sin_puntos, k, nombre, sizeof nombre);
  int indice = -1;
  for (int i = 0; i < 144 && indice < 0; ++i) {
    PalabraLatin1Minusculas(kNombresMes[i], int(std::strlen(kNombresMes[i])), candidato, sizeof candidato);
    if (std::strcmp(nombre, candidato) == 0) indice = i;
  }
  mes = indice < 0 ? 1 : indice % 12 + 1;
  anyo = AtoiPalabra(w[2]);
  // An unknown month name or a day out of range is not a date.
  if (indice < 0 || dia < 1 || dia > 31) return false;
  anyo = AnyoCompleto(anyo);
  return true;
}

bool TTemps::Lee_Fecha_X(const char* text) {
  return Lee_Fecha_aaaa_mm_dd_hora(text, nullptr) || Lee_Fecha_aaaa_mm_dd(text) || Lee_Fecha_mm_aa(text) ||
         Lee_Fecha_mmm_OZI(text);
}

namespace {
// Month abbreviation in columns 3-5: 0 to 12, or -1 when it is none of "NUL" to "DEC".
int MesColumnas(const char* text) {
  int len = int(std::strlen(text));
  char m[4] = {0, 0, 0, 0};
  for (int i = 0; i < 3 && 3 + i < len; ++i) {
    char c = text[3 + i];
    m[i] = (c >= 'a' && c <= 'z') ? char(c - 0x20) : c;
  }
  for (int i = 0; i <= 12; ++i)
    if (std::strcmp(m, kMeses3[i]) == 0) return i;
  return -1;
}
}  // namespace

bool TTemps::Lee_Fecha_mmm_aaaa(const char* text) {
  if (!text) return false;
  dia = AtoiTrozo(text, 0, 2);
  int m = MesColumnas(text);
  mes = m < 0 ? 0 : m;
  anyo = AtoiTrozo(text, 7, 4);
  return m >= 0;
}

bool TTemps::Lee_Fecha_mmm_aa(const char* text) {
  if (!text) return false;
  dia = AtoiTrozo(text, 0, 2);
  int m = MesColumnas(text);
  mes = m < 0 ? 0 : m;
  anyo = AtoiTrozo(text, 7, 5);
  if (dia > 0 && mes > 0 && anyo <= 99) anyo = AnyoCompleto(anyo);
  return m >= 0;
}

namespace {
// "[-] hh:mm:ss.fff": false when the text lacks the two colons.
bool LeeHoraTexto(const char* text, int& h, int& m, double& s) {
  int signo = 1;
  if (*text == '-') {
    signo = -1;
    ++text;
  }
  while (*text == ' ' || *text == '\t') ++text;
  const char* c1 = std::strchr(text, ':');
  if (!c1) return false;
  const char* c2 = std::strchr(c1 + 1, ':');
  if (!c2) return false;
  h = AtoiTrozo(text, 0, 2) * signo;
  m = AtoiTrozo(c1 + 1, 0, 2);
  s = AtofTrozo(c2 + 1, 15);
  return true;
}
}  // namespace

bool TTemps::Lee_Hora(const char* text) {
  if (!text) return false;
  int h, m;
  double s;
  if (!LeeHoraTexto(text, h, m, s)) return false;
  hora = h;
  minuto = m;
  segundos = float(s);
  return hora <= 23 && minuto <= 59 && segundos < 60;
}

bool TTemps::Lee_Fecha_mm_aa_Hora(const char* text) {
  if (!text || !Lee_Fecha_mm_aa(text)) return false;
  const char* blanco = std::strchr(text, ' ');
  if (!blanco) return false;
  return Lee_Hora(blanco + 1);
}

bool TTemps::Lee_Fecha_mmm_Hora(const char* text) {
  if (!text || !Lee_Fecha_mmm_aa(text)) return false;
  const char* blanco = std::strchr(text, ' ');
  if (!blanco) return false;
  return Lee_Hora(blanco + 1);
}

bool TDifTemps::Lee_Hora(const char* text) {
  if (!text) return false;
  int signo = 1;
  if (*text == '-') {
    signo = -1;
    ++text;
  }
  const char* c1 = std::strchr(text, ':');
  if (!c1 || c1 == text) return false;
  double h = AtoiTrozo(text, 0, int(c1 - text));
  const char* resto = c1 + 1;
  const char* c2 = std::strchr(resto, ':');
  double m = AtoiTrozo(resto, 0, c2 ? int(c2 - resto) : 31);
  double s = c2 ? std::atoi(c2 + 1) : 0;
  segs = (h * 3600 + m * 60 + s) * signo;
  return true;
}
