// The JSON tree: building, lookups, the parser and the printer.
#include "ModulosComunes/config/json.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "ModulosComunes/sistema/piezas_mapeadas.h"
#include "ModulosComunes/texto/codepages.h"

// ---------------------------------------------------------------------------------------------
// Memory of a read
//
// A parse puts its nodes and texts in large pieces of memory: texts from the start of a
// piece upward, nodes from its end downward. The node the parse was called on owns them through
// the handle in its name, and they go with it. Nodes in a piece sit on 64-byte boundaries;
// a node made on its own sits 8 bytes past a 16-byte boundary, which tells the two apart
// when a node is deleted.

// Counts every change that can give a parsed tree something of its own to free: a node made
// on its own, a text set, a node linked in, a read into an existing node. A tree whose read
// ended after the last such change holds only what its memory holds, and is freed without
// visiting its nodes.
static std::atomic<uint64_t> gCambios{0};

inline void Cambio() { gCambios.fetch_add(1, std::memory_order_relaxed); }

struct TMemoriaJSON {
  struct TPieza {
    TPieza* anterior;
    size_t tam;
    bool mapeada;
  };
  char* nombre = nullptr;  // the owner's own name, a heap copy
  uint64_t cambios = 0;    // the count of changes when the last read into it ended
  TPieza* piezas = nullptr;
  char* textos = nullptr;  // where the next text goes
  char* nodos = nullptr;   // the last node placed
};

namespace {

const size_t kNodo = 64;
static_assert(sizeof(CJSON) == kNodo, "a node fills one slot of a piece");
const size_t kCabeceraPieza = 64;
const size_t kPiezaMinima = 4096;

TMemoriaJSON::TPieza* NuevaPieza(size_t tam) {
  void* m = nullptr;
  bool mapeada = false;
  if (tam >= kPiezaMapeadaMinima) {
    size_t t = tam;
    m = Toma_Pieza_Mapeada(t);
    if (m) {
      tam = t;
      mapeada = true;
    }
  }
  if (!m) {
    tam = (tam + kNodo - 1) / kNodo * kNodo;
    m = std::aligned_alloc(kNodo, tam);
    if (!m) throw std::bad_alloc();
  }
  TMemoriaJSON::TPieza* p = static_cast<TMemoriaJSON::TPieza*>(m);
  p->anterior = nullptr;
  p->tam = tam;
  p->mapeada = mapeada;
  return p;
}

void LiberaMemoria(TMemoriaJSON* m) {
  TMemoriaJSON::TPieza* p = m->piezas;
  while (p) {
    TMemoriaJSON::TPieza* a = p->anterior;
    if (p->mapeada) {
      Suelta_Pieza_Mapeada(p, p->tam);
    } else {
      std::free(p);
    }
    p = a;
  }
  std::free(m->nombre);
  delete m;
}

char* CopiaPropia(const char* t) {
  if (!t || !*t) return nullptr;
  size_t n = std::strlen(t) + 1;
  char* c = static_cast<char*>(std::malloc(n));
  if (!c) throw std::bad_alloc();
  std::memcpy(c, t, n);
  return c;
}

}  // namespace

const char* TTextoJSON::TextoMarcado() const {
  if (p_ & kPropio) return reinterpret_cast<const char*>(p_ & ~kMarcas);
  const char* n = reinterpret_cast<TMemoriaJSON*>(p_ & ~kMarcas)->nombre;
  return n ? n : "";
}

void TTextoJSON::Libera() {
  if (p_ & kPropio) std::free(reinterpret_cast<char*>(p_ & ~kMarcas));
  else if (p_ & kMemoria) LiberaMemoria(reinterpret_cast<TMemoriaJSON*>(p_ & ~kMarcas));
  p_ = 0;
}

