#pragma once
// Reliefs: a relief is an elevation grid loaded as a map (kind 6); the document keeps them in
// one list (kind 29), finest first, beside the references to reliefs that are sub-maps of
// loaded multi-layer maps. The grid itself and the heights grow here.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieve_superficie.h"

class IDCcoord;
class TCjtoCharts;
class TMonitorProc;
class TPolilineaCoords;
class TRectCoordi;

class TRelieve : public TMapa {
 public:
  explicit TRelieve(TElementoGPS* padre);
  ~TRelieve() override;

  TRelieve* AsRelieve() override { return this; }
  // Reliefs are never edited as maps.
  bool Editable() const { return false; }

  // A "hdr" header (or its ".bil"), a ".cdem" grid or a DEM file of a plug-in is read as the
  // relief's grid; any other file as a map.
  bool LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool soloCalibracion,
             const char* opciones) override;
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override {
    return LeeEx(fichero, error, monitor, false, nullptr);
  }
  bool Incre_Extremos(TRectCoord& r) override;
  int MemoriaUsada() override;
  // Writes the cells of the grid that touch the zone as a "hdr" header with its BIL heights
  // and ".prj" beside fichero; false when the relief has no grid.
  bool Exporta_subDEM(const TRectCoord& zona, const TStringNomFitx& fichero, int modo, TMonitorProc* monitor,
                      DString& error);
  // The same cells as a new grid in memory.
  bool Exporta_subDEM(const TRectCoord& zona, Tdem& grid, int modo, TMonitorProc* monitor, DString& error);
  // ---- grid operations (dem_operaciones.cpp) (begin)
  // A relief with a grid saves the grid (".hdr"/".bil" or ".cdem", the grid's own writer);
  // one without, as a map.
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  // The cells a screen rectangle covers, rounded as a nearest-neighbour window cut rounds
  // them (the first cell where the zone starts, plus 0.001; the count to the nearest whole),
  // as a new grid. More than maximo cells (maximo > 0) is refused.
  bool Exporta_subDEM(const TRectCoordi& zona, Tdem& grid, int maximo, TMonitorProc* monitor, DString& error);
  // Sets to 0 the heights of the cells whose centre lies inside the polygon; true when any
  // changed, and the relief is then marked modified.
  bool Modifica_Alturas_Zona(const TPolilineaCoords& poligono, TMonitorProc* monitor);
  // ---- (end)
  // The grid's outline, when the relief is visible.
  void Pinta_Vect(IDCcoord& dc);
  // Takes the grid's picture (one pixel a block of celdas x celdas cells, owned from now on)
  // as the map's picture, calibrated on the grid, holes as its transparent colour.
  void Pon_Imagen(TDibIGformat* imagen, int celdas);
  // In the 3D view on OpenGL a relief with a grid and its picture draws as a terrain surface
  // draped with the picture; anywhere else as a map.
  bool Pinta(IDCcoord& dc, DString& error, bool a, bool mediosTonos, TMonitorProc* monitor, bool b,
             TParamsSubTDib* params, int n, int modo) override;
  // The terrain surface of the 3D view.
  TSuperficieRelieve& Superficie() { return superficie; }

  // The grid, null until one is read.
  Tdem* Dem() const { return dem; }
  // Takes a grid made elsewhere (the script's sub-DEM), freeing the previous one.
  void Adopta_Dem(Tdem* g);
  // The grid's own projection (empty without a grid).
  const TProyeccion& Proyeccion_Grid() const;
  // The grid reaches beyond 70 degrees north and south and beyond 175 degrees east and west.
  bool Cubre_Mundo() const;
  // The lowest and highest height of the cells that touch the zone; false when none has one.
  bool Extremos_Alturas(const TRectCoord& zona, float& minimo, float& maximo) const;
  // Mean cell size in metres; large without a grid so such reliefs sort last.
  double Tamanyo_Celda() const { return dem ? dem->tamanyo_celda_medio : 1e30; }

 private:
  // The cells of the grid that touch the zone; false when none does or there is no grid.
  bool Celdas_Zona(const TRectCoord& zona, int& col0, int& fila0, int& col1, int& fila1, DString& error) const;
  Tdem* dem = nullptr;  // owned
  TSuperficieRelieve superficie;
  int celdas_pixel = 1;  // cells a side of a pixel of the picture
};

