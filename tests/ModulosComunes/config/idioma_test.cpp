// The language dictionary: sections, entries, macros, mode variants, text references and
// the text cache.
#include "ModulosComunes/config/idioma.h"
#include "ModulosComunes/config/textos_lengua.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EntornoConfig.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "Utf16_Test.h"

using varno_test::EntornoConfig;
using varno_test::Utf16LE;
using varno_test::WriteFile;

namespace {

// A small dictionary: languages, the two built-in sections and two plain ones.
class TDicPrueba : public TIdiomaDef {
 public:
  // Registers the sections in the order in which Fichero writes them, with Macros ahead of Textos.
  // The reader expects that order: a file that opens with [Lenguas] is refused with a message
  // asking for [Idiomas].
  explicit TDicPrueba(const std::string& f, int idioma = 0, int variante = 1)
      : TIdiomaDef(f.c_str()) {
    DString e;
    Init2(idioma, e, variante, -1);
    secciones_Anyade(Idiomas);
    secciones_Anyade(Windows);
    secciones_Anyade(Printer);
    secciones_Anyade(Macros);
    secciones_Anyade(Textos);
  }
  // Collects the reports, so that a test can demand an exact list of them, or none.
  void Error_Idioma(const char* t) override { errores.push_back(t); }
  // Takes effect during Lee, so macro_extra has to be set before the read. The value added here
  // for %MAPA% wins over the one in the file; with macro_extra empty the file's value stands.
  void Revisa_Macros(TMacrosIdiomaDef& m) override {
    if (!macro_extra.empty()) m.Anyade("%MAPA%", macro_extra.c_str());
  }
  TIdiomaWindows Windows;
  TIdiomaPrinter Printer;
  // The letter is the prefix of the section's codes: entry 0 of Textos is {E0} inside a text and
  // E0 in an error message. The built-in sections answer to B (Windows) and C (Printer).
  TIdiomaSeccion Macros{"Macros", 'D'};
  TIdiomaSeccion Textos{"Textos", 'E'};
  std::vector<std::string> errores;
  std::string macro_extra;
};

// Fields are separated by |. The French entry stops after the second one and is still accepted;
// the 0 in the fourth field of Off makes its name read as empty. The French name is split into two
// literals because the a after \xA7 would otherwise be taken as another hex digit.
const char* const Idiomas5 =
    "[Idiomas]\n"
    "\"English | eng | 1252\"\n"
    "\"Espa\xC3\xB1ol | esp | 1252 | 1 | 0 | QWE|ASD\"\n"
    "\"Fran\xC3\xA7" "ais | fra\"\n"
    "\"Off | off | 1252 | 0\"\n"
    "\"Hebrew | heb | 1255 | 1 | 1\"\n"
    "FINIDIOMA\n";

std::string Fichero(const std::string& textos) {
  // "numero=2" is below the 17 built-in entries: all 17 are read anyway.
  std::string win = "[Windows]\nnumero=2\n"
                    "&Aceptar=\n\"OK\"\n\"Aceptar\"\nFINIDIOMA\n"
                    "&Cancelar=\n\"Cancel\"\n\"Cancelar\"\nFINIDIOMA\n";
  // A default-constructed section already holds the built-in entries, so their titles can be
  // copied from it. They have to match, since a wrong title makes the read fail. The loop starts
  // at 2 because &Aceptar and &Cancelar are written above with two languages.
  TIdiomaWindows w;
  for (int i = 2; i < TIdiomaWindows::NumInternos; i++)
    win += std::string(w.Linea(i).titulo.c_str()) + "=\n\"" + w.Linea(i).titulo.c_str() + "\"\nFINIDIOMA\n";
  return std::string(Idiomas5) + win +
         "[Printer]\nnumero = 0\n"
         "[Macros]\nnumero=2\n"
         "%VUELO%=\n\"flight\"\n\"vuelo\"\nFINIDIOMA\n"
         "%MAPA%=\n\"map\"\n\"mapa\"\nFINIDIOMA\n" +
         textos;
}

// An entry may lack its title (the second), the = after it (t2) or a translation (t2 to t5), and
// then the first language's text is used. For variant 1, t3 gives "land!", as its <//other>
// default comes after a match, while t4 gives "adefbonec", as its default comes before <1/one>.
// The unclosed <y in t5 stays as written.
const char* const Textos =
    "[Textos] ; comment\nnumero=6\n"
    "t0=\n\"My %VUELO% and %MAPA%\"\n\"Mi %VUELO%\"\nFINIDIOMA\n"
    "\"no title\"\n\"sin titulo\"\nFINIDIOMA\n"
    "t2\n\"two\\lines\"\nFINIDIOMA\n"
    "t3=\n\"<0/air><1/land><//other>!\"\nFINIDIOMA\n"
    "t4=\n\"a<//def>b<1/one>c\"\nFINIDIOMA\n"
    "t5=\n\"x {E2} <y\"\nFINIDIOMA\n";

struct Entorno_Idioma {
  EntornoConfig env;
  std::string def;
  // Reading a dictionary sets the process's code page to its language's: later tests in the
  // same process expect the one they started with.
  const int codepage = DUString::default_codepage;
  // Writes the file before any dictionary exists. Tests declare this object ahead of their
  // TDicPrueba, so the dictionary is destroyed first and the code page is restored last.
  explicit Entorno_Idioma(const std::string& contenido = Fichero(Textos)) {
    def = env.Prog("idioma.def");
    WriteFile(def, Utf16LE(contenido));
  }
  ~Entorno_Idioma() { DUString::default_codepage = codepage; }
};

}  // namespace

