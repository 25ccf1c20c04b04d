/*
 * Loads elevation grids as maps, keeps them in a list and answers terrain heights from it. A
 * relief owns one Tdem: LeeEx or Adopta_Dem installs it, Pon_Imagen adds a picture calibrated on
 * it, and Pinta draws the pair as a 3D surface or hands over to TMapa. The set holds owned reliefs
 * in propios and borrowed ones in refs, and lista joins both, own ones first. Point height queries
 * walk lista and take the first answer, so its order decides which grid wins. A change to propios
 * or refs reaches them once Actu_Lista_Refs has rebuilt lista.
 */
#include "MotorVarno/raster/relieves.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vista/IDC_coord.h"

TRelieve::TRelieve(TElementoGPS* padre) : TMapa(padre) { tipo = TIPO_OBJ_RELIEVE; }


TRelieves::TRelieves(TElementoGPS* padre) : TListaRelievesCharts(padre) { nombre = "Relieves"; }

TRelieves::~TRelieves() {
  // lista and refs only borrow their reliefs, so they are emptied before propios deletes the
  // objects it owns; no list is left pointing at a deleted relief.
  lista.Vacia(false);
  refs.Vacia(false);
  propios.Vacia(true);
}

void TRelieves::Vacia() {
  lista.Vacia(false);
  refs.Vacia(false);
  propios.Vacia(true);
}

int TRelieves::Anyade(TRelieve& relieve, int pos) {
  // Finest first: heights come from the first relief that has one.
  if (pos < 0) {
    // The new relief goes before the first strictly coarser one, so equal cell sizes keep their
    // order of arrival: a 30 m grid added to 30, 90 lands at index 1. A relief without a grid
    // counts as 1e30 m and goes last. An explicit pos skips this ordering.
    pos = propios.Numero();
    for (int i = 0; i < propios.Numero(); i++)
      if (propios.Existe(i) && relieve.Tamanyo_Celda() < propios[i].Tamanyo_Celda()) {
        pos = i;
        break;
      }
  }
  int i = propios.Anyade(relieve, pos);
  Actu_Lista_Refs();
  return i;
}

// A map that is not a relief is ignored. The reference shows up in lista at the next
// Actu_Lista_Refs.
void TRelieves::Anyade_Ref(TMapa& relieve) {
  if (TRelieve* r = dynamic_cast<TRelieve*>(&relieve)) refs.Anyade(*r);
}

// Rebuilt from nothing, own reliefs first, so an order that Intercambia gave to lista alone does
// not outlive this call.
void TRelieves::Actu_Lista_Refs() {
  lista.Vacia(false);
  for (int i = 0; i < propios.Numero(); i++)
    if (propios.Existe(i)) lista.Anyade(propios[i]);
  for (int i = 0; i < refs.Numero(); i++)
    if (refs.Existe(i)) lista.Anyade(refs[i]);
}

void TRelieves::Intercambia(int i, int j) {
  if (i == j || !lista.Existe(i) || !lista.Existe(j)) return;
  TRelieve* a = &lista[i];
  TRelieve* b = &lista[j];
  int pa = -1, pb = -1;
  for (int k = 0; k < propios.Numero(); k++) {
    if (propios.Existe(k) && &propios[k] == a) pa = k;
    if (propios.Existe(k) && &propios[k] == b) pb = k;
  }
  // Both are own reliefs, so the swap is made in propios and lista follows from it; swapping in
  // lista alone would be undone by the next rebuild.
  if (pa >= 0 && pb >= 0) {
    const int lo = pa < pb ? pa : pb, hi = pa < pb ? pb : pa;
    TRelieve* x = &propios[lo];
    TRelieve* y = &propios[hi];
    // The higher index goes out first so that the lower one stays valid, and they come back lowest
    // first. Swapping 1 and 3 in A B C D: A C, then A D C, then A D C B.
    propios.Eliminado_Objeto(hi);
    propios.Eliminado_Objeto(lo);
    propios.Anyade(*y, lo);
    propios.Anyade(*x, hi);
    Actu_Lista_Refs();
    return;
  }
  // At least one of the two is a reference, which has no place in propios, so just the combined
  // order changes.
  const int lo = i < j ? i : j, hi = i < j ? j : i;
  TRelieve* x = &lista[lo];
  TRelieve* y = &lista[hi];
  lista.Eliminado_Objeto(hi);
  lista.Eliminado_Objeto(lo);
  lista.Anyade(*y, lo);
  lista.Anyade(*x, hi);
}

