/*
 * Checks a settings manager that keeps the whole file as text in memory and edits that text in
 * place. Lookups go to the text first and then to a read-only table of defaults from the program
 * folder. A write changes the memory at once but reaches the disk only after a quiet period, on
 * Flush or on destruction, and saving leaves the previous file as .BAK. The tests compare three
 * views: the values found, the text in memory and the bytes on disk. Each works in its own
 * temporary folders, and time is simulated by moving the last flush back.
 */
#include "ModulosComunes/config/Ini_Manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModulosComunes/config/EntornoConfig.h"

using varno_test::EntornoConfig;
using varno_test::ReadFile;
using varno_test::WriteFile;

namespace {

const std::string BOM = "\xEF\xBB\xBF";

// The file's text without the byte-order mark that text mode writes.
std::string SinBOM(std::string s) {
  // Comparing from position 0 is valid for texts shorter than three bytes too; they simply do not
  // match.
  if (s.compare(0, 3, BOM) == 0) s.erase(0, 3);
  return s;
}

std::string Lee(TIniManager& ini, const char* sec, const char* key, bool* found = nullptr) {
  // The output starts with a marker, so a failed lookup that touched it would show.
  DString out("<none>");
  bool f = ini.GetPrivateProfileString2(out, sec, key);
  if (found) *found = f;
  return out.c_str();
}

// A moment s seconds in the past, used as the time of the last flush so that no test has to wait.
TTempsUTC HaceSegundos(int s) {
  TTempsUTC t;
  t.Set_Ahora();
  t -= TDifTemps(s);
  return t;
}

}  // namespace

TEST(IniManager, LookUpRulesOfTheFileFormat) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"),
            "junk=0\r\n[A]\r\nk=1\r\nkey x=1\r\nkey=2\r\n k=bad\r\n;k=comment\r\n"
            "sp = 7 \r\n[A]\r\nonly=second\r\n[B] trailing\r\nk=3\nlf=only\n[C\r\nc=4\r\n"
            "dup=first\r\ndup=second");
  TIniManager ini;
  ASSERT_TRUE(ini.Abre(env.App("gps.ini").c_str(), nullptr));
  struct Case {
    const char *sec, *key;
    bool found;
    const char* value;
  } cases[] = {
      {"A", "k", true, "1"},
      {"a", "k", false, "<none>"},        // names compare with case
      {"A", "key", true, "2"},            // "key x=1" begins with the key but is not it
      {"A", "sp", true, "7 "},            // blanks around "=" skipped, trailing blank kept
      {"A", ";k", false, "<none>"},       // comments are no keys
      {"A", "only", false, "<none>"},     // the first section of a name is the section
      {"B", "k", true, "3"},              // text after "]" ignored; LF-only line ends
      {"B", "lf", true, "only"},
      {"B", "c", true, "4"},              // "[C" without "]" is no section line
      {"B", "dup", true, "first"},        // first key wins; a last line without line end
      {"", "junk", false, "<none>"},      // keys before any section are never found
  };
  for (const Case& c : cases) {
    bool found = false;
    // On a miss the expected value is the untouched marker, so both the result and the output are
    // checked.
    EXPECT_EQ(Lee(ini, c.sec, c.key, &found), c.value) << c.sec << "/" << c.key;
    EXPECT_EQ(found, c.found) << c.sec << "/" << c.key;
  }
  // The missing final line end is added in memory only: not a modification.
  EXPECT_FALSE(ini.Modificado());
}

