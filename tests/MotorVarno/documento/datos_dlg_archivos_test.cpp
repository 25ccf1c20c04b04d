// The file-type table: filter texts, rows and initial folders of the file dialogs, in English.
#include "MotorVarno/documento/datos_dlg_archivos.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "pda/Linux/Linux_PlugIns.h"
#include "support/TestSupport.h"
#include "../config/modos_prueba.h"
#include "../elementos/diccionario_prueba.h"

namespace {

// Asks for one dialog's table in its constructor and keeps everything that comes back, so a test
// can build one and read its fields. indice starts at -7, a value no check expects, so an index
// left unwritten shows up.
struct Tabla {
  DString filtro, ext, carpeta, r1, r2;
  TVecDatosSubtipo filas;
  int indice = -7;
  bool ok = false;
  Tabla(ETipoArchivo tipo, bool guardando, const char* actual = "") {
    ok = Obten_Strings_Tipo(tipo, filtro, ext, carpeta, r1, r2, guardando, TStringNomFitx(actual), filas, indice);
  }
  // Joins the subtypes as numbers in row order, for example "800,802,803"; a table without rows
  // gives an empty text.
  std::string Subtipos() const {
    std::string s;
    for (int i = 0; i < filas.Numero(); i++) s += (i ? "," : "") + std::to_string((int)filas[i].subtipo);
    return s;
  }
};

// The folder settings of one test, put back afterwards.
struct Carpetas {
  // These fields are initialised before the constructor body runs, so they hold the settings as
  // they were before Pon replaces them. Moving the reads into the body after the Pon calls would
  // save the test folders instead.
  DString vuelos = Config.directorios.Vuelos.texto.Get(), mapas = Config.directorios.Maps2.texto.Get(),
          perfiles = Config.directorios.Perfiles.texto.Get(), balizas = Config.directorios.Balizas.texto.Get();
  Carpetas() {
    // Two folders in one setting: the dialogs' initial folder is expected to be the first, while
    // the rows keep the whole text.
    Pon(Config.directorios.Vuelos, "/t/tracks;/t/more");
    Pon(Config.directorios.Maps2, "/t/maps");
    Pon(Config.directorios.Perfiles, "/t/sets");
    Pon(Config.directorios.Balizas, "/t/wpts");
  }
  // Runs at the end of every test of the fixture, also when a fatal check left the test early.
  // Fin_Nom_Archivos closes what tests open with Ini_Nom_Archivos, and it runs for tests that
  // never opened it too.
  ~Carpetas() {
    Pon(Config.directorios.Vuelos, vuelos.c_str());
    Pon(Config.directorios.Maps2, mapas.c_str());
    Pon(Config.directorios.Perfiles, perfiles.c_str());
    Pon(Config.directorios.Balizas, balizas.c_str());
    Fin_Nom_Archivos();
  }
  // The text goes in first and Init(true) follows, so that it works on the new text.
  static void Pon(TConfigDirs& d, const char* t) {
    d.texto = t;
    d.Init(true);
  }
};

class TiposArchivo : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse for each test, so the dictionary is
  // in place before the folders and modes are set and goes last.
  DiccionarioPrueba dic;
  Carpetas carpetas;
  Modos modos{false, false};
};

}  // namespace

