#pragma once
// TSignPostPaint: draws a road signpost from its description text, as the route's turn
// instructions carry it: entries each opened by a marker, "@" a road number (drawn boxed),
// "~" a destination and the byte 0xAC an exit number; "#" opens a road number too. The panel
// is white with a light grey border, one line per entry, with the lane picture below.
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"

class IDC;
class TDibIG;

class TSignPostPaint {
 public:
  struct TEntrada {
    char marca;  // '@', '~' or '\xAC'
    std::string texto;
  };

  // Reads the description and measures the panel with the font of the size (made once).
  // False, with nothing to draw, when the text holds no entry.
  bool NewSignPost(IDC& dc, const char* texto, TDibIG* carriles, int tam_fuente, int negrita, TColorIG color,
                   int, int);
  // The panel with its top-left at p; nothing before a NewSignPost that read entries.
  void Pinta(IDC& dc, const TPointIG& p, bool, bool, int tam_fuente, int negrita, TColorIG color, int, int);

  std::vector<TEntrada> entradas;
  TSizeIG tam{0, 0};  // of the panel, pixels

 private:
  void Fuente(IDC& dc, int tam_fuente, int negrita);
  int tam_fuente_hecha = -1;
  int alto_linea = 0;
  TDibIG* carriles = nullptr;  // not owned
};
