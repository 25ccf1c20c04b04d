// Zip members, gzip files, zlib blocks and extraction checked against unzip, gzip, Python's
// zlib and zipfile.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using varno_test::ReadFile;

using varno_test::TempDir;
using varno_test::WriteFile;

// Reads a member through the file class in one go. A failed open or read comes back as a marker
// text instead of a test failure, so the caller's comparison with unzip's output fails and shows
// which step went wrong. An empty member skips the read and gives "".
std::string LeeMiembro(const std::string& nombre) {
  TFicheroQRB f;
  if (!f.Abre(nombre.c_str(), mfLectura | mfBinario)) return "<not opened>";
  std::string s((size_t)f.FileSize64(), 0);
  if (!s.empty() && !f.LeeTokenBin(&s[0], (int)s.size())) return "<short read>";
  return s;
}

// Runs the script from a file named by process id, so test processes running side by side don't
// overwrite each other's. A script that fails is reported with its text, but the test goes on with
// whatever was printed.
std::string Py(const std::string& script) {
  std::string f = "/tmp/varno_zip_py_" + std::to_string(getpid()) + ".py";
  WriteFile(f, script);
  auto r = varno_test::Run(std::string(varno_test::Python()) + " " + f);
  ::unlink(f.c_str());
  EXPECT_EQ(r.status, 0) << script;
  return r.output;
}

// Every name under a folder, relative to it; empty for a missing folder.
std::string Arbol(const std::string& carpeta) {
  // The && keeps find from listing the current folder when cd fails, and sort gives a fixed order
  // that can be compared as text.
  return varno_test::Run("cd '" + carpeta + "' 2>/dev/null && find . | sort").output;
}

TEST(ZipOracle, MembersOfZipToolArchivesEqualUnzip) {
  VARNO_REQUIRE_TOOL("zip");
  VARNO_REQUIRE_TOOL("unzip");
  // Registered before any "archive!/member" name is opened.
  Registra_Zip_Backend();
  TempDir d;
  // Nested folders, a compressible text, random bytes, an empty file; 10,000 small members.
  std::string src = d.file("src");
  // xargs starts one shell per 2,000 names, five in all. The trailing x fills $0; without it the
  // first name of each batch would be taken as $0 and its file never made.
  ASSERT_EQ(varno_test::Run("mkdir -p '" + src + "/Maps/Deep/er' '" + src + "/many' && cd '" + src +
                "' && seq 1 20000 > Maps/Deep/er/Numbers.txt && head -c 70000 /dev/urandom > "
                "Maps/rand.bin && : > empty.dat && printf 'top' > Top.KML && cd many && "
                "seq -f 'm%05g.txt' 1 10000 | xargs -n 2000 sh -c 'for f; do echo \"$f\" > "
                "\"$f\"; done' x")
                .status,
            0);
  // Level 0 stores the members and 6 deflates them, so both read paths meet the same contents.
  for (const char* nivel : {"-0", "-6"}) {
    SCOPED_TRACE(nivel);
    std::string z = d.file(std::string("t") + nivel + ".zip");
    // Zipping "." from inside src keeps the member names relative, as in Maps/rand.bin.
    ASSERT_EQ(varno_test::Run("cd '" + src + "' && zip -q -r " + nivel + " '" + z + "' .").status, 0);
    std::vector<std::string> miembros = {"Maps/Deep/er/Numbers.txt", "Maps/rand.bin", "empty.dat",
                                         "Top.KML", "many/m00001.txt", "many/m05000.txt",
                                         "many/m10000.txt"};
    for (const auto& m : miembros) {
      SCOPED_TRACE(m);
      // unzip is always asked with the exact spelling, so its answer also serves for the
      // upper-case lookup below.
      std::string esperado = varno_test::Run("unzip -p '" + z + "' '" + m + "'").output;
      EXPECT_EQ(LeeMiembro(z + "!/" + m), esperado);
      std::string mayus = m;
      for (auto& c : mayus) c = (char)toupper((unsigned char)c);
      EXPECT_EQ(LeeMiembro(z + "!/" + mayus), esperado) << "letter case ignored";
    }
    // Member count as unzip lists it (folder entries left out).
    int n = 0, i = 0;
    DString nombre;
    bool carpeta;
    // Siguiente3 moves i on by itself; the loop only has to start it at 0. Files should come to
    // 10,004: the 10,000 small ones and the four others.
    while (TFicheroQRB_zip::Siguiente3(z.c_str(), i, nombre, carpeta))
      if (!carpeta) n++;
    // grep counts the names that don't end in a slash, which is how unzip lists folders. Its
    // output ends in a newline, hence the one added to n.
    std::string cuenta = varno_test::Run("unzip -Z1 '" + z + "' | grep -vc '/$'").output;
    EXPECT_EQ(std::to_string(n) + "\n", cuenta);
  }
}

