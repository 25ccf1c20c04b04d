// The coordinates manager: its fields per projection, the values it reports, edits written
// back into the point, its choice lists and the drawing of the coordinate fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/cara_fuente_idc.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/gestor_coords/gestor_coords_prueba.h"
#include "support/LienzoRaster.h"

using gestor_coords_prueba::GestorCoords;
using gestor_coords_prueba::Punto;

namespace {

std::vector<int> Campos(TCoordsManager* g) {
  TCampos c;
  g->Obten_Campos_Props(c);
  std::vector<int> out;
  for (int i = 0; i < c.Numero(); i++) out.push_back(c[i].campo);
  return out;
}

int Fila_Datum(const char* nombre) {
  for (int i = 0; i < Datums.Numero(); i++)
    if (Datums[i].nombre == nombre) return i;
  return -1;
}

}  // namespace

TEST_F(GestorCoords, OneInstanceTargetedAtThePointAndItsOwner) {
  TCoordsManager* g = Gestor(1);
  EXPECT_EQ(g->Tipo(), 56);
  EXPECT_STREQ(g->nombre.c_str(), "T21");
  EXPECT_EQ(g->Padre(), &dueno);
  EXPECT_TRUE(g->PropsGotoParentOk());
  EXPECT_TRUE(TCoordsManager::Verifica_Objeto(g));
  EXPECT_TRUE(g->Campo_Global_Editable(2508));
  // Asking again for the same point keeps the user's choices (not the rights); a new point
  // takes the settings.
  EXPECT_TRUE(Edita(g, 2504, 0));
  EXPECT_EQ(TCoordsManager::GetGlobalCoordsManager(punto, &dueno, false, false), g);
  EXPECT_EQ(g->sistema, 0);
  EXPECT_FALSE(g->Campo_Global_Editable(2508)) << "every request sets the editable flag";
  TPuntoCoord otro = Punto(-3.7, 40.4);
  EXPECT_EQ(TCoordsManager::GetGlobalCoordsManager(otro, nullptr, false, false), g);
  EXPECT_EQ(g->sistema, 1);
  EXPECT_FALSE(g->PropsGotoParentOk());
  TCoordsManager::DeleteInstance();
  EXPECT_FALSE(TCoordsManager::Verifica_Objeto(g));
}

TEST_F(GestorCoords, FieldSetsFollowTheProjection) {
  const struct Caso {
    int sistema;
    bool altura;
    std::vector<int> campos;
  } casos[] = {
      {1, false, {2508, 2509, 2504, 2505, 2515}},
      {1, true, {2508, 2509, 2504, 2505, 2515, 2514}},
      {0, false, {2502, 2503, 2504, 2505, 2506, 2507}},
      {32, false, {2516, 2504, 2505}},  // MGRS: one reference text, no zone fields
      {6, true, {2502, 2503, 2504, 2505, 2506, 2514}},  // British grid: zone letters, no hemisphere
      {2, false, {2502, 2503, 2504, 2505}},
  };
  for (const Caso& c : casos) {
    TPuntoCoord p = Punto(-1, 52);
    Config.coordenadas.Coordenadas_Sistema = c.sistema;
    TCoordsManager* g = TCoordsManager::GetGlobalCoordsManager(p, &dueno, true, c.altura);
    EXPECT_EQ(Campos(g), c.campos) << c.sistema;
    TCoordsManager::DeleteInstance();
  }
}

