// The compiled evaluator. Each expression's passes are worked out once per run: which tokens
// the dots join, which calls and groups are evaluated, which minus is unary and in which order
// the operators reduce. What is left is a list of steps in the order the passes would take
// them, run on values (numbers as doubles) without copying the tree. Anything the compiler
// cannot decide from the tokens alone runs through the token passes instead.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModulosComunes/sistema/piezas_mapeadas.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/script/varnoscript_base.h"

namespace {

const char* const kErrSintaxisC = "Syntax Error";
const char* const kErrInternoC = "Internal VarnoScript Grammar Error";
const size_t kBloqueSlotsC = 4096;

[[noreturn]] void Error_C(const std::string& m) { throw TXErrorScript(0, m); }

// Whether x has no fraction (infinities and NaN count as such: they keep their value too),
// from its bits.
inline bool Entero_C(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  const int e = (int)((b >> 52) & 0x7ff) - 1023;
  if (e >= 52) return true;
  if (e < 0) return (b << 1) == 0;
  return (b & ((1ull << (52 - e)) - 1)) == 0;
}

__attribute__((noinline)) double Redondea_Fraccion_C(double x);

// The value SetAsDouble then AsDouble give: rounded to 15 decimals. Whole numbers are their
// own.
inline double Redondea_C(double x) { return Entero_C(x) ? x : Redondea_Fraccion_C(x); }

double Redondea_Fraccion_C(double x) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 15);
  if (r.ec != std::errc()) {
    TTokenCS t;
    t.SetAsDouble(x);
    return Valor_Texto_Numero(t.texto);
  }
  const char* s = buf;
  bool negativo = false;
  if (*s == '-') negativo = true, s++;
  double v = 0;
  const auto q = std::from_chars(s, r.ptr, v);
  if (q.ec == std::errc::result_out_of_range) v = HUGE_VAL;
  else if (q.ec != std::errc()) v = 0;
  return negativo ? -v : v;
}

inline void Pon_Numero_C(TValorScript& v, double x) {
  v.tipo = tkNum;
  v.texto_de = TValorScript::kTextoNumero;
  v.num = Redondea_C(x);
  v.fuente = nullptr;
  v.cache = nullptr;
  v.var_origen = nullptr;
  v.entero.reset();
}

inline void Pon_Texto_C(TValorScript& v, std::string t) {
  v.tipo = tkString;
  v.texto_de = TValorScript::kTextoPropio;
  v.texto = std::move(t);
  v.fuente = nullptr;
  v.cache = nullptr;
  v.var_origen = nullptr;
  v.entero.reset();
}

// The text of a number value as a token has it.
std::string Texto_Numero_C(const TValorScript& v) {
  if (v.texto_de != TValorScript::kTextoNumero) return v.Texto();
  TTokenCS t;
  t.SetAsDouble(v.num);
  return t.texto;
}

TTokenCS A_Token_C(const TValorScript& v) {
  if (v.entero) {
    TTokenCS t(*v.entero);
    t.var_origen = v.var_origen;
    return t;
  }
  if (v.texto_de == TValorScript::kTextoFuente && v.fuente && v.fuente->hijos) {
    TTokenCS t(*v.fuente);
    return t;
  }
  TTokenCS t(v.tipo);
  if (v.tipo == tkNum && v.texto_de == TValorScript::kTextoNumero)
    t.SetAsDouble(v.num);
  else
    t.texto = v.Texto();
  t.inicio = v.inicio;
  t.fin = v.fin;
  t.var_origen = v.var_origen;
  return t;
}

void De_Token_C(const TTokenCS& t, TValorScript& v) {
  v.tipo = t.tipo;
  v.texto_de = TValorScript::kTextoPropio;
  v.texto = t.texto;
  v.num = t.tipo == tkNum ? Valor_Texto_Numero(t.texto) : 0;
  v.fuente = nullptr;
  v.cache = nullptr;
  v.var_origen = t.var_origen;
  v.inicio = t.inicio;
  v.fin = t.fin;
  if (t.hijos)
    v.entero = std::make_shared<const TTokenCS>(t);
  else
    v.entero.reset();
}

// A copy that keeps the target's text buffer.
inline void Copia_C(TValorScript& d, const TValorScript& o) {
  d.tipo = o.tipo;
  d.texto_de = o.texto_de;
  d.num = o.num;
  if (o.texto.empty())
    d.texto.clear();
  else
    d.texto = o.texto;
  d.fuente = o.fuente;
  d.cache = o.cache;
  d.var_origen = o.var_origen;
  d.inicio = o.inicio;
  d.fin = o.fin;
  d.entero = o.entero;
}

// trunc(x) != 0, NaN included, without the library call.
inline bool Cierto_C(double x) { return !(x > -1 && x < 1); }

}  // namespace

// ---- the compiled form

// The tables of an expression: a long one's in mapped pieces, which the next compile takes
// again, so that a statement of 10^5 terms pays no page fault for each 4 KB of its steps and
// values (tables above the C library's mapping threshold are mapped afresh on every run).
template <class T>
struct TAsignadorC {
  using value_type = T;
  static constexpr size_t kCabecera = 64;  // the piece's size, before the elements
  static_assert(alignof(T) <= kCabecera, "the elements start on their boundary");
  TAsignadorC() = default;
  template <class U>
  TAsignadorC(const TAsignadorC<U>&) {}
  static bool Mapeada(size_t n) { return n * sizeof(T) + kCabecera >= kPiezaMapeadaMinima; }
  T* allocate(size_t n) {
    if (n > (SIZE_MAX - kCabecera) / sizeof(T)) throw std::bad_array_new_length();
    if (!Mapeada(n)) return static_cast<T*>(::operator new(n * sizeof(T)));
    size_t tam = n * sizeof(T) + kCabecera;
    char* p = static_cast<char*>(Toma_Pieza_Mapeada(tam));
    if (!p) throw std::bad_alloc();
    std::memcpy(p, &tam, sizeof tam);
    return reinterpret_cast<T*>(p + kCabecera);
  }
  void deallocate(T* q, size_t n) {
    if (!Mapeada(n)) {
      ::operator delete(q);
      return;
    }
    char* p = reinterpret_cast<char*>(q) - kCabecera;
    size_t tam;
    std::memcpy(&tam, p, sizeof tam);
    Suelta_Pieza_Mapeada(p, tam);
  }
  friend bool operator==(const TAsignadorC&, const TAsignadorC&) { return true; }
  friend bool operator!=(const TAsignadorC&, const TAsignadorC&) { return false; }
};
typedef std::vector<int32_t, TAsignadorC<int32_t>> TIndicesC;

// An operand while an expression compiles: a result of an earlier step, or a token of the
// tree as it is written. Only the operands a step reads become values (see TExprC).
struct TOperandoC {
  const TTokenCS* token = nullptr;  // null: a step's result
  int32_t ref = 0;         // a result's slot; a token's value once a step reads it (0: none yet)
  ETokenCS tipo = tkNull;  // the token's kind, or the kind the step leaves (tkNull: not known)
};

