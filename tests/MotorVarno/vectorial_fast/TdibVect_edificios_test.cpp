// Buildings of a cell drawn into a real OpenGL view (GLX window under xvfb-run, Mesa): where
// their roofs land for each kind of height, which faces they draw, the split of a concave roof
// and the GL errors. What reaches the screen is read through OpenGL's feedback mode (the
// window position of every triangle drawn) and from the back buffer.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/vectorial_fast/capa_celdas.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/ContextoGL.h"

using varno_test::ContextoGL;

namespace {

struct Edificio {
  std::vector<std::pair<int, int>> pts;  // cell coordinates
  bool registro = true;                  // a record read from the file, else made from the layer
  int top = 0, bottom = 0, forma = 0;
  int color565 = 0xf800;  // red
};

// A cell of 0..1000 x 0..1000 map metres with one polygon per building.
struct Celda {
  TCapasPolilineas capas;
  TCapaPolilineas* capa;
  TDibVect c;
  explicit Celda(const std::vector<Edificio>& eds, int terreno = 0, bool absolutas = false, float altura_capa = 0) {
    capa = &capas.Anyade_Capa(1, "buildings");
    capa->color1 = 0x00ff00;  // walls green
    capa->color2 = 0xff0000;  // roofs blue
    capa->altura_edificio = altura_capa;
    c.rect = TRectIGd(0, 1000, 1000, 0);
    c.SetBitsCodif(12);
    c.CalculaMatrix12();
    int n = 0;
    for (const Edificio& e : eds) n += (int)e.pts.size();
    c.num_punts = n;
    c.punts12 = new uint8_t[3 * n];
    c.alturas = new int16_t[n];
    c.alturas_absolutas = absolutas ? 1 : 0;
    c.edificios = new uint8_t[TAM_REGISTRO_EDIFICIO * eds.size()]();
    int i = 0;
    for (size_t k = 0; k < eds.size(); k++) {
      const Edificio& e = eds[k];
      TPolilineaFast& p = c.polilineas.Anyade(-1);
      p.SetIdCapa(1);
      p.SetTipo(TPolilineaFast::POLIGONO);
      p.SetNumPunts((int)e.pts.size());
      p.punto_inicial = i;
      p.pcapa = capa;
      if (e.registro) {
        uint8_t* r = p.edificio = c.edificios + TAM_REGISTRO_EDIFICIO * k;
        TDibVect::Edificio_Set_u16(r, 0, e.top);
        TDibVect::Edificio_Set_u16(r, 2, e.color565);
        TDibVect::Edificio_Set_u16(r, 4, e.bottom);
        TDibVect::Edificio_Set_u16(r, 10, 0xffff);
        TDibVect::Edificio_Set_u16(r, 12, 0xffff);
        r[18] = (uint8_t)e.forma;
      }
      for (auto& q : e.pts) {
        TDibVect::SetPunt12(c.punts12 + 3 * i, q.first, q.second);
        c.alturas[i++] = (int16_t)terreno;
      }
    }
    for (int k = 0; k < c.NumPolilineas(); k++) c.Poli(k).CalculaRect(c);
    if (altura_capa > 0) {
      delete[] c.edificios;
      c.edificios = nullptr;
      for (int k = 0; k < c.NumPolilineas(); k++) c.Poli(k).edificio = nullptr;
      c.Crea_InfoBuildings_PorCapa();
    }
  }
  // The map point of a cell point.
  vector2D Mapa(int x, int y) const { return c.matriz_mapa * vector2D(x, y); }
};

struct Triangulo {
  float x[3], y[3];  // window pixels, y down
};

class Edificios : public ::testing::Test {
 protected:
  Edificios() : gl(800, 600) {}
  void SetUp() override {
    if (!gl.Ok()) GTEST_SKIP() << "no OpenGL display (GLX) for this test";
    v.modo3D = 2;
    v.anguloX = 0.7f;
    v.SetRumboVista(0.2f);
    v.PosicionaP(vector3D(500, 500, 0), nullptr, escala, nullptr);
    // Depth range of a view whose zone was worked out over terrain up to 600 m.
    v.planoCercano = 50;
    v.planoLejano = 20000;
    ASSERT_TRUE(v.Calcula_Matrices());
    v.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
    DString e;
    ASSERT_TRUE(v.BeginOpenGL("3D", e));
    ASSERT_TRUE(v.Activa_Matrix4x4_OpenGL(0));
    datos.rect_cliente = TRectIG(0, 0, 800, 600);
    datos.rect_vista = TRectIGd(0, 1000, 1000, 0);
    datos.mpix = 1 / escala;
    datos.pasada = 1;
  }

