/*
 * Writes small coloured images, packs and folders to disk and checks that TCacheBMP hands back one
 * shared TDibIGyMask for an icon, whichever way it is asked for. An icon is reached by file path,
 * by pack and name, or by a bare name searched through the packs, and equal pointers show that the
 * three ways end in the same entry of Elementos. Colours tell which of several files with the same
 * name was read. The counter Busquedas_Indice and the entry count reveal repeated work that the
 * returned pointers alone would hide.
 */
#include "MotorVarno/balizas/cache_bmp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "MotorVarno/elementos/campos.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/balizas/IconosFixture.h"

// The second argument set to true asks only for what is already in memory: the first call gives
// null although pin.bmp exists, and the same question succeeds once a call with false has read the
// file.
TEST(TCacheBMP, IconsReadOnceAndFoundByNameWithoutExtension) {
  varno_test::TempDir dir;
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, -4, 24, 0, nullptr, false));
  d.SetAllPixels(TColorIG(0x123456));
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("pin.bmp").c_str(), nullptr));
  TCacheBMP cache;
  std::string sin_ext = dir.file("pin");
  EXPECT_EQ(cache.Carga_DIB_nomfitx(sin_ext.c_str(), true), nullptr);
  TDibIGyMask* icono = cache.Carga_DIB_nomfitx(sin_ext.c_str(), false);
  ASSERT_NE(icono, nullptr);
  EXPECT_EQ(icono->Width(), 4);
  EXPECT_EQ(cache.Carga_DIB_nomfitx(dir.file("pin.bmp").c_str(), true), icono);
  EXPECT_EQ(cache.Carga_DIB_nomfitx(sin_ext.c_str(), false), icono);
  EXPECT_EQ(cache.Carga_DIB_nomfitx(dir.file("missing.bmp").c_str(), false), nullptr);
  // Case differs from the disk: still the same file.
  EXPECT_EQ(cache.Carga_DIB_nomfitx(dir.file("PIN.BMP").c_str(), false), icono);
}

namespace {
// The mask drops the low 3, 2 and 3 bits of the colour bytes, so a colour still matches if it was
// rounded to 5, 6 and 5 bits. Yellow, 0x00FFFF with red in the low byte, becomes 0x00FCF8.
uint32_t Rgb(const TDibIGyMask* d, int x, int y) { return d->dib.GetPixel(x, y).color & 0xF8FCF8; }
}  // namespace

TEST_F(IconosFixture, PngBeatsBmpOfTheSameNameAndSharesItsEntry) {
  Sh("mkdir -p '" + S("sueltos") + "'");
  Icono(S("sueltos/pin.png"), 8, 8, "#ff0000", "#ff0000");
  Icono(S("sueltos/pin.bmp"), 8, 8, "#0000ff", "#0000ff");
  TCacheBMP cache;
  TDibIGyMask* png = cache.Carga_DIB_nomfitx(S("sueltos/pin").c_str(), false);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(Rgb(png, 6, 6), 0x0000F8u);  // red in the low byte
  // Even a path that spells out .bmp gets the PNG, because the extension does not tell entries
  // apart. A second entry here would make the icon depend on which path was asked first.
  EXPECT_EQ(cache.Carga_DIB_nomfitx(S("sueltos/pin.bmp").c_str(), false), png);
  EXPECT_EQ(cache.Elementos.Numero(), 1);
}

