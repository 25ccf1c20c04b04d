// A run's configuration read from real files: the map name and its build counter, the values
// and defaults of the creator file, the checks that stop a run, "map.cfg" and the level pyramid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/indice_geocodes_mpvf_creator_mp.h"
#include "mapfactory/indice_geocodes_mpvf_creator_rx.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "tests/mapfactory/mapImport_prueba.h"

using mapimport_prueba::Ejecucion;

namespace {

// Reads the three files as the pipeline does.
void Configura(TMapImport& m) {
  // The order follows the pipeline: version.ini, then the creator file, then "map.cfg".
  // LeeMapConfig reports through its return value and err.
  m.LeeVersionIni();
  m.LeeConfigData();
  DString err;
  // ASSERT_TRUE leaves only this helper. After a failure here the calling test goes on with a
  // partly configured m, so the first message in the log is the one that counts.
  ASSERT_TRUE(m.LeeMapConfig(err)) << err.c_str();
}

// Goes through the whole entry point instead of single readers, so the text returned is what a
// user of a stopped run gets. A run that succeeds is recorded as a failure, and the caller then
// compares whatever err holds.
std::string Error_Ejecucion(const std::string& creador) {
  DString err;
  EXPECT_FALSE(TMapImport::MapImport(creador.c_str(), nullptr, err));
  return err.c_str();
}

}  // namespace

