/*
 * Registers a paint box factory and forwards each box's painting to its panel.
 */
#include "forms/wx/wx_Graficas.h"

#include "forms/comun/tcFrame_Graficas_2011.h"

void TPaintBoxGraf::OnPaintIDC(IDC& dc) {
  if (panel) panel->OnPaintGraf(dc);
}

namespace {
// wx destroys the box along with padre.
wxWindow* Crea_Graficas(wxWindow* padre, TCFrame_Graficas_2011* panel) { return new TPaintBoxGraf(padre, panel); }
}  // namespace

void Enlaza_Graficas_Wx() { Enlaza_Crea_PaintBoxGraf(Crea_Graficas); }