TEST(ZipOracle, GzipAndZlibAgreeWithTheTools) {
  VARNO_REQUIRE_TOOL("gzip");
  TempDir d;
  ASSERT_EQ(varno_test::Run("seq 1 30000 > '" + d.file("n.txt") + "' && gzip -c '" + d.file("n.txt") + "' > '" +
                d.file("n.txt.gz") + "'")
                .status,
            0);
  ASSERT_TRUE(Desen_GZ(d.file("n.txt.gz").c_str(), d.file("back.txt").c_str()));
  EXPECT_EQ(ReadFile(d.file("back.txt")), ReadFile(d.file("n.txt")));

  // Ours compressed, Python's zlib decompresses; and the reverse.
  std::string datos = ReadFile(d.file("n.txt"));
  int n = 0;
  // n receives the compressed length. The block belongs to the caller, who releases it with free
  // once it is copied.
  void* z = Enzipa_MEM_MEM(datos.data(), (int)datos.size(), n);
  ASSERT_NE(z, nullptr);
  // The length is given explicitly because compressed data can hold zero bytes, which would cut a
  // C string short.
  WriteFile(d.file("ours.z"), std::string(static_cast<char*>(z), (size_t)n));
  free(z);
  // sys.stdout.write adds no newline, so the output is exactly "True" or "False".
  EXPECT_EQ(Py("import zlib,sys\nd=zlib.decompress(open('" + d.file("ours.z") + "','rb').read())\n"
               "sys.stdout.write(str(d==open('" + d.file("n.txt") + "','rb').read()))\n"),
            "True");
  Py("import zlib\nopen('" + d.file("py.z") + "','wb').write(zlib.compress(open('" + d.file("n.txt") +
     "','rb').read(),9))\n");
  std::string pz = ReadFile(d.file("py.z"));
  std::string vuelta(datos.size(), 0);
  // m goes in as the room in vuelta and must equal the plain size after the call.
  int m = (int)vuelta.size();
  ASSERT_TRUE(Desenzipa_MEM_MEM(pz.data(), (int)pz.size(), &vuelta[0], m));
  EXPECT_EQ(m, (int)datos.size());
  EXPECT_EQ(vuelta, datos);
}

