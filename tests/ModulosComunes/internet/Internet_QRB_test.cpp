#include "ModulosComunes/internet/Internet_QRB.h"

#include <gtest/gtest.h>

#include <string>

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
