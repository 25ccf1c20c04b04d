// Address index: street prefix queries per second on 200,000 street names in 200 municipalities,
// read lazily from the written block (cold: the street cache given back before each query; warm:
// kept; every street matching anywhere in its name is counted and its next character collected, the
// first 20 become results), beside sqlite3 answering the same prefixes from an indexed (area, name)
// column; and reverse geocoding of a fix to its municipality beside a GEOS STRtree nearest query
// over the same municipality boxes (libsqlite3-dev, libgeos-dev; without them only our rows run).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/routing/geocode.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"

#ifdef VARNO_HAVE_SQLITE
#include <sqlite3.h>
#endif
#ifdef VARNO_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// The two sizes give 200 x 1000 = 200,000 streets. kMunicipios also fixes the map: 20 columns by
// 10 rows of boxes in Caja cover longitude 1 to 3 and latitude 40 to 41, the range the random
// fixes are drawn from, so a change here must be matched there.
const int kMunicipios = 200, kCalles = 1000;
// Nombre picks from this list with % 16, so its length and that number have to change together.
const char* kPalabras[] = {"Nou", "Major", "Mar", "Sol", "Pi", "Roure", "Alzina", "Riu", "Font", "Pont",
                           "Esglesia", "Castell", "Hort", "Forn", "Molí", "Prat"};

// Boxes are laid out row by row, 0.1 degrees a side, without gaps. For m = 45 the column is 45 %
// 20 = 5 and the row 45 / 20 = 2, so the box runs from 1.5, 40.2 to 1.6, 40.3.
TRectCoordf Caja(int m) {
  TRectCoordf r;
  const float x = 1.0f + (float)(m % 20) * 0.1f, y = 40.0f + (float)(m / 20) * 0.1f;
  r.extremo_sw = vector2Df{x, y};
  r.extremo_ne = vector2Df{x + 0.1f, y + 0.1f};
  return r;
}

// Two words drawn at random, possibly the same one twice, then the street's number, which keeps
// names distinct within a municipality.
std::string Nombre(std::mt19937& g, int i) {
  std::string n = kPalabras[g() % 16];
  n += " ";
  n += kPalabras[g() % 16];
  n += " " + std::to_string(i);
  return n;
}

// Everything the benchmarks share, built once by the constructor: names, written index, reader,
// queries and fixes. Member order matters: indice is declared after f, so it is destroyed first,
// while the file it reads from still exists as an object.
struct Datos {
  std::string fichero;
  std::unique_ptr<TFicheroThreaded> f;
  std::unique_ptr<TIndiceGeoCodesMPVF> indice;
  std::vector<std::pair<std::string, std::string>> consultas;  // municipality, prefix
  // vector has no implicit conversion from int, so the braces mean a size: 200 empty lists, one
  // per municipality.
  std::vector<std::vector<std::string>> calles{kMunicipios};
  std::vector<TPuntoCoord> fijos;

