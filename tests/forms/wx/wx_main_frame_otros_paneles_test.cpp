// The main window's show operations on a real window under xvfb-run: which panel each view
// command finds open, the lists panel's close-only, open-only and toggle requests, the
// properties panel reused, the graphs panel without a track, the web page panel's safe form
// (a loopback address goes to the browser stub and never to the panel nor the server), the
// calibration panel and the view image written by command 550.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "ventana_principal_prueba.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/superposiciones/marcos_paginas_print.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Calibrar_Inferior.h"
#include "forms/comun/tcFrame_Graficas_2011.h"
#include "forms/comun/tcFrame_Image_Library.h"
#include "forms/comun/tcFrame_Listas.h"
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/comun/tcFrame_Simulador.h"
#include "forms/comun/tcFrame_Transparencia.h"
#include "forms/comun/tcFrame_Visor_Campos.h"
#include "forms/comun/tcFrame_Web_Navigator.h"
#include "forms/wx/Unit_Form_Imprimir_Mapa.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "forms/wx/wx_Frame_Web_Navigator.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_toolbar_varno.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Every message box of the test answered in place of the user.
struct Cajas_Paneles {
  // Each box is kept as its text, a bar and its flags, so one string comparison checks both. An
  // empty vector means that no box came up so far.
  std::vector<std::string> textos;
  // The answer handed back for every box: 6 stands for Yes and 7 for No. A test changes it before
  // the call that will ask.
  int respuesta = 6;
  // A static function, because the hook takes a plain function pointer; c is the object registered
  // beside it. A null text is stored as an empty string, since building a std::string from null is
  // undefined.
  static int Responde(void* c, const char* texto, const char*, int flags) {
    auto* y = static_cast<Cajas_Paneles*>(c);
    y->textos.push_back(std::string(texto ? texto : "") + "|" + std::to_string(flags));
    return y->respuesta;
  }
};

// Fixture shared by these tests: the main window of the base class, with message boxes answered by
// cajas, plus helpers that put a track or a blank map into the window's document.
class OtrosPaneles : public varno_test::VentanaPrincipal {
 protected:
  // A skip raised in the base SetUp only returns from that function, so it has to be tested here
  // before going on. The hook keeps the address of cajas, which is why TearDown must take it out.
  void SetUp() override {
    VentanaPrincipal::SetUp();
    if (IsSkipped()) return;
    Application_MessageBox_Guion(&Cajas_Paneles::Responde, &cajas);
  }
  // Runs after a skipped SetUp too. The hook goes first, so nothing during the base TearDown can
  // reach cajas, and developer mode is switched off here because a test that stops at a failed
  // ASSERT would not do it itself.
  void TearDown() override {
    Application_MessageBox_Guion(nullptr, nullptr);
    Set_Modo_Desarrollador(false);
    VentanaPrincipal::TearDown();
  }
  // Adds a new track of 11 points to the document, running from (2.0, 41.0) to (2.2, 41.1) in
  // equal steps. Two calls give two objects with the same geometry, so tests tell them apart by
  // address.
  TVolGPS& Track() {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    for (int i = 0; i <= 10; i++) {
      TPuntVol q;
      q.coord = vista_prueba::Grados(2.0 + 0.02 * i, 41.0 + 0.01 * i, 100);
      volgps_prueba::Anyade_Punto_cp(*t, q);
    }
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a reference.
    EXPECT_TRUE(marco->Datos().Anyade_Objeto(volgps_prueba::Elem(*t)));
    return *t;
  }
  // A blank map of 20 km around a UTM 31 point: the map set then holds one map.
  void Mapa() {
    TProyeccion utm = vista_prueba::Utm31();
    TRectCoord r;
    // Two opposite corners are enough to span the rectangle: 420000 to 440000 one way and 4570000
    // to 4590000 the other.
    r.Incrementa(vista_prueba::Utm(420000, 4570000), 0, true);
    r.Incrementa(vista_prueba::Utm(440000, 4590000), 0, true);
    Escritorio_Visor(&marco->Visor())->Recarga_Chart_Vacia(r, &utm);
  }

  varno_test::EntornoConfig entorno;
  Cajas_Paneles cajas;
};

