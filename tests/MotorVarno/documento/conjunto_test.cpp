// Element groups: members, kinds asked for, nested searches, field sums, menus and naming.
#include "MotorVarno/documento/conjunto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/tracks/volgps_miembros.h"

namespace {

// A waypoint list of its own: the kinds that are files are built elsewhere.
class ListaWpts : public TBalizasBase {
 public:
  ListaWpts() : TBalizasBase(TIPO_OBJ_BALIZAS, nullptr) {}
};

// A member that answers a number for the summed fields and has an extent.
class Miembro : public TElementoGPS {
 public:
  // The initialiser valor(valor) sets the field from the parameter. In the body the parameter
  // nombre hides the inherited field, so the assignment needs this->.
  Miembro(int tipo, double valor = 0, const char* nombre = "")
      : TElementoGPS(tipo, nullptr), valor(valor) {
    this->nombre = nombre;
  }
  // Only v.numero is written. The text that the sum test expects has to come from the group, not
  // from its members.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&) override {
    if (campo != 1803 && campo != 1901 && campo != 1902) return false;
    v.numero = valor;
    return true;
  }
  // The rectangle stays untouched; tocado only records that the group called this member, which is
  // how the extents test tells a visited member from a skipped one.
  bool Incre_Extremos(TRectCoord&) override {
    tocado = true;
    return true;
  }
  double valor;
  bool tocado = false;
};

// Allocates the member and hands it to the group, so the returned reference is good only while the
// group keeps it. The check is an EXPECT because the fatal ASSERT macros cannot be used in a
// function that returns a value.
Miembro& Nuevo(TConjuntoElemsGPS& g, int tipo, const char* nombre = "", double valor = 0) {
  Miembro* m = new Miembro(tipo, valor, nombre);
  DString error;
  EXPECT_TRUE(g.Inserta_Hijo(*m, TPosInsertaHijo(), error));
  return *m;
}

// Puts a new empty group inside g and returns it, so calls can be chained to build deeper trees.
TConjuntoElemsGPS& Anidado(TConjuntoElemsGPS& g) {
  TConjuntoElemsGPS* s = new TConjuntoElemsGPS(nullptr);
  DString error;
  EXPECT_TRUE(g.Inserta_Hijo(*s, TPosInsertaHijo(), error));
  return *s;
}

// Takes the addresses in list order, so the comparisons check which objects were returned and in
// what order, not whether they look alike.
std::vector<TElementoGPS*> Lista(VectorP<TElementoGPS>& l) {
  std::vector<TElementoGPS*> r;
  for (int i = 0; i < l.Numero(); i++) r.push_back(&l[i]);
  return r;
}

// Reduces the menu to its command numbers in order, so a command that moves breaks the comparison
// as much as one that is missing.
std::vector<int> Comandas(TVectorComandas& m) {
  std::vector<int> r;
  for (int i = 0; i < m.Numero(); i++) r.push_back(m[i].comanda);
  return r;
}

}  // namespace

