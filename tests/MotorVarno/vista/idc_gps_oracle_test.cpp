// The map view against independent tools: a UTM zone 31 view against cs2cs, and the
// perspective camera against the same matrices built with numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

using vista_prueba::Utm31;
using vista_prueba::Vista;

namespace {

// Points go to cs2cs as longitude then latitude in degrees, the field order of Grado, and come
// back as easting and northing in metres.
const char* kUtm31 = "+proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84";

struct Grado {
  double x, y;  // longitude, latitude
};

// Random points of the zone as the compact coordinates hold them, and their exact degrees.
void Puntos(int n, uint64_t semilla, double lon0, double lon1, double lat0, double lat1, std::vector<TPuntoCoord>& c,
            std::vector<Grado>& g) {
  // The seed is fixed by the caller, so a failing index can be looked up again in a later run.
  varno_test::Azar azar{semilla};
  for (int i = 0; i < n; i++) {
    TPuntoCoord p = vista_prueba::Grados(azar(lon0, lon1), azar(lat0, lat1));
    c.push_back(p);
    // The degrees are read back from the stored point, not taken from the random draw, so any
    // rounding in the compact form reaches cs2cs and the view alike.
    g.push_back({p.Lon(), p.Lat()});
  }
}

}  // namespace

TEST(IDC_VarnoxisOracle, FlatUtmViewMatchesCs2csAndTurnsWithTheHeading) {
  VARNO_REQUIRE_TOOL("cs2cs");
  std::vector<TPuntoCoord> puntos;
  std::vector<Grado> grados;
  // Zone 31 runs from 0 to 6 degrees east, so these limits keep every point inside it.
  Puntos(1000, 31, 0.2, 5.8, 36, 56, puntos, grados);
  auto filas = varno_test::Cs2csPuntos(kUtm31, grados, 17);
  ASSERT_EQ(filas.size(), puntos.size());

  // At heading 0 the sine terms vanish and a wrong sense of turn would go unseen; 30 degrees shows
  // it.
  for (double rumbo : {0.0, 30.0}) {
    Vista v;
    v.Set_Proyeccion(Utm31());
    v.SetRumboVista((float)(rumbo * M_PI / 180));
    const TPointIG centro(430, 280);
    // Many points fall outside the 800 x 600 window: latitude 36 is some 1110 km south of the
    // centre, near row 1390 with no turn. The flat view must still convert them and return true.
    v.Posiciona(vista_prueba::Grados(3, 46), centro, 0.001f, nullptr);  // a pixel per km
    ASSERT_TRUE(v.Calcula_Matrices());
    const double g = v.giroVista, e = v.Escala();
    ASSERT_NEAR(g, rumbo * M_PI / 180, 1e-7);
    for (size_t i = 0; i < puntos.size(); i++) {
      ASSERT_GE(filas[i].size(), 2u);
      vector3D m;
      ASSERT_TRUE(v.Coord_a_Proy(puntos[i], m));
      EXPECT_NEAR(m.x, filas[i][0], 0.001) << grados[i].x << " " << grados[i].y;
      EXPECT_NEAR(m.y, filas[i][1], 0.001) << grados[i].x << " " << grados[i].y;
      // The pixel: the offset from the centre turned by the heading, y up the screen.
      double dx = filas[i][0] - v.centroVista.x, dy = filas[i][1] - v.centroVista.y;
      // With g at 30 degrees, a point 100 km due north has dx = 0 and dy = 100000, so u = 50000
      // and w = 86603. At 0.001 pixels per metre it lands at about (480, 193.4).
      double u = std::cos(g) * dx + std::sin(g) * dy, w = -std::sin(g) * dx + std::cos(g) * dy;
      vector2D p;
      ASSERT_TRUE(v.cvar(puntos[i], p));
      EXPECT_NEAR(p.x, centro.x + e * u, 1e-3) << i;
      EXPECT_NEAR(p.y, centro.y - e * w, 1e-3) << i;
      // And back.
      TPuntoCoord vuelta;
      // A whole pixel is 1 km here, so the way back can meet 1e-7 degrees, about a centimetre,
      // only because p keeps its fractions.
      ASSERT_TRUE(v.cvar_inv(p, vuelta));
      EXPECT_NEAR(vuelta.Lon(), grados[i].x, 1e-7) << i;
      EXPECT_NEAR(vuelta.Lat(), grados[i].y, 1e-7) << i;
    }
  }
}