TEST_F(OtrosPaneles, EachViewCommandFindsExactlyThePanelsOpen) {
  ASSERT_NE(g, nullptr);
  // The simulator opens only in developer mode; the track and the map added next are what the
  // graphs and transparency panels need before they open.
  Set_Modo_Desarrollador(true);
  TVolGPS& t = Track();
  Mapa();
  // Abiertos walks this list in order, so the expected strings follow it too. Codes that never
  // show up in them are part of the check: they must stay off while other panels open.
  const std::vector<int> comandas = {126, 163, 247, 303, 356, 405, 602, 702, 703, 787, 802, 807, 2217, 223};
  auto Abiertos = [&] {
    std::string s;
    for (int c : comandas)
      if (marco->isFrameOn(c)) s += std::to_string(c) + " ";
    return s;
  };
  EXPECT_EQ(Abiertos(), "");
  EXPECT_TRUE(marco->EvMuestraImgLib());
  EXPECT_EQ(Abiertos(), "163 ");
  // The result is false although the panel does open, as the next line shows, so the return value
  // cannot be used here to tell whether the graphs are visible.
  EXPECT_FALSE(marco->EvMuestraGraficas(volgps_prueba::Elem(&t)));
  EXPECT_EQ(Abiertos(), "163 703 ");
  EXPECT_TRUE(marco->EvMuestraFrameTransparencias());
  EXPECT_EQ(Abiertos(), "163 356 703 ");
  marco->Muestra_Simulador_OnRoad(nullptr, false);
  EXPECT_EQ(Abiertos(), "163 356 703 807 ");
  marco->Ejecuta_Comanda(Command_Vuelos_Muestra_Lista, "", false, nullptr, nullptr);
  EXPECT_EQ(Abiertos(), "163 356 702 703 807 ");
  // The track's segments list (787) is not one of the toggled lists.
  marco->EvMuestraLista(volgps_prueba::Elem(&t), nullptr, nullptr, 2, 1);
  // 702 has gone because the segments took the place of the tracks list in the lists panel, and
  // 787 is asked for but reads as off.
  EXPECT_EQ(Abiertos(), "163 356 703 807 ");
  marco->Ejecuta_Comanda(Command_Vistas_Ver_Arbol_Datos, "", false, nullptr, nullptr);
  EXPECT_EQ(Abiertos(), "126 163 356 703 807 ");
  // The field viewer is never counted and may be open twice.
  marco->MuestraVisorCampos();
  // A second request adds another viewer instead of closing the first. As no command number
  // reports them, they are counted by type among the manager's panels.
  marco->MuestraVisorCampos();
  int visores = 0;
  for (int i = 0; i < g->Numero(); i++) visores += dynamic_cast<TCFrame_Visor_Campos*>(g->Frame(i)) != nullptr;
  EXPECT_EQ(visores, 2);

  // The same requests close them again.
  marco->EvMuestraImgLib();
  // For this panel the result follows the new state: true when the call opened it, false now that
  // it closed it.
  EXPECT_FALSE(marco->EvMuestraFrameTransparencias());
  marco->EvMuestraGraficas(nullptr);
  marco->Muestra_Simulador_OnRoad(nullptr, false);
  // Nothing asked the segments list or the two field viewers to close; they are simply not visible
  // in this string, so it does not mean that the tree is the only panel left.
  EXPECT_EQ(Abiertos(), "126 ");
}

TEST_F(OtrosPaneles, ShowOperationsThatFindNothingToShowOpenNothing) {
  ASSERT_NE(g, nullptr);
  // The main map is already docked, so the test compares with the count at the start and not with
  // zero.
  const int antes = g->Numero();
  EXPECT_FALSE(marco->EvMuestraFrameTransparencias());  // no map loaded
  EXPECT_FALSE(marco->EvMuestraGraficas(nullptr));      // no track loaded
  marco->Muestra_Simulador_OnRoad(nullptr, false);      // not in developer mode
  EXPECT_EQ(g->Numero(), antes);
  // With a track loaded, graphs without a track open with none chosen, and then close.
  Track();
  // The same null request that did nothing above now opens the panel, because the document holds a
  // track; the panel still has no track of its own.
  marco->EvMuestraGraficas(nullptr);
  auto* graficas = g->Busca<TCFrame_Graficas_2011>();
  ASSERT_NE(graficas, nullptr);
  EXPECT_EQ(graficas->Track(), nullptr);
  ASSERT_NE(marco->Datos().tabla_proximidades, nullptr);
  marco->EvMuestraGraficas(nullptr);
  EXPECT_EQ(g->Busca<TCFrame_Graficas_2011>(), nullptr);
}