  // Draws every building of the cell under the cell's transform (z in metres), as the cell
  // drawing does; answers the triangles that reached the window.
  std::vector<Triangulo> Pinta(Celda& cel, bool celda_entera = false) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<GLfloat> buf(200000);
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    if (celda_entera) {
      // The whole cell, both passes, as its level draws it.
      for (int pasada = 0; pasada < 2; pasada++) {
        datos.pasada = pasada;
        cel.c.Pinta(v, datos);
      }
      EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    } else {
      Dibuja(cel);
    }
    const int n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    std::vector<Triangulo> out;
    for (int i = 0; i < n;) {
      const int token = (int)buf[i++];
      if (token == GL_POLYGON_TOKEN) {
        const int m = (int)buf[i++];
        EXPECT_EQ(m, 3);
        Triangulo t;
        for (int j = 0; j < m; j++, i += 3)
          if (j < 3) t.x[j] = buf[i], t.y[j] = 600 - buf[i + 1];
        out.push_back(t);
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        i++;
      } else {
        ADD_FAILURE() << "unexpected feedback token " << token;
        break;
      }
    }
    return out;
  }
  void Dibuja(Celda& cel) {
    v.Empila_Transformacion(cel.c.matriz_mapa, false, true, 1.0f);
    v.OpenGL()->SetMatrixTextureInts(cel.c.texture_w, cel.c.texture_h);
    v.CalculaMatrixInts(false);
    for (int k = 0; k < cel.c.NumPolilineas(); k++) cel.c.Poli(k).Pinta_Edificio_Poligono(v, cel.c, datos, k);
    v.Desempila_Transformacion();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  }
  // The window pixel of a map point at a height in metres.
  vector2D Pixel(const vector2D& p, double z) {
    vector2D q;
    EXPECT_TRUE(v.cvar_matrix(vector3D(p.x, p.y, z), q));
    return q;
  }
  static bool Toca(const std::vector<Triangulo>& ts, const vector2D& q) {
    for (const Triangulo& t : ts)
      for (int j = 0; j < 3; j++)
        if (std::fabs(t.x[j] - q.x) < 0.75 && std::fabs(t.y[j] - q.y) < 0.75) return true;
    return false;
  }

  ContextoGL gl;
  vista_prueba::Vista v;
  TDatosPaintTDibVect datos;
  float escala = 2;  // pixels per metre
};

// High enough to see roofs at 1200 m.
class EdificiosDesdeLejos : public Edificios {
 protected:
  EdificiosDesdeLejos() { escala = 0.25f; }
};

// A 40 x 40 m square in cell units (about 4 per metre), counter-clockwise or clockwise.
std::vector<std::pair<int, int>> Cuadrado(bool horario = false) {
  std::vector<std::pair<int, int>> p = {{1960, 1960}, {2120, 1960}, {2120, 2120}, {1960, 2120}};
  if (horario) std::swap(p[1], p[3]);
  return p;
}

