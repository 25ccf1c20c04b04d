// Polygons of the polyline class: the inside test, a route taken as a ring, and the
// polyline record of binary files.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vista/IDC_coord.h"

// The projected points must go with the vertices: Reduccion_Douglas_Peucker reuses them when their
// number equals that of the vertices, and would work on the old shape.
void TPolilineaCoords::Vacia() {
  Vacia_Vertices();
  puntos_planos.Vacia();
  rect.Vacia();
}

// Counts the sides crossed by a ray towards greater longitudes; an odd number means inside. In a
// square from 0 to 10, the point (5, 5) crosses just the side at x = 10.
bool TPolilineaCoords::Punto_Interior(const TPuntoCoord& p) const {
  int n = puntos.Numero();
  if (n < 3) return false;
  const double x = p.Lon(), y = p.Lat();
  bool dentro = false;
  // j trails i by one and starts at the last vertex, so the closing side is tested even when the
  // first vertex is not repeated.
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = puntos[i].Lon(), yi = puntos[i].Lat();
    const double xj = puntos[j].Lon(), yj = puntos[j].Lat();
    // On the side itself (within the coordinates' own resolution): inside.
    double cruz = (xj - xi) * (y - yi) - (yj - yi) * (x - xi);
    if (std::fabs(cruz) <= 1e-12 && x >= std::min(xi, xj) - 1e-9 && x <= std::max(xi, xj) + 1e-9 &&
        y >= std::min(yi, yj) - 1e-9 && y <= std::max(yi, yj) + 1e-9)
      return true;
    // One end must be above y and the other not, so a vertex lying exactly at y is not counted
    // twice. It also rules out horizontal sides, for which the division would be by zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) dentro = !dentro;
  }
  return dentro;
}

bool TPolilineaCoords::Importa_Poligono_Ruta(const Vector<TPuntoCoord>& vertices_ruta) {
  Vacia();
  for (int i = 0; i < vertices_ruta.Numero(); i++)
    if (vertices_ruta.Existe(i)) puntos.Anyade(vertices_ruta[i]);
  // A polygon or zone keeps its type; other types become a polygon, since the route is taken as a
  // ring.
  if (tipo_linea != TIPO_LINEA_POLIGONO && tipo_linea != TIPO_LINEA_ZONA_UTIL) tipo_linea = TIPO_LINEA_POLIGONO;
  Crea_Rects();
  return puntos.Numero() >= 3;
}

