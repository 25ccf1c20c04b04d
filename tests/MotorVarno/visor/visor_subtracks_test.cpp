// Parts of tracks through the viewer's commands: the marked stretch by time and by distance,
// its deletion, segment joins, and the wind and turning calculations of a flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/visor/visor_miembros.h"

namespace {

// Globals, because the plain function below that fills them has no access to the fixture. They
// outlive a test, so SetUp clears them.
std::vector<std::string> mensajes_Subtracks;
int respuesta_Subtracks = 6;

// Answers the program's questions in place of a dialog: it keeps the text, a null one as empty,
// and returns whatever respuesta_Subtracks holds, 6 for yes or 7 for no.
int Mensaje_Subtracks(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  mensajes_Subtracks.push_back(texto ? texto : "");
  return respuesta_Subtracks;
}

// Base time in seconds. Fix i of a timed track is at kT0 + 60 * i, so point 3 is at kT0 + 180.
const double kT0 = 1.7e9;

struct Subtracks : ::testing::Test {
  visor_prueba::VisorUtm v;

  void SetUp() override {
    mensajes_Subtracks.clear();
    respuesta_Subtracks = 6;
    SetCallbackProcesosLentos(nullptr, Mensaje_Subtracks, nullptr);
  }
  // The callback is global, so it is removed here; otherwise later tests would still send their
  // messages to this file's recorder.
  void TearDown() override { SetCallbackProcesosLentos(nullptr, nullptr, nullptr); }

