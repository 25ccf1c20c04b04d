// The encodings of one waypoint: own text lines, OziExplorer lines, GPX items, stream
// records and plug-in records, each read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/mapas/datos_plugin.h"

namespace {

// Text getters may return null for a text that is not there, and building a std::string from null
// is undefined. Null becomes "" here, so the comparisons below treat a missing text and an empty
// one as the same.
std::string Str(const char* t) { return t ? t : ""; }

// Takes latitude before longitude, while TPuntoGrados takes longitude first, so the two are
// swapped on the way in. The altitude is stored after the position, so that assigning the position
// cannot replace it.
TBaliza Baliza(const char* nombre, double lat, double lon, float alt) {
  TBaliza b;
  b.SetSubString(TBaliza::TXT_NOMBRE, nombre);
  b.posicion = TPuntoGrados(lon, lat, 0);
  b.posicion.altura = alt;
  return b;
}

// With extendido false the result is the W line alone; with true, the "w" and "t" lines follow it
// when the waypoint has something to put in them. Each line ends in CR LF, which the callers strip
// before handing a single line to a reader.
std::string Lineas(const TBaliza& b, bool extendido) {
  DString t;
  b.Grava_Linea_WPT(t, 1, -1, extendido);
  return t.c_str();
}

// Keeps the waypoint settings a test changes.
struct AjustesBalizas {
  // The settings are read when the object is built, so it has to be declared before the first
  // change to Config.
  uint32_t fondo = Config.balizas.Color_Fondo.GetColor(), texto = Config.balizas.Balizas_Color.GetColor();
  bool transp = Config.balizas.Texto_Transp;
  // A failed ASSERT returns from the test at once. Restoring in the destructor covers that exit
  // too, so changed colours do not reach the tests that run later in the same process.
  ~AjustesBalizas() {
    Config.balizas.Color_Fondo = TColorIG(fondo);
    Config.balizas.Balizas_Color = TColorIG(texto);
    Config.balizas.Texto_Transp = transp;
  }
};

}  // namespace

