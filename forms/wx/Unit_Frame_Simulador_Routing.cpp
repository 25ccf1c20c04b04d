/*
 * Connects the controls of the routing simulator's layout to the panel that does the work.
 * Captions and ticks are reached through TControlSim values, while drops and the simulate click
 * are passed on to the panel. Enlaza_Frame_Simulador registers the function that creates this
 * frame.
 */
#include "forms/wx/Unit_Frame_Simulador_Routing.h"

#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Simulador_Routing::TFrame_Simulador_Routing(wxWindow* padre, TCFrame_Simulador* panel)
    : TFrame(nullptr), panel(panel) {
  // The base gets no parent; Create_WX attaches the frame to the wx window instead.
  scale = 0;
  Create_WX(padre);
}

void TFrame_Simulador_Routing::DeclareControls() {
  BotStart = Control<TButton>("BotStart");
  BotEnd = Control<TButton>("BotEnd");
  BotSimular = Control<TButton>("BotSimular");
  CheckBoxMapaDebug = Control<TCheckBox>("CheckBoxMapaDebug");
  CheckBoxMapaDebugRasterGuia = Control<TCheckBox>("CheckBoxMapaDebugRasterGuia");
  CheckBoxNoRetrys = Control<TCheckBox>("CheckBoxNoRetrys");
  CheckBoxPlay = Control<TCheckBox>("CheckBoxPlay");
  MemoNodosStop = Control<TMemo>("MemoNodosStop");
  DECLARA_EVENTO_VCL(TFrame_Simulador_Routing, BotStartDragOver);
  DECLARA_EVENTO_VCL(TFrame_Simulador_Routing, BotStartDragDrop);
  DECLARA_EVENTO_VCL(TFrame_Simulador_Routing, BotEndDragOver);
  DECLARA_EVENTO_VCL(TFrame_Simulador_Routing, BotEndDragDrop);
  DECLARA_EVENTO_VCL(TFrame_Simulador_Routing, BotSimularClick);
}

void TFrame_Simulador_Routing::Pon_Caption(TControlSim control, const char* texto) {
  TControl* c = nullptr;
  switch (control) {
    case kBotStart: c = BotStart; break;
    case kBotEnd: c = BotEnd; break;
    case kBotSimular: c = BotSimular; break;
    case kMapaDebug: c = CheckBoxMapaDebug; break;
    case kMapaDebugRasterGuia: c = CheckBoxMapaDebugRasterGuia; break;
    case kNoRetrys: c = CheckBoxNoRetrys; break;
    case kPlay: c = CheckBoxPlay; break;
  }
  // A control absent from the layout leaves c null, and its caption is dropped.
  if (c) c->SetCaption(texto);
}

bool TFrame_Simulador_Routing::Marcado(TControlSim control) {
  TCheckBox* c = nullptr;
  switch (control) {
    case kMapaDebug: c = CheckBoxMapaDebug; break;
    case kMapaDebugRasterGuia: c = CheckBoxMapaDebugRasterGuia; break;
    case kNoRetrys: c = CheckBoxNoRetrys; break;
    case kPlay: c = CheckBoxPlay; break;
    // The buttons have no tick, so asking for one of them gives false.
    default: break;
  }
  return c && c->Checked;
}

TElementoGPS* TFrame_Simulador_Routing::LeeElementoDrag(TvclObject* source) {
  TVisor_Varnoxis* v = panel ? panel->Visor() : nullptr;
  // Null when there is no panel, no viewer or no drag source; Suelta then ignores the drop.
  return v && source ? Escritorio_Visor(v)->LeeElementoDrag_VCL(source) : nullptr;
}

void TFrame_Simulador_Routing::Suelta(TvclObject* source, bool start) {
  TElementoGPS* e = LeeElementoDrag(source);
  if (!e || !e->CoordPtr(-1)) return;
  // The panel needs no test here: LeeElementoDrag gives an element only when there is one.
  panel->SetWpt(start, *e);
}

// Both ends accept every drag while it hovers, so a source without a usable element is turned down
// here, at the drop.
void TFrame_Simulador_Routing::BotStartDragDrop(TvclObject*, TvclObject* source, int, int) { Suelta(source, true); }

void TFrame_Simulador_Routing::BotEndDragDrop(TvclObject*, TvclObject* source, int, int) { Suelta(source, false); }

void TFrame_Simulador_Routing::BotSimularClick(TvclObject*) {
  if (panel) panel->BotSimularClick();
}

void Enlaza_Frame_Simulador() {
  Enlaza_Crea_Frame_Simulador([](wxWindow* padre, TCFrame_Simulador* panel) -> TFrame_Simulador_Base* {
    return new TFrame_Simulador_Routing(padre, panel);
  });
}
