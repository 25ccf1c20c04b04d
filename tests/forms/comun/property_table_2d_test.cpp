/*
 * Drives a table control without a window: the tests set its fields, send presses, moves and keys,
 * paint it into a canvas, and check state, pixels and recorded texts. Columns, rows and callbacks
 * come from the fixture, and the callbacks note which cells a paint asks for. Two coordinate
 * systems are in play: the control's, used for painting, and the table's, whose origin is the
 * header's top left corner inside an 11 px frame. Paint works out the visible area, the scroll
 * limits and the field chooser's place, so tests of these paint first or set the fields by hand.
 */
#include "forms/comun/property_table_2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/cara_fuente_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "support/LienzoRaster.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

// Every text drawn, with what the device context held for it. Characters are 7 px wide.
struct Texto_2d {
  std::string texto;
  TRectIG r;
  uint32_t color;
  bool opaco;
  uint32_t fondo;
  int formato;
  std::string cara;
  bool negrita;
};
std::vector<Texto_2d> textos_2d;
const int kAncho = 7;

// Stands in for the text drawing: it leaves no pixels, so the pixel checks see only fills and
// lines. Calls with bit 1024 in formato are not recorded. A null fondo means that the text has no
// background of its own, and face and weight are read at the moment of the call.
bool PintaTexto(void*, IDC&, TColorIG c, TColorIG* fondo, DString& t, TRectIG& r, int formato, int, int, int) {
  if (formato & 1024) return true;
  textos_2d.push_back({t.c_str(), r, c, fondo != nullptr, fondo ? fondo->color : 0, formato, Cara_Fuente_IDC(),
                    Negrita_Fuente_IDC()});
  return true;
}
TSizeIG Mide_2d(void*, const char*, int n, int, int) { return TSizeIG(n * kAncho, 15); }
bool Otra_2d(void*, int, const char*, int, bool, int) { return true; }

// 0x00BBGGRR as the canvas holds it, 0x00RRGGBB.
uint32_t Px(TColorIG c) { return (uint32_t)c.Rojo() << 16 | c.Verde() << 8 | c.Azul(); }

// Written as 0x00BBGGRR, so Px turns kSel, 0xD77800, into 0x0078D7. The fills for selection, focus
// column, hover and window all differ, so one pixel tells which of them was painted.
const TColorIG kSel(0xD77800), kSelTexto(0xFFFFFF), kFoco(0x814800), kGris(0xE6E6E6), kVentana(0xFFFFFF);

// What a paint asked for: the number of cells and the highest and lowest row. The start values lie
// outside the rows used, so the first cell replaces both.
struct Cuenta {
  int pintadas = 0;
  int mayor = -1, menor = 1 << 30;
};
// Counts the cell and answers false; the cell's text is then still taken from the text callback.
bool Pinta_2d(void* c, IDC&, const TRectIG&, int fila, int) {
  auto* n = static_cast<Cuenta*>(c);
  n->pintadas++;
  n->mayor = std::max(n->mayor, fila);
  n->menor = std::min(n->menor, fila);
  return false;
}
// Gives texts such as "r0c2". The leading r is what the tests use to tell cell texts from the
// captions A, B and C.
bool TextoCelda(void*, int fila, int columna, DString& t) {
  t = ("r" + std::to_string(fila) + "c" + std::to_string(columna)).c_str();
  return true;
}

class Tabla2D : public ::testing::Test {
 protected:
  void SetUp() override {
    varno_test::Carga_PlugIns_Imagen();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    IDC::SetFontFunctionCallbacks(PintaTexto, Mide_2d, Otra_2d, nullptr);
    // The skin is a global shared with other tests. Init runs first and the known colours go in
    // after it; TearDown runs Init again for whatever comes next.
    SkinVarnoxis.Init(true);
    SkinVarnoxis.BackgroundWin = kVentana;
    SkinVarnoxis.TextWin = TColorIG(0);
    SkinVarnoxis.MenuSelectedBackground = kSel;
    SkinVarnoxis.MenuSelectedText = kSelTexto;
    SkinVarnoxis.MenuSelectedBackgroundOscuro = kFoco;
    SkinVarnoxis.colorFondo2 = kGris;
    textos_2d.clear();
    // Columns span 0-80, 80-180 and 180-240 in table coordinates.
    t.columnas = {{"A", 60}, {"B", 80}, {"C", 40}};
    t.SetNumFilas(5);
    t.fn_pinta = Pinta_2d;
    t.fn_texto = TextoCelda;
    t.ctx = &cuenta;
  }
  void TearDown() override {
    IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
    SkinVarnoxis.Init(true);
  }
  // A point given in table coordinates, as the owner forwards it.
  TPointIG P(int x, int y) const { return t.origen + TPointIG(x, y); }
  std::vector<int> Sel() const { return t.Seleccion(); }

  TPropertyTable2D_QRB t;
  Cuenta cuenta;
};

