// Loading format plug-ins: only from the program's own plug-in folder, the checks of the entry
// table, the declared types and the look-ups by extension.
#include <gtest/gtest.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/mapas/datos_plugin.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/mapas/mapas_dll_priv.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "plugins_prueba.h"

namespace {

class ListaPlugIns : public PlugInsPrueba {};

// A dialog's file-type table: the rows the lists append.
struct TablaPrueba : TTablaFormatosPlugIn {
  std::vector<std::string> filas;  // "ext@folder"
  bool Tiene_Extension(const char* ext) const override {
    for (const std::string& f : filas)
      if (strcasecmp(f.substr(0, f.find('@')).c_str(), ext) == 0) return true;
    return false;
  }
  void Anyade_Fila(const char* ext, const char* carpeta) override { filas.push_back(std::string(ext) + "@" + carpeta); }
};

bool Existe_Dll(const std::string& ruta) {
  struct stat st;
  return stat(ruta.c_str(), &st) == 0;
}

}  // namespace

TEST_F(ListaPlugIns, LoadsTheFolderWithEntriesAndDeclaredTypes) {
  EXPECT_EQ(Carga({"Test", "TestIGC"}), "");
  ASSERT_EQ(ListaMapasPlugIn.Numero(), 2);
  EXPECT_EQ(std::string(ListaMapasPlugIn.Descripcion().c_str()), "VarnoPlugIn_Test.so,\r\nVarnoPlugIn_TestIGC.so,\r\n");
  // Short names are found whatever their case.
  const int i = ListaMapasPlugIn.BuscaPlugInNombre("varnoplugin_test.SO");
  ASSERT_EQ(i, 0);
  auto p = ListaMapasPlugIn.PlugIn(i);
  EXPECT_STREQ(p->version.c_str(), "test 1.0");
  EXPECT_EQ(p->codepage, 1);
  EXPECT_TRUE(p->f.Read_Data && p->f.Open_Vector_Map && p->f.Add_Poliline_Vector_Map && p->f.Close_Vector_Map);
  EXPECT_EQ(p->f.Read_Wpts, nullptr);
  // "1012" a writable DEM picture, "2010" a protocol, not writable; the lone last piece dropped.
  ASSERT_EQ(p->Tipos(PLUGIN_DEMP).size(), 1u);
  EXPECT_TRUE(p->Tipos(PLUGIN_DEMP)[0].escritura);
  ASSERT_EQ(p->Tipos(PLUGIN_GPS).size(), 1u);
  EXPECT_FALSE(p->Tipos(PLUGIN_GPS)[0].escritura);
  EXPECT_STREQ(p->Tipos(PLUGIN_GPS)[0].extension.c_str(), "PROTO1");
  EXPECT_EQ(p->Tipos(PLUGIN_VECT_IMPORT).size(), 4u);

  struct Caso {
    const char* fichero;
    bool track, wpts, vector;
  } casos[] = {
      {"/d/a.tpt", true, false, false}, {"/d/a.TIG", true, false, false}, {"/d/a.twp", false, true, false},
      {"/d/a.twt", false, true, false}, {"/d/a.Dxf", false, false, true}, {"/d/a.shp", false, false, true},
      {"/d/a.e00", false, false, false}, {"/d/a.gpx", false, false, false},
  };
  for (const Caso& c : casos) {
    TStringNomFitx f(c.fichero);
    EXPECT_EQ(ListaMapasPlugIn.EsFicheroTrack(f), c.track) << c.fichero;
    EXPECT_EQ(ListaMapasPlugIn.EsFicheroWpts(f), c.wpts) << c.fichero;
    EXPECT_EQ(ListaMapasPlugIn.EsFicheroVectImport(f), c.vector) << c.fichero;
  }
  // A track named after a file a plug-in reads as a track has no natural name to save under.
  for (const Caso& c : casos) {
    auto t_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& t = *t_propio;
    volgps_prueba::nombre(t) = c.fichero;
    EXPECT_EQ(volgps_prueba::NombreElemNatural(t), !c.track && !c.vector) << c.fichero;
  }
  // A second pass over the folder skips what is loaded.
  DString error;
  EXPECT_EQ(ListaMapasPlugIn.Lee_PlugIns_Dir("VarnoPlugIn_", ".so", error, nullptr), 2);
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 2);
  // A function of one pointer, called by name with a leading "_" dropped.
  void* datos = nullptr;
  EXPECT_TRUE(ListaMapasPlugIn.Invoke("VarnoPlugIn_Test.so", "_VarnoPlugIn_Init", &datos));
  EXPECT_NE(datos, nullptr);
  EXPECT_FALSE(ListaMapasPlugIn.Invoke("VarnoPlugIn_Test.so", "No_Such_Function", nullptr));
  EXPECT_FALSE(ListaMapasPlugIn.Invoke("VarnoPlugIn_None.so", "VarnoPlugIn_Init", nullptr));
  ListaMapasPlugIn.Cierra();
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 0);
  EXPECT_FALSE(ListaMapasPlugIn.EsFicheroTrack(TStringNomFitx("/d/a.tpt")));
}

