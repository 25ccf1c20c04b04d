// The file-name service: the name rules around the dialog, the toolkit path (a scripted dialog
// in place of the window), the host-callback path and the recent lists.
#include "MotorVarno/documento/Nom_Archivos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "support/TestSupport.h"
#include "../config/modos_prueba.h"
#include "../elementos/diccionario_prueba.h"

namespace {

// The dialog the toolkit would show: records what it was asked and answers as scripted.
struct Guion {
  // By default the user accepts, with no names and -1 for an unknown filter row.
  bool acepta = true;
  std::vector<std::string> nombres;
  int indice = -1;
  int llamadas = 0;
  TPeticionDialogoArchivo visto;
};
// Global because the dialog hook gets no context pointer; SetUp resets it for each test.
Guion guion;

// Copies the request before filling in the answer. Names and row are written even when the script
// cancels, so a cancel test also shows that they are ignored.
bool Dialogo_Guionizado(TPeticionDialogoArchivo& p) {
  guion.llamadas++;
  guion.visto.modo = p.modo;
  guion.visto.titulo = p.titulo;
  guion.visto.carpeta = p.carpeta;
  guion.visto.filtro = p.filtro;
  for (const std::string& n : guion.nombres) p.nombres.Anyade(DString(n.c_str()));
  p.indice_filtro = guion.indice;
  return guion.acepta;
}

std::vector<std::string> mensajes;
int Mensaje(void*, const char* texto, const char* titulo, int, int, TCallbackVarno*) {
  // Title first: "Unknown extension:" therefore means that title with an empty text.
  mensajes.push_back(std::string(titulo) + ":" + texto);
  return 1;
}

class NomArchivos : public ::testing::Test {
 protected:
  // The dialog and message hooks are process-wide, so both are bound afresh here and unbound in
  // TearDown, along with any host callback a test has set.
  void SetUp() override {
    guion = Guion();
    mensajes.clear();
    Enlaza_Dialogo_Archivo(Dialogo_Guionizado);
    SetCallbackProcesosLentos(nullptr, Mensaje, nullptr);
  }
  void TearDown() override {
    Enlaza_Dialogo_Archivo(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
    Fin_Nom_Archivos();
    Config.ClearRecents();
  }
  DiccionarioPrueba dic;
  Modos modos{false, false};
};

// Looks up the zero-based filter row of a subtype in the table the service itself supplies, so the
// tests do not depend on the order of the rows. The empty name means that no proposed extension
// takes part.
int RowOf(ETipoArchivo tipo, bool guardando, ESubtipoArchivo s) {
  DString f, e, c, r1, r2;
  TVecDatosSubtipo v;
  int i;
  Obten_Strings_Tipo(tipo, f, e, c, r1, r2, guardando, TStringNomFitx(""), v, i);
  return v.Busca(s);
}

}  // namespace

TEST_F(NomArchivos, NamesTakenWithoutDialogKeepOnlyExtensionsOfTheRows) {
  // "zip" is in no row of the elevation type, so it is cut off, while "hdr" stays. The match
  // ignores case and leaves the spelling alone, as "t.GpX" shows. A web address is emptied, yet
  // the call still answers true.
  struct Caso {
    ETipoArchivo tipo;
    EModo_Get_Nombre_Archivo modo;
    const char* nombre;
    const char* queda;
  } casos[] = {
      {TA_DEM_ESCRIBIR, GNA_TOMAR_GUARDAR, "/d/dem.zip", "/d/dem"},
      {TA_DEM_ESCRIBIR, GNA_TOMAR_GUARDAR, "/d/dem.hdr", "/d/dem.hdr"},
      {TA_TRACKS, GNA_TOMAR, "/d/t.GpX", "/d/t.GpX"},
      {TA_TRACKS, GNA_TOMAR, "http://host/t.gpx", ""},
  };
  for (const Caso& c : casos) {
    TStringNomFitx n(c.nombre);
    EXPECT_TRUE(Get_Nombre_Archivo(c.tipo, n, c.modo, "x"));
    EXPECT_STREQ(n.c_str(), c.queda) << c.nombre;
  }
  // The two "take" modes use the name as given and do not open the toolkit dialog.
  EXPECT_EQ(guion.llamadas, 0);
}

TEST_F(NomArchivos, UnknownTypeShowsTheBoxAndKeepsTheName) {
  TStringNomFitx n("/d/a.b");
  // The cast makes a value the service has no rows for; it must fail before any dialog is opened.
  EXPECT_FALSE(Get_Nombre_Archivo((ETipoArchivo)7, n, GNA_ABRIR, "x"));
  EXPECT_STREQ(n.c_str(), "/d/a.b");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0], "Unknown extension:");
  EXPECT_EQ(guion.llamadas, 0);
}

