// The serial GPS node and the devices tree around it, driven through the real facade and
// communications thread: identification, the managers a device downloads into, uploads and
// switch-off answering the facade's result, send-to by node id, the tree's order and popup,
// and a waypoint-only receiver emulator on a pseudo-terminal.
#include "Protocolos_GPS/storage_gps_serial.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/volumenes.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo.h"
#include "Protocolos_GPS/protocolo_magellan.h"
#include "Protocolos_GPS/protocolos.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"
#include "tests/Protocolos_GPS/protocolo_registrado_prueba.h"
#include "tests/Protocolos_GPS/puertos_prueba.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A receiver without a serial link whose capabilities and answers the test sets.
class ReceptorFalso : public TProtocolo {
 public:
  // The name is the key Usa looks the protocol up by in LProtocolos, and the one Pregunta_Version
  // reports back as nombre_protocolo.
  ReceptorFalso() : TProtocolo("Serie_falso", "SFA") {}
  int Baudios(TPuertoCom*, int) override { return -1; }
  bool Es_Protocolo_Servidor() override { return false; }
  bool UsarPuertoSerie() override { return false; }
  bool Admites_Preguntar_Version() const override { return true; }
  // The three download answers read their flags at call time, so a test can turn a capability off
  // and reconnect to see the node's managers change.
  bool Admites_Bajar_Track() const override { return baja_tracks; }
  bool Admites_Bajar_Balizas(TPuertoCom*) const override { return baja_balizas; }
  bool Admites_Bajar_Rutas() const override { return baja_rutas; }
  // One flag answers for tracks, waypoints and routes together, so a test turns the receiving of
  // all three on or off at once.
  bool Admites_Enviar_Track() const override { return recibe; }
  bool Admites_Enviar_Balizas() const override { return recibe; }
  bool Admites_Enviar_Rutas() const override { return recibe; }
  bool Admites_Apagar(TPuertoCom*) const override { return true; }
  // When mute it fills error, leaves v untouched and returns false, which is how a connection
  // attempt to an absent receiver fails here.
  bool Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS& v, TPuertoCom&, bool, int, TErrorPr& error) override {
    if (mudo) {
      error = TErrorPr(false, "No answer", "");
      return false;
    }
    // The values differ from each other so that a swapped field shows: the version becomes the
    // node's name, and the serial number the device_id the tests read.
    v.version = "Falso 2.0";
    v.numero_serie = "3377";
    v.propietario = "Ana";
    v.nombre_protocolo = nombre;
    return true;
  }
  // Counts each real download, which lets a test tell a second listing made from stored items from
  // one that asks the receiver again.
  void Bajar_Balizas(TEventoGPSMonitor&, TBalizas& b, TPuertoCom&) override {
    descargas++;
    for (const char* n : {"CIMA", "PONT"}) {
      auto* w = new TBaliza(nullptr);
      w->SetSubString(TBaliza::TXT_NOMBRE, n);
      b.Anyade(*w);
    }
  }
  // The route's name is also the name its item is listed under, so Nombres on the routes manager
  // gives VOLTA.
  void Bajar_Rutas(TEventoGPSMonitor&, VectorP<TRuta>& rutas, TPuertoCom&) override {
    descargas++;
    auto* r = new TRuta(nullptr);
    r->nombre = "VOLTA";
    rutas.Anyade(*r);
  }
  // Hands out names without points. The position in this list is the index Bajar_Track is later
  // asked for: ACTIVE LOG is 0 and SATURDAY is 1.
  void Obten_Lista_Tracks_Disponibles(TPuertoCom&, TVectorTracksDisp& lista) override {
    for (const char* n : {"ACTIVE LOG", "SATURDAY"}) {
      auto* t = new TTracksDisp;
      t->nombre = n;
      lista.Anyade(*t);
    }
  }
  // Notes the requested index before anything else, then puts three points into the track the
  // caller supplied. With no track at position 0 the loop does not run, so nothing is indexed out
  // of range.
  void Bajar_Track(TEventoGPSMonitor&, VectorP<TVolGPS>& tracks, TPuertoCom&, bool, int n) override {
    pistas_pedidas.push_back(n);
    for (int k = 0; k < 3 && tracks.Existe(0); k++) {
      TPuntVol punto;
      punto.coord.lat = 250000000 + k * 100000;
      punto.coord.lon = 10000000 + k * 100000;
      // The points are a minute apart, in seconds: 1700000000, 1700000060 and 1700000120, so the
      // times rise along the track.
      punto.tiempo.segs = 1.7e9 + 60 * k;
      volgps_prueba::Anyade_Punto_cp(tracks[0], punto);
    }
  }
  void Enviar_Tracks(TEventoGPSMonitor&, VectorP<TVolGPS>&, TPuertoCom&) override { Envio(); }
  // The count is stored before Envio, which may throw, so it tells what was offered even when the
  // upload is refused.
  void Enviar_Balizas(TEventoGPSMonitor&, TBalizasBase& b, TPuertoCom&) override {
    balizas_enviadas = b.Numero();
    Envio();
  }
  void Enviar_Ruta(TEventoGPSMonitor&, TRuta&, TPuertoCom&) override { Envio(); }
  // The attempt is counted before the throw, so a refused switch-off and a good one add up to two.
  void Apaga_GPS(TPuertoCom&) override {
    apagados++;
    if (no_apaga) throw_TErrorPr(false, "The GPS stays on", "");
  }
  // Common end of the three uploads. It counts first and throws afterwards, so refused uploads are
  // counted like accepted ones.
  void Envio() {
    envios++;
    if (rechaza) throw_TErrorPr(false, "Memory full", "");
  }

  // By default the receiver can do everything and refuses nothing; a test changes only the flags
  // its case needs.
  bool baja_tracks = true, baja_balizas = true, baja_rutas = true, recibe = true;
  bool mudo = false, rechaza = false, no_apaga = false;
  int descargas = 0, envios = 0, apagados = 0, balizas_enviadas = 0;
  std::vector<int> pistas_pedidas;
};

