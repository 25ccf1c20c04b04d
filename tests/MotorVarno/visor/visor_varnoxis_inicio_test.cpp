// The start and end of a run: the workspace set and the auto-open files at start, the command
// line instead of them, the close question with its check box and the save-all step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_autoopen.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/perfil.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/TestSupport.h"

using varno_test::EntornoConfig;
using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

using Visor_Inicio = visor_prueba::VisorUtm;

// These tests play the start and end of a run: they put files in a temporary directory, set Config
// and the command line, then have the viewer load its auto-open files, close or save everything.
// The fixture gives each test its own application data directory, where the workspace set
// default.cjt is looked for. Config, the command line and the message box hook are shared by the
// whole process, so TearDown resets those most tests touch and a test that changes other settings
// restores them itself. The inputs must be in place before the load, which is when they are read.
std::string Copia_Track_Inicio(const TempDir& dir, const char* nombre) {
  std::string destino = dir.file(nombre);
  WriteFile(destino, ReadFile(varno_test::FixturesDir() + "/tracks/completo.trk"));
  return destino;
}

std::string Escribe_Wpt_Inicio(const TempDir& dir, const char* nombre) {
  std::string destino = dir.file(nombre);
  WriteFile(destino, "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\n");
  return destino;
}

// The pointers in argv point into the strings of args, so args is filled completely before the
// first one is taken. An empty list passes the program name alone, which is how the fixture runs
// without files.
void Linea_Comandos(std::initializer_list<std::string> ficheros) {
  std::vector<std::string> args{"varnoxis"};
  args.insert(args.end(), ficheros.begin(), ficheros.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  Ejecuta_CmdLineP((int)argv.size(), argv.data());
}

class VisorInicio : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    Linea_Comandos({});
    // After the datum table, which points the application data elsewhere.
    entorno = std::make_unique<EntornoConfig>();
  }
  void TearDown() override {
    entorno.reset();
    Linea_Comandos({});
    Config.autoopen.AutoOpen_Tracks = "";
    Config.autoopen.AutoOpen_Marcas = "";
    Config.windows.Mostrar_Aviso_Cerrar = true;
    Enlaza_MessageBox_Check(nullptr);
  }
  // A workspace set naming the track, as the previous run left it.
  std::string Set_Anterior(const std::string& track) {
    TPerfil p;
    p.tracks.Anyade(*new TStringNomFitx(track.c_str()));
    std::string defecto = entorno->App("default.cjt");
    DString err;
    // EXPECT is used because an ASSERT macro cannot return from a function that has a result; a
    // failed write is reported and the path is still returned.
    EXPECT_TRUE(p.Graba_CJT(TStringNomFitx(defecto.c_str()), err)) << err.c_str();
    return defecto;
  }
  std::unique_ptr<EntornoConfig> entorno;
  TempDir dir;
};

// Slots may be empty, so each is tested with Existe before its name is read. Returning a count
// rather than a yes or no lets a file opened twice show up as 2.
int Numero_Balizas_Con(TDatos_Varnoxis& d, const std::string& nombre) {
  int n = 0;
  for (int i = 0; i < d.balizas.ficheros.Numero(); i++)
    if (d.balizas.ficheros.Existe(i) && nombre == d.balizas.ficheros[i].nombre.c_str()) n++;
  return n;
}

}  // namespace

TEST_F(VisorInicio, TheWorkspaceSetIsSetAsideAtStartAndWrittenAgainAtClose) {
  std::string defecto = Set_Anterior(Copia_Track_Inicio(dir, "vuelo.trk"));
  std::string wpt = Escribe_Wpt_Inicio(dir, "puntos.wpt");
  Config.autoopen.AutoOpen_Marcas = wpt.c_str();

  Visor_Inicio v;
  visor_prueba::Carga_AutoOpen(v.visor);
  // The track comes from the previous set and the waypoint file from the auto-open setting, so
  // both sources were used.
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_EQ(Numero_Balizas_Con(v.datos, wpt), 1);
  // The active waypoint file joins the auto-open one.
  EXPECT_NE(v.datos.balizas.Activo(), nullptr);
  EXPECT_FALSE(EntornoConfig::Existe(defecto));
  EXPECT_TRUE(EntornoConfig::Existe(entorno->App("default.cjtold")));

  // The set holds the view it was closed with.
  v.escritorio.vista = &v.vista;
  v.vista.Set_Rect_Vista(TRectCoord(vista_prueba::Utm(430000, 4580000), vista_prueba::Utm(432000, 4581500)), false);
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  // With the question switched off, closing goes straight on to write the set and empty the
  // document.
  Config.windows.Mostrar_Aviso_Cerrar = false;
  EXPECT_TRUE(visor_prueba::CanCloseV(v.visor));
  EXPECT_TRUE(EntornoConfig::Existe(defecto));
  EXPECT_EQ(v.datos.vuelos.Numero(), 0);
}

