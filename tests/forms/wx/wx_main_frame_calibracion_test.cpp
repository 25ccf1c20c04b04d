// The calibration panel's wizard in the real main window: the delete rules and renumbered
// pages, the refusal of a half-filled point, the question on Cancel, and picks on the map,
// handed to the map window as the toolkit would, landing on the picture pixel shown there.
#include <gtest/gtest.h>

#include "calibracion_prueba.h"

namespace {
using namespace calibracion_prueba;

// Pages 0 and 1 come before the point pages, so point i sits on page i + 2: the third point is
// page 4, and two points leave four pages.
TEST_F(CalibracionPanel, PointsAreDeletedDownToTwoAndThePagesRenumbered) {
  Proyeccion_UTM31();
  // The refusal at two points comes before the question: the count stays and no message box is
  // recorded.
  panel->EliminaPunto();
  EXPECT_EQ(Mapa()->Puntos.Numero(), 2) << "two points are never deleted";
  EXPECT_TRUE(cajas.textos.empty());

  Teclea(0, kPuntos[0].px, kPuntos[0].py, kPuntos[0].e, kPuntos[0].n);
  panel->BotSiguienteClick();
  Teclea(1, kPuntos[1].px, kPuntos[1].py, kPuntos[1].e, kPuntos[1].n);
  panel->BotSiguienteClick();
  ASSERT_EQ(panel->Num_Frames_Punto(), 3);
  const DString punto = Texto_Idioma("DirizAVE", 6);
  EXPECT_EQ(Pestanya(4), std::string(punto.c_str()) + " 3");
  // The third point's address is kept to show below that deleting the second moves this same
  // object down to index 1, rather than leaving a copy or the wrong point.
  TPuntoUnion* tercero = Punto(2).Punto();

  // The second point holds data: asked, then removed; the later page takes its number.
  panel->BotAtrasClick();
  ASSERT_EQ(panel->Pagina_Actual(), 3);
  cajas.respuesta = 7;
  panel->EliminaPunto();
  EXPECT_EQ(Mapa()->Puntos.Numero(), 3) << "No keeps the point";
  cajas.respuesta = 6;
  panel->EliminaPunto();
  EXPECT_TRUE(cajas.Vio("Mapas", 42, 4));
  ASSERT_EQ(Mapa()->Puntos.Numero(), 2);
  EXPECT_EQ(&Mapa()->Puntos[1], tercero);
  ASSERT_EQ(frame->Num_Paginas(), 4);
  EXPECT_EQ(Pestanya(2), std::string(punto.c_str()) + " 1");
  EXPECT_EQ(Pestanya(3), std::string(punto.c_str()) + " 2");
  // The page shown falls back by one, from page 3 of the deleted point to page 2 of the first
  // point.
  EXPECT_EQ(panel->Pagina_Actual(), 2);
}

TEST_F(CalibracionPanel, OkRefusesAHalfFilledPointOrAFailedSaveAndCancelAsksFirst) {
  Dos_Puntos_Y_Tercera_Pagina();
  // Only a picture position on the third point.
  Punto(2).EditX->ChangeValue("500");
  // A position of 500, 750 with no coordinates is the half-filled state: OK must report it, write
  // no IMP and keep the panel open.
  Punto(2).EditY->ChangeValue("750");
  panel->BotOkClick();
  EXPECT_TRUE(cajas.Vio("Mapas", 44, 16));
  EXPECT_FALSE(Existe(dir.file("mapa.IMP")));
  EXPECT_EQ(g->Busca<TCFrame_Calibrar_Inferior>(), panel);

  // A save refused in its dialog leaves the panel open and the map's name as it was.
  Teclea(2, kPuntos[2].px, kPuntos[2].py, kPuntos[2].e, kPuntos[2].n);
  // The third point is complete by now, so OK gets as far as the file name. The accepting callback
  // is put back straight after, so the refusal covers this one save.
  NomArchivos_SetCallbackFileOpen(Rechaza_Nombre, nullptr);
  panel->BotOkClick();
  NomArchivos_SetCallbackFileOpen(Acepta_Nombre, nullptr);
  EXPECT_FALSE(Existe(dir.file("mapa.IMP")));
  EXPECT_FALSE(panel->Confirmado());
  EXPECT_EQ(std::string(Mapa()->nombre.c_str()), png);

  // Emptied so that the question looked for below can only come from Cancel, not from the earlier
  // OK clicks.
  cajas.textos.clear();
  cajas.respuesta = 7;
  panel->BotCancelarClick();
  Gira();
  EXPECT_TRUE(cajas.Vio("Mapas", 41, 4));
  ASSERT_EQ(g->Busca<TCFrame_Calibrar_Inferior>(), panel) << "No keeps the panel";
  cajas.respuesta = 6;
  panel->BotCancelarClick();
  Gira();
  // From here the panel is gone, so the old pointer must not be used; the manager is asked
  // instead.
  EXPECT_EQ(g->Busca<TCFrame_Calibrar_Inferior>(), nullptr);
  EXPECT_EQ(marco->Datos().charts.VecCharts.Numero(), 0) << "the unfinished picture goes with the panel";
  EXPECT_TRUE(marco->Barras()->IsShown()) << "the button bars come back";
  EXPECT_EQ(Escritorio_Visor(&marco->Visor())->estado, 0);
}

TEST_F(CalibracionPanel, AClickOnAPointPagePicksTheShownPixelAndADragPicksNothing) {
  Proyeccion_UTM31();
  Acerca();
  int ix = -1, iy = -1;
  // Gives a point of the map window and fills ix and iy with the picture pixel shown there, which
  // the pick is compared with.
  const TPointIG p = Punto_Limpio(ix, iy);
  TPuntoUnion* punto = Mapa()->Puntos.Existe(0) ? &Mapa()->Puntos[0] : nullptr;
  ASSERT_NE(punto, nullptr);
  EXPECT_EQ(marco->Panel()->Cursor(), TFrame_2D::crCruz) << "point pages show the cross";

  raton_prueba::Evento(Caja(), wxEVT_LEFT_DOWN, p, raton_prueba::kIzquierdo);
  // The release lands 3 pixels right and 2 down of the press, 5 counted along the axes, so it must
  // count as a drag and not as a click.
  raton_prueba::Evento(Caja(), wxEVT_LEFT_UP, TPointIG(p.x + 3, p.y + 2));
  // A point without a picture position holds a negative x. The limit of -0.5 still lets pixel 0
  // count as picked.
  EXPECT_LT(punto->x, -0.5f) << "a 5-pixel drag picks nothing";

  raton_prueba::Clic(Caja(), p);
  // The pick is expected at the pixel's centre, within one pixel: for ix = 100, from 99.5 to
  // 101.5.
  EXPECT_NEAR(punto->x, ix + 0.5, 1.0);
  EXPECT_NEAR(punto->y, iy + 0.5, 1.0);
  EXPECT_EQ(Punto(0).EditX->GetValue().ToStdString().empty(), false);
  EXPECT_TRUE(cajas.textos.empty());
}

TEST_F(CalibracionPanel, TypedCoordinatesSurviveAPick) {
  Dos_Puntos_Y_Tercera_Pagina();
  // With two points calibrated, coordinates could already be worked out from a picked pixel; the
  // typed ones must win over those.
  ASSERT_TRUE(panel->Calibracion_Valida());
  TFrame_Coordenadas& c = *Punto(2).Frame_Coordenadas;
  // ChangeValue sends no text event, so when the click comes the typed values are only in the
  // boxes and the pick has to take them from there.
  c.EditX->ChangeValue(kPuntos[2].e);
  c.EditY->ChangeValue(kPuntos[2].n);
  int ix = -1, iy = -1;
  const TPointIG p = Punto_Limpio(ix, iy);
  raton_prueba::Clic(Caja(), p);
  TPuntoUnion& punto = *Punto(2).Punto();
  EXPECT_NEAR(punto.x, ix + 0.5, 1.5);
  EXPECT_NEAR(punto.y, iy + 0.5, 1.5);
  TPuntoUTM u;
  ASSERT_TRUE(punto.coordenadas.A_UTM(u, Mapa()->Datum));
  // The same numbers as the third entry of kPuntos; both must change together.
  EXPECT_NEAR(u.x, 434800, 0.01);
  EXPECT_NEAR(u.y, 4583100, 0.01);
  EXPECT_EQ(c.EditX->GetValue().ToStdString(), "434800");
}

}  // namespace

