#pragma once
// TManagerTileList: the tile elements of a map whose picture is made of public tiles, made on
// demand when the picture reader reports them. So far it holds no tiles: its element answers
// are those of the base.
#include "MotorVarno/elementos/elemento_gps.h"

class TMapa;

class TManagerTileList : public TElementoGPS {
 public:
  explicit TManagerTileList(TMapa* mapa);
  ~TManagerTileList() override = default;
  // The tiles' files; none yet.
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) override {}

  TMapa* mapa;  // not owned
};
