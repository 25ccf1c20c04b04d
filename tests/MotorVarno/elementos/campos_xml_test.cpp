// Property layouts: the file read once, lookups in file order with name filters, fields declared
// by name, groups, a map's own layout, and files that cannot be used.
#include "MotorVarno/elementos/campos_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/elementos/diccionario_prueba.h"

using varno_test::EntornoConfig;
using varno_test::WriteFile;

namespace {

// Adds the declaration and the root element the reader expects, so a test writes only its layouts.
// Files with another root are written out whole.
std::string Documento(const std::string& cuerpo) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VarnoxisPropertiesDef>\n" + cuerpo +
         "</VarnoxisPropertiesDef>\n";
}

// Field numbers in list order, so a whole list is compared at once and a failure prints both
// sides.
std::vector<int> Numeros(const TCampos& l) {
  std::vector<int> v;
  for (int i = 0; i < l.Numero(); i++) v.push_back(l[i].campo);
  return v;
}

}  // namespace

// The first lookup marks the store as read even when there is no file. That mark is why Busca
// still finds nothing after the file is written at the end.
TEST(CamposXML, WithoutTheFileEveryLookupFailsAndTheFileIsNotLookedForAgain) {
  EntornoConfig env;
  TCamposXML s;
  TCampos l;
  EXPECT_FALSE(s.Obten_Campos_Props(l, 2, 0, "x"));
  EXPECT_FALSE(s.Obten_Campos_Props_PorOrdenarWpts(l, 2, 0, "x"));
  EXPECT_FALSE(s.Obten_SubCampos_Props(701, l, 2, 0, "x"));
  EXPECT_EQ(s.Get_Campo_Main(2, 0, "x"), -1);
  EXPECT_EQ(s.Get_Campo_Icon(2, 0, "x"), -1);
  EXPECT_EQ(l.Numero(), 0);
  EXPECT_TRUE(s.Inicializado());
  EXPECT_EQ(s.Error().strlen(), 0);  // no file is no error
  WriteFile(env.Prog("properties.cxml"),
            Documento("<ElementProperties type='2'><Property field='701'/></ElementProperties>"));
  EXPECT_EQ(s.Busca(2, 0, ""), nullptr);
}

// Writes the filtered and the open layout in both orders, as the first match in the file wins. The
// filter is a case-sensitive part of the name: "a word here" contains "word" and gives 701, while
// "Word" does not and falls through to 702. With the open layout first, "a word here" gives 702
// too.
TEST(CamposXML, LayoutsResolveInFileOrderWithNameFilters) {
  RegistroNuevo r;
  const std::string filtrada =
      "<ElementProperties type='2' gpxextPref='word'><Property field='701' main='1'/>"
      "</ElementProperties>\n";
  const std::string abierta =
      "<ElementProperties type='2' stype='0'><Property field='702' main='1'/>"
      "</ElementProperties>\n";
  const std::string otras =
      "<ElementProperties type='2' stype='3'><Property field='703' main='1'/></ElementProperties>\n"
      "<ElementProperties type='0'><Property field='111' main='1'/></ElementProperties>\n";
  // Each layout has a single field, marked main, so the number tells which layout answered; -1
  // means that none did. Type and subtype must both fit: 2/3 finds 703, while 2/1 finds nothing.
  struct Case {
    bool filtrada_primero;
    int tipo, subtipo;
    const char* nombre;
    int main;
  } cases[] = {
      {true, 2, 0, "a word here", 701}, {true, 2, 0, "word", 701},   {true, 2, 0, "Word", 702},
      {true, 2, 0, "other", 702},       {true, 2, 0, nullptr, 702},  {true, 2, 0, "", 702},
      {false, 2, 0, "a word here", 702}, {false, 2, 0, "other", 702}, {true, 2, 3, "word", 703},
      {true, 0, 0, "word", 111},        {true, 2, 1, "word", -1},    {true, 1, 0, "word", -1},
  };
  for (const Case& c : cases) {
    // A store reads its file once, so each row needs its own store as well as its own file.
    EntornoConfig env;
    WriteFile(env.Prog("properties.cxml"),
              Documento(c.filtrada_primero ? filtrada + abierta + otras : abierta + filtrada + otras));
    TCamposXML s;
    EXPECT_EQ(s.Get_Campo_Main(c.tipo, c.subtipo, c.nombre), c.main)
        << c.filtrada_primero << " " << c.tipo << "/" << c.subtipo << " " << (c.nombre ? c.nombre : "null");
    TCampos l;
    EXPECT_EQ(s.Obten_Campos_Props(l, c.tipo, c.subtipo, c.nombre), c.main >= 0);
    if (c.main >= 0) {
      EXPECT_EQ(Numeros(l), std::vector<int>{c.main});
    }
  }
}