TEST(IdiomaDef, ReadsSectionsMacrosAndVariants) {
  Entorno_Idioma e;
  struct Case {
    int idioma, variante;
    std::vector<std::string> textos;
    const char* codigo;
  } cases[] = {
      {0, 1, {"My flight and map", "no title", "two\rlines", "land!", "adefbonec", "x {E2} <y"}, "eng"},
      {1, 0, {"Mi vuelo", "sin titulo", "two\rlines", "air!", "adefbc", "x {E2} <y"}, "esp"},
      {2, 5, {"My flight and map", "no title", "two\rlines", "other!", "adefbc", "x {E2} <y"}, "fra"},
  };
  for (const Case& c : cases) {
    // Drops the cache a previous case may have left, so that this language and variant are read
    // from idioma.def itself.
    std::remove(e.env.App("idioma.fst").c_str());
    TDicPrueba d(e.def, c.idioma, c.variante);
    DString err;
    ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
    ASSERT_EQ(d.Textos.Numero(), 6);
    // Language 2 has no third text in t0, so it gets the English one, and its macros expand in
    // English too: "My flight and map". The backslash in t2 is read as a carriage return.
    for (int i = 0; i < 6; i++) EXPECT_EQ(std::string(d.Textos[i]), c.textos[i]) << c.idioma << " E" << i;
    EXPECT_STREQ(d.NomCurtIdioma3(), c.codigo);
    EXPECT_STREQ(d.Textos.Linea(1).titulo.c_str(), "");
    EXPECT_STREQ(d.Textos.Linea(2).titulo.c_str(), "t2");
    EXPECT_EQ(d.Windows.Numero(), 17);  // "numero=2" keeps the built-in entries
    EXPECT_STREQ(d.Windows[2], "&Nuevo");
    EXPECT_TRUE(d.errores.empty());
  }
}

