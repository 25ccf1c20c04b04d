// Command vectors: display texts, copies, and the XML form on its own and inside another file.
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "support/TestSupport.h"
#include "MotorVarno/elementos/diccionario_prueba.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

// The English texts of the shipped dictionary.
using Idioma = DiccionarioPrueba;

// Read through the two functions below, which ItemsOfOtherModesAndLevelsAreLeftOut binds as mode
// hooks; changing a flag changes the mode without binding again.
bool desarrollador_Comandas = false;
bool Desarrollador() { return desarrollador_Comandas; }
bool aire_Comandas = false;
bool Aire() { return aire_Comandas; }

// A menu with a plain item, a separator, a two-level submenu and an item with every field.
void Llena(TVectorComandas& m) {
  // Other tests rely on the positions built here: 0 plain item, 1 separator, 2 submenu, 3 colour
  // item.
  m.Anyade_Comanda(Command_Vuelos_Abrir);
  m.Anyade_Comanda(TVectorComandas::SEPARADOR);
  // The submenus are filled from the inside out, so each is complete when handed over. Both are
  // locals that end with this function, so the finished menu must not depend on them.
  TVectorComandas sub2;
  sub2.Anyade_Comanda(Command_Mapas_Cerrar_Todos_Mapas, "Close all", nullptr);
  TVectorComandas sub;
  sub.Anyade_Comanda(Command_Archivo_RecentFiles_Primero, nullptr, "T");
  sub.Anyade_Popup("More", sub2, -1);
  m.Anyade_Popup("Recent & <files>", sub, 509);
  // The returned index reaches the new item for the fields this call does not take, tecla and
  // vista. The quotes here and the "&" and "<" in the submenu's name make the XML writer escape
  // its attributes.
  int i = m.Anyade_Comanda(Command_Vuelos_ColorVariable, true, "Colour \"by\" field", "24", ".campo3", -1, true);
  m[i].tecla = 65;
  m[i].vista = "2D";
}

void Compara(const TVectorComandas& a, const TVectorComandas& b) {
  // Keeps the loop from indexing past the shorter vector. A failed ASSERT leaves only this call of
  // Compara, and the calling test goes on.
  ASSERT_EQ(a.Numero(), b.Numero());
  for (int i = 0; i < a.Numero(); i++) {
    // The marks marcado and por_defecto are not compared, so a match here says nothing about them.
    EXPECT_EQ(a[i].comanda, b[i].comanda) << i;
    EXPECT_STREQ(a[i].nombre.c_str(), b[i].nombre.c_str()) << i;
    EXPECT_STREQ(a[i].parametro.c_str(), b[i].parametro.c_str()) << i;
    EXPECT_STREQ(a[i].icono.c_str(), b[i].icono.c_str()) << i;
    EXPECT_STREQ(a[i].vista.c_str(), b[i].vista.c_str()) << i;
    EXPECT_EQ(a[i].tecla, b[i].tecla) << i;
    // Both submenus must be present or both absent before the recursion, which dereferences the
    // two pointers.
    ASSERT_EQ(a[i].submenu != nullptr, b[i].submenu != nullptr) << i;
    if (a[i].submenu) Compara(*a[i].submenu, *b[i].submenu);
  }
}

}  // namespace

TEST(Comandas, DisplayTexts) {
  Idioma idioma;
  struct Caso {
    int comanda;
    const char* parametro;
    const char* texto;
  } casos[] = {
      {352, nullptr, "Remove"},           // dictionary word, mnemonic dropped
      {2002, nullptr, "Add.."},           // word and a fixed ending
      {119, nullptr, "Zoom 200%"},        // fixed text
      {118, nullptr, "_!!!!"},            // no table names it
      {3020, "14", "Track Popup Menu"},   // the name of a vector kind
      {3020, "4", "_!!!!"},               // a kind without a name
      {3020, nullptr, "_!!!!"},           // no kind given
      {701, nullptr, "Open Track"},         // a plain dictionary text
      {1001, nullptr, "Download Tracks"},
      {239, nullptr, "Reset Odometer (Total 1)"},  // dictionary text and a fixed ending
      {342, nullptr, "Maps"},             // first letter made upper case
      {2101, nullptr, "Horizontal Axis: Time"},
      {2102, nullptr, "Horizontal Axis: Distance"},
      {3107, nullptr, "Close"},
      {2208, nullptr, "Assign Times && Speed..."},  // "&&" keeps every ampersand
      {732, nullptr, "Leg Mode"},         // fixed texts are words, never identifiers
      {587, nullptr, "Recent Waypoint Files"},
  };
  for (const Caso& c : casos) {
    // Starts with a text of its own, so a NomComanda that leaves it alone or appends to it fails,
    // also for the "_!!!!" rows.
    DString t("old");
    NomComanda(c.comanda, t, c.parametro);
    EXPECT_STREQ(t.c_str(), c.texto) << c.comanda;
  }
  // A fixed text in the code page of the language (a 1252 language here).
  int cp = DUString::default_codepage;
  // The default code page is shared by the whole program, so it is changed only around this one
  // call.
  DUString::default_codepage = 1252;
  DString acento;
  NomComanda(Command_EditPol_Enviar_Atras, acento, nullptr);
  DUString::default_codepage = cp;
  EXPECT_EQ(acento.GetCodepage(), 1252);
  EXPECT_STREQ(acento.c_str(), "Send Backward");
  TItemComanda propio(119);
  propio.nombre = "Mine";
  EXPECT_STREQ(propio.Nombre().c_str(), "Mine");
  // An empty name counts as no name, and the text of command 119 comes back.
  propio.nombre = "";
  EXPECT_STREQ(propio.Nombre().c_str(), "Zoom 200%");
}

