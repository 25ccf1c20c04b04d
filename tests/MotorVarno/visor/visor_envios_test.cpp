// Sending against a loopback capture server: the track upload's form and the publish address
// that reaches the browser hook, a refused upload, the formats a provider takes, and the
// online-storage command's question, login failure and hand-over to the GUI.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "ModulosComunes/internet/DropBoxClient.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_envios.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

// Checks what the viewer sends over HTTP, with a local Python server that writes the requests to
// numbered files. Captura starts the server, learns its port and pid from a file and reads the
// requests back. The fixture and the tests point the upload host and the storage service at it,
// while message boxes, browser calls and GUI commands are captured as texts, flags and counts to
// compare with the requests received. The settings are process-wide, so they are saved in SetUp
// and put back in TearDown.
class Captura {
 public:
  Captura() {
    varno_test::Run(std::string(varno_test::Python()) + " '" + varno_test::SourceDir() +
                    "/tests/MotorVarno/visor/servidor_envios.py' '" + dir_.path() + "' >/dev/null 2>&1 &");
    // Waits up to 800 * 25 ms = 20 s for the background server to write its port file. If it does
    // not, port_ stays 0 and SetUp stops the test.
    for (int i = 0; i < 800 && port_ == 0; i++) {
      std::ifstream f(dir_.file("port"));
      if (!(f >> port_ >> pid_)) {
        // A half-written file can give a port without a pid, so the port is reset to keep the loop
        // going until both numbers are read.
        port_ = 0;
        usleep(25000);
      }
    }
  }
  ~Captura() {
    // The check on pid_ matters: kill with pid 0 signals the whole process group, the test program
    // included.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  std::string base(const char* prefijo = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + prefijo;
  }
  int port() const { return port_; }
  // Requests received so far.
  int Numero() const {
    // Counts from req0 up to the first number without a .head file, so it depends on the server
    // numbering its requests without gaps.
    int n = 0;
    while (access(dir_.file("req" + std::to_string(n) + ".head").c_str(), F_OK) == 0) n++;
    return n;
  }
  std::string Cabecera(int i) const { return ReadFile(dir_.file("req" + std::to_string(i) + ".head")); }
  std::string Cuerpo(int i) const { return ReadFile(dir_.file("req" + std::to_string(i) + ".body")); }

 private:
  TempDir dir_;
  int port_ = 0;
  int pid_ = 0;
};

struct Caja_Envios {
  std::string texto;
  // -1 tells a box that was not shown from one shown with flags 0.
  int flags = -1;
  int veces = 0;
  int respuesta = 1;
};
Caja_Envios* caja_actual_Envios = nullptr;
int Anota_Caja_Envios(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  if (!caja_actual_Envios) return 2;
  caja_actual_Envios->texto = texto;
  caja_actual_Envios->flags = flags;
  caja_actual_Envios->veces++;
  return caja_actual_Envios->respuesta;
}

std::string navegador;
int navegaciones = 0;
void Navega(void*, const char* direccion, bool, const char*) {
  navegador = direccion ? direccion : "";
  navegaciones++;
}

// The desktop viewer with the GUI's command entry captured.
class VisorUI : public TVisor_Varnoxis {
 public:
  // Returns true without opening anything, so the command counts as handled and the test can read
  // what the GUI was asked to do.
  bool Ejecuta_Comanda_UI(TComandasVarnoxis c, TElementoGPS*, bool, const char* param, int) override {
    comanda_ui = c;
    param_ui = param ? param : "";
    veces_ui++;
    return true;
  }
  int comanda_ui = -1;
  int veces_ui = 0;
  std::string param_ui;
};

