/*
 * Runs the file helpers of TFitxUtils against real files in temporary folders: listing, deleting,
 * moving, copying files and trees, extracting container entries and writing whole files. Results
 * are checked on disk, and often in the error text and in the TMonitorProc that carries progress
 * and cancellation. The tree tests share a fixture that builds a fresh small tree for each test,
 * and the copy tests add a destination folder to it. Container tests need a manager registered
 * globally, which a small test format does in its constructor and undoes in its destructor. Tests
 * that need file protection or a second file system are skipped where the machine has none.
 */
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "tests/support/TestSupport.h"

namespace {

// access follows links, so a link whose target is gone also counts as missing. Tests on links keep
// the targets in place for that reason.
bool Existe_Utils(const std::string& f) { return access(f.c_str(), F_OK) == 0; }

// A file nobody may change or delete, root included, while the guard lives: a read-only
// mode for other users, the immutable flag for root (skipped where the file system lacks it).
class Intocable {
 public:
  // Deleting a file needs write permission on its folder, not on the file, so both modes are
  // reduced. Root passes over mode bits, hence the flag in that case.
  explicit Intocable(const std::string& f) : f(f) {
    if (geteuid() != 0) {
      ok = chmod(f.c_str(), 0400) == 0 && chmod(Carpeta(f).c_str(), 0500) == 0;
      return;
    }
    ok = Flag(true);
  }
  // The rights come back here so that the temporary folder can be removed. The guard therefore has
  // to be declared after the TempDir, to be destroyed first. Root clears the flag only if it was
  // really set.
  ~Intocable() {
    if (geteuid() != 0) {
      chmod(Carpeta(f).c_str(), 0700);
      chmod(f.c_str(), 0600);
    } else if (ok) {
      Flag(false);
    }
  }
  // False when the protection could not be applied. Tests check it first and skip, since their
  // expectations would not hold.
  bool ok = false;

 private:
  static std::string Carpeta(const std::string& f) { return f.substr(0, f.rfind('/')); }
  // Reads the present flags and changes only the immutable bit, so other attributes survive. If
  // reading fails, the && keeps the second ioctl from writing a made-up value.
  bool Flag(bool on) {
    int fd = open(f.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool r = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    r = r && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return r;
  }
  std::string f;
};

// An ASSERT returns only from the function it is in, so a failure here is recorded but the calling
// test goes on. A folder that already exists counts as a failure.
void Carpeta(const std::string& f) { ASSERT_EQ(mkdir(f.c_str(), 0700), 0) << f; }

// A set, because the order in which a folder is read is not fixed. Names listed twice fold into
// one.
std::set<std::string> Nombres(const Vector<TStringNomFitx>& v) {
  std::set<std::string> r;
  for (int i = 0; i < v.Numero(); i++) r.insert(v[i].c_str());
  return r;
}

// A tree with two subfolders, plus a folder outside it that links point into.
class ArbolCarpetas : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz = tmp.file("raiz");
    fuera = tmp.file("fuera");
    Carpeta(raiz);
    Carpeta(raiz + "/s1");
    Carpeta(raiz + "/s2");
    Carpeta(fuera);
    // The four files hold 1, 2, 3 and 4 bytes, so the tree adds up to 10 and a file left out of a
    // sum shows.
    varno_test::WriteFile(raiz + "/top.txt", "t");
    varno_test::WriteFile(raiz + "/s1/a.txt", "aa");
    varno_test::WriteFile(raiz + "/s1/b.dat", "bbb");
    varno_test::WriteFile(raiz + "/s2/c", "cccc");
    varno_test::WriteFile(fuera + "/keep.txt", "outside");
  }
  // Not part of SetUp, so only tests that call it have links: one to a folder, in s2, and one to a
  // file, in s1.
  void EnlacesAfuera() {
    ASSERT_EQ(symlink(fuera.c_str(), (raiz + "/s2/to_dir").c_str()), 0);
    ASSERT_EQ(symlink((fuera + "/keep.txt").c_str(), (raiz + "/s1/to_file").c_str()), 0);
  }
  varno_test::TempDir tmp;
  std::string raiz, fuera;
};

