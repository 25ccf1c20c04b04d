#pragma once
// Placing and drawing a 3D object in the OpenGL view. The object is drawn at a place the
// caller gives at every frame (heading, sizes, pitch, roll); its elements are recorded once
// into a display list and replayed afterwards. A failure while drawing leaves the OpenGL
// matrix stack and the context's light as they were, so the next object starts clean.
#include <functional>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

class TObjeto3D;

// Where and how an object is drawn (radians for the angles).
struct TColocacion3D {
  vector3D posicion{0, 0, 0};
  float rumbo = 0;
  float escala = 1;
  float cabeceo = 0;
  float factor_z = 1;
  float alabeo = 0;
};

// A steep pitch would show the object from below: it is limited to +-60 degrees.
double Cabeceo_Limitado_Grados(double cabeceo_radianes);

// The model-view factor the drawing multiplies in, for checks and picking:
// position + Scale(t, t, factor_z t) Rz(heading) Ry(-roll / 2) Rx(pitch) (M p - centro),
// t = escala x escala_objeto, M the icon matrix (column-major 16 doubles, or null).
TMatriz4 Matriz_Colocacion_Objeto3D(const TColocacion3D& c, double escala_objeto, const vector3D& centro,
                                    const double* matriz_icono);

// Draws one object (lista_gl: null until the first draw records it; pushes: the element
// pushes still open): light of luz2 in the context, placement, icon matrix, then the display
// list (recorded on the first call through pinta_elementos). A caught failure ends the
// drawing, pops every matrix pushed for it, restores the light and forgets a half-recorded
// list; the first failure of the run is shown to the user.
void Pinta_Objeto3D_GL(IDCOpenGL& dc, const TColocacion3D& c, double escala_objeto, const vector3D& centro,
                       const double* matriz_icono, TListaIG*& lista_gl, int& pushes,
                       const std::function<void(IDCOpenGL&)>& pinta_elementos, const char* nom_fitx);

// Pops the pushes the elements left open (a file with fewer pops than pushes).
void Cierra_Pushes_Objeto3D(int& pushes);

// Shows the failure text (caption "Varnoxis", information icon); the host's message box by
// default. Answers the previous one.
typedef void (*TAvisoPintaObjeto3D)(const char* texto);
TAvisoPintaObjeto3D Enlaza_Aviso_Pinta_Objeto3D(TAvisoPintaObjeto3D f);

// ---- The depth-ordered list of placed objects ----

class TObjetoZ {
 public:
  TObjeto3D* objeto = nullptr;  // not owned
  vector3D posicion{0, 0, 0};
  double valores[3] = {0, 0, 0};
  double z = 0;
  vector3D pos_etiqueta{0, 0, 0};
  DString etiqueta;
};

class TListaObjetosZ : public VectorP<TObjetoZ> {
 public:
  TListaObjetosZ() : VectorP<TObjetoZ>(10, 10) {}
  // Inserted at its place in ascending depth; an equal depth goes next to its equal. The
  // label is taken only when both its position and text are given.
  TObjetoZ& Anyade(TObjeto3D* o, const vector3D& pos, double v0, double v1, double v2, double z,
                   const vector3D* pos_etiqueta, const char* etiqueta);
};
