// Command routing: the desktop element list keeps its numbers from the common layer and
// answers false; a request without element skips the element lists; the lists' own actions
// change their settings as the menus show them.
#include <gtest/gtest.h>

#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/visor/visor_varnoxis.h"

using visor_prueba::Visor;

namespace {

// Counts the check-mark refreshes the main window would do.
struct VisorMarcas : TVisor_Varnoxis {
  int marcas = 0;
  void Actu_Checks_Global() override { marcas++; }
};

// Settings the test changes, put back afterwards (the settings object is the program's).
struct Guarda_Ajustes {
  int volumen = Config.vistas.Volumen.Get();
  int cambio_mapa = Config.tiempo_real.CambioMapa_MovingMap.GetValor();
  bool rejilla = Config.mapa.Pinta_Rejilla_UTM.Get();
  float escala = Config.mapa.Escala_Rejilla_UTM.Get();
  bool hints = Config.windows.Ver_Hints_Mapa.Get();
  ~Guarda_Ajustes() {
    Config.vistas.Volumen = volumen;
    Config.tiempo_real.CambioMapa_MovingMap = cambio_mapa;
    Config.mapa.Pinta_Rejilla_UTM = rejilla;
    Config.mapa.Escala_Rejilla_UTM = escala;
    Config.windows.Ver_Hints_Mapa = hints;
  }
};

}  // namespace

TEST(TVisor_Varnoxis_Comandas, RoutingOrderAndAnswers) {
  Guarda_Ajustes ajustes;
  Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  TVisor_Varnoxis& visor = v.visor;

  // No list holds it.
  EXPECT_FALSE(visor.Ejecuta_Comanda_Obj(99, volgps_prueba::Elem(&t), false, nullptr, -1));
  EXPECT_FALSE(visor.Ejecuta_Comanda(99, false, nullptr, -1));

  // A number of the desktop element list never reaches the common layer, and the main
  // window gets false (no check-mark refresh) although its action ran.
  Config.mapa.Pinta_Rejilla_UTM = false;
  Config.mapa.Escala_Rejilla_UTM = 0.0f;
  visor.ultima_comanda = -1;
  EXPECT_FALSE(visor.Ejecuta_Comanda_Obj(Command_Vistas_Rejilla_UTM, volgps_prueba::Elem(&t), false, nullptr, -1));
  EXPECT_EQ(visor.ultima_comanda, -1);
  EXPECT_TRUE(Config.mapa.Pinta_Rejilla_UTM.Get());
  EXPECT_FLOAT_EQ(Config.mapa.Escala_Rejilla_UTM.Get(), 25.0f);
  // Turning it off leaves the spacing.
  EXPECT_FALSE(visor.Ejecuta_Comanda_Obj(Command_Vistas_Rejilla_UTM, volgps_prueba::Elem(&t), false, nullptr, -1));
  EXPECT_FALSE(Config.mapa.Pinta_Rejilla_UTM.Get());
  EXPECT_FLOAT_EQ(Config.mapa.Escala_Rejilla_UTM.Get(), 25.0f);
  // "Nothing" rows of that list: false as well.
  EXPECT_FALSE(visor.Ejecuta_Comanda_Obj(Command_Mapas_Estadisticas_MPVF, volgps_prueba::Elem(&t), false, nullptr, -1));
  EXPECT_EQ(visor.ultima_comanda, -1);

  // An element command without an element is looked up in the plain lists only.
  EXPECT_FALSE(visor.Ejecuta_Comanda_Obj(Command_Rutas_CloseFile, nullptr, false, nullptr, -1));
  EXPECT_EQ(visor.ultima_comanda, 852);
  EXPECT_TRUE(visor.Ejecuta_Comanda_Obj(Command_Rutas_CloseFile, volgps_prueba::Elem(&t), false, nullptr, -1));

  // A plain command reaches the common list through every element request.
  visor.ultima_comanda = -1;
  EXPECT_TRUE(visor.Ejecuta_Comanda_Obj(Command_Audio_Subir_Volumen, volgps_prueba::Elem(&t), false, nullptr, -1));
  EXPECT_EQ(visor.ultima_comanda, 2434);
  // The zoom percentages: 100 % shows a pixel of the primary map's picture per screen pixel,
  // and the view before it goes on the previous-zoom stack.
  v.visor.Modificado_Objetos(true, volgps_prueba::Elem(&t));
  ASSERT_GT(v.datos.charts.Escala_Dib(), 0);
  // Picture pixels of the primary map under 100 screen pixels across the view's centre.
  auto pixeles_mapa = [&v] {
    v.vista.Calcula_Matrices();
    const TRectIG r = v.vista.GetClientRect();
    const TPointIG c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    TPuntoCoord a, b;
    vector2D pa, pb;
    TMapa* m = v.datos.charts.Primario();
    if (!m || !v.vista.cvar_inv(c, a) || !v.vista.cvar_inv(TPointIG(c.x + 100, c.y), b)) return -1.0;
    if (!m->Coord_a_bitmap(a, pa) || !m->Coord_a_bitmap(b, pb)) return -1.0;
    return (pb - pa).norma();
  };
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Vistas_SetEscalaPorc_Real, false, nullptr, -1));
  EXPECT_NEAR(pixeles_mapa(), 100, 0.5);
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Vistas_SetEscalaPorc_Doble, false, nullptr, -1));
  EXPECT_NEAR(pixeles_mapa(), 50, 0.25);
  EXPECT_EQ(visor.pila_zooms.Numero(), 2);
  // A desktop command stays in the desktop list.
  visor.ultima_comanda = -1;
  EXPECT_TRUE(visor.Ejecuta_Comanda_Obj(Command_Vuelos_Ver_Puntos_Error_IGC, volgps_prueba::Elem(&t), false, nullptr, -1));
  EXPECT_TRUE(visor.Ejecuta_Comanda_Obj(Command_Vuelos_Ver_Puntos_Error_IGC, volgps_prueba::Elem(&t), false, nullptr, -1));
  EXPECT_EQ(visor.ultima_comanda, -1);
}

