#pragma once
// The icon cache of the program: symbol packs of the "symbols" folder (zip archives or folders
// named like them) and the icon lists of the symbol combo boxes.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TValCampo;
class TDibIGyMask;

class TCacheBMP {
 public:
  TCacheBMP();
  ~TCacheBMP();
  TCacheBMP(const TCacheBMP&) = delete;
  TCacheBMP& operator=(const TCacheBMP&) = delete;

  // The cached icon of an image file, or null. Unless solo_busca, a missing icon is read
  // and kept (a file that cannot be read is not cached); a name without extension tries
  // ".png", then ".bmp". The cache owns the icons.
  TDibIGyMask* Carga_DIB_nomfitx(const char* nombre, bool solo_busca);
  void Vacia();

  // The "symbols" folder of the program, then the name with its extension changed to "zip".
  static TStringNomFitx GetFitxZipSymbols(const char* nombre);
  // The icons of a zip pack (archive or folder), sorted by name ignoring case, numbered from 1;
  // the text is the icon's full path or its name without folder and extension. Returns the
  // number of icons.
  int Get_Lista_Iconos_Zip(const char* nombre, VectorP<TValCampo>& lista, bool paths_completos);
  // The moving-map pointers: the pack of "Directorios"/"dir_icons_movingmap_3".
  int Get_Lista_Iconos_Pointers(VectorP<TValCampo>& lista, bool paths_completos);

 private:
  std::mutex cerrojo;
  std::map<std::string, std::unique_ptr<TDibIGyMask>> iconos;
};

extern TCacheBMP CacheBMP;

// The skin's masked images (close buttons) are kept in this cache.
void Enlaza_Iconos_Skin_Cache();
// Icons named by field values (property cells) come from this cache.
void Enlaza_Iconos_Campos_Cache();
