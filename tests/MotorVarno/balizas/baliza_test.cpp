/*
 * Exercises one waypoint at a time, from the bytes it stores up to the icon it shows. The first
 * cases fix the exact bit and byte layouts of the 16-bit decimal number and the packed texts,
 * which the later cases then use through SetSubString and GetSubString. Copying, dragging and
 * geocode assignment are checked for what the target keeps as well as what it takes. The icon
 * cases write small bitmaps to a temporary folder and give the waypoint a parent whose file name
 * points there, which must be in place before Verifica_Carga_DIB looks for the symbol.
 */
#include "MotorVarno/balizas/baliza.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/routing/geocode.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "support/TestSupport.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {

// Copies by the block's own size, because the packed texts contain zero bytes and a plain C string
// would end at the first one.
std::string Bytes(const TBaliza& w) {
  return std::string(w.Textos_Empaquetados().Get_str_null(), (size_t)TMultipleStrStorage::Tamanyo(w.Textos_Empaquetados()));
}

}  // namespace

TEST(short_float10, CasesOfTheEncoding) {
  struct Caso {
    float x;
    int mantisa, exponente;
    uint16_t palabra;
    float valor;
  };
  // The low 12 bits hold a signed mantissa and the top 4 a signed exponent, with value = mantissa
  // / 10^exponent. So 50000, too big for 12 bits, becomes 500 (0x1F4) with exponent -2 (0xE),
  // giving 0xE1F4. In the same way -1 is -1000 (0xC18) with exponent 3, or 0x3C18. The fraction of
  // 1234.5 is lost because 12345 would not fit, and 0.00000005 is too small and becomes 0.
  const Caso casos[] = {
      {1234.5f, 1234, 0, 0x04D2, 1234},   {50000, 500, -2, 0xE1F4, 50000},
      {0.5f, 500, 3, 0x31F4, 0.5f},       {-1, -1000, 3, 0x3C18, -1},
      {0, 0, 0, 0, 0},                    {0.00000005f, 0, 0, 0, 0},
      {2047, 2047, 0, 0x07FF, 2047},      {204, 204, 0, 0x00CC, 204},
      {-25.5f, -255, 1, 0x1F01, -25.5f},
  };
  for (const Caso& c : casos) {
    short_float10 f;
    f.Set(c.x);
    EXPECT_EQ(f.w, c.palabra) << c.x;
    EXPECT_EQ(f.Mantisa(), c.mantisa) << c.x;
    EXPECT_EQ(f.Exponente(), c.exponente) << c.x;
    EXPECT_FLOAT_EQ(f.AsFloat(), c.valor) << c.x;
  }
  short_float10 m;
  m.w = 0x3C18;
  EXPECT_EQ(m.AsInt(), -1);
  m.Set(50000);
  EXPECT_EQ(m.AsInt(), 50000);
}

TEST(TMultipleStrStorage, PackedTextsAndTheirBuffer) {
  TBaliza w;
  EXPECT_TRUE(w.Textos_Empaquetados().Es_Null());
  w.SetSubString(TBaliza::TXT_LINK, "http://a.b/c");
  // One count byte, four empty texts of a single zero each, then 12 characters and their zero: 1 +
  // 4 + 13 = 18. The length is passed explicitly because the literal has zeros inside.
  EXPECT_EQ(Bytes(w), std::string("\x05\0\0\0\0http://a.b/c\0", 18));
  // A slot below the stored count reads as an empty text, while one beyond it reads as null, as
  // the checks further down show.
  EXPECT_EQ(w.GetSubString(TBaliza::TXT_NOMBRE), std::string(""));
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_LINK), "http://a.b/c");
  w.SetSubString(TBaliza::TXT_NOMBRE, "CUMBRE");
  // The source pointer lies inside the buffer that this call rewrites, so the text has to be taken
  // before the old buffer goes.
  w.SetSubString(TBaliza::TXT_SIMBOLO, w.GetSubString(TBaliza::TXT_NOMBRE));  // text of itself
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_SIMBOLO), "CUMBRE");
  // When all five texts are empty no block is kept at all, so even the name then reads as null
  // rather than "".
  w.SetAllSubStrings("", "", "", "", "");
  EXPECT_TRUE(w.Textos_Empaquetados().Es_Null());
  for (int i = 0; i < 5; i++) EXPECT_EQ(w.GetSubString(i), nullptr);
  w.SetAllSubStrings("A", "desc", nullptr, nullptr, nullptr);
  // The trailing nulls are not stored, so the count is 2 and the size 1 + 2 + 5 = 8. The literal
  // is split after \x02 because A is a hex digit and would otherwise join the escape.
  EXPECT_EQ(Bytes(w), std::string("\x02" "A\0desc\0", 8));
  EXPECT_EQ(w.GetSubString(2), nullptr);
}

