// Numbers to and from text for DString. Nothing here depends on the process locale: the
// readers are our own, and the C library's printf is run under the "C" locale of the thread.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <new>
#include <random>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/texto/DGstring_interno.h"

namespace {

locale_t Locale_C() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return loc;
}

// Switches the calling thread to the "C" locale for the lifetime of the guard.
class TLocaleC {
 public:
  TLocaleC() : anterior_(Locale_C() ? uselocale(Locale_C()) : (locale_t)0) {}
  ~TLocaleC() {
    if (anterior_) uselocale(anterior_);
  }
  TLocaleC(const TLocaleC&) = delete;
  TLocaleC& operator=(const TLocaleC&) = delete;

 private:
  locale_t anterior_;
};

}  // namespace

char* Ditoa(int value, char* buffer, int radix) {
  if (radix < 2 || radix > 36) radix = 10;
  char tmp[40];
  int n = 0;
  bool negativo = radix == 10 && value < 0;
  // Other radixes write the 32-bit two's complement as unsigned.
  unsigned u = negativo ? 0u - (unsigned)value : (unsigned)value;
  do {
    unsigned d = u % (unsigned)radix;
    tmp[n++] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
    u /= (unsigned)radix;
  } while (u);
  char* p = buffer;
  if (negativo) *p++ = '-';
  while (n) *p++ = tmp[--n];
  *p = 0;
  return buffer;
}

void Dformat_real(char* buf, size_t size, double value, int d) {
  TLocaleC c;
  if (d < 0)
    std::snprintf(buf, size, "%f", value);
  else
    std::snprintf(buf, size, "%.*f", d, value);
}

// ---------------------------------------------------------------------------------------------
// Characters and bytes

bool Disdigit(int ch) { return ch >= '0' && ch <= '9'; }

bool IsLetraID(int ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '1' && ch <= '9') ||
         ch == '_';
}

