// Elevation downloaders against `python3 -m http.server` on 127.0.0.1: zipped SRTM tiles of
// an area are joined into one BIL grid whose heights GDAL reads where the tiles had them (a
// tile the server lacks is sea, height 0); DTED tiles that gdal_translate wrote are read as
// GDAL reads them. Which tiles each index holds decides the source-4 choice.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/descargadores_dem.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"

namespace {

// Grows an empty rectangle by its south-west and north-east corners; the arguments go west, south,
// east, north.
TRectCoord Rect(double lon_w, double lat_s, double lon_e, double lat_n) {
  TRectCoord r;
  r.Incrementa(vista_prueba::Grados(lon_w, lat_s), 0, true);
  r.Incrementa(vista_prueba::Grados(lon_e, lat_n), 0, true);
  return r;
}

// The height python writes at a tile's row and column (rows north to south).
int Altura(int lat, int lon, int fila, int col) { return (lat * 31 + lon * 17 + fila * 7 + col * 3) % 2500 - 300; }

// Serves two made-up tiles, N41E002 and N41E003, for as long as the object lives. The constructor
// writes the zips, picks a port, starts the server and waits for it; the destructor stops it. Each
// tile has 11 x 11 big-endian heights from the same formula as Altura, so the tests can work out
// any cell without reading the files. The two formulas have to change together.
struct ServidorTeselas {
  varno_test::TempDir dir;
  int puerto = 0;
  std::string pid;
  ServidorTeselas() {
    varno_test::WriteFile(dir.file("gen.py"),
                          "import os, struct, sys, zipfile\n"
                          "raiz, n = sys.argv[1], 11\n"
                          "for lat, lon in [(41, 2), (41, 3)]:\n"
                          "    d = os.path.join(raiz, 'SRTM3', 'Eurasia')\n"
                          "    os.makedirs(d, exist_ok=True)\n"
                          "    nom = 'N%02dE%03d' % (lat, lon)\n"
                          "    b = b''.join(struct.pack('>h', (lat*31 + lon*17 + f*7 + c*3) % 2500 - 300)\n"
                          "                 for f in range(n) for c in range(n))\n"
                          "    with zipfile.ZipFile(os.path.join(d, nom + '.hgt.zip'), 'w') as z:\n"
                          "        z.writestr(nom + '.hgt', b)\n");
    varno_test::Run(std::string(varno_test::Python()) + " '" + dir.file("gen.py") + "' '" + dir.file("www") + "'");
    puerto = varno_test::PuertoLocalLibre();
    // The server runs in the background with its own output discarded, so the text captured is
    // just the process number that echo prints.
    pid = varno_test::Run(std::string(varno_test::Python()) + " -m http.server " + std::to_string(puerto) +
                          " --bind 127.0.0.1 --directory '" + dir.file("www") + "' >/dev/null 2>&1 & echo $!")
              .output;
    // Starting the process does not mean that it listens yet; a download made too early would be
    // refused and look like a missing tile.
    varno_test::Espera_Hasta([&] {
      return varno_test::Run(std::string(varno_test::Python()) +
                             " -c \"import socket; socket.create_connection(('127.0.0.1', " + std::to_string(puerto) +
                             "), 1)\" 2>/dev/null")
                 .status == 0;
    });
  }
  ~ServidorTeselas() {
    // The check matters: if the launch gave no number, atoi returns 0, and kill with 0 would
    // signal the whole process group of the test itself.
    if (atoi(pid.c_str()) > 0) kill(atoi(pid.c_str()), SIGTERM);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(puerto); }
};

// Asks GDAL for the value at a longitude and latitude and returns it as text. The trailing newline
// is trimmed so that it compares equal to std::to_string of a height.
std::string Gdal(const std::string& fichero, double lon, double lat) {
  std::string s = varno_test::Run("gdallocationinfo -valonly -geoloc '" + fichero + "' " + std::to_string(lon) + " " +
                                  std::to_string(lat))
                      .output;
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

TEST(DescargadoresDem, TheIndexesDecideWhichRectanglesEachSourceHolds) {
  TDescargador_Dem_HGT30 hgt30;
  TDescargador_Dem_HGT100 hgt100;
  struct Caso {
    double lon_w, lat_s, lon_e, lat_n;
    bool en30, en100;
  } casos[] = {
      {-105.5, 39.2, -104.5, 40.1, true, true},   // Colorado
      {2.1, 41.2, 3.4, 41.9, false, true},        // Catalonia
      {-125.5, 45, -124.5, 46, false, true},       // half of it past the one-second zone
      {10, 75, 11, 76, false, false},              // Svalbard, north of both
      {2, 41, 3, 42, false, true},                 // a whole tile, edges on degrees
  };
  for (const Caso& c : casos) {
    const TRectCoord r = Rect(c.lon_w, c.lat_s, c.lon_e, c.lat_n);
    // A rectangle counts as held when the index has what all of it needs, not just a part. The
    // Colorado one reaches over four tiles (west 106 and 105, north 39 and 40), while the one on
    // the Pacific coast fails in the finer index because half of it lies outside. Edges exactly on
    // degrees must not pull in the neighbouring tiles.
    EXPECT_EQ(hgt30.Rect_Disponible(r), c.en30) << c.lon_w << " " << c.lat_s;
    EXPECT_EQ(hgt100.Rect_Disponible(r), c.en100) << c.lon_w << " " << c.lat_s;
  }
  // Latitude first, then longitude, padded to two and three digits. Negative numbers turn into S
  // and W.
  EXPECT_STREQ(TDescargador_Dem_HGT::Nombre_Tesela(-1, -1).c_str(), "S01W001");
  EXPECT_STREQ(TDescargador_Dem_HGT::Nombre_Tesela(41, 2).c_str(), "N41E002");
  DString u1(""), u2(""), u3("");
  hgt100.GetURLs(u1, u2, u3);
  EXPECT_STREQ(u1.c_str(), Config.internet.DEM_SRTM_URL.Get().c_str());
  // This source has a single address, so the other two stay empty.
  EXPECT_EQ(u2.strlen() + u3.strlen(), 0);
}

TEST(DescargadoresDem, TilesOfTheAreaJoinIntoOneGridGdalReads) {
  if (!varno_test::HaveTool("gdallocationinfo")) GTEST_SKIP() << "gdal-bin is missing";
  ServidorTeselas srv;
  // The address is a global setting shared with the other tests. It is kept here and put back
  // right after the download, before any ASSERT can leave the test and strand later ones on a
  // server that is gone.
  const std::string url = Config.internet.DEM_SRTM_URL.Get().c_str();
  Config.internet.DEM_SRTM_URL = srv.Base().c_str();
  varno_test::TempDir salida;
  TDescargador_Dem_HGT100 d;
  TStringNomFitx fichero;
  // The downloader writes the name of the finished header through this pointer, so the variable
  // has to outlive the call.
  d.fichero = &fichero;
  d.carpeta = salida.path().c_str();
  // Three tiles: the server has no N41E004.
  d.rect = Rect(2.2, 41.2, 4.5, 41.8);
  DString error;
  const bool ok = d.Descarga(error);
  Config.internet.DEM_SRTM_URL = url.c_str();
  ASSERT_TRUE(ok) << error.c_str();
  const std::string hdr = fichero.c_str();
  // The name gives the south-west tile and then the number of tiles across and down.
  EXPECT_EQ(hdr, salida.file("srtm3_N41E002_3x1.hdr"));
  const std::string bil = salida.file("srtm3_N41E002_3x1.bil");
  Tdem dem(nullptr);
  ASSERT_TRUE(dem.Lee(fichero, error, nullptr)) << error.c_str();
  // Neighbouring tiles share their edge posts, so three tiles of 11 columns join into 3 * 10 + 1 =
  // 31 and not 33.
  EXPECT_EQ(dem.columnas, 31);
  EXPECT_EQ(dem.filas, 11);
  struct Punto {
    int lon, fila, col;  // tile and its cell
  } puntos[] = {{2, 0, 0}, {2, 10, 9}, {2, 4, 7}, {3, 0, 1}, {3, 10, 9}, {3, 5, 5}};
  // The points keep off the columns where tiles meet. The formula gives different heights on the
  // two sides: at the top of longitude 3, tile 2 says 1035 and tile 3 says 1022, so either could
  // be right there. An inner example is tile 2, row 4, column 7: 1271 + 34 + 28 + 21 - 300 = 1054
  // at (2.7, 41.6).
  for (const Punto& p : puntos) {
    const double lon = p.lon + p.col / 10.0, lat = 42 - p.fila / 10.0;
    EXPECT_EQ(Gdal(bil, lon, lat), std::to_string(Altura(41, p.lon, p.fila, p.col))) << lon << " " << lat;
    float h = 0;
    EXPECT_TRUE(dem.Altura(vista_prueba::Grados(lon, lat), h));
    EXPECT_NEAR(h, Altura(41, p.lon, p.fila, p.col), 0.01) << lon << " " << lat;
  }
  EXPECT_EQ(Gdal(bil, 4.5, 41.5), "0") << "a tile the server lacks is sea";
  for (const auto& e : std::filesystem::directory_iterator(salida.path()))
    EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << "no temporary file is left";

  // A second download of the area takes a new name and leaves the first grid alone.
  Config.internet.DEM_SRTM_URL = srv.Base().c_str();
  fichero = "";
  d.rect = Rect(2.2, 41.2, 2.8, 41.8);
  // EXPECT and not ASSERT, so that a failure still reaches the line that restores the address.
  EXPECT_TRUE(d.Descarga(error)) << error.c_str();
  Config.internet.DEM_SRTM_URL = url.c_str();
  EXPECT_STREQ(fichero.c_str(), salida.file("srtm3_N41E002_1x1.hdr").c_str());
}

TEST(DescargadoresDem, FailuresSayWhy) {
  ServidorTeselas srv;
  const std::string url = Config.internet.DEM_SRTM_URL.Get().c_str();
  Config.internet.DEM_SRTM_URL = srv.Base().c_str();
  varno_test::TempDir salida;
  // The first area needs a tile that the server lacks and no other, so there is nothing to join;
  // in the test above, a missing tile beside real ones became sea. The second touches 6 x 5 = 30
  // tiles. The third is a rectangle that was never filled.
  struct Caso {
    TRectCoord rect;
    const char* error;
  } casos[] = {
      {Rect(20.2, 41.2, 20.8, 41.8), "The source has no elevation data for the area"},
      {Rect(0.5, 40.5, 5.5, 44.5), "The area is too large"},
      {TRectCoord(), "No area was given"},
  };
  for (const Caso& c : casos) {
    TDescargador_Dem_HGT100 d;
    TStringNomFitx fichero;
    d.fichero = &fichero;
    d.carpeta = salida.path().c_str();
    d.rect = c.rect;
    DString error;
    EXPECT_FALSE(d.Descarga(error));
    // Searching backwards from position 0 can match nowhere but at the start, so this tests the
    // prefix and lets details follow it.
    EXPECT_EQ(std::string(error.c_str()).rfind(c.error, 0), 0u) << error.c_str();
    // The output name stays empty on failure, so a caller cannot take it for a grid that exists.
    EXPECT_EQ(fichero.strlen(), 0);
  }
  Config.internet.DEM_SRTM_URL = url.c_str();
  // A tile that is no square grid of 16-bit heights.
  varno_test::WriteFile(salida.file("malo.hgt"), "not heights");
  TTeselaDem t;
  DString error;
  // Eleven bytes cannot even be split into 16-bit heights, and the message must name the file.
  EXPECT_FALSE(TDescargador_Dem_HGT::Lee_HGT(TStringNomFitx(salida.file("malo.hgt").c_str()), t, error));
  EXPECT_NE(std::string(error.c_str()).find("malo.hgt"), std::string::npos);
}

TEST(DescargadoresDem, DtedTilesAreReadAsGdalReadsThem) {
  if (!varno_test::HaveTool("gdal_translate")) GTEST_SKIP() << "gdal-bin is missing";
  varno_test::TempDir dir;
  // A one-degree grid of 121 x 121 posts whose centres fall on the tile's 30" lattice.
  std::string asc = "ncols 121\nnrows 121\nxllcorner 1.9958333333333\nyllcorner 40.9958333333333\n"
                    "cellsize 0.0083333333333333\n";
  // Written north row first, as ASCII grids are. The first centre is 1.99583 + 0.00417 = 2.0, and
  // 120 steps of 1/120 degree end at 3.0, so the posts span the whole degree with both edges
  // included.
  for (int f = 0; f < 121; f++) {
    for (int c = 0; c < 121; c++) asc += std::to_string(Altura(41, 2, f, c)) + " ";
    asc += "\n";
  }
  varno_test::WriteFile(dir.file("t.asc"), asc);
  const auto r = varno_test::Run("gdal_translate -q -of DTED -ot Int16 '" + dir.file("t.asc") + "' '" +
                                 dir.file("n41.dt0") + "' 2>&1");
  ASSERT_EQ(r.status, 0) << r.output;
  TTeselaDem t;
  DString error;
  ASSERT_TRUE(TDescargadorMapas_NIMA_Generico::Lee_DTED(TStringNomFitx(dir.file("n41.dt0").c_str()), t, error))
      << error.c_str();
  ASSERT_EQ(t.columnas, 121);
  ASSERT_EQ(t.filas, 121);
  // Samples both edges and the inside. DTED stores columns from south to north, while the index
  // used here expects rows from the north, so a reader that kept the file's order would disagree
  // with GDAL.
  for (int f : {0, 17, 60, 120})
    for (int c : {0, 33, 120})
      EXPECT_EQ(std::to_string(t.alturas[(size_t)f * 121 + c]), Gdal(dir.file("n41.dt0"), 2 + c / 120.0, 42 - f / 120.0))
          << f << " " << c;
  // The opening label is right but the file ends after 104 bytes, so recognising the label must
  // not be enough to accept it.
  varno_test::WriteFile(dir.file("corto.dt0"), std::string("UHL1") + std::string(100, '0'));
  EXPECT_FALSE(TDescargadorMapas_NIMA_Generico::Lee_DTED(TStringNomFitx(dir.file("corto.dt0").c_str()), t, error));
}

}  // namespace
