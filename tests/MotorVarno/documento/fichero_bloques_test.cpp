// Block files: limits of the writer and the reader, damaged files, the multiple-file form and
// what it takes from the disk.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "fichero_bloques_prueba.h"
#include "support/TestSupport.h"

namespace {

using bloques_prueba::Escribe;
using bloques_prueba::Lee;
using bloques_prueba::Registro;

// A fixed seed gives the same bytes on each run, since the standard defines the sequence of
// mt19937. Each char keeps the low 8 bits of one 32-bit draw, so packing gains nothing and the
// length n decides how large the packed block gets.
std::string Aleatorio(size_t n, unsigned semilla) {
  std::mt19937 g(semilla);
  std::string s(n, '\0');
  for (char& c : s) c = (char)(g() & 0xFF);
  return s;
}

// Gives the bare names, subfolders and hidden files included. A set makes comparisons independent
// of the order in which readdir returns the entries. A folder that cannot be opened gives an empty
// set, just as an empty one does.
std::set<std::string> Lista_Bloques(const std::string& carpeta) {
  std::set<std::string> r;
  if (DIR* d = opendir(carpeta.c_str())) {
    while (dirent* e = readdir(d))
      if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) r.insert(e->d_name);
    closedir(d);
  }
  return r;
}

// Writes the records through a file opened under its temporary name, as the element savers
// do: a failure discards the new bytes.
bool Guarda_Bloques(const std::string& nombre, const std::vector<Registro*>& registros, DString& error) {
  // Declared before the saver that is built on it, so the file is destroyed after the saver on
  // each return path.
  TFicheroQRB f;
  if (!f.Abre(nombre.c_str(), mfEscritura | mfBinario | mfTemporal)) return false;
  TBinaryFormatParserSave s(f);
  Registro cabeza;
  bool ok = s.InitSave(cabeza, error, nullptr, (int32_t)registros.size());
  // The loop stops at the first record that fails, and EndSave is then skipped too, so error still
  // holds the message of the step that went wrong.
  for (size_t i = 0; ok && i < registros.size(); i++) ok = s.AddObject(*registros[i], error);
  ok = ok && s.EndSave(error);
  if (!ok) {
    // Called without error, so the message of the failed step reaches the caller as it was.
    f.CierraEx(false);
    return false;
  }
  // The new bytes take the place of the old file only with this close, so its result counts as
  // part of the save and its message goes to the caller.
  return f.CierraEx(true, &error);
}

TEST(FicheroBloques, ABlockPackedAbove300000BytesIsRefusedAndThePreviousFileStays) {
  varno_test::TempDir dir;
  std::string f = dir.file("g.bwpt");
  ASSERT_TRUE(Escribe(f, {10, 20}, nullptr));
  const std::string antes = varno_test::ReadFile(f);

  // Random bytes do not pack: 310,000 of them make a block above the limit; just below it
  // is still written and read.
  for (size_t talla : {size_t(290000), size_t(310000)}) {
    Registro grande;
    grande.bytes = Aleatorio(talla, 7);
    Registro pequenyo(5, 1);
    DString error;
    bool ok = Guarda_Bloques(f, {&pequenyo, &grande}, error);
    // The small record goes in with the big one: 4 + 5 and 4 + 290,000 bytes of lengths and
    // contents make 290,013, still under 300,000, while the second turn makes 310,013.
    if (talla < 300000) {
      ASSERT_TRUE(ok) << error.c_str();
      std::vector<int> l = Lee(f, error);
      EXPECT_EQ(l, (std::vector<int>{5, (int)talla}));
      // The successful save has replaced the file, so the two-record one is written again. The
      // next turn compares against antes, which relies on Escribe giving the same bytes for the
      // same sizes.
      ASSERT_TRUE(Escribe(f, {10, 20}, nullptr));
    } else {
      EXPECT_FALSE(ok);
      EXPECT_STREQ(error.c_str(), "Error writing BWPT file: a block is too large");
      EXPECT_EQ(varno_test::ReadFile(f), antes);
    }
  }
  // No temporary file is left behind (the ".BAK" is the safe replace's own).
  EXPECT_EQ(Lista_Bloques(dir.path()), (std::set<std::string>{"g.bwpt", "g.bwpt.BAK"}));

  // The same through a track save: a track whose own record carries 70,000 random categories.
  TVolGPS v(nullptr);
  std::mt19937 g(3);
  v.categorias.Num_Maximo(70010);
  // Each category takes a random int32_t and a random byte, so 70,000 of them hold 350,000 random
  // bytes, past the limit even when packed.
  for (int i = 0; i < 70000; i++) v.categorias.Anyade(TCategoria((int32_t)g(), (uint8_t)g()), -1);
  Carga_Tabla_Datums();
  Enlaza_Ficheros_Bloques();
  std::string t = dir.file("t.btrk");
  // The old contents need not be a valid track, because the test only asks that they survive the
  // failed save byte for byte.
  varno_test::WriteFile(t, "previous track file");
  DString error;
  EXPECT_FALSE(v.GravateComo(TStringNomFitx(t.c_str()), error, nullptr, nullptr));
  EXPECT_STREQ(error.c_str(), "Error writing BWPT file: a block is too large");
  EXPECT_EQ(varno_test::ReadFile(t), "previous track file");
  EXPECT_FALSE(std::ifstream(t + ".$$$").good());
}