TEST_F(GestorCoords, ReportsThePointInTheChosenSystem) {
  TCoordsManager* g = Gestor(0);
  // The northing asked first, as a list of fields may: it is computed, not left from before.
  const double y = Numero(g, 2503);
  EXPECT_GT(y, 4500000);
  EXPECT_LT(y, 4700000);
  const double x = Numero(g, 2502);
  EXPECT_GT(x, 400000);  // west of the zone's central meridian
  EXPECT_LT(x, 500000);
  EXPECT_EQ(Numero(g, 2503), y);
  EXPECT_EQ(Texto(g, 2506), "31T");
  EXPECT_EQ(Texto(g, 2507), "N (T130)");
  EXPECT_EQ(Numero(g, 2507), 1);
  EXPECT_EQ(Texto(g, 2505), "WGS 84");
  EXPECT_EQ(Numero(g, 2504), 0);
  EXPECT_FALSE(Texto(g, 2504).empty());
  // Whole metres, rounded, by default; the decimals the setting asks for otherwise.
  char esperado[64];
  std::snprintf(esperado, sizeof esperado, "%.0f", std::floor(x + 0.5));
  EXPECT_EQ(Texto(g, 2502), esperado);
  Config.coordenadas.Precision_Display = 2;
  std::snprintf(esperado, sizeof esperado, "%.2f", x);
  EXPECT_EQ(Texto(g, 2502), esperado);

  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_FALSE(g->Retorna_Val_Campo_Global2(2510, v, p));
  // Degrees: the notation's texts; the latitude of an implausible point reads 0.
  ASSERT_TRUE(Edita(g, 2504, 1));
  EXPECT_NEAR(Numero(g, 2508), 41.5, 1e-6);
  EXPECT_NEAR(Numero(g, 2509), 2.5, 1e-6);
  EXPECT_EQ(Texto(g, 2515), "dd\xC2\xBA mm.mmm'");
  ASSERT_TRUE(Edita(g, 2515, 0));
  EXPECT_EQ(Config.coordenadas.Modo_Grados_Min_Seg.Get(), 0);
  const std::string lat = Texto(g, 2508);
  EXPECT_NE(lat.find("41.5"), std::string::npos) << lat;
  TPuntoCoord cero = Punto(0, 0);
  g = TCoordsManager::GetGlobalCoordsManager(cero, &dueno, true, false);
  TPuntoGrados g0(0, 0);
  DString t;
  g0.A_Str_Y(t, 0);
  EXPECT_EQ(Texto(g, 2508), t.c_str());
  EXPECT_EQ(TCoordsManager::StrTipoGrados(3), "gr, France Decimal Degrees");
  EXPECT_EQ(TCoordsManager::StrTipoGrados(4).strlen(), 0);
  EXPECT_EQ(TCoordsManager::StrNorteSur(0), "S (T131)");
}

TEST_F(GestorCoords, DatumChangesTheShownValuesNotThePoint) {
  const int ed50 = Fila_Datum("European 1950");
  ASSERT_GE(ed50, 0);
  TCoordsManager* g = Gestor(1);
  const TPuntoCoord antes = punto;
  ASSERT_TRUE(Edita(g, 2505, ed50));
  EXPECT_EQ(punto, antes);
  EXPECT_EQ(punto.altura, antes.altura);
  EXPECT_EQ(Texto(g, 2505), "European 1950");
  // ED50 lies about a hundred metres off WGS 84 in Spain.
  EXPECT_GT(std::fabs(Numero(g, 2508) - 41.5) + std::fabs(Numero(g, 2509) - 2.5), 5e-4);
  ASSERT_TRUE(Edita(g, 2504, 0));
  const double x_ed50 = Numero(g, 2502);
  ASSERT_TRUE(Edita(g, 2505, 0));
  EXPECT_GT(std::fabs(Numero(g, 2502) - x_ed50), 20);
  EXPECT_EQ(punto, antes);

  // A projection with its own datum works in it whatever was chosen; another one restores
  // the choice.
  const int osgb = ListaProyecciones->Proyeccion_Tipo(6)->datum_preferido;
  ASSERT_GE(osgb, 0);
  ASSERT_NE(osgb, ed50);
  ASSERT_TRUE(Edita(g, 2505, ed50));
  ASSERT_TRUE(Edita(g, 2504, 6));
  EXPECT_EQ(g->datum, osgb);
  EXPECT_NE(g->datum, ed50);
  EXPECT_EQ(g->datum_elegido, ed50);
  ASSERT_TRUE(Edita(g, 2504, 0));
  EXPECT_EQ(g->datum, ed50);
  EXPECT_EQ(punto, antes);
}

