// Text POI lists: GeoNames and BDNyme lines into point entities whose layer the ".prt"
// relation gives, the lines skipped with their warning, and a list without its ".prt".
#include "mapfactory/txtMapParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/mapImportRX.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/coordenadas/tabla_datums_prueba.h"

namespace {

struct Avisos {
  std::vector<std::pair<int, std::string>> vistos;
  Avisos() {
    CallbackWarningsVarnoxis.Instala(
        [](void* c, int codigo, const char* t, int) {
          static_cast<Avisos*>(c)->vistos.emplace_back(codigo, t);
        },
        this);
  }
  ~Avisos() { CallbackWarningsVarnoxis.Instala(nullptr, nullptr); }
  std::vector<std::string> Lineas(int codigo) const {
    std::vector<std::string> r;
    for (const auto& v : vistos)
      if (v.first == codigo) r.push_back(v.second);
    return r;
  }
};

TRectCoord Rect(double lat1, double lon1, double lat2, double lon2) {
  TPuntoCoord a, b;
  a.lat = TPuntoCoord::Codifica(lat1);
  a.lon = TPuntoCoord::Codifica(lon1);
  b.lat = TPuntoCoord::Codifica(lat2);
  b.lon = TPuntoCoord::Codifica(lon2);
  return TRectCoord(a, b);
}

const char* const kPrt = "; type codes\nPPL = 4353\nHTL=5000\nZERO=0\nBIG=20000\n";

template <class T>
bool Lee_Lista_POI(const std::string& lista, const std::string& texto, TMapa& m, DString& e, int maxItems = 0,
         const char* prt = kPrt) {
  varno_test::WriteFile(lista, texto);
  if (prt) {
    std::string p = lista.substr(0, lista.rfind('.')) + ".prt";
    varno_test::WriteFile(p, prt);
  }
  TCapasPolilineasMain capas(nullptr);
  capas.Anyade_Capa(4353, "towns");
  TMonitorProc proc;
  return CTxtMapParser<T>().CreateMap(TStringNomFitx(lista.c_str()), m, capas, maxItems, Rect(40, 0, 50, 10), proc,
                                      0, 0, 0, e);
}

}  // namespace

TEST(TxtMapParser, GeoNamesLinesAreReadRawIntoTheirLayers) {
  varno_test::TempDir d;
  Avisos avisos;
  const std::string lineas[] = {
      "1\tInn\tInn\t\t41.5\t2.25\tS\tHTL",                                           // 8 columns
      "2\t Vila \tv\t\t48.8566\t2.35\tP\tPPL\t\t\t\t\t\t\t\t123\t\t\t",                // altitude, column 15
      "3\t\tx\t\t41.6\t3.7\tP\tPPL",                                                 // no name: columns in place
      ";4\tSemi\tcolon\t\t42\t3\tP\tPPL",                                             // ";" is data
      "VOID",                                                                        // a bad line, not the end
      "5\tFar\tf\t\t60\t3\tP\tPPL",                                                  // outside the rectangle
      "6\tOdd\to\t\t42\t3\tP\tXYZ",                                                  // no translation
      "7\tNil\tn\t\t42\t3\tP\tZERO",                                                 // layer 0
      "8\tHuge\th\t\t42\t3\tP\tBIG",                                                 // above 16383
      "9\tShort\t42\t3",                                                             // too few columns
      "10\tLast\tl\t\t45\t5\tP\tPPL"};
  std::string texto;
  for (const std::string& l : lineas) texto += l + "\r\n";
  TMapa m(nullptr);
  DString e;
  ASSERT_TRUE(Lee_Lista_POI<CGeoNames>(d.file("g.txt"), texto + "\n\n", m, e)) << e.c_str();
  TMapaVectorial* v = m.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  struct Esperada {
    const char* nombre;
    int capa;
    int32_t lat, lon;
    float altura;
    int id;
  } esperadas[] = {{"Inn", 5000, 247557142, 13421772, 0, 0},
                   {"Vila", 4353, 291440971, 14018296, 123, 1},
                   {"", 4353, 248153665, 22071359, 0, 2},
                   {"Semi", 4353, 250539758, 17895697, 0, 3},
                   {"Last", 4353, 268435456, 29826161, 0, 10}};
  ASSERT_EQ(v->cjto.Numero(), 5);
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    const TPolilineaCoords& l = v->cjto.lineas[i];
    EXPECT_EQ(l.tipo_linea, TIPO_LINEA_PUNTO);
    EXPECT_STREQ(l.nombre.c_str(), esperadas[i].nombre);
    EXPECT_EQ(l.capa_id, esperadas[i].capa);
    EXPECT_EQ(l.Punto(0).lat, esperadas[i].lat);
    EXPECT_EQ(l.Punto(0).lon, esperadas[i].lon);
    EXPECT_EQ(l.Punto(0).altura, esperadas[i].altura);
    EXPECT_EQ(l.id_entidad, esperadas[i].id);
  }
  std::vector<std::string> malas;
  for (int i : {4, 5, 6, 7, 8, 9}) malas.push_back(std::string("Could'nt add line : ") + lineas[i]);
  EXPECT_EQ(avisos.Lineas(20101), malas);
  EXPECT_DOUBLE_EQ(v->Escala_Mpix(), 0.4);
}

