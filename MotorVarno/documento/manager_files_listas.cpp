/*
 * Supplies the folder nodes for the waypoint and route lists and gives each an open-file entry in
 * its context menu. Enlaza_Gestores_Listas hands Crea_Gestor to the node hook; from then on the
 * object type picks the class.
 */
#include "MotorVarno/documento/manager_files_listas.h"

#include <sys/stat.h>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/comandas/comandas.h"

namespace {

const int kComandaAbrirFicheroBalizas = 413;
const int kComandaAbrirFicheroRutas = 803;

bool Es_Carpeta(const TStringNomFitx& nombre) {
  struct stat st;
  return stat(nombre.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Tracks get the plain base node, the other two types a derived one. A type outside these three
// yields nullptr.
TElementoGPS* Crea_Gestor(TElementoGPS* lista, TTipoObjetoGPS tipo) {
  if (tipo == TIPO_OBJ_BALIZAS) return new TManagerFilesWpts(lista);
  if (tipo == TIPO_OBJ_RUTA) return new TManagerFilesRtes(lista);
  if (tipo == TIPO_OBJ_TRACK) return new TManagerFilesMain(lista, TIPO_OBJ_TRACK);
  return nullptr;
}

}  // namespace

bool TManagerFilesWpts::ValidateFile(const TStringNomFitx& fichero) {
  if (!filtro || Es_Carpeta(fichero)) return true;
  return TBalizas::ScanIfFileIsGeoCache(fichero);
}

bool TManagerFilesWpts::SetMenuPopup2(TVectorComandas& menu, EFlagsContextMenuElemGPS flags,
                                      int, TManagerFiles&) {
  // With bit 0x08 set the menu is left untouched and the answer is false: flags 0x0C adds nothing,
  // 0x04 adds the command.
  if (flags & 0x08) return false;
  menu.Anyade_Comanda(kComandaAbrirFicheroBalizas);
  return true;
}

bool TManagerFilesRtes::SetMenuPopup2(TVectorComandas& menu, EFlagsContextMenuElemGPS flags,
                                      int, TManagerFiles&) {
  if (flags & 0x08) return false;
  menu.Anyade_Comanda(kComandaAbrirFicheroRutas);
  return true;
}

void Enlaza_Gestores_Listas() { Enlaza_Crea_Gestor_Ficheros(Crea_Gestor); }