bool TRelieves::Saca_Hijo(TElementoGPS& hijo) {
  for (int i = 0; i < propios.Numero(); i++)
    if (&propios[i] == &hijo) {
      propios.Eliminado_Objeto(i);
      // lista still holds the pointer taken out; the caller may delete the relief afterwards, so
      // it must leave lista too.
      Actu_Lista_Refs();
      return true;
    }
  return false;
}

TRelieve* TRelieves::Busca_Relieve(const TStringNomFitx& fichero) const {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista[i].nombre.Strcmpi(fichero.c_str()) == 0) return const_cast<TRelieve*>(&lista[i]);
  return nullptr;
}

bool TRelieves::Busca_Elemento_GPS(const TElementoGPS& e) const {
  for (int i = 0; i < lista.Numero(); i++)
    if (&lista[i] == &e || lista[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

int TRelieves::ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams*) {
  for (int i = 0; i < propios.Numero(); i++) hijos.Anyade(propios[i]);
  return hijos.Numero();
}

bool TRelieves::Incre_Extremos(TRectCoord& r) {
  bool algo = false;
  for (int i = 0; i < lista.Numero(); i++)
    if (lista[i].Incre_Extremos(r)) algo = true;
  return algo;
}

// Own reliefs only; the references in lista are not converted here.
void TRelieves::Cambia_Datums_Todo(int desde, int hasta) {
  for (int i = 0; i < propios.Numero(); i++) propios[i].Cambia_Datums_Todo(desde, hasta);
}

int64_t TRelieves::Memoria_Total_Usada() {
  int64_t total = 0;
  for (int i = 0; i < propios.Numero(); i++) total += propios[i].MemoriaUsada();
  return total;
}

// ---- the relief's grid

bool TRelieve::LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool soloCalibracion,
                     const char* opciones) {
  if (!fichero.es_extension("hdr") && !fichero.es_extension("bil") && !fichero.es_extension("cdem") &&
      !Tdem::Es_Fichero_PlugIn(fichero))
    return TMapa::LeeEx(fichero, error, monitor, soloCalibracion, opciones);
  // Read into a separate grid, so a failed read leaves the relief's present grid and names
  // untouched.
  std::unique_ptr<Tdem> d(new Tdem(this));
  bool ok = soloCalibracion ? d->LeeSinAlturas(fichero, error) : d->Lee(fichero, error, monitor);
  if (!ok) return false;
  delete dem;
  dem = d.release();
  nombre = fichero.c_str();
  Datum = dem->datum;
  Proyeccion = dem->proyeccion;
  // A calibration-only read brings no heights, and the chart is built from heights.
  if (dem->Con_Alturas()) dem->CreaChartDem(true, monitor);
  return true;
}

TRelieve::~TRelieve() { delete dem; }

bool TRelieve::Incre_Extremos(TRectCoord& r) {
  if (!dem) return TMapa::Incre_Extremos(r);
  if (!dem->extension.lleno) return false;
  // An empty rectangle has no meaningful corners to grow from, so it takes the grid's extent
  // whole.
  if (!r.lleno) r = dem->extension;
  else r.Incrementa(dem->extension);
  return true;
}

int TRelieve::MemoriaUsada() {
  int64_t m = dem ? dem->Tamanyo_Memoria() : 0;
  // The interface answers an int, so a grid of 3 GB is reported as 2147483647 instead of wrapping
  // to a negative size.
  return (int)std::min<int64_t>(m, INT32_MAX);
}

bool TRelieve::Celdas_Zona(const TRectCoord& zona, int& col0, int& fila0, int& col1, int& fila1,
                           DString& error) const {
  if (!dem || !dem->Con_Alturas()) {
    error = "The relief has no elevation grid";
    return false;
  }
  // The cells under the zone's corners bound the sub-grid.
  TPuntoCoord esquinas[4];
  zona.Exporta_Perimetro(esquinas);
  // Inverted start values: if no corner converts to a cell position, c0 stays above c1 and the
  // zone is refused below.
  double c0 = 1e300, f0 = 1e300, c1 = -1e300, f1 = -1e300;
  for (const TPuntoCoord& p : esquinas) {
    double c, f;
    if (!dem->Posicion_Celda(p, c, f)) continue;
    c0 = std::min(c0, c), c1 = std::max(c1, c);
    f0 = std::min(f0, f), f1 = std::max(f1, f);
  }
  if (c0 > c1 || c1 < 0 || f1 < 0 || c0 >= dem->columnas || f0 >= dem->filas) {
    error = "The zone is outside the DEM";
    return false;
  }
  // Clamped while still double, so a position far off the grid cannot overflow the int. With 100
  // columns, corners from -2.5 to 40.7 give columns 0 to 40; both ends are inclusive.
  col0 = (int)std::floor(std::max(c0, 0.0));
  fila0 = (int)std::floor(std::max(f0, 0.0));
  col1 = (int)std::min(std::floor(c1), (double)dem->columnas - 1);
  fila1 = (int)std::min(std::floor(f1), (double)dem->filas - 1);
  return true;
}

bool TRelieve::Exporta_subDEM(const TRectCoord& zona, const TStringNomFitx& fichero, int, TMonitorProc*,
                              DString& error) {
  int c0, f0, c1, f1;
  return Celdas_Zona(zona, c0, f0, c1, f1, error) && dem->Guarda_HDR(fichero, c0, f0, c1, f1, error);
}

bool TRelieve::Extremos_Alturas(const TRectCoord& zona, float& minimo, float& maximo) const {
  int c0, f0, c1, f1;
  DString error;
  // Heights still pending count as none. On false, minimo and maximo may be left unset, so callers
  // must test the result first.
  if (!dem || dem->alturas_pendientes || !Celdas_Zona(zona, c0, f0, c1, f1, error)) return false;
  // Sampled on at most 256 x 256 cells: a wide zone over a fine grid is asked before every
  // frame of the 3D view.
  const int paso_c = std::max(1, (c1 - c0 + 1) / 256), paso_f = std::max(1, (f1 - f0 + 1) / 256);
  bool hay = false;
  for (int f = f0; f <= f1; f += paso_f)
    for (int c = c0; c <= c1; c += paso_c) {
      float v = dem->Celda(c, f);
      if (v <= Tdem::SinAltura) continue;
      if (!hay) minimo = maximo = v;
      minimo = std::min(minimo, v), maximo = std::max(maximo, v);
      hay = true;
    }
  return hay;
}

bool TRelieve::Exporta_subDEM(const TRectCoord& zona, Tdem& grid, int, TMonitorProc*, DString& error) {
  int c0, f0, c1, f1;
  return Celdas_Zona(zona, c0, f0, c1, f1, error) && dem->Extrae(c0, f0, c1, f1, grid, error);
}

void TRelieve::Pinta_Vect(IDCcoord& dc) {
  if (!dem || !IsVisible()) return;
  // Along the grid's edges, so a curved projection's outline follows its bulge.
  const int n = 8;
  // Four sides of n points plus the closing one, 33 in all. Each side starts on its corner and
  // stops one step short of the next, so no corner is repeated.
  TPointIG* pts = dc.SetBufferPoints(4 * n + 1);
  int k = 0;
  for (int lado = 0; lado < 4; lado++)
    for (int i = 0; i < n; i++) {
      double t = (double)i / n, x, y;
      switch (lado) {
        case 0: x = dem->x0 + (dem->x1 - dem->x0) * t, y = dem->y0; break;
        case 1: x = dem->x1, y = dem->y0 + (dem->y1 - dem->y0) * t; break;
        case 2: x = dem->x1 + (dem->x0 - dem->x1) * t, y = dem->y1; break;
        default: x = dem->x0, y = dem->y1 + (dem->y0 - dem->y1) * t; break;
      }
      TPuntoCoord p;
      vector2D v;
      // A point that cannot be projected is left out, and its neighbours are then joined directly.
      if (dem->Plano_a_Coords(x, y, p) && dc.cvar(p, v))
        pts[k++] = TPointIG((int)std::lround(v.x), (int)std::lround(v.y));
    }
  if (k < 2) return;
  pts[k++] = pts[0];
  dc.SetPen(TColorIG(0x808080), 1, 0);
  dc.Polyline(pts, k, nullptr, 1, false);
}

// ---- heights over the list

float TRelieves::Altura__Punto(const TPuntoCoord& p, bool interpolar, float defecto) {
  for (int i = 0; i < lista.Numero(); i++) {
    Tdem* d = lista.Existe(i) ? lista[i].Dem() : nullptr;
    if (!d) continue;
    float h;
    if (interpolar) {
      if (d->Altura(p, h)) return h;
    } else {
      double c, f;
      // The range is tested before the cast because a cast truncates towards zero: -0.4 would
      // become column 0 and pass for a cell of the grid.
      if (d->Posicion_Celda(p, c, f) && c >= 0 && f >= 0 && c < d->columnas && f < d->filas) {
        h = d->Celda((int)c, (int)f);
        if (h > Tdem::SinAltura) return h;
      }
    }
  }
  return defecto;
}

void TRelieves::Obten_Extremos_Alturas_Rect(float& minimo, float& maximo, const TRectCoord& zona) {
  // Tells the initial zeros from real heights; without it a zone between 800 and 1200 m would
  // report a minimum of 0.
  bool hay = false;
  minimo = maximo = 0;
  for (int i = 0; i < lista.Numero(); i++) {
    float a, b;
    if (!lista.Existe(i) || !lista[i].Extremos_Alturas(zona, a, b)) continue;
    minimo = hay ? std::min(minimo, a) : a;
    maximo = hay ? std::max(maximo, b) : b;
    hay = true;
  }
}

int TRelieves::Localiza_Relieve_Punto(const TPuntoCoord& p, bool con_alturas) {
  for (int i = 0; i < lista.Numero(); i++) {
    Tdem* d = lista.Existe(i) ? lista[i].Dem() : nullptr;
    if (!d || !d->Punto_Pertenece(p)) continue;
    float h;
    if (!con_alturas || d->Altura(p, h)) return i;
  }
  return -1;
}

bool TRelieves::Son_Todos_DEMS() {
  if (lista.Numero() == 0) return false;
  for (int i = 0; i < lista.Numero(); i++)
    if (!lista.Existe(i) || !lista[i].Dem()) return false;
  return true;
}

int TRelieves::Apoya_Linea(const TPuntoCoord& desde, const TPuntoCoord& hasta, TPolilineaCoords& linea, double paso,
                           bool aire) {
  if (!desde.Rellenado() || !hasta.Rellenado()) return 0;
  // With no step given the finest cell size is used. Reliefs without a grid report 1e30, so if
  // nothing better turns up the step falls back to 100 m.
  if (paso <= 0) {
    paso = 1e30;
    for (int i = 0; i < lista.Numero(); i++)
      if (lista.Existe(i)) paso = std::min(paso, lista[i].Tamanyo_Celda());
    if (paso > 1e29) paso = 100;
  }
  paso = std::max(paso, 1.0);
  double d = Distancia(desde, hasta, DIST_CIRCULO_MAXIMO);
  // Bounded, so a long segment over a fine grid cannot grow the line without end.
  int n = (int)std::min(std::ceil(d / paso), 100000.0);
  if (n < 1) n = 1;
  double lon0 = desde.Lon(), lat0 = desde.Lat();
  double dlon = hasta.Lon() - lon0, dlat = hasta.Lat() - lat0;
  // Takes the short way across the 180 degree meridian: from 179 to -179 the difference -358
  // becomes 2, and a longitude of 180.5 on the way is brought back to -179.5 below.
  if (dlon > 180) dlon -= 360;
  if (dlon < -180) dlon += 360;
  for (int i = 0; i <= n; i++) {
    double t = (double)i / n;
    // The ends are copied from the arguments, so they do not pick up rounding from the
    // interpolation.
    TPuntoCoord p = i == 0 ? desde : hasta;
    if (i > 0 && i < n) {
      double lon = lon0 + dlon * t;
      if (lon > 180) lon -= 360;
      if (lon < -180) lon += 360;
      p.lon = TPuntoCoord::Codifica(lon);
      p.lat = TPuntoCoord::Codifica(lat0 + dlat * t);
    }
    float recta = (float)(desde.altura + (hasta.altura - desde.altura) * t);
    if (aire && (i == 0 || i == n)) p.altura = i == 0 ? desde.altura : hasta.altura;
    else p.altura = Altura__Punto(p, true, recta);
    linea.Anyade_Punto(p);
  }
  return n + 1;
}

const TProyeccion& TRelieve::Proyeccion_Grid() const {
  // A lasting empty projection, so that a reference can be returned when there is no grid.
  static const TProyeccion ninguna;
  return dem ? dem->proyeccion : ninguna;
}

bool TRelieve::Cubre_Mundo() const {
  if (!dem || !dem->extension.lleno) return false;
  double w = 0, s = 0, e = 0, n = 0;
  dem->extension.Exporta_LatLon84(w, s, e, n);
  return n > 70 && s < -70 && e > 175 && w < -175;
}

void TRelieves::CancelaFiltros() {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && lista[i].Dib) lista[i].Dib->ResetFiltro();
}

