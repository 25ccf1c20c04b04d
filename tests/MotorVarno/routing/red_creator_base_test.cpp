// The network compiler's core on joint and road lists: cells, crowded joints, the packed
// records, the cells' TMC tables and the turn data.
#include "MotorVarno/routing/red_creator_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/TestSupport.h"


namespace {

// n joints in a row along x (1 m apart near 2 E, 41 N), y-sorted trivially.
TListaExtremos FilaCrt(int n) {
  // The same y for all joints keeps the row valid as y-sorted input, so the tests can build cells
  // from it without sorting first. A joint's place in the row is also the node id used later.
  TListaExtremos e;
  for (int i = 0; i < n; i++) {
    std::unique_ptr<TExtremoLinea> j(new TExtremoLinea());
    j->pos[0] = 2.0f + (float)i * 1e-5f;
    j->pos[1] = 41.0f;
    e.push_back(std::move(j));
  }
  return e;
}

// A road between joints a and b of the list.
void ViaCrt(TListaExtremos& e, TListaCarreteras& c, int a, int b, float metros = 10, int id = -1, int tmc = 0) {
  // Without an explicit id a road takes its place in the list, so ids and indices agree unless a
  // test separates them.
  std::unique_ptr<TCarretera2> r(new TCarretera2());
  r->id = id >= 0 ? id : (int)c.size();
  r->longitud = metros;
  r->extremo1 = a, r->extremo2 = b;
  r->tmc = tmc;
  // The joints list the road by its index in c, which is c.size() only until the road is pushed.
  // Moving the push_back up would make both entries one too high.
  e[(size_t)a]->carreteras.push_back((int)c.size());
  e[(size_t)b]->carreteras.push_back((int)c.size());
  c.push_back(std::move(r));
}

// One cell over the list, the records written and packed.
void CompilaCrt(TRedCreatorBase& cr, TRedMapa& red, TListaExtremos& e, TListaCarreteras& c, bool crowded = true) {
  // The order matters: splitting crowded joints adds joints to the list and to the cell's range,
  // so it needs the cells and has to precede the records, and packing comes last. The huge limit
  // keeps the whole list in one cell. Tests that add turn data can't use this helper, since that
  // data has to go in before packing.
  cr.Separa_Por_Celdas(red, e, false, nullptr, 1 << 30);
  if (crowded) cr.Separa_Nodos_8(red, e, c);
  cr.Crea_RedDefinitiva(red, e, c, nullptr, false);
  cr.Comprime_vecinos2(red);
}

// Makes the base usable as an object: the override just answers false, and the tests call the
// base's separate steps themselves.
struct BaseCrt : TRedCreatorBase {
  bool Crea_InformacionRed(TMapaVectorial&, TRedMapaMemoria&, TMonitorProc*, const TPuntoCoord*, DString&, int, double,
                           DString&, bool, bool, int, bool) override {
    return false;
  }
};

// Returns the node's record for a global id. Callers use the pointer after v is gone, so the
// record has to live in the network and not in v.
TNodoMapa2* NodoCrt(TRedMapa& red, int id) {
  TNodoMapa3 v;
  red.GetNodo3(id, v, -1);
  return v.nodo;
}

TEST(RedCreatorBase, CellsSplitAlongTheLongerSideWithAtMostTheLimit) {
  struct Caso {
    int joints, max, celdas_min, celdas_max;
    // Whether the list is divided at all. This takes more than twice the limit: 1500 joints
    // against 1000 stay in one cell, over the limit, while 2500 are divided. With 5 joints and a
    // limit of 2 the halves are 2 and 3, and the 3 divides again, which gives 3 cells.
    bool dividir;
  } casos[] = {{1500, 1000, 1, 1, false}, {2500, 1000, 3, 4, true}, {5, 2, 3, 3, true}};
  for (const Caso& k : casos) {
    TListaExtremos e;
    // Seeding with the joint count gives each case the same points on each run.
    std::mt19937 g(k.joints);
    std::uniform_real_distribution<float> u(0, 0.1f);
    for (int i = 0; i < k.joints; i++) {
      std::unique_ptr<TExtremoLinea> j(new TExtremoLinea());
      j->pos[0] = 2 + u(g), j->pos[1] = 41 + u(g);
      e.push_back(std::move(j));
    }
    // A cell is a range of places in the list, so the joints have to be sorted before the cells
    // are made.
    TRedCreatorBase::Reordena_Nodos_Por_XoY(e, 0, k.joints - 1, true);
    BaseCrt b;
    TRedMapa red;
    b.Separa_Por_Celdas(red, e, 2 * k.max < k.joints, nullptr, k.max);
    EXPECT_GE(red.NumCeldas(), k.celdas_min);
    EXPECT_LE(red.NumCeldas(), k.celdas_max);
    // Each cell must begin right after the previous one ends, and the last must end at the last
    // joint. Together these checks put every joint in exactly one cell.
    int siguiente = 0;
    for (auto& cb : red.celdas) {
      const TCeldaNodosCreator& c = static_cast<const TCeldaNodosCreator&>(*cb);
      EXPECT_EQ(c.primero, siguiente);
      if (k.dividir) EXPECT_LE(c.ultimo - c.primero + 1, k.max);
      // The box is west, south, east, north, with joints on its edges counted as inside.
      const float* r = cb->contenido->rect;
      for (int i = c.primero; i <= c.ultimo; i++) {
        EXPECT_GE(e[(size_t)i]->pos[0], r[0]);
        EXPECT_LE(e[(size_t)i]->pos[0], r[2]);
        EXPECT_GE(e[(size_t)i]->pos[1], r[1]);
        EXPECT_LE(e[(size_t)i]->pos[1], r[3]);
      }
      siguiente = c.ultimo + 1;
    }
    EXPECT_EQ(siguiente, k.joints);
  }
  // A cell of 5 joints divides into 2 and 3, the first time along y.
  TListaExtremos e = FilaCrt(5);
  BaseCrt b;
  TCeldaNodosCreator c, n;
  c.primero = 0, c.ultimo = 4;
  float* r = c.Rect();
  r[0] = 2, r[1] = 41, r[2] = 2.001f, r[3] = 41.0f;
  // The first cell is shortened in place and the second takes the rest: 0 to 4 becomes 0 to 1, and
  // n starts at 2.
  b.Divide_Celdas(c, n, e, true);
  EXPECT_EQ(c.ultimo, 1);
  EXPECT_EQ(n.primero, 2);
  EXPECT_TRUE(n.por_y);
}

// Joints of more roads than a record holds split into 7 + the rest, border joints (one place
// kept for the international link) into 6 + the rest; in the detailed network too.
TEST(RedCreatorBase, CrowdedJointsSplitInEveryNetwork) {
  // The counts include the roads that tie the parts together. Eight roads give 6 plus a tie, then
  // the tie plus 2, so {7, 3}; thirteen give 6, 5 and 2 with their ties, so {7, 7, 3}. A border
  // joint with seven gives 5 and 2, so {6, 3}.
  struct Caso {
    bool frontera;
    int vias;
    std::vector<int> cuentas;
  } casos[] = {{false, 7, {7}}, {false, 8, {7, 3}}, {false, 13, {7, 7, 3}}, {true, 6, {6}}, {true, 7, {6, 3}}};
  for (const Caso& k : casos) {
    TListaExtremos e = FilaCrt(k.vias + 1);
    TListaCarreteras c;
    // Joint 0 takes all the roads, and each other joint has one.
    for (int i = 1; i <= k.vias; i++) ViaCrt(e, c, 0, i);
    e[0]->frontera = k.frontera;
    BaseCrt b;
    TRedMapa red;
    b.Separa_Por_Celdas(red, e, false, nullptr, 1000);
    b.Separa_Nodos_8(red, e, c);
    for (size_t i = 0; i < k.cuentas.size(); i++) EXPECT_EQ(e[i]->NumCarreteras(), k.cuentas[i]) << k.vias << " " << i;
    // The new parts go in right behind joint 0, so the next place holds an untouched neighbour
    // with its single road. Later joints move up, and the roads' end numbers have to move with
    // them.
    EXPECT_EQ(e[k.cuentas.size()]->NumCarreteras(), 1);
    EXPECT_EQ(static_cast<TCeldaNodosCreator&>(*red.celdas[0]).ultimo, (int)e.size() - 1);
    for (auto& r : c) {
      ASSERT_GE(r->extremo1, 0);
      // r is a reference into c, so its address less that of the first element is the road's
      // index. A loop by value would break this.
      EXPECT_GE(e[(size_t)r->extremo1]->BuscaCarret((int)(&r - &c[0])), 0) << "every road listed at its joints";
      EXPECT_GE(e[(size_t)r->extremo2]->BuscaCarret((int)(&r - &c[0])), 0);
    }
    // Compiled, the border joint gets its international neighbour without overflowing.
    red.version = 59;
    b.Crea_RedDefinitiva(red, e, c, nullptr, false);
    b.Comprime_vecinos2(red);
    // The international neighbour brings a full border joint from 6 to 7, the same limit as for
    // other joints.
    EXPECT_EQ(NodoCrt(red, 0)->NumVecinos(), k.cuentas[0] + (k.frontera ? 1 : 0));
    EXPECT_EQ(red.nodos_ex.Numero(), k.frontera ? 1 : 0);
  }
}

TEST(RedCreatorBase, NodesNearInIdAndFreeOfTurnDataAreCompact) {
  TListaExtremos e = FilaCrt(131004);
  TListaCarreteras c;
  // The pairs sit on both sides of each limit: an id distance of 131000 is still compact and
  // 131001 is not, and road id 512000 is compact while 512001 is not. Both ends of a road that
  // exceeds a limit lose the compact form.
  ViaCrt(e, c, 0, 131000);
  ViaCrt(e, c, 2, 131003);
  ViaCrt(e, c, 5, 6, 512001);
  ViaCrt(e, c, 7, 8, 512000);
  BaseCrt b;
  TRedMapa red;
  CompilaCrt(b, red, e, c);
  struct Caso {
    int nodo;
    bool compacto;
  } casos[] = {{0, true}, {131000, true}, {2, false}, {131003, false}, {5, false}, {7, true}, {1, true}};
  for (const Caso& k : casos) EXPECT_EQ(NodoCrt(red, k.nodo)->Compacto(), k.compacto) << k.nodo;
  // The neighbour's id has to come back right from either form: node 2 is not compact, node 131000
  // is.
  TNodoMapa3 v;
  red.GetNodo3(2, v, -1);
  EXPECT_EQ(v.vecinos_node(0), 131003);
  red.GetNodo3(131000, v, -1);
  EXPECT_EQ(v.vecinos_node(0), 0);
}

// The cell's TMC table keeps entry 0 unused; every link's byte is its code's place, and a
// code past the table's 255 places gets 0 and a warning.
TEST(RedCreatorBase, TmcBytesNameTheirCodesPlaceInTheCell) {
  TListaExtremos e = FilaCrt(602);
  TListaCarreteras c;
  // Three hundred roads on separate joint pairs, with codes 1000 to 1299, more than one byte can
  // number.
  for (int i = 0; i < 300; i++) ViaCrt(e, c, 2 * i, 2 * i + 1, 10, i, 1000 + i);
  ViaCrt(e, c, 600, 601, 10, 300, 1000);  // a code already in the table
  BaseCrt b;
  TRedMapa red;
  CompilaCrt(b, red, e, c);
  std::shared_ptr<TDataCeldaNodos> d = red.Contenido(0);
  ASSERT_TRUE(d);
  ASSERT_EQ(d->num_tmc, 256);
  EXPECT_EQ(d->tmc[0], 0);
  int sin = 0;
  // Only the even joints, so that each road is looked at once, from its first end.
  for (int n = 0; n < 602; n += 2) {
    TNodoMapa3 v;
    red.GetNodo3(n, v, -1);
    const TUnion2& u = v.links[v.nodo->Enlace(0)];
    const int codigo = 1000 + (n < 600 ? n / 2 : 0);
    if (u.IdTMC() == 0) {
      sin++;
      continue;
    }
    EXPECT_EQ(red.GetIdTMC(0, u.IdTMC()), codigo) << n;
  }
  // 300 different codes less 255 places leave 45 roads without one. The last road adds none,
  // because it shares the place of code 1000; a second entry for that code would change the count.
  EXPECT_EQ(sin, 300 - 255);
  EXPECT_NE(std::string(b.avisos.c_str()).find("30001"), std::string::npos);
}

// Turn data on a node of four roads (ids 10, 11, 12, 13) before packing.
TEST(RedCreatorBase, TurnPermissionsAndTextsAtANode) {
  // Stops before packing, because the turn data is added to the unpacked records.
  auto Prepara = [](BaseCrt& b, TRedMapa& red, TListaExtremos& e, TListaCarreteras& c) {
    e = FilaCrt(5);
    // Roads 10 to 13 become neighbours 0 to 3 of node 0. The calls that add turn data name roads
    // by id, while Permiso takes neighbour places.
    for (int i = 1; i <= 4; i++) ViaCrt(e, c, 0, i, 10, 9 + i);
    b.Separa_Por_Celdas(red, e, false, nullptr, 1000);
    b.Crea_RedDefinitiva(red, e, c, nullptr, false);
  };
  {
    BaseCrt b;
    TRedMapa red;
    TListaExtremos e;
    TListaCarreteras c;
    Prepara(b, red, e, c);
    // An obligatory turn works by closing the other exits: 3 is an open turn, 0 a closed one.
    b.Anyade_Maniobra_Obligada(red, 10, 0, 11);
    EXPECT_EQ(b.Permiso(red, 0, 0, 1), 3);
    EXPECT_EQ(b.Permiso(red, 0, 0, 2), 0);
    EXPECT_EQ(b.Permiso(red, 0, 0, 3), 0);
    EXPECT_EQ(b.Permiso(red, 0, 0, 0), 3) << "the turn back stays";
    // A second obligatory turn from the same road reopens its own exit instead of closing the
    // first; only road 13 stays shut.
    b.Anyade_Maniobra_Obligada(red, 10, 0, 12);
    EXPECT_EQ(b.Permiso(red, 0, 0, 2), 3);
    EXPECT_EQ(b.Permiso(red, 0, 0, 3), 0);
    b.Anyade_Maniobra_Prioritaria(red, 11, 0, 12);
    b.Anyade_Info_Carriles_Nodo(red, 11, 0, 12, "x");
    EXPECT_EQ(b.Permiso(red, 0, 1, 2), 2);
    // The fork marks both branches: the one to road 13 gets 2, the one to road 10 gets 1.
    b.Anyade_Bifurcacion_SalidaAutopista(red, 12, 0, 13, 10);
    EXPECT_EQ(b.Permiso(red, 0, 2, 3), 2);
    EXPECT_EQ(b.Permiso(red, 0, 2, 0), 1);
    b.Anyade_Maniobra_Prohibida(red, 13, 0, 10);
    EXPECT_EQ(b.Permiso(red, 0, 3, 0), 0);
    // Packing must carry the permissions over. Node 0 loses the compact form through its turn data
    // alone, since its neighbours are near in id; node 1 has none and stays compact.
    b.Comprime_vecinos2(red);
    EXPECT_FALSE(NodoCrt(red, 0)->Compacto());
    EXPECT_EQ(NodoCrt(red, 0)->GetPermisos(3, 0), 0);
    EXPECT_EQ(NodoCrt(red, 0)->GetPermisos(1, 2), 2);
    EXPECT_TRUE(NodoCrt(red, 1)->Compacto());
  }
  struct Caso {
    int version;
    // Version 26 keeps the two lane texts to road 11 joined as "AB", the lane text "C", and "S"
    // and "T": 4 entries. Version 25 keeps only the two signposts, the later one first. The
    // signpost between roads absent from the node is dropped in both.
    int entradas;
  } casos[] = {{26, 4}, {25, 2}};
  for (const Caso& k : casos) {
    BaseCrt b;
    // Has to be set before packing, which decides by it which texts go into the cell.
    b.version_mapa = k.version;
    TRedMapa red;
    TListaExtremos e;
    TListaCarreteras c;
    Prepara(b, red, e, c);
    b.Anyade_LaneInfo_Nodo(red, 10, 0, 11, "A");
    b.Anyade_LaneInfo_Nodo(red, 10, 0, 11, "B");
    b.Anyade_LaneInfo_Nodo(red, 10, 0, 99, "C");
    b.Anyade_Info_Signpost_Nodo(red, 10, 0, 12, "S");
    b.Anyade_Info_Signpost_Nodo(red, 10, 0, 12, "T");
    b.Anyade_Info_Signpost_Nodo(red, 98, 0, 99, "none");
    b.Comprime_vecinos2(red);
    std::shared_ptr<TDataCeldaNodos> d = red.Contenido(0);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->num_signpost, k.entradas) << k.version;
    std::vector<std::string> textos;
    // The texts lie end to end, each closed by a zero byte, hence the step of size plus one.
    const char* t = d->textos_signpost.get();
    for (int i = 0; i < d->num_signpost; i++) {
      textos.push_back(t);
      t += textos.back().size() + 1;
    }
    if (k.version >= 26) {
      EXPECT_NE(std::find(textos.begin(), textos.end(), "AB"), textos.end());
      bool siete = false;
      // The three bits from bit 19 up hold a neighbour's place. With at most 7 neighbours the
      // places run from 0 to 6, which leaves 7 free to mean no such road.
      for (int i = 0; i < d->num_signpost; i++) siete = siete || ((d->signposts[i] >> 19) & 7) == 7;
      EXPECT_TRUE(siete) << "a lane text to a road not at the node";
    } else {
      EXPECT_EQ(textos, (std::vector<std::string>{"T", "S"}));
    }
  }
}

