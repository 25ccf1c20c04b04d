// Cutting a track at its selected point, a new first point, splitting into pieces and joining
// through the viewer's commands, with the questions answered through the message-box and
// choice seams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/visor/visor_miembros.h"
#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/balizas/balizas.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"
#include "visor_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Each test builds tracks in a fresh viewer, runs a command by its number and checks the
// document's track list, the points and the recorded messages. The commands put their questions to
// two free functions, which can reach a test only through the four variables here. SetUp resets
// those variables and installs the functions, and TearDown removes them. Tests that loop over a
// table delete their tracks at the end of each round, because the expected track counts assume an
// empty document at the start.
std::vector<std::string> mensajes_Cortes;
// The tests use 6 as yes and 7 as no.
int respuesta_Cortes = 6;
// Index of the option taken in the choice question, with a negative value standing for a cancelled
// question. For the split command 0 cuts at interruptions and 1 cuts by number of points; for the
// join 1 means time order.
int eleccion = 0;
int preguntas_radios = 0;

// The text is stored before answering, so the size of the list is the number of boxes shown. A
// null text is stored as an empty string, since a std::string cannot be built from null.
int Mensaje_Cortes(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  mensajes_Cortes.push_back(texto ? texto : "");
  return respuesta_Cortes;
}

// The call is counted before the cancel check, so a cancelled question still counts as asked. On
// cancel elegido is left untouched.
bool Radios_Cortes(const Vector<DString>&, int& elegido, const char*, const char*) {
  preguntas_radios++;
  if (eleccion < 0) return false;
  elegido = eleccion;
  return true;
}

struct Cortes : ::testing::Test {
  visor_prueba::Visor v;

