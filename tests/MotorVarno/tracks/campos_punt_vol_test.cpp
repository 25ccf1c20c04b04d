#include "MotorVarno/tracks/campos_punt_vol.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"

namespace {
TCampoPuntVol Campo(int campo, int primera, int ultima) {
  TCampoPuntVol c;
  c.campo = campo;
  c.primera_columna = primera;
  c.ultima_columna = ultima;
  return c;
}

std::string Columnas(const DString& r, int primera, int ultima) {
  return std::string(r.c_str()).substr((size_t)primera - 1, (size_t)(ultima - primera + 1));
}

const std::string kFijo(35, 'x');  // the fixed part of a B record
}  // namespace

TEST(TCamposPuntVol, AddAndRemoveKeepColumnsContiguous) {
  TCamposPuntVol l;
  l.Anyade(56, -1);  // only the distance takes a negative width
  EXPECT_EQ(l.Numero(), 0);
  l.Anyade(14, -1);
  ASSERT_EQ(l.Numero(), 1);
  EXPECT_EQ(l[0].primera_columna, 36);
  EXPECT_EQ(l[0].ultima_columna, 43);
  l.Anyade(14, 3);  // already there: unchanged
  EXPECT_EQ(l.Numero(), 1);
  EXPECT_EQ(l[0].ultima_columna, 43);
  EXPECT_EQ(l.Busca(14), 0);
  EXPECT_EQ(l.Busca(10), -1);

  TCamposPuntVol m;
  m.Anyade(10, 3);  // 36-38
  m.Anyade(3, 5);   // 39-43
  m.Anyade(56, 3);  // 44-46
  m.Elimina(0);
  ASSERT_EQ(m.Numero(), 2);
  EXPECT_EQ(m[0].campo, 3);
  EXPECT_EQ(m[0].primera_columna, 36);
  EXPECT_EQ(m[0].ultima_columna, 40);
  EXPECT_EQ(m[1].primera_columna, 41);
  EXPECT_EQ(m[1].ultima_columna, 43);

  TCamposPuntVol copia;
  copia = m;
  ASSERT_EQ(copia.Numero(), 2);
  EXPECT_EQ(copia[1].campo, 56);
}

TEST(TCamposPuntVol, ColumnValuesInIGCUnits) {
  struct Caso {
    int campo, primera, ultima;
    double valor;
    const char* texto;
    double leido;
  } casos[] = {
      {10, 36, 39, -1.23, "-012", -1.2},    // vertical speed: tenths, signed
      {10, 36, 39, 2.5, "+025", 2.5},
      {14, 36, 43, 1234, "00001234", 1234},  // distance stays in metres
      {56, 36, 38, 142, "142", 142},
      {13, 36, 37, 7, "07", 7},
      {56, 36, 38, -5, "-05", -5},
      // Too large for the columns: the largest value they hold, never a wider text.
      {14, 36, 39, 123456, "9999", 9999},
      {56, 36, 38, -5000, "-99", -99},
      {10, 36, 39, -250, "-999", -99.9},
      // Speeds in wider columns than the code's three km/h digits carry decimals.
      {3, 36, 40, 10, "03600", 10},   // 36.00 km/h
      {4, 36, 39, 12.5, "0450", 12.5},  // 45.0 km/h
      {8, 36, 38, 5, "018", 5},
  };
  for (const Caso& c : casos) {
    DString r(kFijo.c_str());
    TCampoPuntVol e = Campo(c.campo, c.primera, c.ultima);
    e.Set_Valor_Str(c.valor, r);
    EXPECT_EQ(r.strlen(), c.ultima) << c.campo;
    EXPECT_EQ(Columnas(r, c.primera, c.ultima), c.texto) << c.campo;
    double x = -5;
    e.Lee_Valor_Str(x, r.c_str());
    EXPECT_NEAR(x, c.leido, 1e-9) << c.campo;
  }
  // Ground speed travels in km/h.
  {
    DString r(kFijo.c_str());
    TCampoPuntVol e = Campo(3, 36, 38);
    e.Set_Valor_Str(10, r);  // 10 m/s
    EXPECT_EQ(Columnas(r, 36, 38), "036");
    double x;
    e.Lee_Valor_Str(x, r.c_str());
    EXPECT_NEAR(x, 10.0, 0.01);
  }
  // Columns over the fixed part of the record are never written.
  {
    DString r(kFijo.c_str());
    Campo(56, 20, 22).Set_Valor_Str(142, r);
    EXPECT_STREQ(r.c_str(), kFijo.c_str());
  }
  // Nothing to read: no field, a short record, a width above 60.
  double x = 7;
  Campo(-1, 36, 38).Lee_Valor_Str(x, (kFijo + "123").c_str());
  EXPECT_EQ(x, 0);
  x = 7;
  Campo(56, 36, 38).Lee_Valor_Str(x, kFijo.c_str());
  EXPECT_EQ(x, 0);
  x = 7;
  Campo(14, 36, 100).Lee_Valor_Str(x, (kFijo + std::string(70, '1')).c_str());
  EXPECT_EQ(x, 0);
}

