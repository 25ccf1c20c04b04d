// How one map draws itself into a map view and reports its scale and extent. A raster map
// finds the part of the picture the view shows and the part of the screen it covers, asks the
// picture for that zone at no more than the screen's size, and blits it; with the advanced
// renderer a single matrix carries picture pixels to the screen, also across projections and
// datums, so no reprojected copy of the picture is ever made.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/rect4d.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/tiles_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// The datum of the view comes from the settings, read anew at each call; positions taken from the
// view are converted from it to the map's Datum before they reach the picture.
int Datum_Vista() { return Ajuste_Int("Coordenadas", "Datum", 0); }

TMatriz3 Traslacion(double x, double y) {
  TMatriz3 t;
  t.m[0][2] = x;
  t.m[1][2] = y;
  return t;
}

TMatriz3 Escalado(double sx, double sy) {
  TMatriz3 t;
  t.m[0][0] = sx;
  t.m[1][1] = sy;
  return t;
}

// The view's visible extent in its own projection: the client corners through the inverse
// transform, or the ground zone the view keeps when a corner does not convert (3D).
bool Extension_Visible(IDCcoord& dc, TRectIGd& r) {
  TRectIG c = dc.GetClientRectV();
  const TPointIG esquinas[4] = {{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}};
  bool primero = true;
  for (const TPointIG& e : esquinas) {
    vector2D v;
    if (!dc.cvar_inv_matrix(e, v) || !std::isfinite(v.x) || !std::isfinite(v.y)) {
      r = dc.rectZona;
      r.Normalizate();
      return r.right > r.left && r.top != r.bottom;
    }
    if (primero) {
      r = TRectIGd(v.x, v.x, v.y, v.y);
      primero = false;
    } else {
      r.Crece_Incluyendo(v.x, v.y);
    }
  }
  return true;
}

