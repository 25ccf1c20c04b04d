// The data tree panel with its tree form in a real window under xvfb-run: the first opened
// track rebuilds the tree and gets its node selected, a rename or a visibility change is
// corrected in place without a rebuild, more than 6000 children show one message node, and
// the user's choice in the tree becomes the viewer's selection.
#include "forms/wx/wx_Frame_Arbol_Datos.h"

#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/Visor_Varnoxis_WX.h"
#include "Protocolos_GPS/message_elem_gps.h"
#include "support/TestSupport.h"

namespace {

// An element with children of its own making.
struct ElemPrueba : TElementoGPS {
  VectorP<TElementoGPS> hijos{0, 100, true};
  bool visible_mod = false;
  explicit ElemPrueba(const char* n, TElementoGPS* padre = nullptr) : TElementoGPS(TIPO_OBJ_CONJUNTO, padre) {
    nombre = n;
  }
  ElemPrueba* Hijo(const char* n) {
    auto* h = new ElemPrueba(n, this);
    hijos.Anyade(*h);
    return h;
  }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& l, TObtenHijosParams*) override {
    for (int i = 0; i < hijos.Numero(); i++) l.Anyade(hijos[i]);
    return l.Numero();
  }
  bool TieneHijos() const override { return hijos.Numero() > 0; }
  bool Visible_Modificable() override { return visible_mod; }
  bool IsFile() const override { return es_fichero; }
  bool GetIcon(int& i, TStringNomFitx& f) override {
    i = icono;
    f = fichero_icono.c_str();
    return true;
  }
  // A container that reorders moves its child d places.
  bool Desplaza_Orden_hijo(TElementoGPS* h, int d) override {
    if (!reordena) return false;
    if (!h) return true;
    int i = 0;
    while (i < hijos.Numero() && &hijos[i] != h) i++;
    if (i == hijos.Numero() || i + d < 0 || i + d >= hijos.Numero()) return false;
    VectorP<TElementoGPS> orden(0, 10, false);
    for (int k = 0; k < hijos.Numero(); k++) orden.Anyade(hijos[k]);
    hijos.Vacia(false);
    for (int k = 0; k < orden.Numero(); k++)
      if (k != i) hijos.Anyade(orden[k]);
    hijos.Anyade(*h, i + d);
    return true;
  }
  bool reordena = false;
  bool es_fichero = false;
  int icono = 0;
  std::string fichero_icono;
};

void Bombea() {
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

class ArbolDatos : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Enlaza_Frame_Arbol_Datos();
    visor.SetDatos(&datos);
    marco = new wxFrame(nullptr, wxID_ANY, "arbol", wxDefaultPosition, wxSize(300, 400));
    panel = new TCFrame_Arbol_Datos;
    panel->Create(marco);
    panel->Construct();
    marco->Show();
    Bombea();
  }
  void TearDown() override {
    if (!marco) return;
    delete panel;
    marco->Destroy();
    Bombea();
    visor.SetDatos(nullptr);
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  wxGenericTreeCtrl& Arbol() { return *panel->Arbol(); }
  std::string Texto(wxTreeItemId n) { return Arbol().GetItemText(n).ToStdString(); }
  wxTreeItemId Seleccionado() {
    wxArrayTreeItemIds ids;
    return Arbol().GetSelections(ids) == 1 ? ids[0] : wxTreeItemId();
  }

  std::string exe_antes;
  TVisor_Varnoxiswx visor;
  TDatos_Varnoxis datos{&visor};
  wxFrame* marco = nullptr;
  TCFrame_Arbol_Datos* panel = nullptr;
};

