#pragma once
// TMapImportNavteq: the importer of a Navteq delivery. This program does not read that data
// yet: its source steps fail with a clear text.
#include "mapfactory/mapImportPendiente.h"

class TMapImportNavteq : public TMapImportPendiente {
 public:
  explicit TMapImportNavteq(const TStringNomFitx& creatorFile) : TMapImportPendiente(creatorFile, Navteq, "Navteq") {}
};