// The turn data finds a node's record in its cell whether the cells hold the nodes in order
// (looked up by their first nodes) or not (node by node).
TEST(RedCreatorBase, TurnDataReachesTheNodesOfEveryCellInEitherOrder) {
  for (bool en_orden : {true, false}) {
    BaseCrt b;
    TRedMapa red;
    TListaExtremos e = FilaCrt(6);
    TListaCarreteras c;
    // Two separate chains, 0-1-2 and 3-4-5, so no road leaves its cell and nodes 1 and 4 have two
    // neighbours each.
    ViaCrt(e, c, 0, 1, 10, 10);
    ViaCrt(e, c, 1, 2, 10, 11);
    ViaCrt(e, c, 3, 4, 10, 12);
    ViaCrt(e, c, 4, 5, 10, 13);
    for (int k = 0; k < 2; k++) {
      std::unique_ptr<TCeldaNodosCreator> celda(new TCeldaNodosCreator());
      // In order, the cells start at 0 and 3; otherwise at 3 and 0. They are built by hand to get
      // the second arrangement.
      const int primero = en_orden == (k == 0) ? 0 : 3;
      celda->primero = primero, celda->ultimo = primero + 2;
      float* r = celda->Rect();
      r[0] = 2.0f - 1e-4f, r[1] = 41.0f - 1e-4f, r[2] = 2.0f + 1e-4f, r[3] = 41.0f + 1e-4f;
      red.celdas.push_back(std::move(celda));
    }
    b.Crea_RedDefinitiva(red, e, c, nullptr, false);
    for (int nodo : {1, 4}) {
      const int desde = nodo == 1 ? 10 : 12, hacia = desde + 1;
      ASSERT_EQ(b.Vecinos(red, nodo), 2) << nodo << " " << en_orden;
      int id = -1;
      EXPECT_EQ(b.Vecino(red, nodo, 0, &id), nodo - 1);
      EXPECT_EQ(id, desde);
      // The ban holds one way only: from neighbour 0 to 1 it closes, and from 1 to 0 it stays 3.
      b.Anyade_Maniobra_Prohibida(red, desde, nodo, hacia);
      EXPECT_EQ(b.Permiso(red, nodo, 0, 1), 0) << nodo << " " << en_orden;
      EXPECT_EQ(b.Permiso(red, nodo, 1, 0), 3);
    }
    EXPECT_EQ(b.Vecinos(red, 6), 0) << "no such node";
    b.Comprime_vecinos2(red);
    EXPECT_EQ(b.Vecinos(red, 1), 0) << "the records are packed";
  }
}

