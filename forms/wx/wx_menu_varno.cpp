// Menus and tool-bar buttons from command vectors.
#include "forms/wx/wx_menu_varno.h"

#include <wx/artprov.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/menu_send_to.h"
#include "forms/wx/wx_Recursos.h"

TMenuVarnoxisCreator MenuVarnoM;

namespace {

wxString Texto_Item(const TItemComanda& item) { return Etiqueta_Menu(item); }

}  // namespace

// The label of an item in the toolkit's form, where "&&" is an ampersand and a lone "&" marks
// a mnemonic. A text that already holds "&&" is in that form (the command texts keep it so);
// in any other a "&" before a letter or digit is a mnemonic mark, which the label drops (menus
// get no access keys of their own), and any other "&" is a real ampersand.
wxString Etiqueta_Menu(const TItemComanda& item) {
  DString t;
  if (item.nombre.strlen())
    t = item.nombre;
  else
    NomComanda(item.comanda, t, item.parametro.c_str());
  wxString w = wxString::FromUTF8(t.c_str());
  if (w.Contains("&&")) return w;
  wxString r;
  for (size_t i = 0; i < w.length(); i++) {
    if (w[i] != '&') {
      r += w[i];
    } else if (i + 1 < w.length() && wxIsalnum(w[i + 1])) {
      continue;
    } else {
      r += "&&";
    }
  }
  return r;
}

namespace {

// A command's button picture; an empty bitmap when it has none.
wxBitmap Imagen_Boton(int comanda, bool marcado) {
  const wxBitmap b = Imagen_Comanda(comanda, marcado);
  if (b.IsOk()) return b;
  wxBitmap vacio(24, 24);
  return vacio;
}

}  // namespace

namespace {

// The standard actions a desktop names in its icon theme, by command.
struct TIconoTema {
  int comanda;
  const char* nombre;
};
const TIconoTema IconosTema[] = {
    {101, "zoom-in"}, {102, "zoom-out"}, {120, "zoom-original"}, {128, "view-fullscreen"},
    {132, "go-up"}, {133, "go-down"}, {134, "go-previous"}, {135, "go-next"},
    {136, "view-fullscreen"}, {304, "document-properties"}, {354, "document-properties"},
    {451, "document-properties"}, {501, "preferences-system"}, {502, "document-save"},
    {503, "document-new"}, {504, "document-print"}, {506, "application-exit"}, {554, "document-open"},
    {556, "document-open"}, {561, "preferences-system"}, {653, "document-properties"},
    {706, "media-playback-start"}, {707, "media-playback-pause"}, {708, "media-playback-stop"},
    {714, "media-seek-backward"}, {715, "media-seek-forward"}, {716, "media-skip-backward"},
    {717, "media-skip-forward"}, {751, "document-properties"}, {851, "document-properties"},
    {1301, "zoom-in"}, {1302, "zoom-out"}, {1311, "media-playback-stop"},
    {1312, "media-playback-start"}, {1313, "media-playback-pause"}, {1324, "zoom-in"},
    {1325, "zoom-out"}, {1355, "media-seek-backward"}, {1356, "media-seek-forward"},
    {1505, "help-browser"}, {1901, "edit-undo"}, {1902, "edit-redo"}, {1904, "edit-find"},
    {1906, "edit-copy"}, {1907, "edit-cut"}, {1908, "edit-paste"}, {2420, "audio-volume-muted"},
};

// The theme's picture of a name at 24 pixels: through the toolkit (the desktop's theme, Adwaita
// by default), then from the Tango theme the program installs, where the desktop has none.
wxBitmap Icono_Tema(const char* nombre) {
  wxBitmap b = wxArtProvider::GetBitmap(wxString::FromUTF8(nombre), wxART_TOOLBAR, wxSize(24, 24));
  if (b.IsOk()) return b;
  for (const char* carpeta : {"actions", "apps", "categories", "devices", "status", "places"}) {
    for (const char* tam : {"24x24", "22x22"}) {
      const wxString f = wxString::Format("/usr/share/icons/Tango/%s/%s/%s.png", tam, carpeta, nombre);
      if (!wxFileExists(f)) continue;
      wxImage im(f, wxBITMAP_TYPE_PNG);
      if (!im.IsOk()) continue;
      if (im.GetWidth() != 24) im.Rescale(24, 24, wxIMAGE_QUALITY_HIGH);
      return wxBitmap(im);
    }
  }
  return wxNullBitmap;
}

}  // namespace

const char* Nombre_Icono_Tema(int comanda) {
  for (const TIconoTema& t : IconosTema)
    if (t.comanda == comanda) return t.nombre;
  return nullptr;
}

