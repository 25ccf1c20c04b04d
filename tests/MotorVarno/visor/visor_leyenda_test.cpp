// The colour legend painted into an off-screen view, the hypsometric picture of a rectangle
// with no relief, and the measuring command's start and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <set>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/gadget_escala_color.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Paints the colour scale into a viewer's memory frame and reads pixels, box rectangles and
// written texts back. The fixture owns the viewer, supplies a track of known altitudes and puts
// the global colouring field back after a test. Some tests paint through the viewer, others
// through a gadget and a colour table of their own. Either way the field is chosen and the frame
// cleared to kFondo before painting, and the gadget's rectangles are read only afterwards. Font
// callbacks and the dialog hook are global too, so a test that installs them also removes them.
const TEnumCampo kAltitud_Leyenda = 6;
// The three bytes differ, so a mix-up of red and blue would show: Px turns this word into
// 0x563412.
const uint32_t kFondo = 0x123456;  // as a colour word (red in the low byte)

// Text as fixed 8-pixel cells, the texts written kept with their colour.
std::vector<std::pair<std::string, uint32_t>> textos_leyenda;
// A negative n means that the text ends at its zero byte. The width depends on the character count
// alone, so "ABC" measures 24 by 14 whatever font is selected, and the box widths below can be
// computed exactly.
TSizeIG Mide_Leyenda(void*, const char* t, int n, int, int) { return TSizeIG(8 * (n < 0 ? (int)std::strlen(t) : n), 14); }
// Keeps the text and its colour word and returns true without drawing, so while it is installed
// the texts leave no pixels in the frame.
bool Anota_Leyenda(void*, IDC&, TColorIG color, TColorIG*, DString& texto, TRectIG&, int, int, int, int) {
  textos_leyenda.push_back({texto.c_str(), color.color});
  return true;
}
// The callbacks belong to the IDC class, not to one view, so the destructor takes them out even
// when an ASSERT leaves the test early. Texts pile up in textos_leyenda across paints; a test
// clears it before the paint it wants to inspect.
struct TextoMedido {
  TextoMedido() { IDC::SetFontFunctionCallbacks(Anota_Leyenda, Mide_Leyenda, nullptr, nullptr); }
  ~TextoMedido() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
};

