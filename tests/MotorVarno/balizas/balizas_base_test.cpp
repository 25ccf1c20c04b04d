/*
 * Checks how a waypoint list owns, orders, merges, compacts and drapes its waypoints. The cases
 * build their lists through Nueva, then look at both the contents and the parent pointers, since a
 * change made in a waypoint reaches its list through its parent. Operations that move waypoints,
 * such as swapping, inserting a whole file or compacting, must therefore leave those pointers
 * correct. Draping runs against a fake terrain and a hand-driven clock, so its retry times are
 * exact.
 */
#include "MotorVarno/balizas/balizas_base.h"

#include <gtest/gtest.h>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vista/alt_server.h"

namespace {

class Lista : public TBalizasBase {
 public:
  Lista() : TBalizasBase(TIPO_OBJ_BALIZAS, nullptr) {}
};

// The list takes over the heap object, which is why nothing here deletes it. The returned
// reference is the list's own element, so tests can go on changing it or pass its address.
TBaliza& Nueva(TBalizasBase& l, const char* nombre, double lat = 40, double lon = -3) {
  TBaliza* w = new TBaliza();
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  w->posicion.lat = TPuntoCoord::Codifica(lat);
  w->posicion.lon = TPuntoCoord::Codifica(lon);
  l.Anyade(*w);
  return *w;
}

// Terrain at 800 m; some parts are still loading while pendientes is above 0.
struct Terreno : TAltServer {
  int pendientes = 0;
  int consultas = 0;
  bool FillAltsHayDems() override { return true; }
  bool FillAltsProys(vector3D*, int, int&) override { return false; }
  bool GetCoordsPantallaSuperf(const TPointIG&, TPuntoCoord&) override { return false; }
  // Answers with an altitude even while parts are loading, and reports those by adding to n
  // instead of failing. The caller can thus use the 800 now and still know that it must ask again.
  bool FillAltsCoord(TPuntoCoord& p, int& n) override {
    consultas++;
    n += pendientes;
    p.altura = 800;
    return true;
  }
};

uint32_t reloj_ms = 5000;
uint32_t Reloj() { return reloj_ms; }

}  // namespace

TEST(TBalizasBase, SwapReparentsBothSides) {
  Lista a, b;
  Nueva(a, "A1");
  Nueva(a, "A2");
  Nueva(b, "B1");
  a.Swap(b);
  ASSERT_EQ(a.Numero(), 1);
  ASSERT_EQ(b.Numero(), 2);
  EXPECT_STREQ(a[0].Nombre(), "B1");
  EXPECT_EQ(a[0].Padre(), &a);
  EXPECT_EQ(b[0].Padre(), &b);
  EXPECT_EQ(b[1].Padre(), &b);
  // A change through a waypoint now marks the list that holds it.
  a.TeGuarde();
  // Both lists have to start unmodified, so that the mark seen below can only come from b[1].
  b.TeGuarde();
  b[1].TeModifique();
  EXPECT_TRUE(b.Modificado());
  EXPECT_FALSE(a.Modificado());
}

TEST(TBalizasBase, OrderNamesAndExtent) {
  Lista l;
  TBaliza& p = Nueva(l, "wpt001");
  Nueva(l, "WPT002");
  TBaliza& u = Nueva(l, "wpt003");
  // The first cannot go up nor the last go down; such a move is refused and the order stays.
  EXPECT_FALSE(l.Desplaza_Orden_hijo(&p, -1));
  EXPECT_FALSE(l.Desplaza_Orden_hijo(&u, 1));
  // The offset counts positions, so p goes from index 0 to 2 and the order becomes WPT002, wpt003,
  // wpt001.
  EXPECT_TRUE(l.Desplaza_Orden_hijo(&p, 2));
  EXPECT_STREQ(l[2].Nombre(), "wpt001");
  // The search ignores case.
  EXPECT_EQ(l.Busca("WPT001"), 2);

  TBaliza* w = new TBaliza();
  w->SetSubString(TBaliza::TXT_DESCRIPCION, "vieja");
  // Giving the default name also clears the old description.
  l.Set_Nombre_porDefecto(*w, nullptr);
  EXPECT_STREQ(w->Nombre(), "wpt004");
  EXPECT_EQ(w->GetSubString(TBaliza::TXT_DESCRIPCION), nullptr);
  Lista otra;
  TBaliza* x = new TBaliza();
  otra.Set_Nombre_porDefecto(*x, nullptr);
  EXPECT_STREQ(x->Nombre(), "wpt005");  // the counter is shared by every list
  // Neither waypoint was added to a list, so both still belong to the test.
  delete w;
  delete x;

  Lista vacia;
  TValCampo v;
  v.numero = 7;
  TParamsRetValCampo pr;
  EXPECT_TRUE(vacia.Retorna_Val_Campo_Global2(703, v, pr));  // common field, nothing to merge
  EXPECT_EQ(v.numero, 7);
  EXPECT_FALSE(vacia.Retorna_Val_Campo_Global2(1, v, pr));
  TRectCoord r;
  EXPECT_FALSE(vacia.Incre_Extremos(r));
  // The extent is read from the stored rectangle and not worked out from the waypoints, as vacia
  // has none.
  vacia.extremos = TRectCoord(l[0].posicion, l[1].posicion);
  EXPECT_TRUE(vacia.Incre_Extremos(r));
  EXPECT_TRUE(r.lleno);

  VectorP<TElementoGPS> hijos(0, 10, false);
  TObtenHijosParams f;
  // Type 0 matches none of the waypoints here, while -1 lets all three through.
  f.tipo = 0;
  EXPECT_EQ(l.ObtenHijos_Adv(hijos, &f), 0);
  EXPECT_EQ(hijos.Numero(), 0);
  f.tipo = -1;
  EXPECT_EQ(l.ObtenHijos_Adv(hijos, &f), 3);
}

