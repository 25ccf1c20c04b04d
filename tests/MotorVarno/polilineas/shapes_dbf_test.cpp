// dBase tables read record by record: sizes in the header are checked against the file.
#include "MotorVarno/polilineas/shapes_dbf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/TestSupport.h"

namespace {

std::string U16(int v) { return std::string{(char)v, (char)(v >> 8)}; }
std::string U32(uint32_t v) { return U16((int)(v & 0xFFFF)) + U16((int)(v >> 16)); }

// Two fields, NAME (C 6) and N (N 3): records of 10 bytes.
std::string Tabla(uint32_t cuenta, int registros, int largo_cab = 97, int largo_reg = 10) {
  std::string h = std::string("\3zAA") + U32(cuenta) + U16(largo_cab) + U16(largo_reg) + std::string(20, '\0');
  for (auto c : {std::make_pair("NAME", 6), std::make_pair("N", 3)}) {
    std::string d(32, '\0');
    std::memcpy(&d[0], c.first, std::strlen(c.first));
    d[11] = c.second == 6 ? 'C' : 'N';
    d[16] = (char)c.second;
    h += d;
  }
  h += '\r';
  for (int i = 0; i < registros; i++) h += " row" + std::to_string(i) + "    " + std::to_string(i % 10);
  return h + "\x1A";
}

TEST(TParserDBF, OpensTablesWhoseSizesFitTheFile) {
  varno_test::TempDir t;
  const std::string f = t.file("a.dbf");
  varno_test::WriteFile(f, Tabla(3, 3));
  TParserDBF d;
  DString e;
  ASSERT_TRUE(d.Abre(f.c_str(), e)) << e.c_str();
  EXPECT_EQ(d.Numero(), 3);
  EXPECT_EQ(d.LongitudCabecera(), 97);
  EXPECT_EQ(d.LongitudRegistro(), 10);
  ASSERT_EQ(d.Campos().size(), 2u);
  EXPECT_STREQ(d.Campos()[1].nombre, "N");
  EXPECT_EQ(d.Campos()[1].desplazamiento, 7);
  std::string r;
  ASSERT_TRUE(d.LeeRegistro(2, r));
  EXPECT_EQ(r, " row2    2");
  EXPECT_FALSE(d.LeeRegistro(3, r));
  d.Cierra();

  // The count written back into a table opened for writing.
  ASSERT_TRUE(d.Abre(f.c_str(), e, true));
  ASSERT_TRUE(d.SetNumero(2));
  d.Cierra();
  ASSERT_TRUE(d.Abre(f.c_str(), e));
  EXPECT_EQ(d.Numero(), 2);

  const struct {
    std::string bytes;
    const char* why;
  } malas[] = {
      {Tabla(4, 3), "more records than the file holds"},
      {Tabla(0xFFFFFFFFu, 3), "more records than the file holds"},
      {Tabla(1, 1, 60000), "bad header or record length"},
      {Tabla(1, 1, 20), "bad header or record length"},
      {Tabla(0, 0, 97, 0), "bad header or record length"},
      {Tabla(1, 3, 97, 8), "fields longer than the record"},
      {Tabla(1, 1).substr(0, 20), "header cut short"},
  };
  for (const auto& m : malas) {
    varno_test::WriteFile(f, m.bytes);
    TParserDBF x;
    e = "";
    EXPECT_FALSE(x.Abre(f.c_str(), e)) << m.why;
    EXPECT_NE(std::string(e.c_str()).find(m.why), std::string::npos) << e.c_str();
  }
}

}  // namespace
