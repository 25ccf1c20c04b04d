// Drawing a compiled vector map: the level that suits the view's scale, the cells of that
// level the view shows (from the shared cache; never from disk while the view pans), each
// reprojected with its own linear transform when the view's projection or datum differ.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// Shared by all maps of the process: it limits the slow repaint messages in the log to ten.
std::atomic<int> repintados_lentos{0};

TMatriz3 Matriz_de(const double m[9]) {
  TMatriz3 r;
  for (int i = 0; i < 9; i++) r.m[i / 3][i % 3] = m[i];
  return r;
}

// The bounding box of the rectangle's corners through m.
TRectIGd Caja(const TMatriz3& m, const TRectIGd& r) {
  // All four corners are needed because a rotation or skew can make any of them the extreme one.
  // In the result top holds the larger y and bottom the smaller, which the row range in the
  // level's Pinta depends on.
  const vector2D e[4] = {m * vector2D(r.left, r.top), m * vector2D(r.right, r.top), m * vector2D(r.right, r.bottom),
                         m * vector2D(r.left, r.bottom)};
  double x0 = e[0].x, x1 = e[0].x, y0 = e[0].y, y1 = e[0].y;
  for (const vector2D& v : e) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  return TRectIGd(x0, x1, y1, y0);
}

// True when the view can draw the map's coordinates directly: the projections are equal by value
// and the map's datum is the configured one. A view without a projection never matches.
bool Mismo_Sistema(IDCcoord& dc, const TProyeccion& proy_mapa, int datum_mapa) {
  const TProyeccion* p = dc.Proyeccion();
  return p && *p == proy_mapa && datum_mapa == Config.coordenadas.Datum.Get();
}

}  // namespace

// ---- reprojection

TCambiosProyDatumPintarMPVF::~TCambiosProyDatumPintarMPVF() {
  // Pops only what Entra pushed, so each return of the drawing methods leaves the view's
  // transformation stack balanced.
  if (empilado) dc.Desempila_Transformacion();
}

// Prepares the view for the coordinates of one cell. True with nothing pushed means no
// reprojection is needed; false means the cell cannot be drawn, and nothing was pushed either.
bool TCambiosProyDatumPintarMPVF::Entra(IDCcoord& v, TProyeccion& proy_mapa, int datum_mapa, TCeldaMapaVectFast& c) {
  if (Mismo_Sistema(v, proy_mapa, datum_mapa)) return true;
  TProyeccion* vista = v.Proyeccion();
  if (!vista) return false;
  const int datum = Config.coordenadas.Datum.Get();
  // The matrix is kept in the cell and reused while the view's projection object and the datum
  // stay the same, so repainting does not compute it again. The projection is compared by address,
  // not by content.
  if (c.proy_reproyeccion != vista || c.datum_reproyeccion != datum) {
    TMatriz3 m;
    if (!Crea_Matriz_Transf_Proys(c.dib.rect, proy_mapa, datum_mapa, *vista, -1, m)) return false;
    // Stored only after success, so a failed computation leaves the earlier matrix and its key in
    // agreement.
    c.matriz_reproyeccion = m;
    c.proy_reproyeccion = vista;
    c.datum_reproyeccion = datum;
  }
  v.Empila_Transformacion(c.matriz_reproyeccion, false, true, 1.0f);
  empilado = true;
  return true;
}

// ---- one cell

void TCeldaMapaVectFast::CalculaPuntosBordeCelda(IDCcoord& dc, TPointIG e[5], TPointIG& centro) {
  const TRectIGd& r = dib.rect;
  const vector2D v[4] = {vector2D(r.left, r.top), vector2D(r.right, r.top), vector2D(r.right, r.bottom),
                         vector2D(r.left, r.bottom)};
  int64_t sx = 0, sy = 0;
  int n = 0;
  for (int i = 0; i < 4; i++) {
    // A corner that cannot be converted is left out of the centre's average; with none converted
    // the centre is (0, 0).
    if (!dc.cvar_matrix(v[i], e[i])) continue;
    sx += e[i].x;
    sy += e[i].y;
    n++;
  }
  e[4] = e[0];
  centro = n ? TPointIG((int)(sx / n), (int)(sy / n)) : TPointIG(0, 0);
}