TEST_F(ListaPlugIns, RefusesOlderInterfacesAndKeepsLoadingTheRest) {
  const std::string e = Carga({"TestV3", "Test"});
  EXPECT_EQ(e, "Error reading plugin: VarnoPlugIn_TestV3.so Error: This PlugIn is compatible with an older "
               "version of Varnoxis.\r\n");
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 1);
  EXPECT_EQ(ListaMapasPlugIn.BuscaPlugInNombre("VarnoPlugIn_TestV3.so"), -1);
  // Not a library at all.
  varno_test::WriteFile(Carpeta() + "/VarnoPlugIn_Text.so", "not a library");
  DString error;
  EXPECT_EQ(ListaMapasPlugIn.Registra_DLL((Carpeta() + "/VarnoPlugIn_Text.so").c_str(), error), -1);
  EXPECT_EQ(std::string(error.c_str()).rfind("Error in dlopen ", 0), 0u) << error.c_str();
}

// Plug-ins come from the program's own folder only: one lying in a data file's folder, in the
// working folder, reached through a link from the plug-in folder, or writable by anyone is never
// loaded, however it is asked for.
TEST_F(ListaPlugIns, NeverLoadsFromDataOrWorkingFolders) {
  const std::string datos = dir_.path() + "/data", trabajo = dir_.path() + "/work";
  Sh("mkdir -p '" + datos + "' '" + trabajo + "'");
  Copia("Test", datos, "VarnoPlugIn_Data.so");
  Copia("Test", trabajo, "VarnoPlugIn_Work.so");
  varno_test::WriteFile(datos + "/track.tpt", "P 1 2 3 4 5\n");
  char antes[4096];
  ASSERT_TRUE(getcwd(antes, sizeof antes));
  ASSERT_EQ(chdir(trabajo.c_str()), 0);
  DString error;
  ListaMapasPlugIn.Init(error);
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 0);
  EXPECT_FALSE(ListaMapasPlugIn.EsFicheroTrack(TStringNomFitx((datos + "/track.tpt").c_str())));
  const char* intentos[] = {"VarnoPlugIn_Work.so", "./VarnoPlugIn_Work.so", "../data/VarnoPlugIn_Data.so"};
  for (const char* r : intentos) {
    error = "";
    EXPECT_EQ(ListaMapasPlugIn.Registra_DLL(r, error), -1) << r;
    EXPECT_NE(std::string(error.c_str()).find("plug-in folder"), std::string::npos) << error.c_str();
  }
  error = "";
  EXPECT_EQ(ListaMapasPlugIn.Registra_DLL((datos + "/VarnoPlugIn_Data.so").c_str(), error), -1);
  // A link in the plug-in folder to a library elsewhere, and a path that climbs out of it.
  Sh("ln -s '" + datos + "/VarnoPlugIn_Data.so' '" + Carpeta() + "/VarnoPlugIn_Link.so'");
  EXPECT_EQ(ListaMapasPlugIn.Registra_DLL((Carpeta() + "/VarnoPlugIn_Link.so").c_str(), error), -1);
  EXPECT_EQ(ListaMapasPlugIn.Registra_DLL((Carpeta() + "/../../data/VarnoPlugIn_Data.so").c_str(), error), -1);
  ListaMapasPlugIn.Init2(error, nullptr);
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 0);
  // Writable by anyone: refused too.
  Copia("Test");
  Sh("chmod o+w '" + Carpeta() + "/VarnoPlugIn_Test.so'");
  error = "";
  EXPECT_EQ(ListaMapasPlugIn.Registra_DLL((Carpeta() + "/VarnoPlugIn_Test.so").c_str(), error), -1);
  EXPECT_NE(std::string(error.c_str()).find("written by others"), std::string::npos) << error.c_str();
  ASSERT_EQ(chdir(antes), 0);
  // Without a known executable there is no plug-in folder.
  Linux_FijaRutaExePlugIns("varnoxis");
  Sh("chmod o-w '" + Carpeta() + "/VarnoPlugIn_Test.so'");
  EXPECT_EQ(Linux_CarpetaPlugIns(), "");
  EXPECT_EQ(ListaMapasPlugIn.Registra_DLL((Carpeta() + "/VarnoPlugIn_Test.so").c_str(), error), -1);
}

