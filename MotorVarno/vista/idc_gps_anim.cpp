// Animated positioning (the centre pixel glides to its target in at most 3 seconds, the scale
// changes geometrically) and the saved views of the map view.
#include <cmath>

#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vista/idc_gps.h"

// Draws the view at the current step of the glides. Repeating a request continues the running
// glide, so a caller may ask for the same target on every update.
void IDC_Varnoxis::Posiciona_Anim(const TPuntoCoord& c, const TPointIG& pixel, float s, TTipoInvalidate* inv,
                                  int flags) {
  TPointIG p = pixel;
  float e = s;
  if ((flags & 1) && Config.vistas.Smooth_Camera_Pannings.Get()) {
    if (p == pixelCentro) {
      AnimPixel = false;
      llegadaPendiente = false;
    } else if (llegadaPendiente && !AnimPixel && p == destinoAnim) {
      // The glide ended on this target at the last step: land there, do not start again
      // from the pixel drawn before it.
      llegadaPendiente = false;
    } else {
      if (!AnimPixel || p != destinoAnim) {
        AnimPixel = true;
        llegadaPendiente = false;
        tickInicioAnim = tickUltimoAnim = Tick();
        // Pixels per millisecond for a trip of 3 seconds: 300 pixels give 0.1.
        velocidadAnim = (p.vec2D() - pixelCentro.vec2D()) / 3000;
        pixelAnim = pixelCentro.vec2D();
        pixelDestinoAnim = p.vec2D();
        destinoAnim = p;
      } else {
        // Same target as before: only advance by the time elapsed.
        EvTimer_Posiciona_Anim();
      }
      p = TPointIG(pixelAnim);
    }
  }
  // A negative scale stops the scale glide, and PosicionaP then keeps the present scale.
  if (s < 0) animEscala = 0;
  if ((flags & 2) && s > 0.01f) {
    float actual = Escala();
    if (std::fabs(actual - s) <= 0.0001f) {
      animEscala = 0;
      llegadaEscala = false;
    } else if (animEscala == 0 && llegadaEscala && s == escalaDestino) {
      // The same landing for the scale.
      llegadaEscala = false;
    } else {
      llegadaEscala = false;
      // A new target during a glide keeps escalaAnim and its tick, so the scale goes on from where
      // it is without a jump.
      if (animEscala == 0) {
        tickEscalaAnim = Tick();
        escalaAnim = actual;
      }
      animEscala = actual < s ? 1 : -1;
      escalaDestino = s;
      EvTimer_Posiciona_Anim();
      e = escalaAnim;
    }
  }
  Posiciona(c, p, e, inv);
}

// Returns true also on the step that lands, so the caller still gets to draw the final position.
// With no glide running it returns false.
bool IDC_Varnoxis::EvTimer_Posiciona_Anim() {
  int32_t ahora = Tick();
  bool activo = false;
  if (animEscala != 0) {
    int32_t dt = ahora - tickEscalaAnim;
    if (dt > 0) {
      tickEscalaAnim = ahora;
      // The factor follows the elapsed time: 100 ms multiply or divide the scale by 1.1, and a
      // full second by 2. Passing the target stops exactly on it.
      float k = 1 + dt / 1000.0f;
      if (animEscala > 0) {
        escalaAnim *= k;
        if (escalaAnim >= escalaDestino) {
          escalaAnim = escalaDestino;
          animEscala = 0;
          llegadaEscala = true;
        }
      } else {
        escalaAnim /= k;
        if (escalaAnim <= escalaDestino) {
          escalaAnim = escalaDestino;
          animEscala = 0;
          llegadaEscala = true;
        }
      }
    }
    activo = true;
  }
  if (AnimPixel) {
    if (ahora - tickInicioAnim < 3000) {
      vector2D paso = velocidadAnim * (double)(ahora - tickUltimoAnim);
      tickUltimoAnim = ahora;
      pixelAnim = pixelAnim + paso;
      // A negative product means the step went past the target. Heading for 300, a step of 20 from
      // 290 reaches 310, and (300 - 310) x 20 is negative, so the pixel is set to 300. After 3
      // seconds it lands there whatever the steps did.
      if (Producto_Escalar(pixelDestinoAnim - pixelAnim, paso) >= 0) return true;
    }
    pixelAnim = pixelDestinoAnim;
    AnimPixel = false;
    llegadaPendiente = true;
    activo = true;
  }
  return activo;
}

void IDC_Varnoxis::Guarda_Vista(TVistaIDC& v) {
  TInterfaceGraficoCVAR::Guarda_Vista(v);
  // A view record of another type keeps only what the base class saved.
  TVistaIDCgps* g = dynamic_cast<TVistaIDCgps*>(&v);
  if (!g) return;
  g->modo3D = modo3D;
  // The projection is copied by value, so the record does not depend on the view's own projection
  // object. Without one, the record's field is not touched.
  if (TProyeccion* p = Proyeccion()) g->proyeccion = *p;
  g->rectExtension = rectExtension;
  g->escala = escala;
  g->distanciaOjo = distanciaOjo;
  g->rumbo = rumbo;
  g->giroVista = giroVista;
  g->anguloMapa = anguloMapa;
  g->anguloX = anguloX;
  g->centroVista = centroVista;
  g->extension = extension;
  g->topleft = topleft;
  g->vectorVista = vectorVista;
  g->centro = centro;
  g->viewport = viewport;
  g->rectSeleccion = rectSeleccion;
}

void IDC_Varnoxis::Restaura_Vista(TVistaIDC& v) {
  TInterfaceGraficoCVAR::Restaura_Vista(v);
  TVistaIDCgps* g = dynamic_cast<TVistaIDCgps*>(&v);
  if (!g) return;
  rectExtension = g->rectExtension;
  escala = (float)g->escala;
  distanciaOjo = (float)g->distanciaOjo;
  modo3D = g->modo3D;
  rumbo = (float)g->rumbo;
  giroVista = (float)g->giroVista;
  anguloMapa = (float)g->anguloMapa;
  anguloX = g->anguloX;
  extension = g->extension;
  topleft = g->topleft;
  vectorVista = g->vectorVista;
  centro = g->centro;
  viewport = g->viewport;
  rectSeleccion = g->rectSeleccion;
  centroVista = g->centroVista;
  Set_Proyeccion(g->proyeccion);
}
