// The track-animation page: its time base and position arrays, the sprites of its tracks,
// the copy of the fixed pictures and the failures it reports.
#include "MotorVarno/script/pagina_animacion.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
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
  void SetUp() override { TPaginaAnimacion::carpeta_web = (varno_test::DataDir() + "/symbols/web").c_str(); }
  void TearDown() override { TPaginaAnimacion::carpeta_web = ""; }
  varno_test::TempDir dir;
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
  EXPECT_EQ(Linea(t, "var iSamplesPerTrack"), "var iSamplesPerTrack = 10; // track specific");
  EXPECT_EQ(Linea(t, "var iMillisecondsBetweenSamples"), "var iMillisecondsBetweenSamples = 10000; // track specific");
  EXPECT_EQ(Linea(t, "var iMillisecondsFirstSample"),
            "var iMillisecondsFirstSample = 1600000000000.0; // track specific");
  EXPECT_EQ(Linea(t, "x[0] ="), "x[0] = new Array (100,100,110,120,130,140,150,160,170,180,190,-1);");
  // The second track starts at sample 6: its first valid position leads, then -1 before it.
  EXPECT_EQ(Linea(t, "x[1] ="), "x[1] = new Array (100,-1,-1,-1,-1,-1,-1,100,110,120,130,-1);");
  EXPECT_EQ(Linea(t, "x[2] ="), "x[2] = new Array (100,100,100,100,100,100,101,101,101,101,101,-1);");
  EXPECT_EQ(Linea(t, "y[1] ="), "y[1] = new Array (50,-1,-1,-1,-1,-1,-1,50,50,50,50,-1);");
  EXPECT_NE(t.find("src=\"vuelo.jpg\""), std::string::npos);
  EXPECT_NE(t.find("id=\"sprite2\" class=\"sprite\" src=\"p1.gif\""), std::string::npos);
  EXPECT_NE(t.find("> Ann &lt;&amp;&gt; </div>"), std::string::npos) << "names are text, not markup";
  for (const char* g : {"p1.gif", "nod.gif", "att.gif", "ico_play.gif", "ico_toggleloop.gif"})
    EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file(g).c_str())) << g;

  // A long span keeps to 3000 samples with a longer interval.
  TPaginaAnimacion largo;
  largo.Anyade_Vuelo(*Vuelo("Long", t0, 3, 20000));
  largo.Calcula_Tiempos_IniFin();
  EXPECT_EQ(largo.num_muestras, 3000);
  EXPECT_EQ(largo.intervalo, 13);

  // No track of more than 2 points: no samples, only the leading and closing numbers.
  TPaginaAnimacion corto;
  corto.Anyade_Vuelo(*Vuelo("Short", t0, 2, 10));
  ASSERT_TRUE(corto.Create(TStringNomFitx(dir.file("corto.html").c_str()), error)) << error.c_str();
  const std::string c = varno_test::ReadFile(dir.file("corto.html"));
  EXPECT_EQ(Linea(c, "var iSamplesPerTrack"), "var iSamplesPerTrack = 0; // track specific");
  EXPECT_EQ(Linea(c, "x[0] ="), "x[0] = new Array (-1,-1);");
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
