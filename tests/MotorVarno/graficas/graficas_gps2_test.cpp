// Track graphs drawn into a software context: tick helpers, series ranges, the layout's
// mapping of points to pixels, time ticks, skipped points and segment labels.
#include "MotorVarno/graficas/graficas_gps2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/elementos/campos_movil.h"

namespace {

TEST(GraficasTiempos, StepsRoundingAndLabels) {
  struct Paso {
    double paso, esperado, mayor;
  } const pasos[] = {{0.5, 1, 60},        {3, 5, 60},           {7, 60, 3600},      {360, 600, 3600},
                     {1000, 1800, 86400}, {60480, 86400, 0},    {388800, 2592000, 0}, {5e7, 31536000, 7}};
  for (const Paso& p : pasos) {
    double paso = p.paso, mayor = 7;
    Normaliza_Dif_Temps(paso, mayor);
    EXPECT_EQ(paso, p.esperado) << p.paso;
    EXPECT_EQ(mayor, p.mayor) << p.paso;
  }
  struct Redondeo {
    double paso;
    int mes, dia, hora, minuto;
    float segundos;
  } const redondeos[] = {{6e6, 1, 1, 0, 0, 0},    {2e5, 7, 1, 0, 0, 0},    {8000, 7, 14, 0, 0, 0},
                         {700, 7, 14, 13, 0, 0},  {300, 7, 14, 13, 45, 0}, {60, 7, 14, 13, 47, 0},
                         {5, 7, 14, 13, 47, 35},  {1, 7, 14, 13, 47, 38}};
  for (const Redondeo& r : redondeos) {
    TTemps t(2026, 7, 14, 13, 47, 38.6);
    Normaliza_Temps(t, r.paso);
    EXPECT_EQ(t.anyo, 2026) << r.paso;
    EXPECT_EQ(t.mes, r.mes) << r.paso;
    EXPECT_EQ(t.dia, r.dia) << r.paso;
    EXPECT_EQ(t.hora, r.hora) << r.paso;
    EXPECT_EQ(t.minuto, r.minuto) << r.paso;
    EXPECT_FLOAT_EQ(t.segundos, r.segundos) << r.paso;
  }
  struct Normalizado {
    int hora, minuto;
    double segundos, mayor;
    bool si;
  } const normalizados[] = {{14, 0, 0, 3600, true}, {14, 10, 0, 3600, false}, {0, 0, 0.5, 3600, false},
                            {14, 0, 0, 86400, false}, {0, 5, 0, 60, true},    {14, 0, 0, 0, false}};
  for (const Normalizado& n : normalizados)
    EXPECT_EQ(Tiempo_Normalizado_Con(TTemps(2026, 7, 14, n.hora, n.minuto, n.segundos), n.mayor), n.si)
        << n.hora << ":" << n.minuto << " " << n.mayor;
  struct Texto {
    double paso;
    bool letras;
    const char* texto;
  } const textos[] = {{6e6, false, "2026"}, {2e5, false, "7-2026"}, {86400, false, "14-7-26"}, {3600, true, "13h"},
                      {3600, false, "13"},  {600, true, "47m"},     {60, false, "47"},        {5, true, "38"},
                      {1800, false, "13:47"}, {1800, true, "13:47"}};
  for (const Texto& x : textos) {
    DString t;
    Crea_String_Temps(TTemps(2026, 7, 14, 13, 47, 38.6), t, x.paso, x.letras);
    EXPECT_STREQ(t.c_str(), x.texto) << x.paso;
  }
  // Half-hour ticks from 8:00: each names its own time, none repeats an hour.
  const char* const medias[] = {"8", "8:30", "9", "9:30", "10"};
  for (int i = 0; i < 5; i++) {
    DString t;
    Crea_String_Temps(TTemps(2026, 7, 14, 8 + i / 2, i % 2 ? 30 : 0, 0), t, 1800, false);
    EXPECT_STREQ(t.c_str(), medias[i]) << i;
  }
  struct N125 {
    double x, r;
  } const n125[] = {{0.3, 1}, {1, 1}, {1.5, 2}, {2, 2}, {3, 5}, {5, 5}, {7, 10}, {120, 200}, {4999, 5000}};
  for (const N125& n : n125) EXPECT_DOUBLE_EQ(Aumenta_Normalizando_125(n.x), n.r) << n.x;
}

// A track of n points s seconds apart from 12:00 UTC, values from alturas (cycled).
TVolGPS* Track_Graf(int n, double s, const std::vector<float>& alturas) {
  TVolGPS* t = new TVolGPS(nullptr);
  for (int i = 0; i < n; i++) {
    TPuntVol q;
    q.coord = vista_prueba::Grados(2.0 + 0.001 * i, 41.0, 0);
    q.tiempo.segs = 1783944000 + s * i;  // 2026-07-13 12:00:00 UTC
    q.SetAlturaGPSBaro(alturas[i % alturas.size()], -9999);
    t->Anyade_Punto_cp(q);
  }
  return t;
}

TEST(GraficasSeries, RangesRoundToTheFieldsStep) {
  struct Caso {
    TEnumCampo campo;
    std::vector<float> valores;
    float minimo, maximo;
  } const casos[] = {{6, {412, 1987}, 400, 2000}, {6, {-3, 50}, -100, 100}};
  for (const Caso& c : casos) {
    std::unique_ptr<TVolGPS> t(Track_Graf(2, 60, c.valores));
    TVuelosGraficas v;
    v.uno = t.get();
    TVisualizacionY s(c.campo);
    s.vuelos = &v;
    s.Calcula_DY();
    EXPECT_FLOAT_EQ(s.minimo, c.minimo);
    EXPECT_FLOAT_EQ(s.maximo, c.maximo);
    EXPECT_FLOAT_EQ(s.dy, c.maximo - c.minimo);
  }
  // The speed step is 1: the raw extremes round outward to whole units.
  TVisualizacionY v(3);
  EXPECT_FLOAT_EQ(v.paso, 1);
  EXPECT_FLOAT_EQ(v.factor, 20);
  struct Bruto {
    double mn, mx;
    float minimo, maximo;
  } const brutos[] = {{0, 37.2, 0, 38}, {-3, 5, -4, 6}};
  for (const Bruto& b : brutos) {
    // The raw range goes through the same rule Calcula_DY applies to the tracks' extremes.
    double mn = b.mn;
    const float maximo = static_cast<float>((static_cast<int>(b.mx / v.paso) + 1) * v.paso);
    if (mn < 0) mn -= v.paso;
    EXPECT_FLOAT_EQ(static_cast<float>(static_cast<int>(mn / v.paso) * v.paso), b.minimo);
    EXPECT_FLOAT_EQ(maximo, b.maximo);
  }
}

// A software surface of 800 x 400 for the graph's context.
struct LienzoGraf {
  TDibIGrasterizable bmp;
  IDCgraficas& dc;
  explicit LienzoGraf(IDCgraficas& d, int w = 800, int h = 400) : dc(d) {
    bmp.Crea(w, -h);
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    dc.BeginPaint(bmp);
    dc.ancho = w;
    dc.alto = h;
    dc.clientWidth = w;
    dc.clientHeight = h;
  }
  ~LienzoGraf() { dc.EndPaint(); }
  uint32_t Pixel(int x, int y) const { return bmp.GetPixel(x, y).color & 0xFFFFFF; }
};

TEST(GraficasPinta, CurvePixelsLieWhereTheMappingPutsThem) {
  Ajustes_Vacia_Memoria();
  Ajuste_Set_Int("Graficas", "ParamX_Graficas", 0);
  // The lowest point stands above the baseline, where the axis would cover it.
  const std::vector<float> alturas = {550, 800, 1200, 900, 1500, 700};
  std::unique_ptr<TVolGPS> t(Track_Graf(61, 60, alturas));
  TIntervalTempsUTC intervalo;
  TGraficasGPS2 g(*t, intervalo, true);
  ASSERT_EQ(g.ejes_y.Numero(), 1);
  LienzoGraf l(g.idc);
  TPointIG tam;
  TColorIG c[6];
  g.Pinta(tam, false, c[0], c[1], c[2], c[3], c[4], c[5]);
  const TVisualizacionY& s = g.ejes_y[0];
  // The mapping worked out by an independent script from the pixel size, the text height and
  // the width of the widest axis label in the graph's font.
  VARNO_REQUIRE_TOOL("python3");
  const TSizeIG rotulo = g.idc.GetTextExtent("1600", 4);
  std::string entrada;
  for (int i = 0; i < 61; i++)
    entrada += std::to_string(60 * i) + " " + std::to_string(alturas[i % alturas.size()]) + "\n";
  const auto filas = varno_test::RunNumbers(
      "python3 '" + varno_test::SourceDir() + "/tests/MotorVarno/graficas/mapeo_grafica.py' 800 400 " +
          std::to_string(g.idc.alto_texto) + " " + std::to_string(rotulo.cx) + " 6 " + std::to_string(s.paso) + " " +
          std::to_string(s.factor) + " " + std::to_string(g.idc.fontScale),
      entrada);
  ASSERT_EQ(filas.size(), 62u);
  ASSERT_EQ(filas[0].size(), 5u);
  EXPECT_NEAR(g.idc.escala_x, filas[0][0], 1e-5 * filas[0][0]);
  EXPECT_NEAR(g.idc.escala_y, filas[0][1], 1e-5 * filas[0][1]);
  EXPECT_NEAR(g.origen_x, filas[0][2], 1e-4 * filas[0][2]);
  EXPECT_FLOAT_EQ(s.minimo, filas[0][3]);
  EXPECT_FLOAT_EQ(s.maximo, filas[0][4]);
  // The time grid (every 600 s) is drawn over the curve: a point on a grid line shows black.
  auto Cerca = [&](int px, int py, bool rejilla) {
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++)
        if (l.Pixel(px + dx, py + dy) == 0x0000CC || (rejilla && l.Pixel(px + dx, py + dy) == 0)) return true;
    return false;
  };
  for (int i = 0; i < 61; i++) {
    const int px = static_cast<int>(filas[i + 1][0]), py = static_cast<int>(filas[i + 1][1]);
    EXPECT_TRUE(Cerca(px, py, i % 10 == 0)) << "point " << i << " at " << px << "," << py;
  }
  // And every pixel of the curve's colour lies within a pixel of the script's polyline.
  int azules = 0;
  for (int y = 0; y < 400; y++)
    for (int x = 0; x < 800; x++) {
      if (l.Pixel(x, y) != 0x0000CC) continue;
      azules++;
      double d = 1e9;
      for (size_t i = 2; i < filas.size(); i++) {
        const double ax = filas[i - 1][0], ay = filas[i - 1][1], bx = filas[i][0], by = filas[i][1];
        const double vx = bx - ax, vy = by - ay, n = vx * vx + vy * vy;
        const double t = n > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / n, 0.0, 1.0) : 0;
        d = std::min(d, std::hypot(x - ax - t * vx, y - ay - t * vy));
      }
      EXPECT_LE(d, 1.5) << x << "," << y;
    }
  EXPECT_GT(azules, 700);
  // Nothing of the curve's colour under its baseline.
  const int fondo = static_cast<int>(g.idc.origen_y + s.origen * g.idc.escala_y) + 3;
  for (int x = 0; x < 800; x++) EXPECT_NE(l.Pixel(x, fondo), 0x0000CCu) << x;
  EXPECT_EQ(tam.x, static_cast<int>(g.idc.escala_x * (3600 + g.x_ejes)));
}