TEST_F(IconosFixture, SymbolSearchPrefersTheWaypointPackAndRemembersTheLastSearch) {
  Sh("mkdir -p '" + S("w") + "' '" + S("extra.zip") + "'");
  Icono(S("w/bank.png"), 8, 8, "#ff0000", "#ff0000");
  Icono(S("w/bar.png"), 8, 8, "#00ff00", "#00ff00");
  Zip(S("aaa.zip"), S("w"), "bank.png");  // an earlier pack with a bank of its own
  // bank.png is repainted only after aaa.zip has taken the red one, so the two packs hold
  // different pictures under one name and the colour found tells which pack answered.
  Icono(S("w/bank.png"), 8, 8, "#0000ff", "#0000ff");
  Zip(S("varnoxis.zip"), S("w"), "bank.png bar.png");
  Icono(S("extra.zip/Cafe.PNG"), 8, 8, "#ffff00", "#ffff00");
  Sh("ln -s /dev/zero '" + S("extra.zip/zero.png") + "'");  // a device is never read
  // A pack with a compiled pack beside it is indexed from the compiled one only.
  Icono(S("w/tent.png"), 8, 8, "#ffffff", "#ffffff");
  Zip(S("camp.zip"), S("w"), "tent.png");
  TCacheBMP cache;
  TStringNomFitx camp(S("camp.zip").c_str());
  DString error;
  ASSERT_TRUE(cache.CompilaZIP(camp, error)) << error.c_str();
  // The zip is rebuilt with an extra bar.png after compiling. The index must still show one icon
  // for this pack, the compiled tent; reading the zip as well would add entries under camp.zip.
  Zip(S("camp.zip"), S("w"), "tent.png bar.png");

  TDibIGyMask* bank = cache.Carga_DIB_searching("Bank");
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(Rgb(bank, 6, 6), 0xF80000u);  // blue: the waypoint pack's
  // The counter rises only when the index is really searched: Bank gives 1, Bank again stays at 1,
  // bank gives 2, and nada twice gives 3, so a failed search is remembered too.
  EXPECT_EQ(cache.Busquedas_Indice, 1);
  EXPECT_EQ(cache.Carga_DIB_searching("Bank"), bank);
  EXPECT_EQ(cache.Busquedas_Indice, 1);
  EXPECT_EQ(cache.Carga_DIB_searching("bank"), bank);  // the memory compares exactly
  EXPECT_EQ(cache.Busquedas_Indice, 2);
  EXPECT_EQ(cache.Carga_DIB_searching("nada"), nullptr);
  EXPECT_EQ(cache.Carga_DIB_searching("nada"), nullptr);
  EXPECT_EQ(cache.Busquedas_Indice, 3);
  TDibIGyMask* cafe = cache.Carga_DIB_searching("cafe");  // folder pack, name in other case
  ASSERT_NE(cafe, nullptr);
  EXPECT_EQ(Rgb(cafe, 6, 6), 0x00FCF8u);

  int de_camp = 0;
  for (int i = 0; i < cache.Indice.Numero(); i++)
    if (cache.Indice[i].Contenedor == "camp.cbmp") de_camp++;
    else EXPECT_FALSE(cache.Indice[i].Contenedor == "camp.zip");
  EXPECT_EQ(de_camp, 1);

  // Names from data files: only bare names, or absolute paths inside the symbols folder.
  struct Caso {
    // Names with a separator fail even when the icon exists, as bank does in varnoxis.zip, unless
    // they are absolute and stay inside the symbols folder without climbing through "..". Case and
    // a missing extension do not matter for the accepted ones.
    std::string nombre;
    bool hallado;
  } casos[] = {
      {"../symbols/varnoxis.zip/bank", false},
      {"varnoxis.zip/bank", false},
      {"varnoxis.zip\\bank", false},
      {"/dev/zero", false},
      {"/etc/passwd", false},
      {S("varnoxis.zip/../aaa.zip/bank"), false},
      {S("extra.zip"), false},  // a folder, not an image
      {S("extra.zip/zero.png"), false},
      {"zero", false},
      {S("varnoxis.zip/bar"), true},
      {S("VARNOXIS.ZIP/BAR.png"), true},
  };
  for (const Caso& c : casos) {
    // /dev/zero never ends, so a read of it would show as lost time or memory and not as a wrong
    // answer; the result alone is not enough to check.
    auto inicio = std::chrono::steady_clock::now();
    TDibIGyMask* d = cache.Carga_DIB_searching(c.nombre.c_str());
    EXPECT_EQ(d != nullptr, c.hallado) << c.nombre;
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5)) << c.nombre;
  }
}

TEST_F(IconosFixture, FriendlyNamesComeFromTheIndexOfThePack) {
  Sh("mkdir -p '" + S("w") + "' '" + S("sueltos") + "'");
  Icono(S("w/bank.png"), 8, 8, "#ff0000", "#ff0000");
  Icono(S("w/bar.png"), 8, 8, "#00ff00", "#00ff00");
  Icono(S("w/pub.png"), 8, 8, "#00ff00", "#00ff00");
  Icono(S("sueltos/solo.png"), 8, 8, "#00ff00", "#00ff00");
  // The bar.png row is the second line and is skipped together with the first. The bank row
  // differs in case from the file and has blanks inside and outside its quotes, all of which must
  // be trimmed to leave "Money Bank".
  varno_test::WriteFile(S("w/index.csv"),
                        "file,kind,name\r\nbar.png,1,Not a record\r\nBANK.png,1,  \"  Money Bank  \"\t\r\n"
                        "pub.png,1\r\n");
  Zip(S("varnoxis.zip"), S("w"), "index.csv bank.png bar.png pub.png");
  Zip(S("plain.zip"), S("w"), "bank.png");
  TCacheBMP cache;
  // Asking for a friendly name does not load the icon, so the icons have to be loaded below before
  // their names can be compared.
  EXPECT_EQ(cache.GetFriendlyName(S("varnoxis.zip/bank").c_str()), nullptr);  // not loaded
  ASSERT_NE(cache.Carga_DIB_dezip("varnoxis.zip", "bank"), nullptr);
  ASSERT_NE(cache.Carga_DIB_dezip("varnoxis.zip", "bar"), nullptr);
  ASSERT_NE(cache.Carga_DIB_dezip("varnoxis.zip", "pub"), nullptr);
  ASSERT_NE(cache.Carga_DIB_dezip("plain.zip", "bank"), nullptr);
  ASSERT_NE(cache.Carga_DIB_nomfitx(S("sueltos/solo.png").c_str(), false), nullptr);
  struct Caso {
    std::string icono, amigable;
  } casos[] = {
      {S("varnoxis.zip/bank.png"), "Money Bank"},
      {S("varnoxis.zip/bar"), "bar"},  // the header lines are no records
      {S("varnoxis.zip/pub"), "pub"},  // a record of two fields is ignored
      {S("plain.zip/bank"), "bank"},   // a pack without index
      {S("sueltos/solo"), "solo"},     // outside any pack
  };
  for (const Caso& c : casos) {
    const char* f = cache.GetFriendlyName(c.icono.c_str());
    ASSERT_NE(f, nullptr) << c.icono;
    EXPECT_STREQ(f, c.amigable.c_str()) << c.icono;
  }
  // Nothing was extracted beside the program or in the working folder.
  EXPECT_EQ(varno_test::Run("ls '" + dir_.path() + "/prog' | tr '\\n' ' '").output, "symbols ");
  EXPECT_NE(varno_test::Run("ls index.csv 2>&1").output.find("No such"), std::string::npos);
}