TEST_F(Tabla2D, PointsFallInTheirZones) {
  using Z = TPropertyTable2D_QRB::EZona;
  // Points are in table coordinates, with a 20 px header and 20 px rows. So y 30 is row (30 - 20)
  // / 20 = 0, and with scroll 20 it is (30 - 20 + 20) / 20 = 1. A row border carries the number of
  // the row below it, which is why the border under the last of five rows is 5.
  struct Caso {
    int x, y, scroll;
    Z zona;
    int columna, fila;
  } casos[] = {
      {50, 5, 0, TPropertyTable2D_QRB::zonaHeader, 0, -1},
      {80, 5, 0, TPropertyTable2D_QRB::zonaBordeColumna, 0, -1},  // 3 px left to 4 px right of a border
      {84, 5, 0, TPropertyTable2D_QRB::zonaBordeColumna, 0, -1},
      {77, 5, 0, TPropertyTable2D_QRB::zonaBordeColumna, 0, -1},
      {76, 5, 0, TPropertyTable2D_QRB::zonaHeader, 0, -1},
      {85, 5, 0, TPropertyTable2D_QRB::zonaHeader, 1, -1},
      {2, 5, 0, TPropertyTable2D_QRB::zonaNinguna, -1, 0},
      {50, 30, 0, TPropertyTable2D_QRB::zonaCelda, 0, 0},
      {50, 30, 20, TPropertyTable2D_QRB::zonaCelda, 0, 1},
      {30, 20, 0, TPropertyTable2D_QRB::zonaCelda, 0, 0},       // never the top of row 0
      {30, 40, 0, TPropertyTable2D_QRB::zonaBordeFila, 0, 1},
      {30, 42, 0, TPropertyTable2D_QRB::zonaBordeFila, 0, 1},
      {30, 43, 0, TPropertyTable2D_QRB::zonaCelda, 0, 1},
      {41, 40, 0, TPropertyTable2D_QRB::zonaBordeFila, 0, 1},
      {42, 40, 0, TPropertyTable2D_QRB::zonaCelda, 0, 1},      // more than 41 px in
      {100, 40, 0, TPropertyTable2D_QRB::zonaCelda, 1, 1},     // only the first column
      {30, 120, 0, TPropertyTable2D_QRB::zonaBordeFila, 0, 5},  // just below the last row
      {30, 125, 0, TPropertyTable2D_QRB::zonaNinguna, 0, 5},
      {100, 120, 0, TPropertyTable2D_QRB::zonaNinguna, 1, 5},
      {30, 140, 0, TPropertyTable2D_QRB::zonaNinguna, 0, 6},
      {250, 30, 0, TPropertyTable2D_QRB::zonaNinguna, -1, 0},
  };
  for (const Caso& c : casos) {
    t.scroll = c.scroll;
    TPointIG celda;
    Z zona;
    t.MousePosToCellPos(TPointIG(c.x, c.y), celda, zona);
    EXPECT_EQ(zona, c.zona) << c.x << "," << c.y;
    EXPECT_EQ(celda, TPointIG(c.columna, c.fila)) << c.x << "," << c.y;
  }
  // The field chooser takes its rectangle before any column.
  t.scroll = 0;
  t.selector_campos = true;
  // The rectangle is kept in control coordinates, so its corners go through P, while
  // MousePosToCellPos takes table coordinates.
  t.rect_selector = TRectIG(P(40, 0).x, P(0, 0).y, P(72, 0).x, P(0, 20).y);
  TPointIG celda;
  Z zona;
  t.MousePosToCellPos(TPointIG(50, 5), celda, zona);
  EXPECT_EQ(zona, TPropertyTable2D_QRB::zonaSelectorCampos);
  // Row -3 marks the chooser, as -1 marks a caption and -2 no place at all.
  EXPECT_EQ(celda, TPointIG(-1, -3));

  // Hovering: a new cell repaints, the same one does not; borders ask for their cursors.
  t.selector_campos = false;
  struct Encima {
    int x, y;
    bool repinta, cursor_fila, cursor_columna;
  } encima[] = {{50, 30, true, false, false},
                {55, 32, false, false, false},
                {30, 40, true, true, false},
                {82, 5, true, false, true}};
  for (const Encima& e : encima) {
    // Both flags start opposite to what is expected, so the check fails if MouseMove leaves one
    // unwritten, even on a move that repaints nothing.
    bool cf = !e.cursor_fila, cc = !e.cursor_columna;
    EXPECT_EQ(t.MouseMove(P(e.x, e.y), 0, cf, cc), e.repinta) << e.x << "," << e.y;
    EXPECT_EQ(cf, e.cursor_fila);
    EXPECT_EQ(cc, e.cursor_columna);
  }
  EXPECT_EQ(t.celda_encima, TPointIG(0, -1));
  EXPECT_TRUE(t.MouseLeave());
  EXPECT_FALSE(t.MouseLeave());
  EXPECT_EQ(t.celda_encima, TPointIG(-1, -2));

  // The right borders lie at 80, 180 and 240, and -1 stands for the left edge. At 30 the edge is
  // 30 px away and the first border 50, so the answer is -1; at 50 it is the other way round.
  EXPECT_EQ(t.CalculaBordeHeaderCercano(-5), -1);
  EXPECT_EQ(t.CalculaBordeHeaderCercano(30), -1);  // nearer the left edge
  EXPECT_EQ(t.CalculaBordeHeaderCercano(50), 0);
  EXPECT_EQ(t.CalculaBordeHeaderCercano(500), 2);
}

