// A network as an element: its drawing over the map for checking (loaded cells only, for at
// most 400 ms), the turn restrictions of a segment, its property fields and its menu.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// Gives the registered field for an index of the enum below. The first call registers the whole
// table, and call_once makes concurrent first callers wait until it is filled.
TEnumCampo Campo(int i) {
  struct TDef {
    const char* nombre;
    const char* titulo;
    int magnitud;
  };
  // The rows must keep the order of the enum below, which indexes them; a row inserted in only one
  // of the two would shift the later fields.
  static const TDef defs[] = {
      {"RedMapa::NumCeldas", "Number of Cells", 20},        {"RedMapa::NumNodos", "Number of Nodes", 20},
      {"RedMapa::idInternacional", "idInternational", 20},   {"RedMapa::idSerie", "idSerie", 20},
      {"RedMapa::NodosInter", "Intern. Nodes", 20},          {"RedMapa::NodosInterKO", "Intern. Nodes Not Linked", 20},
      {"RedMapa::PaisesVecinos", "Linked To:", 0},           {"RedMapa::NumTMC", "Number of TMC ids", 20},
      {"RedMapa::HaySignpost", "Num Signpost", 20},          {"RedMapa::CharsSignpost", "Chars Signpost", 20},
      {"RedMapa::MaxNodosCelda", "Max Nodes per Cell", 20},  {"RedMapa::IdNodo", "IdNodo", 20},
      {"RedMapa::IdTramo", "IdTramo", 20},                   {"RedMapa::TramoSpeed", "Speed", 20},
  };
  static TEnumCampo campos[sizeof defs / sizeof defs[0]];
  static std::once_flag hecho;
  std::call_once(hecho, [] {
    for (size_t k = 0; k < sizeof defs / sizeof defs[0]; k++)
      campos[k] = RegistraCampo(defs[k].nombre, defs[k].titulo, (TEnumTipoMagnitudes)defs[k].magnitud, -1);
  });
  return campos[i];
}
// kCamposProps equals kIdNodo, 11, so the entries before it are the network's own properties and
// the last three belong to a picked node or link. A new network property must go before kIdNodo.
enum {
  kNumCeldas, kNumNodos, kIdInternacional, kIdSerie, kNodosInter, kNodosInterKO, kPaisesVecinos, kNumTMC,
  kHaySignpost, kCharsSignpost, kMaxNodosCelda, kIdNodo, kIdTramo, kTramoSpeed, kCamposProps = kIdNodo
};

// Stores the number together with its text, rounded to no decimals.
void Pon_Numero(TValCampo& v, double n) {
  char b[32];
  std::snprintf(b, sizeof b, "%.0f", n);
  v = TValCampo(n, b);
}

// The mark of a forbidden turn from segment a-b into c-d at the node: a red bar across the
// corner between the two ways, size pixels from the node along each.
void Pinta_Restriccion2(IDCcoord& dc, int tam, const TPointIG& a, const TPointIG& b, const TPointIG& c,
                        const TPointIG& d) {
  // Gives the point tam pixels from desde on the way to hacia: with tam 10, from (0,0) towards
  // (30,40), the length is 50 and the result (6,8). Ends less than a pixel apart return desde,
  // which avoids dividing by zero.
  auto Hacia = [tam](const TPointIG& desde, const TPointIG& hacia) {
    const double dx = hacia.x - desde.x, dy = hacia.y - desde.y, l = std::hypot(dx, dy);
    if (l < 1) return desde;
    return TPointIG(desde.x + (int)(tam * dx / l), desde.y + (int)(tam * dy / l));
  };
  const TPointIG p = Hacia(a, b), q = Hacia(c, d);
  dc.SetPen(TColoresIG::LtRed, std::max(1, tam / 3), 0);
  dc.Line(p, q, 0);
  // A cross of tam pixels over the middle of the bar.
  const TPointIG m((p.x + q.x) / 2, (p.y + q.y) / 2);
  dc.Line(TPointIG(m.x - tam / 2, m.y - tam / 2), TPointIG(m.x + tam / 2, m.y + tam / 2), 0);
  dc.Line(TPointIG(m.x - tam / 2, m.y + tam / 2), TPointIG(m.x + tam / 2, m.y - tam / 2), 0);
}