TTextoJSON& TTextoJSON::operator=(const char* texto) {
  Cambio();
  // Copied first: the text may be this one's own.
  char* c = CopiaPropia(texto);
  if (p_ & kMemoria) {
    TMemoriaJSON* m = reinterpret_cast<TMemoriaJSON*>(p_ & ~kMarcas);
    std::free(m->nombre);
    m->nombre = c;
    return *this;
  }
  Libera();
  if (c) p_ = reinterpret_cast<uintptr_t>(c) | kPropio;
  return *this;
}

void* CJSON::operator new(size_t n) {
  Cambio();
  void* m = std::aligned_alloc(16, (n + 8 + 15) / 16 * 16);
  if (!m) throw std::bad_alloc();
  return static_cast<char*>(m) + 8;
}

void CJSON::Suelta(void* p) noexcept { std::free(static_cast<char*>(p) - 8); }

// A chain of siblings and everything under them. Siblings go one after another (a long
// array must not cost one stack frame per item); a node of a parse that holds nothing of
// its own needs no destructor at all, its memory going with the parse's.
void CJSON::BorraCadena(CJSON* n) {
  while (n) {
    CJSON* s = n->next;
    if (n->child) BorraCadena(n->child);
    if ((reinterpret_cast<uintptr_t>(n) & 8) || ((n->name.p_ | n->valuestring.p_) & TTextoJSON::kMarcas)) {
      n->child = nullptr;
      n->next = nullptr;
      delete n;
    }
    n = s;
  }
}

CJSON::~CJSON() {
  if (child) {
    bool intacto = (name.p_ & TTextoJSON::kMemoria) &&
                   reinterpret_cast<TMemoriaJSON*>(name.p_ & ~TTextoJSON::kMarcas)->cambios ==
                       gCambios.load(std::memory_order_relaxed);
    if (!intacto) BorraCadena(child);
  }
  if (next) BorraCadena(next);
}

// ---------------------------------------------------------------------------------------------
// Creation

namespace {

CJSON* Nuevo(int tipo) {
  CJSON* n = new CJSON;
  n->type = tipo;
  return n;
}

int32_t Trunca32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return (int32_t)x;
}

int64_t Trunca64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return (int64_t)x;
}

void PonNumero(CJSON* n, double x) {
  n->valuedouble = x;
  n->valueint = Trunca32(x);
  n->valueint64 = Trunca64(x);
}

// The same for a value below 10^15 in magnitude, which no limit cuts.
void PonNumeroCorto(CJSON* n, double x) {
  n->valuedouble = x;
  int64_t e = (int64_t)x;
  n->valueint64 = e;
  n->valueint = e > INT32_MAX ? INT32_MAX : e < INT32_MIN ? INT32_MIN : (int32_t)e;
}

// Names compared upper-cased by the default code page's rules.
bool MismoNombre(const char* a, const char* b) {
  DString x(a), y(b ? b : "");
  x.A_Mayusculas();
  y.A_Mayusculas();
  return x.Strcmp(y.c_str()) == 0;
}

}  // namespace

CJSON* CJSON::CreateObject() { return Nuevo(JSON_Object); }
CJSON* CJSON::CreateArray() { return Nuevo(JSON_Array); }
CJSON* CJSON::CreateTrue() { return Nuevo(JSON_True); }
CJSON* CJSON::CreateFalse() { return Nuevo(JSON_False); }
CJSON* CJSON::CreateNull() { return Nuevo(JSON_NULL); }

CJSON* CJSON::CreateString(const char* texto) {
  CJSON* n = Nuevo(JSON_String);
  if (texto) n->valuestring = texto;
  return n;
}

CJSON* CJSON::CreateNumber(double x) {
  CJSON* n = Nuevo(JSON_Number);
  PonNumero(n, x);
  return n;
}

// ---------------------------------------------------------------------------------------------
// Building

void CJSON::Append(CJSON* item) {
  if (!child) {
    child = item;
    item->prev = nullptr;
    return;
  }
  CJSON* c = child;
  while (c->next) c = c->next;
  c->next = item;
  item->prev = c;
}

