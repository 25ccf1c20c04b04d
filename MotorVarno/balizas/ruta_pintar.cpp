// Route drawing in the map view: legs as arrows, lines or road polylines, waypoint symbols,
// manoeuvre arrows of a route on roads; the cursor, drag and rubber-band drawings; the hint
// and the context menu.
#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// The manoeuvre of a roundabout entry draws with its ring.
bool Es_Entrada_Rotonda(int s) { return (s >= 505 && s <= 512) || (s >= 551 && s <= 558); }

// Red is the low byte: 0x008080FF is red 255, green 128, blue 128.
const uint32_t kRojoClaro = 0x008080FFu;
const uint32_t kVerde = 0x0000AA00u;

// Whether the segment a-b may show in the window r: an end inside, or its box crossing r.
bool Segmento_Visible(const TRectIG& r, const TPointIG& a, const TPointIG& b) {
  auto dentro = [&](const TPointIG& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
  };
  if (dentro(a) || dentro(b)) return true;
  int l = std::min(a.x, b.x), rr = std::max(a.x, b.x);
  int t = std::min(a.y, b.y), bb = std::max(a.y, b.y);
  // Comparing boxes can accept a segment that only passes near a corner: in a window 0..100 by
  // 0..100, (-30,20) to (20,-30) stays outside yet returns true. That costs one needless drawing,
  // while no crossing segment is lost.
  return !(rr < r.left || l > r.right || bb < r.top || t > r.bottom);
}

bool Dentro(const TRectIG& r, const TPointIG& p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// A font scale of zero or less counts as 1, so that widths and arrow sizes multiplied by it do not
// vanish.
int Factor(IDC& dc) { return dc.fontScale > 0 ? dc.fontScale : 1; }

}  // namespace

void TRuta::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  if (!sels) {
    Pinta(dc, 0, -1, 0, -1, true);
    return;
  }
  // The selection's index belongs to one element; for another route it becomes -1, which marks no
  // waypoint.
  int wsel = sels->seleccionado == this ? sels->indice : -1;
  Pinta(dc, sels->GetSelMask(this), wsel, 0, -1, true);
}

void TRuta::Pinta_Flecha(IDC& dc, const TPointIG& a, const TPointIG& b) const {
  int f = Factor(dc);
  int largo = 20 * f, ancho = 10 * f;
  // Length is judged by the sum of both axis distances, without a square root. At factor 1, a leg
  // 12 right and 5 down gives 17, under 20, and gets the 10 by 5 arrow instead of 20 by 10.
  if (std::abs(b.x - a.x) + std::abs(b.y - a.y) < 20 * f) {
    largo = 10 * f;
    ancho = 5 * f;
  }
  dc.Flecha(a, b, largo, ancho, false, 0, -1, 0.25f);
}

