/*
 * Builds ternary name trees in memory, stores them bit-packed and searches the stored form
 * straight from the file. Building goes through add, which links nodes to items by index;
 * buildBalancedTree then inserts the items again in a better order, and Serialize turns the nodes
 * into one byte string. A search starts at the root word and recurses through LeeNodo, collecting
 * names and next characters in the SearchData. The tree object also carries search state:
 * base_position and patron_sin_estrella are set as a search starts and read during the descent, so
 * one tree object runs one search at a time.
 */
#include "MotorVarno/routing/arbol_ternario.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ModulosComunes/ficheros/FicheroQRB.h"

namespace {

// A search never reads more nodes than this, nor nests deeper: a damaged tree (children that
// point back, shared subtrees) ends the search instead of the program.
const int64_t kMaxVisitas = 4000000;
// An eq, lo or hi step nests one more call. The longest name add accepts, 4000 bytes, takes 4001
// levels with its end node, which leaves about 2000 for steps between siblings.
const int kMaxNivel = 6000;
const int kMaxNombre = 4000;
// The first read of a packed item. For 30-bit ids with a 16-bit count it holds a plain record of
// up to 31 ids: 31 x 30 + 17 = 947 bits, 119 bytes. A longer record costs a second read.
const int kBytesLecturaItem = 120;

// A file open for both reading and writing counts as one to write to.
bool Es_Lectura(TFicheroQRB& f) { return (f.Modo & mfLectura) && !(f.Modo & mfEscritura); }

// Bytes from pos to the end of the file (0 outside it).
int64_t Quedan_Arbol(TFicheroQRB& f, int64_t pos) {
  int64_t tam = f.FileSize64();
  if (tam <= 0) tam = f.FileSize();
  return pos >= 0 && pos < tam ? tam - pos : 0;
}

void Pon_U16(std::string& s, uint16_t v) {
  s.push_back((char)(v & 0xff));
  s.push_back((char)(v >> 8));
}

void Pon_I32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; i++) s.push_back((char)(((uint32_t)v >> (8 * i)) & 0xff));
}

// "*" any run of bytes, "?" one byte.
bool Encaja(const char* t, const char* p) {
  // estrella is the last star seen and vuelta the text position where its run ends for now. On a
  // mismatch the run grows by one byte and the match resumes after the star. With "abcb" and
  // "a*b", the first b uses up the pattern too early, so the star widens to "bc" and the last b
  // matches. Earlier stars never need another try.
  const char* estrella = nullptr;
  const char* vuelta = nullptr;
  while (*t) {
    if (*p == '*') {
      estrella = p++;
      vuelta = t;
    } else if (*p == '?' || *p == *t) {
      p++;
      t++;
    } else if (estrella) {
      p = estrella + 1;
      t = ++vuelta;
    } else {
      return false;
    }
  }
  while (*p == '*') p++;
  return *p == 0;
}

// UTF-8 continuation bytes are 10xxxxxx, 0x80 to 0xBF.
bool Es_Continuacion(int8_t c) { return ((uint8_t)c & 0xC0) == 0x80; }

// One level of the search's nesting; past the limit the search ends as damaged.
template <class D>
struct TNivelT {
  D& d;
  bool ok;
  // The level is counted even when the limit is passed, because the destructor takes it off in
  // both cases. The count also stays right when an exception unwinds the search.
  explicit TNivelT(D& d) : d(d), ok(++d.nivel <= kMaxNivel) {
    if (!ok) d.error = true;
  }
  ~TNivelT() { d.nivel--; }
};

}  // namespace

// ---- entries

int TreeIdx::Read(TFicheroQRB& f) {
  const int p = f.PosActual();
  int32_t v = -1;
  f >> v;
  id = v;
  return p;
}

int TreeIdx::Serialize(TFicheroQRB& f) {
  if (Es_Lectura(f)) return Read(f);
  const int p = f.PosActual();
  f << (int)id;
  return p;
}

// ---- items

