// Field values as text (units, unit switches, decimals, rounding, masks), the summary line,
// choice lists, picture cells and sorting elements by a field.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/campos_tablas.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {

// Angle fields hold radians, so the table writes headings as degrees times this factor: 5.7 *
// kGrado is the stored value behind "005".
const double kGrado = 3.14159265358979323846 / 180;

// The user's units and the road mode of one case, put back afterwards.
struct Ajustes {
  // These initialisers run before the constructor's body, so distancia and escala hold the units
  // found on entry. Read after the first Cambia_Default_Unit, they would hold the case's own units
  // and the destructor would have nothing to put back.
  TEnumUnidades distancia = Unidades.Unidad_Por_Defecto(MAG_DISTANCIA);
  TEnumUnidades escala = Unidades.Unidad_Por_Defecto(MAG_ESCALA_MAPA);
  Ajustes(TEnumUnidades d, TEnumUnidades e, int modo_carretera) {
    Unidades.Cambia_Default_Unit(MAG_DISTANCIA, d);
    Unidades.Cambia_Default_Unit(MAG_ESCALA_MAPA, e);
    Config.tiempo_real.XX_OffRoadOnRoadMode = modo_carretera;
  }
  ~Ajustes() {
    Unidades.Cambia_Default_Unit(MAG_DISTANCIA, distancia);
    Unidades.Cambia_Default_Unit(MAG_ESCALA_MAPA, escala);
    // Unlike the two units, the road mode is not saved on entry: it is put back by its key, to the
    // default.
    Config.SetValorDefault("TiempoReal", "XX_OffRoadOnRoadMode");
  }
};

// Runs the static formatter on one number and returns the text it left in the value. The magnitude
// comes from Magnitud_Campo, so the field number alone picks the rules. unidad is the unit set in
// the value beforehand and can change the result: 1234 in field 300 gives "1.2" with 0 and "1.3"
// with UNI_M.
std::string Formatea(TEnumCampo campo, double numero, int unidad = 0, bool crudo = false,
                     bool con_unidad = false, const char* texto = "") {
  // The text matters only to fields that carry one: 2701 must come back with it unchanged and 3004
  // with it masked.
  TValCampo v(numero, texto);
  v.unidad = unidad;
  TParamsRetValCampo p;
  p.unidades_crudas = crudo;
  p.con_unidad = con_unidad;
  TElementoGPS::Prepara_String_Campo_S(campo, v, p, Magnitud_Campo(campo));
  return v.texto.c_str();
}

// An element that answers stored values and formats numbers as elements do.
class Elemento : public TElementoGPS {
 public:
  explicit Elemento(int tipo = 2, TElementoGPS* padre = nullptr, const char* nom = "")
      : TElementoGPS(tipo, padre) {
    nombre = nom;
  }
  std::map<int, TValCampo> valores;
  std::vector<TElementoGPS*> hijos;
  TPuntoCoord posicion;
  bool con_posicion = false;

  // Stored values pass through Prepara_String_Campo, so whoever asks by field number gets text as
  // well as a number. Fields missing from valores go to the base class.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override {
    auto it = valores.find(campo);
    if (it == valores.end()) return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
    // Formatting changes v in place, both text and unit. Working on a copy keeps the map's entry
    // as the test stored it, so the same field can be asked for again.
    v = it->second;
    Prepara_String_Campo(campo, v, p);
    return true;
  }
  // Children are added in the order of hijos. The parent choice test depends on that when it
  // expects "uno.wpt" before "dos.wpt".
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) override {
    for (TElementoGPS* h : hijos) lista.Anyade(*h);
    return (int)hijos.size();
  }
  // Null stands for an element without a position; the distance sort sets con_posicion first.
  TPuntoCoord* CoordPtr(int) override { return con_posicion ? &posicion : nullptr; }
};

}  // namespace