ReceptorFalso* receptor_actual = nullptr;  // the running test's, registered by its fixture
// Valid only between SetUp and TearDown, as the pointer is null outside them and is dereferenced
// unchecked.
ReceptorFalso& Receptor_Serial() { return *receptor_actual; }

// A Magellan receiver that only hands out its waypoints.
class MagellanSoloBalizas : public TProtocoloMagellan {
 public:
  // The protocol is the real Magellan one; only the two answers below differ, so that waypoints
  // are the one kind a node can offer.
  MagellanSoloBalizas() : TProtocoloMagellan("Magellan_wpt") {}
  bool Admites_Bajar_Track() const override { return false; }
  bool Admites_Bajar_Rutas() const override { return false; }
};

// Joins the names of an element's children with commas, in listing order. Listing is not a passive
// look: on a manager not yet scanned it triggers the download, and some tests call it for that
// effect alone.
std::string Nombres(TElementoGPS& e) {
  // Built with false because the children stay in use by the tests after this local list is gone.
  VectorP<TElementoGPS> lista(0, 8, false);
  const int n = e.ObtenHijos_Adv(lista, nullptr);
  std::string r;
  for (int i = 0; i < lista.Numero(); i++) {
    DString t;
    lista[i].Nom__Elemento(t);
    r += std::string(i ? "," : "") + t.c_str();
  }
  // The count returned by the listing must agree with the list it filled. It is an EXPECT because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_EQ(n, lista.Numero());
  return r;
}

// The job runs where the runner puts it; no window is shown.
bool Ventana(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }

