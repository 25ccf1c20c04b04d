// Drawing cells of compiled maps into a flat software view: polygons cut by the cell grid,
// cased roads, the selection highlight, tunnel entrances, points of icon layers and the
// density of crowded cells in perspective views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "TdibVect_support.h"
#include "mpvf_pintar_support.h"

using mpvf_pintar::Pol;

namespace {

// W x H pixels over map units: x px = (X - x0) * k, y px = (y0 - Y) * k.
struct VistaPlana : IDCcoord {
  TDibIGrasterizable bmp;
  float k;
  int w, h;
  bool panning = false;
  VistaPlana(int w, int h, float k, double x0, double y0) : k(k), w(w), h(h) {
    clientWidth = (float)w;
    clientHeight = (float)h;
    matriz.m[0][0] = k;
    matriz.m[0][2] = -k * x0;
    matriz.m[1][1] = -k;
    matriz.m[1][2] = k * y0;
    matriz.Inversa(matrizInv);
    bmp.Crea(w, -h);
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    BeginPaint(bmp);
  }
  ~VistaPlana() override { EndPaint(); }
  float Escala() override { return k; }
  bool IsPanning() override { return panning; }
  // As a colour word, 0x00BBGGRR.
  uint32_t Pixel(int x, int y) const {
    const uint32_t p = bmp.rasterizer->bits[(size_t)y * w + x];
    return ((p >> 16) & 0xff) | (p & 0xff00) | ((p & 0xff) << 16);
  }
  // Packed points round to the nearest cell step: a pixel or its neighbours.
  bool Cerca(int x, int y, uint32_t c) const {
    for (int j = y - 1; j <= y + 1; j++)
      for (int i = x - 1; i <= x + 1; i++)
        if (i >= 0 && j >= 0 && i < w && j < h && Pixel(i, j) == c) return true;
    return false;
  }
  // Pixels of colour c in column x, rows y0..y1.
  int Columna(int x, int y0, int y1, uint32_t c) const {
    int n = 0;
    for (int y = y0; y <= y1; y++) n += Pixel(x, y) == c;
    return n;
  }
  int Cuenta(uint32_t c) const {
    int n = 0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) n += Pixel(x, y) == c;
    return n;
  }
  // The whole view, map units.
  TRectIGd Rect() {
    vector2D a, b;
    cvar_inv_matrix(TPointIG(0, 0), a);
    cvar_inv_matrix(TPointIG(w, h), b);
    return TRectIGd(a.x, b.x, a.y, b.y);
  }
};

// A cell of the given rectangle through the codec, so that it holds packed points.
struct Celda_Pintar {
  celdas_test::Capas capas;
  TDibVect dib;
  Celda_Pintar(const TRectIGd& r, const std::vector<celdas_test::Poli>& polis) {
    TDibVect origen;
    celdas_test::Llena(origen, polis);
    origen.rect = r;
    DString e;
    const std::string b = celdas_test::Escribe(origen, capas.capas, 0, 15, e);
    EXPECT_FALSE(b.empty()) << e.c_str();
    EXPECT_TRUE(celdas_test::Lee(dib, capas.capas, b, 0, 15));
  }
  TCapaPolilineas& Capa(int id) { return *capas.capas.Busca(id); }
};

void Pinta(VistaPlana& v, TDibVect& c, int pasadas = 2, TStackBocaTunel* bocas = nullptr) {
  for (int p = 0; p < pasadas; p++) {
    TDatosPaintTDibVect d;
    d.rect_cliente = v.GetClientRect();
    d.rect_vista = v.Rect();
    d.pasada = p;
    d.mpix = 1 / v.k;
    d.bocas_tunel = p == 1 ? bocas : nullptr;
    c.Pinta(v, d);
  }
}

uint32_t Mezcla(uint32_t c, int alfa) {
  auto canal = [&](int s) { return (((c >> s) & 0xff) * alfa + 255 * (255 - alfa)) / 255; };
  return canal(0) | canal(8) << 8 | canal(16) << 16;
}

bool Cerca(uint32_t a, uint32_t b, int tol) {
  for (int s : {0, 8, 16})
    if (std::abs((int)((a >> s) & 0xff) - (int)((b >> s) & 0xff)) > tol) return false;
  return true;
}

}  // namespace

