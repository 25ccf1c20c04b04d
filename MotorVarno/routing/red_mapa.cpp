// The network model: node and link records, the cell quantiser, the used marks, the node
// storage, international nodes and the network pair as elements.
#include "MotorVarno/routing/red_mapa.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/routing/red_mapa_rutas.h"

namespace {

// Source of TRedMapa::serie: the constructor and Nueva_Serie each take the next number atomically,
// so two networks never share one. Counting starts at 1.
std::atomic<uint64_t> series_redes{1};

// A signed 18-bit field.
inline int Dif18(uint32_t w) { return (int)((int32_t)(w << 14) >> 14); }

}  // namespace

// ---- link and node records

void TUnion2::SetDistance(double metros) {
  // Written as a negation so that NaN, which fails any comparison, becomes 0 along with negative
  // lengths.
  if (!(metros > 0)) metros = 0;
  // The cap comes before the cast, because converting a double beyond the integer's range is
  // undefined; infinity ends here too.
  uint64_t v = metros >= 4e18 ? (uint64_t)4e18 : (uint64_t)metros;
  int e = 0;
  // Each halving drops the lowest bit, so long lengths round down: 100001 is stored as 50000 with
  // exponent 1 and Distancia() gives back 100000.
  while (v > 65535) {
    v >>= 1;
    e++;
  }
  // The exponent has two bits. From 524288 m up it would need 4, so the field is pinned to 65535
  // << 3 = 524280 m.
  if (e > 3) {
    v = 65535;
    e = 3;
  }
  // Only bits 0..17 are replaced; the flags, categories and TMC index above them stay.
  w1 = (w1 & ~0x3FFFFu) | (uint32_t)v | ((uint32_t)e << 16);
}

// Differs from vecinos_node only in the stride of full records: four words per neighbour instead
// of two. Compact records read the same in both.
int TNodoMapa2::vecinos_node_OLD(int i, int propio) const {
  if (Compacto()) return (propio & 0x1FFFFFF) + Dif18(W()[i]);
  return (int)W()[4 * i];
}

int TNodoMapa2::vecinos_speed(int i, const TUnion2* links, const char* bytes) const {
  if (!Pasable(i)) return 0;
  const int l = Enlace(i);
  // The byte is read as signed before it is negated: 5 gives -5, while 0xFB (-5 when signed) gives
  // 5. A closed slot has already returned 0, whatever its byte.
  if (bytes && bytes[l] != 0) return -(int)(signed char)bytes[l];
  return links[l].Velocidad();
}

// Passes no bytes, so it counts slots by the link's own speed class; a passable slot whose class
// is 0 is not an exit.
int TNodoMapa2::Numero_Salidas(const TUnion2* links) const {
  int n = 0;
  for (int i = 0; i < NumVecinos(); i++)
    if (vecinos_speed(i, links, nullptr) > 0) n++;
  return n;
}

int TNodoMapa2::BuscaEnlaceAi(int destino, int propio, int k) const {
  k = std::min(k, NumVecinos());
  for (int i = 0; i < k; i++) {
    const int v = vecinos_node(i, propio);
    // A positive destino may carry slot bits above its low 25, so the masked id matches as well:
    // 0x2000005 finds neighbour 5. Negative ids match only exactly.
    if (v == destino || (destino > 0 && v == (destino & 0x1FFFFFF))) return i;
  }
  return -1;
}

// Tells apart parallel links between the same two nodes by their segment. When no slot has both
// the segment and the neighbour, the first slot to that neighbour is returned, which may belong to
// another segment. links is read only when tramo is positive.
int TNodoMapa2::BuscaEnlaceAi_tramo(int destino, int propio, int k, int tramo, const TUnion2* links) const {
  if (tramo > 0) {
    const int kk = std::min(k, NumVecinos());
    for (int i = 0; i < kk; i++) {
      if (links[Enlace(i)].IdTramo() != tramo) continue;
      const int v = vecinos_node(i, propio);
      if (v == destino || (destino > 0 && v == (destino & 0x1FFFFFF))) return i;
    }
  }
  return BuscaEnlaceAi(destino, propio, k);
}

