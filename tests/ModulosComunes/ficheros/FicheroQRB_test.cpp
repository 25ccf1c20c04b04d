#include "ModulosComunes/ficheros/FicheroQRB.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "tests/support/TestSupport.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

std::string S(const CDString& s) { return s.c_str(); }
bool Existe_FicheroQRB(const std::string& p) { return access(p.c_str(), F_OK) == 0; }

std::string Patron(size_t n) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; i++) s[i] = (char)((i * 7 + i / 251) & 0xFF);
  return s;
}

TEST(FicheroQRB, TextValuesRoundTrip) {
  TempDir d;
  std::string p = d.file("v.txt");
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(p.c_str(), mfEscritura | mfTexto));
    f << 12 << -7 << 3.25 << (long long)5000000000LL << "abc" << true << (unsigned int)4000000000u;
    ASSERT_TRUE(f.CierraEx(true));
  }
  // Default code page UTF-8: the file starts with the mark.
  EXPECT_EQ(ReadFile(p), "\xEF\xBB\xBF" "12 -7 3.2 5000000000 abc 1 4000000000 ");
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(p.c_str(), mfLectura | mfTexto));
  EXPECT_EQ(f.CodepageFitx, 65001);
  int a = 0, b = 0;
  double x = 0;
  long long g = 0;
  DString s;
  bool v = false;
  unsigned int u = 0;
  f >> a >> b >> x >> g >> s >> v >> u;
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -7);
  EXPECT_DOUBLE_EQ(x, 3.2);
  EXPECT_EQ(g, 5000000000LL);
  EXPECT_EQ(S(s), "abc");
  EXPECT_TRUE(v);
  EXPECT_EQ(u, 4000000000u);
}

TEST(FicheroQRB, BinaryValuesRoundTrip) {
  TempDir d;
  std::string p = d.file("v.bin");
  {
    TFicheroQRB f(p.c_str(), mfEscritura | mfBinario);
    f << (short)-2 << 123456 << (long)-5 << 2.5 << 1.5f << "abc" << "" << (long long)-9;
  }
  std::string bytes = ReadFile(p);
  EXPECT_EQ(bytes.size(), 2u + 4 + 4 + 8 + 4 + 6 + 3 + 8);
  EXPECT_EQ(bytes.substr(22, 6), std::string("\x03\x00" "abc\x00", 6));
  TFicheroQRB f(p.c_str(), mfLectura | mfBinario);
  short s = 0;
  int i = 0;
  unsigned long l = 0;
  double x = 0;
  float y = 0;
  DString t1, t2;
  long long g = 0;
  f >> s >> i >> l >> x >> y >> t1 >> t2 >> g;
  EXPECT_EQ(s, -2);
  EXPECT_EQ(i, 123456);
  EXPECT_EQ((int32_t)l, -5);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(y, 1.5f);
  EXPECT_EQ(S(t1), "abc");
  EXPECT_EQ(S(t2), "");
  EXPECT_EQ(g, -9);
  EXPECT_FALSE(f.eof());
  char c;
  f >> c;
  EXPECT_TRUE(f.eof());
}

