// The devices tree's storages: where each kind of element is copied to, the drive a copy
// settles on, and the list's own storage of this computer.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/manager_files.h"
#include "Protocolos_GPS/protocolos.h"
#include "Protocolos_GPS/storage_elements.h"

TEST(StorageElements, TheHandheldPicksItsFolderByKindAndDrive) {
  TStorageElementQuelby_Pocket p(nullptr);
  p.carpeta_mapas = "/media/card/maps ; /media/phone/maps";
  p.carpeta_datos = "/media/phone/data";
  struct Caso {
    int tipo;
    const char* unidad;
    bool ok;
    const char* carpeta;
  } const casos[] = {
      {TIPO_OBJ_TRACK, "", true, "/media/phone/data"},  // one folder: wherever the drive is
      {TIPO_OBJ_CONJUNTO, "/media/card", true, "/media/phone/data"},
      {TIPO_OBJ_MAPA, "", false, ""},                   // several and no drive chosen
      {TIPO_OBJ_TESELA, "/media/phone", true, "/media/phone/maps"},
      {TIPO_OBJ_RELIEVE, "/media/card", true, "/media/card/maps"},
      {TIPO_OBJ_ENTRADA_CATALOGO, "/media/usb", false, ""},
      {TIPO_OBJ_FOTO, "/media/card", false, ""},        // a kind it does not take
  };
  for (const Caso& c : casos) {
    p.unidad = c.unidad;
    TStringNomFitx carpeta("");
    EXPECT_EQ(p.GetPathDestino(c.tipo, carpeta), c.ok) << c.tipo << " " << c.unidad;
    EXPECT_STREQ(carpeta.c_str(), c.carpeta) << c.tipo;
  }

  // The drive is settled by the first folder of the element's kind; a file-manager node
  // stands for the kind of its files.
  p.unidad = "";
  TManagerFilesMain nodo(nullptr, TIPO_OBJ_MAPA);
  EXPECT_TRUE(p.SelectDriveDevice(&nodo));
  EXPECT_STREQ(p.unidad.c_str(), "/media/card");
  TStringNomFitx carpeta;
  EXPECT_TRUE(p.GetPathDestino(TIPO_OBJ_MAPA, carpeta));
  EXPECT_STREQ(carpeta.c_str(), "/media/card/maps");
  TMessageElemGPS mensaje("nada");
  EXPECT_FALSE(p.SelectDriveDevice(&mensaje));
  EXPECT_STREQ(TStorageElementQuelby_Pocket::Unidad_De("E:\\Varnoxis\\maps").c_str(), "E:");
}

TEST(StorageElements, ThisComputerTakesTracksRoutesWaypointFilesAndMaps) {
  TListStorageElements lista(nullptr);
  TStorageElementQuelby_Varnoxis_PC* pc = lista.Get_Varnoxis();
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(lista.Get_Varnoxis(), pc);
  EXPECT_EQ(lista.Get_iPhone(), nullptr);
  for (int tipo : {TIPO_OBJ_TRACK, TIPO_OBJ_RUTA, TIPO_OBJ_BALIZAS, TIPO_OBJ_RELIEVE, TIPO_OBJ_MAPA,
                   TIPO_OBJ_ENTRADA_CATALOGO, TIPO_OBJ_TESELA}) {
    TStringNomFitx carpeta("");
    EXPECT_TRUE(pc->GetPathDestino(tipo, carpeta)) << tipo;
  }
  for (int tipo : {TIPO_OBJ_BALIZA, TIPO_OBJ_CONJUNTO, TIPO_OBJ_FOTO}) {
    TStringNomFitx carpeta("");
    EXPECT_FALSE(pc->GetPathDestino(tipo, carpeta)) << tipo;
  }
  // The base storage takes nothing and selects nothing, and accepts every file.
  TStorageElementBase base(nullptr);
  TStringNomFitx carpeta;
  DString error;
  EXPECT_FALSE(base.GetPathDestino(TIPO_OBJ_TRACK, carpeta));
  EXPECT_FALSE(base.SelectDriveDevice(pc));
  EXPECT_TRUE(base.AcceptsFile(TIPO_OBJ_TRACK, nullptr, error));
  // No protocol drives a port here: no capability, nothing done.
  EXPECT_FALSE(Protocolos.Admites_Nombre_Usuario());
  EXPECT_FALSE(Protocolos.Admites_Borrar_Track());
  EXPECT_FALSE(Protocolos.Set_Nombre_Usuario("x"));
  EXPECT_FALSE(lista.Click_Command_Comm_Apagar_GPS(pc));
}
