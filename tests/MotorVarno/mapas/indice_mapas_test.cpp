// The map catalogue: builds over a fixture tree (IMP with its picture, OziExplorer MAP, track,
// waypoint and GPX files), the index file and its reuse, the 60-second date rule, another
// language, symbolic-link loops, damaged index files, and the best map and best DEM rules.
#include "MotorVarno/mapas/indice_mapas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "support/TestSupport.h"

namespace {

// Lines logged by the catalogue while Registra is linked. The tests read them to tell a reused
// index from a folder scan, and clear them when they need to look at one build alone.
std::vector<std::string> registro_Mapas;
void Registra(const char* t) { registro_Mapas.push_back(t); }

// Longitude comes first, latitude second, as in TPuntoGrados.
TPuntoCoord Grados_Mapas(double lon, double lat) {
  TPuntoCoordE e;
  e = TPuntoGrados(lon, lat);
  return e.coord(-1);
}

// A track, route or waypoint file of the tests: its first "lon lat" pair after "@" is its extent.
class TObjPrueba : public TElementoGPS {
 public:
  TObjPrueba(int tipo, TElementoGPS* p) : TElementoGPS(tipo, p) {}
  // Fails when the text has no "@" or fewer than two numbers after it. "H track\n@ 2.05 41.05"
  // gives lon 2.05 and lat 41.05.
  bool Lee(const TStringNomFitx& f, DString&, TMonitorProc*) override {
    std::string t = varno_test::ReadFile(f.c_str());
    size_t a = t.find('@');
    return a != std::string::npos && std::sscanf(t.c_str() + a + 1, "%lf %lf", &lon, &lat) == 2;
  }
  // Sets r instead of growing it: the extent is a box of 0.01 degrees whose south-west corner is
  // the point read by Lee, so x.trk covers 2.05 to 2.06 east and 41.05 to 41.06 north.
  bool Incre_Extremos(TRectCoord& r) override {
    r = TRectCoord(Grados_Mapas(lon, lat), Grados_Mapas(lon + 0.01, lat + 0.01));
    return true;
  }
  double lon = 0, lat = 0;
};

class TFabricaPrueba_Mapas : public TFabricaElementosGPS {
 public:
  TElementoGPS* CreaElementoGPS(int tipo, TElementoGPS* padre) override { return new TObjPrueba(tipo, padre); }
};

// Classifies by extension alone; GPX counts as a track. Everything else returns -1, including the
// fixture's relieve.hdr, which is nevertheless expected in ListaDems.
int Tipo(const TStringNomFitx& f, int, int) {
  if (f.es_extension("imp") || f.es_extension("map")) return TIPO_OBJ_MAPA;
  if (f.es_extension("trk") || f.es_extension("gpx")) return TIPO_OBJ_TRACK;
  if (f.es_extension("wpt")) return TIPO_OBJ_BALIZAS;
  return -1;
}

// The picture is named pic.png, so it must lie beside the .map file. Three points not in one line
// tie pixels to degrees and minutes: pixel 20,40 is 40 deg 30 min N, 3 deg 42 min W, or 40.5,
// -3.7. That is far from a.imp at 2 E, 41 N, so the two maps cannot be confused in a search by
// point.
const char* const kOzi =
    "OziExplorer Map Data File Version 2.2\r\npic.png\r\npic.png\r\n1 ,Map Code,\r\n"
    "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\n"
    "Reserved 2\r\nMagnetic Variation,,,E\r\n"
    "Map Projection,(UTM) Universal Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n"
    "Point01,xy,20,40,   in, deg,40,30.000,N,003,42.000,W, grid,30,,,N\r\n"
    "Point02,xy,180,60,   in, deg,40,29.000,N,003,30.000,W, grid,30,,,N\r\n"
    "Point03,xy,100,140,   in, deg,40,25.000,N,003,36.000,W, grid,30,,,N\r\n";

// Shifts the modification time relative to its present value and leaves the access time alone. A
// failed ASSERT leaves this helper, not the calling test.
void Mueve_Fecha(const std::string& f, long segundos) {
  struct stat st;
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  struct utimbuf u {st.st_atime, (time_t)(st.st_mtime + segundos)};
  ASSERT_EQ(utime(f.c_str(), &u), 0);
}

// Runs the catalogue against a private folder tree. Config, the application data path and the
// linked hooks are global, so whatever SetUp changes in them has to be put back by TearDown, or
// later tests would inherit it.
class IndiceMapas : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    registro_Mapas.clear();
    Enlaza_Log_Indice(Registra);
    // The factory and the services are members of the fixture and are linked by address, which is
    // why TearDown unlinks them before the object is destroyed.
    Enlaza_Fabrica_Capas_Mapa(&fabrica);
    Enlaza_Servicios_Archivos(&servicio);
    app_antes = TStringNomFitx::Ret_Path_AppData();
    // The index file is written below the application data path, so moving that path keeps the
    // tests away from a real catalogue. Fichero() must name the same place.
    TStringNomFitx::Set_this_Path_de_AppData((dir.path() + "/appdata/").c_str());
    mkdir((dir.path() + "/appdata").c_str(), 0755);
    mapas = dir.file("maps");
    trks = dir.file("tracks");
    mkdir(mapas.c_str(), 0755);
    mkdir(trks.c_str(), 0755);
    // The order Maps2, Vuelos, Balizas, Rutas is also the order of the array in TearDown;
    // guardados is matched by position, so both lists have to change together.
    for (TConfigDirs* d : {&Config.directorios.Maps2, &Config.directorios.Vuelos, &Config.directorios.Balizas, &Config.directorios.Rutas})
      guardados.push_back(d->texto.Get().c_str());
    idioma = Config.general.num_idioma.Get();
    intervalo = Config.mapa.Scan_forMaps_Interval.ReadValT();
    siguiente = Config.mapa.Scan_forMaps_NextTime.Get();
    ultima = Config.mapa.LastTime_Scan_forMaps.ReadValT();
    otros = Config.general.Scan_Trks_Wpts_Rtes.Get();
    Config.directorios.Maps2.texto = mapas.c_str();
    // Assigning the text alone does not finish the change: Init follows each new text here and in
    // TearDown.
    Config.directorios.Maps2.Init(true);
    // Tracks, waypoints and routes share one folder. Its three files must still give three
    // entries, not nine.
    for (TConfigDirs* d : {&Config.directorios.Vuelos, &Config.directorios.Balizas, &Config.directorios.Rutas}) {
      d->texto = trks.c_str();
      d->Init(true);
    }
    // The long interval and the cleared mark keep a scan from falling due by itself, so a second
    // Crea_Indice(&m, false) is free to reuse the index.
    Config.mapa.Scan_forMaps_Interval = TDifTemps(86400);
    Config.mapa.Scan_forMaps_NextTime = false;
    Config.general.Scan_Trks_Wpts_Rtes = true;
  }
  void TearDown() override {
    Enlaza_Log_Indice(nullptr);
    Enlaza_Fabrica_Capas_Mapa(nullptr);
    Enlaza_Servicios_Archivos(nullptr);
    TConfigDirs* d[4] = {&Config.directorios.Maps2, &Config.directorios.Vuelos, &Config.directorios.Balizas, &Config.directorios.Rutas};
    for (int i = 0; i < 4; i++) {
      d[i]->texto = guardados[i].c_str();
      d[i]->Init(true);
    }
    Config.general.num_idioma = idioma;
    Config.mapa.Scan_forMaps_Interval = intervalo;
    Config.mapa.Scan_forMaps_NextTime = siguiente;
    Config.mapa.LastTime_Scan_forMaps = ultima;
    Config.general.Scan_Trks_Wpts_Rtes = otros;
    TStringNomFitx::Set_this_Path_de_AppData(app_antes.c_str());
  }
  // Lays out two maps, three track, GPX or waypoint files and one DEM. The DEM spans 100 x 0.001 =
  // 0.1 degrees from 2.0 E and 120 x 0.001 = 0.12 degrees down from 41.1 N, so the point 2.05,
  // 41.05 lies in it as well as in a.imp. Just its header is written, with no heights beside it,
  // because cataloguing must not need them.
  void Fixture() {
    ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/a.imp", "a.png", 2.0, 41.0), "");
    mkdir((mapas + "/ozi").c_str(), 0755);
    ASSERT_TRUE(mapa_prueba::Escribe_Imagen(mapas + "/ozi/pic.png"));
    varno_test::WriteFile(mapas + "/ozi/b.map", kOzi);
    varno_test::WriteFile(trks + "/x.trk", "H track\n@ 2.05 41.05\n");
    varno_test::WriteFile(trks + "/y.gpx", "<gpx> @ 3 42 </gpx>\n");
    varno_test::WriteFile(trks + "/z.wpt", "W @ 4 43\n");
    varno_test::WriteFile(mapas + "/relieve.hdr",
                          "BYTEORDER I\nNROWS 120\nNCOLS 100\nULXMAP 2.0\nULYMAP 41.1\nXDIM 0.001\nYDIM 0.001\n");
  }
  // Counts the log lines of the step that writes the index, which is narrower than counting scans:
  // a scan that finds nothing new to write does not add to it.
  int Escaneos() const {
    int n = 0;
    for (auto& l : registro_Mapas) n += l.find("Guarda_Fichero_Indice-6") != std::string::npos;
    return n;
  }
  bool Log_Con(const std::string& t) const { return !registro_Mapas.empty() && registro_Mapas.back().find(t) != std::string::npos; }
  std::string Fichero() const { return dir.path() + "/appdata/indexmap.dat"; }

  varno_test::TempDir dir;
  std::string mapas, trks, app_antes;
  std::vector<std::string> guardados;
  int idioma = 0;
  TDifTemps intervalo;
  bool siguiente = false, otros = true;
  TTemps ultima;
  TFabricaPrueba_Mapas fabrica;
  // The type callback is the single service supplied; the other three stay null.
  TServiciosArchivos servicio{Tipo, nullptr, nullptr, nullptr};
};

