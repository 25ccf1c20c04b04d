// The HTTP client against a loopback Python server, compared with curl's downloads.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

const std::string kScript =
    SourceDir() + "/tests/ModulosComunes/internet/servidor_http.py";

// A server process serving a folder; stopped by its pid on destruction.
class Servidor {
 public:
  // Starts the script in the background and waits until it has written its port and pid to the
  // file "port" in the served folder. With a certificate and key given, they are passed on and the
  // server speaks TLS. After a start that never succeeds port() is 0, which the tests check first.
  Servidor(const std::string& folder, const std::string& cert = "", const std::string& key = "") {
    std::string cmd = std::string(Python()) + " '" + kScript + "' '" + folder + "'";
    if (!cert.empty()) cmd += " '" + cert + "' '" + key + "'";
    // The "&" and the discarded output let the shell return at once instead of waiting for a
    // server that does not end by itself.
    varno_test::Run(cmd + " >/dev/null 2>&1 &");
    // Up to 20 s: a loaded machine starts Python slowly.
    for (int i = 0; i < 800 && port_ == 0; i++) {
      std::ifstream f(folder + "/port");
      // Both numbers must be read. If the file is caught half written, the port may already be
      // set, so it goes back to 0 or the loop would end without a pid.
      if (!(f >> port_ >> pid_)) {
        port_ = 0;
        usleep(25000);
      }
    }
  }
  ~Servidor() {
    // The check matters: kill with pid 0 would signal the whole process group, the test program
    // included.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  int port() const { return port_; }
  std::string url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int port_ = 0;
  int pid_ = 0;
};

// Cancels itself once the first bytes have arrived.
class MonitorQueCancela : public TMonitorProc {
 public:
  bool Incre(int n) override {
    // The base class counts the bytes first and its answer is returned, so the cancellation comes
    // after data has really been received.
    bool r = TMonitorProc::Incre(n);
    Cancelar();
    return r;
  }
};

// All tests of the suite share one server, its folder and one scratch folder. Files left by an
// earlier test or case may still be there, so a test that checks for absence or old contents first
// deletes or rewrites its file.
class InternetOracle : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveTool("curl")) return;
    dir_ = new TempDir;
    // 5 MiB of random data is far more than one network read, and zero bytes or line ends in it
    // would expose any handling of the body as text.
    varno_test::Run("head -c 5242880 /dev/urandom > '" + dir_->file("big.bin") + "'");
    srv_ = new Servidor(dir_->path());
  }
  static void TearDownTestSuite() {
    // The server goes first, so that its process is told to stop before the folder it serves is
    // released.
    delete srv_;
    delete dir_;
    srv_ = nullptr;
    dir_ = nullptr;
  }
  void SetUp() override {
    // This has to come before the port check: without curl the suite set nothing up and srv_ is
    // still null.
    VARNO_REQUIRE_TOOL("curl");
    ASSERT_GT(srv_->port(), 0) << "test server did not start";
  }
  static std::string Curl(const std::string& url) {
    std::string out = tmp_.file("curl.out");
    varno_test::Run("curl -s -o '" + out + "' '" + url + "'");
    return ReadFile(out);
  }
  static TempDir* dir_;
  static Servidor* srv_;
  static TempDir tmp_;
};
TempDir* InternetOracle::dir_ = nullptr;
Servidor* InternetOracle::srv_ = nullptr;
TempDir InternetOracle::tmp_;