// Draws in two passes, legs first and symbols after, so that no leg covers a waypoint's symbol.
// Both passes advance with fin_paso and so stop at the same waypoints. A negative ultimo means up
// to the last one.
void TRuta::Pinta(IDCcoord& dc, int seleccionada, int wpt_sel, int primero, int ultimo,
                  bool simbolos) {
  int n = balizas.Numero();
  if (!(flags & FLAG_ELEM_VISIBLE) || n < 1) return;
  const int f = Factor(dc);
  const int w = f * (seleccionada ? ancho_linea + 2 : ancho_linea);
  const double fai = modo_fai == FAI_TRIANGULO ? Distancia_Triangilo_Fai_Restando() : 0;
  const bool flechas_maniobra = onroad && Config.tiempo_real.DrawOnRoadRouteArrows.Get();
  // A route on roads shows no waypoint symbols; its manoeuvre arrows, if configured, take their
  // place.
  const bool dibuja_simbolos = simbolos && !onroad;
  if (ultimo < 0 || ultimo > n - 1) ultimo = n - 1;
  if (primero < 0) primero = 0;
  const TRectIG ventana = dc.GetClientRect();
  const float escala = dc.Escala();
  int ultimo_pintado = -1;

  // The step from leg i: on roads, legs too short to see on screen are merged.
  auto fin_paso = [&](int i) {
    int e = i + 1;
    if (!onroad) return e;
    // Leg lengths add up in pixels until they reach 5 or the range ends. With scale 0.01 and legs
    // of 200, 200 and 200 the sum goes 2, 4, 6, so the step from waypoint 0 ends at 3. A leg
    // without road data adds 0.
    double px = 0;
    for (;;) {
      px += (onroad->Existe(e - 1) ? (*onroad)[e - 1].length : 0) * escala;
      if (px >= 5 || e >= ultimo) break;
      e++;
    }
    return e;
  };

  // Pass one, the legs.
  for (int i = primero; i < ultimo;) {
    int e = fin_paso(i);
    bool fusion = e > i + 1;
    TPointIG pa, pb;
    bool ok = balizas.Existe(i) && balizas.Existe(e) && dc.cvar(balizas[i].posicion, pa) &&
              dc.cvar(balizas[e].posicion, pb);
    // A leg's own polyline is drawn only when the step covers that leg alone; a merged step
    // becomes one straight line between its ends.
    TPolilineaCoords* l = Polilinea(i);
    if (l && !fusion) {
      if (!l->rect.lleno) l->Crea_Rects();
      if (dc.Rect_Visible(l->rect)) {
        // The route's widths are lent to the polyline for this drawing; the attributes taken here
        // go back afterwards.
        TAttrLines guarda = l->Act_AttrLines();
        l->attr.ancho_pix = w;
        l->attr.ancho_metros = ancho_metros;
        l->Pinta(dc, 0, 0, 0, nullptr, false);
        l->attr = guarda;
      }
    } else if (ok && Segmento_Visible(ventana, pa, pb) && !(modo_fai && fai >= 2)) {
      dc.SetPen(TColorIG(color), w, 0);
      if (!onroad) {
        Pinta_Flecha(dc, pa, pb);
      } else {
        dc.Line(pa, pb, 0);
        // Only straight road segments drawn above this scale count for the value handed to onroad
        // at the end, which is -1 if there were none.
        if (escala > 0.025f) ultimo_pintado = e;
      }
    }
    i = e;
  }

  // Pass two, the symbols and the manoeuvres.
  auto simbolo = [&](int i) {
    if (!balizas.Existe(i)) return;
    TBaliza& b = balizas[i];
    const char* s = b.GetSubString(TBaliza::TXT_SIMBOLO);
    // A waypoint with neither symbol nor name is skipped, its manoeuvre arrow included.
    if (!((s && s[0]) || b.Nombre()[0])) return;
    TPointIG p;
    if (!dc.cvar(b.posicion, p) || !Dentro(ventana, p)) return;
    if (dibuja_simbolos)
      b.Pinta2(dc, p, (int)(escala * b.CalculaRadioPintar()), true, false, 0, true);
    if (flechas_maniobra && onroad->Existe(i) && (*onroad)[i].attached &&
        dc.EscalaPunt(b.posicion) > 0.2f) {
      TPolilineaCoords& m = *(*onroad)[i].attached;
      // The arrow is drawn twice: full width in one colour, then half width in another on top,
      // which leaves a border. With w = 8 the inner line is 4, so 2 pixels show on each side.
      TAttrLines a;
      a.color = 0x0E1B27u;
      a.ancho_pix = w;
      a.ancho_metros = ancho_metros;
      m.Pinta(dc, 0, 0, 0, &a, false);
      a.color = 0x24B4A1u;
      a.ancho_pix = w / 2;
      a.ancho_metros = 0.7f * ancho_metros;
      m.Pinta(dc, Es_Entrada_Rotonda(b.simbolo) ? 25 : 0, 0, 0, &a, false);
    }
  };
  int i = primero;
  while (i < ultimo) {
    simbolo(i);
    i = fin_paso(i);
  }
  // The loop stops before the last waypoint, which is drawn here. With a single waypoint the loop
  // does not run and this call does all the work.
  simbolo(std::min(i, ultimo));

  // The selected waypoint is drawn again after the others, so that its mark lies on top.
  if (dibuja_simbolos && balizas.Existe(wpt_sel)) balizas[wpt_sel].Pinta(dc, true, true, 1, true);

  if (flechas_cierre && n > 3) {
    // The limit of 10 matches the size of p. With 5 waypoints the arrows go 1 to 2, 2 to 3 and
    // back from 3 to 1, and the red line joins 0 and 4.
    int k = std::min(n, 10);
    dc.SetPen(TColorIG(kVerde), w + 2, 0);
    TPointIG p[10];
    for (int j = 0; j < k; j++) dc.cvar(balizas[j].posicion, p[j]);
    for (int j = 1; j + 1 <= k - 2; j++) Pinta_Flecha(dc, p[j], p[j + 1]);
    Pinta_Flecha(dc, p[k - 2], p[1]);
    dc.SetPen(TColorIG(kRojoClaro), w + 1, 0);
    dc.Line(p[0], p[k - 1], 0);
  }
  if (onroad) onroad->ultimo_tramo_pintado = ultimo_pintado;
}

