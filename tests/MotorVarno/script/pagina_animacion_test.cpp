// The track-animation page: its time base and position arrays, the sprites of its tracks,
// the copy of the fixed pictures and the failures it reports.
#include "MotorVarno/script/pagina_animacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "support/TestSupport.h"

namespace {

// A track of n samples every paso seconds from t0, moving 10 pixels right per sample.
TVolAnimacioWeb* Vuelo(const char* piloto, double t0, int n, double paso) {
  auto* v = new TVolAnimacioWeb(DString(piloto), TStringNomFitx(""));
  for (int i = 0; i < n; i++) {
    TTemps t;
    t.SetSegs1970(t0 + i * paso);
    auto* p = new TPuntAnimacioWeb(t);
    p->x = 100 + 10 * i;
    p->y = 50;
    v->Anyade_Punt(*p);
  }
  return v;
}

std::string Linea(const std::string& pagina, const std::string& inicio) {
  size_t p = pagina.find(inicio);
  if (p == std::string::npos) return "";
  return pagina.substr(p, pagina.find("\r\n", p) - p);
}

class PaginaAnimacion : public ::testing::Test {
 protected:
  void SetUp() override {
    TPaginaAnimacion::carpeta_web = (varno_test::DataDir() + "/symbols/web").c_str();
    icono_ajuste = Config.tiempo_real.Nom_Bitmap_MovingMapAnim.Get();
    Config.tiempo_real.Nom_Bitmap_MovingMapAnim = "missing.png";  // tracks without a readable icon
  }
  void TearDown() override {
    TPaginaAnimacion::carpeta_web = "";
    Config.tiempo_real.Nom_Bitmap_MovingMapAnim = icono_ajuste;
  }
  varno_test::TempDir dir;
  DString icono_ajuste;
};

TEST_F(PaginaAnimacion, TimeBaseAndPositions) {
  const double t0 = 1600000000;
  TPaginaAnimacion p;
  p.Imagen_JPEG(TStringNomFitx(dir.file("vuelo.jpg").c_str()));
  p.Anyade_Vuelo(*Vuelo("Ann <&>", t0, 10, 10));
  p.Anyade_Vuelo(*Vuelo("Bob", t0 + 60, 5, 10));
  p.Anyade_Vuelo(*Vuelo("Two", t0, 2, 500));  // counts for nothing, still gets positions
  DString error;
  ASSERT_TRUE(p.Create(TStringNomFitx(dir.file("vuelo.html").c_str()), error)) << error.c_str();
  const std::string t = varno_test::ReadFile(dir.file("vuelo.html"));
  // 100 s from the first start to the last end: samples at 0, 10, ... 100 s.
  EXPECT_EQ(Linea(t, "var iSamplesPerTrack"), "var iSamplesPerTrack = 11; // track specific");
  EXPECT_EQ(Linea(t, "var iMillisecondsBetweenSamples"), "var iMillisecondsBetweenSamples = 10000; // track specific");
  EXPECT_EQ(Linea(t, "var iMillisecondsFirstSample"),
            "var iMillisecondsFirstSample = 1600000000000.0; // track specific");
  EXPECT_EQ(Linea(t, "x[0] ="), "x[0] = new Array (100,100,110,120,130,140,150,160,170,180,190,-1,-1);");
  // The second track starts at sample 6: its first valid position leads, then -1 before it.
  EXPECT_EQ(Linea(t, "x[1] ="), "x[1] = new Array (100,-1,-1,-1,-1,-1,-1,100,110,120,130,140,-1);");
  EXPECT_EQ(Linea(t, "x[2] ="), "x[2] = new Array (100,100,100,100,100,100,101,101,101,101,101,102,-1);");
  EXPECT_EQ(Linea(t, "y[1] ="), "y[1] = new Array (50,-1,-1,-1,-1,-1,-1,50,50,50,50,50,-1);");
  EXPECT_NE(t.find("src=\"vuelo.jpg\""), std::string::npos);
  EXPECT_NE(t.find("id=\"sprite2\" class=\"sprite\" src=\"p1.gif\""), std::string::npos);
  EXPECT_NE(t.find("> Ann &lt;&amp;&gt; </div>"), std::string::npos) << "names are text, not markup";
  for (const char* g : {"p1.gif", "nod.gif", "att.gif", "ico_play.gif", "ico_toggleloop.gif"})
    EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file(g).c_str())) << g;

  // A long span keeps to 3000 samples with the interval grown by whole seconds, still
  // reaching the last interval of the span.
  struct Largo {
    double span;
    int muestras, intervalo;
  } largos[] = {{40000, 2858, 14}, {29990, 3000, 10}, {30000, 2728, 11}, {89997, 3000, 30}, {90000, 2904, 31}};
  for (const Largo& c : largos) {
    TPaginaAnimacion largo;
    largo.Anyade_Vuelo(*Vuelo("Long", t0, 3, c.span / 2));
    largo.Calcula_Tiempos_IniFin();
    EXPECT_EQ(largo.num_muestras, c.muestras) << c.span;
    EXPECT_EQ(largo.intervalo, c.intervalo) << c.span;
  }

  // No track of more than 2 points: no samples, only the leading and closing numbers.
  TPaginaAnimacion corto;
  corto.Anyade_Vuelo(*Vuelo("Short", t0, 2, 10));
  ASSERT_TRUE(corto.Create(TStringNomFitx(dir.file("corto.html").c_str()), error)) << error.c_str();
  const std::string c = varno_test::ReadFile(dir.file("corto.html"));
  EXPECT_EQ(Linea(c, "var iSamplesPerTrack"), "var iSamplesPerTrack = 0; // track specific");
  EXPECT_EQ(Linea(c, "x[0] ="), "x[0] = new Array (-1,-1);");
}

