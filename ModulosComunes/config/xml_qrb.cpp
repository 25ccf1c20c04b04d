// The XML tree, its writer and the text helpers used with it (GPX dates, HTML to text).
#include "ModulosComunes/config/xml_qrb.h"

#include <string>
#include <unordered_set>
#include <vector>

#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/tiempo/tiempo.h"

TItemsGPX::~TItemsGPX() { Vacia(Borrar()); }

// ---------------------------------------------------------------------------------------------
// Nodes

TItemXML::TItemXML(const char* name) : nombre(name), simple(true) {}

TItemXML::~TItemXML() { delete hijos; }

TItemsGPX& TItemXML::Lista() {
  if (!hijos) hijos = new TItemsGPX(20, 1000, true);
  return *hijos;
}

void TItemXML::Vacia() {
  delete hijos;
  hijos = nullptr;
  nombre = "";
  simple = true;
  declaracion = false;
}

int TItemXML::Numero() const { return hijos ? hijos->Numero() : 0; }

bool TItemXML::Existe(int i) const { return hijos && hijos->Existe(i); }

TItemXML& TItemXML::operator[](int i) {
  if (!hijos) Error_Vectores_DG_i(7, i);
  return (*hijos)[i];
}

const TItemXML& TItemXML::operator[](int i) const {
  if (!hijos) Error_Vectores_DG_i(7, i);
  return (*hijos)[i];
}

const CDString& TItemXML::operator[](const char* name) const {
  static const DString nulo;
  int n = Numero();
  for (int i = 0; i < n; i++) {
    if (!hijos->Existe(i)) continue;
    const TItemXML& h = (*hijos)[i];
    if (h.nombre.Strcmp(name) == 0) return h.valor;
  }
  return nulo;
}

int TItemXML::CuentaItems(const char* name) const {
  int c = 0, n = Numero();
  for (int i = 0; i < n; i++)
    if (hijos->Existe(i) && (*hijos)[i].nombre.Strcmp(name) == 0) c++;
  return c;
}

TItemXML* TItemXML::Busca_Item(const char* name) {
  if (nombre.Strcmp(name) == 0) return this;
  int n = Numero();
  for (int i = 0; i < n; i++) {
    if (!hijos->Existe(i)) continue;
    if (TItemXML* r = (*hijos)[i].Busca_Item(name)) return r;
  }
  return nullptr;
}

int TItemXML::AddItem(TItemXML& child) {
  TItemsGPX& l = Lista();
  // Long lists (the points of a track) double: a fixed step would copy the whole list again
  // every thousand children.
  if (l.Numero() >= 1000 && l.Numero() + 1 >= l.Maximo()) l.Num_Maximo(l.Numero() * 2);
  return l.Anyade(child);
}

TItemXML& TItemXML::NewItem(const char* name) {
  TItemXML* h = new TItemXML(name);
  AddItem(*h);
  return *h;
}

int TItemXML::AddStr(const char* name, const char* value, bool simple_) {
  TItemXML* h = new TItemXML(name);
  h->valor = value;
  h->simple = simple_;
  return AddItem(*h);
}

int TItemXML::AddInt(const char* name, int value, bool simple_) {
  char t[16];
  std::snprintf(t, sizeof t, "%d", value);
  return AddStr(name, t, simple_);
}

int TItemXML::AddFloat(const char* name, float value, int decimals, bool simple_) {
  DString t;
  t.Set_prec_float(decimals);
  t << (double)value;
  return AddStr(name, t, simple_);
}

int TItemXML::AddTempsX(const char* name, const TTemps& t, bool simple_) {
  return AddStr(name, Set_Temps_GPX(t), simple_);
}

int TItemXML::AddTempsDA(const char* name, const TTemps& t, bool simple_) {
  DString s;
  t.A_str_dd_mm_aaaa_hora(s);
  return AddStr(name, s, simple_);
}

bool TItemXML::GetValorTempsX(TTemps& t) const { return Lee_Temps_GPX(valor, t); }

bool TItemXML::EsVacio() const { return !nombre.strlen() && !valor.strlen() && !hijos; }