// A block whose fields are given, around the given packed bytes.
std::string Bloque(const std::string& z, int32_t empaquetado, int32_t desempaquetado, int32_t objetos,
                   int32_t cifrado = 0) {
  // Six int32_t without padding make 24 bytes in the machine's own byte order. Nothing ties
  // empaquetado to z.size(): the cases depend on being able to state sizes that disagree with the
  // bytes that follow.
  int32_t c[6] = {2, cifrado, 1, empaquetado, desempaquetado, objetos};
  return std::string((const char*)c, sizeof c) + z;
}

TEST(FicheroBloques, SizesAndCountsAreCheckedAgainstTheFileAndTheUnpackedBytes) {
  varno_test::TempDir dir;
  std::string f = dir.file("b.bwpt");
  ASSERT_TRUE(Escribe(f, {10, 20, 30}, nullptr));
  const std::string bueno = varno_test::ReadFile(f);
  // The good file is cut at fixed offsets: 48 bytes of header, the 24 bytes of block fields at 48,
  // and the packed bytes from 72 on. This works because three small records fit in a single block.
  const std::string cabecera = bueno.substr(0, 48);
  int32_t campos[6];
  memcpy(campos, bueno.data() + 48, sizeof campos);
  const int32_t pk = campos[3], up = campos[4];
  const std::string z = bueno.substr(72, (size_t)pk);
  // The length is given because a string built from the literal alone would end at its first zero
  // byte and hold one byte instead of four.
  const std::string fin("\x01\0\0\0", 4);
  struct Caso {
    const char* que;
    std::string bloque;
    size_t leidos;
  };
  // Expected counts differ by where the damage shows. A count of up + 1 is refused before the
  // first record, whereas a count of 4 is plausible for the block's size, so the three real
  // records come out and only the fourth read fails.
  std::vector<Caso> casos = {
      {"as written", Bloque(z, pk, up, 3), 3},
      {"unpacked one byte short", Bloque(z, pk, up - 1, 3), 0},
      {"unpacked one byte more", Bloque(z, pk, up + 1, 3), 0},
      {"unpacked 2 GB", Bloque(z, pk, 0x7FFFFFFF, 3), 0},
      {"unpacked negative", Bloque(z, pk, -5, 3), 0},
      {"packed beyond the file", Bloque(z, pk + 1000, up, 3), 0},
      {"packed negative", Bloque(z, -1, up, 3), 0},
      {"no objects", Bloque(z, pk, up, 0), 0},
      {"more objects than bytes", Bloque(z, pk, up, up + 1), 0},
      {"objects beyond the records", Bloque(z, pk, up, 4), 3},
      {"enciphered", Bloque(z, pk, up, 3, 1), 0},
  };
  for (const Caso& c : casos) {
    varno_test::WriteFile(f, cabecera + c.bloque + fin);
    DString error;
    std::vector<int> l = Lee(f, error);
    EXPECT_EQ(l.size(), c.leidos) << c.que;
    // Two cases deliver three records, so the count alone cannot tell a good file from a damaged
    // one. Only the block as written may end with an empty message.
    EXPECT_STREQ(error.c_str(), c.leidos == 3 && std::string(c.que) == "as written" ? "" : "Error reading BWPT file")
        << c.que;
  }

  // The header's count is no more than the file can hold, and never negative.
  for (int32_t cuenta : {(int32_t)0x7FFFFFF0, (int32_t)-7}) {
    std::string c = cabecera;
    // The offset adds up to 36, so the count overwrites bytes 36 to 39 of the 48-byte header and
    // leaves the rest as it was.
    memcpy(&c[2 + 14 + 4 + 16], &cuenta, 4);
    varno_test::WriteFile(f, c + Bloque(z, pk, up, 3) + fin);
    DString error;
    int32_t numero = 0;
    // A wrong count in the header does not cost any records: the block's own count still yields
    // all three.
    EXPECT_EQ(Lee(f, error, &numero).size(), 3u);
    EXPECT_GE(numero, 0);
    // pk + 28 is what follows the header: 24 bytes of fields, pk packed bytes and the 4-byte end
    // mark. With pk = 50 the ceiling would be 78 * 1032 + 64 = 80,560, far below the count of
    // 0x7FFFFFF0 that was put in.
    EXPECT_LE(numero, (int32_t)(pk + 28) * 1032 + 64);
  }

  // After damage every further read says the same, and after the end mark nothing more comes.
  varno_test::WriteFile(f, cabecera + Bloque(z, pk, up, 3) + fin + "garbage after the end");
  TBinaryFormatParserRead r;
  Registro cabeza, reg;
  TRectCoord ext;
  int32_t n = 0;
  DString error;
  ASSERT_TRUE(r.OpenFileRead(f.c_str(), error) && r.InitRead(cabeza, error, ext, n));
  for (int i = 0; i < 3; i++) ASSERT_TRUE(r.ReadObject(reg, error));
  // Asked twice, because the reader must remember that it reached the end rather than go on into
  // the garbage. The empty message is what tells a normal end from damage.
  for (int i = 0; i < 2; i++) {
    EXPECT_FALSE(r.ReadObject(reg, error));
    EXPECT_STREQ(error.c_str(), "");
  }
  // A sound block follows the damaged one, so a reader that skipped ahead after the error would
  // return records here and fail the test.
  varno_test::WriteFile(f, cabecera + Bloque(z, pk, up - 1, 3) + Bloque(z, pk, up, 3) + fin);
  TBinaryFormatParserRead r2;
  ASSERT_TRUE(r2.OpenFileRead(f.c_str(), error) && r2.InitRead(cabeza, error, ext, n));
  for (int i = 0; i < 2; i++) {
    EXPECT_FALSE(r2.ReadObject(reg, error));
    EXPECT_STREQ(error.c_str(), "Error reading BWPT file");
  }
}

