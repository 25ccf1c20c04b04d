/*
 * Pins the exact results of colour words: reading texts and names, channel arithmetic, references
 * to system colours, 16-bit packing and the running mean. A word holds red in its low byte, then
 * green and blue, with alpha or a system reference in the top byte, so most expected values look
 * reversed beside their RRGGBB texts. The list of default colours and its index are static state,
 * which is why the tests on them use a fixture that clears both.
 */
#include "ModulosComunes/dibujo/colores_idc.h"

#include <gtest/gtest.h>
#include <wx/colour.h>

#include <string>

#include "ModulosComunes/texto/DGstring.h"

namespace {
// The default list is process-wide: each test starts from its own text.
struct ListaPredeterminados : ::testing::Test {
  // Both resets are needed, since reading a new list leaves the index where it was.
  void TearDown() override {
    TColoresIG::Lee_Predeterminados("");
    TColoresIG::num_predeterminado_select = 0;
  }
};
}  // namespace

TEST(TColorIG, HexTextsAndNames) {
  int alpha = -1;
  TColorIG c;
  c.DecodeFromString("80FF0000", &alpha);
  EXPECT_EQ(alpha, 0x80);
  EXPECT_EQ(c.color, 0x0000FFu);
  c.DecodeFromString("80FF0000");  // no pointer: the alpha pair is only skipped
  EXPECT_EQ(c.color, 0x0000FFu);
  // Six digits are read as RRGGBB and swapped into the word, so FF8000 becomes 0x0080FF. The
  // shorter "#12" stays a plain number, 0x000012, and a null text gives mid grey.
  const struct {
    const char* texto;
    uint32_t esperado;
  } casos[] = {{"#00FF00", 0x00FF00}, {"#FF8000", 0x0080FF}, {nullptr, 0x777777}, {"  #12 ", 0x000012},
               {"", 0}, {"ABCDEF", 0xEFCDAB}};
  for (const auto& k : casos) {
    c.DecodeFromString(k.texto);
    EXPECT_EQ(c.color, k.esperado) << (k.texto ? k.texto : "null");
  }

  // A name that is not found returns false and leaves the colour of the last successful call.
  TColorIG n(0x123456);
  EXPECT_TRUE(n.Lee_StrNom("dark blue"));
  EXPECT_EQ(n.color, 0x770000u);
  EXPECT_TRUE(n.Lee_StrNom("CYAN"));
  EXPECT_EQ(n.color, (uint32_t)TColoresIG::LtCyan);
  EXPECT_TRUE(n.Lee_StrNom("Dark Gray"));
  EXPECT_EQ(n.color, (uint32_t)TColoresIG::Gray);
  EXPECT_FALSE(n.Lee_StrNom("Orange"));
  EXPECT_EQ(n.color, (uint32_t)TColoresIG::Gray);
}