TEST_F(IconosFixture, ListsMarksAndMemory) {
  Sh("mkdir -p '" + S("w") + "' '" + S("internal") + "'");
  Icono(S("w/Zeta.png"), 8, 8, "#ff0000", "#ff0000");
  Icono(S("w/alfa.bmp"), 8, 8, "#00ff00", "#00ff00");
  varno_test::WriteFile(S("w/index.csv"), "a\r\nb\r\n");
  Zip(S("movingmap.zip"), S("w"), "Zeta.png index.csv alfa.bmp");
  Icono(S("internal/w_selected.png"), 8, 8, "#ff0000", "#ff0000");
  TCacheBMP cache;
  VectorP<TValCampo> lista;
  // index.csv is not counted as an icon. The order ignores case: by plain bytes Zeta would come
  // before alfa, since 'Z' is 0x5A and 'a' is 0x61.
  EXPECT_EQ(cache.Get_Lista_Iconos_Pointers(lista, false), 2);
  ASSERT_EQ(lista.Numero(), 2);
  EXPECT_STREQ(lista[0].texto.c_str(), "alfa");
  EXPECT_STREQ(lista[1].texto.c_str(), "Zeta");
  EXPECT_EQ(lista[1].numero, 2);
  EXPECT_NE(lista[0].icono, nullptr);
  // Listing has already loaded the icons, so a memory-only request finds the very object the list
  // points to.
  EXPECT_EQ(cache.Carga_DIB_nomfitx(S("movingmap.zip/zeta").c_str(), true), lista[1].icono);

  TDibIGyMask* sel = cache.Carga_DIB_selected(true);
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(cache.Carga_DIB_selected(true), sel);
  // A missing mark is not remembered as missing, unlike a failed bare-name search; otherwise the
  // file written next would not be found.
  EXPECT_EQ(cache.Carga_DIB_selected(false), nullptr);  // missing: tried again next time
  Icono(S("internal/p_SELECTED.png"), 8, 8, "#ff0000", "#ff0000");
  EXPECT_NE(cache.Carga_DIB_selected(false), nullptr);

  int64_t m = cache.Memoria_Usada();
  // The total is 100 fixed bytes plus, per entry, its image, its two names and 108 bytes. Four
  // entries would account for 100 + 4 * 108 = 532 before images and names.
  int64_t esperado = 100;
  for (int i = 0; i < cache.Elementos.Numero(); i++)
    esperado += cache.Elementos[i].Dib.MemoriaUsada() + cache.Elementos[i].NomFitx.memsize() +
                cache.Elementos[i].NomCorto.memsize() + 108;
  EXPECT_EQ(m, esperado);
}

TEST_F(IconosFixture, OneLockGuardsTheCacheAcrossThreads) {
  Sh("mkdir -p '" + S("w") + "'");
  std::string nombres;
  for (int i = 0; i < 20; i++) {
    std::string n = "i" + std::to_string(i) + ".png";
    Icono(S("w/" + n), 4, 4, "#ff0000", "#0000ff");
    nombres += n + " ";
  }
  Zip(S("varnoxis.zip"), S("w"), nombres);
  TCacheBMP cache;
  TDibIGyMask* vistos[2][20] = {};
  // The threads walk the icons from opposite ends and by different calls, so each loads icons the
  // other will ask for. Each writes only its own row of vistos, which therefore needs no lock, and
  // the rows are compared only after the join.
  std::thread otro([&] {
    for (int i = 19; i >= 0; i--) vistos[1][i] = cache.Carga_DIB_searching(("i" + std::to_string(i)).c_str());
  });
  for (int i = 0; i < 20; i++) vistos[0][i] = cache.Carga_DIB_dezip("varnoxis.zip", ("i" + std::to_string(i)).c_str());
  otro.join();
  for (int i = 0; i < 20; i++) {
    ASSERT_NE(vistos[0][i], nullptr);
    EXPECT_EQ(vistos[0][i], vistos[1][i]) << i;
  }
  // More than 20 entries would mean that both threads had loaded the same icon.
  EXPECT_EQ(cache.Elementos.Numero(), 20);
}
