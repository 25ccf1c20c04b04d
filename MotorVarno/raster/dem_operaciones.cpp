// Operations on whole elevation grids and on their cells: the brush, hole filling, the
// picture of the heights, shifting, the screen cut, flattening inside a polygon and the
// merge of the loaded grids into one file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/elementos/undo_raster.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"

namespace {

// The clamp comes before the rounding, so a height beyond 16 bits stops at the end of the range
// instead of wrapping round: 40000 gives 32767. Halves go away from zero, so 12.5 gives 13.
int16_t Satura16(double v) { return (int16_t)std::lround(std::max(-32768.0, std::min(32767.0, v))); }

// The plane rectangle (grid projection) that holds the corners of a geographic rectangle;
// false when no corner converts.
bool Rect_Plano(const Tdem& d, const TRectCoord& zona, double& minx, double& miny, double& maxx, double& maxy) {
  // Only the corners are converted. One that is unset, does not convert or lands on a non-finite
  // position is passed over, and the others still make the box. The outputs mean something only
  // when the answer is true; otherwise they keep the starting values of 1e300.
  TPuntoCoord esquinas[4];
  zona.Exporta_Perimetro(esquinas);
  minx = miny = 1e300;
  maxx = maxy = -1e300;
  bool alguna = false;
  for (const TPuntoCoord& p : esquinas) {
    vector2D v;
    if (!p.Rellenado() || !d.proyeccion.Coords_a_Proyeccion(p, v, d.datum) || !std::isfinite(v.x) ||
        !std::isfinite(v.y))
      continue;
    minx = std::min(minx, v.x), maxx = std::max(maxx, v.x);
    miny = std::min(miny, v.y), maxy = std::max(maxy, v.y);
    alguna = true;
  }
  return alguna;
}

// The cells, clamped to the grid, that a geographic rectangle touches; false when none.
bool Celdas_Rect(const Tdem& d, const TRectCoord& zona, int& c0, int& f0, int& c1, int& f1) {
  double minx, miny, maxx, maxy;
  if (!Rect_Plano(d, zona, minx, miny, maxx, maxy)) return false;
  // With x0 = 0, cells 10 wide and a zone from x 25 to 40, a is 2.5 and b is 4, which gives
  // columns 2 to 4: a cell met only at its edge counts.
  const double a = (minx - d.x0) / d.celda_x, b = (maxx - d.x0) / d.celda_x;
  // Rows grow downwards while y grows upwards, so the first row comes from maxy and the last from
  // miny.
  const double e = (d.y0 - maxy) / d.celda_y, g = (d.y0 - miny) / d.celda_y;
  if (b < 0 || g < 0 || a >= d.columnas || e >= d.filas) return false;
  // The limits are applied as doubles, before the cast, because a position far off the grid may
  // not fit an int.
  c0 = (int)std::floor(std::max(a, 0.0));
  f0 = (int)std::floor(std::max(e, 0.0));
  c1 = (int)std::min(std::floor(b), (double)d.columnas - 1);
  f1 = (int)std::min(std::floor(g), (double)d.filas - 1);
  return c0 <= c1 && f0 <= f1;
}

// The projections are compared by their saved text, so two that are written differently count as
// different even if they place points alike. Une_DEMS then takes that grid through geographic
// coordinates, which costs a conversion for each cell.
bool Misma_Proyeccion(const Tdem& a, const Tdem& b) {
  if (a.datum != b.datum) return false;
  DString pa, pb;
  a.proyeccion.Guarda_IMP(pa);
  b.proyeccion.Guarda_IMP(pb);
  return std::strcmp(pa.c_str(), pb.c_str()) == 0;
}

}  // namespace

// ------------------------------------------------------------------------------ cells

bool Tdem::Set_Altura(int col, int fila, int altura) {
  if (col < 0 || fila < 0 || col >= columnas || fila >= filas || alturas.empty()) return false;
  // Nothing but the cell changes here: version_alturas and the relief's picture stay as they were.
  // A caller sets as many cells as it needs and then calls CreaChartDem once, as
  // Modifica_Alturas_Zona does.
  alturas[(size_t)fila * (size_t)columnas + (size_t)col] = Satura16(altura);
  return true;
}

// Off the grid the answer is sin_dato, which Es_Hueco relies on: a cell outside counts as a hole
// there without a bounds check of its own.
int Tdem::Altura_Bruta(int col, int fila) const {
  if (col < 0 || fila < 0 || col >= columnas || fila >= filas || alturas.empty()) return sin_dato;
  return alturas[(size_t)fila * (size_t)columnas + (size_t)col];
}

