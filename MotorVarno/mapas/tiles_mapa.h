#pragma once
// TManagerTileList: the tile elements of a map whose picture is made of public tiles, made on
// demand when the picture reader reports them. A tile list may come from a file of its own,
// which names the folder (beside that file) that holds its tiles; each tile is a tile entry
// (kind 54) under the list, backed by its own file.
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;
class TMapa;
class TMatriz3;
class vector2D;

class TManagerTileList : public TElementoGPS {
 public:
  // metrosPixel: the map's scale, kept for the tiles' own scale.
  explicit TManagerTileList(TMapa* mapa, double metrosPixel = 0);
  ~TManagerTileList() override;
  // The list's own file and its tiles' folder, when it has a file; its tiles list their own files.
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) override;
  // The tile under a picture position; none yet.
  TElementoGPS* BuscaTile_En(const vector2D& bmp) { return nullptr; }
  // The tiles' outlines through the picture-to-screen matrix; none yet.
  void PintaRectsTiles(IDCcoord& dc, const TMatriz3* m) {}
  // The name of the tiles' folder as the list's file gives it (empty: the tiles lie beside it).
  // It is the file's word, not checked here: whoever builds a path from it checks it.
  void GetTilesFolder(DString& carpeta) const { carpeta = carpeta_tiles; }
  int Numero() const override { return tiles.Numero(); }
  TElementoGPS* ElemN(int n) override;
  // A new tile entry backed by the file, owned by the list.
  TElementoGPS& Anyade_Tile(const TStringNomFitx& fichero);

  TMapa* mapa;  // not owned
  double metrosPixel;
  TStringNomFitx fichero_lista;  // the list's own file; empty when the reader made it
  DString carpeta_tiles;
  VectorP<TElementoGPS> tiles{0, 16, true};
};
