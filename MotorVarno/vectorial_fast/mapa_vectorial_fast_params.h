#pragma once
// The pyramid of a fast vector map before it is written: per level its band of display
// scales (metres per pixel), its grid of cells and the coordinate bits of its cells, plus
// the few map-wide choices the writer puts in the header.
//
// Text form (a "mpvf_params" file beside the map, or a script's text): CR LF lines
// "name = value"; "Level0", "Level1", ... each "min, max, any, across, down, bits"; the
// levels are read from 0 up to the first missing or empty one.
#include <cstdint>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TRectCoord;
class TCapasPolilineas;

struct TParamsCreateVectLevel {
  double escala_min = 0;  // lower bound of the band, metres per pixel (0 for the finest)
  double escala_max = 0;  // upper bound; the level header's scale
  int32_t celdas_x = 1;   // cells across
  int32_t celdas_y = 1;   // cells down
  int32_t bits = 12;      // coordinate bits of the cells (10, 11, 12 or -12)
};

struct TParamsCreateVect {
  std::vector<TParamsCreateVectLevel> niveles;  // level 0 is the finest
  int32_t codificacion = 1;                     // cell encoding of the file
  int32_t version = 0;                          // 0 or less: the writer's default
  DString nombre_origen;                        // the source map's name (conversion)
  TStringNomFitx fichero_origen;                // the source map's file (conversion)
  bool todas_capas = false;                     // the caller shows every layer before adding
  // POI icons: the name stored in the header and a file whose bytes are embedded.
  DString nombre_iconos;
  TStringNomFitx fichero_iconos;
  DString titulo;  // map title (versions 24 on)
  DString carpeta_texturas, carpeta_texturas_rect;
  int32_t flags_mapa = 0;  // when not 0, the header's flags word
  // The road network block: its version (55 to 59) and payload codec (8 bit stream, else
  // zlib; from version 58 always the bit stream).
  int32_t version_red = 59;
  int32_t codec_red = 8;

  // A level at the end; cell counts below 1 become 1.
  TParamsCreateVectLevel& Anyade(double minimo, double maximo, int celdas_x, int celdas_y, int bits);
  // The levels of the text form (values as written). True when some level was read.
  bool Lee_Str(const DString& texto, const TStringNomFitx& nombre);
  // The levels for a map file: from its "mpvf_params" file when that gives any, else
  // computed from the extent, the source's point count, the requested finest scale (5 m/px
  // or more, else none) and the source's level layers (their largest display scales).
  void CalculaParams(const TStringNomFitx& mapa, const TRectCoord& extremos, int puntos, double escala_fina,
                     TCapasPolilineas& capas_niveles);
};
