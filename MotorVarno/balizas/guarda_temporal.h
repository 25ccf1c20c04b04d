#pragma once
// Text files of waypoints and routes are written beside the old file and put in its place only
// when complete, so a cancel or a failed write leaves the old file as it was.
#include <functional>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

// Opens fichero as text through a temporary file and runs escribe on it; false with the error
// (the language text for a file that cannot be written, or the close's reason) otherwise.
bool Guarda_Texto_Por_Temporal(const TStringNomFitx& fichero, DString& error,
                               const std::function<bool(TFicheroQRB&)>& escribe);

// A text file without BOM written through a temporary: the old file stays until the whole text
// is there. The text gathers in Texto(); Vacia_Si_Lleno writes it out in pieces, so that a long
// file needs no second copy.
class TEscrituraPorTemporal {
 public:
  TEscrituraPorTemporal() = default;
  TEscrituraPorTemporal(const TEscrituraPorTemporal&) = delete;
  TEscrituraPorTemporal& operator=(const TEscrituraPorTemporal&) = delete;
  ~TEscrituraPorTemporal();

  // False with the language text for a file that cannot be written (and the reason).
  bool Abre(const TStringNomFitx& fichero, DString& error);
  DString& Texto() { return texto; }
  void Vacia_Si_Lleno();
  // Writes what is left and puts the file in place; false with the close's reason, or
  // "Error writing " and the name.
  bool Cierra(DString& error);

 private:
  void Vacia();
  TFicheroQRB f;
  TStringNomFitx nombre;
  DString texto;
  bool ok = true;
  bool abierto = false;
};