TEST(TVisor_Varnoxis_Comandas, InlineSettingActions) {
  Guarda_Ajustes ajustes;
  vista_prueba::Vista vista;
  VisorMarcas visor;
  visor.vista = &vista;

  // Volume in steps of ten, held between 0 and 100, written through the settings object.
  struct Volumen {
    int antes, comanda, despues;
  } volumenes[] = {{95, 2434, 100}, {100, 2434, 100}, {5, 2435, 0}, {70, 2435, 60}};
  for (const Volumen& c : volumenes) {
    Config.vistas.Volumen = c.antes;
    EXPECT_TRUE(visor.Ejecuta_Comanda(c.comanda, false, nullptr, -1));
    EXPECT_EQ(Config.vistas.Volumen.Get(), c.despues) << c.antes << " " << c.comanda;
    DString guardado;
    ASSERT_TRUE(Config.GetValorStr("Vistas", "Volumen", guardado));
    EXPECT_EQ(guardado.atoi(), c.despues);
  }

  // The automatic map change of the current profile: 206 cycles 0, 1, 0; 231 cycles 0, 2, 0;
  // 206 on a value of 2 sets 1. Each refreshes the check marks.
  struct Cambio {
    int comanda, antes, despues;
  } cambios[] = {{206, 0, 1}, {206, 1, 0}, {231, 0, 2}, {231, 2, 0}, {206, 2, 1}, {231, 1, 2}};
  for (const Cambio& c : cambios) {
    Config.tiempo_real.CambioMapa_MovingMap = c.antes;
    int marcas = visor.marcas;
    EXPECT_TRUE(visor.Ejecuta_Comanda(c.comanda, false, nullptr, -1));
    EXPECT_EQ(Config.tiempo_real.CambioMapa_MovingMap.GetValor(), c.despues) << c.comanda << " " << c.antes;
    EXPECT_EQ(visor.marcas, marcas + 1);
  }

  bool hints = Config.windows.Ver_Hints_Mapa.Get();
  EXPECT_TRUE(visor.Ejecuta_Comanda(Command_Vistas_Ver_Hints_Mapa, false, nullptr, -1));
  EXPECT_EQ(Config.windows.Ver_Hints_Mapa.Get(), !hints);
}
