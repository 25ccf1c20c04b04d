/*
 * Keeps a rectangle as two opposite corners, each held in UTM (tipo 0) or in degrees (tipo 1),
 * with lleno telling whether it holds anything yet. Points enter through Incrementa, and the
 * overloads for other rectangles and UTM points hand their points to that same routine. Measures
 * and relations branch on the corner type: corners in nearby zones are handled on the UTM grid,
 * the rest in degrees. The last functions carry two corners through a TProyector, work on a plain
 * box in its plane and bring the result back. Datum index -1 stands for the internal datum
 * throughout.
 */
#include "MotorVarno/coordenadas/rect_coord.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/polilinea2D.h"
#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/proyector.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"

// With no datums loaded, the semiaxis falls back to 6378137 m and the internal index to 0, so
// measures still work before the table is filled.
static double Semieje_Interno() { return Datums.Numero() ? Datums[-1].a : 6378137.0; }
static int Datum_Interno_Coord() { return Datums.Numero() ? Datums.Indice_Interno() : 0; }

// The corners are taken as given and not put in order; a caller unsure which is which has to call
// Normalizate afterwards.
TRectCoord::TRectCoord(const TPuntoCoord& a, const TPuntoCoord& b) {
  extremo_sw = a;
  extremo_ne = b;
  extremo_sw.Asegura_LimitesY();
  extremo_ne.Asegura_LimitesY();
  lleno = true;
}

void TRectCoord::Convierte_Datum(int desde, int hasta) {
  if (!lleno) return;
  extremo_sw.Convierte_Datum(desde, hasta);
  extremo_ne.Convierte_Datum(desde, hasta);
}

void TRectCoord::Asegura_Limites() {
  extremo_sw.Asegura_LimitesY();
  extremo_ne.Asegura_LimitesY();
}

// Zones 29 and 31 still count as near, so grid arithmetic is used after moving one corner; 29 and
// 32 do not, and the work goes through degrees. Only the south-west corner's type is read, so both
// corners are expected to share it.
bool TRectCoord::Casi_UTM() const {
  return extremo_sw.tipo == 0 && std::abs(extremo_sw.zona.numero - extremo_ne.zona.numero) <= 2;
}

bool TRectCoord::Enorme() const {
  return extremo_sw.tipo == 1 || std::abs(extremo_sw.zona.numero - extremo_ne.zona.numero) > 2;
}

double TRectCoord::Tamanyo() const {
  if (!lleno) return 0;
  return std::max(Ancho(), Alto());
}

// Starts from a full copy of the north-east corner, so its zone goes with its easting, and
// replaces only y. That y is copied raw, which needs both corners in the same type. ExtremoNW
// mirrors this.
TPuntoCoord TRectCoord::ExtremoSE() const {
  TPuntoCoordE c(extremo_ne);
  c.xy.y = extremo_sw.xy.y;
  return c.coord(-1);
}

TPuntoCoord TRectCoord::ExtremoNW() const {
  TPuntoCoordE c(extremo_sw);
  c.xy.y = extremo_ne.xy.y;
  return c.coord(-1);
}

TPuntoCoord TRectCoord::Centro() const {
  TPuntoCoord nw = ExtremoNW(), se = ExtremoSE(), c;
  c.lon = TPuntoCoord::Codifica((nw.Lon() + se.Lon()) / 2);
  c.lat = TPuntoCoord::Codifica((nw.Lat() + se.Lat()) / 2);
  return c;
}

bool TRectCoord::Esquinas_Grados(TPuntoGrados& sw, TPuntoGrados& ne) const {
  return extremo_sw.A_Grados(sw, -1) && extremo_ne.A_Grados(ne, -1);
}

