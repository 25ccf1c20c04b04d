#include "ModulosComunes/ficheros/FicheroQRBdatos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string S_FicheroQRBdatos(const CDString& s) { return s.c_str(); }

TEST(FicheroQRBdatos, OwnedBufferGrowsAndIsHandedOver) {
  TFicheroQRBdatos m(mfEscritura | mfBinario, 10);
  EXPECT_EQ(m.Capacidad(), 1000);
  std::string data(1001, 'k');
  ASSERT_TRUE(m.PonTokenBin(data.data(), 1001));
  EXPECT_EQ(m.Capacidad(), 2008);
  EXPECT_EQ(m.Len(), 1001);
  EXPECT_FALSE(m.Abierto());
  EXPECT_EQ(m.FileSize64(), 1001);
  m.Vacia();
  m << "abc";
  int n = 0;
  unsigned char* b = m.Cierra_Retornando_Ptr(n);
  ASSERT_EQ(n, 6);
  EXPECT_EQ(std::string((char*)b, 6), std::string("\x03\x00" "abc\x00", 6));
  delete[] b;
  EXPECT_EQ(m.Len(), 0);

  // Direct room for writers that fill the buffer themselves.
  TFicheroQRBdatos w(mfEscritura | mfBinario, 0);
  std::memcpy(w.PtrPos(4), "wxyz", 4);
  w.IncreTamanyo(4);
  w.Posicionate(1);
  w.IncrePosicion(10);
  EXPECT_EQ(w.PosActual(), 4);
  EXPECT_EQ(w.LenQueda(), 0);
  TFicheroQRBdatos c(mfEscritura | mfBinario, 0);
  c.Lee(w, 1, -1);
  unsigned char* p = c.Vacia_Retornando_Ptr(n);
  EXPECT_EQ(std::string((char*)p, n), "xyz");
  EXPECT_EQ(c.Len(), 0);
}

TEST(FicheroQRBdatos, LentBufferReadsInPlace) {
  const char bytes[] = {'a', 'b', 'c'};
  TFicheroQRBdatos m(mfLectura | mfBinario, bytes, 3);
  EXPECT_TRUE(m.Posicionate(10));
  EXPECT_EQ(m.PosActual(), 0);
  unsigned char four[4] = {9, 9, 9, 9};
  EXPECT_FALSE(m.LeeTokenBin(four, 4));
  EXPECT_EQ(std::memcmp(four, "\0\0\0\0", 4), 0);
  EXPECT_EQ(m.PosActual(), 0);
  EXPECT_EQ(m.fgetc_dir(), 'a');
  EXPECT_EQ(m.fgetc_dir(), 'b');
  EXPECT_EQ(m.fgetc_dir(), 'c');
  EXPECT_FALSE(m.eof());
  EXPECT_EQ(m.fgetc_dir(), 0);
  EXPECT_TRUE(m.eof());
  EXPECT_EQ(m.fgetc_dir(), 0);
  EXPECT_TRUE(m.eof());
  // Readers that look ahead rewind through the file base's 64-bit calls.
  TFicheroQRB& base = m;
  EXPECT_EQ(base.FileSize64(), 3);
  EXPECT_TRUE(base.Posicionate64(1));
  EXPECT_EQ(m.fgetc_dir(), 'b');
  EXPECT_FALSE(base.Posicionate64(4));
  // Writing to a lent buffer is refused with the system's text.
  try {
    m << 'x';
    FAIL() << "no exception";
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error, en TFicheroQRBdatos::ActuLenMax");
  }
  // Another buffer, adopted.
  char* own = new char[2]{'h', 'i'};
  m.Set_Datos_Lectura(own, 2, true);
  DString t;
  m.Lee_Todo_Str(t);
  EXPECT_EQ(S_FicheroQRBdatos(t), "hi");
}

TEST(FicheroQRBdatos, TextReadersMatchTheDisk) {
  std::string bytes = "7 8.5 end";
  TFicheroQRBdatos m(mfLectura | mfTexto, bytes.data(), (int)bytes.size());
  int a = 0;
  double x = 0;
  DString w;
  m >> a >> x >> w;
  EXPECT_EQ(a, 7);
  EXPECT_DOUBLE_EQ(x, 8.5);
  EXPECT_EQ(S_FicheroQRBdatos(w), "end");
}

}  // namespace