TEST(ZipOracle, CraftedArchivesAndContainersStayInsideTheirFolder) {
  TempDir d;
  // Python's zipfile writes any name it is given, including ones that climb out.
  Py("import zipfile\nz=zipfile.ZipFile('" + d.file("evil.zip") + "','w')\n"
     "for n in ['../evil','/abs_varno_evil','a/../../evil2','ok.txt']:\n"
     "  zi=zipfile.ZipInfo(n); z.writestr(zi, 'x')\n"
     "z.close()\n");
  // The target lies two levels down so that escapes remain visible: from box/in, both "../evil"
  // and "a/../../evil2" would land in box, which the listing of d covers.
  std::string dentro = d.file("box/in");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + dentro + "'").status, 0);
  TStringNomFitx carpeta(dentro.c_str());
  DString err;
  // The refused names make the whole call return false, yet ok.txt is still extracted.
  EXPECT_FALSE(Desen_ZIP_Monitor(d.file("evil.zip").c_str(), carpeta, err));
  EXPECT_EQ(Arbol(d.path()), ".\n./box\n./box/in\n./box/in/ok.txt\n./evil.zip\n");
  // An absolute name would land outside d, where the listing can't show it, so the root is looked
  // at separately.
  EXPECT_EQ(varno_test::Run("ls /abs_varno_evil 2>/dev/null").output, "");

  // A container written by Python with the same names, split into a folder.
  Py("import struct\n"
     "names=['../evil','/abs_varno_evil','ok.txt']\n"
     "out=bytearray(b'Varnoxis File Packet file\\0'+struct.pack('<iq',1,0))\n"
     "idx=[]\n"
     "for i,n in enumerate(names):\n"
     "  nb=n.encode(); out+=struct.pack('<Ii',0x5244AABB,i); idx.append((nb.upper(),len(out)))\n"
     "  out+=struct.pack('<qi',1,len(nb))+nb+b'x'+struct.pack('<I',0x5254AABB)\n"
     "p=len(out); out+=struct.pack('<Ii',0x5234AABB,len(idx))\n"
     "for nb,pos in idx: out+=struct.pack('<H',len(nb))+nb+b'\\0'+struct.pack('<qq',pos,1)\n"
     "out+=struct.pack('<I',0x5264AABB); out[30:38]=struct.pack('<q',p)\n"
     "open('" + d.file("evil.btrk") + "','wb').write(out)\n");
  // In the container just written, 26 signature bytes and a 4-byte number precede the index
  // position. That position therefore fills bytes 30 to 37, and is patched in last, when the index
  // start is known.
  StartMultipeFiles();
  std::string otra = d.file("box2/in");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + otra + "'").status, 0);
  TFitxUtils::SplitFile(d.file("evil.btrk").c_str(), (otra + "/").c_str(), true, err);
  EXPECT_EQ(Arbol(d.file("box2")), ".\n./in\n./in/ok.txt\n");
  EXPECT_EQ(ReadFile(otra + "/ok.txt"), "x");
  // The newline in "evil\n" limits the match to names ending in evil; evil.zip and evil.btrk don't
  // count.
  EXPECT_EQ(Arbol(d.path()).find("evil\n"), std::string::npos) << Arbol(d.path());
}


// Archives laid out the less common ways tools write them: Zip64 records, members followed
// by data descriptors (written to a pipe), bytes before the archive with and without their
// offsets adjusted, and Python's zipfile with extra fields and comments. Every member read
// whole equals unzip's (Zip64 sizes included, which minizip leaves unread).
TEST(ZipOracle, MembersOfUnusualLayoutsEqualUnzip) {
  VARNO_REQUIRE_TOOL("zip");
  VARNO_REQUIRE_TOOL("unzip");
  Registra_Zip_Backend();
  TempDir d;
  std::string src = d.file("src");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + src + "/sub' && cd '" + src + "' && seq 1 30000 > sub/n.txt && "
                "head -c 5000 /dev/urandom > r.bin && printf 'short' > s.txt")
                .status,
            0);
  std::string stub = d.file("stub");
  WriteFile(stub, std::string(3000, 'S'));
  struct Case {
    const char* que;
    std::string orden;
  } cases[] = {
      {"zip64 records", "cd '" + src + "' && zip -q -r -fz '" + d.file("z64.zip") + "' ."},
      {"data descriptors", "cd '" + src + "' && zip -q -r - . > '" + d.file("dd.zip") + "'"},
      {"stored, data descriptors", "cd '" + src + "' && zip -q -r -0 - . > '" + d.file("dd0.zip") + "'"},
      {"prefix, offsets adjusted", "cd '" + src + "' && zip -q -r '" + d.file("a.zip") + "' . && cat '" + stub +
                                      "' '" + d.file("a.zip") + "' > '" + d.file("sfx.zip") + "' && zip -q -A '" +
                                      d.file("sfx.zip") + "'"},
      {"prefix, offsets not adjusted", "cat '" + stub + "' '" + d.file("a.zip") + "' > '" + d.file("pre.zip") + "'"},
  };
  // Parallel to cases: entry c is the archive that command c leaves behind.
  std::vector<std::string> zips = {d.file("z64.zip"), d.file("dd.zip"), d.file("dd0.zip"), d.file("sfx.zip"),
                                   d.file("pre.zip")};
  // The order matters, since the last case reuses the a.zip made by the one before it.
  for (size_t c = 0; c < zips.size(); c++) {
    SCOPED_TRACE(cases[c].que);
    ASSERT_EQ(varno_test::Run(cases[c].orden).status, 0);
    for (const char* m : {"sub/n.txt", "r.bin", "s.txt"}) {
      SCOPED_TRACE(m);
      // Warnings are dropped and the status is not looked at, so the check for empty output is
      // what catches a failing unzip.
      std::string esperado = varno_test::Run("unzip -p '" + zips[c] + "' '" + m + "' 2>/dev/null").output;
      ASSERT_FALSE(esperado.empty());
      // Compared inside EXPECT_TRUE so that a mismatch prints 40 bytes, enough for a marker text,
      // and not a whole binary member.
      EXPECT_TRUE(LeeMiembro(zips[c] + "!/" + m) == esperado) << LeeMiembro(zips[c] + "!/" + m).substr(0, 40);
    }
  }
  // The contents repeat the member's name: a.txt 500 times gives 2,500 bytes, b/c.txt 501 times
  // gives 3,507.
  Py("import zipfile\nz=zipfile.ZipFile('" + d.file("py.zip") + "','w')\nz.comment=b'archive comment'\n"
     "for i,(n,c) in enumerate([('a.txt',zipfile.ZIP_STORED),('b/c.txt',zipfile.ZIP_DEFLATED)]):\n"
     "  zi=zipfile.ZipInfo(n); zi.compress_type=c; zi.extra=b'\\xfe\\xca\\x04\\x00abcd'; zi.comment=b'note'\n"
     "  z.writestr(zi, (n*(500+i)).encode())\n"
     "z.close()\n");
  for (const char* m : {"a.txt", "b/c.txt"}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(LeeMiembro(d.file("py.zip") + "!/" + m), varno_test::Run("unzip -p '" + d.file("py.zip") + "' '" + m + "'").output);
  }
}

}  // namespace