// The matrix from the view's plane (on its datum) to the map's plane over a rectangle. The
// projections' own fit passes exactly through three corners and misses the fourth by up to a
// pixel on a screen-sized window; a least-squares fit over a 5 x 5 grid halves the largest
// miss. The corner fit stays as the fallback.
bool Matriz_Vista_a_Mapa(const TRectIGd& r, TProyeccion& vista, int datumVista, TProyeccion& mapa, int datumMapa,
                         TMatriz3& m) {
  if (datumVista == datumMapa && vista == mapa) {
    m.SetIdentidad();
    return true;
  }
  // Fitted around the rectangle's centre: plane coordinates of millions of metres would
  // lose the normal equations' precision.
  const vector2D centro((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  vector2D origen[25], destino[25], centroMapa(0, 0);
  int n = 0;
  for (int i = 0; i < 5; i++)
    for (int j = 0; j < 5; j++) {
      vector2D q(r.left + (r.right - r.left) * i / 4, r.top + (r.bottom - r.top) * j / 4);
      TPuntoCoord p;
      if (!vista.Proyeccion_a_Coords(q, p, datumVista)) continue;
      p.Convierte_Datum(datumVista, datumMapa);
      vector2D d(0, 0);
      if (!mapa.Coords_a_Proyeccion(p, d, datumMapa)) continue;
      if (n == 0) centroMapa = d;
      origen[n] = q - centro;
      destino[n++] = d - centroMapa;
    }
  TMatriz3 local;
  // All 25 points must have converted; one failure at the edge of a projection drops to the corner
  // fit below.
  if (n == 25 && Crea_Matriz_Transf(n, origen, destino, MODI_TRANSF_GIRANDO, local)) {
    // Read from right to left: move the view's centre to the origin, apply the fit, move to the
    // map's first converted point. The two shifts undo the ones made on origen and destino.
    m = Traslacion(centroMapa.x, centroMapa.y) * local * Traslacion(-centro.x, -centro.y);
    return true;
  }
  return Crea_Matriz_Transf_Proys(r, vista, datumVista, mapa, datumMapa, m);
}

// The selection state of an element, which the viewer's selection record tells.
int (*mascara_seleccion)(TTElementoGPS_Sels& sels, const TElementoGPS& e) = nullptr;

// The calibration-point bitmaps, loaded on first use and kept for the run.
TDibIGyMask* dib_punto = nullptr;
TDibIGyMask* dib_select = nullptr;

// Failures are not reported: the error text is dropped and Pinta_Punto_Chart_Ex tests Es_Ok before
// it draws. Objects already made are reused, so a second call reads the files again without a new
// allocation.
void Carga_Puntos_Calibracion() {
  TStringNomFitx carpeta(TStringNomFitx::Ret_Path_Exe());
  carpeta.Set_Path_y_Fitx(TStringNomFitx(carpeta).c_str(), "symbols");
  const char* nombres[2] = {"punto_cal.bmp", "punto_cal_select.bmp"};
  TDibIGyMask** destinos[2] = {&dib_punto, &dib_select};
  for (int i = 0; i < 2; i++) {
    if (!*destinos[i]) *destinos[i] = new TDibIGyMask;
    TStringNomFitx f;
    f.Set_Path_y_Fitx(carpeta.c_str(), "internal");
    TStringNomFitx n;
    n.Set_Path_y_Fitx(f.c_str(), nombres[i]);
    DString e;
    (*destinos[i])->Lee(n.c_str(), e);
  }
}

}  // namespace

// Until this is called the hook is null and Pinta_Elemento takes the selection state as 0, which
// draws no frame.
void Enlaza_Mascara_Seleccion_Mapas(int (*mascara)(TTElementoGPS_Sels& sels, const TElementoGPS& e)) {
  mascara_seleccion = mascara;
}

// ---- visibility

bool TMapa::Visible(float mPorPixel, float rumbo) {
  if (!(flags & FLAG_ELEM_VISIBLE)) return false;
  if (Orientation > -0.5f && OrientationRange > -0.5f) {
    if (!(OrientationRange > std::fabs(Diferencia_Rumbos(rumbo, Orientation)))) return false;
  }
  if (MaxZoomLevel < -0.1f && MinZoomLevel < -0.1f) return true;
  // Limits in metres per pixel, both ends included: with a maximum of 50 and a minimum of 5, 20
  // shows, 60 is too far out and 2 too close in. A limit of zero or less does not bind.
  if (MaxZoomLevel > 0.000001f && mPorPixel > MaxZoomLevel) return false;
  if (MinZoomLevel > 0.000001f) return mPorPixel >= MinZoomLevel;
  return true;
}

bool TMapa::Verifica_Proyeccion_Charts(IDCcoord& dc) {
  TProyeccion* pv = dc.Proyeccion();
  if (!pv) return false;
  if (Proyeccion.Get_Proyeccion() == pv->Get_Proyeccion() || pv->Get_Proyeccion() == PROY_LATLON) return true;
  TRectCoord r;
  Incre_Extremos(r);
  return !r.Llega_Polos();
}

// Answers whether this map alone would cover the whole view opaquely. A doubt, such as a
// transparent colour, a missing polygon or a vertex that does not convert, gives false.
bool TMapa::Pintaria_Toda_Pantalla(IDCcoord& dc) {
  if (MapaVacio || Transparente || (Dib && Dib->EsTransparente()) || TransparentColor != -1) return false;
  if (!Visible(dc.EscalaMpix(), dc.Rumbo())) return false;
  int n = ZonaUtil.Numero_Vertices();
  if (n < 3) return false;
  TRasterizerQRB16s* r = dc.Rasterizer();
  if (!r) return false;
  TPointIG* pts = dc.SetBufferPoints(n);
  for (int i = 0; i < n; i++) {
    vector2D v;
    if (!dc.cvar(ZonaUtil.Punto(i), v)) return false;
    // Clamped first, as a vertex far outside could exceed what an int holds.
    pts[i] = TPointIG((int)std::lround(std::max(-1e8, std::min(1e8, v.x))),
                      (int)std::lround(std::max(-1e8, std::min(1e8, v.y))));
  }
  // Mode 3 only tells whether the polygon covers the whole target; nothing is drawn.
  dc.SetStencilMode(3);
  int cubre = r->PolygonY(pts, n, 0, false, 255);
  dc.SetStencilMode(0);
  return cubre == 2;
}

// ---- geometry

bool TMapa::CVar_WIN_a_BMP(IDCcoord& dc, const vector2D& pantalla, vector2D& bitmap) {
  TPuntoCoord c;
  if (!dc.cvar_inv(pantalla, c) && !c.Rellenado()) return false;
  // While calibrating, the coordinates are taken as they are, with no change of datum.
  if (!Calibrando) c.Convierte_Datum(Datum_Vista(), Datum);
  return Coord_a_bitmap(c, bitmap);
}

bool TMapa::CVar_WIN_a_BMP(IDCcoord& dc, const TRect4d& pantalla, TRect4d& bitmap) {
  for (int i = 0; i < 4; i++)
    if (!CVar_WIN_a_BMP(dc, pantalla.esquina[i], bitmap.esquina[i])) return false;
  return true;
}

// margen is in picture pixels and pushes the corners outwards; the order is top left, top right,
// bottom right, bottom left.
bool TMapa::Calcula_Extremos_WIN_4(IDCcoord& dc, TRect4d& esquinas, double margen) {
  const double w = BitmapWidth, h = BitmapHeight;
  const vector2D p[4] = {{-margen, -margen}, {w + margen, -margen}, {w + margen, h + margen}, {-margen, h + margen}};
  for (int i = 0; i < 4; i++)
    if (!CVar_BMP_a_WIN(dc, p[i], esquinas.esquina[i])) return false;
  return true;
}

// Gives the screen rectangle to cover (destino) and the picture rectangle to read (origen), with
// origen counted from the top row. The first comes from projecting the picture's corners, the
// second from bringing the view's corners back. False means there is nothing to draw.
bool TMapa::Calcula_Rects_PintarMapaRaster(IDCcoord& dc, TRectIG& origen, TRectIG& destino) {
  if (dc.modo3D == 2) return Calcula_Rects_PintarMapaRaster_3D(dc, origen, destino);
  if (!Dib2) return false;
  const int w = Dib2->Width(), h = Dib2->AbsHeight();
  if (w < 0 || h <= 0) return false;
  vector2D pts[5];
  int n = 2;
  if (!CVar_BMP_a_WIN(dc, vector2D(0, 0), pts[0]) || !CVar_BMP_a_WIN(dc, vector2D(w, h), pts[1])) return false;
  if (dc.AdvRenderizer_Enabled()) {
    // With a matrix the picture may lie turned or bent on the screen, so two opposite corners need
    // not bound it. The other corners and the middle of the top edge are added if they convert.
    const vector2D otros[3] = {{(double)w, 0}, {0, (double)h}, {w / 2.0, 0}};
    for (const vector2D& o : otros)
      if (CVar_BMP_a_WIN(dc, o, pts[n])) n++;
  }
  TRectIGd caja(pts[0], pts[0]);
  for (int i = 1; i < n; i++) caja.Crece_Incluyendo(pts[i].x, pts[i].y);
  auto limita = [](double v) { return std::max(-1e9, std::min(1e9, v)); };
  // A corner that the float view and the projection round trip put a hair off a pixel edge
  // (29.995 for 30) must not lose the whole row or column next to it.
  const double e = 0.05;
  // Edges round inwards to whole pixels: 10.3 to 50.7 becomes 11 to 50, but 30.02 on the left
  // still gives 30.
  TRectIG pantalla((int)std::ceil(limita(caja.left) - e), (int)std::ceil(limita(std::min(caja.top, caja.bottom)) - e),
                   (int)std::floor(limita(caja.right) + e),
                   (int)std::floor(limita(std::max(caja.top, caja.bottom)) + e));
  TRectIG cliente = dc.GetClientRectV();
  if (!Interseccion_Rect(cliente, pantalla, destino) || destino.Width() <= 0 || destino.Height() <= 0) return false;
  TRect4d c, b;
  c.Importa(cliente);
  if (!CVar_WIN_a_BMP(dc, c, b)) {
    // The view's corners do not all convert, so the whole picture is read rather than none of it.
    origen = TRectIG(0, 0, w, h);
    return true;
  }
  TRectIGd bb;
  b.Rect_Excrito(bb);
  bb.Normalizate();
  double top = std::min(bb.top, bb.bottom), bottom = std::max(bb.top, bb.bottom);
  TRectIG dentro((int)std::ceil(limita(bb.left) - e), (int)std::ceil(limita(top) - e),
                 (int)std::floor(limita(bb.right) + e), (int)std::floor(limita(bottom) + e));
  // Picture pixels only partly inside the view still show: the blit widens by one pixel.
  if (!Interseccion_Rect(dentro, TRectIG(0, 0, w, h), origen)) return false;
  return origen.Width() > 0 && origen.Height() > 0;
}

bool TMapa::Calcula_Rects_PintarMapaRaster_3D(IDCcoord& dc, TRectIG& origen, TRectIG& destino) {
  // In 3D the whole client area is the destination, and the view's ground zone takes the place of
  // the client corners in finding the part to read.
  destino = dc.GetClientRectV();
  TProyeccion* pv = dc.Proyeccion();
  if (!pv) return false;
  TRectIGd caja;
  bool primero = true;
  for (const vector2D& z : dc.zona) {
    TPuntoCoord c;
    if (!pv->Proyeccion_a_Coords(z, c, -1)) return false;
    c.Convierte_Datum(Datum_Vista(), Datum);
    vector2D b;
    if (!Coord_a_bitmap(c, b)) return false;
    if (primero)
      caja = TRectIGd(b.x, b.x, b.y, b.y);
    else
      caja.Crece_Incluyendo(b.x, b.y);
    primero = false;
  }
  caja.Normalizate();
  // Rounded outwards, unlike the flat case: 10.3 to 50.7 becomes 10 to 51, so no partly seen pixel
  // is missing.
  TRectIG r((int)std::floor(caja.left), (int)std::floor(std::min(caja.top, caja.bottom)), (int)std::ceil(caja.right),
            (int)std::ceil(std::max(caja.top, caja.bottom)));
  if (!Interseccion_Rect(r, TRectIG(0, 0, BitmapWidth, BitmapHeight), origen)) return false;
  return origen.Width() > 0 && origen.Height() > 0;
}

// ---- drawing

bool TMapa::Pinta(IDCcoord& dc, DString& error, bool a, bool mediosTonos, TMonitorProc* monitor, bool,
                  TParamsSubTDib* params, int n, int modo) {
  const float mpp = dc.EscalaMpix(), rumbo = dc.Rumbo();
  if (!Visible(mpp, rumbo)) return false;
  // The map set draws the layers themselves.
  if (SubMapas && SubMapas->mapas.Numero() > 0) return false;
  if (Tipo() == TIPO_OBJ_RELIEVE && !Ajuste_Bool("DEM", "Pintar_Grid_Todo__DEM", true)) return false;
  bool raster = true, vectorial = false;
  // Without bit 1 the picture is not attempted and raster keeps its true, so the call reports
  // success.
  if (modo & 1) raster = Pinta_Mapa_Raster(dc, error, a, mediosTonos, monitor, n, params);
  if (MapaVectorial) {
    MapaVectorial->Pinta(dc, modo);
    vectorial = true;
  }
  if (SubMapas)
    for (int i = SubMapas->otros.Numero() - 1; i >= 0; i--)
      if (SubMapas->otros.Existe(i)) SubMapas->otros[i].Pinta_Elemento(dc, nullptr, nullptr);
  Tick_Ultimo_Pintado = (int32_t)GetTickCount();
  return raster || vectorial;
}

bool TMapa::Pinta_Mapa_Vectorial(IDCcoord& dc, int modo) {
  if (!MapaVectorial) return false;
  MapaVectorial->Pinta(dc, modo);
  return true;
}

void TMapa::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) {
  if (dc.modo3D != 0) return;
  // A mask other than 0 draws a frame, whose pen Pinta_Marcos picks by bits 1 and 2; bit 4 also
  // paints the map again, with a modo of 255 that includes the picture's bit.
  int f = sels && mascara_seleccion ? mascara_seleccion(*sels, *this) : 0;
  if (f != 0) Pinta_Marcos(dc, f);
  if (f & 4) {
    DString tmp;
    Pinta(dc, tmp, false, true, nullptr, false, params, 0, 255);
  }
  if (MapaVectorial) MapaVectorial->Pinta_Elemento(dc, params, sels);
}

