#pragma once
// Loads the shipped datum table once per test process, with the settings at their defaults.
#include <gtest/gtest.h>

#include <cmath>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "support/TestSupport.h"

inline void Carga_Tabla_Datums() {
  Ajustes_Vacia_Memoria();
  if (Datums.Numero() > 0) return;
  std::string programa = varno_test::DataDir() + "/varnoxis";
  TStringNomFitx::Set_this_Path_Exe(programa.c_str());
  // No user table: the application-data folder is one that holds none.
  TStringNomFitx::Set_this_Path_de_AppData((varno_test::DataDir() + "/no-such-folder").c_str());
  DString error;
  ASSERT_TRUE(Datums.Lee(error)) << error.c_str();
}

// The first row of the table on an ellipsoid of that semi-major axis; -1 when none.
inline int Datum_Con_Semieje(double a) {
  for (int i = 0; i < Datums.Numero(); i++)
    if (std::fabs(Datums[i].a - a) < 1e-3) return i;
  return -1;
}