void TRuta::Pinta_Cursor(IDCcoord& dc, int i, TAlternativasRuta*) {
  if (!balizas.Existe(i)) return;
  TPointIG p;
  if (!dc.cvar(balizas[i].posicion, p)) return;
  dc.SetPen(TColorIG(kRojoClaro), 1, 0);
  for (int r : {3, 6, 9}) dc.Circle(p, (float)r);
  // The leg that leaves the waypoint is highlighted only from an inner waypoint, and only if it
  // has no polyline, since the highlight is a straight line.
  if (i > 0 && i < balizas.Numero() - 1 && !Polilinea(i) && balizas.Existe(i + 1)) {
    TPointIG q;
    if (!dc.cvar(balizas[i + 1].posicion, q)) return;
    dc.SetPen(TColorIG(color), 3, 0);
    dc.Line(p, q, 0);
    dc.SetBrush(TColorIG(0x00FFFFFFu));
    dc.SetPen(TColorIG(color), 1, 2);
    dc.Line(p, q, 0);
  }
}

void TRuta::Pinta_Drag(IDCcoord& dc, const TPointIG& p, int i, int modo) {
  if (!balizas.Existe(i)) return;
  dc.SetPen(TColorIG(Config.windows.Vision_Nocturna.Get() ? 0x00FFFFFFu : 0u), 1, 0);
  auto linea = [&](int k) {
    TPointIG q;
    if (balizas.Existe(k) && dc.cvar(balizas[k].posicion, q)) dc.Line(q, p, 0);
  };
  if (balizas.Numero() == 1) {
    linea(i);
    return;
  }
  // Mode 1 ties the point to the neighbours of waypoint i, as when i itself moves; other modes tie
  // it to i and the next one, as for a point between them. With i = 2 that is 1 and 3, or 2 and 3.
  if (modo == 1) {
    if (i > 0) linea(i - 1);
  } else if (i >= 0) {
    linea(i);
  }
  if (i < balizas.Numero() - 1) linea(i + 1);
}

void TRuta::Pinta_Linea_Over1(IDCcoord& dc, int i, const TPointIG& p, const TBaliza* clicado,
                              bool crecer, bool moviendo) {
  // When growing from the first of several waypoints, i becomes -1, so the calls below draw a
  // single line, to waypoint 0: the route is extended before its start.
  if (i == 0 && balizas.Numero() > 1 && !moviendo) i = -1;
  if (!balizas.Existe(i)) i = -1;
  // No overlay layer of its own: the band goes onto the view, the next repaint clears it.
  if (!crecer && !moviendo) return;
  TPointIG pw;
  if (moviendo && i >= 0 && dc.cvar(balizas[i].posicion, pw)) {
    int dx = pw.x - p.x, dy = pw.y - p.y;
    // The band appears once the pointer is 20 pixels away (20 squared is 400): an offset of 12 and
    // 15 gives 369 and draws nothing.
    if (dx * dx + dy * dy < 400) return;
  }
  TPointIG destino = p;
  if (clicado) dc.cvar(clicado->posicion, destino);
  auto linea = [&](int k) {
    TPointIG q;
    if (balizas.Existe(k) && dc.cvar(balizas[k].posicion, q)) dc.Line(destino, q, 0);
  };
  // Moving waypoint 2 joins the point to 1 and 3, growing from it to 2 and 3. Indices past either
  // end are dropped inside linea.
  linea(moviendo ? i - 1 : i);
  linea(i + 1);
  if (clicado) {
    TRectIG r(destino.x, destino.y, destino.x, destino.y);
    r.Inflate(4, 4);
    dc.Rectangle_Vacio(r);
    r.Inflate(1, 1);
    dc.Rectangle_Vacio(r);
  }
}