TEST_F(InternetOracle, EveryDownloadModeGivesCurlsBytes) {
  const std::string esperado = Curl(srv_->url("/big.bin"));
  // Curl's exit status is not looked at, so the size and the comparison with the served file prove
  // the reference itself before the client is measured against it.
  ASSERT_EQ(esperado.size(), 5242880u);
  ASSERT_EQ(esperado, ReadFile(dir_->file("big.bin")));
  struct Case {
    const char* path;
    int mode;
    bool socket;
  } cases[] = {{"/big.bin", 1, false}, {"/big.bin", 2, false}, {"/chunked/big.bin", 1, false},
               {"/chunked/big.bin", 2, false}, {"/chunked/big.bin", 1, true},
               {"/big.bin", 1, true}};
  // Modes 1 and 2 both save to a file, each with an announced length and with a chunked answer;
  // mode 1 is repeated over the client's socket path.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(c.mode) +
                 (c.socket ? " socket" : ""));
    TInternetQRB cli;
    cli.modo_socket = c.socket;
    TStringNomFitx f(tmp_.file("down.bin").c_str());
    DString text, err, mime;
    TMonitorProc mon;
    ASSERT_TRUE(cli.DescargaHTTP_QRB(srv_->url(c.path).c_str(), c.mode, text, f, err, &mon,
                                     nullptr, &mime))
        << err.c_str();
    EXPECT_TRUE(ReadFile(f.c_str()) == esperado);
    // Data is collected under the name plus ".$$$"; access returning non-zero shows that no such
    // partial file is left after success.
    EXPECT_NE(access((tmp_.file("down.bin") + ".$$$").c_str(), 0), 0);
    // The MIME type is checked for mode 1 only; for mode 2 the check is that the monitor has
    // counted the whole body.
    if (c.mode == 1) {
      EXPECT_STREQ(mime.c_str(), "application/octet-stream");
    } else {
      EXPECT_GE(mon.pos.load(), 5242880);
    }
  }
  // Into a text: the bytes of a text answer as they came, its MIME type without parameters.
  TInternetQRB cli;
  DString text, err, mime;
  ASSERT_TRUE(cli.DescargaHTTP_QRB(srv_->url("/ok.php").c_str(), 0, text, TStringNomFitx(), err,
                                   nullptr, nullptr, &mime));
  // Curl's copy is the reference here as well, so blanks and line ends around the text must
  // survive.
  EXPECT_STREQ(text.c_str(), Curl(srv_->url("/ok.php")).c_str());
  EXPECT_STREQ(mime.c_str(), "text/plain");
}

TEST_F(InternetOracle, StatusOutsideSuccessFailsAndKeepsTheOldFile) {
  const std::string destino = tmp_.file("keep.bin");
  for (int code : {404, 500}) {
    for (int mode : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(code) + " mode " + std::to_string(mode));
      // Written anew for each combination, so every mode has an old file to lose.
      WriteFile(destino, "previous");
      TInternetQRB cli;
      DString text, err;
      TStringNomFitx f(destino.c_str());
      TMonitorProc mon;
      std::string url = srv_->url("/status/" + std::to_string(code));
      EXPECT_FALSE(cli.DescargaHTTP_QRB(url.c_str(), mode, text, f, err, &mon));
      // strstr gives a position, with -1 for not found; the status code has to appear in the error
      // text.
      EXPECT_NE(err.strstr(std::to_string(code).c_str()), -1) << err.c_str();
      EXPECT_EQ(text.strlen(), 0);
      EXPECT_EQ(ReadFile(destino), "previous");
      EXPECT_NE(access((destino + ".$$$").c_str(), 0), 0);
    }
  }
}

TEST_F(InternetOracle, CancelledOrUnsavableDownloadLeavesNoFile) {
  const std::string destino = tmp_.file("cancel.bin");
  unlink(destino.c_str());
  TInternetQRB cli;
  DString err;
  MonitorQueCancela mon;
  TStringNomFitx f(destino.c_str());
  EXPECT_FALSE(cli.DescargaHTTP_QRB_File(srv_->url("/big.bin").c_str(), f, err, &mon, nullptr,
                                         nullptr, true));
  // After a cancellation neither the target nor its partial file may exist, or a truncated
  // download could pass for a whole one.
  EXPECT_NE(access(destino.c_str(), 0), 0);
  EXPECT_NE(access((destino + ".$$$").c_str(), 0), 0);

  // A target folder that does not exist: the system's text and the name.
  TStringNomFitx nada(tmp_.file("no/such/folder/x.bin").c_str());
  DString err2("unchanged");
  EXPECT_FALSE(cli.DescargaHTTP_QRB_File(srv_->url("/big.bin").c_str(), nada, err2, nullptr,
                                         nullptr, nullptr, false));
  // The failure replaces the earlier text, and the message is compared whole, local name included.
  EXPECT_EQ(std::string(err2.c_str()), "Error saving local file " + std::string(nada.c_str()));

  // A successful download leaves the error text as it was; an empty answer gives an empty file.
  DString err3("unchanged");
  TStringNomFitx vacio(tmp_.file("empty.bin").c_str());
  EXPECT_TRUE(cli.DescargaHTTP_QRB_File(srv_->url("/empty").c_str(), vacio, err3, nullptr,
                                        nullptr, nullptr, false));
  EXPECT_STREQ(err3.c_str(), "unchanged");
  EXPECT_EQ(ReadFile(vacio.c_str()), "");
}

