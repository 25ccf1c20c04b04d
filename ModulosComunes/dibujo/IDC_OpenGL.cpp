// OpenGL back end: attachment, state, matrices, projection of points, plain drawing, text,
// lights, fog, display lists and the solid shapes of the 3D view.
#include "ModulosComunes/dibujo/IDC_OpenGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/gl_Font.h"

namespace {
// Set through Enlaza_Modelo_Luz. An IDCOpenGL built while this is null gets no light model from
// it, so the factory has to be linked before the first view is created.
TModeloLuz* (*fabrica_luz)() = nullptr;
void (*aviso_opengl)(int, const char*, int) = nullptr;
// Shared by all the views: Pinta_Texto_3D stops sending warnings after the third one in the whole
// process.
int avisos_texto = 0;

// A quad given as vertices 0-1-2-3 around its border becomes triangles 0-1-2 and 0-2-3, which
// share the diagonal 0-2 and keep the same winding.
const uint8_t kQuadTriangulos[6] = {0, 1, 2, 0, 2, 3};

// Divides by 256, not 255, so 128 gives exactly 0.5 and 255 gives 0.996 rather than 1. SetFog uses
// the same divisor, which keeps the fog and the clear colour equal.
void Color256(TColorIG c, float& r, float& g, float& b, float& a) {
  r = c.Rojo() / 256.0f;
  g = c.Verde() / 256.0f;
  b = c.Azul() / 256.0f;
  a = c.Alpha() / 256.0f;
}

// Tessellator callbacks that draw straight into the current primitive stream.
void GLAPIENTRY TessBegin(GLenum t) { ::glBegin(t); }
void GLAPIENTRY TessEnd() { ::glEnd(); }
void GLAPIENTRY TessVertex(void* v) { ::glVertex3dv((const GLdouble*)v); }
// Owns the vertices that TessCombine creates. The tessellator keeps only pointers to them, so this
// object has to outlive gluTessEndPolygon.
struct Combinados {
  std::vector<GLdouble*> nuevos;
  ~Combinados() {
    for (GLdouble* p : nuevos) delete[] p;
  }
};
// Called where contours cross or touch and a new vertex is needed. It ignores the neighbouring
// vertices and weights because a vertex here carries nothing but its position. The last argument
// is the pointer given to gluTessBeginPolygon.
void GLAPIENTRY TessCombine(GLdouble c[3], void*[4], GLfloat[4], void** out, void* datos) {
  GLdouble* v = new GLdouble[3]{c[0], c[1], c[2]};
  static_cast<Combinados*>(datos)->nuevos.push_back(v);
  *out = v;
}
}  // namespace

// Buffer objects (OpenGL 1.5), exported by the GL library; declared here because the GL
// header may already have been read without its extension prototypes.
extern "C" {
void glGenBuffers(GLsizei n, GLuint* buffers);
void glDeleteBuffers(GLsizei n, const GLuint* buffers);
void glBindBuffer(GLenum target, GLuint buffer);
void glBufferData(GLenum target, ptrdiff_t size, const void* data, GLenum usage);
void glMultiDrawElements(GLenum mode, const GLsizei* count, GLenum type, const void* const* indices,
                         GLsizei drawcount);
}

namespace {
const GLenum kArrayBuffer = 0x8892, kStaticDraw = 0x88E4;

// Buffer names dropped, by context, freed at that context's next paint.
std::mutex buffers_mutex;
// Pairs of context number and buffer name. Guarded by buffers_mutex, because a buffer may be
// dropped while another context, or none, is current.
std::vector<std::pair<unsigned, unsigned>> buffers_condenados;
}  // namespace

TBufferGL::~TBufferGL() { Libera(); }

// Makes no GL call: the name is only queued, and IniPaint of the view with the same idgl deletes
// it. It can therefore run without a current context. Zeroing the name makes a second call, such
// as the one from the destructor, do nothing.
void TBufferGL::Libera() {
  if (nombre) {
    std::lock_guard<std::mutex> l(buffers_mutex);
    buffers_condenados.emplace_back(contexto, nombre);
  }
  nombre = 0;
}

// Creates the buffer name on first use and replaces the whole content on later calls. It returns
// false if no name could be made or if GL reports an error, which includes an error still pending
// from an earlier call.
bool IDCOpenGL::Sube_Buffer(TBufferGL& b, const void* datos, size_t bytes) {
  // The old name is forgotten rather than queued: in another context the same number could belong
  // to a different buffer.
  if (b.nombre && b.contexto != idgl) b.nombre = 0;  // its context is gone with it
  if (!b.nombre) {
    GLuint n = 0;
    glGenBuffers(1, &n);
    if (!n) return false;
    b.nombre = n;
    b.contexto = idgl;
  }
  glBindBuffer(kArrayBuffer, b.nombre);
  glBufferData(kArrayBuffer, (ptrdiff_t)bytes, datos, kStaticDraw);
  // Unbinding matters: while a buffer is bound, gl*Pointer calls read their pointer as an offset
  // into it, which would break the client-array draws of this class.
  glBindBuffer(kArrayBuffer, 0);
  return glGetError() == GL_NO_ERROR;
}

// Draws several index runs in one call. Vertices and colours each come from their buffer if it is
// valid for this context, or else from the client array. Without either vertex source nothing is
// drawn; without either colour source the current colour applies.
void IDCOpenGL::DrawBuffer_Indices(const TBufferGL& vb, const float* v, const TBufferGL* cb, const uint8_t* c,
                                   const uint32_t* indices, const int* inicios, const int* cuentas, int runs,
                                   int modo) {
  if (runs <= 0) return;
  const bool en_buffer = Buffer_Valido(vb);
  if (!en_buffer && !v) return;
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  // glVertexPointer records the buffer bound at the moment it is called, so each bind has to come
  // just before its own pointer call. With a buffer bound, the null pointer means offset 0.
  glBindBuffer(kArrayBuffer, en_buffer ? vb.nombre : 0);
  glVertexPointer(3, GL_FLOAT, 0, en_buffer ? nullptr : v);
  const bool c_buffer = cb && Buffer_Valido(*cb);
  if (c_buffer || c) {
    glBindBuffer(kArrayBuffer, c_buffer ? cb->nombre : 0);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, c_buffer ? nullptr : c);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
  }
  glBindBuffer(kArrayBuffer, 0);
  std::vector<const void*> desde((size_t)runs);
  // The start positions count indices, not bytes, and the index array stays in client memory. With
  // starts {0, 6} and counts {6, 3}, the runs use indices 0 to 5 and 6 to 8.
  for (int k = 0; k < runs; k++) desde[(size_t)k] = indices + inicios[k];
  glMultiDrawElements((GLenum)modo, cuentas, GL_UNSIGNED_INT, desde.data(), runs);
  if (c_buffer || c) glDisableClientState(GL_COLOR_ARRAY);
  // Later client-array draws set their own pointers; none keeps reading the buffers.
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
}

// Returns projection times modelview in GL's column order, where element (row r, column c) sits at
// c * 4 + r. Multiplying a point by it gives clip coordinates; the viewport then takes them to
// pixels.
void IDCOpenGL::Matriz_Pantalla(double mvp[16], int viewport[4]) {
  double m[16], p[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetIntegerv(GL_VIEWPORT, viewport);
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++) {
      double s = 0;
      for (int k = 0; k < 4; k++) s += p[k * 4 + r] * m[c * 4 + k];
      mvp[c * 4 + r] = s;
    }
}

