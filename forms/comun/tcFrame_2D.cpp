/*
 * Makes one map window under the panel's window and hands the panel's calls on to it.
 * Enlaza_Crea_Frame_2D has to bind the maker before Construct can do its work; until then frame_2d
 * stays null, and every forwarded call does nothing or answers false. The view number decides the
 * title, the saved name and who deletes the viewer.
 */
#include "forms/comun/tcFrame_2D.h"

#include <wx/panel.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"  // a further view deletes its viewer: the class must be whole

namespace {
TFnCrea_Frame_2D crea_frame_2d = nullptr;
}

void Enlaza_Crea_Frame_2D(TFnCrea_Frame_2D f) { crea_frame_2d = f; }

TCFrame_2D::~TCFrame_2D() {
  // The map window went with the panel's window when that is already gone.
  if (!Ventana()) frame_2d = nullptr;
  if (!frame_2d) return;
  // The viewer is read before Init(nullptr) unbinds it, and deleted only after that, so the map
  // window never holds a pointer to a deleted viewer.
  TVisor_Varnoxiswx* visor = frame_2d->Visor();
  frame_2d->Init(nullptr);
  // Each further view owns its viewer.
  if (nFrame > 1) delete visor;
}

void TCFrame_2D::Construct() {
  // A second call keeps the existing map window, and a call made too early leaves frame_2d null,
  // so a later one can still create it.
  if (frame_2d || !Ventana() || !crea_frame_2d) return;
  frame_2d = crea_frame_2d(Ventana(), this);
}

void TCFrame_2D::Init(TVisor_Varnoxiswx* visor) {
  if (frame_2d) frame_2d->Init(visor);
}

void TCFrame_2D::Actu_Botones() {
  if (frame_2d) frame_2d->Actu_Botones();
}

void TCFrame_2D::GetTitle(DString& titulo) {
  if (nFrame <= 1) {
    titulo = Texto_Idioma("Opciones", 245);
    return;
  }
  titulo = Texto_Idioma("Opciones", 232);
  titulo << " #" << nFrame;
}

bool TCFrame_2D::GetFrameName(DString& nombre) {
  // The main view answers false and leaves nombre as it came; view 3 gives "TFrame_2D-3".
  if (nFrame <= 1) return false;
  nombre = "TFrame_2D-";
  nombre << nFrame;
  return true;
}

void TCFrame_2D::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 400;
  alto = 300;
}

wxWindow* TCFrame_2D::GetFrame() { return frame_2d ? frame_2d->Ventana() : nullptr; }

void TCFrame_2D::Datos_Modificados(TElementoGPS* e) {
  if (frame_2d) frame_2d->Datos_Modificados(e);
}

void TCFrame_2D::Set_Seleccionado(TElementoGPS*, int64_t) {
  // The element and the value are not used: a change of selection just asks the map to repaint.
  if (frame_2d) frame_2d->Invalidate2(nullptr);
}

void TCFrame_2D::InvalidateAll(TTipoInvalidate* t) {
  if (frame_2d) frame_2d->Invalidate2(t);
}

void TCFrame_2D::Actu_Checks_Global_Frame() {
  if (frame_2d) frame_2d->Actu_Checks_Global_Frame();
}

void TCFrame_2D::Crea_Botones_Config() {
  if (frame_2d) frame_2d->Crea_Botones_Config();
}

bool TCFrame_2D::EvTimer() { return frame_2d && frame_2d->EvTimer(); }

void TCFrame_2D::Actu_Paneles_Nocturno() {
  if (frame_2d) frame_2d->Actu_Paneles_Nocturno();
}

void TCFrame_2D::FormMainMoved() {
  if (frame_2d) frame_2d->FormMainMoved();
}

bool TCFrame_2D::ExecKeyDownUp(int key, bool down) { return frame_2d && frame_2d->ExecKeyDownUp(key, down); }

void TCFrame_2D::Aborta() {
  if (frame_2d) frame_2d->Aborta();
}

bool TCFrame_2D::DropFiles(const DString& datos) { return frame_2d && frame_2d->DropFiles(datos); }

void TCFrame_2D::Actu_Ocultar_Botones(bool b) {
  if (frame_2d) frame_2d->Actu_Ocultar_Botones(b);
}

bool TCFrame_2D::DoShowHint(DString& texto, void* control) { return frame_2d && frame_2d->DoShowHint(texto, control); }

void TCFrame_2D::Movido_Hwnd() {
  if (frame_2d) frame_2d->Movido_Hwnd();
}