void TItemXML::CloneTo(TItemXML& dst) const {
  if (&dst == this) return;
  dst.nombre = nombre;
  dst.valor = valor;
  dst.simple = simple;
  dst.declaracion = declaracion;
  delete dst.hijos;
  dst.hijos = nullptr;
  if (!hijos) return;
  dst.hijos = new TItemsGPX(20, 1000, true);
  dst.hijos->Num_Maximo(hijos->Numero());
  for (int i = 0; i < hijos->Numero(); i++) {
    if (!hijos->Existe(i)) continue;
    TItemXML* h = new TItemXML;
    (*hijos)[i].CloneTo(*h);
    dst.hijos->Anyade(*h);
  }
}

void TItemXML::Swap(TItemXML& o) {
  DString t(nombre);
  nombre = o.nombre;
  o.nombre = t;
  t = valor;
  valor = o.valor;
  o.valor = t;
  std::swap(simple, o.simple);
  std::swap(declaracion, o.declaracion);
  std::swap(hijos, o.hijos);
  std::swap(contexto, o.contexto);
}

int TItemXML::MemoriaUsada() const {
  int m = nombre.memsize() + valor.memsize() + 20;
  int n = Numero();
  for (int i = 0; i < n; i++)
    if (hijos->Existe(i)) m += (*hijos)[i].MemoriaUsada();
  return m;
}

DString TItemXML::ValorCod() const {
  std::string r;
  const char* s = valor.c_str();
  for (; *s; s++) {
    unsigned char c = (unsigned char)*s;
    switch (c) {
      case '"': r += "&quot;"; break;
      case '&': r += "&amp;"; break;
      case '\'': r += "&apos;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      default:
        // Control bytes other than tab and line ends are not allowed anywhere in XML 1.0:
        // one of them would make the whole file unreadable to other programs.
        if (c < 32 && c != '\t' && c != '\n' && c != '\r') break;
        r += (char)c;
    }
  }
  DString d(r.c_str());
  d.SetCodepage(DUString::default_codepage);
  d.ChangeCodepage(65001);
  return d;
}

// ---------------------------------------------------------------------------------------------
// Writer

TGestorXML::TGestorXML() : codepage(DUString::default_codepage) {}

void TGestorXML::GuardaItem(TFicheroQRB& f, TItemXML& item, int depth) {
  static const char kBlancos[] = "                                                                ";
  const int n_sangria = depth * 2;
  if (n_sangria < (int)sizeof kBlancos) {
    f << kBlancos + (sizeof kBlancos - 1 - (size_t)n_sangria);
  } else {
    DString s;
    s.rellena(' ', n_sangria);
    f << s.c_str();
  }
  f << "<" << item.nombre.c_str();
  int n = item.Numero(), atributos = 0, presentes = 0;
  // A second simple child of a name already written as an attribute goes out as an element:
  // a repeated attribute would make the document ill-formed (leaf elements read are simple).
  // Items are written by the million (one per track point field): the usual few children
  // need no heap, a name set only past a handful of attributes.
  bool enPila[16];
  std::vector<bool> enMonton;
  const bool pila = n <= 16;
  if (!pila) enMonton.assign((size_t)n, false);
  auto comoAtr = [&](int i) { return pila ? enPila[i] : (bool)enMonton[(size_t)i]; };
  std::unordered_set<std::string> nombres;
  for (int i = 0; i < n; i++) {
    if (pila) enPila[i] = false;
    if (!item.hijos->Existe(i)) continue;
    presentes++;
    TItemXML& h = (*item.hijos)[i];
    if (h.hijos || !h.simple) continue;
    bool repetido = false;
    if (atributos < 8) {
      for (int k = 0; k < i && !repetido; k++)
        repetido = comoAtr(k) && (*item.hijos)[k].nombre == h.nombre.c_str();
      if (atributos == 7 && !repetido)
        for (int k = 0; k < i; k++)
          if (comoAtr(k)) nombres.insert((*item.hijos)[k].nombre.c_str());
    } else {
      repetido = !nombres.insert(h.nombre.c_str()).second;
    }
    if (repetido) continue;
    if (atributos == 7) nombres.insert(h.nombre.c_str());
    if (pila) enPila[i] = true;
    else enMonton[(size_t)i] = true;
    DString v = h.ValorCod();
    // Every XML reader turns a tab or line end inside an attribute into a blank; as
    // character references they come back as written (a tab as a column separator).
    if (std::strpbrk(v.c_str(), "\t\r\n")) {
      std::string r;
      for (const char* c = v.c_str(); *c; c++)
        r += *c == '\t' ? "&#9;" : *c == '\n' ? "&#10;" : *c == '\r' ? "&#13;" : std::string(1, *c);
      v = r.c_str();
    }
    f << " " << h.nombre.c_str() << "=\"" << v.c_str() << "\"";
    atributos++;
  }
  if (atributos == presentes && atributos >= 1 && !item.valor.strlen()) {
    f << "/>\r\n";
    return;
  }
  f << ">";
  if (item.valor.strlen()) f << item.ValorCod().c_str();
  if (atributos < presentes) {
    f << "\r\n";
    for (int i = 0; i < n; i++) {
      if (!item.hijos->Existe(i)) continue;
      if (!comoAtr(i)) GuardaItem(f, (*item.hijos)[i], depth + 1);
    }
    if (n_sangria < (int)sizeof kBlancos) {
      f << kBlancos + (sizeof kBlancos - 1 - (size_t)n_sangria);
    } else {
      DString s;
      s.rellena(' ', n_sangria);
      f << s.c_str();
    }
  }
  f << "</" << item.nombre.c_str() << ">\r\n";
}