class Envios : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(srv.port(), 0) << "the loopback server did not start";
    caja_actual_Envios = &caja;
    SetCallbackProcesosLentos(nullptr, Anota_Caja_Envios, nullptr);
    visor.SetDatos(&datos);
    visor.fn_Start_Web_Navigator = Navega;
    navegador.clear();
    navegaciones = 0;
    servidor_web = Config.internet.Servidor_Web.Get();
    api = DropBoxClient::servidor_api;
    usuario = Config.general.DropBoxUser.Get();
    // The upload and the publish address are both built from this host, which is why the browser
    // hook sees the loopback port too.
    Config.internet.Servidor_Web = srv.base().c_str();
  }
  void TearDown() override {
    // datos is declared after visor and so destroyed before it; the viewer has to let go of it
    // first.
    visor.SetDatos(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    caja_actual_Envios = nullptr;
    Config.internet.Servidor_Web = servidor_web.c_str();
    Config.general.DropBoxUser = usuario.c_str();
    DropBoxClient::servidor_api = api;
  }
  // A track whose file is nombre in the test folder (written when contenido is given).
  TVolGPS& Track(const std::string& nombre, const char* contenido) {
    TVolGPS* t = volgps_prueba::Crea(nullptr);
    TPuntVol q;
    q.coord = vista_prueba::Grados(2.0, 41.0, 100);
    volgps_prueba::Anyade_Punto_cp(*t, q);
    volgps_prueba::nombre(*t) = TStringNomFitx(carpeta.file(nombre).c_str());
    // With a null contenido the track names a file that does not exist, which the missing-file
    // case needs; the track is added all the same.
    if (contenido) WriteFile(carpeta.file(nombre), contenido);
    EXPECT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
    return *t;
  }

  Captura srv;
  TempDir carpeta;
  Caja_Envios caja;
  VisorUI visor;
  TDatos_Varnoxis datos{&visor};
  DString servidor_web, api, usuario;
};

// The mixed line endings would show any text conversion, because the upload body is compared byte
// for byte.
const char kGpx_Envios[] = "<gpx>\r\n<trk><name>x</name></trk>\r\n</gpx>\n";

}  // namespace

TEST_F(Envios, TrackUploadSendsTheFormAndOpensThePublishPage) {
  TVolGPS& t = Track("ruta 1.gpx", kGpx_Envios);
  volgps_prueba::nombre_corto(t) = "Mi ruta/2 \xc3\xa9";
  volgps_prueba::descripcion(t) = "a&b";
  visor.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Enviar_Trailhub_Provider, volgps_prueba::Elem(&t), false, "", 0);

  ASSERT_EQ(srv.Numero(), 1) << caja.texto;
  EXPECT_EQ(srv.Cabecera(0),
            "POST\n/sharetrack/track_uploader.php\nmultipart/form-data; boundary=MULTI-PARTS-FORM-DATA-BOUNDARY\n");
  const std::string cuerpo = srv.Cuerpo(0);
  // The form's own lines end in \n alone while the file keeps its \r\n. The blank in the file name
  // goes as it is here, and as %20 in the publish address.
  const std::string esperado = std::string("--MULTI-PARTS-FORM-DATA-BOUNDARY\n") +
                               "Content-Disposition: form-data; name=\"nom_fitxer\"; filename=\"ruta 1.gpx\"\n"
                               "Content-Type: application/octet-stream\n\n" +
                               kGpx_Envios + "\n--MULTI-PARTS-FORM-DATA-BOUNDARY--\n";
  EXPECT_EQ(cuerpo, esperado);
  // Name and description go only into the publish address: blank %20, "/" kept, UTF-8 as is.
  EXPECT_EQ(navegaciones, 1);
  // The & of the description has to become %26, or the page would take what follows it as another
  // parameter.
  EXPECT_EQ(navegador, srv.base() +
                           "/sharetrack/publishtrack.php?fname=ruta%201.gpx&name=Mi%20ruta/2%20\xc3\xa9"
                           "&description=a%26b&lang=" + std::to_string(Config.general.num_idioma.Get()) +
                           "&provider=vuv-odaz");
  EXPECT_EQ(caja.veces, 0) << caja.texto;
}

