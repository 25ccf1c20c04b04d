// Compiled vector map files: opening every version and refusing damaged headers in the
// system's words, the blocks the reader only consumes, levels and cells through the shared
// cache, and the cache's eviction and holding across threads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "TdibVect_support.h"
#include "mpvf_support.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// Writes one cell holding a single road, "Main St", with E as encoding and F as cell format. The
// road starts at x, so cells made with different x have different bytes. It returns a value and so
// cannot use ASSERT: a failed write is reported here and the caller still gets the empty string.
std::string Celda_File(int E, int F, float x) {
  celdas_test::Capas c;
  TDibVect d;
  celdas_test::Llena(d, {{1, TPolilineaFast::LINEA, {{x, 10}, {x + 100, 500}}, "Main St"}});
  DString e;
  std::string r = celdas_test::Escribe(d, c.capas, E, F, e);
  EXPECT_FALSE(r.empty()) << e.c_str();
  return r;
}

// Members are destroyed in reverse order, so the map goes before the temporary folder that holds
// its file.
struct Abierto {
  TempDir dir;
  std::unique_ptr<TMapaVectorialFast> m{new TMapaVectorialFast(nullptr)};
  TPolilineaCoords borde{nullptr};
  DString error;
  // Writes the description d as m.mpvf and opens it. The datum table has to be loaded first. With
  // solo set, the table test below checks only the result and the message, not the levels. The
  // text in previo is put in the error string beforehand, to show whether a refusal adds to it or
  // replaces it.
  bool Abre(const mpvf_test::Mapa& d, bool solo = false, const char* previo = "") {
    Carga_Tabla_Datums();
    WriteFile(dir.file("m.mpvf"), mpvf_test::Escribe(d));
    error = previo;
    return m->Lee_Cabecera(TStringNomFitx(dir.file("m.mpvf").c_str()), error, nullptr, &borde, solo);
  }
};