// Each row runs under its own distance unit and road mode, and the exact text is compared. The map
// scale unit stays at metres per pixel throughout, as the ratio form has its own test. Worked row:
// 5000 s is past the 4000 s limit, so it shows in hours, 5000 / 3600 = 1.39, as "1.4 h".
TEST(Prepara_String_Campo, TableOfCases) {
  DiccionarioPrueba dic;
  // numero is in international units whatever unit is shown, which is why the speed rows divide by
  // 3.6: 12.34 km/h goes in as 3.43 m/s. que only labels the row in a failure message.
  struct Caso {
    const char* que;
    TEnumUnidades distancia;
    int modo_carretera;
    TEnumCampo campo;
    double numero;
    int unidad;
    bool crudo, con_unidad;
    const char* esperado;
  } casos[] = {
      // Distances to a target switch to kilometres past 1000 m; the reported metres round.
      {"target 1234 m", UNI_M, 0, 300, 1234, 0, false, false, "1.2"},
      {"target 1234 m, reported in metres", UNI_M, 0, 300, 1234, UNI_M, false, false, "1.3"},
      {"target 7300 m off road", UNI_M, 0, 300, 7300, 0, false, false, "7.3"},
      {"target 7300 m on road", UNI_M, 1, 300, 7300, 0, false, false, "7"},
      {"target 4900 m on road", UNI_M, 1, 300, 4900, 0, false, true, "4.9 km"},
      {"target 734 m: hundreds", UNI_M, 0, 300, 734, 0, false, false, "700"},
      {"target 345 m: tens", UNI_M, 0, 301, 345, 0, false, false, "340"},
      {"target 45 m", UNI_M, 0, 713, 45, 0, false, true, "45 m"},
      {"target -734 m", UNI_M, 0, 1301, -734, 0, false, false, "-700"},
      {"target 2 km on road", UNI_M, 2, 320, 2000, 0, false, false, "2"},
      {"target raw", UNI_M, 0, 300, 1234, 0, true, true, "1200 m"},
      // Other distances keep the user's unit; decimals follow the size.
      {"1234 m in metres", UNI_M, 0, 14, 1234, 0, false, false, "1234"},
      {"12.34 m in metres", UNI_M, 0, 14, 12.34, 0, false, false, "12.3"},
      {"1234 m in km", UNI_KM, 0, 14, 1234, 0, false, true, "1.234 km"},
      {"12340 m in km", UNI_KM, 0, 14, 12340, 0, false, false, "12.34"},
      {"123456 m in km", UNI_KM, 0, 14, 123456, 0, false, false, "123.5"},
      {"1234567 m in km", UNI_KM, 0, 14, 1234567, 0, false, false, "1235"},
      {"0.5 km", UNI_KM, 0, 14, 500, 0, false, false, "0.500"},
      {"1609.344 m in miles", UNI_MILLA, 0, 14, 1609.344, 0, false, true, "1.000 Mi"},
      {"ring field 152 drops decimals", UNI_KM, 0, 152, 12.34, 0, false, false, "12"},
      // Durations: seconds below 2 minutes, minutes below 4000 s, else hours.
      {"90 s", UNI_KM, 0, 83, 90, 0, false, true, "90 s"},
      {"600 s", UNI_KM, 0, 83, 600, 0, false, true, "10 min"},
      {"5000 s", UNI_KM, 0, 83, 5000, 0, false, true, "1.4 h"},
      {"3990 s", UNI_KM, 0, 83, 3990, 0, false, false, "66.5"},
      {"field 322 seconds without decimals", UNI_KM, 0, 322, 45.6, 0, false, false, "46"},
      {"raw duration", UNI_KM, 0, 83, 5000, 0, true, true, "5000 s"},
      // Yes and no.
      {"0.5 is no", UNI_KM, 0, 5, 0.5, 0, false, false, "No"},
      {"0.51 is yes", UNI_KM, 0, 5, 0.51, 0, false, true, "Yes"},
      // Angles: whole degrees, three digits.
      {"heading 5.7", UNI_KM, 0, 16, 5.7 * kGrado, 0, false, false, "005"},
      {"heading 359.6", UNI_KM, 0, 16, 359.6 * kGrado, 0, false, false, "359"},
      {"heading 42", UNI_KM, 0, 9, 42 * kGrado, 0, false, false, "042"},
      // Speeds above 10 lose their decimals.
      {"12.34 km/h", UNI_KM, 0, 3, 12.34 / 3.6, 0, false, false, "12"},
      {"9.87 km/h", UNI_KM, 0, 3, 9.87 / 3.6, 0, false, true, "9.9 km/h"},
      // Map scales in metres per pixel: more decimals for small ones.
      {"scale 0.5", UNI_KM, 0, 706, 0.5, 0, false, false, "0.50"},
      {"scale 5", UNI_KM, 0, 706, 5, 0, false, false, "5"},
      {"scale 5.26", UNI_KM, 0, 706, 5.26, 0, false, false, "5.3"},
      {"scale 25", UNI_KM, 0, 706, 25, 0, false, false, "25"},
      // Others.
      {"altitude 1234.56", UNI_KM, 0, 6, 1234.56, 0, false, true, "1235 m"},
      {"altitude -0.4", UNI_KM, 0, 6, -0.4, 0, false, false, "0"},
      {"altitude -2.3", UNI_KM, 0, 6, -2.3, 0, false, false, "-2"},
      {"temperature 293.15 K", UNI_KM, 0, 11, 293.15, 0, false, false, "20"},
      {"text field untouched", UNI_KM, 0, 2701, 3, 0, false, true, "keep"},
      {"password masked", UNI_KM, 0, 3004, 0, 0, false, true, "********"},
      {"password masked raw", UNI_KM, 0, 3004, 0, 0, true, false, "********"},
  };
  for (const Caso& c : casos) {
    // Lives for one turn of the loop, so its destructor has put the units back before the next row
    // sets its own.
    Ajustes a(c.distancia, UNI_M_PIXEL, c.modo_carretera);
    const char* texto = c.campo == 2701 ? "keep" : c.campo == 3004 ? "hunter2" : "";
    EXPECT_EQ(Formatea(c.campo, c.numero, c.unidad, c.crudo, c.con_unidad, texto), c.esperado)
        << c.que;
  }
}

