/*
 * Pins down how the list containers place, own, find and sort their elements, how their capacity
 * grows, and which numeric code each misuse throws. The element type Cuenta counts live objects
 * and comparisons in static fields; the fixture clears the live count before each test and expects
 * zero afterwards, so every test also checks for leaks. Valores and CodigoDe turn a container's
 * content and a thrown error into plain values that can be compared. Many capacities are asserted
 * exactly, so a change in the growth rules shows up here even when the contents stay right.
 */
#include "ModulosComunes/contenedores/vectores_dg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

namespace {

// Element that counts live objects and comparisons, to see ownership and search cost.
struct Cuenta {
  // Shared by all elements, so a test that counts must allow for its own loose objects too. The
  // fixture resets only this counter; a test that reads comparaciones has to clear it itself.
  static int vivos;
  static int comparaciones;
  int v = 0;
  Cuenta() { vivos++; }
  explicit Cuenta(int x) : v(x) { vivos++; }
  // A copy is one more live object, whereas assignment changes only the value and leaves the count
  // alone.
  Cuenta(const Cuenta& o) : v(o.v) { vivos++; }
  Cuenta& operator=(const Cuenta& o) = default;
  ~Cuenta() { vivos--; }
  bool operator<(const Cuenta& o) const { comparaciones++; return v < o.v; }
  bool operator>(const Cuenta& o) const { comparaciones++; return v > o.v; }
  bool operator==(const Cuenta& o) const { comparaciones++; return v == o.v; }
};
int Cuenta::vivos = 0;
int Cuenta::comparaciones = 0;

class VectoresTest : public ::testing::Test {
 protected:
  void SetUp() override { Cuenta::vivos = 0; }
  // Runs after the locals of the test body are destroyed. A count above zero means a leak, one
  // below zero a double delete.
  void TearDown() override { EXPECT_EQ(Cuenta::vivos, 0) << "elements leaked or deleted twice"; }
};

// Gives the code of the container error, or 0 when nothing was thrown. Exceptions of other types
// pass through and fail the test.
int CodigoDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const TXErrorVectoresDG& e) {
    return e.Codigo();
  }
  return 0;
}

// Hands a null reference over, as a caller that dereferences a missing pointer does.
template <class V>
__attribute__((no_sanitize("undefined"))) void AnyadeNulo(V& v) {
  // volatile forces the pointer to be read at run time, so the compiler cannot act on knowing that
  // it is null. The attribute keeps the sanitizer from reporting the null reference before Anyade
  // can throw.
  Cuenta* volatile p = nullptr;
  v.Anyade(*p);
}

// Asks Existe first, because reading an empty slot throws; such a slot shows as -1. It counts from
// 0, so it suits only containers whose origin is 0.
template <class V>
std::vector<int> Valores(const V& v) {
  std::vector<int> r;
  for (int i = 0; i < v.Numero(); i++) r.push_back(v.Existe(i) ? v[i].v : -1);
  return r;
}

// Compares the fields directly, so sorting with it does not add to comparaciones.
int ComparaCuenta(Cuenta& a, Cuenta& b, void*) { return a.v < b.v ? -1 : a.v > b.v ? 1 : 0; }

TEST_F(VectoresTest, FixedCapacityThrows6UnchangedAndGrowsAfterEmptying) {
  // Capacity 2 with step 0 means the vector cannot grow.
  Vector<Cuenta> v(2, 0);
  v.Anyade(Cuenta(1));
  v.Anyade(Cuenta(2));
  EXPECT_EQ(CodigoDe([&] { v.Anyade(Cuenta(3)); }), 6);
  EXPECT_EQ(Valores(v), (std::vector<int>{1, 2}));
  EXPECT_EQ(v.Maximo(), 2);

  v.Vacia(true);
  EXPECT_EQ(Cuenta::vivos, 0);
  // Emptying turns the former capacity of 2 into the step, so the vector can grow from here on.
  // The vector below had capacity 0, so its step stays 0 and it still refuses elements.
  EXPECT_EQ(v.Incremento(), 2);
  EXPECT_EQ(v.Maximo(), 0);
  for (int i = 0; i < 3; i++) v.Anyade(Cuenta(i));
  EXPECT_EQ(Valores(v), (std::vector<int>{0, 1, 2}));

  Vector<Cuenta> cero(0, 0);
  EXPECT_EQ(CodigoDe([&] { cero.Anyade(Cuenta(1)); }), 6);
  cero.Vacia(true);
  EXPECT_EQ(CodigoDe([&] { cero.Anyade(Cuenta(1)); }), 6);
  EXPECT_EQ(cero.Numero(), 0);
}

