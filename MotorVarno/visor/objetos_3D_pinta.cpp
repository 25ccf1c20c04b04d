// Drawing and picking of 3D objects. Elements shade their colours on the CPU with the fixed
// light luz2; the object records them once into a display list (objetos_3D_pintar).
#include <GL/gl.h>

#include <cmath>

#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/visor/luz_normals.h"
#include "MotorVarno/visor/objeto_3D_matrix.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/objetos_3D_pintar.h"

namespace {

const int kRelleno = 2;
const int kContorno = 3;

TColorIG Iluminado(TColorIG c, const vector3D& n, bool dosCaras) { return luz2.Modifica_Color_Luz(c, n, dosCaras); }

// Marks one point with axes. Pinta_Elementos passes -1 when no point is selected, which draws
// nothing here.
void Ejes_Si(TElementoObj3D& e, IDCOpenGL& dc, int punto, int n) {
  if (punto >= 0 && punto < n && punto < e.num_puntos_alloc) e.Pinta_Punt_Select(dc, e.puntos[punto]);
}

// The texture of an element handed to OpenGL (once); null without one.
TTexturaIG* Textura_GL(TElementoObj3D& e, IDCOpenGL& dc) {
  if (!e.textura) return nullptr;
  e.textura->CargaTextura(dc);
  // A key that is not above zero counts as no texture, so the callers fall back to plain colour.
  return e.textura->textura_gl.clave > 0 ? &e.textura->textura_gl : nullptr;
}

}  // namespace

// The callback is the recording step. What the elements settle there, such as lit colours and the
// selection mark, stays in the display list until it is recorded again.
void TObjeto3D::Pinta(const vector3D& pos, IDCOpenGL& dc, float rumbo, float escala_f, float pitch, float vertical,
                      float roll) {
  TColocacion3D c;
  c.posicion = pos;
  c.rumbo = rumbo;
  c.escala = escala_f;
  c.cabeceo = pitch;
  c.factor_z = vertical;
  c.alabeo = roll;
  Pinta_Objeto3D_GL(dc, c, escala, centro, matriz ? matriz->matriz_gl16 : nullptr, lista_gl, pushes,
                    [this](IDCOpenGL& d) { Pinta_Elementos(d); }, nom_fitx.c_str());
}

void TObjeto3D::Pinta_Elementos(IDCOpenGL& dc) {
  dc.SetMatrixTextureInts(1, 1);
  // The depth is counted afresh for this run: TElementoPush raises it, TElementoPop lowers it, and
  // what remains at the end is closed below.
  pushes = 0;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) {
      TElementoObj3D& e = (*this)[i];
      // An element is selected through the file line it was read from, not its index. A negative
      // linea_sel selects nothing, and punto_sel reaches just the selected element.
      bool sel = linea_sel >= 0 && linea_sel == e.linea;
      e.Pinta(dc, sel, sel ? punto_sel : -1);
    }
  // A file with fewer pops than pushes still leaves the matrix stack as it found it.
  if (Numero() > 0) Cierra_Pushes_Objeto3D(pushes);
  pushes = 0;
}

// The first element that reports a hit wins, in list order, and l receives its file line, the same
// number that Pinta_Elementos compares with linea_sel. Without a hit both results are -1.
void TObjeto3D::Busca(IDCOpenGL& dc, const vector2D& p, int& l, int& punto) {
  l = -1;
  punto = -1;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].Busca(dc, p, punto)) {
      l = (*this)[i].linea;
      return;
    }
  punto = -1;
}

// Element types that do not override this cannot be picked.
bool TElementoObj3D::Busca(IDCOpenGL&, const vector2D&, int&) { return false; }

// Returns the first point near enough, which need not be the nearest. Nearness is the sum of the
// horizontal and vertical offsets on the screen: (3,4) adds up to 7 and hits, (4,4) adds up to 8
// and misses.
bool TElementoObj3D::Busca_punts(IDCOpenGL& dc, const vector2D& p, int& punto, int n) {
  for (int i = 0; i < n && i < num_puntos_alloc; i++) {
    vector2D w;
    bool visible = false;
    dc.cvar_a2D(puntos[i], w, visible, true);
    if (std::fabs(w.x - p.x) + std::fabs(w.y - p.y) < 8) {
      punto = i;
      return true;
    }
  }
  return false;
}

