// The copy to a device storage made of temporary folders: what is copied, the overwrite
// answers, refusals, optional files, tile lists whose folder name would leave the storage,
// the progress texts of the worker, and the GPS commands through the protocol facade.
#include "MotorVarno/visor/visor_dispositivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/mapas/tiles_mapa.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

using varno_test::ReadFile;
using varno_test::WriteFile;

// A storage whose every kind goes into one folder; files named in `rechazados` are refused.
struct Almacen : TStorageElementDocumento {
  std::string raiz;
  std::vector<std::string> rechazados;
  int selecciones = 0;
  Almacen() : TStorageElementDocumento(nullptr) {}
  bool SelectDriveDevice(TElementoGPS*) override { return ++selecciones > 0; }
  bool GetPathDestino(int, TStringNomFitx& carpeta) override {
    carpeta = raiz.c_str();
    return true;
  }
  bool AcceptsFile(int, const TStringNomFitx& f, DString& error) override {
    for (auto& r : rechazados)
      if (std::string(f.c_str()).find(r) != std::string::npos) {
        error = "refused by the device";
        return false;
      }
    return true;
  }
};

// A saved element backed by one file, with optional companions.
struct Fichero : TElementoGPS {
  std::vector<std::string> opcionales;
  explicit Fichero(const std::string& n) : TElementoGPS(TIPO_OBJ_TRACK, nullptr) { nombre = n.c_str(); }
  bool IsFile() const override { return true; }
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& f, Vector<TStringNomFitx>& o) override {
    f.Anyade(nombre);
    for (auto& x : opcionales) o.Anyade(TStringNomFitx(x.c_str()));
  }
};

std::vector<std::string> cajas_Dispositivos;  // texts of the message boxes shown
int respuesta_caja = 6;
int respuesta_ex = -1;
int veces_ex = 0;

int Caja_Dispositivos(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  cajas_Dispositivos.push_back(texto ? texto : "");
  return respuesta_caja;
}

struct Copia : ::testing::Test {
  varno_test::TempDir tmp;
  visor_prueba::VisorUtm v;
  Almacen almacen;
  std::string origen, destino;
  std::vector<std::unique_ptr<Fichero>> ficheros;

  void SetUp() override {
    origen = tmp.path() + "/src";
    destino = tmp.path() + "/dev";
    mkdir(origen.c_str(), 0700);
    mkdir(destino.c_str(), 0700);
    almacen.raiz = destino;
    cajas_Dispositivos.clear();
    respuesta_caja = 6;
    respuesta_ex = -1;
    veces_ex = 0;
    SetCallbackProcesosLentos(nullptr, Caja_Dispositivos, nullptr);
    v.escritorio.fn_MessageBoxEx = [](void*, const char* texto, const char*, const char*, const char*, const char*,
                                      const char*) {
      veces_ex++;
      cajas_Dispositivos.push_back(texto);
      return respuesta_ex;
    };
  }
  void TearDown() override { SetCallbackProcesosLentos(nullptr, nullptr, nullptr); }

  Fichero& Nuevo(const std::string& nombre, const std::string& texto) {
    WriteFile(origen + "/" + nombre, texto);
    ficheros.push_back(std::make_unique<Fichero>(origen + "/" + nombre));
    return *ficheros.back();
  }
  std::string En_Destino(const std::string& n) { return ReadFile(destino + "/" + n); }
  bool Existe(const std::string& p) { return access(p.c_str(), F_OK) == 0; }
};