bool CJSON::AddItemToArray(CJSON* item) {
  Cambio();
  if (!item || (type != JSON_Array && type != JSON_Object)) return false;
  Append(item);
  return true;
}

bool CJSON::AddItemToObject(const char* nombre, CJSON* item) {
  Cambio();
  if (!item || type != JSON_Object) return false;
  item->name = nombre ? nombre : "";
  Append(item);
  return true;
}

namespace {
bool AnyadeNuevo(CJSON& o, const char* nombre, CJSON* n) {
  if (o.AddItemToObject(nombre, n)) return true;
  delete n;
  return false;
}
}  // namespace

bool CJSON::AddStringToObject(const char* nombre, const char* texto) {
  if (type != JSON_Object) return false;
  return AnyadeNuevo(*this, nombre, CreateString(texto));
}
bool CJSON::AddNumberToObject(const char* nombre, double x) {
  if (type != JSON_Object) return false;
  return AnyadeNuevo(*this, nombre, CreateNumber(x));
}
bool CJSON::AddTrueToObject(const char* nombre) {
  if (type != JSON_Object) return false;
  return AnyadeNuevo(*this, nombre, CreateTrue());
}
bool CJSON::AddFalseToObject(const char* nombre) {
  if (type != JSON_Object) return false;
  return AnyadeNuevo(*this, nombre, CreateFalse());
}
bool CJSON::AddNullToObject(const char* nombre) {
  if (type != JSON_Object) return false;
  return AnyadeNuevo(*this, nombre, CreateNull());
}

void CJSON::SuffixObject(CJSON* item) {
  Cambio();
  next = item;
  if (item) item->prev = this;
}

CJSON* CJSON::Unlink(CJSON* item) {
  if (item->prev) item->prev->next = item->next;
  if (item->next) item->next->prev = item->prev;
  if (item == child) child = item->next;
  item->prev = item->next = nullptr;
  return item;
}

bool CJSON::DeleteItemFromArray(CJSON* item) {
  if (!item || (type != JSON_Array && type != JSON_Object)) return false;
  // Only a child of this node may be unlinked from it.
  CJSON* c = child;
  while (c && c != item) c = c->next;
  if (!c) return false;
  delete Unlink(item);
  return true;
}

bool CJSON::DeleteItemFromArray(int n) {
  if (type != JSON_Array && type != JSON_Object) return false;
  CJSON* c = child;
  for (int i = 0; c && i < n; i++) c = c->next;
  if (!c) return false;
  delete Unlink(c);
  return true;
}

