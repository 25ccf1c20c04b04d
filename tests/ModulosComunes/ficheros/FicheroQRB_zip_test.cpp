#include "ModulosComunes/ficheros/FicheroQRB_zip.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/ficheros/unzip.h"
#include "tests/ModulosComunes/ficheros/TamanyosFalsos.h"
#include "tests/ModulosComunes/ficheros/ZipPrueba.h"
#include "tests/support/TestSupport.h"

namespace {

using varno_test::CreaZip;
using varno_test::MiembroZip;
using varno_test::TempDir;

std::string S_Zip(const DString& d) { return d.c_str(); }

std::string Bytes_Zip(int n, int semilla) {
  std::string s((size_t)n, 0);
  unsigned x = (unsigned)semilla * 2654435761u + 1;
  for (auto& c : s) {
    x = x * 1103515245u + 12345u;
    c = (char)(x >> 16);
  }
  return s;
}

// Reads a whole member through the file class; "" with ok false when it does not open.
std::string LeeMiembro(const std::string& nombre, bool* ok = nullptr, DString* err = nullptr) {
  TFicheroQRB f;
  bool abierto = f.Abre(nombre.c_str(), mfLectura | mfBinario, err);
  if (ok) *ok = abierto;
  if (!abierto) return "";
  std::string s((size_t)f.FileSize64(), 0);
  if (!s.empty() && !f.LeeTokenBin(&s[0], (int)s.size())) s = "<short read>";
  return s;
}

class ZipMiembros : public ::testing::Test {
 protected:
  void SetUp() override {
    Registra_Zip_Backend();
    TFicheroQRB_zip::DeleteGlobals();
    guardado = Bytes_Zip(200000, 1);
    comprimido = std::string(150000, 'x') + Bytes_Zip(1000, 2);
    zip = d.file("x.kmz");
    ASSERT_TRUE(CreaZip(zip, {{"doc.kml", "<kml/>"},
                              {"a/", ""},
                              {"a/b/c.txt", "c"},
                              {"a/d.txt", "d"},
                              {"e.txt", "e"},
                              {"stored.bin", guardado, false},
                              {"deflated.bin", comprimido, true}}));
  }
  TempDir d;
  std::string zip, guardado, comprimido;
};

TEST_F(ZipMiembros, MembersOpenByNameIgnoringCaseAndSeparators) {
  struct Case {
    std::string miembro;
    std::string esperado;
  } cases[] = {
      {"doc.kml", "<kml/>"},   {"DOC.KML", "<kml/>"},   {"a/b/c.txt", "c"},
      {"A\\B\\C.TXT", "c"},    {"a/d.txt", "d"},        {"stored.bin", guardado},
      {"deflated.bin", comprimido},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.miembro);
    bool ok = false;
    EXPECT_EQ(LeeMiembro(zip + "!/" + c.miembro, &ok), c.esperado);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(TFicheroQRB_zip::Verifica_Existencia_Archivo((zip + "!/" + c.miembro).c_str()));
  }
  // Folder entries are not members.
  EXPECT_FALSE(TFicheroQRB_zip::Verifica_Existencia_Archivo((zip + "!/a/").c_str()));
}

