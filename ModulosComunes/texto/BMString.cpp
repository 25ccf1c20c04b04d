#include "ModulosComunes/texto/BMString.h"

#include <algorithm>
#include <cstring>

void BMString::Libera() {
  delete[] shift_;
  delete[] last_;
  shift_ = last_ = nullptr;
  pattern_ = nullptr;
  len_ = 0;
}

void BMString::Init(const char* text) {
  Libera();
  if (!text) return;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  int m = static_cast<int>(std::strlen(text));
  pattern_ = text;
  len_ = m;
  shift_ = new int[m > 0 ? m : 1];
  last_ = new int[256];
  for (int i = 0; i < m; i++) shift_[i] = m;
  for (int e = 0; e <= m - 2; e++) {
    int t = 0;
    while (t <= e && p[e - t] == p[m - 1 - t]) t++;
    if (t <= e) {
      shift_[m - 1 - t] = m - 1 - e;
    } else {
      // The prefix p[0..e] is also a suffix.
      for (int q = 0; q <= m - 2 - e; q++) shift_[q] = m - 1 - e;
    }
  }
  for (int b = 0; b < 256; b++) last_[b] = -1;
  for (int j = 0; j <= m - 2; j++) last_[p[j]] = j;
}

int BMString::Busca(const char* text, int n) const {
  int m = len_;
  if (!text || n <= 0 || m <= 0 || m > n) return -1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pattern_);
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  int s = 0;
  while (s <= n - m) {
    int q = m - 1;
    while (q >= 0 && p[q] == t[s + q]) q--;
    if (q < 0) return s;
    s += std::max(shift_[q], q - last_[t[s + q]]);
  }
  return -1;
}
