// Map-factory and quality-control runs, the routing country, the remote-map cache command and
// the file browser's warning, on a desktop viewer whose openings and notices are counted.
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_fabrica.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_video.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_resto.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "mapfactory/MapImport.h"
#include "support/TestSupport.h"

using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

// The message-box callback is a plain function registered with a null context, so what it records
// has to live outside the fixture. SetUp empties it for each test.
std::vector<std::string> cajas_Fabrica;
// Each entry is the flags, a space and the text, for example "16 importer gave up". Returning 1
// answers the box at once, so no test waits for a user.
int Anota_Caja_Fabrica(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  cajas_Fabrica.push_back(std::to_string(flags) + " " + texto);
  return 1;
}

class VisorContado : public TVisor_Varnoxis {
 public:
  TElementoGPS* Abre_Archivo_Dlg(const char* fichero) override {
    abiertos.push_back(fichero ? fichero : "");
    // Thrown after the name is recorded, so an opening that fails still appears in abiertos.
    if (lanza_al_abrir) throw DString("the map would not open");
    return nullptr;
  }
  void Datos_Modificados(TElementoGPS*) override { avisos++; }
  // Claims success without starting anything; the name is only kept for the video test.
  bool Ejecuta_Archivo_Externo(const TStringNomFitx& f, const DString*, DString&) override {
    externos.push_back(f.c_str());
    return true;
  }
  std::vector<std::string> abiertos, externos;
  int avisos = 0;
  bool lanza_al_abrir = false;
};

// The vector data of a routing map that covers one country under two names.
class RedPais : public TMapaVectorialBase {
 public:
  explicit RedPais(TElementoGPS* padre) : TMapaVectorialBase(padre) {
    paises = {DString("Spain")};
    // The literal is split because a hex escape takes in every hex digit that follows: joined,
    // \xb1a would be read as one escape. The two bytes are the UTF-8 form of the letter before the
    // final a.
    paises2 = {DString("Espa\xc3\xb1" "a")};
  }
  bool HayInfoRed() const override { return true; }
};

class Fabrica : public ::testing::Test {
 protected:
  void SetUp() override {
    cajas_Fabrica.clear();
    SetCallbackProcesosLentos(nullptr, Anota_Caja_Fabrica, nullptr);
    visor.SetDatos(&datos);
    // DefaultCountry is part of the global settings, so its value is kept here and written back in
    // TearDown.
    pais = Config.mapa.DefaultCountry.Get();
  }
  // datos is declared after visor and so is destroyed first. Detaching it here keeps the viewer
  // from holding a pointer to a document that is gone. The box callback and the importer are
  // global and are unbound for the tests that follow.
  void TearDown() override {
    visor.SetDatos(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    SetFuncImportaMapas(nullptr);
    Config.mapa.DefaultCountry = pais.c_str();
  }
  TempDir dir;
  VisorContado visor;
  TDatos_Varnoxis datos{&visor};
  DString pais;
};

// Fails by throwing instead of returning false, so RunMapFactory has to turn the exception into a
// box.
bool Importa_Lanza(const char*, TMonitorProc*, DString&) { throw DString("importer gave up"); }

}  // namespace

