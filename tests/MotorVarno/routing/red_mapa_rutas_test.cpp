// Route building and turn instructions over small hand-made junctions: the manoeuvre codes,
// roundabouts with exit and direction, removed waypoints, distance alerts; and the detailing
// window (twenty legs, ten more per call, widened over a roundabout, nothing while a search
// holds the networks).
#include "MotorVarno/routing/red_mapa_rutas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "red_rutas_prueba.h"

using namespace red_rutas;

namespace {

// Metres at the bearing (degrees clockwise from north) from the origin.
std::pair<double, double> Rumbo(double grados, double metros) {
  const double a = grados * M_PI / 180;
  return {metros * std::sin(a), metros * std::cos(a)};
}

struct Cruce : Red {
  int desde = -1, hasta = -1;
};

// A T where the road goes on north and the route turns east.
void T_Derecha(Cruce& c) {
  const int s = c.Nodo(0, -300), j = c.Nodo(0, 0), n = c.Nodo(0, 300), e = c.Nodo(300, 0);
  c.Enlace(s, j), c.Enlace(j, n), c.Enlace(j, e);
  c.desde = s, c.hasta = e;
}

// The road bends 60 degrees left; a side road of a lower type leaves to the east.
void Curva(Cruce& c) {
  const int s = c.Nodo(0, -300), b = c.Nodo(0, 0);
  const auto x = Rumbo(-60, 300);
  const int w = c.Nodo(x.first, x.second), y = c.Nodo(300, 0);
  c.Enlace(s, b), c.Enlace(b, w);
  Via lateral;
  lateral.tipo = 6;
  c.Enlace(b, y, lateral);
  c.desde = s, c.hasta = w;
}

// A motorway that forks 8 degrees either way; the route keeps right.
void Bifurcacion(Cruce& c) {
  Via autopista;
  autopista.tipo = 0;
  autopista.categoria = 2;
  autopista.velocidad = 24;
  const int s = c.Nodo(0, -500), f = c.Nodo(0, 0);
  const auto r = Rumbo(8, 500), l = Rumbo(-8, 500);
  const int dr = c.Nodo(r.first, r.second), dl = c.Nodo(l.first, l.second);
  c.Enlace(s, f, autopista), c.Enlace(f, dr, autopista), c.Enlace(f, dl, autopista);
  c.desde = s, c.hasta = dr;
}

// A roundabout of four nodes turning anticlockwise, a road at each; in from the south, out at
// the second exit (north).
void Rotonda(Cruce& c) {
  const int r1 = c.Nodo(0, -30), r2 = c.Nodo(30, 0), r3 = c.Nodo(0, 30), r4 = c.Nodo(-30, 0);
  Via anillo;
  anillo.categoria = 3;
  anillo.vuelta = false;
  c.Enlace(r1, r2, anillo), c.Enlace(r2, r3, anillo), c.Enlace(r3, r4, anillo), c.Enlace(r4, r1, anillo);
  const int a = c.Nodo(0, -300), e = c.Nodo(300, 0), n = c.Nodo(0, 300), w = c.Nodo(-300, 0);
  c.Enlace(a, r1), c.Enlace(r2, e), c.Enlace(r3, n), c.Enlace(r4, w);
  c.desde = a, c.hasta = n;
}

// Straight on for 650 m, then right at a T.
void Tras_650(Cruce& c) {
  const int s = c.Nodo(0, 0), t = c.Nodo(0, 650), n = c.Nodo(0, 950), e = c.Nodo(300, 650);
  c.Enlace(s, t), c.Enlace(t, n), c.Enlace(t, e);
  c.desde = s, c.hasta = e;
}

void Simbolos_Prueba() {
  TSimbolosNavRouting s;
  s.simbolo = [](int code, TStringNomFitx& f) {
    f = "sym";
    f << code;
    return true;
  };
  s.voz = [](int code, TStringNomFitx& f) {
    f = "voice";
    f << code;
    return code != 402 && code != 401;
  };
  Enlaza_Simbolos_Nav_Routing(s);
}

}  // namespace