  // Points 100 m apart going north; with times one a minute, else none.
  TVolGPS& Recta(int n, bool con_tiempos) {
    TVolGPS* t = new TVolGPS(nullptr);
    t->nombre = TStringNomFitx("/tmp/recta.TRK");
    for (int i = 0; i < n; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Utm(430000, 4580000 + 100 * i);
      // A point left without a time keeps its default. A whole track of them comes out of
      // Recalculate with sin_fecha set, which is what makes the marks go by distance.
      if (con_tiempos) q.tiempo.segs = kT0 + 60 * i;
      t->Anyade_Punto_cp(q);
    }
    t->Recalculate(true, false);
    EXPECT_TRUE(v.datos.Anyade_Objeto(*t));
    // Starts the track as unmodified, so that a later Modificado() can only come from the command
    // under test.
    t->flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
    return *t;
  }
  bool Comanda(TComandasVarnoxis c, TElementoGPS* e) { return v.escritorio.Ejecuta_Comanda_Obj(c, e, false, "", -1); }
  // The stretch's ends at two selected points of the track.
  void Marca(TVolGPS& t, int inicio, int fin) {
    v.datos.SetElemSelect(&t);
    // The mark commands take their point from indice_seleccionado, so it has to be set before each
    // of the two calls.
    v.escritorio.indice_seleccionado = inicio;
    Comanda(Command_Popup_Vuelos_Subtrak_Inicio, &t);
    v.escritorio.indice_seleccionado = fin;
    Comanda(Command_Popup_Vuelos_Subtrak_Final, &t);
  }
};

TEST_F(Subtracks, TheEndsComeFromTheSelectedPointsByTimeOrByDistanceInEitherOrder) {
  struct Caso {
    bool con_tiempos;
    int inicio, fin;
  } casos[] = {{true, 1, 3}, {true, 3, 1}, {false, 1, 3}, {false, 3, 1}};
  // Marking 3 and then 1 must give the same ordered stretch as 1 and then 3: times kT0 + 60 to kT0
  // + 180, or distances 100 to 300 m.
  for (const Caso& c : casos) {
    TVolGPS& t = Recta(6, c.con_tiempos);
    ASSERT_EQ(t.sin_fecha, !c.con_tiempos);
    Marca(t, c.inicio, c.fin);
    const TIntervalSubtrack& iv = v.escritorio.intervalo_subtrack;
    EXPECT_EQ(iv.por_distancia, !c.con_tiempos);
    if (c.con_tiempos) {
      EXPECT_DOUBLE_EQ(iv.inicio, kT0 + 60);
      EXPECT_DOUBLE_EQ(iv.fin, kT0 + 180);
    } else {
      EXPECT_NEAR(iv.distancia_inicio, 100, 0.5);
      EXPECT_NEAR(iv.distancia_fin, 300, 0.5);
    }
    int desde, hasta;
    // Both ends are included: the stretch covers points 1, 2 and 3.
    EXPECT_TRUE(t.Intervalo_a_Punts(iv, desde, hasta));
    EXPECT_EQ(desde, 1);
    EXPECT_EQ(hasta, 3);
    // Closes the track so the next case starts without it; t must not be used after this.
    v.escritorio.CloseFile(t);
  }
}

TEST_F(Subtracks, DeletingTheStretchAsksRemovesItsPointsAndEmptiesIt) {
  TVolGPS& t = Recta(6, false);
  Marca(t, 1, 3);
  respuesta_Subtracks = 7;  // no: nothing changes
  Comanda(Command_Popup_Vuelos_Subtrak_Borrar, &t);
  ASSERT_EQ(mensajes_Subtracks.size(), 1u);
  EXPECT_NE(mensajes_Subtracks[0].find("recta.TRK"), std::string::npos);
  EXPECT_EQ(t.NumeroPuntos(), 6);
  // The refusal left the mark in place, so the same command with a yes now removes points 1 to 3
  // and leaves 3 of the 6.
  respuesta_Subtracks = 6;
  Comanda(Command_Popup_Vuelos_Subtrak_Borrar, &t);
  EXPECT_EQ(t.NumeroPuntos(), 3);
  EXPECT_TRUE(v.escritorio.intervalo_subtrack.Es_NULL());
  EXPECT_TRUE(v.escritorio.intervalo_subtrack.por_distancia);  // the kind stays
  EXPECT_EQ(v.escritorio.intervalo_subtrack.distancia_inicio, -1);
}

TEST_F(Subtracks, ASecondDeletionFindsNothingMarkedAndKeepsPointsWithoutTime) {
  TVolGPS& t = Recta(6, true);
  // This point's time lies outside the marked minutes 1 to 2, so the deletion must leave it: 6 - 2
  // = 4 points.
  t.puntos[5].tiempo.segs = 0;  // a fix without time
  t.Recalculate(true, false);
  Marca(t, 1, 2);
  Comanda(Command_Popup_Vuelos_Subtrak_Borrar, &t);
  ASSERT_EQ(t.NumeroPuntos(), 4);
  // Points 0, 3, 4 and 5 remain, so index 1 is now the old point 3, 300 m from the start.
  EXPECT_NEAR(t.Distancia_Total_Hasta(1), 300, 0.5);  // recalculated after the deletion
  Comanda(Command_Popup_Vuelos_Subtrak_Borrar, &t);
  EXPECT_EQ(t.NumeroPuntos(), 4);
}

// Shared with the file dialog callback, a lambda without captures. It stores the proposed name in
// the first and answers with the second; an empty answer means cancelled.
std::string propuesto, elegido_Subtracks;

TEST_F(Subtracks, SavingTheStretchWritesANewTrackFileAndAddsNothing) {
  varno_test::TempDir dir;
  TVolGPS& t = Recta(6, true);
  Marca(t, 2, 4);
  NomArchivos_SetCallbackFileOpen(
      [](void*, TOpenFileNameVarno& p) {
        propuesto = p.nombre.nom_fitx_ext().c_str();
        p.aceptado = !elegido_Subtracks.empty();
        p.nombre = elegido_Subtracks.c_str();
        return 1;
      },
      nullptr);
  elegido_Subtracks = "";  // cancelled: nothing written
  Comanda(Command_Popup_Vuelos_Subtrak_Guardar, &t);
  // rfind with position 0 only matches at the beginning, so this checks the prefix and leaves the
  // rest of the name free.
  EXPECT_EQ(propuesto.rfind("recta_subtrack", 0), 0u) << propuesto;
  elegido_Subtracks = dir.file("tramo.TRK");
  Comanda(Command_Popup_Vuelos_Subtrak_Guardar, &t);
  NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  TVolGPS leido(nullptr);
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(elegido_Subtracks.c_str()), error, nullptr)) << error.c_str();
  // Points 2, 3 and 4 were written, the first of them at minute 2, that is kT0 + 120.
  EXPECT_EQ(leido.NumeroPuntos(), 3);
  EXPECT_DOUBLE_EQ(leido.puntos[0].tiempo.segs, kT0 + 120);
}