TEST_F(VectoresTest, GrowthAndReservation) {
  VectorP<Cuenta> v(3, 3);
  for (int i = 0; i < 3; i++) v.Anyade();
  EXPECT_EQ(v.Maximo(), 3);
  EXPECT_EQ(v.Incre_Numero(1), 4);
  EXPECT_EQ(v.Maximo(), 9);  // the step is added once, plus two
  // Incre_Numero raises the count without creating an element, so the new slot is empty.
  EXPECT_FALSE(v.Existe(3));

  VectorP<Cuenta> r(10, 10);
  for (int i = 0; i < 5; i++) r.Anyade();
  // Num_Maximo only ever raises the capacity: 4 is below 10 here, and 20 is below 53 later, so
  // both calls change nothing. The elements and the step survive a raise.
  r.Num_Maximo(4);
  EXPECT_EQ(r.Maximo(), 10);
  r.Num_Maximo(50);
  EXPECT_EQ(r.Numero(), 5);
  EXPECT_EQ(r.Incremento(), 10);
  EXPECT_EQ(r.Maximo(), 53);
  r.Num_Maximo(20);
  EXPECT_EQ(r.Maximo(), 53);

  // A small step must not move the slots once per step on long lists.
  VectorP<Cuenta> largo(0, 10);
  // Counts the changes of capacity. Growing by 10 each time would take about 20000 of them for
  // 200000 elements, so the limit of 200 demands growth in proportion to the size. The last check
  // keeps the spare room to about half the count.
  int movidas = 0, maximo = 0;
  for (int i = 0; i < 200000; i++) {
    largo.Anyade();
    if (largo.Maximo() != maximo) movidas++, maximo = largo.Maximo();
  }
  EXPECT_EQ(largo.Numero(), 200000);
  EXPECT_LT(movidas, 200);
  EXPECT_LE(largo.Maximo(), 200000 + 200000 / 2 + 12);
}

