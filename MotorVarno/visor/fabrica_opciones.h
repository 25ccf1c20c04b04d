#pragma once
// The maker of the viewer's options root, in a header of its own: the options layer that fills
// it need not rebuild with the viewer's class.
class TConfigManagerMain;
class TElementoGPS;
class TVisor_Varnoxis_Comun;

// Maker and destroyer of the options root. The options layer binds them at start-up; until
// then the viewer has no options root.
struct TFabricaOpciones {
  TConfigManagerMain* (*crea)(TVisor_Varnoxis_Comun* visor);  // built and read
  void (*destruye)(TConfigManagerMain* raiz);
  TElementoGPS* (*elemento)(TConfigManagerMain* raiz);  // the root as an element
};
void Enlaza_Fabrica_Opciones(const TFabricaOpciones* fabrica);
