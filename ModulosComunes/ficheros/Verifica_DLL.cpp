#include "ModulosComunes/ficheros/Verifica_DLL.h"

#include "ModulosComunes/ficheros/String_nom_fitx.h"

#include <cstring>
#include <sys/stat.h>

bool Verifica_DLL(const char* name, const char* format, DString& error) {
  TStringNomFitx ruta;
  ruta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe(), name ? name : "");
  struct stat st;
  if (name && *name && stat(ruta, &st) == 0 && !S_ISDIR(st.st_mode)) return true;

  // The format may come from a language file: only its "%s" is filled, nothing else in it
  // is interpreted.
  DString texto;
  const char* f = format ? format : "";
  if (const char* marca = std::strstr(f, "%s")) {
    texto.Anyade(f, static_cast<int>(marca - f));
    texto << (name ? name : "") << marca + 2;
  } else {
    texto << f;
  }
  texto << "\r\n(" << ruta.c_str() << ")\r\n";
  error = texto;
  return false;
}