TEST(GraficasPinta, TimeTicksMissingValuesAndLabels) {
  Ajustes_Vacia_Memoria();
  Ajuste_Set_Int("Graficas", "ParamX_Graficas", 0);
  setenv("TZ", "UTC", 1);
  tzset();
  TTempsUTC::Set_Hora_PC();
  TTempsLocal::Set_Hora_PC();
  // Two hours at 1000 m after a first point at 0 m; every fourth point has no altitude.
  std::vector<float> alturas(121, 1000);
  alturas[0] = 0;
  for (int i = 1; i < 121; i += 4) alturas[i] = -9999;
  std::unique_ptr<TVolGPS> t(Track_Graf(121, 60, alturas));
  // Adding a point fills a missing altitude: take it away again.
  for (int i = 1; i < 121; i += 4) t->puntos[i].SetAlturaGPSBaro(-9999, -9999);
  TIntervalTempsUTC intervalo;
  TGraficasGPS2 g(*t, intervalo, true);
  LienzoGraf l(g.idc);
  TPointIG tam;
  TColorIG c[6];
  g.Pinta(tam, false, c[0], c[1], c[2], c[3], c[4], c[5]);
  // The curve stays on the 1000 m row: the missing values do not pull it down.
  const int fila = static_cast<int>(g.cvary(1000));
  // A curve plunging to -9999 would cross the rows under 1000 m after the climb.
  const int base = static_cast<int>(g.cvary(0));
  for (int y = fila + 3; y < base - 3; y++)
    for (int x = g.cvarxmetr(300); x < g.cvarxmetr(g.mapeo_x.total); x++)
      ASSERT_NE(l.Pixel(x, y), 0x0000CCu) << x << "," << y;
  // 1000 m is a multiple of 500: its grid line runs over the curve's row.
  EXPECT_EQ(l.Pixel((g.cvarxmetr(0) + g.cvarxmetr(g.mapeo_x.total)) / 2, fila), 0u);
  // The time axis: 7200 s on about 640 pixels ticks every 600 s, dashed on the hours.
  const int ancho_eje = g.cvarxmetr(g.mapeo_x.total) - g.cvarxmetr(0);
  EXPECT_GT(ancho_eje, 640);
  EXPECT_LT(ancho_eje, 800);
  int ticks = 0;
  for (int k = 0; k <= 12; k++) {
    TTempsUTC u;
    u.SetSegs1970(1783944000 + 600.0 * k);
    const int x = g.Calcula_X(u);
    if (x >= 800) continue;
    ticks += l.Pixel(x, base + 3) == 0;
  }
  EXPECT_EQ(ticks, 12);  // the last, at the end of the span, is not drawn
  double paso = 7200.0 / static_cast<int>(ancho_eje * 0.03125), mayor = 0;
  Normaliza_Dif_Temps(paso, mayor);
  EXPECT_EQ(paso, 600);
  EXPECT_EQ(mayor, 3600);
  DString hora, minuto;
  TTempsUTC u;
  u.SetSegs1970(1783944000 + 3600);
  Crea_String_Temps(TTempsLocal(u), hora, Tiempo_Normalizado_Con(u, mayor) ? mayor : paso, true);
  EXPECT_STREQ(hora.c_str(), "13h");
  u.SetSegs1970(1783944000 + 4200);
  EXPECT_FALSE(Tiempo_Normalizado_Con(u, mayor));
  Crea_String_Temps(TTempsLocal(u), minuto, paso, false);
  EXPECT_STREQ(minuto.c_str(), "10");
}

}  // namespace

