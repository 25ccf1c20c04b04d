// The main window's lists panel under xvfb-run: a list command docks one lists panel at the
// bottom, the next list replaces it, and 1660 opens its search bar.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/tcFrame_Listas.h"
#include "forms/wx/Unit_Frame_Buscar_String.h"
#include "forms/wx/wx_Frame_Listas.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_PaintBox.h"
#include "forms/wx/wx_main_frame.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/elementos/campos_baliza.h"

namespace {

void Gira_Frame_listas(int n = 10) {
  for (int i = 0; i < n; i++) wxTheApp->Yield(true);
}

int Listas(TGestorFormsPpal* g) {
  int n = 0;
  for (int i = 0; i < g->Numero(); i++)
    if (dynamic_cast<TCFrame_Listas*>(g->Frame(i))) n++;
  return n;
}

TEST(MainFrameListas, AListCommandDocksOnePanelAtTheBottomAndTheNextReplacesIt) {
  VARNO_REQUIRE_WX();
  varno_test::EntornoConfig entorno;
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  Config.vistas.View_Tree = false;
  MyFrame* marco = new MyFrame();
  marco->SetSize(1000, 700);
  marco->Show();
  Gira_Frame_listas();
  TGestorFormsPpal* g = marco->Gestor();
  ASSERT_NE(g, nullptr);

  marco->Ejecuta_Comanda(Command_Vuelos_Muestra_Lista, "", false, nullptr, nullptr);
  TCFrame_Listas* l = g->Busca<TCFrame_Listas>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetETipo(), TIPO_OBJ_LISTA_TRACKS);
  EXPECT_TRUE(l->EsListadoCommand(Command_Vuelos_Muestra_Lista));
  EXPECT_GE(g->Area(posFrameAbajo).Busca(l), 0);

  marco->Ejecuta_Comanda(Command_Rutas_Muestra_Lista, "", false, nullptr, nullptr);
  Gira_Frame_listas(3);
  EXPECT_EQ(Listas(g), 1);
  l = g->Busca<TCFrame_Listas>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetETipo(), TIPO_OBJ_LISTA_RUTAS);

  marco->Ejecuta_Comanda(Command_EditPol_Buscar_DBF, "", false, nullptr, nullptr);
  auto* f = dynamic_cast<TFrame_Listas*>(l->Form());
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->Buscar(), nullptr);
  EXPECT_TRUE(f->Buscar()->IsShown());

  marco->Destroy();
  Gira_Frame_listas(3);
  Config.vistas.View_Tree.ResetValor();
}

}  // namespace

namespace {
TEST(MainFrameListas, ARouteListGoesWithItsRouteAtTheNextNotice) {
  VARNO_REQUIRE_WX();
  varno_test::EntornoConfig entorno;
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  Config.vistas.View_Tree = false;
  MyFrame* marco = new MyFrame();
  marco->Show();
  Gira_Frame_listas();
  TGestorFormsPpal* g = marco->Gestor();
  TRuta* ruta = new TRuta(nullptr);
  ruta->nombre = "/tmp/se_va.rte";
  ruta->Anyade_coord(TPuntoCoord(), "uno");
  ruta->Anyade_coord(TPuntoCoord(), "dos");
  ASSERT_TRUE(Escritorio_Visor(&marco->Visor())->datos->Anyade_Objeto(*ruta));
  ASSERT_TRUE(Escritorio_Visor(&marco->Visor())->Muestra_Lista(ruta, nullptr, nullptr, 0, -1));
  TCFrame_Listas* lista = g->Busca<TCFrame_Listas>();
  ASSERT_NE(lista, nullptr);
  ASSERT_TRUE(Escritorio_Visor(&marco->Visor())->Elimina_Objeto(*ruta, false));
  g->Datos_Modificados(nullptr);
  // Out of the manager at once; nothing of the deleted route is read while the deletion
  // waits for the event loop.
  EXPECT_EQ(g->Busca<TCFrame_Listas>(), nullptr);
  lista->Form()->Invalidate2();
  Gira_Frame_listas(5);
  marco->Destroy();
  Gira_Frame_listas(3);
  Config.vistas.View_Tree.ResetValor();
}
}  // namespace

namespace {

// What of a list a user cannot read in full: a button caption wider than its button, a header
// narrower than its caption (as the table measures it).
std::string Cortados(TCFrame_Listas* l) {
  std::string r;
  auto* f = dynamic_cast<TFrame_Listas*>(l->Form());
  if (!f) return "no frame";
  for (TButtonGlobs* b : f->Botones()) {
    const std::string t = b->GetLabelText().utf8_string();
    if (b->GetTextExtent(b->GetLabelText()).x + 8 > b->GetSize().x) r += "button \"" + t + "\"; ";
  }
  IDC medida;
  medida.SetFont(l->datos.tabla.fuente_header);
  for (const TPropertyTable2D_QRB::TColumna& c : l->datos.tabla.columnas)
    if (medida.GetTextExtent(c.titulo.c_str(), c.titulo.strlen()).cx + 6 > c.ancho) r += std::string("header \"") + c.titulo.c_str() + "\"; ";
  return r;
}

}  // namespace

