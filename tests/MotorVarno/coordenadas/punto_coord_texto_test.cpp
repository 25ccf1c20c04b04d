// Text forms of the compact point: the field form of the data files (written and read back,
// bad fields refused) and the display form in each coordinate system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "tabla_datums_prueba.h"

namespace {

// Projected kinds come from the projection layer, as the start-up binds it.
[[maybe_unused]] const bool proyecciones_enlazadas = (Enlaza_Proyector_Coordenadas(), true);

TPuntoCoord De_Texto(double lon, double lat, float alt = 0) {
  TPuntoCoord p;
  p.Set_xy(vector2D(lon, lat));
  p.altura = alt;
  return p;
}

std::string Grados() { return TPuntoGrados::CharGrados(); }

// Raw units apart: 1 unit is about 1.9 cm (of longitude, times the latitude's cosine).
void Cerca(const TPuntoCoord& a, const TPuntoCoord& b, int unidades, const std::string& que) {
  double c = std::cos(b.Lat() * M_PI / 180);
  EXPECT_LE(std::abs((long long)a.lon - b.lon) * c, unidades) << que;
  EXPECT_LE(std::abs((long long)a.lat - b.lat), unidades) << que;
}

}  // namespace

TEST(PuntoCoordTexto, FieldFormRoundTripsInDegreesAndUtm) {
  Carga_Tabla_Datums();
  struct Caso {
    double lon, lat;
    const char* zona;  // UTM zone written
    bool sur;
  } casos[] = {
      {2.175, 41.4, "31T", false},        {-70.6667, -33.45, "19H", true},
      {151.2, -33.87, "56H", true},       {-0.5, -0.0005, "30M", true},
      {25.0, -79.5, "35C", true},         {-123.1, 49.25, "10U", false},
      {179.9, 0.0005, "60N", false},      {12.5, 83.5, "33X", false},
      {3.0, 0.0, "31M", true},  // the equator is in the southern band M
  };
  for (const Caso& c : casos) {
    TPuntoCoord p = De_Texto(c.lon, c.lat);
    std::string que = std::to_string(c.lon) + "," + std::to_string(c.lat);
    for (const char* sep : {" ", ","}) {
      // UTM: the southern northing carries the further 10000000.
      DString t("pre");
      p.Graba_Str(t, sep, 0);
      EXPECT_EQ(t.prec_floatC(), 1);
      std::string s = t.c_str();
      ASSERT_EQ(s.substr(0, 3 + 3 + 1), std::string("pre") + c.zona + sep[0]) << s;
      Vector<DString> w;
      DString(s.c_str() + 3).Separa_En_Palabras(sep, w);
      ASSERT_EQ(w.Numero(), 3) << s;
      double norte = w[w.Origen() + 2].atof(false);
      TPuntoUTM u;
      p.A_UTM(u, -1);
      EXPECT_NEAR(norte, u.y + (c.sur ? 10000000 : 0), 0.051) << s;
      if (c.sur) {
        EXPECT_GT(norte, 10000000);
        EXPECT_LE(norte, 20000000);
      }
      EXPECT_EQ(w[w.Origen() + 1].strchr('.'), w[w.Origen() + 1].strlen() - 2) << s;

      TPuntoCoord r;
      ASSERT_TRUE(r.Lee_Str(DString(s.c_str() + 3), sep, 0)) << s;
      Cerca(r, p, 4, que + " utm");  // 0.05 m of rounding
      EXPECT_EQ(r.altura, -9999);

      // Degrees: latitude first, 8 decimals, degree sign and letter.
      DString g;
      p.Graba_Str(g, sep, 1);
      EXPECT_EQ(g.prec_floatC(), 8);
      char esperado[128];
      std::snprintf(esperado, sizeof esperado, "A%c%.8f%s%c%c%.8f%s%c", sep[0], std::fabs(p.Lat()),
                    Grados().c_str(), c.lat >= 0 ? 'N' : 'S', sep[0], std::fabs(p.Lon()),
                    Grados().c_str(), c.lon >= 0 ? 'E' : 'W');
      EXPECT_STREQ(g.c_str(), esperado);
      TPuntoCoord d(De_Texto(0, 0, 55));
      ASSERT_TRUE(d.Lee_Str(g, sep, 1)) << g.c_str();
      Cerca(d, p, 1, que + " degrees");
      EXPECT_EQ(d.altura, 0);
    }
  }

  // The written example: zone, blank, easting and northing with one decimal (cs2cs gives
  // 431037.092 4583490.755 for this point).
  DString t;
  De_Texto(2.175, 41.4).Graba_Str(t, " ", 0);
  EXPECT_STREQ(t.c_str(), "31T 431037.1 4583490.8");
  // A type with no field form of its own is written as degrees.
  DString o;
  De_Texto(2.175, 41.4).Graba_Str(o, " ", 27);
  EXPECT_EQ(o.strncmp("A 41.4000", -1), 0) << o.c_str();
}

