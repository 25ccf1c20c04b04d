#pragma once
// The element clipboard of a document. Copying and pasting elements is not offered on this
// platform: every operation answers that nothing was done.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TDatos_Varnoxis;
class TElementoGPS;

class TClipboardObjsVarno {
 public:
  explicit TClipboardObjsVarno(TDatos_Varnoxis& datos) : datos(datos) {}

  bool Paste_Enabled() { return false; }
  bool Paste_Enabled_Text() { return false; }
  bool Copy(TElementoGPS* e, const char* formato) { return false; }
  // Flags of what was done: bit 0 (or 0x10) tells the caller to remove the element.
  int Cut(TElementoGPS* e) { return 0; }
  void Paste(TElementoGPS** e, Vector<TStringNomFitx>& ficheros) {}

  TDatos_Varnoxis& datos;
};
