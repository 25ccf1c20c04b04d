// Map, DEM and radar-map import: the parameter text of command 316, the checks on the files
// the user picks, a calibrated picture's IMP file with its catalogue entry, DEMs with and
// without a projection (one file or a folder of them), and the radar map made from the loaded
// waypoints.
#include "MotorVarno/importacion/importador_mapas.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/plugins_prueba.h"

namespace {

using varno_test::ReadFile;
using varno_test::WriteFile;

// One message box as the code under test showed it. In these tests flags 16 mark an error and 64 a
// notice.
struct Caja_Mapas {
  std::string texto;
  int flags;
};

// What the user would answer: file dialogs in order, message boxes, the projection question.
struct Usuario {
  // Each inner list holds the files picked in one dialog. The dialogs are used up from the front,
  // so a test must queue them in the order the command opens them.
  std::deque<std::vector<std::string>> dialogos;
  std::vector<Caja_Mapas> cajas;
  std::vector<TPeticionDialogoArchivo*> peticiones;
  bool proyeccion_enlazada = false;
  int preguntas_proyeccion = 0;
};
// The callbacks are plain functions with no room for the fixture, so they reach the current test's
// answers through this pointer. It must be set before a command can call them.
Usuario* usuario = nullptr;

// A dialog with nothing queued, or with an empty list queued, counts as cancelled.
bool Dialogo(TPeticionDialogoArchivo& p) {
  if (usuario->dialogos.empty()) return false;
  for (const std::string& f : usuario->dialogos.front()) p.nombres.Anyade(DString(f.c_str()));
  usuario->dialogos.pop_front();
  return p.nombres.Numero() > 0;
}
// The progress window's part: the runner waits for the job on its worker thread.
bool Ventana_Mapas(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
// A null text is stored as an empty one, so the checks can search it without a test for null.
int Mensaje_Mapas(void*, const char* texto, const char* titulo, int flags, int, TCallbackVarno*) {
  usuario->cajas.push_back({texto ? texto : "", flags});
  return 1;
}
// Answers the projection question with UTM 31 on WGS 84 and counts the call, which lets a test
// prove that nothing was asked.
bool Proyeccion_Utm31(TProyeccion& p, int& datum) {
  usuario->preguntas_proyeccion++;
  p = vista_prueba::Utm31();
  datum = Datums.Obten_Datum_Str("WGS 84");
  return true;
}

TProyeccion Utm31() { return vista_prueba::Utm31(); }

// The projection written as in an IMP file, which is the form the third field of the parameter
// text takes.
std::string Imp_Utm31() {
  DString t;
  Utm31().Guarda_IMP(t);
  return t.c_str();
}

using Visor = visor_prueba::VisorUtm;

// Replaces the user with queued answers and recorded boxes. The settings that the import commands
// change are global, so they are saved before each test and put back after it.
class Importador : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    Enlaza_Servicios_Archivos_Documento();
    // Set before the callbacks are bound, since they use it without checking for null.
    usuario = &u;
    SetCallbackProcesosLentos(nullptr, Mensaje_Mapas, nullptr);
    Enlaza_Dialogo_Archivo(Dialogo);
    // The projection question starts unbound, which the commands take as a cancel; a test that
    // wants an answer binds one.
    ElemsIO_Enlaza_Pregunta_Proyeccion(nullptr);
    aviso = Config.windows.Mostrar_Aviso_Importar_Mapas.Get();
    carpeta_import = Config.directorios.Mapas_Import.Get().c_str();
    tipo_import = Config.files.Importing_Default_Type.Get();
    // With the notice off, the command goes straight to the file dialog and the recorded boxes
    // hold only what the test provoked.
    Config.windows.Mostrar_Aviso_Importar_Mapas = false;
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
    Enlaza_Dialogo_Archivo(nullptr);
    ElemsIO_Enlaza_Pregunta_Proyeccion(nullptr);
    Enlaza_MessageBox_Check(nullptr);
    Config.windows.Mostrar_Aviso_Importar_Mapas = aviso;
    Config.directorios.Mapas_Import = carpeta_import.c_str();
    Config.files.Importing_Default_Type = tipo_import;
    // Cleared after the callbacks have been unbound, so none of them can run with a null pointer.
    usuario = nullptr;
  }
  // A small TIF picture with a UTM world file (and a projection file when asked).
  std::string Imagen(const std::string& nombre, bool con_prj) {
    const std::string tif = dir.file(nombre + ".tif");
    EXPECT_TRUE(mapa_prueba::Escribe_Imagen(tif));
    // The last two numbers place the centre of the top left pixel. With 10 m pixels the picture's
    // corner is half a pixel away, at 440000 and 4580060.
    WriteFile(dir.file(nombre + ".tfw"), "10\n0\n0\n-10\n440005\n4580055\n");
    if (con_prj) {
      DString e;
      EXPECT_TRUE(Utm31().Grava_PRJ(TStringNomFitx(dir.file(nombre + ".prj").c_str()), e, Datums.Obten_Datum_Str("WGS 84")));
    }
    return tif;
  }
  bool Existe(const std::string& f) { return TFitxUtils::Verifica_Existencia_Archivo(f.c_str()); }
  // Counts by kind, for runs where other boxes may appear as well.
  int Cajas_Con(int flags) {
    int n = 0;
    for (const Caja_Mapas& c : u.cajas) n += c.flags == flags;
    return n;
  }