TEST_F(ArbolCarpetas, ListingAndCounting) {
  Vector<TStringNomFitx> plano;
  // The last two arguments ask for recursion and for folders. Without either, only the files
  // directly inside are listed.
  ASSERT_TRUE(TFitxUtils::Files_Carpeta(raiz.c_str(), plano, false, false));
  EXPECT_EQ(Nombres(plano), (std::set<std::string>{raiz + "/top.txt"}));

  Vector<TStringNomFitx> conCarpetas;
  // When folders are asked for, "." and ".." come along too, so a caller that walks the list has
  // to pass over them.
  TFitxUtils::Files_Carpeta(raiz.c_str(), conCarpetas, false, true);
  EXPECT_EQ(Nombres(conCarpetas), (std::set<std::string>{raiz + "/top.txt", raiz + "/s1", raiz + "/s2",
                                                         raiz + "/.", raiz + "/.."}));

  Vector<TStringNomFitx> todo;
  todo.Anyade(TStringNomFitx("kept"));
  TFitxUtils::Files_Carpeta(raiz.c_str(), todo, true, true);
  EXPECT_EQ(Nombres(todo), (std::set<std::string>{"kept", raiz + "/top.txt", raiz + "/s1/a.txt",
                                                  raiz + "/s1/b.dat", raiz + "/s2/c"}))
      << "the list is not emptied first; with recursion folders are not listed";

  EXPECT_EQ(TFitxUtils::Num_Files_Carpeta(raiz.c_str()), 4);
  // A missing folder counts as 0 files, the same answer as for an empty one.
  EXPECT_EQ(TFitxUtils::Num_Files_Carpeta((raiz + "/none").c_str()), 0);
  EXPECT_FALSE(TFitxUtils::Files_Carpeta(nullptr, todo, false, false));
}

TEST_F(ArbolCarpetas, LinksOutOfTheTreeAreNeverFollowed) {
  // The count becomes 6, the four files plus the two links. The size stays 10, while following the
  // file link would add the 7 bytes of "outside".
  EnlacesAfuera();
  // Each link is one entry of its own folder; the folder it points to is not walked.
  EXPECT_EQ(TFitxUtils::Num_Files_Carpeta(raiz.c_str()), 6);
  // Bytes outside the tree are not part of its size, through a file link or a folder link.
  EXPECT_EQ(TStringNomFitx::Tamanyo_Directorio(raiz.c_str()), 1 + 2 + 3 + 4);

  // Deleting removes the links themselves and leaves what they point to, as the contents read
  // afterwards show.
  ASSERT_TRUE(TFitxUtils::Borra_Carpeta(raiz.c_str()));
  EXPECT_FALSE(Existe_Utils(raiz + "/s2/to_dir"));
  EXPECT_FALSE(Existe_Utils(raiz + "/s1/to_file"));
  EXPECT_EQ(varno_test::ReadFile(fuera + "/keep.txt"), "outside");
}

TEST_F(ArbolCarpetas, DeletingATreeKeepsItsFolders) {
  ASSERT_TRUE(TFitxUtils::Borra_Carpeta(raiz.c_str()));
  for (const char* f : {"/top.txt", "/s1/a.txt", "/s1/b.dat", "/s2/c"}) EXPECT_FALSE(Existe_Utils(raiz + f)) << f;
  for (const char* f : {"", "/s1", "/s2"}) EXPECT_TRUE(Existe_Utils(raiz + f)) << "folder " << f;
  EXPECT_EQ(TFitxUtils::Num_Files_Carpeta(raiz.c_str()), 0);
}

TEST_F(ArbolCarpetas, FailedDeletionStopsTheWalk) {
  bool borrado;
  {
    // The guard lives only in this block, and a skip runs its destructor too. What became of the
    // other files is not checked, since the order of the walk is not fixed.
    Intocable fijo(raiz + "/s1/a.txt");
    if (!fijo.ok) GTEST_SKIP() << "no way to protect a file here";
    borrado = TFitxUtils::Borra_Carpeta(raiz.c_str());
  }
  EXPECT_FALSE(borrado);
  EXPECT_TRUE(Existe_Utils(raiz + "/s1/a.txt"));
}

TEST_F(ArbolCarpetas, DeletingWithMonitor) {
  TMonitorProc m;
  DString err;
  ASSERT_TRUE(TFitxUtils::Borra_Carpeta(raiz.c_str(), err, &m));
  EXPECT_EQ(m.npasos.load(), 4) << "the total is the number of files";
  // rfind with position 0 finds the text only at the very start, so this is a prefix test. The
  // file named last depends on the order of the walk.
  EXPECT_EQ(std::string(m.str_paso.Texto().c_str()).rfind("Deleting file: ", 0), 0u);

  // The first deletion emptied the files but left s1 in place, so a new file can go straight in
  // and the cancelled run has something to delete.
  varno_test::WriteFile(raiz + "/s1/again", "x");
  TMonitorProc cancelado;
  cancelado.stop = true;
  EXPECT_FALSE(TFitxUtils::Borra_Carpeta(raiz.c_str(), err, &cancelado));
  EXPECT_STREQ(err.c_str(), "Operation canceled");
}

