#include "MotorVarno/script/varnoscript_base.h"

#include "ModulosComunes/threads/monitor_procesos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const char* const kErrSintaxisB = "Syntax Error";

[[noreturn]] void Error_Base(const std::string& m) { throw TXErrorScript(0, m); }

// Resets the function index and the call depth however the run ends.
struct TFinEjecucionB {
  const TTokenCS** funciones;
  int* llamadas;
  ~TFinEjecucionB() {
    *funciones = nullptr;
    *llamadas = 0;
  }
};

std::unique_ptr<TTokenCS> Copia_B(const TTokenCS& t) { return std::make_unique<TTokenCS>(t); }

// The line of the offset in the text (from 1) and that line's text, cut to some 80
// characters around the offset.
void Linea_De_B(const std::string& texto, size_t pos, int& linea, std::string& cerca) {
  pos = std::min(pos, texto.size());
  linea = 1;
  size_t inicio = 0;
  for (size_t i = 0; i < pos; i++)
    if (texto[i] == '\n') linea++, inicio = i + 1;
  size_t fin = texto.find_first_of("\r\n", pos);
  if (fin == std::string::npos) fin = texto.size();
  if (pos > inicio + 40) inicio = pos - 40;
  if (fin > inicio + 80) fin = inicio + 80;
  cerca = texto.substr(inicio, fin - inicio);
  for (char& c : cerca)
    if (c == '\t') c = ' ';
  const size_t a = cerca.find_first_not_of(' '), b = cerca.find_last_not_of(' ');
  cerca = a == std::string::npos ? std::string() : cerca.substr(a, b - a + 1);
}

// A 32-bit integer of a number value; overflow is an error, never a wrapped number.
int32_t Entero32_B(double x) {
  double t = std::trunc(x);
  if (!(t >= -2147483648.0 && t <= 2147483647.0)) Error_Base("Integer Overflow");
  return (int32_t)t;
}

}  // namespace

bool TVarnoScriptBase::Ejecuta(const std::string& script, DString& error) {
  TFinEjecucionB fin{&funciones, &llamadas};
  funciones = nullptr;
  llamadas = 0;
  // Nested runs keep the outer run's stack base and statement.
  struct TPila {
    TVarnoScriptBase& s;
    const char* base;
    int32_t sentencia;
    explicit TPila(TVarnoScriptBase& s_) : s(s_), base(s_.base_pila), sentencia(s_.sentencia) {
      if (!s.base_pila) s.base_pila = static_cast<const char*>(__builtin_frame_address(0));
      s.sentencia = -1;
      s.t_latido = std::chrono::steady_clock::now();
    }
    ~TPila() {
      s.base_pila = base;
      s.sentencia = sentencia;
    }
  } pila(*this);
  lugar_error.clear();
  try {
    TTokenCS raiz;
    TVarnoScriptGrammarParser().TokenString(script, raiz);
    for (int i = 0; i < raiz.Numero(); i++)
      if (raiz[i].tipo == tkFunctions) funciones = &raiz[i];
    if (solo_pasos)
      Ejecuta3(raiz);
    else
      Compila_y_Ejecuta_C(raiz);
    return true;
  } catch (const TXExitScript&) {
    return true;
  } catch (const TXErrorScript& e) {
    // Where: the fault's own offset, else the statement that was running.
    const int32_t pos = e.posicion >= 0 ? e.posicion : sentencia;
    if (pos >= 0) {
      int linea = 0;
      std::string cerca;
      const bool en_fichero = pos >= inicio_fichero && inicio_fichero >= 0;
      Linea_De_B(en_fichero ? script.substr(inicio_fichero) : script, en_fichero ? pos - inicio_fichero : pos, linea,
                 cerca);
      if (en_fichero && !fichero.empty()) lugar_error = fichero + ", ";
      lugar_error += "line " + std::to_string(linea) + ": " + cerca;
    }
    error = e.mensaje.c_str();
    return false;
  } catch (...) {
    error = "Undef Error in TVarnoScriptBase::Ejecuta";
    return false;
  }
}

void TVarnoScriptBase::Latido_Reloj() {
  cuenta_latido = 0;
  const auto ahora = std::chrono::steady_clock::now();
  if (ahora - t_latido < std::chrono::milliseconds(kMsLatido)) return;
  t_latido = ahora;
  if (latido) latido();
  if (monitor && monitor->HayStop()) Error_Base("Process cancelled by the user");
}

void TVarnoScriptBase::Pila_Agotada() { Error_Base(kErrAnidamientoScript); }

