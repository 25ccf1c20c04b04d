/*
 * Exercises TStringNomFitx, a string that holds a file name: taking names apart, changing them,
 * comparing and matching them, placing them under the program's folders and asking the disk about
 * folders and dates. Most tests loop over a table of cases and attach the row's name to a failure.
 * The tests on names alone need no such files on disk, while those on folder sizes and dates build
 * theirs in a temporary folder. The program folders are static state shared by the whole process,
 * so the tests that set them use a fixture that clears them afterwards.
 */
#include "ModulosComunes/ficheros/String_nom_fitx.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/time.h>

#include "ModulosComunes/tiempo/tiempo.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestSupport.h"

namespace {

// Copies the text into a std::string because EXPECT_EQ on two char pointers would compare
// addresses, not characters.
std::string S_Fitx(const CDString& s) { return s.c_str(); }

TEST(StringNomFitx, PartsOfAName) {
  // npath and carpeta are the same folder without and with its final slash. ext is the text after
  // the last dot of the name proper, while intermedia is the extension of the last folder:
  // "a/b.zip/c" gives "zip", but "/m/a.zip!/d/f.png" gives none because its last folder is "d".
  // main and sub separate an archive from the member inside it: that same name gives "/m/a.zip"
  // and "d/f.png".
  struct Case {
    const char* name;
    const char* npath;
    const char* carpeta;
    const char* ext_name;
    const char* sinext;
    const char* ext;
    const char* intermedia;
    const char* main;
    const char* sub;
  };
  // The row with backslashes shows that they end the folder part for the name queries but not for
  // npath, which stays empty. In ".profile" the leading dot yields an extension, yet the name
  // without extension keeps its whole text.
  const Case cases[] = {
      {"file.txt", "", "", "file.txt", "file", "txt", "", "", "file.txt"},
      {"a/b/", "a/b", "a/b/", "", "", "", "", "a/b", ""},
      {"a/.profile", "a", "a/", ".profile", ".profile", "profile", "", "a", ".profile"},
      {"a.b/c", "a.b", "a.b/", "c", "c", "", "b", "a.b", "c"},
      {"a/b.zip/c", "a/b.zip", "a/b.zip/", "c", "c", "", "zip", "a/b.zip", "c"},
      {"x.tar.gz", "", "", "x.tar.gz", "x.tar", "gz", "", "", "x.tar.gz"},
      {"/m/a.zip!/d/f.png", "/m/a.zip!/d", "/m/a.zip!/d/", "f.png", "f", "png", "", "/m/a.zip", "d/f.png"},
      {"/m/d/f.png", "/m/d", "/m/d/", "f.png", "f", "png", "", "/m/d", "f.png"},
      {"/m/a.zip!f.png", "/m", "/m/", "a.zip!f.png", "a.zip!f", "png", "", "/m/a.zip", "a.zip!f.png"},
      {"c:\\dir\\x.tar.gz", "", "", "x.tar.gz", "x.tar", "gz", "", "", "x.tar.gz"},
      {"", "", "", "", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStringNomFitx n(c.name);
    EXPECT_EQ(S_Fitx(n.npath()), c.npath);
    EXPECT_EQ(S_Fitx(n.Obten_Carpeta()), c.carpeta);
    EXPECT_EQ(S_Fitx(n.nom_fitx_ext()), c.ext_name);
    EXPECT_EQ(S_Fitx(n.nom_fitx_sinext()), c.sinext);
    EXPECT_EQ(S_Fitx(n.extension()), c.ext);
    EXPECT_TRUE(n.es_extension(c.ext)) << "the test agrees with the extension";
    EXPECT_EQ(S_Fitx(n.extension_intermedia()), c.intermedia);
    EXPECT_EQ(S_Fitx(n.MainFile()), c.main);
    EXPECT_EQ(S_Fitx(n.SubFile()), c.sub);
    // The combined split has to agree with the separate queries: the folder comes without its
    // final slash, as in npath.
    DString folder, name;
    n.Separa_Path_Fitx(folder, name);
    EXPECT_EQ(S_Fitx(folder), c.npath);
    EXPECT_EQ(S_Fitx(name), c.ext_name);
    EXPECT_EQ(S_Fitx(n), c.name) << "queries never change the name";
  }
}

TEST(StringNomFitx, ExtensionTestsIgnoreCase) {
  TStringNomFitx n("maps/Set.ZIP/tile.PNG");
  EXPECT_TRUE(n.es_extension("png"));
  // The whole extension is compared, so a mere beginning of it is no match.
  EXPECT_FALSE(n.es_extension("pn"));
  EXPECT_TRUE(n.es_extension_intermedia("zip"));
  EXPECT_TRUE(TStringNomFitx("noext").es_extension(""));

  struct Case {
    const char* url;
    const char* ext;
  };
  // The query part is cut off before the extension is looked for; otherwise "2.png?key=a.b" would
  // give "b".
  const Case cases[] = {
      {"http://tiles.example.org/7/3/2.png?key=a.b", "png"},
      {"http://host.example.org/page?x=1.2", ""},  // the host's dots are no extension
      {"files/track.gpx", "gpx"},
  };
  for (const Case& c : cases) EXPECT_EQ(S_Fitx(TStringNomFitx(c.url).ExtensionInet()), c.ext) << c.url;
}

TEST(StringNomFitx, VolumesDrivesAndAbsolutePaths) {
  // unidad is filled only in rows without a slash, where it is the whole name. unidad_c is the
  // first character when a slash comes after the first place and 0 otherwise: "rel/x" gives 'r',
  // "/Volumes" gives 0. A colon is enough to make a name absolute, as in "ab:c".
  struct Case {
    const char* name;
    const char* unidad;
    const char* typo;
    char unidad_c;
    bool raiz;
    bool absoluto;
  };
  const Case cases[] = {
      {"/Volumes/Disk", "", "Volumes", '/', true, true},
      {"/Volumes/Disk/", "", "Volumes", '/', true, true},  // volumes are mount points
      {"/Volumes/Disk/maps", "", "Volumes", '/', false, true},
      {"/Volumes", "", "", 0, true, true},
      {"Volumes/Disk", "", "", 'V', false, false},
      {"Disk", "Disk", "", 0, false, false},
      {"/", "", "", 0, false, false},  // one character is never absolute
      {"http://example.org/a", "", "", 'h', false, true},
      {"C:x", "C:x", "", 0, false, true},
      {"ab:c", "ab:c", "", 0, false, true},
      {"rel/x", "", "", 'r', false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStringNomFitx n(c.name);
    EXPECT_EQ(S_Fitx(n.Obten_Unidad()), c.unidad);
    EXPECT_EQ(S_Fitx(n.Obten_Unidad_Typo()), c.typo);
    EXPECT_EQ(n.Obten_Unidad_c(), c.unidad_c);
    EXPECT_EQ(n.es_dir_raiz(), c.raiz);
    EXPECT_EQ(n.Path_Absoluto(), c.absoluto);
  }
}

TEST(StringNomFitx, ChangesOfAName) {
  enum Op { CambiaExt, SetSinExt, SetNomExt, SetPath, Strcat, ExtSiNoHay, QuitaExt, DirSiNoTiene, Volume, ConPath };
  // arg is null just for QuitaExt, whose method takes no argument.
  struct Case {
    const char* start;
    Op op;
    const char* arg;
    const char* expected;
  };
  // SetSinExt replaces the name but keeps a dot for the extension, so "a/b" becomes "a/x.". Strcat
  // inserts its text before the extension, not at the end of the string. Volume ends its result in
  // one slash and doubles none where the parts meet. ConPath joins with one slash even when its
  // argument starts with one: "base" and "/abs/f" give "base/abs/f", so an absolute argument does
  // not replace the base.
  const Case cases[] = {
      {"a.b/c", CambiaExt, "txt", "a.b/c.txt"},  // the folder's dot is no extension
      {"c.dat", CambiaExt, "txt", "c.txt"},
      {"c.dat", CambiaExt, ".txt", "c.txt"},
      {"d/c.dat", CambiaExt, "", "d/c"},
      {"varnoxis.log", CambiaExt, ".OLD", "varnoxis.OLD"},
      {"a/b", SetSinExt, "x", "a/x."},
      {"a/b.gpx", SetSinExt, "x", "a/x.gpx"},
      {"a/b/c.txt", SetNomExt, "d.txt", "a/b/d.txt"},
      {"/gps.ini", SetNomExt, "x.ini", "/x.ini"},  // a name under the root keeps it
      {"c.txt", SetNomExt, "d", "d"},
      {"a/x.txt", SetPath, "/b/", "/b/x.txt"},
      {"a/x.txt", SetPath, "", "x.txt"},
      {"a/t.gpx", Strcat, "_1", "a/t_1.gpx"},
      {"a/t", Strcat, "_1", "a/t_1"},  // no stray final dot
      {"a/t.", Strcat, "_1", "a/t_1."},
      {"a/b", ExtSiNoHay, "gpx", "a/b.gpx"},
      {"a/b.", ExtSiNoHay, "gpx", "a/b.gpx"},
      {"a/b.txt", ExtSiNoHay, "gpx", "a/b.txt"},
      {"a.b/c", QuitaExt, nullptr, "a.b/c"},
      {"x.tar.gz", QuitaExt, nullptr, "x.tar"},
      {"x", DirSiNoTiene, "/d", "/d/x"},
      {"x", DirSiNoTiene, "/d/", "/d/x"},
      {"e/x", DirSiNoTiene, "/d", "e/x"},
      {"maps/a", Volume, "/media/u/Disk", "/media/u/Disk/maps/a/"},
      {"/maps/", Volume, "/media/u/Disk/", "/media/u/Disk/maps/"},
      {"", Volume, "/media/u/Disk", "/media/u/Disk/"},
      {"base/", ConPath, "sub/f.txt", "base/sub/f.txt"},
      {"base", ConPath, "f.txt", "base/f.txt"},
      {"base", ConPath, "/abs/f", "base/abs/f"},
      {"", ConPath, "/abs/f", "/abs/f"},
  };
  for (const Case& c : cases) {
    // A null arg is shown as "-", since adding a null pointer to a std::string is undefined.
    SCOPED_TRACE(std::string(c.start) + " / " + (c.arg ? c.arg : "-"));
    TStringNomFitx n(c.start);
    // An op added to the enum needs its own case here; without one the name stays as it started,
    // and a row that expects no change would pass without testing anything.
    switch (c.op) {
      case CambiaExt: n.Cambia_Ext(c.arg); break;
      case SetSinExt: n.Set_nom_fitx_sinext(c.arg); break;
      case SetNomExt: n.Set_nom_fitx_ext(c.arg); break;
      case SetPath: n.Set_Path(c.arg); break;
      case Strcat: n.StrcatNom(c.arg); break;
      case ExtSiNoHay: n.Anyade_Ext_sinohay(c.arg); break;
      case QuitaExt: n.Elimina_Ultima_Extension(); break;
      case DirSiNoTiene: n.Anyade_dir_sinotiene(c.arg); break;
      case Volume: n.Set_Path_Volume(c.arg); break;
      case ConPath: EXPECT_TRUE(n.Anyade_ConPathFitx(TStringNomFitx(c.arg))); break;
    }
    EXPECT_EQ(S_Fitx(n), c.expected);
  }
}

TEST(StringNomFitx, ChangesKeepTheCodepage) {
  // The codepage belongs to the string object, so a change that rebuilds the text has to carry it
  // over. The three changes run in a row on one object and a loss in an earlier one would still
  // show at the end.
  TStringNomFitx n("mapa.dat");
  n.SetCodepage(1252);
  n.Cambia_Ext("txt");
  n.Set_Path("/d");
  n.cd("..", true);
  EXPECT_EQ(n.GetCodepage(), 1252);
}

TEST(StringNomFitx, ShellLikeFolderChange) {
  // With keep the last part is a file name that moves along: "a/b/x.txt" with "../c" gives
  // "a/c/x.txt". Without keep the whole start counts as a folder and a relative path gives a
  // result with a final slash, while an absolute path replaces the name just as it is written.
  struct Case {
    const char* start;
    const char* path;
    bool keep;
    const char* expected;
  };
  // The path is walked part by part, with both kinds of slash as separators; "." and empty parts
  // do nothing. For the last row, "/p/q/r/" with "../../s//t" first leaves r and q, which gives
  // "/p/", then enters s and t: "/p/s/t/". A ".." with no folder left to leave changes nothing.
  const Case cases[] = {
      {"a/b", "c", false, "a/b/c/"},
      {"a/b/x.txt", "../c", true, "a/c/x.txt"},
      {"x.txt", "..", true, "x.txt"},  // no folder to leave
      {"a/x.txt", "/abs", true, "/abs/x.txt"},
      {"a/x.txt", "/abs", false, "/abs"},
      {"a/x", "C:\\dir", true, "C:/dir/x"},
      {"x.txt", "c", true, "c/x.txt"},  // a relative name stays relative
      {"a/b/", "c", false, "a/b/c/"},
      {"a/b/", "..", false, "a/"},
      {"/a/x.txt", "..", true, "/x.txt"},  // the root is never lost
      {"/a/", "..", false, "/"},
      {"/x.txt", "..", true, "/x.txt"},
      {"/x.txt", "c", true, "/c/x.txt"},
      {"a/b/x", "./c\\d", true, "a/b/c/d/x"},
      {"a/x", ".", true, "a/x"},
      {"a/x", "", true, "a/x"},
      {"data/x.bmp", "symbols\\movingmap.zip", true, "data/symbols/movingmap.zip/x.bmp"},
      {"/p/q/r/", "../../s//t", false, "/p/s/t/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " cd " + c.path + (c.keep ? " keep" : ""));
    TStringNomFitx n(c.start);
    // Compares addresses: cd must return the object itself, for chained calls, and a copy with the
    // same text would not do.
    EXPECT_EQ(&n.cd(c.path, c.keep), &n);
    EXPECT_EQ(S_Fitx(n), c.expected);
  }
}

TEST(StringNomFitx, RelativeNames) {
  enum Op { Resta, Quita, DelFitx };
  // other is a folder for Resta, but a file for Quita and DelFitx, which use the folder that file
  // is in. In the first Quita row "/d/list.txt" therefore stands for "/d".
  struct Case {
    Op op;
    const char* name;
    const char* other;
    const char* expected;
    bool answer;  // Resta_Path only
  };
  // Resta ignores case, Quita does not, and both need a whole folder to match, not just the same
  // first letters. DelFitx goes the opposite way and resolves ".." as well: "../x.map" beside
  // "/d/e/l.txt" starts in "/d/e", goes up once and gives "/d/x.map". When nothing can be taken
  // off or put in front, the name stays as it was.
  const Case cases[] = {
      {Resta, "/a/b/c.txt", "/a/b", "c.txt", true},
      {Resta, "/A/B/c/d.txt", "/a/b/", "c/d.txt", true},
      {Resta, "/a/bc/x", "/a/b", "/a/bc/x", false},
      {Resta, "/a/b", "/a/b", "/a/b", false},
      {Resta, "/a/b", "", "/a/b", false},  // an empty folder holds nothing
      {Resta, "/a/b", "/", "a/b", true},
      {Quita, "/d/x.map", "/d/list.txt", "x.map", false},
      {Quita, "/d/m/x.map", "/d/l.txt", "m/x.map", false},
      {Quita, "/d/mc/x", "/d/m/l", "/d/mc/x", false},  // /d/m is no folder of /d/mc
      {Quita, "/a/y", "/x", "a/y", false},
      {Quita, "/D/x", "/d/l", "/D/x", false},  // exact case here
      {Quita, "rel/x", "/d/l", "rel/x", false},
      {Quita, "/d/x", "rel/l", "/d/x", false},
      {DelFitx, "maps/x.map", "/d/list.txt", "/d/maps/x.map", false},
      {DelFitx, "x.map", "/d/l.txt", "/d/x.map", false},
      {DelFitx, "../x.map", "/d/e/l.txt", "/d/x.map", false},
      {DelFitx, "/abs/x", "/d/l", "/abs/x", false},
      {DelFitx, "x.map", "l.txt", "x.map", false},
      {DelFitx, "x.map", "/l.txt", "/x.map", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " vs " + c.other);
    TStringNomFitx n(c.name);
    switch (c.op) {
      case Resta: EXPECT_EQ(n.Resta_Path(c.other), c.answer); break;
      case Quita: n.Quita_Path_ifposible(TStringNomFitx(c.other)); break;
      case DelFitx: n.Set_Path_del_Fitx(TStringNomFitx(c.other)); break;
    }
    EXPECT_EQ(S_Fitx(n), c.expected);
  }
}

TEST(StringNomFitx, SplittingCommandLinesAndParents) {
  struct Case {
    const char* line;
    const char* program;
    const char* params;
  };
  // The cut is made at the first blank outside quotes, and the quotes stay with the program: "my
  // prog" is not divided at its inner blank.
  const Case cases[] = {
      {"prog -a b", "prog", "-a b"},
      {"\"my prog\" -x", "\"my prog\"", "-x"},
      {" prog", " prog", "keep"},  // a blank in first place does not count
      {"prog", "prog", "keep"},
  };
  for (const Case& c : cases) {
    TStringNomFitx n(c.line);
    // The preset text shows that params is left alone when there is nothing to cut.
    DString params("keep");
    n.Separa_Parametros(params);
    EXPECT_EQ(S_Fitx(n), c.program) << c.line;
    EXPECT_EQ(S_Fitx(params), c.params) << c.line;
  }

  // The call also takes a final slash off the name itself, so "a/b/c/" becomes "a/b/c" and then
  // splits into "a/b/" and "c". An empty name answers false and leaves both outputs at their
  // preset "-".
  struct Padre {
    const char* name;
    bool answer;
    const char* after;
    const char* parent;
    const char* last;
  };
  const Padre padres[] = {
      {"a/b/c/", true, "a/b/c", "a/b/", "c"},
      {"a/b/c", true, "a/b/c", "a/b/", "c"},
      {"/x", true, "/x", "/", "x"},
      {"x", true, "x", "", "x"},
      {"", false, "", "-", "-"},
  };
  for (const Padre& p : padres) {
    TStringNomFitx n(p.name);
    DString parent("-"), last("-");
    EXPECT_EQ(n.Separa_Carpeta_Padre_y_Esta(parent, last), p.answer) << p.name;
    EXPECT_EQ(S_Fitx(n), p.after);
    EXPECT_EQ(S_Fitx(parent), p.parent);
    EXPECT_EQ(S_Fitx(last), p.last);
  }
}

TEST(StringNomFitx, ComparisonIgnoresCase) {
  EXPECT_TRUE(TStringNomFitx("Maps/A.MAP") == TStringNomFitx("maps/a.map"));
  // For the operators a final slash makes a different name; Igual_A can leave it out of account
  // when its second argument is false.
  EXPECT_TRUE(TStringNomFitx("a/b") != TStringNomFitx("a/b/"));
  EXPECT_TRUE(TStringNomFitx("ABC") < TStringNomFitx("abd"));
  EXPECT_FALSE(TStringNomFitx("abd") < TStringNomFitx("ABC"));
  EXPECT_TRUE(TStringNomFitx("a/b").Igual_A(TStringNomFitx("A/B/"), false));
  EXPECT_FALSE(TStringNomFitx("a/b").Igual_A(TStringNomFitx("A/B/"), true));
  EXPECT_TRUE(TStringNomFitx("").Igual_A(TStringNomFitx(""), false));

  // length is the folder's length without its final slash, so "/a/b/" and "/a/b" both give 4. It
  // is written even when the answer is false. A folder is not inside itself, and an empty folder
  // holds nothing.
  struct Case {
    const char* folder;
    const char* path;
    bool inside;
    int length;
  };
  const Case cases[] = {
      {"/a/b/", "/A/B/c", true, 4},
      {"/a/b", "/a/b/c/d", true, 4},
      {"/a/b", "/a/bc", false, 4},
      {"/a/b", "/a/b", false, 4},
      {"", "/a", false, 0},
  };
  for (const Case& c : cases) {
    int length = -1;
    EXPECT_EQ(TStringNomFitx(c.folder).Es_Archivo_Hijo(c.path, length), c.inside) << c.folder << " " << c.path;
    EXPECT_EQ(length, c.length);
  }
}

TEST(StringNomFitx, WildcardMatching) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // The text before the first "*" must begin the name and the text after it must end the name,
  // without sharing characters. "tr*k.gpx" needs 2 + 5 characters and "trk.gpx" has exactly 7, so
  // the star stands for nothing; "tra*rack.gpx" needs 3 + 8, more than the 9 of "track.gpx". "*.*"
  // is a special case that accepts names without a dot too.
  const Case cases[] = {
      {"*.*", "abc", true},
      {"*.*", ".profile", true},
      {"*.*", "a.b.c", true},
      {"*.txt", "A.TXT", true},
      {"*.txt", "a.txt.bak", false},
      {"*", "abc", true},
      {"*", "a.txt", false},  // "*" alone: names without extension
      {"tr*.gpx", "track.gpx", true},
      {"tr*.gpx", "t.gpx", false},
      {"*k.gpx", "TRACK.gpx", true},
      {"tr*k.gpx", "trk.gpx", true},
      {"tra*rack.gpx", "track.gpx", false},  // prefix and suffix may not overlap
      {"a*", "a/b", false},                  // "*" never spans folders
      {"a*", "a\\b", false},
      {"readme", "README", true},
      {"readme", "readme2", false},
      {"a*c*", "abxc*", true},  // a second "*" is literal
      {"a*c*", "abc", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TStringNomFitx::Verifica_Pertenencia_Windcards(c.pattern, c.name), c.match)
        << c.pattern << " " << c.name;
}

TEST(StringNomFitx, SeparatorForms) {
  TStringNomFitx n("a\\b/c\\d");
  n.Set_dir_carac_linux();
  EXPECT_EQ(S_Fitx(n), "a/b/c/d");
  // Works on the result of the call above, where the separators are already uniform, so the three
  // of them have to change.
  n.Set_dir_carac_win();
  EXPECT_EQ(S_Fitx(n), "a\\b\\c\\d");
}

// The program folders are process-wide: every test leaves them released.
class CarpetasPrograma : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT, so a folder set in one test cannot reach the next.
  void TearDown() override { TStringNomFitx::DeleteGlobals(); }
};

TEST_F(CarpetasPrograma, PlacingBeforeAndAfterStartUp) {
  // With no program folder set, Set_Path_Exe fails and keeps the name, while Set_Path_ExeF
  // succeeds and leaves the bare file name.
  TStringNomFitx n("cfg/gps.ini");
  EXPECT_FALSE(n.Set_Path_Exe());
  EXPECT_EQ(S_Fitx(n), "cfg/gps.ini");
  EXPECT_TRUE(n.Set_Path_ExeF());
  EXPECT_EQ(S_Fitx(n), "gps.ini");

  // Takes the path of the program file and keeps its folder, so the last part, "varnoxis", is
  // dropped.
  TStringNomFitx::Set_this_Path_Exe("/opt/vx/data/varnoxis");
  EXPECT_EQ(S_Fitx(TStringNomFitx::Ret_Path_Exe()), "/opt/vx/data");
  n = "x/gps.ini";
  EXPECT_TRUE(n.Set_Path_AppData()) << "no application-data folder: the program folder";
  EXPECT_EQ(S_Fitx(n), "/opt/vx/data/gps.ini");
  EXPECT_TRUE(n.Set_Path_Temp());
  EXPECT_EQ(S_Fitx(n), "/opt/vx/data/temp/gps.ini");

  // This one takes a folder, not a file, and keeps it whole. Once it is set,
  // Set_Path_Exe_o_AppData prefers it to the program folder.
  TStringNomFitx::Set_this_Path_de_AppData("/home/u/.local/share/Varnoxis");
  EXPECT_EQ(S_Fitx(TStringNomFitx::Ret_Path_AppData()), "/home/u/.local/share/Varnoxis");
  n.Set_Path_Exe_o_AppData();
  EXPECT_EQ(S_Fitx(n), "/home/u/.local/share/Varnoxis/gps.ini");

  // Preset so that the failed query can be seen to leave path untouched.
  DString path("-"), label("-");
  EXPECT_FALSE(TStringNomFitx::GetMyDocsPath(path, label));
  EXPECT_EQ(S_Fitx(path), "-");
  TStringNomFitx::Set_this_Path_MyDocuments("/home/u/Documents/Varnoxis");
  EXPECT_TRUE(TStringNomFitx::GetMyDocsPath(path, label));
  EXPECT_EQ(S_Fitx(path), "/home/u/Documents/Varnoxis");
  EXPECT_EQ(S_Fitx(label), "Docs");

  // Called here so that the released state can be checked. TearDown calls it again, so it has to
  // bear being called with nothing left to release.
  TStringNomFitx::DeleteGlobals();
  EXPECT_EQ(S_Fitx(TStringNomFitx::Ret_Path_Exe()), "");
  EXPECT_EQ(S_Fitx(TStringNomFitx::Ret_Path_AppData()), "");
  EXPECT_FALSE(TStringNomFitx::GetMyDocsPath(path, label));
  EXPECT_FALSE(n.Set_Path_AppData());
}

TEST_F(CarpetasPrograma, DocumentsLabel) {
  TStringNomFitx n("Docs/tracks/a.gpx");
  EXPECT_FALSE(n.ExpandePathMyDocs());  // documents folder not known yet
  TStringNomFitx::Set_this_Path_MyDocuments("/home/u/Documents/Varnoxis");

  // expand is the answer expected from the call, for the reducing table below as well as for the
  // expanding one.
  struct Case {
    const char* name;
    bool expand;
    const char* expanded;
  };
  // The label counts only as the whole first part of the name, in any case: "docs" is expanded,
  // but "Docs2" merely begins like it and "/Docs" starts at the root.
  const Case cases[] = {
      {"Docs/tracks/a.gpx", true, "/home/u/Documents/Varnoxis/tracks/a.gpx"},
      {"docs", true, "/home/u/Documents/Varnoxis"},
      {"Docs2/a.gpx", false, "Docs2/a.gpx"},
      {"/Docs/a.gpx", false, "/Docs/a.gpx"},
  };
  for (const Case& c : cases) {
    TStringNomFitx e(c.name);
    EXPECT_EQ(e.ExpandePathMyDocs(), c.expand) << c.name;
    EXPECT_EQ(S_Fitx(e), c.expanded);
  }

  // The way back also ignores case, and it needs the folder to end where the match ends:
  // "Varnoxis2" is left alone.
  const Case reduce[] = {
      {"/HOME/u/documents/varnoxis/t.gpx", true, "Docs/t.gpx"},
      {"/home/u/Documents/Varnoxis", true, "Docs"},
      {"/home/u/Documents/Varnoxis2/t.gpx", false, "/home/u/Documents/Varnoxis2/t.gpx"},
      {"/tmp/t.gpx", false, "/tmp/t.gpx"},
  };
  for (const Case& c : reduce) {
    TStringNomFitx r(c.name);
    EXPECT_EQ(r.ReducePathMyDocs(), c.expand) << c.name;
    EXPECT_EQ(S_Fitx(r), c.expanded);
  }
}

TEST_F(CarpetasPrograma, ApplicationFolderMacro) {
  // The name keeps its macro while the folder is unknown, so the same object can be decoded later,
  // once the folder is set.
  TStringNomFitx n("$(VarnoxisApp)/maps/a.map");
  n.DescodificaNomFitx();
  EXPECT_EQ(S_Fitx(n), "$(VarnoxisApp)/maps/a.map") << "folder not known yet";

  TStringNomFitx::Set_this_Path_Main_App("/opt/vx");
  n.DescodificaNomFitx();
  EXPECT_EQ(S_Fitx(n), "/opt/vx/maps/a.map");
  n.CodificaNomFitx();
  EXPECT_EQ(S_Fitx(n), "$(VarnoxisApp)/maps/a.map");

  // The macro is replaced wherever it stands, not just at the start, which lets a list separated
  // by ";" be decoded in one call.
  TStringNomFitx both("$(VarnoxisApp)/a;$(VarnoxisApp)/b");
  both.DescodificaNomFitx();
  EXPECT_EQ(S_Fitx(both), "/opt/vx/a;/opt/vx/b");
  TStringNomFitx other("/OPT/vx/a");
  other.CodificaNomFitx();
  EXPECT_EQ(S_Fitx(other), "/OPT/vx/a") << "the folder's text is matched with its exact case";
}

TEST(StringNomFitx, FolderQueriesOnDisk) {
  varno_test::TempDir tmp;
  std::string d = tmp.path();
  ASSERT_EQ(mkdir((d + "/sub").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((d + "/sub/deep").c_str(), 0700), 0);
  varno_test::WriteFile(d + "/a.bin", std::string(1000, 'a'));
  varno_test::WriteFile(d + "/.hidden", std::string(7, 'h'));
  varno_test::WriteFile(d + "/sub/b", std::string(20, 'b'));
  varno_test::WriteFile(d + "/sub/deep/c.txt", std::string(300, 'c'));
  // A link back up must not loop; a link to a file counts the file's bytes.
  ASSERT_EQ(symlink(d.c_str(), (d + "/sub/up").c_str()), 0);
  ASSERT_EQ(symlink((d + "/a.bin").c_str(), (d + "/sub/alias").c_str()), 0);

  // The second 1000 is a.bin counted again through the link sub/alias; the hidden file counts too,
  // and the link sub/up adds nothing.
  EXPECT_EQ(TStringNomFitx::Tamanyo_Directorio(d.c_str()), 1000 + 7 + 20 + 300 + 1000);
  EXPECT_EQ(TStringNomFitx::Tamanyo_Directorio((d + "/sub/deep").c_str()), 300);
  EXPECT_EQ(TStringNomFitx::Tamanyo_Directorio((d + "/none").c_str()), 0);

  // With false the name itself must be a folder. With true it is taken as a file and only the
  // folder part must exist, so "sub/new.txt" passes though no such file is there, and "x.txt"
  // fails because it has no folder part.
  EXPECT_TRUE(TStringNomFitx(d.c_str()).Verifica_Existencia_Carpeta(false));
  EXPECT_FALSE(TStringNomFitx((d + "/a.bin").c_str()).Verifica_Existencia_Carpeta(false));
  EXPECT_TRUE(TStringNomFitx((d + "/a.bin").c_str()).Verifica_Existencia_Carpeta(true));
  EXPECT_TRUE(TStringNomFitx((d + "/sub/new.txt").c_str()).Verifica_Existencia_Carpeta(true));
  EXPECT_FALSE(TStringNomFitx((d + "/none/new.txt").c_str()).Verifica_Existencia_Carpeta(true));
  EXPECT_TRUE(TStringNomFitx("/tmp").Verifica_Existencia_Carpeta(true)) << "the root is a folder";
  EXPECT_FALSE(TStringNomFitx("x.txt").Verifica_Existencia_Carpeta(true));
}

TEST(StringNomFitx, ModificationTimeInUtc) {
  varno_test::TempDir tmp;
  std::string f = tmp.file("t.gpx");
  varno_test::WriteFile(f, "x");
  struct Case {
    time_t mtime;
    int anyo, mes, dia, hora, minuto, segundo;
  };
  // 2208988805 is above 2147483647, the largest signed 32-bit value, and would turn negative if
  // the time were narrowed on the way.
  const Case cases[] = {{1614834367, 2021, 3, 4, 5, 6, 7},
                        {2208988805, 2040, 1, 1, 0, 0, 5}};  // past the 32-bit limit
  for (const Case& c : cases) {
    // Sets access and modification time alike, with no fraction of a second, so the whole seconds
    // can be compared exactly.
    struct timespec ts[2] = {{c.mtime, 0}, {c.mtime, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), ts, 0), 0);
    TTemps t;
    ASSERT_TRUE(TStringNomFitx(f.c_str()).Obten_Fecha(t));
    EXPECT_EQ(t, TTemps(c.anyo, c.mes, c.dia, c.hora, c.minuto, c.segundo)) << c.mtime;
  }

  TTemps sin;
  EXPECT_FALSE(TStringNomFitx(tmp.file("none").c_str()).Obten_Fecha(sin));
  EXPECT_TRUE(sin.Es_NULL());
}

}  // namespace