TEST_F(OtrosPaneles, ListRequestsCloseOnlyOpenOnlyOrToggle) {
  ASSERT_NE(g, nullptr);
  TDatos_Varnoxis& d = marco->Datos();
  TElementoGPS* tracks = &d.vuelos;
  TElementoGPS* rutas = &d.rutas;
  // One row per request for the tracks list. For example {rutas, 1, tracks, false} starts with
  // routes open and ends with tracks in a new panel, while {rutas, 0, rutas, true} shows that
  // closing tracks leaves a routes list untouched.
  struct Caso {
    TElementoGPS* abierta;  // the list open before, or null
    // 0 only closes, 1 only opens and 2 toggles; the row with -1 closes an open tracks list just
    // as 0 does.
    int modo;
    TElementoGPS* despues;  // the list open after, or null
    bool mismo_panel;
  };
  const Caso casos[] = {
      {nullptr, 0, nullptr, false}, {nullptr, 1, tracks, false},  {nullptr, 2, tracks, false},
      {tracks, 0, nullptr, false},  {tracks, 1, tracks, true},     {tracks, 2, nullptr, false},
      {tracks, -1, nullptr, false}, {rutas, 1, tracks, false},     {rutas, 0, rutas, true},
  };
  for (const Caso& c : casos) {
    // The previous row may have left a list open, so each row starts by closing it; the wanted
    // starting list is then opened with mode 1.
    if (auto* l = g->Busca<TCFrame_Listas>()) marco->Cierra_Frame_new(l, true, true);
    if (c.abierta) marco->EvMuestraLista(c.abierta, nullptr, nullptr, 0, 1);
    // A mark on the open panel tells it from a new one (which may take its address).
    if (TCFrame_Listas* antes = g->Busca<TCFrame_Listas>()) antes->titulo = "before";
    // The result is true in every row, even when there was nothing to close, so the outcome is
    // read from the panel itself.
    EXPECT_TRUE(marco->EvMuestraLista(tracks, nullptr, nullptr, 0, c.modo));
    TCFrame_Listas* despues = g->Busca<TCFrame_Listas>();
    // Presence is compared first and fatally; the source and the title are looked at only when
    // there is a panel to read.
    ASSERT_EQ(despues != nullptr, c.despues != nullptr) << c.modo;
    if (despues) {
      EXPECT_EQ(despues->datos.fuente, c.despues) << c.modo;
      // A title still reading "before" proves that the marked panel survived, since a newly built
      // one does not carry the mark.
      EXPECT_EQ(std::string(despues->titulo.c_str()) == "before", c.mismo_panel) << c.modo;
    }
  }
}

TEST_F(OtrosPaneles, ThePropertiesPanelIsReusedForAnotherElement) {
  ASSERT_NE(g, nullptr);
  TVolGPS& a = Track();
  TVolGPS& b = Track();
  ASSERT_TRUE(marco->EvMuestraPropiedades(volgps_prueba::Elem(&a), false, -1, false, nullptr));
  auto* panel = g->Busca<TCFrame_Propiedades>();
  ASSERT_NE(panel, nullptr);
  // Counted with the panel open: the later requests must neither add a second panel nor, when the
  // element is the same, toggle this one closed.
  const int n = g->Numero();
  EXPECT_TRUE(marco->EvMuestraPropiedades(volgps_prueba::Elem(&a), false, -1, false, nullptr));
  EXPECT_TRUE(marco->EvMuestraPropiedades(volgps_prueba::Elem(&b), false, -1, false, nullptr));
  EXPECT_EQ(g->Busca<TCFrame_Propiedades>(), panel);
  EXPECT_EQ(panel->GetElem(), volgps_prueba::Elem(&b));
  EXPECT_EQ(g->Numero(), n);
  EXPECT_TRUE(marco->isFramePropsVis());
}