  void SetUp() override {
    mensajes_Cortes.clear();
    respuesta_Cortes = 6;
    eleccion = 0;
    preguntas_radios = 0;
    SetCallbackProcesosLentos(nullptr, Mensaje_Cortes, nullptr);
    Enlaza_Pregunta_Radios(Radios_Cortes);
  }
  // This runs before the viewer member is destroyed, so the viewer's own teardown can no longer
  // reach the two functions above.
  void TearDown() override {
    Enlaza_Pregunta_Radios(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  }
  // n points a minute apart going east, named as a file.
  TVolGPS& Track(int n, const char* nombre, double t0 = 1.7e9) {
    // The track is created with new and handed to the document, and no test deletes it directly.
    // The returned reference must not be used once Elimina_Objeto or a join has taken the track
    // out.
    TVolGPS* t = new TVolGPS(nullptr);
    for (int i = 0; i < n; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(2.0 + 0.001 * i, 41.0, 100);
      q.tiempo.segs = t0 + 60.0 * i;
      q.SetAltura(100);
      t->Anyade_Punto_cp(q, -1, false);
    }
    t->nombre = nombre;
    t->recalcular = true;
    t->Recalculate(true, false);
    EXPECT_TRUE(v.datos.Anyade_Objeto(*t));
    return *t;
  }
  // The index is stored without a range check, which lets a test select a point that does not
  // exist, such as 10 or -1 on a track of ten points.
  void Selecciona(TVolGPS& t, int punto) {
    v.datos.SetElemSelect(&t);
    // The point as a click on the track chooses it.
    v.escritorio.indice_seleccionado = punto;
  }
  // The stored longitude is an integer, so two points can be compared exactly, with no tolerance.
  int32_t Lon(const TVolGPS& t, int i) { return t[i].coord.lon; }
  static double X_Utm(const TPuntoCoord& c) {
    TPuntoUTM u;
    c.A_UTM(u, -1);
    return u.x;
  }
};

// The cut point belongs to both pieces. With ten points cut at index 4 the first keeps 0 to 4,
// five points, and the second gets 4 to 9, six points, so the total is eleven.
TEST_F(Cortes, CuttingAtAPointEndsTheFirstAndStartsTheSecondThere) {
  TVolGPS& t = Track(10, "/data/flight.gpx");
  Selecciona(t, 4);
  v.escritorio.Ejecuta_Comanda(Command_Popup_Vuelos_Cortar_Aqui_Tracks, false, nullptr, -1);
  ASSERT_EQ(v.datos.vuelos.Numero(), 2);
  TVolGPS& b = *v.datos.vuelos.Vuelo(1);
  EXPECT_EQ(t.NumeroPuntos(), 5);
  EXPECT_EQ(b.NumeroPuntos(), 6);
  EXPECT_EQ(Lon(t, 4), Lon(b, 0));
  EXPECT_DOUBLE_EQ(t[4].tiempo.segs, b[0].tiempo.segs);
  EXPECT_STREQ(b.nombre.c_str(), "/data/flight split.gpx");
  EXPECT_STREQ(t.nombre.c_str(), "/data/flight.gpx");
  EXPECT_TRUE(mensajes_Cortes.empty());
}

// Cutting at index 6 leaves points 0 to 6, seven of them, and gives 6 to 9, four of them, to the
// new track. The edit set must be gone afterwards: one still holding the ten original points could
// put them back when the drawing is finished.
TEST_F(Cortes, CuttingTheTrackBeingDrawnEndsTheDrawingFirst) {
  TVolGPS& t = Track(10, "/data/drawn.trk");
  ASSERT_TRUE(visor_prueba::Edita_Track(v.visor, &t, 2));
  Selecciona(t, 6);
  v.escritorio.Ejecuta_Comanda(Command_Popup_Vuelos_Cortar_Aqui_Tracks, false, nullptr, -1);
  EXPECT_EQ(v.escritorio.estado, 0);
  EXPECT_FALSE(v.escritorio.polilineas_editando);
  ASSERT_EQ(v.datos.vuelos.Numero(), 2);
  EXPECT_EQ(t.NumeroPuntos(), 7);
  EXPECT_EQ(v.datos.vuelos.Vuelo(1)->NumeroPuntos(), 4);
  // Drawing it again sees only its own points.
  ASSERT_TRUE(visor_prueba::Edita_Track(v.visor, &t, 0));
  ASSERT_TRUE(v.escritorio.polilineas_editando->Linea_Actual());
  EXPECT_EQ(v.escritorio.polilineas_editando->Linea_Actual()->Numero_Puntos(), 7);
  v.escritorio.Finaliza_Edit_Track();
  EXPECT_EQ(t.NumeroPuntos(), 7);
}

// Ten points have indices 0 to 9, so 10 is just past the end and -1 is before the start. The other
// rows have a valid point and are refused only because the track is read-only.
TEST_F(Cortes, AReadOnlyTrackOrAMissingPointIsLeftAsItIs) {
  struct Caso {
    int comanda;
    bool solo_lectura;
    int punto;
  } casos[] = {{2212, true, 4}, {2219, true, 4}, {2205, true, 4}, {2212, false, 10}, {2219, false, -1}};
  for (const Caso& c : casos) {
    TVolGPS& t = Track(10, "/data/ro.trk");
    if (c.solo_lectura) t.flags |= FLAG_ELEM_SOLO_LECTURA;
    Selecciona(t, c.punto);
    // Without its point the item is greyed, saying why.
    DString motivo;
    // Only a bad index disables the item. The read-only rows expect false here, so for them the
    // refusal has to come from the command itself.
    EXPECT_EQ(v.escritorio.Motivo_Desactivada((TComandasVarnoxis)c.comanda, motivo),
              c.comanda != Command_Popup_Vuelos_Separar && (c.punto < 0 || c.punto >= 10))
        << c.comanda;
    const double t0 = t[0].tiempo.segs;
    v.escritorio.Ejecuta_Comanda_Obj(c.comanda, &t, false, nullptr, -1);
    EXPECT_EQ(v.datos.vuelos.Numero(), 1) << c.comanda;
    EXPECT_EQ(t.NumeroPuntos(), 10) << c.comanda;
    EXPECT_EQ(t[0].tiempo.segs, t0) << c.comanda;
    // A refused command must stop before it asks how to split.
    EXPECT_EQ(preguntas_radios, 0) << c.comanda;
    v.escritorio.Elimina_Objeto(t, false);
  }
  EXPECT_TRUE(mensajes_Cortes.empty());
}

// Tipo_Firma gives 0 for no signature, 1 for the program's own and 2 for another recorder's. In
// the foreign rows answer 6 leads to 0, while 7 keeps the single track and its 2. The
// own-signature rows carry answer 7 to show that it is not consulted: the command goes ahead with
// no message, ending with 1 on both pieces for 2212 and with 0 for 2219.
TEST_F(Cortes, ASignedFlightIsCutOrRestartedOnlyAsTheSignatureAllows) {
  // Another recorder's signature is lost only when the user lets it go; the program's own is
  // renewed without asking.
  struct Caso {
    int comanda;
    bool propia;
    int respuesta;
    int preguntas;
    int tracks;
    int firma;  // of the (first) track afterwards
  } casos[] = {
      {2212, false, 6, 1, 2, 0}, {2212, false, 7, 1, 1, 2}, {2212, true, 7, 0, 2, 1},
      {2219, false, 6, 1, 1, 0}, {2219, false, 7, 1, 1, 2}, {2219, true, 7, 0, 1, 0},
  };
  for (const Caso& c : casos) {
    mensajes_Cortes.clear();
    respuesta_Cortes = c.respuesta;
    TVolGPS& t = Track(10, "/data/flight.igc");
    if (c.propia) {
      t.Firma_Vuelo_Varnoxis();
    } else {
      // A foreign signature is imitated by setting these two fields directly, and the assertion
      // below confirms that they read as type 2.
      t.vuelo_firmado = true;
      t.firma_ajena = "GXYZ0123";
    }
    ASSERT_EQ(t.Tipo_Firma(), c.propia ? 1 : 2);
    Selecciona(t, 4);
    v.escritorio.Ejecuta_Comanda(c.comanda, false, nullptr, -1);
    EXPECT_EQ((int)mensajes_Cortes.size(), c.preguntas) << c.comanda << " " << c.propia;
    EXPECT_EQ(v.datos.vuelos.Numero(), c.tracks) << c.comanda << " " << c.propia;
    EXPECT_EQ(t.Tipo_Firma(), c.firma) << c.comanda << " " << c.propia << " " << c.respuesta;
    if (c.tracks == 2) EXPECT_EQ(v.datos.vuelos.Vuelo(1)->Tipo_Firma(), c.firma) << c.comanda;
    while (v.datos.vuelos.Numero() > 0) v.escritorio.Elimina_Objeto(*v.datos.vuelos.Vuelo(0), false);
  }
}

// Starting at index 2 turns the order 0 1 2 3 4 5 into 2 3 4 5 0 1, so the old first point ends up
// at index 4.
TEST_F(Cortes, StartingHereRotatesThePoints) {
  TVolGPS& t = Track(6, "/data/loop.trk");
  const int32_t lon2 = Lon(t, 2), lon0 = Lon(t, 0);
  // Cleared beforehand so that the last check can pass only if the command itself marks the track
  // as modified.
  t.flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
  Selecciona(t, 2);
  v.escritorio.Ejecuta_Comanda(Command_Popup_Vuelos_Empezar_Aqui, false, nullptr, -1);
  ASSERT_EQ(t.NumeroPuntos(), 6);
  EXPECT_EQ(Lon(t, 0), lon2);
  EXPECT_EQ(Lon(t, 4), lon0);
  EXPECT_TRUE(t.Modificado());
}

// Neighbouring pieces share their boundary point. 300 points in pieces of 250 give 0 to 249 and
// 249 to 299, which is 250 and 51; 499 points give exactly 250 and 250. Small, unreadable or empty
// input counts as 250. A track shorter than the piece size gives no pieces, while one of exactly
// that size gives one.
TEST_F(Cortes, SplittingIntoPiecesUsesAtLeast250Points) {
  std::string entrada;
  v.escritorio.fn_Execute_Dialog_Input = [](void* ctx, const char*, const char*, DString& texto) {
    texto = static_cast<std::string*>(ctx)->c_str();
    return true;
  };
  // The dialog function captures nothing and reads its answer through this pointer, so changing
  // entrada in the loop changes the next answer.
  v.escritorio.ctx_Execute_Dialog_Input = &entrada;
  struct Caso {
    int puntos;
    const char* entrada;
    std::vector<int> piezas;
  } casos[] = {
      {300, "10", {250, 51}}, {300, "abc", {250, 51}}, {300, "", {250, 51}},
      {200, "250", {}},       {300, "300", {300}},     {499, "250", {250, 250}},
  };
  eleccion = 1;
  for (const Caso& c : casos) {
    entrada = c.entrada;
    mensajes_Cortes.clear();
    TVolGPS& t = Track(c.puntos, "/data/long.trk");
    v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Separar, &t, false, nullptr, -1);
    std::vector<int> piezas;
    // Counting starts at 1 because the split track itself stays in the document at index 0.
    for (int i = 1; i < v.datos.vuelos.Numero(); i++) piezas.push_back(v.datos.vuelos.Vuelo(i)->NumeroPuntos());
    EXPECT_EQ(piezas, c.piezas) << c.puntos << " " << c.entrada;
    EXPECT_EQ(t.NumeroPuntos(), c.puntos);
    EXPECT_EQ(mensajes_Cortes.size(), 1u);  // the closing notice, pieces or not
    while (v.datos.vuelos.Numero() > 0) v.escritorio.Elimina_Objeto(*v.datos.vuelos.Vuelo(0), false);
  }
}