// The lookup searches the catalogue by halves: its rows must be sorted, each number once.
TEST(Comandas, CatalogueRowsAreSortedOnceEachAndFound) {
  int n = 0;
  const TFilaComanda* filas = Filas_Comandas(n);
  // Filas_Comandas sets n to the number of rows. Without this floor an empty table would pass the
  // loop below unchecked.
  ASSERT_GT(n, 700);
  for (int i = 0; i < n; i++) {
    // Strictly less, so a repeated number fails as well as one out of order.
    if (i > 0) EXPECT_LT(filas[i - 1].comanda, filas[i].comanda) << filas[i].nombre;
    // Addresses are compared: the lookup must return the very row of the table.
    EXPECT_EQ(Fila_Comanda(filas[i].comanda), &filas[i]) << filas[i].nombre;
    // A row may have seccion or literal or neither, but not both.
    EXPECT_FALSE(filas[i].seccion && filas[i].literal) << filas[i].nombre;
  }
  EXPECT_EQ(Fila_Comanda(118), nullptr);
  EXPECT_EQ(Fila_Comanda(-1), nullptr);
  ASSERT_NE(Fila_Comanda(Command_Vuelos_Unir), nullptr);
  EXPECT_STREQ(Fila_Comanda(Command_Vuelos_Unir)->nombre, "Vuelos_Unir");
}

TEST(Comandas, CopiesAreDeepAndDefaultsUnique) {
  TVectorComandas m;
  Llena(m);
  // Goes in at position 0 as the default, although the colour item from Llena was already added as
  // one; the default reported is now this item. The others move down by one, which puts the
  // submenu at 3 and the colour item at 4.
  m.Anyade_Comanda(Command_Rutas_Abrir, true, nullptr, nullptr, nullptr, 0, false);
  EXPECT_EQ(m.GetComandaDefault(), 801);
  EXPECT_EQ(m.Defecto(), 0);
  TVectorComandas copia;
  copia.Anyade_Vector_Copia(m);
  Compara(m, copia);
  EXPECT_TRUE(copia.TieneSubItems());
  // Different pointers at both levels show that the copy has submenus of its own.
  ASSERT_NE(copia[3].submenu, m[3].submenu);
  ASSERT_NE((*copia[3].submenu)[1].submenu, (*m[3].submenu)[1].submenu);
  (*(*copia[3].submenu)[1].submenu)[0].nombre = "changed";
  // The edit two levels down in the copy must not reach the original.
  EXPECT_STREQ((*(*m[3].submenu)[1].submenu)[0].nombre.c_str(), "Close all");
  EXPECT_TRUE(copia[4].marcado);
  TItemComanda a(510), b(510);
  a.parametro = "T";
  b.parametro = "M";
  // The same command with another parameter is a different item.
  EXPECT_FALSE(a == b);
  EXPECT_EQ(copia.Busca(b), -1);
}

