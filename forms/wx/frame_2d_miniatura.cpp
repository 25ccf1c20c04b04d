// The map panel's side of its overview window: the command that shows and hides it, the
// thumbnail and view frame it is fed, the start-up restore and the states of the view buttons.
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "forms/wx/form_lupa.h"
#include "forms/wx/frame_2d.h"

// Toggles the overview window. Only view 1 writes the setting, so toggling it in another view does
// not change what Actu_Lupa_y_Miniatura restores.
void TFrame_2D::Click_Command_Vistas_Ver_MapaTotal() {
  if (!visor) return;
  const int num_vista = Get_nFrame();
  if (isFormMiniaturaOn()) {
    form_total->Oculta();
    visor->Actu_Checks_Global();
    if (num_vista == 1) Config.vistas.Ver_Mapa_Miniatura = false;
    return;
  }
  if (!form_total) form_total = new TForm_Vista_Total(this);
  form_total->Activa(visor, this, nullptr, num_vista);
  visor->rehacer_miniatura = true;
  Repinta_Ventana_Miniatura();
  visor->Invalidate(&InvTodo);
  visor->Actu_Checks_Global();
  if (num_vista == 1) Config.vistas.Ver_Mapa_Miniatura = true;
}

// Fits the image into f.rect_total and returns the thumbnail and the visible part. Uses visor and
// vista untested: both callers check them first.
void TFrame_2D::Rects_Miniatura(TForm_Vista_Total& f, TRectIG& miniatura, TRectIG& visible) {
  // The whole image is known once data changed; until then it is taken here.
  if (!vista->rectExtension.lleno) {
    TRectCoord extension;
    visor->Incre_Extremos3(extension, false);
  }
  vista->Calcula_Matrices();
  vista->Obten_Tamanyo_Viewport();
  vista->Obten_Extension_Imagen();
  vista->Calcula_Rect_Minatura(f.rect_total, miniatura, visible);
}

void TFrame_2D::Repinta_Ventana_Miniatura() {
  TForm_Vista_Total* f = form_total.get();
  if (!f || !visor || !vista) return;
  // Switching to 3D hides the window here, and the test below then ends the call before any
  // rectangle is computed.
  if (vista->modo3D != 0 && f->IsShown()) f->Oculta();
  if (!f->IsShown()) return;
  TRectIG miniatura, visible;
  Rects_Miniatura(*f, miniatura, visible);
  // The viewer and the window must work with the same thumbnail rectangle, so both get it in the
  // same pass.
  visor->rect_miniatura = miniatura;
  f->Repintate(miniatura, visible, true);
  f->FormMainMoved();
}

// Lighter counterpart of Repinta_Ventana_Miniatura: it repaints only if one of the two rectangles
// differs from those the window holds. In 3D it hands over to that method, which hides the window.
void TFrame_2D::Sigue_Miniatura() {
  TForm_Vista_Total* f = form_total.get();
  if (!f || !f->IsShown() || !visor || !vista) return;
  if (vista->modo3D != 0) {
    Repinta_Ventana_Miniatura();
    return;
  }
  TRectIG miniatura, visible;
  Rects_Miniatura(*f, miniatura, visible);
  if (miniatura == f->rect_miniatura && visible == f->rect_visible) return;
  visor->rect_miniatura = miniatura;
  f->Repintate(miniatura, visible, true);
  f->FormMainMoved();
}

// Needs a viewer with data in 2D. Otherwise, or with the setting off, an existing overview is
// hidden while its setting stays as it was, so a later call can bring it back. The magnifier is
// only ever activated here, not hidden.
void TFrame_2D::Actu_Lupa_y_Miniatura() {
  const bool activo = visor && vista && !visor->EstaVacio() && vista->modo3D == 0;
  if (activo && Config.vistas.Ver_Vista_Lupa) {
    if (!Form_Lupa) Form_Lupa = new TForm_Lupa(this);
    Form_Lupa->Activa(true, visor, this, Get_nFrame());
  }
  if (activo && Config.vistas.Ver_Mapa_Miniatura) {
    if (!form_total) form_total = new TForm_Vista_Total(this);
    form_total->Activa(visor, this, nullptr, Get_nFrame());
    visor->rehacer_miniatura = true;
    Repinta_Ventana_Miniatura();
    visor->Invalidate(&InvTodo);
  } else if (form_total) {
    form_total->Oculta();
  }
}

// Records that the overview was closed; it does not hide the window itself.
void TFrame_2D::MsgMiniaturaCerrar(TMessage&) {
  if (Get_nFrame() == 1) Config.vistas.Ver_Mapa_Miniatura = false;
  if (visor) visor->Actu_Checks_Global();
}

bool TFrame_2D::Obten_Estado_Boton_2D(TComandasVarnoxis c, int& tipo, int& valor, bool&, bool& enabled,
                                      const char*) {
  // Other commands get false with the output parameters untouched.
  if (!visor || (c != Command_Vistas_Ver_Lupa && c != Command_Vistas_Ver_MapaTotal)) return false;
  tipo = 1;
  valor = (c == Command_Vistas_Ver_MapaTotal ? isFormMiniaturaOn() : isFormLupaOn()) ? 1 : 0;
  enabled = !visor->Visor2DVacio();
  return true;
}
