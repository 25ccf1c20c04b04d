// The tiles of the field viewer by the pixels they paint on a real window: the speed dial
// chosen by the value, the heading dial and the target arrow pointing by the value, and an
// alarm that turns the body red with white text and queues its sound.
#include <cmath>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/Unit_Form_Alarmas_Campos.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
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
  // texto: paints that value text in place of the field's own.
  const TDibIG& Pinta(TFrame_Visor_Campo& t, const char* texto = nullptr) {
    Gira(3);
    t.Actualiza();
    if (texto) t.texto_valor = texto;
    const int antes = t.pintados;
    // The display server may take a few turns to expose a window just grown.
    for (int i = 0; i < 100 && (t.pintados == antes || t.alto_pintado != t.PaintBoxCampo->Height()); i++) {
      t.PaintBoxCampo->Refresh();
      t.PaintBoxCampo->Update();
      Gira(2);
      wxMilliSleep(5);
    }
    if (t.pintados == antes) t.PaintBoxCampo->PintaAhora();
    EXPECT_GT(t.pintados, antes) << "the tile painted";
    EXPECT_EQ(t.alto_pintado, t.PaintBoxCampo->Height()) << "painted at its size";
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
  a.Con_Sonido = true;
  a.Fichero_Sonido = "/sounds/alarm.wav";
  a.Guarda();
  TFrame_Visor_Campo* t = Tile("21,");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->alarma.Hay_Maximo) << a.Linea().c_str();
  EXPECT_TRUE(t->alarma.Con_Sonido);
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
    EXPECT_EQ(log.Lineas_Con("*** Playing the sound /sounds/alarm.wav"), sonidos) << c.velocidad;
  }
  Ajuste_Set_Str("Alarms", "21", "");
}

TEST_F(FrameVisorCampo, TheTargetArrowPointsByTheBearing) {
  TBaliza objetivo(nullptr);
  movil->objetivo = &objetivo;
  TFrame_Visor_Campo* t = Tile("313,");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetSize().y, 3 * t->alto_diseno);
  const struct {
    double lon, lat;  // of the target, from the mobile at (2, 41)
    int dx, dy;       // where the head lies
  } casos[] = {{2.0, 41.1, 0, -1}, {2.13, 41.0, 1, 0}, {2.0, 40.9, 0, 1}};
  for (const auto& c : casos) {
    objetivo.posicion = vista_prueba::Grados(c.lon, c.lat, 0);
    TDatosGPSActual f;
    f.posicion = vista_prueba::Grados(2.0, 41.0, 0);
    f.tiene_posicion = true;
    movil->Registra(f);
    const TDibIG& b = Pinta(*t);
    const int cx = (ancho - 1) / 2, cy = (19 + alto - 1) / 2;
    const int l = (int)(std::min(ancho - 1, alto - 20) / 2.4 * 0.8);
    auto Oscuros = [&](int x0, int y0) {
      int n = 0;
      for (int y = y0 - 4; y <= y0 + 4; y++)
        for (int x = x0 - 4; x <= x0 + 4; x++) n += Oscuro(Pixel(b, x, y));
      return n;
    };
    const int cabeza = Oscuros(cx + c.dx * l, cy + c.dy * l), cola = Oscuros(cx - c.dx * l, cy - c.dy * l);
    EXPECT_GT(cabeza, cola + 10) << c.lon << " " << c.lat << ": " << cabeza << " / " << cola;
  }
  movil->objetivo = nullptr;
}

