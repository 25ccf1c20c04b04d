// The 3D icon cache: one reading per file name, and the search below symbols/3d.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "MotorVarno/visor/cache_3d.h"
#include "support/TestSupport.h"

using varno_test::TempDir;
using varno_test::WriteFile;

TEST(Cache3DI, UnFalloSeRecuerdaYLosIconosSeBuscanBajoSymbols3D) {
  TempDir d;
  const DString previa = TStringNomFitx::Ret_Path_Exe();
  TStringNomFitx::Set_this_Path_Exe(d.file("varnoxis").c_str());
  mkdir(d.file("Symbols").c_str(), 0755);
  mkdir(d.file("Symbols/3D").c_str(), 0755);
  mkdir(d.file("Symbols/3D/aviones").c_str(), 0755);
  WriteFile(d.file("Symbols/3D/aviones/Glider.3di"), "x");

  TStringNomFitx hallado;
  ASSERT_TRUE(Busca_Icono_3D_Simbolos("/otra/carpeta/glider.3di", hallado));
  EXPECT_STREQ(hallado.c_str(), d.file("Symbols/3D/aviones/Glider.3di").c_str());
  EXPECT_FALSE(Busca_Icono_3D_Simbolos("/otra/carpeta/barco.3di", hallado));

  TCache3DI cache;
  EXPECT_EQ(cache.Carga_DIB(d.file("no_existe.3di").c_str()), nullptr);
  // Asked again, in other case: answered from the entry, not read again.
  EXPECT_EQ(cache.Carga_DIB(d.file("NO_EXISTE.3DI").c_str()), nullptr);
  EXPECT_EQ(cache.Numero(), 1);
  TStringNomFitx::Set_this_Path_Exe((std::string(previa.c_str()) + "/x").c_str());
  EXPECT_STREQ(TStringNomFitx::Ret_Path_Exe().c_str(), previa.c_str());
}
