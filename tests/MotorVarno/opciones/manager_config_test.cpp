/*
 * Builds options trees from XML text, and single option fields by hand, then reads, lists and
 * writes settings through them and compares the outcome with the shared Config store. A tree test
 * writes options.cxml, lets a viewer make its root from it, and then uses the page calls ending in
 * Global2, which find the option by its field id. Tests of one field skip the page and call the
 * option itself. Config, Datums, ListaProyecciones, Unidades and the colour table outlive each
 * test, so a test that changes them has to put back what later ones rely on.
 */
#include "MotorVarno/opciones/manager_config.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "ModulosComunes/tiempo/zonas_horarias.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_config.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/tracks/volgps_menus.h"
#include "support/LienzoWx.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "Proyecciones/proy_lambert.h"

using varno_test::EntornoConfig;
using varno_test::WriteFile;

namespace {

// The viewer makes its options root through this layer, as the start-up binds it.
[[maybe_unused]] const bool opciones_enlazadas = (Enlaza_Opciones_Visor(), true);

// A root read from the given text, written as options.cxml in the program folder.
struct Arbol {
  // The environment is declared before the viewer so that the program folder is in place when the
  // viewer is built and lasts until after it is destroyed. The struct never deletes raiz, and
  // references into the tree are good only while the Arbol lives.
  EntornoConfig env;
  TVisor_Varnoxis visor;
  TConfigManagerMain* raiz = nullptr;
  explicit Arbol(const std::string& xml) {
    WriteFile(env.Prog("options.cxml"), xml);
    // The file has to be written before this call, because asking with true makes the root and
    // reads the file there and then.
    raiz = visor.GetConfigManagerMain(true);
  }
};

// Reads through the page, which also formats the value, whereas Lee below asks the option
// directly. A refusal is reported as a failure but still returns v, so the caller carries on.
TValCampo Valor(TConfigManager& p, TEnumCampo campo) {
  TValCampo v;
  TParamsRetValCampo q;
  EXPECT_TRUE(p.Retorna_Val_Campo_Global2(campo, v, q));
  return v;
}

// Settings of the tests, declared in the program's store as the program declares its own.
// They stay registered for the whole run, as the program's own do; the list keeps them reachable.
void Declara(std::initializer_list<const char*> claves, const char* seccion) {
  static auto* declarados = new std::vector<TstringConfig*>;
  // A key the store already has is left alone, so two tests may declare the same one without
  // registering it twice.
  for (const char* k : claves)
    if (!Config.Busca(seccion, k)) declarados->push_back(new TstringConfig(seccion, k, &Config, ""));
}

// Returns the text exactly as stored, which lets a test check the written form, such as
// 0x000000FF, and not just its number.
std::string Guardado(const char* s, const char* k) {
  DString out;
  Config.GetValorStr(s, k, out);
  return out.c_str();
}
}  // namespace

TEST(VerificaPlataform, PlatformEditionDeveloperAndTags) {
  // The platform cases behave as a bit mask: 8 is rejected, 16 accepted, and 24 = 16 + 8 passes
  // through its 16; 0 sets no limit. With prodvers, 12 and 8 show when air is on, 4 shows either
  // way, and 2 stays hidden even with air. The last case shows that the conditions add up: proto
  // is met, yet platform 8 still hides the item.
  struct Case {
    const char* attrs;
    bool air, proto, shown;
  } cases[] = {
      {"", false, false, true},
      {"platform='8'", false, false, false},
      {"platform='16'", false, false, true},
      {"platform='0'", false, false, true},
      {"platform='24'", false, false, true},
      {"prodvers='12'", false, false, false},
      {"prodvers='12'", true, false, true},
      {"prodvers='8'", true, false, true},
      {"prodvers='4'", false, false, true},
      {"prodvers='4'", true, false, true},
      {"prodvers='2'", true, false, false},
      {"proto='1'", false, false, false},
      {"proto='1'", false, true, true},
      {"proto='1' platform='8'", false, true, false},
  };
  for (const Case& c : cases) {
    // VerificaPlataform receives only the item and the tags, so the modes must be in force before
    // it is called.
    Modos m(c.air, c.proto);
    TItemXML item;
    DString error, text;
    text.Dsprintf("<Property %s/>", c.attrs);
    ASSERT_TRUE(TGestorXML().Lee_Str(text, item, error)) << error.c_str();
    EXPECT_EQ(TConfigManagerMain::VerificaPlataform(item, nullptr), c.shown)
        << c.attrs << " air " << c.air << " proto " << c.proto;
  }
  // Tags are consulted only when given.
  TItemXML item;
  DString error, text("<x add='pro, lite' remove='demo'/>");
  ASSERT_TRUE(TGestorXML().Lee_Str(text, item, error));
  Vector<DString> tags{4, 4};
  // Without a tag list, add and remove are ignored. An empty list does count: neither pro nor lite
  // is in it, so the item is rejected. Adding lite satisfies add, and adding demo afterwards
  // rejects the item again, as remove wins over a matching add.
  EXPECT_TRUE(TConfigManagerMain::VerificaPlataform(item, nullptr));
  EXPECT_FALSE(TConfigManagerMain::VerificaPlataform(item, &tags));
  tags.Anyade(DString("lite"));
  EXPECT_TRUE(TConfigManagerMain::VerificaPlataform(item, &tags));
  tags.Anyade(DString("demo"));
  EXPECT_FALSE(TConfigManagerMain::VerificaPlataform(item, &tags));
}