namespace {

// The large style fills the area above the curve and shows its picture under it, or light
// green without the picture.
TEST(GraficasPinta, LargeStyleBackgroundPictureOrLightGreen) {
  const DString carpeta = TStringNomFitx::Ret_Path_Exe();
  const char* datos = std::getenv("VARNOXIS_DATA_DIR");
  ASSERT_NE(datos, nullptr);
  struct Caso {
    bool con_fichero;
  } const casos[] = {{true}, {false}};
  for (const Caso& c : casos) {
    Ajustes_Vacia_Memoria();
    Ajuste_Set_Int("Graficas", "ParamX_Graficas", 0);
    // The program folder is taken from the program's own path.
    TStringNomFitx::Set_this_Path_Exe(c.con_fichero ? (std::string(datos) + "/varnoxis").c_str() : "/nonexistent/x");
    std::unique_ptr<TVolGPS> t(Track_Graf(61, 60, {750, 800}));
    TIntervalTempsUTC intervalo;
    TGraficasGPS2 g(*t, intervalo, false);
    g.estilo = 4;
    LienzoGraf l(g.idc);
    TPointIG tam;
    TColorIG col[6];
    g.Pinta(tam, false, col[0], col[1], col[2], col[3], col[4], col[5]);
    TStringNomFitx::Set_this_Path_Exe((std::string(carpeta.c_str()) + "/x").c_str());
    // Midway, between the baseline (700 m) and the curve (750 m and up).
    const int x = (g.cvarxmetr(0) + g.cvarxmetr(g.mapeo_x.total)) / 2;
    const int y = static_cast<int>((g.cvary(700) + g.cvary(750)) / 2);
    const uint32_t p = l.Pixel(x, y);
    EXPECT_EQ(l.Pixel(x, static_cast<int>(g.cvary(850))), 0x006666u) << "the fill above the curve";
    if (c.con_fichero) {
      // The picture's pale blue to white, never the fill or the green.
      EXPECT_GT(p & 0xFF, 0xB0u);
      EXPECT_NE(p, TColoresIG::LtGreen.color & 0xFFFFFF);
    } else {
      EXPECT_EQ(p, TColoresIG::LtGreen.color & 0xFFFFFF);
    }
    EXPECT_EQ(g.idc.y_marcas, 47);
    EXPECT_EQ(g.idc.y_etiquetas, 25);
  }
}

}  // namespace