TEST(Prepara_String_Campo, ScaleRatioAndUnitOfTheNumber) {
  // UNI_ESCALA shows field 706 as a ratio of ground to screen: 1 m over 0.00048 m is 2083.3, hence
  // "1:2083".
  Ajustes a(UNI_KM, UNI_ESCALA, 0);
  // 1 m per pixel at 0.48 mm per pixel.
  EXPECT_EQ(Formatea(706, 1), "1:2083");
  TValCampo v(5000, "");
  TParamsRetValCampo p;
  TElementoGPS::Prepara_String_Campo_S(83, v, p, MAG_TIEMPO);
  // The formatter also writes the unit it chose into the value, so a caller can tell what the text
  // is in: hours for 5000 s, minutes for 600 s.
  EXPECT_EQ(v.unidad, UNI_HORA);
  // v is assigned afresh inside the argument, so this call does not start from a value already
  // marked as hours.
  TElementoGPS::Prepara_String_Campo_S(83, v = TValCampo(600, ""), p, MAG_TIEMPO);
  EXPECT_EQ(v.unidad, UNI_MINUTO);
  // Values outside every range give text, never a fault.
  for (double x : {1e300, -1e300, (double)NAN, (double)INFINITY}) {
    // Field 16 is an angle and 14 a distance, two separate sets of rules. Only non-empty text is
    // required; the wording for NaN or infinity is left open.
    EXPECT_FALSE(Formatea(16, x).empty());
    EXPECT_FALSE(Formatea(14, x).empty());
  }
}

