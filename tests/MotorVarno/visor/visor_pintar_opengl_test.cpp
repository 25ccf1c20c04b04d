// 3D frames: on a real OpenGL context (Mesa under Xvfb) a frame runs through every 3D stage;
// a view whose OpenGL cannot start falls back to 2D and says so once per run.
#include <gtest/gtest.h>

#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/ContextoGL.h"

namespace {

struct DatosAvisos : TDatos_Varnoxis {
  using TDatos_Varnoxis::TDatos_Varnoxis;
  int avisos = 0;
  int MessageBoxGPS(const char*, const char*, int flags, int, TCallbackVarno*) override {
    avisos++;
    EXPECT_EQ(flags, 16);
    return 1;
  }
};

}  // namespace

TEST(TVisor_Varnoxis_OpenGL, AFrameRunsThroughTheThreeDStagesOrFallsBackOnce) {
  Registro_Iniciado();
  vista_prueba::Vista vista;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor(&vista);
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  DatosAvisos datos(&visor);
  visor.SetDatos(&datos);
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (auto p : {std::make_pair(2.0, 41.0), std::make_pair(2.1, 41.1)}) {
    TPuntVol q;
    q.coord = vista_prueba::Grados(p.first, p.second, 100);
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  ASSERT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
  visor.Modificado_Objetos(true, volgps_prueba::Elem(t));

  // No target to draw on: back to 2D, one message however many frames fail.
  vista.modo3D = 2;
  visor.destino_gl = nullptr;
  visor.Pinta(false);
  EXPECT_EQ(tr2d, 3109);
  EXPECT_EQ(vista.modo3D, 0);
  int avisos = datos.avisos;
  EXPECT_LE(avisos, 1);
  vista.modo3D = 2;
  visor.Pinta(false);
  EXPECT_EQ(datos.avisos, avisos);

  varno_test::ContextoGL gl(800, 600);
  if (!gl.Ok()) {
    visor.SetDatos(nullptr);
    GTEST_SKIP() << "no OpenGL context";
  }
  vista.modo3D = 2;
  vista.anguloX = 0.6f;
  visor.destino_gl = gl.Ventana();
  visor.Pinta(false);
  EXPECT_EQ(tr2d, 36);
  EXPECT_EQ(vista.modo3D, 2);
  EXPECT_EQ(vista.altServer, &visor);
  EXPECT_EQ(datos.avisos, avisos);
  vista.Cerrar();
  visor.SetDatos(nullptr);
}