namespace {

// The default series and X axis follow the mode of use; a route always runs on distance.
TEST(GraficasSeries, DefaultsByModeOfUse) {
  std::unique_ptr<TVolGPS> t(Track_Graf(3, 60, {500, 600}));
  TIntervalTempsUTC intervalo;
  struct Caso {
    bool aire;
    std::vector<int> campos;
    int param_x;
  } const casos[] = {{true, {12, 6}, 0}, {false, {6}, 1}};
  for (const Caso& c : casos) {
    Ajustes_Vacia_Memoria();
    Enlaza_Modo_Uso_Aire(c.aire ? +[] { return true; } : nullptr);
    TGraficasGPS2 g(*t, intervalo, true);
    Enlaza_Modo_Uso_Aire(nullptr);
    ASSERT_EQ(g.ejes_y.Numero(), static_cast<int>(c.campos.size())) << c.aire;
    for (size_t k = 0; k < c.campos.size(); k++) EXPECT_EQ(g.ejes_y[static_cast<int>(k)].campo, c.campos[k]);
    EXPECT_EQ(g.param_x, c.param_x);
    // The chosen default is stored for the next graph.
    EXPECT_EQ(Ajuste_Int("Graficas", "ParamX_Graficas", -1), c.param_x);
  }
}

// A route of 50 named waypoints: the curve runs on distance, and at most 49 points get a label
// (one marker each in the large style's band).
TEST(GraficasPinta, RouteOnDistanceWithAtMost49Labels) {
  Ajustes_Vacia_Memoria();
  Ajuste_Set_Int("Graficas", "ParamX_Graficas", 0);
  TRuta r(nullptr);
  for (int i = 0; i < 50; i++) {
    TBaliza* w = new TBaliza(&r);
    w->posicion = vista_prueba::Grados(2.0 + 0.01 * i, 41.0, 550 + 100 * (i % 5));
    w->SetSubString(TBaliza::TXT_NOMBRE, (std::string("W") + std::to_string(i)).c_str());
    r.Anyade(*w);
  }
  ASSERT_EQ(r.NumeroPuntos(), 50);
  TIntervalTempsUTC intervalo;
  TGraficasGPS2 g(r, intervalo, false);
  EXPECT_EQ(g.param_x, 1);
  g.estilo = 4;
  LienzoGraf l(g.idc);
  TPointIG tam;
  TColorIG texto(0), ejes(0), rejilla(0xC0C0C0), relleno(0x006666), fondo(0xFFFFFF), contorno(0xFF00FF);
  g.Pinta(tam, true, texto, ejes, rejilla, relleno, fondo, contorno);
  EXPECT_FLOAT_EQ(g.mapeo_x.total, static_cast<float>(r.Distancia_Total()));
  ASSERT_EQ(g.ejes_y.Numero(), 1);
  for (int i = 3; i < 50; i += 7) {  // the first lies under the value axis
    const int px = g.cvarxmetr(static_cast<float>(r.Distancia_Total_Hasta(i)));
    const int py = static_cast<int>(g.cvary(550 + 100 * (i % 5)));
    bool curva = false;
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) curva |= l.Pixel(px + dx, py + dy) == 0x0000CC;
    EXPECT_TRUE(curva) << "waypoint " << i << " at " << px << "," << py;
  }
  // Markers are dots 5 pixels wide on the band's row; a leader crossing it is 1 or 2 wide.
  int marcas = 0, seguidos = 0;
  for (int x = 0; x <= 800; x++) {
    if (x < 800 && l.Pixel(x, g.idc.y_marcas) == 0xFF00FF) {
      seguidos++;
      continue;
    }
    marcas += seguidos >= 4;
    seguidos = 0;
  }
  EXPECT_EQ(marcas, 49);
}