void TVarnoScriptBase::Ejecuta3(const TTokenCS& nodo) {
  Verifica_Pila();
  switch (nodo.tipo) {
    case tkFunctions: return;
    case tkLinea: Ejecuta3_Linea(nodo); return;
    case tkBlock:
      for (int i = 0; i < nodo.Numero(); i++) Ejecuta3(nodo[i]);
      return;
    default: Error_Base("Unknown token to execute");
  }
}

void TVarnoScriptBase::Ejecuta3_Linea(const TTokenCS& linea) {
  if (linea.Numero() == 0) return;
  const TTokenCS& primero = linea[0];
  // An error leaves the innermost statement named; a statement that ends gives the outer
  // one back.
  const int32_t previa = sentencia;
  sentencia = linea.inicio;
  Latido();
  Ejecuta3_Linea_Dispatch(linea, primero);
  sentencia = previa;
}

void TVarnoScriptBase::Ejecuta3_Linea_Dispatch(const TTokenCS& linea, const TTokenCS& primero) {
  switch (primero.tipo) {
    case tkBlock:
      for (int i = 0; i < linea.Numero(); i++) Ejecuta3(linea[i]);
      return;
    case tkFor: Ejecuta3_Bloque_for(primero); return;
    case tkWhile: Ejecuta3_Bloque_while(primero); return;
    case tkIf: Ejecuta3_Bloque_if(primero); return;
    case tkDo: Ejecuta3_Bloque_do(primero); return;
    case tkReturn: Ejecuta3_Return(primero); return;
    default: Ejecuta3_Linea_Simple(linea); return;
  }
}

void TVarnoScriptBase::Ejecuta3_Linea_Simple(const TTokenCS& linea) {
  TTokenCS copia(linea);
  Ejecuta3_Linea_SimpleM(copia, true);
}

void TVarnoScriptBase::Ejecuta3_Bloque_for(const TTokenCS& nodo) {
  const TTokenCS& grupo = nodo[0];
  const TTokenCS& cuerpo = nodo[1];
  // All three parts must be there before anything runs.
  const TTokenCS& inicio = grupo[0];
  const TTokenCS& condicion = grupo[1];
  const TTokenCS& paso = grupo[2];
  Ejecuta3(inicio);
  while (Evalua_Condicion3(condicion)) {
    Ejecuta3(cuerpo);
    Ejecuta3(paso);
  }
}

void TVarnoScriptBase::Ejecuta3_Bloque_while(const TTokenCS& nodo) {
  const TTokenCS& grupo = nodo[0];
  const TTokenCS& cuerpo = nodo[1];
  while (Evalua_Condicion3(grupo)) Ejecuta3(cuerpo);
}

void TVarnoScriptBase::Ejecuta3_Bloque_if(const TTokenCS& nodo) {
  if (Evalua_Condicion3(nodo[0]))
    Ejecuta3(nodo[1]);
  else if (nodo.Existe(3))
    Ejecuta3(nodo[3]);
}

void TVarnoScriptBase::Ejecuta3_Bloque_do(const TTokenCS& nodo) {
  const TTokenCS& cuerpo = nodo[0];
  const TTokenCS& condicion = nodo[2];
  do {
    Ejecuta3(cuerpo);
  } while (Evalua_Condicion3(condicion));
}

void TVarnoScriptBase::Ejecuta3_Return(const TTokenCS& nodo) {
  TTokenCS copia(nodo);
  Ejecuta3_Linea_SimpleM(copia, true);
  throw TXReturnToken(copia);
}

bool TVarnoScriptBase::Evalua_Condicion3(const TTokenCS& nodo) {
  Latido();  // a loop with an empty body runs no statement
  TTokenCS copia(nodo);
  Ejecuta3_Linea_SimpleM(copia, true);
  if (copia.tipo == tkWord) Interpreta_Word_Var(copia, true);
  switch (copia.tipo) {
    case tkNum: return std::trunc(copia.AsDouble()) != 0;
    case tkString: return !copia.texto.empty();
    case tkObject: return true;
    default: Error_Base(kErrSintaxisB);
  }
}

