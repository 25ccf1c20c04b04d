// The desktop document: its GUI notices and its membership check go to the viewer, which asks
// the document's own check back.
#include "forms/wx/datos_varnoxis_pc.h"

#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"

TEST(TDatos_Varnoxis_PC, ForwardsTheNoticesAndTheCheckToTheViewer) {
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis_PC d(&visor);
  auto suelto_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& suelto = *suelto_propio;
  TVolGPS* track = volgps_prueba::Crea(nullptr);
  ASSERT_TRUE(d.Anyade_Objeto(volgps_prueba::Elem(*track)));
  // Without a viewer: the document's own answers.
  EXPECT_TRUE(d.Verifica_Objeto(volgps_prueba::Elem(track)));
  EXPECT_FALSE(d.Verifica_Objeto(&visor));
  EXPECT_EQ(d.GetEscalaPorcent(), 1.0);
  d.Modificado_Objetos(true, volgps_prueba::Elem(track));

  d.visor = propio.get();
  visor.SetDatos(&d);
  EXPECT_TRUE(d.Verifica_Objeto(volgps_prueba::Elem(track)));
  EXPECT_TRUE(d.Verifica_Objeto(&visor));  // the viewer's own objects count too
  EXPECT_FALSE(d.Verifica_Objeto(volgps_prueba::Elem(&suelto)));
  EXPECT_FALSE(d.Verifica_Objeto(nullptr));
  d.Modificado_Objetos(true, volgps_prueba::Elem(track));
  d.InvalidateAll(nullptr);
  d.Invalidate(nullptr);
  EXPECT_EQ(visor.avisos_modificados, 1);
  EXPECT_EQ(visor.repintados, 2);
  EXPECT_EQ(d.GetEscalaMPix(), 1.0);  // kept by the document
  visor.SetDatos(nullptr);  // the document goes first here
}

TEST(TDatos_Varnoxis_PC, MessageBoxGPSIsTheToolkitBox) {
  struct Visto {
    std::string texto, titulo;
    int flags = -1;
  } visto;
  Application_MessageBox_Guion(
      [](void* c, const char* texto, const char* titulo, int flags) {
        auto* v = static_cast<Visto*>(c);
        v->texto = texto;
        v->titulo = titulo;
        v->flags = flags;
        return 6;
      },
      &visto);
  TDatos_Varnoxis_PC d;
  int r = d.MessageBoxGPS("Save?", "Varnoxis", 35, 99, nullptr);
  Application_MessageBox_Guion(nullptr, nullptr);
  EXPECT_EQ(r, 6);
  EXPECT_EQ(visto.texto, "Save?");
  EXPECT_EQ(visto.titulo, "Varnoxis");
  EXPECT_EQ(visto.flags, 35);
}