// A comment read from an IGC's L record after a fix is written in a row of its own above the
// curves, compact or not, and a graph without comments keeps that room for its curve.
TEST(GraficasPinta, SegmentCommentsWriteAboveTheCurve) {
  Ajustes_Vacia_Memoria();
  Ajuste_Set_Int("Graficas", "ParamX_Graficas", 0);
  std::vector<float> alturas(61);
  for (int i = 0; i <= 60; i++) alturas[i] = 1000 + 10 * i;  // up to the top of the graph
  std::unique_ptr<TVolGPS> t(Track_Graf(61, 60, alturas));
  for (bool compacta : {true, false}) {
    float sin_comentario = 0;
    {
      TIntervalTempsUTC intervalo;
      TGraficasGPS2 g(*t, intervalo, compacta);
      LienzoGraf l(g.idc);
      TPointIG tam;
      TColorIG c[6];
      g.Pinta(tam, false, c[0], c[1], c[2], c[3], c[4], c[5]);
      sin_comentario = g.idc.origen_y;
    }
    t->puntos[30].Tramo().nombre = "XCT thermal 3";
    TIntervalTempsUTC intervalo;
    TGraficasGPS2 g(*t, intervalo, compacta);
    LienzoGraf l(g.idc);
    TPointIG tam;
    TColorIG texto(0), ejes(0), rejilla(0xC0C0C0), relleno(0x006666), fondo(0xFFFFFF), contorno(0xFF00FF);
    g.Pinta(tam, true, texto, ejes, rejilla, relleno, fondo, contorno);
    // The leader runs up from the point to the middle of the label's row.
    int fila = 1 << 30;
    for (int y = 0; y < 400; y++)
      for (int x = 0; x < 800; x++)
        if (l.Pixel(x, y) == 0xFF00FF) fila = std::min(fila, y);
    ASSERT_LT(fila, 400) << compacta;
    const int abajo = fila + (g.idc.alto_texto + 1) / 2;  // the text's lowest row
    EXPECT_LT(abajo, static_cast<int>(g.idc.origen_y)) << compacta;
    EXPECT_LT(abajo, static_cast<int>(g.cvary(1600))) << compacta;
    EXPECT_GT(g.idc.origen_y, sin_comentario) << compacta;
    t->puntos[30].Tramo().nombre = "";
  }
}

