// The offer of commands per vector kind, by target, mode of use and developer mode.
#include "MotorVarno/comandas/Lista_comandas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

// The lambdas that Modos registers capture nothing, so the modes they report have to live at
// namespace scope. Each Modos sets all three flags, so no value carries over from the block
// before.
bool desarrollador = false;
bool aire = false;
bool mar = false;

// Binds the modes for one test and unbinds them afterwards.
struct Modos {
  // The flags are set before the hooks are bound, so a hook reports this test's modes from its
  // first call. Use one Modos at a time: the destructor unbinds the hooks instead of putting
  // earlier ones back.
  Modos(bool proto, bool en_aire, bool en_mar = false) {
    desarrollador = proto;
    aire = en_aire;
    mar = en_mar;
    Enlaza_Modo_Desarrollador_Comandas([] { return desarrollador; });
    Enlaza_Modo_Uso_Aire([] { return aire; });
    Enlaza_Modo_Uso_Mar_Comandas([] { return mar; });
  }
  // Runs also when an ASSERT leaves the test early, so later tests do not inherit these modes.
  ~Modos() {
    Enlaza_Modo_Desarrollador_Comandas(nullptr);
    Enlaza_Modo_Uso_Aire(nullptr);
    Enlaza_Modo_Uso_Mar_Comandas(nullptr);
  }
};

// Takes a plain int so that a test can also ask for values such as -1. Each call fills a fresh
// list under the modes bound at that moment.
std::vector<int> Oferta(int tipo) {
  TListaTodasComandas l;
  l.Set_Comandas((ETipoComandasVarnoxis)tipo);
  std::vector<int> v;
  for (int i = 0; i < l.Numero(); i++) v.push_back(l[i]);
  return v;
}

int Veces(const std::vector<int>& v, int c) { return (int)std::count(v.begin(), v.end(), c); }

// Runs a single block on an empty list, without Set_Comandas, so that the block's own order,
// repeats and last entries can be checked.
std::vector<int> Bloque(void (*llena)(TListaTodasComandas&)) {
  TListaTodasComandas l;
  llena(l);
  std::vector<int> v;
  for (int i = 0; i < l.Numero(); i++) v.push_back(l[i]);
  return v;
}

}  // namespace

TEST(ListaComandas, OfferPerKind) {
  Modos m(false, false);
  // Kind, ids it holds, ids it lacks.
  struct Caso {
    int tipo;
    std::vector<int> tiene, falta;
  } casos[] = {
      {0, {10, 195, 101, 1906, 201, 501, 1021}, {11, 270, 576, 2305, 223, 585, 718, 1601}},
      {16, {10, 195}, {11, 2305}},
      {1, {101, 223, 1601, 2305}, {11, 195, 585, 3060, 718, 719}},
      {2, {10, 223, 2512}, {270, 101}},
      {5, {11, 585, 586, 587, 588, 589, 3060, 718, 719, 1601, 2305}, {195, 12}},
      {6, {101, 223, 501}, {10, 585, 718, 2305}},
      {7, {10, 128, 561, 585, 3060, 2520, 2356}, {718, 719, 1601, 1022, 107}},
      {13, {10, 1906, 450, 303}, {101}},
      {14, {750, 757, 760, 769, 773, 779, 784, 787, 2209, 711}, {758, 770, 788, 2210}},
      {15, {868, 457}, {456}},
      {17, {1601, 1906}, {554, 1648}},
  };
  for (const Caso& c : casos) {
    std::vector<int> v = Oferta(c.tipo);
    // At least one, not exactly one, because an id may repeat: the separator 10 appears four times
    // in kind 1.
    for (int id : c.tiene) EXPECT_GE(Veces(v, id), 1) << "kind " << c.tipo << " lacks " << id;
    for (int id : c.falta) EXPECT_EQ(Veces(v, id), 0) << "kind " << c.tipo << " holds " << id;
  }
  for (int tipo : {4, 21, 22, -1}) EXPECT_TRUE(Oferta(tipo).empty()) << tipo;

  // Fixed heads and orders.
  std::vector<int> menu = Oferta(5);
  // Only the head is pinned here; commands further down can change without touching this check.
  EXPECT_EQ(std::vector<int>(menu.begin(), menu.begin() + 4), (std::vector<int>{11, 10, 101, 102}));
  std::vector<int> iconos = Oferta(11);
  EXPECT_EQ(std::vector<int>(iconos.begin(), iconos.begin() + 3), (std::vector<int>{11, 10, 101}));
  EXPECT_EQ(Oferta(12)[0], 12);
  // The whole list is compared, so adding, dropping or moving a command of kind 15 means updating
  // this line.
  EXPECT_EQ(Oferta(15), (std::vector<int>{10, 1906, 1907, 1908, 1901, 1902, 868, 651, 351, 2214, 450, 451, 452, 453,
                                          454, 455, 457}));
  // The separators of the line-editing block stay in the key map.
  EXPECT_EQ(Veces(Oferta(1), 10), 4);
  // Filling twice gives the same list.
  TListaTodasComandas l;
  l.Set_Comandas(TipoComandas_ToolBar);
  int n = l.Numero();
  // The second call must start from an empty list; if it appended, the count would double.
  l.Set_Comandas(TipoComandas_ToolBar);
  EXPECT_EQ(l.Numero(), n);
}

