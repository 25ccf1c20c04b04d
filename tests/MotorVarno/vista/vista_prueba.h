#pragma once
// What the view-context tests share: the projection registry, a UTM zone 31 projection, a
// geographic context of fixed scale, a map view of 800 x 600 on clocks the test turns, and a
// flat terrain at a chosen height.
#include <gtest/gtest.h>

#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/alt_server.h"
#include "MotorVarno/vista/idc_gps.h"

namespace vista_prueba {

inline double reloj_ms = 0;
inline double reloj_utc = 1.7e9;
inline double Ticks() { return reloj_ms; }
inline double Utc() { return reloj_utc; }

inline TProyeccion Utm31() {
  Registro_Iniciado();
  TProyeccion p;
  EXPECT_TRUE(p.Set_Proyeccion("NUTM31"));
  return p;
}

inline TPuntoCoord Grados(double lon, double lat, float alt = 0) {
  TPuntoCoord c;
  c = TPuntoGrados(lon, lat, alt);
  return c;
}

inline TPuntoCoord Utm(double x, double y) {
  TPuntoCoord c;
  c.Set_UTM("31T", x, y);
  c.altura = 0;
  return c;
}

// A geographic context whose transform the test writes itself.
struct Coordenadas : IDCcoord {
  float escala = 1;
  float Escala() override { return escala; }
  Coordenadas() {
    clientWidth = 800;
    clientHeight = 600;
  }
};

struct Vista : IDC_Varnoxis {
  Vista() {
    clientWidth = 800;
    clientHeight = 600;
    relojes.ticks = Ticks;
    relojes.utc = Utc;
    reloj_ms = 0;
  }
};

// Flat terrain at a fixed height; the terrain point under any pixel is a fixed point.
struct Terreno : TAltServer {
  double altura = 0;
  bool hay = true;
  TPuntoCoord bajoPixel;
  bool FillAltsHayDems() override { return hay; }
  bool FillAltsProys(vector3D* p, int n, int& rellenados) override {
    for (int i = 0; i < n; i++) p[i].z = altura;
    rellenados = n;
    return true;
  }
  bool GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord& c) override {
    c = bajoPixel;
    return c.Rellenado();
  }
};

}  // namespace vista_prueba