wxBitmap Imagen_Comanda(int comanda, bool marcado) {
  // Each picture is asked of the theme once per run.
  static std::map<int, wxBitmap> tema;
  if (const char* nombre = Nombre_Icono_Tema(comanda)) {
    auto it = tema.find(comanda);
    if (it == tema.end()) it = tema.emplace(comanda, Icono_Tema(nombre)).first;
    if (it->second.IsOk()) return it->second;
  }
  const int i = IDiconComanda(comanda, marcado, false);
  wxImageList* lista = Form_Recursos ? Form_Recursos->ImagesBotones : nullptr;
  if (lista && i >= 0 && i < lista->GetImageCount()) return lista->GetBitmap(i);
  return wxNullBitmap;
}

int TMenuVarnoxisCreator::SaveCommandString(int comanda, const char* parametro) {
  if (!parametro || !*parametro) return comanda;
  for (size_t i = 0; i < pares.size(); i++) {
    if (pares[i].first == comanda && pares[i].second == parametro) return kPrimerIdParametro + (int)i;
  }
  pares.emplace_back(comanda, DString(parametro));
  return kPrimerIdParametro + (int)pares.size() - 1;
}

void TMenuVarnoxisCreator::GetCommandString(int& comanda, DString& parametro) const {
  const int i = comanda - kPrimerIdParametro;
  if (i < 0 || i >= (int)pares.size()) return;
  comanda = pares[i].first;
  parametro = pares[i].second;
}

void TMenuVarnoxisCreator::Anyade_Items(wxMenu* menu, const TVectorComandas& lista) {
  Configura_Submenu4(nullptr, menu, lista, false);
}

namespace {

TConfigRecent* Lista_Recent(int comanda) {
  switch (comanda) {
    case Command_Archivo_509: return &Config.RecentFiles.recent;
    case Command_Archivo_585: return &Config.Recent_Tracks;
    case Command_Archivo_586: return &Config.Recent_Maps;
    case Command_Archivo_587: return &Config.Recent_Wpts;
    case Command_Archivo_588: return &Config.Recent_Rtes;
    case Command_Archivo_589: return &Config.Recent_Dems;
  }
  return nullptr;
}

void Recent_Cambiada(void* contexto, TConfigRecent* lista) {
  static_cast<TMenuVarnoxisCreator*>(contexto)->OnMenuRecentChanged(nullptr, lista);
}

}  // namespace

void TMenuVarnoxisCreator::Configura_Submenu4(wxMenuBar* barra, wxMenu* menu, const TVectorComandas& lista,
                                              bool force) {
  bool separar = false;
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i)) continue;
    const TItemComanda& item = lista[i];
    if (item.comanda == TVectorComandas::SEPARADOR && !item.submenu) {
      // No separator opens a menu, follows another or ends it.
      separar = menu && menu->GetMenuItemCount() > 0;
      continue;
    }
    if (TConfigRecent* recent = menu ? Lista_Recent(item.comanda) : nullptr) {
      if (separar) menu->AppendSeparator();
      separar = false;
      // Every file of a kind's list is in the list of all files too: beside that list's block
      // a kind's list goes into a submenu of its own, so that no file stands twice in a menu.
      auto general = recientes.find(&Config.RecentFiles.recent);
      if (item.comanda != 509 && general != recientes.end() && general->second.menu.get() == menu) {
        auto* sub = new wxMenu;
        wxMenuItem* m = menu->Append(item.comanda, Texto_Item(item), sub);
        Enlaza_Recent(sub, recent);
        m->Enable(sub->GetMenuItemCount() > 0);
        continue;
      }
      Enlaza_Recent(menu, recent);
      continue;
    }
    int tipo = 0, valor = 0;
    bool enabled = true;
    const bool visible = Estado(item.comanda, item.parametro.c_str(), tipo, valor, enabled);
    const bool color = item.comanda == 711 && !item.parametro.strlen();
    const bool send_to = item.comanda == 2610;
    if (!force && !visible && !color && !send_to) continue;
    if (!menu && !item.submenu) continue;  // a plain item has no place at the top of a bar
    if (separar) menu->AppendSeparator();
    separar = false;
    if (menu && (color || send_to)) {
      auto* sub = new wxMenu;
      const int id = send_to ? SaveCommandString(item.comanda, item.parametro.c_str()) : item.comanda;
      if (send_to)
        Init_Menu_SendTo(sub, item.parametro.c_str());
      else
        Init_Menu_VColor(sub);
      menu->Append(id, Texto_Item(item), sub);
      continue;
    }
    if (item.submenu) {
      auto* sub = new wxMenu;
      Configura_Submenu4(nullptr, sub, *item.submenu, false);
      if (barra && sub->GetMenuItemCount() == 0) {
        // A menu of the bar whose commands all wait for their mode (polyline editing) shows
        // them by name, disabled, rather than opening empty.
        Configura_Submenu4(nullptr, sub, *item.submenu, true);
        Actu_Menu_Config(sub);
      }
      if (barra)
        barra->Append(sub, Texto_Item(item));
      else
        menu->Append(item.comanda, Texto_Item(item), sub);
      continue;
    }
    const int id = SaveCommandString(item.comanda, item.parametro.c_str());
    if (item.marcado) {
      // An item marked in its vector stays a checked check item whatever the state says.
      menu->AppendCheckItem(id, Texto_Item(item))->Check(true);
      marcados.insert(id);
      continue;
    }
    wxMenuItem* m = tipo == 1 ? menu->AppendCheckItem(id, Texto_Item(item)) : menu->Append(id, Texto_Item(item));
    if (tipo == 1 && valor) m->Check(true);
    if (!enabled) m->Enable(false);
  }
}

