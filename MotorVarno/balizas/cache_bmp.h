#pragma once
// The icon cache of the program: symbol packs of the "symbols" folder (zip archives or folders
// named like them) and the icon lists of the symbol combo boxes.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TValCampo;

class TCacheBMP {
 public:
  // The "symbols" folder of the program, then the name with its extension changed to "zip".
  static TStringNomFitx GetFitxZipSymbols(const char* nombre);
  // The icons of a zip pack (archive or folder), sorted by name ignoring case, numbered from 1;
  // the text is the icon's full path or its name without folder and extension. Returns the
  // number of icons.
  int Get_Lista_Iconos_Zip(const char* nombre, VectorP<TValCampo>& lista, bool paths_completos);
  // The moving-map pointers: the pack of "Directorios"/"dir_icons_movingmap_3".
  int Get_Lista_Iconos_Pointers(VectorP<TValCampo>& lista, bool paths_completos);
};

extern TCacheBMP CacheBMP;