enum EPasoC : uint8_t { pcLlamada, pcParentesis, pcInc, pcNot, pcNeg, pcBinario, pcError, pcErrorFinal };

struct TFuncionC {
  const TTokenCS* decl = nullptr;
  const TSentC* cuerpo = nullptr;
  mutable std::deque<TCacheVarScript> parametros;
};

// What the rarer steps need besides their operands.
struct TExtraC {
  const TTokenCS* nombre = nullptr;     // pcLlamada: the function's name
  const TTokenCS* argumentos = nullptr;  // pcLlamada: the group as written
  const TFuncionC* funcion = nullptr;    // pcLlamada: the script's own function of that name
  std::vector<const TExprC*> subs;       // pcLlamada: one per argument; pcParentesis: the group
  std::string mensaje;
  std::vector<int32_t> restantes;  // pcErrorFinal: what is left of the statement
};

// Small, as a long expression has one for each operator.
struct TPasoC {
  EPasoC tipo = pcError;
  ETokenCS op = tkNull;  // pcBinario: the operator; pcInc: tkInc or tkDec
  int32_t a = 0, b = 0;  // the values read, by reference
  int32_t destino = -1;  // the slot written
  int32_t extra = -1;    // pcLlamada, pcParentesis, pcError, pcErrorFinal: its TExtraC
};

// A value's reference: r >= 0 the slot r, else the constant ~r. A slot is taken again once the
// step that read its value has written its own result, so a long expression needs few.
struct TExprC {
  const TTokenCS* nodo = nullptr;
  bool lento = false;   // through the token passes
  bool vacia = false;   // no children: the node is its own value
  TValorScript propio;  // vacia: the node whole
  std::vector<TValorScript, TAsignadorC<TValorScript>> constantes;  // the tokens the steps read, as values
  std::vector<TPasoC, TAsignadorC<TPasoC>> pasos;
  std::vector<TExtraC> extras;
  int32_t nslots = 0;
  int32_t resultado = 0;
  ETokenCS tipo_resultado = tkNull;
  bool directo = false;  // one operator or "++" on tokens: run without slots when the value is not kept
  // directo: the step and its operands, at hand.
  EPasoC directo_paso = pcError;
  ETokenCS directo_op = tkNull;
  const TValorScript* directo_a = nullptr;
  const TValorScript* directo_b = nullptr;
};

struct TSentC {
  enum ETipo : uint8_t { sNada, sBloque, sDesconocido, sFallo, sFor, sWhile, sIf, sDo, sReturn, sExpr };
  ETipo tipo = sNada;
  bool es_linea = false;
  int32_t inicio = -1;
  const TTokenCS* nodo = nullptr;
  std::vector<const TSentC*> hijos;
  const TExprC* expr = nullptr;
  const TSentC *a = nullptr, *b = nullptr, *c = nullptr;
  bool rango = false;
  std::string mensaje;
};

struct TProgramaScriptC {
  std::deque<TSentC> sentencias;
  std::deque<TExprC> expresiones;
  std::deque<TTokenCS> tokens;  // the dotted names the compiler joins
  std::deque<TFuncionC> funciones;
  std::deque<TCacheVarScript> caches;
  const TSentC* raiz = nullptr;
};

struct TCompiladorC {
  TVarnoScriptBase& s;
  TProgramaScriptC& p;

  static bool Compuesto(ETokenCS op) { return op >= tkAddAssign && op <= tkDivAssign; }

  // A child as operator[] gives it, or why it would throw.
  static const TTokenCS* Hijo(const TTokenCS& n, int i, TSentC& fallo) {
    if (!n.hijos) {
      fallo.tipo = TSentC::sFallo;
      fallo.mensaje = kErrInternoC;
      return nullptr;
    }
    if (!n.Existe(i)) {
      fallo.tipo = TSentC::sFallo;
      fallo.rango = true;
      return nullptr;
    }
    return &n[i];
  }

  TSentC& Nueva() {
    p.sentencias.emplace_back();
    return p.sentencias.back();
  }

  const TSentC* Sentencia(const TTokenCS& nodo) {
    s.Verifica_Pila();
    TSentC& r = Nueva();
    r.nodo = &nodo;
    switch (nodo.tipo) {
      case tkFunctions: r.tipo = TSentC::sNada; break;
      case tkLinea: Linea(nodo, r); break;
      case tkBlock:
        // A block of one statement is that statement.
        if (nodo.Numero() == 1) {
          p.sentencias.pop_back();
          return Sentencia(nodo[0]);
        }
        r.tipo = TSentC::sBloque;
        for (int i = 0; i < nodo.Numero(); i++) r.hijos.push_back(Sentencia(nodo[i]));
        break;
      default: r.tipo = TSentC::sDesconocido;
    }
    return &r;
  }

  // A statement that throws what the access to a missing child would.
  const TSentC* Fallo(const TSentC& f) {
    TSentC& r = Nueva();
    r = f;
    return &r;
  }

  void Linea(const TTokenCS& linea, TSentC& r) {
    if (linea.Numero() == 0) {
      r.tipo = TSentC::sNada;
      return;
    }
    r.es_linea = true;
    r.inicio = linea.inicio;
    const TTokenCS& primero = linea[0];
    TSentC fallo;
    switch (primero.tipo) {
      case tkBlock:
        r.tipo = TSentC::sBloque;
        for (int i = 0; i < linea.Numero(); i++) r.hijos.push_back(Sentencia(linea[i]));
        return;
      case tkFor: {
        // All three parts must be there before anything runs.
        const TTokenCS* grupo = Hijo(primero, 0, fallo);
        const TTokenCS* cuerpo = grupo ? Hijo(primero, 1, fallo) : nullptr;
        const TTokenCS* inicio = cuerpo ? Hijo(*grupo, 0, fallo) : nullptr;
        const TTokenCS* condicion = inicio ? Hijo(*grupo, 1, fallo) : nullptr;
        const TTokenCS* paso = condicion ? Hijo(*grupo, 2, fallo) : nullptr;
        if (!paso) {
          r.tipo = TSentC::sFallo;
          r.rango = fallo.rango;
          r.mensaje = fallo.mensaje;
          return;
        }
        r.tipo = TSentC::sFor;
        r.a = Sentencia(*inicio);
        r.expr = Expr(*condicion);
        r.b = Sentencia(*cuerpo);
        r.c = Sentencia(*paso);
        return;
      }
      case tkWhile:
      case tkDo: {
        const bool es_do = primero.tipo == tkDo;
        const TTokenCS* x = Hijo(primero, 0, fallo);
        const TTokenCS* y = x ? Hijo(primero, es_do ? 2 : 1, fallo) : nullptr;
        if (!y) {
          r.tipo = TSentC::sFallo;
          r.rango = fallo.rango;
          r.mensaje = fallo.mensaje;
          return;
        }
        r.tipo = es_do ? TSentC::sDo : TSentC::sWhile;
        r.expr = Expr(es_do ? *y : *x);
        r.b = Sentencia(es_do ? *x : *y);
        return;
      }
      case tkIf: {
        const TTokenCS* condicion = Hijo(primero, 0, fallo);
        if (!condicion) {
          r.tipo = TSentC::sFallo;
          r.rango = fallo.rango;
          r.mensaje = fallo.mensaje;
          return;
        }
        r.tipo = TSentC::sIf;
        r.expr = Expr(*condicion);
        TSentC f2;
        const TTokenCS* cuerpo = Hijo(primero, 1, f2);
        r.b = cuerpo ? Sentencia(*cuerpo) : Fallo(f2);
        r.c = primero.Existe(3) ? Sentencia(primero[3]) : nullptr;
        return;
      }
      case tkReturn:
        r.tipo = TSentC::sReturn;
        r.expr = Expr(primero);
        return;
      default:
        r.tipo = TSentC::sExpr;
        r.expr = Expr(linea);
        return;
    }
  }