TEST(FicheroQRB, OpenModesAndErrors) {
  TempDir d;
  std::string p = d.file("a.txt");
  WriteFile(p, "hello");
  {
    // Read with write is no disk mode.
    TFicheroQRB f;
    try {
      f.Abre(p.c_str(), mfLectura | mfEscritura);
      FAIL() << "no exception";
    } catch (const char* e) {
      EXPECT_STREQ(e, "Error en TFicheroQRB::Abre");
    }
    EXPECT_FALSE(f.Abierto());
  }
  char m[8];
  struct Case {
    int modo;
    const char* stdio;
  } cases[] = {{0x9, "rb"}, {0x12, "wb"}, {0x414, "ab"}, {0x89, "r+b"}, {0x82, "w+b"}, {0x84, "a+b"}};
  for (const Case& c : cases) EXPECT_STREQ(TFicheroQRB_stdio::Calcula_str_stdio(c.modo, m), c.stdio);

  // A second open of an object that is open fails and leaves the first file open.
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(p.c_str(), mfLectura | mfBinario));
  DString err("x:");
  EXPECT_FALSE(f.Abre(d.file("b.txt").c_str(), mfLectura | mfBinario, &err));
  EXPECT_EQ(S(err), "x: file already oppened.");
  EXPECT_TRUE(f.Abierto());
  EXPECT_EQ(f.FileSize(), 5);
  // An entry size without an entry start leaves the whole file's size.
  f.SetOffsets(0, 2);
  EXPECT_EQ(f.FileSize64(), 5);
  f.SetOffsets(1, 2);
  EXPECT_EQ(f.FileSize64(), 2);
  EXPECT_TRUE(f.Posicionate64(0));
  EXPECT_EQ(f.fgetc_dir(), 'e');
  f.SetOffsets(0, 0);
  EXPECT_TRUE(f.CierraEx());

  // Missing file, read-only file.
  err = "";
  EXPECT_FALSE(f.Abre(d.file("none").c_str(), mfLectura | mfTexto, &err));
  EXPECT_EQ(S(err), "Error Opening File.");
  chmod(p.c_str(), 0444);
  err = "";
  EXPECT_FALSE(f.Abre(p.c_str(), mfEscritura | mfTexto, &err));
  EXPECT_EQ(S(err), "Error writing " + p + " file. Error, file is ReadOnly.");
  EXPECT_EQ(ReadFile(p), "hello");
  chmod(p.c_str(), 0644);

  try {
    TFicheroQRB g(d.file("none").c_str(), mfLectura);
    FAIL() << "no exception";
  } catch (const char* e) {
    EXPECT_STREQ(e, "Error al abrir archivo");
  }
}

TEST(FicheroQRB, BakCopiesBeforeWriting) {
  TempDir d;
  std::string p = d.file("set.cfg");
  WriteFile(p, "old");
  {
    TFicheroQRB f(p.c_str(), mfEscritura | mfBinario | mfBak | mfBakExt);
    f << 'n';
  }
  EXPECT_EQ(ReadFile(p), "n");
  EXPECT_EQ(ReadFile(p + ".BAK"), "old");
  EXPECT_EQ(ReadFile(d.file("set.BAK")), "old");
}

// Safe replace under a temporary name (mode 266: write text under "name.$$$").
TEST(FicheroQRB, TemporaryNameCommitAndDiscard) {
  TempDir d;
  std::string p = d.file("gps.ini");
  WriteFile(p, "old content");
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(p.c_str(), 266));
    f.SeparadorSalida = 0;
    f << "new content";
    ASSERT_TRUE(f.Flush());
    // While writing only the temporary file changes.
    EXPECT_EQ(ReadFile(p), "old content");
    EXPECT_EQ(ReadFile(p + ".$$$"), "\xEF\xBB\xBF" "new content");
    EXPECT_FALSE(Existe_FicheroQRB(p + ".BAK"));
    DString err;
    ASSERT_TRUE(f.CierraEx(true, &err)) << S(err);
  }
  EXPECT_EQ(ReadFile(p), "\xEF\xBB\xBF" "new content");
  EXPECT_EQ(ReadFile(p + ".BAK"), "old content");
  EXPECT_FALSE(Existe_FicheroQRB(p + ".$$$"));

  // A second commit keeps the latest previous content as ".BAK".
  {
    TFicheroQRB f(p.c_str(), 266 | mfSinBOM);
    f.SeparadorSalida = 0;
    f << "third";
  }
  EXPECT_EQ(ReadFile(p), "third");
  EXPECT_EQ(ReadFile(p + ".BAK"), "\xEF\xBB\xBF" "new content");

  // Without commit the name keeps its content and the temporary file goes.
  {
    TFicheroQRB f(p.c_str(), 266);
    f << "discarded";
    EXPECT_TRUE(f.CierraEx(false));
  }
  EXPECT_EQ(ReadFile(p), "third");
  EXPECT_FALSE(Existe_FicheroQRB(p + ".$$$"));

  // A writer that throws half-way leaves the name as it was.
  try {
    TFicheroQRB f(p.c_str(), 266);
    f << "half";
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(ReadFile(p), "third");
  EXPECT_FALSE(Existe_FicheroQRB(p + ".$$$"));

  // A new file needs no previous one.
  std::string q = d.file("new.ini");
  {
    TFicheroQRB f(q.c_str(), 266 | mfSinBOM);
    f.SeparadorSalida = 0;
    f << "x";
  }
  EXPECT_EQ(ReadFile(q), "x");
  EXPECT_FALSE(Existe_FicheroQRB(q + ".BAK"));

  // A vanished temporary file: the name stays as it was.
  {
    TFicheroQRB f(p.c_str(), 266);
    f << "lost";
    f.Flush();
    unlink((p + ".$$$").c_str());
    DString err;
    EXPECT_FALSE(f.CierraEx(true, &err));
    EXPECT_EQ(S(err), "Error TFicheroQRB close 1");
  }
  EXPECT_EQ(ReadFile(p), "third");

  // The rename cannot replace a folder: the new content stays under ".$$$".
  std::string dir = d.file("carpeta");
  mkdir(dir.c_str(), 0755);
  WriteFile(dir + "/x", "");
  {
    TFicheroQRB f(dir.c_str(), 266 | mfSinBOM);
    f << 'z';
    DString err;
    EXPECT_FALSE(f.CierraEx(true, &err));
    EXPECT_EQ(S(err), "Error TFicheroQRB close 2. ex=0");
  }
  EXPECT_EQ(ReadFile(dir + ".$$$"), "z ");
}