template <class T>
void TstItem<T>::Write(std::string& out, bool packed) const {
  // The unpacked form is a 16-bit count and 32-bit ids. The packed form is built twice, as plain
  // fields and as a coded series, and the series is kept only when it is shorter.
  const int n = (int)entries.size();
  const T modelo;
  if (!packed) {
    if (n > 32768) throw "Not enougth size";
    Pon_U16(out, (uint16_t)n);
    for (const T& e : entries) Pon_I32(out, e.id);
    return;
  }
  const int Q = modelo.BitsQuantity(), B = modelo.BitsSize();
  // The stored count must fit its field: a cut count would misread every later node.
  if (n >= (1 << Q)) throw "Not enougth size";
  // An id must fit its unsigned field of B bits: with the 20 bits of AreaIdx the highest is
  // 1048575, and -1, the value of an unset entry, is refused.
  for (const T& e : entries)
    if (e.id < 0 || (B < 32 && (int64_t)e.id >= ((int64_t)1 << B))) throw "TstItem overflow";
  TEncoderPacketBits plano;
  plano.InitDynamic(64000);
  plano.CodificaBits2(n, Q, false);
  plano.CodificaBits2(0, 1, false);
  for (const T& e : entries) e.ToEncoder(plano);
  const int64_t bits_plano = (int64_t)n * B + Q + 1;
  // Read works out the length of a plain record from its count with this same formula, so the two
  // must change together. Three 30-bit ids with a 16-bit count give 90 + 17 = 107 bits, so 13 + 1
  // = 14 bytes.
  const int bytes_plano = (int)(bits_plano >> 3) + 1;

  int bytes_serie = 0;
  std::string serie;
  if (n > 1) {
    // The record holds its own size, which is known only once it is coded. The first pass writes 0
    // to measure it and the second writes the real size; the field has a fixed 15 bits, so both
    // passes must come out equally long.
    auto Codifica = [&](int tam, TEncoderPacketBits& e) {
      e.InitDynamic(64000);
      e.CodificaBits2(n, Q, false);
      e.CodificaBits2(1, 1, false);
      e.CodificaBits2(tam, 15, false);
      TEncoderPacketBits::TSerie s(n, 20, false);
      for (const T& x : entries) x.ToEncoder(s);
      s.SaveToPacketBits(e);
      return e.TotalSizeBytes();
    };
    try {
      TEncoderPacketBits e1;
      bytes_serie = Codifica(0, e1);
      if (bytes_serie < bytes_plano) {
        if (bytes_serie >= 32768) throw "TstItem overflow";
        TEncoderPacketBits e2;
        if (Codifica(bytes_serie, e2) != bytes_serie) throw "TstItem packet bits size problem";
        serie.assign(reinterpret_cast<const char*>(e2.Buffer()), (size_t)bytes_serie);
      }
    } catch (const char* t) {
      // The two texts thrown above are real failures and go on to the caller. Any other text comes
      // from the coder and only rules out the series form.
      if (std::strcmp(t, "TstItem overflow") == 0 || std::strcmp(t, "TstItem packet bits size problem") == 0) throw;
      serie.clear();  // a series the coder cannot hold: the plain form
    }
  }
  if (!serie.empty()) {
    out += serie;
    return;
  }
  std::string b(reinterpret_cast<const char*>(plano.Buffer()), (size_t)plano.TotalSizeBytes());
  // Pads or cuts the buffer to the computed length, since Read steps over exactly that many bytes.
  b.resize((size_t)bytes_plano, '\0');
  out += b;
}

template <class T>
int TstItem<T>::Serialize(TFicheroQRB& f, bool packed, bool skipOnly, bool reRead) {
  // The result depends on the direction: reading answers what Read does, while writing answers the
  // bytes written, which unpacked include the two of the count.
  if (Es_Lectura(f)) return Read(f, key, packed, skipOnly, reRead, 32767);
  std::string b;
  Write(b, packed);
  position = f.PosActual();
  f.PonTokenBin(b.data(), (int)b.size());
  return (int)b.size();
}