TEST_F(Subtracks, DeletingAPointOfATrackOrPickingOneOnTheMap) {
  TVolGPS& t = Recta(5, true);
  TPuntVol* p = &t.puntos[2];
  for (TComandasVarnoxis c : {Command_Popup_Vuelos_Subtrak_Borrar_Punto, Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista}) {
    const int n = t.NumeroPuntos();
    Comanda(c, p);
    EXPECT_EQ(t.NumeroPuntos(), n - 1) << c;
    EXPECT_TRUE(t.Modificado());
    // The deletion changed the point list, so the pointer is taken again from the track instead of
    // reusing the old one.
    p = &t.puntos[1];
  }
  // Index 2 went first, then index 1, which leaves minutes 0, 3 and 4; index 1 is therefore at 180
  // s.
  EXPECT_DOUBLE_EQ(t.puntos[1].tiempo.segs, kT0 + 180);  // minutes 2 and 1 went
  Comanda(Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista, nullptr);  // no point: the next click picks one
  EXPECT_EQ(v.escritorio.estado, 7);
  v.escritorio.estado = 0;
}

TEST_F(Subtracks, JoiningSegmentsDropsTheBreakAndTheLastHasNoNext) {
  TVolGPS& t = Recta(9, true);
  // A point with a tramo begins a new segment. Breaks at 3 and 6 cut the nine points into 0-2, 3-5
  // and 6-8.
  for (int p : {3, 6}) t.puntos[p].tramo = new TDatosTramoTrack;
  t.Calcula_Tramos();
  ASSERT_EQ(t.tramos->Numero(), 3);
  const int undo = v.datos.Undo().Numero();
  Comanda(Command_Popup_Tramos_Unir_Siguiente, &(*t.tramos)[2]);  // the last: nothing
  EXPECT_EQ(t.tramos->Numero(), 3);
  EXPECT_EQ(v.datos.Undo().Numero(), undo);
  Comanda(Command_Popup_Tramos_Unir_Siguiente, &(*t.tramos)[0]);
  // Joining the first segment with its next removes the break at point 3 and leaves 0-5 and 6-8,
  // so the second one still begins at 6.
  ASSERT_EQ(t.tramos->Numero(), 2);
  EXPECT_EQ(t.puntos[3].tramo, nullptr);
  EXPECT_EQ((*t.tramos)[1].PuntoIni, 6);
  EXPECT_EQ(v.datos.Undo().Numero(), undo + 1);
  EXPECT_TRUE(t.Modificado());
  Comanda(Command_Popup_Tramos_Unir_Anterior, &(*t.tramos)[1]);
  EXPECT_EQ(t.puntos[6].tramo, nullptr);
  // With no breaks left, the list may hold a single segment or none; both are accepted.
  EXPECT_LE(t.tramos->Numero(), 1);
}

std::vector<int> extraidos;

