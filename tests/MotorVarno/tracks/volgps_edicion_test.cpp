#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/enlace_despegues.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

namespace {
// n points 100 m and 10 s apart, northwards.
void Recta(TVolGPS& v, int n, double t0 = k2020) { Llena(v, Camino(t0, {{n - 1, 100, 10}})); }

void Firma_Ajena_Edicion(TVolGPS& v) {
  v.vuelo_firmado = true;
  v.firma_propia = false;
  v.firma_ajena = "GLOGGER";
}

// The point a fraction f of the way from a to b.
TPuntoCoord Entre_Edicion(const TPuntoCoord& a, const TPuntoCoord& b, double f) {
  TPuntoCoord p = a;
  p.lat = (int32_t)std::lround(a.lat + (double)(b.lat - a.lat) * f);
  p.lon = (int32_t)std::lround(a.lon + (double)(b.lon - a.lon) * f);
  p.altura = 0;
  return p;
}

struct Rango {
  double primero, ultimo;  // times of the first and last point, seconds after the start
};
std::vector<Rango> Rangos(VectorP<TVolGPS>& piezas, double t0) {
  std::vector<Rango> r;
  for (int i = 0; i < piezas.Numero(); i++) {
    TVolGPS& v = piezas[i];
    r.push_back({v[0].tiempo.segs - t0, v[v.NumeroPuntos() - 1].tiempo.segs - t0});
  }
  return r;
}
}  // namespace

