// Least-squares point-pair fits compared with numpy.linalg.lstsq.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/geometria/transf_puntos.h"
#include "support/Oracle.h"
#include "support/TestSupport.h"

namespace {

struct Conjunto {
  const char* nombre;
  std::vector<vector2D> origen, destino;
};

using varno_test::Azar;

// n pairs: source points spread over a box, targets through an affine map plus noise.
Conjunto Genera(const char* nombre, int n, vector2D base, double extension, const TMatriz3& mapa,
                double ruido, uint64_t semilla) {
  // Each set has its own fixed seed, so a failing set can be produced again.
  Azar r{semilla};
  Conjunto c{nombre, {}, {}};
  for (int i = 0; i < n; i++) {
    vector2D s(base.x + r() * extension, base.y + r() * extension);
    vector2D d = mapa * s;
    // Noise goes on the targets only. It makes the fit inexact, so the comparison tests which
    // solution is chosen and not just whether the pairs are reproduced.
    d = d + vector2D((r() - 0.5) * ruido, (r() - 0.5) * ruido);
    c.origen.push_back(s);
    c.destino.push_back(d);
  }
  return c;
}

// Fills the two affine rows, x' = a*x + b*y + c and y' = d*x + e*y + f; the third row stays as the
// TMatriz3 constructor leaves it.
TMatriz3 Afin(double a, double b, double c, double d, double e, double f) {
  TMatriz3 m;
  m.Set_Fila(0, vector3D(a, b, c));
  m.Set_Fila(1, vector3D(d, e, f));
  return m;
}

}  // namespace

// Writes every set to one text file, lets a Python script solve x and y as separate least-squares
// problems, then fits the same pairs here and compares positions and coefficients.
TEST(TransfPuntosOracle, LeastSquaresMatchesNumpyLstsq) {
  std::vector<Conjunto> conjuntos = {
      // Scanned-map pixels onto UTM metres (calibration).
      Genera("pixels-utm-4", 4, vector2D(0, 0), 8000, Afin(2.5, 0.1, 431000, 0.12, -2.49, 4582000), 3, 1),
      Genera("pixels-utm-12", 12, vector2D(0, 0), 8000, Afin(2.5, 0.1, 431000, 0.12, -2.49, 4582000), 3, 2),
      // UTM metres onto pixels: large source coordinates, small spread.
      Genera("utm-pixels-6", 6, vector2D(431000, 4562000), 20000, Afin(0.4, 0.016, -180000, 0.019, -0.4, 1830000), 0.8, 3),
      Genera("utm-pixels-40", 40, vector2D(431000, 4562000), 20000, Afin(0.4, 0.016, -180000, 0.019, -0.4, 1830000), 0.8, 4),
      // Degrees onto pixels over a few kilometres.
      Genera("degrees-pixels-5", 5, vector2D(2.1, 41.35), 0.05, Afin(95000, 800, -199000, 600, -120000, 4963000), 1.5, 5),
      // Far from affine: large noise.
      Genera("noisy-7", 7, vector2D(-50, -50), 100, Afin(1, 0, 0, 0, 1, 0), 80, 6),
  };

  varno_test::TempDir dir;
  std::ostringstream datos;
  // Seventeen significant digits carry a double through text unchanged, so both solvers start from
  // the same numbers.
  datos.precision(17);
  for (const Conjunto& c : conjuntos) {
    // Each set is its pair count followed by four numbers per pair; the script relies on that
    // count to find where the next set begins.
    datos << c.origen.size() << "\n";
    for (size_t i = 0; i < c.origen.size(); i++)
      datos << c.origen[i].x << " " << c.origen[i].y << " " << c.destino[i].x << " " << c.destino[i].y << "\n";
  }
  varno_test::WriteFile(dir.file("pares.txt"), datos.str());
  varno_test::WriteFile(dir.file("lstsq.py"),
                        "import sys, numpy as np\n"
                        "v = open(sys.argv[1]).read().split()\n"
                        "i = 0\n"
                        "while i < len(v):\n"
                        "    n = int(v[i]); i += 1\n"
                        "    p = np.array(v[i:i + 4 * n], dtype=float).reshape(n, 4); i += 4 * n\n"
                        "    A = np.column_stack([p[:, 0], p[:, 1], np.ones(n)])\n"
                        "    kx = np.linalg.lstsq(A, p[:, 2], rcond=None)[0]\n"
                        "    ky = np.linalg.lstsq(A, p[:, 3], rcond=None)[0]\n"
                        "    print(' '.join(repr(float(t)) for t in list(kx) + list(ky)))\n");
  varno_test::RunResult r =
      varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("lstsq.py") + " " + dir.file("pares.txt"));
  // A Python without numpy ends up here as a failure, with the script's output as the message.
  ASSERT_EQ(r.status, 0) << r.output;

  std::istringstream salida(r.output);
  // The script prints one line per set in file order, three x coefficients and then three y ones,
  // so the sets must be walked in the same order as when written.
  for (const Conjunto& c : conjuntos) {
    double k[6];
    for (double& v : k) ASSERT_TRUE(salida >> v) << c.nombre;
    TMatriz3 numpy = Afin(k[0], k[1], k[2], k[3], k[4], k[5]);
    TMatriz3 m;
    ASSERT_TRUE(Crea_Matriz_Transf(static_cast<int>(c.origen.size()), c.origen.data(), c.destino.data(),
                                   MODI_TRANSF_GIRANDO, m))
        << c.nombre;
    // Same fitted positions, to a tiny fraction of the target spread (which reaches 20000).
    for (const vector2D& s : c.origen) {
      vector2D a = m * s, b = numpy * s;
      EXPECT_NEAR(a.x, b.x, 1e-7) << c.nombre;
      EXPECT_NEAR(a.y, b.y, 1e-7) << c.nombre;
    }
    // The tolerance grows with the coefficient: about 9.5e-5 for 95000, about 1e-9 for 0.016. The
    // translations are left out because, with sources near 4562000, a slope change of 1e-9 alone
    // moves them by about 0.005; the position check above covers their effect.
    for (int i = 0; i < 2; i++)
      for (int j = 0; j < 2; j++)
        EXPECT_NEAR(m.m[i][j], numpy.m[i][j], 1e-9 * (std::fabs(numpy.m[i][j]) + 1)) << c.nombre;
  }
}