TEST_F(ArbolDatos, TheFirstOpenedTrackRebuildsTheTreeAndItsNodeIsSelected) {
  ASSERT_NE(panel->Arbol(), nullptr);
  panel->Init(&visor, nullptr);
  // The loaded-elements branch opens by itself, so the track list's node is built.
  ASSERT_TRUE(panel->Busca_Nodo(&datos.vuelos).IsOk());
  const int antes = panel->regeneraciones;

  Enlaza_Servicios_Archivos_Documento();
  Enlaza_Lectores_GPX_TXT();
  varno_test::TempDir dir;
  const std::string f = dir.file("vuelta.gpx");
  varno_test::WriteFile(f,
                        "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" "
                        "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>vuelta</name><trkseg>"
                        "<trkpt lat=\"41.0\" lon=\"2.0\"><ele>100</ele></trkpt>"
                        "<trkpt lat=\"41.01\" lon=\"2.01\"><ele>110</ele></trkpt></trkseg></trk></gpx>");
  TStringNomFitx nombre(f.c_str());
  DString error;
  TElementoGPS* t = datos.Abre_Archivo_pr(TIPO_OBJ_TRACK, nombre, "", error, nullptr);
  ASSERT_NE(t, nullptr) << error.c_str();
  datos.SetElemSelect(t);
  panel->Datos_Modificados(t);

  EXPECT_EQ(panel->regeneraciones, antes + 1);
  wxTreeItemId n = Seleccionado();
  ASSERT_TRUE(n.IsOk());
  EXPECT_EQ(panel->GetElementoGPS(n), t);
  EXPECT_EQ(panel->GetElementoGPS(Arbol().GetItemParent(n)), &datos.vuelos);

  // A second track under the same, now collapsed, list leaves the tree as it is.
  Arbol().Collapse(Arbol().GetItemParent(n));
  panel->Regenera_Todo();
  const int tras = panel->regeneraciones;
  TVolGPS* otro = new TVolGPS(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(*otro));
  panel->Datos_Modificados(otro);
  EXPECT_EQ(panel->regeneraciones, tras);
  EXPECT_FALSE(panel->Busca_Nodo(otro).IsOk());

  // Selecting it expands the list down to its node.
  panel->Selecciona_Elemento(otro);
  EXPECT_EQ(panel->GetElementoGPS(Seleccionado()), otro);
}

TEST_F(ArbolDatos, ARenameOrAVisibilityChangeIsMendedInPlace) {
  ElemPrueba raiz("raiz");
  ElemPrueba* lista = raiz.Hijo("lista");
  ElemPrueba* a = lista->Hijo("a.gpx");
  lista->Hijo("b.gpx");
  ElemPrueba* fijo = raiz.Hijo("fijo");
  a->visible_mod = true;
  a->flags |= FLAG_ELEM_VISIBLE;
  lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
  panel->Init(&visor, &raiz);

  wxTreeItemId n = panel->Busca_Nodo(a);
  ASSERT_TRUE(n.IsOk());
  EXPECT_EQ(Texto(n), "a.gpx");
  EXPECT_EQ(panel->GetNodo(n)->StateIndex, 1);
  EXPECT_EQ(panel->GetNodo(panel->Busca_Nodo(fijo))->StateIndex, 0);
  const int antes = panel->regeneraciones;

  a->nombre = "renombrado.gpx";
  a->flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  panel->Datos_Modificados(a);
  EXPECT_EQ(panel->regeneraciones, antes);
  EXPECT_EQ(panel->Busca_Nodo(a), n);  // the same node, not a new one
  EXPECT_EQ(Texto(n), "renombrado.gpx");
  EXPECT_EQ(panel->GetNodo(n)->StateIndex, 2);

  // A whole-tree notice mends in place too; a removed child rebuilds.
  a->nombre = "otra.gpx";
  panel->Datos_Modificados(nullptr);
  EXPECT_EQ(panel->regeneraciones, antes);
  EXPECT_EQ(Texto(panel->Busca_Nodo(a)), "otra.gpx");
  lista->hijos.Elimina(1);
  panel->Datos_Modificados(nullptr);
  EXPECT_EQ(panel->regeneraciones, antes + 1);
  EXPECT_EQ(Arbol().GetChildrenCount(panel->Busca_Nodo(lista), false), 1u);
}

