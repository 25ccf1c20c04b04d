// Editing polylines and tracks on the map through the viewer's pointer rules, on a 2D UTM
// view of 1 pixel per metre centred at (450000, 4600000).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/undo.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "visor_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Drives the viewer's press, move, click and command handlers directly and checks what they leave
// in the edited line set, the track or the undo lists. The fixture joins a viewer to a line set of
// its own: Linea fills that set and makes it the edited one, Pixel turns UTM metres into screen
// positions, and X reads a vertex back. Questions to the user go through a process-wide callback
// that logs the text here and returns a scripted answer, so SetUp resets both the log and the
// answer.
std::vector<std::string> mensajes_Edicion;
int respuesta_Edicion = 6;

// A null text is logged as an empty string, since a std::string must not be built from a null
// pointer; it still counts as one message.
int Mensaje_Edicion(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  mensajes_Edicion.push_back(texto ? texto : "");
  return respuesta_Edicion;
}

struct Edicion : ::testing::Test {
  visor_prueba::Visor v;
  // Declared after the viewer, so it is destroyed first. TearDown clears polilineas_editando for
  // that reason, or the viewer would be left pointing at a dead set.
  TCjtoPolilineasCoords cjto{nullptr};

  void SetUp() override {
    mensajes_Edicion.clear();
    respuesta_Edicion = 6;
    SetCallbackProcesosLentos(nullptr, Mensaje_Edicion, nullptr);
    // Projection first, then centre and scale, then the matrices worked out from them. At scale 1
    // a shift of 6 px reads back as 6 m of easting.
    v.vista.Set_Proyeccion(vista_prueba::Utm31());
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(450000, 4600000), 1.0f);
    v.vista.Calcula_Matrices();
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    v.escritorio.polilineas_editando = nullptr;
  }
  TPointIG Pixel(double x, double y) {
    TPointIG p;
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value and do not compile in a
    // function that has a result.
    EXPECT_TRUE(v.vista.cvar(vista_prueba::Utm(x, y), p));
    return p;
  }
  // A line (or polygon) through UTM points, edited in the viewer.
  TPolilineaCoords& Linea(std::vector<std::pair<double, double>> pts, int tipo = TIPO_LINEA_LINEA) {
    TPolilineaCoords* l = new TPolilineaCoords(&cjto);
    l->tipo_linea = (uint8_t)tipo;
    for (auto& p : pts) l->Anyade_Punto(vista_prueba::Utm(p.first, p.second));
    cjto.Anyade_Linea(*l);
    v.escritorio.polilineas_editando = &cjto;
    return *l;
  }
  void Click(const TPointIG& p, bool agarrado = false) {
    // Press and release at the same place make the distance zero, so the call is a click and not a
    // drag.
    v.escritorio.punto_pulsado = p;
    visor_prueba::Edita_Polilinea_Click(v.visor, p, 0, agarrado);
  }
  // Easting of vertex i in metres. Comparisons allow 1.5 m because clicked positions pass through
  // pixels one metre wide.
  double X(const TPolilineaCoords& l, int i) {
    TPuntoUTM u;
    l.Punto(i).A_UTM(u, -1);
    return u.x;
  }
};

TEST_F(Edicion, AOnePointFreehandStrokeAsksNothingAndChangesNothing) {
  TPolilineaCoords& l = Linea({{449900, 4600000}, {450100, 4600000}});
  v.escritorio.modo_edicion = 3;
  const TPointIG p = Pixel(449900, 4600000);
  visor_prueba::Edita_Polilinea_Pulsa(v.visor, p);
  ASSERT_TRUE(v.escritorio.dibujando_a_mano);
  // The 30 is the sum of both axes, 20 + 10; the straight distance would be about 22. The stroke
  // still has only the point of the press, which cannot replace a stretch of line.
  visor_prueba::Edita_Polilinea_Mueve(v.visor, TPointIG(p.x + 20, p.y + 10), 1);  // 30 px: not yet a new point
  EXPECT_EQ(v.escritorio.puntos_a_mano.Numero(), 1);
  visor_prueba::Fin_Dibujo_A_Mano(v.visor, TPointIG(p.x + 20, p.y + 10));
  EXPECT_TRUE(mensajes_Edicion.empty());
  EXPECT_FALSE(v.escritorio.dibujando_a_mano);
  EXPECT_EQ(l.Numero_Puntos(), 2);
  EXPECT_EQ(v.escritorio.modo_edicion, 3);
  EXPECT_EQ(v.escritorio.undo_lineas.Numero_Undo(), 0);
}

