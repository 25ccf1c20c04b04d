#pragma once
// One result of a geocoding search (an address or a point of interest found by name).
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TDibIGyMask;

class TGeoCode {
 public:
  TPuntoCoord posicion;
  DString nombre;                   // the full text of the result
  double distancia = -1;            // metres from where the search was made; -1 unknown
  TDibIGyMask* icono = nullptr;     // not owned
  int32_t tipo = 1;                 // 0: an entry for the current position
  // The address: its country and the map that holds it (either may be empty).
  DString pais;
  DString mapa;
  // As a stop of an itinerary: road metres and seconds from the itinerary's start to here;
  // the seconds are -2 when the leg that ends here failed.
  double distancia_acumulada = 0;
  int32_t duracion_acumulada = 0;

  // ---- address fields of compiled maps (begin)
  // Texts in the code page codepage (0 the program default).
  DString ciudad, calle, calle_corta, telefono, nombre_capa;
  DString textos[16];
  int32_t codepage = 0;
  int32_t id_carretera = -1;     // 24-bit polyline id of the road
  double velocidad_max = -1;     // m/s, -1 not given
  float rumbo = 0;               // degrees
  bool rumbo_conocido = false;   // rumbo holds the road's heading
  int32_t id_capa = -1;          // -1 none
  uint8_t tunel = 0;
  uint8_t sentido = 0;           // 0 both ways, 1 one way forward, 255 one way backward
  // ---- (end)

  // The short text: the name up to its first comma, trimmed.
  void A_StrCurt(DString& texto) const;
  // The whole address in one text; the number range only when asked.
  void A_StrTot(DString& texto, bool conRango) const;
  // An empty address (the position stays).
  void Vacia();

  // ---- one-line form (begin)
  // The address as one line of '|'-ended fields: position (degrees), kind, country, city,
  // street (empty when the short street is set), prefix, short street, suffix, postcode, POI
  // name, phone, house number, name, source and waypoint name. Appended to linea.
  void Guarda_Str_wptg(DString& linea) const;
  // Reads that form; false, with nothing changed, for a line of fewer than 13 fields.
  bool Lee_Str_wptg(const char* linea);
  // ---- (end)
};

// An itinerary: its stops in order, each with the accumulated values of the legs up to it.
class TListaGeoCodes {
 public:
  VectorP<TGeoCode> paradas{4, 4, true};
};

// Sorts results by distance, nearest first; unknown distances go last.
void ReordenaPoisDist(VectorP<TGeoCode>& resultados);
