#pragma once
// TPalabrasStr: splits a DString in place (separators become zero bytes) and keeps pointers
// to the words, allocating nothing for up to 50 words. The string is changed and must
// outlive the splitter.
class DString;

class TPalabrasStr {
 public:
  static constexpr int MaxInline = 50;

  TPalabrasStr() = default;
  TPalabrasStr(DString& text, const char* seps, int max = -1, bool keep_empty = false) {
    Lee(text, seps, max, keep_empty);
  }
  ~TPalabrasStr() { delete[] mas_; }
  TPalabrasStr(const TPalabrasStr&) = delete;
  TPalabrasStr& operator=(const TPalabrasStr&) = delete;

  // Splits at any character of seps; max > 0 stops at max words, the last one keeping the
  // rest of the text; keep_empty keeps the empty words between separators. A trailing
  // separator gives no empty last word. Answers the number of words.
  int Lee(DString& text, const char* seps, int max = -1, bool keep_empty = false);

  int Numero() const { return count_; }  // -1 before the first split
  char* operator[](int n) const;  // 0 <= n < Numero(), not checked
  void Vacia();

 private:
  int count_ = -1;
  char* palabras_[MaxInline] = {};
  char** mas_ = nullptr;  // used instead of palabras_ for more than MaxInline words
};

// palabra is one of the words of lista joined by ",", in any case; an empty word is in none.
bool Palabra_En_Lista(const char* lista, const char* palabra);
