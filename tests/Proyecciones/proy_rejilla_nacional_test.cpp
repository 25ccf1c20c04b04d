#include "Proyecciones/proy_rejilla_nacional.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"

namespace {

struct Referencia {
  const char* letras;
  double x, y;  // inside the square
  double este, norte;  // full grid values
};

// Every reference converts to its full grid values and back; the third coordinate rides along.
void Comprueba_Referencias(const TProyeccionVirtual& p, const Referencia* refs, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const Referencia& r = refs[i];
    TPuntoProyZona pz;
    pz.norte = false;
    pz.zona = "junk";
    ASSERT_TRUE(p.Proyeccion_a_ProyZona(vector3D(r.este, r.norte, 25), pz)) << r.letras;
    EXPECT_STREQ(pz.zona.c_str(), r.letras);
    EXPECT_NEAR(pz.x, r.x, 1e-9) << r.letras;
    EXPECT_NEAR(pz.y, r.y, 1e-9) << r.letras;
    EXPECT_EQ(pz.z, 25);
    EXPECT_TRUE(pz.norte);
    TPuntoProyZona entrada;
    entrada.x = r.x;
    entrada.y = r.y;
    entrada.z = 25;
    entrada.zona = r.letras;
    vector3D v(0, 0, 0);
    ASSERT_TRUE(p.ProyZona_a_Proyeccion(entrada, v)) << r.letras;
    EXPECT_DOUBLE_EQ(v.x, r.este) << r.letras;
    EXPECT_DOUBLE_EQ(v.y, r.norte) << r.letras;
    EXPECT_EQ(v.z, 25);
  }
}

// Outside the lettered area the zone text is "--" and the coordinates stay as they are;
// "--" and an empty zone text read back unchanged.
void Comprueba_Fuera(const TProyeccionVirtual& p, double limite_x, double limite_y) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const vector3D fuera[] = {{-1, 10, 3}, {10, -0.5, 3}, {limite_x, 10, 3}, {10, limite_y, 3},
                            {1e300, 1e300, 3}, {nan, 10, 3}};
  for (const vector3D& v : fuera) {
    TPuntoProyZona pz;
    ASSERT_TRUE(p.Proyeccion_a_ProyZona(v, pz));
    EXPECT_STREQ(pz.zona.c_str(), "--") << v.x << " " << v.y;
    if (!std::isnan(v.x)) {
      EXPECT_EQ(pz.x, v.x);
    }
    EXPECT_EQ(pz.y, v.y);
  }
  for (const char* zona : {"--", ""}) {
    TPuntoProyZona pz;
    pz.x = -1234.5;
    pz.y = 2500000;
    pz.z = 7;
    pz.zona = zona;
    vector3D v(0, 0, 0);
    ASSERT_TRUE(p.ProyZona_a_Proyeccion(pz, v));
    EXPECT_EQ(v.x, -1234.5);
    EXPECT_EQ(v.y, 2500000);
    EXPECT_EQ(v.z, 7);
  }
}

// A zone text that names no square is refused and the output is left alone.
void Comprueba_Rechazos(const TProyeccionVirtual& p, std::initializer_list<const char*> zonas) {
  for (const char* zona : zonas) {
    TPuntoProyZona pz;
    pz.x = 100;
    pz.y = 200;
    pz.zona = zona;
    vector3D v(-7, -7, -7);
    EXPECT_FALSE(p.ProyZona_a_Proyeccion(pz, v)) << zona;
    EXPECT_EQ(v.x, -7) << zona;
  }
}

}  // namespace

TEST(ProyeccionBNG, GridLettersOfKnownReferencesBothWays) {
  const Referencia refs[] = {
      {"SV", 0, 0, 0, 0},
      {"TQ", 30000, 80000, 530000, 180000},
      {"TG", 51409.903, 13177.27, 651409.903, 313177.27},
      {"NN", 16671, 71259, 216671, 771259},
      {"NT", 25000, 73000, 325000, 673000},
      {"SK", 35000, 87000, 435000, 387000},
      {"SW", 34000, 25000, 134000, 25000},
      {"HP", 40000, 10000, 440000, 1210000},
      {"JM", 99999.5, 99999.5, 699999.5, 1299999.5},
      {"CE", 5, 5, 400005, 1900005},  // the last square row and column of the table
  };
  Comprueba_Referencias(TProyeccion_TM_BNG(), refs, sizeof refs / sizeof refs[0]);
  Comprueba_Fuera(TProyeccion_TM_BNG(), 1500000, 2000000);
  // Lower-case letters and blanks around them are read too.
  TPuntoProyZona pz;
  pz.x = 30000;
  pz.y = 80000;
  pz.zona = " tq ";
  vector3D v(0, 0, 0);
  ASSERT_TRUE(TProyeccion_TM_BNG().ProyZona_a_Proyeccion(pz, v));
  EXPECT_EQ(v.x, 530000);
  EXPECT_EQ(v.y, 180000);
  Comprueba_Rechazos(TProyeccion_TM_BNG(), {"T", "TQX", "TI", "IT", "T1", "T-", "-"});
}