// What a click on a network found: a node, or a link with its speed.
class TElementoRedSeleccionado : public TElementoGPS {
 public:
  TElementoRedSeleccionado() : TElementoGPS(255, nullptr) {}
  TRedMapa* red = nullptr;
  // Negative when the pick is a link; the fields offered, their values and whether they can be
  // edited all depend on this sign.
  int nodo = -1;
  TCarretPunt carretera;
  void Obten_Campos_Props(TCampos& campos) override {
    if (nodo >= 0) {
      campos.Anyade(Campo(kIdNodo));
      return;
    }
    campos.Anyade(Campo(kIdTramo));
    campos.Anyade(Campo(kTramoSpeed));
  }
  bool Retorna_Val_Campo_Global2(TEnumCampo c, TValCampo& v, TParamsRetValCampo&) override {
    if (c == Campo(kIdNodo) && nodo >= 0) return Pon_Numero(v, nodo), true;
    if (c == Campo(kIdTramo) && nodo < 0) return Pon_Numero(v, carretera.id_carretera), true;
    if (c == Campo(kTramoSpeed) && nodo < 0) {
      // Stays 0 when the link cannot be found, so the field then shows 0 instead of failing.
      int clase = 0;
      if (TUnion2* u = Enlace(carretera.nodo1)) clase = u->Velocidad();
      return Pon_Numero(v, clase * 5), true;
    }
    return false;
  }
  bool Campo_Global_Editable(TEnumCampo c) const override { return c == Campo(kTramoSpeed) && nodo < 0; }
  // The new speed lives in the loaded cells only.
  bool Modifica_Campo_Global2(TEnumCampo c, TValCampo& v, DString&) override {
    if (!Campo_Global_Editable(c) || !red) return false;
    // Turns km/h into the nearest class of 5 km/h and clamps it to what 5 bits hold: 52 becomes
    // class 10, shown again as 50, and 200 is held at class 31, or 155.
    const int clase = std::max(0, std::min(31, (int)std::lround(v.numero / 5)));
    TUnion2* a = Enlace(carretera.nodo1);
    // The link is looked up from both end nodes, since each may lead to a different link record;
    // when both lead to the same one it is set once.
    TUnion2* b = Enlace(carretera.nodo2);
    if (a) a->SetVelocidad(clase);
    if (b && b != a) b->SetVelocidad(clase);
    // One end found is enough to count as changed.
    return a || b;
  }

 private:
  // Finds the picked segment among the links that leave node n. The result points into the cell's
  // link table; null covers no network, a negative node, no match and a routing error.
  TUnion2* Enlace(int n) {
    if (!red || n < 0) return nullptr;
    try {
      TUnion2* links = nullptr;
      TNodoMapa2* p = red->GetNodo(n, &links, nullptr, -1);
      for (int i = 0; i < p->NumVecinos(); i++)
        if (links[p->Enlace(i)].IdTramo() == carretera.id_carretera) return &links[p->Enlace(i)];
    } catch (const TXErrorRouting&) {
    }
    return nullptr;
  }
};

// One element is shared by all picks and is not destroyed, so a new pick overwrites what an
// earlier returned pointer shows.
TElementoRedSeleccionado& Seleccionado() {
  static TElementoRedSeleccionado* e = new TElementoRedSeleccionado();
  return *e;
}

}  // namespace

// ---- drawing

