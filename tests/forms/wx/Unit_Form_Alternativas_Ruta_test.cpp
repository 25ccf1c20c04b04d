// The road-alternatives window as a real window on the test's display beside the map: its
// list lines, when it shows, the entry that follows the map's choice, a click highlighting a
// road and a double click growing the track the viewer draws.
#include "forms/wx/Unit_Form_Alternativas_Ruta.h"

#include <gtest/gtest.h>

#include "EntornoWx.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/tracks/editor_tracks.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"

namespace {

TPuntoCoord G(double lon, double lat) {
  TPuntoCoord c;
  c = TPuntoGrados(lon, lat, 0);
  return c;
}

// A road from the origin due east for metros (one degree of longitude at 41 N is 84 km).
TAlternativaRuta* Camino(const char* nombre, double metros) {
  TAlternativaRuta* c = new TAlternativaRuta();
  c->geometria.nombre = nombre;
  c->capa = 1;
  c->geometria.Anyade_Punto(G(2, 41));
  c->geometria.Anyade_Punto(G(2 + metros / 83950.0, 41));
  c->punto_fin = c->geometria.Punto(1);
  return c;
}

TEST(FormAlternativasRuta, ListsTheRoadsAndHandsAChoiceToTheViewer) {
  if (!varno_test::EntornoWx::Listo()) GTEST_SKIP() << "no display";
  visor_prueba::Visor v;
  TAlternativasRuta& a = visor_prueba::Alternativas(v.visor);
  a.posicion = G(2, 41);
  a.Anyade(Camino("Main St", 1234));
  a.Anyade(Camino("", 40));
  EXPECT_STREQ(Texto_Alternativa(a, 0).c_str(), "Main St (1.2 km)");
  EXPECT_STREQ(Texto_Alternativa(a, 1).c_str(), "Road 2 (40 m)");

  // No window for nothing; the list when there are roads.
  TAlternativasRuta vacia;
  Actu_Form_Alternativas_Ruta(v.visor, &vacia, true);
  EXPECT_FALSE(Form_Alternativas_Ruta());
  Actu_Form_Alternativas_Ruta(v.visor, &a, true);
  TForm_Alternativas_Ruta* f = Form_Alternativas_Ruta();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->IsShown());
  EXPECT_FALSE(f->IsModal());
  ASSERT_EQ(f->Lista()->GetCount(), 2u);
  EXPECT_EQ(f->Lista()->GetString(0), "Main St (1.2 km)");

  // The map's current choice moves the list's entry; without filling the lines stay; no
  // choice (-1) leaves the entry where it was.
  f->Lista()->SetString(1, "kept");
  a.senyalado = 1;
  f->Activa(a, false, &v.visor);
  EXPECT_EQ(f->Lista()->GetSelection(), 1);
  EXPECT_EQ(f->Lista()->GetString(1), "kept");
  a.senyalado = -1;
  f->Activa(a, true, &v.visor);
  EXPECT_EQ(f->Lista()->GetString(1), "Road 2 (40 m)");
  f->Lista()->SetSelection(0);
  f->Activa(a, false, &v.visor);
  EXPECT_EQ(f->Lista()->GetSelection(), 0);
  // A click highlights the road on the map; with no entry it does nothing.
  v.escritorio.EvSelectAlternativa(-1);
  f->Lista()->SetSelection(wxNOT_FOUND);
  f->ListBoxAlternativasClick(nullptr);
  EXPECT_EQ(v.escritorio.alternativa_elegida, -1);
  f->Lista()->SetSelection(1);
  f->ListBoxAlternativasClick(nullptr);
  EXPECT_EQ(v.escritorio.alternativa_elegida, 1);

  // The viewer draws a track of one point at the origin, following the roads.
  TVolGPS& t = v.Track({{2, 41}});
  ASSERT_TRUE(visor_prueba::Edita_Track(v.visor, &t));
  v.escritorio.modo_edicion = 4;
  f->Lista()->SetSelection(0);
  f->ListBoxAlternativasDblClick(nullptr);
  EXPECT_EQ(volgps_prueba::puntos(t).Numero(), 2);
  // No map answers at the new end: no roads are left to offer and the window hides.
  EXPECT_EQ(v.escritorio.alternativas->Numero(), 0);
  Actu_Form_Alternativas_Ruta(v.visor, v.escritorio.alternativas, true);
  EXPECT_FALSE(f->IsShown());

  // The window goes with the test: a hidden window left behind would become the parent of
  // later tests' dialogs. Destroyed by its parent too, it is not used again.
  Cierra_Form_Alternativas_Ruta();
  EXPECT_FALSE(Form_Alternativas_Ruta());
  TAlternativasRuta otra;
  otra.Anyade(Camino("Side St", 10));
  Actu_Form_Alternativas_Ruta(v.visor, &otra, true);
  ASSERT_TRUE(Form_Alternativas_Ruta());
  delete Form_Alternativas_Ruta();
  EXPECT_FALSE(Form_Alternativas_Ruta());
}

}  // namespace
