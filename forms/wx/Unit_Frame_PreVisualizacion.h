#pragma once
// The preview of a file while the user picks it in a list. The frame draws nothing itself: the
// host's painter draws the file into the paint box, and while the painter says its picture
// is still being prepared the frame paints again every 200 ms.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "forms/wx/wx_vcl_Form.h"

class TCheckBox;
class TFileThumbPaint;
class TGroupBox;
class TLabel;
class TPaintBox;
class TPanel;
class TTimer;
class TToolBar;
class TToolButton;

class TFrame_PreVisualizacion : public TFrame {
 public:
  static const int kIntervaloRepinta = 200;

  // The bool is unused: the frame always builds the same layout under parent.
  TFrame_PreVisualizacion(TControl* parent, bool);
  void DeclareControls() override;

  // options false hides the options area.
  void Setup(bool options);
  // The host's selection changed: repaints unless nothing changed or there is no painter.
  void ShowFile(const TStringNomFitx& fichero, const TRectCoord& area);
  void Actu_LabelFolder(bool mostrar, const DString& carpeta);
  void Actu_Botones();

  void PaintBoxPaint(TvclObject*);
  void TimerRepaintTimer(TvclObject*);
  void CheckCentrarClick(TvclObject*);
  void LabelWebClick(TvclObject*);
  void ToolButtonPrevClick(TvclObject*);
  void ToolButton2DClick(TvclObject*) { Pon_Tipo(0); }
  void ToolButtonGraficaClick(TvclObject*) { Pon_Tipo(1); }
  void ToolButtonPropsClick(TvclObject*) { Pon_Tipo(2); }

  TStringNomFitx fichero;
  TRectCoord area;
  int tipo = 0;  // 0 map picture, 1 chart, 2 properties
  TFileThumbPaint* pintor = nullptr;  // the host's, not owned
  bool* flag_centrar = nullptr;       // the host's
  int* flag_carpeta = nullptr;        // the host's
  void (*fn_web)(int) = nullptr;
  int arg_web = 0;

  TPanel* PanelOptions = nullptr;
  TGroupBox* PrevisualizationGroup = nullptr;
  TToolBar* ToolBarPreview = nullptr;
  TPaintBox* PaintBox = nullptr;
  TToolButton* ToolButtonPrev = nullptr;
  TToolButton* ToolButton2D = nullptr;
  TToolButton* ToolButtonGrafica = nullptr;
  TToolButton* ToolButtonProps = nullptr;
  TTimer* TimerRepaint = nullptr;
  TCheckBox* CheckCentrar = nullptr;
  TLabel* LabelFolder = nullptr;
  TLabel* LabelWeb = nullptr;

 private:
  void Pon_Tipo(int t);
  void Repinta();
};