// Draws in four steps: the rectangles, the transforms, the reading of the zone through
// Genera_SubTdib2, and one blit. Picture rows count from the top in origen, while the bitmap may
// store them from the bottom; alReves bridges the two.
bool TMapa::Pinta_Mapa_Raster(IDCcoord& dc, DString&, bool, bool mediosTonos, TMonitorProc* monitor, int,
                              TParamsSubTDib* params) {
  if ((Bitmap.strlen() == 0 || !Dib) && nombre.strlen() > 0) return false;
  if (!Dib) return false;
  const bool avanzado = dc.AdvRenderizer_Enabled();
  // The advanced renderer reprojects while it blits, so Dib2 need not be a separate picture. From
  // here both pointers name one object, which code that frees them must take into account.
  if (avanzado && Dib2 != Dib) {
    Delete_Dib2();
    Dib2 = Dib;
  }
  if (!Dib2) return false;
  TRectIG origen, destino;
  if (!Calcula_Rects_PintarMapaRaster(dc, origen, destino)) return false;
  dc.SetHalftoneMode(mediosTonos);
  TPaletaIG paleta(dc, *Dib);
  const int altoDib = Dib2->AbsHeight();
  // Rows stored bottom-up: the picture's row y is the bitmap's row alto - 1 - y.
  const bool alReves = Dib2->Height() > 0;
  if (dc.modo3D == 2 && !Dib->EsDinamico()) Dib->FragmentaEnCeldas();

  TParamsSubTDib P = params ? *params : TParamsSubTDib();
  TDibIGformat sub;
  P.dib = &sub;
  P.idc = &dc;
  P.Panning = dc.IsPanning();
  P.monitor = monitor;
  if (dc.contadorPintado >= 3) P.MultiThread = false;
  P.transparencia = Opacidad;
  P.mapa = this;
  const float rumbo = dc.Rumbo();
  if (nombre.es_extension("CBIR")) {
    // With a heading of 0, g is pi and falls between 2.356 and 3.927, giving 'N'. Each letter
    // covers a quarter turn; the one of 'S' spans the seam between 0 and a full turn, hence its
    // "or".
    float g = (float)(Diferencia_Rumbos(rumbo, 0.0f) + 3.141592653589793);
    P.orientacion = g >= 5.497787143782138f || g <= 0.7853981633974483f ? 'S'
                    : g <= 2.356194490192345f                           ? 'E'
                    : g <= 3.9269908169872414f                          ? 'N'
                                                                        : 'W';
  } else {
    P.orientacion = '*';
  }

  // The transforms: picture to the view's projection (M2) and to the screen (M).
  bool conMatriz = false;
  TMatriz3 M, M2;
  TMatriz4 M4;
  bool mismaProyeccion = true;
  if (avanzado) {
    conMatriz = true;
    // Stays the identity when view and map share projection and datum, so M2 below then ends in
    // the map's own plane.
    TMatriz3 inversa;
    TProyeccion* pv = dc.Proyeccion();
    const int datumVista = Datum_Vista();
    if (pv && (datumVista != Datum || !(*pv == Proyeccion))) {
      mismaProyeccion = false;
      TRectIGd visible, mapa, zona;
      TRectCoord c;
      bool ok = Extension_Visible(dc, visible) && Get_Extension_Proy(mapa) &&
                Proyeccion.Proyeccion_a_Coords(mapa, c, Datum);
      if (ok) {
        // The map's extent passes to the view's datum and plane to be cut with what is visible. If
        // the two do not meet, the whole visible extent is used for the fit.
        c.Convierte_Datum(Datum, datumVista);
        TRectIGd enVista;
        // Over the part of the map in view, the fit follows the projections closest.
        if (pv->Coords_a_Proyeccion(c, enVista, -1)) {
          enVista.Normalizate();
          visible.Normalizate();
          if (Interseccion_Rect(visible, enVista, zona) && zona.right > zona.left && zona.top != zona.bottom)
            visible = zona;
        }
        TMatriz3 T;
        // T goes from view to map, the direction in which the fit is made, and is inverted because
        // drawing needs map to view.
        ok = Matriz_Vista_a_Mapa(visible, *pv, datumVista, Proyeccion, Datum, T) && T.Inversa(inversa);
      }
      // Without a usable fit the picture is still blitted, as a plain rectangle from origen to
      // destino.
      if (!ok) conMatriz = false;
    }
    if (conMatriz) {
      // Right to left: the row is negated, because Matriz_BMP_Proy takes row 200 as y = -200; then
      // picture to map plane; then map plane to view plane. M adds the step to the screen.
      M2 = inversa * Matriz_BMP_Proy * Escalado(1, -1);
      M = dc.matriz * M2;
      P.Reproyecta = true;
      P.matrizCelda = P.matrizZoom = &M;
      P.matrizProyeccion = &M2;
      P.modo3D = dc.modo3D;
      if (dc.modo3D == 2) {
        TMatriz4 volteo;
        volteo.m[1][1] = -1;
        M4 = dc.matriz4 * TMatriz4Exp2D(inversa) * TMatriz4Exp2D(Matriz_BMP_Proy) * volteo;
        P.matriz4 = &M4;
        // The picture lies on the ground plane (z 0): the 4 x 4 transform without its z
        // column carries picture pixels to the screen.
        M4.SubMatrix3x3_xyt(M);
        P.altServer = dc.altServer;
        P.PixelsPorPixel = (float)(Escala_Dib_pixM(0) / std::max(0.00000001, (double)dc.Escala()));
        TMatriz3 inv2;
        if (M2.Inversa(inv2)) {
          const vector2D cinco[5] = {dc.zona[0], dc.zona[1], dc.zona[2], dc.zona[3],
                                     vector2D(dc.centroVista.x, dc.centroVista.y)};
          // Where the four corners of the ground zone and the centre of the view fall in the
          // picture, in picture pixels.
          for (int i = 0; i < 5; i++) {
            vector2D b = inv2 * cinco[i];
            P.puntos[i][0] = b.x;
            P.puntos[i][1] = b.y;
          }
        }
        double grados = std::fmod(rumbo * 180.0 / 3.1415927, 360.0);
        if (grados < 0) grados += 360;
        // Quarter turns centred on 0, 90, 180 and 270: a heading of 100 gives 145 / 90, so 1, and
        // 350 gives 395 / 90, so 4, which the mask turns into 0.
        P.cuadrante = (int)((grados + 45) / 90) & 3;
      }
    }
  }

  // The zone at no more than the screen's size, never larger than the zone itself.
  TRectIG zona = origen;
  // Rows counted from the bottom: of 100 rows, 10 to 30 become 70 to 90.
  if (alReves) zona = TRectIG(origen.left, altoDib - origen.bottom, origen.right, altoDib - origen.top);
  // A zone 3000 wide for 800 screen pixels is read at 800; one of 200 is read at 200 and left to
  // the blit to enlarge.
  TRectIG lectura(0, 0, std::min(destino.Width(), zona.Width()), std::min(destino.Height(), zona.Height()));
  TRectIG zonaLeida = zona;
  bool hay_sub = Dib2->Genera_SubTdib2(lectura, zonaLeida, P);
  // The overview miniature's rendering (its second paint flag) leaves the progress alone.
  if (!dc.flagPintado2) {
    Progreso_Lectura = (float)P.completado;
    Progreso_Lectura2 = (float)P.ValorFuente;
  }
  if (params) {
    *params = P;
    params->dib = nullptr;
  }

  TDibIG* bmp = Dib2;
  TRectIG fuente = origen;
  TMatriz3 aBitmap;  // the blitted bitmap's pixels to the picture's
  if (hay_sub && P.ModoResultado == 2) return true;
  if (hay_sub) {
    if (!sub.Es_Ok(15)) return false;
    // The sub-image holds the zone scaled to its own size.
    bmp = &sub;
    fuente = TRectIG(0, 0, sub.Width(), sub.AbsHeight());
    // From sub-image pixels back to picture pixels: 3000 read as 800 gives a step of 3.75, shifted
    // by the zone's corner. Without it the matrix would place the reduced image at a wrong size.
    if (conMatriz)
      aBitmap = Traslacion(origen.left, origen.top) * Escalado((double)origen.Width() / std::max(1, fuente.Width()),
                                                               (double)origen.Height() / std::max(1, fuente.Height()));
  } else if (alReves) {
    // With no sub-image the stored rows are blitted directly; the matrix turns a stored y into the
    // picture's altoDib - y.
    fuente = zona;
    aBitmap = Traslacion(0, altoDib) * Escalado(1, -1);
  }
  if (!bmp->Es_Ok(15) && !bmp->EsDinamico()) return false;

  TAdvStetchDIBitsData datos;
  if (P.colorTransparente) {
    datos.flags = 1;
    datos.transparentColor = *P.colorTransparente;
  }
  if (Opacidad != 255) {
    // Bit 1 stands for the transparent colour and bit 2 for the alpha, so both together make 3.
    datos.flags = P.colorTransparente ? 3 : 2;
    datos.alpha = Opacidad;
  }
  // The software blit takes each screen pixel at its top-left corner; half a pixel on
  // samples the picture under the pixel's centre.
  TMatriz3 Mcentro = Traslacion(-0.5, -0.5) * M * aBitmap;
  // OpenGL samples at pixel centres itself; with the view's 4 x 4 matrices in force its
  // vertices are ground coordinates, so the picture goes there instead of to the screen.
  TMatriz3 Mgl = (dc.Usar4x4 ? M2 : M) * aBitmap;
  if (conMatriz && avanzado) {
    datos.flags |= 0x20;
    datos.matrix = dc.OpenGLActivado() ? &Mgl : &Mcentro;
  }
  TRectIG d = destino;
  // With no matrix to turn the rows, the swapped destination does it for a bitmap stored
  // bottom-up.
  if (!conMatriz && alReves && !hay_sub) std::swap(d.top, d.bottom);
  bool ok = dc.StretchDIBits_Adv(d, fuente, *bmp, &datos);

  if (dc.modo3D == 0 && mismaProyeccion && Ajuste_Bool("Mapa", "Draw_Map_File_Tiles", false) && ManagerTiles)
    ManagerTiles->PintaRectsTiles(dc, conMatriz ? &M : nullptr);
  return ok;
}