// The midpoint is taken on the UTM grid when Casi_UTM holds, and in degrees otherwise. Altitude is
// set to 0 in both cases, and an empty rectangle gives false.
bool TRectCoord::PuntoCentral(TPuntoCoord& out) const {
  if (!lleno) return false;
  if (Casi_UTM()) {
    TPuntoUTM sw, ne;
    extremo_sw.A_UTM(sw, -1);
    extremo_ne.A_UTM(ne, -1);
    // Eastings of two zones have different origins, so the north-east corner moves to the other's
    // zone before the two are averaged.
    if (sw.zona.numero != ne.zona.numero) {
      DString error;
      if (!Convierte_Zona__UTM(ne, sw.zona, error)) return false;
    }
    TPuntoCoordE c;
    c.tipo = 0;
    c.zona = extremo_sw.zona;
    c.altura = 0;
    c.xy = vector2D((sw.x + ne.x) / 2, (sw.y + ne.y) / 2);
    out = c.coord(-1);
    return true;
  }
  TPuntoGrados sw, ne;
  if (!Esquinas_Grados(sw, ne)) return false;
  TPuntoGrados m((sw.x + ne.x) / 2, (sw.y + ne.y) / 2, 0);
  out = TPuntoCoord();
  out = m;
  out.altura = 0;
  return true;
}

// Corners come out as SW, SE, NE, NW, without repeating the first. The two mixed corners combine
// one corner's longitude with the other's latitude, so they may differ from ExtremoSE and
// ExtremoNW when the rectangle is in UTM.
void TRectCoord::Exporta_Perimetro(TPuntoCoord out[4]) const {
  TPuntoCoord sw = ExtremoSW(), ne = ExtremoNE();
  out[0] = sw;
  out[1] = sw;
  out[1].lon = ne.lon;
  out[2] = ne;
  out[3] = ne;
  out[3].lon = sw.lon;
}

// The point is first brought to the corner's own type. The zone is copied together with x because
// an easting means nothing without it; Set_Extremo_Y leaves zone and altitude alone.
void TRectCoord::Set_Extremo_X(TPuntoCoordE& e, const TPuntoCoord& p) {
  TPuntoCoordE P(p);
  P.Set_Tipo_Coords(e.tipo, true, -1);
  e.xy.x = P.xy.x;
  e.zona = P.zona;
  e.altura = P.altura;
}

void TRectCoord::Set_Extremo_Y(TPuntoCoordE& e, const TPuntoCoord& p) {
  TPuntoCoordE P(p);
  P.Set_Tipo_Coords(e.tipo, true, -1);
  e.xy.y = P.xy.y;
}

// ---------------------------------------------------------------- growing

void TRectCoord::Incrementa(const TPuntoCoord& p, double margen, bool comprobar) {
  // With comprobar set, an aberrant point is dropped silently and the rectangle stays as it was,
  // even if it was empty.
  if (comprobar && !p.Verifica_NoAberrante()) return;
  // The first point becomes both corners. There is no return here, so a margin is still applied
  // around that single point.
  if (!lleno) {
    extremo_sw = p;
    extremo_ne = p;
    lleno = true;
  }
  // A margin under 0.1 counts as none, here and in the general branch below.
  if (margen < 0.1 && extremo_sw.tipo == 1 && extremo_ne.tipo == 1) {
    // Both corners in degrees, as a track's are: the general steps below come down to this
    // (a corner that takes the point's x takes its empty zone too).
    const double x = p.Lon(), y = p.Lat();
    if (extremo_sw.xy.x > x) {
      extremo_sw.xy.x = x;
      extremo_sw.zona = TZona();
    }
    if (x > extremo_ne.xy.x) {
      extremo_ne.xy.x = x;
      extremo_ne.zona = TZona();
    }
    extremo_sw.xy.y = std::min(y, extremo_sw.xy.y);
    extremo_ne.xy.y = std::max(y, extremo_ne.xy.y);
    // Altitude is a range too: the south-west corner keeps the lowest and the north-east corner
    // the highest, whichever points they came from.
    if (extremo_sw.altura > p.altura) extremo_sw.altura = p.altura;
    if (p.altura > extremo_ne.altura) extremo_ne.altura = p.altura;
    if (comprobar) Asegura_Limites();
    return;
  }
  TPuntoCoordE P(p);
  P.Set_Tipo_Coords(extremo_sw.tipo, true, -1);
  float alt_sw = extremo_sw.altura, alt_ne = extremo_ne.altura;
  if (margen < 0.1) {
    // The X minimum and maximum return a whole point, so y and altitude are saved and put back.
    // With the corner at (10, 5) and the point at (8, 7), the minimum yields (8, 7); restoring y
    // gives (8, 5), and the Y step then keeps 5.
    double ysw = extremo_sw.xy.y, yne = extremo_ne.xy.y;
    extremo_sw = TPuntoCoordE::minimo_CoordX(P, extremo_sw);
    extremo_ne = TPuntoCoordE::maximo_CoordX(P, extremo_ne);
    extremo_sw.xy.y = ysw;
    extremo_ne.xy.y = yne;
    extremo_sw.altura = alt_sw;
    extremo_ne.altura = alt_ne;
    extremo_sw.xy.y = TPuntoCoordE::minimo_CoordY(P, extremo_sw);
    extremo_ne.xy.y = TPuntoCoordE::maximo_CoordY(P, extremo_ne);
  } else {
    // The margin is in metres, so the point and both corners go to UTM, and the corners stay in
    // UTM afterwards even if they were in degrees.
    TPuntoUTM U;
    P.A_UTM(U, -1);
    U.x -= margen;
    TPuntoCoordE Q;
    Q = U;
    extremo_sw.Set_Tipo_Coords(0, true, -1);
    extremo_ne.Set_Tipo_Coords(0, true, -1);
    double ysw = extremo_sw.xy.y, yne = extremo_ne.xy.y;
    extremo_sw = TPuntoCoordE::minimo_CoordX(Q, extremo_sw);
    // U already sits one margin to the west, so twice the margin puts it one margin east: 500000
    // with a margin of 50 gives 499950, then 500050. V does the same for y, starting again from
    // the unshifted point.
    U.x += 2 * margen;
    Q = U;
    extremo_ne = TPuntoCoordE::maximo_CoordX(Q, extremo_ne);
    extremo_sw.xy.y = ysw;
    extremo_ne.xy.y = yne;
    extremo_sw.altura = alt_sw;
    extremo_ne.altura = alt_ne;
    TPuntoUTM V;
    P.A_UTM(V, -1);
    V.y -= margen;
    TPuntoCoordE W;
    W = V;
    extremo_sw.xy.y = TPuntoCoordE::minimo_CoordY(W, extremo_sw);
    V.y += 2 * margen;
    W = V;
    extremo_ne.xy.y = TPuntoCoordE::maximo_CoordY(W, extremo_ne);
  }
  if (extremo_sw.altura > P.altura) extremo_sw.altura = p.altura;
  if (P.altura > extremo_ne.altura) extremo_ne.altura = p.altura;
  if (comprobar) Asegura_Limites();
}

