// WKT reader: trees of geographic and projected systems as written by common tools, the
// exact error texts, number words and the nesting limit.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/proyecciones/gestor_wkt.h"
#include "support/TestSupport.h"

namespace {

// name="text"{children;...}
std::string Dump(const TItemXML& n) {
  // Builds the text depth first, so one string comparison checks names, values, nesting and order
  // of a whole tree. A node without children gets no braces: A["x",5] reads A="x"{float="5"}.
  std::string r = n.nombre.c_str();
  r += "=\"" + std::string(n.valor.c_str()) + "\"";
  if (n.Numero()) {
    r += "{";
    for (int i = 0; i < n.Numero(); i++) {
      if (i) r += ";";
      r += Dump(n[i]);
    }
    r += "}";
  }
  return r;
}

// Reads text through a real file; answers the dump or "ERROR " and the message.
std::string LeeDump(const std::string& text, TItemXML* raiz = nullptr) {
  // The folder is declared before the file object, so it is destroyed after it, and f is gone by
  // the time the folder goes.
  varno_test::TempDir dir;
  std::string nombre = dir.file("a.prj");
  varno_test::WriteFile(nombre, text);
  TFicheroQRB f;
  // "OPEN" differs from every expected text in these tests, so a file that cannot be opened is not
  // mistaken for an error of the reader.
  if (!f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfTexto)) return "OPEN";
  TItemXML propia;
  // A caller that passes raiz keeps the tree after the call, also when the reading fails;
  // otherwise a local one serves just for the dump.
  TItemXML& item = raiz ? *raiz : propia;
  DString error;
  TGestorWKT wkt;
  if (!wkt.Lee(f, item, error)) return std::string("ERROR ") + error.c_str();
  return Dump(item);
}

}  // namespace

TEST(GestorWKT, GeographicTreeAndBlanks) {
  const std::string compacto =
      "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
      "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
  const std::string con_blancos =
      "\r\n GEOGCS [ \"GCS_WGS_1984\" ,\n\tDATUM[ \"D_WGS_1984\", SPHEROID [\"WGS_1984\" , "
      "6378137.0 ,298.257223563 ] ] , PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",\r\n"
      "0.0174532925199433]] ";
  const std::string esperado =
      "GEOGCS=\"GCS_WGS_1984\"{DATUM=\"D_WGS_1984\"{SPHEROID=\"WGS_1984\"{float=\"6378137.0\";"
      "float=\"298.257223563\"}};PRIMEM=\"Greenwich\"{float=\"0.0\"};"
      "UNIT=\"Degree\"{float=\"0.0174532925199433\"}}";
  // Numbers are kept as written: 0.0 stays 0.0.
  TItemXML raiz;
  EXPECT_EQ(LeeDump(compacto, &raiz), esperado);
  // The first child of PRIMEM is the number after its name, looked at directly to show that no
  // conversion to a float and back took place.
  EXPECT_EQ(std::string((*raiz.Busca_Item("PRIMEM"))[0].valor.c_str()), "0.0");
  EXPECT_EQ(LeeDump(con_blancos), LeeDump(compacto));
  // Quoted texts keep their blanks.
  EXPECT_EQ(LeeDump("PARAMETER[\"False Easting\",500000]"),
            "PARAMETER=\"False Easting\"{float=\"500000\"}");
}

// A projected system as the usual tools write it: bare axis directions and exponents.
TEST(GestorWKT, StandardProjectedSystem) {
  const std::string wkt =
      "PROJCS[\"WGS 84 / UTM zone 31N\",\n"
      "    GEOGCS[\"WGS 84\",\n"
      "        DATUM[\"WGS_1984\",\n"
      "            SPHEROID[\"WGS 84\",6378137,298.257223563,\n"
      "                AUTHORITY[\"EPSG\",\"7030\"]],\n"
      "            TOWGS84[0,0,0,0,0,0,0],\n"
      "            AUTHORITY[\"EPSG\",\"6326\"]],\n"
      "        PRIMEM[\"Greenwich\",0],\n"
      "        UNIT[\"degree\",1.74532925199433E-02],\n"
      "        AUTHORITY[\"EPSG\",\"4326\"]],\n"
      "    PROJECTION[\"Transverse_Mercator\"],\n"
      "    PARAMETER[\"latitude_of_origin\",0],\n"
      "    PARAMETER[\"central_meridian\",3],\n"
      "    PARAMETER[\"scale_factor\",9.996e-1],\n"
      "    PARAMETER[\"false_easting\",5e+5],\n"
      "    PARAMETER[\"false_northing\",0],\n"
      "    UNIT[\"metre\",1],\n"
      "    AXIS[\"Easting\",EAST],\n"
      "    AXIS[\"Northing\",NORTH],\n"
      "    AUTHORITY[\"EPSG\",\"32631\"]]\n";
  TItemXML raiz;
  std::string d = LeeDump(wkt, &raiz);
  // rfind with position 0 tests only the start of the text, so this checks the prefix and leaves
  // the rest to the searches below.
  ASSERT_EQ(d.rfind("PROJCS=\"WGS 84 / UTM zone 31N\"{GEOGCS=\"WGS 84\"{DATUM=\"WGS_1984\"", 0), 0u) << d;
  EXPECT_NE(d.find("PARAMETER=\"scale_factor\"{float=\"9.996e-1\"}"), std::string::npos) << d;
  EXPECT_NE(d.find("PARAMETER=\"false_easting\"{float=\"5e+5\"}"), std::string::npos) << d;
  // A bare word becomes a "keyword" child, where a number becomes a "float" child.
  EXPECT_NE(d.find("AXIS=\"Easting\"{keyword=\"EAST\"};AXIS=\"Northing\"{keyword=\"NORTH\"}"),
            std::string::npos) << d;
  // With no quoted name in the brackets, the first number becomes the value of the node itself,
  // and those after it become its children.
  EXPECT_NE(d.find("TOWGS84=\"0\"{float=\"0\";float=\"0\""), std::string::npos) << d;
  ASSERT_NE(raiz.Busca_Item("PROJECTION"), nullptr);
  EXPECT_EQ(std::string(raiz.Busca_Item("PROJECTION")->valor.c_str()), "Transverse_Mercator");
  // Direct children only: GEOGCS, PROJECTION, five PARAMETER, UNIT, two AXIS and AUTHORITY make
  // 11. The AUTHORITY entries further in belong to their own parents.
  EXPECT_EQ(raiz.Numero(), 11);
  // A bare word may also end the list.
  EXPECT_EQ(LeeDump("AXIS[\"Up\",UP]"), "AXIS=\"Up\"{keyword=\"UP\"}");
}