// Each view deletes the model it receives, so the factory must return a new object on each call.
void Enlaza_Modelo_Luz(TModeloLuz* (*fabrica)()) { fabrica_luz = fabrica; }
void Enlaza_Aviso_OpenGL(void (*aviso)(int, const char*, int)) { aviso_opengl = aviso; }

unsigned IDCOpenGL::auto_idgl = 0;
int IDCOpenGL::maxima_textura_ok = -1;
int IDCOpenGL::excepcionesTexto = 0;
int IDCOpenGL::excepcionesVertices = 0;

IDCOpenGL::IDCOpenGL() {
  if (fabrica_luz) luz = fabrica_luz();
  // Bitmaps hand their texture names here when they drop them.
  QrbOpenGL_DeleteTexture = QrbOpenGL_DeleteTexture_Condena;
}

IDCOpenGL::~IDCOpenGL() {
  // Runs first so that the font is released by the same path as an explicit Cerrar.
  Cerrar();
  fondo.Vacia();
  delete luz;
}

// The list is shared by the views. Its users in this class test it for null first, so they can
// still run after this call.
void IDCOpenGL::DeleteGlobals() {
  delete TexturasCondenadas;
  TexturasCondenadas = nullptr;
}

// ---- Attachment ----

bool IDCOpenGL::SetWindow(void* v, int, TColorIG, const TRectIG& r, int, DString&, const char*) {
  // Needs the GL context to be current already, since the colour depth is read from it.
  ventana = ventana2 = v;
  rect = r;
  GLint rb = 0, gb = 0, bb = 0, ab = 0;
  glGetIntegerv(GL_RED_BITS, &rb);
  glGetIntegerv(GL_GREEN_BITS, &gb);
  glGetIntegerv(GL_BLUE_BITS, &bb);
  glGetIntegerv(GL_ALPHA_BITS, &ab);
  bitsColor = rb + gb + bb + ab;
  // This number stands for the context: Sube_Buffer stamps it on new buffers, and IniPaint frees
  // only the dropped buffers that carry it.
  idgl = auto_idgl;
  return true;
}

void IDCOpenGL::Cambia_Tamanyo(int w, int h) {
  rect.right = w;
  rect.bottom = h;
  glViewport(0, 0, w, h);
}

// GL measures the viewport from the lower left corner, so r.top is taken as the lower edge. GL
// rejects a negative size, so bottom must not be less than top.
void IDCOpenGL::SetViewport(const TRectIG& r) { glViewport(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Starts a frame and also does the pending deletions, because this is a moment when the view's own
// context has to be current.
void IDCOpenGL::IniPaint() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Pushes filled polygons slightly back in depth, so that lines drawn on the same surface are not
  // hidden by it in patches.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
  if (TexturasCondenadas) TexturasCondenadas->Borra_Texturas_Condenadas();
  // The names are collected under the lock and deleted after it is released, so other threads are
  // not held up by the GL call.
  std::vector<GLuint> libres;
  {
    std::lock_guard<std::mutex> l(buffers_mutex);
    auto& c = buffers_condenados;
    for (size_t i = 0; i < c.size();)
      if (c[i].first == idgl) {
        libres.push_back(c[i].second);
        // Removes by moving the last entry into the gap. The index does not advance, since the
        // moved entry has still to be checked.
        c[i] = c.back();
        c.pop_back();
      } else {
        i++;
      }
  }
  if (!libres.empty()) glDeleteBuffers((GLsizei)libres.size(), libres.data());
}

void IDCOpenGL::Flush() {
  glFlush();
  // Waits until GL has carried out everything sent so far, so this call can block.
  glFinish();
}

// May be called more than once: the pointers are cleared after use, and the destructor calls it
// again. The font is created anew by Create_glFont if text is needed later.
void IDCOpenGL::Cerrar() {
  if (TexturasCondenadas) TexturasCondenadas->Vacia();
  delete fuente;
  fuente = nullptr;
  ventana = ventana2 = nullptr;
  hdc = 0;
}

void IDCOpenGL::Cierra_OpenGL() {
  if (TexturasCondenadas) TexturasCondenadas->Borra_Texturas_Condenadas();
}

// ---- State switches ----

void IDCOpenGL::SetDepthTest(bool on) { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); }
// With GL_LEQUAL a second pass over the same geometry is drawn; with GL_LESS, fragments at the
// depth already stored are rejected.
void IDCOpenGL::SetDepthFuncEqual(bool on) { glDepthFunc(on ? GL_LEQUAL : GL_LESS); }
void IDCOpenGL::ResetZBuffer() { glClear(GL_DEPTH_BUFFER_BIT); }

void IDCOpenGL::SetBlend(bool on) {
  if (on) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

void IDCOpenGL::SetAntiAlias(bool on) {
  if (on) {
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
  } else {
    glDisable(GL_LINE_SMOOTH);
  }
  // Smooth lines put their edge coverage in alpha, which shows only with blending on. The reverse
  // also holds: turning smoothing off turns blending off, even if SetBlend had enabled it.
  SetBlend(on);
}

// Zero draws both sides, a positive value hides front faces and a negative one hides back faces.
void IDCOpenGL::CullFace(int modo) {
  if (modo == 0) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(modo > 0 ? GL_FRONT : GL_BACK);
}

void IDCOpenGL::glShadeModel_Smooth(bool on) { glShadeModel(on ? GL_SMOOTH : GL_FLAT); }
void IDCOpenGL::ColorMask(bool r, bool g, bool b, bool a) { glColorMask(r, g, b, a); }
void IDCOpenGL::LineWidth(float w) { glLineWidth(w); }

void IDCOpenGL::SetColor(TColorIG c) {
  float r, g, b, a;
  Color256(c, r, g, b, a);
  glColor4f(r, g, b, a);
}

void IDCOpenGL::SetColor3(float r, float g, float b) { glColor3f(r, g, b); }

void IDCOpenGL::SetClearColor(TColorIG c) {
  float r, g, b, a;
  Color256(c, r, g, b, a);
  // The alpha of the colour is dropped: the background is always cleared with alpha 0.
  glClearColor(r, g, b, 0);
}

void IDCOpenGL::SetNormal(const vector3D& n) {
  // Scaling by 100 keeps the direction but not the length: a unit normal reaches GL with length
  // 100.
  glNormal3f((float)(100 * n.x), (float)(100 * n.y), (float)(100 * n.z));
}

void IDCOpenGL::Init_Colors() {
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_2D);
  texturaActiva = -1;
}

// ---- Clipping ----

void IDCOpenGL::SetClipRectXY(const TRectIGd& r) {
  // Each plane keeps the points where a*x + b*y + c*z + d >= 0. The first gives y <= top, the
  // second y >= bottom, and the others x <= right and x >= left, so top is the larger y here. GL
  // fixes the planes with the modelview matrix current at this call, so that matrix must be set
  // before.
  const GLdouble p0[4] = {0, -1, 0, r.top}, p1[4] = {0, 1, 0, -r.bottom}, p2[4] = {-1, 0, 0, r.right},
                 p3[4] = {1, 0, 0, -r.left};
  glClipPlane(GL_CLIP_PLANE0, p0);
  glClipPlane(GL_CLIP_PLANE1, p1);
  glClipPlane(GL_CLIP_PLANE2, p2);
  glClipPlane(GL_CLIP_PLANE3, p3);
  for (int i = 0; i < 4; i++) glEnable(GL_CLIP_PLANE0 + i);
}