TEST(TBalizasBase, InsertionOfWaypointsFilesAndTrackPoints) {
  Lista l;
  Nueva(l, "A");
  DString error;
  TPosInsertaHijo rechazable;
  rechazable.rechazable = true;
  // A stack object must never be adopted, so the refusal has to leave the list exactly as it was.
  TBaliza suelta;
  EXPECT_FALSE(l.Inserta_Hijo(suelta, rechazable, error));
  EXPECT_EQ(l.Numero(), 1);

  Lista* fichero = new Lista();
  Nueva(*fichero, "F1");
  Nueva(*fichero, "F2");
  EXPECT_TRUE(l.Inserta_Hijo(*fichero, TPosInsertaHijo(), error));  // deletes the file
  ASSERT_EQ(l.Numero(), 3);
  EXPECT_STREQ(l[2].Nombre(), "F2");
  EXPECT_EQ(l[2].Padre(), &l);

  TPuntVol* sin_foto = new TPuntVol();
  EXPECT_FALSE(l.Inserta_Hijo(*sin_foto, TPosInsertaHijo(), error));
  // A refused insertion leaves ownership with the caller. The refusal is silent too, with no error
  // text.
  delete sin_foto;
  EXPECT_EQ(error.strlen(), 0);
}

TEST(TBalizasBase, CompactionKeepsLegsAndAttachments) {
  Lista l;
  for (int i = 0; i < 4; i++) {
    TBaliza& w = Nueva(l, "W", 40 + i * 0.01);
    w.Set_Polilinea(new TPolilineaCoords(nullptr));
    // Waypoint i gets i + 1 leg points, so the count tells which one it is after the move: once
    // index 2 is removed, the fourth waypoint sits there with its 4 points.
    for (int k = 0; k <= i; k++) w.polilinea->Anyade_Punto(w.posicion);
  }
  l[1].CreateContenedor()->Anyade_Archivo("a.jpg", "", TipoCont_Foto);
  l.Elimina_SubObjeto(2);
  l.CompactaQ();
  ASSERT_EQ(l.Numero(), 3);
  // Compaction moves the waypoints into one flat block, so the parents held by their legs and
  // attachments must be rewritten to the new addresses.
  EXPECT_TRUE(l.balizas.Plano());
  EXPECT_EQ(l[2].polilinea->Numero_Puntos(), 4);
  EXPECT_EQ(l[2].polilinea->Padre(), &l[2]);
  ASSERT_NE(l[1].contenedor, nullptr);
  EXPECT_EQ(l[1].Padre(), &l);
  EXPECT_EQ(l[1].contenedor->Padre(), &l[1]);
}

TEST(TBalizasBase, DrapingRetriesWhileTerrainLoadsThenStops) {
  Enlaza_Reloj_Apoyo(Reloj);
  Lista l;
  TBaliza& w = Nueva(l, "A");
  w.Set_Polilinea(new TPolilineaCoords(nullptr));
  w.polilinea->Anyade_Punto(w.posicion);
  Terreno t;
  t.pendientes = 2;
  reloj_ms = 5000;
  l.ApoyaSuelo(t, nullptr);
  // One query for the waypoint and one for its single leg point.
  EXPECT_EQ(t.consultas, 2);
  EXPECT_EQ(w.posicion.altura, 800);
  // With terrain still loading, the next try is set 3000 ms ahead: 5000 + 3000.
  EXPECT_EQ(l.momento_apoyo, 8000u);
  reloj_ms = 7000;
  l.ApoyaSuelo(t, nullptr);
  EXPECT_EQ(t.consultas, 2);  // not due yet
  t.pendientes = 0;
  reloj_ms = 8000;
  l.ApoyaSuelo(t, nullptr);
  // At exactly 8000 the retry is due. Nothing is pending now, so the time goes back to 0 and the
  // call at 20000 makes no query, leaving 2 + 2 = 4.
  EXPECT_EQ(l.momento_apoyo, 0u);
  reloj_ms = 20000;
  l.ApoyaSuelo(t, nullptr);
  EXPECT_EQ(t.consultas, 4);
  // The clock is a global hook, so it is unhooked to keep the fake time from reaching other tests.
  Enlaza_Reloj_Apoyo(nullptr);
}
