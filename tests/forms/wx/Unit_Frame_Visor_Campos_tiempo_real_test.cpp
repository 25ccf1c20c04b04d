// The field viewer of the main window fed by the real-time reader: an NMEA receiver on a
// pseudo-terminal at 30 km/h, the main GPS switched on by the viewer's command, and the speed
// tile showing the receiver's speed after the next refresh.
#include <chrono>
#include <thread>

#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/thread_tiempo_real_flota.h"
#include "tests/Protocolos_GPS/esperas_cortas_prueba.h"
#include "tests/Protocolos_GPS/receptor_movil_prueba.h"
#include "visor_campos_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

using visor_campos_prueba::Ahora;
using visor_campos_prueba::Gira;

class VisorCamposTiempoReal : public visor_campos_prueba::VisorCampos {
 protected:
  void SetUp() override {
    VisorCampos::SetUp();
    if (!marco) return;
    LProtocolos.Init();
    enlaces = Enlaces_Flota_TiempoReal();
    Enlaza_Flota_TiempoReal();
    antes = Config.Puertos[0];
    Config.Puertos[0].puerto = 0;
    Config.Puertos[0].protocolo = RANURA_NMEA;
    Config.Puertos[0].nombre_protocolo = "";
    Config.Puertos[0].velocidad = -1;
    // The fixture's mobile without a port goes: the port's own is the one shown.
    marco->Datos().flota.Desactivate(-1, nullptr);
  }
  void TearDown() override {
    if (marco) marco->Datos().flota.Desactivate(0, nullptr);
    Config.Puertos[0] = antes;
    Enlaces_Flota_TiempoReal() = enlaces;
    VisorCampos::TearDown();
  }
  TConfigPuerto antes{nullptr};
  TEnlacesFlotaTiempoReal enlaces;
  EsperasCortas esperas{300};
};

TEST_F(VisorCamposTiempoReal, TheSpeedTileShowsTheReceiversSpeed) {
  PtyPrueba pty;
  PuertosPrueba puertos(pty.ruta);
  ReceptorMovil receptor(pty);
  TFrame_Visor_Campos* f = Abre("21,");
  ASSERT_NE(f, nullptr);
  Comun_Visor(&marco->Visor())->Ejecuta_Comanda(Command_MovingMap_Activa_Moving_Map, false, nullptr, 0);
  TControlFlota& flota = marco->Datos().flota;
  ASSERT_NE(flota.Thread_Puerto(0), nullptr);
  TDatosMovilMovingMap* m = flota.MovilSeleccionado();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->puerto, 0);
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (m->registrados.load() < 4 && std::chrono::steady_clock::now() < fin) {
    Gira(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(m->registrados.load(), 4);
  Ahora() += 6;
  f->TimerActuTimer(nullptr);
  EXPECT_STREQ(f->Tile(0)->texto_valor.c_str(), "30 km/h");
  Comun_Visor(&marco->Visor())->Ejecuta_Comanda(Command_MovingMap_Activa_Moving_Map, false, nullptr, 0);
  EXPECT_EQ(flota.Thread_Puerto(0), nullptr);
}

}  // namespace
