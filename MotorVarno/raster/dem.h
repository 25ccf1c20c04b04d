#pragma once
// Tdem: a digital elevation grid (element kind 23): its size, cell sizes and corners in its
// own projection and datum, and its 16-bit heights. It reads the ESRI "hdr" header with BIL
// heights and its ".prj", answers heights at geographic points, writes sub-grids in the same
// form and keeps the binary header record of the map catalogue.
#include <cstdint>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/proyecciones/proyeccion.h"

class TBlockerCelda;
class TDibIG;
class TDibIGformat;
class TFicheroQRB;
class TMapa;
class TRasterUndo;
class TRectCoordi;
class TMonitorProc;
class vector3D;
struct TRectIGd;

// How a height is taken between grid nodes: 0 bilinear between cell centres, 1 the value of
// the cell the point falls in.
typedef int EAlgoritmoAlt;

class Tdem : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_DEM;
  // Heights below this are holes.
  static constexpr float SinAltura = -9999;
  // Largest grid side accepted from a header.
  static constexpr int32_t LadoMaximo = 200000;
  // The answer of a height query while the heights there are still to come.
  static constexpr float NoCargada = -32767;

  explicit Tdem(TElementoGPS* padre = nullptr);
  ~Tdem() override;
  Tdem(const Tdem&) = delete;
  Tdem& operator=(const Tdem&) = delete;

  // --- reading
  // Header, projection and extent of a ".hdr" file (or of the ".hdr" beside a ".bil"),
  // without the heights.
  bool LeeSinAlturas(const TStringNomFitx& fichero, DString& error);
  // The header and the heights.
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
  // A file that a format plug-in declares as an elevation grid (the grid's own formats aside).
  static bool Es_Fichero_PlugIn(const TStringNomFitx& fichero);
  // Through its plug-in: the header as an hdr header, the projection text as a projection file
  // and, with con_alturas, the plug-in's block as the 16-bit heights of that header.
  bool Lee_DEM_PlugIn(const TStringNomFitx& fichero, bool con_alturas, DString& error, TMonitorProc* monitor);
  bool IsFile() const override { return true; }
  // Brings a grid of another program in, heights included: an ESRI "hdr" header (a ".hdr" or
  // ".bil" name) with its BIL heights, otherwise an ArcView ASCII grid. A projection given
  // (not null and not empty, with its datum; a datum below 0 is WGS 84) replaces the file's;
  // otherwise the ".prj" beside the file gives it. Without either the grid is read all the
  // same, with no projection, and falta_proyeccion tells the caller to ask for one.
  bool Importa_DEM(const TStringNomFitx& fichero, const TProyeccion* proyeccion_dada, bool& falta_proyeccion,
                   int32_t datum_dado, DString& error, TMonitorProc* monitor);

  // Saves the whole grid: a ".cdem" name in the program's own grid file, a ".hdr" or ".bil"
  // name as a "hdr" header with its BIL heights and ".prj"; other names are refused.
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  // The cells from col0, fila0 to col1, fila1 (both included, clamped to the grid) as a new
  // grid in salida, with the same projection and datum; false when nothing is left.
  bool Extrae(int col0, int fila0, int col1, int fila1, Tdem& salida, DString& error) const;

  // --- the catalogue's binary header record (version 3)
  bool Guarda_Cabecera_Binario(TFicheroQRB& f);
  bool Lee_Cabecera_Binario(TFicheroQRB& f);

  // --- writing: a "hdr" header, its BIL heights and its ".prj"; celdas in columns (left,
  // right) and rows (top, bottom), both ends included.
  bool Guarda_HDR(const TStringNomFitx& fichero, int col0, int fila0, int col1, int fila1, DString& error) const;

  // --- values
  // The inverse of the mean cell size; 0 while that size is 1e-4 or less.
  double Escala() const { return tamanyo_celda_medio > 1e-4 ? 1.0 / tamanyo_celda_medio : 0; }
  int64_t Tamanyo_Memoria() const { return (int64_t)alturas.size() * (int64_t)sizeof(int16_t); }
  // The point falls on the grid.
  bool Punto_Pertenece(const TPuntoCoord& p, bool a = false, bool b = false) const;
  // Byte order of the full file names.
  bool operator<(const Tdem& o) const;
  // The grid's extent in its projection.
  bool Get_Extension_Proy(TRectIGd& r) const;
  bool Con_Alturas() const { return !alturas.empty(); }
  // The height at a point, bilinear between cell centres (the cell's own value at its
  // centre); false outside the grid, without heights or on a hole.
  bool Altura(const TPuntoCoord& p, float& altura) const;
  // The value of a cell; SinAltura for a hole.
  float Celda(int col, int fila) const;
  // The height at a plane point of the grid's projection (z unused): fuera off the grid, on a
  // hole or without heights; NoCargada while the heights are still to come, which also sets
  // *falta. The grid is held whole in memory, so the level and the blocker change nothing.
  float Calcula_Altura_Proy(const vector3D& v, EAlgoritmoAlt algoritmo, float fuera, int nivel, int* falta,
                            TBlockerCelda* bloqueo) const;
  // The same at a geographic point; *pendientes (when given) grows by one for a place whose
  // heights are still to come.
  float Calcula_Altura_Punto(const TPuntoCoord& p, EAlgoritmoAlt algoritmo, float defecto, int* pendientes) const;
  // Plane position of a geographic point (internal datum) in cell units: column and row
  // from the upper-left corner of the grid.
  bool Posicion_Celda(const TPuntoCoord& p, double& col, double& fila) const;
  // The geographic position of a plane point of the grid.
  bool Plano_a_Coords(double x, double y, TPuntoCoord& p) const;
  // Header values usable: sizes, cells and corners.
  bool Verifica(DString& error) const;

  int32_t columnas = 0, filas = 0;
  double celda_x = 0, celda_y = 0;  // cell width and height in projection units
  double x0 = 0, y0 = 0;            // upper-left corner of the grid (outer edge)
  double x1 = 0, y1 = 0;            // lower-right corner
  TProyeccion proyeccion;
  int32_t datum = -1;
  TRectCoord extension;
  float tamanyo_celda_medio = 5000;  // metres
  bool encontrado = false;
  int32_t sin_dato = -32768;  // the header's NODATA value
  int32_t extra1 = 0, extra2 = 0;
  std::vector<int16_t> alturas;  // rows from the top, columns from the left
  // The heights are on their way (a reader fills them later): queries on the grid answer
  // NoCargada meanwhile rather than a height of nothing.
  bool alturas_pendientes = false;

  // ---- grid operations (dem_operaciones.cpp) (begin)
  // A raw cell value (the no-data value for a hole); false outside the grid or without heights.
  bool Set_Altura(int col, int fila, int altura);
  // The raw value of a cell as stored, sin_dato outside the grid.
  int Altura_Bruta(int col, int fila) const;
  // The cell is a hole: the no-data value, or below the threshold.
  bool Es_Hueco(int col, int fila, double umbral) const;
  // Every cell whose centre lies in the ellipse inscribed in the geographic rectangle (at
  // least the cell under its centre) is saved once to the undo record and set to the
  // height. modo is not used. Answers the number of cells painted.
  int ManchaPincel(const TRectCoord& rect, int modo, int altura, TRasterUndo* undo);
  // Fills every hole (below umbral) inside the rectangle (null: the whole grid) from the
  // nearest valid cells of its row and column, weighted by the inverse of their distance;
  // rounds repeat while holes with no valid cell in their row or column are left and the
  // last round filled any. Each round is two passes over the cells. False on cancel or
  // without heights.
  bool Elimina_Agujeros_de_3DR(TMonitorProc* monitor, double umbral, DString& error, const TRectCoordi* rect);
  // A 24-bit picture of the heights in greys (lowest black, highest white, holes blue);
  // null without heights or on cancel. The caller owns it.
  TDibIG* Exporta_a_BMP(TMonitorProc* monitor);
  // Gives the map the grid's projection, datum and the calibration of one picture pixel a
  // cell, or a block of celdas x celdas cells.
  bool Crea_Chart_Calibrado(TMapa& mapa, int celdas = 1);
  // Moves the grid east and north (x, y metres) and raises its heights (z metres; holes stay).
  void Efectua_Offset(const vector3D& v);
  // Notes that the heights changed, so that what shows them is made again, and gives the
  // relief that holds the grid its picture made again (Crea_Imagen_Relieve), calibrated one
  // pixel a cell, so that it draws as a map. False when no picture could be made.
  bool CreaChartDem(bool, TMonitorProc* monitor);
  // The colour of holes in the relief's picture (0x00BBGGRR); no height is given it.
  static constexpr uint32_t ColorHueco = 0xC8B4B4;
  // The relief's picture, 24 bits, rows from the top: a tint by height over the grid's own
  // range (low green, yellow, brown, high near white) darkened or lit by the slope under a
  // light from the north-west, 45 degrees up; holes ColorHueco. One pixel a block of
  // Celdas_Pixel(lado_maximo) cells a side (the cell at the block's middle), so that no side
  // passes lado_maximo pixels. Null without heights or on cancel; the caller owns it.
  static constexpr int LadoImagen = 4096;
  TDibIGformat* Crea_Imagen_Relieve(TMonitorProc* monitor, int lado_maximo = LadoImagen) const;
  // Cells a side of a picture pixel for a picture of no more than lado_maximo pixels a side.
  int Celdas_Pixel(int lado_maximo = LadoImagen) const;
  uint32_t version_alturas = 0;  // grows at every change of the heights
  // ---- (end)

 private:
  // The height at a cell position (columns and rows from the upper-left corner).
  bool Altura_Celda(double col, double fila, EAlgoritmoAlt algoritmo, float& altura) const;
  // The zone clipped to the grid; false (with the error) when nothing of it is left.
  bool Recorta_Zona(int& col0, int& fila0, int& col1, int& fila1, DString& error) const;
  // How the 16-bit heights lie in a BIL block, from its header.
  struct TFormatoBIL {
    bool motorola = false, sin_signo = false;
    long long skip = 0, fila_bytes = 0;
    // Bytes the block must hold for the grid.
    long long Necesario(int32_t columnas, int32_t filas) const {
      return skip + (long long)(filas - 1) * fila_bytes + (long long)columnas * 2;
    }
  };
  // The grid's size, cells and corners from an hdr header's text (origen names it in errors).
  bool Lee_Cabecera_HDR(const std::string& texto, const char* origen, TFormatoBIL& formato, DString& error);
  // The projection read (leida, with its datum d), or WGS 84 degrees for a grid that fits them;
  // then the extent.
  bool Pon_Proyeccion(bool leida, int d, const char* origen, const DString& e, DString& error);
  // Row r of the heights from its bytes.
  void Decodifica_Fila(const unsigned char* bytes, const TFormatoBIL& formato, int r);
  // Extent and mean cell size from the corners.
  void Calcula_Extension();
  bool Lee_HDR(const TStringNomFitx& fichero, bool con_alturas, DString& error);
  // The heights of a BIL block beside fichero, as formato lays them out.
  bool Lee_BIL(const TStringNomFitx& fichero, const TFormatoBIL& formato, DString& error);
  // An ArcView ASCII grid: "ncols", "nrows", "xllcorner" or "xllcenter", "yllcorner" or
  // "yllcenter", "cellsize" (or "dx" and "dy"), an optional "NODATA_value", then the rows
  // from the top. Values are rounded to whole metres.
  bool Lee_ASC(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // The program's own grid file (".cdem"), little-endian:
  //   8 bytes "VXCDEM01"; int32 columns, int32 rows; float64 cell width, cell height, x and y
  //   of the upper-left outer corner (projection units); int32 no-data value; uint32 length and
  //   the projection in its IMP text form; uint32 length and the datum name; then rows x
  //   columns int16 heights, rows from the top. The file ends there.
  bool Lee_CDEM(const TStringNomFitx& fichero, bool con_alturas, DString& error);
  bool Guarda_CDEM(const TStringNomFitx& fichero, DString& error) const;
};

// Lets the map catalogue read the headers of the grid files it does not parse itself (the
// program's own ".cdem", a plug-in's DEM files) through this reader.
void Enlaza_Cabeceras_DEM();