TEST(TColorIG, Arithmetic) {
  // Black and white both turn into mid grey instead of into each other, while pure red gives its
  // full complement.
  auto neg2 = [](uint32_t v) {
    TColorIG c(v);
    c.Negative2();
    return c.color;
  };
  EXPECT_EQ(neg2(0x000000), 0x777777u);
  EXPECT_EQ(neg2(0xFFFFFF), 0x777777u);
  EXPECT_EQ(neg2(0x0000FF), 0xFFFF00u);
  // Only the low 24 bits are inverted; the top byte 0x12 stays.
  TColorIG n(0x12345678);
  n.Negative();
  EXPECT_EQ(n.color, 0x12CBA987u);

  EXPECT_EQ(TColorIG(0x0000FF).OppositeBW(), TColoresIG::White);  // int(255 * 0.3) = 76 < 128
  EXPECT_EQ(TColorIG(0x00FFFF).OppositeBW(), TColoresIG::Black);

  // Scaling and adding leave alpha alone and stop each channel at 255: 0x80 * 2 and 0xFE + 10 both
  // end as 0xFF.
  TColorIG m(0x80406020);
  m.MultiplicaPor(2.0f);
  EXPECT_EQ(m.color, 0x8080C040u);
  TColorIG capado(0x00FF8010);
  capado.MultiplicaPor(2.0f);
  EXPECT_EQ(capado.color, 0x00FFFF20u);
  TColorIG s(0x7F10F0FE);
  s.SumaPor(10);
  EXPECT_EQ(s.color, 0x7F1AFAFFu);

  // 255 * 128 >> 8 is 127, hence 0x7F. An opaque colour has to pass unchanged, as the same sum
  // would turn 0x12 into 0x11.
  TColorIG p(0x80FFFFFF);
  p.Set_Premultiplied();
  EXPECT_EQ(p.color, 0x807F7F7Fu);
  TColorIG opaco(0xFF123456);
  opaco.Set_Premultiplied();
  EXPECT_EQ(opaco.color, 0xFF123456u);
  TColorIG plano(0x00123456);
  plano.Set_Premultiplied();
  EXPECT_EQ(plano.color, 0u);  // a plain colour has alpha 0
  p.Cancel_Premultiplied();
  EXPECT_EQ(p.color, 0x80FDFDFDu);  // 127 * (255 / 128) truncated

  // MediaGris truncates each term before adding: 14 + 18 + 1 = 33. The quick form has weights
  // adding up to 32 and shifts once at the end: 1120 >> 5 = 35.
  TColorIG g(0x102030);  // red 0x30, green 0x20, blue 0x10
  EXPECT_EQ(g.MediaGris(), (int)(0x30 * 0.3) + (int)(0x20 * 0.59) + (int)(0x10 * 0.11));
  EXPECT_EQ(g.MediaGrisQuick(), (11 * 0x30 + 16 * 0x20 + 5 * 0x10) >> 5);
  TColorIG ir(0x7F112233);
  ir.Invierte_Rojo_Azul();
  EXPECT_EQ(ir.color, 0x7F332211u);
  TColorIG r;
  for (int i = 0; i < 50; i++) {
    r.SetRandom();
    EXPECT_LT(r.Rojo(), 255);
    EXPECT_EQ(r.Alpha(), 0);
  }

  // Alpha is compared like the other channels. The tolerance applies to each channel and not to
  // their sum: differences of 1, 1 and 2 pass with 2, a single 3 does not.
  EXPECT_FALSE(Compara_Colores(0x01000000, 0x00000000, 0));
  EXPECT_TRUE(Compara_Colores(0x01000000, 0x00000000, 1));
  EXPECT_TRUE(Compara_Colores(0x00101010, 0x000F1112, 2));
  EXPECT_FALSE(Compara_Colores(0x00101010, 0x000F1113, 2));
}

TEST(TColorIG, SystemColours) {
  TColorIG c;
  // A reference is 0x80 plus the index in the top byte: 15 gives 0x8F.
  c.LeeColorSistemaWin(15);
  EXPECT_EQ(c.color, 0x8F000000u);
  DString nombre("x");
  c.GetColorName(nombre);
  EXPECT_STREQ(nombre.c_str(), "COLOR_BTNFACE");
  c.DescodificaColorSistema();
  EXPECT_EQ(c.color, 0xF0F0F0u);

  // Where no name is known the text keeps its "x". The last row stays a colour although its top
  // byte is 15.
  const struct {
    uint32_t palabra, color;
    const char* nombre;
  } casos[] = {
      {0x84000000, 0xF0F0F0, "COLOR_MENU"},     {0x85000000, 0xFFFFFF, "COLOR_WINDOW"},
      {0x87000000, 0x000000, "COLOR_MENUTEXT"}, {0x88000000, 0x000000, "COLOR_WINDOWTEXT"},
      {0x8D000000, 0xFF9933, "COLOR_HIGHLIGHT"}, {0x8E000000, 0xFFFFFF, "COLOR_HIGHLIGHTTEXT"},
      {0x83000000, 0x0000FF, "x"},              // a reference without a value of its own
      {0x32000000, 0x0000FF, "x"},              // 50 without bit 31 still counts
      {0x40000000, 0x40000000, "x"},            // 64: a translucent colour, not a reference
      {0xB3000000, 0xB3000000, "x"},            // 51 with bit 31: not one either
      {0x0FFFFFFF, 0x0FFFFFFF, "x"},
  };
  for (const auto& k : casos) {
    TColorIG s(k.palabra);
    DString n("x");
    // The name has to be asked for first, because decoding overwrites the reference with the
    // colour.
    s.GetColorName(n);
    EXPECT_STREQ(n.c_str(), k.nombre) << std::hex << k.palabra;
    s.DescodificaColorSistema();
    EXPECT_EQ(s.color, k.color) << std::hex << k.palabra;
  }
}

