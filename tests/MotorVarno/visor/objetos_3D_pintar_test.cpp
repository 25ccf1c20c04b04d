// Drawing of 3D objects on a real OpenGL context (Mesa under Xvfb): the display list, the
// matrix stack and the light after a failure, the fixed light and the depth order, and the
// moving map's mobile drawn as its 3D icon.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/visor/luz_normals.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/objetos_3D_pintar.h"
#include "support/ContextoGL.h"
#include "support/TestSupport.h"

using varno_test::ContextoGL;

namespace {

// Polygons OpenGL really rasterised, counted in feedback mode.
int Poligonos(const std::function<void()>& dibujo) {
  // The buffer has to be given to OpenGL before feedback mode starts. Leaving that mode returns
  // how many values were written, or a negative number if they did not fit, in which case the loop
  // does not run and the count is 0.
  std::vector<GLfloat> b(100000);
  glFeedbackBuffer((GLsizei)b.size(), GL_2D, b.data());
  glRenderMode(GL_FEEDBACK);
  dibujo();
  const int n = glRenderMode(GL_RENDER);
  int p = 0;
  for (int i = 0; i < n;) {
    const int tok = (int)b[i++];
    // A polygon is its token, a vertex count and two floats per vertex, so a triangle takes 8
    // values. Each branch must skip exactly its own data, or coordinates would be read as tokens.
    if (tok == GL_POLYGON_TOKEN) {
      const int k = (int)b[i++];
      i += 2 * k;
      p++;
    } else if (tok == GL_PASS_THROUGH_TOKEN || tok == GL_POINT_TOKEN || tok == GL_BITMAP_TOKEN ||
               tok == GL_DRAW_PIXEL_TOKEN || tok == GL_COPY_PIXEL_TOKEN) {
      i += tok == GL_PASS_THROUGH_TOKEN ? 1 : 2;
    } else {
      // A line carries two vertices of two floats.
      i += 4;  // lines
    }
  }
  return p;
}

// Adds a small triangle at height z, anticlockwise seen from +z. The colour is 0x00BBGGRR.
void Triangulo(TObjeto3D& o, double z) {
  auto* p = new TElementoPolygon3D(&o, 3);
  p->puntos[0] = vector3D(-0.5, -0.5, z);
  p->puntos[1] = vector3D(0.5, -0.5, z);
  p->puntos[2] = vector3D(0, 0.5, z);
  p->color = TColorIG(0x00C08040u);
  o.Anyade(*p);
}

// An element whose drawing throws a DString, to break off the recording of an object's list at a
// chosen place.
class TElementoFalla : public TElementoObj3D {
 public:
  explicit TElementoFalla(TObjeto3D* o) : TElementoObj3D(o, 0) {}
  void Pinta(IDCOpenGL&, bool, int) override { throw DString("broken element"); }
  void Lee(DString&, DString&) override {}
};

// The warning hook is a plain function without captured state, so what it receives is kept in
// these two globals.
int avisos = 0;
std::string ultimo_aviso;
void Cuenta_Aviso(const char* t) {
  avisos++;
  ultimo_aviso = t;
}

// Equal depths before and after a draw mean that every matrix pushed was also popped.
GLint Profundidad() {
  GLint d = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
  return d;
}

}  // namespace

