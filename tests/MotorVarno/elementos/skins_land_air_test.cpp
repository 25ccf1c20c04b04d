/*
 * Checks how the skin chooses its colours, cuts up its pictures and behaves without them, mostly
 * by painting on raster canvases and reading the pixels back. The fixture starts each test with no
 * skin pictures: a test points the program folder at the shipped ones, copies some of them or
 * writes its own. Colour tests run TConfig::Init first, then TSkinVarnoxis::Init, which picks the
 * day or night section. Picture tests need no configuration; tabs load their pictures when first
 * painted, while the property pictures wait for InitPropiedades.
 */
#include "MotorVarno/elementos/skins_land_air.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/avisos/avisos.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "support/LienzoRaster.h"
#include "support/TestSupport.h"
#include "support/PlugInsImagen.h"

namespace fs = std::filesystem;
using varno_test::EntornoConfig;
using varno_test::LienzoIDC;
using varno_test::ReadFile;
using varno_test::WriteFile;

namespace {

// 0x00RRGGBB, as the rasterizer holds pixels.
uint32_t Rgb(TColorIG c) { return (uint32_t)c.Rojo() << 16 | (uint32_t)c.Verde() << 8 | (uint32_t)c.Azul(); }

// Read through the function below, which SetUp hands over as the developer-mode hook, so changing
// it takes effect in the middle of a test. It outlives the fixture, so TearDown clears it for the
// next test.
bool desarrollador_Air = false;
bool Desarrollador_Air() { return desarrollador_Air; }

// A test's settings file, program folder and modes, put back afterwards.
class Skin : public ::testing::Test {
 protected:
  void SetUp() override {
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Iconos_Skin_Cache();
    Enlaza_Modo_Desarrollador(Desarrollador_Air);
  }
  void TearDown() override {
    desarrollador_Air = false;
    Enlaza_Modo_Desarrollador(nullptr);
  }
  // The shipped skin folder becomes the program's.
  void SkinDelPrograma() { TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str()); }
  // A copy of the shipped skin without some files, in the test's own program folder.
  std::string SkinCopiada(const std::vector<std::string>& sin) {
    fs::path destino = fs::path(env.Prog("symbols")) / "skins";
    fs::create_directories(destino);
    // Names in `sin` must match the whole file name. copy_file without options throws when the
    // target exists, so this can run only once in a test.
    for (const auto& e : fs::directory_iterator(varno_test::DataDir() + "/symbols/skins"))
      if (std::find(sin.begin(), sin.end(), e.path().filename().string()) == sin.end())
        fs::copy_file(e.path(), destino / e.path().filename());
    return destino.string();
  }
  EntornoConfig env;
};

}  // namespace