TEST(IdiomaDef, LanguageList) {
  Entorno_Idioma e;
  TDicPrueba d(e.def, 1);
  DString err;
  // Starts from a code page that is not the Spanish one, so the 1252 checked after the read can
  // only come from the file. A codepage_forzado of 0 forces nothing.
  DUString::default_codepage = 65001;
  d.Idiomas.codepage_forzado = 0;
  ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  EXPECT_EQ(d.Numero_Idiomas(), 5);
  EXPECT_STREQ(d.Nombre_Idioma(1), "Espa\xC3\xB1ol");
  EXPECT_STREQ(d.Nombre_Idioma(3), "");  // switched off
  EXPECT_EQ(d.Idiomas.codepage_uso, 1252);
  EXPECT_EQ(DUString::default_codepage, 1252);
  // The keyboard field runs to the end of the line, so the | inside it is kept and does not start
  // another field.
  EXPECT_STREQ(d.Idiomas.teclado.c_str(), "QWE|ASD");
  EXPECT_FALSE(d.IsRightToLeft());
  EXPECT_EQ(std::wstring(d.GetKeyboard()), L"QWE|ASD");
  // Undoes the 1252 that the read has just set, so the selections below run under the code page
  // chosen before it.
  DUString::default_codepage = 65001;

  d.Idiomas.SeleccionaIdiomas("");
  EXPECT_STREQ(d.Nombre_Idioma(0), "English");
  // One digit per language, by position: 0 is on, 1 is off and 2 is on. Languages past the end of
  // the string are off, so Hebrew disappears although the file has it switched on.
  d.Idiomas.SeleccionaIdiomas("101");
  std::vector<std::string> nombres;
  for (int i = 0; i < 5; i++) nombres.push_back(d.Nombre_Idioma(i));
  EXPECT_EQ(nombres, (std::vector<std::string>{"English", "", "Fran\xC3\xA7" "ais", "", ""}));
  EXPECT_EQ(std::wstring(TIdiomaDef::GetStaticCountryKeyboard()).size(), 131u);
}

TEST(IdiomaDef, LanguageBeyondTheListTakesTheFirstLanguage) {
  Entorno_Idioma e;
  // The list has five languages, so 20 is out of range; the read still succeeds and uses language
  // 0.
  TDicPrueba d(e.def, 20);
  // A forced code page beats the 1252 that the English entry declares.
  d.Idiomas.codepage_forzado = 65001;
  DString err;
  ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  EXPECT_STREQ(d.Textos[0], "My flight and map");
  EXPECT_STREQ(d.NomCurtIdioma3(), "eng");
  EXPECT_EQ(d.Idiomas.codepage_uso, 65001);
}

TEST(IdiomaDef, ReferencesAndMissingTexts) {
  Entorno_Idioma e;
  TDicPrueba d(e.def);
  DString err;
  ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  // The pass stops at the first reference it cannot resolve: in "{E0}{e1}{E1}" the lower-case e1
  // is unknown, so the valid {E1} after it stays too. An index past the last entry, such as {E6},
  // is also left as written, and none of these cases adds to errores.
  struct Case {
    const char* de;
    const char* a;
  } cases[] = {
      {"{B0}{B1}", "OKCancel"},
      {"{B1} {#}", "Cancel 0"},
      {"[{E5}]", "[x two\rlines <y]"},  // a reference inside an inserted text
      {"{E6}", "{E6}"},
      {"{E0}{e1}{E1}", "My flight and map{e1}{E1}"},
      {"{Z1} {B0}", "{Z1} {B0}"},
      {"{B0", "{B0"},
      {"", ""},
  };
  for (const Case& c : cases) {
    DString s(c.de);
    d.Sustituye_Id_Idioma(s);
    EXPECT_STREQ(s.c_str(), c.a) << c.de;
  }
  // The fast form returns the text of the first reference alone, without the x before it or
  // anything after it. It gives null when there is no reference, when the entry does not exist or
  // when a } comes before the first {.
  EXPECT_STREQ(d.Sustituye_Id_Idioma_Fast("x{E2}y{B0}"), "two\rlines");
  EXPECT_EQ(d.Sustituye_Id_Idioma_Fast("}{E2}"), nullptr);
  EXPECT_EQ(d.Sustituye_Id_Idioma_Fast("{E9}"), nullptr);
  EXPECT_EQ(d.Sustituye_Id_Idioma_Fast("none"), nullptr);

  // A text that names itself does not expand forever.
  d.Textos.Modifica_Linea(3, "<{E3}>");
  DString s("{E3}");
  d.Sustituye_Id_Idioma(s);
  // A round of expansion adds two characters, < and >, to the four of {E3}, so more than 100 means
  // at least 49 rounds were done before the expansion stopped.
  EXPECT_GT(s.strlen(), 100);

  // Missing entries of different sections share one DString, which is why the two addresses are
  // equal. Reading them through [] reports them, as E42 and then B-1.
  const DString* falta = &d.Textos[42];
  EXPECT_STREQ(*falta, "_???_");
  EXPECT_EQ(falta, &d.Windows[-1]);
  // The file gives Printer no entries, so even index 0 is missing, and writing to it is reported
  // as C0.
  d.Printer.Modifica_Linea(0, "x");
  EXPECT_EQ(d.errores, (std::vector<std::string>{"Error in IDIOMA.DEF. E42",
                                                 "Error in IDIOMA.DEF. B-1",
                                                 "Error in IDIOMA.DEF. C0"}));
}

