// The handheld reached by address (no contact with it, a node that survives rescans) and the
// maintenance operations of the handheld nodes: the user-file copy, folder copy and deletion,
// and zip extraction that never writes outside its destination.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/ficheros/volumenes.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/storage_quelby_ip.h"
#include "tests/ModulosComunes/config/EntornoConfig.h"
#include "tests/MotorVarno/visor/visor_prueba.h"
#include "tests/Protocolos_GPS/log_principal_prueba.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using varno_test::ReadFile;
using varno_test::WriteFile;

// Message boxes of the engine, recorded; answered OK.
struct Cajas {
  // The record lives in function-level statics because the callback is a plain static function
  // with no object to write to.
  static std::string& Textos() {
    static std::string t;
    return t;
  }
  // Holds the flags of the latest box only; the constructor does not reset it, so it means
  // something only after a box was shown.
  static int& Iconos() {
    static int i = 0;
    return i;
  }
  // Once set it stays set until the next Cajas is built, so one box off the main thread is enough
  // to be noticed at the end.
  static bool& FueraDelPrincipal() {
    static bool f = false;
    return f;
  }
  // Starts with an empty record and installs itself as the message box handler. The handler is
  // global, so only one instance should be in use at a time.
  Cajas() {
    Textos().clear();
    FueraDelPrincipal() = false;
    SetCallbackProcesosLentos(nullptr, Caja, nullptr);
  }
  // Adds a line of the form title, colon, text, so a test can compare the whole sequence of boxes
  // with one string.
  static int Caja(void*, const char* texto, const char* titulo, int flags, int, TCallbackVarno*) {
    Textos() += std::string(titulo) + ": " + texto + "\n";
    Iconos() = flags;
    if (!TThreadQRB::InMainThreadNow()) FueraDelPrincipal() = true;
    return 1;
  }
  ~Cajas() { SetCallbackProcesosLentos(nullptr, nullptr, nullptr); }
};

// An HTTP server on 127.0.0.1 that notes every connection made to it.
struct ServidorHttp {
  varno_test::TempDir tmp;
  std::string puerto, pid;

  // Writes the script, starts it and waits for its port, so the server is ready to answer once the
  // constructor returns.
  ServidorHttp() {
    // The script notes a connection in setup, before any request is read, so a caller that
    // connects and sends nothing is seen too. It binds port 0 to get a free port from the system,
    // and writes the number to a temporary name that it then renames, so a reader never finds a
    // half-written file.
    WriteFile(tmp.file("srv.py"),
              "import http.server, os, sys\n"
              "conexiones = sys.argv[2]\n"
              "class H(http.server.BaseHTTPRequestHandler):\n"
              "    def setup(self):\n"
              "        open(conexiones, 'a').write('connection\\n')\n"
              "        super().setup()\n"
              "    def do_GET(self):\n"
              "        open(conexiones, 'a').write(self.path + '\\n')\n"
              "        self.send_response(200)\n"
              "        self.end_headers()\n"
              "        self.wfile.write(b'ok')\n"
              "    do_POST = do_GET\n"
              "    def log_message(self, *a): pass\n"
              "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
              "open(sys.argv[1] + '.tmp', 'w').write(str(s.server_address[1]))\n"
              "os.rename(sys.argv[1] + '.tmp', sys.argv[1])\n"
              "s.serve_forever()\n");
    // The server's output is discarded so that it does not hold the shell's pipe open, and only
    // the process id is printed.
    pid = varno_test::Run(std::string(varno_test::Python()) + " '" + tmp.file("srv.py") + "' '" + tmp.file("puerto") +
                          "' '" + tmp.file("conexiones") + "' >/dev/null 2>&1 & echo $!")
              .output;
    varno_test::Espera_Hasta([&] { return fs::exists(tmp.file("puerto")); });
    // Left empty when the server did not start in time, which the test checks before using the
    // address.
    puerto = fs::exists(tmp.file("puerto")) ? ReadFile(tmp.file("puerto")) : "";
  }
  ~ServidorHttp() {
    // The output ends in a newline, which atoi ignores. The comparison keeps kill from being
    // called with 0, which would signal the process group.
    if (atoi(pid.c_str()) > 0) kill(atoi(pid.c_str()), SIGTERM);
  }
  // The file appears with the first connection, so an empty string means that nobody connected.
  std::string Conexiones() { return fs::exists(tmp.file("conexiones")) ? ReadFile(tmp.file("conexiones")) : ""; }
};