// The texts a user sees, pinned for the main types (English dictionary).
TEST_F(TiposArchivo, GoldenFiltersOfTheMainTypes) {
  // One dialog with its expected filter, default extension, initial folder and selected entry. The
  // filter is a chain of description and patterns joined by bars.
  struct Caso {
    ETipoArchivo tipo;
    bool guardando;
    const char* filtro;
    const char* ext;
    const char* carpeta;
    int indice;
  } casos[] = {
      {TA_TRACKS, true,
       "Tracks (*.TRK)|*.TRK|Tracks (*.IGC)|*.IGC|Tracks (*.BTRK)|*.BTRK|GPX files (*.gpx)|*.GPX|"
       "Tracks (*.TCX)|*.TCX;*.CRS|Google Earth Track Files (*.kmz)|*.KMZ;*.KML|OziExplorer tracks (*.PLT)|*.PLT|"
       "DGN drawings (*.DGN)|*.DGN|GIS vector files(*.SHP)|*.SHP|CAD drawings (*.DWG)|*.DWG|"
       "CAD drawings (*.DXF)|*.DXF|CSV File (*.CSV)|*.CSV|Magellan Tracklogs (*.log)|*.LOG|NMEA logs (*.NMEA)|*.NMEA",
       "TRK", "/t/tracks", 0},
      {TA_TRACKS, false,
       "All supported files|*.TRK;*.IGC;*.BTRK;*.IGZ;*.GPX;*.TCX;*.CRS;*.KMZ;*.KML;*.PLT;*.CMP;*.TXT;*.APRS;*.LOG;"
       "*.NMEA|Tracks (*.TRK)|*.TRK|Tracks (*.IGC)|*.IGC|Tracks (*.BTRK)|*.BTRK|Tracks (*.IGZ)|*.IGZ|"
       "GPX files (*.gpx)|*.GPX|Tracks (*.TCX)|*.TCX;*.CRS|Google Earth Track Files (*.kmz)|*.KMZ;*.KML|"
       "OziExplorer tracks (*.PLT)|*.PLT|CMP tracks (*.CMP)|*.CMP|Text files (*.txt)|*.TXT|APRS logs (*.APRS)|*.APRS|"
       "Magellan Tracklogs (*.log)|*.LOG|NMEA logs (*.NMEA)|*.NMEA",
       "TRK", "/t/tracks", 0},
      {TA_MAPAS, false,
       "All supported files|*.IMP;*.RMAP;*.RTMAP;*.MPV;*.MPVF;*.VMAP;*.HMAP;*.ECW;*.JP2;*.MAP;*.MP;*.SID;*.CDEM;"
       "*.HDR;*.3DR;*.DAT|Maps (*.IMP)|*.IMP|Varnoxis RASTER maps (*.RMAP,*.RTMAP)|*.RMAP;*.RTMAP|"
       "Vector maps (*.MPV)|*.MPV|Varnoxis Fast Vector Maps (*.MPVF,*.VMAP)|*.MPVF;*.VMAP|"
       "Varnoxis Veltaro (*.HMAP)|*.HMAP|ECW maps (*.ECW)|*.ECW|Maps jpeg2000 (*.JP2)|*.JP2|"
       "Ozi-Exporer Maps (*.map)|*.MAP|MP Vector Maps (*.MP)|*.MP|Maps MrSID (*.SID)|*.SID|"
       "Varnoxis DEM (*.cdem)|*.CDEM|Elevation models (*.hdr)|*.HDR|3D relief(*.3DR)|*.3DR|"
       "RIMINI DEM Format (*.dat)|*.DAT",
       "IMP", "/t/maps", 0},
      {TA_WAYPOINTS, false,
       "All supported files|*.WPT;*.GPX;*.BWPT;*.UPT;*.TXT;*.LOC;*.KMZ;*.KML|Waypoints (*.WPT)|*.WPT|"
       "GPX files (*.gpx)|*.GPX|Waypoints BWPT (*.BWPT)|*.BWPT|Magellan POI file (*.upt)|*.UPT|"
       "Text files (*.txt)|*.TXT|Geocaching Waypoints (*.LOC)|*.LOC|Google Earth Waypoint Files (*.kmz)|*.KMZ;*.KML",
       "WPT", "/t/wpts", 0},
      // Exactly 40 characters: the description stays.
      {TA_PERFILES, false,
       "Workspace sets (*.cjt,*.gpx,*.kmz,*.kml)|*.cjt;*.GPX;*.KMZ;*.KML|Workspace sets (*.cjt)|*.cjt|"
       "GPX files (*.gpx)|*.GPX|Google Earth Files (*.kmz)|*.KMZ;*.KML",
       "CJT", "/t/sets", 0},
      {TA_PERFILES, true,
       "Workspace sets (*.cjt)|*.cjt|GPX files (*.gpx)|*.GPX|Google Earth Files (*.kmz)|*.KMZ;*.KML", "CJT",
       "/t/sets", 0},
      {TA_CUALQUIERA, false,
       "All supported files|*.IMP;*.MAP;*.MPV;*.RMAP;*.RTMAP;*.MPVF;*.VMAP;*.cjt;*.GPX;*.KMZ;*.KML;*.TRK;*.IGC;*.PLT;"
       "*.BTRK;*.GPX;*.WPT;*.LOC;*.RTE;*.HDR;*.CDEM;*.QVS;*.JPG;*.PNG;*.BMP;*.WAV;*.WMA;*.MP3;*.OGG;*.AVI;*.3GP;"
       "*.MPEG;*.MPG;*.MOV;*.MP4;*.OGV;*.TXT|Maps (*.imp,*.map,*.mpvf,*.vmap)|*.IMP;*.MAP;*.MPV;*.RMAP;*.RTMAP;*.MPVF;"
       "*.VMAP|Workspace sets (*.cjt)|*.cjt|GPX files (*.gpx)|*.GPX|Google Earth Files (*.kmz)|*.KMZ;*.KML|"
       "tracks (*.trk,*.igc,*.plt,*.btrk,*.gpx)|*.TRK;*.IGC;*.PLT;*.BTRK;*.GPX|Waypoints (*.WPT)|*.WPT|"
       "Geocaching Waypoints (*.LOC)|*.LOC|Routes (*.RTE)|*.RTE|Elevation models (*.hdr,*.cdem)|*.HDR;*.CDEM|"
       "Varnoxis Script file (*.qvs)|*.QVS|Images (*.JPG,*.PNG,*.BMP)|*.JPG;*.PNG;*.BMP|"
       "Sounds (*.WAV,*.WMA,*.MP3,*.OGG)|*.WAV;*.WMA;*.MP3;*.OGG|"
       "Videos (*.AVI,*.3GP,*.MPEG,*.MPG,*.MOV,*.MP4,*.OGV)|*.AVI;*.3GP;*.MPEG;*.MPG;*.MOV;*.MP4;*.OGV|"
       "Text notes (*.TXT)|*.TXT",
       "", "", 2},
  };
  // Sets the main folder, which other tests show as the fallback when a type has no folder of its
  // own. The track, map, set and waypoint folders come from Carpetas.
  Ini_Nom_Archivos("");
  for (const Caso& c : casos) {
    Tabla t(c.tipo, c.guardando);
    SCOPED_TRACE(testing::Message() << "type " << (int)c.tipo << (c.guardando ? " save" : " open"));
    ASSERT_TRUE(t.ok);
    // The whole text is compared, so order, letter case and spacing all count. With n rows there
    // are 2n - 1 bars: saving workspace sets has three rows and five bars, and 5 + 1 = 2 * 3.
    EXPECT_STREQ(t.filtro.c_str(), c.filtro);
    EXPECT_STREQ(t.ext.c_str(), c.ext);
    EXPECT_STREQ(t.carpeta.c_str(), c.carpeta);
    // For TA_CUALQUIERA the index follows Config.windows.Last_Open_Format, so the 2 expected there
    // holds only while no other test leaves that setting changed.
    EXPECT_EQ(t.indice, c.indice);
    // Every filter entry has its row.
    EXPECT_EQ(t.filtro.Cuenta_Caracter('|') + 1, 2 * t.filas.Numero());
  }
}

