#pragma once
// Integer roots and base-2 logarithms for the integer drawing code.
#include <cstdint>

// floor(log2 n) for n > 0; -1 for 0; 0 for negative n.
int Exp2(int n);
// k when u = 2^k with k > 0; 0 otherwise (0 and 1 included).
int IsPow2(unsigned u);
// floor(sqrt n); 0 for n <= 0.
int Isqrt(int n);
// sqrt n rounded half up; from 2^29 on the plain floor (4n would overflow).
int IsqrtR(int n);
int64_t Isqrt64(int64_t n);
// Rounded half up, for 0 <= n < 2^61.
int64_t IsqrtR64(int64_t n);

namespace math_int {
// floor(log2 n) for n >= 1 (0 for smaller n). In a namespace so that it never competes
// with the C library's log2 in overload resolution.
int log2(int64_t n);
}  // namespace math_int
