// The tracks exported as a web page through the viewer: the page that xmllint's HTML parser
// accepts, lower-cased, referring to the exported picture and to the track marks beside it,
// with each track's positions in pixels of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/script/pagina_animacion.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> cajas_Conversion;
std::string respuesta_Conversion;

int Mensaje_Conversion(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  cajas_Conversion.push_back(texto ? texto : "");
  return 1;
}
bool Dialogo_Conversion(TPeticionDialogoArchivo& p) {
  if (respuesta_Conversion.empty()) return false;
  p.nombres.Anyade(DString(respuesta_Conversion.c_str()));
  return true;
}

TEST(GuardarWEB, APageTheHtmlParserAcceptsReferringToItsFiles) {
  VARNO_REQUIRE_TOOL("xmllint");
  varno_test::TempDir dir;
  SetCallbackProcesosLentos(nullptr, Mensaje_Conversion, nullptr);
  Enlaza_Dialogo_Archivo(Dialogo_Conversion);
  TPaginaAnimacion::carpeta_web = (varno_test::DataDir() + "/symbols/web").c_str();
  cajas_Conversion.clear();

  visor_prueba::VisorPuntero v;
  TVolGPS& t = *volgps_prueba::Crea(nullptr);
  for (int i = 0; i < 5; i++) {
    TPuntVol q;
    q.coord = visor_prueba::VisorPuntero::En(20.0 * i, -10.0 * i);
    q.tiempo.segs = 1600000000 + 30.0 * i;
    volgps_prueba::Anyade_Punto_cp(t, q);
  }
  volgps_prueba::piloto(t) = "Ann";
  ASSERT_TRUE(v.datos.Anyade_Objeto(volgps_prueba::Elem(t)));

  // Cancelled: nothing.
  respuesta_Conversion.clear();
  TStringNomFitx nombre;
  EXPECT_FALSE(visor_prueba::Guardar_WEB(v.visor, nombre));

  respuesta_Conversion = dir.file("Vuelo.HTML");
  ASSERT_TRUE(visor_prueba::Guardar_WEB(v.visor, nombre)) << (cajas_Conversion.empty() ? "" : cajas_Conversion.back());
  EXPECT_STREQ(nombre.c_str(), dir.file("vuelo.html").c_str());
  const std::string pagina = varno_test::ReadFile(dir.file("vuelo.html"));
  varno_test::RunResult r = varno_test::Run("xmllint --html --noout '" + dir.file("vuelo.html") + "' 2>&1");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  EXPECT_NE(pagina.find("src=\"vuelo.jpg\""), std::string::npos);
  // The picture of the view, or the reason it could not be made: the page is written either way.
  const bool jpg = TFitxUtils::Verifica_Existencia_Archivo(dir.file("vuelo.jpg").c_str());
  EXPECT_TRUE(jpg || (!cajas_Conversion.empty() && cajas_Conversion[0].rfind("Error al guardar JPEG: ", 0) == 0));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("p1.gif").c_str()));
  for (const char* g : {"nod.gif", "att.gif", "ico_first.gif", "ico_stop.gif"}) {
    EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file(g).c_str())) << g;
    EXPECT_NE(pagina.find(std::string("\"") + g + "\""), std::string::npos) << g;
  }
  // The track's icon (its own, the moving-map one or the shared mark) lies beside the page.
  const size_t sprite = pagina.find("id=\"sprite0\" class=\"sprite\" src=\"");
  ASSERT_NE(sprite, std::string::npos);
  const size_t src = sprite + std::string("id=\"sprite0\" class=\"sprite\" src=\"").size();
  const std::string icono = pagina.substr(src, pagina.find('"', src) - src);
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(dir.file(icono).c_str())) << icono;
  varno_test::RunResult gif = varno_test::Run("identify -format '%m %w %h' '" + dir.file("ico_play.gif") + "' 2>&1");
  EXPECT_EQ(gif.output, "GIF 20 20");
  // 20 m east and 10 m south per point of 30 s at one pixel per metre: every 10 s sample
  // moves a third of that from pixel (400, 300); 120 s give 13 samples, the last at the end.
  const std::string x = pagina.substr(pagina.find("x[0] = "), pagina.find("\r\n", pagina.find("x[0] = ")) -
                                                                   pagina.find("x[0] = "));
  EXPECT_EQ(x.rfind("x[0] = new Array (400,400,406,413,420,426,433,440,", 0), 0u) << x;
  EXPECT_EQ(std::count(x.begin(), x.end(), ','), 14) << x;
  EXPECT_EQ(x.substr(x.size() - 5), ",-1);");
  EXPECT_NE(pagina.find("y[0] = new Array (300,300,303,306,310,"), std::string::npos);
  EXPECT_NE(pagina.find("> Ann </div>"), std::string::npos);

  // A page that cannot be written is reported and answers false.
  cajas_Conversion.clear();
  respuesta_Conversion = dir.file("no/such/folder/p.html");
  EXPECT_FALSE(visor_prueba::Guardar_WEB(v.visor, nombre));
  ASSERT_FALSE(cajas_Conversion.empty());
  EXPECT_EQ(cajas_Conversion.back().rfind("Error al crear la página WEB: ", 0), 0u) << cajas_Conversion.back();

  TPaginaAnimacion::carpeta_web = "";
  Enlaza_Dialogo_Archivo(nullptr);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
}

}  // namespace