void TVarnoScriptBase::Ejecuta3_Linea_SimpleM(TTokenCS& nodo, bool colapsa) {
  if (nodo.Numero() == 0) return;
  Verifica_Pila();
  THijos& v = *nodo.hijos;
  Evalua_Dots_y_Funciones(nodo);
  Evalua_Parentesis(v);
  Evalua_Operadores_Mono(v, tkInc);
  Evalua_Operadores_Mono(v, tkDec);
  Evalua_Operadores_Menos(v);
  static const ETokenCS ops[] = {tkMul,       tkDiv,       tkPlus,      tkMinus,     tkEq,  tkGt, tkLt,
                                 tkGe,        tkLe,        tkNe,        tkShl,       tkShr, tkAddAssign,
                                 tkSubAssign, tkMulAssign, tkDivAssign, tkAnd,       tkOr,  tkAssign, tkMod};
  for (ETokenCS op : ops) Evalua_Operadores_Par(v, op);
  if (v.size() != 1) throw TXErrorScript(0, "Syntax Error in " + nodo.StrDescript() + " " + nodo.StrUnCompile(), nodo.inicio);
  if (colapsa) {
    std::unique_ptr<TTokenCS> hijo = std::move(v[0]);
    nodo.tipo = hijo->tipo;
    nodo.texto = hijo->texto;
    nodo.var_origen = hijo->var_origen;
    nodo.hijos = std::move(hijo->hijos);
  }
}

// The passes rebuild the list rather than erase in place, so that a long expression stays
// linear.
void TVarnoScriptBase::Evalua_Dots_y_Funciones(TTokenCS& nodo) {
  THijos& v = *nodo.hijos;
  bool hay = false;
  for (const auto& p : v) hay |= p->tipo == tkBrackets || p->tipo == tkDot || p->tipo == tkCall;
  if (!hay) return;
  THijos salida;
  salida.reserve(v.size());
  size_t i = 0;
  // The node as it stands, for the message of a misplaced dot.
  auto error_punto = [&]() {
    for (; i < v.size(); i++)
      if (v[i]) salida.push_back(std::move(v[i]));
    v = std::move(salida);
    Error_Base(std::string(kErrSintaxisB) + " " + nodo.StrUnCompile());
  };
  // A dot joins the token before it with der.
  auto une = [&](std::unique_ptr<TTokenCS> der) {
    TTokenCS& izq = *salida.back();
    if (izq.tipo == tkDotWord) {
      izq.fin = der->fin;
      izq.Anyade(std::move(der));
    } else {
      auto dw = std::make_unique<TTokenCS>(tkDotWord);
      dw->inicio = izq.inicio;
      dw->fin = der->fin;
      dw->Anyade(std::move(salida.back()));
      dw->Anyade(std::move(der));
      salida.back() = std::move(dw);
    }
  };
  auto llama = [&](TTokenCS& argumentos) {
    if (salida.empty()) Error_Base(kErrSintaxisB);
    TTokenCS resultado;
    Evalua_Funcion(*salida.back(), argumentos, resultado);
    salida.back() = Copia_B(resultado);
  };
  for (; i < v.size(); i++) {
    TTokenCS& t = *v[i];
    if (t.tipo == tkBrackets) {
      // x[i] is x.Elem(i)
      if (salida.empty()) error_punto();
      auto elem = std::make_unique<TTokenCS>(tkWord, "Elem");
      elem->inicio = elem->fin = t.inicio;
      une(std::move(elem));
      t.tipo = tkCall;
      llama(t);
      continue;
    }
    if (t.tipo == tkDot) {
      if (salida.empty() || i + 1 == v.size()) error_punto();
      i++;
      une(std::move(v[i]));
      continue;
    }
    if (t.tipo == tkCall) {
      llama(t);
      continue;
    }
    salida.push_back(std::move(v[i]));
  }
  v = std::move(salida);
}

void TVarnoScriptBase::Evalua_Parentesis(THijos& v) {
  for (auto& p : v) {
    if (p->tipo != tkParens) continue;
    if (p->Numero() == 0) Error_Base(kErrSintaxisB);
    Ejecuta3_Linea_SimpleM(*p, true);
  }
}

void TVarnoScriptBase::Evalua_Operadores_Mono(THijos& v, ETokenCS op) {
  bool hay = false;
  for (const auto& p : v) hay |= p->tipo == op;
  if (!hay) return;
  THijos salida;
  salida.reserve(v.size());
  for (size_t i = 0; i < v.size(); i++) {
    if (v[i]->tipo != op) {
      salida.push_back(std::move(v[i]));
      continue;
    }
    if (salida.empty() || salida.back()->tipo != tkWord) Error_Base(kErrSintaxisB);
    TTokenCS& nombre = *salida.back();
    TTokenCS valor(nombre);
    Interpreta_Word_Var(valor, true);
    if (valor.tipo != tkNum) Error_Base(kErrSintaxisB);
    TTokenCS nuevo;
    nuevo.SetAsDouble(valor.AsDouble() + (op == tkInc ? 1 : -1));
    nuevo.inicio = nombre.inicio;
    nuevo.fin = v[i]->fin;
    TTokenCS resultado;
    Ejecuta_Asignacion3(nombre, nuevo, resultado);
    salida.back() = Copia_B(nuevo);
  }
  v = std::move(salida);
}

