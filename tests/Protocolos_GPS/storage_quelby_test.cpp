// Quelby handhelds found on mounted volumes: the scan of a volumes root, the folders of each
// model, the card folders its settings name (only those inside the card), the storage a
// copy goes to, and the waypoints and files sent to it.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ModulosComunes/ficheros/volumenes.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/storage_elements.h"
#include "tests/MotorVarno/visor/visor_prueba.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using varno_test::ReadFile;
using varno_test::WriteFile;

// Expected paths are compared as text, so links in the temporary folder's own path have to be
// resolved first. realpath needs the path to exist; for one that does not, the name comes back
// unchanged with its links unresolved.
std::string Real(const std::string& p) {
  char r[PATH_MAX];
  return realpath(p.c_str(), r) ? r : p;
}

// Makes the parent folders first, so a test can name a file several levels deep on a volume that
// is still empty.
void Fichero(const std::string& p, const std::string& texto) {
  fs::create_directories(fs::path(p).parent_path());
  WriteFile(p, texto);
}

int Hijos_Nombres(TElementoGPS& e) {
  VectorP<TElementoGPS> l(0, 8, false);
  return e.ObtenHijos_Adv(l, nullptr);
}

// A volumes root holding a Morvel handheld (DEV1) and its memory card (CARD). The
// handheld's settings name two card folders, one folder off the card through "..", and a
// card link that leads out of it.
struct Volumenes : ::testing::Test {
  // Serves as the volumes root itself: DEV1 and CARD are its only two folders, so each scan has
  // exactly two volumes to visit.
  varno_test::TempDir tmp;
  std::string dev, card;

  void SetUp() override {
    dev = tmp.file("DEV1");
    card = tmp.file("CARD");
    Fichero(dev + "/Quelby/RegInfo.ini", "devid = X\r\nversion=5.1\r\nproduct=Morvel 2\r\n");
    // Data stands in two sections, and only the value under [Directorios] may count. Its entries
    // are parted by both ";" and ",". Of the three SDMMC ones, the first becomes
    // CARD/QuelbyData/data, the second climbs out through "..", and the third is a name inside the
    // card that resolves to /etc.
    Fichero(dev + "/Quelby/gps.ini",
            "[General]\r\nData=ignored\r\n[Directorios]\r\n"
            "Data=\\My Flash Disk\\QuelbyData\\data;SDMMC\\QuelbyData\\data,SDMMC\\..\\..\\..\\tmp,"
            "SDMMC\\QuelbyData\\fuera\r\n");
    // The card's maps folder is named in this second settings file and not in gps.ini, so finding
    // it in carpeta_mapas shows that both files were read.
    Fichero(dev + "/Quelby/gps.default", "[Directorios]\r\nMaps2=SDMMC\\QuelbyData\\maps\r\n");
    Fichero(dev + "/Quelby/Quelby_Morvel.exe", "");
    // Only the data folder is made on the main storage. The scan is still expected to list a maps
    // folder beside it.
    fs::create_directories(dev + "/Quelby/QuelbyData/data");
    Fichero(card + "/QuelbyData/RegInfo.ini", "unittype=SDMMC\r\ndevid=X\r\n");
    fs::create_directories(card + "/QuelbyData/data");
    fs::create_directories(card + "/QuelbyData/maps");
    // By its name this folder lies on the card and it does exist, so a check on the text of the
    // path would let it through; only resolving the link shows that it leads to /etc.
    fs::create_directory_symlink("/etc", card + "/QuelbyData/fuera");
    // The variable belongs to the whole process. TearDown removes it, so that later tests are not
    // pointed at a temporary folder that has been deleted.
    setenv(kVariableRaizVolumenes, tmp.path().c_str(), 1);
  }
  void TearDown() override { unsetenv(kVariableRaizVolumenes); }

  std::string Datos_Principal() { return Real(dev + "/Quelby/QuelbyData/data"); }
  std::string Datos_Tarjeta() { return Real(card + "/QuelbyData/data"); }