void TMenuVarnoxisCreator::Enlaza_Recent(wxMenu* menu, TConfigRecent* lista) {
  TBloqueRecent& b = recientes[lista];
  b.menu = menu;
  b.inicio = (int)menu->GetMenuItemCount();
  b.items = 0;
  b.orden = ++ultimo_orden;
  lista->Set_Menu(Recent_Cambiada, this);
  lista->Actu_Menu();
}

void TMenuVarnoxisCreator::OnMenuRecentChanged(wxMenu*, TConfigRecent* lista) {
  auto it = recientes.find(lista);
  if (it == recientes.end()) return;
  TBloqueRecent& b = it->second;
  wxMenu* menu = b.menu.get();
  if (!menu) return;
  const int total = (int)menu->GetMenuItemCount();
  if (b.inicio > total) b.inicio = total;
  if (b.inicio + b.items > total) b.items = total - b.inicio;
  int n = 0;
  for (int i = 0; i < TConfigRecent::NumEntradas; i++) {
    const DString nombre = (*lista)[i];
    if (!nombre.strlen()) continue;
    DString texto;
    texto << (i + 1) << " " << nombre.c_str();
    wxString w = wxString::FromUTF8(texto.c_str());
    if (w.empty()) w = wxString(texto.c_str(), wxConvISO8859_1);
    if (w.empty()) w = "!!!";
    w.Replace("&", "&&");
    if (n < b.items) {
      menu->FindItemByPosition(b.inicio + n)->SetItemLabel(w);
    } else {
      DString parametro;
      if (lista->Letra()) parametro << lista->Letra();
      parametro << i << i;
      const int id = SaveCommandString(510 + i, parametro.c_str());
      menu->Insert(b.inicio + n, id, w);
    }
    n++;
  }
  // A list that shrank leaves no stale names behind.
  for (int k = b.items - 1; k >= n; k--) menu->Destroy(menu->FindItemByPosition(b.inicio + k));
  // A list in a submenu of its own is offered only when it holds a file.
  if (wxMenu* padre = menu->GetParent())
    for (wxMenuItem* m : padre->GetMenuItems())
      if (m->GetSubMenu() == menu) m->Enable(n > 0);
  // Blocks of other lists further down the same menu move with the items.
  for (auto& o : recientes) {
    TBloqueRecent& c = o.second;
    if (&c == &b || c.menu.get() != menu) continue;
    if (c.inicio > b.inicio || (c.inicio == b.inicio && c.orden > b.orden)) c.inicio += n - b.items;
  }
  b.items = n;
}

void TMenuVarnoxisCreator::Init_Menu_VColor(TVectorComandas& lista) { CreaMenuColorVariable(lista); }

void TMenuVarnoxisCreator::Init_Menu_VColor(wxMenu* menu) {
  if (!menu) return;
  TVectorComandas lista;
  CreaMenuColorVariable(lista);
  Configura_Submenu4(nullptr, menu, lista, false);
}

void TMenuVarnoxisCreator::CreaMainMenu_WX(wxMenuBar* barra, const TVectorComandas& lista) {
  if (!barra) return;
  Configura_Submenu4(barra, nullptr, lista, true);
}

bool TMenuVarnoxisCreator::Estado(int comanda, const char* parametro, int& tipo, int& valor, bool& enabled) const {
  tipo = 0;
  valor = 0;
  enabled = true;
  bool visible = true;
  if (visor) visor->Obten_Estado_Boton_2(comanda, tipo, valor, visible, enabled, parametro);
  return visible;
}