TEST_F(IndiceMapas, FirstBuildScansSecondReadsTheIndexOnly) {
  Fixture();
  {
    // The header is read on its own first, so that a wrong DEM count further down points at the
    // catalogue and not at the header reader.
    TDemIndex d(nullptr);
    DString e;
    ASSERT_TRUE(d.LeeSinAlturas((mapas + "/relieve.hdr").c_str(), e)) << e.c_str();
    EXPECT_EQ(d.Columnas, 100);
    EXPECT_EQ(d.Filas, 120);
  }
  TMonitorProc m;
  {
    TIndiceMapas ind(nullptr);
    // With false the index file is used when it can be; true asks for a scan of the folders
    // whatever the index says.
    ASSERT_TRUE(ind.Crea_Indice(&m, false));
    ASSERT_FALSE(registro_Mapas.empty());
    // No index yet is a first run, not a failure.
    EXPECT_NE(registro_Mapas[0].find("indexmap.dat  not there yet"), std::string::npos) << registro_Mapas[0];
    EXPECT_EQ(registro_Mapas[0].find("FAILS"), std::string::npos) << registro_Mapas[0];
    ASSERT_EQ(ind.ListaMapas.Numero(), 2);
    EXPECT_STREQ(ind.ListaMapas[0].nombre.nom_fitx_ext().c_str(), "a.imp");
    EXPECT_STREQ(ind.ListaMapas[1].nombre.nom_fitx_ext().c_str(), "b.map");
    EXPECT_EQ(ind.ListaMapas[0].tipo, 21);
    EXPECT_FALSE(ind.ListaMapas[0].IsVisible());
    ASSERT_EQ(ind.ListaObjetos.Numero(), 3);
    ASSERT_EQ(ind.ListaDems.Numero(), 1);
    // The middle latitude is 41.1 - 0.12 / 2 = 41.04. A cell of 0.001 degrees is 111.32 m from
    // north to south and about 83.96 m from east to west there, so the mean is near 97.6 m.
    EXPECT_NEAR(ind.ListaDems[0].CeldaMedia, 0.001 * 111320 * (1 + std::cos(41.04 * M_PI / 180)) / 2, 1);
    EXPECT_EQ(ind.Busca_Mejor_DEM(Grados_Mapas(2.05, 41.05)), 0);
    EXPECT_TRUE(ind.IndiceAlDia);
    EXPECT_EQ(Escaneos(), 1);
    EXPECT_TRUE(ind.Contiene((mapas + "/a.imp").c_str()));
  }
  // A new file appears; the second start reads the index and does not scan.
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/c.imp", "c.png", 5.0, 45.0), "");
  {
    registro_Mapas.clear();
    TIndiceMapas ind(nullptr);
    ASSERT_TRUE(ind.Crea_Indice(&m, false));
    ASSERT_FALSE(registro_Mapas.empty());
    EXPECT_NE(registro_Mapas[0].find("indexmap.dat  ok"), std::string::npos) << registro_Mapas[0];
    EXPECT_EQ(Escaneos(), 0);
    // Still two: c.imp is on disk, and a third entry here would betray a scan.
    EXPECT_EQ(ind.ListaMapas.Numero(), 2);
    EXPECT_EQ(ind.ListaObjetos.Numero(), 3);
    EXPECT_EQ(ind.ListaDems.Numero(), 1);
    EXPECT_EQ(ind.Busca_Mejor_DEM(Grados_Mapas(2.05, 41.05)), 0);
    EXPECT_TRUE(ind.IndiceAlDia);
  }
  // Another language: the index is refused without a text and the folders are scanned.
  Config.general.num_idioma = 2;
  {
    registro_Mapas.clear();
    TIndiceMapas ind(nullptr);
    ASSERT_TRUE(ind.Crea_Indice(&m, false));
    EXPECT_NE(registro_Mapas[0].find(" FAILS: "), std::string::npos);
    // The scan now finds c.imp, the map that the reused index left out.
    EXPECT_EQ(ind.ListaMapas.Numero(), 3);
  }
}

