// The coordinate grids drawn through a map view into a bitmap: which UTM zones get lines, the
// limits of view size and density, labels, the graticule's step, texts, colours and polar
// limit, and lines that break where a conversion fails.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/superposiciones/gestor_tags.h"
#include "MotorVarno/superposiciones/rejilla_prueba.h"

using rejilla_prueba::Letras;
using rejilla_prueba::Rejilla;
using rejilla_prueba::VistaGrabada;

namespace {

bool Multiplo(double v, double s) { return std::fabs(v / s - std::nearbyint(v / s)) < 1e-6; }

// Northing and easting lines of one zone among the recorded points: two points in a row on
// one grid northing (a northing line), or on one grid easting at grid northings one step
// apart (an inner stretch of an easting line).
struct Lineas {
  int nortes = 0, estes = 0;
};

Lineas Lineas_Zona(const std::vector<vector2D>& g, int zona, double s) {
  TZona Z;
  Z.numero = (int8_t)zona;
  Z.letra = 'T';
  Lineas r;
  DString error;
  for (size_t i = 0; i + 1 < g.size(); i++) {
    TPuntoUTM a, b;
    if (!Grados_a_UTM(TPuntoGrados(g[i].x, g[i].y), a, -1, -1, error, &Z) ||
        !Grados_a_UTM(TPuntoGrados(g[i + 1].x, g[i + 1].y), b, -1, -1, error, &Z))
      continue;
    // (The two edges meet the equator at northing 0 one after the other: not a grid line.)
    if (std::fabs(a.y - b.y) < 0.001 && Multiplo(a.y, s) && std::fabs(a.y) > 1 && std::fabs(a.x - b.x) > 1) r.nortes++;
    if (std::fabs(a.x - b.x) < 0.001 && Multiplo(a.x, s) && Multiplo(a.y, s) && Multiplo(b.y, s) &&
        std::fabs(std::fabs(a.y - b.y) - s) < 0.01)
      r.estes++;
  }
  return r;
}

// Latitudes of the parallels among the recorded points: two points in a row on one latitude.
std::set<double> Paralelos(const std::vector<vector2D>& g) {
  std::set<double> r;
  for (size_t i = 0; i + 1 < g.size(); i++)
    if (std::fabs(g[i].y - g[i + 1].y) < 1e-9 && std::fabs(g[i].x - g[i + 1].x) > 1e-6)
      r.insert(std::nearbyint(g[i].y * 1e6) / 1e6);
  return r;
}

const double kMetrosGrado = 111319.49079327357;  // plane metres of the lat/long view per degree

}  // namespace

TEST_F(Rejilla, EveryZoneOfTheViewGetsNorthingAndEastingLines) {
  struct Caso {
    const char* nombre;
    double lon, lat;
    int ancho, alto;
    float escala, km;
    int zona_w, zona_e;
  };
  const Caso casos[] = {
      // A 1 km grid: each zone's visible part holds far fewer than 50 easting lines.
      {"zones 30/31", 0, 42, 800, 600, 0.03f, 1, 30, 31},
      // 21 degrees of longitude at 75 N: zones 10 to 14, about 610 km corner to corner.
      {"zones 10 to 14 at 75 N", -111, 75, 2000, 100, (float)(2000 / (21 * kMetrosGrado)), 50, 10, 14},
      // Northing lines above the top of the zone edges are left out; the rest is drawn.
      {"zone 31 up to 84.9 N", 3, 84, 800, 600, 0.003f, 10, 31, 31},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    UTM(c.km, false);
    VistaGrabada v(c.ancho, c.alto);
    v.Set_Proyeccion(rejilla_prueba::Proyeccion(PROY_LATLON));
    v.Centra(c.lon, c.lat, c.escala);
    rejilla.Pinta(v, -1);
    const auto g = v.Grados();
    for (int z = c.zona_w; z <= c.zona_e; z++) {
      Lineas l = Lineas_Zona(g, z, c.km * 1000);
      EXPECT_GT(l.nortes, 0) << "zone " << z;
      EXPECT_GT(l.estes, 0) << "zone " << z;
    }
    EXPECT_GT(v.Pintados(), 0);
  }
}

