/*
 * Builds short synthetic tracks and checks the values that stages and thermals derive from them. A
 * stage is a range of point indexes on a track. Its times, distances and climb come from those
 * points, while its name, width, style and colour live in the segment data of its first point, so
 * edits made through the stage are read back from the track. The last test puts thermals and a
 * stage in one list and checks its totals, the waypoints it makes and the time jumps between its
 * segments.
 */
#include "MotorVarno/graficas/tramo_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/graficas/termica.h"
#include "MotorVarno/tracks/pistas_prueba.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"

using pistas_prueba::Pon_Punto;

namespace {
// Ten points 10 s apart, 100 m east and 10 m up each, distances filled.
void Subida(TVolGPS& t) {
  // The last argument is the accumulated distance, so between two points in forward order the
  // figures stay 10 m/s over the ground, 1 m/s of climb and a glide ratio of 10.
  for (int i = 0; i < 10; i++) Pon_Punto(t, 100 * i, 0, 1000 + 10 * i, 10 * i, 100 * i);
}
}  // namespace

TEST(TTramoTrackLand, StageValues) {
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  Subida(t);
  struct Case {
    // The first row works out as 40 s and 400 m, hence 400 / 40 = 10 m/s, 40 / 40 = 1 m/s and a
    // glide of 400 / 40 = 10. The reversed row subtracts the same way, 30 - 50 = -20 s and 300 -
    // 500 = -200 m. Its glide is still -200 / -20 = 10, but both speeds are 0 because the duration
    // is not positive.
    int ini, fin;
    double duracion, recorrida, velocidad, vel_vertical, dif, planeo, vmax, vmin, ascenso;
  } casos[] = {
      {0, 4, 40, 400, 10, 1, 40, 10, 1, 0, 40},  // point 0 has no vario of its own
      {2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0},         // one point
      {5, 3, -20, -200, 0, 0, -20, 10, 0, 0, 0},  // reversed: no point visited
  };
  for (const Case& c : casos) {
    TTramoTrackLand e(t, c.ini, c.fin, 7);
    // Each row has a different first point, so that index is enough to tell which row failed.
    SCOPED_TRACE(c.ini);
    EXPECT_EQ(e.TipoTramo, TRAMO_ETAPA);
    EXPECT_EQ(e.NumTramo, 7);
    EXPECT_NEAR(e.Duracion.segs, c.duracion, 1e-6);
    EXPECT_NEAR(e.DistRecorrida, c.recorrida, 1e-3);
    EXPECT_NEAR(e.Velocidad, c.velocidad, 1e-6);
    EXPECT_NEAR(e.VelVertical, c.vel_vertical, 1e-6);
    EXPECT_NEAR(e.DifAltura, c.dif, 1e-4);
    EXPECT_NEAR(e.Planeo, c.planeo, 0.01);
    EXPECT_NEAR(e.VarioMax, c.vmax, 1e-6);
    EXPECT_NEAR(e.VarioMin, c.vmin, 1e-6);
    EXPECT_NEAR(e.AscensoAcum, c.ascenso, 1e-4);
    EXPECT_EQ(e.DescensoAcum, 0);
    // Both ends are filled in for the reversed range too, although none of its points is visited.
    EXPECT_EQ(e.PosIni, volgps_prueba::Punto(t, c.ini).coord);
    EXPECT_EQ(e.PosFin, volgps_prueba::Punto(t, c.fin).coord);
  }
  // A change of 0.005 m gives no glide ratio; refilling keeps the object.
  auto plano_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& plano = *plano_propio;
  Pon_Punto(plano, 0, 0, 1000, 0, 0);
  // Dividing 500 m by 0.005 m would give a ratio of 100000; the stage reports 0 instead, while the
  // speed is still 500 / 50 = 10.
  Pon_Punto(plano, 500, 0, 1000.005, 50, 500);
  TTramoTrackLand e(plano, 0, 1, 1);
  EXPECT_EQ(e.Planeo, 0);
  EXPECT_NEAR(e.Velocidad, 10, 1e-6);
  // Refilling with a single point has to overwrite the 50 s left by the first range.
  e.Init(1, 1, 2);
  EXPECT_EQ(e.Duracion.segs, 0);
  EXPECT_EQ(e.NumTramo, 2);
}

