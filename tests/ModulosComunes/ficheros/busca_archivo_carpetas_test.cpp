// Searching a file through folder trees, ignoring case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "support/TestSupport.h"

using varno_test::TempDir;
using varno_test::WriteFile;

TEST(Busca_Archivo_Carpetas, BuscaBajoLasCarpetasSinCaso) {
  TempDir d;
  mkdir(d.file("Symbols").c_str(), 0755);
  mkdir(d.file("Symbols/3D").c_str(), 0755);
  mkdir(d.file("Symbols/3D/planes").c_str(), 0755);
  mkdir(d.file("otra").c_str(), 0755);
  WriteFile(d.file("Symbols/3D/planes/Glider.3DI"), "x");
  WriteFile(d.file("otra/boat.3di"), "x");
  // A link back up must not make the walk loop.
  symlink(d.path().c_str(), d.file("Symbols/3D/planes/arriba").c_str());

  DString carpeta;
  ASSERT_TRUE(Busca_Carpeta_SinCaso(d.path().c_str(), "symbols/3d", carpeta));
  EXPECT_STREQ(carpeta.c_str(), (d.path() + "/Symbols/3D/").c_str());
  EXPECT_FALSE(Busca_Carpeta_SinCaso(d.path().c_str(), "symbols/4d", carpeta));

  DString f;
  ASSERT_TRUE(TIteradorFitx::Busca_Archivo_Carpetas(carpeta.c_str(), "glider.3di", f));
  EXPECT_STREQ(f.c_str(), (d.path() + "/Symbols/3D/planes/Glider.3DI").c_str());
  // A folder part in the name is left out; several folders are separated by ";".
  ASSERT_TRUE(TIteradorFitx::Busca_Archivo_Carpetas((std::string(carpeta.c_str()) + ";" + d.file("otra")).c_str(), "C:\\x\\boat.3di", f));
  EXPECT_STREQ(f.c_str(), (d.path() + "/otra/boat.3di").c_str());
  EXPECT_FALSE(TIteradorFitx::Busca_Archivo_Carpetas(d.path().c_str(), "none.3di", f));
}
