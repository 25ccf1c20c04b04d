#include "forms/wx/Unit_Frame_PreVisualizacion.h"

#include <cstring>

#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/file_thumb_paint.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_PreVisualizacion::TFrame_PreVisualizacion(TControl* parent, bool) : TFrame(nullptr) {
  scale = 0;
  Create_WX(parent ? parent->window : nullptr);
  if (PrevisualizationGroup) PrevisualizationGroup->Caption = Texto_Idioma("DirizAVE", 183, "Preview");
  // The preview's own switches are the developer's.
  if (ToolBarPreview) ToolBarPreview->Visible = Modo_Desarrollador();
  Actu_Botones();
}

void TFrame_PreVisualizacion::DeclareControls() {
  PanelOptions = Control<TPanel>("PanelOptions");
  PrevisualizationGroup = Control<TGroupBox>("PrevisualizationGroup");
  ToolBarPreview = Control<TToolBar>("ToolBarPreview");
  PaintBox = Control<TPaintBox>("PaintBox");
  ToolButtonPrev = Control<TToolButton>("ToolButtonPrev");
  ToolButton2D = Control<TToolButton>("ToolButton2D");
  ToolButtonGrafica = Control<TToolButton>("ToolButtonGrafica");
  ToolButtonProps = Control<TToolButton>("ToolButtonProps");
  TimerRepaint = Control<TTimer>("TimerRepaint");
  CheckCentrar = Control<TCheckBox>("CheckCentrar");
  LabelFolder = Control<TLabel>("LabelFolder");
  LabelWeb = Control<TLabel>("LabelWeb");
  DECLARA_EVENTO_VCL(TFrame_PreVisualizacion, PaintBoxPaint);
  DECLARA_EVENTO_VCL(TFrame_PreVisualizacion, TimerRepaintTimer);
  DECLARA_EVENTO_VCL(TFrame_PreVisualizacion, CheckCentrarClick);
  DECLARA_EVENTO_VCL(TFrame_PreVisualizacion, LabelWebClick);
  DECLARA_EVENTO_VCL(TFrame_PreVisualizacion, ToolButtonPrevClick);
  DECLARA_EVENTO_VCL(TFrame_PreVisualizacion, ToolButton2DClick);
  DECLARA_EVENTO_VCL(TFrame_PreVisualizacion, ToolButtonGraficaClick);
  DECLARA_EVENTO_VCL(TFrame_PreVisualizacion, ToolButtonPropsClick);
}

void TFrame_PreVisualizacion::Setup(bool opciones) {
  if (!opciones) {
    if (PanelOptions) PanelOptions->Visible = false;
    return;
  }
  if (CheckCentrar) {
    CheckCentrar->Visible = flag_centrar != nullptr;
    CheckCentrar->Checked = flag_centrar && *flag_centrar;
    CheckCentrar->Caption = Texto_Idioma("DirizAVE", 200, "Centre on the chosen file");
  }
  if (LabelFolder) LabelFolder->Visible = false;
  if (LabelWeb) {
    LabelWeb->Visible = fn_web != nullptr;
    LabelWeb->Caption = Texto_Idioma("Mapas", 103, "Web");
  }
}

void TFrame_PreVisualizacion::ShowFile(const TStringNomFitx& f, const TRectCoord& a) {
  if (!pintor) return;
  // File names are compared as written: on this system case tells files apart.
  if (std::strcmp(f.c_str(), fichero.c_str()) == 0 && a == area) return;
  fichero = f;
  area = a;
  Actu_Botones();
  Repinta();
}

void TFrame_PreVisualizacion::Actu_LabelFolder(bool mostrar, const DString& carpeta) {
  if (!flag_carpeta || !LabelFolder) return;
  LabelFolder->Visible = *flag_carpeta != 0 && mostrar;
  if (*flag_carpeta == 0) return;
  DString t;
  t.Dsprintf_Verificado("s", "Folder: %s", Texto_Idioma("DirizAVE", 226, "Folder: %s").c_str(), carpeta.c_str());
  LabelFolder->Caption = t;
}

void TFrame_PreVisualizacion::Actu_Botones() {
  const bool activo = Config.general.Preview_in_FileOpen;
  if (ToolButtonPrev) ToolButtonPrev->Down = activo;
  TToolButton* tipos[3] = {ToolButton2D, ToolButtonGrafica, ToolButtonProps};
  for (int i = 0; i < 3; i++) {
    if (!tipos[i]) continue;
    tipos[i]->Down = tipo == i;
    tipos[i]->Enabled = activo;
  }
}

void TFrame_PreVisualizacion::PaintBoxPaint(TvclObject*) {
  if (!PaintBox || !PaintBox->Canvas.dc) return;
  IDCPaintBox dc(PaintBox, false);
  TRectIG r = dc.GetClientRect();
  if (!Config.general.Preview_in_FileOpen) {
    dc.SetBrush(TColoresIG::clBtnFace);
    dc.SetPen(TColoresIG::clBtnFace, 1, 0);
    dc.Rectangle(r);
    return;
  }
  if (!pintor) return;
  const bool hecho = pintor->Paint(r, dc, fichero, tipo, area);
  if (!TimerRepaint) return;
  TimerRepaint->Interval = kIntervaloRepinta;
  // Each unfinished paint asks for the next one a full interval later.
  TimerRepaint->Enabled = !hecho;
}

void TFrame_PreVisualizacion::TimerRepaintTimer(TvclObject*) { Repinta(); }

void TFrame_PreVisualizacion::CheckCentrarClick(TvclObject*) {
  if (flag_centrar && CheckCentrar) *flag_centrar = CheckCentrar->Checked;
}

void TFrame_PreVisualizacion::LabelWebClick(TvclObject*) {
  if (fn_web) fn_web(arg_web);
}

void TFrame_PreVisualizacion::ToolButtonPrevClick(TvclObject*) {
  Config.general.Preview_in_FileOpen = !Config.general.Preview_in_FileOpen;
  Actu_Botones();
  Repinta();
}

void TFrame_PreVisualizacion::Pon_Tipo(int t) {
  tipo = t;
  Actu_Botones();
  Repinta();
}

void TFrame_PreVisualizacion::Repinta() {
  if (PaintBox) PaintBox->Refresh(false);
}
