/*
 * Both overloads set up a reader, one over a file name and one over a TFicheroQRB, and hand it to
 * one shared helper that fetches the areas and adds them to the tree; when the reader fails, its
 * error text goes back and nothing is added.
 */
#include "mapfactory/indice_geocodes_mpvf_creator_mp.h"

#include <vector>

#include "mapfactory/mpReader.h"

namespace {

bool Anyade_Areas_MP(TIndiceGeoCodesMPVFCreator& b, TMpReader& r, DString& error) {
  std::vector<TMpReader::TAreaMP> areas;
  if (!r.GetAdminAreas(areas)) {
    error = r.error;
    return false;
  }
  // Countries, regions and cities in file order: a parent always comes first.
  for (TMpReader::TAreaMP& a : areas) b.Anyade_Area(*a.area, a.id_padre);
  return true;
}

}  // namespace

bool TIndiceGeoCodesMPVFCreatorMP::CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx& fichero_mapa,
                                                            DString& error) {
  TMpReader r(fichero_mapa, monitor);
  return Anyade_Areas_MP(*this, r, error);
}

bool TIndiceGeoCodesMPVFCreatorMP::CreateAdministrativeTree(TMonitorProc* monitor, TFicheroQRB& mp, DString& error) {
  TMpReader r(mp, monitor);
  return Anyade_Areas_MP(*this, r, error);
}
