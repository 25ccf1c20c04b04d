/*
 * Ejecuta_CmdLineP fills a list shared inside this unit and GetFiles_CmdLine copies it out, so the
 * first must run before the second; running it again replaces the list.
 */
#include "MotorVarno/programa/command_line_init.h"

namespace {
Vector<TStringNomFitx>& FicherosInicio() {
  static Vector<TStringNomFitx> v(0, 10);
  return v;
}
}  // namespace

int Ejecuta_CmdLineP(int argc, char** argv) {
  FicherosInicio().Vacia(true);
  for (int i = 1; i < argc; i++) {
    const char* a = argv[i];
    if (!a || !*a || *a == '-') continue;
    FicherosInicio().Anyade(TStringNomFitx(a));
  }
  return 0;
}

bool GetFiles_CmdLine(Vector<TStringNomFitx>& ficheros) {
  Vector<TStringNomFitx>& v = FicherosInicio();
  for (int i = 0; i < v.Numero(); i++) ficheros.Anyade(v[i]);
  return v.Numero() > 0;
}