TEST_F(Copia, OverwriteAnswersOfOneFileAndOfSeveral) {
  struct Caso {
    int ficheros;     // files in the copy (a multiple selection from 2)
    int existente;    // which of them already exists in the device (-1 none)
    int respuesta;    // the extended box's button (-1 closed)
    bool resultado;
    const char* esperado;  // content of each destination after the copy, by position
  };
  // One file: button 1 stops, 2 overwrites. Several: 1 copies only what is missing (the
  // skipped file counts as done), 2 or closing stops, 3 overwrites.
  const Caso casos[] = {
      {1, -1, -1, true, "n"},  {1, 0, 1, true, "o"},    {1, 0, 2, true, "n"},
      {3, 1, 1, true, "non"}, {3, 1, 2, true, "-o-"}, {3, 1, -1, true, "-o-"}, {3, 1, 3, true, "nnn"},
  };
  for (const Caso& c : casos) {
    SetUp();
    TElementoGPSMultipleProps& m = v.datos.Multiple();
    m.seleccionados.Vacia(false);
    TElementoGPS* elemento = nullptr;
    for (int i = 0; i < c.ficheros; i++) {
      const std::string n = "f" + std::to_string(&c - casos) + "_" + std::to_string(i) + ".trk";
      Fichero& f = Nuevo(n, "n");
      if (i == c.existente) WriteFile(destino + "/" + n, "o");
      m.seleccionados.Anyade(f);
      elemento = &f;
    }
    if (c.ficheros > 1) elemento = &m;
    respuesta_ex = c.respuesta;
    EXPECT_EQ(v.escritorio.CopyObjectToDevice(*elemento, almacen), c.resultado) << c.ficheros << " " << c.respuesta;
    EXPECT_EQ(veces_ex, c.existente >= 0 ? 1 : 0);
    for (int i = 0; i < c.ficheros; i++) {
      const std::string n = "f" + std::to_string(&c - casos) + "_" + std::to_string(i) + ".trk";
      const std::string esperado = c.esperado[i] == '-' ? "" : std::string(1, c.esperado[i]);
      if (esperado.empty())
        EXPECT_FALSE(Existe(destino + "/" + n)) << n;
      else
        EXPECT_EQ(En_Destino(n), esperado) << n << " case " << c.ficheros << "/" << c.respuesta;
    }
    EXPECT_EQ(v.escritorio.dispositivo_destino, &almacen);
    m.seleccionados.Vacia(false);
  }
}

TEST_F(Copia, RefusalsCopyNothing) {
  // The second of three members refused by the storage: nothing is copied, its text shown.
  TElementoGPSMultipleProps& m = v.datos.Multiple();
  m.seleccionados.Vacia(false);
  for (const char* n : {"a.trk", "b.trk", "c.trk"}) m.seleccionados.Anyade(Nuevo(n, n));
  almacen.rechazados = {"b.trk"};
  EXPECT_FALSE(v.escritorio.CopyObjectToDevice(m, almacen));
  for (const char* n : {"a.trk", "b.trk", "c.trk"}) EXPECT_FALSE(Existe(destino + "/" + n)) << n;
  ASSERT_EQ(cajas_Dispositivos.size(), 1u);
  EXPECT_EQ(cajas_Dispositivos[0], "refused by the device");
  EXPECT_EQ(almacen.selecciones, 1);  // the drive is chosen once, for the first member
  m.seleccionados.Vacia(false);

  // An unsaved element is refused before anything; one not backed by files says nothing.
  cajas_Dispositivos.clear();
  Fichero& f = Nuevo("d.trk", "d");
  f.TeModifique();
  EXPECT_FALSE(v.escritorio.CopyObjectToDevice(f, almacen));
  ASSERT_EQ(cajas_Dispositivos.size(), 1u);
  EXPECT_EQ(cajas_Dispositivos[0], "Object Not saved. First save it!");
  TElementoGPS suelto(TIPO_OBJ_TRACK, nullptr);
  EXPECT_FALSE(v.escritorio.CopyObjectToDevice(suelto, almacen));
  EXPECT_EQ(cajas_Dispositivos.size(), 1u);
  // A device that is no storage.
  Fichero& g = Nuevo("e.trk", "e");
  EXPECT_FALSE(v.escritorio.CopyObjectToDevice(g, suelto));
  EXPECT_EQ(cajas_Dispositivos.back(), "no TStorageElementBase obj");
}

TEST_F(Copia, OptionalFilesFollowTheAnswer) {
  struct Caso {
    int respuesta;
    bool principal, opcional;
  };
  const Caso casos[] = {{6, true, true}, {7, true, false}, {2, false, false}};
  for (const Caso& c : casos) {
    SetUp();
    const std::string s = std::to_string(c.respuesta);
    Fichero& f = Nuevo("t" + s + ".trk", "t");
    WriteFile(origen + "/p" + s + ".jpg", "p");
    f.opcionales = {origen + "/p" + s + ".jpg"};
    respuesta_caja = c.respuesta;
    // Cancel copies nothing and is no failure.
    EXPECT_TRUE(v.escritorio.CopyObjectToDevice(f, almacen)) << c.respuesta;
    ASSERT_FALSE(cajas_Dispositivos.empty());
    EXPECT_NE(cajas_Dispositivos[0].find("\r\n" + origen + "/p" + s + ".jpg"), std::string::npos);
    EXPECT_EQ(Existe(destino + "/t" + s + ".trk"), c.principal) << c.respuesta;
    EXPECT_EQ(Existe(destino + "/p" + s + ".jpg"), c.opcional) << c.respuesta;
  }
}