TEST(FicheroBloques, EveryCutAndEveryChangedByteEndsCleanly) {
  varno_test::TempDir dir;
  StartMultipeFiles();
  std::string plano = dir.file("p.bwpt"), paquete = dir.file("c.bwpt");
  // The zero-size record checks the case where a length is followed by no bytes at all.
  std::vector<int> tallas = {3, 0, 40, 7, 100};
  varno_test::WriteFile(dir.file("nota.txt"), "attached");
  ASSERT_TRUE(Escribe(plano, tallas, nullptr));
  ASSERT_TRUE(Escribe(paquete, tallas, nullptr, dir.file("nota.txt").c_str()));
  std::string f = dir.file("x.bwpt");
  for (const std::string& origen : {plano, paquete}) {
    const std::string bueno = varno_test::ReadFile(origen);
    // Starts at 0, the empty file, and stops one byte short of the whole file.
    for (size_t corte = 0; corte < bueno.size(); corte++) {
      varno_test::WriteFile(f, bueno.substr(0, corte));
      DString error;
      std::vector<int> l = Lee(f, error);
      // A cut file says why, unless all it lost was the container's closing tag.
      if (error.strlen() == 0) {
        ASSERT_EQ(l, tallas) << corte;
      }
    }
    for (size_t i = 0; i < bueno.size(); i++) {
      // The three masks flip the lowest bit, the highest bit and all bits: 0x02 becomes 0x03, 0x82
      // and 0xFD. Each starts from a fresh copy, so a file has only one changed byte.
      for (unsigned char x : {0x01, 0x80, 0xFF}) {
        std::string b = bueno;
        b[i] = (char)(b[i] ^ x);
        varno_test::WriteFile(f, b);
        DString error;
        std::vector<int> l = Lee(f, error);
        // Read to an end mark, the records are those written, or the first of them.
        if (error.strlen() == 0) {
          // Must come before std::equal, which walks tallas for as many elements as l has and
          // would run past its end if l were longer.
          ASSERT_LE(l.size(), tallas.size()) << i;
          ASSERT_TRUE(std::equal(l.begin(), l.end(), tallas.begin())) << i;
        }
      }
    }
  }
}