TEST_F(ZipMiembros, ReaderOperationsJumpToNotedMembers) {
  EXPECT_EQ(unzQRBFileStartPos(nullptr), UNZ_QRB_PARAMERROR);
  EXPECT_EQ(unzQRBFileGetPCent(nullptr), UNZ_QRB_PARAMERROR);
  EXPECT_EQ(unzQRBGoToFile(nullptr, 0, 0), UNZ_QRB_PARAMERROR);
  EXPECT_EQ(unzQRBFilePointer(nullptr), nullptr);
  unzFile z = unzQRBOpen(zip.c_str());
  ASSERT_NE(z, nullptr);
  ASSERT_NE(unzQRBFilePointer(z), nullptr);
  // Note each entry's number and directory position in a walk, then jump back to each.
  std::vector<std::pair<std::string, std::pair<int, int64_t>>> notas;
  int k = 0;
  for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z), k++) {
    char n[257];
    unzGetCurrentFileInfo64(z, nullptr, n, sizeof n, nullptr, 0, nullptr, 0);
    notas.push_back({n, {k, unzQRBFileGetPCent(z)}});
  }
  ASSERT_EQ(notas.size(), 7u);
  EXPECT_EQ(unzQRBFileStartPos(z), UNZ_QRB_PARAMERROR) << "no member open";
  for (auto it = notas.rbegin(); it != notas.rend(); ++it) {
    SCOPED_TRACE(it->first);
    ASSERT_EQ(unzQRBGoToFile(z, it->second.first, it->second.second), UNZ_OK);
    char n[257];
    unzGetCurrentFileInfo64(z, nullptr, n, sizeof n, nullptr, 0, nullptr, 0);
    EXPECT_EQ(std::string(n), it->first);
  }
  // The data offset of the stored member: its bytes lie there in the archive file.
  ASSERT_EQ(unzQRBGoToFile(z, notas[5].second.first, notas[5].second.second), UNZ_OK);
  ASSERT_EQ(unzOpenCurrentFile(z), UNZ_OK);
  int64_t ini = unzQRBFileStartPos(z);
  EXPECT_EQ(varno_test::ReadFile(zip).substr((size_t)ini, 100), guardado.substr(0, 100));
  unzCloseCurrentFile(z);
  unzQRBClose(z);
}

