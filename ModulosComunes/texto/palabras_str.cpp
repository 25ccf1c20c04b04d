/*
 * Cuts text into words by writing zero bytes over the separators and handing out pointers into
 * that same buffer. Lee makes two passes: the first marks separators and counts, which decides
 * between the inline array and a heap array, and the second collects the word starts. A separate
 * look-up tests one word against a comma-separated list without changing or copying it.
 */
#include "ModulosComunes/texto/palabras_str.h"

#include <cstring>
#include <strings.h>

#include "ModulosComunes/texto/DGstring.h"

void TPalabrasStr::Vacia() {
  count_ = 0;
  delete[] mas_;
  mas_ = nullptr;
}

int TPalabrasStr::Lee(DString& text, const char* seps, int max, bool keep_empty) {
  text.Incre_A(2, false);
  char* s = text.Get_str();
  if (!seps) seps = "";
  int n = text.strlen();
  count_ = 0;
  int palabras = 1;
  bool previo_sep = false;
  // One look-up per character instead of a scan of the separators (long files of short
  // lines spend most of their reading here). A NUL counts as a separator, as strchr finds it.
  bool es_sep[256] = {};
  es_sep[0] = true;
  for (const char* c = seps; *c; c++) es_sep[(unsigned char)*c] = true;
  for (int i = 0; i < n; i++) {
    if (max > 0 && palabras >= max) break;
    bool sep = es_sep[(unsigned char)s[i]];
    if (sep) {
      // This count is an upper bound used for sizing: "a," counts 2 here, yet the second pass
      // finds one word.
      if (keep_empty || (i > 0 && !previo_sep)) palabras++;
      s[i] = 0;
    }
    previo_sep = sep;
  }
  delete[] mas_;
  mas_ = palabras > MaxInline ? new char*[palabras] : nullptr;
  char** p = mas_ ? mas_ : palabras_;

  int inicio = 0;
  if (!keep_empty)
    while (inicio < n && s[inicio] == 0) inicio++;
  // The first word is stored without a test, so an empty text still answers 1, with a word
  // pointing at the terminator.
  p[count_++] = s + inicio;
  for (int i = inicio + 1; i < n && count_ < palabras; i++)
    if (s[i - 1] == 0 && (s[i] != 0 || keep_empty)) p[count_++] = s + i;
  return count_;
}

char* TPalabrasStr::operator[](int n) const { return mas_ ? mas_[n] : palabras_[n]; }

bool Palabra_En_Lista(const char* lista, const char* palabra) {
  const size_t n = std::strlen(palabra);
  if (!n) return false;
  for (const char* p = lista; *p;) {
    const char* fin = std::strchr(p, ',');
    const size_t largo = fin ? (size_t)(fin - p) : std::strlen(p);
    // Equal lengths are required first, so "ab" does not match the item "abc".
    if (largo == n && strncasecmp(p, palabra, n) == 0) return true;
    if (!fin) break;
    p = fin + 1;
  }
  return false;
}