TEST(FitxUtils, DeleteFilesByPattern) {
  varno_test::TempDir tmp;
  for (const char* f : {"abc.tmp", "ab.tmp", "AB2.TMP", "xab.tmp", "abc.txt"})
    varno_test::WriteFile(tmp.file(f), "x");
  ASSERT_TRUE(TFitxUtils::Delete_Files(tmp.file("ab*.tmp").c_str()));
  struct Case {
    const char* name;
    bool kept;
  };
  // The star may match nothing, as in "ab.tmp", and case is ignored, as in "AB2.TMP". The pattern
  // covers the whole name, so "xab.tmp" stays.
  const Case cases[] = {{"abc.tmp", false}, {"ab.tmp", false}, {"AB2.TMP", false},
                        {"xab.tmp", true},  {"abc.txt", true}};
  for (const Case& c : cases) EXPECT_EQ(Existe_Utils(tmp.file(c.name)), c.kept) << c.name;
}

TEST(FitxUtils, SimpleOperations) {
  varno_test::TempDir tmp;
  std::string f = tmp.file("f.txt");
  varno_test::WriteFile(f, "12345");

  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo_1(f.c_str()));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo_1(tmp.file("none").c_str()));
  // With true a plain file at that path is accepted as well. With false it has to be a folder.
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Carpeta(f.c_str(), true));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Carpeta(f.c_str(), false));

  // One level only, owner-only; a missing parent makes nothing.
  EXPECT_FALSE(TFitxUtils::Crea_Carpeta(tmp.file("p/q").c_str()));
  EXPECT_FALSE(Existe_Utils(tmp.file("p")));
  ASSERT_TRUE(TFitxUtils::Crea_Carpeta(tmp.file("p").c_str()));
  struct stat st;
  ASSERT_EQ(stat(tmp.file("p").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The flag says that the path ends in a file name: p/q is made and file.txt is left out.
  EXPECT_TRUE(TFitxUtils::Crea_Carpeta(tmp.file("p/q/file.txt").c_str(), true));
  EXPECT_TRUE(Existe_Utils(tmp.file("p/q")));
  EXPECT_FALSE(TFitxUtils::Crea_Carpeta(tmp.file("p").c_str())) << "already there";

  ASSERT_TRUE(TFitxUtils::Move_File(f.c_str(), tmp.file("g.txt").c_str()));
  EXPECT_FALSE(Existe_Utils(f));
  EXPECT_FALSE(TFitxUtils::Move_File(f.c_str(), tmp.file("h.txt").c_str()));
  EXPECT_TRUE(TFitxUtils::Delete_File(tmp.file("g.txt").c_str()));
  EXPECT_FALSE(TFitxUtils::Delete_File(tmp.file("g.txt").c_str()));

  uint64_t libre = 0;
  EXPECT_TRUE(TFitxUtils::Disk_Free(tmp.path().c_str(), libre));
  // The answer expected is the largest 64-bit value, not a measured amount, so callers can't use
  // it to show how much space is left.
  EXPECT_EQ(libre, UINT64_MAX);
  EXPECT_TRUE(TFitxUtils::IsFilePermanentDisk(tmp.path().c_str()));
}

TEST(FitxUtils, ReadOnlyFiles) {
  varno_test::TempDir tmp;
  std::string f = tmp.file("ro.txt");
  varno_test::WriteFile(f, "x");
  varno_test::WriteFile(tmp.file("src"), "new");
  EXPECT_FALSE(TFitxUtils::IsFileReadOnly(f.c_str()));
  EXPECT_FALSE(TFitxUtils::IsFileReadOnly(tmp.file("none").c_str()));
  Intocable fijo(f);
  if (!fijo.ok) GTEST_SKIP() << "no way to protect a file here";
  EXPECT_TRUE(TFitxUtils::IsFileReadOnly(f.c_str()));
  // A copy does not replace a file the program may not write.
  DString err;
  // Overwriting is asked for, yet the protected destination still wins: the copy fails and the
  // error names the destination, not the source.
  EXPECT_FALSE(TFitxUtils::Copy(tmp.file("src").c_str(), f.c_str(), err, true));
  EXPECT_EQ(std::string(err.c_str()), "Can't open file to write " + f);
  EXPECT_EQ(varno_test::ReadFile(f), "x");
}

// ---------------------------------------------------------------- copies

std::string Bytes(size_t n, unsigned seed) {
  std::string r(n, '\0');
  // The product alone repeats every 256 bytes. The i >> 9 term changes every 512, so neighbouring
  // 4 KiB pieces differ and a piece written twice would show.
  for (size_t i = 0; i < n; i++) r[i] = char((i * 131 + seed) ^ (i >> 9));
  return r;
}

TEST(FitxUtilsCopy, CopyCases) {
  varno_test::TempDir tmp;
  // Neither size is a whole number of pieces: 1000001 is three of 256 KiB plus 213569 bytes, and
  // 5000 is one of 4 KiB plus 904. The short last piece is thus covered.
  std::string grande = Bytes(1000001, 1), chico = Bytes(5000, 2);
  varno_test::WriteFile(tmp.file("big"), grande);
  varno_test::WriteFile(tmp.file("small"), chico);
  varno_test::WriteFile(tmp.file("old"), "previous");
  struct Case {
    const char* de;
    const char* a;
    bool sobreescribe;
    bool ok;
    std::string contenido;  // of a afterwards
    const char* err;        // prefix of the error text
  };
  const Case cases[] = {
      {"big", "big.copy", false, true, grande, ""},          // 256 KiB pieces
      {"small", "small.copy", false, true, chico, ""},       // 4 KiB pieces
      {"small", "old", false, true, "previous", ""},         // kept: counts as done
      {"small", "old", true, true, chico, ""},               // replaced
      {"none", "n.copy", true, false, "", "File not found "},
      {"small", "small", true, true, chico, ""},             // onto itself: not truncated first
      {"small", "nodir/x", true, false, "", "Can't open file to write "},
  };
  // The cases share one folder and run in order: "old" must still hold "previous" after the third
  // for the fourth to show a replacement.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.de) + " -> " + c.a);
    DString err("stale");
    EXPECT_EQ(TFitxUtils::Copy(tmp.file(c.de).c_str(), tmp.file(c.a).c_str(), err, c.sobreescribe), c.ok);
    if (c.ok) {
      // Compared as a bool, so a failure does not print a megabyte of bytes.
      EXPECT_TRUE(varno_test::ReadFile(tmp.file(c.a)) == c.contenido);
    } else {
      EXPECT_EQ(std::string(err.c_str()).rfind(c.err, 0), 0u) << err.c_str();
    }
    // The name with ".$$$" added is the scratch copy, which must be gone after success and failure
    // alike.
    EXPECT_FALSE(Existe_Utils(tmp.file(c.a) + ".$$$"));
  }

  // A backup of the same size is taken as current.
  varno_test::WriteFile(tmp.file("bak"), std::string(5000, 'b'));
  // Both files have 5000 bytes but different contents, and the backup is left alone: only the size
  // decides. The larger source below does get copied.
  EXPECT_TRUE(TFitxUtils::Backup_File(tmp.file("small").c_str(), tmp.file("bak").c_str()));
  EXPECT_EQ(varno_test::ReadFile(tmp.file("bak")), std::string(5000, 'b'));
  EXPECT_TRUE(TFitxUtils::Backup_File(tmp.file("big").c_str(), tmp.file("bak").c_str()));
  EXPECT_TRUE(varno_test::ReadFile(tmp.file("bak")) == grande);

  EXPECT_FALSE(TFitxUtils::Copy_File(tmp.file("small").c_str(), tmp.file("bak").c_str(), true))
      << "with the flag an existing file is not replaced";
  EXPECT_TRUE(TFitxUtils::Copy_File(tmp.file("small").c_str(), tmp.file("bak").c_str(), false));
  EXPECT_TRUE(varno_test::ReadFile(tmp.file("bak")) == chico);
  EXPECT_EQ(TFitxUtils::Tamanyo_Archivo_b(tmp.file("big").c_str()), 1000001);
  // A missing file gives 0, so this size alone can't tell it from an empty file.
  EXPECT_EQ(TFitxUtils::Tamanyo_Archivo_b(tmp.file("none").c_str()), 0);
}