TEST(FicheroBloques, TheContainerFormNeverTouchesAFileOfTheUserCalledMainData) {
  varno_test::TempDir dir;
  StartMultipeFiles();
  varno_test::WriteFile(dir.file("main.data"), "the user's own file");
  varno_test::WriteFile(dir.file("nota.txt"), "attached");
  std::string f = dir.file("c.bwpt");
  // Writing a container, then failing one: the user's file is there, unchanged, and the
  // folder holds nothing new but the block file.
  ASSERT_TRUE(Escribe(f, {10, 20}, nullptr, dir.file("nota.txt").c_str()));
  const std::string hecho = varno_test::ReadFile(f);
  Registro a(10, 1), grande;
  // The attachment puts this save in the container form too, so the failure caused by the
  // oversized second record happens with an attached file already requested.
  a.adjuntos = {dir.file("nota.txt")};
  grande.bytes = Aleatorio(310000, 9);
  DString error;
  EXPECT_FALSE(Guarda_Bloques(f, {&a, &grande}, error));
  EXPECT_EQ(varno_test::ReadFile(dir.file("main.data")), "the user's own file");
  EXPECT_EQ(varno_test::ReadFile(f), hecho);
  // No ".BAK" is expected here: Escribe opens without mfTemporal, and the second save fails before
  // it can replace anything.
  EXPECT_EQ(Lista_Bloques(dir.path()), (std::set<std::string>{"main.data", "nota.txt", "c.bwpt"}));
  EXPECT_EQ(Lee(f, error), (std::vector<int>{10, 20})) << error.c_str();

  // Read through the container, the records learn where their attached files lie.
  TBinaryFormatParserRead r;
  Registro cabeza, reg;
  TRectCoord ext;
  int32_t n = 0;
  ASSERT_TRUE(r.OpenFileRead(f.c_str(), error) && r.InitRead(cabeza, error, ext, n));
  ASSERT_TRUE(r.ReadObject(reg, error));
  // The folder is the path of the block file itself, so adding "/nota.txt" to it opens the entry
  // inside the container.
  EXPECT_EQ(reg.carpeta, f);
  TFicheroQRB e;
  ASSERT_TRUE(e.Abre((reg.carpeta + "/nota.txt").c_str(), mfLectura | mfBinario));
  char b[9] = {};
  EXPECT_TRUE(e.LeeTokenBin(b, 8));
  EXPECT_STREQ(b, "attached");
  e.Cierra();

  // Saved again under the same name, the attached file comes out of the file it replaces.
  ASSERT_EQ(unlink(dir.file("nota.txt").c_str()), 0);
  Registro c(7, 3);
  // The source now lies only inside the file being saved. The save works because Guarda_Bloques
  // writes under a temporary name, which leaves the old container readable until the new one is
  // complete.
  c.adjuntos = {reg.carpeta + "/nota.txt"};
  ASSERT_TRUE(Guarda_Bloques(f, {&c}, error)) << error.c_str();
  EXPECT_EQ(Lee(f, error), (std::vector<int>{7})) << error.c_str();
  TFicheroQRB e2;
  ASSERT_TRUE(e2.Abre((f + "/nota.txt").c_str(), mfLectura | mfBinario));
  char b2[9] = {};
  EXPECT_TRUE(e2.LeeTokenBin(b2, 8));
  EXPECT_STREQ(b2, "attached");
}

