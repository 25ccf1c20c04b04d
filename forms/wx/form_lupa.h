#pragma once
// The magnifier: an enlarged view of the map around the pointer, one window for the whole
// program. For now it only keeps what the map view tells it; its window and drawing grow here.
#include "ModulosComunes/dibujo/objetos_idc.h"

class TVisor_Varnoxis;

class TForm_Lupa {
 public:
  virtual ~TForm_Lupa() = default;
  // Moves the magnified point; nothing while hidden or while the view shows nothing. Held, it
  // keeps the point it had.
  virtual void Actu_Form_Lupa2(const TPointIG& p, TVisor_Varnoxis* v);

  bool visible = false;
  bool retenida = false;  // the hold flag
  TPointIG punto{-1, -1};
  TVisor_Varnoxis* visor = nullptr;  // of the last update, not owned
};

// The single magnifier, null until the first magnifier command makes it.
extern TForm_Lupa* Form_Lupa;