  // ---- expressions

  TExprC* e = nullptr;

  // The operands of the expression compiling and its slots free again.
  std::vector<TOperandoC, TAsignadorC<TOperandoC>>* ops = nullptr;
  TIndicesC* libres = nullptr;

  int32_t Operando_Token(const TTokenCS& t) {
    ops->emplace_back();
    TOperandoC& o = ops->back();
    o.token = &t;
    o.tipo = t.tipo;
    return (int32_t)ops->size() - 1;
  }

  int32_t Operando_Slot(ETokenCS tipo) {
    ops->emplace_back();
    TOperandoC& o = ops->back();
    if (libres->empty()) {
      o.ref = e->nslots++;
    } else {
      o.ref = libres->back();
      libres->pop_back();
    }
    o.tipo = tipo;
    return (int32_t)ops->size() - 1;
  }

  // The reference to operand i's value; a token becomes a constant the first time.
  int32_t Lee(int32_t i) {
    TOperandoC& o = (*ops)[(size_t)i];
    if (!o.token || o.ref != 0) return o.ref;
    const TTokenCS& t = *o.token;
    e->constantes.emplace_back();
    TValorScript& v = e->constantes.back();
    v.tipo = t.tipo;
    v.fuente = &t;
    v.texto_de = TValorScript::kTextoFuente;
    v.inicio = t.inicio;
    v.fin = t.fin;
    if (t.tipo == tkNum) v.num = Valor_Texto_Numero(t.texto);
    if (t.tipo == tkWord) {
      p.caches.emplace_back();
      v.cache = &p.caches.back();
    }
    o.ref = ~(int32_t)(e->constantes.size() - 1);
    return o.ref;
  }

  // Operand i was read by the step just made, which has its own slot: i's slot is free again.
  void Deja(int32_t i) {
    const TOperandoC& o = (*ops)[(size_t)i];
    if (!o.token) libres->push_back(o.ref);
  }

  bool Es_Token(int32_t i) const { return (*ops)[(size_t)i].token != nullptr; }
  const TTokenCS* Token(int32_t i) const { return (*ops)[(size_t)i].token; }
  ETokenCS Tipo(int32_t i) const { return (*ops)[(size_t)i].tipo; }
  bool Token_De(int32_t i, ETokenCS t) const { return Es_Token(i) && (*ops)[(size_t)i].tipo == t; }

  TPasoC& Paso(EPasoC tipo) {
    e->pasos.emplace_back();
    e->pasos.back().tipo = tipo;
    return e->pasos.back();
  }
  TExtraC& Extra(TPasoC& paso) {
    paso.extra = (int32_t)e->extras.size();
    e->extras.emplace_back();
    return e->extras.back();
  }
  // An error the passes meet at this point: the steps before it run, nothing after.
  void Error_Paso(const std::string& m) { Extra(Paso(pcError)).mensaje = m; }

  // The dotted name of izq and der, as the dots pass joins them.
  const TTokenCS* Une(const TTokenCS& izq, const TTokenCS& der) {
    p.tokens.emplace_back();
    TTokenCS& dw = p.tokens.back();
    if (izq.tipo == tkDotWord) {
      dw = izq;
      dw.fin = der.fin;
      dw.Anyade(std::make_unique<TTokenCS>(der));
    } else {
      dw.tipo = tkDotWord;
      dw.inicio = izq.inicio;
      dw.fin = der.fin;
      dw.Anyade(std::make_unique<TTokenCS>(izq));
      dw.Anyade(std::make_unique<TTokenCS>(der));
    }
    return &dw;
  }

  const TExprC* Expr(const TTokenCS& nodo) {
    s.Verifica_Pila();
    p.expresiones.emplace_back();
    TExprC* previa = e;
    e = &p.expresiones.back();
    e->nodo = &nodo;
    TExprC* hecha = e;
    if (nodo.Numero() == 0) {
      e->vacia = true;
      De_Token_C(nodo, e->propio);
    } else if (!Pasos(nodo)) {
      e->lento = true;
      // What was compiled before the passes gave up is never run.
      e->pasos = {};
      e->extras = {};
      e->constantes = {};
    }
    e = previa;
    return hecha;
  }