TEST(TTramoTrackLand, SegmentDataFieldsAndName) {
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  Subida(t);
  TTramoTrackLand primera(t, 0, 4, 1), otra(t, 5, 9, 2);
  TParamsRetValCampo p;
  TValCampo propio, v;
  // A stage starting at point 0 without segment data answers with the track's own field, so result
  // and text are compared with what the track itself returns.
  bool r_propio = volgps_prueba::Retorna_Val_Campo_Global2(t, 160, propio, p);
  EXPECT_EQ(primera.Retorna_Val_Campo_Global2(160, v, p), r_propio);
  EXPECT_STREQ(v.texto.c_str(), propio.texto.c_str());
  TValCampo w;
  // A later stage without segment data still answers the field, with 0.
  EXPECT_TRUE(otra.Retorna_Val_Campo_Global2(160, w, p));
  EXPECT_EQ(w.numero, 0);

  EXPECT_FALSE(otra.TieneHijos());
  // A point with a comment counts as a child of the stage whose range holds it: point 6 lies in
  // 5..9 but not in 0..4.
  volgps_prueba::Punto(t, 6).Asocia_Icono_Descr("", "a comment");
  EXPECT_TRUE(otra.TieneHijos());
  VectorP<TElementoGPS> hijos(0, 10, false);
  EXPECT_EQ(otra.ObtenHijos_Adv(hijos, nullptr), 1);
  // The addresses are compared because the child must be the track's own point and not a copy.
  EXPECT_EQ(&hijos[0], &volgps_prueba::Punto(t, 6));
  EXPECT_FALSE(primera.TieneHijos());

  TDatosTramoTrack& d = volgps_prueba::Punto(t, 5).Tramo();
  d.ancho_pixels = 7;
  d.estilo = 3;
  // Sixty characters exceed the 50 that the element name shows; field 113 still returns all of
  // them.
  d.nombre = std::string(60, 'x').c_str();
  TValCampo a, b, n;
  ASSERT_TRUE(otra.Retorna_Val_Campo_Global2(160, a, p));
  ASSERT_TRUE(otra.Retorna_Val_Campo_Global2(175, b, p));
  ASSERT_TRUE(otra.Retorna_Val_Campo_Global2(113, n, p));
  EXPECT_EQ(a.numero, 7);
  EXPECT_EQ(b.numero, 3);
  EXPECT_EQ(std::string(n.texto.c_str()), std::string(60, 'x'));
  TValCampo x;
  EXPECT_FALSE(otra.Retorna_Val_Campo_Global2(9999, x, p));

  DString nombre;
  otra.Nom__Elemento(nombre);
  std::string s(nombre.c_str());
  // The tail is 4 characters of number and spaces plus 50 of the name, 54 in all. What comes
  // before it is left unchecked.
  EXPECT_EQ(s.substr(s.size() - 54), " 2  " + std::string(50, 'x'));
  d.nombre = "North ridge\r\nsecond line";
  otra.Nom__Elemento(nombre);
  s = nombre.c_str();
  // Only the first line of the name is used: 4 characters plus the 11 of "North ridge" make 15.
  EXPECT_EQ(s.substr(s.size() - 15), " 2  North ridge");
}

// The straight distance is the haversine on the 6371 km sphere.
TEST(TTramoTrackLand, StraightDistanceIsTheHaversine) {
  struct Case {
    double este, norte;
  } casos[] = {{0, 0}, {1000, 0}, {0, 25000}, {-70000, 120000}, {300000, -450000}};
  for (const Case& c : casos) {
    auto t_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& t = *t_propio;
    Pon_Punto(t, 0, 0, 1000, 0, 0);
    // The stored distance is 1 m in every case, so the straight distance can only come from the
    // coordinates.
    Pon_Punto(t, c.este, c.norte, 900, 100, 1);
    TTramoTrackLand e(t, 0, 1, 1);
    // The expected value starts from the stored integer coordinates, so their rounding affects
    // both sides and the tolerance can be as small as 1e-6 m.
    auto rad = [](int32_t v) { return TPuntoCoord::Decodifica(v) * M_PI / 180; };
    double f1 = rad(volgps_prueba::Punto(t, 0).coord.lat), l1 = rad(volgps_prueba::Punto(t, 0).coord.lon);
    double f2 = rad(volgps_prueba::Punto(t, 1).coord.lat), l2 = rad(volgps_prueba::Punto(t, 1).coord.lon);
    double h = std::pow(std::sin((f2 - f1) / 2), 2) +
               std::cos(f1) * std::cos(f2) * std::pow(std::sin((l2 - l1) / 2), 2);
    EXPECT_NEAR(e.DistRecta, 2 * 6371000 * std::asin(std::sqrt(h)), 1e-6) << c.este << " " << c.norte;
  }
}