bool CJSON::DeleteItemFromObject(const char* nombre) {
  if (type != JSON_Object) return false;
  for (CJSON* c = child; c; c = c->next)
    if (MismoNombre(c->name, nombre)) {
      delete Unlink(c);
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Reading

int CJSON::GetArraySize() const {
  if (type != JSON_Array) return 0;
  int n = 0;
  for (CJSON* c = child; c; c = c->next) n++;
  return n;
}

CJSON* CJSON::GetArrayItem(int n) const {
  if (type != JSON_Array || n < 0) return nullptr;
  CJSON* c = child;
  while (c && n-- > 0) c = c->next;
  return c;
}

CJSON* CJSON::GetObjectItem(const char* nombre) const {
  if (type != JSON_Object) return nullptr;
  for (CJSON* c = child; c; c = c->next)
    if (MismoNombre(c->name, nombre)) return c;
  return nullptr;
}

int CJSON::GetObjectValueInt(const char* nombre) const {
  CJSON* c = GetObjectItem(nombre);
  return c ? c->valueint : 0;
}
int64_t CJSON::GetObjectValueInt64(const char* nombre) const {
  CJSON* c = GetObjectItem(nombre);
  return c ? c->valueint64 : 0;
}
double CJSON::GetObjectValueDouble(const char* nombre) const {
  CJSON* c = GetObjectItem(nombre);
  return c ? c->valuedouble : 0;
}
bool CJSON::GetObjectValueTrue(const char* nombre) const {
  CJSON* c = GetObjectItem(nombre);
  return c && c->type == JSON_True;
}
const char* CJSON::GetObjectValueString(const char* nombre) const {
  CJSON* c = GetObjectItem(nombre);
  return c ? c->valuestring.c_str() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Parser

namespace {

// Bytes that may stand between tokens (every control byte and the space, as before), and
// bytes that end a run of plain string text: the quote, the backslash, control bytes and
// the terminator.
struct TTablas {
  bool blanco[256];
  bool finTexto[256];
  TTablas() {
    for (int c = 0; c < 256; c++) {
      blanco[c] = c >= 1 && c <= 32;
      finTexto[c] = c < 32 || c == '"' || c == '\\';
    }
  }
};
const TTablas kTablas;

// Up to four hexadecimal digits; never past the end of the text.
const char* Hex4(const char* p, uint32_t& v) {
  v = 0;
  for (int i = 0; i < 4; i++, p++) {
    int c = (unsigned char)*p, d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    v = v * 16 + (uint32_t)d;
  }
  return p;
}

// Power of ten of the first significant digit of a number in plain text.
long OrdenDecimal(const std::string& t) {
  size_t ini = t[0] == '-' ? 1 : 0;
  size_t e = t.find('e');
  long exponente = e == std::string::npos ? 0 : std::strtol(t.c_str() + e + 1, nullptr, 10);
  std::string m = t.substr(ini, e == std::string::npos ? std::string::npos : e - ini);
  size_t punto = m.find('.');
  std::string entera = m.substr(0, punto);
  std::string fraccion = punto == std::string::npos ? "" : m.substr(punto + 1);
  size_t a = entera.find_first_not_of('0');
  if (a != std::string::npos) return (long)(entera.size() - a) - 1 + exponente;
  size_t b = fraccion.find_first_not_of('0');
  if (b == std::string::npos) return 0;
  return -(long)b - 1 + exponente;
}

inline bool Cifra(char c) { return c >= '0' && c <= '9'; }

// The text t of a number, converted correctly rounded whatever the locale's decimal point.
double Convierte(const char* t, size_t n) {
  double x = 0;
  auto r = std::from_chars(t, t + n, x);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large is infinite, too small is zero; the sign stays.
    std::string s(t, n);
    x = OrdenDecimal(s) > 0 ? HUGE_VAL : 0.0;
    if (s[0] == '-') x = -x;
  }
  return x;
}

// Powers of ten that a double holds exactly.
const double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

struct TLectorJSON {
  const char* fallo = nullptr;  // where the text stopped making sense
  const char* fin;              // the end of the input: wide reads stay before it
  size_t largo;                 // the input's length, for the size of the first piece
  int profundidad = 0;
  TMemoriaJSON* mem;
  char* textos;  // the memory's cursors, kept here during the read
  char* nodos;
  std::string trozo;  // a text with escapes, decoded; kept for its capacity

  TLectorJSON(TMemoriaJSON* m, const char* inicio, size_t n)
      : fin(inicio + n), largo(n), mem(m), textos(m->textos), nodos(m->nodos) {}
  ~TLectorJSON() {
    mem->nodos = nodos;
    mem->textos = textos;
  }

  const char* Falla(const char* p) {
    if (!fallo) fallo = p;
    return nullptr;
  }
  static const char* Salta(const char* p) {
    while (kTablas.blanco[(unsigned char)*p]) p++;
    return p;
  }

  // A piece with room for at least n more bytes.
  void Crece(size_t n) {
    // The first piece is sized for the whole input (usual texts take about six bytes of
    // tree per byte, and pages never written cost nothing); each further one doubles.
    size_t tam = mem->piezas ? mem->piezas->tam * 2 : largo * 8 + kPiezaMinima;
    if (tam < n + kCabeceraPieza + kNodo) tam = n + kCabeceraPieza + kNodo;
    TMemoriaJSON::TPieza* p = NuevaPieza(tam);
    p->anterior = mem->piezas;
    mem->piezas = p;
    textos = reinterpret_cast<char*>(p) + kCabeceraPieza;
    nodos = reinterpret_cast<char*>(p) + p->tam;
  }
  CJSON* Nodo() {
    if ((size_t)(nodos - textos) < kNodo) Crece(kNodo);
    nodos -= kNodo;
    return ::new (nodos) CJSON;
  }
  // n bytes of text and a terminator; the next text starts four-byte aligned, so the word
  // that points at a text keeps its marks clear. Room for sixteen more bytes is kept, so a
  // short text is copied in one move and its tail overwritten by the next.
  char* Hueco(size_t n) {
    if ((size_t)(nodos - textos) < n + 20) Crece(n + 20);
    char* d = textos;
    textos = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(d) + n + 4) & ~(uintptr_t)3);
    return d;
  }
  void PonTexto(TTextoJSON& out, const char* t, size_t n) {
    char* d = Hueco(n);
    std::memcpy(d, t, n);
    d[n] = 0;
    out.p_ = reinterpret_cast<uintptr_t>(d);
  }

  const char* Valor(CJSON* n, const char* p);
  const char* Texto(TTextoJSON& out, const char* p);
  const char* Escapes(TTextoJSON& out, const char* ini, const char* p);
  const char* Numero(CJSON* n, const char* p);
  const char* Lista(CJSON* n, const char* p, char cierre);
};

const char* TLectorJSON::Texto(TTextoJSON& out, const char* p) {
  if (*p != '"') return Falla(p);
  const char* ini = ++p;
  // Plain text, the usual case, is copied once straight from the input, found sixteen
  // bytes at a time while they lie inside it.
#ifdef __SSE2__
  const __m128i comilla = _mm_set1_epi8('"'), barra = _mm_set1_epi8('\\');
  const __m128i control = _mm_set1_epi8(31);
  while (fin - p >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i f = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comilla), _mm_cmpeq_epi8(v, barra)),
                             _mm_cmpeq_epi8(_mm_max_epu8(v, control), control));
    int m = _mm_movemask_epi8(f);
    if (m) {
      p += __builtin_ctz((unsigned)m);
      if (p - ini < 16 && *p == '"') {
        // The whole text is in v.
        size_t n = (size_t)(p - ini);
        char* d = Hueco(n);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
        d[n] = 0;
        out.p_ = reinterpret_cast<uintptr_t>(d);
        return p + 1;
      }
      goto hallado;
    }
    p += 16;
  }