// A thumbnail (at most 44 pixels high) draws only the curve, over most of its height and width.
TEST(GraficasPinta, ThumbnailIsTheCurveAlone) {
  Ajustes_Vacia_Memoria();
  Ajuste_Set_Int("Graficas", "ParamX_Graficas", 0);
  std::unique_ptr<TVolGPS> t(Track_Graf(61, 60, {500, 800, 1200, 900, 1500, 700}));
  TIntervalTempsUTC intervalo;
  TGraficasGPS2 g(*t, intervalo, true);
  LienzoGraf l(g.idc, 400, 40);
  ASSERT_TRUE(g.idc.Miniatura());
  TPointIG tam;
  TColorIG c[6];
  g.Pinta(tam, false, c[0], c[1], c[2], c[3], c[4], c[5]);
  int negros = 0, columnas = 0, arriba = 40, abajo = -1;
  for (int x = 0; x < 400; x++) {
    bool hay = false;
    for (int y = 0; y < 40; y++) {
      const uint32_t p = l.Pixel(x, y);
      negros += p == 0;
      if (p == 0x0000CC) hay = true, arriba = std::min(arriba, y), abajo = std::max(abajo, y);
    }
    columnas += hay;
  }
  EXPECT_EQ(negros, 0) << "no axes, ticks or texts";
  EXPECT_GT(columnas, 360);
  EXPECT_GE(abajo - arriba, 20);
}