TEST_F(GestorCoords, EditsAreWrittenIntoThePoint) {
  TCoordsManager* g = Gestor(1, true);
  ASSERT_TRUE(Edita(g, 2508, 42.25));
  EXPECT_NEAR(punto.Lat(), 42.25, 2e-7);
  EXPECT_NEAR(punto.Lon(), 2.5, 2e-7);
  EXPECT_EQ(punto.altura, 120);
  ASSERT_TRUE(Edita(g, 2509, 0, "3.75E"));
  EXPECT_NEAR(punto.Lon(), 3.75, 2e-7);
  ASSERT_TRUE(Edita(g, 2514, 850));
  EXPECT_EQ(punto.altura, 850);
  // A text the degree reader refuses (no hemisphere letter): its error, and the point as it was.
  const TPuntoCoord antes = punto;
  TValCampo v(0, "12.5");
  DString error;
  EXPECT_FALSE(g->Modifica_Campo_Global2(2508, v, error));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_EQ(punto, antes);
  EXPECT_FALSE(g->Modifica_Campo_Global2(2510, v, error));

  // UTM: easting and northing typed move the point; the texts typed are kept.
  ASSERT_TRUE(Edita(g, 2504, 0));
  const double x = Numero(g, 2502), y = Numero(g, 2503);
  ASSERT_TRUE(Edita(g, 2502, x + 1000));
  ASSERT_TRUE(Edita(g, 2503, y - 500));
  EXPECT_NEAR(Numero(g, 2502), x + 1000, 0.05);
  EXPECT_NEAR(Numero(g, 2503), y - 500, 0.05);
  EXPECT_NE(punto, antes);
  char t[32];
  std::snprintf(t, sizeof t, "%.10g", x + 1000);
  EXPECT_STREQ(g->texto_x.c_str(), t);

  // The hemisphere: easting and northing stay, the point goes south of the equator.
  const double x2 = Numero(g, 2502), y2 = Numero(g, 2503);
  ASSERT_TRUE(Edita(g, 2507, 0));
  EXPECT_EQ(Numero(g, 2507), 0);
  EXPECT_LT(punto.Lat(), 0);
  EXPECT_NEAR(Numero(g, 2502), x2, 0.05);
  EXPECT_NEAR(Numero(g, 2503), y2, 0.05);
  EXPECT_EQ(Texto(g, 2507), "S (T131)");
}

TEST_F(GestorCoords, UnsetPointIsTypedInTheDefaultZone) {
  punto = TPuntoCoord();
  TCoordsManager* g = Gestor(0);
  // Nothing to project: the texts typed so far (none) and no zone.
  EXPECT_EQ(Texto(g, 2502), "");
  EXPECT_EQ(Texto(g, 2503), "");
  EXPECT_EQ(Texto(g, 2506), "");
  EXPECT_EQ(Texto(g, 2516), "");
  // Easting and northing typed place it in the default zone, 30 north.
  ASSERT_TRUE(Edita(g, 2502, 431000));
  ASSERT_TRUE(Edita(g, 2503, 4600000));
  ASSERT_TRUE(punto.Rellenado());
  EXPECT_EQ(Texto(g, 2506), "30T");
  EXPECT_NEAR(Numero(g, 2502), 431000, 0.05);
  EXPECT_NEAR(Numero(g, 2503), 4600000, 0.05);
  EXPECT_NEAR(punto.Lon(), -3.8273, 1e-4);
  EXPECT_NEAR(punto.Lat(), 41.5487, 1e-4);
}