void TCeldaMapaVectFast::Pinta(IDCcoord& dc, TProyeccion& proy_mapa, int datum_mapa, TDatosPaintTDibVect& d) {
  if (!dib.punts12 || dib.num_punts <= 0) return;
  // Must stay alive until dib.Pinta has returned, since its destructor removes the cell's
  // transformation.
  TCambiosProyDatumPintarMPVF guarda(dc);
  if (!guarda.Entra(dc, proy_mapa, datum_mapa, *this)) return;
  TPointIG centro(0, 0);
  if (dc.modo3D != 0 || Modo_Desarrollador()) {
    TPointIG esquinas[5];
    CalculaPuntosBordeCelda(dc, esquinas, centro);
  }
  // A 3D view uses a fixed scale of 10, so mpix is 0.1. A flat view takes the scale at the row of
  // centro, which stays 0 unless the developer mode computed it.
  const float escala = dc.modo3D != 0 ? 10.0f : dc.EscalaPuntY(centro.y);
  // Written as a negation so that a NaN scale is rejected along with zero and negative ones,
  // before the division.
  if (!(escala > 0.0000001f)) return;
  d.mpix = 1 / escala;
  dib.Pinta(dc, d);
}

// ---- one level

bool TLevelVectorialFast::Trata_Celda(int fila, int columna, IDCcoord& dc, TRectIG& cliente, TRectIGd& rect_mapa,
                                      int pasada, int) {
  // Draws one cell for one pass and tells whether the cell was available. False is not an error:
  // while panning, a cell missing from the cache is simply not shown.
  if (!CacheCeldasMPVF) return false;
  TBlockerCelda bloqueo;
  TCeldaMapaVectFast* c = dc.IsPanning() ? CacheCeldasMPVF->Busca(this, fila, columna, bloqueo)
                                         : CacheCeldasMPVF->Busca_o_Crea(mapa->fichero, this, fila, columna, bloqueo);
  if (!c) return false;
  TDatosPaintTDibVect d;
  d.rect_cliente = cliente;
  d.rect_vista = rect_mapa;
  d.pasada = pasada;
  d.modo_mapas = dc.etapaPintado;
  d.codepage = mapa->codepage;
  d.nivel = nivel;
  d.proyeccion = mapa->proyeccion.GetHandle();
  d.antialias = Config.mapa.AntiAliasing.Get() ? 1 : 0;
  // Fixed point with 16 fraction bits: a tilt of 60 degrees has cosine 0.5 and gives 32768.
  if (dc.modo3D == 1) d.factor_inclinacion = (int32_t)(std::cos(dc.AnguloX()) * 65536);
  d.nocturno = Config.windows.Vision_Nocturna.Get() != 0 ? 1 : 0;
  // No raster cell cache serves the companion or roof rasters here: those stay null.
  d.bocas_tunel = pasada == 1 ? mapa->bocas_tunel.get() : nullptr;
  c->Pinta(dc, mapa->proyeccion, mapa->datum, d);
  return true;
}

