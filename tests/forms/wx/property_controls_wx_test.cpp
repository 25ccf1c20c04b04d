// The in-place property editor over real toolkit controls: which control a field opens, what
// the pick lists and the memo write back through the viewer's field change, and the clicks
// the table reports (checkbox, close button).
#include "forms/wx/property_controls_wx.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/datectrl.h>
#include <wx/generic/datectrl.h>
#include <wx/timectrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/EntornoWx.h"
#include "forms/wx/Unit_Form_Dialog_Coords.h"
#include "forms/wx/Unit_Frame_Coordenadas.h"
#include "forms/wx/Unit_Frame_Coordenada_Angular.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/wx/Unit_Frame_Edit_Color_Variable.h"
#include "forms/wx/wx_vcl_StringGrid.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/graficas/despegues.h"
#include "MotorVarno/tracks/pistas_prueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/LienzoRaster.h"
#include "support/TestSupport.h"
#include "forms/wx/wx_vcl_Form.h"

namespace {

enum { kTexto = 5001, kColor = 5002, kLista = 5003, kCheck_Controls = 5004, kOculto_Controls = 5005, kFecha = 5006, kHora = 731, kLatitud = 5007, kPosicion = 5008, kNombres = 5009, kAngulo = 5010, kEscala = 5011 };

// An element with one field of each kind the tests need; it keeps what it is given.
class ElementoPrueba : public TElementoGPS {
 public:
  ElementoPrueba() : TElementoGPS(0, nullptr) {}
  bool Campo_Global_Editable(TEnumCampo) const override { return true; }
  TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo c) override {
    switch (c) {
      case kColor: return (TEnumTipoMagnitudes)14;
      case kCheck_Controls: return (TEnumTipoMagnitudes)22;
      case kOculto_Controls: return (TEnumTipoMagnitudes)100;
      case kFecha:
      case kHora: return (TEnumTipoMagnitudes)16;
      case kLatitud: return (TEnumTipoMagnitudes)33;
      case kPosicion: return (TEnumTipoMagnitudes)18;
      case kAngulo: return (TEnumTipoMagnitudes)6;
      case kEscala: return (TEnumTipoMagnitudes)102;
      default: return (TEnumTipoMagnitudes)0;
    }
  }
  bool Retorna_Val_Campo_Global1(TEnumCampo c, TValCampo& v, bool, bool) override {
    v.numero = c == kCheck_Controls ? check : c == kLista ? 0.1 : (c == kFecha || c == kHora) ? instante : c == kLatitud ? -45.5 : c == kNombres ? 3 : 0;
    if (c == kPosicion && con_objeto) v.objeto = &posicion;
    v.texto = c == kColor ? color.c_str() : c == kOculto_Controls ? "s3cret" : texto.c_str();
    return true;
  }
  bool Get_Lista_Campo(IDCcoord*, TEnumCampo c, VectorP<TValCampo>& lista) override {
    if (c == kNombres) {
      const char* nombres[] = {"Bnone", "Alpha", "Bravo", "Charlie"};
      for (int i = 0; i < 4; i++) {
        TValCampo* v = new TValCampo(i, nombres[i]);
        lista.Anyade(*v);
      }
      return true;
    }
    if (c != kLista) return false;
    const double numeros[] = {0.1, 16777217.0, 2.5};
    for (double n : numeros) {
      TValCampo* v = new TValCampo(n, "entry");
      v->texto << n;
      lista.Anyade(*v);
    }
    return true;
  }
  bool Modifica_Campo_Global2(TEnumCampo c, TValCampo& v, DString&) override {
    if (c == kCheck_Controls) check = v.numero;
    if (c == kFecha || c == kHora) instante = v.numero;
    if (c == kAngulo) angulo = v.numero;
    if (c == kTexto) texto = v.texto.c_str();
    return true;
  }
  std::string texto = "name", color = "255";
  double check = 0;
  double instante = 0;
  TPuntoCoord posicion;
  bool con_objeto = true;
  double angulo = 0;
};