TEST(FitxUtilsCopy, CancelledCopyKeepsTheDestination) {
  varno_test::TempDir tmp;
  varno_test::WriteFile(tmp.file("src"), Bytes(300000, 3));
  varno_test::WriteFile(tmp.file("dst"), "previous");
  TMonitorProc m;
  // Cancelled before the copy starts, so the old destination must survive whole and no scratch
  // file may stay.
  m.Cancelar();
  DString err;
  EXPECT_FALSE(TFitxUtils::Copy(tmp.file("src").c_str(), tmp.file("dst").c_str(), err, true, &m));
  EXPECT_STREQ(err.c_str(), "Operation canceled");
  EXPECT_EQ(varno_test::ReadFile(tmp.file("dst")), "previous");
  EXPECT_FALSE(Existe_Utils(tmp.file("dst.$$$")));
}

class ArbolCopia : public ArbolCarpetas {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it builds the source tree. The destination lies beside
    // that tree, not in it, so a copy never walks its own output.
    ArbolCarpetas::SetUp();
    destino = tmp.file("dest");
    Carpeta(destino);
  }
  std::string destino;
};

TEST_F(ArbolCopia, XCopyCopiesTheTree) {
  DString err;
  ASSERT_TRUE(TFitxUtils::XCopy(raiz.c_str(), destino.c_str(), err, false)) << err.c_str();
  for (const char* f : {"/top.txt", "/s1/a.txt", "/s1/b.dat", "/s2/c"})
    EXPECT_EQ(varno_test::ReadFile(destino + f), varno_test::ReadFile(raiz + f)) << f;

  // The pattern applies in every folder.
  std::string otro = tmp.file("txt");
  Carpeta(otro);
  // A source with a closing slash works as well. The pattern also filters folder names, so
  // s1/a.txt is not copied although the file itself would match.
  ASSERT_TRUE(TFitxUtils::XCopy((raiz + "/").c_str(), otro.c_str(), err, false, nullptr, "*.txt"));
  EXPECT_TRUE(Existe_Utils(otro + "/top.txt"));
  EXPECT_FALSE(Existe_Utils(otro + "/s1")) << "no folder matches *.txt";

  struct Case {
    std::string de, a, err;
  };
  // Both folders must exist beforehand, and the message names the one that is missing.
  const Case cases[] = {
      {raiz + "/none", destino, "Unknown path " + raiz + "/none"},
      {raiz, destino + "/none", "Unknown path " + destino + "/none"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(TFitxUtils::XCopy(c.de.c_str(), c.a.c_str(), err, true));
    EXPECT_EQ(std::string(err.c_str()), c.err);
  }
}

TEST_F(ArbolCopia, XCopyStopsWhenAPieceFails) {
  // A folder where a file must go makes that copy fail, deep inside the tree.
  Carpeta(destino + "/s1");
  Carpeta(destino + "/s1/a.txt");
  TMonitorProc m;
  DString err;
  EXPECT_FALSE(TFitxUtils::XCopy(raiz.c_str(), destino.c_str(), err, true, &m));
  EXPECT_STREQ(err.c_str(), ("Error writing " + destino + "/s1/a.txt file.").c_str());
  // The process text of the monitor is emptied on failure too, so no old title stays behind.
  EXPECT_STREQ(m.str_proceso.Texto().c_str(), "");
  EXPECT_FALSE(TFitxUtils::Copy_Carpeta(raiz.c_str(), destino.c_str(), err, true, &m));

  // A folder that cannot be made.
  std::string otro = tmp.file("other");
  Carpeta(otro);
  // A plain file named s2 already holds the name the folder needs, so making it fails. The path in
  // the error ends in a slash.
  varno_test::WriteFile(otro + "/s2", "a file in the way");
  EXPECT_FALSE(TFitxUtils::XCopy(raiz.c_str(), otro.c_str(), err, true));
  EXPECT_EQ(std::string(err.c_str()), "Can't create path " + otro + "/s2/");
}

TEST_F(ArbolCopia, CopyCarpetaReportsProgressAndNeverFollowsFolderLinks) {
  EnlacesAfuera();
  TMonitorProc m;
  DString err;
  ASSERT_TRUE(TFitxUtils::Copy_Carpeta(raiz.c_str(), destino.c_str(), err, false, &m)) << err.c_str();
  EXPECT_EQ(m.func_cancel, nullptr) << "the cancel callback is cleared again";
  EXPECT_FALSE(Existe_Utils(destino + "/s2/to_dir")) << "a link to a folder is not followed";
  EXPECT_EQ(varno_test::ReadFile(destino + "/s2/c"), "cccc");

  TMonitorProc cancelado;
  // The monitor is already cancelled when the tree copy begins, and the call must say so with the
  // same text as a single copy.
  cancelado.Cancelar();
  std::string otro = tmp.file("o");
  Carpeta(otro);
  EXPECT_FALSE(TFitxUtils::Copy_Carpeta(raiz.c_str(), otro.c_str(), err, false, &cancelado));
  EXPECT_STREQ(err.c_str(), "Operation canceled");
}

TEST(FitxUtilsCopy, ContainersWithoutManager) {
  // The program registers its container manager at start-up; this case is about none.
  TVirtualFatMultipleFiles* registrado = Get_MultipleFiles_Manager();
  // The manager is one global value, so it is put back at the end. The checks in between are
  // EXPECTs, which go on after a failure, so that step is reached.
  Set_MultipleFiles_Manager(nullptr);
  varno_test::TempDir tmp;
  std::string f = tmp.file("plain.bwpt");
  varno_test::WriteFile(f, "not a container");
  DString err;
  EXPECT_FALSE(TFitxUtils::SplitFile(f.c_str(), tmp.path().c_str(), true, err));
  EXPECT_EQ(std::string(err.c_str()), "Source file must be multiple file " + f);
  TStringNomFitx n((f + "/entry.wpt").c_str());
  // With no manager there is nothing to extract, and that counts as success. The unchanged name is
  // what tells the caller so.
  EXPECT_TRUE(TFitxUtils::ExtractFile(n, tmp.path().c_str()));
  EXPECT_STREQ(n.c_str(), (f + "/entry.wpt").c_str()) << "the name is left as it was";
  EXPECT_FALSE(TFitxUtils::Pertenece_MultipleFile(n));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(f.c_str()));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(n));
  Set_MultipleFiles_Manager(registrado);
}

