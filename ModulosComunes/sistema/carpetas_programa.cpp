#include "ModulosComunes/sistema/carpetas_programa.h"

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "pda/Linux/Linux_Utilities.h"

namespace {
const char* const kCarpetaPrograma = "Varnoxis";
}

void Inicializa_Carpetas_Programa() {
  std::string rutaExe;
  Mac_GetPathExe(rutaExe);

  // The program folder is the data folder; Set_this_Path_Exe takes a file inside it.
  std::string datos;
  Linux_GetPathDatos(datos);
  std::string programa;
  if (!datos.empty()) programa = datos + "/varnoxis";

  std::string carpetas[3];
  void (*bases[3])(std::string&) = {Mac_GetPathDocs, Mac_GetPathAppData, Mac_GetPathCache};
  for (int i = 0; i < 3; ++i) {
    std::string base;
    bases[i](base);
    if (base.empty()) continue;  // no home: make nothing rather than guess
    carpetas[i] = base + "/" + kCarpetaPrograma;
    Linux_CreaCarpetas(base.c_str());
    VerificaCreaCarpeta(carpetas[i].c_str());
  }

  // The executable's folder; a path with no "/" after its first character stays whole.
  std::string mainApp = rutaExe;
  size_t barra = rutaExe.rfind('/');
  if (barra != std::string::npos && barra > 0) mainApp = rutaExe.substr(0, barra);

  TStringNomFitx::Set_this_Path_Exe(programa.c_str());
  TStringNomFitx::Set_this_Path_de_AppData(carpetas[1].c_str());
  TStringNomFitx::Set_this_Path_MyDocuments(carpetas[0].c_str());
  TStringNomFitx::Set_this_Path_Main_App(mainApp.c_str());
}