TEST_F(VectoresTest, ErrorCodes) {
  struct Case {
    const char* nombre;
    std::function<void()> f;
    int codigo;
  };
  VectorP<Cuenta> hueco;
  hueco.Anyade(*new Cuenta(0), 2);  // slots 0 and 1 stay empty
  // The const operator reports the same two mistakes with codes of its own, 9 and 10 instead of 7
  // and 8.
  const VectorP<Cuenta>& chueco = hueco;
  Vector<Cuenta> desde5;
  desde5.Origen(5);
  VectorP<Cuenta> pdesde5;
  pdesde5.Origen(5);
  Vector<Cuenta> v;
  VectorP<Cuenta> p;
  VectorO<Cuenta> o;
  VectorPO<Cuenta> po;
  VectorF<int> f;
  VectorF<int> f3;
  f3.Crea(3);
  // Lives on the stack, so VectorP must refuse the position before adopting it; otherwise its
  // destructor would delete an object that did not come from new.
  Cuenta local(9);

  const Case cases[] = {
      {"range", [&] { hueco[3]; }, 7},
      {"negative", [&] { hueco[-1]; }, 7},
      {"empty slot", [&] { hueco[1]; }, 8},
      {"const range", [&] { chueco[3]; }, 9},
      {"const empty slot", [&] { chueco[0]; }, 10},
      {"copy below origin", [&] { desde5.Anyade(local, 4); }, 12},
      {"default below origin", [&] { desde5.Anyade(4); }, 13},
      {"adopt below origin", [&] { pdesde5.Anyade(local, 4); }, 14},
      {"null to Vector", [&] { AnyadeNulo(v); }, 16},
      {"null to VectorP", [&] { AnyadeNulo(p); }, 16},
      {"null to VectorO", [&] { AnyadeNulo(o); }, 16},
      {"null to VectorPO", [&] { AnyadeNulo(po); }, 16},
      {"fixed array past end", [&] { f3[3]; }, 1},
      {"fixed array negative", [&] { f3[-1]; }, 1},
      {"fixed array never created", [&] { f[0]; }, 1},
  };
  // Each case runs once, and the checks below rely on that: the two refused insertions into desde5
  // leave one slot each, at positions 5 and 6.
  for (const Case& c : cases) EXPECT_EQ(CodigoDe(c.f), c.codigo) << c.nombre;

  // 12 and 13 are raised after growing: one more, empty, last slot; 14 and 16 change nothing.
  EXPECT_EQ(desde5.Numero(), 2);
  EXPECT_FALSE(desde5.Existe(5));
  EXPECT_EQ(pdesde5.Numero(), 0);
  EXPECT_EQ(v.Numero() + p.Numero() + o.Numero() + po.Numero(), 0);
  // With an origin, positions given and handed back are counted from it.
  EXPECT_EQ(desde5.Anyade(Cuenta(7), 5), 5);
  EXPECT_EQ(desde5[5].v, 7);
  EXPECT_EQ(CodigoDe([&] { desde5[4]; }), 7);
}

TEST_F(VectoresTest, SparseSlotsOfVectorP) {
  VectorP<Cuenta> v;
  Cuenta* x = new Cuenta(10);
  EXPECT_EQ(v.Anyade(*x, 5), 5);
  EXPECT_EQ(v.Numero(), 6);
  EXPECT_EQ(Valores(v), (std::vector<int>{-1, -1, -1, -1, -1, 10}));
  EXPECT_EQ(CodigoDe([&] { v[2]; }), 8);
  EXPECT_FALSE(v.Existe(2));

  v.Anyade(*new Cuenta(20), 2);  // fills the empty slot, no shift
  EXPECT_EQ(v.Numero(), 6);
  v.Anyade(*new Cuenta(30), 5);  // occupied: x moves to 6
  EXPECT_EQ(Valores(v), (std::vector<int>{-1, -1, 20, -1, -1, 30, 10}));
  // Shifting moves pointers, not objects, so x keeps its address.
  EXPECT_EQ(&v[6], x);

  v.Compacta(false);
  EXPECT_EQ(Valores(v), (std::vector<int>{20, 30, 10}));
  EXPECT_EQ(v.Maximo(), 7);

  // Removing the last position drops the trailing empty slots from the range.
  VectorP<Cuenta> t;
  t.Anyade(*new Cuenta(1));
  // The two empty slots push the next element to position 3. Removing that one takes the count
  // from 4 straight to 1.
  t.Incre_Numero(2);
  t.Anyade(*new Cuenta(2));
  t.Elimina_sinDesp(3);
  EXPECT_EQ(t.Numero(), 1);
  t.Elimina_sinDesp(7);  // out of range: ignored
  t.Elimina(-1);
  EXPECT_EQ(Valores(t), (std::vector<int>{1}));
}

TEST_F(VectoresTest, CompactionCases) {
  VectorP<Cuenta> v(10, 10);
  v.Anyade(*new Cuenta(1));
  v.Incre_Numero(1);
  v.Anyade(*new Cuenta(2));
  // The first pass packs the elements but leaves a capacity of 3, so it takes a second pass to
  // trim to 2.
  v.Compacta(false);
  EXPECT_EQ(Valores(v), (std::vector<int>{1, 2}));
  EXPECT_EQ(v.Maximo(), 3);  // the former count
  v.Compacta(false);         // 2 below 3: trims to 2
  EXPECT_EQ(v.Maximo(), 2);
  v.Compacta(false);  // full, nothing to do
  EXPECT_EQ(v.Maximo(), 2);
  EXPECT_EQ(Valores(v), (std::vector<int>{1, 2}));
}