TEST_F(ZipMiembros, MissingArchiveMemberAndWriteModesFail) {
  DString err;
  bool ok = true;
  LeeMiembro(zip + "!/nothere.txt", &ok, &err);
  EXPECT_FALSE(ok);
  EXPECT_EQ(S_Zip(err), "Error: " + zip + "!/nothere.txt File not found");
  std::string falta = d.file("none.zip");
  LeeMiembro(falta + "!/a.txt", &ok, &err);
  EXPECT_FALSE(ok);
  EXPECT_EQ(S_Zip(err), "Error: " + falta + " File not found");
  TFicheroQRB f;
  EXPECT_FALSE(f.Abre((zip + "!/doc.kml").c_str(), mfLectura | mfEscritura | mfBinario));
  // A file that is not an archive at all.
  varno_test::WriteFile(d.file("bad.zip"), "not a zip archive");
  LeeMiembro(d.file("bad.zip") + "!/a", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(ZipMiembros, StoredMembersSeekAnywhereDeflatedOnlyForwardOrToStart) {
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre((zip + "!/stored.bin").c_str(), mfLectura | mfBinario));
  for (int pos : {150000, 7, 199990, 0, 65536}) {
    SCOPED_TRACE(pos);
    ASSERT_TRUE(f.Posicionate64(pos));
    char b[10];
    ASSERT_TRUE(f.LeeTokenBin(b, 10));
    EXPECT_EQ(std::string(b, 10), guardado.substr((size_t)pos, 10));
  }
  ASSERT_TRUE(f.Posicionate64(199995));
  char b[10];
  EXPECT_FALSE(f.LeeTokenBin(b, 10)) << "reads end with the member, not the archive";
  f.CierraEx();

  TFicheroQRB g;
  ASSERT_TRUE(g.Abre((zip + "!/deflated.bin").c_str(), mfLectura | mfBinario));
  ASSERT_TRUE(g.Posicionate64(0));
  char c[4];
  ASSERT_TRUE(g.LeeTokenBin(c, 4));
  EXPECT_FALSE(g.Posicionate64(2)) << "backwards in compressed data";
  EXPECT_FALSE(g.Posicionate64(100000)) << "a jump in compressed data";
  EXPECT_TRUE(g.Posicionate64(4));
  EXPECT_TRUE(g.Posicionate64(0));
  std::string todo(comprimido.size(), 0);
  ASSERT_TRUE(g.LeeTokenBin(&todo[0], (int)todo.size()));
  EXPECT_EQ(todo, comprimido);
  EXPECT_TRUE(g.eof());

  // With the read cache, the stored member is read in windows anywhere.
  TFicheroQRB h;
  ASSERT_TRUE(h.Abre((zip + "!/stored.bin").c_str(), mfLectura | mfBinario | mfCache));
  ASSERT_TRUE(h.Posicionate64(190000));
  ASSERT_TRUE(h.LeeTokenBin(b, 10));
  EXPECT_EQ(std::string(b, 10), guardado.substr(190000, 10));
  ASSERT_TRUE(h.Posicionate64(3));
  ASSERT_TRUE(h.LeeTokenBin(b, 10));
  EXPECT_EQ(std::string(b, 10), guardado.substr(3, 10));
}

// Archives are read from their bytes kept in memory within the cached lists' 24 MiB budget,
// larger ones from the file: both give the same members, whole, in pieces, from a stored
// member's middle and after a return to the start.
TEST_F(ZipMiembros, ArchivesInMemoryAndReadFromTheFileGiveTheSameMembers) {
  std::string texto;
  for (int i = 0; texto.size() < 60000; i++) texto += "p" + std::to_string(i * 13) + " style ";
  const std::vector<MiembroZip> ms = {{"t.txt", texto.substr(0, 900), true},
                                      {"mid.bin", texto + Bytes_Zip(20000, 7), true},
                                      {"s.bin", Bytes_Zip(30000, 8), false}};
  for (bool grande : {false, true}) {
    SCOPED_TRACE(grande ? "over 24 MiB" : "small");
    std::vector<MiembroZip> todos = ms;
    if (grande) todos.push_back({"big.bin", Bytes_Zip(25 << 20, 9), false});
    std::string z = d.file(grande ? "grande.zip" : "chico.zip");
    ASSERT_TRUE(CreaZip(z, todos));
    const int64_t antes = Zips.Bytes_En_Memoria();
    for (const auto& m : todos) EXPECT_EQ(LeeMiembro(z + "!/" + m.nombre), m.datos) << m.nombre;
    if (grande)
      EXPECT_LE(Zips.Bytes_En_Memoria(), antes);
    else
      EXPECT_GT(Zips.Bytes_En_Memoria(), antes);
    for (const auto& m : ms) {
      SCOPED_TRACE(m.nombre);
      TFicheroQRB f;
      ASSERT_TRUE(f.Abre((z + "!/" + m.nombre).c_str(), mfLectura | mfBinario));
      std::string a(m.datos.size() / 3, 0), b(m.datos.size() - a.size(), 0);
      ASSERT_TRUE(f.LeeTokenBin(&a[0], (int)a.size()));
      ASSERT_TRUE(f.LeeTokenBin(&b[0], (int)b.size()));
      EXPECT_EQ(a + b, m.datos);
      ASSERT_TRUE(f.Posicionate64(0));
      ASSERT_TRUE(f.LeeTokenBin(&a[0], (int)a.size()));
      EXPECT_EQ(a, m.datos.substr(0, a.size()));
    }
    TFicheroQRB g;
    ASSERT_TRUE(g.Abre((z + "!/s.bin").c_str(), mfLectura | mfBinario));
    char c[16];
    ASSERT_TRUE(g.Posicionate64(29984));
    ASSERT_TRUE(g.LeeTokenBin(c, 16));
    EXPECT_EQ(std::string(c, 16), ms[2].datos.substr(29984));
  }
}

// Two archives of 14 MiB: the second's copy drops the first's, whose members are then read
// from the file, and both read whole.
TEST_F(ZipMiembros, CopiesInMemoryStayWithinTheirBudget) {
  const std::string a = d.file("a14.zip"), b = d.file("b14.zip");
  const std::string da = Bytes_Zip(14 << 20, 21), db = Bytes_Zip(14 << 20, 22);
  ASSERT_TRUE(CreaZip(a, {{"m.bin", da, false}, {"t.txt", "a"}}));
  ASSERT_TRUE(CreaZip(b, {{"m.bin", db, false}, {"t.txt", "b"}}));
  EXPECT_EQ(LeeMiembro(a + "!/m.bin"), da);
  const int64_t una = Zips.Bytes_En_Memoria();
  EXPECT_GT(una, 14 << 20);
  EXPECT_EQ(LeeMiembro(b + "!/m.bin"), db);
  EXPECT_LE(Zips.Bytes_En_Memoria(), 24 << 20);
  EXPECT_GT(Zips.Bytes_En_Memoria(), 14 << 20) << "the newest archive keeps its copy";
  EXPECT_EQ(LeeMiembro(a + "!/m.bin"), da);
  EXPECT_EQ(LeeMiembro(a + "!/t.txt"), "a");
  EXPECT_EQ(LeeMiembro(b + "!/t.txt"), "b");
}

TEST_F(ZipMiembros, EnumerationGivesMembersInKeyOrderThenFolders) {
  std::vector<std::pair<std::string, bool>> vistos;
  int i = 0;
  DString n;
  bool carpeta = false;
  while (TFicheroQRB_zip::Siguiente3(zip.c_str(), i, n, carpeta)) vistos.push_back({S_Zip(n), carpeta});
  std::vector<std::pair<std::string, bool>> esperado = {
      {"a/b/c.txt", false}, {"a/d.txt", false}, {"deflated.bin", false}, {"doc.kml", false},
      {"e.txt", false},     {"stored.bin", false}, {"a", true},          {"a/b", true}};
  EXPECT_EQ(vistos, esperado);
  EXPECT_EQ(i, 8);

  // The iterator walks the same list through a member pattern.
  TIteradorFitx it((zip + "!/a/*.*").c_str());
  std::vector<std::pair<std::string, bool>> it_vistos;
  while (it.Siguiente()) it_vistos.push_back({it.c_str(), it.Es_Carpeta()});
  // "*" stays inside one folder.
  std::vector<std::pair<std::string, bool>> it_esperado = {{zip + "!/a/d.txt", false},
                                                           {zip + "!/a/b", true}};
  EXPECT_EQ(it_vistos, it_esperado);
  EXPECT_FALSE(it.Siguiente2());
  TIteradorFitx falta(d.file("none.zip!/*").c_str());
  EXPECT_FALSE(falta.Siguiente());

  Vector<DString> lista;
  EXPECT_TRUE(GetListaZip(zip.c_str(), lista));
  EXPECT_EQ(lista.Numero(), 7) << "archive order, folder entries included";
}

TEST_F(ZipMiembros, CacheHoldsThreeArchivesAndDropsChangedOnes) {
  std::vector<std::string> zips;
  for (int k = 0; k < 4; k++) {
    zips.push_back(d.file("z" + std::to_string(k) + ".zip"));
    ASSERT_TRUE(CreaZip(zips.back(), {{"m.txt", "v" + std::to_string(k)}}));
  }
  for (int k = 0; k < 4; k++) EXPECT_EQ(LeeMiembro(zips[k] + "!/m.txt"), "v" + std::to_string(k));
  EXPECT_EQ(Zips.Numero(), 3);
  EXPECT_EQ(LeeMiembro(zips[0] + "!/m.txt"), "v0") << "a dropped list is rebuilt";
  EXPECT_EQ(Zips.Numero(), 3);

  // The archive is replaced on disk while its list is cached: members must come from the
  // new directory, not from the positions of the old one.
  ASSERT_TRUE(CreaZip(zips[0], {{"other.txt", std::string(5000, 'o')}, {"M.TXT", "new content"}}));
  struct timespec t[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
  t[1].tv_sec = time(nullptr) + 5;
  t[1].tv_nsec = 0;
  utimensat(AT_FDCWD, zips[0].c_str(), t, 0);
  EXPECT_EQ(LeeMiembro(zips[0] + "!/m.txt"), "new content");
  EXPECT_TRUE(TFicheroQRB_zip::Verifica_Existencia_Archivo((zips[0] + "!/other.txt").c_str()));
}

TEST_F(ZipMiembros, NamesLongerThanAnyFixedBufferAreReadWhole) {
  // 300 and 1,100 bytes: past the 256 of the member records and the 1,024 of extraction.
  const std::string largo = "d/" + std::string(298, 'n');
  std::string muy_largo;
  for (int k = 0; k < 5; k++) muy_largo += std::string(200, (char)('p' + k)) + "/";
  muy_largo += "z.kml";
  const std::string zl = d.file("long.zip");
  ASSERT_TRUE(CreaZip(zl, {{largo, "three hundred"}, {muy_largo, "<kml>deep</kml>", false}}));
  EXPECT_EQ(LeeMiembro(zl + "!/" + largo), "three hundred");
  EXPECT_EQ(LeeMiembro(zl + "!/" + muy_largo), "<kml>deep</kml>");
  EXPECT_TRUE(TFicheroQRB_zip::Verifica_Existencia_Archivo((zl + "!/" + muy_largo).c_str()));
  EXPECT_FALSE(TFicheroQRB_zip::Verifica_Existencia_Archivo((zl + "!/" + largo.substr(0, 256)).c_str()));
  int i = 0;
  DString n;
  bool carpeta = false;
  ASSERT_TRUE(TFicheroQRB_zip::Siguiente3(zl.c_str(), i, n, carpeta));
  EXPECT_EQ(S_Zip(n), largo);
  ASSERT_TRUE(TFicheroQRB_zip::Siguiente3(zl.c_str(), i, n, carpeta));
  EXPECT_EQ(S_Zip(n), muy_largo);
}

TEST_F(ZipMiembros, MembersClaimingMoreThanTheirDataCanGiveAreRefused) {
  struct Case {
    const char* que;
    bool comprimido;
    uint32_t falso;
    bool ok;
  } cases[] = {{"stored, 1 GiB", false, 1u << 30, false},
               {"stored, one byte more", false, 1001, false},
               {"deflated, 1 GiB", true, 1u << 30, false},
               {"deflated, within what deflate can pack", true, 2000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.que);
    std::string z = d.file(std::string("lie") + std::to_string(&c - cases) + ".zip");
    ASSERT_TRUE(varno_test::ZipQueMiente(z, "m.xml", Bytes_Zip(1000, 3), c.comprimido, c.falso));
    TFicheroQRB f;
    DString err;
    EXPECT_EQ(f.Abre((z + "!/m.xml").c_str(), mfLectura | mfBinario, &err), c.ok);
    if (!c.ok) EXPECT_NE(S_Zip(err).find(z + "!/m.xml"), std::string::npos) << S_Zip(err);
  }
}

// A small deflated member whose records give its true size, less or more: read whole, in
// two pieces, and whole again after a return to the start, it gives the first bytes up to the
// size recorded, and a read past what the data holds fails.
TEST_F(ZipMiembros, SmallDeflatedMembersReadUpToTheirRecordedSize) {
  std::string datos;
  for (int i = 0; datos.size() < 1000; i++) datos += "line " + std::to_string(i * 37) + " style\n";
  datos.resize(1000);
  struct Case {
    uint32_t registrado;
    bool lee;
  } cases[] = {{1000, true}, {600, true}, {1, true}, {999, true}, {1001, false}, {1200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.registrado);
    std::string z = d.file("size" + std::to_string(c.registrado) + ".zip");
    ASSERT_TRUE(varno_test::ZipQueMiente(z, "m.txt", datos, true, c.registrado));
    const std::string esperado = datos.substr(0, c.registrado);
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre((z + "!/m.txt").c_str(), mfLectura | mfBinario));
    ASSERT_EQ(f.FileSize64(), (int64_t)c.registrado);
    std::string todo(c.registrado, 0);
    EXPECT_EQ(f.LeeTokenBin(&todo[0], (int)todo.size()), c.lee);
    if (c.lee) {
      EXPECT_EQ(todo, esperado);
    }
    char uno;
    EXPECT_FALSE(f.LeeTokenBin(&uno, 1)) << "nothing past the recorded size";
    ASSERT_TRUE(f.Posicionate64(0));
    std::string a(c.registrado / 2, 0), b(c.registrado - a.size(), 0);
    bool ok = (a.empty() || f.LeeTokenBin(&a[0], (int)a.size())) &&
              f.LeeTokenBin(&b[0], (int)b.size());
    EXPECT_EQ(ok, c.lee);
    if (c.lee) {
      EXPECT_EQ(a + b, esperado);
    }
    ASSERT_TRUE(f.Posicionate64(0));
    std::string otra(c.registrado, 0);
    EXPECT_EQ(f.LeeTokenBin(&otra[0], (int)otra.size()), c.lee);
    if (c.lee) {
      EXPECT_EQ(otra, esperado);
    }
  }
}

// The backend takes the archive part of a name (before "!", else the folder part) by its
// extension.
TEST_F(ZipMiembros, ArchiveNamesAreToldByTheirContainerPart) {
  struct Case {
    const char* nombre;
    bool zip;
  } cases[] = {{"/m/a.zip!/d/f.png", true}, {"/m/A.KMZ!/f.png", true}, {"/m/a.zip/f.png", true},
               {"a.apk!x", true},           {"/m/a.zip", false},      {"a.zip", false},
               {"/m/a.txt!/b.zip", false},  {"/m.zip/a.txt!/b", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(TFicheroQRB_zip::Smell(c.nombre), c.zip) << c.nombre;
}

TEST_F(ZipMiembros, ThreadsOpenMembersConcurrently) {
  std::vector<MiembroZip> ms;
  for (int k = 0; k < 40; k++) ms.push_back({"f" + std::to_string(k) + ".txt", Bytes_Zip(3000 + k, k), k % 2 == 0});
  std::vector<std::string> zips;
  for (int a = 0; a < 5; a++) {
    zips.push_back(d.file("t" + std::to_string(a) + ".zip"));
    ASSERT_TRUE(CreaZip(zips.back(), ms));
  }
  std::atomic<int> fallos{0};
  std::vector<std::thread> hilos;
  for (int t = 0; t < 4; t++) {
    hilos.emplace_back([&, t] {
      for (int i = 0; i < 150; i++) {
        int k = (i * 7 + t) % 40;
        // Five archives among four threads keep the three-list cache churning.
        const std::string& z = zips[(size_t)((i + t) % 5)];
        if (LeeMiembro(z + "!/F" + std::to_string(k) + ".TXT") != ms[(size_t)k].datos) fallos++;
      }
    });
  }
  for (auto& h : hilos) h.join();
  EXPECT_EQ(fallos.load(), 0);
}


// Archives replaced while members are open or their lists cached: a new open reads the new
// file, even one of the same size and time (another file put in its place); a member already
// open goes on reading the file it opened.
TEST_F(ZipMiembros, ArchiveReplacedOnDiskBetweenOpensReadsTheNewContent) {
  auto Version = [](int v) {
    std::vector<MiembroZip> ms;
    for (int k = 0; k < 30; k++)
      ms.push_back({"m" + std::to_string(k) + ".txt", Bytes_Zip(2000 + k, 100 * v + k), false});
    return ms;
  };
  enum Modo { kRenombrado, kReescrito, kCarpeta };
  struct Case {
    const char* que;
    Modo modo;
  } cases[] = {{"new file, same size and time", kRenombrado},
               {"rewritten in place, later time", kReescrito},
               {"its folder replaced by one holding a like archive", kCarpeta}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.que);
    const std::string carpeta = d.file("v" + std::to_string((int)c.modo));
    ASSERT_EQ(::mkdir(carpeta.c_str(), 0755), 0);
    std::string z = carpeta + "/r.zip";
    ASSERT_TRUE(CreaZip(z, Version(1)));
    EXPECT_EQ(LeeMiembro(z + "!/m3.txt"), Version(1)[3].datos);
    TFicheroQRB abierto;
    ASSERT_TRUE(abierto.Abre((z + "!/m7.txt").c_str(), mfLectura | mfBinario));
    char b[100];
    ASSERT_TRUE(abierto.LeeTokenBin(b, 100));
    struct stat antes;
    ASSERT_EQ(stat(z.c_str(), &antes), 0);
    if (c.modo == kRenombrado) {
      std::string otro = z + ".new";
      ASSERT_TRUE(CreaZip(otro, Version(2)));
      struct timespec t[2] = {antes.st_atim, antes.st_mtim};
      utimensat(AT_FDCWD, otro.c_str(), t, 0);
      ASSERT_EQ(::rename(otro.c_str(), z.c_str()), 0);
      struct stat despues;
      ASSERT_EQ(stat(z.c_str(), &despues), 0);
      ASSERT_EQ(despues.st_size, antes.st_size);
    } else if (c.modo == kReescrito) {
      ASSERT_TRUE(CreaZip(z, Version(2)));
      struct timespec t[2] = {{0, UTIME_NOW}, {antes.st_mtim.tv_sec + 5, 0}};
      utimensat(AT_FDCWD, z.c_str(), t, 0);
    } else {
      const std::string otra = carpeta + ".new";
      ASSERT_EQ(::mkdir(otra.c_str(), 0755), 0);
      ASSERT_TRUE(CreaZip(otra + "/r.zip", Version(2)));
      struct timespec t[2] = {antes.st_atim, antes.st_mtim};
      utimensat(AT_FDCWD, (otra + "/r.zip").c_str(), t, 0);
      ASSERT_EQ(::rename(carpeta.c_str(), (carpeta + ".old").c_str()), 0);
      ASSERT_EQ(::rename(otra.c_str(), carpeta.c_str()), 0);
    }
    for (int k : {3, 7, 29}) EXPECT_EQ(LeeMiembro(z + "!/m" + std::to_string(k) + ".txt"), Version(2)[(size_t)k].datos);
    if (c.modo != kReescrito) {
      // The open member still reads the file it was opened from, to its end.
      std::string resto(Version(1)[7].datos.size() - 100, 0);
      ASSERT_TRUE(abierto.LeeTokenBin(&resto[0], (int)resto.size()));
      EXPECT_EQ(std::string(b, 100) + resto, Version(1)[7].datos);
    }
  }
}

// A member's bytes changed in place, its archive's size and time put back: the next open reads
// what the file now holds (no copy of the archive kept from before the change).
TEST_F(ZipMiembros, BytesChangedInPlaceAreReadFromTheFile) {
  std::string z = d.file("sitio.zip");
  const std::string viejo(3000, 'a'), nuevo(3000, 'b');
  ASSERT_TRUE(CreaZip(z, {{"m.txt", viejo, false}, {"n.txt", "otro", false}}));
  ASSERT_EQ(LeeMiembro(z + "!/m.txt"), viejo);
  std::string b = varno_test::ReadFile(z);
  size_t pos = b.find(viejo);
  ASSERT_NE(pos, std::string::npos);
  struct stat antes;
  ASSERT_EQ(stat(z.c_str(), &antes), 0);
  int fd = ::open(z.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, nuevo.data(), nuevo.size(), (off_t)pos), (ssize_t)nuevo.size());
  ::close(fd);
  struct timespec t[2] = {antes.st_atim, antes.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, z.c_str(), t, 0), 0);
  EXPECT_EQ(LeeMiembro(z + "!/m.txt"), nuevo);
  EXPECT_EQ(LeeMiembro(z + "!/n.txt"), "otro");
}

