#pragma once
// TMapImportRX: the importer of a generic source: a shapefile set, Polish MP files, or a text
// list for the points of interest. Its maps get the detailed network of every routable road of
// the network map and the simplified network of the roads "capasRed1" and "funcClassRed1" name.
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "mapfactory/MapImport.h"

class TCjtoPolilineasCoords;
class TMapaAdminBndy;
class TMapaVectorial;
class TPolilineaCoords;

// A POI category read from a category table: the POI's id and its layer.
struct TData_piea {
  int64_t id = 0;
  int capa = 0;
};

// What the POI hook works with while one POI source is read.
struct TDataFuncAnyadirPOI {
  TDataFuncAnyadirPOI(TMapaVectorial& mapa, TListaCapas& capasNoUsar) : mapa(mapa), capasNoUsar(capasNoUsar) {}
  TMapaVectorial& mapa;
  TListaCapas& capasNoUsar;
  int contador = 0;  // entities read so far
  int outputCodepage = 0, codepage = 0;
  int formatoFuentes = 0;
  std::set<int> capasDesconocidas;  // MP types whose layer the map does not use
  int campoPOI_NMTYPE = -1;           // Navteq: the field number of the name type
  TMapaAdminBndy* adminBndy = nullptr;  // Navteq: the level-4 boundaries
  // The categories of the POIs, in the order read; an id's first item is the one that counts.
  std::vector<TData_piea> items;
  int campoId = -1, campoMunid = -1;  // the POI table's fields of the id and the area id

  // One row of the TeleAtlas category table ("piea"): a "9F" category of 1 to 253 is layer
  // 4353 + value and 255 is 4607; a "RY" row (3: 4611, else 4612) counts only for an id
  // without an item yet. Answers the items added (0 or 1).
  int Trata_Registro_PIEA(long long id, int feattyp, DString& atttyp, DString& attvalue);
  // The first item of the id; null when it has none.
  const TData_piea* BuscaItem64(int64_t id) const;

 private:
  std::unordered_map<int64_t, size_t> primero;  // id -> its first item
};

class TMapImportRX : public TMapImport {
 public:
  explicit TMapImportRX(const TStringNomFitx& creatorFile) : TMapImport(creatorFile) { flags |= RX; }

  // The settlement map of "localityMap"; empty when none is named.
  void Crea_Mapa_SM(TMapa& map, TMonitorProc& proc) override;
  // The points of every source of "mapListPOIs" whose layer is above 0, then the text list
  // "POIMap" in the layout "POIMapFormat" names.
  bool Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString& extras, TMonitorProc& proc,
                    DString& err) override;
  // A common compiler of network kind 1; the pipeline makes its own builder.
  TRedCreatorBase* GetNetworkCreator() override;
  // The address-index builder of the source (MP: the MP file's areas; shapefiles: the area
  // maps of "administrativeTree" and the postcodes of "cityCenter"), now the network
  // builder's. The caller owns it.
  TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase& creator, unsigned int mode, TRedMapa& detailed) override;
  // Every routable road of the network map, uncut, joined within half a metre.
  void CreateDetailedNetwork(TRedCreatorBase& creator, TRedMapa& detailed, TTablaTMCs& tmc,
                             TStringNomFitx& networkMap, TMonitorProc& proc, DString& err) override;
  // The roads of the simplified network, two-way, cut where they cross, simplified.
  void CreateSimplifiedNetwork(TMapa& map, TRedMapa& fast, TRedMapa& detailed, TStringNomFitx& networkMap,
                               TMonitorProc& proc, int firstIndex, TMapStats& stats, TTablaTMCs* tmc) override;

  // The readers' hooks of the settlement and POI sources (contexts: TDataFuncAnyadirPOI).
  static int FuncProcesarSM(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  static int FuncProcesarPOI(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);

 protected:
  const char* Datos_Fuente() const override { return "generic"; }
};