void TRedMapa::Pinta(IDCcoord& dc) {
  dc.SetFont("Arial", 12, 0, 0, 0, 0, false, false, 0);
  dc.SetTextColor(TColoresIG::Black);
  dc.SetBkColor(TColoresIG::White);
  const TRectIG cliente = dc.GetClientRect();
  auto Dentro = [&](const TPointIG& p) {
    return p.x >= cliente.left && p.x < cliente.right && p.y >= cliente.top && p.y < cliente.bottom;
  };
  // A network with its own node list is drawn from that list alone, without cells, colours or
  // labels.
  if (!ptr_nodos.empty()) {
    dc.SetPen(TColoresIG::LtRed, 1, 0);
    for (int i = 0; i < (int)ptr_nodos.size(); i++) {
      TPointIG p;
      if (!dc.cvar(GetNodoCoords(i), p)) continue;
      dc.Circle(p, 3);
      const TNodoMapa2* n = ptr_nodos[(size_t)i];
      for (int s = 0; s < n->NumVecinos(); s++) {
        const int v = n->vecinos_node(s, i);
        TPointIG q;
        if (v >= 0 && v < (int)ptr_nodos.size() && dc.cvar(GetNodoCoords(v), q)) dc.Line(p, q, 0);
      }
    }
    return;
  }
  // The time is checked between cells, so a cell once begun is drawn to its end and the total can
  // run somewhat over the limit.
  const uint32_t inicio = GetTickCount();
  for (int c = 0; c < NumCeldas(); c++) {
    // The shared pointer keeps the cell's data alive while its nodes and links are being drawn.
    std::shared_ptr<TDataCeldaNodos> d = Contenido(c);
    if (!d || d->ptr_nodos.empty()) continue;
    if (GetTickCount() - inicio > 400) break;
    dc.SetPen(TColoresIG::DarkCyan, 1, 0);
    TPuntoCoord esq[4];
    const float xs[4] = {d->rect[0], d->rect[2], d->rect[2], d->rect[0]};
    const float ys[4] = {d->rect[1], d->rect[1], d->rect[3], d->rect[3]};
    TPointIG pe[4];
    bool ok = true;
    for (int k = 0; k < 4; k++) {
      esq[k].lon = TPuntoCoord::Codifica(xs[k]);
      esq[k].lat = TPuntoCoord::Codifica(ys[k]);
      // The conversion stands before && ok so that it runs for every corner, even after one has
      // failed.
      ok = dc.cvar(esq[k], pe[k]) && ok;
    }
    if (ok)
      for (int k = 0; k < 4; k++) dc.Line(pe[k], pe[(k + 1) % 4], 0);
    // Node ids run on through the cells: with a first id of 100, the node at position 4 is 104.
    // Neighbour ids are turned back into positions by the same subtraction.
    const int primero = Celda_n1(c);
    for (int i = 0; i < (int)d->ptr_nodos.size(); i++) {
      TPuntoCoord pn;
      d->GetNodoCoordsI(i, pn.lon, pn.lat);
      TPointIG p;
      // Nodes off the screen are skipped with their links, so a link crossing the edge of the
      // window is drawn only from its visible end.
      if (!dc.cvar(pn, p) || !Dentro(p)) continue;
      dc.SetPen(TColoresIG::LtRed, 1, 0);
      dc.Circle(p, 3);
      const TNodoMapa2* n = d->ptr_nodos[(size_t)i];
      const int id = primero + i;
      for (int s = 0; s < n->NumVecinos(); s++) {
        const TUnion2& u = d->links[n->Enlace(s)];
        const int v = n->vecinos_node(s, id);
        TPuntoCoord pv;
        TPointIG q;
        bool hay_v = false;
        // A neighbour in a cell that is not loaded is not drawn: drawing loads nothing.
        if (!n->Internacional(s) && v >= 0 && v < num_nodos) {
          // A neighbour within this cell's id range spares the search for its cell, and its data
          // is then the pointer already held.
          const int cv = v >= primero && v <= celdas[(size_t)c]->ultimo ? c : BuscaCeldaNodo(v);
          std::shared_ptr<TDataCeldaNodos> dv = cv == c ? d : Contenido(cv);
          if (dv && !dv->ptr_nodos.empty()) {
            dv->GetNodoCoordsI(v - Celda_n1(cv), pv.lon, pv.lat);
            hay_v = dc.cvar(pv, q);
          }
        }
        if (u.Pj() != 0 && hay_v) {
          dc.SetPen(TColoresIG::LtBlue, 1, 0);
          dc.Circle(q, 6);
        }
        // Toll is tested first, so a toll road is magenta whatever its category; categories
        // without a colour of their own stay red.
        TColorIG color = TColoresIG::LtRed;
        if (u.Peaje())
          color = TColoresIG::Magenta;
        else if (u.Categoria() == 2)
          color = TColoresIG::LtBlue;
        else if (u.Categoria() == 5)
          color = TColoresIG::Brown;
        else if (u.Categoria() == 4)
          color = TColoresIG::DarkBlue;
        dc.SetPen(color, 1, u.LevelUp() ? 1 : 0);
        // An international neighbour gets no line, only a ring on this node: green when
        // GetDataNodoEx finds its counterpart data, red when not.
        if (n->Internacional(s)) {
          int mapa = 0, otro = 0;
          dc.SetPen(GetDataNodoEx(id, mapa, otro) ? TColoresIG::LtGreen : TColoresIG::LtRed, 1, 0);
          dc.Circle(p, 6);
          continue;
        }
        if (!hay_v) continue;
        dc.Line(p, q, 0);
        if (n->vecinos_speed(s, d->links, nullptr) > 0) {
          char b[96];
          // Speed in km/h, length after the d, segment id, then road category with the network
          // category in brackets: class 10 and length 120 give a text starting "50 d120".
          std::snprintf(b, sizeof b, "%d d%.0f %d %d(%d)", u.Velocidad() * 5, (double)u.Distancia(), u.IdTramo(),
                        u.Categoria(), u.CatRed());
          DString t(b);
          DString codigo;
          const int ct = BuscaCeldaCoords(pv);
          // The TMC code is asked for only when the cell at the neighbour's position is already in
          // memory, in keeping with drawing from loaded cells.
          if (ct >= 0 && Contenido(ct) && GetIdTMC(pv, u.IdTramo(), codigo)) {
            t += " [";
            t += codigo;
            t += "]";
          }
          dc.TextOut((p.x + q.x) / 2, (p.y + q.y) / 2, t.c_str());
        }
      }
      char b[16];
      std::snprintf(b, sizeof b, "%d", id);
      dc.TextOut(p.x, p.y, b);
    }
  }
}