bool Tdem::Es_Hueco(int col, int fila, double umbral) const {
  const int v = Altura_Bruta(col, fila);
  return v == sin_dato || v < umbral;
}

// Works in cell units: the rectangle becomes a centre (cc, cf) and two radii (rc, rf), and a cell
// is painted when its centre passes the ellipse test. The picture is made again once, after the
// whole stroke.
int Tdem::ManchaPincel(const TRectCoord& rect, int, int altura, TRasterUndo* undo) {
  if (alturas.empty() || celda_x <= 0 || celda_y <= 0) return 0;
  double minx, miny, maxx, maxy;
  if (!Rect_Plano(*this, rect, minx, miny, maxx, maxy)) return 0;
  // The ellipse in cell units.
  const double a = (minx - x0) / celda_x, b = (maxx - x0) / celda_x;
  const double e = (y0 - maxy) / celda_y, g = (y0 - miny) / celda_y;
  const double cc = (a + b) / 2, cf = (e + g) / 2, rc = (b - a) / 2, rf = (g - e) / 2;
  const int c0 = std::max(0, (int)std::floor(a)), c1 = std::min(columnas - 1, (int)std::floor(b));
  const int f0 = std::max(0, (int)std::floor(e)), f1 = std::min(filas - 1, (int)std::floor(g));
  const int16_t nuevo = Satura16(altura);
  int n = 0;
  auto pinta = [&](int c, int f) {
    int16_t& celda = alturas[(size_t)f * (size_t)columnas + (size_t)c];
    // The old height has to be noted before the cell is overwritten, or undoing would bring back
    // the new one.
    if (undo) undo->AddPoint(c, f, celda);
    celda = nuevo;
    n++;
  };
  for (int f = f0; f <= f1; f++)
    for (int c = c0; c <= c1; c++) {
      // For a brush over columns and rows 2 to 6, the centre is 4 and the radius 2. Cell (2, 2)
      // has its centre at 2.5, so dx and dy are -0.75 and the sum 1.125 leaves it out; cell (2, 3)
      // gives 0.5625 + 0.0625 and is painted. A radius of zero counts as distance 0, which avoids
      // the division.
      const double dx = rc > 0 ? (c + 0.5 - cc) / rc : 0, dy = rf > 0 ? (f + 0.5 - cf) / rf : 0;
      if (dx * dx + dy * dy <= 1) pinta(c, f);
    }
  // A brush narrower than a cell still paints the cell under its centre.
  const int cx = (int)std::floor(cc), fy = (int)std::floor(cf);
  if (n == 0 && cx >= 0 && fy >= 0 && cx < columnas && fy < filas) pinta(cx, fy);
  if (n) CreaChartDem(true, nullptr);
  return n;
}

// ------------------------------------------------------------------------------ hole filling

