// The calibration of a map: projected positions of the points, the fit of the two
// plane-picture matrices, the conversions between picture, plane and coordinates, the
// useful area and the quality computations (residual, best UTM zone, angles, whole world).
#include <cfloat>
#include <cmath>
#include <vector>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "Proyecciones/proyeccion_virtual.h"

// Inverse of an affine matrix (third row 0, 0, 1). TMatriz3::Inversa refuses determinants
// below 1e-12, which a picture of a few hundred pixels over the world in metres reaches.
static bool Inversa_Afin(const TMatriz3& m, TMatriz3& inv) {
  double a = m.m[0][0], b = m.m[0][1], c = m.m[0][2];
  double d = m.m[1][0], e = m.m[1][1], f = m.m[1][2];
  double det = a * e - b * d;
  if (!std::isfinite(det) || det == 0) return false;
  double escala = std::fabs(a) + std::fabs(b) + std::fabs(d) + std::fabs(e);
  // The limit grows with the square of the entries, so a tiny uniform scale passes and a nearly
  // singular matrix fails. With a = e = 1e-5 and b = d = 0, det is 1e-10 against a limit of 4e-24.
  if (std::fabs(det) < 1e-14 * escala * escala) return false;
  TMatriz3 r;
  r.m[0][0] = e / det;
  r.m[0][1] = -b / det;
  r.m[0][2] = (b * f - e * c) / det;
  r.m[1][0] = -d / det;
  r.m[1][1] = a / det;
  r.m[1][2] = (d * c - a * f) / det;
  // The result is built in r and copied at the end, so a false return leaves inv untouched and m
  // and inv may be the same matrix.
  inv = r;
  return true;
}

// The list can have gaps, so the slot is tested before the point in it is read.
static bool Usable(const TPuntosUnion& l, int i) { return l.Existe(i) && l[i].Correcto(); }

// Fills proyectado of the usable points from their coordinates, which Crea_Matriz then fits. With
// fewer than two entries in the list it returns false and leaves err as it was.
bool TChartBase::Calcula_Proyecciones_Calibracion(DString& err) {
  if (Puntos.Numero() < 2) return false;
  try {
    EProyeccion k = Proyeccion.Get_Proyeccion();
    // A zone number of zero or less counts as not chosen; the zone is then taken from the mean
    // position of the points, provided at least two of them convert to degrees.
    if ((k == PROY_UTM || k == PROY_DEFAULT) && Proyeccion.Get_Zona_UTM().numero <= 0) {
      double lon = 0, lat = 0;
      int n = 0;
      for (int i = 0; i < Puntos.Numero(); i++) {
        if (!Usable(Puntos, i)) continue;
        TPuntoGrados g;
        if (!Puntos[i].coordenadas.A_Grados(g, Datum)) continue;
        lon += g.x;
        lat += g.y;
        n++;
      }
      if (n >= 2) {
        TPuntoCoord medio;
        medio = TPuntoGrados(lon / n, lat / n);
        Proyeccion.SetZonaOptima(medio);
      }
    }
    // This changes the member itself, so the later fit in Crea_Matriz sees the axes mode too.
    if (k == PROY_LATLON && Puntos.Numero() == 2) Modo_Transf = MODI_TRANSF_EJES;
    int usables = 0;
    for (int i = 0; i < Puntos.Numero(); i++) {
      if (!Usable(Puntos, i)) continue;
      usables++;
      // In this mode the projected positions are the input and must not be overwritten; the point
      // still counts as usable.
      if (Puntos_En_Proyeccion == 1) continue;
      TPuntoUnion& p = Puntos[i];
      vector3D v(p.proyectado.x, p.proyectado.y, 0);
      bool ok = Proyeccion.Coords_a_Proyeccion(p.coordenadas, v, Datum);
      p.proyectado = vector2D(v.x, v.y);
      if (!ok) {
        DString proy, punto;
        Proyeccion.Guarda_IMP(proy);
        p.coordenadas.coord(Datum).Coord_a_String_Debug(punto);
        err = "Error calculating projection point: ";
        err << i << "  Projection: " << proy << "  Point: " << punto;
        return false;
      }
    }
    // The test at the top counted list entries, including gaps and incorrect points, so the number
    // that can really be used is checked again here.
    if (usables < 2) {
      err = "Map with wrong calibration points";
      return false;
    }
    return true;
  } catch (...) {
    err = "Undef Error calculating projection points.";
    return false;
  }
}