// Every lookup with a default follows one rule: an entry the file lacks, an empty text and the
// dictionary's missing-text mark all give the default, and none of them is reported.
TEST(IdiomaDef, ALookupWithADefaultTakesItForEveryMissingText) {
  Entorno_Idioma e;
  TDicPrueba d(e.def);
  DString err;
  ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  d.Textos.Modifica_Linea(4, "");
  d.Textos.Modifica_Linea(5, "_???_");
  EXPECT_STREQ(d.Textos.Texto(2, "d"), "two\rlines");
  // Entry 4 is empty, entry 5 holds the missing-text mark, and 6, 42 and -1 lie outside the six
  // entries.
  for (int n : {4, 5, 6, 42, -1}) EXPECT_STREQ(d.Textos.Texto(n, "d"), "d") << n;
  EXPECT_STREQ(Texto_Seccion(nullptr, 2, "d"), "d");
  EXPECT_TRUE(d.errores.empty());

  // Static, so that the lambda below can reach the dictionary without a capture.
  static TDicPrueba* activo;
  activo = &d;
  // Returns true even when the text found is empty or the mark, so it is Texto_Lengua that has to
  // turn those into the default.
  Enlaza_Texto_Lengua([](const char*, int n, DString& t) {
    t = activo->Textos[n];
    return true;
  });
  EXPECT_STREQ(Texto_Lengua("Textos", 2, "d").c_str(), "two\rlines");
  EXPECT_STREQ(Texto_Lengua("Textos", 5, "d").c_str(), "d");
  EXPECT_STREQ(Texto_Lengua("Textos", 4, "d").c_str(), "d");
  // Unbinds the function before d is destroyed, since activo would then point to a dead
  // dictionary.
  Enlaza_Texto_Lengua(nullptr);
}

TEST(IdiomaDef, FetchReportsTheTextCode) {
  static std::vector<std::string> codigos;
  // The vector is static and keeps its contents if the test is repeated in one process.
  codigos.clear();
  TIdiomaDef::TAvisoCodigoTexto viejo = TIdiomaDef::Aviso_Codigo();
  TIdiomaDef::Set_Aviso_Codigo([](char l, int n) { codigos.push_back(l + std::to_string(n)); });
  // No file is read here: the built-in entries exist from construction. Index 3 is announced as
  // B3, while 99 is out of range and announces nothing.
  TIdiomaWindows w;
  (void)w[3];
  (void)w[99];
  TIdiomaDef::Set_Aviso_Codigo(viejo);
  EXPECT_EQ(codigos, (std::vector<std::string>{"B3"}));
}

TEST(IdiomaDef, MacrosDefinedLaterAndByTheProgram) {
  Entorno_Idioma e;
  TDicPrueba d(e.def);
  d.macro_extra = "chart";
  DString err;
  ASSERT_TRUE(d.Lee(err, true)) << err.c_str();
  EXPECT_STREQ(d.Textos[0], "My flight and chart");
  EXPECT_STREQ(d.Macros[1], "map");  // macro entries keep their own text

  // Each macro is replaced over the whole text in turn, in definition order.
  TMacrosIdiomaDef m;
  // Traced: %A% turns the text into "%B% %C%", %B% into "b %C%", and %C% into "b %A%". That last
  // %A% stays because its turn has passed. Defining %C% again replaces its value in place, so
  // three macros are counted, not four.
  m.Anyade("%A%", "%B%");
  m.Anyade("%B%", "b");
  m.Anyade("%C%", "c");
  m.Anyade("%C%", "%A%");
  DString s("%A% %C%");
  m.Trata_Linea(s);
  EXPECT_STREQ(s.c_str(), "b %A%");
  EXPECT_EQ(m.Numero(), 3);
}