// A scan takes an entry from the old index when the date of its file has barely moved, and reads
// the file again otherwise. The two cases stand on either side of the 60-second limit.
TEST_F(IndiceMapas, AFileMovedBy61SecondsIsReadAgainBy59ItIsNot) {
  Fixture();
  TMonitorProc m;
  {
    TIndiceMapas ind(nullptr);
    ASSERT_TRUE(ind.Crea_Indice(&m, false));
  }
  // Each case must start from the same index, because a scan that reads the map again may rewrite
  // the file.
  const std::string indice = varno_test::ReadFile(Fichero());
  // The same name now calibrates another place: only a re-read sees it.
  struct stat st;
  ASSERT_EQ(stat((mapas + "/a.imp").c_str(), &st), 0);
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/a.imp", "a.png", 10.0, 50.0), "");
  // u holds the times from before the rewrite. Applying them gives the new contents the old date,
  // so the shift of 59 or 61 seconds is measured from the date stored in the index.
  struct utimbuf u {st.st_atime, st.st_mtime};
  ASSERT_EQ(utime((mapas + "/a.imp").c_str(), &u), 0);
  const struct {
    long segundos;
    bool releido;
  } casos[] = {{59, false}, {61, true}};
  for (auto& c : casos) {
    SCOPED_TRACE(c.segundos);
    varno_test::WriteFile(Fichero(), indice);
    ASSERT_EQ(utime((mapas + "/a.imp").c_str(), &u), 0);
    Mueve_Fecha(mapas + "/a.imp", c.segundos);
    TIndiceMapas ind(nullptr);
    ASSERT_TRUE(ind.Crea_Indice(&m, true));
    TMapa* a = ind.BuscaChartNom((mapas + "/a.imp").c_str());
    ASSERT_NE(a, nullptr);
    // The two places exclude each other. After 59 seconds the entry still covers 2.05, 41.05 from
    // the old index; after 61 it covers 10.05, 50.05 from the file.
    EXPECT_EQ(a->Punto_Interior(Grados_Mapas(10.05, 50.05), 0), c.releido);
    EXPECT_EQ(a->Punto_Interior(Grados_Mapas(2.05, 41.05), 0), !c.releido);
  }
}

TEST_F(IndiceMapas, SymbolicLinkLoopEndsAndLinkedFoldersCount) {
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/a.imp", "a.png", 2.0, 41.0), "");
  std::string otra = dir.file("otra");
  mkdir(otra.c_str(), 0755);
  ASSERT_EQ(mapa_prueba::Escribe_IMP(otra + "/d.imp", "d.png", 3.0, 41.0), "");
  // Three links: enlace leads to a folder outside the tree, bucle leads straight back to maps, and
  // atras closes a longer loop through maps/enlace/atras. The scan has to recognise folders
  // already visited however it reaches them.
  ASSERT_EQ(symlink(otra.c_str(), (mapas + "/enlace").c_str()), 0);
  ASSERT_EQ(symlink(mapas.c_str(), (mapas + "/bucle").c_str()), 0);
  ASSERT_EQ(symlink(mapas.c_str(), (otra + "/atras").c_str()), 0);
  TMonitorProc m;
  TIndiceMapas ind(nullptr);
  ASSERT_TRUE(ind.Crea_Indice(&m, true));
  // a.imp and d.imp count once each, although the loops offer endless other paths to both.
  EXPECT_EQ(ind.ListaMapas.Numero(), 2);
  // The entry keeps the path through the link, not the path of the folder it points to.
  EXPECT_NE(ind.BuscaChartNom((mapas + "/enlace/d.imp").c_str()), nullptr);
}

