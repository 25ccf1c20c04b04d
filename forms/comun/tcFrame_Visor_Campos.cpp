/*
 * Hosts the dashboard frame that a bound maker builds inside the panel's window. Init may come
 * before or after Construct: whichever runs second finds both viewer and frame and passes the
 * viewer on. Until the frame exists, the calls that need it do nothing.
 */
#include "forms/comun/tcFrame_Visor_Campos.h"

#include <wx/panel.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {
TFnCrea_Frame_Visor_Campos crea_frame_Campos = nullptr;
}  // namespace

void Enlaza_Crea_Frame_Visor_Campos(TFnCrea_Frame_Visor_Campos f) { crea_frame_Campos = f; }

void TCFrame_Visor_Campos::Construct() {
  // A frame already made is kept, so a second call builds nothing.
  if (frame || !Ventana() || !crea_frame_Campos) return;
  frame = crea_frame_Campos(reinterpret_cast<wxWindow*>(Ventana()));
  if (visor && frame) frame->Init(visor);
  OnSize();
}

void TCFrame_Visor_Campos::Init(TVisor_Varnoxis* v) {
  visor = v;
  if (frame) frame->Init(v);
}

void TCFrame_Visor_Campos::GetTitle(DString& titulo) { titulo = Texto_Idioma("MovingMap", 53); }

void TCFrame_Visor_Campos::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 167;
  alto = 114;
}

wxWindow* TCFrame_Visor_Campos::GetFrame() { return frame ? frame->Ventana() : nullptr; }

void TCFrame_Visor_Campos::Actu_Paneles_Nocturno() {
  if (frame) frame->Actu_Paneles_Nocturno();
}
