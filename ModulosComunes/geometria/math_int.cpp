#include "ModulosComunes/geometria/math_int.h"

int Exp2(int n) {
  if (n < 0) return 0;
  int k = -1;
  while (n != 0) {
    n >>= 1;
    k++;
  }
  return k;
}

int IsPow2(unsigned u) {
  int k = -1;
  for (unsigned v = u; v != 0; v >>= 1) k++;
  if (k <= 0) return 0;
  return (1u << k) == u ? k : 0;
}

// Newton's iteration from x0, stopping as soon as the estimate stops decreasing.
template <typename T>
static T Newton_Raiz(T n, T x) {
  if (x == 0) return 0;
  for (;;) {
    T s = (n / x + x) / 2;
    if (s >= x) return x;
    x = s;
    if (x == 0) return 0;
  }
}

int Isqrt(int n) {
  if (n <= 0) return 0;
  return Newton_Raiz<int>(n, n / 2 + 1);
}

int IsqrtR(int n) {
  if (n <= 0) return 0;
  if (n >= 536870912) return Isqrt(n);
  int m = 4 * n;
  int x = Newton_Raiz<int>(m, (m / 2) | 1);
  return x / 2 + (x % 2);
}

int64_t Isqrt64(int64_t n) {
  if (n <= 0) return 0;
  return Newton_Raiz<int64_t>(n, n / 2 + 1);
}

int64_t IsqrtR64(int64_t n) {
  if (n <= 0) return 0;
  int64_t m = 4 * n;
  int64_t x = Newton_Raiz<int64_t>(m, (m / 2) | 1);
  return x / 2 + (x % 2);
}

namespace math_int {
int log2(int64_t n) {
  int k = 0;
  while (n > 1) {
    n /= 2;
    k++;
  }
  return k;
}
}  // namespace math_int
