#include "ModulosComunes/internet/Internet_QRB.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "support/TestSupport.h"

using namespace varno_test;

TEST(InternetQRB, SplitsUrls) {
  struct Case {
    const char* url;
    const char* host;
    const char* path;
    bool https;
  } cases[] = {
      {"https://tiles.example.org", "tiles.example.org", "", true},
      {"https://a.b/x/y?z=1", "a.b", "/x/y?z=1", true},
      {"http://host:8080/ok.php", "host:8080", "/ok.php", false},
      {"http://host", "host", "", false},
  };
  for (const Case& c : cases) {
    DString host, path;
    EXPECT_EQ(TInternetQRB::Separa_URL(c.url, host, path), c.https) << c.url;
    EXPECT_STREQ(host.c_str(), c.host) << c.url;
    EXPECT_STREQ(path.c_str(), c.path) << c.url;
  }
}

TEST(InternetQRB, TellsErrorPages) {
  TempDir dir;
  struct Case {
    std::string bytes;
    bool error_page;
  } cases[] = {
      {"Error 404 not found", true},
      {"<!DOCTYPE html><p>gone</p>", true},
      {"<gpx>", false},
      {"", false},
      {"<!D" + std::string(2998, 'x'), false},  // 3001 bytes: too large to be one
      {"<!D" + std::string(2997, 'x'), true},   // 3000 bytes: still examined
  };
  for (const Case& c : cases) {
    WriteFile(dir.file("f"), c.bytes);
    TStringNomFitx f(dir.file("f").c_str());
    EXPECT_EQ(TInternetQRB::Fichero_es_404(f), c.error_page) << c.bytes.substr(0, 12) << " "
                                                             << c.bytes.size();
  }
  TStringNomFitx nada(dir.file("missing").c_str());
  EXPECT_TRUE(TInternetQRB::Fichero_es_404(nada));
}

TEST(InternetQRB, ProgressStepTexts) {
  struct Case {
    int64_t recibidos, esperados;
    const char* texto;
  } cases[] = {
      {1500000, 2000000, "1464/1953 (Kb)"},
      {1000, 1048576, ""},
      {1000, 1048577, "0/1024 (Kb)"},
      {67108864, 67108864, "65536/65536 (Kb)"},
      {67108864, 67108865, "64/64 (Mb)"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(TMiInternetDelegate::TextoPaso(c.recibidos, c.esperados).c_str(), c.texto);
}

TEST(InternetQRB, MultipartBodyUsesTheServiceBoundaryLfAndEscapedNames) {
  std::string body, boundary;
  const std::string contenido = "line1\nline2\r\n--x--\r\n";
  TInternetQRB::ConstruyeMultipart(DString("a=1& b=x=y &&a=3&=z"), "up\"load", "n\r\name\".gpx", contenido,
                                   body, boundary);
  EXPECT_EQ(boundary, "MULTI-PARTS-FORM-DATA-BOUNDARY");
  // One field per piece, repeated keys included; a piece without a key adds nothing.
  const std::string esperado =
      "--" + boundary + "\nContent-Disposition: form-data; name=\"a\"\n\n1\n" +
      "--" + boundary + "\nContent-Disposition: form-data; name=\"b\"\n\nx=y\n" +
      "--" + boundary + "\nContent-Disposition: form-data; name=\"a\"\n\n3\n" +
      "--" + boundary +
      "\nContent-Disposition: form-data; name=\"up%22load\"; filename=\"n%0D%0Aame%22.gpx\"\n"
      "Content-Type: application/octet-stream\n\n" +
      contenido + "\n--" + boundary + "--\n";
  EXPECT_EQ(body, esperado);

  // A file that holds the boundary gets a longer one, found only as delimiters.
  std::string body2, boundary2;
  const std::string trampa = "x\n--MULTI-PARTS-FORM-DATA-BOUNDARY--\n";
  TInternetQRB::ConstruyeMultipart(DString(""), "f", "t.gpx", trampa, body2, boundary2);
  EXPECT_EQ(boundary2.rfind("MULTI-PARTS-FORM-DATA-BOUNDARY-", 0), 0u);
  size_t n = 0;
  for (size_t p = body2.find(boundary2); p != std::string::npos; p = body2.find(boundary2, p + 1)) n++;
  EXPECT_EQ(n, 2u);
}

TEST(InternetQRB, DirectSocketTexts) {
  TSocketQRB s;
  DString err, buf;
  int len = 7;
  EXPECT_FALSE(s.Send("x", 1, err));
  EXPECT_STREQ(err.c_str(), "Socket Closed in send!");
  EXPECT_FALSE(s.Recv(buf, len, err, 10));
  EXPECT_STREQ(err.c_str(), "Socket Closed in recv!");
  EXPECT_FALSE(s.RecibeTodo(buf, len, err, 0));
  EXPECT_STREQ(err.c_str(), "Socket Closed in RecibeTodo!");
  EXPECT_EQ(len, 0);
  s.conectado = true;
  EXPECT_FALSE(s.Connect(err));
  EXPECT_STREQ(err.c_str(), "Socket Already oppened!");
}

namespace {

// A one-connection TCP peer on 127.0.0.1: accepts, reads what comes within the first
// read, answers with respuesta (or nothing) and closes unless told to stay silent.
class PeerTCP {
 public:
  PeerTCP(std::string respuesta, bool callado) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, (sockaddr*)&a, sizeof a);
    listen(fd_, 1);
    socklen_t l = sizeof a;
    getsockname(fd_, (sockaddr*)&a, &l);
    port = ntohs(a.sin_port);
    hilo_ = std::thread([this, respuesta, callado] {
      const int c = accept(fd_, nullptr, nullptr);
      char b[256];
      const ssize_t n = read(c, b, sizeof b);
      if (n > 0) recibido.assign(b, (size_t)n);
      if (!callado) {
        write(c, respuesta.data(), respuesta.size());
        close(c);
      } else {
        char x;
        read(c, &x, 1);  // until the client goes
        close(c);
      }
    });
  }
  ~PeerTCP() {
    hilo_.join();
    close(fd_);
  }
  int port = 0;
  std::string recibido;

 private:
  int fd_ = -1;
  std::thread hilo_;
};

}  // namespace

