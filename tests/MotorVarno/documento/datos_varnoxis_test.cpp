// The document's element factory and selection, and the viewer's check that an element
// still exists.
#include "MotorVarno/documento/datos_varnoxis.h"

#include <gtest/gtest.h>

#include "MotorVarno/documento/conjunto.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_varnoxis.h"

TEST(TDatos_Varnoxis, MakesTheKindsThatExist) {
  TDatos_Varnoxis d;
  TElementoGPS* track = d.CreaElementoGPS(TIPO_OBJ_TRACK, nullptr);
  ASSERT_NE(track, nullptr);
  EXPECT_NE(dynamic_cast<TVolGPS*>(track), nullptr);
  EXPECT_TRUE(track->flags & FLAG_ELEM_GUARDAR_COMO);
  TElementoGPS* punto = d.CreaElementoGPS(TIPO_OBJ_PUNTO_TRACK, track);
  ASSERT_NE(punto, nullptr);
  EXPECT_EQ(punto->Padre(), track);
  EXPECT_EQ(punto->Tipo(), 33);
  delete punto;
  for (int t : {1, 2, 8, 24, 200, -1}) EXPECT_EQ(d.CreaElementoGPS(t, nullptr), nullptr) << t;
  d.Anyade_Objeto(*track);
  d.SetElemSelect(track);
  EXPECT_EQ(d.GetElemSelect(), track);
}

TEST(TVisor_Varnoxis, VerificaObjeto) {
  TDatos_Varnoxis d;
  TVisor_Varnoxis visor;
  EXPECT_EQ(visor.Tipo(), TIPO_OBJ_VISOR);
  TVolGPS* track = new TVolGPS(nullptr);
  TVolGPS suelto(nullptr);
  EXPECT_FALSE(visor.Verifica_Objeto(nullptr));
  EXPECT_TRUE(visor.Verifica_Objeto(&visor));
  EXPECT_FALSE(visor.Verifica_Objeto(track));
  visor.datos = &d;
  d.Anyade_Objeto(*track);
  EXPECT_TRUE(visor.Verifica_Objeto(track));
  EXPECT_FALSE(visor.Verifica_Objeto(&suelto));
}

TEST(TDatos_Varnoxis, RootGroupHoldsTheOpenedGroups) {
  TDatos_Varnoxis d;
  TConjuntoElemsGPS& raiz = d.GetConjuntoRaiz();
  EXPECT_TRUE(raiz.raiz);
  EXPECT_STREQ(raiz.nombre.c_str(), "Profiles");
  EXPECT_FALSE(raiz.IsFile());
  TElementoGPS* g = d.CreaElementoGPS(TIPO_OBJ_CONJUNTO, &raiz);
  ASSERT_NE(dynamic_cast<TConjuntoElemsGPS*>(g), nullptr);
  EXPECT_TRUE(g->flags & FLAG_ELEM_GUARDAR_COMO);
  DString error;
  ASSERT_TRUE(raiz.Inserta_Hijo(*g, TPosInsertaHijo(), error));
  TVolGPS* track = new TVolGPS(nullptr);
  ASSERT_TRUE(g->Inserta_Hijo(*track, TPosInsertaHijo(), error));
  EXPECT_TRUE(d.Contiene(track));
  EXPECT_TRUE(d.Contiene(g));
}

TEST(TVisor_Varnoxis, EliminaObjetoTakesOutDeletesAndForgetsTheSelection) {
  TDatos_Varnoxis d;
  TVisor_Varnoxis visor;
  visor.SetDatos(&d);
  EXPECT_EQ(visor.datos, &d);
  DString error;
  TElementoGPS* g = d.CreaElementoGPS(TIPO_OBJ_CONJUNTO, nullptr);
  ASSERT_TRUE(d.GetConjuntoRaiz().Inserta_Hijo(*g, TPosInsertaHijo(), error));
  TVolGPS* dentro = new TVolGPS(nullptr);
  ASSERT_TRUE(g->Inserta_Hijo(*dentro, TPosInsertaHijo(), error));
  TVolGPS* suelto = new TVolGPS(nullptr);
  d.Anyade_Objeto(*suelto);

  // A member of a group: out of the group; the selection inside what goes is dropped.
  d.SetElemSelect(dentro);
  ASSERT_TRUE(visor.Elimina_Objeto(g, false));
  EXPECT_EQ(d.GetConjuntoRaiz().NumeroMiembros(), 0);
  EXPECT_EQ(d.GetElemSelect(), nullptr);
  // A loaded element of the document itself; another selection stays.
  TVolGPS* otro = new TVolGPS(nullptr);
  d.Anyade_Objeto(*otro);
  d.SetElemSelect(otro);
  ASSERT_TRUE(visor.Elimina_Objeto(suelto, false));
  EXPECT_EQ(d.Numero(), 1);
  EXPECT_EQ(d.GetElemSelect(), otro);
  // Nobody's: nothing deleted.
  TVolGPS ajeno(nullptr);
  EXPECT_FALSE(visor.Elimina_Objeto(&ajeno, false));
  EXPECT_FALSE(visor.Elimina_Objeto(nullptr, false));
}