// In the first row the file holds 7, so the name ends in "_7", the call returns 7 and the file
// moves on to 8. With no counter file the numbering starts at 1 and the file is left holding 2.
TEST(MapImportConfig, MapNameTakesTheBuildCounterAndTheOptionSuffixes) {
  struct Case {
    const char* version;
    const char* creador;
    const char* autonum;  // the file before the run; null: none
    const char* nombre;
    // Looked for anywhere in the counter file once the name is made, so the rest of that file is
    // not checked.
    const char* siguiente;
  } cases[] = {
      {"version_mpvf=25\n", "nom_mapa=Europe\n", "[Name]\nAutonum_2010=7\n", "Europe2010_V25_7", "Autonum_2010=8"},
      {"LittleVersion=1#3,5\n", "nom_mapa=Europe\n", nullptr,
       "Europe2010_V17_Little_NoPOIIdx_NoTMC_NoLanes_NoHInfo_NoZipIndex_NoDuplicatedStreets_1", "Autonum_2010=2"},
      // Versions below the default keep it; the creator's own name is the default map name.
      {"version_mpvf=15\n", "version_mpvf=15\n", nullptr, "x.creator2010_V17_1", "Autonum_2010=2"},
      {"NotRoutableMap=1\n", "nom_mapa=E\nCreaSoloRed0=1\nNoCargarGeocoding=1\nmaxItems=40\n", nullptr,
       "E2010_V17_NoSimplifiedNetwotk_NoGeoCoding_NoRed_r40_1", "Autonum_2010=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nombre);
    Ejecucion e(c.version, c.creador);
    // Has to be in place before SetMapName, which reads the counter, puts it in the name and
    // stores the next one.
    if (c.autonum) varno_test::WriteFile(e.config + "autonum.ini", c.autonum);
    TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
    Configura(m);
    const int n = m.SetMapName();
    EXPECT_STREQ(m.nomMapa.c_str(), c.nombre);
    // The second name is the full first one, counter included, plus "_z2". It takes no number of
    // its own.
    EXPECT_EQ(std::string(m.nomMapaZ2.c_str()), std::string(c.nombre) + "_z2");
    EXPECT_EQ(n, c.autonum ? 7 : 1);
    EXPECT_NE(e.Autonum().find(c.siguiente), std::string::npos) << e.Autonum();
  }
  // The second word of "LittleVersion" adds layers never saved.
  Ejecucion e("LittleVersion=1#3,5\n", "capasNoUsar=7,\n");
  TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
  Configura(m);
  EXPECT_STREQ(m.capasNoUsar.c_str(), "3,57,");
}

// The first argument of Ejecucion is the text of version.ini, the second that of the creator file
// and the third that of "map.cfg". Several values here are out of range or unknown on purpose, to
// show what replaces them.
TEST(MapImportConfig, CreatorValuesAndDefaults) {
  Ejecucion e("descripcion=Roads of %1 (%1)\nmaps_path=/data/\nlayers=capas_v\n",
              "codepage=1252\noutputCodepage=0\npinceladas=-2\nsrc1=a\nsrc2=b\nsrc4=d\nsro1=o\n"
              "descripcion=Spain\nproyeccion=no such projection\ncapasRed1=4, 5\nfuncClassRed1=0,1\n"
              "lat1=40.5\nlon1=-3\nlat2=40\nlon2=-3.5\nNoUsarTMC=1\nleft_driving=1\n");
  TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
  Configura(m);
  // An output code page of 0 means the input one, here 1252.
  EXPECT_EQ(m.outputCodepage, 1252);
  // The -2 in the creator file is raised to 1.
  EXPECT_EQ(m.pinceladas, 1);
  // Numbered keys are read until the first gap: src1 and src2 count, and src4 is not reached
  // because src3 is absent.
  ASSERT_EQ(m.src.Numero(), 2);
  // "maps_path" of version.ini goes in front of each relative source, so "b" becomes "/data/b".
  EXPECT_STREQ(m.src[1].c_str(), "/data/b");
  EXPECT_EQ(m.sro.Numero(), 1);
  EXPECT_EQ(m.sra.Numero(), 0);
  // Both "%1" marks of the version.ini text are replaced by the creator's own description, not
  // just the first.
  EXPECT_STREQ(m.descripcion.c_str(), "Roads of Spain (Spain)");
  EXPECT_STREQ(m.layers.c_str(), "capas_v");
  EXPECT_STREQ(m.poiIcons.c_str(), "poi_icons.cbmp");
  // A projection name that is not known falls back to Mercator without stopping the run.
  EXPECT_EQ(m.proyeccion.Get_Proyeccion(), PROY_MERCATOR);
  // The list is written "4, 5", so the blank after the comma must not lose the 5.
  EXPECT_TRUE(m.capasRed1.Contiene(5));
  EXPECT_TRUE(m.funcClassRed1.Contiene(0));
  EXPECT_TRUE(m.hayRectangulo);
  // The corners are stored as north-east and south-west, so the latitude of the first point and
  // the longitude of the second are enough to show that both were read.
  EXPECT_NEAR(m.rectangulo.ExtremoNE().Lat(), 40.5, 1e-6);
  EXPECT_NEAR(m.rectangulo.ExtremoSW().Lon(), -3.5, 1e-6);
  EXPECT_STREQ(m.carpetaFormats.c_str(), (e.config + "Formats/prod/").c_str());
  EXPECT_STREQ(m.carpetaClay.c_str(), (e.config + "clay/").c_str());
  // The mask leaves out every flag this test does not speak about. UseTMC is in the mask but not
  // in the expected value, which proves that NoUsarTMC cleared it.
  EXPECT_EQ(m.flags & (TMapImport::RX | TMapImport::LeftDriving | TMapImport::UseTMC | TMapImport::UseSM),
            TMapImport::RX | TMapImport::LeftDriving | TMapImport::UseSM);
  // No "map.cfg" text is passed above, and a file without factorX is refused, so the 3000 comes
  // from the file that the fixture writes.
  EXPECT_EQ(m.factorX, 3000);

  // Without "descripcion" in the creator "%1" goes; a tiny "lat1" leaves the rectangle unset;
  // CreaSoloRed0 takes no layers of the simplified network.
  Ejecucion f("descripcion=Roads%1\n", "lat1=0.0005\nCreaSoloRed0=1\ncapasRed1=4\n", "factorX=1\nfactorY=1\ncapasRed1=9\n");
  TMapImportRX g(TStringNomFitx((f.run + "x.creator").c_str()));
  Configura(g);
  EXPECT_STREQ(g.descripcion.c_str(), "Roads");
  EXPECT_FALSE(g.hayRectangulo);
  // Both the creator file (4) and "map.cfg" (9) name layers here, and neither may get through.
  EXPECT_EQ(g.capasRed1.Numero(), 0);
  EXPECT_STREQ(g.layers.c_str(), "layers");
}

TEST(MapImportConfig, HandWrittenFilesInUtf8OrCp1252ReadTheSame) {
  // The same names written in UTF-8 with and without a mark, and in CP1252; bytes that are
  // not valid UTF-8 stay CP1252.
  const struct {
    // The literals are split before "e" and "a" because a hex escape takes every hex digit that
    // follows: "\xa9e" would be read as one number.
    const char* nombre;
    const char* version;
  } cases[] = {
      {"N\xc3\xa9" "e", "descripcion=Ca\xc3\xb1" "a\n"},
      {"\xef\xbb\xbfN\xc3\xa9" "e", "descripcion=Ca\xc3\xb1" "a\n"},
      {"N\xe9" "e", "descripcion=Ca\xf1" "a\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nombre);
    // For the row with the mark this text has it after "nom_mapa=". The file is then written again
    // with the three mark bytes at its start, which is why that line skips three characters of the
    // name.
    Ejecucion e(c.version, std::string("nom_mapa=") + c.nombre + "\n");
    // A mark must stand at the start of the file.
    if (c.nombre[0] == '\xef') e.Creador("x.creator", std::string("\xef\xbb\xbfnom_mapa=") + (c.nombre + 3) + "\n");
    TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
    Configura(m);
    m.SetMapName();
    // rfind with position 0 is a prefix test. All three rows must give the same UTF-8 bytes; what
    // follows the year depends on the version and the counter.
    EXPECT_EQ(std::string(m.nomMapa.c_str()).rfind("N\xc3\xa9" "e2010", 0), 0u) << m.nomMapa.c_str();
    EXPECT_STREQ(m.descripcion.c_str(), "Ca\xc3\xb1" "a");
  }
  // A source folder named in UTF-8 is the folder the user made.
  Ejecucion e("", "");
  // The folder name is one letter of two bytes in UTF-8. Read as CP1252 those bytes would be two
  // letters, and the path would name another folder.
  const std::string carpeta = e.run + "\xc3\xb1";
  ::mkdir(carpeta.c_str(), 0700);
  e.Creador("x.creator", "src1=" + carpeta + "/\n");
  TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
  Configura(m);
  // Stops the test before src[0] is read from an empty list.
  ASSERT_GE(m.src.Numero(), 1);
  EXPECT_EQ(std::string(m.src[0].c_str()), carpeta + "/");
}

TEST(MapImportConfig, MissingOrUnsafeValuesStopTheRunWithFileAndKey) {
  struct Case {
    const char* version;
    const char* creador;
    const char* error;
  } cases[] = {
      {"", "Keyboard=\n", "x.creator: the key Keyboard is missing or not valid"},
      {"", "internationalId=0\n", "x.creator: the key internationalId is missing or not valid"},
      {"", "cfgPath=\n", "x.creator: the key cfgPath is missing or not valid"},
      {"serieId=0\n", "", "version.ini: the key serieId is missing or not valid"},
      {"", "nom_mapa=../../evil\n", "x.creator: the key nom_mapa is missing or not valid"},
      {"", "nom_mapa=a/b\n", "x.creator: the key nom_mapa is missing or not valid"},
      {"", "nom_mapa=a\\b\n", "x.creator: the key nom_mapa is missing or not valid"},
      {"nombre_fecha=..\n", "", "version.ini: the key nombre_fecha is missing or not valid"},
      {"nombre_fecha=a\x01z\n", "", "version.ini: the key nombre_fecha is missing or not valid"},
  };
  // An empty value counts as missing, and so does 0 for the two id keys. Values that end up in
  // file names are refused for a slash, a backslash, ".." or a control character.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Ejecucion e(c.version, c.creador);
    EXPECT_EQ(Error_Ejecucion(e.run + "x.creator"), c.error);
    // Nothing was counted for a run that never got its name.
    EXPECT_EQ(e.Autonum(), "");
  }
  // Another datum than WGS 84 stops the run.
  Ejecucion e;
  // Config is shared by the whole process, so the datum is saved and put back for the tests that
  // follow. The check in between is an EXPECT, so a failure does not skip the restoring line.
  const int datum = Config.coordenadas.Datum.Get();
  Config.coordenadas.Datum = 1;
  EXPECT_NE(Error_Ejecucion(e.run + "x.creator").find("WGS 84"), std::string::npos);
  Config.coordenadas.Datum = datum;
  // An unreadable file gives the reader's text.
  ::remove((e.run + "version.ini").c_str());
  EXPECT_NE(Error_Ejecucion(e.run + "x.creator").find("version.ini"), std::string::npos);
}

TEST(MapImportConfig, FilesAreFoundWhateverTheirCase) {
  // The renames go from the file up to its folders, since each path is spelled with the old names
  // of its parents. Renaming "Formats" first would leave the other paths pointing nowhere.
  Ejecucion e("", "nom_mapa=Europe\n");
  ::rename((e.run + "version.ini").c_str(), (e.run + "VERSION.INI").c_str());
  ::rename((e.config + "Formats/prod/map.cfg").c_str(), (e.config + "Formats/prod/Map.CFG").c_str());
  ::rename((e.config + "Formats/prod").c_str(), (e.config + "Formats/PROD").c_str());
  ::rename((e.config + "Formats").c_str(), (e.config + "formats").c_str());
  ::mkdir((e.config + "Clay").c_str(), 0700);
  varno_test::WriteFile(e.config + "AutoNum.ini", "[Name]\nAutonum_2010=4\n");
  TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
  Configura(m);
  // The paths kept are those found on disk, "formats/PROD/", and not the spelling the program asks
  // for.
  EXPECT_STREQ(m.carpetaFormats.c_str(), (e.config + "formats/PROD/").c_str());
  EXPECT_STREQ(m.carpetaClay.c_str(), (e.config + "Clay/").c_str());
  EXPECT_EQ(m.SetMapName(), 4);
  // The next number must go into the file already there. Writing "autonum.ini" beside it would
  // leave this one at 4.
  EXPECT_NE(varno_test::ReadFile(e.config + "AutoNum.ini").find("Autonum_2010=5"), std::string::npos);
}

TEST(MapImportConfig, MapCfgSourceFormatAndCellSize) {
  struct Case {
    const char* mapcfg;
    int formato;         // -1: refused
    const char* error;   // the text of a refusal
  } cases[] = {
      {"factorX=3000\nfactorY=2000\nformatoFuentes=mp\ntheMap=all.mp\n", 1, ""},
      {"factorX=3000\nfactorY=2000\nformatoFuentes=Txt\n", 2, ""},
      {"factorX=3000\nfactorY=2000\nformatoFuentes=shp\n", 0, ""},
      {"factorX=3000\nfactorY=2000\nformatoFuentes=MP\n", -1, "map.cfg: the key MP is missing or not valid"},
      {"factorY=2000\n", -1, "map.cfg: the key factorX is missing or not valid"},
      {"factorX=3000\nfactorY=0\n", -1, "map.cfg: the key factorY is missing or not valid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mapcfg);
    Ejecucion e("", "", c.mapcfg);
    TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
    // The three reads are written out because Configura asserts success, and half of these rows
    // expect a refusal.
    m.LeeVersionIni();
    m.LeeConfigData();
    DString err;
    // The source format becomes a number: shp 0, mp 1, txt 2. Any value from 0 up therefore means
    // that the file was accepted.
    EXPECT_EQ(m.LeeMapConfig(err), c.formato >= 0);
    EXPECT_STREQ(err.c_str(), c.error);
    if (c.formato >= 0) {
      EXPECT_EQ(m.formatoFuentes, c.formato);
    } else {
      // The run stops with the same text.
      EXPECT_EQ(Error_Ejecucion(e.run + "x.creator"), c.error);
    }
  }
  // No "map.cfg" at all: the reader's text.
  Ejecucion e;
  ::remove((e.config + "Formats/prod/map.cfg").c_str());
  EXPECT_NE(Error_Ejecucion(e.run + "x.creator").find("map.cfg"), std::string::npos);
}

TEST(MapImportConfig, LevelPyramid) {
  struct Nivel {
    double desde, hasta;
    int x, y;
  };
  struct Case {
    const char* nombre;
    const char* capas;  // "capa" keys of "map.cfg"
    // The factor is the cell size in the unit of the map size: 90000 / 3000 gives 30 columns and
    // 60000 / 3000 gives 20 rows.
    int factor, ancho, alto, version;
    // By default the first level has the full grid and the next four divide it by 9, 27, 81 and
    // 243, rounding down but never below 1: 800 gives 88, 29, 9 and 3. A "capa" key holds the
    // upper scale and the divisor, always of the full grid: with 40,3 a 30 x 20 map gets 10 x 6
    // cells. Each level begins at the scale where the one before ends.
    std::vector<Nivel> niveles;
    int codificacion;
  } cases[] = {
      {"90 x 60 km", "", 3000, 90000, 60000, 17,
       {{0, 15.3, 30, 20}, {15.3, 46, 3, 2}, {46, 150, 1, 1}, {150, 500, 1, 1}, {500, 10000, 1, 1}}, 1},
      {"800 x 500 cells", "", 1, 800, 500, 25,
       {{0, 15.3, 800, 500}, {15.3, 46, 88, 55}, {46, 150, 29, 18}, {150, 500, 9, 6}, {500, 10000, 3, 2},
        {10000, 10000000, 1, 1}},
       2},
      {"666 x 500 cells", "", 1, 666, 500, 17,
       {{0, 15.3, 666, 500}, {15.3, 46, 74, 55}, {46, 150, 24, 18}, {150, 500, 8, 6}, {500, 10000, 2, 2}}, 1},
      {"tiny map", "", 3000, 100, 100, 17,
       {{0, 15.3, 1, 1}, {15.3, 46, 1, 1}, {46, 150, 1, 1}, {150, 500, 1, 1}, {500, 10000, 1, 1}}, 1},
      // Configured levels past the fifth stay only while the one before has more than 4 cells.
      {"configured, small", "capa1=10,1\ncapa2=40,3\ncapa3=90,5\ncapa4=200,10\ncapa5=400,15\ncapa6=800,20\ncapa7=900,1\n",
       1, 30, 20, 17, {{0, 10, 30, 20}, {10, 40, 10, 6}, {40, 90, 6, 4}, {90, 200, 3, 2}, {200, 400, 2, 1}}, 1},
      {"configured, large", "capa1=10,1\ncapa2=20,2\ncapa3=30,3\ncapa4=40,4\ncapa5=50,5\ncapa6=60,6\ncapa7=70,300\ncapa8=80,1\n",
       1, 300, 300, 17,
       {{0, 10, 300, 300}, {10, 20, 150, 150}, {20, 30, 100, 100}, {30, 40, 75, 75}, {40, 50, 60, 60},
        {50, 60, 50, 50}, {60, 70, 1, 1}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nombre);
    std::string cfg = "factorX=" + std::to_string(c.factor) + "\nfactorY=" + std::to_string(c.factor) + "\n" + c.capas;
    Ejecucion e("version_mpvf=" + std::to_string(c.version) + "\n", "CopyAllLayers=1\n", cfg);
    TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
    Configura(m);
    TParamsCreateVect p;
    ASSERT_TRUE(m.SetParams(p, c.ancho, c.alto));
    // A wrong count ends the test here, before the loop indexes past the end of the shorter list.
    ASSERT_EQ(p.niveles.size(), c.niveles.size());
    for (size_t i = 0; i < c.niveles.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(p.niveles[i].escala_min, c.niveles[i].desde);
      EXPECT_DOUBLE_EQ(p.niveles[i].escala_max, c.niveles[i].hasta);
      EXPECT_EQ(p.niveles[i].celdas_x, c.niveles[i].x);
      EXPECT_EQ(p.niveles[i].celdas_y, c.niveles[i].y);
      EXPECT_EQ(p.niveles[i].bits, 12);
    }
    // The rows with version 17 expect 1 and the one with version 25 expects 2, so the coding
    // depends on the map version and not on the number of levels.
    EXPECT_EQ(p.codificacion, c.codificacion);
    EXPECT_TRUE(p.todas_capas);
  }
  // A malformed definition stops the run.
  for (const char* capa : {"capa1=10\n", "capa1=10,2,3\n", "capa1=10,0\n"}) {
    SCOPED_TRACE(capa);
    Ejecucion e("", "", std::string("factorX=1\nfactorY=1\n") + capa);
    TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
    // Configura still succeeds with these files: the "capa" keys are only checked when SetParams
    // builds the pyramid. One number, three numbers and a divisor of 0 are all refused there.
    Configura(m);
    TParamsCreateVect p;
    // The refusal is thrown as a plain C string, so a handler for std::exception would miss it.
    try {
      m.SetParams(p, 100, 100);
      ADD_FAILURE() << "accepted";
    } catch (const char* s) {
      EXPECT_STREQ(s, "Error en la configuración de las capas (map.cgf)");
    }
  }
}

// With geocoding the importer's address-index builder is the network builder's: the MP one
// (entity ids) for MP sources, else the RX one with the area maps and city centres of the
// configuration; its options, version, languages and country suffix come from the run.
TEST(MapImport, TheAddressIndexBuilderIsTheSourcesAndTheNetworkBuildersToo) {
  struct Caso {
    int formato;
    uint32_t flags;
    bool hay, mp;
    // UseZipIndex adds 1 and DuplicateFrontierStreets adds 2, so the row with both expects 3.
    unsigned opciones;
  } casos[] = {{0, TMapImport::UseGeocoding | TMapImport::UseZipIndex, true, false, 1},
               {0, TMapImport::UseGeocoding | TMapImport::DuplicateFrontierStreets, true, false, 2},
               {1, TMapImport::UseGeocoding | TMapImport::UseZipIndex | TMapImport::DuplicateFrontierStreets, true,
                true, 3},
               {0, TMapImport::UseZipIndex, false, false, 0}};
  mapimport_prueba::Ejecucion e;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formato * 100 + (int)c.flags);
    TMapImportRX m(TStringNomFitx((e.run + "x.creator").c_str()));
    // The fields are set by hand and no file is read, so each row depends only on the values given
    // here.
    m.formatoFuentes = c.formato;
    m.flags = c.flags;
    m.versionMpvf = 26;
    m.administrativeTree = "a0|0,a1|8";
    m.cityCenter = "cc";
    m.addCountryName = "(US)";
    TRedCreator creador;
    TIndiceGeoCodesMPVFCreatorMinimo viejo;
    creador.indice = &viejo;  // one left from before goes
    TRedMapa red;
    TMapaVectorialFastCreator w(nullptr);
    // The returned pointer owns the builder, while creador.indice only borrows it. The caller has
    // to keep b alive for as long as creador uses the index.
    std::unique_ptr<TIndiceGeoCodesMPVFCreator> b = m.Prepara_Indice(creador, red, w);
    ASSERT_EQ(b != nullptr, c.hay);
    if (!b) {
      // UseZipIndex alone builds nothing, and the old pointer is cleared instead of being left on
      // an object that is not part of this run.
      EXPECT_EQ(creador.indice, nullptr);
      continue;
    }
    // The cast takes the base-class address of the same object. With several bases that address
    // may differ from the one b holds.
    EXPECT_EQ(creador.indice, static_cast<TEntradaIndiceDirecciones*>(b.get()));
    EXPECT_EQ(b->opciones, c.opciones);
    // The index has its own version number, 7 for map version 26, and the network builder must be
    // given the same one.
    EXPECT_EQ(b->version, 7);
    EXPECT_EQ(creador.version_indice, 7);
    // The addresses are compared, not the contents: the builder works on the language list inside
    // w, so w has to outlive it.
    EXPECT_EQ(b->idiomas, &w.idiomas);
    EXPECT_STREQ(b->sufijo_paises.c_str(), "(US)");
    EXPECT_EQ(creador.usa_ids_entidad, c.mp);
    EXPECT_EQ(dynamic_cast<TIndiceGeoCodesMPVFCreatorMP*>(b.get()) != nullptr, c.mp);
    if (auto* rx = dynamic_cast<TIndiceGeoCodesMPVFCreatorRX*>(b.get())) {
      EXPECT_STREQ(rx->definiciones_areas.c_str(), "a0|0,a1|8");
      EXPECT_STREQ(rx->mapa_centros.c_str(), "cc");
    } else {
      EXPECT_TRUE(c.mp);
    }
  }
}