  Usuario u;
  varno_test::TempDir dir;
  bool aviso = true;
  std::string carpeta_import;
  int tipo_import = -1;
};

// The text has four fields separated by bars: picture, description, projection and datum. This way
// in needs no dialog, so nothing is queued.
TEST_F(Importador, ParameterTextWritesTheImpBesideThePictureAndCataloguesIt) {
  Visor v;
  const std::string tif = Imagen("scan", false);
  const std::string imp = dir.file("scan.IMP");
  // Three or five fields, an unknown datum, a projection that does not read: nothing.
  const std::string malos[] = {tif + "|d|" + Imp_Utm31(), tif + "|d|" + Imp_Utm31() + "|WGS 84|x",
                               tif + "|d|" + Imp_Utm31() + "|No Such Datum", tif + "|d|not a projection|WGS 84"};
  for (const std::string& p : malos) {
    ImportadorMapas.Click_Command_Mapas_Importar_Mapa(v.escritorio, p.c_str());
    // The same target is checked after every bad text; a file written by one of them would make
    // the following checks fail too.
    EXPECT_FALSE(Existe(imp)) << p;
  }
  EXPECT_EQ(v.datos.Indice().Numero_Mapas(), 0);

  const std::string bueno = tif + "|my scan|" + Imp_Utm31() + "|WGS 84";
  ImportadorMapas.Click_Command_Mapas_Importar_Mapa(v.escritorio, bueno.c_str());
  ASSERT_TRUE(Existe(imp));
  EXPECT_NE(ReadFile(imp).find("Varnoxis MAP File"), std::string::npos);
  EXPECT_TRUE(v.datos.Indice().Contiene(TStringNomFitx(imp.c_str())));
  EXPECT_EQ(v.datos.charts.Numero(), 0) << "no map is opened";
  EXPECT_TRUE(u.cajas.empty());

  // The IMP file opens as a map over the world file's place.
  TMapa m(nullptr);
  DString e;
  ASSERT_TRUE(m.LeeEx(TStringNomFitx(imp.c_str()), e, nullptr, true, nullptr)) << e.c_str();
  vector2D b;
  // The corner is at 440000, 4580060 and pixels are 10 m wide, so this place is (440040 - 440000)
  // / 10 = 4 across and (4580060 - 4580030) / 10 = 3 down.
  ASSERT_TRUE(m.Coord_a_bitmap(vista_prueba::Utm(440040, 4580030), b));
  EXPECT_NEAR(b.x, 4, 0.01);
  EXPECT_NEAR(b.y, 3, 0.01);
}

