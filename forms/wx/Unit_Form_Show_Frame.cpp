#include "forms/wx/Unit_Form_Show_Frame.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Show_Frame::TForm_Show_Frame() {
  scale = 0;
  Create_wx();
}

void TForm_Show_Frame::DeclareControls() {
  PanelBots = Control<TPanel>("PanelBots");
  BotOk = Control<TButton>("BotOk");
  BotCancel = Control<TButton>("BotCancel");
}

int TForm_Show_Frame::ShowModalFrame(TFrameFlotante* panel, int botones, const char* titulo) {
  if (!panel) return 0;
  auto* host = new TForm_Show_Frame;
  if (titulo) host->SetTitle(wxString::FromUTF8(titulo));
  else {
    DString t;
    panel->GetTitle(t);
    host->SetTitle(wxString::FromUTF8(t.c_str()));
  }
  panel->Create(host);
  panel->Construct();
  int ancho = 300, alto = 450;
  panel->GetRecomendedSizes(ancho, alto);
  if (ancho < 200) ancho = 300;
  if (alto < 200) alto = 450;
  // The buttons' strip adds its height below the panel.
  int alto_bots = 0;
  if (host->PanelBots) {
    host->PanelBots->Show(botones != 0);
    if (botones) {
      alto_bots = host->PanelBots->GetSize().y;
      if (host->BotOk) host->BotOk->SetCaption(Texto_Idioma("Windows", 0, "&OK").c_str());
      if (host->BotCancel) host->BotCancel->SetCaption(Texto_Idioma("Windows", 1, "&Cancel").c_str());
    }
  }
  host->SetClientSize(ancho, alto + alto_bots);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (wxPanel* w = panel->Ventana()) sizer->Add(w, 1, wxEXPAND);
  if (host->PanelBots && botones) sizer->Add(host->PanelBots, 0, wxEXPAND);
  host->SetSizer(sizer);
  host->Layout();
  panel->OnSize();
  const int r = host->ShowModal();
  // Gone at once, with the panel's window: the caller may delete the panel next.
  delete host;
  return r;
}
