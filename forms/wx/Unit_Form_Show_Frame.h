#pragma once
// A modal window that hosts one dockable panel until the user closes it: the properties of
// an element shown from a dialog, or any panel wanted modally. The host is made first, the
// panel is built inside it, and then the host runs modally around it.
#include "forms/comun/frame_flotante.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TPanel;

class TForm_Show_Frame : public TForm {
 public:
  explicit TForm_Show_Frame(TControl* padre = nullptr);
  void DeclareControls() override;

  // Builds the panel's window inside this host, at the panel's recommended size (a sensible
  // window where the panel gives none), titled with the panel's title.
  void Hospeda(TFrameFlotante* panel);
  // The host that holds the panel's window, null when it lives elsewhere (docked, floating).
  static TForm_Show_Frame* Host_De(TFrameFlotante* panel);

  // Runs the host modally around frame, a window of its own (moved in when it is not):
  // frame fills it at frame's own size, with the OK and Cancel strip below when botones.
  // Answers the modal result (1 OK, 2 Cancel).
  int ShowModalFrame(wxWindow* frame, bool botones);

  TPanel* PanelBots = nullptr;
  TButton* BotOk = nullptr;
  TButton* BotCancel = nullptr;
};