// Edits go to the first point's segment data; the first stage without one edits its track;
// a later stage without one refuses. The copy is a new track of the stage's points.
TEST(TTramoTrackLand, EditsCopyExtentAndWaypoint) {
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  Subida(t);
  volgps_prueba::nombre(t) = "/tmp/vuelo.igc";
  TTramoTrackLand primera(t, 0, 4, 1), otra(t, 5, 9, 2);
  DString error;
  TValCampo v;
  v.numero = 5;
  EXPECT_FALSE(otra.Modifica_Campo_Global2(160, v, error));
  EXPECT_EQ(primera.Modifica_Campo_Global2(113, v, error), volgps_prueba::Modifica_Campo_Global2(t, 113, v, error));

  // Called for its effect: point 5 now has segment data, and the edit of field 160 refused above
  // is accepted below.
  volgps_prueba::Punto(t, 5).Tramo();
  struct Case {
    TEnumCampo campo;
    double numero;
    const char* texto;
    bool ok;
  } casos[] = {{160, 12.7, "", true},   {175, -3, "", true},         {172, 2.5, "", true},
               {169, 4278190335.0, "", true}, {113, 0, "Col du Pré", true}, {9999, 1, "", false}};
  for (const Case& c : casos) {
    TValCampo e;
    e.numero = c.numero;
    e.texto = c.texto;
    EXPECT_EQ(otra.Modifica_Campo_Global2(c.campo, e, error), c.ok) << c.campo;
  }
  TDatosTramoTrack& d = *volgps_prueba::Punto(t, 5).tramo;
  // The width is a whole number, so 12.7 is cut to 12 and not rounded to 13. The colour 4278190335
  // is 0xFF0000FF.
  EXPECT_EQ(d.ancho_pixels, 12);
  EXPECT_EQ(d.estilo, -3);
  EXPECT_EQ(d.ancho_metros, 2.5f);
  EXPECT_EQ(d.color.color, 0xFF0000FFu);
  EXPECT_STREQ(d.nombre.c_str(), "Col du Pré");

  TRectCoord r;
  EXPECT_TRUE(otra.Incre_Extremos(r));
  TTramoTrack sin_track(nullptr, TRAMO_ETAPA);
  TRectCoord r2;
  EXPECT_FALSE(sin_track.Incre_Extremos(r2));

  TBaliza b;
  otra.Exporta_a_WPT(b);
  EXPECT_EQ(b.posicion, volgps_prueba::Punto(t, 5).coord);
  // The altitude has its own check, which does not depend on what the comparison of coordinates
  // covers.
  EXPECT_EQ(b.posicion.altura, volgps_prueba::Punto(t, 5).coord.altura);

  std::unique_ptr<TElementoGPS> copia(otra.CreaElementoToCopy(""));
  auto* c = Como_Track(copia.get());
  ASSERT_NE(c, nullptr);
  // Both ends belong to the stage, so 5..9 gives five points.
  ASSERT_EQ(volgps_prueba::NumeroPuntos(*c), 5);
  EXPECT_EQ(volgps_prueba::Padre(*c), nullptr);
  EXPECT_EQ(volgps_prueba::Punto((*c), 0).coord, volgps_prueba::Punto(t, 5).coord);
  EXPECT_NE(volgps_prueba::flags(*c) & FLAG_ELEM_GUARDAR_COMO, 0);
  DString nombre;
  otra.Nom__Elemento(nombre);
  EXPECT_EQ(std::string(volgps_prueba::nombre(*c).nom_fitx_sinext().c_str()), std::string("vuelo ") + nombre.c_str());
}