TEST(TCamposPuntVol, IRecordRoundTripWithRuntimeFieldReferences) {
  const TEnumCampo propio = RegistraCampo("TEST_ENC_FIELD", "Test field", MAG_NUMERO, -1);
  TCamposPuntVol l;
  l.Anyade(10, 4);
  l.Anyade(propio, 5);
  l.Anyade(14, -1);
  l.Anyade(2706, 3);  // no code and not registered at run time
  DString out;
  l.Set_CampoI_IGC(out);
  const std::string s(out.c_str());
  const std::string lzqj = s.substr(0, s.find("\r\n"));
  EXPECT_EQ(lzqj.rfind("LZQJ FIELD:TEST_ENC_FIELD,", 0), 0u) << s;
  const std::string i = s.substr(lzqj.size() + 2);
  EXPECT_EQ(i, "I043639VAR4044>004552DST5355XXX\r\n");

  Vector<TEnumCampo> refs;
  TCamposPuntVol leida;
  EXPECT_TRUE(leida.Lee_Field_CampoI_IGC(lzqj.c_str(), refs));
  ASSERT_EQ(refs.Numero(), 1);
  EXPECT_EQ(refs[0], propio);
  EXPECT_TRUE(leida.Lee_CampoI_IGC(i.substr(0, i.size() - 2).c_str(), &refs));
  ASSERT_EQ(leida.Numero(), 4);
  const int campos[] = {10, propio, 14, -1};
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(leida[k].campo, campos[k]) << k;
    EXPECT_EQ(leida[k].primera_columna, l[k].primera_columna) << k;
    EXPECT_EQ(leida[k].ultima_columna, l[k].ultima_columna) << k;
  }
}

TEST(TCamposPuntVol, IRecordCodesAliasesAndBadReferences) {
  TCamposPuntVol l;
  EXPECT_TRUE(l.Lee_CampoI_IGC("I033638TAS3941SIV4244HDM", nullptr));
  ASSERT_EQ(l.Numero(), 3);
  EXPECT_EQ(l[0].campo, 4);
  EXPECT_EQ(l[1].campo, 13);
  EXPECT_EQ(l[2].campo, 16);

  // A reference beyond the records read so far names no field.
  Vector<TEnumCampo> refs;
  refs.Anyade(14, -1);
  EXPECT_FALSE(l.Lee_CampoI_IGC("I023638>013941>99", &refs));
  ASSERT_EQ(l.Numero(), 2);
  EXPECT_EQ(l[0].campo, -1);
  EXPECT_EQ(l[1].campo, -1);
  EXPECT_TRUE(l.Lee_CampoI_IGC("I013638>00", &refs));
  EXPECT_EQ(l[0].campo, 14);

  // A count larger than the entries present reads what is there.
  EXPECT_TRUE(l.Lee_CampoI_IGC("I093638GSP39", nullptr));
  EXPECT_EQ(l.Numero(), 1);
  EXPECT_FALSE(l.Lee_CampoI_IGC("I", nullptr));
  EXPECT_EQ(l.Numero(), 0);
  // A refused "LZQJ FIELD:" record still takes its number.
  Vector<TEnumCampo> r2;
  EXPECT_FALSE(l.Lee_Field_CampoI_IGC("LZQJ FIELD:", r2));
  EXPECT_EQ(r2.Numero(), 1);
}

TEST(TCamposPuntVol, BinaryListRoundTripAndShortFile) {
  TCamposPuntVol l;
  l.Anyade(10, 3);
  l.Anyade(56, 3);
  TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
  l.Guarda_BIN(f);
  EXPECT_EQ(f.Len(), 12);
  f.Posicionate(0);
  TCamposPuntVol m;
  ASSERT_TRUE(m.Lee_BIN(f));
  ASSERT_EQ(m.Numero(), 2);
  EXPECT_EQ(m[1].campo, 56);
  EXPECT_EQ(m[1].primera_columna, -1);

  // A count the file cannot hold is refused before anything is reserved.
  const unsigned char mal[] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0};
  TFicheroQRBdatos g(mfLectura | mfBinario, mal, (int)sizeof mal);
  EXPECT_FALSE(m.Lee_BIN(g));
  EXPECT_EQ(m.Numero(), 0);
}
