// The data tree panel with its tree form in a real window under xvfb-run: the first opened
// track rebuilds the tree and gets its node selected, a rename or a visibility change is
// corrected in place without a rebuild, more than 6000 children show one message node, and
// the user's choice in the tree becomes the viewer's selection.
#include "ArbolDatosPrueba.h"

#include <wx/imaglist.h>
#include <wx/menu.h>

#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/modo_desarrollador.h"
#include "Protocolos_GPS/message_elem_gps.h"
#include "support/TestSupport.h"

using arbol_prueba::ArbolDatos;
using arbol_prueba::Bombea;
using arbol_prueba::ElemPrueba;

namespace {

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
  TVolGPS* otro = volgps_prueba::Crea(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*otro)));
  panel->Datos_Modificados(volgps_prueba::Elem(otro));
  EXPECT_EQ(panel->regeneraciones, tras);
  EXPECT_FALSE(panel->Busca_Nodo(volgps_prueba::Elem(otro)).IsOk());

  // Selecting it expands the list down to its node.
  panel->Selecciona_Elemento(volgps_prueba::Elem(otro));
  EXPECT_EQ(panel->GetElementoGPS(Seleccionado()), volgps_prueba::Elem(otro));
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
  Config.vistas.View_Tree = true;
  panel->Close(false);
  EXPECT_FALSE(Config.vistas.View_Tree.Get());
  Config.vistas.View_Tree = true;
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