TEST(Comandas, XmlFormRoundTripsAloneAndInsideAnotherFile) {
  TempDir dir;
  TVectorComandas m;
  Llena(m);
  std::string solo = dir.file("menu.cxml");
  {
    // The block ends the life of f before the same path is read back below.
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(solo.c_str()), mfEscritura | mfTexto | mfSinBOM));
    EXPECT_TRUE(m.Guarda_Vector_XML(f, 0));
  }
  std::string texto = ReadFile(solo);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // declaration comes first. Level 0 writes it; level 1, used further down, does not.
  EXPECT_EQ(texto.rfind("<?xml", 0), 0u);
  EXPECT_NE(texto.find("<Item name=\"Recent &amp; &lt;files&gt;\" command=\"509\">"), std::string::npos) << texto;
  EXPECT_NE(texto.find("<Submenu>"), std::string::npos);
  EXPECT_NE(texto.find("shortcut=\"65\""), std::string::npos);
  EXPECT_EQ(texto.find("param=\"\""), std::string::npos);  // empty fields are left out
  TVectorComandas leido;
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(solo.c_str()), mfLectura | mfTexto));
    DString err;
    ASSERT_TRUE(leido.Lee_Vector_XML(f, err)) << err.c_str();
  }
  Compara(m, leido);
  // The version is written only in the stand-alone form; the embedded text below must have no
  // "version=".
  EXPECT_GT(leido.version, 0);

  // Inside another file: no declaration, and the writer after it keeps its separator.
  std::string dentro = dir.file("mapa.txt");
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(dentro.c_str()), mfEscritura | mfTexto | mfSinBOM));
    f << "<ContextMenu>\r\n";
    ASSERT_TRUE(m.Guarda_Vector_XML(f, 1));
    // The stream puts a space between the two texts, which gives "</ContextMenu> \r\n". The XML
    // writer has to leave that setting as it found it, or the rest of the enclosing file would
    // change its layout.
    f << "</ContextMenu>" << "\r\n";
  }
  texto = ReadFile(dentro);
  EXPECT_EQ(texto.find("<?xml"), std::string::npos);
  EXPECT_EQ(texto.find("version="), std::string::npos);
  EXPECT_NE(texto.find("</ContextMenu> \r\n"), std::string::npos) << texto;
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(dentro.c_str()), mfLectura | mfTexto));
    DString linea, err;
    // The enclosing line is consumed first so that the reader starts at the menu. It must then
    // stop right behind the menu, or the last get_linea would miss the closing line.
    f.get_linea(linea);
    EXPECT_STREQ(linea.c_str(), "<ContextMenu>");
    TVectorComandas otro;
    ASSERT_TRUE(otro.Lee_Vector_XML(f, err)) << err.c_str();
    Compara(m, otro);
    f.get_linea(linea);
    EXPECT_STREQ(linea.c_str(), "</ContextMenu>");
  }

  // Not a menu, and a broken file.
  WriteFile(solo, "<Other/>");
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(solo.c_str()), mfLectura | mfTexto));
  DString err;
  // The file opens and is well-formed XML, so the refusal has to come from the root's name, with a
  // message in err.
  EXPECT_FALSE(leido.Lee_Vector_XML(f, err));
  EXPECT_GT(err.strlen(), 0);
}

TEST(Comandas, ItemsOfOtherModesAndLevelsAreLeftOut) {
  TItemXML raiz("Menu");
  struct Fila {
    int comanda;
    // One attribute per row at most, so the number missing from a result names the rule that
    // dropped the item.
    const char* atributo;
    const char* valor;
  } filas[] = {{1, nullptr, nullptr},   {2, "proto", "1"},      {3, "adv", "1"},
               {4, "adv", "-1"},        {5, "prodvers", "8"},   {6, "prodvers", "4"},
               {7, "prodvers", "2"},    {8, "platform", "1"},   {9, "platform", "16"}};
  for (const Fila& f : filas) {
    TItemXML& it = raiz.NewItem("Item");
    it.AddInt("command", f.comanda, true);
    if (f.atributo) it.AddStr(f.atributo, f.valor, true);
  }
  // An element that is not an Item must be skipped without making the read fail.
  raiz.NewItem("Other");
  auto lee = [&raiz]() {
    TVectorComandas m;
    DString err;
    EXPECT_TRUE(m.Lee_Vector_XML(raiz, err));
    std::string ids;
    // The ids have one digit each, so the joined text shows unambiguously which items were kept
    // and in what order.
    for (int i = 0; i < m.Numero(); i++) ids += std::to_string(m[i].comanda);
    return ids;
  };
  Enlaza_Modo_Desarrollador_Comandas(Desarrollador);
  Enlaza_Modo_Uso_Aire(Aire);
  int nivel = Config.general.Advanced_Level.Get();
  desarrollador_Comandas = false;
  aire_Comandas = false;
  Config.general.Advanced_Level = 0;
  // Neither developer nor air, level 0: 2 needs developer mode, 3 a higher level, 4 level -1 and 5
  // air. 7 and 8 are left out in all three readings.
  EXPECT_EQ(lee(), "169");
  desarrollador_Comandas = true;
  aire_Comandas = true;
  Config.general.Advanced_Level = 1;
  // Developer mode lets 2 in, level 1 lets 3 in and air lets 5 in; 6 is kept with or without air.
  EXPECT_EQ(lee(), "123569");
  Config.general.Advanced_Level = -1;
  // At level -1 only the item marked "-1" remains; even the unmarked 1 goes, although developer
  // mode and air are still on.
  EXPECT_EQ(lee(), "4");
  // Config is shared between tests, so the level goes back before the hooks are unbound.
  Config.general.Advanced_Level = nivel;
  Enlaza_Modo_Desarrollador_Comandas(nullptr);
  Enlaza_Modo_Uso_Aire(nullptr);
}