TEST(TConjuntoElemsGPS, NewAndRootGroups) {
  TConjuntoElemsGPS g(nullptr);
  EXPECT_EQ(g.Tipo(), 59);
  EXPECT_STREQ(g.nombre.c_str(), "Profiles");
  EXPECT_TRUE(g.IsFile());
  EXPECT_FALSE(g.TieneHijos());
  // Empty, it has nothing to show or hide.
  EXPECT_FALSE(g.Visible_Modificable());
  int icono = 0;
  TStringNomFitx f("keep");
  // The answer is false, yet the icon number is still written: 45 here and 44 for the root below.
  // The name passed in must come back unchanged.
  EXPECT_FALSE(g.GetIcon(icono, f));
  EXPECT_EQ(icono, 45);
  EXPECT_STREQ(f.c_str(), "keep");
  TElementoGPS track(TIPO_OBJ_TRACK, nullptr), ruta(TIPO_OBJ_RUTA, nullptr),
      wpts(TIPO_OBJ_BALIZAS, nullptr), mapa(TIPO_OBJ_MAPA, nullptr);
  EXPECT_TRUE(g.Aceptas_Drag(track, false));
  EXPECT_TRUE(g.Aceptas_Drag(ruta, false));
  EXPECT_TRUE(g.Aceptas_Drag(wpts, false));
  EXPECT_FALSE(g.Aceptas_Drag(mapa, false));
  TVectorComandas menu;
  // The result differs from that of the root group, which fills its menu with two commands and
  // still answers false. The return value therefore does not say whether commands were added.
  EXPECT_TRUE(g.SetMenuPopup(menu, CMENU_NINGUNO, 0));
  EXPECT_EQ(Comandas(menu), (std::vector<int>{151, 157, 581, 582, 2609, 2604}));
  TCampos campos;
  g.Obten_Campos_Props(campos);
  // Fatal on purpose: with a wrong count the indexing on the next line could read outside the
  // list.
  ASSERT_EQ(campos.Numero(), 5);
  EXPECT_EQ(campos[0].campo, 2701);

  TConjuntoElemsGPS raiz(nullptr);
  // The root role is a plain flag set after construction. It changes the answers to IsFile, icon,
  // drag, menu and properties checked below.
  raiz.raiz = true;
  EXPECT_FALSE(raiz.IsFile());
  EXPECT_FALSE(raiz.GetIcon(icono, f));
  EXPECT_EQ(icono, 44);
  for (TElementoGPS* e : {&track, &ruta, &wpts, &mapa}) EXPECT_FALSE(raiz.Aceptas_Drag(*e, false));
  TVectorComandas menu_raiz;
  EXPECT_FALSE(raiz.SetMenuPopup(menu_raiz, CMENU_NINGUNO, 0));
  EXPECT_EQ(Comandas(menu_raiz), (std::vector<int>{901, 903}));
  TCampos campos_raiz;
  raiz.Obten_Campos_Props(campos_raiz);
  ASSERT_EQ(campos_raiz.Numero(), 4);
  EXPECT_EQ(campos_raiz[0].campo, 1803);
}

TEST(TConjuntoElemsGPS, SendToSubmenuThroughItsHook) {
  // Static, so that the lambda can count its calls without capturing anything.
  static int llamadas = 0;
  Enlaza_Menu_SendTo([](TVectorComandas& m, TElementoGPS& e, int tipo) {
    llamadas++;
    EXPECT_EQ(tipo, 59);
    m.Anyade_Comanda(7777);
  });
  TConjuntoElemsGPS g(nullptr);
  TVectorComandas menu;
  g.SetMenuPopup(menu, CMENU_NINGUNO, 0);
  // The hook is set by a free function and not on g, so it would outlive this test. Left in place,
  // it would add 7777 to the menus that other tests compare in full.
  Enlaza_Menu_SendTo(nullptr);
  EXPECT_EQ(llamadas, 1);
  // The hook's command lands between 2609 and 2604, so the hook runs before the last command is
  // added and not after the menu is complete.
  EXPECT_EQ(Comandas(menu), (std::vector<int>{151, 157, 581, 582, 2609, 7777, 2604}));
}