// One layout holds every way of declaring a field used here: by number, by caption alone, by id,
// as a group and nested. The results are followed through the registry and the lookups. The
// elements "Other" and "Something" must be passed over without an error.
TEST(CamposXML, NamedFieldsGroupsSortKeysMainAndIcon) {
  DiccionarioPrueba dic;
  RegistroNuevo r;
  EntornoConfig env;
  WriteFile(env.Prog("properties.cxml"), Documento(R"(
  <ElementProperties type="2">
    <Property field="2701" main="1" sort="1" icon="1"/>
    <Property name="Remarks" magn="0"/>
    <Property id="Wpt:level" name="{L5}" magn="21" sort="1" main="1"/>
    <Property id="group" name="Group" magn="3">
      <Property field="707" sort="1"/>
      <Property id="extra" magn="8"/>
      <Property field="708" icon="1">
        <Property field="709"/>
      </Property>
    </Property>
    <Property field="705">
      <Property field="706" sort="1"/>
    </Property>
    <Other field="1"/>
    <Property name="Second auto"/>
  </ElementProperties>
  <Something type="2"/>)"));
  TCamposXML s;
  TCampos l;
  ASSERT_TRUE(s.Obten_Campos_Props(l, 2, 0, "any"));
  EXPECT_EQ(s.Error().strlen(), 0) << s.Error().c_str();
  ASSERT_EQ(l.Numero(), 6);
  // Positions follow the file, and the skipped "Other" takes none, so "Second auto" is at 5
  // although it is the seventh child.
  TEnumCampo autof = l[1].campo, nivel = l[2].campo, grupo = l[3].campo, segundo = l[5].campo;
  // A field without "field" and "id" gets a name of its own and shows its caption.
  ASSERT_NE(IDCampoRegistrado(autof), nullptr);
  EXPECT_EQ(std::string(IDCampoRegistrado(autof)).rfind("Auto::", 0), 0u);
  EXPECT_STRNE(IDCampoRegistrado(autof), IDCampoRegistrado(segundo));
  DString nombre;
  Nombre_Campo(autof, nombre);
  EXPECT_STREQ(nombre.c_str(), "Remarks");
  // A language reference is translated; the layout's kind owns the field.
  TCampoRegistrado* rn = CamposR->Busca(nivel);
  ASSERT_NE(rn, nullptr);
  EXPECT_STREQ(rn->titulo.c_str(), "Description");
  EXPECT_EQ((int)rn->magnitud, 21);
  EXPECT_EQ(rn->tipo, 2);
  // A group is magnitude 27 with no owner, whatever "magn" says.
  TCampoRegistrado* rg = CamposR->Busca(grupo);
  EXPECT_EQ((int)rg->magnitud, 27);
  EXPECT_EQ(rg->tipo, -1);
  EXPECT_EQ((int)CamposR->Busca(BuscaCampoRegistrado("extra"))->magnitud, 8);
  // The last mark wins, nested items included.
  EXPECT_EQ(s.Get_Campo_Main(2, 0, ""), nivel);
  // The icon mark is first on 2701 and then on 708 inside the group, so 708 answers. The main mark
  // moves from 2701 to "Wpt:level" in the same way.
  EXPECT_EQ(s.Get_Campo_Icon(2, 0, ""), 708);

  TCampos sub;
  EXPECT_TRUE(s.Obten_SubCampos_Props(grupo, sub, 2, 0, ""));
  // Only the group's direct children are listed; 709, one level further down, is not.
  EXPECT_EQ(Numeros(sub), (std::vector<int>{707, BuscaCampoRegistrado("extra"), 708}));
  TCampos ninguno;
  EXPECT_FALSE(s.Obten_SubCampos_Props(2701, ninguno, 2, 0, ""));  // no sub-fields
  EXPECT_FALSE(s.Obten_SubCampos_Props(709, ninguno, 2, 0, ""));   // not top level
  // The group exists, but no layout has type 2 with subtype 1.
  EXPECT_FALSE(s.Obten_SubCampos_Props(grupo, ninguno, 2, 1, ""));
  // The failed lookups must leave the caller's list as it was.
  EXPECT_EQ(ninguno.Numero(), 0);
  // The layout keeps the whole tree.
  const TCamposTypeXML* capa = s.Busca(2, 0, "");
  ASSERT_TRUE(capa->campos[3].TieneSubcampos());
  // Index 3 is the group, index 2 its field 708, and 709 is the only child of that.
  EXPECT_EQ((*capa->campos[3].subcampos)[2].GetCampos()[0].campo, 709);

  // Sort keys: marked top-level fields, and the marked sub-fields of unmarked ones.
  TCampos orden;
  EXPECT_TRUE(s.Obten_Campos_Props_PorOrdenarWpts(orden, 2, 0, ""));
  // 2701 and "Wpt:level" carry the mark themselves. The group and 705 do not, so their marked
  // children 707 and 706 are taken where the parent stands. The two fields declared by caption
  // have no mark and are left out.
  EXPECT_EQ(Numeros(orden), (std::vector<int>{2701, nivel, 707, 706}));

  // Reading the same layout again registers nothing new but its own "Auto::" names.
  int registrados = CamposR->Numero();
  TCamposXML otra;
  TCampos l2;
  otra.Obten_Campos_Props(l2, 2, 0, "");
  // The two additions are "Remarks" and "Second auto". Names given by "id" are found again, so
  // "Wpt:level" keeps its number in the second store.
  EXPECT_EQ(CamposR->Numero(), registrados + 2);
  EXPECT_EQ(l2[2].campo, nivel);
}

// Separates two kinds of failure. A document that cannot be used as a whole gives no layouts and
// leido false. A bad item inside a good document is reported while the reading goes on: a bad
// "type" or "stype" costs the layout, whereas a bad property leaves the layout in place.
TEST(CamposXML, FilesThatCannotBeUsedGiveClearErrors) {
  RegistroNuevo r;
  struct Case {
    std::string texto;
    bool leido;         // the file as a whole was read
    int capas;          // layouts kept
    const char* error;  // in the error or in the warnings
  } cases[] = {
      {"not xml at all", false, 0, "properties.cxml"},
      {"<Other><ElementProperties type='2'/></Other>", false, 0, "\"Other\", not"},
      {"<VarnoxisPropertiesDef><ElementProperties type='2'>", false, 0, "properties.cxml"},
      {"", false, 0, "properties.cxml"},
      {Documento("<ElementProperties stype='1'/><ElementProperties type='2'/>"), true, 1,
       "Layout 1: \"type\" is missing"},
      {Documento("<ElementProperties type='x2'/>"), true, 0, "Layout 1: \"type\""},
      {Documento("<ElementProperties type='99999999999'/>"), true, 0, "\"type\""},
      {Documento("<ElementProperties type='2' stype='a'/>"), true, 0, "\"stype\" is not"},
      {Documento("<ElementProperties type='2'><Property field='12x'/><Property field='7'/>"
                 "</ElementProperties>"),
       true, 1, "Layout 1, \"Property\" 1: \"field\" is not a number"},
      {Documento("<ElementProperties type='2'><Property field='-3'/></ElementProperties>"), true,
       1, "\"field\" is negative"},
      {Documento("<ElementProperties type='2'><Property field='10500'/></ElementProperties>"),
       true, 1, "names no known field"},
      {Documento("<ElementProperties type='2'><Property id='a&#9;b'/></ElementProperties>"), true,
       1, "\"id\" refused"},
      {Documento("<ElementProperties type='2'><Property id='" + std::string(65, 'n') +
                 "'/></ElementProperties>"),
       true, 1, "\"id\" refused"},
      {Documento("<ElementProperties type='2'><Property id='m' magn='big'/></ElementProperties>"),
       true, 1, "\"magn\" is not"},
      {Documento("<ElementProperties type='2'><Property field='1' sort='yes'/>"
                 "</ElementProperties>"),
       true, 1, "\"sort\" is not"},
  };
  for (const Case& c : cases) {
    EntornoConfig env;
    WriteFile(env.Prog("properties.cxml"), c.texto);
    TCamposXML s;
    // Called directly, so that the messages can be checked without a lookup first.
    s.Init();
    EXPECT_EQ(s.Numero(), c.capas) << c.texto;
    // This strstr returns a position, with -1 for not found, so the comparison is with -1 and not
    // with null.
    EXPECT_NE(s.Error().strstr(c.error), -1) << c.texto << "\n-> " << s.Error().c_str();
    DString error, avisos;
    TStringNomFitx f(env.Prog("properties.cxml").c_str());
    // Reads the same file again without Init, since Lee_Fichero returns whether the document as a
    // whole was read and keeps errors and warnings in separate texts.
    EXPECT_EQ(s.Lee_Fichero(f, error, avisos), c.leido) << c.texto;
  }
}

// Pushes one file past two limits at once, depth in the first layout and names in the second, then
// tests the size limit with another file and a new store.
TEST(CamposXML, DepthNamesAndSizeAreBounded) {
  RegistroNuevo r;
  EntornoConfig env;
  // Nesting past the limit is cut there; what lies above it stays.
  std::string hondo;
  // Forty fields, 700 to 739, each inside the one before; the second loop closes them all.
  for (int i = 0; i < 40; i++) hondo += "<Property field='" + std::to_string(700 + i) + "'>";
  for (int i = 0; i < 40; i++) hondo += "</Property>";
  // More names than one file may register: the rest are refused, the program's registry
  // stays small.
  std::string muchos;
  // 1100 different names, 100 more than the 1000 that are kept.
  for (int i = 0; i < 1100; i++) muchos += "<Property id='n" + std::to_string(i) + "'/>";
  WriteFile(env.Prog("properties.cxml"),
            Documento("<ElementProperties type='2'>" + hondo + "</ElementProperties>"
                      "<ElementProperties type='3'>" + muchos + "</ElementProperties>"));
  TCamposXML s;
  s.Init();
  ASSERT_EQ(s.Numero(), 2);
  const TDatosCampo* e = &s[0].campos[0];
  int niveles = 1;
  // Goes down through the first child. niveles starts at 1 because the top field is itself a
  // level.
  while (e->TieneSubcampos()) {
    e = &(*e->subcampos)[0];
    niveles++;
  }
  EXPECT_EQ(niveles, TCamposXML::ProfundidadMaxima);
  EXPECT_NE(s.Error().strstr("nested too deep"), -1);
  // The refused names are missing from both the layout and the registry. The nested layout uses
  // field numbers only and adds nothing to the 1000.
  EXPECT_EQ(s[1].campos.Numero(), 1000);
  EXPECT_EQ(CamposR->Numero(), 1000);
  EXPECT_NE(s.Error().strstr("more"), -1);  // the warnings are capped

  // The comment's text alone is as long as the limit, so the tags around it take the file past it.
  // There is no layout inside, so size is the only thing to report.
  WriteFile(env.Prog("properties.cxml"),
            Documento("<!--" + std::string(TCamposXML::TamanyoMaximo, 'x') + "-->"));
  TCamposXML grande;
  grande.Init();
  EXPECT_NE(grande.Error().strstr("too large"), -1) << grande.Error().c_str();
  EXPECT_EQ(grande.Numero(), 0);
}

// Covers the two ways of adding a layout without going through "properties.cxml": from a file
// already open and from an item already parsed. Both are stored as kind 8, whatever "type" says.
TEST(CamposXML, MapLayoutReadFromAnOpenFile) {
  RegistroNuevo r;
  EntornoConfig env;
  // This layout of kind 8 is a decoy for the first store: had the file been read into it,
  // mapa.Numero() would not stay at 1.
  WriteFile(env.Prog("properties.cxml"),
            Documento("<ElementProperties type='8'><Property field='805'/></ElementProperties>"));
  // The block says type 2 so that the change to 8 shows, and ends with another element for the
  // second read to meet.
  const std::string bloque =
      "<Properties type='2' gpxextPref='topo'>\n"
      "  <Property field='801' main='1'/><Property id='Map:sheet' name='Sheet' magn='0'/>\n"
      "</Properties>\n<Next/>";
  TFicheroQRBdatos f(mfLectura | mfBinario, bloque.data(), (int)bloque.size());
  TCamposXML mapa;
  DString error;
  ASSERT_TRUE(mapa.Lee_Props_XML(f, error)) << error.c_str();
  TCampos l;
  // Its kind is always the map's; "properties.cxml" is never read into this store.
  EXPECT_FALSE(mapa.Obten_Campos_Props(l, 2, 0, "topo"));
  // "topo 1" contains the filter "topo", so the name rule is the same as for layouts from the
  // file.
  ASSERT_TRUE(mapa.Obten_Campos_Props(l, 8, 0, "topo 1"));
  EXPECT_EQ(Numeros(l), (std::vector<int>{801, BuscaCampoRegistrado("Map:sheet")}));
  EXPECT_EQ(mapa.Get_Campo_Main(8, 0, "topo"), 801);
  EXPECT_EQ(mapa.Numero(), 1);
  EXPECT_EQ(CamposR->Busca(BuscaCampoRegistrado("Map:sheet"))->tipo, 8);
  // The next element is not a layout.
  EXPECT_FALSE(mapa.Lee_Props_XML(f, error));
  EXPECT_NE(error.strstr("Properties"), -1) << error.c_str();
  const std::string roto = "<Properties type='8'><Property";
  TFicheroQRBdatos g(mfLectura | mfBinario, roto.data(), (int)roto.size());
  EXPECT_FALSE(mapa.Lee_Props_XML(g, error));
  EXPECT_GT(error.strlen(), 0);
  // Neither failed read may add a layout or drop the one already there.
  EXPECT_EQ(mapa.Numero(), 1);

  // The second form adds to the store and leaves it unread: the file is read on the first
  // lookup and its layouts come after the one added.
  TCamposXML global;
  TItemXML item("Properties");
  item.AddInt("type", 5, true);
  // Type 5 is replaced as well: the lookups below find this layout under 8.
  item.NewItem("Property").AddInt("field", 809, true);
  ASSERT_TRUE(global.Lee_Props_XML(item, error));
  EXPECT_FALSE(global.Inicializado());
  // This lookup is the one that reads the file, so Inicializado has to be checked before it. The
  // answer is -1 because neither 809 nor 805 is marked main.
  EXPECT_EQ(global.Get_Campo_Main(8, 0, ""), -1);
  TCampos g2;
  ASSERT_TRUE(global.Obten_Campos_Props(g2, 8, 0, ""));
  // The added layout stands ahead of the file's, and the first match wins; 805 is kept in the
  // second layout.
  EXPECT_EQ(Numeros(g2), std::vector<int>{809});
  EXPECT_EQ(global.Numero(), 2);
  EXPECT_EQ(global[1].campos[0].campo, 805);
  global.DeleteGlobals();
  EXPECT_EQ(global.Numero(), 0);
}

// Reads the shipped file through the same lookups as the small documents above. The numbers and
// names expected here come from that file, so an edit to it may need one here.
TEST(CamposXML, ShippedSampleLayouts) {
  RegistroNuevo r;
  EntornoConfig env;
  WriteFile(env.Prog("properties.cxml"),
            varno_test::ReadFile(varno_test::DataDir() + "/properties.cxml"));
  TCamposXML s;
  TCampos cache, otro, track, orden;
  ASSERT_TRUE(s.Obten_Campos_Props(cache, 2, 0, "cache")) << s.Error().c_str();
  EXPECT_EQ(s.Error().strlen(), 0) << s.Error().c_str();
  ASSERT_TRUE(s.Obten_Campos_Props(otro, 2, 0, "gpxx"));
  ASSERT_TRUE(s.Obten_Campos_Props(track, 0, 0, ""));
  EXPECT_EQ(cache[0].campo, 701);
  // The two names lead to different layouts of the same type: the one for "cache" has the logs
  // field, the one for "gpxx" does not.
  EXPECT_NE(cache.Busca(BuscaCampoRegistrado("WPT:logs")), -1);
  EXPECT_EQ(otro.Busca(BuscaCampoRegistrado("WPT:logs")), -1);
  EXPECT_EQ(s.Get_Campo_Main(2, 0, "x"), 701);
  EXPECT_EQ(s.Get_Campo_Icon(2, 0, "x"), 703);
  EXPECT_EQ(s.Get_Campo_Main(0, 0, "x"), 111);
  TCampos resumen;
  EXPECT_TRUE(s.Obten_SubCampos_Props(BuscaCampoRegistrado("Trk:summary"), resumen, 0, 0, ""));
  EXPECT_EQ(Numeros(resumen), (std::vector<int>{110, 108, 107, 112, 116}));
  EXPECT_TRUE(s.Obten_Campos_Props_PorOrdenarWpts(orden, 2, 0, "cache"));
  EXPECT_EQ(Numeros(orden), (std::vector<int>{701, BuscaCampoRegistrado("Wpt:hunt_code"),
                                              BuscaCampoRegistrado("Wpt:hunt_difficulty"),
                                              BuscaCampoRegistrado("Wpt:hunt_terrain")}));
  // The general waypoint layout declares one field by caption alone.
  int autos = 0;
  // A position of 0 means that the name starts with "Auto::", so each such name adds one to the
  // sum.
  for (int i = 0; i < CamposR->Numero(); i++)
    autos += (*CamposR)[i].nombre.strstr("Auto::") == 0;
  EXPECT_EQ(autos, 1);
}