void IDCOpenGL::CancelClipRectXY() {
  for (int i = 0; i < 4; i++) glDisable(GL_CLIP_PLANE0 + i);
}

void IDCOpenGL::SetClipDoble(int) {
  // Keeps the half with x >= 0, measured in eye space because the modelview is identity when the
  // plane is set. It takes the same plane as the bottom edge of SetClipRectXY, and
  // CancelClipRectXY turns it off too. Both matrices are overwritten and GL_PROJECTION stays
  // current.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const GLdouble p[4] = {1, 0, 0, 0};
  glClipPlane(GL_CLIP_PLANE1, p);
  glEnable(GL_CLIP_PLANE1);
}

// ---- Matrices ----

void IDCOpenGL::Push2Matrix() {
  // GL keeps a separate stack for each matrix mode, so both modes are visited. The modelview is
  // left current, and the caller must balance this with Pop2Matrix.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
}

void IDCOpenGL::Pop2Matrix() {
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

// Like Push2Matrix but starts from identity in both matrices; Pop2Matrix undoes it as well.
void IDCOpenGL::Push2Matrix_Identity1() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void IDCOpenGL::Push2MatrixMult(const TMatriz4& m) {
  // Only the modelview is multiplied, since Push2Matrix leaves that mode current.
  Push2Matrix();
  double d[16];
  m.llena16(d);
  glMultMatrixd(d);
}

// Saves the modelview alone, so its partner is PopMatrixModelo and not Pop2Matrix.
void IDCOpenGL::PushMatrixModeloMult(const TMatriz4& m) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  double d[16];
  m.llena16(d);
  glMultMatrixd(d);
}

void IDCOpenGL::PopMatrixModelo() {
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// Sets one drawing unit to one pixel. The scale goes into the modelview, with an identity
// projection. In an 800 by 600 view, (0, 0) is the lower left corner with y upwards if glu is
// true, and the upper left corner with y downwards if it is false.
void IDCOpenGL::SetMatrix_IdentityPant(bool glu) {
  factorTamanyo = 1.0;
  const double w = rect.right - rect.left, h = rect.bottom - rect.top;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (glu)
    gluOrtho2D(0, w, 0, h);
  else
    glOrtho(0, w, h, 0, -1, 1);
}

void IDCOpenGL::Push2Matrix_IdentityPant(bool glu) {
  Push2Matrix_Identity1();
  SetMatrix_IdentityPant(glu);
}

// With perspectiva on, the two matrices are loaded separately. With it off, their product goes
// into the modelview, and matrizModelo ends up holding that product instead of the model matrix
// alone.
void IDCOpenGL::SetMatrizOpenGL(const TMatriz4& modelo, const TMatriz4& proyeccion, bool multiplica, bool persp) {
  matrizModelo = modelo;
  if (perspectiva) {
    float f[16];
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    proyeccion.llena16f(f);
    glLoadMatrixf(f);
    if (persp) {
      // The height must not be zero. An 800 by 600 view gives 1.333. gluPerspective multiplies the
      // projection just loaded, so it acts on points before that matrix does.
      const float aspecto = (float)(rect.right - rect.left) / (float)(rect.bottom - rect.top);
      gluPerspective(fov, aspecto, planoCercano, planoLejano);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    modelo.llena16f(f);
    glLoadMatrixf(f);
    return;
  }
  const TMatriz4 pm = proyeccion * modelo;
  double d[16];
  pm.llena16(d);
  glMatrixMode(GL_MODELVIEW);
  // With multiplica the product is applied on top of the current modelview and the projection is
  // kept, so the caller must have prepared both. Otherwise the old matrices are replaced.
  if (multiplica)
    glMultMatrixd(d);
  else
    glLoadMatrixd(d);
  matrizModelo = pm;
  // In this branch GL_PROJECTION remains the current mode, while the perspective branch ends in
  // GL_MODELVIEW.
  glMatrixMode(GL_PROJECTION);
  if (!multiplica) glLoadIdentity();
}

void IDCOpenGL::GetMatrizOpenGL(TMatriz4& modelo, TMatriz4& proyeccion) {
  double a[16], b[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, a);
  glGetDoublev(GL_PROJECTION_MATRIX, b);
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      // GL stores by columns and TMatriz4 is indexed by row and column, so element [0][3], the x
      // translation, comes from a[12].
      modelo.m[i][j] = a[j * 4 + i];
      proyeccion.m[i][j] = b[j * 4 + i];
    }
}

// ---- Projection of points ----

void IDCOpenGL::cvar_a2D(const vector3D& p, vector3D& out, bool& visible, bool viewport) {
  // Projects with the matrices current in GL. With viewport true, out is in pixels with y measured
  // down from rect.bottom; otherwise x and y run from -1 to 1 across the view. The depth test
  // reads the frame buffer, so it compares against what has been drawn so far.
  visible = false;
  try {
    GLdouble mv[16], pr[16], wx = 0, wy = 0, wz = 0;
    // This made-up viewport cancels gluProject's scaling: a normalised x of 0.5 gives -1 + 2 *
    // (0.5 + 1) / 2 = 0.5, so the result stays normalised.
    GLint vp[4] = {-1, -1, 2, 2};
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    if (viewport) glGetIntegerv(GL_VIEWPORT, vp);
    gluProject(p.x, p.y, p.z, mv, pr, vp, &wx, &wy, &wz);
    out.x = wx;
    if (viewport) {
      out.y = rect.bottom - wy;
      out.z = wz;
    } else {
      out.y = wy;
      out.z = perspectiva ? wz : wz - 0.5;
    }
    // Far-off values are rejected before they are converted to integer pixel positions. The output
    // coordinates are already filled in, but visible stays false.
    if (wx < -1000000 || wy < -1000000) return;
    GLfloat profundidad = 1;
    glReadBuffer(GL_BACK);
    glReadPixels((GLint)wx, (GLint)wy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &profundidad);
    // Strictly nearer than the stored depth. A point at the same depth as the drawn surface counts
    // as hidden, while over an empty background, cleared to 1, it is visible.
    visible = wz < profundidad;
    if (viewport && (out.x < 0 || out.y < 0 || out.x > rect.right || out.y > rect.bottom)) visible = false;
    if (perspectiva && wz > 1) visible = false;
  } catch (...) {
    visible = false;
  }
}

void IDCOpenGL::cvar_a2D(const vector3D& p, vector2D& out, bool& visible, bool viewport) {
  vector3D o;
  cvar_a2D(p, o, visible, viewport);
  out = vector2D(o.x, o.y);
}

// Inverse of cvar_a2D for window points: x and y in pixels from the top, z as window depth from 0
// to 1.
bool IDCOpenGL::cvar_inv(const vector3D& w, vector3D& out, bool viewport) {
  try {
    GLdouble mv[16], pr[16];
    GLint vp[4] = {-1, -1, 2, 2};
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    if (viewport) glGetIntegerv(GL_VIEWPORT, vp);
    const double alto = rect.bottom - rect.top;
    // Turns the y measured from the top into GL's upward y: in a view 600 high, 10 becomes 590.
    gluUnProject(w.x, alto - w.y, w.z, mv, pr, vp, &out.x, &out.y, &out.z);
    return true;
  } catch (...) {
    return false;
  }
}

// ---- Plain drawing ----

void IDCOpenGL::SetPixel(int x, int y, TColorIG c) {
  // Coordinates are narrowed to 16 bits, so they must lie between -32768 and 32767.
  const int16_t v[3] = {(int16_t)x, (int16_t)y, 0};
  const uint8_t col[4] = {(uint8_t)c.Rojo(), (uint8_t)c.Verde(), (uint8_t)c.Azul(), (uint8_t)c.Alpha()};
  DrawElementsV_c(v, GL_SHORT, col, 1, GL_POINTS);
}

void IDCOpenGL::SetPixelA(int x, int y, TColorIG c, int alpha) {
  glEnable(GL_BLEND);
  // Replaces the top byte of the colour and keeps the other three: an alpha of 128 puts 0x80
  // there. The blend function is the one last set, and blending is off on return whatever it was
  // before.
  SetPixel(x, y, TColorIG((c.color & 0xFFFFFF) | (uint32_t)(alpha & 0xFF) << 24));
  glDisable(GL_BLEND);
}

// Draws from the arrays left ready by InitDrawElementsV_ptr, whose memory must still be alive at
// this point.
void IDCOpenGL::DrawElementsDir(int n, int modo) { glDrawArrays(modo, 0, n); }

void IDCOpenGL::DrawElements_sh(const int16_t* v, int n, int modo) {
  // A textured draw before may have left its coordinate array on, pointing at freed memory.
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_SHORT, 0, v);
  glDrawArrays(modo, 0, n);
}

