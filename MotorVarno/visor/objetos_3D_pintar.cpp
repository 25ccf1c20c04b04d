/*
 * Draws a placed 3D object through OpenGL and keeps a list of placed objects sorted by depth. The
 * placement exists twice, as GL calls in Pinta_Objeto3D_GL and as a matrix product in
 * Matriz_Colocacion_Objeto3D; both must keep the same factors in the same order, or what is
 * computed no longer matches what is drawn. The failure handler and its shown-once flag are state
 * of the whole program run, not of one object.
 */
#include "MotorVarno/visor/objetos_3D_pintar.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/luz_normals.h"

namespace {

void Aviso_Por_Defecto(const char* texto) { MessageBox_Procesos_Lentos(texto, "Varnoxis", 64); }

// Holds a callable function at all times: Enlaza_Aviso_Pinta_Objeto3D puts the default back when
// it is given null, so the drawing calls it without a test.
TAvisoPintaObjeto3D aviso = Aviso_Por_Defecto;
bool repe = false;  // the failure is shown once per run

const double kGrados = 180.0 / M_PI;

}  // namespace

TAvisoPintaObjeto3D Enlaza_Aviso_Pinta_Objeto3D(TAvisoPintaObjeto3D f) {
  TAvisoPintaObjeto3D a = aviso;
  aviso = f ? f : Aviso_Por_Defecto;
  return a;
}

double Cabeceo_Limitado_Grados(double cabeceo) { return std::clamp(cabeceo * kGrados, -60.0, 60.0); }

TMatriz4 Matriz_Colocacion_Objeto3D(const TColocacion3D& c, double escala_objeto, const vector3D& centro,
                                    const double* matriz_icono) {
  const double t = (double)c.escala * escala_objeto;
  TMatriz4 s;
  s.m[0][0] = t;
  s.m[1][1] = t;
  s.m[2][2] = (double)c.factor_z * t;
  TMatriz4 m = TMatriz4Desp(c.posicion);
  m *= s;
  m *= TMatriz4Giro(vector3D(0, 0, 1), (double)c.rumbo);
  m *= TMatriz4Giro(vector3D(0, 1, 0), -0.5 * (double)c.alabeo);
  // The helper answers degrees while this turn takes radians, hence the division: a pitch of 1.2
  // radians is 68.75 degrees, limited to 60, about 1.047 radians.
  m *= TMatriz4Giro(vector3D(1, 0, 0), Cabeceo_Limitado_Grados(c.cabeceo) / kGrados);
  m *= TMatriz4Desp(vector3D(-centro.x, -centro.y, -centro.z));
  if (matriz_icono) {
    TMatriz4 i;
    i.Lee16(matriz_icono);
    m *= i;
  }
  return m;
}

void Cierra_Pushes_Objeto3D(int& pushes) {
  glMatrixMode(GL_MODELVIEW);
  for (; pushes > 0; pushes--) glPopMatrix();
  pushes = 0;
}

void Pinta_Objeto3D_GL(IDCOpenGL& dc, const TColocacion3D& c, double escala_objeto, const vector3D& centro,
                       const double* matriz_icono, TListaIG*& lista_gl, int& pushes,
                       const std::function<void(IDCOpenGL&)>& pinta_elementos, const char* nom_fitx) {
  int tr = 0;
  GLint profundidad = 0;
  glMatrixMode(GL_MODELVIEW);
  // Depth before the push: the catch block pops down to it, whatever the elements had pushed by
  // then.
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &profundidad);
  // The context lights its own spheres and cylinders: with the objects' light they match the
  // elements shaded here.
  TLuzNormals* luz = dynamic_cast<TLuzNormals*>(dc.luz);
  TLuzNormals guardada;
  if (luz) {
    guardada = *luz;
    luz->ambiente = luz2.ambiente;
    luz->difusa = luz2.difusa;
    luz->direccion = luz2.direccion;
  }
  bool grabando = false;
  try {
    const double t = (double)c.escala * escala_objeto;
    tr = 1;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(c.posicion.x, c.posicion.y, c.posicion.z);
    tr = 2;
    glScaled(t, t, (double)c.factor_z * t);
    glRotated((double)c.rumbo * kGrados, 0, 0, 1);
    tr = 3;
    glRotated(-0.5 * (double)c.alabeo * kGrados, 0, 1, 0);
    glRotated(Cabeceo_Limitado_Grados(c.cabeceo), 1, 0, 0);
    tr = 4;
    glTranslated(-centro.x, -centro.y, -centro.z);
    dc.SetDepthTest(true);
    dc.SetBlend(false);
    if (matriz_icono) glMultMatrixd(matriz_icono);
    // Only the elements are recorded; the placement above stays outside the list, so a recorded
    // object can move without being recorded again.
    if (!lista_gl) {
      lista_gl = new TListaIG;
      dc.StartRecLista(*lista_gl, true);
      grabando = true;
      pinta_elementos(dc);
      grabando = false;
      dc.EndRecLista(*lista_gl);
    }
    dc.PlayLista(*lista_gl);
    tr = 1001;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    if (luz) *luz = guardada;
  } catch (...) {
    if (grabando) {
      // The list is closed before the pops below, since OpenGL would record them into a list still
      // open.
      glEndList();
      delete lista_gl;  // half recorded: the next draw records it again
      lista_gl = nullptr;
    }
    glMatrixMode(GL_MODELVIEW);
    GLint ahora = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &ahora);
    for (; ahora > profundidad; ahora--) glPopMatrix();
    // Those matrices are already popped; a count left here would make Cierra_Pushes_Objeto3D pop
    // matrices that belong to others.
    pushes = 0;
    if (luz) *luz = guardada;
    if (!repe) {
      repe = true;
      DString m("Undefined critical in TObjeto3D::Pinta");
      m << " tr=" << DString().itoa(tr) << " " << (nom_fitx ? nom_fitx : "");
      aviso(m.c_str());
    }
  }
}

TObjetoZ& TListaObjetosZ::Anyade(TObjeto3D* o, const vector3D& pos, double v0, double v1, double v2, double z,
                                 const vector3D* pos_etiqueta, const char* etiqueta) {
  auto* e = new TObjetoZ;
  e->objeto = o;
  e->posicion = pos;
  e->valores[0] = v0;
  e->valores[1] = v1;
  e->valores[2] = v2;
  e->z = z;
  if (pos_etiqueta && etiqueta) {
    e->pos_etiqueta = *pos_etiqueta;
    e->etiqueta = etiqueta;
  }
  // Binary search for the first entry whose depth is not below z: in 1, 3, 3, 5 a new 3 goes to
  // index 1, before its equals.
  int a = 0, b = Numero();
  while (a < b) {
    const int m = (a + b) / 2;
    if ((*this)[m].z < z)
      a = m + 1;
    else
      b = m;
  }
  VectorP<TObjetoZ>::Anyade(*e, a);
  return *e;
}