TEST_F(Subtracks, ARouteExtractsTheStretchesOfTheTracksThatFollowIt) {
  Recta(8, true);
  TVolGPS& lejos = Recta(8, true);
  // Moves the second track 10 km east with the same northings and times, so only its distance from
  // the route can exclude it.
  for (int i = 0; i < lejos.NumeroPuntos(); i++) lejos.puntos[i].coord = vista_prueba::Utm(440000, 4580000 + 100 * i);
  TRuta* r = new TRuta(nullptr);
  // The route runs from northing 4580200 to 4580500, which are points 2 and 5 of the near track:
  // four points in all.
  r->Anyade_coord(vista_prueba::Utm(430000, 4580200), "a");
  r->Anyade_coord(vista_prueba::Utm(430000, 4580500), "b");
  ASSERT_TRUE(v.datos.Anyade_Objeto(*r));
  extraidos.clear();
  TEnlacesVisor::Enlaza_Dialogo_Subtrack(nullptr, [](VectorP<TVolGPS>& l) {
    for (int i = 0; i < l.Numero(); i++) extraidos.push_back(l[i].NumeroPuntos());
  });
  Comanda(Command_Popup_Rutas_Subtrak_Tracks_Pant, r);
  TEnlacesVisor::Enlaza_Dialogo_Subtrack(nullptr, nullptr);
  EXPECT_EQ(extraidos, std::vector<int>({4}));  // points 2 to 5 of the near track only
  EXPECT_EQ(v.datos.vuelos.Numero(), 2);
}

TEST_F(Subtracks, CancellingSegmentsKeepsAnUndoEntryOnlyWhenSomethingChanged) {
  TVolGPS& t = Recta(9, true);
  const int undo = v.datos.Undo().Numero();
  Comanda(Command_Popup_Tramos_Cancelar, &t);  // no breaks: nothing to undo
  EXPECT_EQ(v.datos.Undo().Numero(), undo);
  for (int p : {3, 6}) t.puntos[p].tramo = new TDatosTramoTrack;
  t.Calcula_Tramos();
  Comanda(Command_Popup_Tramos_Cancelar, &t);
  EXPECT_EQ(v.datos.Undo().Numero(), undo + 1);
  EXPECT_EQ(t.puntos[3].tramo, nullptr);
  EXPECT_EQ(t.puntos[6].tramo, nullptr);
}

// A glider circling at 12 m/s, a turn in 30 s, one fix a second, drifting in a 5 m/s wind
// from 270 degrees; x east and y north in metres from 40N 0E.
TVolGPS& Vuelo_En_Viento(visor_prueba::VisorUtm& v, bool con_vel_aire) {
  TVolGPS* t = new TVolGPS(nullptr);
  // The turn rate is 2 * pi / 30, about 0.209 rad/s, so the circle's radius is 12 / 0.209, about
  // 57 m. Wind from 270 degrees pushes towards the east, hence the positive drift in x.
  const double aire = 12, giro = 2 * M_PI / 30, viento_este = 5;
  const double m_lat = 111320, m_lon = 111320 * std::cos(40 * M_PI / 180);
  double x = 0, y = 0;
  // 121 fixes cover 120 seconds, four complete turns.
  for (int i = 0; i <= 120; i++) {
    TPuntVol q;
    q.coord = vista_prueba::Grados(x / m_lon, 40 + y / m_lat, 1000);
    q.tiempo.segs = kT0 + i;
    if (con_vel_aire) q.velocidad_aire = (float)aire;
    t->Anyade_Punto_cp(q);
    // Exact step along the arc flown in the air mass, plus the drift.
    const double h0 = giro * i, h1 = giro * (i + 1);
    // Heading is measured clockwise from north, so the north speed is aire * cos(h), whose
    // integral over the second is this difference of sines. Adding straight steps of 12 m instead
    // would distort the circle the wind is estimated from.
    y += aire / giro * (std::sin(h1) - std::sin(h0));
    x += aire / giro * (std::cos(h0) - std::cos(h1)) + viento_este;
  }
  t->Recalculate(true, false);
  EXPECT_TRUE(v.datos.Anyade_Objeto(*t));
  t->flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
  return *t;
}

