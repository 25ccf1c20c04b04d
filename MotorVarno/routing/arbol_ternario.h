#pragma once
// Name search trees of the address index: ternary search trees of (name, entries) pairs. The
// builders fill a tree in memory, balance it and store it bit-packed in the map file; searches
// walk the stored tree in the file node by node without loading it, and answer at once the
// names equal to the typed text, the names that continue it and the characters that can follow
// it.
//
// Stored tree: int32 absolute position of the root node (-1: empty tree, nothing follows), then
// the nodes in pre-order (header, the item of a terminal node, eq subtree, lo subtree, hi
// subtree). Header, bit-packed and padded to bytes: 8 bits character, 3 bits flags (1 eq child,
// which follows the header; 2 lo child; 4 hi child), 26 bits lo offset and 26 bits hi offset
// from the root when present (2, 5 or 8 bytes). A node of character 0 ends a name and carries
// its item: unpacked, uint16 count and int32 ids; packed, the count in the entry's quantity
// bits, one form bit, then the ids in the entry's width (form 0) or a 15-bit record size and
// one coded series (form 1); the record takes whole bytes.
//
// Characters are compared as signed chars, so bytes from 0x80 on sort below plain letters.
// "*" in a pattern matches any run of bytes (none included), "?" exactly one byte.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;

// An entry of a tree: one int32 id; the subclasses give the stored widths.
class TreeIdx {
 public:
  TreeIdx() = default;
  explicit TreeIdx(int32_t id) : id(id) {}
  virtual ~TreeIdx() = default;
  virtual int Size() const { return 4; }
  virtual int BitsSize() const { return 30; }
  virtual int BitsQuantity() const { return 16; }
  virtual void ToEncoder(TEncoderPacketBits::TSerie& s) const { s << id; }
  virtual void ToEncoder(TEncoderPacketBits& e) const { e.CodificaBits2(id, BitsSize(), false); }
  virtual int ConvertId() const { return id; }
  int Read(int v) {
    id = v;
    return BitsSize();
  }
  int Read(TDecoderPacketBits& d) {
    id = d.DecodificaBits(BitsSize(), false);
    return BitsSize();
  }
  // An int32; answers the position before it.
  int Read(TFicheroQRB& f);
  // Reads or writes the int32 by the file's direction.
  int Serialize(TFicheroQRB& f);
  bool operator==(const TreeIdx& o) const { return id == o.id; }

  int32_t id = -1;
};

// An area index.
class AreaIdx : public TreeIdx {
 public:
  using TreeIdx::TreeIdx;
  int BitsSize() const override { return 20; }
};

// The file position of a POI record.
class POIIdx : public TreeIdx {
 public:
  using TreeIdx::TreeIdx;
  int BitsQuantity() const override { return 14; }
};

// A street id.
class StreetIdx : public TreeIdx {
 public:
  using TreeIdx::TreeIdx;
};

// The payload of one complete name.
template <class T>
class TstItem {
 public:
  TstItem() = default;
  TstItem(const DString& k, const T& e) : key(k) {
    entries.push_back(e);
    count = 1;
  }
  // Copies key and entries; the copy stands for no stored item.
  TstItem(const TstItem& o) : key(o.key), entries(o.entries), position(-1), count((uint16_t)o.entries.size()) {}
  TstItem& operator=(const TstItem& o) {
    key = o.key;
    entries = o.entries;
    position = -1;
    count = (uint16_t)o.entries.size();
    return *this;
  }

  // Writes the item (file open for writing) or reads it (open for reading; see Read).
  int Serialize(TFicheroQRB& f, bool packed, bool skipOnly, bool reRead);
  // Appends the stored form to out. Throws "Not enougth size" when the count does not fit its
  // field, "TstItem overflow" or "TstItem packet bits size problem" for a series that cannot be
  // stored.
  void Write(std::string& out, bool packed) const;
  // Reads an item at the file's position (with reRead, at the recorded one), at most
  // maxEntries ids; answers its size (4 x count unpacked). Afterwards the file stands after the
  // item, or with reRead where it was. Throws a text on a damaged or short item.
  int Read(TFicheroQRB& f, const DString& k, bool packed, bool skipOnly, bool reRead, int16_t maxEntries);

  DString key;
  std::vector<T> entries;
  int32_t position = -1;  // file position of the stored item, -1 not read from a file
  int32_t count = 0;      // entries as stored (may exceed the entries read)
};

// A node of a tree in memory. A node of character 0 ends a name: item is its item's index.
struct TstNode {
  char c = 0;
  TstNode* lo = nullptr;
  TstNode* hi = nullptr;
  TstNode* eq = nullptr;
  int32_t item = -1;
};

// What one search collects.
template <class T>
class SearchData {
 public:
  SearchData() = default;
  ~SearchData();
  SearchData(const SearchData&) = delete;
  SearchData& operator=(const SearchData&) = delete;