bool Tdem::Elimina_Agujeros_de_3DR(TMonitorProc* monitor, double umbral, DString& error, const TRectCoordi* rect) {
  if (alturas.empty() || alturas.size() != (size_t)columnas * (size_t)filas) {
    error = "The DEM has no heights";
    return false;
  }
  // The zone also bounds the search: valid cells outside it are not used, even when they lie right
  // beside a hole.
  int c0 = 0, f0 = 0, c1 = columnas - 1, f1 = filas - 1;
  if (rect) {
    TRectCoord r;
    rect->Exporta_RectCoord(r);
    // A rectangle that is empty or off the grid is a success with nothing to do, not an error.
    if (!r.lleno || !Celdas_Rect(*this, r, c0, f0, c1, f1)) return true;  // nothing of the grid in it
  }
  if (monitor) {
    DString t("Fixing DEM holes ");
    TStringNomFitx f(nombre.c_str());
    t << f.nom_fitx_ext().c_str();
    monitor->str_proceso = t;
  }
  const int ancho = c1 - c0 + 1;
  const int sd = sin_dato;
  auto hueco = [&](int16_t v) { return v == sd || v < umbral; };
  // Per hole, in the order of the cells: the weighted sum and the weights.
  std::vector<float> suma, peso;
  std::vector<int32_t> ultima(ancho);
  std::vector<int16_t> valor_ultima(ancho);
  // A round gathers in two sweeps: the first adds up the neighbours above and to the left, the
  // second those below and to the right, and then writes the mean. With 100 one cell to the left
  // and 200 three cells to the right, the sums are 166.67 and 1.333, so the hole gets 125.
  for (int ronda = 0;; ronda++) {
    size_t huecos = 0;
    for (int f = f0; f <= f1; f++) {
      const int16_t* fila = &alturas[(size_t)f * (size_t)columnas];
      for (int c = c0; c <= c1; c++) huecos += hueco(fila[c]);
    }
    if (huecos == 0) return true;
    // The sums are kept for the holes alone, not for the whole zone, so they are sized anew each
    // round and are reached by a running index k instead of by column and row.
    suma.assign(huecos, 0.0f);
    peso.assign(huecos, 0.0f);
    if (monitor) monitor->Start(2 * (f1 - f0 + 1));
    // Down and to the right: the valid cell above and the one to the left.
    std::fill(ultima.begin(), ultima.end(), -1);
    size_t k = 0;
    for (int f = f0; f <= f1; f++) {
      const int16_t* fila = &alturas[(size_t)f * (size_t)columnas];
      int izq = -1;
      int16_t v_izq = 0;
      for (int c = c0; c <= c1; c++) {
        const int16_t v = fila[c];
        const int i = c - c0;
        if (!hueco(v)) {
          izq = c, v_izq = v;
          ultima[i] = f, valor_ultima[i] = v;
          continue;
        }
        float s = 0, w = 0;
        if (izq >= 0) {
          const float p = 1.0f / (float)(c - izq);
          s += p * v_izq, w += p;
        }
        if (ultima[i] >= 0) {
          const float p = 1.0f / (float)(f - ultima[i]);
          s += p * valor_ultima[i], w += p;
        }
        // A hole with nothing valid above or to the left still takes its place with weight 0;
        // skipping it would shift the index of the holes after it.
        suma[k] = s, peso[k] = w;
        k++;
      }
      if (monitor && !monitor->Incre()) {
        error = "Cancelled";
        return false;
      }
    }
    // Up and to the left: the valid cell below and the one to the right, and the value. A
    // cell filled here is not taken as valid by the cells after it, as the trackers only
    // follow cells that were valid when the round began.
    std::fill(ultima.begin(), ultima.end(), -1);
    size_t rellenos = 0;
    for (int f = f1; f >= f0; f--) {
      int16_t* fila = &alturas[(size_t)f * (size_t)columnas];
      int der = -1;
      int16_t v_der = 0;
      for (int c = c1; c >= c0; c--) {
        const int16_t v = fila[c];
        const int i = c - c0;
        if (!hueco(v)) {
          der = c, v_der = v;
          ultima[i] = f, valor_ultima[i] = v;
          continue;
        }
        // The second sweep visits the cells in exactly the reverse order, so counting k down finds
        // the sums of the same hole. This holds because a cell is tested before it is written, and
        // so the set of holes met is that of the first sweep.
        k--;
        float s = suma[k], w = peso[k];
        if (der >= 0) {
          const float p = 1.0f / (float)(der - c);
          s += p * v_der, w += p;
        }
        if (ultima[i] >= 0) {
          const float p = 1.0f / (float)(ultima[i] - f);
          s += p * valor_ultima[i], w += p;
        }
        // With no valid cell in its row or column the weight is 0 and the hole waits for another
        // round, in which cells filled in this one can serve as its neighbours.
        if (w > 0) {
          fila[c] = Satura16(s / w);
          rellenos++;
        }
      }
      if (monitor && !monitor->Incre()) {
        error = "Cancelled";
        return false;
      }
    }
    CreaChartDem(true, nullptr);
    // Nothing valid in the zone at all: the holes stay as they were.
    if (rellenos == 0) return true;
  }
}

// ------------------------------------------------------------------------------ picture, calibration, offset

