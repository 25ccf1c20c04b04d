#pragma once
// A viewer centred on a small calibrated map near (2.05, 41.05), whose timer
// requests always succeed: the ground of the camera and 3D view tests.
#include <gtest/gtest.h>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/visor/visor_prueba.h"

inline void Abre_Mapa_Camara(visor_prueba::Visor& v, varno_test::TempDir& dir) {
  Carga_Tabla_Datums();
  Enlaza_Servicios_Archivos_Documento();
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("a.imp"), "a.bmp", 2.0, 41.0), "");
  ASSERT_NE(v.Abre_Archivo(dir.file("a.imp").c_str(), nullptr, "/nothread", false, -1), nullptr);
  v.comun.Set_IDC_Projection();
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.05, 41.05, 0), 0.05f);
  v.vista.Calcula_Matrices();
  visor_prueba::Pon_StartTimerPlay(v.visor, [](void*, bool) { return true; });
}