#endif
  while (!kTablas.finTexto[(unsigned char)*p]) p++;
#ifdef __SSE2__
hallado:
#endif
  if (*p == '"') {
    PonTexto(out, ini, (size_t)(p - ini));
    return p + 1;
  }
  if (*p != '\\') return Falla(p);  // cut off by the end of the input or a control byte
  return Escapes(out, ini, p);
}

const char* TLectorJSON::Escapes(TTextoJSON& out, const char* ini, const char* p) {
  std::string& r = trozo;
  r.assign(ini, (size_t)(p - ini));
  while (*p && *p != '"' && (unsigned char)*p >= 32) {
    if (*p != '\\') {
      const char* q = p;
      while (!kTablas.finTexto[(unsigned char)*q]) q++;
      r.append(p, (size_t)(q - p));
      p = q;
      continue;
    }
    p++;
    if (!*p) break;
    char e = *p++;
    switch (e) {
      case 'b': r += '\b'; break;
      case 'f': r += '\f'; break;
      case 'n': r += '\n'; break;
      case 'r': r += '\r'; break;
      case 't': r += '\t'; break;
      case 'u': {
        uint32_t u;
        p = Hex4(p, u);
        // A surrogate pair is one character; a lone half is not a character at all.
        if (u >= 0xD800 && u <= 0xDBFF && p[0] == '\\' && p[1] == 'u') {
          uint32_t v;
          const char* q = Hex4(p + 2, v);
          if (v >= 0xDC00 && v <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
            p = q;
          }
        }
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
        if (u == 0) break;  // a text cannot hold a zero byte
        char b[5];
        int k = TCodePageHelper::PutChar(u, b);
        r.append(b, (size_t)k);
        break;
      }
      default: r += e;
    }
  }
  // A text the end of the input or a control byte cuts off is no string.
  if (*p != '"') return Falla(p);
  PonTexto(out, r.data(), r.size());
  return p + 1;
}