// A colour word as the 32-bit frame stores it (blue in the low byte).
uint32_t Px(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// The field's old value is read while the fixture is constructed, before a test body can change
// it, and TearDown writes it back, because Config outlives the test.
struct Leyenda : ::testing::Test {
  visor_prueba::Visor v;
  int campo = Config.campos.Campos_Colorear.Get();
  void TearDown() override { Config.campos.Campos_Colorear = campo; }
  // Builds a track at longitude 2 through latitudes 41.001, 41.002 and 41.003, with altitudes 200,
  // 900 and 1500 and times 60 seconds apart starting at 1.7e9. Other tests lean on these numbers:
  // 200 is the lowest value of the scale, and 1.7e9 + 60 is the moment of the second point.
  TVolGPS& Track() {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    double lat = 41;
    int k = 0;
    for (float a : {200.f, 900.f, 1500.f}) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(2, lat += 0.001, a);
      q.tiempo = TTemps64_UTC(1.7e9 + 60 * k++);
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    // The track is recalculated after its last point and before it joins the viewer's data.
    volgps_prueba::Recalculate(*t, true);
    EXPECT_TRUE(v.datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
    return *t;
  }
  // The colours inside the legend's card.
  std::set<uint32_t> Colores_Tarjeta() {
    std::set<uint32_t> c;
    const TGadgetEscalaColorVariable* g = v.escritorio.gadget_escala;
    // Before the viewer has made its gadget there is no rectangle to ask, so a strip near the
    // right edge is scanned instead. If nothing was painted there the set holds one colour, the
    // background.
    const TRectIG r = g ? g->rect_leyenda : TRectIG(700, 10, 790, 590);
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) c.insert(v.Pixel(x, y));
    return c;
  }
};

TEST_F(Leyenda, TheCardShowsTheScaleOnlyWithAColouringFieldAndColouredTracks) {
  Track();
  struct Caso {
    TEnumCampo campo;
    int coloreados;
    bool pinta;
  };
  // Columns are the field, the number of coloured tracks and whether the card must appear. The
  // first two cases each lack one of the two conditions; only the third has both.
  const Caso casos[] = {{-1, 1, false}, {kAltitud_Leyenda, 0, false}, {kAltitud_Leyenda, 1, true}};
  for (const Caso& c : casos) {
    Config.campos.Campos_Colorear = c.campo;
    // The order matters: the field is set, the viewer is told that its objects changed, and the
    // frame is cleared, so the pixels counted belong to this case alone.
    v.escritorio.Modificado_Objetos(false, nullptr);
    v.Borra_Marco(kFondo);
    visor_prueba::Pinta_GadgetEscalaColorVariable(v.visor, v.vista, c.coloreados);
    const std::set<uint32_t> colores = Colores_Tarjeta();
    // An untouched area gives exactly one colour, so more than one means that something was
    // painted.
    EXPECT_EQ(colores.size() > 1, c.pinta) << c.campo << " " << c.coloreados;
    // The gadget may not exist yet when nothing has to be shown; a missing gadget and a hidden one
    // both count as not painted.
    EXPECT_EQ(v.escritorio.gadget_escala && v.escritorio.gadget_escala->visible, c.pinta);
    if (!c.pinta) continue;
    // The bar runs from the colour of the track's lowest value through a gradient, and the
    // card is opaque.
    TColorVariableParams& t = v.escritorio.params_color_variable;
    // 200 is the altitude of the track's first point. ColorParam gives a colour word while Pixel
    // returns the frame's layout, hence the conversion through Px.
    EXPECT_TRUE(colores.count(Px(t.ColorParam(200, TColorIG(0)).color)));
    EXPECT_GT(colores.size(), 50u);
    EXPECT_FALSE(colores.count(Px(kFondo)));
  }
}

TEST_F(Leyenda, APlayingTrackMakesRoomForItsValueAboveTheScale) {
  TVolGPS& t = Track();
  Config.campos.Campos_Colorear = kAltitud_Leyenda;
  v.escritorio.Modificado_Objetos(false, nullptr);
  v.Borra_Marco(kFondo);
  visor_prueba::Pinta_GadgetEscalaColorVariable(v.visor, v.vista, 1);
  // The whole frame is kept as the picture without playback. The second paint uses the same field,
  // table and background, so a difference can only come from the animated track and its clock.
  const std::string sin = v.Pixeles();
  v.datos.animador.animado = volgps_prueba::Elem(&t);
  // One minute after the start is the time of the second point, so the playing track has a value
  // to show, its altitude of 900.
  v.datos.animador.reloj = TTempsUTC(TTemps64_UTC(1.7e9 + 60));
  v.Borra_Marco(kFondo);
  visor_prueba::Pinta_GadgetEscalaColorVariable(v.visor, v.vista, 1);
  EXPECT_NE(v.Pixeles(), sin);
  EXPECT_TRUE(v.escritorio.gadget_escala->visible);
  // The animator lets go of the track before the fixture's viewer is destroyed.
  v.datos.animador.animado = nullptr;
}

TEST_F(Leyenda, TheBoxFitsTheTitleOrTheScaleAndOnlyAVisibleLegendAnswersPoints) {
  TVolGPS& t = Track();
  TextoMedido medido;
  // This gadget belongs to the test, apart from the viewer's own gadget_escala; the two are
  // painted separately, and the last part of the test turns to the viewer's.
  TGadgetEscalaColorVariable g;
  TColorVariableParams& tabla = v.escritorio.params_color_variable;
  tabla.SetDegradadoNormal();
  tabla.SetExtremos(0, 2000);
  TValCampo nada;
  // The field of the longest name widens the box past the width the scale asks.
  TEnumCampo largo = kAltitud_Leyenda;
  size_t letras = 0;
  // Only a strictly longer name replaces the current one, so among equal lengths the lowest field
  // number stays. Both assignments hang on the if, because a comma joins them.
  for (TEnumCampo campo = 0; campo < 60; campo++) {
    DString n;
    Nombre_Campo(campo, n);
    if (n.strlen() > letras) letras = n.strlen(), largo = campo;
  }
  int anchos[2] = {0, 0};
  const TEnumCampo campos[2] = {kAltitud_Leyenda, largo};
  for (int k = 0; k < 2; k++) {
    const TEnumCampo campo = campos[k];
    // Paint is not given the field as an argument: it is set in Config beforehand, and the table's
    // width is then asked for the same field.
    Config.campos.Campos_Colorear = campo;
    v.Borra_Marco(kFondo);
    textos_leyenda.clear();
    g.Pinta(v.vista, tabla, false, nada);
    DString titulo;
    Nombre_Campo(campo, titulo);
    titulo.A_Mayusculas();
    // The title in upper case in light grey, the unit in brackets.
    bool hay_titulo = false, hay_unidad = false;
    for (const auto& x : textos_leyenda) {
      hay_titulo = hay_titulo || (x.first == titulo.c_str() && x.second == 0xECECECu);
      hay_unidad = hay_unidad || (x.first.front() == '[' && x.first.back() == ']');
    }
    EXPECT_TRUE(hay_titulo);
    EXPECT_TRUE(hay_unidad);
    // The extent is measured with the view's current font, so the gadget's title font is selected
    // before measuring the title and its value font before asking for the scale's width.
    v.vista.SetFont(g.font_titulo);
    const int d = v.vista.GetTextExtent(titulo.c_str(), (int)titulo.strlen()).cx;
    v.vista.SetFont(g.font_valores);
    const int e = tabla.GetWidthEscala(v.vista, campo);
    SCOPED_TRACE(titulo.c_str());
    // The wider need wins. With 8 pixels a character, an 8-letter title has d = 64 and asks for 80
    // pixels; the scale asks for e + 6.
    EXPECT_EQ(g.rect_titulo.Width(), std::max(d + 16, e + 6));
    // Makes sure that the second pass really takes the branch where the title decides the width;
    // otherwise both passes could test the scale's width only.
    if (k == 1) EXPECT_GT(d + 16, e + 6);
    // The boxes keep 10 pixels from the right and bottom edges of the 800 by 600 view.
    EXPECT_EQ(g.rect_titulo.right, 800 - 10);
    EXPECT_EQ(g.rect_titulo.Height(), 25);
    // Comparing left + right compares twice the centre, so a tolerance of 1 allows half a pixel,
    // as happens when one width is odd and the other even.
    EXPECT_NEAR(g.rect_leyenda.left + g.rect_leyenda.right, g.rect_titulo.left + g.rect_titulo.right, 1);
    // The title is 25 high and the legend starts 15 below its top, so the two boxes overlap by 10
    // rows.
    EXPECT_EQ(g.rect_leyenda.top, g.rect_titulo.top + 15);
    EXPECT_EQ(g.rect_leyenda.bottom, 600 - 10);
    anchos[k] = g.rect_titulo.Width();
  }
  EXPECT_GT(anchos[1], anchos[0]);

  // Left and top edges inside, right and bottom outside; nothing while hidden.
  const TRectIG r = g.rect_titulo;
  struct Punto {
    int x, y;
    bool dentro;
  } puntos[] = {{r.left, r.top, false}, {r.right - 1, r.bottom - 1, true}, {r.right, r.top, false},
                {g.rect_leyenda.left, g.rect_leyenda.bottom - 1, true}, {g.rect_leyenda.left, g.rect_leyenda.bottom, false}};
  // The top-left corner pixel belongs to the box, so its expected value is set to true before the
  // points are tried.
  puntos[0].dentro = true;
  for (const Punto& p : puntos) {
    g.visible = true;
    EXPECT_EQ(g.Punt_Interior(TPointIG(p.x, p.y)), p.dentro) << p.x << "," << p.y;
    g.visible = false;
    EXPECT_FALSE(g.Punt_Interior(TPointIG(p.x, p.y)));
  }
  // The viewer hides it without a colouring field.
  Config.campos.Campos_Colorear = kAltitud_Leyenda;
  visor_prueba::Pinta_GadgetEscalaColorVariable(v.visor, v.vista, 1);
  ASSERT_TRUE(v.escritorio.gadget_escala);
  // Despite its name, the point lies two pixels in from the title's top-left corner. It is stored
  // while the legend shows, so the same point is asked before and after hiding.
  const TPointIG centro(v.escritorio.gadget_escala->rect_titulo.left + 2,
                        v.escritorio.gadget_escala->rect_titulo.top + 2);
  EXPECT_TRUE(v.escritorio.gadget_escala->Punt_Interior(centro));
  Config.campos.Campos_Colorear = -1;
  // Changing the field alone is not what the test relies on: this paint, with a coloured track
  // still announced, is what must make the gadget hidden.
  visor_prueba::Pinta_GadgetEscalaColorVariable(v.visor, v.vista, 1);
  EXPECT_FALSE(v.escritorio.gadget_escala->Punt_Interior(centro));
  (void)t;
}

TEST_F(Leyenda, TheIndicatorFollowsTheValueBelowTheBarWhenBelowTheRange) {
  TGadgetEscalaColorVariable g;
  TColorVariableParams tabla;
  tabla.SetDegradadoNormal();
  tabla.SetExtremos(0, 1000);
  Config.campos.Campos_Colorear = kAltitud_Leyenda;
  v.Borra_Marco(kFondo);
  TValCampo sin_valor;
  g.Pinta(v.vista, tabla, false, sin_valor);
  // The frame without an indicator, against which both values are compared.
  const std::string sin = v.Pixeles();
  // The bar begins 30 rows below the legend's top, so the rectangle given to ParamAPixY has to be
  // cut the same way for the rows to agree with the painted ones.
  TRectIG escala = g.rect_leyenda;
  escala.top += 30;
  const int fondo_barra = tabla.ParamAPixY(escala, 0, 2);
  // 500 lies in the middle of the range 0 to 1000 and -30 below it. Rows grow downwards, so the
  // second must land on a greater row than the one for 0.
  for (double numero : {500.0, -30.0}) {
    SCOPED_TRACE(numero);
    TValCampo valor(numero, "V123");
    v.Borra_Marco(kFondo);
    g.Pinta(v.vista, tabla, true, valor);
    // Comparing inside EXPECT_TRUE keeps two whole frames out of a failure message.
    EXPECT_TRUE(v.Pixeles() != sin);
    const int fila = tabla.ParamAPixY(escala, numero, 2);
    if (numero < 0) EXPECT_GT(fila, fondo_barra);
    // Something is drawn at the indicator's row, just inside the legend's right edge.
    bool marcado = false;
    // Ten columns are searched, from right - 17 to right - 8, and one black pixel is enough. Black
    // is zero in both byte orders.
    for (int x = g.rect_leyenda.right - 17; x < g.rect_leyenda.right - 7; x++)
      marcado = marcado || v.Pixel(x, fila) == Px(0);
    EXPECT_TRUE(marcado) << fila;
  }
}

// With the shipped skin the legend and its title sit on the skin's panels.
TEST_F(Leyenda, TheShippedSkinPanelsBackTheLegendAndItsTitle) {
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  // The program folder is global and is put back at the end. It has to point to the test data
  // before the gadget is constructed.
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  // With the state at 0, constructing the gadget has to bring it to 1, which the check below
  // confirms before anything is painted.
  SkinVarnoxis.EstadoVColor = 0;
  TGadgetEscalaColorVariable g;
  EXPECT_EQ(SkinVarnoxis.EstadoVColor, 1);
  TColorVariableParams tabla;
  tabla.SetDegradadoNormal();
  tabla.SetExtremos(0, 1000);
  Config.campos.Campos_Colorear = kAltitud_Leyenda;
  v.Borra_Marco(kFondo);
  TValCampo valor(400, "400 m");
  g.Pinta(v.vista, tabla, true, valor);
  // The panels' centres (as tools/gen_skin.py draws them) show inside each box.
  auto Cuenta = [&](const TRectIG& r, uint32_t px) {
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) n += v.Pixel(x, y) == px;
    return n;
  };
  // The bar and the texts cover part of the panels, so only a minimum number of pixels is asked
  // for.
  EXPECT_GT(Cuenta(g.rect_leyenda, 0xF8F8F8), 50);
  EXPECT_GT(Cuenta(g.rect_titulo, 0x6E82A5), 50);
  TStringNomFitx::Set_this_Path_Exe(exe.c_str());
  SkinVarnoxis.EstadoVColor = 0;
}

