// The multiple-selection stream against an independent reader and writer in Python (struct).
#include <gtest/gtest.h>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/elementos/elemento_prueba.h"

using prueba::TElemPrueba;

namespace {
// The Python script is run with "read" or "write" and a file name; a status other than 0 fails the
// test with the script's output.
std::string Script() {
  return varno_test::SourceDir() + "/tests/MotorVarno/elementos/flujo_multiple.py";
}
}  // namespace

TEST(MultipleStreamOracle, ThreeElementsParseWithStruct) {
  varno_test::TempDir dir;
  std::string nombre = dir.file("sel.bin");
  // Kind, parent, name and number. Kind 8 sits between two readable kinds, so that the reader must
  // step over its block and still find beta.
  TElemPrueba a(2, nullptr, "alpha", -5), mapa(8, nullptr, "map", 70000), b(3, nullptr, "beta", 3);
  TElementoGPSMultipleProps m;
  m.seleccionados.Anyade(a);
  m.seleccionados.Anyade(mapa);
  m.seleccionados.Anyade(b);
  {
    // The file is closed in this block before Python opens it, so everything written has reached
    // the disk.
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(nombre.c_str()), mfEscritura | mfBinario));
    TFicheroStreamElementoGPS s(f);
    ASSERT_TRUE(m.GravaStream(s));
    ASSERT_TRUE(f.Cierra());
  }
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + Script() +
                                            " read " + nombre);
  ASSERT_EQ(r.status, 0) << r.output;
  // After the tag come version 1 and the count 3, then kind, block length, name and number. The
  // length is 2 + n + 1 for the name and 4 for the number: alpha has 5 letters, so 12; map gives
  // 10 and beta 11.
  EXPECT_EQ(r.output,
            "TElementoGPSMultipleProps 1 3\n"
            "2 12 alpha -5\n"
            "8 10 map 70000\n"
            "3 11 beta 3\n");

  // Read back: the map kind in the middle is one the maker cannot make, so it is skipped.
  prueba::TFabricaPrueba fabrica;
  TElementoGPSMultipleProps leida(&fabrica);
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfBinario));
  TFicheroStreamElementoGPS s(f);
  ASSERT_TRUE(leida.LeeStream(s));
  ASSERT_EQ(leida.seleccionados.Numero(), 2);
  EXPECT_STREQ(leida.seleccionados[0].nombre.c_str(), "alpha");
  EXPECT_STREQ(leida.seleccionados[1].nombre.c_str(), "beta");
  // The elements made while reading belong to the caller, so the test deletes them.
  for (int i = 0; i < 2; i++) delete &leida.seleccionados[i];
}

TEST(MultipleStreamOracle, AnUnknownKindInTheMiddleIsSkipped) {
  varno_test::TempDir dir;
  std::string nombre = dir.file("py.bin");
  // Here Python writes the stream, so the reader is tried on bytes that GravaStream had no part
  // in.
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + Script() +
                                            " write " + nombre);
  ASSERT_EQ(r.status, 0) << r.output;
  prueba::TFabricaPrueba fabrica;
  TElementoGPSMultipleProps leida(&fabrica);
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfBinario));
  TFicheroStreamElementoGPS s(f);
  ASSERT_TRUE(leida.LeeStream(s));
  ASSERT_EQ(leida.seleccionados.Numero(), 2);
  // The cast relies on TFabricaPrueba making TElemPrueba objects.
  auto& x = static_cast<TElemPrueba&>(leida.seleccionados[0]);
  auto& y = static_cast<TElemPrueba&>(leida.seleccionados[1]);
  EXPECT_STREQ(x.nombre.c_str(), "first");
  EXPECT_EQ(x.valor, 11);
  EXPECT_EQ(x.Tipo(), 2);
  EXPECT_STREQ(y.nombre.c_str(), "third");
  EXPECT_EQ(y.valor, 33);
  EXPECT_EQ(y.Tipo(), 3);
  // The maker counts what it makes: the kind in the middle was stepped over without an element
  // being made for it.
  EXPECT_EQ(fabrica.hechos, 2);
  for (int i = 0; i < 2; i++) delete &leida.seleccionados[i];
}
