#pragma once
// What the grid tests share: a map view bound to a white bitmap that records every projected
// point as it reaches the transform, a font renderer that measures 7 x 11 pixels a character
// and keeps the texts drawn, the grid settings put back after each test, and the dictionary
// texts the grids and scales read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/rasterizer16_vector.h"
#include "MotorVarno/config/ajustes_config.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/superposiciones/rejilla.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TextosPrueba.h"

namespace rejilla_prueba {

// Dictionary texts as "T<n>", the degree text as the degree sign.
constexpr auto Textos = textos_prueba::TextosConGrado;

struct Letras {
  std::vector<std::string> textos;
  Letras() {
    IDC::SetFontFunctionCallbacks(
        [](void* d, IDC&, TColorIG, TColorIG*, DString& t, TRectIG&, int, int, int, int) {
          static_cast<Letras*>(d)->textos.push_back(t.c_str());
          return true;
        },
        [](void*, const char* t, int n, int, int) { return TSizeIG(7 * n, 11); }, nullptr, this);
  }
  ~Letras() { IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr); }
  bool Tiene(const std::string& t) const {
    for (const auto& s : textos)
      if (s == t) return true;
    return false;
  }
};

// A map view whose transform records the plane points it is given, drawing into a bitmap.
struct VistaGrabada : vista_prueba::Vista {
  std::vector<vector3D> puntos;
  TDibIGrasterizable bmp;

  VistaGrabada(int w, int h) {
    clientWidth = (float)w;
    clientHeight = (float)h;
    bmp.Crea(w, -h);
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    BeginPaint(bmp);
  }
  ~VistaGrabada() override { EndPaint(); }
  TRectIG GetClientRect() override { return TRectIG(0, 0, (int)clientWidth, (int)clientHeight); }
  bool cvar_matrix(const vector3D& v, vector2D& p) override {
    puntos.push_back(v);
    return vista_prueba::Vista::cvar_matrix(v, p);
  }
  // Puts a geographic point at the centre pixel at s pixels per plane metre.
  void Centra(double lon, double lat, float s) {
    Posiciona(vista_prueba::Grados(lon, lat), TPointIG((int)clientWidth / 2, (int)clientHeight / 2), s, nullptr);
    ASSERT_TRUE(Calcula_Matrices());
    puntos.clear();
  }
  // The recorded points back in degrees through the view's projection.
  std::vector<vector2D> Grados() {
    std::vector<vector2D> g;
    for (const vector3D& v : puntos) {
      TPuntoCoordE e;
      if (Proyeccion()->Proyeccion_a_Coords(vector3D(v.x, v.y, 0), e, -1)) g.push_back(e.xy);
    }
    return g;
  }
  // The pixel as the rasterizer holds it, 0x00RRGGBB.
  uint32_t Pixel(int x, int y) const { return bmp.rasterizer->bits[(size_t)y * bmp.Width() + x] & 0xFFFFFF; }
  // Pixels drawn in the columns [x0, x1).
  int Pintados(int x0 = 0, int x1 = -1) const {
    if (x1 < 0) x1 = bmp.Width();
    int n = 0;
    for (int y = 0; y < bmp.AbsHeight(); y++)
      for (int x = x0; x < x1; x++) n += Pixel(x, y) != 0xFFFFFF;
    return n;
  }
};

inline TProyeccion Proyeccion(EProyeccion k) {
  Registro_Iniciado();
  TProyeccion p;
  EXPECT_TRUE(p.Set_Proyeccion(k));
  return p;
}

// Grid settings off and back to their defaults around each test.
class Rejilla : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    Enlaza_Textos_Idioma(Textos);
    // The projection registry reads the user's system through the coordinates' store.
    Enlaza_Ajustes_Config();
    Restaura();
  }
  void TearDown() override {
    Restaura();
    Enlaza_Almacen_Ajustes(nullptr);
    Enlaza_Textos_Idioma(nullptr);
  }
  static void Restaura() {
    Config.mapa.Pinta_Rejilla_UTM.ResetValor();
    Config.mapa.Escala_Rejilla_UTM.ResetValor();
    Config.mapa.Pinta_Rejilla_Grados.ResetValor();
    Config.mapa.Escala_Rejilla_Grados.ResetValor();
    Config.mapa.Pinta_Labels_Rejilla_Proy.ResetValor();
    Config.mapa.Pinta_Labels_Rejilla_Grad.ResetValor();
    Config.coordenadas.Coordenadas_Sistema.ResetValor();
  }
  static void UTM(float km, bool etiquetas) {
    Config.mapa.Pinta_Rejilla_UTM = true;
    Config.mapa.Escala_Rejilla_UTM = km;
    Config.mapa.Pinta_Labels_Rejilla_Proy = etiquetas;
  }
  static void Grados(float paso, bool etiquetas) {
    Config.mapa.Pinta_Rejilla_Grados = true;
    Config.mapa.Escala_Rejilla_Grados = paso;
    Config.mapa.Pinta_Labels_Rejilla_Grad = etiquetas;
  }
  TRejilla rejilla;
};

}  // namespace rejilla_prueba