TEST_F(Envios, ParameterPairsBecomeFieldsAndReplaceFormatsAndProvider) {
  TVolGPS& t = Track("v.trk", "TRK");
  // Pairs are split at & only, so y takes the whole rest of the text as its value, options
  // included. The same options are still read on their own: the provider becomes otro in the
  // publish address.
  visor.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Enviar_Trailhub_Provider, volgps_prueba::Elem(&t), false, "x=1&y=2 /formats=gpx|trk /provider=otro", 0);
  ASSERT_EQ(srv.Numero(), 1) << caja.texto;
  const std::string cuerpo = srv.Cuerpo(0);
  EXPECT_NE(cuerpo.find("name=\"x\"\n\n1\n"), std::string::npos) << cuerpo;
  EXPECT_NE(cuerpo.find("name=\"y\"\n\n2 /formats=gpx|trk /provider=otro\n"), std::string::npos) << cuerpo;
  // This holds only for file contents without \r, as here; the GPX text would bring its own.
  EXPECT_EQ(cuerpo.find('\r'), std::string::npos);
  EXPECT_NE(navegador.find("&provider=otro"), std::string::npos) << navegador;
}

TEST_F(Envios, RefusedUploadFormatsAndMissingFileAreShownWithoutBrowser) {
  // Only the case with a prefix reaches the server, which answers it with an error. A format the
  // provider does not take and a missing file stop before any request. The igc case runs twice
  // because the box must name both the provider and the formats it takes.
  struct Case {
    const char* fichero;
    const char* contenido;
    const char* servidor;  // prefix of the host setting
    const char* contiene;
  } cases[] = {
      {"a.gpx", kGpx_Envios, "/x500", "Error uploading the file."},
      {"vuelo.igc", "AXXX\n", "", "vuv-odaz"},
      {"vuelo.igc", "AXXX\n", "", "gpx, trk"},
      {"falta.gpx", nullptr, "", "vuv-odaz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contiene);
    Config.internet.Servidor_Web = srv.base(c.servidor).c_str();
    caja = Caja_Envios();
    TVolGPS& t = Track(c.fichero, c.contenido);
    // Requests pile up over the cases, so only the growth is compared: 1 with a server prefix, 0
    // without.
    const int antes = srv.Numero();
    visor.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Enviar_Trailhub_Provider, volgps_prueba::Elem(&t), false, "", 0);
    EXPECT_EQ(caja.veces, 1);
    EXPECT_EQ(caja.flags, 16);
    EXPECT_NE(caja.texto.find(c.contiene), std::string::npos) << caja.texto;
    EXPECT_EQ(navegaciones, 0);
    EXPECT_EQ(srv.Numero() - antes, std::string(c.servidor).empty() ? 0 : 1);
  }
  // A host setting that is no plain address uploads nothing.
  Config.internet.Servidor_Web = "ftp://example.org";
  caja = Caja_Envios();
  TVolGPS& t = Track("b.gpx", kGpx_Envios);
  const int antes = srv.Numero();
  visor.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Enviar_Trailhub_Provider, volgps_prueba::Elem(&t), false, "", 0);
  EXPECT_EQ(srv.Numero(), antes);
  EXPECT_EQ(caja.flags, 16);
  EXPECT_EQ(navegaciones, 0);
}