// Only the line concerned may change: it loses the blanks around "=" but keeps its own kind of
// line end. A new key goes after the last line of its section, directly before the next header,
// even when blank lines stand there.
TEST(IniManager, WritesEditTheTextInPlace) {
  struct Case {
    const char* name;
    const char* before;
    const char *sec, *key, *value;
    const char* after;
  } cases[] = {
      {"new section at the end", "[A]\r\nk=1\r\n", "B", "n", "v", "[A]\r\nk=1\r\n[B]\r\nn=v\r\n"},
      {"new key before the next section", "[A]\r\nk=1\r\n\r\n[B]\r\nb=2\r\n", "A", "n", "v",
       "[A]\r\nk=1\r\n\r\nn=v\r\n[B]\r\nb=2\r\n"},
      {"new key in the last section", "[A]\r\nk=1\r\n", "A", "n", "v", "[A]\r\nk=1\r\nn=v\r\n"},
      {"longer value, blanks around =", "[A]\r\nk = 1 \r\nz=9\r\n", "A", "k", "12345",
       "[A]\r\nk=12345\r\nz=9\r\n"},
      {"shorter value keeps an LF-only end", "[A]\nk = long value\nz=9\n", "A", "k", "s",
       "[A]\nk=s\nz=9\n"},
      {"trailing blanks of other lines kept", "[A]\r\nk=1\r\nt=x  \r\n", "A", "k", "2",
       "[A]\r\nk=2\r\nt=x  \r\n"},
      {"malformed lines stay", "[A]\r\n k=1\r\n[bad\r\nk=1\r\n", "A", "k", "2",
       "[A]\r\n k=1\r\n[bad\r\nk=2\r\n"},
      {"CR and LF in a value stay on the line", "[A]\r\nk=1\r\n", "A", "k", "a\r\nb",
       "[A]\r\nk=a\xFE\xFF" "b\r\n"},
  };
  for (const Case& c : cases) {
    // New folders for each case, so no settings or backup file passes from one to the next.
    EntornoConfig env;
    WriteFile(env.App("gps.ini"), c.before);
    TIniManager ini;
    ini.Abre(env.App("gps.ini").c_str(), nullptr);
    ini.WritePrivateProfileString2(c.sec, c.key, c.value);
    EXPECT_EQ(std::string(ini.Texto().c_str()), c.after) << c.name;
    // Every line is still found where the index says it is.
    EXPECT_EQ(Lee(ini, c.sec, c.key), std::string(c.value) == "a\r\nb" ? "a\xFE\xFF" "b" : c.value)
        << c.name;
    ASSERT_TRUE(ini.Flush());
    // The disk must match the memory text except for the mark at the start.
    EXPECT_EQ(SinBOM(ReadFile(env.App("gps.ini"))), c.after) << c.name;
  }
}

TEST(IniManager, IndexFollowsEditsAcrossSections) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"), "[A]\r\na1=1\r\na2=2\r\n[B]\r\nb1=x\r\n[C]\r\nc1=y\r\n");
  TIniManager ini;
  ini.Abre(env.App("gps.ini").c_str(), nullptr);
  // The value grows from 1 to 31 characters, so everything behind it moves by 30. Later writes
  // jump between sections, and a position that was not moved along would hit the wrong line.
  ini.WritePrivateProfileString2("A", "a1", "a much longer value than before");
  ini.WritePrivateProfileString2("B", "b2", "new");
  // An empty value keeps the key: it is found later with empty text, not reported as missing.
  ini.WritePrivateProfileString2("A", "a2", "");
  ini.WritePrivateProfileString2("C", "c1", "z");
  // Inserted in the first section after the last one was edited, so B and C must move once more.
  ini.WritePrivateProfileString2("A", "a3", "3");
  struct {
    const char *sec, *key, *value;
  } esperado[] = {{"A", "a1", "a much longer value than before"}, {"A", "a2", ""}, {"A", "a3", "3"},
                  {"B", "b1", "x"}, {"B", "b2", "new"}, {"C", "c1", "z"}};
  for (auto& e : esperado) EXPECT_EQ(Lee(ini, e.sec, e.key), e.value) << e.key;
  // A fresh read of the same text finds the same values.
  ini.Flush();
  // A second manager builds its index from the saved file, which shows that the edited index and a
  // fresh one agree.
  TIniManager otro;
  otro.Abre(env.App("gps.ini").c_str(), nullptr);
  for (auto& e : esperado) EXPECT_EQ(Lee(otro, e.sec, e.key), e.value) << e.key;
}

