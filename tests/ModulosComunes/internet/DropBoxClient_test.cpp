#include "ModulosComunes/internet/DropBoxClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/internet/OAuth.h"
#include "ServidorDescargas.h"

using varno_test::ReadFile;
using varno_test::WriteFile;

namespace {

// The server checks every signature itself (consumer "ckey"/"csecret", token "tok"/"tsecret").
class StorageClient : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(srv.port(), 0) << "test server did not start";
    DropBoxClient::servidor_api = srv.url("").c_str();
    DropBoxClient::servidor_contenido = srv.url("").c_str();
    DropBoxClient::clave_consumidor = "ckey";
    DropBoxClient::secreto_consumidor = "csecret";
    cli = std::make_unique<DropBoxClient>();
  }
  bool Login() {
    DString email("a+b@example.com"), pass("p&ss=w/rd"), err;
    return cli->ClientAuth(email, pass, err);
  }
  ServidorDescargas srv;
  varno_test::TempDir tmp;
  std::unique_ptr<DropBoxClient> cli;
};

TEST_F(StorageClient, LoginKeepsOnlyACompleteToken) {
  struct Case {
    const char* email;
    const char* pass;
    bool ok;
    const char* error;  // the error text afterwards
  };
  const Case cases[] = {
      {"a@example.com", "x", false, "Invalid e-mail or password"},
      // A token without its secret: refused, the error text left as it was.
      {"nosecret@example.com", "x", false, "before"},
      // "+" in the e-mail and "&", "=", "/" in the password reach the service intact.
      {"a+b@example.com", "p&ss=w/rd", true, "before"},
      {"nosecret@example.com", "x", false, "before"},
  };
  for (const Case& c : cases) {
    DString email(c.email), pass(c.pass), err("before");
    EXPECT_EQ(cli->ClientAuth(email, pass, err), c.ok) << c.email;
    EXPECT_STREQ(err.c_str(), c.error) << c.email;
    // The token of the one good login stays through the later failure.
    EXPECT_STREQ(cli->auth->token.c_str(), c.ok || cli->auth->token.strlen() ? "tok" : "") << c.email;
  }
}

TEST_F(StorageClient, AccountInfoNeedsALogin) {
  DropBoxAccountInfo info;
  DString err;
  EXPECT_FALSE(cli->GetAccountInfo(info, err));  // unsigned: the server refuses it
  EXPECT_GE(err.strstr("401"), 0) << err.c_str();
  ASSERT_TRUE(Login());
  ASSERT_TRUE(cli->GetAccountInfo(info, err)) << err.c_str();
  EXPECT_STREQ(info.display_name.c_str(), "Ana N\xC3\xBA\xC3\xB1" "ez");
  EXPECT_EQ(info.uid, 12345678901LL);
  EXPECT_STREQ(info.country.c_str(), "ES");
  EXPECT_STREQ(info.email.c_str(), "a+b@example.com");
  EXPECT_EQ(info.quota, 2147483648000LL);
  EXPECT_EQ(info.quota_shared, 5);
  EXPECT_EQ(info.quota_normal, 7);
}

TEST_F(StorageClient, FolderMetadataWithItsEntries) {
  ASSERT_TRUE(Login());
  auto info = std::make_unique<DropBoxFileInfo>();
  DString err;
  ASSERT_TRUE(cli->GetMedadata("/Mis rutas/\xC3\xA9t\xC3\xA9", *info, err)) << err.c_str();
  EXPECT_TRUE(info->is_dir);
  EXPECT_STREQ(info->path.c_str(), "/Mis rutas/\xC3\xA9t\xC3\xA9");
  ASSERT_NE(info->contents, nullptr);
  ASSERT_EQ(info->contents->Numero(), 3);
  const DropBoxFileInfo& c = (*info->contents)[2];
  EXPECT_FALSE(c.is_dir);
  EXPECT_EQ(c.bytes, 10);
  EXPECT_TRUE(c.thumb_exists);
  EXPECT_STREQ(c.mime_type.c_str(), "text/plain");
  EXPECT_EQ(c.contents, nullptr);
  ASSERT_NE((*info->contents)[1].contents, nullptr);
  EXPECT_EQ((*info->contents)[1].contents->Numero(), 1);

  // A copy owns its own entries.
  DropBoxFileInfo copia(*info);
  info.reset();
  ASSERT_NE(copia.contents, nullptr);
  EXPECT_STREQ((*(*copia.contents)[1].contents)[0].path.c_str(), "/Mis rutas/\xC3\xA9t\xC3\xA9/b/x");

  // An "error" member in a successful answer fails the operation with its text.
  DropBoxFileInfo otra;
  EXPECT_FALSE(cli->GetMedadata("/bad", otra, err));
  EXPECT_STREQ(err.c_str(), "Path not found");
}