TEST_F(IndiceMapas, IndependentReaderParsesTheIndexAndDamagedCopiesAreRefused) {
  Fixture();
  TMonitorProc m;
  TIndiceMapas ind(nullptr);
  // A forced build with nothing indexed yet, so the file examined below was written by this
  // object.
  ASSERT_TRUE(ind.Crea_Indice(&m, true));
  ASSERT_TRUE(ind.IndiceAlDia);
  const std::string lector = varno_test::SourceDir() + "/tests/MotorVarno/mapas/lee_indexmap.py";
  // A separate Python script parses the file, so an error made alike by the C++ writer and the C++
  // reader would still show.
  auto r = varno_test::Run(std::string(varno_test::Python()) + " " + lector + " " + Fichero());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("LANG en"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("MAP " + mapas + "/a.imp\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("MAP " + mapas + "/ozi/b.map\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("FILE 0 " + trks + "/x.trk 2.0500 41.0500"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("FILE 3 " + trks + "/z.wpt"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("DEM " + mapas + "/relieve.hdr\n"), std::string::npos) << r.output;

  const std::string bytes = varno_test::ReadFile(Fichero());
  // Parses bytes from memory into fresh lists, so neither the index on disk nor the lists held by
  // ind are the target of these damaged copies.
  auto Lee = [&](const std::string& b) {
    TFicheroQRBdatos f(mfLectura | mfBinario, b.data(), (int)b.size());
    TListasIndice l;
    DString e;
    return ind.Lee_Indice(f, l, e);
  };
  EXPECT_TRUE(Lee(bytes));
  // Every cut is a failed read, never a long loop.
  for (size_t n = 0; n < bytes.size(); n += 7) EXPECT_FALSE(Lee(bytes.substr(0, n))) << n;
  // Counts and lengths mutated to huge values.
  const size_t en_mapas = 4 + 2 + 2 + 1 + 4;  // after version, "en" and total: the map count
  // 0x7fffffff is the largest signed 32-bit value, 0xffffffff reads as -1 when signed, and 1000000
  // looks plausible but promises far more maps than the file holds. They overwrite the four bytes
  // at offset 4 + 2 + 2 + 1 + 4 = 13.
  for (uint32_t v : {0x7fffffffu, 0xffffffffu, 1000000u}) {
    std::string b = bytes;
    std::memcpy(&b[en_mapas], &v, 4);
    EXPECT_FALSE(Lee(b));
  }
  // The independent reader refuses a cut copy too.
  varno_test::WriteFile(Fichero() + ".cut", bytes.substr(0, bytes.size() - 5));
  // A non-zero exit code is enough; the text of the script's complaint is not part of the check.
  r = varno_test::Run(std::string(varno_test::Python()) + " " + lector + " " + Fichero() + ".cut");
  EXPECT_NE(r.status, 0);
  // Another version is refused.
  for (int32_t v : {12, 14}) {
    std::string b = bytes;
    std::memcpy(&b[0], &v, 4);
    EXPECT_FALSE(Lee(b));
  }
}

TEST_F(IndiceMapas, OneBuildAtATimeAndSearchesReadUnderTheLock) {
  Fixture();
  TIndiceMapas ind(nullptr);
  TMonitorProc m;
  ASSERT_TRUE(ind.Crea_Indice(&m, true));
  // A build while another runs returns at once.
  std::atomic<bool> fin{false};
  std::atomic<int> busquedas{0};
  // This thread searches without pause while the main thread rebuilds the lists. The indices
  // returned are ignored, since a build may replace the lists straight afterwards; the point is
  // that both can overlap without harm.
  std::thread lector([&] {
    while (!fin) {
      ind.Busca_Mejor_Mapa_En(Grados_Mapas(2.05, 41.05), false, 1, 1, 0);
      busquedas++;
    }
  });
  while (busquedas.load() == 0) std::this_thread::yield();
  // The builds start after the first search has finished, so the reader is known to be running
  // when the lists change.
  for (int i = 0; i < 5; i++) ASSERT_TRUE(ind.Crea_Indice(&m, true));
  // The flag must be set before join, because the reader's loop has no other end.
  fin = true;
  lector.join();
  EXPECT_GT(busquedas.load(), 0);
  EXPECT_EQ(ind.ListaMapas.Numero(), 2);
  // A second build while the first waits for the lock returns at once.
  std::unique_lock<std::shared_mutex> w = ind.Lock_Escritura();
  // w holds the write lock, so this build starts and then waits for it, leaving the building mark
  // set for as long as the test needs.
  std::thread primero([&] { ind.Crea_Indice(&m, true); });
  while (!TIndiceMapas::Construyendo()) std::this_thread::yield();
  TIndiceMapas otro(nullptr);
  // The mark is static: a build in progress in one catalogue refuses a build in another object, at
  // once and with false, instead of queueing it.
  EXPECT_FALSE(otro.Crea_Indice(&m, true));
  // The lock has to go before join; primero is waiting for it and would otherwise not end.
  w.unlock();
  primero.join();
  EXPECT_FALSE(TIndiceMapas::Construyendo());
}

TEST_F(IndiceMapas, ScanRulesForFoldersAndFileKinds) {
  // Dot and "_rtmap" sub-folders are never entered; a folder text starting with 0 is skipped.
  for (const char* sub : {"/.oculta", "/x_rtmap", "/mf", "/sub"}) mkdir((mapas + sub).c_str(), 0755);
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/.oculta/h.imp", "h.png", 2.0, 41.0), "");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/x_rtmap/r.imp", "r.png", 2.0, 41.0), "");
  // A map called mainfile.imp stands for its whole folder, so the entry expected below is "/mf"
  // and not the file inside it.
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/mf/mainfile.imp", "m.png", 2.0, 41.0), "");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/sub/s.imp", "s.png", 2.0, 41.0), "");
  std::string cero = dir.file("0mapas");
  mkdir(cero.c_str(), 0755);
  ASSERT_EQ(mapa_prueba::Escribe_IMP(cero + "/z.imp", "z.png", 2.0, 41.0), "");
  // A second calibration of a catalogued picture is not catalogued again.
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/sub/c.imp", "s.png", 3.0, 41.0, false), "");
  // The text becomes "maps;0" followed by the path of the second folder. The 0 in front of that
  // path switches the folder off, so z.imp must not be catalogued.
  Config.directorios.Maps2.texto = (mapas + ";0" + cero).c_str();
  Config.directorios.Maps2.Init(true);
  TMonitorProc m;
  std::vector<std::string> nombres;
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    SCOPED_TRACE(vuelta);
    // A new object each round, so the second one has to start from the index file left by the
    // first. The log is not cleared between rounds, which is why the count of writes must stay at
    // 1.
    TIndiceMapas ind(nullptr);
    ASSERT_TRUE(ind.Crea_Indice(&m, true));
    nombres.clear();
    for (int i = 0; i < ind.ListaMapas.Numero(); i++) nombres.push_back(ind.ListaMapas[i].nombre.c_str());
    ASSERT_EQ(nombres.size(), 2u);
    EXPECT_EQ(nombres[0], mapas + "/mf");
    // s.imp and c.imp calibrate the same s.png and the first one met is kept. The order in which a
    // folder is read is not fixed, so either name is right.
    EXPECT_TRUE(nombres[1] == mapas + "/sub/s.imp" || nombres[1] == mapas + "/sub/c.imp") << nombres[1];
    // The second scan finds every entry again and has nothing to write.
    if (vuelta == 1) EXPECT_EQ(Escaneos(), 1);
  }

  // A map added from outside the map folders is kept until the next scan.
  TIndiceMapas ind(nullptr);
  ASSERT_TRUE(ind.Crea_Indice(&m, false));
  ASSERT_TRUE(ind.IndiceAlDia);
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("fuera.imp"), "f.png", 4.0, 41.0), "");
  // The addition reaches the index file straight away: otra, a different object, finds the map
  // without any scan.
  ASSERT_TRUE(ind.Anyade_Chart_Lista_Marcos(dir.file("fuera.imp").c_str(), false));
  EXPECT_FALSE(Config.mapa.Scan_forMaps_NextTime.Get());
  TIndiceMapas otra(nullptr);
  ASSERT_TRUE(otra.Crea_Indice(&m, false));
  EXPECT_NE(otra.BuscaChartNom(dir.file("fuera.imp").c_str()), nullptr);
  // A forced scan keeps what lies in the configured folders, so the outside map drops out.
  ASSERT_TRUE(otra.Crea_Indice(&m, true));
  EXPECT_EQ(otra.BuscaChartNom(dir.file("fuera.imp").c_str()), nullptr);
  // Inside a map folder it asks for a scan at the next start; removing it rewrites the index.
  ASSERT_TRUE(otra.Anyade_Chart_Lista_Marcos((mapas + "/sub/s.imp").c_str(), false));
  EXPECT_TRUE(Config.mapa.Scan_forMaps_NextTime.Get());
  // With the mark still set, the next Crea_Indice(&m, false) would scan and could find s.imp in
  // its folder again. Clearing it makes the last check depend on the rewritten index alone.
  Config.mapa.Scan_forMaps_NextTime = false;
  // The entry is found although the case differs: "/SUB/S.IMP" removes "/sub/s.imp".
  ASSERT_TRUE(otra.Elimina_Chart((mapas + "/SUB/S.IMP").c_str()));
  TIndiceMapas tercera(nullptr);
  ASSERT_TRUE(tercera.Crea_Indice(&m, false));
  EXPECT_EQ(tercera.BuscaChartNom((mapas + "/sub/s.imp").c_str()), nullptr);
}