TEST_F(FrameVisorCampo, MenuModesAndTheAlarmDialog) {
  TFrame_Visor_Campo* t = Tile("22,");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->MenuVisorReloj->Visible);
  EXPECT_FALSE(t->MenuVisorResetearValor->Visible);
  t->MenuVisorRelojClick(nullptr);
  EXPECT_EQ(t->GetSize().y, 4 * t->alto_diseno);
  EXPECT_TRUE(t->MenuVisorReloj->Checked);
  // Restored from the settings the dial is three times as tall.
  t = Tile("22,");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->modo, 1);
  EXPECT_EQ(t->GetSize().y, 3 * t->alto_diseno);
  t->MenuVisorDigitalClick(nullptr);
  EXPECT_EQ(t->GetSize().y, t->alto_diseno);
  EXPECT_EQ(Ajuste_Int("ViewMode", "22", -1), 0);

  // The alarm dialog edits the tile's alarm and stores it with its sound.
  t = Tile("21,");
  ASSERT_NE(t, nullptr);
  TForm::Encola_Resultado_Modal(1, [](TForm& f) {
    auto& d = dynamic_cast<TForm_Alarmas_Campos&>(f);
    d.CheckMaximo->Checked = true;
    d.EditMaximo->Text = "36";  // km/h
    d.CheckSonido->Checked = true;
    d.EditSonido->Text = "/s/beep.wav";
  });
  t->MenuVisorAlarmasClick(nullptr);
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
  EXPECT_TRUE(t->alarma.Hay_Maximo);
  EXPECT_NEAR(t->alarma.Maximo, 10, 1e-6) << "metres per second";
  TAlarmaCampo leida("Alarms");
  leida.Lee(21);
  EXPECT_TRUE(leida.Hay_Maximo);
  EXPECT_TRUE(leida.Con_Sonido);
  EXPECT_STREQ(leida.Fichero_Sonido.c_str(), "/s/beep.wav");
  TForm::Vacia_Resultados_Modales();

  // The odometer tiles reset the selected mobile's own.
  movil->SetOdoData(ODOMETRO_TOTAL, 1234, false);
  t = Tile("64,");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->MenuVisorResetearValor->Visible);
  EXPECT_FALSE(t->MenuVisorReloj->Visible);
  t->MenuVisorResetearValorClick(nullptr);
  float total;
  bool descontando;
  movil->GetOdoData(ODOMETRO_TOTAL, total, descontando);
  EXPECT_EQ(total, 0);
  EXPECT_NEAR(t->valor, 0, 1e-9);
}

TEST_F(FrameVisorCampo, TextBodiesTabsAndSignposts) {
  const struct {
    const char* campos;
    const char* texto;
    int lineas;      // bands of rows with dark pixels in the body
    bool panel;      // the signpost's grey border
  } casos[] = {
      {"19,", "one\ttwo", 2, false},
      {"19,", "one two", 1, false},
      {"318,", "~0Girona@~0Figueres", 2, true},
      {"318,", "Girona", 1, false},
  };
  for (const auto& c : casos) {
    TFrame_Visor_Campo* t = Tile(c.campos);
    ASSERT_NE(t, nullptr);
    const TDibIG& b = Pinta(*t, c.texto);
    int bandas = 0, grises = 0;
    bool antes = false;
    for (int y = 21; y < alto - 2; y++) {
      bool fila = false;
      for (int x = 2; x < ancho - 2; x++) {
        const uint32_t p = Pixel(b, x, y);
        fila |= Oscuro(p);
        grises += p == 0xC0C0C0u;
      }
      bandas += fila && !antes;
      antes = fila;
    }
    EXPECT_EQ(bandas, c.lineas) << c.texto;
    EXPECT_EQ(grises > 20, c.panel) << c.texto << ": " << grises;
  }
}