bool TGestorXML::Guarda(TFicheroQRB& f, TItemXML& root, DString& error, TMonitorProc*) {
  f.SeparadorSalida = 0;
  if (GuardaDeclaracion) f << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n";
  GuardaItem(f, root, 0);
  return true;
}

bool TGestorXML::Guarda(const TStringNomFitx& name, TItemXML& root, DString& error,
                        TMonitorProc* mon) {
  TFicheroQRB f;
  if (!f.Abre(name, mfEscritura | mfTexto | mfTemporal, nullptr)) {
    DString fmt = Texto_Lengua("DirizAVE", 51, "Cannot create file %s");
    error.Dsprintf_Verificado("s", "Cannot create file %s", fmt.c_str(), name.c_str());
    return false;
  }
  Guarda(f, root, error, mon);
  // The file class renames the new text over the old one only when every write succeeded.
  DString err;
  if (!f.Cierra(&err)) {
    error = err;
    return false;
  }
  return true;
}

bool TGestorXML::Guarda_aStr(DString& out, TItemXML& root, DString& error) {
  TFicheroQRBdatos f(mfEscritura | mfTexto | mfSinBOM, 10000);
  Guarda(f, root, error, nullptr);
  int n = 0;
  unsigned char* p = f.Cierra_Retornando_Ptr(n);
  out = "";
  if (p && n > 0) out.Anyade((const char*)p, n);
  delete[] p;
  return true;
}

// ---------------------------------------------------------------------------------------------
// GPX dates

DString Set_Temps_GPX(const TTemps& t) {
  DString r;
  r.Dsprintf("%d-%02d-%02dT%02d:%02d:%02dZ", t.anyo, t.mes, t.dia, t.hora, t.minuto,
             (int)t.segundos);
  return r;
}

namespace {
// The seconds east of UTC of a zone offset behind the clock time ("+02:00", "-0530", "+02"),
// 0 for "Z" or none. Only the text after the "T" is looked at: the date has its own "-".
int Desfase_Zona_GPX(const char* s) {
  const char* t = std::strchr(s, 'T');
  if (!t) return 0;
  const char* z = nullptr;
  for (const char* p = t + 1; *p; p++)
    if (*p == '+' || *p == '-') z = p;
  if (!z) return 0;
  const int signo = *z == '-' ? -1 : 1;
  int d[4], n = 0;
  for (const char* p = z + 1; *p && n < 4; p++) {
    if (*p == ':') continue;
    if (*p < '0' || *p > '9') break;
    d[n++] = *p - '0';
  }
  if (n != 2 && n != 4) return 0;
  const int horas = d[0] * 10 + d[1];
  const int minutos = n == 4 ? d[2] * 10 + d[3] : 0;
  if (horas > 23 || minutos > 59) return 0;
  return signo * (horas * 3600 + minutos * 60);
}
}  // namespace