  // The next characters joined in byte order.
  DString NextChars() const;

  std::set<std::string> next;  // characters that can follow the pattern (whole UTF-8 ones)
  TFicheroQRB* file = nullptr;  // positioned at the tree's first byte when the search starts
  // Stored positions minus file positions: a tree copied out of the map file into memory.
  int64_t desplazamiento = 0;
  int32_t max = 10;          // most prefix matches to collect
  int32_t total = 0;         // entries of every name matched, as stored
  int32_t exact_count = 0;   // names equal to the pattern
  bool owns_file = false;    // the file is closed and deleted with the search data
  int32_t codepage = 0;      // 65001 completes multi-byte next characters
  std::vector<TstItem<T>> prefix_matches;  // names longer than the pattern
  std::vector<TstItem<T>> exact_matches;   // names equal to the pattern
  // The stored tree could not be read: a damaged tree answers what was read before.
  bool error = false;
  DString texto_error;

  // Work of the running search.
  int64_t visitas = 0;
  int32_t nivel = 0;
  std::set<int64_t> terminales;
};

template <class T>
class TernarySearchTree {
 public:
  TernarySearchTree() = default;
  ~TernarySearchTree() { clear(); }
  TernarySearchTree(const TernarySearchTree&) = delete;
  TernarySearchTree& operator=(const TernarySearchTree&) = delete;

  // ---- building in memory
  // Inserts the characters of a name; null for a null or empty name (or one of more than
  // 4,000 bytes).
  TstNode* add(const char* name);
  // The name with one more entry: a new item, or the entry appended to the name's item unless
  // an entry of the same id is there.
  TstNode* add(const char* name, const T& entry);
  // The item index of a name, -1 when absent.
  int busca(const char* name) const;
  // Rebuilds the tree so that the upper median of every range is inserted first.
  void buildBalancedTree();
  void buildBalancedTree(std::vector<std::unique_ptr<TstItem<T>>>& sorted);
  void buildBalancedTreeRecursive(std::vector<std::unique_ptr<TstItem<T>>>& sorted, int lo, int hi);
  // Writes the stored tree at the file's position and answers that position. Throws texts on
  // sizes the stored form cannot hold.
  int Serialize(TFicheroQRB& f, bool packed);
  // The stored form of the subtree, its offsets from base (the root's position).
  void Serialize(TstNode* node, std::string& out, bool packed, int64_t base);
  void clear();
  void cleanup(TstNode* node);

  // ---- searches over a stored tree
  // The names that start with text: partialMatchSearch of text + "*".
  void prefixSearch(const char* text, SearchData<T>& data, bool packed);
  // Reads the root word at the file's position; nothing for -1.
  void partialMatchSearch(const char* pattern, SearchData<T>& data, bool packed);
  void partialMatchSearch(int64_t nodePosition, const char* pattern, int depth, SearchData<T>& data,
                          std::string& prefix, bool packed, bool starFirst);
  // Completes a UTF-8 character whose lead byte was read: every continuation that the stored
  // tree holds at the following nodes, each added whole to the next characters.
  void nextMultiChar(int64_t nodePosition, SearchData<T>& data, std::string& text, bool packed, int bytes);

  int Numero() const { return name_count; }
  std::vector<std::unique_ptr<TstItem<T>>>& Items() { return items; }

  int32_t base_position = -1;
  int32_t nodes_freed = 0;
  int32_t size_estimate = 0;
  int32_t name_count = 0;
  int32_t last_item = -1;
  int32_t pattern_length = 0;

 private:
  struct TNodoLeido {
    int8_t c = 0;
    int flags = 0;
    int cabecera = 2;
    int64_t lo = -1, hi = -1;  // stored positions
  };
  bool LeeNodo(SearchData<T>& data, int64_t pos, TNodoLeido& n);
  TstNode* NuevoNodo(char c);

  std::vector<std::unique_ptr<TstItem<T>>> items;
  TstNode* root = nullptr;
  std::vector<std::unique_ptr<TstNode[]>> bloques;
  int32_t usados_bloque = 0;
  std::vector<TstNode*> libres;
  std::string patron_sin_estrella;
};

extern template class TstItem<TreeIdx>;
extern template class TstItem<AreaIdx>;
extern template class TstItem<POIIdx>;
extern template class TstItem<StreetIdx>;
extern template class SearchData<TreeIdx>;
extern template class SearchData<AreaIdx>;
extern template class SearchData<POIIdx>;
extern template class SearchData<StreetIdx>;
extern template class TernarySearchTree<TreeIdx>;
extern template class TernarySearchTree<AreaIdx>;
extern template class TernarySearchTree<POIIdx>;
extern template class TernarySearchTree<StreetIdx>;
