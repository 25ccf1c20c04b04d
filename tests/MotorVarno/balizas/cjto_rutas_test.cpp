#include "MotorVarno/balizas/cjto_rutas.h"

#include <gtest/gtest.h>

#include <cstring>

#include "MotorVarno/routing/ruta_onroad.h"

namespace {

TRuta& Ruta_Cjto(TVecRutas& l, const char* nombre) {
  TRuta* r = new TRuta(&l);
  r->nombre = nombre;
  l.Anyade(*r);
  return *r;
}

}  // namespace

TEST(TVecRutas, NavigationAndItineraryRoutes) {
  TVecRutas l(nullptr, false);
  EXPECT_EQ(l.BuscaRutaNav(), nullptr);
  TRuta& a = Ruta_Cjto(l, "/a.rte");
  TRuta& b = Ruta_Cjto(l, "/b.rte");
  TRuta& c = Ruta_Cjto(l, "/c.rte");
  b.Set_RutaOnRoad(new TRutaOnRoad);
  c.Set_RutaOnRoad(new TRutaOnRoad);
  EXPECT_EQ(l.BuscaRutaNav(), &b);
  (void)a;

  // The itinerary route is made once; the name must match exactly.
  Ruta_Cjto(l, "itineraryroute.rte");
  EXPECT_EQ(l.BuscaRutaItin(), nullptr);
  TRuta* it = l.GetRutaItinerary();
  ASSERT_NE(it, nullptr);
  EXPECT_STREQ(it->nombre.c_str(), kNombreRutaItinerario);
  EXPECT_EQ(it->Padre(), &l);
  EXPECT_EQ(l.Numero(), 5);
  EXPECT_EQ(l.GetRutaItinerary(), it);
  EXPECT_EQ(l.Numero(), 5);
  EXPECT_STREQ(l.nombre_navegacion.c_str(), "NavigationRoute.rte");
}

TEST(TVecRutas, FurtherRoutesOfAFileFollowIt) {
  TVecRutas l(nullptr, false);
  Ruta_Cjto(l, "/x.rte");
  TRuta* primera = new TRuta(&l);
  primera->otras_rutas = new VectorP<TRuta>(0, 10);
  TRuta* segunda = new TRuta(nullptr);
  TRuta* tercera = new TRuta(nullptr);
  primera->otras_rutas->Anyade(*segunda);
  primera->otras_rutas->Anyade(*tercera);
  // The route goes where asked; the others of its file are appended.
  EXPECT_EQ(l.Anyade(*primera, 0), 0);
  EXPECT_EQ(primera->otras_rutas, nullptr);
  ASSERT_EQ(l.Numero(), 4);
  EXPECT_EQ(l.ElemN(0), primera);
  EXPECT_STREQ(l.rutas[1].nombre.c_str(), "/x.rte");
  EXPECT_EQ(l.ElemN(2), segunda);
  EXPECT_EQ(l.ElemN(3), tercera);
  EXPECT_EQ(segunda->Padre(), &l);
  EXPECT_TRUE(l.Busca_Elemento_GPS(*tercera));
  // Taken out, a route is no longer the list's (nor deleted by it).
  EXPECT_TRUE(l.Saca_Hijo(*tercera));
  EXPECT_FALSE(l.Busca_Elemento_GPS(*tercera));
  EXPECT_FALSE(l.Saca_Hijo(*tercera));
  delete tercera;
  EXPECT_EQ(l.Numero(), 3);
}