TEST_F(Leyenda, AHypsometricRectangleWithoutReliefTakesTheColourBelowTheRange) {
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(430000, 4580000), 1.0f);
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  TColorVariableParams tabla;
  // A copy is given the range 0 to 3000, so the shared hypsometric table is left as it was.
  tabla = colores_hipsometricos;
  tabla.SetExtremos(0, 3000);
  const uint32_t esperado = Px(tabla.ColorParam(-9999, TColorIG(0)).color);
  // If both colours were equal, the pixel comparison below could not tell painted from unpainted.
  ASSERT_NE(esperado, Px(kFondo));
  v.Borra_Marco(kFondo);
  visor_prueba::Pinta_Rect_Iposometrico(v.visor, TRectIG(10, 20, 14, 23));
  // Bounds included, nothing outside.
  for (int y = 19; y <= 24; y++)
    for (int x = 9; x <= 15; x++) {
      // The rectangle's right and bottom count as painted here: columns 10 to 14 and rows 20 to 23
      // make 20 pixels. The loops go one pixel further on each side to catch an overrun.
      const bool dentro = x >= 10 && x <= 14 && y >= 20 && y <= 23;
      EXPECT_EQ(v.Pixel(x, y), dentro ? esperado : Px(kFondo)) << x << "," << y;
    }
}

