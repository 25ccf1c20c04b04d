// The 3D button over a loaded map, with the tilt animated on a clock the test turns: what each
// "Mode3Dbutton" cycles through, a press during the tilt, the eye lifted out of the terrain,
// terrain loaded from the map catalogue or refused when its file is broken, and the texture
// mode cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/camara_prueba.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/visor/visor_fwd.h"

using vista_prueba::reloj_ms;

namespace {

constexpr short kSuelo = 3000;  // metres, above the eye of the 2D view

class Vista3D : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Abre_Mapa_Camara(v, dir));
    // Flat terrain over the whole map.
    Escribe_Rejilla(dir.file("suelo"), 12, 12, std::vector<int16_t>(144, kSuelo), 1.995, 41.105, 0.01);
    varno_test::WriteFile(dir.file("roto.hdr"), "NROWS 3\nNCOLS x\n");
  }
  void TearDown() override {
    Config.vista3d.Mode3Dbutton = boton;
    Config.vista3d._3DRenderMode = textura;
    Config.vistas.Preferred_3Dmode = preferido;
    Config.tiempo_real.XX_OffRoadOnRoadMode = carretera;
    Config.vista3d.Z_Proportion = proporcion_z;
    Config.campos.Campos_Colorear = colorear;
  }
  bool Abre_Suelo() {
    return v.Abre_Archivo(dir.file("suelo.hdr").c_str(), nullptr, "/nothread", false, -1) != nullptr;
  }
  // A catalogue entry for the file, covering the map.
  void Cataloga(const std::string& fichero) {
    TIndiceMapas& ind = v.datos.Indice();
    TDemIndex* d = new TDemIndex(&ind);
    d->nombre = fichero.c_str();
    d->Extremos = TRectCoord(vista_prueba::Grados(1.99, 40.98), vista_prueba::Grados(2.12, 41.11));
    d->CeldaMedia = 900;
    auto l = ind.Lock_Escritura();
    ind.ListaDems.Anyade(*d);
  }
  // One press of the button, then the tilt runs to its end; answers the 3D mode.
  int Pulsa() {
    v.comun.Ejecuta_Comanda(Command_MovingMap_Vista_3D, false, "", 0);
    for (int i = 0; i < 50 && v.comun.vel_inclinacion != 0; i++) Paso();
    return v.comun.Get3DMode();
  }
  void Paso() {
    reloj_ms += 100;
    visor_prueba::Reloj(v.visor, -1);
  }
  varno_test::TempDir dir;
  visor_prueba::Visor v;
  int boton = Config.vista3d.Mode3Dbutton.Get();
  int textura = Config.vista3d._3DRenderMode.Get();
  int preferido = Config.vistas.Preferred_3Dmode.GetValor();
  int carretera = Config.tiempo_real.XX_OffRoadOnRoadMode.Get();
  float proporcion_z = Config.vista3d.Z_Proportion.Get();
  int colorear = Config.campos.Campos_Colorear.Get();
};

}  // namespace

TEST_F(Vista3D, ButtonCyclesByItsSetting) {
  struct Caso {
    int boton;
    bool suelo;
    std::vector<int> modos;
  };
  const Caso casos[] = {
      {2, true, {2, 0, 2}},
      {4, true, {1, 0, 1}},
      {1, true, {1, 2, 0}},
      {1, false, {1, 0, 1}},
  };
  for (const Caso& c : casos) {
    Config.vista3d.Mode3Dbutton = c.boton;
    if (c.suelo && v.datos.relieves.Numero() == 0) ASSERT_TRUE(Abre_Suelo());
    if (!c.suelo) v.comun.Cerrar_Relieves();
    ASSERT_EQ(v.vista.modo3D, 0);
    for (size_t i = 0; i < c.modos.size(); i++) {
      EXPECT_EQ(Pulsa(), c.modos[i]) << "button " << c.boton << " press " << i;
    }
    while (v.vista.modo3D != 0) Pulsa();
  }
}

TEST_F(Vista3D, PressDuringTheTiltTurnsItBack) {
  Config.vista3d.Mode3Dbutton = 2;
  ASSERT_TRUE(Abre_Suelo());
  v.comun.Ejecuta_Comanda(Command_MovingMap_Vista_3D, false, "", 0);
  EXPECT_EQ(v.vista.modo3D, 2);
  for (int i = 0; i < 3; i++) Paso();
  EXPECT_NEAR(v.vista.anguloX, 0.3f, 1e-4);
  EXPECT_FLOAT_EQ(v.comun.vel_inclinacion, 0.1f);
  v.comun.Ejecuta_Comanda(Command_MovingMap_Vista_3D, false, "", 0);
  EXPECT_FLOAT_EQ(v.comun.vel_inclinacion, -0.1f);
  EXPECT_EQ(v.comun.Get3DMode(), 0);  // already counted as 2D
  for (int i = 0; i < 10 && v.comun.vel_inclinacion != 0; i++) Paso();
  EXPECT_EQ(v.vista.modo3D, 0);
  EXPECT_FLOAT_EQ(v.vista.anguloX, 0);
}

