/*
 * Changes geocache visit records through the global geocache_visits and reads them back, checking
 * both the values and the bytes of geocache_visits.txt. Each test has its own temporary directory,
 * set as the Balizas directory. Lee drops what is held in memory before it reads, so its answer
 * comes from the file, while Cambia keeps the memory as it is. Some tests first write the file by
 * hand, in an older or damaged form, and then read it or add to it.
 */
#include "MotorVarno/balizas/geocache_visits.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "support/TestSupport.h"

namespace {

class GeocacheVisits : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must point into the temporary directory before a record is touched, or the test would work
    // on whatever file the configuration names. The setting is global and keeps this path until
    // the next SetUp.
    Config.directorios.Balizas.texto = dir.path().c_str();
    Config.directorios.Balizas.Init(true);
    // Records held from an earlier test belong to another directory and would otherwise answer for
    // this one.
    geocache_visits.DeleteGlobals();
  }
  void TearDown() override { geocache_visits.DeleteGlobals(); }

  // Reads the file back as another process would: a fresh record, nothing cached.
  TValCampo Lee(const char* nombre, TEnumCampo campo) {
    geocache_visits.DeleteGlobals();
    TValCampo v;
    geocache_visits.Retorna_Val_Campo(nombre, campo, v);
    return v;
  }
  void Cambia(const char* nombre, TEnumCampo campo, const char* texto) {
    TValCampo v;
    v.texto = texto;
    geocache_visits.Modifica_Campo(nombre, campo, v);
  }
  std::string Fichero() { return varno_test::ReadFile(dir.file("geocache_visits.txt")); }
  std::string Texto() {
    // iconv takes the byte order from the mark and drops it, so the text begins directly with the
    // first name.
    return varno_test::Run("iconv -f UTF-16 -t UTF-8 '" + dir.file("geocache_visits.txt") + "'").output;
  }

  varno_test::TempDir dir;
};

}  // namespace

TEST_F(GeocacheVisits, RecordsAreUtf16WithAMarkAndOneLinePerRepeatedChange) {
  Cambia("GC12AB", CAMPO_GEOCACHE_ESTADO, "Found it");
  Cambia("GC12AB", CAMPO_GEOCACHE_NOTAS, "bajo la piedra, junto al pino");
  std::string f = Fichero();
  ASSERT_GE(f.size(), 2u);
  // The cast is needed where char is signed: 0xFF would otherwise compare as -1.
  EXPECT_EQ((unsigned char)f[0], 0xFF);
  EXPECT_EQ((unsigned char)f[1], 0xFE);
  std::string t = Texto();
  EXPECT_EQ(t.find("GC12AB,"), 0u) << t;
  // The first break lies in the last two characters, so there is exactly one line although two
  // fields were changed.
  EXPECT_EQ(t.find("\r\n"), t.size() - 2) << "one line: " << t;
  // The comma inside the notes is stored as %2C, which keeps a bare comma as the separator of
  // fields.
  EXPECT_NE(t.find(",Found it,\"bajo la piedra%2C junto al pino\""), std::string::npos) << t;

  TValCampo v = Lee("GC12AB", CAMPO_GEOCACHE_ESTADO);
  EXPECT_EQ(v.texto, DString("Found it"));
  EXPECT_NEAR(v.numero, 0.00001, 1e-9);
  EXPECT_EQ(Lee("GC12AB", CAMPO_GEOCACHE_NOTAS).texto, DString("bajo la piedra, junto al pino"));
  // The test gave no date, so only the length is checked: 20 characters, as in
  // 2019-05-01T10:00:00Z.
  EXPECT_EQ(Lee("GC12AB", CAMPO_GEOCACHE_FECHA).texto.strlen(), 20);

  // Another cache in between: two lines more, the later one of a name wins.
  Cambia("GC99", CAMPO_GEOCACHE_ESTADO, "Unattempted");
  Cambia("GC12AB", CAMPO_GEOCACHE_ESTADO, "Needs maintenance");
  t = Texto();
  int lineas = 0;
  for (char c : t) lineas += c == '\n';
  EXPECT_EQ(lineas, 3) << t;
  EXPECT_EQ(Lee("GC12AB", CAMPO_GEOCACHE_ESTADO).texto, DString("Needs maintenance"));
  EXPECT_EQ(Lee("GC99", CAMPO_GEOCACHE_ESTADO).texto, DString("Unattempted"));
  // A prefix of a name is not that name; a name without record reads "Didn't find it".
  TValCampo p = Lee("GC1", CAMPO_GEOCACHE_ESTADO);
  EXPECT_EQ(p.texto, DString("Didn't find it"));
  EXPECT_EQ(p.numero, 1.0);
}

