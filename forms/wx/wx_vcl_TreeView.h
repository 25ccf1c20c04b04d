#pragma once
// The tree of the control layer, on the generic tree control (which the toolkit's tree class is
// on GTK). Its nodes are the toolkit items' data, so every notification and every navigation
// step gives back the program's node; the toolkit owns them (deleting an item deletes its
// node). The root item is always hidden.
#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>

#include <type_traits>

#include "forms/comun/wx_vcl_controls.h"

class TImageList;
class TTreeView;

class TTreeNode : public wxTreeItemData {
 public:
  class TTextMng {
   public:
    explicit TTextMng(TTreeNode* n) : n(n) {}
    TTextMng& operator=(const DString& t);
    TTextMng& operator=(const char* t) { return *this = DString(t); }
    operator DString() const;

   private:
    TTreeNode* n;
  };
  class TImageIndexMng {
   public:
    explicit TImageIndexMng(TTreeNode* n) : n(n) {}
    TImageIndexMng& operator=(int v);
    operator int() const { return valor; }

   private:
    TTreeNode* n;
    int valor = 0;
  };
  class TSelectedMng {
   public:
    explicit TSelectedMng(TTreeNode* n) : n(n) {}
    TSelectedMng& operator=(bool v);
    operator bool() const;

   private:
    TTreeNode* n;
  };
  class TExpandedMng {
   public:
    explicit TExpandedMng(TTreeNode* n) : n(n) {}
    operator bool() const;

   private:
    TTreeNode* n;
  };
  class TCountMng {
   public:
    explicit TCountMng(TTreeNode* n) : n(n) {}
    // Every descendant, counted recursively.
    operator int() const;

   private:
    TTreeNode* n;
  };
  class TStateIndexMng {
   public:
    TStateIndexMng& operator=(int) { return *this; }
  };

  TTreeNode(TTreeView* tree, TTreeNode* parentNode) : tree(tree), parentNode(parentNode) {}

  void Expand(bool recursive);
  void DeleteChildren();
  TTreeNode* getFirstChild();
  TTreeNode* GetNext();
  TTreeNode* GetPrevSibling();
  TTreeNode* GetPrev();
  TTreeNode* GetNextVisible();
  TTreeNode* GetPrevVisible();
  int IndexOf(TTreeNode* child);
  TRectIG DisplayRect(bool textOnly);
  bool isHidenRootNode() const;
  TTreeNode* Parent() const { return parentNode; }

  TTreeView* tree;
  void* Data = nullptr;
  TTreeNode* parentNode;
  TTextMng Text{this};
  TImageIndexMng ImageIndex{this};
  TSelectedMng Selected{this};
  TExpandedMng Expanded{this};
  TCountMng Count{this};
  TStateIndexMng StateIndex;
};

// Node factory and root access of one tree.
class TwxvclItemsTree {
 public:
  explicit TwxvclItemsTree(TTreeView* t) : tree(t) {}
  // Without a parent: the (hidden) root; the toolkit has one, so a second goes under it.
  TTreeNode* AddChild(TTreeNode* parent, const DString& text);
  TTreeNode* AddChild(TTreeNode* parent, const char* text) { return AddChild(parent, DString(text)); }
  void Clear();
  TTreeNode* GetFirstNode();

 private:
  TTreeView* tree;
};

class TTreeView : public wxTreeCtrl, public TControl {
 public:
  class TwxvclTreeSelected {
   public:
    explicit TwxvclTreeSelected(TTreeView* t) : t(t) {}
    // The node when exactly one is selected.
    operator TTreeNode*() const;
    TTreeNode* operator->() const { return *this; }
    TwxvclTreeSelected& operator=(TTreeNode* n);

   private:
    TTreeView* t;
  };
  class TSelectionsMng {
   public:
    explicit TSelectionsMng(TTreeView* t) : t(t) {}
    // Entry i of the array the last SelectionCount read made.
    TTreeNode* operator[](int i) const;

   private:
    TTreeView* t;
  };
  class TSelectionCountMng {
   public:
    explicit TSelectionCountMng(TTreeView* t) : t(t) {}
    operator int() const;

   private:
    TTreeView* t;
  };
  class TTopItemMng {
   public:
    explicit TTopItemMng(TTreeView* t) : t(t) {}
    operator TTreeNode*() const;
    TTopItemMng& operator=(TTreeNode* n);

   private:
    TTreeView* t;
  };
  class TReadOnlyMng {
   public:
    explicit TReadOnlyMng(TTreeView* t) : t(t) {}
    // Only stored: the window keeps the label editing its creation gave.
    TReadOnlyMng& operator=(bool v);
    operator bool() const;

   private:
    TTreeView* t;
  };
  class TMultiSelectMng {
   public:
    explicit TMultiSelectMng(TTreeView* t) : t(t) {}
    TMultiSelectMng& operator=(bool v);
    operator bool() const;

   private:
    TTreeView* t;
  };
  class TImageListMng {
   public:
    TImageListMng(TTreeView* t, bool estado) : t(t), estado(estado) {}
    TImageListMng& operator=(TImageList* l);

   private:
    TTreeView* t;
    bool estado;
  };

  TTreeView();
  ~TTreeView() override;
  void* Creat(TControl* parent) override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void DoOnMouseDown(wxMouseEvent& e) override;

  long CalcStyle() const;
  TTreeNode* GetTreeNodeWX(const wxTreeItemId& id) const;
  TTreeNode* GetNodeAt(int x, int y);
  void Select(VectorP<TTreeNode>& lista);

  TwxvclItemsTree* Items;
  TwxvclTreeSelected Selected{this};
  TSelectionsMng Selections{this};
  TSelectionCountMng SelectionCount{this};
  TTopItemMng TopItem{this};
  TReadOnlyMng ReadOnly{this};
  TMultiSelectMng MultiSelect{this};
  TImageListMng Images{this, false};
  TImageListMng StateImages{this, true};

  bool readOnly = false;
  bool multiSelect = false;
  wxArrayTreeItemIds* seleccion;

  // The drop of a tree drag: the tree, the control of the form under the point, or none.
  void OnEndDrag(wxTreeEvent& e);

 private:
  void OnDblClickW(wxTreeEvent&) { DoEvent(evOnDblClick); }
  void OnChangeW(wxTreeEvent& e);
  void OnExpandingW(wxTreeEvent& e);
  void OnExpandedW(wxTreeEvent& e);
  void OnCollapsedW(wxTreeEvent& e);
  void OnEditingW(wxTreeEvent& e);
  void OnEditedW(wxTreeEvent& e);
  void OnStartDragW(wxTreeEvent& e);
  void Conecta_Arrastre(bool fin);
  unsigned conectados = 0;  // one bit per toolkit event bound
};

static_assert(std::is_base_of<wxGenericTreeCtrl, TTreeView>::value, "the tree must be the generic one");

void Registra_TreeView_VCL();