TEST(BalizaWPT, WLineGoldenFormsAndReadBack) {
  std::string g = TPuntoGrados::CharGrados();
  TBaliza b = Baliza("AB", 45, -22.5, -9999);
  b.SetSubString(TBaliza::TXT_DESCRIPCION, "peak, north");
  // The short name is filled up to six characters with "_", the sign of a coordinate becomes its
  // hemisphere letter (-22.5 gives W 22.5) and the comma is written as %2C. A waypoint without a
  // time gets the date 27-MAR-62, which has to read back as 0 seconds, not as a real date.
  EXPECT_EQ(Lineas(b, false), "W  AB____ A 45.00000000" + g + "N 22.50000000" + g +
                                  "W 27-MAR-62 00:00:00 -9999.000000 peak%2C north\r\n");

  TBaliza r;
  DString error;
  ASSERT_TRUE(r.Lee_Linea_WPT(DString(Lineas(b, false).c_str()), -1, error, 1));
  EXPECT_EQ(Str(r.Nombre()), "AB");
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_DESCRIPCION)), "peak, north");
  EXPECT_EQ(r.posicion.altura, -9999);
  EXPECT_EQ(r.tiempo.segs, 0);
  EXPECT_EQ(r.posicion, b.posicion);

  // A time, an altitude, a name with a space and an empty name.
  TBaliza t = Baliza("TOP ONE", -10, 20, 1234.5f);
  t.tiempo = 1588748889;  // 2020-05-06 07:08:09 UTC
  std::string l = Lineas(t, false);
  // A blank in a name is written as "_", since blanks separate the fields of the line. Seven
  // characters need no filling, so nothing is added after TOP_ONE.
  EXPECT_NE(l.find(" TOP_ONE A "), std::string::npos) << l;
  EXPECT_NE(l.find(" 06-MAY-2020 07:08:09 1234.500000 \r\n"), std::string::npos) << l;
  ASSERT_TRUE(r.Lee_Linea_WPT(DString(l.c_str()), -1, error, 1));
  EXPECT_EQ(Str(r.Nombre()), "TOP ONE");
  EXPECT_EQ(r.tiempo.segs, 1588748889);
  EXPECT_FLOAT_EQ(r.posicion.altura, 1234.5f);
  // r still holds "peak, north" from the earlier read, so this also shows that a line without a
  // description clears the old one.
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_DESCRIPCION)), "");

  // Long texts are written whole; a tab in a name does not split its field.
  std::string largo(12000, 'd');
  TBaliza lg = Baliza("A\tB", 1, 1, 5);
  lg.SetSubString(TBaliza::TXT_DESCRIPCION, largo.c_str());
  ASSERT_TRUE(r.Lee_Linea_WPT(DString(Lineas(lg, false).c_str()), -1, error, 1));
  EXPECT_EQ(Str(r.Nombre()), "A B");
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_DESCRIPCION)), largo);

  // A real "_" and the blanks a description has read back as they were.
  TBaliza u = Baliza("A_B  C", 1, 1, 5);
  u.SetSubString(TBaliza::TXT_DESCRIPCION, " two  words\tend ");
  ASSERT_TRUE(r.Lee_Linea_WPT(DString(Lineas(u, false).c_str()), -1, error, 1));
  EXPECT_EQ(Str(r.Nombre()), "A_B  C");
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_DESCRIPCION)), " two  words\tend ");

  TBaliza v = Baliza("", 1, 1, 5);
  EXPECT_EQ(Lineas(v, false).substr(0, 10), "W  ______ ");
  ASSERT_TRUE(r.Lee_Linea_WPT(DString(Lineas(v, false).c_str()), -1, error, 1));
  EXPECT_EQ(Str(r.Nombre()), "");
  // The word VOID is a second way to write an empty name. The plain double blank in this
  // hand-written description shrinks to one, whereas the double blank written by Grava_Linea_WPT
  // above survived, so the writer has to encode the blanks it wants kept.
  ASSERT_TRUE(r.Lee_Linea_WPT(DString(("W  VOID A 1" + g + "N 1" + g + "E 01-JAN-2001 00:00:00 3 two  words").c_str()),
                              -1, error, 1));
  EXPECT_EQ(Str(r.Nombre()), "");
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_DESCRIPCION)), "two words");

  // Seven words: the name is the third one and nothing after the position is read.
  r.posicion.altura = 77;
  ASSERT_TRUE(r.Lee_Linea_WPT(DString(("W 1 SEVEN A 3" + g + "S 4" + g + "E 9").c_str()), -1, error, 1));
  EXPECT_EQ(Str(r.Nombre()), "SEVEN");
  EXPECT_NEAR(r.posicion.Lat(), -3, 1e-7);
  EXPECT_EQ(r.posicion.altura, 77);

  // The message is emptied by hand before each bad line, or the text of the first failure would
  // still be there for the second check. The second call passes 0 as its last argument instead of
  // 1 and has to fail without any message.
  error = "";
  EXPECT_FALSE(r.Lee_Linea_WPT(DString("W  AB A 1N 2E x"), -1, error, 1));
  EXPECT_STREQ(error.c_str(), "Error in WPT file");
  error = "";
  EXPECT_FALSE(r.Lee_Linea_WPT(DString("W  AB QQ 400000.0 200.0 01-JAN-01 00:00:00 0"), -1, error, 0));
  EXPECT_EQ(error.strlen(), 0);
}

