// The polygon joins of the viewer (union 1654, difference 1655, intersection 1656) against
// shapely's on the same squares, in degrees of longitude and latitude.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "support/TestSupport.h"
#include "visor_prueba.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

struct Cuadro {
  double x0, y0, x1, y1;
};

TPuntoCoord G(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

// The ring as shapely reads it: the stored (decoded) vertices.
std::string Anillo_Py(const TPolilineaCoords& l) {
  std::string s = "[";
  char b[80];
  for (int i = 0; i < l.Numero_Puntos(); i++) {
    std::snprintf(b, sizeof b, "(%.17g,%.17g),", l.Punto(i).Lon(), l.Punto(i).Lat());
    s += b;
  }
  return s + "]";
}

// Outer rings minus islands, by the shoelace formula in degrees.
double Area(const TPolilineaCoords& l) {
  double total = 0;
  bool primero = true;
  for (auto& a : l.Anillos()) {
    double s = 0;
    for (int k = 0; k < a.second; k++) {
      const TPuntoCoord& p = l.Punto(a.first + k);
      const TPuntoCoord& q = l.Punto(a.first + (k + 1) % a.second);
      s += p.Lon() * q.Lat() - q.Lon() * p.Lat();
    }
    // The clipper's islands come after the outer rings; a ring inside another is a hole.
    const double area = std::fabs(s) / 2;
    bool isla = false;
    if (!primero) {
      const TPuntoCoord& p = l.Punto(a.first);
      TPolilineaCoords exterior(nullptr);
      for (int k = 0; k < l.Anillos()[0].second; k++) exterior.Anyade_Punto(l.Punto(k));
      isla = exterior.Punto_Interior(p);
    }
    total += isla ? -area : area;
    primero = false;
  }
  return total;
}

TEST(EdicionPolilineasOraculo, PolygonJoinsMatchShapely) {
  const std::string py = varno_test::Python();
  if (varno_test::Run(py + " -c 'import shapely' 2>/dev/null").status != 0) GTEST_SKIP() << "python3-shapely missing";
  const Cuadro pares[][2] = {
      {{2.0, 41.0, 2.01, 41.01}, {2.005, 41.004, 2.015, 41.012}},  // overlapping corners
      {{2.0, 41.0, 2.01, 41.01}, {2.003, 41.002, 2.006, 41.007}},  // the second inside the first
  };
  const int comandas[] = {1654, 1655, 1656};
  const char* operaciones[] = {"union", "difference", "intersection"};
  // Ours first (each join on a fresh pair), then shapely's in one run on the same vertices.
  std::vector<double> nuestras;
  std::string guion = "from shapely.geometry import Polygon\n";
  for (const auto& par : pares) {
    for (int k = 0; k < 3; k++) {
      visor_prueba::VisorPuntero v;
      TCjtoPolilineasCoords cjto(nullptr);
      v.comun.polilineas_editando = &cjto;
      v.comun.estado = 17;
      std::vector<TPolilineaCoords*> ps;
      for (const Cuadro& c : par) {
        TPolilineaCoords* l = new TPolilineaCoords(&cjto);
        l->tipo_linea = TIPO_LINEA_POLIGONO;
        l->Anyade_Punto(G(c.x0, c.y0));
        l->Anyade_Punto(G(c.x1, c.y0));
        l->Anyade_Punto(G(c.x1, c.y1));
        l->Anyade_Punto(G(c.x0, c.y1));
        cjto.Anyade(l);
        ps.push_back(l);
      }
      guion += "print(repr(Polygon(" + Anillo_Py(*ps[0]) + ")." + operaciones[k] + "(Polygon(" + Anillo_Py(*ps[1]) +
               ")).area))\n";
      for (TPolilineaCoords* l : ps) v.datos.Multiple().seleccionados.Anyade(*l);
      v.comun.Ejecuta_Comanda(comandas[k], false, nullptr, 0);
      EXPECT_EQ(cjto.Numero(), 1) << operaciones[k];
      nuestras.push_back(cjto.Numero() > 0 ? Area(cjto.lineas[0]) : 0);
      v.datos.Multiple().seleccionados.Vacia(false);
      v.comun.polilineas_editando = nullptr;
    }
  }
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("joins.py"), guion);
  const varno_test::RunResult r = varno_test::Run(py + " " + dir.file("joins.py"));
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<double> esperadas;
  for (size_t p = 0, q; p < r.output.size(); p = q + 1) {
    q = r.output.find('\n', p);
    if (q == std::string::npos) q = r.output.size();
    if (q > p) esperadas.push_back(std::stod(r.output.substr(p, q - p)));
  }
  ASSERT_EQ(esperadas.size(), nuestras.size());
  for (size_t i = 0; i < esperadas.size(); i++) {
    ASSERT_GT(esperadas[i], 0);
    EXPECT_NEAR(nuestras[i], esperadas[i], esperadas[i] * 1e-6) << operaciones[i % 3] << " of pair " << i / 3;
  }
}

}  // namespace
