#pragma once
// Container templates of the system. All of them keep pointers to separately
// allocated elements (VectorQ can also keep them inline), test every positional
// access and report misuse by throwing TXErrorVectoresDG with a numbered code:
//   1, 2   VectorF: position outside the array / array never created
//   6      growth needed with a growth step of 0 (fixed capacity)
//   7, 8   operator[]: position out of range / empty slot
//   9, 10  operator[] const: the same for read-only access
//   12-14  position below the index origin (Vector::Anyade(x,pos), Vector::Anyade(pos), VectorP::Anyade)
//   15     allocation failed
//   16     null element given to Anyade
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

class TXErrorVectoresDG {
 public:
  explicit TXErrorVectoresDG(int c) : codigo(c) {}
  int Codigo() const { return codigo; }

  int32_t codigo;
};

// Throws TXErrorVectoresDG carrying the code; the tag and numbers only describe the access.
[[noreturn]] void Error_Vectores_DG_x(int codigo, const char* tag, int a, int b, int c, int d);
[[noreturn]] void Error_Vectores_DG_i(int codigo, int detalle);
// Throws code 15 when an allocation answered null.
void Verifica_Ptr(const void* p, int size, int count);
// Out of line on purpose: a test of a reference's address written inline is folded away.
bool Es_Ptr_Nulo(const void* p);

namespace vectores_dg {

// Zero-filled slot array; null only for n == 0, code 15 when memory runs out.
template <class T>
T** NuevosSlots(int64_t n) {
  if (n <= 0) return nullptr;
  if (n > INT32_MAX) Error_Vectores_DG_x(15, "m", (int)sizeof(T*), -1, -1, -1);
  T** p = static_cast<T**>(std::calloc((size_t)n, sizeof(T*)));
  Verifica_Ptr(p, (int)sizeof(T*), (int)n);
  return p;
}

// Moves n pointers (ranges may overlap); n <= 0 moves nothing. GCC 12 reports impossible
// negative bounds here after inlining, hence the pragma.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
template <class T>
inline void MueveSlots(T** dst, T** src, long n) {
  if (n > 0) std::memmove(dst, src, sizeof(T*) * (size_t)n);
}
#pragma GCC diagnostic pop

template <class T>
T* NuevoElemento() {
  T* e = new (std::nothrow) T;
  Verifica_Ptr(e, (int)sizeof(T), 1);
  return e;
}

// Hoare quicksort over a slot array, pivot taken at the middle; only pointers move.
// Bounds on i and j keep an inconsistent comparison from running off the range.
template <class T, class Cmp>
void QuickSortSlots(T** a, int first, int last, Cmp cmp) {
  while (first < last) {
    T* pivote = a[(first + last) / 2];
    int i = first, j = last;
    while (i <= j) {
      while (i < last && cmp(*a[i], *pivote) < 0) i++;
      while (j > first && cmp(*a[j], *pivote) > 0) j--;
      if (i <= j) {
        T* t = a[i];
        a[i] = a[j];
        a[j] = t;
        i++;
        j--;
      }
    }
    if (first < j) QuickSortSlots(a, first, j, cmp);
    first = i;
  }
}

}  // namespace vectores_dg

// ---------------------------------------------------------------------------
// VectorI: the base; an array of pointers, owning them when borrar is set.
template <class T>
class VectorI {
 public:
  VectorI(int maximo = 0, int incremento = 10, bool borrar = true)
      : borrar(borrar), numero(0), maximo(0), incremento(incremento), origen(0), elementos(nullptr) {
    if (maximo > 0) {
      elementos = vectores_dg::NuevosSlots<T>(maximo);
      this->maximo = maximo;
    }
  }
  virtual ~VectorI() {
    // Deleting an incomplete type skips its destructor: an owning vector is made and destroyed
    // only where its elements' type is complete.
    static_assert(sizeof(T) > 0, "element type incomplete where its vector is made");
    if (borrar)
      for (int i = 0; i < numero; i++) delete elementos[i];
    std::free(elementos);
  }
  VectorI(const VectorI&) = delete;
  VectorI& operator=(const VectorI&) = delete;

  T& operator[](long pos) {
    long p = pos - origen;
    if (p < 0 || p >= numero) Error_Vectores_DG_i(7, (int)pos);
    T* e = elementos[p];
    if (!e) Error_Vectores_DG_i(8, (int)pos);
    return *e;
  }
  const T& operator[](long pos) const {
    long p = pos - origen;
    if (p < 0 || p >= numero) Error_Vectores_DG_i(9, (int)pos);
    const T* e = elementos[p];
    if (!e) Error_Vectores_DG_i(10, (int)pos);
    return *e;
  }
  bool Existe(int pos) const {
    long p = (long)pos - origen;
    return p >= 0 && p < numero && elementos[p] != nullptr;
  }