struct Escrito {
  int campo;
  double numero;
  std::string texto;
  double lat = 0, lat_elemento = 0;
};
std::vector<Escrito> escritos;
bool Captura(TVisor_Varnoxis*, TElementoGPS& e, TEnumCampo c, TValCampo& v) {
  escritos.push_back({c, v.numero, v.texto.c_str()});
  if (c == kPosicion && v.objeto) {
    escritos.back().lat = TPuntoCoord::Decodifica(static_cast<TPuntoCoord*>(v.objeto)->lat);
    escritos.back().lat_elemento = TPuntoCoord::Decodifica(static_cast<ElementoPrueba&>(e).posicion.lat);
  }
  DString error;
  return e.Modifica_Campo_Global2(c, v, error);
}

class Ventana_Controls_wx : public TForm {
 public:
  Ventana_Controls_wx() {
    scale = 0;
    Create_wx();
    SetSize(400, 300);
  }
  void DeclareControls() override {}
};

class PropertyEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!varno_test::EntornoWx::Listo()) GTEST_SKIP() << "no display";
    // The layouts come from the program folder's dfm.zip.
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Enlaza_Controles_Editor_Wx();
    Enlaza_Modifica_Campo_Props(Captura);
    escritos.clear();
    ventana = new Ventana_Controls_wx;
    ventana->Show();
  }
  void TearDown() override {
    if (!exe.empty()) TStringNomFitx::Set_this_Path_Exe((exe + "varnoxis").c_str());
    Enlaza_Modifica_Campo_Props(nullptr);
    delete ed;
    if (ventana) ventana->Destroy();
  }
  bool Abre(TEnumCampo campo, char tecla = 0) { return ed->Activate(r, e, campo, ventana, nullptr, tecla); }
  TControl* Control(TControlesEditorQRB::EControl c) { return ed->controles ? ed->controles->Control(c) : nullptr; }

  std::string exe;
  Ventana_Controls_wx* ventana = nullptr;
  TPropertyEditorQRB* ed = new TPropertyEditorQRB;
  ElementoPrueba e;
  TRectIG r{10, 10, 200, 30};
};

TEST_F(PropertyEditor, PickListsWriteEachEntrysOwnNumber) {
  // The list opens on 0.1 (index 0); each step down and Enter writes that entry exactly.
  struct Caso {
    int pasos;
    double numero;
  } casos[] = {{0, 0.1}, {1, 16777217.0}, {2, 2.5}};
  for (const Caso& c : casos) {
    escritos.clear();
    ASSERT_TRUE(Abre(kLista));
    EXPECT_EQ(ed->Combo_Selection(), 0);
    for (int i = 0; i < c.pasos; i++) EXPECT_TRUE(ed->ComboBoxKeyDown(40));
    EXPECT_TRUE(ed->ComboBoxKeyDown(13));
    ASSERT_EQ(escritos.size(), 1u) << c.numero;
    EXPECT_EQ(escritos[0].numero, c.numero);
    EXPECT_FALSE(ed->IsActive());
  }
  // Typing on a row with a value list opens the list and drops the character.
  ASSERT_TRUE(Abre(kLista, '7'));
  EXPECT_TRUE(TPropertyEditorQRB::IsCntrVisible(Control(TControlesEditorQRB::kCombo)));
  EXPECT_FALSE(TPropertyEditorQRB::IsCntrVisible(Control(TControlesEditorQRB::kMemo)));
}

