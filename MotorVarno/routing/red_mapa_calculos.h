#pragma once
// The route search driver, and the corridor a coarse route of the fast networks gives the
// detailed search: a chain of boxes, one per leg, rasterised into a sparse byte raster over
// the globe whose cells hold the largest network category allowed there plus one (0 outside).
#include <cstdint>
#include <memory>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"

class TArbolCamino2;
class TMonitorProc;
class TRedMapaRedes;
class TRutaRouting;
class TRutaOnRoad;

// A search structure reached its limit (open candidates, element pages, free lists).
class TXErrorLimitesCaminoCorto {};

// ---- the corridor

struct TRectCaja {
  TRectIG rect;       // min longitude, min latitude, max longitude, max latitude (units)
  TPointIG p1, p2;    // the leg's two route points
  int32_t ancho = 0;  // twice the widening, in units
  uint8_t tubo = 0;   // 1: a thick line between the points instead of the rectangle
};

class TRedMapaBitsGuia;

class TPolilineaCoordsCajas : public TPolilineaCoords {
 public:
  // The route's points, its on-road categories when it has them, and its boxes.
  TPolilineaCoordsCajas(TRutaRouting& ruta, float base);
  // The same from a polyline and the on-road list of the route it came from (may be null).
  TPolilineaCoordsCajas(const TPolilineaCoords& puntos, TRutaOnRoad* on_road, float base);

  void CreaCajas(float base, bool ancho, TRutaOnRoad* camino);
  // Rasterises the boxes, categories 6, 0, 1, 2, 3, 4 in this order (the later wins).
  void CreaCajas(TRedMapaBitsGuia* guia);
  void CreaCajasCat2(TRedMapaBitsGuia* guia, int categoria);
  int NumCajas() const { return (int)cajas.size(); }
  const TRectCaja& Caja(int i) const { return cajas[(size_t)i]; }
  int Categoria(int k) const { return k >= 0 && k < (int)categorias.size() ? categorias[(size_t)k] : 0; }

  // Point tests on the boxes (the search asks the raster instead).
  bool Dentro2(const TPointIG& p, int i) const;
  int DentroUltim(const TPointIG& p, int i) const;
  int Dentro(const TPointIG& p, int i) const;
  bool Dentro(const TRectIG& r, int i) const;

 private:
  void Inicia(TRutaOnRoad* on_road, float base);
  std::vector<TRectCaja> cajas;
  std::vector<int8_t> categorias;  // one per on-road point of the coarse route
  TRutaOnRoad* camino = nullptr;    // not owned; only while the boxes are first made
};

// One 0.7-degree cell of the raster: 128 x 128 bytes (row latitude, column longitude).
struct TCeldaGradosRaster {
  uint8_t bytes[128][128];
  int32_t min_caja = -1;
  TCeldaGradosRaster();
};

class TRedMapaBitsGuia {
 public:
  TRedMapaBitsGuia();
  TRedMapaBitsGuia(const TPointIG& inicio, const TPointIG& fin);
  ~TRedMapaBitsGuia();
  TRedMapaBitsGuia(const TRedMapaBitsGuia&) = delete;
  TRedMapaBitsGuia& operator=(const TRedMapaBitsGuia&) = delete;
  void Vacia();

  void AnyadeCaja(const TRectIG& r, int categoria, int caja, bool maximo, bool sobre_vacios);
  void AnyadeTubo(const TRectIG& r, const TPointIG& p1, const TPointIG& p2, int ancho, int categoria, int caja);
  // False when the point's cell was never written or holds 0 there; the category allowed and
  // the raster distance (|dx| + |dy|) from the start otherwise.
  bool Dentro(const TPointIG& p, int& categoria, int& distancia) const;
  int GetPosguia(const TPointIG& p) const;
  void GetPosguia(const TPointIG& p, int& x, int& y) const;
  // The table index of the point's cell, -1 when it falls outside the table (near the poles).
  static int Indice(const TPointIG& p);
  static void GetCoords(const TPointIG& p, int& top_x, int& top_y, int& sub_x, int& sub_y);
  static TPointIG GetCoords_INV(int top_x, int top_y);
  // The bounding top indices of the cells made (upper ends excluded); false when none.
  bool GetRect(TRectIG& r) const;
  int CalculaTamany_Ram() const;
  void InicializaTMC(double) {}
  int Celdas() const;

 private:
  TCeldaGradosRaster* Celda(int indice, bool crear);
  std::unique_ptr<TCeldaGradosRaster*[]> tabla;
  int32_t inicio_x = 0, inicio_y = 0, fin_x = 0, fin_y = 0;
};

// ---- the driver

class TRedMapaCalculos {
 public:
  explicit TRedMapaCalculos(TRedMapaRedes& redes);
  ~TRedMapaCalculos();
  TRedMapaCalculos(const TRedMapaCalculos&) = delete;
  TRedMapaCalculos& operator=(const TRedMapaCalculos&) = delete;

  // The whole request: snapping limit in squared degrees (in and out of the network's
  // snapping), a coarse route whose corridor bounds the search (may be null), the building
  // mode (2: one waypoint per path node) and the snapping's node-only flag.
  bool Calcula_CaminoC(TDadesCamiCurt& d, double limite, TRutaRouting* corredor, int modo, bool solo_nodos);
  bool Calcula_Camino_4x(TDadesCamiCurt& d, int inicio, const TCarretPunt& c_inicio, int fin, const TCarretPunt& c_fin,
                         int modo);
  // Up to three attempts with widening settings.
  bool Calcula_Camino(TDadesCamiCurt& d, int inicio, int fin, int modo);
  bool Calcula_Camino_Ints_R(int inicio, int fin, float rumbo, TRutaRouting& ruta, float& coste, TMonitorProc* monitor,
                             DString& error, void* polilineas, float factor, bool relajado, bool jerarquia,
                             TDadesTempsCamiCurt& tiempos, int& marca);
  bool Calcula_Camino_Ints(int inicio, int fin, float rumbo, TRutaOnRoad& camino, float& coste, TMonitorProc* monitor,
                           DString& error, void* polilineas, float factor, bool relajado, bool jerarquia,
                           TDadesTempsCamiCurt& tiempos, int& marca);
  bool Actu_Monitor_Camino_Ints(TMonitorProc* monitor, int pasos, TArbolCamino2& arbol, bool& extendido,
                                int& max_pasos);
  void CalculaVMax();
  void FreeRoutingMemory();

  float VMax() const { return vmax; }
  int VMaxClase() const { return vmax_clase; }
  int Intento() const { return intento; }

 private:
  TRedMapaRedes& redes;
  TRedMapa* red_inicio;
  TRedMapa* red_fin;
  int corredor_inicio = 0;
  float vmax = 44.444f;
  int vmax_clase = 32;
  int intento = 1;
  uint32_t tick_peticion = 0, tick_busqueda = 0;
  std::unique_ptr<TPolilineaCoordsCajas> cajas;
  std::unique_ptr<TRedMapaBitsGuia> guia;
};
