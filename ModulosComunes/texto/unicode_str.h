#pragma once
// Fixed-capacity wide text (one UTF-16 unit per wchar_t) built from 8-bit text in a
// codepage, with the reordering that right-to-left text needs before it is drawn.
#include <atomic>
#include <cstdint>

class DUString {
 public:
  // The program default codepage: what codepage 0 of a DString stands for. UTF-8 at start;
  // the language dictionary sets it, also while start-up threads convert texts.
  static std::atomic<int> default_codepage;

  DUString() = default;
  explicit DUString(int capacidad);
  // len bytes of text (len < 0: up to the terminator) in codepage cp (0: the default).
  DUString(const char* text, int len, int cp);
  DUString(const DUString& otro);
  DUString& operator=(const DUString& otro);
  ~DUString();

  // Converts text of the default codepage; keeps at most capacity - 1 characters.
  DUString& operator=(const char* text);

  int strlen() const { return texto_ ? wcslen(texto_) : 0; }
  static int wcslen(const wchar_t* p);
  int Capacidad() const { return capacidad_; }
  const wchar_t* c_str() const { return texto_ ? texto_ : L""; }
  operator const wchar_t*() const { return c_str(); }

  // The text and its terminator as 16-bit units (the low 16 bits of each character).
  void to_UTF16(uint16_t* dst) const;

  int IndexOf(wchar_t ch, int from = 0) const;
  // Reverses the characters from..to inclusive; to < 0 or past the end: the last one.
  void Reverse(int from, int to = -1);
  // Logical order to display order for text with right-to-left letters: everything is
  // reversed, then each run of other characters is put back, so numbers and Latin words
  // still read left to right.
  void ReverseFrase() { ReverseFrase(0, -1); }
  void ReverseFrase(int from, int to);

  static bool EsLetraDerechaIzquierda(wchar_t ch);

 private:
  wchar_t* texto_ = nullptr;
  int capacidad_ = 0;
};
