#pragma once
// TMapImportTeleatlas: the importer of a TeleAtlas MultiNet delivery, gathered as shapefiles
// and dBase tables in the working folder. Its maps get the detailed network that the
// TeleAtlas builder compiles from the vendor's own topology and the simplified network of the
// main-road table the configuration names.
#include <cstdint>

#include "MotorVarno/polilineas/shapes_dbf.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/mapImportRX.h"

class TCjtoPolilineasCoords;
class TMapaVectorial;
class TPolilineaCoords;
class TRedCreator_Teleatlas;
class TIndiceGeoCodesMPVFCreatorTeleatlas;

// What the main-road hook works with while the main-road table is read.
struct TDataFuncAnyadirNW {
  TMapaVectorial& destino;   // the map the kept roads go to
  TMapaVectorial& mapa;
  int contador = 0;          // entities read so far
  const TRectCoord* rectangulo = nullptr;  // null: every road
  TEnumCampo campoFOW = -1, campoKPH = -1;
  int outputCodepage = 0, codepage = 0;
  const TListaCapas* capasNoUsarLista = nullptr;
  const TListaCapas* capasRed1 = nullptr;
  const TListaCapas* funcClassRed1 = nullptr;
  TShapesDBFParser* tabla = nullptr;  // the main-road table, not owned
};

class TMapImportTeleatlas : public TMapImport {
 public:
  explicit TMapImportTeleatlas(const TStringNomFitx& creatorFile) : TMapImport(creatorFile) { flags |= TeleAtlas; }

  // The POI map of "pi": the newer layout when "/mainExtras=" gives a number above 0, else the
  // older one with the categories of "piea".
  bool Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString& extras, TMonitorProc& proc,
                    DString& err) override;
  bool Crea_Mapa_PI_NEW(TMapa& map, TListaCapas& capasNoUsar, TMonitorProc& proc, DString& err);
  bool Crea_Mapa_PI_OLD(TMapa& map, TListaCapas& capasNoUsar, TMonitorProc& proc, DString& err);
  // A new TeleAtlas network builder; the pipeline makes its own.
  TRedCreatorBase* GetNetworkCreator() override;
  // The TeleAtlas address-index builder, now the network builder's. The caller owns it.
  TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase& creator, unsigned int mode, TRedMapa& detailed) override;
  // The builder reads its tables itself: the calibration files of its maps, its settings,
  // then its build. Throws "Error" when the build fails; tmc and networkMap are not read.
  void CreateDetailedNetwork(TRedCreatorBase& creator, TRedMapa& detailed, TTablaTMCs& tmc,
                             TStringNomFitx& networkMap, TMonitorProc& proc, DString& err) override;
  // The main roads of networkMap, joined and compiled two-way; tmc is not read.
  void CreateSimplifiedNetwork(TMapa& map, TRedMapa& fast, TRedMapa& detailed, TStringNomFitx& networkMap,
                               TMonitorProc& proc, int firstIndex, TMapStats& stats, TTablaTMCs* tmc) override;
  // The main roads of the simplified network into map, joined (Simplifica_Red). Throws the
  // reader's text, or "Error de desincronizacion leyendo level2" when the shapes and the
  // table are out of step.
  void Datos_Adicionales_NW(TStringNomFitx& networkMap, TMapa& map, TMonitorProc& proc, TMapStats& stats);
  // The settlement class of an "sm" entity as a city layer; false for a class out of 1..12.
  bool Cambia_Capa_SM(TPolilineaCoords& entity) override;
  bool GetLanesInfo(TStringNomFitx&) override { return false; }

  // The readers' hooks (contexts: TDataFuncAnyadirPOI; FuncAnyadir_NW: TDataFuncAnyadirNW).
  static int FuncProcesarPOI_NEW(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  static int FuncProcesarPOI_OLD(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  static int FuncAnyadir_NW(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);

 protected:
  const char* Datos_Fuente() const override { return "TeleAtlas"; }
};