  int Numero() const { return numero; }
  int Maximo() const { return maximo; }
  int Incremento() const { return incremento; }
  int Origen() const { return origen; }
  void Origen(int o) { origen = o; }
  bool Borrar() const { return borrar; }

  // Lengthens the range by n empty positions; grows the slot array by the step when needed.
  int Incre_Numero(int n) {
    if (n <= 0) return numero;
    int64_t necesita = (int64_t)numero + n;
    if (necesita > maximo) {
      if (incremento <= 0) Error_Vectores_DG_i(6, n);
      int64_t nuevo = necesita + incremento + 2;
      // Past a thousand slots a small step would copy the array once per step (quadratic in
      // the count): the room then grows by half.
      if (numero >= 1024 && nuevo - necesita < numero / 2)
        nuevo = std::min<int64_t>(necesita + numero / 2, INT32_MAX);
      T** s = vectores_dg::NuevosSlots<T>(nuevo);
      if (numero > 0) std::memcpy(s, elementos, sizeof(T*) * (size_t)numero);
      std::free(elementos);
      elementos = s;
      maximo = (int32_t)nuevo;
    }
    numero = (int32_t)necesita;
    return numero;
  }

  // Reserves room for n positions without changing the count or the growth step.
  void Num_Maximo(int n) {
    if (n <= numero) return;
    int32_t num = numero, inc = incremento;
    incremento = 1;
    try {
      Incre_Numero(n - num);
    } catch (...) {
      incremento = inc;
      throw;
    }
    numero = num;
    incremento = inc;
  }

  void Vacia(bool borrar_elementos = true) {
    for (int i = 0; i < numero; i++) {
      if (elementos[i]) {
        if (borrar_elementos) delete elementos[i];
        elementos[i] = nullptr;
      }
    }
    numero = 0;
    std::free(elementos);
    elementos = nullptr;
    // A fixed-capacity container may grow again up to its former size.
    if (incremento <= 0) incremento = maximo;
    maximo = 0;
  }

  void Elimina(int pos) {
    long p = (long)pos - origen;
    if (p < 0 || p >= numero) return;
    if (borrar) delete elementos[p];
    Eliminado_Objeto((int)p);
  }

  // Takes slot pos out without deleting its element (another owner keeps it).
  void Eliminado_Objeto(int pos) {
    if (pos < 0 || pos >= numero) return;
    vectores_dg::MueveSlots(elementos + pos, elementos + pos + 1, (numero - pos - 1));
    numero--;
    elementos[numero] = nullptr;
  }

  void Elimina_sinDesp(int pos) { VaciaSlot(pos, borrar); }

  bool EliminaP(const T* p) {
    int s = SlotDe(p);
    if (s < 0) return false;
    if (borrar) delete elementos[s];
    Eliminado_Objeto(s);
    return true;
  }

  void ReduceElementosA(int n) {
    long hasta = (long)n - origen;
    if (hasta < 0) hasta = 0;
    for (long s = numero - 1; s >= hasta; s--) Elimina((int)(s + origen));
  }

  // Squeezes out empty slots; the capacity becomes the former count.
  void Compacta(bool forzar = false) {
    if (numero >= maximo && !forzar) return;
    T** s = vectores_dg::NuevosSlots<T>(numero);
    int k = 0;
    for (int i = 0; i < numero; i++)
      if (elementos[i]) s[k++] = elementos[i];
    std::free(elementos);
    elementos = s;
    maximo = numero;
    numero = k;
  }

  // Moves the element at desde to hasta, shifting those between.
  void Desplaza(int desde, int hasta) {
    long d = (long)desde - origen, h = (long)hasta - origen;
    if (d == h || d < 0 || h < 0 || d >= numero || h >= numero) return;
    T* e = elementos[d];
    if (d > h)
      vectores_dg::MueveSlots(elementos + h + 1, elementos + h, (d - h));
    else
      vectores_dg::MueveSlots(elementos + d, elementos + d + 1, (h - d));
    elementos[h] = e;
  }

  void Invierte() {
    for (int i = 0, j = numero - 1; i < j; i++, j--) {
      T* t = elementos[i];
      elementos[i] = elementos[j];
      elementos[j] = t;
    }
  }

  // Sorts slots first..last; an empty slot inside the range throws 8.
  void QuickSortF(int first, int last, int (*compara)(T&, T&, void*), void* user) {
    if (!LimitaOrden(first, last)) return;
    vectores_dg::QuickSortSlots(elementos, first, last,
                                [compara, user](T& a, T& b) { return compara(a, b, user); });
  }

