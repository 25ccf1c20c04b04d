#include "MotorVarno/script/varnoscript_grammar.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

const char* const kErrSintaxis = "Syntax Error";
const char* const kErrInterno = "Internal VarnoScript Grammar Error";

[[noreturn]] void Error_Gramatica(const std::string& m, int32_t posicion = -1) {
  throw TXErrorScript(0, m, posicion);
}

bool Es_Blanco_Gr(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool Es_Puntuacion_Gr(char c) {
  switch (c) {
    case '(': case ')': case ',': case '.': case ';': case '[': case ']': case '{': case '}': return true;
    default: return false;
  }
}
bool Es_Nombre_Gr(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool Es_Digito_Gr(char c) { return c >= '0' && c <= '9'; }
bool Es_Hex_Gr(char c) { return Es_Digito_Gr(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

struct TSimboloGr {
  const char* texto;
  ETokenCS tipo;
};
const TSimboloGr kSimbolosGr[] = {
    {"-", tkMinus},      {"+", tkPlus},       {"*", tkMul},        {"/", tkDiv},  {"%", tkMod},  {"&&", tkAnd},
    {"||", tkOr},        {"++", tkInc},       {"--", tkDec},       {"=", tkAssign}, {"+=", tkAddAssign},
    {"-=", tkSubAssign}, {"*=", tkMulAssign}, {"/=", tkDivAssign}, {"==", tkEq},  {">", tkGt},   {"<", tkLt},
    {">=", tkGe},        {"<=", tkLe},        {"<<", tkShl},       {">>", tkShr}, {"!=", tkNe},  {"!", tkNot},
};

bool Busca_Simbolo_Gr(const std::string& s, ETokenCS& tipo) {
  if (s.empty() || s.size() > 2) return false;
  for (const TSimboloGr& e : kSimbolosGr)
    if (e.texto[0] == s[0] &&
        (s.size() == 1 ? e.texto[1] == 0 : e.texto[1] != 0 && e.texto[1] == s[1] && e.texto[2] == 0)) {
      tipo = e.tipo;
      return true;
    }
  return false;
}

// Reads a quoted literal starting at pos (the quote); returns the raw word (quote + text).
std::string Lee_String_C(const std::string& t, size_t& pos) {
  const int32_t abre = (int32_t)pos;
  const char comilla = t[pos];
  std::string r(1, comilla);
  pos++;
  for (;;) {
    if (pos >= t.size()) Error_Gramatica(kErrSintaxis, abre);
    char c = t[pos++];
    if (c == comilla) return r;
    if (c != '\\') {
      r += c;
      continue;
    }
    if (pos >= t.size()) Error_Gramatica(kErrSintaxis, abre);
    char e = t[pos++];
    switch (e) {
      case '"': r += '"'; break;
      case '\'': r += '\''; break;
      case '\\': r += '\\'; break;
      case 'n': r += '\n'; break;
      case 'r': r += '\r'; break;
      case 't': r += '\t'; break;
      default: break;  // an unknown escape drops both characters
    }
  }
}

// False at the end of the text (also inside a comment).
bool Lee_Palabra(const std::string& t, size_t& pos, std::string& palabra, size_t& inicio) {
  for (;;) {
    while (pos < t.size() && Es_Blanco_Gr(t[pos])) pos++;
    if (pos >= t.size()) return false;
    if (t[pos] == '/' && pos + 1 < t.size() && t[pos + 1] == '/') {
      while (pos < t.size() && t[pos] != '\n' && t[pos] != '\r') pos++;
      continue;
    }
    if (t[pos] == '/' && pos + 1 < t.size() && t[pos + 1] == '*') {
      size_t f = t.find("*/", pos + 2);
      if (f == std::string::npos) {
        pos = t.size();
        return false;
      }
      pos = f + 2;
      continue;
    }
    break;
  }
  inicio = pos;
  char c = t[pos];
  if (Es_Puntuacion_Gr(c)) {
    palabra.assign(1, c);
    pos++;
    return true;
  }
  if (c == '"' || c == '\'') {
    palabra = Lee_String_C(t, pos);
    return true;
  }
  const bool nombre = Es_Nombre_Gr(c);
  size_t f = pos;
  while (f < t.size()) {
    char d = t[f];
    if (Es_Blanco_Gr(d) || d == '"' || d == '\'' || Es_Puntuacion_Gr(d) || Es_Nombre_Gr(d) != nombre) break;
    f++;
  }
  palabra.assign(t, pos, f - pos);
  pos = f;
  return true;
}

// Takes the word's text when the token keeps it whole.
std::unique_ptr<TTokenCS> Palabra2Token(std::string& w) {
  if (w.empty()) Error_Gramatica(kErrInterno);
  auto tk = std::make_unique<TTokenCS>();
  if (w[0] == '"' || w[0] == '\'') {
    tk->tipo = tkString;
    tk->texto = w.substr(1);
    return tk;
  }
  if (Es_Puntuacion_Gr(w[0])) {
    if (w.size() != 1) Error_Gramatica(kErrInterno);
    static const ETokenCS tipos[] = {tkParenOpen,  tkParenClose,   tkComma,     tkDot,       tkSemicolon,
                                     tkBracketOpen, tkBracketClose, tkBraceOpen, tkBraceClose};
    tk->tipo = tipos[std::strchr("(),.;[]{}", w[0]) - "(),.;[]{}"];
    return tk;
  }
  tk->tipo = tkAlfanum;
  tk->texto = std::move(w);
  return tk;
}

typedef TTokenCS::THijos THijosGr;

// The first fault of each classification, thrown once the text is read, in the order the
// classifications were once made one after another over the whole list: a bad number anywhere
// before an unknown symbol anywhere.
struct TFallosGr {
  int32_t numero = -1;  // where the first malformed number starts
  bool hay_numero = false;
  bool hay_simbolo = false;
  std::string simbolo;  // the first unknown symbol's message
  int32_t pos_simbolo = -1;
  void Lanza() const {
    if (hay_numero) Error_Gramatica(kErrSintaxis, numero);
    if (hay_simbolo) Error_Gramatica(simbolo, pos_simbolo);
  }
};

// A symbol into its operator, or a pair of characters into two; unknown ones are noted.
void Clasifica_Simbolo(std::unique_ptr<TTokenCS> t, THijosGr& salida, TFallosGr& fallos) {
  ETokenCS tipo;
  if (Busca_Simbolo_Gr(t->texto, tipo)) {
    t->tipo = tipo;
    t->texto.clear();
    salida.push_back(std::move(t));
    return;
  }
  if (t->texto.size() != 2) {
    if (!fallos.hay_simbolo) {
      fallos.hay_simbolo = true;
      fallos.simbolo = "Syntax Error: Unknown symbol: " + t->texto;
      fallos.pos_simbolo = t->inicio;
    }
    return;
  }
  auto segundo = std::make_unique<TTokenCS>(tkSym, t->texto.substr(1));
  segundo->inicio = t->inicio;
  segundo->fin = t->fin;
  t->texto.resize(1);
  Clasifica_Simbolo(std::move(t), salida, fallos);
  Clasifica_Simbolo(std::move(segundo), salida, fallos);
}

// A word of letters and digits: a number (checked), a name, a keyword or a symbol. "true" and
// "false" stay names until the decimals are joined, as "true.5" is no number.
void Clasifica_Alfanum(std::unique_ptr<TTokenCS> tk, THijosGr& v, TFallosGr& fallos,
                       std::vector<TTokenCS*>& logicos) {
  TTokenCS& t = *tk;
  const char c = t.texto[0];
  if (Es_Digito_Gr(c)) {
    bool hex = false;
    for (size_t i = 1; i < t.texto.size(); i++) {
      char d = t.texto[i];
      if (i == 1 && d == 'x') {
        hex = true;
        continue;
      }
      if (!(hex ? Es_Hex_Gr(d) : Es_Digito_Gr(d))) {
        if (!fallos.hay_numero) {
          fallos.hay_numero = true;
          fallos.numero = t.inicio;
        }
        break;
      }
    }
    t.tipo = tkNum;
  } else if (Es_Nombre_Gr(c)) {
    struct TClave {
      const char* texto;
      ETokenCS tipo;
    };
    static const TClave claves[] = {{"for", tkFor}, {"while", tkWhile},   {"if", tkIf},
                                    {"else", tkElse}, {"do", tkDo}, {"return", tkReturn}, {"function", tkFunctionDecl}};
    t.tipo = tkWord;
    if (t.texto == "true" || t.texto == "false") {
      logicos.push_back(&t);
    } else {
      for (const TClave& k : claves)
        if (t.texto == k.texto) {
          t.tipo = k.tipo;
          t.texto.clear();
          break;
        }
    }
  } else {
    t.tipo = tkSym;
    Clasifica_Simbolo(std::move(tk), v, fallos);
    return;
  }
  v.push_back(std::move(tk));
}

void Funde_Tokens_Decimales(THijosGr& v) {
  THijosGr salida;
  salida.reserve(v.size());
  for (size_t i = 0; i < v.size(); i++) {
    if (v[i]->tipo != tkDot) {
      salida.push_back(std::move(v[i]));
      continue;
    }
    if (i == 0 || i + 1 == v.size()) Error_Gramatica(kErrSintaxis, v[i]->inicio);
    TTokenCS& izq = *salida.back();
    TTokenCS& der = *v[i + 1];
    if (der.tipo != tkNum) {
      salida.push_back(std::move(v[i]));
    } else if (izq.tipo == tkNum) {
      izq.texto += "." + der.texto;
      izq.fin = der.fin;
      i++;
    } else {
      der.texto = "." + der.texto;
      der.inicio = v[i]->inicio;
    }
  }
  v = std::move(salida);
}

// ---- tree builder

// One scan with a stack of the open groups, for the three pairs at once: time and memory stay
// linear whatever the nesting, and the nesting limit is met before anything deep is built.
// Properly nested pairs give the tree that grouping the pairs one kind after another gives,
// and anything else is refused either way. Returns the kinds of the tokens met (bit k: kind k),
// every kind when a token already had children.
uint64_t Agrupa_Bloques(TTokenCS& raiz) {
  if (!raiz.hijos) return 0;
  uint64_t tipos = 0;
  struct TAbierto {
    std::unique_ptr<TTokenCS> grupo;
    ETokenCS cierra;
  };
  THijosGr& v = *raiz.hijos;
  THijosGr salida;
  salida.reserve(v.size());
  std::vector<TAbierto> pila;
  for (auto& p : v) {
    const ETokenCS t = p->tipo;
    tipos |= p->hijos || t < 0 || t >= 64 ? ~0ull : 1ull << t;
    ETokenCS cierra = tkNull, tipo = tkNull;
    if (t == tkBraceOpen) cierra = tkBraceClose, tipo = tkBlock;
    else if (t == tkParenOpen) cierra = tkParenClose, tipo = tkParens;
    else if (t == tkBracketOpen) cierra = tkBracketClose, tipo = tkBrackets;
    if (cierra != tkNull) {
      if ((int)pila.size() >= TVarnoScriptGrammarParser::kMaxProfundidad)
        Error_Gramatica(kErrAnidamientoScript, p->inicio);
      auto grupo = std::make_unique<TTokenCS>(tipo);
      grupo->Vacia_Hijos();
      grupo->inicio = p->inicio;
      pila.push_back({std::move(grupo), cierra});
      continue;
    }
    if (t == tkBraceClose || t == tkParenClose || t == tkBracketClose) {
      // The group left open is the likelier fault than the closer that met it.
      if (pila.empty()) Error_Gramatica(kErrSintaxis, p->inicio);
      if (pila.back().cierra != t) Error_Gramatica(kErrSintaxis, pila.back().grupo->inicio);
      std::unique_ptr<TTokenCS> grupo = std::move(pila.back().grupo);
      pila.pop_back();
      grupo->fin = p->fin;
      (pila.empty() ? salida : *pila.back().grupo->hijos).push_back(std::move(grupo));
      continue;
    }
    (pila.empty() ? salida : *pila.back().grupo->hijos).push_back(std::move(p));
  }
  if (!pila.empty()) Error_Gramatica(kErrSintaxis, pila.back().grupo->inicio);
  v = std::move(salida);
  return tipos;
}

void Separa_Por(TTokenCS& nodo, ETokenCS sep, ETokenCS tipo) {
  if (!nodo.hijos) return;
  THijosGr& v = *nodo.hijos;
  // One look at each child: the pieces hold the same children, so those with children of their
  // own are split in turn without walking the pieces again.
  std::vector<size_t> separadores;
  std::vector<TTokenCS*> con_hijos;
  for (size_t i = 0; i < v.size(); i++) {
    const TTokenCS& t = *v[i];
    if (t.tipo == sep)
      separadores.push_back(i);
    else if (t.hijos)
      con_hijos.push_back(v[i].get());
  }
  if (!separadores.empty()) {
    THijosGr piezas;
    piezas.reserve(separadores.size() + 1);
    size_t desde = 0;
    // Every separator ends a piece, an empty one too; what follows the last is one when not empty.
    auto Pieza = [&](size_t hasta) {
      auto pieza = std::make_unique<TTokenCS>(tipo);
      if (hasta > desde) {
        pieza->hijos = std::make_unique<THijosGr>(std::make_move_iterator(v.begin() + (ptrdiff_t)desde),
                                                  std::make_move_iterator(v.begin() + (ptrdiff_t)hasta));
        pieza->inicio = pieza->hijos->front()->inicio;
        pieza->fin = pieza->hijos->back()->fin;
      }
      piezas.push_back(std::move(pieza));
    };
    for (size_t k : separadores) {
      Pieza(k);
      desde = k + 1;
    }
    if (desde < v.size()) Pieza(v.size());
    v = std::move(piezas);
  }
  for (TTokenCS* h : con_hijos) Separa_Por(*h, sep, tipo);
}

struct TFlujoGr {
  ETokenCS clave;
  bool nombre, parentesis, cuerpo;
  ETokenCS seguida;  // tkNull: none
  bool seguida_requerida, token_tras, cuerpo_tras;
};

void Organiza_Flujo(TTokenCS& nodo, const TFlujoGr& f, int prof, int envueltos);

// Makes child p of the statement a block, wrapping the rest of the statement when it is none.
// envueltos: the bodies without braces around this one. Each wrap moves the rest of the
// statement, so their nesting is held to the group limit before anything moves.
void Envuelve_Cuerpo(THijosGr& v, size_t p, const TFlujoGr& f, int prof, int envueltos) {
  if (p >= v.size()) Error_Gramatica(kErrSintaxis, v.back()->inicio);
  if (v[p]->tipo == tkBlock) return;
  if (envueltos >= TVarnoScriptGrammarParser::kMaxProfundidad) Error_Gramatica(kErrAnidamientoScript, v[p]->inicio);
  if (envueltos == 0) {
    // Every later keyword of the kind in the statement nests in the one before: a chain too
    // long is refused at once.
    int n = 0;
    for (size_t k = p; k < v.size(); k++) n += v[k]->tipo == f.clave && v[k]->Numero() == 0;
    if (n >= TVarnoScriptGrammarParser::kMaxProfundidad) Error_Gramatica(kErrAnidamientoScript, v[p]->inicio);
  }
  auto linea = std::make_unique<TTokenCS>(tkLinea);
  linea->Vacia_Hijos();
  for (size_t k = p; k < v.size(); k++) linea->hijos->push_back(std::move(v[k]));
  v.erase(v.begin() + p, v.end());
  linea->inicio = linea->hijos->front()->inicio;
  linea->fin = linea->hijos->back()->fin;
  auto bloque = std::make_unique<TTokenCS>(tkBlock);
  bloque->inicio = linea->inicio;
  bloque->fin = linea->fin;
  bloque->Anyade(std::move(linea));
  v.push_back(std::move(bloque));
  Organiza_Flujo(*v[p], f, prof + 1, envueltos + 1);
}

void Organiza_Sentencia(TTokenCS& linea, const TFlujoGr& f, int prof, int envueltos) {
  THijosGr& v = *linea.hijos;
  const int32_t pos = v[0]->inicio;
  size_t p = 1;
  if (f.nombre) {
    if (p >= v.size()) Error_Gramatica(kErrSintaxis, pos);
    p++;
  }
  if (f.parentesis) {
    if (p >= v.size() || v[p]->tipo != tkParens) Error_Gramatica(kErrSintaxis, pos);
    p++;
  }
  if (f.cuerpo) {
    Envuelve_Cuerpo(v, p, f, prof, envueltos);
    p++;
  }
  if (f.seguida != tkNull) {
    bool hallada = p < v.size() && v[p]->tipo == f.seguida;
    if (hallada) p++;
    if (!hallada && f.seguida_requerida) Error_Gramatica(kErrSintaxis, pos);
    if (hallada && f.token_tras) {
      if (p >= v.size()) Error_Gramatica(kErrSintaxis, pos);
      p++;
    }
    if (hallada && f.cuerpo_tras) {
      Envuelve_Cuerpo(v, p, f, prof, envueltos);
      p++;
    }
  }
  if (p != v.size()) Error_Gramatica(kErrSintaxis, p < v.size() ? v[p]->inicio : pos);
  TTokenCS& clave = *v[0];
  for (size_t k = 1; k < v.size(); k++) clave.Anyade(std::move(v[k]));
  v.resize(1);
  if (clave.Numero() > 0) clave.fin = clave.hijos->back()->fin;
}

void Organiza_Flujo(TTokenCS& nodo, const TFlujoGr& f, int prof, int envueltos) {
  if (!nodo.hijos) return;
  if (prof > TVarnoScriptGrammarParser::kMaxArbol) Error_Gramatica(kErrAnidamientoScript, nodo.inicio);
  for (auto& p : *nodo.hijos) {
    TTokenCS& h = *p;
    if (h.tipo == tkLinea && h.Numero() > 0 && (*h.hijos)[0]->tipo == f.clave && (*h.hijos)[0]->Numero() == 0)
      Organiza_Sentencia(h, f, prof, envueltos);
    Organiza_Flujo(h, f, prof + 1, envueltos);
  }
}

void Organiza_Funciones(TTokenCS& nodo) {
  if (!nodo.hijos) return;
  THijosGr& v = *nodo.hijos;
  for (size_t i = 0; i < v.size(); i++) {
    if (i > 0 && v[i]->tipo == tkParens && (v[i - 1]->tipo == tkWord || v[i - 1]->tipo == tkDotWord))
      v[i]->tipo = tkCall;
    Organiza_Funciones(*v[i]);
  }
}

void Agrupa_Declaraciones_Funciones(TTokenCS& raiz) {
  if (!raiz.hijos) return;
  THijosGr& v = *raiz.hijos;
  auto funciones = std::make_unique<TTokenCS>(tkFunctions);
  for (size_t i = 0; i < v.size();) {
    TTokenCS& h = *v[i];
    if (h.tipo == tkLinea && h.Numero() == 1 && (*h.hijos)[0]->tipo == tkFunctionDecl) {
      funciones->Anyade(std::move((*h.hijos)[0]));
      v.erase(v.begin() + i);
    } else {
      i++;
    }
  }
  if (funciones->Numero() > 0) v.push_back(std::move(funciones));
}

void Formatea_Gr(std::string& s, const char* fmt, double x) {
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, fmt, x);
  if (n >= 0 && n < (int)sizeof buf) {
    s.assign(buf, n);
    return;
  }
  std::vector<char> big(n + 1);
  std::snprintf(big.data(), big.size(), fmt, x);
  s.assign(big.data(), n);
}

}  // namespace

const char* const kErrAnidamientoScript = "Script nested too deep: more than 256 levels";
const char* const kErrTamanyoScript = "Script too large";

// ---- TTokenCS

TTokenCS& TTokenCS::operator[](int i) const {
  if (!hijos) throw TXErrorScript(0, kErrInterno);
  if (i < 0 || i >= (int)hijos->size() || !(*hijos)[i]) throw std::out_of_range("TTokenCS child");
  return *(*hijos)[i];
}

void TTokenCS::Vacia_Hijos() {
  if (hijos)
    hijos->clear();
  else
    hijos = std::make_unique<THijos>();
}

void TTokenCS::Anyade(TTokenCS* hijo) { Anyade(std::unique_ptr<TTokenCS>(hijo)); }

void TTokenCS::Anyade(std::unique_ptr<TTokenCS> hijo) {
  if (!hijos) {
    hijos = std::make_unique<THijos>();
    hijos->reserve(8);
  }
  hijos->push_back(std::move(hijo));
}

void TTokenCS::Asigna(const TTokenCS& o) {
  if (this == &o) return;
  tipo = o.tipo;
  texto = o.texto;
  inicio = o.inicio;
  fin = o.fin;
  // Copy first: o may be one of our own descendants.
  std::unique_ptr<THijos> nuevos;
  if (o.hijos) {
    nuevos = std::make_unique<THijos>();
    nuevos->reserve(o.hijos->size());
    for (const auto& h : *o.hijos) nuevos->push_back(h ? std::make_unique<TTokenCS>(*h) : nullptr);
  }
  hijos = std::move(nuevos);
}

void TTokenCS::SetAsString(const std::string& s) {
  tipo = tkString;
  texto = s;
}

void TTokenCS::SetAsDouble(double x) {
  tipo = tkNum;
  // The same digits as "%.15f", without the cost of printf on every computed value.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 15);
  if (r.ec == std::errc())
    texto.assign(buf, r.ptr - buf);
  else
    Formatea_Gr(texto, "%.15f", x);
}

void TTokenCS::SetAsPointer(uint32_t identidad) {
  tipo = tkObject;
  texto = "$" + std::to_string(identidad);
}

const std::string& TTokenCS::AsString() const {
  if (tipo != tkString) throw TXErrorScript(0, "Should be a String");
  return texto;
}

double Valor_Texto_Numero(const std::string& t) {
  const char* s = t.c_str();
  const char* e = s + t.size();
  bool negativo = false;
  if (*s == '-') {
    negativo = true;
    s++;
  }
  if (e - s >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    double v = 0;
    for (const char* q = s + 2; q < e && Es_Hex_Gr(*q); q++) {
      char c = *q;
      int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      v = v * 16 + d;
    }
    return negativo ? -v : v;
  }
  double v = 0;
  auto r = std::from_chars(s, e, v);
  if (r.ec == std::errc::result_out_of_range) v = HUGE_VAL;  // only overflow: underflow stays 0
  else if (r.ec != std::errc()) v = 0;
  return negativo ? -v : v;
}

double TTokenCS::AsDouble() const {
  if (tipo != tkNum) throw TXErrorScript(0, "Should be Numeric");
  return Valor_Texto_Numero(texto);
}

int32_t TTokenCS::AsInteger() const {
  double v = std::trunc(AsDouble());
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) throw TXErrorScript(0, "Integer Overflow");
  return (int32_t)v;
}

std::string TTokenCS::StrTk(bool con_texto) const {
  const char* s = "";
  switch (tipo) {
    case tkParenOpen: s = "("; break;
    case tkParenClose: s = ")"; break;
    case tkSemicolon: s = ";"; break;
    case tkBraceOpen: s = "{"; break;
    case tkBraceClose: s = "}"; break;
    case tkBracketOpen: s = "["; break;
    case tkBracketClose: s = "]"; break;
    case tkDot: s = "."; break;
    case tkComma: s = ","; break;
    case tkMinus: s = "-"; break;
    case tkPlus: s = "+"; break;
    case tkMul: s = "*"; break;
    case tkDiv: s = "/"; break;
    case tkMod: s = "%"; break;
    case tkAnd: s = "&&"; break;
    case tkOr: s = "||"; break;
    case tkInc: s = "++"; break;
    case tkDec: s = "--"; break;
    case tkAssign: s = "="; break;
    case tkAddAssign: s = "+="; break;
    case tkSubAssign: s = "-="; break;
    case tkMulAssign: s = "*="; break;
    case tkDivAssign: s = "/="; break;
    case tkShl: s = "<<"; break;
    case tkShr: s = ">>"; break;
    case tkNot: s = "!"; break;
    case tkEq: s = "=="; break;
    case tkGt: s = ">"; break;
    case tkLt: s = "<"; break;
    case tkGe: s = ">="; break;
    case tkLe: s = "<="; break;
    case tkNe: s = "!="; break;
    case tkBlock: s = "{}"; break;
    case tkParens: s = "()"; break;
    case tkBrackets: s = "[]"; break;
    case tkLinea: s = "linea"; break;
    case tkItem: s = "item,"; break;
    case tkFor: s = "for"; break;
    case tkWhile: s = "while"; break;
    case tkIf: s = "if"; break;
    case tkElse: s = "else"; break;
    case tkDo: s = "do"; break;
    case tkReturn: s = "return"; break;
    case tkFunctionDecl: s = "function decl"; break;
    case tkFunctions: s = "functions"; break;
    default: break;
  }
  std::string r = s;
  if (con_texto) r += texto;
  return r;
}

std::string TTokenCS::StrUnCompile() const {
  std::string r = StrTk(true);
  if (hijos)
    for (const auto& h : *hijos)
      if (h) r += " " + h->StrUnCompile();
  return r;
}

std::string TTokenCS::StrDescript() const {
  std::string r = StrTk(false);
  if (r.empty()) {
    switch (tipo) {
      case tkNull: r = "null"; break;
      case tkWord: r = "word"; break;
      case tkNum: r = "num"; break;
      case tkAlfanum: r = "alfanum"; break;
      case tkString: r = "\"string\""; break;
      case tkSym: r = "sym"; break;
      case tkDotWord: r = "dotword"; break;
      case tkCall: r = "function()"; break;
      default: r = "tipo=" + std::to_string((int)tipo); break;
    }
  }
  if (!texto.empty()) r += " " + texto;
  return r;
}

// ---- parser

void TVarnoScriptGrammarParser::TokenString(const std::string& texto, TTokenCS& raiz) {
  Str2Tokens(texto, raiz);
  TokenTree(raiz);
}

void TVarnoScriptGrammarParser::Str2Tokens(const std::string& texto, TTokenCS& raiz) {
  raiz.tipo = tkBlock;
  raiz.texto.clear();
  raiz.Vacia_Hijos();
  if (texto.size() > kMaxTexto) Error_Gramatica(kErrTamanyoScript);
  size_t pos = 0, inicio = 0, palabras = 0;
  std::string palabra;
  THijosGr& v = *raiz.hijos;
  // Each word is classified as it is read: a long script is walked once, not once a pass.
  TFallosGr fallos;
  std::vector<TTokenCS*> logicos;
  bool hay_punto = false;
  while (Lee_Palabra(texto, pos, palabra, inicio)) {
    if (palabras >= kMaxTokens) Error_Gramatica(kErrTamanyoScript, (int32_t)inicio);
    palabras++;
    auto tk = Palabra2Token(palabra);
    tk->inicio = (int32_t)inicio;
    tk->fin = (int32_t)pos - 1;
    if (tk->tipo == tkAlfanum) {
      Clasifica_Alfanum(std::move(tk), v, fallos, logicos);
      continue;
    }
    if (tk->tipo == tkString && !v.empty() && v.back()->tipo == tkString) {
      // Texts side by side are one.
      v.back()->texto += tk->texto;
      v.back()->fin = tk->fin;
      continue;
    }
    hay_punto |= tk->tipo == tkDot;
    v.push_back(std::move(tk));
  }
  fallos.Lanza();
  if (hay_punto) Funde_Tokens_Decimales(v);
  for (TTokenCS* t : logicos) {
    t->tipo = tkNum;
    t->texto = t->texto == "true" ? "1" : "0";
  }
}

void TVarnoScriptGrammarParser::TokenTree(TTokenCS& raiz) {
  // A pass that would find none of its tokens is left out: it would only walk the tree. Before
  // the first keyword's pass the tree is at most three levels a group deep, within the depth
  // the passes allow, and each pass that runs meets every node where it ends up: a pass left
  // out could not have found the tree too deep either.
  const uint64_t tipos = Agrupa_Bloques(raiz);
  auto Hay = [tipos](ETokenCS t) { return (tipos >> t) & 1; };
  if (Hay(tkSemicolon)) Separa_Por(raiz, tkSemicolon, tkLinea);
  if (Hay(tkComma)) Separa_Por(raiz, tkComma, tkItem);
  static const TFlujoGr flujos[] = {
      {tkFor, false, true, true, tkNull, false, false, false},
      {tkIf, false, true, true, tkElse, false, false, true},
      {tkWhile, false, true, true, tkNull, false, false, false},
      {tkDo, false, false, true, tkWhile, true, true, false},
      {tkFunctionDecl, true, true, true, tkNull, false, false, false},
      {tkReturn, true, false, false, tkNull, false, false, false},
  };
  for (const TFlujoGr& f : flujos)
    if (Hay(f.clave)) Organiza_Flujo(raiz, f, 0, 0);
  if (Hay(tkParenOpen)) Organiza_Funciones(raiz);
  if (Hay(tkFunctionDecl)) Agrupa_Declaraciones_Funciones(raiz);
}
