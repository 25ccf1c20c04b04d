// Menus generated when they are shown.
#include "MotorVarno/comandas/submenus_comandas.h"

#include <atomic>
#include <cstring>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_logbook.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"

namespace {

// Null until start-up binds it; the variable-colour menu then shows just its fixed entries.
std::atomic<void (*)(Vector<TCampoColorear>&)> campos_colorear{nullptr};

// A dictionary text as it stands (menus drop the mnemonic marks when they show it).
DString Texto(const char* seccion, int n) {
  return DString(Texto_Diccionario(seccion, n, ""));
}

DString Numero(int n) {
  DString t;
  t << n;
  return t;
}

}  // namespace

void Enlaza_Campos_Colorear(void (*f)(Vector<TCampoColorear>& campos)) { campos_colorear.store(f); }

// For a bar it adds one edit entry whose parameter is the kind as text, so tipo 3 gives "3". For a
// favourites button it adds three entries that carry the button's own parameter.
void CreaMenuContextualToolBar(ETipoComandasVarnoxis tipo, TVectorComandas& menu, TComandasVarnoxis comanda,
                               const char* parametro) {
  if (tipo != TipoComandas_Menu_Boton) {
    menu.Anyade_Comanda(Command_Options_Edit_Commands, Texto("Menu", 142).c_str(), Numero(tipo).c_str());
    return;
  }
  // No button under the click: nothing is appended.
  if (comanda == -1) return;
  // Marked as the default item, because it does the same as clicking the button: same command,
  // same parameter.
  menu.Anyade_Comanda(comanda, true, Texto("Menu", 138).c_str(), parametro, nullptr, -1, false);
  menu.Anyade_Comanda(Command_Popup_Archivo_QuitarFavorito, Texto("Windows", 15).c_str(), parametro);
  menu.Anyade_Comanda(Command_Popup_Archivo_FileExplorer, Texto("DirizAVE", 181).c_str(), parametro);
}

void CreaMenuRecent(TVectorComandas& menu, TConfigRecent* lista) {
  if (!lista) return;
  // The list is read again each time the menu is shown, before its letter and entries are used.
  lista->ReadRecents();
  char letra = lista->Letra();
  for (int i = 0; i < TConfigRecent::NumEntradas; i++) {
    DString fichero = (*lista)[i];
    // An empty slot is skipped but keeps its number: with slot 1 empty the menu shows 1 and then
    // 3, so label, command and parameter still point at the same slot.
    if (!fichero.strlen()) continue;
    DString nombre, parametro;
    nombre << (i + 1) << " " << fichero.c_str();
    const char codigo[2] = {letra, 0};
    parametro << codigo;
    // The parameter is the list's letter and the index twice: letter M and i = 2 give "M22", under
    // the label "3 ..." and command Command_Archivo_RecentFiles_Primero + 2.
    parametro << i << i;
    menu.Anyade_Comanda(Command_Archivo_RecentFiles_Primero + i, nombre.c_str(), parametro.c_str());
  }
}

void CreaMenuColorVariable(TVectorComandas& menu) {
  if (Config.campos.Campos_Colorear.Get() != -1) menu.Anyade_Comanda(Command_Vuelos_Show_DialogFixVColor);
  // The entry with field "-1" is added before the hook is looked at, so it is there even when
  // nobody lists fields.
  menu.Anyade_Comanda(Command_Vuelos_ColorVariable, false, Texto("Menu", 66).c_str(), "-1", ".campo0", -1, false);
  // Loaded once, so that the pointer tested is the one called.
  void (*f)(Vector<TCampoColorear>&) = campos_colorear.load();
  if (!f) return;
  Vector<TCampoColorear> campos(0, 20);
  f(campos);
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    DString icono(".campo");
    // Icon 7 becomes ".campo7", the same form as the fixed entry's ".campo0".
    icono << campos[i].icono;
    menu.Anyade_Comanda(Command_Vuelos_ColorVariable, false, campos[i].nombre.c_str(),
                        Numero(campos[i].campo).c_str(), icono.c_str(), -1, false);
  }
}