// The remainder brings the difference within 180 degrees either way, so 359 and 1 are 2 degrees
// apart, not 358.
double Dif_Angulo(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST_F(Subtracks, WindOfACirclingFlightGivesEveryPointTheWindAndAnAirspeed) {
  TVolGPS& t = Vuelo_En_Viento(v, false);
  ASSERT_FALSE(t.Modificado());
  Comanda(Command_Popup_Vuelos_Calcular_Viento, &t);
  for (int i = 0; i < t.NumeroPuntos(); i++) {
    EXPECT_NEAR(t.puntos[i].viento_vel, 5, 1) << i;
    EXPECT_LT(Dif_Angulo(t.puntos[i].viento_dir, 270), 10) << i;
    EXPECT_NEAR(t.puntos[i].velocidad_aire, 12, 1.5) << i;
  }
  for (TEnumCampo c : {4, 8, 9}) EXPECT_GE(t.CamposExtra().Busca(c), 0) << c;
  // The new data are the flight's: closing offers it for saving.
  EXPECT_TRUE(t.Modificado());
  // Static so that the lambda without captures can write to it; it is set to null separately
  // because the initialiser of a static runs only once.
  static TElementoGPS* ofrecido;
  ofrecido = nullptr;
  v.escritorio.fn_Guardar_Todo = [](void*, VectorP<TElementoGPS>& lista, bool) {
    for (int i = 0; i < lista.Numero(); i++)
      if (lista.Existe(i) && lista[i].Tipo() == TIPO_OBJ_TRACK) ofrecido = &lista[i];
    return false;  // cancelled: nothing is written
  };
  EXPECT_FALSE(v.escritorio.GuardarTodo(true));
  EXPECT_EQ(ofrecido, &t);
  v.escritorio.fn_Guardar_Todo = nullptr;
}

TEST_F(Subtracks, WindOfAFlightWithAirspeedsKeepsThemAndFollowsTheEstimate) {
  TVolGPS& t = Vuelo_En_Viento(v, true);
  Comanda(Command_Popup_Vuelos_Calcular_Viento, &t);
  EXPECT_EQ(t.puntos[0].viento_vel, 0);  // no estimate before a turn is held
  const int n = t.NumeroPuntos();
  EXPECT_NEAR(t.puntos[n - 1].viento_vel, 5, 1);
  EXPECT_LT(Dif_Angulo(t.puntos[n - 1].viento_dir, 270), 10);
  // Compared exactly: the airspeeds that came with the track must stay as they were, not be
  // replaced by close estimates.
  for (int i = 0; i < n; i++) ASSERT_EQ(t.puntos[i].velocidad_aire, 12.0f) << i;
  // Field 4 is added when the airspeeds are calculated, as in the test above, but not when the
  // track already had them.
  EXPECT_LT(t.CamposExtra().Busca(4), 0);
  EXPECT_TRUE(t.Modificado());
}

TEST_F(Subtracks, TurningAccelerationsRegisterTheirFieldOnceAndMarkTheFlight) {
  TVolGPS& t = Vuelo_En_Viento(v, false);
  // Filled beforehand so that the check below can show the command empties it.
  t.datos_igc.registro_I = "I013638FXA";
  Comanda(Command_Popup_Vuelos_Calcular_Centrifuga, &t);
  const TEnumCampo campo = BuscaCampoRegistrado("TrkPnt::normal");
  ASSERT_GE(campo, 0);
  EXPECT_GE(t.CamposExtra().Busca(campo), 0);
  EXPECT_EQ(t.datos_igc.registro_I.strlen(), 0);
  EXPECT_TRUE(t.Modificado());
  const int medio = 60;
  ASSERT_NE(t.puntos[medio].extra, nullptr);
  const int k = t.puntos[medio].extra->Busca(campo);
  ASSERT_GE(k, 0);
  const double primero = t.puntos[medio].extra->Entrada(k).numero;
  EXPECT_GE(primero, 0);
  Comanda(Command_Popup_Vuelos_Calcular_Centrifuga, &t);
  EXPECT_EQ(BuscaCampoRegistrado("TrkPnt::normal"), campo);
  // The second run replaces the value in the same entry: still one extra field on the point, with
  // the same number.
  EXPECT_EQ(t.puntos[medio].extra->Numero(), 1);
  EXPECT_DOUBLE_EQ(t.puntos[medio].extra->Entrada(k).numero, primero);
}

}  // namespace
