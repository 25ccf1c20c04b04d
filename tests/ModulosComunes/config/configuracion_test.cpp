/*
 * Tests the configuration store through one setting of each kind: what reaches the ini file, what
 * a later store reads back, and how access by name, defaults, passwords and threads behave. A test
 * usually writes gps.ini by hand or through a TAjustes, then checks the settings in memory, the
 * raw text found by ValorEnFichero, or a second TAjustes opened on the same file. Init has to run
 * before the settings are used, and the writing store must be flushed or destroyed before the file
 * itself is read.
 */
#include "ModulosComunes/config/configuracion.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/Ini_Manager.h"
#include "ModulosComunes/dibujo/configuracion_dibujo.h"

using varno_test::EntornoConfig;
using varno_test::ReadFile;
using varno_test::WriteFile;

namespace {

// One setting of every kind, in section "K".
struct TAjustes : TConfiguracion {
  // Init is not called here; each test calls it once the whole object is built. A non-zero
  // inMemory keeps the store away from the disk.
  explicit TAjustes(const char* name, int inMemory = 0) : TConfiguracion(name, inMemory) {}
  TintConfig entero{"K", "Entero", this, 5};
  TcolorConfig color{"K", "Color", this, TColorIG(0x112233)};
  TboolConfig logico{"K", "Logico", this, false};
  TfloatConfig real{"K", "Real", this, 0.25f};
  TstringConfig texto{"K", "Texto", this, "def"};
  TDifTempsConfig duracion{"K", "Duracion", this, TDifTemps(60)};
  TTempsConfig fecha{"K", "Fecha", this, TTemps(2020, 1, 2, 3, 4, 5)};
  TFontConfig fuente{"K", "Fuente", this};
  TCryptStringConfig clave{"K", "Clave", this};
  // The 3 limits the parts read, and empty parts are skipped: "x,,y,z,w" gives x, y and z, though
  // the stored text keeps the whole string.
  TVecStringConfig lista{"K", "Lista", this, "a,b", 3};
  // Unlike the list above, empty elements keep their place here: with only element 3 set to q, the
  // ten are stored as ",,,q,,,,,,".
  TVecConfig<DString> vec{"K", "Vec", this, 10, ""};
  TConfigDirs dirs{this, "Dirs", "."};
  TConfigRecent recientes{true, "Recientes", this, "", 'T'};
};

std::string Texto(const DString& d) { return d.c_str(); }

// Finds the value of a key in the raw file. The line break before the key stops it from matching
// the tail of a longer name, and sections are not looked at, so the first line with that key wins.
// "<missing>" tells an absent key from an empty value.
std::string ValorEnFichero(const std::string& fichero, const std::string& key) {
  std::string s = ReadFile(fichero);
  std::string k = "\n" + key + "=";
  size_t p = s.find(k);
  if (p == std::string::npos) return "<missing>";
  p += k.size();
  // If no line end follows, the search gives npos, and the large count that results makes substr
  // take the rest of the file.
  return s.substr(p, s.find_first_of("\r\n", p) - p);
}

// The numbers are stored after the quoted face name in the order height, weight, italic,
// underline, strikeout, pitch and family, character set: 14 700 1 0 1 34 2.
LOGFONT FuentePrueba() {
  LOGFONT lf;
  std::strcpy(lf.lfFaceName, "DejaVu Sans");
  lf.lfHeight = 14;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfUnderline = 0;
  lf.lfStrikeOut = 1;
  lf.lfPitchAndFamily = 34;
  lf.lfCharSet = 2;
  return lf;
}

// Each kind: how it is set in one process, its text in the file, and its check in another.
struct CasoTipo {
  const char* key;
  std::function<void(TAjustes&)> escribe;
  std::string enFichero;  // empty: only checked not to be missing
  std::function<bool(TAjustes&)> comprueba;
};

// The key is the setting's name in TAjustes, the key in the file and the label of a failure. The
// password leaves the file text empty because its ciphertext differs at each writing. The CR LF in
// Texto becomes bytes 254 and 255 in the file and is read back as those two bytes, not as a line
// break.
std::vector<CasoTipo> CasosTipos() {
  return {
      {"Entero", [](TAjustes& a) { a.entero = -42; }, "-42",
       [](TAjustes& b) { return b.entero.Get() == -42; }},
      {"Color", [](TAjustes& a) { a.color = TColorIG(0xFF00A0B0u); }, "0xFF00A0B0",
       [](TAjustes& b) { return b.color.GetColor().color == 0xFF00A0B0u; }},
      {"Logico", [](TAjustes& a) { a.logico = true; }, "1", [](TAjustes& b) { return b.logico.Get(); }},
      {"Real", [](TAjustes& a) { a.real = 1.5f; }, "1.5000000000",
       [](TAjustes& b) { return b.real.Get() == 1.5f; }},
      {"Texto", [](TAjustes& a) { a.texto = "l1\r\nl2"; }, "l1\xFE\xFFl2",
       [](TAjustes& b) { return Texto(b.texto.Get()) == "l1\xFE\xFFl2"; }},
      {"Duracion", [](TAjustes& a) { a.duracion = TDifTemps(5400); }, "",
       [](TAjustes& b) { return (double)b.duracion.ReadValT() == 5400.0; }},
      {"Fecha", [](TAjustes& a) { a.fecha = TTemps(2021, 3, 4, 5, 6, 7); }, "",
       [](TAjustes& b) { return b.fecha.ReadValT().Segs1970() == TTemps(2021, 3, 4, 5, 6, 7).Segs1970(); }},
      {"Fuente", [](TAjustes& a) { a.fuente = FuentePrueba(); }, "\"DejaVu Sans\" 14 700 1 0 1 34 2",
       [](TAjustes& b) {
         LOGFONT lf = b.fuente.f();
         return std::strcmp(lf.lfFaceName, "DejaVu Sans") == 0 && lf.lfHeight == 14 &&
                lf.lfWeight == 700 && lf.lfItalic == 1 && lf.lfStrikeOut == 1 &&
                lf.lfPitchAndFamily == 34 && lf.lfCharSet == 2;
       }},
      {"Clave", [](TAjustes& a) { a.clave = "s3cret pass"; }, "",
       [](TAjustes& b) { return std::string(b.clave.cc_str()) == "s3cret pass"; }},
      {"Lista", [](TAjustes& a) { a.lista = "x,,y,z,w"; }, "x,,y,z,w",
       [](TAjustes& b) { return b.lista.Numero() == 3 && Texto(b.lista[2]) == "z"; }},
      {"Vec", [](TAjustes& a) { a.vec.Set(3, "q"); }, ",,,q,,,,,,",
       [](TAjustes& b) { return Texto(b.vec[3]) == "q" && Texto(b.vec[0]).empty(); }},
      {"Dirs",
       [](TAjustes& a) {
         // The text is split at ";", the blanks around each part are cut and blank parts are
         // dropped, so " /a ; ;/b" is stored as "/a;/b". The text must be in place before Init
         // takes it, and Guarda comes last to store the result.
         a.dirs.texto = " /a ; ;/b";
         a.dirs.Init(true);
         a.dirs.Guarda();
       },
       "/a;/b", [](TAjustes& b) {
         b.dirs.Init(false);
         return b.dirs.Numero() == 2 && Texto(b.dirs[0]) == "/a" && Texto(b.dirs[1]) == "/b";
       }},
      {"Recientes", [](TAjustes& a) { a.recientes.Nuevo_Archivo("/x/t1.trk"); }, "/x/t1.trk,,,,,,,,,",
       [](TAjustes& b) { return Texto(b.recientes[0]) == "/x/t1.trk" && !b.recientes.ItemVisible(1); }},
  };
}

}  // namespace

