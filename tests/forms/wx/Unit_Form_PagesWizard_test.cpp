// The handheld connection wizard over the real devices tree, with a discovery plug-in built
// for the tests in the program's plug-in folder: the plug-in's report, made from a thread of
// its own, brings page 2 with the address shown and not editable; back and manual entry make
// it editable; the connection adds the handheld's node (which, on this platform, contacts no
// device) and keeps the password enciphered. A plug-in that refuses to start is told in the
// system's words and manual entry still connects.
#include "forms/wx/Unit_Form_PagesWizard.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/mapas/plugins_prueba.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "Protocolos_GPS/storage_elements.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_1.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_2.h"
#include "forms/wx/Unit_Frame_Connect_iPhone_3.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/elementos/diccionario_prueba.h"

namespace {

std::vector<std::string> avisos_wizard;

class WizardHandheld : public PlugInsPrueba {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    // The pages' texts come from the shipped dictionary, as at start-up.
    DString error;
    ASSERT_TRUE(Inicia_Idioma_Varnoxis(error)) << error.c_str();
    PlugInsPrueba::SetUp();
    avisos_wizard.clear();
    Application_MessageBox_Guion(
        [](void*, const char* t, const char*, int flags) {
          avisos_wizard.push_back(std::string(t) + "|" + std::to_string(flags));
          return 1;
        },
        nullptr);
    bonjour = Config.com.Conn_iPhone_Bonjour.Get();
    ip = Config.com.Conn_iPhone_IP.Get().c_str();
    Config.com.Conn_iPhone_Bonjour = false;
    Config.com.Conn_iPhone_IP = "10.0.0.9";
    listo = true;
  }
  void TearDown() override {
    if (!listo) return;
    Config.com.Conn_iPhone_Bonjour = bonjour;
    Config.com.Conn_iPhone_IP = ip.c_str();
    Application_MessageBox_Guion(nullptr, nullptr);
    TForm::Vacia_Resultados_Modales();
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
    PlugInsPrueba::TearDown();
  }
  // The test plug-in under the discovery plug-in's own name, loaded as the start-up does.
  void Instala(const char* version) {
    Copia(version, "", TFrame_Connect_iPhone_1::kPlugIn);
    DString error;
    ListaMapasPlugIn.Cierra();
    ListaMapasPlugIn.Init2(error, nullptr);
  }
  template <class P>
  static P& Pagina(TForm_PagesWizard& w, int i) {
    return dynamic_cast<P&>(*w.paginas[i]);
  }
  varno_test::EntornoConfig entorno;  // the password is enciphered with a key of its own
  DiccionarioPrueba diccionario;
  std::string exe, ip;
  bool bonjour = false, listo = false;
};