  // False when the passes depend on what only running shows.
  bool Pasos(const TTokenCS& nodo) {
    struct TPropios {
      TCompiladorC& c;
      std::vector<TOperandoC, TAsignadorC<TOperandoC>>* ops;
      TIndicesC* libres;
      ~TPropios() {
        c.ops = ops;
        c.libres = libres;
      }
    } previos{*this, ops, libres};
    std::vector<TOperandoC, TAsignadorC<TOperandoC>> operandos;
    TIndicesC sueltos;
    ops = &operandos;
    libres = &sueltos;
    TIndicesC v;
    const int n = nodo.Numero();
    // At most a step and a result for each token: what is never reached is never touched.
    operandos.reserve(2 * (size_t)n + 1);
    e->pasos.reserve((size_t)n + 1);
    // 1. dots and calls
    for (int i = 0; i < n; i++) {
      const TTokenCS& t = nodo[i];
      if (t.tipo == tkBrackets || t.tipo == tkDot) {
        if (v.empty() || !Es_Token(v.back())) return false;
        if (t.tipo == tkDot && i + 1 == n) return false;
        if (t.tipo == tkDot) {
          const TTokenCS& der = nodo[++i];
          v.back() = Operando_Token(*Une(*Token(v.back()), der));
          continue;
        }
        p.tokens.emplace_back(tkWord, "Elem");
        p.tokens.back().inicio = p.tokens.back().fin = t.inicio;
        v.back() = Operando_Token(*Une(*Token(v.back()), p.tokens.back()));
      }
      if (t.tipo == tkBrackets || t.tipo == tkCall) {
        if (v.empty()) {
          Error_Paso(kErrSintaxisC);
          return true;
        }
        if (!Es_Token(v.back())) return false;
        const size_t k = e->pasos.size();
        Extra(Paso(pcLlamada));
        const TTokenCS* nombre = Token(v.back());
        std::vector<const TExprC*> subs;
        if (t.Numero() > 0) {
          if (t[0].tipo == tkItem) {
            for (int j = 0; j < t.Numero(); j++) {
              // An item runs as its own expression; anything else in the group goes as it is.
              if (t[j].tipo == tkItem) {
                subs.push_back(Expr(t[j]));
              } else {
                p.expresiones.emplace_back();
                p.expresiones.back().vacia = true;
                De_Token_C(t[j], p.expresiones.back().propio);
                subs.push_back(&p.expresiones.back());
              }
            }
          } else {
            subs.push_back(Expr(t));
          }
        }
        for (const TExprC* x : subs)
          if (x->lento) return false;
        TPasoC& q = e->pasos[k];
        TExtraC& x = e->extras[(size_t)q.extra];
        x.nombre = nombre;
        x.argumentos = &t;
        x.subs = std::move(subs);
        x.funcion = Funcion(*nombre);
        const int32_t r = Operando_Slot(tkNull);
        q.destino = (*ops)[(size_t)r].ref;
        v.back() = r;
        continue;
      }
      v.push_back(Operando_Token(t));
    }
    // The kinds of the tokens left: the later passes make no tokens, so a pass for a kind not
    // among them would find nothing.
    uint64_t tipos = 0;
    size_t no_operadores = 0;
    for (int32_t o : v) {
      if (!Es_Token(o)) continue;
      const ETokenCS t = Tipo(o);
      tipos |= t >= 0 && t < 64 ? 1ull << t : ~0ull;
      no_operadores += t < tkMinus || t > tkNe;
    }
    auto Hay = [tipos](ETokenCS t) { return (tipos >> t) & 1; };
    // The steps read the tokens between the operators: their values are made in place, never
    // moved to a larger table.
    e->constantes.reserve(no_operadores + 1);
    // 2. groups
    for (int32_t& o : v) {
      if (!Hay(tkParens)) break;
      if (!Token_De(o, tkParens)) continue;
      const TTokenCS& g = *Token(o);
      if (g.Numero() == 0) {
        Error_Paso(kErrSintaxisC);
        return true;
      }
      const TExprC* sub = Expr(g);
      if (sub->lento) return false;
      TPasoC& paso = Paso(pcParentesis);
      Extra(paso).subs.push_back(sub);
      const int32_t r = Operando_Slot(sub->tipo_resultado);
      paso.destino = (*ops)[(size_t)r].ref;
      o = r;
    }
    // 3. "++", then "--"
    for (ETokenCS op : {tkInc, tkDec}) {
      if (!Hay(op)) continue;
      TIndicesC w;
      for (int32_t o : v) {
        if (!Token_De(o, op)) {
          w.push_back(o);
          continue;
        }
        if (!w.empty() && !Es_Token(w.back()) && (Tipo(w.back()) == tkNull || Tipo(w.back()) == tkWord)) return false;
        if (w.empty() || !Token_De(w.back(), tkWord)) {
          Error_Paso(kErrSintaxisC);
          return true;
        }
        TPasoC& paso = Paso(pcInc);
        paso.op = op;
        paso.a = Lee(w.back());
        const int32_t r = Operando_Slot(tkNum);
        paso.destino = (*ops)[(size_t)r].ref;
        w.back() = r;
      }
      v.swap(w);
    }
    // 4. "!" and unary "-"; a result of unknown kind counts as a number
    if (Hay(tkNot) || Hay(tkMinus)) {
      TIndicesC w;
      w.reserve(v.size());
      for (size_t i = 0; i < v.size(); i++) {
        const int32_t o = v[i];
        if (i + 1 < v.size() && (Token_De(o, tkNot) || Token_De(o, tkMinus))) {
          const int32_t sig = v[i + 1];
          bool unario = Token_De(o, tkNot);
          if (!unario) {
            auto Operando = [&](int32_t x) {
              const ETokenCS t = Tipo(x);
              return t == tkNum || t == tkWord || (!Es_Token(x) && t == tkNull);
            };
            const bool tras = !w.empty() && Operando(w.back());
            unario = !tras && Operando(sig);
          }
          if (unario) {
            TPasoC& paso = Paso(Token_De(o, tkNot) ? pcNot : pcNeg);
            paso.a = Lee(sig);
            const int32_t r = Operando_Slot(tkNum);
            paso.destino = (*ops)[(size_t)r].ref;
            Deja(sig);
            w.push_back(r);
            i++;
            continue;
          }
        }
        w.push_back(o);
      }
      v.swap(w);
    }
    // 5. binary operators, one scan each, in the passes' order
    static const ETokenCS ops_binarios[] = {tkMul,       tkDiv,       tkPlus,      tkMinus, tkEq,  tkGt, tkLt,
                                            tkGe,        tkLe,        tkNe,        tkShl,   tkShr, tkAddAssign,
                                            tkSubAssign, tkMulAssign, tkDivAssign, tkAnd,   tkOr,  tkAssign, tkMod};
    TIndicesC w;
    for (ETokenCS op : ops_binarios) {
      if (!Hay(op)) continue;
      w.clear();
      w.reserve(v.size());
      for (size_t i = 0; i < v.size(); i++) {
        if (!Token_De(v[i], op)) {
          w.push_back(v[i]);
          continue;
        }
        if (w.empty() || i + 1 == v.size()) {
          Error_Paso(kErrSintaxisC);
          return true;
        }
        TPasoC& paso = Paso(pcBinario);
        paso.op = op;
        paso.a = Lee(w.back());
        paso.b = Lee(v[i + 1]);
        const ETokenCS tipo = op == tkAssign ? tkNull : (Compuesto(op) || op == tkShl) ? Tipo(w.back()) : tkNum;
        const int32_t r = Operando_Slot(tipo);
        paso.destino = (*ops)[(size_t)r].ref;
        Deja(w.back());
        Deja(v[i + 1]);
        w.back() = r;
        i++;
      }
      v.swap(w);
    }
    if (v.size() != 1) {
      TExtraC& x = Extra(Paso(pcErrorFinal));
      for (int32_t o : v) x.restantes.push_back(Lee(o));
      return true;
    }
    e->resultado = Lee(v[0]);
    e->tipo_resultado = Tipo(v[0]);
    if (e->pasos.size() == 1) {
      const TPasoC& q = e->pasos[0];
      e->directo = (q.tipo == pcInc && q.a < 0) || (q.tipo == pcBinario && q.a < 0 && q.b < 0);
      if (e->directo) {
        // The constants are complete: the pointers into them hold.
        e->directo_paso = q.tipo;
        e->directo_op = q.op;
        e->directo_a = &e->constantes[(size_t)~q.a];
        if (q.tipo == pcBinario) e->directo_b = &e->constantes[(size_t)~q.b];
      }
    }
    return true;
  }

