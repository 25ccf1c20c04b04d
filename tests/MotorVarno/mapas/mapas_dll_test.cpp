// Loading format plug-ins: only from the program's own plug-in folder, the checks of the entry
// table, the declared types and the look-ups by extension.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "MotorVarno/mapas/datos_plugin.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "plugins_prueba.h"

namespace {

class ListaPlugIns : public PlugInsPrueba {};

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
