// The calibration commands over real pictures: a PNG alone becomes an uncalibrated
// latitude/longitude picture in metres in the calibration state, a PNG with its world file
// keeps the calibration whose corners gdalinfo gives, two loaded maps give the document's
// message and no calibration, and leaving the calibration of a new picture empties the map set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/numeros_gdal.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

std::vector<std::string> cajas;
std::string respuesta;
std::vector<TMapa*> modo_calibracion;

int Mensaje(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  cajas.push_back(texto ? texto : "");
  return 1;
}
bool Dialogo(TPeticionDialogoArchivo& p) {
  if (respuesta.empty()) return false;
  p.nombres.Anyade(DString(respuesta.c_str()));
  return true;
}
// The main window's hook: it shows its panel and puts the viewer in the calibration state.
void Modo_Calibracion(void* ctx, bool on, TMapa* mapa, bool) {
  modo_calibracion.push_back(mapa);
  if (on) visor_prueba::Calibrar_Mapa(*static_cast<TVisor_Varnoxis*>(ctx), mapa);
}

class Calibracion : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_TOOL("gdal_translate");
    VARNO_REQUIRE_TOOL("gdalinfo");
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Servicios_Archivos_Documento();
    SetCallbackProcesosLentos(nullptr, Mensaje, nullptr);
    Enlaza_Dialogo_Archivo(Dialogo);
    cajas.clear();
    modo_calibracion.clear();
    v.escritorio.ctx_GUI = &v.visor;
    v.escritorio.fn_Set_Modo_Calibracion = Modo_Calibracion;
    varno_test::WriteFile(dir.file("a.asc"), "ncols 40\nnrows 30\nxllcorner 0\nyllcorner 0\ncellsize 1\n" + Filas());
  }
  void TearDown() override {
    Enlaza_Dialogo_Archivo(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  }
  static std::string Filas() {
    std::string s;
    for (int y = 0; y < 30; y++) {
      for (int x = 0; x < 40; x++) s += std::to_string((x * 5 + y * 3) % 250) + " ";
      s += "\n";
    }
    return s;
  }
  void Png(const std::string& nombre, const std::string& opciones) {
    ASSERT_EQ(varno_test::Run("gdal_translate -q -of PNG -ot Byte " + opciones + " '" + dir.file("a.asc") + "' '" +
                              dir.file(nombre) + "' && rm -f '" + dir.file(nombre) + ".aux.xml'" + Pgw(nombre))
                  .status,
              0);
  }
  // GDAL writes the world file as ".wld": it is given the PNG's own extension.
  std::string Pgw(const std::string& nombre) {
    std::string base = dir.file(nombre.substr(0, nombre.rfind('.')));
    return " && (! test -f '" + base + ".wld' || mv '" + base + ".wld' '" + base + ".pgw')";
  }
  TMapa* Calibra(const std::string& nombre) {
    respuesta = dir.file(nombre);
    v.escritorio.Ejecuta_Comanda(Command_Mapas_Calibrar, false, "", 0);
    return v.datos.charts.Primario();
  }
  varno_test::TempDir dir;
  visor_prueba::Visor v;
};