// Entries go after whatever menu already holds; nothing is cleared here.
void ObtenSubMenu_Boton(TComandasVarnoxis comanda, const char* parametro, TVectorComandas& menu) {
  (void)parametro;
  switch (comanda) {
    case Command_Vistas_Centrar: {
      // The position in this table sets the parameter: text 75 goes with "1" and text 334 with
      // "4", so reordering the texts changes what each entry does.
      static const int textos[] = {75, 76, 77, 334};
      for (int i = 0; i < 4; i++)
        menu.Anyade_Comanda(Command_Vistas_Centrar, false, Texto("DirizAVE", textos[i]).c_str(), Numero(i + 1).c_str(),
                            "0", -1, false);
      break;
    }
    case Command_Mapas_Abrir:
    case Command_Archivo_RecentFiles_Maps: CreaMenuRecent(menu, &Config.files.Recent_Maps); break;
    case Command_Mapas_Abrir_Index:
      // Both entries are named by NomComanda, so their texts follow the commands' own.
      for (int c : {Command_Mapas_Abrir_Index, Command_Mapas_Define_Index}) {
        DString t;
        NomComanda(c, t, nullptr);
        menu.Anyade_Comanda(c, t.c_str(), nullptr);
      }
      break;
    case Command_Waypoints_Abrir:
    case Command_Archivo_RecentFiles_Wpts: CreaMenuRecent(menu, &Config.files.Recent_Wpts); break;
    case Command_Archivo_RecentFiles: CreaMenuRecent(menu, &Config.files.RecentFiles.recent); break;
    case Command_Archivo_RecentFiles_Tracks:
    case Command_Vuelos_Abrir: CreaMenuRecent(menu, &Config.files.Recent_Tracks); break;
    case Command_Archivo_RecentFiles_Rtes:
    case Command_Rutas_Abrir: CreaMenuRecent(menu, &Config.files.Recent_Rtes); break;
    case Command_Archivo_RecentFiles_Dems: CreaMenuRecent(menu, &Config.files.Recent_Dems); break;
    case Command_Vuelos_Libro_Vuelos: {
      DString nombre = Texto("Vuelos", 133);
      TStringNomFitx libro(Config.logbook.Logbook_Name.c_str());
      // The label is the dictionary text, two spaces and the logbook's file name without its
      // folder.
      nombre << "  " << libro.nom_fitx_ext().c_str();
      menu.Anyade_Comanda(Command_Vuelos_Libro_Vuelos, nombre.c_str(), nullptr);
      menu.Anyade_Comanda(Command_Vuelos_Tracks_Recientes);
      menu.Anyade_Comanda(Command_Vuelos_Anyadir_a_Libro);
      break;
    }
    case Command_Vuelos_ColorVariable: CreaMenuColorVariable(menu); break;
    case Command_Vistas3D_Combo_Tipo_Textura: {
      // Paired by index with parametros: text 78 sends "2". The parameters skip "1", so they
      // cannot be worked out from i.
      static const int textos[] = {76, 78, 79, 103, 104};
      static const char* const parametros[] = {"0", "2", "3", "4", "5"};
      for (int i = 0; i < 5; i++)
        menu.Anyade_Comanda(Command_Vistas3D_Combo_Tipo_Textura, Texto("Relieves", textos[i]).c_str(), parametros[i]);
      break;
    }
    case Command_Vistas3D_Barra_EscalaZ: {
      static const char* const factores[] = {"1.0x", "1.5x", "2.0x", "3.0x", "4.0x", "5.0x"};
      // One string is both the label and the parameter, so changing how a factor looks also
      // changes what the command receives.
      for (const char* f : factores) menu.Anyade_Comanda(Command_Vistas3D_Barra_EscalaZ, f, f);
      break;
    }
    default: break;
  }
}