// Returns 0 when nothing is filled: too few points, no buffer or a ring outside the view.
// Otherwise it is the rasterizer's answer, or 1 with other back ends.
int TPolilineaCoords::Pinta_Relleno(IDCcoord& dc, const TAttrLines& at) {
  const int n = puntos.Numero();
  if (n < 3) return 0;
  TPointIG* pts = dc.SetBufferPoints(n);
  if (!pts) return 0;
  int k = 0;
  int minx = 0, maxx = 0, miny = 0, maxy = 0;
  for (int i = 0; i < n; i++) {
    if (!puntos.Existe(i)) continue;
    TPointIG p;
    if (!dc.cvar(puntos[i], p)) continue;
    // Vertices falling on the same pixel as the previous one are dropped, so a ring that shrinks
    // to fewer than 3 pixels is not painted.
    if (k > 0 && pts[k - 1].x == p.x && pts[k - 1].y == p.y) continue;
    if (k == 0) {
      minx = maxx = p.x;
      miny = maxy = p.y;
    } else {
      minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
      miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    pts[k++] = p;
  }
  if (k < 3) return 0;
  const TRectIG vista = dc.GetClientRect();
  // Right and bottom lie outside the view: with a width of 800, a ring starting at x = 800 is
  // skipped and one ending at x = 0 is still painted.
  if (maxx < vista.left || minx >= vista.right || maxy < vista.top || miny >= vista.bottom) return 0;
  // Set before the fill because the rasterizer is handed its current brush pixel.
  dc.SetBrush(TColorIG(at.color));
  TRasterizerQRB16s* ras = dc.OpenGLActivado() ? nullptr : dc.Rasterizer();
  // The software rasterizer tells a ring that covers the whole buffer (and only tests it in
  // stencil mode 3); other back ends just fill.
  if (ras) return ras->PolygonY(pts, k, ras->brushPixel, false, 0);
  dc.Polygon(pts, k, false);
  return 1;
}

// Writes the bits of the double from the lowest byte up by shifts, so the file does not depend on
// the byte order of the machine. Lee_f64 undoes it.
static void Pon_f64(TFicheroQRB& f, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  unsigned char b[8];
  for (int i = 0; i < 8; i++) b[i] = (unsigned char)(u >> (8 * i));
  f.PonTokenBin(b, 8);
}

static bool Lee_f64(TFicheroQRB& f, double& v) {
  unsigned char b[8];
  if (!f.LeeTokenBin(b, 8)) return false;
  uint64_t u = 0;
  for (int i = 0; i < 8; i++) u |= (uint64_t)b[i] << (8 * i);
  std::memcpy(&v, &u, 8);
  return true;
}

// The record is a 32-bit count followed by a longitude and a latitude of 8 bytes each per point,
// in degrees.
bool TPolilineaCoords::Guarda_Fitx(TFicheroQRB& f, EProyeccion) const {
  // Counts the slots in use, because the reader expects exactly as many pairs as the count says.
  int n = 0;
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) n++;
  f.Pon_i32(n);
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    Pon_f64(f, puntos[i].Lon());
    Pon_f64(f, puntos[i].Lat());
  }
  return true;
}

// The previous content is dropped at once, so after a failure the entity is empty and not as it
// was.
bool TPolilineaCoords::Lee_Fitx(TFicheroQRB& f, EProyeccion, DString* err) {
  Vacia();
  int32_t n = 0;
  if (!f.Lee_i32(n)) {
    if (err) *err = "Error reading polyline: truncated record";
    return false;
  }
  // A file in memory may not know its size: then a bound on the count keeps the allocation
  // sane and a short record still fails on the reads below.
  int64_t tamanyo = f.FileSize64();
  int64_t quedan = tamanyo > 0 ? tamanyo - f.PosActual64() : (int64_t)1000000 * 16;
  // Each point takes 16 bytes, so 3 points need 48 left in the file. The product is made in 64
  // bits, where a large count cannot overflow.
  if (n < 0 || (int64_t)n * 16 > quedan) {
    if (err) {
      *err = "Error reading polyline: wrong number of points ";
      *err << (int)n;
    }
    return false;
  }
  puntos.Num_Maximo(n);
  for (int i = 0; i < n; i++) {
    double lon, lat;
    if (!Lee_f64(f, lon) || !Lee_f64(f, lat)) {
      Vacia();
      if (err) *err = "Error reading polyline: truncated record";
      return false;
    }
    TPuntoCoord p;
    p = TPuntoGrados(lon, lat);
    puntos.Anyade(p);
  }
  Crea_Rects();
  return true;
}

// Fails without reading, so the file position does not move.
bool TPolilineaCoords::Lee_Fitx_Polig(TFicheroQRB&, EProyeccion, bool, DString* err) {
  if (err) *err = "Error reading polygon: old polygon form (record version 8 or older) not supported";
  return false;
}

// Skips lines up to the next one that begins with '<' and steps back to its start, so that the
// caller can read it.
bool TCapasPolilineasMain::Lee_IMP(TFicheroQRB& f, const char*) {
  DString linea;
  for (;;) {
    int64_t pos = f.PosActual64();
    f.get_linea(linea);
    if (linea.strlen() == 0) break;  // end of the file
    if (linea[0] == '<') {
      f.Posicionate64(pos);
      break;
    }
  }
  return true;
}

// ---- vector map entities