// Each row changes one thing in a valid map and gives the exact message expected. The limits come
// in pairs: version 3 is refused and 4 opens, 101 directory entries are refused and 100 open. Only
// the version 27 message keeps the "before:" prefix; the other refusals replace it.
TEST(MapaVectorialFastFichero, VersionsAndDamagedHeaders) {
  // Looked up the same way as the expected datum message, so the comparison holds whether a
  // language file or the default English text is in use.
  const std::string e49 = Texto_Idioma("DirizAVE", 49, "This file needs a newer version of the program").c_str();
  struct Case {
    const char* nombre;
    void (*cambia)(mpvf_test::Mapa&);
    bool solo;
    bool ok;
    std::string error;
  } cases[] = {
      {"v3", [](mpvf_test::Mapa& m) { m.v = 3; }, false, false, "Old version mpvf file (3)"},
      {"v27", [](mpvf_test::Mapa& m) { m.v = 27; }, false, false, "before:" + e49 + " (27,26)"},
      {"v1001", [](mpvf_test::Mapa& m) { m.v = 1001; }, true, false, "Wrong File Header, the file is corrupted. "},
      {"nl101", [](mpvf_test::Mapa& m) { m.nl = 101; }, false, false, "Wrong File Header, the file is corrupted. "},
      {"nl100", [](mpvf_test::Mapa& m) { m.nl = 100; }, false, true, ""},
      {"border2", [](mpvf_test::Mapa& m) { m.bordes = 2; }, true, false, "Map border inconsistent"},
      {"datum", [](mpvf_test::Mapa& m) { m.datum = "Nowhere 1900"; }, false, false,
       std::string(Texto_Idioma("DirizAVE", 56, "Unknown datum:").c_str()) + " Nowhere 1900"},
      // Cells divide the extent: an empty, reversed, endless or absurdly large one is no map.
      {"extent inf", [](mpvf_test::Mapa& m) { m.xy[0] = -INFINITY; }, true, false,
       "Wrong File Header, the file is corrupted.  (extent)"},
      {"extent 1e29", [](mpvf_test::Mapa& m) { m.xy[2] = 1e29; }, true, false,
       "Wrong File Header, the file is corrupted.  (extent)"},
      {"extent reversed", [](mpvf_test::Mapa& m) { m.xy[3] = m.xy[1]; }, true, false,
       "Wrong File Header, the file is corrupted.  (extent)"},
      {"enciphered", [](mpvf_test::Mapa& m) { m.v = 21, m.num_mapa = 5; }, false, false,
       "Enciphered maps cannot be read (map 5)"},
      {"layers", [](mpvf_test::Mapa& m) { m.version_capas = 3; }, false, false, "Wrong layer block in the map"},
      {"coordinate bits", [](mpvf_test::Mapa& m) { m.niveles[0].bits = 42; }, false, false,
       "Wrong File Header, the file is corrupted. "},
      {"cells beyond the file", [](mpvf_test::Mapa& m) { m.niveles[0].nx_cabecera = 1 << 30; }, false, false,
       "Wrong File Header, the file is corrupted. "},
      {"v4", [](mpvf_test::Mapa& m) { m.v = 4; }, false, true, ""},
      {"v8 header", [](mpvf_test::Mapa& m) { m.v = 8; }, true, true, ""},
      {"v13", [](mpvf_test::Mapa& m) { m.v = 13; }, false, true, ""},
      {"v22 index", [](mpvf_test::Mapa& m) { m.v = 22, m.indice = 1; }, false, true, ""},
      {"v22 index of 2^30 areas", [](mpvf_test::Mapa& m) { m.v = 22, m.indice = 1, m.bytes_indice[28] = 0x40; }, false,
       false, "Error Reading the geocodes index err8 counts"},
      {"v22 index version 9", [](mpvf_test::Mapa& m) { m.v = 22, m.indice = 1, m.bytes_indice[0] = 9; }, false,
       false, "Error Reading the geocodes index err2 9,8"},
  };
  for (const Case& c : cases) {
    mpvf_test::Mapa d;
    c.cambia(d);
    Abierto a;
    EXPECT_EQ(a.Abre(d, c.solo, "before:"), c.ok) << c.nombre;
    if (!c.ok && !c.error.empty()) {
      EXPECT_EQ(a.error.c_str(), c.error) << c.nombre;
    }
    // Even the row with 100 directory entries ends with one level, since GetNiveles counts the
    // levels kept and not the entries declared.
    if (c.ok && !c.solo) {
      EXPECT_EQ(a.m->GetNiveles(), 1) << c.nombre;
    }
  }
}

// Cuts the file at 0, 7, 14 and so on, always short of its full size, so no prefix may open and
// each refusal must carry some message.
TEST(MapaVectorialFastFichero, TruncatedFilesAreRefusedAtEveryLength) {
  mpvf_test::Mapa d;
  // The network, the address index and the icon pack are switched on so that cuts fall inside
  // those blocks too, not just in the header and the levels.
  d.red_valida = true;
  d.indice = 2;
  d.bytes_iconos = "PK";
  const std::string todo = mpvf_test::Escribe(d);
  TempDir dir;
  // Sends the per-user cache to the test's folder, because opening a map with an icon pack writes
  // the pack there.
  mpvf_test::CacheUsuario cache_usuario(dir.path());
  Carga_Tabla_Datums();
  for (size_t n = 0; n < todo.size(); n += 7) {
    WriteFile(dir.file("t.mpvf"), todo.substr(0, n));
    TMapaVectorialFast m(nullptr);
    DString e;
    EXPECT_FALSE(m.Lee_Cabecera(TStringNomFitx(dir.file("t.mpvf").c_str()), e, nullptr, nullptr, false)) << n;
    EXPECT_GT(e.strlen(), 0) << n;
  }
}