  // Gives the first handheld node, or null when there is none. The pointer is good only until the
  // next Scan_Th, which makes the drive nodes anew, so look the handheld up again after every
  // scan.
  static TStorageElementQuelby_Pocket* Handheld(TListStorageElements& lista) {
    for (int i = 0; i < lista.nodos.Numero(); i++)
      if (auto* p = dynamic_cast<TStorageElementQuelby_Pocket*>(&lista.nodos[i])) return p;
    return nullptr;
  }
};

TEST_F(Volumenes, ScanFindsThisComputerThenTheHandheldWithItsCard) {
  LogPrincipalPrueba log;
  TListStorageElements lista(nullptr);
  TMonitorProc monitor;
  ASSERT_TRUE(lista.Scan_Th(&monitor));
  EXPECT_TRUE(lista.escaneado);
  // One step for each volume. The list reads CARD, DEV1 and is walked backwards: DEV1 is step one
  // and CARD step two, which is why the last text names the card.
  EXPECT_EQ(monitor.npasos.load(), 2);
  EXPECT_STREQ(monitor.str_paso.Texto().c_str(), ("Scanning drive: " + card).c_str());  // volumes from the last
  EXPECT_STREQ(lista.volumenes.c_str(), (card + "," + dev).c_str());
  // Two volumes and this computer still give two nodes: the card gets none of its own but is
  // joined to the handheld, as unidad and carpetas_tarjeta show further down.
  ASSERT_EQ(lista.nodos.Numero(), 2);
  TStorageElementQuelby_Varnoxis_PC* pc = lista.Get_Varnoxis();
  EXPECT_EQ(&lista.nodos[0], pc);
  TStorageElementQuelby_Pocket* h = Handheld(lista);
  ASSERT_NE(h, nullptr);
  DString nombre;
  h->Nom__Elemento(nombre);
  EXPECT_STREQ(nombre.c_str(), "Quelby_Morvel: X");
  EXPECT_STREQ(h->version.c_str(), "5.1");
  // The product was written as "Morvel 2"; the base name drops the number.
  EXPECT_STREQ(h->Producto_Base().c_str(), "Morvel");

  // Main storage first, then the card folders the settings name; the one off the card and
  // the link out of it are dropped.
  const std::string datos = Datos_Principal() + "," + Datos_Tarjeta();
  EXPECT_STREQ(h->carpeta_datos.c_str(), datos.c_str());
  // Map folders end in "/" and data folders do not. The main maps folder was never made, so Real
  // is applied to its parent, which exists, and "/maps/" is added afterwards.
  EXPECT_STREQ(h->carpeta_mapas.c_str(),
               (Real(dev + "/Quelby/QuelbyData") + "/maps/," + Real(card + "/QuelbyData/maps") + "/").c_str());
  for (TManagerFilesMainSE* g : {&h->tracks, &h->ficheros_balizas, &h->rutas})
    EXPECT_STREQ(g->nombre.c_str(), datos.c_str());
  EXPECT_STREQ(h->catalogo->Carpetas.c_str(), h->carpeta_mapas.c_str());
  EXPECT_STREQ(h->catalogo->device_id.c_str(), "X");
  // The drive and its folders keep the path as the scan met it, without Real, unlike the data and
  // map folders above.
  EXPECT_STREQ(h->unidad.c_str(), card.c_str());
  EXPECT_STREQ(h->tipo_unidad.c_str(), "SDMMC");
  EXPECT_STREQ(h->carpeta_principal.c_str(), (dev + "/Quelby/QuelbyData").c_str());
  EXPECT_STREQ(h->carpetas_tarjeta.c_str(), (card + "/QuelbyData").c_str());
  EXPECT_EQ(Hijos_Nombres(*h), 4);  // the catalogue and three file managers
  EXPECT_TRUE(h->EsHardDrive());

  // Rescans keep the one node of this computer and make the drive nodes anew.
  h->direccion = "old node";
  // The mark set on the old node tells a new node from a kept one; comparing pointers would not
  // do, as a new node may be given the same address. The second pass checks that repeated scans do
  // not pile up nodes.
  for (int vez = 0; vez < 2; vez++) {
    ASSERT_TRUE(lista.Scan_Th(nullptr));
    ASSERT_EQ(lista.nodos.Numero(), 2);
    EXPECT_EQ(&lista.nodos[0], pc);
    ASSERT_NE(Handheld(lista), nullptr);
    EXPECT_STREQ(Handheld(lista)->direccion.c_str(), "");
  }
}

