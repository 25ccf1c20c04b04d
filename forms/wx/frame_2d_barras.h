#pragma once
// The map view's own tool bars, drawn by the program in one window above the map: bar 0 the
// 2D buttons, bar 1 the 3D buttons, bar 2 the polyline-editing buttons. A click runs the
// button's command in the viewer; the window's height follows the bars shown.
#include <wx/window.h>

#include <functional>

#include "forms/wx/barras_dibujadas.h"

class TFrame_Combo_Escala;
class TVisor_Varnoxis;

class TBarras_Mapa : public wxWindow {
 public:
  explicit TBarras_Mapa(wxWindow* padre);

  // Rebuilds bar i from the command vector of a kind, with 24-pixel icons.
  void Crea_Barra(int i, int tipo, TVisor_Varnoxis* v, const char* titulo = nullptr);
  // True when the visibility changed.
  bool SetBarVisible(int i, bool visible);
  bool BarVisible(int i) const;
  // Enabled and pressed marks from the viewer's state.
  void Actu_Botones();
  void SetColors(TColorIG fondo, TColorIG texto);
  // The scale box of a bar that holds one (command 111), null otherwise.
  TFrame_Combo_Escala* Combo_Escala() const;
  int Alto() const { return barras.Height(); }

  TToolBarsVarno barras;
  // The height the bars need changed.
  std::function<void()> fn_Cambia_Alto;

 private:
  void Ejecuta(const char* comanda);
  void Avisa_Alto();
  int alto_avisado = -1;
};
