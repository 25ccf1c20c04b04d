// The devices tree in the data tree panel, in a real window under xvfb-run: its node shows
// before any scan, and opening it the first time scans the volumes and lists this computer
// first, then the handheld found on a volume.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ArbolDatosPrueba.h"
#include "ModulosComunes/ficheros/volumenes.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "Protocolos_GPS/storage_elements.h"
#include "support/TestSupport.h"

using arbol_prueba::ArbolDatos;
using arbol_prueba::Bombea;

namespace {

namespace fs = std::filesystem;

TEST_F(ArbolDatos, TheDevicesTreeScansWhenFirstOpened) {
  varno_test::TempDir raiz;
  const std::string dev = raiz.file("DEV1");
  fs::create_directories(dev + "/Quelby/QuelbyData/data");
  varno_test::WriteFile(dev + "/Quelby/gps.ini", "[Directorios]\r\nData=\\My Flash Disk\\QuelbyData\\data\r\n");
  varno_test::WriteFile(dev + "/Quelby/RegInfo.ini", "devid=X\r\nproduct=Morvel\r\n");
  varno_test::WriteFile(dev + "/Quelby/Quelby_Morvel.exe", "");
  setenv(kVariableRaizVolumenes, raiz.path().c_str(), 1);

  auto* lista = new TListStorageElements(&visor_prueba::Comun(visor));
  datos.SetStorage(lista);
  panel->Init(&visor, nullptr);
  wxTreeItemId nodo = panel->Busca_Nodo(lista);
  ASSERT_TRUE(nodo.IsOk());
  EXPECT_EQ(Texto(nodo), "GPS devices");
  EXPECT_FALSE(lista->escaneado);
  EXPECT_TRUE(Arbol().ItemHasChildren(nodo));

  Arbol().Expand(nodo);
  Bombea();
  EXPECT_TRUE(lista->escaneado);
  std::string hijos;
  wxTreeItemIdValue c;
  for (wxTreeItemId h = Arbol().GetFirstChild(nodo, c); h.IsOk(); h = Arbol().GetNextChild(nodo, c))
    hijos += (hijos.empty() ? "" : ",") + Texto(h);
  // The computer's node bears the program's title, which a loaded dictionary may lengthen.
  EXPECT_EQ(hijos, std::string(Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str()) + ",Quelby_Morvel: X");
  unsetenv(kVariableRaizVolumenes);
}

}  // namespace