int TNodoMapa2::vecinos_node_tramo(int tramo, int propio, const TUnion2* links) const {
  for (int i = 0; i < NumVecinos(); i++)
    if (links[Enlace(i)].IdTramo() == tramo) return vecinos_node(i, propio);
  return -1;
}

bool TNodoMapa2::TieneManiobrasX() const {
  // The sign bit of the header is the compact flag, and compact records hold no turn masks.
  if ((int32_t)cab < 0) return false;
  const int n = NumVecinos();
  for (int i = 0; i < n; i++) {
    const uint32_t w = W()[i];
    if (w > 0xFFFFu && w < 0xFFFF0000u) return true;
  }
  return false;
}

const char* TNodoMapa3::vecinos_signpost(int j) const { return red ? red->vecinos_signpost(id, j) : nullptr; }

// Drops the slot bits that id may carry, since the network is asked by plain node id.
TPuntoCoord TNodoMapa3::GetCoords() const { return red ? red->GetNodoCoords(id & 0x1FFFFFF) : TPuntoCoord(); }

// ---- quantisers

void TCoordsTransform14::Init(const vector2D& mn, const vector2D& mx, int modo) {
  modo22 = modo > 0;
  // The longer side in degrees is turned into metres with one factor for both axes, without
  // shortening longitudes by latitude. A side of 0.08 degrees is about 8906 m and stays at 14
  // bits; 0.09 is about 10019 m and takes 22. The small slack absorbs rounding at exactly 10 km.
  if (modo < 0) modo22 = std::max(mx.x - mn.x, mx.y - mn.y) * 111319.49079327357 >= 10000.0 - 1e-6;
  // Rango() depends on modo22, so the mode has to be settled first.
  const int n = Rango();
  tx.Init(1, n, mn.x, mx.x);
  ty.Init(1, n, mn.y, mx.y);
  // Degrees to units, within the units' range whatever the corners.
  auto U = [](double g) {
    const double v = g * TPuntoCoord::unidades_por_grado;
    return std::isfinite(v) ? (int32_t)std::max(-2147483647.0, std::min(2147483647.0, v)) : 0;
  };
  txi.Init(1, n, U(mn.x), U(mx.x));
  tyi.Init(1, n, U(mn.y), U(mx.y));
}

// Sets only the floating-point transforms; txi and tyi are left as they were, so TransXi and
// TransYi must not be relied on after this call.
void TCoordsTransform14::Init16(const vector2D& mn, const vector2D& mx) {
  modo22 = false;
  tx.Init(2, 65532, mn.x, mx.x);
  ty.Init(2, 65532, mn.y, mx.y);
}

namespace {
// Solves v = slope * q + offset for q, truncating toward zero. The result is not clamped: a value
// outside the rectangle gives a q outside the quantiser's range. A zero slope gives 0.
void Inversa(const TTranformacionIntervals& t, bool modo22, double v, int& q, int& bajo) {
  const double r = t.slope != 0 ? (v - t.offset) / t.slope : 0;
  const int64_t i = std::isfinite(r) && std::fabs(r) < 9e18 ? (int64_t)r : 0;
  q = (int)(uint32_t)(uint64_t)i;
  bajo = 0;
  // Mirrors the (q << 8) | bajo of TransX and TransY: 0x12345 splits into q 0x123 and low byte
  // 0x45.
  if (modo22) {
    bajo = q & 0xFF;
    q = (int)((uint32_t)q >> 8);
  }
}
}  // namespace

void TCoordsTransform14::TransXinv(double x, int& q, int& bajo) const { Inversa(tx, modo22, x, q, bajo); }
void TCoordsTransform14::TransYinv(double y, int& q, int& bajo) const { Inversa(ty, modo22, y, q, bajo); }

// ---- used marks