TEST_F(EdificiosDesdeLejos, AlturasEnCentimetrosSobreElTerreno) {
  struct Caso {
    const char* que;
    int terreno;
    bool absolutas;
    float altura_capa;  // metres; 0: a record of 1500 cm
    double techo;       // metres
  } casos[] = {
      {"record over terrain", 30, false, 0, 45},
      {"base beyond 16 bits of centimetres", 400, false, 0, 415},
      {"absolute heights", 400, true, 0, 15},
      {"layer height", 30, false, 0.2f, 30.2},
      {"layer height over a high base", 500, false, 12, 512},
  };
  for (const Caso& k : casos) {
    Edificio e;
    e.pts = Cuadrado();
    e.top = 1500;
    e.forma = 2;  // no walls: only the roof
    Celda cel({e}, k.terreno, k.absolutas, k.altura_capa);
    const auto ts = Pinta(cel);
    ASSERT_FALSE(ts.empty()) << k.que;
    // The roof corners land where the view puts the map point at the roof's height.
    for (auto& p : e.pts) {
      const vector2D m = cel.Mapa(p.first, p.second);
      EXPECT_TRUE(Toca(ts, Pixel(m, k.techo))) << k.que;
      EXPECT_FALSE(Toca(ts, Pixel(m, k.techo + 100))) << k.que;
    }
  }
}

TEST_F(Edificios, DiezCentimetrosSoloTecho_OnceConParedes) {
  struct Caso {
    int top;
    bool horario;
    size_t triangulos;
    int caras;
    int puntos = 4;
  } casos[] = {
      {10, false, 2, 1},                         // the roof: a fan of 4 points
      {10, true, 2, 1},                          // seen from above whichever way the outline runs
      {11, false, 10, 9},                        // 4 walls of 2 triangles; 2 faces counted per wall, 1 for the roof
      {11, true, 10, 9},  {11, false, 4, 4, 2},  // two points: the wall there and back, no roof
  };
  for (const Caso& k : casos) {
    Edificio e;
    e.pts = Cuadrado(k.horario);
    e.pts.resize(k.puntos);
    e.top = k.top;
    Celda cel({e}, 20);
    v.contadorPintado = 0;
    EXPECT_EQ(Pinta(cel).size(), k.triangulos) << k.top << (k.horario ? " clockwise" : "");
    EXPECT_EQ(v.contadorPintado, k.caras);
  }
}

TEST_F(Edificios, TechoConcavoSeTeselaUnaVez) {
  Edificio l;  // a U of 8 points: its first point does not see the whole roof
  l.pts = {{1900, 1900}, {2200, 1900}, {2200, 2200}, {2120, 2200},
           {2120, 2000}, {1980, 2000}, {1980, 2200}, {1900, 2200}};
  l.top = 2000;
  l.forma = 2;
  Edificio q;
  q.pts = Cuadrado();
  for (auto& p : q.pts) p.first += 600;
  q.top = 2000;
  q.forma = 2;
  Celda cel({l, q});
  const int antes = TDibVect::techos_teselados;
  const int64_t memoria = cel.c.Memory_Used();
  const auto t1 = Pinta(cel);
  EXPECT_EQ(cel.c.Poli(0).convexo, 2);
  EXPECT_EQ(cel.c.Poli(1).convexo, 1);
  EXPECT_EQ(TDibVect::techos_teselados - antes, 1);
  EXPECT_EQ(t1.size(), 6u + 2u);
  // The cache sees the kept triangles.
  EXPECT_EQ(cel.c.Memory_Used(), memoria + 48 + 2 * 18);
  // Later frames draw the remembered triangles: the same picture, no second split.
  Dibuja(cel);
  const auto img1 = gl.Lee();
  const auto t2 = Pinta(cel);
  Dibuja(cel);
  EXPECT_EQ(TDibVect::techos_teselados - antes, 1);
  EXPECT_EQ(t2.size(), t1.size());
  EXPECT_EQ(gl.Lee(), img1);
  // The U's arms show its red roof; its notch stays white.
  const vector2D dentro = Pixel(cel.Mapa(1940, 2150), 20), fuera = Pixel(cel.Mapa(2050, 2150), 20);
  EXPECT_EQ(img1[(size_t)dentro.y * 800 + (size_t)dentro.x] & 0xf0f0f0, 0xf00000u);
  EXPECT_EQ(img1[(size_t)fuera.y * 800 + (size_t)fuera.x], 0xffffffu);
  // A cell read again forgets its triangles with its polylines.
  cel.c.Vacia();
  EXPECT_TRUE(cel.c.techos_concavos.empty());
}

