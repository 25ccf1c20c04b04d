#pragma once
// A desktop viewer over its document and an 800 x 600 map view drawn into a 32-bit bitmap,
// as the main window pairs them, with a track of a few points where the test wants it.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"

namespace visor_prueba {

struct Visor {
  vista_prueba::Vista vista;
  TVisor_Varnoxis visor{vista};
  TDatos_Varnoxis datos{&visor};
  TDibIGrasterizable marco;

  explicit Visor(int w = 800, int h = 600) {
    Registro_Iniciado();
    vista.clientWidth = (float)w;
    vista.clientHeight = (float)h;
    visor.SetDatos(&datos);
    marco.Crea(w, -h);
    vista.BeginPaint(marco);
  }
  ~Visor() {
    vista.EndPaint();
    visor.SetDatos(nullptr);
  }
  uint32_t Pixel(int x, int y) const {
    return marco.rasterizer->bits[(size_t)y * marco.rasterizer->stride + x] & 0xFFFFFF;
  }
  std::string Pixeles() const {
    const TRasterizerQRB16s& r = *marco.rasterizer;
    std::string s;
    for (int y = 0; y < r.height; y++)
      s.append(reinterpret_cast<const char*>(r.bits + (size_t)y * r.stride), sizeof(uint32_t) * (size_t)r.width);
    return s;
  }
  // A new frame starts from garbage, as a reused window bitmap would.
  void Borra_Marco(uint32_t color) { marco.SetAllPixels(TColorIG(color)); }

  // A track through the points (longitude, latitude in degrees), filed in the document.
  TVolGPS& Track(std::initializer_list<std::pair<double, double>> puntos) {
    TVolGPS* t = new TVolGPS(nullptr);
    for (auto& p : puntos) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(p.first, p.second, 100);
      t->Anyade_Punto_cp(q);
    }
    EXPECT_TRUE(datos.Anyade_Objeto(*t));
    return *t;
  }
};

// The common log of the run written into a file of the test.
class LogCapturado {
 public:
  explicit LogCapturado(const std::string& f) : nombre(f), log(f.c_str(), true, true), antes(TRegistra::Comun()) {
    TRegistra::SetComun(&log);
  }
  ~LogCapturado() { TRegistra::SetComun(antes); }
  int Lineas_Con(const std::string& texto) const {
    std::string t = varno_test::ReadFile(nombre);
    int n = 0;
    for (size_t p = t.find(texto); p != std::string::npos; p = t.find(texto, p + 1)) n++;
    return n;
  }
  std::string nombre;
  TRegistra log;
  TRegistra* antes;
};

// A viewer with its document and a UTM view, as the main window pairs them, for tests that
// only open and save files.
struct VisorUtm {
  TVisor_Varnoxis visor;
  TDatos_Varnoxis datos{&visor};
  vista_prueba::Vista vista;
  VisorUtm() {
    visor.SetDatos(&datos);
    vista.Set_Proyeccion(vista_prueba::Utm31());
  }
  ~VisorUtm() { visor.SetDatos(nullptr); }
};

}  // namespace visor_prueba