TEST_F(IndiceMapas, CancelledScanWritesNothingAndKeepsTheSettings) {
  Fixture();
  Config.mapa.Scan_forMaps_NextTime = true;
  TTemps antes(2001, 2, 3, 4, 5, 6);
  Config.mapa.LastTime_Scan_forMaps = antes;
  TMonitorProc m;
  // Cancelled before the build starts, so the scan stops at its first look at the monitor.
  m.Cancelar();
  TIndiceMapas ind(nullptr);
  // Cancelling is not an error and the call still returns true. The request for a scan and the
  // date of the last one stay as they were, so the scan remains due at the next start.
  ASSERT_TRUE(ind.Crea_Indice(&m, true));
  EXPECT_TRUE(Config.mapa.Scan_forMaps_NextTime.Get());
  EXPECT_EQ(Config.mapa.LastTime_Scan_forMaps.ReadValT(), antes);
  EXPECT_EQ(Escaneos(), 0);
}

// A catalogue with a parent element lists its own Carpetas and keeps no index file, whereas one
// without a parent is the main catalogue and does not accept insertions.
TEST_F(IndiceMapas, FolderCatalogueScansOnFirstListingAndAfterAnInsertion) {
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/a.imp", "a.png", 2.0, 41.0), "");
  mkdir((mapas + "/sub").c_str(), 0755);
  ASSERT_EQ(mapa_prueba::Escribe_IMP(mapas + "/sub/b.imp", "b.png", 2.0, 41.0), "");
  TElementoGPS dispositivo(TIPO_OBJ_BALIZAS, nullptr);
  TIndiceMapas ind(&dispositivo);
  // The blanks round the path and the empty item after the semicolon must be ignored, leaving one
  // folder.
  ind.Carpetas = (" " + mapas + " ; ").c_str();
  // It reports children before any scan, so that it can be opened; the scan itself is put off
  // until the first listing.
  EXPECT_TRUE(ind.TieneHijos());
  VectorP<TElementoGPS> hijos(0, 10, false);
  // This listing triggers the scan and finds a.imp and, in the sub-folder, b.imp.
  EXPECT_EQ(ind.ObtenHijos_Adv(hijos, nullptr), 2);
  EXPECT_TRUE(ind.Escaneado);
  EXPECT_EQ(registro_Mapas.size(), 0u);  // no index file for a folder catalogue
  EXPECT_NE(access(Fichero().c_str(), F_OK), 0);
  VectorP<TMapa> directos(0, 10, false);
  VectorP<TDemIndex> dems(0, 10, false);
  ind.Busca_Mapa_ConNombre_Map((mapas + "/").c_str(), directos, dems);
  // Searching by folder returns the maps directly in it, so sub/b.imp is left out although it is
  // catalogued.
  ASSERT_EQ(directos.Numero(), 1);
  EXPECT_STREQ(directos[0].nombre.nom_fitx_ext().c_str(), "a.imp");
  // Only maps and DEMs may be dropped on it; an insertion clears the scanned mark.
  TElementoGPS mapa(TIPO_OBJ_MAPA, nullptr);
  // The same map is accepted or refused according to the second argument, while the waypoint
  // element is refused even with true.
  EXPECT_TRUE(ind.Aceptas_Drag(mapa, true));
  EXPECT_FALSE(ind.Aceptas_Drag(mapa, false));
  EXPECT_FALSE(ind.Aceptas_Drag(dispositivo, true));
  DString e;
  ind.Inserta_Hijo(mapa, TPosInsertaHijo(), e);
  EXPECT_FALSE(ind.Escaneado);
  TIndiceMapas principal(nullptr);
  EXPECT_FALSE(principal.Inserta_Hijo(mapa, TPosInsertaHijo(), e));
  EXPECT_FALSE(principal.Aceptas_Drag(mapa, true));
}

// An index file with n countries and nothing else, in the layout of the file.
std::string Indice_Con_Paises(int n) {
  // A text is a two-byte length, low byte first, then its bytes and a zero that the length does
  // not count. "en" becomes 02 00 65 6E 00.
  auto texto = [](const std::string& t) {
    std::string r(2, 0);
    r[0] = (char)(t.size() & 0xff);
    r[1] = (char)(t.size() >> 8);
    return r + t + std::string(1, 0);
  };
  // Copies the number in the byte order of the machine, as the memcpy patches on the index bytes
  // do.
  auto i32 = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // Version 13, the language, a total of 0 and a map count of 0, then 28 zero bytes before the
  // number of countries. The map count falls at offset 4 + 5 + 4 = 13, the same place that
  // en_mapas gives.
  std::string b = i32(13) + texto("en") + i32(0) + i32(0) + std::string(28, 0) + i32(n);
  // Each country has a name, a map, the ids 1 and 2 and a list name. The first is "P0" but is
  // listed as "Lista", so a test can tell which of the two names is used.
  for (int i = 0; i < n; i++)
    b += texto("P" + std::to_string(i)) + texto("/m/x.imp") + i32(1) + i32(2) + texto(i == 0 ? "Lista" : "P" + std::to_string(i));
  return b + i32(0) + i32(0);
}

TEST_F(IndiceMapas, FiveHundredCountriesReadFiveHundredOneAreRefusedAndDeleted) {
  TIndiceMapas ind(nullptr);
  // The path is set by hand because this test opens the index directly, without Crea_Indice.
  ind.NomFitxIndice = Fichero().c_str();
  varno_test::WriteFile(Fichero(), Indice_Con_Paises(500));
  DString e;
  ASSERT_TRUE(ind.Abre_Fichero_Indice(e)) << e.c_str();
  EXPECT_EQ(ind.GetCountryListCount(), 500);
  TStringNomFitx mapa;
  // "lista" finds the list name "Lista": the search ignores case and is not limited to the
  // country's own name.
  EXPECT_TRUE(ind.BuscaMapaPais("lista", mapa));
  EXPECT_STREQ(mapa.c_str(), "/m/x.imp");
  // All 500 countries share the ids 1 and 2 and the same map, so it does not matter which of them
  // matches.
  EXPECT_TRUE(ind.BuscaMapaPais_Ids(1, 2, mapa));
  Vector<DString> lista;
  ind.GetCountryList(lista);
  ASSERT_EQ(lista.Numero(), 500);
  // The list shows the list name, not "P0".
  EXPECT_STREQ(lista[0].c_str(), "Lista");
  varno_test::WriteFile(Fichero(), Indice_Con_Paises(501));
  e = "";
  EXPECT_FALSE(ind.Abre_Fichero_Indice(e));
  // One country over the limit refuses the whole file, and the message carries the count that was
  // read.
  EXPECT_STREQ(e.c_str(), " fails, npaises=501");
  // The refused file is removed as well, so the next call meets a missing file and reports a
  // different error.
  EXPECT_NE(access(Fichero().c_str(), F_OK), 0);
  // A missing file.
  e = "";
  EXPECT_FALSE(ind.Abre_Fichero_Indice(e));
  EXPECT_STREQ(e.c_str(), "Error opening index file");
}