// A file written whole apart takes the name as a commit close would; a replace that fails
// leaves the name with its old file.
TEST(FicheroQRB, ReplaceByAFileWrittenApart) {
  TempDir d;
  const std::string p = d.file("mapa.vmap"), nuevo = d.file("mapa.vmap.part");
  struct {
    const char* caso;
    bool previo, hay_nuevo;
    bool ok;
    const char* queda;  // under the name afterwards, null none
    const char* bak;    // as ".BAK", null none
  } casos[] = {
      {"no previous file", false, true, true, "new", nullptr},
      {"a previous file", true, true, true, "new", "old"},
      {"the new file is missing", true, false, false, "old", "old"},
  };
  for (const auto& k : casos) {
    unlink(p.c_str());
    unlink((p + ".BAK").c_str());
    unlink(nuevo.c_str());
    if (k.previo) WriteFile(p, "old");
    if (k.hay_nuevo) WriteFile(nuevo, "new");
    DString err;
    errno = 0;
    EXPECT_EQ(TFicheroQRB::Reemplaza(nuevo.c_str(), p.c_str(), &err), k.ok) << k.caso;
    const int causa = errno;
    EXPECT_EQ(Existe_FicheroQRB(p), k.queda != nullptr) << k.caso;
    if (k.queda) EXPECT_EQ(ReadFile(p), k.queda) << k.caso;
    EXPECT_EQ(Existe_FicheroQRB(p + ".BAK"), k.bak != nullptr) << k.caso;
    if (k.bak) EXPECT_EQ(ReadFile(p + ".BAK"), k.bak) << k.caso;
    EXPECT_FALSE(Existe_FicheroQRB(nuevo)) << k.caso;
    if (!k.ok) EXPECT_EQ(S(err), "Error TFicheroQRB close 2. ex=2") << k.caso;
    if (!k.ok) EXPECT_EQ(causa, ENOENT) << k.caso << ": the rename's reason, not the clean-up's";
  }
  // The ".BAK" is no second name of the new bytes: a write in place after the replace
  // leaves the old content there.
  WriteFile(nuevo, "newer");
  ASSERT_TRUE(TFicheroQRB::Reemplaza(nuevo.c_str(), p.c_str()));
  WriteFile(p, "changed");
  EXPECT_EQ(ReadFile(p + ".BAK"), "old");
}