TEST_F(ListaPlugIns, ReadsWithoutPlugInOrEntryFailInWords) {
  TDataLoaderPlugIn loader;
  DString texto, error;
  EXPECT_FALSE(ListaMapasPlugIn.Lee_Track(TStringNomFitx("/d/a.tpt"), texto, error, loader));
  EXPECT_STREQ(error.c_str(), "There is No plugIn for this extension");
  EXPECT_FALSE(ListaMapasPlugIn.Lee_Wpts(TStringNomFitx("/d/a.twp"), texto, error, loader));
  EXPECT_STREQ(error.c_str(), "There is No plugIn for this extension");
}

// Each library on its own: the message it is refused with, or "" when it loads.
TEST_F(ListaPlugIns, LoadingChecksVersionAndRasterEntries) {
  struct Caso {
    const char* plugin;
    const char* error;
  } casos[] = {
      {"TestV3", "Error: This PlugIn is compatible with an older version of Varnoxis."},
      {"TestV5", "Error: This PlugIn is compatible with an older version of Varnoxis."},
      {"TestSinZona", "Error: Raster functions not found."},
      {"TestDEMp", ""},  // the same entries, declaring only a DEM picture
      {"Test7", ""},
  };
  for (const Caso& c : casos) {
    Copia(c.plugin);
    DString error;
    const int i = ListaMapasPlugIn.Registra_DLL((Carpeta() + "/VarnoPlugIn_" + c.plugin + ".so").c_str(), error);
    EXPECT_STREQ(error.c_str(), c.error) << c.plugin;
    EXPECT_EQ(i >= 0, *c.error == 0) << c.plugin;
  }
  ASSERT_EQ(ListaMapasPlugIn.Numero(), 2);
  EXPECT_TRUE(ListaMapasPlugIn.EsFicheroDEMp(TStringNomFitx("/d/a.DPZ")));
  // "1001|Tiff raster|tif|8|Log track|log|lone": a writable raster, a track, the lone piece dropped.
  auto p = ListaMapasPlugIn.PlugIn(ListaMapasPlugIn.BuscaPlugInNombre("VarnoPlugIn_Test7.so"));
  ASSERT_TRUE(p);
  ASSERT_EQ(p->Tipos(PLUGIN_RASTER).size(), 1u);
  EXPECT_STREQ(p->Tipos(PLUGIN_RASTER)[0].extension.c_str(), "tif");
  EXPECT_TRUE(p->Tipos(PLUGIN_RASTER)[0].escritura);
  ASSERT_EQ(p->Tipos(PLUGIN_TRACK).size(), 1u);
  EXPECT_STREQ(p->Tipos(PLUGIN_TRACK)[0].descripcion.c_str(), "Log track");
  EXPECT_FALSE(p->Tipos(PLUGIN_TRACK)[0].escritura);
  EXPECT_TRUE(ListaMapasPlugIn.EsFicheroTrack(TStringNomFitx("/d/a.log")));
  EXPECT_TRUE(p->f.Abre_Raster && p->f.Abre_Zona && p->f.Cierra_Raster);
  EXPECT_EQ(p->f.GetLocalizacion, nullptr);
}

// A library runs code as soon as it is opened: one that others could have changed is refused
// before that, and its constructor never runs.
TEST_F(ListaPlugIns, WritableByGroupIsRefusedBeforeItRuns) {
  const std::string marca = dir_.path() + "/marca";
  setenv("VARNO_MARCA_PLUGIN", marca.c_str(), 1);
  Copia("TestMarca");
  const std::string so = Carpeta() + "/VarnoPlugIn_TestMarca.so";
  struct Caso {
    std::string cambia, deshace, error;
  };
  const std::string escrito = "may be written by others than its owner", ajeno = "belongs to neither root nor";
  std::vector<Caso> casos = {
      {"chmod g+w '" + so + "'", "chmod g-w '" + so + "'", escrito},
      {"chmod g+w '" + Carpeta() + "'", "chmod g-w '" + Carpeta() + "'", escrito},
      {"chmod o+w '" + so + "'", "chmod o-w '" + so + "'", escrito},
  };
  // Another owner can only be given by root; the program file here is root's.
  if (getuid() == 0) casos.push_back({"chown 65534 '" + so + "'", "chown 0 '" + so + "'", ajeno});
  for (const Caso& c : casos) {
    Sh(c.cambia);
    const std::string e = Carga({});
    EXPECT_EQ(e.rfind("Error reading plugin: VarnoPlugIn_TestMarca.so Error: the plug-in or its folder ", 0), 0u) << e;
    EXPECT_NE(e.find(c.error), std::string::npos) << c.cambia << ": " << e;
    EXPECT_EQ(ListaMapasPlugIn.Numero(), 0);
    EXPECT_FALSE(Existe_Dll(marca)) << c.cambia;
    Sh(c.deshace);
  }
  // The same library, once only its owner may write it, loads and runs.
  EXPECT_EQ(Carga({}), "");
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 1);
  EXPECT_TRUE(Existe_Dll(marca));
  unsetenv("VARNO_MARCA_PLUGIN");
}

