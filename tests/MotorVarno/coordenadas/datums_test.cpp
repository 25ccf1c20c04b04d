// The datum table: the shipped file, name lookup, table files of every version, editing and
// saving, grid binding, and the datum transformation.
#include "MotorVarno/coordenadas/datums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/fichero_bin.h"
#include "MotorVarno/coordenadas/lista_combo.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "rejilla_ntv2_prueba.h"
#include "support/TestSupport.h"
#include "tabla_datums_prueba.h"

namespace {

// A table file: version, count and rows (name, top, 1/f, a, shifts, alias, ECW name).
struct Fila {
  std::string nombre;
  double inv_f, a;
};
std::string Tabla(int32_t version, int32_t cuenta, const std::vector<Fila>& filas) {
  std::string s;
  auto i32 = [&s](int32_t v) { s.append((const char*)&v, 4); };
  auto dbl = [&s](double v) { s.append((const char*)&v, 8); };
  auto txt = [&s](const std::string& t) {
    uint16_t n = (uint16_t)t.size();
    s.append((const char*)&n, 2);
    s += t;
    s += '\0';
  };
  i32(version);
  i32(cuenta);
  for (const Fila& f : filas) {
    txt(f.nombre);
    i32(-1);
    dbl(f.inv_f);
    dbl(f.a);
    dbl(1);
    dbl(2);
    dbl(3);
    txt("alias one;alias two");
    if (version >= 2) txt("ECW");
  }
  return s;
}

int Busca(const char* t) { return Datums.Obten_Datum_Str(t); }

}  // namespace

TEST(Datums, ShippedTableAndNameLookup) {
  Carga_Tabla_Datums();
  ASSERT_GT(Datums.Numero(), 10);
  EXPECT_EQ(Datums.primer_usuario, Datums.Numero());
  const TDatum& w = Datums[0];
  EXPECT_STREQ(w.nombre.c_str(), "WGS 84");
  EXPECT_NEAR(w.b, 6356752.314245, 1e-6);
  EXPECT_NEAR(w.e2, 0.00669437999014, 1e-14);
  EXPECT_NEAR(w.ep2, 0.00673949674228, 1e-14);
  EXPECT_NEAR(w.c, 6399593.625758, 1e-6);
  int ed50 = Busca("European 1950"), e79 = Busca("European 1979");
  ASSERT_GT(ed50, 0);
  ASSERT_GT(e79, 0);
  struct Caso {
    const char* texto;
    int fila;
  } casos[] = {
      {"  wgs_84 ", 0}, {"WGS84", 0}, {"WGS-84", 0}, {"World Geodetic System 1984", 0},
      {"wgs-84", -1}, {"wgs84", 0} /* its ECW name */, {"Europeo 1979", e79}, {"ED50", ed50}, {"ed50", ed50}, {"European_1950", ed50},
      {"Auto Shift", 0}, {"Auto Shift whatever", 0}, {"", -1}, {nullptr, -1}, {"Nowhere 1900", -1},
  };
  for (const Caso& c : casos) EXPECT_EQ(Busca(c.texto), c.fila) << (c.texto ? c.texto : "null");
  EXPECT_EQ(Datums.Obten_Datum_Geotiff("GCS_Datum_D_European_1979"), e79);
  EXPECT_EQ(Datums.Obten_Datum_Geotiff("D_WGS_1984"), 0);
  EXPECT_EQ(Datums.Obten_Datum_Geotiff("gcs_WGS_1984"), -1);  // prefixes are case-sensitive
  // ESRI names, through the aliases, case and underscores ignored.
  struct Esri {
    const char* texto;
    const char* datum;
  } esri[] = {{"GCS_Australian_1966", "AGD66"},
              {"D_Australian_1966", "AGD66"},
              {"GCS_New_Zealand_1949", "NZGD49"},
              {"GCS_GDA_1994", "GDA94"},
              {"GCS_Datum_73", "Datum 73"},
              {"d_north_american_1927", "NAD 27"},
              {"D_North American_1983", "NAD 83"},
              {"GCS_South_American_1969", "SAD69"},
              {"GCS_Deutsches_Hauptdreiecksnetz", "DHDN"}};
  for (const Esri& e : esri) {
    ASSERT_GT(Busca(e.datum), 0) << e.datum;
    EXPECT_EQ(Datums.Obten_Datum_Geotiff(e.texto), Busca(e.datum)) << e.texto;
  }

  Ajuste_Set_Int("Coordenadas", "Datum", ed50);
  EXPECT_EQ(Busca("Auto Shift"), ed50);
  EXPECT_STREQ(Datums.Indica_Datum_Usado_Internal().c_str(), "European 1950");
  EXPECT_STREQ(Datums.Linea_Datum_Usado_Internal().c_str(), "G  European 1950\r\n");
  EXPECT_STREQ(Datums.Indica_Datum_Usado_Display().c_str(), "WGS 84");
  Ajuste_Set_Int("Coordenadas", "Datum", 999);
  EXPECT_EQ(Datums.Indice_Interno(), 0);
  Ajustes_Vacia_Memoria();
}