// Entries of known scale: maps of one place whose pictures differ in size.
class MejorMapa : public ::testing::Test {
 protected:
  void SetUp() override { Registro_Iniciado(); }
  // Adds a calibrated square map of 0.001 degrees a side whose picture is ancho pixels wide. The
  // ground is the same for every map, so detail grows with ancho alone: 300 pixels give three
  // times the scale of 100. The entry is handed to the list, and the reference returned still
  // points at it, so tests can change it afterwards.
  TMapa& Mapa(const char* nombre, int ancho, double lon = 2.0) {
    TChartIndex* m = new TChartIndex(&ind);
    m->nombre = nombre;
    m->Proyeccion.Set_Proyeccion(PROY_LATLON);
    m->Datum = 0;
    m->BitmapWidth = ancho;
    m->BitmapHeight = ancho;
    m->Puntos.Vacia(true);
    // Pixel rows grow downwards and latitude upwards, so pixel 0,0 is the north-west corner at
    // +0.001 degrees of latitude, the second point is the north-east corner and the third, at the
    // bottom, is the south-west one.
    const double px[3][2] = {{0, 0}, {(double)ancho, 0}, {0, (double)ancho}};
    const double dd[3][2] = {{0, 0.001}, {0.001, 0.001}, {0, 0}};
    for (int i = 0; i < 3; i++) {
      TPuntoUnion* p = new TPuntoUnion;
      p->x = (float)px[i][0];
      p->y = (float)px[i][1];
      p->coordenadas = TPuntoGrados(lon + dd[i][0], 41.0 + dd[i][1]);
      m->Puntos.Anyade(*p);
    }
    DString e;
    // EXPECT is used because ASSERT cannot leave a function that returns a value. The projections
    // are worked out first, and the matrix is tried just when they succeed.
    EXPECT_TRUE(m->Calcula_Proyecciones_Calibracion(e) && m->Crea_Matriz());
    TIndiceMapas::Inserta_Mapa(ind.L, *m);
    return *m;
  }
  int Indice(const char* nombre) {
    for (int i = 0; i < ind.ListaMapas.Numero(); i++)
      if (std::strcmp(ind.ListaMapas[i].nombre.c_str(), nombre) == 0) return i;
    // -2 and not -1, because -1 is the search's answer for "no map"; a misspelt name here cannot
    // pass for an expected empty result.
    return -2;
  }
  TIndiceMapas ind{nullptr};
  // The middle of the square of the maps at longitude 2.0, well away from the edges.
  TPuntoCoord p = Grados_Mapas(2.0005, 41.0005);
};

TEST_F(MejorMapa, FiveModesTiesAndMask) {
  TMapa& a = Mapa("/m/a.imp", 100);
  TMapa& b = Mapa("/m/b.imp", 300);
  TMapa& c = Mapa("/m/c.imp", 100);  // same scale as a, later in list order
  Mapa("/m/lejos.imp", 900, 20.0);   // most detailed, elsewhere
  // A larger value means more detail. b has 300 pixels where a has 100, hence the ratio of 3
  // checked below.
  const float sa = (float)a.Escala_pixM(&p), sb = (float)b.Escala_pixM(&p);
  ASSERT_NEAR(sb / sa, 3.0f, 0.01f);
  (void)c;
  // As the cases show, mode 1 takes the most detailed map at the point, 2 the one nearest to scale
  // x, 3 one more detailed than x, 4 one less detailed than x, and 5 the most detailed of all,
  // even one that does not cover the point. Modes 0 and 6 find nothing; a null esperado stands for
  // that.
  const struct {
    int modo;
    float x;
    const char* esperado;
  } casos[] = {
      {1, 0, "/m/b.imp"},
      {2, sa, "/m/a.imp"},  // a and c tie: the earlier map
      {2, sb * 2, "/m/b.imp"},
      {3, sa, "/m/b.imp"},                    // equal scale is not more detailed
      {3, sb, nullptr},
      {4, sb, "/m/a.imp"},
      {4, sa + 0.06f, nullptr},               // within 0.06001 below
      {5, 0, "/m/lejos.imp"},
      {6, 0, nullptr},
      {0, 0, nullptr},
  };
  for (auto& k : casos) {
    SCOPED_TRACE(k.modo);
    // The last argument, the type mask, is 0 here and filters nothing, unlike in
    // Busca_Lista_Mapas_En, where 0 lists nothing.
    int r = ind.Busca_Mejor_Mapa_En(p, false, k.x, k.modo, 0);
    EXPECT_EQ(r, k.esperado ? Indice(k.esperado) : -1);
  }
  // A mask shares a bit with the type or the map is passed over; excluded and remote maps.
  b.Type = 0x008;
  // 0x001 and 0x008 share no bit, so b is passed over; a and c do not match the mask either.
  EXPECT_EQ(ind.Busca_Mejor_Mapa_En(p, false, 0, 1, 0x001), -1);
  EXPECT_EQ(ind.Busca_Mejor_Mapa_En(p, false, 0, 1, 0x008), Indice("/m/b.imp"));
  // The exclusion counts when the second argument of the search is true. Without b, a and c tie
  // and the earlier one wins.
  ind.Ignorar_Mapa_en_MovingMap("/m/b.imp");
  EXPECT_EQ(ind.Busca_Mejor_Mapa_En(p, true, 0, 1, 0), Indice("/m/a.imp"));
  // A remote map is passed over even when the second argument is false, so a wins again without
  // any help from the exclusion list.
  b.Remote = 1;
  EXPECT_EQ(ind.Busca_Mejor_Mapa_En(p, false, 0, 1, 0), Indice("/m/a.imp"));
  // Lists: mask 0 lists nothing, otherwise most detailed first, equal scales in list order.
  VectorP<TMapa> lista(0, 10, false);
  ind.Busca_Lista_Mapas_En(p, lista, true, nullptr, false, 0);
  EXPECT_EQ(lista.Numero(), 0);
  ind.Busca_Lista_Mapas_En(p, lista, true, nullptr, false, 0xffff);
  b.Type = 0x00c;
  // false empties the list without deleting the entries, which ind still holds and the next loop
  // changes.
  lista.Vacia(false);
  for (int i = 0; i < ind.ListaMapas.Numero(); i++) ind.ListaMapas[i].Type = 8;
  ind.Busca_Lista_Mapas_En(p, lista, true, nullptr, false, 0xffff);
  // Three and not four, because lejos.imp does not cover the point. b is listed first although it
  // is excluded and remote: those marks do not remove it from this listing.
  ASSERT_EQ(lista.Numero(), 3);
  EXPECT_EQ(&lista[0], &b);
  EXPECT_EQ(&lista[1], &a);
  EXPECT_EQ(&lista[2], &c);
}