// Look-ups on another thread while the folder loads only ever see whole plug-ins, in load order.
TEST_F(ListaPlugIns, LookUpsWhileTheFolderLoadsSeeWholePlugIns) {
  const std::vector<std::string> orden = {"VarnoPlugIn_C.so", "VarnoPlugIn_Test.so", "VarnoPlugIn_Test7.so",
                                          "VarnoPlugIn_TestDEMp.so", "VarnoPlugIn_TestIGC.so"};
  for (const char* v : {"C", "Test", "Test7", "TestDEMp", "TestIGC"}) Copia(v);
  // The reader parks while the list is emptied between rounds (only closing at exit may take
  // plug-ins from under a reader).
  std::atomic<bool> fin{false}, leer{true}, parado{false};
  std::atomic<int> vistos{0}, malos{0};
  std::thread t([&] {
    while (!fin) {
      if (!leer) {
        parado = true;
        continue;
      }
      parado = false;
      const int n = ListaMapasPlugIn.Numero();
      for (int i = 0; i < n; i++) {
        auto p = ListaMapasPlugIn.PlugIn(i);
        if (!p || !p->Cargado() || p->nombre_corto != orden[i].c_str() || !p->f.Init) malos++;
      }
      // Answers by extension are those of whole plug-ins: a track of .ctk only from the first.
      const int k = ListaMapasPlugIn.Busca_PlugInTrack(TStringNomFitx("/d/a.ctk"));
      if (n > 0 && k != 0) malos++;
      vistos += n;
    }
  });
  DString error;
  for (int vuelta = 0; vuelta < 10; vuelta++) {
    leer = false;
    while (!parado) std::this_thread::yield();
    ListaMapasPlugIn.Cierra();
    leer = true;
    ListaMapasPlugIn.Init2(error, nullptr);
    EXPECT_EQ(ListaMapasPlugIn.Numero(), (int)orden.size());
    while (parado) std::this_thread::yield();
  }
  fin = true;
  t.join();
  EXPECT_STREQ(error.c_str(), "");
  EXPECT_EQ(malos, 0);
  EXPECT_GT(vistos, 0);
}

namespace {

// What a loader's callback received.
struct Recibido {
  int puntos = 0;
  std::string nombre;
  double lon = 0, lat = 0;
};

bool Guarda_Punto(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn*, const TDataPointPlugIn* p) {
  Recibido* r = static_cast<Recibido*>(l->contexto);
  r->puntos++;
  r->nombre = p->nombre ? p->nombre : "";
  r->lon = p->lon;
  r->lat = p->lat;
  return true;
}

void Llamada_Principal(const char* texto, void* usuario, int32_t valor, void*) {
  *static_cast<std::string*>(usuario) = std::string(texto) + " " + std::to_string(valor);
}

}  // namespace

