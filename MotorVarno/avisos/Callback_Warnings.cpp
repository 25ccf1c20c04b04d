/*
 * Filters program warnings and passes the remaining ones to one installed callback, with a lock
 * around the shared state. Reporta records each warning first, then applies the repeat limit, the
 * break list and the ignore list in that order. The free functions at the end forward to the
 * single global object.
 */
#include "MotorVarno/avisos/Callback_Warnings.h"

#include "ModulosComunes/sistema/Linux_Win.h"

TCallbackWarningsVarnoxis CallbackWarningsVarnoxis;

namespace {
TTempsUTC Ahora() {
  TTempsUTC t;
  t.Set_Ahora();
  return t;
}
}  // namespace

// Takes no lock itself; callers must already hold it.
bool TCallbackWarningsVarnoxis::Esta(const Vector<int>& v, int codigo) {
  for (int i = 0; i < v.Numero(); i++)
    if (v[i] == codigo) return true;
  return false;
}

void TCallbackWarningsVarnoxis::Instala(TFuncCallbackWarnings f, void* ctx) {
  TCriticalSectionQRBEntra guard(seccion);
  callback = f;
  contexto = ctx;
}

void TCallbackWarningsVarnoxis::Ignora(int codigo) {
  TCriticalSectionQRBEntra guard(seccion);
  if (!Esta(ignorados, codigo)) ignorados.Anyade(codigo, -1);
}

// Works as a toggle: a second call with the same code takes it off the list.
void TCallbackWarningsVarnoxis::Debuga(int codigo) {
  TCriticalSectionQRBEntra guard(seccion);
  for (int i = 0; i < debugados.Numero(); i++)
    if (debugados[i] == codigo) {
      debugados.Elimina(i);
      return;
    }
  debugados.Anyade(codigo, -1);
}

bool TCallbackWarningsVarnoxis::Debugado(int codigo) const {
  TCriticalSectionQRBEntra guard(seccion);
  return Esta(debugados, codigo);
}

// Makes the next warning of level 3 or 4 pass the repeat limit; the counter and both lists stay.
void TCallbackWarningsVarnoxis::Reinicia() {
  TCriticalSectionQRBEntra guard(seccion);
  ultimo_codigo = -1;
  t_ultimo = TTempsUTC();
}

void TCallbackWarningsVarnoxis::Reporta(int codigo, const char* texto, int nivel) {
  TFuncCallbackWarnings f;
  void* ctx;
  int roturas = 0;
  {
    TCriticalSectionQRBEntra guard(seccion);
    // Recorded before any filter, so the counter and last text also cover warnings that are
    // dropped or have no callback.
    reportados++;
    ultimo_reportado = codigo;
    texto_reportado = texto ? texto : "";
    if (!callback) return;
    // Levels 3 and 4 reach the callback as 0 and 1, limited for repeats of the last code.
    if (nivel == 3 || nivel == 4) {
      nivel -= 3;
      TTempsUTC ahora = reloj ? reloj() : Ahora();
      // A dropped repeat leaves t_ultimo alone: reports at 0, 4, 9 and 11 pass at 0 and 11. A
      // different code in between ends the limit.
      if (codigo == ultimo_codigo && ahora - t_ultimo < 10.0) return;
      t_ultimo = ahora;
    } else {
      t_ultimo = reloj ? reloj() : Ahora();
    }
    ultimo_codigo = codigo;
    for (int i = 0; i < debugados.Numero(); i++)
      if (debugados[i] == codigo) roturas++;
    // A code on the break list is delivered even when it is also ignored.
    if (!roturas && Esta(ignorados, codigo)) return;
    // Copied together under the lock, so the function and its context match even if Instala runs
    // meanwhile.
    f = callback;
    ctx = contexto;
  }
  // The callback runs outside the lock: it may log, post events or warn again.
  for (int i = 0; i < roturas; i++) DebugBreak();
  f(ctx, codigo, texto ? texto : "", nivel);
}

int TCallbackWarningsVarnoxis::Numero() const {
  TCriticalSectionQRBEntra guard(seccion);
  return reportados;
}

int TCallbackWarningsVarnoxis::Ultimo_Codigo_Reportado() const {
  TCriticalSectionQRBEntra guard(seccion);
  return ultimo_reportado;
}

// Returns a copy made while the lock is held, so later warnings cannot change it.
DString TCallbackWarningsVarnoxis::Ultimo_Texto_Reportado() const {
  TCriticalSectionQRBEntra guard(seccion);
  return texto_reportado;
}

void Warning_Varnoxis(int codigo, const char* texto, int nivel) {
  CallbackWarningsVarnoxis.Reporta(codigo, texto, nivel);
}

int Numero_Avisos_Varnoxis() { return CallbackWarningsVarnoxis.Numero(); }
int Ultimo_Aviso_Codigo() { return CallbackWarningsVarnoxis.Ultimo_Codigo_Reportado(); }
DString Ultimo_Aviso_Texto() { return CallbackWarningsVarnoxis.Ultimo_Texto_Reportado(); }