TEST_F(Tabla2D, PressesSelectRows) {
  enum { kNada = 0, kShift = 1, kCtrl = 2, kMenu = 4, kHeader = 8 };
  struct Paso {
    int fila, teclas;
  };
  // Shift replaces the selection by the range from the anchor and leaves the anchor alone: from 1,
  // shift on 4 selects 1 to 4, and shift on 2 then leaves 1 and 2. Ctrl toggles one row and moves
  // the anchor only when it adds the row. A context click keeps a selection that already holds its
  // row.
  struct Caso {
    const char* nombre;
    std::vector<Paso> pasos;
    std::vector<int> seleccion;
    int ancla;
    bool cambiada;  // by the last press
  } casos[] = {
      {"plain", {{3, kNada}}, {3}, 3, true},
      {"shift without anchor is a plain click", {{2, kShift}}, {2}, 2, true},
      {"shift extends ascending from the anchor", {{3, kNada}, {1, kShift}}, {1, 2, 3}, 3, true},
      {"shift again from the same anchor", {{1, kNada}, {4, kShift}, {2, kShift}}, {1, 2}, 1, true},
      {"ctrl appends and anchors", {{1, kNada}, {3, kCtrl}}, {1, 3}, 3, true},
      {"ctrl removes and keeps the anchor", {{1, kNada}, {3, kCtrl}, {1, kCtrl}}, {3}, 3, true},
      {"context click on a selected row", {{1, kNada}, {3, kCtrl}, {1, kMenu}}, {1, 3}, 1, false},
      {"context click elsewhere", {{1, kNada}, {4, kMenu}}, {4}, 4, true},
      {"a header press drops the anchor", {{1, kNada}, {0, kHeader}, {3, kShift}}, {3}, 3, true},
  };
  for (const Caso& c : casos) {
    t.Clear_Seleccion();
    t.fila_ancla = -1;
    bool cambiada = false;
    for (const Paso& p : c.pasos) {
      // 30 + 20 * fila is the middle of a row, and x 100 is in column B, where row borders do not
      // answer, so the press cannot start a height drag.
      const TPointIG punto = p.teclas & kHeader ? P(50, 5) : P(100, 30 + 20 * p.fila);
      t.MouseDown(punto, p.teclas & kShift, p.teclas & kCtrl, p.teclas & kMenu, cambiada);
      int a, i, v;
      // Each press is released, so the next one does not begin in the middle of a drag.
      t.MouseUp(punto, a, i, v);
    }
    EXPECT_EQ(Sel(), c.seleccion) << c.nombre;
    EXPECT_EQ(t.fila_ancla, c.ancla) << c.nombre;
    EXPECT_EQ(cambiada, c.cambiada) << c.nombre;
    for (int f = 0; f < 5; f++)
      EXPECT_EQ(t.IsFilaSelected(f), std::find(c.seleccion.begin(), c.seleccion.end(), f) != c.seleccion.end());
  }
}

TEST_F(Tabla2D, KeysMoveTheSelectionAndTheFocusColumn) {
  t.SetNumFilas(30);
  t.alto = 20 + 5 * 20;  // five rows in view
  const int S = TPropertyTable2D_QRB::kShift;
  // Scroll moves just far enough to show the new row. From row 5, key 34 goes ten rows on to 15,
  // which becomes the last of the five in view, so row 11 is on top and scroll is 11 * 20. Key 35
  // ends on row 29 with 30 - 5 = 25 on top. Row 4 still fits without scrolling.
  struct Caso {
    std::vector<int> antes;
    int tecla;
    std::vector<int> despues;
    int scroll;
  } casos[] = {
      {{}, 40, {1}, 0},  // Down from nothing
      {{}, 38, {0}, 0},
      {{7}, 36, {0}, 0},
      {{7}, 35, {29}, 25 * 20},
      {{5}, 34, {15}, 11 * 20},
      {{25}, 34, {29}, 25 * 20},  // Page Down stops at the end
      {{5}, 33, {0}, 0},
      {{3}, 40 | S, {3, 4}, 0},
      {{3, 6}, 38 | S, {3, 6, 5}, 20},  // from the last selected, the anchor not selected
  };
  for (const Caso& c : casos) {
    t.Clear_Seleccion();
    for (int f : c.antes) t.Selecciona(f);
    t.fila_ancla = -1;
    t.scroll = 0;
    // A hovered cell is set beforehand to show that a key move clears it, since the rows may have
    // moved under a resting pointer.
    t.celda_encima = TPointIG(1, 1);
    bool repintar = false, cambiada = false;
    EXPECT_TRUE(t.KeyArrow(c.tecla, repintar, cambiada)) << c.tecla;
    EXPECT_TRUE(repintar && cambiada);
    EXPECT_EQ(Sel(), c.despues) << c.tecla;
    EXPECT_EQ(t.fila_ancla, c.despues.back());
    EXPECT_EQ(t.scroll, c.scroll) << c.tecla;
    EXPECT_EQ(t.celda_encima, TPointIG(-1, -2));
  }
  // The wheel: towards the user is Down.
  t.Clear_Seleccion();
  t.Selecciona(4);
  EXPECT_TRUE(t.MouseWheel(-120));
  EXPECT_EQ(Sel(), std::vector<int>{5});
  EXPECT_TRUE(t.MouseWheel(120));
  EXPECT_EQ(Sel(), std::vector<int>{4});

  bool repintar, cambiada;
  t.columna_foco = 1;
  EXPECT_TRUE(t.KeyArrow(39, repintar, cambiada));
  EXPECT_TRUE(t.KeyArrow(39, repintar, cambiada));
  EXPECT_EQ(t.columna_foco, 2);  // Right stays on the last column
  // Moving the focus column is not a change of selection. Keys the table does not use, and keys or
  // wheel turns without rows, are answered with false.
  EXPECT_FALSE(cambiada);
  EXPECT_FALSE(t.KeyArrow(65, repintar, cambiada));

  t.SetNumFilas(0);
  EXPECT_FALSE(t.KeyArrow(40, repintar, cambiada));
  EXPECT_FALSE(t.MouseWheel(-1));
  EXPECT_TRUE(Sel().empty());
}

