/*
 * Keeps an array of items and a wxListBox in step, applying additions, deletions and clearing to
 * both. The list box receives just the text; icon, image, flag and data stay in the items. Without
 * a list box the array still works alone, and GetSelIndex then gives -1.
 */
#include "forms/comun/LisBox_Iconos.h"

#include <wx/listbox.h>

#include <utility>

void TListBoxIconos::Init(wxListBox* l, TImageList* im) {
  lista = l;
  imagenes = im;
  colorFondo = TColorIG(0xFFFFFF);
  colorTexto = TColorIG(0x000000);
}

// The position argument is unnamed and ignored: the item goes to the end.
void TListBoxIconos::Anyade_Icono(int, const DString& texto, TIconIG* icono, bool flag) {
  auto* it = new TItemListBoxIconos;
  it->texto = texto;
  it->icono = icono;
  it->flag = flag;
  items.Anyade(*it);
  if (lista) lista->Append(wxString(texto));
}

void TListBoxIconos::Anyade_Imagen(int posicion, const DString& texto, int imagen, void* datos) {
  auto* it = new TItemListBoxIconos;
  it->texto = texto;
  it->imagen = imagen;
  it->datos = datos;
  // A position outside the array means the end: with 3 items, 3 or -1 appends and 1 inserts before
  // the second.
  const bool al_final = posicion < 0 || posicion >= items.Numero();
  items.Anyade(*it, al_final ? -1 : posicion);
  if (!lista) return;
  if (posicion < 0 || posicion >= (int)lista->GetCount())
    lista->Append(wxString(texto));
  else
    lista->Insert(wxString(texto), (unsigned)posicion);
}

void TListBoxIconos::Elimina(int i) {
  if (i >= 0 && i < items.Numero()) items.Elimina(i);
  if (lista && i >= 0 && i < (int)lista->GetCount()) lista->Delete((unsigned)i);
}

void TListBoxIconos::Vacia() {
  items.Vacia(true);
  if (lista) lista->Clear();
}

void TListBoxIconos::Intercambia(int i, int j) {
  if (i == j || i < 0 || j < 0 || i >= items.Numero() || j >= items.Numero()) return;
  if (!items.Existe(i) || !items.Existe(j)) return;
  std::swap(items[i], items[j]);
  if (lista) lista->Refresh();
}

DString TListBoxIconos::GetItemStr(int i) const {
  if (i < 0 || i >= items.Numero() || !items.Existe(i)) return DString("");
  return items[i].texto;
}

int TListBoxIconos::GetSelIndex() const {
  if (!lista) return -1;
  const int s = lista->GetSelection();
  return s == wxNOT_FOUND ? -1 : s;
}