// The points are a minute apart, which does not count as an interruption, so the command only
// shows a notice. Cancelling the choice ends it earlier, without even that notice.
TEST_F(Cortes, SplittingAtInterruptionsNeedsOneAndAConfirmation) {
  TVolGPS& t = Track(10, "/data/one.trk");
  eleccion = 0;
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Separar, &t, false, nullptr, -1);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_EQ(mensajes_Cortes.size(), 1u);  // no interruption
  eleccion = -1;                   // the choice cancelled
  mensajes_Cortes.clear();
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Separar, &t, false, nullptr, -1);
  EXPECT_TRUE(mensajes_Cortes.empty());
}

TEST_F(Cortes, JoiningRefusesAVisibleReadOnlyTrackAndTooFewTracks) {
  TVolGPS& a = Track(5, "/data/a.trk", 1.7e9);
  TVolGPS& b = Track(5, "/data/b.trk", 1.7e9 + 1000);
  b.flags |= FLAG_ELEM_SOLO_LECTURA;
  v.escritorio.Ejecuta_Comanda(Command_Vuelos_Unir, false, nullptr, -1);
  // The read-only refusal comes before the order question, with a single message and both tracks
  // kept.
  EXPECT_EQ(preguntas_radios, 0);
  EXPECT_EQ(mensajes_Cortes.size(), 1u);
  EXPECT_EQ(v.datos.vuelos.Numero(), 2);
  // One visible track: the order is asked all the same, then the join fails.
  b.flags &= (uint8_t)~(FLAG_ELEM_SOLO_LECTURA | FLAG_ELEM_VISIBLE);
  mensajes_Cortes.clear();
  eleccion = 1;
  v.escritorio.Ejecuta_Comanda(Command_Vuelos_Unir, false, nullptr, -1);
  EXPECT_EQ(preguntas_radios, 1);
  EXPECT_EQ(mensajes_Cortes.size(), 1u);
  EXPECT_EQ(a.NumeroPuntos(), 5);
  // Both visible: joined by time into the first, which gets "_unified"; the joined-in track,
  // its save offers answered no, leaves the document.
  b.flags |= FLAG_ELEM_VISIBLE;
  respuesta_Cortes = 7;
  v.escritorio.Ejecuta_Comanda(Command_Vuelos_Unir, false, nullptr, -1);
  ASSERT_EQ(v.datos.vuelos.Numero(), 1);
  // Track a covers 0 to 240 seconds and b starts at 1000, so the join simply holds 5 + 5 points.
  // From here on only a may be used, as b has left the document.
  EXPECT_EQ(a.NumeroPuntos(), 10);
  EXPECT_STREQ(a.nombre.c_str(), "/data/a_unified.trk");
}

