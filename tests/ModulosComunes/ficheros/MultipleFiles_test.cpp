#include "ModulosComunes/ficheros/MultipleFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "tests/ModulosComunes/ficheros/TamanyosFalsos.h"
#include "tests/support/TestSupport.h"

namespace {

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

std::string S_MultipleFiles(const DString& d) { return d.c_str(); }

std::string Entrada_MultipleFiles(int k) {
  std::string s = "entry " + std::to_string(k) + "\n";
  while (s.size() < (size_t)(1000 + 37 * k)) s += (char)('a' + (s.size() * 7 + k) % 26);
  return s;
}

// A container with n entries named e<k>.txt, written by the writer.
bool Escribe(const std::string& ruta, int n, DString* err = nullptr) {
  TArchivoMultipleWrite w;
  DString e;
  if (!w.Create(ruta.c_str(), e)) return false;
  for (int k = 0; k < n; k++) {
    std::string d = Entrada_MultipleFiles(k);
    TStringNomFitx g;
    if (!w.AddFile(("e" + std::to_string(k) + ".txt").c_str(), d.data(), (int)d.size(), g, e))
      return false;
  }
  bool ok = w.CloseCreate();
  if (err) *err = e;
  return ok;
}

// finExacto: a read past the entry must fail (entries opened through the cache).
std::string Lee(const std::string& nombre, bool* ok = nullptr, DString* err = nullptr,
                bool finExacto = true) {
  TFicheroQRB f;
  bool a = f.Abre(nombre.c_str(), mfLectura | mfBinario, err);
  if (ok) *ok = a;
  if (!a) return "";
  std::string s((size_t)f.FileSize64(), 0);
  if (!s.empty() && !f.LeeTokenBin(&s[0], (int)s.size())) return "<short read>";
  char extra;
  if (finExacto && f.LeeTokenBin(&extra, 1)) return "<read past the entry>";
  return s;
}

class Contenedores : public ::testing::Test {
 protected:
  void SetUp() override {
    StartMultipeFiles();
    CloseMultipleFiles();
    StartMultipeFiles();
  }
  TempDir d;
};

TEST_F(Contenedores, EmptyContainerLayout) {
  std::string c = d.file("empty.btrk");
  ASSERT_TRUE(Escribe(c, 0));
  std::string b = ReadFile(c);
  ASSERT_EQ(b.size(), 50u);
  EXPECT_EQ(b.substr(0, 26), std::string("Varnoxis File Packet file\0", 26));
  const unsigned char* u = reinterpret_cast<const unsigned char*>(b.data());
  EXPECT_EQ(u[26], 1);
  EXPECT_EQ(u[30], 38);
  EXPECT_EQ(b.substr(38), std::string("\xBB\xAA\x34\x52\0\0\0\0\xBB\xAA\x64\x52", 12));
}

TEST_F(Contenedores, EntriesOpenAsFilesWithExactStoredNames) {
  std::string c = d.file("tracks.btrk");
  TArchivoMultipleWrite w;
  DString err;
  ASSERT_TRUE(w.Create(c.c_str(), err));
  TStringNomFitx g;
  ASSERT_TRUE(w.AddFile("Track.trk", "ABCDEF", 6, g, err));
  EXPECT_EQ(S_MultipleFiles(g), "Track.trk");
  WriteFile(d.file("disk.dat"), std::string(12345, 'z'));
  ASSERT_TRUE(w.AddFile(d.file("disk.dat").c_str(), g, err));
  EXPECT_EQ(S_MultipleFiles(g), "disk.dat");
  EXPECT_FALSE(w.AddFile(d.file("none.dat").c_str(), g, err));
  EXPECT_EQ(S_MultipleFiles(err), "File Not Found: " + d.file("none.dat"));
  ASSERT_TRUE(w.CloseCreate());
  EXPECT_FALSE(w.AddFile("late", "x", 1, g, err)) << "no container being written";

  struct Case {
    std::string entrada;
    bool ok;
    std::string datos_o_error;
  } cases[] = {
      {"Track.trk", true, "ABCDEF"},
      {"disk.dat", true, std::string(12345, 'z')},
      {"TRACK.TRK", false, "File name error in MultipleFile"},
      {"Trac.trk", false, "File not found in MultipleFile"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.entrada);
    bool ok = false;
    DString e;
    std::string r = Lee(c + "/" + k.entrada, &ok, &e);
    EXPECT_EQ(ok, k.ok);
    EXPECT_EQ(k.ok ? r : S_MultipleFiles(e), k.datos_o_error);
  }
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo((c + "/TRACK.TRK").c_str()));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo((c + "/other").c_str()));

  // Start and size of an entry, and the list of entries.
  TFicheroQRB f;
  TStringNomFitx n((c + "/Track.trk").c_str());
  int64_t tam = 0;
  EXPECT_EQ(f.GetMultipleFilePos(n, tam), 38 + 20 + 9);
  EXPECT_EQ(tam, 6);
  f.CierraEx();
  Vector<DString> lista;
  ASSERT_TRUE(TFicheroQRB::GetMultipleFileList(c.c_str(), lista));
  ASSERT_EQ(lista.Numero(), 2);
  EXPECT_EQ(S_MultipleFiles(lista[0]), c + "/disk.dat");
  EXPECT_EQ(S_MultipleFiles(lista[1]), c + "/Track.trk");
}