TEST_F(NomArchivos, DialogGetsFolderTitleAndFilterAndGivesTheNames) {
  // Mode 1: every name, in the dialog's order; the name ends as the last.
  guion.nombres = {"/m/a.imp", "/m/b.map", "/m/c.imp"};
  TStringNomFitx n;
  Vector<TStringNomFitx> lista;
  // Starts as true so that the false written by the call can be seen.
  bool flag = true;
  // The "&" in the title is a menu accelerator mark and must not reach the dialog's title.
  ASSERT_TRUE(Get_Nombre_Archivo(TA_MAPAS, n, GNA_ABRIR_VARIOS, "&Open maps", &lista, "/start", nullptr, nullptr,
                                 nullptr, nullptr, &flag));
  EXPECT_FALSE(flag);
  ASSERT_EQ(lista.Numero(), 3);
  EXPECT_STREQ(lista[0].c_str(), "/m/a.imp");
  EXPECT_STREQ(lista[2].c_str(), "/m/c.imp");
  EXPECT_STREQ(n.c_str(), "/m/c.imp");
  EXPECT_EQ(guion.visto.modo, GNA_ABRIR_VARIOS);
  EXPECT_STREQ(guion.visto.titulo.c_str(), "Open maps");
  EXPECT_STREQ(guion.visto.carpeta.c_str(), "/start");
  // Compares just the first 26 characters, exactly the length of this text, so the rest of the
  // extension list may change freely.
  EXPECT_EQ(guion.visto.filtro.strncmp("All supported files|*.IMP;", 26), 0);

  // An absolute proposed name opens in its own folder; cancel answers false.
  guion.acepta = false;
  TStringNomFitx m("/own/folder/x.trk");
  // The name's own folder wins over "/start". The script still holds the three map names, and the
  // cancel must keep them out of m.
  EXPECT_FALSE(Get_Nombre_Archivo(TA_TRACKS, m, GNA_ABRIR, "t", nullptr, "/start"));
  EXPECT_STREQ(guion.visto.carpeta.c_str(), "/own/folder");
  EXPECT_STREQ(m.c_str(), "/own/folder/x.trk");

  // No dialog bound: nothing is chosen.
  Enlaza_Dialogo_Archivo(nullptr);
  EXPECT_FALSE(Get_Nombre_Archivo(TA_TRACKS, m, GNA_ABRIR, "t"));
}

// A bare name chosen in the save dialog takes the first extension of the chosen row.
TEST_F(NomArchivos, SavedBareNameTakesTheChosenRowsExtension) {
  // The extension follows the row, not the type: the same "/d/trip" ends as .gpx or .tcx. One
  // typed by the user stays, so "trip.igc" survives the GPX row. With row -1 the type's default
  // applies.
  struct Caso {
    ETipoArchivo tipo;
    const char* elegido;
    int indice;
    const char* queda;
  } casos[] = {
      {TA_TRACKS, "/d/trip", RowOf(TA_TRACKS, true, ST_GPX_TRACK), "/d/trip.gpx"},
      {TA_TRACKS, "/d/trip", RowOf(TA_TRACKS, true, ST_TCX), "/d/trip.tcx"},
      {TA_TRACKS, "/d/trip.igc", RowOf(TA_TRACKS, true, ST_GPX_TRACK), "/d/trip.igc"},
      {TA_TRACKS, "/d/trip", -1, "/d/trip.trk"},            // no entry known: the default
      {TA_IMPORT_TXT_TRACKS, "/d/t", 2, "/d/t"},           // "All files": nothing to add
      {TA_HTML, "/d/page", 0, "/d/page.html"},             // a literal filter: the default
      {TA_PERFILES, "/d/set", 0, "/d/set.cjt"},
  };
  for (const Caso& c : casos) {
    guion.nombres = {c.elegido};
    guion.indice = c.indice;
    TStringNomFitx n;
    Vector<TStringNomFitx> lista;
    ASSERT_TRUE(Get_Nombre_Archivo(c.tipo, n, GNA_GUARDAR, "Save", &lista));
    EXPECT_STREQ(n.c_str(), c.queda) << c.elegido << " " << c.indice;
    // The completed name has to be in the list as well as in n, since a caller may read either.
    ASSERT_EQ(lista.Numero(), 1);
    EXPECT_STREQ(lista[0].c_str(), c.queda);
  }
}

