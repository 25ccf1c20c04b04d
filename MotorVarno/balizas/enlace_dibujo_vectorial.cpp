/*
 * Passes a drawing on to whichever export function is bound, and fails with a text while there is
 * none.
 */
#include "MotorVarno/balizas/enlace_dibujo_vectorial.h"

#include <atomic>

namespace {
std::atomic<TFuncGuardaDibujoVectorial> guarda_dibujo{nullptr};
}

void Enlaza_Guarda_Dibujo_Vectorial(TFuncGuardaDibujoVectorial funcion) { guarda_dibujo = funcion; }

bool Guarda_Dibujo_Vectorial_Enlace(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo,
                                    TProyeccion& proyeccion, DString& error, int datum, TMonitorProc* monitor) {
  // Loaded once, so the pointer tested is the pointer called even if another thread rebinds in
  // between.
  TFuncGuardaDibujoVectorial f = guarda_dibujo;
  if (!f) {
    error = "Vector drawings cannot be saved: no drawing export is bound";
    return false;
  }
  return f(fichero, dibujo, proyeccion, error, datum, monitor);
}