TEST_F(TiposArchivo, RowsFollowTheModesOfUse) {
  // Saving tracks in developer mode gives 17 rows against the 14 of the pinned filter above; the
  // extra ones, 304, 15 and 16, come last. For routes, air mode adds 801 when opening but 804 when
  // saving.
  struct Caso {
    ETipoArchivo tipo;
    bool guardando, aire, desarrollo;
    const char* subtipos;
  } casos[] = {
      {TA_TRACKS, true, false, true, "0,1,13,10,14,12,3,303,305,306,307,4,11,8,304,15,16"},
      {TA_RUTAS, false, false, false, "800,802,803"},
      {TA_RUTAS, false, true, false, "800,801,802,803"},
      {TA_RUTAS, true, true, false, "800,803,804"},
      {TA_MAPAS_VECTORIALES, true, false, true, "200,201,202,303,305,306,307,221,304,205"},
      {TA_RUTAS_Y_TRACKS, true, false, false, "-1,800,803,0,1,13,10,14,12,3,303,305,306,307,4,11,8"},
      {TA_DEMS2, true, false, false, "500,502,504"},
      {TA_CARPETA_MAPAS_CONVERTIR, true, false, false, ""},
  };
  for (const Caso& c : casos) {
    // The modes must be set before the table is built, because the rows are chosen at that moment.
    // Being local to the loop body, they end with each case.
    Modos m(c.aire, c.desarrollo);
    Tabla t(c.tipo, c.guardando);
    // A type may succeed with no rows at all, as the folder of maps to convert does. That differs
    // from an unknown type, which answers false.
    EXPECT_TRUE(t.ok);
    EXPECT_EQ(t.Subtipos(), c.subtipos) << "type " << (int)c.tipo;
  }
}