TEST_F(Fabrica, MissingVersionIniIsShownAndNoExceptionLeaves) {
  const std::string creador = dir.file("x.creator");
  WriteFile(creador, "creator");
  TMonitorProc monitor;
  // The cast gives both list elements one type, without which the loop's list could not be
  // deduced. The null pass also runs with no importer bound, the other with the one that throws.
  for (TMonitorProc* m : {(TMonitorProc*)nullptr, &monitor}) {
    cajas_Fabrica.clear();
    SetFuncImportaMapas(m ? Importa_Lanza : nullptr);
    EXPECT_NO_THROW(visor.RunMapFactory(creador.c_str(), m));
    // An ASSERT, because the entries are indexed right below.
    ASSERT_EQ(cajas_Fabrica.size(), 2u);
    // The import's failure, then the check's, both as error boxes.
    EXPECT_EQ(cajas_Fabrica[0], m ? "16 importer gave up" : "16 undef error func_import_maps: this program has no map importer");
    // rfind with position 0 can only match at the start, so this tests the prefix "16 ".
    EXPECT_EQ(cajas_Fabrica[1].rfind("16 ", 0), 0u);
    EXPECT_NE(cajas_Fabrica[1].find("version.ini"), std::string::npos) << cajas_Fabrica[1];
  }
  // An exception of the opening inside the check is shown too.
  ::mkdir(dir.file("output_1").c_str(), 0700);
  // The value 1 selects the folder output_1. Its map has no quality companion, so the check goes
  // on to open it and meets the exception.
  WriteFile(dir.file("version.ini"), "nombre_fecha=1\n");
  WriteFile(dir.file("output_1/m.vmap"), "v");
  visor.lanza_al_abrir = true;
  cajas_Fabrica.clear();
  EXPECT_NO_THROW(visor.RunMapFactory(creador.c_str(), &monitor));
  // Importa_Lanza is still bound from the loop's last pass, so the first box is the importer's and
  // the second is the opening's.
  ASSERT_EQ(cajas_Fabrica.size(), 2u);
  EXPECT_EQ(cajas_Fabrica[1], "16 the map would not open");
  visor.lanza_al_abrir = false;
  // A name that is no creator file runs no check.
  cajas_Fabrica.clear();
  visor.RunMapFactory(dir.file("x.txt").c_str(), nullptr);
  // The single box is the failed import; a check would have added a second.
  EXPECT_EQ(cajas_Fabrica.size(), 1u);
}

TEST_F(Fabrica, OpeningACreatorFileRunsTheFactoryAndShowsItsFailure) {
  const std::string config = dir.file("config") + "/";
  ::mkdir(config.c_str(), 0700);
  WriteFile(dir.file("version.ini"), "serieId=1\nnombre_fecha=1\nconfig_path=" + config + "\n");
  const std::string creador = dir.file("Roads.creator");
  // The Keyboard key is left out on purpose, so the real importer stops with a message that can be
  // predicted.
  WriteFile(creador, "cfgPath=prod\ninternationalId=34\n");
  Enlaza_Importador_Mapas();
  // On the window's thread the run gets its own slow process, its failure a message box:
  // opened as a file and chosen through the map-factory command.
  EXPECT_EQ(visor.Abre_Archivo(creador.c_str(), nullptr, nullptr, false, -1), nullptr);
  // Only the first box is fixed here; what runs after the failed import may add others.
  ASSERT_GE(cajas_Fabrica.size(), 1u);
  EXPECT_EQ(cajas_Fabrica[0], "16 Roads.creator: the key Keyboard is missing or not valid");
  cajas_Fabrica.clear();
  // A second viewer with its own document takes the command path. The box callback is global, so
  // its failure lands in the same list.
  visor_prueba::Visor v;
  v.visor.Ejecuta_Comanda(Command_Popup_Archivo_Map_Factory, false, creador.c_str(), 0);
  ASSERT_GE(cajas_Fabrica.size(), 1u);
  EXPECT_EQ(cajas_Fabrica[0], "16 Roads.creator: the key Keyboard is missing or not valid");
}