TEST_F(Volumenes, CopiesGoToTheChosenStorage) {
  visor_prueba::VisorUtm v;
  // Static, so that the lambda below can reach them without a capture and still convert to a plain
  // function pointer. Each case sets them again before it uses them.
  static int respuesta = -1, cajas = 0;
  v.escritorio.fn_MessageBoxEx = [](void*, const char*, const char*, const char*, const char*, const char*,
                               const char*) {
    cajas++;
    return respuesta;
  };
  // A Zupel keeps its data beside its program folder and lets the user choose.
  Fichero(dev + "/Quelby/RegInfo.ini", "devid=X\nproduct=Zupel\n");
  // The product in RegInfo.ini and the name of the program file change together, before the scan,
  // so both tell of the same model.
  fs::rename(dev + "/Quelby/Quelby_Morvel.exe", dev + "/Quelby/Quelby_Zupel.exe");
  // The folder SetUp made inside the program folder is still there, yet the data folder expected
  // below is this one: the model decides which of the two is used.
  fs::create_directories(dev + "/QuelbyData/data");
  TListStorageElements lista(&v.escritorio);
  ASSERT_TRUE(lista.Scan_Th(nullptr));
  TStorageElementQuelby_Pocket* h = Handheld(lista);
  ASSERT_NE(h, nullptr);
  ASSERT_STREQ(h->carpeta_datos.c_str(), (Real(dev + "/QuelbyData/data") + "," + Datos_Tarjeta()).c_str());

  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  // Mode 0 asks with one box, where answer 1 is the main storage, 2 the card and anything else no
  // destination. Modes 1 and 2 fix the storage without a box; their rows hold the opposite answer,
  // so a mode that listened to it would give the other folder.
  struct Caso {
    int modo, respuesta, cajas;
    const char* carpeta;  // "main", "card" or none
  } const casos[] = {
      {0, 1, 1, "main"}, {0, 2, 1, "card"}, {0, -1, 1, nullptr}, {0, 3, 1, nullptr},
      {1, 2, 0, "main"}, {2, 1, 0, "card"},
  };
  // Config is shared by the whole test program, so the user's mode is kept here and put back after
  // the loop.
  const int antes = Config.directorios.selec_dir_multifolder.Get();
  for (const Caso& c : casos) {
    Config.directorios.selec_dir_multifolder = c.modo;
    respuesta = c.respuesta;
    cajas = 0;
    // True even when the box is cancelled: the call reports that the element can be sent to this
    // device, and a cancel shows only in GetPathDestino, which then fails. With answer 3, for
    // example, this passes and ok is false.
    EXPECT_TRUE(h->SelectDriveDevice(volgps_prueba::Elem(&track)));
    EXPECT_EQ(cajas, c.cajas);
    TStringNomFitx carpeta;
    // Takes no storage argument: it follows the choice that SelectDriveDevice left in the node, so
    // the order of the two calls matters.
    const bool ok = h->GetPathDestino(TIPO_OBJ_TRACK, carpeta);
    EXPECT_EQ(ok, c.carpeta != nullptr) << c.modo << " " << c.respuesta;
    if (ok) {
      EXPECT_STREQ(carpeta.c_str(),
                   std::string(c.carpeta) == "main" ? Real(dev + "/QuelbyData/data").c_str() : Datos_Tarjeta().c_str());
    }
  }
  Config.directorios.selec_dir_multifolder = antes;

  // Maps go to the card's maps folder when the card is chosen.
  Config.directorios.selec_dir_multifolder = 2;
  TManagerFilesMain mapas(nullptr, TIPO_OBJ_MAPA);
  EXPECT_TRUE(h->SelectDriveDevice(&mapas));
  // Put back before the path is asked for: the card folder expected below comes from the choice
  // made in the call above.
  Config.directorios.selec_dir_multifolder = antes;
  TStringNomFitx carpeta;
  EXPECT_TRUE(h->GetPathDestino(TIPO_OBJ_ENTRADA_CATALOGO, carpeta));
  EXPECT_STREQ(carpeta.c_str(), (Real(card + "/QuelbyData/maps") + "/").c_str());
  // An element that is no track or map is refused outright, and a photo has no destination folder
  // even though a storage is already chosen.
  TMessageElemGPS mensaje("x");
  EXPECT_FALSE(h->SelectDriveDevice(&mensaje));
  EXPECT_FALSE(h->GetPathDestino(TIPO_OBJ_FOTO, carpeta));
  DString programa;
  EXPECT_TRUE(h->GetPathProgram(TIPO_OBJ_CONJUNTO, programa));
  EXPECT_STREQ(programa.c_str(), (dev + "/Quelby").c_str());
  EXPECT_FALSE(h->GetPathProgram(TIPO_OBJ_BALIZA, programa));
  int icono = 0;
  h->GetIcon(icono, carpeta);
  // The Zupel is checked here because the table of models below has no row for it.
  EXPECT_EQ(icono, 48);
}

