#pragma once
// The tree form of the data tree panel: the tree view built from its layout and the toolkit
// events it hands to the panel. The panel builds and refreshes the nodes; this side handles
// the drags inside the tree, the reordering keys and the renaming of a node.
#include <wx/timer.h>

#include "forms/comun/tcFrame_Arbol.h"
#include "forms/wx/wx_vcl_Form.h"

class wxMenu;
class TvclObject;

class TFrame_Arbol_Datos : public TFrame, public TFrame_Arbol_Datos_Base {
 public:
  TFrame_Arbol_Datos(wxWindow* padre, TCFrame_Arbol_Datos* panel);
  void DeclareControls() override;

  wxWindow* Ventana() override { return this; }
  wxGenericTreeCtrl* TreeView() override { return arbol; }
  void Pon_Imagenes() override;
  int BuscaImagen16(const TStringNomFitx& fichero) override;
  // The commands go to the window as menu events, as the main window's menus send them.
  void Muestra_Menu(TVectorComandas& menu, const TPointIG& p) override;
  // One file name a line: opened as files dropped on the main window.
  bool DropFiles(const DString& ficheros) override;
  void Suelta_Panel() override { panel = nullptr; }

  // Shows a popup and answers the chosen menu id (wxID_NONE for none); the test seam.
  static int (*fn_Popup)(wxWindow* ventana, wxMenu& menu, const wxPoint& p);

  // --- dragging inside the tree (wx_Frame_Arbol_Datos_Drag.cpp); points in tree client pixels
  void TreeViewDatosMouseDown(int x, int y, TShiftState shift);
  void TreeViewDatosMouseMove(int x, int y);
  void TreeViewDatosMouseUp() { armado = false; }
  // The toolkit's drag start: true when the press armed a drag.
  bool TreeViewDatosStartDrag();
  // Accept rules, hover actions and the reorder marker for the pointer at (x, y).
  void TreeViewDatosDragOver2(TvclObject* origen, int x, int y, bool& acepta);
  void TimerDropOverTimer();
  void TreeViewDatosDragDrop(TvclObject* origen, int x, int y);
  void TreeViewDatosEndDrag();
  // Drops one element on a target: converted, moved or copied. True only when the target
  // took it (or what it became).
  bool TreeViewDatosDragDrop2(TElementoGPS* destino, TElementoGPS* arrastrado, bool en_lote);
  // Moves a child among its siblings with an undo entry; a refused move leaves none.
  bool Desplaza_Orden_hijo2(TElementoGPS* padre, TElementoGPS* hijo, int pasos);
  // Keys with the system's codes (38 Up, 40 Down); a swallowed key comes back 0.
  void TreeViewDatosKeyDown(int& tecla, TShiftState shift);
  void TreeViewDatosKeyUp(int& tecla, TShiftState shift);
  bool TreeViewDatosEditing(wxTreeItemId nodo);
  // False when the element refused the name: the node keeps its label.
  bool TreeViewDatosEdited(wxTreeItemId nodo, const DString& texto);
  void Post_Visor_Modificado_Objetos();
  bool Arrastrando() const { return arrastrando; }
  wxTimer& TimerDropOver() { return timer_drop_over; }

  // Hover state shared by the drag over and the timer; it outlives a drag.
  static double temps_DragOver;  // ms of the clock before which the action waits; 0 none
  static int AccionDragOver2;    // 0 none, 1 up a row, 2 down a row, 3 expand, 4 nothing
  static wxTreeItemId Node_DragOver;
  static TElementoGPS* elem_DragOver;  // its element, to tell a node still in the tree
  // The clock the hover delays are measured on, in ms; the test seam.
  static double (*fn_Ahora_ms)();

 private:
  void Conecta_Eventos();
  void Conecta_Arrastre();
  void Ajusta_Arbol();
  void Scroll_A_Fila(wxTreeItemId nodo);
  int Indice_Hijo(wxTreeItemId nodo) const;
  // Still loaded, found by address only (a drop may have freed it).
  bool Cargado(const TElementoGPS* e) const;

  TCFrame_Arbol_Datos* panel;
  wxGenericTreeCtrl* arbol = nullptr;
  wxTimer timer_drop_over;
  int press_x = 0, press_y = 0;
  int mouse_x = 0, mouse_y = 0;
  bool armado = false;
  bool press_ctrl = false;
  bool arrastrando = false;
  bool ultima_acepta = false;  // the last drag over accepted: a release there drops
  int cursor_arrastre = 0;     // the toolkit's stock cursor of an accepted drag over
};

// Binds the viewer's reading of a tree view that is a drag source (start-up).
void Enlaza_Lee_Drag_Arbol();

// Binds the maker of the tree form into the panel (start-up).
void Enlaza_Frame_Arbol_Datos();