TEST_F(Skin, ColoursComeFromTheDayOrNightSectionAndFollowTheNightSwitch) {
  WriteFile(env.App("gps.ini"),
            "[SkinDay]\r\nBackground=0x00FF0000\r\nTextWin=255\r\nMenuSelectedBackground=0x8D000000\r\n"
            "ToolBarsGradientDir=0\r\n[SkinNight]\r\nBackground=0x00112233\r\n");
  TConfig c;
  c.Init();
  TSkinVarnoxis skin(&c);
  // No section is in use yet, which is why the first Init reads the colours even without force.
  EXPECT_EQ(skin.NumSkin, -1);
  skin.Init(false);
  EXPECT_STREQ(skin.GetSkinSection(), "SkinDay");
  // The colour is held by value: a table shows the skin as it was when the table was built, so
  // each one is built after the Init it checks.
  struct Case {
    const char* nombre;
    TColorIG valor, esperado;
  } dia[] = {
      {"Background (blue in the colour word)", skin.Background, 0xFF0000},
      {"TextWin decimal", skin.TextWin, 0x0000FF},
      {"selected background: system colour 13 resolved", skin.MenuSelectedBackground, 0xFF9933},
      {"window background default: system colour 5 resolved", skin.BackgroundWin, 0xFFFFFF},
      {"main menu takes the background default, not the file's", skin.MenuBackgroundMain, 0xF5F5F5},
      {"favourites bar end", skin.Favorites_bk2, 0xDBDBDB},
      {"separator", skin.MenuSeparator, 0x999999},
      {"second background", skin.colorFondo2, 0xE6E6E6},
      // The default selected background times 0.6, channel by channel: 0x33, 0x99, 0xFF.
      {"dark selected background", skin.MenuSelectedBackgroundOscuro, 0x995B1E},
  };
  // The 0.6 factor cuts and does not round: 0x33 is 51, 51 * 0.6 = 30.6, kept as 30 (0x1E); 0x99
  // is 153, giving 91.8, kept as 91 (0x5B).
  for (const Case& k : dia) EXPECT_EQ(k.valor.color, k.esperado.color) << k.nombre;
  // Fixes the byte order of the colour word: blue in the third byte, red in the lowest. That is
  // why the decimal 255 of TextWin is pure red.
  EXPECT_EQ(skin.Background.Azul(), 255);
  EXPECT_EQ(skin.ToolBarsGradientDir, 0);
  EXPECT_EQ(skin.Menus_Owner_Draw, 1);

  // Without force nothing is read again while the same skin is in use.
  c.SetValorStr("SkinDay", "Background", "0x00000077");
  skin.Init(false);
  EXPECT_EQ(skin.Background.color, 0xFF0000u);
  skin.Init(true);
  EXPECT_EQ(skin.Background.color, 0x000077u);

  // Changing the switch changes the skin number, so the Init that follows reloads without force,
  // unlike the repeated one above.
  c.windows.Vision_Nocturna = 1;
  skin.Init(false);
  EXPECT_EQ(skin.NumSkin, 1);
  EXPECT_STREQ(skin.GetSkinSection(), "SkinNight");
  Case noche[] = {
      {"Background", skin.Background, 0x112233},
      {"TextWin", skin.TextWin, 0xFFFFFF},
      {"BackgroundWin", skin.BackgroundWin, 0},
      {"MenuSelectedBackground", skin.MenuSelectedBackground, 0xFF0000},
      {"MenuSeparator", skin.MenuSeparator, 0xFFFFFF},
      {"colorFondo2", skin.colorFondo2, 0x282828},
      {"dark selected background", skin.MenuSelectedBackgroundOscuro, 0x990000},
  };
  for (const Case& k : noche) EXPECT_EQ(k.valor.color, k.esperado.color) << k.nombre;
  // [SkinNight] has no such key, so the default 1 returns; the 0 read from [SkinDay] does not
  // carry over.
  EXPECT_EQ(skin.ToolBarsGradientDir, 1);
}

TEST_F(Skin, DeveloperModeWritesEveryMissingColourKeyInHexadecimal) {
  const char* const claves[] = {"Background",    "BackgroundWin", "TextWin",          "ToolBar_bk1",
                                "ToolBar_bk2",   "Favorites_bk1", "Favorites_bk2",    "MovingMap_bk1",
                                "MovingMap_bk2", "ViewBar_bk1",   "ViewBar_bk2",      "EditBar_bk1",
                                "EditBar_bk2",   "MenuBackground", "MenuBackgroundMain", "MenuText",
                                "MenuSelectedBackground",         "MenuSelectedText", "MenuSeparator"};
  {
    // Outside developer mode the file is left alone.
    TConfig c;
    c.Init();
    TSkinVarnoxis skin(&c);
    // Forced, so the colours are certainly read; the section must still not appear in the file.
    skin.Init(true);
    ASSERT_TRUE(c.Flush());
    EXPECT_EQ(ReadFile(env.App("gps.ini")).find("[SkinDay]"), std::string::npos);
  }
  desarrollador_Air = true;
  // A new TConfig reads this file. Vision_Nocturna=1 in it selects [SkinNight], where TextWin is
  // the only key already present.
  WriteFile(env.App("gps.ini"), "[Windows]\r\nVision_Nocturna=1\r\n[SkinNight]\r\nTextWin=0x0000FF00\r\n");
  {
    TConfig c;
    c.Init();
    TSkinVarnoxis skin(&c);
    skin.Init(false);
    EXPECT_EQ(skin.TextWin.color, 0x00FF00u);
    // The file is read back only after Flush, which brings the added keys to disk.
    ASSERT_TRUE(c.Flush());
  }
  std::string ini = ReadFile(env.App("gps.ini"));
  size_t noche = ini.find("[SkinNight]");
  ASSERT_NE(noche, std::string::npos);
  std::string seccion = ini.substr(noche);
  // Cuts at the next section header, or at the end of the file if this section is the last, so
  // that a key of another section cannot satisfy the searches below.
  seccion = seccion.substr(0, seccion.find("\n[") == std::string::npos ? seccion.size() : seccion.find("\n["));
  for (const char* k : claves) {
    std::smatch m;
    // The leading line break ties the key to the start of a line; without it "Background" would
    // also be found inside "MenuBackground". The \r closes the value.
    ASSERT_TRUE(std::regex_search(seccion, m, std::regex(std::string("\n") + k + "=(.*)\r"))) << k;
    if (std::string(k) == "TextWin") {
      EXPECT_EQ(m[1], "0x0000FF00");  // a key present keeps its text
      continue;
    }
    EXPECT_TRUE(std::regex_match(m[1].str(), std::regex("0x[0-9A-F]{8}"))) << k << "=" << m[1];
  }
  // The values written are the night defaults, the same ones the colour test finds in memory.
  EXPECT_NE(seccion.find("\nMenuSelectedBackground=0x00FF0000\r"), std::string::npos);
  EXPECT_NE(seccion.find("\nMenuText=0x00FFFFFF\r"), std::string::npos);
  // Integers are read, never written.
  EXPECT_EQ(seccion.find("ToolBarsGradientDir"), std::string::npos);
}