TEST_F(Vista3D, EyeUnderTheTerrainIsLiftedAboveIt) {
  Config.vista3d.Mode3Dbutton = 2;
  ASSERT_TRUE(Abre_Suelo());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.05, 41.05, 0), 2.0f);
  v.vista.Calcula_Ojo();
  ASSERT_LT(v.vista.ojo.z, kSuelo);
  v.comun.Ejecuta_Comanda(Command_MovingMap_Vista_3D, false, "", 0);
  EXPECT_EQ(v.vista.modo3D, 2);
  EXPECT_GE(v.vista.ojo.z, kSuelo);
  EXPECT_EQ(Config.vistas.Preferred_3Dmode.GetValor(), 2);
}

TEST_F(Vista3D, TerrainComesFromTheCatalogueOrNotAtAll) {
  Config.vista3d.Mode3Dbutton = 2;
  const TPuntoCoord centro = v.vista.GetCoordCenter();
  // A broken file: no terrain, no "3D+" (the plain 3D view instead), and the entry is not
  // tried again.
  Cataloga(dir.file("roto.hdr"));
  EXPECT_EQ(Pulsa(), 1);
  EXPECT_EQ(v.datos.Indice().ListaDems.Numero(), 0);
  EXPECT_EQ(v.datos.relieves.Numero(), 0);
  EXPECT_FALSE(v.comun.Carga_Mejor_DEM_Aqui(centro));
  // A good one is opened for the point, and the button goes into "3D+".
  Cataloga(dir.file("suelo.hdr"));
  EXPECT_TRUE(v.comun.Carga_Mejor_DEM_Aqui(centro));
  EXPECT_EQ(v.datos.relieves.Numero(), 1);
  v.comun.Cerrar_Relieves();
  EXPECT_EQ(Pulsa(), 2);
  EXPECT_EQ(v.datos.relieves.Numero(), 1);
}

TEST_F(Vista3D, TextureModeCycles) {
  Config.vista3d._3DRenderMode = 0;
  for (int esperado : {2, 3, 4, 5, 0}) {
    v.comun.Ejecuta_Comanda(Command_Vistas3D_Combo_Tipo_Textura, false, "", 0);
    EXPECT_EQ(Config.vista3d._3DRenderMode.Get(), esperado);
  }
  Config.vista3d._3DRenderMode = 1;
  v.comun.Click_Command_Vistas3D_Combo_Tipo_Textura("");
  EXPECT_EQ(Config.vista3d._3DRenderMode.Get(), 2);
  v.comun.Click_Command_Vistas3D_Combo_Tipo_Textura("4");
  EXPECT_EQ(Config.vista3d._3DRenderMode.Get(), 4);
  // The vertical exaggeration takes a number; nothing without one.
  v.comun.Ejecuta_Comanda(Command_Vistas3D_Barra_EscalaZ, false, "2.5", 0);
  EXPECT_FLOAT_EQ(Config.vista3d.Z_Proportion.Get(), 2.5f);
  v.comun.Ejecuta_Comanda(Command_Vistas3D_Barra_EscalaZ, false, "", 0);
  EXPECT_FLOAT_EQ(Config.vista3d.Z_Proportion.Get(), 2.5f);
}

TEST_F(Vista3D, RoadModeBringsBackThe3DModeOfItsProfile) {
  Config.vista3d.Mode3Dbutton = 2;
  ASSERT_TRUE(Abre_Suelo());
  Config.tiempo_real.XX_OffRoadOnRoadMode = 1;
  Config.vistas.Preferred_3Dmode = 2;
  Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
  Config.vistas.Preferred_3Dmode = 0;
  v.comun.Ejecuta_Comanda(Command_MovingMap_OffRoad_OnRoad, false, "", 0);
  EXPECT_EQ(Config.tiempo_real.XX_OffRoadOnRoadMode.Get(), 1);
  for (int i = 0; i < 20 && v.comun.vel_inclinacion != 0; i++) Paso();
  EXPECT_EQ(v.vista.modo3D, 2);
  v.comun.Ejecuta_Comanda(Command_MovingMap_OffRoad_OnRoad, false, "", 0);
  EXPECT_EQ(Config.tiempo_real.XX_OffRoadOnRoadMode.Get(), 0);
  for (int i = 0; i < 20 && v.comun.vel_inclinacion != 0; i++) Paso();
  EXPECT_EQ(v.vista.modo3D, 0);
}

TEST_F(Vista3D, ColouringByHeightLoadsTerrainOnlyForATrack) {
  Cataloga(dir.file("suelo.hdr"));
  v.comun.Set_ColorVariable(12);
  EXPECT_EQ(Config.campos.Campos_Colorear.Get(), 12);
  EXPECT_EQ(v.comun.campo_color_variable, 12);
  EXPECT_EQ(v.datos.relieves.Numero(), 0);
  v.Track({{2.05, 41.05}, {2.06, 41.06}});
  v.comun.Set_ColorVariable(12);
  EXPECT_EQ(v.datos.relieves.Numero(), 1);
}