// A translucent square over the corner of four cells, each holding its quarter: one even
// tint across both cuts and its outline only on the square's own edges.
TEST(TdibVectPintar, TranslucentPolygonCutByTheGridHasNoSeamNorOutlineAlongTheCut) {
  VistaPlana v(400, 400, 0.2f, 0, 2000);  // 2000 x 2000 map units
  const uint32_t relleno = 0x00c000, borde = 0x800000;
  std::vector<std::unique_ptr<Celda_Pintar>> celdas;
  for (int f = 0; f < 2; f++)
    for (int c = 0; c < 2; c++) {
      const double x0 = 1000.0 * c, y0 = 1000.0 * f;
      const float ax = c == 0 ? 500 : 1000, bx = c == 0 ? 1000 : 1500;
      const float ay = f == 0 ? 500 : 1000, by = f == 0 ? 1000 : 1500;
      celdas.emplace_back(new Celda_Pintar(TRectIGd(x0, x0 + 1000, y0 + 1000, y0),
                                    {Pol(2, TPolilineaFast::POLIGONO, {{ax, ay}, {bx, ay}, {bx, by}, {ax, by}})}));
      TCapaPolilineas& a = celdas.back()->Capa(2);
      a.color1 = (int32_t)borde;
      a.color2 = (int32_t)relleno;
      a.transparencia = 128;
      a.ancho = 1;
    }
  for (auto& c : celdas) Pinta(v, c->dib);
  const uint32_t tinte = Mezcla(relleno, 128);
  // Inside, along a row and a column that cross both cuts (pixel 200).
  int malos = 0;
  for (int i = 104; i <= 296; i++) {
    malos += !Cerca(v.Pixel(i, 150), tinte, 6);
    malos += !Cerca(v.Pixel(150, i), tinte, 6);
  }
  EXPECT_EQ(malos, 0) << std::hex << v.Pixel(200, 150) << " " << v.Pixel(199, 150) << " " << v.Pixel(201, 150)
                      << " want " << tinte;
  // The outline runs along the square's edges only.
  EXPECT_TRUE(v.Cerca(100, 150, borde));
  EXPECT_TRUE(v.Cerca(150, 100, borde));
  EXPECT_TRUE(v.Cerca(300, 250, borde));
  EXPECT_TRUE(v.Cerca(250, 300, borde));
  for (int i : {199, 200, 201}) {
    EXPECT_EQ(v.Columna(i, 105, 295, borde), 0) << i;
    int fila = 0;
    for (int x = 105; x <= 295; x++) fila += v.Pixel(x, i) == borde;
    EXPECT_EQ(fila, 0) << i;
  }
  EXPECT_GT(v.Cuenta(borde), 4 * 190);
  EXPECT_LT(v.Cuenta(borde), 4 * 215);
}

// Roads of pen style 6: a thin one is one plain line in its fill colour; a wide one draws
// its casing in pass 0 and its inside in pass 1.
TEST(TdibVectPintar, CasedRoads) {
  struct Caso {
    float ancho_m;
    int lineas, dentro, casing;  // pixels of the fill and of the line colour across it
  } casos[] = {{-1, 1, 1, 0}, {50, 2, 7, 2}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.ancho_m);
    VistaPlana v(200, 200, 0.2f, 0, 1000);
    Celda_Pintar c(TRectIGd(0, 1000, 1000, 0), {Pol(1, TPolilineaFast::LINEA, {{100, 500}, {900, 500}})});
    TCapaPolilineas& a = c.Capa(1);
    a.color1 = 0x404040;
    a.color2 = 0x0000ff;
    a.estilo16 = 6;
    a.ancho = 2;
    a.ancho_metros = k.ancho_m;
    Pinta(v, c.dib);
    EXPECT_EQ(v.contadoresVector[0], k.lineas);
    EXPECT_EQ(v.Columna(100, 80, 120, 0x0000ff), k.dentro);
    EXPECT_EQ(v.Columna(100, 80, 120, 0x404040), k.casing);
  }
}

