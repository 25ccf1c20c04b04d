#pragma once
// The program's start-up and exit: the binding of every hook the lower layers own, and the
// program-wide services released once at exit.
#include <vector>

// Lower layers reach the upper ones only through the hooks they own; every owner is bound
// here in one call, before anything else runs.
void Enlaza_Capas();

// One service's release, run once by the struct that holds it.
class TServicioPrograma {
 public:
  // Joins the holder's release order: members register as they are built, in declaration order.
  TServicioPrograma(std::vector<TServicioPrograma*>& orden, void (*libera)()) : libera(libera) { orden.push_back(this); }
  TServicioPrograma(const TServicioPrograma&) = delete;
  TServicioPrograma& operator=(const TServicioPrograma&) = delete;
  void Libera() {
    if (void (*f)() = libera) {
      libera = nullptr;
      f();
    }
  }

 private:
  void (*libera)();
};

// The global services the run made, released at exit in the order they are declared here:
// the workers first (a download or slow process still running would write to the log and the
// settings after they were gone), the log after every service that may still write to it, the
// toolkit last. The datum table, the units, the element open and save service, the
// navigation-event logger, the projections, the plug-in list and the code-page tables are
// objects of their own and go with the static destructors that still reach them.
struct TServiciosPrograma {
  TServiciosPrograma();
  ~TServiciosPrograma() {
    for (TServicioPrograma* s : orden) s->Libera();
  }

 private:
  std::vector<TServicioPrograma*> orden;  // built before the services, so declared first

 public:
  TServicioPrograma trabajadores;         // slow processes, file previews, the download thread
  TServicioPrograma idioma;
  TServicioPrograma campos;               // the field tables and their XML names
  TServicioPrograma ficheros_multiples;
  TServicioPrograma ajustes;              // "gps.ini" written while the log can take a failure
  TServicioPrograma mapas_vectoriales;    // the cell and tile caches, with their readers
  TServicioPrograma iconos;               // the icon cache
  TServicioPrograma coordenadas;          // the coordinates manager of the positions' fields
  TServicioPrograma comandas;             // the desktop vectors emptied, the device ones deleted
  TServicioPrograma dibujos_vectoriales;
  TServicioPrograma temporales;
  TServicioPrograma contextos_dibujo;
  TServicioPrograma tracks;
  TServicioPrograma registro;             // the main log: its "End" entry closes the run
  TServicioPrograma nombres_ficheros;
  TServicioPrograma cadenas;              // the pooled strings
  TServicioPrograma ficheros_qrb;
  TServicioPrograma ventanas;             // the toolkit layer's globals
};
