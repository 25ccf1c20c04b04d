#pragma once
// The toolkit side of the track graphs panel: the owner-drawn window it paints into.
#include "forms/wx/wx_PaintBox.h"

class TCFrame_Graficas_2011;

class TPaintBoxGraf : public TwxPaintBoxC {
 public:
  TPaintBoxGraf(wxWindow* padre, TCFrame_Graficas_2011* panel) : TwxPaintBoxC(padre), panel(panel) {}
  void OnPaintIDC(IDC& dc) override;
  bool IsIn3D() override { return false; }

 private:
  TCFrame_Graficas_2011* panel;  // not owned: the panel deletes this window first
};

// Lets the graphs panel make its paint box.
void Enlaza_Graficas_Wx();