TEST_F(VectoresTest, OwnershipOfRemovals) {
  VectorP<Cuenta> v;
  // Keeps the raw pointers, so that the test can delete the elements the container hands back
  // alive.
  Cuenta* e[5];
  for (int i = 0; i < 5; i++) v.Anyade(*(e[i] = new Cuenta(i)));

  v.Elimina(0);  // deletes
  EXPECT_EQ(Cuenta::vivos, 4);
  v.Eliminado_Objeto(0);  // takes e[1] out alive
  EXPECT_EQ(Cuenta::vivos, 4);
  delete e[1];
  EXPECT_TRUE(v.EliminaP_sinDelete(e[3]));
  EXPECT_EQ(Cuenta::vivos, 3);
  delete e[3];
  // e[3] is already freed, so the search may only compare addresses and must not read the object.
  EXPECT_FALSE(v.EliminaP(e[3]));
  EXPECT_FALSE(v.EliminaP(nullptr));
  v.Elimina_sinDesp_sinDelete(0);  // e[2] alive, slot empty
  EXPECT_EQ(Valores(v), (std::vector<int>{-1, 4}));
  delete e[2];
  EXPECT_TRUE(v.EliminaP(e[4]));
  EXPECT_EQ(Cuenta::vivos, 0);

  // Vacia(false) leaves the elements to the caller who took them.
  Cuenta* a = new Cuenta(1);
  v.Anyade(*a);
  v.Vacia(false);
  EXPECT_EQ(v.Numero(), 0);
  EXPECT_EQ(Cuenta::vivos, 1);
  delete a;

  // A non-owning view deletes nothing, even on Elimina and destruction.
  Cuenta b(1), c(2);
  {
    // The third argument turns ownership off. b and c are on the stack, so a delete would be
    // fatal.
    VectorP<Cuenta> vista(0, 10, false);
    vista.Anyade(b);
    vista.Anyade(c);
    vista.Elimina(0);
    vista.ReduceElementosA(0);
    EXPECT_EQ(vista.Numero(), 0);
    // Gives the destructor an element to leave alone, since the list was just emptied.
    vista.Anyade(c);
  }
  EXPECT_EQ(Cuenta::vivos, 2);
}

TEST_F(VectoresTest, ReduceMoveReverse) {
  Vector<Cuenta> v;
  for (int i = 0; i < 6; i++) v.Anyade(Cuenta(i));
  v.ReduceElementosA(4);
  EXPECT_EQ(Valores(v), (std::vector<int>{0, 1, 2, 3}));
  v.Desplaza(3, 0);
  EXPECT_EQ(Valores(v), (std::vector<int>{3, 0, 1, 2}));
  // The target counts after the element is taken out: without the 3 the list is 0, 1, 2, and
  // position 2 puts it before the 2.
  v.Desplaza(0, 2);
  EXPECT_EQ(Valores(v), (std::vector<int>{0, 1, 3, 2}));
  v.Desplaza(1, 9);  // outside: nothing
  v.Invierte();
  EXPECT_EQ(Valores(v), (std::vector<int>{2, 3, 1, 0}));
  v.Anyade(Cuenta(9), 1);
  // The number is a position, not a value, because Cuenta's constructor from int is explicit. A
  // new element is put there and returned for filling in.
  v.Anyade(2).v = 8;
  v.Anyade(-3).v = 7;  // every negative position appends
  EXPECT_EQ(Valores(v), (std::vector<int>{2, 9, 8, 3, 1, 0, 7}));
}