TEST(MapaVectorialFastFichero, HeaderFieldsBlocksAndCountries) {
  TempDir cache;
  mpvf_test::CacheUsuario cache_usuario(cache.path());
  mpvf_test::Mapa d;
  d.id_int = 64;
  d.red_valida = true;
  d.indice = 2;
  // The folder part of this name must be dropped: the pack is expected below as escape.zip inside
  // the symbols folder.
  d.iconos = "../../escape";
  d.bytes_iconos = "PKicons";
  d.bordes = 1;
  d.niveles = {mpvf_test::Nivel(), mpvf_test::Nivel(), mpvf_test::Nivel()};
  d.niveles[1].vacio = true;
  d.niveles[2].escala = 400.3;
  Abierto a;
  ASSERT_TRUE(a.Abre(d)) << a.error.c_str();
  TMapaVectorialFast& m = *a.m;
  EXPECT_STREQ(m.titulo.c_str(), "Title");
  EXPECT_EQ(m.id_internacional, 1);
  EXPECT_EQ(m.codepage, 1252);
  EXPECT_EQ(a.borde.Numero_Puntos(), 3);
  // The network block is read lazily: its header and cell table, the cell when asked for.
  EXPECT_TRUE(m.HayInfoRed());
  TRedMapa* red = m.GetRedesMapa()->GetRedFastTrack();
  EXPECT_EQ(red->NumCeldas(), 1);
  // The cell is still unread here. The node search on the next line is what brings it in, so the
  // order of these two checks matters.
  EXPECT_FALSE(red->Contenido(0));
  EXPECT_EQ(red->Busca_Tramo_entre_Nodos(0, 1, 0), 1);
  EXPECT_EQ(red->id_internacional[0], 1);
  ASSERT_TRUE(m.indice);  // an index with no entries answers no address
  EXPECT_FALSE(m.HayInfoGeocoding());
  EXPECT_EQ(m.indice->longitud, (int64_t)mpvf_test::Indice_Vacio().size() + 8);
  ASSERT_TRUE(m.GetCapas()->Busca(1));
  EXPECT_TRUE(m.GetCapas()->Busca(1)->apta_routing);
  // An empty directory entry: the next level keeps its number and takes the free place.
  ASSERT_EQ(m.GetNiveles(), 2);
  EXPECT_EQ(m.Nivel(1)->nivel, 2);
  EXPECT_FLOAT_EQ((float)m.Nivel(1)->escala, 400.3f);
  // The last level has scale 400.3, and the far zoom comes back as the whole number 400.
  EXPECT_EQ(m.GetFarZoomLevel(), 400);
  TRectCoord r;
  ASSERT_TRUE(m.Incre_Extremos(r));
  // The extent is stored projected and converted back to degrees here, hence a tolerance of a
  // thousandth of a degree, about 100 m in latitude.
  EXPECT_NEAR(r.extremo_ne.coord(-1).Lat(), 42, 1e-3);
  EXPECT_NEAR(r.extremo_sw.coord(-1).Lon(), 2, 1e-3);
  // The icon pack goes, by its base name only, into the per-user symbols cache.
  const std::string iconos = cache.file("Varnoxis/symbols/escape.zip");
  EXPECT_EQ(ReadFile(iconos), "PKicons");
  EXPECT_STREQ(m.ruta_iconos.c_str(), iconos.c_str());
  // Countries follow the map language.
  ASSERT_EQ(m.paises2.size(), 1u);
  EXPECT_STREQ(m.paises2[0].c_str(), "Spain");
  m.SetLanguage("Catalan");
  ASSERT_EQ(m.paises2.size(), 1u);
  // paises keeps the name as the map gives it, while paises2 holds the translation and is rebuilt
  // when the language changes. It must be replaced and not appended to, so its size stays 1.
  EXPECT_STREQ(m.paises[0].c_str(), "Spain");
  EXPECT_STREQ(m.paises2[0].c_str(), "Espanya");
  // A larger pack already there is left alone.
  WriteFile(iconos, "PKicons-newer");
  // A second map in its own folder but with the same user cache. Its pack has 7 bytes against the
  // 13 now on disk, so the file must stay as it is.
  Abierto b;
  ASSERT_TRUE(b.Abre(d)) << b.error.c_str();
  EXPECT_EQ(ReadFile(iconos), "PKicons-newer");
}