TEST_F(Edificios, LaCeldaParaEnElTopeDeCaras) {
  // Ten buildings of 9 faces each, two rows in the middle of the view.
  std::vector<Edificio> eds;
  for (int i = 0; i < 10; i++) {
    Edificio e;
    e.pts = Cuadrado();
    for (auto& p : e.pts) p.first += 200 * (i % 5) - 400, p.second += 250 * (i / 5);
    e.top = 1500;
    eds.push_back(e);
  }
  struct Caso {
    int tope;
    size_t triangulos;
    int caras;
  } casos[] = {{30, 4 * 10, 36}, {20000, 10 * 10, 90}};
  const int antes = Config.vista3d.MaxBuildingFacesToDraw.Get();
  for (const Caso& k : casos) {
    Config.vista3d.MaxBuildingFacesToDraw = k.tope;
    Celda cel(eds, 10);
    v.contadorPintado = 0;
    EXPECT_EQ(Pinta(cel, true).size(), k.triangulos) << k.tope;
    EXPECT_EQ(v.contadorPintado, k.caras) << k.tope;
  }
  Config.vista3d.MaxBuildingFacesToDraw = antes;
}

// The companion raster of a cell: every tile one green image.
struct Companion : TCapaDeCeldas_BASE {
  TDibIG tile;
  int busquedas = 0;
  Companion() {
    tile.Crea(4, 4, 24, 0, nullptr, false);
    tile.SetAllPixels(TColorIG(0x00ff00));
  }
  TDibIG* Cache_Busca_Celda(int& niveles, int, int, TBlockerCelda&, bool) override {
    niveles = 1;
    busquedas++;
    return &tile;
  }
};

TEST_F(Edificios, TexturasDelRasterCompanero) {
  // A textured roof and a textured wall of two points, the texture pairs covering the tile.
  Edificio techo;
  techo.pts = Cuadrado();
  techo.top = 1500;
  techo.forma = 2;
  Edificio pared;
  pared.pts = {{2300, 1960}, {2460, 1960}};
  pared.top = 1500;
  Celda cel({techo, pared});
  const int16_t pares[] = {0, 0, 4, 0, 4, 4, 0, 4, 0, 0, 4, 0, 4, 4, 0, 4};
  cel.c.texture_coords = new int16_t[16];
  std::copy(pares, pares + 16, cel.c.texture_coords);
  cel.c.num_texture_coords = 8;
  cel.c.texture_w = cel.c.texture_h = 4;
  TDibVect::Edificio_Set_u16(cel.c.Poli(0).edificio, 8, 1);
  TDibVect::Edificio_Set_u16(cel.c.Poli(1).edificio, 8, 5);
  const vector2D centro = Pixel(cel.Mapa(2040, 2040), 15);
  auto color = [&](const std::vector<uint32_t>& img) { return img[(size_t)centro.y * 800 + (size_t)centro.x]; };

  // Without a companion raster (no raster cache) the roof is plain.
  v.contadorPintado = 0;
  EXPECT_EQ(Pinta(cel).size(), 2u + 2u);
  Dibuja(cel);
  EXPECT_EQ(color(gl.Lee()) & 0xf0f0f0, 0xf00000u);
  EXPECT_EQ(v.contadorPintado, 2 * (1 + 1));  // the plain roof and the wall, each counted once

  Companion comp;
  datos.nivel_raster_companion = &comp;
  const bool antes = Config.vista3d.DrawBuildingTexture.Get();
  struct Caso {
    bool texturas;
    uint32_t color;
  } casos[] = {{true, 0x00f000}, {false, 0xf00000}};
  for (const Caso& k : casos) {
    Config.vista3d.DrawBuildingTexture = k.texturas;
    v.contadorPintado = 0;
    EXPECT_EQ(Pinta(cel).size(), 2u + 2u);
    Dibuja(cel);
    EXPECT_EQ(color(gl.Lee()) & 0xf0f0f0, k.color) << k.texturas;
    // A textured roof counts no face; the wall always counts one.
    EXPECT_EQ(v.contadorPintado, k.texturas ? 2 * 1 : 2 * 2) << k.texturas;
  }
  Config.vista3d.DrawBuildingTexture = antes;
  datos.nivel_raster_companion = nullptr;
}

