// The search-time view of the loaded networks and its pseudo-network.
#include "MotorVarno/routing/red_mapa_redes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"

namespace {

// Gives a route search one numbering of nodes over several loaded networks, and adds temporary
// nodes for points that lie partway along a road. The pseudo-network holds the start and end
// points, altered copies of the nodes at both ends of their roads, and a junction merged from
// several nodes. The view asks it first for such ids and otherwise goes to the real network. A
// view id carries the network's slot above 25 bits of node number, and an untried slot is loaded
// when first asked for. InitPreCalc sets the start and end networks and the slot table, so it has
// to run before Crea_PseudoRed.
const uint32_t kMascaraGiros = 0xFFFFu << 16;
const float kVelocidadPseudo = 16.666668f;

inline int Pseudo_Cuenta(uint32_t cab) { return (int)((cab >> 28) & 7); }
// A full-form header with k neighbours (the count field holds at most 7).
inline uint32_t Pseudo_Cabecera(int k) { return (uint32_t)std::min(k, 7) << 28; }

// A pseudo-node is a run of 32-bit words: the header, then two words per neighbour. The first is
// the neighbour's id; the second has the link index in bits 0 to 11, passable in bit 12, the
// international flag in bit 13 and the turn mask from bit 16. Callers read it through TNodoMapa2,
// so the words must keep to that type's layout.
inline TNodoMapa2* Pseudo_Registro(uint32_t* w) { return reinterpret_cast<TNodoMapa2*>(w); }

// Degrees to the network's integer units, as the pseudo-nodes store them.
inline int32_t Pseudo_Entero(float g) { return (int32_t)(g * 5965232.5f); }


// The speed is a code held in the low five bits, so it is clamped to 0..31 to keep it out of the
// flag bits; the segment id starts at bit 8. Segment 5 with speed 40 gives 31 | 32 | 1280 = 1343
// in w0.
TUnion2 Pseudo_Link(int tramo, int velocidad, double metros) {
  TUnion2 u;
  u.w0 = ((uint32_t)std::max(0, std::min(31, velocidad))) | (1u << 5) | ((uint32_t)tramo << 8);
  u.SetDistance(metros);
  u.w1 |= 1u << 18;  // level-up
  return u;
}

}  // namespace

// ---- the pseudo-network

TPseudoRed::TPseudoRed() {
  // The four lines are allocated once and owned until the destructor; Reset only empties them.
  // Pieces 0 and 1 belong to the start's road, 2 and 3 to the end's. They must exist before Reset,
  // which goes through them.
  for (auto& p : piezas) p = new TPolilineaCoords(nullptr);
  Reset();
}

TPseudoRed::~TPseudoRed() {
  for (auto& p : piezas) delete p;
}

void TPseudoRed::Reset() {
  std::memset(inicio, 0, sizeof inicio);
  std::memset(copias, 0, sizeof copias);
  std::memset(fin, 0, sizeof fin);
  for (int32_t& i : id_copia) i = -1;
  pos_inicio = pos_fin = vector2Df{-1, -1};
  for (auto& p : pos_copia) p = vector2Df{-1, -1};
  num_links = 0;
  tramo_inicio = tramo_fin = -1;
  red_inicio = red_fin = nullptr;
  hay_inicio = hay_fin = false;
  for (auto& p : piezas) p->Vacia_Vertices();
  // Clears the junction's neighbours but not red_pj, so that is set to null separately; GetNodo
  // uses it to tell whether a junction exists.
  ResetPsendoNodoPJ(-1);
  red_pj = nullptr;
}

// Appends to the table shared by the start and the copies, and returns the index that goes in a
// neighbour's second word, or -1 when the table is full.
int TPseudoRed::NuevoLink(const TUnion2& u) {
  if (num_links >= kLinks) return -1;
  links[num_links] = u;
  return num_links++;
}

// Makes an editable copy of a real node, so that its way along the cut road can be redirected
// while the map stays untouched. Neighbour ids stay in the network's own numbering; the view adds
// the slot when it reads them.
void TPseudoRed::CopiaNodo(int k, int id, TRedMapa& red) {
  TNodoMapa3 v;
  red.GetNodo3(id, v, -1);
  const int n = std::min(v.num_vecinos, 7);
  uint32_t* w = copias[k];
  int m = 0;
  for (int j = 0; j < n; j++) {
    int velocidad = v.vecinos_speed(j);
    const TUnion2& real = v.links[v.nodo->Enlace(j)];
    const bool pasable = velocidad != 0;
    // A negative speed still counts as passable, which is why pasable is taken first; the copy
    // then holds the lowest non-zero code, since the five-bit field has no sign.
    if (velocidad < 0) velocidad = 1;
    TUnion2 u = real;
    u.w0 = (u.w0 & ~0xFFu) | (uint32_t)std::min(31, velocidad) | (1u << 5);
    u.w1 |= 1u << 18;
    const int l = NuevoLink(u);
    // With the link table full the copy ends early. The header is written from m after the loop,
    // so it counts just the neighbours really stored.
    if (l < 0) break;
    w[1 + 2 * m] = (uint32_t)v.vecinos_node(j);
    w[2 + 2 * m] = (uint32_t)l | ((uint32_t)pasable << 12) | ((uint32_t)v.nodo->Internacional(j) << 13) |
                   (v.nodo->Mascara(j) << 16);
    m++;
  }
  w[0] = Pseudo_Cabecera(m);
  id_copia[k] = id;
  pos_copia[k] = red.GetNodoCoordsF(id, -1);
}