void TElementoObj3D::Pinta_Punt_Select(IDCOpenGL& dc, const vector3D& p) {
  dc.SetColor(TColoresIG::Black);
  dc.LineWidth(1);
  dc.PintaEjes(p, 30);
}

void TElementoPolygon3D::Pinta(IDCOpenGL& dc, bool, int) {
  const int n = std::min(num_puntos, num_puntos_alloc);
  TColorIG c = Iluminado(color, normal, true);
  dc.SetColor(c);
  TTexturaIG* t = coords_textura ? Textura_GL(*this, dc) : nullptr;
  if (t) {
    color = TColoresIG::White;  // the picture shows its own colours
    dc.Polygon_Textura(puntos, coords_textura, n, *t, false);
  } else {
    dc.Polygon(puntos, n, nullptr, kRelleno);
  }
}

// Saves the current matrix before multiplying, so that the matching TElementoPop brings it back.
// The elements in between are drawn with matriz_gl applied.
void TElementoPush::Pinta(IDCOpenGL&, bool, int) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  objeto->pushes++;
  glMultMatrixf(matriz_gl);
}

void TElementoPop::Pinta(IDCOpenGL&, bool, int) {
  // A pop without an open push is ignored, since it would remove a matrix that was on the stack
  // before this object.
  if (objeto->pushes <= 0) return;
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  objeto->pushes--;
}

void TElementoPolilinea::Pinta(IDCOpenGL& dc, bool sel, int punto) {
  const int n = std::min(num_puntos, num_puntos_alloc);
  if (n <= 0) return;
  dc.SetColor(color);
  dc.Polyline(puntos, n);
  if (sel) Ejes_Si(*this, dc, punto, n);
}
bool TElementoPolilinea::Busca(IDCOpenGL& dc, const vector2D& p, int& punto) {
  return Busca_punts(dc, p, punto, std::min(num_puntos, num_puntos_alloc));
}

void TElementoTriang3D::Pinta(IDCOpenGL& dc, bool sel, int punto) {
  dc.SetColor(Iluminado(color, normal, true));
  dc.Polygon(puntos, 3, nullptr, kRelleno);
  if (!sel) return;
  dc.SetColor(TColoresIG::Black);
  dc.LineWidth((float)ancho_linea + 3);
  // The outline takes four points where the filling takes three, so puntos must hold a fourth that
  // closes the triangle. The quadrilateral needs a fifth in the same way.
  dc.Polygon(puntos, 4, nullptr, kContorno);
  Ejes_Si(*this, dc, punto, 3);
}
bool TElementoTriang3D::Busca(IDCOpenGL& dc, const vector2D& p, int& punto) { return Busca_punts(dc, p, punto, 3); }

void TElementoQuad3D::Pinta(IDCOpenGL& dc, bool sel, int punto) {
  dc.SetColor(Iluminado(color, normal, true));
  TTexturaIG* t = Textura_GL(*this, dc);
  if (t) {
    color = TColoresIG::White;
    const double s = textura->Size();
    // Follows the order of the corners: corner 0 gets (0,0) and the opposite corner 2 gets (s,s).
    const vector2D tc[4] = {vector2D(0, 0), vector2D(s, 0), vector2D(s, s), vector2D(0, s)};
    dc.Polygon_Textura(puntos, tc, 4, *t, true);
  } else {
    dc.Polygon(puntos, 4, nullptr, kRelleno);
  }
  if (!sel) return;
  dc.SetColor(TColoresIG::Black);
  dc.LineWidth((float)ancho_linea + 3);
  dc.Polygon(puntos, 5, nullptr, kContorno);
  Ejes_Si(*this, dc, punto, 4);
}
bool TElementoQuad3D::Busca(IDCOpenGL& dc, const vector2D& p, int& punto) { return Busca_punts(dc, p, punto, 4); }