  Datos() {
    // One generator with a fixed seed feeds names, queries and fixes in that order. An extra draw
    // anywhere shifts all later ones and changes the data and the digest.
    std::mt19937 g(7);
    TIndiceGeoCodesMPVFCreatorMinimo b(nullptr, 1252);
    b.version = 7;
    std::vector<int> areas;
    for (int p = 0; p < 3; p++) {
      TRectCoordf c;
      c.extremo_sw = vector2Df{1.0f + p * 0.7f, 40.0f};
      c.extremo_ne = vector2Df{1.7f + p * 0.7f, 41.0f};
      areas.push_back(b.Anyade_Area(("Pais " + std::to_string(p)).c_str(), 0, 0, c));
    }
    for (int m = 0; m < kMunicipios; m++) {
      // The parent is taken in turn from the three areas added above, which must exist first
      // because their returned ids are passed here.
      const int a = b.Anyade_Area(("Municipi " + std::to_string(m)).c_str(), 8, areas[(size_t)(m % 3)], Caja(m));
      for (int i = 0; i < kCalles; i++) {
        calles[(size_t)m].push_back(Nombre(g, i));
        // The text comes from the stored copy, so the index and the sqlite tables hold the same
        // names.
        b.Anyade_Calle(a, "", calles[(size_t)m].back().c_str(), "", {});
      }
    }
    char plantilla[] = "/tmp/bench_indice_XXXXXX";
    const int fd = mkstemp(plantilla);
    // mkstemp has created the file and filled in the XXXXXX; only the name is wanted, since the
    // writer opens the file again itself.
    if (fd >= 0) close(fd);
    fichero = plantilla;
    DString e;
    {
      TFicheroQRB w;
      if (!w.Abre(TStringNomFitx(fichero.c_str()), mfEscritura | mfBinario, &e) || !b.Guarda_Fitx(w, 1, e, nullptr))
        std::fprintf(stderr, "writing the index: %s\n", e.c_str());
      // The writer is closed before the reader below opens the same file, so that nothing is left
      // in its buffers.
      w.Cierra();
    }
    f.reset(new TFicheroThreaded);
    f->Abre(TStringNomFitx(fichero.c_str()), mfLectura | mfBinario);
    indice.reset(new TIndiceGeoCodesMPVF(nullptr, 1252));
    if (!indice->Lee_Fitx(*f, true, 0, e)) std::fprintf(stderr, "reading the index: %s\n", e.c_str());
    for (int i = 0; i < 1000; i++) {
      const int m = (int)(g() % kMunicipios);
      const std::string& n = calles[(size_t)m][g() % kCalles];
      // The text is the first 1 to 4 bytes of a street that exists in that very municipality: "Sol
      // Riu 12" with a length of 3 asks for "Sol".
      consultas.emplace_back("Municipi " + std::to_string(m), n.substr(0, 1 + g() % 4));
    }
    std::uniform_real_distribution<double> lon(1.0, 3.0), lat(40.0, 41.0);
    for (int i = 0; i < 1000; i++) {
      TPuntoCoord p;
      p.lon = TPuntoCoord::Codifica(lon(g));
      p.lat = TPuntoCoord::Codifica(lat(g));
      fijos.push_back(p);
    }
  }
  // This body runs before the members are destroyed, so f may still be open. On POSIX the name
  // goes at once and the data when the last descriptor closes.
  ~Datos() { std::remove(fichero.c_str()); }
};

// A digest of every answer to the queries (texts, house numbers, next characters, counts), printed
// once: a change to the search must leave it as it was.
void Huella(Datos& d) {
  // Warm, then with the street cache given back before each query: the two must agree.
  uint64_t huellas[2];
  for (int frio = 0; frio < 2; frio++) {
    uint64_t h = 1469598103934665603ULL;
    auto Mezcla = [&h](const char* t) {
      for (; *t; t++) h = (h ^ (unsigned char)*t) * 1099511628211ULL;
      // The extra 0xFF step marks the end of each text. Without it "ab", "c" and "a", "bc" would
      // feed the same bytes and give the same digest.
      h = (h ^ 0xFF) * 1099511628211ULL;
    };
    for (const auto& c : d.consultas) {
      if (frio) d.indice->ClearCache();
      TGeoCode q;
      q.ciudad = c.first.c_str();
      q.calle = c.second.c_str();
      VectorP<TGeoCode> r(20, 20, true);
      DString siguientes;
      TPuntoCoord p;
      const int n = d.indice->Geocode_a_Coords(q, r, 0, 20, siguientes, p);
      Mezcla(std::to_string(n).c_str());
      Mezcla(siguientes.c_str());
      for (int i = 0; i < r.Numero(); i++) {
        // The vector's first index is Origen(), not necessarily 0, hence the shift.
        const TGeoCode& g = r[i + r.Origen()];
        Mezcla(g.calle.c_str());
        Mezcla(g.calle_corta.c_str());
        Mezcla((std::to_string(g.num_from) + " " + std::to_string(g.num_to)).c_str());
      }
    }
    huellas[frio] = h;
  }
  // Drops what the last cold query left behind, so the timed runs do not start with streets read
  // by the digest.
  d.indice->ClearCache();
  std::fprintf(stderr, "answers' digest %016llx (cold %016llx%s)\n", (unsigned long long)huellas[0],
               (unsigned long long)huellas[1], huellas[0] == huellas[1] ? "" : ": THEY DIFFER");
}

Datos& D() {
  static Datos d;
  // Runs the digest once, after d is built, through the initialiser of a static. The benchmarks
  // call D() before their loops, so neither the building nor the digest is timed.
  static const bool una = (Huella(d), true);
  (void)una;
  return d;
}

