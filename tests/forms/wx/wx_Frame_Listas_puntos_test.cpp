// The lists panel on a 10,000-point track in a real window under xvfb-run: every point is a
// row, the running number stays 1..N under any sort, a second header click reverses, a moved
// column is stored with the widths in "Campos"/"Lista_Puntos", Enter edits only a writable
// list, and the roadbook's delete tells the viewer whenever it removed anything.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "RatonPrueba.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/Unit_Frame_Buscar_String.h"
#include "forms/wx/wx_Frame_Listas.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

const int kNumPuntos = 10000;

void Bombea() {
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

class ListaPuntos : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    campos_antes = Config.campos.Lista_Puntos.c_str();
    Config.campos.Lista_Puntos = "343,6,56,";  // number, altitude, pulse
    Enlaza_Frame_Listas();
    marco = new wxFrame(nullptr, wxID_ANY, "puntos", wxDefaultPosition, wxSize(600, 400));
    panel = new TCFrame_Listas;
    panel->Create(marco);
    panel->Construct();
    marco->Show();
    track = volgps_prueba::Crea(nullptr);
    volgps_prueba::nombre(*track) = "/tmp/puntos.trk";
    for (int i = 0; i < kNumPuntos; i++) {
      TPuntVol* p = new TPuntVol(volgps_prueba::Elem(track));
      p->coord = vista_prueba::Grados(2.0 + i * 1e-5, 41.0);
      p->SetAlturaGPS((float)((i * 7919) % 10007));  // all different
      p->pulso = i % 97;                              // many equal
      p->tiempo.segs = 1.7e9 + i;
      volgps_prueba::Anyade_Punto(*track, *p, -1, false);
    }
    ASSERT_TRUE(v.datos.Anyade_Objeto(*volgps_prueba::Elem(track)));
    panel->Activa(volgps_prueba::Elem(track), 0, &v.visor, nullptr);
    Bombea();
  }
  void TearDown() override {
    if (!marco) return;
    delete panel;
    marco->Destroy();
    Bombea();
    Config.campos.Lista_Puntos = campos_antes.c_str();
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  TFrameListasDatos& D() { return panel->datos; }
  std::string Celda(int fila, int columna) {
    int contador = -2;
    TValCampo val;
    D().Retorna_Val_Campo_XY(fila, columna, contador, val);
    return val.texto.c_str();
  }
  double Valor(int fila, TEnumCampo campo) {
    TValCampo val;
    D().filas[fila].Retorna_Val_Campo_Global1(campo, val, false, false);
    return val.numero;
  }
  // A press on the header in the middle of a column.
  void Cabecera(int columna) { raton_prueba::Clic(Caja(), raton_prueba::Cabecera(D().tabla, columna)); }
  wxWindow* Caja() { return dynamic_cast<TFrame_Listas*>(panel->Form())->Tabla(); }
  void Numeracion_Seguida() {
    for (int f = 0; f < kNumPuntos; f += 1) ASSERT_EQ(Celda(f, 0), std::to_string(f + 1)) << f;
  }

  std::string campos_antes, exe_antes;
  visor_prueba::Visor v;
  wxFrame* marco = nullptr;
  TCFrame_Listas* panel = nullptr;
  TVolGPS* track = nullptr;
};

TEST_F(ListaPuntos, EveryPointIsARowNumberedInOrderUnderAnySortAndASecondClickReverses) {
  ASSERT_EQ(D().filas.Numero(), kNumPuntos);
  ASSERT_EQ(D().tabla.NumFilas(), kNumPuntos);
  ASSERT_EQ(D().campos.Numero(), 3);
  Numeracion_Seguida();

  // The selection follows its elements through the sort, in the order it was made.
  std::vector<TElementoGPS*> elegidos;
  D().tabla.Clear_Seleccion();
  for (int f : {9000, 5, 17}) {
    D().tabla.Selecciona(f);
    elegidos.push_back(&D().filas[f]);
  }
  Cabecera(1);  // altitude, ascending
  ASSERT_EQ(D().tabla.Seleccion().size(), 3u);
  for (size_t i = 0; i < 3; i++) EXPECT_EQ(&D().filas[D().tabla.Seleccion()[i]], elegidos[i]) << i;
  for (int f = 1; f < kNumPuntos; f++) ASSERT_LT(Valor(f - 1, 6), Valor(f, 6)) << f;
  Numeracion_Seguida();
  std::vector<TElementoGPS*> subiendo;
  for (int f = 0; f < kNumPuntos; f++) subiendo.push_back(&D().filas[f]);
  Cabecera(1);  // the same header again: the exact reverse
  EXPECT_EQ(D().direccion_orden, -1);
  for (int f = 0; f < kNumPuntos; f++) ASSERT_EQ(&D().filas[f], subiendo[kNumPuntos - 1 - f]) << f;
  Numeracion_Seguida();

  Cabecera(2);  // another field: ascending again, ties allowed
  EXPECT_EQ(D().direccion_orden, 1);
  for (int f = 1; f < kNumPuntos; f++) ASSERT_LE(Valor(f - 1, 56), Valor(f, 56)) << f;
  Numeracion_Seguida();
}