// Written in a child process, read back here: the values travel through the file only.
TEST(Configuracion, EveryKindRoundTripsThroughAnotherProcess) {
  // The environment and the table are built before the fork, so both processes work with the same
  // paths and cases.
  EntornoConfig env;
  const std::vector<CasoTipo> casos = CasosTipos();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    {
      // The inner block destroys the store before _exit, which runs no destructors; without it the
      // child could end with values not yet written.
      TAjustes a("gps.ini");
      a.Init();
      for (const CasoTipo& c : casos) c.escribe(a);
    }
    // Ends the child without running the destructor of env, which the parent still uses, and
    // without returning to the test runner.
    _exit(0);
  }
  int st = 0;
  // The file is read only after the child has ended. A crash or another exit status stops the test
  // here, since the checks below would then say nothing about the values.
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);

  for (const CasoTipo& c : casos) {
    std::string v = ValorEnFichero(env.App("gps.ini"), c.key);
    EXPECT_NE(v, "<missing>") << c.key;
    if (!c.enFichero.empty()) EXPECT_EQ(v, c.enFichero) << c.key;
  }
  TAjustes b("gps.ini");
  b.Init();
  for (const CasoTipo& c : casos) EXPECT_TRUE(c.comprueba(b)) << c.key;
}

TEST(Configuracion, TextFormsOfTheKinds) {
  EntornoConfig env;
  // The values exercise the parsers: 0x1A is 16 + 10 = 26, any non-zero number is true, and
  // 01:30:00 is 3600 + 1800 = 5400 seconds.
  WriteFile(env.App("gps.ini"),
            "[K]\r\nEntero=0x1A\r\nLogico=2\r\nDuracion=01:30:00\r\nFuente=@\r\n"
            "Vec=,,,,,,,,,\r\nReal=abc\r\n");
  TAjustes a("gps.ini");
  a.Init();
  EXPECT_EQ(a.entero.Get(), 26);
  EXPECT_TRUE(a.logico.Get());
  EXPECT_EQ((double)a.duracion.ReadValT(), 5400.0);
  LOGFONT lf = a.fuente.f();
  // Fuente is declared without a default, and for it "@" gives Arial with height 20 and weight 0.
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, 20);
  EXPECT_EQ(lf.lfWeight, 0);
  for (int i = 0; i < 10; i++) EXPECT_EQ(Texto(a.vec[i]), "") << i;
  EXPECT_EQ(a.real.Get(), 0.0f);  // letters read as 0, nothing reported

  struct {
    const char* text;
    bool value;
  } bools[] = {{"2", true}, {"true", false}, {"0", false}, {"1", true}};
  for (auto& b : bools) {
    // The text is read as a number, so the word "true" has no digits to offer and counts as 0,
    // false.
    a.logico.SetValorStr(b.text, false);
    EXPECT_EQ(a.logico.Get(), b.value) << b.text;
  }

  // "@" keeps the declared duration; a text without ":" leaves it as it is.
  TAjustes d("otro.ini");
  d.Init();
  // A second store with its own file is used because the first one has already read 5400 from
  // gps.ini; here the declared 60 still stands.
  d.duracion.SetValorStr("@", false);
  EXPECT_EQ((double)d.duracion.ReadValT(), 60.0);

  DString s;
  a.real = 1.5f;
  a.real.GetValorStr(s);
  // The text of a float depends on who asks: eight decimals here, ten in the file, and the
  // shortest form in Str_Inf.
  EXPECT_EQ(Texto(s), "1.50000000");
  EXPECT_EQ(Texto(a.real.Str_Inf()), "Real = 1.5");
  EXPECT_EQ(Texto(a.entero.Str_Inf()), "Entero = 26");
  EXPECT_EQ(++a.entero, 27);
  EXPECT_EQ(--a.entero, 26);
  EXPECT_FLOAT_EQ(a.real.Inverse(), 1 / 1.5f);
  a.real = 0.0f;
  // Zero has no inverse; the method answers 0 instead of an infinity.
  EXPECT_EQ(a.real.Inverse(), 0.0f);
}

