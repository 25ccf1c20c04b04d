/*
 * Drives a property table the way a panel would: rows are added with a level, Done links them into
 * a tree, Paint lays them out, and keys or mouse points are then sent in. The rectangles that the
 * tests compare or click on are read after a Paint. Text is measured by the fixed-pitch callbacks
 * below, so the expected pixel values can be worked out by hand. Those callbacks and the skin
 * belong to the whole process, so a test that changes them has to put them back.
 */
#include "forms/comun/property_table.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "support/LienzoRaster.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

// A fixed-pitch font: 7 px a character, 15 px a line; word-wrapped measures fill lines.
const int kAncho_Table = 7, kLinea = 15;
// With bit 1024 set the call only measures: it moves r.bottom and leaves the other sides alone.
// Bit 16 adds wrapping, a division rounded up: 60 characters are 420 px, and in 270 px (420 + 269)
// / 270 gives 2 lines, so 30 px. A width of zero or less counts as 1 to avoid dividing by zero,
// and an empty text still takes one line.
bool PintaTexto_Table(void*, IDC&, TColorIG, TColorIG*, DString& t, TRectIG& r, int formato, int, int, int) {
  if (formato & 1024) {
    const int w = r.Width() > 0 ? r.Width() : 1;
    const int ancho = t.strlen() * kAncho_Table;
    const int lineas = (formato & 16) ? (ancho + w - 1) / w : 1;
    r.bottom = r.top + (lineas ? lineas : 1) * kLinea;
  }
  return true;
}
TSizeIG Mide_Table(void*, const char*, int n, int, int) { return TSizeIG(n * kAncho_Table, kLinea); }
bool Otra_Table(void*, int, const char*, int, bool, int) { return true; }

class PropertyTable : public ::testing::Test {
 protected:
  // The picture plug-ins go first because a skin image read without them stays empty. The path
  // setter takes the path of a program file, hence the name added to the data folder.
  void SetUp() override {
    varno_test::Carga_PlugIns_Imagen();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    IDC::SetFontFunctionCallbacks(PintaTexto_Table, Mide_Table, Otra_Table, nullptr);
  }
  // The callbacks are static in IDC and would otherwise outlive this fixture.
  void TearDown() override { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }

  // The row belongs to the table. Tests keep the returned pointers while they add more rows, so
  // AddItem must not move earlier items; after Clear they have to be fetched again.
  TPropertyItemQRB* Fila(int nivel, int id, const char* nombre, const char* valor) {
    TPropertyItemQRB* it = t.AddItem(nivel);
    it->id = id;
    it->nombre = nombre;
    it->valor = valor;
    return it;
  }
  void Pinta() { t.Paint(lienzo.dc); }
  // The midpoint falls inside a half-open rectangle as long as it is at least one pixel wide and
  // high.
  static TPointIG Centro(const TRectIG& r) { return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

  TPropertyTableQRB t;
  varno_test::LienzoIDC lienzo{300, 400};
};

// Levels 0, 1, 2, 1, 0 must become a(b(c), d), e: a deeper row is the child of the one before it,
// and a return to a level continues the sibling chain there.
TEST_F(PropertyTable, DoneLinksLevelsIntoATree) {
  TPropertyItemQRB* a = Fila(0, 1, "a", "");
  TPropertyItemQRB* b = Fila(1, 2, "b", "");
  TPropertyItemQRB* c = Fila(2, 3, "c", "x");
  TPropertyItemQRB* d = Fila(1, 4, "d", "x");
  TPropertyItemQRB* e = Fila(0, 5, "e", "x");
  t.Done();
  EXPECT_EQ(t.nivel_max, 2);
  EXPECT_EQ(a->padre, nullptr);
  EXPECT_EQ(a->hijo, b);
  EXPECT_EQ(a->siguiente, e);
  EXPECT_EQ(b->padre, a);
  EXPECT_EQ(b->hijo, c);
  EXPECT_EQ(b->siguiente, d);
  EXPECT_EQ(c->padre, b);
  EXPECT_EQ(c->siguiente, nullptr);
  EXPECT_EQ(d->padre, a);
  EXPECT_EQ(d->hijo, nullptr);
  EXPECT_EQ(d->siguiente, nullptr);
  EXPECT_EQ(e->padre, nullptr);

  // Collapsed groups hide their descendants; selecting a hidden field opens its ancestors.
  EXPECT_FALSE(t.Item_Visible(*c));
  EXPECT_TRUE(t.SetSelected(3));
  EXPECT_TRUE(a->expandido && b->expandido);
  EXPECT_TRUE(t.Item_Visible(*c));
  EXPECT_EQ(t.GetSelected(), 3);
  // An id that no row has is refused and the earlier selection stays.
  EXPECT_FALSE(t.SetSelected(99));
  EXPECT_EQ(t.GetSelected(), 3);
}

TEST_F(PropertyTable, FlatListSitsInOneBoxAndArrowsStopAtTheEnds) {
  for (int i = 0; i < 4; i++) Fila(0, 10 + i, "Name", "v");
  t.Done();
  t.Resize(TRectIG(0, 0, 300, 400));
  // The split starts at half the width, 300 / 2.
  EXPECT_EQ(t.split, 150);
  t.SetSelected(12);
  Pinta();
  EXPECT_EQ(t.nivel_max, 0);
  EXPECT_EQ(t.Item(0).rectItem.top, 12);
  EXPECT_EQ(t.Item(0).rectItem.left, 15);
  // The 15 px margin applies on both sides, 300 - 15 = 285, which leaves rows 270 px wide.
  EXPECT_EQ(t.Item(0).rectItem.right, 285);
  for (int i = 1; i < 4; i++) EXPECT_EQ(t.Item(i).rectItem.top, t.Item(i - 1).rectItem.bottom);
  // The box closes 12 px below the last row.
  EXPECT_EQ(t.altura_total, t.Item(3).rectItem.bottom + 12);
  EXPECT_FALSE(t.en_grupo);

  // Ids 10 to 13 are selected by id but walked by position. The return value tells whether the
  // selection moved, so a step down from 13 gives false.
  EXPECT_TRUE(t.KeyArrow(1));
  EXPECT_EQ(t.GetSelected(), 13);
  EXPECT_FALSE(t.KeyArrow(1));
  EXPECT_EQ(t.GetSelected(), 13);
  EXPECT_FALSE(t.KeyArrow(10));
  // A page step stops at the first or the last row.
  EXPECT_TRUE(t.KeyArrow(-10));
  EXPECT_EQ(t.GetSelected(), 10);
  EXPECT_TRUE(t.KeyArrow(10));
  EXPECT_EQ(t.GetSelected(), 13);
  // The wheel moves the selection, never the scroll offset.
  EXPECT_TRUE(t.MouseWheel(-1));
  EXPECT_EQ(t.GetSelected(), 12);
  EXPECT_EQ(t.scroll, 0);
}

// The group is item 0, its hidden child item 1, and ids 10 to 39 are items 2 to 31, so an item's
// index is its id minus 8.
TEST_F(PropertyTable, ArrowsSkipCollapsedRowsAndScrollIntoView) {
  Fila(0, 1, "group", "");
  Fila(1, 2, "hidden", "x");
  for (int i = 0; i < 30; i++) Fila(0, 10 + i, "row", "x");
  t.Done();
  t.SetSelected(1);
  t.Item(0).expandido = false;
  Pinta();
  ASSERT_TRUE(t.KeyArrow(1));
  EXPECT_EQ(t.GetSelected(), 10);
  // The panel repaints after each step; the offset follows so the selection stays in view.
  for (int i = 0; i < 25; i++) {
    t.KeyArrow(1);
    Pinta();
  }
  EXPECT_EQ(t.GetSelected(), 35);
  EXPECT_GT(t.scroll, 0);
  // Id 35 is item 27. The table scrolls just far enough for its bottom edge to meet the end of the
  // 400 px view.
  EXPECT_EQ(t.Item(27).rectItem.bottom, 400);
  EXPECT_TRUE(t.KeyArrow(-25));
  Pinta();
  // Going back 25 visible rows reaches id 10, item 2, which now touches the top edge instead.
  EXPECT_EQ(t.Item(2).rectItem.top, 0);
}

TEST_F(PropertyTable, LongValuesAndCaptionsWrapBelowTheName) {
  t.Resize(TRectIG(0, 0, 300, 400));
  TPropertyItemQRB* c = Fila(0, 1, std::string(60, 'c').c_str(), "");
  c->caption = true;
  // 30 characters are 210 px, more than the value column between 152 and 285 can hold, while
  // "short" needs 35 px and stays beside its name.
  TPropertyItemQRB* v = Fila(0, 2, "n", std::string(30, 'v').c_str());
  TPropertyItemQRB* corto = Fila(0, 3, "n", "short");
  t.Done();
  Pinta();
  // 60 characters of 7 px in the 270 px row: the wrapped height (two lines of 15 px) plus 10.
  EXPECT_EQ(c->rectItem.Height(), 2 * 15 + 10);
  // A value wider than its half moves below the name, over the whole row.
  EXPECT_EQ(v->rectValor.left, v->rectItem.left);
  EXPECT_EQ(v->rectValor.top, v->rectItem.top + 20);
  EXPECT_EQ(corto->rectItem.Height(), 20);
  EXPECT_EQ(corto->rectValor.left, t.split + 2);
  // The two-column look grows the row inside the value column instead.
  t.estilo = 1;
  // The row has to be painted again, since the rectangles still hold the layout of the earlier
  // look.
  Pinta();
  EXPECT_EQ(v->rectValor.left, t.split + 2);
  EXPECT_GT(v->rectItem.Height(), 20);
}

TEST_F(PropertyTable, ZonesAreHalfOpen) {
  TPropertyItemQRB* a = Fila(0, 1, "a", "one");
  TPropertyItemQRB* b = Fila(0, 2, "b", "two");
  a->editable = true;
  t.Done();
  t.Resize(TRectIG(0, 0, 300, 400));
  Pinta();
  const TRectIG v = a->rectValor;
  EXPECT_EQ(a->PuntoInterior(TPointIG(v.left, v.top)), zpiValor);
  EXPECT_EQ(a->PuntoInterior(TPointIG(v.right - 1, v.bottom - 1)), zpiValor);
  // Only the value zone is ruled out here, because the pixel past its right edge may belong to
  // another zone of the same row.
  EXPECT_NE(a->PuntoInterior(TPointIG(v.right, v.top)), zpiValor);
  EXPECT_EQ(a->PuntoInterior(TPointIG(a->rectItem.left, a->rectItem.top)), zpiNombre);
  // The row below owns the shared edge.
  EXPECT_EQ(a->rectItem.bottom, b->rectItem.top);
  // x = 20 lies within the row, which starts at 15, so the shared bottom edge alone decides the
  // result.
  EXPECT_EQ(a->PuntoInterior(TPointIG(20, a->rectItem.bottom)), zpiNinguna);
  EZonasPropertyItem z;
  EXPECT_EQ(t.BuscaItemXY(TPointIG(20, a->rectItem.bottom), z), b);
  EXPECT_EQ(t.BuscaItemXY(TPointIG(5, 5), z), nullptr);
  // A miss must also write the zone, as z was zpiValor or another value from the call before.
  EXPECT_EQ(z, zpiNinguna);
  // The editor lies over the value, widened to the edit icon.
  a->editable = true;
  t.SetSelected(1);
  int campo = 0;
  TRectIG r;
  // Starts as a non-null pointer so that the null expected below proves the call wrote it.
  void* datos = &campo;
  ASSERT_TRUE(t.GetSelectedEx(campo, r, &datos));
  EXPECT_EQ(campo, 1);
  EXPECT_EQ(datos, nullptr);
  EXPECT_EQ(r.left, v.left);
  EXPECT_EQ(r.right, a->rectEditar.right);
  EXPECT_TRUE(t.IsSelectEditable());
}

// The limit is 300 characters: a text of 300 is shown whole, one of 301 gives no tooltip at all
// instead of a shortened one.
TEST_F(PropertyTable, TooltipsDropLongOrBlankTextsAndNeverTheHiddenValue) {
  struct Caso {
    std::string valor;
    std::string esperado;
  } casos[] = {{std::string(301, 'a'), ""}, {std::string(300, 'a'), std::string(300, 'a')}, {" ", ""}, {"ok", "ok"}};
  for (const Caso& c : casos) {
    t.Clear();
    TPropertyItemQRB* it = Fila(0, 1, "n", c.valor.c_str());
    it->altura_valor = 20;
    t.Done();
    Pinta();
    bool cursor;
    // DoShowHint takes no point; it answers for the place the last MouseMove reported.
    t.MouseMove(Centro(it->rectValor), 0, cursor);
    // The earlier text shows that a dropped tooltip empties the string and does not just leave it
    // untouched.
    DString hint("before");
    t.DoShowHint(hint);
    EXPECT_EQ(std::string(hint.c_str()), c.esperado) << c.valor.size();
  }

  t.Clear();
  TPropertyItemQRB* it = Fila(0, 7, "Password", "s3cret");
  // The row's own tooltip text repeats the value, so hiding has to cover that way out as well.
  it->hint_valor = "s3cret";
  // State 1 keeps the value hidden from GetValue; a full click moves it to 2, where GetValue
  // returns the real text.
  it->estado_valor = 1;
  it->editable = true;
  t.Done();
  Pinta();
  EXPECT_STRNE(it->GetValue().c_str(), "s3cret");
  const TPointIG p = Centro(it->rectValor);
  int campo, accion;
  bool cursor;
  t.MouseMove(p, 0, cursor);
  DString hint;
  t.DoShowHint(hint);
  EXPECT_EQ(std::string(hint.c_str()).find("s3cret"), std::string::npos);
  t.MouseDown(p, campo, accion);
  EXPECT_EQ(t.GetSelValue().strlen(), 0);
  EXPECT_TRUE(t.MouseUp(p, campo, accion));
  // The click reveals the value in the row, still not in the tooltip or the copied text.
  EXPECT_EQ(it->estado_valor, 2);
  EXPECT_STREQ(it->GetValue().c_str(), "s3cret");
  hint = "";
  t.DoShowHint(hint);
  EXPECT_EQ(std::string(hint.c_str()).find("s3cret"), std::string::npos);
  EXPECT_EQ(t.GetSelValue().strlen(), 0);
}

TEST_F(PropertyTable, ClicksReportCloseCheckAndExpand) {
  TPropertyItemQRB* g = Fila(0, 1, "group", "");
  TPropertyItemQRB* c = Fila(1, 2, "flag", "");
  TPropertyItemQRB* x = Fila(1, 3, "extra", "v");
  t.Done();
  c->check = 2;
  c->editable = true;
  x->cerrable = true;
  g->expandido = true;
  t.Resize(TRectIG(0, 0, 300, 400));
  Pinta();
  int campo, accion;
  ASSERT_GT(c->rectCheck.Width(), 0);
  ASSERT_GT(x->rectCerrar.Width(), 0);

  // Press on close, move off, release elsewhere: nothing.
  t.MouseDown(Centro(x->rectCerrar), campo, accion);
  bool cursor;
  t.MouseMove(Centro(c->rectCheck), 1, cursor);
  t.MouseUp(Centro(c->rectCheck), campo, accion);
  EXPECT_EQ(accion, 0);
  EXPECT_EQ(campo, -1);
  // A later checkbox click works.
  t.MouseDown(Centro(c->rectCheck), campo, accion);
  t.MouseUp(Centro(c->rectCheck), campo, accion);
  EXPECT_EQ(accion, 1);
  EXPECT_EQ(campo, 2);
  t.MouseDown(Centro(x->rectCerrar), campo, accion);
  t.MouseUp(Centro(x->rectCerrar), campo, accion);
  EXPECT_EQ(accion, 3);
  EXPECT_EQ(campo, 3);
  // Nothing in progress: no repaint.
  EXPECT_FALSE(t.MouseUp(Centro(x->rectCerrar), campo, accion));

  ASSERT_GE(g->rectExpandir.right, 0);
  // Expanding acts on the press itself, unlike close and check, which wait for the release. It
  // reports the row in campo but leaves accion at -1.
  EXPECT_TRUE(t.MouseDown(Centro(g->rectExpandir), campo, accion));
  EXPECT_EQ(campo, 1);
  EXPECT_EQ(accion, -1);
  EXPECT_FALSE(g->expandido);
  EXPECT_TRUE(t.MouseLeave());
  // The first MouseLeave had something to clear and asks for a repaint; the second finds nothing
  // left.
  EXPECT_FALSE(t.MouseLeave());
}

}  // namespace

