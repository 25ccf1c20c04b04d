// Working folders, newer deliveries, unpacking and joining of a run's sources, on real files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapStats.h"
#include "support/TestSupport.h"

namespace {

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

// Runs f and turns a thrown const char* or DString into text, so a test can compare errors as
// strings; an empty result means nothing was thrown. Exceptions of other types pass through to
// gtest.
std::string Lanza(const std::function<void()>& f) {
  try {
    f();
  } catch (const char* e) {
    return e;
  } catch (DString& e) {
    return e.c_str();
  }
  return "";
}

// The assertion needs a void function, which also lets the constructor of Union use it. On failure
// it returns from this helper only, and the caller goes on.
void Carpeta(const std::string& p) { ASSERT_EQ(varno_test::Run("mkdir -p '" + p + "'").status, 0); }

// Paths are relative to the folder and sorted, so a whole tree compares as one string. It shows
// names only; contents need ReadFile.
std::string Arbol(const std::string& carpeta) { return varno_test::Run("cd '" + carpeta + "' && find . | sort").output; }

Vector<DString> Lista(std::initializer_list<std::string> l) {
  Vector<DString> v;
  for (const std::string& s : l) v.Anyade(DString(s.c_str()));
  return v;
}

std::vector<std::string> Nombres_Fuentes(const Vector<DString>& v) {
  std::vector<std::string> r;
  for (int i = 0; i < v.Numero(); i++) r.push_back(v[i].c_str());
  return r;
}

TEST(MapImportFuentes, WorkingFolders) {
  TempDir t;
  const std::string src = t.file("src/"), sro = t.file("max/sro/");
  for (const char* c : {"src/A", "src/B/B1", "src/B/B2", "max/sro/G", "max/sro/Gax", "max/sro/H/H1"}) Carpeta(t.file(c));
  WriteFile(t.file("src/plain.txt"), "");
  // The output and temporary folders are expected beside this file, and the temporary one takes
  // its last part, run, from the file's name.
  WriteFile(t.file("run.creator"), "");
  TMapImportRX m{TStringNomFitx("run.creator")};
  m.Prepara_Lista_Carpetas(t.file("run.creator").c_str(), "2010", Lista({src}), Lista({sro}), true, false);
  EXPECT_EQ(std::string(m.carpetaSalida.c_str()), t.file("output_2010/"));
  EXPECT_EQ(std::string(m.carpetaTemp.c_str()), t.file("temp_2010/run/"));
  EXPECT_EQ(Arbol(t.file("temp_2010")), ".\n./run\n");
  // With the first flag true, sources are opened into their subfolders: A has none and stands for
  // itself, B gives its last one, B2, and Gax is left out because its name ends in ax. With the
  // flag false, as for plano below, the source itself is the only entry.
  EXPECT_EQ(Nombres_Fuentes(m.carpetas), (std::vector<std::string>{src + "A/", src + "B/B2/", sro + "G/", sro + "H/H1/"}));

  TMapImportRX plano{TStringNomFitx("run.creator")};
  plano.Prepara_Lista_Carpetas(t.file("run.creator").c_str(), "2010", Lista({src}), Lista({}), false, false);
  EXPECT_EQ(Nombres_Fuentes(plano.carpetas), std::vector<std::string>{src}) << "the second run reuses the folders";
  // The missing folder is passed without a final slash, yet the message shows one: the path is
  // completed before it is checked.
  EXPECT_EQ(Lanza([&] {
              plano.Prepara_Lista_Carpetas(t.file("run.creator").c_str(), "2010", Lista({t.file("none")}), Lista({}),
                                           false, false);
            }),
            "Error: carpeta no existe: " + t.file("none/"));

  // Configuration files by pattern into the temporary folder.
  for (const char* f : {"formats/a.cfg", "formats/b.CFG", "formats/c.txt"}) {
    Carpeta(t.file("formats"));
    // Each file holds its own relative path, so reading a copy shows which source it came from.
    WriteFile(t.file(f), f);
  }
  // The patterns are separated by commas, may have a space in front and ignore case, so *.cfg also
  // takes b.CFG. The target is the temporary folder set by Prepara_Lista_Carpetas, which must
  // therefore run first.
  m.CopiaArchivosConfiguracion(t.file("formats").c_str(), "*.cfg, c.*", nullptr);
  EXPECT_EQ(Arbol(t.file("temp_2010/run")), ".\n./a.cfg\n./b.CFG\n./c.txt\n");
  EXPECT_EQ(ReadFile(t.file("temp_2010/run/b.CFG")), "formats/b.CFG");
  EXPECT_EQ(Lanza([&] { m.Copy_File(t.file("none").c_str(), t.file("x").c_str()); }),
            "Copiando fichero config " + t.file("none") + " a " + t.file("x"));

  // Only the end of the last folder name counts, in either case and with a trailing slash or
  // backslash ignored. The name axis merely starts with the letters, and a is shorter than the
  // suffix.
  const struct {
    const char* carpeta;
    bool ax;
  } ax[] = {{"/d/area_ax", true}, {"/d/areaAX/", true}, {"/d/ax\\", true}, {"/d/axis", false}, {"/d/a", false}};
  for (const auto& c : ax) EXPECT_EQ(TMapImport::EsCarpetaAx(c.carpeta), c.ax) << c.carpeta;
}

TEST(MapImportFuentes, NewerDeliveriesReplaceAndDeleteOnlyPlainNames) {
  TempDir t;
  for (const char* c : {"src/s1", "sra/s1", "sro/r/g"}) Carpeta(t.file(c));
  // The folder sra holds the newer delivery: its files must land at the same relative place under
  // src, s1 included, while files of the same layer under sro/r are deleted at both depths. The
  // rivers file belongs to another layer and must survive.
  WriteFile(t.file("src/na_roads.shp"), "old");
  WriteFile(t.file("sra/na_roads.shp"), "new");
  WriteFile(t.file("sra/s1/na_roads.dbf"), "new dbf");
  WriteFile(t.file("sro/r/na_roads.shp"), "x");
  WriteFile(t.file("sro/r/g/na_roads.dbf"), "x");
  WriteFile(t.file("sro/r/na_rivers.shp"), "keep");
  TMapImportRX m{TStringNomFitx("run.creator")};
  TMapStats st("Process");
  const Vector<DString> src = Lista({t.file("src")}), sra = Lista({t.file("sra")}), sro = Lista({t.file("sro/r")});
  EXPECT_EQ(Lanza([&] { m.UpgradeExternalFiles(nullptr, st, src, sro, Lista({"a", "b"}), "roads", "na_"); }),
            "Improper Additional folders");
  // The pattern chooses files to overwrite and delete, so wildcards and path separators are
  // refused. Here rfind with position 0 tests a prefix: it returns 0 only when the text starts
  // with the message.
  for (const char* malo : {"*", "../x", "a/b", "r?"})
    EXPECT_EQ(Lanza([&] { m.UpgradeExternalFiles(nullptr, st, src, sro, sra, malo, ""); }).rfind("Improper file pattern", 0), 0u)
        << malo;
  m.UpgradeExternalFiles(nullptr, st, src, sro, sra, "roads", "na_");
  EXPECT_EQ(ReadFile(t.file("src/na_roads.shp")), "new");
  EXPECT_EQ(ReadFile(t.file("src/s1/na_roads.dbf")), "new dbf");
  EXPECT_EQ(Arbol(t.file("sro")), ".\n./r\n./r/g\n./r/na_rivers.shp\n");
  EXPECT_EQ(st.Get("Preprocess").NumHijos(), 0);
}

// A gzip-compressed tar written by Python's tarfile: "kind:name[:data]", kind f, l (link).
void HazTarGz(const std::string& archivo, const std::vector<std::string>& miembros) {
  std::string lista;
  for (const std::string& m : miembros) lista += "'" + m + "',";
  // A member such as f:../evil:boom splits into kind, name and data; at most two splits are made,
  // so data may hold colons, and the added empty string serves members without data. The size must
  // be set before addfile, since tarfile writes only that many bytes. Names go inside single
  // quotes and so cannot contain one.
  WriteFile(archivo + ".py",
            "import io,tarfile\n"
            "t=tarfile.open('" + archivo + "','w:gz',format=tarfile.USTAR_FORMAT)\n"
            "for m in [" + lista + "]:\n"
            "  k,n,d=(m.split(':',2)+[''])[:3]\n"
            "  i=tarfile.TarInfo(n)\n"
            "  if k=='f': i.size=len(d); t.addfile(i,io.BytesIO(d.encode())); continue\n"
            "  i.type=tarfile.SYMTYPE; i.linkname=d; t.addfile(i)\n"
            "t.close()\n");
  // The script lies beside the archive, in a folder whose tree the tests compare, so it is removed
  // as soon as it has run.
  ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " '" + archivo + ".py' && rm '" + archivo + ".py'").status, 0);
}

