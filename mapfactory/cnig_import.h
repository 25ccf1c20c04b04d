#pragma once
// The topographic import's table of known sheets ("hojas.txt"): for a sheet file, its UTM
// zones for planimetry and altimetry, its number, and its geographic extent when known.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TCjtoPolilineasCoords;
class TFicheroQRB;
class TRect4d;

// River pieces whose ends touch are chained into long lines (junctions never), the joined
// pieces removed; a line that comes back to its start becomes a polygon. The map name is
// not used.
void CNIG_Unir_Rios(TCjtoPolilineasCoords& cjto, const char* mapa);
// A one-point entity for every tree of each tree-alignment line, after the set's entities.
void CNIG_Separa_Alineacion_Arboles(TCjtoPolilineasCoords& cjto);

struct THusoHojaCnig {
  DString codigo;
  int huso_planim = 0;
  int huso_altim = 0;
  bool hay_rect = false;
  double lat1 = 0, lat2 = 0;
  double lon1 = 0, lon2 = 0;
  bool usada_planim = false;
  bool usada_altim = false;
};

class THusoHojasCnig {
 public:
  // Reads "hojas.txt" of the folder up to its first empty line. Throws "Error en hojas.txt"
  // when it cannot be opened and "Error!!!" at a line of fewer than two columns (the lines
  // before it stay read).
  bool Lee(const char* carpeta);
  // The first record whose code is the file's key, or -1.
  int BuscaHoja(const char* hoja) const;
  // The zone for the altimetry or the planimetry sheet, marking the record used; -1 unknown.
  int GetUsoCnig(const char* hoja, bool altimetria);
  // The number of the sheet from its file name alone.
  static int GetNumHoja(const char* hoja);
  bool HayRect(const char* hoja) const;
  // Whether the sheet's latitude and longitude intervals meet the band's (bounds included).
  bool MapaRectOk(const char* hoja, double latA, double latB, double lonA, double lonB) const;
  // The sheet's extent from the rectangle's first corner (lat1, lon1) and the opposite one
  // (lat2, lon2), in degrees (x longitude, y latitude).
  void Set_Rect_Mapa(const char* hoja, const TRect4d& r);
  // The sheets with an extent never asked for, a line for planimetry and one for altimetry.
  void Reporta_Uso(TFicheroQRB& f) const;
  // "hojasR.txt" beside the table, unless it exists already.
  void GuardaRects() const;
  // The lookup key of a sheet file: name without its last extension and its first
  // character, six characters, upper case.
  static DString Clave(const char* hoja);

  const Vector<THusoHojaCnig>& Hojas() const { return hojas; }

 private:
  TStringNomFitx fichero;
  Vector<THusoHojaCnig> hojas{5000, 1000};
};

// ---- writing the topographic maps into the compiled map

#include <functional>
#include <utility>
#include <vector>

class TMapaVectorial;
class TMapaVectorialFastCreator;
class TMonitorProc;
class TPolilineaCoords;
class TProyeccion;

namespace cnig {

// Where the writer hands each written copy: the set, the copy and its entity index. Unset,
// it goes to the fast-map writer at the levels and rows given.
typedef std::function<void(TCjtoPolilineasCoords&, TPolilineaCoords&, int)> TSalidaEntidad;

// Writes the entities of a topographic map into levels nivel1..nivel2, rows fila1..fila2
// (-1: all): simplified by tolerancia metres (0: as they are), contours labelled with their
// elevation and copied onto the layers that draw them at coarser scales, rivers only with
// con_rios; nombre is the map's file name for the progress. Each entity is written from a copy, so the map itself is left as it was (it may be
// written again at another stroke or level). The entity index counts skipped entities too.
void Guarda_Poligonos_MPVF(TMapaVectorialFastCreator* w, TMapaVectorial& mapa, int nivel1, int nivel2, int fila1,
                           int fila2, TMonitorProc* monitor, double tolerancia, const TProyeccion& proyeccion,
                           bool altimetria, bool con_rios, const char* nombre = nullptr,
                           const TSalidaEntidad& salida = nullptr);

}  // namespace cnig

namespace cnig {

// The cell rows (first, last) of each stroke of level 0: ny rows in n strokes (below 1: one).
std::vector<std::pair<int, int>> Pinceladas(int ny, int n);

// The topographic import run of a creator file (null: the folder settings and the defaults):
// true when the compiled map was written, else false with the error text.
bool Importa_CNIG(TMonitorProc* monitor, const char* creator, DString& error);

}  // namespace cnig