void TBitsUsadosNodo::AllocUsados(int n) {
  // The extra byte covers the remainder of n / 8 (9 nodes need 2 bytes) and makes Hay() true even
  // for no nodes. Set does no bounds check, so n must cover every index marked later.
  uint8_t* b = new (std::nothrow) uint8_t[(size_t)std::max(n, 0) / 8 + 1]();
  if (!b) throw TXErrorRouting(2);
  bits.reset(b);
}

// ---- node storage

void TDataRed::Vacia() {
  // The record pointers, and the links and extra that Calcula_ptr_nodos2_ sets, point into buffer,
  // so they are dropped together with it.
  ptr_nodos.clear();
  ptr_nodos.shrink_to_fit();
  buffer.reset();
  links = nullptr;
  extra = nullptr;
  tmc = nullptr;
  signposts.reset();
  textos_signpost.reset();
  bytes_link.reset();
}

// Records vary in size, so each one's place is known only after reading the header before it. On
// false the table may be partly filled and links or extra already set; the caller must not use
// them.
bool TDataRed::Calcula_ptr_nodos2_(int count, int off_links, int off_extra, int size, int num_links, int tipo) {
  if (count < 0 || size < 0 || !buffer) return false;
  // The records end where the first section begins.
  int limite = size;
  if (off_links > 0) limite = std::min(limite, off_links);
  if (off_extra > 0) limite = std::min(limite, off_extra);
  try {
    ptr_nodos.assign((size_t)count, nullptr);
  } catch (...) {
    return false;
  }
  uint8_t* b = Bytes();
  int pos = 0;
  for (int i = 0; i < count; i++) {
    // The header word must lie inside the limit and be aligned before NumVecinos can read it.
    if (pos + 4 > limite || (pos & 3)) return false;
    TNodoMapa2* n = reinterpret_cast<TNodoMapa2*>(b + pos);
    const int k = n->NumVecinos();
    // With three neighbours a record takes 16 bytes compact, 28 full and 52 in the tipo 1 layout.
    const int paso = n->Compacto() ? 4 : (tipo == 1 ? 16 : 8);
    if (pos + 4 + k * paso > limite) return false;
    ptr_nodos[(size_t)i] = n;
    pos += 4 + k * paso;
  }
  links = off_links != 0 ? reinterpret_cast<TUnion2*>(b + off_links) : nullptr;
  // The link table must start after the last record, on a word boundary, and end within size. The
  // sum is made in 64 bits so that a large count cannot wrap past the test.
  if (links && (off_links < pos || (off_links & 3) || (int64_t)off_links + 8 * (int64_t)num_links > size)) return false;
  extra = off_extra > 0 ? b + off_extra : nullptr;
  if (extra && (off_extra < pos || (int64_t)off_extra + 2 * (int64_t)count > size)) return false;
  return true;
}


void TDataCeldaNodos::Calcula_Posiciones() {
  // GetNodoCoordsI answers from posiciones whenever it is set. It stays null while p is filled, so
  // that every position is decoded from its record.
  posiciones.reset();
  std::unique_ptr<int32_t[]> p(new (std::nothrow) int32_t[2 * ptr_nodos.size() + 1]);
  // Without memory for the table the cell still works: GetNodoCoordsI goes on decoding at each
  // call.
  if (!p) return;
  for (size_t i = 0; i < ptr_nodos.size(); i++) GetNodoCoordsI((int)i, p[2 * i], p[2 * i + 1]);
  posiciones = std::move(p);
  Calcula_Rejilla();
}