TEST(IniManager, DefaultsTableIsAFallbackAndNeverWritten) {
  EntornoConfig env;
  const std::string defecto = "[A]\r\nd=from default\r\nk=default k\r\n";
  // The manager finds this file by itself in the program folder; Abre is not told about it.
  WriteFile(env.Prog("gps.default"), defecto);
  WriteFile(env.App("gps.ini"), "[A]\r\nk=1\r\n");
  {
    TIniManager ini;
    ini.Abre(env.App("gps.ini").c_str(), nullptr);
    EXPECT_EQ(Lee(ini, "A", "d"), "from default");
    EXPECT_EQ(Lee(ini, "A", "k"), "1");  // the file comes first
    // The key exists only in the defaults, so the write adds it to the settings file, where it
    // hides the default from then on.
    ini.WritePrivateProfileString2("A", "d", "mine");
    EXPECT_EQ(Lee(ini, "A", "d"), "mine");
    // With the last flush a minute ago the next write saves at once, so an actual save happens
    // while the defaults are loaded.
    ini.Set_Ultimo_Flush(HaceSegundos(60));
    ini.WritePrivateProfileString2("Z", "z", "1");
  }
  EXPECT_EQ(ReadFile(env.Prog("gps.default")), defecto);
  // Saving would leave a backup or a temporary file beside its target; neither may appear beside
  // the defaults.
  EXPECT_FALSE(EntornoConfig::Existe(env.Prog("gps.default.BAK")));
  EXPECT_FALSE(EntornoConfig::Existe(env.Prog("gps.default.$$$")));
  EXPECT_EQ(SinBOM(ReadFile(env.App("gps.ini"))), "[A]\r\nk=1\r\nd=mine\r\n[Z]\r\nz=1\r\n");
}

TEST(IniManager, FlushTimingAndModifiedFlag) {
  EntornoConfig env;
  const std::string nombre = env.App("gps.ini");
  WriteFile(nombre, "[A]\r\nk=1\r\n");
  TIniManager ini;
  ini.Abre(nombre.c_str(), nullptr);

  ini.WritePrivateProfileString2("A", "k", "1");  // same value: nothing changes
  EXPECT_FALSE(ini.Modificado());

  // Within 10 seconds of the creation writes stay in memory.
  ini.WritePrivateProfileString2("A", "k", "2");
  EXPECT_TRUE(ini.Modificado());
  // Compared without removing a mark: a saved file would begin with one, so the file is still the
  // one the test wrote.
  EXPECT_EQ(ReadFile(nombre), "[A]\r\nk=1\r\n");

  // After a quiet period the next write reaches the disk at once, the one after it waits.
  ini.Set_Ultimo_Flush(HaceSegundos(12));
  ini.WritePrivateProfileString2("A", "k", "3");
  EXPECT_FALSE(ini.Modificado());
  EXPECT_EQ(SinBOM(ReadFile(nombre)), "[A]\r\nk=3\r\n");
  // The backup is the file as it was before this save, not the values held in memory in between.
  EXPECT_EQ(ReadFile(nombre + ".BAK"), "[A]\r\nk=1\r\n");
  // 8 seconds is still inside the 10-second wait, so this write stays in memory, unlike the one
  // made after 12.
  ini.Set_Ultimo_Flush(HaceSegundos(8));
  ini.WritePrivateProfileString2("A", "k", "4");
  EXPECT_TRUE(ini.Modificado());
  EXPECT_EQ(SinBOM(ReadFile(nombre)), "[A]\r\nk=3\r\n");

  // An explicit flush does not wait for the quiet period.
  ASSERT_TRUE(ini.Flush());
  EXPECT_EQ(SinBOM(ReadFile(nombre)), "[A]\r\nk=4\r\n");
  // The backup is one save behind and replaces the earlier one. This time it is a file the manager
  // wrote, so it has a mark to remove.
  EXPECT_EQ(SinBOM(ReadFile(nombre + ".BAK")), "[A]\r\nk=3\r\n");
  EXPECT_FALSE(EntornoConfig::Existe(nombre + ".$$$"));
}

TEST(IniManager, DestructionWritesPendingChanges) {
  EntornoConfig env;
  const std::string nombre = env.App("gps.ini");
  {
    TIniManager ini;
    ini.Abre(nombre.c_str(), nullptr);  // a missing file is created empty
    EXPECT_TRUE(EntornoConfig::Existe(nombre));
    // Made right after creation, so it stays in memory and only the end of the block can bring it
    // to the disk.
    ini.WritePrivateProfileString2("S", "k", "v");
  }
  EXPECT_EQ(SinBOM(ReadFile(nombre)), "[S]\r\nk=v\r\n");
}