// Gives each test a registered fake receiver on port 0, an empty volumes root and a private folder
// for track copies. The settings it touches are global, so each is saved before it is changed and
// put back afterwards.
class SerieGPS : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    receptor_actual = receptor.get();
    // Saved before Usa overwrites the entry; TearDown writes this copy back whole.
    antes = Config.Puertos[0];
    // The lookup by name needs the receiver to be registered already, which holds because the
    // receptor member is built before SetUp runs.
    Usa("Serie_falso", 0);
    // The first callback reports that no window was shown, and the second answers each message box
    // with 1, so a job never waits for a person.
    SetCallbackProcesosLentos(Ventana, [](void*, const char*, const char*, int, int, TCallbackVarno*) { return 1; },
                              nullptr);
    // The scan for drives looks below this folder, so a test sees the volumes it creates itself
    // and not those of the machine.
    setenv(kVariableRaizVolumenes, volumenes.path().c_str(), 1);
    backups = Config.directorios.Backup_Tracks.Get();
    Config.directorios.Backup_Tracks = copias.path().c_str();  // merged downloads leave copies there
  }
  void TearDown() override {
    unsetenv(kVariableRaizVolumenes);
    Config.directorios.Backup_Tracks = backups.c_str();
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    Config.Puertos[0] = antes;
    // Cleared here because the receiver is a member of the fixture and is destroyed right after
    // TearDown; the pointer would otherwise dangle.
    receptor_actual = nullptr;
  }
  // Points the first configured port at a protocol. The name and the looked-up protocol are set
  // together so that they cannot disagree, and puerto counts from zero, 0 being shown as COM1.
  static void Usa(const char* protocolo, int puerto) {
    Config.Puertos[0].nombre_protocolo = protocolo;
    Config.Puertos[0].protocolo = LProtocolos.BuscaNom(protocolo);
    Config.Puertos[0].puerto = puerto;
    Config.Puertos[0].velocidad = -1;
  }
  // Returns the child at position i as a manager, or nullptr when there is no such child or it is
  // of another type. Positions depend on what the device downloads: waypoints are at 1 when tracks
  // are offered too, and at 0 when they are alone.
  static TManagerFilesMainSEser* Gestor(TElementoGPS& nodo, int i) {
    VectorP<TElementoGPS> lista(0, 4, false);
    nodo.ObtenHijos_Adv(lista, nullptr);
    return i < lista.Numero() ? dynamic_cast<TManagerFilesMainSEser*>(&lista[i]) : nullptr;
  }

  ProtocoloRegistrado<ReceptorFalso> receptor;
  varno_test::TempDir volumenes, copias;
  DString backups;
  // Starts empty and holds nothing to restore until SetUp copies the real port entry into it.
  TConfigPuerto antes{nullptr};
};

}  // namespace

// Follows one node through a failed connection, a good one and a reconnection with fewer
// capabilities, checking after each that its children match what was learnt.
TEST_F(SerieGPS, ConnectingReadsTheIdentificationAndWhatTheDeviceDownloads) {
  TStorageElement_GPS_Serial nodo(nullptr);
  Receptor_Serial().mudo = true;
  EXPECT_FALSE(nodo.Connect(true));
  EXPECT_EQ(Nombres(nodo), "");  // unchanged: nothing downloads
  EXPECT_STREQ(nodo.device_id.c_str(), "");

  // The same node is tried again, so the earlier failure must not prevent a later connection.
  Receptor_Serial().mudo = false;
  ASSERT_TRUE(nodo.Connect(true)) << Protocolos.Texto_Resultado().c_str();
  EXPECT_EQ(Nombres(nodo), "Tracks,Waypoints,Routes");
  DString nombre;
  nodo.Nom__Elemento(nombre);
  EXPECT_STREQ(nombre.c_str(), "Falso 2.0");
  TCampos campos;
  nodo.Obten_Campos_Props(campos);
  // An ASSERT, because the loop below reads each field and the comparison after it expects exactly
  // these five in this order.
  ASSERT_EQ(campos.Numero(), 5);
  std::vector<std::string> valores;
  for (int i = 0; i < campos.Numero(); i++) {
    TValCampo v;
    TParamsRetValCampo p;
    ASSERT_TRUE(nodo.Retorna_Val_Campo_Global2(campos[i].campo, v, p));
    valores.push_back(v.texto.c_str());
  }
  // The order is serial number, version, owner, protocol and port. The first four come from
  // Pregunta_Version, and the last is derived from port number 0.
  EXPECT_EQ(valores, (std::vector<std::string>{"3377", "Falso 2.0", "Ana", "Serie_falso", "COM1"}));

  struct Caso {
    int puerto;
    const char* texto;
  } const puertos[] = {{0, "COM1"}, {4, "COM5"}, {-102, "USB"}, {-103, "Internet"}};
  // A port number from zero up is shown as COM plus the number and one, so 4 gives COM5, while the
  // two negative values here stand for links with a label of their own.
  for (const Caso& c : puertos) EXPECT_STREQ(TStorageElement_GPS_Serial::Texto_Puerto(c.puerto).c_str(), c.texto);

  // A device that downloads only waypoints.
  Receptor_Serial().baja_tracks = Receptor_Serial().baja_rutas = false;
  // Reconnecting is what makes the node take up the changed flags; the two managers that no longer
  // apply must go.
  ASSERT_TRUE(nodo.Connect(false));
  EXPECT_EQ(Nombres(nodo), "Waypoints");
}