// Redirects one neighbour of copy k to a pseudo-node and shortens its link to the piece of road
// that remains. tramo_inicio or tramo_fin must be set before the call, as the first pass matches
// on it. The second pass takes any link to that neighbour, and if there is none the copy stays as
// it was.
void TPseudoRed::SustituyeVecino(int k, int vecino, int nuevo, float metros) {
  uint32_t* w = copias[k];
  const int n = Pseudo_Cuenta(w[0]);
  const int tramo = k < 2 ? tramo_inicio : tramo_fin;
  // The neighbour on the road's own segment first (two links may join the same nodes).
  for (int pasada = 0; pasada < 2; pasada++)
    for (int j = 0; j < n; j++) {
      if ((int)w[1 + 2 * j] != vecino) continue;
      TUnion2& u = links[w[2 + 2 * j] & 0xFFF];
      if (pasada == 0 && u.IdTramo() != tramo) continue;
      w[1 + 2 * j] = (uint32_t)nuevo;
      u.SetDistance(metros);
      return;
    }
}

// Builds a pseudo-node for each end whose id comes in negative and whose network is given, and
// writes the pseudo id back; an end that is already a real node is left alone. For a point 300 m
// from node 10 and 700 m from node 20, the start gets links of 300 m to 10 and 700 m to 20. The
// copy of 10 then leads to the start over 300 m in place of 20, and the copy of 20 does so over
// 700 m.
void TPseudoRed::Crea(int& id_inicio, const TCarretPunt& ci, double, int& id_fin, const TCarretPunt& cf,
                      TRedMapa* ri, TRedMapa* rf) {
  Reset();
  red_inicio = ri;
  red_fin = rf;
  num_links = 0;
  // Cuts the road of c from its point to both end nodes; the lengths of the two pieces.
  auto Piezas = [&](TRedMapa& red, const TCarretPunt& c, TPolilineaCoords* a, TPolilineaCoords* b, float largo[2]) {
    const TPuntoCoord extremos[2] = {red.GetNodoCoords(c.nodo1), red.GetNodoCoords(c.nodo2)};
    TPolilineaCoords* p[2] = {a, b};
    for (int e = 0; e < 2; e++) {
      int tramo = c.id_carretera;
      p[e]->Vacia_Vertices();
      bool ok = false;
      try {
        ok = red.GetPolilineaMapa(tramo, c.posicion, c.punto, extremos[e], *p[e], 0);
      } catch (const TXErrorRouting&) {
        throw;
      } catch (...) {
        ok = false;
      }
      // A piece with no usable line still needs a length, so the great-circle distance from the
      // point to the node stands in for it.
      largo[e] = ok && p[e]->Numero_Puntos() > 1 ? (float)p[e]->Calcula_Longitud()
                                                  : (float)Distancia(c.punto, extremos[e], DIST_CIRCULO_MAXIMO);
    }
  };
  // The speeds of the road's links from the first end node to the second and back.
  auto Velocidades = [&](TRedMapa& red, const TCarretPunt& c, int& de12, int& de21) {
    // A direction whose link isn't found keeps speed 0, which makes it not passable below.
    de12 = de21 = 0;
    TNodoMapa3 v;
    red.GetNodo3(c.nodo1, v, -1);
    int i = v.nodo->BuscaEnlaceAi_tramo(c.nodo2, c.nodo1, v.num_vecinos, c.id_carretera, v.links);
    if (i >= 0) de12 = v.vecinos_speed(i);
    red.GetNodo3(c.nodo2, v, -1);
    i = v.nodo->BuscaEnlaceAi_tramo(c.nodo1, c.nodo2, v.num_vecinos, c.id_carretera, v.links);
    if (i >= 0) de21 = v.vecinos_speed(i);
    if (de12 < 0) de12 = 1;
    if (de21 < 0) de21 = 1;
  };
  if (id_inicio < 0 && ri) {
    id_inicio = kIdPseudoInicio;
    hay_inicio = true;
    float largo[2];
    Piezas(*ri, ci, piezas[0], piezas[1], largo);
    tramo_inicio = ci.id_carretera;
    int de12, de21;
    Velocidades(*ri, ci, de12, de21);
    // The speeds cross over: going from the point to the first end node follows the road from node
    // 2 to node 1, hence de21 with the first length.
    const int l0 = NuevoLink(Pseudo_Link(ci.id_carretera, de21, largo[0]));
    const int l1 = NuevoLink(Pseudo_Link(ci.id_carretera, de12, largo[1]));
    inicio[0] = Pseudo_Cabecera(2);
    inicio[1] = (uint32_t)ci.nodo1;
    // With all sixteen turn bits set, each two-bit turn field reads 3, so no turn through the
    // pseudo-node is barred.
    inicio[2] = (uint32_t)l0 | ((uint32_t)(de21 > 0) << 12) | kMascaraGiros;
    inicio[3] = (uint32_t)ci.nodo2;
    inicio[4] = (uint32_t)l1 | ((uint32_t)(de12 > 0) << 12) | kMascaraGiros;
    pos_inicio = vector2Df{(float)TPuntoCoord::Decodifica(ci.punto.lon), (float)TPuntoCoord::Decodifica(ci.punto.lat)};
    CopiaNodo(0, ci.nodo1, *ri);
    CopiaNodo(1, ci.nodo2, *ri);
    SustituyeVecino(0, ci.nodo2, kIdPseudoInicio, largo[0]);
    SustituyeVecino(1, ci.nodo1, kIdPseudoInicio, largo[1]);
  }
  if (id_fin < 0 && rf) {
    id_fin = kIdPseudoFin;
    hay_fin = true;
    float largo[2];
    Piezas(*rf, cf, piezas[2], piezas[3], largo);
    tramo_fin = cf.id_carretera;
    // The end has no ways out. The search gets to it through the redirected neighbours of copies 2
    // and 3.
    fin[0] = Pseudo_Cabecera(0);
    pos_fin = vector2Df{(float)TPuntoCoord::Decodifica(cf.punto.lon), (float)TPuntoCoord::Decodifica(cf.punto.lat)};
    CopiaNodo(2, cf.nodo1, *rf);
    CopiaNodo(3, cf.nodo2, *rf);
    SustituyeVecino(2, cf.nodo2, kIdPseudoFin, largo[0]);
    SustituyeVecino(3, cf.nodo1, kIdPseudoFin, largo[1]);
  }
}