TEST_F(Fabrica, QualityWalkSkipsCheckedMapsAndStaysInItsFolder) {
  const std::string creador = dir.file("m.creator");
  WriteFile(creador, "creator");
  struct Case {
    const char* fecha;
    bool rechazada;
  } fechas[] = {{"../x", true}, {"a/b", true}, {"..", true}, {"2024_05", false}};
  ::mkdir(dir.file("output_2024_05").c_str(), 0700);
  for (const char* m : {"a", "b"}) {
    WriteFile(dir.file(std::string("output_2024_05/") + m + ".vmap"), "v");
    WriteFile(dir.file(std::string("output_2024_05/") + m + ".mpvf_quality"), "q");
  }
  // The accepted date must stay last: the version.ini it writes is the one the final run below
  // reads.
  for (const Case& c : fechas) {
    SCOPED_TRACE(c.fecha);
    WriteFile(dir.file("version.ini"), std::string("nombre_fecha=") + c.fecha + "\n");
    visor.abiertos.clear();
    bool lanzada = false;
    // Called directly, the check lets its DString out, whereas RunMapFactory shows it in a box.
    // The message must name the offending key.
    try {
      visor.Ejecuta_Control_Calidad(creador.c_str(), nullptr);
    } catch (DString& s) {
      lanzada = true;
      EXPECT_NE(std::string(s.c_str()).find("nombre_fecha"), std::string::npos) << s.c_str();
    }
    EXPECT_EQ(lanzada, c.rechazada);
    // Every map has its companion: nothing is opened.
    EXPECT_TRUE(visor.abiertos.empty());
  }
  // A map without its companion is the only one opened.
  WriteFile(dir.file("output_2024_05/c.VMAP"), "v");
  visor.Ejecuta_Control_Calidad(creador.c_str(), nullptr);
  ASSERT_EQ(visor.abiertos.size(), 1u);
  EXPECT_EQ(visor.abiertos[0], dir.file("output_2024_05/c.VMAP"));
}

// Either name is accepted, but the one stored is from the first list: asking with the second name
// leaves "Spain" in the settings. The notice count goes to 1 on that change and stays there for a
// repeated or an unknown country.
TEST_F(Fabrica, DefaultCountryByEitherNameNotifiesOnlyAChange) {
  TMapa* mapa = new TMapa(nullptr);
  mapa->MapaVectorial = new RedPais(mapa);
  DString error;
  mapa->nombre = TStringNomFitx(dir.file("red.vmap").c_str());
  ASSERT_TRUE(datos.charts.Anyade_Chart(*mapa, error, nullptr, "")) << error.c_str();
  // Emptied first, so that the first call is certain to be a change.
  Config.mapa.DefaultCountry = "";
  // The country names are looked up in a routing map, so the test first makes sure that this one
  // is the default.
  ASSERT_EQ(datos.charts.GetDefaultRoutingMap(), mapa->MapaVectorial);
  DString segundo("Espa\xc3\xb1" "a");
  EXPECT_TRUE(visor.SetDefaultCountry(segundo));
  EXPECT_STREQ(Config.mapa.DefaultCountry.Get().c_str(), "Spain");
  EXPECT_EQ(visor.avisos, 1);
  DString primero("Spain");
  EXPECT_TRUE(visor.SetDefaultCountry(primero));
  EXPECT_EQ(visor.avisos, 1);  // already set: no notice
  DString otro("Atlantis");
  EXPECT_FALSE(visor.SetDefaultCountry(otro));
  EXPECT_EQ(visor.avisos, 1);
  EXPECT_STREQ(Config.mapa.DefaultCountry.Get().c_str(), "Spain");
}

TEST_F(Fabrica, CacheCommandNeedsExactlyOneRemoteMapAndReadsNothingElse) {
  visor_prueba::Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  DString error;
  // Two remote maps are one too many, so the command must refuse.
  for (int i = 0; i < 2; i++) {
    TMapa* m = new TMapa(nullptr);
    m->Remote = 1;
    m->nombre = TStringNomFitx(dir.file("r" + std::to_string(i) + ".map").c_str());
    ASSERT_TRUE(v.datos.charts.Anyade_Chart(*m, error, nullptr, "")) << error.c_str();
  }
  TPeticionCacheMaps p;
  p.visor = &v.visor;
  p.elemento = volgps_prueba::Elem(&t);
  TMonitorProc monitor;
  // Both counters are read before the call, since a refusal must leave the progress as it was.
  const int pasos = monitor.npasos.load(), pos = monitor.pos.load();
  // Called directly because the error text and the monitor can be checked only this way; the
  // command further down must stay silent about the same refusal.
  EXPECT_FALSE(func_Command_Popup_Vistas_CacheMaps(&p, error, &monitor));
  EXPECT_STREQ(error.c_str(), "Exactly one remote map must be open to fill its cache");
  EXPECT_EQ(monitor.npasos.load(), pasos);
  EXPECT_EQ(monitor.pos.load(), pos);
  // The command shows nothing of it.
  v.visor.Ejecuta_Comanda_Obj(Command_Popup_Vistas_CacheMaps, volgps_prueba::Elem(&t), false, "", 0);
  EXPECT_TRUE(cajas_Fabrica.empty());
}