void TDataCeldaNodos::Calcula_Rejilla() {
  // A side of 0 means there is no grid. It is set again only on the last line, so every early
  // return leaves the cell without one.
  rejilla_lado = 0;
  rejilla_inicio.reset();
  rejilla_nodos.reset();
  const int n = (int)ptr_nodos.size();
  if (!posiciones || n == 0) return;
  auto Conocida = [this](int i) { return posiciones[2 * (size_t)i] != INT32_MAX && posiciones[2 * (size_t)i + 1] != INT32_MAX; };
  int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  for (int i = 0; i < n; i++) {
    if (!Conocida(i)) continue;
    x0 = std::min<int64_t>(x0, posiciones[2 * (size_t)i]), x1 = std::max<int64_t>(x1, posiciones[2 * (size_t)i]);
    y0 = std::min<int64_t>(y0, posiciones[2 * (size_t)i + 1]), y1 = std::max<int64_t>(y1, posiciones[2 * (size_t)i + 1]);
  }
  // About two nodes a square.
  const int lado = x0 > x1 ? 1 : std::max(1, std::min(256, (int)std::sqrt(n / 2.0)));
  // With 800 nodes the side is sqrt(400) = 20, giving 400 squares; the cap of 256 is reached at
  // 131072 nodes. With no known position at all there is a single square.
  const size_t k = (size_t)lado * lado;
  // Room for the k squares, the two groups after them (unknown position, no links) and the closing
  // end.
  std::unique_ptr<int32_t[]> inicio(new (std::nothrow) int32_t[k + 3]());
  std::unique_ptr<int32_t[]> nodos(new (std::nothrow) int32_t[(size_t)n]);
  if (!inicio || !nodos) return;
  if (x0 > x1) x0 = x1 = y0 = y1 = 0;
  // The added 1 keeps the farthest node inside the last square and the step above zero: an extent
  // of 100 over 10 squares gives a step of 11, and 100 / 11 = 9.
  const int64_t px = (x1 - x0) / lado + 1, py = (y1 - y0) / lado + 1;
  // Nodes without links are never snapped to: they stay off the grid (past its last slot).
  auto Casilla = [&](int i) -> size_t {
    // Tested before the position, so a node without links goes to the last group even when its
    // position is unknown.
    if (ptr_nodos[(size_t)i]->NumVecinos() == 0) return k + 1;
    if (!Conocida(i)) return k;
    return (size_t)((posiciones[2 * (size_t)i + 1] - y0) / py) * lado + (size_t)((posiciones[2 * (size_t)i] - x0) / px);
  };
  // Counting sort, stable: the nodes of a square stay rising.
  for (int i = 0; i < n; i++) inicio[Casilla(i) + 1]++;
  for (size_t c = 0; c <= k + 1; c++) inicio[c + 1] += inicio[c];
  std::unique_ptr<int32_t[]> lleno(new (std::nothrow) int32_t[k + 2]);
  if (!lleno) return;
  // The placing loop advances these copies, because inicio must keep the starts that readers use.
  std::copy(inicio.get(), inicio.get() + k + 2, lleno.get());
  for (int i = 0; i < n; i++) nodos[(size_t)lleno[Casilla(i)]++] = i;
  rejilla_x0 = (int32_t)x0, rejilla_y0 = (int32_t)y0, rejilla_x1 = (int32_t)x1, rejilla_y1 = (int32_t)y1;
  rejilla_paso_x = px, rejilla_paso_y = py;
  rejilla_enlace = 0;
  for (int32_t l = 0; l < num_links; l++) rejilla_enlace = std::max(rejilla_enlace, links[l].Distancia());
  rejilla_inicio = std::move(inicio);
  rejilla_nodos = std::move(nodos);
  rejilla_lado = lado;
}

int64_t TDataCeldaNodos::MemoriaUsada() const {
  int64_t m = 160;
  if (posiciones) m += 8 * (int64_t)ptr_nodos.size();
  // The two grid arrays, 4 bytes an entry: side 20 with 800 nodes gives 4 * (403 + 800) = 4812
  // bytes.
  if (rejilla_lado > 0) m += 4 * ((int64_t)rejilla_lado * rejilla_lado + 3 + (int64_t)ptr_nodos.size());
  if (!ptr_nodos.empty()) m += 4 * (int64_t)num_nodos;
  if (buffer) m += unpacked;
  if (links) m += 8 * (int64_t)num_links;
  if (extra) m += 2 * (int64_t)num_nodos;
  if (tmc) m += 4 * (int64_t)num_tmc;
  if (signposts) m += 4 * (int64_t)num_signpost;
  if (textos_signpost) m += bytes_signpost;
  return m;
}