  void Swap(VectorI& o) {
    std::swap(borrar, o.borrar);
    std::swap(numero, o.numero);
    std::swap(maximo, o.maximo);
    std::swap(incremento, o.incremento);
    std::swap(origen, o.origen);
    std::swap(elementos, o.elementos);
  }

 protected:
  int SlotDe(const T* p) const {
    if (!p) return -1;
    for (int i = 0; i < numero; i++)
      if (elementos[i] == p) return i;
    return -1;
  }

  // Clears the slot at pos (counted from the origin), deleting when asked; trailing empty
  // slots leave the range when it was the last one.
  void VaciaSlot(int pos, bool borra) {
    long p = (long)pos - origen;
    if (p < 0 || p >= numero) return;
    if (borra) delete elementos[p];
    elementos[p] = nullptr;
    if (p == numero - 1)
      while (numero > 0 && elementos[numero - 1] == nullptr) numero--;
  }

  // Clamps a sort range to the slots in use and refuses empty slots inside it.
  bool LimitaOrden(int& first, int& last) const {
    if (first < 0) first = 0;
    if (last >= numero) last = numero - 1;
    if (first >= last) return false;
    for (int i = first; i <= last; i++)
      if (!elementos[i]) Error_Vectores_DG_i(8, i);
    return true;
  }

  // Element at slot i for the searches; an empty slot throws 10.
  const T& Lee(int i) const {
    const T* e = elementos[i];
    if (!e) Error_Vectores_DG_i(10, i);
    return *e;
  }

  bool borrar;
  int32_t numero;
  int32_t maximo;
  int32_t incremento;
  int32_t origen;
  T** elementos;
};

// ---------------------------------------------------------------------------
// Vector: owns copies that it allocates itself.
template <class T>
class Vector : public VectorI<T> {
 public:
  Vector(int maximo = 0, int incremento = 10) : VectorI<T>(maximo, incremento, true) {}
  Vector(const Vector& o) : VectorI<T>(0, o.incremento > 0 ? o.incremento : 10, true) { *this = o; }

  // Inserts a copy of x at pos (negative appends); answers its position.
  virtual int Anyade(const T& x, int pos = -1) {
    if (Es_Ptr_Nulo(&x)) Error_Vectores_DG_i(16, pos);
    int s = Hueco(pos, 12);
    T* e = vectores_dg::NuevoElemento<T>();
    try {
      *e = x;
    } catch (...) {
      delete e;
      throw;
    }
    return Coloca(s, e);
  }

  // Inserts a default-constructed element at pos (negative appends) and answers it.
  T& Anyade(int pos) {
    int s = Hueco(pos, 13);
    T* e = vectores_dg::NuevoElemento<T>();
    Coloca(s, e);
    return *e;
  }

  Vector& operator=(const Vector& src) {
    if (this == &src) return *this;
    this->Vacia(this->borrar);
    this->origen = src.origen;
    this->Incre_Numero(src.numero);
    for (int i = 0; i < src.numero; i++) {
      if (!src.elementos[i]) continue;  // an empty source slot stays empty
      T* e = vectores_dg::NuevoElemento<T>();
      this->elementos[i] = e;
      *e = *src.elementos[i];
    }
    return *this;
  }

 protected:
  // Grows the range by one and answers the slot where the new element goes. A position
  // below the origin throws codigo after the growth (the range keeps one more empty slot).
  int Hueco(int pos, int codigo) {
    int c = this->numero;
    this->Incre_Numero(1);
    if (pos < 0) return c;
    long s = (long)pos - this->origen;
    if (s < 0) Error_Vectores_DG_i(codigo, pos);
    return s > c ? c : (int)s;
  }

  // Stores e at slot s of a range already grown by one, shifting the later slots up.
  int Coloca(int s, T* e) {
    int c = this->numero - 1;
    T** a = this->elementos;
    if (s < c) vectores_dg::MueveSlots(a + s + 1, a + s, (c - s));
    a[s] = e;
    return s + this->origen;
  }
};

// ---------------------------------------------------------------------------
// VectorP: adopts objects the caller allocated; owning, or a non-owning view.
template <class T>
class VectorP : public VectorI<T> {
 public:
  VectorP(int maximo = 0, int incremento = 10, bool borrar = true) : VectorI<T>(maximo, incremento, borrar) {}