TEST(TBaliza, NewWaypointAndCopy) {
  TBaliza w;
  // -9999 stands for an unknown altitude; the drag test below relies on it. The heading has its
  // own unset value, byte 255 read back as -1, and 0x3C18 is -1 in the encoding tested above.
  EXPECT_EQ(w.posicion.altura, -9999);
  EXPECT_EQ(w.simbolo, 18);
  EXPECT_EQ(w.presentacion.Rumbo_Byte(), 255);
  EXPECT_EQ(w.zoom_visible.w, 0x3C18);
  EXPECT_EQ(w.radio.w, 0);
  EXPECT_EQ(w.GetRumbo(), -1);
  // Five bits per channel drop the low three, so 0xFF comes back as 0xF8 while 0x80 and 0x40 have
  // nothing to lose.
  EXPECT_EQ(RGB555_a_Color(Color_a_RGB555(0x00FF8040)), 0x00F88040u);

  // No leg on the source keeps the target's; missing attachments and font remove the target's.
  TBaliza a, b;
  a.SetAllSubStrings("ORIGEN", "d", "Flag", "", "");
  a.flags |= FLAG_ELEM_SOLO_LECTURA;
  b.Set_Polilinea(new TPolilineaCoords(nullptr));
  b.CreateContenedor()->Anyade_Archivo("foto.jpg", "", TipoCont_Foto);
  TPolilineaCoords* propia = b.polilinea;
  b = a;
  // Compares the pointer, not the contents: the target must still own the very same leg object.
  EXPECT_EQ(b.polilinea, propia);
  EXPECT_EQ(b.contenedor, nullptr);
  EXPECT_STREQ(b.Nombre(), "ORIGEN");
  EXPECT_TRUE(b.flags & FLAG_ELEM_SOLO_LECTURA);
  // A leg on the source replaces it with a copy; attachments are copied deeply.
  a.Set_Polilinea(new TPolilineaCoords(nullptr));
  a.polilinea->Anyade_Punto(a.posicion);
  a.CreateContenedor()->Anyade_Archivo("x.wav", "aviso", TipoCont_Sonido);
  b = a;
  ASSERT_NE(b.polilinea, a.polilinea);
  EXPECT_EQ(b.polilinea->Numero_Puntos(), 1);
  ASSERT_NE(b.contenedor, nullptr);
  EXPECT_NE(b.contenedor, a.contenedor);
  EXPECT_EQ(b.contenedor->Busca(AccionCont_Sonido), DString("x.wav"));
  // A copied attachment refers back to its container, and that reference has to name the copy; one
  // still naming a's container would dangle once a is gone.
  EXPECT_EQ(b.contenedor->Archivo(0).contenedor, b.contenedor);
}

TEST(TBaliza, DragKeepsAKnownAltitudeAndGeocodeNames) {
  TBaliza w;
  w.posicion.altura = 250;
  TPuntoCoord p;
  p.lon = TPuntoCoord::Codifica(2.5);
  p.lat = TPuntoCoord::Codifica(41.5);
  // The destination carries no altitude, so the move must change the coordinates and leave the 250
  // alone.
  p.altura = -9999;
  w.Desplaza_a(p, -1);
  EXPECT_EQ(w.posicion.altura, 250);
  EXPECT_EQ(w.posicion.lat, p.lat);

  TGeoCode g;
  g.nombre = "Plaza Mayor, 1, Madrid";
  g.posicion = p;
  w = g;
  // Just the part before the first comma becomes the name.
  EXPECT_STREQ(w.Nombre(), "Plaza Mayor");
  EXPECT_EQ(w.posicion.lon, p.lon);

  DString error;
  TBaliza vacia;
  EXPECT_FALSE(vacia.Valida(error));
  EXPECT_EQ(error, DString("Error in Coordinates"));
}

TEST(TBaliza, GeocacheKinds) {
  TBaliza w;
  EXPECT_FALSE(w.IsGeoCache());
  w.SetSubString(TBaliza::TXT_SIMBOLO, "traditional cache");
  EXPECT_TRUE(w.IsGeoCache());
  TBaliza x;
  // The extension text alone is enough here, as x has no symbol yet.
  x.CreateContenedor()->Anyade_ExtGPX("groundspeak:cache");
  EXPECT_TRUE(x.IsGeoCache());
  x.SetSubString(TBaliza::TXT_SIMBOLO, "WPTNavionics0x");
  // With true, the character after the common prefix matters: the name with 0 is accepted and the
  // one with 1 is refused, though the latter passes with false.
  EXPECT_TRUE(x.IsNavionicsPOI(true));
  x.SetSubString(TBaliza::TXT_SIMBOLO, "WPTNavionics1");
  EXPECT_FALSE(x.IsNavionicsPOI(true));
  EXPECT_TRUE(x.IsNavionicsPOI(false));
}

TEST(TBaliza, BraunigerNames) {
  struct Caso {
    const char* nombre;
    float altura;
    const char* resultado;
  };
  // The name is filled with dashes to three characters and followed by the altitude in tens of
  // metres as three digits. 987 gives 98, cut and not rounded, hence "098", and 40 gives "004". A
  // four-letter name and a negative altitude leave the name as it was.
  const Caso casos[] = {{"TO", 1234, "TO-123"}, {"AB", 987, "AB-098"}, {"ABCD", 987, "ABCD"},
                        {"X", -5, "X"}, {"", 40, "---004"}};
  for (const Caso& c : casos) {
    TBaliza w;
    w.SetSubString(TBaliza::TXT_NOMBRE, c.nombre);
    w.posicion.altura = c.altura;
    w.Set_Nombre_Altura_Brauniger();
    EXPECT_STREQ(w.Nombre(), c.resultado) << c.nombre;
  }
}