TEST(TRedMapaRutas, ManoeuvresAtHandMadeJunctions) {
  // Every road category allowed, instructions not relaxed (bit 3 clear).
  Perfil perfil(23);
  Config.tiempo_real.DrawOnRoadRouteArrows = true;
  Simbolos_Prueba();
  struct Caso {
    const char* que;
    void (*crea)(Cruce&);
    std::vector<int> simbolos;
    int secundario;  // of waypoint 1
  };
  const Caso casos[] = {
      {"right at a T with a road straight on", T_Derecha, {401, 201, 402}, 0},
      {"a bend past a lower side road: no waypoint", Curva, {401, 402}, 0},
      {"a motorway fork kept right", Bifurcacion, {401, 704, 402}, 0},
      {"second exit of a roundabout, straight across", Rotonda, {401, 506, 504, 402}, 559},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Cruce red;
    c.crea(red);
    red.Compila();
    TRuta ruta(nullptr);
    TDadesCamiCurt d;
    ASSERT_TRUE(Busca(red, red.Punto(red.desde), red.Punto(red.hasta), d, ruta)) << d.error.c_str();
    EXPECT_EQ(Simbolos(ruta), c.simbolos);
    ASSERT_GE(ruta.Numero(), 2);
    EXPECT_EQ(ruta[1].variante, c.secundario);
    TRutaOnRoad* camino = ruta.GetRutaOnRoad();
    ASSERT_NE(camino, nullptr);
    EXPECT_EQ(camino->Numero(), ruta.Numero());
    EXPECT_EQ(camino->detailed_wpts, ruta.Numero());
    for (int i = 0; i + 1 < ruta.Numero(); i++) EXPECT_NE(ruta.Polilinea(i), nullptr) << i;
    // Pictures from the symbol table; the manoeuvre's arrow drawn over its waypoint.
    EXPECT_STREQ(ruta[1].GetSubString(TBaliza::TXT_SIMBOLO), (std::string("sym") + std::to_string(c.simbolos[1])).c_str());
    if (c.simbolos.size() > 2) EXPECT_NE((*camino)[1].attached, nullptr);
  }
}

TEST(TRedMapaRutas, AManoeuvre650mAfterThePreviousIsAnnouncedAt600And300AndNear) {
  Perfil perfil;
  Simbolos_Prueba();
  Cruce red;
  Tras_650(red);
  red.Compila();
  TRuta ruta(nullptr);
  TDadesCamiCurt d;
  ASSERT_TRUE(Busca(red, red.Punto(red.desde), red.Punto(red.hasta), d, ruta)) << d.error.c_str();
  ASSERT_EQ(Simbolos(ruta), (std::vector<int>{401, 201, 402}));
  TContenedor* c = ruta[1].contenedor;
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Numero_Archivos(), 1);
  EXPECT_STREQ(c->Archivo(0).nombre.c_str(), "voice201");
  ASSERT_EQ(c->Numero_Avisos(), 3);
  const float dist[3] = {600, 300, 60};
  const bool flag[3] = {false, true, false};
  for (int i = 0; i < 3; i++) {
    EXPECT_FLOAT_EQ(c->Aviso(i).distancia, dist[i]) << i;
    EXPECT_EQ(c->Aviso(i).flag, flag[i]) << i;
  }
}

TEST(TRedMapaRutas, DetailingRunsInWindowsThatRoundaboutsWiden) {
  Perfil perfil;
  Simbolos_Prueba();
  {
    // 100 legs, every inner node a turn: twenty legs and the last one, then ten more.
    Escalera e(100);
    TRuta ruta(nullptr);
    TDadesCamiCurt d;
    ASSERT_TRUE(Busca(e, e.Punto(e.pasos[0]), e.Punto(e.pasos[100]), d, ruta)) << d.error.c_str();
    ASSERT_EQ(ruta.Numero(), 101);
    TRutaOnRoad& camino = *ruta.GetRutaOnRoad();
    EXPECT_EQ(camino.detailed_wpts, 21);
    for (int i = 0; i < 100; i++) EXPECT_EQ(ruta.Polilinea(i) != nullptr, i < 20 || i == 99) << i;
    EXPECT_EQ(ruta[1].simbolo, 302);
    EXPECT_EQ(ruta[2].simbolo, 201);
    EXPECT_EQ(ruta[25].simbolo, 1);
    // A search of another thread holds the networks: nothing this time.
    std::promise<void> dentro, salir;
    std::thread busqueda([&] {
      TBloqueoRedes b(e.vista);
      dentro.set_value();
      salir.get_future().wait();
    });
    dentro.get_future().wait();
    int hasta = -1;
    EXPECT_FALSE(TRedMapaRutas(e.vista).Detalla_Ruta(ruta, hasta, nullptr));
    EXPECT_EQ(camino.detailed_wpts, 21);
    salir.set_value();
    busqueda.join();
    hasta = -1;
    EXPECT_TRUE(TRedMapaRutas(e.vista).Detalla_Ruta(ruta, hasta, nullptr));
    EXPECT_EQ(camino.detailed_wpts, 32);
    for (int i = 0; i < 100; i++) EXPECT_EQ(ruta.Polilinea(i) != nullptr, i < 31 || i == 99) << i;
  }
  {
    // A roundabout from leg 19 to leg 21: the window grows until it is left.
    Escalera e(40, {19, 20, 21});
    TRuta ruta(nullptr);
    TDadesCamiCurt d;
    ASSERT_TRUE(Busca(e, e.Punto(e.pasos[0]), e.Punto(e.pasos[40]), d, ruta)) << d.error.c_str();
    // The two nodes inside the roundabout went; the entry says the third exit.
    ASSERT_EQ(ruta.Numero(), 39);
    EXPECT_EQ(ruta[19].simbolo, 507);
    EXPECT_EQ(ruta[20].simbolo, 504);
    EXPECT_EQ(ruta.GetRutaOnRoad()->detailed_wpts, 22);
    for (int i = 0; i <= 20; i++) EXPECT_NE(ruta.Polilinea(i), nullptr) << i;
  }
}
