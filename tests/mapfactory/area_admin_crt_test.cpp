// The administrative tree under construction: segments and postcodes, searches by path, the
// clean-up steps, and merging that moves everything the other area held.
#include "mapfactory/area_admin_crt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {

// Small trees of areas are built by hand, changed through the area's own methods, and checked by
// names, counts and pointers. A parent owns its children through hijos, and the raw pointer
// returned here is good only while the child stays in the tree, so after a removal or a merge the
// tests look only at areas that remain. Filing, searching, cleaning and merging each get a tree of
// their own.
TAreaAdmin_CRT* Hijo(TAreaAdmin_CRT& p, const char* nombre, int nivel, const char* id = "") {
  TAreaAdmin_CRT* a = p.Anyade_Area();
  a->nom = nombre;
  a->nivel = nivel;
  a->id = id;
  return a;
}

// Lists direct children only, in their stored order, so that an expected list checks both what was
// removed and where moved areas went.
std::vector<std::string> Nombres(const TAreaAdmin_CRT& a) {
  std::vector<std::string> v;
  for (const auto& h : a.hijos) v.push_back(h->nom.c_str());
  return v;
}

TEST(AreaAdminCRT, SegmentsAndPostcodesKeepTheFirstAndTheNearest) {
  TAreaAdmin_CRT a;
  a.nivel = 8;
  const DString calle("MAJOR");
  EXPECT_NE(a.Anyade_Tramo(calle, -1, -1, 1, 10, 0, 0, 0, 0), nullptr) << "a first numberless segment is kept";
  EXPECT_EQ(a.Anyade_Tramo(calle, -1, -1, 2, 11, 0, 0, 0, 0), nullptr) << "later numberless ones are not";
  TTramoCalle_v2* t = a.Anyade_Tramo(calle, -1, -1, 3, 12, 1, 9, 2, 10);
  ASSERT_NE(t, nullptr);
  // The existing segment comes back with its numbers untouched, so num[0] below is still 1 and not
  // 5.
  EXPECT_EQ(a.Anyade_Tramo(calle, -1, -1, 3, 12, 5, 7, 6, 8), t) << "the same road and node: the first filing";
  EXPECT_EQ(t->num[0], 1);
  a.Anyade_Tramo(calle, 2, -1, 4, 13, 1, 1, 1, 1);  // another prefix: another street
  EXPECT_EQ(a.Numero_Calles(), 2);

  TRectCoordf r;
  r.extremo_sw = {2.0f, 41.0f};
  r.extremo_ne = {2.2f, 41.2f};
  // The points lie 350 and 120 metres north of the rectangle's centre (2.1, 41.1), taking 111195
  // metres to a degree of latitude. The distance filed is the one to that centre, and the margin
  // of 2 metres allows for float coordinates.
  const vector2Df lejos{2.1f, 41.1f + 350.0f / 111195.0f}, cerca{2.1f, 41.1f + 120.0f / 111195.0f};
  a.Anyade_Zip(DString("08001"), r, &lejos);
  a.Anyade_Zip(DString("08001"), r, &cerca);
  // Without a point the distance filed is 10000, and without a rectangle, as further down, it is
  // 0, which replaces the 120.
  a.Anyade_Zip(DString("08002"), r, nullptr);
  EXPECT_NEAR(a.zips["08001"], 120, 2);
  EXPECT_EQ(a.zips["08002"], 10000);
  a.Anyade_Zip(DString("08001"));
  EXPECT_EQ(a.zips["08001"], 0);
}

TEST(AreaAdminCRT, SearchesByPathIdAndId64) {
  TAreaAdmin_CRT raiz;
  TAreaAdmin_CRT* es = Hijo(raiz, "SPAIN", 0, "ES");
  TAreaAdmin_CRT* cat = Hijo(*es, "CATALUNYA", 1, "CT");
  TAreaAdmin_CRT* bcn = Hijo(*cat, "BARCELONA", 2, "B");
  bcn->id64 = 1277;
  // The path read is ES, an empty step, CT and B: the empty step is skipped, and the search begins
  // at the children of raiz.
  EXPECT_EQ(raiz.Busca_Area_Path_Hijos("ES\\\\CT\\B"), bcn);
  EXPECT_EQ(raiz.Busca_Area_Path_Hijos("ES"), es);
  EXPECT_EQ(raiz.Busca_Area_Path_Hijos("ES\\XX"), nullptr);
  EXPECT_EQ(raiz.Busca_Area_Id64(1277, 9), bcn);
  EXPECT_EQ(raiz.Busca_Area_Id64(1277, 1), nullptr) << "not below the level limit";
  // This repeats the id of CATALUNYA two levels below it, so the search has two candidates, at
  // levels 1 and 9.
  Hijo(*bcn, "X", 9, "CT");
  EXPECT_EQ(raiz.Busca_Area_Id(DString("CT"), 10)->nivel, 9) << "a descendant before the area itself";
  bcn->otros_ids.push_back(55);
  EXPECT_EQ(raiz.SearchDuplicatedAreaId(55, 10, 0), bcn);
  // With the last argument at 1, 9977 matches 1277 because both leave 77; with 0 the whole id has
  // to match.
  EXPECT_EQ(raiz.SearchDuplicatedAreaId(9977, 10, 1), bcn) << "ids equal without their first two digits";
}