// Notices by the hundred between two opens (more than the kernel keeps for one look) do not
// hide the change behind them, and a change after them is seen too: in place, then by a new
// file put over the name.
TEST_F(ZipMiembros, ManyNoticesBetweenOpensHideNoChange) {
  std::string z = d.file("muchos.zip");
  const std::string viejo(3000, 'a'), nuevo(3000, 'b');
  ASSERT_TRUE(CreaZip(z, {{"m.txt", viejo, false}}));
  ASSERT_EQ(LeeMiembro(z + "!/m.txt"), viejo);
  struct stat antes;
  ASSERT_EQ(stat(z.c_str(), &antes), 0);
  // Files made beside the archive: a notice each from its folder's watch (notices that repeat
  // the last one are merged by the kernel).
  int hechos = 0;
  auto Notices = [&]() {
    for (int k = 0; k < 200; k++, hechos++) {
      const int fd = ::open(d.file("n" + std::to_string(hechos)).c_str(), O_CREAT | O_WRONLY, 0644);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
  };
  Notices();
  EXPECT_EQ(LeeMiembro(z + "!/m.txt"), viejo);
  const size_t pos = varno_test::ReadFile(z).find(viejo);
  ASSERT_NE(pos, std::string::npos);
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    Notices();
    const std::string& texto = vuelta == 0 ? nuevo : viejo;
    int fd = ::open(z.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, texto.data(), texto.size(), (off_t)pos), (ssize_t)texto.size());
    ::close(fd);
    struct timespec t[2] = {antes.st_atim, antes.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, z.c_str(), t, 0), 0);
    EXPECT_EQ(LeeMiembro(z + "!/m.txt"), texto) << vuelta;
  }
  const std::string otro = z + ".new";
  ASSERT_TRUE(CreaZip(otro, {{"m.txt", "otro", false}}));
  ASSERT_EQ(::rename(otro.c_str(), z.c_str()), 0);
  EXPECT_EQ(LeeMiembro(z + "!/m.txt"), "otro");
}