TEST_F(PropertyEditor, ColourListMakesAnEntryForTheCurrentColour) {
  e.color = "-1";
  ASSERT_TRUE(Abre(kColor));
  ASSERT_GT(ed->Combo_Count(), 1);
  EXPECT_STREQ(ed->Combo_Entry(0).texto.c_str(), "^-1");
  EXPECT_EQ(ed->Combo_Selection(), 0);
  EXPECT_TRUE(ed->ComboBoxKeyDown(13));
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_EQ(escritos[0].numero, 0);
  EXPECT_EQ(escritos[0].texto, "0");

  // A preset colour is selected in place, without an extra entry.
  escritos.clear();
  e.color = "255";
  ASSERT_TRUE(Abre(kColor));
  const int sel = ed->Combo_Selection();
  ASSERT_GE(sel, 0);
  EXPECT_STREQ(ed->Combo_Entry(sel).texto.c_str(), "^255");
  // Typing on a colour row opens nothing.
  ed->ControlExit();
  escritos.clear();
  EXPECT_FALSE(Abre(kColor, '7'));
  EXPECT_FALSE(ed->IsActive());
  EXPECT_TRUE(escritos.empty());
}

TEST_F(PropertyEditor, TypingOpensTheMemoWithThatCharacter) {
  ASSERT_TRUE(Abre(kTexto, '7'));
  ASSERT_TRUE(ed->IsActive());
  EXPECT_STREQ(ed->controles->Memo_Text().c_str(), "7");
  unsigned short tecla = 13;
  ed->MemoPropKeyDown(nullptr, tecla, TShiftState());
  EXPECT_FALSE(ed->IsActive());
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_EQ(escritos[0].texto, "7");
  EXPECT_EQ(escritos[0].numero, 7);

  // Opened plainly the memo holds the value; Escape writes a change, an unchanged text nothing.
  escritos.clear();
  EXPECT_EQ(e.texto, "7");
  e.texto = "name";
  ASSERT_TRUE(Abre(kTexto));
  EXPECT_STREQ(ed->controles->Memo_Text().c_str(), "name");
  ed->ControlExit();
  EXPECT_TRUE(escritos.empty());
  ASSERT_TRUE(Abre(kTexto));
  ed->controles->Memo_SetText("other", false);
  tecla = 27;
  ed->MemoPropKeyDown(nullptr, tecla, TShiftState());
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_EQ(escritos[0].texto, "other");

  // A hidden value never reaches the memo.
  ASSERT_TRUE(Abre(kOculto_Controls));
  EXPECT_STREQ(ed->controles->Memo_Text().c_str(), "");
  ed->ControlExit();
}

TEST_F(PropertyEditor, CheckboxFlipsAndCloseWritesAnEmptyValue) {
  EXPECT_TRUE(ed->Conmuta_Check(e, kCheck_Controls, nullptr));
  EXPECT_EQ(e.check, 1);
  EXPECT_TRUE(ed->Conmuta_Check(e, kCheck_Controls, nullptr));
  EXPECT_EQ(e.check, 0);
  ASSERT_EQ(escritos.size(), 2u);

  EXPECT_TRUE(ed->Borra_Propiedad(e, kTexto, nullptr));
  ASSERT_EQ(escritos.size(), 3u);
  EXPECT_EQ(escritos[2].campo, kTexto);
  EXPECT_EQ(escritos[2].numero, 0);
  EXPECT_EQ(escritos[2].texto, "");

  // The yes/no list writes 0 or 1.
  escritos.clear();
  ASSERT_TRUE(Abre(kCheck_Controls));
  EXPECT_EQ(ed->Combo_Count(), 2);
  EXPECT_EQ(ed->Combo_Selection(), 0);
  ed->ComboBoxKeyDown(40);
  ed->ComboBoxKeyDown(13);
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_EQ(escritos[0].numero, 1);
}

}  // namespace

