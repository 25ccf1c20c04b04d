// The text cache "idioma.fst": written after a parse, trusted only while the language file
// keeps its size and the language, variant and code page agree; damage is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "EntornoConfig.h"
#include "ModulosComunes/config/idioma.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "Utf16_Test.h"

using varno_test::EntornoConfig;
using varno_test::ReadFile;
using varno_test::Utf16LE;
using varno_test::WriteFile;

namespace {

// A dictionary of two sections, the language table and Textos. A forzado of 0 leaves the code page
// to the language file; any other value forces it and takes part in deciding whether a cache fits.
class TDic : public TIdiomaDef {
 public:
  TDic(const std::string& f, int idioma, int forzado = 65001) : TIdiomaDef(f.c_str()) {
    DString e;
    Init2(idioma, e, 1, -1);
    Idiomas.codepage_forzado = forzado;
    secciones_Anyade(Idiomas);
    secciones_Anyade(Textos);
  }
  TIdiomaSeccion Textos{"Textos", 'B'};
};

// Four languages and three texts. "uno" has one line per language, so language 1 reads "un" and
// language 3 "quatre"; the other two texts have no title.
const char* const Contenido =
    "[Idiomas]\n\"English|en|1252|1|1|AB\"\n\"Catal\xC3\xA0|ca|1252\"\n\"Tres|tr\"\n\"Cuatro|cu\"\nFINIDIOMA\n"
    "[Textos]\nnumero=3\n"
    "uno=\n\"one\"\n\"un\"\n\"\"\n\"quatre\"\nFINIDIOMA\n"
    "\"<1/land><0/air>\"\nFINIDIOMA\n"
    "\"\xC3\xA9t\xC3\xA9\"\nFINIDIOMA\n";

// default_codepage is shared by the whole program and some tests change it, so it is put back both
// before and after each one.
struct Entorno {
  EntornoConfig env;
  std::string def, fst;
  Entorno() {
    def = env.Prog("idioma.def");
    fst = env.App("idioma.fst");
    WriteFile(def, Utf16LE(Contenido));
    DUString::default_codepage = 65001;
  }
  ~Entorno() { DUString::default_codepage = 65001; }
};


}  // namespace

