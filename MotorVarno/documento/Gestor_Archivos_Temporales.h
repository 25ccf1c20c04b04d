#pragma once
// The program's temporary files: one folder that only the user may enter, made inside the
// "Directorios"/"Temporal" folder on first use, and the files handed out in it, all removed
// at exit.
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

  // The file name of nombre (its folder dropped; characters other than letters, digits,
  // ".", "-" and "_" become "_") placed in the private folder and registered. Empty when
  // the folder cannot be made.
  TStringNomFitx Nuevo(const char* nombre);
  // Deletes every registered file and the folder.
  void Borra_Todos();
  // The private folder, made when missing; "" when it cannot be made.
  std::string Carpeta();

 private:
  std::mutex cerrojo;
  std::string carpeta;
  std::vector<std::string> ficheros;
};

extern TGestorArchivosTemporales GestorArchivosTemporales;

// Gives the image files their temporary files from the manager.
void Enlaza_Temporales_Imagenes();
