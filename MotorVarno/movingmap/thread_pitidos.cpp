#include "MotorVarno/movingmap/thread_pitidos.h"

TThreadPitidos ThreadPitidos;

bool TThreadPitidos::Ejecuta_WAV(const TStringNomFitx&, bool, TEnumTipoWav, TEnumSubtipoWav) {
  if (Mute()) return false;
  pedidos++;
  return true;
}

void TThreadPitidos::Click(int) {
  if (!Mute()) pedidos++;
}