TEST(GestorWKT, Errors) {
  const std::string tipo = "ERROR Token type error reading WKT";
  // Three families of failure: text that ends before its brackets or quotes close gives EOF, a
  // character that cannot stand there gives a syntax error, and a well-formed token in the wrong
  // place gives the type error. So a quote right after a bare word is a syntax error, while a
  // second quoted text without a comma is a type error. The byte 0xFF is expected to act as the
  // end of the file.
  struct Case {
    std::string texto, resultado;
  } cases[] = {
      {"", "ERROR EOF"},
      {"  \r\n", "ERROR EOF"},
      {"GEOGCS[\"WGS 84\",DATUM[\"x\"]", "ERROR EOF"},
      {"GEOGCS[\"WGS 84", "ERROR EOF"},
      {"GEOGCS[\"a\",\xFF]", "ERROR EOF"},
      {"GEOGCS(\"WGS 84\")", "ERROR Syntax error"},
      {"GEOGCS[x\"y\"]", "ERROR Syntax error"},
      {"\"GEOGCS\"[\"a\"]", tipo},
      {"GEOGCS\"a\"]", "ERROR Syntax error"},
      {"GEOGCS,[\"a\"]", tipo},
      {"GEOGCS[[\"a\"]]", tipo},
      {"GEOGCS[\"a\" \"b\"]", tipo},
      {"GEOGCS[\"a\",[\"b\"]]", tipo},
      {"GEOGCS[\"a\",DATUM[DATUM[\"b\"]]]", tipo},
  };
  for (const Case& c : cases) EXPECT_EQ(LeeDump(c.texto), c.resultado) << c.texto;
}

// The items read before a failure stay in the tree.
TEST(GestorWKT, PartialTreeKept) {
  TItemXML raiz;
  // Each node is attached to its parent before its brackets close, so all three survive. The 5 is
  // missing from the tree because the text stops before any delimiter completes the number.
  EXPECT_EQ(LeeDump("PROJCS[\"p\",GEOGCS[\"g\",DATUM[\"d\",5", &raiz), "ERROR EOF");
  EXPECT_EQ(Dump(raiz), "PROJCS=\"p\"{GEOGCS=\"g\"{DATUM=\"d\"}}");
}

TEST(GestorWKT, NestingLimit) {
  // Opens the given number of nested items and closes them all at the end: 3 gives
  // A["x",A["x",A["x"]]].
  auto anidado = [](int niveles) {
    std::string s;
    for (int i = 0; i < niveles; i++) s += i ? ",A[\"x\"" : "A[\"x\"";
    return s + std::string(niveles, ']');
  };
  // The limit is inclusive: exactly MaxProfundidad levels are read, and one more is refused.
  EXPECT_EQ(LeeDump(anidado(TGestorWKT::MaxProfundidad)).rfind("A=\"x\"{A=", 0), 0u);
  EXPECT_EQ(LeeDump(anidado(TGestorWKT::MaxProfundidad + 1)), "ERROR WKT nested too deep");
  // Far deeper input is refused the same way, without exhausting the stack.
  EXPECT_EQ(LeeDump(anidado(200000)), "ERROR WKT nested too deep");
}

TEST(GestorWKT, NumberWords) {
  // A leading minus is accepted but a leading plus is not; a plus may only follow the exponent
  // letter. An exponent needs digits before and after it and takes no decimal point. Rejecting "E"
  // and "EAST" matters for the axis directions, which have to be read as keywords.
  struct Case {
    const char* palabra;
    bool numero;
  } cases[] = {
      {"0.0", true},   {"-3", true},     {"298.257223563", true}, {"", true},
      {"1e-05", true}, {"1E+10", true},  {"2.5e3", true},         {"-.5E2", true},
      {"1.2.3", false}, {"e5", false},   {"E", false},            {"EAST", false},
      {"1e", false},   {"1e+", false},   {"1e5x", false},         {"1e5.0", false},
      {"+1", false},   {"12a", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TGestorWKT::VerificaFloat(DString(c.palabra)), c.numero) << c.palabra;
}
