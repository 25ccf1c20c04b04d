#pragma once
// The points of interest of the POI folder (categories following its folder tree) and the
// speed cameras of the radar folder (fixed categories with their icons and warning sounds),
// both held by one list beside the user's waypoint files. Each file of either folder is a
// TBalizasPOIs tied to a category layer of the folder's layer set.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/balizas/cjto_balizas.h"

class IDCcoord;
class TCapaPolilineas;
class TCapasPolilineas;
class TCapasPolilineasMain;
class TDibIGyMask;
class TGeoCode;
class TMonitorProc;

// Radar files: the layer code of their points, the zoom-visibility they get, and the
// count above which their points keep no texts.
const int kCapaRadar = 1326;
const float kZoomVisiblePOI = 5000;
const int kMaxBalizasRadarConTextos = 3000;

// Layer icons of the POI folders and the tunnel entrances of compiled maps come from the
// icon cache, and compiled maps read the selection state here (start-up binding).
void Enlaza_Iconos_Capas_Cache();

class TBalizasPOIs : public TBalizas {
 public:
  explicit TBalizasPOIs(TElementoGPS* padre, bool radar = false);
  ~TBalizasPOIs() override;

  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Es_Carpeta_Radar() const override { return radar; }
  bool Capa_Radar_No_Pintable() const override;
  // Speed-camera tables ("CSV": longitude, latitude, then a type or a name, the speed limit
  // in km/h) besides every format a waypoint file reads.
  bool LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool cabecera,
             const char* opciones) override;
  bool Lee_CSV_Radares(const TStringNomFitx& fichero, DString& error);
  // Every waypoint as a result with its distance from p.
  void GetProximityPOIS(const TPuntoCoord& p, VectorP<TGeoCode>& resultados);

  TCapaPolilineas* capa = nullptr;  // category layer, owned by the layer set
  bool radar = false;
  DString nombre_icono;             // radar files: the image name in the radar folder
  TDibIGyMask* icono_fichero = nullptr;  // owned by the icon cache
  bool icono_resuelto = false;
};

class TVecBalizasPOIs : public TVecBalizas {
 public:
  explicit TVecBalizasPOIs(TElementoGPS* padre);
  ~TVecBalizasPOIs() override;

  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  void Init(TMonitorProc* monitor);
  void Lee_Carpeta_POIs(TMonitorProc* monitor);
  void AnyadeSubCarpetaPOIS(const TStringNomFitx& carpeta, TCapasPolilineas& capas,
                            TMonitorProc* monitor);
  void Lee_Carpeta_Radares(TMonitorProc* monitor);
  void Pinta(IDCcoord& dc);
  // Category 0: the top-level POI layers into capas; otherwise the sub-layers of that layer
  // and the POIs of its file, nearest first. capas must not own what it gets.
  void GetProximityPOIS(const TPuntoCoord& p, int categoria, VectorP<TGeoCode>& resultados,
                        VectorP<TCapaPolilineas>& capas);
  void GetCategoriesPOIS(int, const TPuntoCoord&, DString&, VectorP<TGeoCode>&) {}

  // The folders the lists are read from (settings, else the program's data folder).
  static TStringNomFitx Carpeta_POIs();
  static TStringNomFitx Carpeta_Radares();

  TCapasPolilineasMain* capas_pois = nullptr;    // owned
  TCapasPolilineasMain* capas_radares = nullptr;  // owned
  bool iconos_pendientes = false;

 private:
  TBalizasPOIs* Abre_Fichero(const TStringNomFitx& fichero, bool radar, TMonitorProc* monitor);
  void Prepara_Radar(TBalizasPOIs& f, const TStringNomFitx& carpeta,
                     const VectorQ<TStringNomFitx>& entradas);
  TStringNomFitx carpeta_pois, carpeta_radares;
};