TEST_F(InternetOracle, TextDownloadsStopAtTheirLimitFileDownloadsStream) {
  // With and without a length announced; the file download of the same answer is whole.
  TInternetQRB::SetMaxTexto(1 << 20);
  // Each answer is five times the limit of 1 << 20 = 1048576 bytes. The chunked one announces no
  // length, so it can only be stopped by counting what arrives. The error text is exact, and no
  // partial text is handed over.
  for (const char* path : {"/big.bin", "/chunked/big.bin"}) {
    SCOPED_TRACE(path);
    TInternetQRB cli;
    DString text, err;
    EXPECT_FALSE(cli.DescargaHTTP_QRB_Str(srv_->url(path).c_str(), text, err, nullptr));
    EXPECT_STREQ(err.c_str(), "Answer larger than the text download limit of 1048576 bytes");
    EXPECT_EQ(text.strlen(), 0);
    TStringNomFitx f(tmp_.file("limit.bin").c_str());
    ASSERT_TRUE(cli.DescargaHTTP_QRB_File(srv_->url(path).c_str(), f, err, nullptr, nullptr,
                                          nullptr, false))
        << err.c_str();
    EXPECT_TRUE(ReadFile(f.c_str()) == ReadFile(dir_->file("big.bin")));
  }
  // A text within the limit arrives whole.
  TInternetQRB::SetMaxTexto(5242880);
  TInternetQRB cli;
  DString text, err;
  // The limit now equals the size of the body, 5242880, so the bound is inclusive.
  EXPECT_TRUE(cli.DescargaHTTP_QRB_Str(srv_->url("/chunked/big.bin").c_str(), text, err, nullptr))
      << err.c_str();
  // The limit is static and shared by all clients; without this, later tests would run with the
  // one set here.
  TInternetQRB::SetMaxTexto(TInternetQRB::MaxTextoDefecto);
}

TEST_F(InternetOracle, FileDownloadsStopAtTheirSizeCapAndTimeOut) {
  struct Caso {
    const char* path;
    int timeout;
    int64_t cap;
    const char* error;  // the start of the error text
  } const casos[] = {
      {"/big.bin", 0, 1 << 20, "Answer larger than the download limit of 1048576 bytes"},
      {"/chunked/big.bin", 0, 1 << 20, "Answer larger than the download limit of 1048576 bytes"},
      // A server trickling bytes is cut by the whole transfer's time-out.
      {"/slow", 1, 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.path);
    TInternetQRB cli;
    cli.timeout = c.timeout;
    cli.max_fichero = c.cap;
    TStringNomFitx f(tmp_.file("cap.bin").c_str());
    // Removes the file of the previous case, so that the absence check at the end speaks for this
    // download.
    std::remove(f.c_str());
    DString err;
    EXPECT_FALSE(cli.DescargaHTTP_QRB_File(srv_->url(c.path).c_str(), f, err, nullptr, nullptr,
                                           nullptr, false));
    // rfind from position 0 finds only a match at the start, which makes this a prefix test; the
    // next line asks for some text in every case.
    EXPECT_EQ(std::string(err.c_str()).rfind(c.error, 0), 0u) << err.c_str();
    EXPECT_GT(err.strlen(), 0);
    EXPECT_NE(access(f.c_str(), F_OK), 0);
  }
}

TEST_F(InternetOracle, ReachabilityAndQueueJobs) {
  DString err;
  std::string host = "127.0.0.1:" + std::to_string(srv_->port());
  // The host is given with its port and without a scheme.
  EXPECT_TRUE(IsInternetAlvailable(host.c_str(), err)) << err.c_str();
  EXPECT_FALSE(IsInternetAlvailable("127.0.0.1:1", err));

  // The same job function serves three kinds of work, chosen by the data: without a file name the
  // answer goes to respuesta, with one it goes to the file and the MIME type to extra_descarga,
  // and descarga = false makes it an upload.
  TDownloadData texto;
  texto.url = srv_->url("/ok.php").c_str();
  EXPECT_TRUE(TInternetQRB::FuncDownloadData(&texto, err, nullptr));
  EXPECT_STREQ(texto.respuesta.c_str(), " \r\n\tok \n");

  TDownloadData fichero;
  fichero.url = srv_->url("/big.bin").c_str();
  fichero.fichero = tmp_.file("job.bin").c_str();
  EXPECT_TRUE(TInternetQRB::FuncDownloadData(&fichero, err, nullptr));
  EXPECT_STREQ(fichero.extra_descarga.c_str(), "application/octet-stream");
  EXPECT_TRUE(ReadFile(fichero.fichero.c_str()) == ReadFile(dir_->file("big.bin")));

  TDownloadData subida;
  subida.descarga = false;
  subida.url = srv_->url("/upload").c_str();
  subida.fichero = tmp_.file("missing.bin").c_str();
  DString err2;
  // The local file does not exist, so the upload must fail with a message.
  EXPECT_FALSE(TInternetQRB::FuncDownloadData(&subida, err2, nullptr));
  EXPECT_GT(err2.strlen(), 0);
}