// Builds the line from a distance, a yes/no and a secret field, then follows the secret through
// the other ways out of the element: a raw query, the undo stack and the choice list.
TEST(Obten_String_Campos, OneLineOfLabelsValuesAndUnitsWithTheSecretMasked) {
  DiccionarioPrueba dic;
  Ajustes a(UNI_KM, UNI_M_PIXEL, 0);
  Elemento e;
  e.valores[14] = TValCampo(1234, "");
  e.valores[5] = TValCampo(1, "");
  TValCampo clave(0, "hunter2");
  e.valores[3004] = clave;
  TCampos campos;
  campos << "14,5,3004,";
  DString texto;
  e.Obten_String_Campos(texto, campos, false);
  DString n14, n5, n3004;
  Nombre_Campo(14, n14);
  Nombre_Campo(5, n5);
  Nombre_Campo(3004, n3004);
  // The labels come from the dictionary, so the test does not depend on their wording. Each item
  // is label, colon, value with its unit, and two spaces, after the last item too.
  std::string esperado = std::string(n14.c_str()) + ": 1.234 km  " + n5.c_str() + ": Yes  " +
                         n3004.c_str() + ": ********  ";
  EXPECT_EQ(texto.c_str(), esperado);
  EXPECT_EQ(std::string(texto.c_str()).find("hunter2"), std::string::npos);
  // Short labels.
  e.Obten_String_Campos(texto, campos, true);
  DString a14;
  Abreviacion_Campo(14, a14);
  // rfind from position 0 matches only at the very start, so this also shows that the call
  // replaced the earlier line instead of adding to it.
  EXPECT_EQ(std::string(texto.c_str()).rfind(std::string(a14.c_str()) + ": 1.234 km  ", 0), 0u);
  // Raw queries too.
  TValCampo crudo;
  ASSERT_TRUE(e.Retorna_Val_Campo_Global1(3004, crudo, true, false));
  EXPECT_STREQ(crudo.texto.c_str(), "********");
  // The secret's edits stay off the undo stack; other fields go on it.
  EXPECT_FALSE(e.PuedeEmpilarPropUndo(3004));
  EXPECT_TRUE(e.PuedeEmpilarPropUndo(14));
  EXPECT_FALSE(e.Hay_Lista_Campo(3004));
}

// Follows three sources of choices: the preset colours, the bound scale callback and the
// grandparent's children. The first two are set for the whole program and outlive the element, so
// the test sets both again when done with them.
TEST(Get_Lista_Campo, ColoursScalesAndParentChoice) {
  DiccionarioPrueba dic;
  TColoresIG::Lee_Predeterminados("0000FF,00FF00,FF0000");
  Elemento e;
  // Made with true, since the choices are added with new and the test deletes none of them. The
  // sort test passes false and deletes its elements itself.
  VectorP<TValCampo> lista(0, 10, true);
  ASSERT_TRUE(e.Get_Lista_Campo(nullptr, 709, lista));
  // Three presets and one entry in front of them: field 709 offers a default, number 16777215
  // (0xFFFFFF), with the dictionary's words as its text.
  ASSERT_EQ(lista.Numero(), 4);
  EXPECT_EQ(lista[0].numero, 16777215);
  DString defecto;
  Texto_Diccionario_Campo(SECC_DIRIZAVE, 54, defecto);
  EXPECT_STREQ(lista[0].texto.c_str(), defecto.c_str());
  EXPECT_EQ(lista[1].numero, 0x0000FF);
  // The presets keep their order behind the default entry, so the last of the three is at index 3.
  EXPECT_EQ(lista[3].numero, 0xFF0000);
  EXPECT_STREQ(lista[3].texto.c_str(), "");
  lista.Vacia();
  ASSERT_TRUE(e.Get_Lista_Campo(nullptr, 708, lista));  // another colour field: no default entry
  EXPECT_EQ(lista.Numero(), 3);
  EXPECT_TRUE(e.Hay_Lista_Campo(709));
  EXPECT_FALSE(e.Hay_Lista_Campo(14));  // a plain number
  EXPECT_FALSE(e.Hay_Lista_Campo(2711));  // no grandparent

  // Scales: through the bound choices, around the element's raw value.
  static double pedido = -1;
  // The lambda captures nothing, so it hands out the value it received through the static pedido.
  // That starts at -1, so 2.5 can only have come from the call.
  Enlaza_Lista_Escalas_Campo([](IDCcoord*, VectorP<TValCampo>& l, int& sel, double valor, bool) {
    pedido = valor;
    l.Anyade(*new TValCampo(valor, "x"));
    sel = 0;
  });
  e.valores[706] = TValCampo(2.5, "");
  lista.Vacia();
  EXPECT_TRUE(e.Get_Lista_Campo(nullptr, 706, lista));
  EXPECT_EQ(pedido, 2.5);
  EXPECT_EQ(lista.Numero(), 1);
  // Without the binding field 706 has no list, as the next check shows, and later tests do not run
  // this lambda.
  Enlaza_Lista_Escalas_Campo(nullptr);
  EXPECT_FALSE(e.Hay_Lista_Campo(706));

  // Parent choice: the grandparent's children of the parent's kind.
  Elemento abuelo(3), padre(3, &abuelo, "/a/uno.wpt"), otro(3, &abuelo, "/b/dos.wpt"),
      ajeno(0, &abuelo, "/c/track.trk");
  // ajeno is of another kind and sits between the two of padre's kind: it must be skipped without
  // upsetting the order of the others.
  abuelo.hijos = {&padre, &ajeno, &otro};
  Elemento hijo(2, &padre);
  lista.Vacia();
  ASSERT_TRUE(hijo.Get_Lista_Campo(nullptr, 2711, lista));
  ASSERT_EQ(lista.Numero(), 2);
  // The choice shows the file name without its folder, "/a/uno.wpt" as "uno.wpt", while objeto
  // carries the element itself.
  EXPECT_STREQ(lista[0].texto.c_str(), "uno.wpt");
  EXPECT_STREQ(lista[1].texto.c_str(), "dos.wpt");
  EXPECT_EQ(lista[1].objeto, &otro);
  TColoresIG::Lee_Predeterminados("");
}

