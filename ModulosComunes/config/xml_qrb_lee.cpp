// The XML reader: a byte tokenizer over the file class that builds TItemXML trees or hands
// finished nodes to the caller's callbacks.
//
// Syntax errors have a number: 1 bad element name, 2 "/" not followed by ">", 4 end tag of
// another element, 5 end tag not closed by ">", 6 text outside any element followed by markup,
// 7 attribute without "=" or with a bad name, 8 attribute value without quotes, 9 elements
// nested deeper than MaxProfundidad. Their texts ("Menu" 374 to 384) name the file and the
// line where reading stopped and say in words what was expected there.
#include <cstring>
#include <new>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"

namespace {

inline bool EsBlanco_Lee(int c) { return c == 9 || c == 10 || c == 13 || c == 32; }

// Bytes that simply join the token being read: in content, inside a tag, inside a quoted
// value of a tag.
struct TTablas_Lee {
  bool enTexto[256];
  bool enTag[256];
  bool enComillas[256];
  // Bytes after the first of an XML name. Blanks, and bytes of a leaf's text read straight
  // from the block (blanks kept, as character data keeps them): 0 for any other byte, 3 for a
  // line end, 1 for the rest.
  bool enNombre[256];
  unsigned char blancos[256];
  unsigned char enHoja[256];
  TTablas_Lee() {
    for (int c = 0; c < 256; c++) {
      bool blanco = EsBlanco_Lee(c) || c == 0;
      enComillas[c] = !blanco && c != '"' && c != '\'';
      enTexto[c] = !blanco && c != '<' && c != '>' && c != '?';
      enTag[c] = enTexto[c] && c != '"' && c != '\'' && c != '/';
      enNombre[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == ':' || c == '-' || c == '.' || c >= 128;
      blancos[c] = c == '\n' ? 3 : EsBlanco_Lee(c) ? 1 : 0;
      enHoja[c] = c == '\n' ? 3 : c != 0 && c != '<' && c != '>' && c != '?' ? 1 : 0;
    }
  }
};
const TTablas_Lee kTablas_Lee;

// XML's names: a letter, "_" or ":" first, then letters, digits, "-", "." and those; bytes
// from 128 up are taken as letters (multibyte characters of any code page).
bool EsInicioNombre(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 128;
}
bool NombreXML(const char* s) {
  if (!s || !EsInicioNombre((unsigned char)*s)) return false;
  for (s++; *s; s++) {
    unsigned char c = (unsigned char)*s;
    if (!EsInicioNombre(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  }
  return true;
}

// Numeric character reference ("#233", "#xE9") to a code point; -1 when it is not one.
// Control characters other than tab and line ends are not allowed in XML 1.0 and the writer
// never writes them: read, they are dropped, so that what is read writes back unchanged.
inline bool Control(long c) { return c < 32 && c != 9 && c != 10 && c != 13; }
bool Con_Control(const char* s, size_t n) {
  for (size_t i = 0; i < n; i++)
    if (Control((unsigned char)s[i])) return true;
  return false;
}

long CodigoNumerico(const char* s, int n) {
  if (n < 2 || s[0] != '#') return -1;
  bool hex = s[1] == 'x' || s[1] == 'X';
  int i = hex ? 2 : 1;
  if (i >= n) return -1;
  long v = 0;
  for (; i < n; i++) {
    int c = (unsigned char)s[i], d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return -1;
    v = v * (hex ? 16 : 10) + d;
    if (v > 0x10FFFF) return -1;
  }
  if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return -1;
  return v;
}

void AnyadeCodigo(std::string& r, long codigo, int cp) {
  if (cp == 65001) {
    char b[5] = {};
    int n = TCodePageHelper::PutChar((uint32_t)codigo, b);
    r.append(b, (size_t)n);
    return;
  }
  int k = DString::KeyFromUTFToCodepage((int)codigo, cp);
  r += (char)((k > 0 && k < 256) ? k : '?');
}

// Encoding names the code-page table does not know but documents use.
int CodepageDeclarado(const char* nombre) {
  int n = TCodePageHelper::CodepageNameToNum(nombre);
  if (n > 0) return n;
  std::string s(nombre ? nombre : "");
  for (char& c : s) c = (char)::toupper((unsigned char)c);
  if (s == "WINDOWS-1252" || s == "CP1252") return 1252;
  if (s == "LATIN1" || s == "ISO8859-1" || s == "ISO_8859-1") return 28591;
  return -1;
}

// UTF-16 text (after its mark) as UTF-8; unpaired surrogates become U+FFFD.
std::string UTF16aUTF8(const unsigned char* p, size_t n, bool be) {
  std::string r;
  r.reserve(n);
  size_t i = 0;
  auto unidad = [&](size_t k) -> uint32_t {
    return be ? (uint32_t)(p[k] << 8 | p[k + 1]) : (uint32_t)(p[k + 1] << 8 | p[k]);
  };
  while (i + 1 < n) {
    uint32_t u = unidad(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      uint32_t v = unidad(i);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
        i += 2;
      } else {
        u = 0xFFFD;
      }
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    if (u == 0) break;
    char b[5];
    int k = TCodePageHelper::PutChar(u, b);
    r.append(b, (size_t)k);
  }
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Value decoding

void TItemXML::SetValor(DString& text, int cp) {
  int def = DUString::default_codepage;
  DString t(text.c_str());
  if (cp > 0 && cp != def) {
    t.SetCodepage(cp);
    t.ChangeCodepage(def);
  }
  const char* s = t.c_str();
  if (!std::strchr(s, '&') && !Con_Control(s, (size_t)t.strlen())) {
    valor = s;
    valor.SetCodepage(def);
    return;
  }
  // Every length is decoded: a long text left encoded would be escaped again when written.
  std::string r;
  int len = t.strlen();
  r.reserve((size_t)len);
  for (int i = 0; i < len; i++) {
    if (s[i] != '&') {
      if (!Control((unsigned char)s[i])) r += s[i];
      continue;
    }
    const char* pc = std::strchr(s + i + 1, ';');
    if (!pc) {
      r += ' ';
      continue;
    }
    const char* nom = s + i + 1;
    int n = (int)(pc - nom);
    if (n == 2 && !std::strncmp(nom, "gt", 2)) r += '>';
    else if (n == 2 && !std::strncmp(nom, "lt", 2)) r += '<';
    else if (n == 3 && !std::strncmp(nom, "amp", 3)) r += '&';
    else if (n == 4 && !std::strncmp(nom, "apos", 4)) r += '\'';
    else if (n == 4 && !std::strncmp(nom, "quot", 4)) r += '"';
    else {
      long c = CodigoNumerico(nom, n);
      if (c > 0 && !Control(c)) AnyadeCodigo(r, c, def);
      else if (c <= 0) r += ' ';
    }
    i = (int)(pc - s);
  }
  valor = r.c_str();
  valor.SetCodepage(def);
}

// ---------------------------------------------------------------------------------------------
// Bytes

struct TGestorXML::TEnganche {
  TGestorXML& g;
  bool mio;
  TEnganche(TGestorXML& gestor, TFicheroQRB& f) : g(gestor), mio(gestor.entrada != &f) {
    if (mio) {
      if (g.entrada) g.Suelta();
      g.Engancha(f);
    }
  }
  ~TEnganche() {
    if (mio) g.Suelta();
  }
};

void TGestorXML::Engancha(TFicheroQRB& f) {
  entrada = &f;
  pila.clear();
  alto = nullptr;
  alFinal = false;
  posIni = f.PosActual64();
  if (auto* m = dynamic_cast<TFicheroQRBdatos*>(&f)) {
    // A memory file is read in place.
    modoEntrada = 1;
    int queda = m->LenQueda();
    ini = cur = reinterpret_cast<const char*>(m->cPtr());
    fin = ini + (queda > 0 ? queda : 0);
    return;
  }
  modoEntrada = f.CacheActiva() ? 0 : 2;
  total = f.FileSize64();
  if (bloque.size() < 65536) bloque.resize(65536);
  ini = cur = fin = bloque.data();
}

// The bytes not read go back to the file, as the file's own pushed-back bytes did before.
void TGestorXML::Suelta() {
  TFicheroQRB& f = *entrada;
  // The file stands where the furthest read left it, with the bytes stepped back over and
  // the pile pushed back into it.
  const char* hasta = alto && alto > cur ? alto : cur;
  if (modoEntrada == 1) {
    f.Posicionate((int)(posIni + (hasta - ini)));
    // A read that met the end leaves a memory file one past it.
    if (alFinal && hasta == fin) f.fgetc();
  } else if (modoEntrada == 0) {
    f.Posicionate64(posIni + (hasta - ini));
  } else {
    hasta = fin;
  }
  for (const char* p = hasta; p > cur;) f.Unget(*--p);
  for (char c : pila) f.Unget(c);
  pila.clear();
  entrada = nullptr;
  ini = cur = fin = nullptr;
}

// The next block; false at the end of the data.
bool TGestorXML::Rellena() {
  if (modoEntrada == 1) {
    alFinal = true;
    return false;
  }
  posIni += fin - ini;
  alto = nullptr;
  ini = cur = fin = bloque.data();
  if (modoEntrada == 0) {
    int64_t resto = total - posIni;
    if (resto <= 0) return false;
    int k = (int)(resto < (int64_t)bloque.size() ? resto : (int64_t)bloque.size());
    if (entrada->LeeTokenBin(&bloque[0], k)) {
      fin = ini + k;
      return true;
    }
    // A size the container claims but does not hold: the file says where its bytes end.
    modoEntrada = 2;
  }
  char c = entrada->fgetc();
  if (c == 0 && entrada->eof()) return false;
  bloque[0] = c;
  fin = ini + 1;
  return true;
}

// The bytes up to p were taken from the block at once.
inline void TGestorXML::Avanza(const char* p) {
  int n = (int)(p - cur);
  pendientes = pendientes > n ? pendientes - n : 0;
  cur = p;
}

inline int TGestorXML::LeeByte(TFicheroQRB&) {
  int c;
  if (!pila.empty()) {
    c = (unsigned char)pila.back();
    pila.pop_back();
  } else {
    if (cur == fin && !Rellena()) return -1;
    c = (unsigned char)*cur++;
  }
  if (pendientes > 0) pendientes--;
  if (c == 0) return -1;
  if (c == '\n') lineas++;
  return c;
}

inline void TGestorXML::Devuelve(TFicheroQRB&, int c) {
  if (c < 0) return;
  // The byte just read steps back in place; any other goes on the pile.
  if (pila.empty() && cur > ini && cur[-1] == (char)c) {
    if (!alto || cur > alto) alto = cur;
    cur--;
  } else {
    pila.push_back((char)c);
  }
  pendientes++;
  if (c == '\n') lineas--;
}

void TGestorXML::Devuelve(TFicheroQRB& f, const char* text) {
  for (int i = (int)std::strlen(text) - 1; i >= 0; i--) Devuelve(f, (unsigned char)text[i]);
}

inline int TGestorXML::LeeNoBlanco(TFicheroQRB& f) {
  if (pila.empty()) {
    // The run of blanks in the block at once.
    const char* p = cur;
    while (p < fin && EsBlanco_Lee((unsigned char)*p)) {
      if (*p == '\n') lineas++;
      p++;
    }
    Avanza(p);
  }
  int c;
  do c = LeeByte(f);
  while (EsBlanco_Lee(c));
  return c;
}

char TGestorXML::LeeCarac(TFicheroQRB& f, int juntar) {
  TEnganche e(*this, f);
  if (!juntar) {
    int c = LeeNoBlanco(f);
    return c < 0 ? 0 : (char)c;
  }
  int c = LeeByte(f);
  if (c < 0) return 0;
  if (!EsBlanco_Lee(c)) return (char)c;
  int d = LeeNoBlanco(f);
  Devuelve(f, d);
  return ' ';
}

// Counts the pushed-back bytes once more, as positions always have.
inline int64_t TGestorXML::PosLogica(TFicheroQRB&) {
  int64_t p = posIni + (cur - ini) - (int64_t)pila.size() - pendientes;
  return p < 0 ? 0 : p;
}

// ---------------------------------------------------------------------------------------------
// Errors

// Every error text names the file and the line where reading stopped, then says what was
// wrong there in words: "track.gpx, line 4: </wpt> was expected here, not </gpx>".
void TGestorXML::Texto_Error(const DString& que, DString& error) {
  DString donde;
  if (nombreDoc.strlen()) {
    const char* defecto = "%s, line %d: %s";
    DString fmt = Texto_Lengua("Menu", 374, defecto);
    error.Dsprintf_Verificado("sis", defecto, fmt.c_str(), nombreDoc.c_str(), lineas, que.c_str());
  } else {
    const char* defecto = "Line %d: %s";
    DString fmt = Texto_Lengua("Menu", 384, defecto);
    error.Dsprintf_Verificado("is", defecto, fmt.c_str(), lineas, que.c_str());
  }
}

bool TGestorXML::ErrorFin(TFicheroQRB& f, DString& error) {
  (void)f;
  Texto_Error(Texto_Lengua("Menu", 383, "the text ends before its elements are closed"), error);
  return false;
}

bool TGestorXML::ErrorSintaxis(TFicheroQRB& f, int numero, DString& error, const char* a, const char* b) {
  (void)f;
  // What each error number of the reader means, with the names it may show.
  struct TTexto {
    int numero, texto;
    const char* tipos;
    const char* defecto;
  };
  static const TTexto textos[] = {
      {1, 375, "", "an element name must follow '<'"},
      {2, 376, "", "'>' was expected after '/'"},
      {4, 377, "ss", "</%s> was expected here, not </%s>"},
      {5, 378, "s", "'>' was expected to end </%s>"},
      {6, 379, "", "text stands outside any element"},
      {7, 380, "s", "'%s' is not an attribute written as name='value'"},
      {8, 381, "s", "the value in '%s' must be in quotes"},
      {9, 382, "", "the elements are nested too deep"},
  };
  DString que;
  for (const TTexto& t : textos) {
    if (t.numero != numero) continue;
    DString fmt = Texto_Lengua("Menu", t.texto, t.defecto);
    const std::string x = a ? std::string(a).substr(0, 60) : std::string(),
                      y = b ? std::string(b).substr(0, 60) : std::string();
    if (!std::strcmp(t.tipos, "ss"))
      que.Dsprintf_Verificado("ss", t.defecto, fmt.c_str(), x.c_str(), y.c_str());
    else if (!std::strcmp(t.tipos, "s"))
      que.Dsprintf_Verificado("s", t.defecto, fmt.c_str(), x.c_str());
    else
      que = fmt;
  }
  if (!que.strlen()) {
    const char* defecto = "XML format error %d";
    DString fmt = Texto_Lengua("Menu", 373, defecto);
    que.Dsprintf_Verificado("i", defecto, fmt.c_str(), numero);
  }
  Texto_Error(que, error);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Tokens

bool TGestorXML::LeeStrHasta(TFicheroQRB& f, DString& out, const char* fin, DString& error) {
  TEnganche e(*this, f);
  std::string r(out.c_str());
  bool ok = LeeHasta(f, r, fin, error);
  out = r.c_str();
  return ok;
}

bool TGestorXML::LeeHasta(TFicheroQRB& f, std::string& out, const char* fin, DString& error) {
  size_t m = std::strlen(fin);
  for (;;) {
    int c = LeeByte(f);
    if (c < 0) return ErrorFin(f, error);
    out += (char)c;
    if (out.size() >= m && !std::memcmp(out.data() + out.size() - m, fin, m)) return true;
  }
}

char TGestorXML::LeeFitxTodosStrHastaUno(TFicheroQRB& f, DString& out, int& n,
                                         const char* paradas) {
  TEnganche e(*this, f);
  std::string r(out.c_str());
  size_t antes = r.size();
  char c = LeeHastaUno(f, r, paradas);
  n = (int)(r.size() - antes);
  out = r.c_str();
  return c;
}

char TGestorXML::LeeHastaUno(TFicheroQRB& f, std::string& out, const char* paradas) {
  bool para[256] = {};
  para[0] = true;
  for (const char* p = paradas; *p; p++) para[(unsigned char)*p] = true;
  for (;;) {
    if (pila.empty()) {
      // Straight from the block: one copy per run.
      const char* p = cur;
      while (p < fin && !para[(unsigned char)*p]) {
        if (*p == '\n') lineas++;
        p++;
      }
      out.append(cur, (size_t)(p - cur));
      Avanza(p);
      if (p == fin && Rellena()) continue;
    }
    int c = LeeByte(f);
    if (c < 0) return 0;
    if (para[c]) return (char)c;
    out += (char)c;
  }
}

bool TGestorXML::LeeToken(TFicheroQRB& f, DString& token, int modo, DString& error) {
  TEnganche e(*this, f);
  std::string tk;
  bool ok = LeeTokenS(f, tk, modo, error);
  token = tk.c_str();
  return ok;
}

// Tokens are built in a std::string: appending to a DString measures its text every time.
bool TGestorXML::LeeTokenS(TFicheroQRB& f, std::string& token, int modo, DString& error) {
  token.clear();
  ultimoCDATA = false;
  if (monitor) {
    monitor->pos = (int)PosLogica(f);
    if (monitor->stop) {
      error = Texto_Lengua("DirizAVE", 81, "Process cancelled");
      return false;
    }
  }
  int c = LeeNoBlanco(f);
  if (c < 0) return ErrorFin(f, error);
  if (modo == 1 && (c == '/' || c == '>')) {
    token += (char)c;
    return true;
  }
  if (c == '?') {
    // Text keeps the blanks after a "?": only inside tags may blanks precede the ">".
    int n = modo == 1 ? LeeNoBlanco(f) : LeeByte(f);
    if (n == '>') {
      token += "?>";
      return true;
    }
    Devuelve(f, n);
  } else if (c == '<') {
    posMenor = PosLogica(f) - 1;
    int n = LeeNoBlanco(f);
    if (n == '?') {
      token += "<?";
      return true;
    }
    if (n == '!') {
      int m = LeeNoBlanco(f);
      Devuelve(f, m);
      if (m != '[') {
        token += "<!";
        return true;
      }
      if (!LeeHasta(f, token, "]]>", error)) return false;
      if (token.size() >= 10 && !token.compare(0, 7, "[CDATA[")) {
        token = token.substr(7, token.size() - 10);
        ultimoCDATA = true;
      }
      return true;
    }
    Devuelve(f, n);
    token += '<';
    return true;
  }

  // Ordinary token. Inside tags both kinds of quotes group bytes, so that single-quoted
  // values may hold blanks too.
  const char* paradas = modo == 1 ? "<>?\"'" : "<>?\"";
  int comilla = (modo == 1 && (c == '"' || c == '\'')) ? c : 0;
  token += (char)c;
  int cuenta = 0;
  bool bloque = false;
  for (;;) {
    int b;
    if (bloque) {
      // Long texts: blocks up to the next byte that may end the token, copied as they are.
      char stop = LeeHastaUno(f, token, paradas);
      if (!stop) return ErrorFin(f, error);
      b = (unsigned char)stop;
      cuenta = 254;
      bloque = false;
    } else {
      if (pila.empty() && cuenta <= 256) {
        // A run of bytes that only join the token, copied at once; it stops where the
        // byte-by-byte loop would switch to blocks.
        const bool* junta = modo == 1 ? (comilla ? kTablas_Lee.enComillas : kTablas_Lee.enTag)
                                      : kTablas_Lee.enTexto;
        const char* p = cur;
        const char* tope = fin - cur > 257 - cuenta ? cur + (257 - cuenta) : fin;
        while (p < tope && junta[(unsigned char)*p]) p++;
        if (p > cur) {
          token.append(cur, (size_t)(p - cur));
          cuenta += (int)(p - cur);
          Avanza(p);
          if (cuenta > 256) bloque = true;
          continue;
        }
      }
      b = LeeByte(f);
      if (b < 0) return ErrorFin(f, error);
      // Character data keeps its blanks as the file has them; in a quoted value each blank
      // is a space, as XML reads attributes; between a tag's parts a run is one separator.
      if (EsBlanco_Lee(b) && modo == 1) {
        if (comilla) b = ' ';
        else {
          Devuelve(f, LeeNoBlanco(f));
          b = ' ';
        }
      }
      cuenta++;
    }
    if (modo == 1 && (b == '"' || b == '\'')) {
      token += (char)b;
      if (!comilla) comilla = b;
      else if (b == comilla) return true;
    } else if (comilla) {
      token += (char)b;
    } else if (b == '<' || b == '>') {
      Devuelve(f, b);
      return true;
    } else if (b == '?') {
      int n = modo == 1 ? LeeNoBlanco(f) : LeeByte(f);
      if (n == '>') {
        Devuelve(f, '>');
        Devuelve(f, '?');
        return true;
      }
      if (n == '<') {
        Devuelve(f, '<');
        token += '?';
        return true;
      }
      Devuelve(f, n);
      token += '?';
    } else if (modo == 1 && (b == ' ' || b == '/')) {
      Devuelve(f, b);
      return true;
    } else {
      token += (char)b;
    }
    if (cuenta > 256) bloque = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Comments and declarations

bool TGestorXML::SaltaDeclaracion(TFicheroQRB& f, DString& error) {
  int a = LeeByte(f);
  int b = a == '-' ? LeeByte(f) : -1;
  if (a == '-' && b == '-') {
    // A comment ends only at "-->": markup characters inside it are text.
    int p1 = 0, p2 = 0;
    for (;;) {
      int c = LeeByte(f);
      if (c < 0) return ErrorFin(f, error);
      if (c == '>' && p1 == '-' && p2 == '-') return true;
      p2 = p1;
      p1 = c;
    }
  }
  Devuelve(f, b);
  Devuelve(f, a);
  // Declarations (a document type with its internal subset): nested "<!" counted.
  int depth = 1;
  DString t;
  for (;;) {
    if (!LeeToken(f, t, 1, error)) return false;
    if (ultimoCDATA) continue;
    t.Saca_EspaciosTabs_AntesDespues();
    if (t == ">" || t == "?>") {
      if (--depth == 0) return true;
    } else if (t == "<!") {
      depth++;
    }
  }
}

bool TGestorXML::SaltaComentario(TFicheroQRB& f, DString& error) {
  TEnganche e(*this, f);
  return SaltaDeclaracion(f, error);
}

// ---------------------------------------------------------------------------------------------
// Tags and elements

namespace {

// "key" "=" "quoted value" in one token: 0 and the parts, or the number of the syntax error.
int ClaveValor(const char* token, size_t n, const char*& clave, size_t& nc, const char*& v,
               size_t& nv) {
  const char* igual = static_cast<const char*>(std::memchr(token, '=', n));
  if (!igual || igual == token) return 7;
  clave = token;
  nc = (size_t)(igual - token);
  v = igual + 1;
  nv = n - nc - 1;
  while (nv > 0 && EsBlanco_Lee((unsigned char)*v)) {
    v++;
    nv--;
  }
  while (nv > 0 && EsBlanco_Lee((unsigned char)v[nv - 1])) nv--;
  if (nv < 2 || (v[0] != '"' && v[0] != '\'') || v[nv - 1] != v[0]) return 8;
  v++;
  nv -= 2;
  return 0;
}

// Token comparisons without a length count of the literal at run time.
template <size_t N>
inline bool Es(const std::string& t, const char (&lit)[N]) {
  return t.size() == N - 1 && std::memcmp(t.data(), lit, N - 1) == 0;
}

// Spaces and tabs off both ends.
void Recorta_Lee(std::string& t) {
  size_t a = 0, b = t.size();
  while (a < b && (t[a] == ' ' || t[a] == '\t')) a++;
  while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) b--;
  if (a > 0 || b < t.size()) t.assign(t, a, b - a);
}

}  // namespace

bool TGestorXML::Lee_Key_Valor(DString& token, DString& clave, DString& valor, TFicheroQRB& f,
                               DString& error) {
  const char *c, *v;
  size_t nc, nv;
  int e = ClaveValor(token.c_str(), (size_t)token.strlen(), c, nc, v, nv);
  if (e) return ErrorSintaxis(f, e, error, token.c_str());
  clave.strncpy(c, (int)nc);
  valor.strncpy(v, (int)nv);
  return true;
}

// Text as read becomes the item's value: markup and code page decoded. Plain text in the
// program's code page (or plain ASCII, the same in every code page) is copied as it is.
void TGestorXML::PonValor(TItemXML& item, const std::string& texto) {
  PonValor(item, texto.data(), texto.size());
}

void TGestorXML::PonValor(TItemXML& item, const char* s, size_t n) {
  int def = DUString::default_codepage;
  // One look at the bytes: references, control characters, bytes past ASCII.
  bool marcas = false;
  unsigned char o = 0;
  for (size_t i = 0; i < n && !marcas; i++) {
    const unsigned char c = (unsigned char)s[i];
    o |= c;
    marcas = c == '&' || Control(c);
  }
  if (!marcas && (codepage <= 0 || codepage == def || o < 0x80)) {
    item.valor.strncpy(s, (int)n);
    item.valor.SetCodepage(def);
    return;
  }
  DString d;
  d.strncpy(s, (int)n);
  item.SetValor(d, codepage);
}

bool TGestorXML::LeeTag(TFicheroQRB& f, TItemXML& item, bool& cerrado, DString& error,
                        void* contexto) {
  TEnganche e(*this, f);
  return LeeTagS(f, item, cerrado, error, contexto, nullptr);
}

// nombre: the element's "<" and name were read already (by the parent, looking ahead).
// abierto: the start tag's ">" was read too (a tag without attributes).
bool TGestorXML::LeeTagS(TFicheroQRB& f, TItemXML& item, bool& cerrado, DString& error,
                         void* contexto, const std::string* nombre, bool abierto) {
  std::string &tok = tA, &t = tB, &t2 = tC;
  if (nombre) {
    cerrado = false;
    item.nombre.strncpy(nombre->data(), (int)nombre->size());
    tok.assign(1, '<');
  }
  for (; !nombre;) {
    cerrado = false;
    if (!LeeTokenS(f, tok, 0, error)) return false;
    bool marca = !ultimoCDATA;
    if (marca && Es(tok, "<!")) {
      // A declaration before the element: skipped, then the tag is read again.
      if (!SaltaDeclaracion(f, error)) return false;
      continue;
    }
    if (marca && (Es(tok, "<") || Es(tok, "<?"))) break;
    // Text outside any element.
    if (!LeeTokenS(f, t2, 1, error)) return false;
    if (Es(t2, "<") || Es(t2, ">") || Es(t2, "/")) return ErrorSintaxis(f, 6, error);
    item.nombre = "";
    PonValor(item, tok);
    return true;
  }

  if (!nombre) {
    bool ok = LeeTokenS(f, t, 1, error);
    item.nombre.strncpy(t.data(), (int)t.size());
    if (!ok) return false;
  }
  // A name XML does not allow would be written back into a document that does not read
  // (a name handed over was checked already).
  if (!nombre && !NombreXML(item.nombre.c_str())) return ErrorSintaxis(f, 1, error);
  item.declaracion = Es(tok, "<?");
  if (OnNewItem) item.contexto = OnNewItem(usuario, contexto, item.nombre.c_str());
  if (abierto) return true;

  std::string& valor = tok;
  for (;;) {
    if (!LeeAtributoDirecto(t) && !LeeTokenS(f, t, 1, error)) return false;
    Recorta_Lee(t);
    if (Es(t, "/")) {
      cerrado = true;
      if (!LeeTokenS(f, t2, 1, error)) return false;
      if (!Es(t2, ">")) return ErrorSintaxis(f, 2, error);
      return true;
    }
    if (Es(t, ">") || Es(t, "?>")) return true;
    const char *c, *v;
    size_t nc, nv;
    int err = ClaveValor(t.data(), t.size(), c, nc, v, nv);
    if (err) {
      ErrorSintaxis(f, err, error, t.c_str());
      // key = "value", key= "value" and key ="value" arrive in pieces.
      if (!LeeTokenS(f, t2, 1, error)) return false;
      t += t2;
      if (Es(t2, "=")) {
        if (!LeeTokenS(f, t2, 1, error)) return false;
        t += t2;
      }
      err = ClaveValor(t.data(), t.size(), c, nc, v, nv);
      if (err) return ErrorSintaxis(f, err, error, t.c_str());
    }
    std::string clave(c, nc);
    valor.assign(v, nv);
    if (!NombreXML(clave.c_str())) return ErrorSintaxis(f, 7, error, t.c_str());
    if (OnNewItem && item.contexto) {
      // One item lent for every attribute, set as a new one would be.
      if (!atributo) atributo.reset(new TItemXML);
      TItemXML& tmp = *atributo;
      tmp.Vacia();
      tmp.contexto = nullptr;
      tmp.nombre.strncpy(clave.data(), (int)clave.size());
      tmp.nombre.SetCodepage(DUString::default_codepage);
      PonValor(tmp, valor);
      bool borrar = true;
      if (OnNewProp) OnNewProp(usuario, item.contexto, &tmp, borrar, -1, -1);
    } else {
      TItemXML* h = new TItemXML(clave.c_str());
      PonValor(*h, valor);
      h->simple = true;
      item.AddItem(*h);
    }
  }
}

// Where the blanks from p end in the block (fin at most), their line ends added to saltos;
// the indentation of a line goes eight spaces at a time.
const char* TGestorXML::SaltaBlancos(const char* p, int& saltos) const {
  for (;;) {
    uint64_t w;
    while (fin - p >= 8 && (std::memcpy(&w, p, 8), w == 0x2020202020202020ull)) p += 8;
    unsigned char k;
    if (p == fin || (k = kTablas_Lee.blancos[(unsigned char)*p]) == 0) return p;
    saltos += k >> 1;
    p++;
  }
}

// An attribute written plainly, name="value" (or with single quotes) after blanks, taken
// straight from the block as the token of a tag would take it; false (nothing taken) for any
// other form, or one that runs past the block. Blanks other than spaces inside the value are
// left to the tokens, which turn them into spaces.
bool TGestorXML::LeeAtributoDirecto(std::string& token) {
  if (!pila.empty() || (monitor && monitor->stop)) return false;
  int saltos = 0;
  const char* p = SaltaBlancos(cur, saltos);
  if (p == fin || !EsInicioNombre((unsigned char)*p)) return false;
  const char* q = p + 1;
  while (q < fin && kTablas_Lee.enNombre[(unsigned char)*q]) q++;
  if (fin - q < 3 || *q != '=' || (q[1] != '"' && q[1] != '\'')) return false;
  const char comilla = q[1];
  const char* v = q + 2;
  while (v < fin && *v != comilla && *v != 0 && *v != '\t' && *v != '\n' && *v != '\r') v++;
  if (v == fin || *v != comilla) return false;
  ultimoCDATA = false;
  if (monitor) monitor->pos = (int)PosLogica(*entrada);
  lineas += saltos;
  token.assign(p, (size_t)(v + 1 - p));
  Avanza(v + 1);
  return true;
}

// A streamed child the caller let go of serves as a next one, made as new again, and so do
// the children it held (a point's position): the name is always set by the read, the value
// starts null as in a new item (Nuevo_Hijo).
void TGestorXML::Recicla(TItemXML* item) {
  if (item->hijos) {
    TItemsGPX& l = *item->hijos;
    for (int i = 0; i < l.Numero(); i++)
      if (l.Existe(i)) Recicla(&l[i]);
    // The list gave its children away.
    l.Vacia(false);
  }
  item->Vacia();
  item->contexto = nullptr;
  if (libres.size() >= 32) {
    delete item;
    return;
  }
  libres.emplace_back(item);
}

// The item a child is read into. con_nulo: its value starts null; without it the caller sets
// the value, in the block a recycled item still holds.
TItemXML* TGestorXML::Nuevo_Hijo(bool con_nulo) {
  if (libres.empty()) return new TItemXML("");
  TItemXML* h = libres.back().release();
  libres.pop_back();
  if (con_nulo) {
    h->valor.~DString();
    new (&h->valor) DString();
  }
  return h;
}

bool TGestorXML::LeeItem(TFicheroQRB& f, TItemXML& item, DString& error, void* contexto) {
  TEnganche e(*this, f);
  return LeeItemS(f, item, error, contexto, nullptr);
}

// The bytes from cur to hasta, whose "<" is at menor and which hold saltos line ends, taken
// as the tokens would take them.
void TGestorXML::Toma(const char* menor, const char* hasta, int saltos) {
  if (monitor) monitor->pos = (int)PosLogica(*entrada);
  lineas += saltos;
  Avanza(menor + 1);
  posMenor = PosLogica(*entrada) - 1;
  Avanza(hasta);
}

// The markup most documents are made of, read straight from the block: item's own end tag,
// a child's start tag (its attributes then read by the tag) and a leaf child
// ("<name>text</name>"), each exactly so written and whole in the block; anything else is
// left to the tokens (answer 0, nothing taken). 1: item's end tag was taken; 2: a child was read into hijo, its "<" at p0; -1: the
// child's read failed. Both ways give the same items, callbacks, lines and positions.
int TGestorXML::LeeDirecto(TFicheroQRB& f, TItemXML& item, bool juntar, TItemXML*& hijo,
                           int64_t& p0, DString& error) {
  int saltos = 0;
  const char* p = SaltaBlancos(cur, saltos);
  if (fin - p < 3 || *p != '<') return 0;
  const char* n0 = p + 1;
  const unsigned char* u = reinterpret_cast<const unsigned char*>(n0);
  if (*n0 == '/') {
    const size_t nl = (size_t)item.nombre.strlen();
    if (nl == 0 || (size_t)(fin - n0) < nl + 2 || std::memcmp(n0 + 1, item.nombre.c_str(), nl) != 0 ||
        n0[1 + nl] != '>')
      return 0;
    Toma(p, n0 + 2 + nl, saltos);
    return 1;
  }
  // Text before a child is trimmed by the token path.
  if (juntar || profundidad >= MaxProfundidad || !EsInicioNombre(*u)) return 0;
  const char* q = n0 + 1;
  while (q < fin && kTablas_Lee.enNombre[(unsigned char)*q]) q++;
  if (q == fin) return 0;
  const size_t nl = (size_t)(q - n0);
  if (kTablas_Lee.blancos[(unsigned char)*q]) {
    // Attributes follow: the tag is read on from them.
    hijo = Nuevo_Hijo(true);
    Toma(p, q, saltos);
    p0 = posMenor;
    tB.assign(n0, nl);
    if (!LeeItemS(f, *hijo, error, item.contexto, &tB)) {
      delete hijo;
      hijo = nullptr;
      return -1;
    }
    return 2;
  }
  if (*q != '>') return 0;
  // Leading blanks are skipped, as the token of the text skips them.
  int saltos_hoja = 0;
  const char* t = q + 1;
  for (unsigned char k; t < fin && (k = kTablas_Lee.blancos[(unsigned char)*t]) != 0; t++)
    saltos_hoja += k >> 1;
  const char* e = t;
  for (unsigned char k; e < fin && (k = kTablas_Lee.enHoja[(unsigned char)*e]) != 0; e++)
    saltos_hoja += k >> 1;
  const bool hoja = e < fin && *e == '<' && (size_t)(fin - e) >= nl + 3 && e[1] == '/' &&
                    std::memcmp(e + 2, n0, nl) == 0 && e[2 + nl] == '>';
  // A leaf with a text sets the value: a recycled item keeps its block for it.
  hijo = Nuevo_Hijo(!hoja || e == t);
  if (hoja) Toma(p, e + 3 + nl, saltos + saltos_hoja);
  else Toma(p, q + 1, saltos);
  p0 = posMenor;
  if (!hoja) {
    tB.assign(n0, nl);
    if (!LeeItemS(f, *hijo, error, item.contexto, &tB, true)) {
      delete hijo;
      hijo = nullptr;
      return -1;
    }
    return 2;
  }
  hijo->nombre.strncpy(n0, (int)nl);
  hijo->declaracion = false;
  if (OnNewItem) hijo->contexto = OnNewItem(usuario, item.contexto, hijo->nombre.c_str());
  // A text of blanks only is no value, as with the tokens.
  if (e > t) PonValor(*hijo, t, (size_t)(e - t));
  return 2;
}

bool TGestorXML::LeeItemS(TFicheroQRB& f, TItemXML& item, DString& error, void* contexto,
                          const std::string* nombre, bool abierto) {
  if (profundidad >= MaxProfundidad) return ErrorSintaxis(f, 9, error);
  struct TNivel {
    int& p;
    explicit TNivel(int& q) : p(q) { p++; }
    ~TNivel() { p--; }
  } nivel(profundidad);

  bool cerrado = false;
  if (!LeeTagS(f, item, cerrado, error, contexto, nombre, abierto)) return false;
  if (cerrado || item.declaracion) return true;

  // The token buffers are shared with the children: no token is needed past a child's read.
  std::string &tok = tA, &t = tB, &nom = tC, &texto = tD;
  // Text cut by comments is one text: its pieces are joined before decoding. A piece after
  // a child element starts the value anew.
  bool juntar = false;
  for (;;) {
    TItemXML* hijo = nullptr;
    int64_t p0 = 0;
    const int directo =
        pila.empty() && !(monitor && monitor->stop) ? LeeDirecto(f, item, juntar, hijo, p0, error) : 0;
    if (directo == 1) return true;
    if (directo < 0) return false;
    if (directo == 0) {
      if (!LeeTokenS(f, tok, 0, error)) return false;
      bool marca = !ultimoCDATA;
      if (marca && Es(tok, "<!")) {
        if (!SaltaDeclaracion(f, error)) return false;
        continue;
      }
      if (!marca || !Es(tok, "<")) {
        if (juntar) texto += tok;
        else texto = tok;
        juntar = true;
        PonValor(item, texto);
        continue;
      }
      const bool tras_texto = juntar;
      juntar = false;
      p0 = posMenor;
      if (!LeeTokenS(f, t, 1, error)) return false;
      if (Es(t, "/")) {
        if (!LeeTokenS(f, nom, 1, error)) return false;
        if (std::strcmp(nom.c_str(), item.nombre.c_str()) != 0)
          return ErrorSintaxis(f, 4, error, item.nombre.c_str(), nom.c_str());
        if (!LeeTokenS(f, nom, 1, error)) return false;
        if (!Es(nom, ">")) return ErrorSintaxis(f, 5, error, item.nombre.c_str());
        return true;
      }
      // The blanks between a text and a child element are the layout of the lines, not text.
      if (tras_texto) {
        size_t n = texto.size();
        while (n > 0 && EsBlanco_Lee((unsigned char)texto[n - 1])) n--;
        if (n < texto.size()) {
          texto.resize(n);
          PonValor(item, texto);
        }
      }
      // A proper name is handed to the child, which would read the same "<" and name again;
      // anything else goes back to be read by the child's own rules.
      const std::string* leido = &t;
      if (ultimoCDATA || !NombreXML(t.c_str())) {
        Devuelve(f, t.c_str());
        Devuelve(f, '<');
        leido = nullptr;
      }
      hijo = Nuevo_Hijo(true);
      if (!LeeItemS(f, *hijo, error, item.contexto, leido)) {
        delete hijo;
        return false;
      }
    }
    // An element read stays an element when the tree is written back: a leaf element that
    // came out as an attribute would change the document for every other reader of it.
    hijo->simple = false;
    if (OnNewItem && item.contexto) {
      int64_t p1 = PosLogica(f);
      bool borrar = true;
      if (OnNewProp) OnNewProp(usuario, item.contexto, hijo, borrar, p0, p1);
      if (borrar) Recicla(hijo);
    } else if (hijo->contexto && !ConservaConContexto) {
      if (OnEndItem) OnEndItem(usuario, hijo->contexto);
      delete hijo;
    } else {
      item.AddItem(*hijo);
    }
  }
}


void TGestorXML::LeeItemDefXML(TItemXML& decl) {
  if (codepageFijo) return;
  for (int i = 0; i < decl.Numero(); i++) {
    if (!decl.Existe(i) || decl[i].nombre.Strcmp("encoding") != 0) continue;
    int cp = CodepageDeclarado(decl[i].valor.c_str());
    // An unknown name leaves the code page as it is rather than mark text with a bad number.
    if (cp > 0) codepage = cp;
  }
}

// ---------------------------------------------------------------------------------------------
// Documents

bool TGestorXML::LeeDocumento(TFicheroQRB& f, TItemXML& root, DString& error,
                              TMonitorProc* mon) {
  TEnganche e(*this, f);
  lineas = 1;
  pendientes = 0;
  profundidad = 0;
  if (mon) {
    mon->Start(f.FileSize());
    monitor = mon;
  }
  bool ok = true, primero = true;
  do {
    root.Vacia();
    if (!LeeItem(f, root, error, nullptr)) {
      ok = false;
      break;
    }
    if (primero && root.nombre == "xml") LeeItemDefXML(root);
    primero = false;
  } while (root.declaracion);
  // The monitor belongs to the caller: it is not kept past the read.
  if (mon) monitor = nullptr;
  codepageFijo = false;
  return ok;
}

bool TGestorXML::Lee(TFicheroQRB& f, TItemXML& root, DString& error, TMonitorProc* mon) {
  nombreDoc = f.GetNombre();
  if (f.CodepageFitx == 65001) codepage = 65001;
  if (f.CodepageFitx == 0) {
    // A UTF-16 mark: the text is read as UTF-8.
    int64_t n = f.FileSize64();
    if (n < 2 || n > (int64_t)1 << 30) return ErrorFin(f, error);
    std::string bytes;
    if (!f.Posicionate64(0) || !f.LeeTokenBinCreciendo(bytes, n)) return ErrorFin(f, error);
    bool be = (unsigned char)bytes[0] == 0xFE;
    std::string u8 = UTF16aUTF8((const unsigned char*)bytes.data() + 2, bytes.size() - 2, be);
    TFicheroQRBdatos m(mfLectura | mfBinario, u8.data(), (int)u8.size());
    codepage = 65001;
    codepageFijo = true;
    return LeeDocumento(m, root, error, mon);
  }
  return LeeDocumento(f, root, error, mon);
}

bool TGestorXML::Lee(const TStringNomFitx& name, TItemXML& root, DString& error,
                     TMonitorProc* mon) {
  TFicheroQRB f;
  if (!f.Abre(name, mfLectura | mfTexto | mfCache, nullptr)) {
    const char* defecto = "Cannot open file %s";
    DString fmt = Texto_Lengua("DirizAVE", 50, defecto);
    error.Dsprintf_Verificado("s", defecto, fmt.c_str(), name.c_str());
    return false;
  }
  f.Lee_BOM();
  return Lee(f, root, error, mon);
}

bool TGestorXML::Lee_Str(DString& text, TItemXML& root, DString& error, TMonitorProc* mon) {
  const char* s = text.c_str();
  int n = text.strlen();
  TFicheroQRBdatos m(mfLectura | mfBinario, s, n);
  // Text handed over from downloads often starts with a UTF-8 mark.
  if (n >= 3 && !std::memcmp(s, "\xEF\xBB\xBF", 3)) {
    m.Posicionate(3);
    codepage = 65001;
  }
  nombreDoc = "";
  return LeeDocumento(m, root, error, mon);
}