namespace {

TEST_F(PropertyEditor, PickersChangeOnlyTheirOwnPartOfTheInstant) {
  const wxDateTime antes(31, wxDateTime::May, 2020, 13, 45, 10);
  e.instante = (double)antes.GetTicks();
  ASSERT_TRUE(Abre(kFecha));
  EXPECT_FALSE(Abre(kFecha, '7'));
  ASSERT_TRUE(Abre(kFecha));
  auto* fecha = dynamic_cast<wxDatePickerCtrlGeneric*>(Control(TControlesEditorQRB::kFecha)->window);
  ASSERT_NE(fecha, nullptr);
  fecha->SetValue(wxDateTime(15, wxDateTime::Jun, 2021));
  ed->DateTimePickerChange(nullptr);
  // Straight to the element, outside the field change (no undo record).
  EXPECT_TRUE(escritos.empty());
  EXPECT_EQ(e.instante, (double)wxDateTime(15, wxDateTime::Jun, 2021, 13, 45, 10).GetTicks());

  ed->ControlExit();
  ASSERT_TRUE(Abre(kHora));
  auto* hora = dynamic_cast<wxTimePickerCtrl*>(Control(TControlesEditorQRB::kFecha)->window);
  ASSERT_NE(hora, nullptr);
  hora->SetTime(8, 5, 0);
  ed->ControlExit();
  EXPECT_EQ(e.instante, (double)wxDateTime(15, wxDateTime::Jun, 2021, 8, 5, 0).GetTicks());
  EXPECT_FALSE(ed->IsActive());
}

}  // namespace

namespace {

TEST_F(PropertyEditor, AngleEditorWritesOnlyAnAngleItReads) {
  Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", 1);
  ASSERT_TRUE(Abre(kLatitud, '7'));
  auto* marco = dynamic_cast<TFrame_Coordenada_Angular*>(Control(TControlesEditorQRB::kMarco));
  ASSERT_NE(marco, nullptr);
  ASSERT_NE(marco->EditGr2, nullptr);
  EXPECT_TRUE(ed->IsActive());
  // Opened on the value, southern hemisphere, degrees and minutes apart.
  EXPECT_EQ(marco->ComboBoxSigno->Indice_Seleccionado(), 1);
  marco->EditGr2->Text = "46";
  marco->EditMin->Text = "15.000";
  marco->ComboBoxSigno->Selecciona(0);
  ed->ControlExit();
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_NEAR(escritos[0].numero, 46.25, 1e-9);
  EXPECT_FALSE(ed->IsActive());

  escritos.clear();
  // Not angles: words, minutes out of range, out of range, empty boxes.
  const char* malos[][2] = {{"not", "0"}, {"46", "75"}, {"95", "0"}, {"", ""}, {"12", "x"}};
  for (const auto& malo : malos) {
    ASSERT_TRUE(Abre(kLatitud));
    marco = dynamic_cast<TFrame_Coordenada_Angular*>(Control(TControlesEditorQRB::kMarco));
    marco->EditGr2->Text = malo[0];
    marco->EditMin->Text = malo[1];
    ed->ControlExit();
    EXPECT_TRUE(escritos.empty()) << malo[0] << " " << malo[1];
  }
}

}  // namespace

namespace {

TEST_F(PropertyEditor, PositionDialogWritesACopyAfterOk) {
  Ajuste_Set_Int("Coordenadas", "Modo_Grados_Min_Seg", 0);
  e.posicion.lat = TPuntoCoord::Codifica(45.0);
  e.posicion.lon = TPuntoCoord::Codifica(6.0);
  e.posicion.altura = 1200;
  TForm::Encola_Resultado_Modal(1, [](TForm& d) {
    auto* dlg = dynamic_cast<TForm_Dialog_Coords*>(&d);
    ASSERT_NE(dlg, nullptr);
    ASSERT_NE(dlg->Frame_Coordenadas1, nullptr);
    // Shown in degrees, then typed over.
    TFrame_Coordenadas& c = *dlg->Frame_Coordenadas1;
    EXPECT_EQ(c.GetSistemaActual(), PROY_LATLON);
    EXPECT_NEAR(std::atof(c.EditY->GetValue().utf8_str().data()), 45.0, 1e-6);
    c.EditX->ChangeValue("7.5");
    c.EditY->ChangeValue("46.25");
  });
  // The dialog leaves no control open.
  EXPECT_FALSE(Abre(kPosicion));
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_NEAR(escritos[0].lat, 46.25, 1e-6);
  // The element still held its own position when the write came.
  EXPECT_NEAR(escritos[0].lat_elemento, 45.0, 1e-6);

  // Cancel, a text that is no position, or a value without its position: nothing is written.
  escritos.clear();
  TForm::Encola_Resultado_Modal(2);
  EXPECT_FALSE(Abre(kPosicion));
  TForm::Encola_Resultado_Modal(1, [](TForm& d) { dynamic_cast<TForm_Dialog_Coords&>(d).Frame_Coordenadas1->EditY->ChangeValue("??"); });
  EXPECT_FALSE(Abre(kPosicion));
  e.con_objeto = false;
  EXPECT_FALSE(Abre(kPosicion));
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
  EXPECT_TRUE(escritos.empty());
}

}  // namespace

