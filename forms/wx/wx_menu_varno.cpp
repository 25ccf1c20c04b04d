// Menus and tool-bar buttons from command vectors.
#include "forms/wx/wx_menu_varno.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/wfstream.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/comandas/ayuda_comandas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/submenus_comandas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/menu_send_to.h"
#include "forms/wx/wx_Recursos.h"

TMenuVarnoxisCreator MenuVarnoM;

namespace {

wxString Texto_Item_Varno(const TItemComanda& item) { return Etiqueta_Menu(item); }

// The command's one-line description: the frame shows an item's help in its status bar while
// the pointer is over the item.
wxMenuItem* Con_Ayuda(wxMenuItem* m, int comanda) {
  DString t;
  if (m && Ayuda_Comanda(comanda, t)) m->SetHelp(wxString::FromUTF8(t.c_str()));
  return m;
}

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

bool Mismos_Pixeles_Imagen(const wxImage& a, const wxImage& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha()) return false;
  const size_t n = (size_t)a.GetWidth() * a.GetHeight();
  if (std::memcmp(a.GetData(), b.GetData(), n * 3) != 0) return false;
  return !a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), n) == 0;
}

}  // namespace

bool Mismos_Pixeles(const wxBitmap& a, const wxBitmap& b) {
  return a.IsOk() && b.IsOk() && Mismos_Pixeles_Imagen(a.ConvertToImage(), b.ConvertToImage());
}