TEST_F(Tabla2D, ReleasesReportWhatTheDragDid) {
  using A = TPropertyTable2D_QRB::EAccion;
  struct Caso {
    const char* nombre;
    TPointIG pulsa;
    // A move of 3 px still counts as a click, one of 10 px starts a column move. The drop goes to
    // the nearest border: 10 is nearest the left edge, so B gets index 0, and 235 is nearest the
    // end, so A gets index 2. Both 175 and 85 are nearest B's own borders, so nothing moves.
    std::vector<TPointIG> mueve;
    bool ordenable;
    A accion;
    // For a border drag valor is the new width, taken from the pointer and not from the distance
    // moved: 120, less the column's start 0, less 20, gives 100. For a column move it is the new
    // index.
    int indice, valor;
  } casos[] = {
      {"border drag widens", {82, 5}, {{120, 5}}, false, TPropertyTable2D_QRB::accAnchoColumna, 0, 100},
      {"a width holds at 0", {82, 5}, {{-50, 5}}, false, TPropertyTable2D_QRB::accAnchoColumna, 0, 0},
      {"click on a sortable caption", {100, 5}, {{103, 5}}, true, TPropertyTable2D_QRB::accOrdenar, 1, 0},
      {"click on a fixed caption", {100, 5}, {{103, 5}}, false, TPropertyTable2D_QRB::accNinguna, 0, 0},
      {"moved to the left edge", {100, 5}, {{110, 5}, {10, 5}}, true, TPropertyTable2D_QRB::accMoverColumna, 1, 0},
      {"moved past the last column", {30, 5}, {{40, 5}, {235, 5}}, true, TPropertyTable2D_QRB::accMoverColumna, 0,
       2},
      {"dropped at its own place", {100, 5}, {{110, 5}, {175, 5}}, true, TPropertyTable2D_QRB::accNinguna, 0, 0},
      {"dropped at its left border", {100, 5}, {{110, 5}, {85, 5}}, true, TPropertyTable2D_QRB::accNinguna, 0, 0},
  };
  for (const Caso& c : casos) {
    // A border drag leaves its width behind, and the points of the following cases count on A
    // ending at 80.
    t.columnas[0].ancho = 60;
    t.header_ordenable = c.ordenable;
    bool cambiada, cf, cc;
    EXPECT_TRUE(t.MouseDown(P(c.pulsa.x, c.pulsa.y), false, false, false, cambiada)) << c.nombre;
    for (const TPointIG& m : c.mueve) t.MouseMove(P(m.x, m.y), 1, cf, cc);
    // The -1 values show that MouseUp writes all three, with zeros when there is nothing to
    // report.
    int accion = -1, indice = -1, valor = -1;
    EXPECT_TRUE(t.MouseUp(P(c.mueve.back().x, c.mueve.back().y), accion, indice, valor));
    EXPECT_EQ(accion, c.accion) << c.nombre;
    EXPECT_EQ(indice, c.indice) << c.nombre;
    EXPECT_EQ(valor, c.valor) << c.nombre;
    EXPECT_EQ(t.modo_raton, TPropertyTable2D_QRB::modoNada);
    EXPECT_EQ(t.columna_modo, -1);
  }

  // The field chooser: pressed, then released anywhere.
  t.selector_campos = true;
  t.rect_selector = TRectIG(P(300, 0).x, P(0, 0).y, P(332, 0).x, P(0, 20).y);
  bool cambiada;
  EXPECT_TRUE(t.MouseDown(P(310, 5), false, false, false, cambiada));
  EXPECT_EQ(t.modo_raton, TPropertyTable2D_QRB::modoSelectorPulsado);
  int accion, indice, valor;
  t.MouseUp(P(0, 100), accion, indice, valor);
  EXPECT_EQ(accion, TPropertyTable2D_QRB::accSelectorCampos);
}