void TMapa::Pinta_Marcos(IDCcoord& dc, int flags_marco) {
  if (dc.modo3D == 2) return;
  try {
    int ancho = 1;
    if (flags_marco & 1) {
      ancho = 8;
      dc.SetPen(TColorIG(0xff00f0), ancho, 1241);
    } else if (flags_marco & 2) {
      ancho = 2;
      dc.SetPen(TColorIG(0xff0000), ancho, 0);
    } else {
      dc.SetPen(TColorIG((uint32_t)Ajuste_Int("Colores", "Color_Marco_Mapas", 0x505050)), ancho, 0);
    }
    // A map with neither a border nor a VectorMap gets its border made here; if there are still no
    // vertices, the picture's corners below serve as the frame.
    if (ZonaUtil.Numero_Vertices() == 0 && VectorMap.strlen() == 0) {
      CreaPoligonoZonaUtil();
      ZonaUtil_BMP.Vacia();
    }
    int n = ZonaUtil.Numero_Vertices();
    if (n > 0) {
      ZonaUtil.tipo_linea = 6;
      TPointIG* pts = dc.SetBufferPoints(n + 1);
      int k = 0;
      for (int i = 0; i < n; i++) {
        vector2D v;
        if (dc.cvar(ZonaUtil.Punto(i), v)) pts[k++] = TPointIG((int)std::lround(v.x), (int)std::lround(v.y));
      }
      if (k > 1) {
        pts[k++] = pts[0];
        dc.Polyline(pts, k, nullptr, ancho, false);
      }
      return;
    }
    TRect4d e;
    if (!Calcula_Extremos_WIN_4(dc, e, 0)) return;
    TPointIG pts[5];
    for (int i = 0; i < 4; i++) pts[i] = TPointIG((int)std::lround(e.esquina[i].x), (int)std::lround(e.esquina[i].y));
    pts[4] = pts[0];
    dc.Polyline(pts, 5, nullptr, ancho, false);
  } catch (...) {
  }
}