TEST(TConjuntoElemsGPS, InsertingTakingOutAndAdopting) {
  TConjuntoElemsGPS g(nullptr);
  Miembro& a = Nuevo(g, TIPO_OBJ_TRACK, "a");
  EXPECT_EQ(a.Padre(), &g);
  EXPECT_TRUE(g.Modificado());
  // The position is not used: always the end.
  Miembro* b = new Miembro(TIPO_OBJ_TRACK, 0, "b");
  TPosInsertaHijo delante;
  delante.pos = 0;
  DString error;
  ASSERT_TRUE(g.Inserta_Hijo(*b, delante, error));
  EXPECT_EQ(&g.Miembro(1), b);
  // Refused when the flag asks it, and the group never goes inside itself.
  Miembro c(TIPO_OBJ_TRACK);
  TPosInsertaHijo rechazable;
  rechazable.rechazable = true;
  EXPECT_FALSE(g.Inserta_Hijo(c, rechazable, error));
  // Refused with a default position, so this rule does not depend on rechazable.
  EXPECT_FALSE(g.Inserta_Hijo(g, TPosInsertaHijo(), error));
  EXPECT_EQ(g.NumeroMiembros(), 2);

  // Clears the modified mark first. The failed removal must leave it clear and the successful one
  // must set it again.
  g.TeGuarde();
  EXPECT_FALSE(g.Saca_Hijo(c));
  EXPECT_FALSE(g.Modificado());
  ASSERT_TRUE(g.Saca_Hijo(*b));
  EXPECT_TRUE(g.Modificado());
  EXPECT_EQ(g.NumeroMiembros(), 1);
  // Once taken out, the member is no longer the group's to free, so the test deletes it.
  delete b;

  // Adopting: the list and the members exchange places, nothing stays marked modified and
  // unnamed members take the group's name.
  g.nombre = "/data/trip.gpx";
  VectorP<TElementoGPS> nuevos{0, 10, true};
  Miembro* x = new Miembro(TIPO_OBJ_TRACK, 0, "");
  Miembro* y = new Miembro(TIPO_OBJ_RUTA, 0, "route");
  // One member is marked modified here and the group further down, so the checks after
  // InsertaElems show marks being cleared and not marks that were never set.
  x->TeModifique();
  ListaWpts* w = new ListaWpts;
  EXPECT_TRUE(w->IsFile());
  nuevos.Anyade(*x);
  nuevos.Anyade(*y);
  nuevos.Anyade(*w);
  g.TeModifique();
  g.InsertaElems(nuevos);
  EXPECT_FALSE(g.Modificado());
  EXPECT_FALSE(w->IsFile());  // saved through the group
  ASSERT_EQ(g.NumeroMiembros(), 3);
  // b has already left, so a was the only member and is the one that comes back in the caller's
  // list.
  ASSERT_EQ(nuevos.Numero(), 1);
  EXPECT_EQ(&nuevos[0], &a);
  for (TElementoGPS* m : {(TElementoGPS*)x, (TElementoGPS*)y}) {
    EXPECT_EQ(m->Padre(), &g);
    EXPECT_FALSE(m->Modificado());
  }
  // The group's name loses its folder and extension: "/data/trip.gpx" gives "trip". A member that
  // already has a name keeps it.
  EXPECT_STREQ(x->nombre.c_str(), "trip");
  EXPECT_STREQ(y->nombre.c_str(), "route");

  // Only y is marked again, so the list must hold y alone, without x or w.
  y->TeModifique();
  VectorP<TElementoGPS> mod{0, 10, false};
  g.Obten_Modificados(mod);
  EXPECT_EQ(Lista(mod), std::vector<TElementoGPS*>{y});

  g.Vacia();
  EXPECT_EQ(g.NumeroMiembros(), 0);
}

