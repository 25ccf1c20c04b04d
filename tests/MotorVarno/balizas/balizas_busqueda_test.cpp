// Which bytes can hold a searched name: the forms the readers turn into the name are found,
// and bytes that cannot read as it are not.
#include "MotorVarno/balizas/balizas_busqueda.h"

#include <gtest/gtest.h>

#include <string>

TEST(BalizasBusqueda, TheFormsAReaderTurnsIntoTheNameAreFound) {
  struct Caso {
    const char* bytes;
    const char* texto;
    bool puede;
  } casos[] = {
      {"W  Cabana_Alta A 1", "cabana alta", true},  // a name's blank is written "_"
      {"the   CABANA\talta", "cabana alta", true},    // description words joined by one blank
      {"C%41BANA", "cabana", true},                   // a coded letter
      {"&#67;abana", "cabana", true},                 // an XML character reference
      {"Cab\xff" "ana", "cabana", true},              // a byte the line reader drops
      {"P\xc4\xb1sta", "pista", true},                // a dotless i reads as I in upper case
      {"Cabaña", "cabana", false},
      {"cabanna cab ana", "cabana", false},
      {"punto 12", "1", true},
      {"", "cabana", false},
  };
  for (const Caso& c : casos) {
    const std::string b = c.bytes;
    EXPECT_EQ(!Sitios_Texto_Balizas(b.data(), b.size(), c.texto).empty(), c.puede) << c.bytes << " / " << c.texto;
  }
}
