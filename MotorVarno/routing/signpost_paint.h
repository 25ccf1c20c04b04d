#pragma once
// TSignPostPaint: lays out and draws the text of a direction sign as a panel. Every "#"
// starts a new line (it is read as "@#"); the text is split into items at every "~" and "@",
// an item after an "@" beginning a new line. The first character of an item is its type:
// "6" a pictogram (the image "signpost" + content, drawn as text when missing), "4" a text
// after the exit prefix, "B" to "J" a text in a coloured box ("B" white on dark green, "C"
// white on light blue, "D" white on light red, "E" black on orange, "F" black on yellow, "G"
// to "J" black on white), anything else plain text. Also finds the lane-arrow pictograms.
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;
class TDibIG;
class TDibIGyMask;

// Where the panels find their pictures: the program's icon cache, bound at start-up. Unbound,
// no picture is found.
struct TIconosSignpost {
  // An image by bare name through the symbols index.
  TDibIGyMask* (*busca)(const char* nombre) = nullptr;
  // An image inside a pack of the symbols folder.
  TDibIGyMask* (*busca_en)(const char* pack, const char* nombre) = nullptr;
};
void Enlaza_Iconos_Signpost(const TIconosSignpost& iconos);

class TSignPostPaint {
 public:
  struct TItem {
    char tipo = 0;
    std::string texto;
    bool nueva_linea = false;
    TDibIGyMask* icono = nullptr;  // a pictogram found, not owned
  };

  TSignPostPaint() = default;
  ~TSignPostPaint() = default;

  // Lays the panel out (max_lineas 0: every line); nothing is recomputed for the text and
  // arrow of the previous call. False when the text holds no item.
  bool NewSignPost(IDC& dc, const char* texto, TDibIG* flecha, int tam_fuente, int negrita, TColorIG color,
                   int max_lineas, int espacio_lineas);
  // Draws the panel laid out last with its top-left at p.
  void Pinta(IDC& dc, const TPointIG& p, bool translucido, bool marco, int, int, TColorIG color_texto,
             int max_lineas, int espacio_lineas);

  std::vector<TItem> items;
  TSizeIG tam{0, 0};  // of the panel, pixels

 private:
  int Ancho_Texto(IDC& dc, const TItem& it);
  bool fuente_creada = false;
  TDibIG* flecha = nullptr;  // not owned
  DString texto;             // as given, "#" rewritten
  DString texto_previo;
  TSizeIG tam_flecha{0, 0};
  TSizeIG tam_flecha_pintada{0, 0};
  int base = 0;  // line height: font size times the pixel factor
  TFontIG fuente;
  int max_lineas_hecho = -1;
};

// A panel laid out and drawn in one call, framed, every line, two pixels between lines.
void Pinta_Signpost(IDC& dc, const TPointIG& p, const DString& texto, TDibIG* flecha, bool translucido, int tam_fuente,
                    int negrita, TColorIG color);

// The lane-arrow pictogram of one lane character ("li-", the letter in lower case, "S" for an
// upper-case letter, ".bmp" in "icons_lanes.zip"); after one missing picture every call
// answers null for the rest of the run.
TDibIGyMask* GetDibLaneInfoChar(char c);
// The name GetDibLaneInfoChar looks for.
std::string Nombre_Lane_Char(char c);
