#pragma once
// The address-index builder of maps compiled from Polish MP files: the administrative tree
// comes from the countries, regions, cities and city outlines of the MP file itself.
#include "mapfactory/indice_geocodes_mpvf_creator.h"

class TIndiceGeoCodesMPVFCreatorMP : public TIndiceGeoCodesMPVFCreator {
 public:
  using TIndiceGeoCodesMPVFCreator::TIndiceGeoCodesMPVFCreator;
  bool IndexGenerator(const char*, TMonitorProc*) override { return true; }
  // fichero_mapa: the MP file. False (nothing added) when it is not well formed; the MP
  // reader's texts pass to the caller.
  bool CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx& fichero_mapa, DString& error) override;
  bool CreateAdministrativeTree(TMonitorProc* monitor, TFicheroQRB& mp, DString& error);
  bool HasGeocoginfInformation(const TMapaVectorialBase&) override { return true; }
};
