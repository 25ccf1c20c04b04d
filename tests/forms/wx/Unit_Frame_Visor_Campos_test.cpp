// The field viewer on a real main window: the tiles of the field list in order (the 3D view
// left out), their packing into the grid of the smallest tile, and the timer that refreshes
// them at most every four seconds, and the field choice that rebuilds them.

#include <cstdint>
#include <string>

#include "forms/wx/Unit_Form_Seleccion_Campos.h"
#include "forms/wx/Unit_Frame_Seleccion_Campos.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "visor_campos_prueba.h"

namespace {

using visor_campos_prueba::Ahora;
using visor_campos_prueba::Gira;

class FrameVisorCampos : public visor_campos_prueba::VisorCampos {};

std::string Campos_Campos(TFrame_Visor_Campos& f) {
  std::string s;
  for (int i = 0; i < f.Numero_Tiles(); i++) s += std::to_string(f.Tile(i)->campo) + " ";
  return s;
}

TEST_F(FrameVisorCampos, TheFieldListMakesOneTilePerFieldButThe3DView) {
  ASSERT_NE(marco->Gestor(), nullptr);
  const struct {
    const char* lista;
    const char* tiles;
  } casos[] = {{nullptr, "21 41 62 22 19 "}, {"42,21,", "21 "}};
  for (const auto& c : casos) {
    TFrame_Visor_Campos* f = Abre(c.lista);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Campos_Campos(*f), c.tiles);
    for (int i = 0; i < f->Numero_Tiles(); i++)
      EXPECT_EQ(f->Tile(i)->GetName().rfind("Frame_Visor_Campo_", 0), 0u) << f->Tile(i)->GetName();
  }
  Config.tiempo_real.Campos_Status_MovingMap2.ResetValor();
}

TEST_F(FrameVisorCampos, TilesArePackedIntoTheGridOfTheSmallestTile) {
  TFrame_Visor_Campos* f = Abre("21,41,62,22,19,");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->Numero_Tiles(), 5);
  for (int i = 0; i < 5; i++) f->Tile(i)->SetSize(160, 40);
  f->PanelCampos->SetSize(400, 100);
  f->Reubica();
  // Two rows of two are short of five cells; the leftover height (20) is below the leftover
  // width (80), so a third column is added.
  const wxPoint esperado[] = {{0, 0}, {160, 0}, {320, 0}, {0, 40}, {160, 40}};
  for (int i = 0; i < 5; i++) EXPECT_EQ(f->Tile(i)->GetPosition(), esperado[i]) << i;

  // A tile twice as tall takes two cells of its column; the next ones go round it.
  f->Tile(0)->SetSize(160, 80);
  f->PanelCampos->SetSize(480, 80);
  f->Reubica();
  const wxPoint alrededor[] = {{0, 0}, {160, 0}, {320, 0}, {160, 40}, {320, 40}};
  for (int i = 0; i < 5; i++) EXPECT_EQ(f->Tile(i)->GetPosition(), alrededor[i]) << i;

  // An empty container leaves every tile where it was.
  f->PanelCampos->SetSize(0, 0);
  f->Reubica();
  for (int i = 0; i < 5; i++) EXPECT_EQ(f->Tile(i)->GetPosition(), alrededor[i]) << i;
}

TEST_F(FrameVisorCampos, TicksThreeSecondsApartRefreshOnce) {
  TFrame_Visor_Campos* f = Abre("21,");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->TimerActu, nullptr);
  Fix(10, 0);
  const int antes = f->actualizaciones;
  Ahora() += 3;
  f->TimerActuTimer(nullptr);
  EXPECT_EQ(f->actualizaciones, antes) << "3 s after the start";
  Ahora() += 3;
  f->TimerActuTimer(nullptr);
  EXPECT_EQ(f->actualizaciones, antes + 1) << "6 s after the start";
  Ahora() += 3;
  f->TimerActuTimer(nullptr);
  EXPECT_EQ(f->actualizaciones, antes + 1) << "3 s after the refresh";
  // The refresh reached the tile: its value is the fix's.
  EXPECT_NE(std::string(f->Tile(0)->texto_valor.c_str()), "");
}

TEST_F(FrameVisorCampos, ChoosingFieldsRebuildsTheTilesWhateverTheAnswer) {
  TFrame_Visor_Campos* f = Abre("21,41,");
  ASSERT_NE(f, nullptr);
  // Only the heading left checked.
  TForm::Encola_Resultado_Modal(1, [](TForm& d) {
    TFrame_Seleccion_Campos* p = dynamic_cast<TForm_Seleccion_Campos&>(d).Frame_Seleccion_Campos1;
    p->ListBoxCampos->DeselectAll();
    for (unsigned i = 0; i < p->ListBoxCampos->GetCount(); i++) p->ListBoxCampos->SetSelection((int)i, true);
    p->BotonDeseleccionarClick(nullptr);
    const std::vector<int> disp = p->Campos_Disponibles();
    for (size_t i = 0; i < disp.size(); i++)
      if (disp[i] == 22) p->ListBoxCamposDisp->SetSelection((int)i, true);
    p->BotSeleccionarClick(nullptr);
  });
  f->PupupCamposSeleccionarClick(nullptr);
  EXPECT_EQ(Campos_Campos(*f), "22 ");
  EXPECT_EQ(std::string(Config.tiempo_real.Campos_Status_MovingMap2.Get().c_str()).rfind("22", 0), 0u);
  // Cancelled: the setting stays, the tiles are made again from it.
  TForm::Encola_Resultado_Modal(2);
  f->PupupCamposSeleccionarClick(nullptr);
  EXPECT_EQ(Campos_Campos(*f), "22 ");
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
  TForm::Vacia_Resultados_Modales();
}

}  // namespace