// A write that fails on a full disk (file size limit in a child process) reports failure
// and leaves the name with its old content.
TEST(FicheroQRB, FullDiskKeepsTheOldFile) {
  TempDir d;
  std::string p = d.file("track.dat");
  std::string viejo = Patron(3000);
  WriteFile(p, viejo);
  for (bool flush_first : {false, true}) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit rl = {8192, 8192};
      setrlimit(RLIMIT_FSIZE, &rl);
      TFicheroQRB f;
      if (!f.Abre(p.c_str(), mfEscritura | mfBinario | mfTemporal)) _exit(10);
      std::string nuevo = Patron(100000);
      bool w = f.PonTokenBin(nuevo.data(), (int)nuevo.size());
      if (flush_first) w = f.Flush() && w;
      DString err;
      bool c = f.CierraEx(true, &err);
      // 0: both the write and the close reported the failure.
      _exit(!w && !c && S(err) == "Error writing " + p + " file." ? 0 : 1);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_EQ(ReadFile(p), viejo);
    EXPECT_FALSE(Existe_FicheroQRB(p + ".$$$"));
  }
  // A write into a device that is always full: the close reports it.
  if (Existe_FicheroQRB("/dev/full")) {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre("/dev/full", mfEscritura | mfBinario));
    f << 1;
    EXPECT_FALSE(f.CierraEx(true));
  }
}

TEST(FicheroQRB, CacheReadsMatchTheFile) {
  TempDir d;
  std::string p = d.file("big.bin");
  std::string data = Patron(200000);
  WriteFile(p, data);
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(p.c_str(), mfLectura | mfBinario | mfCache));
  ASSERT_TRUE(f.CacheActiva());
  EXPECT_EQ(f.FileSize(), 200000);
  struct Case {
    int64_t pos;
    int n;
  } cases[] = {{0, 10}, {65530, 20}, {199990, 10}, {100, 70000}, {150000, 3}, {5, 1}};
  for (const Case& c : cases) {
    std::string buf(c.n, 0);
    ASSERT_TRUE(f.LeeBytesPos(c.pos, &buf[0], c.n)) << c.pos;
    EXPECT_EQ(buf, data.substr(c.pos, c.n)) << c.pos;
    EXPECT_EQ(f.PosActual64(), c.pos + c.n);
  }
  // Past the end: false, and the end test holds.
  char b[4];
  EXPECT_TRUE(f.Posicionate64(199998));
  EXPECT_FALSE(f.LeeTokenBin(b, 4));
  EXPECT_TRUE(f.LeeTokenBin(b, 2));
  EXPECT_TRUE(f.eof());
  EXPECT_EQ(f.fgetc_dir(), 0);
  // The cache ends positioned reads at the last byte; without it the disk needs a read past.
  f.SetCache(false);
  EXPECT_TRUE(f.Posicionate64(199999));
  f.fgetc_dir();
  EXPECT_FALSE(f.eof());
  f.fgetc_dir();
  EXPECT_TRUE(f.eof());
}

TEST(FicheroQRB, SkipMoveAndCopy) {
  TempDir d;
  std::string p = d.file("m.bin");
  WriteFile(p, "0123456789");
  {
    TFicheroQRB f(p.c_str(), mfLectura | mfActualizar | mfBinario);
    ASSERT_TRUE(f.Skip(3));
    EXPECT_EQ(f.fgetc_dir(), '3');
    ASSERT_TRUE(f.Skip(-2));
    EXPECT_EQ(f.fgetc_dir(), '2');
    // Open a gap of 3 at 2, then close it again.
    ASSERT_TRUE(f.MoveBytesEnd(2, 3, 4, -1));
  }
  EXPECT_EQ(ReadFile(p), "0123423456789");
  {
    TFicheroQRB f(p.c_str(), mfLectura | mfActualizar | mfBinario);
    ASSERT_TRUE(f.MoveBytesEnd(5, -3, 4, -1));
  }
  EXPECT_EQ(ReadFile(p), std::string("0123456789\0\0\0", 13));

  // Copy in pieces with a monitor; the text tells the kilobytes.
  std::string src = d.file("src.bin"), dst = d.file("dst.bin");
  std::string data = Patron(1000001);
  WriteFile(src, data);
  TFicheroQRB a(src.c_str(), mfLectura | mfBinario);
  TFicheroQRB b(dst.c_str(), mfEscritura | mfBinario);
  TMonitorProc mon;
  ASSERT_TRUE(a.CopyFileData(b, 1000001, &mon, true));
  EXPECT_EQ(S(mon.str_paso.Texto()), "976 Kb / 976 Kb ");
  EXPECT_EQ(mon.pos.load(), 1000001);
  b.CierraEx();
  EXPECT_EQ(ReadFile(dst), data);
}

