#pragma once
// The element clipboard of a document. Elements travel as text through the system clipboard
// (a copied element gives its text); pasting elements is not offered on this platform.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TDatos_Varnoxis;
class TElementoGPS;

class TClipboardObjsVarno {
 public:
  explicit TClipboardObjsVarno(TDatos_Varnoxis& datos) : datos(datos) {}

  bool Paste_Enabled() { return false; }
  // Whether the system clipboard holds text.
  bool Paste_Enabled_Text();
  // The element's text to the system clipboard: an attachments element gives its comments
  // (a file's name where it has none), one a line; any other its name. False when there is
  // no text to copy.
  bool Copy(TElementoGPS* e, const char* formato);
  // Flags of what was done: bit 0 (or 0x10) tells the caller to remove the element.
  int Cut(TElementoGPS* e) { return 0; }
  void Paste(TElementoGPS** e, Vector<TStringNomFitx>& ficheros) {}

  TDatos_Varnoxis& datos;
};