TEST(IdiomaDef, MalformedFilesGiveTheirMessages) {
  std::string win = std::string(Idiomas5) + "[Windows]\n";
  struct Case {
    // The messages are compared whole, so changing a word in one breaks its case. A count of
    // 999999999 is refused with the same message as a line that has no numero=.
    std::string contenido;
    const char* error;
  } cases[] = {
      {"[Lenguas]\n", "Error, en IDIOMA, linea 'Lenguas' Deberia ser [Idiomas]"},
      {"[Idiomas]\nsolo\nFINIDIOMA\n", "Error en IDIOMA.DEF, seccion inicial de Idiomas, falta |"},
      {win + "cuenta=3\n", "Error, en IDIOMA, linea 'cuenta=3' Deberia ser 'numero='"},
      {win + "numero=\n", "Error en IDIOMA.DEF, numero= VACIO! "},
      {win + "numero=1\n=x\n\"a\"\nFINIDIOMA\n", "Error, en IDIOMA, linea '' NO deberia tener un = "},
      {win + "numero=1\nOtro=\n\"a\"\nFINIDIOMA\n",
       "Error, en IDIOMA, linea 'Otro' deberia tener un t\xC3\xADtulo de &Aceptar"},
      {win + "numero=999999999\n", "Error, en IDIOMA, linea 'numero=999999999' Deberia ser 'numero='"},
      {win + "numero=1\n&Aceptar=\n\"a\"\n", "Error en IDIOMA: No hay FINIDIOMA"},
  };
  for (const Case& c : cases) {
    Entorno_Idioma e(c.contenido);
    TDicPrueba d(e.def);
    DString err;
    EXPECT_FALSE(d.Lee(err, true)) << c.contenido;
    EXPECT_STREQ(err.c_str(), c.error);
    EXPECT_STREQ(d.Textos[0], "_???_");  // still usable
  }
}

TEST(IdiomaDef, SwitchNeedsTheSameEntries) {
  Entorno_Idioma e;
  TDicPrueba d(e.def);
  DString err;
  ASSERT_TRUE(d.Lee(err, true));
  // The selection "10" switches language 1 off in the list, so its name is empty, yet its texts
  // are the ones now loaded.
  d.Cambia_Idioma(1, "10");
  EXPECT_STREQ(d.Textos[0], "Mi vuelo");
  EXPECT_STREQ(d.Nombre_Idioma(1), "");
  // A file that grew a section cannot be read into existing entries.
  WriteFile(e.def, Utf16LE(Fichero(std::string(Textos).replace(std::string(Textos).find("numero=6"), 8, "numero=7") +
                                   "t6=\n\"new\"\nFINIDIOMA\n")));
  // The file now has seven texts against the six in memory, so this read fails and the dictionary
  // stays in Spanish.
  d.Cambia_Idioma(0);
  EXPECT_EQ(d.Textos.Numero(), 6);
  EXPECT_STREQ(d.Textos[0], "Mi vuelo");  // the failed read keeps what it had
}

// Truncated and randomly damaged language files: a clear error or a read, never a fault.
TEST(IdiomaDef, DamagedFilesNeverCrash) {
  Entorno_Idioma e;
  const std::string bueno = varno_test::ReadFile(e.def);
  std::mt19937 rng(11);
  for (int k = 0; k < 120; k++) {
    std::string c = bueno;
    if (k % 2) {
      // Keeps between 2 bytes and one less than the full size. Both kinds of damage spare the
      // first two bytes.
      c.resize(2 + rng() % (bueno.size() - 2));
    } else {
      for (int j = 0; j < 3; j++) c[2 + rng() % (c.size() - 2)] = (char)(rng() & 0xFF);
    }
    WriteFile(e.def, c);
    std::remove(e.env.App("idioma.fst").c_str());
    TDicPrueba d(e.def, k % 3);
    DString err;
    // Random damage may still leave a readable file, so either result is accepted, but a failure
    // has to carry a message.
    if (!d.Lee(err, true)) EXPECT_GT(err.strlen(), 0);
    // Goes past the sixth entry on purpose, so missing entries are exercised even when the read
    // succeeds.
    for (int i = 0; i < 8; i++) (void)d.Textos[i].strlen();
    DString s("{E0}{B1}{E5}");
    d.Sustituye_Id_Idioma(s);
  }
}
