#pragma once
// The program's dictionary swapped for an unread one while a test lives: a main window reads
// the shipped texts into whatever dictionary is current, and later tests of the same run
// expect the built-in wording (the program title "Varnoxis", not the loaded "Varnoxis LAND").
#include <memory>

#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace varno_test {

class DiccionarioAparte {
 public:
  DiccionarioAparte() : anterior(PtrIdiomaDef), propio(new TIdiomaDefGPS()) { PtrIdiomaDef = propio.get(); }
  ~DiccionarioAparte() {
    PtrIdiomaDef = anterior;
    Enlaza_Textos_Idioma(nullptr);  // reading the texts bound them; unbound is how a run starts
  }
  DiccionarioAparte(const DiccionarioAparte&) = delete;
  DiccionarioAparte& operator=(const DiccionarioAparte&) = delete;

 private:
  TIdiomaDefGPS* anterior;
  std::unique_ptr<TIdiomaDefGPS> propio;
};

}  // namespace varno_test