void IDCOpenGL::DrawElements_f(const float* v, int n, int modo) {
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, v);
  glDrawArrays(modo, 0, n);
}

void IDCOpenGL::DrawElementsV_c(const void* v, int tipoV, const uint8_t* colores, int n, int modo) {
  InitDrawElementsV_ptr(v, tipoV, nullptr, 0, colores);
  glDrawArrays(modo, 0, n);
  // Left on, the colour array would also be read by later draws that set only a vertex pointer.
  if (colores) glDisableClientState(GL_COLOR_ARRAY);
}

// Leaves the coordinate array enabled on return. That is why the plain draws switch it off before
// they start.
void IDCOpenGL::DrawElementsV_t(const void* v, int tipoV, const void* tex, int tipoT, int n, int modo) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, tipoV, 0, v);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, tipoT, 0, tex);
  glDrawArrays(modo, 0, n);
}

void IDCOpenGL::DrawElementsV_t_c(const void* v, int tipoV, const void* tex, int tipoT, const uint8_t* colores,
                                  int n, int modo) {
  InitDrawElementsV_ptr(v, tipoV, tex, tipoT, colores);
  glDrawArrays(modo, 0, n);
}

// Sets or switches off each array, so nothing remains from the previous draw. GL stores the
// pointers without copying the data: the arrays have to live until the draw call. They are tightly
// packed, with 3 values per vertex, 4 colour bytes and 2 texture coordinates.
void IDCOpenGL::InitDrawElementsV_ptr(const void* v, int tipoV, const void* tex, int tipoT,
                                      const uint8_t* colores) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, tipoV, 0, v);
  if (colores) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colores);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
  }
  if (tex) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, tipoT, 0, tex);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
}

void IDCOpenGL::Quad_sh(const int16_t* v) {
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_SHORT, 0, v);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kQuadTriangulos);
}

void IDCOpenGL::Quadf(const float* v) {
  // Unlike Quad_sh, it does not touch the texture coordinate array; if that is enabled, it must
  // cover the four vertices.
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, v);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kQuadTriangulos);
}

void IDCOpenGL::Line(const vector3D& a, const vector3D& b) {
  glBegin(GL_LINES);
  ::glVertex3d(a.x, a.y, a.z);
  ::glVertex3d(b.x, b.y, b.z);
  glEnd();
}

void IDCOpenGL::Polyline(const vector3D* p, int n) {
  if (!p || n <= 0) return;
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < n; i++) ::glVertex3d(p[i].x, p[i].y, p[i].z);
  glEnd();
}

// Mode 3 draws an open outline in the current colour; the other modes fill the polygon with one
// colour per vertex, or with the current colour if colores is null. GL_POLYGON expects a convex
// shape.
void IDCOpenGL::Polygon(const vector3D* p, int n, const TColorIG* colores, int modo) {
  if (!p || n <= 0) return;
  glBegin(modo == 3 ? GL_LINE_STRIP : GL_POLYGON);
  for (int i = 0; i < n; i++) {
    if (modo != 3 && colores) SetColor(colores[i]);
    ::glVertex3d(p[i].x, p[i].y, p[i].z);
  }
  glEnd();
}

void IDCOpenGL::Rectangle(const vector3D& a, const vector3D& b, const vector3D& c, const vector3D& d) {
  glBegin(GL_QUADS);
  ::glVertex3d(a.x, a.y, a.z);
  ::glVertex3d(b.x, b.y, b.z);
  ::glVertex3d(c.x, c.y, c.z);
  ::glVertex3d(d.x, d.y, d.z);
  glEnd();
}

// Until PolylineEnd, only calls that give vertices or their attributes, such as AddVertex or
// SetColor, may be made; GL rejects state changes in between.
void IDCOpenGL::PolylineStart() { glBegin(GL_LINE_STRIP); }
void IDCOpenGL::PolylineEnd() { glEnd(); }
void IDCOpenGL::glVertex3f(const vector3Df& v) { ::glVertex3f(v.x, v.y, v.z); }
void IDCOpenGL::glVertex3d(const vector3D& v) { ::glVertex3d(v.x, v.y, v.z); }
// Narrows to float, which matters with large map coordinates: near 4654000 the steps are 0.5, so
// 4654000.3 becomes 4654000.5. glVertex3d keeps the full precision.
void IDCOpenGL::AddVertex(const vector3D& v) { ::glVertex3f((float)v.x, (float)v.y, (float)v.z); }

// Fills several contours as one shape. The points of all contours follow one another in pts, and
// cuentas gives the length of each. The tessellator splits the area into primitives that the
// callbacks draw at once.
void IDCOpenGL::PolyPolygon(const TPointIG* pts, const int* cuentas, int k) {
  if (!pts || !cuentas || k <= 0) return;
  int total = 0;
  for (int i = 0; i < k; i++) total += std::max(cuentas[i], 0);
  // Filled completely before tessellation starts, since GLU keeps pointers into it and a
  // reallocation would leave them dangling.
  std::vector<GLdouble> v((size_t)total * 3);
  for (int i = 0; i < total; i++) {
    v[i * 3] = pts[i].x;
    v[i * 3 + 1] = pts[i].y;
    v[i * 3 + 2] = 0;
  }
  GLUtesselator* t = gluNewTess();
  if (!t) return;
  Combinados extra;
  // A point is inside if an odd number of contours surround it: a contour within another makes a
  // hole, and a third within that is filled again, whatever their directions.
  gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  // All points have z = 0, so giving the normal spares GLU from working it out.
  gluTessNormal(t, 0, 0, 1);
  gluTessCallback(t, GLU_TESS_BEGIN, (_GLUfuncptr)TessBegin);
  gluTessCallback(t, GLU_TESS_END, (_GLUfuncptr)TessEnd);
  gluTessCallback(t, GLU_TESS_VERTEX, (_GLUfuncptr)TessVertex);
  gluTessCallback(t, GLU_TESS_COMBINE_DATA, (_GLUfuncptr)TessCombine);
  gluTessBeginPolygon(t, &extra);
  // The start advances even for contours that are skipped. With counts {4, 2, 5}, the second is
  // too short to enclose an area and the third still starts at point 6.
  for (int i = 0, s = 0; i < k; s += std::max(cuentas[i], 0), i++) {
    if (cuentas[i] < 3) continue;
    gluTessBeginContour(t);
    for (int j = 0; j < cuentas[i]; j++) gluTessVertex(t, &v[(size_t)(s + j) * 3], &v[(size_t)(s + j) * 3]);
    gluTessEndContour(t);
  }
  gluTessEndPolygon(t);
  gluDeleteTess(t);
}

