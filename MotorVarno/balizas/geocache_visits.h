#pragma once
// The geocaches the user visited: status, date of the last change and notes, kept apart from
// the waypoint files in "geocache_visits.txt" of the waypoints folder, keyed by the geocache's
// waypoint name, so that a fresh download of the caches keeps them.
//
// The file is UTF-16 little-endian with a byte-order mark; one record per line:
// name,date,status,"notes" CR LF. Name and notes are written with CR, LF, "," and "%" coded
// as %0D, %0A, %2C and %25, so a line break cannot cut or forge a record; reading decodes
// exactly those four codes, so records of older files (written raw) read as before.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos_baliza.h"

class TGeocache_Visits {
 public:
  static const char* const Estados[4];  // "Found it", "Didn't find it", ...

  TStringNomFitx GetFileName() const;
  // Loads the record of a name (the latest line of that name wins); true when the file could
  // be read or the name is already held.
  bool Lee_wpt(const char* nombre);
  // Writes the held record; a second change of the record last written replaces its line.
  void Guarda_wpt();
  void Retorna_Val_Campo(const char* nombre, TEnumCampo campo, TValCampo& v);
  void Modifica_Campo(const char* nombre, TEnumCampo campo, const TValCampo& v);
  void GetListaStatus(VectorP<TValCampo>& lista) const;
  void Vacia();
  void DeleteGlobals();

  DString nombre;
  DString fecha;
  DString estado;
  DString notas;

 private:
  DString ultimo_nombre;
  int64_t ultimo_offset = 0;
};

extern TGeocache_Visits geocache_visits;

// Decodes %0D, %0A, %2C and %25 (and nothing else) in place.
void Descodifica_Campo_Visita(DString& texto);