// Covers the managers' life in order: the first listing downloads, later ones reuse the items, a
// track is fetched on demand, and an upload empties the manager concerned.
TEST_F(SerieGPS, ManagersDownloadOnceAndUploadsAnswerTheFacade) {
  TStorageElement_GPS_Serial nodo(nullptr);
  ASSERT_TRUE(nodo.Connect(true));
  TManagerFilesMainSEser* tracks = Gestor(nodo, 0);
  TManagerFilesMainSEser* balizas = Gestor(nodo, 1);
  TManagerFilesMainSEser* rutas = Gestor(nodo, 2);
  // An ASSERT, since all three are dereferenced from here on.
  ASSERT_TRUE(tracks && balizas && rutas);

  EXPECT_EQ(Nombres(*balizas), "current.wpt");
  // A minute later the items are still the download's, not a folder's rescan.
  balizas->hora_escaneo.SetSegs1970(balizas->hora_escaneo.Segs1970() - 60);
  EXPECT_EQ(Nombres(*balizas), "current.wpt");
  EXPECT_EQ(Nombres(*rutas), "VOLTA");
  // One download for waypoints and one for routes, although the waypoints were listed twice with
  // the scan time moved back in between.
  EXPECT_EQ(Receptor_Serial().descargas, 2);  // listed again from the items
  auto* item = dynamic_cast<TManagerFiles*>(balizas->hijos.Existe(0) ? &balizas->hijos[0] : nullptr);
  ASSERT_NE(item, nullptr);
  auto* fichero = dynamic_cast<TBalizas*>(item->elemento);
  ASSERT_NE(fichero, nullptr);
  // Both waypoints, CIMA and PONT, end up in the single file item rather than as one item each.
  EXPECT_EQ(fichero->Numero(), 2);
  EXPECT_TRUE(fichero->flags & FLAG_ELEM_GUARDAR_COMO);

  // The track list comes as names; an item's track is fetched by its index when loaded.
  EXPECT_EQ(Nombres(*tracks), "ACTIVE LOG,SATURDAY");
  // The names alone have been fetched so far, which the empty list of requested indices confirms.
  EXPECT_TRUE(tracks->solo_lista);
  EXPECT_TRUE(Receptor_Serial().pistas_pedidas.empty());
  bool fallo = false;
  // The element itself serves as the key: DownloadElem finds its place in the list, here 1, and
  // that is the index the receiver is asked for.
  TElementoGPS* segundo = tracks->hijos[1].elemento;
  // The downloaded track is a separate object that the caller has to free, hence the unique_ptr;
  // the listed item stays with the manager.
  std::unique_ptr<TElementoGPS> bajado(tracks->DownloadElem(segundo, fallo));
  EXPECT_FALSE(fallo) << Protocolos.Texto_Resultado().c_str();
  ASSERT_NE(bajado, nullptr);
  EXPECT_EQ(Receptor_Serial().pistas_pedidas, std::vector<int>{1});
  // Not a track of the list: nothing fetched, nothing failed.
  EXPECT_EQ(tracks->DownloadElem(nullptr, fallo), nullptr);
  EXPECT_FALSE(fallo);

  // Each upload answers the facade and the manager of its kind downloads again.
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  TRuta ruta(nullptr);
  TBaliza w(nullptr);
  w.SetSubString(TBaliza::TXT_NOMBRE, "NOVA");
  TBalizas wpts(nullptr);
  // A map is a kind the receiver takes no uploads of; it is used below to check the refusal and
  // that its file is named in the error.
  TElementoGPS mapa(TIPO_OBJ_MAPA, nullptr);
  mapa.nombre = "/m/base.ecw";
  // Pairs each element with the manager its upload must reset. A single waypoint and a whole
  // waypoint file share the same one.
  struct Caso {
    TElementoGPS* e;
    TManagerFilesMainSEser* gestor;
  } const casos[] = {{volgps_prueba::Elem(&track), tracks}, {&ruta, rutas}, {&w, balizas}, {&wpts, balizas}};
  // The accepted round comes first and the refused one second, so the reset of the manager is
  // checked for both results.
  for (bool rechaza : {false, true}) {
    Receptor_Serial().rechaza = rechaza;
    for (const Caso& c : casos) {
      DString error;
      // Listed only to have the manager scanned again. Without it escaneado could already be false
      // from the previous case and the check after the upload would prove nothing.
      Nombres(*c.gestor);
      ASSERT_TRUE(c.gestor->escaneado);
      EXPECT_EQ(nodo.Inserta_Hijo(*c.e, TPosInsertaHijo(), error), !rechaza) << c.e->Tipo();
      EXPECT_EQ(std::string(error.c_str()).find("Memory full") != std::string::npos, rechaza) << error.c_str();
      // A refused upload resets the manager as well, so the next listing asks the receiver what it
      // really holds.
      EXPECT_FALSE(c.gestor->escaneado);
      EXPECT_EQ(c.gestor->hijos.Numero(), 0);
    }
  }
  EXPECT_EQ(Receptor_Serial().balizas_enviadas, 0);  // the last was the empty file
  // Four elements in each of two rounds, with the refused ones included because Envio counts
  // before it throws.
  EXPECT_EQ(Receptor_Serial().envios, 8);
  DString error;
  EXPECT_FALSE(nodo.Inserta_Hijo(mapa, TPosInsertaHijo(), error));
  EXPECT_NE(std::string(error.c_str()).find("ecw"), std::string::npos) << error.c_str();

  // Drops follow what the device receives.
  Receptor_Serial().recibe = false;
  // The node is reconnected after each change of recibe, before it is asked about drops.
  ASSERT_TRUE(nodo.Connect(false));
  EXPECT_FALSE(nodo.Aceptas_Drag(volgps_prueba::Elem(track), true));
  Receptor_Serial().recibe = true;
  ASSERT_TRUE(nodo.Connect(false));
  // The casts give the braced list a single element type, which the range-based for needs to
  // deduce it.
  for (TElementoGPS* e : {(TElementoGPS*)&track, (TElementoGPS*)&ruta, (TElementoGPS*)&w, (TElementoGPS*)&wpts}) {
    EXPECT_TRUE(nodo.Aceptas_Drag(*e, true));
    // With the second argument false even a kind the device receives is turned down.
    EXPECT_FALSE(nodo.Aceptas_Drag(*e, false));
  }
  EXPECT_FALSE(nodo.Aceptas_Drag(mapa, true));
}

