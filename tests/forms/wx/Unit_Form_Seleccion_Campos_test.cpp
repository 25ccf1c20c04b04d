// The field selection dialog from its layout: the available fields beside the chosen ones, the
// user's additions, removals and moves give the new list in its order, cancel and a refused
// empty choice change nothing, kept fields keep their width and caption, and the preset lists
// go back to their settings. The buttons are pressed by the toolkit's input simulator in a
// running modal loop, as a user would.
#include "forms/wx/Unit_Form_Seleccion_Campos.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/wx/Unit_Frame_Seleccion_Campos.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/elementos/diccionario_prueba.h"

namespace {

std::string Texto(const TCampos& c) {
  DString t;
  c >> t;
  return t.c_str();
}

// Selects the entries of a list that hold the fields (none: clears the selection).
void Selecciona(TListBox* l, const std::vector<int>& todos, const std::vector<int>& campos) {
  l->DeselectAll();
  for (size_t i = 0; i < todos.size(); i++)
    for (int c : campos)
      if (todos[i] == c) l->SetSelection((int)i, true);
}

class FormSeleccionCampos : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Verif_Form_Seleccion_Campos();
    f = Form_Seleccion_Campos;
    p = f->Frame_Seleccion_Campos1;
  }
  void TearDown() override {
    TForm::Vacia_Resultados_Modales();
    if (f) TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
  }
  void Disp(const std::vector<int>& c) { Selecciona(p->ListBoxCamposDisp, p->Campos_Disponibles(), c); }
  void Eleg(const std::vector<int>& c) { Selecciona(p->ListBoxCampos, p->Campos_Elegidos(), c); }
  std::string exe;
  TForm_Seleccion_Campos* f = nullptr;
  TFrame_Seleccion_Campos* p = nullptr;
};

// A user at the running dialog: each step acts once (pressing a button through the input
// simulator, or setting a selection), then waits until its effect shows before the next.
class UsuarioCampos : public wxTimer {
 public:
  struct Paso {
    std::function<void()> accion;
    std::function<bool()> hecho;  // null: done once acted
  };
  UsuarioCampos(TForm& f, std::vector<Paso> p) : form(f), pasos(std::move(p)) {
    limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Start(20);
  }
  static Paso Pulsa(wxWindow* b, std::function<bool()> hecho = {}) {
    return Paso{[b] {
                  wxUIActionSimulator sim;
                  sim.MouseMove(b->ClientToScreen(wxPoint(b->GetSize().x / 2, b->GetSize().y / 2)));
                  sim.MouseClick();
                },
                std::move(hecho)};
  }
  void Notify() override {
    if (i >= pasos.size()) {
      Stop();
      return;
    }
    if (std::chrono::steady_clock::now() > limite) {
      fallo = "step " + std::to_string(i) + " never took effect";
      Stop();
      if (form.IsModal()) form.EndModal(2);
      return;
    }
    Paso& s = pasos[i];
    if (!actuado) {
      if (s.accion) s.accion();
      actuado = true;
      ++esperas;
      return;
    }
    if (s.hecho && !s.hecho()) return;
    if (!s.hecho && esperas++ < 3) return;  // a few ticks for the click to arrive
    i++;
    actuado = false;
    esperas = 0;
  }
  std::string fallo;

 private:
  TForm& form;
  std::vector<Paso> pasos;
  size_t i = 0;
  bool actuado = false;
  int esperas = 0;
  std::chrono::steady_clock::time_point limite;
};