TEST(PuntoCoordTexto, TextRoundTripsDoNotMoveAPoint) {
  Carga_Tabla_Datums();
  // Random raw units over the whole globe, both signs, and the units at the edges of the
  // decoding's one-unit step; each point written and read back a hundred times.
  uint64_t s = 23;
  auto azar = [&s]() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return (int32_t)(s >> 32);
  };
  std::vector<TPuntoCoord> puntos;
  for (int32_t v : {0, 1, 2, 3, -1, -2, (1 << 29) - 1, -(1 << 29), (1 << 30) - 1, -(1 << 30) + 1}) {
    TPuntoCoord p;
    p.lon = v;
    p.lat = std::max(-(1 << 29), std::min((1 << 29) - 1, v));
    puntos.push_back(p);
  }
  while (puntos.size() < 1000) {
    TPuntoCoord p;
    p.lon = azar() / 2;  // -180..180
    p.lat = azar() / 4;  // -90..90
    puntos.push_back(p);
  }
  for (const TPuntoCoord& original : puntos) {
    TPuntoCoord p = original;
    for (int vez = 0; vez < 100; vez++) {
      DString t;
      p.Graba_Str(t, " ", 1);
      TPuntoCoord q;
      ASSERT_TRUE(q.Lee_Str(t, " ", 1)) << t.c_str();
      p = q;
    }
    EXPECT_EQ(p.lon, original.lon) << original.lon << " " << original.lat;
    EXPECT_EQ(p.lat, original.lat) << original.lon << " " << original.lat;
  }
}

TEST(PuntoCoordTexto, FieldWordsInEitherOrderAndSign) {
  Carga_Tabla_Datums();
  std::string g = Grados();
  struct Caso {
    std::string texto;
    const char* sep;
    double lon, lat;
  } casos[] = {
      {"A,41.40000000" + g + "N,2.17500000" + g + "E", ",", 2.175, 41.4},
      {"A,2.175,41.4", ",", 2.175, 41.4},
      {"A,-2.175,41.4", ",", -2.175, 41.4},
      {"A 41.4S 2.175W", " ", -2.175, -41.4},
      {"A 2.175W 41.4N", " ", -2.175, 41.4},
      {"A 41.4\xB0N 2.175\xC2\xBA" "E", " ", 2.175, 41.4},  // 0xB0 and the UTF-8 sign
      {"A  ,41.4N,, 2.175E", " ,", 2.175, 41.4},              // empty parts dropped
      {"A 41.4N 2.175E and the rest", " ", 2.175, 41.4},     // rest joined to the third
      {"A 2.175 41.4 W", " ", 2.175, -41.4},                  // a later 'W' negates
  };
  for (const Caso& c : casos) {
    TPuntoCoord p;
    ASSERT_TRUE(p.Lee_Str(DString(c.texto.c_str()), c.sep, 1)) << c.texto;
    Cerca(p, De_Texto(c.lon, c.lat), 1, c.texto);
  }
  // A leading letter is a label, not a hemisphere: it neither negates nor puts the
  // latitude first (the reader takes the digits after it).
  TPuntoCoord p;
  ASSERT_TRUE(p.Lee_Str(DString("A W0.5 S0.25"), " ", 1));
  Cerca(p, De_Texto(0.5, 0.25), 1, "leading letters");
  ASSERT_TRUE(p.Lee_Str(DString("A 0.25S 0.5W"), " ", 1));
  Cerca(p, De_Texto(-0.5, -0.25), 1, "trailing letters");

  // The word-list forms read words i to i+2.
  DString linea("wpt1 31T 431037.1 4583490.8 extra");
  TPalabrasStr w(linea, " ");
  ASSERT_TRUE(p.Lee_Str(w, 1, 0));
  Cerca(p, De_Texto(2.175, 41.4), 4, "word list");
  Vector<DString> v;
  DString("x A 41.4N 2.175E").Separa_En_Palabras(" ", v);
  ASSERT_TRUE(p.Lee_Str(v, 1, 1));
  Cerca(p, De_Texto(2.175, 41.4), 1, "string list");
}

