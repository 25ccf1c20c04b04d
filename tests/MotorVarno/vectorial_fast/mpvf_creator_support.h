#pragma once
// A small compiled map written through the real writer: two levels (2 x 2 cells, then one),
// a road layer, lines and a polygon each inside one cell of the finest level, and what the
// reader finds back in every cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TestSupport.h"

namespace creador_test {

inline TPuntoCoord Grados(double lon, double lat) {
  TPuntoCoord c;
  c.lon = TPuntoCoord::Codifica(lon);
  c.lat = TPuntoCoord::Codifica(lat);
  return c;
}

struct LineaEscrita {
  int capa;
  uint8_t tipo;
  std::vector<std::pair<double, double>> pts;
};

// A polyline as the reader gives it back: level, layer, id and points (map projection).
struct Leida {
  int nivel, capa, id;
  std::vector<vector2D> pts;
  std::string nombre;  // the stored bytes
};

inline bool Existe(const std::string& f) { return TFitxUtils::Verifica_Existencia_Archivo(f.c_str()); }

struct Escritura {
  varno_test::TempDir dir;
  std::string fichero = dir.file("m.mpvf");
  TProyeccion utm;
  TParamsCreateVect params;
  TCjtoPolilineasCoords cjto{nullptr};
  std::unique_ptr<TMapaVectorialFastCreator> c{new TMapaVectorialFastCreator(nullptr)};
  TRectCoord zona{Grados(2, 41), Grados(2.2, 41.1)};
  std::vector<LineaEscrita> lineas = {
      {1, TIPO_LINEA_LINEA, {{2.01, 41.01}, {2.05, 41.02}, {2.08, 41.04}}},
      {1, TIPO_LINEA_LINEA, {{2.12, 41.06}, {2.15, 41.07}, {2.18, 41.09}}},
      {2, TIPO_LINEA_POLIGONO, {{2.12, 41.01}, {2.18, 41.01}, {2.18, 41.04}, {2.12, 41.04}, {2.12, 41.01}}},
  };

  Escritura() {
    Registro_Iniciado();
    EXPECT_TRUE(utm.Set_Proyeccion("NUTM31"));
    params.Anyade(0, 20, 2, 2, 12);
    params.Anyade(20, 1000000, 1, 1, 12);
    for (TCapasPolilineas* s : {(TCapasPolilineas*)&cjto.capas, (TCapasPolilineas*)&c->capas}) {
      s->Anyade_Capa(1, "roads");
      s->Anyade_Capa(2, "areas");
    }
  }
  bool Crea(DString& e) { return c->Crea(TStringNomFitx(fichero.c_str()), zona, utm, e, params, nullptr); }
  // Every line into every level that shows it; the number of levels each went into.
  std::vector<int> Anyade() {
    std::vector<int> r;
    for (size_t i = 0; i < lineas.size(); i++) {
      TPolilineaCoords* l = new TPolilineaCoords(&cjto);
      l->tipo_linea = lineas[i].tipo;
      l->capa_id = lineas[i].capa;
      for (auto [lon, lat] : lineas[i].pts) l->Anyade_Punto(Grados(lon, lat));
      cjto.Anyade_Linea(*l);
      r.push_back(c->Anyade_Poly_a_MPVF(cjto, *l, (int)i, 0, -1, -1, -1, static_cast<TDatosExtraAnyade*>(nullptr)));
    }
    return r;
  }
  // The source lines as the reader should give them back on each level.
  std::vector<Leida> Esperadas() {
    std::vector<Leida> r;
    for (int nivel = 0; nivel < 2; nivel++)
      for (size_t i = 0; i < lineas.size(); i++) {
        Leida l{nivel, lineas[i].capa, (int)i, {}};
        for (auto [lon, lat] : lineas[i].pts) {
          vector2D v;
          utm.Coords_a_Proyeccion(Grados(lon, lat), v, -1);
          l.pts.push_back(v);
        }
        r.push_back(l);
      }
    return r;
  }
};

// Opens a written map and lists every polyline of every cell.
inline std::vector<Leida> Lee(const std::string& fichero, TMapaVectorialFast& m) {
  std::vector<Leida> r;
  DString error;
  EXPECT_TRUE(m.Lee_Cabecera(TStringNomFitx(fichero.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  for (int i = 0; i < m.GetNiveles(); i++) {
    TLevelVectorialFast& n = *m.Nivel(i);
    for (int y = 0; y < n.celdas_y; y++)
      for (int x = 0; x < n.celdas_x; x++) {
        TBlockerCelda b;
        TCeldaMapaVectFast* c = m.Celda_Cache(i, y, x, b);
        EXPECT_NE(c, nullptr) << i << " " << x << " " << y;
        if (!c) continue;
        for (int k = 0; k < c->dib.NumPolilineas(); k++) {
          const TPolilineaFast& p = c->dib.Poli(k);
          const char* nombre = c->dib.NombrePolilinea(k);
          Leida l{i, p.GetIdCapa(), p.GetId(), {}, nombre ? nombre : ""};
          for (int j = 0; j < p.GetNumPunts(); j++) {
            vector2D v;
            c->dib.GetPoint(p.punto_inicial + j, v);
            l.pts.push_back(v);
          }
          r.push_back(l);
        }
      }
  }
  return r;
}

}  // namespace creador_test
