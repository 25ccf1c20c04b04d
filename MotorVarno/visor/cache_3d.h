#pragma once
// 3D icon objects and their cache: the property grid shows the 2D picture of a 3D-icon
// property at every paint, so each object file is read once per run. A file that cannot be
// read answers null from then on, so callers fall back to their 2D icons.
#include <mutex>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/visor/objetos_3D.h"

class TElemCache3DI {
 public:
  TStringNomFitx nombre;  // as asked for
  TObjeto3D* objeto = nullptr;  // owned; null when reading failed
  bool fallo = false;
  ~TElemCache3DI() { delete objeto; }
};

class TCache3DI : public VectorP<TElemCache3DI> {
 public:
  TCache3DI() : VectorP<TElemCache3DI>(100, 100) {}
  // The object of a file, read on first use (names compared ignoring case); when the file
  // cannot be read, the file of that name anywhere below the program's "symbols/3d" folder.
  TObjeto3D* Carga_DIB(const char* fichero);
  void IncreInfoEstado(TEstadoTexturas& e);

 private:
  std::recursive_mutex cerrojo;
};

extern TCache3DI Cache3DI;

// Where a 3D icon that is not found where named is looked for: the file of that name below
// the program's "symbols/3d" folder (found ignoring case); false when there is none.
bool Busca_Icono_3D_Simbolos(const char* fichero, TStringNomFitx& encontrado);

// Field values that name a 3D object show its 2D icon through this cache (at start-up).
void Enlaza_Iconos_3D_Visor();
