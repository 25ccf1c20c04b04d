#pragma once
// The address-index builder of a TeleAtlas MultiNet delivery: the administrative tree comes
// from the area maps a0 to a9, the index areas (OA06) hung under their parent places and the
// built-up areas of the SM layer; the streets come from the geocoding table GC, each road
// element with the areas of its sides from the table TA.
#include <cstdint>
#include <memory>
#include <vector>

#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "MotorVarno/routing/red_creator_base.h"

class TMonitorProc;
class TTablaSimplific;

// A relation between two vendor ids: a road element and its area (flag: the side, 0 both,
// 1 left, 2 right), or a place and the place it lies in (flag 1 when that is no index area).
struct TIndexRel {
  int64_t id = 0;
  int64_t padre = 0;
  int flag = 0;
};

// An id with the ids related to it, each once.
struct TIndexRelList {
  TIndexRelList(long long id_, long long primero) : id(id_), ids{primero} {}
  void Anyade(long long otro);
  int64_t id = 0;
  std::vector<int64_t> ids;
};

class TIndiceGeoCodesMPVFCreatorTeleatlas : public TIndiceGeoCodesMPVFCreator {
 public:
  using TIndiceGeoCodesMPVFCreator::TIndiceGeoCodesMPVFCreator;
  bool IndexGenerator(const char*, TMonitorProc*) override { return true; }
  // The tree from the tables of the data folder; the map file is not used. Every table is
  // optional; a table lacking a column throws "Error Obteniento Int64" or "Error Obteniento
  // String" as a DString. Always true otherwise.
  bool CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx& fichero_mapa, DString& error) override;
  bool HasGeocoginfInformation(const TMapaVectorialBase&) override { return true; }

  // The areas of one level's map (its ".imp" name; the shapefile of the same stem is read);
  // the number added.
  int Anyade_Areas_Nivel(int nivel, const TStringNomFitx& fichero, TMonitorProc* monitor);
  // Names in other languages; false when their table does not open.
  bool AddAreasOtherNames(TMonitorProc* monitor);
  bool AddIndexAreasOtherNames(TMonitorProc* monitor);
  void Anyade_Index_Areas(TMonitorProc* monitor);
  void Anyade_SM_como_A9(TMonitorProc* monitor);

  // The readers of the index-area step.
  void LeeFicheroPP(std::vector<TIndexRel>& relaciones, TMonitorProc* monitor);
  // Each list also holds what the lists of its ids hold, through any chain of them.
  void LeeFicheroCN(std::vector<TIndexRelList>& listas, TMonitorProc* monitor);
  void LeeFicheroIndexAreas(std::vector<std::unique_ptr<TAreaAdmin_CRT>>& areas, TMonitorProc* monitor);
  void LeeFicheroAI(TMonitorProc* monitor);

  // The built-up areas of SM become areas (false: "NotUseSM").
  bool anyade_sm = true;
  // Index areas of the last tree that found no place (all, and those above level 6).
  int index_sin_padre = 0, index_sin_padre_7 = 0;

 private:
  std::string Carpeta() const;
};

// ---- the streets, called by the TeleAtlas network compiler once its network is saved and the
// builder's tree is made; the tables are read from the builder's data folder.

// The areas (level 8 or 9 of the tree) of the road elements of "ta.dbf", sorted by element id;
// warning 28101 counts the elements that found none.
void LeeTA(TIndiceGeoCodesMPVFCreator& indice, std::vector<TIndexRel>& relaciones, TMonitorProc* monitor);
// One street segment per row of "gc.dbf" whose road element is a road of the network
// (tabla_tramos: element id to road record; carreteras ordered by record); with simplific
// holding joined segments, the elements inside them are left out. Answers the number of rows
// whose FULLNAME stood in for an empty NAME; 0 with the reason in error when "gc.dbf" does not
// open. Warning 28100 counts the segments without area. Throws a DString for a missing column.
int Anyade_Geocodes(TIndiceGeoCodesMPVFCreator& indice, const TTablaSimplific* simplific,
                    const TTablaTeleAtlasVarno& tabla_tramos, const TListaCarreteras& carreteras,
                    TMonitorProc* monitor, DString& error);