TEST_F(StorageClient, RefusedRequestsAreSignedAgainABoundedNumberOfTimes) {
  ASSERT_TRUE(Login());
  DropBoxFileInfo info;
  DString err;
  EXPECT_TRUE(cli->GetMedadata("/retry", info, err)) << err.c_str();  // refused twice, then served
  EXPECT_FALSE(cli->GetMedadata("/retry-always", info, err));
  EXPECT_GE(err.strstr("403"), 0) << err.c_str();
}

TEST_F(StorageClient, UploadAndDownloadNamesWithBlanksAndAccents) {
  ASSERT_TRUE(Login());
  const std::string nombre = "ruta de prueba \xC3\xA9~.gpx";
  WriteFile(tmp.file("local.gpx"), "<gpx>datos</gpx>");
  DString err;
  ASSERT_TRUE(cli->SendFile(nombre.c_str(), tmp.file("local.gpx").c_str(), err)) << err.c_str();
  EXPECT_EQ(ReadFile(srv.store(nombre)), "<gpx>datos</gpx>");

  ASSERT_TRUE(cli->GetFile(("/" + nombre).c_str(), tmp.file("back.gpx").c_str(), err)) << err.c_str();
  EXPECT_EQ(ReadFile(tmp.file("back.gpx")), "<gpx>datos</gpx>");

  // The file form sends the name and extension.
  TStringNomFitx f(tmp.file("local.gpx").c_str());
  ASSERT_TRUE(cli->SendFile(f, err)) << err.c_str();
  EXPECT_EQ(ReadFile(srv.store("local.gpx")), "<gpx>datos</gpx>");

  // Missing and empty files are refused before anything is sent.
  WriteFile(tmp.file("empty.gpx"), "");
  for (const char* local : {"empty.gpx", "missing.gpx"}) {
    DString e;
    EXPECT_FALSE(cli->SendFile("x.gpx", tmp.file(local).c_str(), e));
    EXPECT_STREQ(e.c_str(), "Empty file");
  }
}

// Every request goes to the runner bound to the hook, which is told uploads from downloads;
// its answer and error text are the request's.
std::string pasos;
bool Ejecutor(DropBoxClient::TFuncTransferencia f, void* datos, DString& error, bool subida) {
  pasos += subida ? "U" : "D";
  return f(datos, error, nullptr);
}

TEST_F(StorageClient, TransfersGoThroughTheBoundRunner) {
  pasos.clear();
  DropBoxClient::Enlaza_Ejecutor(Ejecutor);
  ASSERT_TRUE(Login());
  WriteFile(tmp.file("local.gpx"), "<gpx/>");
  DString err;
  EXPECT_TRUE(cli->SendFile("up.gpx", tmp.file("local.gpx").c_str(), err)) << err.c_str();
  EXPECT_TRUE(cli->GetFile("/up.gpx", tmp.file("back.gpx").c_str(), err)) << err.c_str();
  EXPECT_EQ(ReadFile(tmp.file("back.gpx")), "<gpx/>");
  DropBoxFileInfo info;
  EXPECT_FALSE(cli->GetMedadata("/bad", info, err));
  EXPECT_STREQ(err.c_str(), "Path not found");
  DropBoxClient::Enlaza_Ejecutor(nullptr);
  EXPECT_EQ(pasos, "DUDD");
}

}  // namespace