TDibIG* Tdem::Exporta_a_BMP(TMonitorProc* monitor) {
  if (alturas.empty() || alturas.size() != (size_t)columnas * (size_t)filas) return nullptr;
  int minimo = 32767, maximo = -32768;
  for (int16_t v : alturas)
    if (v != sin_dato && v > SinAltura) minimo = std::min<int>(minimo, v), maximo = std::max<int>(maximo, v);
  // A flat grid, or one with holes only, gets scale 0, which avoids a division by zero and paints
  // its valid cells black. Heights from 0 to 510 give 0.5, so 100 becomes grey 50.
  const double escala = maximo > minimo ? 255.0 / (maximo - minimo) : 0;
  std::unique_ptr<TDibIG> d(new TDibIG());
  if (!d->Crea(columnas, -filas, 24, 0, nullptr, false)) return nullptr;
  if (monitor) monitor->Start(filas);
  for (int f = 0; f < filas; f++) {
    for (int c = 0; c < columnas; c++) {
      const int16_t v = alturas[(size_t)f * (size_t)columnas + (size_t)c];
      if (v == sin_dato || v <= SinAltura) {
        // Colours are 0x00BBGGRR, so this value is pure blue. Greys have equal channels, so no
        // height can look like a hole.
        d->SetPixel(c, f, TColorIG(0xFF0000), 255);
        continue;
      }
      const int g = (int)std::lround((v - minimo) * escala);
      d->SetPixel(c, f, TColorIG((uint32_t)(g | g << 8 | g << 16)), 255);
    }
    if (monitor && !monitor->Incre()) return nullptr;
  }
  return d.release();
}

bool Tdem::Crea_Chart_Calibrado(TMapa& mapa, int celdas) {
  if (columnas <= 0 || filas <= 0 || proyeccion.Es_NULL() || celdas < 1) return false;
  mapa.Proyeccion = proyeccion;
  mapa.Datum = datum;
  // A world file's numbers: the centre of the top-left pixel.
  const double px = celda_x * celdas, py = celda_y * celdas;
  // The size is rounded up so that a last, partial block still gets a pixel: 10 columns at 4 cells
  // a pixel give 3. The y step is negative because picture rows run downwards.
  mapa.Crea_Puntos_De_Matrix(px, 0, 0, -py, x0 + px / 2, y0 - py / 2, (columnas + celdas - 1) / celdas,
                             (filas + celdas - 1) / celdas);
  DString e;
  // The picture-to-plane matrix too: without it the map cannot place its picture.
  return mapa.Calcula_Coordenadas_Calibracion(e) && mapa.Crea_Matriz();
}

void Tdem::Efectua_Offset(const vector3D& v) {
  double dx = v.x, dy = v.y;
  if (proyeccion.Get_Proyeccion() == PROY_LATLON) {
    // Metres to degrees at the grid's middle.
    const double lat = (y0 + y1) / 2 * M_PI / 180;
    dy = v.y / 111320.0;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is about
    // 55660 m. The floor of 0.01 keeps the division finite near the poles.
    dx = v.x / (111320.0 * std::max(0.01, std::cos(lat)));
  }
  // Both corners move by the same amount, which keeps the cell sizes true. The extent is derived
  // from them, so it is worked out again below, before the picture.
  x0 += dx, x1 += dx, y0 += dy, y1 += dy;
  if (v.z != 0)
    for (int16_t& h : alturas)
      if (h != sin_dato && h > SinAltura) h = Satura16(h + v.z);
  Calcula_Extension();
  CreaChartDem(true, nullptr);
}

// ------------------------------------------------------------------------------ the relief

bool TRelieve::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, const char* formato) {
  // With a grid held, saving the relief means saving its heights; only a relief without one is
  // saved as a map.
  if (!dem) return TMapa::GravateComo(fichero, error, monitor, formato);
  return dem->GravateComo(fichero, error, monitor, formato);
}

bool TRelieve::Exporta_subDEM(const TRectCoordi& zona, Tdem& grid, int maximo, TMonitorProc*, DString& error) {
  if (!dem || !dem->Con_Alturas()) {
    error = "The relief has no elevation grid";
    return false;
  }
  TRectCoord r;
  zona.Exporta_RectCoord(r);
  double minx, miny, maxx, maxy;
  if (!r.lleno || !Rect_Plano(*dem, r, minx, miny, maxx, maxy)) {
    error = "The zone is outside the DEM";
    return false;
  }
  // The 0.001 of a cell absorbs rounding: a zone starting on the edge of column 5 may compute as
  // 4.9999999 and would otherwise start at column 4.
  int c0 = (int)std::floor((minx - dem->x0) / dem->celda_x + 0.001);
  int f0 = (int)std::floor((dem->y0 - maxy) / dem->celda_y + 0.001);
  // The size is rounded from the zone's width, not from where its edges fall, so zones of equal
  // size give equal grids wherever they start, before clipping. At least one cell is taken.
  int nc = std::max(1, (int)std::floor((maxx - minx) / dem->celda_x + 0.5));
  int nf = std::max(1, (int)std::floor((maxy - miny) / dem->celda_y + 0.5));
  // The far ends must be found before the near ones are clamped. A zone of 5 columns from -2 ends
  // at 2 and keeps columns 0 to 2; clamping first would stretch it to 4.
  int c1 = c0 + nc - 1, f1 = f0 + nf - 1;
  c0 = std::max(c0, 0), f0 = std::max(f0, 0);
  c1 = std::min(c1, dem->columnas - 1), f1 = std::min(f1, dem->filas - 1);
  if (c1 < c0 || f1 < f0) {
    error = "The zone is outside the DEM";
    return false;
  }
  // A maximum of 0 or less sets no limit. The product is taken in 64 bits, as two large sides can
  // overflow an int.
  if (maximo > 0 && (int64_t)(c1 - c0 + 1) * (f1 - f0 + 1) > maximo) {
    error = "The sub-DEM would have more points than the maximum: ";
    error << maximo;
    return false;
  }
  return dem->Extrae(c0, f0, c1, f1, grid, error);
}