// Points TMPDIR at another folder for the life of the object and restores it on destruction, also
// when a test leaves the scope through an exception.
struct TmpdirEn {
  std::string antes;
  // Tells an unset variable from an empty one, so that the destructor unsets it instead of leaving
  // an empty value.
  bool habia;
  explicit TmpdirEn(const char* d) {
    const char* a = getenv("TMPDIR");
    habia = a != nullptr;
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    if (a) antes = a;
    setenv("TMPDIR", d, 1);
  }
  ~TmpdirEn() {
    if (habia) setenv("TMPDIR", antes.c_str(), 1);
    else unsetenv("TMPDIR");
  }
};

TEST(MapImportFuentes, DeliveriesUnpackInTheirFolderAndUnsafeArchivesAreRefused) {
  TempDir t;
  const std::string w = t.file("area/");
  Carpeta(w);
  WriteFile(t.file("outside.txt"), "untouched");
  // The harmless member comes first, so an unpacker that wrote files as it read them would leave
  // fine.txt behind before meeting ../evil.
  HazTarGz(w + "bad.tar.gz", {"f:fine.txt:x", "f:../evil:boom"});
  TMapImportRX m{TStringNomFitx("run.creator")};
  m.carpetas.Anyade(DString(w.c_str()));
  TMapStats st("Process");
  // Taken with the archive in place, so the comparison also requires that a refused archive stays.
  // The loop below rewrites it under the same name, which keeps this listing valid.
  const std::string antes = Arbol(t.path());
  const std::string e = Lanza([&] { m.Descomprime_Archivos_GZ(nullptr, st); });
  EXPECT_EQ(e.rfind("Error desenzipando archivo", 0), 0u) << e;
  EXPECT_NE(e.find("../evil"), std::string::npos) << e;
  EXPECT_EQ(Arbol(t.path()), antes) << "nothing changes, in the working folder or outside it";
  EXPECT_EQ(ReadFile(t.file("outside.txt")), "untouched");
  // An absolute path and a symbolic link are refused too, and the message must name the offending
  // member after a colon.
  for (const auto& uno : {std::make_pair("f:/abs:boom", "/abs"), std::make_pair("l:ln:/etc/passwd", "ln")}) {
    HazTarGz(w + "bad.tar.gz", {"f:fine.txt:x", uno.first});
    const std::string e2 = Lanza([&] { m.Descomprime_Archivos_GZ(nullptr, st); });
    EXPECT_NE(e2.find(std::string(": ") + uno.second), std::string::npos) << e2;
    EXPECT_EQ(Arbol(t.path()), antes);
  }
  // A refused archive stays in the folder and would make the next call throw again.
  ASSERT_EQ(unlink((w + "bad.tar.gz").c_str()), 0);

  // A good delivery, its scratch tar on a memory file system when there is one.
  HazTarGz(w + "good.tar.gz", {"f:na_roads.shp:shp", "f:sub/na_x.dbf:dbf"});
  WriteFile(w + "kept.txt", "plain");
  ASSERT_EQ(varno_test::Run("printf inflated | gzip > '" + w + "one.txt.gz' && printf gz | gzip > '" + w + "two.txt.gz' && printf mine > '" +
                w + "two.txt'").status, 0);
  {
    // A rename cannot cross file systems, so a scratch file in /dev/shm shows that unpacking does
    // not depend on one when the working folder lies elsewhere.
    TmpdirEn en(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : t.path().c_str());
    m.Descomprime_Archivos_GZ(nullptr, st);
  }
  // The archive and one.txt.gz are gone once unpacked, while two.txt.gz stays because two.txt
  // already existed.
  EXPECT_EQ(Arbol(w), ".\n./kept.txt\n./na_roads.shp\n./one.txt\n./sub\n./sub/na_x.dbf\n./two.txt\n./two.txt.gz\n");
  EXPECT_EQ(ReadFile(w + "sub/na_x.dbf"), "dbf");
  EXPECT_EQ(ReadFile(w + "one.txt"), "inflated");
  EXPECT_EQ(ReadFile(w + "two.txt"), "mine") << "a .gz whose file is there is left alone";
  EXPECT_EQ(st.Get("Decompress").Nombre(), DString("Decompress"));
}

