// The web export of a waypoint list beside independent readers: xmllint parses the page as
// HTML without a complaint, Python's html.parser reads the waypoint named <b>&"x back as
// that very text, the symbol column's PNG in images/ is read by identify, and its source is
// a valid relative URL even with a blank in the page's folder; a waypoint without a symbol
// gets a text cell, not a broken image.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstring>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/wx/wx_Frame_Listas.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace {

const char* const kNombreRaro = "<b>&\"x";

TEST(ListaWebOracle, APageOfWaypointsParsesAsHtmlAndGivesBackTheTextsAndTheIcons) {
  VARNO_REQUIRE_WX();
  VARNO_REQUIRE_TOOL("xmllint");
  VARNO_REQUIRE_TOOL("identify");
  varno_test::Carga_PlugIns_Imagen();
  varno_test::TempDir dir;
  const std::string carpeta = dir.file("mis datos");
  ASSERT_TRUE(TFitxUtils::Crea_Carpeta(carpeta.c_str()));
  // A symbol beside the waypoint file, as a file of waypoints may bring its own.
  TDibIGformat simbolo;
  ASSERT_TRUE(simbolo.Crea(8, 8, 24, 0, nullptr, false));
  std::memset(simbolo.GetBits(), 0x40, (size_t)simbolo.BitsSize());
  DString error;
  ASSERT_TRUE(simbolo.Guarda((carpeta + "/flag.bmp").c_str(), error, nullptr)) << error.c_str();

  const std::string exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  const std::string campos_antes = Config.campos.Campos_Lista_Waypoints.c_str();
  Config.campos.Campos_Lista_Waypoints = "701,702,703,";  // name, description, symbol
  Enlaza_Frame_Listas();
  visor_prueba::Visor v;
  wxFrame* marco = new wxFrame(nullptr, wxID_ANY, "web", wxDefaultPosition, wxSize(500, 300));
  auto* panel = new TCFrame_Listas;
  panel->Create(marco);
  panel->Construct();
  auto* fichero = new TBalizas(nullptr);
  fichero->nombre = (carpeta + "/w.wpt").c_str();
  ASSERT_TRUE(v.datos.Anyade_Objeto(*fichero));
  auto* w = new TBaliza(fichero);
  w->SetSubString(TBaliza::TXT_NOMBRE, kNombreRaro);
  w->SetSubString(TBaliza::TXT_DESCRIPCION, "a < b > c & 'd'");
  w->SetSubString(TBaliza::TXT_SIMBOLO, "flag");
  fichero->Anyade(*w);
  auto* sin = new TBaliza(fichero);  // no symbol: its cell stays a text
  sin->SetSubString(TBaliza::TXT_NOMBRE, "sin");
  fichero->Anyade(*sin);
  panel->Activa(fichero, 0, &v.visor, nullptr);
  ASSERT_EQ(panel->datos.filas.Numero(), 2);

  const std::string pagina = carpeta + "/lista.html";
  ASSERT_TRUE(panel->datos.Exporta_a_Web(TStringNomFitx(pagina.c_str()), false, error)) << error.c_str();
  delete panel;
  marco->Destroy();
  Config.campos.Campos_Lista_Waypoints = campos_antes.c_str();
  TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());

  const varno_test::RunResult lint = varno_test::Run("xmllint --html --noout '" + pagina + "' 2>&1");
  EXPECT_EQ(lint.status, 0);
  EXPECT_EQ(lint.output, "");

  // Every cell's text as the parser gives it, one a line, and every image source.
  const std::string guion = dir.file("celdas.py");
  varno_test::WriteFile(guion,
                        "import sys, html.parser\n"
                        "class P(html.parser.HTMLParser):\n"
                        "    def __init__(s):\n"
                        "        super().__init__(convert_charrefs=True); s.td=None\n"
                        "    def handle_starttag(s, t, a):\n"
                        "        if t == 'td': s.td = ''\n"
                        "        if t == 'img': print('SRC ' + dict(a)['src'])\n"
                        "    def handle_endtag(s, t):\n"
                        "        if t == 'td': print('TD ' + s.td.replace('\\xa0', '', 1)); s.td = None\n"
                        "    def handle_data(s, d):\n"
                        "        if s.td is not None: s.td += d\n"
                        "p = P(); p.feed(open(sys.argv[1], encoding='latin-1').read()); p.close()\n");
  const varno_test::RunResult celdas =
      varno_test::Run(std::string(varno_test::Python()) + " '" + guion + "' '" + pagina + "'");
  ASSERT_EQ(celdas.status, 0);
  EXPECT_NE(celdas.output.find(std::string("TD ") + kNombreRaro + "\n"), std::string::npos) << celdas.output;
  EXPECT_NE(celdas.output.find("TD a < b > c & 'd'\n"), std::string::npos) << celdas.output;
  const std::string src = "SRC images/mis%20datos_flag.png\n";
  EXPECT_NE(celdas.output.find(src), std::string::npos) << celdas.output;
  EXPECT_EQ(celdas.output.find("SRC "), celdas.output.rfind("SRC ")) << celdas.output;

  const varno_test::RunResult id =
      varno_test::Run("identify -format '%m %w %h' '" + carpeta + "/images/mis datos_flag.png'");
  EXPECT_EQ(id.status, 0);
  EXPECT_EQ(id.output, "PNG 8 8");
}

}  // namespace