// ---- Text ----

void IDCOpenGL::Create_glFont() {
  // Loads the font on first use, so views that never draw or measure text do not pay for it. The
  // load result is not kept here: callers that depend on it ask Cargada.
  if (fuente) return;
  fuente = new GLFont8;
  DString error;
  fuente->ReadFont("verdana", error, true);
}

void IDCOpenGL::SetTextAlign(int flags) {
  Create_glFont();
  fuente->SetTextAlign(flags);
}

TSizeIG IDCOpenGL::GetTextExtent(const char* texto, int) {
  Create_glFont();
  // Fixed size used when the font could not be loaded, so that layouts still get a usable extent.
  if (!fuente->Cargada()) return TSizeIG(100, 16);
  int w = 0, h = 0;
  fuente->GetStringSize(texto ? texto : "", w, h);
  return TSizeIG(w, h);
}

// Has two routes. With the loaded font, the text goes at the whole-number part of x and y and z is
// ignored. With raster set, or without a font, it goes at the projected point through one display
// list per character.
void IDCOpenGL::Pinta_Texto_3D(const vector3D& p, const char* texto, bool raster) {
  if (!pintarTextos) return;
  Create_glFont();
  if (!raster && fuente->Cargada()) {
    fuente->BeginDraw(colorTexto);
    glEnableClientState(GL_VERTEX_ARRAY);
    fuente->DrawString_gl(texto ? texto : "", (int)p.x, (int)p.y);
    fuente->EndDraw();
    return;
  }
  if (!texto || !*texto) return;
  try {
    vector3D w;
    bool visible;
    cvar_a2D(p, w, visible, false);
    // If its anchor falls outside the view, the whole text is skipped, even if part of it would
    // reach inside. Written with a negation so that NaN coordinates are rejected too.
    if (!(w.x > -1 && w.x < 1 && w.y > -1 && w.y < 1 && w.z > -1 && w.z < 1)) return;
    glRasterPos3d(p.x, p.y, p.z);
    // Saves the list base, which the next line changes and which glCallLists would otherwise use
    // for anyone's later calls.
    glPushAttrib(GL_LIST_BIT);
    glListBase(baseListasTexto);
    // Each byte is added to the list base: the letter A, code 65, plays list baseListasTexto + 65.
    glCallLists((GLsizei)std::strlen(texto), GL_UNSIGNED_BYTE, texto);
    glFlush();
    glPopAttrib();
  } catch (...) {
    excepcionesTexto++;
    if (avisos_texto < 3) {
      avisos_texto++;
      if (aviso_opengl) aviso_opengl(20001, "catch(...) en IDCOpenGL::Pinta_Texto_3D ", 1);
    }
  }
}

// ---- Lights ----

TLuzOpenGL::TLuzOpenGL(int p, int o, const float v[4]) : parametro(p), objetivo(o) {
  for (int i = 0; i < 4; i++) valores[i] = v[i];
}

// Default set: four entries for light 0 and two for the material. The fourth value 1 in the
// position makes it a point in space, where 0 would make it a direction.
TLucesOpenGL::TLucesOpenGL() : Vector<TLuzOpenGL>(0, 5) {
  Anyade(GL_AMBIENT, GL_LIGHT0, 0.2, 0.2, 0.2, 0.2);
  Anyade(GL_DIFFUSE, GL_LIGHT0, 1, 1, 1, 0);
  Anyade(GL_SPECULAR, GL_LIGHT0, 1, 1, 1, 0);
  Anyade(GL_POSITION, GL_LIGHT0, 316000, 4654000, 1000, 1);
  Anyade(GL_DIFFUSE, GL_FRONT_AND_BACK, 0.5, 0.5, 0.5, 0);
  Anyade(GL_SPECULAR, GL_FRONT_AND_BACK, 0.5, 0.5, 0.5, 0);
}

void TLucesOpenGL::Anyade(int parametro, int objetivo, double a, double b, double c, double d) {
  const float v[4] = {(float)a, (float)b, (float)c, (float)d};
  Vector<TLuzOpenGL>::Anyade(TLuzOpenGL(parametro, objetivo, v));
}

// Applies a list of lights and materials after turning lights 0 to 5 off. Positions are
// transformed by the modelview current at this call, so the camera has to be set first.
void IDCOpenGL::Situa_Luz(const TLucesOpenGL& luces) {
  glDisable(GL_LIGHTING);
  glEnable(GL_LIGHTING);
  for (int i = 0; i < 6; i++) glDisable(GL_LIGHT0 + i);
  glEnable(GL_COLOR_MATERIAL);
  // The current colour drives the specular material. Chosen before the list so that the
  // list's diffuse material is not taken over by the colour (the default tracking).
  glColorMaterial(GL_FRONT_AND_BACK, GL_SPECULAR);
  for (int i = 0; i < luces.Numero(); i++) {
    const TLuzOpenGL& l = luces[i];
    if (l.objetivo == GL_FRONT || l.objetivo == GL_FRONT_AND_BACK) {
      glMaterialfv(l.objetivo, l.parametro, l.valores);
      continue;
    }
    glEnable(l.objetivo);
    // These two parameters are single numbers, so only the first of the four values is used.
    if (l.parametro == GL_SPOT_EXPONENT || l.parametro == GL_SPOT_CUTOFF)
      glLightf(l.objetivo, l.parametro, l.valores[0]);
    else
      glLightfv(l.objetivo, l.parametro, l.valores);
  }
}

// Adds a point light at p as light 1. Situa_Luz turns that light off, so this must come after it;
// p also passes through the current modelview.
void IDCOpenGL::Situa_Luz_En(const vector3D& p) {
  glEnable(GL_LIGHTING);
  const float amb[4] = {0.5f, 0.5f, 0.5f, 1}, dif[4] = {1, 1, 1, 1}, spec[4] = {1, 1, 1, 0},
              pos[4] = {(float)p.x, (float)p.y, (float)p.z, 1};
  glEnable(GL_LIGHT1);
  glLightfv(GL_LIGHT1, GL_AMBIENT, amb);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, dif);
  glLightfv(GL_LIGHT1, GL_SPECULAR, spec);
  glLightfv(GL_LIGHT1, GL_POSITION, pos);
}

void IDCOpenGL::Cancela_Luces() { glDisable(GL_LIGHTING); }

// Without a light model the colour comes back unchanged, so the solids are drawn in flat colour.
TColorIG IDCOpenGL::Modifica_Color_Luz(TColorIG c, const vector3D& normal, bool dosCaras) {
  return luz ? luz->Modifica_Color_Luz(c, normal, dosCaras) : c;
}

// ---- Fog ----

