// The creator-file entry of the map factory: every kind fails with its own text, and the
// engine's import worker reaches it once bound.
#include "mapfactory/MapImport.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/visor/visor_resto.h"
#include "support/TestSupport.h"

TEST(MapImport, EachCreatorKindFailsWithItsOwnText) {
  varno_test::TempDir dir;
  struct Case {
    const char* nombre;
    bool escribir;
    const char* error;  // the text starts with it
  } cases[] = {
      {"a.ta_creator", true, "This program cannot import TeleAtlas data yet: "},
      {"a.nq_creatorB", true, "This program cannot import Navteq data yet: "},
      {"a.CREATOR", true, "This program cannot import shapefile set data yet: "},
      {"b.creator", false, "File not found: "},
      {"a.txt", true, "Not a map creator file: "},
  };
  for (const Case& c : cases) {
    const std::string n = dir.file(c.nombre);
    if (c.escribir) varno_test::WriteFile(n, "x");
    DString error;
    EXPECT_FALSE(TMapImport::MapImport(n.c_str(), nullptr, error));
    EXPECT_EQ(std::string(error.c_str()), c.error + n);
  }
  // Bound as the engine's importer, its text is the worker's.
  Enlaza_Importador_Mapas();
  DString error;
  const std::string n = dir.file("a.ta_creator");
  EXPECT_FALSE(func_import_maps((void*)n.c_str(), error, nullptr));
  EXPECT_EQ(std::string(error.c_str()), "This program cannot import TeleAtlas data yet: " + n);
  SetFuncImportaMapas(nullptr);
}