TEST_F(Envios, StorageCommandWithoutFileOrAnswerDoesNothing) {
  WriteFile(carpeta.file("n.gpx"), kGpx_Envios);
  DropBoxClient::servidor_api = srv.base("/x401").c_str();
  // Neither an empty parameter nor one with only a password names a file, so both end before any
  // question.
  visor.Ejecuta_Comanda(Command_Popup_Archivo_SendTo_DropBox, false, "", 0);
  visor.Ejecuta_Comanda(Command_Popup_Archivo_SendTo_DropBox, false, "/pwd=secreto", 0);
  EXPECT_EQ(caja.veces, 0);

  // A file named by the command goes only after a question that shows it.
  caja.respuesta = 7;
  // The mark !@ closes the file value and the next option follows it. The question must show the
  // path and leave the password out.
  const std::string param = "/fitx=" + carpeta.file("n.gpx") + "!@ /pwd=secreto";
  visor.Ejecuta_Comanda(Command_Popup_Archivo_SendTo_DropBox, false, param.c_str(), 0);
  EXPECT_EQ(caja.veces, 1);
  EXPECT_EQ(caja.flags, 0x20 | 4);
  EXPECT_NE(caja.texto.find(carpeta.file("n.gpx")), std::string::npos) << caja.texto;
  EXPECT_EQ(caja.texto.find("secreto"), std::string::npos);
  // A No stops everything ahead of the login: no request is sent, the GUI gets no command and no
  // client is left behind.
  EXPECT_EQ(srv.Numero(), 0);
  EXPECT_EQ(visor.veces_ui, 0);
  EXPECT_EQ(visor.dropbox, nullptr);
}

TEST_F(Envios, FailedLoginClearsTheClientAndAsksTheGuiForCredentials) {
  DropBoxClient::servidor_api = srv.base("/x401").c_str();
  Config.general.DropBoxUser = "ana";
  TVolGPS& t = Track("c.gpx", kGpx_Envios);
  const std::string f = carpeta.file("c.gpx");

  // From an element with the stored password: its clear text logs in, the setting stays
  // enciphered, and the GUI gets no "/msg=".
  const DString guardada = Config.general.DropBoxPass.Get();
  // The installation key a first cipher makes lands beside the settings: in the test folder.
  char* cwd = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(carpeta.path().c_str()), 0);
  Config.general.DropBoxPass = "guardada";
  // A settings store left by an earlier test may have no key: then nothing is kept at all.
  const bool con_llave = std::string(Config.general.DropBoxPass.Texto_Claro().c_str()) == "guardada";
  visor.Ejecuta_Comanda_Obj(Command_Popup_Archivo_SendTo_DropBox, volgps_prueba::Elem(&t), false, "", 0);
  EXPECT_EQ(chdir(cwd), 0);
  std::free(cwd);
  EXPECT_STRNE(Config.general.DropBoxPass.Get().c_str(), "guardada");
  // Get returned the stored form, so it goes back through SetValorStr and not by assignment, which
  // takes clear text as above.
  Config.general.DropBoxPass.SetValorStr(guardada.c_str(), false);
  // A refused login drops the client, so the next command starts without one and logs in again.
  EXPECT_EQ(visor.dropbox, nullptr);
  EXPECT_EQ(visor.comanda_ui, 545);
  EXPECT_EQ(visor.param_ui, "/service=Dropbox /command=2619 /fitx=" + f + "!@");
  ASSERT_EQ(srv.Numero(), 1);
  // With a key the login carries the deciphered text; without one nothing was stored, and the
  // password field goes out empty.
  EXPECT_NE(srv.Cabecera(0).find(con_llave ? "email=ana&password=guardada&" : "email=ana&password=&"),
            std::string::npos)
      << srv.Cabecera(0);

  // A repeated command with its password: the login is tried again, the password never echoed.
  caja.respuesta = 6;
  const std::string param = "/fitx=" + f + "!@ /pwd=secreto";
  visor.Ejecuta_Comanda(Command_Popup_Archivo_SendTo_DropBox, false, param.c_str(), 0);
  EXPECT_EQ(visor.dropbox, nullptr);
  EXPECT_EQ(visor.veces_ui, 2);
  // On this route the failure reaches the GUI as /msg= and not as a message box.
  EXPECT_EQ(visor.param_ui, "/service=Dropbox /command=2619 /fitx=" + f + "!@ /msg={H548}!@");
  EXPECT_EQ(srv.Numero(), 2);
  // The password comes from the parameter this time, while the user is still the configured one.
  EXPECT_NE(srv.Cabecera(1).find("/x401/0/token?email=ana&password=secreto"), std::string::npos);
  EXPECT_EQ(caja.veces, 1);  // the question only; the failed login is no message
}