// Fits plane to picture over the usable points, whose proyectado must already be up to date, and
// derives the opposite matrix from the result.
bool TChartBase::Crea_Matriz() {
  std::vector<vector2D> origen, destino;
  for (int i = 0; i < Puntos.Numero(); i++) {
    if (!Usable(Puntos, i)) continue;
    const TPuntoUnion& p = Puntos[i];
    origen.push_back(p.proyectado + Offset);
    // Picture y grows downwards and the fit works with y upwards, so a point at (100, 50) enters
    // as (100, -50). Each conversion that uses these matrices has to undo or repeat this sign
    // change.
    destino.push_back(vector2D(p.x, -(double)p.y));
  }
  int n = (int)origen.size();
  if (n < 2) return false;
  // The fit works on a copy, so if it fails the current matrix stays in place.
  TMatriz3 m = Matriz_Proy_BMP;
  TModiTransf modo = Modo_Transf == MODI_TRANSF_EJES ? MODI_TRANSF_EJES : MODI_TRANSF_GIRANDO;
  if (!Crea_Matriz_Transf(n, origen.data(), destino.data(), modo, m)) return false;
  Matriz_Proy_BMP = m;
  return Inversa_Afin(Matriz_Proy_BMP, Matriz_BMP_Proy);
}

// Goes from coordinates to the plane, then through the matrix, and finally flips y back to the
// downward direction. If the projection fails, bmp is not written.
bool TChartBase::Coord_a_bitmap(const TPuntoCoord& p, vector2D& bmp) {
  vector2D v(0, 0);
  if (!Proyeccion.Coords_a_Proyeccion(p, v, Datum)) return false;
  bmp = Matriz_Proy_BMP * v;
  bmp.y = -bmp.y;
  return true;
}

bool TChartBase::Proy_a_bitmap(const vector2D& proy, vector2D& bmp) {
  bmp = Matriz_Proy_BMP * proy;
  bmp.y = -bmp.y;
  return true;
}

bool TChartBase::bitmap_a_Proy(const vector2D& bmp, vector3D& proy) {
  // The flip comes before the matrix here, mirroring Proy_a_bitmap, where it comes after.
  vector2D v = Matriz_BMP_Proy * vector2D(bmp.x, -bmp.y);
  proy = vector3D(v.x, v.y, 0);
  return true;
}

bool TChartBase::Coords_a_Proyeccion(const TPuntoCoordE& p, vector2D& proy) {
  vector3D v(0, 0, 0);
  if (!Proyeccion.Coords_a_Proyeccion(p, v, Datum)) return false;
  proy = vector2D(v.x, v.y);
  return true;
}

// The projection works in the map's own Datum; the datum parameter is the one wanted for the
// result.
bool TChartBase::Proyeccion_a_Coords(const vector2D& proy, TPuntoCoordE& p, int datum) {
  if (!Proyeccion.Proyeccion_a_Coords(vector3D(proy.x, proy.y, 0), p, Datum)) return false;
  // While calibrating the picture shows raw projection units in the map's own datum.
  if (!Calibrando) p.Convierte_Datum(Datum, datum);
  return true;
}

bool TChartBase::bitmap_a_Coord(const vector2D& bmp, TPuntoCoordE& p, int datum) {
  vector3D v;
  bitmap_a_Proy(bmp, v);
  return Proyeccion_a_Coords(vector2D(v.x, v.y), p, datum);
}

bool TChartBase::bitmap_a_Coord(const vector2D& bmp, TPuntoCoord& p, int datum) {
  TPuntoCoordE e;
  if (!bitmap_a_Coord(bmp, e, datum)) return false;
  TPuntoGrados g;
  // While calibrating, the previous step left the point in the map's Datum, so the degrees must be
  // requested in that one and not in the caller's.
  if (!e.A_Grados(g, Calibrando ? Datum : datum)) return false;
  p = g;
  // The height is copied after the assignment from degrees, so that the assignment cannot replace
  // it.
  p.altura = e.altura;
  return p.Rellenado();
}

bool TChartBase::bitmap_a_Coord(const TRectIGd& bmp, TRectCoord& r, int datum) {
  vector2D a = Matriz_BMP_Proy * vector2D(bmp.left, -bmp.top);
  vector2D b = Matriz_BMP_Proy * vector2D(bmp.right, -bmp.bottom);
  TRectIGd proy(a, b);
  // The y flip and the matrix can swap the edges, so they are put in order before the rectangle is
  // converted.
  proy.Normalizate();
  if (!Proyeccion.Proyeccion_a_Coords(proy, r, Datum)) return false;
  if (datum != Datum) r.Convierte_Datum(Datum, datum);
  return true;
}