// Flight loggers name a track's datum by a two-hex-digit number: every shipped row has its own.
TEST(Datums, ShippedRowsCarryDistinctLoggerNumbers) {
  Carga_Tabla_Datums();
  ASSERT_LE(Datums.Numero(), 256);
  EXPECT_EQ(Datums.Datum_Top_a_QRB(0), 0);
  for (int i = 0; i < Datums.Numero(); i++) {
    EXPECT_EQ(Datums[i].num_top, i) << Datums[i].nombre.c_str();
    EXPECT_EQ(Datums.Datum_Top_a_QRB(Datums[i].num_top), i);
  }
  EXPECT_EQ(Datums.Datum_Top_a_QRB(255), -1);
}

TEST(Datums, TableFileVersionsAndErrors) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  struct Caso {
    const char* nombre;
    std::string bytes;
    bool ok;
    const char* error;
    int filas;
  } casos[] = {
      {"v3", Tabla(3, 2, {{"Uno", 300, 6378000}, {"Dos", 299, 6377000}}), true, "", 2},
      {"v1", Tabla(1, 1, {{"Bogot\xE1", 300, 6378000}}), true, "", 1},
      {"v0", Tabla(0, 1, {{"Cero", 300, 6378000}}), true, "", 1},
      {"vneg", Tabla(-5, 1, {{"Neg", 300, 6378000}}), true, "", 1},
      {"v4", Tabla(4, 1, {{"X", 300, 6378000}}), false, "Version error in datumsb.dat", 0},
      {"n1001", Tabla(3, 1001, {}), false, "n error in datumsb.dat", 0},
      {"nneg", Tabla(3, -1, {}), false, "n error in datumsb.dat", 0},
      {"short", Tabla(3, 3, {{"Uno", 300, 6378000}}), false, "n error in datumsb.dat", 1},
      {"invf", Tabla(3, 3, {{"Uno", 300, 6378000}, {"Mala", -300, 6378000}, {"Tres", 300, 1}}), false,
       "inv_v error in datumsb.dat", 2},
  };
  for (const Caso& c : casos) {
    varno_test::WriteFile(dir.file(c.nombre), c.bytes);
    TListaDatums t("a", "b");
    DString error;
    EXPECT_EQ(t.LeeBin(TStringNomFitx(dir.file(c.nombre).c_str()), error), c.ok) << c.nombre;
    if (!c.ok) {
      EXPECT_STREQ(error.c_str(), c.error) << c.nombre;
    }
    EXPECT_EQ(t.Numero(), c.filas) << c.nombre;
  }
  TListaDatums t("a", "b");
  DString error;
  ASSERT_TRUE(t.LeeBin(TStringNomFitx(dir.file("v1").c_str()), error));
  EXPECT_STREQ(t[0].nombre.c_str(), "Bogot\xC3\xA1");  // 8-bit text read as UTF-8
  EXPECT_EQ(t[0].lista_alias.Numero(), 2);
  EXPECT_STREQ(t[0].lista_alias[1].c_str(), "alias two");
  EXPECT_STREQ(t[0].nombre_ecw.c_str(), "");
  EXPECT_FALSE(t.LeeBin(TStringNomFitx(dir.file("missing.dat").c_str()), error));
  EXPECT_STREQ(error.c_str(), "Error opening missing.dat");
}