// An empty rectangle adds nothing and returns false; its unset corners must not reach the point
// version, which would take them for real positions.
bool TRectCoord::Incrementa(const TRectCoord& o) {
  if (o.lleno) {
    Incrementa(o.ExtremoSW(), 0, true);
    Incrementa(o.ExtremoNE(), 0, true);
  }
  return o.lleno;
}

bool TRectCoord::Incrementa(const TRectCoordi& o) {
  if (!o.Lleno()) return false;
  Incrementa(o.ExtremoSW(), 0, true);
  Incrementa(o.ExtremoNE(), 0, true);
  return true;
}

bool TRectCoord::Incrementa(const TRectCoordf& o) {
  if (!o.Lleno()) return false;
  Incrementa(o.ExtremoSW(), 0, true);
  Incrementa(o.ExtremoNE(), 0, true);
  return true;
}

void TRectCoord::Incrementa(const TPuntoUTM& u) {
  TPuntoCoord p;
  p = u;
  Incrementa(p, 0, true);
}

// Uses a sphere of 6300000 m, so 1000 m become about 0.0091 degrees. Latitude plays no part, so
// callers apply the same rate to longitude.
static double Metros_a_Grados(double d) { return d / 6300000.0 * 180 / M_PI; }

// The distance is in metres for either corner type, and a negative one shrinks the rectangle.
// Limits are applied last because y has moved.
void TRectCoord::Expandete(float d) {
  double v = extremo_sw.tipo == 0 ? d : Metros_a_Grados(d);
  extremo_sw.xy.x -= v;
  extremo_ne.xy.x += v;
  extremo_sw.xy.y -= v;
  extremo_ne.xy.y += v;
  Asegura_Limites();
}

// Both corners get the same shift in their own units, so the difference between their coordinates
// is kept unless the final limits change y.
void TRectCoord::Despazate(double dx, double dy) {
  if (extremo_sw.tipo != 0) {
    dx = Metros_a_Grados(dx);
    dy = Metros_a_Grados(dy);
  }
  extremo_sw.xy.x += dx;
  extremo_ne.xy.x += dx;
  extremo_sw.xy.y += dy;
  extremo_ne.xy.y += dy;
  Asegura_Limites();
}