class TRelieves : public TListaRelievesCharts {
 public:
  explicit TRelieves(TElementoGPS* padre);
  ~TRelieves() override;
  TRelieves(const TRelieves&) = delete;
  TRelieves& operator=(const TRelieves&) = delete;

  // --- element operations
  void Vacia() override;
  bool Incre_Extremos(TRectCoord& r) override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int Numero() const override { return lista.Numero(); }
  TElementoGPS* ElemN(int n) override { return lista.Existe(n) ? &lista[n] : nullptr; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return lista.Numero() > 0; }
  // Takes an own relief out without deleting it.
  bool Saca_Hijo(TElementoGPS& hijo) override;

  // --- the map set's view
  int Numero_Propios() const override { return propios.Numero(); }
  TMapa* Relieve_Propio(int i) override { return propios.Existe(i) ? &propios[i] : nullptr; }
  void Vacia_Refs() override { refs.Vacia(); }
  void Anyade_Ref(TMapa& relieve) override;
  void Actu_Lista_Refs() override;

  // --- the list
  // Adopts the relief (allocated with new) at pos (-1 the end); answers its index among the
  // own reliefs.
  int Anyade(TRelieve& relieve, int pos = -1);
  // The relief of the combined list with that file name (case ignored), or null.
  TRelieve* Busca_Relieve(const TStringNomFitx& fichero) const;
  bool Existe(int i) const { return lista.Existe(i); }
  // Swaps two reliefs of the combined list; among the own ones their order changes too.
  void Intercambia(int i, int j);
  TRelieve& operator[](int i) { return lista[i]; }
  int64_t Memoria_Total_Usada();
  // The list's first relief, or null.
  TRelieve* Base() { return lista.Numero() > 0 ? &lista[0] : nullptr; }

  // --- heights
  // The ground height of the finest relief that has one at the point; interpolar false takes
  // the cell's own value. defecto when none has.
  float Altura__Punto(const TPuntoCoord& p, bool interpolar, float defecto);
  // The lowest and highest terrain height over the zone of every relief; both 0 when none has
  // heights there.
  void Obten_Extremos_Alturas_Rect(float& minimo, float& maximo, const TRectCoord& zona);
  // The index of the finest relief whose grid holds the point, or -1.
  int Localiza_Relieve_Punto(const TPuntoCoord& p, bool con_alturas);
  // Some relief is loaded and every one of them is an elevation grid.
  bool Son_Todos_DEMS();
  // The display filters (colouring, shading) are dropped so that they are computed again.
  void CancelaFiltros();
  // Whether terrain is at hand there: any loaded relief counts, the place is not tested.
  bool Punto_Cubierto(const TPuntoCoord&) const { return lista.Numero() > 0; }
  bool Rect_Cubierto(const TRectCoord&) const { return lista.Numero() > 0; }
  // The finest mean cell size of the loaded grids in metres; -1 without one.
  double Resolucion_Minima_Actual();
  // Appends to linea the ground points from "desde" to "hasta", every paso metres (0: the
  // finest cell size met), ending at "hasta"; a point without ground keeps the straight
  // line's height. In air mode (aire) both ends keep their own heights. Answers how many
  // were appended.
  int Apoya_Linea(const TPuntoCoord& desde, const TPuntoCoord& hasta, TPolilineaCoords& linea, double paso,
                  bool aire);

  // ---- grid operations (dem_operaciones.cpp) (begin)
  // Merges the loaded grids into one new grid file (".hdr"/".bil" or ".cdem") in the first
  // grid's projection, with its cell size times 2 to the power paso, over the union of their
  // extents (cut to zona when given); each cell takes the value of the finest grid that has
  // one at its centre. The map set and valor are not used.
  bool Une_DEMS(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, TCjtoCharts* charts, int valor,
                const TRectCoord* zona, int paso);
  // ---- (end)
  // ---- ray collision (begin)
  // The first ground point on the ray from the eye through the target (projection metres of
  // proy, z up), marched at steps of the finest cell size; false without a hit.
  bool Calcula_Punto_Colision(const vector3D& ojo, const vector3D& objetivo, const TProyeccion& proy,
                              TPuntoCoord& punto);
  // ---- ray collision (end)

  TCjtoCharts* Charts = nullptr;  // the document's map set, not owned

 private:
  VectorP<TRelieve> propios{0, 5, true};  // loaded on their own, owned
  VectorP<TRelieve> refs{0, 5, false};    // sub-maps of multi-layer maps
  VectorP<TRelieve> lista{0, 5, false};   // propios then refs
};