TEST(BalizaWPT, PresentationLineFieldsAndWhenItIsLeftOut) {
  AjustesBalizas guarda;
  TBaliza r;
  // The heading is stored in one byte at two degrees a step, so field 90 becomes 45. The last
  // field is kept in tens in bits 24 to 27, so 50 becomes 5.
  r.Lee_Linea_WPT_Ext(DString("w ,0,0.0,16777215,255,1,39,,0.0,0,90,50"));
  EXPECT_EQ(r.presentacion.Rumbo_Byte(), 45);
  EXPECT_EQ((r.presentacion.w >> 24) & 0xF, 5u);
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_SIMBOLO)), "");

  // Every field written is read back.
  TBaliza b = Baliza("X", 1, 2, 3);
  b.SetSubString(TBaliza::TXT_SIMBOLO, "Flag");
  b.SetSubString(TBaliza::TXT_LINK, "https://example.org/a");
  b.presentacion.Set_Posicion_Texto(3);
  // Only the low byte, which holds what is shown, is replaced; the label place and the other
  // settings share the same word and must be kept. 0x13 appears as 19 in the seventh field of the
  // line.
  b.presentacion.w = (b.presentacion.w & ~0xFFu) | 0x13;
  b.presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, false);
  b.presentacion.Set_Rumbo_Byte(100);
  b.zoom_visible.Set(5000);
  b.radio.Set(150);
  // Both colours have the low three bits of each channel clear, so five bits a channel hold them
  // exactly. They come out as 1056816 (0x102030) and 63488 (0x00F800), background first; a colour
  // using the lower bits would not return unchanged.
  b.color_fondo = Color_a_RGB555(0x102030);
  b.color_texto = Color_a_RGB555(0x00F800);
  std::string l = Lineas(b, true);
  size_t p = l.find("\r\nw ");
  ASSERT_NE(p, std::string::npos) << l;
  std::string w = l.substr(p + 2);
  EXPECT_EQ(w, "w Flag,3,5000.0,1056816,63488,0,19,https://example.org/a,150.0,0,200,0\r\n");
  TBaliza c;
  c.Lee_Linea_WPT_Ext(DString(w.substr(0, w.size() - 2).c_str()));
  EXPECT_EQ(Str(c.GetSubString(TBaliza::TXT_SIMBOLO)), "Flag");
  EXPECT_EQ(Str(c.GetSubString(TBaliza::TXT_LINK)), "https://example.org/a");
  EXPECT_EQ(c.presentacion.w & 0xFF, 0x13u);
  EXPECT_EQ(c.presentacion.Posicion_Texto(), 3);
  EXPECT_FALSE(c.presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE));
  EXPECT_EQ(c.presentacion.Rumbo_Byte(), 100);
  EXPECT_EQ(c.zoom_visible.w, b.zoom_visible.w);
  EXPECT_EQ(c.radio.w, b.radio.w);
  EXPECT_EQ(c.color_fondo, b.color_fondo);
  EXPECT_EQ(c.color_texto, b.color_texto);

  // Numbers a decimal float cannot take are refused, not looped on.
  c.Lee_Linea_WPT_Ext(DString("w ,0,1e999,0,0,1,39,,nan,0,-1,0"));
  EXPECT_EQ(c.zoom_visible.w, 0);
  EXPECT_EQ(c.radio.w, 0);

  // A presentation byte 0 resets the whole word, heading and radar included.
  c.Lee_Linea_WPT_Ext(DString("w ,2,0,0,0,1,0,,0,0,90,50"));
  TModoPresentacion d;
  d.Default();
  EXPECT_EQ(c.presentacion.w, d.w);

  // A default waypoint leaves the line out, also when its stored colours lose the low bits of
  // the settings: a file saved again stays as it was.
  Config.balizas.Texto_Transp = true;
  // White is stored as 0xF8F8F8 and 0xFF as 0xF8, so comparing a stored colour with the full
  // setting would always find a difference and write a needless "w" line. The second pair of
  // settings has no low bits to lose and covers the plain case.
  Config.balizas.Color_Fondo = TColorIG(0x00FFFFFF);
  Config.balizas.Balizas_Color = TColorIG(0x000000FF);
  TBaliza blanco = Baliza("D", 1, 1, 1);
  EXPECT_EQ(Lineas(blanco, true), Lineas(blanco, false));
  Config.balizas.Color_Fondo = TColorIG(0x00F8F8F8);
  Config.balizas.Balizas_Color = TColorIG(0x000000F8);
  TBaliza limpio = Baliza("D", 1, 1, 1);
  EXPECT_EQ(Lineas(limpio, true), Lineas(limpio, false));
  // Heading byte 0 is a heading in its own right and not the default, so this single change is
  // enough to bring the "w" line back.
  limpio.presentacion.Set_Rumbo_Byte(0);
  EXPECT_NE(Lineas(limpio, true).find("\r\nw "), std::string::npos);
}