TEST(FicheroQRB, MonitoredWriteStopsWhenCancelled) {
  TempDir d;
  std::string p = d.file("w.bin");
  std::string data = Patron(100);
  struct Hook {
    static void F(void* u, const void* b, int n) {
      static_cast<std::string*>(u)->append((const char*)b, n);
    }
  };
  // A monitor cancelled after the first piece.
  struct CancelaTras : TMonitorProc {
    bool Incre(int n) override {
      TMonitorProc::Incre(n);
      Cancelar();
      return !HayStop();
    }
  } mon;
  std::string visto;
  {
    TFicheroQRB f(p.c_str(), mfEscritura | mfBinario);
    f.HookEscritura = Hook::F;
    f.DatosHook = &visto;
    EXPECT_FALSE(f.PonTokenBin(data.data(), 100, &mon, 30));
  }
  EXPECT_EQ(ReadFile(p), data.substr(0, 30));
  EXPECT_EQ(visto, data.substr(0, 30));
  TMonitorProc ok;
  {
    TFicheroQRB f(p.c_str(), mfEscritura | mfBinario);
    EXPECT_TRUE(f.PonTokenBin(data.data(), 100, &ok, 30));
  }
  EXPECT_EQ(ReadFile(p), data);
  EXPECT_EQ(ok.pos.load(), 100);
}

// A container manager over a plain file: entries are named slices of "x.ctn".
class ContenedorPrueba : public TVirtualFatMultipleFiles {
 public:
  std::map<std::string, std::pair<int, int>> entradas;
  bool cacheada = false;
  std::string cerrado;
  bool Smell(const TStringNomFitx& c) override { return S(c).size() > 4 && S(c).substr(S(c).size() - 4) == ".ctn"; }
  bool Lee_Posiciones(TFicheroQRB* f, TStringNomFitx&, const DString& e, int64_t& ini,
                      int64_t& tam, bool& of, DString*) override {
    auto it = entradas.find(S(e));
    if (it == entradas.end()) return false;
    EXPECT_EQ(f->Modo, 1041);
    ini = it->second.first;
    tam = it->second.second;
    of = false;
    return true;
  }
  bool OpenCachedFile(const TStringNomFitx& c, const DString& e, TFicheroQRB* f, bool& failed,
                      bool& of, DString*) override {
    failed = false;
    if (!cacheada) return false;
    auto it = entradas.find(S(e));
    if (it == entradas.end()) {
      failed = true;
      return false;
    }
    std::string todo = ReadFile(S(c));
    int n = it->second.second;
    unsigned char* b = new unsigned char[n];
    std::memcpy(b, todo.data() + it->second.first, n);
    static TFicheroQRB dueno;
    return f->CreateDuplicateWithData(dueno, (S(c) + "/" + S(e)).c_str(), b, n);
  }
  void CloseDuplicate(const TStringNomFitx& n) override { cerrado = S(n); }
  bool GetFileList(TFicheroQRB* f, const TStringNomFitx&, Vector<DString>& l) override {
    for (auto& e : entradas) l.Anyade(DString(e.first.c_str()));
    return f->Abierto();
  }
};

