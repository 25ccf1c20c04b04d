#pragma once
// Text files of waypoints and routes are written beside the old file and put in its place only
// when complete, so a cancel or a failed write leaves the old file as it was.
#include <functional>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;

// Opens fichero as text through a temporary file and runs escribe on it; false with the error
// (the language text for a file that cannot be written, or the close's reason) otherwise.
bool Guarda_Texto_Por_Temporal(const TStringNomFitx& fichero, DString& error,
                               const std::function<bool(TFicheroQRB&)>& escribe);