TEST(TListaTtramosVol, TotalsWaypointsAndTimeSteps) {
  auto t_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& t = *t_propio;
  Subida(t);
  TListaTtramosVol lista;
  struct Datos {
    int ini, fin;
    double derecha, radio;
  } termicas[] = {{0, 2, 0.25, 30}, {3, 4, 1, 40}, {7, 9, 0, 50}};
  for (const Datos& d : termicas) {
    auto* th = new TTermica(&t);
    th->PuntoIni = d.ini;
    th->PuntoFin = d.fin;
    th->Duracion = 10.0 * (d.fin - d.ini);
    th->FraccionDerecha = d.derecha;
    th->FraccionIzquierda = 1 - d.derecha;
    th->RadioMedio = d.radio;
    th->PosIni = volgps_prueba::Punto(t, d.ini).coord;
    lista.Anyade(*th);
  }
  // Inserted at index 2, which keeps the list in track order: 0-2, 3-4, 5-6, 7-9. The stage counts
  // as a segment but not in the thermal totals.
  lista.Anyade(*new TTramoTrackLand(t, 5, 6, 1), 2);
  EXPECT_EQ(lista.NumeroTermicas(), 3);
  EXPECT_DOUBLE_EQ(lista.TiempoTotal_Termica(), 50);
  EXPECT_DOUBLE_EQ(lista.TiempoTotal_Termica_Derecha(), 5 + 10);
  EXPECT_DOUBLE_EQ(lista.TiempoTotal_Termica_Izquierda(), 15 + 0 + 20);
  // Each radius is weighted by its duration: (600 + 400 + 1000) / 50 = 40.
  EXPECT_DOUBLE_EQ(lista.RadioMedio_Termicas(), (30 * 20 + 40 * 10 + 50 * 20) / 50.0);
  EXPECT_EQ(lista.TramoPuntoTrack(4), 1);
  EXPECT_EQ(lista.TramoPuntoTrack(6), 2);
  EXPECT_EQ(lista.TramoPuntoTrack(10), -1);

  // th3 is taken: the thermals get th1, th4 and th6.
  TBalizasBase wpts(TIPO_OBJ_BALIZAS, nullptr);
  auto* ocupada = new TBaliza(&wpts);
  ocupada->SetSubString(0, "th3");
  wpts.Anyade(*ocupada);
  lista.Calcula_Balizas_Termicas(wpts);
  ASSERT_EQ(wpts.Numero(), 4);
  EXPECT_STREQ(wpts[1].Nombre(), "th1");
  EXPECT_STREQ(wpts[2].Nombre(), "th4");
  EXPECT_STREQ(wpts[3].Nombre(), "th6");
  // Entry 0 is the waypoint already there, so entry 2 belongs to the second thermal, which starts
  // at point 3.
  EXPECT_EQ(wpts[2].posicion, volgps_prueba::Punto(t, 3).coord);

  // Time steps between segments: points are 10 s apart from 1.6e9.
  auto hora = [](double s) { return TTempsUTC(TTemps64_UTC(1.6e9 + s)); };
  TTempsUTC h = hora(15);
  // 15 s falls in the first thermal (0 to 20 s), so the jump lands on the start of the second one,
  // at 30 s.
  EXPECT_TRUE(lista.FF_Next(h));
  EXPECT_DOUBLE_EQ(h.Segs1970(), 1.6e9 + 30);
  h = hora(55);  // inside the stage: back to the thermal before it
  EXPECT_TRUE(lista.Rew_Previus(h));
  EXPECT_DOUBLE_EQ(h.Segs1970(), 1.6e9 + 30);
  for (double s : {45.0, 85.0}) {  // between segments; inside the last one
    h = hora(s);
    // A failed jump must leave the time as it was.
    EXPECT_FALSE(lista.FF_Next(h)) << s;
    EXPECT_DOUBLE_EQ(h.Segs1970(), 1.6e9 + s);
  }
  h = hora(5);
  EXPECT_FALSE(lista.Rew_Previus(h));

  TListaTtramosVol corta;
  auto* breve = new TTermica(&t);
  breve->Duracion = 0.5;
  breve->RadioMedio = 40;
  corta.Anyade(*breve);
  // Half a second of thermal time gives a mean of 0 and not the radius of 40.
  EXPECT_EQ(corta.RadioMedio_Termicas(), 0);
}
