// A frame of buildings traced with apitrace and replayed by glretrace, which checks the GL
// error state after every call it replays. The frame is drawn by this same program, run
// again under the tracer with only the drawing case enabled.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/ContextoGL.h"
#include "support/TestSupport.h"

using varno_test::ContextoGL;

namespace {

// One cell with a plain building, a tall one over high ground (drawn relative to its base), a
// concave one and a flat facade, both passes of the cell, then one swap.
void DibujaFrame(bool con_error) {
  ContextoGL gl(400, 300);
  VARNO_REQUIRE_GL(gl);
  vista_prueba::Vista v;
  v.clientWidth = 400;
  v.clientHeight = 300;
  v.modo3D = 2;
  v.anguloX = 0.7f;
  v.PosicionaP(vector3D(500, 500, 0), nullptr, 1, nullptr);
  v.planoCercano = 20;
  v.planoLejano = 20000;
  ASSERT_TRUE(v.Calcula_Matrices());
  v.BeginPaintDBuffer(nullptr, gl.Ventana(), 3, false);
  DString e;
  ASSERT_TRUE(v.BeginOpenGL("3D", e));
  ASSERT_TRUE(v.Activa_Matrix4x4_OpenGL(0));

  TCapasPolilineas capas;
  TCapaPolilineas& capa = capas.Anyade_Capa(1, "buildings");
  TDibVect c;
  c.rect = TRectIGd(0, 1000, 1000, 0);
  c.SetBitsCodif(12);
  c.CalculaMatrix12();
  const std::vector<std::vector<std::pair<int, int>>> formas = {
      {{1900, 1900}, {2000, 1900}, {2000, 2000}, {1900, 2000}},
      {{2100, 1900}, {2200, 1900}, {2200, 2000}, {2100, 2000}},
      {{1900, 2100}, {2200, 2100}, {2200, 2400}, {2120, 2400}, {2120, 2200}, {1980, 2200}, {1980, 2400}, {1900, 2400}},
      {{2300, 2000}, {2400, 2000}, {2400, 2000}, {2300, 2000}},
  };
  const int altos[] = {1500, 2500, 900, 1200}, terrenos[] = {20, 600, 20, 20}, tipos[] = {0, 0, 0, 1};
  int n = 0;
  for (auto& f : formas) n += (int)f.size();
  c.num_punts = n;
  c.punts12 = new uint8_t[3 * n];
  c.alturas = new int16_t[n];
  c.edificios = new uint8_t[TAM_REGISTRO_EDIFICIO * formas.size()]();
  int i = 0;
  for (size_t k = 0; k < formas.size(); k++) {
    TPolilineaFast& p = c.polilineas.Anyade(-1);
    p.SetIdCapa(1);
    p.SetTipo(TPolilineaFast::POLIGONO);
    p.SetNumPunts((int)formas[k].size());
    p.punto_inicial = i;
    p.pcapa = &capa;
    uint8_t* r = p.edificio = c.edificios + TAM_REGISTRO_EDIFICIO * k;
    TDibVect::Edificio_Set_u16(r, 0, altos[k]);
    TDibVect::Edificio_Set_u16(r, 2, 0x7bef);
    TDibVect::Edificio_Set_u16(r, 10, 0xffff);
    TDibVect::Edificio_Set_u16(r, 12, 0xffff);
    r[18] = (uint8_t)tipos[k];
    for (auto& q : formas[k]) {
      TDibVect::SetPunt12(c.punts12 + 3 * i, q.first, q.second);
      c.alturas[i++] = (int16_t)terrenos[k];
    }
    p.CalculaRect(c);
  }
  TDatosPaintTDibVect d;
  d.rect_cliente = TRectIG(0, 0, 400, 300);
  d.rect_vista = TRectIGd(0, 1000, 1000, 0);
  for (int frame = 0; frame < 2; frame++) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (d.pasada = 0; d.pasada < 2; d.pasada++) c.Pinta(v, d);
    // The control case: a call that OpenGL refuses.
    if (con_error) glEnable(0x7fff);
    gl.Swap();
  }
  // Every building was drawn, the U as its remembered triangles in the second frame.
  EXPECT_EQ(v.contadorPintado, 2 * (9 + 9 + 17 + 1));
  EXPECT_EQ(c.Poli(2).convexo, 2);
  v.Desactiva_Matrix4x4_OpenGL();
}

// Traces this program running one of the cases below and replays the trace; answers what
// glretrace printed, or skips.
std::string TrazaYReproduce(const char* caso) {
  varno_test::TempDir dir;
  const std::string traza = dir.file("frame.trace");
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  auto r = varno_test::Run("ASAN_OPTIONS=verify_asan_link_order=0 apitrace trace --api gl --output=" + traza + " " +
                           exe + " --gtest_also_run_disabled_tests --gtest_filter=EdificiosTrazados.DISABLED_" + caso +
                           " > " + dir.file("trace.log") + " 2>&1; echo $?");
  EXPECT_EQ(r.output, "0\n") << varno_test::ReadFile(dir.file("trace.log"));
  auto rep = varno_test::Run("glretrace " + traza + " 2>&1");
  EXPECT_EQ(rep.status, 0) << rep.output;
  // Both frames reached the replay.
  EXPECT_NE(rep.output.find("Rendered 2 frames"), std::string::npos) << rep.output;
  return rep.output;
}

}  // namespace

TEST(EdificiosTrazados, DISABLED_Frame) { DibujaFrame(false); }
TEST(EdificiosTrazados, DISABLED_FrameConError) { DibujaFrame(true); }

TEST(EdificiosTrazados, LaReproduccionNoDaErroresDeGL) {
  VARNO_REQUIRE_TOOL("apitrace");
  VARNO_REQUIRE_TOOL("glretrace");
  {
    ContextoGL gl(16, 16);
    VARNO_REQUIRE_GL(gl);
  }
  // The replay sees a GL error when there is one ...
  const std::string control = TrazaYReproduce("FrameConError");
  EXPECT_NE(control.find("GL_INVALID_ENUM"), std::string::npos) << control;
  // ... and none in the buildings' frame.
  const std::string salida = TrazaYReproduce("Frame");
  EXPECT_EQ(salida.find("GL_INVALID"), std::string::npos) << salida;
  EXPECT_EQ(salida.find("GL_OUT_OF_MEMORY"), std::string::npos) << salida;
  EXPECT_EQ(salida.find("GL_STACK_"), std::string::npos) << salida;
}
