// Against independent tools: a workspace saved as one GPX file (groups included), read back
// by gpsbabel, and a change of the internal datum that keeps the place in the centre of the
// view, checked with cs2cs.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "support/TestSupport.h"

using varno_test::TempDir;

namespace {

// Lines of a text (a last line without its end counts).
int Lineas(const std::string& t) {
  std::istringstream in(t);
  std::string l;
  int n = 0;
  while (std::getline(in, l))
    if (!l.empty()) n++;
  return n;
}

}  // namespace

TEST(VisorGuardarOracle, AGpxWorkspaceHoldsWaypointsRoutesAndTracks) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  Carga_Tabla_Datums();
  Enlaza_Servicios_Archivos_Documento();
  TempDir dir;
  visor_prueba::Visor v;
  std::string wpt = dir.file("puntos.wpt");
  varno_test::WriteFile(wpt, "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\nCIMA 31T 431000 4581000 y\r\n");
  ASSERT_NE(v.Abre_Archivo(wpt.c_str(), nullptr, "/nothread", false, -1), nullptr);
  TRuta* ruta = static_cast<TRuta*>(v.datos.CreaElementoGPS(TIPO_OBJ_RUTA, nullptr));
  ASSERT_NE(ruta, nullptr);
  ruta->nombre = dir.file("ruta.rte").c_str();
  for (int i = 0; i < 3; i++) {
    std::string n = "R" + std::to_string(i);
    ruta->Anyade_coord(vista_prueba::Grados(2.0 + 0.01 * i, 41.0, 0), n.c_str());
  }
  ASSERT_TRUE(v.datos.Anyade_Objeto(*ruta));
  v.Track({{2.0, 41.0}, {2.01, 41.01}, {2.02, 41.02}, {2.03, 41.03}});
  // A file of each kind opens as a group: its waypoint and route are in the workspace too.
  std::string grupo = dir.file("grupo.gpx");
  varno_test::WriteFile(grupo,
                        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                        "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                        "<wpt lat=\"41.5\" lon=\"2.5\"><name>GW</name></wpt>\n"
                        "<rte><name>GR</name><rtept lat=\"41\" lon=\"2\"><name>G1</name></rtept>"
                        "<rtept lat=\"41.1\" lon=\"2\"><name>G2</name></rtept></rte>\n"
                        "<trk><name>GT</name><trkseg><trkpt lat=\"41\" lon=\"2\"/>"
                        "<trkpt lat=\"41.1\" lon=\"2\"/></trkseg></trk>\n</gpx>\n");
  ASSERT_NE(v.Abre_Archivo(grupo.c_str(), nullptr, "/nothread", false, -1), nullptr);

  std::string gpx = dir.file("ws.gpx");
  DString err;
  ASSERT_TRUE(v.comun.Guarda_Perfil(TStringNomFitx(gpx.c_str()), err)) << err.c_str();
  // The tool's csv writer takes one kind at a time (waypoints when none is named): a header
  // line, then 3 waypoints, 5 route points and 6 track points.
  struct Caso {
    const char* tipo;
    int filas;
    const char* nombre;
  } casos[] = {{"", 3, "CIMA"}, {"", 3, "GW"}, {"-r ", 5, "R2"}, {"-r ", 5, "G2"}, {"-t ", 6, nullptr}};
  for (const Caso& c : casos) {
    varno_test::RunResult r =
        varno_test::Run(std::string("gpsbabel ") + c.tipo + "-i gpx -f '" + gpx + "' -o unicsv -F - 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Lineas(r.output), 1 + c.filas) << c.tipo << "\n" << r.output;
    if (c.nombre) EXPECT_NE(r.output.find(c.nombre), std::string::npos) << r.output;
  }
}

TEST(VisorGuardarOracle, ChangingTheInternalDatumKeepsThePlaceInTheCentre) {
  VARNO_REQUIRE_TOOL("cs2cs");
  Carga_Tabla_Datums();
  Enlaza_Servicios_Archivos_Documento();
  int wgs84 = Datums.Obten_Datum_Str("WGS 84"), ed50 = Datums.Obten_Datum_Str("ED50");
  ASSERT_EQ(wgs84, 0);
  ASSERT_GT(ed50, 0);
  int datum = Config.coordenadas.Datum.Get(), display = Config.coordenadas.DatumDisplay.Get();
  Config.coordenadas.Datum = wgs84;
  TempDir dir;
  {
    visor_prueba::Visor v;
    ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("a.imp"), "a.bmp", 2.0, 41.0), "");
    ASSERT_NE(v.Abre_Archivo(dir.file("a.imp").c_str(), nullptr, "/nothread", false, -1), nullptr);
    v.comun.Set_IDC_Projection();
    v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.05, 41.05, 0), 0.05f);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    TPuntoGrados antes;
    ASSERT_TRUE(v.vista.GetCoordCenter().A_Grados(antes, -1));
    float escala = v.vista.escala;

    v.comun.Cambia_Datum_Interno(ed50);
    EXPECT_EQ(Config.coordenadas.Datum.Get(), ed50);
    EXPECT_EQ(Config.coordenadas.DatumDisplay.Get(), ed50);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    TPuntoGrados despues;
    ASSERT_TRUE(v.vista.GetCoordCenter().A_Grados(despues, -1));
    EXPECT_NEAR(v.vista.escala, escala, escala * 1e-4);

    std::ostringstream in;
    in.precision(12);
    in << antes.x << " " << antes.y << " 0\n";
    auto f = varno_test::RunNumbers(
        "cs2cs -f %.10f +proj=longlat +datum=WGS84 +to +proj=longlat +ellps=intl +towgs84=-87,-98,-121", in.str());
    ASSERT_EQ(f.size(), 1u);
    ASSERT_GE(f[0].size(), 2u);
    // Metres on the ground at 41 degrees of latitude.
    double dx = (despues.x - f[0][0]) * 111320.0 * std::cos(41.05 * M_PI / 180), dy = (despues.y - f[0][1]) * 110950.0;
    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 1.0) << despues.x << " " << despues.y << " / " << f[0][0] << " " << f[0][1];
    // And the place did move in degrees: ED50 lies about a hundred metres away here.
    EXPECT_GT(std::fabs(despues.x - antes.x) + std::fabs(despues.y - antes.y), 5e-4);
  }
  Config.coordenadas.Datum = datum;
  Config.coordenadas.DatumDisplay = display;
}