TEST_F(Cortes, TheOffsetMovesTheTrackByWhatTheDialogGives) {
  TVolGPS& t = Track(3, "/data/shift.trk");
  struct Pedido {
    std::string titulo;
    // Starts as true so that finding false later proves the dialog function was called and given
    // that value.
    bool baro = true;
  } pedido;
  v.escritorio.ctx_GUI = &pedido;
  v.escritorio.fn_Offset_Track = [](void* ctx, vector2D& d, float& dz, float&, TDifTemps& dt, const char* titulo, bool,
                                    bool baro, bool, bool) {
    static_cast<Pedido*>(ctx)->titulo = titulo;
    static_cast<Pedido*>(ctx)->baro = baro;
    d = vector2D(100, 0);
    dz = 10;
    dt.segs = 60;
    return true;
  };
  const double t0 = t[0].tiempo.segs, x0 = X_Utm(t[0].coord);
  const float z0 = t[0].Altura();
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Desplazar, &t, false, nullptr, -1);
  EXPECT_FALSE(pedido.titulo.empty());
  EXPECT_FALSE(pedido.baro);  // a track without barometric altitudes
  EXPECT_NEAR(X_Utm(t[0].coord), x0 + 100, 0.5);
  EXPECT_DOUBLE_EQ(t[0].tiempo.segs, t0 + 60);
  EXPECT_FLOAT_EQ(t[0].Altura(), z0 + 10);
  // A read-only track is not offered the dialog.
  pedido.titulo.clear();
  t.flags |= FLAG_ELEM_SOLO_LECTURA;
  // This is a different offset command from the one above, run on the same track. The title was
  // emptied first, so its staying empty shows that the dialog was not reached.
  v.escritorio.Ejecuta_Comanda_Obj(Command_EditPol_Popup_Desplazar, &t, false, nullptr, -1);
  EXPECT_TRUE(pedido.titulo.empty());
  EXPECT_DOUBLE_EQ(t[0].tiempo.segs, t0 + 60);
}

