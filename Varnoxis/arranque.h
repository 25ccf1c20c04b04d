#pragma once
// The program's start-up and exit: the binding of every hook the lower layers own, and the
// program-wide services released once at exit.

// Lower layers reach the upper ones only through the hooks they own; every owner is bound
// here in one call, before anything else runs.
void Enlaza_Capas();

// One service's release, run when its member goes.
class TServicioPrograma {
 public:
  explicit TServicioPrograma(void (*libera)()) : libera(libera) {}
  ~TServicioPrograma() {
    if (libera) libera();
  }
  TServicioPrograma(const TServicioPrograma&) = delete;
  TServicioPrograma& operator=(const TServicioPrograma&) = delete;

 private:
  void (*libera)();
};

// The global services the run made. The members go in reverse of their declaration, as C++
// destroys them: each service is declared after those it still uses at exit, so the workers,
// declared last, go first (a download or slow process still running would write to the log
// and the settings after they were gone), and the log goes after every service that may
// still write to it. The datum table, the units, the element open and save service, the
// navigation-event logger, the projections, the plug-in list and the code-page tables are
// objects of their own and go with the static destructors that still reach them.
struct TServiciosPrograma {
  TServiciosPrograma();
  TServicioPrograma ventanas;             // the toolkit layer's globals
  TServicioPrograma ficheros_qrb;
  TServicioPrograma cadenas;              // the pooled strings
  TServicioPrograma nombres_ficheros;
  TServicioPrograma registro;             // the main log: its "End" entry closes the run
  TServicioPrograma tracks;
  TServicioPrograma contextos_dibujo;
  TServicioPrograma temporales;
  TServicioPrograma dibujos_vectoriales;
  TServicioPrograma comandas;             // the desktop vectors emptied, the device ones deleted
  TServicioPrograma coordenadas;          // the coordinates manager of the positions' fields
  TServicioPrograma iconos;               // the icon cache
  TServicioPrograma mapas_vectoriales;    // the cell and tile caches, with their readers
  TServicioPrograma ajustes;              // "gps.ini" written while the log can take a failure
  TServicioPrograma ficheros_multiples;
  TServicioPrograma campos;               // the field tables and their XML names
  TServicioPrograma idioma;
  TServicioPrograma trabajadores;         // slow processes, file previews, the download thread
};