void TMapa::Pinta_Punto_Chart_Ex(IDC_Varnoxis& dc, int i, bool porCoordenadas) {
  if (!Puntos.Existe(i)) return;
  TPuntoUnion& p = Puntos[i];
  // A position more than half a pixel left of or above the picture is not drawn.
  if (p.x < -0.5f || p.y < -0.5f) return;
  vector2D v;
  bool ok = porCoordenadas ? dc.cvar(p.coordenadas.coord(-1), v) : CVar_BMP_a_WIN(dc, vector2D(p.x, p.y), v);
  if (!ok) return;
  TPointIG q((int)v.x, (int)v.y);
  if (!dib_punto || !dib_punto->Dib_Original().Es_Ok(15)) Carga_Puntos_Calibracion();
  TDibIGyMask* icono = i == Punto_Seleccionado ? dib_select : dib_punto;
  if (icono && icono->Dib_Original().Es_Ok(15)) {
    int w = icono->Width(), h = icono->Dib_Original().AbsHeight();
    // The right edge is left + w and not q.x + w / 2, so that an odd width keeps its last column:
    // 15 spans -7 to 8.
    TRectIG d(q.x - w / 2, q.y - h / 2, q.x - w / 2 + w, q.y - h / 2 + h);
    dc.StretchDIBits_Mask(d, TRectIG(0, 0, w, h), *icono);
  }
  char numero[16];
  std::snprintf(numero, sizeof numero, "%d", i + 1);
  dc.SetFont("Arial", 25, 0, 0, 0, 0, false, false, 0);
  dc.SetBkMode(4);
  dc.TextOut(q.x + 17, q.y - 10, numero);
}