TEST(BalizaWPT, FontLineAndCompactLine) {
  TBaliza b = Baliza("F", 1, 1, 1);
  b.fuente = new TFontIG();
  std::strcpy(b.fuente->logfont.lfFaceName, "DejaVu Sans");
  b.fuente->logfont.lfHeight = -14;
  b.fuente->logfont.lfItalic = 1;
  b.fuente->logfont.lfPitchAndFamily = 34;
  b.fuente->logfont.lfWeight = 700;
  std::string l = Lineas(b, true);
  size_t p = l.find("\r\nt ");
  ASSERT_NE(p, std::string::npos);
  std::string t = l.substr(p + 2);
  EXPECT_EQ(t, "t \"DejaVu Sans\",-14,1,0,34, 700\r\n");
  TBaliza c;
  c.Lee_Linea_WPT_Ext(DString(t.substr(0, t.size() - 2).c_str()));
  ASSERT_NE(c.fuente, nullptr);
  EXPECT_STREQ(c.fuente->logfont.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(c.fuente->logfont.lfHeight, -14);
  EXPECT_EQ(c.fuente->logfont.lfItalic, 1);
  EXPECT_EQ(c.fuente->logfont.lfPitchAndFamily, 34);
  EXPECT_EQ(c.fuente->logfont.lfWeight, 700);

  // The compact line, read back.
  TBaliza m = Baliza("Hut, old", 42.25, 1.5, -5000);
  m.SetSubString(TBaliza::TXT_DESCRIPCION, "line1\r\nline2");
  m.SetSubString(TBaliza::TXT_SIMBOLO, "Lodge");
  m.presentacion.w = (m.presentacion.w & ~0xFFu) | 0x05;
  DString s;
  m.Grava_Linea_m(s, 1);
  std::string ms = s.c_str();
  // Commas separate the fields and a line break would end the record, so both are written as %
  // codes inside the texts. The blank in the name stays a blank here, unlike in the W line.
  EXPECT_EQ(ms.substr(0, 30), "m,Hut%2C old,line1%0D%0Aline2,") << ms;
  EXPECT_NE(ms.find(",-9999.000000,Lodge,"), std::string::npos) << ms;
  TBaliza n;
  DString error;
  ASSERT_TRUE(n.Lee_Linea_m(DString(ms.substr(0, ms.size() - 2).c_str()), -1, error, 1));
  EXPECT_EQ(Str(n.Nombre()), "Hut, old");
  EXPECT_EQ(Str(n.GetSubString(TBaliza::TXT_DESCRIPCION)), "line1\r\nline2");
  EXPECT_EQ(Str(n.GetSubString(TBaliza::TXT_SIMBOLO)), "Lodge");
  EXPECT_EQ(n.posicion, m.posicion);
  EXPECT_EQ(n.posicion.altura, -9999);
  EXPECT_EQ(n.presentacion.w & 0xFF, 5u);
  EXPECT_FALSE(n.Lee_Linea_m(DString("m,a,b,A,1N"), -1, error, 1));
  EXPECT_STREQ(error.c_str(), "Error in WPT file");

  // Attachment lines: a refused line leaves no container behind.
  TBaliza at;
  EXPECT_FALSE(at.Lee_Linea_Contenedor(DString("x nothing")));
  EXPECT_EQ(at.contenedor, nullptr);
  EXPECT_TRUE(at.Lee_Linea_Contenedor(DString("a photo.jpg,0")));
  ASSERT_NE(at.contenedor, nullptr);
  EXPECT_EQ(at.contenedor->Numero_Archivos(), 1);

  // Several lines at once: the answer is the W line's.
  TFicheroQRBdatos f(mfLectura | mfBinario, "", 0);
  TBaliza w;
  ASSERT_TRUE(w.Lee_Linea_WPT_W_w(DString(Lineas(b, true).c_str()), f, -1, error, 1));
  EXPECT_EQ(Str(w.Nombre()), "F");
  ASSERT_NE(w.fuente, nullptr);
  EXPECT_EQ(w.fuente->logfont.lfWeight, 700);
  // An "e" line: the attached element follows in the file.
  const char bloque[] = "<gpxx:Extra a=\"1\"><gpxx:V>2</gpxx:V></gpxx:Extra>\r\nee\r\n";
  // The size leaves out the zero that ends the literal, so the file finishes right after the
  // closing "ee" line.
  TFicheroQRBdatos fe(mfLectura | mfBinario, bloque, (int)sizeof bloque - 1);
  TBaliza e;
  ASSERT_TRUE(e.Lee_Linea_WPT_W_w(DString((Lineas(b, false) + "e\r\n").c_str()), fe, -1, error, 1));
  ASSERT_NE(e.contenedor, nullptr);
  EXPECT_TRUE(e.contenedor->Busca_ExtGPXtag("gpxx:Extra"));
}

TEST(BalizaOZI, FieldsAltitudeMarkAndShortLines) {
  struct Caso {
    const char* linea;
    bool ok;
    const char* nombre;
    const char* desc;
    float altura;
  };
  const Caso casos[] = {
      // The format's "no altitude" mark, a real altitude in feet, no altitude field.
      {"1,CAMP,41.123456,-2.500000,,0,1,3,0,65535,camp site,0,0,0,-777,6,0,17", true, "CAMP",
       "camp site", -9999},
      {"2,TOP,41.1,-2.5,,0,1,3,0,65535,,0,0,0,1000,6,0,17", true, "TOP", "", 304.8f},
      {"3,LOW,41.1,-2.5,,0,1,3,0,65535,x,0,0,0", true, "LOW", "x", -9999},
      // Four to ten fields: no description.
      {"4,SHORT,1,2", true, "SHORT", "", -9999},
      {"5,TEN,1,2,,0,1,3,0,65535", true, "TEN", "", -9999},
      {"6,BAD,1", false, "", "", 0},
  };
  for (const Caso& c : casos) {
    TBaliza b;
    DString error;
    bool ok = b.Lee_OZI(DString(c.linea), -1, error);
    ASSERT_EQ(ok, c.ok) << c.linea;
    if (!ok) {
      EXPECT_STREQ(error.c_str(), "Error in OziExplorer waypoint format");
      continue;
    }
    EXPECT_EQ(Str(b.Nombre()), c.nombre);
    EXPECT_EQ(Str(b.GetSubString(TBaliza::TXT_DESCRIPCION)), c.desc);
    EXPECT_NEAR(b.posicion.altura, c.altura, 1e-3) << c.linea;
    EXPECT_FALSE(b.presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE));
  }
  TBaliza b;
  DString error;
  ASSERT_TRUE(b.Lee_OZI(DString("1,P,-33.5,151.25,,0,1,4,255,65280,d,2,0,120,0,9,1"), -1, error));
  EXPECT_NEAR(b.posicion.Lat(), -33.5, 1e-6);
  EXPECT_NEAR(b.posicion.Lon(), 151.25, 1e-6);
  EXPECT_EQ(b.presentacion.w & 0xFF, 5u);      // display code 4: name and symbol
  EXPECT_EQ(b.presentacion.Posicion_Texto(), 3);  // pointer 2
  EXPECT_EQ(b.color_texto, Color_a_RGB555(255));
  EXPECT_EQ(b.color_fondo, Color_a_RGB555(65280));
  EXPECT_FLOAT_EQ(b.radio.AsFloat(), 120);
  ASSERT_NE(b.fuente, nullptr);
  // The font size 9 becomes a height of 18, and the 1 in the field after it a weight of 33.
  EXPECT_EQ(b.fuente->logfont.lfHeight, 18);
  EXPECT_EQ(b.fuente->logfont.lfWeight, 33);
  EXPECT_EQ(b.contenedor, nullptr);

  // Field 5 is the date as a day count; an empty one leaves no time.
  TBaliza fecha;
  // The whole part counts days from 30 December 1899: 44361 - 25569 = 18792 days after 1970, or
  // 1623628800 seconds. The fraction 0.4309028 of a day adds about 37230 seconds, giving
  // 1623666030. Seven decimals are good to about a hundredth of a second, well inside the
  // tolerance.
  ASSERT_TRUE(fecha.Lee_OZI(DString("1,F,41,2,44361.4309028,0,1,3,0,65535,,0,0,0,-777"), -1, error));
  EXPECT_NEAR(fecha.tiempo.segs, 1623666030, 0.5);
  EXPECT_EQ(b.tiempo.segs, 0);

  // Past twenty fields the attachments read the rest of the line.
  TBaliza a;
  ASSERT_TRUE(a.Lee_OZI(DString("1,A,1,2,,0,1,3,0,65535,,0,0,0,-777,6,0,17,0,10.0,2,,,sound.wav"), -1, error));
  ASSERT_NE(a.contenedor, nullptr);
  EXPECT_EQ(a.contenedor->Numero_Archivos(), 1);
  TBaliza sin;
  // The same line with nothing after the last comma: an empty file name must not create a
  // container.
  ASSERT_TRUE(sin.Lee_OZI(DString("1,A,1,2,,0,1,3,0,65535,,0,0,0,-777,6,0,17,0,10.0,2,,,"), -1, error));
  EXPECT_EQ(sin.contenedor, nullptr);
}

