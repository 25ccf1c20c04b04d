#pragma once
// The strip of configurable button bars above the dock areas: bar 0 the main buttons, bar 1
// the moving-map buttons, bar 2 the favourites. A button with a drop-down submenu shows an
// arrow; a right click offers the bar's context menu. Buttons and menu choices run through
// the command callback.
#include <wx/panel.h>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/comandas/comandas.h"

class TMonitorProc;
class TVisor_Varnoxiswx;
class wxCommandEvent;
class wxToolBar;

class TFrame_ToolBarVarno : public wxPanel {
 public:
  static const int NumBarras = 3;
  typedef int (*TFnComanda)(void* ctx, TComandasVarnoxis comanda, const char* parametro, TMonitorProc* monitor,
                            TVisor_Varnoxiswx* v);

  TFrame_ToolBarVarno();
  ~TFrame_ToolBarVarno() override;
  void Create_WX(wxWindow* padre);

  // Rebuilds a bar from a vector (null: the global vector of the kind) at an icon size.
  void Crea_Botones(int barra, ETipoComandasVarnoxis tipo, const TVectorComandas* lista, TVisor_Varnoxiswx* v,
                    int tamanyo, bool favoritos);
  void SetBarVisible(int barra, bool visible);
  bool BarVisible(int barra) const;
  // Enabled and pressed marks from the command state.
  void Actu_Botones();
  void SetColors(TColorIG fondo, TColorIG texto);
  wxToolBar* Barra(int i) const { return (i >= 0 && i < NumBarras) ? barras[i] : nullptr; }

  void* contexto = nullptr;
  TFnComanda fn_Comanda = nullptr;

 private:
  void OnTool(wxCommandEvent& e);
  void OnDropDown(wxCommandEvent& e);
  void OnRightClick(wxCommandEvent& e);
  int Indice_Barra(const wxObject* o) const;

  wxToolBar* barras[NumBarras] = {nullptr, nullptr, nullptr};
  ETipoComandasVarnoxis tipos[NumBarras] = {TipoComandas_ToolBar, TipoComandas_ToolBar_MovingMap,
                                            TipoComandas_Menu_Boton};
  TVisor_Varnoxiswx* visor = nullptr;
};