// Returns null for an id the pseudo-network doesn't hold, which sends the view on to the real
// network. The end's copies are tried before the start's: when both roads share a node, the copy
// that leads to the end point is the one seen.
TNodoMapa2* TPseudoRed::GetNodo(int id) {
  if (id == kIdPseudoFin) return hay_fin ? Pseudo_Registro(fin) : nullptr;
  if (id == kIdPseudoInicio) return hay_inicio ? Pseudo_Registro(inicio) : nullptr;
  if (id >= 0)
    for (int k : {2, 3, 0, 1})
      if (id_copia[k] != -1 && id_copia[k] == id) return Pseudo_Registro(copias[k]);
  if (id == kIdPseudoPJ) return red_pj ? Pseudo_Registro(pj) : nullptr;
  return nullptr;
}

// Fills the same record a real network would, but with links pointing into the pseudo-network's
// own tables. The link indices in the node mean nothing in a network's table, so the two must stay
// paired.
bool TPseudoRed::GetNodo3(int id, TNodoMapa3& v) {
  TNodoMapa2* n = GetNodo(id);
  if (!n) return false;
  v.nodo = n;
  v.id = id;
  v.bytes = nullptr;
  v.num_vecinos = n->NumVecinos();
  if (id == kIdPseudoPJ) {
    v.links = links_pj;
    v.red = red_pj;
    // The header's count stops at 7, so the junction's neighbours are counted from its own field.
    v.num_vecinos = num_vecinos_pj;
    return true;
  }
  v.links = links;
  const bool de_fin = id == kIdPseudoFin || (id >= 0 && (id_copia[2] == id || id_copia[3] == id));
  v.red = de_fin ? red_fin : red_inicio;
  return true;
}

bool TPseudoRed::GetCoords(int id, vector2Df& p) const {
  if (id == kIdPseudoFin && hay_fin) {
    p = pos_fin;
    return true;
  }
  if (id == kIdPseudoInicio && hay_inicio) {
    p = pos_inicio;
    return true;
  }
  if (id >= 0)
    for (int k : {2, 3, 0, 1})
      if (id_copia[k] != -1 && id_copia[k] == id) {
        p = pos_copia[k];
        return true;
      }
  if (id == kIdPseudoPJ && red_pj) {
    p = pos_pj;
    return true;
  }
  return false;
}


// Starts a new junction. origen is the node the route comes from; it is never absorbed, though it
// can be a neighbour.
void TPseudoRed::ResetPsendoNodoPJ(int origen) {
  std::memset(pj, 0, sizeof pj);
  num_vecinos_pj = 0;
  num_links_pj = 0;
  nodos_pj.clear();
  origen_pj = origen;
}

// Places the junction midway between two points: x values 2 and 4 add up to 6 and give 3. Without
// b, a is added to itself and the halving gives a back.
void TPseudoRed::SetCoordsPJ(const vector2Df& a, const vector2Df* b) {
  const vector2Df o = b ? *b : a;
  suma_pj = vector2Df{a.x + o.x, a.y + o.y};
  pos_pj = vector2Df{suma_pj.x / 2, suma_pj.y / 2};
}

bool TPseudoRed::EsNodoPJ(int nodo) const {
  return std::find(nodos_pj.begin(), nodos_pj.end(), nodo) != nodos_pj.end();
}