TEST_F(Edicion, AFreehandStrokeAsksAndReplacesThePartBetweenItsEnds) {
  // Answer 6 accepts: vertices 1 to 3 go and four stroke points come in, 4 - 3 + 4 = 5, and
  // freehand stays on. Answer 2 cancels: the four vertices stay and the sub-mode falls back to 0.
  struct Caso {
    int respuesta;
    int puntos;  // of the line afterwards
    int modo;    // sub-mode afterwards
  };
  for (const Caso& c : {Caso{6, 5, 3}, Caso{2, 4, 0}}) {
    SCOPED_TRACE(c.respuesta);
    cjto.lineas.Vacia();
    mensajes_Edicion.clear();
    respuesta_Edicion = c.respuesta;
    TPolilineaCoords& l = Linea({{449800, 4600000}, {449900, 4600000}, {450000, 4600000}, {450100, 4600000}});
    v.escritorio.modo_edicion = 3;
    visor_prueba::Edita_Polilinea_Pulsa(v.visor, Pixel(449900, 4600000));
    // The three moves measure 50 + 50 = 100, 50 and 50 + 100 = 150 px in the sum of both axes, so
    // each adds a point to that of the press. The release falls on the last one and adds none.
    visor_prueba::Edita_Polilinea_Mueve(v.visor, Pixel(449950, 4600050), 1);
    visor_prueba::Edita_Polilinea_Mueve(v.visor, Pixel(450000, 4600050), 1);
    visor_prueba::Edita_Polilinea_Mueve(v.visor, Pixel(450100, 4600000), 1);
    visor_prueba::Fin_Dibujo_A_Mano(v.visor, Pixel(450100, 4600000));
    EXPECT_EQ(mensajes_Edicion.size(), 1u);
    // Vertices 1..3 give way to the stroke's four points.
    EXPECT_EQ(l.Numero_Puntos(), c.puntos);
    EXPECT_EQ(v.escritorio.modo_edicion, c.modo);
    EXPECT_EQ(v.escritorio.puntos_a_mano.Numero(), 0);
  }
}

TEST_F(Edicion, DeletingAPointOfAFramePolygonNeedsFivePoints) {
  for (int n : {4, 5}) {
    SCOPED_TRACE(n);
    cjto.lineas.Vacia();
    std::vector<std::pair<double, double>> pts = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    // The ring is cut to n - 1 corners and closed again with its first point: n = 4 is a triangle,
    // n = 5 a square. Taking a corner from the triangle would leave two distinct corners, which
    // enclose no area.
    pts.resize(n - 1);
    pts.push_back({0, 0});
    for (auto& p : pts) p.first += 449900, p.second += 4599900;
    TPolilineaCoords& l = Linea(pts, TIPO_LINEA_POLIGONO);
    v.escritorio.estado = 16;
    cjto.Selecciona_Vertices(0, 1);
    visor_prueba::Click_Command_EditPol_Borra_Punto(v.visor, nullptr);
    EXPECT_EQ(l.Numero_Puntos(), 4);  // untouched, or one of five gone
    // The undo list is not emptied between rounds, so the round of four, which adds nothing, has
    // to run before the round of five.
    EXPECT_EQ(v.escritorio.undo_lineas.Numero_Undo(), n == 4 ? 0 : 1);
    v.escritorio.estado = 0;
  }
}

