#pragma once
#include <cstdint>

// The terrain service the 3D view asks for heights. The viewer implements it; the view
// contexts hold a pointer to it, never owned.
class vector3D;
class TPuntoCoord;
class TDibIG;
class TMatriz3;
struct TPointIG;

class TAltServer {
 public:
  virtual ~TAltServer() = default;
  // The terrain grid under a raster cell of W x H pixels: 16-bit heights in whole metres,
  // top-down, one pixel per node, (nx + 1) x (ny + 1) nodes with node (i, j) at cell pixel
  // (i W / nx, j H / ny). M maps cell pixels to the view's projection; a cell ref pixels wide
  // gets 32 intervals. reintento answers 0 when every node had data, else the tick (ms) after
  // which the grid should be built again; paso answers the node spacing in projection units.
  virtual bool FillAltsDem(TDibIG& rejilla, TMatriz3& M, int W, int H, int ref, int shift, unsigned& reintento,
                           int& paso) {
    return false;
  }
  // Terrain is loaded.
  virtual bool FillAltsHayDems() = 0;
  // Heights of packed points (3 bytes each: two 12-bit coordinates, x = b0 + (b1 & 15) x 256,
  // y = b2 x 16 + (b1 >> 4)) whose slot in alturas still holds 0. M maps those coordinates to
  // the projection registered under proyeccion; lo and hi bound them on both axes. A point still
  // loading sets reintento to a tick one second ahead; otherwise reintento is left alone.
  virtual bool FillAltsPunts12(int n, const unsigned char* empaquetados, short* alturas, TMatriz3& M,
                               unsigned short proyeccion, int lo, int hi, int shift, unsigned& reintento) {
    return false;
  }
  // Gives each projected point the terrain height as its z; the int answers how many had one.
  virtual bool FillAltsProys(vector3D* puntos, int n, int& rellenados) = 0;
  // The terrain point drawn at a pixel of the 3D view; false when there is none.
  virtual bool GetCoordsPantallaSuperf(const TPointIG& p, TPuntoCoord& c) = 0;
  // Writes the terrain height of one position into its altitude and answers true when it is
  // known; pendientes grows by the terrain parts still loading there.
  virtual bool FillAltsCoord(TPuntoCoord& p, int& pendientes) { return false; }

  // Height work shares a time budget per frame so that terrain lookups never hold a frame
  // up: ResetTimer opens a new budget (the 3D view, at the start of each frame);
  // RestartTimer answers false once more than 10 ms were spent since then (Agotado is set
  // until the next reset), otherwise marks the start of a piece of work that StopTimer ends.
  void ResetTimer();
  bool RestartTimer();
  void StopTimer();
  void NuevoPresupuesto() { ResetTimer(); }
  int64_t Gastado_us() const { return (int64_t)(Acumulado * 1000); }
  // Milliseconds with fractions; tests set their own clock (null: the monotonic clock).
  static double (*Reloj_ms)();

  double Inicio = 0;      // tick of the current piece of work
  double Acumulado = 0;   // ms of timed work since the reset
  double Veces = 0;       // pieces of work since the reset
  bool Agotado = false;   // the budget ran out since the reset

 private:
  bool midiendo = false;
};