TEST_F(Skin, NineSliceKeepsCornersAndBordersAtEverySize) {
  // Nine regions of their own colour around a 10-pixel border.
  const int W = 31, H = 27, b = 10;
  const uint32_t colores[9] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0, 0xC0C000,
                               0xC000C0, 0x404080, 0x408040, 0x804040};
  // Serves both to draw the source and to predict the result, since a region depends only on the
  // distance to the edges. In a 37 x 23 panel, the pixel (27, 12) is in the right column (27 >= 37
  // - 10) and the middle row (10 to 12), so it gets orden[1][2] = 5, the right border.
  auto region = [&](int x, int y, int w, int h) {
    int col = x < b ? 0 : x >= w - b ? 2 : 1;
    int fila = y < b ? 0 : y >= h - b ? 2 : 1;
    // Stored order: top-left, top, top-right, left, bottom-right, right, bottom-left, bottom, centre.
    static const int orden[3][3] = {{0, 1, 2}, {3, 8, 5}, {6, 7, 4}};
    return orden[fila][col];
  };
  TDibIG fuente;
  // The negative height makes the picture top-down: row 0 is the top one.
  ASSERT_TRUE(fuente.Crea(W, -H, 24, 0, nullptr, false));
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) fuente.SetPixel(x, y, TColorIG(colores[region(x, y, W, H)]), -1);
  // Init gets a bare file name and looks for it in symbols/skins under the program folder, so the
  // picture has to be there first.
  fs::create_directories(env.Prog("symbols/skins"));
  ASSERT_TRUE(fuente.SaveFile_BMP(env.Prog("symbols/skins/panel.bmp").c_str(), nullptr));

  TDibStretched9 n9;
  ASSERT_TRUE(n9.Init("panel.bmp"));
  // With these sizes the bottom-right corner is (21, 17, 31, 27) and the centre (10, 10, 21, 17),
  // only 11 x 7 pixels.
  EXPECT_EQ(n9.origen[4], TRectIG(W - b, H - b, W, H));
  EXPECT_EQ(n9.origen[8], TRectIG(b, b, W - b, H - b));
  // The 20 x 20 case is the smallest panel that holds four whole corners: they touch, and borders
  // and centre vanish. With hueco the centre is left unpainted.
  struct Caso {
    int x, y, w, h;
    bool hueco;
  } casos[] = {{0, 0, 20, 20, false}, {5, 7, 37, 23, false}, {3, 2, 150, 90, false}, {10, 4, 64, 41, true}};
  for (const Caso& k : casos) {
    LienzoIDC l(170, 100);
    n9.Pinta(l.dc, TRectIG(k.x, k.y, k.x + k.w, k.y + k.h), k.hueco);
    int errores = 0;
    for (int y = 0; y < l.h(); y++)
      for (int x = 0; x < l.w(); x++) {
        bool dentro = x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h;
        // White is the untouched canvas. Pixels outside the panel are checked as well, so painting
        // beyond its edges counts as an error, as does filling a hollow centre.
        uint32_t esperado = 0xFFFFFF;
        if (dentro) {
          int i = region(x - k.x, y - k.y, k.w, k.h);
          if (!(k.hueco && i == 8)) esperado = Rgb(TColorIG(colores[i]));
        }
        errores += l(x, y) != esperado;
      }
    EXPECT_EQ(errores, 0) << k.w << "x" << k.h << (k.hueco ? " hollow" : "");
  }
}

