// What the web page panel takes: pages of the program's folders after links and ".." are
// resolved, web addresses for the browser, and nothing else.
#include "forms/comun/tcFrame_Web_Navigator.h"
#include "MotorVarno/programa/procesos_lentos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/script/varno_script_html.h"
#include "support/TestSupport.h"

namespace {

// The program and application-data folders in temporary folders, put back afterwards.
class Carpetas : public ::testing::Test {
 protected:
  // The current folders are saved before they are replaced. The link made last sits inside the
  // program folder but leads to a page outside it, so a check of the plain path text would let it
  // through.
  void SetUp() override {
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    app = TStringNomFitx::Ret_Path_AppData().c_str();
    TStringNomFitx::Set_this_Path_Exe(programa.file("varnoxis").c_str());
    TStringNomFitx::Set_this_Path_de_AppData((datos.path() + "/").c_str());
    varno_test::WriteFile(programa.file("help.html"), "<html>help</html>");
    varno_test::WriteFile(programa.file("my page.html"), "<html>spaced</html>");
    varno_test::WriteFile(datos.file("list.html"), "<html>list</html>");
    varno_test::WriteFile(fuera.file("secret.html"), "<html>secret</html>");
    ASSERT_EQ(symlink(fuera.file("secret.html").c_str(), programa.file("link.html").c_str()), 0);
  }
  void TearDown() override {
    // Ret_Path_Exe gives the folder while the setter expects a program file in it, so a file name
    // is added again. The data folder goes back just as it was read.
    TStringNomFitx::Set_this_Path_Exe((exe + "/varnoxis").c_str());
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
  }
  // Expected paths are resolved in the same way as the code's results, since the temporary folder
  // may itself be reached through a link. A file that does not exist gives an empty string, so it
  // can only be used on files already written.
  static std::string Real(const std::string& f) {
    char r[4096];
    return realpath(f.c_str(), r) ? r : "";
  }
  varno_test::TempDir programa, datos, fuera;
  std::string exe, app;
};

TEST_F(Carpetas, OnlyPagesOfTheProgramsFoldersReachThePanelAndWebAddressesTheBrowser) {
  const std::string p = programa.path(), f = fuera.path();
  struct Caso {
    std::string direccion;
    TDestinoWeb destino;
    std::string local;  // for the panel
  };
  // A query or fragment is cut off before the file is looked up and put back after the resolved
  // path. Percent codes are decoded before the folder check, so an encoded ".." is refused like a
  // plain one, and so is an encoded zero byte. Web addresses match the scheme in any letter case
  // but need a host and no spaces. A folder, a missing page, a line break or an empty address is
  // refused. The substr expression takes the last part of the outside folder's path, to reach it
  // as a neighbour through "..".
  const Caso casos[] = {
      {p + "/help.html", destWebPanel, Real(p + "/help.html")},
      {"help.html?x=1", destWebPanel, Real(p + "/help.html") + "?x=1"},
      {"file://" + p + "/help.html#top", destWebPanel, Real(p + "/help.html") + "#top"},
      {"file://" + p + "/my%20page.html", destWebPanel, Real(p + "/my page.html")},
      {"file://" + p + "/help%2ehtml", destWebPanel, Real(p + "/help.html")},
      {"file://" + p + "/help.html%00", destWebRechazada, ""},
      {"file://" + p + "/%2e%2e/" + f.substr(f.rfind('/') + 1) + "/secret.html", destWebRechazada, ""},
      {datos.file("list.html"), destWebPanel, Real(datos.file("list.html"))},
      {"http://127.0.0.1:8080/a?b=1", destWebNavegador, ""},
      {"HTTPS://example.org/", destWebNavegador, ""},
      {"http:///etc/passwd", destWebRechazada, ""},
      {"https://a b", destWebRechazada, ""},
      {f + "/secret.html", destWebRechazada, ""},
      {p + "/../" + f.substr(f.rfind('/') + 1) + "/secret.html", destWebRechazada, ""},
      {p + "/link.html", destWebRechazada, ""},
      {p + "/missing.html", destWebRechazada, ""},
      {p, destWebRechazada, ""},
      {"javascript:alert(1)", destWebRechazada, ""},
      {"ftp://127.0.0.1/x", destWebRechazada, ""},
      {"file:///etc/passwd", destWebRechazada, ""},
      {"help.html\nx", destWebRechazada, ""},
      {"", destWebRechazada, ""},
  };
  for (const Caso& c : casos) {
    std::string local;
    DString error;
    EXPECT_EQ(Destino_Direccion_Web(c.direccion.c_str(), local, error), c.destino) << c.direccion;
    // The local path is filled for panel pages only; for the browser and for refusals it stays
    // empty.
    EXPECT_EQ(local, c.local) << c.direccion;
    // There is an error text exactly when the address is refused.
    EXPECT_EQ(error.strlen() > 0, c.destino == destWebRechazada) << c.direccion;
  }
  std::string local;
  DString error;
  Destino_Direccion_Web((f + "/secret.html").c_str(), local, error);
  // The message quotes the address as it was given, not its resolved form.
  EXPECT_STREQ(error.c_str(), ("Only pages of the program's own folders are shown: " + f + "/secret.html").c_str());
}

TEST_F(Carpetas, TheDataFolderMacroStaysInsideTheDataFolderAndTemplatesGetTheirParameters) {
  TCFrame_Web_Navigator panel;
  // This template needs both a and b, which lets the cases below leave one out.
  varno_test::WriteFile(datos.file("list.hqvs"), "<p><@@@[VarnoScript.Echo(a);]@@@>,<@@@[VarnoScript.Echo(b);]@@@></p>");
  varno_test::WriteFile(datos.file("one.hqvs"), "<p><@@@[VarnoScript.Echo(a);]@@@></p>");
  varno_test::WriteFile(datos.file("plain.hqvs"), "plain");
  // Beside the data folder, and reached from inside it through a link.
  const std::string arriba = datos.path() + "/../x.hqvs";
  varno_test::WriteFile(arriba, "<@@@[ ]@@@>");
  varno_test::WriteFile(fuera.file("y.hqvs"), "y");
  ASSERT_EQ(symlink(fuera.file("y.hqvs").c_str(), datos.file("y.hqvs").c_str()), 0);
  // Resolved while the first list.html exists. Running list.hqvs later writes its page to this
  // same path, replacing the content.
  const std::string lista = Real(datos.file("list.html"));
  const std::string f = fuera.path();
  struct Caso {
    std::string url;
    bool ok;
    std::string sale;                  // url afterwards
    TParametrosScript variables;       // what the template received
    std::string pagina;                // the page written, when one is
  };
  // The slash after the macro may be missing or a backslash. Without the macro the address passes
  // unchanged and no template runs. A template's page is written beside it with the ending .html;
  // one.html and plain.html do not exist yet, so only their folder can be resolved here. Values
  // are decoded after the query is split: a=1%3Bb%3D2 is the single variable a with the value
  // 1;b=2, not two variables.
  const Caso casos[] = {
      {"$(VarnoxisData)list.html?x=1", true, datos.file("list.html?x=1"), {}, ""},
      {"$(VarnoxisData)\\list.html", true, datos.file("list.html"), {}, ""},
      {"pages/list.hqvs", true, "pages/list.hqvs", {}, ""},
      {"$(VarnoxisData)/list.hqvs?a=1&b=2", true, lista, {{"a", "1"}, {"b", "2"}}, "<p>1,2</p>"},
      {"$(VarnoxisData)/one.hqvs?a=1%3Bb%3D2", true, Real(datos.path()) + "/one.html", {{"a", "1;b=2"}}, "<p>1;b=2</p>"},
      {"$(VarnoxisData)plain.hqvs", true, Real(datos.path()) + "/plain.html", {}, "plain"},
      {"$(VarnoxisData)/list.hqvs?a=1", false, "", {{"a", "1"}}, ""},  // b is no variable
      {"$(VarnoxisData)/list.hqvs?a=%zz", false, "", {}, ""},
      {"$(VarnoxisData)/../x.hqvs", false, "", {}, ""},
      {"$(VarnoxisData)/y.hqvs", false, "", {}, ""},
      {"$(VarnoxisData)/missing.hqvs", false, "", {}, ""},
      {"$(VarnoxisData)/../" + f.substr(f.rfind('/') + 1) + "/secret.html", false, "", {}, ""},
  };
  for (const Caso& c : casos) {
    // A new script for each case, so parameters from one address cannot satisfy the template of
    // the next.
    TVarnoScriptHtml script;
    TStringNomFitx url(c.url.c_str()), pagina;
    DString error;
    EXPECT_EQ(panel.ParseVarnoScript(url, pagina, script, error), c.ok) << c.url;
    EXPECT_EQ(error.strlen() > 0, !c.ok) << c.url;
    // Checked for failures too: a missing b is noticed after a was received, while a bad percent
    // code or a refused path leaves no parameters.
    EXPECT_EQ(script.parametros, c.variables) << c.url;
    // The url after a failure is not part of what is checked.
    if (!c.ok) continue;
    EXPECT_STREQ(url.c_str(), c.sale.c_str()) << c.url;
    if (!c.pagina.empty()) EXPECT_EQ(varno_test::ReadFile(url.c_str()), c.pagina) << c.url;
  }
  // Nothing was written outside the data folder.
  struct stat st;
  // A non-zero result from stat means that the file is not there.
  EXPECT_NE(stat((datos.path() + "/../x.html").c_str(), &st), 0);
  EXPECT_NE(stat(fuera.file("y.html").c_str(), &st), 0);
  TVarnoScriptHtml script;
  TStringNomFitx url("$(VarnoxisData)/../x.hqvs"), pagina;
  DString error;
  panel.ParseVarnoScript(url, pagina, script, error);
  // The macro appears unexpanded in the message, so the real data folder is not shown.
  EXPECT_STREQ(error.c_str(), "Only pages of the program's own folders are shown: $(VarnoxisData)/../x.hqvs");
  // This file lies in the parent of the temporary folder, so it is removed by hand.
  unlink(arriba.c_str());

  // A page given to the panel is checked again; a refused one leaves the panel as it was.
  EXPECT_TRUE(panel.Init(datos.file("list.html").c_str(), nullptr));
  EXPECT_EQ(panel.Pagina(), Real(datos.file("list.html")));
  EXPECT_FALSE(panel.Init(fuera.file("secret.html").c_str(), nullptr));
  EXPECT_EQ(panel.Pagina(), Real(datos.file("list.html")));
}

TEST_F(Carpetas, LinksInsideAPageFollowTheSameRule) {
  // The hook takes a lambda without captures, so what it records has to be static.
  static std::string lanzada;
  Enlaza_Lanza_Navegador([](const char* d) {
    lanzada = d;
    return true;
  });
  TCFrame_Web_Navigator panel;
  ASSERT_TRUE(panel.Init((programa.path() + "/help.html").c_str(), nullptr));
  // Written after the panel opened its page; the bare name is resolved against the program folder
  // when the link is followed.
  varno_test::WriteFile(programa.file("next.html"), "<html>next</html>");
  EXPECT_TRUE(panel.Sigue_Enlace("#part"));  // the view scrolls itself
  // True leaves the link to the view. False means the panel has dealt with it: it opened the page,
  // started the browser or refused the link, and in the last two cases the current page stays.
  EXPECT_FALSE(panel.Sigue_Enlace("next.html"));
  EXPECT_EQ(panel.Pagina(), Real(programa.file("next.html")));
  EXPECT_FALSE(panel.Sigue_Enlace("https://example.org/x"));
  EXPECT_EQ(lanzada, "https://example.org/x");
  EXPECT_FALSE(panel.Sigue_Enlace(fuera.file("secret.html").c_str()));
  EXPECT_EQ(panel.Pagina(), Real(programa.file("next.html")));
  // The launcher hook is global and would otherwise stay in force for later tests.
  Enlaza_Lanza_Navegador(nullptr);
}

// No browser to start: the user is told so in the program's words, with the address.
TEST(WebNavigator, NoBrowserIsToldWithTheAddressToCopy) {
  static std::vector<std::string> mensajes;
  // The vector is static and keeps its content if the test runs again in the same process.
  mensajes.clear();
  // Only the message callback is set. It joins title and text with a bar, so one comparison covers
  // both, and returns 1 as the user's answer.
  SetCallbackProcesosLentos(
      nullptr,
      [](void*, const char* texto, const char* titulo, int, int, TCallbackVarno*) {
        mensajes.push_back(std::string(titulo) + "|" + texto);
        return 1;
      },
      nullptr);
  // A launcher that returns false plays the part of a system without a browser; the failure must
  // reach the caller as well as the user.
  Enlaza_Lanza_Navegador([](const char*) { return false; });
  EXPECT_FALSE(Lanza_Navegador("https://example.org/maps"));
  Enlaza_Lanza_Navegador(nullptr);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  // Stops here if there was no message, since the next check reads the first entry, and also rules
  // out telling the user twice.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0],
            "Web browser|No web browser could be started. Open this address in a web browser:\n\nhttps://example.org/maps");
}

}  // namespace