void TRuta::Hint_Elemento(DString& texto, long long que, TPuntoCoord*, long long) {
  texto = nombre.c_str();
  const char* barra = std::strrchr(texto.c_str(), '/');
  if (barra) texto = DString(barra + 1);
  auto longitud = [](double m) {
    TEnumUnidades u;
    DString t;
    Unidades.Convierte_a_Longitud_Oportuna(m, u, t, true, 0, true);
    return t;
  };
  // Negative values carry a leg as -(leg + 1): -1 is leg 0, -3 is leg 2. The value -30000 is set
  // apart and asks for the total, like zero and above.
  if (que >= 0 || que == -30000) {
    texto << "  " << longitud(Distancia_Total()).c_str();
  } else {
    int tramo = (int)(-que - 1);
    if (balizas.Existe(tramo) && balizas.Existe(tramo + 1)) {
      double d = Distancia(balizas[tramo].posicion, balizas[tramo + 1].posicion,
                           DIST_CIRCULO_MAXIMO);
      double r = Demora_Coords(balizas[tramo].posicion, balizas[tramo + 1].posicion, false);
      DString rumbo;
      // The bearing comes in radians and is shown in whole degrees; the two escaped bytes are the
      // UTF-8 ordinal sign used as a degree mark.
      rumbo.Dsprintf(" %.0f\xC2\xBA", r * 180 / 3.141592653589793);
      texto << "\r\n" << longitud(d).c_str() << rumbo.c_str();
    }
  }
}

bool TRuta::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS fl, int) {
  const int bandera = (int)fl;
  const bool f = IsFile();
  const bool e = (bandera & 0x02) != 0;
  auto cmd = [&](int c, bool marcado = false) {
    menu.Anyade_Comanda(c, false, nullptr, nullptr, nullptr, -1, marcado);
  };
  // The flags are tested in order and the first match decides the menu: 0x88 takes this branch,
  // not the one for 8. Without any of the three the full menu is built.
  if (bandera & 0x80) {
    cmd(853);
    cmd(157);
  } else if (bandera & 8) {
    cmd(851, e);
    cmd(853);
  } else if (bandera & 0x40) {
    cmd(803);
    cmd(408);
    cmd(157);
  } else {
    cmd(851, e);
    // IsFile chooses between entries: 860, 852 and 598 need a route that is a file, and 2617 takes
    // the place of 852 otherwise.
    if (f) cmd(860);
    cmd(866);
    if (f) cmd(852);
    if (!f) cmd(2617);
    cmd(599);
    if (f) cmd(598);
    cmd(10);
    if (e) cmd(157);
    cmd(10);
    cmd(870);
    cmd(850, true);
    cmd(10);
    Anyade_Popup_SendTo(menu, this, TIPO_OBJ_RUTA);
    TVectorComandas sub;
    sub.Anyade_Comanda(Command_Popup_Rutas_Invertir);
    sub.Anyade_Comanda(Command_Rutas_Copia_Ruta_a_Tracks);
    if (Modo_Desarrollador()) sub.Anyade_Comanda(Command_Rutas_856);
    menu.Anyade_Popup(Texto_Idioma("Menu", 150).c_str(), sub);
    if (e) cmd(408);
    TVectorComandas sub2;
    sub2.Anyade_Comanda(Command_Popup_Rutas_Subtrak_Tracks_Pant);
    sub2.Anyade_Comanda(Command_Rutas_864);
    menu.Anyade_Popup(Texto_Idioma("Menu", 88).c_str(), sub2);
    cmd(10);
    cmd(853);
  }
  return true;
}