// The fraction of the seconds of an ISO 8601 time ("hh:mm:ss.sss"): loggers that record
// several fixes a second tell them apart only by it.
static double Fraccion_Segundos_GPX(const char* s) {
  const char* t = std::strchr(s, 'T');
  if (!t) return 0;
  const char* c = std::strchr(t, ':');
  c = c ? std::strchr(c + 1, ':') : nullptr;
  if (!c) return 0;
  const char* p = c + 1;
  while (*p >= '0' && *p <= '9') p++;
  if (*p != '.' && *p != ',') return 0;
  double f = 0, peso = 0.1;
  for (p++; *p >= '0' && *p <= '9' && peso > 1e-9; p++, peso /= 10) f += (*p - '0') * peso;
  return f;
}

// The form writers use, "2009-03-05T07:04:09Z" and nothing more, read at once; false (t
// untouched) for any other text, valid or not.
static bool Lee_Temps_GPX_Simple(const char* s, TTemps& t) {
  static const char forma[] = "0000-00-00T00:00:00Z";
  for (int i = 0; i < 20; i++)
    if (forma[i] == '0' ? !(s[i] >= '0' && s[i] <= '9') : s[i] != forma[i]) return false;
  if (s[20]) return false;
  auto n = [s](int i, int k) {
    int v = 0;
    for (int j = 0; j < k; j++) v = v * 10 + (s[i + j] - '0');
    return v;
  };
  const int anyo = n(0, 4), mes = n(5, 2), dia = n(8, 2);
  // Two-digit years and impossible dates take the general road.
  if (anyo < 100 || dia < 1 || dia > 31 || mes < 1 || mes > 12) return false;
  t.anyo = anyo;
  t.mes = mes;
  t.dia = dia;
  t.hora = n(11, 2);
  t.minuto = n(14, 2);
  t.segundos = float(n(17, 2));
  return true;
}

bool Lee_Temps_GPX(const DString& text, TTemps& t) {
  const char* s = text.Es_Null() ? "" : text.c_str();
  if (Lee_Temps_GPX_Simple(s, t)) return true;
  if (!t.Lee_Fecha_aaaa_mm_dd_hora(s, "TZ:-+")) return false;
  t.segundos += (float)Fraccion_Segundos_GPX(s);
  // Times are kept in UTC: a local time with its offset is brought back to it.
  const int desfase = Desfase_Zona_GPX(s);
  if (desfase != 0) t.SetSegs1970(t.Segs1970() - desfase);
  return true;
}

// ---------------------------------------------------------------------------------------------
// HTML to plain text

namespace {

struct TEntidadHTML {
  const char* nombre;
  int codigo;
};

const TEntidadHTML entidades_html[] = {
    {"quot", 34},     {"rdquo", 8221},  {"rsquo", 8217},  {"ldquo", 8220},  {"lsquo", 8216},
    {"amp", 38},      {"apos", 39},     {"lt", 60},       {"gt", 62},       {"nbsp", 160},
    {"sup2", 178},    {"sup3", 179},    {"acute", 180},   {"middot", 183},  {"cedil", 184},
    {"Agrave", 192},  {"Aacute", 193},  {"Atilde", 195},  {"Auml", 196},    {"ordm", 186},
    {"Ccedil", 199},  {"Egrave", 200},  {"Eacute", 201},  {"Ecirc", 202},   {"Igrave", 204},
    {"Iacute", 205},  {"Icirc", 206},   {"Iuml", 207},    {"Ntilde", 209},  {"Ograve", 210},
    {"Oacute", 211},  {"Ocirc", 212},   {"Otilde", 213},  {"Ouml", 214},    {"Ugrave", 217},
    {"Uacute", 218},  {"Ucirc", 219},   {"Uuml", 220},    {"Yacute", 221},  {"agrave", 224},
    {"aacute", 225},  {"acirc", 226},   {"atilde", 227},  {"auml", 228},    {"aring", 229},
    {"aelig", 230},   {"ccedil", 231},  {"egrave", 232},  {"eacute", 233},  {"ecirc", 234},
    {"igrave", 236},  {"iacute", 237},  {"icirc", 238},   {"ntilde", 241},  {"ograve", 242},
    {"oacute", 243},  {"ocirc", 244},   {"otilde", 245},  {"ugrave", 249},  {"uacute", 250},
    {"ucirc", 251},   {"yacute", 253},  {"circ", 710},    {"tilde", 732},
};
static_assert(sizeof(entidades_html) / sizeof(entidades_html[0]) == 64, "64 known names");

int CodigoReferencia(const char* nombre) {
  if (nombre[0] == '#') {
    bool hex = nombre[1] == 'x' || nombre[1] == 'X';
    const char* p = nombre + (hex ? 2 : 1);
    long v = std::strtol(p, nullptr, hex ? 16 : 10);
    if (v < 0 || v > 0x10FFFF) return 95;
    return (int)v;
  }
  for (const TEntidadHTML& e : entidades_html)
    if (std::strcmp(e.nombre, nombre) == 0) return e.codigo;
  return 95;
}

// The character with that code in the program's code page.
DString CaracterUnicode(int codigo) {
  DString r;
  int cp = DUString::default_codepage;
  if (cp == 65001) {
    char b[5] = {};
    if (codigo >= 0xD800 && codigo <= 0xDFFF) codigo = 0xFFFD;
    int n = TCodePageHelper::PutChar((uint32_t)codigo, b);
    r.Anyade(b, n);
  } else {
    int k = DString::KeyFromUTFToCodepage(codigo, cp);
    if (k <= 0 || k > 255) k = '?';
    r << (char)k;
  }
  return r;
}

}  // namespace