namespace {
using namespace calibracion_prueba;

TEST_F(CalibracionPanel, TheUsefulZoneIsTracedOnTheMapAndTakenWhenItsPageIsLeft) {
  // A projection chosen in the combo reaches the map at once, through the panel's handler;
  // its zone row, typed then, when the page is left.
  TFrame_Proyecciones* p = frame->Frame_Proyecciones;
  p->ComboBoxProyecciones->Selecciona(ListaProyecciones->PosVec_EProyeccion(PROY_UTM));
  // The event is built and sent by hand so that the panel's handler runs as it does after a user's
  // choice.
  wxCommandEvent cambio(wxEVT_COMBOBOX, p->ComboBoxProyecciones->GetId());
  cambio.SetEventObject(p->ComboBoxProyecciones);
  p->ComboBoxProyecciones->GetEventHandler()->ProcessEvent(cambio);
  EXPECT_EQ(Mapa()->Proyeccion.Get_Proyeccion(), PROY_UTM);
  ASSERT_NE(p->EditZona, nullptr);
  p->EditZona->ChangeValue("31T");
  EXPECT_EQ(panel->Pagina_Actual(), 0);
  panel->BotSiguienteClick();
  ASSERT_EQ(panel->Pagina_Actual(), 1);
  EXPECT_EQ(Mapa()->Proyeccion.Get_Zona_UTM().numero, 31);
  TVisor_Escritorio& visor = *Escritorio_Visor(&marco->Visor());
  panel->EvBotonStartMarcos();
  EXPECT_EQ(visor.estado, 16);
  auto* zona = dynamic_cast<TMapaVectorial*>(panel->Zona_Mapa());
  ASSERT_NE(zona, nullptr);
  // The viewer edits the panel's own outline through this pointer, not a copy, so a vertex changed
  // here is what the panel reads when the page is left.
  ASSERT_EQ(visor.polilineas_editando, &zona->cjto);
  ASSERT_EQ(zona->cjto.lineas.Numero(), 1);
  TPolilineaCoords& l = zona->cjto.lineas[0];
  ASSERT_EQ(l.Numero_Vertices(), 4) << "the whole picture to start with";
  EXPECT_EQ(marco->Panel()->Panel_Calibracion(), nullptr) << "the viewer edits the outline itself";

  // The first corner dragged to pixel (100, 50) of the picture.
  TMapa* mapa = Mapa();
  TPuntoCoord c;
  // The outline is held in coordinates and the useful zone in picture pixels, so pixel (100, 50)
  // goes out through the calibration and must come back within 0.05.
  ASSERT_TRUE(mapa->bitmap_a_Coord(vector2D(100, 50), c, -1));
  l.Punto(0) = c;
  panel->BotSiguienteClick();
  EXPECT_EQ(visor.estado, 1);
  // Leaving the page must also detach the outline from the viewer, or it would go on editing it.
  EXPECT_EQ(visor.polilineas_editando, nullptr);
  EXPECT_EQ(panel->Pagina_Actual(), 2);
  ASSERT_EQ(mapa->ZonaUtil_BMP.Numero(), 4);
  EXPECT_NEAR(mapa->ZonaUtil_BMP[0].x, 100, 0.05);
  EXPECT_NEAR(mapa->ZonaUtil_BMP[0].y, 50, 0.05);
  // The corner opposite the moved one stays at the picture's far corner, 1000 by 800.
  EXPECT_NEAR(mapa->ZonaUtil_BMP[2].x, 1000, 0.05);
  EXPECT_NEAR(mapa->ZonaUtil_BMP[2].y, 800, 0.05);
}

TEST_F(CalibracionPanel, ATallPanelStacksItsButtonsAndTheGroupsOfItsPoints) {
  struct Caso {
    int ancho, alto;
    // Tops are listed before lefts, while wxPoint takes x first: the first case's 62, 8 is
    // compared as wxPoint(8, 62).
    int alto_panel, ok_top, ok_left, siguiente_top, siguiente_left, botones_top, botones_left;
  } casos[] = {{300, 600, 90, 62, 8, 30, 110, 240, 0}, {900, 185, 25, 2, 416, 2, 256, 0, 560}};
  // The tall case runs first, so the wide one also shows that a stacked panel goes back to a
  // single row.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ancho);
    frame->SetSize(c.ancho, c.alto);
    Gira();
    panel->Revisa_Verticalidad();
    EXPECT_EQ(frame->Panel_Inferior->GetSize().y, c.alto_panel);
    EXPECT_EQ(frame->BotOk->GetPosition(), wxPoint(c.ok_left, c.ok_top));
    EXPECT_EQ(frame->BotSiguiente->GetPosition(), wxPoint(c.siguiente_left, c.siguiente_top));
    EXPECT_EQ(Punto(1).PanelBotones->GetPosition(), wxPoint(c.botones_left, c.botones_top));
  }
}