TEST_F(Importador, WrongChoicesInTheDialogAreRefusedWithTheirMessages) {
  // The first picture has its world file and projection file, so it could be imported alone; what
  // is refused is the combination of files picked with it.
  Visor v;
  const std::string tif = Imagen("a", true);
  const std::string jpg = dir.file("b.jpg");
  ASSERT_TRUE(mapa_prueba::Escribe_Imagen(jpg));
  struct Caso {
    std::vector<std::string> ficheros;
    const char* mensaje;
  };
  const Caso casos[] = {
      {{tif, dir.file("a.tfw")}, "Please, select an image file, but not TFW of JFW files!"},
      {{tif, jpg}, "If you select multiple files, select all of them of the same type."},
  };
  for (const Caso& c : casos) {
    u.cajas.clear();
    u.dialogos.push_back(c.ficheros);
    ImportadorMapas.Click_Command_Mapas_Importar_Mapa(v.escritorio, nullptr);
    ASSERT_EQ(u.cajas.size(), 1u) << c.mensaje;
    EXPECT_EQ(u.cajas[0].texto, c.mensaje);
    EXPECT_EQ(u.cajas[0].flags, 16);
  }
  EXPECT_FALSE(Existe(dir.file("a.IMP")));

  // The notice of importable kinds comes first while asked for; its tick is kept. A cancelled
  // dialog ends the command.
  Config.windows.Mostrar_Aviso_Importar_Mapas = true;
  // Static because the lambda below has to convert to a plain function pointer and so cannot
  // capture a local. It hides the fixture's member of the same name inside this test.
  static std::string aviso;
  Enlaza_MessageBox_Check([](const char* texto, const char*, int flags, bool& check) {
    aviso = texto;
    EXPECT_EQ(flags, 32);
    // The tick arrives set, and clearing it here is what turns the setting off, as checked after
    // the command.
    EXPECT_TRUE(check);
    check = false;
    return 1;
  });
  u.cajas.clear();
  // The rounds above used up their dialogs, so this file dialog is a cancel and leaves no box.
  ImportadorMapas.Click_Command_Mapas_Importar_Mapa(v.escritorio, nullptr);
  EXPECT_NE(aviso.find("  DRG   (tif+tfw,  jpg+jgw, ...)\r\n  MrSID\r\n  ECW\r\n  APRS\r\n"), std::string::npos) << aviso;
  EXPECT_NE(aviso.find("  MapInfo Vector Maps (*.MIF, *.TAB)\r\n"), std::string::npos);
  EXPECT_FALSE(Config.windows.Mostrar_Aviso_Importar_Mapas.Get());
  EXPECT_TRUE(u.cajas.empty());
}