namespace {
// Texts painted since the last Lienzo was made, in painting order. It is global because Captura, a
// free function, has to reach it.
std::vector<std::string> textos;
// Records the text and draws nothing, so the pixels the tests sample come from fills and icons
// alone.
bool Captura(void*, IDC&, TColorIG, TColorIG*, DString& t, TRectIG&, int, int, int, int) {
  textos.push_back(t.c_str());
  return true;
}
// Fixed measures, 8 pixels a character and 12 high, keep the layout independent of real fonts. A
// negative n means the whole string: "flag" is 32 wide.
TSizeIG Mide(void*, const char* t, int n, int, int) { return TSizeIG(n < 0 ? 8 * (int)strlen(t) : 8 * n, 12); }

// A canvas ready to paint on. Making it clears textos and installs the text callbacks; destroying
// it removes them. Two must not be alive together, as the first one destroyed would take the
// callbacks from the other.
struct Lienzo {
  TDibIGrasterizable bmp;
  IDC dc;
  Lienzo() {
    bmp.Crea(40, -20);
    // No cell is painted in this colour, so a pixel still at 0x123456 was not touched.
    bmp.SetAllPixels(TColorIG(0x123456));
    dc.BeginPaint(bmp);
    textos.clear();
    IDC::SetFontFunctionCallbacks(Captura, Mide, nullptr, nullptr);
  }
  ~Lienzo() {
    dc.EndPaint();
    IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
  }
  // Keeps the low 24 bits, so the top byte does not count: 0xFF00FF00 compares as 0x00FF00.
  uint32_t Pixel(int x, int y) { return bmp.GetPixel(x, y).color & 0xFFFFFF; }
};
}  // namespace

// Each block has its own canvas, so no fill or text carries over from one case to the next.
TEST(PintaPropiedad, ColourCellsFilledAndNamed) {
  DiccionarioPrueba dic;
  Elemento e;
  TRectIG celda(0, 0, 40, 20);
  TColorIG fondo(0xFFFFFF), letra(0);
  {
    Lienzo l;
    TValCampo v(0x0000FF, "");
    EXPECT_TRUE(e.PintaPropiedad(l.dc, celda, fondo, letra, 709, &v, true));
    EXPECT_EQ(l.Pixel(20, 10), 0x0000FFu);
    EXPECT_TRUE(textos.empty());  // a plain colour shows no text
  }
  {
    Lienzo l;
    // The field's number is a double, which holds this unsigned value as 2365587456, more than a
    // signed 32-bit integer can.
    TValCampo v((double)0x8D000000u, "");  // system colour 13
    EXPECT_TRUE(e.PintaPropiedad(l.dc, celda, fondo, letra, 709, &v, true));
    EXPECT_EQ(l.Pixel(20, 10), 0xFF9933u);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos[0], "COLOR_HIGHLIGHT");
  }
  {
    Lienzo l;
    DString ninguno;
    Texto_Diccionario_Campo(SECC_MAPAS, 164, ninguno);
    // The number is the same as in the first block, so the text alone makes the difference here.
    TValCampo v(0x0000FF, ninguno.c_str());
    EXPECT_TRUE(e.PintaPropiedad(l.dc, celda, fondo, letra, 709, &v, true));
    EXPECT_EQ(l.Pixel(20, 10), 0x123456u);  // not filled: the text stands for the colour
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos[0], ninguno.c_str());
  }
  {
    Lienzo l;  // a plain number is no picture
    TValCampo v(5, "");
    EXPECT_FALSE(e.PintaPropiedad(l.dc, celda, fondo, letra, 14, &v, true));
    EXPECT_EQ(l.Pixel(20, 10), 0x123456u);
  }
}

