// Drawing a track on the map view, in 2D through the device context and in the OpenGL 3D
// view; the per-point caches drawing and hit tests share; colouring by value; icons.
#include "MotorVarno/tracks/volgps_pintar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/alt_server.h"

namespace {

// Length of the chunks in the perspective loop of Pinta_Tramo_Continuo. The simplified line is cut
// by TCachePintarTrack::kTrozo instead, which hides this constant inside that class's own methods.
const int kTrozo = 1000;          // points a chunk
const int kEstiloContorno = 1240;  // the drawing kernel's outline of a selected line
const int kGL_FLOAT = 5126, kGL_POINTS = 0, kGL_LINE_STRIP = 3;

bool (*movil_visible)(const TMovilMovingMap*) = nullptr;

// Anything outside 1 to 255 counts as opaque, so an Alfa of 0 draws solid instead of invisible.
// The drawing passes rely on this when they set Alfa to 0 after a translucent pass.
int Opacidad(int alfa) { return alfa >= 1 && alfa <= 255 ? alfa : 255; }

// The alpha goes in the top byte and replaces the one the colour had: 0xFF112233 with 128 gives
// 0x80112233.
TColorIG Con_Alfa(TColorIG c, int a) { return TColorIG((c.color & 0xFFFFFFu) | ((uint32_t)a << 24)); }

TColorIG Mas_Claro(TColorIG c) {
  c.SumaPor(192);
  return c;
}

// A mark image centred on a pixel at its own size.
void Marca_Centrada(IDC& dc, TDibIGyMask& m, const TPointIG& p) {
  // The right and bottom edges are worked out from the left and top ones plus the full size, so an
  // odd size loses no pixel to the halving: a width of 7 runs from x - 3 to x + 4.
  const int w = m.Width(), h = m.AHeight();
  dc.StretchDIBits_Transparent(TRectIG(p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h),
                               TRectIG(0, 0, w, h), m.dib, nullptr);
}

int Raiz_Entera(int v) { return (int)std::sqrt((double)v); }

// The step between arrows: the square of an integer, so that it changes by steps while zooming.
int Paso_Flechas(int n_puntos, double n_flechas) {
  // With 5000 points and 20 arrows the quotient is 250, its integer root 15 and the step 225. The
  // step stays 225 for every quotient from 225 to 255, so small zoom changes leave the arrows on
  // the same points. The result is at least 1, which the callers need for their loops to advance.
  const int r = Raiz_Entera(std::max(1, (int)(n_puntos / n_flechas)));
  return std::max(1, r * r);
}

}  // namespace

void Enlaza_Movil_Visible(bool (*funcion)(const TMovilMovingMap*)) { movil_visible = funcion; }
// Without a movil, or before a function has been linked, the answer is true, so a missing hook
// hides nothing.
bool Movil_Visible(const TMovilMovingMap* m) { return !m || !movil_visible || movil_visible(m); }

// ---------------------------------------------------------------------------------------------
// Markers and heights

void PintaPuntosPolilinea(IDCcoord& dc, const TPointIG* pts, int n, const char* subiendo, const TColorIG* colores) {
  // The mark image serves only short, uncoloured lines. From 1000 points on, or when each point
  // has its colour, small filled squares are drawn instead; they also stand in when the image
  // can't be loaded.
  TDibIGyMask* marca = n < 1000 && !colores ? CacheBMP.Carga_DIB_PuntTrack() : nullptr;
  for (int i = 0; i < n; i++) {
    // A null subiendo marks every point; otherwise it holds one flag for each point and those with
    // 0 get no mark.
    if (subiendo && !subiendo[i]) continue;
    if (marca) {
      Marca_Centrada(dc, *marca, pts[i]);
    } else {
      const TColorIG c = colores ? colores[i] : TColoresIG::Black;
      dc.SetPen(c, 1, 0);
      dc.SetBrush(c);
      dc.Rectangle(TRectIG(pts[i].x - 3, pts[i].y - 3, pts[i].x + 4, pts[i].y + 4));
    }
  }
}

int AlturaPunt3Dview(TPuntVol& p, IDCcoord& dc, bool propias, int& faltan, bool refrescar) {
  // A height of -0.9 or lower stands for one not known yet. A failed query stores -2, which keeps
  // the point in that state, so the next call asks again. With refrescar, known heights are asked
  // for again too. Without an altServer the stored value is used as it is.
  if ((p.altura_terreno <= -0.9f || refrescar) && dc.altServer) {
    TPuntoCoord c = p.coord;
    int pendientes = 0;
    p.altura_terreno = dc.altServer->FillAltsCoord(c, pendientes) ? c.altura : -2;
    // faltan is only ever raised, so one variable passed through a loop over many points ends with
    // the largest pending count met.
    faltan = std::max(faltan, pendientes);
  }
  const float terreno = p.altura_terreno;
  // The track's own height is lifted to the ground where the terrain is higher, so the line does
  // not sink below it. The result is then cut to whole units, and Linea_3D cuts the shadow's
  // height in the same way.
  const float z = propias ? std::max(p.Altura(), terreno) : terreno;
  return (int)z;
}

// ---------------------------------------------------------------------------------------------
// Caches

namespace {
// Truncation toward zero that saturates, as the view's own pixels.
int32_t Trunc_Pixel(double v) {
  // NaN is the one value that differs from itself. It and values outside the int range are dealt
  // with before the cast, because converting them to an integer is undefined in C++.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return (int32_t)v;
}
}  // namespace

// Copies the mode and matrix by value, so pixels can still be worked out after the drawing ends
// and the device context has moved on to another view.
TTransformaPant Transforma_De(const IDCcoord& dc) {
  TTransformaPant t;
  t.modo = dc.modo3D;
  t.matriz = dc.matriz;
  return t;
}

TPointIG TTransformaPant::Aplica(const vector2D& v) const {
  vector2D q;
  if (modo == 0) {
    q = matriz * v;
  } else {
    // In the perspective modes the point is taken as (x, y, 1) and divided by the third component.
    // The flat mode needs no division.
    const vector3D h = matriz * vector3D(v.x, v.y, 1);
    q = vector2D(h.x / h.z, h.y / h.z);
  }
  // Adding 0.5 before the cut rounds to the nearest pixel: 10.6 becomes 11.1 and then 11.
  return TPointIG(Trunc_Pixel(q.x + 0.5), Trunc_Pixel(q.y + 0.5));
}

bool TCachePintarTrack::En_Rangos(int i) const {
  // Ranges are sorted, disjoint and include both ends. The search finds the first one starting
  // after i, so only the one before it can hold i. With (0,9) and (20,29), 25 falls to the second
  // and is inside; 12 falls to the first, which ends at 9, and is outside.
  auto it = std::upper_bound(rangos.begin(), rangos.end(), std::make_pair(i, INT32_MAX));
  return it != rangos.begin() && (it - 1)->second >= i;
}

TPointIG TCachePintarTrack::Pant(int i) const {
  // Pixels are worked out on demand: a point in the ranges of the last drawing goes through the
  // saved transform, and the others fall back to the stored pixel. After Anula the fallback
  // answers x = -10000, far off the screen, and keeps only the stored y.
  if (transformadas && i < (int)proy.size() && En_Rangos(i)) return transforma.Aplica(proy[i]);
  const TPointIG p = i >= 0 && i < (int)pant.size() ? pant[i] : TPointIG(0, 0);
  return anuladas ? TPointIG(-10000, p.y) : p;
}

// Turns the lazy state into stored pixels. The cancelled x values must be written first and the
// transformed ranges after them; the other way round, the points just drawn would be pushed off
// the screen. Afterwards pant alone holds the truth and both flags are down.
void TCachePintarTrack::Materializa(int n) {
  if ((int)pant.size() < n) pant.resize((size_t)n, TPointIG(0, 0));
  if (anuladas)
    for (TPointIG& p : pant) p.x = -10000;
  anuladas = false;
  if (transformadas)
    for (const auto& r : rangos)
      for (int i = r.first; i <= r.second && i < (int)proy.size() && i < (int)pant.size(); i++)
        pant[i] = transforma.Aplica(proy[i]);
  transformadas = false;
  rangos.clear();
}

void TCachePintarTrack::Set_Pant(int i, const TPointIG& p, int n) {
  if (i < 0 || i >= n) return;
  // While a transform is active, Pant prefers it to the stored pixel, and a write to a drawn point
  // would not be seen. Everything is therefore made real before the single point is changed.
  Materializa(n);
  pant[i] = p;
}

// Only flags and ranges change, so the cost does not depend on the number of points. The stored
// pixels are rewritten later, if Materializa is called.
void TCachePintarTrack::Anula() {
  transformadas = false;
  rangos.clear();
  rangos_nuevos.clear();
  anuladas = true;
}

void TCachePintarTrack::Cierra_Pintura(const TTransformaPant& t, int n) {
  en_pintura = false;
  // A drawing that registered no range leaves the earlier pixels and their transform in force.
  if (rangos_nuevos.empty()) return;
  // Several passes register the same or neighbouring ranges, so they are sorted and joined into
  // the form En_Rangos needs. Ranges that merely touch are joined too: (0,9) and (10,19) become
  // (0,19).
  std::sort(rangos_nuevos.begin(), rangos_nuevos.end());
  std::vector<std::pair<int, int>> r;
  for (const auto& x : rangos_nuevos) {
    if (!r.empty() && x.first <= r.back().second + 1)
      r.back().second = std::max(r.back().second, x.second);
    else
      r.push_back(x);
  }
  rangos_nuevos.clear();
  // Points the last drawing gave a pixel and this one did not keep theirs.
  bool cubre = true;
  for (const auto& v : rangos) {
    auto it = std::upper_bound(r.begin(), r.end(), std::make_pair(v.first, INT32_MAX));
    if (it == r.begin() || (it - 1)->second < v.second) cubre = false;
  }
  // This has to come before the new transform is taken, because Materializa works with the old
  // transform and the old ranges. When the new ranges cover all the old ones nothing would be
  // lost, and the work is skipped.
  if (transformadas && !cubre) Materializa(n);
  transforma = t;
  rangos.swap(r);
  transformadas = true;
}