// A link index is a 12-bit field that can reach 4095, and methods such as vecinos_dist index the
// table with it unchecked, so this test has to come before they are used.
bool TDataCeldaNodos::Enlaces_Validos() const {
  for (const TNodoMapa2* n : ptr_nodos) {
    if (!n) return false;
    for (int i = 0; i < n->NumVecinos(); i++)
      if (n->Enlace(i) >= num_links) return false;
  }
  return true;
}

// ---- the network

TRedMapa::TRedMapa(bool primera, TTablaTMCGlobal* tmc)
    : TElementoGPS(255, nullptr), primera(primera), tmc(tmc), serie(series_redes.fetch_add(1)) {
  static_assert(sizeof(std::atomic<uint64_t>) == 8, "");
  // Networks are hidden until the user shows them.
  flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
}

TRedMapa::~TRedMapa() {
  // The cache's slots hold plain pointers to the network, so they are cleared before its cells go.
  CacheCeldasRed.Reset(this);
  TDataRed::Vacia();
  celdas.clear();
  ultimos_celdas.clear();
}

TRedMapa& TRedMapa::operator=(const TRedMapa& o) {
  // Without this test, Vacia would destroy the source of the copy.
  if (&o == this) return *this;
  Vacia();
  num_nodos = o.num_nodos;
  bytes_nodos = o.bytes_nodos;
  // The nodes are copied only when the other network holds them all in memory.
  if (o.buffer && o.bytes_nodos > 0 && !o.ptr_nodos.empty()) {
    buffer.reset(new uint32_t[(size_t)(o.bytes_nodos + 3) / 4]);
    std::memcpy(buffer.get(), o.buffer.get(), (size_t)o.bytes_nodos);
    // The other network's pointers lead into its own buffer, so the table is rebuilt over the
    // copy. Zero offsets leave links and extra null.
    Calcula_ptr_nodos2_(num_nodos, 0, 0, bytes_nodos, 0, 0);
  }
  for (const auto& c : o.celdas) {
    // Only the rectangle and last node id are taken; loaded content and search marks stay with the
    // other network.
    std::unique_ptr<TCeldaNodos> n(new TCeldaNodos());
    n->x0 = c->x0, n->x1 = c->x1, n->y0 = c->y0, n->y1 = c->y1;
    n->ultimo = c->ultimo;
    celdas.push_back(std::move(n));
  }
  id_internacional[0] = o.id_internacional[0];
  id_internacional[1] = o.id_internacional[1];
  return *this;
}

void TRedMapa::Nueva_Serie() { serie.store(series_redes.fetch_add(1)); }

void TRedMapa::Nom__Elemento(DString& texto) { texto = primera ? "Red0" : "Red1"; }

bool TRedMapa::GetIcon(int& icono, TStringNomFitx& f) {
  icono = 19;
  f = "";
  return true;
}

bool TRedMapa::EsOk() const { return num_nodos > 1 || nombre_temporal.strlen() > 0; }

void TRedMapa::Vacia() {
  TDataRed::Vacia();
  num_nodos = 0;
  bytes_nodos = 0;
  fichero = nullptr;
  CacheCeldasRed.Reset(this);
  factor_velocidad = 25.0 / 18.0;
  {
    // contenido is replaced only under the cache's lock. A reader holding its own reference keeps
    // its data after this reset.
    std::lock_guard<std::mutex> l(CacheCeldasRed.cerrojo);
    for (auto& c : celdas) c->contenido.reset();
  }
  celdas.clear();
  ultimos_celdas.clear();
  // Cells that threads still hold carry the old number, so they no longer count as this network's.
  // nombre_temporal is not touched here, so EsOk can still be true after emptying.
  Nueva_Serie();
  ultima_celda = -1;
  version = 59;
  restricciones = 1;
}

