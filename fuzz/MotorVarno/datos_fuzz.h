#pragma once
// The shipped data folder as the program's own, without user settings, and its datum table
// loaded once, as the program does at start-up.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"

namespace varno_fuzz {
inline bool Carga_Datums() {
  static const bool listo = [] {
    TStringNomFitx::Set_this_Path_Exe(VARNO_SOURCE_DIR "/data/varnoxis");
    TStringNomFitx::Set_this_Path_de_AppData(VARNO_SOURCE_DIR "/data/no-such-folder");
    DString error;
    return Datums.Lee(error);
  }();
  return listo;
}
}  // namespace varno_fuzz
