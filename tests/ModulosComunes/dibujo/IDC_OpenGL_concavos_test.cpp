// Concave polygons split into triangles: the ear clipping's own lists for clockwise outlines,
// counter-clockwise outlines filled completely, and self-crossing outlines finished by the
// tessellator.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"

namespace {

std::vector<int16_t> Vertices(const std::vector<std::pair<int, int>>& p) {
  std::vector<int16_t> v;
  for (auto& q : p) {
    v.push_back((int16_t)q.first);
    v.push_back((int16_t)q.second);
    v.push_back(0);
  }
  return v;
}

double Area2(const std::vector<int16_t>& v, const std::vector<int>& t, const std::vector<double>& extra, int n) {
  auto X = [&](int i) { return i < n ? (double)v[i * 3] : extra[(i - n) * 2]; };
  auto Y = [&](int i) { return i < n ? (double)v[i * 3 + 1] : extra[(i - n) * 2 + 1]; };
  double s = 0;
  for (size_t i = 0; i < t.size(); i += 3)
    s += std::fabs((X(t[i + 1]) - X(t[i])) * (Y(t[i + 2]) - Y(t[i])) - (Y(t[i + 1]) - Y(t[i])) * (X(t[i + 2]) - X(t[i])));
  return s;
}

double Shoelace2(const std::vector<int16_t>& v) {
  const int n = (int)v.size() / 3;
  double s = 0;
  for (int i = 0; i < n; i++) {
    const int j = (i + 1) % n;
    s += (double)v[i * 3] * v[j * 3 + 1] - (double)v[j * 3] * v[i * 3 + 1];
  }
  return std::fabs(s);
}

}  // namespace

TEST(ConcavosGL, ListasDeTriangulos) {
  const struct {
    std::vector<std::pair<int, int>> p;
    std::vector<int> tri;
    bool partido;
  } casos[] = {
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 0, 2, 3}, false},
      {{{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, {0, 1, 2, 2, 3, 4, 2, 4, 5, 2, 5, 0}, true},
      {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}, false},
      {{{0, 0}, {0, 2}, {1, 3}, {2, 2}, {2, 0}}, {0, 1, 2, 0, 2, 3, 0, 3, 4}, false},
  };
  for (auto& c : casos) {
    std::vector<int16_t> v = Vertices(c.p);
    std::vector<int> t;
    EXPECT_EQ(Triangula_Concavo(v.data(), (int)c.p.size(), 3, t), c.partido);
    EXPECT_EQ(t, c.tri);
  }
}

TEST(ConcavosGL, ContrarioAlRelojSeLlenaEntero) {
  // The L-shaped hexagon counter-clockwise: every triangle, covering its whole area.
  std::vector<int16_t> v = Vertices({{2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}});
  std::vector<int> t;
  std::vector<double> extra;
  Triangula_Concavo(v.data(), 6, 3, t, &extra);
  EXPECT_EQ(t.size(), 12u);
  EXPECT_DOUBLE_EQ(Area2(v, t, extra, 6), Shoelace2(v));
}

TEST(ConcavosGL, UnPuntoEnElBordeTapaLaOreja) {
  // (1, 1) lies on the edge from vertex 0 to vertex 2 of the first candidate ear.
  std::vector<int16_t> v = Vertices({{0, 2}, {2, 2}, {2, 0}, {1, 1}, {0, 0}});
  std::vector<int> t;
  Triangula_Concavo(v.data(), 5, 3, t);
  ASSERT_GE(t.size(), 3u);
  EXPECT_FALSE(t[0] == 0 && t[1] == 1 && t[2] == 2);
}

TEST(ConcavosGL, ElTeseladorAcabaLoQueSeCruza) {
  // A bow tie crosses itself: the tessellator adds the point where its edges meet.
  std::vector<int16_t> v = Vertices({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  std::vector<int> t;
  std::vector<double> extra;
  Triangula_GLU(v.data(), 4, 3, t, &extra);
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_DOUBLE_EQ(extra[0], 5);
  EXPECT_DOUBLE_EQ(extra[1], 5);
  EXPECT_EQ(t.size(), 6u);
  EXPECT_DOUBLE_EQ(Area2(v, t, extra, 4), 100);
  // An outline whose ears all point the wrong way round after an overlap is finished by it.
  std::vector<int16_t> w = Vertices({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {-5, 5}, {15, 5}});
  t.clear();
  extra.clear();
  Triangula_Concavo(w.data(), 6, 3, t, &extra);
  EXPECT_FALSE(t.empty());
  EXPECT_EQ(t.size() % 3, 0u);
}