TEST_F(Cortes, PolylinesBecomeNumberedTracksAndAPointAWaypoint) {
  TCjtoPolilineasCoords cjto(nullptr);
  v.escritorio.polilineas_editando = &cjto;
  TPolilineaCoords* l = new TPolilineaCoords(&cjto);
  for (int i = 0; i < 3; i++) l->Anyade_Punto(vista_prueba::Grados(2.0 + 0.01 * i, 41.0, 0));
  cjto.Anyade_Linea(*l);
  cjto.linea_select = 0;
  // The number is read before exporting because each export uses up one: the two tracks are named
  // with n and n + 1.
  const int n = visor_prueba::Ntr();
  v.escritorio.Ejecuta_Comanda_Obj(Command_EditPol_Popup_Exportar_Lineas_a_Track, l, false, nullptr, -1);
  // The edit set is assigned again before each export, so every command starts from the same set
  // whatever the previous one left in the viewer.
  v.escritorio.polilineas_editando = &cjto;
  v.escritorio.Ejecuta_Comanda_Obj(Command_EditPol_Popup_Exportar_a_Track, l, false, nullptr, -1);
  ASSERT_EQ(v.datos.vuelos.Numero(), 2);
  for (int k = 0; k < 2; k++) {
    TVolGPS& t = *v.datos.vuelos.Vuelo(k);
    EXPECT_EQ(std::string(t.nombre.c_str()), "Track from polyline " + std::to_string(n + k) + ".trk");
    EXPECT_EQ(t.NumeroPuntos(), 3);
    EXPECT_TRUE(t.flags & FLAG_ELEM_GUARDAR_COMO);
  }
  // A point entity goes to the active user waypoint file.
  l->tipo_linea = TIPO_LINEA_PUNTO;
  l->nombre = "CRUCE";
  TBalizas* f = v.datos.BalizasUserA(false);
  ASSERT_NE(f, nullptr);
  const int antes = f->Numero();
  v.escritorio.polilineas_editando = &cjto;
  v.escritorio.Ejecuta_Comanda_Obj(Command_EditPol_Popup_Exportar_Lineas_a_Track, l, false, nullptr, -1);
  EXPECT_EQ(v.datos.vuelos.Numero(), 2);
  ASSERT_EQ(f->Numero(), antes + 1);
  EXPECT_STREQ((*f)[f->Numero() - 1].Nombre(), "CRUCE");
  // cjto is a local that dies before the viewer does, so the viewer must not keep pointing to it.
  v.escritorio.polilineas_editando = nullptr;
}