TEST(Configuracion, AccessBySectionAndKey) {
  EntornoConfig env;
  // Libre and SoloDefault belong to no declared setting: the first is only in the ini file, the
  // second only in gps.default.
  WriteFile(env.App("gps.ini"), "[K]\r\nLibre=raw text\r\n");
  WriteFile(env.Prog("gps.default"), "[K]\r\nSoloDefault=from default\r\n");
  TAjustes a("gps.ini");
  a.Init();
  DString out;

  EXPECT_TRUE(a.GetValorStr("K", "Entero", out));
  EXPECT_EQ(Texto(out), "5");
  // The result says whether a declared setting answered, not whether a text was found: out is
  // filled from the ini file, or failing that from gps.default, even when the call returns false.
  EXPECT_FALSE(a.GetValorStr("K", "Libre", out));
  EXPECT_EQ(Texto(out), "raw text");
  EXPECT_FALSE(a.GetValorStr("K", "SoloDefault", out));
  EXPECT_EQ(Texto(out), "from default");
  EXPECT_FALSE(a.GetValorStr("K", "Nada", out));
  // A key found nowhere clears out, which still held the previous answer.
  EXPECT_EQ(Texto(out), "");

  // A colour set as text is a number like any other.
  EXPECT_TRUE(a.SetValorStr("K", "Color", "255"));
  EXPECT_EQ(a.color.GetColor().color, 255u);
  EXPECT_FALSE(a.SetValorStr("K", "Libre", "two\nlines"));
  a.Flush();
  a.GetIni()->Flush();
  // The text given is kept as it is, whereas assigning a colour writes it in hexadecimal.
  EXPECT_EQ(ValorEnFichero(env.App("gps.ini"), "Color"), "255");
  // A line feed would end the value in the file, so it is stored as byte 255, also for a key with
  // no declared setting.
  EXPECT_EQ(ValorEnFichero(env.App("gps.ini"), "Libre"), "two\xFFlines");

  EXPECT_TRUE(a.SetValorDefault("K", "Color"));
  EXPECT_EQ(a.color.GetColor().color, 0x112233u);
  // Without a declared setting there is no default to return to.
  EXPECT_FALSE(a.SetValorDefault("K", "Libre"));
}