TEST(AreaAdminCRT, CleaningAndNeighbourhoodsRemoveWhatTheyShould) {
  int quitadas = 0;
  // The lambda captures nothing and reaches its counter through the context pointer.
  auto Cuenta = [](void* c, TAreaAdmin_CRT*) { ++*static_cast<int*>(c); };
  {
    TAreaAdmin_CRT raiz;
    TAreaAdmin_CRT* pais = Hijo(raiz, "SPAIN", 0);
    TAreaAdmin_CRT* prov = Hijo(*pais, "GIRONA", 4);
    Hijo(*prov, "EMPTY", 8);
    TAreaAdmin_CRT* otra = Hijo(*pais, "BARCELONA", 4);
    Hijo(*otra, "BCN", 8)->Anyade_Tramo(DString("MAJOR"), -1, -1, 1, 1, 1, 2, 0, 0);
    // GIRONA holds only a city without streets. It becomes empty once that city goes, so children
    // have to be cleaned before their parent.
    raiz.CleanAdministrativeTree(Cuenta, &quitadas);
    EXPECT_EQ(Nombres(*pais), std::vector<std::string>{"BARCELONA"});
    EXPECT_EQ(quitadas, 2) << "the city and then its province";
  }
  // With false only the neighbourhood that repeats its city's name goes; with true both go.
  for (bool todos : {false, true}) {
    TAreaAdmin_CRT raiz;
    TAreaAdmin_CRT* ciudad = Hijo(raiz, "GIRONA", 8);
    Hijo(*ciudad, "GIRONA", 9);
    Hijo(*ciudad, "BARRI VELL", 9);
    raiz.Borra_Barrios(todos, 8, nullptr, nullptr);
    EXPECT_EQ(Nombres(*ciudad), todos ? std::vector<std::string>{} : std::vector<std::string>{"BARRI VELL"});
  }
}

TEST(AreaAdminCRT, MergingMovesStreetsPostcodesNamesIdsAndTheOutline) {
  TAreaAdmin_CRT raiz;
  TAreaAdmin_CRT* pais = Hijo(raiz, "SPAIN", 0);
  TAreaAdmin_CRT* a = Hijo(*pais, "Catalunya", 1);
  // The two names differ in case and in the ~ and still count as the same area; the first one
  // stays and takes in the second.
  TAreaAdmin_CRT* b = Hijo(*pais, "CATA~LUNYA", 1);
  a->id64 = 10;
  b->id64 = 20;
  b->otros_ids.push_back(30);
  Hijo(*a, "GIRONA", 8);
  Hijo(*b, "LLEIDA", 8);
  a->Anyade_Tramo(DString("MAJOR"), -1, -1, 1, 1, 1, 2, 0, 0);
  b->Anyade_Tramo(DString("NOU"), -1, -1, 2, 2, 1, 2, 0, 0);
  a->zips["08001"] = 300;
  b->zips["08001"] = 100;
  b->zips["25001"] = 50;
  b->AddName(DString("Catalogne"), DString("fr"));
  b->poligono.reset(new TPolilineaCoords(nullptr));
  std::vector<TAreaAdmin_CRT*> quitadas;
  raiz.UnificaEstructura([](void* c, TAreaAdmin_CRT* x) { static_cast<std::vector<TAreaAdmin_CRT*>*>(c)->push_back(x); },
                         &quitadas);
  ASSERT_EQ(pais->hijos.size(), 1u);
  ASSERT_EQ(quitadas.size(), 1u);
  EXPECT_EQ(Nombres(*a), (std::vector<std::string>{"GIRONA", "LLEIDA"}));
  // A moved child must point to its new parent, as the old one has left the tree.
  EXPECT_EQ(a->hijos[1]->padre, a);
  EXPECT_EQ(a->Numero_Calles(), 2);
  EXPECT_EQ(a->zips.size(), 2u);
  EXPECT_EQ(a->zips["08001"], 100) << "the smaller distance stays";
  EXPECT_EQ(a->zips["25001"], 50);
  ASSERT_EQ(a->otros_nombres.size(), 1u);
  EXPECT_STREQ(a->otros_nombres[0].nombre.c_str(), "Catalogne");
  // The absorbed area's own id comes first, then the ids it had gathered; the 10 of the area that
  // stays is not repeated here.
  EXPECT_EQ(a->otros_ids, (std::vector<int64_t>{20, 30}));
  EXPECT_TRUE(a->poligono) << "the outline of the other, as this one had none";
}

}  // namespace