TEST(BalizaGPX, ItemWrittenAndReadBack) {
  TBaliza b = Baliza("Fuente <1> & co", 41.123456, -2.654321, -9999);
  b.SetSubString(TBaliza::TXT_DESCRIPCION, "agua");
  b.SetSubString(TBaliza::TXT_SIMBOLO, "Drinking Water");
  b.SetSubString(TBaliza::TXT_LINK, "https://example.org/f");
  b.tiempo = 1588748889;
  TItemXML raiz("gpx");
  DString error;
  ASSERT_TRUE(b.Guarda_GPX(raiz, "wpt", error));
  EXPECT_EQ(error.strlen(), 0);
  TItemXML& w = raiz[0];
  EXPECT_STREQ(w.nombre.c_str(), "wpt");
  EXPECT_EQ(w.CuentaItems("ele"), 0);  // unknown altitude
  std::string orden;
  for (int i = 0; i < w.Numero(); i++) orden += std::string(w[i].nombre.c_str()) + " ";
  // The order of the elements matters, because the GPX schema defines them as a sequence; a file
  // with the same elements in another order would not validate. The latitude and longitude come
  // first.
  EXPECT_EQ(orden, "lat lon time name desc link sym ");

  TBaliza r;
  int encontrado = 0;
  bool sin_simbolo = true, ext = false;
  for (int i = 0; i < w.Numero(); i++) r.Lee_SubItem_GPX(w[i], encontrado, sin_simbolo, ext, -1, -1);
  // This is not a count of the subitems, although there are seven: further down an extensions
  // element and a point, two subitems, give 6. The value tells which essential parts were found.
  EXPECT_EQ(encontrado, 7);
  EXPECT_FALSE(sin_simbolo);
  EXPECT_FALSE(ext);
  EXPECT_EQ(Str(r.Nombre()), "Fuente <1> & co");
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_DESCRIPCION)), "agua");
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_SIMBOLO)), "Drinking Water");
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_LINK)), "https://example.org/f");
  EXPECT_EQ(r.tiempo.segs, 1588748889);
  EXPECT_NEAR(r.posicion.Lat(), 41.123456, 1e-6);
  EXPECT_NEAR(r.posicion.Lon(), -2.654321, 1e-6);

  b.posicion.altura = 12.25f;
  b.CreateContenedor()->Anyade_Archivo("photo.jpg", "", TipoCont_Foto);
  TItemXML otra("gpx");
  ASSERT_TRUE(b.Guarda_GPX(otra, "rtept", error));
  // One decimal is written. 12.25 lies exactly halfway and goes to the even digit, so 12.2 is
  // right and 12.3 is not to be expected.
  EXPECT_STREQ(otra[0]["ele"].c_str(), "12.2");
  // The call succeeds and still leaves a text, so a caller has to go by the returned value and
  // treat the message as a notice that the attachments were dropped.
  EXPECT_STREQ(error.c_str(), "@Attached files of waypoints are not saved in GPX files");

  // Extensions go to the attachments; a KML point gives the position.
  TItemXML ext_item("extensions");
  ext_item.NewItem("gpxx:WaypointExtension");
  ext_item.NewItem("groundspeak:cache");
  TItemXML punto("Point");
  // KML puts the longitude first, then latitude and altitude, so 41.75 in the middle is the
  // latitude.
  punto.AddStr("coordinates", "2.5,41.75,300", false);
  TBaliza k;
  encontrado = 0;
  k.Lee_SubItem_GPX(ext_item, encontrado, sin_simbolo, ext, -1, -1);
  k.Lee_SubItem_GPX(punto, encontrado, sin_simbolo, ext, -1, -1);
  EXPECT_TRUE(ext);
  ASSERT_NE(k.contenedor, nullptr);
  EXPECT_TRUE(k.contenedor->Busca_ExtGPXtag("gpxx:WaypointExtension"));
  EXPECT_TRUE(k.IsGeoCache());
  EXPECT_EQ(encontrado, 6);
  EXPECT_NEAR(k.posicion.Lat(), 41.75, 1e-6);
  EXPECT_FLOAT_EQ(k.posicion.altura, 300);

  // Kept extension elements are written back inside one "extensions" element, last, with
  // their prefixes declared (a known one by its namespace, an unknown one by a name of ours).
  TItemXML escrito("gpx");
  ASSERT_TRUE(k.Guarda_GPX(escrito, "wpt", error));
  TItemXML& kw = escrito[0];
  TItemXML& x = kw[kw.Numero() - 1];
  ASSERT_STREQ(x.nombre.c_str(), "extensions");
  // Two prefix declarations come first, then the two kept elements in the order they were read,
  // which is why the elements are looked up at 2 and 3.
  ASSERT_EQ(x.Numero(), 4);
  EXPECT_STREQ(x["xmlns:gpxx"].c_str(), "http://www.garmin.com/xmlschemas/GpxExtensions/v3");
  EXPECT_STREQ(x["xmlns:groundspeak"].c_str(), "urn:varnoxis:undeclared:groundspeak");
  EXPECT_STREQ(x[2].nombre.c_str(), "gpxx:WaypointExtension");
  EXPECT_FALSE(x[2].simple);
  EXPECT_STREQ(x[3].nombre.c_str(), "groundspeak:cache");
}