// The C plug-in reads every field the host fills by its offset in the interface header and
// fails with "mismatch: <field>" at the first one out of place.
TEST_F(ListaPlugIns, CPlugInFindsEveryHostFieldAtItsOffset) {
  ASSERT_EQ(Carga({"C"}), "");
  Recibido r;
  TDataLoaderPlugIn loader;
  loader.contexto = &r;
  loader.punto_callback = Guarda_Punto;
  DString texto("kept"), error;
  for (const char* f : {"/d/x.cmp", "/d/x.ctk"}) {
    const bool ok = std::string(f).find("cmp") != std::string::npos
                        ? ListaMapasPlugIn.Lee_Datos(TStringNomFitx(f), texto, error, loader)
                        : ListaMapasPlugIn.Lee_Track(TStringNomFitx(f), texto, error, loader);
    EXPECT_TRUE(ok) << f << ": " << error.c_str();
    EXPECT_EQ(r.nombre, f);
  }
  EXPECT_EQ(r.puntos, 2);
  EXPECT_DOUBLE_EQ(r.lat, 41.25);
  EXPECT_STREQ(texto.c_str(), "kept");

  DString cabecera, proyeccion;
  void* datos = nullptr;
  ASSERT_TRUE(ListaMapasPlugIn.Lee_DEMf(TStringNomFitx("/d/x.cdm"), cabecera, proyeccion, &datos, error, true, nullptr))
      << error.c_str();
  EXPECT_STREQ(cabecera.c_str(), "ncols 2\nnrows 2\n");
  EXPECT_STREQ(proyeccion.c_str(), "GEOGCS");
  ASSERT_NE(datos, nullptr);
  EXPECT_EQ(static_cast<int16_t*>(datos)[3], 4);
  std::free(datos);
  ASSERT_TRUE(ListaMapasPlugIn.Lee_DEMf(TStringNomFitx("/d/x.cdm"), cabecera, proyeccion, &datos, error, false, nullptr));
  EXPECT_EQ(datos, nullptr);

  DString cal;
  ASSERT_TRUE(ListaMapasPlugIn.GetCalibracionMapa(TStringNomFitx("/d/x.cmp"), cal, error)) << error.c_str();
  EXPECT_STREQ(cal.c_str(), "C calibration");

  // A calibration read that fails without a word still says so.
  EXPECT_FALSE(ListaMapasPlugIn.GetCalibracionMapa(TStringNomFitx("/d/mute.cmp"), cal, error));
  EXPECT_STREQ(error.c_str(), "Error in VarnoPlugIn_Lee_Calibracion");

  TGeoRectPlugInData area{};
  DString r1, r2;
  ASSERT_TRUE(ListaMapasPlugIn.Descarga_Mapa_PlugIn("VarnoPlugIn_C.so", "one", &area, "two", r1, nullptr, error, r2))
      << error.c_str();
  EXPECT_EQ(area.num_mapas, 1);
  EXPECT_STREQ(r1.c_str(), "one");
  EXPECT_STREQ(r2.c_str(), "two");

  // The joystick plug-in is looked for only when the request allows it, then kept.
  TJoystickPlugIn j{};
  EXPECT_FALSE(ListaMapasPlugIn.GetJoystickState(&j, error));
  EXPECT_STREQ(error.c_str(), "No Joystick PlugIn found");
  j.buscar = 1;
  EXPECT_TRUE(ListaMapasPlugIn.GetJoystickState(&j, error));
  EXPECT_EQ(j.datos[0], 42);
  EXPECT_STREQ(error.c_str(), "joystick read");
  j.buscar = 0;
  j.datos[0] = 0;
  EXPECT_TRUE(ListaMapasPlugIn.GetJoystickState(&j, error));
  EXPECT_EQ(j.datos[0], 42);

  std::string llamada;
  ListaMapasPlugIn.SetMainCallBack(Llamada_Principal, &llamada);
  EXPECT_EQ(llamada, "c 7");

  // The loader's size is the one field a plug-in cannot check against anything else: one of
  // another size is refused in words.
  auto p = ListaMapasPlugIn.PlugIn(0);
  TDataLoaderPlugIn corto = loader;
  corto.size = 24;
  TStringPlugInPriv e;
  EXPECT_FALSE(p->f.Read_Data("/d/x.cmp", &corto, &e));
  EXPECT_STREQ(e.texto.c_str(), "mismatch: loader.size");
}