TEST(Datums, EditingSavingAndReloading) {
  Carga_Tabla_Datums();
  varno_test::TempDir programa, usuario;
  varno_test::WriteFile(programa.file("datumsb.dat"), varno_test::ReadFile(varno_test::DataDir() + "/datumsb.dat"));
  TStringNomFitx::Set_this_Path_Exe(programa.file("varnoxis").c_str());
  TStringNomFitx::Set_this_Path_de_AppData(usuario.path().c_str());
  TListaDatums t("datumsb.dat", "datumsbp.dat");
  DString error;
  ASSERT_TRUE(t.Lee(error));
  int k = t.Numero();
  EXPECT_EQ(t.Crea_Nuevo("New Datum"), k);
  EXPECT_EQ(t[k].a, t[0].a);
  EXPECT_EQ(t[k].c, t[0].c);
  EXPECT_FALSE(t[k].rejilla);
  t[k].dx = 12.5;
  t.Elimina(0);
  EXPECT_EQ(t.Numero(), k + 1);
  t.Elimina(k + 5);
  t.Guarda();
  EXPECT_EQ(t.Numero(), k + 1);
  EXPECT_EQ(t.primer_usuario, k);
  EXPECT_STREQ(t[k].nombre.c_str(), "New Datum");
  EXPECT_EQ(t[k].dx, 12.5);
  EXPECT_TRUE(std::filesystem::exists(usuario.file("datumsbp.dat")));
  t.Elimina(k);
  t.Guarda();
  EXPECT_EQ(t.Numero(), k);  // an empty user table is still a table

  TDatum d;
  d.nombre = "Twenty characters ok";
  EXPECT_STREQ(d.NomDatumECW().c_str(), "Twenty characte");
  d.nombre = "Short";
  EXPECT_STREQ(d.NomDatumECW().c_str(), "Short");
  d.nombre_ecw = "ECWNAME";
  EXPECT_STREQ(d.NomDatumECW().c_str(), "ECWNAME");

  // The shipped table is missing.
  TStringNomFitx::Set_this_Path_Exe(usuario.file("varnoxis").c_str());
  TListaDatums vacia("datumsb.dat", "datumsbp.dat");
  EXPECT_FALSE(vacia.Lee(error));
  EXPECT_STREQ(error.c_str(), "Error reading file DATUMSB.DAT Error opening datumsb.dat");
  Datums.Vacia();
}

TEST(Datums, MolodenskyAndItsShortcuts) {
  Carga_Tabla_Datums();
  int ed50 = Busca("European 1950");
  struct Caso {
    double lon, lat;
    int desde, hasta;
    bool cambia;
  } casos[] = {
      {2, 41, ed50, ed50, false}, {2, 41, -1, -1, false}, {2, 41, -1, 0, false},
      {2, 89.99995, ed50, 0, false}, {2, 41, ed50, 0, true}, {2, 41, 0, ed50, true},
  };
  for (const Caso& c : casos) {
    TPuntoGrados p(c.lon, c.lat, 7);
    DString error;
    EXPECT_TRUE(Transforma_Grados_Datum(p, c.desde, c.hasta, error));
    EXPECT_EQ(p.x != c.lon || p.y != c.lat, c.cambia) << c.desde << "->" << c.hasta;
    EXPECT_EQ(p.altura, 7);
  }
  // ED50 to WGS 84 near Barcelona moves about 90 m west and 110 m south... and back.
  TPuntoGrados p(2, 41);
  DString error;
  ASSERT_TRUE(Transforma_Grados_Datum(p, ed50, 0, error));
  EXPECT_NEAR((p.x - 2) * 84000, -94, 10);
  EXPECT_NEAR((p.y - 41) * 111000, -110, 15);
  ASSERT_TRUE(Transforma_Grados_Datum(p, 0, ed50, error));
  EXPECT_NEAR(p.x, 2, 1e-7);
  EXPECT_NEAR(p.y, 41, 1e-7);
  // A setting that names no row is repaired to row 0.
  Ajuste_Set_Int("Coordenadas", "Datum", 5000);
  TPuntoGrados q(2, 41);
  EXPECT_TRUE(Transforma_Grados_Datum(q, -1, 0, error));
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", -7), 0);
  Ajustes_Vacia_Memoria();
}

