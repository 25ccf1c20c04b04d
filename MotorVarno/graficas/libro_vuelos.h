#pragma once
// TLibro_de_Vuelos: the flight logbook (kind 14). It stays closed for now: it holds no flight,
// so it finds nothing, has no extent and opens no flight.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;
struct TPointIG;
class TVolGPS;

class TLibro_de_Vuelos : public TElementoGPS {
 public:
  TLibro_de_Vuelos() : TElementoGPS(TIPO_OBJ_LIBRO_VUELOS, nullptr) {}

  bool Abierto() const { return false; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return false; }
  bool Incre_Extremos(TRectCoord& r) override { return false; }
  // The marks of the logbook's flights on the map, when it shows them; none while closed.
  void Pinta(IDCcoord&) {}
  // The logbook when one of its marks lies under the pixel, with indice the flight's; null
  // while closed, as it draws none.
  TElementoGPS* Busca_Objeto_en(IDCcoord&, const TPointIG&, int& indice) {
    indice = -1;
    return nullptr;
  }
  // The logbook database: there is none on this platform (false).
  bool Abre_Fitx(const TStringNomFitx& fichero, DString& error) { return false; }
  // The named mobile's flight of that day, added when missing: none here (false).
  bool Abre_Vuelo_Flotas(const char* nombre, const TTempsLocal& dia, TVolGPS& track, DString& error) { return false; }
  // False: the logbook holds no such flight.
  bool Abre_Vuelo(const TStringNomFitx& fichero, TVolGPS*& track, DString& error, void* extra) {
    track = nullptr;
    return false;
  }
};

extern TLibro_de_Vuelos Libro_de_Vuelos;
