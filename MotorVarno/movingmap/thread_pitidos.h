#pragma once
// The sound thread: sounds of the moving map, alarms and clicks are queued on it at the
// volume of their kind unless sound is muted. This platform has no player, so the queue
// plays nothing; it only keeps the mute state and counts what was asked.
#include <atomic>

#include "ModulosComunes/ficheros/String_nom_fitx.h"

typedef int TEnumTipoWav;
typedef int TEnumSubtipoWav;

class TThreadPitidos {
 public:
  bool Mute() const { return mute.load(); }
  void Set_Mute(bool m) { mute.store(m); }
  // Queues a sound file (nothing is heard here); false while muted.
  bool Ejecuta_WAV(const TStringNomFitx& fichero, bool esperar, TEnumTipoWav tipo, TEnumSubtipoWav subtipo);
  // The click of a sound command.
  void Click(int comanda);
  int Pedidos() const { return pedidos.load(); }

 private:
  std::atomic<bool> mute{false};
  std::atomic<int> pedidos{0};
};

extern TThreadPitidos ThreadPitidos;
