#pragma once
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
};