// Returns the first point within reach, not the nearest. The distance is |dx| + |dy|: with a
// tolerance of 10, offsets of 6 and 3 hit while 6 and 5 miss.
int TMapa::Localiza_Punto_Calibracion(IDCcoord& dc, int tolerancia, const TPointIG& p) {
  for (int i = 0; i < Puntos.Numero(); i++) {
    if (!Puntos.Existe(i)) continue;
    vector2D v;
    if (!dc.cvar(Puntos[i].coordenadas.coord(-1), v)) continue;
    if (std::fabs(v.x - p.x) + std::fabs(v.y - p.y) < tolerancia) return i;
  }
  return -1;
}

// ---- extent

bool TMapa::Incre_Extremos(TRectCoord& r) {
  if (SubMapas && SubMapas->mapas.Numero() > 0) {
    bool alguno = false;
    for (int i = 0; i < SubMapas->mapas.Numero(); i++)
      if (SubMapas->mapas.Existe(i) && SubMapas->mapas[i].Incre_Extremos(r)) alguno = true;
    return alguno;
  }
  // An empty map succeeds without touching r.
  if (MapaVacio && !Calibrando) return true;
  // A border of the map's own takes precedence over the picture's corners, which may reach beyond
  // it.
  if (ZonaUtil.Numero_Vertices() > 0 && ZonaUtil_Definida) {
    for (int i = 0; i < ZonaUtil.Numero_Vertices(); i++) r.Incrementa(ZonaUtil.Punto(i), 0, !Calibrando);
    return true;
  }
  if (MapaVectorial) {
    MapaVectorial->Incre_Extremos(r);
    return r.lleno;
  }
  if (BitmapWidth < 0 || BitmapHeight < 0) return false;
  TPuntoCoord c[4];
  Calcula_extremos(c[0], c[1], c[2], c[3]);
  int n = 0;
  for (const TPuntoCoord& p : c)
    if (Calibrando || p.Rellenado()) {
      r.Incrementa(p, 0, !Calibrando);
      n++;
    }
  if (n == 0) return false;
  TPuntoCoord m[4];
  // Extra points beyond the corners, since a straight picture edge can bend in latitude and
  // longitude; they widen r but do not decide the result.
  Calcula_extremos_centro(m[0], m[1], m[2], m[3]);
  for (const TPuntoCoord& p : m)
    if (Calibrando || p.Rellenado()) r.Incrementa(p, 0, !Calibrando);
  return true;
}