  // Adopts &x at pos (negative appends). An empty slot is filled in place; a position past
  // the end becomes the last one, the slots between staying empty.
  int Anyade(T& x, int pos = -1) {
    if (Es_Ptr_Nulo(&x)) Error_Vectores_DG_i(16, pos);
    int c = this->numero;
    long s;
    if (pos < 0) {
      this->Incre_Numero(1);
      s = c;
    } else {
      s = (long)pos - this->origen;
      if (s < 0) Error_Vectores_DG_i(14, pos);
      if (s < c) {
        if (this->elementos[s]) this->Incre_Numero(1);
      } else {
        this->Incre_Numero((int)(s - c + 1));
      }
    }
    T** a = this->elementos;
    if (s < c && a[s]) vectores_dg::MueveSlots(a + s + 1, a + s, (c - s));
    a[s] = &x;
    return (int)s + this->origen;
  }

  // Creates a default element, adopts it at the end and answers it.
  T& Anyade() {
    T* e = vectores_dg::NuevoElemento<T>();
    try {
      Anyade(*e, -1);
    } catch (...) {
      delete e;
      throw;
    }
    return *e;
  }

  bool EliminaP_sinDelete(const T* p) {
    int s = this->SlotDe(p);
    if (s < 0) return false;
    this->Eliminado_Objeto(s);
    return true;
  }

  void Elimina_sinDesp_sinDelete(int pos) { this->VaciaSlot(pos, false); }
};

// ---------------------------------------------------------------------------
// VectorO: copies kept ascending by operator<; linear searches, for short lists.
template <class T>
class VectorO : public Vector<T> {
 public:
  VectorO(int maximo = 0, int incremento = 10) : Vector<T>(maximo, incremento) {}
  VectorO(const VectorO& o) : Vector<T>(o) {}
  VectorO& operator=(const VectorO& o) {
    Vector<T>::operator=(o);
    return *this;
  }

  // Inserts a copy of x before the first element not less than it; pos is ignored.
  int Anyade(const T& x, int pos = -1) override {
    if (Es_Ptr_Nulo(&x)) Error_Vectores_DG_i(16, pos);
    int s = PosicionSlot(x);
    this->Incre_Numero(1);
    T* e = vectores_dg::NuevoElemento<T>();
    try {
      *e = x;
    } catch (...) {
      delete e;
      this->numero--;
      throw;
    }
    return this->Coloca(s, e);
  }

  T* Busca(const T& x) {
    int s = SlotIgual(x);
    return s < 0 ? nullptr : this->elementos[s];
  }
  const T* Busca(const T& x) const {
    int s = SlotIgual(x);
    return s < 0 ? nullptr : this->elementos[s];
  }
  int Busca_Numero(const T& x) const {
    int s = SlotIgual(x);
    return s < 0 ? -1 : s + this->origen;
  }
  T& Busca_o_Anyade(const T& x) {
    if (T* e = Busca(x)) return *e;
    return (*this)[this->Anyade(x, -1)];
  }
  int Busca_Posicion(const T& x) const { return PosicionSlot(x) + this->origen; }

  // Comparison for re-sorting with QuickSortF after appends through the base Anyade.
  static int func_reordena(T& a, T& b, void*) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
  }

 private:
  int PosicionSlot(const T& x) const {
    int i = 0;
    while (i < this->numero && this->Lee(i) < x) i++;
    return i;
  }
  int SlotIgual(const T& x) const {
    int s = PosicionSlot(x);
    return (s < this->numero && !(x < this->Lee(s))) ? s : -1;
  }
};

// ---------------------------------------------------------------------------
// VectorPO: adopted objects kept ascending by <, > and ==; bisection searches.
template <class T>
class VectorPO : public VectorP<T> {
 public:
  VectorPO(int maximo = 0, int incremento = 10, bool borrar = true) : VectorP<T>(maximo, incremento, borrar) {}

  // Adopts &x at its sorted place (negative pos); a given position is used as it is.
  int Anyade(T& x, int pos = -1) {
    if (Es_Ptr_Nulo(&x)) Error_Vectores_DG_i(16, pos);
    if (pos < 0) pos = Busca_Posicion(x);
    return VectorP<T>::Anyade(x, pos);
  }

  int Busca_Posicion(const T& x) const { return PosicionSlot(x) + this->origen; }

  int Busca_Numero_Dico(const T& x) const {
    int n = this->numero;
    if (n < 1) return -1;
    int lo = 0, hi = n - 1;
    while (hi > lo + 1) {
      int mid = (lo + hi) / 2;
      const T& m = this->Lee(mid);
      if (m == x) return mid + this->origen;
      if (m < x)
        lo = mid;
      else
        hi = mid;
    }
    if (this->Lee(lo) == x) return lo + this->origen;
    if (this->Lee(hi) == x) return hi + this->origen;
    return -1;
  }

  T* Busca(const T& x) const {
    for (int i = 0; i < this->numero; i++)
      if (this->elementos[i] && *this->elementos[i] == x) return this->elementos[i];
    return nullptr;
  }

