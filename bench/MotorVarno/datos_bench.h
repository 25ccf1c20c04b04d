#pragma once
// The build's data folder (or $VARNOXIS_DATA_DIR) as the program's own, no user settings:
// the datum table and, when asked, the projections. Loaded once; answers whether it loaded.
#include <cstdlib>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"

inline bool Carga_Datos_Bench() {
  static int listo = -1;
  if (listo >= 0) return listo == 1;
  const char* datos = std::getenv("VARNOXIS_DATA_DIR");
  std::string programa = std::string(datos ? datos : "build/bin/data") + "/varnoxis";
  TStringNomFitx::Set_this_Path_Exe(programa.c_str());
  TStringNomFitx::Set_this_Path_de_AppData("/nonexistent-varnoxis-bench");
  DString error;
  listo = Datums.Lee(error) && ListaProyecciones->Init(error) ? 1 : 0;
  return listo == 1;
}