TEST_F(Cortes, AFolderOfTracksAndWaypointsGoesIntoAPolylineSet) {
  varno_test::TempDir dir;
  TVolGPS& t = Track(4, dir.file("ida.trk").c_str());
  DString error;
  ASSERT_TRUE(t.GravateComo(t.nombre, error, nullptr, nullptr)) << error.c_str();
  TBalizas w(nullptr);
  for (int i = 0; i < 2; i++) {
    TBaliza* b = new TBaliza(&w);
    b->posicion = vista_prueba::Grados(2.1 + 0.01 * i, 41.1, 0);
    b->SetSubString(TBaliza::TXT_NOMBRE, i ? "CIMA" : "BASE");
    w.balizas.Anyade(*b);
  }
  w.nombre = dir.file("puntos.wpt").c_str();
  ASSERT_TRUE(w.GravateComo(w.nombre, error, nullptr, nullptr)) << error.c_str();
  // A file with another extension must add neither a line nor a monitor step.
  varno_test::WriteFile(dir.file("otro.txt"), "not read");
  struct Caso {
    bool tracks, waypoints, cancela;
    bool respuesta;
    int lineas, puntos;
  } casos[] = {{true, true, false, true, 1, 2}, {true, false, false, true, 1, 0}, {false, true, false, true, 0, 2},
               {true, true, true, false, -1, -1}};
  // The set and the monitor are new in each round, so the counts start from zero. The -1 values of
  // the cancelled row are not compared, as that round ends once the false result is checked.
  for (const Caso& c : casos) {
    TCjtoPolilineasCoords cjto(nullptr);
    // The user cancels while the first file is read.
    struct Monitor : TMonitorProc {
      bool cancela = false;
      bool Incre(int n) override {
        // Cancelling before the call to the base class means that the base already sees the
        // cancelled state in this same step.
        if (cancela) Cancelar();
        return TMonitorProc::Incre(n);
      }
    } monitor;
    monitor.cancela = c.cancela;
    EXPECT_EQ(visor_prueba::Anyadir_DirTracks_Mapa(v.visor, TStringNomFitx(dir.path().c_str()), cjto, &monitor,
                                                   c.tracks, c.waypoints),
              c.respuesta);
    if (!c.respuesta) continue;
    int lineas = 0, puntos = 0;
    std::string nombres;
    for (int i = 0; i < cjto.Numero(); i++) {
      if (!cjto.lineas.Existe(i)) continue;
      // A waypoint arrives as a point entity and the track as a line of four points. A line of any
      // other length is not counted, so a track that lost points would fail the check on lineas.
      if (cjto.lineas[i].tipo_linea == TIPO_LINEA_PUNTO) puntos++, nombres += std::string(cjto.lineas[i].nombre.c_str()) + " ";
      else if (cjto.lineas[i].Numero_Puntos() == 4) lineas++;
    }
    // A point takes its waypoint's name, not the waypoint's packed texts.
    if (c.puntos) EXPECT_EQ(nombres, "BASE CIMA ");
    EXPECT_EQ(lineas, c.lineas) << c.tracks << c.waypoints;
    EXPECT_EQ(puntos, c.puntos) << c.tracks << c.waypoints;
    // The monitor advances once per file read, not per element: both kinds give 1 + 1 = 2, and the
    // two waypoints alone give 1 because they share a file.
    EXPECT_EQ((int)monitor.npasos, c.lineas + (c.puntos ? 1 : 0));
  }
}

}  // namespace