TEST_F(Skin, ShippedPanelsKeepTheirCornersWhenStretched) {
  SkinDelPrograma();
  for (const char* nombre : {"but_normal.png", "props_background_section.png", "vcolor_title_background.png"}) {
    TDibStretched9 n9;
    ASSERT_TRUE(n9.Init(nombre)) << nombre;
    const int W = n9.dib.Width(), H = n9.dib.AbsHeight();
    // Two borders of 10 pixels need at least 21 to leave one pixel of centre to stretch.
    ASSERT_GE(W, 21);
    ASSERT_GE(H, 21);
    // The picture at its own size in the four corners of the panel is what the corners show.
    const TRectIG panel(4, 3, 4 + 140, 3 + 70);
    LienzoIDC a(150, 80), ref(150, 80);
    n9.Pinta(a.dc, panel, false);
    for (TPointIG p : {TPointIG(panel.left, panel.top), TPointIG(panel.right - W, panel.top),
                       TPointIG(panel.left, panel.bottom - H), TPointIG(panel.right - W, panel.bottom - H)}) {
      // A fresh canvas for each corner, or the copies of the picture could overlap and spoil the
      // pixels to compare.
      LienzoIDC uno(150, 80);
      uno.dc.StretchDIBits_Transparent(TRectIG(p.x, p.y, p.x + W, p.y + H), n9.dib.Rect(), n9.dib, nullptr);
      for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++) {
          // Takes the ten outer columns of the picture on the side being checked. On the right p.x
          // + W is panel.right, so the last column is panel.right - 1; the rows work the same way.
          int cx = p.x == panel.left ? p.x + x : p.x + W - 10 + x;
          int cy = p.y == panel.top ? p.y + y : p.y + H - 10 + y;
          ASSERT_EQ(a(cx, cy), uno(cx, cy)) << nombre << " corner pixel " << cx << "," << cy;
        }
    }
    // Edges: every column of the top edge and every row of the left edge as at the seam.
    for (int x = panel.left + 10; x < panel.right - 10; x++)
      for (int y = panel.top; y < panel.top + 10; y++) ASSERT_EQ(a(x, y), a(panel.left + 10, y)) << nombre;
    // Holds only while the borders are uniform along their length: a skin picture with a pattern
    // running along its edge would fail here.
    for (int y = panel.top + 10; y < panel.bottom - 10; y++)
      for (int x = panel.left; x < panel.left + 10; x++) ASSERT_EQ(a(x, y), a(x, panel.top + 10)) << nombre;
  }
}

TEST_F(Skin, StripsAreSquareCellsAsHighAsTheStrip) {
  SkinDelPrograma();
  TSkinVarnoxis skin;
  skin.InitPropiedades();
  EXPECT_EQ(skin.EstadoPropiedades, 1);
  const int s = skin.props_edit.AbsHeight(), n = skin.props_arrows_nav.AbsHeight();
  // With a height of 0 the width and cell checks below could hold without any picture.
  ASSERT_GT(s, 0);
  EXPECT_EQ(skin.props_edit.Width(), 3 * s);
  EXPECT_EQ(skin.props_arrows_nav.Width(), 8 * n);
  TRectIG r;
  // The first flag wins: cell 0 whenever it is true, otherwise cell 1 or 2 according to the
  // second.
  struct Edit {
    bool a, b;
    int celda;
  } edit[] = {{true, true, 0}, {true, false, 0}, {false, true, 1}, {false, false, 2}};
  for (const Edit& e : edit) {
    EXPECT_TRUE(skin.Rect_props_edit(r, e.a, e.b));
    EXPECT_EQ(r, TRectIG(e.celda * s, 0, e.celda * s + s, s)) << e.a << e.b;
  }
  // espejo mirrors the strip, turning cell c into 7 - c: 3 and 4, 0 and 7, 2 and 5. Unmirrored,
  // all flags false give 3; with tercero set, segundo and cuarto together give 0, segundo alone 1,
  // neither of them 2.
  struct Nav {
    bool espejo, segundo, tercero, cuarto;
    int celda;
  } nav[] = {{false, false, false, false, 3}, {true, false, false, false, 4}, {false, true, true, true, 0},
             {true, true, true, true, 7},     {false, true, true, false, 1}, {true, false, true, false, 5},
             {false, false, true, false, 2}};
  for (const Nav& k : nav) {
    EXPECT_TRUE(skin.Rect_props_arrows_nav(r, k.espejo, k.segundo, k.tercero, k.cuarto));
    EXPECT_EQ(r, TRectIG(k.celda * n, 0, k.celda * n + n, n)) << k.celda;
  }
  const int u = skin.updown_arrow.AbsHeight();
  EXPECT_EQ(skin.lists_arrows_GetRect_down(), TRectIG(u, 0, 2 * u, u));
}