// At 1024 x 768 the lists show their texts whole: each button its caption, each header its
// caption; the waypoint list draws each waypoint's symbol in the icon column.
TEST(MainFrameListas, AtTheSmallScreenSizeButtonsHeadersAndSymbolsShowWhole) {
  VARNO_REQUIRE_WX();
  varno_test::EntornoConfig entorno;
  varno_test::TempDir dir;
  varno_test::Carga_PlugIns_Imagen();
  Enlaza_Iconos_Skin_Cache();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  Config.vistas.View_Tree = false;
  const std::string gpx = dir.file("w.gpx");
  varno_test::WriteFile(gpx,
                        "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                        "<wpt lat=\"41.4\" lon=\"2.15\"><name>Summit</name><sym>Summit</sym></wpt>"
                        "<wpt lat=\"41.41\" lon=\"2.17\"><name>Cafe</name><sym>Cafe</sym></wpt>"
                        "<trk><name>T</name><trkseg><trkpt lat=\"41\" lon=\"2\"/><trkpt lat=\"41.1\" lon=\"2.1\"/></trkseg></trk>"
                        "</gpx>\n");
  MyFrame* marco = new MyFrame();
  marco->SetSize(1024, 768);
  marco->Show();
  Gira_Frame_listas();
  TGestorFormsPpal* g = marco->Gestor();
  TElementoGPS* abierto = Escritorio_Visor(&marco->Visor())->Abre_Archivo(gpx.c_str(), nullptr, "/nothread", false, -1);
  ASSERT_NE(abierto, nullptr);
  // The file's waypoints: a child of the group the file opened as.
  TElementoGPS* wpts = nullptr;
  VectorP<TElementoGPS> hijos(0, 10, false);
  abierto->ObtenHijos_Adv(hijos, nullptr);
  for (int i = 0; i < hijos.Numero(); i++)
    if (hijos.Existe(i) && hijos[i].Tipo() == TIPO_OBJ_BALIZAS) wpts = &hijos[i];
  ASSERT_NE(wpts, nullptr);

  for (TElementoGPS* e : {wpts, static_cast<TElementoGPS*>(&marco->Datos().vuelos),
                          static_cast<TElementoGPS*>(&marco->Datos().rutas)}) {
    Escritorio_Visor(&marco->Visor())->Muestra_Lista(e, nullptr, nullptr, 0, -1);
    Gira_Frame_listas();
    TCFrame_Listas* l = g->Busca<TCFrame_Listas>();
    ASSERT_NE(l, nullptr);
    auto* f = dynamic_cast<TFrame_Listas*>(l->Form());
    ASSERT_NE(f, nullptr);
    // The table painted as the window paints it, into a picture of its own.
    const wxSize t = f->Tabla()->GetClientSize();
    ASSERT_GT(t.x, 100);
    wxBitmap ventana(t.x, t.y);
    IDC dc;
    TDibIGrasterizable bmp;
    {
      wxMemoryDC mdc(ventana);
      ASSERT_TRUE(StartPaintWX(dc, false, false, mdc, &bmp, nullptr));
      l->datos.tabla.Paint(dc);
      EndPaintWX(dc, false, false, mdc, &bmp, nullptr, false);
    }
    EXPECT_EQ(Cortados(l), "") << l->GetETipo();
    if (e != wpts) continue;
    // The position column reads the waypoint's coordinates.
    const int posicion = l->datos.campos.Busca(CAMPOBALIZA_posicion);
    ASSERT_GE(posicion, 0);
    int contador = -2;
    TValCampo v;
    l->datos.Retorna_Val_Campo_XY(0, posicion, contador, v);
    EXPECT_GE(std::count_if(v.texto.c_str(), v.texto.c_str() + v.texto.strlen(), ::isdigit), 6) << v.texto.c_str();
    // The first row's icon cell holds colour: the symbol, not its file name in black.
    const int icono = l->datos.campos.Busca(CAMPOBALIZA_icono);
    ASSERT_GE(icono, 0);
    const TRectIG celda = l->datos.tabla.RectCelda(0, icono);
    const wxImage im = ventana.ConvertToImage();
    int color = 0;
    for (int y = celda.top; y < celda.bottom; y++)
      for (int x = celda.left; x < celda.right; x++) {
        const int r = im.GetRed(x, y), v = im.GetGreen(x, y), a = im.GetBlue(x, y);
        color += std::max({r, v, a}) - std::min({r, v, a}) > 25;  // no grey of a text
      }
    EXPECT_GT(color, 10);
  }
  marco->Destroy();
  Gira_Frame_listas(3);
  Config.vistas.View_Tree.ResetValor();
}
