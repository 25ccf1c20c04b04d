#pragma once
// TMapImportRX: the importer of a generic source: a shapefile set, Polish MP files, or a text
// list for the points of interest. Until the network compiler is carried its maps have no
// road network.
#include <set>

#include "mapfactory/MapImport.h"

class TCjtoPolilineasCoords;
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
  TRedCreatorBase* GetNetworkCreator() override { return nullptr; }
  TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase&, unsigned int, TRedMapa&) override { return nullptr; }
  void CreateSimplifiedNetwork(TMapa&, TRedMapa&, TRedMapa&, TStringNomFitx&, TMonitorProc&, int, TMapStats&,
                               TTablaTMCs*) override {}

  // The readers' hooks of the settlement and POI sources (contexts: TDataFuncAnyadirPOI).
  static int FuncProcesarSM(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  static int FuncProcesarPOI(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);

 protected:
  const char* Datos_Fuente() const override { return "generic"; }
};