TEST_F(Skin, CommandImagesAreCellsOfTheButtonAndFieldStrips) {
  SkinDelPrograma();
  TSkinVarnoxis skin;
  TDibIG out;
  // Cell 3 of the 24-pixel button strip, top-down, pixel for pixel.
  ASSERT_TRUE(skin.GetCommandImage(3, "", out));
  ASSERT_NE(skin.buttons24, nullptr);
  ASSERT_EQ(skin.buttons24->AbsHeight(), 24);
  EXPECT_EQ(out.Width(), 24);
  EXPECT_EQ(out.Height(), -24);
  EXPECT_EQ(out.Bits_Per_Pixel(), skin.buttons24->Bits_Per_Pixel());
  // The 72 added to x below is 3 * 24, the left edge of cell 3.
  int distintos = 0;
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 24; x++) distintos += out.GetPixel(x, y) != skin.buttons24->GetPixel(72 + x, y);
  EXPECT_EQ(distintos, 0);

  // ".campo12": cell 12 of the field strip, its background colour made transparent.
  TDibIG campo;
  // The name decides here: the index 3 plays no part once ".campo" names a cell of the other
  // strip.
  ASSERT_TRUE(skin.GetCommandImage(3, ".campo12", campo));
  ASSERT_NE(skin.buttonsCampos16, nullptr);
  // 27 cells, numbered 0 to 26, so 26 is the last field icon and ".campo27" has no cell.
  EXPECT_EQ(skin.buttonsCampos16->Width(), 27 * 16);
  EXPECT_EQ(campo.Width(), 16);
  EXPECT_EQ(campo.Height(), -16);
  ASSERT_EQ(campo.Bits_Per_Pixel(), 32);
  // Reads the fourth byte of a pixel, so the image must be 32 bits deep. Rows are counted from the
  // start of the bits, which is the top only because these images are top-down.
  auto alfa = [](const TDibIG& d, int x, int y) { return d.GetBits()[(size_t)y * d.LineSizeBytes() + x * 4 + 3]; };
  EXPECT_EQ(alfa(campo, 0, 0), 0);
  EXPECT_EQ(alfa(campo, 8, 8), 255);
  // distintos carries on from the button comparison; a difference found there would show up again
  // here.
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) distintos += campo.GetPixel(x, y) != skin.buttonsCampos16->GetPixel(12 * 16 + x, y);
  EXPECT_EQ(distintos, 0);
  // Every field icon 1 to 26 has a cell of its own picture.
  TDibIG otro;
  for (int i = 1; i <= 26; i++) {
    ASSERT_TRUE(skin.GetCommandImage(0, (".campo" + std::to_string(i)).c_str(), otro)) << i;
    int opacos = 0;
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 16; x++) opacos += alfa(otro, x, y) == 255;
    // Of the 256 pixels more than 20 must stay opaque, which a cell holding nothing but background
    // would not reach.
    EXPECT_GT(opacos, 20) << i;
  }

  // ancho is checked only when ok is true. A name that is neither "0" nor a field icon is taken as
  // an image file: if readable it keeps its own size, 14 here, otherwise the 24-pixel cell of
  // indice stands in.
  struct Caso {
    int indice;
    std::string nombre;
    bool ok;
    int ancho;
  } casos[] = {
      {3, "0", false, 0},                                   // no image
      {-1, "", false, 0},                                   // a negative cell
      {293, "", false, 0},                                  // past the end of the strip
      {3, ".campo27", false, 0},                            // past the field icons
      {5, "/no/such/button.png", true, 24},                 // an unreadable file: the built-in cell
      {5, varno_test::DataDir() + "/symbols/skins/x_over.png", true, 14},  // an image file as it is
  };
  for (const Caso& k : casos) {
    TDibIG d;
    EXPECT_EQ(skin.GetCommandImage(k.indice, k.nombre.c_str(), d), k.ok) << k.indice << " " << k.nombre;
    if (k.ok) {
      EXPECT_EQ(d.Width(), k.ancho) << k.nombre;
    }
  }
}

