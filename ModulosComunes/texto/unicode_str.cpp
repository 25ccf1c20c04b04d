/*
 * Converts 8-bit text to wide characters in a heap buffer that each object owns, and reorders it
 * for right-to-left display. The capacity counts the terminator; it is set on construction or by
 * copying another object, and assigning 8-bit text does not enlarge it. ReverseFrase builds on
 * Reverse, first over the whole range and then over each run of other characters.
 */
#include "ModulosComunes/texto/unicode_str.h"

#include <algorithm>
#include <cstring>

#include "ModulosComunes/texto/codepages.h"

std::atomic<int> DUString::default_codepage{65001};

DUString::DUString(int capacidad) {
  if (capacidad <= 0) return;
  texto_ = new wchar_t[capacidad];
  texto_[0] = 0;
  capacidad_ = capacidad;
}

DUString::DUString(const char* text, int len, int cp) {
  if (!text) text = "";
  if (len < 0) len = static_cast<int>(std::strlen(text));
  if (cp == 0) cp = default_codepage;
  capacidad_ = len + 20;
  texto_ = new wchar_t[capacidad_];
  texto_[0] = 0;
  if (char8_to_UTF16(cp, text, len, texto_, capacidad_) == 0) texto_[0] = 0;
}

DUString::DUString(const DUString& otro) { *this = otro; }

DUString& DUString::operator=(const DUString& otro) {
  if (this == &otro) return *this;
  delete[] texto_;
  texto_ = nullptr;
  capacidad_ = otro.capacidad_;
  if (otro.texto_) {
    texto_ = new wchar_t[capacidad_];
    std::copy(otro.texto_, otro.texto_ + capacidad_, texto_);
  }
  return *this;
}

DUString::~DUString() { delete[] texto_; }

DUString& DUString::operator=(const char* text) {
  if (capacidad_ <= 0) return *this;
  DUString convertido(text, -1, 0);
  // One place is kept for the terminator: a capacity of 10 holds at most 9 characters, and longer
  // text is cut.
  int n = std::min(convertido.strlen(), capacidad_ - 1);
  std::copy(convertido.texto_, convertido.texto_ + n, texto_);
  texto_[n] = 0;
  return *this;
}

int DUString::wcslen(const wchar_t* p) {
  if (!p) return 0;
  int n = 0;
  while (p[n]) n++;
  return n;
}

// dst must have room for strlen() + 1 units, as the terminator is written even for an empty text.
void DUString::to_UTF16(uint16_t* dst) const {
  int n = strlen();
  for (int i = 0; i < n; i++) dst[i] = static_cast<uint16_t>(texto_[i]);
  dst[n] = 0;
}

int DUString::IndexOf(wchar_t ch, int from) const {
  int n = strlen();
  for (int i = std::max(from, 0); i < n; i++)
    if (texto_[i] == ch) return i;
  return -1;
}

void DUString::Reverse(int from, int to) {
  int n = strlen();
  // For an empty text this gives -1, so the test below fails and a null buffer is not touched.
  if (to < 0 || to >= n) to = n - 1;
  if (from < 0) from = 0;
  if (from < to) std::reverse(texto_ + from, texto_ + to + 1);
}

bool DUString::EsLetraDerechaIzquierda(wchar_t ch) {
  return (ch >= 0x590 && ch <= 0x6FF) || (ch >= 0xFB10 && ch <= 0xFDFF) ||
         (ch >= 0xFE70 && ch <= 0xFEFE);
}

void DUString::ReverseFrase(int from, int to) {
  int n = strlen();
  if (to < 0 || to >= n) to = n - 1;
  if (from < 0) from = 0;
  if (from >= to) return;
  // With A and B standing for right-to-left letters, "AB12" becomes "21BA" here; the loop then
  // turns the run "21" back, giving "12BA".
  Reverse(from, to);
  int i = from;
  while (i <= to) {
    if (EsLetraDerechaIzquierda(texto_[i])) {
      i++;
      continue;
    }
    int fin = i;
    while (fin + 1 <= to && !EsLetraDerechaIzquierda(texto_[fin + 1])) fin++;
    Reverse(i, fin);
    i = fin + 1;
  }
}
