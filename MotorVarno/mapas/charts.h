#pragma once
// TCjtoCharts: the set of loaded maps, the "Charts" node of the data tree (kind 25). It owns
// the maps in load order and keeps the display order, front first, with the document's
// reliefs at its back. For now it adds, finds and empties maps and answers its few fields;
// drawing, routing and map closing grow here.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TIndiceMapas;
class TMapa;
class TMonitorProc;

// The document's relief list as the map set sees it. The reliefs live above the maps
// (MotorVarno/raster), so the set reaches its list through this interface.
class TListaRelievesCharts : public TElementoGPS {
 public:
  explicit TListaRelievesCharts(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_LISTA_RELIEVES, padre) {}
  // The reliefs loaded on their own, in the list's order.
  virtual int Numero_Propios() const = 0;
  virtual TMapa* Relieve_Propio(int i) = 0;
  // References to reliefs that are sub-maps of loaded multi-layer maps.
  virtual void Vacia_Refs() = 0;
  virtual void Anyade_Ref(TMapa& relieve) = 0;
  // Rebuilds the combined list from the own reliefs and the references.
  virtual void Actu_Lista_Refs() = 0;
};

// The viewer's open-a-map callback: opens the file and answers the map, or null.
typedef TMapa* (*TFuncAbrirChart)(void* contexto, const TStringNomFitx& fichero);

class TCjtoCharts : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_LISTA_MAPAS;

  explicit TCjtoCharts(TElementoGPS* padre);
  ~TCjtoCharts() override;
  TCjtoCharts(const TCjtoCharts&) = delete;
  TCjtoCharts& operator=(const TCjtoCharts&) = delete;

  // --- element operations
  void Vacia() override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return VecCharts.Numero() > 0; }
  bool Visible_Modificable() override { return true; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int Numero() const override { return VecCharts.Numero(); }
  TElementoGPS* ElemN(int n) override;
  // Takes a map out of both orders without deleting it (a relief goes to the relief list).
  bool Saca_Hijo(TElementoGPS& hijo) override;

  // --- the set
  // Adopts the map (allocated with new) at the end of the load order and inserts it into the
  // display order; a map already loaded stays where it is. False leaves the map to the caller.
  bool Anyade_Chart(TMapa& mapa, DString& error, TMonitorProc* monitor, const char* opciones);
  // No map, or only one map that is itself empty.
  bool EsVacio() const;
  // Brings the display order and the relief list in step.
  void Actu_Relieves();
  // Sum of the loaded maps' memory.
  int64_t Memoria_Total_Usada();
  // Some loaded map holds vector data drawable in 3D.
  bool Hay_Vectoriales_3D() const;
  // The loaded map with that file name (case ignored), or null.
  TMapa* Busca_Mapa(const TStringNomFitx& fichero) const;
  TMapa& Mapa(int i) { return VecCharts[i]; }

  TFuncAbrirChart FuncAbrirChart = nullptr;
  void* DatosAbrirChart = nullptr;
  bool CargandoChart = false;
  VectorP<TMapa> VecCharts{5, 5, true};   // load order, owns the maps
  VectorP<TMapa> VecOrden{5, 5, false};   // display order, front first, reliefs at the back
  TListaRelievesCharts* Relieves = nullptr;  // the document's relief list, not owned
  TIndiceMapas* IndiceMapas = nullptr;       // the document's map catalogue, not owned
};
