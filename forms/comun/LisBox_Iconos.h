#pragma once
// A companion of a list box and an image list: one record per entry (text, icon or image
// number, data) kept parallel to the list box's strings. The list box is not owner-drawn; the
// records are the dialog's per-entry data.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class wxListBox;
class TImageList;
class TIconIG;
class TStringNomFitx;

struct TItemListBoxIconos {
  bool flag = false;
  DString texto;
  TIconIG* icono = nullptr;  // the caller's
  int imagen = -1;
  void* datos = nullptr;
};

class TListBoxIconos {
 public:
  // Unbound, colours 0.
  TListBoxIconos() = default;
  TListBoxIconos(wxListBox* lista, TImageList* imagenes) { Init(lista, imagenes); }
  // Binds both; white background, black text.
  void Init(wxListBox* lista, TImageList* imagenes);

  void Anyade_Icono(int, const DString& texto, TIconIG* icono, bool flag);
  void Anyade_Icono(int, const DString&, const TStringNomFitx&) {}
  // Inserts at the position (appends below 0), in the records and the list box alike.
  void Anyade_Imagen(int posicion, const DString& texto, int imagen, void* datos);
  void Elimina(int i);
  void Vacia();
  // Swaps two records and repaints; the list box's own strings stay where they were.
  void Intercambia(int i, int j);
  DString GetItemStr(int i) const;
  int GetSelIndex() const;
  void DrawItem(int, const TRectIG&, int) {}

  TColorIG colorFondo{0};
  TColorIG colorTexto{0};
  VectorP<TItemListBoxIconos> items{500, 500, true};
  wxListBox* lista = nullptr;
  TImageList* imagenes = nullptr;
};