TEST(TConfigManager, ReadsPagesInFileOrderAndSkipsWhatTheFilterRejects) {
  Modos m(false, false);
  // What should survive at the root is A, One, B and the unnamed page. Other is not an element the
  // reader knows, so its Property must not leak into the root; Hidden goes together with its child
  // page, and Skipped falls to its platform.
  Arbol a(
      "<TConfigManager name='Root'>"
      " <Property name='A' type='8' c1='OptT' c2='a'/>"
      " <TConfigManager name='One' id='p1' idhelp='7'>"
      "  <TConfigManager name='Deep' id='deep' upok='0'/>"
      " </TConfigManager>"
      " <Other name='ignored'><Property name='X' type='8' c1='OptT' c2='x'/></Other>"
      " <TConfigManager name='Hidden' proto='1'><Property name='H' type='8' c1='OptT' c2='h'/>"
      "  <TConfigManager name='HiddenChild'/></TConfigManager>"
      " <Property name='Skipped' type='8' c1='OptT' c2='s' platform='8'/>"
      " <Property name='B' type='8' c1='OptT' c2='b'/>"
      " <TConfigManager/>"
      "</TConfigManager>");
  TConfigManagerMain& r = *a.raiz;
  EXPECT_STREQ(r.nombre.c_str(), "Root");
  DString n;
  r.Nom__Elemento(n);
  EXPECT_STREQ(n.c_str(), "Options.cxml");
  ASSERT_EQ(r.opciones.Numero(), 2);
  ASSERT_EQ(r.paginas.Numero(), 2);
  ASSERT_EQ(r.orden.Numero(), 4);
  // An entry of orden below 1000 is an index into opciones, and one from 1000 up is 1000 plus an
  // index into paginas. A, One, B and the unnamed page therefore give 0, 1000, 1, 1001.
  const int esperado[] = {0, 1000, 1, 1001};
  for (int i = 0; i < 4; i++) EXPECT_EQ(r.orden[i], esperado[i]);
  EXPECT_TRUE(r.TieneHijos());
  // Counted again after TieneHijos, so that merely asking about children is seen not to change the
  // pages.
  EXPECT_EQ(r.paginas.Numero(), 2);
  EXPECT_FALSE(r.PropsGotoParentOk());

  TConfigManager& uno = r.paginas[0];
  EXPECT_STREQ(uno.id.c_str(), "p1");
  EXPECT_EQ(uno.idhelp, 7);
  EXPECT_TRUE(uno.PropsGotoParentOk());
  EXPECT_FALSE(uno.paginas[0].upok);
  // A page without a name keeps "Config" and registers under it.
  TConfigManager& sin = r.paginas[1];
  EXPECT_STREQ(sin.nombre.c_str(), "Config");
  // Registering a name that already exists answers its existing id. The tests use this to find out
  // under which name a page or option was registered, without adding a new field.
  EXPECT_EQ(sin.campo_pagina, RegistraCampo("CnfR::Config", "", (TEnumTipoMagnitudes)27, -1));

  // A click on a page row opens that page; the property list shows rows in entry order.
  EXPECT_EQ(r.Retorna_Val_Campo_Elemento(uno.campo_pagina), &uno);
  TCampos filas;
  r.Obten_Campos_Props(filas);
  ASSERT_EQ(filas.Numero(), 4);
  // Row 1 is the page One, since the rows follow orden and not options first and pages after.
  EXPECT_EQ(filas[1].campo, uno.campo_pagina);
  // The search goes down through the levels, so the root finds Deep inside One, but it does not go
  // sideways: One does not find its sibling.
  EXPECT_TRUE(r.Busca_Elemento_GPS(uno.paginas[0]));
  EXPECT_FALSE(uno.Busca_Elemento_GPS(sin));

  // Opening at a page id makes it parentless with up refused.
  TConfigManager* deep = r.RetornaPaginaId(DString("deep"));
  // This is the page in the tree and not a copy, and the call alters its parent, so checks that
  // depend on the parent have to come earlier.
  ASSERT_EQ(deep, &uno.paginas[0]);
  EXPECT_EQ(deep->Padre(), nullptr);
  EXPECT_FALSE(deep->PropsGotoParentOk());
  EXPECT_EQ(r.RetornaPaginaId(DString("none")), nullptr);

  // After this, uno, sin and deep refer to pages that were emptied out of the tree and must not be
  // used.
  r.Vacia();
  EXPECT_EQ(r.opciones.Numero() + r.paginas.Numero() + r.orden.Numero(), 0);
}

TEST(TConfigManager, MissingOrBrokenFileLeavesAnEmptyRoot) {
  // Null means that no file is written at all; the other text is XML with a tag left open.
  const char* textos[] = {nullptr, "<TConfigManager><Property</TConfigManager>"};
  for (const char* t : textos) {
    EntornoConfig env;
    if (t) WriteFile(env.Prog("options.cxml"), t);
    TVisor_Varnoxis visor;
    // Asking with false only looks: it answers null until a call with true has made the root, and
    // then returns that same root.
    EXPECT_EQ(visor.GetConfigManagerMain(false), nullptr);
    TConfigManagerMain* r = visor.GetConfigManagerMain(true);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(visor.GetConfigManagerMain(false), r);
    EXPECT_TRUE(visor.Verifica_Objeto(r));  // the options root is one of the viewer's objects
    EXPECT_EQ(r->opciones.Numero() + r->paginas.Numero(), 0);
    DString error;
    // Loading again on the existing root must fail with a message, although making the root itself
    // did not fail.
    EXPECT_FALSE(r->Load_XML(error));
    EXPECT_GT(error.strlen(), 0);
    // Requests for ids no option has get the defaults.
    TValCampo v;
    TParamsRetValCampo q;
    DString p;
    VectorP<TValCampo> lista{4, 4, true};
    EXPECT_FALSE(r->Retorna_Val_Campo_Global2(99999, v, q));
    EXPECT_FALSE(r->Modifica_Campo_Global2(99999, v, error));
    EXPECT_TRUE(r->Campo_Global_Editable(99999));
    EXPECT_FALSE(r->Get_Lista_Campo(nullptr, 99999, lista));
    EXPECT_EQ(r->GetComandaCampo(99999, p), -1);
    EXPECT_FALSE(r->PropiedadDeleteable(99999));
  }
}