TEST_F(Tabla2D, DraggedRowBordersKeepRowsAtTenPixelsOrMore) {
  // The new height is the pointer's distance below the header divided by the rows above the
  // border: (80 - 20) / 2 = 30. With 6 px for two rows it would be 3, so it is held at 10. The
  // pointer is also held to the area: with 25 px of area, y 200 leaves at most 5 px for the row,
  // and 10 results again.
  struct Caso {
    int alto_area, fila, y, esperado;
  } casos[] = {
      {300, 2, 20 + 2 * 30, 30}, {300, 2, 20 + 2 * 3, 10}, {300, 1, 290, 270}, {25, 1, 200, 10},
      {0, 3, 200, 10},  // before any paint
  };
  for (const Caso& c : casos) {
    t.altura_fila = 20;
    t.area = TRectIG(0, 0, 300, c.alto_area);
    bool cambiada, cf = false, cc;
    EXPECT_TRUE(t.MouseDown(P(30, 20 + 20 * c.fila), false, false, false, cambiada));
    ASSERT_EQ(t.modo_raton, TPropertyTable2D_QRB::modoAltoFila);
    EXPECT_TRUE(t.MouseMove(P(30, c.y), 1, cf, cc));
    EXPECT_TRUE(cf);
    EXPECT_EQ(t.altura_fila, c.esperado) << c.alto_area << " " << c.y;
    int a, i, v;
    t.MouseUp(P(30, c.y), a, i, v);
    // The height is already changed during the drag, so the release has no action to report.
    EXPECT_EQ(a, TPropertyTable2D_QRB::accNinguna);
  }
}

TEST_F(Tabla2D, WithoutADrawCallbackOnlyTheFrameIsPainted) {
  t.Selecciona(0);
  varno_test::LienzoIDC l(300, 200);
  t.Paint(l.dc);
  // The frame takes 11 px on each side: 200 - 22 = 178. The content ends below the header and five
  // rows, at 11 + 20 + 100 = 131.
  EXPECT_EQ(t.alto, 178);
  EXPECT_EQ(t.final_contenido, 11 + 20 + 5 * 20);
  t.fn_pinta = nullptr;
  t.SetNumFilas(50);
  cuenta = Cuenta();
  textos_2d.clear();
  varno_test::LienzoIDC otro(300, 100);
  t.Paint(otro.dc);
  // A full paint of the second canvas would give 100 - 22 = 78 here and 11 + 20 + 50 * 20 = 1031
  // below. The old values show that Paint stopped after the frame.
  EXPECT_EQ(t.alto, 178);
  EXPECT_EQ(t.final_contenido, 11 + 20 + 5 * 20);
  EXPECT_TRUE(textos_2d.empty());
  EXPECT_EQ(otro(1, 1), Px(SkinVarnoxis.Background));
  EXPECT_EQ(otro(150, 40), Px(kVentana));  // no selected row 0
  EXPECT_EQ(l(150, 40), Px(kSel));
}

// The whole control is painted, down to its last pixel; without rows, or in a control smaller
// than its frame, the header still paints and nothing is asked for.
TEST_F(Tabla2D, EmptyAndTinyTablesPaintTheirFrameAndHeader) {
  // Captions count when any part of them is in view: 60 px of width leave 38 inside the frame,
  // which is only part of A. At 15 px the two frame sides already take more than there is.
  struct Caso {
    int w, h, filas, captions;
  } casos[] = {{300, 120, 0, 3}, {60, 60, 5, 1}, {15, 15, 5, 0}, {1, 1, 5, 0}};
  for (const Caso& c : casos) {
    t.SetNumFilas(c.filas);
    cuenta = Cuenta();
    textos_2d.clear();
    varno_test::LienzoIDC l(c.w, c.h);
    t.Paint(l.dc);
    EXPECT_EQ(l(c.w - 1, c.h - 1), Px(SkinVarnoxis.Background)) << c.w;
    int captions = 0;
    for (const Texto_2d& x : textos_2d) captions += x.texto[0] != 'r';
    EXPECT_EQ(captions, c.captions) << c.w;
    if (c.filas == 0) EXPECT_EQ(cuenta.pintadas, 0);
  }
}