TEST(MapaVectorialFastFichero, OlderMapsTakeTheirBorderFromTheBorderFile) {
  Abierto a;
  // The datum table's first load points the program folder at the data folder: load it
  // before the program folder moves to the test's.
  Carga_Tabla_Datums();
  // The program folder is global to the process, so it is kept here and put back at the end. The
  // checks in between are EXPECT, so a failing one does not skip the restore.
  const DString programa = TStringNomFitx::Ret_Path_Exe();
  TStringNomFitx::Set_this_Path_Exe(a.dir.file("varnoxis").c_str());
  mpvf_test::Escritor w;
  // The file starts with two integers, the second being the number of maps, then a pair of map
  // number and byte position for each. That makes 4 + 4 + 8 + 8 = 24 bytes, so map 4's position,
  // 24, is where its point count comes next, followed by longitude and latitude pairs.
  w.N<int32_t>(0);
  w.N<int32_t>(2);
  w.N<int32_t>(9), w.N<int32_t>(1000);  // another map; its position is never visited
  w.N<int32_t>(4), w.N<int32_t>(24);
  w.N<int32_t>(3);
  for (double d : {2.0, 41.0, 3.0, 41.0, 3.0, 42.0}) w.N(d);
  WriteFile(a.dir.file("borders.dat"), w.b);
  mpvf_test::Mapa d;
  d.v = 20;
  // This number selects the entry in borders.dat; the version 20 map written here takes its border
  // from there.
  d.num_mapa = 4;
  EXPECT_TRUE(a.Abre(d, true)) << a.error.c_str();
  EXPECT_EQ(a.borde.Numero_Puntos(), 3);
  EXPECT_EQ(a.m->num_mapa, 4);
  TPolilineaCoords otro(nullptr);
  // Empties the border so that the three points counted after the full open can only come from
  // that open.
  a.borde = otro;
  EXPECT_TRUE(a.Abre(d, false)) << a.error.c_str();
  EXPECT_EQ(a.borde.Numero_Puntos(), 3);
  TStringNomFitx::Set_this_Path_Exe((std::string(programa.c_str()) + "/varnoxis").c_str());
}