TEST_F(WizardHandheld, ADiscoveredAddressIsShownFixedUntilManualEntryIsChosen) {
  Instala("DescubreOk");
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TListStorageElements lista(&visor_prueba::Comun(visor));
  struct Visto {
    int pagina;
    std::string direccion, ayuda;
    bool editable;
  };
  std::vector<Visto> vistos;
  auto Mira = [&](TForm_PagesWizard& w) {
    auto& p2 = Pagina<TFrame_Connect_iPhone_2>(w, 1);
    vistos.push_back({w.actual, p2.LabeledEditIPAddress->GetValue().ToStdString(),
                      p2.LabelHelpPage2->GetLabel().ToStdString(), p2.LabeledEditIPAddress->IsEnabled()});
  };
  TForm::Encola_Resultado_Modal(1, [&](TForm& f) {
    auto& w = dynamic_cast<TForm_PagesWizard&>(f);
    ASSERT_EQ(w.paginas.size(), 3u);
    auto& p1 = Pagina<TFrame_Connect_iPhone_1>(w, 0);
    EXPECT_EQ(p1.RadioButtonAutomatic->GetLabel().ToStdString(), "Find the handheld automatically");
    p1.RadioButtonAutomatic->SetValue(true);
    p1.BotNextClick(nullptr);  // the plug-in reports from its thread during the wait
    Mira(w);
    auto& p2 = Pagina<TFrame_Connect_iPhone_2>(w, 1);
    p2.BotBackClick(nullptr);
    EXPECT_EQ(w.actual, 0);
    EXPECT_TRUE(p1.RadioButtonAutomatic->GetValue()) << "the last choice is shown";
    p1.RadioButtonManual->SetValue(true);
    p1.BotNextClick(nullptr);
    Mira(w);
    p2.password->SetValue("s3cret");
    p2.BotNextClick(nullptr);
    EXPECT_EQ(w.actual, 2);
  });
  EXPECT_TRUE(Ejecuta_Wizard_Connect_iPhone(&lista));
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0].pagina, 1);
  EXPECT_EQ(vistos[0].direccion, "127.0.0.1");
  EXPECT_FALSE(vistos[0].editable);
  EXPECT_EQ(vistos[0].ayuda, "The handheld was found at this address. Type its password.");
  EXPECT_EQ(vistos[1].pagina, 1);
  EXPECT_EQ(vistos[1].direccion, "127.0.0.1");
  EXPECT_TRUE(vistos[1].editable);
  EXPECT_EQ(vistos[1].ayuda, "Type the handheld's address and its password.");
  EXPECT_EQ(lista.Modo_Descubrimiento(), 0);
  EXPECT_FALSE(Config.com.Conn_iPhone_Bonjour.Get()) << "manual entry was the last choice";
  EXPECT_STREQ(Config.com.Conn_iPhone_IP.Get().c_str(), "127.0.0.1");
  EXPECT_STREQ(Config.com.Conn_iPhone_Password.Texto_Claro().c_str(), "s3cret");
  EXPECT_STRNE(Config.com.Conn_iPhone_Password.Get().c_str(), "s3cret") << "stored enciphered";
  ASSERT_EQ(lista.nodos.Numero(), 1);
  auto* nodo = dynamic_cast<TStorageElementQuelby_Pocket*>(&lista.nodos[0]);
  ASSERT_NE(nodo, nullptr);
  EXPECT_STREQ(nodo->direccion.c_str(), "127.0.0.1");
  EXPECT_TRUE(avisos_wizard.empty());
}

TEST_F(WizardHandheld, APluginThatDoesNotStartIsToldAndManualEntryStillConnects) {
  Instala("DescubreFalla");
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TListStorageElements lista(&visor_prueba::Comun(visor));
  std::vector<int> paginas;
  TForm::Encola_Resultado_Modal(1, [&](TForm& f) {
    auto& w = dynamic_cast<TForm_PagesWizard&>(f);
    auto& p1 = Pagina<TFrame_Connect_iPhone_1>(w, 0);
    p1.RadioButtonAutomatic->SetValue(true);
    p1.BotNextClick(nullptr);
    paginas.push_back(w.actual);
    p1.RadioButtonManual->SetValue(true);
    p1.BotNextClick(nullptr);
    auto& p2 = Pagina<TFrame_Connect_iPhone_2>(w, 1);
    p2.LabeledEditIPAddress->SetValue("127.0.0.1");
    p2.password->SetValue("s3cret");
    p2.BotNextClick(nullptr);
    paginas.push_back(w.actual);
  });
  EXPECT_TRUE(Ejecuta_Wizard_Connect_iPhone(&lista));
  EXPECT_EQ(paginas, (std::vector<int>{0, 2})) << "the failing plug-in keeps its page";
  EXPECT_EQ(avisos_wizard, (std::vector<std::string>{"Error, Varno Bonjour plugin not working|16"}));
  EXPECT_EQ(lista.Modo_Descubrimiento(), 0);
  EXPECT_EQ(lista.nodos.Numero(), 1);
}

}  // namespace
