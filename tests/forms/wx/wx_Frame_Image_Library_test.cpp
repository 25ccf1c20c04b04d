// The image library in real windows under xvfb-run: the program's own waypoint pack opens
// with its friendly names, the style button cycles icons, small icons and list, another pack
// shows its own pictures, and an entry dragged onto a waypoint's node in the data tree gives
// the waypoint that icon (a drag with nothing selected carries nothing).
#include <sys/stat.h>

#include "ArbolDatosPrueba.h"
#include "BibliotecaPrueba.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/DriverGL.h"

namespace {

using biblioteca_prueba::Biblioteca;

// Holds the drag reader that was bound before the test. The reader is a static of TEnlacesVisor,
// so one bound during a test would outlive the fixture's windows unless it is put back.
TEnlacesVisor::TLeeControlDrag lee_antes = nullptr;

class ImageLibraryDrag : public arbol_prueba::ArbolDatos {
 protected:
  void SetUp() override {
    ArbolDatos::SetUp();
    lee_antes = TEnlacesVisor::lee_control_drag;
  }
  void TearDown() override {
    TEnlacesVisor::Enlaza_Lee_Control_Drag(lee_antes);
    ArbolDatos::TearDown();
  }
  // The drag handlers belong to the form, not to the panel, so the tests reach them through this
  // cast. It holds only while the panel's form is a TFrame_Arbol_Datos, because the result is
  // dereferenced at once.
  TFrame_Arbol_Datos& Forma() { return *dynamic_cast<TFrame_Arbol_Datos*>(panel->Form()); }
};

// Plays a whole drag by calling the handlers in the order a real one would: start on the library's
// list, hover over the tree, drop on the node.
TEST_F(ImageLibraryDrag, AnEntryDroppedOnAWaypointNodeGivesItThatIcon) {
  TBalizas* fichero = new TBalizas(nullptr, 0);
  fichero->nombre = "/d/w.wpt";
  TBaliza* w = new TBaliza(fichero);
  w->SetSubString(TBaliza::TXT_NOMBRE, "cima");
  fichero->Anyade(*w);
  ASSERT_TRUE(datos.Anyade_Objeto(*fichero));
  panel->Init(&visor, nullptr);
  // Selecting the waypoint expands the tree down to its node. GetBoundingRect further down
  // succeeds only for an item that is visible.
  panel->Selecciona_Elemento(w);

  Biblioteca b(varno_test::DataDir(), &visor);
  EXPECT_EQ(b.Elegida(), "varnoxis");
  // rfind with position 0 is a prefix test: only the first three rows are fixed here, and the pack
  // may hold more.
  ASSERT_EQ(b.Filas().rfind("Waypoint Pennant House ", 0), 0u) << b.Filas();
  EXPECT_EQ(b.f->ListView16->GetItemText(4).ToStdString(), "Water source") << "the pack's index names it";

  TDragObject* objeto = nullptr;
  b.f->ListBoxEdgeStartDrag(nullptr, objeto);
  EXPECT_EQ(datos.Elemento_Temporal(), nullptr) << "nothing selected, nothing carried";
  b.f->ListView16->Select(1);
  biblioteca_prueba::Gira();
  b.f->ListBoxEdgeStartDrag(nullptr, objeto);
  // The temporary element is the library's own entry, not a copy, so the library has to stay alive
  // until the drop is done.
  ASSERT_EQ(datos.Elemento_Temporal(), &b.f->Entrada(1));

  Enlaza_Arrastre_Elementos();
  wxRect r;
  ASSERT_TRUE(Arbol().GetBoundingRect(panel->Busca_Nodo(w), r));
  const int antes = fichero->Numero();
  bool acepta = false;
  // The point lies 4 pixels inside the node's left edge and halfway down its row, so the hit test
  // finds this waypoint and not a neighbour.
  Forma().TreeViewDatosDragOver2(b.f->ListView16, r.x + 4, r.y + r.height / 2, acepta);
  EXPECT_TRUE(acepta) << "the waypoint's node takes a picture";
  Forma().TreeViewDatosDragDrop(b.f->ListView16, r.x + 4, r.y + r.height / 2);
  EXPECT_EQ(w->icono, b.f->Entrada(1).imagen);
  EXPECT_STREQ(w->GetSubString(TBaliza::TXT_SIMBOLO), "Pennant");
  EXPECT_EQ(fichero->Numero(), antes) << "the entry is never filed as an element";

  // A new load lets the entry go.
  b.f->ComboBoxSelectColectionChange(nullptr);
  EXPECT_EQ(datos.Elemento_Temporal(), nullptr);
}

// The waypoint file starts empty, so a count of 1 after the drop can only come from the drop
// itself.
TEST_F(ImageLibraryDrag, AnEntryDroppedOnTheMapGivesItsPictureToTheViewer) {
  Registro_Iniciado();
  TBalizas* fichero = new TBalizas(nullptr, 0);
  fichero->nombre = "/d/mapa.wpt";
  ASSERT_TRUE(datos.Anyade_Objeto(*fichero));
  DString error;
  ASSERT_TRUE(datos.charts.Anyade_Chart(*new TMapa(nullptr), error, nullptr, "")) << error.c_str();

  wxFrame* ventana = new wxFrame(nullptr, wxID_ANY, "mapa", wxDefaultPosition, wxSize(260, 200));
  TFrame_2D* mapa = new TFrame_2D(ventana, wxSize(200, 150));
  TVisor_Varnoxiswx& ventana_visor = visor_prueba::Ventana(visor);  // the fixture's is the window's
  Init_Frame_2D(mapa, ventana_visor, &datos);
  ventana->Show();
  for (int i = 0; i < 20; i++) biblioteca_prueba::Gira();
  // The projection goes in before the centre and scale, and the matrices are computed last from
  // both. Longitude 2 lies within UTM zone 31, which spans 0 to 6 degrees east.
  visor_prueba::Vista_Ventana(ventana_visor).Set_Proyeccion(vista_prueba::Utm31());
  visor_prueba::Vista_Ventana(ventana_visor).Posiciona_Centro_y_Escala(vista_prueba::Grados(2.0, 41.0), 1.0f);
  ASSERT_TRUE(visor_prueba::Vista_Ventana(ventana_visor).Calcula_Matrices());
  {
    // The block ends the library's life while the map window and its viewer still exist.
    Biblioteca b(varno_test::DataDir(), &visor);
    b.f->ListView16->Select(2);
    biblioteca_prueba::Gira();
    TDragObject* objeto = nullptr;
    b.f->ListBoxEdgeStartDrag(nullptr, objeto);
    Enlaza_Arrastre_Elementos();
    // On empty ground the viewer makes a waypoint there with the picture as its symbol.
    mapa->PaintBoxGPSDragDrop(nullptr, b.f->ListView16, 60, 40);
    ASSERT_EQ(fichero->Numero(), 1);
    EXPECT_EQ(fichero->balizas[0].icono, b.f->Entrada(2).imagen);
    EXPECT_STREQ(fichero->balizas[0].GetSubString(TBaliza::TXT_SIMBOLO), "House");
  }
  // The map lets go of the viewer before its window goes. Destroy on a top-level frame only
  // schedules the deletion, so events are run once more afterwards.
  mapa->Init(nullptr);
  varno_test::FijaDriverGL();
  ventana->Destroy();
  biblioteca_prueba::Gira();
}

// Works on a temporary program folder with two small packs of different sizes, 2 and 3 pictures,
// so rows left over from the other pack would show up in the comparisons.
class ImageLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    VARNO_REQUIRE_TOOL("unzip");
    ::symlink((varno_test::DataDir() + "/dfm.zip").c_str(), programa.file("dfm.zip").c_str());
    ::mkdir(programa.file("symbols").c_str(), 0700);
    biblioteca_prueba::Haz_Pack(programa.file("symbols/varnoxis.zip"), {"a.png=Pennant.png", "b.png=House.png"});
    biblioteca_prueba::Haz_Pack(programa.file("symbols/rocas.zip"), {"r1.png=Summit.png", "r2.png=Danger.png", "r3.png=Info.png"});
    visor_prueba::Pon_Datos(visor, &datos);
  }
  // Members are destroyed in reverse order, datos before propio, so the viewer must drop its
  // pointer to the data here or it would outlive what it points to.
  void TearDown() override { visor_prueba::Pon_Datos(visor, nullptr); }

  varno_test::TempDir programa;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor_Ventana();  // the main window's
  TVisor_Varnoxis& visor = *propio;
  TDatos_Varnoxis datos{Escritorio_Visor(&visor)};
};