// Pieces of a given size share their end points; below 250 points a piece nothing is split.
TEST(TVolGPSEdicion, SplitBySizeGivesOverlappingPieces) {
  struct Caso {
    int puntos, tamanyo;
    std::vector<std::pair<int, int>> piezas;
  };
  const Caso casos[] = {
      {1000, 250, {{0, 249}, {249, 498}, {498, 747}, {747, 996}, {996, 999}}},
      {1000, 249, {}},
      {200, 250, {}},
      // A last piece of the shared point alone would be a one-point track: none is made.
      {250, 250, {{0, 249}}},
      {499, 250, {{0, 249}, {249, 498}}},
      {500, 250, {{0, 249}, {249, 498}, {498, 499}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.puntos << " points, pieces of " << c.tamanyo);
    TVolGPS v(nullptr);
    Recta(v, c.puntos);
    VectorP<TVolGPS> piezas;
    v.Parte_en_Vuelos(1, piezas, c.tamanyo);
    ASSERT_EQ(piezas.Numero(), (int)c.piezas.size());
    std::vector<Rango> r = Rangos(piezas, k2020);
    for (size_t k = 0; k < c.piezas.size(); k++) {
      EXPECT_DOUBLE_EQ(r[k].primero, c.piezas[k].first * 10.0);
      EXPECT_DOUBLE_EQ(r[k].ultimo, c.piezas[k].second * 10.0);
      EXPECT_EQ(piezas[k].NumeroPuntos(), c.piezas[k].second - c.piezas[k].first + 1);
    }
    EXPECT_EQ(v.NumeroPuntos(), c.puntos);
  }
}

// A new piece starts at a point that is not joined and comes more than 600 s after the
// previous one, but never at one of the last two points.
TEST(TVolGPSEdicion, SplitByGapsNeedsMoreThan600sAndAnUnjoinedPoint) {
  struct Caso {
    int en;  // the point after the gap
    double hueco;
    bool unido;
    int piezas;
  };
  const Caso casos[] = {
      {5, 600, false, 1},  {5, 601, false, 2}, {5, 601, true, 1},
      {7, 601, false, 2},  {8, 601, false, 1}, {9, 5000, false, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "gap " << c.hueco << " before point " << c.en);
    std::vector<Punto> p = Camino(k2020, {{9, 100, 10}});
    for (size_t i = c.en; i < p.size(); i++) p[i].t += c.hueco - 10;
    TVolGPS v(nullptr);
    Llena(v, p, false);
    if (!c.unido) v[c.en].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    v.RecalculateTodo();
    TColorIG color = v.color_vol;
    VectorP<TVolGPS> piezas;
    v.Parte_en_Vuelos(0, piezas, 0);
    ASSERT_EQ(piezas.Numero(), c.piezas);
    int total = 0;
    for (int k = 0; k < piezas.Numero(); k++) total += piezas[k].NumeroPuntos();
    EXPECT_EQ(total, 10);
    if (c.piezas == 2) {
      EXPECT_EQ(piezas[0].NumeroPuntos(), c.en);
      EXPECT_DOUBLE_EQ(piezas[1][0].tiempo.segs, p[c.en].t);
    }
    // The last piece keeps the track's colour.
    EXPECT_EQ(piezas[piezas.Numero() - 1].color_vol.color, color.color);
  }
}

TEST(TVolGPSEdicion, CutKeepsThePointInBothTracks) {
  TVolGPS v(nullptr), resto(nullptr);
  Recta(v, 10);
  v.nombre = "/tmp/vuelo.trk";
  v.TeGuarde();
  v.Corta_Track(4, resto);
  ASSERT_EQ(v.NumeroPuntos(), 5);
  ASSERT_EQ(resto.NumeroPuntos(), 6);
  EXPECT_DOUBLE_EQ(v[4].tiempo.segs, k2020 + 40);
  EXPECT_DOUBLE_EQ(resto[0].tiempo.segs, k2020 + 40);
  EXPECT_EQ(v[4].coord, resto[0].coord);
  EXPECT_DOUBLE_EQ(resto[5].tiempo.segs, k2020 + 90);
  EXPECT_TRUE(v.Modificado());
  EXPECT_TRUE(resto.Modificado());
  EXPECT_NEAR(v.Distancia_Total(), 400, 1);
  EXPECT_NEAR(resto.Distancia_Total(), 500, 1);
}

// Reversed, the track starts at its old start time and runs forward with the old steps
// taken in reverse order; its segment styling moves to the other end of each segment.
TEST(TVolGPSEdicion, ReverseKeepsTheStartTimeAndRunsForward) {
  TVolGPS v(nullptr);
  Llena(v, Camino(k2020, {{1, 100, 10}, {1, 100, 20}, {1, 100, 40}}));
  TPuntoCoord primero = v[0].coord, ultimo = v[3].coord;
  v[2].Tramo().nombre = "second";
  v.Invertir();
  ASSERT_EQ(v.NumeroPuntos(), 4);
  const double esperado[] = {0, 40, 60, 70};
  for (int i = 0; i < 4; i++) EXPECT_DOUBLE_EQ(v[i].tiempo.segs - k2020, esperado[i]) << i;
  EXPECT_EQ(v[0].coord, ultimo);
  EXPECT_EQ(v[3].coord, primero);
  // The segment that ran 2..3 now runs 0..1 and the one that ran 0..1 runs 2..3: each
  // styling sits on its segment's new first point, which starts a new piece.
  ASSERT_TRUE(v[0].tramo != nullptr);
  EXPECT_STREQ(v[0].tramo->nombre.c_str(), "second");
  ASSERT_TRUE(v[2].tramo != nullptr);
  EXPECT_EQ(v[3].tramo, nullptr);
  EXPECT_EQ(v[2].flags_punt.flags & TFlagsPunt::UNIDO, 0);
  EXPECT_NE(v[3].flags_punt.flags & TFlagsPunt::UNIDO, 0);

  TVolGPS uno(nullptr);
  Recta(uno, 1);
  uno.Invertir();
  EXPECT_DOUBLE_EQ(uno[0].tiempo.segs, k2020);
}

TEST(TVolGPSEdicion, InsertedPointsTakeTheirTimesFromTheNeighbours) {
  struct Caso {
    int pos;
    double fraccion;  // of the way from point pos-1 to point pos
    double t;         // expected, after the start
  };
  const Caso casos[] = {{1, 0.25, 2.5}, {2, 0.5, 15}, {0, 0.5, 0}, {4, 0.5, 40}, {7, 0.5, 40}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pos);
    TVolGPS w(nullptr);
    Recta(w, 5);
    int a = std::max(0, std::min(c.pos, 4) - 1), b = std::min(c.pos, 4);
    TPuntoCoord p = Entre_Edicion(w[a].coord, w[b].coord, c.fraccion);
    int i = w.Inserta_Punto(c.pos, p, true);
    ASSERT_GE(i, 0);
    EXPECT_NEAR(w[i].tiempo.segs - k2020, c.t, 0.05);
    EXPECT_NEAR(w[i].altura_gps, 100, 0.01);  // from the track at that time
  }
  // Between two points at the same place: the earlier point's time.
  TVolGPS q(nullptr);
  Llena(q, {{40, 2, 100, k2020}, {40, 2, 100, k2020 + 30}, {40.001, 2, 100, k2020 + 60}});
  TPuntoCoord mismo = q[0].coord;
  mismo.altura = 250;
  int i = q.Inserta_Punto(1, mismo, true);
  EXPECT_DOUBLE_EQ(q[i].tiempo.segs, k2020);
  EXPECT_FLOAT_EQ(q[i].altura_gps, 250);
  // An empty track stamps the current time.
  TVolGPS vacio(nullptr);
  double ahora = (double)std::time(nullptr);
  vacio.Inserta_Punto(0, mismo, true);
  EXPECT_NEAR(vacio[0].tiempo.segs, ahora, 5);
}