TEST_F(ArbolDatos, MoreThanSixThousandChildrenShowOneMessageNode) {
  struct Caso {
    int hijos;
    size_t nodos;
  };
  for (const Caso& c : {Caso{6000, 6000}, Caso{6001, 1}}) {
    ElemPrueba raiz("raiz");
    ElemPrueba* grande = raiz.Hijo("grande");
    for (int i = 0; i < c.hijos; i++) grande->Hijo("p");
    panel->Init(&visor, &raiz);
    wxTreeItemId n = panel->Busca_Nodo(grande);
    ASSERT_TRUE(n.IsOk());
    EXPECT_EQ(Arbol().GetChildrenCount(n, false), 1u);  // the placeholder
    Arbol().Expand(n);
    ASSERT_EQ(Arbol().GetChildrenCount(n, false), c.nodos) << c.hijos;
    // Expanding again lists nothing twice.
    Arbol().Collapse(n);
    Arbol().Expand(n);
    EXPECT_EQ(Arbol().GetChildrenCount(n, false), c.nodos);
    wxTreeItemIdValue v;
    TElementoGPS* primero = panel->GetElementoGPS(Arbol().GetFirstChild(n, v));
    ASSERT_NE(primero, nullptr);
    const int antes = panel->regeneraciones;
    panel->Datos_Modificados(nullptr);
    if (c.hijos > TCFrame_Arbol_Datos::kMaxHijos) {
      EXPECT_EQ(primero->Tipo(), TMessageElemGPS::TIPO);
      // The message branch never matches: every notice rebuilds, and it comes back expanded.
      EXPECT_EQ(panel->regeneraciones, antes + 1);
      EXPECT_EQ(Arbol().GetChildrenCount(panel->Busca_Nodo(grande), false), 1u);
    } else {
      EXPECT_EQ(primero->Padre(), grande);
      EXPECT_EQ(panel->regeneraciones, antes);
    }
    panel->Init(&visor, nullptr);  // no node keeps an element of this case
  }
}

TEST_F(ArbolDatos, TheUsersChoiceBecomesTheSelectionAndMultipleSelectionsFollow) {
  ElemPrueba raiz("raiz");
  ElemPrueba* a = raiz.Hijo("a");
  ElemPrueba* b = raiz.Hijo("b");
  panel->Init(&visor, &raiz);
  TElementoGPS* elegido = nullptr;
  static TElementoGPS** destino;
  destino = &elegido;
  panel->callback_seleccion = [](TElementoGPS* e) { *destino = e; };

  Arbol().SelectItem(panel->Busca_Nodo(a));  // as a click does: the toolkit reports it
  EXPECT_EQ(elegido, a);
  EXPECT_EQ(datos.GetElemSelect(), a);

  // The panel's own selecting is no user choice and does not come back to the viewer.
  elegido = nullptr;
  panel->Selecciona_Elemento(b);
  EXPECT_EQ(panel->GetElementoGPS(Seleccionado()), b);
  EXPECT_EQ(elegido, nullptr);
  EXPECT_EQ(datos.GetElemSelect(), a);

  // The multiple selection element selects the nodes of its members.
  datos.Multiple().seleccionados.Anyade(*a);
  datos.Multiple().seleccionados.Anyade(*b);
  panel->Selecciona_Elemento(&datos.Multiple());
  VectorP<TElementoGPS> sel(0, 5, false);
  panel->GetSelectedElems(sel);
  EXPECT_EQ(sel.Numero(), 2);
  datos.Multiple().seleccionados.Vacia(false);
}