TEST(TVecRutas, Drops) {
  DString error;
  {
    // A waypoint into an empty list: one new route, which the waypoint is offered to.
    TVecRutas l(nullptr, false);
    TBaliza* w = new TBaliza();
    EXPECT_TRUE(l.Aceptas_Drag(*w, false));
    const bool ok = l.Inserta_Hijo(*w, TPosInsertaHijo(), error);
    ASSERT_EQ(l.Numero(), 1);
    EXPECT_EQ(l.rutas[0].Padre(), &l);
    EXPECT_EQ(l.rutas[0].Numero(), ok ? 1 : 0);
    if (!ok) delete w;
    // With two routes a waypoint is refused; a route is always appended.
    TRuta* r = new TRuta(nullptr);
    EXPECT_TRUE(l.Inserta_Hijo(*r, TPosInsertaHijo(), error));
    EXPECT_EQ(r->Padre(), &l);
    TBaliza otro;
    EXPECT_FALSE(l.Aceptas_Drag(otro, false));
    EXPECT_FALSE(l.Inserta_Hijo(otro, TPosInsertaHijo(), error));
    EXPECT_EQ(l.Numero(), 2);
    // A flagged position is refused whatever comes.
    TRuta* flag = new TRuta(nullptr);
    TPosInsertaHijo rechazable;
    rechazable.rechazable = true;
    EXPECT_FALSE(l.Inserta_Hijo(*flag, rechazable, error));
    delete flag;
  }
  {
    // A track needs the track tools; without them it is refused and no route is made.
    TVecRutas l(nullptr, false);
    TElementoGPS track(TIPO_OBJ_TRACK, nullptr);
    EXPECT_TRUE(l.Aceptas_Drag(track, true));
    EXPECT_FALSE(l.Aceptas_Drag(track, false));
    EXPECT_FALSE(l.Inserta_Hijo(track, TPosInsertaHijo(), error));
    EXPECT_EQ(l.Numero(), 0);
    Enlaces_Rutas().track_a_ruta = [](TElementoGPS&, TRuta& r) {
      r.Anyade(*new TBaliza());
      r.Anyade(*new TBaliza());
      return true;
    };
    EXPECT_TRUE(l.Inserta_Hijo(track, TPosInsertaHijo(), error));
    Enlaces_Rutas().track_a_ruta = nullptr;
    ASSERT_EQ(l.Numero(), 1);
    EXPECT_EQ(l.rutas[0].Numero(), 2);
    EXPECT_TRUE(l.rutas[0].flags & FLAG_ELEM_MODIFICADO);
  }
}

TEST(TVecRutas, NightViewRenamesNavigationSymbols) {
  TVecRutas l(nullptr, false);
  TRuta& nav = Ruta_Cjto(l, "/nav.rte");
  TRuta& normal = Ruta_Cjto(l, "/normal.rte");
  nav.Set_RutaOnRoad(new TRutaOnRoad);
  for (TRuta* r : {&nav, &normal}) {
    TBaliza* w = new TBaliza();
    w->SetSubString(TBaliza::TXT_SIMBOLO, "nav_left");
    w->SetSubString(TBaliza::TXT_SIMBOLO_OVERLAY, "nav_lane");
    r->Anyade(*w);
    TBaliza* otra = new TBaliza();
    otra->SetSubString(TBaliza::TXT_SIMBOLO, "Flag");
    r->Anyade(*otra);
  }
  l.ActuVisNocturna();  // unbound: nothing changes
  EXPECT_STREQ(nav[0].GetSubString(TBaliza::TXT_SIMBOLO), "nav_left");
  Enlaces_Rutas().refresca_simbolo_navegacion = [](DString& s) {
    if (std::strncmp(s.c_str(), "nav_", 4) != 0) return false;
    s << "_night";
    return true;
  };
  l.ActuVisNocturna();
  Enlaces_Rutas().refresca_simbolo_navegacion = nullptr;
  EXPECT_STREQ(nav[0].GetSubString(TBaliza::TXT_SIMBOLO), "nav_left_night");
  EXPECT_STREQ(nav[0].GetSubString(TBaliza::TXT_SIMBOLO_OVERLAY), "nav_lane_night");
  EXPECT_STREQ(nav[1].GetSubString(TBaliza::TXT_SIMBOLO), "Flag");
  EXPECT_STREQ(normal[0].GetSubString(TBaliza::TXT_SIMBOLO), "nav_left");  // not on roads
}