TEST(TConfigManager, VisibilityExpressionsDeveloperAndAdvancedLevel) {
  Modos m(false, true);  // read in developer mode, so the developer option exists
  Declara({"n", "t", "u"}, "OptV");
  Config.SetValorStr("OptV", "n", "2.7");
  Config.SetValorStr("OptV", "t", "");
  Config.SetValorStr("OptV", "u", "abc");
  Arbol a(
      "<TConfigManager>"
      " <Property type='1' c1='OptV' c2='n'/>"
      " <Property type='8' c1='OptV' c2='t'/>"
      " <Property type='8' c1='OptV' c2='u'/>"
      " <Property type='8' c1='OptV' c2='adv' adv='258'/>"
      " <Property type='8' c1='OptV' c2='proto' proto='1'/>"
      " <TConfigManager name='AdvPage' adv='2'/>"
      "</TConfigManager>");
  TConfigManager& r = *a.raiz;
  // The number after i or s is the option's position from 1. With 2.7 stored, i1 compares as the
  // integer 2, so i1==2 holds and i1==3 does not; s3 compares as text and needs the whole of abc,
  // so ab fails. A single or double bar means or, a single or double ampersand means and. An
  // option that does not exist (i9) and text outside these forms (x) leave the row visible.
  struct Case {
    const char* expr;
    bool visible;
  } cases[] = {
      {"i1", true},          {"s2", false},          {"s3", true},
      {"i1==2", true},       {"i1==3", false},       {"i1!=2", false},
      {"s3==abc", true},     {"s3!=abc", false},     {"s3==ab", false},
      {"i9", true},          {"0", false},           {"01|i1", true},
      {"i1==3||s3", true},   {"i1==3|s2", false},    {"i1&s2", false},
      {"i1&&s3", true},      {"x", true},            {"s2|", false},
      {"i1>2", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r.EvaluaVisibleEx(DString(c.expr)), c.visible) << c.expr;

  auto filas = [&]() {
    TCampos f;
    r.Obten_Campos_Props(f);
    return f.Numero();
  };
  // adv 258 counts as 2; the developer option is hidden outside developer mode.
  Set_Modo_Desarrollador(false);
  // 258 is 256 + 2, and only the 2 counts as a level, so the adv option is absent at level 1 and
  // appears at level 2.
  Config.general.Advanced_Level = 1;
  // The 3 are n, t and u; the + 1 is the row of AdvPage, which is present in each of these counts.
  EXPECT_EQ(filas(), 3 + 1);
  Config.general.Advanced_Level = 2;
  EXPECT_EQ(filas(), 4 + 1);
  Set_Modo_Desarrollador(true);
  EXPECT_EQ(filas(), 5 + 1);
  // i1 is 2 here, so the condition fails and the first option drops out, taking the five option
  // rows down to four.
  r.opciones[0].visible = "i1==3";
  EXPECT_EQ(filas(), 4 + 1);
  Config.general.Advanced_Level = 0;
}

TEST(TCampoConfigAdv, ReadsAndWritesByKindAndMagnitude) {
  Modos m(false, false);
  Declara({"yes", "list", "hex", "num", "bad", "other"}, "OptA");
  Config.SetValorStr("OptA", "yes", "1");
  Config.SetValorStr("OptA", "list", "1.0000001");
  // The indexes used below follow the file order: 0 Yes, 1 Hex, 2 List, 3 Num, 4 Bad, 5 the
  // command, 6 Dup. Other sits on a page of its own and so is not among the root's seven.
  Arbol a(
      "<TConfigManager>"
      " <Property name='Yes' type='6' c1='OptA' c2='yes'/>"
      " <Property name='Hex' type='1' mag='14' c1='OptA' c2='hex'/>"
      " <Property name='List' type='1' c1='OptA' c2='list'>"
      "  <Value id='1' Text='One'/><Value id='2' Text=''/><Value id='3' Text='Air' prodvers='8'/>"
      "  <Value id='4' Text='Four'/></Property>"
      " <Property name='Num' type='2' c1='OptA' c2='num'/>"
      " <Property name='Bad' type='3' mag='99' c1='OptA' c2='bad'/>"
      " <Property name='' type='8' c1='OptA' c2='cmd' command='2609,gps.ini'/>"
      " <Property name='Dup' type='6' c1='OptA' c2='yes'/>"
      " <TConfigManager><Property name='Other' type='8' c1='OptA' c2='other'/></TConfigManager>"
      "</TConfigManager>");
  TConfigManager& r = *a.raiz;
  ASSERT_EQ(r.opciones.Numero(), 7);
  DString error;

  // Yes/no: the number with an empty text; writing 0 stores 0.
  TEnumCampo yes = r.opciones[0].campo;
  TValCampo v;
  ASSERT_TRUE(r.opciones[0].Retorna_Val_Campo_Global0(v, false));
  EXPECT_EQ(v.numero, 1);
  EXPECT_STREQ(v.texto.c_str(), "");
  EXPECT_GT(Valor(r, yes).texto.strlen(), 0);  // the page formats an empty text
  v.numero = 0;
  EXPECT_TRUE(r.Modifica_Campo_Global2(yes, v, error));
  EXPECT_EQ(Guardado("OptA", "yes"), "0");
  // The same section and key share one field id; the page reaches the first option.
  EXPECT_EQ(r.opciones[6].campo, yes);
  EXPECT_EQ(r.BuscaPropertyC(yes), &r.opciones[0]);

  // Magnitude 14 makes the option store its number as eight hexadecimal digits, 255 becoming
  // 0x000000FF, and reading parses that back to 255.
  TValCampo h(255, "");
  EXPECT_TRUE(r.Modifica_Campo_Global2(r.opciones[1].campo, h, error));
  EXPECT_EQ(Guardado("OptA", "hex"), "0x000000FF");
  EXPECT_EQ(Valor(r, r.opciones[1].campo).numero, 255);

  // A value within a millionth shows the entry's text; the list skips empty and filtered ones.
  EXPECT_STREQ(Valor(r, r.opciones[2].campo).texto.c_str(), "One");
  VectorP<TValCampo> lista{4, 4, true};
  EXPECT_TRUE(r.Get_Lista_Campo(nullptr, r.opciones[2].campo, lista));
  // Of the four entries, 1 and 4 remain, so index 1 of the list is Four. Entry 3 is dropped by its
  // prodvers, since air is off.
  ASSERT_EQ(lista.Numero(), 2);
  EXPECT_STREQ(lista[1].texto.c_str(), "Four");
  lista.Vacia();
  EXPECT_FALSE(r.Get_Lista_Campo(nullptr, yes, lista));

  TValCampo num(2.5, "");
  // The option is kept in the tree in spite of its magnitude 99, but a write to it is refused and
  // nothing reaches the store.
  EXPECT_FALSE(r.Modifica_Campo_Global2(r.opciones[4].campo, num, error));
  EXPECT_EQ(Guardado("OptA", "bad"), "");

  // A command with a parameter; an empty caption takes the command's name.
  DString param;
  // The attribute is split at the comma: the number 2609 is the result and gps.ini goes to the
  // parameter.
  EXPECT_EQ(r.GetComandaCampo(r.opciones[5].campo, param), 2609);
  EXPECT_STREQ(param.c_str(), "gps.ini");
  ASSERT_NE(CamposR->Busca(r.opciones[5].campo), nullptr);
  EXPECT_GT(CamposR->Busca(r.opciones[5].campo)->titulo.strlen(), 0);
  // The id name is made of section, key and the command text after c=, so the same key with
  // another command would be a different field.
  EXPECT_EQ(r.opciones[5].campo, RegistraCampo("CnfA::OptA/cmd/c=2609,gps.ini", "", MAG_TEXTO_28, -1));

  // Options of a page below are reached from the root too.
  TValCampo o(0, "far");
  EXPECT_TRUE(r.Modifica_Campo_Global2(r.paginas[0].opciones[0].campo, o, error));
  EXPECT_EQ(Guardado("OptA", "other"), "far");
  EXPECT_FALSE(r.PuedeEmpilarPropUndo(yes));
}

// A field's id comes from a registered name. Type 7 registers under CnfU:: with no section or key
// in the name, while type 8 uses CnfA:: with section, key and the extra part; without that last
// part x1 and x2 would share one id.
TEST(TCampoConfigAdv, IdentifiersOfUnitChoicesAndExtraParts) {
  DString cap("c"), s("A"), k("B"), e1("1"), e2("2"), none, cmd;
  TCampoConfigAdv unidad(cap, 7, s, k, none, MAG_DISTANCIA, cmd, nullptr);
  TCampoConfigAdv x1(cap, 8, s, k, e1, MAG_TEXTO, cmd, nullptr);
  TCampoConfigAdv x2(cap, 8, s, k, e2, MAG_TEXTO, cmd, nullptr);
  EXPECT_EQ(unidad.campo, RegistraCampo("CnfU::1", "", MAG_DISTANCIA, -1));
  EXPECT_EQ(x1.campo, RegistraCampo("CnfA::A/B/1", "", MAG_TEXTO_28, -1));
  EXPECT_EQ(x2.campo, RegistraCampo("CnfA::A/B/2", "", MAG_TEXTO_28, -1));
  EXPECT_NE(x1.campo, x2.campo);
  // The unit choice lists the magnitude's units and writes the one named.
  VectorP<TValCampo> lista{4, 4, true};
  ASSERT_TRUE(unidad.Get_Lista_Campo(lista));
  ASSERT_GT(lista.Numero(), 1);
  // The default unit is shared by the whole program, so it is noted before the write and put back
  // at the end.
  TEnumUnidades antes = Unidades.Unidad_Por_Defecto(MAG_DISTANCIA);
  // A copy is handed over, because a write may change the value it receives, and lista[1] is still
  // needed for the comparison.
  TValCampo v = *&lista[1];
  EXPECT_TRUE(unidad.Modifica_Campo_Global(v));
  TValCampo leido;
  unidad.Retorna_Val_Campo_Global0(leido, false);
  EXPECT_STREQ(leido.texto.c_str(), lista[1].texto.c_str());
  Unidades.Cambia_Default_Unit(MAG_DISTANCIA, antes);
}

TEST(TCampoConfigRaro, FontSizeShownIsTheSizeSaved) {
  TCampoConfigRaro f(53, 0, "Font", -1, nullptr);
  // A negative size is turned into a shown one by three quarters, 16 * 3 / 4 = 12; a positive one
  // is shown as it is.
  EXPECT_EQ(TCampoConfigRaro::Tamanyo_Mostrado(-16), 12);
  EXPECT_EQ(TCampoConfigRaro::Tamanyo_Mostrado(10), 10);
  // The size is converted when saved and again when read, so rounding could shift some sizes by
  // one. Trying each from 1 to 400 proves that the two conversions undo each other.
  for (int n = 1; n <= 400; n++) {
    TValCampo v(n, "");
    ASSERT_TRUE(f.Modifica_Campo_Global(v));
    TValCampo leido;
    ASSERT_TRUE(f.Retorna_Val_Campo_Global0(leido, false));
    ASSERT_EQ(leido.numero, n) << "stored " << Config.balizas.Balizas_Fuente.GetFontSize();
  }
  TValCampo v(12, "");
  f.Modifica_Campo_Global(v);
  EXPECT_EQ(Config.balizas.Balizas_Fuente.GetFontSize(), -16);
  // The write also puts the stored form into the caller's value, 12 becoming -16. That is why the
  // loop above builds a new v on each turn.
  EXPECT_EQ(v.numero, -16);
}

TEST(TCampoConfigRaro, FolderRowsAppearOneByOneAndUnknownKindsRefuse) {
  EntornoConfig env;
  Config.directorios.Vuelos.texto = "";
  // After the text is assigned directly, Init rebuilds the folder list from it; the fields work on
  // that list.
  Config.directorios.Vuelos.Init(true);
  TCampoConfigRaro f1(281, 3, "F1", -1, nullptr), f2(282, 3, "F2", -1, nullptr);
  // The registered name is CnfR:: followed by the kind and the qualifier run together, 281 and 3
  // giving 2813.
  EXPECT_EQ(f1.campo, RegistraCampo("CnfR::2813", "", MAG_TEXTO_28, -1));
  EXPECT_FALSE(f2.EsVisible(nullptr));
  EXPECT_FALSE(f2.EsVisible(&f1));
  TValCampo a(0, "/data/a");
  ASSERT_TRUE(f1.Modifica_Campo_Global(a));
  // The second row shows only once the first has a folder, and can be deleted only once it has one
  // of its own.
  EXPECT_TRUE(f2.EsVisible(&f1));
  EXPECT_FALSE(f2.EsDeletable());
  TValCampo b(0, "/data/b");
  ASSERT_TRUE(f2.Modifica_Campo_Global(b));
  EXPECT_TRUE(f2.EsDeletable());
  EXPECT_STREQ(Config.directorios.Vuelos.texto.Get().c_str(), "/data/a;/data/b");
  TValCampo c(0, "/data/c");
  // Writing to a row that is already filled replaces that folder in place; the second keeps its
  // position after the semicolon.
  ASSERT_TRUE(f1.Modifica_Campo_Global(c));
  EXPECT_STREQ(Config.directorios.Vuelos.texto.Get().c_str(), "/data/c;/data/b");
  TValCampo leido;
  ASSERT_TRUE(f2.Retorna_Val_Campo_Global0(leido, false));
  EXPECT_STREQ(leido.texto.c_str(), "/data/b");
  Config.directorios.Vuelos.texto = ".";
  Config.directorios.Vuelos.Init(true);

  TCampoConfigRaro raro(9999, 0, "?", -1, nullptr);
  VectorP<TValCampo> lista{4, 4, true};
  EXPECT_FALSE(raro.Retorna_Val_Campo_Global0(leido, false));
  EXPECT_FALSE(raro.Modifica_Campo_Global(leido));
  EXPECT_FALSE(raro.Get_Lista_Campo(lista));
  // An id passed to the constructor is used as it stands, and no CnfR name is registered for it.
  TCampoConfigRaro fijo(50, 0, "Viewer", 4321, nullptr);
  EXPECT_EQ(fijo.campo, 4321);
  EXPECT_FALSE(fijo.Campo_Global_Editable());
}

TEST(TConfigManager, ShippedOptionsFileBindsDeclaredSettings) {
  Modos m(false, true);
  EntornoConfig env;
  std::string texto = varno_test::ReadFile(varno_test::SourceDir() + "/data/options.cxml");
  ASSERT_FALSE(texto.empty());
  WriteFile(env.Prog("options.cxml"), texto);
  TVisor_Varnoxis visor;
  TConfigManagerMain* r = visor.GetConfigManagerMain(true);
  ASSERT_GT(r->paginas.Numero(), 5);
  int opciones = 0;
  // Held in a std::function so that the lambda can call itself for the pages below; opciones adds
  // up over the whole tree.
  std::function<void(TConfigManager&)> recorre = [&](TConfigManager& p) {
    for (int i = 0; i < p.opciones.Numero(); i++, opciones++) {
      // Only TCampoConfigAdv names a section and key. Those of type 7 are left out of the lookup
      // because they set a unit and not a declared setting.
      if (auto* adv = dynamic_cast<TCampoConfigAdv*>(&p.opciones[i])) {
        if (adv->tipo != 7) EXPECT_NE(Config.Busca(adv->seccion, adv->clave), nullptr) << adv->clave.c_str();
      }
      TValCampo v;
      TParamsRetValCampo q;
      // Every option shows its value, the port's too.
      EXPECT_TRUE(p.Retorna_Val_Campo_Global2(p.opciones[i].campo, v, q)) << p.nombre.c_str() << " " << i;
    }
    for (int i = 0; i < p.paginas.Numero(); i++) recorre(p.paginas[i]);
  };
  recorre(*r);
  EXPECT_GT(opciones, 30);
  EXPECT_NE(r->RetornaPaginaId(DString("developer")), nullptr);
}

namespace {
// A datum table of three rows, with the settings object as the coordinate code's store.
struct TablaDatums {
  EntornoConfig env;
  TablaDatums() {
    Enlaza_Ajustes_Config();
    Datums.Vacia();
    // The order of these names fixes the datum numbers the tests expect: 0 WGS 84, 1 NAD27, 2
    // European 1950. It is not alphabetical, so a sorted list can be told from one in table order.
    for (const char* n : {"WGS 84", "NAD27", "European 1950"}) {
      auto* d = new TDatum;
      d->nombre = n;
      Datums.datums.Anyade(*d);
    }
    Config.files.Recent_Datums.Clear();
    Config.coordenadas.Datum = 0;
    Config.coordenadas.DatumDisplay = 0;
  }
  // Leaves the table and the recent names empty and unbinds the store, so that the coordinate code
  // does not keep using these settings.
  ~TablaDatums() {
    Datums.Vacia();
    Config.files.Recent_Datums.Clear();
    Enlaza_Almacen_Ajustes(nullptr);
  }
};

// Flattens a field's list into pairs of number and text, in list order, so that a test can compare
// it whole. Numbers are cut to integers.
std::vector<std::pair<int, std::string>> Lista(TCampoConfigBase& c) {
  VectorP<TValCampo> l{10, 10, true};
  EXPECT_TRUE(c.Get_Lista_Campo(l));
  std::vector<std::pair<int, std::string>> r;
  for (int i = 0; i < l.Numero(); i++) r.push_back({(int)l[i].numero, l[i].texto.c_str()});
  return r;
}

TValCampo Lee(TCampoConfigBase& c) {
  TValCampo v;
  EXPECT_TRUE(c.Retorna_Val_Campo_Global0(v, false));
  return v;
}
}  // namespace

TEST(TCampoConfigRaro, PortFieldsTakeEditsAndSaveThePorts) {
  TablaDatums t;
  // The second argument, 1, picks Config.Puertos[1] for these fields. The port and speed are cut
  // and not rounded: 3.7 is kept as 3 and 4800.9 as 4800.
  TCampoConfigRaro puerto(24, 1, "Port", -1, nullptr), nombre(25, 1, "Protocol", -1, nullptr),
      velocidad(26, 1, "Speed", -1, nullptr), datum(27, 1, "Datum", -1, nullptr);
  TValCampo v(3.7, "");
  ASSERT_TRUE(puerto.Modifica_Campo_Global(v));
  v = TValCampo(4800.9, "");
  ASSERT_TRUE(velocidad.Modifica_Campo_Global(v));
  v = TValCampo(0, "NMEA");
  ASSERT_TRUE(nombre.Modifica_Campo_Global(v));
  v = TValCampo(0, "European 1950");
  ASSERT_TRUE(datum.Modifica_Campo_Global(v));
  TConfigPuerto& p = Config.Puertos[1];
  EXPECT_EQ(p.puerto, 3);
  EXPECT_EQ(p.velocidad, 4800);
  EXPECT_EQ(p.datum, 2);
  EXPECT_STREQ(p.nombre_protocolo.c_str(), "NMEA");
  EXPECT_EQ(Config.Puertos.total_puertos.Get(), 2);  // the list was saved
  // Choosing a datum by name also puts it at the front of the recent names, which the datum lists
  // show first.
  EXPECT_STREQ(Config.files.Recent_Datums[0].c_str(), "European 1950");
  // An unknown datum stores the -1 the table answers.
  v = TValCampo(0, "Nowhere 1900");
  ASSERT_TRUE(datum.Modifica_Campo_Global(v));
  EXPECT_EQ(p.datum, -1);
  // The values shown: the port by its number when no device has it; a qualifier naming no
  // port refuses.
  TValCampo leido;
  ASSERT_TRUE(puerto.Retorna_Val_Campo_Global0(leido, false));
  EXPECT_EQ(leido.numero, 3);
  ASSERT_TRUE(velocidad.Retorna_Val_Campo_Global0(leido, false));
  EXPECT_STREQ(leido.texto.c_str(), "4800");
  ASSERT_TRUE(nombre.Retorna_Val_Campo_Global0(leido, false));
  EXPECT_STREQ(leido.texto.c_str(), "NMEA");
  EXPECT_FALSE(TCampoConfigRaro(24, 4, "Port", -1, nullptr).Retorna_Val_Campo_Global0(leido, false));
  // The ellipsoidal-altitude flag of the port, mirrored in the general setting.
  TCampoConfigRaro elipsoidal(34, 1, "Ellipsoidal", -1, nullptr), elipsoidal_fuera(34, 4, "E", -1, nullptr);
  EXPECT_EQ(Magnitud_Campo(elipsoidal.campo), MAG_NUMERO_1DEC);
  // Both directions are tried, and each write must reach the port and the general setting
  // together, or the two would disagree about the altitude.
  for (int on : {1, 0}) {
    TValCampo e(on, "");
    ASSERT_TRUE(elipsoidal.Modifica_Campo_Global(e));
    EXPECT_EQ(p.correccion_geoide, on == 1);
    EXPECT_EQ(Config.com.Usa_Altura_Elipsoidal.Get(), on == 1);
    EXPECT_EQ(Lee(elipsoidal).numero, on);
  }
  EXPECT_FALSE(elipsoidal_fuera.Retorna_Val_Campo_Global0(leido, false));
  Config.com.Usa_Altura_Elipsoidal = true;
  // Qualifiers past the last port and below zero are refused on writing, whatever the value.
  TCampoConfigRaro fuera(24, 9, "Port", -1, nullptr), negativo(26, -1, "Port", -1, nullptr);
  EXPECT_FALSE(fuera.Modifica_Campo_Global(v));
  EXPECT_FALSE(negativo.Modifica_Campo_Global(v));
  EXPECT_FALSE(Lista(datum).empty());
  Config.Puertos.Lee();
}

TEST(TCampoConfigRaro, DatumFieldsListRecentThenSortedAndWriteByName) {
  TablaDatums t;
  TVisor_Varnoxis visor;
  // Kind 30 writes the display datum in Config, while kind 44 writes the viewer's datum_interno.
  TCampoConfigRaro display(30, 0, "Display", -1, &visor), interno(44, 0, "Internal", -1, &visor);
  using L = std::vector<std::pair<int, std::string>>;
  // With no recent names there is no separator either, only the table sorted by name.
  EXPECT_EQ(Lista(display), (L{{2, "European 1950"}, {1, "NAD27"}, {0, "WGS 84"}}));

  TValCampo v(0, "NAD27");
  ASSERT_TRUE(display.Modifica_Campo_Global(v));
  EXPECT_EQ(Config.coordenadas.DatumDisplay.Get(), 1);
  TValCampo leido = Lee(display);
  EXPECT_EQ(leido.numero, 1);
  EXPECT_STREQ(leido.texto.c_str(), "NAD27");

  v = TValCampo(0, "European 1950");
  ASSERT_TRUE(interno.Modifica_Campo_Global(v));
  EXPECT_EQ(visor.datum_interno, 2);
  // The write above landed in the viewer, so the setting is given the same datum by hand before
  // the field is read.
  Config.coordenadas.Datum = 2;
  leido = Lee(interno);
  EXPECT_EQ(leido.numero, 2);
  EXPECT_STREQ(leido.texto.c_str(), "European 1950");

  // Recent names first (unknown ones skipped), the separator, then every row by name.
  Config.files.Recent_Datums.Nuevo_Archivo("Nowhere 1900");
  // The two choices made above left European 1950 ahead of NAD27, and Nowhere 1900 is newer than
  // both but is not in the table. Recent datums appear a second time in the sorted part, and the
  // separator carries -1, which is no row.
  EXPECT_EQ(Lista(interno), (L{{2, "European 1950"},
                               {1, "NAD27"},
                               {-1, "-----------"},
                               {2, "European 1950"},
                               {1, "NAD27"},
                               {0, "WGS 84"}}));
}

TEST(TCampoConfigRaro, ProjectionFieldsListPublicSystemsAndSetTheirDatum) {
  TablaDatums t;
  ASSERT_NE(ListaProyecciones, nullptr);
  ListaProyecciones->Vacia();
  // Positions matter below: 2 is Lambert-93, which is given datum 2, and 3 is Mercator, whose name
  // is looked up by that position.
  for (int k : {(int)PROY_DEFAULT, (int)PROY_LATLON, (int)PROY_LAMBERT_93, (int)PROY_MERCATOR})
    ListaProyecciones->Anyade(*Crea_Proyeccion_Interna(k));
  ListaProyecciones->operator[](2).datum_preferido = 2;
  TCampoConfigRaro sistema(29, 0, "System", -1, nullptr), primaria(58, 0, "Primary", -1, nullptr);
  std::vector<std::pair<int, std::string>> esperada;
  for (int i = 0; i < ListaProyecciones->Numero(); i++)
    if (ListaProyecciones->Proyeccion_Con_Sistema_Publico(i))
      esperada.push_back({(int)ListaProyecciones->GetEProyeccion(i),
                          ListaProyecciones->NomProyeccion(i).c_str()});
  // Without at least two public systems the comparisons that follow could pass on lists that are
  // nearly empty.
  ASSERT_GE(esperada.size(), 2u);
  EXPECT_EQ(Lista(sistema), esperada);
  EXPECT_EQ(Lista(primaria), esperada);

  // The display datum follows the chosen system's datum; -1 gives datum 0.
  TValCampo v(PROY_LAMBERT_93, "");
  ASSERT_TRUE(sistema.Modifica_Campo_Global(v));
  EXPECT_EQ(Config.coordenadas.Coordenadas_Sistema.Get(), (int)PROY_LAMBERT_93);
  EXPECT_EQ(Config.coordenadas.DatumDisplay.Get(), 2);
  TValCampo leido = Lee(sistema);
  EXPECT_EQ(leido.numero, PROY_LAMBERT_93);
  EXPECT_STREQ(leido.texto.c_str(), "Lambert-93");
  v = TValCampo(PROY_LATLON, "");
  ASSERT_TRUE(sistema.Modifica_Campo_Global(v));
  EXPECT_EQ(Config.coordenadas.DatumDisplay.Get(), 0);
  // A kind the registry lacks is stored, keeps the datum and shows no name.
  Config.coordenadas.DatumDisplay = 1;
  v = TValCampo(77, "");
  ASSERT_TRUE(sistema.Modifica_Campo_Global(v));
  EXPECT_EQ(Config.coordenadas.DatumDisplay.Get(), 1);
  EXPECT_STREQ(Lee(sistema).texto.c_str(), "");

  v = TValCampo(PROY_MERCATOR + 0.7, "");
  ASSERT_TRUE(primaria.Modifica_Campo_Global(v));
  // The primary projection is stored as text and the fraction is cut: Mercator is 2, so 2.7 is
  // saved as "2".
  EXPECT_STREQ(Config.mapa.PrimaryProjection.c_str(), "2");
  EXPECT_EQ(Lee(primaria).texto, ListaProyecciones->NomProyeccion(3));

  Config.coordenadas.Coordenadas_Sistema = 1;
  Config.mapa.PrimaryProjection = Config.mapa.PrimaryProjection.Default();
  ListaProyecciones->Vacia();
}

TEST(TCampoConfigRaro, LanguageFieldsShowNamesAndTheAllValuesEntry) {
  EntornoConfig env;
  TIdiomaDefGPS d((varno_test::DataDir() + "/idioma.def").c_str());
  DString err;
  ASSERT_TRUE(d.Init2(0, err, -1, -1)) << err.c_str();
  TIdiomaDefGPS* antes = PtrIdiomaDef;
  // The global pointer now refers to a local object, so it has to be put back before this test
  // returns.
  PtrIdiomaDef = &d;
  TVisor_Varnoxis visor;
  TCampoConfigRaro idioma(31, 0, "Language", -1, &visor), filtro(100, 0, "Filter", -1, nullptr);
  using L = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(Lista(idioma), (L{{0, "English"}, {1, "Espa\xC3\xB1ol"}}));
  // The filter offers the same languages as the language field, with one entry numbered -1 in
  // front for no filtering.
  EXPECT_EQ(Lista(filtro), (L{{-1, "All"}, {0, "English"}, {1, "Espa\xC3\xB1ol"}}));

  Config.general.num_idioma = 0;
  TValCampo v(1, "");
  ASSERT_TRUE(idioma.Modifica_Campo_Global(v));
  EXPECT_EQ(visor.idioma, 1);
  TValCampo leido = Lee(idioma);
  EXPECT_EQ(leido.numero, 1);
  EXPECT_STREQ(leido.texto.c_str(), "Espa\xC3\xB1ol");
  // 65001 is the UTF-8 code page, in which the two bytes C3 B1 of the name are one letter.
  EXPECT_EQ(leido.texto.GetCodepage(), 65001);

  // -2 takes the current language; -1 shows the all-values text.
  Config.tracks.Filtro_Categoria_Idioma = -2;
  leido = Lee(filtro);
  EXPECT_EQ(leido.numero, 1);
  // Reading is not passive here: the -2 is replaced in the setting itself by the current language,
  // 1.
  EXPECT_EQ(Config.tracks.Filtro_Categoria_Idioma.Get(), 1);
  v = TValCampo(-1, "");
  ASSERT_TRUE(filtro.Modifica_Campo_Global(v));
  EXPECT_STREQ(Lee(filtro).texto.c_str(), "All");
  // A language number the dictionary lacks shows no name rather than failing.
  Config.general.num_idioma = 7;
  EXPECT_STREQ(Lee(idioma).texto.c_str(), "");

  Config.general.num_idioma = 0;
  Config.tracks.Filtro_Categoria_Idioma = -2;
  PtrIdiomaDef = antes;
}

TEST(TCampoConfigRaro, CategoryFiltersListTheirValues) {
  EntornoConfig env;
  struct Case {
    int tipo;
    size_t valores;  // the all-values entry and the category's values
    // A reference to the live setting, so one loop can check and reset either filter.
    TintConfig& ajuste;
  } cases[] = {{101, 22, Config.tracks.Filtro_Categoria_Actividad},
               {102, 6, Config.tracks.Filtro_Categoria_Dificultad}};
  for (const Case& c : cases) {
    TCampoConfigRaro f(c.tipo, 0, "Category", -1, nullptr);
    auto l = Lista(f);
    ASSERT_EQ(l.size(), c.valores);
    EXPECT_EQ(l[0], (std::pair<int, std::string>{-1, "All"}));
    EXPECT_EQ(l[1].first, 1);
    // Values are numbered from 1 after the -1 entry, so the last one is the size less one: 21 for
    // 22 entries, 5 for 6. Index 3 of the list is for the same reason value 3.
    EXPECT_EQ(l.back().first, (int)c.valores - 1);
    TValCampo v(3, "");
    ASSERT_TRUE(f.Modifica_Campo_Global(v));
    EXPECT_EQ(c.ajuste.Get(), 3);
    TValCampo leido = Lee(f);
    EXPECT_EQ(leido.numero, 3);
    EXPECT_EQ(leido.texto.c_str(), l[3].second);
    c.ajuste = -1;
    EXPECT_STREQ(Lee(f).texto.c_str(), "All");
  }
}

TEST(TCampoConfigRaro, TimeZoneFieldNamesTheSystemOffset) {
  TCampoConfigRaro zona(42, 0, "Zone", -1, nullptr);
  auto l = Lista(zona);
  Vector<TTimeZonesQRB> zonas{100, 10};
  Enum_TimeZone_Names(zonas);
  ASSERT_EQ((int)l.size(), zonas.Numero());
  // Offsets in minutes, rounded away from zero.
  for (int i = 0; i < zonas.Numero(); i++) {
    double s = zonas[i].dif_utc;
    // Half a second is added away from zero before the division is cut, so an offset that falls
    // just short of a whole minute is not lowered by one. 19800 seconds give 330 and -12600 give
    // -210.
    EXPECT_EQ(l[i].first, (int)((s + (s > 0 ? 0.5 : -0.5)) / 60));
  }
  TDifTemps d;
  bool verano = false;
  Get_HoraLocal_Data(d, verano);
  std::string esperado;
  for (int i = 0; i < zonas.Numero(); i++)
    if (std::fabs(zonas[i].dif_utc + d.segs) <= 1) esperado = zonas[i].nombre.c_str();
  TValCampo leido = Lee(zona);
  // A machine whose offset fits no listed zone leaves esperado empty; then the field need only
  // show some text.
  if (!esperado.empty()) EXPECT_EQ(leido.texto.c_str(), esperado);
  EXPECT_GT(leido.texto.strlen(), 0);
  TValCampo v(60, "");
  EXPECT_TRUE(zona.Modifica_Campo_Global(v));
}

TEST(TCampoConfigRaro, PointerIconsListThePackSorted) {
  EntornoConfig env;
  // Here the pack is a folder that bears the zip's name, and the files inside it stand as its
  // members.
  std::string pack = env.Prog("symbols/movingmap.zip");
  ::mkdir(env.Prog("symbols").c_str(), 0700);
  ::mkdir(pack.c_str(), 0700);
  for (const char* n : {"car.png", "Arrow.bmp", "boat.png"}) WriteFile(pack + "/" + n, "x");
  TCampoConfigRaro puntero(33, 0, "Pointer", -1, nullptr), anim(45, 0, "Playback", -1, nullptr);
  for (TCampoConfigRaro* c : {&puntero, &anim}) {
    auto l = Lista(*c);
    using L = std::vector<std::pair<int, std::string>>;
    // Numbers are given after sorting, from 1, so they do not follow the order in which the files
    // were written.
    EXPECT_EQ(l, (L{{1, pack + "/Arrow.bmp"}, {2, pack + "/boat.png"}, {3, pack + "/car.png"}}));
  }
  // Choosing an icon stores its name; reading places it in the pack again.
  TValCampo v(2, (pack + "/boat.png").c_str());
  ASSERT_TRUE(puntero.Modifica_Campo_Global(v));
  EXPECT_STREQ(Config.tiempo_real.Nom_Bitmap_MovingMap2.Get().c_str(), "boat.png");
  EXPECT_EQ(Lee(puntero).texto.c_str(), pack + "/boat.png");
  // The waypoint icon sets are the zip files of the same "symbols" folder.
  WriteFile(env.Prog("symbols/varnoxis.zip"), "x");
  TCampoConfigRaro iconos(55, 0, "Icons", -1, nullptr);
  // This list counts from 0, and movingmap.zip, a folder in this test, is not in it.
  EXPECT_EQ(Lista(iconos), (std::vector<std::pair<int, std::string>>{{0, "varnoxis.zip"}}));
}

TEST(TCampoConfigRaro, JoystickFieldsOnAPlatformWithoutJoystick) {
  EntornoConfig env;
  using L = std::vector<std::pair<int, std::string>>;
  TCampoConfigRaro eje(80, 2, "Axis 1", -1, nullptr), boton(86, 2, "Button 1", -1, nullptr),
      activado(90, 2, "Activated", -1, nullptr), info(91, 2, "Info", -1, nullptr);
  EXPECT_EQ(Lista(eje).size(), 5u);
  EXPECT_EQ(Lista(boton).size(), 7u);
  EXPECT_EQ(Lista(eje)[0].first, 0);
  EXPECT_EQ(Lee(eje).numero, 1);
  EXPECT_EQ(Lee(boton).numero, 5);
  EXPECT_EQ(Lee(activado).numero, 1);
  EXPECT_STREQ(Lee(info).texto.c_str(), "");
  EXPECT_EQ(Magnitud_Campo(activado.campo), MAG_NUMERO_1DEC);
  // No joystick answers: only the information row shows, and nothing is editable.
  for (TCampoConfigRaro* c : {&eje, &boton, &activado}) {
    EXPECT_FALSE(c->EsVisible(nullptr)) << c->tipo;
    EXPECT_FALSE(c->Campo_Global_Editable()) << c->tipo;
  }
  EXPECT_TRUE(info.EsVisible(nullptr));
  TValCampo v(9, "");
  // The write is accepted even though the field says it is not editable; that answer concerns the
  // options page. The axis is set back to 1 afterwards, the value it had at the start.
  ASSERT_TRUE(eje.Modifica_Campo_Global(v));
  EXPECT_EQ(Lee(eje).numero, 9);
  v.numero = 1;
  eje.Modifica_Campo_Global(v);
  EXPECT_FALSE(info.Modifica_Campo_Global(v));
  // Qualifier 7 names no joystick use, so the same kind 80 that worked with 2 refuses to read.
  TCampoConfigRaro otro_uso(80, 7, "Axis 1", -1, nullptr);
  EXPECT_FALSE(otro_uso.Retorna_Val_Campo_Global0(v, false));
}

namespace {
// A viewer answering its own field 98 (and no other) with a given number.
struct VisorCampo98 : TVisor_Varnoxis {
  // Changed between reads to move the same field from having a value to having none.
  double numero = 0;
  bool Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& v, bool, bool) override {
    if (campo != 98) return false;
    v.numero = numero;
    // The text is given whatever the number is, so when None appears it must have been put there
    // by the option.
    v.texto = "shown";
    return true;
  }
};
}  // namespace