// The walk along the points gives what the lookup of each time on its own gives: uneven
// steps, repeated times, samples off the points' grid, before and after the track.
TEST_F(PaginaAnimacion, TheWalkAlongThePointsAgreesWithTheLookupOfEachTime) {
  struct Caso {
    std::vector<double> tiempos;
    double inicio;
    int intervalo, n;
  } casos[] = {
      {{0, 7, 7, 30, 31, 90, 200}, -15, 10, 25},
      {{0, 100}, 0, 10, 11},
      {{5, 5, 5, 6}, 0, 1, 8},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.5, 3, 5},
  };
  for (const Caso& c : casos) {
    TVolAnimacioWeb v(DString("w"), TStringNomFitx(""));
    for (size_t i = 0; i < c.tiempos.size(); i++) {
      TTemps t;
      t.SetSegs1970(1600000000 + c.tiempos[i]);
      auto* p = new TPuntAnimacioWeb(t);
      p->x = (int)(i * 37 % 11) * 13 - 20;
      p->y = (int)i * -7;
      v.Anyade_Punt(*p);
    }
    std::vector<int> xs, ys;
    v.Calcula_Posiciones(1600000000 + c.inicio, c.intervalo, c.n, xs, ys);
    ASSERT_EQ(xs.size(), (size_t)c.n);
    for (int k = 0; k < c.n; k++) {
      int x, y;
      v.Calcula_Posicion_Tiempo(1600000000 + c.inicio + (double)k * c.intervalo, x, y);
      EXPECT_EQ(xs[k], x) << c.tiempos.size() << " sample " << k;
      EXPECT_EQ(ys[k], y) << c.tiempos.size() << " sample " << k;
    }
  }
}

TEST_F(PaginaAnimacion, Failures) {
  DString error;
  // A page that cannot be written says so and writes nothing.
  TPaginaAnimacion p;
  EXPECT_FALSE(p.Create(TStringNomFitx(dir.file("no/such/page.html").c_str()), error));
  EXPECT_NE(std::string(error.c_str()).find("no/such/page.html"), std::string::npos) << error.c_str();

  // A missing fixed picture fails the export but leaves the page.
  TPaginaAnimacion::carpeta_web = dir.file("nada").c_str();
  EXPECT_FALSE(p.Create(TStringNomFitx(dir.file("page.html").c_str()), error));
  EXPECT_EQ(std::string(error.c_str()), "No se encuentra el archivo " + dir.file("nada") + "/p1.gif");
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("page.html").c_str()));

  // A page in the pictures' own folder copies nothing and succeeds.
  TPaginaAnimacion::carpeta_web = dir.path().c_str();
  for (const char* g : {"p1.gif", "nod.gif", "att.gif", "ico_ff.gif", "ico_first.gif", "ico_last.gif",
                        "ico_pause.gif", "ico_play.gif", "ico_rew.gif", "ico_stop.gif", "ico_toggleloop.gif"})
    varno_test::WriteFile(dir.file(g), "gif");
  EXPECT_TRUE(p.Create(TStringNomFitx(dir.file("page.html").c_str()), error)) << error.c_str();
  EXPECT_EQ(varno_test::ReadFile(dir.file("p1.gif")), "gif");
}

}  // namespace