namespace {
// Record and script of the host callback. The fixture does not reset these, so a test that changes
// the answer must put it back itself.
TOpenFileNameVarno visto_host;
TStringNomFitx respuesta_host;
int indice_host = 0;
bool acepta_host = true;
// Stands in for a host program's own file dialog. It checks that the registered pointer comes
// back, copies the request, then overwrites it with the scripted answer. Acceptance travels in
// p.aceptado; the return value is 0 either way.
int Host(void* datos, TOpenFileNameVarno& p) {
  EXPECT_EQ(datos, &visto_host);
  visto_host.valido = p.valido;
  visto_host.modo = p.modo;
  visto_host.nombre = p.nombre;
  visto_host.carpeta = p.carpeta;
  visto_host.carpetas_filas = p.carpetas_filas;
  visto_host.indice_filtro = p.indice_filtro;
  visto_host.ext_defecto = p.ext_defecto;
  visto_host.func_filtro = p.func_filtro;
  p.nombre = respuesta_host;
  p.indice_filtro = indice_host;
  p.aceptado = acepta_host;
  return 0;
}
// Passed along so that its address can be compared in the request.
bool Filtro(void*, VectorP<TStringNomFitx>&) { return true; }
}  // namespace

TEST_F(NomArchivos, HostCallbackGetsAFilledRequestAndItsAnswerIsCompleted) {
  DString rutas = Config.directorios.Rutas.texto.Get();
  Config.directorios.Rutas.texto = "/r/routes";
  // Init follows each change of the text, here and in the restore below, so that the route folders
  // agree with it.
  Config.directorios.Rutas.Init(true);
  NomArchivos_SetCallbackFileOpen(Host, &visto_host);

  // Saving a route proposed as GPX: the GPX entry is preselected and the name loses the
  // extension the entry stands for.
  respuesta_host = "/chosen/leg";
  int gpx = RowOf(TA_RUTAS, true, ST_GPX_RTE);
  // The host counts filter entries from 1 and RowOf from 0, hence the added one.
  indice_host = gpx + 1;
  TStringNomFitx n("/old/leg.gpx");
  // Starts as another subtype so that the answer's ST_GPX_RTE shows as a change.
  ESubtipoArchivo st = ST_TRK;
  // Neither "/ignored" nor the proposed name's "/old" becomes the starting folder: for routes the
  // configured folder is used.
  ASSERT_TRUE(Get_Nombre_Archivo(TA_RUTAS, n, GNA_GUARDAR, "Save", nullptr, "/ignored", &st, Filtro));
  EXPECT_TRUE(visto_host.valido);
  EXPECT_EQ(visto_host.indice_filtro, gpx + 1);
  EXPECT_STREQ(visto_host.nombre.c_str(), "/old/leg");
  EXPECT_STREQ(visto_host.ext_defecto.c_str(), "gpx");
  // One folder per filter row, each closed by a bar; the middle row has none.
  EXPECT_STREQ(visto_host.carpetas_filas.c_str(), "/r/routes||/r/routes|");
  EXPECT_STREQ(visto_host.carpeta.c_str(), "/r/routes");
  EXPECT_EQ(visto_host.func_filtro, &Filtro);
  // Here the added extension is in capitals, unlike the lower-case one added after the toolkit
  // dialog.
  EXPECT_STREQ(n.c_str(), "/chosen/leg.GPX");
  EXPECT_EQ(st, ST_GPX_RTE);

  // Mode 4 hands over the bare name and starts in its folder.
  TStringNomFitx m("/keep/here/dem.cdem");
  respuesta_host = "/else/dem.cdem";
  indice_host = 0;
  // Without a host this mode asks nobody; with one bound, the request goes to it.
  ASSERT_TRUE(Get_Nombre_Archivo(TA_DEM_ESCRIBIR, m, GNA_TOMAR_GUARDAR, "t"));
  EXPECT_STREQ(visto_host.nombre.c_str(), "dem");
  EXPECT_STREQ(visto_host.carpeta.c_str(), "/keep/here");
  // The folder chosen is remembered for the type.
  DString f, e, c, r1, r2;
  TVecDatosSubtipo v;
  int i;
  // The third string returned is the type's folder, which now comes from the answer
  // "/else/dem.cdem".
  Obten_Strings_Tipo(TA_DEM_ESCRIBIR, f, e, c, r1, r2, true, TStringNomFitx(""), v, i);
  EXPECT_STREQ(c.c_str(), "/else");

  // File Open remembers the entry chosen; a refusal changes nothing.
  int antes = Config.windows.Last_Open_Format;
  indice_host = 4;
  respuesta_host = "/x/y.wpt";
  TStringNomFitx o;
  ASSERT_TRUE(Get_Nombre_Archivo(TA_CUALQUIERA, o, GNA_ABRIR, "Open"));
  EXPECT_EQ((int)Config.windows.Last_Open_Format, 4);
  acepta_host = false;
  EXPECT_FALSE(Get_Nombre_Archivo(TA_CUALQUIERA, o, GNA_ABRIR, "Open"));
  EXPECT_STREQ(o.c_str(), "/x/y.wpt");
  // Put back because a later use of Host would otherwise refuse.
  acepta_host = true;
  Config.windows.Last_Open_Format = antes;
  Config.directorios.Rutas.texto = rutas.c_str();
  Config.directorios.Rutas.Init(true);
}