bool TLevelVectorialFast::Pinta(IDCcoord& dc, int x) {
  // Finds the cells under the view, draws them in one or two passes and then draws the tunnel
  // mouths. A false answer makes the map try the next coarser level.
  const uint32_t t0 = GetTickCount();
  if (!Lee()) return false;
  TRectIG cliente = dc.GetClientRect();
  // In 3D nothing of the map is drawn above the horizon row.
  if (dc.modo3D != 0) cliente.top = dc.filaHorizonte;
  TProyeccion* vista = dc.Proyeccion();
  // Under the OpenGL 4x4 matrix of a flat view the zone is the one the map drawing found
  // before switching it on.
  const bool zona_previa = dc.modo3D == 0 && dc.Usar4x4;
  if (!vista || (!zona_previa && !dc.CalculaZonaRect0())) return false;
  TRectIGd rect_vista = dc.rectZona;
  TRectIGd rect_mapa = rect_vista;
  // Takes map coordinates to grid units, where the whole part of x is the column and that of y the
  // row.
  TMatriz3 rejilla = Matriz_de(matriz);
  TMatriz3 vista_a_mapa;  // identity unless reprojected
  const bool reproyecta = !Mismo_Sistema(dc, mapa->proyeccion, mapa->datum);
  if (reproyecta) {
    if (!Crea_Matriz_Transf_Proys(rect_vista, *vista, -1, mapa->proyeccion, mapa->datum, vista_a_mapa)) {
      dc.textoError += "Error Crea_Matriz_Transf_Proys ";
      return false;
    }
    rect_mapa = Caja(vista_a_mapa, rect_vista);
    // The view's point goes through vista_a_mapa first and then through the grid matrix, so the
    // factors cannot be swapped.
    rejilla = rejilla * vista_a_mapa;
  }
  const TRectIGd caja = Caja(rejilla, rect_vista);
  // Truncates to a cell and clamps it to the grid: with 8 columns, a box from 2.3 to 5.9 gives
  // columns 2 to 5.
  auto primero = [](double v, int n) { return std::max(0, std::min(n - 1, (int)v)); };
  const int c0 = primero(caja.left, celdas_x), c1 = std::min(celdas_x - 1, (int)caja.right);
  const int f0 = primero(caja.bottom, celdas_y), f1 = std::min(celdas_y - 1, (int)caja.top);
  // A view wholly before the grid truncates below the first cell: nothing of it is shown.
  const bool vacio = caja.right < 0 || caja.top < 0 || c1 < c0 || f1 < f0;
  const int ncells = vacio ? 0 : (f1 - f0 + 1) * (c1 - c0 + 1);
  const int limite = dc.modo3D == 2 ? 16 : 100;
  // A flat view that would need more than 100 cells gives up here, and a coarser level with larger
  // cells gets its turn.
  if (dc.modo3D == 0 && ncells > limite) {
    dc.textoError += "ncells>maxcells\r\n ";
    return false;
  }
  const int pasadas = dc.etapaPintado == 1 ? 1 : 2;
  std::vector<TCeldaPorPintar> elegidas;
  int ncpp = 0;
  if (dc.modo3D != 0 && ncells > 0) {
    // Bounds the candidates before the 3D selection runs: 6400 cells, or 1024 when modo3D is 2.
    if (ncells > 64 * limite) {
      dc.textoError += "ncells>maxcells\r\n ";
      return false;
    }
    // The eye followed by the four corners of the visible zone, as x, y pairs in grid units.
    double p[10];
    const vector2D ojo = rejilla * vector2D(dc.ojo.x, dc.ojo.y);
    p[0] = ojo.x, p[1] = ojo.y;
    for (int i = 0; i < 4; i++) {
      const vector2D q = rejilla * dc.zona[i];
      p[2 + 2 * i] = q.x, p[3 + 2 * i] = q.y;
    }
    // The selection may return up to twice the limit; only the first limite cells are kept.
    ncpp = std::min(DecideCeldasPintar3D(f0, f1, c0, c1, elegidas, p, 0, 2 * limite), limite);
    elegidas.resize((size_t)ncpp);
  }
  const bool desarrollador = Modo_Desarrollador();
  // The developer text replaces what textoError held, while the error messages elsewhere are
  // appended to it.
  if (desarrollador) {
    dc.textoError = "MPVF level =";
    dc.textoError << nivel << "\r\nMPVF ncells=" << ncells << "\r\nMPVF ncpp  =" << ncpp
                  << "\r\nMPVF reads =" << (CacheCeldasMPVF ? (int)CacheCeldasMPVF->Cargas() : 0) << "\r\n";
    for (int i = 0; i < 4; i++) dc.contadoresVector[i] = 0;
  }
  const uint32_t t1 = GetTickCount();
  // Created at the first drawing and then reused. It must be emptied each time, or the mouths of
  // the previous view would be drawn again.
  if (!mapa->bocas_tunel) mapa->bocas_tunel.reset(new TStackBocaTunel);
  mapa->bocas_tunel->Reset();

  int ok = 0;
  // Every cell finishes the first pass before any starts the second, so second-pass drawing is not
  // covered by the first pass of a neighbouring cell.
  for (int pasada = 0; pasada < pasadas; pasada++) {
    if (dc.modo3D == 2) dc.Set_Z_Level_OpenGL(0, pasada + 1);
    int n = 0;
    if (dc.modo3D != 0) {
      for (const TCeldaPorPintar& e : elegidas)
        if (Trata_Celda(e.fila, e.columna, dc, cliente, rect_mapa, pasada, x)) n++;
    } else if (ncells > 0) {
      for (int f = f0; f <= f1; f++)
        for (int c = c0; c <= c1; c++)
          if (Trata_Celda(f, c, dc, cliente, rect_mapa, pasada, x)) n++;
    }
    // Only the first pass counts the cells available.
    if (pasada == 0) ok = n;
  }
  mapa->bocas_tunel->Pinta(dc);
  if (ok == 0) dc.textoError += "ncells_ok==0 ";

  if (desarrollador) {
    const uint32_t t2 = GetTickCount();
    dc.textoError << "temps=" << (int)(t2 - t1) << "," << (int)(t1 - t0) << "\r\n";
    dc.textoError << "pasos=0," << (pasadas - 1) << "\r\n";
    dc.textoError << "ncells_ok=" << ok << "\r\n";
    dc.textoError << "polilineas=" << dc.contadoresVector[0] << "\r\npuntslinea=" << dc.contadoresVector[1]
                  << "\r\npoligonos=" << dc.contadoresVector[2] << "\r\npuntsgonos=" << dc.contadoresVector[3]
                  << "\r\n";
    // The counter moves only for repaints over two seconds, because && tests the time first. The
    // unsigned subtraction stays right when the tick count wraps.
    if (t2 - t0 > 2000 && repintados_lentos.fetch_add(1) < 10) {
      DString t("SlowRepaintMPVF: ");
      t << dc.textoError.c_str() << "\n";
      RegistraComun(t.c_str(), true);
    }
  }
  // While panning, a level with no cell in the cache answers false, so that a coarser level that
  // may be cached is tried. Otherwise the level counts as drawn even without cells.
  return !(dc.IsPanning() && ok == 0);
}