TEST_F(Edicion, DeletingPointsAndLines) {
  // Two points: one goes; one point left: the line goes.
  TPolilineaCoords& l = Linea({{449900, 4600000}, {450100, 4600000}});
  cjto.Selecciona_Vertices(0, 1);
  visor_prueba::Click_Command_EditPol_Borra_Punto(v.visor, nullptr);
  ASSERT_EQ(cjto.Numero(), 1);
  EXPECT_EQ(l.Numero_Puntos(), 1);
  EXPECT_EQ(cjto.vertice_select, 0);
  visor_prueba::Click_Command_EditPol_Borra_Punto(v.visor, nullptr);
  EXPECT_EQ(cjto.Numero(), 0);
  // Both deletions come back with two undos.
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  ASSERT_EQ(cjto.Numero(), 1);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  // Read through the set and not through l, because the line l referred to left the set with the
  // second deletion.
  EXPECT_EQ(cjto.lineas[0].Numero_Puntos(), 2);
}

TEST_F(Edicion, AppendInsertAndMoveWithUndoAndRedo) {
  TPolilineaCoords& l = Linea({{449900, 4600000}, {450000, 4600000}});
  cjto.Selecciona_Vertices(0, 1);
  // Sub-mode 1: a click appends at the selected end.
  visor_prueba::Click_Command_EditPol_CrearPolilinea_Anyadir(v.visor);
  ASSERT_EQ(v.escritorio.modo_edicion, 1);
  Click(Pixel(450100, 4600000));
  ASSERT_EQ(l.Numero_Puntos(), 3);
  EXPECT_NEAR(X(l, 2), 450100, 1.5);
  visor_prueba::Click_Command_EditPol_CrearPolilinea_Anyadir(v.visor);
  EXPECT_EQ(v.escritorio.modo_edicion, 0);
  // Sub-mode 2: the move picks the segment, the click inserts into it.
  visor_prueba::Click_Command_EditPol_Insertar_Puntos(v.visor);
  // The pointer is 30 m north of the line at 449950, between vertices 0 and 1, so segment 0 is
  // picked. The new point becomes vertex 1 and the later ones move up, which puts the appended end
  // at index 3.
  visor_prueba::Edita_Polilinea_Mueve(v.visor, Pixel(449950, 4600030), 0);
  EXPECT_EQ(cjto.segmento_insercion[0], 0);
  Click(Pixel(449950, 4600030));
  ASSERT_EQ(l.Numero_Puntos(), 4);
  EXPECT_NEAR(X(l, 1), 449950, 1.5);
  v.escritorio.modo_edicion = 0;
  // A grabbed vertex released 11 px away moves; 10 px away it is a click.
  cjto.Selecciona_Vertices(0, 3);
  const TPointIG p0 = Pixel(450100, 4600000);
  v.escritorio.punto_pulsado = p0;
  // Called directly because Click would set punto_pulsado to the release point and make the
  // distance zero. The distance is the sum of both axes: 5 + 5 = 10 leaves the vertex alone, 6 + 5
  // = 11 moves it 6 m east.
  visor_prueba::Edita_Polilinea_Click(v.visor, TPointIG(p0.x + 5, p0.y + 5), 0, true);
  EXPECT_NEAR(X(l, 3), 450100, 1.5);
  visor_prueba::Edita_Polilinea_Click(v.visor, TPointIG(p0.x + 6, p0.y + 5), 0, true);
  EXPECT_NEAR(X(l, 3), 450106, 1.5);
  // One entry each for the append, the insertion and the move; the release at 10 px left none.
  EXPECT_EQ(v.escritorio.undo_lineas.Numero_Undo(), 3);
  // Undo walks back move, insertion and append (the first through the command list); redo
  // brings the insertion back.
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Edit_Undo, false, nullptr, 0));
  EXPECT_NEAR(X(l, 3), 450100, 1.5);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_EQ(l.Numero_Puntos(), 3);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  // The count goes 4, 3, 2 over the three undos, as undoing the move changes only a position. The
  // redos then bring back the append (3) and the insertion (4).
  EXPECT_EQ(l.Numero_Puntos(), 2);
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Edit_Redo, false, nullptr, 0));
  EXPECT_EQ(l.Numero_Puntos(), 3);
  visor_prueba::Click_Command_Edit_Redo(v.visor);
  EXPECT_EQ(l.Numero_Puntos(), 4);
}

