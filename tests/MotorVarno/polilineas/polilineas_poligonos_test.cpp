#include <gtest/gtest.h>

#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord Punto_Poligonos(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

// An L-shaped ring: the notch at the north-east is outside.
void Ele(TPolilineaCoords& p) {
  Vector<TPuntoCoord> v;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 2.0}, {2.0, 2.0}, {2.0, 4.0}, {0.0, 4.0}})
    v.Anyade(Punto_Poligonos(x, y));
  EXPECT_TRUE(p.Importa_Poligono_Ruta(v));
}

}  // namespace

TEST(PolilineasPoligonos, InsideTestOfAConcaveRing) {
  TPolilineaCoords p(nullptr);
  Ele(p);
  EXPECT_EQ(p.tipo_linea, TIPO_LINEA_POLIGONO);
  EXPECT_TRUE(p.rect.lleno);
  struct Caso {
    double x, y;
    bool dentro;
  } casos[] = {{1, 1, true}, {3, 1, true}, {1, 3, true}, {3, 3, false},  // the notch
               {5, 1, false}, {-0.5, 2, false}, {4, 1, true},           // on the east side
               {2, 3, true}};                                           // on the notch's side
  for (const Caso& c : casos) EXPECT_EQ(p.Punto_Interior(Punto_Poligonos(c.x, c.y)), c.dentro) << c.x << "," << c.y;

  // A useful-area polygon keeps its kind; two vertices hold nothing.
  TPolilineaCoords zona(nullptr);
  zona.tipo_linea = TIPO_LINEA_ZONA_UTIL;
  Vector<TPuntoCoord> dos;
  dos.Anyade(Punto_Poligonos(0, 0));
  dos.Anyade(Punto_Poligonos(1, 1));
  EXPECT_FALSE(zona.Importa_Poligono_Ruta(dos));
  EXPECT_EQ(zona.tipo_linea, TIPO_LINEA_ZONA_UTIL);
  EXPECT_FALSE(zona.Punto_Interior(Punto_Poligonos(0.5, 0.5)));
}

TEST(PolilineasPoligonos, FileRecordRoundTripAndRefusals) {
  varno_test::TempDir dir;
  TStringNomFitx f(dir.file("poli.bin").c_str());
  TPolilineaCoords p(nullptr);
  Ele(p);
  {
    TFicheroQRB w(f, mfEscritura | mfBinario);
    ASSERT_TRUE(p.Guarda_Fitx(w, 1));
    w.Pon_i32(12345);  // whatever follows the record stays where it is
  }
  std::string bytes = varno_test::ReadFile(f.c_str());
  ASSERT_EQ(bytes.size(), 4u + 6 * 16 + 4);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x06\0\0\0", 4));
  {
    TFicheroQRB r(f, mfLectura | mfBinario);
    TPolilineaCoords q(nullptr);
    DString err;
    ASSERT_TRUE(q.Lee_Fitx(r, 1, &err)) << err.c_str();
    ASSERT_EQ(q.Numero_Vertices(), 6);
    for (int i = 0; i < 6; i++) EXPECT_EQ(q.Punto(i), p.Punto(i));
    EXPECT_TRUE(q.rect.lleno);
    int32_t siguiente = 0;
    ASSERT_TRUE(r.Lee_i32(siguiente));
    EXPECT_EQ(siguiente, 12345);
  }
  // A count larger than the file, a negative one and a cut record are refused.
  for (const std::string& malo : {std::string("\xff\xff\xff\x7f", 4), std::string("\xff\xff\xff\xff", 4),
                                  bytes.substr(0, 4 + 16 * 3), std::string("\x01\0", 2)}) {
    varno_test::WriteFile(f.c_str(), malo);
    TFicheroQRB r(f, mfLectura | mfBinario);
    TPolilineaCoords q(nullptr);
    DString err;
    EXPECT_FALSE(q.Lee_Fitx(r, 1, &err));
    EXPECT_GT(err.strlen(), 0);
    EXPECT_EQ(q.Numero_Vertices(), 0);
  }
  // The older polygon form is not readable.
  TFicheroQRB r(f, mfLectura | mfBinario);
  TPolilineaCoords q(nullptr);
  DString err;
  EXPECT_FALSE(q.Lee_Fitx_Polig(r, 1, true, &err));
  EXPECT_GT(err.strlen(), 0);
}

TEST(PolilineasPoligonos, LayerStyleLinesAreSkippedToTheNextSection) {
  varno_test::TempDir dir;
  std::string f = dir.file("mapa.imp");
  varno_test::WriteFile(f, "<Layers>\r\nLayer=roads,1,2\r\n; comment\r\n\r\nColor=FF0000\r\n</Layers>\r\nX=1\r\n");
  TFicheroQRB r(TStringNomFitx(f.c_str()), mfLectura | mfTexto);
  DString linea;
  r.get_linea(linea);
  ASSERT_STREQ(linea.c_str(), "<Layers>");
  TCapasPolilineasMain capas(nullptr);
  EXPECT_TRUE(capas.Lee_IMP(r, ""));
  r.get_linea(linea);
  EXPECT_STREQ(linea.c_str(), "</Layers>");
  // At the end of the file it simply stops.
  EXPECT_TRUE(capas.Lee_IMP(r, ""));
  r.get_linea(linea);
  EXPECT_EQ(linea.strlen(), 0);
}

// Drawing option 24 fills the ring (a map's useful area into the view's stencil) and tells
// whether it drew nothing (0), part of the view (1) or covered all of it (2); in stencil
// mode 3 it only tells.
TEST(PolilineasPoligonos, FilledRingTellsWhetherItCoversTheView) {
  struct Caso {
    const char* que;
    std::vector<vector2D> pixeles;
    int resultado;
    uint32_t centro;  // pixel (20, 16) afterwards
  };
  const Caso casos[] = {
      {"covers the view", {{-10, -10}, {60, -10}, {60, 50}, {-10, 50}}, 2, 0xFFFFFF},
      {"part of it", {{0, 0}, {40, 30}, {0, 30}}, 1, 0xFFFFFF},
      {"outside it", {{100, 100}, {140, 100}, {100, 140}}, 0, 0x000000},
      {"two points only", {{0, 0}, {40, 30}}, 0, 0x000000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    vista_prueba::LienzoMapa dc(40, 30, 430000, 4580000, 1);
    dc.bmp.SetAllPixels(TColorIG(0u));
    TPolilineaCoords zona(nullptr);
    for (const vector2D& p : c.pixeles) {
      TPuntoCoord g;
      ASSERT_TRUE(dc.cvar_inv(p, g));
      zona.Anyade_Punto(g);
    }
    zona.Act_AttrLines().color = 0x00FFFFFF;
    EXPECT_EQ(zona.Pinta(dc, 24, -1, -1, nullptr, true), c.resultado);
    EXPECT_EQ(dc(20, 16), c.centro);
    // Stencil mode 3 asks without drawing.
    dc.bmp.SetAllPixels(TColorIG(0u));
    ASSERT_TRUE(dc.SetStencilMode(3));
    EXPECT_EQ(zona.Pinta(dc, 24, -1, -1, nullptr, true), c.resultado);
    dc.SetStencilMode(0);
    EXPECT_EQ(dc(20, 16), 0u);
  }
}
