// Typed values, text tokens, lines, byte-order marks and code pages of the file class.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/tiempo/tiempo.h"

namespace {

// Little-endian bytes of fixed-width values.
template <class T>
void PonLE(unsigned char* b, T v, int n) {
  uint64_t u = (uint64_t)v;
  for (int i = 0; i < n; i++) b[i] = (unsigned char)(u >> (8 * i));
}
template <class T>
T LeeLE(const unsigned char* b, int n) {
  uint64_t u = 0;
  for (int i = 0; i < n; i++) u |= (uint64_t)b[i] << (8 * i);
  return (T)u;
}

// The bytes that end the text of a line: line ends, the comment mark, 0 and 0xFF.
inline bool FinDeTexto(unsigned char c) {
  return c == '\r' || c == '\n' || c == ';' || c == 0 || c == 0xFF;
}

// First byte of [p, e) that ends the text of a line, or e; sixteen bytes at a time. The
// bytes passed over from 0x80 up leave their mark in alto.
const unsigned char* BuscaFinDeTexto(const unsigned char* p, const unsigned char* e, unsigned& alto) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), pc = _mm_set1_epi8(';');
  const __m128i cero = _mm_setzero_si128(), ff = _mm_set1_epi8((char)0xFF);
  for (; e - p >= 16; p += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                             _mm_or_si128(_mm_cmpeq_epi8(v, pc),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, cero), _mm_cmpeq_epi8(v, ff))));
    unsigned altos = (unsigned)_mm_movemask_epi8(v);
    if (unsigned bits = (unsigned)_mm_movemask_epi8(m)) {
      unsigned t = (unsigned)__builtin_ctz(bits);
      alto |= altos & ((1u << t) - 1);
      return p + t;
    }
    alto |= altos;
  }
#endif
  for (; p < e && !FinDeTexto(*p); p++) alto |= *p & 0x80;
  return p;
}

// First byte of [p, e) that is a line end, a zero or 0xFF, or e; sixteen bytes at a time.
const unsigned char* BuscaFinDeLinea(const unsigned char* p, const unsigned char* e) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  const __m128i cero = _mm_setzero_si128(), ff = _mm_set1_epi8((char)0xFF);
  for (; e - p >= 16; p += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                             _mm_or_si128(_mm_cmpeq_epi8(v, cero), _mm_cmpeq_epi8(v, ff)));
    if (unsigned bits = (unsigned)_mm_movemask_epi8(m)) return p + __builtin_ctz(bits);
  }
#endif
  while (p < e && *p != '\r' && *p != '\n' && *p != 0 && *p != 0xFF) p++;
  return p;
}

// Whether n bytes are all ASCII; the last block overlaps the one before instead of a tail.
bool SoloASCII(const char* s, int n) {
#if defined(__SSE2__)
  if (n >= 16) {
    __m128i acc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 16));
    for (int i = 0; i + 16 < n; i += 16)
      acc = _mm_or_si128(acc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    return _mm_movemask_epi8(acc) == 0;
  }
#endif
  uint64_t acc = 0, v;
  if (n >= 8) {
    for (int i = 0; i + 8 < n; i += 8) {
      std::memcpy(&v, s + i, 8);
      acc |= v;
    }
    std::memcpy(&v, s + n - 8, 8);
    acc |= v;
  } else {
    for (int i = 0; i < n; i++) acc |= (unsigned char)s[i];
  }
  return !(acc & 0x8080808080808080ULL);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Byte-order mark and code page

bool TFicheroQRB::Lee_BOM() {
  if (CodepageFitx != -1) return false;
  int64_t p = PosActual64() + NumDevueltos;
  unsigned char b1 = (unsigned char)fgetc_dir();
  if (b1 != 0xEF && b1 != 0xFE && b1 != 0xFF) {
    Posicionate64(p);
    return false;
  }
  unsigned char b2 = (unsigned char)fgetc_dir();
  if ((b1 == 0xFF && b2 == 0xFE) || (b1 == 0xFE && b2 == 0xFF)) {
    CodepageFitx = 0;
    return true;
  }
  unsigned char b3 = (unsigned char)fgetc_dir();
  if (b1 == 0xEF && b2 == 0xBB && b3 == 0xBF) {
    CodepageFitx = 65001;
    return true;
  }
  Posicionate64(p);
  CodepageFitx = 0;
  return false;
}