TEST_F(Edicion, AControlClickBesideAPlacedPointEntityPlacesACopy) {
  TPolilineaCoords& l = Linea({{450000, 4600000}}, TIPO_LINEA_PUNTO);
  l.nombre = "Well";
  cjto.Selecciona_Vertices(0, 0);
  // A point entity cannot grow by a second vertex, so a new line with the copied name is added and
  // selected, while l keeps its single point.
  visor_prueba::Anyade_Punto_Edicion(v.visor, Pixel(450050, 4600000));
  ASSERT_EQ(cjto.Numero(), 2);
  EXPECT_EQ(l.Numero_Puntos(), 1);
  EXPECT_STREQ(cjto.lineas[1].nombre.c_str(), "Well");
  EXPECT_NEAR(X(cjto.lineas[1], 0), 450050, 1.5);
  EXPECT_EQ(v.datos.GetElemSelect(), &cjto.lineas[1]);
}

TEST_F(Edicion, DrawingATrackWritesItsPoints) {
  // Without a track to edit, a new one is started already in append mode, so the clicks below need
  // no command first.
  ASSERT_TRUE(visor_prueba::Edita_Track(v.visor, nullptr));
  EXPECT_EQ(v.escritorio.estado, 15);
  EXPECT_EQ(v.escritorio.modo_edicion, 1);
  TVolGPS* t = v.escritorio.editor_track->Track();
  ASSERT_TRUE(t);
  for (double x : {449900.0, 450000.0, 450100.0}) Click(Pixel(x, 4600000));
  EXPECT_EQ(volgps_prueba::puntos(*t).Numero(), 3);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_EQ(volgps_prueba::puntos(*t).Numero(), 2);
  v.escritorio.Finaliza_Edit_Track();
  EXPECT_EQ(v.escritorio.estado, 0);
  EXPECT_FALSE(v.escritorio.polilineas_editando);
  EXPECT_EQ(volgps_prueba::puntos(*t).Numero(), 2);
}

TEST_F(Edicion, RemovingElements) {
  TVolGPS& t = v.Track({{2.4, 41.5}, {2.41, 41.5}});
  // A locked element stays.
  volgps_prueba::bloqueos_lectura(t) = 1;
  EXPECT_FALSE(v.escritorio.Elimina_Objeto(volgps_prueba::Elem(t), false));
  volgps_prueba::bloqueos_lectura(t) = 0;
  // Removing the drawn track ends the drawing; the element undo brings the track back.
  ASSERT_TRUE(visor_prueba::Edita_Track(v.visor, &t));
  const int antes = v.datos.Undo().Numero();
  EXPECT_TRUE(v.escritorio.Elimina_Objeto(volgps_prueba::Elem(t), false));
  EXPECT_EQ(v.escritorio.estado, 0);
  EXPECT_FALSE(v.escritorio.polilineas_editando);
  EXPECT_EQ(v.datos.Undo().Numero(), antes + 1);
  EXPECT_EQ(v.datos.vuelos.Numero(), 0);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  // A line of a set goes with a line undo entry.
  TPolilineaCoords& l = Linea({{449900, 4600000}, {450000, 4600000}});
  EXPECT_TRUE(v.escritorio.Elimina_Objeto(l, false));
  EXPECT_EQ(cjto.Numero(), 0);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_EQ(cjto.Numero(), 1);
  // A line a zone map holds by itself goes from the map's own set, also undoably.
  TMapaVectorial zona(nullptr);
  TPolilineaCoords* marco = new TPolilineaCoords(&zona.cjto);
  marco->Anyade_Punto(vista_prueba::Utm(450000, 4600000));
  zona.cjto.Anyade_Linea(*marco);
  marco->Set_Padre(&zona);
  v.escritorio.polilineas_editando = &zona.cjto;
  EXPECT_TRUE(v.escritorio.Elimina_Objeto(*marco, false));
  EXPECT_EQ(zona.cjto.Numero(), 0);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_EQ(zona.cjto.Numero(), 1);
}