TEST(IdiomaFast, WrittenAfterAParseAndTrustedWhileTheFileStands) {
  Entorno e;
  {
    TDic d(e.def, 1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
    EXPECT_TRUE(EntornoConfig::Existe(e.fst));
  }
  std::string c = ReadFile(e.fst);
  ASSERT_GE(c.size(), 32u);
  // Joins four bytes, lowest first. The casts to unsigned stop bytes from 0x80 up from spreading
  // their sign: 65001 is 0xFDE9, stored as E9 FD 00 00.
  auto i32 = [&](int off) {
    return (int)((unsigned char)c[off] | (unsigned char)c[off + 1] << 8 |
                 (unsigned char)c[off + 2] << 16 | (unsigned char)c[off + 3] << 24);
  };
  EXPECT_EQ(i32(0), 254);
  EXPECT_EQ(i32(12), 1);
  // The size of the language file is recorded here, which is how a later change of length is
  // noticed.
  EXPECT_EQ(i32(16), (int)ReadFile(e.def).size());
  EXPECT_EQ(i32(20), 1);
  EXPECT_EQ(i32(24), 65001);
  EXPECT_EQ(i32(28), 2);
  // The end marker: a two-byte length of 8, the eight characters and a null, 11 bytes. The
  // explicit count keeps the nulls inside the string, and the split literal keeps the "3" out of
  // the hex escape.
  EXPECT_EQ(c.substr(c.size() - 11), std::string("\x08\x00" "3.141592\x00", 11));

  TDic d(e.def, 1);
  EXPECT_TRUE(d.Lee_Fast(false));
  EXPECT_EQ(d.Numero_Idiomas(), 4);
  EXPECT_STREQ(d.Nombre_Idioma(1), "Catal\xC3\xA0");
  EXPECT_STREQ(d.Textos[0], "un");
  EXPECT_STREQ(d.Textos[1], "land");
  EXPECT_STREQ(d.Textos[2], "\xC3\xA9t\xC3\xA9");
  EXPECT_STREQ(d.Textos.Linea(0).titulo.c_str(), "uno");
  EXPECT_TRUE(d.Textos.Linea(1).titulo.Es_Null());  // no title: written as length 0, read null
  EXPECT_STREQ(d.NomCurtIdioma3(), "eng");          // the short code is not cached
  EXPECT_FALSE(d.IsRightToLeft());
  EXPECT_TRUE(d.Textos.lineas.Plano());  // one block per section
}

TEST(IdiomaFast, StaleOrForeignCachesAreRefused) {
  Entorno e;
  {
    TDic d(e.def, 2);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  }
  struct Case {
    int idioma, forzado;
    bool acepta;
  } cases[] = {{2, 65001, true}, {3, 65001, false}, {2, 0, false}, {2, 1252, false}};
  // The cache was written for language 2 with 65001 forced, so a change in either is enough to
  // refuse it, even to no forced page.
  for (const Case& c : cases) {
    TDic d(e.def, c.idioma, c.forzado);
    EXPECT_EQ(d.Lee_Fast(false), c.acepta) << c.idioma << " " << c.forzado;
  }
  // The language switch parses and rewrites the cache for the new language.
  TDic d(e.def, 2);
  DString err;
  ASSERT_TRUE(d.Lee(err, true));
  d.Cambia_Idioma(3);
  EXPECT_STREQ(d.Textos[0], "quatre");
  // A fresh dictionary accepts the cache for language 3, which shows that the switch rewrote it.
  TDic d3(e.def, 3);
  EXPECT_TRUE(d3.Lee_Fast(false));

  // One more byte in the language file: parsed again.
  WriteFile(e.def, ReadFile(e.def) + " ");
  TDic d4(e.def, 3);
  EXPECT_FALSE(d4.Lee_Fast(false));
  // Without the language file the cache serves whatever it records, code page permitting.
  std::remove(e.def.c_str());
  // Language 0 is asked for but the texts are those of language 3: with no file to parse, the
  // recorded language is accepted. The next dictionary differs in code page, so it has neither
  // cache nor file to use.
  TDic d5(e.def, 0);
  EXPECT_TRUE(d5.Lee(err, true)) << err.c_str();
  EXPECT_STREQ(d5.Textos[0], "quatre");
  TDic d6(e.def, 0, 0);
  EXPECT_FALSE(d6.Lee(err, true));
  EXPECT_EQ(std::string(err.c_str()).rfind("File idioma.def not found!", 0), 0u);
}

TEST(IdiomaFast, CacheWithoutForcedCodePageSetsTheDefault) {
  Entorno e;
  {
    TDic d(e.def, 0, 0);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
    EXPECT_TRUE(d.IsRightToLeft());
  }
  // The parse above may have changed the default, so it is reset; the 1252 seen below can then
  // come only from Lee_Fast.
  DUString::default_codepage = 65001;
  TDic d(e.def, 0, 0);
  ASSERT_TRUE(d.Lee_Fast(false));
  EXPECT_EQ(d.Idiomas.codepage_uso, 1252);
  EXPECT_EQ(DUString::default_codepage, 1252);
  EXPECT_TRUE(d.IsRightToLeft());
  EXPECT_STREQ(d.Idiomas.teclado.c_str(), "AB");
}

TEST(IdiomaFast, RefusedCachesLeaveTheCodePageAlone) {
  Entorno e;
  {
    TDic d(e.def, 0, 0);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  }
  const std::string bueno = ReadFile(e.fst);
  ASSERT_EQ(bueno[24], (char)(1252 & 0xFF));
  // Overwrites the code page at offset 24, lowest byte first: 1250 is 0x04E2, written as E2 04 00
  // 00.
  auto con_codepage = [&](int cp) {
    std::string c = bueno;
    for (int i = 0; i < 4; i++) c[24 + (size_t)i] = (char)(cp >> (8 * i));
    return c;
  };
  struct Case {
    const char* que;
    std::string cache;
    bool acepta;
    int codepage;  // the program's afterwards
  } cases[] = {{"cut before its end marker", bueno.substr(0, bueno.size() - 4), false, 65001},
               {"unknown code page", con_codepage(4242), false, 65001},
               {"another known code page", con_codepage(1250), true, 1250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.que);
    DUString::default_codepage = 65001;
    WriteFile(e.fst, c.cache);
    TDic d(e.def, 0, 0);
    EXPECT_EQ(d.Lee_Fast(false), c.acepta);
    // The cut cache carries a valid 1252 in its header, yet the default stays 65001: the page may
    // take effect only once the cache has been accepted whole.
    EXPECT_EQ(DUString::default_codepage, c.codepage);
    EXPECT_EQ(d.Idiomas.codepage_uso, c.acepta ? c.codepage : 0);
    if (c.acepta) {
      EXPECT_EQ(d.Textos.Linea(0).texto.GetCodepage(), c.codepage) << "the texts read are in it";
    }
  }
}

// Truncated, cut and randomly damaged caches: refused (or read) without a fault, and the
// next read falls back to parsing the language file.
TEST(IdiomaFast, DamagedCachesNeverCrash) {
  Entorno e;
  {
    TDic d(e.def, 1);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  }
  const std::string bueno = ReadFile(e.fst);
  // Tries each shorter length, from an empty file to one lacking just the last null of the end
  // marker.
  for (size_t n = 0; n < bueno.size(); n++) {
    WriteFile(e.fst, bueno.substr(0, n));
    TDic d(e.def, 1);
    EXPECT_FALSE(d.Lee_Fast(false)) << n;
  }
  // The fixed seed gives the same 150 damaged caches in each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int k = 0; k < 150; k++) {
    std::string c = bueno;
    // One to four bytes are replaced, perhaps by the value they already had or inside a text, so
    // both acceptance and refusal are valid results.
    int cambios = 1 + rng() % 4;
    for (int j = 0; j < cambios; j++) c[rng() % c.size()] = (char)(rng() & 0xFF);
    WriteFile(e.fst, c);
    TDic d(e.def, 1);
    if (!d.Lee_Fast(false)) {
      DString err;
      ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
      EXPECT_STREQ(d.Textos[0], "un");
    }
    // An accepted cache may hold altered texts, so their contents are not compared; strlen walks
    // each one to its null, which must still be there.
    for (int i = 0; i < d.Textos.Numero(); i++) (void)d.Textos[i].strlen();
  }
}
