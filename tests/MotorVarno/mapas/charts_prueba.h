#pragma once
// Maps whose painting the map-set tests control, and a view of plain pixels to paint them in.
#include <gtest/gtest.h>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"

namespace charts_prueba {

// A map of a given detail (pixels per metre) that fills the whole view with one colour
// through a picture blit (so a stencil clips it as it clips a raster). Its useful area,
// when given, is a ring of view pixels; it says it covers the view when that ring does,
// asking the polygon as raster painting does (stencil mode 3, drawing option 24).
struct MapaPrueba : TMapa {
  uint32_t color;
  int pintadas = 0;
  int etapa = -1, capas_debajo = -1;  // the view's modes while it was painted
  int opacidad_al_pintar = -1;

  MapaPrueba(const char* nom, double pixM, uint32_t c = 0x000000FF, int tipo_mapa = 0x008)
      : TMapa(nullptr), color(c) {
    nombre = nom;
    Escala_pixM_Cache = (float)pixM;
    Type = tipo_mapa;
  }
  bool Pinta(IDCcoord& dc, DString&, bool, bool, TMonitorProc*, bool, TParamsSubTDib*, int, int) override {
    pintadas++;
    etapa = dc.etapaPintado;
    capas_debajo = dc.flagsPintado;
    opacidad_al_pintar = Opacidad;
    TDibIG dib;
    if (!dib.Crea(4, -4, 24, 0, nullptr, false)) return false;
    dib.SetAllPixels(TColorIG(color));
    return dc.StretchDIBits(dc.GetClientRect(), TRectIG(0, 0, 4, 4), dib);
  }
  bool Pintaria_Toda_Pantalla(IDCcoord& dc) override {
    if (ZonaUtil.Numero_Vertices() < 3 || !dc.SetStencilMode(3)) return false;
    const int r = ZonaUtil.Pinta(dc, 24, -1, -1, nullptr, true);
    dc.SetStencilMode(0);
    return r == 2;
  }
  // The useful area through these view pixels (given by the map, not its outline).
  void Zona(IDCcoord& dc, std::initializer_list<vector2D> pixeles) {
    ZonaUtil.Vacia();
    for (const vector2D& p : pixeles) {
      TPuntoCoord c;
      EXPECT_TRUE(dc.cvar_inv(p, c));
      ZonaUtil.Anyade_Punto(c);
    }
    ZonaUtil_Definida = 1;
  }
};

// Vector data with layers 1 to 3, all shown by default, and a map identifier.
struct VectorPrueba : TMapaVectorialBase {
  TCapasPolilineas capas;
  explicit VectorPrueba(int id) : TMapaVectorialBase(nullptr) {
    id_mapa = id;
    for (const char* n : {"uno", "dos", "tres"}) capas.Anyade(n, 1, 0, nullptr, nullptr, 1, -1);
  }
  TCapasPolilineas* GetCapas() override { return &capas; }
  bool EsVacia() const override { return false; }
  bool Transparencia32() override { return capas.HasTransparency32(); }
  bool Visible(int capa) { return capas.Busca(capa) && capas.Busca(capa)->visible; }
};

inline MapaPrueba* Vectorial(const char* nom, double pixM, int id = 0) {
  MapaPrueba* m = new MapaPrueba(nom, pixM, 0x00FF00, 0x004);
  m->MapaVectorial = new VectorPrueba(id);
  return m;
}

inline VectorPrueba& Datos(TMapa& m) { return *static_cast<VectorPrueba*>(m.MapaVectorial); }

// Adds and expects success.
inline MapaPrueba* Anyade(TCjtoCharts& set, MapaPrueba* m) {
  DString error;
  EXPECT_TRUE(set.Anyade_Chart(*m, error, nullptr, "")) << error.c_str();
  return m;
}

}  // namespace charts_prueba
