#pragma once
// A modal window that hosts one dockable panel until the user closes it: the properties of
// an element shown from a dialog, or any panel wanted modally.
#include "forms/comun/frame_flotante.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TPanel;

class TForm_Show_Frame : public TForm {
 public:
  TForm_Show_Frame();
  void DeclareControls() override;

  // Shows the panel inside a new modal window titled titulo, with the OK and Cancel buttons
  // below it when botones is not 0; the window and the panel's window are gone on return, the
  // panel itself is the caller's. Answers the modal result (1 OK, 2 Cancel).
  static int ShowModalFrame(TFrameFlotante* panel, int botones, const char* titulo = nullptr);

  TPanel* PanelBots = nullptr;
  TButton* BotOk = nullptr;
  TButton* BotCancel = nullptr;
};
