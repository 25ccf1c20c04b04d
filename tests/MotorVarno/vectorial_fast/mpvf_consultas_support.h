#pragma once
// Small compiled maps for the query tests: one level or two over a UTM 31 extent, each
// feature written into the cell that holds its first point, the layers roads (1, routable),
// areas (2), pois (3) and all POIs (11500).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "TdibVect_support.h"
#include "mpvf_support.h"
#include "support/TestSupport.h"

namespace mpvf_consultas {

using celdas_test::Poli;

inline Poli Linea(int id, std::vector<std::pair<float, float>> pts, const char* nombre = "", int speed = 0) {
  Poli p;
  p.capa = 1;
  p.id = id;
  p.pts = std::move(pts);
  p.nombre = nombre;
  p.speed = speed;
  return p;
}

inline Poli Punto(int capa, float x, float y, const char* nombre = "") {
  Poli p;
  p.capa = capa;
  p.tipo = TPolilineaFast::PUNTO;
  p.pts = {{x, y}};
  p.nombre = nombre;
  return p;
}

struct Nivel {
  int nx, ny;
  double escala;
  std::vector<Poli> polis;
};

struct Mapa {
  varno_test::TempDir dir;
  std::unique_ptr<TMapaVectorialFast> m{new TMapaVectorialFast(nullptr)};
  DString error;
  // x min, y min, x max, y max in UTM 31 metres.
  bool Abre(const double xy[4], const std::vector<Nivel>& niveles, uint8_t indice = 0) {
    Carga_Tabla_Datums();
    Registro_Iniciado();
    TCapasPolilineas capas;
    capas.Anyade_Capa(1, "roads").apta_routing = true;
    capas.Anyade_Capa(2, "areas");
    capas.Anyade_Capa(3, "pois");
    capas.Anyade_Capa(11500, "all pois");
    mpvf_test::Mapa d;
    for (int i = 0; i < 4; i++) d.xy[i] = xy[i];
    d.capas = {{1, "roads"}, {2, "areas"}, {3, "pois"}, {11500, "all pois"}};
    d.indice = indice;
    d.niveles.clear();
    for (const Nivel& n : niveles) {
      mpvf_test::Nivel l;
      l.nx = n.nx, l.ny = n.ny, l.escala = n.escala;
      const double w = (xy[2] - xy[0]) / n.nx, h = (xy[3] - xy[1]) / n.ny;
      for (int f = 0; f < n.ny; f++)
        for (int c = 0; c < n.nx; c++) {
          const TRectIGd rect(xy[0] + c * w, xy[0] + (c + 1) * w, xy[1] + (f + 1) * h, xy[1] + f * h);
          std::vector<Poli> propios;
          for (const Poli& p : n.polis) {
            const double x = p.pts[0].first, y = p.pts[0].second;
            if (x >= rect.left && x < rect.right && y >= rect.bottom && y < rect.top) propios.push_back(p);
          }
          if (propios.empty()) {
            // An area dot: every cell holds something.
            const float mx = (float)(rect.left + w / 2), my = (float)(rect.bottom + h / 2);
            Poli a;
            a.capa = 2;
            a.pts = {{mx, my}, {mx + (float)(w / 100), my}};
            propios.push_back(a);
          }
          TDibVect dv;
          celdas_test::Llena(dv, propios);
          dv.rect = rect;
          DString e;
          l.celdas.push_back(celdas_test::Escribe(dv, capas, 0, 15, e));
          if (l.celdas.back().empty()) {
            error = e;
            return false;
          }
        }
      d.niveles.push_back(l);
    }
    const std::string f = dir.file("q.mpvf");
    varno_test::WriteFile(f, mpvf_test::Escribe(d));
    return m->Lee_Cabecera(TStringNomFitx(f.c_str()), error, nullptr, nullptr, false);
  }
  // A UTM 31 position as a program point.
  TPuntoCoord P(double x, double y) const {
    TPuntoCoord c;
    EXPECT_TRUE(m->proyeccion.Proyeccion_a_Coords(vector2D(x, y), c, m->datum));
    return c;
  }
  // The geodesic length of a line of UTM 31 positions.
  double Longitud(const std::vector<std::pair<double, double>>& pts) const {
    double l = 0;
    for (size_t i = 1; i < pts.size(); i++)
      l += Distancia(P(pts[i - 1].first, pts[i - 1].second), P(pts[i].first, pts[i].second), DIST_CIRCULO_MAXIMO);
    return l;
  }
};

}  // namespace mpvf_consultas
