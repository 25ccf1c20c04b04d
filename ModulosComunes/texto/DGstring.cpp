#include "ModulosComunes/texto/DGstring.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/BMString.h"
#include "ModulosComunes/texto/DGstring_interno.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "pda/Linux/Linux_Utilities.h"

const char CDString::texto_vacio[1] = {0};

int Codepage_Defecto() { return DUString::default_codepage; }

// ---------------------------------------------------------------------------------------------
// Reading side

int CDString::GetCodepage() const {
  int cp = f_codepageC();
  return cp ? cp : Codepage_Defecto();
}

char CDString::operator[](int pos) const {
  if (!str || pos < 0) return 0;
  int n = LongitudGuardada();
  if (n >= 0) return pos < n ? str[pos] : 0;
  // The text may be long: look only as far as pos.
  for (int i = 0; i <= pos; i++)
    if (!str[i]) return 0;
  return str[pos];
}

char CDString::Ultimo_Caracter() const {
  int n = strlen();
  return n ? str[n - 1] : 0;
}

bool CDString::operator==(const char* text) const {
  if (!str || !text) return !str && !text;
  return std::strcmp(str, text) == 0;
}

bool CDString::operator==(const CDString& o) const {
  return std::strcmp(Get_str_null(), o.Get_str_null()) == 0;
}

int CDString::Strcmp(const char* text) const {
  bool vacio = !str || !*str;
  if (!text || !*text) return vacio ? 0 : 1;
  if (vacio) return -1;
  return std::strcmp(str, text);
}

// ---------------------------------------------------------------------------------------------
// Storage

// The block: the length word, the header, the text.
static const size_t kDelante = sizeof(int32_t) + sizeof(TCabeceraDString);

static void* Bloque(char* text) { return text - kDelante; }

void DString::Libera_Bloque(char* text) {
  if (text) std::free(Bloque(text));
}

void DString::Crea_Bloque(int capacidad) {
  // One spare byte past the capacity, so even a block of capacity 0 holds its terminator.
  char* p = static_cast<char*>(std::malloc(kDelante + (size_t)capacidad + 1));
  if (!p) throw std::bad_alloc();
  str = p + kDelante;
  TCabeceraDString* h = Cabecera();
  h->capacidad = capacidad;
  h->codepage = (uint16_t)Codepage_Defecto();
  h->decimales = 1;
  Termina(0);
}

int DString::MideTexto() {
  int n = (int)std::strlen(str);
  GuardaLongitud(n);
  return n;
}

void DString::Longitud_Tras_Escribir(int desde, int hasta) {
  const void* cero = std::memchr(str + desde, 0, (size_t)(hasta - desde));
  GuardaLongitud(cero ? (int)(static_cast<const char*>(cero) - str) : hasta);
}

// Growth: with grow the block gets slack (x1.5 + 11) so that appends in loops stay amortised;
// without it the size is exact.
void DString::Incre_A(int n, bool grow) {
  if (n < 0) return;
  if (!str) {
    Crea_Bloque(grow ? n + 15 : n);
    return;
  }
  long long req = grow ? (long long)n + 2 : n;
  if (Cabecera()->capacidad >= req) return;
  long long cap = grow ? req * 3 / 2 + 11 : req;
  if (cap > INT32_MAX - 64) cap = INT32_MAX - 64;
  if (cap < req) throw std::bad_alloc();
  char* p = static_cast<char*>(std::realloc(Bloque(str), kDelante + (size_t)cap + 1));
  if (!p) throw std::bad_alloc();
  str = p + kDelante;
  Cabecera()->capacidad = (int32_t)cap;
}