TEST_F(Leyenda, TheRangeDialogWidensTheTracksColourRangeWhetherOrNotConfirmed) {
  Track();
  Config.campos.Campos_Colorear = kAltitud_Leyenda;
  // Static, because a lambda that becomes a plain function pointer cannot capture a local variable
  // but can use a static one.
  static bool acepta;
  TEnlacesVisor::fn_Alarma_Campo = [](TVisor_Varnoxis&, TAlarmaCampo& a, TEnumCampo campo) {
    EXPECT_EQ(campo, kAltitud_Leyenda);
    // The answer raises the maximum to 2500, above the track's highest altitude of 1500, and does
    // so whatever value it then returns.
    a.Hay_Maximo = true;
    a.Maximo = 2500;
    return acepta;
  };
  for (bool a : {false, true}) {
    acepta = a;
    // Cleared before each pass, so the maximum has to come from this pass's dialog.
    v.escritorio.alarma_color_variable.Hay_Maximo = false;
    v.escritorio.Ejecuta_Comanda(Command_Vuelos_Show_DialogFixVColor, false, nullptr, 0);
    EXPECT_NEAR(v.escritorio.params_color_variable.valor_max, 2500, 1e-3) << a;
  }
  // The hook is static and would otherwise stay in place for later tests.
  TEnlacesVisor::fn_Alarma_Campo = nullptr;
  v.escritorio.alarma_color_variable.Hay_Maximo = false;
}