TEST_F(GestorCoords, ReferenceTextsOfMgrs) {
  TCoordsManager* g = Gestor(32);
  const std::string ref = Texto(g, 2516);
  ASSERT_EQ(ref.size(), 15u) << ref;
  EXPECT_EQ(ref.substr(0, 3), "31T");
  const TPuntoCoord antes = punto;
  // Something MGRS cannot read changes nothing and is not refused.
  ASSERT_TRUE(Edita(g, 2516, 0, "nonsense"));
  EXPECT_EQ(punto, antes);
  // One kilometre north or south in the same square.
  std::string otra = ref;
  otra[11] = (char)(otra[11] == '9' ? '8' : otra[11] + 1);
  ASSERT_TRUE(Edita(g, 2516, 0, otra.c_str()));
  EXPECT_EQ(Texto(g, 2516).substr(0, 11), otra.substr(0, 11));
  EXPECT_STREQ(g->texto_x.c_str(), otra.c_str());
  EXPECT_NEAR(std::fabs(punto.Lat() - antes.Lat()), 1000 / 111000.0, 1e-3);
}

TEST_F(GestorCoords, ChoiceLists) {
  TCoordsManager* g = Gestor(0);
  auto Lista = [&](TEnumCampo campo, VectorP<TValCampo>& l) { return g->Get_Lista_Campo(nullptr, campo, l); };
  VectorP<TValCampo> proy(0, 10, true), datums(0, 10, true), ns(0, 10, true), modos(0, 10, true), nada(0, 10, true);
  ASSERT_TRUE(Lista(2504, proy));
  std::vector<int> tipos;
  for (int i = 0; i < proy.Numero(); i++) tipos.push_back((int)proy[i].numero);
  for (int k : {0, 1, 6, 32}) EXPECT_NE(std::find(tipos.begin(), tipos.end(), k), tipos.end()) << k;
  // Only systems with public coordinates: the automatic projection is none.
  EXPECT_EQ(std::find(tipos.begin(), tipos.end(), 19), tipos.end());
  ASSERT_TRUE(Lista(2505, datums));
  EXPECT_GE(datums.Numero(), Datums.Numero());
  ASSERT_TRUE(Lista(2507, ns));
  ASSERT_EQ(ns.Numero(), 2);
  EXPECT_EQ(ns[0].numero, 1);
  EXPECT_STREQ(ns[0].texto.c_str(), "N (T130)");
  EXPECT_EQ(ns[1].numero, 0);
  ASSERT_TRUE(Lista(2515, modos));
  ASSERT_EQ(modos.Numero(), 3);
  EXPECT_STREQ(modos[0].texto.c_str(), "dd.dddddd");
  EXPECT_STREQ(modos[2].texto.c_str(), "dd\xC2\xBA mm'ss.s");
  EXPECT_FALSE(Lista(2502, nada));
}

