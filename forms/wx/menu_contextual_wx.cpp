/*
 * Turns the command list the viewer builds into a wxMenu and maps a chosen menu id back to its
 * command. Prepara comes first: it stores the viewer and fills menu and elemento. Crea_wxMenu then
 * numbers the commands through items, and Ejecuta looks an id up there. Since items points into
 * menu, menu must stay unchanged from Crea_wxMenu until the choice has run.
 */
#include "forms/wx/menu_contextual_wx.h"
#include "forms/wx/wx_menu_varno.h"

#include <wx/menu.h>

#include <cstdlib>

#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "MotorVarno/vista/idc_gps.h"

const int TMenuContextualWx::kIdPrimero = wxID_HIGHEST + 1000;

namespace {
// Menu flags of the viewer: an editing menu, a menu of the 3D view.
const int kMenuEdicion = 0x02;
const int kMenu3D = 0x04;

wxString Texto_Item_Contextual_wx(const TItemComanda& item) { return Etiqueta_Menu(item); }
}  // namespace

bool TMenuContextualWx::Prepara(TVisor_Varnoxiswx& v, const TPointIG& p) {
  visor = &v;
  // The old pointers lead into the menu about to be rebuilt; with the list empty, Ejecuta refuses
  // every id until Crea_wxMenu runs again.
  items.clear();
  elemento = nullptr;
  v.punto_click = p;
  v.punto_popup = p;
  // A legend menu wins: elemento stays null and the selection is left alone.
  if (v.Menu_Leyenda(p, menu)) return true;
  int64_t sub = -1;
  elemento = v.Busca_Objeto_en(p, sub, false);
  if (elemento) {
    // The element's commands act on the point that was clicked.
    v.indice_seleccionado = sub;
    v.SetObjetoSeleccionado(elemento);
  }
  int flags = 0;
  if (v.polilineas_editando) flags |= kMenuEdicion;
  if (v.vista && v.vista->modo3D != 0) flags |= kMenu3D;
  v.SetMenuPopup1(menu, (EFlagsContextMenuElemGPS)flags, elemento);
  return menu.Numero() > 0;
}

void TMenuContextualWx::Anyade(wxMenu& destino, const TVectorComandas& origen) {
  // A separator is held back until a real item follows: separator, A, separator, separator, B,
  // separator gives A, separator, B.
  bool separar = false;
  for (int i = 0; i < origen.Numero(); i++) {
    if (!origen.Existe(i)) continue;
    const TItemComanda& item = origen[i];
    if (item.comanda == TVectorComandas::SEPARADOR && !item.submenu) {
      // No separator opens a menu, closes it or follows another.
      separar = destino.GetMenuItemCount() > 0;
      continue;
    }
    if (separar) destino.AppendSeparator();
    separar = false;
    if (item.submenu) {
      auto* sub = new wxMenu;
      Anyade(*sub, *item.submenu);
      destino.AppendSubMenu(sub, Texto_Item_Contextual_wx(item));
      continue;
    }
    // Submenus share the one list and their titles take no place in it, so the third command gets
    // kIdPrimero + 2 at whatever depth.
    const int id = kIdPrimero + (int)items.size();
    items.push_back(&item);
    if (item.marcado)
      destino.AppendCheckItem(id, Texto_Item_Contextual_wx(item))->Check(true);
    else
      destino.Append(id, Texto_Item_Contextual_wx(item));
  }
}

wxMenu* TMenuContextualWx::Crea_wxMenu() {
  items.clear();
  auto* m = new wxMenu;
  Anyade(*m, menu);
  return m;
}

bool TMenuContextualWx::Ejecuta_Item(const TItemComanda& item) {
  if (!visor) return false;
  if (elemento && !visor->Verifica_Objeto(elemento)) return false;
  // An empty parameter is passed as null with value -1; "12" is passed as the text and as 12, and
  // text without a leading number gives 0.
  const char* param = item.parametro.strlen() ? item.parametro.c_str() : nullptr;
  const int valor = param ? std::atoi(param) : -1;
  visor->Ejecuta_Comanda_Obj(item.comanda, elemento, false, param, valor);
  return true;
}

bool TMenuContextualWx::Ejecuta(int id) {
  const int n = id - kIdPrimero;
  if (n < 0 || n >= (int)items.size()) return false;
  return Ejecuta_Item(*items[(size_t)n]);
}

bool TMenuContextualWx::Ejecuta_Defecto() {
  const int n = menu.Defecto();
  if (n < 0 || n >= menu.Numero() || menu[n].submenu) return false;
  return Ejecuta_Item(menu[n]);
}