void DString::Deletea() {
  Libera_Bloque(str);
  str = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Construction and assignment

DString::DString(const char* text) {
  if (text && *text) Anyade(text, -1);
}

DString::DString(const unsigned char* text) : DString((const char*)text) {}

DString::DString(const CDString& o) {
  int n = o.strlen();
  if (n) AnyadeSinCeros(o.c_str(), n);
}

DString::DString(const DString& o) {
  int n = o.strlen();
  if (!n) return;
  AnyadeSinCeros(o.str, n);
  Cabecera()->codepage = (uint16_t)o.GetCodepage();
}

DString::DString(DString&& o) noexcept {
  if (o.strlen()) {
    str = o.str;
    o.str = nullptr;
    if (!Cabecera()->codepage) Cabecera()->codepage = (uint16_t)Codepage_Defecto();
  }
}

void DString::Asigna(const char* text, int len, bool sin_ceros) {
  if (len <= 0) {
    Vacia_Texto();
    return;
  }
  if (text >= str && str && text < str + clentot()) {
    // Self-assignment of a part of our own text: the block may move while it grows.
    DString tmp(text);
    Asigna(tmp.str, len, sin_ceros);
    return;
  }
  Incre_A(len + 1, false);
  std::memcpy(str, text, (size_t)len);
  str[len] = 0;
  if (sin_ceros)
    GuardaLongitud(len);
  else
    Longitud_Tras_Escribir(0, len);
}

DString& DString::AsignaTexto(const char* text) {
  Asigna(text, (int)std::strlen(text), true);
  return *this;
}

DString& DString::operator=(const CDString& o) {
  if (&o != this) Asigna(o.c_str(), o.strlen(), true);
  return *this;
}

DString& DString::operator=(const DString& o) {
  if (&o == this) return *this;
  Asigna(o.str, o.strlen(), true);
  if (str) Cabecera()->codepage = (uint16_t)o.GetCodepage();
  return *this;
}

DString& DString::operator=(DString&& o) noexcept {
  if (&o == this) return *this;
  if (!o.strlen()) {
    Vacia_Texto();
    if (str) Cabecera()->codepage = (uint16_t)o.GetCodepage();
    return *this;
  }
  Deletea();
  str = o.str;
  o.str = nullptr;
  if (!Cabecera()->codepage) Cabecera()->codepage = (uint16_t)Codepage_Defecto();
  return *this;
}

DString& DString::operator=(int value) { return itoa(value); }

DString& DString::itoa(int value) {
  char buf[40];
  Ditoa(value, buf, 10);
  return *this = buf;
}

DString& DString::strncpy(const char* src, int n) {
  if (!src || n <= 0) {
    Vacia_Texto();
    return *this;
  }
  // Copy up to the source's terminator, never reading past it.
  int len = 0;
  while (len < n && src[len]) len++;
  Asigna(src, len, true);
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Appending

DString& DString::Anyade(const char* text, int n) {
  if (!text) return *this;
  if (n < 0) return AnyadeSinCeros(text, (int)std::strlen(text));
  if (!n) return *this;
  int len = Mide();
  if (str && text >= str && text < str + clentot()) {
    // Appending a piece of ourselves: copy it first, the block may move.
    DString tmp;
    tmp.Anyade(text, n);
    return Anyade(tmp.str, n);
  }
  if (!str || Cabecera()->capacidad < (long long)len + n + 2) Incre_A(len + n, true);
  // Every byte is copied (binary readers see them); the text ends at the first zero.
  std::memcpy(str + len, text, (size_t)n);
  str[len + n] = 0;
  Longitud_Tras_Escribir(len, len + n);
  return *this;
}

// Copies n bytes (up to 64: words, most lines) that may overlap, without a call: all loads
// come before the stores.
static inline void CopiaCorta(char* d, const char* s, size_t n) {
  if (n > 16) {
    uint64_t a[2], b[2];
    std::memcpy(a, s, 16);
    std::memcpy(b, s + n - 16, 16);
    if (n > 32) {
      uint64_t c[2], e[2];
      std::memcpy(c, s + 16, 16);
      std::memcpy(e, s + n - 32, 16);
      std::memcpy(d + 16, c, 16);
      std::memcpy(d + n - 32, e, 16);
    }
    std::memcpy(d, a, 16);
    std::memcpy(d + n - 16, b, 16);
  } else if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
  } else if (n) {
    char a = s[0], b = s[n / 2], c = s[n - 1];
    d[0] = a;
    d[n / 2] = b;
    d[n - 1] = c;
  }
}

DString& DString::AnyadeSinCeros(const char* text, int n) {
  // A short piece with room and a known length touches nothing but the block, no call.
  char* p = str;
  if (p && n > 0 && n <= 64) {
    int32_t* l = reinterpret_cast<int32_t*>(reinterpret_cast<TCabeceraDString*>(p) - 1) - 1;
    int len = *l;
    if (len >= 0 && reinterpret_cast<TCabeceraDString*>(p)[-1].capacidad >= (long long)len + n + 2) {
      CopiaCorta(p + len, text, (size_t)n);  // the piece may be part of this very text
      p[len + n] = 0;
      *l = len + n;
      return *this;
    }
  }
  return AnyadeSinCerosCrece(text, n);
}

DString& DString::AnyadeSinCerosCrece(const char* text, int n) {
  if (n <= 0) return *this;
  int len = Mide();
  if (!str || Cabecera()->capacidad < (long long)len + n + 2) {
    if (str && text >= str && text < str + clentot()) {
      // A piece of ourselves, and the block is about to move: copy it first.
      DString tmp;
      tmp.AnyadeSinCeros(text, n);
      return AnyadeSinCeros(tmp.str, n);
    }
    Incre_A(len + n, true);
  }
  std::memmove(str + len, text, (size_t)n);  // the piece may be part of this very text
  Termina(len + n);
  return *this;
}

DString& DString::AnyadeDString(const DString& o) {
  int n = o.strlen();
  if (!Mide()) {
    // An empty string takes the code page of what it receives.
    Incre_A(n, true);
    Cabecera()->codepage = (uint16_t)o.GetCodepage();
  }
  return AnyadeSinCeros(o.str, n);
}

DString& DString::operator+=(const DString& o) {
  if (!o.str) return *this;
  return *this << o;
}

DString& DString::AnyadeCaracter(char ch) {
  if (!ch) return *this;
  int len = Mide();
  if (!str || Cabecera()->capacidad < (long long)len + 3) Incre_A(len + 1, true);
  str[len] = ch;
  Termina(len + 1);
  return *this;
}

// Decimal digits of u written backwards ending at fin; answers where they start.
static char* Decimal(unsigned long long u, char* fin) {
  static const char pares[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = fin;
  while (u >= 100) {
    const char* d = pares + 2 * (u % 100);
    u /= 100;
    *--p = d[1];
    *--p = d[0];
  }
  if (u >= 10) {
    *--p = pares[2 * u + 1];
    *--p = pares[2 * u];
  } else {
    *--p = (char)('0' + u);
  }
  return p;
}

// The decimal text of a signed value, as the integer-to-text routine writes it.
static char* Decimal_Con_Signo(long long value, char* fin) {
  unsigned long long u = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
  char* p = Decimal(u, fin);
  if (value < 0) *--p = '-';
  return p;
}

DString& DString::operator<<(int value) {
  char buf[24];
  char* p = Decimal_Con_Signo(value, buf + sizeof buf);
  return AnyadeSinCeros(p, (int)(buf + sizeof buf - p));
}

DString& DString::operator<<(long long value) {
  char buf[24];
  char* p = Decimal_Con_Signo(value, buf + sizeof buf);
  return AnyadeSinCeros(p, (int)(buf + sizeof buf - p));
}

DString& DString::operator<<(unsigned long value) {
  char buf[24];
  char* p = Decimal(value, buf + sizeof buf);
  return AnyadeSinCeros(p, (int)(buf + sizeof buf - p));
}

DString& DString::operator<<(unsigned value) { return *this << (unsigned long)value; }

DString& DString::operator<<(double value) {
  char buf[512];
  Dformat_real(buf, sizeof buf, value, prec_floatC());
  // Appended as a DString: an empty target takes the current default code page.
  if (!Mide()) {
    Incre_A((int)std::strlen(buf), true);
    Cabecera()->codepage = (uint16_t)Codepage_Defecto();
  }
  return Anyade(buf, -1);
}

DString DString::operator+(const char* text) const {
  DString r(*this);
  r << text;
  return r;
}

DString DString::operator+(char ch) const {
  DString r(*this);
  r << ch;
  return r;
}

DString DString::operator+(const DString& o) const {
  DString r(*this);
  r << o;
  return r;
}

void DString::memcat(int pos, const void* src, int n) {
  if (n <= 0 || pos < 0 || !src) return;
  Incre_A(pos + n, true);
  std::memmove(str + pos, src, (size_t)n);
  GuardaLongitud(-1);  // binary bytes, perhaps past the terminator or over it
}

// ---------------------------------------------------------------------------------------------
// Header

static int Resuelve_Codepage(int cp) { return (cp == 2 || cp < 0) ? Codepage_Defecto() : cp; }

void DString::SetCodepage(int cp) {
  if (!str) Incre_A(0, true);
  Cabecera()->codepage = (uint16_t)Resuelve_Codepage(cp);
}

void DString::Set_prec_float(int n) {
  if (!str) Incre_A(0, true);
  Cabecera()->decimales = (int16_t)n;
}

// ---------------------------------------------------------------------------------------------
// Characters

char& DString::operator[](int pos) {
  if (pos < 0) throw (char*)"Error DString n<0";
  int antes = clentot();
  bool nuevo = !str;
  Incre_A(pos + 1, true);
  // Bytes the growth adds are zeroed, so a write past the end never exposes garbage.
  int despues = clentot();
  int desde = nuevo ? 0 : antes;
  if (despues > desde) std::memset(str + desde, 0, (size_t)(despues - desde) + 1);
  GuardaLongitud(-1);  // the caller writes through the reference
  return str[pos];
}

char* DString::Ultimo_Caracter() {
  if (!str) Incre_A(0, true);
  int n = Mide();
  GuardaLongitud(-1);
  return n ? str + n - 1 : str;
}

void DString::rellena(char ch, int n) {
  if (n <= 0) return;
  int len = Mide();
  Incre_A(n, true);
  std::memset(str, ch, (size_t)n);
  if (len <= n) str[n] = 0;
  GuardaLongitud(!ch ? 0 : len <= n ? n : len);
}

// ---------------------------------------------------------------------------------------------
// Search

int CDString::strncmp(const char* text, int n) const {
  int len = strlen();
  if (!text) return len ? 1 : 0;
  if (!len) return 1;
  if (n < 0) n = (int)std::strlen(text);
  return std::strncmp(str, text, (size_t)n);
}

int CDString::strchr(char ch) const {
  if (!str) return ch ? -1 : 0;
  const char* p = std::strchr(str, ch);
  return p ? (int)(p - str) : -1;
}

int CDString::strchr(int off, char ch) const {
  int len = strlen();
  if (off < 0) off = 0;
  if (off > len) return -1;
  if (!str) return ch ? -1 : 0;
  const char* p = std::strchr(str + off, ch);
  return p ? (int)(p - str) : -1;
}

int CDString::strchrs(int off, const char* chars) const {
  if (!chars || !*chars || !str) return -1;
  int len = strlen();
  if (off < 0) off = 0;
  for (int i = off; i < len; i++)
    if (std::strchr(chars, str[i])) return i;
  return -1;
}

int CDString::strchr_inv(char ch) const {
  if (!str) return ch ? -1 : 0;
  const char* p = std::strrchr(str, ch);
  return p ? (int)(p - str) : -1;
}

int CDString::strchr_inv(int off, char ch) const {
  int len = strlen();
  if (off >= len) off = len - 1;
  for (int i = off; i >= 0; i--)
    if (str[i] == ch) return i;
  return -1;
}

int CDString::Cuenta_Caracter(char ch) const {
  int n = 0;
  if (str && ch)
    for (const char* p = str; *p; p++)
      if (*p == ch) n++;
  return n;
}

int CDString::memchr(char ch, int n) const {
  if (!str || n <= 0) return -1;
  if (n > clentot()) n = clentot();  // never read past the block
  const void* p = std::memchr(str, ch, (size_t)n);
  return p ? (int)(static_cast<const char*>(p) - str) : -1;
}

int CDString::memstr(const void* bytes, int len, int n) const {
  if (!str || !bytes || len <= 0) return -1;
  if (n > clentot()) n = clentot();
  const char* b = static_cast<const char*>(bytes);
  for (int p = 0; p + len <= n; p++)
    if (str[p] == b[0] && std::memcmp(str + p, b, (size_t)len) == 0) return p;
  return -1;
}

int CDString::strstr(const char* pattern) const {
  if (!pattern) return -1;
  const char* t = Get_str_null();
  const char* p = std::strstr(t, pattern);
  return p ? (int)(p - t) : -1;
}

int CDString::strstr_inv(const char* pattern) const {
  if (!pattern || !*pattern) return -1;
  int len = strlen(), m = (int)std::strlen(pattern);
  if (len <= m) return -1;
  for (int p = len - m; p >= 0; p--)
    if (str[p] == pattern[0] && std::memcmp(str + p, pattern, (size_t)m) == 0) return p;
  return -1;
}

int Busca_BM(const char* text, int n, const char* pat, int m, const int* shift, const int* last) {
  int s = 0;
  while (s <= n - m) {
    int q = m - 1;
    while (q >= 0 && pat[q] == text[s + q]) q--;
    if (q < 0) return s;
    int salto = q - last[(unsigned char)text[s + q]];
    s += shift[q] > salto ? shift[q] : salto;
  }
  return -1;
}

void Tablas_BM(const char* p, int m, int* shift, int* last) {
  for (int i = 0; i < m; i++) shift[i] = m;
  for (int e = 0; e <= m - 2; e++) {
    int t = 0;
    while (t <= e && p[e - t] == p[m - 1 - t]) t++;
    if (t <= e) {
      shift[m - 1 - t] = m - 1 - e;
    } else {
      for (int q = 0; q <= m - 2 - e; q++) shift[q] = m - 1 - e;
    }
  }
  for (int b = 0; b < 256; b++) last[b] = -1;
  for (int j = 0; j <= m - 2; j++) last[(unsigned char)p[j]] = j;
}

int CDString::search(const char* pattern) const {
  int n = strlen();
  int m = pattern ? (int)std::strlen(pattern) : 0;
  if (!n || !m || m > n) return -1;
  int last[256];
  int corto[64];
  int* shift = m <= 64 ? corto : new int[m];
  Tablas_BM(pattern, m, shift, last);
  int r = Busca_BM(str, n, pattern, m, shift, last);
  if (shift != corto) delete[] shift;
  return r;
}

int CDString::Obten_Siguiente_Palabra(const char* seps) const {
  if (!str || !seps || !*seps) return -1;
  bool comillas = false;
  for (int i = 0; str[i]; i++) {
    if (str[i] == '"') {
      comillas = !comillas;
    } else if (!comillas && std::strchr(seps, str[i])) {
      while (str[i] && std::strchr(seps, str[i])) i++;
      return str[i] ? i : -1;
    }
  }
  return -1;
}

bool CDString::Busca_Parentesis_Internos(int& open, int& close) const {
  open = strchr_inv('(');
  close = strchr(open < 0 ? 0 : open, ')');
  return close >= 0;
}

bool CDString::Es_String_Corchetes() const {
  int n = strlen();
  return n > 2 && str[0] == '[' && str[n - 1] == ']';
}

// ---------------------------------------------------------------------------------------------
// Pieces

DString CDString::Mid(int pos, int n) const {
  DString r;
  int len = strlen();
  if (pos < 0) pos = 0;
  if (pos >= len || n <= 0) return r;
  if (n > len - pos) n = len - pos;
  r.AnyadeSinCeros(str + pos, n);
  return r;
}

DString CDString::Mid2(int first, int last) const {
  int len = strlen();
  if (first < 0) first = 0;
  if (last == -1) last = len - 1;
  if (last < first) return DString();
  return Mid(first, last - first + 1);
}

DString CDString::SubString(int from, int to) const {
  DString r;
  if (!str) return r;
  int len = strlen();
  r.Incre_A(0, true);  // "the empty text", not a null string
  if (from < 0 || from > len || to < from) return r;
  if (to > len) to = len;
  r.AnyadeSinCeros(str + from, to - from);
  return r;
}

DString CDString::GetNextChar(int pos) const {
  DString r;
  int len = strlen();
  if (pos < 0 || pos >= len) return r;
  int n = 1;
  if (f_codepageC() == 65001)
    while (n < 4 && pos + n < len && ((unsigned char)str[pos + n] & 0xC0) == 0x80) n++;
  r.AnyadeSinCeros(str + pos, n);
  return r;
}

bool CDString::Separa_en_Dos_Por(DString& left, DString& right, char ch) const {
  int p = strchr(ch);
  if (p <= 0 || !ch) return false;
  DString l = Mid(0, p), r = Mid(p + 1, strlen());
  left = l;
  right = r;
  return true;
}

DString CDString::GetUrlParam(const char* name) const {
  DString r;
  int p = strstr(name);
  if (p < 0) return r;
  p += (int)std::strlen(name);
  int f = strchr(p, '&');
  r = Mid(p, (f < 0 ? strlen() : f) - p);
  r.SetCodepage(GetCodepage());
  return r;
}

DString CDString::GetParam(const char* start, const char* end) const {
  DString r;
  int p = strstr(start);
  if (p < 0) return r;
  p += (int)std::strlen(start);
  int f = -1;
  if (end && *end) {
    const char* t = Get_str_null();  // an empty start matches a null string too
    const char* q = std::strstr(t + p, end);
    if (q) f = (int)(q - t);
  }
  r = Mid(p, (f < 0 ? strlen() : f) - p);
  r.SetCodepage(GetCodepage());
  return r;
}

// ---------------------------------------------------------------------------------------------
// Editing

DString& DString::SkipFirsts(int n) { return Elimina(0, n); }

DString& DString::Elimina(int pos, int n) {
  int len = Mide();
  if (pos < 0 || pos >= len || n <= 0) return *this;
  if (n >= len - pos) {
    Termina(pos);
  } else {
    std::memmove(str + pos, str + pos + n, (size_t)(len - pos - n) + 1);
    GuardaLongitud(len - n);
  }
  return *this;
}

DString& DString::Inserta(const char* text, int pos) {
  int len = Mide();
  if (!text || pos < 0 || pos > len) return *this;
  int m = (int)std::strlen(text);
  if (!m) return *this;
  if (str && text >= str && text < str + clentot()) {
    DString tmp(text);
    return Inserta(tmp.str, pos);
  }
  Incre_A(len + m, true);
  std::memmove(str + pos + m, str + pos, (size_t)(len - pos) + 1);
  std::memcpy(str + pos, text, (size_t)m);
  GuardaLongitud(len + m);
  return *this;
}

bool DString::Elimina_Caracter(char ch) {
  int p = ch ? strchr(ch) : -1;
  if (p < 0) return false;
  Elimina(p, 1);
  return true;
}

DString& DString::Elimina_Umpersand() {
  Elimina_Caracter('&');
  return *this;
}

DString& DString::Elimina_Caracter_Todos(char ch) {
  if (!str || !ch) return *this;
  // Mostly none or one at the end (a line's CR): found at once, then the rest moved down.
  char* w = std::strchr(str, ch);
  if (!w) return *this;
  for (const char* r = w + 1; *r; r++)
    if (*r != ch) *w++ = *r;
  Termina((int)(w - str));
  return *this;
}

DString& DString::Elimina_Caracteres_Todos(const char* chars) {
  if (!str || !chars || !*chars) return *this;
  char* w = str;
  for (const char* r = str; *r; r++)
    if (!std::strchr(chars, *r)) *w++ = *r;
  Termina((int)(w - str));
  return *this;
}

int DString::Sustituye(char from, char to) {
  if (from == to || !str || !from) return 0;
  int n = 0;
  for (int i = strlen() - 1; i >= 0; i--)
    if (str[i] == from) {
      str[i] = to;
      n++;
    }
  // A 0 as replacement cuts the text at the first one.
  if (!to && n) GuardaLongitud(-1);
  return n;
}

DString& DString::Arregla_dir_carac() {
  Sustituye('\\', '/');
  return *this;
}

int DString::Sustituye(const char* from, const char* to, bool whole_word) {
  if (!from || !*from || !str) return 0;
  if (!to) to = "";
  if (std::strcmp(from, to) == 0) return 0;
  int m = (int)std::strlen(from);
  int len = strlen();
  DString r;
  int n = 0, i = 0, copiado = 0;
  while (i + m <= len) {
    const char* q = std::strstr(str + i, from);
    if (!q) break;
    int p = (int)(q - str);
    if (whole_word) {
      // The byte before is the one of the text as it stands after earlier replacements.
      char antes = 0;
      if (p > copiado) antes = str[p - 1];
      else if (r.strlen()) antes = r.str[r.strlen() - 1];
      char despues = str[p + m];
      if ((p > 0 && IsLetraID((unsigned char)antes)) || (despues && IsLetraID((unsigned char)despues))) {
        i = p + 1;
        continue;
      }
    }
    r.Anyade(str + copiado, p - copiado);
    r.Anyade(to, -1);
    copiado = i = p + m;
    n++;
  }
  if (!n) return 0;
  r.Anyade(str + copiado, len - copiado);
  Asigna(r.c_str(), r.strlen(), true);
  return n;
}

DString& DString::Reverse(int from, int to) {
  int len = strlen();
  if (from < 0) from = 0;
  if (to < 0 || to >= len) to = len - 1;
  while (from < to) {
    char c = str[from];
    str[from++] = str[to];
    str[to--] = c;
  }
  return *this;
}

DString& DString::Elimina_Ultimo() {
  int len = Mide();
  if (!len) return *this;
  int p = len - 1;
  if (GetCodepage() == 65001) {
    int q = p;
    while (q > 0 && len - q < 4 && ((unsigned char)str[q] & 0xC0) == 0x80) q--;
    if (q < p && ((unsigned char)str[q] & 0xC0) == 0xC0) p = q;
  }
  Termina(p);
  return *this;
}

DString& DString::Primera_Letra_Mayusculas() {
  if (!str) return *this;
  char* c = str[0] == '&' ? str + 1 : str;
  if (*c >= 'a' && *c <= 'z') *c = (char)(*c - 'a' + 'A');
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Trimming

DString& DString::Recorta(const char* set, bool izquierda, bool derecha) {
  if (!str) return *this;
  int len = Mide();
  if (derecha) {
    while (len && std::strchr(set, str[len - 1])) len--;
    Termina(len);
  }
  if (izquierda) {
    int i = 0;
    while (i < len && std::strchr(set, str[i])) i++;
    if (i) Elimina(0, i);
  }
  return *this;
}

DString& DString::Saca_Espacios_AntesDespues() { return Recorta(" ", true, true); }
DString& DString::Saca_EspaciosTabs_AntesDespues() { return Recorta(" \t", true, true); }
DString& DString::TrimLeft() { return Recorta(" \t", true, false); }
DString& DString::Saca_Returns_AntesDespues() { return Recorta("\r\n", true, true); }

DString& DString::Saca_Espacios_Duplicados() {
  if (!str) return *this;
  char* w = str;
  for (const char* r = str; *r; r++)
    if (!(*r == ' ' && w > str && w[-1] == ' ')) *w++ = *r;
  Termina((int)(w - str));
  return *this;
}

bool DString::Saca_Comillas(char q) {
  if (!q) q = '"';
  Saca_Espacios_AntesDespues();
  int len = Mide();
  if (len < 2 || str[len - 1] != q) return false;
  Termina(len - 1);
  if (str[0] != q) return false;
  Elimina(0, 1);
  return true;
}

static bool Saca_Envoltorio(DString& s, char abre, int cierre) {
  if (cierre <= 0) return false;
  s.Get_str()[cierre] = 0;
  if (s.Get_str()[0] != abre) return false;
  s.Elimina(0, 1);
  return true;
}

bool DString::Saca_Corchetes() { return Saca_Envoltorio(*this, '[', strchr(']')); }
bool DString::Saca_Parententesis() { return Saca_Envoltorio(*this, '(', strchr_inv(')')); }

bool DString::Saca_Comillas_MayorMenor() {
  Saca_Espacios_AntesDespues();
  int len = Mide();
  if (!len || str[len - 1] != '>') return false;
  Termina(len - 1);
  if (str[0] != '<') return false;
  Elimina(0, 1);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Escapes and URL texts

static const char hex_mayus[] = "0123456789ABCDEF";

DString& DString::CodificaComasRet() {
  int len = strlen();
  int extra = 0;
  for (int i = 0; i < len; i++)
    if (str[i] == ',' || str[i] == '%' || str[i] == '\r' || str[i] == '\n') extra += 2;
  if (!extra) return *this;
  DString r;
  r.Incre_A(len + extra, false);
  char* w = r.str;
  for (int i = 0; i < len; i++) {
    unsigned char c = (unsigned char)str[i];
    if (c == ',' || c == '%' || c == '\r' || c == '\n') {
      *w++ = '%';
      *w++ = hex_mayus[c >> 4];
      *w++ = hex_mayus[c & 15];
    } else {
      *w++ = (char)c;
    }
  }
  *w = 0;
  Asigna(r.str, len + extra);
  return *this;
}

DString& DString::DescodificaComasRet() {
  if (strchr('%') < 0) return *this;
  char* w = str;
  for (const char* r = str; *r;) {
    if (*r != '%') {
      *w++ = *r++;
    } else if (r[1] && r[2]) {
      *w++ = (char)(GetNibble((unsigned char)r[1]) * 16 + GetNibble((unsigned char)r[2]));
      r += 3;
    } else {
      r++;  // a "%" cut by the end is dropped
    }
  }
  *w = 0;
  Longitud_Tras_Escribir(0, (int)(w - str));  // "%00" decodes to a terminator
  return *this;
}

DString& DString::Codifica_String_url(bool flag1, bool flag2) {
  if (!strlen()) return *this;
  std::string conserva = "-._~/";
  if (!flag1) conserva += ":?@#[]";
  if (!flag2) conserva += "!$&'()*+,;";
  const std::string r = Linux_Codifica_Porcentaje(str, conserva.c_str(), GetCodepage() == 65001);
  Asigna(r.c_str(), (int)r.size());
  return *this;
}

DString& DString::URLDecode() {
  if (!str) return *this;
  char* w = str;
  for (const char* r = str; *r;) {
    if (*r == '+') {
      *w++ = ' ';
      r++;
    } else if (*r == '%') {
      char dos[3] = {0, 0, 0};
      r++;
      for (int k = 0; k < 2 && *r; k++) dos[k] = *r++;
      DString h(dos);
      int v = h.ahextoi();
      if (v & 0xFF) *w++ = (char)v;
    } else {
      *w++ = *r++;
    }
  }
  *w = 0;
  Longitud_Tras_Escribir(0, (int)(w - str));
  return *this;
}

bool DString::Select_Body_url() {
  int a = strstr("<BODY>");
  if (a < 0) return false;
  const char* q = std::strstr(str + a + 6, "</BODY>");
  if (!q) return false;
  Termina((int)(q - str));
  Elimina(0, a + 6);
  Saca_Returns_AntesDespues();
  return true;
}

bool DString::IsUTF8() {
  int len = strlen();
  for (int i = 0; i < len; i++) {
    unsigned char c = (unsigned char)str[i];
    int cont = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF0) == 0xF0 ? 3 : 0;
    if (!cont || i + cont >= len) continue;
    bool ok = true;
    for (int k = 1; k <= cont; k++)
      if (((unsigned char)str[i + k] & 0xC0) != 0x80) ok = false;
    if (ok) {
      SetCodepage(65001);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Taking words off the front

DString& DString::Lee_Palabra_Space(DString& word) {
  int len = strlen();
  if (!len) return *this;
  int p = strchr(' ');
  if (p < 0) {
    word = *this;
    Vacia_Texto();
  } else if (p == 0) {
    word = "";
    Vacia_Texto();
  } else {
    word = Mid(0, p);
    word.SetCodepage(GetCodepage());
    Elimina(0, p + 1);
  }
  return *this;
}

DString& DString::operator>>(int& v) {
  DString w;
  Lee_Palabra_Space(w);
  v = w.atoi();
  return *this;
}

DString& DString::operator>>(short& v) {
  int i;
  *this >> i;
  v = (short)i;
  return *this;
}

DString& DString::operator>>(unsigned long& v) {
  int i;
  *this >> i;
  v = (unsigned long)(unsigned)i;
  return *this;
}

DString& DString::operator>>(double& v) {
  DString w;
  Lee_Palabra_Space(w);
  v = Datof(w.c_str(), false);
  return *this;
}

DString& DString::operator>>(float& v) {
  double d;
  *this >> d;
  v = (float)d;
  return *this;
}

DString& DString::operator>>(bool& v) {
  v = atoi() != 0;
  DString w;
  Lee_Palabra_Space(w);
  return *this;
}

DString& DString::operator>>(DString& other) {
  if (&other == this) return *this;
  other = *this;  // takes our code page
  Vacia_Texto();
  return *this;
}

DString& DString::operator>>(char& ch) {
  ch = str ? str[0] : 0;
  Vacia_Texto();
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Code pages and wide text

namespace {

// The converter's answer for "raw bytes" (1) is the 1252 table or the bytes themselves.
int CodepageConversor(int cp) { return cp == 1 ? 0 : cp; }

// Length of a wide text the converter terminated (tables count the terminator, UTF-8 does not).
int LongitudAncha(const wchar_t* w, int max) {
  int n = 0;
  while (n < max && w[n]) n++;
  return n;
}

const TCodePageHelper& Conversor() {
  static TCodePageHelper* vacio = new TCodePageHelper;
  return CodePageHelper ? *CodePageHelper : *vacio;
}

const uint64_t kAltos = 0x8080808080808080ULL;  // the top bit of eight bytes

// Bytes of the UTF-8 form of len bytes of 8-bit text; only the bytes from 0x80 up are
// looked up, eight bytes at a time.
long long Bytes_UTF8(const unsigned char* p, int len, const TBytesUTF8& t) {
  long long total = len;
  int i = 0;
  for (; i + 8 <= len; i += 8) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    for (uint64_t altos = v & kAltos; altos; altos &= altos - 1)
      total += t.n[(v >> (__builtin_ctzll(altos) & ~7)) & 0xFF] - 1;
  }
  for (; i < len; i++) total += t.n[p[i]] - 1;
  return total;
}

// Rewrites len bytes of 8-bit text as their total bytes of UTF-8 in place, from the end
// backwards: the write point never falls below the read point, so nothing unread is lost.
void Expande_UTF8(unsigned char* p, int len, int total, const TBytesUTF8& t) {
  int r = len, w = total;
  // Once both points meet, what is left is ASCII when every high byte grows.
  while (r > 0 && (w > r || !t.expande)) {
    if (r >= 8) {
      uint64_t v;
      std::memcpy(&v, p + r - 8, 8);
      if (!(v & kAltos)) {
        r -= 8;
        w -= 8;
        std::memcpy(p + w, &v, 8);
        continue;
      }
      // Far enough ahead (eight forms grow by 24 bytes at most): each form goes as four
      // bytes ending at the write point, the spare ones landing on bytes already read.
      if (w - r >= 27) {
        for (int k = 7; k >= 0; k--) {
          unsigned b = (unsigned)(v >> (8 * k)) & 0xFF;
          std::memcpy(p + w - 4, t.forma[b], 4);
          w -= t.n[b];
        }
        r -= 8;
        continue;
      }
    }
    unsigned b = p[--r];
    int m = t.n[b];
    w -= m;
    std::memcpy(p + w, t.forma[b] + 4 - m, (size_t)m);
  }
}

}  // namespace

DString::DString(const wchar_t* wide) {
  if (wide) Lee_Unicode(wide, -1);
}

DString& DString::operator=(const wchar_t* wide) {
  if (!wide) {
    Vacia_Texto();
    return *this;
  }
  return Lee_Unicode(wide, -1);
}

DString& DString::operator+=(const wchar_t* wide) {
  if (!wide) return *this;
  DString tmp;
  tmp.Lee_Unicode(wide, -1);
  return *this += tmp;
}

DString& DString::Lee_Unicode(const wchar_t* text, int n) {
  Vacia_Texto();
  if (!text || n == 0) return *this;
  if (n < 0) n = DUString::wcslen(text);
  if (n == 0) return *this;
  int cp = CodepageConversor(GetCodepage());
  int bytes = UTF16_to_char8(cp, text, n, nullptr, 0);
  Incre_A(bytes + 2, false);
  int r = UTF16_to_char8(cp, text, n, str, bytes + 1);
  GuardaLongitud(-1);  // a zero unit ends the text early
  if (r <= 0 || !str[0]) *this = "utf16 error!";
  return *this;
}

void DString::SetCodepage(int from, int to) {
  from = Resuelve_Codepage(from);
  to = Resuelve_Codepage(to);
  SetCodepage(from);
  if (from != to) ChangeCodepage(to);
}

DString& DString::ChangeCodepage(int to) {
  to = Resuelve_Codepage(to);
  int from = GetCodepage();
  if (from == to) return *this;
  int len = Mide();
  if (len) {
    int desde = CodepageConversor(from), hasta = CodepageConversor(to);
    // To UTF-8 from a code page whose bytes convert alone: one pass through a table.
    const TBytesUTF8* t = hasta == 65001 ? Conversor().BytesUTF8De(desde) : nullptr;
    long long total = t ? Bytes_UTF8(reinterpret_cast<unsigned char*>(str), len, *t) : 0;
    if (t && total <= INT32_MAX - 64) {
      Incre_A((int)total + 12, false);
      Expande_UTF8(reinterpret_cast<unsigned char*>(str), len, (int)total, *t);
      Termina((int)total);
      SetCodepage(65001);
      return *this;
    }
    int unidades = char8_to_UTF16(desde, str, len, nullptr, 0);
    if (unidades <= 0) return *this;
    wchar_t* w = new wchar_t[(size_t)unidades + 4];
    if (char8_to_UTF16(desde, str, len, w, unidades + 4) <= 0) {
      delete[] w;
      return *this;
    }
    int nw = LongitudAncha(w, unidades + 4);
    int bytes = UTF16_to_char8(hasta, w, nw, nullptr, 0);
    Incre_A(bytes + 12, false);
    int r = UTF16_to_char8(hasta, w, nw, str, bytes + 10);
    delete[] w;
    GuardaLongitud(-1);
    if (r <= 0) return *this;  // cannot happen with the room asked for; keep the tag honest
  }
  SetCodepage(to == 1 ? 0 : to);
  return *this;
}

int DString::KeyFromUTFToCodepage(int code, int cp) {
  if (cp <= 0) cp = Codepage_Defecto();
  return Conversor().KeyFromUTFToCodepage(code, cp);
}

// ---------------------------------------------------------------------------------------------
// Searches and comparisons that follow the code-page rules

int CDString::search(const BMString& pattern) const {
  return pattern.Busca(str, strlen());
}

int CDString::strstrpos(const char* pattern, int off, bool whole_word, bool ignore_case,
                        bool ignore_accents, int cp) const {
  if (!str || !pattern) return -1;
  int len = strlen(), m = (int)std::strlen(pattern);
  if (off < 0) off = 0;
  if (off > len) return -1;
  if (!whole_word && !ignore_case && !ignore_accents) {
    const char* p = std::strstr(str + off, pattern);
    return p ? (int)(p - str) : -1;
  }
  const TCodePageHelper& conv = Conversor();
  for (int p = off; p <= len - m; p++) {
    int k = 0;
    for (; k < m; k++) {
      char c = str[p + k];
      if (ignore_accents) c = conv.SimplifyText(c, cp, false);
      if (ignore_case) c = (char)::toupper((unsigned char)c);
      if (c != pattern[k]) break;
    }
    if (k < m) continue;
    if (whole_word) {
      if (p > 0 && IsLetraID((unsigned char)str[p - 1])) continue;
      if (p + m < len && IsLetraID((unsigned char)str[p + m])) continue;
    }
    return p;
  }
  return -1;
}

int Dstrcmpi(const char* a, const char* b) {
  DString x(a ? a : ""), y(b ? b : "");
  int cp = Codepage_Defecto();
  x.SetCodepage(cp);
  y.SetCodepage(cp);
  x.A_Mayusculas(true);
  y.A_Mayusculas(true);
  return std::strcmp(x.c_str(), y.c_str());
}

int CDString::Strcmpi(const char* text) const {
  bool vacio = !strlen();
  if (!text || !*text) return vacio ? 0 : 1;
  if (vacio) return 1;
  return Dstrcmpi(str, text);
}

int CDString::CompareNoCase(const wchar_t* wide) const {
  DString t(wide);
  return Strcmpi(t.c_str());
}

// ---------------------------------------------------------------------------------------------
// Case and letter rules (the code page is kept)

DString& DString::A_Mayusculas(bool flag) {
  if (strlen()) Conversor().ToUpper(*this, GetCodepage(), flag);
  return *this;
}

DString& DString::A_Minusculas(bool flag) {
  if (strlen()) Conversor().ToLower(*this, GetCodepage(), flag, true);
  return *this;
}

DString& DString::ProperCase() {
  if (!str) return *this;
  const TCodePageHelper& conv = Conversor();
  int cp = GetCodepage();
  bool inicio = true;
  for (char* p = str; *p; p++) {
    char c = inicio ? conv.ToUpper(*p, cp) : conv.ToLower(*p, cp);
    if (c) *p = c;
    inicio = *p == ' ' || *p == '-';
  }
  return *this;
}

DString& DString::Elimina_Caracteres_128() {
  if (!str) return *this;
  const TCodePageHelper& conv = Conversor();
  int cp = GetCodepage();
  for (char* p = str; *p; p++) {
    char c = conv.SimplifyText(*p, cp, true);
    if (c) *p = c;
  }
  return *this;
}

bool DString::SimplificaAcentosEnyesEtc() {
  return strlen() ? Conversor().SimplifyText(*this, GetCodepage(), false) : false;
}

bool DString::ExpandeEnyesStrassenEtc() {
  return strlen() ? Conversor().ExpandText(*this, GetCodepage()) : false;
}

// ---------------------------------------------------------------------------------------------
// Splitting and joining

namespace {

// The common walk of the splits; mantiene: each part keeps the separator that ended it.
int Separa(const char* t, int len, const char* seps, Vector<DString>& list, int max,
           bool keep_empty, int cp, bool mantiene) {
  list.Vacia(list.Borrar());
  if (!seps) seps = "";
  char ultimo_sep = *seps ? seps[std::strlen(seps) - 1] : 0;
  auto anyade = [&](int desde, int n) {
    DString& parte = list.Anyade(-1);
    parte.Anyade(t + desde, n);
    parte.SetCodepage(cp);
  };
  int inicio = 0;
  for (int i = 0; i < len; i++) {
    if (!std::strchr(seps, t[i])) continue;
    if (!keep_empty && i == 0) continue;
    if (max > 0 && list.Numero() >= max) break;
    if (i > inicio || keep_empty) anyade(inicio, i - inicio + (mantiene ? 1 : 0));
    inicio = i + 1;
  }
  if (inicio < len) {
    if (max <= 0 || list.Numero() < max) {
      anyade(inicio, len - inicio);
    } else {
      // The limit was reached: the last part keeps the rest, separator included.
      DString& ultima = list[list.Numero() - 1 + list.Origen()];
      ultima.Anyade(t + inicio - (mantiene ? 0 : 1), len - inicio + (mantiene ? 0 : 1));
    }
    if (mantiene && ultimo_sep) list[list.Numero() - 1 + list.Origen()] << ultimo_sep;
  }
  return list.Numero();
}

}  // namespace

int CDString::Separa_En_Palabras(const char* seps, Vector<DString>& list, int max,
                                 bool keep_empty, int cp) const {
  return Separa(Get_str_null(), strlen(), seps, list, max, keep_empty, cp, false);
}

int CDString::Separa_En_Palabras_SinEspacios(const char* seps, Vector<DString>& list, int max,
                                             bool keep_empty) const {
  int n = Separa(Get_str_null(), strlen(), seps, list, max, keep_empty, 0, false);
  for (int i = 0; i < n; i++) list[i + list.Origen()].Saca_Espacios_AntesDespues();
  return n;
}

int CDString::Separa_En_Palabras_Y_Mantiene(const char* seps, Vector<DString>& list, int max,
                                            bool keep_empty, int cp) const {
  return Separa(Get_str_null(), strlen(), seps, list, max, keep_empty, cp, true);
}

DString& DString::VectorToString(const Vector<DString>& list, const char* sep) {
  if (!sep || !*sep) sep = ",";
  Vacia_Texto();
  for (int i = 0; i < list.Numero(); i++) {
    int pos = i + list.Origen();
    if (!list.Existe(pos)) continue;
    if (strlen()) *this << sep;
    *this << list[pos];
  }
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Plain files

bool DString::Grava(FILE* f) const {
  if (!f) return false;
  int n = strlen();
  if (n > 32767) n = 32767;  // the length field is a signed 16-bit value
  unsigned char l[2] = {(unsigned char)(n & 0xFF), (unsigned char)(n >> 8)};
  bool ok = std::fwrite(l, 1, 2, f) == 2;
  ok = ok && (n == 0 || std::fwrite(str, 1, (size_t)n, f) == (size_t)n);
  return ok && std::fputc('\n', f) != EOF;
}

bool DString::Lee(FILE* f, int max) {
  if (!f) return false;
  unsigned char l[2];
  if (std::fread(l, 1, 2, f) != 2) return false;
  int n = (int16_t)(uint16_t)(l[0] | l[1] << 8);
  if (n < 0 || n > max) return false;
  DString tmp;
  tmp.Incre_A(n + 2, false);
  if (std::fread(tmp.str, 1, (size_t)n + 1, f) != (size_t)n + 1) return false;
  tmp.str[n + 1] = 0;
  if (char* lf = std::strchr(tmp.str, '\n')) *lf = 0;
  *this = tmp.str;
  return true;
}
