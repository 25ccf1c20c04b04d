#pragma once
// A desktop viewer over its document and an 800 x 600 map view drawn into a 32-bit bitmap,
// as the main window pairs them, with a track of a few points where the test wants it.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_fwd.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"

namespace visor_prueba {

// Each fixture reaches its viewer through comun, the common viewer, or escritorio, its narrow
// desktop face; a test that calls the desktop viewer's other members includes its header and
// goes through visor.
struct Visor {
  vista_prueba::Vista vista;
  VisorPropio propio = Nuevo_Visor(&vista);
  TVisor_Varnoxis& visor = *propio;
  TVisor_Varnoxis_Comun& comun = Comun(visor);
  TVisor_Escritorio& escritorio = *Escritorio_Visor(&visor);
  TDatos_Varnoxis datos{&comun};
  TDibIGrasterizable marco;

  explicit Visor(int w = 800, int h = 600) {
    Registro_Iniciado();
    vista.clientWidth = (float)w;
    vista.clientHeight = (float)h;
    Pon_Datos(visor, &datos);
    marco.Crea(w, -h);
    vista.BeginPaint(marco);
  }
  ~Visor() {
    vista.EndPaint();
    Pon_Datos(visor, nullptr);
  }
  TElementoGPS* Abre_Archivo(const char* fichero, const TPointIG* punto, const char* opciones, bool zoom,
                             int filtro) {
    return visor_prueba::Abre_Archivo(visor, fichero, punto, opciones, zoom, filtro);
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
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (auto& p : puntos) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(p.first, p.second, 100);
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    EXPECT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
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
  VisorPropio propio = Nuevo_Visor();
  TVisor_Varnoxis& visor = *propio;
  TVisor_Varnoxis_Comun& comun = Comun(visor);
  TVisor_Escritorio& escritorio = *Escritorio_Visor(&visor);
  TDatos_Varnoxis datos{&comun};
  vista_prueba::Vista vista;
  VisorUtm() {
    Pon_Datos(visor, &datos);
    vista.Set_Proyeccion(vista_prueba::Utm31());
  }
  ~VisorUtm() { Pon_Datos(visor, nullptr); }
  TElementoGPS* Abre_Archivo(const char* fichero, const TPointIG* punto, const char* opciones, bool zoom,
                             int filtro) {
    return visor_prueba::Abre_Archivo(visor, fichero, punto, opciones, zoom, filtro);
  }
};

// The desktop viewer over a blank UTM 31 map of 20 km around (430000, 4580000), seen at one
// pixel per metre with that point at pixel (400, 300), for tests that feed it the pointer.
struct VisorPuntero {
  vista_prueba::Vista vista;
  VisorPropio propio = Nuevo_Visor(&vista);
  TVisor_Varnoxis& visor = *propio;
  TVisor_Varnoxis_Comun& comun = Comun(visor);
  TVisor_Escritorio& escritorio = *Escritorio_Visor(&visor);
  TDatos_Varnoxis datos{&comun};
  TBalizas* wpts = nullptr;  // the document's waypoint file, made by Baliza()

  static constexpr double kX = 430000, kY = 4580000;
  VisorPuntero() {
    Pon_Datos(visor, &datos);
    TProyeccion utm = vista_prueba::Utm31();
    TRectCoord r;
    r.Incrementa(vista_prueba::Utm(kX - 10000, kY - 10000), 0, true);
    r.Incrementa(vista_prueba::Utm(kX + 10000, kY + 10000), 0, true);
    comun.Recarga_Chart_Vacia(r, &utm);
    vista.SetCenterPixel(TPointIG(400, 300));
    vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(kX, kY), 1.0f);
    vista.Calcula_Matrices();
  }
  ~VisorPuntero() { Pon_Datos(visor, nullptr); }
  TElementoGPS* Abre_Archivo(const char* fichero, const TPointIG* punto, const char* opciones, bool zoom,
                             int filtro) {
    return visor_prueba::Abre_Archivo(visor, fichero, punto, opciones, zoom, filtro);
  }
  // The position dx metres east and dy north of the centre, drawn dx right and dy up.
  static TPuntoCoord En(double dx, double dy) { return vista_prueba::Utm(kX + dx, kY + dy); }
  static TPointIG Pixel(int dx, int dy) { return TPointIG(400 + dx, 300 - dy); }
  TBaliza& Baliza(double dx, double dy) {
    if (!wpts) {
      wpts = new TBalizas(nullptr);
      EXPECT_TRUE(datos.Anyade_Objeto(*wpts));
    }
    TBaliza* w = new TBaliza(wpts);
    w->posicion = En(dx, dy);
    wpts->balizas.Anyade(*w);
    return *w;
  }
  void Mueve(const TPointIG& p, int botones) { Mueve_Puntero(visor, p, botones); }
  // Press, moves along the way and release.
  void Arrastra(const TPointIG& a, const TPointIG& b) {
    Pulsa(visor, a);
    Mueve(b, 1);
    Suelta(visor, b);
  }
};

}  // namespace visor_prueba