TEST_F(Leyenda, MeasuringCancelsAnyLineFirstAndStartsOnTheNextPress) {
  v.escritorio.linea_medicion.estado = 2;  // a finished line left on the map
  // The same command is given three times. The first only clears the finished line, leaving estado
  // at 0 and the line at -1; the second enters state 5; the third leaves it again.
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Demora_Distancia, false, nullptr, 0);
  EXPECT_EQ(v.escritorio.estado, 0);
  EXPECT_EQ(v.escritorio.linea_medicion.estado, -1);
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Demora_Distancia, false, nullptr, 0);
  EXPECT_EQ(v.escritorio.estado, 5);
  v.escritorio.Ejecuta_Comanda(Command_Vistas_Demora_Distancia, false, nullptr, 0);
  EXPECT_EQ(v.escritorio.estado, 0);
}

}  // namespace

namespace {

// Texts placed on the view before the legend never hide its unit: it starts its own labels.
TEST_F(Leyenda, TheLegendStartsTheViewsLabelsAfresh) {
  TextoMedido medido;
  TGadgetEscalaColorVariable g;
  TColorVariableParams tabla;
  tabla.SetDegradadoNormal();
  tabla.SetExtremos(0, 1000);
  Config.campos.Campos_Colorear = kAltitud_Leyenda;
  v.Borra_Marco(kFondo);
  // The label takes the whole client area, so a text that had to avoid it would find no room left.
  ASSERT_TRUE(v.vista.InsertLabel(v.vista.GetClientRect()));
  textos_leyenda.clear();
  TValCampo sin_valor;
  g.Pinta(v.vista, tabla, false, sin_valor);
  bool unidad = false;
  for (const auto& t : textos_leyenda) unidad = unidad || (!t.first.empty() && t.first[0] == '[');
  EXPECT_TRUE(unidad);
}

}  // namespace