bool TRelieve::Modifica_Alturas_Zona(const TPolilineaCoords& poligono, TMonitorProc* monitor) {
  if (!dem || !dem->Con_Alturas() || poligono.Numero_Puntos() < 3) return false;
  TRectCoord caja;
  // The box around the vertices only narrows the cells to try; the polygon test below decides on
  // each cell by its centre.
  for (int i = 0; i < poligono.Numero_Puntos(); i++) caja.Incrementa(poligono.Punto(i), 0, false);
  int c0, f0, c1, f1;
  if (!Celdas_Rect(*dem, caja, c0, f0, c1, f1)) return false;
  if (monitor) monitor->Start(f1 - f0 + 1);
  bool algo = false;
  for (int f = f0; f <= f1; f++) {
    for (int c = c0; c <= c1; c++) {
      TPuntoCoord p;
      if (!dem->Plano_a_Coords(dem->x0 + (c + 0.5) * dem->celda_x, dem->y0 - (f + 0.5) * dem->celda_y, p)) continue;
      if (poligono.Punto_Interior(p) && dem->Set_Altura(c, f, 0)) algo = true;
    }
    // Cancelling stops the sweep but does not undo it: cells already set to 0 stay so, and the
    // picture and the modified mark below still follow.
    if (monitor && !monitor->Incre()) break;
  }
  if (algo) {
    dem->CreaChartDem(true, nullptr);
    TeModifique();
  }
  return algo;
}

// ------------------------------------------------------------------------------ merging

