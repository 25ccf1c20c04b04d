// Polish-format codes to layer ids: lines, polygons and points apart by their key ranges, the
// settlement points, and 16383 for every code the table lacks.
#include <gtest/gtest.h>

#include "mapfactory/MapImport.h"

TEST(MapImportCapasMP, CodesMapToLayersByKind) {
  struct Caso {
    int codigo, capa;
  } casos[] = {
      // lines
      {0x00, 4}, {0x01, 0}, {0x0A, 25}, {0x16, 25}, {0x14, 7937}, {0x29, 16131}, {0xB00, 8197},
      // polygons
      {0x100001, 7168}, {0x100013, 7455}, {0x100051, 7171}, {0x100053, 7197}, {0x100054, 16383},
      // points: settlements, categories, the two collecting layers
      {0x300100, 8193}, {0x300B00, 8196}, {0x300D00, 8197}, {0x301100, 8198}, {0x302A00, 4353},
      {0x302E00, 5634}, {0x302E04, 5634}, {0x302E05, 5890}, {0x306618, 16381}, {0x304200, 16382},
      // outside the table: negative, between the ranges, past the last point key
      {-1, 16383}, {0x2A, 16383}, {0x100000, 16383}, {0x200000, 16383}, {0x300000, 16383},
      {0x306619, 16383}, {0x7FFFFFFF, 16383},
  };
  for (const Caso& c : casos) EXPECT_EQ(TMapImport::MapMPLayers(c.codigo), c.capa) << std::hex << c.codigo;
  EXPECT_TRUE(TMapImport::IsLayerSM(TMapImport::MapMPLayers(0x300B00)));
  EXPECT_FALSE(TMapImport::IsLayerSM(TMapImport::MapMPLayers(0x302A00)));
}