void TElementoPrisma3D::Pinta(IDCOpenGL& dc, bool, int) {
  // A row holds four corner indices and then the index of the face's normal: {1, 2, 6, 5, 3} joins
  // corners 1, 2, 6 and 5 and lights them with normales_caras[3]. Corners 0 to 3 form one end, and
  // corner i + 4 lies across from corner i.
  static const int caras[6][5] = {{0, 1, 2, 3, 0}, {4, 5, 6, 7, 1}, {0, 1, 5, 4, 4},
                                  {1, 2, 6, 5, 3}, {2, 3, 7, 6, 5}, {0, 3, 7, 4, 2}};
  for (const auto& k : caras) {
    const vector3D q[4] = {puntos[k[0]], puntos[k[1]], puntos[k[2]], puntos[k[3]]};
    dc.SetColor(Iluminado(color, normales_caras[k[4]], true));
    dc.Polygon(q, 4, nullptr, kRelleno);
  }
}

void TElementoLinea::Pinta(IDCOpenGL& dc, bool sel, int punto) {
  dc.SetColor(color);
  dc.LineWidth((float)ancho_linea + (sel ? 3 : 0));
  dc.Line(puntos[0], puntos[1]);
  if (!sel) return;
  dc.LineWidth((float)ancho_linea);
  Ejes_Si(*this, dc, punto, 2);
}
bool TElementoLinea::Busca(IDCOpenGL& dc, const vector2D& p, int& punto) { return Busca_punts(dc, p, punto, 2); }

void TElementoCircle::Pinta(IDCOpenGL& dc, bool sel, int) {
  if (!relleno) {
    dc.SetColor(color);
    dc.LineWidth((float)ancho_linea + (sel ? 3 : 0));
    dc.Polyline(puntos, 17);
    return;
  }
  dc.SetColor(Iluminado(color, normal, false));
  if (sel) {
    dc.Polyline(puntos, 17);
    // A selected disc is shown as a rim with spokes instead of a filled face. Sixteen spokes are
    // enough, as the seventeenth point closes the rim.
    for (int i = 0; i < 16; i++) dc.Line(centro, puntos[i]);
    return;
  }
  TTexturaIG* t = Textura_GL(*this, dc);
  if (t) {
    dc.Polygon_Textura(puntos, coords_textura, 17, *t, true);
  } else {
    dc.Polygon(puntos, 17, nullptr, kRelleno);
  }
}

void TElementoCono3D::Pinta(IDCOpenGL& dc, bool sel, int punto) {
  dc.SetColor(color);
  TTexturaIG* t = Textura_GL(*this, dc);
  if (objeto->render) {
    dc.Cilindro(puntos[0], puntos[1], radio0, radio1, color, kRelleno, t);
    if (sel) {
      dc.SetColor(TColoresIG::Black);
      // The outline is 5 percent wider, so that a radius of 10 is drawn at 10.5 and the body does
      // not cover it.
      dc.Cilindro(puntos[0], puntos[1], radio0 * 1.05, radio1 * 1.05, color, kContorno, nullptr);
    }
  } else {
    dc.LineWidth((float)ancho_linea);
    // With render off the body is drawn as an outline alone, without its texture, whether selected
    // or not.
    dc.Cilindro(puntos[0], puntos[1], radio0 * 1.05, radio1 * 1.05, color, kContorno, nullptr);
  }
  if (sel) Ejes_Si(*this, dc, punto, 2);
}
bool TElementoCono3D::Busca(IDCOpenGL& dc, const vector2D& p, int& punto) { return Busca_punts(dc, p, punto, 2); }

void TElementoElipsoide3D::Pinta(IDCOpenGL& dc, bool sel, int) {
  dc.SetColor(color);
  TTexturaIG* t = Textura_GL(*this, dc);
  dc.Esfera3(puntos[0], eje_1, radio_a, eje_2, radio_b, radio_c, color, kRelleno, t, true, 8, nullptr);
  if (!sel) return;
  dc.SetColor(TColoresIG::Black);
  dc.Esfera(puntos[0], 1.05 * radio_a, TColoresIG::Black, kContorno, 8);
}
// The centre is the one point that can be picked.
bool TElementoElipsoide3D::Busca(IDCOpenGL& dc, const vector2D& p, int& punto) { return Busca_punts(dc, p, punto, 1); }

