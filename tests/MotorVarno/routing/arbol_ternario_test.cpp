// Name search trees: seeded UTF-8 names stored packed and unpacked, then searched in the stored
// form; every answer equals a brute-force walk over the sorted byte strings.
#include "MotorVarno/routing/arbol_ternario.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"

namespace {

// Serializes the tree into a memory file and copies the result into a string by its length n,
// since binary data may hold zero bytes. The buffer handed back by the file belongs to the caller
// and is freed here with delete[].
std::string Guarda_Arbol(TernarySearchTree<AreaIdx>& t, bool packed) {
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1 << 20);
  t.Serialize(f, packed);
  int n = 0;
  unsigned char* b = f.Cierra_Retornando_Ptr(n);
  std::string s(reinterpret_cast<char*>(b), (size_t)n);
  delete[] b;
  return s;
}

// The next whole UTF-8 character of s at i.
std::string Caracter_Utf8(const std::string& s, size_t i) {
  // The lead byte gives the length, so i must stand at the start of a character: 0xC3 is below
  // 0xE0 and takes two bytes, "A" takes one.
  const unsigned char c = (unsigned char)s[i];
  const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return s.substr(i, n);
}

// An answer reduced to sets, so neither the order of the matches nor repeated names affect the
// comparison; repeated entries show only in total.
struct Respuesta {
  std::set<std::string> exactas, prefijo, siguientes;
  int total = 0;
  bool operator==(const Respuesta& o) const {
    return exactas == o.exactas && prefijo == o.prefijo && siguientes == o.siguientes && total == o.total;
  }
};

// GoogleTest calls this by its name to describe a value when a comparison fails; sizes keep the
// message short.
void PrintTo(const Respuesta& r, std::ostream* os) {
  *os << r.exactas.size() << " exact, " << r.prefijo.size() << " longer, " << r.siguientes.size() << " next, total "
      << r.total;
}

// Searches the stored bytes through a read-mode memory file, not the tree that was built. The
// packed flag must be the one used for storing.
Respuesta Busca_Arbol(const std::string& arbol, const char* patron, bool packed, bool prefijo) {
  TFicheroQRBdatos f(mfLectura | mfBinario, arbol.data(), (int)arbol.size());
  TernarySearchTree<AreaIdx> t;
  SearchData<AreaIdx> d;
  d.max = 1 << 20;
  d.codepage = 65001;
  d.file = &f;
  if (prefijo)
    t.prefixSearch(patron, d, packed);
  else
    t.partialMatchSearch(patron, d, packed);
  // The file is a local of this call, so the search data lets go of it before the results are
  // gathered.
  d.file = nullptr;
  EXPECT_FALSE(d.error) << d.texto_error.c_str();
  Respuesta r;
  for (const auto& it : d.exact_matches) r.exactas.insert(it.key.c_str());
  for (const auto& it : d.prefix_matches) r.prefijo.insert(it.key.c_str());
  r.siguientes = d.next;
  r.total = d.total;
  return r;
}

// The map from name to number of entries is the reference: for a prefix, the expected answer is
// gathered by walking it and compared with the search in both stored forms.
TEST(ArbolTernario, StoredTreesAnswerPrefixesAsTheSortedNames) {
  // Names of plain letters, spaces and two-byte letters, with repeated names (more entries).
  const char* letras[] = {"A", "B", "C", "D", "E", " ", "\xC3\xA9", "\xC3\xB1", "N", "O"};
  std::mt19937 rng(17);
  std::map<std::string, int> nombres;  // name -> entries
  TernarySearchTree<AreaIdx> t;
  for (int i = 0; i < 10000; i++) {
    std::string n;
    const int l = 1 + (int)(rng() % 7);
    for (int k = 0; k < l; k++) n += letras[rng() % 10];
    // A space is one byte, so replacing it in place cannot split a character; no name begins with
    // a space.
    if (n[0] == ' ') n[0] = 'A';
    t.add(n.c_str(), AreaIdx(i));
    nombres[n]++;
  }
  t.buildBalancedTree();
  std::vector<std::string> prefijos = {"", "A", "AB", "\xC3\xA9", "N\xC3\xB1"};
  for (int i = 0; i < 100; i++) {
    auto it = nombres.begin();
    // The cut is counted in bytes, from none to the whole name, so it may fall inside a two-byte
    // letter.
    std::advance(it, rng() % nombres.size());
    prefijos.push_back(it->first.substr(0, rng() % (it->first.size() + 1)));
  }
  for (bool packed : {false, true}) {
    const std::string arbol = Guarda_Arbol(t, packed);
    for (const std::string& p : prefijos) {
      // Only a lead byte at the end marks a cut letter: "N\xC3" is skipped, while "N\xC3\xB1" ends
      // in 0xB1 and is searched.
      if (p.size() && (unsigned char)p.back() >= 0xC0) continue;  // half a character
      Respuesta esperada;
      // Names sharing a prefix are contiguous in byte order, so the walk starts at the first one
      // not below p and stops at the first that lacks it. The empty prefix covers the whole map.
      for (auto it = nombres.lower_bound(p); it != nombres.end() && it->first.compare(0, p.size(), p) == 0; ++it) {
        if (it->first.size() == p.size())
          esperada.exactas.insert(it->first);
        else {
          esperada.prefijo.insert(it->first);
          esperada.siguientes.insert(Caracter_Utf8(it->first, p.size()));
        }
        esperada.total += it->second;
      }
      EXPECT_EQ(Busca_Arbol(arbol, p.c_str(), packed, true), esperada) << "packed " << packed << " prefix '" << p << "'";
    }
  }
}

TEST(ArbolTernario, WildcardsAndTheSmallTree) {
  TernarySearchTree<AreaIdx> t;
  int id = 0;
  for (const char* n : {"AB", "ABC", "ABD", "XBD"}) t.add(n, AreaIdx(id++));
  t.buildBalancedTree();
  const std::string arbol = Guarda_Arbol(t, true);
  struct Caso {
    const char* patron;
    std::set<std::string> exactas;
  } casos[] = {{"AB", {"AB"}}, {"AB?", {"ABC", "ABD"}}, {"?BD", {"ABD", "XBD"}}, {"*D", {"ABD", "XBD"}},
               {"A*", {"AB", "ABC", "ABD"}}, {"Z*", {}}};
  for (const Caso& k : casos) {
    const Respuesta r = Busca_Arbol(arbol, k.patron, true, false);
    // Both match lists are joined, so a case states which names are found and not in which list.
    std::set<std::string> todas = r.exactas;
    todas.insert(r.prefijo.begin(), r.prefijo.end());
    EXPECT_EQ(todas, k.exactas) << k.patron;
  }
  // A count beyond its field cannot be stored.
  TernarySearchTree<AreaIdx> grande;
  for (int i = 0; i < 33000; i++) grande.add("A", AreaIdx(i));
  try {
    Guarda_Arbol(grande, false);
    // Reached only if storing throws nothing. The error is thrown as a plain C string, so the
    // first handler matches that type and the last one reports any other.
    ADD_FAILURE() << "stored";
  } catch (const char* e) {
    EXPECT_STREQ(e, "Not enougth size");
  } catch (...) {
    ADD_FAILURE() << "another error";
  }
}

}  // namespace
