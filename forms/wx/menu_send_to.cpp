/*
 * Carries an element through a menu parameter as text and builds the send-to menu from it.
 * Anyade_Command_Popup_SendTo writes "kind,id"; later Init_Menu_SendTo has Dispositivo_SendTo
 * parse it, Crea_Menu_Send_To list the commands, and MenuVarnoM turn the list into menu entries.
 * The viewer comes from MenuVarnoM: without one no device is found or listed, but the fixed
 * commands still appear.
 */
#include "forms/wx/menu_send_to.h"

#include <cstdlib>
#include <cstring>

#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/wx/wx_menu_varno.h"

void Anyade_Command_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, TTipoObjetoGPS tipo) {
  if (!e) return;
  // A kind of -1 asks for the element's own kind.
  if ((int)tipo == -1) tipo = (TTipoObjetoGPS)e->Tipo();
  DString parametro;
  parametro << (int)tipo << "," << (long long)e->Id_Ejecucion();
  menu.Anyade_Comanda(COMANDA_SEND_TO, nullptr, parametro.c_str());
}

TElementoGPS* Dispositivo_SendTo(const char* parametro, int& tipo) {
  // atoi stops at the comma, so "3,17" gives kind 3 and id 17. The kind is set even when null is
  // returned, and the menu can still be built from it.
  tipo = parametro ? std::atoi(parametro) : 0;
  const char* coma = parametro ? std::strchr(parametro, ',') : nullptr;
  if (!coma || coma == parametro) return nullptr;
  char* fin = nullptr;
  const unsigned long long id = std::strtoull(coma + 1, &fin, 10);
  // Refuses a missing number, zero, and anything over 32 bits, which the cast below would cut to
  // another element's id: 4294967297 would become 1.
  if (fin == coma + 1 || id == 0 || id > 0xFFFFFFFFull) return nullptr;
  TElementoGPS* e = TElementoGPS::Busca_Id_Ejecucion((uint32_t)id);
  // The table holds every living element; the viewer says whether it is still in its data.
  if (!e || !MenuVarnoM.visor || !Comun_Visor(MenuVarnoM.visor)->Verifica_Objeto(e)) return nullptr;
  return e->GetPadreTipo((TTipoObjetoGPS)43);
}

void Crea_Menu_Send_To(TVectorComandas& menu, int tipo, TElementoGPS* dispositivo) {
  static const int track[] = {756, 765, 580};
  static const int ruta[] = {855, 859, 580};
  static const int wpts[] = {454, 410, 580};
  // A kind other than 0, 1 or 3 leaves c null, and the loop then adds nothing.
  const int* c = tipo == 0 ? track : tipo == 1 ? ruta : tipo == 3 ? wpts : nullptr;
  for (int i = 0; c && i < 3; i++) menu.Anyade_Comanda(c[i]);
  // One entry per device but the element's own; each carries its node's id.
  TDatos_Varnoxis* datos = MenuVarnoM.visor ? Comun_Visor(MenuVarnoM.visor)->datos : nullptr;
  if (TListStorageElementsBase* lista = datos ? datos->GetStorage() : nullptr)
    lista->GetCommandsSendToDevice(menu, dispositivo);
  menu.Anyade_Comanda(Command_Popup_Archivo_Refrescar_Dispositivos);
}

void Init_Menu_SendTo(wxMenu* menu, const char* parametro) {
  if (!menu || !parametro || !*parametro) return;
  int tipo = 0;
  TElementoGPS* dispositivo = Dispositivo_SendTo(parametro, tipo);
  TVectorComandas lista;
  Crea_Menu_Send_To(lista, tipo, dispositivo);
  MenuVarnoM.CreaContextMenu_WX(menu, lista);
}

void Enlaza_Menu_SendTo() {
  Enlaza_Popup_SendTo([](TVectorComandas& menu, TElementoGPS* e, int tipo) {
    Anyade_Command_Popup_SendTo(menu, e, (TTipoObjetoGPS)tipo);
  });
}
