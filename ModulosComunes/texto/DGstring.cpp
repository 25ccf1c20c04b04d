#include "ModulosComunes/texto/DGstring.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ModulosComunes/texto/DGstring_interno.h"

const char CDString::texto_vacio[1] = {0};

// ---------------------------------------------------------------------------------------------
// Reading side

int CDString::GetCodepage() const {
  int cp = f_codepageC();
  return cp ? cp : Codepage_Defecto();
}

int CDString::strlen() const { return str ? (int)std::strlen(str) : 0; }

char CDString::operator[](int pos) const {
  if (!str || pos < 0) return 0;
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

void DString::Libera_Bloque(char* text) {
  if (text) std::free(reinterpret_cast<TCabeceraDString*>(text) - 1);
}

void DString::Crea_Bloque(int capacidad) {
  // One spare byte past the capacity, so even a block of capacity 0 holds its terminator.
  void* p = std::malloc(sizeof(TCabeceraDString) + (size_t)capacidad + 1);
  if (!p) throw std::bad_alloc();
  TCabeceraDString* h = static_cast<TCabeceraDString*>(p);
  h->capacidad = capacidad;
  h->codepage = (uint16_t)Codepage_Defecto();
  h->decimales = 1;
  str = reinterpret_cast<char*>(h + 1);
  str[0] = 0;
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
  TCabeceraDString* h = Cabecera();
  if (h->capacidad >= req) return;
  long long cap = grow ? req * 3 / 2 + 11 : req;
  if (cap > INT32_MAX - 64) cap = INT32_MAX - 64;
  if (cap < req) throw std::bad_alloc();
  void* p = std::realloc(h, sizeof(TCabeceraDString) + (size_t)cap + 1);
  if (!p) throw std::bad_alloc();
  h = static_cast<TCabeceraDString*>(p);
  h->capacidad = (int32_t)cap;
  str = reinterpret_cast<char*>(h + 1);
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
  if (o.strlen()) Anyade(o.Get_str(), -1);
}

DString::DString(const DString& o) {
  int n = o.strlen();
  if (!n) return;
  Anyade(o.str, n);
  Cabecera()->codepage = (uint16_t)o.GetCodepage();
}

DString::DString(DString&& o) noexcept {
  if (o.strlen()) {
    str = o.str;
    o.str = nullptr;
    if (!Cabecera()->codepage) Cabecera()->codepage = (uint16_t)Codepage_Defecto();
  }
}

void DString::Asigna(const char* text, int len) {
  if (len <= 0) {
    if (str) str[0] = 0;
    return;
  }
  if (text >= str && str && text < str + clentot()) {
    // Self-assignment of a part of our own text: the block may move while it grows.
    DString tmp(text);
    Asigna(tmp.str, len);
    return;
  }
  Incre_A(len + 1, false);
  std::memcpy(str, text, (size_t)len);
  str[len] = 0;
}

DString& DString::operator=(const char* text) {
  Asigna(text, text ? (int)std::strlen(text) : 0);
  return *this;
}

DString& DString::operator=(const CDString& o) {
  if (&o != this) Asigna(o.Get_str(), o.strlen());
  return *this;
}

DString& DString::operator=(const DString& o) {
  if (&o == this) return *this;
  Asigna(o.str, o.strlen());
  if (str) Cabecera()->codepage = (uint16_t)o.GetCodepage();
  return *this;
}

DString& DString::operator=(DString&& o) noexcept {
  if (&o == this) return *this;
  if (!o.strlen()) {
    if (str) str[0] = 0;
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
    if (str) str[0] = 0;
    return *this;
  }
  // Copy up to the source's terminator, never reading past it.
  int len = 0;
  while (len < n && src[len]) len++;
  Asigna(src, len);
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Appending

DString& DString::Anyade(const char* text, int n) {
  if (!text) return *this;
  if (n < 0) n = (int)std::strlen(text);
  if (!n) return *this;
  int len = strlen();
  if (str && text >= str && text < str + clentot()) {
    // Appending a piece of ourselves: copy it first, the block may move.
    DString tmp;
    tmp.Anyade(text, n);
    return Anyade(tmp.str, n);
  }
  Incre_A(len + n, true);
  std::memcpy(str + len, text, (size_t)n);
  str[len + n] = 0;
  return *this;
}

DString& DString::operator<<(const DString& o) {
  if (!strlen()) {
    // An empty string takes the code page of what it receives.
    Incre_A(o.strlen(), true);
    Cabecera()->codepage = (uint16_t)o.GetCodepage();
  }
  return Anyade(o.str, -1);
}

DString& DString::operator+=(const DString& o) {
  if (!o.str) return *this;
  return *this << o;
}

DString& DString::operator<<(char ch) {
  if (!ch) return *this;
  int len = strlen();
  Incre_A(len + 1, true);
  str[len] = ch;
  str[len + 1] = 0;
  return *this;
}

DString& DString::operator<<(int value) {
  char buf[40];
  Ditoa(value, buf, 10);
  return Anyade(buf, -1);
}

DString& DString::operator<<(long long value) {
  char buf[32];
  char* p = buf + sizeof buf;
  *--p = 0;
  unsigned long long u = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
  do {
    *--p = (char)('0' + u % 10);
    u /= 10;
  } while (u);
  if (value < 0) *--p = '-';
  return Anyade(p, -1);
}

DString& DString::operator<<(unsigned long value) {
  char buf[32];
  char* p = buf + sizeof buf;
  *--p = 0;
  do {
    *--p = (char)('0' + value % 10);
    value /= 10;
  } while (value);
  return Anyade(p, -1);
}

DString& DString::operator<<(unsigned value) { return *this << (unsigned long)value; }

DString& DString::operator<<(double value) {
  char buf[512];
  Dformat_real(buf, sizeof buf, value, prec_floatC());
  // Appended as a DString: an empty target takes the current default code page.
  if (!strlen()) {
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
  return str[pos];
}

char* DString::Ultimo_Caracter() {
  if (!str) Incre_A(0, true);
  int n = strlen();
  return n ? str + n - 1 : str;
}

void DString::rellena(char ch, int n) {
  if (n <= 0) return;
  int len = strlen();
  Incre_A(n, true);
  std::memset(str, ch, (size_t)n);
  if (len <= n) str[n] = 0;
}

// ---------------------------------------------------------------------------------------------

int Codepage_Defecto() { return 65001; }