TEST_F(ArbolDatos, OnlyWhatMayMoveStartsADrag) {
  ElemPrueba raiz("raiz");
  ElemPrueba* lista = raiz.Hijo("lista");
  ElemPrueba* fichero = lista->Hijo("a.gpx");
  ElemPrueba* sin_nombre = lista->Hijo("");
  ElemPrueba* solo_lectura = lista->Hijo("c.gpx");
  solo_lectura->flags |= FLAG_ELEM_SOLO_LECTURA;
  lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
  panel->Init(&visor, &raiz);
  struct Caso {
    TElementoGPS* e;
    bool arrastra;
  };
  for (const Caso& c : {Caso{fichero, true}, Caso{sin_nombre, false}, Caso{solo_lectura, false}, Caso{nullptr, false}})
    EXPECT_EQ(panel->StartDrag(c.e ? panel->Busca_Nodo(c.e) : wxTreeItemId(), false), c.arrastra)
        << (c.e ? c.e->nombre.c_str() : "null");
  EXPECT_EQ(panel->elem_drag, fichero);
  // Dropped on a sibling of a container that cannot reorder, nothing moves.
  EXPECT_FALSE(panel->Drop_Reordena(panel->Busca_Nodo(solo_lectura)));
}

TEST_F(ArbolDatos, ADropOnASiblingReordersAContainerThatCan) {
  ElemPrueba raiz("raiz");
  ElemPrueba* lista = raiz.Hijo("lista");
  ElemPrueba* a = lista->Hijo("a");
  lista->Hijo("b");
  ElemPrueba* c = lista->Hijo("c");
  lista->reordena = true;
  lista->flags |= TCFrame_Arbol_Datos::kFlagExpandido;
  panel->Init(&visor, &raiz);
  a->flags |= FLAG_ELEM_SOLO_LECTURA;  // read-only, yet its container may reorder it
  ASSERT_TRUE(panel->StartDrag(panel->Busca_Nodo(a), false));
  ASSERT_TRUE(panel->Drop_Reordena(panel->Busca_Nodo(c)));
  std::string orden;
  wxTreeItemIdValue v;
  for (wxTreeItemId h = Arbol().GetFirstChild(panel->Busca_Nodo(lista), v); h.IsOk(); h = Arbol().GetNextSibling(h))
    orden += Texto(h);
  EXPECT_EQ(orden, "bca");
  EXPECT_EQ(panel->GetElementoGPS(Seleccionado()), a);
  EXPECT_FALSE(panel->Drop_Reordena(panel->Busca_Nodo(c)));  // the drag is over
}

TEST_F(ArbolDatos, NamesIconsAndTheClosingFollowTheElements) {
  ElemPrueba raiz("raiz");
  ElemPrueba* a = raiz.Hijo("a.gpx");
  ElemPrueba* sin_icono = raiz.Hijo("b.gpx");
  a->es_fichero = true;
  a->icono = 5;
  sin_icono->fichero_icono = "/no/such/icon.png";
  struct Caso {
    bool desarrollo, modificado;
    const char* texto;
  };
  for (const Caso& c : {Caso{false, true, "a.gpx"}, Caso{true, false, "a.gpx"}, Caso{true, true, "a.gpx *"}}) {
    Set_Modo_Desarrollador(c.desarrollo);
    a->flags = c.modificado ? (uint8_t)(a->flags | FLAG_ELEM_MODIFICADO) : (uint8_t)(a->flags & ~FLAG_ELEM_MODIFICADO);
    panel->Init(&visor, &raiz);
    EXPECT_EQ(Texto(panel->Busca_Nodo(a)), c.texto);
  }
  Set_Modo_Desarrollador(false);

  wxTreeItemId n = panel->Busca_Nodo(a);
  EXPECT_EQ(Arbol().GetItemImage(n), 5);
  EXPECT_EQ(Arbol().GetItemImage(panel->Busca_Nodo(sin_icono)), -1);  // its file cannot be loaded
  // An icon that cannot be loaded any more leaves the node's image as it was.
  a->fichero_icono = "/no/such/icon.png";
  panel->Datos_Modificados(a);
  EXPECT_EQ(Arbol().GetItemImage(n), 5);
  EXPECT_EQ(panel->GetNodo(n)->ImageIndex, 5);

  // With the element strip in place, a picture number beyond it gives the node no picture:
  // the tree would draw an invalid bitmap (a toolkit assertion) at its next paint.
  wxImageList tira(20, 20);
  wxBitmap cuadro(20, 20);
  for (int i = 0; i < 6; i++) tira.Add(cuadro);
  Arbol().SetImageList(&tira);
  a->icono = 32;
  a->fichero_icono = "";
  panel->Init(&visor, &raiz);
  EXPECT_EQ(Arbol().GetItemImage(panel->Busca_Nodo(a)), -1);
  Arbol().SetImageList(nullptr);

  // Only the panel's own close switches the tree off for the next start.
  Config.View_Tree = true;
  panel->Close(false);
  EXPECT_FALSE(Config.View_Tree.Get());
  Config.View_Tree = true;
}