TEST(RedCreatorBase, VendorIdTableFindsEveryIdAndAnswersMinusOneWhenAbsent) {
  for (int n : {1, 2, 3, 10, 1001}) {
    TTablaTeleAtlasVarno t(n);
    // Odd entries go far below zero, beyond 32 bits: i = 1 gives 7 - 3 * 2^40 = -3298534883321. A
    // table that cut ids to 32 bits or compared them unsigned would fail. They go in backwards, so
    // the search depends on Ordena.
    for (int i = n - 1; i >= 0; i--) t.AnyadeEq((long long)i * 7 - 3 * (i % 2 ? 1LL << 40 : 0), i);
    t.Ordena();
    for (int i = 0; i < n; i++)
      EXPECT_EQ(t.Teleatlas64_a_Varno32((long long)i * 7 - 3 * (i % 2 ? 1LL << 40 : 0)), i) << n << " " << i;
    EXPECT_EQ(t.Teleatlas64_a_Varno32(5), -1);
    EXPECT_EQ(t.Teleatlas64_a_Varno32(-1), -1);
  }
  TTablaTeleAtlasVarno t(10);
  t.AnyadeEq(0, -1);  // id 0 and value -1 are an entry like any other
  t.AnyadeEq(42, 1);
  t.AnyadeEq(42, 2);
  t.AnyadeEq(42, 3);
  t.AnyadeEq(-5, 4);
  t.Ordena();
  int v = 99;
  // Busca reports the find apart from the value, which matters here: the other lookup answers -1
  // both for an absent id and for a stored -1.
  EXPECT_TRUE(t.Busca(0, v));
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(t.Busca(1, v));
  EXPECT_EQ(t.items[0].id, -5) << "negative ids first";
  // Counts the entries beyond the first of each id: three times 42 makes 2.
  EXPECT_EQ(t.NumIds64Repetidos(), 2);
  t.EliminaRepetidos();
  EXPECT_EQ(t.NumIds64Repetidos(), 0);
  EXPECT_EQ(t.Teleatlas64_a_Varno32(42), 1) << "the first occurrence stays";
  EXPECT_TRUE(t.SetValor32(42, 9));
  EXPECT_FALSE(t.SetValor32(43, 9));
  EXPECT_EQ(t.Varno32_a_Teleatlas64(5), -1);
  varno_test::TempDir dir;
  TTablaTeleAtlasVarno d(2);
  d.AnyadeEq(123456789012LL, 7);
  d.AnyadeEq(5, 0);
  ASSERT_TRUE(d.Guarda(TStringNomFitx(dir.file("ids.txt").c_str())));
  // Ids are padded with zeros to 12 digits, and the lines keep the order of insertion, as the
  // table was not sorted.
  EXPECT_EQ(varno_test::ReadFile(dir.file("ids.txt")), "123456789012\t7\r\n000000000005\t0\r\n");
}

