// The address search panel laid out in a real window over a document with one map of
// addresses: its entry answers no address, a typed street lists the map's candidates with OK
// enabled and OK hands the chosen one back, and a search that finds nothing disables OK and
// shows the document's message.
#include "forms/wx/Unit_Frame_GeoCodes.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>

#include "EntornoWx.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/vectorial_fast/mpvf_creator_support.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapa_calles_prueba.h"
#include "support/TestSupport.h"

namespace {

TEST(FrameGeoCodes, SearchesTheLoadedMapsAndHandsBackTheChoice) {
  VARNO_REQUIRE_WX();
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TDatos_Varnoxis datos(&visor_prueba::Comun(visor));
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  visor_prueba::Pon_Datos(visor, &datos);
  creador_test::Escritura w;
  calles_prueba::Abre_Mapa_Dos_Calles(datos, w);
  if (HasFatalFailure()) return;

  wxFrame* ventana = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(440, 420));
  auto* panel = new TFrame_GeoCodes(nullptr);
  panel->Create_WX(ventana);
  ASSERT_NE(panel->ListViewResults, nullptr) << "no layout read";
  panel->Init();
  EXPECT_EQ(panel->ComboBoxPais->GetValue().ToStdString(wxConvUTF8), "Espa\xC3\xB1" "a");
  TGeoCode resultado;
  resultado.ciudad = "antes";
  EXPECT_FALSE(panel->Ejecuta(&datos, resultado));
  EXPECT_STREQ(resultado.ciudad.c_str(), "antes");

  // The map's own country, then a street typed: every change searches.
  panel->ComboBoxPais->Vacia_Lista();
  panel->ComboBoxPais->Anyade_Texto("Spain");
  panel->ComboBoxPais->Selecciona(0);
  panel->EditCity->ChangeValue("Girona");
  panel->EditStreetName->SetValue("nou");
  ASSERT_GE(panel->Candidatos(), 1);
  ASSERT_GE(panel->ListViewResults->GetItemCount(), 1);
  const std::string fila = panel->ListViewResults->GetItemText(0).ToStdString(wxConvUTF8);
  EXPECT_NE(fila.find("Nou"), std::string::npos) << fila;
  EXPECT_EQ(fila.find("Major"), std::string::npos) << fila;
  EXPECT_TRUE(panel->BotOk->IsEnabled());
  EXPECT_EQ(panel->ListViewResults->GetFirstSelected(), 0);
  panel->BotOkClick(nullptr);
  EXPECT_STREQ(resultado.calle_corta.c_str(), panel->Candidato(0).calle_corta.c_str());

  // Nothing found: OK disabled, the document's own message shown.
  panel->EditStreetName->ChangeValue("Zzz");
  panel->BotCalculaSitiosClick(nullptr);
  EXPECT_EQ(panel->ListViewResults->GetItemCount(), 0);
  EXPECT_FALSE(panel->BotOk->IsEnabled());
  TGeoCode q;
  q.pais = "Spain";
  q.ciudad = "Girona";
  q.calle = "Zzz";
  VectorP<TGeoCode> r(2, 2, true);
  DString mensaje;
  datos.Geocode_a_Coords(q, r, 2, 20, mensaje);
  EXPECT_EQ(panel->LabelResults->GetLabel().ToStdString(wxConvUTF8), mensaje.c_str());
  ventana->Destroy();
  visor_prueba::Pon_Datos(visor, nullptr);
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