// Takes a node into the junction; false means it is the origin or already inside, and this is what
// ends the view's recursion. A node absorbed now may have been listed as a neighbour earlier, so
// it is removed from that list: the junction must not lead to itself.
bool TPseudoRed::AnyadeNodoPj(int nodo) {
  if (nodo == origen_pj || EsNodoPJ(nodo)) return false;
  for (int j = 0; j < num_vecinos_pj;) {
    // j moves on only when nothing was removed, because the removal shifts the next pair into
    // place j and that one has to be checked too.
    if ((int)pj[1 + 2 * j] != nodo) {
      j++;
      continue;
    }
    for (int k = j; k + 1 < num_vecinos_pj; k++) {
      pj[1 + 2 * k] = pj[3 + 2 * k];
      pj[2 + 2 * k] = pj[4 + 2 * k];
    }
    num_vecinos_pj--;
  }
  pj[0] = Pseudo_Cabecera(num_vecinos_pj);
  nodos_pj.push_back(nodo);
  return true;
}

// Adds a way out of the junction, one per neighbour. When several absorbed nodes lead to the same
// neighbour the first link is kept, and the way is passable if any of them is. Neighbours already
// inside the junction, or beyond the tables' room, are dropped.
void TPseudoRed::AnyadeNodoPj_Enlace(int vecino, const TUnion2& link, bool pasable) {
  for (int j = 0; j < num_vecinos_pj; j++)
    if ((int)pj[1 + 2 * j] == vecino) {
      if (pasable) pj[2 + 2 * j] |= 1u << 12;
      return;
    }
  if (EsNodoPJ(vecino) || num_vecinos_pj >= kLinksPJ || num_links_pj >= kLinks) return;
  links_pj[num_links_pj] = link;
  pj[1 + 2 * num_vecinos_pj] = (uint32_t)vecino;
  pj[2 + 2 * num_vecinos_pj] = (uint32_t)num_links_pj | ((uint32_t)pasable << 12) | kMascaraGiros;
  num_links_pj++;
  num_vecinos_pj++;
  pj[0] = Pseudo_Cabecera(num_vecinos_pj);
}

// ---- the view

TRedMapaRedes::TRedMapaRedes() = default;

TRedMapaRedes::TRedMapaRedes(TMapasRedes* m) : mapas(m) {}

TRedMapaRedes::~TRedMapaRedes() = default;

namespace {
// The states are 0 for a slot not tried yet, 1 for one whose map could not be loaded and 2 for one
// with a network ready in redes.
void Pseudo_Limpia_Tabla(std::unique_ptr<uint8_t[]>& estado, std::unique_ptr<TRedMapa*[]>& redes) {
  if (!estado) {
    estado.reset(new uint8_t[64]);
    redes.reset(new TRedMapa*[64]);
  }
  std::memset(estado.get(), 0, 64);
  for (int i = 0; i < 64; i++) redes[i] = nullptr;
}
}  // namespace

// Sets the view up for a search between two networks. The start goes into the table after the end,
// so it wins if they share a slot, and neither gives way to another loaded map with the same id.
// Slots below 2 are not used for networks.
void TRedMapaRedes::InitPreCalc(int n, TRedMapa* inicio, TRedMapa* fin) {
  nivel = n;
  red_inicio = inicio;
  red_fin = fin;
  grupo = inicio ? inicio->id_internacional[1] : 0;
  multired = true;
  Pseudo_Limpia_Tabla(estado_tabla, redes_tabla);
  auto Pon = [&](TRedMapa* r) {
    const int s = Slot(r);
    if (s < 2) return;
    estado_tabla[s] = 2;
    redes_tabla[s] = r;
  };
  Pon(fin);
  Pon(inicio);
  if (!mapas) return;
  for (int i = 0; i < mapas->NumMapas(); i++) {
    TRedesMapa* par = mapas->RedesMapa(i);
    TRedMapa* r = par ? par->GetRed(n == 1) : nullptr;
    const int s = Slot(r);
    // Maps of another group may carry the same ids for other regions.
    if (s < 2 || r->id_internacional[1] != grupo || r == inicio || r == fin) continue;
    if (estado_tabla[s] == 2 && (redes_tabla[s] == inicio || redes_tabla[s] == fin)) continue;
    r->mismo_mapa = inicio == fin ? 1 : 0;
    estado_tabla[s] = 2;
    redes_tabla[s] = r;
  }
}

// Sets the view up from the fast-track networks, with no end network. The last usable one becomes
// red_inicio and fixes the group, which is why a second pass is needed to fill the table. Returns
// false when none is usable.
bool TRedMapaRedes::InitPreDetallar() {
  nivel = 0;
  red_inicio = nullptr;
  red_fin = nullptr;
  grupo = 0;
  multired = true;
  Pseudo_Limpia_Tabla(estado_tabla, redes_tabla);
  if (!mapas) return false;
  for (int i = 0; i < mapas->NumMapas(); i++) {
    TRedesMapa* par = mapas->RedesMapa(i);
    TRedMapa* r = par ? par->GetRedFastTrack() : nullptr;
    if (r && r->EsOk()) red_inicio = r;
  }
  if (red_inicio) grupo = red_inicio->id_internacional[1];
  for (int i = 0; i < mapas->NumMapas(); i++) {
    TRedesMapa* par = mapas->RedesMapa(i);
    TRedMapa* r = par ? par->GetRedFastTrack() : nullptr;
    const int s = Slot(r);
    if (s < 2 || r->id_internacional[1] != grupo) continue;
    if (estado_tabla[s] == 2 && redes_tabla[s] == red_inicio) continue;
    estado_tabla[s] = 2;
    redes_tabla[s] = r;
  }
  return red_inicio != nullptr;
}

