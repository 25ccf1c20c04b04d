// The desktop document: its GUI notices and its membership check go to the viewer, which asks
// the document's own check back.
#include "forms/wx/datos_varnoxis_pc.h"

#include <gtest/gtest.h>

#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_varnoxis.h"

TEST(TDatos_Varnoxis_PC, ForwardsTheNoticesAndTheCheckToTheViewer) {
  TVisor_Varnoxis visor;
  TDatos_Varnoxis_PC d(&visor);
  TVolGPS suelto(nullptr);
  TVolGPS* track = new TVolGPS(nullptr);
  ASSERT_TRUE(d.Anyade_Objeto(*track));
  // Without a viewer: the document's own answers.
  EXPECT_TRUE(d.Verifica_Objeto(track));
  EXPECT_FALSE(d.Verifica_Objeto(&visor));
  EXPECT_EQ(d.GetEscalaPorcent(), 1.0);
  d.Modificado_Objetos(true, track);

  d.visor = &visor;
  visor.SetDatos(&d);
  EXPECT_TRUE(d.Verifica_Objeto(track));
  EXPECT_TRUE(d.Verifica_Objeto(&visor));  // the viewer's own objects count too
  EXPECT_FALSE(d.Verifica_Objeto(&suelto));
  EXPECT_FALSE(d.Verifica_Objeto(nullptr));
  d.Modificado_Objetos(true, track);
  d.InvalidateAll(nullptr);
  d.Invalidate(nullptr);
  EXPECT_EQ(visor.avisos_modificados, 1);
  EXPECT_EQ(visor.repintados, 2);
  EXPECT_EQ(d.GetEscalaMPix(), 1.0);  // kept by the document
}