  void QuickSort(int first, int last) {
    if (!this->LimitaOrden(first, last)) return;
    vectores_dg::QuickSortSlots(this->elementos, first, last, [](T& a, T& b) {
      if (a < b) return -1;
      if (a > b) return 1;
      return 0;
    });
  }

 private:
  // Bisection; the first pass tests both ends so that ascending appends are cheap.
  int PosicionSlot(const T& x) const {
    int n = this->numero;
    if (n < 1) return 0;
    int lo = 0, hi = n - 1;
    bool primero = true;
    while (lo < hi) {
      if (hi - lo < 2 || primero) {
        const T& a = this->Lee(lo);
        if (x < a || x == a) return lo;
        const T& b = this->Lee(hi);
        if (b < x) return hi + 1;
        if (x == b || hi - lo < 2) return hi;
        primero = false;
      }
      int mid = (lo + hi) / 2;
      const T& m = this->Lee(mid);
      if (m < x)
        lo = mid;
      else if (x < m)
        hi = mid;
      else
        return mid;
    }
    const T& a = this->Lee(lo);
    if (x == a || x < a) return lo;
    return lo + 1;
  }
};

// ---------------------------------------------------------------------------
// VectorQ: always owning; elements inline in one array once room was reserved with
// Num_Maximo(n, true), otherwise (or after any change that moves elements) pointer storage.
// A type that names a block size here keeps its elements inline in blocks of that many
// instead: appending never switches it to pointers, and past the first block (which doubles
// up to the block size) the room grows a block at a time without moving an element (a
// million track points are never copied while a file is read).
template <class T>
struct VectorQ_Bloques {
  static constexpr int bits = 0;  // 2^bits elements a block; 0: one array
};

template <class T>
class VectorQ {
  static constexpr int kBits = VectorQ_Bloques<T>::bits;
  static constexpr int kBloque = kBits > 0 ? 1 << kBits : 0;
  static constexpr int kMascara = kBits > 0 ? kBloque - 1 : 0;

 public:
  static constexpr int64_t LIMITE_PLANO = 300000000;  // bytes of inline elements at most

  VectorQ() {}
  virtual ~VectorQ() { Libera(); }
  VectorQ(const VectorQ&) = delete;
  VectorQ& operator=(const VectorQ&) = delete;

  T& operator[](long pos) {
    if (pos < 0 || pos >= numero) Error_Vectores_DG_x(7, "q", (int)pos, numero, -1, -1);
    if (plano) return EnLinea(pos);
    T* e = punteros[pos];
    if (!e) Error_Vectores_DG_x(8, "q", (int)pos, numero, -1, -1);
    return *e;
  }
  const T& operator[](long pos) const {
    if (pos < 0 || pos >= numero) Error_Vectores_DG_x(9, "q", (int)pos, numero, -1, -1);
    if (plano) return EnLinea(pos);
    const T* e = punteros[pos];
    if (!e) Error_Vectores_DG_x(10, "q", (int)pos, numero, -1, -1);
    return *e;
  }
  bool Existe(int pos) const {
    if (pos < 0 || pos >= numero) return false;
    if (plano) return kBits > 0 || linea != nullptr;
    return punteros[pos] != nullptr;
  }

  int Numero() const { return numero; }
  int Maximo() const { return maximo; }
  bool Plano() const { return plano; }
  // Inline blocks: their number (0 in any other storage) and the elements block k spans.
  int Num_Bloques() const { return plano && kBits > 0 ? n_bloques : 0; }
  const T* Bloque(int k, int& elementos) const {
    elementos = n_bloques == 1 ? maximo : kBloque;
    return bloques[k];
  }
  // Counts the changes that move elements to other positions (inserts, removals, swaps,
  // sorts, emptying); appending at the end is not one.
  uint32_t Cambios() const { return cambios; }

  // Reserves room for n elements; inline (discarding the present elements) when asked and
  // the container is empty or already inline and the array stays within the limit. Inline
  // blocks keep their elements and only grow.
  void Num_Maximo(int n, bool enLinea = false) {
    if (n < 0) n = 0;
    if (kBits > 0 && plano) {
      Reserva_Bloques(n);
      return;
    }
    if (enLinea && (numero == 0 || plano) && CabeEnLinea(n)) {
      if (n == numero) return;
      if (kBits > 0) {
        Libera();
        plano = true;
        Reserva_Bloques(n);
        return;
      }
      T* a = nullptr;
      if (n > 0) {
        a = new (std::nothrow) T[n];
        Verifica_Ptr(a, (int)sizeof(T), n);
      }
      Libera();
      linea = a;
      maximo = n;
      numero = 0;
      plano = true;
      return;
    }
    Expande();
    if (n > numero) {
      int c = numero;
      Incre_Numero(n - c, 1);
      numero = c;
    }
  }