TEST(TConjuntoElemsGPS, ChildListsByKindReachNestedGroups) {
  TConjuntoElemsGPS g(nullptr);
  Miembro& ruta = Nuevo(g, TIPO_OBJ_RUTA);
  Miembro& wpts = Nuevo(g, TIPO_OBJ_BALIZAS);
  TConjuntoElemsGPS& sub = Anidado(g);
  Miembro& track = Nuevo(sub, TIPO_OBJ_TRACK);

  VectorP<TElementoGPS> l{0, 10, false};
  // Without parameters only the direct members are listed: the nested group counts as one and its
  // track does not appear.
  EXPECT_EQ(g.ObtenHijos_Adv(l, nullptr), 3);
  EXPECT_EQ(Lista(l), (std::vector<TElementoGPS*>{&ruta, &wpts, &sub}));

  // Asking for waypoints also returns the route. Asking for tracks goes down into sub, whereas -1
  // stays at the first level, so the track is missing there. Asking for groups returns sub but not
  // g itself.
  struct Caso {
    int tipo;
    std::vector<TElementoGPS*> esperado;
  } casos[] = {
      {TIPO_OBJ_BALIZAS, {&ruta, &wpts}},
      {TIPO_OBJ_TRACK, {&track}},
      {TIPO_OBJ_CONJUNTO, {&sub}},
      {TIPO_OBJ_MAPA, {}},
      // Every member for kind -1, as without a filter.
      {-1, {&ruta, &wpts, &sub}},
  };
  for (const Caso& k : casos) {
    VectorP<TElementoGPS> r{0, 10, false};
    TObtenHijosParams p;
    p.tipo = k.tipo;
    EXPECT_EQ(g.ObtenHijos_Adv(r, &p), (int)k.esperado.size()) << k.tipo;
    EXPECT_EQ(Lista(r), k.esperado) << k.tipo;
  }

  // The group counts as found in itself, and a track one level down is found too.
  EXPECT_TRUE(g.Busca_Elemento_GPS(g));
  EXPECT_TRUE(g.Busca_Elemento_GPS(track));
  Miembro fuera(TIPO_OBJ_TRACK);
  EXPECT_FALSE(g.Busca_Elemento_GPS(fuera));
}

TEST(TConjuntoElemsGPS, HolderSearchGoesThroughEveryNestedGroup) {
  // The tree is g with primero (one track), despues, segundo and oculto; segundo holds hondo,
  // which holds t. A search that gave up after the first group without a match would miss both
  // despues and t.
  TConjuntoElemsGPS g(nullptr);
  TConjuntoElemsGPS& primero = Anidado(g);
  Nuevo(primero, TIPO_OBJ_TRACK);
  Miembro& despues = Nuevo(g, TIPO_OBJ_TRACK);
  TConjuntoElemsGPS& segundo = Anidado(g);
  TConjuntoElemsGPS& hondo = Anidado(segundo);
  Miembro& t = Nuevo(hondo, TIPO_OBJ_TRACK);
  Miembro& oculto = Nuevo(g, TIPO_OBJ_TRACK);
  oculto.Modifica_Visible(false);

  EXPECT_EQ(g.GetPadre2(despues), &g);
  EXPECT_EQ(g.GetPadre2(t), &hondo);
  // Being a direct member is not enough: a hidden one has no holder as far as this search goes.
  EXPECT_EQ(g.GetPadre2(oculto), nullptr);
  Miembro fuera(TIPO_OBJ_TRACK);
  EXPECT_EQ(g.GetPadre2(fuera), nullptr);
  // Inside a hidden group nothing is found.
  segundo.Modifica_Visible(false);
  EXPECT_EQ(g.GetPadre2(t), nullptr);

  // segundo is still hidden at this point. Of the four tracks in the tree, t is lost with its
  // group and oculto is hidden itself, which leaves two.
  VectorP<TElementoGPS> tracks{0, 10, false};
  g.GetElementosTipo((TTipoObjetoGPS)TIPO_OBJ_TRACK, tracks);
  EXPECT_EQ(tracks.Numero(), 2);  // the first group's and the one after it
}