TEST_F(GeocacheVisits, LineBreaksInNamesAndNotesCannotCutOrForgeRecords) {
  // The note carries a whole record for GC8 after its break. Written raw, it would become a line
  // of its own and GC8 would read as found.
  Cambia("GC7", CAMPO_GEOCACHE_NOTAS, "linea uno\r\nGC8,2020-01-01T00:00:00Z,Found it,\"x\" 100%");
  Cambia("GC\n8", CAMPO_GEOCACHE_ESTADO, "Found it");
  std::string t = Texto();
  int lineas = 0;
  for (char c : t) lineas += c == '\n';
  EXPECT_EQ(lineas, 2) << t;
  EXPECT_EQ(Lee("GC7", CAMPO_GEOCACHE_NOTAS).texto,
            DString("linea uno\r\nGC8,2020-01-01T00:00:00Z,Found it,\"x\" 100%"));
  // GC8 must have no record, neither from the note of GC7 nor from "GC\n8" with its break dropped.
  EXPECT_EQ(Lee("GC8", CAMPO_GEOCACHE_ESTADO).texto, DString("Didn't find it"));
  EXPECT_EQ(Lee("GC\n8", CAMPO_GEOCACHE_ESTADO).texto, DString("Found it"));
}

TEST_F(GeocacheVisits, OlderFilesReadAsBefore) {
  // Written raw, without a mark: commas and "%" in the notes stay as they were.
  std::string linea = "GC5,2019-05-01T10:00:00Z,Found it,\"50% lleno, 2 monedas\"\r\n";
  std::string utf16;
  // An ASCII character in little-endian UTF-16 is its own byte followed by a zero: "G" becomes 47
  // 00.
  for (char c : linea) {
    utf16 += c;
    utf16 += '\0';
  }
  varno_test::WriteFile(dir.file("geocache_visits.txt"), utf16);
  EXPECT_EQ(Lee("GC5", CAMPO_GEOCACHE_NOTAS).texto, DString("50% lleno, 2 monedas"));
  EXPECT_EQ(Lee("GC5", CAMPO_GEOCACHE_FECHA).texto, DString("2019-05-01T10:00:00Z"));
  // A new record goes after the old ones and both read.
  Cambia("GC6", CAMPO_GEOCACHE_ESTADO, "Found it");
  EXPECT_EQ(Lee("GC5", CAMPO_GEOCACHE_ESTADO).texto, DString("Found it"));
  EXPECT_EQ(Lee("GC6", CAMPO_GEOCACHE_ESTADO).texto, DString("Found it"));
}

TEST_F(GeocacheVisits, ARecordAddedToACutOrEightBitFileReadsBack) {
  // Cut inside a character, cut inside a line, and an older 8-bit file without a final break.
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("G\0C\0" "5\0,\0x\0", 10);
  // The first case has 13 bytes (mark, five characters, half a break), the second 12, ending in
  // the middle of a line.
  const std::string cases[] = {utf16 + "\r", utf16, "GC5,2019-05-01T10:00:00Z,Found it,\"\xE9t\xE9\""};
  for (const std::string& previo : cases) {
    varno_test::WriteFile(dir.file("geocache_visits.txt"), previo);
    // The file has just been replaced, so what is held from the previous case no longer matches
    // it.
    geocache_visits.DeleteGlobals();
    Cambia("GC6", CAMPO_GEOCACHE_NOTAS, "under the stone, 50%");
    EXPECT_EQ(Lee("GC6", CAMPO_GEOCACHE_NOTAS).texto, DString("under the stone, 50%")) << previo.size();
  }
  // After the loop the file is the one of the last case, the 8-bit text with the new record added.
  EXPECT_EQ(Lee("GC5", CAMPO_GEOCACHE_FECHA).texto, DString("2019-05-01T10:00:00Z")) << "the older record stays";
}