  // Pointer storage: lengthens the range by n empty positions; a negative step means 1002.
  void Incre_Numero(int n, int incremento) {
    Expande();
    if (n <= 0) return;
    int64_t nuevoNum = (int64_t)numero + n;
    if (nuevoNum > maximo) {
      int64_t cap = nuevoNum + (incremento < 0 ? 1002 : (int64_t)incremento + 2);
      // Appending one by one must not copy the slots once per step: beyond the step, the
      // room grows by half (a million points would otherwise move gigabytes).
      if (incremento < 0 && nuevoNum / 2 > cap - nuevoNum) cap = std::min<int64_t>(nuevoNum + nuevoNum / 2, INT32_MAX);
      T** s = vectores_dg::NuevosSlots<T>(cap);
      if (numero > 0) std::memcpy(s, punteros, sizeof(T*) * (size_t)numero);
      std::free(punteros);
      punteros = s;
      maximo = (int32_t)cap;
    }
    numero = (int32_t)nuevoNum;
  }

  // Switches inline storage to pointer storage, moving every element into one of its own.
  void Expande() {
    if (!plano) return;
    const int c = numero;
    if (kBits > 0) {
      T** viejos = bloques;
      const int n_viejos = n_bloques;
      bloques = nullptr;
      n_bloques = 0;
      plano = false;
      numero = 0;
      maximo = 0;
      try {
        Incre_Numero(c + 1, 1);
        numero = 0;
        for (int i = 0; i < c; i++) {
          T* e = vectores_dg::NuevoElemento<T>();
          punteros[numero++] = e;
          *e = std::move(viejos[i >> kBits][i & kMascara]);
        }
      } catch (...) {
        for (int k = 0; k < n_viejos; k++) delete[] viejos[k];
        std::free(viejos);
        throw;
      }
      for (int k = 0; k < n_viejos; k++) delete[] viejos[k];
      std::free(viejos);
      return;
    }
    T* viejo = linea;
    plano = false;
    linea = nullptr;
    numero = 0;
    maximo = 0;
    try {
      Incre_Numero(c + 1, 1);
      numero = 0;
      for (int i = 0; i < c; i++) {
        T* e = vectores_dg::NuevoElemento<T>();
        punteros[numero++] = e;
        *e = std::move(viejo[i]);
      }
    } catch (...) {
      delete[] viejo;
      throw;
    }
    delete[] viejo;
  }

  T& Anyade() {
    if (plano && numero < maximo) {
      T& e = EnLinea(numero);
      numero++;
      return e;
    }
    if (kBits > 0 && plano) {
      Reserva_Bloques(numero + 1);
      T& e = EnLinea(numero);
      numero++;
      return e;
    }
    Expande();
    Incre_Numero(1, -1);
    T* e = new (std::nothrow) T;
    if (!e) {
      numero--;
      Verifica_Ptr(e, (int)sizeof(T), 1);
    }
    punteros[numero - 1] = e;
    return *e;
  }

  // Adopts &x (allocated with new: the container deletes it) at pos; negative appends.
  int Anyade(T& x, int pos = -1) {
    if (Es_Ptr_Nulo(&x)) Error_Vectores_DG_x(16, "q", pos, numero, -1, -1);
    Expande();
    int c = numero;
    if (pos < 0) {
      Incre_Numero(1, -1);
      pos = c;
    } else if (pos < c) {
      if (punteros[pos]) Incre_Numero(1, -1);
      cambios++;
    } else {
      Incre_Numero(pos - c + 1, -1);
    }
    if (pos < c && punteros[pos])
      vectores_dg::MueveSlots(punteros + pos + 1, punteros + pos, (c - pos));
    punteros[pos] = &x;
    return pos;
  }

  void EliminaEx(int pos, bool desplazar, bool borrar) {
    Expande();
    if (pos < 0 || pos >= numero) return;
    cambios++;
    if (borrar) delete punteros[pos];
    if (desplazar) {
      Eliminado_Objeto(pos);
    } else {
      punteros[pos] = nullptr;
      if (pos == numero - 1)
        while (numero > 0 && punteros[numero - 1] == nullptr) numero--;
    }
  }

  // The element is found before the switch to pointer storage, which moves it.
  bool EliminaP(const T* p) {
    int pos = SlotDe(p);
    if (pos < 0) return false;
    EliminaEx(pos, true, true);
    return true;
  }

  // Takes the element at pos out without deleting it and hands it to the caller
  // (after a switch from inline storage it is the new copy); null when pos is out of range.
  T* Elimina_sinDelete(int pos) {
    Expande();
    if (pos < 0 || pos >= numero) return nullptr;
    T* e = punteros[pos];
    EliminaEx(pos, true, false);
    return e;
  }