void TChartBase::GetMatrix_Proy_a_bitmap(TMatriz3& m) const {
  // Folds the flip of Proy_a_bitmap into one matrix, relying on a new TMatriz3 being the identity.
  // It multiplies from the left so that the picture y changes sign, not the plane y.
  TMatriz3 volteo;
  volteo.m[1][1] = -1;
  m = volteo * Matriz_Proy_BMP;
}

bool TChartBase::CVar_BMP_a_WIN(IDCcoord& dc, const vector2D& bmp, vector2D& win) {
  if (!dc.Proyeccion()) return false;
  TPuntoCoord c;
  if (!bitmap_a_Coord(bmp, c, -1)) return false;
  return dc.cvar(c, win);
}

void TChartBase::ZonaUtil_a_BMP() {
  if (ZonaUtil.Numero_Vertices() == 0) return;
  ZonaUtil_BMP.Vacia();
  for (int i = 0; i < ZonaUtil.Numero_Vertices(); i++) {
    vector2D b(0, 0);
    Coord_a_bitmap(ZonaUtil.Punto(i), b);
    ZonaUtil_BMP.Anyade(*new vector2D(b));
  }
}

void TChartBase::ZonaUtil_a_Coords() {
  // With no picture outline, the existing coordinates are kept rather than emptied.
  if (ZonaUtil_BMP.Numero() == 0) return;
  ZonaUtil.Vacia();
  bool fallo = false;
  for (int i = 0; i < ZonaUtil_BMP.Numero(); i++) {
    if (!ZonaUtil_BMP.Existe(i)) continue;
    TPuntoCoord c;
    if (!bitmap_a_Coord(ZonaUtil_BMP[i], c, -1)) {
      fallo = true;
      break;
    }
    c.altura = -1;
    ZonaUtil.Anyade_Punto(c);
  }
  // One vertex that cannot be converted discards the whole polygon, so no partial outline remains.
  if (fallo) {
    ZonaUtil.Vacia();
    return;
  }
  ZonaUtil.puntos_planos.Vacia();
  ZonaUtil.Crea_Rects();
  ZonaUtil.tipo_linea = TIPO_LINEA_ZONA_UTIL;
}