TEST(PintaPropiedad, IconsTransparencyAnd3DFallback) {
  DiccionarioPrueba dic;
  Elemento e;
  TRectIG celda(0, 0, 40, 20);
  TColorIG letra(0);
  // Static because the lambda bound further down captures nothing and still has to return its
  // address.
  static TDibIGyMask icono;
  icono.Crea(8, 8, 32, false);
  icono.dib.SetAllPixels(TColorIG(0xFF00FF00u));
  // Fields of the picture magnitudes.
  TEnumCampo c_icono = -1, c_3d = -1, c_transp = -1;
  // Fields are found by magnitude, taking the lowest number of each: 19 for icons, 45 for 3D
  // objects, 40 for transparency. The icon field is required; the blocks for the other two are
  // skipped when no field has that magnitude.
  for (TEnumCampo c = 0; c <= 3109; c++) {
    int m = (int)Magnitud_Campo(c);
    if (m == 19 && c_icono < 0) c_icono = c;
    if (m == 45 && c_3d < 0) c_3d = c;
    if (m == 40 && c_transp < 0) c_transp = c;
  }
  ASSERT_GE(c_icono, 0);
  {
    Lienzo l;  // magenta background: the cell is not filled
    TColorIG magenta(0xFF00FF);
    TValCampo v(0, "/iconos/flag.png", &icono);
    EXPECT_TRUE(e.PintaPropiedad(l.dc, celda, magenta, letra, c_icono, &v, false));
    // The icon is 8 by 8 and sits near the corner, so (30, 15) samples the background and (4, 4)
    // the icon.
    EXPECT_EQ(l.Pixel(30, 15), 0x123456u);
    EXPECT_EQ(l.Pixel(4, 4), 0x00FF00u);
  }
  {
    Lienzo l;
    TColorIG fondo(0xFFFFFF);
    TValCampo v(0, "/iconos/flag.png", &icono);
    EXPECT_TRUE(e.PintaPropiedad(l.dc, celda, fondo, letra, c_icono, &v, true));
    EXPECT_EQ(l.Pixel(30, 15), 0xFFFFFFu);  // filled
    EXPECT_EQ(l.Pixel(4, 4), 0x00FF00u);    // icon one pixel in
    ASSERT_EQ(textos.size(), 1u);
    // The text is the last part of the path without its extension.
    EXPECT_EQ(textos[0], "flag");
  }
  if (c_3d >= 0) {
    // The 3D object does not load: the configured default object's icon stands in.
    static std::vector<std::string> pedidos;
    // Answers null to any name but the configured default, which forces the second request.
    Enlaza_Icono_3D_Campo([](const char* f) -> TDibIGyMask* {
      pedidos.push_back(f);
      return std::string(f) == Config.tiempo_real.Nom_3DIcon_MovingMap_Anim.c_str() ? &icono : nullptr;
    });
    Lienzo l;
    TColorIG fondo(0xFFFFFF);
    TValCampo v(0, "plane.3di");
    EXPECT_TRUE(e.PintaPropiedad(l.dc, celda, fondo, letra, c_3d, &v, false));
    // The icon found is written into the value passed in, not just painted.
    EXPECT_EQ(v.icono, &icono);
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1], "sphere_red.3di");
    EXPECT_EQ(l.Pixel(4, 4), 0x00FF00u);
    Enlaza_Icono_3D_Campo(nullptr);
  }
  if (c_transp >= 0) {
    Lienzo l;
    TColorIG fondo(0xFFFFFF);
    TValCampo v(200, "");
    // The answer is false although the cell is drawn, so false alone does not mean an untouched
    // canvas.
    EXPECT_FALSE(e.PintaPropiedad(l.dc, celda, fondo, letra, c_transp, &v, false));
    EXPECT_EQ(l.Pixel(20, 10), 0x383838u);  // grey 56
    EXPECT_EQ(l.Pixel(0, 0), 0x123456u);    // two pixels left free
  }
}