template <class T>
int TstItem<T>::Read(TFicheroQRB& f, const DString& k, bool packed, bool skipOnly, bool reRead, int16_t maxEntries) {
  if (skipOnly && reRead) throw "Bad call";
  const int64_t vuelta = f.PosActual64();
  if (reRead) {
    // A second reading needs the position recorded by an earlier one or set by the caller; a
    // copied item has lost it and stands at -1.
    if (position < 0 || !f.Posicionate64(position)) throw "Error reading ternary tree";
  } else {
    position = (int32_t)vuelta;
  }
  const int64_t inicio = position;
  const T modelo;
  const int Q = modelo.BitsQuantity(), B = modelo.BitsSize();
  int tam = 0, bytes = 0;
  entries.clear();
  if (!packed) {
    uint16_t n = 0;
    if (Quedan_Arbol(f, inicio) < 2) throw "Error reading ternary tree";
    f >> n;
    if (n > 32768) throw "Error reading ternary tree";
    // count keeps the stored number even when maxEntries cuts the ids read, so totals stay right
    // for long items.
    count = n;
    tam = 4 * n;
    bytes = 2 + 4 * n;
    if (Quedan_Arbol(f, inicio) < bytes) throw "Error reading ternary tree";
    if (!skipOnly) {
      // A negative maxEntries reads no ids, and the final seek still passes over the whole item.
      const int leer = std::min<int>(n, std::max<int>(0, maxEntries));
      for (int i = 0; i < leer; i++) {
        int32_t v = 0;
        f >> v;
        entries.push_back(T(v));
      }
    }
  } else {
    // Reads a first piece that holds the count and form bit and often the whole record, so short
    // items need a single read.
    const int64_t hay = Quedan_Arbol(f, inicio);
    int leidos = (int)std::min<int64_t>(hay, kBytesLecturaItem);
    if (leidos < 1) throw "Error reading ternary tree";
    std::string b((size_t)leidos, '\0');
    if (!f.LeeTokenBin(&b[0], leidos)) throw "Error reading ternary tree";
    TDecoderPacketBits d(b.data(), leidos);
    const int n = d.DecodificaBits(Q, false);
    const int forma = d.DecodificaBits(1, false);
    count = n;
    if (forma == 0) {
      bytes = (int)((((int64_t)n * B + Q + 1) >> 3) + 1);
    } else {
      bytes = d.DecodificaBits(15, false);
      if (bytes < 3) throw "Error reading ternary tree";
    }
    tam = bytes;
    // Checked before the larger buffer is allocated, so a wrong count or size cannot ask for more
    // bytes than the file has left.
    if (bytes > hay) throw "Error reading ternary tree";
    if (!skipOnly && n > 0) {
      if (bytes > leidos) {
        b.assign((size_t)bytes, '\0');
        if (!f.Posicionate64(inicio) || !f.LeeTokenBin(&b[0], bytes)) throw "Error reading ternary tree";
        d.Set(b.data(), bytes);
        // The decoder starts again on the full record, so the header fields already decoded are
        // passed over.
        d.DecodificaBits(Q + 1 + (forma ? 15 : 0), false);
      }
      const int leer = std::min<int>(n, std::max<int>(0, maxEntries));
      if (forma == 0) {
        for (int i = 0; i < leer; i++) {
          T e;
          e.Read(d);
          entries.push_back(e);
        }
      } else {
        // The series is decoded whole, so the buffer needs room for all n ids even when maxEntries
        // keeps fewer.
        std::vector<int> v((size_t)n);
        TDecoderPacketBits::TSerieRead s{v.data(), n, 0};
        d >> s;
        for (int i = 0; i < leer; i++) entries.push_back(T(v[(size_t)i]));
      }
    }
  }
  key = k;
  // A second reading goes back to where the caller was; a first one ends just after the record,
  // however many bytes were read ahead.
  if (reRead)
    f.Posicionate64(vuelta);
  else
    f.Posicionate64(inicio + bytes);
  return tam;
}

// ---- search data

template <class T>
SearchData<T>::~SearchData() {
  // A file that is not owned stays open and remains the caller's to close.
  if (owns_file && file) {
    file->Cierra();
    delete file;
  }
}

template <class T>
DString SearchData<T>::NextChars() const {
  DString t;
  for (const std::string& s : next) t << s.c_str();
  if (codepage) t.SetCodepage(codepage);
  return t;
}