TEST_F(ListaPuntos, AMovedColumnIsStoredWithTheWidths) {
  D().tabla.columnas[0].ancho = 41;
  D().tabla.columnas[1].ancho = 52;
  D().tabla.columnas[2].ancho = 77;
  D().ColumnMoved(2, 0);
  EXPECT_STREQ(Config.campos.Lista_Puntos.c_str(), "56:77,343:41,6:52,");
  ASSERT_EQ(D().tabla.columnas.size(), 3u);
  EXPECT_EQ(D().tabla.columnas[0].ancho, 77);
  // Out of range or onto itself: nothing moves, nothing is stored.
  for (auto m : std::vector<std::pair<int, int>>{{1, 1}, {-1, 0}, {0, 3}}) {
    D().ColumnMoved(m.first, m.second);
    EXPECT_STREQ(Config.campos.Lista_Puntos.c_str(), "56:77,343:41,6:52,");
  }
  D().ColumnMoved(0, 2);
  EXPECT_STREQ(Config.campos.Lista_Puntos.c_str(), "343:41,6:52,56:77,");
}

TEST_F(ListaPuntos, EnterEditsTheFocusCellOnlyOnAWritableList) {
  auto* f = dynamic_cast<TFrame_Listas*>(panel->Form());
  ASSERT_NE(f, nullptr);
  const TPointIG celda = raton_prueba::Celda(D().tabla, 0, 2);  // row 0, the pulse
  volgps_prueba::flags(*track) |= FLAG_ELEM_SOLO_LECTURA;
  panel->Activa(volgps_prueba::Elem(track), 0, &v.visor, nullptr);
  raton_prueba::Clic(Caja(), celda);
  EXPECT_TRUE(panel->ExecKeyDownUp(13, true));
  EXPECT_FALSE(f->Editor_Activo());

  volgps_prueba::flags(*track) &= (uint8_t)~FLAG_ELEM_SOLO_LECTURA;
  panel->Activa(volgps_prueba::Elem(track), 0, &v.visor, nullptr);
  raton_prueba::Clic(Caja(), celda);
  EXPECT_TRUE(panel->ExecKeyDownUp(13, true));
  EXPECT_TRUE(f->Editor_Activo());
}

TEST_F(ListaPuntos, RoadbookDeleteTellsTheViewerWheneverSomethingWentAndUndoBringsItBack) {
  for (int i : {3, 5}) volgps_prueba::GetSubObjeto(*track, i)->CreateContenedor()->Anyade_Archivo("", "nota", TipoCont_Logo);
  panel->Activa(volgps_prueba::Elem(track), 1, &v.visor, nullptr);
  const int roadbook = TFrameListasDatos::kTipoRoadbook;
  ASSERT_EQ(panel->GetETipo(), roadbook);
  ASSERT_EQ(D().filas.Numero(), 2);
  // A row that is not a point after the first one: the loop stops there, but the point
  // already cleared still counts.
  auto otro_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& otro = *otro_propio;
  D().filas.Anyade(volgps_prueba::Elem(otro));
  D().tabla.SetNumFilas(3);
  D().tabla.Clear_Seleccion();
  D().tabla.Selecciona(0);
  D().tabla.Selecciona(2);
  D().tabla.Selecciona(1);
  volgps_prueba::flags(*track) &= (uint8_t)~FLAG_ELEM_MODIFICADO;
  const int avisos = v.escritorio.avisos_modificados;
  const int undo = v.datos.Undo().Numero();
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista, nullptr));
  EXPECT_EQ(volgps_prueba::GetSubObjeto(*track, 3)->GetContenedor(0), nullptr);
  EXPECT_NE(volgps_prueba::GetSubObjeto(*track, 5)->GetContenedor(0), nullptr);
  EXPECT_TRUE(volgps_prueba::Modificado(*track));
  EXPECT_EQ(v.escritorio.avisos_modificados, avisos + 1);
  EXPECT_EQ(v.datos.Undo().Numero(), undo + 1);
  D().filas.Vacia(false);
  D().tabla.SetNumFilas(0);
  ASSERT_TRUE(v.datos.Undo().Undo());
  TElementoGPS* p3 = volgps_prueba::GetSubObjeto(*track, 3);
  ASSERT_NE(p3, nullptr);
  EXPECT_NE(p3->GetContenedor(0), nullptr);

  // Nothing deleted: no notice.
  const int antes = v.escritorio.avisos_modificados;
  D().tabla.Clear_Seleccion();
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Popup_Vuelos_Subtrak_Borrar_Punto_Lista, nullptr));
  EXPECT_EQ(v.escritorio.avisos_modificados, antes);
}

}  // namespace