// A compiled cell's own atlas textures its buildings where no companion raster does; with
// textures off they keep their colour.
TEST_F(Edificios, SinRasterCompaneroLasTexturasSonLasDelAtlasDeLaCelda) {
  Edificio techo;
  techo.pts = Cuadrado();
  techo.top = 1500;
  techo.forma = 2;
  Celda cel({techo});
  const int16_t pares[] = {0, 0, 4, 0, 4, 4, 0, 4};
  cel.c.texture_coords = new int16_t[8];
  std::copy(pares, pares + 8, cel.c.texture_coords);
  cel.c.num_texture_coords = 4;
  cel.c.texture_w = cel.c.texture_h = 4;
  cel.c.textura.reset(new TDibIG());
  cel.c.textura->Crea(4, -4, 24, 0, nullptr, false);
  cel.c.textura->SetAllPixels(TColorIG(0x00ff00));
  TDibVect::Edificio_Set_u16(cel.c.Poli(0).edificio, 8, 1);
  const vector2D centro = Pixel(cel.Mapa(2040, 2040), 15);
  const bool antes = Config.vista3d.DrawBuildingTexture.Get();
  for (const bool texturas : {true, false}) {
    Config.vista3d.DrawBuildingTexture = texturas;
    Pinta(cel);  // clears the frame
    Dibuja(cel);
    const std::vector<uint32_t> img = gl.Lee();
    EXPECT_EQ(img[(size_t)centro.y * 800 + (size_t)centro.x] & 0xf0f0f0, texturas ? 0x00f000u : 0xf00000u) << texturas;
  }
  Config.vista3d.DrawBuildingTexture = antes;

  // Atlas pairs count rows from the top: a roof addressing the top half shows the top half.
  // Rows stored either way (a picture bound once keeps its texture: a new one each time).
  const int16_t arriba[] = {0, 0, 4, 0, 4, 2, 0, 2};
  std::copy(arriba, arriba + 8, cel.c.texture_coords);
  for (const int alto : {-4, 4}) {
    cel.c.textura.reset(new TDibIG());
    cel.c.textura->Crea(4, alto, 24, 0, nullptr, false);
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++) {
        const bool superior = alto < 0 ? y < 2 : y >= 2;  // memory rows of a bottom-up picture start at the foot
        cel.c.textura->SetPixel(x, y, TColorIG(superior ? 0x0000ff : 0x00ff00), -1);
      }
    Pinta(cel);
    Dibuja(cel);
    EXPECT_EQ(gl.Lee()[(size_t)centro.y * 800 + (size_t)centro.x] & 0xf0f0f0, 0xf00000u) << alto;
  }
}

}  // namespace

namespace {

// A layer that makes its polygons buildings of 0.2 m: the whole cell draws them as buildings
// (walls and roof), as it does a record 20 cm high.
TEST_F(Edificios, UnaCapaDeEdificiosBajosLosLevantaEnLaCelda) {
  Edificio por_capa;
  por_capa.pts = Cuadrado();
  por_capa.registro = false;
  Celda de_capa({por_capa}, 20, false, 0.2f);
  Edificio registro;
  registro.pts = Cuadrado();
  registro.top = 20;
  Celda de_registro({registro}, 20);
  EXPECT_EQ(Pinta(de_capa, true).size(), 10u);
  EXPECT_EQ(Pinta(de_registro, true).size(), 10u);
}

}  // namespace