  const TFuncionC* Funcion(const TTokenCS& nombre) {
    const TTokenCS* decl = s.Busca_Funcion(nombre);
    if (!decl) return nullptr;
    for (const TFuncionC& f : p.funciones)
      if (f.decl == decl) return &f;
    p.funciones.emplace_back();
    TFuncionC& f = p.funciones.back();
    f.decl = decl;
    // The body is compiled after the declaration is known: a recursive call finds it.
    f.parametros.resize(decl->Numero() == 3 ? (size_t)(*decl)[1].Numero() : 0);
    f.cuerpo = decl->Numero() == 3 ? Sentencia((*decl)[2]) : nullptr;
    return &f;
  }
};

// ---- running it

TVarnoScriptBase::TVarnoScriptBase() = default;
TVarnoScriptBase::~TVarnoScriptBase() = default;

void TVarnoScriptBase::Compila_y_Ejecuta_C(const TTokenCS& raiz) {
  TProgramaScriptC p;
  TCompiladorC c{*this, p};
  p.raiz = c.Sentencia(raiz);
  Ejecuta_C(*p.raiz);
}

TValorScript* TVarnoScriptBase::Toma_Slots_C(int n) {
  if (tope_slot + (size_t)n > kBloqueSlotsC) {
    bloque_slot++;
    tope_slot = 0;
  }
  while (bloque_slot >= bloques_slots.size()) bloques_slots.emplace_back(new TValorScript[kBloqueSlotsC]);
  TValorScript* r = bloques_slots[bloque_slot].get() + tope_slot;
  tope_slot += (size_t)n;
  return r;
}

// One operand of a loop part run in place: a number variable or a constant.
struct TLecturaC {
  TValorSimpleScript* var = nullptr;
  double k = 0;
  double Valor() const { return var ? Redondea_C(var->numero) : k; }
};

// A loop part of one operator on numbers, as Directo_C runs it.
struct TParteC {
  EPasoC paso = pcError;
  ETokenCS op = tkNull;
  TLecturaC a, b;
};

namespace {

// What Asigna_Numero_C does to a number variable.
inline void Pon_Variable_C(TValorSimpleScript& v, double x) {
  const double n = Redondea_C(x);
  v.clase = TValorSimpleScript::kNumero;
  v.numero = n;
  v.entero = std::isfinite(n) && std::fabs(n) < 2147483648.0 ? (int)n : 0;
  if (!v.texto.empty()) v.texto.clear();
}

// The body or step: its effect on the variable it writes.
inline void Corre_Parte_C(const TParteC& p) {
  if (p.paso == pcInc) {
    Pon_Variable_C(*p.a.var, Redondea_C(p.a.Valor() + (p.op == tkInc ? 1 : -1)));
    return;
  }
  switch (p.op) {
    case tkAddAssign: Pon_Variable_C(*p.a.var, p.a.Valor() + p.b.Valor()); break;
    case tkSubAssign: Pon_Variable_C(*p.a.var, p.a.Valor() - p.b.Valor()); break;
    case tkMulAssign: Pon_Variable_C(*p.a.var, p.a.Valor() * p.b.Valor()); break;
    case tkDivAssign: Pon_Variable_C(*p.a.var, p.a.Valor() / p.b.Valor()); break;
    default: break;  // a value nobody keeps
  }
}

// The condition's truth.
inline bool Cierto_Parte_C(const TParteC& p) {
  if (p.paso == pcInc) {
    const double n = Redondea_C(p.a.Valor() + (p.op == tkInc ? 1 : -1));
    Pon_Variable_C(*p.a.var, n);
    return Cierto_C(n);
  }
  const double x = p.a.Valor(), y = p.b.Valor();
  switch (p.op) {
    case tkPlus: return Cierto_C(Redondea_C(x + y));
    case tkMinus: return Cierto_C(Redondea_C(x - y));
    case tkMul: return Cierto_C(Redondea_C(x * y));
    case tkDiv: return Cierto_C(Redondea_C(x / y));
    case tkEq: return x == y;
    case tkGt: return x > y;
    case tkLt: return x < y;
    case tkGe: return x >= y;
    case tkLe: return x <= y;
    default: return x != y;  // tkNe
  }
}

}  // namespace

// The parts of a loop as TParteC when each is one operator on numbers whose names hold number
// variables now: false when any is not.
bool TVarnoScriptBase::Parte_Rapida_C(const TExprC& e, bool condicion, TParteC& p) {
  if (!e.directo) return false;
  auto Lectura = [&](const TValorScript& v, TLecturaC& l) {
    if (v.tipo == tkNum) {
      l.k = v.num;
      return true;
    }
    if (v.tipo != tkWord || !v.cache) return false;
    // The lookup the first reading would make.
    TCacheVarScript& c = *v.cache;
    if (c.generacion != generacion_vars) {
      c.valor = Busca_Valor_Simple(v.Texto());
      c.generacion = generacion_vars;
    }
    if (!c.valor || c.valor->clase != TValorSimpleScript::kNumero) return false;
    l.var = c.valor;
    return true;
  };
  p.paso = e.directo_paso;
  p.op = e.directo_op;
  if (!Lectura(*e.directo_a, p.a)) return false;
  if (p.paso == pcInc) return p.a.var != nullptr;
  if (!Lectura(*e.directo_b, p.b)) return false;
  switch (p.op) {
    case tkPlus: case tkMinus: case tkMul: case tkDiv: case tkEq: case tkGt: case tkLt: case tkGe: case tkLe: case tkNe:
      return true;
    case tkAddAssign: case tkSubAssign: case tkMulAssign: case tkDivAssign:
      return !condicion && p.a.var != nullptr;
    default: return false;
  }
}

