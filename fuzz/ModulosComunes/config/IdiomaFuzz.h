#pragma once
// The dictionary the language targets read: the language list and one section of texts,
// files in the process's scratch folder (program and application-data folders alike).
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/config/idioma.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

namespace varno_fuzz {

class DicFuzz : public TIdiomaDef {
 public:
  DicFuzz(const std::string& fichero, int idioma) : TIdiomaDef(fichero.c_str()) {
    DString e;
    Init2(idioma, e, 1, -1);
    secciones_Anyade(Idiomas);
    secciones_Anyade(Textos);
  }
  TIdiomaSeccion Textos{"Textos", 'B'};

  // Every text and title, and the references expanded through the dictionary.
  std::string Vuelca() {
    std::string s;
    for (int i = 0; i < Numero_Secciones(); i++) {
      TIdiomaSeccion& sec = Seccion(i);
      s += "[" + std::to_string(sec.Numero()) + "]";
      for (int n = 0; n < sec.Numero(); n++) {
        if (!sec.Existe(n)) continue;
        DString t(sec.Linea(n).texto);
        Sustituye_Id_Idioma(t);
        s += std::string(sec.Linea(n).texto.c_str()) + "|" + sec.Linea(n).titulo.c_str() + "|" + t.c_str() + "\n";
      }
    }
    return s;
  }
};

// Program and application-data folders in the scratch folder, emptied.
inline std::string PreparaCarpetas() {
  Carpeta& dir = Carpeta::Una();
  dir.Vacia();
  TStringNomFitx::Set_this_Path_Exe(dir.file("varnoxis").c_str());
  TStringNomFitx::Set_this_Path_de_AppData(dir.path().c_str());
  return dir.file("idioma.def");
}

}  // namespace varno_fuzz
