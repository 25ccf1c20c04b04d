#include "forms/wx/Unit_Frame_Connect_iPhone_3.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_1.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_2.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TFrame_Connect_iPhone_3::TFrame_Connect_iPhone_3(wxWindow* padre, TFrame_Connect_iPhone_2* e) : entrada(e) {
  Create_WX(padre);
}

void TFrame_Connect_iPhone_3::DeclareControls() { LabelResultado = Control<TLabel>("LabelResultado"); }

void TFrame_Connect_iPhone_3::Activa() {
  if (!LabelResultado) return;
  wxString t = "No handheld can be reached by address on this computer.";
  if (entrada && entrada->EditDireccion) {
    const DString d = entrada->EditDireccion->Text;
    if (d.strlen()) t << "\n" << wxString::FromUTF8(d.c_str());
  }
  LabelResultado->SetLabel(t);
}

bool Ejecuta_Wizard_Connect_iPhone(TListStorageElementsBase* lista) {
  // Made on first use and kept for the run, as the dialogs used again and again are.
  static TForm_PagesWizard* wizard = new TForm_PagesWizard;
  wxWindow* area = wizard->Area_Paginas();
  auto* entrada = new TFrame_Connect_iPhone_2(area, lista);
  wizard->Anyade_Pagina(new TFrame_Connect_iPhone_1(area, lista));
  wizard->Anyade_Pagina(entrada);
  wizard->Anyade_Pagina(new TFrame_Connect_iPhone_3(area, entrada));
  return wizard->Ejecuta(Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str());
}