void TCachePintarTrack::Vacia() {
  proy.clear();
  colores.clear();
  pant.clear();
  anuladas = transformadas = en_pintura = false;
  rangos.clear();
  rangos_nuevos.clear();
  cajas.clear();
  tolerancias.clear();
  lugares.clear();
  n_lod = 0;
  cortes.clear();
  con_adjuntos.clear();
  n_cortes = 0;
  linea3d.reset();
}

// Answers the last point of the stretch that begins at p, looking only at cuts after p. An odd
// entry is a point that opens a new segment, so the stretch ends one before it; an even entry is a
// point not joined onwards, which is itself the end. With 100 points and entries 41 and 100, the
// stretch from 0 ends at 19 and the one from 20 at 50.
int TCachePintarTrack::Fin_Tramo(int p, int n) const {
  if (p >= n - 1) return n;
  auto it = std::lower_bound(cortes.begin(), cortes.end(), (p + 1) * 2);
  if (it == cortes.end() || (*it >> 1) >= n - 1) return n - 1;
  return (*it & 1) ? (*it >> 1) - 1 : *it >> 1;
}

bool TCachePintarTrack::Adjuntos_Entre(int f, int l) const {
  // con_adjuntos is in rising order because the points are scanned in order, so the first entry
  // not below f decides for the whole range, both ends included.
  auto it = std::lower_bound(con_adjuntos.begin(), con_adjuntos.end(), f);
  return it != con_adjuntos.end() && *it <= l;
}

void Olvida_Tramos_Pintar(TCachePintarTrack* cache) {
  // Raising the version makes Linea_3D build its vertices again, and a zero n_cortes makes the
  // next Actualiza_Cortes scan from the first point.
  cache->version_proy++;  // heights and positions may have changed with the points
  cache->cortes.clear();
  cache->con_adjuntos.clear();
  cache->n_cortes = 0;
}

namespace {

// The segments of the points not scanned yet.
void Actualiza_Cortes(const TVolGPS& t, TCachePintarTrack& c) {
  const int n = t.NumeroPuntos();
  // Fewer points than were scanned means the stored cuts may name points that are gone, so
  // everything is scanned again. Otherwise only added points are read: code that changes tramo,
  // UNIDO or contenedor in a point already scanned has to call Olvida_Tramos_Pintar.
  if (c.n_cortes > n) Olvida_Tramos_Pintar(&c);
  for (int k = c.n_cortes; k < n; k++) {
    if (!t.PuntoExiste(k)) continue;
    const TPuntVol& p = t.puntos[k];
    // Each point leaves at most one entry, and opening a segment wins over not being joined.
    // Doubling the index keeps the list sorted while the low bit tells the two kinds apart, as the
    // binary search in Fin_Tramo needs.
    if (p.tramo)
      c.cortes.push_back(2 * k + 1);
    else if (!(p.flags_punt.flags & TFlagsPunt::UNIDO))
      c.cortes.push_back(2 * k);
    if (p.contenedor) c.con_adjuntos.push_back(k);
  }
  c.n_cortes = n;
}

}  // namespace