TEST(TCampoConfigRaro, ViewerValueOfField98WithoutValueShowsTheNoneText) {
  VisorCampo98 visor;
  // Both are kind 50 and differ only in the viewer field they pass on; for 97 the viewer answers
  // false and the option must refuse as well.
  TCampoConfigRaro f98(50, 0, "Viewer", 98, &visor), otro(50, 0, "Viewer", 97, &visor);
  TValCampo v;
  EXPECT_FALSE(otro.Retorna_Val_Campo_Global0(v, false));
  visor.numero = 3;
  EXPECT_STREQ(Lee(f98).texto.c_str(), "shown");
  visor.numero = -1;
  EXPECT_STREQ(Lee(f98).texto.c_str(), "None");
}

// The sample shows what a new track would be called; the recorder identifier is cleaned first
// and stored back.
TEST(TCampoConfigRaro, SampleTrackNameFollowsTheNamingSettings) {
  EntornoConfig env;
  // The long name is built from the local date of this UTC moment, so that case holds even where
  // the local day is a different one.
  TTempsLocal l(TTempsUTC(2002, 3, 23, 12, 45, 32));
  char largo[64];
  std::snprintf(largo, sizeof largo, "%04d-%02d-%02d-KWZ-abY-01.TRK", l.anyo, l.mes, l.dia);
  // limpio is the identifier after cleaning: a-b loses its hyphen and is filled up with Y to abY,
  // and A_B(C)D/E keeps its first four letters, ABCD. The short name starts with the last digit of
  // the year, the month and the day as a letter counted from A = 10, so 2002-03-23 gives 2, 3 and
  // N. An x stands before the identifier in the TRK form, not in the IGC one.
  struct Case {
    const char* guardado;
    int naming, formato;
    const char *limpio, *muestra;
  } cases[] = {
      {"a-b", 2, 1, "abY", "23NxabY1.TRK"},
      {"a-b", 3, 1, "abY", largo},
      {"A_B(C)D/E", 2, 2, "ABCD", "23NABCD1.IGC"},
      {"\xC2\xAA" "Q", 2, 1, "QYY", "23NxQYY1.TRK"},
      {"", 2, 1, "YYY", "23NxYYY1.TRK"},
  };
  TCampoConfigRaro f(56, 0, "Sample", -1, nullptr);
  EXPECT_FALSE(f.Campo_Global_Editable());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guardado);
    Config.tracks.Default_IGC_Name = c.guardado;
    Config.tracks.Default_Naming_Track = c.naming;
    Config.tracks.DefaultTrackFormat = c.formato;
    // This read must come before the check of the store, because it is the read that cleans the
    // identifier and saves it.
    EXPECT_STREQ(Lee(f).texto.c_str(), c.muestra);
    EXPECT_EQ(Guardado("Tracks", "Default_IGC_Name"), c.limpio);
  }
  for (const char* k : {"Default_IGC_Name", "Default_Naming_Track", "DefaultTrackFormat"})
    Config.SetValorDefault("Tracks", k);
}