TEST(RedCreatorBase, RoadAndJointRecordsKeepTheirLimits) {
  TCarretera2 r;
  EXPECT_EQ(r.id, 0xFFFFFF);
  EXPECT_EQ(r.bits, 0x100);
  r.AnyadeExtremo(4, true);
  r.AnyadeExtremo(5, true);
  r.AnyadeExtremo(6, false);
  EXPECT_EQ(r.extremo1, 4);
  EXPECT_EQ(r.extremo2, 6) << "a third joint overwrites the second";
  int p, a, b;
  EXPECT_FALSE(r.Get_Restrictions(4, p, a, b));
  TCarretera3 c;
  // Restrictions are held per end: place 0 belongs to extremo1 and place 1 to extremo2. Only the
  // first is filled, so the query at joint 2 fails even once polyid is set.
  c.Extra().restr_a[0] = 7;
  c.extremo1 = 1, c.extremo2 = 2;
  EXPECT_FALSE(c.Get_Restrictions(1, p, a, b)) << "polyid 0";
  c.Extra().polyid = 9;
  EXPECT_TRUE(c.Get_Restrictions(1, p, a, b));
  EXPECT_EQ(a, 7);
  EXPECT_FALSE(c.Get_Restrictions(2, p, a, b));
  // Cuts: never at the ends, each vertex once, in order.
  c.Copia_Geometria(TPolilineaCoords(nullptr));
  for (int i = 0; i < 5; i++) {
    TPuntoCoord q;
    q = TPuntoGrados(2 + i * 0.001, 41);
    c.Geometria()->Anyade_Punto(q);
  }
  // The line has vertices 0 to 4, so 0 and 4 are refused as ends, the second 3 is dropped, and 1
  // goes in before 3. The geometry has to be there first, as it says where the end is.
  for (int v : {0, 4, 3, 1, 3}) c.Anyade_Corte(v);
  ASSERT_TRUE(c.extra);
  EXPECT_EQ(c.extra->cortes, (std::vector<int32_t>{1, 3}));
  TExtremoLinea j;
  for (int i = 0; i < 130; i++) j.AnyadeVecino(i);
  // Of 130 roads offered, 121 are kept and the rest are dropped.
  EXPECT_EQ(j.NumCarreteras(), 121);
  // The replacement takes the old road's place, 5, so the other roads keep theirs.
  j.SusituyeCarretera(5, 500);
  EXPECT_EQ(j.BuscaCarret(500), 5);
  EXPECT_EQ(j.BuscaCarret(5), -1);
}