  void Eliminado_Objeto(int pos) {
    if (plano || pos < 0 || pos >= numero) return;
    cambios++;
    vectores_dg::MueveSlots(punteros + pos, punteros + pos + 1, (numero - pos - 1));
    numero--;
    punteros[numero] = nullptr;
  }

  // Inline storage keeps the element in the array: the next Anyade() hands it back.
  void EliminaUltim() {
    if (plano) {
      if (numero > 0) numero--, cambios++;
    } else {
      EliminaEx(numero - 1, true, true);
    }
  }

  void ReduceElementosA(int n) {
    if (plano) return;
    if (n < 0) n = 0;
    for (int i = numero - 1; i >= n; i--) EliminaEx(i, true, true);
  }

  void Intercambia(int i, int j) {
    Expande();
    if (i < 0 || j < 0 || i >= numero || j >= numero) return;
    cambios++;
    T* t = punteros[i];
    punteros[i] = punteros[j];
    punteros[j] = t;
  }
  void Swap(int i, int j) {
    if (i != j) Intercambia(i, j);
  }

  void Invierte() {
    Expande();
    cambios++;
    for (int i = 0, j = numero - 1; i < j; i++, j--) {
      T* t = punteros[i];
      punteros[i] = punteros[j];
      punteros[j] = t;
    }
  }

  void Reordena(int (*compara)(T&, T&, void*), void* user) {
    Expande();
    QuickSortF(0, numero - 1, compara, user);
  }

  // Sorts slots first..last; an empty slot inside the range throws 8.
  void QuickSortF(int first, int last, int (*compara)(T&, T&, void*), void* user) {
    Expande();
    if (first < 0) first = 0;
    if (last >= numero) last = numero - 1;
    if (first >= last) return;
    for (int i = first; i <= last; i++)
      if (!punteros[i]) Error_Vectores_DG_x(8, "q", i, numero, -1, -1);
    cambios++;
    vectores_dg::QuickSortSlots(punteros, first, last,
                                [compara, user](T& a, T& b) { return compara(a, b, user); });
  }

  // Position of the object x itself (by address, not by value), or -1.
  int Busca_Numero(const T& x) const { return SlotDe(&x); }

  // Squeezes out empty slots; with enLinea the elements go back to inline storage.
  void Compacta(bool enLinea = false) {
    if (plano) return;
    int k = 0;
    for (int i = 0; i < numero; i++)
      if (punteros[i]) k++;
    if (k < numero) cambios++;
    if (enLinea && kBits > 0) {
      T** viejos = punteros;
      const int n = numero;
      punteros = nullptr;
      numero = maximo = 0;
      plano = true;
      Reserva_Bloques(k);
      for (int i = 0; i < n; i++) {
        if (!viejos[i]) continue;
        EnLinea(numero++) = std::move(*viejos[i]);
        delete viejos[i];
      }
      std::free(viejos);
      return;
    }
    if (k >= maximo) return;
    if (enLinea && CabeEnLinea(k)) {
      T* a = nullptr;
      if (k > 0) {
        a = new (std::nothrow) T[k];
        Verifica_Ptr(a, (int)sizeof(T), k);
        try {
          int j = 0;
          for (int i = 0; i < numero; i++)
            if (punteros[i]) a[j++] = *punteros[i];
        } catch (...) {
          delete[] a;
          throw;
        }
      }
      Libera();
      linea = a;
      numero = maximo = k;
      plano = true;
      return;
    }
    T** s = vectores_dg::NuevosSlots<T>(k);
    int j = 0;
    for (int i = 0; i < numero; i++)
      if (punteros[i]) s[j++] = punteros[i];
    std::free(punteros);
    punteros = s;
    numero = maximo = k;
  }

  // Exchanges the whole storage (count, capacity, elements, mode) with another container.
  void Intercambia_Con(VectorQ& o) {
    std::swap(numero, o.numero);
    std::swap(maximo, o.maximo);
    std::swap(linea, o.linea);
    std::swap(punteros, o.punteros);
    std::swap(bloques, o.bloques);
    std::swap(n_bloques, o.n_bloques);
    std::swap(plano, o.plano);
    cambios++;
    o.cambios++;
  }

  void Vacia(bool borrar = true) {
    if (plano) {
      delete[] linea;
      linea = nullptr;
      for (int k = 0; k < n_bloques; k++) delete[] bloques[k];
      std::free(bloques);
      bloques = nullptr;
      n_bloques = 0;
    } else {
      for (int i = 0; i < numero; i++)
        if (borrar) delete punteros[i];
      std::free(punteros);
      punteros = nullptr;
    }
    if (numero > 0) cambios++;
    numero = maximo = 0;
  }