TEST(PuntoCoordTexto, BadFieldsAreRefusedAndLeaveNoPlace) {
  Carga_Tabla_Datums();
  struct Caso {
    const char* texto;
    int tipo;
    bool leido;  // the values were read (and gave no place), so the point is left unset
  } casos[] = {
      {"", 1, false},
      {"A 41.4", 1, false},
      {"A,41.4,2.1", 1, false},             // wrong separator: one word
      {"A 41.4N 2.175E", 5, false},         // a type with no field form
      {"A 400 10", 1, true},                // longitude out of range
      {"A 10 -360", 1, true},
      {"A infE 10", 1, true},
      {"A nanE 10", 1, true},
      {"ZZ 431037.1 4583490.8", 0, true},   // no zone number
      {"00T 431037.1 4583490.8", 0, true},
      {"61T 431037.1 4583490.8", 0, true},
      {"-5T 431037.1 4583490.8", 0, true},
      {"31! 431037.1 4583490.8", 0, true},  // no band letter
      {"31T 431484.2 9999999.0", 0, true},  // northing beyond the series
      {"31T 1e300 4583477.4", 0, true},
      {"31T nanE 4583477.4", 0, true},
      {"31G 431484.2 1e300", 0, true},
  };
  for (const Caso& c : casos) {
    TPuntoCoord p = De_Texto(1, 1);
    EXPECT_FALSE(p.Lee_Str(DString(c.texto), " ", c.tipo)) << c.texto;
    EXPECT_EQ(p.Rellenado(), !c.leido) << c.texto;
  }
  // Word lists too short for the index asked are refused without reading past their end.
  DString linea("31T 431037.1 4583490.8");
  TPalabrasStr w(linea, " ");
  Vector<DString> v;
  DString("31T 431037.1 4583490.8").Separa_En_Palabras(" ", v);
  TPuntoCoord p;
  for (int i : {-1, 1, 2, 3, 1000}) {
    EXPECT_FALSE(p.Lee_Str(w, i, 0)) << i;
    EXPECT_FALSE(p.Lee_Str(v, i, 0)) << i;
  }
  // Two-character zones read as northern, as the zone parser does.
  EXPECT_TRUE(p.Lee_Str(DString("31 431037.1 4583490.8"), " ", 0));
  Cerca(p, De_Texto(2.175, 41.4), 4, "two-character zone");
  // Unreadable numbers read as 0: the point (0, 0) is a place.
  EXPECT_TRUE(p.Lee_Str(DString("A x y"), " ", 1));
  EXPECT_EQ(p.lon, 0);
  EXPECT_EQ(p.lat, 0);
  // An unset point writes a form that reads back unset (degrees) or is refused (UTM).
  TPuntoCoord n;
  DString t;
  n.Graba_Str(t, " ", 1);
  EXPECT_FALSE(p.Lee_Str(t, " ", 1)) << t.c_str();
  t = "";
  n.Graba_Str(t, " ", 0);
  EXPECT_FALSE(p.Lee_Str(t, " ", 0)) << t.c_str();
}