TEST(Objeto3D_Pinta, UnaListaGrabadaYLuegoSoloReproducida) {
  ContextoGL gl(64, 64);
  VARNO_REQUIRE_GL(gl);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Feedback reports only what survives clipping and culling. The wide box holds the triangle at
  // both positions, and culling is switched off below, so the counts depend on the drawing alone.
  glOrtho(-10, 10, -10, 10, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
  IDCOpenGL dc;
  TObjeto3D o;
  o.nom_fitx = "tri.3di";
  Triangulo(o, 0);
  // Drawn while recording and once more by the replay; afterwards only the replay.
  EXPECT_EQ(Poligonos([&] { o.Pinta(vector3D(0, 0, 0), dc, 0, 1, 0, 1, 0); }), 2);
  ASSERT_NE(o.lista_gl, nullptr);
  EXPECT_TRUE(glIsList(o.lista_gl->nombre));
  // The same name after the second draw shows that the list was reused and not recorded anew.
  const unsigned lista = o.lista_gl->nombre;
  // Elements changed after the recording are not drawn: the second draw is the list alone.
  Triangulo(o, 1);
  EXPECT_EQ(Poligonos([&] { o.Pinta(vector3D(1, 0, 0), dc, 0, 1, 0, 1, 0); }), 1);
  EXPECT_EQ(o.lista_gl->nombre, lista);
  int grabaciones = 0;
  // The list pointer is shared by the three calls: the first finds it null and fills it, the
  // others replay it without calling the lambda. The caller owns the result and deletes it.
  TListaIG* l = nullptr;
  int pushes = 0;
  for (int i = 0; i < 3; i++)
    Pinta_Objeto3D_GL(dc, TColocacion3D(), 1, vector3D(0, 0, 0), nullptr, l, pushes,
                      [&](IDCOpenGL&) { grabaciones++; }, "x");
  EXPECT_EQ(grabaciones, 1);
  delete l;
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(Objeto3D_Pinta, PushesSinPopYFallosDejanLaPilaYLaLuz) {
  ContextoGL gl(64, 64);
  VARNO_REQUIRE_GL(gl);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  IDCOpenGL dc;
  // The light that came with dc is deleted before its pointer is overwritten. The typed pointer
  // gives access to the light's fields after the failures.
  delete dc.luz;
  auto* luz = new TLuzNormals;
  dc.luz = luz;
  const GLint antes = Profundidad();

  // Two pushes and one pop ("POPs needed!" at reading) still leave the stack balanced.
  TObjeto3D des;
  des.Anyade(*new TElementoPushTrans(&des));
  des.Anyade(*new TElementoPushScale(&des));
  des.Anyade(*new TElementoPop(&des));
  Triangulo(des, 0);
  des.Pinta(vector3D(0, 0, 0), dc, 0, 1, 0, 1, 0);
  // The second draw replays the recorded list, which has to be balanced too, since an unclosed
  // push inside it would deepen the stack at every replay.
  des.Pinta(vector3D(0, 0, 0), dc, 0, 1, 0, 1, 0);
  EXPECT_EQ(Profundidad(), antes);

  // A failure inside the elements, after pushes of the placement and of the elements.
  TAvisoPintaObjeto3D previo = Enlaza_Aviso_Pinta_Objeto3D(Cuenta_Aviso);
  TObjeto3D roto;
  roto.nom_fitx = "roto.3di";
  roto.Anyade(*new TElementoPushTurn(&roto));
  roto.Anyade(*new TElementoPushTrans(&roto));
  roto.Anyade(*new TElementoFalla(&roto));
  for (int i = 0; i < 2; i++) {
    // Pinta must catch the element's exception itself, as one that escaped would end the test
    // here. The turn and the shift are already pushed when it is thrown, on top of the placement's
    // own levels.
    roto.Pinta(vector3D(1, 2, 3), dc, 0.5f, 2, 0.3f, 1, 0.1f);
    EXPECT_EQ(Profundidad(), antes);
    EXPECT_DOUBLE_EQ(luz->ambiente, 0.2);
    EXPECT_DOUBLE_EQ(luz->difusa, 1.2);
    EXPECT_NEAR(luz->direccion.z, 0.7071067811865475, 1e-12);
    // A half-recorded list is not kept: the next draw tries again.
    EXPECT_EQ(roto.lista_gl, nullptr);
    EXPECT_EQ(roto.pushes, 0);
  }
  EXPECT_EQ(avisos, 1);  // once per run
  EXPECT_EQ(ultimo_aviso, "Undefined critical in TObjeto3D::Pinta tr=4 roto.3di");
  // The model-view matrix is the one before the failure.
  GLdouble mv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  // Elements 0 and 12 are the x scale and x shift of the column-major matrix; a leftover placement
  // would show its scale of 2 or its shift of 1.
  EXPECT_DOUBLE_EQ(mv[0], 1);
  EXPECT_DOUBLE_EQ(mv[12], 0);
  Enlaza_Aviso_Pinta_Objeto3D(previo);
  // A later object draws normally.
  Triangulo(des, 0);
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(Objeto3D_Pinta, BuscaElPrimerPuntoCercano) {
  ContextoGL gl(64, 64);
  VARNO_REQUIRE_GL(gl);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel here, and with a rect 64 high a point at y 30 lies at 64 - 30 = 34 in
  // the window.
  glOrtho(0, 64, 0, 64, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  IDCOpenGL dc;
  dc.rect = TRectIG(0, 0, 64, 64);
  TObjeto3D o;
  Triangulo(o, 0);  // polygons are not picked
  auto* q = new TElementoQuad3D(&o);
  q->linea = 7;
  const vector3D esquinas[4] = {vector3D(10, 10, 0), vector3D(30, 10, 0), vector3D(30, 30, 0), vector3D(10, 30, 0)};
  for (int i = 0; i < 4; i++) q->puntos[i] = esquinas[i];
  o.Anyade(*q);
  int linea = 0, punto = 0;
  // Window y runs down: corner 2 (30, 30) is at (30, 34) of the window.
  o.Busca(dc, vector2D(32, 36), linea, punto);
  EXPECT_EQ(linea, 7);
  EXPECT_EQ(punto, 2);
  o.Busca(dc, vector2D(40, 40), linea, punto);  // |dx| + |dy| = 16
  EXPECT_EQ(linea, -1);
  EXPECT_EQ(punto, -1);
}

TEST(Objeto3D_Pinta, LuzFijaDeLosObjetos) {
  EXPECT_NEAR(luz2.direccion.x, std::cos(0.2) * std::cos(0.3), 1e-12);
  EXPECT_NEAR(luz2.direccion.z, std::sin(0.2), 1e-12);
  const TColorIG c(0x00646464u);  // 100 in each channel
  // A face turned to the light keeps 91 of 100 and one turned away still 49, so no side goes
  // black. With two-sided shading the reversed normal counts as facing.
  EXPECT_EQ(luz2.Modifica_Color_Luz(c, luz2.direccion, false).Rojo(), 91);
  EXPECT_EQ(luz2.Modifica_Color_Luz(c, luz2.direccion * -1, false).Rojo(), 49);
  EXPECT_EQ(luz2.Modifica_Color_Luz(c, luz2.direccion * -1, true).Rojo(), 91);
}

// Depths 5, 1, 3, 3, 0 end up as 0, 1, 3, 3, 5, with both equal ones kept. The label travels with
// its object: "uno" was added second with depth 1 and is found at index 1, and a null label reads
// as empty.
TEST(Objeto3D_Pinta, ListaOrdenadaPorProfundidad) {
  TListaObjetosZ l;
  const double z[] = {5, 1, 3, 3, 0};
  for (int i = 0; i < 5; i++) {
    const vector3D e(i, 0, 0);
    l.Anyade(nullptr, vector3D(i, 0, 0), 0, 0, 0, z[i], i == 1 ? &e : nullptr, i == 1 ? "uno" : nullptr);
  }
  ASSERT_EQ(l.Numero(), 5);
  for (int i = 1; i < 5; i++) EXPECT_LE(l[i - 1].z, l[i].z);
  EXPECT_STREQ(l[1].etiqueta.c_str(), "uno");
  EXPECT_STREQ(l[2].etiqueta.c_str(), "");
}

TEST(Objeto3D_Pinta, TexturaDeVRMLSubidaAlGrabarLaLista) {
  ContextoGL gl(64, 64);
  VARNO_REQUIRE_GL(gl);
  varno_test::TempDir dir;
  // Writes two grey 24-bit pictures, one 100 wide, which is no power of two, and one of 1024 x 32.
  // The four backslashes become two in the C++ string and one after the shell, so Python sees the
  // octal escape of byte 128.
  const std::string py = std::string(varno_test::Python()) +
                         " -c \"import struct,sys\n"
                         "def bmp(n,w,h):\n"
                         "  row=(w*3+3)//4*4\n"
                         "  d=b'\\\\200'*(row*h)\n"
                         "  open(n,'wb').write(b'BM'+struct.pack('<IHHI',54+len(d),0,0,54)+"
                         "struct.pack('<IiiHHIIiiII',40,w,h,1,24,0,len(d),2835,2835,0,0)+d)\n"
                         "bmp(sys.argv[1],100,64)\nbmp(sys.argv[2],1024,32)\n\" " +
                         dir.file("mal.bmp") + " " + dir.file("tex/bien.bmp");
  // The folder must exist before the script writes the second picture into it.
  varno_test::Run("mkdir -p " + dir.file("tex"));
  ASSERT_EQ(varno_test::Run(py).status, 0);
  // The url is relative, and the picture is found beside the .wrl file or in a folder under it.
  auto wrl = [&](const char* url) {
    return std::string("#VRML V2.0 utf8\nShape {\nappearance Appearance { texture ImageTexture { url \"") + url +
           "\" } }\ngeometry IndexedFaceSet {\ncoord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] }\n"
           "texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1 ] }\n}\n}\n";
  };
  const std::string f = dir.file("o.wrl");
  TObjeto3D o;
  DString error;
  varno_test::WriteFile(f, wrl("mal.bmp"));
  EXPECT_FALSE(o.Lee(f.c_str(), error, nullptr));
  EXPECT_STREQ(error.c_str(), "Texture images must measure 2^n x 2^m:  example 128x128, 256x1024, etc..");
  EXPECT_EQ(o.Numero(), 2);  // the turn and the pop: the shape is dropped

  varno_test::WriteFile(f, wrl("tex/bien.bmp"));
  ASSERT_TRUE(o.Lee(f.c_str(), error, nullptr)) << error.c_str();
  // Reading again replaces the earlier contents: turn, polygon and pop make 3, not 2 + 3.
  ASSERT_EQ(o.Numero(), 3);
  auto* p = dynamic_cast<TElementoPolygon3D*>(&o[1]);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->textura, nullptr);
  ASSERT_NE(p->coords_textura, nullptr);
  EXPECT_EQ(p->textura->Size(), 1024);
  IDCOpenGL dc;
  dc.bitsColor = 24;  // as a 24-bit window gives it
  o.Pinta(vector3D(0, 0, 0), dc, 0, 1, 0, 1, 0);
  // The texture is checked after the draw because uploading it needs the current context, which
  // reading the file does not.
  EXPECT_GT(p->textura->textura_gl.clave, 0);
  EXPECT_TRUE(glIsTexture(p->textura->textura_gl.nombre));
  EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(Objeto3D_Pinta, ElMovilDelMapaMovilConSuIcono3D) {
  const std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  ContextoGL gl(320, 240);
  // The body is inside the condition instead of skipping at once, because GTEST_SKIP returns from
  // the test and the program path has to be restored first.
  if (gl.Ok()) {
    Enlaza_Modelo_Movil();
    vista_prueba::Vista v;
    v.clientWidth = 320;
    v.clientHeight = 240;
    v.Set_Proyeccion(vista_prueba::Utm31());
    const TPuntoCoord centro = vista_prueba::Utm(430000, 4620000);
    v.Posiciona_Centro_y_Escala(centro, 1.0f);
    v.modo3D = 2;
    v.anguloX = 0.6f;
    vector3D p;
    // The view is set up in the order drawing needs: centre and scale, viewpoint, matrices, paint
    // buffer, OpenGL, and last the matrix loaded into it. The mobile is drawn with that state.
    ASSERT_TRUE(v.Coord_a_Proy(centro, p));
    v.PosicionaP(vector3D(p.x, p.y, 0), nullptr, 2, nullptr);
    ASSERT_TRUE(v.Calcula_Matrices());
    v.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
    DString error;
    ASSERT_TRUE(v.BeginOpenGL("3D", error)) << error.c_str();
    v.SetOpenGLActivo(true);
    ASSERT_TRUE(v.Activa_Matrix4x4_OpenGL(0));
    TDatosMovilMovingMap m(nullptr, nullptr);
    m.flags |= FLAG_ELEM_VISIBLE;
    m.Activate(-1, nullptr);
    TDatosGPSActual f;
    f.posicion = centro;
    f.tiene_posicion = true;
    f.estado = 1;
    f.velocidad = 10;
    f.tiempo.SetSegs1970(1709640000);
    ASSERT_TRUE(m.Anyade(true, f));

    // The shipped model is read once and drawn.
    const int avisos_antes = CallbackWarningsVarnoxis.Numero();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_TRUE(m.Pinta(v, false, false));
    int rojos = 0;
    // Pixels are 0x00RRGGBB; strong red with little green counts, and the black background does
    // not.
    for (uint32_t c : gl.Lee()) rojos += ((c >> 16) & 0xFF) > 120 && ((c >> 8) & 0xFF) < 80;
    EXPECT_GT(rojos, 10) << "the red arrowhead";
    ASSERT_NE(m.Objeto_3D, nullptr);
    TObjeto3D* leido = m.Objeto_3D;
    EXPECT_TRUE(m.Pinta(v, false, false));
    // The same pointer after a second draw means the model was not read again.
    EXPECT_EQ(m.Objeto_3D, leido);
    EXPECT_EQ(CallbackWarningsVarnoxis.Numero(), avisos_antes);

    // Another name drops it; a file that cannot be read warns once and draws no model.
    Config.tiempo_real.Nom_3DIcon_MovingMap = "none_such.3di";
    EXPECT_TRUE(m.Pinta(v, false, false));
    EXPECT_EQ(m.Objeto_3D, nullptr);
    EXPECT_EQ(CallbackWarningsVarnoxis.Ultimo_Codigo_Reportado(), 28001);
    // The failed name is remembered, so drawing again must leave the warning count as it is. Pinta
    // still returns true without a model.
    const int avisos = CallbackWarningsVarnoxis.Numero();
    EXPECT_TRUE(m.Pinta(v, false, false));
    EXPECT_EQ(CallbackWarningsVarnoxis.Numero(), avisos);
    // Going back to the default name makes the next draw read the shipped model again, and leaves
    // the global configuration as it was for other tests.
    Config.tiempo_real.Nom_3DIcon_MovingMap.ResetValor();
    EXPECT_TRUE(m.Pinta(v, false, false));
    EXPECT_NE(m.Objeto_3D, nullptr);
    v.Cerrar();
  }
  TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str());
  if (!gl.Ok()) GTEST_SKIP() << "no OpenGL context";
}
