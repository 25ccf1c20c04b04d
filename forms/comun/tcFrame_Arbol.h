#pragma once
// The data tree panel: every loaded element below the viewer, one node per element, built one
// level at a time as the user expands. After a data change it first checks the loaded nodes
// against the elements and touches only texts, icons and marks; it rebuilds only when the
// structure no longer matches. The same panel serves the options window, configured apart.
// The tree form (the tree view and its events) lives in the toolkit layer above and is made
// through the maker that layer binds.
#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "forms/comun/frame_flotante.h"

class TCFrame_Arbol_Datos;
class TMessageElemGPS;
class TStringNomFitx;
class TVectorComandas;
class TVisor_Varnoxis;
class TVisor_Escritorio;

// What a node shows and which element it stands for. A node without element is the
// placeholder that makes an unfilled node expandable.
class TNodoArbolDatos : public wxTreeItemData {
 public:
  explicit TNodoArbolDatos(TElementoGPS* e) : Data(e) {}
  TElementoGPS* Data;
  int ImageIndex = 0;  // the value the node reports, kept apart from the toolkit's image
  int StateIndex = 0;  // 1 visible, 2 hidden, 0 not set
};

// The tree form as its panel sees it.
class TFrame_Arbol_Datos_Base {
 public:
  virtual ~TFrame_Arbol_Datos_Base() = default;
  virtual wxWindow* Ventana() = 0;
  virtual wxGenericTreeCtrl* TreeView() = 0;
  // The element image list and the tree-check list of the shared GUI resources.
  virtual void Pon_Imagenes() = 0;
  // The image of an icon file in the element list; -1 when it cannot be loaded.
  virtual int BuscaImagen16(const TStringNomFitx& fichero) = 0;
  // Shows a command list at a point of the tree (client pixels) and runs the choice.
  virtual void Muestra_Menu(TVectorComandas& menu, const TPointIG& p) = 0;
  virtual bool DropFiles(const DString& ficheros) = 0;
  // The panel is going: no event reaches it any more.
  virtual void Suelta_Panel() = 0;
};

typedef TFrame_Arbol_Datos_Base* (*TFnCrea_Frame_Arbol)(wxWindow* padre, TCFrame_Arbol_Datos* panel);
void Enlaza_Crea_Frame_Arbol(TFnCrea_Frame_Arbol f);

class TCFrame_Arbol_Datos : public TFrameFlotante {
 public:
  typedef void (*TCallbackSeleccion)(TElementoGPS* e);

  TCFrame_Arbol_Datos() = default;
  ~TCFrame_Arbol_Datos() override;

  // --- the panel base
  bool OnContextMenu(const TPointIG& p) override;
  void Construct() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameIzquierda; }
  void Datos_Modificados(TElementoGPS* e) override;
  void Set_Seleccionado(TElementoGPS* e, int64_t) override { Selecciona_Elemento(e); }
  wxWindow* GetFrame() override { return Form() ? Form()->Ventana() : nullptr; }
  void GetRecomendedSizes(int& ancho, int& alto) override {
    ancho = 250;
    alto = 250;
  }
  bool CanClose() override { return true; }
  // The user closed the tree: it stays closed at the next start.
  void Close(bool force) override;
  void Traduce_Todo() override { Datos_Modificados(nullptr); }
  void Actu_Paneles_Nocturno() override {}
  bool DropFiles(const DString& ficheros) override { return Form() && Form()->DropFiles(ficheros); }
  void SetFocus();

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
  bool Es_Descendiente(wxTreeItemId nodo, wxTreeItemId ancestro) const;

  // --- what the tree form calls
  void OnSelChange(wxTreeItemId nodo);
  void OnExpanding(wxTreeItemId nodo, bool& allow);
  void OnCollapsed(wxTreeItemId nodo);
  void OnMouseDblClk(const TPointIG& p, int boton);
  bool StartDrag(wxTreeItemId nodo, bool copia);
  // A moved element that neither its target nor its old container took back: kept here, out
  // of every container, rather than lost.
  void Retiene_Huerfano(TElementoGPS* e);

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
  wxGenericTreeCtrl* Arbol() const { return Form() ? Form()->TreeView() : nullptr; }
  // The tree form lives inside the panel's window and goes with it.
  TFrame_Arbol_Datos_Base* Form() const { return Ventana() ? frame : nullptr; }

  // More children than this are never turned into nodes.
  static const int kMaxHijos = 6000;
  // The element flag bit this panel keeps for "expanded in the tree".
  static const uint8_t kFlagExpandido = 0x08;

  TFrame_Arbol_Datos_Base* frame = nullptr;  // a child of the panel's window
  bool show_root = false;
  bool use_icons = true;
  TCallbackSeleccion callback_seleccion = nullptr;
  TVisor_Escritorio* visor = nullptr;  // not owned
  TElementoGPS* raiz = nullptr;      // not owned
  bool regenerando = false;
  TMessageElemGPS* mensaje = nullptr;  // owned
  bool expand_root = true;
  // What a drag in the tree carries, for the tree form's drop handling.
  bool drag_copia = false;
  TElementoGPS* elem_drag = nullptr;
  wxTreeItemId nodo_drag;
  // Alt held down in the tree: sibling reordering is off.
  bool drag_alt = false;
  // The sibling a drop reorders against; unset when the drop goes into the node.
  wxTreeItemId nodo_reordena;
  VectorP<TElementoGPS> huerfanos{0, 4, true};
  // Whole rebuilds so far.
  int regeneraciones = 0;

 private:
  bool seleccionando = false;  // the panel itself is changing the tree's selection
};