int TMenuVarnoxisCreator::Actu_Menu_Config(wxMenu* menu) {
  if (!menu) return 0;
  int visibles = 0;
  for (size_t pos = 0; pos < menu->GetMenuItemCount(); pos++) {
    wxMenuItem* item = menu->FindItemByPosition(pos);
    if (item->IsSubMenu()) {
      visibles += Actu_Menu_Config(item->GetSubMenu());
      continue;
    }
    if (item->IsSeparator()) continue;
    int comanda = item->GetId();
    DString parametro;
    GetCommandString(comanda, parametro);
    int tipo = 0, valor = 0;
    bool enabled = true;
    const bool visible = Estado(comanda, parametro.c_str(), tipo, valor, enabled);
    if (visible) visibles++;
    // An item the viewer hides for now (kept in a menu that would be empty) cannot be chosen.
    enabled = enabled && visible;
    if (tipo == 1 && !item->IsCheckable() && !marcados.count(item->GetId())) {
      // The toolkit cannot turn a plain item into a check item: a check item of the same id
      // and text takes its place.
      const int id = item->GetId();
      const wxString texto = item->GetItemLabel();
      menu->Destroy(item);
      item = menu->Insert(pos, id, texto, "", wxITEM_CHECK);
    }
    if (item->IsEnabled() != enabled) item->Enable(enabled);
    if (marcados.count(item->GetId())) continue;
    if (tipo == 1 && item->IsChecked() != (valor != 0)) item->Check(valor != 0);
  }
  return visibles;
}

int TMenuVarnoxisCreator::Actu_Menu_Config(wxMenuBar* barra) {
  if (!barra) return 0;
  int visibles = 0;
  for (size_t i = 0; i < barra->GetMenuCount(); i++) visibles += Actu_Menu_Config(barra->GetMenu(i));
  return visibles;
}

void TMenuVarnoxisCreator::Crea_Botones(wxToolBar* barra, const TVectorComandas& lista, TVisor_Varnoxis* v) {
  if (!barra) return;
  if (v) visor = v;
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i)) continue;
    const TItemComanda& item = lista[i];
    if (item.comanda == TVectorComandas::SEPARADOR) {
      barra->AddSeparator();
      continue;
    }
    if (item.comanda == 111) {
      auto* escala = new wxComboBox(barra, 111, "", wxDefaultPosition, wxSize(90, -1));
      barra->AddControl(escala);
      continue;
    }
    int tipo = 0, valor = 0;
    bool enabled = true;
    Estado(item.comanda, nullptr, tipo, valor, enabled);
    const int id = SaveCommandString(item.comanda, item.parametro.c_str());
    barra->AddTool(id, Texto_Item(item), Imagen_Boton(item.comanda, valor != 0), Texto_Item(item),
                   tipo == 1 ? wxITEM_CHECK : wxITEM_NORMAL);
  }
  barra->Realize();
}

void TMenuVarnoxisCreator::Actu_Botones_Config(wxToolBar* barra, TVisor_Varnoxis* v) {
  if (!barra) return;
  if (v) visor = v;
  bool rehecha = false;
  for (size_t i = 0; i < barra->GetToolsCount(); i++) {
    wxToolBarToolBase* boton = barra->GetToolByPos((int)i);
    if (!boton || !boton->IsButton()) continue;
    const int id = boton->GetId();
    int comanda = id;
    DString parametro;
    GetCommandString(comanda, parametro);
    int tipo = 0, valor = 0;
    bool enabled = true;
    Estado(comanda, parametro.c_str(), tipo, valor, enabled);
    if (tipo == 1 && boton->GetKind() == wxITEM_NORMAL) {
      // A plain button cannot start toggling in place: a toggle button of the same id,
      // text and place replaces it.
      const wxString texto = boton->GetLabel();
      const wxString ayuda = boton->GetShortHelp();
      barra->DeleteToolByPos(i);
      boton = barra->InsertTool(i, id, texto, Imagen_Boton(comanda, valor != 0), wxNullBitmap, wxITEM_CHECK, ayuda);
      rehecha = true;
    }
    if (boton->IsEnabled() != enabled) barra->EnableTool(id, enabled);
    if (tipo == 1 && boton->CanBeToggled() && boton->IsToggled() != (valor != 0)) {
      barra->ToggleTool(id, valor != 0);
      // The picture follows the value when the command has one for each.
      if (IDiconComanda(comanda, true, false) != IDiconComanda(comanda, false, false))
        barra->SetToolNormalBitmap(id, Imagen_Boton(comanda, valor != 0));
    }
  }
  if (rehecha) barra->Realize();
  barra->Refresh(false);
}

void ExecContextMenu(wxWindow* ventana, const TVectorComandas& lista, const TPointIG& punto, TVisor_Varnoxis* v) {
  if (!ventana || lista.Numero() == 0) return;
  if (v) MenuVarnoM.visor = v;
  wxMenu menu;
  MenuVarnoM.Anyade_Items(&menu, lista);
  MenuVarnoM.Actu_Menu_Config(&menu);
  // The choice comes back to the window as a menu event of its id.
  if (punto.x == -1 && punto.y == -1)
    ventana->PopupMenu(&menu);
  else
    ventana->PopupMenu(&menu, punto.x, punto.y);
}