const char* TLectorJSON::Numero(CJSON* n, const char* p) {
  {
    // The usual forms first, read in one pass: "-12", "0.25", "4.5". Up to fifteen digits
    // make an integer a double holds exactly, and so is a power of ten up to 10^22: one
    // division then rounds as correctly as the full conversion. Anything else (more
    // digits, an exponent, leading zeros) takes the general way below.
    const char* q = p;
    bool negativo = *q == '-';
    q += negativo;
    uint64_t v = 0;
    const char* d0 = q;
    if (*q == '0') {
      q++;
      d0 = q;
      if (Cifra(*q)) goto general;
    } else {
      while (Cifra(*q)) v = v * 10 + (uint64_t)(*q++ - '0');
      if (q == d0) goto general;
    }
    {
      size_t cifras = (size_t)(q - d0), decimales = 0;
      if (*q == '.' && Cifra(q[1])) {
        const char* f0 = ++q;
        while (Cifra(*q)) v = v * 10 + (uint64_t)(*q++ - '0');
        decimales = (size_t)(q - f0);
      }
      if (*q == 'e' || *q == 'E' || cifras + decimales > 15) goto general;
      n->type = CJSON::JSON_Number;
      if (!decimales) {
        int64_t e = negativo ? -(int64_t)v : (int64_t)v;
        n->valuedouble = negativo ? -(double)v : (double)v;
        n->valueint64 = e;
        n->valueint = e > INT32_MAX ? INT32_MAX : e < INT32_MIN ? INT32_MIN : (int32_t)e;
        return q;
      }
      double x = (double)v / kPotencias[decimales];
      PonNumeroCorto(n, negativo ? -x : x);
      return q;
    }
  }
general:
  const char* ini = p;
  bool negativo = *p == '-';
  if (negativo) p++;
  // One leading zero is skipped; a second one ends the number.
  bool cero = *p == '0';
  if (cero) p++;
  const char* d0 = p;
  if (*p >= '1' && *p <= '9')
    while (Cifra(*p)) p++;
  if (!cero && p == d0) return Falla(p);  // a lone "-"
  const char* finEntera = p;
  bool fraccion = *p == '.' && Cifra(p[1]);
  if (fraccion) {
    p++;
    while (Cifra(*p)) p++;
  }
  bool exponente = *p == 'e' || *p == 'E';
  if (!exponente && !(cero && finEntera > d0)) {
    // The text as it stands is the number's plain form.
    size_t cifras = (size_t)(finEntera - d0);
    size_t decimales = fraccion ? (size_t)(p - finEntera - 1) : 0;
    if (cifras + decimales <= 15) {
      // Up to fifteen digits make an integer a double holds exactly, and so is a power of
      // ten up to 10^22: one division then rounds as correctly as the full conversion.
      int64_t v = 0;
      for (const char* q = d0; q < finEntera; q++) v = v * 10 + (*q - '0');
      if (fraccion)
        for (const char* q = finEntera + 1; q < p; q++) v = v * 10 + (*q - '0');
      double x = decimales ? (double)v / kPotencias[decimales] : (double)v;
      PonNumero(n, negativo ? -x : x);
    } else {
      PonNumero(n, Convierte(ini, (size_t)(p - ini)));
    }
    n->type = CJSON::JSON_Number;
    return p;
  }
  // The rest is gathered into plain text ("-123.45e-6") first.
  std::string t;
  if (negativo) t += '-';
  if (finEntera > d0) t.append(d0, (size_t)(finEntera - d0));
  else t += '0';
  if (fraccion) {
    const char* q = finEntera;
    while (q < p) t += *q++;
  }
  if (exponente) {
    p++;
    char signo = '+';
    if (*p == '+' || *p == '-') signo = *p++;
    // Bounded: beyond this any double is 0 or infinite anyway.
    int e = 0;
    while (Cifra(*p)) {
      if (e < 100000) e = e * 10 + (*p - '0');
      p++;
    }
    t += 'e';
    t += signo;
    t += std::to_string(e);
  }
  PonNumero(n, Convierte(t.data(), t.size()));
  n->type = CJSON::JSON_Number;
  return p;
}

