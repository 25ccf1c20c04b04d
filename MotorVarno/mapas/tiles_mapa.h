#pragma once
// TManagerTileList: the tile elements of a map whose picture is made of public tiles, made on
// demand when the picture reader reports them. So far it holds no tiles: its element answers
// are those of the base.
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;
class TMapa;
class TMatriz3;
class vector2D;

class TManagerTileList : public TElementoGPS {
 public:
  // metrosPixel: the map's scale, kept for the tiles' own scale.
  explicit TManagerTileList(TMapa* mapa, double metrosPixel = 0);
  ~TManagerTileList() override = default;
  // The tiles' files; none yet.
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) override {}
  // The tile under a picture position; none yet.
  TElementoGPS* BuscaTile_En(const vector2D& bmp) { return nullptr; }
  // The tiles' outlines through the picture-to-screen matrix; none yet.
  void PintaRectsTiles(IDCcoord& dc, const TMatriz3* m) {}

  TMapa* mapa;  // not owned
  double metrosPixel;
};