bool TRelieves::Une_DEMS(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, TCjtoCharts*, int,
                         const TRectCoord* zona, int paso) {
  // List order matters: the first grid gives the plane, datum, cell size and no-data value of the
  // result, and where grids overlap the earlier one wins.
  std::vector<const Tdem*> grids;
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && lista[i].Dem() && lista[i].Dem()->Con_Alturas() && !lista[i].Dem()->alturas_pendientes)
      grids.push_back(lista[i].Dem());
  if (grids.size() < 2) {
    error = "Need 2 or more dems loaded to merge.";
    return false;
  }
  const Tdem& primero = *grids[0];
  if (primero.proyeccion.Es_NULL()) {
    error = "The DEM has no projection or datum";
    return false;
  }
  // The step is a power of two on the cell side: 1 doubles it, -1 halves it and 0 keeps it.
  paso = std::max(-8, std::min(paso, 16));
  const double cx = primero.celda_x * std::pow(2.0, paso), cy = primero.celda_y * std::pow(2.0, paso);
  // The union of the extents in the first grid's plane.
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
  std::vector<bool> misma(grids.size());
  for (size_t g = 0; g < grids.size(); g++) {
    const Tdem& d = *grids[g];
    // Grids in the first one's projection and datum are used directly by their corners; the others
    // go through their geographic extent here and through a point conversion for each cell later.
    misma[g] = Misma_Proyeccion(primero, d);
    if (misma[g]) {
      minx = std::min(minx, d.x0), maxx = std::max(maxx, d.x1);
      miny = std::min(miny, d.y1), maxy = std::max(maxy, d.y0);
      continue;
    }
    double a, b, e, h;
    if (d.extension.lleno && Rect_Plano(primero, d.extension, a, b, e, h))
      minx = std::min(minx, a), miny = std::min(miny, b), maxx = std::max(maxx, e), maxy = std::max(maxy, h);
  }
  if (zona && zona->lleno) {
    double a, b, e, h;
    if (!Rect_Plano(primero, *zona, a, b, e, h)) {
      error = "The zone is outside the DEM";
      return false;
    }
    minx = std::max(minx, a), miny = std::max(miny, b), maxx = std::min(maxx, e), maxy = std::min(maxy, h);
  }
  // Written as a negation so that the starting values, left when no extent was usable, and a NaN
  // are refused as well.
  if (!(minx < maxx && miny < maxy)) {
    error = "The zone is outside the DEM";
    return false;
  }
  // Cells on the first grid's lattice.
  const double eps = 1e-6;
  // The origin moves out to a whole number of cells from the first grid's corner, so at step 0 its
  // cells are copied without a shift. For a union starting 25 west of x0 with cells of 10,
  // floor(-2.5) is -3 and the origin lies 30 west. The eps stops rounding noise from adding a
  // cell.
  const double ox = primero.x0 + std::floor((minx - primero.x0) / cx + eps) * cx;
  const double oy = primero.y0 - std::floor((primero.y0 - maxy) / cy + eps) * cy;
  const double nc_d = std::ceil((maxx - ox) / cx - eps), nf_d = std::ceil((oy - miny) / cy - eps);
  // 2 bytes a cell in memory and on disk: a merged grid is kept to what a desktop holds, and
  // to a few times the cells it is made of (grids far apart would give a grid of nothing).
  const double kCeldasMaximas = 512.0 * 1024 * 1024;
  double celdas_entrada = 0;
  for (const Tdem* d : grids) celdas_entrada += (double)d->columnas * d->filas;
  // Two grids of 1000 x 1000 cells at step 1 allow 4 * 2000000 / 4 + 1000000 = 3000000 cells. The
  // added million leaves room for small grids.
  const double permitidas = std::min(kCeldasMaximas, 4 * celdas_entrada / std::pow(4.0, paso) + 1e6);
  if (nc_d < 1 || nf_d < 1 || nc_d > Tdem::LadoMaximo || nf_d > Tdem::LadoMaximo || nc_d * nf_d > permitidas) {
    error = "The merged DEM would be too large";
    return false;
  }
  Tdem salida;
  salida.columnas = (int32_t)nc_d;
  salida.filas = (int32_t)nf_d;
  salida.celda_x = cx;
  salida.celda_y = cy;
  salida.x0 = ox;
  salida.y0 = oy;
  salida.x1 = ox + cx * salida.columnas;
  salida.y1 = oy - cy * salida.filas;
  salida.proyeccion = primero.proyeccion;
  salida.datum = primero.datum;
  salida.sin_dato = primero.sin_dato;
  salida.nombre = fichero.c_str();
  // Starting from no-data means that a cell no grid covers needs no further handling.
  salida.alturas.assign((size_t)salida.columnas * (size_t)salida.filas, (int16_t)primero.sin_dato);
  if (monitor) monitor->Start(salida.filas);
  for (int f = 0; f < salida.filas; f++) {
    const double y = oy - (f + 0.5) * cy;
    int16_t* fila = &salida.alturas[(size_t)f * (size_t)salida.columnas];
    for (int c = 0; c < salida.columnas; c++) {
      const double x = ox + (c + 0.5) * cx;
      TPuntoCoord p;
      bool con_p = false;
      // Grids are tried in order until one has a height; off its edge or on a hole, the next is
      // asked. Holes in one grid are thus filled from those behind it.
      for (size_t g = 0; g < grids.size(); g++) {
        const Tdem& d = *grids[g];
        double col, fil;
        if (misma[g]) {
          col = (x - d.x0) / d.celda_x, fil = (d.y0 - y) / d.celda_y;
        } else {
          // The geographic point is worked out only when a grid needs it, and once for each output
          // cell however many grids share it.
          if (!con_p && !(con_p = primero.Plano_a_Coords(x, y, p))) break;
          if (!d.Posicion_Celda(p, col, fil)) continue;
        }
        if (col < 0 || fil < 0 || col >= d.columnas || fil >= d.filas) continue;
        // The cell that holds the point is taken as it is, without interpolation. Celda answers
        // SinAltura for a hole whatever the grid's own no-data value, so grids with different ones
        // can be mixed.
        const float v = d.Celda((int)col, (int)fil);
        if (v <= Tdem::SinAltura) continue;
        fila[c] = (int16_t)v;
        break;
      }
    }
    if (monitor && !monitor->Incre()) {
      error = "Cancelled";
      return false;
    }
  }
  return salida.GravateComo(fichero, error, nullptr, nullptr);
}
