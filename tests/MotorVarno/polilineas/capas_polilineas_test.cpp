// Layer sets: style files, ids over the whole tree, and when a layer may be drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "support/TestSupport.h"

TEST(CapasPolilineas, StyleFileGivesNamesVisibilityIconsAndSubLayers) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("s.clayb"),
                        "<?xml version=\"1.0\"?><layers>"
                        "<layer name=\"Food\" icon=\"food.bmp\">"
                        "<layer name=\"Bars\" visible=\"1\"/><layer name=\"Hidden\" visible=\"0\"/>"
                        "</layer>"
                        "<layer name=\"Off\" visible=\"0\"><layer name=\"Under\"/></layer>"
                        "<layer name=\"Far\" maxscale=\"1000\"/>"
                        "</layers>");
  TCapasPolilineasMain c(nullptr);
  DString error;
  ASSERT_TRUE(c.LeeX(TStringNomFitx(dir.file("s.clayb").c_str()), error, nullptr)) << error.c_str();
  ASSERT_EQ(c.Numero(), 3);
  TCapaPolilineas* food = c.Busca("Food");
  ASSERT_NE(food, nullptr);
  EXPECT_STREQ(food->nombre_icono.c_str(), "food.bmp");
  ASSERT_TRUE(food->subcapas);
  TCapaPolilineas* bars = food->subcapas->Busca("Bars");
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(c.Busca(bars->id), bars);  // ids reach into the sub-layers

  struct Caso {
    TCapaPolilineas* capa;
    float escala;
    bool pintable;
  } casos[] = {
      {food, 0, true},
      {bars, 0, true},
      {food->subcapas->Busca("Hidden"), 0, false},
      {c.Busca("Off")->subcapas->Busca("Under"), 0, false},  // under a hidden layer
      {c.Busca("Far"), 500, true},
      {c.Busca("Far"), 5000, false},
  };
  for (const Caso& k : casos) {
    ASSERT_NE(k.capa, nullptr);
    EXPECT_EQ(k.capa->EsPintable(k.escala, 0), k.pintable) << k.capa->nombre.c_str();
  }

  // Adding a named layer keeps its style; ids stay unique over the tree.
  EXPECT_EQ(c.Anyade("Food", 1, 0, nullptr, nullptr, 1, -1), food->id);
  int nueva = food->subcapas->Anyade("Cafes", 1, 0, nullptr, nullptr, 1, -1);
  for (int id : {food->id, bars->id, c.Busca("Far")->id}) EXPECT_NE(nueva, id);
  bars->num_entidades = 4;
  food->subcapas->Busca(nueva)->num_entidades = 1;
  EXPECT_EQ(food->NumEntidadesTotal(), 5);
  EXPECT_TRUE(food->subcapas->Elimina(bars));
  EXPECT_EQ(food->subcapas->Numero(), 2);
  ASSERT_NE(c.Busca(nueva), nullptr);

  TCapasPolilineasMain d(nullptr);
  EXPECT_FALSE(d.LeeX(TStringNomFitx(dir.file("none.clayb").c_str()), error, nullptr));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_FALSE(GestorCapas.Descarga(&d));
}

namespace {
// A layer tree as text: id, name, visibility, icon, scale, then its sub-layers in brackets.
std::string Arbol_Capas(TCapasPolilineas& c) {
  std::string t;
  for (int i = 0; i < c.Numero(); i++) {
    if (!c.Existe(i)) continue;
    TCapaPolilineas& k = c[i];
    t += std::to_string(k.id) + ":" + k.nombre.c_str() + ":" + (k.visible_defecto ? "1" : "0") + ":" +
         k.nombre_icono.c_str() + ":" + std::to_string(k.escala_maxima);
    if (k.subcapas) t += "[" + Arbol_Capas(*k.subcapas) + "]";
    t += ";";
  }
  return t;
}
}  // namespace

