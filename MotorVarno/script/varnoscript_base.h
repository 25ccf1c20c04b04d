#pragma once
// The script interpreter: runs a script text through its token tree, statement by statement,
// reducing each expression by fixed operator passes. What a name means, what an assignment
// stores and what a built-in function does are left to three virtual operations that the
// object model overrides; here they do nothing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/script/varnoscript_grammar.h"

class TMonitorProc;

// The value of an executed "return", on its way to the call.
class TXReturnToken {
 public:
  explicit TXReturnToken(const TTokenCS& t) : token(t) {}
  TTokenCS token;
};

// Ends a run without error.
class TXExitScript {};

class TVarnoScriptBase {
 public:
  // User functions may nest this deep; deeper calls end the run with an error.
  static const int kMaxLlamadas = 150;

  TVarnoScriptBase() = default;
  virtual ~TVarnoScriptBase() = default;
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
  static const long kMaxPila = 4L << 20;

  // Called between statements about every kMsLatido ms while a run goes on: the host keeps its
  // window answering there, and may end the run by throwing TXErrorScript. A cancelled monitor
  // ends the run at the same points.
  std::function<void()> latido;
  static const int kMsLatido = 40;

 protected:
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
  void Verifica_Pila() const;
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

  const TTokenCS* funciones = nullptr;  // the declarations of the tree being run
  int llamadas = 0;                     // user functions running now
  const char* base_pila = nullptr;      // the stack where the outermost run started
  int32_t sentencia = -1;               // offset of the statement running now
  uint32_t cuenta_latido = 0;           // statements since the clock was last read
  std::chrono::steady_clock::time_point t_latido;
};