bool TRedMapaRedes::CargaMapa_idInternacional(int slot) {
  TRedesMapa* par = mapas ? mapas->CargaMapa_idInternacional(slot, grupo) : nullptr;
  TRedMapa* r = par ? par->GetRed(nivel == 1) : nullptr;
  if (!r || !r->EsOk()) {
    // The failure is remembered, so Tabla doesn't try to load the same map again until the table
    // is next cleared.
    estado_tabla[slot] = 1;
    return false;
  }
  r->mismo_mapa = 0;
  estado_tabla[slot] = 2;
  redes_tabla[slot] = r;
  return true;
}

// Gives the network of a slot, loading its map on the first request. Null means the slot is out of
// range, the table hasn't been set up or the map can't be had.
TRedMapa* TRedMapaRedes::Tabla(int slot) {
  if (!estado_tabla || slot < 0 || slot > 63) return nullptr;
  if (estado_tabla[slot] == 0) CargaMapa_idInternacional(slot);
  return estado_tabla[slot] == 2 ? redes_tabla[slot] : nullptr;
}


void TRedMapaRedes::SetMaskNodos(int& id, TRedMapa* red) {
  // Node 0 is a real node: every id from 0 takes its network's slot.
  if (id >= 0) id = (Slot(red) << 25) | (id & 0x1FFFFFF);
}

void TRedMapaRedes::SetMaskNodosStartEnd(int& inicio, const TCarretPunt&, int& fin, const TCarretPunt&) {
  SetMaskNodos(inicio, red_inicio);
  SetMaskNodos(fin, red_fin);
}

template <class F>
void TRedMapaRedes::Cada_Red(F f) {
  // Room for the start, the end and 64 slots. The start and end are normally in the table as well,
  // so the list of those done keeps f from running twice on one network. Slots not yet loaded are
  // passed over, not loaded.
  TRedMapa* hechas[66];
  int n = 0;
  auto Una = [&](TRedMapa* r) {
    if (!r || std::find(hechas, hechas + n, r) != hechas + n) return;
    hechas[n++] = r;
    f(*r);
  };
  Una(red_inicio);
  Una(red_fin);
  if (estado_tabla)
    for (int s = 0; s < 64; s++)
      if (estado_tabla[s] == 2) Una(redes_tabla[s]);
}

// ---- nodes

void TRedMapaRedes::GetNodo3(int id, TNodoMapa3& v, int celda) {
  // Copies hide the real node of the same id, so they are asked first. MaskRedNodo turns local
  // into the network's own number.
  if ((id < -1 || pseudo.EsCopia(id)) && pseudo.GetNodo3(id, v)) return;
  int local = id;
  TRedMapa* red = MaskRedNodo(local);
  if (!red) {
    // An id without a network gives an empty record rather than an exception, so callers must test
    // v.nodo.
    v = TNodoMapa3();
    v.id = id;
    return;
  }
  red->GetNodo3(local, v, celda);
  // The network filled in its own number; the view id goes back because neighbour and coordinate
  // lookups start from v.id.
  v.id = id;
}

// Turns neighbour i into a view id. Negative ids are pseudo-nodes and pass through as they are.
// Otherwise the neighbour gets the slot of v's network, unless the link crosses to another one.
int TRedMapaRedes::vecinos_nodeEx_Otro(const TNodoMapa3& v, int i) {
  if (!v.nodo || i < 0 || i >= v.num_vecinos) return kNodoInalcanzable;
  const int local = v.nodo->vecinos_node(i, v.id);
  if (local < 0) return local;
  // The junction keeps view ids of its own.
  if (v.id == kIdPseudoPJ) return local;
  // Neighbour 0 with the international flag isn't node 0 but a crossing: the slot and node on the
  // other side come from the node's extra data. Slot 7 and node 50 give 234881024 + 50 =
  // 234881074. Tabla may load that map here, and if it can't the neighbour is unreachable.
  if (local == 0 && !v.nodo->Compacto() && v.nodo->Internacional(i)) {
    int slot = 0, nodo = 0;
    if (!estado_tabla || !v.red || !v.red->GetDataNodoEx(v.id < 0 ? 0 : (v.id & 0x1FFFFFF), slot, nodo))
      return kNodoInalcanzable;
    if (slot < 2 || slot > 63 || !Tabla(slot)) return kNodoInalcanzable;
    return (slot << 25) | (nodo & 0x1FFFFFF);
  }
  return (Slot(v.red) << 25) | (local & 0x1FFFFFF);
}