// modo 1 measures in screen pixels, other values in the view's projection. One corner that does
// not convert fails the whole call, and r may already hold the earlier corners.
bool TMapa::Incre_Extremos(TRectIGd& r, IDCcoord& dc, int modo) {
  if (Es_Vacio() && !Calibrando) return false;
  const double w = BitmapWidth, h = BitmapHeight;
  const vector2D p[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int i = 0; i < 4; i++) {
    vector2D v;
    if (modo == 1) {
      if (!CVar_BMP_a_WIN(dc, p[i], v)) return false;
    } else {
      TPuntoCoord c;
      vector3D q;
      if (!bitmap_a_Coord(p[i], c, -1) || !dc.Coord_a_Proy(c, q)) return false;
      v = vector2D(q.x, q.y);
    }
    if (i == 0)
      r = TRectIGd(v.x, v.x, v.y, v.y);
    else
      r.Crece_Incluyendo(v.x, v.y);
  }
  return true;
}

bool TMapa::Incre_Extremos(TRectIG& r, IDCcoord& dc) {
  TRectIGd d;
  if (!Incre_Extremos(d, dc, 1)) return false;
  d.Normalizate();
  r = TRectIG((int)std::floor(d.left), (int)std::floor(std::min(d.top, d.bottom)), (int)std::ceil(d.right),
              (int)std::ceil(std::max(d.top, d.bottom)));
  return true;
}