TEST_F(ImageLibrary, TheStyleButtonGoesIconsSmallIconsListAndReloads) {
  // The counter is static and keeps its value between libraries, so it is set before the library
  // is built. With this value the library opens as a list, and three presses make one full cycle
  // back to it.
  TFrame_Image_Library::contador_estilo = 1;
  Biblioteca b(programa.path(), &visor);
  TListView& lv = *b.f->ListView16;
  EXPECT_EQ((TViewStyle)lv.ViewStyle, vsList);
  const struct {
    TViewStyle estilo;
    // The window style flag is checked besides the ViewStyle property, to show that the native
    // control changed too.
    long bandera;
  } pasos[] = {{vsIcon, wxLC_ICON}, {vsSmallIcon, wxLC_SMALL_ICON}, {vsList, wxLC_LIST}};
  for (const auto& p : pasos) {
    // Through the button's own event: the layout's binding is what runs.
    wxCommandEvent e(wxEVT_BUTTON, b.f->ButtonModo->GetId());
    e.SetEventObject(b.f->ButtonModo);
    b.f->ButtonModo->ProcessWindowEvent(e);
    EXPECT_EQ((TViewStyle)lv.ViewStyle, p.estilo);
    EXPECT_TRUE(lv.HasFlag(p.bandera));
    EXPECT_EQ(b.Filas(), "a b ") << "the pack is loaded again";
  }
}

TEST_F(ImageLibrary, AnotherPackShowsItsOwnPictures) {
  Biblioteca b(programa.path(), &visor);
  EXPECT_EQ(b.Colecciones(), "rocas varnoxis ");
  EXPECT_EQ(b.Filas(), "a b ");
  // SetSelection sends no event by itself, so the choice is announced by hand below. Index 0 is
  // "rocas", as the packs are listed by name.
  b.f->ComboBoxSelectColection->SetSelection(0);
  wxCommandEvent e(wxEVT_COMBOBOX, b.f->ComboBoxSelectColection->GetId());
  e.SetEventObject(b.f->ComboBoxSelectColection);
  b.f->ComboBoxSelectColection->ProcessWindowEvent(e);
  EXPECT_EQ(b.Filas(), "r1 r2 r3 ");
  // Three and not 2 + 3 = 5: the first pack's pictures are dropped before the new ones go in.
  EXPECT_EQ(b.f->ImageList16->GetImageCount(), 3);
  // A pack gone from the folder lists nothing.
  b.f->Actu_List_View("gone");
  // The three rows of the pack shown before must not stay behind when the load finds nothing.
  EXPECT_EQ(b.Filas(), "");
}

}  // namespace