// Walks the tree through scanning, rescanning, sending, the popup and switching off. The steps
// build on each other, since later ones use the nodes and the menu left by earlier ones.
TEST_F(SerieGPS, TheTreeKeepsTheSerialNodeAfterTheDrivesAndDropsItOnlyWhenSwitchedOff) {
  // One handheld drive on the volumes root.
  const std::string dev = volumenes.file("DEV1");
  fs::create_directories(dev + "/Quelby/QuelbyData/data");
  varno_test::WriteFile(dev + "/Quelby/gps.ini", "[Directorios]\r\nData=\\My Flash Disk\\QuelbyData\\data\r\n");
  varno_test::WriteFile(dev + "/Quelby/RegInfo.ini", "devid=X\r\nproduct=Morvel\r\n");
  varno_test::WriteFile(dev + "/Quelby/Quelby_Morvel.exe", "");

  TListStorageElements lista(nullptr);
  EXPECT_TRUE(lista.TieneHijos());  // not scanned yet: children may exist
  // The serial node is connected before the first scan on purpose: the drives found afterwards
  // must still be placed ahead of it.
  EXPECT_EQ(lista.Click_Command_Comm_Connect_Serial_GPS(true) != nullptr, true);
  VectorP<TElementoGPS> hijos(0, 4, false);
  lista.ObtenHijos(hijos);  // the first listing scans
  EXPECT_TRUE(lista.escaneado);
  // The first pass checks the order after the initial scan and ends by refreshing the list; the
  // second checks that the refresh kept the same order without duplicates.
  for (int vez = 0; vez < 2; vez++) {
    ASSERT_EQ(lista.nodos.Numero(), 3);
    EXPECT_NE(dynamic_cast<TStorageElementQuelby_Varnoxis_PC*>(&lista.nodos[0]), nullptr);
    EXPECT_TRUE(lista.nodos[1].EsHardDrive());
    EXPECT_NE(dynamic_cast<TStorageElement_GPS_Serial*>(&lista.nodos[2]), nullptr);
    EXPECT_EQ(lista.Click_Command_Comm_Actualizar_Lista_GPS(), &lista.nodos[2]);
  }
  TStorageElement_GPS_Serial* serie = lista.Get_GPS_Serie();
  ASSERT_NE(serie, nullptr);
  // The search reaches below the top level, as the routes manager is a child of the serial node.
  EXPECT_TRUE(lista.Busca_Elemento_GPS(serie->gps_rutas));

  // Send-to: every node but the element's own (with none, all but the first); the parameter
  // is the node's id, and an id no node has any longer does nothing.
  TVectorComandas menu;
  lista.GetCommandsSendToDevice(menu, nullptr);
  // Three nodes less the first leave the drive and the serial node, in that order.
  ASSERT_EQ(menu.Numero(), 2);
  EXPECT_EQ(menu[1].comanda, 2607);
  EXPECT_STREQ(menu[1].parametro.c_str(), std::to_string(serie->Id_Ejecucion()).c_str());
  EXPECT_STREQ(menu[1].icono.c_str(), "Form_Recursos_Elem=37");
  TVectorComandas menu_serie;
  lista.GetCommandsSendToDevice(menu_serie, serie);
  ASSERT_EQ(menu_serie.Numero(), 2);
  // Seen from the serial node, the entries are the other two, so this time the first node is
  // included.
  EXPECT_STREQ(menu_serie[0].parametro.c_str(), std::to_string(lista.nodos[0].Id_Ejecucion()).c_str());
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  DString error;
  Receptor_Serial().envios = 0;
  EXPECT_TRUE(lista.Click_Command_Popup_SendTo_Device_N(volgps_prueba::Elem(track), menu[1].parametro.c_str(), error));
  EXPECT_EQ(Receptor_Serial().envios, 1);
  // The address of a node that does exist, written as a number. Only ids are accepted, so it must
  // be refused like any unknown value.
  const std::string direccion = std::to_string((unsigned long long)(uintptr_t)serie);
  for (const char* p : {"", "0", "x12", direccion.c_str()})
    EXPECT_FALSE(lista.Click_Command_Popup_SendTo_Device_N(volgps_prueba::Elem(track), p, error)) << p;
  // Still one: none of the four bad parameters reached the receiver.
  EXPECT_EQ(Receptor_Serial().envios, 1);

  // The popup: four entries, the developer's fifth, the serial one naming the protocol.
  struct Caso {
    bool desarrollador;
    std::vector<int> comandas;
  } const popups[] = {{false, {151, 1021, 1022, 1024}}, {true, {151, 1021, 1022, 1023, 1024}}};
  for (const Caso& c : popups) {
    // Static because the lambda is passed without captures and can only read a variable that needs
    // none.
    static bool modo;
    modo = c.desarrollador;
    Enlaza_Modo_Desarrollador([] { return modo; });
    TVectorComandas popup;
    EXPECT_TRUE(lista.SetMenuPopup(popup, (EFlagsContextMenuElemGPS)0, 0));
    std::vector<int> vistas;
    for (int i = 0; i < popup.Numero(); i++) vistas.push_back(popup[i].comanda);
    EXPECT_EQ(vistas, c.comandas);
    EXPECT_NE(std::string(popup[popup.Numero() - 1].nombre.c_str()).find("Serie_falso"), std::string::npos);
  }
  // Unhooked at once, since the hook is global and would otherwise stay set for later tests.
  Enlaza_Modo_Desarrollador(nullptr);

  // A switch-off that fails keeps the node and says why; one that succeeds drops it.
  EXPECT_TRUE(lista.Es_Nodo_GPS_Serie(serie));
  EXPECT_FALSE(lista.Es_Nodo_GPS_Serie(&lista.nodos[0]));
  Receptor_Serial().no_apaga = true;
  EXPECT_FALSE(lista.Click_Command_Comm_Apagar_GPS(serie, error));
  EXPECT_NE(std::string(error.c_str()).find("The GPS stays on"), std::string::npos) << error.c_str();
  // The same pointer as before, so the failed switch-off did not rebuild the node.
  EXPECT_EQ(lista.Get_GPS_Serie(), serie);
  Receptor_Serial().no_apaga = false;
  // From here on serie no longer stands for a node of the tree, and the test does not use it
  // again.
  EXPECT_TRUE(lista.Click_Command_Comm_Apagar_GPS(serie, error));
  EXPECT_EQ(lista.Get_GPS_Serie(), nullptr);
  EXPECT_EQ(Receptor_Serial().apagados, 2);

  // A failed connection leaves no serial node, even the one that was there.
  ASSERT_NE(lista.Click_Command_Comm_Connect_Serial_GPS(false), nullptr);
  Receptor_Serial().mudo = true;
  EXPECT_EQ(lista.Click_Command_Comm_Connect_Serial_GPS(false), nullptr);
  EXPECT_EQ(lista.Get_GPS_Serie(), nullptr);
  // An element that is not one of the tree's nodes cannot be disconnected, and the answer is
  // false.
  EXPECT_FALSE(lista.Click_Command_Popup_Archivo_DisconectDevice(volgps_prueba::Elem(&track)));
  EXPECT_TRUE(lista.Click_Command_Popup_Archivo_DisconectDevice(&lista.nodos[1]));
  // The serial node went with the failed connection and the drive was just disconnected, which
  // leaves the first node.
  EXPECT_EQ(lista.nodos.Numero(), 1);
}

