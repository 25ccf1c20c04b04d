#pragma once
// The address-index builder of maps compiled from shapefile sets: the administrative tree
// comes from one area shapefile per level beside the vector map, each entity's own id in the
// integer field "lareaId" and its parent's in "rareaId".
#include <string>

#include "mapfactory/indice_geocodes_mpvf_creator.h"

class TIndiceGeoCodesMPVFCreatorRX : public TIndiceGeoCodesMPVFCreator {
 public:
  using TIndiceGeoCodesMPVFCreator::TIndiceGeoCodesMPVFCreator;
  bool IndexGenerator(const char*, TMonitorProc*) override { return true; }
  // Every area map of the definitions, from the top level down; false (warning 12001) at the
  // first malformed item or missing map, keeping the areas added before.
  bool CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx& fichero_mapa, DString& error) override;

  // "stem|level" items separated by ","; the maps lie in the folder of the vector map.
  DString definiciones_areas;
  // The stem of the city-centre map: each point's "lpostcode" goes to the area of its "lareaId".
  DString mapa_centros;
  // The postcodes of the city-centre map in the folder.
  void GetSMInformation(const std::string& carpeta);
};