// A loopback listener that counts the connections it got.
class Escucha {
 public:
  // The port is left at 0 so that the system picks a free one, and getsockname reads back which.
  // If any step fails puerto stays 0, which the test checks before using it.
  Escucha() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof(a);
    if (bind(fd, (sockaddr*)&a, sizeof(a)) == 0 && listen(fd, 4) == 0 && getsockname(fd, (sockaddr*)&a, &l) == 0)
      puerto = ntohs(a.sin_port);
  }
  ~Escucha() { close(fd); }
  // A waiting connection makes a listening socket readable, so poll answers whether somebody
  // connected within ms. Nothing is accepted, so the connection stays queued and a later call can
  // still see it.
  bool Llamado(int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  }
  int fd = -1, puerto = 0;
};

TEST_F(OtrosPaneles, WebAddressesGoToTheBrowserAndOnlyLocalPagesToThePanel) {
  ASSERT_NE(g, nullptr);
  // Static so that the lambda below can use it without a capture. It outlives the test, hence the
  // clear before use when tests are repeated in one process.
  static std::vector<std::string> argv;
  argv.clear();
  Enlaza_Lanza_Navegador([](const char* d) {
    argv.push_back(d);
    return true;
  });
  Escucha servidor;
  ASSERT_GT(servidor.puerto, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(servidor.puerto) + "/page.html";
  marco->Ejecuta_Comanda(Command_Archivo_Abrir_Web, url.c_str(), false, nullptr, nullptr);
  EXPECT_EQ(argv, std::vector<std::string>{url});
  EXPECT_EQ(g->Busca<TCFrame_Web_Navigator>(), nullptr);
  // Waits up to 100 ms so that a request sent slightly late is still noticed.
  EXPECT_FALSE(servidor.Llamado(100)) << "nothing asked the server for the page";

  // A page of the program's data folder opens in the panel, docked on the right.
  varno_test::TempDir programa, fuera;
  // Kept to restore the program folder at the end. Ret_Path_Exe gives the folder while
  // Set_this_Path_Exe takes the path of the executable, so "/varnoxis" is added again when it is
  // put back.
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe(programa.file("varnoxis").c_str());
  varno_test::WriteFile(programa.file("help.html"), "<html><body>help</body></html>");
  varno_test::WriteFile(fuera.file("other.html"), "<html><body>other</body></html>");
  marco->Ejecuta_Comanda(Command_Archivo_Abrir_Web, programa.file("help.html").c_str(), false, nullptr, nullptr);
  auto* web = g->Busca<TCFrame_Web_Navigator>();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(g->Area(posFrameDerecha).Busca(web), 0);
  char real[4096];
  // The panel reports the resolved path, which differs from the one passed in when the temporary
  // folder is reached through a symbolic link.
  ASSERT_NE(realpath(programa.file("help.html").c_str(), real), nullptr);
  EXPECT_EQ(web->Pagina(), std::string(real));
  EXPECT_EQ(web->ancho_recomendado, 1800);
  EXPECT_TRUE(cajas.textos.empty());
  // The HTML view shows it and fetches nothing from elsewhere: no remote picture, no file
  // outside the program's folders.
  auto* vista = dynamic_cast<TFrame_Web_Navigator*>(web->Vista());
  ASSERT_NE(vista, nullptr);
  EXPECT_NE(vista->GetOpenedPage().Find("help.html"), wxNOT_FOUND);
  const std::string imagen = "http://127.0.0.1:" + std::to_string(servidor.puerto) + "/a.png";
  // The view's filter is called directly with three kinds of address: a remote picture and a file
  // of the other folder are blocked, and the page in the program's folder is let through.
  EXPECT_EQ(vista->OnOpeningURL(wxHTML_URL_IMAGE, imagen, nullptr), wxHTML_BLOCK);
  EXPECT_EQ(vista->OnOpeningURL(wxHTML_URL_OTHER, "file://" + fuera.file("other.html"), nullptr), wxHTML_BLOCK);
  EXPECT_EQ(vista->OnOpeningURL(wxHTML_URL_PAGE, "file://" + programa.file("help.html"), nullptr), wxHTML_OPEN);
  EXPECT_FALSE(servidor.Llamado(0));

  // A page outside is refused in a box; the open panel does not survive a refused page.
  marco->Ejecuta_Comanda(Command_Archivo_Abrir_Web, fuera.file("other.html").c_str(), false, nullptr, nullptr);
  ASSERT_EQ(cajas.textos.size(), 1u);
  EXPECT_EQ(cajas.textos[0],
            "Only pages of the program's own folders are shown: " + fuera.file("other.html") + "|16");
  EXPECT_EQ(g->Busca<TCFrame_Web_Navigator>(), nullptr);
  // Still the single address from the start: neither the local page nor the refused one was handed
  // to the browser.
  EXPECT_EQ(argv.size(), 1u);
  TStringNomFitx::Set_this_Path_Exe((exe + "/varnoxis").c_str());
  Enlaza_Lanza_Navegador(nullptr);
}

TEST_F(OtrosPaneles, LeavingTheCalibrationOfAMapWithoutFileEmptiesTheMapSet) {
  ASSERT_NE(g, nullptr);
  Mapa();
  TCjtoCharts& charts = marco->Datos().charts;
  ASSERT_EQ(charts.VecCharts.Numero(), 1);
  // Points at an entry of the document's map set, which is empty once calibration is left with
  // Yes, so it is used only before that.
  TMapa* mapa = &charts.Mapa(0);
  mapa->nombre = "";
  // The tree is opened just so that entering calibration has a panel to put away; the count of 2
  // below shows that it went.
  marco->Ejecuta_Comanda(Command_Vistas_Ver_Arbol_Datos, "", false, nullptr, nullptr);
  marco->Set_Modo_Calibracion(true, mapa, false);
  auto* panel = g->Busca<TCFrame_Calibrar_Inferior>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Mapa(), mapa);
  EXPECT_EQ(g->Numero(), 2) << "the calibration panel and the main map alone";
  EXPECT_FALSE(marco->Barras()->IsShown());

  // No leaves everything as it was; Yes leaves calibration of the unnamed map.
  cajas.respuesta = 7;
  marco->Set_Modo_Calibracion(false, nullptr, false);
  EXPECT_EQ(g->Busca<TCFrame_Calibrar_Inferior>(), panel);
  EXPECT_EQ(charts.VecCharts.Numero(), 1);
  cajas.respuesta = 6;
  marco->Set_Modo_Calibracion(false, nullptr, false);
  // Both attempts to leave asked the question, the one answered No and the one answered Yes, so
  // the box of the second is at index 1.
  ASSERT_EQ(cajas.textos.size(), 2u);
  EXPECT_EQ(cajas.textos[1], std::string(Texto_Idioma("Mapas", 41).c_str()) + "|4");
  EXPECT_EQ(g->Busca<TCFrame_Calibrar_Inferior>(), nullptr);
  EXPECT_EQ(charts.VecCharts.Numero(), 0);
  EXPECT_TRUE(marco->Barras()->IsShown());
}