// Both corners are clamped to the range. A rectangle wholly outside collapses onto the nearer
// limit instead of becoming empty: 10 to 12 with limits 0 and 5 ends as 5 to 5. If either corner
// has no position in degrees, nothing changes.
void TRectCoord::Excluye_Longs(double lo, double hi) {
  TPuntoGrados sw, ne;
  if (!Esquinas_Grados(sw, ne)) return;
  for (TPuntoGrados* g : {&sw, &ne}) {
    if (g->x < lo) g->x = lo;
    if (g->x > hi) g->x = hi;
  }
  extremo_sw = sw;
  extremo_ne = ne;
}

void TRectCoord::Excluye_Lats(double lo, double hi) {
  TPuntoGrados sw, ne;
  if (!Esquinas_Grados(sw, ne)) return;
  for (TPuntoGrados* g : {&sw, &ne}) {
    if (g->y < lo) g->y = lo;
    if (g->y > hi) g->y = hi;
  }
  extremo_sw = sw;
  extremo_ne = ne;
}

// The margin m is in degrees from each pole: with m = 5, latitudes are clamped to -85 and 85.
void TRectCoord::Excluye_Polos(double m) {
  TPuntoGrados sw, ne;
  if (!Esquinas_Grados(sw, ne)) return;
  double L = 90 - m;
  for (TPuntoGrados* g : {&sw, &ne}) {
    if (g->y > L) g->y = L;
    if (g->y < -L) g->y = -L;
  }
  extremo_sw = sw;
  extremo_ne = ne;
}

void TRectCoord::Normalizate() {
  if (!Casi_UTM()) {
    if (extremo_sw.xy.x > extremo_ne.xy.x) std::swap(extremo_sw.xy.x, extremo_ne.xy.x);
  } else {
    TPuntoUTM sw, ne;
    extremo_sw.A_UTM(sw, -1);
    extremo_ne.A_UTM(ne, -1);
    // In UTM the whole corners are swapped, so that each easting keeps its zone. This may put the
    // northings the wrong way round, which the separate y swap below puts right: (600000, 100) and
    // (500000, 200) end as (500000, 100) and (600000, 200).
    if (Compara_UTMX(sw, ne) > 0) std::swap(extremo_sw, extremo_ne);
  }
  if (extremo_sw.xy.y > extremo_ne.xy.y) std::swap(extremo_sw.xy.y, extremo_ne.xy.y);
  Asegura_Limites();
}

// Does nothing for a rectangle in degrees. Only the zone number is compared, so a corner already
// in that zone is not converted again.
void TRectCoord::Cambia_USO(const TZona& z) {
  if (extremo_sw.tipo != 0) return;
  for (TPuntoCoordE* e : {&extremo_sw, &extremo_ne}) {
    if (e->zona.numero == z.numero) continue;
    TPuntoUTM u;
    e->A_UTM(u, -1);
    DString error;
    Convierte_Zona__UTM(u, z, error);
    *e = u;
  }
}

// ---------------------------------------------------------------- measures and relations

double TRectCoord::Ancho() const {
  // On the grid the width is a difference of eastings in the south-west corner's zone. A failed
  // conversion gives -1, which callers can tell from a real width.
  if (Casi_UTM()) {
    if (extremo_sw.zona.numero == extremo_ne.zona.numero) return std::fabs(extremo_sw.xy.x - extremo_ne.xy.x);
    TPuntoUTM ne;
    extremo_ne.A_UTM(ne, -1);
    DString error;
    if (!Convierte_Zona__UTM(ne, extremo_sw.zona, error)) return -1;
    return std::fabs(extremo_sw.xy.x - ne.x);
  }
  TPuntoGrados sw, ne;
  if (!Esquinas_Grados(sw, ne)) return -1;
  // Width in degrees is measured along the parallel nearest the equator, where it is greatest, or
  // on the equator itself if the rectangle crosses it. From 40 to 60 north, one degree of
  // longitude gives about 85.3 km.
  double phi = sw.y * ne.y < 0 ? 0 : std::min(std::fabs(sw.y), std::fabs(ne.y)) * M_PI / 180;
  return Semieje_Interno() * std::cos(phi) * std::fabs(sw.x - ne.x) * M_PI / 180;
}

