// Drawing one cell of a fast vector map: lines, polygons, points and tunnel entrances, in
// the plain 2D view, the software perspective and the OpenGL perspective.
//
// The screen points of a cell are computed once per frame (pass 0) through the view's
// fixed-point transform and reused by pass 1; a layer's visibility is asked once per run of
// polylines of that layer, since cells are written ordered by layer.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc_var.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

constexpr uint32_t kBlanco = 0xffffff;
constexpr int kCota = 4080;  // packed points beyond it take the floating path
constexpr int GL_LINE_STRIP_ = 3, GL_TRIANGLE_STRIP_ = 5, GL_TRIANGLE_FAN_ = 6;

// 6 gives 5 and 7 stays 7, but 0 gives -1, which is why callers clamp the result to at least 1.
int Impar_Abajo(int w) { return (w & 1) == 0 ? w - 1 : w; }

// A vertex buffer of (x, y, z) shorts, reused by every cell.
std::vector<int16_t>& Buffer_Vertices(int n) {
  // The buffer grows and does not shrink. A second call in the same thread hands back the same
  // storage and may move it, so earlier contents and pointers must not be needed any more.
  static thread_local std::vector<int16_t> b;
  if ((int)b.size() < 3 * n + 3) b.resize((size_t)(3 * n + 3));
  return b;
}

// Saturates instead of wrapping, so a vertex past the range stays on its own side of the cell.
int16_t Corta16(int v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

}  // namespace

// ---- screen buffers

TPantCoordsFast::TPantCoordsFast(int num_polilineas, int num_punts)
    : pintar(new uint8_t[num_polilineas > 0 ? num_polilineas : 1]()),
      puntos(new TPointIG[(size_t)num_polilineas + num_punts + 1]),
      visibles(new char[(size_t)num_polilineas + num_punts + 1]()),
      num_polilineas(num_polilineas),
      num_slots(num_polilineas + num_punts) {}

// ---- tunnel entrances

void TStackBocaTunel::Push_Points(const TPointIG* p, int n, const TRectIG& clip) {
  // estado is 0 until the first push, then 1 with a usable image or 2 without; loading is
  // attempted in state 0 alone, so a failure is not repeated for each tunnel.
  if (estado == 0) {
    imagen = carga_imagen ? carga_imagen() : nullptr;
    estado = imagen && imagen->dib.Es_Ok(15) ? 1 : 2;
  }
  if (estado != 1 || n < 2 || !p) return;
  auto dentro = [&](const TPointIG& q) {
    return q.x >= clip.left && q.x < clip.right && q.y >= clip.top && q.y < clip.bottom;
  };
  auto pon = [&](const TPointIG& a, const TPointIG& b) {
    // An end outside the clip gets no entrance, and pushes past the limit are dropped silently.
    if (num > 20 || num >= kMaxBocas || !dentro(a)) return;
    TPointBocaTunel& e = bocas[num++];
    e.x = a.x;
    e.y = a.y;
    // The angle comes from the end a and its neighbour b: b straight below gives pi, b to the
    // right pi / 2, and b straight above a full turn, so the image stays upright. Coinciding
    // points have no direction and take 0.
    e.angulo = a == b ? 0.0f : (float)(std::atan2((double)(a.x - b.x), (double)(b.y - a.y)) + M_PI);
  };
  pon(p[0], p[1]);
  pon(p[n - 1], p[n - 2]);
}

