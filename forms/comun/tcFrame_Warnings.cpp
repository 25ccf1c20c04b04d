/*
 * Hosts the warnings list frame, built by a bound maker inside the panel's window, and forwards
 * warnings to it. Frame() answers the pointer only while the weak reference to the frame's window
 * holds. A warning that arrives when there is no frame is dropped.
 */
#include "forms/comun/tcFrame_Warnings.h"

#include <wx/panel.h>

namespace {
TFnCrea_Frame_Warnings crea_frame_Warnings = nullptr;
}  // namespace

void Enlaza_Crea_Frame_Warnings(TFnCrea_Frame_Warnings f) { crea_frame_Warnings = f; }

TCFrame_Warnings::~TCFrame_Warnings() {
  // The frame's handlers reach the panel: it must not outlive it.
  if (wxWindow* w = ventana_frame.get()) delete w;
}

void TCFrame_Warnings::NewWarining(int codigo, const char* texto) {
  if (TFrame_Warnings_Base* f = Frame()) f->NewWarining(codigo, texto ? texto : "");
}

void TCFrame_Warnings::Construct() {
  // Frame() turns null when the window has gone, so a later call can build a new frame.
  if (Frame() || !Ventana() || !crea_frame_Warnings) return;
  frame = crea_frame_Warnings(Ventana(), this);
  ventana_frame = frame ? frame->Ventana() : nullptr;
  ReLayout();
}

void TCFrame_Warnings::ReLayout() {
  wxWindow* w = ventana_frame.get();
  if (!w || !Ventana()) return;
  w->SetSize(Ventana()->GetClientRect());
}

void TCFrame_Warnings::OnSize() {
  TFrameFlotante::OnSize();
  ReLayout();
}

void TCFrame_Warnings::GetTitle(DString& titulo) { titulo = "Warnings..."; }

void TCFrame_Warnings::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 0;
  alto = 150;
}