TEST_F(VectoresTest, AssignmentCopiesDeeplyAndEmpties) {
  Vector<Cuenta> a, b;
  for (int i = 0; i < 3; i++) a.Anyade(Cuenta(i));
  a.Origen(1);
  b.Anyade(Cuenta(9));
  b = a;
  EXPECT_EQ(b.Origen(), 1);
  EXPECT_EQ(b[1].v, 0);
  EXPECT_NE(&b[1], &a[1]);
  // Three in each vector: the 9 that b held before has been deleted.
  EXPECT_EQ(Cuenta::vivos, 6);
  Vector<Cuenta> c(a);
  // The copy takes the origin along, so its positions run from 1 to 3.
  EXPECT_EQ(c[3].v, 2);

  Vector<Cuenta> vacio;
  // Assigning an empty vector releases the storage as well. The six elements still alive belong to
  // a and c.
  b = vacio;
  EXPECT_EQ(b.Numero(), 0);
  EXPECT_EQ(b.Maximo(), 0);
  EXPECT_EQ(Cuenta::vivos, 6);

  a.Swap(b);
  EXPECT_EQ(a.Numero(), 0);
  EXPECT_EQ(b.Numero(), 3);
  // Swap exchanges the origins together with the elements.
  EXPECT_EQ(b.Origen(), 1);
}

TEST_F(VectoresTest, QuickSortsAgreeWithStdSort) {
  // A fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int n : {0, 1, 2, 3, 17, 200}) {
    std::vector<int> ref;
    Vector<Cuenta> v;
    VectorPO<Cuenta> po;
    for (int i = 0; i < n; i++) {
      int x = (int)(rng() % 50);
      ref.push_back(x);
      v.Anyade(Cuenta(x));
      po.VectorP<Cuenta>::Anyade(*new Cuenta(x));  // unsorted, through the base
    }
    std::sort(ref.begin(), ref.end());
    // Both bounds are inclusive. For n = 0 the range is 0 to -1, which the sort has to accept as
    // empty.
    v.QuickSortF(0, v.Numero() - 1, ComparaCuenta, nullptr);
    po.QuickSort(0, po.Numero() - 1);
    EXPECT_EQ(Valores(v), ref) << n;
    EXPECT_EQ(Valores(po), ref) << n;
  }
  // A partial range leaves the rest in place; an empty slot inside the range is refused.
  Vector<Cuenta> v;
  for (int x : {5, 4, 3, 2, 1}) v.Anyade(Cuenta(x));
  v.QuickSortF(1, 3, ComparaCuenta, nullptr);
  EXPECT_EQ(Valores(v), (std::vector<int>{5, 2, 3, 4, 1}));
  VectorP<Cuenta> h;
  // Filling 2 and then 0 leaves slot 1 empty inside the range to be sorted.
  h.Anyade(*new Cuenta(2), 2);
  h.Anyade(*new Cuenta(1), 0);
  EXPECT_EQ(CodigoDe([&] { h.QuickSortF(0, 2, ComparaCuenta, nullptr); }), 8);
}