// Leaves one point in the line when the neighbour is unreachable, and none when v has no node or
// network. Otherwise there are at least two, as a straight line replaces missing geometry. Routing
// errors go on to the caller; other exceptions count as missing geometry.
void TRedMapaRedes::Geometria_Enlace(const TNodoMapa3& v, int i, TPolilineaCoords& linea) {
  linea.Vacia_Vertices();
  if (!v.nodo || !v.red) return;
  const TPuntoCoord desde = GetNodoCoords(v.id);
  const int otro = vecinos_nodeEx(v, i);
  if (otro == kNodoInalcanzable) {
    linea.Anyade_Punto(desde);
    return;
  }
  const TPuntoCoord hasta = GetNodoCoords(otro);
  int tramo = v.links[v.nodo->Enlace(i)].IdTramo();
  bool ok = false;
  try {
    ok = v.red->GetPolilineaMapa(tramo, -1.0f, desde, hasta, linea, 0) && linea.Numero_Puntos() > 1;
  } catch (const TXErrorRouting&) {
    throw;
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    linea.Vacia_Vertices();
    linea.Anyade_Punto(desde);
    linea.Anyade_Punto(hasta);
  }
}

void TRedMapaRedes::vecinos_rumbo_nom(const TNodoMapa3& v, int i, float& rumbo, DString& nombre, int& tipo) {
  TPolilineaCoords l(nullptr);
  vecinos_rumbo_nom(v, i, rumbo, nombre, tipo, l);
}

void TRedMapaRedes::vecinos_rumbo_nom(const TNodoMapa3& v, int i, float& rumbo, DString& nombre, int& tipo,
                                      TPolilineaCoords& l, const TPuntoCoord* desde_nodo,
                                      const TPuntoCoord* hasta_nodo) {
  // Geometria_Enlace's line, read for its first stretch. The name and layer as a new line has
  // them where the map gives the way no geometry of its own.
  l.Vacia_Vertices();
  // Empty texts are left as they are (most ways have no name).
  if (l.nombre.strlen() > 0) l.nombre = "";
  l.capa_id = 0;
  rumbo = 0;
  if (v.nodo && v.red) {
    const TPuntoCoord desde = desde_nodo ? *desde_nodo : GetNodoCoords(v.id);
    // Both points must be given to save the neighbour lookup; hasta_nodo without desde_nodo is
    // ignored.
    const bool con_hasta = desde_nodo && hasta_nodo;
    const int otro = con_hasta ? 0 : vecinos_nodeEx(v, i);
    if (otro != kNodoInalcanzable) {
      const TPuntoCoord hasta = con_hasta ? *hasta_nodo : GetNodoCoords(otro);
      int tramo = v.links[v.nodo->Enlace(i)].IdTramo();
      bool ok = false;
      try {
        ok = v.red->GetPolilineaMapa(tramo, -1.0f, desde, hasta, l, 0) && l.Numero_Puntos() > 1;
      } catch (const TXErrorRouting&) {
        throw;
      } catch (...) {
        ok = false;
      }
      // Without it the way is the straight line between the nodes: the bearing of its only
      // segment, with no line built.
      rumbo = ok ? l.RumboPunto(0, 5.0f) : (float)Demora_Coords_Corta(desde, hasta);
    }
  }
  if (nombre.strlen() > 0 || l.nombre.strlen() > 0) nombre = l.nombre;
  tipo = l.capa_id;
}

void TRedMapaRedes::GetNodoCoordsI(int id, int32_t& x, int32_t& y, int celda) {
  vector2Df p;
  if ((id < -1 || pseudo.EsCopia(id)) && pseudo.GetCoords(id, p)) {
    x = Pseudo_Entero(p.x);
    y = Pseudo_Entero(p.y);
    return;
  }
  int local = id;
  TRedMapa* red = MaskRedNodo(local);
  // Unlike GetNodo3, the coordinate getters throw when no network answers for the id, since they
  // have no empty value to return.
  if (!red) throw TXErrorRouting(1);
  red->GetNodoCoordsI(local, x, y, celda);
}

vector2Df TRedMapaRedes::GetNodoCoordsF(int id) {
  vector2Df p;
  if ((id < -1 || pseudo.EsCopia(id)) && pseudo.GetCoords(id, p)) return p;
  int local = id;
  TRedMapa* red = MaskRedNodo(local);
  if (!red) throw TXErrorRouting(1);
  return red->GetNodoCoordsF(local, -1);
}

TPuntoCoord TRedMapaRedes::GetNodoCoords(int id) {
  vector2Df p;
  if ((id < -1 || pseudo.EsCopia(id)) && pseudo.GetCoords(id, p)) {
    TPuntoCoord q;
    q.lon = Pseudo_Entero(p.x);
    q.lat = Pseudo_Entero(p.y);
    return q;
  }
  int local = id;
  TRedMapa* red = MaskRedNodo(local);
  if (!red) throw TXErrorRouting(1);
  return red->GetNodoCoords(local);
}

// ---- marks

