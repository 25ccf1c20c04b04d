// Drops read back through gpsbabel: a point entity dropped on the waypoint-file list becomes a
// waypoint of its file with the entity's name and position, and a track dropped on the route
// list becomes a route from its start to its end; both saved as GPX.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/calculos_rutas_tracks.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/unicsv.h"

using namespace varno_test;

TEST(ConversionVisorOracle, DroppedPolylineAndTrackReadBackAsWaypointAndRoute) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  Enlaza_Servicios_Archivos_Documento();
  Enlaza_Track_a_Ruta();
  TempDir dir;
  visor_prueba::Visor v;

  // A point entity named like a summit, pasted on the list of waypoint files.
  TPolilineaCoords* punto = new TPolilineaCoords(nullptr);
  punto->tipo_linea = TIPO_LINEA_PUNTO;
  punto->nombre = "Puig Neulos";
  punto->Anyade_Punto(vista_prueba::Grados(2.9505, 42.4839, 1256));
  visor_prueba::Click_Command_Edit_Paste_2(v.visor, &v.datos.balizas, -1, punto);
  ASSERT_EQ(v.datos.balizas.Numero(), 1);
  TBalizas& wpts = v.datos.balizas.ficheros[0];
  ASSERT_EQ(wpts.Numero(), 1);
  const std::string fw = dir.file("soltado.gpx");
  ASSERT_TRUE(ElemsIO.Guarda_Elemento_Directo(TStringNomFitx(fw.c_str()), wpts, ""));
  auto w = Unicsv("-i gpx -f '" + fw + "'");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0]["Name"], "Puig Neulos");
  EXPECT_NEAR(NumUnicsv(w[0], "Latitude"), 42.4839, 1e-6);
  EXPECT_NEAR(NumUnicsv(w[0], "Longitude"), 2.9505, 1e-6);

  // A track of five points on the route list: a route from its first point to its last.
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  for (int i = 0; i < 5; i++) {
    TPuntVol p;
    p.coord = vista_prueba::Grados(2.0 + 0.01 * i, 41.0 + 0.004 * i * i, 100);
    p.tiempo.segs = 1.7e9 + 60 * i;
    volgps_prueba::Anyade_Punto_cp(track, p);
  }
  DString error;
  ASSERT_TRUE(v.datos.rutas.Inserta_Hijo(volgps_prueba::Elem(track), TPosInsertaHijo(), error));
  ASSERT_EQ(v.datos.rutas.Numero(), 1);
  TRuta& ruta = v.datos.rutas.rutas[0];
  ASSERT_GE(ruta.Numero(), 2);
  const std::string fr = dir.file("ruta.gpx");
  ASSERT_TRUE(ElemsIO.Guarda_Elemento_Directo(TStringNomFitx(fr.c_str()), ruta, ""));
  auto r = Unicsv("-r -i gpx -f '" + fr + "'");
  ASSERT_EQ(r.size(), (size_t)ruta.Numero());
  EXPECT_NEAR(NumUnicsv(r.front(), "Latitude"), 41.0, 1e-6);
  EXPECT_NEAR(NumUnicsv(r.front(), "Longitude"), 2.0, 1e-6);
  EXPECT_NEAR(NumUnicsv(r.back(), "Latitude"), 41.064, 1e-6);
  EXPECT_NEAR(NumUnicsv(r.back(), "Longitude"), 2.04, 1e-6);
}