TEST_F(Importador, ChosenPictureGetsItsImpIsCataloguedAndOpens) {
  Visor v;
  const std::string tif = Imagen("a", true);
  u.dialogos.push_back({tif});
  ImportadorMapas.Click_Command_Mapas_Importar_Mapa(v.escritorio, nullptr);
  // The georeferencing notice, then the map.
  ASSERT_EQ(Cajas_Con(64), 1);
  EXPECT_NE(u.cajas[0].texto.find("a.tif"), std::string::npos);
  // The ranges are the outer edges of the picture, not pixel centres: 8 pixels of 10 m across and
  // 6 down.
  EXPECT_NE(u.cajas[0].texto.find("X: 440000.000 .. 440080.000"), std::string::npos) << u.cajas[0].texto;
  EXPECT_NE(u.cajas[0].texto.find("Y: 4580000.000 .. 4580060.000"), std::string::npos) << u.cajas[0].texto;
  const std::string imp = dir.file("a.IMP");
  ASSERT_TRUE(Existe(imp));
  EXPECT_TRUE(v.datos.Indice().Contiene(TStringNomFitx(imp.c_str())));
  ASSERT_EQ(v.datos.charts.Numero(), 1);
  // The folder of the chosen picture is stored in the settings, which is why the fixture saves and
  // restores it.
  EXPECT_STREQ(Config.directorios.Mapas_Import.Get().c_str(), dir.path().c_str());

  // Without a ".prj" the projection is asked; unanswered, nothing is written.
  const std::string sin = Imagen("sin", false);
  u.dialogos.push_back({sin});
  ImportadorMapas.Click_Command_Mapas_Importar_Mapa(v.escritorio, nullptr);
  // The question is still unbound here, so the command stops before writing.
  EXPECT_FALSE(Existe(dir.file("sin.IMP")));
  ElemsIO_Enlaza_Pregunta_Proyeccion(Proyeccion_Utm31);
  // The earlier run consumed its dialog, so the same choice is queued again.
  u.dialogos.push_back({sin});
  ImportadorMapas.Click_Command_Mapas_Importar_Mapa(v.escritorio, nullptr);
  // One call in the whole test: the first picture came with its projection file and never led to a
  // question.
  EXPECT_EQ(u.preguntas_proyeccion, 1);
  EXPECT_TRUE(Existe(dir.file("sin.IMP")));
  EXPECT_EQ(v.datos.charts.Numero(), 2);

  // A picture without any calibration: the reader's text as an error.
  const std::string suelta = dir.file("suelta.tif");
  // Written without a world file or a projection file, so the reader has nothing to place it with.
  ASSERT_TRUE(mapa_prueba::Escribe_Imagen(suelta));
  u.cajas.clear();
  u.dialogos.push_back({suelta});
  ImportadorMapas.Click_Command_Mapas_Importar_Mapa(v.escritorio, nullptr);
  ASSERT_EQ(u.cajas.size(), 1u);
  EXPECT_EQ(u.cajas[0].flags, 16);
  EXPECT_EQ(u.cajas[0].texto, "No calibration was found for this picture.");

  // With the host's hooks: its message box shows the texts, and on Yes its calibration hook
  // gets the picture.
  static std::vector<std::pair<std::string, int>> mensajes;
  // Static for the same reason as the list of messages: the hooks below capture nothing.
  static std::string a_calibrar;
  mensajes.clear();
  ImportadorMapas.mensaje = [](const char* texto, const char*, int flags) {
    mensajes.push_back({texto, flags});
    // Flags 36 mark the question about calibrating, and 6 answers Yes to it. The other boxes get
    // 1.
    return flags == 36 ? 6 : 1;
  };
  ImportadorMapas.calibrar = [](const TStringNomFitx& f) { a_calibrar = f.c_str(); };
  Vector<TStringNomFitx> lista(1, 4);
  lista.Anyade(TStringNomFitx(suelta.c_str()));
  // The result is false even though the picture goes on to be calibrated, because no map has been
  // imported yet.
  EXPECT_FALSE(ImportadorMapas.Importar_Mapa(v.escritorio, v.datos, lista, true));
  // The importer is a global object, so hooks left in place would reach the next tests. They are
  // removed before the assertions, which may leave the test early.
  ImportadorMapas.mensaje = nullptr;
  ImportadorMapas.calibrar = nullptr;
  ASSERT_EQ(mensajes.size(), 2u);
  // The order matters: first the reader's error, then the question whether to calibrate.
  EXPECT_EQ(mensajes[0].second, 16);
  EXPECT_EQ(mensajes[1].second, 36);
  EXPECT_EQ(a_calibrar, suelta);
}

// No plug-in is loaded in this fixture. The wording of the error is left open; only its kind and
// that it is not empty are checked.
TEST_F(Importador, VectorFilesNoPlugInReadsEndWithAnError) {
  Visor v;
  WriteFile(dir.file("plano.shp"), "not a shape");
  Vector<TStringNomFitx> f(1, 4);
  f.Anyade(TStringNomFitx(dir.file("plano.shp").c_str()));
  EXPECT_FALSE(ImportadorMapas.Importar_Mapa(v.escritorio, v.datos, f, true));
  ASSERT_EQ(u.cajas.size(), 1u);
  EXPECT_EQ(u.cajas[0].flags, 16);
  EXPECT_GT(u.cajas[0].texto.size(), 0u);
  Vector<TStringNomFitx> vacia(1, 4);
  // An empty list is refused quietly instead of being read at its first element.
  EXPECT_FALSE(ImportadorMapas.Importar_Mapa(v.escritorio, v.datos, vacia, true));
}

