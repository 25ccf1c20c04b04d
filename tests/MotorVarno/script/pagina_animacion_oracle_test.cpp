// The animation page in other programs' hands: tidy finds no error in it; jsdom runs its
// script, and at every step each sprite stands where an independent interpolation of the
// track puts it, less the sprite's offset; its arrays cover the whole span; every icon
// beside it is a GIF89a of at most 256 colours (Pillow).
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/script/pagina_animacion.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

struct TPuntoOraculo {
  int t, x, y;  // seconds after the start of the day below, pixels
};
constexpr double kDia = 1600000000;

std::vector<long long> Numeros(const std::string& linea) {
  std::vector<long long> v;
  std::string s = linea;
  for (char& c : s)
    if (c == ',' || c == '(' || c == ')' || c == ';') c = ' ';
  std::istringstream in(s);
  std::string w;
  while (in >> w)
    if (!w.empty() && (std::isdigit((unsigned char)w[0]) || w[0] == '-')) v.push_back(std::stoll(w));
  return v;
}

std::string Linea_Con(const std::string& texto, const std::string& inicio) {
  const size_t p = texto.find(inicio);
  return p == std::string::npos ? "" : texto.substr(p, texto.find('\n', p) - p);
}

std::string Src_Sprite(const std::string& pagina, int i) {
  const std::string marca = "id=\"sprite" + std::to_string(i) + "\" class=\"sprite\" src=\"";
  const size_t p = pagina.find(marca);
  if (p == std::string::npos) return "";
  const size_t a = p + marca.size();
  return pagina.substr(a, pagina.find('"', a) - a);
}

