#pragma once
// Tool bars the program draws itself: a stack of bars, each a row of buttons (image, optional
// drop-down arrow), separators and embedded windows, with hover and press state and the hit
// test. Rectangles come from the last paint, so a tool not painted yet is never hit.
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class wxDC;
class TToolBarsVarno;
class TVisor_Varnoxis;
struct TItemComanda;

class TToolButtonQRB {
 public:
  enum { Boton = 0, Separador = 1, Marco = 2 };
  TToolButtonQRB() = default;
  TToolButtonQRB(const TToolButtonQRB&) = delete;
  TToolButtonQRB& operator=(const TToolButtonQRB&) = delete;
  ~TToolButtonQRB();  // the embedded window goes with its tool

  // 8 x 8 for a separator, else the image's or the window's size; 0 x 0 when it has neither.
  wxSize GetSize() const;
  // The grey, half-transparent image of a disabled button, made once.
  const wxBitmap& CreaDibDisable();

  wxBitmap imagen;
  wxBitmap imagen_disable;
  wxWindow* marco = nullptr;  // owned
  DString caption;
  DString comanda;  // id in decimal, ",", argument
  wxRect rect;      // empty until painted
  int tipo = Boton;
  bool marcado = false;
  bool visible = true;
  bool enabled = true;
  bool desplegable = false;
};

class TToolBarQRB {
 public:
  explicit TToolBarQRB(TToolBarsVarno* owner) : owner(owner) {}
  void AddSeparator();
  // The window is cut to the bar's height minus 1 when taller.
  TToolButtonQRB& AddFrame(wxWindow* marco, const char* comanda);
  TToolButtonQRB& AddControl(const char* caption, const wxBitmap& imagen, const char* comanda, bool desplegable);
  void Clear();
  // Index of the shown tool whose rectangle holds the point (disabled: -1); flecha tells a
  // point on the last 8 pixels of a drop-down button.
  int BuscaToolXY(const wxPoint& p, bool& flecha) const;
  // Paints the bar at y across the width; encima and pulsado are tool indices or -1.
  void Pinta(wxDC& dc, int y, int ancho, int encima, int pulsado);
  // Moves the windows of the bar's tools where its paint at y puts them: placed before the
  // paint, the paint moves none and draws no second time.
  void Coloca_Marcos(wxDC& dc, int y);

  std::vector<std::unique_ptr<TToolButtonQRB>> tools;
  int height = 24;
  bool labels = false;
  bool visible = true;
  int tipo = 0;
  DString titulo;

 private:
  int Pinta_Tool(wxDC& dc, TToolButtonQRB& t, int x, int top, bool encima, bool pulsado);
  // Where the first tool starts, after the bar's title.
  int Inicio(wxDC& dc) const;
  // A tool at x: its picture's size and where it ends (exclusive).
  wxSize Tamanyo_Tool(const TToolButtonQRB& t) const;
  int Derecha_Tool(wxDC& dc, const TToolButtonQRB& t, int x) const;
  TToolBarsVarno* owner;
};

class TToolBarsVarno {
 public:
  TToolBarsVarno();
  // The bar at an index, made there when the slot is empty or past the end.
  TToolBarQRB& Get(int i);
  TToolBarQRB* Existe(int i) const;
  // The visible bars' heights summed, plus 1 when positive.
  int Height() const;
  bool SetBarVisible(int i, bool visible);
  void SetToolName(int i, const char* titulo);
  void SetColors(TColorIG fondo, TColorIG texto);
  // (tool, bar), (-1, -1) when none; with mantener_barra a point over a bar but off its tools
  // keeps the bar. A point on the line between two bars belongs to the upper one.
  void BuscaToolBarXY(const wxPoint& p, int& tool, int& barra, bool& flecha, bool mantener_barra) const;
  // Each answers whether a repaint is needed.
  bool MouseMove(const wxPoint& p);
  bool MouseLeave();
  // izquierdo: the left button. A press on a drop-down arrow opens the submenu through
  // fn_Submenu and ends the press there, running nothing.
  bool MouseDown(const wxPoint& p, bool izquierdo);
  bool MouseUp(const wxPoint& p, bool izquierdo);
  // Left and bottom of the pressed tool; (0, 0) when nothing is pressed.
  wxPoint GetCoordsBotMenu() const;
  void Pinta(wxDC& dc, const wxSize& cliente);
  // The tools' windows where the next paint puts them.
  void Coloca_Marcos();
  TToolButtonQRB* Tool(int tool, int barra) const;
  // The shown button under the point, greyed or not; null off the buttons.
  TToolButtonQRB* ToolEn(const wxPoint& p) const;
  // One tool for a command item: 10 a separator; 111 (the scale box) and 195 (the search box)
  // the window fn_Crea_Marco makes, when it makes one; any other a button, with an arrow when
  // the command has a drop-down submenu, its state then refreshed.
  void AddToolCommand(TToolBarQRB& barra, const TItemComanda& item);
  // Shown, enabled and ticked from the viewer's state without argument; true when any changed.
  bool Actu_Tool(TToolButtonQRB& t);
  bool Actu_Botones();

  std::vector<std::unique_ptr<TToolBarQRB>> barras;
  TColorIG fondo{0}, texto{0};
  TColorIG hover{0xefd3c6}, pressed{0xe4b59e}, outline{0xcc764d};
  wxFont font;
  int pulsado_tool = -1, pulsado_barra = -1;
  int encima_tool = -1, encima_barra = -1;
  // What a release runs (the tool's command string) and what opens a button's submenu.
  std::function<void(const char* comanda)> fn_Ejecuta;
  std::function<void(TToolButtonQRB& tool, const wxPoint& donde)> fn_Submenu;
  // The scale box a rebuilt bar may have deleted with its tool: the reference clears itself.
  wxWeakRef<wxWindow> combo_escala;
  std::function<wxWindow*(int comanda)> fn_Crea_Marco;
  TVisor_Varnoxis* visor = nullptr;  // not owned
  // The skin's down arrow of drop-down buttons, cut once; empty when the skin has none.
  const wxBitmap& Flecha();

 private:
  wxBitmap flecha;
  bool flecha_leida = false;
};