void TStackBocaTunel::Pinta(IDC& dc) {
  if (estado != 1 || !imagen || num <= 0) {
    // The list is emptied even when nothing can be drawn, so that entrances do not pile up from
    // one frame to the next.
    num = 0;
    return;
  }
  // Sorting by row and then column puts entrances at the same point side by side, which the join
  // test below relies on.
  std::sort(bocas, bocas + num, [](const TPointBocaTunel& a, const TPointBocaTunel& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  TDibIG& bmp = imagen->dib;
  const int w = bmp.Width(), h = std::abs(bmp.Height());
  for (int i = 0; i < num; i++) {
    // Two pieces of one tunnel meet here: no entrance at the join.
    if (i + 1 < num && bocas[i + 1].x == bocas[i].x && bocas[i + 1].y == bocas[i].y) {
      // Steps over the second of the pair; the loop's own increment steps over the first.
      i++;
      continue;
    }
    const TPointBocaTunel& e = bocas[i];
    // Applied from right to left: the image's centre goes to the origin, is turned there, and then
    // moves to the entrance.
    TMatriz3 m = TMatriz3Desp(vector2D(e.x, e.y)) * TMatriz3Giro(e.angulo) *
                 TMatriz3Desp(vector2D(-w / 2.0, -h / 2.0));
    TAdvStetchDIBitsData o;
    o.flags = 1;
    o.transparentColor = TColorIG(0u);
    o.alpha = 255;
    o.matrix = &m;
    // Half the diagonal plus one pixel covers the image at any angle: 30 by 40 gives 26.
    const int r = (int)std::ceil(std::sqrt((double)w * w + (double)h * h) / 2) + 1;
    dc.StretchDIBits_Adv(TRectIG(e.x - r, e.y - r, e.x + r, e.y + r), TRectIG(0, 0, w, h), bmp, &o);
  }
  num = 0;
}

// ---- the cell

void TDibVect::Pinta(IDCcoord& dc, TDatosPaintTDibVect& d) {
  // The perspective and OpenGL paths share this loop with the plain view. Pass 0 must run before
  // pass 1, because pass 1 reads the points, flags and clip that pass 0 left in pants.
  if (!punts12 || num_punts <= 0 || polilineas.Numero() == 0) return;
  const int modo = dc.modo3D;
  d.factor_densidad = 1;
  d.nivel_densidad = 0;
  if (modo == 1 || modo == 2) {
    // Crowded cells raise the detail threshold: 10000 polylines give factor 2 and level 1, and
    // panning turns that into 4 and 2.
    if (polilineas.Numero() >= 5001) {
      d.factor_densidad = polilineas.Numero() / 5000.0f;
      d.nivel_densidad = 1;
    }
    if (dc.IsPanning()) {
      d.factor_densidad *= 2;
      d.nivel_densidad++;
    }
  }
  d.inv_factor_densidad = 1 / d.factor_densidad;
  d.fila_horizonte = modo != 0 ? dc.filaHorizonte : 0;
  // A polyline starts at slot k + punto_inicial, which leaves one spare slot after each, hence the
  // sum of both counts. New buffers have every pintar flag at zero, so nothing is drawn from them
  // until a pass 0 fills them.
  if (!pants || pants->num_polilineas != polilineas.Numero() ||
      pants->num_slots != polilineas.Numero() + num_punts)
    pants.reset(new TPantCoordsFast(polilineas.Numero(), num_punts));

  // The pushed transform has to be popped at the end, so the loop below leaves with break and not
  // with return.
  dc.Empila_Transformacion(matriz_mapa, false, true, 1.0f);
  dc.CalculaMatrixInts(num_punts > 7000);

  if (d.pasada == 0) {
    if (modo == 2) CalculaAlts(dc, d.nivel, d.proyeccion);
    // Two opposite corners of the view are taken to cell coordinates, then ordered and rounded
    // outwards, so that a polyline touching the edge is not lost to rounding.
    vector2D a = matriz_celda * vector2D(d.rect_vista.left, d.rect_vista.bottom);
    vector2D b = matriz_celda * vector2D(d.rect_vista.right, d.rect_vista.top);
    // Cell coordinates grow up: left and top hold the smaller values.
    pants->clip = TRectIG((int)std::floor(std::min(a.x, b.x)), (int)std::floor(std::min(a.y, b.y)),
                          (int)std::ceil(std::max(a.x, b.x)), (int)std::ceil(std::max(a.y, b.y)));
    pants->matriz_vista = dc.matriz;
    CalculaPantsCoords(dc, d, 0, -1);
  }

  IDCOpenGL* gl = dc.OpenGLActivado() ? dc.OpenGL() : nullptr;
  if (modo == 2 && !edificios) Crea_InfoBuildings_PorCapa();
  // No chain may carry over from an earlier draw, whose screen points belong to another view.
  streets.Vacia();
  if (modo == 2 && edificios && gl) gl->SetMatrixTextureInts(texture_w, texture_h);

  const int max_caras = Config.vista3d.MaxBuildingFacesToDraw.Get();
  for (int k = 0; k < polilineas.Numero(); k++) {
    if (!pants->pintar[k]) continue;
    polilineas[k].Pinta(dc, *this, d, 0, k);
    // Past the face budget the remaining polylines of the cell are left out for this pass.
    if (modo == 2 && dc.contadorPintado > max_caras) break;
  }

  // Draws the chain still pending after the last polyline; the earlier ones were drawn as the next
  // chain began.
  streets.Pinta_StreetName(dc, d.rect_cliente, d.codepage);
  dc.Desempila_Transformacion();
  if (gl) {
    gl->UnBindTexture();
    gl->CullFace(0);
  }
}

void TDibVect::CalculaPantsCoords(IDCvar& dc, TDatosPaintTDibVect& d, int, int ultimo) {
  if (!pants) return;
  const float escala = d.mpix * d.factor_densidad;
  // ultimo is inclusive, and a negative value means all polylines.
  const int n = ultimo < 0 ? polilineas.Numero() : std::min(ultimo + 1, polilineas.Numero());
  const TRectIG& c = pants->clip;
  const TCapaPolilineas* anterior = nullptr;
  bool pintable = true;
  for (int k = 0; k < n; k++) {
    TPolilineaFast& p = polilineas[k];
    // A polyline without a layer is drawable at any scale. It also resets anterior to null, so the
    // next one with a layer asks again.
    if (!p.pcapa) {
      pintable = true;
    } else if (p.pcapa != anterior || k == 0) {
      pintable = p.pcapa->EsPintable(escala, 0);
    }
    anterior = p.pcapa;
    const bool toca = p.rect[0] <= c.right && p.rect[2] >= c.left && p.rect[1] <= c.bottom && p.rect[3] >= c.top;
    if (pintable && toca && p.GetNumPunts() > 0) {
      // 1 means projected but not clipped; the perspective drawing raises it to 2 once it has
      // clipped the points in place.
      pants->pintar[k] = 1;
      p.CalculaPantsCoords(dc, *this, d, k);
    } else {
      pants->pintar[k] = 0;
    }
  }
  // Flags past the requested range may be left from an earlier call, and would draw stale points.
  for (int k = n; k < polilineas.Numero(); k++) pants->pintar[k] = 0;
}

void TPolilineaFast::CalculaPantsCoords(IDCvar& dc, TDibVect& celda, TDatosPaintTDibVect&, int k) {
  TPantCoordsFast* pc = celda.pants.get();
  const int n = GetNumPunts();
  TPointIG* out;
  char* vis;
  // Tramo hands out this polyline's slots and refuses a range that it cannot serve; the points
  // then keep their old contents.
  if (!pc || !pc->Tramo(k + punto_inicial, n, out, vis)) return;
  for (int i = 0; i < n; i++) {
    const int j = punto_inicial + i;
    if (celda.punts12) {
      int x, y;
      celda.GetPunts12(j, x, y);
      // A cell without heights is treated as flat, at z = 0.
      const int z = celda.alturas ? celda.alturas[j] : 0;
      vis[i] = dc.cvar_matrixInt4(TPointIG(x, y), z, out[i], kCota) ? 1 : 0;
    } else if (celda.puntsf) {
      // Floating points first go into cell coordinates, because the pushed transform starts from
      // there.
      vector2D c = celda.matriz_celda * vector2D(celda.puntsf[j].x, celda.puntsf[j].y);
      vis[i] = dc.cvar_matrix(c, out[i]) ? 1 : 0;
    }
  }
}

void TDibVect::PintaSelect(IDCvar& dc, int k, int seleccionado, int codepage) {
  // Needs the buffers of an earlier Pinta, since it does not create them.
  if (!punts12 || !pants || k < 0 || k >= polilineas.Numero()) return;
  dc.Empila_Transformacion(matriz_mapa, false, true, 1.0f);
  dc.CalculaMatrixInts(num_punts > 7000);
  // The range starts as k alone, for GetPolylineFamily to widen to the pieces that belong
  // together.
  int primero = k, ultimo = k;
  GetPolylineFamily(k, primero, ultimo);
  TDatosPaintTDibVect d;
  d.rect_cliente = dc.GetClientRect();
  d.modo_mapas = 3;
  d.mpix = 0;
  d.codepage = codepage;
  d.antialias = 1;
  d.fila_horizonte = dc.modo3D != 0 ? dc.filaHorizonte : 0;
  // Every polyline of the family, wherever the view is.
  pants->clip = TRectIG(-32768, -32768, 32767, 32767);
  // This overwrites the flags, points and clip shared with Pinta, so a normal draw has to go
  // through pass 0 again before its pass 1.
  CalculaPantsCoords(dc, d, 0, ultimo);
  for (int i = std::max(primero, 0); i <= ultimo && i < polilineas.Numero(); i++) {
    if (!pants->pintar[i]) continue;
    TPolilineaFast& p = polilineas[i];
    d.pasada = p.GetTipo() == TPolilineaFast::POLIGONO && p.GetNumPunts() >= 2 ? 0 : 1;
    // Zero would take the unselected path, with its pass filters and layer colours, so it is
    // raised to 1.
    p.Pinta(dc, *this, d, seleccionado ? seleccionado : 1, i);
  }
  dc.Desempila_Transformacion();
}

// ---- one polyline

void TPolilineaFast::Pinta(IDCvar& dc, TDibVect& celda, TDatosPaintTDibVect& d, int seleccionado, int k) {
  const int n = GetNumPunts();
  const int v = dc.modo3D;
  const int m = d.modo_mapas == 3 ? 0 : d.modo_mapas;
  int p = d.pasada;
  const bool punto = n == 1;
  bool poligono = !punto && GetTipo() == POLIGONO && n >= 2;

  // In this view anything with building data is handled as a polygon, whatever its type says.
  if (v == 2 && edificio && !punto) {
    if (p == 0 && !seleccionado) return;
    poligono = true;
  }
  if (!seleccionado) {
    if (poligono && p != 0 && !(v == 2 && edificio)) return;
    if (punto && p != 1) return;
  }

  uint32_t color_linea = 0, color_relleno = kBlanco;
  int ancho_min = 1, ancho_m = -1, estilo = 0;
  bool cerrar = false;
  if (pcapa) {
    TCapaPolilineas::TEstiloDibujo e = pcapa->EstiloDibujo(d.nocturno != 0);
    color_linea = e.color_linea;
    color_relleno = e.color_relleno;
    // An odd width has a middle pixel to centre on the line; 6 becomes 5, and the clamp catches 0.
    ancho_min = std::max(1, Impar_Abajo(e.ancho_min));
    ancho_m = (int)e.ancho_m;
    estilo = e.estilo;
  }

  if (seleccionado) {
    uint32_t c = TColoresIG::LtRed.color;
    // Blue replaces red when the layer already uses red, so the selection still stands out.
    if (c == color_linea || c == color_relleno) c = TColoresIG::LtBlue.color;
    color_linea = color_relleno = c;
    estilo = 0;
    ancho_m = -1;
    ancho_min = 1;
    if (m == 1) return;
    // A selected polygon shows as its outline.
    cerrar = poligono;
    poligono = false;
    p = 1;
  } else {
    if (poligono) {
      // Mode 2 keeps only polygons whose layer has some polygon flag; mode 1, tested further down,
      // leaves out everything but polygons.
      if (m == 2 && !(pcapa && pcapa->AttrLines().flags_poligono != 0)) return;
      Pinta_Poligono(dc, celda, d, seleccionado, k);
      return;
    }
    if (m == 1) return;
  }

  int ancho = 1;
  // Whichever is larger wins: ancho_m = 12 at a scale of 0.5 gives 6, unless ancho_min is more.
  if (v == 0) ancho = std::max((int)(ancho_m * dc.EscalaPuntY(0)), ancho_min);
  // At two pixels there is no room for casing and core, so the road becomes a plain line. Style 0
  // also makes pass 0 return below, and the fill colour keeps the look of the core.
  if (v == 0 && ancho <= 2 && estilo >= 6) {
    if (estilo == 6 && color_relleno != kBlanco) color_linea = color_relleno;
    estilo = 0;
  }
  // Pass 0 carries only the casings of roads.
  if (!seleccionado && !punto && p == 0 && estilo != 6 && estilo != 7) return;

  TColorIG brocha(color_relleno);
  if (GetTunel() && !punto) {
    estilo = 8;
    if (color_relleno == 0) brocha = TColorIG(kBlanco);
  }
  if (estilo < 0) estilo = 0;
  uint32_t color_pen = color_linea;
  // Pass 0 draws the casing in the line colour; pass 1 draws the core over it in the fill colour.
  if (estilo == 6) {
    estilo = p == 0 ? 1235 : 1236;
    if (p == 1) color_pen = color_relleno;
  } else if (estilo == 7) {
    estilo = p == 0 ? 1238 : 1237;
    if (p == 1) color_pen = color_relleno;
  }
  IDCOpenGL* gl = dc.OpenGLActivado() ? dc.OpenGL() : nullptr;
  int ancho_pen = ancho;
  if (p == 1 && gl && estilo >= 1235 && estilo <= 1238) ancho_pen -= 2;
  ancho_pen = std::max(1, Impar_Abajo(ancho_pen));

  if (punto) {
    Pinta_Label(dc, celda, d, seleccionado, k);
    return;
  }
  TPantCoordsFast* pc = celda.pants.get();
  TPointIG* pts;
  char* vis;
  if (!pc || !pc->Tramo(k + punto_inicial, n, pts, vis)) return;
  int ancho_final = ancho;

  if (gl) {
    gl->SetColor(TColorIG(color_pen));
    Pinta_Polilinea_3D_OpenGL(dc, celda, d, ancho_min, ancho_m, estilo);
  } else if (v == 0) {
    dc.SetBrush(brocha);
    dc.SetPen(TColorIG(color_pen), ancho_pen, estilo);
    // The slot after the last point closes a ring.
    if (cerrar) pts[n] = pts[0];
    dc.Polyline(pts, cerrar ? n + 1 : n, nullptr, ancho_pen, d.antialias != 0);
    // The drawing counters exist in IDCcoord; with another device the cast gives null and nothing
    // is counted.
    if (IDCcoord* c = dynamic_cast<IDCcoord*>(&dc)) {
      c->contadoresVector[0]++;
      c->contadoresVector[1] += n;
    }
  } else {
    // The clip changes the stored points, so it runs once per frame and the second pass finds the
    // flag at 2. The point count stays n, as nn is a copy.
    if (pc->pintar[k] == 1) {
      int nn = n;
      dc.ClipPerspectiveYDownW(nn, 2 * d.rect_cliente.bottom, false, pts, vis, false);
      pc->pintar[k] = 2;
    }
    const int coef = dc.GetCoefPuntY16();
    std::vector<int> anchos((size_t)n);
    for (int i = 0; i < n; i++) {
      const int64_t e = dc.EscalaPuntY16(pts[i].y);
      // The scale is fixed point with coef fraction bits: with coef 16, ancho_m 8 and e 32768 the
      // width is 4. An ancho_m of -1 counts as 0, which leaves ancho_min to decide.
      int w = (int)(((int64_t)std::max(ancho_m, 0) * e) >> coef);
      anchos[i] = std::max(std::max(w, ancho_min), 1);
      ancho_final = std::max(ancho_final, anchos[i]);
    }
    dc.SetBrush(brocha);
    dc.SetPen(TColorIG(color_pen), 1, estilo);
    for (int i = 0; i + 1 < n; i++) {
      // The lower end decides: a segment is skipped when even that lies above the horizon.
      const int fila = std::max(pts[i].y, pts[i + 1].y);
      if (fila < d.fila_horizonte) continue;
      if (pts[i].y > d.rect_cliente.bottom && pts[i + 1].y > d.rect_cliente.bottom) continue;
      if (pcapa) {
        // The end with the larger scale decides visibility, so a long segment does not vanish
        // because its far end is small.
        const int e = std::max(dc.EscalaPuntY16(pts[i].y), dc.EscalaPuntY16(pts[i + 1].y));
        if (!pcapa->EsPintablePixMi(e, d.nivel_densidad + coef + 1)) continue;
      }
      // One call per segment, with the width of each end, makes the line taper with distance.
      dc.PolylineTrapz(pts + i, anchos.data() + i, 2, d.antialias != 0, d.factor_inclinacion);
    }
  }

  if (GetTunel() && n >= 2 && d.bocas_tunel) d.bocas_tunel->Push_Points(pts, n, d.rect_cliente);

  // Names and one-way marks wait for pass 1, so that the casings are already down, and need a line
  // at least 7 pixels wide.
  if (p == 1 && !seleccionado && n >= 2 && ancho_final >= 7) {
    const bool nombres = Config.mapa.DrawStreetNames.Get(), flechas = Config.mapa.DrawStreetArrows.Get();
    if (nombres || flechas) {
      const char* nombre = nombres ? celda.NombrePolilinea(k) : nullptr;
      int sentido = 0;
      // The contrary direction is tested first and wins if both flags are set.
      if (flechas) sentido = GetSentidoContrario() ? -1 : (GetSentidoUnico() ? 1 : 0);
      celda.streets.Push_Pants_StreetName(dc, pts, n, nombre, ancho_final, d.rect_cliente, sentido, d.codepage, k);
    }
  }
}

void TPolilineaFast::Pinta_Polilinea_3D_OpenGL(IDCvar& dc, TDibVect& celda, TDatosPaintTDibVect& d, int ancho_min,
                                               int ancho_m, int estilo) {
  IDCOpenGL* gl = dc.OpenGL();
  const int n = GetNumPunts();
  if (!gl || !celda.punts12 || n < 2 || Config.vista3d.RasterizationMode.Get() == 2) return;
  std::vector<int16_t>& b = Buffer_Vertices(2 * n + 2);
  // Kept apart from b, because the strip reads v while it writes b.
  std::vector<int16_t> v((size_t)3 * n);
  for (int i = 0; i < n; i++) {
    int x, y;
    celda.GetPunts12(punto_inicial + i, x, y);
    v[3 * i] = (int16_t)x;
    v[3 * i + 1] = (int16_t)y;
    v[3 * i + 2] = celda.alturas ? celda.alturas[punto_inicial + i] : 0;
  }
  // One scale, taken at the first point, serves the whole polyline; its projected row is needed to
  // get it.
  TPointIG primero;
  dc.cvar_matrixInt4(TPointIG(v[0], v[1]), v[2], primero, kCota);
  int shift = 0;
  const int fila = primero.y;
  const int s = dc.EscalaPunt3Dii_mpix(v[0], v[1], v[2], fila, shift);
  if (pcapa && !pcapa->EsPintable((float)s, shift)) return;
  // The width is at least half of ancho_min pixels: with ancho_min 4, ancho_m 5 and a scale of 3,
  // w is 6 and pix is 2.
  int w = std::max((int)(((int64_t)ancho_min * s) >> shift >> 1), ancho_m);
  int pix = 0;
  if (s > 0) pix = (int)(((int64_t)std::max(w, 0) << shift) / s);
  // A casing that owes its width to the minimum and is under 2 pixels is left to the core alone.
  if (w > ancho_m && s > 0 && pix < 2 && d.pasada == 0) return;

  if (ancho_m > 0 && pix > 1 && celda.paso > 0) {
    int h = (int)(w * 1.3 / celda.paso);
    // The core is two units narrower than its casing, so the casing shows on both sides.
    if (estilo == 1236 || estilo == 1237) h -= 2;
    if (h < 1) h = 1;
    // Edge offsets: the normal of each segment, averaged at inner vertices.
    std::vector<double> nx((size_t)n), ny((size_t)n);
    // Each vertex adds the unit normals of the segments it touches and normalises the sum. For a
    // bend from (10, 0) to (0, 10), normals (0, 1) and (-1, 0) give about (-0.71, 0.71).
    // Zero-length segments are skipped, which avoids dividing by zero.
    for (int i = 0; i < n; i++) {
      double ax = 0, ay = 0;
      for (int j : {i - 1, i}) {
        if (j < 0 || j + 1 >= n) continue;
        double dx = v[3 * (j + 1)] - v[3 * j], dy = v[3 * (j + 1) + 1] - v[3 * j + 1];
        const double l = std::sqrt(dx * dx + dy * dy);
        if (l <= 0) continue;
        ax += -dy / l;
        ay += dx / l;
      }
      const double l = std::sqrt(ax * ax + ay * ay);
      nx[i] = l > 0 ? ax / l : 0;
      ny[i] = l > 0 ? ay / l : 0;
    }
    for (int i = 0; i < n; i++) {
      const int ox = (int)std::lround(nx[i] * h / 2), oy = (int)std::lround(ny[i] * h / 2);
      // Right edge first: wound clockwise seen from above, so culling front faces keeps it.
      int16_t* r = &b[6 * i];
      r[0] = Corta16(v[3 * i] - ox);
      r[1] = Corta16(v[3 * i + 1] - oy);
      r[2] = v[3 * i + 2];
      r[3] = Corta16(v[3 * i] + ox);
      r[4] = Corta16(v[3 * i + 1] + oy);
      r[5] = v[3 * i + 2];
    }
    gl->CullFace(1);
    gl->DrawElements_sh(b.data(), 2 * n, GL_TRIANGLE_STRIP_);
    // Culling is switched off again so that it does not affect what is drawn next.
    gl->CullFace(0);
  } else {
    gl->LineWidth(1);
    gl->DrawElements_sh(v.data(), n, GL_LINE_STRIP_);
  }
}

void TPolilineaFast::Pinta_Poligono(IDCvar& dc, TDibVect& celda, TDatosPaintTDibVect& d, int seleccionado, int k) {
  const int n = GetNumPunts();
  const int v = dc.modo3D;
  TCapaPolilineas::TAttrPoligono a;
  if (pcapa) a = pcapa->AttrLines();
  const int overlay = dc.flagsPintado;
  bool rellena = true;
  int alfa = a.alfa;
  // Flag 4 is tested before flag 2. For both, bit 1 of flagsPintado leaves just the outline; for
  // flag 4, bit 2 makes the fill half transparent with alpha 128.
  if (a.flags_poligono & 4) {
    if (overlay & 1) rellena = false;
    else alfa = (overlay & 2) ? 128 : 255;
  } else if (a.flags_poligono & 2) {
    if (overlay & 1) rellena = false;
    else alfa = 255;
  }
  // A border in the fill's own colour would not show, so it is skipped unless the fill has a brush
  // pattern.
  bool borde = !(a.ancho_borde < 1 || (a.color_relleno == a.color_linea && a.estilo_brocha < 1));

  IDCOpenGL* gl = dc.OpenGLActivado() ? dc.OpenGL() : nullptr;
  if (v == 2 && gl && celda.punts12) {
    int altura = 0;
    if (edificio && !celda.edificios_por_capa) altura = TDibVect::Edificio_u16(edificio, 0);
    else if (pcapa) altura = (int)std::lround(pcapa->altura_edificio * 100.0);  // metres to cm
    const bool hito = edificio && TDibVect::Edificio_u16(edificio, 6) != 0 && TDibVect::Edificio_u16(edificio, 6) != 0xffff;
    // Anything with height, or with the landmark word at offset 6 set, is drawn as a building in
    // pass 1, and pass 0 returns without drawing it flat.
    if (altura > 1 || hito) {
      if (d.pasada == 1) Pinta_Edificio_Poligono(dc, celda, d, k);
      return;
    }
  }
  if (gl && celda.punts12) {
    if (!(a.flags_poligono & 1) || d.pasada != 0) return;
    gl->SetColor(TColorIG(a.color_relleno));
    std::vector<int16_t>& b = Buffer_Vertices(n);
    for (int i = 0; i < n; i++) {
      int x, y;
      celda.GetPunts12(punto_inicial + i, x, y);
      b[3 * i] = (int16_t)x;
      b[3 * i + 1] = (int16_t)y;
      b[3 * i + 2] = celda.alturas ? celda.alturas[punto_inicial + i] : 0;
    }
    // The shape is learnt from the first drawing: the concave routine reports what it found, and
    // convexo keeps it so that convex polygons later take the cheaper fan.
    if (convexo == 1) {
      gl->DrawElements_sh(b.data(), n, GL_TRIANGLE_FAN_);
    } else {
      const bool concavo = gl->DrawElements_sh_concavos(b.data(), n, nullptr, 0);
      convexo = concavo ? 2 : 1;
    }
    return;
  }

  TPantCoordsFast* pc = celda.pants.get();
  TPointIG* pts;
  char* vis;
  if (!pc || !pc->Tramo(k + punto_inicial, n, pts, vis)) return;
  if (v == 1 || v == 2) {
    // One vertex large enough for the layer keeps the whole polygon; without a layer there is no
    // limit to ask about.
    bool alguno = !pcapa;
    const int coef = dc.GetCoefPuntY16();
    for (int i = 0; i < n && !alguno; i++) {
      if (v == 2) {
        int x, y, shift = 0;
        celda.GetPunts12(punto_inicial + i, x, y);
        const int z = celda.alturas ? celda.alturas[punto_inicial + i] : 0;
        alguno = pcapa->EsPintable((float)dc.EscalaPunt3Dii_mpix(x, y, z, pts[i].y, shift), shift);
      } else {
        alguno = pcapa->EsPintablePixMi(dc.EscalaPuntY16(pts[i].y), d.nivel_densidad + coef + 1);
      }
    }
    if (!alguno) return;
    // As with lines, the clip alters the stored points and must not be repeated on the second
    // pass.
    if (pc->pintar[k] == 1) {
      int nn = n;
      dc.ClipPerspectiveYDownW(nn, 2 * d.rect_cliente.bottom, true, pts, vis, false);
      pc->pintar[k] = 2;
    }
  }
  dc.SetPen(seleccionado ? TColoresIG::LtRed : TColorIG(a.color_linea), 1, 0);
  if (edificio && !celda.edificios_por_capa)
    dc.SetBrush(TColorIG(TDibVect::Color565(TDibVect::Edificio_u16(edificio, 2))));
  else
    dc.SetBrush(TColorIG(a.color_relleno), a.estilo_brocha);

  if (rellena) {
    // An alpha of 0 or less means opaque here, not invisible.
    if (alfa < 0 || alfa == 0 || alfa >= 255 || n < 3) {
      dc.Polygon(pts, n, d.antialias != 0);
    } else {
      // The fill takes the rows of both a top and a bottom edge (but only the columns of a
      // left edge): edges on the top cell border move down a pixel, so that the cell above
      // and this one do not blend the shared row twice.
      TPointIG* q = dc.SetBufferPoints(n + 1);
      // The points are copied because the shift below must not reach the outline, which is drawn
      // from pts.
      for (int i = 0; i < n; i++) q[i] = pts[i];
      for (int i = 0; i < n; i++) {
        const int j = (i + 1) % n;
        const int e = celda.GetContinuidadesPunto(punto_inicial + i, 0) & celda.GetContinuidadesPunto(punto_inicial + j, 0);
        // The new row is taken from pts and not added to q, so a vertex shared by two border edges
        // moves down one pixel and not two.
        if (e & 2) q[i].y = pts[i].y + 1, q[j].y = pts[j].y + 1;
      }
      dc.AlphaBlend_Polygon_i(q, n, alfa);
    }
    if (IDCcoord* c = dynamic_cast<IDCcoord*>(&dc)) {
      c->contadoresVector[2]++;
      c->contadoresVector[3] += n;
    }
  }
  if (!borde) return;
  // The outline breaks at edges along a cell border: those are cuts of the cell grid.
  dc.SetPen(seleccionado ? TColoresIG::LtRed : TColorIG(a.color_linea), std::max(1, a.ancho_borde), 0);
  // Two ends sharing a border bit put the whole edge on that border; ends on different borders do
  // not count as a cut.
  auto corte = [&](int i, int j) {
    return (celda.GetContinuidadesPunto(punto_inicial + i, 0) & celda.GetContinuidadesPunto(punto_inicial + j, 0)) != 0;
  };
  std::vector<TPointIG> tramo;
  tramo.reserve((size_t)n + 1);
  tramo.push_back(pts[0]);
  // In a ring of 4 points with edge 1-2 cut, points 0 and 1 are drawn first, and then 2, 3 and 0.
  for (int i = 0; i + 1 < n; i++) {
    if (corte(i, i + 1)) {
      if (tramo.size() >= 2) dc.Polyline(tramo.data(), (int)tramo.size(), nullptr, a.ancho_borde, d.antialias != 0);
      tramo.clear();
    }
    tramo.push_back(pts[i + 1]);
  }
  // The ring is closed by hand, unless the closing edge is a cut or the last point already repeats
  // the first.
  if (n >= 3 && !corte(n - 1, 0) && !(pts[n - 1] == pts[0])) tramo.push_back(pts[0]);
  if (tramo.size() >= 2) dc.Polyline(tramo.data(), (int)tramo.size(), nullptr, a.ancho_borde, d.antialias != 0);
}

void TPolilineaFast::SetFontPois(IDC& dc) {
  dc.SetFont(Config.balizas.Balizas_Fuente.f());
  dc.SetTextColor(Config.windows.Vision_Nocturna.Get() != 0 ? TColoresIG::White : TColoresIG::Black);
  dc.SetBkMode(4);
}

void TPolilineaFast::Pinta_Label(IDCvar& dc, TDibVect& celda, TDatosPaintTDibVect& d, int seleccionado, int k) {
  TPantCoordsFast* pc = celda.pants.get();
  const int base = k + punto_inicial;
  // The single point is read straight from its slot, so the index is checked here.
  if (!pc || base < 0 || base >= pc->num_slots) return;
  TPointIG pt = pc->puntos[base];
  const int v = dc.modo3D;
  const int factor = std::max(1, dc.fontScale);
  int e = -1;
  if (pcapa) {
    const float am = pcapa->Get_grosor_m(false);
    // The size is divided by the font scale because the icon may be multiplied by it further down.
    const float amf = factor >= 2 ? am / factor : am;
    if (v == 2) {
      int x = 0, y = 0, shift = 0;
      if (celda.punts12) celda.GetPunts12(punto_inicial, x, y);
      const int z = celda.alturas ? celda.alturas[punto_inicial] : 0;
      const int s = dc.EscalaPunt3Dii_mpix(x, y, z, pt.y, shift);
      if (!pcapa->EsPintable((float)s, shift)) return;
      // e is the icon's size in pixels, and -1 leaves it at its natural size.
      e = am > 1 && s > 0 ? (int)(((int64_t)amf << shift) / s) : -1;
    } else {
      const float g = dc.EscalaPuntY(pt.y);
      if (v == 1 && !pcapa->EsPintablePixM(g * d.inv_factor_densidad, 1)) return;
      if (am > 0) {
        e = (int)(amf * g);
        // Under 3 pixels neither icon nor name is drawn.
        if (e < 3) return;
      }
    }
    if (pcapa->icono && !pcapa->MuestraNombres() && !Config.mapa.ShowPOIs_on_Map.Get()) return;
  }
  if (v == 2) return;
  if (seleccionado) {
    dc.SetPen(TColoresIG::LtRed, 1, 0);
    dc.Circle(pt, 15);
  }
  TPointIG texto = pt;
  TDibIGyMask* icono = pcapa ? pcapa->icono : nullptr;
  if (icono && icono->dib.Es_Ok(15)) {
    const int iw = icono->Width(), ih = std::abs(icono->dib.Height());
    int w = iw, h = ih;
    bool pinta = true;
    // The icon shrinks but does not grow: e = 10 turns a 16 pixel icon into 10 by 10, while e = 30
    // leaves it at 16. A selected point keeps the natural size.
    if (!(e < 0 || e >= iw || seleccionado)) {
      w = h = e;
      // At 6 pixels or less a grey dot replaces the icon, and the name starts at the point itself.
      if (e <= 6) {
        dc.SetPixel(pt, TColoresIG::LtGray);
        pinta = false;
      }
    }
    if (pinta) {
      if (iw <= 20 || factor > 5) w *= factor, h *= factor;
      dc.StretchDIBits_Mask(TRectIG(pt.x - w / 2, pt.y - h / 2, pt.x - w / 2 + w, pt.y - h / 2 + h),
                            TRectIG(0, 0, iw, ih), *icono);
      // The icon is centred on the point, so half its width brings the text to its right edge.
      texto.x += w / 2;
    }
  }
  if (pcapa && !pcapa->MuestraNombres()) return;
  const char* nombre = celda.NombrePolilinea(k);
  if (!nombre || !*nombre) return;
  SetFontPois(dc);
  dc.TextOut(texto, nombre, d.codepage);
}
