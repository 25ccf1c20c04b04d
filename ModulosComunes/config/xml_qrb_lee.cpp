// The XML reader: a byte tokenizer over the file class that builds TItemXML trees or hands
// finished nodes to the caller's callbacks.
//
// Syntax errors are "Menu" 373 with a number: 1 bad element name, 2 "/" not followed by ">",
// 4 end tag of another element, 5 end tag not closed by ">", 6 text outside any element
// followed by markup, 7 attribute without "=" or with a bad name, 8 attribute value without
// quotes, 9 elements
// nested deeper than MaxProfundidad. Every error text ends with the line where reading stopped.
#include <cstring>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"

namespace {

inline bool EsBlanco(int c) { return c == 9 || c == 10 || c == 13 || c == 32; }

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
  if (!std::strchr(s, '&')) {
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
      r += s[i];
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
      if (c > 0) AnyadeCodigo(r, c, def);
      else r += ' ';
    }
    i = (int)(pc - s);
  }
  valor = r.c_str();
  valor.SetCodepage(def);
}

// ---------------------------------------------------------------------------------------------
// Bytes

int TGestorXML::LeeByte(TFicheroQRB& f) {
  char c = f.fgetc();
  if (pendientes > 0) pendientes--;
  if (c == 0) return -1;
  if (c == '\n') lineas++;
  return (unsigned char)c;
}

void TGestorXML::Devuelve(TFicheroQRB& f, int c) {
  if (c < 0) return;
  f.Unget((char)c);
  pendientes++;
  if (c == '\n') lineas--;
}

void TGestorXML::Devuelve(TFicheroQRB& f, const char* text) {
  for (int i = (int)std::strlen(text) - 1; i >= 0; i--) Devuelve(f, (unsigned char)text[i]);
}

int TGestorXML::LeeNoBlanco(TFicheroQRB& f) {
  int c;
  do c = LeeByte(f);
  while (EsBlanco(c));
  return c;
}

char TGestorXML::LeeCarac(TFicheroQRB& f, int juntar) {
  if (!juntar) {
    int c = LeeNoBlanco(f);
    return c < 0 ? 0 : (char)c;
  }
  int c = LeeByte(f);
  if (c < 0) return 0;
  if (!EsBlanco(c)) return (char)c;
  int d = LeeNoBlanco(f);
  Devuelve(f, d);
  return ' ';
}

int64_t TGestorXML::PosLogica(TFicheroQRB& f) {
  int64_t p = f.PosActual64() - pendientes;
  return p < 0 ? 0 : p;
}

// ---------------------------------------------------------------------------------------------
// Errors

bool TGestorXML::ErrorFin(TFicheroQRB& f, DString& error) {
  const char* defecto = "Unexpected end of the XML text in %s";
  DString fmt = Texto_Lengua("Menu", 372, defecto);
  error.Dsprintf_Verificado("s", defecto, fmt.c_str(), nombreDoc.c_str());
  DString l;
  l.Dsprintf(" (line %d)", lineas);
  error << l;
  return false;
}