TEST_F(MejorMapa, FilesNearAPointAndTheOpenDialogFilter) {
  TMapa& a = Mapa("/m/a.imp", 100);
  a.Bitmap = "a.png";
  Mapa("/m/lejos.imp", 900, 20.0);
  for (int i = 0; i < ind.ListaMapas.Numero(); i++) ind.ListaMapas[i].Type = 8;
  TIndexElemRect* o = new TIndexElemRect;
  o->nombre = "/t/x.trk";
  o->extremos = TRectCoord(Grados_Mapas(50, 50), Grados_Mapas(50.1, 50.1));
  ind.ListaObjetos.Anyade(*o);
  // A radius of -1: every file entry and every map, whether or not it covers the point.
  VectorP<TItemElemRectRet> items(0, 10, true);
  // The track lies at 50, 50 and lejos.imp at longitude 20, so neither is near p. The maps come
  // first and the file entries after them, with scale 0.
  ind.Busca_Lista_Objetos_En(p, nullptr, items, -1);
  ASSERT_EQ(items.Numero(), 3);
  EXPECT_STREQ(items[2].nombre.c_str(), "/t/x.trk");
  EXPECT_EQ(items[2].escala, 0);
  items.Vacia(true);
  // With a real radius the two distant entries drop out, and a.imp remains with its scale filled
  // in.
  ind.Busca_Lista_Objetos_En(p, nullptr, items, 100);
  ASSERT_EQ(items.Numero(), 1);
  EXPECT_STREQ(items[0].nombre.c_str(), "/m/a.imp");
  EXPECT_GT(items[0].escala, 0);
  // The picture and then its calibration file: the calibration file is the repeat.
  Vector<DString> nombres;
  // A.png matches the picture a.png of the catalogued a.imp without regard to case. The catalogued
  // map lies in /m and these names in /x, so the folder does not have to agree.
  for (const char* n : {"/x/A.png", "/x/a.imp", "/x/otro.imp"}) nombres.Anyade(DString(n));
  ind.FiltraArchivosDlgAbrir(nombres);
  EXPECT_STREQ(nombres[0].c_str(), "/x/A.png");
  // A repeat is marked by overwriting its first character with an asterisk; the vector keeps its
  // length and order. otro.imp belongs to no listed picture and stays as it was.
  EXPECT_STREQ(nombres[1].c_str(), "*x/a.imp");
  EXPECT_STREQ(nombres[2].c_str(), "/x/otro.imp");
}

TEST_F(MejorMapa, CountriesOfAVectorMapAreAddedOnce) {
  Vector<DString> a, b;
  a.Anyade(DString("Spain"));
  a.Anyade(DString("France"));
  // The list names are fewer than the countries: Spain gets "España", and France, which has none,
  // is listed under its own name.
  b.Anyade(DString("Espa\xc3\xb1a"));
  ind.Anyade_Paises(ind.L, a, b, 7, 9, "/m/v.mpvf");
  // The same map written in capitals counts as the same one, so nothing is added and the count
  // stays at two.
  ind.Anyade_Paises(ind.L, a, b, 7, 9, "/M/V.MPVF");
  ASSERT_EQ(ind.GetCountryListCount(), 2);
  TStringNomFitx m;
  EXPECT_TRUE(ind.BuscaMapaPais("FRANCE", m));
  EXPECT_TRUE(ind.BuscaMapaPais("Espa\xc3\xb1a", m));
  Vector<DString> lista;
  ind.GetCountryList(lista);
  ASSERT_EQ(lista.Numero(), 2);
  EXPECT_STREQ(lista[0].c_str(), "Espa\xc3\xb1a");
  EXPECT_STREQ(lista[1].c_str(), "France");
}

TEST_F(MejorMapa, TheCountriesOfAScannedVectorMapTakeItsNetworkIdsInUtf8) {
  TMapaVectorialBase v(nullptr);
  // The literal is split because a hexadecimal escape takes every hex digit that follows, and
  // "\xf1a" would be read as one character.
  DString latin("Espa\xf1" "a");
  // The code page says how to read the byte F1. The catalogue stores UTF-8, so that single byte
  // must come out as C3 B1 in both the name and the list name.
  latin.SetCodepage(1252);
  v.paises = {DString("Andorra"), latin};
  v.id_red_int1 = 3;
  v.id_red_int2 = 4;
  ind.Anyade_Paises(ind.L, v, "/m/p.mpvf");
  // Adding the same map twice must leave two countries, not four.
  ind.Anyade_Paises(ind.L, v, "/m/p.mpvf");
  ASSERT_EQ(ind.L.paises.Numero(), 2);
  EXPECT_STREQ(ind.L.paises[1].Nombre.c_str(), "Espa\xc3\xb1" "a");
  EXPECT_STREQ(ind.L.paises[1].NombreLista.c_str(), "Espa\xc3\xb1" "a");
  EXPECT_EQ(ind.L.paises[0].IdRed1, 3);
  EXPECT_EQ(ind.L.paises[0].IdRed2, 4);
}

TEST_F(MejorMapa, DemRule) {
  // Every DEM covers the same box, 2.0 to 2.1 E and 41.0 to 41.1 N, and has 10 rows. The choice
  // therefore rests on the cell size in metres and on the columns, which stand for the memory
  // needed.
  auto Dem = [&](const char* nombre, float celda, int columnas) {
    TDemIndex* d = new TDemIndex(&ind);
    d->nombre = nombre;
    d->Extremos.Importa_LatLon84(2.0, 41.0, 2.1, 41.1);
    d->CeldaMedia = celda;
    d->Columnas = columnas;
    d->Filas = 10;
    TIndiceMapas::Inserta_DEM(ind.L, *d);
  };
  Dem("/d/a4600.hdr", 4600, 10);
  // A cell of 4600 is too coarse to be offered, even with no other DEM at the point.
  EXPECT_EQ(ind.Busca_Mejor_DEM(p), -1);
  Dem("/d/b30.hdr", 30, 100);
  Dem("/d/c31.hdr", 31, 50);  // within ten per cent, less memory
  // 31 is about 3% coarser than 30, inside the ten per cent, and 50 x 10 cells need half the
  // memory of 100 x 10, so the entry at index 2 wins.
  EXPECT_EQ(ind.Busca_Mejor_DEM(p), 2);
  Dem("/d/d20.hdr", 20, 1000);  // clearly finer, whatever the memory
  // 20 is far more than ten per cent finer than 31, so its 10000 cells do not count against it.
  EXPECT_EQ(ind.Busca_Mejor_DEM(p), 3);
  Dem("/d/e20.hdr", 20, 1000);  // a tie keeps the earlier one
  EXPECT_EQ(ind.Busca_Mejor_DEM(p), 3);
  EXPECT_EQ(ind.Busca_Mejor_DEM(Grados_Mapas(30, 30)), -1);
}

}  // namespace

