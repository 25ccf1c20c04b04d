#pragma once
// A live mobile outside any document driven by fixes one second apart, routes whose legs are
// straight or carry a two-point polyline, and the settings the navigation reads, put back
// afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace movil_prueba {

const double kT0 = 1709640000;  // 2024-03-05 12:00:00 UTC

inline TPuntoCoord P(double lat, double lon, float altura = 100) { return coords_prueba::Lat_Lon(lat, lon, altura); }
// The point d metres north and e metres east of p (on the 6371 km sphere).
inline TPuntoCoord Desde(const TPuntoCoord& p, double norte, double este = 0) {
  const double m = radio_tierra_distancias * M_PI / 180;
  return P(p.Lat() + norte / m, p.Lon() + este / (m * std::cos(p.Lat() * M_PI / 180)), p.altura);
}

// A route through the points; with polilineas every leg carries a two-point line (a middle
// point too where medio is given for it).
inline TRuta* Ruta(const std::vector<TPuntoCoord>& w, bool polilineas, const std::vector<TPuntoCoord>& medio = {}) {
  TRuta* r = new TRuta(nullptr);
  for (const TPuntoCoord& p : w) r->Anyade_coord(p, "");
  for (size_t i = 0; polilineas && i + 1 < w.size(); i++) {
    TPolilineaCoords* l = new TPolilineaCoords(r);
    l->Anyade_Punto(w[i]);
    if (i < medio.size() && medio[i].Rellenado()) l->Anyade_Punto(medio[i]);
    l->Anyade_Punto(w[i + 1]);
    r->Inserta_Polilinea(l, (int)i, false);
  }
  return r;
}

class Ajustes : public ::testing::Test {
 protected:
  void SetUp() override {
    TDatosMovilMovingMap::firstpoint = false;
    TDatosMovilMovingMap::Ploteo = false;
    Config.tiempo_real.Proteccion_Aberrantes = false;
    Config.tiempo_real.Use_GPS_bearing = true;
    Config.tiempo_real.XX_OffRoadOnRoadMode = 0;
    Config.rutas.Algoritmo_Rutas = 0;
    Config.rutas.Radio_Default_Balizas_Ruta = 30.0f;
    Config.tiempo_real.Dist_To_Recalc_OnRoad = 50;
    m.Activate(-1, nullptr);
  }
  void TearDown() override {
    for (TvarConfig* a : std::initializer_list<TvarConfig*>{
             &Config.tiempo_real.Proteccion_Aberrantes, &Config.tiempo_real.Use_GPS_bearing, &Config.tiempo_real.XX_OffRoadOnRoadMode,
             &Config.rutas.Algoritmo_Rutas, &Config.rutas.Radio_Default_Balizas_Ruta, &Config.tiempo_real.Dist_To_Recalc_OnRoad})
      a->ResetValor();
  }
  // The next fix, one second after the last, at p with speed (m/s) and heading (radians).
  bool Fix(const TPuntoCoord& p, float velocidad, float rumbo = 0) { return Fix(m, p, velocidad, rumbo); }
  bool Fix(TDatosMovilMovingMap& movil, const TPuntoCoord& p, float velocidad, float rumbo = 0) {
    TDatosGPSActual f;
    f.posicion = p;
    f.tiene_posicion = true;
    f.estado = 1;
    f.tiempo.SetSegs1970(kT0 + segundos++);
    f.velocidad = velocidad;
    f.rumbo = rumbo;
    return movil.Anyade(true, f);
  }

  TDatosMovilMovingMap m{nullptr, nullptr};
  int segundos = 0;
};

}  // namespace movil_prueba