bool TGestorXML::ErrorSintaxis(TFicheroQRB& f, int numero, DString& error) {
  const char* defecto = "XML format error %d in %s";
  DString fmt = Texto_Lengua("Menu", 373, defecto);
  error.Dsprintf_Verificado("is", defecto, fmt.c_str(), numero, nombreDoc.c_str());
  DString l;
  l.Dsprintf(" (line %d)", lineas);
  error << l;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Tokens

bool TGestorXML::LeeStrHasta(TFicheroQRB& f, DString& out, const char* fin, DString& error) {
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
  std::string r(out.c_str());
  size_t antes = r.size();
  char c = LeeHastaUno(f, r, paradas);
  n = (int)(r.size() - antes);
  out = r.c_str();
  return c;
}

char TGestorXML::LeeHastaUno(TFicheroQRB& f, std::string& out, const char* paradas) {
  for (;;) {
    int c = LeeByte(f);
    if (c < 0) return 0;
    if (std::strchr(paradas, c)) return (char)c;
    out += (char)c;
  }
}

bool TGestorXML::LeeToken(TFicheroQRB& f, DString& token, int modo, DString& error) {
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
      token = "?>";
      return true;
    }
    Devuelve(f, n);
  } else if (c == '<') {
    posMenor = PosLogica(f) - 1;
    int n = LeeNoBlanco(f);
    if (n == '?') {
      token = "<?";
      return true;
    }
    if (n == '!') {
      int m = LeeNoBlanco(f);
      Devuelve(f, m);
      if (m != '[') {
        token = "<!";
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
    token = "<";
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
      b = LeeByte(f);
      if (b < 0) return ErrorFin(f, error);
      if (EsBlanco(b)) {
        Devuelve(f, LeeNoBlanco(f));
        b = ' ';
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
  return SaltaDeclaracion(f, error);
}

// ---------------------------------------------------------------------------------------------
// Tags and elements

bool TGestorXML::Lee_Key_Valor(DString& token, DString& clave, DString& valor, TFicheroQRB& f,
                               DString& error) {
  int p = token.strchr('=');
  if (p <= 0) return ErrorSintaxis(f, 7, error);
  clave = "";
  clave.Anyade(token.c_str(), p);
  const char* v = token.c_str() + p + 1;
  int n = (int)std::strlen(v);
  while (n > 0 && EsBlanco((unsigned char)*v)) {
    v++;
    n--;
  }
  while (n > 0 && EsBlanco((unsigned char)v[n - 1])) n--;
  if (n < 2 || (v[0] != '"' && v[0] != '\'') || v[n - 1] != v[0])
    return ErrorSintaxis(f, 8, error);
  valor = "";
  valor.Anyade(v + 1, n - 2);
  return true;
}

bool TGestorXML::LeeTag(TFicheroQRB& f, TItemXML& item, bool& cerrado, DString& error,
                        void* contexto) {
  DString tok, t, t2, clave, valor;
  for (;;) {
    cerrado = false;
    if (!LeeToken(f, tok, 0, error)) return false;
    bool marca = !ultimoCDATA;
    if (marca && tok == "<!") {
      // A declaration before the element: skipped, then the tag is read again.
      if (!SaltaDeclaracion(f, error)) return false;
      continue;
    }
    if (marca && (tok == "<" || tok == "<?")) break;
    // Text outside any element.
    if (!LeeToken(f, t2, 1, error)) return false;
    if (t2 == "<" || t2 == ">" || t2 == "/") return ErrorSintaxis(f, 6, error);
    item.nombre = "";
    item.SetValor(tok, codepage);
    return true;
  }

  if (!LeeToken(f, item.nombre, 1, error)) return false;
  // A name XML does not allow would be written back into a document that does not read.
  if (!NombreXML(item.nombre.c_str())) return ErrorSintaxis(f, 1, error);
  item.declaracion = tok == "<?";
  if (OnNewItem) item.contexto = OnNewItem(usuario, contexto, item.nombre.c_str());

  for (;;) {
    if (!LeeToken(f, t, 1, error)) return false;
    t.Saca_EspaciosTabs_AntesDespues();
    if (t == "/") {
      cerrado = true;
      if (!LeeToken(f, t2, 1, error)) return false;
      if (t2 != ">") return ErrorSintaxis(f, 2, error);
      return true;
    }
    if (t == ">" || t == "?>") return true;
    if (!Lee_Key_Valor(t, clave, valor, f, error)) {
      // key = "value", key= "value" and key ="value" arrive in pieces.
      if (!LeeToken(f, t2, 1, error)) return false;
      t << t2;
      if (t2 == "=") {
        if (!LeeToken(f, t2, 1, error)) return false;
        t << t2;
      }
      if (!Lee_Key_Valor(t, clave, valor, f, error)) return false;
    }
    if (!NombreXML(clave.c_str())) return ErrorSintaxis(f, 7, error);
    if (OnNewItem && item.contexto) {
      TItemXML tmp(clave.c_str());
      tmp.SetValor(valor, codepage);
      bool borrar = true;
      if (OnNewProp) OnNewProp(usuario, item.contexto, &tmp, borrar, -1, -1);
    } else {
      TItemXML* h = new TItemXML(clave.c_str());
      h->SetValor(valor, codepage);
      h->simple = true;
      item.AddItem(*h);
    }
  }
}

bool TGestorXML::LeeItem(TFicheroQRB& f, TItemXML& item, DString& error, void* contexto) {
  if (profundidad >= MaxProfundidad) return ErrorSintaxis(f, 9, error);
  struct TNivel {
    int& p;
    explicit TNivel(int& q) : p(q) { p++; }
    ~TNivel() { p--; }
  } nivel(profundidad);

  bool cerrado = false;
  if (!LeeTag(f, item, cerrado, error, contexto)) return false;
  if (cerrado || item.declaracion) return true;

  DString tok, t, nom;
  // Text cut by comments is one text: its pieces are joined before decoding. A piece after
  // a child element starts the value anew.
  DString texto;
  bool juntar = false;
  for (;;) {
    if (!LeeToken(f, tok, 0, error)) return false;
    bool marca = !ultimoCDATA;
    if (marca && tok == "<!") {
      if (!SaltaComentario(f, error)) return false;
      continue;
    }
    if (!marca || tok != "<") {
      if (juntar) texto << tok;
      else texto = tok;
      juntar = true;
      DString copia = texto;
      item.SetValor(copia, codepage);
      continue;
    }
    juntar = false;
    int64_t p0 = posMenor;
    if (!LeeToken(f, t, 1, error)) return false;
    if (t == "/") {
      if (!LeeToken(f, nom, 1, error)) return false;
      if (nom.Strcmp(item.nombre.c_str()) != 0) return ErrorSintaxis(f, 4, error);
      if (!LeeToken(f, nom, 1, error)) return false;
      if (nom != ">") return ErrorSintaxis(f, 5, error);
      return true;
    }
    Devuelve(f, t.c_str());
    Devuelve(f, '<');
    TItemXML* hijo = new TItemXML("");
    if (!LeeItem(f, *hijo, error, item.contexto)) {
      delete hijo;
      return false;
    }
    if (OnNewItem && item.contexto) {
      int64_t p1 = PosLogica(f);
      bool borrar = true;
      if (OnNewProp) OnNewProp(usuario, item.contexto, hijo, borrar, p0, p1);
      if (borrar) delete hijo;
    } else if (hijo->contexto) {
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