void TFicheroQRB::Guarda_BOM(int codepage) {
  if (codepage != 65001 || PosActual64() > 0) return;
  static const unsigned char marca[3] = {0xEF, 0xBB, 0xBF};
  PonTokenBin(marca, 3);
}

namespace {

// A text read from a file of code page fitx, in the program's code page; ascii: the text is
// already known to be plain ASCII.
inline void Texto_En_Codepage(int fitx, DString& text, bool ascii) {
  int def = DUString::default_codepage;
  if (fitx < 0 || fitx == def) return;
  // Every code page shares ASCII: plain text only changes its tag.
  if (ascii || SoloASCII(text.c_str(), text.strlen())) {
    if (text.f_codepageC() != def || text.Es_Null()) text.SetCodepage(def);
    return;
  }
  text.SetCodepage(fitx);
  text.ChangeCodepage(def);
}

}  // namespace

void TFicheroQRB::TransformStrCodepage(DString& text) const {
  Texto_En_Codepage(CodepageFitx, text, false);
}

// ---------------------------------------------------------------------------------------------
// Characters

// Used only by the readers of this unit: inlined into their loops.
inline bool TFicheroQRB::LeeCaracter(char& c) {
  if (NumDevueltos > 0) {
    c = Devueltos[--NumDevueltos];
    return true;
  }
  // Fast paths for the common backends; they keep the semantics of fgetc_dir.
  if (cache) {
    if (cachePos >= cacheIni && cachePos < cacheFin) {
      c = (char)cache[cachePos - cacheIni];
      cachePos++;
      return true;
    }
  } else if (fpDirecto && !EnVentana()) {
    int r = getc_unlocked(fpDirecto);
    if (r == EOF) return false;
    c = (char)r;
    return true;
  }
  c = fgetc_dir();
  return !(c == 0 && eof());
}

char TFicheroQRB::fgetc() {
  if (NumDevueltos > 0) return Devueltos[--NumDevueltos];
  return fgetc_dir();
}

void TFicheroQRB::Unget(char c) { Devueltos[NumDevueltos++] = c; }

void TFicheroQRB::Unget(const char* text) {
  if (!text) return;
  for (int i = (int)std::strlen(text) - 1; i >= 0; i--) Unget(text[i]);
}

