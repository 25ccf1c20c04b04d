#include "pda/Linux/Linux_Privado.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "support/TestSupport.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {
int Modo(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 ? (int)(st.st_mode & 0777) : -1;
}
}  // namespace

TEST(LinuxPrivado, OwnerOnlyFiles) {
  TempDir d;
  const std::string k = d.file("k");
  ASSERT_TRUE(Linux_CreaFicheroPrivado(k.c_str(), "abc", 3));
  EXPECT_EQ(ReadFile(k), "abc");
  EXPECT_EQ(Modo(k), 0600);
  // Never over an existing file: two starts cannot both write a key.
  EXPECT_FALSE(Linux_CreaFicheroPrivado(k.c_str(), "xyz", 3));
  EXPECT_EQ(ReadFile(k), "abc");

  const std::string f = d.file("f");
  WriteFile(f, "data");
  ::chmod(f.c_str(), 0664);
  EXPECT_TRUE(Linux_FijaPrivado(f.c_str()));
  EXPECT_EQ(Modo(f), 0600);
  EXPECT_FALSE(Linux_FijaPrivado(d.file("none").c_str()));
  EXPECT_TRUE(Linux_PreparaFicheroPrivado(f.c_str()));
  EXPECT_EQ(ReadFile(f), "data");  // content untouched
  EXPECT_TRUE(Linux_PreparaFicheroPrivado(d.file("new").c_str()));
  EXPECT_EQ(Modo(d.file("new")), 0600);
}

TEST(LinuxPrivado, RandomBytesDiffer) {
  unsigned char a[32], b[32];
  ASSERT_TRUE(Linux_BytesAleatorios(a, 32));
  ASSERT_TRUE(Linux_BytesAleatorios(b, 32));
  EXPECT_NE(std::memcmp(a, b, 32), 0);
}