// ---- building

template <class T>
TstNode* TernarySearchTree<T>::NuevoNodo(char c) {
  // Nodes come from blocks of 4096. Each block is its own allocation, so the pointers between
  // nodes stay valid while the vector of blocks grows.
  TstNode* n;
  if (!libres.empty()) {
    n = libres.back();
    libres.pop_back();
  } else {
    const int32_t kBloque = 4096;
    if (bloques.empty() || usados_bloque >= kBloque) {
      bloques.emplace_back(new TstNode[kBloque]);
      usados_bloque = 0;
    }
    n = &bloques.back()[usados_bloque++];
  }
  *n = TstNode();
  n->c = c;
  return n;
}

// Answers the node that ends the name and leaves its item index in last_item, -1 when the name is
// new or has no item yet. enlace is the link a new node must hang from. After "ab", adding "ac"
// follows a, goes right at b and hangs c there, with the end node below it.
template <class T>
TstNode* TernarySearchTree<T>::add(const char* name) {
  if (!name || !*name || std::strlen(name) > (size_t)kMaxNombre) return nullptr;
  const char* s = name;
  TstNode** enlace = &root;
  TstNode* n = root;
  while (n) {
    // Compared as signed, the end character 0 sorts above bytes from 0x80 on. busca and the file
    // search compare the same way and would miss names if only one of them changed.
    const int8_t c = (int8_t)*s;
    const int8_t nc = (int8_t)n->c;
    if (c < nc) {
      enlace = &n->lo;
    } else if (c > nc) {
      enlace = &n->hi;
    } else {
      if (c == 0) {
        last_item = n->item;
        return n;
      }
      enlace = &n->eq;
      s++;
    }
    n = *enlace;
  }
  last_item = -1;
  // From here on nothing is shared with other names: the remaining characters, the closing 0
  // included, form a plain eq chain.
  for (;;) {
    TstNode* nuevo = NuevoNodo(*s);
    *enlace = nuevo;
    if (*s == 0) {
      name_count++;
      return nuevo;
    }
    enlace = &nuevo->eq;
    s++;
  }
}

template <class T>
TstNode* TernarySearchTree<T>::add(const char* name, const T& entry) {
  if (!name) return nullptr;
  // Only sizes the buffer reserved in Serialize, so counting repeated or refused names does no
  // harm.
  size_estimate += (int)std::strlen(name) + 5;
  TstNode* n = add(name);
  if (!n) return nullptr;
  if (last_item < 0) {
    // Nodes refer to items by index, so the items must keep their order while the tree stands.
    n->item = (int32_t)items.size();
    items.emplace_back(new TstItem<T>(DString(name), entry));
    return n;
  }
  TstItem<T>& it = *items[(size_t)last_item];
  for (const T& e : it.entries)
    if (e == entry) return n;
  it.entries.push_back(entry);
  it.count = (int32_t)it.entries.size();
  return n;
}

// A name inserted without an entry also answers -1, because its end node has no item.
template <class T>
int TernarySearchTree<T>::busca(const char* name) const {
  if (!name || !*name) return -1;
  const char* s = name;
  const TstNode* n = root;
  while (n) {
    const int8_t c = (int8_t)*s, nc = (int8_t)n->c;
    if (c < nc) {
      n = n->lo;
    } else if (c > nc) {
      n = n->hi;
    } else {
      if (c == 0) return n->item;
      n = n->eq;
      s++;
    }
  }
  return -1;
}

template <class T>
void TernarySearchTree<T>::buildBalancedTree() {
  std::vector<std::unique_ptr<TstItem<T>>> orden;
  orden.reserve(items.size() + 100);
  // Works on copies, because the rebuild starts with clear, which destroys the items. The sort
  // only sets the order of insertion; add still places each name by its own comparison.
  for (const auto& it : items) orden.emplace_back(new TstItem<T>(*it));
  std::stable_sort(orden.begin(), orden.end(), [](const std::unique_ptr<TstItem<T>>& a,
                                                  const std::unique_ptr<TstItem<T>>& b) {
    return std::strcmp(a->key.c_str(), b->key.c_str()) < 0;
  });
  buildBalancedTree(orden);
}