TEST(TColorIG, SixteenBitValuesAndToolkitColours) {
  TColorIG c(0x00F8FCF8);  // blue F8, green FC, red F8
  EXPECT_EQ(c.Col16bits(565), 0xFFFF);
  EXPECT_EQ(c.Col16bits(555), 0x7FFF);
  // A format of -1 packs as 555 does.
  EXPECT_EQ(c.Col16bits(-1), 0x7FFF);
  EXPECT_EQ(TColorIG(0x0000F8).Col16bits(565), 0xF800);
  EXPECT_EQ(TColorIG(0x0000F8).Col16bits(555), 0x7C00);
  EXPECT_EQ(TColorIG(0x00FC00).Col16bits(565), 0x07E0);

  TColorIG16 v(0xFFFF);
  v.MultiplicaPor8(128);
  // The masks drop bits shifted into a neighbour: green 0x07E0 halved is 0x03F0, whose bit 0x10
  // belongs to blue.
  EXPECT_EQ(v.valor, (0x001F * 128 >> 8 & 0x001F) | (0x07E0 * 128 >> 8 & 0x07E0) | (0xF800 * 128 >> 8 & 0xF800));
  v.DividePor8(128);
  EXPECT_EQ(v.valor, 0xF7DE);  // 15*2, 31*2, 15*2: the low bit is lost on the way
  // A factor of 255 counts as whole, where plain scaling would take blue from 20 to 19, and a
  // divisor of 0 is ignored.
  TColorIG16 intacto(0x1234);
  intacto.MultiplicaPor8(255);
  intacto.DividePor8(0);
  EXPECT_EQ(intacto.valor, 0x1234);

  wxColour w = TColorIG(0x7F563412);
  EXPECT_EQ(w.Red(), 0x12);
  EXPECT_EQ(w.Green(), 0x34);
  EXPECT_EQ(w.Blue(), 0x56);
  // Set clears the old top byte, even though the toolkit's colour is opaque.
  TColorIG d(0xFF000000);
  d.Set(wxColour(1, 2, 3));
  EXPECT_EQ(d.color, 0x030201u);
}

TEST_F(ListaPredeterminados, CycleReadAndWrite) {
  // List entries are plain hexadecimal words without the red and blue swap of DecodeFromString, so
  // FF0000 is blue here. The fourth call below wraps round to the first entry.
  TColoresIG::Lee_Predeterminados("FF0000,00FF00,0000FF");
  TColoresIG::num_predeterminado_select = 0;
  const uint32_t esperados[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000};
  for (uint32_t e : esperados) EXPECT_EQ(TColoresIG::Siguiente_Color_Predeterminado().color, e);
  DString t;
  TColoresIG::Guarda_Prederminados(t);
  EXPECT_STREQ(t.c_str(), "FF0000,00FF00,0000FF");

  std::string veinte;
  // The decimal digits are read back as hexadecimal, so entry 15, "0x115", is 0x115. Entries past
  // the sixteenth are dropped.
  for (int i = 0; i < 20; i++) veinte += (i ? ",0x" : "0x") + std::to_string(100 + i);
  TColoresIG::Lee_Predeterminados(veinte.c_str());
  EXPECT_EQ(TColoresIG::num_colores_predeterminados, 16);
  EXPECT_EQ(TColoresIG::predeterminados[15].color, 0x115u);
  // The index was at 1: it goes on from there.
  EXPECT_EQ(TColoresIG::Siguiente_Color_Predeterminado().color, 0x101u);

  TColoresIG::Lee_Predeterminados("FFFFFF,00FF00");
  TColoresIG::num_predeterminado_select = 0;
  // White is passed over on every round, so both calls give the only other colour.
  EXPECT_EQ(TColoresIG::Siguiente_Color_Predeterminado_NoW().color, 0x00FF00u);
  EXPECT_EQ(TColoresIG::Siguiente_Color_Predeterminado_NoW().color, 0x00FF00u);

  TColoresIG::Lee_Predeterminados("");
  EXPECT_EQ(TColoresIG::num_colores_predeterminados, 0);
  TColoresIG::Guarda_Prederminados(t);
  EXPECT_STREQ(t.c_str(), "");
  EXPECT_EQ(TColoresIG::Siguiente_Color_Predeterminado().Alpha(), 0);  // a random colour
}

TEST(TMediaColores, MeanAndSpread) {
  TMediaColores m;
  EXPECT_EQ(m.Media().color, 0u);
  EXPECT_EQ(m.Varianza(), 0);
  m.Anyade(0x000010);
  m.Anyade(0x102031);
  // Each channel is averaged and truncated by itself: (0x10 + 0x31) / 2 = 0x20.
  EXPECT_EQ(m.Media().color, 0x081020u);
  m.AnyadeVarianza(0x000000, 0x030201);  // 1 + 4 + 9
  m.AnyadeVarianza(0x000000, 0x000000);
  // Squared differences are averaged per channel in whole numbers, then over the three channels:
  // (0 + 2 + 4) / 3 = 2.
  EXPECT_EQ(m.Varianza(), (1 / 2 + 4 / 2 + 9 / 2) / 3);
}
