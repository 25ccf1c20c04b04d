// The elements under a click, over a compiled map the viewer opened: the road under the
// pixel comes back as the map's picked entity; a pixel away from it gives no entity.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "../vectorial_fast/TdibVect_support.h"
#include "../vectorial_fast/mpvf_support.h"
#include "visor_prueba.h"

namespace {

// 2 x 2 km in UTM 31, one cell: a road along the northing 4600000.
std::string Mapa_Carretera_Punto() {
  celdas_test::Capas capas;
  TDibVect d;
  // The road runs from x 449100 to 450900, so both ends stay 100 m inside the 449000 to 451000
  // cell.
  celdas_test::Llena(d, {{1, TPolilineaFast::LINEA, {{449100, 4600000}, {450900, 4600000}}, "Main St", 4}});
  // Both x limits come first, then the upper and the lower y; the map's xy below takes the
  // south-west corner and then the north-east one.
  d.rect = TRectIGd(449000, 451000, 4601000, 4599000);
  DString error;
  mpvf_test::Mapa m;
  m.sw[0] = 2.38, m.sw[1] = 41.53, m.ne[0] = 2.42, m.ne[1] = 41.56;
  m.xy[0] = 449000, m.xy[1] = 4599000, m.xy[2] = 451000, m.xy[3] = 4601000;
  m.niveles[0].nx = m.niveles[0].ny = 1;
  m.niveles[0].escala = 50;
  m.niveles[0].celdas = {celdas_test::Escribe(d, capas.capas, 0, 15, error)};
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns a
  // string.
  EXPECT_FALSE(m.niveles[0].celdas[0].empty()) << error.c_str();
  return mpvf_test::Escribe(m);
}

// Answers 1 to every message, so the test never waits for a person.
int Mensaje_Punto(void*, const char*, const char*, int, int, TCallbackVarno*) { return 1; }

}  // namespace

TEST(VisorObjetosPunto, TheRoadUnderTheClick) {
  varno_test::TempDir dir;
  // Declared after dir, so it is destroyed before the temporary folder that holds its path.
  mpvf_test::CacheUsuario cache{dir.file("cache")};
  visor_prueba::Visor v;
  Carga_Tabla_Datums();
  Enlaza_Servicios_Archivos_Documento();
  SetCallbackProcesosLentos(nullptr, Mensaje_Punto, nullptr);
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(450000, 4600000), 1.0f);
  v.vista.Calcula_Matrices();
  varno_test::WriteFile(dir.file("r.mpvf"), Mapa_Carretera_Punto());
  // The lines below look for the chart at once, so loading must be finished when this call
  // returns.
  ASSERT_TRUE(v.escritorio.Abre_Archivo(dir.file("r.mpvf").c_str(), nullptr, "/nothread", false, -1));
  ASSERT_EQ(v.datos.charts.VecOrden.Numero(), 1);
  auto* mapa = dynamic_cast<TMapaVectorialFast*>(v.datos.charts.VecOrden[0].MapaVectorial);
  ASSERT_NE(mapa, nullptr);
  // Picking searches cells already read (a paint would have read this one).
  TBlockerCelda b;
  ASSERT_NE(mapa->Celda_Cache(0, 0, 0, b), nullptr);

  TPointIG sobre, lejos;
  // At scale 1.0 a metre is one pixel: this point is about 3 pixels from the road, the next one
  // 200.
  ASSERT_TRUE(v.vista.cvar(vista_prueba::Utm(450000, 4600003), sobre));
  ASSERT_TRUE(v.vista.cvar(vista_prueba::Utm(450000, 4600200), lejos));
  VectorP<TElementoGPS> lista(0, 4, false);
  ASSERT_TRUE(visor_prueba::Busca_Objetos_en_P(v.visor, sobre, lista));
  ASSERT_EQ(lista.Numero(), 1);
  auto* l = dynamic_cast<TPolilineaCoords*>(&lista[0]);
  ASSERT_NE(l, nullptr);
  EXPECT_STREQ(l->nombre.c_str(), "Main St");
  // Same address, not just an equal name: the list holds the map's own entity.
  EXPECT_EQ(l, mapa->Picado());

  VectorP<TElementoGPS> otra(0, 4, false);
  // The result is left unchecked because other kinds of element may be found here; only a polyline
  // would be wrong.
  visor_prueba::Busca_Objetos_en_P(v.visor, lejos, otra);
  for (int i = 0; i < otra.Numero(); i++) EXPECT_EQ(dynamic_cast<TPolilineaCoords*>(&otra[i]), nullptr);
  // The handler is shared by the whole process, so it is removed before other tests run.
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  EndProcesosLentos();
}