// ---- joining

std::string LE32(uint32_t v) { return std::string{(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)}; }
// Shapefiles mix byte orders: the file code, lengths, record numbers and index entries are
// big-endian, while types, boxes and coordinates are little-endian. For example, 9994 becomes 00
// 00 27 0A.
std::string BE32(uint32_t v) { return std::string{(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v}; }
std::string LE64(double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  return LE32((uint32_t)u) + LE32((uint32_t)(u >> 32));
}
uint32_t LeeBE(const std::string& s, size_t p) {
  // Where char is signed, a byte above 127 would extend its sign over the higher bits, hence the
  // casts to unsigned char.
  return ((uint32_t)(unsigned char)s[p] << 24) | ((unsigned char)s[p + 1] << 16) | ((unsigned char)s[p + 2] << 8) |
         (unsigned char)s[p + 3];
}
// Copies the bytes in host order, so it matches LE64 on a little-endian machine; memcpy also
// allows an unaligned position.
double LeeD(const std::string& s, size_t p) {
  double d;
  std::memcpy(&d, s.data() + p, 8);
  return d;
}

// A point shapefile main file; a NaN x stands for a null shape.
std::string Shp(const std::vector<std::pair<double, double>>& puntos, double caja_min, double caja_max) {
  std::string r;
  int n = 1;
  for (const auto& p : puntos) {
    // A null shape is its 4-byte type alone, a point is the type and two doubles, 20 bytes. With
    // the 8-byte record header they take 12 and 28 bytes in the file, and their stated lengths are
    // 2 and 10 words.
    const std::string c = std::isnan(p.first) ? LE32(0) : LE32(1) + LE64(p.first) + LE64(p.second);
    r += BE32((uint32_t)n++) + BE32((uint32_t)c.size() / 2) + c;
  }
  // The total length at byte 24 counts 16-bit words and includes the 100-byte header: one point
  // and one null give (100 + 28 + 12) / 2 = 70.
  std::string h = BE32(9994) + std::string(20, '\0') + BE32((uint32_t)(100 + r.size()) / 2) + LE32(1000) + LE32(1);
  h += LE64(caja_min) + LE64(caja_min) + LE64(caja_max) + LE64(caja_max) + std::string(32, '\0');
  return h + r;
}

// A dBase table of one text field per record, fields named as given (all 4 wide).
std::string Dbf(const std::vector<std::string>& campos, int registros, int sobra = 0) {
  std::string h = std::string(1, '\3') + "zAA" + LE32((uint32_t)registros);
  // For two fields the header takes 32 + 64 + 1 = 97 bytes and a record 1 + 8 = 9, the extra byte
  // being the deletion mark.
  const int lc = 32 + 32 * (int)campos.size() + 1, lr = 1 + 4 * (int)campos.size();
  h += std::string{(char)lc, (char)(lc >> 8), (char)lr, (char)(lr >> 8)} + std::string(20, '\0');
  for (const std::string& c : campos) {
    std::string d(32, '\0');
    std::memcpy(&d[0], c.data(), c.size());
    d[11] = 'C';
    d[16] = 4;
    h += d;
  }
  h += '\r';
  for (int i = 0; i < registros; i++) {
    h += ' ';
    // Each value is the field's initial, the record's last digit and two spaces, so record 1 of
    // NAME, ID reads " N1  I1  " and a swapped field shows at once.
    for (size_t k = 0; k < campos.size(); k++) h += campos[k].substr(0, 1) + std::to_string(i % 10) + "  ";
  }
  // The bytes of sobra go between the last record and the end mark without changing the count in
  // the header.
  return h + std::string((size_t)sobra, '#') + "\x1A";
}

// Three source folders in join order and an importer writing to temp/. The folder object t is
// declared before m, so it is destroyed after it.
struct Union {
  TempDir t;
  TMapImportRX m{TStringNomFitx("run.creator")};
  Union() {
    for (const char* c : {"a1", "a2", "a3", "temp"}) Carpeta(t.file(c));
    for (const char* c : {"a1/", "a2/", "a3/"}) m.carpetas.Anyade(DString(t.file(c).c_str()));
    m.carpetaTemp = t.file("temp/").c_str();
  }
  std::string Une(const char* capas, bool compatibles = false) {
    TMapStats st("Process");
    return Lanza([&] { m.JoinFiles(nullptr, st, capas, "", "na_", 0, "", compatibles); });
  }
};

TEST(MapImportFuentes, ShapefilesJoinWholeRecordsWithTheirBoxAndIndex) {
  Union u;
  const double nan = std::nan("");
  WriteFile(u.t.file("a1/na_pts.shp"), Shp({{5, 6}, {nan, 0}}, 5, 6));  // ends in a null shape (a zero word)
  WriteFile(u.t.file("a2/na_pts.SHP"), Shp({}, 0, 0));                 // no records: its box counts for nothing
  WriteFile(u.t.file("a3/na_pts.shp"), Shp({{0, 0}, {-3, 9}}, -3, 9));  // ends in 0.0 coordinates
  ASSERT_EQ(u.Une("pts"), "");
  const std::string s = ReadFile(u.t.file("temp/pts.shp")), x = ReadFile(u.t.file("temp/pts.shx"));
  ASSERT_EQ(s.size(), 100u + 28 + 12 + 28 + 28);
  EXPECT_EQ(LeeBE(s, 24) * 2, s.size());
  EXPECT_EQ(LeeD(s, 36), -3);
  EXPECT_EQ(LeeD(s, 44), -3);
  EXPECT_EQ(LeeD(s, 52), 9);
  EXPECT_EQ(LeeD(s, 60), 9);
  // The walk visits 100, 128, 140 and 168. Index entries take 8 bytes, offset then length, both in
  // words: the second holds 64, which is byte 128.
  size_t p = 100;
  for (uint32_t n = 1; n <= 4; n++) {
    EXPECT_EQ(LeeBE(s, p), n) << "records are numbered 1..n";
    EXPECT_EQ(LeeBE(x, 100 + 8 * (n - 1)) * 2, p) << "the index points at each record";
    EXPECT_EQ(LeeBE(x, 104 + 8 * (n - 1)), LeeBE(s, p + 4));
    p += 8 + LeeBE(s, p + 4) * 2;
  }
  // The null record starts at 128 and takes 12 bytes, so the next begins at 140; 12 more skip its
  // header and type to reach x. The last record lies 28 bytes further on.
  EXPECT_EQ(LeeD(s, 128 + 12 + 12), 0.0);
  EXPECT_EQ(LeeD(s, 128 + 12 + 28 + 12), -3.0);
  EXPECT_EQ(x.size(), 100u + 4 * 8);
  EXPECT_EQ(LeeBE(x, 24) * 2, x.size());

  // Two parts of 1000 and 600 words give 1550 words.
  Union v;
  std::vector<std::pair<double, double>> a(45, {1, 2}), b(25, {3, 4});
  const std::string sa = Shp(a, 1, 2) + std::string(), sb = Shp(b, 3, 4);
  ASSERT_EQ(sa.size(), 100u + 45 * 28);
  WriteFile(v.t.file("a1/na_big.shp"), sa);
  WriteFile(v.t.file("a2/na_big.shp"), sb);
  ASSERT_EQ(v.Une("big"), "");
  // By the sizes built here, 45 points make 1360 bytes and 25 make 800; one of the two headers is
  // dropped, leaving 2060.
  EXPECT_EQ(ReadFile(v.t.file("temp/big.shp")).size(), sa.size() + sb.size() - 100);
  EXPECT_EQ(v.Une("big"), "") << "an output already there is kept";
  EXPECT_EQ(v.Une("nothing"), "");
  EXPECT_EQ(Arbol(v.t.file("temp")), ".\n./big.shp\n./big.shx\n") << "a layer found nowhere makes no file";

  // Without its last 5 bytes the final record still announces 20 bytes of content, but only 15
  // remain.
  WriteFile(v.t.file("a1/na_cut.shp"), sa.substr(0, sa.size() - 5));
  EXPECT_NE(v.Une("cut").find("Registro cortado en"), std::string::npos);
  EXPECT_EQ(Arbol(v.t.file("temp")), ".\n./big.shp\n./big.shx\n") << "a failed join leaves no output a rerun would keep";
}

TEST(MapImportFuentes, TablesJoinRecordCountsAndHeaders) {
  Union u;
  WriteFile(u.t.file("a1/na_t.dbf"), Dbf({"NAME", "ID"}, 3));
  WriteFile(u.t.file("a2/na_t.dbf"), Dbf({"NAME", "ID"}, 0));
  WriteFile(u.t.file("a3/na_t.dbf"), Dbf({"NAME", "ID"}, 2));
  ASSERT_EQ(u.Une("t"), "");
  TParserDBF d;
  DString e;
  ASSERT_TRUE(d.Abre(u.t.file("temp/t.dbf").c_str(), e)) << e.c_str();
  EXPECT_EQ(d.Numero(), 5);
  std::string r;
  // Records count from 0, so number 4 is the second one of the third table; the empty table in
  // between adds nothing.
  ASSERT_TRUE(d.LeeRegistro(4, r));
  EXPECT_EQ(r, " N1  I1  ");
  d.Cierra();
  // One header of 97 bytes, five records of 9 and a single end mark make 143; the end marks of the
  // parts are not carried over.
  EXPECT_EQ(ReadFile(u.t.file("temp/t.dbf")).size(), 32u + 64 + 1 + 5 * 9 + 1);

  // The first table is NAME, ID throughout. The same fields in another order join only when
  // compatibles is set, and ID, CODE fails even then, because the names differ. The case starting
  // with a slash expects a message that opens with the file's path.
  const struct {
    std::vector<std::string> segunda;
    int sobra;
    bool compatibles;
    const char* error;  // start of the text; empty: joined
  } casos[] = {
      {{"NAME", "ID"}, 2, false, "/"},
      {{"ID", "NAME"}, 0, false, "Headers diferentes en los dbf "},
      {{"ID", "NAME"}, 0, true, ""},
      {{"ID", "CODE"}, 0, true, "Headers incompatibles en los dbf "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.error);
    Union v;
    WriteFile(v.t.file("a1/na_t.dbf"), Dbf({"NAME", "ID"}, 3));
    WriteFile(v.t.file("a2/na_t.dbf"), Dbf(c.segunda, 2, c.sobra));
    const std::string err = v.Une("t", c.compatibles);
    // An empty prefix matches any text, so for the joined case the proof is the table read back
    // below.
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    if (*c.error) {
      if (!std::strcmp(c.error, "/")) {
        EXPECT_NE(err.find("na_t.dbf: the table header counts 2 records, but 2 more bytes follow them"), std::string::npos) << err;
      }
      continue;
    }
    TParserDBF j;
    ASSERT_TRUE(j.Abre(v.t.file("temp/t.dbf").c_str(), e)) << e.c_str();
    ASSERT_EQ(j.Numero(), 5);
    ASSERT_TRUE(j.LeeRegistro(4, r));
    // The second table stores this record as " I1  N1  "; the join puts it in the field order of
    // the first.
    EXPECT_EQ(r, " N1  I1  ") << "fields are joined by name";
  }
}

// A join of tables of compatible headers is written through the file class's replace: one
// cut short by a stop leaves the name as it was and no working file beside it.
TEST(MapImportFuentes, AStoppedTableJoinKeepsWhatTheNameHeld) {
  Union u;
  WriteFile(u.t.file("a1/na_t.dbf"), Dbf({"NAME", "ID"}, 3));
  WriteFile(u.t.file("a2/na_t.dbf"), Dbf({"ID", "NAME"}, 2));
  WriteFile(u.t.file("temp/t.dbf"), "what was there");
  const Vector<DString> entradas = Lista({u.t.file("a1/na_t.dbf"), u.t.file("a2/na_t.dbf")});
  const TStringNomFitx salida(u.t.file("temp/t.dbf").c_str());
  TMonitorProc parado;
  parado.stop.store(true);
  // JoinFiles keeps an output that already exists, so the test calls the table join directly. The
  // stop flag is set beforehand, and the join must end by throwing STOP.
  EXPECT_EQ(Lanza([&] { u.m.UnificaArchivosDBF(entradas, salida, &parado); }), "STOP");
  EXPECT_EQ(ReadFile(u.t.file("temp/t.dbf")), "what was there");
  EXPECT_EQ(Arbol(u.t.file("temp")), ".\n./t.dbf\n");

  TMonitorProc libre;
  // The same inputs with the flag clear now replace the old contents, which shows that the stop
  // alone held the first call back.
  ASSERT_EQ(Lanza([&] { u.m.UnificaArchivosDBF(entradas, salida, &libre); }), "");
  TParserDBF d;
  DString e;
  ASSERT_TRUE(d.Abre(salida, e)) << e.c_str();
  EXPECT_EQ(d.Numero(), 5);
  EXPECT_EQ(Arbol(u.t.file("temp")), ".\n./t.dbf\n") << "no copy of the old table is left";
}

TEST(MapImportFuentes, TextSourcesJoinInFolderOrder) {
  Union u;
  WriteFile(u.t.file("a1/na_a.mp"), "one\n");
  WriteFile(u.t.file("a3/na_a.mp"), "three\n");
  WriteFile(u.t.file("a2/na_b.mp"), "two\n");
  TMapStats st("Process");
  ASSERT_EQ(Lanza([&] { u.m.JoinFiles(nullptr, st, "a.mp,b.mp", "", "na_", 1, "all.mp", false); }), "");
  // Names in the list come first and folders second: both na_a.mp files precede na_b.mp, although
  // a2 stands before a3.
  EXPECT_EQ(ReadFile(u.t.file("temp/all.mp")), "one\nthree\ntwo\n");
  ASSERT_EQ(Lanza([&] { u.m.JoinFiles(nullptr, st, "none", "", "na_", 1, "x.mp", false); }), "");
  EXPECT_FALSE(access(u.t.file("temp/x.mp").c_str(), F_OK) == 0) << "nothing appended, no file";
  TMapImportRX vacio{TStringNomFitx("run.creator")};
  EXPECT_EQ(Lanza([&] { vacio.JoinFiles(nullptr, st, "a", "", "", 1, "y", false); }), "Error en el script, ncarpetas==0");
}

}  // namespace