// The highlight of a polygon is its light-red outline, not a fill.
TEST(TdibVectPintar, SelectedPolygonIsAnOutline) {
  VistaPlana v(200, 200, 0.2f, 0, 1000);
  Celda_Pintar c(TRectIGd(0, 1000, 1000, 0),
          {Pol(2, TPolilineaFast::POLIGONO, {{200, 200}, {800, 200}, {800, 800}, {200, 800}})});
  TDatosPaintTDibVect d;
  d.rect_cliente = v.GetClientRect();
  d.rect_vista = v.Rect();
  d.mpix = 5;
  c.dib.Pinta(v, d);  // screen buffers made by a frame
  v.bmp.SetAllPixels(TColorIG(0xFFFFFF));
  c.dib.PintaSelect(v, 0, 2, 0);
  EXPECT_EQ(v.Pixel(100, 100), 0xffffffu);
  EXPECT_TRUE(v.Cerca(40, 100, TColoresIG::LtRed.color));
  EXPECT_TRUE(v.Cerca(100, 160, TColoresIG::LtRed.color));
  EXPECT_EQ(v.Cuenta(0xffffff) + v.Cuenta(TColoresIG::LtRed.color), 200 * 200);
}

// Tunnel entrances: at both ends of a tunnel, none where two pieces meet, one where a third
// piece meets them.
TEST(TdibVectPintar, TunnelEntrancesSkipTheJoinsOfPieces) {
  static TDibIGyMask imagen;
  ASSERT_TRUE(imagen.dib.Crea(8, -8, 24, 0, nullptr, false));
  imagen.dib.SetAllPixels(TColorIG(0x00ff00));
  TStackBocaTunel::Enlaza_Carga_Imagen([]() { return &imagen; });
  for (int piezas : {2, 3}) {
    SCOPED_TRACE(piezas);
    VistaPlana v(200, 200, 0.2f, 0, 1000);
    std::vector<celdas_test::Poli> polis = {Pol(1, TPolilineaFast::LINEA, {{100, 500}, {500, 500}}),
                                            Pol(1, TPolilineaFast::LINEA, {{500, 500}, {900, 500}})};
    if (piezas == 3) polis.push_back(Pol(1, TPolilineaFast::LINEA, {{500, 500}, {500, 900}}));
    for (auto& p : polis) p.tunel = true;
    Celda_Pintar c(TRectIGd(0, 1000, 1000, 0), polis);
    TStackBocaTunel bocas;
    Pinta(v, c.dib, 2, &bocas);
    EXPECT_EQ(bocas.num, piezas == 2 ? 4 : 6);
    bocas.Pinta(v);
    EXPECT_EQ(bocas.num, 0);
    EXPECT_EQ(v.Pixel(20, 100), 0x00ff00u);   // start of the tunnel
    EXPECT_EQ(v.Pixel(180, 100), 0x00ff00u);  // its end
    EXPECT_EQ(v.Pixel(100, 100) == 0x00ff00u, piezas == 3);  // the join
  }
  TStackBocaTunel::Enlaza_Carga_Imagen(nullptr);
}

// Points of an icon layer that hides names show only while "ShowPOIs_on_Map" is on.
TEST(TdibVectPintar, PointsOfIconLayersFollowTheShowPoisSetting) {
  TDibIGyMask icono;
  ASSERT_TRUE(icono.dib.Crea(12, -12, 24, 0, nullptr, false));
  icono.dib.SetAllPixels(TColorIG(0xff0000));
  for (bool mostrar : {false, true}) {
    VistaPlana v(200, 200, 0.2f, 0, 1000);
    Celda_Pintar c(TRectIGd(0, 1000, 1000, 0), {Pol(3, TPolilineaFast::PUNTO, {{500, 500}}, "Fountain")});
    TCapaPolilineas& a = c.Capa(3);
    a.icono = &icono;
    a.estilo8 = 0x80;
    Config.mapa.ShowPOIs_on_Map = mostrar;
    Pinta(v, c.dib);
    EXPECT_EQ(v.Cuenta(0xff0000), mostrar ? 144 : 0) << mostrar;
  }
  Config.mapa.ShowPOIs_on_Map = true;
}