// Runs each of three cell formats with each of three encodings. The file version goes with the
// format: 16 for format 10, 23 for 13 and 26 for 15.
TEST(MapaVectorialFastFichero, CellsThroughTheCache) {
  TCacheCeldas_MPVF& cache = *TMapaVectorialFast::GetCache();
  for (int F : {10, 13, 15}) {
    for (int E : {0, 1, 2}) {
      mpvf_test::Mapa d;
      d.v = F == 15 ? 26 : F == 13 ? 23 : 16;
      d.E = E;
      // Cells go row by row in a 2 x 2 level, so (0, 1) is the one written with x = 100 and (1, 1)
      // is the one that cannot be decoded.
      d.niveles[0].celdas = {Celda_File(E, F, 0), Celda_File(E, F, 100), Celda_File(E, F, 200), "\x01garbage"};
      Abierto a;
      ASSERT_TRUE(a.Abre(d)) << a.error.c_str();
      TMapaVectorialFast& m = *a.m;
      {
        // The blocker holds the cell while it is in scope. The inner block ends the hold before
        // the hint is asked for, so the hint has to find the cell in the cache by itself.
        TBlockerCelda b;
        TCeldaMapaVectFast* c = m.Celda_Cache(0, 0, 1, b);
        ASSERT_TRUE(c) << F << " " << E;
        ASSERT_EQ(c->dib.NumPolilineas(), 1);
        EXPECT_STREQ(c->dib.NombrePolilinea(0), "Main St");
        EXPECT_EQ(b.Celda(), c);
      }
      // Baseline for the rest of the loop body: hints, repeated requests and out-of-range cells
      // must leave the load count here, and only the undecodable cell raises it.
      const int cargas = cache.Cargas();
      DString hint;
      // The low 32 bits of the identifier are the polyline and the high 32 bits the cell, with its
      // row in the upper 16 of those and its column in the lower 16.
      m.Hint_Elemento(hint, (1LL << 32) | 0, nullptr, 0);  // cell (0, 1), polyline 0, level 0
      EXPECT_STREQ(hint.c_str(), "Main St");
      if (F == 15 && E == 2) {
        // Developer mode adds the layer and the speed to the hint. The hook is global, so it is
        // taken off again after the check.
        Enlaza_Modo_Desarrollador([] { return true; });
        {
          TBlockerCelda b;
          // Changes the cached cell itself, not the file. The next hint shows 9 as 45Km/h, which
          // proves it reads the shared cell in memory.
          m.Celda_Cache(0, 0, 1, b)->dib.Poli(0).SetSpeed(9);
        }
        m.Hint_Elemento(hint, (1LL << 32) | 0, nullptr, 0);
        EXPECT_STREQ(hint.c_str(), "Main St\r\nroads  45Km/h");
        Enlaza_Modo_Desarrollador(nullptr);
      }
      // The hint must not load a missing cell. It also has to clear the string, which still holds
      // the text of the previous answer.
      m.Hint_Elemento(hint, (1LL << 16 << 32) | 0, nullptr, 0);  // row 1: not cached
      EXPECT_STREQ(hint.c_str(), "");
      TBlockerCelda b;
      EXPECT_TRUE(m.Celda_Cache(0, 0, 1, b));  // cached: no load
      EXPECT_GT(m.Memoria_Usada_Cache(), 0);
      EXPECT_EQ(cache.Cargas(), cargas);
      EXPECT_FALSE(m.Celda_Cache(0, 2, 0, b));   // row NY
      EXPECT_FALSE(m.Celda_Cache(0, 0, -1, b));  // column -1
      EXPECT_EQ(cache.Cargas(), cargas);
      // A cell that does not decode is not kept: each request reads it again.
      EXPECT_FALSE(m.Celda_Cache(0, 1, 1, b));
      EXPECT_FALSE(m.Celda_Cache(0, 1, 1, b));
      EXPECT_EQ(cache.Cargas(), cargas + 2);
    }
  }
  EXPECT_EQ(cache.Numero(), 0);  // closed maps leave no cells behind
}

// Cells without a file: each cell's point count tells its place.
class MapaCache : public TMapaVectorialFast {
 public:
  explicit MapaCache(int n) : TMapaVectorialFast(nullptr) {
    TLevelVectorialFast& l = Anyade_Nivel();
    l.celdas_x = l.celdas_y = n;
  }
  using TMapaVectorialFast::Lee_Celda_Disk;
  // Stands in for the disk read and stamps the cell with its place: row 10, column 1 gives 10001.
  // The stamps are unique while columns stay below 1000. The counter is atomic because several
  // threads load at once.
  bool Lee_Celda_Disk(TCeldaMapaVectFast* c, TLevelVectorialFast*, int fila, int columna) override {
    lecturas++;
    c->dib.num_punts = fila * 1000 + columna;
    return true;
  }
  // Asks the shared cache directly for a cell of the only level; b holds it until it is destroyed
  // or reused.
  TCeldaMapaVectFast* Carga(int fila, int columna, TBlockerCelda& b) {
    return CacheCeldasMPVF->Busca_o_Crea(fichero, Nivel(0), fila, columna, b);
  }
  std::atomic<int> lecturas{0};
};