void Remove_HTML_Tags_Str(DString& text) {
  if (!text.strlen()) return;
  text.Sustituye("\r\n", " ");
  text.Sustituye("&lt;", "<");
  text.Sustituye("&gt;", ">");
  text.Sustituye("&nbsp;", " ");
  text.Sustituye("&apos;", "''");
  text.Sustituye("&amp;", "&");
  for (const char* h : {"</h1>", "</h2>", "</h3>", "</h4>", "<br>", "<br/>", "<br />"})
    text.Sustituye(h, "\n");
  text.Sustituye("</p>", "\n\n");
  text.Sustituye("</ p>", "\n\n");

  // Tags out, in one pass: each "<" up to the first ">" after it.
  {
    const char* s = text.c_str();
    const char* abre = std::strchr(s, '<');
    if (abre && std::strchr(abre, '>')) {
      std::string r;
      const char* p = s;
      while ((abre = std::strchr(p, '<')) != nullptr) {
        const char* cierra = std::strchr(abre, '>');
        if (!cierra) break;
        r.append(p, (size_t)(abre - p));
        p = cierra + 1;
      }
      r += p;
      text = r.c_str();
    }
  }

  // References: each "&" up to the first ";" after it. A restored ampersand starts the next
  // reference itself, as when the scan restarts from the beginning after every replacement.
  if (text.strchr('&') >= 0) {
    std::string s(text.c_str());
    std::string r;
    size_t p = 0;
    for (;;) {
      size_t amp = s.find('&', p);
      if (amp == std::string::npos) break;
      size_t pc = s.find(';', amp + 1);
      if (pc == std::string::npos) break;
      r.append(s, p, amp - p);
      int codigo = CodigoReferencia(s.substr(amp + 1, pc - amp - 1).c_str());
      if (codigo == '&') {
        s[pc] = '&';
        p = pc;
        continue;
      }
      if (codigo) r += CaracterUnicode(codigo).c_str();
      p = pc + 1;
    }
    r.append(s, p, std::string::npos);
    text = r.c_str();
  }

  text.Saca_Espacios_AntesDespues();
  text.Saca_EspaciosTabs_AntesDespues();
  text.Saca_Espacios_Duplicados();
  text.Saca_Returns_AntesDespues();
  text.Sustituye("\r ", "");
  text.Sustituye("\n ", "\n");
  text.Sustituye("\n ", "\n");
  for (int i = 0; i < 3; i++) text.Sustituye("\n\n\n", "\n\n");
}

void Remove_HTML_Tags(TItemXML& node) {
  Remove_HTML_Tags_Str(node.valor);
  int n = node.Numero();
  for (int i = 0; i < n; i++)
    if (node.Existe(i)) Remove_HTML_Tags(node[i]);
}