// Looks for the segment in the cell of a and, failing that, in the cell of b, then marks the
// forbidden turns at each node of that cell which uses the link. Nothing is drawn when neither
// cell has the segment.
void TRedMapa::Pinta_Maniobras_Tramo(IDCcoord& dc, const TPuntoCoord& a, const TPuntoCoord& b, unsigned tramo) {
  int c = -1, link = -1;
  std::shared_ptr<TDataCeldaNodos> d;
  for (const TPuntoCoord* p : {&a, &b}) {
    c = BuscaCeldaCoords(*p);
    if (c < 0) continue;
    d = Acceso_Celda(c);
    for (int i = 0; i < d->num_links; i++)
      if ((unsigned)d->links[i].IdTramo() == tramo) link = i;
    // Stops with c and d still on the cell that matched: link is an index into that cell's table
    // and means nothing in another.
    if (link >= 0) break;
  }
  if (link < 0) return;
  const int primero = Celda_n1(c);
  for (int i = 0; i < (int)d->ptr_nodos.size(); i++) {
    TNodoMapa2* n = d->ptr_nodos[(size_t)i];
    for (int s = 0; s < n->NumVecinos(); s++) {
      if (n->Enlace(s) != link) continue;
      TNodoMapa3 v;
      v.nodo = n;
      v.id = primero + i;
      v.links = d->links;
      v.red = this;
      v.num_vecinos = n->NumVecinos();
      Pinta_Restriccion_Nodo_Tramo(dc, link, v);
      // One match per node is enough, because the call already covers the node's other neighbours.
      break;
    }
  }
}

void TRedMapa::Pinta_Restriccion_Nodo_Tramo(IDCcoord& dc, int link, TNodoMapa3& v) {
  const float mpix = dc.EscalaMpix();
  // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
  if (!(mpix > 0)) return;
  // Pixels for the mark, from the scale: 0.5 gives 10, 2.5 gives 2, and 5 gives 1, which is too
  // small and draws nothing. The tiny addition keeps a quotient that falls just short of a whole
  // number from being cut down by one.
  const int tam = (int)(5 / mpix + 1e-4);
  if (tam <= 1) return;
  int e = -1;
  for (int s = 0; s < v.num_vecinos; s++)
    if (v.nodo->Enlace(s) == link) e = s;
  if (e < 0) return;
  TPointIG pn, pe;
  // Only the low 25 bits of the id are used as the node number here.
  if (!dc.cvar(GetNodoCoords(v.id & 0x1FFFFFF), pn)) return;
  // A routing error while resolving a neighbour ends the marks for this node; those already drawn
  // stay.
  try {
    if (!dc.cvar(GetNodoCoords(v.vecinos_node(e)), pe)) return;
    for (int i = 0; i < v.num_vecinos; i++) {
      if (i == e) continue;
      // Two bits per slot, as in the cell record: any bit set for slot e in the mask of slot i
      // means the turn is allowed, so only pairs with both bits clear are marked.
      if ((v.nodo->Mascara(i) >> (2 * e)) & 3) continue;
      TPointIG pi;
      if (dc.cvar(GetNodoCoords(v.vecinos_node(i)), pi)) Pinta_Restriccion2(dc, tam, pn, pe, pn, pi);
    }
  } catch (const TXErrorRouting&) {
  }
}