TEST_F(Copia, TileFolderNamesThatWouldLeaveTheStorageAreRefused) {
  // A link inside the storage that points away counts as outside once resolved.
  const std::string fuera = tmp.path() + "/outside";
  mkdir(fuera.c_str(), 0700);
  symlink(fuera.c_str(), (destino + "/link").c_str());
  struct Caso {
    const char* carpeta;
    bool ok;
  };
  const Caso casos[] = {{"tiles", true}, {"../x", false}, {"/abs", false}, {"a/b", false},
                        {"..", false},   {"a\\..", false}, {"link", false}};
  for (const Caso& c : casos) {
    SetUp();
    TManagerTileList lista(nullptr);
    const std::string n = std::to_string(&c - casos);
    lista.fichero_lista = (origen + "/list" + n + ".tls").c_str();
    WriteFile(lista.fichero_lista.c_str(), "list");
    lista.carpeta_tiles = c.carpeta;
    mkdir((origen + "/tiles").c_str(), 0700);
    WriteFile(origen + "/tiles/t" + n + ".png", "tile");
    TElementoGPS& tile = lista.Anyade_Tile((origen + "/tiles/t" + n + ".png").c_str());
    respuesta_caja = 6;
    EXPECT_EQ(v.escritorio.CopyObjectToDevice(tile, almacen), c.ok) << c.carpeta;
    if (c.ok) {
      EXPECT_EQ(En_Destino("list" + n + ".tls"), "list");
      EXPECT_EQ(En_Destino(std::string(c.carpeta) + "/t" + n + ".png"), "tile");
      continue;
    }
    // Nothing at all: neither the list nor the tile, inside or outside the storage.
    EXPECT_FALSE(Existe(destino + "/list" + n + ".tls")) << c.carpeta;
    EXPECT_FALSE(Existe(tmp.path() + "/x")) << c.carpeta;
    EXPECT_FALSE(Existe(fuera + "/t" + n + ".png")) << c.carpeta;
    EXPECT_FALSE(Existe("/abs"));
    ASSERT_EQ(cajas_Dispositivos.size(), 1u) << c.carpeta;
    EXPECT_NE(cajas_Dispositivos[0].find(c.carpeta), std::string::npos) << cajas_Dispositivos[0];
  }
  // A tile whose parent is no tile list.
  TElementoGPS padre(TIPO_OBJ_MAPA, nullptr);
  TElementoGPS tile(TIPO_OBJ_TESELA, &padre);
  DString error;
  TDatosCopyToDevice l;
  EXPECT_FALSE(visor_prueba::AddFile_To_CopyObjectToDevice(v.visor, tile, DString(""), &almacen, l, error));
  EXPECT_STREQ(error.c_str(), "Error no e-tiles-2");
  TElementoGPS huerfano(TIPO_OBJ_TESELA, nullptr);
  EXPECT_FALSE(visor_prueba::AddFile_To_CopyObjectToDevice(v.visor, huerfano, DString(""), &almacen, l, error));
  EXPECT_STREQ(error.c_str(), "Error no e-tiles");
}

TEST_F(Copia, ATileListAlreadyListedIsNotAddedAgain) {
  TManagerTileList lista(nullptr);
  lista.fichero_lista = (origen + "/l.tls").c_str();
  lista.carpeta_tiles = "tiles";
  TElementoGPS& tile = lista.Anyade_Tile((origen + "/tiles/t.png").c_str());
  TDatosCopyToDevice l;
  DString error;
  ASSERT_TRUE(visor_prueba::AddFile_To_CopyObjectToDevice(v.visor, tile, DString(""), &almacen, l, error));
  ASSERT_TRUE(visor_prueba::AddFile_To_CopyObjectToDevice(v.visor, tile, DString(""), &almacen, l, error));
  // The list's file and its tiles folder once; the tile twice, under the tiles subfolder.
  ASSERT_EQ(l.ficheros.Numero(), 4);
  EXPECT_STREQ(l.ficheros[0].fichero.c_str(), (origen + "/l.tls").c_str());
  EXPECT_STREQ(l.ficheros[3].carpeta.c_str(), (destino + "/tiles").c_str());
}