TEST_F(Importador, DemImportAsksAMissingProjectionThenConvertsAndOpens) {
  Visor v;
  const std::string asc = dir.file("g.asc");
  // Three columns of 10 m from 440000 give the right edge 440030 that the notice must show.
  WriteFile(asc, "ncols 3\nnrows 2\nxllcorner 440000\nyllcorner 4580000\ncellsize 10\n1 2 3\n4 5 6\n");
  const std::string hdr = dir.file("g.hdr");
  // The conversion on the worker thread, as under the progress window.
  SetCallbackProcesosLentos(Ventana_Mapas, Mensaje_Mapas, nullptr);
  // Unbound, the projection question is a cancel: nothing is written.
  u.dialogos = {{asc}, {hdr}};
  // The command opens two dialogs, first for the source grid and then for the file to write, hence
  // the pairs in the queue.
  ImportadorMapas.Click_Command_Mapa3D_Importar(v.escritorio);
  // The notice with the extent appears before the projection is asked, so it is there even though
  // the run ends as a cancel.
  ASSERT_EQ(Cajas_Con(64), 1);
  EXPECT_NE(u.cajas[0].texto.find("X: 440000.000 .. 440030.000"), std::string::npos) << u.cajas[0].texto;
  EXPECT_FALSE(Existe(dir.file("g.bil")));

  ElemsIO_Enlaza_Pregunta_Proyeccion(Proyeccion_Utm31);
  u.dialogos = {{asc}, {hdr}};
  ImportadorMapas.Click_Command_Mapa3D_Importar(v.escritorio);
  EXPECT_EQ(u.preguntas_proyeccion, 1);
  ASSERT_TRUE(Existe(dir.file("g.bil")));
  EXPECT_TRUE(Existe(dir.file("g.prj")));
  // The heights are 16 bit values with the low byte first, in the order of the source rows. The
  // length of 12 is given because the text contains zero bytes and would otherwise end at the
  // first one.
  EXPECT_EQ(ReadFile(dir.file("g.bil")), std::string("\1\0\2\0\3\0\4\0\5\0\6\0", 12));
  EXPECT_EQ(v.datos.relieves.Numero(), 1) << "the grid is opened";

  // With its projection file nothing is asked; a broken grid is an error box.
  u.dialogos = {{asc}, {dir.file("h.hdr")}};
  ImportadorMapas.Click_Command_Mapa3D_Importar(v.escritorio);
  // The count stays at 1 because the conversion before this one left g.prj beside the source.
  EXPECT_EQ(u.preguntas_proyeccion, 1);
  EXPECT_TRUE(Existe(dir.file("h.bil")));
  WriteFile(dir.file("malo.asc"), "ncols 3\nnrows 2\n1 2 3\n");
  u.cajas.clear();
  // Only the source is queued: the grid lacks its corner and cell size, and the run has to end in
  // a single error box.
  u.dialogos = {{dir.file("malo.asc")}};
  ImportadorMapas.Click_Command_Mapa3D_Importar(v.escritorio);
  ASSERT_EQ(u.cajas.size(), 1u);
  EXPECT_EQ(u.cajas[0].flags, 16);
  EXPECT_NE(u.cajas[0].texto.find("malo.asc"), std::string::npos);
}

