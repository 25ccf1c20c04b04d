#pragma once
// The check the projection oracle tests share: a projection against cs2cs on a batch of points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace varno_test {

// Each point forward against cs2cs's plane point to 1 cm, and that plane point back to the
// point to 1e-8 degree (longitudes modulo 360). args: cs2cs's arguments after "-f %.6f";
// digitos: significant digits the points are written with.
inline void Compara_Con_Cs2cs(TProyeccionVirtual& p, int datum, const std::string& args,
                              const std::vector<TPuntoGrados>& puntos, int digitos) {
  auto filas = Cs2csPuntos(args, puntos, digitos);
  ASSERT_EQ(filas.size(), puntos.size()) << args;
  for (size_t i = 0; i < puntos.size(); i++) {
    const TPuntoGrados& g = puntos[i];
    ASSERT_GE(filas[i].size(), 2u) << args << " " << g.x << " " << g.y;
    double x = filas[i][0], y = filas[i][1];
    vector3D v(0, 0, 0);
    ASSERT_TRUE(p.Grados_a_Proyeccion(g, v, datum)) << args << " " << g.x << " " << g.y;
    EXPECT_NEAR(v.x, x, 0.01) << args << " " << g.x << " " << g.y;
    EXPECT_NEAR(v.y, y, 0.01) << args << " " << g.x << " " << g.y;
    TPuntoGrados h;
    ASSERT_TRUE(p.Proyeccion_a_Grados(vector3D(x, y, 0), h, datum)) << args << " " << g.x << " " << g.y;
    EXPECT_NEAR(std::remainder(h.x - g.x, 360.0), 0, 1e-8) << args << " " << g.x << " " << g.y;
    EXPECT_NEAR(h.y, g.y, 1e-8) << args << " " << g.x << " " << g.y;
  }
}

}  // namespace varno_test