// A line's profile: its vertices become the points of the graph's own track, plotted along
// the distance once the caller names the series.
TEST(GraficasPinta, PolylineProfileAlongItsLength) {
  Ajustes_Vacia_Memoria();
  const float alturas[] = {100, 130, 190, 140, 120};
  TPolilineaCoords linea(nullptr);
  for (int i = 0; i < 5; i++) linea.Anyade_Punto(vista_prueba::Grados(2.0, 41.0 + 0.01 * i, alturas[i]));
  TGraficasGPS2 g(linea);
  EXPECT_EQ(g.ejes_y.Numero(), 0);
  ASSERT_EQ(g.vuelos.Numero(), 1);
  ASSERT_EQ(&g.vuelos[0], static_cast<TTrackRutaBase*>(&g.vol_polilinea));
  ASSERT_EQ(g.vol_polilinea.puntos.Numero(), 5);
  // 0.01 degree of latitude is about 1111 m: the derived distances were worked out.
  const double total = g.vol_polilinea.Distancia_Total_Hasta(4);
  EXPECT_NEAR(total, 4 * 1111.0, 4 * 3.0);
  for (int i = 0; i < 5; i++) {
    EXPECT_TRUE(g.vol_polilinea.puntos[i].coord == linea.Punto(i)) << i;
    EXPECT_FLOAT_EQ(g.vol_polilinea.puntos[i].Altura(), alturas[i]) << i;
  }
  TCampos campos;
  campos.Anyade(CAMPOGPS_altura);
  g.Set_Campos(campos);
  ASSERT_EQ(g.ejes_y.Numero(), 1);
  LienzoGraf l(g.idc);
  TPointIG tam;
  TColorIG c[6];
  g.Pinta(tam, false, c[0], c[1], c[2], c[3], c[4], c[5]);
  EXPECT_EQ(g.param_x, 1);
  EXPECT_NEAR(g.mapeo_x.total, total, 4 * 3.0);
  // The curve's highest pixel stands over the highest vertex, at the middle of the line.
  int arriba = 400, columna = -1;
  for (int y = 0; y < 400 && columna < 0; y++)
    for (int x = 0; x < 800; x++)
      if (l.Pixel(x, y) == 0x0000CC) {
        arriba = y, columna = x;
        break;
      }
  ASSERT_GE(columna, 0);
  EXPECT_NEAR(columna, g.cvarxmetr(static_cast<float>(total / 2)), 2);
  EXPECT_NEAR(arriba, g.cvary(190), 2);
}

}  // namespace
