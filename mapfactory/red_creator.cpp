/*
 * Turns a plain list of nodes and links into the cells of a compiled road network.
 * Compila_Red_Celdas checks the list, has Divide cut the box of the nodes into regions, and
 * numbers the nodes region by region, so that a cell covers one run of consecutive ids. Only then
 * does it pack the cells, because a node record names its neighbours by their final ids, which may
 * lie in a cell not yet written. Each cell is one buffer holding node records, low coordinate
 * bytes, links and TMC ids, with the signposts beside it. The network's own quantiser comes last,
 * since it needs the rectangles of all the cells.
 */
#include "mapfactory/red_creator.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa_memoria.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

// ---- the compiled form

namespace {

// A rectangle in degrees, with the positions in the input list of the nodes that fall in it.
struct TRegion {
  double x0, y0, x1, y1;
  std::vector<int32_t> nodos;
};

// Cells split the network's box in two at the median node, along the wider side, until each
// holds at most max nodes and 4095 links; their rectangles tile the box.
void Divide(const TRedCompilar& f, const std::vector<std::vector<int32_t>>& incidentes, TRegion r, int max,
            std::vector<TRegion>& salida) {
  // A set, because a link with both ends in the region must count once. A link that crosses a
  // border counts in the regions at both its ends, as each cell stores its own copy.
  std::set<int32_t> links;
  for (int32_t n : r.nodos)
    for (int32_t e : incidentes[(size_t)n]) links.insert(e);
  // Node records keep a link's index within the cell in 12 bits, so 4095 links (indexes 0 to 4094)
  // fit.
  if ((int)r.nodos.size() <= max && links.size() <= 4095) {
    salida.push_back(std::move(r));
    return;
  }
  // Degrees of longitude shrink with latitude, so the width is scaled by the cosine of the middle
  // latitude: (y0 + y1) / 2 in radians is (y0 + y1) * pi / 360. At 60 degrees a box 1.5 wide and 1
  // high measures 0.75 by 1, and is cut by latitude.
  const bool por_x = (r.x1 - r.x0) * std::cos((r.y0 + r.y1) * M_PI / 360) >= (r.y1 - r.y0);
  auto Coord = [&](int32_t n) { return por_x ? f.nodos[(size_t)n].lon : f.nodos[(size_t)n].lat; };
  std::vector<int32_t> v = r.nodos;
  std::sort(v.begin(), v.end(), [&](int32_t a, int32_t b) { return Coord(a) < Coord(b); });
  // The cut lies on a float, as the cell rectangles are stored: every node falls on one side.
  auto Primero_Desde = [&](double c) {
    // Position of the first node at or beyond c, which is also how many nodes fall on the low
    // side. It relies on v being sorted by the same coordinate.
    return (size_t)(std::lower_bound(v.begin(), v.end(), c, [&](int32_t a, double x) { return Coord(a) < x; }) -
                    v.begin());
  };
  double corte = (double)(float)Coord(v[v.size() / 2]);
  size_t m = Primero_Desde(corte);
  // No node lies below the cut when the median equals the smallest coordinate. Moving up one float
  // puts the equal nodes on the low side: with 2, 2, 2, 5 the median 2 gives m = 0, and the next
  // float gives m = 3.
  if (m == 0) {
    corte = (double)std::nextafter((float)corte, 1e30f);
    m = Primero_Desde(corte);
  }
  TRegion a = r, b = r;
  a.nodos.assign(v.begin(), v.begin() + (long)m);
  b.nodos.assign(v.begin() + (long)m, v.end());
  // One side stays empty when the nodes share their coordinate on this axis. Recursing on the full
  // side would then repeat the same cut for ever.
  if (a.nodos.empty() || b.nodos.empty()) {
    salida.push_back(std::move(r));  // cannot split further; the writer refuses it if too big
    return;
  }
  if (por_x)
    a.x1 = b.x0 = corte;
  else
    a.y1 = b.y0 = corte;
  // The low side goes first, so regions come out, and ids are later given, from west or south
  // onwards.
  Divide(f, incidentes, std::move(a), max, salida);
  Divide(f, incidentes, std::move(b), max, salida);
}

// Steps count from 1: with offset 10 and slope 0.5 the value 12 gives 4, while 10 itself gives 0
// and is raised to 1. A zero slope (an axis without extent) gives 1 instead of a division by zero.
int Cuantiza(const TTranformacionIntervals& t, double v, int rango) {
  const double q = t.slope != 0 ? (v - t.offset) / t.slope : 1;
  return (int)std::max<long long>(1, std::min<long long>(rango, std::llround(q)));
}

}  // namespace