bool TMapa::Get_Extension_Proy(TRectIGd& r) {
  // Without a projection or datum the degrees themselves serve as plane coordinates, unless
  // Puntos_En_Proyeccion is 1, and the matrix is fitted anew.
  if (Proyeccion.Es_NULL() || Datum < 0) {
    if (Puntos_En_Proyeccion != 1)
      for (int i = 0; i < Puntos.Numero(); i++) {
        if (!Puntos.Existe(i)) continue;
        TPuntoGrados g;
        if (Puntos[i].coordenadas.A_Grados(g, -1)) Puntos[i].proyectado = vector2D(g.x, g.y);
      }
    Crea_Matriz();
  }
  const double w = BitmapWidth, h = BitmapHeight;
  // All four corners: a turned picture reaches past the two of its diagonal.
  const vector2D p[4] = {{0, -0.0}, {w, -h}, {w, 0}, {0, -h}};
  for (int i = 0; i < 4; i++) {
    vector2D v = Matriz_BMP_Proy * p[i];
    if (i == 0)
      r = TRectIGd(v.x, v.x, v.y, v.y);
    else
      r.Crece_Incluyendo(v.x, v.y);
  }
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// ---- scale

double TMapa::Escala_Dib_pixM(int modo) {
  if (MapaVectorial) {
    double s = MapaVectorial->Escala_Mpix();
    // In mode 1, with that setting at 1, a vector map finer than 5 metres per pixel is held to 5,
    // which gives 0.2 pixels per metre.
    if (modo == 1 && s < 5 && Ajuste_Int("3D", "RasterizationMode", 0) == 1) s = 5;
    // Vector data without a scale of its own leaves it to the picture.
    if (s > 0) return 1 / s;
  }
  if (Calibrando) return 1;
  // The cached value holds until it is set to zero or less, so a new fit must reset it, as
  // Gravate_MAP_ozi does.
  if (Escala_pixM_Cache > 0) return Escala_pixM_Cache;
  if (Mapa_Mundial) {
    TPuntoCoord e, o;
    e = TPuntoGrados(90, 0);
    o = TPuntoGrados(-90, 0);
    vector2D a, b;
    if (Coord_a_bitmap(e, a) && Coord_a_bitmap(o, b) && Datums.Numero() > 0) {
      double semieje = Datums.datums.Existe(0) ? Datums.datums[0].a : 6378137.0;
      // The two points are half an equator apart: with 6378137 that is some 20037508 m, so 1000
      // pixels between them give about 0.00005.
      if (semieje > 0) return (a - b).norma() / (3.141592653589793 * semieje);
    }
  }
  if (!Puntos.Existe(0) || !Puntos.Existe(1)) return 1;
  const TPuntoUnion &p0 = Puntos[0], &p1 = Puntos[1];
  double dp = vector2D(p0.x - p1.x, p0.y - p1.y).norma();
  double dq = (p0.proyectado - p1.proyectado).norma();
  if (!Mapa_Mundial) {
    double kx = 1, ky = 1;
    Proyeccion.Calcula_K(p0.coordenadas.coord(-1), kx, ky);
    dq *= (kx + ky) / 2;
  }
  // The floor of 1 keeps two points on the same spot from dividing by zero. 1000 pixels over 5000
  // m give 0.2.
  double s = dp / std::max(1.0, dq);
  if (!(std::fabs(s) >= 0.0000001)) return 1;
  Escala_pixM_Cache = (float)s;
  return s;
}

double TMapa::Escala_Dib_pixM_C(int modo, const TPuntoCoord* p) {
  if (p) {
    if (BitmapData || BitmapData_Texto.strlen() > 0) {
      DString e;
      Crea__TDib(e, false, nullptr, Tipo() == TIPO_OBJ_ENTRADA_CATALOGO ? "/nocache" : nullptr);
    }
    if (Dib && Dib->pVisorGrandesBitmaps) {
      vector2D b;
      int d = 0;
      if (Coord_a_bitmap(*p, b)) d = Dib->pVisorGrandesBitmaps->GetPixel_Level(TPointIG((int)b.x, (int)b.y));
      // Each level halves the scale: 0.2 at level 2 is 0.05 pixels per metre.
      return Escala_Dib_pixM(modo) / std::pow(2.0, d);
    }
  }
  return Escala_Dib_pixM(modo);
}

double TMapa::Escala_pixM(const TPuntoCoord* p) {
  if (Calibrando) return 1;
  if (Bitmap.strlen() == 0 && MapaVectorial && !MapaVectorial->EsVacia()) {
    double s = MapaVectorial->Escala_Mpix();
    if (s > 0.0000001) return 1 / s;
  }
  return Escala_Dib_pixM_C(0, p);
}

double TMapa::Escala_Mpix() {
  if (Calibrando) return 1;
  // A vector map that is not empty answers first even when there is a picture, while Escala_pixM
  // asks it directly just when there is none.
  if (MapaVectorial && !MapaVectorial->EsVacia()) return MapaVectorial->Escala_Mpix();
  double x = Escala_Dib_pixM(0);
  return x > 0.0000001 ? 1 / x : x;
}
