#pragma once
// TMapImportTeleatlas: the importer of a TeleAtlas MultiNet delivery. This program does not
// read that data yet: its source steps fail with a clear text.
#include "mapfactory/mapImportPendiente.h"

class TMapImportTeleatlas : public TMapImportPendiente {
 public:
  explicit TMapImportTeleatlas(const TStringNomFitx& creatorFile)
      : TMapImportPendiente(creatorFile, TeleAtlas, "TeleAtlas") {}
  // The TeleAtlas address-index builder, made the network compiler's.
  TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase& creator, unsigned int mode, TRedMapa& detailed) override;
};