// A small container format for these tests (".fake"): a first line with the entry count, one
// line per entry "name size", then the entries' bytes one after the other.
class GestorPrueba : public TVirtualFatMultipleFiles {
 public:
  // Building the object registers it for the whole program, and destroying it leaves no manager at
  // all, not the earlier one. Only one should therefore live at a time.
  GestorPrueba() { Set_MultipleFiles_Manager(this); }
  ~GestorPrueba() override { Set_MultipleFiles_Manager(nullptr); }

  // One entry "b.wpt" holding "points" gives "1\nb.wpt 6\npoints". Names must not contain blanks,
  // because the header is read back with >>.
  static void Escribe(const std::string& f, const std::vector<std::pair<std::string, std::string>>& e) {
    std::string cab = std::to_string(e.size()) + "\n", datos;
    for (const auto& x : e) {
      cab += x.first + " " + std::to_string(x.second.size()) + "\n";
      datos += x.second;
    }
    varno_test::WriteFile(f, cab + datos);
  }

  // The extension alone decides, and the contents are not looked at.
  bool Smell(const TStringNomFitx& c) override { return c.es_extension("fake"); }
  bool Lee_Posiciones(TFicheroQRB*, TStringNomFitx& nombre, const DString& entrada, int64_t& inicio,
                      int64_t& tamanyo, bool& ofuscada, DString*) override {
    auto e = Entradas(nombre.MainFile().c_str());
    auto i = e.find(entrada.c_str());
    // An unknown entry returns false before the start and size are touched, so callers must not
    // use them then.
    if (i == e.end()) return false;
    inicio = i->second.first;
    tamanyo = i->second.second;
    ofuscada = false;
    return true;
  }
  bool Verifica_Existencia_Archivo_2(const TStringNomFitx& n) override {
    return Entradas(n.MainFile().c_str()).count(n.SubFile().c_str()) > 0;
  }
  bool GetFileList(TFicheroQRB*, const TStringNomFitx& c, Vector<DString>& lista) override {
    // Names come out as "set.fake!/b.wpt", sorted by entry name because the map is ordered, not in
    // the order stored.
    for (const auto& e : Entradas(c.c_str())) lista.Anyade(DString((std::string(c.c_str()) + "!/" + e.first).c_str()));
    return true;
  }