TEST(Configuracion, WriteThroughRules) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"), "[K]\r\nLogico=1\r\n");
  TAjustes a("gps.ini");
  a.Init();
  // Assigning the default to an unread setting whose file holds another value still writes.
  a.logico = false;
  // Looks at the ini text held in memory, so the check does not depend on when it reaches the
  // disk.
  EXPECT_NE(std::string(a.GetIni()->Texto().c_str()).find("Logico=0"), std::string::npos);
  // Assigning the value held writes nothing.
  a.GetIni()->Flush();
  // The file has no Entero, so the value held is the default 5. The flush just before clears the
  // modified mark, which leaves this assignment as the only thing tested.
  a.entero = 5;
  EXPECT_FALSE(a.GetIni()->Modificado());
  // A string keeps CR LF in memory while the file gets bytes 254 and 255.
  a.texto = "a\r\nb";
  EXPECT_EQ(std::string(a.texto.cc_str()), "a\r\nb");
  a.texto.SetValorStr("  padded \t", true);
  a.texto.Trim();
  EXPECT_EQ(Texto(a.texto.Get()), "padded");
  DString d;
  d = a.texto;
  EXPECT_EQ(Texto(d), "padded");
  EXPECT_TRUE(d == a.texto);
  EXPECT_FALSE(DString("other") == a.texto);
}