// No dialog offers a file that no reader or writer serves: tiled folders and DEM9 tiles are
// refused by the picture reader, so no filter names them, in any mode, opening or saving.
TEST_F(TiposArchivo, NoDialogOffersTiledFoldersOrDem9Tiles) {
  // Counts the tables really examined, so the test cannot pass just because every type was
  // refused.
  int tipos = 0;
  for (bool aire : {false, true})
    for (bool desarrollo : {false, true}) {
      Modos m(aire, desarrollo);
      // Goes through the numbers and not a list of names, so a type added below 100 is covered
      // without touching the test. Numbers that give no table are skipped.
      for (int tipo = 0; tipo < 100; tipo++)
        for (bool guardando : {false, true}) {
          Tabla t((ETipoArchivo)tipo, guardando);
          if (!t.ok) continue;
          tipos++;
          std::string f = t.filtro.c_str();
          // The filters mix patterns such as *.TRK and *.cjt, so the search is done in lower case.
          // The cast to unsigned char is needed because tolower is undefined for negative values.
          for (char& ch : f) ch = (char)std::tolower((unsigned char)ch);
          for (const char* ext : {"*.rmapt", "*.rtile", "*.dem9"})
            EXPECT_EQ(f.find(ext), std::string::npos) << "type " << tipo << ": " << f;
        }
    }
  // Out of 800 attempts, 100 numbers in four modes for opening and saving, more than 40 must have
  // given a table.
  EXPECT_GT(tipos, 40);
}

// The logbook's dialog offers its GPX form to developers, for opening and for saving.
TEST_F(TiposArchivo, TheLogbookDialogOffersGpxLogbooksInDeveloperMode) {
  for (bool desarrollo : {false, true})
    for (bool guardando : {false, true}) {
      Modos m(false, desarrollo);
      Tabla t(TA_LIBRO_VUELOS, guardando);
      ASSERT_TRUE(t.ok);
      const std::string f = t.filtro.c_str();
      // The first format must be there in both modes. The next check compares with desarrollo
      // itself, so it also fails if the GPX row shows outside developer mode.
      EXPECT_EQ(f.find("(*.FLB o *.MDB)|*.FBK;*.MDB") != std::string::npos, true) << f;
      EXPECT_EQ(f.find("|GPX Logbook|*.gpx") != std::string::npos, desarrollo) << f;
    }
}

TEST_F(TiposArchivo, AllSupportedEntryOnlyOverTwoRowsAndShortenedWhenLong) {
  TVecDatosSubtipo v;
  DString f;
  // AnyadeF adds the row and extends the filter text in one call, which keeps the two in step.
  v.AnyadeF(ST_CSV, f);
  v.AnyadeTodosAlPrincipio("Any", f, "/x");
  EXPECT_EQ(v.Numero(), 1);
  EXPECT_STREQ(f.c_str(), "CSV File|*.CSV;*.CVS");

  v.AnyadeF(ST_BWPT, f);
  v.AnyadeTodosAlPrincipio("Any", f, "/x");
  // Two rows of formats plus the one put in front of them. With a single row the call above added
  // nothing, since such an entry would only repeat it.
  ASSERT_EQ(v.Numero(), 3);
  EXPECT_EQ(v[0].subtipo, ST_TODOS_SOPORTADOS);
  ASSERT_EQ(v[0].extensiones.Numero(), 1);
  // The joined row has one empty extension and not the list of patterns, which stays in the filter
  // text only.
  EXPECT_STREQ(v[0].extensiones[0].c_str(), "");
  EXPECT_STREQ(v[0].carpeta.c_str(), "/x");
  // "Any" plus a space and the 20 characters of the bracketed list make 24, within the limit of
  // 40, so the description keeps its list. It is written in lower case there, while the patterns
  // stay in upper case.
  EXPECT_STREQ(f.c_str(), "Any (*.csv,*.cvs,*.bwpt)|*.CSV;*.CVS;*.BWPT|CSV File|*.CSV;*.CVS|Waypoints BWPT (*.BWPT)|*.BWPT");

  // 41 characters: the dictionary's own text, the patterns all kept.
  TVecDatosSubtipo w;
  DString g;
  w.AnyadeF(ST_CSV, g);
  w.AnyadeF(ST_BWPT, g);
  // The title has 20 characters; with the space and the same 20 of list it makes 41, one too many.
  // A null folder leaves the row's folder empty.
  w.AnyadeTodosAlPrincipio("A title of 20 chars.", g, nullptr);
  EXPECT_STREQ(g.c_str(), "All supported files|*.CSV;*.CVS;*.BWPT|CSV File|*.CSV;*.CVS|Waypoints BWPT (*.BWPT)|*.BWPT");
  EXPECT_STREQ(w[0].carpeta.c_str(), "");
}

