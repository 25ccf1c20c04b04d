#pragma once
// What the map picture and painting tests share: a flat UTM 31 software view of 200 x 100
// pixels, a small calibrated map whose picture lies in memory, and real picture files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "support/PlugInsImagen.h"

namespace pintar_prueba {

// A UTM position as a coordinate point.
inline TPuntoCoord Punto_Utm(const char* zona, double x, double y) {
  TPuntoCoord c;
  c.Set_UTM(zona, x, y);
  return c;
}

// A flat UTM 31 view of 200 x 100 pixels, k pixels per metre, (x0, y0) at its centre.
struct VistaUtm : IDCcoord {
  TDibIGrasterizable bmp;
  float k;
  VistaUtm(double x0, double y0, float escala) : k(escala) {
    Registro_Iniciado();
    clientWidth = 200;
    clientHeight = 100;
    TProyeccion p;
    p.Set_Proyeccion("NUTM31");
    Set_Proyeccion(p);
    matriz = TMatriz3();
    matriz.m[0][0] = k;
    matriz.m[0][2] = 100 - k * x0;
    matriz.m[1][1] = -k;
    matriz.m[1][2] = 50 + k * y0;
    matriz.Inversa(matrizInv);
    bmp.Crea(200, -100);
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    BeginPaint(bmp);
  }
  ~VistaUtm() override { EndPaint(); }
  float Escala() override { return k; }
  uint32_t Pixel(int x, int y) const { return bmp.rasterizer->bits[(size_t)y * 200 + x] & 0xFFFFFF; }
  int Cambiados() const {
    int n = 0;
    for (int y = 0; y < 100; y++)
      for (int x = 0; x < 200; x++) n += Pixel(x, y) != 0xFFFFFF;
    return n;
  }
};

// A 100 x 50 picture of one colour, 1 m a pixel, upper-left corner at UTM 31 (500000, 4600000).
inline void Mapa_Memoria(TMapa& m, const char* nombre, uint32_t color = 0x2040C0) {
  Registro_Iniciado();
  m.nombre = nombre;
  m.Bitmap = "memoria.png";
  m.Proyeccion.Set_Proyeccion("NUTM31");
  m.Datum = 0;
  m.BitmapWidth = 100;
  m.BitmapHeight = 50;
  m.Puntos.Vacia(true);
  const double px[3][2] = {{0, 0}, {100, 0}, {0, 50}};
  for (const auto& q : px) {
    TPuntoUnion* p = new TPuntoUnion;
    p->x = (float)q[0];
    p->y = (float)q[1];
    p->coordenadas = Punto_Utm("31T", 500000 + q[0], 4600000 - q[1]);
    m.Puntos.Anyade(*p);
  }
  DString e;
  ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(e)) << e.c_str();
  ASSERT_TRUE(m.Crea_Matriz());
  m.Dib = new TDibIGformat;
  ASSERT_TRUE(m.Dib->Crea(100, -50, 24, 0, nullptr, false));
  m.Dib->SetAllPixels(TColorIG(color));
  m.Dib2 = m.Dib;
}

// A real picture file of w x h pixels.
inline void Escribe_PNG(const std::string& f, int w, int h) {
  varno_test::Carga_PlugIns_Imagen();
  TDibIGformat d;
  ASSERT_TRUE(d.Crea(w, -h, 24, 0, nullptr, false));
  d.SetAllPixels(TColorIG(0x808080));
  DString e;
  ASSERT_TRUE(d.Guarda(f.c_str(), e, nullptr)) << e.c_str();
}

}  // namespace pintar_prueba