// Sorts one list by altitude, name and distance in turn; 1 sorts upwards and -1 downwards. es
// holds the same pointers as lista but keeps the order of creation, so es[i] still finds a given
// element after lista has been rearranged.
TEST(Sort_VectorP_ElementosGPS, NumbersTextsDirectionsAndDistance) {
  DiccionarioPrueba dic;
  std::vector<Elemento*> es;
  // 30 appears twice, so equal keys must both survive a sort in either direction.
  const double alturas[] = {30, -5, 12, 30, 7};
  const char* nombres[] = {"delta", "alpha", "echo", "bravo", "charlie"};
  VectorP<TElementoGPS> lista(0, 10, false);
  for (int i = 0; i < 5; i++) {
    Elemento* e = new Elemento(2, nullptr, nombres[i]);
    e->valores[6] = TValCampo(alturas[i], "");
    e->valores[3003] = TValCampo(0, nombres[i]);
    es.push_back(e);
    lista.Anyade(*e);
  }
  auto Alturas = [&] {
    std::vector<double> r;
    for (int i = 0; i < lista.Numero(); i++) r.push_back(static_cast<Elemento&>(lista[i]).valores[6].numero);
    return r;
  };
  Sort_VectorP_ElementosGPS(lista, 6, 1, nullptr);
  EXPECT_EQ(Alturas(), (std::vector<double>{-5, 7, 12, 30, 30}));
  Sort_VectorP_ElementosGPS(lista, 6, -1, nullptr);
  EXPECT_EQ(Alturas(), (std::vector<double>{30, 30, 12, 7, -5}));
  Sort_VectorP_ElementosGPS(lista, 3003, 1, nullptr);  // a text field
  std::vector<std::string> n;
  for (int i = 0; i < lista.Numero(); i++) n.push_back(lista[i].nombre.c_str());
  EXPECT_EQ(n, (std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo"}));

  // Field 713 with a reference point: by distance; without one: by the element's own value.
  TPuntoCoord ref;
  ref.Set_xy(vector2D(0, 0));
  for (int i = 0; i < 5; i++) {
    es[i]->con_posicion = true;
    // Distance runs against the stored value: "charlie" (i = 4) is 0.01 from the reference and
    // "delta" (i = 0) is 0.05, while field 713 holds i. The sorts with and without the reference
    // must therefore end up opposite ways round.
    es[i]->posicion.Set_xy(vector2D(0, 0.01 * (5 - i)));
    es[i]->valores[713] = TValCampo(i, "");
  }
  Sort_VectorP_ElementosGPS(lista, 713, 1, &ref);
  EXPECT_STREQ(lista[0].nombre.c_str(), "charlie");
  EXPECT_STREQ(lista[4].nombre.c_str(), "delta");
  Sort_VectorP_ElementosGPS(lista, 713, 1, nullptr);
  EXPECT_STREQ(lista[0].nombre.c_str(), "delta");
  EXPECT_STREQ(lista[4].nombre.c_str(), "charlie");
  EXPECT_EQ(lista.Numero(), 5);
  // A value that compares with nothing goes last instead of breaking the order.
  es[2]->valores[6].numero = NAN;
  // NaN is neither less nor greater than any number, so a bare less-than would take it as equal to
  // all of them and lose the strict order a sort needs. "echo" had 12 and now holds NaN; -5 must
  // still come first.
  Sort_VectorP_ElementosGPS(lista, 6, 1, nullptr);
  EXPECT_EQ(Alturas()[0], -5);
  EXPECT_TRUE(std::isnan(Alturas()[4]));
  for (Elemento* e : es) delete e;
}