void TChartBase::CreaPoligonoZonaUtil() {
  // An outline already present counts as defined; otherwise the four picture corners are used, in
  // order around the edge. With a negative size no corners are added, and the conversion below
  // then has nothing to do if the outline is empty.
  if (ZonaUtil_BMP.Numero() > 0) {
    ZonaUtil_Definida = 1;
  } else if (BitmapWidth >= 0 && BitmapHeight >= 0) {
    double w = BitmapWidth, h = BitmapHeight;
    const vector2D esquinas[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (const vector2D& e : esquinas) ZonaUtil_BMP.Anyade(*new vector2D(e));
    ZonaUtil_Definida = 0;
  }
  ZonaUtil_a_Coords();
}

// ---- TMapa: quality of the calibration

// Picture pixels per metre from the first two calibration points, as the map's scale is
// computed before its picture is open; 1 while calibrating.
static double Escala_Calibracion_pixM(TMapa& m) {
  if (m.Calibrando) return 1;
  if (!m.Puntos.Existe(0) || !m.Puntos.Existe(1)) return 1;
  const TPuntoUnion &a = m.Puntos[0], &b = m.Puntos[1];
  double dp = vector2D(a.x - b.x, a.y - b.y).norma();
  double dq = (a.proyectado - b.proyectado).norma();
  // Outside whole-world maps, the plane distance is corrected by the mean of the two scale factors
  // at the first point.
  if (!m.Mapa_Mundial) {
    double kx = 1, ky = 1;
    m.Proyeccion.Calcula_K(a.coordenadas.coord(m.Datum), kx, ky);
    dq *= (kx + ky) / 2;
  }
  // The lower bound of 1 avoids dividing by zero when both points project to the same place.
  // Points 1000 pixels and 5000 metres apart give 0.2.
  double s = dp / std::max(1.0, dq);
  // The caller divides by this value, so a scale near zero, as when both points share a pixel, is
  // replaced by 1.
  return std::fabs(s) < 0.0000001 ? 1 : s;
}

// Converts the picture position of the points from the third onwards back to coordinates and
// compares them with the stored ones, so both matrices must be current. With fewer than three
// points it succeeds without touching Error_Calibracion.
bool TMapa::Verifica_Proyeccion_Multipunto(DString& err) {
  int n = Puntos.Numero();
  if (n < 3) return true;
  double suma = 0;
  for (int i = 2; i < n; i++) {
    if (!Puntos.Existe(i)) continue;
    TPuntoUnion& p = Puntos[i];
    TPuntoCoordE c;
    if (!bitmap_a_Coord(vector2D(p.x, p.y), c, Datum)) {
      err = "Error in the projection calculations. (proy=>coords)";
      return false;
    }
    try {
      suma += Distancia(c.coord(Datum), p.coordenadas.coord(Datum), DIST_CIRCULO_MAXIMO);
    } catch (...) {
      return false;
    }
  }
  double s = Escala_Calibracion_pixM(*this);
  float tam = std::max((float)(BitmapHeight / s), (float)(BitmapWidth / s));
  // An unknown picture size gives the residual in metres, so that comparisons still hold.
  if (!(tam > 0)) tam = 1;
  // The mean distance becomes a fraction of the longer picture side. Four points with distances
  // adding up to 200 m average 100 m; a 1000 by 800 picture at 0.2 pixels per metre is 5000 m
  // long, which gives 0.02.
  Error_Calibracion = (suma / (n - 2)) / tam;
  return true;
}

// Brings coordinates and projected positions into agreement, in whichever direction
// Puntos_En_Proyeccion asks for. Crea_Matriz has to run afterwards, since the matrices are not
// left fitted to the final positions.
bool TMapa::Calcula_Coordenadas_Calibracion(DString& err) {
  if (SubMapas && SubMapas->mapas.Numero() > 0) {
    // A failing submap does not stop the loop, so the remaining ones are still calculated.
    bool ok = true;
    for (int i = 0; i < SubMapas->mapas.Numero(); i++)
      if (SubMapas->mapas.Existe(i) && !SubMapas->mapas[i].Calcula_Coordenadas_Calibracion(err)) ok = false;
    return ok;
  }
  if (Puntos_En_Proyeccion == 1) {
    for (int i = 0; i < Puntos.Numero(); i++) {
      if (!Puntos.Existe(i)) continue;
      TPuntoUnion& p = Puntos[i];
      TPuntoCoordE c;
      // A UTM grid position past 80 degrees south or 84 north is outside the grid: the
      // coordinates it would give convert back by no other path.
      TPuntoGrados g;
      const bool fuera_utm = Proyeccion.Get_Proyeccion() == PROY_UTM &&
                             !(Proyeccion.Proyeccion_a_Coords(vector3D(p.proyectado.x, p.proyectado.y, 0), c, Datum) &&
                               c.A_Grados(g, -1) && g.y >= -80 && g.y <= 84);
      // For UTM, fuera_utm already covers a failed conversion; for other projections the
      // conversion happens in this condition, and c is filled here.
      if (fuera_utm || !Proyeccion.Proyeccion_a_Coords(vector3D(p.proyectado.x, p.proyectado.y, 0), c, Datum)) {
        err = "Error calculating coordinate point: ";
        err << i << " (" << p.proyectado.x << "," << p.proyectado.y << ")";
        return false;
      }
      p.coordenadas = c;
    }
  }
  if (!Calcula_Proyecciones_Calibracion(err)) return false;
  if (Proyeccion.Get_Proyeccion() != PROY_DEFAULT) return true;
  Crea_Matriz();
  if (!Verifica_Proyeccion_Multipunto(err) || Error_Calibracion <= 1e-6) return true;
  TZona actual = Proyeccion.Get_Zona_UTM(), mejor = actual;
  float minimo = FLT_MAX;
  // Tries the current zone and its two neighbours, for example 29, 30 and 31 when starting from
  // 30. Each one needs new projected points and a new fit before its residual means anything.
  for (int n = actual.numero - 1; n <= actual.numero + 1; n++) {
    TZona z = actual;
    z.numero = (int8_t)n;
    Proyeccion.Set_Zona_UTM(z);
    if (!Calcula_Proyecciones_Calibracion(err)) continue;
    Crea_Matriz();
    if (Verifica_Proyeccion_Multipunto(err) && (float)Error_Calibracion < minimo) {
      minimo = (float)Error_Calibracion;
      mejor = z;
    }
  }
  // The loop leaves the projection and the points in the last zone tried, so the best one is set
  // again and the points are projected once more.
  Proyeccion.Set_Zona_UTM(mejor);
  return Calcula_Proyecciones_Calibracion(err);
}

void TMapa::Calculos_Mundiales() {
  Mapa_Mundial = 0;
  EProyeccion k = Proyeccion.Get_Proyeccion();
  if (k != PROY_LATLON && k != PROY_MERCATOR) return;
  TPuntoCoord c[4];
  if (!Calcula_extremos(c[0], c[1], c[2], c[3])) return;
  bool norte = false, sur = false, este = false, oeste = false;
  // The limits may be met by different corners. Corners at 85 and -85 degrees of latitude and 180
  // and -180 of longitude set the flag; a map ending at 60 north does not.
  for (const TPuntoCoord& e : c) {
    norte |= e.Lat() > 70;
    sur |= e.Lat() < -70;
    este |= e.Lon() > 175;
    oeste |= e.Lon() < -175;
  }
  if (norte && sur && este && oeste) Mapa_Mundial = 1;
}

// Angle in radians of the top edge of the picture, from its left to its right corner, measured in
// degrees of longitude and latitude for PROY_LATLON and in plane units otherwise.
double TMapa::Calc_Angulo_Proyeccion() {
  vector2D a(0, 0), b(BitmapWidth, 0);
  TPuntoCoordE ca, cb;
  if (!bitmap_a_Coord(a, ca, Datum) || !bitmap_a_Coord(b, cb, Datum)) return 0;
  double dx, dy;
  if (Proyeccion.Get_Proyeccion() == PROY_LATLON) {
    TPuntoGrados ga, gb;
    if (!ca.A_Grados(ga, Datum) || !cb.A_Grados(gb, Datum)) return 0;
    dx = gb.x - ga.x;
    dy = gb.y - ga.y;
  } else {
    vector3D pa, pb;
    bitmap_a_Proy(a, pa);
    bitmap_a_Proy(b, pb);
    dx = pb.x - pa.x;
    dy = pb.y - pa.y;
  }
  // Differences this small in both axes have no meaningful direction, so the angle is taken as 0.
  if (std::fabs(dx) > 1e-4 || std::fabs(dy) > 1e-4) return std::atan2(dy, dx);
  return 0;
}

double TMapa::Get_Angulo_Proy_BMP() {
  // Subtracting the image of the origin cancels the translation and leaves the direction of the
  // plane's x axis. A result of (4, 3) normalises to (0.8, 0.6), about 0.6435 radians.
  vector2D v = Matriz_Proy_BMP * vector2D(1, 0) - Matriz_Proy_BMP * vector2D(0, 0);
  if (!v.Normalizate()) return 0;
  if (std::fabs(v.y) < 1) return std::asin((float)v.y);
  return 0;
}

void TMapa::Actu_Proyeccion_Calibrando() {
  Proyeccion.SetUnidadMetros(true);
  if (!Calibrando) return;
  vector2D fne(0, 0);
  Proyeccion.GetFalseNE(fne);
  // While calibrating, both matrices are plain opposite shifts by the false origin, so no fit is
  // needed. With a false easting of 500000, a projected x of 500100 becomes 100 and converts back
  // to 500100.
  Matriz_Proy_BMP.SetIdentidad();
  Matriz_Proy_BMP.m[0][2] = -fne.x;
  Matriz_Proy_BMP.m[1][2] = -fne.y;
  Matriz_BMP_Proy.SetIdentidad();
  Matriz_BMP_Proy.m[0][2] = fne.x;
  Matriz_BMP_Proy.m[1][2] = fne.y;
}

void TMapa::Crea_Puntos_De_Matrix(double A, double B, double D, double E, double C, double F, int width,
                                  int height) {
  Puntos.Vacia();
  BitmapWidth = width;
  BitmapHeight = std::abs(height);
  // If either size is negative, both are replaced by 100 so that the three points below stay
  // apart.
  if (width < 0 || height < 0) BitmapWidth = BitmapHeight = 100;
  double w = BitmapWidth, h = BitmapHeight;
  // World-file numbers name the centre of the top-left pixel, picture positions its corner.
  auto M = [&](double col, double fila) {
    // The half-pixel shift makes position (0.5, 0.5) give exactly (C, F). With A = 2, B = 0 and C
    // = 1000, column 100 gives 1199.
    return vector2D(A * (col - 0.5) + B * (fila - 0.5) + C, D * (col - 0.5) + E * (fila - 0.5) + F);
  };
  // Three positions out of line are enough to fix the six numbers of an affine matrix.
  const vector2D pixel[3] = {{0.5, 0.5}, {w, h}, {w, 0}};
  for (const vector2D& px : pixel) {
    TPuntoUnion& p = *new TPuntoUnion;
    p.x = (float)px.x;
    p.y = (float)px.y;
    p.proyectado = M(px.x, px.y);
    Puntos.Anyade(p);
  }
  Modo_Transf = MODI_TRANSF_GIRANDO;
  // The points carry projected positions and no coordinates yet; this makes
  // Calcula_Coordenadas_Calibracion derive the coordinates from them.
  Puntos_En_Proyeccion = 1;
}