bool TVarnoScriptBase::For_Rapido_C(const TSentC& s) {
  // Running the parts in place holds while no name changes what it stands for: only the host,
  // called from Latido_Reloj, could change one. Should it, the round goes on the general way
  // from where it was, and the loop after it.
  TParteC condicion, cuerpo, paso;
  if (s.b->tipo != TSentC::sExpr || s.c->tipo != TSentC::sExpr || !Parte_Rapida_C(*s.expr, true, condicion) ||
      !Parte_Rapida_C(*s.b->expr, false, cuerpo) || !Parte_Rapida_C(*s.c->expr, false, paso))
    return false;
  const uint64_t generacion = generacion_vars;
  auto Late = [&]() {
    if (++cuenta_latido < 256) return true;
    Latido_Reloj();
    return generacion_vars == generacion;
  };
  const TSentC& b = *s.b;
  const TSentC& c = *s.c;
  // The general way for a part whose Latido has been counted.
  auto General = [&](const TSentC& x) {
    const bool hecho = Directo_C(*x.expr, nullptr);
    sentencia = s.inicio;
    if (!hecho) Ejecuta_C(x);
  };
  auto Corre = [&](const TSentC& x) {
    sentencia = x.inicio;
    Latido();
    General(x);
  };
  for (;;) {
    if (!Late()) {
      bool cierto = false;
      if (!Directo_C(*s.expr, &cierto)) Evalua_C(*s.expr, nullptr, &cierto);
      if (!cierto) return true;
      Corre(b);
      Corre(c);
      return false;
    }
    if (!Cierto_Parte_C(condicion)) return true;
    sentencia = b.inicio;
    if (!Late()) {
      General(b);
      Corre(c);
      return false;
    }
    Corre_Parte_C(cuerpo);
    sentencia = c.inicio;
    if (!Late()) {
      General(c);
      return false;
    }
    Corre_Parte_C(paso);
    sentencia = s.inicio;
  }
}

void TVarnoScriptBase::Ejecuta_C(const TSentC& s) {
  Verifica_Pila();
  int32_t previa = 0;
  if (s.es_linea) {
    previa = sentencia;
    sentencia = s.inicio;
    Latido();
  }
  switch (s.tipo) {
    case TSentC::sNada: break;
    case TSentC::sDesconocido: Error_C("Unknown token to execute");
    case TSentC::sFallo:
      if (s.rango) throw std::out_of_range("TTokenCS child");
      Error_C(s.mensaje);
    case TSentC::sBloque:
      for (const TSentC* h : s.hijos) Ejecuta_C(*h);
      break;
    case TSentC::sFor: {
      // A body or step of one plain statement on numbers runs here without the general call.
      auto Corre = [&](const TSentC& x) {
        if (x.tipo == TSentC::sExpr && x.expr->directo) {
          sentencia = x.inicio;
          Latido();
          const bool hecho = Directo_C(*x.expr, nullptr);
          sentencia = s.inicio;
          if (hecho) return;
        }
        Ejecuta_C(x);
      };
      Ejecuta_C(*s.a);
      if (For_Rapido_C(s)) break;
      while (Condicion_C(*s.expr)) {
        Corre(*s.b);
        Corre(*s.c);
      }
      break;
    }
    case TSentC::sWhile:
      while (Condicion_C(*s.expr)) Ejecuta_C(*s.b);
      break;
    case TSentC::sDo:
      do {
        Ejecuta_C(*s.b);
      } while (Condicion_C(*s.expr));
      break;
    case TSentC::sIf:
      if (Condicion_C(*s.expr))
        Ejecuta_C(*s.b);
      else if (s.c)
        Ejecuta_C(*s.c);
      break;
    case TSentC::sReturn: {
      TValorScript v;
      Evalua_C(*s.expr, v);
      TTokenCS t = A_Token_C(v);
      t.inicio = s.nodo->inicio;
      t.fin = s.nodo->fin;
      throw TXReturnToken(t);
    }
    case TSentC::sExpr:
      if (!s.expr->directo || !Directo_C(*s.expr, nullptr)) Evalua_C(*s.expr, nullptr, nullptr);
      break;
  }
  if (s.es_linea) sentencia = previa;
}

bool TVarnoScriptBase::Condicion_C(const TExprC& e) {
  Latido();  // a loop with an empty body runs no statement
  bool cierto = false;
  if (!e.directo || !Directo_C(e, &cierto)) Evalua_C(e, nullptr, &cierto);
  return cierto;
}

const TValorScript& TVarnoScriptBase::Resuelto_C(const TValorScript& v, TValorScript& tmp) {
  if (v.tipo != tkWord && v.tipo != tkDotWord) return v;
  if (v.tipo == tkWord && v.cache) {
    TCacheVarScript& c = *v.cache;
    if (c.generacion != generacion_vars) {
      c.valor = Busca_Valor_Simple(v.Texto());
      c.generacion = generacion_vars;
    }
    if (c.valor && c.valor->clase == TValorSimpleScript::kNumero) {
      Pon_Numero_C(tmp, c.valor->numero);
      return tmp;
    }
    if (c.valor && c.valor->clase == TValorSimpleScript::kTexto) {
      Pon_Texto_C(tmp, c.valor->texto);
      return tmp;
    }
  }
  TTokenCS t = A_Token_C(v);
  Interpreta_Word_Var(t, true);
  De_Token_C(t, tmp);
  return tmp;
}

void TVarnoScriptBase::Asigna_C(const TValorScript& destino, const TValorScript& valor, TValorScript* resultado) {
  TValorScript tmp;
  // What the object model resolves before it stores.
  const TValorScript& v = Resuelto_C(valor, tmp);
  if (destino.tipo == tkWord && destino.cache && (v.tipo == tkNum || v.tipo == tkString)) {
    TCacheVarScript& c = *destino.cache;
    if (c.generacion != generacion_vars) {
      c.valor = Busca_Valor_Simple(destino.Texto());
      c.generacion = generacion_vars;
    }
    TValorSimpleScript* x = c.valor;
    if (x && (x->clase == TValorSimpleScript::kNumero || x->clase == TValorSimpleScript::kTexto)) {
      // A text or number the variable owns is rewritten in place, as the object model does.
      if (v.tipo == tkNum) {
        x->clase = TValorSimpleScript::kNumero;
        x->numero = v.num;
        x->entero = std::isfinite(v.num) && std::fabs(v.num) < 2147483648.0 ? (int)v.num : 0;
        x->texto.clear();
      } else {
        x->clase = TValorSimpleScript::kTexto;
        x->numero = 0;
        x->entero = 0;
        x->texto = v.Texto();
      }
      if (resultado) {
        resultado->tipo = tkAlfanum;
        resultado->texto_de = TValorScript::kTextoPropio;
        resultado->texto.clear();
        resultado->fuente = nullptr;
        resultado->cache = nullptr;
        resultado->var_origen = nullptr;
        resultado->entero.reset();
      }
      return;
    }
  }
  TTokenCS d = A_Token_C(destino), x = A_Token_C(v), r;
  Ejecuta_Asignacion3(d, x, r);
  if (resultado) De_Token_C(r, *resultado);
}

inline bool TVarnoScriptBase::Numero_C(const TValorScript& v, double& x) const {
  if (v.tipo == tkNum) {
    x = v.num;
    return true;
  }
  if (v.tipo == tkWord && v.cache) {
    const TCacheVarScript& c = *v.cache;
    if (c.generacion == generacion_vars && c.valor && c.valor->clase == TValorSimpleScript::kNumero) {
      x = Redondea_C(c.valor->numero);
      return true;
    }
  }
  return false;
}

