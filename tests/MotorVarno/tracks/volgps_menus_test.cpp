/*
 * Checks the context menus, generated names, property groups and track-sharing provider list of
 * TVolGPS with GoogleTest. The menu tests build a small track, set its state, let SetMenuPopup
 * fill a TVectorComandas and then look for command numbers in it. The provider tests put one JSON
 * list through AddSendToTrackProvidersSubMenu, first from a local file and later as fetched from a
 * loopback HTTPS server, and both ways end in Comprueba_Lista. Settings, the application-data
 * folder and the CA file are shared by the whole process, so a test that changes them has to put
 * them back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/tracks/pistas_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_menus.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using pistas_prueba::Pon_Punto;
using namespace varno_test;

namespace {
// A track of three points with or without a file of its own.
class TrackPrueba : public TVolGPS {
 public:
  // The three calls pass 0, 100, 200 as first value and 0, 10, 20 as last, and the totals are
  // recalculated once, after the last point. The member fichero is set before this body runs, so a
  // call to IsFile from here on gives the test's answer; during the TVolGPS constructor the
  // override is not yet in force.
  explicit TrackPrueba(bool fichero) : TVolGPS(nullptr), fichero(fichero) {
    for (int i = 0; i < 3; i++) Pon_Punto(*this, 100 * i, 0, 1000, 10 * i);
    RecalculateTodo();
  }
  // Lets a case choose between the menus of a saved and an unsaved track without touching the
  // disk.
  bool IsFile() const override { return fichero; }
  bool fichero;
};

// Copies three settings when it is created and writes them back when it goes out of scope, also
// when an ASSERT leaves the test early. Declare it before the first change, or it will save the
// changed value. A test that alters another setting needs a further member here.
struct Ajustes_Menus {
  int nombrado = Config.tracks.Default_Naming_Track.Get();
  int formato = Config.tracks.DefaultTrackFormat.Get();
  DString servidor = Config.internet.Servidor_Web.Get();
  ~Ajustes_Menus() {
    Config.tracks.Default_Naming_Track = nombrado;
    Config.tracks.DefaultTrackFormat = formato;
    Config.internet.Servidor_Web = servidor.c_str();
  }
};

// Finds a submenu by its visible title, taken from Texto_Lengua so that the search follows the
// language in use. The tests take nullptr to mean that there is no such submenu. The temporary
// title lives until the call has returned, which keeps its c_str() valid.
const TVectorComandas* Submenu(const TVectorComandas& m, const char* seccion, int n, const char* defecto) {
  return m.Submenu(Texto_Lengua(seccion, n, defecto).c_str());
}
}  // namespace

TEST(TVolGPS_Menus, ContextMenuByFlagsAndState) {
  // One row is one menu: flags go to SetMenuPopup, the four booleans set up mode and track, estan
  // lists commands that must be present and faltan those that must be absent. A command in neither
  // list is not checked, so a new menu entry passes unnoticed until it is added to a row.
  struct Caso {
    const char* nombre;
    int flags;
    bool vivo, solo_lectura, aire, fichero;
    std::vector<int> estan, faltan;
  } casos[] = {
      {"share only", 0x80, false, false, false, true, {853, 157}, {751, 755}},
      {"open only", 0x08, false, false, false, true, {751, 853}, {157, 755}},
      {"short", 0x40, false, false, false, true, {751, 755, 157}, {853, 750}},
      {"short, no file", 0x40, false, false, false, false, {751, 157}, {755}},
      {"full file", 0, false, false, false, true,
       {751, 750, 598, 752, 753, 599, 763, 766, 755, 711, 761, 784, 2217, 762, 760, 2216, 773, 786,
        2202, 767, 793, 853},
       {2617, 758, 787, 162, 2203}},
      {"not a file", 0, false, false, false, false, {2617, 753}, {750, 598, 752, 755}},
      {"selection", 0x02, false, false, false, true, {786, 758, 157, 793}, {711, 761, 760, 773, 767}},
      {"read-only", 0, false, true, false, true, {751, 784}, {762, 760, 773, 2202, 793, 767}},
      {"live, land", 0, true, false, false, true, {751, 599}, {753, 763, 2217, 853, 762}},
      {"air", 0, false, false, true, true, {787, 2203, 771, 2210}, {2217, 2216, 853, 767, 2215}},
  };
  for (const Caso& c : casos) {
    // The mode is set before the track and its menu are built, as the expected commands differ
    // between air and land.
    Modos modos(c.aire, false);
    TrackPrueba t(c.fichero);
    t.track_vivo = c.vivo;
    if (c.solo_lectura) t.flags |= FLAG_ELEM_SOLO_LECTURA;
    TVectorComandas m;
    // The last argument is a point index, as the attachments test shows by passing 1; here -1
    // stands for no point.
    ASSERT_TRUE(t.SetMenuPopup(m, (EFlagsContextMenuElemGPS)c.flags, -1));
    for (int k : c.estan) EXPECT_TRUE(m.Contiene(k)) << c.nombre << ": " << k;
    for (int k : c.faltan) EXPECT_FALSE(m.Contiene(k)) << c.nombre << ": " << k;
    // Compares two booleans, so it fails both when the default is missing and when it is there
    // unexpectedly. With flags 0x08 the right side is true and the edit command must be the
    // default; with 0x80 or 0x40 it must not be. The test for >= 0 comes first because a menu
    // without a default gives no index to read.
    EXPECT_EQ(m.Defecto() >= 0 && m[m.Defecto()].comanda == Command_Vuelos_Finaliza_Edit_Track,
              c.flags != 0x80 && c.flags != 0x40)
        << c.nombre;
  }
  // A read-only track has neither the points nor the tools submenu nor the segment one.
  Modos modos(false, false);
  TrackPrueba t(true);
  t.flags |= FLAG_ELEM_SOLO_LECTURA;
  TVectorComandas m;
  t.SetMenuPopup(m, CMENU_NINGUNO, -1);
  EXPECT_EQ(Submenu(m, "Menu", 50, "Points"), nullptr);
  EXPECT_EQ(Submenu(m, "Menu", 150, "Tools"), nullptr);
  EXPECT_EQ(Submenu(m, "Vuelos", 216, "Segments"), nullptr);
  // A live track in land mode ends without 853.
  TrackPrueba vivo(true);
  vivo.track_vivo = true;
  TVectorComandas mv;
  vivo.SetMenuPopup(mv, CMENU_NINGUNO, -1);
  EXPECT_NE(mv[mv.Numero() - 1].comanda, 853);
}

TEST(TVolGPS_Menus, AttachmentsOfThePointUnderThePointer) {
  Modos modos(false, false);
  TrackPrueba t(true);
  // The container receives the address of the very point it is hung on, so both indexes have to
  // stay the same. Nothing here creates the pictures on disk; the menu is compared by their names.
  t[1].contenedor = new TContenedor(&t[1]);
  t[1].contenedor->Anyade_Archivo("/fotos/a.jpg", "", 0);
  TVectorComandas uno;
  t.SetMenuPopup(uno, CMENU_NINGUNO, 1);
  // Stops the test when there is no default, before the next lines use it as an index.
  ASSERT_GE(uno.Defecto(), 0);
  EXPECT_EQ(uno[uno.Defecto()].comanda, 150);
  EXPECT_NE(std::string(uno[uno.Defecto()].nombre.c_str()).find("a.jpg"), std::string::npos);

  t[1].contenedor->Anyade_Archivo("/fotos/b.jpg", "", 0);
  // A second, empty vector is used so that the entries of the one-attachment menu do not mix with
  // these.
  TVectorComandas dos;
  t.SetMenuPopup(dos, CMENU_NINGUNO, 1);
  const TVectorComandas* sub = Submenu(dos, "DirizAVE", 137, "Open");
  ASSERT_NE(sub, nullptr);
  // With two attachments the files move into an Open submenu in the order they were added, each
  // command carrying its full path, and the default goes back to 751. With a single one the
  // default was command 150 itself.
  ASSERT_EQ(sub->Numero(), 2);
  EXPECT_STREQ((*sub)[1].parametro.c_str(), "/fotos/b.jpg");
  EXPECT_EQ(dos[dos.Defecto()].comanda, 751);
}

TEST(TVolGPS_Menus, NamesOfNewAndLogbookTracks) {
  Ajustes_Menus ajustes;
  Config.tracks.Default_Naming_Track = 5;
  Config.tracks.DefaultTrackFormat = 1;
  // Either igual is given and the whole name is compared, or empieza must be non-null, since it is
  // handed to rfind. When igual and acaba are both null, the name must hold neither .TRK nor .IGC,
  // which is the row with format 3.
  struct Caso {
    const char* gps;
    const char* sufijo;
    int formato;
    bool firmado;
    const char* igual;     // the whole name, when known
    const char* empieza;   // else its start
    const char* acaba;
  } casos[] = {
      {"ACTIVE LOG", nullptr, 1, false, nullptr, "Track", ".TRK"},
      {"", nullptr, 2, false, nullptr, "Track", ".IGC"},
      {"", nullptr, 3, false, nullptr, "Track", nullptr},  // no extension
      {"Tour", nullptr, 1, false, "Tour.TRK", nullptr, nullptr},
      {"Tour", "b", 1, true, "Tour-b.IGC", nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    Config.tracks.DefaultTrackFormat = c.formato;
    TVolGPS t(nullptr);
    Pon_Punto(t, 0, 0, 1000, 0);
    t[0].tiempo.segs = 1609459200 + 3600;  // 2021-01-01 01:00 UTC
    t.RecalculateTodo();
    t.nombre_gps = c.gps;
    // A signature outweighs the configured format: the last row asks for format 1, which gives
    // .TRK elsewhere, yet expects Tour-b.IGC. It has to be set before Set_Nombre_Nuevo builds the
    // name.
    if (c.firmado) t.firma_ajena = "GXYZ";
    t.Set_Nombre_Nuevo(1, c.sufijo);
    const std::string n = t.nombre.c_str();
    if (c.igual) {
      EXPECT_EQ(n, c.igual);
    } else {
      // Searching backwards from position 0 can match at the very start and nowhere else, so the
      // result is 0 for a right prefix and npos otherwise.
      EXPECT_EQ(n.rfind(c.empieza, 0), 0u) << n;
    }
    if (c.acaba) {
      // Cuts off as many characters as the suffix has, four for .TRK, and compares them. The
      // subtraction is unsigned and relies on n being at least that long.
      EXPECT_EQ(n.substr(n.size() - std::string(c.acaba).size()), c.acaba) << n;
    } else if (!c.igual) {
      EXPECT_EQ(n.find(".TRK"), std::string::npos) << n;
      EXPECT_EQ(n.find(".IGC"), std::string::npos) << n;
    }
    // Checked for every row: a freshly generated name must leave the track marked with this flag,
    // whatever its format or signature.
    EXPECT_TRUE(t.flags & FLAG_ELEM_GUARDAR_COMO);
  }
  // Set again so that what follows does not depend on the format of the last row in the table.
  Config.tracks.DefaultTrackFormat = 1;
  Config.tracks.Default_Naming_Track = 3;
  TVolGPS largo(nullptr);
  Pon_Punto(largo, 0, 0, 1000, 0);
  largo.RecalculateTodo();
  largo.Set_Nombre_Nuevo(2, nullptr);
  EXPECT_NE(std::string(largo.nombre.c_str()).find("-KWZ-"), std::string::npos) << largo.nombre.c_str();
  // The number 2 given to Set_Nombre_Nuevo appears padded to two digits, as -02, right before the
  // extension.
  EXPECT_NE(std::string(largo.nombre.c_str()).find("-02.TRK"), std::string::npos) << largo.nombre.c_str();

  // A logbook name is a .FBK or .mdb file followed by | or : and a number, in either letter case
  // for .FBK. The last row holds both FBK and | but ends in .TRK, so finding those pieces anywhere
  // in the path is not enough.
  struct Libro {
    const char* nombre;
    bool es;
  } libros[] = {{"/v/vuelos.FBK|12", true}, {"/v/vuelos.fbk:3", true}, {"/v/x.mdb|1", true},
                {"/v/x.TRK", false}, {"/v/FBK|.TRK", false}};
  for (const Libro& l : libros) {
    TVolGPS t(nullptr);
    t.nombre = l.nombre;
    EXPECT_EQ(t.Vuelo_De_Libro(), l.es) << l.nombre;
  }
  TVolGPS t(nullptr);
  t.nombre = "/datos/ruta.plt";
  EXPECT_STREQ(t.Get_Nom_Guardar_Como().nom_fitx_ext().c_str(), "ruta.TRK");
  // A CSV file does not say which coordinates it holds, so the projection has to be asked for; GPX
  // fixes them as WGS84 latitude and longitude.
  EXPECT_TRUE(t.RequierePreguntarProy(TStringNomFitx("/x/a.csv")));
  EXPECT_FALSE(t.RequierePreguntarProy(TStringNomFitx("/x/a.gpx")));
  DString titulo;
  t.Nom__Elemento(titulo);
  EXPECT_STREQ(titulo.c_str(), "ruta.plt");
  t.nombre_corto = "Morning";
  t.track_vivo = true;
  // Once nombre_corto is set the title uses it instead of the file name, and a live track adds a
  // space and an asterisk.
  ASSERT_TRUE(t.GetTitulo(titulo));
  EXPECT_STREQ(titulo.c_str(), "Morning *");
}

TEST(TVolGPS_Menus, PropertyGroups) {
  Modos modos(false, false);
  TrackPrueba t(true);
  TCampos grupos;
  ASSERT_TRUE(t.AnyadeSubCampos(grupos, 197));
  EXPECT_LT(grupos.Busca(182), 0);  // no heart rate in the points
  EXPECT_LT(grupos.Busca(179), 0);  // developer mode only
  TCampos otro;
  // An unknown group number is reported through the return value. Fresh TCampos objects keep the
  // groups apart, which the exact count of 3 below depends on.
  EXPECT_FALSE(t.AnyadeSubCampos(otro, 777));
  TCampos cat;
  ASSERT_TRUE(t.AnyadeSubCampos(cat, 223));
  EXPECT_EQ(cat.Numero(), 3);
}

// ------------------------------------------------------------------ track-sharing providers

namespace {
// Just Alpha and Beta may survive. The others have an empty id, an id with blanks, semicolon or
// quote, an empty name, or an id of 65 characters. Formats are filtered one by one: "k m l" has
// blanks and "fit|x" contains the separator itself, so both drop out while their providers stay.
// Changing an entry means changing Comprueba_Lista too.
const char* const kLista = R"({"TrackProviders": {"Providers": [
  {"Name": "Alpha", "Id": "alpha_1", "Formats": ["gpx", "igc", "k m l", "tcx"]},
  {"Name": "NoId", "Id": "", "Formats": ["gpx"]},
  {"Name": "Shell", "Id": "x;rm -rf /", "Formats": ["gpx"]},
  {"Name": "Quoted", "Id": "a\" /provider=b", "Formats": ["gpx"]},
  {"Name": "", "Id": "noname", "Formats": ["gpx"]},
  {"Name": "Long", "Id": "0123456789012345678901234567890123456789012345678901234567890123x"},
  {"Name": "Beta", "Id": "beta.2-B", "Formats": ["fit|x", "trk"]}
]}})";

// The submenu of the first provider list entry, checked against the list above.
void Comprueba_Lista(const TVectorComandas& m) {
  // An ASSERT in here leaves this function and not the calling test, which goes on with its next
  // line.
  const TVectorComandas* sub = Submenu(m, "DirizAVE", 96, "Share track");
  ASSERT_NE(sub, nullptr);
  // Three entries: command 2619 first, then one 780 for each accepted provider, told apart by its
  // parameter. Every accepted format is followed by |, the last one included.
  ASSERT_EQ(sub->Numero(), 3);
  EXPECT_EQ((*sub)[0].comanda, 2619);
  EXPECT_EQ((*sub)[1].comanda, 780);
  EXPECT_STREQ((*sub)[1].nombre.c_str(), "Alpha");
  EXPECT_STREQ((*sub)[1].parametro.c_str(), "/provider=alpha_1 /formats=gpx|igc|tcx|");
  EXPECT_STREQ((*sub)[2].nombre.c_str(), "Beta");
  EXPECT_STREQ((*sub)[2].parametro.c_str(), "/provider=beta.2-B /formats=trk|");
}
}  // namespace

TEST(TVolGPS_Proveedores, ListFileIsFilteredToCheckedValues) {
  TempDir dir;
  WriteFile(dir.file("ptp.dat"), kLista);
  TVectorComandas m;
  EXPECT_TRUE(AddSendToTrackProvidersSubMenu(m, TStringNomFitx(dir.file("ptp.dat").c_str())));
  Comprueba_Lista(m);

  // No file, no list, an empty list or a broken file: the plain command.
  WriteFile(dir.file("vacia.dat"), R"({"TrackProviders": {"Providers": []}})");
  WriteFile(dir.file("rota.dat"), R"({"TrackProviders": {"Providers": [)");
  WriteFile(dir.file("otra.dat"), R"({"Other": 1})");
  for (const char* f : {"falta.dat", "vacia.dat", "rota.dat", "otra.dat"}) {
    TVectorComandas p;
    EXPECT_FALSE(AddSendToTrackProvidersSubMenu(p, TStringNomFitx(dir.file(f).c_str()))) << f;
    // A false result does not mean an empty menu: one 780 command without submenu is still added.
    // The file falta.dat is not written at all, and rota.dat is cut off in the middle of its
    // array.
    ASSERT_EQ(p.Numero(), 1) << f;
    EXPECT_EQ(p[0].comanda, 780);
    EXPECT_EQ(p[0].submenu, nullptr);
  }
  // The list of the application-data folder.
  const DString antes = TStringNomFitx::Ret_Path_AppData();
  // The overload without a file name looks in this folder, where ptp.dat still holds the full
  // list. The old path is put back by hand below, so use EXPECT and not ASSERT in between.
  TStringNomFitx::Set_this_Path_de_AppData(dir.path().c_str());
  TVectorComandas a;
  EXPECT_TRUE(AddSendToTrackProvidersSubMenu(a));
  TStringNomFitx::Set_this_Path_de_AppData(antes.c_str());
}

TEST(TVolGPS_Proveedores, OnlyHttpsServerAddresses) {
  // A port and a closing slash are accepted. Another scheme, a missing host, a blank, a query or a
  // user part is refused, and a refusal has to leave a message in error.
  struct Caso {
    const char* servidor;
    bool vale;
  } casos[] = {{"https://www.example.org", true},  {"https://127.0.0.1:8443/", true},
               {"http://www.example.org", false},  {"ftp://example.org", false},
               {"https://", false},                {"https://a b", false},
               {"https://h/x?y=1", false},         {"https://u@h", false},
               {"www.example.org", false},         {"", false}};
  for (const Caso& c : casos) {
    DString url, error;
    EXPECT_EQ(URL_TrackProviders(c.servidor, url, error), c.vale) << c.servidor;
    if (!c.vale) {
      EXPECT_GT(error.strlen(), 0) << c.servidor;
    }
  }
  DString url, error;
  ASSERT_TRUE(URL_TrackProviders("https://127.0.0.1:8443/", url, error));
  // The server address ends in a slash and the result must not double it. Version and language
  // come from the running program, so the test holds for any of their values.
  std::string esperado = "https://127.0.0.1:8443/sharetrack/providers.php?version=" +
                         std::to_string(Version_Programa_100()) + "&lang=" +
                         std::to_string(Config.general.num_idioma.Get());
  EXPECT_EQ(std::string(url.c_str()), esperado);

  Ajustes_Menus ajustes;
  Config.internet.Servidor_Web = "http://127.0.0.1:1";
  // A plain http server in the settings must make the call fail, so no server has to be listening
  // on that port.
  EXPECT_FALSE(DownloadTrackProviders(error));
}

namespace {
const std::string kServidor = SourceDir() + "/tests/ModulosComunes/internet/servidor_http.py";

// The loopback server of the client's tests over a folder, stopped by its pid.
class Servidor {
 public:
  // Starts the script in the background and then polls for the file "port" in the folder, up to
  // 800 times 25 ms, about 20 seconds. Without a certificate the server speaks plain HTTP. If it
  // does not come up, port() stays 0, which the caller has to check.
  Servidor(const std::string& folder, const std::string& cert = "", const std::string& key = "") {
    std::string cmd = std::string(Python()) + " '" + kServidor + "' '" + folder + "'";
    if (!cert.empty()) cmd += " '" + cert + "' '" + key + "'";
    varno_test::Run(cmd + " >/dev/null 2>&1 &");
    for (int i = 0; i < 800 && port_ == 0; i++) {
      std::ifstream f(folder + "/port");
      // Both numbers must be readable. If the file is caught half written, port_ goes back to 0 so
      // that the loop tries again.
      if (!(f >> port_ >> pid_)) {
        port_ = 0;
        usleep(25000);
      }
    }
  }
  ~Servidor() {
    // The check matters because kill with pid 0 would signal the whole process group, the test
    // itself included.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  int port() const { return port_; }

 private:
  int port_ = 0;
  int pid_ = 0;
};
}  // namespace

TEST(TVolGPS_Proveedores, DownloadedFromAnHttpsServer) {
  VARNO_REQUIRE_TOOL("openssl");
  Ajustes_Menus ajustes;
  // Each server writes its port file into its own folder, so the two web folders must differ;
  // datos serves as application-data folder.
  TempDir web, datos, plano;
  varno_test::Run("mkdir -p '" + web.file("sharetrack") + "' '" + plano.file("sharetrack") + "'");
  WriteFile(web.file("sharetrack/providers.php"), kLista);
  WriteFile(plano.file("sharetrack/providers.php"), kLista);
  const std::string cert = datos.file("cert.pem"), key = datos.file("key.pem");
  ASSERT_EQ(varno_test::Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                "-subj /CN=varnoxis-test -addext subjectAltName=IP:127.0.0.1 -keyout '" + key +
                "' -out '" + cert + "' >/dev/null 2>&1; echo $?").output, "0\n");
  // Declared after the folders, so both servers are stopped before the TempDir objects are
  // destroyed.
  Servidor srv(web.path(), cert, key), http(plano.path());
  ASSERT_GT(srv.port(), 0);
  ASSERT_GT(http.port(), 0);
  // The self-signed certificate is its own authority and must be known to the client before the
  // first transfer.
  TInternetQRB::SetFicheroCA(cert.c_str());
  const DString antes = TStringNomFitx::Ret_Path_AppData();
  TStringNomFitx::Set_this_Path_de_AppData(datos.path().c_str());

  Config.internet.Servidor_Web = ("https://127.0.0.1:" + std::to_string(srv.port())).c_str();
  DString error;
  ASSERT_TRUE(DownloadTrackProviders(error)) << error.c_str();
  const std::string ptp = datos.file("ptp.dat");
  // Waits for the file, as the download may finish after the call above has returned.
  varno_test::Espera_Hasta([&] { return access(ptp.c_str(), F_OK) == 0; }, 120, 25);
  ASSERT_EQ(ReadFile(ptp), kLista);
  TVectorComandas m;
  EXPECT_TRUE(AddSendToTrackProvidersSubMenu(m));
  Comprueba_Lista(m);

  // An https-only transfer is not redirected to plain http.
  const std::string abajo = "https://127.0.0.1:" + std::to_string(srv.port()) +
                            "/redirect?to=http://127.0.0.1:" + std::to_string(http.port()) +
                            "/sharetrack/providers.php";
  TInternetQRB cliente;
  DString texto;
  error = "";
  // The same address is first fetched without the restriction. Its success shows that the redirect
  // and the plain server work, so the failure further down can be put down to solo_https.
  EXPECT_TRUE(cliente.DescargaHTTP_QRB_Str(abajo.c_str(), texto, error, nullptr)) << error.c_str();
  cliente.solo_https = true;
  // Emptied so that the length check below cannot see text left by the first transfer.
  texto = "";
  error = "";
  EXPECT_FALSE(cliente.DescargaHTTP_QRB_Str(abajo.c_str(), texto, error, nullptr));
  EXPECT_EQ(texto.strlen(), 0);

  TInternetQRB::SetFicheroCA("");
  TStringNomFitx::Set_this_Path_de_AppData(antes.c_str());
}
