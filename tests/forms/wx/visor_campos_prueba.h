#pragma once
// A main window under xvfb-run with the field viewer open, a live mobile selected and a clock
// the test turns by hand; the common log written into a file of the test.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/comun/tcFrame_Visor_Campos.h"
#include "forms/wx/Unit_Frame_Visor_Campo.h"
#include "forms/wx/Unit_Frame_Visor_Campos.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace visor_campos_prueba {

using varno_test::Gira;

inline double& Ahora() {
  static double t = 1700000000.0;
  return t;
}
inline double Reloj() { return Ahora(); }

class LogCapturado {
 public:
  explicit LogCapturado(const std::string& f) : nombre(f), log(f.c_str(), true, true), antes(TRegistra::Comun()) {
    TRegistra::SetComun(&log);
  }
  ~LogCapturado() { TRegistra::SetComun(antes); }
  int Lineas_Con(const std::string& texto) const {
    const std::string t = varno_test::ReadFile(nombre);
    int n = 0;
    for (size_t p = t.find(texto); p != std::string::npos; p = t.find(texto, p + 1)) n++;
    return n;
  }
  std::string nombre;
  TRegistra log;
  TRegistra* antes;
};

class VisorCampos : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    // The skin's pictures are read once for the run: with their readers bound first.
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Iconos_Skin_Cache();
    Olvida_Ajustes();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    reloj_antes = Reloj_Visor_Campos;
    Reloj_Visor_Campos = Reloj;
    Config.vistas.View_Tree = false;
    marco = new MyFrame();
    Config.directorios.Recorded_Tracks3 = grabados.path().c_str();  // the live mobile records here
    marco->SetSize(1000, 700);
    marco->Show();
    Gira();
    TControlFlota& flota = marco->Datos().flota;
    flota.Activate(-1, nullptr, nullptr);
    movil = flota.MovilSeleccionado();
  }
  void TearDown() override {
    if (marco) marco->Destroy();
    Gira(3);
    Reloj_Visor_Campos = reloj_antes;
    Config.vistas.View_Tree.ResetValor();
    Config.directorios.Recorded_Tracks3.ResetValor();
    Olvida_Ajustes();
  }
  // The tiles keep their mode and alarm by field for the run: each test starts without them.
  static void Olvida_Ajustes() {
    for (const char* c : {"21", "22", "62"}) {
      Ajuste_Set_Int("ViewMode", c, 0);
      Ajuste_Set_Str("Alarms", c, "");
    }
    Config.tiempo_real.Campos_Status_MovingMap2.ResetValor();
  }
  // Opens a field viewer on the fields given (the setting's text form; null: its default).
  TFrame_Visor_Campos* Abre(const char* campos) {
    if (campos)
      Config.tiempo_real.Campos_Status_MovingMap2 = campos;
    else
      Config.tiempo_real.Campos_Status_MovingMap2.ResetValor();
    marco->MuestraVisorCampos();
    Gira();
    TGestorFormsPpal* g = marco->Gestor();
    // Several may be open: the last one opened.
    TCFrame_Visor_Campos* panel = nullptr;
    for (int i = 0; g && i < g->Numero(); i++)
      if (auto* p = dynamic_cast<TCFrame_Visor_Campos*>(g->Frame(i))) panel = p;
    return panel ? dynamic_cast<TFrame_Visor_Campos*>(panel->Frame()) : nullptr;
  }
  void Fix(float velocidad, float rumbo, float vertical = 0) {
    TDatosGPSActual f;
    f.tiene_posicion = true;
    f.velocidad = velocidad;
    f.rumbo = rumbo;
    f.velocidad_vertical = vertical;
    f.hay_velocidad_vertical = true;
    movil->Registra(f);
  }

  varno_test::EntornoConfig entorno;
  MyFrame* marco = nullptr;
  varno_test::TempDir grabados;
  TDatosMovilMovingMap* movil = nullptr;
  double (*reloj_antes)() = nullptr;
};

}  // namespace visor_campos_prueba
