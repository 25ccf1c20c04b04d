// The image library against unzip: with two packs in the symbols folder, one of them
// "VARNOXIS.ZIP" in capitals, both are listed by name and that one is chosen, and its rows are
// the picture members in the order `unzip -Z1` gives, the text member left out.
#include <sys/stat.h>

#include <sstream>

#include "BibliotecaPrueba.h"
#include "MotorVarno/visor/visor_aparte.h"

namespace {

TEST(ImageLibraryOracle, TheChosenPackListsItsPicturesInTheArchivesOwnOrder) {
  VARNO_REQUIRE_WX();
  VARNO_REQUIRE_TOOL("zip");
  VARNO_REQUIRE_TOOL("unzip");
  varno_test::TempDir programa;
  ::symlink((varno_test::DataDir() + "/dfm.zip").c_str(), programa.file("dfm.zip").c_str());
  ::mkdir(programa.file("symbols").c_str(), 0700);
  const std::string grande = programa.file("symbols/VARNOXIS.ZIP");
  biblioteca_prueba::Haz_Pack(grande, {"zeta.png=Pennant.png", "notes.txt", "alpha.png=House.png", "mid.png=Summit.png"});
  biblioteca_prueba::Haz_Pack(programa.file("symbols/other.zip"), {"uno.png=Water.png"});

  // The oracle: the members as unzip lists them, pictures only, names without extension.
  const varno_test::RunResult r = varno_test::Run("unzip -Z1 '" + grande + "'");
  ASSERT_EQ(r.status, 0);
  std::istringstream lineas(r.output);
  std::string linea, esperadas;
  while (std::getline(lineas, linea))
    if (linea.size() > 4 && linea.substr(linea.size() - 4) == ".png") esperadas += linea.substr(0, linea.size() - 4) + " ";
  ASSERT_EQ(esperadas, "zeta alpha mid ");

  visor_prueba::VisorPropio visor = visor_prueba::Nuevo_Visor_Ventana();
  biblioteca_prueba::Biblioteca b(programa.path(), visor.get());
  EXPECT_EQ(b.Colecciones(), "other VARNOXIS ");
  EXPECT_EQ(b.Elegida(), "VARNOXIS");
  EXPECT_EQ(b.Filas(), esperadas);
  EXPECT_EQ(b.f->ImageList16->GetImageCount(), 3);
  EXPECT_EQ(b.f->ImageList32->GetImageCount(), 3);
}

}  // namespace
