#include "MotorVarno/mapas/tiles_mapa.h"

#include "MotorVarno/mapas/chart.h"

namespace {

// One tile: its file is the element's name.
class TTileMapa : public TElementoGPS {
 public:
  TTileMapa(const TStringNomFitx& fichero, TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_TESELA, padre) {
    nombre = fichero;
  }
  bool IsFile() const override { return true; }
};

}  // namespace

// The list is no tile itself: it stands for its tiles as a file-manager node does for files.
TManagerTileList::TManagerTileList(TMapa* m, double mpp)
    : TElementoGPS(TIPO_OBJ_NINGUNO, m), mapa(m), metrosPixel(mpp) {}

TManagerTileList::~TManagerTileList() = default;

void TManagerTileList::Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>&) {
  if (!fichero_lista.strlen()) return;
  ficheros.Anyade(fichero_lista);
  // The tiles' folder goes with the list, so that it is there before its tiles.
  if (carpeta_tiles.strlen()) {
    TStringNomFitx carpeta(fichero_lista.npath());
    carpeta << "/" << carpeta_tiles.c_str();
    ficheros.Anyade(carpeta);
  }
}

TElementoGPS* TManagerTileList::ElemN(int n) { return n >= 0 && n < tiles.Numero() && tiles.Existe(n) ? &tiles[n] : nullptr; }

TElementoGPS& TManagerTileList::Anyade_Tile(const TStringNomFitx& fichero) {
  TElementoGPS* t = new TTileMapa(fichero, this);
  tiles.Anyade(*t);
  return *t;
}