namespace {

TEST_F(PropertyEditor, LetterKeysFindTheNextEntryAndWrapPastTheFirst) {
  ASSERT_TRUE(Abre(kNombres));
  EXPECT_EQ(ed->Combo_Selection(), 3);
  // Only "Bravo" follows the wrap: index 0 is never searched again.
  EXPECT_TRUE(ed->ComboBoxKeyDown('b'));
  EXPECT_EQ(ed->Combo_Selection(), 2);
  EXPECT_TRUE(ed->ComboBoxKeyDown('B'));
  EXPECT_EQ(ed->Combo_Selection(), 2);
  EXPECT_FALSE(ed->ComboBoxKeyDown('z'));
  EXPECT_TRUE(ed->ComboBoxKeyDown(38));
  EXPECT_TRUE(ed->ComboBoxKeyDown(38));
  EXPECT_TRUE(ed->ComboBoxKeyDown(38));
  EXPECT_EQ(ed->Combo_Selection(), 0);
  EXPECT_TRUE(escritos.empty());
  ed->ControlExit();
  // Closing on another entry than the one it opened on writes that entry.
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_EQ(escritos[0].numero, 0);
  EXPECT_EQ(escritos[0].texto, "Bnone");
}

TEST_F(PropertyEditor, ColourEntriesAreFilledWithTheirColour) {
  e.color = "255";
  ASSERT_TRUE(Abre(kColor));
  const int sel = ed->Combo_Selection();
  varno_test::LienzoIDC lienzo(40, 20);
  ed->ComboDrawItem(lienzo.dc, TRectIG(0, 0, 40, 20), sel, false);
  EXPECT_EQ(lienzo(20, 10), 0xFF0000u);  // 255 is red (0x00BBGGRR)
  EXPECT_EQ(lienzo(0, 0), 0xFFFFFFu);    // the 1 px rim keeps the item's background
  ed->ControlExit();
}

}  // namespace

namespace {

TEST_F(PropertyEditor, TrackBarWritesStraightToTheElement) {
  ASSERT_FALSE(Abre(kAngulo, '7'));
  ASSERT_TRUE(Abre(kAngulo));
  ed->controles->TrackBar_Set(0, 360, 90);
  ed->TrackBarPropChange(nullptr);
  EXPECT_EQ(e.angulo, 90);
  // Dragging keeps no undo: nothing went through the viewer's field change.
  EXPECT_TRUE(escritos.empty());
  ed->ControlExit();
  EXPECT_FALSE(ed->IsActive());
}

TEST_F(PropertyEditor, PastesAndNestedWritesAreDropped) {
  DString t("12.5");
  ed->PasteStr(e, kTexto, t);
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_EQ(escritos[0].texto, "12.5");
  EXPECT_EQ(escritos[0].numero, 12.5);

  // A write started from the refresh that follows a write is dropped.
  escritos.clear();
  struct Dueno {
    TPropertyEditorQRB* ed;
    int llamadas = 0;
  } dueno{ed};
  ed->owner = &dueno;
  ed->callback_cambio = [](void* o) {
    auto* d = static_cast<Dueno*>(o);
    if (d->llamadas++) return;
    TValCampo otra;
    otra.texto = "nested";
    d->ed->Modifica_Campo_Global2(otra, true);
  };
  ASSERT_TRUE(Abre(kTexto, 'x'));
  ed->ControlExit();
  ASSERT_EQ(escritos.size(), 2u);
  EXPECT_EQ(escritos[0].texto, "x");
  EXPECT_EQ(escritos[1].texto, "nested");
  ed->callback_cambio = nullptr;
}

}  // namespace