double TRectCoord::Alto() const {
  if (!lleno) return 0;
  TPuntoUTM sw, ne;
  extremo_sw.A_UTM(sw, -1);
  extremo_ne.A_UTM(ne, -1);
  // Without a common base at the equator, the southern false northing would enter the difference:
  // a southern 9999000 becomes -1000, so against a northern 1000 the height is 2000 m and not
  // 9998000.
  sw.SetBaseNorte();
  ne.SetBaseNorte();
  return std::fabs(sw.y - ne.y);
}

bool TRectCoord::Punto_Interior(const TPuntoCoord& p) const {
  TPuntoCoordE P(p);
  if (extremo_sw.tipo == 0 && extremo_ne.tipo == 0) {
    TPuntoUTM sw, ne;
    extremo_sw.A_UTM(sw, -1);
    extremo_ne.A_UTM(ne, -1);
    if (sw.zona.numero == ne.zona.numero) {
      TPuntoUTM u;
      p.A_UTM(u, -1);
      // The point may fall in a neighbouring zone, so it is moved to the rectangle's before
      // comparing. Points on the border count as inside.
      u.Set_Zona_UTM(sw.zona);
      return Compara_UTMX(u, sw) >= 0 && Compara_UTMX(u, ne) <= 0 && Compara_UTMY(u, sw) >= 0 &&
             Compara_UTMY(u, ne) <= 0;
    }
  }
  return Compara_CoordX(P, extremo_sw) >= 0 && Compara_CoordX(P, extremo_ne) <= 0 &&
         Compara_CoordY(P, extremo_sw) >= 0 && Compara_CoordY(P, extremo_ne) <= 0;
}

// The comparison is strict, so a rectangle sharing an edge is not inside, nor is one inside
// itself. It reads raw x and y, so both must use the same type and zone.
bool TRectCoord::Rect_Interior(const TRectCoord& o) const {
  return o.extremo_sw.xy.x > extremo_sw.xy.x && extremo_ne.xy.x > o.extremo_ne.xy.x &&
         o.extremo_sw.xy.y > extremo_sw.xy.y && extremo_ne.xy.y > o.extremo_ne.xy.y;
}

bool TRectCoord::Rect_Contacto(const TRectCoord& o) const {
  // The other rectangle is converted in a copy. Two ranges meet when each one's upper end reaches
  // the other's lower end, and touching counts: 0 to 5 and 5 to 9 are in contact.
  TRectCoord O(o);
  O.extremo_sw.Set_Tipo_Coords(extremo_sw.tipo, true, -1);
  O.extremo_ne.Set_Tipo_Coords(extremo_sw.tipo, true, -1);
  return Compara_CoordX(O.extremo_ne, extremo_sw) >= 0 && Compara_CoordX(extremo_ne, O.extremo_sw) >= 0 &&
         Compara_CoordY(O.extremo_ne, extremo_sw) >= 0 && Compara_CoordY(extremo_ne, O.extremo_sw) >= 0;
}

bool TRectCoord::Rect_Contacto(const TRectCoordf& o) const {
  TRectCoord r;
  r.Incrementa(o);
  return Rect_Contacto(r);
}

bool TRectCoord::Rect_Contacto(const TRectCoordi& o) const {
  TRectCoordf f;
  f = o;
  return Rect_Contacto(f);
}

// The distance is to the centre of the rectangle, not to its border. A point inside gives -1, and
// so does a rectangle whose centre cannot be found.
double TRectCoord::Distancia(const TPuntoCoord& p) const {
  if (Punto_Interior(p)) return -1;
  TPuntoCoord c;
  if (!PuntoCentral(c)) return -1;
  return (float)::Distancia(p, c, (EAlgoritmoDistancia)1);
}

void TRectCoord::Divide_Mitad(TRectCoord& otra) {
  // Sides are measured in metres before the corners are re-expressed, so the cut goes across the
  // longer side on the ground. This object keeps the west or south half and otra gets the other;
  // equal sides are cut by y.
  double W = Ancho(), H = Alto();
  extremo_sw = extremo_sw.coord(-1);
  extremo_ne = extremo_ne.coord(-1);
  otra = *this;
  if (W > H) {
    double m = (extremo_sw.xy.x + extremo_ne.xy.x) / 2;
    extremo_ne.xy.x = m;
    otra.extremo_sw.xy.x = m;
  } else {
    double m = (extremo_sw.xy.y + extremo_ne.xy.y) / 2;
    extremo_ne.xy.y = m;
    otra.extremo_sw.xy.y = m;
  }
}