namespace {

// Projection kinds made for the display tests: plane x, y = 1000 times the degrees.
// 120 writes its points as one text, 121 gives them a zone, 122 has no zone form,
// 123 cannot project, 124 projects to values no integer holds; 200 (a kind of the
// definition files beyond one byte) gives a zone too.
class TProyPrueba : public TProyeccionVirtual {
 public:
  explicit TProyPrueba(EProyeccion t) : TProyeccionVirtual(t) {}
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int) override {
    if (tipo == 123) return false;
    v.x = tipo == 124 ? 1e30 : g.x * 1000;
    v.y = g.y * 1000;
    return true;
  }
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int) override {
    g.x = v.x / 1000;
    g.y = v.y / 1000;
    return true;
  }
  DString Nombre_ID() const override { return "Prueba"; }
  DString Nombre_Trad() const override { return "Prueba"; }
  TProyeccionVirtual* Crea_Copia() const override { return new TProyPrueba(tipo); }
  bool Proy_a_Str(const TPuntoProyZona& pz, DString& t) const override {
    if (tipo != 120) return false;
    t.Dsprintf("%s z=%g %.1f/%.1f", pz.zona.c_str(), pz.z, pz.x, pz.y);
    return true;
  }
  bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const override {
    if (tipo == 122) return false;
    pz.x = v.x;
    pz.y = v.y;
    pz.z = v.z;
    if (tipo == 121 || tipo == 200) pz.zona = "Z5";
    return true;
  }
};

TProyeccionVirtual* (*busca_antes)(int) = nullptr;

TProyeccionVirtual* Busca_Prueba(int tipo) {
  static TProyPrueba p120(120), p121(121), p122(122), p123(123), p124(124), p200(200);
  switch (tipo) {
    case 120: return &p120;
    case 121: return &p121;
    case 122: return &p122;
    case 123: return &p123;
    case 124: return &p124;
    case 200: return &p200;
  }
  return busca_antes ? busca_antes(tipo) : nullptr;
}

std::string Display(const TPuntoCoord& p, int tipo, bool tab, int datum = -1) {
  DString t("old text");
  p.Coord_a_String(tipo, t, tab, datum);
  return t.c_str();
}

}  // namespace

TEST(PuntoCoordTexto, DisplayInDegreesAndUtm) {
  Carga_Tabla_Datums();
  std::string g = Grados();
  TPuntoCoord p = De_Texto(2.17, 41.1234567), s = De_Texto(-70.6667, -33.45);
  struct Caso {
    int modo;
    std::string norte, sur;  // lat, a blank, lon
  } casos[] = {
      {0, "41.123457" + g + "N 2.170000" + g + "E", "33.450000" + g + "S 70.666700" + g + "W"},
      {1, "41" + g + "07.407'N 002" + g + "10.200'E", "33" + g + "27.000'S 070" + g + "40.002'W"},
      {2, "41" + g + "07'24.4\"N 002" + g + "10'12.0\"E", "33" + g + "27'00.0\"S 070" + g + "40'00.1\"W"},
      {3, "45.6927298gr N -0.1858100gr E", "37.1666666gr S 75.9216342gr W"},
      {4, "41.1234568 2.1700001", "-33.4500000 -70.6666999"},
  };
  for (const Caso& c : casos) {
    Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", c.modo);
    EXPECT_EQ(Display(p, 1, false), c.norte) << c.modo;
    EXPECT_EQ(Display(s, 1, false), c.sur) << c.modo;
    std::string tab = c.norte;
    tab[tab.find(' ', c.modo == 3 ? tab.find("gr N") + 4 : 0)] = '\t';
    EXPECT_EQ(Display(p, 1, true), tab) << c.modo;
  }
  Ajustes_Vacia_Memoria();

  // UTM: zone, then x= and y= (the southern northing as it is, without the file's addition).
  TPuntoCoord b = De_Texto(2.175, 41.4);
  EXPECT_EQ(Display(b, 0, false), "31T  x=431037  y=4583491");
  EXPECT_EQ(Display(b, 0, true), "31T\t431037\t4583491");
  TPuntoUTM us;
  s.A_UTM(us, -1);
  char esperado[64];
  std::snprintf(esperado, sizeof esperado, "19H  x=%d  y=%d", (int)std::lround(us.x), (int)std::lround(us.y));
  EXPECT_EQ(Display(s, 0, false), esperado);
  EXPECT_LT(us.y, 10000000);
  Ajuste_Set_Int("Coordenadas", "Precision_Display", 2);
  EXPECT_EQ(Display(b, 0, false), "31T  x=431037.10  y=4583490.76");
  Ajustes_Vacia_Memoria();

  // The system of the settings: degrees by default.
  DString t;
  b.Coord_a_String(t, false, -1);
  EXPECT_EQ(std::string(t.c_str()), Display(b, 1, false));
  Ajuste_Set_Int("Coordenadas", "Sistema", 0);
  b.Coord_a_String(t, true, -1);
  EXPECT_STREQ(t.c_str(), "31T\t431037\t4583491");

  // Waypoint field texts: UTM appends the zone number and the easting, the northing alone.
  DString x("X:"), y("old");
  b.Coord_a_String_X(x);
  b.Coord_a_String_Y(y);
  EXPECT_STREQ(x.c_str(), "X:31  431037");
  EXPECT_STREQ(y.c_str(), "4583490");
  TPuntoCoord cerca = De_Texto(-2.99999, 0.001);
  x = "";
  y = "";
  cerca.Coord_a_String_X(x);
  cerca.Coord_a_String_Y(y);
  EXPECT_STREQ(x.c_str(), "30  500001");
  EXPECT_STREQ(y.c_str(), "0000110");
  Ajuste_Set_Int("Coordenadas", "Sistema", 1);
  x = "";
  y = "";
  b.Coord_a_String_X(x);
  b.Coord_a_String_Y(y);
  EXPECT_STREQ(x.c_str(), ("002" + g + "10.500'E").c_str());
  EXPECT_STREQ(y.c_str(), ("41" + g + "24.000'N").c_str());
  Ajustes_Vacia_Memoria();

  // Debugging form: the decoded values with the text's decimals.
  DString d("p");
  d.Set_prec_float(3);
  b.Coord_a_String_Debug(d);
  EXPECT_STREQ(d.c_str(), "p x=2.175 y=41.400");
}