TEST(TVolGPSEdicion, DraggedPointWithAPhotoHandsItToAPointNearby) {
  TVolGPS v(nullptr);
  Llena(v, Camino(k2020, {{3, 5, 10}}));  // points 5 m apart
  v[0].CreateContenedor();
  TContenedor* foto = v[0].contenedor;
  TPuntoCoord antes = v[0].coord;
  TPuntoCoord cerca = v[1].coord;
  v.Desplaza_a(cerca, 0);
  EXPECT_EQ(v[0].coord, antes);
  EXPECT_EQ(v[0].contenedor, nullptr);
  EXPECT_EQ(v[1].contenedor, foto);
  // Without attachments the point moves, and a foreign signature goes.
  Firma_Ajena_Edicion(v);
  v.Desplaza_a(antes, 2);
  EXPECT_EQ(v[2].coord, antes);
  EXPECT_FALSE(v.Vuelo_Firmado());
}

// Deleting points voids another recorder's signature; the program's own is renewed.
TEST(TVolGPSEdicion, DeletionsCancelOrRenewTheSignature) {
  struct Caso {
    const char* que;
    void (*borra)(TVolGPS&);
    int quedan;
  };
  const Caso casos[] = {
      {"one point", [](TVolGPS& v) { v.Elimina_Punto(3, true); }, 9},
      {"start", [](TVolGPS& v) { v.Elimina_Inicio(4); }, 6},
      {"end", [](TVolGPS& v) { v.Elimina_Final(7); }, 7},
      {"end from below 0", [](TVolGPS& v) { v.Elimina_Final(-3); }, 0},
      {"before", [](TVolGPS& v) { v.Borra_Antes_de(TTempsUTC(TTemps64_UTC(k2020 + 25))); }, 7},
      {"after", [](TVolGPS& v) { v.Borra_Despues_de(TTempsUTC(TTemps64_UTC(k2020 + 25))); }, 3},
      {"time interval",
       [](TVolGPS& v) {
         TIntervalSubtrack i;
         i.inicio = k2020 + 20;
         i.fin = k2020 + 50;
         v.Elimina_Subtrack(i);
       },
       6},
      {"distance interval",
       [](TVolGPS& v) {
         TIntervalSubtrack i;
         i.por_distancia = true;
         i.distancia_inicio = 150;
         i.distancia_fin = 350;
         v.Elimina_Subtrack(i);
       },
       8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TVolGPS ajeno(nullptr), propio(nullptr);
    Recta(ajeno, 10);
    Recta(propio, 10);
    Firma_Ajena_Edicion(ajeno);
    propio.Firma_Vuelo_Varnoxis();
    c.borra(ajeno);
    c.borra(propio);
    EXPECT_EQ(ajeno.NumeroPuntos(), c.quedan);
    EXPECT_FALSE(ajeno.Vuelo_Firmado());
    EXPECT_TRUE(propio.Vuelo_Firmado());
    EXPECT_EQ(propio.Tipo_Firma(), 1);
  }
}

TEST(TVolGPSEdicion, SubtrackAndRangeCopies) {
  TVolGPS v(nullptr), sub(nullptr);
  Recta(v, 10);
  v.nombre = "/data/flights/a.igc";
  v.piloto = "Pilot";
  v.Firma_Vuelo_Varnoxis();
  TIntervalSubtrack i;
  i.inicio = k2020 + 20;
  i.fin = k2020 + 60;
  EXPECT_TRUE(v.Crea_Subvuelo(sub, i));
  ASSERT_EQ(sub.NumeroPuntos(), 5);
  EXPECT_DOUBLE_EQ(sub[0].tiempo.segs, k2020 + 20);
  EXPECT_STREQ(sub.nombre.c_str(), "/data/flights/a_subtrack.TRK");
  EXPECT_STREQ(sub.piloto.c_str(), "Pilot");
  EXPECT_EQ(sub.Tipo_Firma(), 1);  // a copy of the program's own flight is signed again
  // A range of itself, clamped.
  v.Asigna_Vuelo(v, 7, 50);
  EXPECT_EQ(v.NumeroPuntos(), 3);
  EXPECT_DOUBLE_EQ(v[0].tiempo.segs, k2020 + 70);
}

TEST(TVolGPSEdicion, ImportedPointsJoinAtEitherEnd) {
  TVolGPS a(nullptr), b(nullptr);
  Recta(a, 3);
  Recta(b, 4, k2020 + 1000);
  Firma_Ajena_Edicion(a);
  TVolGPS fin(nullptr), ini(nullptr);
  fin.Asigna_Vuelo(a, 0, 2);
  ini.Asigna_Vuelo(a, 0, 2);
  fin.Importa_Puntos(b, 1, 2, true, false);
  ASSERT_EQ(fin.NumeroPuntos(), 5);
  EXPECT_DOUBLE_EQ(fin[3].tiempo.segs, k2020 + 1010);
  EXPECT_EQ(fin[3].flags_punt.flags & TFlagsPunt::UNIDO, 0);
  ini.Importa_Puntos(b, 0, 99, false, true);
  ASSERT_EQ(ini.NumeroPuntos(), 7);
  // Reversed: b's last point first, its times running forward from b's start.
  EXPECT_EQ(ini[0].coord, b[3].coord);
  EXPECT_DOUBLE_EQ(ini[0].tiempo.segs, k2020 + 1000);
  EXPECT_EQ(ini[4].flags_punt.flags & TFlagsPunt::UNIDO, 0);
  EXPECT_FALSE(fin.Vuelo_Firmado());
}

TEST(TVolGPSEdicion, StartElsewhereOnALoop) {
  TVolGPS v(nullptr);
  Recta(v, 5);
  TPuntoCoord c2 = v[2].coord, c0 = v[0].coord;
  v.Cambiar_Punto_Inicio(2);
  ASSERT_EQ(v.NumeroPuntos(), 5);
  EXPECT_EQ(v[0].coord, c2);
  EXPECT_EQ(v[3].coord, c0);
  EXPECT_DOUBLE_EQ(v[3].tiempo.segs, k2020 + 20);
  EXPECT_DOUBLE_EQ(v[4].tiempo.segs, k2020 + 30);
}

TEST(TVolGPSEdicion, TimesFromASpeed) {
  TVolGPS v(nullptr);
  Recta(v, 3);
  Firma_Ajena_Edicion(v);
  v.Asigna_Fecha_Velocidad(TTempsUTC(TTemps64_UTC(k2020 + 500)), 0);
  EXPECT_FALSE(v.Vuelo_Firmado());
  EXPECT_DOUBLE_EQ(v[1].tiempo.segs, k2020 + 10);  // speed 0: only the signature goes
  v.Asigna_Fecha_Velocidad(TTempsUTC(TTemps64_UTC(k2020 + 500)), 5);
  EXPECT_DOUBLE_EQ(v[0].tiempo.segs, k2020 + 500);
  EXPECT_NEAR(v[2].tiempo.segs, k2020 + 540, 0.1);
}

TEST(TVolGPSEdicion, FlightWithoutTrackAndSensorValuesFromAnotherRecording) {
  TVolGPS s(nullptr);
  s.Crea_Sin_Track(TTempsUTC(TTemps64_UTC(k2020)), TDifTemps(3600));
  ASSERT_EQ(s.NumeroPuntos(), 2);
  EXPECT_TRUE(s.vuelo_sin_track);
  EXPECT_DOUBLE_EQ(s[1].tiempo.segs - s[0].tiempo.segs, 3600);

  TVolGPS v(nullptr), otro(nullptr);
  Recta(v, 3);
  Llena(otro, Camino(k2020, {{2, 100, 10, 50}}));
  for (int i = 0; i < 3; i++) otro[i].pulso = (int16_t)(120 + i);
  v[1].pulso = 90;
  EXPECT_TRUE(v.Importa_Alturas_De(otro, true));
  EXPECT_FLOAT_EQ(v[2].altura_gps, 200);
  EXPECT_EQ(v[2].pulso, 122);
  EXPECT_EQ(v[1].pulso, 90);  // a point's own heart rate stays
  EXPECT_GE(v.CamposExtra().Busca(56), 0);
}

namespace {
bool Sitio(const TPuntoCoord& p, DString& nombre) {
  if (std::fabs(p.Lat() - 40) > 0.001) return false;
  nombre = "Takeoff Hill";
  return true;
}
}  // namespace

TEST(TVolGPSEdicion, TakeoffSiteFromTheDatabaseAndNewEditingName) {
  TVolGPS v(nullptr);
  Recta(v, 2);
  v.despegue = "before";
  v.Asigna_Despegue_Basedatos();  // unbound: unchanged
  EXPECT_STREQ(v.despegue.c_str(), "before");
  Enlaza_Obten_Despegue(Sitio);
  v.Asigna_Despegue_Basedatos();
  Enlaza_Obten_Despegue(nullptr);
  EXPECT_STREQ(v.despegue.c_str(), "Takeoff Hill");
  v.SetNewNameEditing();
  EXPECT_NE(v.nombre.nom_fitx_ext().strstr("NewTrackEditing"), -1);
  EXPECT_TRUE(v.flags & FLAG_ELEM_GUARDAR_COMO);
}

TEST(TVolGPSEdicion, DroppedElements) {
  TVolGPS v(nullptr), o(nullptr);
  Recta(v, 3);
  // o starts 100 m beyond v's end: it goes after v, unchanged.
  std::vector<Punto> po = Camino(k2020 + 100, {{2, 100, 10}});
  for (Punto& q : po) q.lat += 300 / 111194.93;
  Llena(o, po);
  v.nombre = "/t/first.trk";
  DString error;
  TPosInsertaHijo pos;
  EXPECT_TRUE(v.Inserta_Hijo(o, pos, error)) << error.c_str();
  EXPECT_EQ(v.NumeroPuntos(), 6);
  EXPECT_STREQ(v.nombre.c_str(), "/t/first.trk");
  // A point goes in by time.
  TPuntVol p(nullptr, v[1]);
  p.tiempo.segs = k2020 + 15;
  p.coord.lat += 1000;
  EXPECT_TRUE(v.Inserta_Hijo(p, pos, error));
  EXPECT_DOUBLE_EQ(v[2].tiempo.segs, k2020 + 15);
  pos.rechazable = true;
  EXPECT_FALSE(v.Inserta_Hijo(o, pos, error));
  EXPECT_EQ(v.PuedeCopiarCortarPegarBorrar(), 15);
}

// Selection works on the screen positions of the last drawing.
TEST(TVolGPSEdicion, RectangleSelectionMarksThePointsInside) {
  vista_prueba::LienzoMapa l(100, 100, 430000, 4580000, 1);
  TVolGPS v(nullptr);
  Recta(v, 4);
  const TPointIG pant[4] = {{10, 10}, {20, 20}, {30, 30}, {-10000, 0}};
  for (int i = 0; i < 4; i++) {
    v[i].pos_pantalla = pant[i];
    v[i].flags_punt.flags &= (uint16_t)~TFlagsPunt::SELECCIONADO;
  }
  EXPECT_FALSE(v.Selecciona_Puntos_Rect(TRectIG(40, 40, 90, 90), l));
  EXPECT_EQ(l.Pintados(), 0);
  EXPECT_TRUE(v.Selecciona_Puntos_Rect(TRectIG(10, 10, 30, 30), l));
  const bool dentro[4] = {true, true, false, false};
  for (int i = 0; i < 4; i++)
    EXPECT_EQ((v[i].flags_punt.flags & TFlagsPunt::SELECCIONADO) != 0, dentro[i]) << i;
  EXPECT_EQ(l(20, 20), 0x000000u);
  EXPECT_EQ(l(30, 30), 0xFFFFFFu);
  int dos[2] = {0, 1};
  v.Selecciona_Puntos(2, dos, l);
  EXPECT_EQ(l(10, 10), 0xFFFFFFu);  // the white middle
  EXPECT_EQ(l(13, 10), 0x000000u);  // the black rim
}
