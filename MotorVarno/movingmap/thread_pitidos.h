#pragma once
// The sound thread: sounds of the moving map, alarms and clicks are queued on it at the
// volume of their kind unless sound is muted. This platform has no player, so the queue
// plays nothing; it keeps the mute state, counts what was asked and writes each sound that
// would play into the main log (and keeps the last few for a look back).
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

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

  // ---- what would have played
  // One line per queued sound, oldest first: "<file> <type> <subtype>"; at most kMaxRecientes.
  static const int kMaxRecientes = 64;
  std::vector<std::string> Recientes() const;
  void Olvida_Recientes();

 private:
  std::atomic<bool> mute{false};
  std::atomic<int> pedidos{0};
  mutable std::mutex cerrojo;
  std::vector<std::string> recientes;
};

extern TThreadPitidos ThreadPitidos;
