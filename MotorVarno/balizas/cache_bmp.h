#pragma once
// The icon cache of the program: every small image drawn on the map or shown in a list is
// read once and kept by name until exit. Symbols are found by bare name in an index of the
// "symbols" folder (zip packs, folders named like them and compiled ".cbmp" packs); a zip of
// equally sized icons compiles into one ".cbmp" pack that loads whole.
//
// One lock guards the whole cache: the map catalogue's preview thread asks it for images
// beside the main thread. Images handed out stay owned by the cache and valid until exit.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"

class TValCampo;

// One cached image. The key is the image's full path without extension, compared ignoring
// case.
class TElemDibCache {
 public:
  TStringNomFitx NomFitx;
  TDibIGyMask Dib;
  DString NomCorto;      // the file name without folder and extension
  DString FriendlyName;  // empty until asked for
};

// One symbol of the index: the icon's name without extension and the pack or folder (with
// extension) holding it, both lower case.
class TIndexBMP {
 public:
  DString Nombre;
  DString Contenedor;
};

class TCacheBMP {
 public:
  TCacheBMP();
  ~TCacheBMP();
  TCacheBMP(const TCacheBMP&) = delete;
  TCacheBMP& operator=(const TCacheBMP&) = delete;

  // The cached image of a file, or null. Unless solo_cache, a missing image is read and
  // kept (a file that cannot be read is not remembered); a name without extension tries
  // ".png", then ".bmp". Members of zip packs read as files of a folder named like the pack.
  TDibIGyMask* Carga_DIB_nomfitx(const TStringNomFitx& nombre, bool solo_cache);
  // A symbol by bare name through the index (the waypoint symbol pack first), or by an
  // absolute path inside the symbols folder. Names come from data files: one with "/", "\"
  // or ".." is not found, nor an absolute path elsewhere.
  TDibIGyMask* Carga_DIB_searching(const TStringNomFitx& nombre);
  TDibIGyMask* Carga_DIB_searching(const char* nombre);
  // The icon of a pack of the symbols folder (both bare names).
  TDibIGyMask* Carga_DIB_dezip(const char* pack, const char* nombre);
  // A copy of a composed image kept under the name, or the one already kept under it.
  TDibIGyMask* Carga_DIB_TDibIG(const TStringNomFitx& nombre, const TDibIGyMask& imagen);
  // Every icon of the ".cbmp" pack named like the pack; a pack already loaded is skipped.
  void CargaTodoZip(const char* pack);
  // Builds the ".cbmp" pack beside a zip (archive or folder) of equally sized png and bmp
  // icons; false with the error text, and no pack written, on failure.
  bool CompilaZIP(TStringNomFitx& zip, DString& error);
  // The "symbols" folder of the program, then the name with its extension changed to "zip".
  static TStringNomFitx GetFitxZipSymbols(const char* nombre);
  // The friendly name of a cached icon ("index.csv" of its pack, else its name), or null.
  const char* GetFriendlyName(const TStringNomFitx& nombre);

  // Icon lists of the symbol combo boxes; each appends items (number, text, image) and
  // answers a count. The text is the icon's full path or its name without folder and
  // extension.
  int Get_Lista_Iconos(const char* path, VectorP<TValCampo>& lista, bool paths_completos,
                       bool con_recientes);
  int Get_Lista_Iconos_Zip(const char* nombre, VectorP<TValCampo>& lista, bool paths_completos);
  int Get_Lista_Iconos_cbmp(const char* nombre, VectorP<TValCampo>& lista, bool paths_completos);
  int Get_Lista_Iconos_Wpts(VectorP<TValCampo>& lista, bool paths_completos, bool con_recientes);
  int Get_Lista_Iconos_Tracks(VectorP<TValCampo>& lista, bool paths_completos);
  int Get_Lista_Iconos_PuntTracks(VectorP<TValCampo>& lista, bool paths_completos);
  int Get_Lista_Iconos_Pointers(VectorP<TValCampo>& lista, bool paths_completos);

  // The built-in marks of "symbols/internal", read on first use (a failed read is tried
  // again next time).
  TDibIGyMask* Carga_DIB_selected(bool baliza);
  TDibIGyMask* Carga_DIB_signaled(bool baliza);
  TDibIGyMask* Carga_DIB_shortcut();
  TDibIGyMask* Carga_DIB_PuntTrack();
  TDibIGyMask* Carga_DIB_Tunnel();

  int64_t Memoria_Usada();
  // Drops everything (exit clean-up and tests): pointers handed out become invalid.
  void Vacia();

  // The symbols folder of the program, without final "/".
  static TStringNomFitx Carpeta_Simbolos();

  // State, read under the lock by the tests.
  VectorP<TElemDibCache> Elementos{0, 1000, true};
  VectorP<TIndexBMP> Indice{0, 3000, true};
  uint8_t IndiceCreado = 0;
  DString StrError;
  DString UltimoBuscado;
  TDibIGyMask* UltimoEncontrado = nullptr;
  // Index scans done by symbol searches (the memory of the last search spares them).
  int64_t Busquedas_Indice = 0;

 private:
  TDibIGyMask* BuscaCache(const TStringNomFitx& clave);
  TDibIGyMask* Anyade_Elemento(TElemDibCache* e);
  TDibIGyMask* CargaFichero(const TStringNomFitx& nombre, bool solo_cache);
  TDibIGyMask* Marca(TDibIGyMask*& marca, const char* fichero);
  void Crea_Index();
  void Anyade_Zip_Index(const TStringNomFitx& pack);
  void Anyade_Index(const DString& nombre, const DString& contenedor);
  void Parse_Line_FriendlyName(DString& linea, const TStringNomFitx& carpeta);
  void Lee_Index_CSV(const TStringNomFitx& carpeta);

  mutable TCriticalSectionQRB seccion;
  // Upper-case key -> first entry with it; lower-case name -> index entries in order.
  std::unordered_map<std::string, int> por_clave;
  std::unordered_map<std::string, std::vector<int>> por_nombre;
  TDibIGyMask* marca_shortcut = nullptr;
  TDibIGyMask* marca_tunnel = nullptr;
  TDibIGyMask* marca_punt_track = nullptr;
  TDibIGyMask* marca_over_punto = nullptr;
  TDibIGyMask* marca_sel_punto = nullptr;
  TDibIGyMask* marca_over_baliza = nullptr;
  TDibIGyMask* marca_sel_baliza = nullptr;
};

extern TCacheBMP CacheBMP;

// The skin's masked images (close buttons) are kept in this cache.
void Enlaza_Iconos_Skin_Cache();
// Icons named by field values (property cells) come from this cache.
void Enlaza_Iconos_Campos_Cache();
// Logos and names of attachments are looked up in this cache.
void Enlaza_Iconos_Adjuntos_Cache();
