// The tiles of the field viewer by the pixels they paint on a real window: the speed dial
// chosen by the value, the heading dial and the target arrow pointing by the value, and an
// alarm that turns the body red with white text and queues its sound.
#include <cmath>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "visor_campos_prueba.h"

namespace {

using visor_campos_prueba::Gira;

const double kPi = 3.14159265358979323846;

class FrameVisorCampo : public visor_campos_prueba::VisorCampos {
 protected:
  // The one tile of a viewer on the field.
  TFrame_Visor_Campo* Tile(const char* campos) {
    TFrame_Visor_Campos* f = Abre(campos);
    return f && f->Numero_Tiles() == 1 ? f->Tile(0) : nullptr;
  }
  // Paints the tile now and answers its paint box's picture.
  const TDibIG& Pinta(TFrame_Visor_Campo& t) {
    Gira(3);
    t.Actualiza();
    const int antes = t.pintados;
    // The display server may take a few turns to expose a window just grown.
    for (int i = 0; i < 100 && t.pintados == antes; i++) {
      t.PaintBoxCampo->Refresh();
      t.PaintBoxCampo->Update();
      Gira(2);
      wxMilliSleep(5);
    }
    if (t.pintados == antes) t.PaintBoxCampo->PintaAhora();
    EXPECT_GT(t.pintados, antes) << "the tile painted";
    // The bitmap's rows may be wider than the box.
    ancho = t.ancho_pintado;
    alto = t.alto_pintado;
    return *t.PaintBoxCampo->Canvas.Bitmap();
  }
  static uint32_t Pixel(const TDibIG& b, int x, int y) {
    return b.GetPixel(x, b.Height() < 0 ? y : b.AbsHeight() - 1 - y).color & 0xFFFFFF;
  }
  static bool Oscuro(uint32_t v) { return (v & 0xFF) + ((v >> 8) & 0xFF) + ((v >> 16) & 0xFF) < 3 * 128; }
  // The dial's circle in the body below the 20-pixel header.
  struct Dial {
    double cx, cy, r;
    Dial(int w, int h) {
      cx = (0 + w - 1) / 2, cy = (19 + h - 1) / 2, r = std::min(w - 1, h - 20) / 2;
    }
    TPointIG En(double angulo_grados, double radio) const {
      const double a = angulo_grados * kPi / 180;
      return TPointIG((int)(cx + radio * std::cos(a)), (int)(cy - radio * std::sin(a)));
    }
  };
  int ancho = 0, alto = 0;
  // Dark runs crossed walking the circle of the radius from 0 to 250 degrees anticlockwise:
  // the small ticks of the dial (and the needle's head when it lies there).
  int Marcas(const TDibIG& b, double radio) const {
    const Dial d(ancho, alto);
    int n = 0;
    bool antes = false;
    for (double a = -1; a <= 251; a += 0.1) {
      const TPointIG p = d.En(a, radio);
      const bool o = Oscuro(Pixel(b, p.x, p.y));
      n += o && !antes;
      antes = o;
    }
    return n;
  }
  // Pixels of the colour on the ray at the angle (degrees anticlockwise from 3 o'clock)
  // between the two fractions of the radius.
  int Del_Color(const TDibIG& b, double angulo, double desde, double hasta, uint32_t color) const {
    const Dial d(ancho, alto);
    int n = 0;
    for (double f = desde; f <= hasta; f += 0.01) {
      const TPointIG p = d.En(angulo, f * d.r);
      n += Pixel(b, p.x, p.y) == color;
    }
    return n;
  }
};

TEST_F(FrameVisorCampo, TheSpeedChoosesItsDial) {
  TFrame_Visor_Campo* t = Tile("21,");
  ASSERT_NE(t, nullptr);
  t->MenuVisorRelojClick(nullptr);
  EXPECT_EQ(t->modo, 1);
  EXPECT_EQ(t->GetSize().y, 4 * t->alto_diseno);
  // Small ticks of 1, 3.5 and 6.875 (km/h) over the 0-50, 0-140 and 0-220 dials.
  const struct {
    double kmh;
    int marcas;
  } casos[] = {{49.9, 51}, {50, 41}, {140, 33}};
  for (const auto& c : casos) {
    Fix((float)(c.kmh / 3.6), 0);
    const TDibIG& b = Pinta(*t);
    EXPECT_NEAR(t->valor, c.kmh, 1e-4);
    const int n = Marcas(b, Dial(ancho, alto).r - 3);
    // Neighbouring ticks may merge where the labels' ticks and the needle's head lie.
    EXPECT_GE(n, c.marcas - 5) << c.kmh;
    EXPECT_LE(n, c.marcas + 1) << c.kmh;
  }
}

TEST_F(FrameVisorCampo, TheHeadingDialPointsUpForNorthAndRightForEast) {
  TFrame_Visor_Campo* t = Tile("22,");
  ASSERT_NE(t, nullptr);
  t->MenuVisorRelojClick(nullptr);
  const uint32_t azul = TColoresIG::LtBlue.color & 0xFFFFFF;
  const struct {
    double grados;
    double hacia;  // screen angle of the needle, anticlockwise from 3 o'clock
  } casos[] = {{0, 90}, {90, 0}, {180, 270}};
  for (const auto& c : casos) {
    Fix(5, (float)(c.grados * kPi / 180));
    const TDibIG& b = Pinta(*t);
    for (double a : {0.0, 90.0, 180.0, 270.0}) {
      const int n = Del_Color(b, a, 0.5, 0.9, azul);
      if (a == c.hacia)
        EXPECT_GT(n, 20) << c.grados << " towards " << a;
      else
        EXPECT_EQ(n, 0) << c.grados << " towards " << a;
    }
  }
}

TEST_F(FrameVisorCampo, AnAlarmTurnsTheBodyRedAndQueuesItsSound) {
  visor_campos_prueba::LogCapturado log(entorno.App("main.log"));
  TAlarmaCampo a("Alarms");
  a.Campo = 21;
  a.Hay_Maximo = true;
  a.Maximo = 10;  // m/s
  a.Sonido = true;
  a.Fichero_Sonido = "/sounds/alarm.wav";
  a.Guarda();
  TFrame_Visor_Campo* t = Tile("21,");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->alarma.Hay_Maximo) << a.Linea().c_str();
  EXPECT_TRUE(t->alarma.Sonido);
  const uint32_t rojo = TColoresIG::LtRed.color & 0xFFFFFF;
  const struct {
    float velocidad;
    bool alarma;
  } casos[] = {{5, false}, {12, true}, {13, true}, {9, false}};
  int sonidos = 0;
  for (const auto& c : casos) {
    Fix(c.velocidad, 0);
    const TDibIG& b = Pinta(*t);
    sonidos += c.alarma;
    EXPECT_EQ(t->alarma.Verifica(t->valor_metrico), c.alarma) << t->valor_metrico;
    const int w = ancho, h = alto;
    int fondo = 0, blancos = 0, negros = 0;
    for (int y = 21; y < h - 1; y++)
      for (int x = 1; x < w - 1; x++) {
        const uint32_t p = Pixel(b, x, y);
        fondo += p == (c.alarma ? rojo : 0xFFFFFFu);
        blancos += p == 0xFFFFFF;
        negros += p == 0;
      }
    const int cuerpo = (w - 2) * (h - 22);
    // The large value covers much of a one-line body: the background is still its main colour.
    EXPECT_GT(fondo, cuerpo / 3) << c.velocidad;
    if (c.alarma) {
      EXPECT_GT(blancos, 20) << c.velocidad << ": the value in white";
      EXPECT_GT(fondo, blancos) << c.velocidad;
    } else {
      EXPECT_GT(negros, 20) << c.velocidad << ": the value in black";
      EXPECT_GT(fondo, negros) << c.velocidad;
    }
    EXPECT_EQ(log.Lineas_Con("*** Ejecuta_WAV /sounds/alarm.wav"), sonidos) << c.velocidad;
  }
  Ajuste_Set_Str("Alarms", "21", "");
}

}  // namespace
