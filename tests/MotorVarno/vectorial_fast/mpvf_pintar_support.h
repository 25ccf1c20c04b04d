#pragma once
// Compiled maps for the drawing tests: features in UTM 31 metres put into the cells of each
// level (a feature goes to the cell that holds its first point; features are kept inside
// their cell by the tests), written by the test-side writer and opened; and a flat software
// view of the map's projection whose pushes of transforms are counted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "TdibVect_support.h"
#include "mpvf_support.h"
#include "support/TestSupport.h"

namespace mpvf_pintar {

inline celdas_test::Poli Pol(int capa, int tipo, std::vector<std::pair<float, float>> pts, const char* nombre = "") {
  celdas_test::Poli p;
  p.capa = capa;
  p.tipo = tipo;
  p.pts = std::move(pts);
  p.nombre = nombre;
  return p;
}

struct NivelMapa {
  NivelMapa(int nx, int ny, double escala) : nx(nx), ny(ny), escala(escala) {}
  int nx, ny;
  double escala;  // metres per pixel
  std::vector<celdas_test::Poli> polis;  // map coordinates
};

// The records of a level's cells over the map's extent xy (x min, y min, x max, y max).
inline std::vector<std::string> Celdas(const double xy[4], const NivelMapa& n) {
  const double w = (xy[2] - xy[0]) / n.nx, h = (xy[3] - xy[1]) / n.ny;
  std::vector<std::string> r;
  celdas_test::Capas capas;
  for (int f = 0; f < n.ny; f++)
    for (int c = 0; c < n.nx; c++) {
      const TRectIGd rect(xy[0] + c * w, xy[0] + (c + 1) * w, xy[1] + (f + 1) * h, xy[1] + f * h);
      std::vector<celdas_test::Poli> propios;
      for (const celdas_test::Poli& p : n.polis) {
        const double x = p.pts[0].first, y = p.pts[0].second;
        if (x >= rect.left && x < rect.right && y >= rect.bottom && y < rect.top) propios.push_back(p);
      }
      if (propios.empty()) {
        // A dot of layer 2 in the middle: every cell holds something.
        const float mx = (float)((rect.left + rect.right) / 2), my = (float)((rect.top + rect.bottom) / 2);
        propios.push_back(Pol(2, TPolilineaFast::LINEA, {{mx, my}, {mx + (float)(w / 100), my}}, ""));
      }
      TDibVect d;
      celdas_test::Llena(d, propios);
      d.rect = rect;
      DString e;
      r.push_back(celdas_test::Escribe(d, capas.capas, 0, 15, e));
      EXPECT_FALSE(r.back().empty()) << e.c_str();
    }
  return r;
}

struct MapaAbierto {
  varno_test::TempDir dir;
  std::unique_ptr<TMapaVectorialFast> m{new TMapaVectorialFast(nullptr)};
  std::string fichero;
  DString error;
  // Writes and opens the map; false with error.
  bool Abre(mpvf_test::Mapa d, const std::vector<NivelMapa>& niveles) {
    Carga_Tabla_Datums();
    Registro_Iniciado();
    d.niveles.clear();
    for (const NivelMapa& n : niveles) {
      mpvf_test::Nivel l;
      l.nx = n.nx;
      l.ny = n.ny;
      l.escala = n.escala;
      l.celdas = Celdas(d.xy, n);
      d.niveles.push_back(l);
    }
    fichero = dir.file("m.mpvf");
    varno_test::WriteFile(fichero, mpvf_test::Escribe(d));
    return m->Lee_Cabecera(TStringNomFitx(fichero.c_str()), error, nullptr, nullptr, false);
  }
};

// A flat view of w x h pixels of a projection, k pixels per metre, centred on (cx, cy).
struct Vista : IDCcoord {
  TDibIGrasterizable bmp;
  float k;
  int w, h;
  bool panning = false;
  int empilados = 0;
  Vista(int w, int h, float k, double cx, double cy, const char* proy = "NUTM31") : k(k), w(w), h(h) {
    Registro_Iniciado();
    clientWidth = (float)w;
    clientHeight = (float)h;
    TProyeccion p;
    EXPECT_TRUE(p.Set_Proyeccion(proy));
    Set_Proyeccion(p);
    Centra(cx, cy, k);
    bmp.Crea(w, -h);
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    BeginPaint(bmp);
  }
  ~Vista() override { EndPaint(); }
  void Centra(double cx, double cy, float escala) {
    k = escala;
    matriz = TMatriz3();
    matriz.m[0][0] = k;
    matriz.m[0][2] = w / 2.0 - k * cx;
    matriz.m[1][1] = -k;
    matriz.m[1][2] = h / 2.0 + k * cy;
    matriz.Inversa(matrizInv);
  }
  float Escala() override { return k; }
  bool IsPanning() override { return panning; }
  void Empila_Transformacion(const TMatriz3& T, bool izquierda, bool compone, float z) override {
    empilados++;
    IDCcoord::Empila_Transformacion(T, izquierda, compone, z);
  }
  // As a colour word, 0x00BBGGRR.
  uint32_t Pixel(int x, int y) const {
    const uint32_t p = bmp.rasterizer->bits[(size_t)y * w + x];
    return ((p >> 16) & 0xff) | (p & 0xff00) | ((p & 0xff) << 16);
  }
  int Pintados() const {
    int n = 0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) n += Pixel(x, y) != 0xffffff;
    return n;
  }
};

}  // namespace mpvf_pintar