TEST(PuntoCoordTexto, DisplayInProjections) {
  Carga_Tabla_Datums();
  TPuntoCoord b = De_Texto(2.175, 41.4), w = De_Texto(-0.0037, -0.0042);
  // Mercator on the internal datum's ellipsoid (WGS 84).
  EXPECT_EQ(Display(b, 2, false), "x=242120  y=5071522");
  EXPECT_EQ(Display(b, 2, true), "242120\t5071522");
  // A kind the registry lacks converts to (0, 0).
  EXPECT_EQ(Display(b, 119, false), "x=0  y=0");

  busca_antes = Enlaza_Busca_Proyeccion_Tipo(Busca_Prueba);
  struct Caso {
    int tipo;
    const TPuntoCoord* p;
    bool tab;
    const char* texto;
  } casos[] = {
      {120, &b, false, "31T z=-1 2175.0/41400.0"},  // the projection writes the text
      {121, &b, false, "Z5  x=2175  y=41400"},
      {121, &b, true, "Z5\t2175\t41400"},
      {122, &b, false, "---"},
      {123, &b, false, "x=0  y=0"},                  // cannot project: (0, 0)
      {124, &b, false, "---"},
      {121, &w, false, "Z5  x=-3  y=-3"},            // x + 0.5 truncated toward zero
      {200, &b, false, "Z5  x=2175  y=41400"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Display(*c.p, c.tipo, c.tab), c.texto) << c.tipo;
  Enlaza_Busca_Proyeccion_Tipo(busca_antes);

  // An unset point shows nothing in any system.
  TPuntoCoord n;
  for (int tipo : {0, 1, 2, 27, 32, 119}) EXPECT_EQ(Display(n, tipo, false), "") << tipo;
  // MGRS writes the whole reference; the national grids give their square letters as the
  // zone (computed on the internal datum's ellipsoid, as the caller asked).
  struct Rejilla {
    double lon, lat;
    int tipo;
    const char* texto;
  } rejillas[] = {
      {2.175, 41.4, 32, "31TDF3103783490"},  // as GeoConvert -m gives both
      {-70.6667, -33.45, 32, "19HCC4509097582"},
      {10, 85, 32, "---"},  // beyond the UTM bands
      {-0.1276, 51.5072, 6, "TQ  x=29943  y=80437"},
      {-6.2603, 53.3498, 7, "O  x=15851  y=34694"},
  };
  for (const Rejilla& r : rejillas) EXPECT_EQ(Display(De_Texto(r.lon, r.lat), r.tipo, false), r.texto) << r.tipo;
  EXPECT_EQ(Display(De_Texto(-0.1276, 51.5072), 6, true), "TQ\t29943\t80437");
}