namespace {

// Distance from p to the segment a-b.
double Distancia_Segmento(const vector2D& p, const vector2D& a, const vector2D& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  // t is the place of the nearest point along the segment, held between 0 and 1 so that beyond an
  // end the distance is to that end. For a segment from (0,0) to (10,0) and the point (13,4), t is
  // cut from 1.3 to 1 and the distance is 5. A segment of no length gives the distance to a.
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

namespace {

// Douglas-Peucker over the m points of one run (the last one the next run's first): a point's
// tolerance is its distance to the chord it splits, capped by the tolerance below which that
// chord exists, so that the points kept at any tolerance are exactly the simplification at
// that tolerance. The run's own points go out sorted by falling tolerance, each with its
// place in the run. dist(q, i, j): point q's distance to the chord i-j.
struct TSimplificaTrozo {
  struct TCuerda {
    int i, j;
    float techo;  // the tolerance below which the chord exists
  };
  // Work buffers kept between calls, so that one object going through many runs does not allocate
  // for each.
  std::vector<float> w;
  std::vector<TCuerda> pila;
  std::vector<std::pair<float, uint8_t>> orden;

  template <class Dist>
  void Hace(int m, int propios, Dist dist, float* tolerancias, uint8_t* lugares) {
    w.assign((size_t)m, 0.0f);
    // Both ends get an infinite tolerance and are therefore kept whatever the tolerance asked for.
    // m must be at least 1; with a single point both writes fall on the same element.
    w[0] = w[(size_t)m - 1] = HUGE_VALF;
    pila.clear();
    pila.push_back({0, m - 1, HUGE_VALF});
    // A stack of chords replaces recursion. Each pass fixes one inner point and pushes the two
    // shorter chords it makes; chords with no point between their ends are dropped, which is what
    // ends the loop.
    while (!pila.empty()) {
      const TCuerda cuerda = pila.back();
      const int i = cuerda.i, j = cuerda.j;
      pila.pop_back();
      if (j - i < 2) continue;
      double mejor = -1;
      int k = i + 1;
      for (int q = i + 1; q < j; q++) {
        const double d = dist(q, i, j);
        if (d > mejor) mejor = d, k = q;
      }
      // The cap keeps a point from outliving the one whose split gave rise to its chord. If a
      // chord splits at distance 5 and a half of it at distance 8, the second point is stored with
      // 5: at tolerance 6 neither is kept, at 4 both are.
      w[(size_t)k] = std::min((float)mejor, cuerda.techo);
      pila.push_back({i, k, w[(size_t)k]});
      pila.push_back({k, j, w[(size_t)k]});
    }
    orden.clear();
    // Only the run's own points are stored, since the closing one belongs to the next run. The
    // place is held in a byte, so a run can't have more than 256 points.
    for (int k = 0; k < propios; k++) orden.emplace_back(w[(size_t)k], (uint8_t)k);
    // Equal tolerances are ordered by place, so the result does not depend on how the sort treats
    // ties.
    std::sort(orden.begin(), orden.end(),
              [](const std::pair<float, uint8_t>& x, const std::pair<float, uint8_t>& y) {
                return x.first > y.first || (x.first == y.first && x.second < y.second);
              });
    for (int k = 0; k < propios; k++) {
      tolerancias[k] = orden[(size_t)k].first;
      lugares[k] = orden[(size_t)k].second;
    }
  }
};

// The points of a run kept at tolerance eps (tolerancias and lugares of the run), by their
// place, into marcas (a bit each); answers how many.
int Marca_Trozo(const float* t, const uint8_t* l, int propios, double eps, uint64_t marcas[4]) {
  // The tolerances fall: the kept points are those before the first at or below eps.
  int lo = 0, hi = propios;
  // With tolerances infinite, 4, 2 and 1 and an eps of 1.5, the search ends at 3 and the first
  // three are kept. An eps of -1 keeps every point, because distances are not negative; callers
  // use it to ask for all of them.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (t[mid] > eps)
      lo = mid + 1;
    else
      hi = mid;
  }
  marcas[0] = marcas[1] = marcas[2] = marcas[3] = 0;
  // The top bits of the place choose the word and the low six the bit: place 70 goes to bit 6 of
  // the second word. Reading the bits upwards gives the points back in track order, although they
  // were stored by tolerance.
  for (int k = 0; k < lo; k++) marcas[l[k] >> 6] |= (uint64_t)1 << (l[k] & 63);
  return lo;
}

}  // namespace

// Brings the boxes and tolerances up to the first n projected points, remaking only the runs
// affected by added points. It has to run before Marca_Lod, which reads what is left here.
void TCachePintarTrack::Actualiza_Lod(int n, uint16_t h) {
  n = std::min(n, (int)proy.size());
  // Boxes in another projection's metres hold no place of this one.
  if (h != proyeccion_lod) {
    n_lod = 0;
    proyeccion_lod = h;
  }
  if (n <= 0) {
    cajas.clear();
    tolerancias.clear();
    lugares.clear();
    n_lod = 0;
    return;
  }
  if (n == n_lod) return;
  // A run that held the last points may now end further on: made again with the new ones.
  const int desde = n < n_lod ? 0 : std::max(0, (n_lod - 1) >> kBitsTrozo);
  const int trozos = (n + kTrozo - 1) >> kBitsTrozo;
  cajas.resize((size_t)trozos);
  tolerancias.resize((size_t)n);
  lugares.resize((size_t)n);
  TSimplificaTrozo dp;
  for (int r = desde; r < trozos; r++) {
    const int a = r << kBitsTrozo;
    const int propios = std::min(kTrozo, n - a);
    // The next run's first point closes this run's line.
    const int m = std::min(propios + 1, n - a);
    TCaja& c = cajas[(size_t)r];
    // An inverted box, which the first point turns into a real one. It also takes in the closing
    // point, so a line that crosses the view on its way to the next run is not discarded.
    c.x0 = c.y0 = 1e300;
    c.x1 = c.y1 = -1e300;
    for (int k = 0; k < m; k++) {
      const vector2D& p = proy[(size_t)(a + k)];
      c.x0 = std::min(c.x0, p.x), c.x1 = std::max(c.x1, p.x);
      c.y0 = std::min(c.y0, p.y), c.y1 = std::max(c.y1, p.y);
    }
    const vector2D* pr = proy.data() + a;
    dp.Hace(
        m, propios, [pr](int q, int i, int j) { return Distancia_Segmento(pr[q], pr[i], pr[j]); },
        tolerancias.data() + a, lugares.data() + a);
  }
  n_lod = n;
}

int TCachePintarTrack::Marca_Lod(int r, double eps, uint64_t marcas[4]) const {
  // The last run may be short, hence the limit by n_lod; reading past it would run off the end of
  // the arrays.
  const int a = r << kBitsTrozo;
  return Marca_Trozo(tolerancias.data() + a, lugares.data() + a, std::min(kTrozo, n_lod - a), eps, marcas);
}

struct TCachePintarTrack::TLinea3D {
  struct TCaja3 {
    float x0, y0, z0, x1, y1, z1;
  };
  // What the vertices were made for.
  unsigned short proyeccion = 0;
  // Copies of the cache's counters taken when the vertices were made. Linea_3D compares them to
  // find out whether points or colours have changed since.
  uint32_t version_proy = 0, version_colores = 0;
  bool propias = false, sombra = false, por_valor = false;
  const void* terreno = nullptr;
  int n = 0;  // points made
  std::vector<float> v, s;  // x, y, z a point; s: on the ground, for the shadow
  std::vector<uint8_t> rgba;   // opaque
  std::vector<uint8_t> rgba_alfa;  // a translucent pass's, written at the indices it sends
  std::vector<TCaja3> cajas;  // a run's points and the next run's first
  std::vector<float> tolerancias;
  std::vector<uint8_t> lugares;
  // The uploaded copies of v, s and rgba. The vectors remain the source, from which Linea_3D can
  // fill the buffers again when they are not valid in the current context.
  TBufferGL buf_v, buf_s, buf_c;
  // A frame's index runs, kept for the next one.
  std::vector<uint32_t> indices;
  std::vector<int> inicios, cuentas;
  // The points' VALIDO bits, a bit each, for the first n_validos points: right while
  // TFlagsPunt::Cambios_Validez() stays at cambios_validez. The points a frame sends lie far
  // apart in the point records, and reading each one's flag waits on its page.
  std::vector<uint64_t> validos;
  int n_validos = 0;
  uint32_t cambios_validez = 0;
};

// Constructor and destructor stand after the definition of TLinea3D, so that the member owning it
// is handled with the complete type.
TCachePintarTrack::TCachePintarTrack() = default;
TCachePintarTrack::~TCachePintarTrack() = default;

const std::vector<float>& TCachePintarTrack::Vertices_3D() const {
  // The shared empty vector gives a valid reference to return while no 3D line has been made.
  static const std::vector<float> ninguno;
  return linea3d ? linea3d->v : ninguno;
}

int TCachePintarTrack::Indices_3D() const { return linea3d ? (int)linea3d->indices.size() : 0; }

TCachePintarTrack* Crea_Cache_Pintar() { return new TCachePintarTrack; }
void Borra_Cache_Pintar(TCachePintarTrack* cache) { delete cache; }

// The position and colour accessors come through here, so the first access after the point list
// changes empties the old values. Zeroing proyeccion matters as well: Calcula_Puntos_Proy uses it
// to decide whether its work is already done.
TCachePintarTrack& TVolGPS::Cache_Pintar() const {
  // Values of a point list that has changed since belong to other points.
  if (cache_pintar->cambios != puntos.Cambios()) {
    cache_pintar->Vacia();
    cache_pintar->cambios = puntos.Cambios();
    const_cast<TVolGPS*>(this)->proyeccion = 0;
  }
  return *cache_pintar;
}

TPointIG TVolGPS::Pos_Pantalla(int i) const { return Cache_Pintar().Pant(i); }

void TVolGPS::Set_Pos_Pantalla(int i, const TPointIG& p) { Cache_Pintar().Set_Pant(i, p, puntos.Numero()); }

vector2D TVolGPS::Pos_Proy(int i) const {
  const TCachePintarTrack& c = Cache_Pintar();
  return i >= 0 && i < (int)c.proy.size() ? c.proy[i] : vector2D();
}

void TVolGPS::Set_Pos_Proy(int i, const vector2D& v) {
  TCachePintarTrack& c = Cache_Pintar();
  if (i < 0 || i >= puntos.Numero()) return;
  // The first write past the end makes room for all the points at once, so filling a track point
  // by point does not resize at each step.
  if ((int)c.proy.size() <= i) c.proy.resize((size_t)puntos.Numero(), vector2D());
  c.proy[i] = v;
  if (c.linea3d && i < c.linea3d->n) c.version_proy++;  // a point made moved; new ones are added
}

TColorIG TVolGPS::Color_Valor(int i) const {
  const TCachePintarTrack& c = Cache_Pintar();
  return i >= 0 && i < (int)c.colores.size() ? c.colores[i] : TColorIG(0);
}

void TVolGPS::Set_Color_Valor(int i, TColorIG color) {
  TCachePintarTrack& c = Cache_Pintar();
  if (i < 0 || i >= puntos.Numero()) return;
  if ((int)c.colores.size() <= i) c.colores.resize((size_t)puntos.Numero(), TColorIG(0));
  // The version rises only when a colour already in the 3D line really changes. Writing the same
  // colour again causes no upload, and points beyond the line's count are picked up when they are
  // added to it.
  if (c.linea3d && i < c.linea3d->n && c.colores[i].color != color.color) c.version_colores++;
  c.colores[i] = color;
}

void TVolGPS::Calcula_Puntos_Proy(unsigned short h) {
  TCachePintarTrack& c = Cache_Pintar();
  const int n = puntos.Numero();
  if (h == 0 || !GestorProyecciones) return;
  // Both conditions are needed: after points are added the projection is still the same but the
  // array is short, and then all of them are projected again.
  if (h == proyeccion && (int)c.proy.size() >= n) return;
  auto& pr = GestorProyecciones->Objeto(h);
  c.proy.resize((size_t)n, vector2D());
  c.version_proy++;
  for (int i = 0; i < n; i++) {
    vector3D v;
    // When a conversion fails, the slot keeps what it held and the loop goes on, so indices in
    // proy still match those of the points.
    if (pr.Coords_a_Proyeccion(TPuntoCoordE(puntos[i].coord), v, -1)) c.proy[i] = vector2D(v.x, v.y);
  }
  proyeccion = h;
}

// Gives every point a pixel without drawing. The whole track is registered as one range and closed
// at once, so Pant works out each pixel only when asked.
void TVolGPS::Calcula_pant(IDCcoord& dc) {
  Calcula_Puntos_Proy((unsigned short)dc.hProyeccion());
  TCachePintarTrack& c = Cache_Pintar();
  c.rangos_nuevos.clear();
  if (puntos.Numero() > 0) c.rangos_nuevos.emplace_back(0, puntos.Numero() - 1);
  c.anuladas = false;
  c.Cierra_Pintura(Transforma_De(dc), puntos.Numero());
}

void TVolGPS::Anula_Pant() { Cache_Pintar().Anula(); }

// ---------------------------------------------------------------------------------------------
// Colouring by value

void TVolGPS::PreCalculaColorVariable(int n) {
  const TEnumCampo campo = Config.campos.Campos_Colorear.Get();
  if (campo < 0 || !color_variable) return;
  const int total = puntos.Numero();
  // Zero means the whole track. Otherwise the last n + 1 points are done: with 100 points and n =
  // 5, from 94 to 99. The limit at 0 covers an n larger than the track.
  const int desde = n == 0 ? 0 : std::max(total - 1 - n, 0);
  TParamsRetValCampo params;
  params.unidades_crudas = true;
  for (int i = desde; i < total; i++) {
    // The value that led to the point: the previous point's (the first point's own).
    const int j = i > 0 ? i - 1 : 0;
    TValCampo v;
    // The track's own colour is set first and stays when the field has no value at that point, so
    // each point visited ends with a colour.
    TColorIG c = color_vol;
    if (Retorna_Val_Campo_Punto(campo, j, v, params)) c = color_variable->ColorParam(v.AsDouble(), color_vol);
    Set_Color_Valor(i, c);
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool TVolGPS::PreCalculosPintar(TDatosPintarTrack& d, float& ancho_m) {
  ancho_m = ancho_metros;
  if (!track_vivo) return true;
  if (!Movil_Visible(movil)) return false;
  const int modo = Config.tiempo_real.Modo_Pintar_Track_MovingMap.Get();
  TTempsUTC reloj;
  reloj.Set_Ahora();
  const double ahora = reloj.Segs1970();
  if (modo == 1 || modo == 2) {
    const TTempsUTC t(TTemps64_UTC(ahora - Config.tiempo_real.Tiempo_Cola_Track_Movingmap.Get()));
    const int p = Posicion_Tiempo(t, false);
    // The tail may only shorten what the caller asked for: the start moves forward, not back. In
    // the same way the delay below only brings the end nearer, where a negative Punto_Hasta stands
    // for no limit.
    if (p >= 0 && p > d.Punto_Desde) d.Punto_Desde = p;
  } else if (modo == 3) {
    return false;
  }
  const double retardo = Config.tiempo_real.Animacion_Retardada.ReadValT().segs;
  if (retardo > 0.5) {
    const TTempsUTC t(TTemps64_UTC(ahora - retardo));
    const int p = Posicion_Tiempo(t, true);
    if (p >= 0 && (d.Punto_Hasta < 0 || d.Punto_Hasta > p)) d.Punto_Hasta = p;
  }
  if (ancho_m < 0) ancho_m = Config.tiempo_real.Espesor_m_Track_MovingMap.Get();
  return true;
}

void TVolGPS::Pinta(IDCcoord& dc, TDatosPintarTrack& d) {
  if (!(flags & FLAG_ELEM_VISIBLE)) return;
  TThreadBlockElem bloqueo(*this, false, "TVolGPS::Pinta");
  if (puntos.Numero() == 0) return;
  // With bit 1 or bit 4 set, the flags decide about the point marks and the extra pixel of width,
  // replacing what the caller had in those fields. Without them the caller's values stand.
  if (d.Flags & 5) {
    d.Pintar_Puntos = (d.Flags & 8) != 0;
    d.Extra_Grosor = (d.Flags & 1) ? 1 : 0;
  }
  float ancho_m;
  if (!PreCalculosPintar(d, ancho_m)) return;
  int w = d.Grosor >= 0 ? d.Grosor : ancho_linea;
  // The width in metres becomes pixels and is divided by fontScale, because Pinta_Tramo_Continuo
  // multiplies by it again. For 10 m at a scale of 0.8 with fontScale 2 this gives 4, and a pen of
  // 8. It replaces the pixel width only when it is larger and exceeds 2.
  const float w_m = ancho_m * dc.Escala() / std::max(1, dc.fontScale);
  if (w_m > w && w_m > 2) w = (int)w_m;
  w += d.Extra_Grosor;
  if (!dc.Rect_Visible(extremos_vol)) {
    // Nothing will be drawn, so the pixels of an earlier view are cancelled; otherwise
    // Pos_Pantalla would go on answering places where the track is no longer seen.
    Anula_Pant();
    return;
  }
  TColorIG resalte = TColoresIG::Black;
  if (d.Estilo == 2 && d.Color) {
    resalte = *d.Color;
    resalte.Negative2();
  }
  // The extra width is already in w, so the field is cleared. d is the caller's own object and
  // comes back with the values the passes leave in it.
  d.Extra_Grosor = 0;
  d.Grosor = w;
  if (dc.modo3D == 2 && d.Grosor >= 7) d.Grosor = 6;
  // The pixels of every pass are kept once, when the drawing ends.
  struct TPintura {
    TVolGPS& t;
    IDCcoord& dc;
    TPintura(TVolGPS& t, IDCcoord& dc) : t(t), dc(dc) { t.Cache_Pintar().en_pintura = true; }
    // While en_pintura is set, Pinta_Tramo_Continuo only registers its ranges. Closing in the
    // destructor runs after the subtrack passes too, whichever way the function ends, so their
    // ranges are merged with the others in one go.
    ~TPintura() { t.Cache_Pintar().Cierra_Pintura(Transforma_De(dc), t.NumeroPuntos()); }
  } pintura(*this, dc);
  Pinta_Tramos_Continuos_S(dc, d);
  if (Modo_Uso_Aire() && (Config.vista3d.See_3d_Thermals.Get() || Config.vista3d.See_3d_Distances.Get()) && tramos)
    tramos->Pinta(dc);
  // The part is drawn over the whole track in two layers: first 4 wider in the contrast colour,
  // then 5 narrower in the track's colours, which leaves a border. Starting from a width of 3
  // these are 7 and 2.
  if (d.Subtrack_Desde >= 0) {
    Pinta_Tramos_Continuos_S(dc, d);
    d.Suavizado = true;
    d.Grosor += 4;
    d.Color = &resalte;
    d.Punto_Desde = d.Subtrack_Desde;
    d.Punto_Hasta = d.Subtrack_Hasta;
    Pinta_Tramos_Continuos(dc, d);
    Pinta_Extremos_Subtrack(dc, d.Subtrack_Desde, d.Subtrack_Hasta);
    // This must go back to null before returning, since resalte is a local variable. It also lets
    // the second layer use the colours of the segments or of the values.
    d.Color = nullptr;
    d.Grosor -= 5;
    Pinta_Tramos_Continuos(dc, d);
    d.Suavizado = false;
  }
}

// Builds the look of one track from several passes, each laid over the one before, so their order
// is part of the result. Widths are changed relative to each other in d and are not restored;
// Pinta goes on from what is left there.
void TVolGPS::Pinta_Tramos_Continuos_S(IDCcoord& dc, TDatosPintarTrack& d) {
  TColorIG claro = Mas_Claro(color_vol);
  TColorIG* color_antes = d.Color;
  const bool sel = (d.Flags & 1) != 0, senyalado = (d.Flags & 2) != 0;
  if (dc.modo3D == 0 && d.Flags != 0) {
    if (sel) {
      d.Suavizado = false;
      d.Grosor += 8;
      d.Estilo = kEstiloContorno;
      Pinta_Tramos_Continuos(dc, d);
    }
    if (sel || senyalado) {
      d.Suavizado = true;
      d.Grosor = 1;
      d.Alfa = 0;
      // A negative style hands the choice back to the segment or the track; without it the outline
      // style of the previous pass would carry over to this thin line.
      d.Estilo = -1;
      d.Color = &claro;
      Pinta_Tramos_Continuos(dc, d);
    }
  } else if (sel) {
    d.Suavizado = dc.modo3D == 2;
    d.Grosor += 4;
    d.Alfa = 128;
    Pinta_Tramos_Continuos(dc, d);
    d.Suavizado = true;
    d.Grosor -= 5;
    d.Alfa = 0;
    Pinta_Tramos_Continuos(dc, d);
    d.Grosor = 1;
    d.Color = &claro;
    Pinta_Tramos_Continuos(dc, d);
  } else {
    Pinta_Tramos_Continuos(dc, d);
    if (senyalado) {
      d.Suavizado = true;
      d.Grosor = 1;
      d.Alfa = 0;
      d.Color = &claro;
      Pinta_Tramos_Continuos(dc, d);
    }
  }
  // The lighter colour lives only during the call.
  if (d.Color == &claro) d.Color = color_antes;
}

void TVolGPS::Pinta_Tramos_Continuos(IDCcoord& dc, TDatosPintarTrack& d) {
  const int n = puntos.Numero();
  int i = 0, inicio = 0;
  while (i >= 0 && i < n) {
    // A segment can be broken into several stretches by unjoined points. inicio stays on the point
    // that carries the segment's attributes, so the later stretches keep its colour, style and
    // width.
    if (puntos[i].tramo) inicio = i;
    const int sig = Pinta_Tramo_Continuo(inicio, i, dc, d);
    if (sig >= 0 && sig <= i) break;  // never loop on a segment that does not advance
    i = sig;
  }
}

namespace {

// The runs of one segment drawn in 2D: pixels, per-vertex colours and climb flags.
struct TRun2D {
  // When colores or subiendo are used, entry k belongs to pts[k], so the three must grow together;
  // the ones not asked for stay empty.
  std::vector<TPointIG> pts;
  std::vector<TColorIG> colores;
  std::vector<char> subiendo;
  void Vacia() {
    pts.clear();
    colores.clear();
    subiendo.clear();
  }
};

}  // namespace

namespace {

// One segment's points f..l in a flat view, from the simplified line: the runs whose box
// meets the view (grown by the pen), each with the points its simplification keeps at
// under half a pixel (every point when points are marked); a run out of view ends the
// polyline drawn so far.
template <class Dibuja>
void Pinta_Lod_2D(TVolGPS& t, IDCcoord& dc, int f, int l, int alfa, bool por_valor, bool subidas,
                  bool ignora_errores, bool todos, int ancho_pen, TRun2D& run, Dibuja& dibuja) {
  TCachePintarTrack& c = t.Cache_Pintar();
  const int n = std::min(t.NumeroPuntos(), (int)c.proy.size());
  l = std::min(l, n - 1);
  if (f > l) return;
  c.Actualiza_Lod(n, t.proyeccion);
  const TTransformaPant tr = Transforma_De(dc);
  const TMatriz3& m = dc.matriz;
  // Pixels per projected unit, taken as the shorter of the lengths the two axes have on screen, so
  // that it also holds when the map is rotated.
  const double escala = std::min(std::hypot(m.m[0][0], m.m[1][0]), std::hypot(m.m[0][1], m.m[1][1]));
  // At 0.1 pixels a metre the tolerance is 4.5 m, which is 0.45 of a pixel. Asking for all the
  // points uses -1, below any tolerance stored.
  const double eps = todos ? -1 : escala > 0 ? 0.45 / escala : 0;
  // The view in projected metres: the client rectangle through the inverse, grown by the pen
  // and the point marks.
  const TRectIG cl = dc.GetClientRect();
  double vx0 = 1e300, vy0 = 1e300, vx1 = -1e300, vy1 = -1e300;
  // All four corners are taken through the inverse, because in a rotated map two opposite ones do
  // not give the extremes.
  for (int e = 0; e < 4; e++) {
    const vector2D q = dc.matrizInv * vector2D(e & 1 ? cl.right : cl.left, e & 2 ? cl.bottom : cl.top);
    vx0 = std::min(vx0, q.x), vx1 = std::max(vx1, q.x);
    vy0 = std::min(vy0, q.y), vy1 = std::max(vy1, q.y);
  }
  // Half the pen plus 8 pixels, turned into projected units: with a pen of 4 at 0.1 pixels a
  // metre, 100 m are added on each side.
  const double margen = escala > 0 ? (ancho_pen / 2.0 + 8) / escala : 0;
  vx0 -= margen, vy0 -= margen, vx1 += margen, vy1 += margen;
  const TVolGPS& ct = t;
  int ultimo = -1;
  TPointIG previo;
  auto anyade = [&](int i) {
    // The range start and the run ends are added by hand and may also be among the marks.
    // Accepting only rising indices removes those repeats, and works because the marks are read in
    // track order.
    if (i <= ultimo) return;
    ultimo = i;
    if (ignora_errores && !(ct.puntos[i].flags_punt.flags & TFlagsPunt::VALIDO)) return;
    const TPointIG px = tr.Aplica(c.proy[(size_t)i]);
    // Neighbours that land on the same pixel add nothing to the line. The test needs a non-empty
    // run: after a break the first point is wanted even if it repeats the last pixel.
    if (!run.pts.empty() && px == previo) return;
    previo = px;
    run.pts.push_back(px);
    if (por_valor) {
      const TColorIG col = i < (int)c.colores.size() ? c.colores[(size_t)i] : TColorIG(0);
      run.colores.push_back(Con_Alfa(col, alfa));
    }
    if (subidas) run.subiendo.push_back(ct.puntos[i].vario > 0);
  };
  const int r0 = f >> TCachePintarTrack::kBitsTrozo, r1 = l >> TCachePintarTrack::kBitsTrozo;
  for (int r = r0; r <= r1; r++) {
    const TCachePintarTrack::TCaja& b = c.cajas[(size_t)r];
    if (b.x1 < vx0 || b.x0 > vx1 || b.y1 < vy0 || b.y0 > vy1) {
      dibuja();
      ultimo = -1;
      continue;
    }
    uint64_t marcas[4];
    c.Marca_Lod(r, eps, marcas);
    const int a = r << TCachePintarTrack::kBitsTrozo;
    // The simplification may have dropped f when it lies inside a run, and the line has to start
    // exactly there. At the beginning of a run it isn't needed, since that point is always marked.
    if (f > a) anyade(f);
    for (int w = 0; w < 4; w++) {
      uint64_t bits = marcas[w];
      while (bits) {
        // The count of trailing zeros gives the lowest place left in the word, and the next
        // statement clears just that bit.
        const int i = a + (w << 6) + __builtin_ctzll(bits);
        bits &= bits - 1;
        if (i >= f && i <= l) anyade(i);
      }
    }
    // The run's line ends at the next run's first point (or at the range's end).
    anyade(std::min(a + TCachePintarTrack::kTrozo, l));
  }
  dibuja();
}

}  // namespace

namespace {

double Distancia_Segmento_3D(const float* p, const float* a, const float* b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  const double l2 = dx * dx + dy * dy + dz * dz;
  const double px = p[0] - a[0], py = p[1] - a[1], pz = p[2] - a[2];
  double t = l2 > 0 ? (px * dx + py * dy + pz * dz) / l2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  const double ex = t * dx - px, ey = t * dy - py, ez = t * dz - pz;
  return std::sqrt(ex * ex + ey * ey + ez * ez);
}

// The most pixels a unit of the box can take on screen (an upper bound), through the
// column-major model-view-projection m and the viewport vp: 0 when the box is out of view,
// -1 where it reaches the eye's plane. x / w over the box is largest at a corner, and w
// smallest at one, which bounds the screen's derivatives inside it.
double Escala_Caja_3D(const double* m, const int* vp, const TCachePintarTrack::TLinea3D::TCaja3& b) {
  // Counts, for each of the six clip planes, how many corners lie beyond it. Only when all eight
  // are beyond the same plane is the box surely out of view; corners outside different planes may
  // still enclose it.
  int fuera[6] = {0, 0, 0, 0, 0, 0};
  double wmin = 1e300, sx = 0, sy = 0;
  for (int e = 0; e < 8; e++) {
    const double x = e & 1 ? b.x1 : b.x0, y = e & 2 ? b.y1 : b.y0, z = e & 4 ? b.z1 : b.z0;
    const double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
    const double cz = m[2] * x + m[6] * y + m[10] * z + m[14];
    const double cw = m[3] * x + m[7] * y + m[11] * z + m[15];
    fuera[0] += cx < -cw, fuera[1] += cx > cw, fuera[2] += cy < -cw;
    fuera[3] += cy > cw, fuera[4] += cz < -cw, fuera[5] += cz > cw;
    wmin = std::min(wmin, cw);
    if (cw > 0) sx = std::max(sx, std::fabs(cx / cw)), sy = std::max(sy, std::fabs(cy / cw));
  }
  for (int k = 0; k < 6; k++)
    if (fuera[k] == 8) return 0;
  // With a corner at or behind the eye's plane the division has no bound. The caller takes the -1
  // as an order to send all the points of the run. The negated comparison catches NaN as well.
  if (!(wmin > 1e-9)) return -1;
  const double rx = std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]);
  const double ry = std::sqrt(m[1] * m[1] + m[5] * m[5] + m[9] * m[9]);
  const double rw = std::sqrt(m[3] * m[3] + m[7] * m[7] + m[11] * m[11]);
  // The change of x / w is at most the gradient of x plus |x / w| times the gradient of w, all
  // divided by the smallest w. Half the viewport turns it into pixels, since the clip range from
  // -1 to 1 spans the whole width.
  const double jx = vp[2] * 0.5 * (rx + sx * rw) / wmin, jy = vp[3] * 0.5 * (ry + sy * rw) / wmin;
  // The floor keeps a visible box from answering 0, which means out of view.
  return std::max(std::sqrt(jx * jx + jy * jy), 1e-300);
}

// The track's 3D line, made again for what changed and uploaded: every point's vertex at the
// height asked for, its shadow on the ground, its colour; new points are added to it.
TCachePintarTrack::TLinea3D& Linea_3D(TVolGPS& t, IDCcoord& dc, bool propias, bool sombra, bool por_valor,
                                      bool refrescar) {
  TCachePintarTrack& c = t.Cache_Pintar();
  if (!c.linea3d) c.linea3d.reset(new TCachePintarTrack::TLinea3D);
  TCachePintarTrack::TLinea3D& ln = *c.linea3d;
  const int n = std::min(t.NumeroPuntos(), (int)c.proy.size());
  const unsigned short h = (unsigned short)dc.hProyeccion();
  // Everything the vertices depend on must match, otherwise they are made from the first point.
  // Colours count only when colouring by value. Having fewer vertices than points is accepted,
  // because the missing ones are added at the end.
  const bool vale = !refrescar && ln.proyeccion == h && ln.version_proy == c.version_proy &&
                    ln.propias == propias && ln.sombra == sombra && ln.por_valor == por_valor &&
                    (!por_valor || ln.version_colores == c.version_colores) &&
                    ln.terreno == (const void*)dc.altServer && ln.n <= n;
  IDCOpenGL* gl = dc.OpenGL();
  auto sube = [&]() {
    gl->Sube_Buffer(ln.buf_v, ln.v.data(), ln.v.size() * sizeof(float));
    if (ln.sombra) gl->Sube_Buffer(ln.buf_s, ln.s.data(), ln.s.size() * sizeof(float));
    if (ln.por_valor) gl->Sube_Buffer(ln.buf_c, ln.rgba.data(), ln.rgba.size());
  };
  if (vale && ln.n == n) {
    if (n > 0 && !gl->Buffer_Valido(ln.buf_v)) sube();  // another context: the same vertices
    return ln;
  }
  const int desde = vale ? ln.n : 0;
  ln.v.resize((size_t)n * 3);
  if (sombra) ln.s.resize((size_t)n * 3);
  else ln.s.clear();
  if (por_valor) ln.rgba.resize((size_t)n * 4);
  else ln.rgba.clear();
  int faltan = 0;
  for (int i = desde; i < n; i++) {
    TPuntVol& p = t.puntos[i];
    // This call must come before altura_terreno is read for the shadow, because it is what fills
    // that height in.
    const float z = (float)AlturaPunt3Dview(p, dc, propias, faltan, refrescar);
    const vector2D& q = c.proy[(size_t)i];
    float* v = &ln.v[(size_t)i * 3];
    v[0] = (float)q.x, v[1] = (float)q.y, v[2] = z;
    if (sombra) {
      float* s = &ln.s[(size_t)i * 3];
      s[0] = v[0], s[1] = v[1], s[2] = (float)(int)p.altura_terreno;
    }
    if (por_valor) {
      const TColorIG col = i < (int)c.colores.size() ? c.colores[(size_t)i] : TColorIG(0);
      uint8_t* k = &ln.rgba[(size_t)i * 4];
      k[0] = (uint8_t)col.Rojo(), k[1] = (uint8_t)col.Verde(), k[2] = (uint8_t)col.Azul(), k[3] = 255;
    }
  }
  const int ahora = (int)dc.relojes.ticks();
  if (faltan > 0) {
    // While ground heights are pending, another attempt is set for 5000 ticks later. A time
    // already set is not moved by points added meanwhile, or a growing track could put it off
    // again and again; a refresh that finds everything clears it.
    if (t.momento_alturas_terreno == 0 || refrescar) t.momento_alturas_terreno = ahora + 5000;
  } else if (refrescar) {
    t.momento_alturas_terreno = 0;
  }
  // The runs: those before the last one made stay.
  const int K = TCachePintarTrack::kTrozo, B = TCachePintarTrack::kBitsTrozo;
  // As in Actualiza_Lod, the run with the last point made is done again, because it may now have
  // more points or a closing one.
  const int r_desde = desde > 0 ? (desde - 1) >> B : 0;
  const int trozos = (n + K - 1) >> B;
  ln.cajas.resize((size_t)trozos);
  ln.tolerancias.resize((size_t)n);
  ln.lugares.resize((size_t)n);
  TSimplificaTrozo dp;
  for (int r = r_desde; r < trozos; r++) {
    const int a0 = r << B;
    const int propios = std::min(K, n - a0);
    const int m = std::min(propios + 1, n - a0);
    const float* v = ln.v.data() + (size_t)a0 * 3;
    TCachePintarTrack::TLinea3D::TCaja3& b = ln.cajas[(size_t)r];
    b.x0 = b.y0 = b.z0 = HUGE_VALF;
    b.x1 = b.y1 = b.z1 = -HUGE_VALF;
    for (int k = 0; k < m; k++) {
      const float* q = v + 3 * k;
      b.x0 = std::min(b.x0, q[0]), b.x1 = std::max(b.x1, q[0]);
      b.y0 = std::min(b.y0, q[1]), b.y1 = std::max(b.y1, q[1]);
      b.z0 = std::min(b.z0, q[2]), b.z1 = std::max(b.z1, q[2]);
    }
    dp.Hace(
        m, propios,
        [v](int q, int i, int j) { return Distancia_Segmento_3D(v + 3 * q, v + 3 * i, v + 3 * j); },
        ln.tolerancias.data() + a0, ln.lugares.data() + a0);
  }
  // The keys are noted once the vertices match them, so that the next frame can compare against
  // what was really built.
  ln.n = n;
  ln.proyeccion = h;
  ln.version_proy = c.version_proy;
  ln.version_colores = c.version_colores;
  ln.propias = propias, ln.sombra = sombra, ln.por_valor = por_valor;
  ln.terreno = (const void*)dc.altServer;
  if (n > 0) sube();
  return ln;
}

}  // namespace

// Draws one stretch and answers where the next begins, or -1 at the end. primero is the point
// holding the segment's attributes and desde the first one to draw; they differ when a segment is
// broken into stretches.
int TVolGPS::Pinta_Tramo_Continuo(int primero, int desde, IDCcoord& dc, TDatosPintarTrack& d) {
  TThreadBlockElem bloqueo(*this, false, "TVolGPS::Pinta_Tramo_Continuo");
  const int n = puntos.Numero();
  if (n == 0 || primero >= n || desde >= n || primero < 0 || desde < 0) return -1;
  TCachePintarTrack& cache = Cache_Pintar();
  Actualiza_Cortes(*this, cache);
  int e = std::min(std::max(cache.Fin_Tramo(desde, n), desde), n - 1);
  const int siguiente = e >= n - 1 ? -1 : e + 1;
  const TDatosTramoTrack* t = puntos[primero].tramo;
  // A segment out of view is skipped whole, but the answer still moves on so that the caller's
  // loop reaches the following ones.
  if (t && t->extension && !dc.Rect_Visible(*t->extension)) return e + 1;

  // Pen.
  TColorIG color = d.Color ? *d.Color : color_vol;
  int estilo = estilo_linea, ancho = d.Grosor;
  float ancho_m_tramo = 0;
  // A colour given by the caller marks a highlight pass, which must look the same all along the
  // track; the segment's own colour, style and widths are then left out. Otherwise 0xFFFFFFFF
  // stands for a segment with no colour of its own.
  if (!d.Color && t) {
    if (t->color.color != 0xFFFFFFFFu) color = t->color;
    if (d.Grosor < 1) {
      if (t->ancho_pixels > 0) ancho = t->ancho_pixels;
      if (t->ancho_metros > 0) ancho = std::max(ancho, (int)(t->ancho_metros * dc.Escala()));
    }
    if (t->estilo >= 0) estilo = t->estilo;
    if (t->ancho_pixels > 0) ancho = t->ancho_pixels;
  }
  if (t && t->ancho_metros > 0) ancho_m_tramo = t->ancho_metros;
  const int a = Opacidad(d.Alfa);
  color = Con_Alfa(color, a);
  if (d.Estilo >= 0) estilo = d.Estilo;
  const int ancho_pen = dc.fontScale * ancho;
  dc.SetPen(color, ancho_pen, estilo);

  Calcula_Puntos_Proy((unsigned short)dc.hProyeccion());
  // With this setting on, marks appear only when points are on average more than 7 pixels apart: a
  // spacing of 20 at a scale of 0.5 gives 10 and shows them, at 0.2 it gives 4 and hides them.
  // With it off, the caller's choice stands.
  if (Config.tracks.Modo_Pintar_Puntos_Track.Get() > 0) d.Pintar_Puntos = espaciado_medio * dc.Escala() > 7;
  const bool modo_subidas = Config.tracks.Modo_Pintar_Puntos_Track.Get() == 2;
  const bool por_valor = !d.Color && Config.campos.Campos_Colorear.Get() >= 0 && color_variable;
  const bool ignora_errores = Config.tracks.Ignore_Error_Points2.Get();

  int f = desde, l = e;
  // The stretch is cut to the points asked for, where a negative limit means none. A stretch left
  // empty draws nothing but still gives the next start.
  if (d.Punto_Desde >= 0) f = std::max(f, d.Punto_Desde);
  if (d.Punto_Hasta >= 0) l = std::min(l, d.Punto_Hasta);
  l = std::min(l, n - 1);
  int senyalado = d.Punto_Senyalado;
  if (senyalado < f || senyalado > l) senyalado = -1;
  if (f > l) return dc.modo3D == 2 && dc.OpenGL() ? e + 1 : siguiente;

  // ---- OpenGL 3D
  if (dc.OpenGL() && dc.modo3D == 2) {
    IDCOpenGL* gl = dc.OpenGL();
    dc.Set_Z_Level_OpenGL(1, 1);
    const bool con_alturas = Vuelo_con_Alturas();
    const int modo_suelo = Config.vista3d.Modo_Pintar_Track_Suelo_3D.Get();
    bool propias, sombra;
    // propias puts the line at the track's heights instead of on the ground, and sombra adds its
    // trace on the ground. Modes 0 and 1 fall back to the ground when the track has no heights,
    // mode 2 always uses it, and other values force both.
    switch (modo_suelo) {
      case 0: propias = con_alturas, sombra = false; break;
      case 1: propias = con_alturas, sombra = con_alturas; break;
      case 2: propias = false, sombra = false; break;
      default: propias = true, sombra = true; break;
    }
    const int ahora = (int)dc.relojes.ticks();
    const bool refrescar = momento_alturas_terreno != 0 && ahora >= momento_alturas_terreno;
    TCachePintarTrack::TLinea3D& ln = Linea_3D(*this, dc, propias, sombra, por_valor, refrescar);
    // The points drawn: the runs in view, each with those of its simplification that stay
    // under half a pixel where the run comes nearest (every point when points are marked).
    double mvp[16];
    int vp[4];
    gl->Matriz_Pantalla(mvp, vp);
    ln.indices.clear();
    ln.inicios.clear();
    ln.cuentas.clear();
    int ultimo = -1, inicio = 0;
    // Each unbroken piece of line is an offset and a count into the one index list. Closing writes
    // the pair only if the piece has points, so a row of runs out of view leaves no empty pieces.
    auto cierra = [&]() {
      const int k = (int)ln.indices.size() - inicio;
      if (k > 0) ln.inicios.push_back(inicio), ln.cuentas.push_back(k);
      inicio = (int)ln.indices.size();
      ultimo = -1;
    };
    // Points marked as errors are taken out afterwards, by the copy of their bits.
    auto anyade = [&](int i) {
      if (i <= ultimo) return;
      ultimo = i;
      ln.indices.push_back((uint32_t)i);
    };
    const int lm = std::min(l, ln.n - 1);
    for (int r = f >> TCachePintarTrack::kBitsTrozo; r <= lm >> TCachePintarTrack::kBitsTrozo && f <= lm; r++) {
      const double escala = Escala_Caja_3D(mvp, vp, ln.cajas[(size_t)r]);
      if (escala == 0) {
        cierra();
        continue;
      }
      // Each run has its own tolerance, so near ones keep more points than distant ones. A
      // negative scale, where the box reaches the eye's plane, keeps them all.
      const double eps = d.Pintar_Puntos || escala < 0 ? -1 : 0.45 / escala;
      const int a0 = r << TCachePintarTrack::kBitsTrozo;
      uint64_t marcas[4];
      Marca_Trozo(ln.tolerancias.data() + a0, ln.lugares.data() + a0,
                  std::min(TCachePintarTrack::kTrozo, ln.n - a0), eps, marcas);
      if (f > a0) anyade(f);
      for (int w = 0; w < 4; w++) {
        uint64_t bits = marcas[w];
        while (bits) {
          const int i = a0 + (w << 6) + __builtin_ctzll(bits);
          bits &= bits - 1;
          if (i >= f && i <= lm) anyade(i);
        }
      }
      anyade(std::min(a0 + TCachePintarTrack::kTrozo, lm));
    }
    cierra();
    if (ignora_errores && !ln.indices.empty()) {
      // The bits are read again from the points after any change to any point's flag; the
      // count is taken before the flags are read, so a change while they are read is seen
      // at the next frame.
      const uint32_t cambios = TFlagsPunt::Cambios_Validez();
      if (cambios != ln.cambios_validez) ln.n_validos = 0;
      ln.cambios_validez = cambios;
      if (ln.n_validos < ln.n) {
        ln.validos.resize(((size_t)ln.n + 63) / 64);
        for (int i = ln.n_validos; i < ln.n; i++) {
          const uint64_t bit = 1ull << (i & 63);
          if (puntos[i].flags_punt.flags & TFlagsPunt::VALIDO) ln.validos[(size_t)i >> 6] |= bit;
          else ln.validos[(size_t)i >> 6] &= ~bit;
        }
        ln.n_validos = ln.n;
      }
      const uint64_t* validos = ln.validos.data();
      // The list is compacted in place. That is possible because the write position can't pass the
      // read one, and each run's limits are read before its entry is overwritten. The neighbours
      // of a removed point become joined, and runs left with no points disappear.
      size_t escrito = 0, runs_escritos = 0;
      for (size_t r = 0; r < ln.inicios.size(); r++) {
        const int a = ln.inicios[r], b = a + ln.cuentas[r];
        const size_t inicio_run = escrito;
        for (int k = a; k < b; k++) {
          const uint32_t i = ln.indices[(size_t)k];
          if ((validos[i >> 6] >> (i & 63)) & 1) ln.indices[escrito++] = i;
        }
        if (escrito > inicio_run) {
          ln.inicios[runs_escritos] = (int)inicio_run;
          ln.cuentas[runs_escritos] = (int)(escrito - inicio_run);
          runs_escritos++;
        }
      }
      ln.indices.resize(escrito);
      ln.inicios.resize(runs_escritos);
      ln.cuentas.resize(runs_escritos);
    }
    const int nv = (int)ln.indices.size();
    const int runs = (int)ln.inicios.size();
    gl->SetAntiAlias(d.Suavizado);
    gl->SetBlend((a >= 1 && a <= 254) || d.Suavizado);
    gl->SetColor(color);
    gl->LineWidth((float)ancho_pen);
    // The value colours are uploaded opaque; a translucent pass gives the points it sends
    // their alpha in a client array.
    const bool translucido = por_valor && a != 255;
    if (translucido) {
      // The array has room for all the points because the indices refer to the whole track, but
      // only the entries sent in this frame are written.
      ln.rgba_alfa.resize(ln.rgba.size());
      for (uint32_t i : ln.indices) {
        std::memcpy(&ln.rgba_alfa[(size_t)i * 4], &ln.rgba[(size_t)i * 4], 3);
        ln.rgba_alfa[(size_t)i * 4 + 3] = (uint8_t)a;
      }
    }
    auto dibuja = [&](const TBufferGL& b, const std::vector<float>& v, bool colores, int modo) {
      const TBufferGL* cb = colores && !translucido ? &ln.buf_c : nullptr;
      const uint8_t* c = !colores ? nullptr : translucido ? ln.rgba_alfa.data() : ln.rgba.data();
      gl->DrawBuffer_Indices(b, v.data(), cb, c, ln.indices.data(), ln.inicios.data(), ln.cuentas.data(), runs,
                             modo);
    };
    if (nv > 0) dibuja(ln.buf_v, ln.v, por_valor, kGL_LINE_STRIP);
    if (d.Pintar_Puntos && nv > 0) {
      TDibIGyMask* marca = CacheBMP.Carga_DIB_PuntTrack();
      // Up to 999 marks are drawn as images one by one; above that a single call draws them as
      // plain points.
      if (marca && nv <= 999) {
        for (uint32_t i : ln.indices)
          dc.PintaSenyal3D(vector3D(ln.v[3 * i], ln.v[3 * i + 1], ln.v[3 * i + 2]), marca->dib, 7);
      } else {
        gl->SetColor(TColoresIG::Black);
        gl->LineWidth(3);
        dibuja(ln.buf_v, ln.v, false, kGL_POINTS);
      }
    }
    if (Cache_Pintar().Adjuntos_Entre(f, l)) Pinta_Dibs_Contenedor(dc, f, l);
    if (sombra && nv > 0) {
      gl->SetColor(Con_Alfa(TColoresIG::Gray, a));
      gl->SetDepthFuncEqual(false);
      dibuja(ln.buf_s, ln.s, false, kGL_LINE_STRIP);
      // Set back at once, so that the changed depth test applies only to the shadow.
      gl->SetDepthFuncEqual(true);
    }
    int faltan = 0;
    auto marca_3d = [&](int i, TDibIGyMask* m, TColorIG linea) {
      TPuntVol& p = puntos[i];
      const vector2D q = Pos_Proy(i);
      const vector3D arriba(q.x, q.y, AlturaPunt3Dview(p, dc, propias, faltan, false));
      if (m) dc.PintaSenyal3D(arriba, m->dib, 6);
      // The line drops from the mark to the ground, which only makes sense when the track is drawn
      // at its own height. The height call above has already tried to fill altura_terreno.
      if (propias) {
        gl->SetColor(linea);
        gl->Line(arriba, vector3D(arriba.x, arriba.y, (int)p.altura_terreno));
      }
    };
    if (senyalado >= 0) marca_3d(senyalado, CacheBMP.Carga_DIB_signaled(false), TColoresIG::LtBlue);
    if (d.Sel_Desde >= 0) {
      const int hasta = d.Sel_Hasta >= 0 ? d.Sel_Hasta : d.Sel_Desde;
      for (int i = std::max(d.Sel_Desde, f); i <= std::min(hasta, l); i++)
        marca_3d(i, CacheBMP.Carga_DIB_selected(false), TColoresIG::LtRed);
    }
    return e + 1;
  }

  // ---- 2D
  if (d.Guardar_Pant) {
    TCachePintarTrack& c = Cache_Pintar();
    c.rangos_nuevos.emplace_back(f, l);
    // When Pinta is running it closes the ranges at the end. A call from elsewhere has nobody to
    // do it, so it closes its own here.
    if (!c.en_pintura) c.Cierra_Pintura(Transforma_De(dc), n);
  }
  // The threshold Distancia2 must reach for a point to count as a new one in the perspective loop.
  // A line width of 2 gives 50, and any style other than 0 raises it to 200.
  int s = ancho_linea > 0 ? 25 * ancho_linea : 25;
  if (estilo != 0) s *= 4;
  const bool con_gl = dc.OpenGL() != nullptr && dc.OpenGLActivado();
  const TRectIG cliente = dc.GetClientRect();
  const int derecha = cliente.right, abajo = cliente.bottom;
  TRun2D run;
  run.pts.reserve(kTrozo + 2);
  auto dibuja = [&]() {
    int k = (int)run.pts.size();
    if (k >= 2) {
      if (dc.modo3D != 0) {
        TPointIG* b = dc.SetBufferPoints(k + 2);
        uint8_t* vis = dc.SetBufferAuxW(k + 2);
        for (int j = 0; j < k; j++) b[j] = run.pts[j], vis[j] = 1;
        dc.BuffersClipPerspectiveYDownW(k, 2 * abajo, false);
        dc.SetPen(color, ancho_pen, estilo);
        if (k >= 2) dc.PolylineGvar(b, k, ancho_m_tramo, ancho_pen);
      } else {
        // The pen is set for every polyline because drawing the point marks after the previous one
        // may have changed it.
        dc.SetPen(color, ancho_pen, estilo);
        dc.Polyline(run.pts.data(), k, por_valor ? run.colores.data() : nullptr, ancho_pen, d.Suavizado);
      }
    }
    if (d.Pintar_Puntos && k > 0)
      PintaPuntosPolilinea(dc, run.pts.data(), k, modo_subidas ? run.subiendo.data() : nullptr,
                           por_valor ? run.colores.data() : nullptr);
    run.Vacia();
  };
  auto en_vista = [&](const TPointIG& p, bool delante) {
    return con_gl || (delante && p.x > -10 && p.x < derecha + 10 && p.y > -10 && p.y < abajo + 10);
  };
  if (dc.modo3D == 0) {
    Pinta_Lod_2D(*this, dc, f, l, a, por_valor, modo_subidas, ignora_errores, d.Pintar_Puntos, ancho_pen, run,
                 dibuja);
  } else {
  const int cola = n - 20;  // the last points of the track keep their detail
  // Chunks share their end point, so the line has no gaps: from 0 to 2500 they are 0 to 1000, 1000
  // to 2000 and 2000 to 2500.
  for (int c0 = f; c0 <= l;) {
    const int c1 = std::min(c0 + kTrozo, l);
    run.Vacia();
    TPointIG guardado, previo;
    bool previo_vista = false, previo_lejos = false, primero_run = true;
    for (int i = c0; i <= c1; i++) {
      TPuntVol& p = puntos[i];
      TPointIG px;
      const bool delante = dc.cvar_matrix(Pos_Proy(i), px);
      bool lejos;
      if (ignora_errores && !(p.flags_punt.flags & TFlagsPunt::VALIDO))
        lejos = false;
      else
        lejos = primero_run || i == c1 || Distancia2(px, guardado) >= s;
      if (primero_run && !lejos) {
        continue;  // nothing kept yet to stand in for it
      }
      if (lejos) guardado = px;
      const TPointIG actual = guardado;
      bool vista = en_vista(actual, delante || !lejos);
      if (!vista && i > c0 && !previo_vista) {
        // A step across the whole view is drawn.
        const bool cruza_x = (actual.x < 0 && previo.x > derecha + 10) || (previo.x < 0 && actual.x > derecha + 10);
        const bool cruza_y = (actual.y < 0 && previo.y > abajo + 10) || (previo.y < 0 && actual.y > abajo + 10);
        if (cruza_x || cruza_y) vista = previo_vista = true;
      }
      auto anyade = [&](const TPointIG& q, int indice) {
        run.pts.push_back(q);
        if (por_valor) run.colores.push_back(Con_Alfa(Color_Valor(indice), a));
        if (modo_subidas) run.subiendo.push_back(puntos[indice].vario > 0);
      };
      // The previous point is outside the view, but without it the line would start at the first
      // visible point instead of coming in from the edge.
      if (!previo_vista && previo_lejos && vista && i > c0) {
        anyade(previo, i - 1);  // the line enters from outside
        if (lejos) anyade(actual, i);
      } else if (vista || previo_vista) {
        bool toma = lejos;
        // Thins out points within 9 pixels of the last one, adding both axes: from (100,50) to
        // (104,54) is 8, so it is dropped. The start of a run, the end of a chunk and steps in or
        // out of view are exempt.
        if (toma && vista && previo_vista && !run.pts.empty() && i < cola && i < c1 - 1) {
          const TPointIG& u = run.pts.back();
          if (std::abs(u.x - actual.x) + std::abs(u.y - actual.y) <= 9) toma = false;
        }
        if (toma) anyade(actual, i);
      }
      if (!vista && previo_vista) {
        // The first point outside has just been added, so the line reaches past the edge. It is
        // drawn here, and the next point that counts opens a new run.
        dibuja();
        primero_run = true;
      } else {
        primero_run = false;
      }
      previo = actual;
      previo_vista = vista;
      previo_lejos = lejos;
    }
    dibuja();
    if (c1 >= l) break;
    c0 = c1;
  }
  }

  if (dc.modo3D != 2 && cache.Adjuntos_Entre(f, l)) Pinta_Dibs_Contenedor(dc, f, l);
  TPenIG pen;
  pen.Create(color, ancho_pen, estilo);
  if (Config.tracks.DrawTrackArrows.Get() && dc.modo3D == 0) PintaFlechasTrack(dc, color, pen, f, l, ancho);
  if (Config.tracks.ShowWindArrows.Get() && Modo_Uso_Aire()) PintaFlechasViento(dc, f, l);
  // Marks come after the line and the arrows so that they stay visible, the selected points first
  // and the signalled one on top of them.
  auto marca = [&](int i, TDibIGyMask* m) {
    TPointIG px;
    if (m && dc.cvar_matrix(Pos_Proy(i), px)) Marca_Centrada(dc, *m, px);
  };
  if (d.Sel_Desde >= 0) {
    const int hasta = d.Sel_Hasta >= 0 ? d.Sel_Hasta : d.Sel_Desde;
    for (int i = std::max(d.Sel_Desde, f); i <= std::min(hasta, l); i++) marca(i, CacheBMP.Carga_DIB_selected(false));
  }
  if (senyalado >= 0) marca(senyalado, CacheBMP.Carga_DIB_signaled(false));
  return siguiente;
}

void TVolGPS::PintaFlechasTrack(IDCcoord& dc, TColorIG& color, TPenIG& pen, int desde, int hasta, int ancho) {
  const int k = dc.fontScale > 2 ? dc.fontScale / 2 : 1;
  // One arrow for each 500 pixels of the whole track; a track shorter than that on screen gets
  // none.
  const double n = distancia_total * dc.Escala() / 500;
  if (n < 1) return;
  const int q = Paso_Flechas(puntos.Numero(), n);
  const int largo = std::max(15, 5 * ancho) * k, cabeza = std::max(9, 3 * ancho) * k;
  const float minima = Config.tiempo_real.MinSpeed_Moving.GetValor();
  dc.SetPen(pen);
  dc.SetBrush(color);
  // Starting at a multiple of the step keeps the arrows on the same points wherever the stretch
  // begins: with a step of 225 and a start at 300, the first is at 450. The end leaves room for
  // the point i + 1 used for the direction.
  for (int i = q * (desde / q + 1); i < hasta - 2; i += q) {
    // Points at or below the minimum speed get no arrow.
    if (Velocidad_Punto_Inst(i, 2) <= minima) continue;
    TPointIG a, b;
    if (!dc.cvar_matrix(Pos_Proy(i), a) || !dc.cvar_matrix(Pos_Proy(i + 1), b)) continue;
    dc.Flecha(a, b, largo, cabeza, true, 0, 0, 0.25f);
  }
}

void TVolGPS::PintaFlechasViento(IDCcoord& dc, int desde, int hasta) {
  const double n = distancia_total * dc.Escala() / 100;
  if (n < 1) return;
  const int q = Paso_Flechas(puntos.Numero(), n);
  dc.SetBrush(TColoresIG::LtRed);
  dc.SetPen(TColoresIG::LtRed, 1, 0);
  for (int i = q * (desde / q + 1); i < hasta - 2; i += q) {
    const TPuntVol& p = puntos[i];
    // Written as a negation so that a NaN speed is skipped as well.
    if (!(p.viento_vel > 0.5f)) continue;
    TPointIG o;
    if (!dc.cvar_matrix(Pos_Proy(i), o)) continue;
    dc.SetPen(TColoresIG::LtBlue, 1, 0);
    // Turns a bearing, clockwise from north, into an angle measured from the x axis: 0 becomes 90
    // degrees and points up, 90 becomes 0 and points right. punta subtracts the sine because y
    // grows downwards on screen.
    const double ang = (90 - p.viento_dir) * 3.14159265358979323846 / 180;
    auto punta = [&](double angulo, double largo) {
      return TPointIG(o.x + (int)std::lround(largo * std::cos(angulo)), o.y - (int)std::lround(largo * std::sin(angulo)));
    };
    // The shaft grows by 5 pixels for each unit of speed. The two short strokes start at the point
    // itself, 0.25 radians to either side, so the arrow's head lies on the track and its tail
    // towards viento_dir.
    dc.Line(o, punta(ang, 5 * p.viento_vel), 0);
    dc.Line(o, punta(ang - 0.25, 10), 0);
    dc.Line(o, punta(ang + 0.25, 10), 0);
  }
}

void TVolGPS::Pinta_Dibs_Contenedor(IDCcoord& dc, int desde, int hasta) {
  const int fin = std::min(hasta, puntos.Numero() - 1);
  for (int i = std::max(desde, 0); i <= fin; i++) {
    TPuntVol& p = puntos[i];
    if (!p.contenedor) continue;
    TDibIGyMask* img = nullptr;
    DString etiqueta;
    if (TFitxCont* f = p.contenedor->F_Busca_Tipo(TipoCont_Logo)) {
      img = CacheBMP.Carga_DIB_nomfitx(TStringNomFitx(f->nombre.c_str()), false);
      etiqueta = f->comentario;
    }
    // A point whose attachments have no logo, or whose logo could not be loaded, shows the general
    // shortcut image. The label is only set when a logo entry exists.
    if (!img) img = CacheBMP.Carga_DIB_shortcut();
    if (!img) continue;
    if (dc.modo3D == 2) {
      const vector2D q = Pos_Proy(i);
      dc.PintaSenyal3D(vector3D(q.x, q.y, p.Altura()), img->dib, 0);
      continue;
    }
    TPointIG px;
    if (!dc.cvar_matrix(Pos_Proy(i), px)) continue;
    Marca_Centrada(dc, *img, px);
    // Labels appear only above a scale of 0.2 and are cut to 11 characters. The text starts 10
    // pixels right of the image: for one 16 wide centred at 100, at 118.
    if (etiqueta.strlen() > 0 && dc.Escala() > 0.2f) {
      DString corta;
      corta.strncpy(etiqueta.c_str(), std::min(11, (int)etiqueta.strlen()));
      dc.SetTextColor(TColoresIG::Black);
      dc.SetBkColor(TColoresIG::White);
      dc.SetBkMode(5);
      dc.SetFontStock(2);
      dc.SetTextAlign(0);
      dc.TextOut(px.x - img->Width() / 2 + img->Width() + 10, px.y - img->AHeight() / 2, corta.c_str());
    }
  }
}

void TVolGPS::Pinta_Extremos_Subtrack(IDCcoord& dc, int desde, int hasta) {
  for (int i : {desde, hasta}) {
    if (i < 0 || i >= puntos.Numero()) continue;
    TPointIG p;
    if (!dc.cvar_matrix(Pos_Proy(i), p)) continue;
    dc.SetPen(TColoresIG::Black, 1, 0);
    dc.SetBrush(TColoresIG::Black);
    dc.CircleSolid(p, 5);
    dc.SetPen(color_vol, 1, 0);
    dc.SetBrush(color_vol);
    // Drawn over the black circle of radius 5, this leaves a black ring around the track's colour;
    // in the other order the small circle would be covered.
    dc.CircleSolid(p, 3);
  }
}

void TVolGPS::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  if (!sels || sels->flags != 4) return;
  TDatosPintarTrack d;
  d.Flags = (unsigned)sels->flags;
  d.Pintar_Puntos = (sels->flags & 8) != 0;
  Pinta(dc, d);
  const int i = sels->indice;
  if (i >= 0 && i < puntos.Numero()) {
    TPointIG p;
    // Pinta may return before projecting anything, for instance when the track is out of view, so
    // the positions are made sure of here before reading one.
    Calcula_Puntos_Proy((unsigned short)dc.hProyeccion());
    if (!dc.cvar_matrix(Pos_Proy(i), p)) return;
    dc.SetPen(TColoresIG::Black, 1, 0);
    dc.SetBrush(TColoresIG::Black);
    dc.CircleSolid(p, 4);
  }
}