// Checks that the document asks the tree for its serial node instead of keeping one apart, and
// that a receiver gone silent is taken out of both.
TEST_F(SerieGPS, TheDocumentIdentifiesTheReceiverAsTheTreesSerialNode) {
  TDatos_Varnoxis sin_lista;
  // With no storage tree set there is nowhere to put a node, and the answer is null.
  EXPECT_EQ(sin_lista.Version_GPS(), nullptr);
  TDatos_Varnoxis datos;
  auto* lista = new TListStorageElements(nullptr);
  datos.SetStorage(lista);
  TElementoGPS* nodo = datos.Version_GPS();
  ASSERT_NE(nodo, nullptr) << Protocolos.Texto_Resultado().c_str();
  EXPECT_EQ(nodo, lista->Get_GPS_Serie());
  EXPECT_STREQ(lista->Get_GPS_Serie()->device_id.c_str(), "3377");
  EXPECT_EQ(datos.Version_GPS(), nodo);  // the same node again
  // The second request reused the node instead of adding another beside it.
  EXPECT_EQ(lista->nodos.Numero(), 1);
  Receptor_Serial().mudo = true;
  EXPECT_EQ(datos.Version_GPS(), nullptr);
  EXPECT_EQ(lista->Get_GPS_Serie(), nullptr);
}