TEST_F(GestorCoords, ExtentIsThePointItself) {
  TCoordsManager* g = Gestor(1);
  ASSERT_TRUE(Edita(g, 2505, Fila_Datum("European 1950")));
  const TPuntoCoord antes = punto;
  TRectCoord r;
  ASSERT_TRUE(g->Incre_Extremos(r));
  EXPECT_TRUE(r.lleno);
  EXPECT_EQ(punto, antes);
  EXPECT_NEAR(r.extremo_sw.coord(-1).Lat(), 41.5, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

// A renderer that paints each character as a solid 8 x 12 cell in the text colour, and keeps
// the face, weight and size each text was asked in.
struct Celdas {
  struct Texto {
    std::string texto, cara;
    bool negrita;
    int tamanyo;
  };
  std::vector<Texto> textos;
  Celdas() { IDC::SetFontFunctionCallbacks(Pinta, Mide, nullptr, this); }
  ~Celdas() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
  static bool Pinta(void* d, IDC& dc, TColorIG color, TColorIG*, DString& t, TRectIG& r, int formato, int tamanyo,
                    int, int) {
    static_cast<Celdas*>(d)->textos.push_back({t.c_str(), Cara_Fuente_IDC(), Negrita_Fuente_IDC(), tamanyo});
    const int w = 8 * t.strlen();
    const int x0 = (formato & 2) ? r.right - w : r.left;
    for (int y = r.top; y < r.top + 12; y++)
      for (int x = x0; x < x0 + w; x++) dc.Rasterizer()->SetPixel(TPointIG(x, y), PixelDeColor(color));
    return true;
  }
  static TSizeIG Mide(void*, const char* t, int n, int, int) {
    if (n < 0) n = (int)std::string(t).size();
    return TSizeIG(8 * n, 12);
  }
};

// One character a column: 'b' light blue, 'k' black, '.' white, '?' anything else.
std::string Columnas(const varno_test::LienzoIDC& l, int y) {
  std::string s;
  for (int x = 0; x < l.w(); x++) {
    const uint32_t p = l(x, y);
    s += p == 0x0000FF ? 'b' : p == 0 ? 'k' : p == 0xFFFFFF ? '.' : '?';
  }
  return s;
}

}  // namespace

TEST_F(GestorCoords, LastDigitsAndDecimalsInBlue) {
  Celdas celdas;
  TCoordsManager* g = Gestor(0);
  EXPECT_TRUE(g->HayPintaPropiedad(2502));
  EXPECT_TRUE(g->HayPintaPropiedad(2509));
  EXPECT_FALSE(g->HayPintaPropiedad(2504));
  // A row wider than 130 pixels is cut to 130: the text ends at 10 + 130.
  const struct Caso {
    int azules;
    int negros, celeste;  // characters in the text colour and in blue
  } casos[] = {{0, 6, 3}, {3, 3, 6}, {6, 0, 9}, {9, 0, 9}};
  for (const Caso& c : casos) {
    varno_test::LienzoIDC l(160, 20);
    Config.coordenadas.Proyection_Blue_Nums = c.azules;
    TValCampo v(431234.56, "431234.56");
    TColorIG fondo(0xFFFFFF), texto(0);
    ASSERT_TRUE(g->PintaPropiedad(l.dc, TRectIG(10, 2, 150, 16), fondo, texto, 2502, &v, false));
    const int fin_azul = 140, ini_azul = fin_azul - 8 * c.celeste;
    const int fin_negro = ini_azul - 1, ini_negro = fin_negro - 8 * c.negros;
    std::string esperado(160, '.');
    for (int x = ini_negro; x < fin_negro; x++) esperado[x] = 'k';
    for (int x = ini_azul; x < fin_azul; x++) esperado[x] = 'b';
    EXPECT_EQ(Columnas(l, 6), esperado) << c.azules;
  }
  ASSERT_FALSE(celdas.textos.empty());
  for (const auto& t : celdas.textos) {
    EXPECT_EQ(t.cara, "Tahoma");
    EXPECT_TRUE(t.negrita);
    EXPECT_EQ(t.tamanyo, 18);
  }
  // Degrees are drawn whole in the text colour; without a value the element asks itself.
  varno_test::LienzoIDC l(160, 20);
  ASSERT_TRUE(Edita(g, 2504, 1));
  TColorIG fondo(0xFFFFFF), texto(0);
  celdas.textos.clear();
  ASSERT_TRUE(g->PintaPropiedad(l.dc, TRectIG(0, 0, 300, 16), fondo, texto, 2508, nullptr, false));
  ASSERT_EQ(celdas.textos.size(), 1u);
  EXPECT_EQ(celdas.textos[0].texto, Texto(g, 2508));
  const std::string fila = Columnas(l, 4);
  EXPECT_EQ(fila.find_last_of('k'), 129u);
  EXPECT_EQ(fila.find('b'), std::string::npos);
  EXPECT_FALSE(g->PintaPropiedad(l.dc, TRectIG(0, 0, 300, 16), fondo, texto, 2504, nullptr, false));
}
