// Numbered warnings.
#include "MotorVarno/avisos/avisos.h"

#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"

namespace {
// Built on first use, so a warning raised while other globals are still being constructed finds a
// ready lock.
TCriticalSectionQRB& Lock() {
  static TCriticalSectionQRB cs;
  return cs;
}
int numero = 0;
int ultimo = 0;
// Same first-use construction as the lock; callers hold that lock while they touch the text.
DString& Texto() {
  static DString t("");
  return t;
}
}  // namespace

void Warning_Varnoxis(int codigo, const char* texto, int nivel) {
  DString linea("Warning ");
  linea << codigo << ": " << (texto ? texto : "");
  {
    TCriticalSectionQRBEntra guard(Lock());
    numero++;
    ultimo = codigo;
    Texto() = texto ? texto : "";
  }
  // Written after the lock is released, so slow logging does not hold up other threads; levels
  // above 1 are only counted.
  if (nivel <= 1) RegistraComun(linea);
}

int Numero_Avisos_Varnoxis() {
  TCriticalSectionQRBEntra guard(Lock());
  return numero;
}
int Ultimo_Aviso_Codigo() {
  TCriticalSectionQRBEntra guard(Lock());
  return ultimo;
}
DString Ultimo_Aviso_Texto() {
  TCriticalSectionQRBEntra guard(Lock());
  return Texto();
}
