#pragma once
// The layout of the routing simulator panel: the start and end buttons that take dropped map
// elements, the simulate button and its option ticks.
#include "forms/comun/tcFrame_Simulador.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TCheckBox;
class TMemo;

class TFrame_Simulador_Routing : public TFrame, public TFrame_Simulador_Base {
 public:
  TFrame_Simulador_Routing(wxWindow* padre, TCFrame_Simulador* panel);
  void DeclareControls() override;

  wxWindow* Ventana() override { return this; }
  void Pon_Caption(TControlSim control, const char* texto) override;
  bool Marcado(TControlSim control) override;

  // The element being dragged, as the viewer reads it from the drag's source.
  TElementoGPS* LeeElementoDrag(TvclObject* source);
  void BotStartDragOver(TvclObject*, TvclObject*, int, int, TDragState, bool& acepta) { acepta = true; }
  void BotEndDragOver(TvclObject*, TvclObject*, int, int, TDragState, bool& acepta) { acepta = true; }
  void BotStartDragDrop(TvclObject* sender, TvclObject* source, int x, int y);
  void BotEndDragDrop(TvclObject* sender, TvclObject* source, int x, int y);
  void BotSimularClick(TvclObject*);

  TButton* BotStart = nullptr;
  TButton* BotEnd = nullptr;
  TButton* BotSimular = nullptr;
  TCheckBox* CheckBoxMapaDebug = nullptr;
  TCheckBox* CheckBoxMapaDebugRasterGuia = nullptr;
  TCheckBox* CheckBoxNoRetrys = nullptr;
  TCheckBox* CheckBoxPlay = nullptr;
  TMemo* MemoNodosStop = nullptr;

 private:
  // Only an element with a position becomes an end.
  void Suelta(TvclObject* source, bool start);
  TCFrame_Simulador* panel;  // not owned: the panel owns this frame's parent window
};

// Lets the simulator panel make its layout frame.
void Enlaza_Frame_Simulador();