namespace {
std::vector<int> Comandas_De(TFrame_Listas& f) {
  std::vector<int> r;
  for (TButtonGlobs* b : f.Botones()) r.push_back(b->comanda);
  return r;
}

TEST_F(ListaPuntos, TheButtonColumnFollowsTheListTypeAndTheStatusBarCountsTheRows) {
  auto* f = dynamic_cast<TFrame_Listas*>(panel->Form());
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->Estado(), nullptr);
  ASSERT_NE(f->Titulo(), nullptr);
  // Points of a track: no buttons, the track's file named in the title.
  EXPECT_FALSE(f->Panel_Botones()->IsShown());
  EXPECT_NE(std::string(f->Titulo()->GetLabel().utf8_str()).find(": puntos.trk"), std::string::npos);
  EXPECT_EQ(std::string(f->Estado()->GetStatusText(0).utf8_str()).rfind("10000 ", 0), 0u);

  panel->Activa(&v.datos.vuelos, 0, &v.visor, nullptr);
  Bombea();
  const int lista_tracks = TIPO_OBJ_LISTA_TRACKS;
  ASSERT_EQ(panel->GetETipo(), lista_tracks);
  EXPECT_TRUE(f->Panel_Botones()->IsShown());
  EXPECT_EQ(Comandas_De(*f), (std::vector<int>{701, 751, 750, 755, 786, 123, 1660}));
  EXPECT_EQ(std::string(f->Estado()->GetStatusText(0).utf8_str()).rfind("1 ", 0), 0u);
  // Stacked 25 pixels apart, 20 high, 5 in from the panel's side.
  for (size_t i = 0; i < f->Botones().size(); i++) {
    const wxRect r = f->Botones()[i]->GetRect();
    EXPECT_EQ(r.y, 5 + 25 * (int)i);
    EXPECT_EQ(r.x, 5);
    EXPECT_EQ(r.height, 20);
  }

  // Another type replaces every button; nothing of the track list is left.
  panel->Activa(volgps_prueba::Elem(track), 1, &v.visor, nullptr);
  EXPECT_EQ(Comandas_De(*f), (std::vector<int>{505, 123, 1660}));
  int hijos = 0;
  for (wxWindow* w : f->Botones().front()->GetParent()->GetChildren()) hijos += dynamic_cast<TButtonGlobs*>(w) != nullptr;
  EXPECT_EQ(hijos, 3);

  // A click runs its command on the list: 1660 opens the search bar.
  wxCommandEvent clic(wxEVT_BUTTON, f->Botones().back()->GetId());
  clic.SetEventObject(f->Botones().back());
  f->Botones().back()->ProcessWindowEvent(clic);
  ASSERT_NE(f->Buscar(), nullptr);
  EXPECT_TRUE(f->Buscar()->IsShown());
}
}  // namespace

namespace {
TEST_F(ListaPuntos, CopyingARoadbookEntryPutsItsCommentOnTheSystemClipboard) {
  volgps_prueba::GetSubObjeto(*track, 7)->CreateContenedor()->Anyade_Archivo("", "giro a la izquierda", TipoCont_Logo);
  panel->Activa(volgps_prueba::Elem(track), 1, &v.visor, nullptr);
  ASSERT_EQ(D().filas.Numero(), 1);
  Clipboard_SetTextBuf(DString("antes"));
  D().tabla.Clear_Seleccion();
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Edit_Copy, nullptr));
  DString t;
  Clipboard_GetTextBuf(t);
  EXPECT_STREQ(t.c_str(), "antes");  // nothing selected: nothing copied
  D().SetSelIndex(0);
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Edit_Copy, nullptr));
  Clipboard_GetTextBuf(t);
  EXPECT_STREQ(t.c_str(), "giro a la izquierda");
  EXPECT_TRUE(v.datos.Clipboard()->Paste_Enabled_Text());
  // Cut: copied and gone.
  EXPECT_TRUE(panel->Ejecuta_Comanda(Command_Edit_Cut, nullptr));
  EXPECT_EQ(volgps_prueba::GetSubObjeto(*track, 7)->GetContenedor(0), nullptr);
}
}  // namespace

