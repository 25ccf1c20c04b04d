// The devices tree's node base and this computer's node: what a node lists, where each kind
// of element is copied to, and what this computer's node takes.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/manager_files.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "Protocolos_GPS/protocolos.h"
#include "Protocolos_GPS/storage_elements.h"
#include "tests/Protocolos_GPS/esperas_cortas_prueba.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"

namespace {

std::string Hijos(TElementoGPS& e) {
  VectorP<TElementoGPS> lista(0, 8, false);
  const int n = e.ObtenHijos_Adv(lista, nullptr);
  std::string r;
  for (int i = 0; i < lista.Numero(); i++) {
    DString t;
    lista[i].Nom__Elemento(t);
    if (auto* g = dynamic_cast<TManagerFiles*>(&lista[i])) t = g->nombre_mostrado;
    r += std::string(i ? "," : "") + t.c_str();
  }
  EXPECT_EQ(n, lista.Numero());
  return r;
}

}  // namespace

TEST(StorageElements, ANodeListsItsFoldersOrOnlyItsMessage) {
  TStorageElementBase nodo(nullptr);
  EXPECT_EQ(Hijos(nodo), "");  // no folders and no catalogue: nothing
  EXPECT_TRUE(nodo.TieneHijos());
  EXPECT_TRUE(nodo.IsFile());

  TIndiceMapas catalogo(&nodo);
  nodo.catalogo = &catalogo;
  nodo.rutas.nombre = "/d/rutas";
  nodo.tracks.nombre = "/d/a,/d/b";
  EXPECT_EQ(Hijos(nodo), "Map Index,Tracks,Routes");
  EXPECT_EQ(nodo.tracks.tipo_nodo, TManagerFiles::NODO_LISTA_CARPETAS);
  EXPECT_FALSE(nodo.tracks.visible);
  EXPECT_TRUE(nodo.Busca_Elemento_GPS(nodo.rutas));
  EXPECT_TRUE(nodo.Busca_Elemento_GPS(catalogo));
  TStorageElementBase otro(nullptr);
  EXPECT_FALSE(nodo.Busca_Elemento_GPS(otro.tracks));

  // Forgetting the scan makes a catalogue with folders read them again.
  catalogo.Carpetas = "/d/maps/";
  catalogo.Escaneado = true;
  nodo.ClearScan();
  EXPECT_FALSE(catalogo.Escaneado);

  nodo.Pon_Mensaje("nothing here");
  nodo.Pon_Mensaje("made once");
  EXPECT_EQ(Hijos(nodo), "nothing here");
  EXPECT_EQ(nodo.mensaje->Tipo(), TMessageElemGPS::TIPO);
  nodo.catalogo = nullptr;

  // The base takes nothing and selects nothing, and accepts every file and any drop asked.
  TStringNomFitx carpeta;
  DString texto;
  int icono = 0;
  EXPECT_FALSE(nodo.GetPathDestino(TIPO_OBJ_TRACK, carpeta));
  EXPECT_FALSE(nodo.GetPathProgram(TIPO_OBJ_TRACK, texto));
  EXPECT_FALSE(nodo.SelectDriveDevice(&otro));
  EXPECT_TRUE(nodo.AcceptsFile(TIPO_OBJ_TRACK, TStringNomFitx("/d/a.trk"), texto));
  EXPECT_TRUE(nodo.Aceptas_Drag(otro, true));
  EXPECT_FALSE(nodo.Aceptas_Drag(otro, false));
  EXPECT_FALSE(nodo.EsHardDrive());
  EXPECT_TRUE(nodo.GetIcon(icono, carpeta));
  EXPECT_EQ(icono, 31);
}

TEST(StorageElements, ThisComputerTakesTracksRoutesWaypointFilesAndMaps) {
  TListStorageElements lista(nullptr);
  TStorageElementQuelby_Varnoxis_PC* pc = lista.Get_Varnoxis();
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(lista.Get_Varnoxis(), pc);
  EXPECT_EQ(lista.nodos.Numero(), 1);
  EXPECT_EQ(lista.Get_iPhone(), nullptr);
  EXPECT_STREQ(pc->tracks.nombre.c_str(), Config.directorios.Vuelos.texto.Get().c_str());
  EXPECT_STREQ(pc->ficheros_balizas.nombre.c_str(), Config.directorios.Balizas.texto.Get().c_str());
  struct Caso {
    int tipo;
    bool destino, programa;
  } const casos[] = {
      {TIPO_OBJ_TRACK, true, true},   {TIPO_OBJ_RUTA, true, true},         {TIPO_OBJ_BALIZAS, true, true},
      {TIPO_OBJ_RELIEVE, true, true}, {TIPO_OBJ_MAPA, true, true},         {TIPO_OBJ_ENTRADA_CATALOGO, true, true},
      {TIPO_OBJ_TESELA, true, true},  {TIPO_OBJ_BALIZA, false, false},     // a single waypoint: no
      {TIPO_OBJ_CONJUNTO, false, false}, {TIPO_OBJ_FOTO, false, false},
  };
  for (const Caso& c : casos) {
    TStringNomFitx carpeta("");
    DString programa;
    EXPECT_EQ(pc->GetPathDestino(c.tipo, carpeta), c.destino) << c.tipo;
    EXPECT_EQ(pc->GetPathProgram(c.tipo, programa), c.programa) << c.tipo;
  }
  // Only catalogue entries and file-manager nodes from elsewhere are taken; its own file
  // manager is refused.
  DString error;
  TPosInsertaHijo pos;
  EXPECT_FALSE(pc->Inserta_Hijo(pc->tracks, pos, error));
  TStorageElementBase otro(nullptr);
  TStorageElementQuelby_Varnoxis_PC solo(nullptr);
  EXPECT_FALSE(solo.Inserta_Hijo(otro, pos, error));
  EXPECT_FALSE(solo.Inserta_Hijo(otro.rutas, pos, error));  // no viewer at the root to copy it
  // No protocol drives a port here: no capability, nothing done. No serial port either, for
  // the registry an earlier test of the run started scans whatever ports it finds.
  PuertosPrueba puertos;
  EsperasCortas esperas;
  EXPECT_FALSE(Protocolos.Admites_Nombre_Usuario());
  EXPECT_FALSE(Protocolos.Set_Nombre_Usuario("x"));
  EXPECT_FALSE(lista.Click_Command_Comm_Apagar_GPS(pc));
}
