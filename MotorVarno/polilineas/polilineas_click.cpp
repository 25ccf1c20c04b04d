// The edits the map window makes on a polyline set under the pointer: growing, inserting,
// moving vertices, freehand strokes, the vertex range and the drawing of the edited line.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// Turns pointer positions into edits of the current line and draws that line while it is edited.
// The searches find the vertex or line under the pointer, the selection methods record a vertex
// range, and the click and stroke methods change vertices there, then renew the line's rectangle
// and call TeModifique, in that order. They share linea_select, vertice_select, vertice_select_fin
// and segmento_insercion, which are indexes and so must be set again whenever vertices come or go.
// The view's cvar takes ground to pixel and cvar_inv pixel to ground; either may fail, and the
// point is then left out.
int Manhattan(const TPointIG& a, const TPointIG& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Metres east and north of o, on the plane tangent at o (enough for the few pixels of a
// pointer search).
void Plano(const TPuntoCoord& o, const TPuntoCoord& p, double& x, double& y) {
  // Metres in one degree of a great circle. East-west distances shrink by the cosine of o's
  // latitude: at 60 degrees a degree of longitude counts half.
  const double m = radio_tierra_distancias * 3.141592653589793 / 180;
  x = (p.Lon() - o.Lon()) * m * std::cos(o.Lat() * 3.141592653589793 / 180);
  y = (p.Lat() - o.Lat()) * m;
}

// The pixel distance from p to the segment a-b.
double Dist_Segmento_Pixel(const TPointIG& p, const TPointIG& a, const TPointIG& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular as a fraction of a-b, held to 0..1 so that it stays on the
  // segment; a segment of no length uses a.
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  // Adds the two axis distances, the same measure Manhattan gives for vertices, so both compare
  // with one tolerance. For p (5,4) and the segment (0,0)-(10,0), t is 0.5 and the result 4.
  return std::fabs(p.x - (a.x + t * dx)) + std::fabs(p.y - (a.y + t * dy));
}

}  // namespace

// ---------------------------------------------------------------- one line

bool TPolilineaCoords::Complex_Punto_Doble(int indice, int& otro) const {
  const int n = puntos.Numero();
  otro = -1;
  if (indice < 0 || indice >= n) return false;
  const bool anillo = tipo_linea == TIPO_LINEA_POLIGONO && n > 1 && puntos[0] == puntos[n - 1];
  for (int j = 0; j < n; j++) {
    if (j == indice || !(puntos[j] == puntos[indice])) continue;
    // Skips just the closing pair and goes on looking: in a ring of vertices 0..4, index 0 does
    // not match 4 but still matches a vertex 2 at the same place.
    if (anillo && ((j == 0 && indice == n - 1) || (j == n - 1 && indice == 0))) continue;
    otro = j;
    return true;
  }
  return false;
}

bool TPolilineaCoords::Localiza_Segmento_Polilinea(const TPuntoCoord& p, int& a, int& b, double dist_max,
                                                   unsigned short, TPuntoCoord* cercano) const {
  const int n = puntos.Numero();
  a = b = -1;
  if (n < 2 || !p.Rellenado()) return false;
  double mejor = -1, mejor_t = 0;
  for (int i = 0; i + 1 < n; i++) {
    double ax, ay, bx, by;
    Plano(p, puntos[i], ax, ay);
    Plano(p, puntos[i + 1], bx, by);
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    // The plane is centred on p, so p is the origin and the usual (p - a) · d becomes -(a · d).
    double t = l2 > 0 ? -(ax * dx + ay * dy) / l2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    const double d = std::hypot(ax + t * dx, ay + t * dy);
    // Strictly nearer, so when p lies on a vertex shared by two segments the earlier segment is
    // kept.
    if (mejor < 0 || d < mejor) {
      mejor = d;
      mejor_t = t;
      a = i;
    }
  }
  // b is still -1 here, so a failed search leaves both indexes at -1 and cercano untouched.
  if (dist_max > 0 && mejor > dist_max) {
    a = -1;
    return false;
  }
  b = a + 1;
  if (cercano) cercano->InterpolaCoord(puntos[a], mejor_t, puntos[b]);
  return true;
}

// ---------------------------------------------------------------- the set

bool TCjtoPolilineasCoords::Click_Crecer_Linea(const TPuntoCoord& p, int linea, int vertice, IDCcoord*, bool) {
  TPolilineaCoords* l = Linea_Actual();
  if (!l) return false;
  if (l->tipo_linea == TIPO_LINEA_PUNTO && l->Numero_Puntos() >= 1) return false;
  TPuntoCoord q = p;
  if (lineas.Existe(linea) && lineas[linea].puntos.Existe(vertice)) q = lineas[linea].Punto(vertice);
  if (!q.Rellenado()) return false;
  const int n = l->Numero_Puntos();
  // A line of one vertex grows at its end even with vertex 0 selected. The new vertex becomes the
  // selected one, so repeated clicks go on from the same end.
  const int pos = (vertice_select == 0 && n > 1) ? 0 : n;
  const int i = l->Inserta_Vertice(pos, q, nullptr);
  vertice_select = i;
  vertice_select_fin = -1;
  segmento_insercion[0] = segmento_insercion[1] = -1;
  l->Crea_Rects();
  TeModifique();
  return true;
}

bool TCjtoPolilineasCoords::Click_Crecer_Linea_Insert(const TPuntoCoord& p, int linea, IDCcoord*, bool) {
  if (!lineas.Existe(linea) || !p.Rellenado()) return false;
  TPolilineaCoords& l = lineas[linea];
  if (l.tipo_linea == TIPO_LINEA_PUNTO && l.Numero_Puntos() >= 1) return false;
  int pos;
  // The insertion segment goes before the selected vertex: (3, 4) inserts at 4 and (0, -1) at 0.
  // It is cleared below, so the next click inserts after the vertex just added.
  if (linea == linea_select && segmento_insercion[0] >= 0)
    pos = segmento_insercion[1] < 0 ? 0 : segmento_insercion[0] + 1;
  else if (linea == linea_select && vertice_select >= 0)
    pos = vertice_select + 1;
  else if (l.Numero_Puntos() == 0)
    pos = 0;
  else
    return false;
  const int i = l.Inserta_Vertice(pos, p, nullptr);
  linea_select = linea;
  vertice_select = i;
  vertice_select_fin = -1;
  segmento_insercion[0] = segmento_insercion[1] = -1;
  l.Crea_Rects();
  TeModifique();
  return true;
}

bool TCjtoPolilineasCoords::Click_Mover_Linea(const TPointIG& pixel, int linea, int vertice, IDCcoord& vista,
                                              bool iman) {
  TPolilineaCoords* l = Linea_Actual();
  if (!l || !l->puntos.Existe(vertice_select)) return false;
  TPuntoCoord destino;
  // A vertex inside the moving range cannot be its own magnet; the pointer's ground position is
  // used instead.
  const bool propio = linea == linea_select && vertice >= vertice_select && vertice <= Ultimo_Vertice_Select();
  if (iman && !propio && lineas.Existe(linea) && lineas[linea].puntos.Existe(vertice))
    destino = lineas[linea].Punto(vertice);
  else if (!vista.cvar_inv(pixel, destino))
    return false;
  if (!destino.Rellenado()) return false;
  const TPuntoCoord origen = l->Punto(vertice_select);
  // Taken in 64 bits, as the difference of two 32-bit coordinates may not fit in 32.
  const int64_t dlon = (int64_t)destino.lon - origen.lon, dlat = (int64_t)destino.lat - origen.lat;
  if (dlon == 0 && dlat == 0) return false;
  const int fin = std::min(Ultimo_Vertice_Select(), l->Numero_Puntos() - 1);
  // The first selected vertex lands on destino and the rest follow by the same offset, which keeps
  // the range's shape unless the latitude limit below stops a vertex.
  for (int v = vertice_select; v <= fin; v++) {
    TPuntoCoord q = l->Punto(v);
    q.lon = (int32_t)(q.lon + dlon);
    q.lat = (int32_t)std::max<int64_t>(-(1 << 30) + 1, std::min<int64_t>((1 << 30) - 1, q.lat + dlat));
    l->Mueve_Vertice(v, q);
  }
  l->Crea_Rects();
  TeModifique();
  return true;
}

bool TCjtoPolilineasCoords::EliminaP(TPolilineaCoords* linea) {
  // The line is found by address, not by content. Elimina deletes it, so the caller's pointer is
  // dead after a true answer.
  const int i = Busca_Linea(linea);
  if (i < 0) return false;
  Elimina(i);
  TeModifique();
  return true;
}

bool TCjtoPolilineasCoords::Incluye_Polilinea_Dragada(const VectorP<vector3D>& puntos, IDCcoord& vista,
                                                      const TPointIG&, int) {
  TPolilineaCoords* l = Linea_Actual();
  if (!l) return false;
  Vector<TPuntoCoord> trazo{0, 32};
  std::vector<TPointIG> pixeles;
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    const vector3D& v = puntos[i];
    TPuntoCoord c;
    if (!vista.cvar_inv(vector2D(v.x, v.y), c) || !c.Rellenado()) continue;
    c.altura = (float)v.z;
    trazo.Anyade(c);
    // Grows in step with trazo, so front and back are the pixels of the stroke's first and last
    // usable points.
    pixeles.push_back(TPointIG((int)v.x, (int)v.y));
  }
  const int k = trazo.Numero();
  if (k == 0) return false;
  const int n = l->Numero_Puntos();
  // The vertices of the line nearest the stroke's ends, when they are near enough to mean
  // that the stroke redraws the part between them.
  const int tolerancia = 20;
  // Starting one above the tolerance lets the strict comparisons below accept a distance of
  // exactly 20 and nothing farther.
  int ini = -1, fin = -1, dini = tolerancia + 1, dfin = tolerancia + 1;
  for (int v = 0; v < n; v++) {
    TPointIG q;
    if (!vista.cvar(l->Punto(v), q)) continue;
    const int a = Manhattan(q, pixeles.front()), b = Manhattan(q, pixeles.back());
    if (a < dini) dini = a, ini = v;
    if (b < dfin) dfin = b, fin = v;
  }
  if (n > 0 && ini >= 0 && fin >= 0 && ini != fin) {
    // A stroke drawn against the line's direction goes in last point first. Three points from near
    // vertex 5 to near vertex 2 replace vertices 2..5, both included, and vertex 4 ends up
    // selected.
    const bool invertido = ini > fin;
    const int desde = std::min(ini, fin), hasta = std::max(ini, fin);
    l->Elimina_Vertices(desde, hasta);
    for (int i = 0; i < k; i++) l->Inserta_Vertice(desde + i, trazo[invertido ? k - 1 - i : i], nullptr);
    vertice_select = desde + k - 1;
  } else if (n > 0 && ini == 0 && fin != 0 && n > 1) {
    // Near the start only: the stroke leads into the line from outside.
    for (int i = 0; i < k; i++) l->Inserta_Vertice(0, trazo[i], nullptr);
    // Each point went in at index 0, so the stroke now stands reversed and its last point is the
    // line's new first vertex, ready to grow from.
    vertice_select = 0;
  } else {
    // Takes an empty line, a stroke near no vertex and one whose two ends match the same vertex;
    // the points are appended in the order drawn.
    for (int i = 0; i < k; i++) l->Inserta_Vertice(l->Numero_Puntos(), trazo[i], nullptr);
    vertice_select = l->Numero_Puntos() - 1;
  }
  vertice_select_fin = -1;
  l->Crea_Rects();
  TeModifique();
  return true;
}