// A million rows, 40 of them in view and 10,000 selected: only the rows in view are asked
// for, and the selected, focus and hover colours land on their rows.
TEST_F(Tabla2D, PaintingAMillionRowsAsksOnlyForTheRowsInView) {
  const int kFilas = 1000000;
  t.SetNumFilas(kFilas);
  for (int f = 0; f < 10000; f++) t.Selecciona(f * 100);
  t.scroll = 500000 * 20;
  // Frame, header and exactly 40 rows, so a row asked for beyond the view would show in the
  // counts.
  varno_test::LienzoIDC l(400, 22 + 20 + 40 * 20);
  t.Paint(l.dc);
  EXPECT_EQ(cuenta.menor, 500000);
  EXPECT_EQ(cuenta.mayor, 500039);
  EXPECT_EQ(cuenta.pintadas, 40 * 3);
  EXPECT_EQ(t.final_contenido, 11 + 20 + kFilas * 20);
  EXPECT_EQ(t.primera, 500000);
  // Row 500000 (selected) is the first under the header, row 500001 is not.
  const int y0 = 11 + 20;
  EXPECT_EQ(l(150, y0 + 5), Px(kSel));
  EXPECT_EQ(l(150, y0 + 25), Px(kVentana));
  EXPECT_EQ(l(150, y0 + 19), Px(TColorIG(0xBEBEBE)));  // the grid line
  EXPECT_EQ(t.FilaEn(P(0, 20 + 25).y), 500001);

  // One row selected: its focus column is darker; the hover row is grey.
  t.Clear_Seleccion();
  t.Selecciona(500002);
  t.columna_foco = 1;
  t.celda_encima = TPointIG(0, 500003);
  varno_test::LienzoIDC m(400, 22 + 20 + 40 * 20);
  t.Paint(m.dc);
  EXPECT_EQ(m(11 + 30, y0 + 45), Px(kSel));
  // Row 500002 is the third in view, from y0 + 40. Column B holds the focus and is darker than A
  // in the same row.
  EXPECT_EQ(m(11 + 100, y0 + 45), Px(kFoco));
  // The hovered cell is in column A and this pixel in B, so the hover colour fills the whole row.
  EXPECT_EQ(m(11 + 100, y0 + 65), Px(kGris));

  // An owner that scrolls by rows.
  t.primera = 123;
  // A new primera counts at once for hit tests; the next paint then derives scroll from it, 123 *
  // 20 = 2460.
  EXPECT_EQ(t.FilaEn(P(0, 20 + 5).y), 123);
  t.Paint(m.dc);
  EXPECT_EQ(t.scroll, 123 * 20);
}

TEST_F(Tabla2D, FewerRowsDropTheSelectedRowsBeyondThem) {
  for (int f : {4, 1, 3, 0}) t.Selecciona(f);
  t.Selecciona(1);  // once only
  t.Selecciona(5);  // not a row
  t.fila_ancla = 4;
  // The selection keeps the order in which rows were chosen, and dropping rows keeps the order of
  // the rest.
  EXPECT_EQ(Sel(), (std::vector<int>{4, 1, 3, 0}));
  t.SetNumFilas(3);
  EXPECT_EQ(Sel(), (std::vector<int>{1, 0}));
  EXPECT_EQ(t.fila_ancla, -1);
  // More rows do not bring back the dropped ones, although 3 and 4 exist again.
  t.SetNumFilas(10);
  EXPECT_FALSE(t.IsFilaSelected(3));
  EXPECT_FALSE(t.IsFilaSelected(4));
  t.Deselecciona(1);
  EXPECT_EQ(Sel(), std::vector<int>{0});
  EXPECT_EQ(t.Get1_ItemSelect(), 0);
}

