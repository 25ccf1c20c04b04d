#pragma once
// The scale box of a tool bar: a label with the zoom as a percentage of the main map's own
// resolution, a drop-down of fixed percentages and two entries where the user types a
// percentage or metres per pixel. The owner zooms through the change hook.
#include <wx/panel.h>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class wxMenu;
class wxMouseEvent;
class wxStaticText;

class TFrame_Combo_Escala : public wxPanel {
 public:
  typedef void (*TFnCambioEscala)(void* ctx, float escala);
  static constexpr int NumEscalas = 8;
  static const int escalas_porc[NumEscalas];
  // Menu ids of the entries: Item1 to Item8, then the two typed entries.
  static constexpr int IdItem1 = 7101;
  static constexpr int IdSelectEscalaPorc = IdItem1 + NumEscalas;
  static constexpr int IdSelectEscalaMxP = IdSelectEscalaPorc + 1;

  explicit TFrame_Combo_Escala(wxWindow* padre);
  ~TFrame_Combo_Escala() override;

  void Init();
  // Shows scale s against the reference r (both pixels per metre); nombre_mapa may be null.
  void Set_Escala(double s, double r, const char* nombre_mapa);

  void ItemClick(int n);  // n from 1 to 8
  void LabelComboEscalaDblClick();
  void SelectEscalaPorcClick();
  void SelectEscalaMxPClick();
  void BotComboDownClick();

  wxStaticText* LabelComboEscala = nullptr;
  wxPanel* PanelEscala = nullptr;
  wxMenu* PopupMenuEscalas = nullptr;

  DString texto_porc;     // the last percentage shown, digits only
  DString texto_res;      // the last resolution, metres per pixel with two decimals
  double escala_ref = 1.0;  // the scale that counts as 100 %
  TFnCambioEscala fn_Cambio = nullptr;
  void* ctx_Cambio = nullptr;
  TColorIG color_resalte = 0;

 private:
  void Pide(double escala);
  void Resalta(bool on);
  void OnMenu(wxCommandEvent& e);
  void OnRaton(wxMouseEvent& e);
};
