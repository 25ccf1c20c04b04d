#pragma once
// A prepared Boyer-Moore search pattern, for searching many texts for the same words.
// The pattern text is not copied: it must outlive the BMString.

class BMString {
 public:
  BMString() = default;
  explicit BMString(const char* text) { Init(text); }
  ~BMString() { Libera(); }
  BMString(const BMString&) = delete;
  BMString& operator=(const BMString&) = delete;

  // Remembers the pattern and builds both tables; a null text leaves the pattern empty.
  void Init(const char* text);

  int Longitud() const { return len_; }
  const char* Patron() const { return pattern_; }

  // First position of the pattern in the n bytes of text; -1 when either side is empty,
  // the pattern is longer than the text or it does not occur.
  int Busca(const char* text, int n) const;

 private:
  void Libera();

  int len_ = 0;
  const char* pattern_ = nullptr;
  int* shift_ = nullptr;  // good-suffix shift per pattern position
  int* last_ = nullptr;   // last position of each byte value, the last character left out
};