void TVolGPS::Pinta_Drag(IDCcoord& dc, const TPointIG& raton, int p, int modo) {
  dc.SetPen(Config.windows.Vision_Nocturna.Get() ? TColoresIG::White : TColoresIG::Black, 1, 0);
  const int n = puntos.Numero();
  // Indices outside the track are ignored, so the callers below can name neighbours of the first
  // and last points without checking.
  auto linea = [&](int i) {
    if (i < 0 || i >= n) return;
    TPuntoCoord c = puntos[i].coord;
    TPointIG q;
    if (dc.cvar(c, q)) dc.Line(q, raton, 0);
  };
  if (n == 1) {
    linea(0);
  } else if (modo == 1) {
    if (p > 0) linea(p - 1);
    linea(p + 1);
  } else {
    linea(p);
    linea(p + 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Icons

bool TVolGPS::GetIcon(int& indice, TStringNomFitx& fichero) {
  indice = track_vivo ? 26 : 3;
  fichero = "";
  return true;
}

const char* TVolGPS::GetIconName_2D() { return icono.c_str(); }

void TVolGPS::GetIconName_3D(TStringNomFitx& nombre_3d) { nombre_3d = icono_3d.c_str(); }

bool TVolGPS::Asocia_Icono(const TDibIGyMask& ic, long long subobjeto, const TPuntoCoord&) {
  // The range is checked on the 64-bit value before it is narrowed to int, so a large identifier
  // can't turn into a valid index.
  if ((flags & FLAG_ELEM_SOLO_LECTURA) || subobjeto < 0 || subobjeto >= puntos.Numero()) return false;
  TPuntVol& p = puntos[(int)subobjeto];
  // The comment already attached is read first and handed back with the new icon, so changing the
  // icon does not lose it.
  DString comentario = p.contenedor ? p.contenedor->ComentarioF() : DString();
  p.Asocia_Icono_Descr(ic.nom_fitx.c_str(), comentario.c_str());
  TeModifique();
  return true;
}

void TVolGPS::Set_Color_Aleatorio() { color_vol = TColoresIG::Siguiente_Color_Predeterminado_NoW(); }