// Same arguments as in Huella, so the digest covers what is timed. The query, result vector and
// strings are made anew each time and count in the measure.
void Consulta(Datos& d, const std::pair<std::string, std::string>& c) {
  TGeoCode q;
  q.ciudad = c.first.c_str();
  q.calle = c.second.c_str();
  VectorP<TGeoCode> r(20, 20, true);
  DString siguientes;
  TPuntoCoord p;
  benchmark::DoNotOptimize(d.indice->Geocode_a_Coords(q, r, 0, 20, siguientes, p));
}

void BM_CallesFrio(benchmark::State& s) {
  Datos& d = D();
  size_t i = 0;
  for (auto _ : s) {
    // Inside the timed loop, so the cost of emptying the cache is part of the cold figure.
    d.indice->ClearCache();
    Consulta(d, d.consultas[i++ % d.consultas.size()]);
  }
  s.SetItemsProcessed(s.iterations());
}

void BM_CallesCaliente(benchmark::State& s) {
  Datos& d = D();
  size_t i = 0;
  // The streets read stay in the index's cache; the same queries in the same order as sqlite's.
  for (auto _ : s) Consulta(d, d.consultas[i++ % d.consultas.size()]);
  s.SetItemsProcessed(s.iterations());
}

void BM_InversaIndice(benchmark::State& s) {
  Datos& d = D();
  size_t i = 0;
  for (auto _ : s) {
    TGeoCode g;
    benchmark::DoNotOptimize(d.indice->Coord_a_Geocode(d.fijos[i++ % d.fijos.size()], g));
  }
  s.SetItemsProcessed(s.iterations());
}

#ifdef VARNO_HAVE_SQLITE
// The streets in a table in memory; with clave, a third column holds the name upper-cased.
sqlite3* Tabla_Calles_Sqlite(Datos& d, bool clave) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db,
               clave ? "CREATE TABLE calles(area INTEGER, nombre TEXT, clave TEXT)"
                     : "CREATE TABLE calles(area INTEGER, nombre TEXT COLLATE NOCASE)",
               nullptr, nullptr, nullptr);
  // A single transaction holds all the inserts; otherwise sqlite would commit each row on its own.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, clave ? "INSERT INTO calles VALUES(?, ?, upper(?))" : "INSERT INTO calles VALUES(?, ?)", -1,
                     &ins, nullptr);
  for (int m = 0; m < kMunicipios; m++)
    for (const std::string& n : d.calles[(size_t)m]) {
      // The area is the plain municipality number, not the id from Anyade_Area; the queries get it
      // back from the text "Municipi N".
      sqlite3_bind_int(ins, 1, m);
      // SQLITE_STATIC makes no copy, which holds because n lives in d.calles until the row has
      // been stepped.
      sqlite3_bind_text(ins, 2, n.c_str(), -1, SQLITE_STATIC);
      if (clave) sqlite3_bind_text(ins, 3, n.c_str(), -1, SQLITE_STATIC);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
  sqlite3_finalize(ins);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return db;
}