template <class T>
void TernarySearchTree<T>::buildBalancedTree(std::vector<std::unique_ptr<TstItem<T>>>& sorted) {
  // An empty list leaves the present tree as it was. sorted must not be this tree's own Items(),
  // which clear empties before they are inserted.
  if (sorted.empty()) return;
  clear();
  buildBalancedTreeRecursive(sorted, 0, (int)sorted.size() - 1);
}

template <class T>
void TernarySearchTree<T>::buildBalancedTreeRecursive(std::vector<std::unique_ptr<TstItem<T>>>& sorted, int lo,
                                                      int hi) {
  while (lo <= hi) {
    // For positions 0 to 3 the order of insertion is 2, 1, 0, 3. Only the left half recurses and
    // the loop takes the right one, so the nesting grows with the logarithm of the number of
    // names.
    const int mid = lo + (hi - lo + 1) / 2;
    const TstItem<T>& it = *sorted[(size_t)mid];
    for (const T& e : it.entries) add(it.key.c_str(), e);
    buildBalancedTreeRecursive(sorted, lo, mid - 1);
    lo = mid + 1;
  }
}

template <class T>
void TernarySearchTree<T>::clear() {
  // The count walks the nodes, so it must come before the blocks are freed. libres points into
  // those blocks and has to be emptied with them.
  if (root) cleanup(root);
  root = nullptr;
  libres.clear();
  bloques.clear();
  usados_bloque = 0;
  items.clear();
  name_count = 0;
  last_item = -1;
}

template <class T>
void TernarySearchTree<T>::cleanup(TstNode* node) {
  // Counted without recursion: the nodes live in blocks freed together.
  std::vector<TstNode*> pila{node};
  while (!pila.empty()) {
    TstNode* n = pila.back();
    pila.pop_back();
    if (!n) continue;
    nodes_freed++;
    pila.push_back(n->lo);
    if (n->c != 0) pila.push_back(n->eq);
    pila.push_back(n->hi);
  }
}

// ---- writing

template <class T>
void TernarySearchTree<T>::Serialize(TstNode* node, std::string& out, bool packed, int64_t base) {
  // A frame of the explicit stack that replaces recursion, so long names cannot exhaust the call
  // stack. cabecera is where the node's header lies in out, estado the next child to visit, and lo
  // and hi the children's offsets, 0 for none since offset 0 is the root.
  struct Marco {
    TstNode* n;
    size_t cabecera;
    int estado;
    size_t lo, hi;
  };
  std::vector<Marco> pila;
  auto Entra = [&](TstNode* n) {
    const int flags = ((n->c != 0 && n->eq) ? 1 : 0) | (n->lo ? 2 : 0) | (n->hi ? 4 : 0);
    // Character and flags take 11 bits, so 2 bytes; one offset makes 37 bits, 5 bytes; two make 63
    // bits, 8 bytes.
    const int tam = ((flags & 6) == 6) ? 8 : ((flags & 6) ? 5 : 2);
    Marco m{n, out.size(), 0, 0, 0};
    // Reserves the header as zeros. Its offsets are known only after the subtrees are written, so
    // it is filled in when the node is left.
    out.append((size_t)tam, '\0');
    if (n->c == 0) {
      if (n->item < 0 || n->item >= (int)items.size()) throw "Size error, packet bits del arbol ternario";
      items[(size_t)n->item]->Write(out, packed);
    }
    pila.push_back(m);
  };
  Entra(node);
  while (!pila.empty()) {
    // Entra pushes onto pila and may move the frames, so m must not be used after it. That is why
    // the state and the offset are stored before the call and continue follows it.
    Marco& m = pila.back();
    TstNode* n = m.n;
    if (m.estado == 0) {
      m.estado = 1;
      // The eq child goes first, straight after the header, because no offset is stored for it:
      // the search looks for it at the header's end.
      if (n->c != 0 && n->eq) {
        Entra(n->eq);
        continue;
      }
    }
    if (m.estado == 1) {
      m.estado = 2;
      if (n->lo) {
        m.lo = out.size();
        Entra(n->lo);
        continue;
      }
    }
    if (m.estado == 2) {
      m.estado = 3;
      if (n->hi) {
        m.hi = out.size();
        Entra(n->hi);
        continue;
      }
    }
    const int flags = ((n->c != 0 && n->eq) ? 1 : 0) | (n->lo ? 2 : 0) | (n->hi ? 4 : 0);
    const int tam = ((flags & 6) == 6) ? 8 : ((flags & 6) ? 5 : 2);
    TEncoderPacketBits e;
    e.InitDynamic(16);
    e.CodificaBits2((uint8_t)n->c, 8, false);
    e.CodificaBits2(flags, 3, false);
    for (size_t hijo : {m.lo, m.hi}) {
      if (hijo == 0) continue;
      // Offsets from the root (which lies at out's start).
      const int64_t off = (int64_t)hijo;
      // The offset field has 26 bits, so a child must start below byte 67108864 of the tree.
      if (off >= (1 << 26)) throw "Size error, packet bits del arbol ternario";
      e.CodificaBits2((int)off, 26, false);
    }
    if (e.TotalSizeBytes() != tam) throw "Size error, packet bits del arbol ternario";
    std::memcpy(&out[m.cabecera], e.Buffer(), (size_t)tam);
    pila.pop_back();
  }
  (void)base;
}

