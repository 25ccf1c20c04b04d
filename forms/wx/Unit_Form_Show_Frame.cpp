#include "forms/wx/Unit_Form_Show_Frame.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textentry.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Show_Frame::TForm_Show_Frame(TControl* padre) : TForm(padre) {
  scale = 0;
  Create_wx();
  // Escape cancels, also without the buttons' strip; an in-place editor takes it first.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    wxWindow* foco = wxWindow::FindFocus();
    if (e.GetKeyCode() != WXK_ESCAPE || !IsModal() || dynamic_cast<wxTextEntry*>(foco)) {
      e.Skip();
      return;
    }
    Termina_Form_Con(this, 2);
  });
}

void TForm_Show_Frame::DeclareControls() {
  PanelBots = Control<TPanel>("PanelBots");
  BotOk = Control<TButton>("BotOk");
  BotCancel = Control<TButton>("BotCancel");
}

void TForm_Show_Frame::Hospeda(TFrameFlotante* panel) {
  if (!panel) return;
  DString t;
  panel->GetTitle(t);
  SetTitle(wxString::FromUTF8(t.c_str() ? t.c_str() : ""));
  const bool nueva = !panel->Ventana();
  panel->Create(this);
  int ancho = 300, alto = 450;
  panel->GetRecomendedSizes(ancho, alto);
  // Sizes meant for a sash (0, or a narrow strip) make no window of their own.
  if (ancho < 200) ancho = 300;
  if (alto < 200) alto = 450;
  // Sized before it is built, so that its contents start at that size.
  if (wxPanel* v = panel->Ventana()) v->SetSize(0, 0, ancho, alto);
  if (nueva) panel->Construct();
}

TForm_Show_Frame* TForm_Show_Frame::Host_De(TFrameFlotante* panel) {
  if (!panel || !panel->Ventana()) return nullptr;
  return dynamic_cast<TForm_Show_Frame*>(panel->Ventana()->GetParent());
}

int TForm_Show_Frame::ShowModalFrame(wxWindow* frame, bool botones) {
  if (!frame) return 0;
  if (frame->GetParent() != this) frame->Reparent(this);
  frame->Show();
  const wxSize tam = frame->GetSize();
  // The buttons' strip adds its height below the frame.
  int alto_bots = 0;
  if (PanelBots) {
    PanelBots->Show(botones);
    if (botones) {
      alto_bots = PanelBots->GetSize().y;
      if (BotOk) BotOk->SetCaption(Texto_Idioma("Windows", 0, "&OK").c_str());
      if (BotCancel) BotCancel->SetCaption(Texto_Idioma("Windows", 1, "&Cancel").c_str());
    }
  }
  SetClientSize(tam.x, tam.y + alto_bots);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame, 1, wxEXPAND);
  if (PanelBots && botones) sizer->Add(PanelBots, 0, wxEXPAND);
  SetSizer(sizer);
  frame->SetSize(0, 0, tam.x, tam.y);
  Layout();
  return ShowModal();
}
