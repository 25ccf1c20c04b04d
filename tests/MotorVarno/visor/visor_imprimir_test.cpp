// Print set-up and the view image export of the desktop viewer: the proposal handed to the
// print window, the framed area and its reuse, and the picture of the last paint written by
// extension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/superposiciones/marcos_paginas_print.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// What the print window was offered. The two flags start as the opposite of what the test expects,
// so they pass only if the callback really set them.
struct Propuesta {
  int veces = 0;
  double escala = 0;
  bool orientacion = false, paginas = true;
};

// Catches the proposal instead of opening a print window. The callback captures nothing and finds
// p through ctx_GUI, so p must live as long as commands are run on the viewer.
void Ata(TVisor_Varnoxis& visor, Propuesta& p) {
  TVisor_Escritorio& v = *Escritorio_Visor(&visor);
  v.ctx_GUI = &p;
  v.fn_Prepara_Imprimir = [](void* c, double escala, bool orientacion, bool paginas) {
    auto* q = static_cast<Propuesta*>(c);
    q->veces++;
    q->escala = escala;
    q->orientacion = orientacion;
    q->paginas = paginas;
  };
}

TEST(VisorImprimir, TheVisibleAreaIsProposedAtTheViewsScale) {
  struct Caso {
    float escala;     // pixels per metre
    double propuesta;
  };
  // The proposal is 2000 divided by the view's scale: 2000 / 0.25 = 8000. At 1e-8 that would be
  // 2e11, and -1 is handed over instead.
  const Caso casos[] = {{1.0f, 2000}, {0.25f, 8000}, {0.0f, -1}, {1e-8f, -1}};
  for (const Caso& c : casos) {
    visor_prueba::VisorPuntero v;
    Propuesta p;
    Ata(v.visor, p);
    v.vista.escala = c.escala;
    v.escritorio.Ejecuta_Comanda(Command_Archivo_Imprimir, false, "", 0);
    if (c.escala <= 0) continue;  // no visible area at scale 0
    ASSERT_EQ(p.veces, 1) << c.escala;
    EXPECT_DOUBLE_EQ(p.escala, c.propuesta) << c.escala;
    EXPECT_TRUE(p.orientacion);
    EXPECT_FALSE(p.paginas);
  }
  visor_prueba::VisorPuntero v;
  Propuesta p;
  Ata(v.visor, p);
  // Scale 0 again, this time with the area given outright, so a proposal is made and must be -1
  // instead of a division by zero.
  v.vista.escala = 0;
  TRectCoord r;
  r.Incrementa(v.En(-100, -100), 0, true);
  r.Incrementa(v.En(100, 100), 0, true);
  visor_prueba::Imprimir_Rect(v.visor, r);
  EXPECT_EQ(p.escala, -1);
}

TEST(VisorImprimir, AnAreaOutsideTheDataIsPrintedWholeAndTheFramesAreReused) {
  visor_prueba::VisorPuntero v;
  Propuesta p;
  Ata(v.visor, p);
  // Data over 20 km; a rectangle half over it, half beyond: the part with data.
  v.Baliza(-10000, -10000);
  v.Baliza(10000, 10000);
  TRectCoord mitad;
  // The rectangle runs from 9000 to 11000 m east while the data ends at 10000, so half of its
  // width is left after clipping.
  mitad.Incrementa(v.En(9000, -500), 0, true);
  mitad.Incrementa(v.En(11000, 500), 0, true);
  visor_prueba::Imprimir_Rect(v.visor, mitad);
  ASSERT_NE(visor_prueba::Marcos_Print(v.visor), nullptr);
  TMarcosPaginasPrint* marcos = visor_prueba::Marcos_Print(v.visor).get();
  EXPECT_TRUE(marcos->marco.lleno);
  EXPECT_NEAR(marcos->marco.Ancho(), mitad.Ancho() / 2, 10);
  // A page left over from an earlier job, which the next call has to clear.
  marcos->paginas.Anyade(TPaginaPrint());

  TRectCoord fuera;
  fuera.Incrementa(v.En(50000, 50000), 0, true);
  fuera.Incrementa(v.En(51000, 52000), 0, true);
  visor_prueba::Imprimir_Rect(v.visor, fuera);
  // The same object is filled again, not replaced. With no data under the rectangle there is
  // nothing to clip to, so the frame is the whole of it.
  EXPECT_EQ(visor_prueba::Marcos_Print(v.visor).get(), marcos);
  EXPECT_EQ(marcos->paginas.Numero(), 0);
  EXPECT_TRUE(marcos->marco == fuera);
  EXPECT_EQ(p.veces, 2);
  DString error;
  // The frames have no pages at this point, and printing them reports failure.
  EXPECT_FALSE(visor_prueba::func_Imprimir(marcos, error, nullptr));
}

TEST(VisorImprimir, TheLastPaintIsWrittenByExtension) {
  varno_test::Carga_PlugIns_Imagen();
  varno_test::TempDir dir;
  DString error;
  {
    // This viewer has painted nothing yet, so there is no picture to write and the export returns
    // false.
    visor_prueba::VisorUtm sin_pintar;
    EXPECT_FALSE(visor_prueba::Exporta_Imagen(sin_pintar.visor, dir.file("a.bmp").c_str(), error));
  }
  visor_prueba::Visor v(40, 30);
  // Fills the frame with one known colour, so any pixel of the file read back can be checked.
  v.Borra_Marco(0x00336699);
  ASSERT_TRUE(visor_prueba::Exporta_Imagen(v.visor, dir.file("a.bmp").c_str(), error)) << error.c_str();
  TDibIGformat leida;
  ASSERT_TRUE(leida.Lee(dir.file("a.bmp").c_str(), error, nullptr, nullptr)) << error.c_str();
  EXPECT_EQ(leida.Width(), 40);
  EXPECT_EQ(leida.AbsHeight(), 30);
  // The mask drops the top byte, leaving the three colour bytes to compare.
  EXPECT_EQ((uint32_t)leida.GetPixel(5, 5) & 0xFFFFFF, 0x00336699u);
  // The extension picks the format, so an unknown one is refused; the message gives the file name
  // without its folder.
  EXPECT_FALSE(visor_prueba::Exporta_Imagen(v.visor, dir.file("a.xyz").c_str(), error));
  EXPECT_STREQ(error.c_str(), "Error saving image: Extension not recognized: a.xyz");
}

}  // namespace