void IDCOpenGL::SetFog(bool on, const TFogOpenGL& f) {
  if (!on) {
    glDisable(GL_FOG);
    return;
  }
  // Requires a real gap between start and end, because linear fog divides by their difference.
  // With an end of 1000, a start of 999.95 is refused since the limit is 999.9. On refusal the
  // previous fog state stays as it was.
  if (!(f.inicio < f.fin * 0.9999)) return;
  // The background takes the fog colour, so objects fade into it at a distance without a visible
  // edge.
  SetClearColor(f.color);
  const GLint modos[3] = {GL_EXP, GL_EXP2, GL_LINEAR};
  // Values outside 0 to 2 fall back to linear. Linear fog uses only start and end, the two
  // exponential modes only the density, but all of them are set.
  glFogi(GL_FOG_MODE, modos[f.modo >= 0 && f.modo <= 2 ? f.modo : 2]);
  const float c[4] = {f.color.Rojo() / 256.0f, f.color.Verde() / 256.0f, f.color.Azul() / 256.0f, 1};
  glFogfv(GL_FOG_COLOR, c);
  glFogf(GL_FOG_DENSITY, (float)f.densidad);
  glHint(GL_FOG_HINT, GL_DONT_CARE);
  glFogf(GL_FOG_START, (float)f.inicio);
  glFogf(GL_FOG_END, (float)f.fin);
  glEnable(GL_FOG);
}

// Draws two strips on the plane z = 0, turned by angulo radians about the centre. They reach twice
// the far plane distance to each side so that their ends stay out of sight. With a = 100 and b =
// 20, one covers y from 0 to 20 and the other from 20 to 160.
void IDCOpenGL::Pinta_Placa_Base_Fog(const vector3D& centro, float a, float b, float angulo) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(centro.x, centro.y, 0);
  glRotated(angulo * 180 / M_PI, 0, 0, 1);
  const float F = (float)planoLejano, y2 = (3 * a + b) / 2;
  const float q1[12] = {-2 * F, b, 0, 2 * F, b, 0, 2 * F, y2, 0, -2 * F, y2, 0};
  const float q2[12] = {-2 * F, 0, 0, 2 * F, 0, 0, 2 * F, b, 0, -2 * F, b, 0};
  DrawElements_f(q1, 4, GL_TRIANGLE_FAN);
  DrawElements_f(q2, 4, GL_TRIANGLE_FAN);
  glPopMatrix();
}

// ---- Display lists ----

TListaIG::~TListaIG() {
  // The value -1 marks an object with no list yet. Otherwise the context that owns the list must
  // be current when the object is destroyed.
  if (nombre != (unsigned)-1) glDeleteLists(nombre, 1);
}

void TListaIG::CreaID2() {
  if (nombre == (unsigned)-1) nombre = glGenLists(1);
}

void IDCOpenGL::StartRecLista(TListaIG& l, bool ejecuta) {
  // Recording again reuses the name, and GL replaces the old content when the list is closed. Each
  // start needs its EndRecLista, as GL does not allow nested recordings.
  l.CreaID2();
  glNewList(l.nombre, ejecuta ? GL_COMPILE_AND_EXECUTE : GL_COMPILE);
}

void IDCOpenGL::EndRecLista(TListaIG&) { glEndList(); }
// An object never recorded still has the name -1, and GL ignores a call to a list that does not
// exist.
void IDCOpenGL::PlayLista(TListaIG& l) { glCallList(l.nombre); }

// ---- 3D primitives ----

void IDCOpenGL::Circle(const vector3D& c, const vector3D&, double r, int n) {
  // Uses at least 16 segments. The loop makes m + 1 points, the last at a full turn, so the open
  // strip of Polyline closes. The circle is parallel to the XY plane of the current modelview.
  const int m = std::max(16, n);
  std::vector<vector3D> p((size_t)m + 1);
  for (int i = 0; i <= m; i++) {
    const double a = i * 2 * M_PI / m;
    p[i] = vector3D(r * std::cos(a), r * std::sin(a), 0);
  }
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(c.x, c.y, (float)c.z);
  Polyline(p.data(), m + 1);
  glPopMatrix();
}

void IDCOpenGL::SemiDisco(const vector3D& c, const vector3D&, double r1, double r2, TColorIG c1, TColorIG c2,
                          int n) {
  // Builds a ring from four-sided pieces, with c1 at radius r1 blending to c2 at radius r2. With n
  // = 0 there are 16 steps of 22.5 degrees; an r1 of 0 reduces each piece to a triangle and gives
  // a full disc.
  const int m = std::max(16, n);
  const double paso = 2 * M_PI / m;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(c.x, c.y, c.z);
  for (int k = 0; k <= m; k++) {
    const double a0 = k * paso, a1 = a0 + paso;
    glBegin(GL_POLYGON);
    SetColor(c1);
    ::glVertex3d(r1 * std::cos(a0), r1 * std::sin(a0), 0);
    ::glVertex3d(r1 * std::cos(a1), r1 * std::sin(a1), 0);
    SetColor(c2);
    ::glVertex3d(r2 * std::cos(a1), r2 * std::sin(a1), 0);
    ::glVertex3d(r2 * std::cos(a0), r2 * std::sin(a0), 0);
    glEnd();
  }
  glPopMatrix();
}

namespace {
vector3D Normalizado(const vector3D& v) {
  vector3D n = v;
  const double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // A zero vector is returned as it is, which avoids a division by zero.
  if (l > 0) n = n / l;
  return n;
}
}  // namespace

void IDCOpenGL::Esfera(const vector3D& c, double r, TColorIG color, int modo, int n) {
  if (n <= 0) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef((float)c.x, (float)c.y, (float)c.z);
  // Angle step in radians: n pieces per quarter turn, so n = 6 gives 15 degrees.
  const double paso = (M_PI / 2) / n;
  auto P = [r](double lat, double lon) {
    return vector3D(r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon), r * std::sin(lat));
  };
  for (double lat = -M_PI / 2; lat + paso < M_PI / 2; lat += paso) {
    const double lat2 = lat + paso;
    for (double lon = -M_PI; lon + paso < M_PI; lon += paso) {
      const double lon2 = lon + paso;
      const vector3D q[4] = {P(lat, lon), P(lat, lon2), P(lat2, lon2), P(lat2, lon)};
      TColorIG col[4];
      // The points are relative to the centre, so each one, normalised, is also the surface normal
      // there. Shading is worked out per vertex and blended across the face.
      for (int i = 0; i < 4; i++) col[i] = Modifica_Color_Luz(color, Normalizado(q[i]), false);
      Polygon(q, 4, col, modo);
    }
  }
  glPopMatrix();
}