TEST(ProyeccionIrish, GridLettersOfKnownReferencesBothWays) {
  const Referencia refs[] = {
      {"V", 0, 0, 0, 0},
      {"O", 15904, 34671, 315904, 234671},
      {"W", 67000, 71000, 167000, 71000},
      {"J", 33000, 74000, 333000, 374000},
      {"M", 29000, 25000, 129000, 225000},
      {"C", 39000, 58000, 239000, 458000},
      {"D", 99999.5, 99999.5, 399999.5, 499999.5},
  };
  Comprueba_Referencias(TProyeccion_TM_Irish(), refs, sizeof refs / sizeof refs[0]);
  Comprueba_Fuera(TProyeccion_TM_Irish(), 400000, 500000);
  // Letters of the fifth column, and two-letter texts, name no Irish square.
  Comprueba_Rechazos(TProyeccion_TM_Irish(), {"Z", "E", "K", "P", "U", "I", "OO", "1"});
}

TEST(ProyeccionRejillaNacional, FixedParametersNamesAndCopies) {
  Carga_Tabla_Datums();
  struct Caso {
    std::unique_ptr<TProyeccionVirtual> proy;
    int tipo;
    const char* nombre;
    double lon0, lat0, fn, fe, k0, a;
  } casos[] = {
      {std::unique_ptr<TProyeccionVirtual>(Crea_Proyeccion_Interna(6)), 6, "BGN (British National Grid)", -2, 49,
       -100000, 400000, 0.9996012717, 6377563.396},
      {std::unique_ptr<TProyeccionVirtual>(Crea_Proyeccion_Interna(7)), 7, "Irish Grid", -8, 53.5, 250000, 200000,
       1.000035, 6377340.189},
  };
  for (Caso& c : casos) {
    ASSERT_TRUE(c.proy);
    auto* tm = dynamic_cast<TProyeccionTransversalMercator*>(c.proy.get());
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->tipo, c.tipo);
    EXPECT_STREQ(tm->Nombre_ID().c_str(), c.nombre);
    EXPECT_STREQ(tm->Nombre_Trad().c_str(), c.nombre);
    EXPECT_EQ(tm->datos_tm.lon0, c.lon0);
    EXPECT_EQ(tm->datos_tm.lat0, c.lat0);
    EXPECT_EQ(tm->datos_tm.falso_norte, c.fn);
    EXPECT_EQ(tm->datos_tm.falso_este, c.fe);
    EXPECT_EQ(tm->datos_tm.k0, c.k0);
    // The preferred datum is the grid's own, on its Airy ellipsoid.
    ASSERT_GE(tm->datum_preferido, 0) << c.nombre;
    EXPECT_NEAR(Datums[tm->datum_preferido].a, c.a, 1e-3) << c.nombre;
    EXPECT_TRUE(tm->Proyeccion_Publica(false));
    EXPECT_TRUE(tm->Proyeccion_Con_Sistema_Publico());
    EXPECT_TRUE(tm->Usa_Str_Zonas());
    TParamsProy lista;
    tm->GetParams(lista, true);
    tm->GetParams(lista, false);
    EXPECT_EQ(lista.Numero(), 0);
    DString imp("X,");
    tm->Guarda_IMP(imp);
    EXPECT_STREQ(imp.c_str(), "X,");
    // Calibration words never change the fixed grid.
    Vector<DString> palabras;
    for (const char* p : {"TM", "9", "9", "9", "9", "9", "9"}) palabras.Anyade(DString(p));
    EXPECT_TRUE(tm->Lee_IMP(palabras));
    EXPECT_TRUE(tm->Lee_OZI(palabras));
    EXPECT_EQ(tm->datos_tm.k0, c.k0);
    // The self-test passes on the grid's check point.
    DString texto;
    EXPECT_TRUE(tm->Verifica(texto)) << c.nombre << ": " << texto.c_str();
    // A copy is of the same class, keeps the parameters it was given, and compares equal.
    tm->datos_tm.falso_este += 1;
    std::unique_ptr<TProyeccionVirtual> copia(tm->CreaCopia());
    EXPECT_EQ(typeid(*copia), typeid(*tm));
    EXPECT_EQ(static_cast<TProyeccionTransversalMercator&>(*copia).datos_tm.falso_este, c.fe + 1);
    EXPECT_TRUE(*copia == *tm);
    EXPECT_TRUE(copia->Verifica(texto) == false);  // moved by a metre: the check point fails
  }
}

TEST(ProyeccionBNG, DegreesToGridLettersOfTheWorkedExample) {
  Carga_Tabla_Datums();
  TProyeccion_TM_BNG bng;
  ASSERT_GE(bng.datum_preferido, 0);
  // 52 39 27.2531 N, 1 43 4.5177 E on the Airy ellipsoid is TG 51409.903 13177.270.
  TPuntoGrados g(1 + 43 / 60.0 + 4.5177 / 3600, 52 + 39 / 60.0 + 27.2531 / 3600);
  vector3D v(0, 0, 0);
  ASSERT_TRUE(bng.Grados_a_Proyeccion(g, v, bng.datum_preferido));
  TPuntoProyZona pz;
  ASSERT_TRUE(bng.Proyeccion_a_ProyZona(v, pz));
  EXPECT_STREQ(pz.zona.c_str(), "TG");
  EXPECT_NEAR(pz.x, 51409.903, 1e-3);
  EXPECT_NEAR(pz.y, 13177.270, 1e-3);
  ASSERT_TRUE(bng.ProyZona_a_Proyeccion(pz, v));
  TPuntoGrados h;
  ASSERT_TRUE(bng.Proyeccion_a_Grados(v, h, bng.datum_preferido));
  EXPECT_NEAR(h.x, g.x, 1e-9);
  EXPECT_NEAR(h.y, g.y, 1e-9);
}
