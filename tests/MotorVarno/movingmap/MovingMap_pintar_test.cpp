// A mobile drawn into a real 800 x 600 map view with the program's own icons: nothing when
// hidden or inactive, the turned icon, the cross and warning without an icon file, the error
// mark of a remote mobile silent for 601 s, range rings, the bow line and the turn circle, the
// newest part of the recording track and the look of its current section.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/PlugInsImagen.h"

namespace {

struct Programa_Movil {
  std::string antes = TStringNomFitx::Ret_Path_Exe().c_str();
  Programa_Movil() { TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str()); }
  ~Programa_Movil() { TStringNomFitx::Set_this_Path_Exe(antes.empty() ? "" : (antes + "/x").c_str()); }
};

class PintarMovil : public ::testing::Test {
 protected:
  void SetUp() override {
    varno_test::Carga_PlugIns_Imagen();
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    v.vista.Posiciona_Centro_y_Escala(centro, 1.0f);  // a pixel a metre
    v.vista.Calcula_Matrices();
    v.Borra_Marco(0x00FF00);
    Config.tiempo_real.Nom_Bitmap_MovingMap2 = "A1_red.png";
    for (TintConfigRtng* a : {&Config.tiempo_real.Usar_Linea_Proa2, &Config.tiempo_real.Usar_Paralelas_Proa2, &Config.tiempo_real.Usar_Anillo_Fijo2}) *a = 0;
    m.flags |= FLAG_ELEM_VISIBLE;
    m.Activate(-1, nullptr);
    TDatosGPSActual f;
    f.posicion = centro;
    f.tiene_posicion = true;
    f.estado = 1;
    f.velocidad = 10;
    f.rumbo = 0;
    f.tiempo.SetSegs1970(1709640000);
    ASSERT_TRUE(m.Anyade(true, f));
  }
  void TearDown() override {
    for (TvarConfig* a : std::initializer_list<TvarConfig*>{
             &Config.tiempo_real.Nom_Bitmap_MovingMap2, &Config.tiempo_real.Usar_Linea_Proa2, &Config.tiempo_real.Usar_Paralelas_Proa2,
             &Config.tiempo_real.Usar_Anillo_Fijo2, &Config.tiempo_real.Usar_Anillo_Variable2, &Config.tiempo_real.Numero_Anillos_Variable2,
             &Config.tiempo_real.Radio_Anillo_Variable2, &Config.tiempo_real.Radio_Anillo_Fijo2, &Config.tiempo_real.Tiempo_Linea_Proa,
             &Config.tiempo_real.Mostrar_Radio_Giro2, &Config.tiempo_real.Usar_MultiColor_MovingMap})
      a->ResetValor();
  }
  // Pixels of the frame in the square of half side r around (x, y) that match.
  int Cuenta(int x, int y, int r, bool (*es)(uint32_t)) const {
    int n = 0;
    for (int j = y - r; j <= y + r; j++)
      for (int i = x - r; i <= x + r; i++) n += es(v.Pixel(i, j)) ? 1 : 0;
    return n;
  }
  static bool Rojo(uint32_t c) { return ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 90; }
  static bool Blanco(uint32_t c) { return (c & 0xFFFFFF) == 0xFFFFFF; }
  static bool Azul(uint32_t c) { return (c & 0xFF) > 180 && ((c >> 16) & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90; }
  // A blue recording track of ten points 20 m apart, running south from the mobile.
  void Graba_Track() {
    track = volgps_prueba::Nuevo(nullptr);
    for (int i = 0; i < 10; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Utm(430000, 4620000 - 20 * i);
      volgps_prueba::Anyade_Punto_cp(*track, q);
    }
    volgps_prueba::Recalculate(*track, true, false);
    volgps_prueba::color_vol(*track) = TColorIG(0x00FF0000u);  // blue (colours keep red in the low byte)
    m.track = track.get();
  }
  static bool Fondo(uint32_t c) { return (c & 0xFFFFFF) == 0x00FF00; }

  Programa_Movil programa;
  visor_prueba::Visor v;
  volgps_prueba::Track track;  // outlives the mobile
  TPuntoCoord centro = vista_prueba::Utm(430000, 4620000);
  TDatosMovilMovingMap m{nullptr, nullptr};
};

TEST_F(PintarMovil, HiddenOrInactiveDrawsNothingAndTheIconIsTurnedRed) {
  m.flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  EXPECT_FALSE(m.Pinta(v.vista, false, false));
  m.flags |= FLAG_ELEM_VISIBLE;
  TDatosMovilMovingMap inactivo(nullptr, nullptr);
  inactivo.flags |= FLAG_ELEM_VISIBLE;
  EXPECT_FALSE(inactivo.Pinta(v.vista, false, false));
  EXPECT_EQ(Cuenta(400, 300, 20, Fondo), 41 * 41) << "nothing drawn";
  ASSERT_TRUE(m.Pinta(v.vista, false, false));
  EXPECT_EQ(m.Pos_Pantalla.x, 400);
  EXPECT_EQ(m.Pos_Pantalla.y, 300);
  ASSERT_NE(m.Icono_Movil, nullptr);
  EXPECT_GT(Cuenta(400, 300, 16, Rojo), 100);
  // Pointing north: the arrow's tip is above the centre.
  EXPECT_GT(Cuenta(400, 290, 4, Rojo), Cuenta(400, 312, 4, Rojo));
}

TEST_F(PintarMovil, WithoutAnIconFileACrossAndAWarning) {
  Config.tiempo_real.Nom_Bitmap_MovingMap2 = "none_such.png";
  const int avisos = CallbackWarningsVarnoxis.Numero();
  ASSERT_TRUE(m.Pinta(v.vista, false, false));
  EXPECT_EQ(m.Icono_Movil, nullptr);
  EXPECT_GT(CallbackWarningsVarnoxis.Numero(), avisos);
  EXPECT_EQ(CallbackWarningsVarnoxis.Ultimo_Codigo_Reportado(), 28002);
  EXPECT_EQ(v.Pixel(400, 300), 0xFFFFFFu) << "the white cross";
  EXPECT_EQ(v.Pixel(400 + 23, 300 + 3), 0x000000u) << "the black cross beyond the white one";
}

TEST_F(PintarMovil, ARemoteMobileSilentForTenMinutesShowsTheErrorMark) {
  m.Identificador = "K12";
  ASSERT_TRUE(m.Pinta(v.vista, false, false));
  EXPECT_EQ(Cuenta(400, 300, 12, Blanco), 0) << "no error mark while it reports";
  m.Tick_Ultimo_Paquete = GetTickCount() - 601000;
  v.Borra_Marco(0x00FF00);
  ASSERT_TRUE(m.Pinta(v.vista, false, false));
  TDatosGPSActual f;
  ASSERT_TRUE(m.Ultimo(f));
  EXPECT_FALSE(f.tiene_posicion);
  EXPECT_EQ(f.Calidad_Senyal, 0);
  EXPECT_GT(Cuenta(400, 300, 12, Blanco), 10) << "the white cross of error.png";
}

TEST_F(PintarMovil, RingsBowAndTurnCircle) {
  // Three rings 100 m apart and a fixed ring of 200 m, which the second ring already draws.
  Config.tiempo_real.Usar_Anillo_Variable2 = 1;
  Config.tiempo_real.Numero_Anillos_Variable2 = 3;
  Config.tiempo_real.Radio_Anillo_Variable2 = 100.0f;
  Config.tiempo_real.Radio_Anillo_Fijo2 = 200.0f;
  Config.tiempo_real.Usar_Anillo_Fijo2 = 1;
  ASSERT_TRUE(m.Pinta(v.vista, false, false));
  EXPECT_FALSE(m.Dibuja_Anillo_Variable(v.vista));
  for (int r : {100, 200}) EXPECT_FALSE(Fondo(v.Pixel(400, 300 - r))) << r;
  EXPECT_TRUE(Fondo(v.Pixel(400, 300 - 250)));
  Config.tiempo_real.Radio_Anillo_Fijo2 = 250.0f;
  EXPECT_TRUE(m.Dibuja_Anillo_Variable(v.vista));

  // Bow line 20 minutes ahead at 10 m/s: 12 km along the heading.
  Config.tiempo_real.Usar_Anillo_Variable2 = 0;
  Config.tiempo_real.Usar_Linea_Proa2 = 3;
  Config.tiempo_real.Tiempo_Linea_Proa = 20;
  v.vista.Posiciona_Centro_y_Escala(centro, 0.02f);
  v.vista.Calcula_Matrices();
  v.Borra_Marco(0x00FF00);
  ASSERT_TRUE(m.Pinta(v.vista, false, false));
  ASSERT_TRUE(m.Posicion_Profundidad.Rellenado());
  EXPECT_NEAR(Distancia(centro, m.Posicion_Profundidad, DIST_CIRCULO_MAXIMO), 12000, 120);
  EXPECT_FALSE(Fondo(v.Pixel(400, 300 - 200))) << "the line 240 pixels long";

  // No turn circle for a straight path or one of 10,000 pixels or more.
  Config.tiempo_real.Usar_Linea_Proa2 = 0;
  Config.tiempo_real.Mostrar_Radio_Giro2 = 1;
  v.vista.Posiciona_Centro_y_Escala(centro, 1.0f);
  v.vista.Calcula_Matrices();
  struct Caso {
    float radio;
    bool circulo;
  } casos[] = {{0, false}, {20000, false}, {-150, true}};
  for (const Caso& c : casos) {
    m.Radio_Giro[0] = c.radio;
    v.Borra_Marco(0x00FF00);
    ASSERT_TRUE(m.Pinta(v.vista, false, false));
    EXPECT_EQ(!Fondo(v.Pixel(400 - 300, 300)) || !Fondo(v.Pixel(250, 150)), c.circulo) << c.radio;
  }
}

TEST_F(PintarMovil, TheNewestPartOfTheRecordingTrackIsRepainted) {
  Graba_Track();
  // A remote mobile records nothing on this screen.
  m.Identificador = "K12";
  ASSERT_TRUE(m.Pinta(v.vista, false, false));
  EXPECT_EQ(Cuenta(400, 400, 3, Azul), 0);
  EXPECT_EQ(volgps_prueba::ultimo_punto_pintado(*track), -1);

  // Nothing painted yet: the whole section; then the last painted point is the one before last.
  m.Identificador = "";
  ASSERT_TRUE(m.Pinta(v.vista, false, false));
  EXPECT_GT(Cuenta(400, 400, 3, Azul), 0);
  EXPECT_GT(Cuenta(400, 470, 3, Azul), 0);
  EXPECT_EQ(volgps_prueba::ultimo_punto_pintado(*track), 8);

  // Later paints draw from the last painted point on, or with several colours from just after
  // the section's start.
  struct Caso {
    bool multicolor;
    bool desde_el_principio;
  } casos[] = {{false, false}, {true, true}};
  for (const Caso& c : casos) {
    Config.tiempo_real.Usar_MultiColor_MovingMap = c.multicolor;
    v.Borra_Marco(0x00FF00);
    ASSERT_TRUE(m.Pinta(v.vista, false, false));
    EXPECT_GT(Cuenta(400, 470, 3, Azul), 0) << c.multicolor;
    EXPECT_EQ(Cuenta(400, 380, 3, Azul) > 0, c.desde_el_principio) << c.multicolor;
  }
}

TEST_F(PintarMovil, TheCurrentSectionGetsWiderAndTakesTheNextColour) {
  m.Incre_Grosor_Tramo();  // no recording track: nothing to change
  m.Incre_Color_Tramo();
  Graba_Track();
  volgps_prueba::ultimo_punto_pintado(*track) = 8;
  // Widths 1 to 10, then round to 1.
  for (int w : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) {
    m.Incre_Grosor_Tramo();
    ASSERT_NE(volgps_prueba::puntos(*track)[0].tramo, nullptr);
    EXPECT_EQ(volgps_prueba::puntos(*track)[0].tramo->ancho_pixels, w);
  }
  EXPECT_EQ(volgps_prueba::ultimo_punto_pintado(*track), 0);
  volgps_prueba::puntos(*track)[0].tramo->ancho_pixels = -3;
  m.Incre_Grosor_Tramo();
  EXPECT_EQ(volgps_prueba::puntos(*track)[0].tramo->ancho_pixels, 1);

  // The first section's colour is the track's too.
  m.Incre_Color_Tramo();
  const uint32_t primero = volgps_prueba::puntos(*track)[0].tramo->color.color;
  EXPECT_NE(primero, 0xFFFFFFFFu);
  EXPECT_EQ(volgps_prueba::color_vol(*track).color, primero);

  // A new section takes its own colour and leaves the track's alone; the drawing keeps the
  // widened section.
  m.Cambia_Ploteo();
  const int s = volgps_prueba::NumeroPuntos(*track) - 1;
  ASSERT_EQ(volgps_prueba::Punto_Inicio_Tramo(*track, s), s);
  m.Incre_Color_Tramo();
  m.Incre_Grosor_Tramo();
  EXPECT_EQ(volgps_prueba::ultimo_punto_pintado(*track), s);
  EXPECT_EQ(volgps_prueba::color_vol(*track).color, primero);
  EXPECT_EQ(volgps_prueba::puntos(*track)[s].tramo->ancho_pixels, 1);
  EXPECT_EQ(volgps_prueba::puntos(*track)[0].tramo->ancho_pixels, 1);
}

}  // namespace