const char* TLectorJSON::Lista(CJSON* n, const char* p, char cierre) {
  bool objeto = cierre == '}';
  n->type = objeto ? CJSON::JSON_Object : CJSON::JSON_Array;
  p = Salta(p + 1);
  if (*p == cierre) return p + 1;
  if (++profundidad > CJSON::MaxProfundidad) return Falla(p);
  CJSON* ultimo = nullptr;
  for (;;) {
    CJSON* item = Nodo();
    if (ultimo) {
      ultimo->next = item;
      item->prev = ultimo;
    } else {
      n->child = item;
    }
    ultimo = item;
    if (objeto) {
      p = Texto(item->name, Salta(p));
      if (!p) return nullptr;
      p = Salta(p);
      if (*p != ':') return Falla(p);
      p = Salta(p + 1);
    } else {
      p = Salta(p);
    }
    p = Valor(item, p);
    if (!p) return nullptr;
    p = Salta(p);
    if (*p == ',') {
      p++;
      continue;
    }
    if (*p == cierre) {
      profundidad--;
      return p + 1;
    }
    return Falla(p);
  }
}

const char* TLectorJSON::Valor(CJSON* n, const char* p) {
  switch (*p) {
    case '"':
      n->type = CJSON::JSON_String;
      return Texto(n->valuestring, p);
    case '{': return Lista(n, p, '}');
    case '[': return Lista(n, p, ']');
    case 'n':
      if (p[1] == 'u' && p[2] == 'l' && p[3] == 'l') {
        n->type = CJSON::JSON_NULL;
        return p + 4;
      }
      break;
    case 'f':
      if (p[1] == 'a' && p[2] == 'l' && p[3] == 's' && p[4] == 'e') {
        n->type = CJSON::JSON_False;
        return p + 5;
      }
      break;
    case 't':
      if (p[1] == 'r' && p[2] == 'u' && p[3] == 'e') {
        n->type = CJSON::JSON_True;
        n->valueint = 1;
        n->valueint64 = 1;
        return p + 4;
      }
      break;
    default:
      if (*p == '-' || Cifra(*p)) return Numero(n, p);
  }
  return Falla(p);
}

bool CJSON::Parse(const DString& texto) {
  DString error;
  return Parse(texto, error);
}

