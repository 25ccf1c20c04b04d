#pragma once
// A modal window that hosts one dockable panel until the user closes it: the properties of
// an element shown from a dialog, or any panel wanted modally.
#include "forms/comun/frame_flotante.h"
#include "forms/wx/wx_vcl_Form.h"

class TForm_Show_Frame : public TForm {
 public:
  TForm_Show_Frame();
  void DeclareControls() override {}

  // Shows the panel inside a new modal window titled titulo; the window and the panel's
  // window are gone on return, the panel itself is the caller's. Answers the modal result.
  static int ShowModalFrame(TFrameFlotante* panel, int modo, const char* titulo = nullptr);
};