TEST_F(Calibracion, APictureAloneIsCalibratedAsLatitudeLongitudeInMetres) {
  Png("solo.png", "");
  TMapa* m = Calibra("solo.png");
  ASSERT_NE(m, nullptr) << (cajas.empty() ? "" : cajas.back());
  ASSERT_EQ(modo_calibracion.size(), 1u);
  EXPECT_EQ(modo_calibracion[0], m);
  EXPECT_EQ(v.escritorio.estado, 1);
  EXPECT_EQ(m->Proyeccion.Get_Proyeccion(), PROY_LATLON);
  EXPECT_TRUE(m->Proyeccion.GetUsaMetros());
  for (int i = 0; i < m->Puntos.Numero(); i++)
    if (m->Puntos.Existe(i)) EXPECT_FALSE(m->Puntos[i].activo) << i;
  EXPECT_EQ(m->BitmapWidth, 40);
  EXPECT_EQ(m->BitmapHeight, 30);
  EXPECT_TRUE(cajas.empty()) << cajas[0];

  // Leaving the calibration of the new picture leaves no map behind.
  visor_prueba::Fin_Calibracion_Mapa(v.visor);
  EXPECT_EQ(v.escritorio.estado, 0);
  EXPECT_EQ(v.datos.charts.Numero(), 0);

  // A cancelled file dialog leaves everything cleared and nothing to calibrate.
  respuesta.clear();
  v.escritorio.Ejecuta_Comanda(Command_Mapas_Calibrar, false, "", 0);
  EXPECT_EQ(modo_calibracion.size(), 1u);
  EXPECT_EQ(v.datos.charts.Numero(), 0);
}

TEST_F(Calibracion, AWorldFileGivesTheCornersOfGdalinfo) {
  Png("mundo.png", "-a_srs EPSG:32631 -a_ullr 430012.5 4580120 430092.5 4580060 -co WORLDFILE=YES");
  TMapa* m = Calibra("mundo.png");
  ASSERT_NE(m, nullptr) << (cajas.empty() ? "" : cajas.back());
  EXPECT_EQ(v.escritorio.estado, 1);
  std::vector<double> g = mapa_prueba::Numeros_gdalinfo(dir.file("mundo.png"),
                                                       "g=d['geoTransform']\n"
                                                       "w,h=d['size']\n"
                                                       "for c,r in ((0,0),(w,0),(0,h),(w,h)):\n"
                                                       "  print('%.9f %.9f' % (g[0]+g[1]*c+g[2]*r, g[3]+g[4]*c+g[5]*r))\n");
  ASSERT_EQ(g.size(), 8u);
  const double px[4][2] = {{0, 0}, {40, 0}, {0, 30}, {40, 30}};
  const double paso = 2.0;  // metres per pixel
  for (int i = 0; i < 4; i++) {
    vector2D p = m->Matriz_BMP_Proy * vector2D(px[i][0], -px[i][1]);
    EXPECT_NEAR(p.x, g[2 * i], paso) << "corner " << i;
    EXPECT_NEAR(p.y, g[2 * i + 1], paso) << "corner " << i;
  }
}

TEST_F(Calibracion, TwoLoadedMapsGiveTheDocumentsMessage) {
  for (const char* n : {"a", "b"}) {
    const std::string imp = dir.file(std::string(n) + ".imp");
    ASSERT_EQ(mapa_prueba::Escribe_IMP(imp, std::string(n) + ".png", 2.0, 41.0), "");
    ASSERT_NE(v.escritorio.Abre_Archivo(imp.c_str(), nullptr, "/nothread", false, -1), nullptr) << imp;
  }
  ASSERT_EQ(v.datos.charts.Numero(), 2);
  cajas.clear();
  v.escritorio.Ejecuta_Comanda(Command_Mapas_Revisar_Calibracion, false, "", 0);
  EXPECT_EQ(cajas.size(), 1u);
  EXPECT_TRUE(modo_calibracion.empty());
  EXPECT_EQ(v.escritorio.estado, 0);
  // With one map left the command reopens its calibration.
  TMapa& primero = v.datos.charts.VecCharts[0];
  v.datos.charts.Cierra_Chart(v.datos.charts.VecCharts[1], false);
  cajas.clear();
  primero.Offset = vector2D(5, 5);
  v.escritorio.Ejecuta_Comanda(Command_Mapas_Revisar_Calibracion, false, "", 0);
  EXPECT_TRUE(cajas.empty());
  ASSERT_EQ(modo_calibracion.size(), 1u);
  EXPECT_EQ(primero.Offset.x, 0);
  EXPECT_EQ(v.escritorio.estado, 1);
}

}  // namespace
