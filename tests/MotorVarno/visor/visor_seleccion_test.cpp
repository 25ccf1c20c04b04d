// Selection, previous zooms and dialog states, and the view queries and setting commands
// that lean on them.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"

using visor_prueba::Visor;

namespace {

// Counts what the GUI hears, and selects another element from inside the selection event
// as a data-tree handler might.
struct VisorGUI : TVisor_Varnoxis {
  int eventos = 0, marcas = 0;
  TElementoGPS* reentrada = nullptr;
  void Evento_Objeto_Seleccionado() override {
    eventos++;
    if (reentrada) SetObjetoSeleccionado(reentrada);
  }
  void Actu_Checks_Global() override { marcas++; }
};

}  // namespace

TEST(TVisor_Varnoxis_Seleccion, SelectionChangesOnceAndNeverNests) {
  VisorGUI visor;
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  TVolGPS* a = volgps_prueba::Crea(nullptr);
  TVolGPS* b = volgps_prueba::Crea(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(*volgps_prueba::Elem(a)));
  ASSERT_TRUE(datos.Anyade_Objeto(*volgps_prueba::Elem(b)));

  visor.objeto_senyalado = volgps_prueba::Elem(b);
  visor.SetObjetoSeleccionado(volgps_prueba::Elem(a));
  EXPECT_EQ(datos.GetElemSelect(), volgps_prueba::Elem(a));
  EXPECT_EQ(visor.objeto_senyalado, nullptr);
  EXPECT_EQ(visor.eventos, 1);
  EXPECT_TRUE(visor.Seleccionado_Vuelo());
  EXPECT_FALSE(visor.Seleccionado_Ruta());
  visor.SetObjetoSeleccionado(volgps_prueba::Elem(a));  // already selected: nothing
  EXPECT_EQ(visor.eventos, 1);

  // The GUI's own selection from inside the event is ignored.
  visor.reentrada = volgps_prueba::Elem(a);
  visor.SetObjetoSeleccionado(volgps_prueba::Elem(b));
  EXPECT_EQ(datos.GetElemSelect(), volgps_prueba::Elem(b));
  EXPECT_EQ(visor.eventos, 2);
  visor.reentrada = nullptr;

  // Lists: two refill the multiple selection; the same two again do nothing; the other
  // order refills it.
  VectorP<TElementoGPS> dos(2, 2, false);
  dos.Anyade(volgps_prueba::Elem(*a));
  dos.Anyade(volgps_prueba::Elem(*b));
  visor.SetObjetosSeleccionados(dos);
  EXPECT_EQ(visor.GetObjetoSeleccionado(), &datos.Multiple());
  EXPECT_EQ(visor.eventos, 3);
  visor.SetObjetosSeleccionados(dos);
  EXPECT_EQ(visor.eventos, 3);
  VectorP<TElementoGPS> invertida(2, 2, false);
  invertida.Anyade(volgps_prueba::Elem(*b));
  invertida.Anyade(volgps_prueba::Elem(*a));
  visor.SetObjetosSeleccionados(invertida);
  EXPECT_EQ(visor.eventos, 4);
  EXPECT_EQ(&datos.Multiple().seleccionados[0], volgps_prueba::Elem(b));
  // One element empties the multiple selection.
  VectorP<TElementoGPS> uno(1, 1, false);
  uno.Anyade(volgps_prueba::Elem(*a));
  visor.SetObjetosSeleccionados(uno);
  EXPECT_EQ(datos.Multiple().seleccionados.Numero(), 0);
  EXPECT_EQ(visor.GetObjetoSeleccionado(), volgps_prueba::Elem(a));
  visor.SetDatos(nullptr);
}

TEST(TVisor_Varnoxis_Seleccion, PreviousZoomsKeepTheNewest101) {
  Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.2, 41.1}});
  v.visor.Modificado_Objetos(true, volgps_prueba::Elem(&t));
  ASSERT_FALSE(v.visor.Visor2DVacio());
  EXPECT_FALSE(TVisor_Varnoxis_Comun(v.vista).Click_Command_Vistas_Zoom_Previo());  // empty stack
  for (int i = 0; i < 150; i++) {
    TPuntoCoord c = vista_prueba::Grados(2.0 + i * 0.001, 41.0);
    v.visor.pila_zooms.Empila(c, (float)i);
  }
  ASSERT_EQ(v.visor.pila_zooms.Numero(), 101);
  EXPECT_FLOAT_EQ(v.visor.pila_zooms[0].escala, 49.0f);  // the oldest 49 are gone
  float escala = 0;
  TPuntoCoord c;
  ASSERT_TRUE(v.visor.pila_zooms.Desenpila(c, escala));
  EXPECT_FLOAT_EQ(escala, 149.0f);

  // Pushing the first view refreshes the command states; later pushes do not.
  struct Marcas : TVisor_Varnoxis {
    using TVisor_Varnoxis::TVisor_Varnoxis;
    int marcas = 0;
    void Actu_Checks_Global() override { marcas++; }
  } visor(v.vista);
  visor.SetDatosC(&v.datos);
  visor.Empila_Vista_Previa();
  visor.Empila_Vista_Previa();
  EXPECT_EQ(visor.marcas, 1);
  EXPECT_EQ(visor.pila_zooms.Numero(), 2);
  // Back to a pushed view.
  float antes = v.vista.escala;
  v.vista.Modifica_Escala(4.0f, nullptr);
  EXPECT_TRUE(visor.Click_Command_Vistas_Zoom_Previo());
  EXPECT_NEAR(v.vista.escala, antes, antes * 1e-4);
  visor.SetDatosC(nullptr);
}