void TFicheroQRB::Skip(const char* set) {
  char c;
  while (LeeCaracter(c)) {
    if (c == 0 || !set || !std::strchr(set, c)) {
      Unget(c);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Tokens and lines

void TFicheroQRB::get_dato_texto(DString& text) {
  if (!(Modo & mfTexto) || !(Modo & mfLectura)) throw "Error en get_dato_texto";
  if (!sepTablaLista || std::strcmp(Separadores.c_str(), sepTablaTexto) != 0) {
    // The separators changed: rebuild the table of characters that end a token. A set too
    // long to remember is rebuilt on every call.
    std::memset(sepTabla, 0, sizeof(sepTabla));
    for (const unsigned char* p = (const unsigned char*)Separadores.c_str(); *p; p++) sepTabla[*p] = 1;
    sepTabla[(unsigned char)'\r'] = sepTabla[(unsigned char)'\n'] = sepTabla[0] = 1;
    sepTablaLista = Separadores.strlen() < (int)sizeof(sepTablaTexto);
    if (sepTablaLista) std::strcpy(sepTablaTexto, Separadores.c_str());
  }
  const unsigned char* fin = sepTabla;
  // While the bytes come straight from the cache window they are read through a local
  // cursor, and a token found there is copied in one piece; cachePos catches up whenever the
  // window is left and on the way out.
  const unsigned char* p = nullptr;
  const unsigned char* e = nullptr;
  auto abre = [&]() {
    if (cache && NumDevueltos == 0 && cachePos >= cacheIni && cachePos < cacheFin) {
      p = cache + (cachePos - cacheIni);
      e = cache + (cacheFin - cacheIni);
    }
  };
  bool ventana = false;  // the last character came through the cursor
  auto lee = [&](char& c) __attribute__((always_inline)) -> bool {
    if (p < e) {
      c = (char)*p++;
      ventana = true;
      return true;
    }
    if (p) cachePos = cacheIni + (p - cache);
    p = e = nullptr;
    ventana = false;
    if (!LeeCaracter(c)) return false;
    abre();
    return true;
  };
  abre();
  char c;
  bool got = lee(c);
  while (got && fin[(unsigned char)c]) got = lee(c);
  char buf[256];
  int k = 0;
  while (got && !fin[(unsigned char)c]) {
    if (ventana) {
      const unsigned char* b = p - 1;
      const unsigned char* q = p;
      while (q < e && !fin[*q]) q++;
      if (k) text.AnyadeSinCeros(buf, k);
      k = 0;
      text.AnyadeSinCeros((const char*)b, (int)(q - b));
      p = q;
    } else {
      buf[k++] = c;
      if (k == (int)sizeof(buf)) {
        text.AnyadeSinCeros(buf, k);
        k = 0;
      }
    }
    got = lee(c);
  }
  if (k) text.AnyadeSinCeros(buf, k);
  if (p) cachePos = cacheIni + (p - cache);
}

int TFicheroQRB::get_linea(DString& text, int max) {
  const int limite = max > 0 ? max - 1 : MaxLinea;
  // While the bytes come straight from the cache window they are read through a local
  // cursor; cachePos catches up whenever the window is left and on the way out.
  const unsigned char* p = nullptr;
  const unsigned char* e = nullptr;
  if (cache && !EntradaOfuscada && NumDevueltos == 0 && cachePos >= cacheIni && cachePos < cacheFin) {
    p = cache + (cachePos - cacheIni);
    e = cache + (cacheFin - cacheIni);
  }
  bool ventana = false;  // the last character came through the cursor
  bool conto = false;
  auto lee = [&](char& c) __attribute__((always_inline)) -> bool {
    if (p < e) {
      c = (char)*p++;
      ventana = true;
    } else {
      if (p) cachePos = cacheIni + (p - cache);
      p = e = nullptr;
      ventana = false;
      if (!LeeCaracter(c)) return false;
      if (cache && !EntradaOfuscada && NumDevueltos == 0 && cachePos >= cacheIni && cachePos < cacheFin) {
        p = cache + (cachePos - cacheIni);
        e = cache + (cacheFin - cacheIni);
      }
    }
    if (EntradaOfuscada) c ^= (char)MascaraOfuscada;
    conto = c == '\r' || (c == '\n' && UltimoCaracter != '\r');
    if (conto) NumLineas++;
    UltimoCaracter = c;
    return true;
  };
  int num;
  unsigned alto;  // a byte from 0x80 up may be in the text
  for (;;) {
    text = "";
    alto = 0;
    char c;
    bool got = lee(c);
    while (got && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) got = lee(c);
    char buf[512];
    int k = 0, guardados = 0;
    while (got && !FinDeTexto((unsigned char)c)) {
      if (ventana) {
        // The character and the rest of the line inside the window, copied in one piece.
        const unsigned char* b = p - 1;
        alto |= *b & 0x80;
        const unsigned char* q = BuscaFinDeTexto(p, e, alto);
        int tomar = (int)std::min<int64_t>(q - b, limite - guardados);
        if (tomar > 0) {
          if (k) text.AnyadeSinCeros(buf, k);
          k = 0;
          text.AnyadeSinCeros((const char*)b, tomar);
          guardados += tomar;
        }
        p = q;
        UltimoCaracter = (char)q[-1];
      } else if (guardados < limite) {
        alto |= (unsigned char)c & 0x80;
        buf[k++] = c;
        guardados++;
        if (k == (int)sizeof(buf)) {
          text.AnyadeSinCeros(buf, k);
          k = 0;
        }
      }
      got = lee(c);
    }
    if (k) text.AnyadeSinCeros(buf, k);
    num = NumLineas - ((got && conto) ? 1 : 0);
    if (got && c == ';') {
      // The comment runs to the line end, which is consumed and counted.
      while ((got = lee(c)) && c != '\r' && c != '\n') {
      }
    }
    if (text.strlen() > 0 || !got) break;
  }
  if (p) cachePos = cacheIni + (p - cache);
  int n = text.strlen();
  const char* s = text.c_str();
  int fin = n;
  while (fin > 0 && (s[fin - 1] == ' ' || s[fin - 1] == '\t')) fin--;
  if (fin == 4 && std::memcmp(s, "VOID", 4) == 0) fin = 0;
  if (fin < n) text.Elimina(fin, n - fin);
  Texto_En_Codepage(CodepageFitx, text, !alto);
  return num;
}

bool TFicheroQRB::get_linea_CR(DString& text) {
  // A line whose end and the character after it lie in the cache window, with no byte the
  // loop below drops, is taken in one piece; anything else goes the character way.
  if (NumDevueltos == 0 && cache && cachePos >= cacheIni && cachePos < cacheFin) {
    const unsigned char* b = cache + (cachePos - cacheIni);
    const unsigned char* e = cache + (cacheFin - cacheIni);
    const unsigned char* q = BuscaFinDeLinea(b, e);
    if (q + 1 < e && (*q == '\r' || *q == '\n')) {
      const unsigned char* i = b;
      const unsigned char* f = q;
      while (i < f && (*i == ' ' || *i == '\t')) i++;
      while (f > i && (f[-1] == ' ' || f[-1] == '\t')) f--;
      if (f > i) {
        const unsigned char* s = q + 1;
        if (*s == '\r' || *s == '\n' || *s == 0) s++;
        text = "";
        text.AnyadeSinCeros((const char*)i, (int)(f - i));
        cachePos = cacheIni + (s - cache);
        TransformStrCodepage(text);
        return true;
      }
    }
  }
  text = "";
  char c;
  bool algo = false;
  bool got;
  char buf[512];
  int k = 0;
  while ((got = LeeCaracter(c))) {
    algo = true;
    if (c != 0 && c != (char)0xFF) {
      buf[k++] = c;
      if (k == (int)sizeof(buf)) {
        text.AnyadeSinCeros(buf, k);
        k = 0;
      }
    }
    if (c == '\r' || c == '\n') break;
  }
  if (k) text.AnyadeSinCeros(buf, k);
  if (got) {
    char d;
    if (LeeCaracter(d)) {
      if (d != '\r' && d != '\n' && d != 0) Unget(d);
    }
  }
  text.Elimina_Caracter_Todos('\r');
  text.Elimina_Caracter_Todos('\n');
  text.Saca_EspaciosTabs_AntesDespues();
  TransformStrCodepage(text);
  return algo;
}

bool TFicheroQRB::Lee_Str_Hasta(DString& text, char c) {
  char x;
  for (;;) {
    bool got;
    if (Modo & mfTexto)
      got = LeeCaracter(x);
    else if (Modo & mfBinario)
      got = LeeTokenBin(&x, 1);
    else
      return false;
    if (!got) return false;
    if (x == c) return true;
    text << x;
  }
}

bool TFicheroQRB::Lee_Str_Hasta_alguno(DString& text, const char* set, char& found) {
  char x;
  for (;;) {
    bool got;
    if (Modo & mfTexto)
      got = LeeCaracter(x);
    else if (Modo & mfBinario)
      got = LeeTokenBin(&x, 1);
    else
      return false;
    if (!got) return false;
    if (x && set && std::strchr(set, x)) {
      found = x;
      return true;
    }
    text << x;
  }
}

void TFicheroQRB::Lee_Todo_Str(DString& text) {
  int n = FileSize() - PosActual();
  if (n < 0) n = 0;
  text = "";
  text.Incre_A(0, false);
  // Grown block by block as bytes arrive: the size may be what a damaged header claims.
  const int kBloque = 1 << 20;
  int hecho = 0;
  while (hecho < n) {
    int k = std::min(kBloque, n - hecho);
    text.Incre_A(hecho + k + 1, true);
    if (!LeeTokenBin(text.Get_str() + hecho, k)) {
      hecho = 0;  // a short file reads as nothing, as it always did
      break;
    }
    hecho += k;
  }
  text.Get_str()[hecho] = 0;
  TransformStrCodepage(text);
}

// ---------------------------------------------------------------------------------------------
// Writing text

void TFicheroQRB::PonTexto(const char* text, int n) {
  if (n > 0) PonTokenBin(text, n);
  if (SeparadorSalida) PonTokenBin(&SeparadorSalida, 1);
}

void TFicheroQRB::PonTokenText(const char* text) {
  PonTexto(text ? text : "", text ? (int)std::strlen(text) : 0);
}

int TFicheroQRB::fprintf(const char* format, ...) {
  // Formatted whole: a long text is written in full rather than cut.
  char buf[2000];
  va_list ap;
  va_start(ap, format);
  int n = vsnprintf(buf, sizeof(buf), format, ap);
  va_end(ap);
  if (n < 0) return n;
  if (n < (int)sizeof(buf)) {
    *this << (const char*)buf;
    return n;
  }
  std::unique_ptr<char[]> grande(new char[(size_t)n + 1]);
  va_start(ap, format);
  vsnprintf(grande.get(), (size_t)n + 1, format, ap);
  va_end(ap);
  *this << (const char*)grande.get();
  return n;
}

void TFicheroQRB::SetVersion(int v) {
  *this << v;
  Version = v;
}

// ---------------------------------------------------------------------------------------------
// Typed values

#define VARNO_LEE_BIN(T, n)                        \
  do {                                             \
    unsigned char b[8] = {0};                      \
    LeeTokenBin(b, n);                             \
    v = LeeLE<T>(b, n);                            \
  } while (0)

#define VARNO_PON_BIN(v, n) \
  do {                      \
    unsigned char b[8];     \
    PonLE(b, v, n);         \
    PonTokenBin(b, n);      \
  } while (0)

TFicheroQRB& TFicheroQRB::operator>>(bool& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = t.atoi() != 0;
  }
  if (Modo & mfBinario) {
    unsigned char b = 0;
    LeeTokenBin(&b, 1);
    v = b != 0;
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(char& v) {
  if (Modo & mfTexto) v = fgetc();
  if (Modo & mfBinario) {
    v = 0;
    LeeTokenBin(&v, 1);
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(unsigned char& v) {
  char c = 0;
  *this >> c;
  v = (unsigned char)c;
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(short& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = (short)t.atoi();
  }
  if (Modo & mfBinario) VARNO_LEE_BIN(int16_t, 2);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(unsigned short& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = (unsigned short)t.atoi();
  }
  if (Modo & mfBinario) VARNO_LEE_BIN(uint16_t, 2);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(int& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = t.atoi();
  }
  if (Modo & mfBinario) VARNO_LEE_BIN(int32_t, 4);
  return *this;
}

// Unsigned values are written with "%u": read through the 64-bit conversion so that
// values of 2^31 and more come back unchanged.
TFicheroQRB& TFicheroQRB::operator>>(unsigned int& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = (unsigned int)t.atoi64();
  }
  if (Modo & mfBinario) VARNO_LEE_BIN(uint32_t, 4);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(unsigned long& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = (unsigned long)t.atoi64();
  }
  if (Modo & mfBinario) VARNO_LEE_BIN(uint32_t, 4);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(long long& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = t.atoi64();
  }
  if (Modo & mfBinario) VARNO_LEE_BIN(int64_t, 8);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(float& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = (float)t.atof(false);
  }
  if (Modo & mfBinario) {
    unsigned char b[4] = {0};
    LeeTokenBin(b, 4);
    uint32_t u = LeeLE<uint32_t>(b, 4);
    std::memcpy(&v, &u, 4);
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(double& v) {
  if (Modo & mfTexto) {
    DString t;
    get_dato_texto(t);
    v = t.atof(false);
  }
  if (Modo & mfBinario) {
    unsigned char b[8] = {0};
    LeeTokenBin(b, 8);
    uint64_t u = LeeLE<uint64_t>(b, 8);
    std::memcpy(&v, &u, 8);
  }
  return *this;
}

void TFicheroQRB::LeeTextoBinario(DString& v) {
  int64_t L = 2;
  unsigned char b[4] = {0};
  switch (BytesLongitudTexto) {
    case 1: LeeTokenBin(b, 1); L = b[0]; break;
    case 2: LeeTokenBin(b, 2); L = LeeLE<uint16_t>(b, 2); break;
    case 4: LeeTokenBin(b, 4); L = LeeLE<uint32_t>(b, 4); break;
    default: break;
  }
  v = "";
  if (L == 0) {
    LeeTokenBin(b, 1);
    return;
  }
  // A damaged length must not make us allocate beyond what the file can hold.
  int64_t tam = FileSize64() ? FileSize64() : FileSize();
  int64_t queda = tam - PosActual64();
  if (tam > 0 && L + 1 > queda) {
    if (cache)
      cachePos = cacheTotal;
    else if (backend)
      Posicionate64(tam);
    else
      Posicionate((int)tam);
    return;
  }
  if (L > 0x7FFFFFF0) return;
  v.Incre_A((int)L + 1, false);
  char* s = v.Get_str();
  if (!LeeTokenBin(s, (int)L + 1)) {
    s[0] = 0;
    return;
  }
  s[L] = 0;
  TransformStrCodepage(v);
}

TFicheroQRB& TFicheroQRB::operator>>(DString& v) {
  if (Modo & mfTexto) get_dato_texto(v);
  if (Modo & mfBinario) LeeTextoBinario(v);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(TTemps& v) {
  if (Modo & mfTexto) {
    DString a, b;
    get_dato_texto(a);
    get_dato_texto(b);
    a << " " << b;
    v.Lee_Fecha_mmm_Hora(a.c_str());
  }
  if (Modo & mfBinario) {
    unsigned char b[TTemps::BYTES_BINARIO] = {0};
    LeeTokenBin(b, TTemps::BYTES_BINARIO);
    v.Lee_Binario(b);
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator>>(TDifTemps& v) {
  double d = 0;
  *this >> d;
  v.segs = d;
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(bool v) {
  if (Modo & mfTexto) PonTexto(v ? "1" : "0", 1);
  if (Modo & mfBinario) {
    unsigned char b = v ? 1 : 0;
    PonTokenBin(&b, 1);
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(char v) {
  if (Modo & mfTexto) PonTexto(&v, 1);
  if (Modo & mfBinario) PonTokenBin(&v, 1);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(unsigned char v) { return *this << (char)v; }

TFicheroQRB& TFicheroQRB::operator<<(short v) {
  if (Modo & mfTexto) {
    DString t;
    t << (int)v;
    PonTexto(t.c_str(), t.strlen());
  }
  if (Modo & mfBinario) VARNO_PON_BIN((int16_t)v, 2);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(unsigned short v) {
  if (Modo & mfTexto) {
    DString t;
    t << (int)v;
    PonTexto(t.c_str(), t.strlen());
  }
  if (Modo & mfBinario) VARNO_PON_BIN((uint16_t)v, 2);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(int v) {
  if (Modo & mfTexto) {
    DString t;
    t << v;
    PonTexto(t.c_str(), t.strlen());
  }
  if (Modo & mfBinario) VARNO_PON_BIN((int32_t)v, 4);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(unsigned int v) {
  if (Modo & mfTexto) {
    char t[16];
    int n = snprintf(t, sizeof(t), "%u", v);
    PonTexto(t, n);
  }
  if (Modo & mfBinario) VARNO_PON_BIN((uint32_t)v, 4);
  return *this;
}

// The binary form of a long is 32 bits whatever the platform's long is; its text keeps
// every digit.
TFicheroQRB& TFicheroQRB::operator<<(long v) {
  if (Modo & mfTexto) {
    DString t;
    t << (long long)v;
    PonTexto(t.c_str(), t.strlen());
  }
  if (Modo & mfBinario) VARNO_PON_BIN((int32_t)v, 4);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(unsigned long v) {
  if (Modo & mfTexto) {
    char t[24];
    int n = snprintf(t, sizeof(t), "%lu", v);
    PonTexto(t, n);
  }
  if (Modo & mfBinario) VARNO_PON_BIN((uint32_t)v, 4);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(long long v) {
  if (Modo & mfTexto) {
    DString t;
    t << v;
    PonTexto(t.c_str(), t.strlen());
  }
  if (Modo & mfBinario) VARNO_PON_BIN((int64_t)v, 8);
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(float v) {
  if (Modo & mfTexto) {
    DString t;
    t << (double)v;
    PonTexto(t.c_str(), t.strlen());
  }
  if (Modo & mfBinario) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    VARNO_PON_BIN(u, 4);
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(double v) {
  if (Modo & mfTexto) {
    DString t;
    t << v;
    PonTexto(t.c_str(), t.strlen());
  }
  if (Modo & mfBinario) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    VARNO_PON_BIN(u, 8);
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(const char* v) {
  if (!v) v = "";
  if (Modo & mfTexto) PonTexto(v, (int)std::strlen(v));
  if (Modo & mfBinario) {
    size_t n = std::strlen(v);
    // The length field holds 16 bits: a longer text is cut so the file stays readable.
    if (n > 0xFFFF) n = 0xFFFF;
    unsigned char b[2];
    PonLE(b, (uint16_t)n, 2);
    PonTokenBin(b, 2);
    if (n) PonTokenBin(v, (int)n);
    char cero = 0;
    PonTokenBin(&cero, 1);
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(const TTemps& v) {
  if (Modo & mfTexto) {
    DString t;
    v.A_str_dd_mmm_aa__hora(t);
    PonTexto(t.c_str(), t.strlen());
  }
  if (Modo & mfBinario) {
    unsigned char b[TTemps::BYTES_BINARIO];
    v.Graba_Binario(b);
    PonTokenBin(b, TTemps::BYTES_BINARIO);
  }
  return *this;
}

TFicheroQRB& TFicheroQRB::operator<<(const TDifTemps& v) { return *this << v.segs; }