TEST(Datums, BoundGridIsUsedInsideAndMolodenskyOutside) {
  Carga_Tabla_Datums();
  varno_test::TempDir programa;
  varno_test::WriteFile(programa.file("datumsb.dat"), varno_test::ReadFile(varno_test::DataDir() + "/datumsb.dat"));
  std::filesystem::create_directory(programa.file("datumgrids"));
  auto cien = [](int, int, float& dlat, float& dlon) {
    dlat = 100;
    dlon = -100;
  };
  rejilla_prueba::SubRejilla g{40, 42, 3, 1, 1, cien};
  varno_test::WriteFile(programa.file("datumgrids/a.gsb"), rejilla_prueba::Fichero({g}, "ED50", "WGS 84"));
  varno_test::WriteFile(programa.file("datumgrids/b.GSB"), rejilla_prueba::Fichero({g}, "NAD27", "ED50"));
  varno_test::WriteFile(programa.file("datumgrids/c.gsb"), "not a grid");
  TStringNomFitx::Set_this_Path_Exe(programa.file("varnoxis").c_str());
  Datums.Vacia();
  DString error;
  ASSERT_TRUE(Datums.Lee(error));
  int ed50 = Busca("ED50"), nad27 = Busca("NAD27");
  ASSERT_TRUE(Datums[ed50].rejilla);
  EXPECT_FALSE(Datums[nad27].rejilla);  // its target is not row 0

  TPuntoGrados dentro(2, 41), fuera(5, 41), vuelta(2, 41);
  ASSERT_TRUE(Transforma_Grados_Datum(dentro, ed50, 0, error));
  EXPECT_NEAR(dentro.y, 41 + 100.0 / 3600, 1e-12);
  EXPECT_NEAR(dentro.x, 2 + 100.0 / 3600, 1e-12);
  ASSERT_TRUE(Transforma_Grados_Datum(vuelta, 0, ed50, error));
  EXPECT_NEAR(vuelta.y, 41 - 100.0 / 3600, 1e-12);
  ASSERT_TRUE(Transforma_Grados_Datum(fuera, ed50, 0, error));
  EXPECT_LT(std::fabs(fuera.y - 41) * 3600, 10);
  Datums.Vacia();
}

// ---- the datum choice in a combo box, through the list interface the windows implement

namespace {
class TListaPrueba : public TListaCombo {
 public:
  void Vacia_Lista() override { textos.clear(); }
  void Anyade_Texto(const char* t) override { textos.push_back(t); }
  int Numero_Textos() override { return (int)textos.size(); }
  DString Texto_Item(int i) override { return DString(textos[i].c_str()); }
  int Indice_Seleccionado() override { return elegido; }
  void Selecciona(int i) override { elegido = i; }
  std::vector<std::string> textos;
  int elegido = -1;
};
}  // namespace

TEST(DatumCombo, UnresolvedRecentNamesAreSkippedAndTheFirstMatchIsChosen) {
  Carga_Tabla_Datums();
  Ajuste_Set_Str("Files", "Recent_Datums", "No such datum,WGS 84");
  TListaPrueba l;
  l.textos = {"old"};
  const int wgs = Datums.Obten_Datum_Str("WGS 84");
  Datums.Rellena_Combo(&l, wgs);
  ASSERT_EQ((int)l.textos.size(), Datums.Numero() + 2);
  EXPECT_EQ(l.textos[0], "WGS 84");
  EXPECT_EQ(l.textos[1], "-----------");
  EXPECT_EQ(l.elegido, 0);
  Ajustes_Vacia_Memoria();
}

TEST(DatumCombo, AChoiceHeadsTheRecentListOfTenAtMost) {
  Carga_Tabla_Datums();
  std::string diez;
  for (int i = 1; i <= 10; i++) diez += (i > 1 ? "," : "") + std::string(Datums[i].nombre.c_str());
  Ajuste_Set_Str("Files", "Recent_Datums", diez.c_str());
  TListaPrueba l;
  l.textos = {"wgs 84", "Not a datum"};
  l.elegido = 1;
  EXPECT_EQ(Datums.Lee_Combo(&l), -1);
  EXPECT_STREQ(Ajuste_Str("Files", "Recent_Datums", "").c_str(), diez.c_str());
  l.elegido = 0;
  EXPECT_EQ(Datums.Lee_Combo(&l), Datums.Obten_Datum_Str("WGS 84"));
  std::string esperado = "wgs 84," + diez.substr(0, diez.rfind(','));
  EXPECT_STREQ(Ajuste_Str("Files", "Recent_Datums", "").c_str(), esperado.c_str());
  // Chosen again in other letters: moved to the front, not doubled.
  l.textos[0] = "WGS 84";
  Datums.Lee_Combo(&l);
  esperado = "WGS 84," + diez.substr(0, diez.rfind(','));
  EXPECT_STREQ(Ajuste_Str("Files", "Recent_Datums", "").c_str(), esperado.c_str());
  Ajustes_Vacia_Memoria();
}