TEST(ZipOracle, PackedMemberReadsInUnzipAndReplacesTheArchiveOnlyWhenDone) {
  VARNO_REQUIRE_TOOL("unzip");
  TempDir d;
  std::string datos;
  for (int i = 0; i < 20000; i++) datos += "line " + std::to_string(i) + "\n";
  WriteFile(d.file("in.txt"), datos);
  const std::string zip = d.file("out.kmz");
  // The member's name comes from the second argument, not from the input file.
  ASSERT_TRUE(Enzipa(TStringNomFitx(zip.c_str()), TStringNomFitx("doc.kml"),
                     TStringNomFitx(d.file("in.txt").c_str())));
  auto t = varno_test::Run("unzip -tq '" + zip + "' 2>&1");
  EXPECT_EQ(t.status, 0) << t.output;
  auto l = varno_test::Run("unzip -Z1 '" + zip + "'");
  EXPECT_EQ(l.output, "doc.kml\n");
  EXPECT_EQ(varno_test::Run("unzip -p '" + zip + "' doc.kml").output, datos);
  // The text is 208,890 bytes, so the archive must stay under 69,630; a stored member could not.
  EXPECT_LT(ReadFile(zip).size(), datos.size() / 3);  // deflated

  // A missing input or an unsafe member name writes nothing and keeps the earlier archive.
  const std::string antes = ReadFile(zip);
  EXPECT_FALSE(Enzipa(TStringNomFitx(zip.c_str()), TStringNomFitx("doc.kml"),
                      TStringNomFitx(d.file("missing.txt").c_str())));
  // A climbing name, an absolute one, one with a backslash and an empty one, each with a valid
  // input file so that only the name can cause the refusal.
  for (const char* malo : {"../doc.kml", "/abs.kml", "a\\b.kml", ""})
    EXPECT_FALSE(Enzipa(TStringNomFitx(zip.c_str()), TStringNomFitx(malo),
                        TStringNomFitx(d.file("in.txt").c_str())))
        << malo;
  EXPECT_EQ(ReadFile(zip), antes);
  // The listing also shows that no work file was left beside the archive under a visible name.
  EXPECT_EQ(varno_test::Run("ls '" + d.path() + "'").output, "in.txt\nout.kmz\n");
}