TEST(TCampoConfigRaro, ColourFieldListsTrackFieldsAndRunsTheRecolouring) {
  EntornoConfig env;
  DiccionarioPrueba dic;
  TVisor_Varnoxis visor;
  TCampoConfigRaro f(103, 0, "Colour", -1, &visor);
  auto l = Lista(f);
  VectorP<TValCampo> campos{30, 10, true};
  // The expected entries come from the function that fills the colour choices, so the test follows
  // that list when it changes.
  Anyade_Campos_ColorVariable(campos);
  ASSERT_EQ((int)l.size(), campos.Numero());
  for (int i = 0; i < campos.Numero(); i++)
    EXPECT_EQ(l[i], (std::pair<int, std::string>{(int)campos[i].numero, campos[i].texto.c_str()}));
  EXPECT_EQ(l[0].first, -1);
  TValCampo v(6.7, "");
  ASSERT_TRUE(f.Modifica_Campo_Global(v));
  EXPECT_EQ(Config.campos.Campos_Colorear.Get(), 6);
  // Storing the field is not enough: the write must also send the viewer command 711, or tracks
  // already drawn would keep their old colours.
  EXPECT_EQ(visor.ultima_comanda, 711);
  TValCampo leido = Lee(f);
  EXPECT_EQ(leido.numero, 6);
  EXPECT_STREQ(leido.texto.c_str(), "Altitude");
  Config.campos.Campos_Colorear = 7;  // a field that is not offered has no text
  EXPECT_STREQ(Lee(f).texto.c_str(), "");
  Config.SetValorDefault("Campos", "Colorear");
}

