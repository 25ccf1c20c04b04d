/*
 * Builds small tar archives in memory, writes them to disk and reads them back in two ways: with
 * TLectorTar, and with TFicheroQRB given the archive's path followed by the member's name. A good
 * archive must return its members byte for byte. A damaged one must be refused by both, with a
 * message that names the archive and with no members listed.
 */
#include "ModulosComunes/ficheros/lector_tar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "tests/support/TestSupport.h"

namespace {

using varno_test::TempDir;

// A ustar header as tar writes it; the size field is written as given so tests can lie.
std::string Cabecera(const std::string& nombre, const std::string& campo_tamanyo, char tipo = '0') {
  std::string h(512, '\0');
  std::memcpy(&h[0], nombre.data(), nombre.size());
  std::snprintf(&h[100], 8, "%07o", 0644);
  std::snprintf(&h[108], 8, "%07o", 0);
  std::snprintf(&h[116], 8, "%07o", 0);
  std::memcpy(&h[124], campo_tamanyo.data(), std::min<size_t>(12, campo_tamanyo.size()));
  std::snprintf(&h[136], 12, "%011o", 0);
  h[156] = tipo;
  // Copies six bytes because the zero after "ustar" is part of the mark.
  std::memcpy(&h[257], "ustar", 6);
  h[263] = h[264] = '0';
  // The checksum is summed with its own eight bytes as blanks, so this has to come after the other
  // fields are filled.
  std::memset(&h[148], ' ', 8);
  unsigned suma = 0;
  for (unsigned char c : h) suma += c;
  std::snprintf(&h[148], 8, "%06o", suma);
  h[155] = ' ';
  return h;
}

std::string Octal(size_t n) {
  // Eleven digits and the final zero match the 12-byte size field.
  char b[16];
  std::snprintf(b, sizeof b, "%011zo", n);
  return b;
}

std::string Miembro(const std::string& nombre, const std::string& datos, char tipo = '0') {
  std::string m = Cabecera(nombre, Octal(datos.size()), tipo) + datos;
  // Pads to whole 512-byte blocks: 512 + 4 bytes become 1024, while a member without data stays at
  // 512.
  m.resize((m.size() + 511) / 512 * 512, '\0');
  return m;
}

std::string Fin() { return std::string(1024, '\0'); }

// ok tells whether both the opening and the reading worked; an empty member counts as read without
// a read call.
std::string Lee_Por_Fichero(const std::string& nombre, bool& ok) {
  TFicheroQRB f;
  DString err;
  ok = f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfBinario, &err);
  if (!ok) return "";
  std::string s((size_t)f.FileSize64(), '\0');
  ok = s.empty() || f.LeeTokenBin(&s[0], (int)s.size());
  return s;
}

TEST(TLectorTar, ListsMembersAndReadsThemThroughTheFileClass) {
  TempDir dir;
  std::string grande(1000, 'x');
  for (size_t i = 0; i < grande.size(); i++) grande[i] = (char)('a' + i % 26);
  const std::string tar = dir.file("es1.tar");
  varno_test::WriteFile(tar, Miembro("a.txt", "hola") + Miembro("sub", "", '5') + Miembro("sub/b.mp3", grande) + Fin());

  TLectorTar lector;
  DString error;
  ASSERT_TRUE(lector.Abre(TStringNomFitx(tar.c_str()), error)) << error.c_str();
  ASSERT_EQ(lector.Numero(), 2);  // the folder entry is stepped over
  EXPECT_STREQ(lector.Miembro(1).nombre.c_str(), "sub/b.mp3");
  // The search ignores case and a leading "./".
  EXPECT_NE(lector.Busca("A.TXT"), nullptr);
  EXPECT_NE(lector.Busca("./sub/b.mp3"), nullptr);
  EXPECT_EQ(lector.Busca("c.mp3"), nullptr);
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(lector.Lee_Miembro("a.txt", bytes, error));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hola");
  EXPECT_FALSE(lector.Lee_Miembro("c.mp3", bytes, error));

  bool ok;
  EXPECT_EQ(Lee_Por_Fichero(tar + "/sub/b.mp3", ok), grande);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Lee_Por_Fichero(tar + "/a.txt", ok), "hola");
  EXPECT_TRUE(ok);
  Lee_Por_Fichero(tar + "/nada.mp3", ok);
  EXPECT_FALSE(ok);

  // A member ends at its own last byte, not at the archive's.
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(TStringNomFitx((tar + "/a.txt").c_str()), mfLectura | mfBinario, nullptr));
  char b[8];
  // Asks for 8 bytes of a 4-byte member: the padding behind "hola" must not be handed out as data.
  EXPECT_FALSE(f.LeeTokenBin(b, 8));
}

TEST(TLectorTar, DamagedArchivesAreRefusedWithAMessage) {
  const std::string bueno = Miembro("a.mp3", std::string(600, 'z')) + Fin();
  std::string suma_mala = bueno;
  // The name's first byte grows by one while the stored sum stays the same.
  suma_mala[0] = 'b';  // the header no longer matches its checksum
  struct Caso {
    const char* nombre;
    std::string bytes;
  };
  const Caso casos[] = {
      {"a header cut short", bueno.substr(0, 300)},
      {"a size beyond the file", Cabecera("a.mp3", Octal(1u << 30)) + std::string(512, 'z')},
      {"a size of 2^62 in base 256", Cabecera("a.mp3", std::string("\x80\0\0\0\0\x40\0\0\0\0\0\0", 12))},
      {"a size that is no number", Cabecera("a.mp3", "12x4")},
      {"a bad checksum", suma_mala},
  };
  TempDir dir;
  for (const Caso& c : casos) {
    const std::string tar = dir.file("x.tar");
    varno_test::WriteFile(tar, c.bytes);
    TLectorTar lector;
    DString error;
    EXPECT_FALSE(lector.Abre(TStringNomFitx(tar.c_str()), error)) << c.nombre;
    EXPECT_NE(std::string(error.c_str()).find("x.tar"), std::string::npos) << c.nombre << ": " << error.c_str();
    EXPECT_EQ(lector.Numero(), 0) << c.nombre;
    // The same damaged archive must also fail when a member is opened by path.
    bool ok;
    Lee_Por_Fichero(tar + "/a.mp3", ok);
    EXPECT_FALSE(ok) << c.nombre;
  }
}

}  // namespace
