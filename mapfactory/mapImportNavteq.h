#pragma once
// TMapImportNavteq: the importer of a Navteq delivery. This program does not read
// that data yet: its source steps fail with a clear text.
#include "mapfactory/MapImport.h"

class TMapImportNavteq : public TMapImport {
 public:
  explicit TMapImportNavteq(const TStringNomFitx& creatorFile) : TMapImport(creatorFile) { flags |= Navteq; }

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
  const char* Datos_Fuente() const override { return "Navteq"; }
};