TEST(DemIndex, ProjectedGridTakesItsPrjAndKeepsItsExtentThroughTheRecord) {
  varno_test::TempDir dir;
  Registro_Iniciado();
  // 10 x 10 cells of 10 m in UTM 31N; ULXMAP/ULYMAP name the centre of the first cell.
  varno_test::WriteFile(dir.file("g.hdr"),
                        "BYTEORDER I\nLAYOUT BIL\nNROWS 10\nNCOLS 10\nNBANDS 1\nNBITS 16\n"
                        "ULXMAP 500005\nULYMAP 4500095\nXDIM 10\nYDIM 10\n");
  // The projection lies in a .prj file with the same base name as the header. Without it,
  // coordinates such as 500005 could not be taken as metres of the UTM zone.
  varno_test::WriteFile(dir.file("g.prj"),
                        "PROJCS[\"WGS_1984_UTM_Zone_31N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
                        "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
                        "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
                        "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
                        "PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Scale_Factor\",0.9996],"
                        "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]");
  TDemIndex d(nullptr);
  DString e;
  ASSERT_TRUE(d.LeeSinAlturas(dir.file("g.hdr").c_str(), e)) << e.c_str();
  EXPECT_GT(d.Proyeccion.strlen(), 0);
  EXPECT_NEAR(d.CeldaMedia, 10, 0.01);
  // 500000..500100 E, 4500000..4500100 N: just east of 3°E near 40.651°N (cs2cs).
  const TPuntoCoord dentro = Grados_Mapas(3.0006, 40.6513), fuera = Grados_Mapas(2.999, 40.6513);
  // Easting 500000 is the central meridian, 3 E, and also the west edge of the grid. 3.0006 is
  // about 50 m inside that edge and 2.999 about 85 m outside, so an extent shifted by one grid
  // width would be noticed.
  EXPECT_TRUE(d.Punto_Pertenece(dentro));
  EXPECT_FALSE(d.Punto_Pertenece(fuera));
  // The catalogue's record gives the same extent back.
  const TStringNomFitx registro_Mapas(dir.file("g.rec").c_str());
  {
    // registro_Mapas is here the path of the record file and hides the log vector of the same
    // name. The inner block ends the writer before the file is opened for reading.
    TFicheroQRB w(registro_Mapas, mfEscritura | mfBinario);
    ASSERT_TRUE(d.Guarda_Cabecera_Binario(w));
  }
  TFicheroQRB f(registro_Mapas, mfLectura | mfBinario);
  // A fresh object, so that the extent and cell size checked below come from the record and not
  // from d.
  TDemIndex r(nullptr);
  ASSERT_TRUE(r.Lee_Cabecera_Binario(f, e)) << e.c_str();
  EXPECT_TRUE(r.Punto_Pertenece(dentro));
  EXPECT_FALSE(r.Punto_Pertenece(fuera));
  EXPECT_NEAR(r.CeldaMedia, 10, 0.01);
}

TEST(IndiceMapasCampos, EntryCountAndDeveloperFields) {
  TIndiceMapas ind(nullptr);
  TCampos campos;
  ind.Obten_Campos_Props(campos);
  // Normal users see one field; the developer mode linked below adds two more after it.
  ASSERT_EQ(campos.Numero(), 1);
  EXPECT_EQ((int)campos[0].campo, 2710);
  Enlaza_Modo_Desarrollador([] { return true; });
  TCampos todos;
  ind.Obten_Campos_Props(todos);
  // The mode is unlinked at once because it is global. It governs which fields are offered: the
  // values of the two extra ones can still be asked for afterwards.
  Enlaza_Modo_Desarrollador(nullptr);
  ASSERT_EQ(todos.Numero(), 3);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(ind.Retorna_Val_Campo_Global2(todos[1].campo, v, p));
  EXPECT_EQ(v.numero, 0);  // no countries
  const bool antes = Config.mapa.Scan_forMaps_NextTime.Get();
  // The third field mirrors this setting as text, so it is set to a known value and then given
  // back.
  Config.mapa.Scan_forMaps_NextTime = true;
  ASSERT_TRUE(ind.Retorna_Val_Campo_Global2(todos[2].campo, v, p));
  EXPECT_STREQ(v.texto.c_str(), "1");
  Config.mapa.Scan_forMaps_NextTime = antes;
  // The developer fields have no number written here; they are recognised by the name they were
  // registered under.
  EXPECT_STREQ(IDCampoRegistrado(todos[1].campo), "MapIndex::NumPaises");
  // An identifier that is not one of the catalogue's fields must be answered with false, not with
  // an empty value.
  EXPECT_FALSE(ind.Retorna_Val_Campo_Global2((TEnumCampo)2701, v, p));
}

TEST(IndiceMapasCampos, ShortEntryMenuOffersTheDeviceCommandOnlyUnderADevice) {
  struct Dispositivo : TElementoGPS {
    Dispositivo() : TElementoGPS(TIPO_OBJ_DISPOSITIVO, nullptr) {}
  } dispositivo;
  // Builds a one-entry catalogue under the given parent and returns the command numbers of the
  // entry's menu in order; a null parent is the main catalogue.
  auto Comandas = [](TElementoGPS* padre) {
    TIndiceMapas ind(padre);
    TChartIndex entrada(&ind);
    TVectorComandas menu;
    entrada.SetMenuPopup(menu, (EFlagsContextMenuElemGPS)2, 0);
    std::vector<int> c;
    for (int i = 0; i < menu.Numero(); i++) c.push_back(menu[i].comanda);
    return c;
  };
  // The send-to entry may follow.
  auto con = Comandas(&dispositivo), sin = Comandas(nullptr);
  // The sizes are asserted first because the comparisons below take begin() + 6 and begin() + 5,
  // which must not run past the end.
  ASSERT_GE(con.size(), 6u);
  ASSERT_GE(sin.size(), 5u);
  // Just the start of each menu is compared, to leave room for a further entry. Under a device 398
  // comes first and the other five commands follow in the same order as without one.
  EXPECT_EQ(std::vector<int>(con.begin(), con.begin() + 6), (std::vector<int>{398, 361, 151, 123, 2609, 598}));
  EXPECT_EQ(std::vector<int>(sin.begin(), sin.begin() + 5), (std::vector<int>{361, 151, 123, 2609, 598}));
}
