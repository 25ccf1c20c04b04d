#pragma once
// The data tree panel: every loaded element below the viewer, one node per element, built one
// level at a time as the user expands. After a data change it first checks the loaded nodes
// against the elements and touches only texts, icons and marks; it rebuilds only when the
// structure no longer matches. The same panel serves the options window, configured apart.
#include <wx/treectrl.h>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_vcl_Form.h"

class TElementoGPS;
class TMessageElemGPS;
class TStringNomFitx;
class TVisor_Varnoxis;
class TCFrame_Arbol_Datos;

// What a node shows and which element it stands for. A node without element is the
// placeholder that makes an unfilled node expandable.
class TNodoArbolDatos : public wxTreeItemData {
 public:
  explicit TNodoArbolDatos(TElementoGPS* e) : Data(e) {}
  TElementoGPS* Data;
  int ImageIndex = 0;  // the value the node reports, kept apart from the toolkit's image
  int StateIndex = 0;  // 1 visible, 2 hidden, 0 not set
};

// The tree form: the tree view of the panel and its toolkit events.
class TFrame_Arbol_Datos : public TFrame {
 public:
  TFrame_Arbol_Datos(wxWindow* padre, TCFrame_Arbol_Datos* panel);
  void DeclareControls() override;

  wxTreeCtrl* TreeView() const { return arbol; }
  // Files dropped on the tree open as files dropped on the main window do.
  void DropFiles(Vector<TStringNomFitx>& ficheros);

  // While a drag is over the tree: whether it reorders, and the node under the pointer.
  bool reordena = false;
  wxTreeItemId nodo_drag_over;

 private:
  void Conecta_Eventos();
  void Ajusta_Arbol();
  void OnDropEnd(wxTreeEvent& e);

  TCFrame_Arbol_Datos* panel;
  wxTreeCtrl* arbol = nullptr;
};

class TCFrame_Arbol_Datos : public TFrameFlotante {
 public:
  typedef void (*TCallbackSeleccion)(TElementoGPS* e);

  TCFrame_Arbol_Datos();
  ~TCFrame_Arbol_Datos() override;
  TCFrame_Arbol_Datos(const TCFrame_Arbol_Datos&) = delete;
  TCFrame_Arbol_Datos& operator=(const TCFrame_Arbol_Datos&) = delete;

  // --- the panel base
  void OnContextMenu(const TPointIG& p) override;
  void Construct() override;
  DString GetTitle() override;
  int GetDefaultPos() override { return 1; }
  void Datos_Modificados(TElementoGPS* e) override;
  void Set_Seleccionado(TElementoGPS* e, int valor) override;
  wxWindow* GetFrame() override { return frame; }
  void GetRecomendedSizes(int& ancho, int& alto) override {
    ancho = 250;
    alto = 250;
  }
  bool CanClose() override { return true; }
  bool Close(bool forzar) override;
  void Traduce_Todo() override { Datos_Modificados(nullptr); }
  void Actu_Paneles_Nocturno() override {}
  void DropFiles(Vector<TStringNomFitx>& ficheros) override;
  void SetFocus();

  // Creates the tree form inside a window (Construct does it in the panel's own window).
  void Construct(wxWindow* padre);

  // --- building
  // Binds the viewer and the root (null: the viewer's own element, the top of the tree).
  void Init(TVisor_Varnoxis* visor, TElementoGPS* raiz);
  void Regenera_Todo();
  void Anyade_Hijos_Nodo(wxTreeItemId nodo, TElementoGPS* e);
  wxTreeItemId AddTreeItem(wxTreeItemId padre, const DString& texto, int imagen, int valor_imagen, int estado,
                           TElementoGPS* e);

  // --- refreshing: true while the loaded nodes still match the elements
  bool Verifica_Arbol_Modifs(wxTreeItemId nodo);
  bool Verifica_Arbol_Modifs();
  bool Verifica_Arbol_Modifs_yParents(wxTreeItemId nodo);

  // --- selection
  void Selecciona_Elemento(TElementoGPS* e);
  void GetSelectedElems(VectorP<TElementoGPS>& lista);
  wxTreeItemId Busca_Nodo(TElementoGPS* e);
  wxTreeItemId Busca_Nodo_Hijo(wxTreeItemId nodo, TElementoGPS* e);

  // --- what the tree form calls
  void OnSelChange(wxTreeItemId nodo);
  void OnExpanding(wxTreeItemId nodo, bool& allow);
  void OnCollapsed(wxTreeItemId nodo);
  void OnMouseDblClk(const TPointIG& p, int boton);
  bool StartDrag(wxTreeItemId nodo, bool copia);

  // --- small accessors
  TElementoGPS* GetElementoGPS(wxTreeItemId nodo) const;
  TNodoArbolDatos* GetNodo(wxTreeItemId nodo) const;
  wxTreeItemId GetParentNode(wxTreeItemId nodo) const;
  wxTreeItemId GetFirstNode(wxTreeItemId nodo) const;
  wxTreeItemId GetNextNode(wxTreeItemId nodo) const;
  void Expand(wxTreeItemId nodo);
  void ObtenHijos_Elem(TElementoGPS* e, VectorP<TElementoGPS>& lista);
  int BuscaImagen16(const TStringNomFitx& fichero);
  void Get_Nom__Elemento(TElementoGPS* e, DString& texto);
  int Icono_Elemento(TElementoGPS* e);
  int Estado_Elemento(TElementoGPS* e);
  wxTreeCtrl* Arbol() const { return frame ? frame->TreeView() : nullptr; }
  TVisor_Varnoxis* Visor() const { return visor; }

  // More children than this are never turned into nodes.
  static const int kMaxHijos = 6000;
  // The element's flag bit this panel keeps for "expanded in the tree".
  static const int kFlagExpandido = 0x08;

  TFrame_Arbol_Datos* frame = nullptr;
  bool show_root = false;
  bool use_icons = true;
  TCallbackSeleccion callback_seleccion = nullptr;
  TVisor_Varnoxis* visor = nullptr;  // not owned
  TElementoGPS* raiz = nullptr;      // not owned
  bool regenerando = false;
  TMessageElemGPS* mensaje = nullptr;  // owned
  bool expand_root = true;
  // drag state for the tree form's drop handling
  bool drag_copia = false;
  TElementoGPS* elem_drag = nullptr;
  wxTreeItemId nodo_drag;
  // Counters of the work done, for checks and measurements.
  int regeneraciones = 0;

 private:
  bool Verifica_Nodo(wxTreeItemId nodo);
};