TEST_F(FormSeleccionCampos, AddingRemovingAndMovingGiveTheNewListInItsOrder) {
  ASSERT_NE(p, nullptr);
  TCampos disponibles;
  disponibles << "1,2,3,4";
  struct Caso {
    int resultado;
    bool vacia_permitida;
    bool todo_fuera;  // the user removes everything
    bool respuesta;
    const char* queda;
  };
  const Caso casos[] = {
      {TForm_Seleccion_Campos::kAceptar, false, false, true, "4,3,2,"},
      {2, false, false, false, "3,1,"},
      {TForm_Seleccion_Campos::kAceptar, false, true, false, "3,1,"},
      {TForm_Seleccion_Campos::kAceptar, true, true, true, ""},
  };
  for (const Caso& k : casos) {
    TCampos actual;
    actual << "3,1";
    std::vector<int> vistos_disp, vistos_eleg, tras_anyadir, tras_repetir;
    TForm::Encola_Resultado_Modal(k.resultado, [&](TForm&) {
      vistos_disp = p->Campos_Disponibles();
      vistos_eleg = p->Campos_Elegidos();
      // 4 and 2 picked (in that order of clicks): they follow the available order.
      Disp({4, 2});
      p->BotSeleccionarClick(nullptr);
      tras_anyadir = p->Campos_Elegidos();
      Disp({3, 2});  // both already chosen
      p->BotSeleccionarClick(nullptr);
      tras_repetir = p->Campos_Elegidos();
      Eleg({4});
      for (int n = 0; n < 4; n++) p->BotArribaClick(nullptr);  // past the top: stays
      Eleg({1});
      p->BotonDeseleccionarClick(nullptr);
      if (k.todo_fuera) {
        Eleg(p->Campos_Elegidos());
        p->BotonDeseleccionarClick(nullptr);
      }
    });
    EXPECT_EQ(f->Ejecuta(actual, disponibles, true, k.vacia_permitida), k.respuesta);
    EXPECT_EQ(vistos_disp, (std::vector<int>{1, 2, 3, 4})) << "the available list is not filtered";
    EXPECT_EQ(vistos_eleg, (std::vector<int>{3, 1}));
    EXPECT_EQ(tras_anyadir, (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(tras_repetir, tras_anyadir) << "a chosen field added again changes nothing";
    EXPECT_EQ(Texto(actual), k.queda) << k.resultado << k.todo_fuera;
  }
}

// The lists' choosers as the program fills them, in each shipped language: a field the lists
// name twice (the track list's date) stands once, and no two lines of a list read the same.
TEST_F(FormSeleccionCampos, EachLineOfAChooserStandsOnceInEachLanguage) {
  ASSERT_NE(p, nullptr);
  DiccionarioPrueba dic;
  ASSERT_TRUE(dic.ok);
  struct Chooser {
    const char* nombre;
    void (*llena)(TCampos& actual, TCampos& disponibles);
  } choosers[] = {
      {"waypoints",
       [](TCampos& a, TCampos& d) { a.Set_Campos_ListaWP(true, true), d.Set_Campos_ListaWP(false, true); }},
      {"route",
       [](TCampos& a, TCampos& d) { a.Set_Campos_ListaWP_Ruta(true, true), d.Set_Campos_ListaWP_Ruta(false, true); }},
      {"tracks", [](TCampos& a, TCampos& d) { a.Set_Campos_ListaTracks(), d.Set_Campos_ListaTracks(); }},
      {"points", [](TCampos&, TCampos& d) { d.Set_Campos_Disponibles_ListaPuntosTrack(false, false); }},
      {"segments",
       [](TCampos& a, TCampos& d) {
         a.Set_Campos_Default_Lista_Tramos_Air(), d.Set_Campos_Disponibles_Lista_Tramos_Air();
       }},
  };
  for (int idioma : {0, 1}) {
    DString error;
    ASSERT_TRUE(PtrIdiomaDef->Init2(idioma, error, -1, -1)) << error.c_str();
    for (const Chooser& c : choosers) {
      TCampos actual, disponibles;
      c.llena(actual, disponibles);
      std::string dobles;
      TForm::Encola_Resultado_Modal(2, [&](TForm&) {
        for (TListBox* l : {p->ListBoxCamposDisp, p->ListBoxCampos}) {
          std::map<std::string, int> vistas;
          for (unsigned i = 0; i < l->GetCount(); i++)
            if (!vistas.emplace(l->GetString(i).utf8_string(), (int)i).second)
              dobles += l->GetString(i).utf8_string() + "; ";
        }
      });
      f->Ejecuta(actual, disponibles, true, false);
      EXPECT_EQ(dobles, "") << c.nombre << ", language " << idioma;
    }
  }
}

TEST_F(FormSeleccionCampos, TheStatusBarListGoesBackToItsSetting) {
  ASSERT_NE(p, nullptr);
  const std::string antes = Config.campos.BarraStatus.c_str();
  Config.campos.BarraStatus = "0,1";
  auto Quita_0 = [&](TForm&) {
    Eleg({0});
    p->BotonDeseleccionarClick(nullptr);
  };
  TForm::Encola_Resultado_Modal(TForm_Seleccion_Campos::kAceptar, Quita_0);
  EXPECT_TRUE(f->Ejecuta_Barra_Status1());
  EXPECT_EQ(std::string(Config.campos.BarraStatus.c_str()), "1,");
  TForm::Encola_Resultado_Modal(2, Quita_0);
  EXPECT_FALSE(f->Ejecuta_Barra_Status1());
  EXPECT_EQ(std::string(Config.campos.BarraStatus.c_str()), "1,");
  Config.campos.BarraStatus = antes.c_str();
}

// The fleet lists keep their own settings and the track-point list offers its fixed fields,
// in their order, and stores nothing.
TEST_F(FormSeleccionCampos, TheFleetListsAndTheTrackPointListEditTheirOwnLists) {
  ASSERT_NE(p, nullptr);
  const std::string hist = Config.tiempo_real.Campos_Lista_MultiMovingMapHist__.c_str(),
                    vivo = Config.tiempo_real.Campos_Lista_MultiMovingMap.c_str();
  auto Quita_Primero = [&](TForm&) {
    Eleg({p->Campos_Elegidos().front()});
    p->BotonDeseleccionarClick(nullptr);
  };
  Config.tiempo_real.Campos_Lista_MultiMovingMapHist__ = "605,903,904,905";
  TForm::Encola_Resultado_Modal(TForm_Seleccion_Campos::kAceptar, Quita_Primero);
  EXPECT_TRUE(f->Ejecuta_Lista_MovingMap(true));
  EXPECT_EQ(std::string(Config.tiempo_real.Campos_Lista_MultiMovingMapHist__.c_str()), "903,904,905,");
  EXPECT_EQ(std::string(Config.tiempo_real.Campos_Lista_MultiMovingMap.c_str()), vivo);
  std::vector<int> ofrecidos;
  TCampos puntos;
  puntos << "3,10";
  TForm::Encola_Resultado_Modal(TForm_Seleccion_Campos::kAceptar, [&](TForm& d) {
    ofrecidos = p->Campos_Disponibles();
    Quita_Primero(d);
  });
  EXPECT_TRUE(f->Ejecuta_Campos_Punt_Track(puntos));
  EXPECT_EQ(ofrecidos, (std::vector<int>{10, 4, 16, 3, 13, 9, 8, 11, 56, 94, 14}));
  EXPECT_EQ(Texto(puntos), "10,");
  Config.tiempo_real.Campos_Lista_MultiMovingMapHist__ = hist.c_str();
}

// At the running dialog, by the simulator's clicks: up on the first entry and down on the
// last do nothing, a kept field keeps its width and caption, a new one gets the defaults.
TEST_F(FormSeleccionCampos, UI_UpAndDownStopAtTheEdgesAndKeptFieldsKeepTheirWidthAndCaption) {
  ASSERT_NE(p, nullptr);
  TCampos disponibles;
  disponibles << "1,2,3,4,5";
  TCampos actual;
  actual << "3,1";
  actual[0].ancho = 77;
  actual[0].titulo = "Mine";
  using P = UsuarioCampos::Paso;
  auto elegidos = [&](std::vector<int> v) { return [&, v] { return p->Campos_Elegidos() == v; }; };
  UsuarioCampos u(*f, {
                    P{{}, [&] { return f->IsShownOnScreen(); }},
                    P{[&] { Disp({5}); }, {}},
                    UsuarioCampos::Pulsa(p->BotSeleccionar, elegidos({3, 1, 5})),
                    P{[&] { Eleg({3}); }, {}},
                    UsuarioCampos::Pulsa(p->BotArriba),  // the first entry: nothing
                    UsuarioCampos::Pulsa(p->BotAbajo2, elegidos({1, 3, 5})),
                    P{[&] { Eleg({5}); }, {}},
                    UsuarioCampos::Pulsa(p->BotAbajo2),  // the last entry: nothing
                    UsuarioCampos::Pulsa(p->BotArriba, elegidos({1, 5, 3})),
                    P{[&] { p->ListBoxCampos->DeselectAll(); }, {}},
                    UsuarioCampos::Pulsa(p->BotArriba),  // no current entry: nothing
                    UsuarioCampos::Pulsa(f->BotOk, [&] { return !f->IsModal(); }),
                });
  EXPECT_TRUE(f->Ejecuta(actual, disponibles, true, false));
  EXPECT_EQ(u.fallo, "");
  EXPECT_EQ(Texto(actual), "1,5,3:77,") << "the width goes with the field";
  ASSERT_EQ(actual.Numero(), 3);
  EXPECT_EQ(actual[2].ancho, 77);
  EXPECT_EQ(std::string(actual[2].titulo.c_str()), "Mine");
  TCampos nuevo;
  nuevo.Anyade(5);
  EXPECT_EQ(actual[1].ancho, nuevo[0].ancho) << "a new field gets the defaults";
}

// A bar must show a field: OK with none keeps the dialog open and an empty stored list opens
// as field 3; a hint list may be stored empty. What is stored reads back with configparser.
TEST_F(FormSeleccionCampos, UI_TheBarsRefuseAnEmptyListAndTheHintsStoreIt) {
  ASSERT_NE(p, nullptr);
  varno_test::EntornoConfig env;
  Config.Init();
  std::vector<int> primera;
  Config.campos.BarraStatus = "";
  TForm::Encola_Resultado_Modal(2, [&](TForm&) { primera = p->Campos_Elegidos(); });
  EXPECT_FALSE(f->Ejecuta_Barra_Status1());
  EXPECT_EQ(primera, std::vector<int>{3}) << "an empty stored bar opens as field 3";

  using P = UsuarioCampos::Paso;
  Config.campos.BarraStatus = "0,1,2,6,23,3";
  bool seguia = false;
  {
    UsuarioCampos u(*f, {
                      P{{}, [&] { return f->IsShownOnScreen(); }},
                      P{[&] { Eleg(p->Campos_Elegidos()); }, {}},
                      UsuarioCampos::Pulsa(p->BotonDeseleccionar, [&] { return p->Campos_Elegidos().empty(); }),
                      UsuarioCampos::Pulsa(f->BotOk),
                      P{[&] { Disp({3}); }, {}},
                      // The refused OK came first, so it has been handled once the field shows.
                      UsuarioCampos::Pulsa(p->BotSeleccionar, [&] { return p->Campos_Elegidos().size() == 1; }),
                      P{[&] { seguia = f->IsModal(); }, {}},
                      UsuarioCampos::Pulsa(f->BotCancel, [&] { return !f->IsModal(); }),
                  });
    EXPECT_FALSE(f->Ejecuta_Barra_Status1());
    EXPECT_EQ(u.fallo, "");
  }
  EXPECT_TRUE(seguia) << "OK with nothing chosen is ignored for the bar";
  EXPECT_EQ(std::string(Config.campos.BarraStatus.c_str()), "0,1,2,6,23,3") << "cancelled";
  {
    UsuarioCampos u(*f, {
                      P{{}, [&] { return f->IsShownOnScreen(); }},
                      UsuarioCampos::Pulsa(f->BotOk, [&] { return !f->IsModal(); }),
                  });
    EXPECT_TRUE(f->Ejecuta_Barra_Status1());
    EXPECT_EQ(u.fallo, "");
  }
  EXPECT_EQ(std::string(Config.campos.BarraStatus.c_str()), "0,1,2,6,23,3,");

  Config.campos.Campos_Hint_Track = "34,35,";
  {
    UsuarioCampos u(*f, {
                      P{{}, [&] { return f->IsShownOnScreen(); }},
                      P{[&] { Eleg(p->Campos_Elegidos()); }, {}},
                      UsuarioCampos::Pulsa(p->BotonDeseleccionar, [&] { return p->Campos_Elegidos().empty(); }),
                      UsuarioCampos::Pulsa(f->BotOk, [&] { return !f->IsModal(); }),
                  });
    EXPECT_TRUE(f->Ejecuta_Hint_Vuelos());
    EXPECT_EQ(u.fallo, "");
  }
  EXPECT_EQ(std::string(Config.campos.Campos_Hint_Track.c_str()), "");

  ASSERT_TRUE(Config.Flush());
  const auto leido = varno_test::Run(std::string(varno_test::Python()) +
                                     " -c \"import configparser,sys; c=configparser.ConfigParser(strict=False, "
                                     "interpolation=None); c.optionxform=str; c.read(sys.argv[1], encoding='utf-8-sig'); "
                                     "print(repr(c['Campos']['BarraStatus']), repr(c['Campos']['Campos_Hint_Track']))\" '" +
                                     env.App("gps.ini") + "'");
  EXPECT_EQ(leido.status, 0) << leido.output;
  EXPECT_EQ(leido.output, "'0,1,2,6,23,3,' ''\n");
  Config.campos.BarraStatus.ResetValor();
  Config.campos.Campos_Hint_Track.ResetValor();
}

}  // namespace