TEST_F(Fabrica, FileBrowserWarnsForANameThatDoesNotExist) {
  const std::string falta = dir.file("none.gpx");
  // The warning counter is global and keeps counting across tests, so only the difference is
  // compared.
  const int antes = Numero_Avisos_Varnoxis();
  visor.Ejecuta_Comanda_Obj(Command_Popup_Archivo_FileExplorer, &visor, false, falta.c_str(), 0);
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
  EXPECT_EQ(Ultimo_Aviso_Codigo(), 33001);
  EXPECT_STREQ(Ultimo_Aviso_Texto().c_str(), ("Show_File_Explorer: no folder, no file. " + falta).c_str());
}

// An existing file or folder goes to the desktop's reveal (recorded here through its hook, so
// no file manager starts); its name reaches it as given.
TEST_F(Fabrica, FileBrowserRevealsAnExistingFileOrFolderThroughItsHook) {
  // The hook is a plain function pointer, so its lambda can capture nothing and reaches the local
  // list through this static.
  static std::vector<std::string>* revelados = nullptr;
  std::vector<std::string> vistos;
  revelados = &vistos;
  TVisor_Varnoxis_Comun::fn_Revela_Archivo = [](const char* n) { revelados->push_back(n); };
  // The space, semicolon, dollar sign and parentheses would all be altered by a shell; the name
  // must arrive with them intact.
  const std::string f = dir.file("a b;$(x).gpx");
  WriteFile(f, "x");
  const int antes = Numero_Avisos_Varnoxis();
  visor.Ejecuta_Comanda_Obj(Command_Popup_Archivo_FileExplorer, &visor, false, f.c_str(), 0);
  visor.Ejecuta_Comanda_Obj(Command_Popup_Archivo_FileExplorer, &visor, false, dir.path().c_str(), 0);
  // Unbound before vistos goes out of scope, since the hook would otherwise write through a
  // dangling pointer.
  TVisor_Varnoxis_Comun::fn_Revela_Archivo = nullptr;
  EXPECT_EQ(vistos, (std::vector<std::string>{f, dir.path()}));
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes);
}

TEST_F(Fabrica, VideoOfTheSameNameGoesToTheOutsideProgram) {
  const bool antes = Config.video.PlayVideosWithSameName.Get();
  const std::string track = dir.file("vuelo.igc");
  visor.PlayVideoWithSameName(track.c_str());
  EXPECT_TRUE(visor.externos.empty());  // no video yet
  WriteFile(dir.file("vuelo.avi"), "RIFF");
  // The video now exists, so the setting alone keeps it from being played.
  Config.video.PlayVideosWithSameName = false;
  visor.PlayVideoWithSameName(track.c_str());
  EXPECT_TRUE(visor.externos.empty());
  Config.video.PlayVideosWithSameName = true;
  visor.PlayVideoWithSameName(track.c_str());
  ASSERT_EQ(visor.externos.size(), 1u);
  // The track's extension is replaced, not appended to: vuelo.igc leads to vuelo.avi in the same
  // folder.
  EXPECT_EQ(visor.externos[0], dir.file("vuelo.avi"));
  Config.video.PlayVideosWithSameName = antes;
}