inline void TVarnoScriptBase::Asigna_Numero_C(const TValorScript& destino, double x) {
  if (destino.tipo == tkWord && destino.cache) {
    const TCacheVarScript& c = *destino.cache;
    TValorSimpleScript* v = c.valor;
    if (c.generacion == generacion_vars && v &&
        (v->clase == TValorSimpleScript::kNumero || v->clase == TValorSimpleScript::kTexto)) {
      const double n = Redondea_C(x);
      v->clase = TValorSimpleScript::kNumero;
      v->numero = n;
      v->entero = std::isfinite(n) && std::fabs(n) < 2147483648.0 ? (int)n : 0;
      if (!v->texto.empty()) v->texto.clear();
      return;
    }
  }
  TValorScript valor;
  Pon_Numero_C(valor, x);
  Asigna_C(destino, valor, nullptr);
}

void TVarnoScriptBase::Operador_C(const TValorScript& izq, ETokenCS op, const TValorScript& der,
                                  TValorScript& resultado) {
  if (op == tkAssign) {
    Asigna_C(izq, der, &resultado);
    return;
  }
  double x, y;
  if (Numero_C(izq, x) && Numero_C(der, y)) {
    Operador_Numeros_C(izq, x, op, y, resultado);
    return;
  }
  TValorScript ta, tb;
  const TValorScript& a = Resuelto_C(izq, ta);
  const TValorScript& b = Resuelto_C(der, tb);
  if (a.tipo == tkString && (op == tkShl || b.tipo == tkString)) {
    switch (op) {
      case tkShl: {
        std::string anyadido;
        if (b.tipo == tkNum) {
          const double n = std::round(b.num);
          if (std::fabs(b.num - n) <= 1e-9 && std::fabs(n) < 1e18)
            anyadido = std::to_string((long long)n);
          else
            anyadido = Texto_Numero_C(b);
        } else {
          anyadido = b.Texto();
        }
        if (a.Texto().size() + anyadido.size() > kMaxTextoValor) Error_C(kErrTamanyoScript);
        TValorScript valor;
        Pon_Texto_C(valor, a.Texto() + anyadido);
        Asigna_C(izq, valor, nullptr);
        Copia_C(resultado, izq);
        return;
      }
      case tkPlus:
        if (a.Texto().size() + b.Texto().size() > kMaxTextoValor) Error_C(kErrTamanyoScript);
        Pon_Texto_C(resultado, a.Texto() + b.Texto());
        return;
      case tkEq:
      case tkNe:
      case tkGt:
      case tkLt:
      case tkGe:
      case tkLe: {
        const int c = a.Texto().compare(b.Texto());
        const bool r = op == tkEq ? c == 0 : op == tkNe ? c != 0 : op == tkGt ? c > 0 : op == tkLt ? c < 0
                                                             : op == tkGe ? c >= 0 : c <= 0;
        Pon_Numero_C(resultado, r ? 1 : 0);
        return;
      }
      default: Error_C(kErrSintaxisC);
    }
  }
  if (a.tipo != tkNum || b.tipo != tkNum) Error_C(kErrSintaxisC);
  Operador_Numeros_C(izq, a.num, op, b.num, resultado);
}

void TVarnoScriptBase::Operador_Numeros_C(const TValorScript& izq, double x, ETokenCS op, double y,
                                          TValorScript& resultado) {
  double r = 0;
  switch (op) {
    case tkPlus: r = x + y; break;
    case tkMinus: r = x - y; break;
    case tkMul: r = x * y; break;
    case tkDiv: r = x / y; break;
    case tkMod: {
      const double tx = std::trunc(x), ty = std::trunc(y);
      if (!(tx >= -2147483648.0 && tx <= 2147483647.0) || !(ty >= -2147483648.0 && ty <= 2147483647.0))
        Error_C("Integer Overflow");
      const int32_t ix = (int32_t)tx, iy = (int32_t)ty;
      if (iy == 0) Error_C("Division by Zero");
      r = iy == -1 ? 0 : ix % iy;  // INT32_MIN % -1 traps
      break;
    }
    case tkAnd: r = std::trunc(x) == 0 ? 0 : (std::trunc(y) != 0 ? 1 : 0); break;
    case tkOr: r = std::trunc(x) != 0 ? 1 : (std::trunc(y) != 0 ? 1 : 0); break;
    case tkEq: r = x == y; break;
    case tkGt: r = x > y; break;
    case tkLt: r = x < y; break;
    case tkGe: r = x >= y; break;
    case tkLe: r = x <= y; break;
    case tkNe: r = x != y; break;
    case tkAddAssign:
    case tkSubAssign:
    case tkMulAssign:
    case tkDivAssign: {
      const double v = op == tkAddAssign ? x + y : op == tkSubAssign ? x - y : op == tkMulAssign ? x * y : x / y;
      Asigna_Numero_C(izq, v);
      Copia_C(resultado, izq);
      return;
    }
    default: Error_C(kErrSintaxisC);
  }
  Pon_Numero_C(resultado, r);
}

void TVarnoScriptBase::Evalua_C(const TExprC& e, TValorScript& resultado) { Evalua_C(e, &resultado, nullptr); }

// The common statement and condition of a loop, on numbers, with nothing kept but the
// variable written and the truth: false when the general way must take it.
bool TVarnoScriptBase::Directo_C(const TExprC& e, bool* cierto) {
  const TValorScript& a = *e.directo_a;
  const ETokenCS op = e.directo_op;
  double x, y;
  if (!Numero_C(a, x)) return false;
  if (e.directo_paso == pcInc) {
    const double n = Redondea_C(x + (op == tkInc ? 1 : -1));
    Asigna_Numero_C(a, n);
    if (cierto) *cierto = Cierto_C(n);
    return true;
  }
  if (!Numero_C(*e.directo_b, y)) return false;
  double r;
  switch (op) {
    case tkPlus: r = Redondea_C(x + y); break;
    case tkMinus: r = Redondea_C(x - y); break;
    case tkMul: r = Redondea_C(x * y); break;
    case tkDiv: r = Redondea_C(x / y); break;
    case tkEq: r = x == y; break;
    case tkGt: r = x > y; break;
    case tkLt: r = x < y; break;
    case tkGe: r = x >= y; break;
    case tkLe: r = x <= y; break;
    case tkNe: r = x != y; break;
    case tkAddAssign:
    case tkSubAssign:
    case tkMulAssign:
    case tkDivAssign:
      // The value is the name: its truth is read the general way.
      if (cierto) return false;
      Asigna_Numero_C(a, op == tkAddAssign   ? x + y
                         : op == tkSubAssign ? x - y
                         : op == tkMulAssign ? x * y
                                             : x / y);
      return true;
    default: return false;
  }
  if (cierto) *cierto = Cierto_C(r);
  return true;
}

bool TVarnoScriptBase::Cierto_Valor_C(const TValorScript& v) {
  TValorScript tmp;
  const TValorScript& r = v.tipo == tkWord ? Resuelto_C(v, tmp) : v;
  switch (r.tipo) {
    case tkNum: return Cierto_C(r.num);
    case tkString: return !r.Texto().empty();
    case tkObject: return true;
    default: Error_C(kErrSintaxisC);
  }
}