void TRectCoord::Divide_en_Cajas(Vector<TRectCoord>& cajas, int n) const {
  double W = Ancho(), H = Alto();
  // Written as a negated test so that a NaN width is rejected along with zero and the -1 of a
  // failed Ancho.
  if (!(W > 0)) return;
  int nx = 1, ny = 1;
  if (H > 0 && n > 0) {
    // Rows from the height/width ratio, columns from the width/height ratio, so the boxes
    // stay near square whatever the shape; the counts are bounded by the request.
    double r = H / W;
    // With W = 200, H = 100 and n = 8, r is 0.5 and s is 2, which gives 3 rows and 5 columns. The
    // total can therefore exceed n.
    double s = std::sqrt(n * r);
    double fy = std::trunc(s + 1), fx = std::trunc(s / r + 1);
    // The cap is applied while the counts are still doubles, because a very thin rectangle could
    // give a value too large for an int. For n = 8 neither count passes 9.
    double limite = (double)n + 1;
    ny = (int)std::min(fy, limite);
    nx = (int)std::min(fx, limite);
  }
  TPuntoCoord sw = extremo_sw.coord(-1), ne = extremo_ne.coord(-1);
  double lon0 = sw.Lon(), lat0 = sw.Lat();
  double dlon = (ne.Lon() - lon0) / nx, dlat = (ne.Lat() - lat0) / ny;
  double lat = lat0;
  for (int j = 0; j < ny; j++) {
    double lon = lon0;
    for (int i = 0; i < nx; i++) {
      // Boxes are appended row by row from the south-west, after whatever cajas already holds.
      // Each starts empty, so its first Incrementa sets both corners and the second opens it out.
      TRectCoord& caja = cajas.Anyade(-1);
      caja = TRectCoord();
      TPuntoCoord a, b;
      a.Set_xy(vector2D(lon, lat));
      b.Set_xy(vector2D(lon + dlon, lat + dlat));
      caja.Incrementa(a, 0, true);
      caja.Incrementa(b, 0, true);
      lon += dlon;
    }
    lat += dlat;
  }
}

// ---------------------------------------------------------------- through a projection

static vector3D Proyecta(TProyector& proj, const TPuntoCoord& p) {
  vector3D v(0, 0, 0);
  proj.Coords_a_Proyeccion(TPuntoCoordE(p), v, -1);
  return v;
}

bool TRectCoord::Interseccion(const TPuntoCoord& a, const TPuntoCoord& b, TPuntoCoord& out,
                              TProyector& proj) const {
  if (!lleno) return false;
  vector3D p1 = Proyecta(proj, ExtremoSW()), p2 = Proyecta(proj, ExtremoNE());
  // Sorting each axis keeps the box valid if the projection reverses a direction.
  double xmin = std::min(p1.x, p2.x), xmax = std::max(p1.x, p2.x);
  double ymin = std::min(p1.y, p2.y), ymax = std::max(p1.y, p2.y);
  TPoliLinea2D borde;
  borde.Anyade(vector2D(xmin, ymin));
  borde.Anyade(vector2D(xmax, ymin));
  borde.Anyade(vector2D(xmax, ymax));
  borde.Anyade(vector2D(xmin, ymax));
  // The first corner is repeated to close the line; without it the left edge would be missing.
  borde.Anyade(vector2D(xmin, ymin));
  vector3D pa = Proyecta(proj, a), pb = Proyecta(proj, b);
  segmento2D s;
  s.SetExtremos(vector2D(pa.x, pa.y), vector2D(pb.x, pb.y));
  vector2D x;
  if (!::Interseccion(borde, s, x)) return false;
  TPuntoCoordE e;
  if (!proj.Proyeccion_a_Coords(vector3D(x.x, x.y, 0), e, -1)) return false;
  out = e.coord(-1);
  return true;
}

