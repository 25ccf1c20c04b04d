// The start-up read of the map catalogue and the catalogue commands. The read loads the
// plug-ins and their protocols into lists of its own in the task thread; the program's lists
// change only when the main thread installs them at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/plugins_prueba.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis_catalogo.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo_externo.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

class VisorCatalogo : public PlugInsPrueba {
 protected:
  void SetUp() override {
    PlugInsPrueba::SetUp();
    Carga_Tabla_Datums();
    entorno = std::make_unique<varno_test::EntornoConfig>();
    // As the start-up binds the protocol layer.
    Registra_Protocolos_Puertos();
  }
  void TearDown() override {
    entorno.reset();
    PlugInsPrueba::TearDown();
  }
  std::unique_ptr<varno_test::EntornoConfig> entorno;
};

struct VisorVentanas : TVisor_Varnoxis {
  bool vista_total = false;
  int repintados_total = 0;
  bool isFormMiniaturaOn() override { return vista_total; }
  void Repinta_Ventana_Miniatura() override { repintados_total++; }
};

}  // namespace

TEST_F(VisorCatalogo, TheStartupReadInstallsItsListsOnlyWhenItEnds) {
  Copia("Test");
  Copia("C");
  ASSERT_EQ(ListaMapasPlugIn.Numero(), 0);
  ASSERT_EQ(LProtocolos.Protocolo_Externo("CPROTO"), nullptr);
  visor_prueba::VisorUtm v;
  v.visor.lectura_mapas = new TLecturaMapasInicio(&v.visor, &v.datos.Indice());

  // The job in a worker thread while this thread keeps reading the program's lists.
  std::atomic<bool> hecho{false};
  std::thread tarea([&] {
    DString error;
    TMonitorProc monitor;
    EXPECT_TRUE(TVisor_Varnoxis::func_leer_mapas5(&v.visor, error, &monitor));
    hecho = true;
  });
  int vistos = 0, lecturas = 0;
  while (!hecho.load()) {
    vistos += ListaMapasPlugIn.Numero();
    if (LProtocolos.Protocolo_Externo("CPROTO")) vistos++;
    lecturas++;
  }
  tarea.join();
  EXPECT_GT(lecturas, 0);
  EXPECT_EQ(vistos, 0);
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 0);
  ASSERT_TRUE(v.visor.lectura_mapas->acabada.load());
  EXPECT_EQ(v.visor.lectura_mapas->plugins.Numero(), 2);
  ASSERT_NE(v.visor.lectura_mapas->protocolos, nullptr);
  EXPECT_EQ(v.visor.lectura_mapas->protocolos->Numero(), 2);

  // The end step, on this thread.
  v.visor.Fin_MapIndexRead();
  EXPECT_EQ(v.visor.lectura_mapas, nullptr);
  EXPECT_EQ(ListaMapasPlugIn.Numero(), 2);
  ASSERT_NE(LProtocolos.Protocolo_Externo("CPROTO"), nullptr);
  EXPECT_GE(LProtocolos.BuscaNom("PROTO1"), 0);
}

TEST_F(VisorCatalogo, TheStartupReadRunsOnceAndKeepsWhatIsLoaded) {
  Copia("Test");
  DString error;
  ListaMapasPlugIn.Init1(error);
  const int antes = ListaMapasPlugIn.Numero();
  visor_prueba::VisorUtm v;
  v.visor.Start_MapIndexRead();
  EXPECT_EQ(ListaMapasPlugIn.Numero(), antes + 1);
  EXPECT_GE(ListaMapasPlugIn.BuscaPlugInNombre("VarnoPlugIn_Test.so"), 0);
  EXPECT_EQ(v.visor.lectura_mapas, nullptr);
  // A plug-in loaded meanwhile is not loaded twice, and the read does not run again.
  Copia("C");
  v.visor.Start_MapIndexRead();
  EXPECT_EQ(ListaMapasPlugIn.BuscaPlugInNombre("VarnoPlugIn_C.so"), -1);
  TListaMapasPlugIn aparte;
  ListaMapasPlugIn.Init2_Aparte(aparte, error, nullptr);
  EXPECT_EQ(aparte.Numero(), 1);
  ListaMapasPlugIn.Adopta(aparte);
  ListaMapasPlugIn.Adopta(aparte);
  EXPECT_EQ(aparte.Numero(), 0);
  EXPECT_EQ(ListaMapasPlugIn.Numero(), antes + 2);
}