TEST_F(VectoresTest, SortedCopiesOfStrings) {
  VectorO<DString> v;
  for (const char* s : {"c", "a", "b"}) v.Anyade(DString(s));
  // Kept to tell the old "b" from the copy added next: the stored object keeps its address when
  // its slot moves from 1 to 2.
  DString* viejoB = v.Busca(DString("b"));
  ASSERT_NE(viejoB, nullptr);
  EXPECT_EQ(v.Anyade(DString("b"), 0), 1);  // before the equal one; pos ignored
  EXPECT_NE(&v[1], viejoB);
  EXPECT_EQ(&v[2], viejoB);
  EXPECT_EQ(v.Busca(DString("d")), nullptr);
  EXPECT_EQ(v.Busca_Numero(DString("d")), -1);
  EXPECT_EQ(v.Busca_Numero(DString("c")), 3);
  // "d" is missing, so it is added and the reference is to the stored element. "a" on the next
  // lines is found, which is why the count stops at 5.
  DString& d = v.Busca_o_Anyade(DString("d"));
  EXPECT_EQ(&d, &v[4]);
  EXPECT_EQ(&v.Busca_o_Anyade(DString("a")), &v[0]);
  EXPECT_EQ(v.Numero(), 5);
  // "bb" sorts after both copies of "b", at 1 and 2, and before "c".
  EXPECT_EQ(v.Busca_Posicion(DString("bb")), 3);

  // Through the base reference the insertion still goes to its sorted place.
  Vector<DString>& base = v;
  EXPECT_EQ(base.Anyade(DString("A")), 0);  // uppercase sorts first, case-sensitively
  // Appends through the non-virtual base, then a re-sort.
  v.Vector<DString>::Anyade(DString("0"), -1);
  v.QuickSortF(0, v.Numero() - 1, VectorO<DString>::func_reordena, nullptr);
  EXPECT_STREQ(v[0].c_str(), "0");
  EXPECT_STREQ(v[6].c_str(), "d");

  VectorO<DString> copia(v);
  EXPECT_EQ(copia.Numero(), 7);
  EXPECT_STREQ(copia[1].c_str(), "A");
}

TEST_F(VectoresTest, BisectionMatchesLinearReference) {
  std::mt19937 rng(11);
  VectorPO<Cuenta> po;
  std::vector<int> ref;
  for (int i = 0; i < 300; i++) {
    int x = (int)(rng() % 100);
    po.Anyade(*new Cuenta(x));
    // upper_bound inserts after equal values while the container inserts before them. Only the
    // values are compared, so the difference does not matter.
    ref.insert(std::upper_bound(ref.begin(), ref.end(), x), x);
    ASSERT_EQ(Valores(po), ref) << "after inserting " << x;
  }
  // Reaches one below and one above the possible values 0 to 99, so both ends of the search are
  // tried.
  for (int x = -1; x <= 100; x++) {
    // With duplicates any matching position will do, so the value found is checked and not the
    // index.
    int p = po.Busca_Numero_Dico(Cuenta(x));
    bool esta = std::binary_search(ref.begin(), ref.end(), x);
    if (esta)
      EXPECT_EQ(po[p].v, x);
    else
      EXPECT_EQ(p, -1);
    const Cuenta* b = po.Busca(Cuenta(x));
    EXPECT_EQ(b != nullptr, esta);
  }
  VectorPO<Cuenta> vacio;
  EXPECT_EQ(vacio.Busca_Numero_Dico(Cuenta(1)), -1);
  EXPECT_EQ(vacio.Busca_Posicion(Cuenta(1)), 0);
}

TEST_F(VectoresTest, AscendingAppendsCostThreeComparisonsAndDuplicatesGoBefore) {
  VectorPO<Cuenta> po;
  po.Anyade(*new Cuenta(0));
  po.Anyade(*new Cuenta(1));
  for (int i = 2; i < 50; i++) {
    // Cleared before each append to show that the cost stays at three however long the list gets.
    Cuenta::comparaciones = 0;
    EXPECT_EQ(po.Anyade(*new Cuenta(i)), i);
    EXPECT_EQ(Cuenta::comparaciones, 3);
  }
  Cuenta* dup = new Cuenta(20);
  Cuenta* viejo = &po[20];
  int p = po.Anyade(*dup);
  EXPECT_EQ(&po[p], dup);
  EXPECT_EQ(&po[p + 1], viejo);
  // A position given by the caller is used unchanged.
  EXPECT_EQ(po.Anyade(*new Cuenta(99), 0), 0);
  // An explicit position skips the sorting, so 99 now stands before 0 and the list is no longer in
  // order.
  EXPECT_EQ(po[0].v, 99);
}

// --- inline-storage container and fixed array