TEST(ListaComandas, ModesOfUseAndDeveloperMode) {
  // A lambda without captures converts to the function pointer that Bloque takes, and it fixes the
  // two arguments of Anyade_Objetos.
  auto objetos = [](TListaTodasComandas& l) { l.Anyade_Objetos(false, false); };
  auto vistas3d = [](TListaTodasComandas& l) { l.Anyade_3D(); };
  {
    // Each mode has its own braces so that one Modos unbinds its hooks before the next binds them.
    Modos m(false, false);  // land
    std::vector<int> o = Bloque(objetos);
    EXPECT_EQ(Veces(o, 720), 1);
    EXPECT_EQ(Veces(o, 724) + Veces(o, 725), 0);
    EXPECT_EQ(Veces(o, 557), 1);
    EXPECT_EQ(Bloque(vistas3d).back(), 1315);
  }
  {
    Modos m(false, true);  // air
    std::vector<int> o = Bloque(objetos);
    EXPECT_EQ(Veces(o, 720), 0);
    EXPECT_EQ(Veces(o, 724) + Veces(o, 725), 2);
    std::vector<int> d = Bloque(vistas3d);
    EXPECT_EQ(std::vector<int>(d.end() - 2, d.end()), (std::vector<int>{1334, 1342}));
  }
  {
    Modos m(false, false, true);  // sea: neither land nor air
    std::vector<int> o = Bloque(objetos);
    EXPECT_EQ(Veces(o, 720) + Veces(o, 724), 0);
  }
  {
    Modos m(true, true);  // developer mode in the air
    std::vector<int> o = Bloque(objetos);
    // 720 is missing from the plain air offer above, so here it comes from developer mode.
    EXPECT_EQ(Veces(o, 720), 1);
    auto i = std::find(o.begin(), o.end(), 557);
    // Stops the test before an end iterator is dereferenced below.
    ASSERT_NE(i, o.end());
    EXPECT_EQ(*(i + 1), 557);  // twice in a row
    EXPECT_EQ(Veces(o, 576), 1);
    std::vector<int> h = Oferta(7);
    // Developer mode puts 247 at the head and adds 1601, which OfferPerKind requires to be absent
    // from kind 7 without it.
    EXPECT_EQ(h[0], 247);
    EXPECT_EQ(Veces(h, 1601), 1);
    std::vector<int> ic = Oferta(11);
    EXPECT_EQ(std::vector<int>(ic.begin(), ic.begin() + 3), (std::vector<int>{11, 247, 10}));
    std::vector<int> t = Oferta(0);
    EXPECT_EQ(Veces(t, 576), 0);  // developer commands without a picture still go
    EXPECT_EQ(Veces(t, 130), 1);
    // 554 and 2210 are likewise ids that OfferPerKind finds missing from kinds 17 and 14 when
    // developer mode is off.
    EXPECT_EQ(Oferta(17)[0], 554);
    EXPECT_EQ(Veces(Oferta(14), 2210), 1);
    EXPECT_EQ(Veces(Oferta(2), 2501), 1);
  }
}