void TRedMapaRedes::Reset_Usados() {
  Cada_Red([](TRedMapa& r) { r.Reset_Usados(); });
}

void TRedMapaRedes::DescargaCeldas() {
  TBloqueoRedes b(*this);
  Cada_Red([](TRedMapa& r) { r.DescargaCeldas(); });
}

void TRedMapaRedes::SetModoSignPost(bool on) {
  Cada_Red([on](TRedMapa& r) { r.SetModoSignPost(on); });
}

void TRedMapaRedes::ResetTimerStats() {
  ms_redes.store(0);
  Cada_Red([](TRedMapa& r) { r.ResetTimerStats(); });
}

int TRedMapaRedes::LogTimerStats() {
  int ms = ms_redes.load();
  // Takes the highest time among the view and its networks, not their sum.
  Cada_Red([&ms](TRedMapa& r) { ms = std::max(ms, r.LogTimerStats()); });
  DString linea("Routing networks: ");
  linea << ms << " ms";
  RegistraComun(linea.c_str(), false);
  return ms;
}

// ---- queries

int TRedMapaRedes::Busca_Tramo_entre_Nodos(int a, int b, float largo) {
  // Both nodes must be real and in the same network, because a segment id has meaning only there.
  // MaskRedNodo then leaves a and b in that network's numbering.
  if (a == kIdPseudoInicio || b == kIdPseudoFin || a < 0 || b < 0) return -1;
  TRedMapa* ra = MaskRedNodo(a);
  TRedMapa* rb = MaskRedNodo(b);
  if (!ra || ra != rb) return -1;
  return ra->Busca_Tramo_entre_Nodos(a, b, largo);
}

int TRedMapaRedes::GetIdTMC(int id, int celda, int indice) {
  if (id < 0 || pseudo.EsCopia(id)) return -1;
  TRedMapa* r = MaskRedNodo(id);
  return r ? r->GetIdTMC(celda, indice) : -1;
}

bool TRedMapaRedes::GetIdTMC(int id, const TPuntoCoord& p, int tramo, DString& texto) {
  if (id < 0 || pseudo.EsCopia(id)) return false;
  TRedMapa* r = MaskRedNodo(id);
  return r && r->GetIdTMC(p, tramo, texto);
}

bool TRedMapaRedes::BuscaVelocidadTramo(int id, unsigned tramo, float& velocidad, char& categoria) {
  if (id < 0 || pseudo.EsCopia(id)) {
    // Pseudo-nodes and copies get a fixed speed and a false result, with categoria left as it
    // came.
    velocidad = kVelocidadPseudo;
    return false;
  }
  TRedMapa* r = MaskRedNodo(id);
  return r && r->BuscaVelocidadTramo(id, tramo, velocidad, categoria);
}

int64_t TRedMapaRedes::MemoriaUsada() const { return CacheCeldasRed_MemoriaUsada(); }

double TRedMapaRedes::GetMediaCeldaCargas() {
  double m = 0;
  Cada_Red([&m](TRedMapa& r) { m = std::max(m, r.GetMediaCeldaCargas()); });
  return m;
}

TRedMapa* TRedMapaRedes::GetRedIdInternacional(int slot) {
  return mapas ? mapas->GetRedIdInternacional(slot, grupo) : nullptr;
}

// ---- pseudo nodes

void TRedMapaRedes::Crea_PseudoRed(int& inicio, const TCarretPunt& ci, double rumbo, int& fin,
                                   const TCarretPunt& cf) {
  pseudo.Crea(inicio, ci, rumbo, fin, cf, red_inicio, red_fin);
  // Crea works in each network's own numbering, while searches ask with view ids. Without this
  // step EsCopia would miss the copies or match a node of another network.
  for (int k = 0; k < 4; k++)
    if (pseudo.id_copia[k] != -1) SetMaskNodos(pseudo.id_copia[k], k < 2 ? red_inicio : red_fin);
}

// Builds the junction that stands for nodo and whatever PJ links join to it. The reset must come
// first, as it sets the origin that the absorbing stops at. With otro above 0 the junction lies
// midway between both nodes.
int TRedMapaRedes::CreaPseudoNodoPJ(int nodo, int origen, int otro) {
  pseudo.ResetPsendoNodoPJ(origen);
  const vector2Df a = GetNodoCoordsF(nodo);
  if (otro > 0) {
    const vector2Df b = GetNodoCoordsF(otro);
    pseudo.SetCoordsPJ(a, &b);
  } else {
    pseudo.SetCoordsPJ(a, nullptr);
  }
  AnyadeNodoPj(nodo);
  return kIdPseudoPJ;
}