TEST_F(ListaPlugIns, DataFormatsDialogsAndDevices) {
  ASSERT_EQ(Carga({"C", "Test", "Test7"}), "");
  struct Pregunta {
    const char* fichero;
    bool mapa, demf, demp, track;
  } preguntas[] = {
      {"/d/a.CMP", true, false, false, false},
      {"/d/a.cdm", false, true, false, false},
      {"/d/a.dmp", false, false, true, false},
      {"/d/a.log", false, false, false, true},
      {"/d/a.tif", false, false, false, false},
  };
  for (const Pregunta& q : preguntas) {
    TStringNomFitx f(q.fichero);
    EXPECT_EQ(ListaMapasPlugIn.EsFicheroMapa(f), q.mapa) << q.fichero;
    EXPECT_EQ(ListaMapasPlugIn.EsFicheroDEMf(f), q.demf) << q.fichero;
    EXPECT_EQ(ListaMapasPlugIn.EsFicheroDEMp(f), q.demp) << q.fichero;
    EXPECT_EQ(ListaMapasPlugIn.EsFicheroTrack(f), q.track) << q.fichero;
  }

  // Dialog lists: plug-ins in load order, entries in declaration order.
  {
    TablaPrueba t;
    DString filtro("All|*.*");
    ListaMapasPlugIn.GetListaFormatosTrack(t, filtro, false);
    EXPECT_STREQ(filtro.c_str(), "All|*.*|C track (*.ctk)|*.ctk|Test track (*.tpt)|*.tpt|Log track (*.log)|*.log");
    EXPECT_EQ(t.filas, (std::vector<std::string>{"ctk@", "tpt@", "log@"}));
    filtro = "";
    ListaMapasPlugIn.GetListaFormatosTrack(t, filtro, true);
    EXPECT_STREQ(filtro.c_str(), "");
    ListaMapasPlugIn.GetListaFormatosRaster(t, filtro, true);
    EXPECT_STREQ(filtro.c_str(), "Tiff raster (*.tif)|*.tif");
    filtro = "";
    ListaMapasPlugIn.GetListaFormatosDEM(t, filtro);
    EXPECT_STREQ(filtro.c_str(), "C DEM (*.cdm)|*.cdm|DEM picture (*.dmp)|*.dmp");
  }
  {
    // An extension the table already has is not listed again.
    TablaPrueba t;
    t.filas = {"shp@"};
    DString filtro;
    ListaMapasPlugIn.GetListaFormatosMapasVectImport(t, filtro);
    EXPECT_STREQ(filtro.c_str(), "CAD drawing (*.DXF)|*.DXF|CAD drawing (*.DWG)|*.DWG|Design file (*.DGN)|*.DGN");
  }

  Vector<DString> protocolos;
  ListaMapasPlugIn.GetListaProtocolos(protocolos);
  ASSERT_EQ(protocolos.Numero(), 2);
  EXPECT_STREQ(protocolos[0].c_str(), "C protocol|CPROTO");
  EXPECT_STREQ(protocolos[1].c_str(), "GPS protocol|PROTO1");
  EXPECT_EQ(ListaMapasPlugIn.GetPlugInComm("PROTO1"), ListaMapasPlugIn.PlugIn(1));
  EXPECT_EQ(ListaMapasPlugIn.GetPlugInComm("proto1"), nullptr);

  // Missing plug-ins and entries are told in words.
  DString a, b, error;
  void* datos = nullptr;
  EXPECT_FALSE(ListaMapasPlugIn.Lee_DEMf(TStringNomFitx("/d/a.dmp"), a, b, &datos, error, true, nullptr));
  EXPECT_STREQ(error.c_str(), "There is No plugIn for this extension");
  EXPECT_FALSE(ListaMapasPlugIn.GetCalibracionMapa(TStringNomFitx("/d/a.tif"), a, error));
  EXPECT_STREQ(error.c_str(), "VarnoPlugIn_Lee_Calibracion not present");
  TGeoRectPlugInData area{};
  EXPECT_FALSE(ListaMapasPlugIn.Descarga_Mapa_PlugIn("VarnoPlugIn_test.so", "", &area, "", a, nullptr, error, b));
  EXPECT_STREQ(error.c_str(), "This plugIn does not have a download function");
  EXPECT_FALSE(ListaMapasPlugIn.Descarga_Mapa_PlugIn("VarnoPlugIn_None.so", "", &area, "", a, nullptr, error, b));
  EXPECT_STREQ(error.c_str(), "There is No plugIn for this...");
  auto test = ListaMapasPlugIn.PlugIn(1);
  EXPECT_FALSE(ListaMapasPlugIn.PlugIn(0)->VarnoPlugIn_GPS_Download_Data(nullptr, 0, nullptr, nullptr, error));
  EXPECT_STREQ(error.c_str(), "VarnoPlugIn_GPS_Download_Data function not found in the DLL plugin");

  // As elements: the list and each plug-in.
  DString nombre;
  ListaMapasPlugIn.Nom__Elemento(nombre);
  EXPECT_STREQ(nombre.c_str(), "PlugIns");
  test->Nom__Elemento(nombre);
  EXPECT_STREQ(nombre.c_str(), "VarnoPlugIn_Test.so");
  int icono = 0;
  TStringNomFitx icono_f;
  EXPECT_TRUE(test->GetIcon(icono, icono_f));
  EXPECT_EQ(icono, 35);
  EXPECT_TRUE(ListaMapasPlugIn.TieneHijos());
  VectorP<TElementoGPS> hijos(10, 10, false);
  TObtenHijosParams solo_tracks;
  solo_tracks.tipo = TIPO_OBJ_TRACK;
  EXPECT_EQ(ListaMapasPlugIn.ObtenHijos_Adv(hijos, &solo_tracks), 3);
  EXPECT_TRUE(ListaMapasPlugIn.Busca_Elemento_GPS(*test));
  EXPECT_TRUE(ListaMapasPlugIn.Busca_Elemento_GPS(ListaMapasPlugIn));
  TFormatMapaPlugIn suelto;
  EXPECT_FALSE(ListaMapasPlugIn.Busca_Elemento_GPS(suelto));

  // Raster plug-ins reach the host's command callback, which nothing sets but a host could.
  EXPECT_EQ(EvOnExecCommand(nullptr, 5, "x"), 0);
  ListaMapasPlugIn.callback_comando = [](int cero, int comando, const char*) { return cero + comando * 2; };
  EXPECT_EQ(EvOnExecCommand(nullptr, 5, "x"), 10);
  ListaMapasPlugIn.callback_comando = nullptr;
}

// The start-up: JPG then PNG first; the folder scan skips what loaded and tries again what failed.
TEST_F(ListaPlugIns, StartUpLoadsJpgAndPngFirstThenTheRest) {
  Copia("TestV3", "", "VarnoPlugIn_JPG.so");
  Copia("TestIGC", "", "VarnoPlugIn_PNG.so");
  Copia("Test");
  DString error;
  ListaMapasPlugIn.Init1(error);
  EXPECT_STREQ(error.c_str(), "Error: This PlugIn is compatible with an older version of Varnoxis.");
  ASSERT_EQ(ListaMapasPlugIn.Numero(), 1);
  error = "";
  ListaMapasPlugIn.Init2(error, nullptr);
  EXPECT_STREQ(error.c_str(), "Error reading plugin: VarnoPlugIn_JPG.so Error: This PlugIn is compatible with an "
                              "older version of Varnoxis.\r\n");
  EXPECT_STREQ(ListaMapasPlugIn.Descripcion().c_str(), "VarnoPlugIn_PNG.so,\r\nVarnoPlugIn_Test.so,\r\n");
}