// The search runs on compiled networks (TRedMapaCalculos); a network without cells has
// nothing it could search.
bool TRedMapa::Calcula_Camino(TDadesCamiCurt& d, double, TRutaRouting*, int, bool, TRedMapaRedes&) {
  // An error already set is kept; otherwise the translated text is used when the language has it,
  // with the English one as fallback.
  if (d.error.strlen() == 0) {
    TIdiomaSeccion* s = PtrIdiomaDef ? PtrIdiomaDef->Seccion_Nombre("MovingMap") : nullptr;
    d.error = s && s->Existe(241) && (*s)[241].strlen() > 0 ? (*s)[241] : DString("Road routing is not available");
  }
  return false;
}

TNodoMapaEx& TRedMapa::AnyadeNodoInternacionalVacio(int id, const vector2Df& posicion) {
  TNodoMapaEx e;
  e.id = id;
  e.pos[0] = posicion.x;
  e.pos[1] = posicion.y;
  nodos_ex.Anyade(e);
  // The entry starts with id_mapa and nodo_mapa at 0, so GetDataNodoEx answers false for it until
  // the caller links it through this reference.
  return nodos_ex[nodos_ex.Numero() - 1];
}

bool TRedMapa::GetDataNodoEx(int id, int& mapa, int& nodo) const {
  for (int i = 0; i < nodos_ex.Numero(); i++) {
    const TNodoMapaEx& e = const_cast<Vector<TNodoMapaEx>&>(nodos_ex)[i];
    if (e.id != id) continue;
    // The first entry with the id decides, even when it is not linked; mapa and nodo are then left
    // unchanged.
    if (e.nodo_mapa == 0) return false;
    mapa = e.id_mapa;
    nodo = e.nodo_mapa;
    return true;
  }
  return false;
}

// ---- the pair

TRedesMapa::TRedesMapa() : TElementoGPS(255, nullptr) {}

TRedesMapa::TRedesMapa(TRedMapa* detallada, TRedMapa* rapida) : TElementoGPS(255, nullptr), redes{detallada, rapida} {
  // A network without a TMC table borrows the pair's own, and so must not outlive the pair.
  for (TRedMapa* r : redes)
    if (r && !r->tmc) r->tmc = &tmc;
}

TRedesMapa::~TRedesMapa() {
  delete redes[1];
  // Both slots may hold the same network, which must be deleted only once.
  if (redes[1] != redes[0]) delete redes[0];
}

void TRedesMapa::Set_idInternacional(int id, int serie) {
  for (TRedMapa* r : redes)
    if (r) {
      r->id_internacional[0] = id;
      r->id_internacional[1] = serie;
    }
}

int64_t TRedesMapa::Memoria_Estimada(bool estimar) {
  int64_t m = 4 * (int64_t)tmc.Numero();
  for (TRedMapa* r : redes)
    if (r) m += r->Memoria_Estimada(estimar);
  return m;
}

void TRedesMapa::Vacia() {
  if (redes[0]) redes[0]->Vacia();
  if (redes[1]) redes[1]->Vacia();
}

void TRedesMapa::Cambia_Datums_Todo(int desde, int hasta) {
  // A TRedMapa only notes hasta in datum_actual; its stored coordinates are not converted.
  if (redes[0]) redes[0]->Cambia_Datums_Todo(desde, hasta);
  if (redes[1]) redes[1]->Cambia_Datums_Todo(desde, hasta);
}

int TRedesMapa::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  // The detailed network is listed even when it is empty; only the second has to pass EsOk.
  if (redes[0]) lista.Anyade(*redes[0]);
  // A second network the block did not hold is not shown.
  if (redes[1] && redes[1] != redes[0] && redes[1]->EsOk()) lista.Anyade(*redes[1]);
  return lista.Numero();
}

bool TRedesMapa::GetIcon(int& icono, TStringNomFitx& f) {
  icono = 19;
  f = "";
  return true;
}
