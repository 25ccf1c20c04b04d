/*
 * Checks the decompression helpers on archives built in a temporary folder: zlib blocks in memory,
 * gzip files, zip members, whole zips and gzip-compressed tars. The tests look at what is left on
 * disk as well as at the returned value, since a failed single-file extraction must keep the
 * earlier target and leave no stray file. The zip tests share a fixture that writes one small
 * archive, and several derive damaged or special ones beside it. Whole-archive calls explain a
 * failure in a DString and can report progress to, and be cancelled through, a TMonitorProc.
 */
#include "ModulosComunes/ficheros/Desenzipador.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "tests/ModulosComunes/ficheros/ZipPrueba.h"
#include "tests/support/TestSupport.h"

namespace {

using varno_test::CreaZip;
using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

// lstat looks at the name itself, so a symbolic link counts as present even when its target is
// missing.
bool Existe(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

// Every name under a folder, recursively, relative to it.
std::string Contenido(const std::string& carpeta) {
  // The sort makes the text independent of directory order. The path stands in single quotes, so
  // it must not contain one.
  return varno_test::Run("cd '" + carpeta + "' && find . | sort").output;
}

TEST(Desenzipador, ZlibBlocksRoundTrip) {
  // Random bytes hardly compress, so the output may be longer than the input, and 70000 bytes are
  // more than one stored deflate block can hold (65535).
  std::string aleatorio(70000, 0);
  for (size_t i = 0; i < aleatorio.size(); i++) aleatorio[i] = (char)(rand() & 0xFF);
  for (const std::string& datos : {std::string(), std::string("a"), std::string(100000, 'q'), aleatorio}) {
    SCOPED_TRACE(datos.size());
    int n = -1;
    // n returns the compressed length, and the block belongs to the caller, who releases it with
    // free.
    void* z = Enzipa_MEM_MEM(datos.data(), (int)datos.size(), n);
    ASSERT_NE(z, nullptr);
    ASSERT_GT(n, 0);
    // The constant matters for empty input, where the product is 0 but the zlib header and trailer
    // still take bytes.
    EXPECT_LE(n, (int)(datos.size() * 1.1 + 20));
    std::string vuelta(datos.size() + 1, 0);
    // m goes in as the room available and comes back as the length written. The spare byte in
    // vuelta gives the empty case a buffer too.
    int m = (int)vuelta.size();
    ASSERT_TRUE(Desenzipa_MEM_MEM(z, n, &vuelta[0], m));
    EXPECT_EQ(vuelta.substr(0, (size_t)m), datos);
    if (!datos.empty()) {
      int corto = (int)datos.size() - 1;  // 0 for one byte: no room at all
      EXPECT_FALSE(Desenzipa_MEM_MEM(z, n, &vuelta[0], corto)) << "one byte too small";
      // The compressed data itself stays intact, so only the check of the trailer against the
      // output can notice this. It must come after the other uses of z.
      static_cast<char*>(z)[n - 1] ^= 0x55;  // the Adler-32 trailer
      int k = (int)vuelta.size();
      bool ok = Desenzipa_MEM_MEM(z, n, &vuelta[0], k);
      EXPECT_FALSE(ok) << "damage goes unseen";
    }
    std::free(z);
  }
  int cero = 0;
  char basura[16];
  // The capacity is the real buffer size, so the refusal comes from the content and not from a
  // lack of room.
  cero = sizeof basura;
  EXPECT_FALSE(Desenzipa_MEM_MEM("junk", 4, basura, cero));
}

TEST(Desenzipador, ZipExtensionsAndFixedAnswers) {
  struct Case {
    const char* nombre;
    bool zip;
  } cases[] = {{"a.zip", true},      {"NAME.KMZ", true},   {"x/y.Apk", true},  {"a.gz", false},
               {"noext", false},     {"zip", false},       {"", false},        {".zip", true},
               {"a.b.Zip", true},    {"a.zipx", false},    {"a.zi", false},    {"a.zip/b", false},
               {"a.zip\\b", false}, {"d.x\\a.kmz", true}, {"dir.kmz/", false}};
  // Only the extension of the last path component counts, in any letter case, and both slashes
  // separate components: "a.zip/b" is no zip, "d.x\\a.kmz" is one.
  for (const auto& c : cases) {
    EXPECT_EQ(Es_Extension_Zip(c.nombre), c.zip) << c.nombre;
    // The same answer for the name at the start of a longer text.
    std::string mas = std::string(c.nombre) + "!/m.zip";
    // The longer text itself ends in ".zip", so if the length were ignored, "a.gz" would wrongly
    // pass as a zip.
    EXPECT_EQ(Es_Extension_Zip(mas.c_str(), std::strlen(c.nombre)), c.zip) << c.nombre;
  }
  EXPECT_FALSE(Desen_TAR_GZ("a.tar.gz", "x"));
  EXPECT_FALSE(Desen_TAR("a.tar", "x"));
  EXPECT_TRUE(Verifica_ZLIB());
}

TEST(Desenzipador, GzipFilesUnpackAndDamagedOnesLeaveNothing) {
  TempDir d;
  std::string datos(50000, 0);
  for (size_t i = 0; i < datos.size(); i++) datos[i] = (char)("abcdefgh"[i % 8] + (i % 97 == 0));
  gzFile g = gzopen(d.file("a.gz").c_str(), "wb");
  gzwrite(g, datos.data(), (unsigned)datos.size());
  gzclose(g);
  ASSERT_TRUE(Desen_GZ(d.file("a.gz").c_str(), d.file("a").c_str()));
  EXPECT_EQ(ReadFile(d.file("a")), datos);

  // Cut short: the target keeps its previous content and no stray file stays.
  std::string gz = ReadFile(d.file("a.gz"));
  WriteFile(d.file("cut.gz"), gz.substr(0, gz.size() / 2));
  WriteFile(d.file("b"), "previous");
  EXPECT_FALSE(Desen_GZ(d.file("cut.gz").c_str(), d.file("b").c_str()));
  EXPECT_EQ(ReadFile(d.file("b")), "previous");
  EXPECT_FALSE(Desen_GZ(d.file("none.gz").c_str(), d.file("c").c_str()));
  EXPECT_EQ(Contenido(d.path()), ".\n./a\n./a.gz\n./b\n./cut.gz\n");
}

class ZipExtrae : public ::testing::Test {
 protected:
  void SetUp() override {
    zip = d.file("pack.zip");
    // There is no entry for maps/deep/, so a whole extraction has to make that folder itself. The
    // false on top.kml stores it uncompressed, which DamagedMemberLeavesNoPartialFile needs to
    // find its text in the raw archive.
    ASSERT_TRUE(CreaZip(zip, {{"maps/", ""},
                              {"maps/a.txt", "alpha"},
                              {"maps/deep/b.TXT", std::string(300000, 'b')},
                              {"top.kml", "<kml>marker</kml>", false}}));
  }
  TempDir d;
  std::string zip;
};

TEST_F(ZipExtrae, OneMemberByNameCaseOrFirst) {
  struct Case {
    const char* miembro;
    // With primero set, a name that is not found falls back to the first entry. The rows before
    // show that a backslash matches a slash and that letter case is ignored.
    bool primero;
    bool ok;
    std::string datos;
  } cases[] = {
      {"maps\\a.txt", false, true, "alpha"},
      {"MAPS/DEEP/B.txt", false, true, std::string(300000, 'b')},
      {"missing", false, false, ""},
      {"missing", true, true, ""},  // the first entry: the folder, empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.miembro);
    // The output of the previous row is removed before the call; otherwise the "missing" row that
    // fails would still find a file there.
    TStringNomFitx m(c.miembro), destino(d.file("out").c_str());
    ::unlink(destino.c_str());
    EXPECT_EQ(Desenzipa(zip.c_str(), m, destino, c.primero), c.ok);
    if (c.ok) EXPECT_EQ(ReadFile(destino.c_str()), c.datos);
    else EXPECT_FALSE(Existe(destino.c_str()));
  }
  Vector<DString> nombres;
  ASSERT_TRUE(GetListaZipZ(zip.c_str(), nombres));
  ASSERT_EQ(nombres.Numero(), 4);
  EXPECT_STREQ(nombres[2].c_str(), "maps/deep/b.TXT");
  EXPECT_FALSE(GetListaZipZ(d.file("none.zip").c_str(), nombres));
  // Only members with the given extension are searched: the text is in top.kml, so asking for it
  // under txt finds nothing.
  EXPECT_TRUE(Smell_StrInZIP(zip.c_str(), "kml", "marker"));
  EXPECT_FALSE(Smell_StrInZIP(zip.c_str(), "txt", "marker"));
  EXPECT_FALSE(Smell_StrInZIP(zip.c_str(), "kml", "absent"));
}

TEST_F(ZipExtrae, DamagedMemberLeavesNoPartialFile) {
  // A stored member with a flipped data byte fails its CRC-32 at the end of the copy.
  std::string bytes = ReadFile(zip);
  size_t p = bytes.find("<kml>marker");
  ASSERT_NE(p, std::string::npos);
  // "<kml>" takes 5 bytes, so offset 6 is the a of "marker". The length stays the same and only
  // the checksum can tell.
  bytes[p + 6] = 'X';
  WriteFile(d.file("bad.zip"), bytes);
  WriteFile(d.file("out.kml"), "old");
  TStringNomFitx m("top.kml"), destino(d.file("out.kml").c_str());
  EXPECT_FALSE(Desenzipa(d.file("bad.zip").c_str(), m, destino));
  EXPECT_EQ(ReadFile(d.file("out.kml")), "old");
  std::string tree = d.file("tree");
  TStringNomFitx carpeta(tree.c_str());
  DString err;
  EXPECT_FALSE(Desen_ZIP_Monitor(d.file("bad.zip").c_str(), carpeta, err));
  EXPECT_FALSE(Existe(tree + "/top.kml"));
  EXPECT_EQ(varno_test::Run("find '" + tree + "' -type f | grep -c XXXXXX; true").output, "0\n");
}

TEST_F(ZipExtrae, WholeArchiveWithMonitorAndCancel) {
  std::string tree = d.file("tree");
  TStringNomFitx carpeta(tree.c_str());  // no final separator: still inside the folder
  DString err;
  TMonitorProc mon;
  ASSERT_TRUE(Desen_ZIP_Monitor(zip.c_str(), carpeta, err, &mon)) << err.c_str();
  EXPECT_EQ(Contenido(tree), ".\n./maps\n./maps/a.txt\n./maps/deep\n./maps/deep/b.TXT\n./top.kml\n");
  EXPECT_EQ(ReadFile(tree + "/maps/deep/b.TXT"), std::string(300000, 'b'));
  // Progress counts uncompressed bytes: 5 for "alpha", 300000 for b.TXT and 17 for top.kml; the
  // folder entry adds none.
  EXPECT_EQ(mon.pos.load(), 5 + 300000 + 17);
  // The monitor outlives the call, so no cancel callback may stay in it after the return.
  EXPECT_EQ(mon.func_cancel, nullptr);

  TMonitorProc parar;
  // Set before the call, so the cancel is met without a second thread.
  parar.stop = true;
  TStringNomFitx otra(d.file("t2/").c_str());
  EXPECT_FALSE(Desen_ZIP_Monitor(zip.c_str(), otra, err, &parar));
  EXPECT_STREQ(err.c_str(), "Operation canceled");
}

TEST_F(ZipExtrae, UnsafeEntriesNeverWriteOutsideTheFolder) {
  std::string malo = d.file("evil.zip");
  // The entry lnk is a symbolic link to the temporary folder. If it were made, the next entry,
  // lnk/through.txt, would be written through it into that folder.
  ASSERT_TRUE(CreaZip(malo, {{"../evil.txt", "x"},
                             {"/tmp/abs_varno_zip_test.txt", "x"},
                             {"sub/../../evil2.txt", "x"},
                             {"back\\slash.txt", "x"},
                             {"lnk", d.path(), true, true},
                             {"lnk/through.txt", "x"},
                             {"ok/fine.txt", "fine"}}));
  std::string tree = d.file("in/tree");
  ASSERT_EQ(mkdir(d.file("in").c_str(), 0700), 0);
  TStringNomFitx carpeta((tree + "/").c_str());
  DString err;
  // A refused entry makes the call return false, yet the acceptable ones are still extracted, as
  // ok/fine.txt shows below.
  EXPECT_FALSE(Desen_ZIP_Monitor(malo.c_str(), carpeta, err));
  EXPECT_NE(std::string(err.c_str()).find("../evil.txt"), std::string::npos) << err.c_str();
  EXPECT_FALSE(Existe(d.file("in/evil.txt")));
  EXPECT_FALSE(Existe(d.file("evil2.txt")));
  EXPECT_FALSE(Existe("/tmp/abs_varno_zip_test.txt"));
  struct stat st;
  ASSERT_EQ(lstat((tree + "/lnk").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode)) << "link entries are not made";
  EXPECT_EQ(ReadFile(tree + "/ok/fine.txt"), "fine");
  EXPECT_EQ(ReadFile(tree + "/lnk/through.txt"), "x") << "a real folder, not the link's target";
  EXPECT_FALSE(Existe(d.file("through.txt")));

  // Two dots are refused only as a whole component, so "..a/b" passes and "a/../b" does not,
  // although it would resolve to a place inside the folder.
  struct Case {
    const char* nombre;
    bool seguro;
  } cases[] = {{"a/b.txt", true}, {"..a/b", true}, {"..", false}, {"a/../b", false},
               {"/a", false},     {"a\\b", false}, {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(NombreEntradaSeguro(c.nombre, (int)std::strlen(c.nombre)), c.seguro) << c.nombre;
  // strlen would stop after "a"; the explicit length of 3 lets the function see the NUL.
  EXPECT_FALSE(NombreEntradaSeguro("a\0b", 3)) << "a NUL inside the stored name";
}

TEST_F(ZipExtrae, NamesLongerThanAnyFixedBufferAreReadWhole) {
  // Components stay within what a file system takes.
  const std::string largo = std::string(150, 'k') + "/" + std::string(150, 'k') + ".kml";
  std::string muy_largo;
  // Five folders of 200 characters with their slashes, plus "z.txt", make a name of 5 * 201 + 5 =
  // 1010 characters.
  for (int k = 0; k < 5; k++) muy_largo += std::string(200, (char)('p' + k)) + "/";
  muy_largo += "z.txt";
  const std::string zl = d.file("long.zip");
  ASSERT_TRUE(CreaZip(zl, {{largo, "<kml>marker</kml>"}, {muy_largo, "deep", false}}));

  Vector<DString> nombres;
  ASSERT_TRUE(GetListaZipZ(zl.c_str(), nombres));
  ASSERT_EQ(nombres.Numero(), 2);
  EXPECT_EQ(std::string(nombres[0].c_str()), largo);
  EXPECT_EQ(std::string(nombres[1].c_str()), muy_largo);
  EXPECT_TRUE(Smell_StrInZIP(zl.c_str(), "kml", "marker"));

  TStringNomFitx m(muy_largo.c_str()), destino(d.file("one").c_str());
  ASSERT_TRUE(Desenzipa(zl.c_str(), m, destino));
  EXPECT_EQ(ReadFile(d.file("one")), "deep");
  // The name asked for ends in "z.tx", which a comparison limited to the shorter length would take
  // for a match.
  TStringNomFitx sin_final(muy_largo.substr(0, muy_largo.size() - 1).c_str());
  EXPECT_FALSE(Desenzipa(zl.c_str(), sin_final, destino)) << "a prefix is another name";
  {
    TZiperReaderT r((zl + "!/" + largo).c_str(), false, false, d.path().c_str());
    ASSERT_TRUE(r.Extraido());
    EXPECT_EQ(ReadFile(r.NombreTemporal().c_str()), "<kml>marker</kml>");
  }

  std::string tree = d.file("tree");
  TStringNomFitx carpeta(tree.c_str());
  DString err;
  TMonitorProc mon;
  ASSERT_TRUE(Desen_ZIP_Monitor(zl.c_str(), carpeta, err, &mon)) << err.c_str();
  EXPECT_EQ(ReadFile(tree + "/" + muy_largo), "deep");
  EXPECT_EQ(ReadFile(tree + "/" + largo), "<kml>marker</kml>");
  EXPECT_NE(std::string(mon.str_proceso.Texto().c_str()).find("z.txt"), std::string::npos);
}

TEST_F(ZipExtrae, LinkInTheFolderStopsTheExtractionNamingTheEntry) {
  std::string tree = d.file("tree");
  ASSERT_EQ(mkdir(tree.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(d.file("elsewhere").c_str(), 0700), 0);
  // The link takes the place of the folder that the archive's first entry, maps/, needs.
  ASSERT_EQ(symlink(d.file("elsewhere").c_str(), (tree + "/maps").c_str()), 0);
  TStringNomFitx carpeta(tree.c_str());
  DString err;
  EXPECT_FALSE(Desen_ZIP_Monitor(zip.c_str(), carpeta, err));
  EXPECT_NE(std::string(err.c_str()).find("maps/"), std::string::npos) << err.c_str();
  EXPECT_EQ(Contenido(d.file("elsewhere")), ".\n") << "nothing written through the link";
}

// Every refusal of a whole-archive extraction says why: a missing or damaged archive, and a
// link already in the folder where an entry needs a folder (never followed).
TEST_F(ZipExtrae, RefusalsCarryATextNamingTheCause) {
  std::string tree = d.file("tree");
  ASSERT_EQ(mkdir(tree.c_str(), 0700), 0);
  ASSERT_EQ(symlink(d.path().c_str(), (tree + "/maps").c_str()), 0);
  // A zip keeps its central directory at the end, so the first 40 bytes alone cannot be opened as
  // an archive.
  WriteFile(d.file("cut.zip"), ReadFile(zip).substr(0, 40));
  ASSERT_TRUE(CreaZip(d.file("sin_nombre.zip"), {{"", "x"}, {"ok.txt", "y"}}));
  struct Case {
    std::string archivo, error;
  } cases[] = {
      {zip, "Error extracting maps/"},
      {d.file("sin_nombre.zip"), "Entries outside the folder not extracted: \"\""},
      {d.file("none.zip"), "Cannot open " + d.file("none.zip")},
      {d.file("cut.zip"), "Cannot open " + d.file("cut.zip")},
  };
  for (const Case& c : cases) {
    TStringNomFitx carpeta((tree + "/").c_str());
    DString err;
    EXPECT_FALSE(Desen_ZIP_Monitor(c.archivo.c_str(), carpeta, err));
    EXPECT_EQ(std::string(err.c_str()), c.error);
  }
  // The link points at d itself, so following it would have left a.txt and deep directly there.
  EXPECT_FALSE(Existe(d.file("a.txt")));
  EXPECT_FALSE(Existe(d.file("deep")));
}

TEST_F(ZipExtrae, TemporaryMemberFileLivesWithTheReader) {
  // Declared outside the block so that the path can still be checked after the reader is
  // destroyed.
  std::string ruta;
  {
    TZiperReaderT r((zip + "!/maps/a.txt").c_str(), false, false, d.path().c_str());
    ASSERT_TRUE(r.Extraido());
    ruta = r.NombreTemporal().c_str();
    EXPECT_EQ(ReadFile(ruta), "alpha");
    EXPECT_EQ(TStringNomFitx(ruta.c_str()).extension(), DString("txt"));
    EXPECT_STREQ(r.NombreMostrado().c_str(), (zip + "/maps/a.txt").c_str());
    TZiperReaderT otro((zip + "!/maps/a.txt").c_str(), false, false, d.path().c_str());
    EXPECT_NE(ruta, otro.NombreTemporal().c_str()) << "two readers never share a file";
  }
  EXPECT_FALSE(Existe(ruta));
  {
    // Folder part "pack" gets ".zip"; the member keeps its own name.
    TZiperReaderT r((d.file("pack") + "/top.kml").c_str(), true, true, d.file("").c_str());
    ASSERT_TRUE(r.Extraido());
    EXPECT_EQ(ReadFile(d.file("top.kml")), "<kml>marker</kml>");
  }
  EXPECT_FALSE(Existe(d.file("top.kml")));
  WriteFile(d.file("keep.txt"), "mine");
  {
    TZiperReaderT r((d.path() + "/keep.txt").c_str(), false, true, d.path().c_str());
    EXPECT_FALSE(r.Extraido()) << "the folder part is no zip archive";
  }
  // The reader's folder and the member name lead to this same path. A reader that extracted
  // nothing must not delete a file it did not make.
  EXPECT_EQ(ReadFile(d.file("keep.txt")), "mine");
}

// A gzip-compressed tar made by Python's tarfile: each member "kind:name[:data]", kind f (file),
// d (folder), l (symbolic link to data), h (hard link to data), c (character device).
void HazTarGz(const std::string& archivo, const std::vector<std::string>& miembros) {
  std::string lista;
  // Each member becomes a Python literal in single quotes, so it must hold no quote. The script
  // splits at the first two colons only, so the data may contain more, and a member without data
  // gets an empty text.
  for (const std::string& m : miembros) lista += "'" + m + "',";
  const std::string py =
      "import io,tarfile\n"
      "t=tarfile.open('" + archivo + "','w:gz',format=tarfile.USTAR_FORMAT)\n"
      "for m in [" + lista + "]:\n"
      "  k,n,d=(m.split(':',2)+[''])[:3]\n"
      "  i=tarfile.TarInfo(n)\n"
      "  b=d.encode()\n"
      "  if k=='f': i.size=len(b); t.addfile(i,io.BytesIO(b)); continue\n"
      "  i.type={'d':tarfile.DIRTYPE,'l':tarfile.SYMTYPE,'h':tarfile.LNKTYPE,'c':tarfile.CHRTYPE}[k]\n"
      "  i.linkname=d\n"
      "  t.addfile(i)\n"
      "t.close()\n";
  varno_test::WriteFile(archivo + ".py", py);
  ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " '" + archivo + ".py'").status, 0);
}

TEST(Desenzipador, TarGzUnpacksBelowItsFolderAndRefusesUnsafeEntries) {
  TempDir d;
  const std::string bien = d.file("good.tar.gz");
  // deep/er has no folder entry, so its parents must be made on the way, and the leading "./" of
  // c.txt must not matter.
  HazTarGz(bien, {"f:a.txt:alpha", "d:sub", "f:sub/b.txt:beta", "f:./c.txt:", "f:deep/er/d.txt:delta"});
  ASSERT_EQ(::mkdir(d.file("out").c_str(), 0700), 0);
  DString e;
  ASSERT_TRUE(Desen_TAR_GZ(bien.c_str(), d.file("out").c_str(), nullptr, &e)) << e.c_str();
  EXPECT_EQ(Contenido(d.file("out")), ".\n./a.txt\n./c.txt\n./deep\n./deep/er\n./deep/er/d.txt\n./sub\n./sub/b.txt\n");
  EXPECT_EQ(ReadFile(d.file("out/sub/b.txt")), "beta");
  EXPECT_EQ(ReadFile(d.file("out/deep/er/d.txt")), "delta");

  const struct {
    std::vector<std::string> miembros;
    const char* nombre;  // the entry the error names
  } malos[] = {
      {{"f:ok.txt:x", "f:../evil:boom"}, "../evil"},
      {{"f:/abs:boom"}, "/abs"},
      {{"f:ok.txt:x", "l:ln:/etc/passwd"}, "ln"},
      {{"h:hard:ok.txt"}, "hard"},
      {{"c:dev"}, "dev"},
      {{"f:a/../../evil2:boom"}, "a/../../evil2"},
  };
  // In some rows a harmless ok.txt comes before the refused entry, and not even that may remain.
  // This is stricter than the zip extraction, which keeps the good entries.
  for (const auto& m : malos) {
    SCOPED_TRACE(m.nombre);
    const std::string arch = d.file("bad.tar.gz");
    HazTarGz(arch, m.miembros);
    // Taken after HazTarGz, which leaves the archive and its script in d, and before w is made.
    // Comparing again once w is gone shows anything the call left outside its folder.
    const std::string antes = Contenido(d.path());
    ASSERT_EQ(::mkdir(d.file("w").c_str(), 0700), 0);
    // Cleared so that a text from an earlier row cannot satisfy the checks below.
    e = "";
    EXPECT_FALSE(Desen_TAR_GZ(arch.c_str(), d.file("w").c_str(), nullptr, &e));
    // A search by rfind limited to position 0 can match only at the start, so this tests for a
    // prefix.
    EXPECT_EQ(std::string(e.c_str()).rfind("Error desenzipando archivo", 0), 0u) << e.c_str();
    EXPECT_NE(std::string(e.c_str()).find(m.nombre), std::string::npos) << e.c_str();
    EXPECT_EQ(Contenido(d.file("w")), ".\n") << "nothing is written from a refused archive";
    // rmdir works only on an empty folder, and it frees the name for the mkdir of the next row.
    ASSERT_EQ(::rmdir(d.file("w").c_str()), 0);
    EXPECT_EQ(Contenido(d.path()), antes);
  }
  WriteFile(d.file("cut.tar.gz"), ReadFile(bien).substr(0, 60));
  e = "";
  EXPECT_FALSE(Desen_TAR_GZ(d.file("cut.tar.gz").c_str(), d.file("out").c_str(), nullptr, &e));
  EXPECT_NE(std::string(e.c_str()).find("Error desenzipando archivo"), std::string::npos) << e.c_str();
}

}  // namespace