TEST(TxtMapParser, BDNymeLinesMeetCs2csAndShortLinesAreSkipped) {
  if (!varno_test::HaveTool("cs2cs")) GTEST_SKIP() << "proj-bin missing";
  Carga_Tabla_Datums();
  DString error;
  if (ListaProyecciones->Numero() == 0) {
    ASSERT_TRUE(ListaProyecciones->Init(error)) << error.c_str();
  }
  varno_test::TempDir d;
  Avisos avisos;
  // Easting and northing in decametres, Lambert II etendu.
  const std::pair<int, int> puntos[] = {{60000, 242800}, {80000, 180000}, {70000, 200000}};
  auto linea = [](int e, int n, const char* nombre, const char* tipo) {
    char b[200];
    std::snprintf(b, sizeof b, "%-8s%-5s%06d%06d%-70s%-4s%-3s%-4s%-8s", "FR000001", "C0001", e, n, nombre, tipo,
                  "abc", "defg", "hijklmno");
    return std::string(b);
  };
  std::string texto;
  for (const auto& p : puntos) texto += linea(p.first, p.second, "  Lieu dit  ", "PPL") + "\n";
  const std::string corta = linea(60000, 242800, "Court", "PPL").substr(0, 113);
  texto += corta + "\n";
  TMapa m(nullptr);
  DString e;
  ASSERT_TRUE(Lee_Lista_POI<CBDNyme>(d.file("b.txt"), texto, m, e)) << e.c_str();
  TMapaVectorial* v = m.GetMapaVectorialEd();
  ASSERT_EQ(v->cjto.Numero(), 3);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    const auto r = varno_test::Run("echo '" + std::to_string(puntos[i].first * 10) + " " +
                                   std::to_string(puntos[i].second * 10) +
                                   "' | cs2cs -f %.9f EPSG:27572 EPSG:4326");
    double lat = 0, lon = 0;
    ASSERT_EQ(std::sscanf(r.output.c_str(), "%lf %lf", &lat, &lon), 2) << r.output;
    const TPuntoCoord& p = v->cjto.lineas[i].Punto(0);
    const double dn = (p.Lat() - lat) * 111320, de = (p.Lon() - lon) * 111320 * std::cos(lat * M_PI / 180);
    EXPECT_LT(std::hypot(dn, de), 5.0) << p.Lat() << " " << p.Lon() << " vs " << lat << " " << lon;
    EXPECT_STREQ(v->cjto.lineas[i].nombre.c_str(), "Lieu dit");
    EXPECT_EQ(v->cjto.lineas[i].capa_id, 4353);
  }
  EXPECT_EQ(avisos.Lineas(20101), std::vector<std::string>{"Could'nt add line : " + corta});
}

TEST(TxtMapParser, TheItemLimitAndAListWithoutItsFieldStyleFile) {
  varno_test::TempDir d;
  Avisos avisos;
  std::string texto;
  for (int i = 0; i < 15; i++) texto += std::to_string(i) + "\tP\tp\t\t42\t3\tP\tPPL\n";
  TMapa m(nullptr);
  DString e;
  ASSERT_TRUE(Lee_Lista_POI<CGeoNames>(d.file("g.txt"), texto, m, e, 10)) << e.c_str();
  EXPECT_EQ(m.GetMapaVectorialEd()->cjto.Numero(), 10);

  // The importer told to read the list cannot: the run ends, naming the missing file.
  TMapImportRX imp{TStringNomFitx(d.file("x.creator").c_str())};
  imp.carpetaTemp = (d.path() + "/").c_str();
  imp.formatoFuentes = 2;
  imp.POIMap = "sin";
  imp.POIMapFormat = "GeoNames";
  imp.rectangulo = Rect(40, 0, 50, 10);
  varno_test::WriteFile(d.file("sin.txt"), texto);
  TMapa poi(nullptr);
  TListaCapas noUsar;
  DString extras;
  TMonitorProc proc;
  e = "";
  EXPECT_FALSE(imp.Crea_Mapa_PI(poi, noUsar, extras, proc, e));
  EXPECT_NE(std::string(e.c_str()).find(d.file("sin.prt")), std::string::npos) << e.c_str();
  varno_test::WriteFile(d.file("sin.prt"), kPrt);
  e = "";
  EXPECT_TRUE(imp.Crea_Mapa_PI(poi, noUsar, extras, proc, e)) << e.c_str();
  EXPECT_EQ(poi.GetMapaVectorialEd()->cjto.Numero(), 15);
}
