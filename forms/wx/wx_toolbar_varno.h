#pragma once
// A strip of configurable button bars: above the dock areas bar 0 the main buttons, bar 1 the
// moving-map buttons, bar 2 the favourites; above a map view its 2D, 3D and polyline-editing
// bars. The bars are drawn by the program into one paint box (barras_dibujadas.h); this window
// feeds it the mouse, pops up the submenu of an arrow and the bar's context menu, repeats a
// held repeating command, and sizes itself to the height of the visible bars. Buttons and menu
// choices run through the command callback, else in the viewer.
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "MotorVarno/comandas/comandas.h"
#include "forms/wx/barras_dibujadas.h"

class TFrame_Combo_Escala;
class TMonitorProc;
class TvclObject;
class TVectorComandas;
class TVisor_Varnoxiswx;
class wxCommandEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxContextMenuEvent;
class wxTimerEvent;

class TFrame_ToolBarVarno : public wxPanel {
 public:
  static const int NumBarras = 3;
  // Milliseconds between two steps of a held repeating command.
  static const int kIntervaloRepeticion = 100;
  typedef int (*TFnComanda)(void* ctx, TComandasVarnoxis comanda, const char* parametro, TMonitorProc* monitor,
                            TVisor_Varnoxiswx* v);

  TFrame_ToolBarVarno();
  ~TFrame_ToolBarVarno() override;
  void Create_WX(wxWindow* padre);

  // Rebuilds a bar from a vector (null: the global vector of the kind): bars are the icon
  // size plus 4 high; labels shows each button's caption beside its image.
  void Crea_Botones(int barra, ETipoComandasVarnoxis tipo, const TVectorComandas* lista, TVisor_Varnoxiswx* v,
                    int tamanyo, bool labels);
  void SetBarVisible(int barra, bool visible);
  bool BarVisible(int barra) const;
  void SetToolName(int barra, const char* titulo);
  // Shown, enabled and ticked from the command state.
  void Actu_Botones();
  void SetColors(TColorIG fondo, TColorIG texto);
  // Passes the scale to the scale box of command 111, when a bar has one.
  void SetComboEscala(double escala, double referencia, const char* nombre_mapa);
  // The scale box of command 111; null when no bar holds one (also once a rebuild dropped it).
  TFrame_Combo_Escala* ComboEscala() const;
  // Repeats a command on the timer until -1 comes.
  void EjecutaComandaRep(int comanda);
  int ComandaRepetida() const { return comanda_rep; }
  // "id,argument": through the command callback, else the viewer's object command.
  void Ejecuta_Comanda(const char* comanda);
  // Splits "id,argument"; an id of 0 or no number gives -1.
  static void GetCommandButton(const char* comanda, int& id, DString& parametro);
  TToolBarsVarno& Pila() { return pila; }
  // Sets the window's height to the visible bars' and has the parent lay out again; with
  // fn_Cambia_Alto set, the owner places the strip itself.
  void RevisaHeight();
  // The height the visible bars need (Pila().Height()) changed.
  std::function<void()> fn_Cambia_Alto;

  void* contexto = nullptr;
  TFnComanda fn_Comanda = nullptr;
  // Shows a command vector as a popup at a point of the paint box; unset, the menu builder's
  // popup does it and the choice comes back as a menu event.
  std::function<void(const TVectorComandas& menu, const wxPoint& p)> fn_Popup;

  wxWindow* PaintBox = nullptr;
  wxTimer TimerComandaPulsada;

  void TimerComandaPulsadaTimer(wxTimerEvent& e);
  void PaintBoxPaint(wxPaintEvent& e);
  void PaintBoxMouseDown(wxMouseEvent& e);
  void PaintBoxMouseUp(wxMouseEvent& e);
  void PaintBoxMouseMove(wxMouseEvent& e);
  void PaintBoxMouseLeave(wxMouseEvent& e);
  void PaintBoxContextPopup(wxContextMenuEvent& e);
  // A drag of the program's own: an element kept in a file of a known kind is taken, and its
  // drop puts the file first among the favourites.
  bool PaintBoxDragOver(TvclObject* origen);
  void PaintBoxDragDrop(TvclObject* origen);

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnMenu(wxCommandEvent& e);
  void Popup(const TVectorComandas& menu, const wxPoint& p);
  wxWindow* Crea_Marco(int comanda);

  TToolBarsVarno pila;
  TVisor_Varnoxiswx* visor = nullptr;
  int comanda_rep = -1;
  double ultimo_paso = 0;  // milliseconds
  int alto_avisado = -1;   // the height fn_Cambia_Alto last heard of
};