 private:
  // name -> (start, size)
  static std::map<std::string, std::pair<int64_t, int64_t>> Entradas(const std::string& f) {
    std::map<std::string, std::pair<int64_t, int64_t>> r;
    std::string s = varno_test::ReadFile(f);
    std::istringstream in(s);
    int n = 0;
    in >> n;
    // The vector keeps the order of the header, which the running position needs. The map returned
    // is sorted by name and would give wrong starts.
    std::vector<std::pair<std::string, int64_t>> v(n);
    for (auto& x : v) in >> x.first >> x.second;
    std::string resto;
    // Swallows the line end after the last size, so that tellg stands on the first data byte. In
    // "1\nb.wpt 6\npoints" that is 10, and the entry gets start 10 and size 6.
    std::getline(in, resto);
    int64_t pos = in.tellg();
    for (const auto& x : v) {
      r[x.first] = {pos, x.second};
      pos += x.second;
    }
    return r;
  }
};

TEST(FitxUtilsCopy, ContainerEntriesOutToPlainFiles) {
  varno_test::TempDir tmp;
  GestorPrueba gestor;
  std::string c = tmp.file("set.fake");
  // The first name uses a backslash as folder separator, and the last three lead out of the target
  // folder. The two good entries are written and the call succeeds, with the other three left out.
  GestorPrueba::Escribe(c, {{"dir\\a.trk", "track a"}, {"b.wpt", "points"}, {"../escape.txt", "out!"},
                            {"dir/../../up.txt", "out!"}, {"/abs.txt", "out!"}});
  Carpeta(tmp.file("out"));
  DString err;
  TMonitorProc m;
  ASSERT_TRUE(TFitxUtils::SplitFile(c.c_str(), (tmp.file("out") + "/").c_str(), false, err, &m));
  EXPECT_EQ(varno_test::ReadFile(tmp.file("out/dir/a.trk")), "track a");
  EXPECT_EQ(varno_test::ReadFile(tmp.file("out/b.wpt")), "points");
  // Entry names never place files outside the target folder.
  for (const char* f : {"escape.txt", "up.txt", "out/escape.txt"}) EXPECT_FALSE(Existe_Utils(tmp.file(f))) << f;
  EXPECT_FALSE(Existe_Utils("/abs.txt"));
  EXPECT_EQ(m.pos.load(), 5) << "one step per entry";

  std::string malo = tmp.file("bad.fake");
  // Here the only entry leads outside, so no file comes out and the whole call fails, unlike the
  // mixed container above.
  GestorPrueba::Escribe(malo, {{"../x", "x"}});
  EXPECT_FALSE(TFitxUtils::SplitFile(malo.c_str(), (tmp.file("out") + "/").c_str(), false, err));
  EXPECT_EQ(std::string(err.c_str()), "Problem copying files from " + malo);

  // One entry out: into a "_split" folder, or beside the container, where a plain file of that
  // name is kept as it is.
  TStringNomFitx n((c + "!/b.wpt").c_str());
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(n));
  EXPECT_TRUE(TFitxUtils::Pertenece_MultipleFile(n));
  // The "cache" folder is missing. The call makes just the "_split" folder below it, so it fails
  // until the test creates the parent.
  EXPECT_FALSE(TFitxUtils::ExtractFile(n, tmp.file("cache/").c_str())) << "only the last level is made";
  Carpeta(tmp.file("cache"));
  ASSERT_TRUE(TFitxUtils::ExtractFile(n, tmp.file("cache/").c_str()));
  // On success the name is rewritten to the extracted file: "_split" joined to the container's
  // name, then the entry. The caller opens the file through that new name.
  EXPECT_EQ(std::string(n.c_str()), tmp.file("cache/_splitset.fake/b.wpt"));
  EXPECT_EQ(varno_test::ReadFile(n.c_str()), "points");

  varno_test::WriteFile(tmp.file("b.wpt"), "plain file");
  TStringNomFitx m2((c + "!/b.wpt").c_str());
  // An empty target means beside the container. A plain b.wpt is already there, so the name
  // changes to it but its contents stay.
  ASSERT_TRUE(TFitxUtils::ExtractFile(m2, ""));
  EXPECT_EQ(std::string(m2.c_str()), tmp.file("b.wpt"));
  EXPECT_EQ(varno_test::ReadFile(tmp.file("b.wpt")), "plain file");

  TStringNomFitx ausente((c + "!/none").c_str());
  // An absent entry still returns true, so true does not prove that a file came out. Only a
  // changed name shows it.
  EXPECT_TRUE(TFitxUtils::ExtractFile(ausente, ""));
  EXPECT_EQ(std::string(ausente.c_str()), c + "!/none");
}

