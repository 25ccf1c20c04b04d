#pragma once
// The program's temporary files: one folder that only the user may enter (mkdtemp, 0700),
// made on first use inside "Directorios"/"Temporal" (the system's temporary folder when that
// is "." or empty), and the files handed out in it. Each name is taken by creating its file
// exclusively, so no other process can slip a file or link in its place. Files are renamed to
// their final place or deleted when done; whatever is left goes at exit with the folder.
#include <mutex>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TGestorArchivosTemporales {
 public:
  TGestorArchivosTemporales() = default;
  ~TGestorArchivosTemporales();
  TGestorArchivosTemporales(const TGestorArchivosTemporales&) = delete;
  TGestorArchivosTemporales& operator=(const TGestorArchivosTemporales&) = delete;

  // "TEMP<n>.<nombre>" in the folder, n the first number from the counter whose file does not
  // exist yet; the counter goes on past it and is kept in "Directorios"/"num_temp" so that
  // numbers stay unique across runs. nombre loses any folder, and characters other than
  // letters, digits, ".", "-" and "_" become "_". The file is created empty (0600) and
  // registered; the answer is empty when the folder cannot be made.
  TStringNomFitx Nuevo(const char* nombre);
  // The file's own name and extension in the folder; a name already taken gets the numbered
  // form above.
  TStringNomFitx Nuevo(const TStringNomFitx& fichero);
  // Moves a registered file to nuevo; unregistered names are ignored (false). A file moved
  // out of the folder has reached its final place and is no longer the manager's: only one
  // moved within the folder stays registered for the clean-up.
  bool Renombra(const TStringNomFitx& antiguo, const TStringNomFitx& nuevo);
  // Deletes a registered file and forgets it; a file that cannot be deleted makes the next
  // number skip one.
  void Fin(const TStringNomFitx& fichero);
  // Whether the name lies in the temporary folder (also the configured one).
  bool IsInTemporalFolder(const TStringNomFitx& fichero);
  static void DeleteGlobals() {}

  // Deletes every registered file, the last first, and the folder.
  void Borra_Todos();
  // The private folder, made when missing; "" when it cannot be made.
  std::string Carpeta();
  // The registered files, oldest first.
  std::vector<std::string> Registrados();

 private:
  std::string Carpeta_Sin_Cerrojo();
  TStringNomFitx Nuevo_Numerado(const std::string& dir, const std::string& nombre);
  std::recursive_mutex cerrojo;
  int num_temp = 0;  // the next number; 0 until the first numbered name loads it from the settings
  std::string carpeta;
  std::vector<std::string> ficheros;
};

extern TGestorArchivosTemporales GestorArchivosTemporales;

// Gives the image files their temporary files from the manager, and file names the answer
// whether they lie in the temporary folder.
void Enlaza_Temporales_Imagenes();