// The worker's progress texts and its count; a source folder becomes a folder.
TEST_F(Copia, WorkerNamesEachFileOfSeveral) {
  TDatosCopyToDevice l;
  for (int i = 0; i < 5; i++) {
    WriteFile(origen + "/w" + std::to_string(i), "w");
    l.ficheros.Anyade(TStringNomFitxEnviar{(origen + "/w" + std::to_string(i)).c_str(), destino.c_str()});
  }
  // The copy of each file refreshes the display through its child monitor.
  struct Monitor : TMonitorProc {
    std::vector<std::string> pasos;
    void Actu() override {
      const std::string paso = str_paso.Texto().c_str();
      if (pasos.empty() || pasos.back() != paso) pasos.push_back(paso);
    }
  } monitor;
  DString error;
  EXPECT_TRUE(func_CopyToDevice(&l, error, &monitor));
  EXPECT_EQ(l.copiados, 5);
  ASSERT_GE(monitor.pasos.size(), 2u);
  EXPECT_EQ(monitor.pasos[1], "File 2/5  " + origen + "/w1");

  // A cancel stops after the file under way (whose copy may give up itself): nothing after
  // it is copied, and no file is left half written.
  TDatosCopyToDevice corta;
  for (int i = 0; i < 3; i++)
    corta.ficheros.Anyade(TStringNomFitxEnviar{(origen + "/w" + std::to_string(i)).c_str(), (destino + "/c").c_str()});
  mkdir((destino + "/c").c_str(), 0700);
  // The user cancels while the first file is shown.
  struct Cancela : TMonitorProc {
    void Actu() override { stop = true; }
  } parado;
  EXPECT_TRUE(func_CopyToDevice(&corta, error, &parado));
  EXPECT_LE(corta.copiados, 1);
  if (Existe(destino + "/c/w0")) EXPECT_EQ(ReadFile(destino + "/c/w0"), "w");
  EXPECT_FALSE(Existe(destino + "/c/w1"));
  EXPECT_FALSE(Existe(destino + "/c/w2"));

  // One file: the monitor's text is left to the copy routine.
  TDatosCopyToDevice uno;
  mkdir((origen + "/carpeta").c_str(), 0700);
  uno.ficheros.Anyade(TStringNomFitxEnviar{(origen + "/carpeta").c_str(), destino.c_str()});
  TMonitorProc m2;
  EXPECT_TRUE(func_CopyToDevice(&uno, error, &m2));
  EXPECT_EQ(uno.copiados, 1);
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Carpeta((destino + "/carpeta").c_str()));
  EXPECT_EQ(std::string(m2.str_paso.Texto().c_str()).find("File "), std::string::npos);
}

// The receiver's commands go through the facade; erasing asks first and only when allowed.
TEST(VisorDispositivos, ReceiverCommandsThroughTheFacade) {
  visor_prueba::VisorUtm v;
  TEnlacesDocumentoProtocolos& p = Enlaces_Documento_Protocolos();
  const TEnlacesDocumentoProtocolos antes = p;
  static int borrados = 0, permitido = 0;
  static double fecha = 0;
  borrados = 0;
  p.admites_borrar_rutas = [] { return permitido != 0; };
  p.borra_rutas = [] { return ++borrados > 0; };
  p.enviar_fecha = [](double t) { return (fecha = t) > 0; };
  cajas_Dispositivos.clear();
  SetCallbackProcesosLentos(nullptr, Caja_Dispositivos, nullptr);
  struct Caso {
    int permitido, respuesta, preguntas, borrados;
  };
  const Caso casos[] = {{0, 6, 0, 0}, {1, 7, 1, 0}, {1, 6, 1, 1}};
  for (const Caso& c : casos) {
    permitido = c.permitido;
    respuesta_caja = c.respuesta;
    cajas_Dispositivos.clear();
    borrados = 0;
    v.escritorio.Ejecuta_Comanda(Command_Comm_Borrar_Rutas, false, nullptr, -1);
    EXPECT_EQ((int)cajas_Dispositivos.size(), c.preguntas);
    EXPECT_EQ(borrados, c.borrados);
  }
  v.escritorio.Ejecuta_Comanda(Command_Comm_Enviar_Fecha_GPS, false, nullptr, -1);
  EXPECT_GT(fecha, 1.5e9);
  // A connection by address with a parameter does nothing; without one the automatic
  // discovery setting is dropped when no handheld came.
  Config.com.Conn_iPhone_Bonjour = true;
  v.escritorio.Ejecuta_Comanda(Command_Comm_Connect_Quelby_byIP, false, "10.0.0.1", -1);
  EXPECT_TRUE(Config.com.Conn_iPhone_Bonjour.Get());
  v.escritorio.Ejecuta_Comanda(Command_Comm_Connect_Quelby_byIP, false, "", -1);
  EXPECT_FALSE(Config.com.Conn_iPhone_Bonjour.Get());
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  p = antes;
}