TEST_F(TiposArchivo, UnknownValuesChangeNothing) {
  TVecDatosSubtipo v;
  // Starts with some text, so that both clearing it and adding to it would be noticed.
  DString f("x|*.x");
  v.AnyadeF((ESubtipoArchivo)216, f);
  EXPECT_EQ(v.Numero(), 0);
  EXPECT_STREQ(f.c_str(), "x|*.x");
  // Includes gaps between known types as well as values outside the range; each must answer false
  // and leave no rows.
  for (int tipo : {6, 7, 12, 17, 18, 19, 20, 26, 38, 61, -1, 500}) {
    Tabla t((ETipoArchivo)tipo, false);
    EXPECT_FALSE(t.ok) << tipo;
    EXPECT_EQ(t.filas.Numero(), 0) << tipo;
  }
}

TEST_F(TiposArchivo, SearchByExtensionIgnoresCaseAndNeverHitsTheAllRow) {
  // The rows are the joined one at 0, then cjt, gpx, and kmz with kml at 3.
  Tabla t(TA_PERFILES, false);
  ASSERT_EQ(t.filas[0].subtipo, ST_TODOS_SOPORTADOS);
  EXPECT_EQ(t.filas.Busca_Por_Extension(TStringNomFitx("/a/b.CJT")), 1);
  // kml is the second extension of its row, so the search has to look beyond the first.
  EXPECT_EQ(t.filas.Busca_Por_Extension(TStringNomFitx("/a/b.kml")), 3);
  // The dot belongs to the folder, so the name has no extension. It must not match the empty
  // extension held by row 0.
  EXPECT_EQ(t.filas.Busca_Por_Extension(TStringNomFitx("/a.d/b")), -1);
  EXPECT_EQ(t.filas.Busca_Por_Extension(TStringNomFitx("/a/b.zip")), -1);
  EXPECT_EQ(t.filas.Busca(ST_KMZ_PERFIL), 3);
  EXPECT_EQ(t.filas.Busca(ST_TRK), -1);
  TVecDatosSubtipo v;
  // This row comes from a bare extension, without any filter text, and is found by the same
  // search.
  v.AnyadeE("abc", ST_PLUGIN);
  EXPECT_EQ(v.Busca_Por_Extension(TStringNomFitx("x.ABC")), 0);
}

TEST_F(TiposArchivo, DefaultExtensionAndInitialFolder) {
  // The extension of the current file wins over the type's own and keeps its letter case. The
  // temporary table lives until the comparison ends, so its text is still valid there.
  EXPECT_STREQ(Tabla(TA_TRACKS, true, "/d/trip.gpx").ext.c_str(), "gpx");
  EXPECT_STREQ(Tabla(TA_TRACKS, true, "/d/trip").ext.c_str(), "TRK");
  EXPECT_STREQ(Tabla(TA_MAPAS, true).ext.c_str(), "");

  Ini_Nom_Archivos("/main");
  // This type has no folder setting here, so it starts in the main folder, while maps use their
  // own setting.
  EXPECT_STREQ(Tabla(TA_ZIP, false).carpeta.c_str(), "/main");
  EXPECT_STREQ(Tabla(TA_MAPAS, false).carpeta.c_str(), "/t/maps");
  // A folder setting that names no folder falls back too.
  Carpetas::Pon(Config.directorios.Maps2, "");
  EXPECT_STREQ(Tabla(TA_MAPAS, false).carpeta.c_str(), "/main");
  // A folder chosen by the user comes before both the setting and the main folder. The setting is
  // empty at this point, so the answer would otherwise be "/main".
  Set_Dir_Usuario(TA_MAPAS, "/chosen");
  EXPECT_STREQ(Tabla(TA_MAPAS, false).carpeta.c_str(), "/chosen");
  // The sound files start in the stored track folder text as it stands.
  EXPECT_STREQ(Tabla(TA_SONIDO, false).carpeta.c_str(), "/t/tracks;/t/more");
}