void BM_CallesSqlite(benchmark::State& s) {
  Datos& d = D();
  sqlite3* db = Tabla_Calles_Sqlite(d, false);
  sqlite3_exec(db, "CREATE INDEX i_calles ON calles(area, nombre)", nullptr, nullptr, nullptr);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT nombre FROM calles WHERE area = ? AND nombre >= ? "
                     "AND nombre < ? LIMIT 20",
                     -1, &q, nullptr);
  size_t i = 0;
  for (auto _ : s) {
    const auto& c = d.consultas[i++ % d.consultas.size()];
    // Skips the 9 characters of "Municipi ", so "Municipi 37" gives 37.
    const int area = std::atoi(c.first.c_str() + 9);
    // Upper end of the prefix range: "Ma" selects names from "Ma" up to but not including
    // "Ma\xFF", and no UTF-8 text contains the byte 0xFF.
    const std::string hasta = c.second + "\xFF";
    sqlite3_bind_int(q, 1, area);
    sqlite3_bind_text(q, 2, c.second.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(q, 3, hasta.c_str(), -1, SQLITE_TRANSIENT);
    int n = 0;
    while (sqlite3_step(q) == SQLITE_ROW) n++;
    // A statement must be reset after stepping before it can be bound again; LIMIT 20 is part of
    // the query, not of this loop.
    sqlite3_reset(q);
    benchmark::DoNotOptimize(n);
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(BM_CallesSqlite);

// The same question as ours, asked of sqlite: every street of the municipality holding the text
// anywhere in its name (upper-cased, as ours are normalised), counted, the character after the text
// collected, the first 20 kept.
void BM_CallesSqliteIgual(benchmark::State& s) {
  Datos& d = D();
  sqlite3* db = Tabla_Calles_Sqlite(d, true);
  // Only the area is indexed: instr looks inside the name, so every street of the municipality has
  // to be tested.
  sqlite3_exec(db, "CREATE INDEX i_area ON calles(area)", nullptr, nullptr, nullptr);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT nombre, instr(clave, upper(?2)) FROM calles WHERE "
                     "area = ?1 AND instr(clave, upper(?2)) > 0",
                     -1, &q, nullptr);
  size_t i = 0;
  for (auto _ : s) {
    const auto& c = d.consultas[i++ % d.consultas.size()];
    sqlite3_bind_int(q, 1, std::atoi(c.first.c_str() + 9));
    sqlite3_bind_text(q, 2, c.second.c_str(), -1, SQLITE_TRANSIENT);
    int n = 0;
    uint64_t siguientes[4] = {0, 0, 0, 0};
    std::vector<std::string> primeras;
    while (sqlite3_step(q) == SQLITE_ROW) {
      const char* nombre = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      // instr counts from 1, so the next character sits at instr - 1 + length. In "Nou Mar 7" the
      // text "Ma" is found at 5, giving 4 + 2 = 6, the "r".
      const size_t pos = (size_t)sqlite3_column_int(q, 1) - 1 + c.second.size();
      // A 256-bit set of bytes: the top two bits choose the word, the low six the bit, so "r"
      // (114) sets bit 50 of word 1. A match at the very end of the name has no next character and
      // adds nothing.
      if (pos < std::strlen(nombre)) siguientes[(unsigned char)nombre[pos] >> 6] |= 1ULL << (nombre[pos] & 63);
      if (primeras.size() < 20) primeras.emplace_back(nombre);
      n++;
    }
    sqlite3_reset(q);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(siguientes);
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
  s.SetItemsProcessed(s.iterations());
}
BENCHMARK(BM_CallesSqliteIgual);
#endif

#ifdef VARNO_HAVE_GEOS
void BM_InversaGEOS(benchmark::State& s) {
  Datos& d = D();
  GEOSContextHandle_t ctx = GEOS_init_r();
  GEOSSTRtree* arbol = GEOSSTRtree_create_r(ctx, 10);
  std::vector<GEOSGeometry*> cajas;
  for (int m = 0; m < kMunicipios; m++) {
    const TRectCoordf r = Caja(m);
    GEOSGeometry* g = GEOSGeom_createRectangle_r(ctx, r.extremo_sw.x, r.extremo_sw.y, r.extremo_ne.x, r.extremo_ne.y);
    cajas.push_back(g);
    // The geometry is its own item, since the nearest query measures distances to the items as
    // geometries. The tree does not own them, so cajas keeps them for destruction after the tree.
    GEOSSTRtree_insert_r(ctx, arbol, g, g);
  }
  std::vector<GEOSGeometry*> puntos;
  for (const TPuntoCoord& p : d.fijos) puntos.push_back(GEOSGeom_createPointFromXY_r(ctx, p.Lon(), p.Lat()));
  size_t i = 0;
  for (auto _ : s) benchmark::DoNotOptimize(GEOSSTRtree_nearest_r(ctx, arbol, puntos[i++ % puntos.size()]));
  s.SetItemsProcessed(s.iterations());
  for (GEOSGeometry* g : puntos) GEOSGeom_destroy_r(ctx, g);
  GEOSSTRtree_destroy_r(ctx, arbol);
  for (GEOSGeometry* g : cajas) GEOSGeom_destroy_r(ctx, g);
  GEOS_finish_r(ctx);
}
BENCHMARK(BM_InversaGEOS);
#endif

BENCHMARK(BM_CallesFrio);
BENCHMARK(BM_CallesCaliente);
BENCHMARK(BM_InversaIndice);

}  // namespace

BENCHMARK_MAIN();