TEST_F(OtrosPaneles, TheViewImageIsThePaintedBufferAtTheMapWindowsSize) {
  ASSERT_NE(g, nullptr);
  // An outside tool reads the size of the written file, so that check does not depend on the
  // program's own image reader.
  if (!varno_test::HaveTool("identify")) GTEST_SKIP() << "identify is not installed";
  visor_prueba::Vista_Ventana(marco->Visor()).Set_Proyeccion(vista_prueba::Utm31());
  TVolGPS& t = Track();
  Escritorio_Visor(&marco->Visor())->Modificado_Objetos(true, volgps_prueba::Elem(&t));
  TPaintBox* caja = marco->Panel()->Caja();
  // Paints before the export, because the file is compared with the paint buffer, which must
  // already contain the track.
  caja->PintaAhora();
  varno_test::TempDir dir;
  const std::string png = dir.file("v.png");
  marco->Ejecuta_Comanda(Command_Archivo_ExportarImagen, png.c_str(), false, nullptr, nullptr);
  EXPECT_TRUE(cajas.textos.empty());
  const wxSize cliente = caja->GetClientSize();
  EXPECT_EQ(varno_test::Run("identify -format '%w %h' '" + png + "'").output,
            std::to_string(cliente.x) + " " + std::to_string(cliente.y));
  TDibIG buffer;
  ASSERT_TRUE(visor_prueba::Vista_Ventana(marco->Visor()).SavePaintDBuffer(buffer, true));
  TDibIGformat leida;
  DString error;
  ASSERT_TRUE(leida.Lee(png.c_str(), error, nullptr, nullptr)) << error.c_str();
  ASSERT_EQ(leida.Width(), buffer.Width());
  ASSERT_EQ(leida.AbsHeight(), buffer.AbsHeight());
  int distintos = 0, colores = 0;
  // Drops the top byte and keeps the 24 colour bits, so 0xFF102030 and 0x00102030 count as the
  // same pixel.
  auto Rgb = [](const TDibIG& d, int x, int y) { return (uint32_t)d.GetPixel(x, y) & 0xFFFFFF; };
  // The corner pixel is taken as the background; pixels that differ from it are counted as
  // drawing.
  const uint32_t fondo = Rgb(buffer, 0, 0);
  for (int y = 0; y < buffer.AbsHeight(); y++)
    for (int x = 0; x < buffer.Width(); x++) {
      distintos += Rgb(leida, x, y) != Rgb(buffer, x, y);
      colores += Rgb(buffer, x, y) != fondo;
    }
  EXPECT_EQ(distintos, 0);
  // Without this, two blank images would also match pixel by pixel and the comparison would prove
  // nothing.
  EXPECT_GT(colores, 100) << "the track is in the picture";

  // An extension no writer knows: the writer's text in one box, no file.
  marco->Ejecuta_Comanda(Command_Archivo_ExportarImagen, dir.file("v.xyz").c_str(), false, nullptr, nullptr);
  // The vector was empty after the first export, so the one entry belongs to this failed one.
  ASSERT_EQ(cajas.textos.size(), 1u);
  EXPECT_EQ(cajas.textos[0], "Error saving image: Extension not recognized: v.xyz|16");
  EXPECT_NE(access(dir.file("v.xyz").c_str(), F_OK), 0);
}

}  // namespace