 private:
  T& EnLinea(long pos) const {
    if (kBits > 0) return bloques[pos >> kBits][pos & kMascara];
    return linea[pos];
  }

  // Inline blocks for at least n elements. The first block starts small and doubles (moving
  // its elements) up to the block size; from then on blocks are added, and nothing moves.
  void Reserva_Bloques(int64_t n) {
    if (n <= maximo) return;
    if (n_bloques <= 1 && maximo < kBloque) {
      int64_t cap = std::max<int64_t>(maximo, 16);
      while (cap < n && cap < kBloque) cap *= 2;
      cap = std::min<int64_t>(cap, kBloque);
      T* a = new (std::nothrow) T[(size_t)cap];
      Verifica_Ptr(a, (int)sizeof(T), (int)cap);
      if (n_bloques == 0) {
        bloques = static_cast<T**>(std::malloc(sizeof(T*)));
        Verifica_Ptr(bloques, (int)sizeof(T*), 1);
        n_bloques = 1;
      } else {
        for (int i = 0; i < numero; i++) a[i] = std::move(bloques[0][i]);
        delete[] bloques[0];
      }
      bloques[0] = a;
      maximo = (int32_t)cap;
      if (n <= maximo) return;
    }
    const int64_t necesarios = (n + kMascara) >> kBits;
    T** b = static_cast<T**>(std::realloc(bloques, sizeof(T*) * (size_t)necesarios));
    Verifica_Ptr(b, (int)sizeof(T*), (int)necesarios);
    bloques = b;
    while (n_bloques < necesarios) {
      T* a = new (std::nothrow) T[kBloque];
      Verifica_Ptr(a, (int)sizeof(T), kBloque);
      bloques[n_bloques++] = a;
      maximo = (int32_t)std::min<int64_t>((int64_t)n_bloques << kBits, INT32_MAX);
    }
  }

  int SlotDe(const T* p) const {
    if (!p) return -1;
    const uintptr_t b = (uintptr_t)p;
    if (plano && kBits > 0) {
      for (int k = 0; k < n_bloques; k++) {
        const uintptr_t a = (uintptr_t)bloques[k];
        const size_t tam = n_bloques == 1 ? (size_t)maximo : (size_t)kBloque;
        if (b < a || b >= a + sizeof(T) * tam || (b - a) % sizeof(T) != 0) continue;
        const int i = (k << kBits) + (int)((b - a) / sizeof(T));
        return i < numero ? i : -1;
      }
      return -1;
    }
    if (plano) {
      if (!linea || numero == 0) return -1;
      uintptr_t a = (uintptr_t)linea;
      if (b < a || b >= a + sizeof(T) * (size_t)numero || (b - a) % sizeof(T) != 0) return -1;
      return (int)((b - a) / sizeof(T));
    }
    for (int i = 0; i < numero; i++)
      if (punteros[i] == p) return i;
    return -1;
  }

  static bool CabeEnLinea(int64_t n) { return kBits > 0 || n * (int64_t)sizeof(T) <= LIMITE_PLANO; }

  // Releases the storage with its elements; the container is left empty in its present mode.
  void Libera() { Vacia(true); }

  int32_t numero = 0;
  int32_t maximo = 0;
  T* linea = nullptr;      // inline storage
  T** punteros = nullptr;  // pointer storage
  T** bloques = nullptr;   // inline storage in blocks
  int32_t n_bloques = 0;
  uint32_t cambios = 0;
  bool plano = true;
};

// ---------------------------------------------------------------------------
// VectorF: a fixed-size array with tested access.
template <class T>
class VectorF {
 public:
  VectorF() {}
  ~VectorF() { delete[] elementos; }
  VectorF(const VectorF&) = delete;
  VectorF& operator=(const VectorF&) = delete;

  // Replaces the array by a new one of n elements (not initialised).
  void Crea(int n) {
    delete[] elementos;
    elementos = nullptr;
    numero = 0;
    if (n <= 0) return;
    elementos = new (std::nothrow) T[n];
    Verifica_Ptr(elementos, (int)sizeof(T), n);
    numero = n;
  }

  T& operator[](long i) {
    if (i < 0 || i >= numero) Error_Vectores_DG_i(1, (int)i);
    if (!elementos) Error_Vectores_DG_i(2, (int)i);
    return elementos[i];
  }
  const T& operator[](long i) const {
    if (i < 0 || i >= numero) Error_Vectores_DG_i(1, (int)i);
    if (!elementos) Error_Vectores_DG_i(2, (int)i);
    return elementos[i];
  }
  int Numero() const { return numero; }

 private:
  int32_t numero = 0;
  T* elementos = nullptr;
};