// Draws an ellipsoid, or the part of it within rango, optionally textured. The ranges are in
// radians: left and right limit the longitude, bottom and top the latitude.
void IDCOpenGL::Esfera3(const vector3D& c, const vector3D&, double rx, const vector3D&, double ry, double rz,
                        TColorIG color, int modo, TTexturaIG* t, bool iluminada, int n, const TRectIGd* rango) {
  if (n <= 0) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(c.x, c.y, c.z);
  if (t) Enable_Textura(*t);
  const double paso = (M_PI / 2) / n;
  double lonMin = -M_PI, lonMax = M_PI, latMin = -M_PI / 2, latMax = M_PI / 2;
  if (rango) {
    lonMin = rango->left;
    lonMax = rango->right;
    latMax = rango->top;
    latMin = rango->bottom;
  }
  auto E = [&](double lat, double lon) {
    // With a radius rx of practically zero, rx replaces the other two radii as well, so the whole
    // shape shrinks to a point.
    if (std::fabs(rx) <= 0.00001)
      return vector3D(rx * std::cos(lat) * std::cos(lon), rx * std::cos(lat) * std::sin(lon), rx * std::sin(lat));
    return vector3D(rx * std::cos(lat) * std::cos(lon), ry * std::cos(lat) * std::sin(lon), rz * std::sin(lat));
  };
  // Ranges under half a step draw nothing, which also ensures that the texture fractions below
  // never divide by zero. Limits are met to the nearest whole step: with n = 2, a step of 45
  // degrees, a 70 degree range gives two bands and reaches 90, while a 50 degree range gives one.
  if (latMin < latMax - paso / 2 && lonMin < lonMax - paso / 2) {
    // The half-step margins absorb rounding: a full range gives 2n bands of 4n segments.
    for (double lat = latMin; lat < latMax - paso / 2; lat += paso) {
      const double lat2 = lat + paso;
      for (double lon = lonMin; lon < lonMax - paso / 2; lon += paso) {
        const double lon2 = lon + paso;
        const vector3D q[4] = {E(lat, lon), E(lat, lon2), E(lat2, lon2), E(lat2, lon)};
        TColorIG col[4];
        for (int i = 0; i < 4; i++) col[i] = iluminada ? Modifica_Color_Luz(color, Normalizado(q[i]), false) : color;
        if (t) {
          // The texture is stretched over the requested range, not over the whole globe: 0 at the
          // lower limit and 1 at the upper one.
          auto s = [&](double lo) { return (lo - lonMin) / (lonMax - lonMin); };
          auto u = [&](double la) { return (la - latMin) / (latMax - latMin); };
          const vector2D tc[4] = {vector2D(s(lon), u(lat)), vector2D(s(lon2), u(lat)), vector2D(s(lon2), u(lat2)),
                                  vector2D(s(lon), u(lat2))};
          TColorF cf[4];
          for (int i = 0; i < 4; i++) cf[i] = col[i];
          Quad_Textura_Fst(q, tc, *t, 0, cf);
        } else {
          Polygon(q, 4, col, modo);
        }
      }
    }
  }
  if (t) Disable_Textura(*t);
  glPopMatrix();
}

