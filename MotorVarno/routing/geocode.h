#pragma once
// TGeoCode: one address as an element (kind 60): the query and the results of geocoding, POI
// results, navigation targets, the home position, the favourites and the stops of an
// itinerary. TListaGeoCodes: an ordered list of addresses kept as a ".gwpt" file, one line of
// fifteen "|"-ended fields per address.
//
// Members older than the address fields keep their names: posicion (pos), tipo (kind), pais
// (country), ciudad (city), calle (street), calle_corta (street_short), telefono (phone), mapa
// (source), nombre (name), nombre_capa (poi_category), id_carretera (link_id), distancia
// (distance), duracion_acumulada (time), velocidad_max (speed_limit), rumbo with
// rumbo_conocido (heading, degrees), icono (symbol), tunel (road_flag), sentido (one_way).
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;
class TFicheroQRB;
class TBaliza;
class TDibIGyMask;
struct TPointIG;

class TGeoCode : public TElementoGPS {
 public:
  TGeoCode();
  // The element part is a new one of kind none; the fields are copied.
  TGeoCode(const TGeoCode& o);
  // Every field but time, road flag and one-way; the icon as a pointer (the cache owns it).
  TGeoCode& operator=(const TGeoCode& o);
  // From a waypoint: its names, position and file; kind 7.
  TGeoCode& operator=(const TBaliza& w);
  // Same position.
  bool operator==(const TGeoCode& o) const { return posicion == o.posicion; }

  // ---- element operations
  void Hint_Elemento(DString& texto, long long, TPuntoCoord*, long long) override { Nom__Elemento(texto); }
  // The name; the home entry's is the language's.
  void Nom__Elemento(DString& texto) override;
  // Every field to its default; postcode, phone and waypoint name stay.
  void Vacia() override;
  bool Incre_Extremos(TRectCoord& r) override;
  bool GetIcon(int& indice, TStringNomFitx& fichero) override;

  // ---- texts
  // The full one-line address: country, city, street, number (or the number range when
  // asked), kilometre point, POI name; else the name, else the position. False when empty.
  bool A_StrTot(DString& texto, bool conRango) const;
  // The same without the number range; a name standing alone is cut at its first comma.
  bool A_StrCurt(DString& texto) const;
  // "12+345" from the kilometre and the metres; the metres alone as kilometres.
  bool A_StrPk(DString& texto) const;
  // The street as shown: street, or prefix, short name and suffix.
  void GetCompleteStreet(DString& texto) const;

  // ---- line form of ".gwpt" files
  // Appends the fifteen "|"-ended fields. "|", ";", "%", CR and LF inside a text are written
  // as "%7C", "%3B", "%25", "%0D" and "%0A", so that they survive the line reader.
  void Guarda_Str_wptg(DString& linea) const;
  // False, with nothing changed, for a line of fewer than 13 fields.
  bool Lee_Str_wptg(const char* linea);
  // Key "=" value items separated by ";", CR or LF (country, city, postcode, street, prefix,
  // street_short, suffix, pk, streetnum; a missing streetnum gives 0).
  void Lee_StrParams(const DString& params);
  // A free text "city, street, number".
  bool ParseString(const DString& texto);
  // The icon (from "symbols/geocodes.zip"); a failed load is not tried again.
  TDibIGyMask* CalculaSimbolo();
  // The loader of icons of a pack of the symbols folder (the icon cache binds it).
  static void Enlaza_Iconos(TDibIGyMask* (*carga)(const char* pack, const char* nombre));

  // ---- fields
  TPuntoCoord posicion;
  int32_t tipo = 1;                 // 1 address, 4 historic, 5 home, 7 waypoint, 10 coordinates, 11 free text
  DString pais;
  DString ciudad;
  DString region;
  DString district;
  DString calle;
  DString postcode;
  DString prefix;
  DString calle_corta;
  DString suffix;
  DString poi_name;
  DString telefono;
  DString mapa;                     // the map or waypoint file it came from
  DString nombre;                   // display name; the lists' sort key
  DString wpt_name;
  DString nombre_capa;              // POI category
  DString cross_street;
  int32_t id_carretera = -1;
  int32_t area_id = -1;
  int32_t pk = -1;                  // kilometre point, whole kilometres
  int32_t streetnum = -1;
  int32_t num_from = 0, num_to = 0;
  float pk_metres = -1;
  double distancia = -1;            // metres from a search centre, or along an itinerary
  int32_t duracion_acumulada = -1;  // seconds along an itinerary; -2 no road route to it
  double velocidad_max = -1;        // m/s, -1 not given
  float rumbo = -1;                 // degrees
  bool rumbo_conocido = false;      // rumbo holds the road's heading
  TDibIGyMask* icono = nullptr;     // not owned; the value 1: no icon could be loaded
  int32_t poi_type = -1;
  int32_t poi_places = -1;
  uint8_t resolve_address = 0;
  uint8_t tunel = 0;
  uint8_t sentido = 0;              // 0 both ways, 1 one way forward, 255 one way backward
  // ---- of compiled maps (begin)
  // Texts in the code page codepage (0 the program default).
  DString textos[16];
  int32_t codepage = 0;
  int32_t id_capa = -1;             // -1 none
  double distancia_acumulada = 0;   // road metres from the itinerary's start
  // ---- (end)

 private:
  void Copia(const TGeoCode& o);
};

// Fills a from the set fields of b (texts but the waypoint name and the crossing street;
// identifiers, kilometre and number when above 0).
void FusionaGeocodes(TGeoCode& a, const TGeoCode& b);

// Sorts results by distance, nearest first (unknown distances last) and keeps the 50 nearest.
void ReordenaPoisDist(VectorP<TGeoCode>& resultados);
void ReordenaPoisDist(Vector<TGeoCode>& resultados);

// An ordered list of addresses (favourites, recent destinations, itinerary).
class TListaGeoCodes : public TElementoGPS {
 public:
  TListaGeoCodes();
  // Writes the ".gwpt" file: the UTF-8 mark when the default code page is UTF-8, then one
  // line per address with CR LF; the old file stays until the new one is complete.
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, const char* opciones) override;
  // Appends the addresses of a ".gwpt" file; lines of fewer than 13 fields are skipped.
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
  // The lines of an open text file.
  void Lee(TFicheroQRB& f);
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return paradas.Numero() > 0; }
  int Numero() const override { return paradas.Numero(); }

  // The first entry of kind 5, or null.
  TGeoCode* GetHome();
  // Adopts g as the one home entry, first in the list.
  void Anyade_Home(TGeoCode& g);
  // Home first, then by name, city, street and short street; the key changes nothing.
  void SortBy(int clave);
  // Great-circle distances accumulated from the start through every entry; times unknown.
  void RefreshItinerary(const TGeoCode& inicio);
  void FormateaTiempo(int i, DString& texto) const;
  void FormateaDistancia(int i, DString& texto) const;
  void Pinta(IDCcoord& dc);
  // The last entry drawn within tolerancia pixels (Manhattan) of p, or null.
  TGeoCode* Busca_En(IDCcoord& dc, int tolerancia, const TPointIG& p);

  VectorP<TGeoCode> paradas{100, 100, true};  // the entries, owned
};