TEST(IniManager, FilesAreOwnerOnly) {
  EntornoConfig env;
  const std::string nombre = env.App("gps.ini");
  WriteFile(nombre, "[A]\r\nk=1\r\n");
  ::chmod(nombre.c_str(), 0644);  // as an older build may have left it
  TIniManager ini;
  ini.Abre(nombre.c_str(), nullptr);
  // Opening alone narrows the permissions, before anything is saved.
  EXPECT_EQ(EntornoConfig::Modo(nombre), 0600);
  ini.WritePrivateProfileString2("A", "k", "2");
  ASSERT_TRUE(ini.Flush());
  // A second save makes the backup out of a file the manager wrote itself; the settings file and
  // the backup must both stay private.
  ini.WritePrivateProfileString2("A", "k", "3");
  ASSERT_TRUE(ini.Flush());
  EXPECT_EQ(EntornoConfig::Modo(nombre), 0600);
  EXPECT_EQ(EntornoConfig::Modo(nombre + ".BAK"), 0600);

  EntornoConfig env2;
  TIniManager nuevo;
  // Here the file does not exist, so the mode checked is the one it is created with.
  nuevo.Abre(env2.App("gps.ini").c_str(), nullptr);
  EXPECT_EQ(EntornoConfig::Modo(env2.App("gps.ini")), 0600);
}

// Between sections a run of eight line ends shrinks to two, leaving one empty line. A run at the
// end of the text is cut to four, and only that cut counts as a modification.
TEST(IniManager, ReadingNormalisesRunsOfLineEnds) {
  struct Case {
    const char* name;
    std::string before;
    std::string text;
    bool modified;
  } cases[] = {
      {"seven empty lines between sections", "[A]\r\na=1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n[B]\r\nb=2\r\n",
       "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n", false},
      {"long final run is cut", "[A]\r\na=1\n\n\n\n\n\n", "[A]\r\na=1\n\n\n\n", true},
      {"no final line end", "[A]\r\na=1", "[A]\r\na=1\r\n", false},
  };
  for (const Case& c : cases) {
    EntornoConfig env;
    WriteFile(env.App("gps.ini"), c.before);
    TIniManager ini;
    ini.Abre(env.App("gps.ini").c_str(), nullptr);
    EXPECT_EQ(std::string(ini.Texto().c_str()), c.text) << c.name;
    EXPECT_EQ(ini.Modificado(), c.modified) << c.name;
    // The index must match the shortened text, not the one read from disk.
    EXPECT_EQ(Lee(ini, "A", "a"), "1") << c.name;
  }
}

TEST(IniManager, AlternativeAndReset) {
  EntornoConfig env;
  const std::string nombre = env.App("gps.ini");
  WriteFile(env.App("alt.ini"), "[A]\r\nk=alt\r\n");
  {
    TIniManager ini;
    // The settings file does not exist yet, so the text comes from the alternative named second.
    ini.Abre(nombre.c_str(), env.App("alt.ini").c_str());
    EXPECT_EQ(Lee(ini, "A", "k"), "alt");
    EXPECT_TRUE(ini.Modificado());  // its content goes to the settings file
  }
  EXPECT_EQ(SinBOM(ReadFile(nombre)), "[A]\r\nk=alt\r\n");
  TIniManager nuevo;
  // Starts from the defaults and ignores the file on disk, which does hold the key at this point.
  nuevo.SetByDefault(nombre.c_str(), nullptr);
  // Starts as true, so the check passes only if the lookup really reports a miss.
  bool found = true;
  Lee(nuevo, "A", "k", &found);
  EXPECT_FALSE(found);
}

TEST(IniManager, UnwritableFileKeepsTextInMemory) {
  EntornoConfig env;
  // The parent folders do not exist, so the file can be neither read nor created.
  const std::string nombre = env.App("missing/folder/gps.ini");
  TIniManager ini;
  // Opening still succeeds, with an empty text to work on.
  EXPECT_TRUE(ini.Abre(nombre.c_str(), nullptr));
  ini.WritePrivateProfileString2("A", "k", "v");
  EXPECT_EQ(Lee(ini, "A", "k"), "v");
  EXPECT_FALSE(ini.Flush());
  // A failed flush leaves the change marked as pending, so it is not taken for saved.
  EXPECT_TRUE(ini.Modificado());
}
