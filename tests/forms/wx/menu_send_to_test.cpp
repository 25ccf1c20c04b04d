// The send-to submenu's device entries come from the document's devices tree, carry the
// node's id, and the viewer's send-to command copies a saved track to the node that id names
// (an id of no node does nothing).
#include "forms/wx/menu_send_to.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/volumenes.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/storage_elements.h"
#include "forms/wx/wx_menu_varno.h"
#include "tests/MotorVarno/visor/visor_prueba.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

TEST(MenuSendTo, DeviceEntriesCarryTheNodeIdAndTheCommandCopiesToThatNode) {
  varno_test::TempDir raiz;
  const std::string dev = raiz.file("DEV1");
  fs::create_directories(dev + "/Quelby/QuelbyData/data");
  varno_test::WriteFile(dev + "/Quelby/gps.ini", "[Directorios]\r\nData=\\My Flash Disk\\QuelbyData\\data\r\n");
  varno_test::WriteFile(dev + "/Quelby/RegInfo.ini", "devid=X\r\nproduct=Morvel\r\n");
  varno_test::WriteFile(dev + "/Quelby/Quelby_Morvel.exe", "");
  setenv(kVariableRaizVolumenes, raiz.path().c_str(), 1);
  static int cajas = 0;
  SetCallbackProcesosLentos(
      nullptr, [](void*, const char*, const char*, int, int, TCallbackVarno*) {
        cajas++;
        return 7;
      },
      nullptr);

  visor_prueba::VisorUtm v;
  auto* lista = new TListStorageElements(&v.escritorio);
  v.datos.SetStorage(lista);
  TVisor_Varnoxis* antes = MenuVarnoM.visor;
  MenuVarnoM.visor = &v.visor;

  TVectorComandas menu;
  Crea_Menu_Send_To(menu, 0, nullptr);  // the first scan happens here
  std::vector<int> comandas;
  for (int i = 0; i < menu.Numero(); i++) comandas.push_back(menu[i].comanda);
  EXPECT_EQ(comandas, (std::vector<int>{756, 765, 580, 2607, 2608}));  // this computer is skipped
  ASSERT_EQ(lista->nodos.Numero(), 2);
  TStorageElementBase& mano = lista->nodos[1];
  EXPECT_STREQ(menu[3].parametro.c_str(), std::to_string(mano.Id_Ejecucion()).c_str());
  EXPECT_STREQ(menu[3].nombre.c_str(), "Quelby_Morvel: X");

  const std::string origen = raiz.file("completo.trk");
  fs::copy_file(varno_test::FixturesDir() + "/tracks/completo.trk", origen);
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  DString error;
  ASSERT_TRUE(volgps_prueba::LeeEx(track, TStringNomFitx(origen.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  const std::string copia = fs::canonical(dev + "/Quelby/QuelbyData/data").string() + "/completo.trk";
  EXPECT_TRUE(v.comun.Ejecuta_Comanda_Obj(Command_Popup_SendTo_Device_N, volgps_prueba::Elem(&track), false, "4000000001", 0));
  EXPECT_FALSE(fs::exists(copia));
  EXPECT_TRUE(v.comun.Ejecuta_Comanda_Obj(Command_Popup_SendTo_Device_N, volgps_prueba::Elem(&track), false, menu[3].parametro.c_str(), 0));
  ASSERT_TRUE(fs::exists(copia));
  EXPECT_EQ(varno_test::Run("cmp -s '" + origen + "' '" + copia + "'").status, 0);

  MenuVarnoM.visor = antes;
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  unsetenv(kVariableRaizVolumenes);
}