template <class T>
int TernarySearchTree<T>::Serialize(TFicheroQRB& f, bool packed) {
  const int64_t p = f.PosActual64();
  if (!root) {
    f << (int)-1;
    base_position = -1;
    return (int)p;
  }
  if (p + 4 > 0x7fffffff) throw "Size error, gaurdando ternary tree";
  base_position = (int32_t)(p + 4);
  // The tree is built in memory before the root word is written, so a size error there leaves the
  // file untouched.
  std::string b;
  b.reserve((size_t)size_estimate * 2 + 64);
  Serialize(root, b, packed, base_position);
  f << (int)base_position;
  if (f.PosActual64() != base_position) throw "Size error, gaurdando ternary tree";
  f.PonTokenBin(b.data(), (int)b.size());
  return (int)p;
}

// ---- searching

template <class T>
bool TernarySearchTree<T>::LeeNodo(SearchData<T>& data, int64_t pos, TNodoLeido& n) {
  if (++data.visitas > kMaxVisitas) {
    data.error = true;
    return false;
  }
  // pos and the child positions are stored positions; only en is a place in the open file.
  const int64_t en = pos - data.desplazamiento;
  const int64_t hay = Quedan_Arbol(*data.file, en);
  if (hay < 2 || !data.file->Posicionate64(en)) {
    data.error = true;
    return false;
  }
  // A short node at the end of the file may have fewer than 8 bytes left. The zeros fill the rest
  // for the decoder, and the header size is checked against the bytes really read.
  unsigned char b[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  const int leer = (int)std::min<int64_t>(8, hay);
  if (!data.file->LeeTokenBin(b, leer)) {
    data.error = true;
    return false;
  }
  TDecoderPacketBits d(b, 8);
  n.c = (int8_t)d.DecodificaBits(8, false);
  n.flags = d.DecodificaBits(3, false);
  n.lo = n.hi = -1;
  if (n.flags & 2) n.lo = (int64_t)d.DecodificaBits(26, false) + base_position;
  if (n.flags & 4) n.hi = (int64_t)d.DecodificaBits(26, false) + base_position;
  n.cabecera = ((n.flags & 6) == 6) ? 8 : ((n.flags & 6) ? 5 : 2);
  if (n.cabecera > leer) {
    data.error = true;
    return false;
  }
  // Every child is stored after its parent: anything else is a damaged tree.
  if ((n.lo >= 0 && n.lo <= pos) || (n.hi >= 0 && n.hi <= pos) || ((n.flags & 1) && n.c == 0)) {
    data.error = true;
    return false;
  }
  // Leaves the file just after the header, where the item or the eq child begins.
  data.file->Posicionate64(en + n.cabecera);
  return true;
}

template <class T>
void TernarySearchTree<T>::prefixSearch(const char* text, SearchData<T>& data, bool packed) {
  // A null or empty text becomes "*", which matches the whole tree up to the limits.
  std::string p = text ? text : "";
  p += "*";
  partialMatchSearch(p.c_str(), data, packed);
}

template <class T>
void TernarySearchTree<T>::partialMatchSearch(const char* pattern, SearchData<T>& data, bool packed) {
  if (!data.file || !pattern) return;
  const int64_t en = data.file->PosActual64();
  int32_t raiz = -1;
  if (Quedan_Arbol(*data.file, en) < 4) {
    data.error = true;
    return;
  }
  *data.file >> raiz;
  if (raiz == -1) return;
  base_position = raiz;
  // The root word must point at the byte right after itself, once the displacement is taken off;
  // this catches a wrong file position or displacement before any node is read.
  if (raiz < 0 || raiz - data.desplazamiento != en + 4) {
    data.error = true;
    return;
  }
  pattern_length = (int)std::strlen(pattern);
  const size_t n = std::strlen(pattern);
  patron_sin_estrella.assign(pattern, n > 0 && pattern[n - 1] == '*' ? n - 1 : n);
  // Only the work fields start afresh. Matches, next characters and totals add up, and an error
  // left from before ends the search at once, so use a new SearchData for each search.
  data.visitas = 0;
  data.terminales.clear();
  std::string prefijo;
  // A text thrown by a damaged item ends the search here, and what was collected before it stays
  // in data.
  try {
    partialMatchSearch(raiz, pattern, 1, data, prefijo, packed, true);
  } catch (const char* t) {
    data.error = true;
    data.texto_error = t;
  } catch (const std::bad_alloc&) {
    data.error = true;
    data.texto_error = "Sin memoria disponible";
  }
}

template <class T>
void TernarySearchTree<T>::partialMatchSearch(int64_t pos, const char* pattern, int depth, SearchData<T>& data,
                                              std::string& prefix, bool packed, bool starFirst) {
  if (data.error) return;
  TNivelT<SearchData<T>> nivel(data);
  if (!nivel.ok) return;
  TNodoLeido n;
  if (!LeeNodo(data, pos, n)) return;
  const int8_t c = (int8_t)*pattern;
  // starFirst says that the star has not taken a character yet, so the nodes at this level hold
  // what can come right after the typed text. With "ab", "abc" and "abd" stored, "ab*" finds "ab"
  // as exact, c and d as next characters, and "abc" and "abd" as prefix matches.
  const bool final = c == '*' && pattern[1] == 0;
  // A star inside the pattern may match nothing: try the rest of the pattern here.
  if (c == '*' && pattern[1] != 0) partialMatchSearch(pos, pattern + 1, depth, data, prefix, packed, true);
  if (data.error) return;

  // eq
  if ((c == '*' || c == '?' || c == n.c) && (n.flags & 1) && n.c != 0 && c != 0) {
    const int64_t hijo = pos + n.cabecera;
    prefix.push_back((char)n.c);
    if (c == '*') {
      if (final && starFirst) {
        if (data.codepage == 65001 && ((uint8_t)n.c & 0x80) && !Es_Continuacion(n.c)) {
          // The continuation bytes still to come, from the lead byte: 0xC3 needs 1, 0xE2 needs 2
          // and 0xF0 needs 3.
          const int bytes = ((uint8_t)n.c & 0x20) && ((uint8_t)n.c & 0x10) ? 3 : (((uint8_t)n.c & 0x20) ? 2 : 1);
          std::string t(1, (char)n.c);
          const size_t antes = data.next.size();
          const bool habia = data.next.count(t) > 0;
          nextMultiChar(hijo, data, t, packed, bytes);
          if (data.next.size() == antes && !habia) data.next.insert(std::string(1, (char)n.c));
        } else {
          data.next.insert(std::string(1, (char)n.c));
        }
      }
      // At the limit the subtree is not entered, but its character is already in next, so the list
      // of next characters does not depend on max.
      if ((int)data.prefix_matches.size() < data.max)
        partialMatchSearch(hijo, pattern, depth + 1, data, prefix, packed, false);
    } else {
      partialMatchSearch(hijo, pattern + 1, depth + 1, data, prefix, packed, true);
    }
    prefix.pop_back();
    if (data.error) return;
  }

  // a name ends here
  if (n.c == 0 && (c == 0 || final) && data.terminales.insert(pos).second) {
    TstItem<T> it;
    // Read seeks in the open file, so the position is given without the displacement; afterwards
    // it is set back to the stored position for the caller.
    it.position = (int32_t)(pos + n.cabecera - data.desplazamiento);
    const int64_t vuelta = data.file->PosActual64();
    it.Read(*data.file, DString(prefix.c_str()), packed, false, true, 100);
    data.file->Posicionate64(vuelta);
    it.position = (int32_t)(pos + n.cabecera);
    if (data.codepage) it.key.SetCodepage(data.codepage);
    data.total += it.count;
    const bool exacta = final && Encaja(prefix.c_str(), patron_sin_estrella.c_str());
    if (!exacta) {
      bool repetida = false;
      // Two names with the same first id, such as two spellings of one place, give a single prefix
      // match, though total has already counted both.
      if (!it.entries.empty())
        for (const TstItem<T>& o : data.prefix_matches)
          if (!o.entries.empty() && o.entries[0] == it.entries[0]) repetida = true;
      if (!repetida) data.prefix_matches.push_back(it);
    } else {
      data.exact_count++;
      data.exact_matches.push_back(it);
    }
  }

  // Once the list is full the siblings are skipped, except at the star's first level, where they
  // still have next characters to give.
  if (c == '*' && !starFirst && (int)data.prefix_matches.size() >= data.max) return;

  // lo and hi are other choices for the same character, so pattern, prefix and starFirst pass on
  // unchanged. A wildcard takes both sides, a plain character only the side where it can lie.
  if ((c == '*' || c == '?' || c < n.c) && n.lo >= 0) partialMatchSearch(n.lo, pattern, depth, data, prefix, packed, starFirst);
  if (data.error) return;
  if ((c == '*' || c == '?' || c > n.c) && n.hi >= 0) partialMatchSearch(n.hi, pattern, depth, data, prefix, packed, starFirst);
}

template <class T>
void TernarySearchTree<T>::nextMultiChar(int64_t pos, SearchData<T>& data, std::string& text, bool packed,
                                         int bytes) {
  // bytes is how many continuation bytes are still missing. For E2 82 AC it arrives as 2, takes 82
  // and goes down with 1, takes AC and adds the three bytes as one character. text is restored on
  // the way back for the siblings.
  if (data.error || (int)text.size() > 8) return;
  TNivelT<SearchData<T>> nivel(data);
  if (!nivel.ok) return;
  TNodoLeido n;
  if (!LeeNodo(data, pos, n)) return;
  if (Es_Continuacion(n.c)) {
    text.push_back((char)n.c);
    if (bytes >= 2 && (n.flags & 1))
      nextMultiChar(pos + n.cabecera, data, text, packed, bytes - 1);
    else if (bytes == 1)
      data.next.insert(text);
    text.pop_back();
  }
  // The siblings hold the other continuations of the same lead.
  if (n.lo >= 0) nextMultiChar(n.lo, data, text, packed, bytes);
  if (n.hi >= 0) nextMultiChar(n.hi, data, text, packed, bytes);
}

// The template bodies live here, so a new entry type needs its three instantiations in this list
// and the matching extern lines in the header, or its users will not link.
template class TstItem<TreeIdx>;
template class TstItem<AreaIdx>;
template class TstItem<POIIdx>;
template class TstItem<StreetIdx>;
template class SearchData<TreeIdx>;
template class SearchData<AreaIdx>;
template class SearchData<POIIdx>;
template class SearchData<StreetIdx>;
template class TernarySearchTree<TreeIdx>;
template class TernarySearchTree<AreaIdx>;
template class TernarySearchTree<POIIdx>;
template class TernarySearchTree<StreetIdx>;