TEST(FitxUtilsCopy, EmptyExtractedFiles) {
  varno_test::TempDir tmp;
  std::string d = tmp.path();
  Carpeta(d + "/_splitA.btrk");
  Carpeta(d + "/_splitA.btrk/deep");
  varno_test::WriteFile(d + "/_splitA.btrk/x.trk", "x");
  varno_test::WriteFile(d + "/_splitA.btrk/deep/y.trk", "y");
  varno_test::WriteFile(d + "/_split.tmp", "t");
  varno_test::WriteFile(d + "/keep.trk", "k");
  // What counts is the "_split" prefix: such files are deleted and such folders lose the files
  // directly inside them. Other names, like keep.trk, are not touched.
  EXPECT_TRUE(TFitxUtils::EmptyExtractedFiles(d.c_str()));
  EXPECT_FALSE(Existe_Utils(d + "/_splitA.btrk/x.trk"));
  EXPECT_FALSE(Existe_Utils(d + "/_split.tmp"));
  EXPECT_TRUE(Existe_Utils(d + "/_splitA.btrk/deep/y.trk")) << "one level only";
  EXPECT_TRUE(Existe_Utils(d + "/keep.trk"));
}

}  // namespace

namespace {

// A folder on a memory file system (another device than the test folder), removed after.
struct CarpetaShm {
  std::string path;
  CarpetaShm() {
    // mkdtemp writes the final name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char t[] = "/dev/shm/varno_test_XXXXXX";
    if (mkdtemp(t)) path = t;
  }
  ~CarpetaShm() {
    // An empty path means the folder was never made, and then no command is run.
    if (!path.empty()) varno_test::Run("rm -rf '" + path + "'");
  }
};

}  // namespace

