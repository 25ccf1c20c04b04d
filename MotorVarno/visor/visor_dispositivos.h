#pragma once
// The copy list of a copy to a device: the files to copy and the optional ones, each with its
// destination folder, and the slow-process worker that copies them.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TMonitorProc;

// One file (or folder) and the folder it goes into.
struct TStringNomFitxEnviar {
  TStringNomFitx fichero;
  TStringNomFitx carpeta;
};

// Built for one copy and then discarded.
struct TDatosCopyToDevice {
  Vector<TStringNomFitxEnviar> ficheros{0, 8};
  Vector<TStringNomFitxEnviar> opcionales{0, 8};
  int copiados = 0;           // files copied, folders made and existing files skipped
  uint8_t sobreescribir = 0;  // existing destinations are replaced when set
  // The destination of entry: its folder plus the file's name and extension.
  static TStringNomFitx Destino(const TStringNomFitxEnviar& entrada);
};

// The worker (task thread): copies every file of the list (a TDatosCopyToDevice); it only
// reads the list and the file system and writes the error text and the copied count.
bool func_CopyToDevice(void* lista, DString& error, TMonitorProc* monitor);