// The outcome false does not leave red as it was: it has been emptied, and the signpost check can
// stop after some cells have been added.
bool Compila_Red_Celdas(const TRedCompilar& f, TRedMapa& red, TTablaTMCGlobal* tabla, std::vector<int32_t>& id_de,
                        DString& error) {
  red.Vacia();
  red.version = f.version;
  const int n = (int)f.nodos.size();
  // At least one node guarantees at least one region, which the uses of front(), back() and
  // celdas[0] further down depend on.
  if (n < 1) {
    error = "The road network has no nodes";
    return false;
  }
  // The links at each node in list order. The position in this list is the way's slot, which the
  // turn masks and the signpost entries refer to.
  std::vector<std::vector<int32_t>> incidentes((size_t)n);
  for (size_t e = 0; e < f.enlaces.size(); e++) {
    const TEnlaceCompilar& l = f.enlaces[e];
    // A link from a node to itself is refused as well; it would take two slots of that node for
    // one link.
    if (l.a < 0 || l.a >= n || l.b < 0 || l.b >= n || l.a == l.b) {
      error = "A link of the road network joins nodes that do not exist";
      return false;
    }
    incidentes[(size_t)l.a].push_back((int32_t)e);
    incidentes[(size_t)l.b].push_back((int32_t)e);
  }
  // The number of ways goes into three bits of the node header, just below the flag for the
  // compact form. An eighth way would spill into that flag.
  for (int i = 0; i < n; i++)
    if (incidentes[(size_t)i].size() > 7) {
      error = "A node of the road network has more than 7 ways";
      return false;
    }
  TRegion todo{1e300, 1e300, -1e300, -1e300, {}};
  for (int i = 0; i < n; i++) {
    todo.x0 = std::min(todo.x0, f.nodos[(size_t)i].lon);
    todo.x1 = std::max(todo.x1, f.nodos[(size_t)i].lon);
    todo.y0 = std::min(todo.y0, f.nodos[(size_t)i].lat);
    todo.y1 = std::max(todo.y1, f.nodos[(size_t)i].lat);
    todo.nodos.push_back(i);
  }
  // A little room, so that no node lies on the box's far edges.
  const double margen = 1e-6 + 1e-6 * std::max(todo.x1 - todo.x0, todo.y1 - todo.y0);
  todo.x0 -= margen, todo.y0 -= margen, todo.x1 += margen, todo.y1 += margen;
  // On floats, rounded outward, as the rectangles are stored.
  auto Abajo = [](double v) {
    // The conversion rounds to the nearest float, which may lie above v; one float down then keeps
    // the box from cutting off a node.
    float f = (float)v;
    return (double)f > v ? (double)std::nextafter(f, -1e30f) : (double)f;
  };
  auto Arriba = [](double v) {
    float f = (float)v;
    return (double)f < v ? (double)std::nextafter(f, 1e30f) : (double)f;
  };
  todo.x0 = Abajo(todo.x0), todo.y0 = Abajo(todo.y0), todo.x1 = Arriba(todo.x1), todo.y1 = Arriba(todo.y1);
  std::vector<TRegion> regiones;
  Divide(f, incidentes, std::move(todo), std::max(1, std::min(16383, (int)f.max_nodos_celda)), regiones);
  // Ids cell by cell; within a cell west to east.
  id_de.assign((size_t)n, -1);
  // Ids run on from cell to cell: regions of 3 and 2 nodes get 0 to 2 and 3 to 4. Sorting r.nodos
  // in place makes a node's position in its cell equal to its id minus the cell's first id.
  int32_t siguiente = 0;
  for (TRegion& r : regiones) {
    std::sort(r.nodos.begin(), r.nodos.end(), [&](int32_t a, int32_t b) {
      const TNodoCompilar &p = f.nodos[(size_t)a], &q = f.nodos[(size_t)b];
      return p.lon != q.lon ? p.lon < q.lon : p.lat < q.lat;
    });
    for (int32_t v : r.nodos) id_de[(size_t)v] = siguiente++;
  }
  // The turn bans and signposts of each node's ways.
  std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> prohibidos;  // (node, to) -> from
  // Keyed by the node and the way out, because the mask of forbidden arrivals is stored with the
  // way out.
  for (const TGiroProhibido& g : f.giros) prohibidos[{g.nodo, g.hacia}].push_back(g.desde);
  std::map<std::pair<int32_t, int32_t>, DString> carteles;
  // A second sign for the same node and neighbour replaces the first.
  for (const TSignpostCompilar& s : f.signposts) carteles[{s.nodo, s.vecino}] = s.texto;
  if (tabla) tabla->Compila_GTMC(f.codigos_tmc);

  int64_t bytes_nodos = 0;
  for (const TRegion& r : regiones) {
    std::unique_ptr<TCeldaNodosCreator> c(new TCeldaNodosCreator());
    auto d = std::make_shared<TDataCeldaNodos>();
    c->primero = id_de[(size_t)r.nodos.front()];
    c->ultimo = id_de[(size_t)r.nodos.back()];
    const int nc = (int)r.nodos.size();
    d->num_nodos = nc;
    d->rect[0] = (float)r.x0, d->rect[1] = (float)r.y0, d->rect[2] = (float)r.x1, d->rect[3] = (float)r.y1;
    // The quantiser of the rectangle as it is stored.
    d->trans.Init(vector2D(d->rect[0], d->rect[1]), vector2D(d->rect[2], d->rect[3]), f.bits);
    // Links of the cell, in order of first use; TMC ids from entry 1 (0 means none).
    std::map<int32_t, int32_t> indice_enlace;
    std::vector<int32_t> enlaces;
    std::vector<int32_t> tmcs = {0};  // entry 0 is never named by a link
    std::map<int32_t, int32_t> indice_tmc;
    int registros = 0;
    std::vector<bool> compacto((size_t)nc);
    for (int i = 0; i < nc; i++) {
      const int32_t v = r.nodos[(size_t)i];
      bool cp = true;
      for (int32_t e : incidentes[(size_t)v]) {
        const TEnlaceCompilar& l = f.enlaces[(size_t)e];
        const int32_t otro = l.a == v ? l.b : l.a;
        const int64_t dif = (int64_t)id_de[(size_t)otro] - id_de[(size_t)v];
        // The compact form holds the neighbour as a signed 18-bit id difference and has no room
        // for a turn mask. Id 200000 with neighbour 50000 differs by -150000, so that node takes
        // the wide form for all its ways.
        if (dif < -131072 || dif > 131071 || prohibidos.count({v, otro})) cp = false;
        if (!indice_enlace.count(e)) {
          indice_enlace[e] = (int32_t)enlaces.size();
          enlaces.push_back(e);
        }
      }
      compacto[(size_t)i] = cp;
      // Four bytes of header plus 4 or 8 per way: a node with 3 ways takes 16 bytes compact or 28
      // wide.
      registros += 4 + (int)incidentes[(size_t)v].size() * (cp ? 4 : 8);
    }
    for (int32_t e : enlaces) {
      const int32_t t = f.enlaces[(size_t)e].tmc;
      // A link names its TMC entry in 8 bits and entry 0 means none, so at most 254 codes fit.
      // Links whose code comes later are written with entry 0.
      if (t >= 0 && !indice_tmc.count(t) && tmcs.size() < 255) {
        indice_tmc[t] = (int32_t)tmcs.size();
        tmcs.push_back(t);
      }
    }
    const bool con_tmc = tmcs.size() > 1;
    const bool extra = d->trans.modo22;
    // Two low bytes per node, rounded up to a multiple of 4 so that the links after them stay
    // aligned: 5 nodes need 10 bytes and take 12.
    const int tam_extra = extra ? (2 * nc + 3) / 4 * 4 : 0;
    d->num_links = (int)enlaces.size();
    d->off_extra = extra ? registros : 0;
    d->off_links = registros + tam_extra;
    d->off_tmc = con_tmc ? d->off_links + 8 * d->num_links : 0;
    d->num_tmc = (int16_t)(con_tmc ? tmcs.size() : 0);
    d->unpacked = d->off_links + 8 * d->num_links + (con_tmc ? 4 * (int)tmcs.size() : 0);
    // Allocated in zeroed 32-bit words, which gives the alignment that the casts below need. The
    // record pointers kept in the cell point into this buffer and live no longer than it does.
    d->buffer.reset(new uint32_t[(size_t)(d->unpacked + 3) / 4]());
    bytes_nodos += registros;
    uint8_t* b = d->Bytes();
    d->ptr_nodos.assign((size_t)nc, nullptr);
    d->extra = extra ? b + d->off_extra : nullptr;
    d->links = reinterpret_cast<TUnion2*>(b + d->off_links);
    d->tmc = con_tmc ? reinterpret_cast<int32_t*>(b + d->off_tmc) : nullptr;
    std::vector<uint32_t> entradas;
    std::string textos;
    int pos = 0;
    for (int i = 0; i < nc; i++) {
      const int32_t v = r.nodos[(size_t)i];
      const int32_t id = id_de[(size_t)v];
      TNodoMapa2* p = reinterpret_cast<TNodoMapa2*>(b + pos);
      d->ptr_nodos[(size_t)i] = p;
      const std::vector<int32_t>& inc = incidentes[(size_t)v];
      const int k = (int)inc.size();
      const int rango = d->trans.Rango();
      const int qx = Cuantiza(d->trans.tx, f.nodos[(size_t)v].lon, rango);
      const int qy = Cuantiza(d->trans.ty, f.nodos[(size_t)v].lat, rango);
      // With 22 bits the header keeps the upper 14 and the low 8 go to the extra table: 1000 is
      // stored as 3 and 232, that is 3 * 256 + 232.
      const int hx = extra ? qx >> 8 : qx, hy = extra ? qy >> 8 : qy;
      if (extra) {
        d->extra[2 * i] = (uint8_t)(qx & 0xFF);
        d->extra[2 * i + 1] = (uint8_t)(qy & 0xFF);
      }
      const bool cp = compacto[(size_t)i];
      // Bits 0 to 13 hold x, 14 to 27 y, 28 to 30 the number of ways, and bit 31 marks the compact
      // form.
      p->cab = (uint32_t)(hx & 0x3FFF) | ((uint32_t)(hy & 0x3FFF) << 14) | ((uint32_t)k << 28) | (cp ? 0x80000000u : 0);
      uint32_t* w = p->W();
      for (int s = 0; s < k; s++) {
        const TEnlaceCompilar& l = f.enlaces[(size_t)inc[(size_t)s]];
        const int32_t otro = l.a == v ? l.b : l.a;
        const bool pasable = l.a == v ? l.ab : l.ba;
        const uint32_t idx = (uint32_t)indice_enlace[inc[(size_t)s]];
        if (cp) {
          // The mask keeps the low 18 bits of the difference, so -1 becomes 0x3FFFF and a reader
          // must extend the sign. The link index starts at bit 18, and bit 30 says whether the way
          // can be driven from here.
          w[s] = ((uint32_t)(id_de[(size_t)otro] - id) & 0x3FFFF) | (idx << 18) | ((uint32_t)pasable << 30);
          continue;
        }
        // Two bits per arrival slot, all set while every turn is allowed; a ban on arriving by
        // slot 2 clears bits 4 and 5.
        uint32_t mascara = 0xFFFF;
        auto it = prohibidos.find({v, otro});
        if (it != prohibidos.end())
          for (int m = 0; m < k; m++) {
            const TEnlaceCompilar& lm = f.enlaces[(size_t)inc[(size_t)m]];
            const int32_t desde = lm.a == v ? lm.b : lm.a;
            // Bans name nodes, not links, so parallel links from the same neighbour are all
            // barred. The way's own slot is left set.
            if (m != s && std::find(it->second.begin(), it->second.end(), desde) != it->second.end())
              mascara &= ~(3u << (2 * m));
          }
        w[2 * s] = (uint32_t)id_de[(size_t)otro];
        w[2 * s + 1] = idx | ((uint32_t)pasable << 12) | (mascara << 16);
      }
      for (int s = 0; s < k; s++) {
        const TEnlaceCompilar& l = f.enlaces[(size_t)inc[(size_t)s]];
        auto it = carteles.find({v, l.a == v ? l.b : l.a});
        if (it == carteles.end()) continue;
        // An entry holds the node's position in the cell and, from bit 19, the slot of the way.
        // The zero-ended texts are appended in the same order, so the nth text belongs to the nth
        // entry.
        entradas.push_back((uint32_t)i | ((uint32_t)s << 19));
        textos.append(it->second.c_str(), it->second.strlen());
        textos.push_back(0);
      }
      // Tamanyo must agree with the sizes summed into registros, or the records would run into the
      // tables placed after them.
      pos += p->Tamanyo();
    }
    for (size_t e = 0; e < enlaces.size(); e++) {
      const TEnlaceCompilar& l = f.enlaces[(size_t)enlaces[e]];
      TUnion2& u = d->links[e];
      u.w0 = ((uint32_t)l.velocidad & 31) | (((uint32_t)l.categoria & 7) << 5) | (((uint32_t)l.tramo & 0xFFFFFF) << 8);
      u.w1 = 0;
      // The distance goes in before the other fields of w1, which are then ORed in from bit 18 up
      // and leave its bits alone.
      u.SetDistance(l.metros);
      const int32_t ti = l.tmc >= 0 && indice_tmc.count(l.tmc) ? indice_tmc[l.tmc] : 0;
      u.w1 |= ((uint32_t)l.levelup << 18) | ((uint32_t)l.peaje << 19) | (((uint32_t)l.pj & 3) << 20) |
              (((uint32_t)l.cat_red & 3) << 22) | ((uint32_t)ti << 24);
    }
    for (size_t t = 0; t < tmcs.size() && con_tmc; t++) d->tmc[t] = tmcs[t];
    if (!entradas.empty()) {
      // The cell keeps both counts in signed 16-bit fields.
      if (entradas.size() > 32767 || textos.size() > 32000) {
        error = "A cell of the road network has too many signposts";
        return false;
      }
      d->num_signpost = (int16_t)entradas.size();
      d->signposts.reset(new uint32_t[entradas.size()]);
      std::copy(entradas.begin(), entradas.end(), d->signposts.get());
      d->longitud_textos = (int32_t)textos.size();
      d->bytes_signpost = (int16_t)textos.size();
      d->textos_signpost.reset(new char[textos.size() + 1]);
      std::memcpy(d->textos_signpost.get(), textos.data(), textos.size());
      d->textos_signpost[textos.size()] = 0;
    }
    c->contenido = d;
    red.celdas.push_back(std::move(c));
  }
  red.num_nodos = n;
  red.bytes_nodos = (int32_t)std::min<int64_t>(bytes_nodos, INT32_MAX);
  // The network quantiser over the cells, as a reader makes it.
  vector2D mn(red.celdas[0]->contenido->rect[0], red.celdas[0]->contenido->rect[1]);
  vector2D mx(red.celdas[0]->contenido->rect[2], red.celdas[0]->contenido->rect[3]);
  for (auto& c : red.celdas) {
    const float* q = c->contenido->rect;
    mn.x = std::min(mn.x, (double)q[0]), mn.y = std::min(mn.y, (double)q[1]);
    mx.x = std::max(mx.x, (double)q[2]), mx.y = std::max(mx.y, (double)q[3]);
  }
  // The quantiser spans the box of all cells, so the corners can be converted only in this second
  // pass. Q truncates where Cuantiza rounds.
  red.trans_red.Init16(mn, mx);
  for (auto& c : red.celdas) {
    const float* q = c->contenido->rect;
    auto Q = [](const TTranformacionIntervals& t, double v) {
      return (uint16_t)(int64_t)((v - t.offset) / (t.slope != 0 ? t.slope : 1));
    };
    c->x0 = Q(red.trans_red.tx, q[0]), c->y0 = Q(red.trans_red.ty, q[1]);
    c->x1 = Q(red.trans_red.tx, q[2]), c->y1 = Q(red.trans_red.ty, q[3]);
  }
  return true;
}