TEST(PaginaAnimacionOracle, TidyJsdomAndPillowAgreeWithThePage) {
  VARNO_REQUIRE_TOOL("tidy");
  VARNO_REQUIRE_TOOL("node");
  const std::string node = "NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs node";
  if (varno_test::Run(node + " -e \"require('jsdom')\" 2>/dev/null").status != 0) GTEST_SKIP() << "jsdom not installed";
  varno_test::Carga_PlugIns_Imagen();
  varno_test::TempDir dir;
  TPaginaAnimacion::carpeta_web = (varno_test::DataDir() + "/symbols/web").c_str();
  const DString ajuste = Config.tiempo_real.Nom_Bitmap_MovingMapAnim.Get();
  Config.tiempo_real.Nom_Bitmap_MovingMapAnim = "A2_green.png";

  // A 24-bit icon of many colours in a folder of upper-case letters.
  ASSERT_TRUE(TFitxUtils::Crea_Carpeta(dir.file("Icons").c_str()));
  ASSERT_TRUE(TFitxUtils::Crea_Carpeta(dir.file("Web Pages").c_str()));
  {
    TDibIGformat icono;
    ASSERT_TRUE(icono.Crea(36, -30, 24, 0, nullptr, false));
    for (int y = 0; y < 30; y++)
      for (int x = 0; x < 36; x++) icono.SetPixel(x, y, TColorIG((uint32_t)(x * 7) | (uint32_t)(y * 8) << 8 | 0x400000u), 255);
    DString e;
    ASSERT_TRUE(icono.Guarda(dir.file("Icons/Glider.BMP").c_str(), e, nullptr)) << e.c_str();
  }
  // Steps of 16, 32 and 64 s keep the fractions exact in single and double precision alike.
  struct TPista {
    const char *piloto, *icono;
    std::vector<TPuntoOraculo> puntos;
  };
  const std::string glider = dir.file("Icons/Glider.BMP");
  const TPista pistas[] = {
      {"Ann <1>", "", {{0, 10, 20}, {16, 60, 22}, {48, 25, 200}, {112, 300, 180}, {128, 299, 100}, {192, 150, 101}, {208, 170, 90}}},
      {"Bob", glider.c_str(), {{32, 400, 50}, {64, 380, 60}, {96, 390, 70}, {160, 200, 10}}},
      {"Cy", "/no/such/icon.png", {{0, 5, 300}, {256, 261, 44}}},  // two points: not in the time base
  };
  TPaginaAnimacion pagina;
  pagina.Imagen_JPEG(TStringNomFitx(dir.file("Web Pages/vuelo.jpg").c_str()));
  std::string json = "[";
  for (const TPista& p : pistas) {
    auto* v = new TVolAnimacioWeb(DString(p.piloto), TStringNomFitx(p.icono));
    json += json.size() > 1 ? ",[" : "[";
    for (size_t i = 0; i < p.puntos.size(); i++) {
      TTemps t;
      t.SetSegs1970(kDia + p.puntos[i].t);
      auto* q = new TPuntAnimacioWeb(t);
      q->x = p.puntos[i].x;
      q->y = p.puntos[i].y;
      v->Anyade_Punt(*q);
      json += (i ? ",[" : "[") + std::to_string((long long)kDia + p.puntos[i].t) + "," + std::to_string(p.puntos[i].x) +
              "," + std::to_string(p.puntos[i].y) + "]";
    }
    json += "]";
    pagina.Anyade_Vuelo(*v);
  }
  json += "]";
  const std::string fichero = dir.file("Web Pages/Vuelo.html");
  DString error;
  ASSERT_TRUE(pagina.Create(TStringNomFitx(fichero.c_str()), error)) << error.c_str();
  const std::string texto = varno_test::ReadFile(fichero);

  varno_test::RunResult tidy = varno_test::Run("tidy -q -e '" + fichero + "' 2>&1");
  EXPECT_LT(tidy.status, 2) << tidy.output;
  EXPECT_EQ(tidy.output.find("Error:"), std::string::npos) << tidy.output;

  // The independent positions.
  varno_test::WriteFile(dir.file("pistas.json"), json);
  const std::string oraculo = varno_test::Run(std::string(varno_test::Python()) + " '" + varno_test::SourceDir() +
                                              "/tests/MotorVarno/script/pagina_animacion_oracle.py' < '" +
                                              dir.file("pistas.json") + "'")
                                  .output;
  std::istringstream in(oraculo);
  long long n = 0, intervalo = 0;
  double inicio = 0, fin = 0;
  in >> n >> intervalo >> inicio >> fin;
  ASSERT_EQ(n, 21) << oraculo;
  std::vector<std::vector<long long>> ox, oy;
  std::string linea;
  std::getline(in, linea);
  while (std::getline(in, linea)) (linea[0] == 'x' ? ox : oy).push_back(Numeros(linea));
  ASSERT_EQ(ox.size(), 3u);
  EXPECT_LE(inicio + (n - 1) * intervalo, fin);
  EXPECT_GT(inicio + (n - 1) * intervalo, fin - intervalo);

  EXPECT_EQ(Numeros(Linea_Con(texto, "var iSamplesPerTrack")), std::vector<long long>{n});
  EXPECT_EQ(Numeros(Linea_Con(texto, "var iMillisecondsBetweenSamples")), std::vector<long long>{intervalo * 1000});
  for (int i = 0; i < 3; i++) {
    for (const char* eje : {"x", "y"}) {
      const std::vector<long long>& o = eje[0] == 'x' ? ox[i] : oy[i];
      std::vector<long long> esperado;
      for (size_t k = 0; k < o.size(); k++)
        if (ox[i][k] != -1) {
          esperado.push_back(o[k]);
          break;
        }
      if (esperado.empty()) esperado.push_back(-1);
      esperado.insert(esperado.end(), o.begin(), o.end());
      esperado.push_back(-1);
      const std::vector<long long> pagina_xy =
          Numeros(Linea_Con(texto, std::string(eje) + "[" + std::to_string(i) + "] = new Array ("));
      EXPECT_EQ(pagina_xy.size(), (size_t)n + 2) << eje << i;
      EXPECT_EQ(pagina_xy, esperado) << eje << i;
    }
  }

  // The script stepped by jsdom puts each sprite at its pixel less (8, 4).
  const varno_test::RunResult js = varno_test::Run(node + " '" + varno_test::SourceDir() +
                                                   "/tests/MotorVarno/script/pagina_animacion_jsdom.js' '" + fichero +
                                                   "' 2>&1");
  std::istringstream pasos(js.output);
  int k = 0;
  while (std::getline(pasos, linea)) {
    ASSERT_LT(k, n) << js.output;
    std::istringstream campos(linea);
    for (int i = 0; i < 3; i++) {
      std::string sprite;
      campos >> sprite;
      const std::string esperado =
          ox[i][k] < 0 ? "-" : std::to_string(ox[i][k] - 8) + "," + std::to_string(oy[i][k] - 4);
      EXPECT_EQ(sprite, esperado) << "sample " << k << " track " << i;
    }
    k++;
  }
  EXPECT_EQ(k, n) << js.output;

  // The icons, lower-case names in the page's own folder: the moving-map one for a track
  // without an icon, the track's own, and the moving-map picture under the name of an icon
  // that cannot be read.
  EXPECT_EQ(Src_Sprite(texto, 0), "a2_green.gif");
  EXPECT_EQ(Src_Sprite(texto, 1), "glider.gif");
  EXPECT_EQ(Src_Sprite(texto, 2), "icon.gif");
  EXPECT_EQ(varno_test::ReadFile(dir.file("Web Pages/icon.gif")), varno_test::ReadFile(dir.file("Web Pages/a2_green.gif")));
  for (int i = 0; i < 3; i++) {
    const std::string gif = dir.file("Web Pages/" + Src_Sprite(texto, i));
    EXPECT_EQ(varno_test::ReadFile(gif).substr(0, 6), "GIF89a") << gif;
    const varno_test::RunResult pil =
        varno_test::Run(std::string(varno_test::Python()) +
                        " -c \"import sys; from PIL import Image; i = Image.open(sys.argv[1]); c = i.getcolors(256); "
                        "print(i.format, i.mode, i.size[0], i.size[1], c is not None)\" '" +
                        gif + "'");
    EXPECT_EQ(pil.output.substr(0, 6), "GIF P ") << gif << " " << pil.output;
    EXPECT_NE(pil.output.find("True"), std::string::npos) << gif << " " << pil.output;
  }
  EXPECT_EQ(varno_test::Run(std::string(varno_test::Python()) +
                            " -c \"import sys; from PIL import Image; print(Image.open(sys.argv[1]).size)\" '" +
                            dir.file("Web Pages/glider.gif") + "'")
                .output,
            "(36, 30)\n");

  Config.tiempo_real.Nom_Bitmap_MovingMapAnim = ajuste;
  TPaginaAnimacion::carpeta_web = "";
}

}  // namespace