// Calls the conversion function directly with its own monitor, without dialogs or the runner, so
// the error text comes back in the argument and not in a box.
TEST_F(Importador, DemBatchConvertsEveryFileOfTheExtensionUntilOneFails) {
  const std::string cab = "ncols 2\nnrows 1\nxllcorner 440000\nyllcorner 4580000\ncellsize 10\n";
  WriteFile(dir.file("a.asc"), cab + "1 2\n");
  WriteFile(dir.file("b.asc"), cab + "3 4\n");
  WriteFile(dir.file("c.txt"), cab + "5 6\n");
  ASSERT_EQ(varno_test::Run("mkdir '" + dir.file("out") + "'").status, 0);
  Tdem dem;
  TDatosImportarDEM d;
  d.dem = &dem;
  // In a batch this file only gives the folder and the extension to look for, so b.asc is
  // converted as well.
  d.entrada = dir.file("a.asc").c_str();
  // Only the folder of this name counts in a batch. Each output takes the name of its source, so
  // no x.bil appears.
  d.salida = dir.file("out/x.hdr").c_str();
  d.proyeccion = Utm31();
  d.lote = true;
  TMonitorProc m;
  DString e;
  ASSERT_TRUE(TImportadorMapas::func_Importar_DEM(&d, e, &m)) << e.c_str();
  EXPECT_EQ(ReadFile(dir.file("out/a.bil")), std::string("\1\0\2\0", 4));
  EXPECT_EQ(ReadFile(dir.file("out/b.bil")), std::string("\3\0\4\0", 4));
  EXPECT_TRUE(Existe(dir.file("out/a.prj")));
  EXPECT_FALSE(Existe(dir.file("out/c.bil"))) << "other extensions stay out";
  EXPECT_FALSE(Existe(dir.file("out/x.bil")));

  // A broken file in the middle ends the batch; the ones before it stay converted.
  WriteFile(dir.file("b.asc"), cab + "3\n");
  WriteFile(dir.file("d.asc"), cab + "7 8\n");
  // The folder is emptied so that a.bil, found after the failing run, must come from that run and
  // not from the one before.
  ASSERT_EQ(varno_test::Run("rm '" + dir.file("out") + "'/*").status, 0);
  EXPECT_FALSE(TImportadorMapas::func_Importar_DEM(&d, e, &m));
  EXPECT_NE(std::string(e.c_str()).find("b.asc"), std::string::npos) << e.c_str();
  EXPECT_TRUE(Existe(dir.file("out/a.bil")));
  // This relies on the files being taken in name order: a is converted, b fails and d is never
  // reached.
  EXPECT_FALSE(Existe(dir.file("out/d.bil")));
}