void TVarnoScriptBase::Evalua_C(const TExprC& e, TValorScript* resultado, bool* cierto) {
  if (e.lento || e.vacia) {
    TValorScript v;
    if (e.lento) {
      TTokenCS copia(*e.nodo);
      Ejecuta3_Linea_SimpleM(copia, true);
      De_Token_C(copia, v);
    } else {
      v = e.propio;
    }
    if (cierto) *cierto = Cierto_Valor_C(v);
    if (resultado) *resultado = std::move(v);
    return;
  }
  if (e.directo && !resultado && Directo_C(e, cierto)) return;
  Verifica_Pila();
  struct TMarca {
    TVarnoScriptBase& s;
    size_t bloque, tope;
    ~TMarca() {
      s.bloque_slot = bloque;
      s.tope_slot = tope;
    }
  } marca{*this, bloque_slot, tope_slot};
  // A long expression's slots, in mapped pieces as its tables are.
  std::vector<TValorScript, TAsignadorC<TValorScript>> grandes;
  TValorScript* slots;
  if ((size_t)e.nslots > kBloqueSlotsC) {
    grandes.resize((size_t)e.nslots);
    slots = grandes.data();
  } else {
    if (tope_slot + (size_t)e.nslots > kBloqueSlotsC || bloque_slot >= bloques_slots.size()) {
      slots = Toma_Slots_C(e.nslots);
    } else {
      slots = bloques_slots[bloque_slot].get() + tope_slot;
      tope_slot += (size_t)e.nslots;
    }
  }
  const TValorScript* constantes = e.constantes.data();
  auto Valor = [&](int32_t r) -> const TValorScript& { return r >= 0 ? slots[r] : constantes[~r]; };
  for (const TPasoC& p : e.pasos) {
    switch (p.tipo) {
      case pcBinario: Operador_C(Valor(p.a), p.op, Valor(p.b), slots[p.destino]); break;
      case pcInc: {
        const TValorScript& nombre = Valor(p.a);
        double x;
        if (!Numero_C(nombre, x)) {
          TValorScript tmp;
          const TValorScript& valor = Resuelto_C(nombre, tmp);
          if (valor.tipo != tkNum) Error_C(kErrSintaxisC);
          x = valor.num;
        }
        TValorScript& nuevo = slots[p.destino];
        Pon_Numero_C(nuevo, x + (p.op == tkInc ? 1 : -1));
        Asigna_Numero_C(nombre, nuevo.num);
        break;
      }
      case pcNot:
      case pcNeg: {
        TValorScript tmp;
        const TValorScript& x = Resuelto_C(Valor(p.a), tmp);
        if (x.tipo != tkNum) Error_C(kErrSintaxisC);
        Pon_Numero_C(slots[p.destino], p.tipo == pcNot ? (std::trunc(x.num) == 0 ? 1 : 0) : -x.num);
        break;
      }
      case pcParentesis: Evalua_C(*e.extras[(size_t)p.extra].subs[0], slots[p.destino]); break;
      case pcLlamada: Llamada_C(e.extras[(size_t)p.extra], slots[p.destino]); break;
      case pcError: Error_C(e.extras[(size_t)p.extra].mensaje);
      case pcErrorFinal: {
        TTokenCS resto(e.nodo->tipo, e.nodo->texto);
        for (int32_t i : e.extras[(size_t)p.extra].restantes)
          resto.Anyade(std::make_unique<TTokenCS>(A_Token_C(Valor(i))));
        throw TXErrorScript(0, "Syntax Error in " + e.nodo->StrDescript() + " " + resto.StrUnCompile(),
                            e.nodo->inicio);
      }
    }
  }
  const TValorScript& final = Valor(e.resultado);
  if (cierto) *cierto = final.tipo == tkNum ? Cierto_C(final.num) : Cierto_Valor_C(final);
  if (resultado) Copia_C(*resultado, final);
}

void TVarnoScriptBase::Llamada_C(const TExtraC& p, TValorScript& resultado) {
  std::vector<TValorScript> args(p.subs.size());
  for (size_t i = 0; i < p.subs.size(); i++) Evalua_C(*p.subs[i], args[i]);
  if (p.funcion) {
    Propia_C(*p.funcion, args, resultado);
  } else {
    TTokenCS argumentos(tkCall, p.argumentos->texto);
    argumentos.inicio = p.argumentos->inicio;
    argumentos.fin = p.argumentos->fin;
    if (p.argumentos->hijos) argumentos.Vacia_Hijos();
    for (const TValorScript& a : args) argumentos.Anyade(std::make_unique<TTokenCS>(A_Token_C(a)));
    TTokenCS r;
    r.inicio = p.nombre->inicio;
    r.fin = argumentos.fin;
    Ejecuta_Funcion3(*p.nombre, argumentos, r);
    De_Token_C(r, resultado);
  }
  resultado.inicio = p.nombre->inicio;
  resultado.fin = p.argumentos->fin;
}

void TVarnoScriptBase::Propia_C(const TFuncionC& f, std::vector<TValorScript>& args, TValorScript& resultado) {
  const TTokenCS& decl = *f.decl;
  if (decl.Numero() != 3) Error_C(kErrSintaxisC);
  const TTokenCS& parametros = decl[1];
  if (parametros.Numero() != (int)args.size()) Error_C("Wrong number of variables in call to declfunction");
  if (llamadas >= kMaxLlamadas) Error_C("Too Many Nested Calls");
  struct TProfundidad {
    int& n;
    explicit TProfundidad(int& n_) : n(n_) { n++; }
    ~TProfundidad() { n--; }
  } profundidad(llamadas);
  for (int i = 0; i < parametros.Numero(); i++) {
    const TTokenCS* p = &parametros[i];
    if (p->tipo == tkItem) p = &(*p)[0];
    if (args[(size_t)i].tipo == tkItem) {
      // An empty argument: its first child, as the token passes ask for it.
      if (!args[(size_t)i].entero || !args[(size_t)i].entero->hijos) Error_C(kErrInternoC);
      De_Token_C((*args[(size_t)i].entero)[0], args[(size_t)i]);
    }
    TValorScript destino;
    destino.tipo = p->tipo;
    destino.texto_de = TValorScript::kTextoFuente;
    destino.fuente = p;
    destino.inicio = p->inicio;
    destino.fin = p->fin;
    if (p->tipo == tkWord) destino.cache = &f.parametros[(size_t)i];
    Asigna_C(destino, args[(size_t)i], nullptr);
  }
  try {
    if (f.cuerpo) Ejecuta_C(*f.cuerpo);
    resultado = TValorScript();
  } catch (const TXReturnToken& r) {
    De_Token_C(r.token, resultado);
  }
}