TEST_F(ArbolDatos, TheContextMenuOffersShowOrHideFirstAndSendsTheChoiceUp) {
  ElemPrueba raiz("raiz");
  ElemPrueba* a = raiz.Hijo("a.gpx");
  a->visible_mod = true;
  panel->Init(&visor, &raiz);
  datos.SetElemSelect(a);
  static std::vector<int> ids;
  ids.clear();
  auto antes = TFrame_Arbol_Datos::fn_Popup;
  TFrame_Arbol_Datos::fn_Popup = [](wxWindow*, wxMenu& m, const wxPoint&) {
    for (wxMenuItem* item : m.GetMenuItems()) ids.push_back(item->IsSeparator() ? 10 : item->GetId());
    return 2622;
  };
  int recibida = 0;
  marco->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { recibida = e.GetId(); });
  EXPECT_TRUE(panel->OnContextMenu(TPointIG(5, 5)));
  TFrame_Arbol_Datos::fn_Popup = antes;
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids[0], 2622);
  EXPECT_EQ(recibida, 2622);  // up to the window that holds the panel, as a menu event
}

}  // namespace

TEST_F(ArbolDatos, ARouteDroppedOnTheWaypointFilesOrTheTracksBecomesOneOfThem) {
  TRuta* ruta = new TRuta(nullptr);
  ruta->nombre = "costa";
  for (int i = 0; i < 3; i++) {
    TPuntoCoord p;
    p.lon = TPuntoCoord::Codifica(2.0 + 0.01 * i);
    p.lat = TPuntoCoord::Codifica(41.0);
    ruta->Anyade_coord(p, ("p" + std::to_string(i)).c_str());
  }
  ASSERT_TRUE(datos.Anyade_Objeto(*ruta));
  panel->Init(&visor, nullptr);
  panel->Selecciona_Elemento(ruta);
  struct Caso {
    TElementoGPS* lista;
    int tipo;
  };
  for (const Caso& c : {Caso{&datos.balizas, TIPO_OBJ_BALIZAS}, Caso{&datos.vuelos, TIPO_OBJ_TRACK}}) {
    SCOPED_TRACE(c.tipo);
    VectorP<TElementoGPS> antes(0, 10, false);
    c.lista->ObtenHijos_Adv(antes, nullptr);
    ASSERT_TRUE(panel->StartDrag(panel->Busca_Nodo(ruta), false));
    ASSERT_TRUE(panel->Drop_Elemento(panel->Busca_Nodo(c.lista)));
    VectorP<TElementoGPS> tras(0, 10, false);
    c.lista->ObtenHijos_Adv(tras, nullptr);
    ASSERT_EQ(tras.Numero(), antes.Numero() + 1);
    TElementoGPS& nuevo = tras[tras.Numero() - 1];
    EXPECT_EQ(nuevo.Tipo(), c.tipo);
    EXPECT_EQ(nuevo.Padre(), c.lista);
    // The route itself stays where it was.
    EXPECT_EQ(ruta->Padre(), &datos.rutas);
    EXPECT_EQ(ruta->NumeroPuntos(), 3);
  }
  // A drop with no drag running changes nothing.
  EXPECT_FALSE(panel->Drop_Elemento(panel->Busca_Nodo(&datos.vuelos)));
}