// Written styles read back to the same layers, ids included; ids of the file are kept.
TEST(CapasPolilineas, WrittenStylesReadBackToTheSameLayers) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("s.clay"),
                        "<?xml version=\"1.0\"?><layers>"
                        "<layer id=\"12\" name=\"Food &amp; drink\" icon=\"food.bmp\">"
                        "<layer id=\"30\" name=\"Bars\" visible=\"0\" maxscale=\"250.5\"/><layer name=\"NoId\"/>"
                        "</layer>"
                        "<layer id=\"5\" name=\"Roads\" routing=\"2\" speed=\"90\"/><layer id=\"5\" name=\"Taken\"/>"
                        "<layer name=\"Late\" routing=\"9\" speed=\"-3\"/>"
                        "</layers>");
  TCapasPolilineasMain a(nullptr);
  DString error;
  ASSERT_TRUE(a.LeeX(TStringNomFitx(dir.file("s.clay").c_str()), error, nullptr)) << error.c_str();
  ASSERT_NE(a.Busca(12), nullptr);
  EXPECT_STREQ(a.Busca(12)->nombre.c_str(), "Food & drink");
  ASSERT_NE(a.Busca(30), nullptr);
  EXPECT_STREQ(a.Busca(5)->nombre.c_str(), "Roads");
  std::vector<int> ids;
  a.GetListaCapasInt(ids);
  ASSERT_EQ(ids.size(), 6u);
  for (size_t i = 0; i < ids.size(); i++)
    for (size_t j = i + 1; j < ids.size(); j++) EXPECT_NE(ids[i], ids[j]);  // a taken id gets a new one

  ASSERT_TRUE(a.GravateComo(TStringNomFitx(dir.file("out.clay").c_str()), error)) << error.c_str();
  TCapasPolilineasMain b(nullptr);
  ASSERT_TRUE(b.LeeX(TStringNomFitx(dir.file("out.clay").c_str()), error, nullptr)) << error.c_str();
  EXPECT_EQ(Arbol_Capas(b), Arbol_Capas(a));
  // Routing kind and speed (km/h in the file, m/s in the layer); a kind out of range is none.
  for (TCapasPolilineasMain* c : {&a, &b}) {
    EXPECT_EQ(c->Busca(5)->Tipo_Routing(), 2);
    EXPECT_NEAR(c->Busca(5)->velocidad_routing, 25.0f, 1e-4);
    EXPECT_EQ(c->Busca("Late")->Tipo_Routing(), 0);
    EXPECT_EQ(c->Busca("Late")->velocidad_routing, 0.0f);
  }
  if (varno_test::HaveTool("xmllint"))
    EXPECT_EQ(varno_test::Run("xmllint --noout '" + dir.file("out.clay") + "' 2>&1").output, "");

  // A write that cannot happen keeps nothing half-written and says so.
  EXPECT_FALSE(a.GravateComo(TStringNomFitx(dir.file("no/such/dir/x.clay").c_str()), error));
}

// An entity copied into another set takes that set's layer of its id, so the source set may go
// first: the copy never keeps a layer of a set that no longer exists.
TEST(CapasPolilineas, AnEntityCopiedIntoAnotherSetTakesThatSetsLayer) {
  TCjtoPolilineasCoords destino(nullptr);
  TCapaPolilineas& suya = destino.capas.Anyade_Capa(1, "roads");
  for (bool por_alta : {false, true}) {
    TPolilineaCoords* copia = new TPolilineaCoords(por_alta ? nullptr : &destino);
    {
      TCjtoPolilineasCoords origen(nullptr);
      origen.capas.Anyade_Capa(1, "roads");
      TPolilineaCoords* l = new TPolilineaCoords(&origen);
      l->capa_id = 1;
      origen.Anyade_Linea(*l);
      ASSERT_NE(l->capa, nullptr);
      ASSERT_NE(l->capa, &suya);
      *copia = *l;
    }
    destino.Anyade_Linea(*copia);
    EXPECT_EQ(copia->capa, &suya) << (por_alta ? "set on adding" : "set on copying");
  }
}
