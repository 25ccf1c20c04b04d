#pragma once
// Numbered warnings: any code, on any thread, reports an unexpected situation that must not
// stop the program with Warning_Varnoxis(code, text, level). The host installs the callback
// that shows or logs them; in between sit a throttle for repeats, a list of ignored codes
// and a list of codes that break into the debugger.
//
// Levels: 0 and 2 developer mode only; 1 an error (the host logs it outside developer mode);
// 3 and 4 are 0 and 1 throttled: a repeat of the last code within 10 s is dropped.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"

typedef void (*TFuncCallbackWarnings)(void* contexto, int codigo, const char* texto, int nivel);

class TCallbackWarningsVarnoxis {
 public:
  // Installed by the host, once, at start-up (Instala does it under the lock).
  TFuncCallbackWarnings callback = nullptr;
  void* contexto = nullptr;
  Vector<int> ignorados{0, 10};
  Vector<int> debugados{0, 10};
  int ultimo_codigo = -1;
  TTempsUTC t_ultimo;
  // The clock of the throttle; null: the current UTC time (tests put a clock of their own).
  TTempsUTC (*reloj)() = nullptr;

  TCallbackWarningsVarnoxis() = default;
  TCallbackWarningsVarnoxis(const TCallbackWarningsVarnoxis&) = delete;
  TCallbackWarningsVarnoxis& operator=(const TCallbackWarningsVarnoxis&) = delete;

  void Instala(TFuncCallbackWarnings f, void* ctx);
  // Adds the code to the ignored ones unless it is there already.
  void Ignora(int codigo);
  // Toggles the code in the list of codes that break into the debugger.
  void Debuga(int codigo);
  // Whether the code is on the list of codes that break into the debugger.
  bool Debugado(int codigo) const;
  // The throttle forgets the last report (as at start).
  void Reinicia();

  void Reporta(int codigo, const char* texto, int nivel);

  // Every report so far, whatever the filters did with it, and the last one (diagnostics).
  int Numero() const;
  int Ultimo_Codigo_Reportado() const;
  DString Ultimo_Texto_Reportado() const;

 private:
  static bool Esta(const Vector<int>& v, int codigo);
  // Called from any thread: every member above changes only under this lock.
  mutable TCriticalSectionQRB seccion;
  int reportados = 0;
  int ultimo_reportado = 0;
  DString texto_reportado{""};
};

extern TCallbackWarningsVarnoxis CallbackWarningsVarnoxis;

void Warning_Varnoxis(int codigo, const char* texto, int nivel);

// The last warning reported and the count so far, filters aside.
int Numero_Avisos_Varnoxis();
int Ultimo_Aviso_Codigo();
DString Ultimo_Aviso_Texto();
