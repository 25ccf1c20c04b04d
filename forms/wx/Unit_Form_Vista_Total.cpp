#include "forms/wx/Unit_Form_Vista_Total.h"

#include <string>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Vista_Total::TForm_Vista_Total(TControl*) : TForm(nullptr) {
  anclado = Config.Dock_Miniature;
  Create_wx();
}

void TForm_Vista_Total::DeclareControls() {
  PaintBoxTotal = Control<TPaintBox>("PaintBoxTotal");
  CheckBoxAnclado = Control<TCheckBox>("CheckBoxAnclado");
}

void TForm_Vista_Total::Activa(TVisor_Varnoxis* v, TFrame* frame, TPopupMenu*, int num_vista) {
  // A shown window keeps what it shows.
  if (IsShown()) return;
  if (CheckBoxAnclado) {
    CheckBoxAnclado->Checked = anclado;
    CheckBoxAnclado->Show(Modo_Desarrollador());
  }
  ocupado = true;
  frame_mapa = frame;
  visor = v;
  rect_total = TRectIG(0, 0, 300, 300);
  rect_miniatura = rect_total;
  DString titulo = Texto_Idioma("DirizAVE", 86);
  if (!titulo.strlen()) titulo = "Overview";
  if (num_vista >= 2) titulo += (" #" + std::to_string(num_vista)).c_str();
  SetTitle(wxString::FromUTF8(titulo.c_str()));
  Show();
  mostrado = true;
  con_marco = false;
  ocupado = false;
}

void TForm_Vista_Total::Repintate(const TRectIG& miniatura, const TRectIG& visible, bool mostrar) {
  Show(mostrar);
  rect_miniatura = miniatura;
  ocupado = true;
  ClientWidth = miniatura.right - miniatura.left;
  ClientHeight = miniatura.bottom - miniatura.top;
  rect_visible = visible;
  // The view shows more than the whole map: no frame to draw.
  const bool mayor = (miniatura.right - miniatura.left) < (visible.right - visible.left) &&
                     (miniatura.bottom - miniatura.top) < (visible.bottom - visible.top);
  con_marco = !mayor;
  Repintate();
  ocupado = false;
}

void TForm_Vista_Total::Repintate() {
  if (PaintBoxTotal) PaintBoxTotal->Refresh(false);
}

bool TForm_Vista_Total::Rueda_desde_Ppal(TPointIG&, int) { return false; }

bool TForm_Vista_Total::Punto_Sobre_Mapa(const TPointIG& p) {
  if (!IsShown()) return false;
  const wxPoint c = ScreenToClient(wxPoint(p.x, p.y));
  return c.x >= rect_miniatura.left && c.x < rect_miniatura.right && c.y >= rect_miniatura.top &&
         c.y < rect_miniatura.bottom;
}