bool CJSON::Parse(const DString& texto, DString& error) {
  if (child) return false;
  Cambio();
  // The memory of the read hangs from this node's name, which keeps the name itself.
  if (!(name.p_ & TTextoJSON::kMemoria)) {
    TMemoriaJSON* m = new TMemoriaJSON;
    m->nombre = CopiaPropia(name.c_str());
    name.Libera();
    name.p_ = reinterpret_cast<uintptr_t>(m) | TTextoJSON::kMemoria;
  }
  TMemoriaJSON* mem = reinterpret_cast<TMemoriaJSON*>(name.p_ & ~TTextoJSON::kMarcas);
  const char* inicio = texto.c_str();
  const char* fallo;
  bool ok;
  {
    TLectorJSON l(mem, inicio, (size_t)texto.strlen());
    ok = l.Valor(this, TLectorJSON::Salta(inicio)) != nullptr;
    fallo = l.fallo;
  }
  mem->cambios = gCambios.load(std::memory_order_relaxed);
  if (ok) return true;
  int linea = 1;
  for (const char* p = inicio; fallo && p < fallo; p++)
    if (*p == '\n') linea++;
  error.Dsprintf("JSON format error (line %d)", linea);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Printer

namespace {

void ImprimeTexto(std::string& o, const char* s) {
  o += '"';
  for (; s && *s; s++) {
    unsigned char c = (unsigned char)*s;
    switch (c) {
      case '"': o += "\\\""; break;
      case '\\': o += "\\\\"; break;
      case 8: o += "\\b"; break;
      case 9: o += "\\t"; break;
      case 10: o += "\\n"; break;
      case 12: o += "\\f"; break;
      case 13: o += "\\r"; break;
      default:
        if (c >= 32) o += (char)c;
    }
  }
  o += '"';
}

void ImprimeNumero(std::string& o, const CJSON& n) {
  double d = n.valuedouble;
  DString t;
  if (!std::isfinite(d)) {
    // JSON has no infinities or NaN: "null" keeps the text readable everywhere.
    o += "null";
    return;
  }
  if (std::fabs((double)n.valueint - d) <= DBL_EPSILON && d <= INT_MAX && d >= INT_MIN)
    t.Dsprintf("%d", n.valueint);
  else if (std::fabs(std::floor(d) - d) <= DBL_EPSILON)
    t.Dsprintf("%.0f", d);
  else if (std::fabs(d) < 1.0e-6 || std::fabs(d) > 1.0e9) {
    // Exponent form with every digit the value needs: six would change it on the next read.
    char b[40];
    auto r = std::to_chars(b, b + sizeof b, d, std::chars_format::scientific);
    o.append(b, r.ptr);
    return;
  }
  else {
    t.Set_prec_float(7);
    t << d;
    // Seven zero decimals read back as a whole number that prints without them: print it
    // that way now, so a second reading prints the same.
    const char* s = t.c_str();
    const char* punto = strchr(s, '.');
    if (punto && punto[1] && strspn(punto + 1, "0") == strlen(punto + 1)) {
      o.append(s, (size_t)(punto - s));
      return;
    }
  }
  o += t.c_str();
}

void Imprime(std::string& o, const CJSON& n, int d, bool fmt) {
  switch (n.type) {
    case CJSON::JSON_False: o += "false"; break;
    case CJSON::JSON_True: o += "true"; break;
    case CJSON::JSON_NULL: o += "null"; break;
    case CJSON::JSON_Number: ImprimeNumero(o, n); break;
    case CJSON::JSON_String: ImprimeTexto(o, n.valuestring.c_str()); break;
    case CJSON::JSON_Array:
      o += '[';
      for (CJSON* c = n.child; c; c = c->next) {
        Imprime(o, *c, d + 1, fmt);
        if (c->next) o += fmt ? ", " : ",";
      }
      o += ']';
      break;
    case CJSON::JSON_Object:
      o += '{';
      if (fmt) o += '\n';
      for (CJSON* c = n.child; c; c = c->next) {
        if (fmt) o.append((size_t)d + 1, '\t');
        ImprimeTexto(o, c->name.c_str());
        o += ':';
        if (fmt) o += '\t';
        Imprime(o, *c, d + 1, fmt);
        if (c->next) o += ',';
        if (fmt) o += '\n';
      }
      if (fmt) o.append((size_t)d, '\t');
      o += '}';
      break;
    default: break;
  }
}

}  // namespace

bool CJSON::Print(DString& salida) const {
  std::string o;
  Imprime(o, *this, 0, true);
  salida = o.c_str();
  return true;
}

bool CJSON::PrintUnformatted(DString& salida) const {
  std::string o;
  Imprime(o, *this, 0, false);
  salida = o.c_str();
  return true;
}