// Uploads each file as a multipart form. The server replies with JSON describing what it received
// and stores the body of each part as partN.bin in its folder, so headers and contents can be
// checked separately.
TEST_F(InternetOracle, UploadArrivesFieldByFieldAndByteByByte) {
  struct Case {
    std::string local;   // local file name
    std::string bytes;
    std::string fields;
    std::string name;
    std::string filename_received;
  } cases[] = {
      // A file that holds the service's boundary gets a longer one.
      {"track.gpx", "<gpx>\r\n--MULTI-PARTS-FORM-DATA-BOUNDARY--\r\n</gpx>", " a=1 & b=2&&a=3", "file",
       "track.gpx"},
      // CR, LF and quotes of a name never reach the headers as such.
      {"evil\"\r\nX-Injected: 1.txt", "plain", "c=x", "f\"ield\r\nX-Other: 2",
       "evil%22%0D%0AX-Injected: 1.txt"},
      {"big.bin", ReadFile(dir_->file("big.bin")), "", "data", "big.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filename_received);
    const std::string local = tmp_.file(c.local);
    WriteFile(local, c.bytes);
    // Parts from the previous case would otherwise still be there and could satisfy the
    // comparison. Four is the largest number used: three fields and the file.
    for (int i = 0; i < 4; i++) unlink(dir_->file("part" + std::to_string(i) + ".bin").c_str());
    TInternetQRB cli;
    TStringNomFitx f(local.c_str());
    DString fields(c.fields.c_str()), name(c.name.c_str()), result, err;
    ASSERT_TRUE(cli.Sube_Fichero_HTTP(srv_->url("/upload").c_str(), f, fields, name, result, err,
                                      nullptr))
        << err.c_str();
    // Check the server's view with Python's json (independent of our JSON tree).
    std::string rf = tmp_.file("reply.json");
    WriteFile(rf, result.c_str());
    // Prints the content type and the count of CRs outside the parts on one line, then a line per
    // part with name, file name and header names. A part without a file name shows as None.
    std::string py = std::string(Python()) + " -c \"import json,sys; r=json.load(open(sys.argv[1])); "
                     "print(r['ctype'], r['cr_outside_parts']); "
                     "[print(p['name'], '|', p['filename'], '|', ','.join(p['headers'])) "
                     "for p in r['parts']]\" '" + rf + "'";
    std::string got = varno_test::Run(py).output;
    std::string want;
    // The service's boundary, and no CR of ours: lines end with LF alone.
    const std::string primera = got.substr(0, got.find('\n') + 1);
    if (c.local == "track.gpx") {
      // The longer boundary cannot be predicted, so the received line is checked by its start and
      // its ending " 0", then copied into the expected text; the remaining lines are still
      // compared exactly.
      EXPECT_EQ(primera.rfind("multipart/form-data; boundary=MULTI-PARTS-FORM-DATA-BOUNDARY-", 0), 0u) << primera;
      EXPECT_EQ(primera.substr(primera.size() - 3), " 0\n");
      want += primera;
    } else {
      want += "multipart/form-data; boundary=MULTI-PARTS-FORM-DATA-BOUNDARY 0\n";
    }
    std::string disp = "content-disposition";
    if (c.local == "track.gpx") {
      // The blanks around names and the empty piece between "&&" vanish, while both "a" fields
      // stay, in order.
      want += "a | None | " + disp + "\nb | None | " + disp + "\na | None | " + disp + "\n";
      want += "file | track.gpx | " + disp + ",content-type\n";
    } else if (c.name == "data") {
      want += "data | big.bin | " + disp + ",content-type\n";
    } else {
      want += "c | None | " + disp + "\n";
      // Quote, CR and LF become %22, %0D and %0A; the colon and the blank in the same name pass
      // unchanged.
      want += "f%22ield%0D%0AX-Other: 2 | " + c.filename_received + " | " + disp +
              ",content-type\n";
    }
    EXPECT_EQ(got, want);
    // The file is the last part, so its index equals the number of fields: 3, 0 or 1.
    int filePart = c.local == "track.gpx" ? 3 : (c.name == "data" ? 0 : 1);
    EXPECT_TRUE(ReadFile(dir_->file("part" + std::to_string(filePart) + ".bin")) == c.bytes);
    if (c.local == "track.gpx") {
      // One field per "&" piece, a repeated key included.
      EXPECT_EQ(ReadFile(dir_->file("part0.bin")), "1");
      EXPECT_EQ(ReadFile(dir_->file("part1.bin")), "2");
      EXPECT_EQ(ReadFile(dir_->file("part2.bin")), "3");
    }
  }
}

// A key and a self-signed certificate for the given subjectAltName; false when openssl fails.
bool Certificado(const std::string& cert, const std::string& key, const std::string& san) {
  // All of openssl's output is discarded and the shell echoes its exit status, so the result is
  // exactly "0\n" on success. The key has no passphrase, which lets the server load it unattended.
  return Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
             "-days 1 -subj /CN=varnoxis-test -addext subjectAltName=" + san + " -keyout '" +
             key + "' -out '" + cert + "' >/dev/null 2>&1; echo $?")
             .output == "0\n";
}