TEST_F(ListaPlugIns, CompletingKeepsWhatIsLoadedAndTellsWhatInitWould) {
  Copia("TestV3", "", "VarnoPlugIn_JPG.so");
  Copia("TestIGC", "", "VarnoPlugIn_PNG.so");
  Copia("Test");
  // The picture ones only: the rest of the folder waits.
  DString error;
  ListaMapasPlugIn.Cierra();
  ListaMapasPlugIn.Completa(error, nullptr, true);
  EXPECT_STREQ(error.c_str(), "Error: This PlugIn is compatible with an older version of Varnoxis.");
  EXPECT_STREQ(ListaMapasPlugIn.Descripcion().c_str(), "VarnoPlugIn_PNG.so,\r\n");
  const std::shared_ptr<TFormatMapaPlugIn> png = ListaMapasPlugIn.PlugIn(0);
  // The rest joins; what was loaded stays the same object, not closed and opened again.
  error = "";
  ListaMapasPlugIn.Completa(error, nullptr);
  EXPECT_STREQ(ListaMapasPlugIn.Descripcion().c_str(), "VarnoPlugIn_PNG.so,\r\nVarnoPlugIn_Test.so,\r\n");
  EXPECT_EQ(ListaMapasPlugIn.PlugIn(0), png);
  DString error_init;
  ListaMapasPlugIn.Init(error_init);
  EXPECT_STREQ(error.c_str(), error_init.c_str());
}

namespace {
int cargas_resto = 0;
void Cuenta_Carga(const DString&) { cargas_resto++; }
}  // namespace

// The window's start defers the rest of the folder when the settings folder's record says what
// it declares: a look-up the loaded plug-ins answer, or that nobody in the rest could answer,
// loads nothing; one the rest might answer, or any question about the whole list, loads it all
// first, with the same answer and indices a whole load gives.
TEST_F(ListaPlugIns, TheDeferredRestLoadsOnlyWhenALookUpNeedsIt) {
  varno_test::EntornoConfig entorno;
  Copia("TestIGC", "", "VarnoPlugIn_PNG.so");
  Copia("C");
  DString error;
  ListaMapasPlugIn.Init1(error);  // no JPG one here
  // No record yet: nothing is deferred; the whole load writes it.
  EXPECT_FALSE(ListaMapasPlugIn.Difiere_Resto(Cuenta_Carga));
  ListaMapasPlugIn.Init2(error, nullptr);
  ASSERT_EQ(ListaMapasPlugIn.Numero(), 2);
  ListaMapasPlugIn.Guarda_Registro_Resto();
  ASSERT_GE(varno_test::EntornoConfig::Modo(entorno.App("plugins.cache")), 0);

  struct Caso {
    const char* que;
    bool (*pregunta)();  // the answer expected true
    bool carga;
  } casos[] = {
      {"a track the loaded one declares", [] { return ListaMapasPlugIn.EsFicheroTrack(TStringNomFitx("/d/a.tig")); },
       false},
      {"an extension nobody declares",
       [] { return !ListaMapasPlugIn.EsFicheroMapa(TStringNomFitx("/d/a.zzz")) &&
                   !ListaMapasPlugIn.EsFicheroRaster(TStringNomFitx("/d/a.png"), false); },
       false},
      {"a loaded plug-in by index", [] { return ListaMapasPlugIn.PlugIn(0) != nullptr; }, false},
      {"a map of the rest", [] { return ListaMapasPlugIn.Busca_PlugInMapa(TStringNomFitx("/d/a.CMP")) == 1; }, true},
      {"a track of the rest", [] { return ListaMapasPlugIn.EsFicheroTrack(TStringNomFitx("/d/a.ctk")); }, true},
      {"a dialog's format list",
       [] {
         TablaPrueba t;
         DString filtro;
         ListaMapasPlugIn.GetListaFormatosTrack(t, filtro, false);
         return t.filas.size() == 2;
       },
       true},
      {"the protocols", [] { return ListaMapasPlugIn.GetPlugInComm("CPROTO") != nullptr; }, true},
      {"the number of plug-ins", [] { return ListaMapasPlugIn.Numero() == 2; }, true},
      {"a plug-in by name", [] { return ListaMapasPlugIn.BuscaPlugInNombre("VarnoPlugIn_C.so") == 1; }, true},
  };
  for (const Caso& c : casos) {
    ListaMapasPlugIn.Init1(error);
    cargas_resto = 0;
    ASSERT_TRUE(ListaMapasPlugIn.Difiere_Resto(Cuenta_Carga)) << c.que;
    EXPECT_TRUE(c.pregunta()) << c.que;
    EXPECT_EQ(ListaMapasPlugIn.Resto_Diferido(), !c.carga) << c.que;
    EXPECT_EQ(cargas_resto, c.carga ? 1 : 0) << c.que;
    if (c.carga) EXPECT_STREQ(ListaMapasPlugIn.Descripcion().c_str(), "VarnoPlugIn_PNG.so,\r\nVarnoPlugIn_C.so,\r\n");
  }

  // Threads asking at once: one loads, the others wait for the whole list.
  ListaMapasPlugIn.Init1(error);
  cargas_resto = 0;
  ASSERT_TRUE(ListaMapasPlugIn.Difiere_Resto(Cuenta_Carga));
  std::atomic<int> vistos{0};
  std::vector<std::thread> hilos;
  for (int i = 0; i < 4; i++)
    hilos.emplace_back([&] { vistos += ListaMapasPlugIn.Busca_PlugInMapa(TStringNomFitx("/d/a.cmp")) == 1; });
  for (std::thread& h : hilos) h.join();
  EXPECT_EQ(vistos.load(), 4);
  EXPECT_EQ(cargas_resto, 1);

  // A library changed since the record: nothing is known of it, so nothing is deferred.
  ListaMapasPlugIn.Cierra();  // a library is never rewritten while it is mapped
  Copia("Test", "", "VarnoPlugIn_C.so");
  ListaMapasPlugIn.Init1(error);
  EXPECT_FALSE(ListaMapasPlugIn.Difiere_Resto(Cuenta_Carga));
  EXPECT_FALSE(ListaMapasPlugIn.Resto_Diferido());
  // A damaged record is no record.
  varno_test::Run("printf 'VarnoPlugIn_C.so\\t\\t\\n\\t\\t\\t\\t\\tx|y' > '" + entorno.App("plugins.cache") + "'");
  EXPECT_FALSE(ListaMapasPlugIn.Difiere_Resto(Cuenta_Carga));
}

