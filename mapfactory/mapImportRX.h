#pragma once
// TMapImportRX: the importer of a generic source: a shapefile set, Polish MP files, or a text
// list for the points of interest. Its maps get the detailed network of every routable road of
// the network map and the simplified network of the roads "capasRed1" and "funcClassRed1" name.
#include <set>

#include "mapfactory/MapImport.h"

class TCjtoPolilineasCoords;
class TMapaAdminBndy;
class TMapaVectorial;
class TPolilineaCoords;

// What the POI hook works with while one POI source is read.
struct TDataFuncAnyadirPOI {
  TMapaVectorial& mapa;
  TListaCapas& capasNoUsar;
  int contador = 0;  // entities read so far
  int outputCodepage = 0, codepage = 0;
  int formatoFuentes = 0;
  std::set<int> capasDesconocidas;  // MP types whose layer the map does not use
  int campoPOI_NMTYPE = -1;           // Navteq: the field number of the name type
  TMapaAdminBndy* adminBndy = nullptr;  // Navteq: the level-4 boundaries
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