TEST_F(Rejilla, LargeViewsAndDenseGridsDrawNothing) {
  struct Caso {
    const char* nombre;
    float km, escala;
    bool pinta;
  };
  // 800 x 600 pixels: a diagonal of 1000 pixels.
  const Caso casos[] = {
      {"800 km diagonal", 50, 1000 / 800000.0f, false},
      {"600 km diagonal", 50, 1000 / 600000.0f, true},
      {"19 px per km", 1, 0.019f, false},
      {"21 px per km", 1, 0.021f, true},
      {"spacing 0", 0, 0.05f, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    UTM(c.km, true);
    VistaGrabada v(800, 600);
    v.Set_Proyeccion(vista_prueba::Utm31());
    v.Centra(3, 45, c.escala);
    rejilla.Pinta(v, -1);
    EXPECT_EQ(v.Pintados() > 0, c.pinta);
  }
}

TEST_F(Rejilla, SouthernNorthingsAreLabelledFromTheFalseNorthing) {
  Letras letras;
  UTM(5, true);
  VistaGrabada v(800, 600);
  v.Set_Proyeccion(rejilla_prueba::Proyeccion(PROY_LATLON));
  v.Centra(3, -0.9, 0.03f);  // northings -110 to -90 km
  rejilla.Pinta(v, -1);
  EXPECT_TRUE(letras.Tiene("9900000"));
  EXPECT_FALSE(letras.Tiene("-100000"));
  EXPECT_TRUE(letras.Tiene("500000"));
}

TEST_F(Rejilla, FortyLabelsOrMoreAreNotDrawn) {
  Letras letras;
  VistaGrabada v(800, 600);
  for (int n : {39, 40}) {
    letras.textos.clear();
    v.ClearLabels();
    TGestorTags tags(TRectIG(0, 0, 800, 600), "4524000", v);
    // Half the sample's 49 x 11 pixels plus 2.
    EXPECT_EQ(tags.margen_x, 26);
    EXPECT_EQ(tags.margen_y, 7);
    for (int i = 0; i < n; i++) tags.etiquetas.Anyade(*new TLabelsTag(40 + (i % 8) * 90, 30 + (i / 8) * 60, "1234"));
    tags.Pinta(v);
    EXPECT_EQ(letras.textos.size(), n == 39 ? 39u : 0u);
  }
}

TEST_F(Rejilla, LabelsGoWhereALineCrossesTheBandInsideTheEdges) {
  VistaGrabada v(800, 600);
  Letras letras;
  TGestorTags tags(TRectIG(0, 0, 800, 600), "129o", v);  // 28 x 11: margins 16 and 7
  // Down the view and back up: two crossings of each horizontal band line.
  const TPointIG zigzag[3] = {TPointIG(100, -50), TPointIG(200, 650), TPointIG(300, -50)};
  tags.Anyade(zigzag, 3, "a");
  ASSERT_EQ(tags.Numero(), 4);
  EXPECT_EQ(tags.etiquetas[0].y, 7);
  EXPECT_EQ(tags.etiquetas[0].x, 108);  // 100 + 57 / 700 x 100, truncated
  EXPECT_EQ(tags.etiquetas[1].y, 7);
  EXPECT_EQ(tags.etiquetas[1].x, 291);
  EXPECT_EQ(tags.etiquetas[2].y, 593);
  // Touching a band line is no crossing; a crossing outside the view gives no label.
  const TPointIG roza[2] = {TPointIG(10, 7), TPointIG(14, 100)};
  tags.Anyade(roza, 2, "b");
  const TPointIG fuera[2] = {TPointIG(-100, 0), TPointIG(-50, 600)};
  tags.Anyade(fuera, 2, "c");
  EXPECT_EQ(tags.Numero(), 4);
}

TEST_F(Rejilla, GraticuleStepLabelsAndColours) {
  Letras letras;
  for (double ancho : {8.0, 4.0}) {
    SCOPED_TRACE(ancho);
    letras.textos.clear();
    Grados(0.5f, true);
    VistaGrabada v(800, 600);
    v.Set_Proyeccion(rejilla_prueba::Proyeccion(PROY_LATLON));
    v.Centra(2.3, 42.2, (float)(800 / (ancho * kMetrosGrado)));
    rejilla.Pinta(v, -1);
    const auto lats = Paralelos(v.Grados());
    ASSERT_FALSE(lats.empty());
    bool medios = false;
    for (double l : lats) medios |= std::fabs(l - std::trunc(l)) > 0.4;
    // Over more than 5 degrees a step below one degree becomes one degree.
    EXPECT_EQ(medios, ancho == 4.0);
    if (ancho == 8.0) continue;
    EXPECT_TRUE(letras.Tiene("42\xC2\xBAN"));
    EXPECT_TRUE(letras.Tiene("30'"));
    EXPECT_TRUE(letras.Tiene("2\xC2\xBA" "E"));
    // Whole degrees in "Color_Malla_Grados", the others in "Color_Malla_Minutos" (0x00BBGGRR
    // settings, 0x00RRGGBB pixels).
    for (double lat : {42.0, 42.5}) {
      TPointIG p;
      ASSERT_TRUE(v.cvar(vista_prueba::Grados(2.0, lat), p));
      const uint32_t esperado = lat == 42.0 ? 0x969696u : 0x967846u;
      bool visto = false;
      for (int dy = -1; dy <= 1; dy++) visto |= v.Pixel(p.x + 37, p.y + dy) == esperado;
      EXPECT_TRUE(visto) << lat;
    }
  }
}

TEST_F(Rejilla, MercatorParallelsStopAt85Degrees) {
  Grados(1, false);
  VistaGrabada v(800, 600);
  v.Set_Proyeccion(rejilla_prueba::Proyeccion(PROY_MERCATOR));
  v.Centra(10, 83, 600 / 11.4e6f);  // about 78 to 88 N
  rejilla.Pinta(v, -1);
  const auto g = v.Grados();
  ASSERT_FALSE(g.empty());
  double norte = -90;
  for (const vector2D& p : g)
    if (std::fabs(std::fabs(p.y) - 88) > 1e-6) norte = std::max(norte, p.y);  // the pole probes aside
  EXPECT_NEAR(norte, 85, 1e-6);
  EXPECT_TRUE(Paralelos(g).count(85));
}

namespace {

// A view whose transform refuses the points that land in the columns 350 to 450.
struct VistaConHueco : VistaGrabada {
  using VistaGrabada::VistaGrabada;
  bool cvar_matrix(const vector3D& w, vector2D& p) override {
    bool ok = VistaGrabada::cvar_matrix(w, p);
    return ok && !(p.x >= 350 && p.x <= 450);
  }
};

}  // namespace

TEST_F(Rejilla, LinesBreakWherePointsDoNotConvert) {
  // The grid of the Mercator plane as the user's system, and the graticule.
  for (int caso = 0; caso < 2; caso++) {
    SCOPED_TRACE(caso);
    if (caso == 0) {
      UTM(10, false);
      Config.coordenadas.Coordenadas_Sistema = PROY_MERCATOR;
    } else {
      Grados(0.5f, false);
    }
    VistaConHueco v(800, 600);
    v.Set_Proyeccion(rejilla_prueba::Proyeccion(PROY_LATLON));
    v.Centra(2, 42, caso == 0 ? 0.003f : (float)(800 / (4 * kMetrosGrado)));
    rejilla.Pinta(v, -1);
    EXPECT_GT(v.Pintados(0, 340), 0);
    EXPECT_GT(v.Pintados(460, 800), 0);
    EXPECT_EQ(v.Pintados(352, 449), 0);
  }
}