TEST(MapaVectorialFastFichero, CacheEvictsTheLeastRecentlyUsedUnheldCell) {
  TCacheCeldas_MPVF& cache = *TMapaVectorialFast::GetCache();
  // The cache is shared by every map in the process, so the exact counts below need it empty at
  // the start.
  ASSERT_EQ(cache.Numero(), 0);
  {
    MapaCache m(30);
    // Fills cells (0, 0) to (6, 19) and releases each one at once. Row 10 stays unused, so the
    // loads from it below are new cells.
    for (int i = 0; i < 200; i++) {
      TBlockerCelda b;
      ASSERT_TRUE(m.Carga(i / 30, i % 30, b));
    }
    EXPECT_EQ(cache.Numero(), 200);
    {
      TBlockerCelda b;
      m.Carga(10, 0, b);  // 200 cached: nothing removed
    }
    EXPECT_EQ(cache.Numero(), 201);
    {
      TBlockerCelda b;
      // Without this fetch (0, 0) would be the oldest cell and the next load would remove it; now
      // (0, 1) is the oldest.
      EXPECT_TRUE(cache.Busca(m.Nivel(0), 0, 0, b));  // fetched again: a new stamp
    }
    {
      TBlockerCelda b;
      // With 201 cells cached, this load has to remove one first, so the count stays at 201.
      m.Carga(10, 1, b);
    }
    EXPECT_EQ(cache.Numero(), 201);
    TBlockerCelda b;
    EXPECT_TRUE(cache.Busca(m.Nivel(0), 0, 0, b));
    EXPECT_FALSE(cache.Busca(m.Nivel(0), 0, 1, b));  // the smallest stamp went
  }
  EXPECT_EQ(cache.Numero(), 0);
  {
    // Every cell held: nothing can go, the cache grows past 201.
    MapaCache m(30);
    // Declared after the map, so the holders are gone before the map and its cells are, even when
    // an ASSERT leaves early.
    std::vector<std::unique_ptr<TBlockerCelda>> held;
    for (int i = 0; i < 202; i++) {
      held.emplace_back(new TBlockerCelda);
      ASSERT_TRUE(m.Carga(i / 30, i % 30, *held.back()));
    }
    EXPECT_EQ(cache.Numero(), 202);
    // Makes all 202 cells removable. The next load then takes one out and puts one in, which
    // leaves 202 again.
    held.clear();
    TBlockerCelda b;
    m.Carga(20, 0, b);
    EXPECT_EQ(cache.Numero(), 202);  // one removal per load
  }
  EXPECT_EQ(cache.Numero(), 0);
}

// The two maps have 1250 cells between them and the cache settles near 201, so the threads keep
// evicting each other's cells.
TEST(MapaVectorialFastFichero, FourThreadsTwoMaps) {
  MapaCache a(25), b(25);
  // The threads only raise this flag; the test thread checks it after joining them.
  std::atomic<bool> mal{false};
  std::vector<std::thread> hilos;
  for (int t = 0; t < 4; t++) {
    hilos.emplace_back([&, t] {
      // A fixed seed for each thread makes its sequence of cells the same in every run, though the
      // interleaving still varies.
      unsigned s = 1234 + t;
      for (int i = 0; i < 3000; i++) {
        s = s * 1103515245u + 12345u;
        MapaCache& m = (s >> 8) & 1 ? a : b;
        const int fila = (s >> 10) % 25, col = (s >> 16) % 25;
        TBlockerCelda bl;
        TCeldaMapaVectFast* c = m.Carga(fila, col, bl);
        // While bl holds the cell, no other thread may evict it or refill it for another place. A
        // wrong stamp or a hold count below 1 would show that happening.
        if (!c || c->dib.num_punts != fila * 1000 + col || c->Bloqueos() < 1) mal = true;
      }
    });
  }
  for (auto& h : hilos) h.join();
  EXPECT_FALSE(mal);
  // Each thread can hold one cell that cannot be removed, so the count may pass 201 by up to four.
  EXPECT_LE(TMapaVectorialFast::GetCache()->Numero(), 201 + 4);
}