// Absorbs a node and follows its links: those marked Pj lead to further nodes to absorb, the
// others become ways out. If A joins B by a Pj link and B has a plain link to C, the junction
// holds A and B and has C as neighbour.
void TRedMapaRedes::AnyadeNodoPj(int nodo) {
  if (!pseudo.AnyadeNodoPj(nodo)) return;
  TNodoMapa3 v;
  GetNodo3(nodo, v);
  if (!v.nodo) return;
  pseudo.red_pj = v.red;
  for (int i = 0; i < v.num_vecinos; i++) {
    const int m = vecinos_nodeEx(v, i);
    if (m == kNodoInalcanzable) continue;
    const TUnion2 u = v.links[v.nodo->Enlace(i)];
    if (u.Pj() != 0) {
      AnyadeNodoPj(m);
      // The recursion moved the node's cell on: read it again.
      GetNodo3(nodo, v);
      if (!v.nodo) return;
    } else {
      pseudo.AnyadeNodoPj_Enlace(m, u, v.vecinos_speed(i) != 0);
    }
  }
}

// ---- the ways out of a node

void TRedMapaRedes::GetAlternativasNodo(TRedMapa* red, int nodo, TAlternativasRuta& a, bool todas) {
  // Lists the ways out of a node, given in the network's own numbering. With todas set, ways that
  // can't be taken are listed too.
  if (!red) return;
  // Networks of other kinds answer on their own.
  if (red->NumCeldas() == 0) {
    red->GetAlternativasNodo(nodo, a);
    return;
  }
  if (nodo < 0 || nodo >= red->NumNodos()) return;
  // Vacia clears the list, so the entry node the caller put there is saved and restored around it.
  const int entrada = a.nodo_entrada;
  a.Vacia();
  a.nodo_entrada = entrada;
  int id = nodo;
  SetMaskNodos(id, red);
  TNodoMapa3 v;
  GetNodo3(id, v);
  if (!v.nodo) return;
  a.posicion = GetNodoCoords(id);
  a.nodo = nodo;
  const int n = v.num_vecinos;
  // k is the entry node's place among the neighbours and picks the turn field below; -1 means no
  // turn restriction is applied.
  const int k = entrada >= 0 ? v.nodo->BuscaEnlaceAi(entrada, nodo, n) : -1;
  a.num_salidas = n;
  for (int i = 0; i < n; i++) {
    // The rest of the loop reads other nodes' coordinates and geometry, which can move the cell
    // on, so the node is read again for each way.
    GetNodo3(id, v);
    if (!v.nodo) return;
    bool pasable = std::fabs((float)v.vecinos_speed(i)) > 0.5f;
    const uint32_t mascara = v.nodo->Mascara(i);
    const bool internacional = v.nodo->Internacional(i);
    bool giro_a = false, giro_b = false;
    if (pasable && mascara != 0 && k >= 0 && k <= 7 && n <= 8) {
      // Each entry has two bits in the mask, so sixteen bits serve up to eight neighbours. With
      // mask 36 (binary 100100), entry 0 reads 0 and is barred, entry 1 reads 1 and sets giro_b,
      // and entry 2 reads 2 and sets giro_a. A mask of 0 restricts nothing.
      const uint32_t g = (mascara >> (2 * k)) & 3;
      pasable = g != 0;
      giro_a = g == 2;
      giro_b = g == 1;
    }
    if (internacional) {
      // Crossings to another network aren't counted as exits, whereas ways that can't be taken
      // still are.
      a.num_salidas--;
      continue;
    }
    if (!pasable && !todas) continue;
    const int otro = vecinos_nodeEx(v, i);
    if (otro == kNodoInalcanzable) continue;
    const char* cartel = v.vecinos_signpost(i);
    const TUnion2 u = v.links[v.nodo->Enlace(i)];
    const double factor = red->factor_velocidad;
    TAlternativaRuta* x = new TAlternativaRuta();
    Geometria_Enlace(v, i, x->geometria);
    if (x->geometria.Numero_Puntos() < 2) {
      delete x;
      continue;
    }
    TPolilineaCoords& g = x->geometria;
    // Both ends are moved onto the exact node positions, so that the ways out meet at the node.
    // The rectangles and the length come after, as they depend on these points.
    g.Punto(0) = a.posicion;
    const TPuntoCoord fin = GetNodoCoords(otro);
    g.Punto(g.Numero_Puntos() - 1) = fin;
    g.Crea_Rects();
    const double km = g.Calcula_Longitud() / 1000.0;
    char b[96];
    // Short ways get more decimals: 0.045 prints as 0.045, 0.5 as 0.50 and 12.34 as 12.3. The
    // number in front is the neighbour's place plus one, so it skips where a way was left out.
    std::snprintf(b, sizeof b, km < 0.1 ? "%d: (%.3f Km) " : km < 1 ? "%d: (%.2f Km) " : "%d: (%.1f Km) ", i + 1, km);
    x->etiqueta = b;
    x->etiqueta += g.nombre.c_str();
    std::snprintf(b, sizeof b, "  (%.0fKm/h)", u.Velocidad() * factor * 3.6);
    x->etiqueta += b;
    x->punto_fin = fin;
    x->nodo_fin = otro & 0x1FFFFFF;
    x->tramo = u.IdTramo();
    x->giro_a = giro_a;
    x->giro_b = giro_b;
    x->velocidad = u.Velocidad();
    x->categoria = u.Categoria();
    x->nombre = g.nombre;
    if (cartel) x->signpost = cartel;
    a.Anyade(x);
  }
}
