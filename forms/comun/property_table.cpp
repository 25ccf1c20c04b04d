/*
 * Lays out, paints and hit-tests a two-column table of named values, flat or as a tree. Rows are
 * added in display order with AddItem, then Done links them into parents, children and siblings;
 * painting and visibility rely on those links. Paint walks the rows from top to bottom and stores
 * each visible row's zones in the row itself, in client coordinates. The mouse methods search
 * those stored rectangles, so they work on the layout of the last paint. Clicks are reported to
 * the caller as a field id and an action code; the table does not write values.
 */
#include "forms/comun/property_table.h"

#include <algorithm>
#include <cstring>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/skins_land_air.h"

namespace {

// Half-open: left and top inside, right and bottom outside.
bool Dentro_Table(const TRectIG& r, const TPointIG& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

TColorIG Gris_Encima() { return SkinVarnoxis.NumSkin > 0 ? TColorIG(0x282828) : TColorIG(0xE6E6E6); }

const TColorIG kAzulClaro(0xFFB060);  // 0x00BBGGRR
const int kAlturaTipo = 15;
const int kLadoCheckSinSkin = 13;  // side of the plain check box drawn without the skin strip

const char* Texto_Oculto() {
  // The language pointer is tested before its member's address is taken, so without a language
  // null is passed on.
  return Texto_Seccion(PtrIdiomaDef ? &PtrIdiomaDef->Movingmap : nullptr, 239, "Show");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rows

TPropertyItemQRB::TPropertyItemQRB() {
  // These marks keep an unpainted row from being hit: a negative right means no expand glyph, and
  // a bottom of -10000 lies above ordinary mouse points.
  rectExpandir.right = -1;
  rectCheck.bottom = -10000;
}

// State 1 is tested first, so a hidden value yields its placeholder even when a display text
// exists. In other states the display text wins over the raw value.
DString TPropertyItemQRB::GetValue() const {
  if (estado_valor == 1) return DString(Texto_Oculto());
  if (valor_mostrado.strlen()) return valor_mostrado;
  return valor;
}

// The order of the tests decides overlaps: the small zones for expanding, checking and editing
// come before the value cell that may contain them. What is left of the row counts as its name.
EZonasPropertyItem TPropertyItemQRB::PuntoInterior(const TPointIG& p) const {
  if (!Dentro_Table(rectItem, p) && !Dentro_Table(rectValor, p)) return zpiNinguna;
  if (rectExpandir.right >= 0 && Dentro_Table(rectExpandir, p)) return zpiExpandir;
  if (Dentro_Table(rectCheck, p)) return zpiCheck;
  if (editable && Dentro_Table(rectEditar, p)) return zpiEditar;
  if (Dentro_Table(rectValor, p)) return zpiValor;
  if (cerrable && Dentro_Table(rectCerrar, p)) return zpiCerrar;
  return zpiNombre;
}

// ---------------------------------------------------------------------------------------------
// Table

TPropertyTableQRB::TPropertyTableQRB() {
  fuenteNombre.Create("Tahoma", kAlturaTipo, 1, true, 1.0f, false);
  fuenteGrupo.Create("Tahoma", kAlturaTipo, 1, true, 1.0f, false);
  fuenteValor.Create("Tahoma", kAlturaTipo, 1, false, 1.0f, false);
  fuenteOculto.Create("Tahoma", kAlturaTipo, 1, false, 1.0f, true);
}

TPropertyTableQRB::~TPropertyTableQRB() { Clear(); }

// Sets no tree links; Done must run after the last row is added. nivel_max stays 0 for a flat
// list, which Paint and Pinta_Item lay out differently.
TPropertyItemQRB* TPropertyTableQRB::AddItem(int nivel) {
  TPropertyItemQRB* it = new TPropertyItemQRB();
  it->nivel = nivel;
  if (nivel > nivel_max) nivel_max = nivel;
  items.Anyade(*it);
  return it;
}

// Builds the tree in one pass by comparing each row's level with the row before. For levels 0, 1,
// 1, 0, the second row becomes the first one's child, the third the second's sibling, and the
// fourth the first one's sibling. The third keeps a null siguiente, which Pinta_Item reads as the
// end of a group.
void TPropertyTableQRB::Done() {
  const int n = items.Numero();
  if (n) {
    TPropertyItemQRB& primero = items[0];
    primero.padre = nullptr;
    primero.hijo = primero.siguiente = nullptr;
  }
  for (int i = 1; i < n; i++) {
    TPropertyItemQRB& p = items[i - 1];
    TPropertyItemQRB& r = items[i];
    r.siguiente = r.hijo = nullptr;
    if (r.nivel == p.nivel) {
      p.hijo = nullptr;
      p.siguiente = &r;
      r.padre = p.padre;
    } else if (r.nivel > p.nivel) {
      p.hijo = &r;
      p.siguiente = nullptr;
      r.padre = &p;
    } else {
      r.padre = nullptr;
      // On the way back up, the climb stops at the nearest ancestor that is not deeper than the
      // new row and takes over that ancestor's parent.
      for (TPropertyItemQRB* a = p.padre; a; a = a->padre) {
        if (a->nivel <= r.nivel) {
          a->siguiente = &r;
          r.padre = a->padre;
          break;
        }
      }
    }
  }
}

void TPropertyTableQRB::Clear() {
  items.Vacia(true);
  // Both point at rows of the list just emptied, so they must be dropped with it. The divider
  // position and the style survive a refill.
  seleccionado = caliente = nullptr;
  zona_caliente = zpiNinguna;
  nivel_max = 0;
  en_grupo = false;
  top_grupo = 0;
  scroll = 0;
  altura_total = 0;
  pulsado_cerrar = pulsado_check = pulsado_editar = pulsado_oculto = 0;
}

// Selects the first row with this id and opens its ancestors so that it can be seen. An unknown id
// leaves the selection alone and answers false.
bool TPropertyTableQRB::SetSelected(int campo) {
  for (int i = 0; i < items.Numero(); i++) {
    TPropertyItemQRB& it = items[i];
    if (it.id != campo) continue;
    seleccionado = &it;
    for (TPropertyItemQRB* a = it.padre; a; a = a->padre) a->expandido = true;
    return true;
  }
  return false;
}

void TPropertyTableQRB::Resize(const TRectIG& r) {
  // Style 2 recentres the divider at each resize, 150 for a width of 300; other styles keep the
  // position they have.
  if (estilo == 2) split = r.Width() / 2;
}

TColorIG TPropertyTableQRB::Color_Background() const {
  return estilo == 1 ? SkinVarnoxis.BackgroundWin : SkinVarnoxis.Background;
}

void TPropertyTableQRB::Pinta_Caja_Lee(IDC& dc, const TRectIG& r) {
  SkinVarnoxis.props_background_section.Pinta(dc, r, true);
}

int TPropertyTableQRB::Indice(const TPropertyItemQRB* it) const {
  for (int i = 0; i < items.Numero(); i++)
    if (&items[i] == it) return i;
  return -1;
}

// The row's own expandido does not count, just its ancestors': a closed parent is still visible
// while its children are not.
bool TPropertyTableQRB::Item_Visible(const TPropertyItemQRB& it) const {
  for (TPropertyItemQRB* a = it.padre; a; a = a->padre)
    if (!a->expandido) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Layout and colours

void TPropertyTableQRB::CalcRectItem(IDC& dc, TPropertyItemQRB& it, const TRectIG& r, int sp, TRectIG& rn,
                                     TRectIG& rv, bool& unaLinea) {
  unaLinea = true;
  int h1, h2;
  // An explicit height wins, then 40 for a button, then the other column's height, then 24 with a
  // close cross or 20 without. The taller column sets the row's height.
  if (it.altura_nombre > 0) h1 = it.altura_nombre;
  else if (it.boton) h1 = 40;
  else if (it.altura_valor > 0) h1 = it.altura_valor;
  else h1 = it.cerrable ? 24 : 20;
  if (it.boton) h2 = 40;
  else if (it.altura_valor > 0) h2 = it.altura_valor;
  else h2 = it.cerrable ? 24 : 20;
  const int alto = h1 > h2 ? h1 : h2;
  TRectIG fila(r.left, r.top, r.right, r.top + alto);
  it.rectItem = fila;

  // A heading without a value gives its name the full width. Its value cell gets zero height, so
  // no point can hit it.
  if (it.valor.strlen() == 0 && it.hijo) {
    rn = fila;
    rv = fila;
    rv.bottom = rv.top;
    return;
  }
  rn = fila;
  // Leaves a strip around the divider: with sp at 150 the name ends at 148 and the value starts at
  // 152, clear of the three pixels MouseDown takes for dragging.
  rn.right = sp - 2;
  rv = fila;
  rv.left = sp + 2;
  // Room for the edit icon at the right end of the row.
  if (it.editable) rv.right -= 20;
  // These rows do not grow: what they show is not wrapped text, so there is nothing to measure.
  if (it.funcion_pinta || it.check || it.estado_valor == 1) return;
  if (it.boton) rn.right = rv.right;

  DString texto;
  TRectIG ajuste;
  if (it.caption) {
    texto = it.nombre;
    ajuste = rn;
    ajuste.right = rv.right;
    dc.SetFont(fuenteValor);
  } else {
    texto = it.GetValue();
    ajuste = rv;
    dc.SetFont(fuenteValor);
  }
  const TSizeIG ext = dc.GetTextExtent(texto.c_str(), texto.strlen());
  // The single-line layout holds when the text fits both ways and the value column is as tall as
  // the row.
  if (ext.cx <= ajuste.Width() && ext.cy <= ajuste.Height() && h2 == alto) return;

  // Style 1 keeps name and value side by side and grows the row downwards. The call leaves the
  // wrapped text's bottom in m: text 45 pixels high gives a row of 53.
  if (estilo == 1) {
    TRectIG m = ajuste;
    m.bottom = m.top + 1000;
    dc.DrawTextA(texto.c_str(), texto.strlen(), m, 3088);
    const int abajo = m.bottom + 8;
    fila.bottom = rn.bottom = rv.bottom = abajo;
    it.rectItem = fila;
    return;
  }
  // Other styles put the name on its own line and the value below it at full width. With h2 at 20
  // and wrapped text 30 high, the name takes 0 to 20, the value 20 to 60, and the row is 60 high.
  unaLinea = false;
  rn = fila;
  rn.bottom = rn.top + h2;
  rv = fila;
  rv.top = rn.bottom;
  if (texto.strlen()) {
    TRectIG m = rv;
    // A caption has its text in the name cell, so the measuring starts at the top of the row and
    // both cells end at the same bottom.
    if (it.caption) {
      m = rn;
      m.right = fila.right;
    }
    m.bottom = m.top + 1000;
    dc.DrawTextA(texto.c_str(), texto.strlen(), m, 3088);
    rv.bottom = m.bottom + 10;
    if (it.caption) rn.bottom = m.bottom + 10;
  } else {
    rv.bottom = rv.top + h2;
  }
  fila.bottom = rv.bottom;
  it.rectItem = fila;
}

void TPropertyTableQRB::CalculaColoresItem(const TPropertyItemQRB& it, TColorIG& fondo, TColorIG& nombre,
                                           TColorIG& valor) const {
  fondo = (estilo == 1 || en_grupo) ? SkinVarnoxis.BackgroundWin : SkinVarnoxis.Background;
  nombre = SkinVarnoxis.TextWin;
  // Selection wins over hover, except on a button, which shows its state through its face. This
  // reads en_grupo, so the answer depends on how far the current paint has got.
  if (&it == seleccionado && !it.boton) {
    fondo = SkinVarnoxis.MenuSelectedBackground;
    nombre = SkinVarnoxis.MenuSelectedText;
  } else if (&it == caliente) {
    fondo = Gris_Encima();
  }
  valor = nombre;
  // The light blue of a hidden value gives way to the selected text colour on a selected row.
  if (it.estado_valor == 1 && &it != seleccionado) valor = kAzulClaro;
}

// ---------------------------------------------------------------------------------------------
// Painting

void TPropertyTableQRB::Paint(IDC& dc) {
  SkinVarnoxis.InitPropiedades();
  cliente = dc.GetClientRectV();
  dc.SetPen(Color_Background(), 1, 0);
  dc.SetBrush(Color_Background());
  dc.Rectangle(cliente);
  // Rows are placed with the scroll already taken off, so their stored rectangles compare directly
  // with mouse points. With a client top of 0 and a scroll of 40, the first row starts from -40.
  int y = cliente.top - scroll;
  en_grupo = false;
  top_grupo = 0;
  // A table without nesting is treated as one group open from the start, with 12 pixels of margin
  // above its first row.
  if (nivel_max == 0) {
    en_grupo = true;
    top_grupo = y;
    y += 12;
  }
  for (int i = 0; i < items.Numero(); i++) Pinta_Item(dc, cliente, items[i], y);
  // Adding the scroll back makes the height independent of it: with a client top of 0, an end at
  // 360 under a scroll of 40 gives 400.
  altura_total = scroll + y;
  if (estilo == 1) {
    dc.SetPen(TColorIG(0x808080), 1, 0);
    dc.Line(split, cliente.top, split, cliente.bottom);
  }
}

void TPropertyTableQRB::Pinta_Item(IDC& dc, const TRectIG& cli, TPropertyItemQRB& it, int& y) {
  // A row under a closed parent returns before y moves, so it takes no space. It also keeps its
  // rectangles from an earlier paint, which is why BuscaItemXY tests visibility again.
  if (!Item_Visible(it)) return;
  TRectIG r = cli;
  if (en_grupo) {
    r.left += 15;
    r.right -= 15;
  }
  r.top = y;
  TRectIG rn, rv;
  bool unaLinea;
  CalcRectItem(dc, it, r, split, rn, rv, unaLinea);
  r = it.rectItem;
  y += r.Height();

  TColorIG fondo, cNombre, cValor;
  CalculaColoresItem(it, fondo, cNombre, cValor);
  dc.SetPen(fondo, 1, 0);
  dc.SetBrush(fondo);
  dc.Rectangle(r);
  r.right -= 15;

  // Expand glyph, relative to the row's own left edge.
  it.rectExpandir = TRectIG(0, 0, -1, 0);
  // Zones are reset at each paint and set again further down where they apply, so one that no
  // longer applies cannot be clicked.
  it.rectCheck = TRectIG(0, 0, 0, -10000);
  it.rectCerrar = TRectIG();
  it.rectEditar = TRectIG();
  if (nivel_max > 0) {
    const int x0 = rn.left;
    const int cy = (r.top + r.bottom) / 2;
    if (it.hijo) {
      // The click zone is 17 pixels wide and as tall as the row, larger than the glyph drawn
      // inside it.
      it.rectExpandir = TRectIG(x0, r.top, x0 + 17, r.bottom);
      const bool hot = caliente == &it && zona_caliente == zpiExpandir;
      if (estilo == 2) {
        TDibIG& g = it.expandido ? SkinVarnoxis.props_arrow_folders_open : SkinVarnoxis.props_arrow_folders_closed;
        if (g.Es_Ok(15)) {
          TRectIG d(x0 - 1, cy - 8, x0 + 15, cy + 8);
          TRectIG s = g.Rect();
          dc.StretchDIBits_Transparent(d, s, g, nullptr);
        }
      } else {
        dc.SetPen(TColorIG(0x646464), 1, 0);
        dc.SetBrush(hot ? TColorIG(0xFFFFFF) : TColorIG(0xC8C8C8));
        dc.Rectangle(TRectIG(x0 + 3, cy - 4, x0 + 12, cy + 5));
        dc.SetPen(TColorIG(0), 1, 0);
        dc.Line(x0 + 5, cy, x0 + 10, cy);
        // The vertical stroke turns the minus of an open row into the plus of a closed one.
        if (!it.expandido) dc.Line(x0 + 7, cy - 2, x0 + 7, cy + 3);
      }
    }
    // Names move right whether or not the row has a glyph, so siblings line up.
    if (estilo == 1 || it.nivel == 1) rn.left += 17;
  }

  // Stored before the 2-pixel text margin is added, so clicks count over the full height of the
  // cell.
  it.rectValor = rv;
  dc.SetBkMode(1);
  dc.SetBkColor(fondo);
  dc.SetTextColor(cNombre);
  rn.top += 2;
  rv.top += 2;

  if (it.boton) {
    rn.left += 2;
    rn.right -= 2;
    rn.bottom -= 4;
    TDibStretched9& cara =
        (pulsado_editar && seleccionado == &it) ? SkinVarnoxis.but_pressed : SkinVarnoxis.but_normal;
    cara.Pinta(dc, rn, false);
    dc.SetBkMode(4);
    // The whole face of the button acts as its edit zone; PuntoInterior accepts it if the row is
    // editable.
    it.rectEditar = rn;
    rn.left += 5;
    rn.right -= 5;
  }

  dc.SetFont(it.hijo ? fuenteGrupo : fuenteNombre);
  if (it.caption) {
    dc.SetFont(fuenteValor);
    dc.DrawTextA(it.nombre.c_str(), it.nombre.strlen(), rn, 24, it.nombre.f_codepageC());
  } else {
    dc.DrawTextA(it.nombre.c_str(), it.nombre.strlen(), rn, 8, it.nombre.f_codepageC());

    dc.SetFont(it.estado_valor == 1 ? fuenteOculto : fuenteValor);
    dc.SetTextColor(cValor);
    // A check of 0 means the row has no box at all. Of the other values, the plain drawing ticks 1
    // and leaves the rest empty.
    if (it.check) {
      TDibIG& tira = SkinVarnoxis.props_tree_checks;
      // Without its skin strip (a missing or unreadable image) the box keeps a plain square,
      // so the row still shows its state and takes clicks.
      const bool con_tira = tira.AbsHeight() > 0 && tira.Es_Ok(15);
      // The plain box is fitted to the cell: a 20-pixel row leaves 18 after the margin, and
      // min(13, 14) gives 13. A 14-pixel row leaves 12 and gives 8.
      const int s = con_tira ? tira.AbsHeight() : std::max(1, std::min(kLadoCheckSinSkin, rv.Height() - 4));
      const int x = rv.left + 10;
      const int t = rv.top + (rv.Height() - s) / 2;
      // Set even when the value is not to be shown, so the box can still be clicked.
      it.rectCheck = TRectIG(x, t, x + s, t + s);
      if (it.mostrar_valor && con_tira) {
        TRectIG src = TSkinVarnoxis::Celda(tira, it.check);
        dc.StretchDIBits_Transparent(it.rectCheck, src, tira, nullptr);
      } else if (it.mostrar_valor) {
        dc.SetPen(cValor, 1, 0);
        dc.Line(x, t, x + s - 1, t), dc.Line(x + s - 1, t, x + s - 1, t + s - 1);
        dc.Line(x + s - 1, t + s - 1, x, t + s - 1), dc.Line(x, t + s - 1, x, t);
        if (it.check == 1) {
          dc.Line(x + 2, t + s / 2, x + s / 2 - 1, t + s - 3);
          dc.Line(x + s / 2 - 1, t + s - 3, x + s - 3, t + 2);
        }
      }
    } else if (it.funcion_pinta) {
      if (it.mostrar_valor) {
        TRectIG rp = rv;
        rp.bottom -= 2;
        it.funcion_pinta(it.id, it.datos, dc, rp, fondo, cValor);
      }
    } else if (it.mostrar_valor) {
      DString t = it.GetValue();
      dc.DrawTextA(t.c_str(), t.strlen(), rv, 2064, t.f_codepageC());
    }

    if (it.editable && !it.check && !it.hijo && !it.boton) {
      TDibIG& ic = SkinVarnoxis.props_edit;
      const int s = ic.AbsHeight();
      // Undoes the 15 pixels taken off r.right above, which puts the icon against the true right
      // edge of the row.
      const int derecha = r.right + 15;
      it.rectEditar = TRectIG(derecha - s, r.top + 1, derecha, r.top + 1 + s);
      if (ic.Es_Ok(15)) {
        TRectIG src;
        SkinVarnoxis.Rect_props_edit(src, pulsado_editar && seleccionado == &it,
                                     caliente == &it && zona_caliente == zpiEditar);
        dc.StretchDIBits_Transparent(it.rectEditar, src, ic, nullptr);
      }
    }
  }

  if (it.cerrable) {
    // In a two-line row the name cell spans the full width, so the cross is moved in from the
    // right end, where the edit icon goes.
    if (!unaLinea) rn.right -= 40;
    it.rectCerrar = TRectIG(rn.right - 20, rn.top, rn.right, rn.bottom);
    rn.right -= 20;
    int flags = 0;
    if (caliente == &it && zona_caliente == zpiCerrar) flags |= 4;
    if (seleccionado == &it && pulsado_cerrar) flags |= 0x10;
    SkinVarnoxis.Pinta_BotonCerrarX(dc, it.rectCerrar, flags);
  }

  if (estilo != 2) return;
  if (en_grupo) {
    // A sibling still to come means the group goes on, and a separator line is drawn under this
    // row.
    if (it.siguiente) {
      dc.SetPen(TColorIG(0xBEBEBE), 1, 0);
      dc.Line(r.left, y - 1, r.right - 10, y - 1);
    } else {
      // The group ends with its last row, and its bottom is known just now. A group starting at
      // 100 with three rows of 20 has 12 pixels of margin at both ends, so y reaches 184 and the
      // box runs from 103 to 181.
      y += 12;
      Pinta_Caja_Lee(dc, TRectIG(cli.left + 5, top_grupo + 3, cli.right - 5, y - 3));
      en_grupo = false;
    }
  } else if (it.expandido && it.hijo) {
    en_grupo = true;
    top_grupo = y;
    y += 12;
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

int TPropertyTableQRB::GetSelected() const { return seleccionado ? seleccionado->id : -1; }

// The rectangle is the value cell as last painted, widened to the right to take in the edit icon.
// datos may be null when the caller does not want it.
bool TPropertyTableQRB::GetSelectedEx(int& campo, TRectIG& r, void** datos) const {
  if (!seleccionado) return false;
  campo = seleccionado->id;
  r = seleccionado->rectValor;
  if (seleccionado->editable && seleccionado->rectEditar.right > r.right) r.right = seleccionado->rectEditar.right;
  if (datos) *datos = seleccionado->datos;
  return true;
}

DString TPropertyTableQRB::GetSelValue() const {
  // A hidden value is never handed out as text (copies go to the clipboard).
  if (!seleccionado || seleccionado->estado_valor != 0) return DString("");
  return seleccionado->valor;
}

bool TPropertyTableQRB::IsSelectEditable() const {
  // A check box is flipped by its click and a heading has children instead of a value to edit, so
  // neither counts.
  return seleccionado && seleccionado->editable && !seleccionado->check && !seleccionado->hijo;
}

TPropertyItemQRB* TPropertyTableQRB::BuscaItemXY(const TPointIG& p, EZonasPropertyItem& zona) {
  for (int i = 0; i < items.Numero(); i++) {
    TPropertyItemQRB& it = items[i];
    if (!Item_Visible(it)) continue;
    const EZonasPropertyItem z = it.PuntoInterior(p);
    if (z != zpiNinguna) {
      zona = z;
      return &it;
    }
  }
  zona = zpiNinguna;
  return nullptr;
}

// When no branch applies, texto keeps what the caller passed in. The last test still runs on it:
// more than 300 characters or a single space give no hint.
void TPropertyTableQRB::DoShowHint(DString& texto) const {
  if (caliente) {
    if (zona_caliente == zpiValor) {
      // A hidden-value row offers only its placeholder, revealed or not.
      if (caliente->estado_valor != 0) texto = Texto_Oculto();
      else if (caliente->hint_valor.strlen()) texto = caliente->hint_valor;
      else texto = caliente->valor_mostrado.strlen() ? caliente->valor_mostrado : caliente->valor;
    } else if (zona_caliente == zpiNombre) {
      texto = caliente->hint_nombre;
    }
  }
  if (texto.strlen() > 300 || texto == " ") texto = "";
}

// ---------------------------------------------------------------------------------------------
// Input

bool TPropertyTableQRB::MouseDown(const TPointIG& p, int& campo, int& accion) {
  campo = 0;
  accion = 0;
  // The divider can be grabbed over three pixels: with split at 150, x from 149 to 151 gives d
  // from 0 to 2. It is tested before the rows, so a drag leaves the selection unchanged.
  const int d = p.x - split + 1;
  if (d >= 0 && d <= 2) {
    arrastrando_split = true;
    return true;
  }
  EZonasPropertyItem zona;
  TPropertyItemQRB* it = BuscaItemXY(p, zona);
  bool repinta = it != seleccionado;
  seleccionado = it;
  if (!it) return repinta;
  switch (zona) {
    case zpiExpandir:
      it->expandido = !it->expandido;
      campo = it->id;
      accion = it->expandido ? 1 : -1;
      return true;
    case zpiCerrar:
      pulsado_cerrar = 1;
      return true;
    case zpiCheck:
      pulsado_check = 1;
      return true;
    case zpiEditar:
      pulsado_editar = 1;
      return true;
    case zpiValor:
      if (it->estado_valor == 1) pulsado_oculto = 1;
      break;
    default:
      break;
  }
  return repinta;
}

bool TPropertyTableQRB::MouseMove(const TPointIG& p, int botones, bool& cursorResize) {
  cursorResize = false;
  if (arrastrando_split) {
    int x = p.x;
    // The lower limit is applied last and therefore wins in a very narrow table: with a right edge
    // of 30, x is first cut to 10 and then raised to 20.
    if (x > cliente.right - 20) x = cliente.right - 20;
    if (x < 20) x = 20;
    split = x;
    cursorResize = true;
    return true;
  }
  EZonasPropertyItem zona;
  TPropertyItemQRB* it = BuscaItemXY(p, zona);
  // A change of zone within one row also needs a repaint, because the glyph, the edit icon and the
  // cross have their own hover look.
  const bool cambio = it != caliente || zona != zona_caliente;
  caliente = it;
  zona_caliente = zona;
  const int d = p.x - split + 1;
  if (botones == 0 && d >= 0 && d <= 2) cursorResize = true;
  return cambio;
}

// Finishes what MouseDown began: accion is 1 for the check box, 2 for edit and 3 for close, and
// campo stays -1 when nothing is to be done. The release must fall on the selected row and in the
// pressed zone. Elsewhere the press is cancelled, but true is still answered so the pressed look
// gets repainted.
bool TPropertyTableQRB::MouseUp(const TPointIG& p, int& campo, int& accion) {
  campo = -1;
  accion = 0;
  EZonasPropertyItem zona = zpiNinguna;
  TPropertyItemQRB* it = BuscaItemXY(p, zona);
  const bool enSel = it && it == seleccionado;
  if (arrastrando_split) {
    arrastrando_split = false;
    return true;
  }
  if (pulsado_cerrar) {
    pulsado_cerrar = 0;
    if (enSel && zona == zpiCerrar && it->cerrable) {
      campo = it->id;
      accion = 3;
    }
    return true;
  }
  if (pulsado_check) {
    pulsado_check = 0;
    if (enSel && zona == zpiCheck && it->editable && it->check) {
      campo = it->id;
      accion = 1;
    }
    return true;
  }
  if (pulsado_editar) {
    pulsado_editar = 0;
    if (enSel && zona == zpiEditar && it->editable) {
      campo = it->id;
      accion = 2;
    }
    return true;
  }
  if (pulsado_oculto) {
    pulsado_oculto = 0;
    // From state 2 on, GetValue shows the stored text, while GetSelValue and the hint go on
    // withholding it.
    if (enSel && zona == zpiValor) it->estado_valor = 2;
    return true;
  }
  return false;
}

bool TPropertyTableQRB::MouseLeave() {
  const bool habia = caliente != nullptr;
  caliente = nullptr;
  zona_caliente = zpiNinguna;
  return habia;
}

bool TPropertyTableQRB::MouseWheel(int muescas) {
  // The wheel moves the selection, not the scroll offset.
  if (muescas > 0) return KeyArrow(1);
  if (muescas < 0) return KeyArrow(-1);
  return KeyArrow(0);
}

bool TPropertyTableQRB::KeyArrow(int paso) {
  if (!seleccionado || paso == 0) return false;
  int i = Indice(seleccionado);
  if (i < 0) return false;
  // Counted in visible rows, one at a time: a page step stops at the first or the last row.
  const int dir = paso > 0 ? 1 : -1;
  int destino = i;
  // paso * dir is the distance without its sign, so -3 looks for three visible rows upwards. From
  // row 0 of five visible rows, a step of 10 ends on row 4.
  for (int quedan = paso * dir, j = i + dir; quedan > 0 && j >= 0 && j < items.Numero(); j += dir)
    if (Item_Visible(items[j])) {
      destino = j;
      quedan--;
    }
  if (destino == i) return false;
  seleccionado = &items[destino];
  const TRectIG& r = seleccionado->rectItem;
  // Paint also lays out rows beyond the client area, so rectItem tells how far off the target is.
  // A top of -20 against a client top of 0 lowers a scroll of 40 to 20; a bottom of 420 against
  // 400 raises it by 20.
  if (r.top < cliente.top) scroll -= cliente.top - r.top;
  else if (r.bottom > cliente.bottom) scroll += r.bottom - cliente.bottom;
  if (scroll < 0) scroll = 0;
  return true;
}