TEST(MapaVectorialFastFichero, ReplacedPickIsHandedToTheReferenceCleanUp) {
  // Static because the clean-up hook is a lambda without captures, which cannot reach an ordinary
  // local variable.
  static std::vector<TElementoGPS*> liberados;
  TMapaVectorialFast m(nullptr);
  auto* a = new TPolilineaCoords(nullptr);
  auto* b = new TPolilineaCoords(nullptr);
  m.Pon_Picado(a);
  m.Pon_Picado(b);  // unbound: a stays alive while the map does
  EXPECT_EQ(m.Picado(), b);
  // From here on a replaced pick goes to this function, which deletes it. The first pick was
  // replaced before the hook was set, so it never reaches the list.
  TMapaVectorialFast::Enlaza_Libera_Referencias([](TElementoGPS* e) {
    liberados.push_back(e);
    delete e;
  });
  m.Pon_Picado(new TPolilineaCoords(nullptr));
  ASSERT_EQ(liberados.size(), 1u);
  EXPECT_EQ(liberados[0], b);
  // Setting no pick also counts as a replacement, so the third polyline is handed over as well.
  m.Pon_Picado(nullptr);
  EXPECT_EQ(liberados.size(), 2u);
  TMapaVectorialFast::Enlaza_Libera_Referencias(nullptr);
}

}  // namespace

// The progress window is refreshed when the networks and the levels are reached; the step
// text then names the part being read.
TEST(MapaVectorialFastFichero, TheOpenShowsItsStepsOnTheMonitor) {
  DiccionarioPrueba dic;
  // The program links the engine's texts to the dictionary when it starts.
  Enlaza_Textos_Idioma([](const char* seccion, int n, DString& t) {
    // Returns false when the dictionary lacks the section, and leaves t untouched in that case.
    const auto* s = PtrIdiomaDef->Seccion_Nombre(seccion);
    if (s) t = (*s)[n].c_str();
    return s != nullptr;
  });
  struct Monitor : TMonitorProc {
    // Runs on each refresh and keeps the step text of that moment, so the list also shows the
    // order of the steps.
    void Actu() override { vistos.push_back(str_paso.Texto().c_str()); }
    std::vector<std::string> vistos;
  } monitor;
  mpvf_test::Mapa d;
  d.red_valida = true;
  d.indice = 2;
  Abierto a;
  // Done by hand because Abre passes no monitor.
  Carga_Tabla_Datums();
  WriteFile(a.dir.file("m.mpvf"), mpvf_test::Escribe(d));
  ASSERT_TRUE(a.m->Lee_Cabecera(TStringNomFitx(a.dir.file("m.mpvf").c_str()), a.error, &monitor, &a.borde, false))
      << a.error.c_str();
  EXPECT_EQ(monitor.vistos, (std::vector<std::string>{"Reading the road networks", "Reading the levels"}));
  for (int n : {217, 219}) EXPECT_STRNE(Texto_Idioma("Mapas", n).c_str(), "") << n;
  // The hook is global and must not outlive the dictionary, which is local to this test.
  Enlaza_Textos_Idioma(nullptr);
}

// A raster beside the map is taken along, even when it cannot be read.
TEST(MapaVectorialFastFichero, CompanionRasterBesideTheMap) {
  for (bool con : {false, true}) {
    Abierto a;
    // The raster has to be there before the open, which looks for the map's base name with the
    // rmapf extension.
    if (con) WriteFile(a.dir.file("m.rmapf"), "not an image");
    ASSERT_TRUE(a.Abre(mpvf_test::Mapa())) << a.error.c_str();
    EXPECT_EQ(a.m->raster != nullptr, con);
    EXPECT_EQ(a.m->edificios, con ? 1 : 0);
  }
}