namespace {

TEST_F(PropertyEditor, ColourScaleEditorEditsTheTableItself) {
  colores_hipsometricos.SetDefault();
  const int n = colores_hipsometricos.Numero();
  ASSERT_TRUE(Abre(kEscala));
  auto* f = dynamic_cast<TFrame_Edit_Color_Variable*>(Control(TControlesEditorQRB::kMarco));
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->StringGridColors, nullptr);
  EXPECT_EQ(f->params, &colores_hipsometricos);
  EXPECT_EQ(f->StringGridColors->GetNumberRows(), n);
  int cambios = 0;
  ed->owner = &cambios;
  ed->callback_cambio = [](void* o) { ++*static_cast<int*>(o); };
  // The frame writes its changes itself: leaving it only tells the owner.
  ed->ControlExit();
  EXPECT_EQ(colores_hipsometricos.Numero(), n);
  EXPECT_EQ(cambios, 1);
  EXPECT_TRUE(escritos.empty());
  ed->callback_cambio = nullptr;
  EXPECT_FALSE(Abre(kEscala, '7'));
}

}  // namespace

namespace {

std::string pregunta;
int Responde_Si(void*, const char* texto, const char*, int flags) {
  pregunta = texto;
  return flags == 4 ? 6 : 0;
}

TEST_F(PropertyEditor, TakeOffNamesComeFromTheDatabaseAndANewOneIsOffered) {
  Modos modos(true, false);
  varno_test::TempDir dir;
  // A database with one site at the track's start.
  {
    TBalizas f(nullptr);
    TBaliza* w = new TBaliza(&f);
    w->posicion.lat = TPuntoCoord::Codifica(pistas_prueba::kLat0);
    w->posicion.lon = TPuntoCoord::Codifica(pistas_prueba::kLon0);
    w->SetSubString(TBaliza::TXT_NOMBRE, "Planfait");
    f.Anyade(*w, -1, false);
    DString error;
    ASSERT_TRUE(f.GravateComo(TStringNomFitx(dir.file("takeoffs.wpt").c_str()), error, nullptr, nullptr));
  }
  delete BasedatosDespegues.Despegues;
  BasedatosDespegues.Despegues = nullptr;
  TStringNomFitx::Set_this_Path_Exe((dir.path() + "/varnoxis").c_str());
  BasedatosDespegues.Init();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());

  auto vol_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vol = *vol_propio;
  for (int i = 0; i < 3; i++) pistas_prueba::Pon_Punto(vol, 100 * i, 0, 1000, 10 * i);
  ASSERT_TRUE(ed->Activate(r, volgps_prueba::Elem(vol), 102, ventana, nullptr, 0));
  ASSERT_EQ(ed->Combo_Count(), 1);
  EXPECT_STREQ(ed->Combo_Entry(0).texto.c_str(), "Planfait");

  Application_MessageBox_Guion(Responde_Si, nullptr);
  ed->controles->Combo_SetSelection(0);
  ed->controles->Combo_SetText("New hill");
  ed->ControlExit();
  Application_MessageBox_Guion(nullptr, nullptr);
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_EQ(escritos[0].texto, "New hill");
  EXPECT_NE(pregunta.find("New hill"), std::string::npos);
  TPuntoCoord inicio;
  ASSERT_TRUE(volgps_prueba::Primer_Punto_ValidoXY(vol, inicio));
  EXPECT_TRUE(BasedatosDespegues.Busca_Despegue(inicio, "New hill"));
  delete BasedatosDespegues.Despegues;
  BasedatosDespegues.Despegues = nullptr;
}

}  // namespace
