// The document's element factory and selection, and the viewer's check that an element
// still exists.
#include "MotorVarno/documento/datos_varnoxis.h"

#include <gtest/gtest.h>

#include "MotorVarno/documento/clipboard_varno.h"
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

TEST(TVisor_Varnoxis, SetDatosOwnsTheUndoStackAndMakesTheClipboardOnce) {
  TDatos_Varnoxis d;
  EXPECT_EQ(d.Undo().Propietario(), nullptr);
  EXPECT_EQ(d.Clipboard(), nullptr);
  EXPECT_EQ(d.Multiple().Tipo(), TIPO_OBJ_MULTIPLE);
  TClipboardObjsVarno* clip = nullptr;
  {
    TVisor_Varnoxis primero, segundo;
    primero.SetDatos(&d);
    clip = d.Clipboard();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(&clip->datos, &d);
    segundo.SetDatos(&d);
    EXPECT_EQ(d.Undo().Propietario(), &primero);  // the stack had an owner already
    EXPECT_EQ(d.Clipboard(), clip);
  }
  EXPECT_EQ(d.Undo().Propietario(), nullptr);  // its owner is gone
  EXPECT_FALSE(clip->Paste_Enabled());
  EXPECT_FALSE(clip->Paste_Enabled_Text());
  EXPECT_FALSE(clip->Copy(nullptr, "x"));
  EXPECT_FALSE(clip->Cut(nullptr));
}

TEST(TVisor_Varnoxis, EliminaObjetoDropsTheElementFromSelectionsAndDeletesIt) {
  TDatos_Varnoxis d;
  TVisor_Varnoxis visor;
  visor.SetDatos(&d);
  TVolGPS* a = new TVolGPS(nullptr);
  TVolGPS* b = new TVolGPS(nullptr);
  d.Anyade_Objeto(*a);
  d.Anyade_Objeto(*b);
  d.SetElemSelect(a);
  d.Multiple().seleccionados.Anyade(*a);
  d.Multiple().seleccionados.Anyade(*b);
  visor.Elimina_Objeto(*a, false);
  EXPECT_EQ(d.Numero(), 1);
  EXPECT_EQ(&d[0], b);
  EXPECT_EQ(d.GetElemSelect(), nullptr);
  ASSERT_EQ(d.Multiple().seleccionados.Numero(), 1);
  EXPECT_EQ(&d.Multiple().seleccionados[0], b);
  TVolGPS suelto(nullptr);
  visor.Elimina_Objeto(suelto, false);  // held by nobody: left alone
  EXPECT_EQ(d.Numero(), 1);
}
