// Name trees of the address index: building the stored tree of 10^6 street and POI names
// (insertion, balanced rebuild, bit-packed write) and 10^5 exact lookups walking the stored
// tree, beside sqlite3 FTS5 on the same names (an in-memory fts5 table filled in one
// transaction; phrase MATCH queries). Counters: bytes of the stored tree / of the database.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/routing/arbol_ternario.h"

#ifdef VARNO_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace {

const int kNombres = 1000000, kConsultas = 100000;
const char* kPalabras[] = {"CALLE", "AVENIDA", "PLAZA", "MAJOR", "NOU", "SOL", "MAR", "ROURE", "RIU", "FONT",
                           "PONT", "CASTELL", "HORT", "FORN", "PRAT", "CAFE", "HOTEL", "MUSEU", "FARMACIA", "BAR"};

// Built on the first call and shared afterwards. A name's position i is also its last word, so no
// two names are equal, and i serves as the POIIdx in the tree and as the rowid in FTS5. The fixed
// seed gives both sides the same names on every run.
const std::vector<std::string>& Nombres() {
  static const std::vector<std::string> v = [] {
    std::mt19937 g(11);
    std::vector<std::string> r;
    r.reserve(kNombres);
    for (int i = 0; i < kNombres; i++)
      r.push_back(std::string(kPalabras[g() % 20]) + " " + kPalabras[g() % 20] + " " + std::to_string(i));
    return r;
  }();
  return v;
}

// Positions into Nombres(), drawn with replacement, so a name may be looked up more than once.
// Both search benchmarks walk this same list in the same order.
const std::vector<int>& Consultas() {
  static const std::vector<int> v = [] {
    std::mt19937 g(12);
    std::vector<int> r;
    for (int i = 0; i < kConsultas; i++) r.push_back((int)(g() % kNombres));
    return r;
  }();
  return v;
}

// Adds the names in list order, rebalances before writing, then returns the serialized bytes as a
// string that BM_ArbolBusca can read back.
std::string Construye() {
  TernarySearchTree<POIIdx> t;
  const std::vector<std::string>& n = Nombres();
  for (int i = 0; i < kNombres; i++) t.add(n[(size_t)i].c_str(), POIIdx(i));
  t.buildBalancedTree();
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1 << 24);
  t.Serialize(f, true);
  int tam = 0;
  unsigned char* b = f.Cierra_Retornando_Ptr(tam);
  // The length is passed explicitly because the packed bytes may contain zeros. The string takes a
  // copy, so the buffer handed over by the file can be released right after.
  std::string s(reinterpret_cast<char*>(b), (size_t)tam);
  delete[] b;
  return s;
}

void BM_ArbolConstruye(benchmark::State& st) {
  size_t bytes = 0;
  for (auto _ : st) bytes = Construye().size();
  st.counters["bytes"] = (double)bytes;
}
BENCHMARK(BM_ArbolConstruye)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ArbolBusca(benchmark::State& st) {
  // Static, so the tree is built once even though the library may call this function several times
  // while it settles the iteration count.
  static const std::string arbol = Construye();
  const std::vector<std::string>& n = Nombres();
  TFicheroQRBdatos f(mfLectura | mfBinario, arbol.data(), (int)arbol.size());
  TernarySearchTree<POIIdx> t;
  int64_t halladas = 0;
  for (auto _ : st) {
    for (int q : Consultas()) {
      // A fresh result for each query, so matches don't pile up from one lookup to the next.
      SearchData<POIIdx> d;
      d.max = 10;
      f.Posicionate64(0);  // a search starts at the tree's first byte
      d.file = &f;
      t.partialMatchSearch(n[(size_t)q].c_str(), d, true);
      d.file = nullptr;
      // Exact and prefix matches both count, so this total need not equal the number of queries.
      halladas += (int64_t)(d.exact_matches.size() + d.prefix_matches.size());
    }
  }
  st.counters["lookups/s"] = benchmark::Counter((double)kConsultas * (double)st.iterations(), benchmark::Counter::kIsRate);
  st.counters["found"] = (double)halladas / (double)st.iterations();
}
BENCHMARK(BM_ArbolBusca)->Unit(benchmark::kMillisecond);

#ifdef VARNO_HAVE_SQLITE
// Returns an open database that the caller must close; its size in bytes goes out through the
// parameter.
sqlite3* Construye_FTS5(size_t& bytes) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE VIRTUAL TABLE t USING fts5(name)", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t(rowid, name) VALUES(?, ?)", -1, &s, nullptr);
  const std::vector<std::string>& n = Nombres();
  for (int i = 0; i < kNombres; i++) {
    sqlite3_bind_int(s, 1, i);
    // SQLITE_STATIC makes sqlite keep the pointer without copying, which holds because the strings
    // of Nombres() outlive the statement.
    sqlite3_bind_text(s, 2, n[(size_t)i].c_str(), -1, SQLITE_STATIC);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_stmt* p = nullptr;
  sqlite3_prepare_v2(db, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()", -1, &p, nullptr);
  bytes = sqlite3_step(p) == SQLITE_ROW ? (size_t)sqlite3_column_int64(p, 0) : 0;
  sqlite3_finalize(p);
  return db;
}

void BM_FTS5Construye(benchmark::State& st) {
  size_t bytes = 0;
  for (auto _ : st) sqlite3_close(Construye_FTS5(bytes));
  st.counters["bytes"] = (double)bytes;
}
BENCHMARK(BM_FTS5Construye)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FTS5Busca(benchmark::State& st) {
  size_t bytes = 0;
  static sqlite3* db = Construye_FTS5(bytes);
  const std::vector<std::string>& n = Nombres();
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE t MATCH ? LIMIT 10", -1, &s, nullptr);
  int64_t halladas = 0;
  for (auto _ : st) {
    for (int q : Consultas()) {
      // The quotes make the name a phrase, its words adjacent and in order. Since the number is a
      // whole token, "CALLE SOL 12" does not match "CALLE SOL 123".
      const std::string frase = "\"" + n[(size_t)q] + "\"";
      sqlite3_bind_text(s, 1, frase.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(s) == SQLITE_ROW) halladas++;
      // The statement must be reset before the next name can be bound to it.
      sqlite3_reset(s);
    }
  }
  sqlite3_finalize(s);
  st.counters["lookups/s"] = benchmark::Counter((double)kConsultas * (double)st.iterations(), benchmark::Counter::kIsRate);
  st.counters["found"] = (double)halladas / (double)st.iterations();
}
BENCHMARK(BM_FTS5Busca)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