namespace {

// The toolkit reads its icon theme's index and caches at the first picture asked of it, on the
// main thread, before the first window shows. For each name and size the file the theme gave is
// kept in the settings folder (theme, name, size, the file's time and path, and the picture to
// read: the theme's file itself, or the toolkit's picture saved as PNG when it scaled the file);
// later starts read that picture. A changed theme, or a theme file changed or gone, asks the
// toolkit again.
struct TIconoFichero {
  long long mtime = 0;
  std::string origen, imagen;
};

struct TCacheIconos {
  bool leida = false;
  bool sin_toolkit = false;
  std::string tema;
  std::map<std::string, TIconoFichero> iconos;  // by "name TAB size"
};

TCacheIconos& Cache_Iconos() {
  static TCacheIconos c;
  return c;
}

std::string Carpeta_Cache_Iconos() {
  std::string f = TStringNomFitx::Ret_Path_AppData().c_str();
  if (f.empty()) return f;
  if (f.back() != '/') f += '/';
  return f;
}

// The icon theme the toolkit uses; empty when it cannot be asked.
std::string Tema_Iconos_Toolkit() {
  using TDefecto = void* (*)();
  using TPropiedad = void (*)(void*, const char*, ...);
  using TLibera = void (*)(void*);
  auto ajustes = reinterpret_cast<TDefecto>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
  auto propiedad = reinterpret_cast<TPropiedad>(dlsym(RTLD_DEFAULT, "g_object_get"));
  auto libera = reinterpret_cast<TLibera>(dlsym(RTLD_DEFAULT, "g_free"));
  if (!ajustes || !propiedad || !libera) return "";
  void* a = ajustes();
  if (!a) return "";
  char* nombre = nullptr;
  propiedad(a, "gtk-icon-theme-name", &nombre, nullptr);
  std::string r = nombre ? nombre : "";
  libera(nombre);
  return r;
}

// The file the toolkit's theme gives a name at a size; empty when it cannot be asked.
std::string Fichero_Icono_Toolkit(const char* nombre, int tam) {
  using TDefecto = void* (*)();
  using TBusca = void* (*)(void*, const char*, int, int);
  using TFichero = const char* (*)(void*);
  using TLibera = void (*)(void*);
  auto tema = reinterpret_cast<TDefecto>(dlsym(RTLD_DEFAULT, "gtk_icon_theme_get_default"));
  auto busca = reinterpret_cast<TBusca>(dlsym(RTLD_DEFAULT, "gtk_icon_theme_lookup_icon"));
  auto fichero = reinterpret_cast<TFichero>(dlsym(RTLD_DEFAULT, "gtk_icon_info_get_filename"));
  auto libera = reinterpret_cast<TLibera>(dlsym(RTLD_DEFAULT, "g_object_unref"));
  if (!tema || !busca || !fichero || !libera) return "";
  void* t = tema();
  void* info = t ? busca(t, nombre, tam, 0) : nullptr;
  if (!info) return "";
  const char* f = fichero(info);
  std::string r = f ? f : "";
  libera(info);
  return r;
}

long long Tiempo_Fichero(const std::string& f) {
  struct stat st;
  if (f.empty() || ::stat(f.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

std::string Clave_Icono(const char* nombre, int tam) { return std::string(nombre) + '\t' + std::to_string(tam); }

void Lee_Cache_Iconos(TCacheIconos& c) {
  c.leida = true;
  c.tema = Tema_Iconos_Toolkit();
  if (c.tema.empty()) {
    c.sin_toolkit = true;
    return;
  }
  std::ifstream f(Carpeta_Cache_Iconos() + "theme_icons.cache");
  std::string linea;
  // theme TAB name TAB size TAB time TAB theme file TAB picture; other themes' lines are not ours.
  while (std::getline(f, linea)) {
    std::vector<std::string> campos;
    std::stringstream ss(linea);
    std::string campo;
    while (std::getline(ss, campo, '\t')) campos.push_back(campo);
    if (campos.size() != 6 || campos[0] != c.tema || campos[4].empty() || campos[5].empty()) continue;
    TIconoFichero i;
    try {
      i.mtime = std::stoll(campos[3]);
    } catch (const std::exception&) {
      continue;
    }
    i.origen = campos[4];
    i.imagen = campos[5];
    c.iconos[campos[1] + '\t' + campos[2]] = i;
  }
}

void Escribe_Cache_Iconos(const TCacheIconos& c) {
  const std::string carpeta = Carpeta_Cache_Iconos();
  if (carpeta.empty()) return;
  const std::string destino = carpeta + "theme_icons.cache", tmp = destino + ".tmp";
  {
    std::ofstream f(tmp, std::ios::trunc);
    if (!f) return;
    for (const auto& [clave, i] : c.iconos)
      f << c.tema << '\t' << clave << '\t' << i.mtime << '\t' << i.origen << '\t' << i.imagen << '\n';
    f.flush();
    if (!f) {
      f.close();
      std::remove(tmp.c_str());
      return;
    }
  }
  if (std::rename(tmp.c_str(), destino.c_str()) != 0) std::remove(tmp.c_str());
}

// The picture of a PNG file of the size asked, with its alpha; a null bitmap for anything else.
wxBitmap Lee_Icono_Fichero(const std::string& ruta, int tam) {
  if (ruta.size() < 4 || ruta.compare(ruta.size() - 4, 4, ".png") != 0) return wxNullBitmap;
  wxLogNull sin_avisos;
  wxFileInputStream entrada(wxString::FromUTF8(ruta.c_str()));
  if (!entrada.IsOk()) return wxNullBitmap;
  // The header's size is checked before anything is decoded: the cache names any file.
  unsigned char cab[24];
  if (entrada.Read(cab, sizeof cab).LastRead() != sizeof cab || std::memcmp(cab + 12, "IHDR", 4) != 0)
    return wxNullBitmap;
  auto Be32 = [&](int i) { return (uint32_t)cab[i] << 24 | (uint32_t)cab[i + 1] << 16 | (uint32_t)cab[i + 2] << 8 | cab[i + 3]; };
  if (Be32(16) != (uint32_t)tam || Be32(20) != (uint32_t)tam || entrada.SeekI(0) != 0) return wxNullBitmap;
  // The toolkit's own PNG reader, whether or not the program registered it for its pictures.
  wxPNGHandler png;
  wxImage im;
  if (!png.LoadFile(&im, entrada, false) || !im.IsOk() || im.GetWidth() != tam || im.GetHeight() != tam ||
      !im.HasAlpha())
    return wxNullBitmap;
  return wxBitmap(im);
}

// The toolkit's picture saved beside the cache, replacing an older one through a temporary file.
std::string Guarda_Icono(const wxBitmap& b, const char* nombre, int tam) {
  const std::string carpeta = Carpeta_Cache_Iconos();
  if (carpeta.empty()) return "";
  const std::string destino = carpeta + "theme_icons/" + nombre + "-" + std::to_string(tam) + ".png";
  const std::string tmp = destino + ".tmp";
  wxLogNull sin_avisos;
  if (!wxDirExists(wxString::FromUTF8((carpeta + "theme_icons").c_str())) &&
      !wxMkdir(wxString::FromUTF8((carpeta + "theme_icons").c_str())))
    return "";
  bool ok = false;
  {
    wxFileOutputStream salida(wxString::FromUTF8(tmp.c_str()));
    wxPNGHandler png;
    wxImage im = b.ConvertToImage();
    ok = salida.IsOk() && im.IsOk() && png.SaveFile(&im, salida, false) && salida.Close();
  }
  if (ok) ok = std::rename(tmp.c_str(), destino.c_str()) == 0;
  if (!ok) {
    std::remove(tmp.c_str());
    return "";
  }
  return destino;
}

}  // namespace

// A theme icon by name at a size, as the toolkit's art provider gives it for that kind of
// control; from the settings folder's copy when the theme's file is unchanged.
wxBitmap Icono_Tema_Cacheado(const char* nombre, int tam, const wxString& cliente) {
  TCacheIconos& c = Cache_Iconos();
  if (!c.leida) Lee_Cache_Iconos(c);
  const std::string clave = Clave_Icono(nombre, tam);
  if (!c.sin_toolkit) {
    auto it = c.iconos.find(clave);
    if (it != c.iconos.end() && Tiempo_Fichero(it->second.origen) == it->second.mtime) {
      wxBitmap b = Lee_Icono_Fichero(it->second.imagen, tam);
      if (b.IsOk()) return b;
    }
  }
  wxBitmap b = wxArtProvider::GetBitmap(wxString::FromUTF8(nombre), cliente, wxSize(tam, tam));
  if (!b.IsOk() || c.sin_toolkit) return b;
  // Kept only when the picture read back is the toolkit's, pixel for pixel.
  const std::string origen = Fichero_Icono_Toolkit(nombre, tam);
  const long long t = Tiempo_Fichero(origen);
  std::string imagen;
  if (t >= 0) {
    if (Mismos_Pixeles(Lee_Icono_Fichero(origen, tam), b)) {
      imagen = origen;
    } else {
      imagen = Guarda_Icono(b, nombre, tam);
      if (!imagen.empty() && !Mismos_Pixeles(Lee_Icono_Fichero(imagen, tam), b)) imagen.clear();
    }
  }
  auto it = c.iconos.find(clave);
  if (!imagen.empty()) {
    if (it == c.iconos.end() || it->second.origen != origen || it->second.imagen != imagen || it->second.mtime != t) {
      c.iconos[clave] = TIconoFichero{t, origen, imagen};
      Escribe_Cache_Iconos(c);
    }
  } else if (it != c.iconos.end()) {
    c.iconos.erase(it);
    Escribe_Cache_Iconos(c);
  }
  return b;
}

namespace {

// The theme's picture of a name at 24 pixels: through the toolkit (the desktop's theme, Adwaita
// by default), then from the Tango theme the program installs, where the desktop has none.
wxBitmap Icono_Tema(const char* nombre) {
  wxBitmap b = Icono_Tema_Cacheado(nombre, 24, wxART_TOOLBAR);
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
  // The standard action a desktop names in its icon theme: a column of the command's row.
  const TFilaComanda* f = Fila_Comanda(comanda);
  return f && f->tema && *f->tema ? f->tema : nullptr;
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

namespace {
// The commands whose items have shown a reason for their help: enabled again, they get their
// description back.
std::set<int>& Comandas_Con_Motivo() {
  static std::set<int> r;
  return r;
}
}  // namespace

void TMenuVarnoxisCreator::Anyade_Items(wxMenu* menu, const TVectorComandas& lista) {
  Configura_Submenu4(nullptr, menu, lista, false);
  if (menu) Ayuda_En_Barra_Estado(*menu);
}

// The frame shows a menu bar item's help by itself but looks for it in its own bar only: a
// popup's items put theirs in the main window's status bar themselves, and the text that was
// there comes back when the menu closes.
void Ayuda_En_Barra_Estado(wxMenu& menu) {
  auto antes = std::make_shared<wxString>();
  auto guardado = std::make_shared<bool>(false);
  auto barra = [] {
    auto* marco = wxTheApp ? wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame) : nullptr;
    return marco ? marco->GetStatusBar() : nullptr;
  };
  wxMenu* m = &menu;
  menu.Bind(wxEVT_MENU_HIGHLIGHT, [m, antes, guardado, barra](wxMenuEvent& e) {
    wxStatusBar* sb = barra();
    if (!sb) return;
    if (!*guardado) *antes = sb->GetStatusText(0);
    *guardado = true;
    const wxMenuItem* it = e.GetMenuId() >= 0 ? m->FindItem(e.GetMenuId()) : nullptr;
    sb->SetStatusText(it ? it->GetHelp() : wxString(), 0);
  });
  menu.Bind(wxEVT_MENU_CLOSE, [antes, guardado, barra](wxMenuEvent& e) {
    e.Skip();
    wxStatusBar* sb = barra();
    if (*guardado && sb) sb->SetStatusText(*antes, 0);
    *guardado = false;
  });
}

namespace {

TConfigRecent* Lista_Recent(int comanda) {
  switch (comanda) {
    case Command_Archivo_RecentFiles: return &Config.files.RecentFiles.recent;
    case Command_Archivo_RecentFiles_Tracks: return &Config.files.Recent_Tracks;
    case Command_Archivo_RecentFiles_Maps: return &Config.files.Recent_Maps;
    case Command_Archivo_RecentFiles_Wpts: return &Config.files.Recent_Wpts;
    case Command_Archivo_RecentFiles_Rtes: return &Config.files.Recent_Rtes;
    case Command_Archivo_RecentFiles_Dems: return &Config.files.Recent_Dems;
    // The tracks menu's own entry to the recent tracks.
    case Command_Vuelos_Tracks_Recientes: return &Config.files.Recent_Tracks;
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
      bool junto_general = false;
      auto general = recientes.equal_range(&Config.files.RecentFiles.recent);
      for (auto g = general.first; g != general.second; ++g) junto_general = junto_general || g->second.menu.get() == menu;
      // Outside the file menu a list has a submenu of its own too, under its command's name.
      if (item.comanda != Command_Archivo_RecentFiles &&
          (junto_general || item.comanda == Command_Vuelos_Tracks_Recientes)) {
        auto* sub = new wxMenu;
        wxMenuItem* m = Con_Ayuda(menu->Append(item.comanda, Texto_Item_Varno(item), sub), item.comanda);
        Enlaza_Recent(sub, recent);
        m->Enable(sub->GetMenuItemCount() > 0);
        continue;
      }
      Enlaza_Recent(menu, recent);
      continue;
    }
    int tipo = 0, valor = 0;
    bool enabled = true;
    const bool visible = Estado_Item(item, tipo, valor, enabled);
    const bool color = item.comanda == Command_Vuelos_ColorVariable && !item.parametro.strlen();
    const bool send_to = item.comanda == Command_Popup_Archivo_Send_To;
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
      Con_Ayuda(menu->Append(id, Texto_Item_Varno(item), sub), item.comanda);
      continue;
    }
    if (item.submenu) {
      auto* sub = new wxMenu;
      if (barra && pendientes_barra) {
        // Its title now, its items later.
        barra->Append(sub, Texto_Item_Varno(item));
        pendientes_barra->push_back({sub, item.submenu});
        Fija_Estados(*item.submenu);
        continue;
      }
      Configura_Submenu4(nullptr, sub, *item.submenu, false);
      if (barra && sub->GetMenuItemCount() == 0) {
        // A menu of the bar whose commands all wait for their mode (polyline editing) shows
        // them by name, disabled, rather than opening empty.
        Configura_Submenu4(nullptr, sub, *item.submenu, true);
        Actu_Menu_Config(sub);
      }
      if (barra)
        barra->Append(sub, Texto_Item_Varno(item));
      else
        Con_Ayuda(menu->Append(item.comanda, Texto_Item_Varno(item), sub), item.comanda);
      continue;
    }
    const int id = SaveCommandString(item.comanda, item.parametro.c_str());
    if (item.marcado) {
      // An item marked in its vector stays a checked check item whatever the state says.
      Con_Ayuda(menu->AppendCheckItem(id, Texto_Item_Varno(item)), item.comanda)->Check(true);
      marcados.insert(id);
      continue;
    }
    wxMenuItem* m = Con_Ayuda(
        tipo == 1 ? menu->AppendCheckItem(id, Texto_Item_Varno(item)) : menu->Append(id, Texto_Item_Varno(item)),
        item.comanda);
    if (tipo == 1 && valor) m->Check(true);
    if (!enabled) {
      m->Enable(false);
      // A popup's greyed item says what it waits for, as the menu bar's do.
      DString motivo;
      if (visor && Comun_Visor(visor)->Motivo_Desactivada((TComandasVarnoxis)item.comanda, motivo, item.parametro.c_str()) &&
          motivo.strlen()) {
        m->SetHelp(wxString::FromUTF8(motivo.c_str()));
        Comandas_Con_Motivo().insert(item.comanda);
      }
    }
  }
}

void TMenuVarnoxisCreator::Enlaza_Recent(wxMenu* menu, TConfigRecent* lista) {
  // One block per menu that shows the list: a menu rebuilt takes the place of one deleted.
  TBloqueRecent* libre = nullptr;
  auto rango = recientes.equal_range(lista);
  for (auto it = rango.first; it != rango.second; ++it)
    if (!libre && (!it->second.menu.get() || it->second.menu.get() == menu)) libre = &it->second;
  TBloqueRecent& b = libre ? *libre : recientes.emplace(lista, TBloqueRecent())->second;
  b.menu = menu;
  b.inicio = (int)menu->GetMenuItemCount();
  b.items = 0;
  b.orden = ++ultimo_orden;
  lista->Set_Menu(Recent_Cambiada, this);
  lista->Actu_Menu();
}

void TMenuVarnoxisCreator::OnMenuRecentChanged(wxMenu*, TConfigRecent* lista) {
  auto rango = recientes.equal_range(lista);
  for (auto it = rango.first; it != rango.second; ++it) Actualiza_Bloque_Recent(it->second, lista);
}

void TMenuVarnoxisCreator::Actualiza_Bloque_Recent(TBloqueRecent& b, TConfigRecent* lista) {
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
      const int id = SaveCommandString(Command_Archivo_RecentFiles_Primero + i, parametro.c_str());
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

void TMenuVarnoxisCreator::CreaMainMenu_WX(wxMenuBar* barra, const TVectorComandas& lista,
                                           std::vector<TMenuPendiente>& pendientes) {
  if (!barra) return;
  pendientes_barra = &pendientes;
  Configura_Submenu4(barra, nullptr, lista, true);
  pendientes_barra = nullptr;
}

void TMenuVarnoxisCreator::Completa_Menu_Barra(const TMenuPendiente& p) {
  if (!p.menu || !p.lista) return;
  con_estados_fijados = true;
  Configura_Submenu4(nullptr, p.menu, *p.lista, false);
  if (p.menu->GetMenuItemCount() == 0) {
    // As a menu of the bar made at once: all its commands waiting for their mode, by name.
    Configura_Submenu4(nullptr, p.menu, *p.lista, true);
    con_estados_fijados = false;
    Actu_Menu_Config(p.menu);
  }
  con_estados_fijados = false;
}

void TMenuVarnoxisCreator::Fija_Estados(const TVectorComandas& lista) {
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i)) continue;
    const TItemComanda& item = lista[i];
    if (item.submenu) Fija_Estados(*item.submenu);
    if (item.comanda == TVectorComandas::SEPARADOR && !item.submenu) continue;
    TEstadoFijado e;
    e.visible = Estado(item.comanda, item.parametro.c_str(), e.tipo, e.valor, e.enabled);
    estados_fijados[&item] = e;
  }
}

bool TMenuVarnoxisCreator::Estado_Item(const TItemComanda& item, int& tipo, int& valor, bool& enabled) const {
  if (con_estados_fijados) {
    auto f = estados_fijados.find(&item);
    if (f != estados_fijados.end()) {
      tipo = f->second.tipo;
      valor = f->second.valor;
      enabled = f->second.enabled;
      return f->second.visible;
    }
  }
  return Estado(item.comanda, item.parametro.c_str(), tipo, valor, enabled);
}

bool TMenuVarnoxisCreator::Estado(int comanda, const char* parametro, int& tipo, int& valor, bool& enabled) const {
  tipo = 0;
  valor = 0;
  enabled = true;
  bool visible = true;
  if (visor) Comun_Visor(visor)->Obten_Estado_Boton_2(comanda, tipo, valor, visible, enabled, parametro);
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
    // A greyed item says what it waits for; enabled again it describes itself.
    std::set<int>& con_motivo = Comandas_Con_Motivo();
    DString ayuda;
    if (!enabled && visor && Comun_Visor(visor)->Motivo_Desactivada((TComandasVarnoxis)comanda, ayuda, parametro.c_str())) {
      con_motivo.insert(comanda);
      item->SetHelp(wxString::FromUTF8(ayuda.c_str()));
    } else if (con_motivo.count(comanda)) {
      if (!Ayuda_Comanda(comanda, ayuda)) ayuda = "";
      item->SetHelp(wxString::FromUTF8(ayuda.c_str() ? ayuda.c_str() : ""));
    }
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
    if (item.comanda == Command_Vistas_Combo_Escala) {
      auto* escala = new wxComboBox(barra, 111, "", wxDefaultPosition, wxSize(90, -1));
      barra->AddControl(escala);
      continue;
    }
    int tipo = 0, valor = 0;
    bool enabled = true;
    Estado(item.comanda, nullptr, tipo, valor, enabled);
    const int id = SaveCommandString(item.comanda, item.parametro.c_str());
    barra->AddTool(id, Texto_Item_Varno(item), Imagen_Boton(item.comanda, valor != 0), Texto_Item_Varno(item),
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