// A setting option of the colour-scale kind previews the hypsometric colours in its cell.
TEST(TCampoConfigAdv, ColourScaleOptionDrawsTheHypsometricColours) {
  EntornoConfig env;
  colores_hipsometricos.SetDefault();
  DString titulo("Tints"), seccion("Colores"), clave("Hypsometric_Colors"), extra(""), comanda("");
  // The two options share section and key and differ only in type, 13 against 1, so the drawing
  // can depend on nothing else.
  TCampoConfigAdv escala(titulo, 13, seccion, clave, extra, (TEnumTipoMagnitudes)0, comanda, nullptr);
  TCampoConfigAdv numero(titulo, 1, seccion, clave, extra, (TEnumTipoMagnitudes)0, comanda, nullptr);
  varno_test::LetrasPrueba letras;
  varno_test::LienzoWx l(80, 180);
  TColorIG c1, c2;
  EXPECT_FALSE(numero.PintaPropiedad(l.idc, TRectIG(0, 0, 80, 180), c1, c2));
  EXPECT_TRUE(letras.textos.empty());
  EXPECT_TRUE(escala.PintaPropiedad(l.idc, TRectIG(0, 0, 80, 180), c1, c2));
  EXPECT_FALSE(letras.textos.empty());
  EXPECT_EQ(l.Pixel(55, 170), colores_hipsometricos.ColorParam(0, 0));
  // The scale runs upwards from 0 at y = 170 with 160 steps to 4000. The pixel at y = 11 is 159
  // steps up, which is 4000 * 159 / 160 = 3975.
  EXPECT_EQ(l.Pixel(55, 11), colores_hipsometricos.ColorParam(4000 * 159 / 160.0, 0));
}

