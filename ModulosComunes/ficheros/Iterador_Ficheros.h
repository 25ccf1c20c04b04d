#pragma once
// TIteradorFitx: walks the entries that match a path pattern, one step at a time. After each
// step the object itself holds the full name of the current entry. Folder mode reads a disk
// folder; zip mode (a pattern whose container part is a zip archive) walks archive members.
#include <dirent.h>

#include "ModulosComunes/ficheros/String_nom_fitx.h"

template <class T> class Vector;

class TIteradorFitx : public TStringNomFitx {
 public:
  // Prepares the walk; nothing is read until the first step.
  explicit TIteradorFitx(const TStringNomFitx& patron);
  ~TIteradorFitx();
  TIteradorFitx(const TIteradorFitx&) = delete;
  TIteradorFitx& operator=(const TIteradorFitx&) = delete;

  // Next entry, passing over hidden files in folder mode; false at the end.
  bool Siguiente();
  // Next entry without the hidden test; false at the end.
  bool Siguiente2();
  // Whether a member name matches the member pattern of a zip walk.
  bool FileZipOk(const char* nombre) const;

  bool Es_Carpeta() const { return es_carpeta; }

  // Looks for a file name (ignoring case) in the folders of carpetas (";" between them) and in
  // every folder below them, breadth first; found gets the first path. Links are followed
  // but a folder is entered once.
  static bool Busca_Archivo_Carpetas(const char* carpetas, const char* nombre, DString& found);
  // Searching for several files at once is not offered: answers false.
  static bool Busca_Archivos_Carpetas(const char*, Vector<DString>&) { return false; }

 private:
  enum { kModoCarpeta = 0, kModoZip = 1, kModoZipAcabado = 2 };

  bool SiguienteCarpeta();
  bool SiguienteZip();

  bool es_carpeta = false;
  TStringNomFitx carpeta;
  DIR* dir = nullptr;
  DString patron_nombre;  // empty: every entry
  int modo = kModoCarpeta;
  int indice_zip = 0;
  TStringNomFitx archivo_zip;
  DString patron_zip;
  bool acabado = false;  // folder walks are not restarted once at their end
};

// Names of the members of a zip archive, or of the entries of a folder (file names only,
// "." and ".." included); true when the list is not empty.
// The folder below base whose path, compared part by part ignoring case, is relativa
// ("symbols/3d" finds "Symbols/3D"); found ends with "/".
bool Busca_Carpeta_SinCaso(const char* base, const char* relativa, DString& found);

bool GetListaZip(const TStringNomFitx& path, Vector<DString>& lista);