TEST_F(VectoresTest, InlineStorageSwitchesToPointers) {
  VectorQ<Cuenta> q;
  q.Anyade().v = 1;
  // Without a reservation that asks for inline storage, elements are held through pointers from
  // the start.
  EXPECT_FALSE(q.Plano());
  EXPECT_EQ(q.Numero(), 1);
  EXPECT_EQ(q.Maximo(), 4);
  for (int i = 0; i < 4; i++) q.Anyade();
  EXPECT_EQ(q.Maximo(), 1007);

  VectorQ<Cuenta> r;
  r.Num_Maximo(100, true);
  EXPECT_TRUE(r.Plano());
  EXPECT_EQ(r.Maximo(), 100);
  for (int i = 0; i < 100; i++) r.Anyade().v = i;
  EXPECT_TRUE(r.Plano());
  // The element that no longer fits makes the container switch to pointers. The reference returned
  // must refer to the element in its new place, as the address check shows.
  Cuenta& ultimo = r.Anyade();
  ultimo.v = 100;
  EXPECT_FALSE(r.Plano());
  EXPECT_EQ(r.Maximo(), 104);
  EXPECT_EQ(&r[100], &ultimo);
  for (int i = 0; i <= 100; i++) ASSERT_EQ(r[i].v, i);
  // Five in q and 101 in r: nothing of the inline block is still counted after the switch.
  EXPECT_EQ(Cuenta::vivos, 5 + 101);
}

TEST_F(VectoresTest, InlineLimitAndReservationRules) {
  struct Grande {
    char b[1000000];
  };
  VectorQ<Grande> g;
  g.Num_Maximo(301, true);  // 301,000,000 bytes: over the inline limit
  EXPECT_FALSE(g.Plano());
  EXPECT_EQ(g.Maximo(), 304);
  EXPECT_EQ(g.Numero(), 0);

  VectorQ<Cuenta> q;
  q.Num_Maximo(3, true);
  for (int i = 0; i < 3; i++) q.Anyade().v = i;
  q.Num_Maximo(3, true);  // same count: nothing changes
  EXPECT_EQ(q.Numero(), 3);
  q.Num_Maximo(5, true);  // discards the elements
  EXPECT_TRUE(q.Plano());
  EXPECT_EQ(q.Numero(), 0);
  EXPECT_EQ(q.Maximo(), 5);
  // Inline storage builds all its elements at once, so five are alive although the count is 0.
  EXPECT_EQ(Cuenta::vivos, 5);

  // The last element removed inline is handed back as it was.
  Cuenta& a = q.Anyade();
  a.v = 42;
  // Inline, this only lowers the count: the object is neither destroyed nor reset. Code that
  // reuses the slot has to set every field itself.
  q.EliminaUltim();
  EXPECT_EQ(q.Numero(), 0);
  Cuenta& b = q.Anyade();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b.v, 42);

  for (int i = 0; i < 4; i++) q.Anyade();
  q.ReduceElementosA(2);  // inline: unchanged
  EXPECT_EQ(q.Numero(), 5);

  q.Vacia(true);
  // The block is gone but the mode still reads as inline; it is the next Anyade that switches to
  // pointers.
  EXPECT_TRUE(q.Plano());
  EXPECT_EQ(Cuenta::vivos, 0);
  q.Anyade().v = 7;
  EXPECT_FALSE(q.Plano());
  EXPECT_EQ(q[0].v, 7);
}