bool TCjtoPolilineasCoords::Lineas_Interseccionables(int a, int b) const {
  if (!lineas.Existe(a) || !lineas.Existe(b)) return false;
  // Answered before the kinds are looked at, so a point entity passes when compared with itself.
  if (a == b) return true;
  const TPolilineaCoords& la = lineas[a];
  const TPolilineaCoords& lb = lineas[b];
  if (la.tipo_linea == TIPO_LINEA_PUNTO || lb.tipo_linea == TIPO_LINEA_PUNTO) return false;
  return la.tipo_linea == lb.tipo_linea;
}

bool TCjtoPolilineasCoords::Localiza_Vertice_Pixel(IDCcoord& vista, const TPointIG& p, int tolerancia, int& linea,
                                                   int& vertice) {
  linea = vertice = -1;
  int mejor = tolerancia + 1;
  double mejor_seg = tolerancia + 1;
  int linea_seg = -1;
  for (int i = 0; i < lineas.Numero(); i++) {
    if (!lineas.Existe(i)) continue;
    TPolilineaCoords& l = lineas[i];
    TPointIG anterior;
    bool hay_anterior = false;
    for (int v = 0; v < l.Numero_Puntos(); v++) {
      TPointIG q;
      if (!vista.cvar(l.Punto(v), q)) {
        // Breaks the chain, so that no segment is measured between two vertices that are not
        // neighbours.
        hay_anterior = false;
        continue;
      }
      const int d = Manhattan(q, p);
      if (d < mejor) mejor = d, linea = i, vertice = v;
      if (hay_anterior) {
        const double s = Dist_Segmento_Pixel(p, anterior, q);
        if (s < mejor_seg) mejor_seg = s, linea_seg = i;
      }
      anterior = q;
      hay_anterior = true;
    }
  }
  // A vertex within tolerance wins even where a segment is nearer, which lets vertices be grabbed
  // on top of their own line; vertice stays -1 for a segment hit.
  if (linea >= 0) return true;
  if (linea_seg >= 0) {
    linea = linea_seg;
    return true;
  }
  return false;
}