TEST_F(VisorInicio, FilesOnTheCommandLineOpenInsteadOfEverythingElse) {
  std::string defecto = Set_Anterior(Copia_Track_Inicio(dir, "vuelo.trk"));
  // All three sources are filled at once, vuelo.trk in the set, auto.trk as auto-open and
  // linea.wpt on the command line, so the zero tracks below rule out the first two.
  Config.autoopen.AutoOpen_Tracks = Copia_Track_Inicio(dir, "auto.trk").c_str();
  std::string wpt = Escribe_Wpt_Inicio(dir, "linea.wpt");
  Linea_Comandos({wpt});

  Visor_Inicio v;
  visor_prueba::Carga_AutoOpen(v.visor);
  EXPECT_EQ(v.datos.vuelos.Numero(), 0);
  ASSERT_EQ(v.datos.balizas.ficheros.Numero(), 1);
  EXPECT_EQ(Numero_Balizas_Con(v.datos, wpt), 1);
  EXPECT_EQ(v.datos.balizas.Activo(), nullptr);
  // The set is neither read nor moved.
  EXPECT_TRUE(EntornoConfig::Existe(defecto));
  EXPECT_FALSE(EntornoConfig::Existe(entorno->App("default.cjtold")));
}

TEST_F(VisorInicio, WithoutTheLastSetTheOnlyCataloguedMapOpens) {
  std::string imp = dir.file("unico.imp");
  ASSERT_EQ(mapa_prueba::Escribe_IMP(imp, "unico.png", 2.0, 41.0), "");
  Config.windows.Cargar_Ultimos_Objetos = false;
  Config.windows.Cargar_Mapa_Unico = true;
  // With two catalogued maps none opens at start; with one, that one does.
  for (int mapas : {2, 1}) {
    Visor_Inicio v;
    v.datos.Indice().Vacia();
    ASSERT_TRUE(v.datos.Indice().Anyade_Chart_Lista_Marcos(TStringNomFitx(imp.c_str()), false));
    if (mapas == 2) {
      // This map is placed at 3.0, away from the rectangle near 2.05 used below, so the request
      // finds one map in both passes.
      std::string otro = dir.file("otro.imp");
      ASSERT_EQ(mapa_prueba::Escribe_IMP(otro, "otro.png", 3.0, 41.0), "");
      ASSERT_TRUE(v.datos.Indice().Anyade_Chart_Lista_Marcos(TStringNomFitx(otro.c_str()), false));
    }
    visor_prueba::Carga_AutoOpen(v.visor);
    EXPECT_EQ(v.datos.charts.VecCharts.Numero(), mapas == 1 ? 1 : 0) << mapas;
    // The catalogued maps that touch a rectangle open on request.
    v.datos.charts.Vacia();
    TRectCoord r(vista_prueba::Grados(2.05, 41.05), vista_prueba::Grados(2.06, 41.06));
    EXPECT_EQ(visor_prueba::AbreMapas_Indice_Rect(v.visor, r), 1);
    EXPECT_EQ(v.datos.charts.VecCharts.Numero(), 1);
  }
  Config.windows.Cargar_Ultimos_Objetos = true;
  Config.windows.Cargar_Mapa_Unico = false;
}

namespace {
// The hook receives no context argument, so the answer it must give and what it saw travel through
// these globals.
struct Respuesta_Inicio {
  bool deja_marcado;
  int boton;
};
Respuesta_Inicio respuesta_Inicio;
int preguntas_Inicio = 0;
int flags_pregunta = -1;
}  // namespace