namespace {
int preguntas_indice = 0;
int Responde_No(void*, const char*, const char*, int flags, int, TCallbackVarno*) {
  preguntas_indice++;
  EXPECT_EQ(flags, 4);
  return 7;
}
int muestras = 0, ocultaciones = 0;
}  // namespace

TEST_F(VisorCatalogo, CatalogueCommands) {
  VisorVentanas visor;
  TDatos_Varnoxis datos{&visor};
  visor.SetDatos(&datos);

  // 305 without an index map asks first; No does nothing.
  Config.mapa.Index_Map = "";
  SetCallbackProcesosLentos(nullptr, Responde_No, nullptr);
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Mapas_Abrir_Index, false, nullptr, 0));
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  EXPECT_EQ(preguntas_indice, 1);
  EXPECT_STREQ(Config.mapa.Index_Map.Get().c_str(), "");
  EXPECT_EQ(datos.charts.VecCharts.Numero(), 0);

  // 310 stores the chosen file even when it opens as something else than a map; 305 then
  // opens it without asking.
  varno_test::TempDir dir;
  static std::string elegido;
  elegido = dir.file("indice.trk");
  varno_test::WriteFile(elegido, varno_test::ReadFile(varno_test::FixturesDir() + "/tracks/completo.trk"));
  Enlaza_Servicios_Archivos_Documento();
  NomArchivos_SetCallbackFileOpen(
      [](void*, TOpenFileNameVarno& p) {
        p.aceptado = true;
        p.nombre = elegido.c_str();
        return 1;
      },
      nullptr);
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Mapas_Define_Index, false, nullptr, 0));
  NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
  EXPECT_EQ(std::string(Config.mapa.Index_Map.Get().c_str()), elegido);
  EXPECT_EQ(datos.vuelos.Numero(), 1);
  datos.vuelos.Vacia();
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Mapas_Abrir_Index, false, nullptr, 0));
  EXPECT_EQ(datos.vuelos.Numero(), 1);
  EXPECT_EQ(preguntas_indice, 1);
  Config.mapa.Index_Map = "";

  // Nothing catalogued touches any rectangle.
  TRectCoord r(vista_prueba::Utm(430000, 4580000), vista_prueba::Utm(432000, 4581500));
  EXPECT_EQ(visor.AbreMapas_Indice_Rect(r), 0);

  // 334: the empty multi-layer map.
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Mapas_Crea_Veltaroa, false, nullptr, 0));
  ASSERT_EQ(datos.charts.VecCharts.Numero(), 1);
  EXPECT_STREQ(datos.charts.VecCharts[0].nombre.c_str(), "New Veltaro.imp");
  // The only map is the one the moving map leaves out, and back.
  EXPECT_EQ(visor.Swap_Exluir_Mapa_MovingMap(), &datos.charts.VecCharts[0]);
  EXPECT_EQ(datos.charts.VecCharts[0].Ignorar_en_MovingMap, 1);
  visor.Swap_Exluir_Mapa_MovingMap();
  EXPECT_EQ(datos.charts.VecCharts[0].Ignorar_en_MovingMap, 0);
  visor.Delete_Chart_y_Dib();
  EXPECT_EQ(datos.charts.VecCharts.Numero(), 0);
  EXPECT_EQ(visor.Swap_Exluir_Mapa_MovingMap(), nullptr);

  // 109 twice: shown, then hidden (the window stays).
  visor.ctx_GUI = &visor;
  visor.fn_Muestra_Vista_Total = [](void* ctx, bool mostrar) {
    static_cast<VisorVentanas*>(ctx)->vista_total = mostrar;
    (mostrar ? muestras : ocultaciones)++;
  };
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0));
  EXPECT_TRUE(visor.vista_total);
  EXPECT_TRUE(visor.vista_total_en_uso);
  EXPECT_EQ(visor.repintados_total, 1);
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Vistas_Ver_MapaTotal, false, nullptr, 0));
  EXPECT_FALSE(visor.vista_total);
  EXPECT_EQ(muestras, 1);
  EXPECT_EQ(ocultaciones, 1);
  visor.SetDatos(nullptr);
}