TEST(TBaliza, SymbolBesideItsFileButOnlyByBareName) {
  varno_test::TempDir dir;
  std::string sub = dir.file("wpts");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + sub + "'").status, 0);
  TDibIG d;
  ASSERT_TRUE(d.Crea(4, -4, 24, 0, nullptr, false));
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("wpts/pinbal.bmp").c_str(), nullptr));
  // This bitmap really exists one level above the list, so the refusal of "../fuera" below comes
  // from the path in the symbol name and not from a missing file.
  ASSERT_TRUE(d.SaveFile_BMP(dir.file("fuera.bmp").c_str(), nullptr));
  TElementoGPS fichero(TIPO_OBJ_BALIZAS, nullptr);
  fichero.nombre = dir.file("wpts/lista.wpt").c_str();
  TBaliza w(&fichero);
  w.SetSubString(TBaliza::TXT_SIMBOLO, "pinbal");
  EXPECT_TRUE(w.Verifica_Carga_DIB());
  TBaliza x(&fichero);
  x.SetSubString(TBaliza::TXT_SIMBOLO, "../fuera");
  EXPECT_FALSE(x.Verifica_Carga_DIB());
  EXPECT_TRUE(x.presentacion.Bit(TModoPresentacion::ICONO_FALLIDO));
  EXPECT_FALSE(x.Verifica_Carga_DIB());  // remembered
}

TEST(TBaliza, AnOverlaySymbolIsBlendedOverTheSymbolOnceAndCached) {
  varno_test::TempDir dir;
  TDibIG rojo, azul;
  ASSERT_TRUE(rojo.Crea(4, -4, 24, 0, nullptr, false));
  ASSERT_TRUE(azul.Crea(4, -4, 24, 0, nullptr, false));
  // The cache keys an icon's transparency on its bottom-right pixel: white there.
  rojo.SetAllPixels(TColorIG(0x0000FF));
  // The colour value has blue in its high byte and red in its low one, so 0xFF0000 is blue.
  azul.SetAllPixels(TColorIG(0xFF0000));
  rojo.SetPixel(3, 3, TColorIG(0xFFFFFF), 255);
  azul.SetPixel(3, 3, TColorIG(0xFFFFFF), 255);
  ASSERT_TRUE(rojo.SaveFile_BMP(dir.file("pinrojo.bmp").c_str(), nullptr));
  ASSERT_TRUE(azul.SaveFile_BMP(dir.file("encima.bmp").c_str(), nullptr));
  TElementoGPS fichero(TIPO_OBJ_BALIZAS, nullptr);
  fichero.nombre = dir.file("lista.wpt").c_str();
  TBaliza sola(&fichero), a(&fichero), b(&fichero);
  sola.SetSubString(TBaliza::TXT_SIMBOLO, "pinrojo");
  for (TBaliza* w : {&a, &b}) {
    w->SetSubString(TBaliza::TXT_SIMBOLO, "pinrojo");
    w->SetSubString(TBaliza::TXT_SIMBOLO_OVERLAY, "encima");
  }
  // The plain symbol is loaded first, so its cached picture already exists when the composites are
  // built and would show any blending done in place.
  ASSERT_TRUE(sola.Verifica_Carga_DIB());
  ASSERT_TRUE(a.Verifica_Carga_DIB());
  ASSERT_TRUE(b.Verifica_Carga_DIB());
  int i;
  TStringNomFitx f;
  ASSERT_TRUE(a.GetIcon(i, f));
  // The symbol keeps its own picture; the composite, opaque overlay over it, is one cached icon.
  ASSERT_TRUE(sola.GetIcon(i, f));
  EXPECT_EQ(std::string(f.nom_fitx_sinext().c_str()), "pinrojo");
  TStringNomFitx fa, fb;
  a.GetIcon(i, fa);
  b.GetIcon(i, fb);
  // The composite gets a name of its own, "pinrojo_0", so it cannot be mistaken for the plain
  // symbol in the cache.
  EXPECT_EQ(std::string(fa.nom_fitx_sinext().c_str()), "pinrojo_0");
  EXPECT_TRUE(fa == fb);
  EXPECT_EQ(a.icono, b.icono);
  // Pixel (1, 1) is away from the white corner that marks transparency. The limits 250 and 5 leave
  // room for rounding in the blend, while the plain symbol must still be exactly 255.
  EXPECT_GE(a.icono->dib.GetPixel(1, 1).Azul(), 250);
  EXPECT_LE(a.icono->dib.GetPixel(1, 1).Rojo(), 5);
  EXPECT_EQ(sola.icono->dib.GetPixel(1, 1).Rojo(), 255);
}