double TRelieves::Resolucion_Minima_Actual() {
  double r = -1;
  // A negative r means no grid met so far, so the first one is taken whatever its size.
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && lista[i].Dem() && (r < 0 || lista[i].Tamanyo_Celda() < r)) r = lista[i].Tamanyo_Celda();
  return r;
}

void TRelieve::Adopta_Dem(Tdem* g) {
  // Adopting the grid already held must do nothing, or the delete below would free the grid being
  // installed.
  if (g == dem) return;
  delete dem;
  dem = g;
  // The surface's meshes were made from the previous grid's heights. Without a new grid the
  // picture goes as well.
  superficie.Olvida();
  if (!dem) return Delete_Dib();
  dem->Set_Padre(this);
  if (dem->Con_Alturas()) dem->CreaChartDem(true, nullptr);
}

void TRelieve::Pon_Imagen(TDibIGformat* imagen, int celdas) {
  if (!imagen || !dem) {
    // Ownership passes on the call itself, so a picture that cannot be used is freed here and the
    // caller must not touch it again.
    delete imagen;
    return;
  }
  Delete_Dib();
  Dib = Dib2 = imagen;
  // The map's picture is the grid: it is named after the grid, and never read from a file.
  if (Bitmap.strlen() == 0) Bitmap = nombre.strlen() ? nombre : TStringNomFitx("relief");
  // Kept for Pinta, which needs the cells per pixel to drape the picture over the surface; it must
  // match the value used for the calibration.
  celdas_pixel = celdas;
  MapaVacio = dem->Crea_Chart_Calibrado(*this, celdas) ? 0 : 1;
  TransparentColor = (int32_t)Tdem::ColorHueco;
}

bool TRelieve::Pinta(IDCcoord& dc, DString& error, bool a, bool mediosTonos, TMonitorProc* monitor, bool b,
                     TParamsSubTDib* params, int n, int modo) {
  if (dem && Dib && dc.modo3D == 2 && dc.OpenGLActivado()) {
    if (!(modo & 1) || !Visible(dc.EscalaMpix(), dc.Rumbo())) return false;
    // The surface's answer is final: when it cannot draw, the relief is not drawn as a flat map
    // instead. The height version lets the surface notice that its meshes are out of date.
    return superficie.Pinta(dc, *dem, *Dib, celdas_pixel, dem->version_alturas);
  }
  return TMapa::Pinta(dc, error, a, mediosTonos, monitor, b, params, n, modo);
}