void IDCOpenGL::Cilindro(const vector3D& base, const vector3D& tope, double r0, double r1, TColorIG color, int modo,
                         TTexturaIG* t) {
  // The faces are shaded with normals in the cylinder's own axes, so the light direction is turned
  // into those axes while drawing and restored at the end. Without a light model this value is not
  // used.
  const vector3D guardada = luz ? luz->Direccion() : vector3D(0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  if (t) Enable_Textura(*t);
  glTranslated(base.x, base.y, base.z);
  const vector3D dv = tope - base;
  const double L = std::sqrt(dv.x * dv.x + dv.y * dv.y + dv.z * dv.z);
  // If both ends coincide, an upright axis is used to avoid dividing by zero.
  const vector3D d = L > 0 ? dv / L : vector3D(0, 0, 1);
  vector3D eje(-d.y, d.x, 0);  // (0, 0, 1) x d
  const double s = std::sqrt(eje.x * eje.x + eje.y * eje.y);
  // The length of the cross product is the sine of the tilt. Rounding may take it slightly above
  // 1, where asin would return NaN, so that case is handled apart.
  double angulo = s >= 1 ? s * M_PI / 2 : std::asin(s);
  // asin cannot tell a tilt from its supplement. For d = (0.6, 0, -0.8), s is 0.6 and asin gives
  // 36.87 degrees; since d points down, the angle becomes 143.13.
  if (d.z < 0) angulo = M_PI - angulo;
  if (s > 1e-12) {
    glRotated(angulo * 180 / M_PI, eje.x, eje.y, eje.z);
    if (luz) {
      // The opposite rotation to the one given to GL, because the light moves into the local axes
      // while the geometry moves out of them. The axis is divided by its length s to make it a
      // unit vector.
      const TMatriz4Giro g(eje / s, -angulo);
      luz->SetDireccion(g * guardada);
    }
  } else if (d.z < 0) {
    // Pointing straight down, the cross product is zero and gives no axis, so a half turn about X
    // is used. Pointing straight up needs no rotation.
    glRotated(180, 1, 0, 0);
    if (luz) luz->SetDireccion(TMatriz4Giro(vector3D(1, 0, 0), -M_PI) * guardada);
  }
  // Sixteen side faces with no caps. Neighbouring faces compute the same normal at their common
  // edge, so the shading runs smoothly around. An r1 of 0 gives a cone, as PintaEjes uses.
  for (int i = 0; i < 16; i++) {
    const double a0 = i * 2 * M_PI / 16, a1 = (i + 1) * 2 * M_PI / 16;
    const vector3D q[4] = {vector3D(r0 * std::cos(a0), r0 * std::sin(a0), 0),
                           vector3D(r0 * std::cos(a1), r0 * std::sin(a1), 0),
                           vector3D(r1 * std::cos(a1), r1 * std::sin(a1), L),
                           vector3D(r1 * std::cos(a0), r1 * std::sin(a0), L)};
    const vector3D n0(std::cos(a0), std::sin(a0), 0), n1(std::cos(a1), std::sin(a1), 0);
    const TColorIG col[4] = {Modifica_Color_Luz(color, n0, false), Modifica_Color_Luz(color, n1, false),
                             Modifica_Color_Luz(color, n1, false), Modifica_Color_Luz(color, n0, false)};
    if (t) {
      const vector2D tc[4] = {vector2D(i / 16.0, 0), vector2D((i + 1) / 16.0, 0), vector2D((i + 1) / 16.0, 1),
                              vector2D(i / 16.0, 1)};
      TColorF cf[4];
      for (int k = 0; k < 4; k++) cf[k] = col[k];
      Quad_Textura_Fst(q, tc, *t, modo, cf);
    } else {
      Polygon(q, 4, col, modo);
    }
  }
  if (t) Disable_Textura(*t);
  glPopMatrix();
  if (luz) luz->SetDireccion(guardada);
}

void IDCOpenGL::PintaEjes(const vector3D& o, double x) {
  const vector3D fines[3] = {o + vector3D(x, 0, 0), o + vector3D(0, x, 0), o + vector3D(0, 0, x)};
  for (const vector3D& f : fines) Line(o, f);
  const TColorIG colores[3] = {TColoresIG::LtRed, TColoresIG::LtGreen, TColoresIG::LtBlue};
  for (int i = 0; i < 3; i++) {
    // The arrow head takes the last fifth of the axis: with x = 10, it is a cone from 8 to 10 with
    // a base radius of 1. The axis lines above use the colour current on entry.
    const vector3D base = o + (fines[i] - o) * 0.8;
    Cilindro(base, fines[i], 0.1 * x, 0, colores[i], 2, nullptr);
  }
  SetColor(TColoresIG::Black);
  const char* etiquetas[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; i++) Pinta_Texto_3D(fines[i], etiquetas[i], false);
}

void IDCOpenGL::PintaSenyal3D(const vector3D& p, double c, double rumbo, double e, double f, TDibIG& bmp,
                              int flags) {
  // The scale below divides by c, so values near zero or negative draw nothing.
  if (c < 0.00001) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslated(p.x, p.y, (float)p.z);
  // GL applies these steps to the vertices in reverse order: first the turn, then the scale, then
  // the move to p.
  glScaled(1 / c, 1 / c, f / c);
  glRotated(rumbo * 180 / M_PI, 0, 0, 1);
  SetMatrixTextureInts(1, 1);
  const bool tumbada = (flags & 1) || e < 0.8;
  // The sign is built upright in the XZ plane. With e = 0 this turns it by -90 degrees about X and
  // lays it flat; as e nears a right angle, the turn nears zero and it stands up.
  if (tumbada) glRotated(e * 180 / M_PI - 90, 1, 0, 0);
  SetColor(TColoresIG::Black);
  if (!tumbada && !(flags & 2)) {
    LineWidth(2);
    Line(vector3D(0, 0, 0), vector3D(0, 0, 10));
  }
  // Upright signs are centred at height 16. With the default half size of 6 they span 10 to 22, so
  // the lower edge rests on the end of the pole of length 10.
  const int r = tumbada ? 0 : 16;
  SetColor(TColoresIG::White);
  if (BindTexture(bmp, false, (flags & 2) != 0)) {
    int a = 6, b = 6;
    if (flags & 4) {
      a = bmp.Width() / 2;
      b = bmp.AbsHeight() / 2;
    }
    const int16_t v[12] = {(int16_t)-a, 0, (int16_t)(r + b), (int16_t)a, 0, (int16_t)(r + b),
                           (int16_t)a,  0, (int16_t)(r - b), (int16_t)-a, 0, (int16_t)(r - b)};
    const int16_t tc[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    DrawElementsV_t(v, GL_SHORT, tc, GL_SHORT, 4, GL_TRIANGLE_FAN);
  }
  UnBindTexture();
  // The coordinate array points at a local array that is about to disappear, so it must not stay
  // enabled.
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  // Selected again so that the pop matches the push above, whatever mode the texture calls have
  // left.
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// Point and colour at measure m between vertices i and i + 1, both of which must exist. With
// measures 10 and 20, m = 12.5 gives a fraction of 0.25, and a channel going from 100 to 200 gives
// 125. Returns false, leaving out untouched, if the measures are almost equal or decrease.
bool TPolilinea3DEx::Interpola(int i, double m, vector3Dex& out) const {
  const vector3Dex& a = (*this)[i];
  const vector3Dex& b = (*this)[i + 1];
  if (b.t - a.t < 0.000001) return false;
  const double f = (m - a.t) / (b.t - a.t);
  static_cast<vector3D&>(out) = a + (b - a) * f;
  auto canal = [f](int x, int y) { return (uint32_t)(uint8_t)(int)(x + (y - x) * f); };
  out.color = TColorIG(canal(a.color.Rojo(), b.color.Rojo()) | canal(a.color.Verde(), b.color.Verde()) << 8 |
                       canal(a.color.Azul(), b.color.Azul()) << 16);
  return true;
}

// Draws the stretch between two measures, cutting the end segments. The measures must increase
// along the line. With vertices at 0, 10, 20 and 30 and a stretch from 5 to 25, it draws an
// interpolated point at 5, the vertices at 10 and 20, and another interpolated point at 25.
void IDCOpenGL::PolylineEx(const TPolilinea3DEx& linea, double desde, double hasta) {
  const int n = linea.Numero();
  int k = 0;
  while (k < n && linea[k].t < desde) k++;
  if (k >= n) return;
  glBegin(GL_LINE_STRIP);
  vector3Dex q;
  if (k > 0 && linea.Interpola(k - 1, desde, q)) {
    SetColor(q.color);
    ::glVertex3d(q.x, q.y, q.z);
  }
  int e = k;
  for (; e < n && linea[e].t < hasta; e++) {
    SetColor(linea[e].color);
    ::glVertex3d(linea[e].x, linea[e].y, linea[e].z);
  }
  // Runs only if the line continues past the end of the stretch. It also covers a stretch inside
  // one segment, where the loop adds no vertex and the two interpolated ends form the line.
  if (e > 0 && e < n && linea.Interpola(e - 1, hasta, q)) {
    SetColor(q.color);
    ::glVertex3d(q.x, q.y, q.z);
  }
  glEnd();
}

// Fills an outline that may be concave or cross itself, using the triangles from
// Triangula_Concavo, and returns that function's result.
bool IDCOpenGL::DrawElements_sh_concavos(const int16_t* v, int n, const void* tex, int tipoT) {
  if (!v || n <= 0) return false;
  std::vector<int> tri;
  std::vector<double> extra;
  const bool partido = Triangula_Concavo(v, n, 3, tri, &extra);
  // Checks whether the triangles are exactly the fan around vertex 0, such as 0-1-2, 0-2-3, 0-3-4
  // for five vertices. If so, a single draw of the original arrays gives the same result.
  bool abanico = n < 4 || tri.size() == (size_t)(n - 2) * 3;
  for (size_t i = 0; abanico && i < tri.size(); i += 3)
    abanico = tri[i] == 0 && tri[i + 1] == (int)(i / 3) + 1 && tri[i + 2] == (int)(i / 3) + 2;
  if (abanico) {
    if (tex)
      DrawElementsV_t(v, GL_SHORT, tex, tipoT, n, GL_TRIANGLE_FAN);
    else
      DrawElements_sh(v, n, GL_TRIANGLE_FAN);
    return partido;
  }
  // Bytes per texture coordinate. Types other than GL_FLOAT are copied as 16-bit values, so only
  // types of that size may be passed.
  const size_t tam = tipoT == GL_FLOAT ? sizeof(float) : sizeof(int16_t);
  int16_t tv[9];
  uint8_t tt[2 * 3 * sizeof(float)] = {0};
  // The two small buffers are reused for each triangle, since glDrawArrays has read client memory
  // by the time it returns.
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    for (int j = 0; j < 3; j++) {
      const int k = tri[i + j];
      // Indices from n upwards refer to crossing points, kept as x, y pairs in extra: with n = 5,
      // index 6 uses extra[2] and extra[3].
      if (k < n) {
        std::memcpy(tv + j * 3, v + (size_t)k * 3, 3 * sizeof(int16_t));
        if (tex) std::memcpy(tt + j * 2 * tam, (const uint8_t*)tex + (size_t)k * 2 * tam, 2 * tam);
      } else {
        // A crossing point: its height and texture coordinates are those of vertex 0.
        tv[j * 3] = (int16_t)extra[(size_t)(k - n) * 2];
        tv[j * 3 + 1] = (int16_t)extra[(size_t)(k - n) * 2 + 1];
        tv[j * 3 + 2] = v[2];
        if (tex) std::memcpy(tt + j * 2 * tam, tex, 2 * tam);
      }
    }
    if (tex)
      DrawElementsV_t(tv, GL_SHORT, tt, tipoT, 3, GL_TRIANGLE_FAN);
    else
      DrawElements_sh(tv, 3, GL_TRIANGLE_FAN);
  }
  return partido;
}

void IDCOpenGL::DrawElements_sh_indices(const int16_t* v, const void* tex, int tipoT, const uint16_t* indices,
                                        int num) {
  if (!v || !indices || num < 3) return;
  InitDrawElementsV_ptr(v, GL_SHORT, tex, tipoT, nullptr);
  // Drops an incomplete last triangle: 8 indices draw 6.
  glDrawElements(GL_TRIANGLES, num - num % 3, GL_UNSIGNED_SHORT, indices);
  if (tex) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