TRectCoord Interseccion_Rect_Coord(const TRectCoord& A, const TRectCoord& B, TProyector& proj) {
  TRectCoord r;
  if (!A.lleno || !B.lleno) return r;
  vector3D asw = Proyecta(proj, A.ExtremoSW()), ane = Proyecta(proj, A.ExtremoNE());
  vector3D bsw = Proyecta(proj, B.ExtremoSW()), bne = Proyecta(proj, B.ExtremoNE());
  // The overlap runs from the larger of the lower ends to the smaller of the upper ones: 0 to 10
  // and 6 to 15 give 6 to 10. No axis is sorted here, so the projection must place south-west
  // corners at the lower left.
  vector3D lo(std::max(asw.x, bsw.x), std::max(asw.y, bsw.y), 0);
  vector3D hi(std::min(ane.x, bne.x), std::min(ane.y, bne.y), 0);
  // Separate boxes return an empty rectangle; boxes that only touch go on and give a filled one
  // with no width or height.
  if (lo.x > hi.x || lo.y > hi.y) return r;
  TPuntoCoordE a, b;
  if (!proj.Proyeccion_a_Coords(lo, a, -1) || !proj.Proyeccion_a_Coords(hi, b, -1)) return r;
  r.extremo_sw = a.coord(-1);
  r.extremo_ne = b.coord(-1);
  r.lleno = true;
  return r;
}

void TRectCoord::Exporta_Rect(TRectIGd& r, TProyector& proj) const {
  vector3D a = Proyecta(proj, ExtremoSW()), b = Proyecta(proj, ExtremoNE());
  r.left = std::min(a.x, b.x);
  r.right = std::max(a.x, b.x);
  r.bottom = std::min(a.y, b.y);
  r.top = std::max(a.y, b.y);
}

void TRectCoord::Importa_Rect(const TRectIGd& r, TProyector& proj, int datum) {
  TPuntoCoordE a, b;
  // The top-left and bottom-right corners are read, which is the other diagonal; Incrementa sorts
  // out the minimum and maximum of each axis. Both points are taken to the internal datum before
  // they enter, and Vacia keeps the old area from being merged in.
  proj.Proyeccion_a_Coords(vector3D(r.left, r.top, 0), a, datum);
  proj.Proyeccion_a_Coords(vector3D(r.right, r.bottom, 0), b, datum);
  TPuntoCoord pa = a.coord(datum), pb = b.coord(datum);
  pa.Convierte_Datum(datum, -1);
  pb.Convierte_Datum(datum, -1);
  Vacia();
  Incrementa(pa, 0, true);
  Incrementa(pb, 0, true);
}

// Copies the corners' raw x and y without projecting, so the units are those of the corner type.
// Normalizate then orders the sides.
void TRectCoord::Exporta_Rect_Dir(TRectIGd& r) const {
  r.left = extremo_sw.xy.x;
  r.right = extremo_ne.xy.x;
  r.top = extremo_ne.xy.y;
  r.bottom = extremo_sw.xy.y;
  r.Normalizate();
}

void TRectCoord::Importa_LatLon84(double lon_w, double lat_s, double lon_e, double lat_n) {
  TPuntoGrados sw(lon_w, lat_s, 0), ne(lon_e, lat_n, 0);
  // The input is in datum 0, so the transformation is skipped when that is also the internal one.
  // The corners are stored in the order given.
  int interno = Datum_Interno_Coord();
  if (interno != 0) {
    DString error;
    Transforma_Grados_Datum(sw, 0, interno, error);
    Transforma_Grados_Datum(ne, 0, interno, error);
  }
  extremo_sw = sw;
  extremo_ne = ne;
  lleno = true;
}

void TRectCoord::Exporta_LatLon84(double& lon_w, double& lat_s, double& lon_e, double& lat_n) const {
  // An empty rectangle writes four zeros, so the outputs are set on every path. Otherwise the
  // datum change is made on copies and the rectangle keeps its own.
  if (!lleno) {
    lon_w = lat_s = lon_e = lat_n = 0;
    return;
  }
  TPuntoCoord sw = ExtremoSW(), ne = ExtremoNE();
  sw.Convierte_Datum(-1, 0);
  ne.Convierte_Datum(-1, 0);
  lon_w = sw.Lon();
  lat_s = sw.Lat();
  lon_e = ne.Lon();
  lat_n = ne.Lat();
}

void TRectCoord::Exporta_LatLon84(TRectIGd& r) const {
  // The fields are passed by reference in the order west, south, east, north, so bottom receives
  // the southern latitude and top the northern one.
  Exporta_LatLon84(r.left, r.bottom, r.right, r.top);
}