TEST_F(VisorInicio, TheCloseQuestionKeepsWhatTheCheckBoxSays) {
  Enlaza_MessageBox_Check([](const char*, const char*, int flags, bool& check) {
    preguntas_Inicio++;
    flags_pregunta = flags;
    EXPECT_TRUE(check);  // offered ticked
    check = respuesta_Inicio.deja_marcado;
    return respuesta_Inicio.boton;
  });
  // Button 6 lets the closing go on and 7 stops it. The check box is stored with either button:
  // {false, 7} keeps the viewer open and still turns the question off.
  struct Caso {
    Respuesta_Inicio r;
    bool cierra;
  } const casos[] = {
      {{true, 6}, true},
      {{true, 7}, false},
      {{false, 6}, true},
      {{false, 7}, false},
  };
  for (const Caso& c : casos) {
    // An unticked case leaves the setting false, which would silence the question in the next one.
    Config.windows.Mostrar_Aviso_Cerrar = true;
    respuesta_Inicio = c.r;
    preguntas_Inicio = 0;
    Visor_Inicio v;
    visor_prueba::Carga_AutoOpen(v.visor);
    EXPECT_EQ(visor_prueba::CanCloseV(v.visor), c.cierra) << c.r.deja_marcado << c.r.boton;
    EXPECT_EQ(preguntas_Inicio, 1);
    EXPECT_EQ(flags_pregunta, 36);
    EXPECT_EQ(Config.windows.Mostrar_Aviso_Cerrar.Get(), c.r.deja_marcado);
    // Unticked, the next closing asks nothing.
    if (!c.r.deja_marcado) {
      // After {false, 7} the first call refused to close; this one asks nothing, so it returns
      // true and the count stays at 1.
      EXPECT_TRUE(visor_prueba::CanCloseV(v.visor));
      EXPECT_EQ(preguntas_Inicio, 1);
    }
  }
}

namespace {
int dialogos = 0;
bool dialogo_acepta = true;
}  // namespace

TEST_F(VisorInicio, SaveAllSkipsTheDialogWhenEveryElementSavesItself) {
  Visor_Inicio v;
  v.escritorio.ctx_GUI = &v;
  // This stands in for the save dialog: it counts its calls and answers with dialogo_acepta.
  v.escritorio.fn_Guardar_Todo = [](void*, VectorP<TElementoGPS>& lista, bool) {
    dialogos++;
    return dialogo_acepta;
  };
  TElementoGPS* e = v.escritorio.Abre_Archivo(Copia_Track_Inicio(dir, "solo.trk").c_str(), nullptr, nullptr, false, -1);
  ASSERT_NE(e, nullptr);
  std::string destino = dir.file("guardado.trk");
  // The element is renamed to a path that does not exist yet, so the presence of that file tells
  // whether a save took place.
  e->nombre = destino.c_str();

  // One element without bit 0x02: the dialog decides, and a cancel saves nothing.
  e->flags = (uint8_t)((e->flags | FLAG_ELEM_MODIFICADO) & ~0x02);
  dialogo_acepta = false;
  EXPECT_FALSE(v.escritorio.GuardarTodo(true));
  EXPECT_EQ(dialogos, 1);
  EXPECT_FALSE(EntornoConfig::Existe(destino));

  // Every element carries bit 0x02: saved without the dialog.
  e->flags |= 0x02;
  // dialogo_acepta is still false, so a dialog would have refused here; the true result and the
  // unchanged count both show it was skipped.
  EXPECT_TRUE(v.escritorio.GuardarTodo(true));
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(EntornoConfig::Existe(destino));
  EXPECT_FALSE(e->Modificado());
  // Nothing modified: nothing asked.
  EXPECT_TRUE(v.escritorio.GuardarTodo(true));
  EXPECT_EQ(dialogos, 1);
}

TEST_F(VisorInicio, TheMenusComeFromTheCommandFilesAndThePolylineBarIsBuiltIn) {
  // The shipped command files beside the program.
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  // Both command sets are global and may hold entries from earlier, so they are emptied for the
  // counts below to come from this load.
  CjtoComandas_MenuPpal.Vacia();
  CjtoComandas_EditPolilineas.Vacia();
  Visor_Inicio v;
  visor_prueba::Carga_Menus(v.visor);
  EXPECT_GT(CjtoComandas_MenuPpal.Numero(), 0);
  TVectorComandas fijo;
  fijo.Set_EditPolilinea();
  // The polyline bar is compared by size with a freshly built fixed set, while the main menu,
  // whose content depends on the files, only has to be non-empty.
  EXPECT_EQ(CjtoComandas_EditPolilineas.Numero(), fijo.Numero());
}
