#pragma once
// The address-index builder of a Navteq delivery: the administrative tree comes from the area
// table, each area's level from its administrative level and its country, its place from its
// area codes and its outline from the five boundary maps or the named places.
#include <cstdint>
#include <vector>

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"

class TMonitorProc;

// The boundary polygons of one administrative level, with their AREA_ID and POLYGON_NM.
class TMapaAdminBndy {
 public:
  TMapaAdminBndy() : cjto(nullptr) {}
  // False (warning 25014, no polygon) when the shapefile or its table cannot be read.
  bool Lee(const TStringNomFitx& fichero, TMonitorProc* monitor);
  bool Exists(int64_t id) const;
  // Every polygon of the id (or the name) joined in polygon order into salida.
  bool Extract(int64_t id, TPolilineaCoords& salida) const;
  bool Extract(const DString& nombre, TPolilineaCoords& salida);
  int Numero() const { return (int)ids.size(); }

  TCjtoPolilineasCoords cjto;
  std::vector<const TPolilineaCoords*> poligonos;
  std::vector<int64_t> ids;
  std::vector<DString> nombres;
  int por_nombre = 0;
};

struct LinksAreas {
  DString nombre;
  int64_t link_id = -1, area_izq = -1, area_der = -1;
};

// The named places (points), with the areas of the street each lies on.
class TMapaNamedPlc {
 public:
  TMapaNamedPlc() : cjto(nullptr) {}
  // False (warning 25015, no place) when the shapefile or its table cannot be read.
  bool Lee(const TStringNomFitx& fichero, TMonitorProc* monitor);
  // The left and right areas of each place's street (warning 25016 without the table).
  void LeeStreets(const TStringNomFitx& fichero, TMonitorProc* monitor);
  bool Extract(int64_t id, const DString& nombre, TPolilineaCoords& salida);
  bool Extract(const DString& nombre, TPolilineaCoords& salida);

  TCjtoPolilineasCoords cjto;
  std::vector<const TPolilineaCoords*> lugares;
  std::vector<LinksAreas> links;
  bool leido = false;
  bool calles_leidas = false;
  int por_nombre = 0, por_id = 0;
};

class TIndiceGeoCodesMPVFCreatorNavteq : public TIndiceGeoCodesMPVFCreator {
 public:
  using TIndiceGeoCodesMPVFCreator::TIndiceGeoCodesMPVFCreator;
  bool IndexGenerator(const char*, TMonitorProc*) override { return true; }
  // The tree of "MtdArea.dbf" in the data folder; false (warning 25013) without it.
  bool CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx& fichero_mapa, DString& error) override;
  bool HasGeocoginfInformation(const TMapaVectorialBase&) override { return true; }

  static int NumeroNivelesAdminPais(int pais);
  // The tree level of an area of ADMIN_LVL nivel_admin in the country; -1 none.
  static int NivelArbol(int nivel_admin, int pais);

  TMapaAdminBndy bndy[5];
  TMapaNamedPlc lugares;
  int encontradas_no = 0, anyadidas = 0, no_anyadidas = 0;
};