TEST_F(Tabla2D, TextsUseTahomaAndShowTheSearchMatch) {
  // The match runs from inicio up to but not including fin: 2 and 4 mark "cd", and 4 with 99 is
  // cut at the text's end and marks "ef". Answering false leaves the cell without text.
  t.fn_texto_marca = [](void*, int fila, int columna, DString& s, int& inicio, int& fin) {
    s = "abcdef";
    if (fila == 1 && columna == 0) inicio = 2, fin = 4;
    if (fila == 2 && columna == 0) inicio = 4, fin = 99;  // held to the text
    return fila != 3;
  };
  t.Selecciona(4);
  varno_test::LienzoIDC l(400, 200);
  t.Paint(l.dc);
  const TRectIG interior00(11 + 20 + 2, 31, 11 + 80 - 2, 31 + 19);
  int celdas = 0, marcas = 0;
  for (const Texto_2d& x : textos_2d) {
    if (x.texto == "A" || x.texto == "B" || x.texto == "C") {
      EXPECT_EQ(x.cara, "Tahoma");
      EXPECT_TRUE(x.negrita);
      continue;
    }
    EXPECT_EQ(x.cara, "Tahoma");
    EXPECT_FALSE(x.negrita);
    EXPECT_EQ(x.formato, 0);
    if (x.texto == "abcdef") {
      celdas++;
      EXPECT_FALSE(x.opaco);  // on the cell's own fill
      continue;
    }
    // What is left is the match, written a second time over the full text on yellow. It starts as
    // many 7 px characters in as it has before it: 14 px for "cd", 28 for "ef".
    marcas++;
    EXPECT_EQ(x.color, 0u);
    EXPECT_TRUE(x.opaco);
    EXPECT_EQ(x.fondo, 0x00FFFFu);
    EXPECT_EQ(x.r.Width(), 2 * kAncho) << x.texto;  // the yellow covers the match alone
    EXPECT_EQ(x.r.left, interior00.left + (x.texto == "cd" ? 2 : 4) * kAncho) << x.texto;
  }
  EXPECT_EQ(celdas, 4 * 3);  // row 3 stays empty
  EXPECT_EQ(marcas, 2);
  ASSERT_FALSE(textos_2d.empty());
  // The first text recorded belongs to the first cell, so the cells are painted before the
  // captions.
  EXPECT_EQ(textos_2d.front().r.left, interior00.left);
  EXPECT_EQ(textos_2d.front().r.top, interior00.top);
  // The selected row's texts are in the selection colours.
  for (const Texto_2d& x : textos_2d) {
    if (x.r.top == 31 + 4 * 20) {
      EXPECT_EQ(x.color, kSelTexto.color);
    }
  }

  // Rows higher than 20 pixels wrap their words; the editor goes over the painted cell.
  t.altura_fila = 30;
  t.fn_texto_marca = nullptr;
  textos_2d.clear();
  t.Paint(l.dc);
  // Five rows of 30 px take 150 of the 158 px below the header, so all 15 cells are painted.
  // Without fn_texto_marca the texts come from fn_texto again and begin with r.
  int envueltos = 0;
  for (const Texto_2d& x : textos_2d) envueltos += x.texto[0] == 'r' && x.formato == 16;
  EXPECT_EQ(envueltos, 5 * 3);
  const TRectIG e = t.CellRect(1, 2);
  EXPECT_EQ(e.left, 11 + 80 + 20 - 1);
  EXPECT_EQ(e.right, 11 + 180 - 2);
  EXPECT_EQ(e.top, 11 + 20 + 2 * 30 - 1);
  EXPECT_EQ(e.bottom, e.top + 29);
}

// Scrolled sideways, captions, cells, hit tests, the editor's place and border drags all move
// by the same offset, which a paint holds within what the columns need.
TEST_F(Tabla2D, ScrolledSidewaysTheColumnsPaintAndAnswerWhereTheyShow) {
  EXPECT_EQ(t.AnchoContenido(), 240);
  varno_test::LienzoIDC l(200, 200);  // an area 178 pixels wide: 62 of the 240 hidden
  t.scroll_x = 100;
  t.Paint(l.dc);
  EXPECT_EQ(t.scroll_x, 62);
  const int izq_c = 11 + 180 - 62;  // where column C starts now
  bool caption = false, celda = false;
  for (const Texto_2d& x : textos_2d) {
    if (x.texto == "C") {
      caption = true;
      EXPECT_EQ(x.r.left, izq_c + 3 + 20);
    }
    if (x.texto == "r0c2") {
      celda = true;
      EXPECT_EQ(x.r.left, izq_c + 20 + 2);
    }
  }
  EXPECT_TRUE(caption);
  EXPECT_TRUE(celda);
  // The editor's rectangle follows the offset too. Column A now starts at 11 - 62 = -51, so its
  // left side is cut at 11.
  EXPECT_EQ(t.CellRect(2, 0).left, izq_c + 20 - 1);
  EXPECT_EQ(t.CellRect(0, 0).left, 11) << "held to the area";
  EXPECT_EQ(t.ColumnaEn(izq_c + 5), 2);
  // This place is 3 px left of where the column is painted, at 126 against 129.
  EXPECT_EQ(t.PosStartCol(2), 8 + 180 - 62);
  TPointIG c;
  TPropertyTable2D_QRB::EZona z;
  t.MousePosToCellPos(TPointIG(180 - 62 + 5, 30), c, z);
  EXPECT_EQ(z, TPropertyTable2D_QRB::zonaCelda);
  EXPECT_EQ(c, TPointIG(2, 0));
  t.MousePosToCellPos(TPointIG(180 - 62, 5), c, z);
  EXPECT_EQ(z, TPropertyTable2D_QRB::zonaBordeColumna);
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(t.CalculaBordeHeaderCercano(180 - 62 - 2), 1);
  // B's border dragged 10 pixels right: B grows by 10, wherever the view lies.
  bool sel = false, cf = false, cc = false;
  t.MouseDown(P(180 - 62, 5), false, false, false, sel);
  t.MouseMove(P(180 - 62 + 10, 5), 1, cf, cc);
  int accion = 0, indice = 0, valor = 0;
  t.MouseUp(P(180 - 62 + 10, 5), accion, indice, valor);
  EXPECT_EQ(accion, TPropertyTable2D_QRB::accAnchoColumna);
  // The column's start is moved by the offset as well: 128 - (80 - 62) - 20 = 90.
  EXPECT_EQ(valor, 90);
  // The focus column brought into view; a wide area fits everything and the offset goes.
  EXPECT_TRUE(t.AseguraColumnaVisible(0));
  EXPECT_EQ(t.scroll_x, 0);
  EXPECT_FALSE(t.AseguraColumnaVisible(0));
  t.scroll_x = 50;
  varno_test::LienzoIDC ancho(400, 200);
  t.Paint(ancho.dc);
  EXPECT_EQ(t.scroll_x, 0);
}