void TVarnoScriptBase::Evalua_Operadores_Menos(THijos& v) {
  bool hay = false;
  for (const auto& p : v) hay |= p->tipo == tkNot || p->tipo == tkMinus;
  if (!hay) return;
  THijos salida;
  salida.reserve(v.size());
  for (size_t i = 0; i < v.size(); i++) {
    TTokenCS& t = *v[i];
    if (i + 1 < v.size() && t.tipo == tkNot) {
      TTokenCS& sig = *v[i + 1];
      Interpreta_Word_Var(sig, true);
      if (sig.tipo != tkNum) Error_Base(kErrSintaxisB);
      sig.SetAsDouble(std::trunc(sig.AsDouble()) == 0 ? 1 : 0);
      sig.inicio = t.inicio;
      salida.push_back(std::move(v[++i]));
      continue;
    }
    if (i + 1 < v.size() && t.tipo == tkMinus) {
      const bool tras_operando = !salida.empty() && (salida.back()->tipo == tkNum || salida.back()->tipo == tkWord);
      TTokenCS& sig = *v[i + 1];
      if (!tras_operando && (sig.tipo == tkNum || sig.tipo == tkWord)) {
        Interpreta_Word_Var(sig, true);
        if (sig.tipo != tkNum) Error_Base(kErrSintaxisB);
        sig.SetAsDouble(-sig.AsDouble());
        sig.inicio = t.inicio;
        salida.push_back(std::move(v[++i]));
        continue;
      }
    }
    salida.push_back(std::move(v[i]));
  }
  v = std::move(salida);
}

void TVarnoScriptBase::Evalua_Operadores_Par(THijos& v, ETokenCS op) {
  bool hay = false;
  for (const auto& p : v) hay |= p->tipo == op;
  if (!hay) return;
  THijos salida;
  salida.reserve(v.size());
  for (size_t i = 0; i < v.size(); i++) {
    if (v[i]->tipo != op) {
      salida.push_back(std::move(v[i]));
      continue;
    }
    if (salida.empty() || i + 1 == v.size()) Error_Base(kErrSintaxisB);
    TTokenCS resultado;
    Evalua_Operador_Par(*salida.back(), op, *v[i + 1], resultado);
    resultado.inicio = salida.back()->inicio;
    resultado.fin = v[i + 1]->fin;
    salida.back() = Copia_B(resultado);
    i++;
  }
  v = std::move(salida);
}

void TVarnoScriptBase::Evalua_Operador_Par(const TTokenCS& izq, ETokenCS op, const TTokenCS& der,
                                           TTokenCS& resultado) {
  if (op == tkAssign) {
    Ejecuta_Asignacion3(izq, der, resultado);
    return;
  }
  TTokenCS a(izq), b(der);
  Interpreta_Word_Var(a, true);
  Interpreta_Word_Var(b, true);
  if (a.tipo == tkString && op == tkShl) {
    Evalua_Operador_Par_Str(izq, a.texto, op, b, resultado);
    return;
  }
  if (a.tipo != b.tipo) Error_Base(kErrSintaxisB);
  if (a.tipo == tkNum)
    Evalua_Operador_Par_Double(izq, a.AsDouble(), op, b.AsDouble(), resultado);
  else if (a.tipo == tkString)
    Evalua_Operador_Par_Str(izq, a.texto, op, b, resultado);
  else
    Error_Base(kErrSintaxisB);
}

void TVarnoScriptBase::Evalua_Operador_Par_Double(const TTokenCS& izq, double a, ETokenCS op, double b,
                                                  TTokenCS& resultado) {
  double r = 0;
  switch (op) {
    case tkPlus: r = a + b; break;
    case tkMinus: r = a - b; break;
    case tkMul: r = a * b; break;
    case tkDiv: r = a / b; break;
    case tkMod: {
      const int32_t x = Entero32_B(a), y = Entero32_B(b);
      if (y == 0) Error_Base("Division by Zero");
      r = y == -1 ? 0 : x % y;  // INT32_MIN % -1 traps
      break;
    }
    case tkAnd: r = std::trunc(a) == 0 ? 0 : (std::trunc(b) != 0 ? 1 : 0); break;
    case tkOr: r = std::trunc(a) != 0 ? 1 : (std::trunc(b) != 0 ? 1 : 0); break;
    case tkEq: r = a == b; break;
    case tkGt: r = a > b; break;
    case tkLt: r = a < b; break;
    case tkGe: r = a >= b; break;
    case tkLe: r = a <= b; break;
    case tkNe: r = a != b; break;
    case tkAddAssign:
    case tkSubAssign:
    case tkMulAssign:
    case tkDivAssign: {
      double v = op == tkAddAssign ? a + b : op == tkSubAssign ? a - b : op == tkMulAssign ? a * b : a / b;
      TTokenCS valor, ignorado;
      valor.SetAsDouble(v);
      Ejecuta_Asignacion3(izq, valor, ignorado);
      resultado = izq;
      return;
    }
    default: Error_Base(kErrSintaxisB);
  }
  resultado.SetAsDouble(r);
}