TEST_F(Edicion, AGrabbedVertexPullsTheRubberBandOfBothItsSegments) {
  Linea({{449800, 4600000}, {450000, 4600000}, {450200, 4600000}});
  cjto.Selecciona_Vertices(0, 1);
  v.Borra_Marco(0xFFFFFF);
  v.escritorio.vertice_agarrado = true;
  v.escritorio.punto_raton = Pixel(450000, 4600100);
  visor_prueba::Pinta_Edicion_MouseMove(v.visor, v.vista);
  // Drawn pixels on the way from a point to the pointer (the band is dashed).
  auto Tinta = [&](const TPointIG& a) {
    const TPointIG b = v.escritorio.punto_raton;
    int n = 0;
    // Nineteen inner samples. The ends are left out because both bands meet at the pointer, which
    // would put ink on the empty path too. Dashes leave gaps, hence at least 6 hits and not 19.
    for (int k = 1; k < 20; k++) {
      const int x = a.x + (b.x - a.x) * k / 20, y = a.y + (b.y - a.y) * k / 20;
      if (v.Pixel(x, y) != 0xFFFFFFu) n++;
    }
    return n;
  };
  EXPECT_GE(Tinta(Pixel(449800, 4600000)), 6);
  EXPECT_GE(Tinta(Pixel(450200, 4600000)), 6);
  EXPECT_EQ(Tinta(Pixel(449800, 4600100)), 0);  // nothing else
  v.escritorio.vertice_agarrado = false;
}

TEST_F(Edicion, RemovingAMultipleSelectionIsOneUndoAction) {
  TVolGPS& a = v.Track({{2.4, 41.5}, {2.41, 41.5}});
  TVolGPS& b = v.Track({{2.4, 41.6}, {2.41, 41.6}});
  v.datos.Multiple().seleccionados.Anyade(volgps_prueba::Elem(a));
  v.datos.Multiple().seleccionados.Anyade(volgps_prueba::Elem(b));
  // The selection itself is passed as the element to remove. Both removals have to share one undo
  // action, since a single undo must bring back two tracks.
  EXPECT_TRUE(v.escritorio.Elimina_Objeto(v.datos.Multiple(), false));
  EXPECT_EQ(v.datos.vuelos.Numero(), 0);
  visor_prueba::Click_Command_Edit_Undo(v.visor);
  EXPECT_EQ(v.datos.vuelos.Numero(), 2);
}

TEST_F(Edicion, ShiftClicksOnTwoPointsOfATrackChooseTheSubTrackBetweenThem) {
  // The pointer finds nothing on a view without a map: a blank one under the track.
  TProyeccion utm = vista_prueba::Utm31();
  TRectCoord zona;
  zona.Incrementa(vista_prueba::Utm(449000, 4599000), 0, true);
  zona.Incrementa(vista_prueba::Utm(451000, 4601000), 0, true);
  v.escritorio.Recarga_Chart_Vacia(zona, &utm);
  // Positioned again once the chart is loaded, because the screen positions stored in the points
  // and the clicks must come from the same view.
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Utm(450000, 4600000), 1.0f);
  v.vista.Calcula_Matrices();
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  for (int i = 0; i < 5; i++) {
    TPuntVol q;
    // Points lie 100 m and 60 s apart, so a click at 449900 meets index 1 and one at 450100 meets
    // index 3.
    q.coord = vista_prueba::Utm(449800 + 100 * i, 4600000);
    q.tiempo.segs = 1.7e9 + 60 * i;
    // Where the last paint drew it, which the pointer search reads.
volgps_prueba::Punto((*t), volgps_prueba::Anyade_Punto_cp(*t, q)).pos_pantalla = Pixel(449800 + 100 * i, 4600000);
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
  visor_prueba::Selecciona_Subtrack(v.visor, Pixel(449900, 4600000));
  ASSERT_EQ(v.datos.GetElemSelect(), volgps_prueba::Elem(t));
  ASSERT_EQ(v.escritorio.indice_seleccionado, 1);
  visor_prueba::Selecciona_Subtrack(v.visor, Pixel(450100, 4600000));
  // The interval is held as times and not as indices: points 1 and 3 give 60 * 1 = 60 and 60 * 3 =
  // 180 seconds after the base.
  EXPECT_DOUBLE_EQ(v.escritorio.intervalo_subtrack.inicio, 1.7e9 + 60);
  EXPECT_DOUBLE_EQ(v.escritorio.intervalo_subtrack.fin, 1.7e9 + 180);
}

}  // namespace