TEST(BalizaStream, BinaryRecordsOfEveryVersion) {
  TBaliza b = Baliza("Peña", 40.5, -3.25, -9999);
  b.SetSubString(TBaliza::TXT_DESCRIPCION, "desc");
  b.SetSubString(TBaliza::TXT_SIMBOLO, "Summit");
  b.SetSubString(TBaliza::TXT_LINK, "http://l");
  b.presentacion.Set_Rumbo_Byte(45);
  b.presentacion.w |= 5u << 24;
  b.presentacion.Set_Bit(TModoPresentacion::RADAR_ORIENTADO, true);
  b.radio.Set(25);
  b.tiempo = 1588748889.5;
  // Fields arrive up to version 7; version 10 adds the time and the altitude in full.
  for (int v = 1; v <= 10; v++) {
    TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
    TFicheroStreamElementoGPS s(f);
    s.tipo_stream = STREAM_ELEM_BLOQUES;
    s.version = v;
    ASSERT_TRUE(b.GravaStream(s)) << v;
    int n = f.Len();
    // After writing, cPtr() points at the current position, so taking PosActual() away gives the
    // start of the record. The type and version are not taken from the record: they have to be set
    // on the reader exactly as on the writer.
    TFicheroQRBdatos g(mfLectura | mfBinario, f.cPtr() - f.PosActual(), n);
    TFicheroStreamElementoGPS t(g);
    t.tipo_stream = STREAM_ELEM_BLOQUES;
    t.version = v;
    TBaliza r;
    ASSERT_TRUE(r.LeeStream(t)) << v << t.error.c_str();
    EXPECT_EQ(r.posicion, b.posicion) << v;
    EXPECT_EQ(Str(r.Nombre()), "Peña") << v;
    EXPECT_EQ(r.presentacion.Rumbo_Byte(), 45);
    EXPECT_EQ((r.presentacion.w >> 24) & 0xF, 5u);
    // Each field is expected only from the version that introduced it: radar orientation from 2,
    // symbol from 3, radius from 4, link from 7 and time from 10. In older records it must read
    // back as empty or zero, without upsetting the fields around it.
    EXPECT_EQ(r.presentacion.Bit(TModoPresentacion::RADAR_ORIENTADO), v >= 2);
    EXPECT_EQ(r.posicion.altura, -9999) << v;
    EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_SIMBOLO)), v >= 3 ? "Summit" : "");
    EXPECT_EQ(r.radio.w, v >= 4 ? b.radio.w : 0);
    EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_LINK)), v >= 7 ? "http://l" : "");
    EXPECT_EQ(r.tiempo.segs, v >= 10 ? 1588748889.5 : 0) << v;

    // Any cut of the record is refused with a text, never read past.
    for (int corte = 0; corte < n; corte++) {
      TFicheroQRBdatos h(mfLectura | mfBinario, f.cPtr() - f.PosActual(), corte);
      TFicheroStreamElementoGPS u(h);
      u.tipo_stream = STREAM_ELEM_BLOQUES;
      u.version = v;
      TBaliza x;
      EXPECT_FALSE(x.LeeStream(u)) << v << " " << corte;
      EXPECT_GT(u.error.strlen(), 0);
    }
  }
  // The decimals of an altitude: whole metres before version 10.
  b.posicion.altura = 812.75f;
  for (int v : {9, 10}) {
    TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
    TFicheroStreamElementoGPS s(f);
    s.tipo_stream = STREAM_ELEM_BLOQUES;
    s.version = v;
    ASSERT_TRUE(b.GravaStream(s));
    TFicheroQRBdatos g(mfLectura | mfBinario, f.cPtr() - f.PosActual(), f.Len());
    TFicheroStreamElementoGPS t(g);
    t.tipo_stream = STREAM_ELEM_BLOQUES;
    t.version = v;
    TBaliza r;
    ASSERT_TRUE(r.LeeStream(t));
    // Version 9 cuts the decimals off and does not round: 812.75 gives 812, not 813.
    EXPECT_FLOAT_EQ(r.posicion.altura, v >= 10 ? 812.75f : 812.0f) << v;
  }
}