// Draws the grid made by Crea_Quads. The colour is worked out per corner from the normal it shares
// with its neighbours, so the shading passes smoothly from one quadrilateral to the next. A
// selected surface is drawn as outlines.
void TElementoQuads::Pinta(IDCOpenGL& dc, bool sel, int) {
  const int modo = sel ? kContorno : kRelleno;
  if (sel) dc.SetColor(color);
  TTexturaIG* t = coords_textura ? Textura_GL(*this, dc) : nullptr;
  if (t) dc.Enable_Textura(*t);
  for (int q = 0; q < quads.Numero(); q++) {
    if (!quads.Existe(q)) continue;
    const TQuadExtr& k = quads[q];
    vector3D v[4];
    TColorIG col[4];
    TColorF colf[4];
    vector2D tc[4];
    bool ok = true;
    for (int j = 0; j < 4; j++) {
      const int i = k.i[j];
      // Checked before the index is used. One bad corner drops the whole quadrilateral, since the
      // others alone would leave v half filled.
      if (i < 0 || i >= num_grid || i >= num_puntos_alloc) {
        ok = false;
        break;
      }
      v[j] = puntos[i];
      col[j] = Iluminado(color, normales ? normales[i] : vector3D(0, 0, 1), false);
      colf[j] = col[j];
      if (t) tc[j] = coords_textura[i];
    }
    if (!ok) continue;
    if (t)
      dc.Quad_Textura_Fst(v, tc, *t, sel ? kContorno : 0, colf);
    else
      dc.Polygon(v, 4, col, modo);
  }
  if (t) dc.Disable_Textura(*t);
  if (!sel || !normales) return;
  dc.SetColor(TColoresIG::White);
  // Shows the normals of a selected surface as white lines starting at their points.
  for (int i = 0; i < num_grid && i < num_puntos_alloc; i++) dc.Line(puntos[i], puntos[i] + normales[i]);
}

void TElementoXtrusion::Pinta(IDCOpenGL& dc, bool sel, int punto) {
  // Has to precede the base method, which derives the corner colours from color; white keeps the
  // element's own colour from tinting the picture.
  if (textura) color = TColoresIG::White;
  TElementoQuads::Pinta(dc, sel, punto);
  if (!sel) return;
  dc.SetColor(TColoresIG::Black);
  glPushMatrix();
  // The profile and the path are kept as they were read, without origen, which Lee adds just to
  // the copies that make the surface.
  glTranslated(origen.x, origen.y, origen.z);
  const int np = std::min(perfil.num_puntos, perfil.num_puntos_alloc);
  const int nc = std::min(camino.num_puntos, camino.num_puntos_alloc);
  if (np > 0) dc.Polyline(perfil.puntos, np);
  if (nc > 0) dc.Polyline(camino.puntos, nc);
  glPopMatrix();
  // Point 0 is the origin, the next np are the profile, and after them each path point has two
  // numbers, as it has two fields in the file. With np = 4, both 5 and 6 give path point 0, and 7
  // gives path point 1.
  if (punto == 0)
    Pinta_Punt_Select(dc, origen);
  else if (punto >= 1 && punto <= np)
    Pinta_Punt_Select(dc, perfil.puntos[punto - 1]);
  else if (punto > np && (punto - np - 1) / 2 < nc)
    Pinta_Punt_Select(dc, camino.puntos[(punto - np - 1) / 2]);
}

void TElementoRevolution::Pinta(IDCOpenGL& dc, bool sel, int punto) {
  TElementoQuads::Pinta(dc, sel, punto);
  if (sel) dc.Line(eje_a, eje_b);
}

// Fills the shared table of links with the loading, drawing and deleting of an object. An object
// returned by lee belongs to the caller, who gives it back through borra; a failed read returns
// null.
void Enlaza_Modelo_Movil() {
  TEnlacesModeloMovil& e = Enlaces_Modelo_Movil();
  e.lee = [](const TStringNomFitx& fichero, DString& error) -> TObjeto3D* {
    auto* o = new TObjeto3D;
    if (o->Lee(fichero, error, nullptr)) return o;
    delete o;
    return nullptr;
  };
  // Here alabeo comes before vertical, while Pinta takes them the other way round with the pitch,
  // fixed at 0, ahead of both. They are all floats, so a swap would compile unnoticed.
  e.pinta = [](TObjeto3D* o, const vector3D& pos, IDCOpenGL& gl, float rumbo, float escala, float alabeo,
               float vertical) { o->Pinta(pos, gl, rumbo, escala, 0, vertical, alabeo); };
  e.borra = [](TObjeto3D* o) { delete o; };
}