// Header states by the pixels they leave: sort arrow frames, pressed and hovered captions, the
// column-move marker and the field chooser.
TEST_F(Tabla2D, HeaderPaintsArrowsCaptionsMarkerAndChooser) {
  // Arrow frames are 12 px, at the caption's left (x + 3), centred in the 20-pixel header.
  const TPointIG flecha0(11 + 3, 11 + 4), flecha1(11 + 80 + 3, 11 + 4);
  // These are in the canvas order, 0x00RRGGBB, like the results of Px; for greys both orders read
  // the same.
  const uint32_t oscuro = 0x464646, tenue = 0xAFAFAF, blanco = Px(kVentana), gris = 0xE9E9E9, borde = 0xA0A0A0;
  struct Caso {
    const char* nombre;
    std::function<void(TPropertyTable2D_QRB&)> prepara;
    // In control coordinates, so column B spans 91 to 191. The drag point 75 is nearest the border
    // at table x 80, and the marker is looked for at 8 + 80 = 88, the place PosStartCol would
    // give.
    TPointIG punto;
    uint32_t color;
  } casos[] = {
      {"ascending", [](TPropertyTable2D_QRB& t) { t.columna_orden = 0; }, flecha0 + TPointIG(2, 7), oscuro},
      {"not descending", [](TPropertyTable2D_QRB& t) { t.columna_orden = 0; }, flecha0 + TPointIG(2, 4), blanco},
      {"descending", [](TPropertyTable2D_QRB& t) { t.columna_orden = 0, t.direccion_orden = 0; },
       flecha0 + TPointIG(2, 4), oscuro},
      {"unsorted column", [](TPropertyTable2D_QRB& t) { t.columna_orden = 0; }, flecha1 + TPointIG(6, 8), tenue},
      {"pressed caption", [](TPropertyTable2D_QRB& t) { t.columna_modo = 1; }, {150, 20}, gris},
      {"pressed caption's left line", [](TPropertyTable2D_QRB& t) { t.columna_modo = 1; }, {93, 20}, borde},
      {"pressed caption's right line", [](TPropertyTable2D_QRB& t) { t.columna_modo = 1; }, {190, 20}, borde},
      {"plain caption", [](TPropertyTable2D_QRB&) {}, {150, 20}, blanco},
      {"hovered caption", [](TPropertyTable2D_QRB& t) { t.celda_encima = TPointIG(2, -1); }, {230, 20}, gris},
      {"move marker", [](TPropertyTable2D_QRB& t) { t.modo_raton = 3, t.punto_ultimo = TPointIG(75, 0); }, {88, 100},
       0},
      {"header over the marker", [](TPropertyTable2D_QRB& t) { t.modo_raton = 3, t.punto_ultimo = TPointIG(75, 0); },
       {88, 20}, blanco},
      {"chooser pressed", [](TPropertyTable2D_QRB& t) { t.selector_campos = true, t.modo_raton = 6; }, {358, 12},
       Px(kSel)},
      {"chooser hovered", [](TPropertyTable2D_QRB& t) { t.selector_campos = true, t.celda_encima = {-1, -3}; },
       {358, 12}, Px(kGris)},
      {"chooser", [](TPropertyTable2D_QRB& t) { t.selector_campos = true; }, {358, 12},
       Px(SkinVarnoxis.Background)},
  };
  for (const Caso& c : casos) {
    // Each case gets a table of its own, so the state set by one does not reach the next. The draw
    // callback is needed, as without it Paint ends after the frame.
    TPropertyTable2D_QRB tabla;
    tabla.columnas = t.columnas;
    tabla.SetNumFilas(5);
    tabla.fn_pinta = Pinta_2d;
    tabla.ctx = &cuenta;
    c.prepara(tabla);
    varno_test::LienzoIDC l(400, 200);
    tabla.Paint(l.dc);
    EXPECT_EQ(l(c.punto.x, c.punto.y), c.color) << c.nombre;
  }
  // The chooser answers where it was painted.
  t.selector_campos = true;
  varno_test::LienzoIDC l(400, 200);
  t.Paint(l.dc);
  // The chooser is 32 px wide and as high as the header, against the right side of the frame: 400
  // - 11 = 389 and 389 - 32 = 357.
  EXPECT_EQ(t.rect_selector, TRectIG(357, 11, 389, 31));
  TPointIG celda;
  TPropertyTable2D_QRB::EZona zona;
  // OffsetMousePos takes a control point to table coordinates, which MousePosToCellPos expects:
  // (360, 20) becomes (349, 9).
  t.MousePosToCellPos(t.OffsetMousePos(TPointIG(360, 20)), celda, zona);
  EXPECT_EQ(zona, TPropertyTable2D_QRB::zonaSelectorCampos);
}

}  // namespace