TEST(FicheroBloques, OnlyRegularFilesAreCarriedAlong) {
  varno_test::TempDir dir;
  StartMultipeFiles();
  const std::string s = dir.file("src");
  ASSERT_EQ(mkdir(s.c_str(), 0700), 0);
  varno_test::WriteFile(s + "/doc.pdf", "%PDF-1.4 document");
  varno_test::WriteFile(s + "/clip.mp4", "a video");
  ASSERT_EQ(symlink((s + "/doc.pdf").c_str(), (s + "/enlace.txt").c_str()), 0);
  // This link leads to a device that never reaches an end, so copying it until end of file would
  // not finish.
  ASSERT_EQ(symlink("/dev/zero", (s + "/cero.txt").c_str()), 0);
  ASSERT_EQ(symlink((s + "/nada").c_str(), (s + "/roto.txt").c_str()), 0);
  // Opening a FIFO for reading normally blocks until a writer appears, so its type has to be found
  // out before it is opened.
  ASSERT_EQ(mkfifo((s + "/tubo.txt").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((s + "/carpeta.txt").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((s + "/otra").c_str(), 0700), 0);
  varno_test::WriteFile(s + "/otra/doc.pdf", "another file of the same name");
  varno_test::WriteFile(s + "/otra/main.data", "an attached file called like the data");
  ASSERT_EQ(varno_test::Run("cd '" + s + "' && " + varno_test::Python() +
                            " -c \"import zipfile;z=zipfile.ZipFile('pack.zip','w');"
                            "z.writestr('dentro.txt','inside the zip');z.close()\"")
                .status,
            0);

  Registro a(10, 1), b(20, 2);
  a.adjuntos = {s + "/doc.pdf", s + "/clip.mp4", s + "/enlace.txt", s + "/cero.txt", s + "/roto.txt",
                s + "/tubo.txt", s + "/carpeta.txt", "/dev/null", s + "/pack.zip/dentro.txt"};
  b.adjuntos = {s + "/doc.pdf", s + "/otra/doc.pdf", s + "/otra/main.data"};
  std::string f = dir.file("c.bwpt");
  DString error;
  // Attachments that cannot be carried are left out without failing the save.
  ASSERT_TRUE(Guarda_Bloques(f, {&a, &b}, error)) << error.c_str();

  Vector<DString> entradas;
  ASSERT_TRUE(TFicheroQRB::GetMultipleFileList(TStringNomFitx(f.c_str()), entradas));
  std::set<std::string> nombres;
  for (int i = 0; i < entradas.Numero(); i++) nombres.insert(TStringNomFitx(entradas[i]).nom_fitx_ext().c_str());
  // clip.mp4 is a regular file and is still expected to be absent, so being regular is not enough
  // to be carried along.
  EXPECT_EQ(nombres, (std::set<std::string>{"main.data", "doc.pdf", "enlace.txt", "dentro.txt"}));
  // The text of doc.pdf shows which of the two files of that name was kept: the first one asked
  // for, not the one in otra.
  const std::pair<const char*, const char*> contenidos[] = {{"doc.pdf", "%PDF-1.4 document"},
                                                            {"enlace.txt", "%PDF-1.4 document"},
                                                            {"dentro.txt", "inside the zip"}};
  for (const auto& c : contenidos) {
    TFicheroQRB e;
    ASSERT_TRUE(e.Abre((f + "/" + c.first).c_str(), mfLectura | mfBinario)) << c.first;
    std::string t((size_t)e.FileSize64(), '\0');
    ASSERT_TRUE(e.LeeTokenBin(&t[0], (int)t.size()));
    EXPECT_EQ(t, c.second) << c.first;
  }
  // The records still read back, so the attached main.data did not take the place of the
  // container's own data.
  EXPECT_EQ(Lee(f, error), (std::vector<int>{10, 20})) << error.c_str();
}

TEST(FicheroBloques, OnlyRegularFilesOpenForReading) {
  varno_test::TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("tubo.bwpt").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(dir.file("carpeta.bwpt").c_str(), 0700), 0);
  ASSERT_TRUE(Escribe(dir.file("bueno.bwpt"), {4}, nullptr));
  ASSERT_EQ(symlink(dir.file("bueno.bwpt").c_str(), dir.file("enlace.bwpt").c_str()), 0);
  // falta.bwpt is not created at all, so a missing file is held to the same rule as the FIFO and
  // the folder: refused, with its name in the message.
  for (const char* n : {"tubo.bwpt", "carpeta.bwpt", "falta.bwpt"}) {
    TBinaryFormatParserRead r;
    DString error;
    EXPECT_FALSE(r.OpenFileRead(dir.file(n).c_str(), error)) << n;
    EXPECT_NE(std::string(error.c_str()).find(n), std::string::npos) << error.c_str();
  }
  DString error;
  // A link is judged by what it points to, so one that leads to a regular file opens like the file
  // itself.
  EXPECT_EQ(Lee(dir.file("enlace.bwpt"), error), (std::vector<int>{4})) << error.c_str();
}

}  // namespace