TEST(IDC_VarnoxisOracle, PerspectiveCameraMatchesNumpy) {
  VARNO_REQUIRE_TOOL("cs2cs");
  VARNO_REQUIRE_TOOL(varno_test::Python());
  Vista v;
  v.Set_Proyeccion(Utm31());
  v.modo3D = 1;
  v.anguloX = 0.8f;
  v.SetRumboVista(0.35f);
  // The offset makes the shift of the frustum count: (520 - 400) * 2 / 800 = 0.3 across and -(410
  // - 300) * 2 / 600 = -0.367 up. A centred pixel would leave both at zero.
  const TPointIG centro(520, 410);  // off the middle of the 800 x 600 view
  v.Posiciona(vista_prueba::Utm(480000, 4650000), centro, 0.5f, nullptr);
  ASSERT_TRUE(v.Calcula_Matrices());
  // The script has 60 degrees written into it, so another configured angle must stop the test
  // here.
  ASSERT_EQ(Config.vista3d.Fov_Perspective_Angle.GetValor(), 60);

  // Ground points within some 600 m of the centre (2.7585 E, 42.0018 N), and one behind the eye.
  std::vector<TPuntoCoord> puntos;
  std::vector<Grado> grados;
  Puntos(200, 8, 2.751, 2.766, 41.9964, 42.0072, puntos, grados);
  // This is the centre mirrored through the foot of the eye. Its depth is distance * cos(2 *
  // tilt), about 1039 * cos(1.6) = -30 m, so it is behind the camera only while the tilt exceeds
  // 45 degrees (0.785). A tilt of 0.7 would put it in front.
  vector2D atras = vector2D(v.ojo.x, v.ojo.y) + (vector2D(v.ojo.x, v.ojo.y) - vector2D(v.centroVista.x, v.centroVista.y));
  TPuntoCoord detras;
  ASSERT_TRUE(v.Proyeccion()->Proyeccion_a_Coords(atras, detras, -1));
  // It must stay the last point, since the final loop knows it by its index.
  puntos.push_back(detras);
  grados.push_back({detras.Lon(), detras.Lat()});
  auto metros = varno_test::Cs2csPuntos(kUtm31, grados, 17);
  ASSERT_EQ(metros.size(), puntos.size());

  varno_test::TempDir dir;
  std::ostringstream datos;
  // Seventeen significant digits carry a double through text without loss.
  datos.precision(17);
  // The script unpacks these twelve values by position and takes the rest as pairs, so both orders
  // must change together.
  datos << v.ojo.x << " " << v.ojo.y << " " << v.ojo.z << " " << (double)v.giroVista << " " << (double)v.anguloX << " "
        << v.centroVista.x << " " << v.centroVista.y << " " << (double)v.distanciaOjo << " " << (double)v.planoCercano
        << " " << (double)v.planoLejano << " " << centro.x << " " << centro.y << "\n";
  for (const auto& m : metros) datos << m[0] << " " << m[1] << "\n";
  varno_test::WriteFile(dir.file("camara.txt"), datos.str());
  // The camera from its definition: model-view (tilt, heading, eye), frustum of 60 degrees
  // shifted to the centre pixel, viewport with y down, W = 1 at the centre.
  varno_test::WriteFile(
      dir.file("camara.py"),
      "import sys, numpy as np\n"
      "v = [float(t) for t in open(sys.argv[1]).read().split()]\n"
      "ox, oy, oz, g, t, cx, cy, d, n, f, px, py = v[:12]\n"
      "pts = np.array(v[12:]).reshape(-1, 2)\n"
      "W_, H_ = 800.0, 600.0\n"
      "def rot(a):\n"
      "    c, s = np.cos(a), np.sin(a)\n"
      "    return np.array([[c, -s], [s, c]])\n"
      "Rx = np.eye(4); Rx[1:3, 1:3] = rot(-t)\n"
      "E = np.eye(4); E[0:2, 0:2] = rot(-g)\n"
      "D = np.eye(4); D[0:3, 3] = [-ox, -oy, -oz]\n"
      "M = Rx @ E @ D\n"
      "ht = n * np.tan(np.radians(60.0) / 2); wt = W_ / H_ * ht\n"
      "P = np.zeros((4, 4))\n"
      "P[0, 0] = n / wt; P[1, 1] = n / ht; P[2, 2] = -(f + n) / (f - n); P[2, 3] = -2 * f * n / (f - n); P[3, 2] = -1\n"
      "T = np.eye(4); T[0, 3] = (px - W_ / 2) * 2 / W_; T[1, 3] = -(py - H_ / 2) * 2 / H_\n"
      "V = np.eye(4); V[0, 0] = V[0, 3] = W_ / 2; V[1, 1] = -H_ / 2; V[1, 3] = H_ / 2; V[2, 2] = W_ / 2\n"
      "A = V @ T @ P @ M\n"
      "A = A / (A @ np.array([cx, cy, 0, 1]))[3]\n"
      "print(' '.join(repr(float(x)) for x in A.flatten()))\n"
      "L = max(1000 * d, 10000)\n"
      "h = A @ np.array([cx - np.sin(g) * L, cy + np.cos(g) * L, 0, 1])\n"
      "print(int(h[1] / h[3]) + 10)\n"
      "for x, y in pts:\n"
      "    q = A @ np.array([x, y, 0, 1])\n"
      "    print(repr(float(q[0] / q[3])), repr(float(q[1] / q[3])), repr(float(q[3])))\n");
  varno_test::RunResult r =
      varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("camara.py") + " " + dir.file("camara.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  // The output is read in the order printed: sixteen matrix values by rows, the horizon row, then
  // x, y and w for each point.
  std::istringstream salida(r.output);

  double A[16];
  for (double& a : A) ASSERT_TRUE(salida >> a);
  for (int i = 0; i < 4; i++) {
    double fila = 0;
    // The largest entry of the row sets a floor for the tolerance, as an entry that should be zero
    // may hold rounding residue. With a largest entry of 1e6, a zero is allowed 1e-12.
    for (int j = 0; j < 4; j++) fila = std::max(fila, std::fabs(A[4 * i + j]));
    for (int j = 0; j < 4; j++) {
      double b = A[4 * i + j];
      EXPECT_NEAR(v.matriz4.m[i][j], b, 1e-9 * std::max(std::fabs(b), 1e-9 * fila)) << i << "," << j;
    }
  }
  int horizonte = 0;
  ASSERT_TRUE(salida >> horizonte);
  // The script projects a ground point 1000 eye distances ahead, truncates its row and adds 10.
  // The comparison is exact, so truncation and margin must agree too.
  EXPECT_EQ(v.filaHorizonteGL, horizonte);

  int enPantalla = 0;
  for (size_t i = 0; i < puntos.size(); i++) {
    double x, y, w;
    ASSERT_TRUE(salida >> x >> y >> w);
    vector2D p;
    bool delante = v.cvar(puntos[i], p);
    // The result of cvar tells whether the point is in front of the eye, not whether it is inside
    // the window.
    EXPECT_EQ(delante, w > 0) << i;
    if (i + 1 == puntos.size()) {
      EXPECT_FALSE(delante);  // the point behind the eye
      continue;
    }
    if (!delante) continue;
    EXPECT_NEAR(p.x, x, 0.5) << i;
    EXPECT_NEAR(p.y, y, 0.5) << i;
    enPantalla += x >= 0 && x < 800 && y >= 0 && y < 600;
  }
  // Without this count the loop could pass with hardly a pixel compared on the screen.
  EXPECT_GT(enPantalla, 100);
}
