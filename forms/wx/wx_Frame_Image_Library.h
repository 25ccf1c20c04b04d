#pragma once
// The layout form of the image library panel: the packs of the symbols folder in a combo box,
// the pictures of the chosen one in a list view and a button that cycles the list's style.
// A drag from the list carries the entry of the selected picture.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "forms/comun/tcFrame_Image_Library.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TComboBox;
class TDragObject;
class TImageList;
class TListView;
class TPanel;
class TvclObject;

class TFrame_Image_Library : public TFrame, public TFrame_Image_Library_Base {
 public:
  TFrame_Image_Library(wxWindow* padre, TVisor_Varnoxis* visor);
  ~TFrame_Image_Library() override;
  void DeclareControls() override;

  wxWindow* Ventana() override { return this; }
  // Loads a pack of the symbols folder, named with or without ".zip" and whatever its case.
  void Actu_List_View(const char* coleccion);

  void ButtonModoClick(TvclObject*);
  void ComboBoxSelectColectionChange(TvclObject*);
  void ListBoxEdgeStartDrag(TvclObject*, TDragObject*&);

  int Numero_Entradas() const { return entradas.Numero(); }
  TIconLibraryImageVarno& Entrada(int i) { return entradas[i]; }

  TListView* ListView16 = nullptr;
  TImageList* ImageList32 = nullptr;
  TImageList* ImageList16 = nullptr;
  TButton* ButtonModo = nullptr;
  TComboBox* ComboBoxSelectColection = nullptr;
  TPanel* Panel1 = nullptr;

  // The list style the button goes to next, shared by every library of the program: 2 icons,
  // 0 small icons, 1 list.
  static int contador_estilo;
  // The pack chosen when the panel opens.
  static const char* const kColeccionInicial;

 private:
  void Llena_Colecciones();
  void Limpia_Temporal();
  void Pon_Estilo();

  TVisor_Varnoxis* visor;  // not owned
  VectorP<TIconLibraryImageVarno> entradas{0, 100, true};
};

// Binds the maker of the layout form into the panel (start-up).
void Enlaza_Frame_Image_Library();