// A forked child that opens members of a cached archive neither reads the parent's stale list
// nor takes the notice of a change the parent must still see.
TEST_F(ZipMiembros, ForkedChildAndParentBothSeeAnArchiveReplaced) {
  std::string z = d.file("f.zip");
  ASSERT_TRUE(CreaZip(z, {{"m.txt", "uno", false}}));
  ASSERT_EQ(LeeMiembro(z + "!/m.txt"), "uno");
  std::string otro = z + ".new";
  ASSERT_TRUE(CreaZip(otro, {{"m.txt", "dos", false}}));
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    char c;
    if (::read(tubo[0], &c, 1) != 1) _exit(3);
    // The archive was replaced after the fork: the child must read the new one.
    _exit(LeeMiembro(z + "!/m.txt") == "dos" ? 0 : 1);
  }
  ASSERT_EQ(::rename(otro.c_str(), z.c_str()), 0);
  ASSERT_EQ(::write(tubo[1], "x", 1), 1);
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  ::close(tubo[0]);
  ::close(tubo[1]);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  EXPECT_EQ(LeeMiembro(z + "!/m.txt"), "dos");
}

// Many threads open members of one large archive at once while it is replaced: every read
// gives one version of the member whole, and after the replacement only the new one.
TEST_F(ZipMiembros, ManyThreadsOpenMembersOfOneArchiveWhileItIsReplaced) {
  const int kMiembros = 600;
  auto Version = [&](int v) {
    std::vector<MiembroZip> ms;
    for (int k = 0; k < kMiembros; k++)
      ms.push_back({"dir/s" + std::to_string(k) + ".sym", Bytes_Zip(100 + (k * 37) % 5000, v * 1000 + k), k % 3 != 0});
    return ms;
  };
  const auto v1 = Version(1), v2 = Version(2);
  std::string z = d.file("big.zip");
  ASSERT_TRUE(CreaZip(z, v1));
  std::atomic<int> fallos{0}, leidos{0};
  std::atomic<bool> cambiado{false};
  std::vector<std::thread> hilos;
  for (int t = 0; t < 8; t++) {
    hilos.emplace_back([&, t] {
      for (int i = 0; i < 250; i++) {
        int k = (i * 131 + t * 17) % kMiembros;
        bool ya = cambiado.load();
        std::string s = LeeMiembro(z + "!/DIR/S" + std::to_string(k) + ".SYM");
        bool es2 = s == v2[(size_t)k].datos;
        if (!es2 && (ya || s != v1[(size_t)k].datos)) fallos++;
        leidos++;
      }
    });
  }
  while (leidos.load() < 400) std::this_thread::yield();
  std::string otro = z + ".new";
  ASSERT_TRUE(CreaZip(otro, v2));
  ASSERT_EQ(::rename(otro.c_str(), z.c_str()), 0);
  cambiado = true;
  for (auto& h : hilos) h.join();
  EXPECT_EQ(fallos.load(), 0);
  EXPECT_EQ(LeeMiembro(z + "!/dir/s5.sym"), v2[5].datos);
}

}  // namespace