// The joints live in blocks of 65,536: a sort, an insertion and a compaction across a block's
// edge keep each joint with its roads (more than the two held in place too) and its id.
TEST(RedCreatorBase, JointsKeepTheirRoadsAndIdsAcrossTheListsBlocks) {
  const int n = 70000;
  TListaExtremos e;
  for (int i = 0; i < n; i++) {
    TExtremoLinea j;
    j.pos[0] = (float)(n - i);  // x runs backwards
    j.pos[1] = 41;
    // One to four roads, all carrying the joint's first index, so a joint can be recognised after
    // it moves.
    for (int k = 0; k < 1 + i % 4; k++) j.carreteras.push_back(i);
    e.push_back(std::move(j), i < 3 ? 0 : 10 * (int64_t)i);
  }
  TRedCreatorBase::Reordena_Nodos_Por_XoY(e, 0, n - 1, false);
  // The flag is static, shared by all joints, and would carry over into later tests; it is left at
  // true.
  TExtremoLinea::orden_por_y = true;
  // Ascending x reverses the list: place 4463 now holds joint 65536, the first of the second
  // block, and place 65536 holds joint 4463.
  auto Original = [&](size_t k) { return n - 1 - (int)k; };
  for (size_t k : {(size_t)0, (size_t)1, (size_t)4463, (size_t)65535, (size_t)65536, (size_t)n - 3, (size_t)n - 1}) {
    const int i = Original(k);
    ASSERT_EQ(e[k]->NumCarreteras(), 1 + i % 4) << k;
    EXPECT_EQ(e[k]->carreteras[0], i) << k;
    EXPECT_EQ(e.IdFuente(k), i < 3 ? 0 : 10 * (int64_t)i) << k;
  }
  TExtremoLinea nueva;
  for (int r : {-1, -2, -3}) nueva.carreteras.push_back(r);
  // The insertion falls on the first place of the second block: 65535 stays, and what was at 65536
  // moves to 65537 with its id.
  e.Inserta(65536, std::move(nueva), 7);
  ASSERT_EQ(e.size(), (size_t)n + 1);
  EXPECT_EQ(e[65535]->carreteras[0], Original(65535));
  EXPECT_EQ(e[65536]->carreteras, (std::vector<int32_t>{-1, -2, -3}));
  EXPECT_EQ(e.IdFuente(65536), 7);
  EXPECT_EQ(e[65537]->carreteras[0], Original(65536));
  EXPECT_EQ(e.IdFuente(n), 0) << "the last, first of the list before the sort";
  // The joints of odd places deleted, then the list compacted as the simplified network does.
  for (size_t k = 1; k < e.size(); k += 2) e[k].reset();
  EXPECT_FALSE(e[1]);
  EXPECT_TRUE(e[2]);
  // w never passes k, so a joint moves down into a place already read. The 35001 joints of even
  // places survive, and the inserted one goes from 65536 to 32768.
  size_t w = 0;
  for (size_t k = 0; k < e.size(); k++)
    if (e[k]) e.Mueve(w++, k);
  // Cuts off the places left behind by the moves.
  e.resize(w);
  ASSERT_EQ(e.size(), (size_t)(n + 2) / 2);
  EXPECT_EQ(e[32768]->carreteras, (std::vector<int32_t>{-1, -2, -3}));
  EXPECT_EQ(e[32769]->carreteras[0], Original(65537));
  EXPECT_EQ(e.IdFuente(32769), 10 * (int64_t)Original(65537));
  e.clear();
  EXPECT_TRUE(e.empty());
}

}  // namespace