TEST(TFitxUtils, MoveFileCopiesAcrossFileSystemsAndTempNamesArePrivate) {
  varno_test::TempDir tmp;
  CarpetaShm shm;
  if (shm.path.empty()) GTEST_SKIP() << "no /dev/shm";
  struct stat a, b;
  ASSERT_EQ(stat(shm.path.c_str(), &a), 0);
  ASSERT_EQ(stat(tmp.path().c_str(), &b), 0);
  // On the same device a rename would do, and the copy that this test is about would not be
  // exercised.
  if (a.st_dev == b.st_dev) GTEST_SKIP() << "/dev/shm is on the test folder's file system";
  const std::string de = shm.path + "/big.bin", a_ = tmp.file("big.bin");
  std::string bytes(3 << 20, '\0');
  // The i / 4096 term makes neighbouring 4 KiB blocks differ, so a block lost or written twice
  // shows in the comparison.
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (char)(i * 7 + i / 4096);
  varno_test::WriteFile(de, bytes);
  // The mode is set by hand so that the check below can tell whether the copy carried it over.
  chmod(de.c_str(), 0640);
  varno_test::WriteFile(a_, "old");
  ASSERT_TRUE(TFitxUtils::Move_File(de.c_str(), a_.c_str()));
  EXPECT_EQ(varno_test::ReadFile(a_), bytes);
  EXPECT_FALSE(Existe_Utils(de)) << "the source goes once the copy is in place";
  ASSERT_EQ(stat(a_.c_str(), &a), 0);
  EXPECT_EQ(a.st_mode & 0777, 0640u);
  // ls -A lists hidden names too, so a scratch file under any name would show up here.
  EXPECT_EQ(varno_test::Run("ls -A '" + tmp.path() + "'").output, "big.bin\n") << "no scratch copy left";
  EXPECT_FALSE(TFitxUtils::Move_File(de.c_str(), a_.c_str())) << "a missing source";

  // Temporary names come from TMPDIR, are new on every call and the folder is the user's.
  const char* antes = getenv("TMPDIR");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  const std::string guardado = antes ? antes : "";
  setenv("TMPDIR", shm.path.c_str(), 1);
  TStringNomFitx c1, c2, f1, f2;
  // The result is kept and only asserted after TMPDIR is restored. An ASSERT that returned earlier
  // would leave the variable naming a folder that is about to be removed.
  const bool ok = c1.SetTempPath() && c2.SetTempPath() && f1.SetTempFile() && f2.SetTempFile();
  if (antes) setenv("TMPDIR", guardado.c_str(), 1);
  else unsetenv("TMPDIR");
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::string(c1.c_str()).rfind(shm.path + "/", 0), 0u) << c1.c_str();
  EXPECT_EQ(c1.c_str()[c1.strlen() - 1], '/');
  EXPECT_FALSE(c1 == c2);
  EXPECT_FALSE(f1 == f2);
  // The call does more than make up a name: the folder exists already, open to its owner only. The
  // file call likewise creates an empty file.
  ASSERT_EQ(stat(c1.c_str(), &a), 0);
  EXPECT_TRUE(S_ISDIR(a.st_mode));
  EXPECT_EQ(a.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(f1.c_str(), &a), 0);
  EXPECT_TRUE(S_ISREG(a.st_mode) && a.st_size == 0);
  EXPECT_EQ(a.st_mode & 0777, 0600u);
}

// A whole file written in one step: the old contents replaced, no backup left behind unless
// one was there; a write that cannot happen keeps the old file and says which.
TEST(EscribeEntero, ReplacesWholeOrLeavesTheOldFile) {
  varno_test::TempDir d;
  const std::string f = d.file("t.dbf");
  varno_test::WriteFile(f, "old");
  DString e;
  // The length is passed on its own, 12 for "new contents", so the data need not end in a zero
  // byte.
  ASSERT_TRUE(TFitxUtils::Escribe_Entero(f.c_str(), "new contents", 12, e)) << e.c_str();
  EXPECT_EQ(varno_test::ReadFile(f), "new contents");
  struct stat st;
  EXPECT_NE(::stat((f + ".BAK").c_str(), &st), 0);
  EXPECT_NE(::stat((f + ".$$$").c_str(), &st), 0);
  // The .BAK was there before the write, so it must still be there afterwards. Only its presence
  // is checked, not its contents.
  varno_test::WriteFile(f + ".BAK", "mine");
  ASSERT_TRUE(TFitxUtils::Escribe_Entero(f.c_str(), "x", 1, e)) << e.c_str();
  EXPECT_EQ(::stat((f + ".BAK").c_str(), &st), 0) << "a backup that was there stays";
  // The parent folders do not exist and are not made, so the write fails, and the error has to
  // name the path asked for.
  EXPECT_FALSE(TFitxUtils::Escribe_Entero(d.file("no/such/folder.dbf").c_str(), "x", 1, e));
  EXPECT_NE(std::string(e.c_str()).find("no/such/folder.dbf"), std::string::npos) << e.c_str();
  EXPECT_EQ(varno_test::ReadFile(f), "x");
}
