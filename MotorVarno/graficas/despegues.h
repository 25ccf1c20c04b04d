#pragma once
// The user's take-off sites: named positions kept in one waypoint file, "takeoffs.wpt" in the
// program folder, loaded on first use. The track code asks it for the site of a flight.
#include <mutex>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TBalizas;
class TPuntoCoord;

class TBasedatosDespegues {
 public:
  TBasedatosDespegues() = default;
  ~TBasedatosDespegues();
  TBasedatosDespegues(const TBasedatosDespegues&) = delete;
  TBasedatosDespegues& operator=(const TBasedatosDespegues&) = delete;

  // Loads the file once; a file that exists but does not read leaves the database read-only,
  // so a damaged file is never overwritten.
  void Init();
  // The name of the nearest take-off within 1000 m of p; false (name untouched) otherwise.
  // The sites stay sorted by distance from p.
  bool Obten_Despegue(const TPuntoCoord& p, DString& nombre);
  // The names of the sites within 1000 m of p, nearest first; with todos the rest, nearest
  // first too, go to otros (may be null).
  void Obten_Todos(Vector<DString>& nombres, Vector<DString>* otros, const TPuntoCoord& p, bool todos);
  // Whether a site of that name (case ignored) lies within 1000 m of p.
  bool Busca_Despegue(const TPuntoCoord& p, const char* nombre);
  // Adds a site and saves the file (written beside it first, so a failed save keeps the old
  // one); false with nothing changed when the database is read-only or the save fails.
  bool Anyade_Despegue(const TPuntoCoord& p, const char* nombre);

  bool SoloLectura = false;
  TBalizas* Despegues = nullptr;  // owned

 private:
  std::mutex mutex;
};

extern TBasedatosDespegues BasedatosDespegues;

// The lookup of the program's database, in the form the tracks' hook takes.
bool Obten_Despegue_Global(const TPuntoCoord& p, DString& nombre);