TEST(BalizaStream, TextStreamAndPlugInRecord) {
  TBaliza b = Baliza("TXT", 10.5, 20.25, 100);
  b.SetSubString(TBaliza::TXT_SIMBOLO, "Flag");
  TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
  TFicheroStreamElementoGPS s(f);
  s.tipo_stream = STREAM_ELEM_TEXTO;
  ASSERT_TRUE(b.GravaStream(s));
  f.PonTokenBin("\r\n", 2);
  TFicheroQRBdatos g(mfLectura | mfBinario, f.cPtr() - f.PosActual(), f.Len());
  TFicheroStreamElementoGPS t(g);
  t.tipo_stream = STREAM_ELEM_TEXTO;
  TBaliza r;
  ASSERT_TRUE(r.LeeStream(t));
  EXPECT_EQ(Str(r.Nombre()), "TXT");
  EXPECT_EQ(Str(r.GetSubString(TBaliza::TXT_SIMBOLO)), "Flag");
  EXPECT_FLOAT_EQ(r.posicion.altura, 100);

  TDataPointPlugIn p;
  DString n, d, sm;
  b.radio.Set(42);
  ASSERT_TRUE(b.Grava_PlugIn(p, n, d, sm));
  EXPECT_NEAR(p.lat, 10.5, 2e-7);
  EXPECT_NEAR(p.lon, 20.25, 2e-7);
  EXPECT_STREQ(n.c_str(), "TXT");
  EXPECT_STREQ(sm.c_str(), "Flag");
  TBaliza q;
  // Blanks around a name that comes from a plug-in are trimmed on reading.
  p.nombre = "  padded  ";
  ASSERT_TRUE(q.Lee_PlugIn(p, 0));
  EXPECT_EQ(Str(q.Nombre()), "padded");
  EXPECT_EQ(q.posicion, b.posicion);
  EXPECT_FLOAT_EQ(q.radio.AsFloat(), 42);
  // NaN makes every ordered comparison false, so a test such as lat < -90 || lat > 90 would let it
  // through. The reader has to refuse it in some other way.
  p.lat = NAN;
  EXPECT_FALSE(q.Lee_PlugIn(p, 0));
}
