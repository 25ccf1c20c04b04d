#pragma once
// An importer of a source this program does not read yet: its source steps fail with a clear
// text naming the source.
#include "mapfactory/MapImport.h"

class TMapImportPendiente : public TMapImport {
 public:
  TMapImportPendiente(const TStringNomFitx& creatorFile, uint32_t fuente, const char* datos)
      : TMapImport(creatorFile), datos(datos) {
    flags |= fuente;
  }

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
  const char* Datos_Fuente() const override { return datos; }

 private:
  const char* datos;
};
