#pragma once
// The script interpreter: runs a script text through its token tree, statement by statement,
// reducing each expression by fixed operator passes. What a name means, what an assignment
// stores and what a built-in function does are left to three virtual operations that the
// object model overrides; here they do nothing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/script/varnoscript_grammar.h"

class TMonitorProc;
class TVarVarnoScript;

// The storage of a plain number or text variable as the object model keeps it; the compiled
// evaluator reads and rewrites it in place.
struct TValorSimpleScript {
  enum { kTexto = 0, kNumero = 2 };
  int clase = kTexto;
  std::string texto;
  int entero = 0;
  double numero = 0;
};

// What a name held when last looked up, valid while the runner's count of variable changes
// stays the same.
struct TCacheVarScript {
  uint64_t generacion = 0;
  TValorSimpleScript* valor = nullptr;  // null: not a plain value of the runner's own
};

// A value while the compiled evaluator runs: numbers as doubles with their text made only when
// asked, texts, names not read yet, and any other token whole.
struct TValorScript {
  enum : uint8_t { kTextoPropio, kTextoFuente, kTextoNumero };
  ETokenCS tipo = tkNull;
  uint8_t texto_de = kTextoPropio;
  double num = 0;
  std::string texto;
  const TTokenCS* fuente = nullptr;  // a name or literal of the tree: its token
  TCacheVarScript* cache = nullptr;  // a name of the tree: its variable
  TVarVarnoScript* var_origen = nullptr;
  int32_t inicio = -1, fin = -1;
  std::shared_ptr<const TTokenCS> entero;  // a value kept as its whole token

  const std::string& Texto() const { return texto_de == kTextoFuente ? fuente->texto : texto; }
};

// The value of an executed "return", on its way to the call.
class TXReturnToken {
 public:
  explicit TXReturnToken(const TTokenCS& t) : token(t) {}
  TTokenCS token;
};

// Ends a run without error.
class TXExitScript {};

struct TProgramaScriptC;
struct TExprC;
struct TSentC;
struct TExtraC;
struct TParteC;
struct TFuncionC;

class TVarnoScriptBase {
 public:
  // User functions may nest this deep; deeper calls end the run with an error.
  static const int kMaxLlamadas = 150;

  TVarnoScriptBase();
  virtual ~TVarnoScriptBase();
  TVarnoScriptBase(const TVarnoScriptBase&) = delete;
  TVarnoScriptBase& operator=(const TVarnoScriptBase&) = delete;

  // True when the script ran to its end or was ended by TXExitScript; false with error set
  // otherwise (what ran before the error stays done).
  bool Ejecuta(const std::string& script, DString& error);

  static void Verifica(bool ok, const char* mensaje) {
    if (!ok) throw TXErrorScript(0, mensaje);
  }

  TMonitorProc* monitor = nullptr;  // progress of the object model's slow functions, not owned
  std::string salida;               // what the script outputs; survives from run to run
  // Where the text came from, for the place an error names: the file, and the offset in the
  // text where the file's own text starts (after a prefix the caller put before it).
  std::string fichero;
  int32_t inicio_fichero = 0;
  // After a failed run, where the fault lies: "file, line N: the text there" (the file when
  // known), or empty when the error has no place.
  std::string lugar_error;

  // Stack the evaluation may take below the run's start before it stops as nested too deep.
  static constexpr long kMaxPila = 4L << 20;
  // Runs through the token passes alone, the reference the compiled evaluator is held to.
  bool solo_pasos = false;

  // Longest text a script may build.
  static constexpr size_t kMaxTextoValor = 64u << 20;

  // Called between statements about every kMsLatido ms while a run goes on: the host keeps its
  // window answering there, and may end the run by throwing TXErrorScript. A cancelled monitor
  // ends the run at the same points.
  std::function<void()> latido;
  static constexpr int kMsLatido = 40;

 protected:
  // The object model counts every change of what a name stands for (new or replaced
  // variables): the compiled evaluator's lookups of names hold until it changes.
  uint64_t generacion_vars = 1;
  // The plain value a variable of the runner's own holds, or null for any other name (an
  // element, a root object, a setting, nothing), which the token operations resolve.
  virtual TValorSimpleScript* Busca_Valor_Simple(const std::string& nombre) {
    (void)nombre;
    return nullptr;
  }
  virtual void Interpreta_Word_Var(TTokenCS& token, bool resolver) {
    (void)token;
    (void)resolver;
  }
  virtual void Ejecuta_Asignacion3(const TTokenCS& destino, const TTokenCS& valor, TTokenCS& resultado) {
    (void)destino;
    (void)valor;
    (void)resultado;
  }
  virtual void Ejecuta_Funcion3(const TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado) {
    (void)nombre;
    (void)argumentos;
    (void)resultado;
  }