namespace {

TEST_F(OtrosPaneles, PrintingShowsTheProposalInThePrintWindow) {
  ASSERT_NE(g, nullptr);
  visor_prueba::Vista_Ventana(marco->Visor()).Set_Proyeccion(vista_prueba::Utm31());
  Escritorio_Visor(&marco->Visor())->Modificado_Objetos(true, volgps_prueba::Elem(&Track()));
  marco->Panel()->Caja()->PintaAhora();
  marco->Ejecuta_Comanda(Command_Archivo_Imprimir, "", false, nullptr, nullptr);
  ASSERT_NE(Form_Print, nullptr);
  EXPECT_TRUE(Form_Print->IsShown());
  const double escala = visor_prueba::Vista_Ventana(marco->Visor()).Escala();
  // Guards the division in the next check and makes sure the view has a real scale.
  ASSERT_GT(escala, 1e-7);
  EXPECT_EQ(Form_Print->ComboBoxScale->GetValue().ToStdString(), TForm_Imprimir_Mapa::Texto_Escala(2000 / escala));
  EXPECT_EQ(Form_Print->RadioGroupOrientacion->GetSelection(), 1);
  EXPECT_FALSE(Form_Print->CheckBoxMultiplesPaginas->GetValue());
  ASSERT_NE(visor_prueba::Marcos_Print(*Visor_Varnoxis(&marco->Visor())), nullptr);
  EXPECT_TRUE(visor_prueba::Marcos_Print(*Visor_Varnoxis(&marco->Visor()))->marco.lleno);
  // The area (the track's part of the view) is framed in black until the window closes.
  TPaintBox* caja = marco->Panel()->Caja();
  // Repaints, copies the paint buffer and counts the pixels whose three colours are all zero, so
  // each call reflects the view as it is at that moment.
  auto Negros = [&] {
    caja->PintaAhora();
    TDibIG d;
    EXPECT_TRUE(visor_prueba::Vista_Ventana(marco->Visor()).SavePaintDBuffer(d, true));
    int n = 0;
    for (int y = 0; y < d.AbsHeight(); y++)
      for (int x = 0; x < d.Width(); x++) n += ((uint32_t)d.GetPixel(x, y) & 0xFFFFFF) == 0;
    return n;
  };
  const int con_marco = Negros();
  Form_Print->BotCancelClick(nullptr);
  EXPECT_FALSE(Form_Print->IsShown());
  EXPECT_FALSE(visor_prueba::Marcos_Print(*Visor_Varnoxis(&marco->Visor()))->marco.lleno);
  // Comparing two counts cancels whatever else is black in the view: 900 with the frame and 300
  // without it would give 600, above the limit of 200. The second count has to come after the
  // cancel, which removes the frame.
  EXPECT_GT(con_marco - Negros(), 200);
}

}  // namespace