TEST(TVisor_Varnoxis_Seleccion, DialogStatesResumeTheirSteps) {
  varno_test::TempDir dir;
  visor_prueba::LogCapturado log(dir.file("main.log"));
  Visor v;
  // Empty stack: state 0, nothing else.
  v.visor.estado_dlg = DLG_DEBUG;
  v.visor.PopDlgStats();
  EXPECT_EQ(v.visor.estado_dlg, DLG_NINGUNO);

  // The debug input: written to the log only when confirmed; the state ends either way.
  v.visor.estado_dlg = DLG_DEBUG;
  v.visor.EndInputTextC(2, "ignored");
  EXPECT_EQ(v.visor.estado_dlg, DLG_NINGUNO);
  v.visor.estado_dlg = DLG_DEBUG;
  v.visor.EndInputTextC(1, "hello");
  EXPECT_EQ(log.Lineas_Con("Debug Input: hello"), 1);
  EXPECT_EQ(log.Lineas_Con("ignored"), 0);

  // Opening the file the state names.
  std::string fichero = dir.file("vuelo.trk");
  varno_test::WriteFile(fichero, varno_test::ReadFile(varno_test::FixturesDir() + "/tracks/completo.trk"));
  Enlaza_Servicios_Archivos_Documento();
  v.visor.PushDlgStats(DLG_ABRIR_NOMBRE, nullptr, fichero.c_str());
  v.visor.PushDlgStats(DLG_GUARDAR, nullptr, nullptr);  // no element: nothing saved
  EXPECT_EQ(v.visor.pila_dlg_stats.Numero(), 2);
  v.visor.PopDlgStats();  // the save step chains on to the open step
  EXPECT_EQ(v.visor.pila_dlg_stats.Numero(), 0);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  v.visor.PushDlgStats(DLG_GUARDAR, nullptr, nullptr);
  v.visor.CancelDlgStats();
  EXPECT_EQ(v.visor.pila_dlg_stats.Numero(), 0);
  EXPECT_EQ(v.visor.estado_dlg, DLG_NINGUNO);
}

TEST(TVisor_Varnoxis_Consultas, EmptyViewAndSettingToggles) {
  Visor v;
  EXPECT_TRUE(v.visor.Visor2DVacio());  // no projection
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  EXPECT_TRUE(v.visor.Visor2DVacio());  // a projection, but no map and no mobile
  TPuntoCoord c;
  EXPECT_FALSE(v.visor.GetCoordCentral(c));
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.2, 41.1}});
  v.visor.Modificado_Objetos(true, volgps_prueba::Elem(&t));
  EXPECT_FALSE(v.visor.Visor2DVacio());
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  ASSERT_TRUE(v.visor.GetCoordCentral(c));
  TPuntoGrados g;
  ASSERT_TRUE(c.A_Grados(g));
  EXPECT_NEAR(g.x, 2.1, 0.01);
  EXPECT_NEAR(g.y, 41.05, 0.01);

  bool sombreado = Config.mapa.DrawMapsShadingRelief.Get();
  struct Case {
    const char* param;
    const char* antes;
    const char* despues;
  } cases[] = {
      {"Mapa|DrawMapsShadingRelief", "0", "1"},
      {"Mapa|DrawMapsShadingRelief", "1", "0"},
      {"Mapa|DrawMapsShadingRelief|1", "1", "1"},
      {"Mapa|DrawMapsShadingRelief|1", "0", "1"},
      {"Mapa", "0", "0"},                         // the section alone does nothing
      {"Mapa|No_Such_Setting_Here|1", "0", "0"},  // nor an undeclared key
      {"", "1", "1"},
  };
  for (const Case& k : cases) {
    Config.SetValorStr("Mapa", "DrawMapsShadingRelief", k.antes);
    v.visor.Click_Command_Archivo_ModifConfig(k.param);
    DString s;
    ASSERT_TRUE(Config.GetValorStr("Mapa", "DrawMapsShadingRelief", s));
    EXPECT_STREQ(s.c_str(), k.despues) << k.param << " from " << k.antes;
  }
  // A current value of 7 toggles to 0.
  int volumen = Config.vistas.Volumen.Get();
  Config.vistas.Volumen = 7;
  v.visor.Click_Command_Archivo_ModifConfig("Vistas|Volumen");
  EXPECT_EQ(Config.vistas.Volumen.Get(), 0);
  Config.vistas.Volumen = volumen;

  Config.mapa.DrawMapsShadingRelief = false;
  v.visor.Click_Command_Mapas_Ver_Sobreados_Dem();
  EXPECT_TRUE(Config.mapa.DrawMapsShadingRelief.Get());
  Config.mapa.DrawMapsShadingRelief = sombreado;
}