TEST_F(VectoresTest, InlineChangesSwitchAndFindByAddress) {
  VectorQ<Cuenta> q;
  q.Num_Maximo(4, true);
  for (int i = 0; i < 4; i++) q.Anyade().v = i;
  Cuenta* antes = &q[2];
  EXPECT_EQ(q.Busca_Numero(*antes), 2);
  Cuenta otro(2);
  EXPECT_EQ(q.Busca_Numero(otro), -1);  // by address, not by value

  // Swapping two elements is done on pointers, so the container leaves inline storage first.
  q.Intercambia(0, 1);
  EXPECT_FALSE(q.Plano());
  EXPECT_EQ(Valores(q), (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(q.Busca_Numero(q[2]), 2);
  EXPECT_EQ(q.Busca_Numero(otro), -1);

  // EliminaP finds an inline element before switching storage.
  VectorQ<Cuenta> r;
  r.Num_Maximo(3, true);
  for (int i = 0; i < 3; i++) r.Anyade().v = i;
  EXPECT_TRUE(r.EliminaP(&r[1]));
  EXPECT_EQ(Valores(r), (std::vector<int>{0, 2}));
  EXPECT_FALSE(r.EliminaP(&otro));
  EXPECT_FALSE(r.EliminaP(nullptr));
}

TEST_F(VectoresTest, PointerStorageEditing) {
  VectorQ<Cuenta> q;
  for (int x : {3, 1, 2}) q.Anyade().v = x;
  Cuenta* x = new Cuenta(9);
  EXPECT_EQ(q.Anyade(*x, 5), 5);
  EXPECT_EQ(Valores(q), (std::vector<int>{3, 1, 2, -1, -1, 9}));
  EXPECT_EQ(CodigoDe([&] { q[3]; }), 8);
  EXPECT_EQ(CodigoDe([&] { q[6]; }), 7);
  const VectorQ<Cuenta>& cq = q;
  EXPECT_EQ(CodigoDe([&] { cq[4]; }), 10);
  EXPECT_EQ(CodigoDe([&] { cq[-1]; }), 9);
  EXPECT_EQ(CodigoDe([&] { AnyadeNulo(q); }), 16);
  // Fills slot 4, but slot 3 stays empty, and that is enough for Reordena to refuse.
  q.Anyade(*new Cuenta(4), 4);
  EXPECT_EQ(CodigoDe([&] { q.Reordena(ComparaCuenta, nullptr); }), 8);

  q.EliminaEx(5, false, true);  // trailing empties leave the range
  EXPECT_EQ(Valores(q), (std::vector<int>{3, 1, 2, -1, 4}));
  q.Compacta(false);
  EXPECT_EQ(Valores(q), (std::vector<int>{3, 1, 2, 4}));
  EXPECT_EQ(q.Maximo(), 4);
  q.Reordena(ComparaCuenta, nullptr);
  EXPECT_EQ(Valores(q), (std::vector<int>{1, 2, 3, 4}));
  q.Invierte();
  q.Swap(0, 3);
  EXPECT_EQ(Valores(q), (std::vector<int>{1, 3, 2, 4}));

  // Hands the element over to the caller, who has to delete it. A position outside the range gives
  // null.
  Cuenta* fuera = q.Elimina_sinDelete(1);
  ASSERT_NE(fuera, nullptr);
  EXPECT_EQ(fuera->v, 3);
  delete fuera;
  EXPECT_EQ(q.Elimina_sinDelete(9), nullptr);
  q.EliminaUltim();
  q.EliminaEx(-1, true, true);
  EXPECT_EQ(Valores(q), (std::vector<int>{1, 2}));

  // Packing back into inline storage after an edit.
  q.Anyade(*new Cuenta(5), 4);
  q.Compacta(true);
  EXPECT_TRUE(q.Plano());
  EXPECT_EQ(Valores(q), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(q.Maximo(), 3);
  // Inline content is not reduced, so all three elements stay.
  q.ReduceElementosA(0);
  EXPECT_EQ(q.Numero(), 3);
}

TEST_F(VectoresTest, FixedArray) {
  VectorF<Cuenta> f;
  f.Crea(3);
  f[2].v = 5;
  EXPECT_EQ(f.Numero(), 3);
  EXPECT_EQ(CodigoDe([&] { f[3]; }), 1);
  f.Crea(1);  // releases the old array
  EXPECT_EQ(Cuenta::vivos, 1);
  // A size of 0 leaves the array as if never created, so even index 0 is refused.
  f.Crea(0);
  EXPECT_EQ(CodigoDe([&] { f[0]; }), 1);
}

}  // namespace