void TRedesMapa::Pinta(IDCcoord& dc) {
  // Drawn first so that redes[0] lies on top; the comparison avoids painting a network twice when
  // both entries point to it.
  if (redes[1] && redes[1] != redes[0] && redes[1]->IsVisible()) redes[1]->Pinta(dc);
  if (redes[0] && redes[0]->IsVisible()) redes[0]->Pinta(dc);
}

// ---- picking

TElementoGPS* TRedMapa::Selecciona_Elemento_Red(const TPuntoCoord& p) {
  // Passed by reference as the search radius, and the search may change it, so it is set anew for
  // each pick.
  float limite = 0.01f;
  int nodo = -1;
  TCarretPunt c;
  try {
    if (!Localiza_Nodo_o_Carretera(p, limite, false, nodo, c)) return nullptr;
  } catch (const TXErrorRouting&) {
    return nullptr;
  }
  // Filled only after a successful search, so a failed pick leaves the previous selection as it
  // was.
  TElementoRedSeleccionado& e = Seleccionado();
  e.red = this;
  e.nodo = nodo;
  e.carretera = c;
  return &e;
}

// Only redes[0] can be picked, even when redes[1] is drawn too.
TElementoGPS* TRedesMapa::Selecciona_Elemento_Red(const TPuntoCoord& p) {
  return redes[0] ? redes[0]->Selecciona_Elemento_Red(p) : nullptr;
}

// ---- fields and menu

void TRedMapa::Obten_Campos_Props(TCampos& campos) {
  for (int i = 0; i < kCamposProps; i++) campos.Anyade(Campo(i));
}

bool TRedMapa::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&) {
  if ((int)campo == 2706) {
    Pon_Numero(v, (double)Memoria_Estimada(true));
    return true;
  }
  // Stays -1 for a field that is not one of the network's own, which takes the switch to its
  // default and returns false.
  int k = -1;
  for (int i = 0; i < kCamposProps; i++)
    if (campo == Campo(i)) k = i;
  switch (k) {
    case kNumCeldas: Pon_Numero(v, NumCeldas()); return true;
    case kNumNodos: Pon_Numero(v, num_nodos); return true;
    case kIdInternacional: Pon_Numero(v, id_internacional[0]); return true;
    case kIdSerie: Pon_Numero(v, id_internacional[1]); return true;
    case kNodosInter: Pon_Numero(v, nodos_ex.Numero()); return true;
    case kNodosInterKO: {
      int n = 0;
      // An entry whose nodo_mapa is 0 counts as not linked.
      for (int i = 0; i < nodos_ex.Numero(); i++)
        if (nodos_ex[i].nodo_mapa == 0) n++;
      Pon_Numero(v, n);
      return true;
    }
    case kPaisesVecinos: {
      // The set drops repeats and sorts the map ids: entries for 7, 3 and 7 give the text "3,7,",
      // with the closing comma kept. Ids outside 1 to 999 are left out.
      std::set<int> mapas;
      for (int i = 0; i < nodos_ex.Numero(); i++)
        if (nodos_ex[i].id_mapa >= 1 && nodos_ex[i].id_mapa <= 999) mapas.insert(nodos_ex[i].id_mapa);
      DString t;
      for (int m : mapas) t << m, t += ",";
      v = TValCampo(0, t.c_str());
      return true;
    }
    case kNumTMC: Pon_Numero(v, tmc ? tmc->Numero() : 0); return true;
    case kHaySignpost:
    case kCharsSignpost: {
      // Summed over the cells in memory, so both signpost figures can change as cells are loaded.
      int64_t n = 0;
      for (int c = 0; c < NumCeldas(); c++)
        if (std::shared_ptr<TDataCeldaNodos> d = Contenido(c))
          n += k == kHaySignpost ? d->num_signpost : d->bytes_signpost;
      Pon_Numero(v, (double)n);
      return true;
    }
    case kMaxNodosCelda: {
      // Stays 0 for a network without cells.
      int n = 0;
      for (int c = 0; c < NumCeldas(); c++) n = std::max(n, Numero_Nodos_Celda(c));
      Pon_Numero(v, n);
      return true;
    }
    default: return false;
  }
}

bool TRedesMapa::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&) {
  if ((int)campo != 2706) return false;
  Pon_Numero(v, (double)Memoria_Estimada(true));
  return true;
}

bool TRedMapa::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  // Command 392 is left out of the menu when primera is set.
  if (!primera) menu.Anyade_Comanda(392);
  return true;
}