namespace {
TEST_F(ListaPuntos, TheWheelWalksTheSelectionOneRowAndTellsTheViewer) {
  auto punto_del_visor = [&]() -> TElementoGPS* {
    TElementoGPS* e = v.datos.GetElemSelect();
    if (e == volgps_prueba::Elem(track) && v.escritorio.Get_SubObjeto_Select() >= 0) return volgps_prueba::GetSubObjeto(*track, (int)v.escritorio.Get_SubObjeto_Select());
    return e;
  };
  D().tabla.Clear_Seleccion();
  struct Paso {
    int muescas, fila;
  };
  // From nothing, a turn down counts from row 0 as Down does.
  const Paso pasos[] = {{-120, 1}, {-120, 2}, {-120, 3}, {120, 2}, {120, 1}, {120, 0}, {120, 0}};
  for (const Paso& p : pasos) {
    raton_prueba::Evento(Caja(), wxEVT_MOUSEWHEEL, TPointIG(50, 50), 0, p.muescas);
    ASSERT_EQ(D().GetSelItem(), p.fila) << p.muescas;
    EXPECT_EQ(punto_del_visor(), &D().filas[p.fila]);
  }
  // The last row holds at the bottom.
  D().SetSelIndex(kNumPuntos - 1);
  raton_prueba::Evento(Caja(), wxEVT_MOUSEWHEEL, TPointIG(50, 50), 0, -120);
  EXPECT_EQ(D().GetSelItem(), kNumPuntos - 1);
}

TEST_F(ListaPuntos, OnlyAHeaderHasAHintNamingTheFieldAndItsUnit) {
  DString hint;
  panel->DoShowHint(hint, raton_prueba::Cabecera(D().tabla, 1));  // the altitude's header
  DString esperado;
  Hint_Campo(6, esperado);
  const std::string h = hint.c_str();
  EXPECT_EQ(h.rfind(esperado.c_str(), 0), 0u) << h;
  EXPECT_EQ(h.back(), ']') << h;
  panel->DoShowHint(hint, raton_prueba::Celda(D().tabla, 0, 0));  // row 0's number
  EXPECT_STREQ(hint.c_str(), "");
}
}  // namespace

namespace {
TEST_F(ListaPuntos, TheTitleButtonsAndStatusBarTakeTheSkinsPanelColour) {
  auto* f = dynamic_cast<TFrame_Listas*>(panel->Form());
  ASSERT_NE(f, nullptr);
  const TColorIG antes = SkinVarnoxis.Background;
  SkinVarnoxis.Background = TColorIG(0x203040);  // red 0x40, green 0x30, blue 0x20
  panel->Actu_Paneles_Nocturno();
  SkinVarnoxis.Background = antes;
  ASSERT_FALSE(f->Panel_Botones()->GetChildren().empty());
  wxWindow* botones = f->Panel_Botones()->GetChildren().front();
  for (wxWindow* w : std::initializer_list<wxWindow*>{f->Titulo()->GetParent(), botones, f->Estado()}) {
    EXPECT_EQ(w->GetBackgroundColour(), wxColour(0x40, 0x30, 0x20)) << w->GetName();
  }
}
}  // namespace

namespace {
TEST_F(ListaPuntos, TheScrollBarShowsWhileTheRowsDoNotFitAndItsThumbPicksTheFirstRow) {
  auto* f = dynamic_cast<TFrame_Listas*>(panel->Form());
  ASSERT_NE(f, nullptr);
  wxScrollBar* b = f->Barra_Vertical();
  ASSERT_NE(b, nullptr);
  f->Invalidate2();
  EXPECT_TRUE(b->IsShown());
  EXPECT_EQ(b->GetRange(), kNumPuntos);
  // The thumb moved by the user: the table starts at its row.
  b->SetThumbPosition(4000);
  wxScrollEvent e(wxEVT_SCROLL_CHANGED, b->GetId(), 4000, wxVERTICAL);
  e.SetEventObject(b);
  b->ProcessWindowEvent(e);
  EXPECT_EQ(D().tabla.primera, 4000);
  // A selection far below scrolls the bar with it.
  D().SetSelIndex(9000);
  EXPECT_GE(b->GetThumbPosition(), 9000 - b->GetThumbSize());

  // A list that fits: no bar, and the table back at its first row.
  D().filas.Vacia(false);
  for (int i = 0; i < 3; i++) D().filas.Anyade(*volgps_prueba::GetSubObjeto(*track, i));
  D().tabla.SetNumFilas(3);
  D().tabla.primera = 2;
  f->Invalidate2();
  EXPECT_FALSE(b->IsShown());
  EXPECT_EQ(D().tabla.primera, 0);
}
}  // namespace