TEST(Configuracion, PasswordIsNeverStoredOrAnsweredInClear) {
  EntornoConfig env;
  const std::string clave = "Pa55-w0rd!";
  std::string cifrado;
  {
    // The block ends the store's life before the file is read further down.
    TAjustes a("gps.ini");
    a.Init();
    a.clave = clave.c_str();
    DString porNombre;
    // Asking by name gives the ciphertext; the clear text comes only from the setting itself,
    // through cc_str.
    EXPECT_TRUE(a.GetValorStr("K", "Clave", porNombre));
    cifrado = porNombre.c_str();
    EXPECT_EQ(cifrado.find(clave), std::string::npos);
    EXPECT_GT(cifrado.size(), 32u);
    EXPECT_EQ(std::string(a.clave.cc_str()), clave);
    DString copia;
    copia = a.clave;  // a plain copy of the setting is the ciphertext too
    EXPECT_EQ(Texto(copia), cifrado);
    // The same password enciphered twice differs: a fresh vector each time.
    DString key, otra;
    ASSERT_TRUE(a.Llave_Instalacion(key));
    ASSERT_TRUE(TCryptStringConfig::Encripta(key, DString(clave.c_str()), otra));
    EXPECT_NE(std::string(otra.c_str()), cifrado);
    EXPECT_EQ(key.strlen(), 31);
  }
  const std::string ini = ReadFile(env.App("gps.ini"));
  EXPECT_EQ(ini.find(clave), std::string::npos);
  EXPECT_EQ(ValorEnFichero(env.App("gps.ini"), "Clave"), cifrado);
  // Only the owner may read or write the key file.
  EXPECT_EQ(EntornoConfig::Modo(env.App("gps.key")), 0600);

  // A later start reads the same key and deciphers; setting by name takes the clear text.
  TAjustes b("gps.ini");
  b.Init();
  EXPECT_EQ(std::string(b.clave.cc_str()), clave);
  EXPECT_TRUE(b.SetValorStr("K", "Clave", "second"));
  EXPECT_EQ(std::string(b.clave.cc_str()), "second");

  // A ciphertext of another installation empties the setting in memory only.
  const DString llaveA("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), llaveB("BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB");
  const unsigned char iv[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  DString ajeno, claro;
  // A fixed vector replaces the fresh one. Desencripta is given just the key and the text, so the
  // text has to carry the vector as well.
  ASSERT_TRUE(TCryptStringConfig::Encripta(llaveB, DString(clave.c_str()), ajeno, iv));
  EXPECT_TRUE(TCryptStringConfig::Desencripta(llaveB, ajeno, claro));
  EXPECT_EQ(Texto(claro), clave);
  // A wrong key is reported as a failure instead of returning garbage, and so is a text that is
  // not a ciphertext.
  EXPECT_FALSE(TCryptStringConfig::Desencripta(llaveA, ajeno, claro));
  EXPECT_FALSE(TCryptStringConfig::Desencripta(llaveB, DString("not hex"), claro));
  // Both files are replaced before the next store is built: the key is now A while the password in
  // the ini file was enciphered with B.
  WriteFile(env.App("gps.key"), llaveA.c_str());
  WriteFile(env.App("gps.ini"), std::string("[K]\r\nClave=") + ajeno.c_str() + "\r\n");
  TAjustes c("gps.ini");
  c.Init();
  EXPECT_EQ(std::string(c.clave.cc_str()), "");
  c.Flush();
  // The flush must not replace the ciphertext with the empty value in memory: with its own key
  // back in place it can still be deciphered.
  EXPECT_EQ(ValorEnFichero(env.App("gps.ini"), "Clave"), ajeno.c_str());
}

TEST(Configuracion, StoreInMemoryOnlyTouchesNoFile) {
  EntornoConfig env;
  {
    TAjustes a("gps.ini", 1);
    a.Init();
    EXPECT_EQ(a.entero.Get(), 5);
    a.entero = 9;
    // A password works without a key file too, and none is created for it.
    a.clave = "x";
    EXPECT_EQ(a.entero.Get(), 9);
    EXPECT_EQ(std::string(a.clave.cc_str()), "x");
    DString out("keep");
    // There is no file behind this store, so the direct read fails even though the setting holds
    // 9.
    EXPECT_FALSE(a.GetPrivateProfileString2(out, "K", "Entero"));
    a.Flush();
  }
  // Checked after the block, so neither the flush nor the destructor has created a file.
  EXPECT_FALSE(EntornoConfig::Existe(env.App("gps.ini")));
  EXPECT_FALSE(EntornoConfig::Existe(env.App("gps.key")));
}

TEST(Configuracion, ResetToDefaultsDeletesTheFile) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"), "[K]\r\nEntero=77\r\nOtra=1\r\n");
  TAjustes a("gps.ini");
  a.Init();
  EXPECT_EQ(a.entero.Get(), 77);
  a.texto = "changed";
  EXPECT_TRUE(a.SetByDefault(""));
  EXPECT_EQ(a.entero.Get(), 5);
  EXPECT_EQ(Texto(a.texto.Get()), "def");
  DString out;
  // Otra has no declared setting, so its absence shows that the old contents are gone and not
  // merely that the known settings were rewritten.
  EXPECT_FALSE(a.GetPrivateProfileString2(out, "K", "Otra"));
}

TEST(Configuracion, SettingsOutlivingTheirStoreAreHarmless) {
  EntornoConfig env;
  // Created with new so that it can be destroyed before v, which would otherwise go first as the
  // later of the two.
  auto* store = new TConfiguracion("gps.ini", 0);
  TintConfig v("K", "v", store, 3);
  store->Init();
  v = 4;
  delete store;
  // The setting no longer refers to the deleted store, neither in this assignment nor when it is
  // destroyed at the end of the test.
  v = 6;  // a plain value holder from now on
  EXPECT_EQ(v.Get(), 6);
}

// Eight threads read and write the same settings, lazy first reads included; run under
// ThreadSanitizer this must stay silent, and the file must end consistent.
TEST(Configuracion, ConcurrentReadsAndWritesOfOneStore) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"), "[K]\r\nEntero=1\r\nTexto=start\r\n");
  TAjustes a("gps.ini");
  a.Init();
  a.GetIni()->Set_Ultimo_Flush(TTempsUTC());  // long ago: writes also flush from the threads
  std::vector<std::thread> hilos;
  for (int t = 0; t < 8; t++) {
    hilos.emplace_back([&a, t] {
      for (int i = 0; i < 200; i++) {
        int e = a.entero.Get();
        (void)e;
        // Each write has its own value: i stays below 200, so thread 3 at step 25 writes 3025 and
        // no other thread can.
        a.entero = t * 1000 + i;
        DString s = a.texto.Get();
        DString nuevo;
        nuevo << "t" << t << "-" << i;
        a.texto = nuevo;
        a.real = (float)i;
        (void)a.logico.Get();
        (void)a.lista[1];
        // Two names in turn make the threads keep reordering the same entries.
        a.recientes.Nuevo_Archivo(i % 2 ? "/a.trk" : "/b.trk");
        DString porNombre;
        a.GetValorStr("K", "Entero", porNombre);
        if (i % 50 == 0) a.clave = nuevo.c_str();
        (void)a.clave.Texto_Claro();
      }
    });
  }
  for (auto& h : hilos) h.join();
  a.Flush();
  TAjustes b("gps.ini");
  b.Init();
  // Which thread writes last is not fixed, so the file is compared with the values left in memory
  // instead of constants.
  EXPECT_EQ(b.entero.Get(), a.entero.Get());
  EXPECT_EQ(Texto(b.texto.Get()), Texto(a.texto.Get()));
  EXPECT_EQ(Texto(b.clave.Texto_Claro()), Texto(a.clave.Texto_Claro()));
}