TEST_F(Volumenes, ASavedTrackSentIsCopiedWhole) {
  visor_prueba::VisorUtm v;
  // Gathers the text of each box, to be printed if the copy is missing. Static for the same reason
  // as in the test above: the callback has no capture.
  static std::string cajas;
  SetCallbackProcesosLentos(
      nullptr, [](void*, const char* texto, const char*, int, int, TCallbackVarno*) {
        cajas += std::string(texto) + "\n";
        return 7;  // not the track's optional photo
      },
      nullptr);
  TListStorageElements lista(&v.escritorio);
  ASSERT_TRUE(lista.Scan_Th(nullptr));
  TStorageElementQuelby_Pocket* h = Handheld(lista);
  ASSERT_NE(h, nullptr);
  const std::string origen = tmp.file("completo.trk");
  // Works on a copy in the temporary folder, so neither reading nor sending can touch the shared
  // fixture.
  fs::copy_file(varno_test::FixturesDir() + "/tracks/completo.trk", origen);
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  DString error;
  ASSERT_TRUE(volgps_prueba::LeeEx(track, TStringNomFitx(origen.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  // The case under test is a track equal to its file on disk. Without this check a changed track
  // could be written out afresh and the byte comparison at the end would mean something else.
  ASSERT_FALSE(volgps_prueba::Modificado(track));
  EXPECT_TRUE(h->Click_Command_Popup_SendTo_Device_N(volgps_prueba::Elem(track), "", error));
  // A Morvel's data go to its card.
  const std::string copia = Datos_Tarjeta() + "/completo.trk";
  // Cleared ahead of the ASSERT below, which leaves the test at once when it fails and would keep
  // the callback in place for later tests.
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  ASSERT_TRUE(fs::exists(copia)) << cajas << error.c_str();
  // Compares byte by byte, so a track that was parsed and written again with the same points but
  // another layout would fail.
  EXPECT_EQ(varno_test::Run("cmp -s '" + origen + "' '" + copia + "'").status, 0);
}

TEST_F(Volumenes, WaypointsGoIntoTheActiveWaypointFile) {
  TListStorageElements lista(nullptr);
  ASSERT_TRUE(lista.Scan_Th(nullptr));
  TStorageElementQuelby_Pocket* h = Handheld(lista);
  ASSERT_NE(h, nullptr);
  const std::string fichero = Datos_Principal() + "/Waypoints.wpt";
  ASSERT_FALSE(fs::exists(fichero));
  TBaliza a(nullptr), b(nullptr), c(nullptr);
  // "CIMA" and "cima" differ only in case and count as one name. After a there is one waypoint, b
  // takes its place, and c makes two.
  a.SetAllSubStrings("CIMA", "first", "", "", "");
  b.SetAllSubStrings("cima", "second", "", "", "");
  c.SetAllSubStrings("Refugio", "", "", "", "");
  a.posicion.lat = b.posicion.lat = c.posicion.lat = 500000000;
  DString error;
  TPosInsertaHijo pos;
  // The first waypoint makes the file in the first data folder; one of the same name
  // replaces it.
  ASSERT_TRUE(h->Inserta_Hijo(a, pos, error)) << error.c_str();
  ASSERT_TRUE(h->Inserta_Hijo(b, pos, error)) << error.c_str();
  ASSERT_TRUE(h->Inserta_Hijo(c, pos, error)) << error.c_str();
  // Read back from disk into a fresh list, so the test sees what the insertions saved and not what
  // the node holds in memory.
  TBalizas leido(nullptr);
  ASSERT_TRUE(leido.Lee(TStringNomFitx(fichero.c_str()), error, nullptr)) << error.c_str();
  ASSERT_EQ(leido.Numero(), 2);
  // Looked up by name, as the order in the file is not part of the promise. The search for "CIMA"
  // finds the entry now spelled "cima", which proves that the second waypoint won.
  const int i = leido.Busca("CIMA");
  ASSERT_GE(i, 0);
  EXPECT_STREQ(leido[i].Nombre(), "cima");
  EXPECT_GE(leido.Busca("Refugio"), 0);

  struct Caso {
    const char* que;
    bool rechazable, resultado;
  } const casos[] = {{"a waypoint when the position may refuse it", true, false},
                     {"a selection holding a non-waypoint", false, false},
                     {"another kind, ignored", false, true}};
  TElementoGPSMultipleProps mezcla;
  TBaliza d(nullptr);
  TMessageElemGPS x("x"), otro("y");
  mezcla.seleccionados.Anyade(d);
  mezcla.seleccionados.Anyade(x);
  // Runs parallel to casos: entry k is inserted under the conditions of row k, so a new row needs
  // its element here and a larger bound in the loop.
  TElementoGPS* elementos[] = {&a, &mezcla, &otro};
  for (int k = 0; k < 3; k++) {
    pos.rechazable = casos[k].rechazable;
    EXPECT_EQ(h->Inserta_Hijo(*elementos[k], pos, error), casos[k].resultado) << casos[k].que;
  }
  // An unreadable active file fails and is left as it was.
  WriteFile(fichero, "");
  fs::permissions(fichero, fs::perms::none);
  pos.rechazable = false;
  // A process run as root can read the file whatever its permissions, so the failure can be
  // expected only where access is really refused.
  if (access(fichero.c_str(), R_OK) != 0) {
    EXPECT_FALSE(h->Inserta_Hijo(c, pos, error));
  }
  fs::permissions(fichero, fs::perms::owner_all);
}

// Each model's folders on its own storage, the name and the icon it is shown with.
TEST(StorageQuelby, ModelsHaveTheirOwnFolderLayouts) {
  // The first two rows are one model with QuelbyData inside or beside the program folder: the one
  // that exists is taken. The maps folder is expected even where it was not made. Torvik gets no
  // data folder although its second row makes one, and an unknown product gets neither, though
  // QuelbyData/data exists.
  struct Caso {
    const char* producto;
    const char* os;
    const char* exe;         // program file in the program folder "P" ("" none)
    const char* carpetas;    // folders made under the root, ";" separated
    const char* nombre;
    const char* datos;       // expected, relative to the root ("" none)
    const char* mapas;
    int icono;
    // Rows that leave it out get null and no update.xml. In the one row that has it, the program
    // file is Quelby_Brenlo.exe while the name shown is that of the program the xml names.
    const char* update = nullptr;  // "update.xml" beside the program folder
  } const casos[] = {
      {"Morvel", "", "Quelby_Morvel.exe", "P/QuelbyData/data", "Quelby_Morvel", "P/QuelbyData/data",
       "P/QuelbyData/maps/", 42},
      {"Morvel", "", "Quelby_Morvel.exe", "QuelbyData/data", "Quelby_Morvel", "QuelbyData/data", "QuelbyData/maps/", 42},
      {"Brenlo", "", "Quelby_Brenlo.exe", "QuelbyData/data", "Quelby_Brenlo", "QuelbyData/data", "QuelbyData/maps/", 34},
      {"BrenloPlus", "", "Quelby_Brenlo.exe", "QuelbyData/data", "Quelby_BrenloPlus", "QuelbyData/data",
       "QuelbyData/maps/", 46, "<update><exe>Quelby_BrenloPlus.exe</exe></update>"},
      {"Pellam", "", "PellamNavigator.exe", "P/QuelbyData/data", "Quelby_Pellam", "P/QuelbyData/data",
       "P/QuelbyData/maps/", 42},
      {"Oskavi X", "", "QuelbyOskavi.exe", "mon_contenu", "Quelby_Oskavi", "mon_contenu", "cartes/", 41},
      {"Torvik", "", "", "Mapas", "Quelby", "", "Mapas/", 47},
      {"Torvik", "", "VarnoQuelby.exe", "Mapas;data", "Quelby_Torvik", "", "Mapas/", 47},
      {"Any", "Android", "", "P/data", "Quelby_Android", "P/data", "P/maps/", 49},
      {"Unknown", "", "Quelby_X.exe", "QuelbyData/data", "Quelby_X", "", "", 42},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.producto) + " " + c.exe);
    varno_test::TempDir tmp;
    const std::string raiz = Real(tmp.path());
    Fichero(raiz + "/P/RegInfo.ini", std::string("devid=7\nproduct=") + c.producto + "\nos=" + c.os + "\n");
    Fichero(raiz + "/P/gps.ini", "");
    if (*c.exe) Fichero(raiz + "/P/" + c.exe, "");
    if (c.update) Fichero(raiz + "/update.xml", c.update);
    DString lista(c.carpetas);
    Vector<DString> carpetas;
    lista.Separa_En_Palabras_SinEspacios(";", carpetas);
    for (int i = 0; i < carpetas.Numero(); i++) fs::create_directories(raiz + "/" + carpetas[i].c_str());
    // The node is built straight from its gps.ini, with no scan and no card. It settles its name
    // and folders here, so every file and folder of the case has to exist by now.
    TStorageElementQuelby_Pocket h(nullptr, TStringNomFitx((raiz + "/P/gps.ini").c_str()));
    DString nombre;
    h.Nom__Elemento(nombre);
    EXPECT_STREQ(nombre.c_str(), (std::string(c.nombre) + ": 7").c_str());
    EXPECT_STREQ(h.carpeta_datos.c_str(), *c.datos ? (raiz + "/" + c.datos).c_str() : "");
    EXPECT_STREQ(h.carpeta_mapas.c_str(), *c.mapas ? (raiz + "/" + c.mapas).c_str() : "");
    EXPECT_STREQ(h.tracks.nombre.c_str(), h.carpeta_datos.c_str());
    int icono = 0;
    TStringNomFitx f;
    h.GetIcon(icono, f);
    EXPECT_EQ(icono, c.icono);
  }
}

TEST(StorageQuelby, AVolumeIsKnownByTheFilesItHolds) {
  struct Caso {
    // An entry may carry text after its first "=": "QuelbyData/RegInfo.ini=unittype=SDMMC" makes
    // that file with the line "unittype=SDMMC". Without "=" the file is empty, so its presence
    // alone has to identify the volume.
    const char* ficheros;  // made on the volume, ";" separated
    int codigo;
    const char* fichero;  // the file that identified it
  } const casos[] = {
      {"Quelby/gps.ini;Oskavi/gps.ini", 1, "Quelby/gps.ini"},
      {"QuelbyData/RegInfo.ini=os = Android", 1, "QuelbyData/RegInfo.ini"},
      {"QuelbyData/RegInfo.ini=unittype=SDMMC", 2, "QuelbyData/RegInfo.ini"},
      {"QuelbyData/RegInfo.ini=BIG", 2, "QuelbyData/RegInfo.ini"},  // too large to be read
      {"Oskavi/gps.ini", 5, "Oskavi/gps.ini"},
      {"PellamNavigator/gps.ini", 7, "PellamNavigator/gps.ini"},
      {"Quelby/other.ini", 0, ""},
  };
  for (const Caso& c : casos) {
    varno_test::TempDir tmp;
    DString lista(c.ficheros);
    Vector<DString> ficheros;
    lista.Separa_En_Palabras_SinEspacios(";", ficheros);
    for (int i = 0; i < ficheros.Numero(); i++) {
      const std::string f = ficheros[i].c_str();
      const size_t igual = f.find('=');
      std::string texto = igual == std::string::npos ? "" : f.substr(igual + 1) + "\n";
      // The line os=Android comes first and would give code 1, as in the second row, if the file
      // were read. The 2,097,152 bytes after it make it too large, and code 2 is expected instead.
      if (texto == "BIG\n") texto = "os=Android\n" + std::string(2 << 20, '#');
      Fichero(tmp.file(f.substr(0, igual)), texto);
    }
    TStringNomFitx fichero;
    EXPECT_EQ(TListStorageElements::SmellDriveQuelby(tmp.path().c_str(), fichero), c.codigo) << c.ficheros;
    if (c.codigo) {
      EXPECT_STREQ(fichero.c_str(), tmp.file(c.fichero).c_str());
    }
  }
}

TEST(StorageQuelby, AHandheldWithoutProductIsLoggedWithItsVersionAndOffersNoUpdate) {
  LogPrincipalPrueba log;
  varno_test::TempDir tmp;
  Fichero(tmp.file("Quelby/RegInfo.ini"), "devid=9\nversion=3.7\n");
  Fichero(tmp.file("Quelby/gps.ini"), "");
  fs::create_directories(tmp.file("Quelby/QuelbyData/data"));
  // The log line is written while the node is being built, so the log catcher has to be in place
  // before this point.
  TStorageElementQuelby_Pocket h(nullptr, TStringNomFitx(tmp.file("Quelby/gps.ini").c_str()));
  EXPECT_FALSE(h.ofrece_actualizacion);
  EXPECT_NE(log.Texto().find("Old Version to Update Automaticly. Version=3.7"), std::string::npos) << log.Texto();
  DString nombre;
  h.Nom__Elemento(nombre);
  EXPECT_STREQ(nombre.c_str(), "Quelby: 9");
  // The data folder exists on disk, but without a product there is no layout to look it up with,
  // so the list stays empty.
  EXPECT_STREQ(h.carpeta_datos.c_str(), "");
  VectorP<TElementoGPS> hijos(0, 4, false);
  EXPECT_EQ(h.ObtenHijos_Adv(hijos, nullptr), 1);  // only its catalogue
  TVectorComandas menu;
  h.SetMenuPopup(menu, CMENU_NINGUNO, 0);
  EXPECT_EQ(menu.Numero(), 4);  // no update entry
  TCampos campos;
  h.Obten_Campos_Props(campos);
  EXPECT_EQ(campos.Numero(), 5);  // no address
  h.direccion = "10.0.0.2";
  // A new list, so that its count can be compared with the 5 fields of the node without an
  // address.
  TCampos con_ip;
  h.Obten_Campos_Props(con_ip);
  ASSERT_EQ(con_ip.Numero(), 6);
  TValCampo v;
  TParamsRetValCampo p;
  // The address does not push the device id from its place: field 1 still gives the 9 of
  // RegInfo.ini.
  ASSERT_TRUE(h.Retorna_Val_Campo_Global2(con_ip[1].campo, v, p));
  EXPECT_STREQ(v.texto.c_str(), "9");
  // A folder of its own that is empty gets the message child in place of its folders.
  h.InitFolders("", "", "", false);
  hijos.Vacia(false);
  EXPECT_EQ(h.ObtenHijos_Adv(hijos, nullptr), 1);
  // The count is 1 both before and after InitFolders, so only the type tells the message from the
  // catalogue.
  EXPECT_EQ(hijos[0].Tipo(), TMessageElemGPS::TIPO);
}

}  // namespace