// A devices tree with one serial node whose switch-off answers as the test says.
struct ListaSerie : TListStorageElementsBase {
  TStorageElementDocumento nodo{this};
  bool apaga = false, quitado = false;
  int apagados = 0;
  ListaSerie() : TListStorageElementsBase(nullptr) {}
  void ClearScan() override {}
  bool Es_Nodo_GPS_Serie(const TElementoGPS* e) const override { return e == &nodo && !quitado; }
  bool Click_Command_Comm_Apagar_GPS(TElementoGPS*) override { return false; }
  bool Click_Command_Comm_Apagar_GPS(TElementoGPS*, DString& error) override {
    apagados++;
    error = apaga ? "" : "The GPS stays on";
    quitado = apaga;
    return apaga;
  }
};

TEST(VisorDispositivos, TheSerialSwitchOffShowsItsFailureAndNeverFallsBackToThePlainOne) {
  visor_prueba::VisorUtm v;
  auto* lista = new ListaSerie;
  v.datos.SetStorage(lista);
  TEnlacesDocumentoProtocolos& p = Enlaces_Documento_Protocolos();
  const TEnlacesDocumentoProtocolos antes = p;
  static int directos = 0;
  directos = 0;
  p.apagar_gps = [] { return ++directos > 0; };
  cajas_Dispositivos.clear();
  SetCallbackProcesosLentos(nullptr, Caja_Dispositivos, nullptr);
  for (bool apaga : {false, true}) {
    lista->apaga = apaga;
    cajas_Dispositivos.clear();
    v.escritorio.Ejecuta_Comanda_Obj(Command_Comm_Apagar_GPS, &lista->nodo, false, "", -1);
    ASSERT_EQ(cajas_Dispositivos.size(), apaga ? 0u : 1u);
    if (!apaga) EXPECT_NE(cajas_Dispositivos[0].find("The GPS stays on"), std::string::npos);
  }
  EXPECT_EQ(lista->apagados, 2);
  EXPECT_EQ(directos, 0);
  // Anything else switches the receiver off through the facade.
  v.escritorio.Ejecuta_Comanda_Obj(Command_Comm_Apagar_GPS, nullptr, false, "", -1);
  EXPECT_EQ(directos, 1);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  p = antes;
}

}  // namespace

TEST(VisorDispositivos, RemovingADeviceStorageDisconnectsIt) {
  struct Lista : TListStorageElementsBase {
    TStorageElementDocumento nodo{this};
    std::vector<TElementoGPS*> desconectados;
    Lista() : TListStorageElementsBase(nullptr) {}
    void ClearScan() override {}
    bool Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* e) override {
      desconectados.push_back(e);
      return true;
    }
  };
  visor_prueba::VisorUtm v;
  auto* lista = new Lista;
  v.datos.SetStorage(lista);
  v.escritorio.SetObjetoSeleccionado(&lista->nodo);
  const int avisos = v.escritorio.avisos_modificados;
  EXPECT_TRUE(v.escritorio.Elimina_Objeto(lista->nodo, false));
  EXPECT_EQ(lista->desconectados, std::vector<TElementoGPS*>{&lista->nodo});
  EXPECT_GT(v.escritorio.avisos_modificados, avisos);
  // The viewer dropped its pointers to the device before it went.
  EXPECT_NE(v.datos.GetElemSelect(), &lista->nodo);
}