// A parent that records the deletions its children ask for.
struct PadreQueBorra : TElementoGPS {
  TElementoGPS* borrado = nullptr;
  PadreQueBorra() : TElementoGPS(TIPO_OBJ_LISTA_DISPOSITIVOS, nullptr) {}
  // Records the request and reports success without deleting anything, which matters because the
  // child in the test lives on the stack.
  bool DeleteElement(TElementoGPS* e, int modo) override {
    if (modo == 1) borrado = e;
    return true;
  }
};

// Takes one node by address through creation, its commands, sending and rescans while a live
// server stands at that address. The server's log is read only at the end, so it covers all those
// steps.
TEST(StorageQuelbyIP, ANodeByAddressNeverContactsTheDeviceAndSurvivesRescans) {
  ServidorHttp servidor;
  ASSERT_FALSE(servidor.puerto.empty());
  const std::string direccion = "127.0.0.1:" + servidor.puerto;
  visor_prueba::VisorUtm v;
  // Static so that the lambda below, which captures nothing, can count in it.
  static int cajas_visor = 0;
  v.escritorio.fn_MessageBoxEx = [](void*, const char*, const char*, const char*, const char*, const char*,
                               const char*) { return ++cajas_visor, 2; };
  Cajas cajas;
  varno_test::TempDir volumenes;
  setenv(kVariableRaizVolumenes, volumenes.path().c_str(), 1);

  TListStorageElements lista(&v.escritorio);
  // Starts with text in it to show that a successful connection clears the error.
  DString error("stale");
  TStorageElementQuelby_byIP* nodo = nullptr;
  std::string registro;
  {
    // Scoped to the block, so the settings must be read, changed and restored before it ends.
    varno_test::EntornoConfig entorno;  // the password is enciphered with a key of its own
    const DString ip_antes = Config.com.Conn_iPhone_IP.Get();
    const DString clave_antes = Config.com.Conn_iPhone_Password.Texto_Claro();
    Config.com.Conn_iPhone_IP = direccion.c_str();
    Config.com.Conn_iPhone_Password = "pw-never-shown";
    {
      // The log is open only around the connection, so registro holds exactly what that call
      // wrote.
      LogPrincipalPrueba log;
      nodo = TStorageElementQuelby_byIP::Conecta_Desde_Ajustes(&lista, error);
      registro = log.Texto();
    }
    // Restored while entorno is still alive, because assigning the password enciphers it again.
    Config.com.Conn_iPhone_IP = ip_antes;
    Config.com.Conn_iPhone_Password = clave_antes.c_str();
  }
  ASSERT_NE(nodo, nullptr);
  EXPECT_STREQ(error.c_str(), "");
  EXPECT_STREQ(nodo->password.c_str(), "pw-never-shown");
  // Searches for the start of the password only, so a shortened copy in the log would be found as
  // well.
  EXPECT_EQ(registro.find("pw-never"), std::string::npos) << registro;
  EXPECT_STREQ(nodo->direccion.c_str(), direccion.c_str());
  // The call returned a node that was not yet in the tree; adding it is left to the caller.
  lista.nodos.Anyade(*nodo);
  // True without any contact: for this kind of node the check does not ask the device.
  EXPECT_TRUE(nodo->Verifica_Conexion());
  EXPECT_FALSE(nodo->EsHardDrive());

  DString nombre;
  nodo->Nom__Elemento(nombre);
  // Nothing follows the colon, since no name has been read from the device.
  EXPECT_STREQ(nombre.c_str(), "Quelby: ");
  int icono = 0;
  TStringNomFitx fichero("x");
  ASSERT_TRUE(nodo->GetIcon(icono, fichero));
  EXPECT_EQ(icono, 36);
  EXPECT_STREQ(fichero.c_str(), "");
  // Its popup: properties, browse, disconnect. The maintenance commands, sent to it anyway,
  // leave the node and the volumes as they were.
  TVectorComandas menu;
  ASSERT_TRUE(nodo->SetMenuPopup(menu, CMENU_NINGUNO, 0));
  std::vector<int> comandas;
  for (int i = 0; i < menu.Numero(); i++) comandas.push_back(menu[i].comanda);
  EXPECT_EQ(comandas, (std::vector<int>{151, 2609, 2612}));
  lista.Click_Command_Popup_Archivo_Update_Quelby(nodo);
  lista.Click_Command_Popup_Archivo_Repair_Quelby(nodo);
  lista.Click_Command_Popup_Archivo_Create_Status_Report_Quelby(nodo);
  lista.Click_Command_Popup_Archivo_Create_Status_Report(nodo, true);
  // The repair command is also given the list itself, which is not a handheld node, and must be
  // ignored too.
  lista.Click_Command_Popup_Archivo_Repair_Quelby(&lista);
  ASSERT_EQ(lista.nodos.Numero(), 1);
  EXPECT_EQ(&lista.nodos[0], nodo);
  EXPECT_EQ(Cajas::Textos(), "");
  // Checked before the track file is created below, while the folder must still be untouched.
  EXPECT_TRUE(fs::is_empty(volumenes.path()));
  // Its properties show the address, never the password.
  TCampos campos;
  nodo->Obten_Campos_Props(campos);
  // The sixth field is the address. A node created without one has five, as the end of the test
  // shows.
  ASSERT_EQ(campos.Numero(), 6);
  TValCampo valor;
  TParamsRetValCampo p;
  ASSERT_TRUE(nodo->Retorna_Val_Campo_Global2(campos[5].campo, valor, p));
  EXPECT_STREQ(valor.texto.c_str(), direccion.c_str());
  for (int i = 0; i < campos.Numero(); i++) {
    TValCampo v;
    nodo->Retorna_Val_Campo_Global2(campos[i].campo, v, p);
    // A field without text may give a null pointer, and building a std::string from null is
    // undefined, hence the fallback to an empty one.
    EXPECT_EQ(std::string(v.texto.c_str() ? v.texto.c_str() : "").find("pw-never"), std::string::npos) << i;
  }

  // No folders: a saved track sent to it is copied nowhere, without a word.
  const std::string origen = volumenes.file("completo.trk");
  // The track has to be loaded from a real file, so that the later absence of a copy is not due to
  // having nothing to copy.
  fs::copy_file(varno_test::FixturesDir() + "/tracks/completo.trk", origen);
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  ASSERT_TRUE(volgps_prueba::LeeEx(track, TStringNomFitx(origen.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  TStringNomFitx carpeta;
  // With no destination folder for tracks the sending below has no place to copy to.
  EXPECT_FALSE(nodo->GetPathDestino(TIPO_OBJ_TRACK, carpeta));
  nodo->Click_Command_Popup_SendTo_Device_N(volgps_prueba::Elem(track), "", error);
  EXPECT_EQ(Cajas::Textos(), "");
  EXPECT_EQ(cajas_visor, 0);
  // The one entry is the track placed there above; a second would be an unwanted copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(volumenes.path()), fs::directory_iterator()), 1);

  for (int vez = 0; vez < 2; vez++) {
    ASSERT_TRUE(lista.Scan_Th(nullptr));
    ASSERT_EQ(lista.nodos.Numero(), 2);
    // The scan puts a node ahead of it, but the handheld is the very same object both times and is
    // not added again.
    EXPECT_EQ(&lista.nodos[1], nodo);
  }
  unsetenv(kVariableRaizVolumenes);

  // Nothing reached the server, which answers whoever does ask.
  EXPECT_EQ(servidor.Conexiones(), "");
  // A control step: the server is shown to be running and noting visits, without which the empty
  // record above would prove nothing.
  EXPECT_EQ(varno_test::Run(std::string(varno_test::Python()) +
                            " -c \"import urllib.request; print(urllib.request.urlopen('http://" + direccion +
                            "/sonda').read().decode())\"")
                .output,
            "ok\n");
  // One line from setup for the connection and one for the path requested.
  EXPECT_EQ(servidor.Conexiones(), "connection\n/sonda\n");

  // Without an address there is no address field; a device gone asks its tree to drop it.
  PadreQueBorra padre;
  TStorageElementQuelby_byIP sin_direccion(&padre, "", "secreto");
  EXPECT_STREQ(sin_direccion.password.c_str(), "secreto");
  TCampos sin_ip;
  sin_direccion.Obten_Campos_Props(sin_ip);
  EXPECT_EQ(sin_ip.Numero(), 5);
  // The node does not remove itself; it asks its parent, which here only takes note.
  sin_direccion.TeHanDesconectado();
  EXPECT_EQ(padre.borrado, &sin_direccion);
}

// Two tables of pure conversions, with no device or folder involved.
TEST(StorageQuelbyIP, DevicePathsAndProgramKinds) {
  struct Caso {
    const char* ruta;
    const char* resultado;
  } const rutas[] = {
      {"/var/mobile/App/Documents/maps/alps.map", "C:\\dev\\maps/alps.map"},
      {"/var/mobile/App/Documents", "C:\\dev\\"},
      {"/Documents/maps/alps.map", ""},
      {"/var/mobile/App/maps", ""},
      {"", ""},
  };
  for (const Caso& c : rutas) {
    DString r(c.ruta);
    // The path is rewritten in place, so each case starts from a fresh copy.
    TStorageElementQuelby_byIP::TransformPath_iPhone(r, "C:\\dev");
    EXPECT_STREQ(r.c_str(), c.resultado) << c.ruta;
  }
  struct Programa {
    const char* nombre;
    // The plain name and the Android one give -1, and the names with a maker's part give 10. Case
    // does not count, and the extra part may stand before or after, as in VarnoQuelby.
    int tipo;
  } const programas[] = {{"Quelby", -1},        {"Quelby_Android", -1}, {"Quelby_Morvel", 10},
                         {"quelby_zupel", 10},  {"VarnoQuelby", 10},    {"Quelby_BrenloPlus", 10}};
  for (const Programa& c : programas) {
    TStorageElementQuelby_Pocket h(nullptr);
    h.nombre = c.nombre;
    EXPECT_EQ(h.Tipo_Programa(), c.tipo) << c.nombre;
  }
}

// A program folder holding every kind of user file, a temp folder and internal data.
struct CarpetaPrograma : ::testing::Test {
  varno_test::TempDir tmp;
  std::string de, a;
  void SetUp() override {
    de = tmp.file("de");
    a = tmp.file("a");
    // Each file holds its own name as content, so a copy that ended up under the wrong name is
    // detected. The last is not a user file and must be left behind by the user-file copy.
    for (const char* f : {"gps.ini", "historics.gwpt", "indexmap.dat", "varnoxis_log.txt", "otro.txt"})
      Fichero(de + "/" + f, f);
    Fichero(de + "/temp/sub/t.bin", "t");
    Fichero(de + "/InternalData/i.bin", "i");
    fs::create_directories(a);
  }
  // Creates the parent folders first, which lets SetUp name nested files directly.
  static void Fichero(const std::string& p, const std::string& texto) {
    fs::create_directories(fs::path(p).parent_path());
    WriteFile(p, texto);
  }
};

// Runs the copy directly for two programs, then on a worker thread, then with a source folder
// missing, following how each failure is told.
TEST_F(CarpetaPrograma, TheUserFilesAreCopiedAndEachFailureToldAndLogged) {
  LogPrincipalPrueba log;
  Cajas cajas;
  // One destination the copy cannot write: a folder stands where the file would go.
  fs::create_directories(a + "/historics.gwpt");
  struct Caso {
    const char* programa;
    // Whether InternalData is copied depends on the program's name: not for the first program, but
    // for the second.
    bool internos;
  } const casos[] = {{"Quelby_Oskavi", false}, {"Quelby_Morvel", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.programa);
    // The second round must not find folders left by the first, or the checks on them would pass
    // without a copy.
    fs::remove_all(a + "/temp");
    fs::remove_all(a + "/InternalData");
    Cajas::Textos().clear();
    TStorageElementQuelby_Pocket h(nullptr);
    h.copia_origen = de.c_str();
    h.copia_destino = a.c_str();
    h.copia_programa = c.programa;
    TMonitorProc monitor;
    DString error;
    // True although one file could not be written: a failed file is told in a box and logged, and
    // the rest is still copied.
    EXPECT_TRUE(TStorageElementQuelby_Pocket::func_copy_user_files(&h, error, &monitor)) << error.c_str();
    for (const char* f : {"gps.ini", "indexmap.dat", "varnoxis_log.txt"}) EXPECT_EQ(ReadFile(a + "/" + f), f);
    EXPECT_FALSE(fs::exists(a + "/otro.txt"));
    EXPECT_EQ(ReadFile(a + "/temp/sub/t.bin"), "t");
    EXPECT_EQ(fs::exists(a + "/InternalData/i.bin"), c.internos);
    const std::string fallo = "The file " + a + "/historics.gwpt cannot be written";
    EXPECT_EQ(Cajas::Textos(), "Varnoxis: " + fallo + "\n");
    EXPECT_EQ(Cajas::Iconos(), 16);
    EXPECT_NE(log.Texto().find(fallo), std::string::npos) << log.Texto();
    EXPECT_EQ(monitor.npasos.load(), 10);
    // The four files count even though one of them fails. The temp folder makes five steps, and
    // InternalData, when it is copied, six.
    EXPECT_EQ(monitor.pos.load(), c.internos ? 6 : 5);  // 4 existing files and the folders
    // The monitor is left without a cancel function or text, so nothing of the finished copy stays
    // in it.
    EXPECT_EQ(monitor.func_cancel, nullptr);
    EXPECT_STREQ(monitor.str_proceso.Texto().c_str(), "");
  }

  // Run as a threaded slow process, its boxes are still shown on the main thread.
  TStorageElementQuelby_Pocket hilo(nullptr);
  hilo.copia_origen = de.c_str();
  hilo.copia_destino = a.c_str();
  hilo.copia_programa = "Quelby_Morvel";
  Cajas::Textos().clear();
  DString error_hilo;
  static bool en_trabajador = false;
  // Takes over the callbacks that Cajas installed but keeps its box recorder; only the window
  // function is new, and it reports that none was shown.
  SetCallbackProcesosLentos(
      [](void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; },
      Cajas::Caja, nullptr);
  EXPECT_TRUE(Ejecuta_Proceso_Lento(
      [](void* nodo, DString& e, TMonitorProc* m) {
        // Noted inside the job, so the check on the boxes' thread is known to have been made with
        // real work off the main thread.
        en_trabajador = !TThreadQRB::InMainThreadNow();
        return TStorageElementQuelby_Pocket::func_copy_user_files(nodo, e, m);
      },
      &hilo, error_hilo, "copy", "", true));
  EXPECT_TRUE(en_trabajador);
  EXPECT_NE(Cajas::Textos().find("historics.gwpt cannot be written"), std::string::npos) << Cajas::Textos();
  // The flag is kept since cajas was built, so it covers the direct runs as well as the threaded
  // one.
  EXPECT_FALSE(Cajas::FueraDelPrincipal());

  // A missing folder in the source is a failed copy, and the answer is that failure.
  fs::remove_all(de + "/InternalData");
  TStorageElementQuelby_Pocket h(nullptr);
  DString error;
  Cajas::Textos().clear();
  // Called with no monitor, which the copy accepts. Unlike a single file that fails, a folder that
  // cannot be copied makes the result false.
  EXPECT_FALSE(h.copy_user_files_monitor(TStringNomFitx(de.c_str()), TStringNomFitx(a.c_str()), DString("Quelby"),
                                         error, true, nullptr));
  EXPECT_NE(Cajas::Textos().find(a + "/InternalData/ cannot be written"), std::string::npos) << Cajas::Textos();
}

// Copies the whole folder, deletes the copy with a link planted in it, and then calls each
// operation without a node.
TEST_F(CarpetaPrograma, FoldersAreCopiedAndDeletedAndAMissingNodeIsAnError) {
  TStorageElementQuelby_Pocket h(nullptr);
  h.copia_origen = de.c_str();
  h.copia_destino = a.c_str();
  DString error;
  TMonitorProc monitor;
  ASSERT_TRUE(TStorageElementQuelby_Pocket::func_copy(&h, error, &monitor)) << error.c_str();
  // This is not among the user files, so its presence tells the full copy from the selective one.
  EXPECT_EQ(ReadFile(a + "/otro.txt"), "otro.txt");
  EXPECT_EQ(ReadFile(a + "/temp/sub/t.bin"), "t");
  // A link inside the folder goes, what it leads to stays.
  fs::create_directory_symlink(de + "/temp", a + "/enlace");
  h.carpeta_borrar = a.c_str();
  ASSERT_TRUE(TStorageElementQuelby_Pocket::func_delete(&h, error, &monitor)) << error.c_str();
  // Looks at the entry itself without following links, so a leftover link would also count as
  // existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(a)));
  EXPECT_TRUE(fs::exists(de + "/temp/sub/t.bin"));
  // The folder is already gone, and deleting it again is reported as a failure rather than
  // ignored.
  EXPECT_FALSE(TStorageElementQuelby_Pocket::func_delete(&h, error, &monitor));

  // All four are plain functions that receive the node as an untyped pointer, so each has to check
  // for null itself before using it.
  for (auto f : {TStorageElementQuelby_Pocket::func_delete, TStorageElementQuelby_Pocket::func_copy,
                 TStorageElementQuelby_Pocket::func_zip, TStorageElementQuelby_Pocket::func_copy_user_files}) {
    // Cleared on each turn so that the text compared comes from this function and not from the
    // previous one.
    error = "";
    EXPECT_FALSE(f(nullptr, error, nullptr));
    EXPECT_STREQ(error.c_str(), "no device node");
  }
}

// Extracts an archive with one good member and four that must be refused, and checks both what was
// written and what was not.
TEST(StorageQuelbyIP, AZipIsExtractedOnlyBelowItsDestination) {
  varno_test::TempDir tmp;
  // The destination sits one level down in sub, so a member that climbs out would land in sub,
  // still within the temporary folder, where the test can look for it.
  const std::string zip = tmp.file("p.zip"), destino = tmp.file("sub/destino");
  fs::create_directories(tmp.file("sub"));
  // Of the refused members, two climb with dots, one of them after first entering data, so that
  // data/../../fuera would end in sub. One has an absolute path, and the last carries the Unix
  // mode of a symbolic link.
  WriteFile(tmp.file("hace.py"),
            "import sys, zipfile\n"
            "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
            "    z.writestr('data/bueno.txt', 'good')\n"
            "    z.writestr('../evil', 'evil')\n"
            "    z.writestr('data/../../fuera', 'evil')\n"
            "    z.writestr(zipfile.ZipInfo('/abs_quelby_ip_test'), 'evil')\n"
            "    enlace = zipfile.ZipInfo('enlace')\n"
            "    enlace.create_system = 3\n"
            "    enlace.external_attr = 0o120777 << 16\n"
            "    z.writestr(enlace, '/etc/passwd')\n");
  ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " '" + tmp.file("hace.py") + "' '" + zip + "'").status,
            0);
  // The absolute path lies outside the temporary folder and may already exist, in which case its
  // presence later says nothing about the extraction.
  const bool abs_previo = fs::exists("/abs_quelby_ip_test");
  TStorageElementQuelby_Pocket h(nullptr);
  h.zip_fichero = zip.c_str();
  h.zip_destino = destino.c_str();
  DString error;
  TMonitorProc monitor;
  // One refused member is enough for a false result, but it does not stop the others: the error
  // names all four and the good file is still written.
  EXPECT_FALSE(TStorageElementQuelby_Pocket::func_zip(&h, error, &monitor));
  for (const char* n : {"../evil", "data/../../fuera", "/abs_quelby_ip_test", "enlace"})
    EXPECT_NE(std::string(error.c_str()).find(n), std::string::npos) << n << ": " << error.c_str();
  EXPECT_EQ(ReadFile(destino + "/data/bueno.txt"), "good");
  // A link whose target is absent would be missed by a plain existence check, so the entry itself
  // is examined.
  EXPECT_FALSE(fs::exists(fs::symlink_status(destino + "/enlace")));
  EXPECT_FALSE(fs::exists(tmp.file("sub/evil")));
  EXPECT_FALSE(fs::exists(tmp.file("sub/fuera")));
  if (!abs_previo) EXPECT_FALSE(fs::exists("/abs_quelby_ip_test"));
  // Only the zip, the script, sub and the one good member with its folders.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(tmp.path()), fs::recursive_directory_iterator()), 6);

  h.zip_fichero = tmp.file("missing.zip").c_str();
  // An archive that cannot be opened fails with its own message, and again no monitor is needed.
  EXPECT_FALSE(TStorageElementQuelby_Pocket::func_zip(&h, error, nullptr));
  EXPECT_NE(std::string(error.c_str()).find("Cannot open"), std::string::npos);
}

// Checks the texts prepared for the report twice, first without a log file and then with one.
TEST(StorageQuelbyIP, TheStatusReportNamesTheLogAndEveryFolder) {
  varno_test::TempDir tmp;
  TStorageElementQuelby_Pocket h(nullptr);
  h.carpeta_programa = tmp.path().c_str();
  // Several map folders come in one string separated by commas; the report separates them with
  // spaces and puts the program folder first and the data folder last.
  h.carpeta_mapas = "/m1/,/m2/";
  h.carpeta_datos = "/d1";
  h.fichero_dispositivo = tmp.file("gps.ini").c_str();
  h.Read_Datos_Create_Status_Report_Quelby();
  EXPECT_STREQ(h.informe_nombre_log.c_str(), "varnoxis_log.txt");
  // With no log on disk the field holds a single space rather than being empty.
  EXPECT_STREQ(h.informe_log.c_str(), " ");
  EXPECT_STREQ(h.informe_carpetas.c_str(), (" " + tmp.path() + " /m1/ /m2/ /d1").c_str());
  EXPECT_STREQ(h.informe_fichero_dispositivo.c_str(), tmp.file("gps.ini").c_str());
  // The program folder was given without a final slash, and the report adds it in both of its
  // fields.
  EXPECT_STREQ(h.informe_carpeta_programa.c_str(), (tmp.path() + "/").c_str());
  EXPECT_STREQ(h.informe_carpeta_programa2.c_str(), (tmp.path() + "/").c_str());
  WriteFile(tmp.file("varnoxis_log.txt"), "log");
  // Reading again replaces the earlier space with the log's path instead of adding to it.
  h.Read_Datos_Create_Status_Report_Quelby();
  EXPECT_STREQ(h.informe_log.c_str(), tmp.file("varnoxis_log.txt").c_str());
}

}  // namespace