TEST_F(TiposArchivo, RowFoldersAndTheRememberedEntryOfFileOpen) {
  // A reference to the live setting, so the assignment below changes the configuration itself;
  // antes keeps the number to put back.
  TintConfig& ultimo = Config.windows.Last_Open_Format;
  int antes = ultimo;
  ultimo = 5;
  Tabla t(TA_CUALQUIERA, false);
  EXPECT_EQ(t.indice, 5);
  // The joined row gathers the map folder and both track folders in one text.
  EXPECT_STREQ(t.filas[0].carpeta.c_str(), "/t/maps;/t/tracks;/t/more");
  // Indexing with the result of Busca relies on the row being there, since a missing subtype gives
  // -1.
  EXPECT_STREQ(t.filas[t.filas.Busca(ST_TODOS_TRACKS)].carpeta.c_str(), "/t/tracks;/t/more");
  EXPECT_STREQ(t.filas[t.filas.Busca(ST_CJT)].carpeta.c_str(), "/t/sets");
  EXPECT_STREQ(t.filas[t.filas.Busca(ST_LOC)].carpeta.c_str(), "");
  // Put back by hand. The checks above are all EXPECT, which do not leave the function; an ASSERT
  // among them could skip this line.
  ultimo = antes;
}

// The formats a loaded plug-in declares join the lists as rows of their own, after the
// program's; a format the plug-in only reads stays out of the save dialog.
TEST_F(TiposArchivo, PlugInFormatsFollowTheProgramOnes) {
  varno_test::TempDir d;
  // bin and plugins are siblings under prog: the program path given below points into the first
  // and the library is copied to the second.
  const std::string bin = d.path() + "/prog/bin", plugins = d.path() + "/prog/plugins";
  // The steps are joined with && and the last echo prints their status, so "0" means that all
  // succeeded. The chmod takes write permission on the folder and library away from group and
  // others.
  ASSERT_EQ(varno_test::Run("mkdir -p '" + bin + "' '" + plugins + "' && cp '" + varno_test::BinaryDir() + "/tests/plugins_prueba/VarnoPlugIn_Test.so' '" + plugins + "' && chmod -R go-w '" +
                            plugins + "'; echo $?")
                .output,
            "0\n");
  Linux_FijaRutaExePlugIns((bin + "/varnoxis").c_str());
  DString error;
  // Empties the list before loading, so the count of one below is this plug-in alone.
  ListaMapasPlugIn.Cierra();
  ListaMapasPlugIn.Init2(error, nullptr);
  ASSERT_EQ(ListaMapasPlugIn.Numero(), 1) << error.c_str();

  Tabla abrir(TA_TRACKS, false);
  const std::string f = abrir.filtro.c_str();
  const std::string cola = "|Test track (*.tpt)|*.tpt";
  // Checks that the text ends with the plug-in's entry, by comparing where its last occurrence
  // starts with where a suffix of that length would.
  EXPECT_EQ(f.rfind(cola), f.size() - cola.size()) << f;
  const TDatosSubtipo& fila = abrir.filas[abrir.filas.Numero() - 1];
  EXPECT_EQ(fila.subtipo, ST_PLUGIN);
  ASSERT_EQ(fila.extensiones.Numero(), 1);
  // The index operator is not available on the const row, hence the cast; the row is only read.
  EXPECT_STREQ(const_cast<TDatosSubtipo&>(fila).extensiones[0].c_str(), "tpt");
  Tabla guardar(TA_WAYPOINTS, true);
  EXPECT_EQ(std::string(guardar.filtro.c_str()).find("twp"), std::string::npos);

  // Unloads the plug-in and clears the program path while the temporary folder still exists, so
  // later tests get their lists without its rows.
  ListaMapasPlugIn.Cierra();
  Linux_FijaRutaExePlugIns("");
}