// The check box shows its state and takes clicks whether or not its skin strip could be read
// (a missing image file, or one read before the picture plug-ins were there).
TEST_F(PropertyTable, ACheckBoxWorksWithOrWithoutItsSkinStrip) {
  SkinVarnoxis.InitPropiedades();
  ASSERT_GT(SkinVarnoxis.props_tree_checks.AbsHeight(), 0) << "the data folder holds the skin";
  // A one-level table paints on the window background.
  const TColorIG fondo = SkinVarnoxis.Background, fondo_win = SkinVarnoxis.BackgroundWin, texto = SkinVarnoxis.TextWin;
  // White behind black text gives the box a known contrast whatever colours the skin holds. The
  // skin is global, so the three colours are restored at the end.
  SkinVarnoxis.Background = SkinVarnoxis.BackgroundWin = TColorIG(0xFFFFFF), SkinVarnoxis.TextWin = TColorIG(0);
  for (bool con_tira : {true, false}) {
    TDibIG vacia;
    // After the swap vacia holds the real strip. It must be swapped back before the pass ends, or
    // the strip would be destroyed along with vacia.
    if (!con_tira) SkinVarnoxis.props_tree_checks.Swap(vacia);
    TPropertyTableQRB tabla;
    TPropertyItemQRB* c = tabla.AddItem(0);
    c->id = 7, c->nombre = "flag", c->valor = "", c->editable = true;
    tabla.Done();
    tabla.Resize(TRectIG(0, 0, 300, 400));
    std::string vistas[2];
    // State 1 fills vistas[0] and state 2 fills vistas[1]. Each is painted on a new canvas so that
    // nothing of the first picture remains in the second.
    for (int estado : {1, 2}) {
      c->check = estado;
      varno_test::LienzoIDC l(300, 400);
      tabla.Paint(l.dc);
      const TRectIG& r = c->rectCheck;
      ASSERT_GT(r.Width(), 4) << con_tira;
      EXPECT_EQ(r.Width(), r.Height());
      EXPECT_TRUE(r.top >= c->rectItem.top && r.bottom <= c->rectItem.bottom) << con_tira;
      // The comma keeps neighbouring pixel numbers apart, so two different pictures cannot join
      // into the same string.
      for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) vistas[estado - 1] += std::to_string(l(x, y)) + ",";
    }
    EXPECT_NE(vistas[0], vistas[1]) << "ticked and unticked look alike, strip " << con_tira;
    int campo, accion;
    const TPointIG p = Centro(c->rectCheck);
    tabla.MouseDown(p, campo, accion);
    tabla.MouseUp(p, campo, accion);
    EXPECT_EQ(accion, 1) << con_tira;
    EXPECT_EQ(campo, 7);
    if (!con_tira) SkinVarnoxis.props_tree_checks.Swap(vacia);
  }
  SkinVarnoxis.Background = fondo, SkinVarnoxis.BackgroundWin = fondo_win, SkinVarnoxis.TextWin = texto;
}