TEST(FicheroQRB, ContainerEntriesThroughTheManager) {
  TempDir d;
  std::string c = d.file("x.ctn");
  WriteFile(c, "HEADERone 1\ntwo 2\n");
  ContenedorPrueba man;
  man.entradas["a.txt"] = {6, 6};
  man.entradas["b.txt"] = {12, 6};
  Set_MultipleFiles_Manager(&man);
  for (bool cacheada : {false, true}) {
    SCOPED_TRACE(cacheada);
    man.cacheada = cacheada;
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre((c + "/b.txt").c_str(), mfLectura | mfTexto));
    EXPECT_TRUE(f.Modo & mfEntradaMultiple);
    EXPECT_EQ(f.PosActual(), 0);
    DString w;
    int n = 0;
    f >> w >> n;
    EXPECT_EQ(S(w), "two");
    EXPECT_EQ(n, 2);
    // Sizes and positions are the entry's; a position past it reads nothing and spoils nothing.
    EXPECT_EQ(f.FileSize(), 6);
    f.Posicionate64(100);
    char b[3] = {0};
    EXPECT_FALSE(f.LeeTokenBin(b, 3));
    ASSERT_TRUE(f.Posicionate64(0));
    ASSERT_TRUE(f.LeeTokenBin(b, 3));
    EXPECT_EQ(std::string(b, 3), "two");
    EXPECT_TRUE(f.CierraEx());
    EXPECT_EQ(man.cerrado, cacheada ? c + "/b.txt" : "");
    // Reading never runs into the next entry.
    ASSERT_TRUE(f.Abre((c + "/a.txt").c_str(), mfLectura | mfTexto));
    std::vector<std::string> lineas;
    while (!f.eof()) {
      f.get_linea(w);
      if (w.strlen()) lineas.push_back(S(w));
    }
    EXPECT_EQ(lineas, std::vector<std::string>{"one 1"});
    EXPECT_TRUE(f.CierraEx());
    DString err;
    EXPECT_FALSE(f.Abre((c + "/zz").c_str(), mfLectura | mfBinario, &err));
    EXPECT_FALSE(f.Abierto());
  }
  man.cacheada = false;
  // Writing never looks for entries: a plain disk file of that name would be made.
  TFicheroQRB g;
  EXPECT_FALSE(g.Abre((c + "/new").c_str(), mfEscritura | mfBinario));

  TStringNomFitx nom((c + "/a.txt").c_str());
  int64_t tam = 0;
  EXPECT_EQ(g.GetMultipleFilePos(nom, tam), 6);
  EXPECT_EQ(tam, 6);
  EXPECT_EQ(S(nom), c);
  g.CierraEx();
  Vector<DString> lista;
  EXPECT_TRUE(TFicheroQRB::GetMultipleFileList(c.c_str(), lista));
  EXPECT_EQ(lista.Numero(), 2);
  Set_MultipleFiles_Manager(nullptr);
  TStringNomFitx otro((c + "/a.txt").c_str());
  EXPECT_EQ(g.GetMultipleFilePos(otro, tam), -1);
}

// An archive backend over a string, standing in for the zip unit.
class BackendTexto : public TFicheroQRB_Base {
 public:
  std::string datos = "zip member";
  int64_t pos = 0;
  bool abierto = false, fin = false;
  bool Abre(const TStringNomFitx&, int& modo, DString*) override {
    if (modo & (mfEscritura | mfAnyadir)) return false;
    return abierto = true;
  }
  bool Cierra(DString*) override {
    abierto = false;
    return true;
  }
  bool Abierto() override { return abierto; }
  bool LeeBytes(void* b, int n) override {
    if (pos + n > (int64_t)datos.size()) {
      fin = true;
      return false;
    }
    std::memcpy(b, datos.data() + pos, n);
    pos += n;
    return true;
  }
  bool GuardaBytes(const void*, int) override { return false; }
  bool Posicionate64(int64_t p) override {
    pos = p;
    fin = false;
    return true;
  }
  bool eof() override { return fin; }
  int64_t PosActual64() override { return pos; }
  int64_t FileSize64() override { return (int64_t)datos.size(); }
  bool AceptasRandomPos() override { return false; }
};

class ZipPrueba : public TFicheroQRB_ZipHook {
 public:
  bool Smell(const TStringNomFitx& n) override { return S(n.MainFile()).find(".zip") != std::string::npos; }
  TFicheroQRB_Base* NuevoBackend() override { return new BackendTexto; }
};