bool IsHex(int ch) {
  return Disdigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

static int Mayuscula_Ascii(int ch) { return (ch >= 'a' && ch <= 'z') ? ch - 'a' + 'A' : ch; }

int GetNibble(int ch) {
  ch = Mayuscula_Ascii(ch);
  return Disdigit(ch) ? ch - '0' : ch - 55;
}

int HexToInt(const char* bytes, int n) {
  unsigned v = 0;
  for (int i = 0; i < n && bytes; i++) v = v * 16u + (unsigned)GetNibble((unsigned char)bytes[i]);
  return (int)v;
}

void Dsetmem(void* buffer, int n, int byte) {
  if (buffer && n > 0) std::memset(buffer, byte, (size_t)n);
}

void DZeroMemory(void* buffer, int n) { Dsetmem(buffer, n, 0); }

int Dstrncmpi(const char* a, const char* b, int n) {
  if (!a) a = "";
  if (!b) b = "";
  for (int i = 0; i < n; i++) {
    int ca = Mayuscula_Ascii((unsigned char)a[i]), cb = Mayuscula_Ascii((unsigned char)b[i]);
    // Compare as the C library does: lower case, unsigned bytes.
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return ca - cb;
    if (!ca) return 0;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Text to numbers

// The C library's atoi, without its locale and with values out of range held at the limits.
static int Datoi(const char* p) {
  if (!p) return 0;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
  bool neg = false;
  if (*p == '-' || *p == '+') neg = *p++ == '-';
  long long v = 0;
  for (; Disdigit((unsigned char)*p); p++) {
    v = v * 10 + (*p - '0');
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (neg) v = -v;
  if (v > 2147483647LL) v = 2147483647LL;
  return (int)v;
}

int CDString::atoi() const {
  if (!str) return 0;
  if (str[0] == '0' && str[1] == 'x') {
    unsigned v = 0;
    for (const char* p = str + 2; IsHex((unsigned char)*p); p++) v = v * 16u + (unsigned)GetNibble(*p);
    return (int)v;
  }
  return Datoi(str);
}

long long CDString::atoi64() const {
  if (!str) return 0;
  const char* p = str;
  bool neg = *p == '-';
  if (neg) p++;
  int n = (int)std::strlen(p);
  long long v;
  if (n <= 8) {
    v = Datoi(p);
  } else {
    char alto[64];
    int na = n - 8;
    if (na > (int)sizeof alto - 1) na = (int)sizeof alto - 1;  // the high part saturates anyway
    std::memcpy(alto, p, (size_t)na);
    alto[na] = 0;
    v = (long long)Datoi(alto) * 100000000LL + Datoi(p + n - 8);
  }
  return neg ? -v : v;
}

// The integer part of a real as atoi reads it (blanks, sign, digits), but without the 32-bit
// limit: times in milliseconds and file sizes are read as reals too.
static double Datoi_Real(const char* p) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
  bool neg = false;
  if (*p == '-' || *p == '+') neg = *p++ == '-';
  unsigned long long u = 0;
  int n = 0;
  for (; Disdigit((unsigned char)*p) && n < 19; p++, n++) u = u * 10 + (unsigned)(*p - '0');
  double v = (double)u;
  for (; Disdigit((unsigned char)*p); p++) v = v * 10 + (*p - '0');
  return neg ? -v : v;
}

double Datof(const char* text, bool comma) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ') p++;
  if (std::strchr(p, 'e') || std::strchr(p, 'E')) return strtod_l(p, nullptr, Locale_C());
  bool neg = *p == '-';
  if (neg) p++;
  double v = Datoi_Real(p);
  const char* sep = std::strchr(p, '.');
  if (comma) {
    const char* c = std::strchr(p, ',');
    if (c && (!sep || c < sep)) sep = c;
  }
  if (sep) {
    // Digits past the 18th cannot change a double; they are read and ignored.
    static const double pot[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    unsigned long long s = 0;
    int n = 0;
    for (const char* q = sep + 1; Disdigit((unsigned char)*q); q++)
      if (n < 18) s = s * 10 + (unsigned)(*q - '0'), n++;
    if (n) v += (double)s / pot[n];
  }
  return neg ? -v : v;
}

double CDString::atof(bool comma) const { return Datof(str, comma); }
double CDString::atof_formula() const { return Datof(str, false); }

int CDString::ahextoi() const {
  int n = strlen();
  if (!n) return 0;
  const char* p = str;
  if (n > 2 && p[0] == '0' && p[1] == 'x') p += 2;
  unsigned v = 0;
  for (; *p; p++) v = v * 16u + (unsigned)GetNibble((unsigned char)*p);
  return (int)v;
}

bool CDString::is_numeric() const {
  for (const char* p = Get_str_null(); *p; p++)
    if (!Disdigit((unsigned char)*p)) return false;
  return true;
}

bool CDString::ishex() const {
  for (const char* p = Get_str_null(); *p; p++)
    if (!IsHex((unsigned char)*p)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Numbers to text

DString& DString::Print_Float_Cifras(double x, int digits) {
  char ent[400];
  double t = x < 0 ? -x : x;
  if (t < 9e18) {
    long long i = (long long)x;
    std::snprintf(ent, sizeof ent, "%lld", i);
  } else {
    Dformat_real(ent, sizeof ent, x, 0);
  }
  int d = digits - (int)std::strlen(ent);
  if (d < 0) d = 0;
  Vacia_Texto();
  Set_prec_float(d);
  return *this << x;
}

DString& DString::Print_Float_NoZeros(double x) {
  Print_Float_Cifras(x, 10);
  if (strchr('.') >= 0) {
    int n = Mide();
    while (n && str[n - 1] == '0') n--;
    if (n && str[n - 1] == '.') n--;
    Termina(n);
  }
  return *this;
}

static const char hex_digitos[] = "0123456789ABCDEF";

DString& DString::PasaHex(int n) {
  if (n > clentot()) n = clentot();
  if (n <= 0) {
    Vacia_Texto();
    return *this;
  }
  DString r;
  r.Incre_A(2 * n, false);
  for (int i = 0; i < n; i++) {
    unsigned char c = (unsigned char)str[i];
    r.str[2 * i] = hex_digitos[c >> 4];
    r.str[2 * i + 1] = hex_digitos[c & 15];
  }
  r.str[2 * n] = 0;
  Asigna(r.str, 2 * n, true);
  return *this;
}

DString CDString::PasaHexL(int n) const {
  DString r;
  if (n < 0) n = strlen();
  if (n > clentot()) n = clentot();
  if (n <= 0) return r;
  r.Incre_A(2 * n, false);
  char* w = r.Get_str();
  for (int i = 0; i < n; i++) {
    unsigned char c = (unsigned char)str[i];
    *w++ = hex_digitos[c >> 4];
    *w++ = hex_digitos[c & 15];
  }
  *w = 0;
  return r;
}

bool DString::SacaHex(int& count) {
  int len = strlen();
  if (len % 2) return false;
  for (int i = 0; i < len / 2; i++)
    str[i] = (char)(GetNibble((unsigned char)str[2 * i]) * 16 + GetNibble((unsigned char)str[2 * i + 1]));
  if (str) {
    str[len / 2] = 0;
    Longitud_Tras_Escribir(0, len / 2);  // decoded bytes may hold zeros
  }
  count = len / 2;
  return true;
}

int DString::Padding(char ch, int n) {
  int len = strlen();
  int bloque = len + 1;
  if (n <= 0) return bloque;
  long long total64 = ((long long)bloque + n - 1) / n * n;
  if (total64 > INT32_MAX - 64) throw std::bad_alloc();  // no block of that size exists
  int total = (int)total64;
  Incre_A(total + 1, true);
  std::memset(str + bloque, ch, (size_t)(total - bloque));
  str[total] = 0;
  return total;
}

// Random content goes into nonces and cipher initial vectors: it is drawn from the system's
// entropy source, so two texts made in the same millisecond still differ and cannot be guessed
// from the clock. The C generator is not reseeded (other users of rand() keep their sequence).
static void Llena_Azar(unsigned char* out, int n) {
  try {
    std::random_device rd;
    for (int i = 0; i < n; i += 4) {
      unsigned v = rd();
      for (int k = 0; k < 4 && i + k < n; k++) out[i + k] = (unsigned char)(v >> (8 * k));
    }
    return;
  } catch (...) {
  }
  // No entropy source: still never the same sequence twice in one run.
  static std::atomic<unsigned long long> llamadas{0};
  auto ahora = (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count();
  std::mt19937_64 g((ahora << 32) ^ llamadas.fetch_add(1) ^ (unsigned long long)(uintptr_t)out);
  for (int i = 0; i < n; i++) out[i] = (unsigned char)g();
}

DString& DString::RandomText(int n) {
  if (n <= 0) {
    Vacia_Texto();
    return *this;
  }
  Incre_A(n + 1, false);
  Llena_Azar((unsigned char*)str, n);
  for (int i = 0; i < n; i++) {
    int v = (unsigned char)str[i] & 0xF;
    // "A" + v for 10..15: the letters K to P, as texts made before expect.
    str[i] = (char)(v < 10 ? '0' + v : 'A' + v);
  }
  Termina(n);
  return *this;
}

DString& DString::RandomBytes(int n) {
  if (n <= 0) {
    Vacia_Texto();
    return *this;
  }
  Incre_A(n + 1, false);
  Llena_Azar((unsigned char*)str, n);
  str[n] = 0;
  Longitud_Tras_Escribir(0, n);  // a zero byte ends the text
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Formatting

namespace {

// One conversion of a printf-style format, as far as the argument it takes.
struct TConversion {
  const char* fin = nullptr;  // first character after the conversion
  char kinds[4] = {0};        // argument kinds it takes, in order ("*" width and precision first)
  bool valida = true;         // false: a conversion that must never run (%n, positional, ...)
  char conv = 0;
};

void Anyade_Kind(TConversion& c, char k) {
  size_t n = std::strlen(c.kinds);
  if (n < sizeof c.kinds - 1) c.kinds[n] = k;
}

// p points after "%". own: the program's formatter (Dsnprintf) rules, else the C library's.
TConversion Lee_Conversion(const char* p, bool own) {
  TConversion c;
  const char* q = p;
  while (Disdigit((unsigned char)*q)) q++;
  if (!own && q != p && *q == '$') {
    c.valida = false;  // positional arguments are not checked
    p = q + 1;
  }
  // "*m$" takes its value from a numbered argument.
  auto posicional = [&]() {
    const char* r = p;
    while (Disdigit((unsigned char)*r)) r++;
    if (!own && r != p && *r == '$') c.valida = false, p = r + 1;
  };
  while (*p && std::strchr(own ? "-+ #0'" : "-+ #0'I", *p)) p++;
  if (*p == '*') {
    Anyade_Kind(c, 'i');
    p++;
    posicional();
  } else {
    while (Disdigit((unsigned char)*p)) p++;
  }
  if (*p == '.') {
    p++;
    if (*p == '*') {
      Anyade_Kind(c, 'i');
      p++;
      posicional();
    } else {
      while (Disdigit((unsigned char)*p)) p++;
    }
  }
  int largo = 0;  // 0 int, 1 long, 2 long long, 3 long double, -1 char/short
  if (p[0] == 'l' && p[1] == 'l') largo = 2, p += 2;
  else if (*p == 'l') largo = 1, p++;
  else if (*p == 'h') {
    largo = -1, p++;
    if (!own && *p == 'h') p++;
  } else if (!own && (*p == 'q' || *p == 'L')) {
    largo = *p == 'q' ? 2 : 3;
    p++;
  } else if (!own && *p && std::strchr("jzZt", *p)) {
    largo = 1;
    p++;
  }
  char conv = *p;
  c.conv = conv;
  c.fin = conv ? p + 1 : p;
  if (!conv) {
    if (!own) c.valida = false;  // cut by the end of the format
    return c;
  }
  char entero = largo == 1 ? 'l' : (largo >= 2 ? 'L' : 'i');
  if (own) {
    if (std::strchr("diouxX", conv)) Anyade_Kind(c, entero);
    else if (std::strchr("DOU", conv)) Anyade_Kind(c, 'l');
    else if (conv == 'c' || conv == 'a') Anyade_Kind(c, 'i');
    else if (conv == 's') Anyade_Kind(c, 's');
    else if (conv == 'p') Anyade_Kind(c, 'p');
    // Any other letter takes no argument and is written as it stands.
    return c;
  }
  if (std::strchr("diouxX", conv)) {
    Anyade_Kind(c, largo == 3 ? 'L' : entero);
  } else if (std::strchr("eEfFgGaA", conv)) {
    if (largo == 3) c.valida = false;
    Anyade_Kind(c, 'f');
  } else if (conv == 'c') {
    Anyade_Kind(c, 'i');
  } else if (conv == 's') {
    if (largo == 1) c.valida = false;
    Anyade_Kind(c, 's');
  } else if (conv == 'p') {
    Anyade_Kind(c, 'p');
  } else if (conv != '%' && conv != 'm') {
    c.valida = false;  // %n and anything unknown
  }
  return c;
}

// Whether a C-library format holds a %n, which writes through an argument.
bool Formato_Peligroso(const char* format) {
  for (const char* p = format; (p = std::strchr(p, '%'));) {
    TConversion c = Lee_Conversion(p + 1, false);
    if (c.conv == 'n') return true;
    p = c.fin;
  }
  return false;
}

}  // namespace

bool Dformato_Valido(const char* format, const char* kinds, bool own_formatter) {
  if (!format) return false;
  if (!kinds) kinds = "";
  char tomados[256];
  size_t n = 0;
  for (const char* p = format; (p = std::strchr(p, '%'));) {
    TConversion c = Lee_Conversion(p + 1, own_formatter);
    if (!c.valida) return false;
    for (const char* k = c.kinds; *k; k++) {
      if (n >= sizeof tomados - 1) return false;
      tomados[n++] = *k;
    }
    p = c.fin;
  }
  tomados[n] = 0;
  return std::strcmp(tomados, kinds) == 0;
}

int DString::vDsprintf(const char* format, va_list args) {
  if (!format) format = "";
  if (Formato_Peligroso(format)) {
    // Never handed to the C library: the text stays as written, no argument is read.
    *this = format;
    return strlen();
  }
  char corto[1024];
  va_list copia;
  va_copy(copia, args);
  int n;
  {
    TLocaleC c;
    n = std::vsnprintf(corto, sizeof corto, format, args);
  }
  if (n < 0) {
    n = 0;
    corto[0] = 0;
  }
  if (n < (int)sizeof corto) {
    va_end(copia);
    Asigna(corto, n);
    return n;
  }
  // The 10,000-byte work buffer bounds the result to 9,999 characters.
  char* largo = new char[10000];
  {
    TLocaleC c;
    n = std::vsnprintf(largo, 10000, format, copia);
  }
  va_end(copia);
  if (n > 9999) n = 9999;
  if (n < 0) n = 0;
  Asigna(largo, n);
  delete[] largo;
  return n;
}

int DString::Dsprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vDsprintf(format, args);
  va_end(args);
  return n;
}

int DString::vDsprintf_Verificado(const char* kinds, const char* fallback, const char* format,
                                  va_list args) {
  return vDsprintf(Dformato_Valido(format, kinds, false) ? format : fallback, args);
}

int DString::Dsprintf_Verificado(const char* kinds, const char* fallback, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vDsprintf_Verificado(kinds, fallback, format, args);
  va_end(args);
  return n;
}

namespace {

const int max_ancho = 100000;  // width and precision from a data file stay bounded

int Lee_Numero(const char*& p) {
  long long v = 0;
  for (; Disdigit((unsigned char)*p); p++)
    if ((v = v * 10 + (*p - '0')) > max_ancho) v = max_ancho;
  return (int)v;
}

void Rellena(DString& r, int n) {
  for (int i = 0; i < n; i++) r << ' ';
}

// Pads a piece to the width: spaces on the left, or on the right when left-justified.
void Anyade_Ajustado(DString& r, const char* pieza, int n, int ancho, bool izquierda) {
  if (!izquierda) Rellena(r, ancho - n);
  r.Anyade(pieza, n);
  if (izquierda) Rellena(r, ancho - n);
}

}  // namespace

int DString::vDsnprintf(const char* format, va_list args) {
  DString r;
  if (!format) format = "";
  const char* p = format;
  while (*p) {
    const char* pct = std::strchr(p, '%');
    if (!pct) {
      r.Anyade(p, -1);
      break;
    }
    r.Anyade(p, (int)(pct - p));
    p = pct + 1;
    if (!*p) break;  // a "%" cut by the end writes nothing
    bool menos = false, mas = false, espacio = false, alt = false, cero = false;
    for (;; p++) {
      if (*p == '-') menos = true;
      else if (*p == '+') mas = true;
      else if (*p == ' ') espacio = true;
      else if (*p == '#') alt = true;
      else if (*p == '0') cero = true;
      else if (*p != '\'') break;
    }
    int ancho = 0;
    if (*p == '*') {
      p++;
      int a = va_arg(args, int);
      if (a < 0) {
        menos = true;
        a = a == -2147483647 - 1 ? max_ancho : -a;
      }
      ancho = a > max_ancho ? max_ancho : a;
    } else {
      ancho = Lee_Numero(p);
    }
    int prec = -1;
    if (*p == '.') {
      p++;
      if (*p == '*') {
        p++;
        int a = va_arg(args, int);
        prec = a < 0 ? -1 : (a > max_ancho ? max_ancho : a);
      } else {
        prec = Lee_Numero(p);
      }
    }
    int largo = 0;
    if (p[0] == 'l' && p[1] == 'l') largo = 2, p += 2;
    else if (*p == 'l') largo = 1, p++;
    else if (*p == 'h') largo = -1, p++;
    char conv = *p;
    if (!conv) break;
    p++;
    if (conv == 'D' || conv == 'O' || conv == 'U') {
      conv = (char)(conv - 'A' + 'a');
      largo = 1;
    }
    if (std::strchr("diouxXp", conv)) {
      char spec[32];
      char* w = spec;
      *w++ = '%';
      if (menos) *w++ = '-';
      if (mas) *w++ = '+';
      if (espacio) *w++ = ' ';
      if (alt) *w++ = '#';
      if (cero) *w++ = '0';
      *w++ = '*';
      if (prec >= 0) *w++ = '.', *w++ = '*';
      if (conv != 'p') {
        if (largo >= 1) *w++ = 'l';
        if (largo == 2) *w++ = 'l';
        if (largo == -1) *w++ = 'h';
      }
      *w++ = conv;
      *w = 0;
      char buf[128];
      char* dst = buf;
      int n;
      bool con_signo = conv == 'd' || conv == 'i';
      // Read the argument by its length, then print it with the C library's rules.
      long long vs = 0;
      unsigned long long vu = 0;
      void* vp = nullptr;
      if (conv == 'p') vp = va_arg(args, void*);
      else if (largo == 2) (con_signo ? (void)(vs = va_arg(args, long long)) : (void)(vu = va_arg(args, unsigned long long)));
      else if (largo == 1) (con_signo ? (void)(vs = va_arg(args, long)) : (void)(vu = va_arg(args, unsigned long)));
      else (con_signo ? (void)(vs = va_arg(args, int)) : (void)(vu = va_arg(args, unsigned)));
      for (int intento = 0; intento < 2; intento++) {
        size_t tam = dst == buf ? sizeof buf : (size_t)ancho + (size_t)(prec > 0 ? prec : 0) + 64;
        if (conv == 'p')
          n = prec >= 0 ? std::snprintf(dst, tam, spec, ancho, prec, vp) : std::snprintf(dst, tam, spec, ancho, vp);
        else if (largo == 2 && con_signo)
          n = prec >= 0 ? std::snprintf(dst, tam, spec, ancho, prec, vs) : std::snprintf(dst, tam, spec, ancho, vs);
        else if (largo == 2)
          n = prec >= 0 ? std::snprintf(dst, tam, spec, ancho, prec, vu) : std::snprintf(dst, tam, spec, ancho, vu);
        else if (largo == 1 && con_signo)
          n = prec >= 0 ? std::snprintf(dst, tam, spec, ancho, prec, (long)vs) : std::snprintf(dst, tam, spec, ancho, (long)vs);
        else if (largo == 1)
          n = prec >= 0 ? std::snprintf(dst, tam, spec, ancho, prec, (unsigned long)vu) : std::snprintf(dst, tam, spec, ancho, (unsigned long)vu);
        else if (con_signo)
          n = prec >= 0 ? std::snprintf(dst, tam, spec, ancho, prec, (int)vs) : std::snprintf(dst, tam, spec, ancho, (int)vs);
        else
          n = prec >= 0 ? std::snprintf(dst, tam, spec, ancho, prec, (unsigned)vu) : std::snprintf(dst, tam, spec, ancho, (unsigned)vu);
        if (n < 0) n = 0;
        if ((size_t)n < tam) break;
        dst = new char[(size_t)ancho + (size_t)(prec > 0 ? prec : 0) + 64];
      }
      r.Anyade(dst, n);
      if (dst != buf) delete[] dst;
    } else if (conv == 'c') {
      char ch = (char)va_arg(args, int);
      Anyade_Ajustado(r, &ch, ch ? 1 : 0, ancho, menos);
    } else if (conv == 's') {
      const char* t = va_arg(args, const char*);
      if (!t) t = "";
      int n = 0;
      while (t[n] && (prec < 0 || n < prec)) n++;
      Anyade_Ajustado(r, t, n, ancho, menos);
    } else if (conv == 'a') {
      unsigned v = va_arg(args, unsigned);
      char dos[2] = {(char)('A' + v / 26), (char)('A' + v % 26)};
      Anyade_Ajustado(r, dos, 2, ancho, menos);
    } else {
      r << conv;  // "%" and any conversion the formatter does not know: the letter alone
    }
  }
  int n = r.strlen();
  Asigna(r.c_str(), n, true);
  return n;
}

int DString::Dsnprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vDsnprintf(format, args);
  va_end(args);
  return n;
}

int DString::vDsnprintf_Verificado(const char* kinds, const char* fallback, const char* format,
                                   va_list args) {
  return vDsnprintf(Dformato_Valido(format, kinds, true) ? format : fallback, args);
}

int DString::Dsnprintf_Verificado(const char* kinds, const char* fallback, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vDsnprintf_Verificado(kinds, fallback, format, args);
  va_end(args);
  return n;
}
