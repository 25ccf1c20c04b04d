// The download window against a Python HTTP server on 127.0.0.1: a file arrives whole (the
// same sha256 as served), a 404 answers false with the error in the message, cancel ends a
// stalled download, and a proxy on 127.0.0.1 receives the configured login.
#include "forms/wx/Unit_Form_Esperar_URL.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/config_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> avisos_url;

// Serves /datos.bin from a file, stalls on /lento, answers 404 elsewhere; as a proxy (an
// absolute address) it notes the Proxy-Authorization it got and answers "proxied".
struct ServidorDescargas {
  varno_test::TempDir tmp;
  std::string puerto, pid;
  ServidorDescargas() {
    std::string datos;
    for (long long i = 0; i < 300000; i++) datos += std::to_string(i * 7919 % 100003) + ",";
    varno_test::WriteFile(tmp.file("datos.bin"), datos);
    varno_test::WriteFile(tmp.file("srv.py"),
                          "import http.server, os, sys, time\n"
                          "d = sys.argv[2]\n"
                          "class H(http.server.BaseHTTPRequestHandler):\n"
                          "    def do_GET(self):\n"
                          "        if self.path.startswith('http://'):\n"
                          "            open(os.path.join(d, 'proxy.txt'), 'w').write(self.headers.get('Proxy-Authorization', ''))\n"
                          "            b = b'proxied'\n"
                          "        elif self.path == '/datos.bin':\n"
                          "            b = open(os.path.join(d, 'datos.bin'), 'rb').read()\n"
                          "        elif self.path == '/lento':\n"
                          "            self.send_response(200)\n"
                          "            self.send_header('Content-Length', '1000000')\n"
                          "            self.end_headers()\n"
                          "            self.wfile.write(b'x' * 1000)\n"
                          "            self.wfile.flush()\n"
                          "            time.sleep(300)\n"
                          "            return\n"
                          "        else:\n"
                          "            self.send_error(404)\n"
                          "            return\n"
                          "        self.send_response(200)\n"
                          "        self.send_header('Content-Length', str(len(b)))\n"
                          "        self.end_headers()\n"
                          "        self.wfile.write(b)\n"
                          "    def log_message(self, *a): pass\n"
                          "http.server.ThreadingHTTPServer.daemon_threads = True\n"
                          "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), H)\n"
                          "open(sys.argv[1] + '.tmp', 'w').write(str(s.server_address[1]))\n"
                          "os.rename(sys.argv[1] + '.tmp', sys.argv[1])\n"
                          "s.serve_forever()\n");
    pid = varno_test::Run(std::string(varno_test::Python()) + " '" + tmp.file("srv.py") + "' '" + tmp.file("puerto") +
                          "' '" + tmp.path() + "' >/dev/null 2>&1 & echo $!")
              .output;
    varno_test::Espera_Hasta([&] { return std::filesystem::exists(tmp.file("puerto")); });
    puerto = std::filesystem::exists(tmp.file("puerto")) ? varno_test::ReadFile(tmp.file("puerto")) : "";
  }
  ~ServidorDescargas() {
    if (atoi(pid.c_str()) > 0) kill(atoi(pid.c_str()), SIGTERM);
  }
  std::string Url(const char* camino) const { return "http://127.0.0.1:" + puerto + camino; }
};

std::string Sha256(const std::string& fichero) {
  const std::string s = varno_test::Run("sha256sum '" + fichero + "'").output;
  return s.substr(0, s.find(' '));
}

class EsperarURL : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    avisos_url.clear();
    Application_MessageBox_Guion(
        [](void*, const char* t, const char*, int flags) {
          avisos_url.push_back(std::string(t) + "|" + std::to_string(flags));
          return 1;
        },
        nullptr);
    ASSERT_FALSE(servidor.puerto.empty());
    listo = true;
  }
  void TearDown() override {
    if (!listo) return;
    Application_MessageBox_Guion(nullptr, nullptr);
    TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
  }
  ServidorDescargas servidor;
  std::string exe;
  bool listo = false;
};

TEST_F(EsperarURL, AFileArrivesWholeAndA404AnswersFalseWithItsError) {
  TForm_Esperar_URL f;
  const std::string destino = servidor.tmp.file("recibido.bin");
  EXPECT_TRUE(f.Descarga_URL(servidor.Url("/datos.bin").c_str(), TStringNomFitx(destino.c_str()), "Map"));
  EXPECT_EQ(Sha256(destino), Sha256(servidor.tmp.file("datos.bin")));
  EXPECT_TRUE(avisos_url.empty());
  // The progress text follows the monitor's steps.
  f.Monitor().pos = 3;
  f.Monitor().npasos = 10;
  f.TimerProcesoTimer();
  EXPECT_EQ(f.LabelProgress->GetLabel().ToStdString(), "3 of 10");

  EXPECT_FALSE(f.Descarga_URL(servidor.Url("/nada").c_str(), TStringNomFitx(servidor.tmp.file("nada").c_str()), "Map"));
  ASSERT_EQ(avisos_url.size(), 1u);
  EXPECT_EQ(avisos_url[0].rfind("Error downloading (", 0), 0u) << avisos_url[0];
  EXPECT_NE(avisos_url[0].find("404"), std::string::npos) << avisos_url[0];
  EXPECT_EQ(avisos_url[0].substr(avisos_url[0].size() - 4), ")|16");
  EXPECT_FALSE(std::filesystem::exists(servidor.tmp.file("nada")));

  // Cancelled while the server stalls: the window ends and the answer is false.
  f.CallAfter([&f] { f.BotCancelarClick(nullptr); });
  EXPECT_FALSE(f.Descarga_URL(servidor.Url("/lento").c_str(), TStringNomFitx(servidor.tmp.file("lento").c_str()), "Map"));
  EXPECT_FALSE(std::filesystem::exists(servidor.tmp.file("lento")));
}

TEST_F(EsperarURL, TheProxyGetsTheConfiguredLogin) {
  const std::string usuario = Config.internet.Proxy_User.Get().c_str(), clave = Config.internet.Proxy_Password.Texto_Claro().c_str();
  Config.internet.Proxy_User = "ana";
  Config.internet.Proxy_Password = "s3cret";
  {
    TForm_Esperar_URL f;
    f.Cliente().usa_proxy = f.Cliente().modo_socket = true;
    f.Cliente().proxy_host = "127.0.0.1";
    f.Cliente().proxy_port = servidor.puerto.c_str();
    DString texto;
    EXPECT_TRUE(f.Descarga_URL_Str("http://example.invalid/x", texto, "Text"));
    EXPECT_STREQ(texto.c_str(), "proxied");
  }
  Config.internet.Proxy_User = usuario.c_str();
  Config.internet.Proxy_Password = clave.c_str();
  // "ana:s3cret" in base 64.
  EXPECT_EQ(varno_test::ReadFile(servidor.tmp.file("proxy.txt")), "Basic YW5hOnMzY3JldA==");
}

}  // namespace
