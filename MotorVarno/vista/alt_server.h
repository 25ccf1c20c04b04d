#pragma once
#include <cstdint>

// The terrain service the 3D view asks for heights. The viewer implements it; the view
// contexts hold a pointer to it, never owned.
class vector3D;
class TPuntoCoord;
struct TPointIG;

class TAltServer {
 public:
  virtual ~TAltServer() = default;
  // Terrain is loaded.
  virtual bool FillAltsHayDems() = 0;
  // Gives each projected point the terrain height as its z; the int answers how many had one.
  virtual bool FillAltsProys(vector3D* puntos, int n, int& rellenados) = 0;
  // The terrain point drawn at a pixel of the 3D view; false when there is none.
  virtual bool GetCoordsPantallaSuperf(const TPointIG& p, TPuntoCoord& c) = 0;
  // Writes the terrain height of one position into its altitude and answers true when it is
  // known; pendientes grows by the terrain parts still loading there.
  virtual bool FillAltsCoord(TPuntoCoord& p, int& pendientes) { return false; }

  // Draping shares a time budget per frame so that a long list cannot stall the view:
  // RestartTimer answers false once more than 10 ms were spent in the current budget,
  // StopTimer adds the time since the restart, NuevoPresupuesto opens a new budget.
  bool RestartTimer();
  void StopTimer();
  void NuevoPresupuesto() { gastado_us = 0; }
  int64_t Gastado_us() const { return gastado_us; }

 private:
  int64_t gastado_us = 0;
  int64_t inicio_us = -1;
};