void TVarnoScriptBase::Evalua_Operador_Par_Str(const TTokenCS& izq, const std::string& a, ETokenCS op,
                                               const TTokenCS& der, TTokenCS& resultado) {
  switch (op) {
    case tkShl: {
      std::string anyadido = der.texto;
      if (der.tipo == tkNum) {
        const double x = der.AsDouble();
        const double n = std::round(x);
        if (std::fabs(x - n) <= 1e-9 && std::fabs(n) < 1e18) anyadido = std::to_string((long long)n);
      }
      if (a.size() + anyadido.size() > kMaxTextoValor) Error_Base(kErrTamanyoScript);
      TTokenCS valor, ignorado;
      valor.SetAsString(a + anyadido);
      Ejecuta_Asignacion3(izq, valor, ignorado);
      resultado = izq;
      return;
    }
    case tkPlus:
      if (a.size() + der.texto.size() > kMaxTextoValor) Error_Base(kErrTamanyoScript);
      resultado.SetAsString(a + der.texto);
      return;
    case tkEq:
    case tkNe:
    case tkGt:
    case tkLt:
    case tkGe:
    case tkLe: {
      const int c = a.compare(der.texto);
      const bool r = op == tkEq ? c == 0 : op == tkNe ? c != 0 : op == tkGt ? c > 0 : op == tkLt ? c < 0
                                                             : op == tkGe ? c >= 0 : c <= 0;
      resultado.SetAsDouble(r ? 1 : 0);
      return;
    }
    default: Error_Base(kErrSintaxisB);
  }
}

void TVarnoScriptBase::Evalua_Funcion(const TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado) {
  if (argumentos.Numero() > 0) {
    if (argumentos[0].tipo == tkItem) {
      for (int i = 0; i < argumentos.Numero(); i++)
        if (argumentos[i].tipo == tkItem) Ejecuta3_Linea_SimpleM(argumentos[i], true);
    } else {
      Ejecuta3_Linea_SimpleM(argumentos, false);
    }
  }
  resultado.inicio = nombre.inicio;
  resultado.fin = argumentos.fin;
  if (const TTokenCS* decl = Busca_Funcion(nombre))
    Ejecuta_Funcion_Propia(*decl, argumentos, resultado);
  else
    Ejecuta_Funcion3(nombre, argumentos, resultado);
}

const TTokenCS* TVarnoScriptBase::Busca_Funcion(const TTokenCS& nombre) const {
  if (!funciones || nombre.texto.empty()) return nullptr;
  for (int i = 0; i < funciones->Numero(); i++) {
    const TTokenCS& d = (*funciones)[i];
    if (d.Numero() == 3 && d[0].texto == nombre.texto) return &d;
  }
  return nullptr;
}

void TVarnoScriptBase::Ejecuta_Funcion_Propia(const TTokenCS& decl, TTokenCS& argumentos, TTokenCS& resultado) {
  if (decl.Numero() != 3) Error_Base(kErrSintaxisB);
  const TTokenCS& parametros = decl[1];
  if (parametros.Numero() != argumentos.Numero()) Error_Base("Wrong number of variables in call to declfunction");
  if (llamadas >= kMaxLlamadas) Error_Base("Too Many Nested Calls");
  struct TProfundidad {
    int& n;
    explicit TProfundidad(int& n_) : n(n_) { n++; }
    ~TProfundidad() { n--; }
  } profundidad(llamadas);
  for (int i = 0; i < parametros.Numero(); i++) {
    const TTokenCS* p = &parametros[i];
    if (p->tipo == tkItem) p = &(*p)[0];
    const TTokenCS* a = &argumentos[i];
    if (a->tipo == tkItem) a = &(*a)[0];
    TTokenCS ignorado;
    Ejecuta_Asignacion3(*p, *a, ignorado);
  }
  const int32_t inicio = resultado.inicio, fin = resultado.fin;
  try {
    Ejecuta3(decl[2]);
    resultado = TTokenCS();
  } catch (const TXReturnToken& r) {
    resultado = r.token;
  }
  resultado.inicio = inicio;
  resultado.fin = fin;
}
