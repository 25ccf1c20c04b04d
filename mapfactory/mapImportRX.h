#pragma once
// TMapImportRX: the importer of a generic shapefile set or Polish MP files. This program does
// not read that data yet: its source steps fail with a clear text.
#include "mapfactory/MapImport.h"

class TMapImportRX : public TMapImport {
 public:
  explicit TMapImportRX(const TStringNomFitx& creatorFile) : TMapImport(creatorFile) { flags |= RX; }

  bool Crea_Mapa_PI(TMapa&, TListaCapas&, DString&, TMonitorProc&, DString&) override {
    Paso_No_Disponible("POI map");
  }
  TRedCreatorBase* GetNetworkCreator() override { Paso_No_Disponible("road network"); }
  TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase&, unsigned int, TRedMapa&) override {
    Paso_No_Disponible("address index");
  }
  void CreateSimplifiedNetwork(TMapa&, TRedMapa&, TRedMapa&, TStringNomFitx&, TMonitorProc&, int, TMapStats&,
                               TTablaTMCs*) override {
    Paso_No_Disponible("simplified network");
  }

 protected:
  const char* Datos_Fuente() const override { return "shapefile set"; }
};
