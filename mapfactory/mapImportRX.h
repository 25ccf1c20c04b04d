#pragma once
// TMapImportRX: the importer of a generic shapefile set (Polish MP files and text lists are
// not read yet). Until the network compiler is carried its maps have no road network.
#include "mapfactory/MapImport.h"

class TMapImportRX : public TMapImport {
 public:
  explicit TMapImportRX(const TStringNomFitx& creatorFile) : TMapImport(creatorFile) { flags |= RX; }

  // The settlement map of "localityMap"; empty when none is named.
  void Crea_Mapa_SM(TMapa& map, TMonitorProc& proc) override;
  // The points of every source of "mapListPOIs" whose layer is above 0.
  bool Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString& extras, TMonitorProc& proc,
                    DString& err) override;
  TRedCreatorBase* GetNetworkCreator() override { return nullptr; }
  // The address-index builder of the source (MP: the MP file's areas; shapefiles: the area
  // maps of "administrativeTree" and the postcodes of "cityCenter"), now the network
  // builder's. The caller owns it.
  TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase& creator, unsigned int mode, TRedMapa& detailed) override;
  void CreateSimplifiedNetwork(TMapa&, TRedMapa&, TRedMapa&, TStringNomFitx&, TMonitorProc&, int, TMapStats&,
                               TTablaTMCs*) override {}

 protected:
  const char* Datos_Fuente() const override { return "shapefile set"; }
  // MP and text sources are not read yet.
  void Exige_Shapefiles(const char* paso) const;
};