TEST_F(Contenedores, SmellAndUncachedHmapEntries) {
  TArchivoMultipleRead* m = ReadRFicheroQRB;
  ASSERT_NE(m, nullptr);
  std::string h = d.file("map.hmap");
  EXPECT_TRUE(m->Smell("x/a.btrk"));
  EXPECT_TRUE(m->Smell("x/a.BWPT"));
  EXPECT_FALSE(m->Smell("x/a.zip"));
  EXPECT_FALSE(m->Smell("x/a.txt"));
  EXPECT_FALSE(m->Smell(h.c_str())) << "not yet on disk";
  ASSERT_TRUE(Escribe(h, 3));
  EXPECT_TRUE(m->Smell(h.c_str()));
  // hmap containers are not cached: each entry opens its own handle on the container.
  EXPECT_EQ(Lee(h + "/e2.txt", nullptr, nullptr, false), Entrada_MultipleFiles(2));
  EXPECT_EQ(NumMultipleFilesAbiertos(), 0);
  bool ok = true;
  Lee(h + "/e9.txt", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(Contenedores, BadContainersAndVersionsAreRefused) {
  TArchivoMultipleWrite w;
  DString err;
  std::string c = d.file("v.btrk");
  EXPECT_FALSE(w.Create(c.c_str(), err, 2));
  EXPECT_EQ(S_MultipleFiles(err), "Incorrect multiple files version creation 2 FileName" + c);
  EXPECT_FALSE(w.Create(d.file("nodir/x.btrk").c_str(), err));
  EXPECT_EQ(S_MultipleFiles(err), "Could not open file for writing: " + d.file("nodir/x.btrk"));

  ASSERT_TRUE(Escribe(c, 2));
  std::string bien = ReadFile(c);
  struct Case {
    const char* que;
    size_t pos;
    char byte;
  } cases[] = {{"header text", 3, 'X'}, {"version 0", 26, 0}, {"index position", 30, 5},
               {"index tag", 0, 0}, {"huge count", 0, 0}};
  size_t pi = (unsigned char)bien[30] | ((size_t)(unsigned char)bien[31] << 8);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.que);
    std::string malo = bien;
    if (std::string(k.que) == "index tag") malo[pi] = 0;
    else if (std::string(k.que) == "huge count") malo[pi + 7] = 0x7F;
    else malo[k.pos] = k.byte;
    std::string r = d.file(std::string("bad") + std::to_string(&k - cases) + ".btrk");
    WriteFile(r, malo);
    bool ok = true;
    DString e;
    Lee(r + "/e0.txt", &ok, &e);
    EXPECT_FALSE(ok);
    EXPECT_NE(S_MultipleFiles(e).find("Error adding file to openedMultipleFiles"), std::string::npos) << S_MultipleFiles(e);
  }
  // Unfinished (writer gone before the index): index position 0, never read.
  {
    TArchivoMultipleWrite u;
    ASSERT_TRUE(u.Create(d.file("unfinished.btrk").c_str(), err));
    TStringNomFitx g;
    u.AddFile("a", "x", 1, g, err);
  }
  bool ok = true;
  Lee(d.file("unfinished.btrk") + "/a", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(Contenedores, EntriesClaimingMoreThanTheContainerHoldsAreRefused) {
  // Cached and uncached containers alike. The data starts at byte 63 of a 111-byte
  // container: 49 bytes pass its end by one.
  struct Case {
    const char* nombre;
    int64_t falso;
  } cases[] = {{"big.btrk", (int64_t)1 << 30}, {"big.hmap", (int64_t)1 << 30},
               {"over.btrk", 49}, {"neg.btrk", -1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.nombre);
    std::string c = d.file(k.nombre);
    ASSERT_TRUE(varno_test::ContenedorQueMiente(c, "a.txt", "12345678", k.falso));
    bool ok = true;
    DString e;
    Lee(c + "/a.txt", &ok, &e, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(S_MultipleFiles(e), "File size error 1 in MultipleFile");
  }
  // The true size still reads: the end tag after the data is not part of the entry.
  std::string c = d.file("true.btrk");
  ASSERT_TRUE(varno_test::ContenedorQueMiente(c, "a.txt", "12345678", 8));
  EXPECT_EQ(varno_test::ReadFile(c).size(), 111u);
  EXPECT_EQ(Lee(c + "/a.txt"), "12345678");
}

TEST_F(Contenedores, MemoryContainerReadsBack) {
  TFicheroQRBdatos mem(mfEscritura | mfBinario, 100);
  TArchivoMultipleWrite w;
  DString err;
  ASSERT_TRUE(w.Create(&mem, err));
  TStringNomFitx g;
  ASSERT_TRUE(w.AddFile("one", "1111", 4, g, err));
  ASSERT_TRUE(w.CloseCreate());
  int n = 0;
  unsigned char* b = mem.Cierra_Retornando_Ptr(n);
  std::string bytes(reinterpret_cast<char*>(b), (size_t)n);
  delete[] b;
  WriteFile(d.file("m.bwpt"), bytes);
  EXPECT_EQ(Lee(d.file("m.bwpt") + "/one"), "1111");
}

TEST_F(Contenedores, CacheDropsIdleAndChangedContainers) {
  std::vector<std::string> cs;
  for (int k = 0; k < 3; k++) {
    cs.push_back(d.file("c" + std::to_string(k) + ".btrk"));
    ASSERT_TRUE(Escribe(cs.back(), 2 + k));
  }
  EXPECT_EQ(Lee(cs[0] + "/e1.txt"), Entrada_MultipleFiles(1));
  EXPECT_EQ(Lee(cs[1] + "/e1.txt"), Entrada_MultipleFiles(1));
  EXPECT_EQ(NumMultipleFilesAbiertos(), 2);
  // An entry of the first stays open: only the idle second is closed for the third.
  TFicheroQRB abierto;
  ASSERT_TRUE(abierto.Abre((cs[0] + "/e0.txt").c_str(), mfLectura | mfBinario));
  EXPECT_EQ(Lee(cs[2] + "/e3.txt"), Entrada_MultipleFiles(3));
  EXPECT_EQ(NumMultipleFilesAbiertos(), 2);
  abierto.CierraEx();

  // Rewritten on disk with other entries while cached: the new index is used.
  TArchivoMultipleWrite w;
  DString err;
  ASSERT_TRUE(w.Create(cs[2].c_str(), err));
  TStringNomFitx g;
  ASSERT_TRUE(w.AddFile("longer-name-first", std::string(3000, 'p').data(), 3000, g, err));
  ASSERT_TRUE(w.AddFile("e3.txt", "fresh", 5, g, err));
  ASSERT_TRUE(w.CloseCreate());
  struct timespec t[2] = {{0, UTIME_NOW}, {time(nullptr) + 5, 0}};
  utimensat(AT_FDCWD, cs[2].c_str(), t, 0);
  EXPECT_EQ(Lee(cs[2] + "/e3.txt"), "fresh");
}

TEST_F(Contenedores, EntriesReadTogetherAndFromManyThreads) {
  std::string c = d.file("many.btrk");
  ASSERT_TRUE(Escribe(c, 30));
  // Two entries open at once, reads interleaved: each keeps its own position.
  TFicheroQRB a, b;
  ASSERT_TRUE(a.Abre((c + "/e3.txt").c_str(), mfLectura | mfTexto));
  ASSERT_TRUE(b.Abre((c + "/e4.txt").c_str(), mfLectura | mfTexto));
  DString wa, wb;
  int na = 0, nb = 0;
  a >> wa;
  b >> wb;
  a >> na;
  b >> nb;
  EXPECT_EQ(S_MultipleFiles(wa) + S_MultipleFiles(wb), "entryentry");
  EXPECT_EQ(na * 10 + nb, 34);
  a.CierraEx();
  b.CierraEx();

  std::atomic<int> fallos{0};
  std::vector<std::thread> hilos;
  for (int t = 0; t < 4; t++) {
    hilos.emplace_back([&, t] {
      for (int i = 0; i < 200; i++) {
        int k = (i * 7 + t) % 30;
        if (Lee(c + "/e" + std::to_string(k) + ".txt") != Entrada_MultipleFiles(k)) fallos++;
      }
    });
  }
  for (auto& h : hilos) h.join();
  EXPECT_EQ(fallos.load(), 0);
}

}  // namespace
