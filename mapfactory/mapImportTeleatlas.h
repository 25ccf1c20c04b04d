#pragma once
// TMapImportTeleatlas: the importer of a TeleAtlas MultiNet delivery: its POI map from the
// tables "pi" and "piea", the settlement classes of "sm" and its address-index builder.
#include "mapfactory/mapImportPendiente.h"

class TCjtoPolilineasCoords;
class TPolilineaCoords;

class TMapImportTeleatlas : public TMapImportPendiente {
 public:
  explicit TMapImportTeleatlas(const TStringNomFitx& creatorFile)
      : TMapImportPendiente(creatorFile, TeleAtlas, "TeleAtlas") {}
  // The TeleAtlas address-index builder, made the network compiler's.
  TIndiceGeoCodesMPVFCreator* SetCreatorIndex(TRedCreatorBase& creator, unsigned int mode, TRedMapa& detailed) override;

  // The POI map: "/mainExtras=" of extras above 0 takes the newer layout (the layer in the
  // POI table), else the older (the layer from the category table "piea").
  bool Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString& extras, TMonitorProc& proc,
                    DString& err) override;
  bool Crea_Mapa_PI_NEW(TMapa& map, TListaCapas& capasNoUsar, TMonitorProc& proc, DString& err);
  bool Crea_Mapa_PI_OLD(TMapa& map, TListaCapas& capasNoUsar, TMonitorProc& proc, DString& err);
  // The city layer of a settlement class (1 to 12); another class gets the smallest and
  // answers false.
  bool Cambia_Capa_SM(TPolilineaCoords& entity) override;

  // The POI readers' hooks (context: TDataFuncAnyadirPOI).
  static int FuncProcesarPOI_NEW(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  static int FuncProcesarPOI_OLD(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
};