TEST_F(Skin, TabsCloseButtonsAndCheckMarksDrawTheirState) {
  SkinDelPrograma();
  TSkinVarnoxis skin;
  const TRectIG tab(10, 10, 130, 34);
  // Paints one tab on a fresh canvas and returns the pixel 30 to the right of its left edge and
  // halfway down its height of 24. If asked, it also hands back the place given to the close
  // button.
  auto centro = [&](int flags, bool cerrar, TRectIG* rc = nullptr) {
    LienzoIDC l(150, 50);
    TRectIG c;
    skin.Pinta_Pestanya(l.dc, tab, "", flags, c, cerrar);
    if (rc) *rc = c;
    return l(tab.left + 30, tab.top + 12);
  };
  // The fills the script gives the tab pictures.
  EXPECT_EQ(centro(8 | 1, false), 0xFAFAFAu);  // active wins over normal
  // The first call of centro loaded the tab pictures; 1 is the loaded state.
  EXPECT_EQ(skin.EstadoPestanyas, 1);
  EXPECT_EQ(centro(1, false), 0xEBEBEBu);
  EXPECT_EQ(centro(0, false), 0xD7D7D7u);
  EXPECT_EQ(centro(1 | 2, false), 0xE1EBFAu);  // the hover background over the tab
  TRectIG rc;
  centro(1, true, &rc);
  // For this tab the button's right edge is 130 - 2 = 128, its left 114 and its top 10 + (24 - 14)
  // / 2 + 2 = 17.
  EXPECT_EQ(rc.right, tab.right - 2);
  EXPECT_EQ(rc.Width(), 14);
  EXPECT_EQ(rc.top, tab.top + (tab.Height() - 14) / 2 + 2);

  // The close button alone: the pressed picture is not the resting one.
  auto boton = [&](int flags, TRectIG& r) {
    LienzoIDC l(40, 40);
    // r goes in as the area available and comes out as the button's place, so each call resets it,
    // and the pixel is read relative to the new value.
    r = TRectIG(0, 0, 40, 40);
    skin.Pinta_BotonCerrarX(l.dc, r, flags);
    return l(r.left + 7, r.top + 2);
  };
  TRectIG rb;
  uint32_t reposo = boton(0, rb);
  // The right edge is again 2 pixels in, 40 - 2 = 38, but the top is (40 - 14) / 2 = 13, without
  // the 2 extra pixels a tab adds.
  EXPECT_EQ(rb, TRectIG(24, 13, 38, 27));
  EXPECT_NE(boton(0x10, rb), reposo);
  EXPECT_NE(boton(4, rb), reposo);

  LienzoIDC si(30, 30), no(30, 30);
  skin.Pinta_Menu_Checked(si.dc, TRectIG(2, 2, 26, 26), true);
  skin.Pinta_Menu_Checked(no.dc, TRectIG(2, 2, 26, 26), false);
  EXPECT_GT(si.Pintados(), no.Pintados());
  // The unchecked state has a picture of its own, so it must paint something too.
  EXPECT_GT(no.Pintados(), 0);
}