TEST(TConjuntoElemsGPS, SumsFieldsAndGrowsExtentsOfVisibleMembers) {
  TConjuntoElemsGPS g(nullptr);
  Miembro& a = Nuevo(g, TIPO_OBJ_TRACK, "a", 100);
  Miembro& b = Nuevo(g, TIPO_OBJ_TRACK, "b", 250);
  // Each field adds both members, 100 + 250 = 350, and the group also writes the sum as text.
  for (int campo : {1803, 1901, 1902}) {
    TValCampo v;
    TParamsRetValCampo p;
    ASSERT_TRUE(g.Retorna_Val_Campo_Global2(campo, v, p)) << campo;
    EXPECT_EQ(v.numero, 350);
    EXPECT_STREQ(v.texto.c_str(), "350");
  }
  TValCampo v;
  TParamsRetValCampo p;
  g.nombre = "/x/group.gpx";
  ASSERT_TRUE(g.Retorna_Val_Campo_Global2(2701, v, p));
  EXPECT_STREQ(v.texto.c_str(), "/x/group.gpx");
  // Neither the group nor its members answer field 14, so the whole request fails.
  EXPECT_FALSE(g.Retorna_Val_Campo_Global2(14, v, p));

  TRectCoord r;
  b.Modifica_Visible(false);
  EXPECT_TRUE(g.Incre_Extremos(r));
  EXPECT_TRUE(a.tocado);
  EXPECT_FALSE(b.tocado);
  // Reset after the previous visit; otherwise the last check could not tell that a hidden group
  // leaves its members alone.
  a.tocado = false;
  g.Modifica_Visible(false);
  EXPECT_FALSE(g.Incre_Extremos(r));
  EXPECT_FALSE(a.tocado);
}

TEST(TConjuntoElemsGPS, NewGroupsTakeNumberedNamesInTheTracksFolder) {
  TConjuntoElemsGPS g(nullptr);
  TConjuntoElemsGPS* n1 = g.CreaNuevo();
  TConjuntoElemsGPS* n2 = g.CreaNuevo();
  ASSERT_EQ(g.NumeroMiembros(), 2);
  EXPECT_EQ(&g.Miembro(0), n1);
  EXPECT_EQ(n1->Padre(), &g);
  EXPECT_TRUE(n1->flags & FLAG_ELEM_GUARDAR_COMO);
  EXPECT_FALSE(n1->TieneHijos());
  std::string carpeta = Config.GetDirVuelos(false).c_str();
  std::string a = n1->nombre.c_str(), b = n2->nombre.c_str();
  // Searching backwards from position 0 can only match at the start, so this checks that the name
  // begins with the tracks folder.
  EXPECT_EQ(a.rfind(carpeta, 0), 0u) << a;
  EXPECT_NE(a.find(".gpx"), std::string::npos) << a;
  // The number must have replaced its placeholder in the name.
  EXPECT_EQ(a.find("%d"), std::string::npos) << a;
  EXPECT_NE(a, b);
}

TEST(TDatos_Varnoxis, RootGroupHoldsTheOpenedGroups) {
  TDatos_Varnoxis d;
  TConjuntoElemsGPS& raiz = d.GetConjuntoRaiz();
  EXPECT_TRUE(raiz.raiz);
  EXPECT_STREQ(raiz.nombre.c_str(), "Profiles");
  EXPECT_FALSE(raiz.IsFile());
  TElementoGPS* g = d.CreaElementoGPS(TIPO_OBJ_CONJUNTO, &raiz);
  // The cast gives null both for a null pointer and for an element of another class, so one check
  // covers both.
  ASSERT_NE(dynamic_cast<TConjuntoElemsGPS*>(g), nullptr);
  EXPECT_TRUE(g->flags & FLAG_ELEM_GUARDAR_COMO);
  DString error;
  // Creating the element with the root as argument is followed by an explicit insertion; the
  // document is asked about the group only after that.
  ASSERT_TRUE(raiz.Inserta_Hijo(*g, TPosInsertaHijo(), error));
  TVolGPS* track = volgps_prueba::Crea(nullptr);
  ASSERT_TRUE(g->Inserta_Hijo(volgps_prueba::Elem(*track), TPosInsertaHijo(), error));
  // The track hangs two levels below the document, root to group to track, so the check has to
  // search inside nested groups.
  EXPECT_TRUE(d.Verifica_Objeto(volgps_prueba::Elem(track)));
  EXPECT_TRUE(d.Verifica_Objeto(g));
}