TEST(FicheroQRB, ArchiveHookChoosesTheBackend) {
  TempDir d;
  std::string n = d.file("m.zip") + "!/a/b.txt";
  TFicheroQRB f;
  // Without a hook the name is a plain (missing) disk name.
  EXPECT_FALSE(f.Abre(n.c_str(), mfLectura | mfBinario));
  ZipPrueba zip;
  Set_Zip_Backend(&zip);
  ASSERT_TRUE(f.Abre(n.c_str(), mfLectura | mfTexto | mfCache));
  DString a, b;
  f >> a >> b;
  EXPECT_EQ(S(a), "zip");
  EXPECT_EQ(S(b), "member");
  f.CierraEx();
  // Read with write on a member: refused by the backend, no error text.
  DString err;
  EXPECT_FALSE(f.Abre(n.c_str(), mfLectura | mfEscritura | mfBinario, &err));
  EXPECT_EQ(S(err), "");
  // Writing alone never goes to the archive: a disk file of that very name is made.
  std::string plano = d.file("w.zip") + "!x";
  ASSERT_TRUE(f.Abre(plano.c_str(), mfEscritura | mfBinario));
  f << 'p';
  f.CierraEx();
  EXPECT_EQ(ReadFile(plano), "p");
  Set_Zip_Backend(nullptr);
}

TEST(FicheroQRB, ErrorTexts) {
  DString e;
  TFicheroQRB::ComposeStringError(&e, false, "a.trk", nullptr);
  EXPECT_EQ(S(e), "Error: a.trk File not found");
  TFicheroQRB::ComposeStringError(&e, true, "a.trk", "why");
  EXPECT_EQ(S(e), "Error writing a.trk file. why");
  TFicheroQRB::SetErrMsgs("No %s", "Write %s");
  TFicheroQRB::ComposeStringError(&e, false, "a.trk", nullptr);
  EXPECT_EQ(S(e), "No a.trk");
  TFicheroQRB::SetErrMsgs("Error: %s File not found", "Error writing %s file.");
  TFicheroQRB::ComposeStringError(nullptr, false, "a", nullptr);
}

}  // namespace

// Unpacked icon packs are folders named like archives: their files open as plain files.
TEST(FicheroQRB, FolderNamedLikeAnArchiveOpensAsAFolder) {
  Registra_Zip_Backend();
  varno_test::TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("pack.zip").c_str(), 0700), 0);
  varno_test::WriteFile(dir.file("pack.zip/icon.txt"), "abc");
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(dir.file("pack.zip/icon.txt").c_str()), mfLectura | mfBinario));
  char b[3];
  ASSERT_TRUE(f.LeeTokenBin(b, 3));
  EXPECT_EQ(std::string(b, 3), "abc");
  f.CierraEx(true, nullptr);
  TFicheroQRB g;
  EXPECT_FALSE(g.Abre(TStringNomFitx(dir.file("pack.zip/missing.txt").c_str()), mfLectura | mfBinario));
}

// The size of a file read, asked between reads, leaves the place and the bytes to come as they
// were and follows the file as another writer grows it; a file written to counts the bytes not
// yet flushed.
TEST(FicheroQRB, SizeAskedBetweenReadsFollowsTheFile) {
  TempDir d;
  const std::string p = d.file("t.bin");
  const std::string datos = Patron(100000);
  WriteFile(p, datos);
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(p.c_str(), mfLectura | mfBinario));
  char b[3];
  ASSERT_TRUE(f.Posicionate64(70000));
  ASSERT_TRUE(f.LeeTokenBin(b, 3));
  EXPECT_EQ(f.FileSize64(), 100000);
  EXPECT_EQ(f.PosActual64(), 70003);
  ASSERT_TRUE(f.LeeTokenBin(b, 3));
  EXPECT_EQ(std::string(b, 3), datos.substr(70003, 3));
  {
    FILE* otro = std::fopen(p.c_str(), "ab");
    ASSERT_NE(otro, nullptr);
    std::fwrite("xyz", 1, 3, otro);
    std::fclose(otro);
  }
  EXPECT_EQ(f.FileSize64(), 100003);
  EXPECT_EQ(f.PosActual64(), 70006);
  EXPECT_TRUE(f.CierraEx());

  TFicheroQRB w;
  ASSERT_TRUE(w.Abre(p.c_str(), mfLectura | mfActualizar | mfBinario));
  ASSERT_TRUE(w.Posicionate64(100003));
  ASSERT_TRUE(w.PonTokenBin("abcd", 4));
  EXPECT_EQ(w.FileSize64(), 100007);
  EXPECT_TRUE(w.CierraEx());
}