TEST_F(Importador, RadarMapTakesTheWaypointsBelow85Degrees) {
  const DString carpetas = Config.directorios.Maps2.texto.Get();
  // The temporary folder comes first in the list of map folders, and that is where the radar map
  // is expected.
  Config.directorios.Maps2.texto = (dir.path() + ";/elsewhere").c_str();
  Config.directorios.Maps2.Init(true);
  Visor v;
  v.comun.vista = &v.vista;
  v.vista.Set_Rect_Vista(TRectCoord(vista_prueba::Utm(430000, 4580000), vista_prueba::Utm(432000, 4581500)), false);
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  const std::string mpv = dir.file("mapa_radar.mpv");
  // No waypoint file: nothing.
  ImportadorMapas.Click_Command_Mapas_Crear_Mapa_Radares(v.escritorio);
  EXPECT_FALSE(Existe(mpv));
  EXPECT_EQ(v.datos.charts.Numero(), 0);

  TBalizas* fichero = new TBalizas(&v.datos.balizas);
  fichero->nombre = dir.file("radares.wpt").c_str();
  // The file must be among the document's waypoint files, since the command takes no list and
  // collects what is loaded.
  ASSERT_TRUE(v.datos.Anyade_Archivo_Balizas(*fichero));
  struct Punto {
    double lat;
    uint16_t capa;
    bool dentro;
  };
  // The limit itself is excluded on both sides: 85 and -85 are dropped while 84.9 and -84.9 stay,
  // which leaves three of the five points.
  const Punto puntos[] = {{85, 0, false}, {-85, 0, false}, {84.9, 0, true}, {-84.9, 3, true}, {41.5, 3, true}};
  for (const Punto& p : puntos) {
    TBaliza* w = new TBaliza(fichero);
    w->posicion.lat = TPuntoCoord::Codifica(p.lat);
    w->posicion.lon = TPuntoCoord::Codifica(2.0);
    w->capa = p.capa;
    // The first two texts become the name of the point in the map, joined with bars as "cam|50
    // km/h|".
    w->SetAllSubStrings("cam", "50 km/h", "", "", "");
    fichero->Anyade(*w, -1, false);
  }
  ImportadorMapas.Click_Command_Mapas_Crear_Mapa_Radares(v.escritorio);
  EXPECT_TRUE(Existe(mpv));
  ASSERT_EQ(v.datos.charts.Numero(), 1);
  TMapaVectorial* m = v.datos.charts.VecCharts[0].GetMapaVectorialEd();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->cjto.Numero(), 3);
  std::vector<double> lats;
  for (int i = 0; i < m->cjto.Numero(); i++) {
    TPolilineaCoords& e = m->cjto.lineas[i];
    EXPECT_EQ(e.tipo_linea, TIPO_LINEA_PUNTO);
    EXPECT_STREQ(e.nombre.c_str(), "cam|50 km/h|");
    // The points keep the order of the waypoints, so the latitudes can be checked by index.
    lats.push_back(e.Punto(0).Lat());
  }
  EXPECT_NEAR(lats[0], 84.9, 1e-6);
  EXPECT_NEAR(lats[1], -84.9, 1e-6);
  // The third point kept is the fifth waypoint, which shows that the layer follows its waypoint
  // when others are dropped.
  EXPECT_EQ(m->cjto.lineas[2].capa_id, 3);
  TCapasPolilineasMain& capas = m->cjto.capas;
  ASSERT_NE(capas.Busca(0), nullptr);
  ASSERT_NE(capas.Busca(3), nullptr);
  EXPECT_STREQ(capas.Busca(3)->nombre_icono.c_str(), "radar1.bmp");
  const std::string pack = m->cjto.pack_simbolos.c_str();
  // Only the last 19 characters are compared, the length of this relative path, because the folder
  // before it depends on the installation.
  EXPECT_EQ(pack.substr(pack.size() - 19), "symbols/radares.zip");
  Config.directorios.Maps2.texto = carpetas.c_str();
  // Changing the text of the folder list is followed by Init here as at the start, so the restored
  // folders take effect for later tests.
  Config.directorios.Maps2.Init(true);
}

// The vector path through a loaded plug-in: its header is shown, and nothing is opened.
class ImportadorVectorial : public PlugInsPrueba {};

TEST_F(ImportadorVectorial, HeaderReadThroughAPlugInIsShownAndNothingOpens) {
  ASSERT_EQ(Carga({"Vec"}), "");
  Registro_Iniciado();
  Usuario u;
  // This fixture derives from the plug-in one and not from the importer's, so the test sets and
  // clears the pointer and the callback itself.
  usuario = &u;
  SetCallbackProcesosLentos(nullptr, Mensaje_Mapas, nullptr);
  const std::string f = dir_.file("h.tvm");
  // The three points are (2, -1), (-3, 4) and (5, 0), split over two elements. The extent shown
  // must join both: -3 to 5 across and -1 to 4 up.
  WriteFile(f, "L|1|0|a|||1||1|\nE|0|1|1|||||0|0\nP|2|-1|0\nP|-3|4|0\nE|0|1|2|||||0|0\nP|5|0|0\n");
  {
    // The inner block destroys the viewer while the message callback and the recorded answers are
    // still in place.
    Visor v;
    Vector<TStringNomFitx> lista(1, 4);
    lista.Anyade(TStringNomFitx(f.c_str()));
    EXPECT_FALSE(ImportadorMapas.Importa_Mapa_Vectorial(v.escritorio, v.datos, lista, true, false));
    EXPECT_EQ(v.datos.charts.Numero(), 0);
  }
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  usuario = nullptr;
  // The boxes belong to the local object, so they can still be read after the global pointer has
  // been cleared.
  ASSERT_EQ(u.cajas.size(), 1u);
  EXPECT_EQ(u.cajas[0].flags, 64);
  EXPECT_NE(u.cajas[0].texto.find("h.tvm\r\nX: -3.000 .. 5.000\r\nY: -1.000 .. 4.000"), std::string::npos)
      << u.cajas[0].texto;
}

}  // namespace