TEST_F(Skin, WithoutTheSkinFolderNothingIsDrawnAndTheMissingFilesAreReported) {
  // The program folder of the test holds no skins.
  TSkinVarnoxis skin;
  LienzoIDC l(200, 60);
  // The -1 values mark rc as untouched: the check after the drawing calls expects them back, so a
  // tab that cannot be drawn must not write a button rectangle.
  TRectIG rc(-1, -1, -1, -1);
  skin.Pinta_Pestanya(l.dc, TRectIG(0, 0, 120, 24), "Tab", 8, rc, true);
  // 2 is the failed state. It is remembered, and the next tab does not look for the files again.
  EXPECT_EQ(skin.EstadoPestanyas, 2);
  EXPECT_EQ(Ultimo_Aviso_Codigo(), 32001);
  EXPECT_NE(std::string(Ultimo_Aviso_Texto().c_str()).find("tab_under.png"), std::string::npos);
  skin.Pinta_Pestanya(l.dc, TRectIG(0, 0, 120, 24), "Tab", 1, rc, true);  // not tried again
  TRectIG r(0, 0, 40, 40);
  skin.Pinta_BotonCerrarX(l.dc, r, 4);
  skin.Pinta_Menu_Checked(l.dc, TRectIG(0, 0, 20, 20), true);
  skin.InitPropiedades();
  EXPECT_EQ(skin.EstadoPropiedades, 1);  // set whatever failed
  skin.props_background_section.Pinta(l.dc, TRectIG(0, 0, 100, 50), false);
  skin.InitVColor();
  EXPECT_EQ(skin.EstadoVColor, 2);
  TDibIG out;
  EXPECT_FALSE(skin.GetCommandImage(3, "", out));
  EXPECT_FALSE(skin.GetCommandImage(3, ".campo4", out));
  EXPECT_EQ(skin.lists_arrows_GetRect_down(), TRectIG(0, 0, 0, 0));
  EXPECT_EQ(l.Pintados(), 0);
  EXPECT_EQ(rc, TRectIG(-1, -1, -1, -1));

  // One close-button picture missing: no tab is ever drawn, the masked look-up names the file.
  SkinCopiada({"x_over.png"});
  // A new object is needed, since the first one keeps its failed state even though the folder now
  // has pictures.
  TSkinVarnoxis otra;
  // No close button is asked for, yet the tab is not drawn: the tab pictures count as one set, and
  // one missing file fails them all.
  otra.Pinta_Pestanya(l.dc, TRectIG(0, 0, 120, 24), "", 1, rc, false);
  EXPECT_EQ(otra.EstadoPestanyas, 2);
  EXPECT_EQ(l.Pintados(), 0);
  std::string aviso = Ultimo_Aviso_Texto().c_str();
  // rfind from position 0 can only match at the start, so this checks the beginning of the
  // warning.
  EXPECT_EQ(aviso.rfind("Skin error: ", 0), 0u) << aviso;
  EXPECT_NE(aviso.find("symbols/skins/x_over.png"), std::string::npos) << aviso;
}

TEST_F(Skin, CheckMarksOfAnotherHeightAreNotDrawn) {
  // The shipped picture is left out of the copy so that the 24-pixel-high one made below takes its
  // place.
  std::string carpeta = SkinCopiada({"checkedbutton.png"});
  TDibIGformat bajo;
  ASSERT_TRUE(bajo.Crea(78, -24, 24, 0, nullptr, false));
  bajo.SetAllPixels(TColorIG(0x0000FF));
  DString error;
  ASSERT_TRUE(bajo.Guarda((carpeta + "/checkedbutton.png").c_str(), error, nullptr)) << error.c_str();
  TSkinVarnoxis skin;
  LienzoIDC l(40, 40);
  skin.Pinta_Menu_Checked(l.dc, TRectIG(4, 4, 30, 30), true);
  // The picture did load, so the empty canvas comes from its height being refused at drawing time,
  // not from a missing file.
  ASSERT_NE(skin.checkedbutton, nullptr);
  EXPECT_EQ(l.Pintados(), 0);
}

TEST(SkinScript, ShippedImagesAreWhatTheScriptDraws) {
  varno_test::TempDir dir;
  auto r = varno_test::Run(std::string(varno_test::Python()) + " " + varno_test::SourceDir() + "/tools/gen_skin.py " +
                           dir.path());
  ASSERT_EQ(r.status, 0);
  int n = 0;
  for (const auto& e : fs::directory_iterator(varno_test::SourceDir() + "/data/symbols/skins")) {
    // Compares whole files byte for byte, not pixels, so a different encoding of the same picture
    // fails too.
    EXPECT_EQ(ReadFile(dir.file(e.path().filename().string())), ReadFile(e.path().string())) << e.path();
    n++;
  }
  // Keeps an empty folder from passing the loop unnoticed; adding or removing a shipped picture
  // means changing this count.
  EXPECT_EQ(n, 23);
}
