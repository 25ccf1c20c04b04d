#pragma once
// TMapImportNavteq: the importer of a Navteq delivery (street, condition, manoeuvre, sign,
// traffic and z-level tables, the area table and boundary maps, named places and POI files
// gathered in the working folder). Its maps get the detailed network the Navteq compiler builds
// from the street map, the simplified network of the streets "capasRed1" and "funcClassRed1"
// name without those closed for construction, and the Navteq address index.
#include "mapfactory/MapImport.h"
#include "mapfactory/red_creator_navteq.h"

class TMapaAdminBndy;

// What the simplified network's street hook works with: the street table's columns, the
// selection lists of the simplified network and whether limits are in miles per hour.
struct TDataFuncSteetsNivel2 {
  TCamposStreetNQ campos;
  TTablaTMCs* tmc = nullptr;
  std::vector<int> capasRed1, funcClassRed1;
  bool millas = false;
};

class TMapImportNavteq : public TMapImport {
 public:
  explicit TMapImportNavteq(const TStringNomFitx& creatorFile) : TMapImport(creatorFile) { flags |= Navteq; }

  // The points of every POI file of "mapListPOIs" whose name type is "B".
  bool Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString& extras, TMonitorProc& proc,
                    DString& err) override;
  // A Navteq compiler; the pipeline makes its own.
  TRedCreatorBase* GetNetworkCreator() override;
  // The Navteq address-index builder, now the network builder's. The caller owns it.
  TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase& creator, unsigned int mode, TRedMapa& detailed) override;
  // Every routable street of the street map, with its conditions, z-levels, manoeuvres, signs
  // and traffic codes.
  void CreateDetailedNetwork(TRedCreatorBase& creator, TRedMapa& detailed, TTablaTMCs& tmc,
                             TStringNomFitx& networkMap, TMonitorProc& proc, DString& err) override;
  // The streets of the simplified network, two-way, cut where they cross, simplified.
  void CreateSimplifiedNetwork(TMapa& map, TRedMapa& fast, TRedMapa& detailed, TStringNomFitx& networkMap,
                               TMonitorProc& proc, int firstIndex, TMapStats& stats, TTablaTMCs* tmc) override;
  // The settlement class of a named place: its layer, else its population.
  bool Cambia_Capa_SM(TPolilineaCoords& entity) override;

  // Every street of map whose LINK_ID the condition table lists as closed for construction
  // (COND_TYPE 3) goes; throws when the table cannot be opened.
  void Elimina_Tramos_Obras(TMapaVectorial& map, const TStringNomFitx& conditions, TMonitorProc& proc);

  // The POI reader's hook (context: TDataFuncAnyadirPOI).
  static int FuncProcesarPOI(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);

 protected:
  const char* Datos_Fuente() const override { return "Navteq"; }
};