void TPolilineaCoords::CalculaPolyCounts(bool reset) {
  const int n = puntos.Numero();
  // Without reset the counts stand and the last ring absorbs the remaining points: 10 points with
  // counts 4 and 3 become 4 and 6. With reset, the branch below makes them a ring of their own: 4,
  // 3, 3.
  if (!reset && !anillos.empty()) {
    int suma = 0;
    for (int32_t a : anillos) suma += a;
    if (suma < n) anillos.back() += n - suma;
    return;
  }
  // Islands marked while reading stand; the last ring takes the points after them.
  if (!anillos.empty()) {
    int suma = 0;
    for (int32_t a : anillos) suma += a;
    if (suma < n) anillos.push_back(n - suma);
    return;
  }
  // A ring closes where a vertex repeats the ring's first one.
  int ini = 0;
  for (int i = 1; i < n; i++) {
    // The distance of 3 asks for a triangle plus its closing vertex. For A B C A D E F D, vertex 3
    // closes a ring of 4, and the next ring starts at vertex 4.
    if (i - ini >= 3 && puntos.Existe(i) && puntos.Existe(ini) && puntos[i] == puntos[ini]) {
      anillos.push_back(i - ini + 1);
      ini = i + 1;
      i = ini;
    }
  }
  if (ini < n) anillos.push_back(n - ini);
  if (anillos.size() <= 1) anillos.clear();  // one ring needs no counts
}

// Closes the ring formed by the points added since the last mark. A second call without new points
// adds nothing, so no zero count gets in.
void TPolilineaCoords::PolyCounts_NewIsland() {
  int suma = 0;
  for (int32_t a : anillos) suma += a;
  if (puntos.Numero() > suma) anillos.push_back(puntos.Numero() - suma);
}

// Created on first use, so entities without routing data carry just an empty pointer.
TExtRoutingInfo& TPolilineaCoords::Act_Routing() {
  if (!ruta) ruta.reset(new TExtRoutingInfo());
  return *ruta;
}

// Mode 3 sorts by latitude, mode 2 puts polygons in the order of their layers, and other modes
// just put polygons ahead of the rest. Stable sorting keeps the former order among equals.
void TCjtoPolilineasCoords::Reordena_Poligonos(int modo) {
  std::vector<TPolilineaCoords*> todas;
  for (int i = 0; i < lineas.Numero(); i++)
    if (lineas.Existe(i)) todas.push_back(&lineas[i]);
  std::map<int, int> orden;  // layer id -> position among the main layers
  for (int i = 0; i < capas.Numero(); i++)
    if (capas.Existe(i)) orden.emplace(capas[i].id, i);
  auto Rango = [&](const TPolilineaCoords* l) {
    // The ranks leave room for two groups at the end: polygons whose layer is not among the main
    // ones, then entities that are not polygons.
    if (l->tipo_linea != TIPO_LINEA_POLIGONO) return 1 << 30;
    if (modo != 2) return 0;
    auto it = orden.find(l->capa_id);
    return it == orden.end() ? (1 << 29) : it->second;
  };
  if (modo == 3) {
    // By the latitude of the first point; entities without points last.
    auto Lat = [](const TPolilineaCoords* l) {
      return l->Numero_Puntos() > 0 ? (int64_t)l->Punto(0).lat : ((int64_t)1 << 40);
    };
    std::stable_sort(todas.begin(), todas.end(),
                     [&](const TPolilineaCoords* a, const TPolilineaCoords* b) { return Lat(a) < Lat(b); });
  } else {
    std::stable_sort(todas.begin(), todas.end(),
                     [&](const TPolilineaCoords* a, const TPolilineaCoords* b) { return Rango(a) < Rango(b); });
  }
  // Empties the list without deleting the entities, which todas still points to and which are
  // added back in the new order.
  lineas.Vacia(false);
  for (TPolilineaCoords* l : todas) lineas.Anyade(*l);
  // The selection was kept as indexes, which now belong to other entities.
  linea_select = vertice_select = vertice_select_fin = -1;
}