// Crowded cells in perspective views raise the visibility threshold, twice as much while
// the view pans; the flat view keeps every cell at factor 1.
TEST(TdibVectPintar, DensityOfCrowdedCells) {
  std::vector<celdas_test::Poli> polis(10000);
  for (int i = 0; i < 10000; i++)
    polis[i] = Pol(1, TPolilineaFast::LINEA, {{(float)(i % 1000), 10}, {(float)(i % 1000), 20}});
  Celda_Pintar c(TRectIGd(0, 1000, 1000, 0), polis);
  struct Caso {
    int modo;
    bool panning;
    float factor;
    int nivel;
  } casos[] = {{0, false, 1, 0}, {0, true, 1, 0}, {1, false, 2, 1}, {1, true, 4, 2}};
  for (const Caso& k : casos) {
    VistaPlana v(100, 100, 0.1f, 0, 1000);
    v.modo3D = k.modo;
    v.panning = k.panning;
    TDatosPaintTDibVect d;
    d.rect_cliente = v.GetClientRect();
    d.rect_vista = v.Rect();
    d.mpix = 10;
    c.dib.Pinta(v, d);
    EXPECT_FLOAT_EQ(d.factor_densidad, k.factor) << k.modo << k.panning;
    EXPECT_FLOAT_EQ(d.inv_factor_densidad, 1 / k.factor);
    EXPECT_EQ(d.nivel_densidad, k.nivel);
  }
}

// The map set's modes: 1 draws polygons only, 2 only the polygons of layers with polygon flags
// (lines as usual).
TEST(TdibVectPintar, MapSetModes) {
  struct Caso {
    int modo;
    int flags_capa2, flags_capa3;
    bool poligono2, poligono3, linea;
  } casos[] = {{0, 0, 4, true, true, true}, {1, 0, 4, true, true, false}, {2, 0, 4, false, true, true}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.modo);
    VistaPlana v(200, 200, 0.2f, 0, 1000);
    Celda_Pintar c(TRectIGd(0, 1000, 1000, 0), {Pol(2, TPolilineaFast::POLIGONO, {{100, 100}, {400, 100}, {400, 400}, {100, 400}}),
                                         Pol(3, TPolilineaFast::POLIGONO, {{600, 100}, {900, 100}, {900, 400}, {600, 400}}),
                                         Pol(1, TPolilineaFast::LINEA, {{100, 800}, {900, 800}})});
    c.Capa(2).color1 = c.Capa(2).color2 = 0x00ff00;
    c.Capa(2).estilo8 = k.flags_capa2;
    c.Capa(3).color1 = c.Capa(3).color2 = 0xff0000;
    c.Capa(3).estilo8 = k.flags_capa3;
    c.Capa(1).color1 = 0x0000ff;
    v.flagsPintado = 0;  // no raster beneath
    for (int p = 0; p < (k.modo == 1 ? 1 : 2); p++) {
      TDatosPaintTDibVect d;
      d.rect_cliente = v.GetClientRect();
      d.rect_vista = v.Rect();
      d.pasada = p;
      d.modo_mapas = k.modo;
      d.mpix = 5;
      c.dib.Pinta(v, d);
    }
    EXPECT_EQ(v.Pixel(50, 150) == 0x00ff00, k.poligono2);
    EXPECT_EQ(v.Pixel(150, 150) == 0xff0000, k.poligono3);
    EXPECT_EQ(v.Columna(100, 35, 45, 0x0000ff) > 0, k.linea);
  }
}

// Polygon flags against the maps beneath (overlay bit 0 rasters, bit 1 reliefs): flags 2 and 4
// leave rasters showing; flag 4 lets reliefs show through at half opacity.
TEST(TdibVectPintar, PolygonFillOverMapsBeneath) {
  struct Caso {
    int flags, overlay;
    int alfa;  // 0 not filled
  } casos[] = {{0, 0, 255}, {0, 1, 255}, {2, 0, 255}, {2, 1, 0}, {2, 2, 255}, {4, 0, 255}, {4, 1, 0}, {4, 2, 128}};
  const uint32_t verde = 0x00c000;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.flags * 10 + k.overlay);
    VistaPlana v(200, 200, 0.2f, 0, 1000);
    Celda_Pintar c(TRectIGd(0, 1000, 1000, 0), {Pol(2, TPolilineaFast::POLIGONO, {{100, 100}, {900, 100}, {900, 900}, {100, 900}})});
    c.Capa(2).color1 = c.Capa(2).color2 = (int32_t)verde;
    c.Capa(2).estilo8 = k.flags;
    v.flagsPintado = k.overlay;
    Pinta(v, c.dib);
    const uint32_t esperado = k.alfa == 0 ? 0xffffff : k.alfa == 255 ? verde : Mezcla(verde, k.alfa);
    EXPECT_TRUE(Cerca(v.Pixel(100, 100), esperado, 3)) << std::hex << v.Pixel(100, 100);
  }
}