// ---- the map

bool TMapaVectorialFast::Pinta(IDCcoord& dc, int x) {
  if (niveles.empty()) return false;
  const float s = dc.Escala();
  // Turns pixels per metre into metres per pixel, the unit of the levels' scales.
  const float m = s > 0 ? 1 / s : s;
  const bool gl4 = dc.OpenGLActivado() && dc.modo3D != 2;
  // The zone has to be computed before the matrix is switched on; the level's Pinta then reuses it
  // instead of computing it again.
  if (gl4 && dc.CalculaZonaRect0()) dc.Activa_Matrix4x4_OpenGL(0);
  bool pintado = false;
  const int ultimo = (int)niveles.size() - 1;
  for (int i = std::max(0, (int)primer_nivel); i <= ultimo; i++) {
    TLevelVectorialFast* n = niveles[i].get();
    if (!n || !n->Lee()) continue;
    // A view at exactly a level's scale is already beyond it.
    if (!(n->escala < 0.00001 || n->escala > m || i == ultimo)) continue;
    if (n->Pinta(dc, x)) {
      pintado = true;
      break;
    }
  }
  // Reached after success and failure alike, so the matrix does not stay on for whatever is drawn
  // next.
  if (gl4 && dc.Usar4x4) dc.Desactiva_Matrix4x4_OpenGL();
  return pintado;
}

void TMapaVectorialFast::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  // Networks the user showed are drawn over the map for checking.
  if (redes_mpvf && HayInfoRed() && dc.modo3D != 2) {
    // A routing error ends only the drawing of the networks; the selection below is still drawn.
    try {
      redes_mpvf->Pinta(dc);
    } catch (const TXErrorRouting&) {
    }
  }
  if (!sels || !lee_seleccion) return;
  int ref = -1, celda = -1, flags = 0;
  lee_seleccion(*sels, ref, celda, flags);
  Pinta_Seleccion(dc, ref, celda, flags);
}

void TMapaVectorialFast::Pinta_Seleccion(IDCcoord& dc, int ref, int celda, int flags) {
  if (dc.modo3D == 2 || !CacheCeldasMPVF) return;
  // Nothing is drawn without a selection or when bit 2 of flags is not set.
  if ((ref == -1 && celda == -1) || !(flags & 2)) return;
  // ref packs the level in its low 8 bits and the polyline number above them: 0x503 is polyline 5
  // of level 3.
  TLevelVectorialFast* n = Nivel(ref & 0xff);
  if (!n) return;
  const int k = (int)((uint32_t)ref >> 8);
  TBlockerCelda bloqueo;
  // celda packs the row in the high 16 bits and the column in the low 16: 0x20007 is row 2, column
  // 7. Only the cache is asked, so a selection whose cell is not loaded is not drawn.
  TCeldaMapaVectFast* c = CacheCeldasMPVF->Busca(n, (int)(((uint32_t)celda >> 16) & 0xffff), celda & 0xffff, bloqueo);
  // k comes from the selection and not from this cell, so its range is checked before it is used
  // as an index.
  if (!c || k < 0 || k >= c->dib.NumPolilineas()) return;
  TCambiosProyDatumPintarMPVF guarda(dc);
  if (!guarda.Entra(dc, proyeccion, datum, *c)) return;
  c->dib.PintaSelect(dc, k, flags, codepage);
  // The turn restrictions of a selected road.
  if (!HayInfoRed()) return;
  TPolilineaCoords linea(nullptr);
  // The restrictions are looked up by the road's first and last points, so a line with fewer than
  // two has none to draw.
  if (!n->PolilineaFast_to_PolilineaCoord(c, k, linea) || linea.Numero_Puntos() < 2) return;
  try {
    // Only the first network is asked, by the road's id and its two ends.
    redes_mpvf->redes[0]->Pinta_Maniobras_Tramo(dc, linea.Punto(0), linea.Punto(linea.Numero_Puntos() - 1),
                                                (unsigned)c->dib.Poli(k).GetId());
  } catch (const TXErrorRouting&) {
  }
}