namespace {
std::vector<std::string> errores_resto;
void Anota_Error(const DString& e) { errores_resto.push_back(e.c_str()); }
}  // namespace

// A deferred library that no longer loads (damaged with its size and time kept, so the record
// still vouches for it) says why, in the words a start-up load uses, at the first look-up that
// needs it and only then; the record then drops it, so the next start loads the folder whole
// and tells it there again.
TEST_F(ListaPlugIns, ADeferredPlugInThatNoLongerLoadsTellsWhyWhenFirstNeeded) {
  varno_test::EntornoConfig entorno;
  Copia("TestIGC", "", "VarnoPlugIn_PNG.so");
  Copia("C");
  DString error;
  ListaMapasPlugIn.Init1(error);
  ASSERT_FALSE(ListaMapasPlugIn.Difiere_Resto(Anota_Error));
  ListaMapasPlugIn.Init2(error, nullptr);
  ListaMapasPlugIn.Guarda_Registro_Resto();
  ListaMapasPlugIn.Cierra();
  const std::string c = Carpeta() + "/VarnoPlugIn_C.so";
  Sh("cp -p '" + c + "' '" + c + ".ref' && n=$(stat -c %s '" + c + "') && head -c \"$n\" /dev/zero > '" + c +
     "' && touch -r '" + c + ".ref' '" + c + "' && rm '" + c + ".ref'");

  ListaMapasPlugIn.Init1(error);
  errores_resto.clear();
  ASSERT_TRUE(ListaMapasPlugIn.Difiere_Resto(Anota_Error));
  EXPECT_TRUE(ListaMapasPlugIn.EsFicheroTrack(TStringNomFitx("/d/a.tig")));  // the loaded one's
  EXPECT_TRUE(errores_resto.empty());
  EXPECT_EQ(ListaMapasPlugIn.Busca_PlugInMapa(TStringNomFitx("/d/a.cmp")), -1);
  ASSERT_EQ(errores_resto.size(), 1u);
  EXPECT_EQ(errores_resto[0].rfind("Error reading plugin: VarnoPlugIn_C.so ", 0), 0u) << errores_resto[0];
  EXPECT_EQ(errores_resto[0].substr(errores_resto[0].size() - 2), "\r\n");
  EXPECT_GT(errores_resto[0].size(), std::string("Error reading plugin: VarnoPlugIn_C.so \r\n").size());
  // Told once: later look-ups find the list as it is.
  EXPECT_EQ(ListaMapasPlugIn.Busca_PlugInMapa(TStringNomFitx("/d/b.cmp")), -1);
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 1);
  EXPECT_EQ(errores_resto.size(), 1u);

  ListaMapasPlugIn.Init1(error);
  EXPECT_FALSE(ListaMapasPlugIn.Difiere_Resto(Anota_Error));
}
