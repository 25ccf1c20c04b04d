// The TeleAtlas importer's address index: the builder of the delivery's administrative tree and
// streets, handed to the network compiler, which fills it once the network is saved.
#include "mapfactory/indice_geocodes_mpvf_creator_teleatlas.h"
#include "mapfactory/mapImportTeleatlas.h"

TIndiceGeoCodesMPVFCreator* TMapImportTeleatlas::SetCreatorIndex(TRedCreatorBase& creador, unsigned int modo,
                                                                 TRedMapa& detallada) {
  auto* b = new TIndiceGeoCodesMPVFCreatorTeleatlas(&detallada, codepage, outputCodepage, nullptr, modo,
                                                    notAddCountryGeocode.c_str());
  b->anyade_sm = (flags & UseSM) != 0;
  creador.indice = b;
  return b;
}