// Steps through the discovery modes with the events a plug-in would send. In this test event 1
// announces a device, 2 carries an error text and 3 reports the loss.
TEST_F(SerieGPS, DiscoveryLearnsTheDeviceThenConnectsItAndDropsItWhenLost) {
  struct PorIP : TStorageElementQuelby_Pocket {
    using TStorageElementQuelby_Pocket::TStorageElementQuelby_Pocket;
    bool EsHardDrive() const override { return false; }
  };
  // Replaces the creation of the node so that no device is needed. The hook is static, so it is
  // cleared at the end of the test.
  TListStorageElements::crea_nodo_ip = [](TElementoGPS* padre, const char* ip, const char*,
                                          DString&) -> TStorageElementQuelby_Pocket* {
    auto* n = new PorIP(padre);
    n->direccion = ip;
    return n;
  };
  // Learning overwrites this setting, so its value is kept to be restored at the end.
  const DString ip = Config.com.Conn_iPhone_IP.Get();
  TListStorageElements lista(nullptr);
  lista.DoCallBackFromPlugIn_Bonjour(1, "pocket-7");  // off: ignored
  EXPECT_EQ(lista.Get_iPhone(), nullptr);
  // While learning, the first announcement only stores the address and moves the mode on to
  // automatic. The connection waits for the next announcement of that address.
  lista.Set_Modo_Descubrimiento(TListStorageElements::DESCUBRIMIENTO_APRENDE);
  lista.DoCallBackFromPlugIn_Bonjour(1, "pocket-7");
  EXPECT_STREQ(Config.com.Conn_iPhone_IP.Get().c_str(), "pocket-7");
  EXPECT_EQ(lista.modo_descubrimiento, TListStorageElements::DESCUBRIMIENTO_AUTOMATICO);
  EXPECT_EQ(lista.Get_iPhone(), nullptr);
  // In automatic mode another device's announcement is ignored, because it does not match the
  // learnt address.
  lista.DoCallBackFromPlugIn_Bonjour(1, "other");
  EXPECT_EQ(lista.Get_iPhone(), nullptr);
  lista.DoCallBackFromPlugIn_Bonjour(1, "pocket-7");
  ASSERT_NE(lista.Get_iPhone(), nullptr);
  EXPECT_STREQ(lista.Get_iPhone()->direccion.c_str(), "pocket-7");
  DString error;
  EXPECT_FALSE(lista.Click_Command_Comm_Connect_Quelby_byIP(3, error));  // every connection alive
  EXPECT_NE(lista.Get_iPhone(), nullptr);
  lista.DoCallBackFromPlugIn_Bonjour(3, "");
  EXPECT_EQ(lista.Get_iPhone(), nullptr);
  {
    LogPrincipalPrueba log;
    lista.DoCallBackFromPlugIn_Bonjour(2, "link lost");
    EXPECT_NE(log.Texto().find("Error Bonjour: link lost"), std::string::npos) << log.Texto();
  }
  TListStorageElements::crea_nodo_ip = nullptr;
  Config.com.Conn_iPhone_IP = ip.c_str();
}