TEST(InternetQRB, SocketTalksToARealPeer) {
  {
    PeerTCP peer(std::string("ok\0\x01tail", 7), false);
    TSocketQRB s;
    s.host = ("127.0.0.1:" + std::to_string(peer.port)).c_str();  // the port in the host wins
    s.port = 1;
    DString err;
    ASSERT_TRUE(s.Connect(err)) << err.c_str();
    EXPECT_FALSE(s.Connect(err));
    EXPECT_STREQ(err.c_str(), "Socket Already oppened!");
    ASSERT_TRUE(s.Send("hello", 5, err));
    std::string r;
    EXPECT_TRUE(s.RecibeTodo(r, err, 60000));
    EXPECT_EQ(r, std::string("ok\0\x01tail", 7));
    EXPECT_FALSE(s.conectado);  // the peer closed
  }
  {
    // A silent peer: the wait ends at the time-out, not never.
    PeerTCP peer("", true);
    TSocketQRB s;
    s.host = "127.0.0.1";
    s.port = peer.port;
    DString err;
    ASSERT_TRUE(s.Connect(err));
    s.Send("x", 1, err);
    std::string r;
    EXPECT_FALSE(s.Recv(r, err, 200));
    EXPECT_STREQ(err.c_str(), "Socket recv error: Receive timed out");
    s.Close();
  }
  TSocketQRB s;
  s.host = "127.0.0.1";
  s.port = PuertoLocalLibre();
  DString err;
  EXPECT_FALSE(s.Connect(err));
  EXPECT_STREQ(err.c_str(), "Socket connect error: Connection refused");
  EXPECT_FALSE(s.conectado);
}

TEST(InternetQRB, HostPortsServerBasesAndEncodedValues) {
  struct Partes {
    const char* texto;
    const char* host;
    int puerto;
  } partes[] = {
      {"a.b", "a.b", 8082}, {"a.b:81", "a.b", 81}, {"[::1]:90", "::1", 90},
      {"::1", "::1", 8082}, {"a.b:x", "a.b", 8082}, {"a.b:70000", "a.b", 8082},
  };
  for (const Partes& p : partes) {
    std::string h;
    int n = 0;
    TSocketQRB::Separa_Host_Puerto(p.texto, h, n, 8082);
    EXPECT_EQ(h, p.host) << p.texto;
    EXPECT_EQ(n, p.puerto) << p.texto;
  }
  struct Base {
    const char* ajuste;
    const char* base;
  } bases[] = {
      {"tracking.example.org", "https://tracking.example.org"},
      {"tracking.example.org:8443/", "https://tracking.example.org:8443"},
      {"http://tracking.example.org", "https://tracking.example.org"},
      {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
      {"HTTP://localhost:8000/", "http://localhost:8000"},
      {"http://[::1]:81", "http://[::1]:81"},
      {"http://127.0.0.1.evil.org", "https://127.0.0.1.evil.org"},
      {"https://127.0.0.1", "https://127.0.0.1"},
  };
  for (const Base& b : bases) EXPECT_STREQ(TInternetQRB::Base_URL_Servidor(b.ajuste).c_str(), b.base) << b.ajuste;
  EXPECT_STREQ(TInternetQRB::Codifica_Valor_URL("x&sid=y z/\xc3\xa9~-._").c_str(), "x%26sid%3Dy%20z%2F%C3%A9~-._");
}