TEST(TCampoConfigRaro, ChosenHypsometricFileIsReadAtOnce) {
  EntornoConfig env;
  std::string tabla;
  // Appends raw bytes one value at a time, so that no struct padding gets into the file. The
  // header takes 4 + 8 + 8 + 4 = 24 bytes and each colour 4 + 1 + 8 + 8 = 21, which makes 66 bytes
  // for the two colours.
  auto pon = [&tabla](const void* p, size_t n) { tabla.append(static_cast<const char*>(p), n); };
  int version = 1, n = 2;
  double min = -5, max = 5;
  pon(&version, 4), pon(&min, 8), pon(&max, 8), pon(&n, 4);
  for (double v : {-5.0, 5.0}) {
    uint32_t c = 0xFF;
    char fijo = 1;
    pon(&c, 4), pon(&fijo, 1), pon(&v, 8), pon(&v, 8);
  }
  WriteFile(env.App("mine.hipcolrs"), tabla);
  TVisor_Varnoxis visor;
  TCampoConfigRaro f(57, 0, "Tints", -1, &visor);
  EXPECT_EQ(Lista(f), (std::vector<std::pair<int, std::string>>{{0, "mine.hipcolrs"}}));
  TValCampo v(0, "mine.hipcolrs");
  ASSERT_TRUE(f.Modifica_Campo_Global(v));
  // No call to Lee comes between the write and this check: choosing the file must itself replace
  // the table in use.
  EXPECT_EQ(colores_hipsometricos.Numero(), 2);
  EXPECT_EQ(colores_hipsometricos.valor_min, -5);
  Config.SetValorDefault("Colores", "Hypsometric_Colors");
  // Resetting the setting does not change the loaded table, so it is read again to bring back the
  // default nine colours for later tests.
  colores_hipsometricos.Lee();
  EXPECT_EQ(colores_hipsometricos.Numero(), 9);
}