// Runs the real Magellan protocol over a pseudo-terminal against a Python emulator, from
// identification to the downloaded waypoint file.
TEST_F(SerieGPS, AWaypointOnlyReceiverEmulatorGivesOneManagerHoldingCurrentWpt) {
  VARNO_REQUIRE_TOOL("python3");
  ProtocoloRegistrado<MagellanSoloBalizas> magellan;
  magellan->timeout_rx = 100;
  varno_test::TempDir dir;
  // Started in the background by the shell, which writes the process id to a file so that the test
  // can end the emulator later.
  varno_test::Run("python3 '" + varno_test::SourceDir() + "/tests/Protocolos_GPS/emuladores/receptor_magellan.py' '" +
                  dir.file("path") + "' '" + dir.file("log") + "' normal >/dev/null 2>&1 & echo $! > '" +
                  dir.file("pid") + "'");
  int pid = 0;
  std::ifstream(dir.file("pid")) >> pid;
  // The emulator publishes its terminal's path in this file, so its existence marks the moment a
  // connection can be tried. Mode 0 of access asks only whether the file exists.
  varno_test::Espera_Hasta([&] { return access(dir.file("path").c_str(), 0) == 0; });
  std::string ruta;
  std::ifstream(dir.file("path")) >> ruta;
  ASSERT_FALSE(ruta.empty());
  // Set up before connecting, so that the port opened below leads to the emulator's terminal.
  PuertosPrueba puertos(ruta);
  // Replaces the fake receiver that SetUp had put on the port.
  Usa(magellan->nombre.c_str(), 0);

  TListStorageElements lista(nullptr);
  TElementoGPS* nodo = lista.Click_Command_Comm_Connect_Serial_GPS(true);
  ASSERT_NE(nodo, nullptr) << Protocolos.Texto_Resultado().c_str();
  EXPECT_EQ(Nombres(*nodo), "Waypoints");
  TManagerFilesMainSEser* gestor = Gestor(*nodo, 0);
  ASSERT_NE(gestor, nullptr);
  EXPECT_EQ(Nombres(*gestor), "current.wpt");
  auto* fichero = dynamic_cast<TBalizas*>(gestor->hijos[0].elemento);
  ASSERT_NE(fichero, nullptr);
  EXPECT_EQ(fichero->Numero(), 3);
  // The check on pid matters: kill with 0 would signal the whole process group, the test itself
  // included.
  if (pid > 0) kill(pid, SIGTERM);
}
