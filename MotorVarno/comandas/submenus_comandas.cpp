// Menus generated when they are shown.
#include "MotorVarno/comandas/submenus_comandas.h"

#include <atomic>
#include <cstring>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"

namespace {

std::atomic<void (*)(Vector<TCampoColorear>&)> campos_colorear{nullptr};

// A dictionary text as it stands (menus drop the mnemonic marks when they show it).
DString Texto(const char* seccion, int n) {
  DString t;
  TIdiomaSeccion* s = PtrIdiomaDef ? PtrIdiomaDef->Seccion_Nombre(seccion) : nullptr;
  if (s) t = (*s)[n].c_str();
  if (std::strcmp(t.c_str(), "_???_") == 0) t = "";
  return t;
}

DString Numero(int n) {
  DString t;
  t << n;
  return t;
}

}  // namespace

void Enlaza_Campos_Colorear(void (*f)(Vector<TCampoColorear>& campos)) { campos_colorear.store(f); }

void CreaMenuContextualToolBar(ETipoComandasVarnoxis tipo, TVectorComandas& menu, TComandasVarnoxis comanda,
                               const char* parametro) {
  if (tipo != TipoComandas_Menu_Boton) {
    menu.Anyade_Comanda(3020, Texto("Menu", 142).c_str(), Numero(tipo).c_str());
    return;
  }
  if (comanda == -1) return;
  menu.Anyade_Comanda(comanda, true, Texto("Menu", 138).c_str(), parametro, nullptr, -1, false);
  menu.Anyade_Comanda(2620, Texto("Windows", 15).c_str(), parametro);
  menu.Anyade_Comanda(2609, Texto("DirizAVE", 181).c_str(), parametro);
}

void CreaMenuRecent(TVectorComandas& menu, TConfigRecent* lista) {
  if (!lista) return;
  lista->ReadRecents();
  char letra = lista->Letra();
  for (int i = 0; i < TConfigRecent::NumEntradas; i++) {
    DString fichero = (*lista)[i];
    if (!fichero.strlen()) continue;
    DString nombre, parametro;
    nombre << (i + 1) << " " << fichero.c_str();
    const char codigo[2] = {letra, 0};
    parametro << codigo;
    parametro << i << i;
    menu.Anyade_Comanda(510 + i, nombre.c_str(), parametro.c_str());
  }
}

void CreaMenuColorVariable(TVectorComandas& menu) {
  if (Config.Campos_Colorear.Get() != -1) menu.Anyade_Comanda(723);
  menu.Anyade_Comanda(711, false, Texto("Menu", 66).c_str(), "-1", ".campo0", -1, false);
  void (*f)(Vector<TCampoColorear>&) = campos_colorear.load();
  if (!f) return;
  Vector<TCampoColorear> campos(0, 20);
  f(campos);
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    DString icono(".campo");
    icono << campos[i].icono;
    menu.Anyade_Comanda(711, false, campos[i].nombre.c_str(), Numero(campos[i].campo).c_str(), icono.c_str(), -1,
                        false);
  }
}

void ObtenSubMenu_Boton(TComandasVarnoxis comanda, const char* parametro, TVectorComandas& menu) {
  (void)parametro;
  switch (comanda) {
    case 106: {
      static const int textos[] = {75, 76, 77, 334};
      for (int i = 0; i < 4; i++)
        menu.Anyade_Comanda(106, false, Texto("DirizAVE", textos[i]).c_str(), Numero(i + 1).c_str(), "0", -1, false);
      break;
    }
    case 301:
    case 586: CreaMenuRecent(menu, &Config.Recent_Maps); break;
    case 305:
      for (int c : {305, 310}) {
        DString t;
        NomComanda(c, t, nullptr);
        menu.Anyade_Comanda(c, t.c_str(), nullptr);
      }
      break;
    case 402:
    case 587: CreaMenuRecent(menu, &Config.Recent_Wpts); break;
    case 509: CreaMenuRecent(menu, &Config.RecentFiles.recent); break;
    case 585:
    case 701: CreaMenuRecent(menu, &Config.Recent_Tracks); break;
    case 588:
    case 801: CreaMenuRecent(menu, &Config.Recent_Rtes); break;
    case 589: CreaMenuRecent(menu, &Config.Recent_Dems); break;
    case 704: {
      DString nombre = Texto("Vuelos", 133);
      TStringNomFitx libro(Config.Logbook_Name.c_str());
      nombre << "  " << libro.nom_fitx_ext().c_str();
      menu.Anyade_Comanda(704, nombre.c_str(), nullptr);
      menu.Anyade_Comanda(718);
      menu.Anyade_Comanda(705);
      break;
    }
    case 711: CreaMenuColorVariable(menu); break;
    case 1310: {
      static const int textos[] = {76, 78, 79, 103, 104};
      static const char* const parametros[] = {"0", "2", "3", "4", "5"};
      for (int i = 0; i < 5; i++) menu.Anyade_Comanda(1310, Texto("Relieves", textos[i]).c_str(), parametros[i]);
      break;
    }
    case 1315: {
      static const char* const factores[] = {"1.0x", "1.5x", "2.0x", "3.0x", "4.0x", "5.0x"};
      for (const char* f : factores) menu.Anyade_Comanda(1315, f, f);
      break;
    }
    default: break;
  }
}