TEST_F(FrameVisorCampo, TheSatelliteTileShowsTheSkyTheBarsAndTheFixState) {
  TFrame_Visor_Campo* t = Tile("49,");
  ASSERT_NE(t, nullptr);
  // Satellite 5 at the zenith, 12 on the horizon due east; both in a 3D fix.
  const TDibIG& b = Pinta(*t, "$GPGSV,1,1,2,05,90,000,50,12,00,090,25\r\n$GPGSA,A,3,05,12,,,,,,,,,,,1.8,1.0,1.5\r\n");
  auto Azul = [](uint32_t v) { return ((v >> 16) & 0xFF) > 120 && (v & 0xFF) < 60 && ((v >> 8) & 0xFF) < 60; };
  auto Verde = [](uint32_t v) { return ((v >> 8) & 0xFF) > 150 && (v & 0xFF) < 60 && ((v >> 16) & 0xFF) < 60; };
  auto Cuenta = [&](int x0, int y0, int x1, int y1, auto que) {
    int n = 0;
    for (int y = std::max(0, y0); y <= y1 && y < alto; y++)
      for (int x = std::max(0, x0); x <= x1 && x < ancho; x++) n += que(Pixel(b, x, y));
    return n;
  };
  // The body below the header; wider than high: the sky on the right.
  const int w = ancho - 1, h = alto - 20;
  ASSERT_GT(w, h);
  const int l = w / 2 - 20 + 5, a = 19 + 5, r = w - 5, f = 19 + h - 5;
  const int cx = (l + r) / 2, cy = (a + f) / 2, radio = std::min(r - l, f - a) / 2 - 7;
  EXPECT_GT(Cuenta(cx - 6, cy - 4, cx + 12, cy + 10, Azul), 15) << "satellite 5's label at the centre";
  EXPECT_GT(Cuenta(cx + radio - 6, cy - 4, cx + radio + 12, cy + 10, Azul), 15) << "satellite 12 east";
  EXPECT_EQ(Cuenta(cx - radio - 8, cy - 4, cx - radio + 8, cy + 10, Azul), 0) << "nothing west";
  EXPECT_EQ(Cuenta(cx + 15, cy + 15, cx + radio / 2, cy + radio / 2, Azul), 0) << "a label's background stays in its box";
  // The sky picture under the plot, white around it.
  const uint32_t cielo = Pixel(b, cx + radio * 3 / 10, cy - radio * 6 / 10);
  EXPECT_NE(cielo, 0xFFFFFFu);
  EXPECT_GT((cielo >> 16) & 0xFF, cielo & 0xFF) << "light blue";
  EXPECT_EQ(Pixel(b, l + 1, a + 1), 0xFFFFFFu);
  // Two green bars (both used), the first the taller, on the left under the values.
  const int columna = (w / 2 - 20) / 6;
  const int verde1 = Cuenta(columna / 2, 49, columna / 2, alto - 1, Verde);
  const int verde2 = Cuenta(columna + columna / 2, 49, columna + columna / 2, alto - 1, Verde);
  EXPECT_GT(verde2, 3);
  EXPECT_GT(verde1, verde2);
  EXPECT_EQ(Cuenta(2 * columna + columna / 2, 49, 2 * columna + columna / 2, alto - 1, Verde), 0);
  EXPECT_GT(Cuenta(1, 20, w / 2 - 22, 48, [&](uint32_t v) { return Oscuro(v); }), 10) << "the fix text";
}

TEST_F(FrameVisorCampo, PictureBodiesWithoutTheirPicturesAndTheNightColours) {
  // A missing picture draws nothing of it; the rest of the body is drawn.
  const struct {
    const char* campos;
    const char* texto;
  } casos[] = {{"47,", nullptr}, {"49,", "$GPGSV,1,1,1,03,45,090,40"}, {"87,", nullptr},
               {"314,", "/nowhere/turn.png"}, {"2606,", nullptr}};
  for (const auto& c : casos) {
    TFrame_Visor_Campo* t = Tile(c.campos);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetSize().x, std::string(c.campos) == "49," ? 320 : 160) << c.campos;
    const TDibIG& b = Pinta(*t, c.texto);
    EXPECT_EQ(Pixel(b, ancho / 2, alto - 3), 0xFFFFFFu) << c.campos;
  }
  Config.windows.Vision_Nocturna = 1;
  TFrame_Visor_Campo* t = Tile("21,");
  ASSERT_NE(t, nullptr);
  Fix(5, 0);
  const TDibIG& b = Pinta(*t);
  EXPECT_EQ(Pixel(b, ancho - 4, alto - 4), 0u) << "black at night";
  int blancos = 0;
  for (int y = 21; y < alto - 1; y++)
    for (int x = 1; x < ancho - 1; x++) blancos += Pixel(b, x, y) == 0xFFFFFFu;
  EXPECT_GT(blancos, 20) << "the value in white";
  Config.windows.Vision_Nocturna.ResetValor();
}

}  // namespace
