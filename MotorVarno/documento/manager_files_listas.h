#pragma once
// The folder nodes the lists of waypoint files and routes show in the data tree.
#include "MotorVarno/documento/manager_files.h"

class TManagerFilesWpts : public TManagerFilesMain {
 public:
  explicit TManagerFilesWpts(TElementoGPS* padre) : TManagerFilesMain(padre, TIPO_OBJ_BALIZAS) {}
  // Folders always; files too, unless the filter is on: then only files holding geocaches.
  bool ValidateFile(const TStringNomFitx& fichero) override;
  bool SetMenuPopup2(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n,
                     TManagerFiles& nodo) override;
};

class TManagerFilesRtes : public TManagerFilesMain {
 public:
  explicit TManagerFilesRtes(TElementoGPS* padre) : TManagerFilesMain(padre, TIPO_OBJ_RUTA) {}
  bool SetMenuPopup2(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n,
                     TManagerFiles& nodo) override;
};

// Gives the lists of waypoint files and routes these nodes.
void Enlaza_Gestores_Listas();