TEST_F(NomArchivos, RecentListsByKindSkippingTemporaryFiles) {
  varno_test::TempDir tmp;
  DString temporal = Config.directorios.Temporal.Get();
  // Makes tmp count as the temporary folder, which is what marks t.trk below as a file to leave
  // out.
  Config.directorios.Temporal = tmp.path().c_str();

  // With no object or file type given, the name has to decide. An elevation file enters the
  // elevation, map and general lists; the .imp file below goes on top of the maps but leaves the
  // elevation list alone.
  Nuevo_Archivo_Recent(TStringNomFitx("/d/hills.cdem"), TIPO_OBJ_NINGUNO, TA_NINGUNO);
  EXPECT_STREQ(Config.files.Recent_Dems[0].c_str(), "/d/hills.cdem");
  EXPECT_STREQ(Config.files.Recent_Maps[0].c_str(), "/d/hills.cdem");
  EXPECT_STREQ(Config.files.RecentFiles.recent[0].c_str(), "/d/hills.cdem");
  Nuevo_Archivo_Recent(TStringNomFitx("/d/map.imp"), TIPO_OBJ_NINGUNO, TA_NINGUNO);
  EXPECT_STREQ(Config.files.Recent_Maps[0].c_str(), "/d/map.imp");
  EXPECT_STREQ(Config.files.Recent_Dems[0].c_str(), "/d/hills.cdem");
  Nuevo_Archivo_Recent(TStringNomFitx("/d/fly.trk"), TIPO_OBJ_NINGUNO, TA_NINGUNO);
  EXPECT_STREQ(Config.files.Recent_Tracks[0].c_str(), "/d/fly.trk");

  std::string en_temporal = tmp.file("t.trk");
  Nuevo_Archivo_Recent(TStringNomFitx(en_temporal.c_str()), TIPO_OBJ_NINGUNO, TA_NINGUNO);
  // The temporary track has reached neither its own list nor the general one.
  EXPECT_STREQ(Config.files.Recent_Tracks[0].c_str(), "/d/fly.trk");
  EXPECT_STREQ(Config.files.RecentFiles.recent[0].c_str(), "/d/fly.trk");

  Config.directorios.Temporal = temporal.c_str();
  Config.ClearRecents();
}