bool TCjtoPolilineasCoords::Set_Modo_Edit_Polilinea_Shift(int linea, int vertice, IDCcoord*) {
  if (linea != linea_select || !lineas.Existe(linea) || !lineas[linea].puntos.Existe(vertice)) return false;
  // With nothing selected yet, the given vertex serves as both ends of the range.
  Selecciona_Vertices(linea, vertice_select >= 0 ? vertice_select : vertice, vertice);
  return true;
}

bool TCjtoPolilineasCoords::Set_Modo_Edit_Polilinea_Rect(const TRectIG& r, IDCcoord& dc) {
  TPolilineaCoords* l = Linea_Actual();
  if (!l) return false;
  int primero = -1, ultimo = -1;
  for (int v = 0; v < l->Numero_Puntos(); v++) {
    TPointIG q;
    if (!dc.cvar(l->Punto(v), q) || q.x < r.left || q.x >= r.right || q.y < r.top || q.y >= r.bottom) continue;
    if (primero < 0) primero = v;
    // Only the first and last hits are kept, so vertices between them are selected even outside
    // the rectangle: hits at 2 and 6 select 2..6.
    ultimo = v;
  }
  if (primero < 0) return false;
  Selecciona_Vertices(linea_select, primero, ultimo);
  return true;
}