TEST(InternetTls, SelfSignedServerRefusedUnlessItsCaIsConfigured) {
  VARNO_REQUIRE_TOOL("openssl");
  TempDir dir, otro;
  WriteFile(dir.file("hello.txt"), "hello over tls");
  WriteFile(otro.file("hello.txt"), "wrong host");
  std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
  std::string cert2 = otro.file("cert.pem"), key2 = otro.file("key.pem");
  // The tests connect by address, so the first certificate names 127.0.0.1. The second names
  // another host, and can fail on the name even when it is configured as its own CA.
  ASSERT_TRUE(Certificado(cert, key, "IP:127.0.0.1"));
  ASSERT_TRUE(Certificado(cert2, key2, "DNS:elsewhere.invalid"));
  // Declared after the folders, the servers are destroyed before them.
  Servidor srv(dir.path(), cert, key), srv2(otro.path(), cert2, key2);
  ASSERT_GT(srv.port(), 0);
  ASSERT_GT(srv2.port(), 0);
  const std::string url = srv.url("/hello.txt", "https");

  TInternetQRB cli;
  DString text, err;
  // The CA file is a setting of the class, not of cli; it affects every client and is set again at
  // the end for that reason.
  TInternetQRB::SetFicheroCA("");
  EXPECT_FALSE(cli.DescargaHTTP_QRB_Str(url.c_str(), text, err, nullptr));
  // The text must mention the certificate, which tells a refused certificate from a server that
  // could not be reached.
  EXPECT_NE(std::string(err.c_str()).find("certificate"), std::string::npos) << err.c_str();
  EXPECT_EQ(text.strlen(), 0);
  // Reached through a redirect, the refusal is still the certificate's, not the redirect's.
  TempDir plano;
  Servidor http(plano.path());
  ASSERT_GT(http.port(), 0);
  // Cleared because a client call may leave the text as it was, and the word "certificate" from
  // the call before would satisfy the next check.
  err = "";
  EXPECT_FALSE(cli.DescargaHTTP_QRB_Str(http.url("/redirect?to=" + url).c_str(), text, err,
                                        nullptr));
  EXPECT_NE(std::string(err.c_str()).find("certificate"), std::string::npos) << err.c_str();
  EXPECT_EQ(std::string(err.c_str()).find("302"), std::string::npos) << err.c_str();

  // A self-signed certificate is its own issuer, so naming it as the CA file completes the chain,
  // and its address matches the URL.
  TInternetQRB::SetFicheroCA(cert.c_str());
  err = "";
  EXPECT_TRUE(cli.DescargaHTTP_QRB_Str(url.c_str(), text, err, nullptr)) << err.c_str();
  EXPECT_STREQ(text.c_str(), "hello over tls");

  // A trusted certificate made out for another host name is still refused.
  TInternetQRB::SetFicheroCA(cert2.c_str());
  // text still holds the earlier greeting, so it is emptied to show that the refused call delivers
  // nothing.
  text = "";
  err = "";
  EXPECT_FALSE(cli.DescargaHTTP_QRB_Str(srv2.url("/hello.txt", "https").c_str(), text, err,
                                        nullptr));
  EXPECT_GT(err.strlen(), 0);
  EXPECT_EQ(text.strlen(), 0);
  TInternetQRB::SetFicheroCA("");
}

}  // namespace