TEST_F(CalibracionPanel, AWaypointGivesThePointItsCoordinatesAndAPickKeepsThem) {
  Dos_Puntos_Y_Tercera_Pagina();
  // The user's waypoint file, whichever the window opened.
  TBalizas* fichero = marco->Datos().balizas.BalizasUserC();
  ASSERT_NE(fichero, nullptr);
  auto* w = new TBaliza(fichero);
  w->SetSubString(TBaliza::TXT_NOMBRE, "Torre");
  TPuntoUTM u;
  u.x = 434800;
  u.y = 4583100;
  u.zona.numero = 31;
  u.zona.letra = 'T';
  TPuntoCoordE e;
  e = u;
  TPuntoGrados g;
  // The waypoint keeps its position in degrees, so the UTM values go through a conversion each
  // way; hence the 0.05 tolerance below.
  ASSERT_TRUE(e.A_Grados(g, -1));
  w->posicion = g;
  fichero->Anyade(*w);

  // Queued before the click, because the dialog opens modally inside it; the function ticks the
  // waypoint and the result 1 then closes the dialog.
  TForm::Encola_Resultado_Modal(1, [](TForm&) {
    wxCheckListBox* l = Form_Seleccion_Baliza().Lista();
    // The new waypoint was added last, so its row is the last one, however many the user's file
    // already holds.
    l->Check(l->GetCount() - 1, true);
  });
  Punto(2).BotUsarWaypointClick(nullptr);
  // Drops any result left unused, which would otherwise answer a later dialog.
  TForm::Vacia_Resultados_Modales();
  TPuntoUnion& punto = *Punto(2).Punto();
  // Converts the point afresh at each call, so the same check serves before and after the pick. It
  // uses EXPECT because ASSERT cannot stand in a function that returns a value.
  auto Utm = [&] {
    TPuntoUTM r;
    EXPECT_TRUE(punto.coordenadas.A_UTM(r, Mapa()->Datum));
    return r;
  };
  EXPECT_NEAR(Utm().x, 434800, 0.05);
  EXPECT_NEAR(Utm().y, 4583100, 0.05);
  EXPECT_LT(punto.x, -0.5f) << "no picture position yet";

  int ix = -1, iy = -1;
  raton_prueba::Clic(Caja(), Punto_Limpio(ix, iy));
  EXPECT_GT(punto.x, -0.5f);
  EXPECT_NEAR(Utm().x, 434800, 0.05) << "the waypoint's position stays";
  EXPECT_NEAR(Utm().y, 4583100, 0.05);
}

}  // namespace