void TCjtoPolilineasCoords::Pinta__Sels(IDCcoord& dc, int) {
  TPolilineaCoords* l = Linea_Actual();
  if (!l) return;
  std::vector<TPointIG> pts;
  for (int v = 0; v < l->Numero_Puntos(); v++) {
    TPointIG q;
    // A vertex that does not project is dropped, and the polyline joins the vertices on either
    // side of it directly.
    if (dc.cvar(l->Punto(v), q)) pts.push_back(q);
  }
  dc.SetPen(TColorIG(0x0000FF), 2, 0);
  if (pts.size() >= 2) dc.Polyline(pts.data(), (int)pts.size(), nullptr, 2, false);
  dc.SetBrush(TColorIG(0xFFFFFF));
  for (int v = 0; v < l->Numero_Puntos(); v++) {
    TPointIG q;
    if (!dc.cvar(l->Punto(v), q)) continue;
    // The test for 0 or more is needed because every v passes the lower bound when vertice_select
    // is -1.
    const bool sel = v >= vertice_select && v <= Ultimo_Vertice_Select() && vertice_select >= 0;
    dc.SetBrush(TColorIG(sel ? 0x0000FF : 0xFFFFFF));
    dc.Rectangle(q.x - 3, q.y - 3, q.x + 4, q.y + 4);
  }
  dc.RestoreBrush();
  dc.RestorePen();
}

void TCjtoPolilineasCoords::Pinta_Nivel_Over(IDCcoord& dc, const TPointIG& p, bool, int64_t iman_linea,
                                             int iman_vertice, bool agarrado) {
  TPolilineaCoords* l = Linea_Actual();
  if (!l || l->Numero_Puntos() == 0) return;
  TPointIG destino = p;
  if (lineas.Existe((int)iman_linea) && lineas[(int)iman_linea].puntos.Existe(iman_vertice)) {
    TPointIG q;
    // If the magnet's vertex does not project, the band still ends at the pointer.
    if (dc.cvar(lineas[(int)iman_linea].Punto(iman_vertice), q)) destino = q;
  }
  std::vector<int> desde;
  const int n = l->Numero_Puntos();
  if (agarrado && vertice_select >= 0) {
    // The band starts from the vertices just outside the range: with 4..6 grabbed in a line of 10
    // these are 3 and 7. A range that reaches an end of the line has one, and a whole line none.
    if (vertice_select > 0) desde.push_back(vertice_select - 1);
    if (Ultimo_Vertice_Select() + 1 < n) desde.push_back(Ultimo_Vertice_Select() + 1);
  } else if (segmento_insercion[0] >= 0) {
    desde.push_back(segmento_insercion[0]);
    if (segmento_insercion[1] >= 0) desde.push_back(segmento_insercion[1]);
  } else {
    // With no vertex selected the band starts at the last vertex, the end where Click_Crecer_Linea
    // would add the point.
    desde.push_back(vertice_select == 0 && n > 1 ? 0 : (vertice_select >= 0 ? vertice_select : n - 1));
  }
  dc.SetPen(TColorIG(0x0000FF), 1, 2);
  for (int v : desde) {
    TPointIG q;
    // The indexes come from stored selection state, so they are checked against the present vertex
    // count before use.
    if (v >= 0 && v < n && dc.cvar(l->Punto(v), q)) dc.Line(q, destino, 0);
  }
  dc.RestorePen();
}