 private:
  typedef TTokenCS::THijos THijos;

  void Ejecuta3(const TTokenCS& nodo);
  void Ejecuta3_Linea(const TTokenCS& linea);
  void Ejecuta3_Linea_Dispatch(const TTokenCS& linea, const TTokenCS& primero);
  void Verifica_Pila() const {
    const char* aqui = static_cast<const char*>(__builtin_frame_address(0));
    if (base_pila && base_pila - aqui > kMaxPila) Pila_Agotada();
  }
  [[noreturn]] static void Pila_Agotada();
  void Latido() {
    if (++cuenta_latido >= 256) Latido_Reloj();
  }
  void Latido_Reloj();
  void Ejecuta3_Linea_Simple(const TTokenCS& linea);
  void Ejecuta3_Bloque_for(const TTokenCS& nodo);
  void Ejecuta3_Bloque_while(const TTokenCS& nodo);
  void Ejecuta3_Bloque_if(const TTokenCS& nodo);
  void Ejecuta3_Bloque_do(const TTokenCS& nodo);
  void Ejecuta3_Return(const TTokenCS& nodo);
  void Ejecuta3_Linea_SimpleM(TTokenCS& nodo, bool colapsa);
  void Evalua_Dots_y_Funciones(TTokenCS& nodo);
  void Evalua_Parentesis(THijos& v);
  void Evalua_Operadores_Mono(THijos& v, ETokenCS op);
  void Evalua_Operadores_Menos(THijos& v);
  void Evalua_Operadores_Par(THijos& v, ETokenCS op);
  void Evalua_Operador_Par(const TTokenCS& izq, ETokenCS op, const TTokenCS& der, TTokenCS& resultado);
  void Evalua_Operador_Par_Double(const TTokenCS& izq, double a, ETokenCS op, double b, TTokenCS& resultado);
  void Evalua_Operador_Par_Str(const TTokenCS& izq, const std::string& a, ETokenCS op, const TTokenCS& der,
                               TTokenCS& resultado);
  bool Evalua_Condicion3(const TTokenCS& nodo);
  void Evalua_Funcion(const TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado);
  const TTokenCS* Busca_Funcion(const TTokenCS& nombre) const;
  void Ejecuta_Funcion_Propia(const TTokenCS& declaracion, TTokenCS& argumentos, TTokenCS& resultado);

  // ---- the compiled evaluator (varnoscript_compilado.cpp): the same passes, worked out once
  // per expression, then run on values without copying the tree.
  friend struct TCompiladorC;
  void Compila_y_Ejecuta_C(const TTokenCS& raiz);
  void Ejecuta_C(const TSentC& s);
  void Evalua_C(const TExprC& e, TValorScript& resultado);
  // The value into resultado, its truth as a condition into cierto; either may be null.
  void Evalua_C(const TExprC& e, TValorScript* resultado, bool* cierto);
  bool Cierto_Valor_C(const TValorScript& v);
  bool Directo_C(const TExprC& e, bool* cierto);
  // A number or a name of a number variable, read without a token.
  bool Numero_C(const TValorScript& v, double& x) const;
  void Asigna_Numero_C(const TValorScript& destino, double x);
  void Operador_Numeros_C(const TValorScript& izq, double x, ETokenCS op, double y, TValorScript& resultado);
  bool Condicion_C(const TExprC& e);
  bool Parte_Rapida_C(const TExprC& e, bool condicion, TParteC& p);
  // A "for" of one operator on numbers in each part, run in place: false when the loop is to go
  // on the general way (none of it run, or the rest of it from the condition).
  bool For_Rapido_C(const TSentC& s);
  // The value itself, or its reading into tmp when it is a name.
  const TValorScript& Resuelto_C(const TValorScript& v, TValorScript& tmp);
  void Asigna_C(const TValorScript& destino, const TValorScript& valor, TValorScript* resultado);
  void Operador_C(const TValorScript& izq, ETokenCS op, const TValorScript& der, TValorScript& resultado);
  void Llamada_C(const TExtraC& p, TValorScript& resultado);
  void Propia_C(const TFuncionC& f, std::vector<TValorScript>& args, TValorScript& resultado);
  TValorScript* Toma_Slots_C(int n);
  std::vector<std::unique_ptr<TValorScript[]>> bloques_slots;  // the steps' results, a stack
  size_t bloque_slot = 0, tope_slot = 0;

  const TTokenCS* funciones = nullptr;  // the declarations of the tree being run
  int llamadas = 0;                     // user functions running now
  const char* base_pila = nullptr;      // the stack where the outermost run started
  int32_t sentencia = -1;               // offset of the statement running now
  uint32_t cuenta_latido = 0;           // statements since the clock was last read
  std::chrono::steady_clock::time_point t_latido;
};
