// The desktop viewer's elevation-model commands on grids written as files: the merge with
// its parameter texts and the script entry, the screen cut, the best-DEM loading for the
// screen, the shift, contour lines into a new vector map and flattening inside a polygon.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_dem_comun.h"
#include "MotorVarno/visor/visor_dem_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using visor_dem_prueba::VisorDem;
using visor_prueba::VisorPuntero;

namespace {

const double kDim_Dem = 1e-3;  // some 80 by 110 metres

bool Existe(const std::string& f) {
  struct stat s;
  return stat(f.c_str(), &s) == 0;
}

class VisorDemComandos : public VisorDem {
 public:
  // Two 10 x 10 grids side by side, the first west of the centre.
  void Dos_Rejillas() {
    ASSERT_TRUE(Rejilla("w", 10, -10, -5, kDim_Dem, [](int c, int f) { return 100 + c + 10 * f; }));
    ASSERT_TRUE(Rejilla("e", 10, 0, -5, kDim_Dem, [](int c, int f) { return 1000 + c + 10 * f; }));
  }
  std::unique_ptr<Tdem> Lee(const std::string& f) {
    std::unique_ptr<Tdem> d(new Tdem());
    DString e;
    EXPECT_TRUE(d->Lee(TStringNomFitx(f.c_str()), e, nullptr)) << f << ": " << e.c_str();
    return d;
  }
  // The four corner words of the cells (c0, f0) to (c1, f1) of the merged grid, as degrees
  // half a cell inside them.
  std::string Esquinas(int c0, int f0, int c1, int f1) {
    char b[200];
    std::snprintf(b, sizeof b, "%.7f,%.7f,%.7f,%.7f", lon + (c0 - 10 + 0.25) * kDim_Dem, lat - (f1 - 5 + 0.25) * kDim_Dem,
                  lon + (c1 - 10 - 0.25) * kDim_Dem, lat - (f0 - 5 - 0.25) * kDim_Dem);
    return b;
  }
};

struct CasoUnir {
  const char* nombre;
  std::string (*parametros)(VisorDemComandos&, const std::string& fichero);
  int columnas, filas;  // of the merged grid; 0: refused
};

TEST_F(VisorDemComandos, MergeParameterTexts) {
  Dos_Rejillas();
  const std::string f = dir.file("u.hdr");
  const CasoUnir casos[] = {
      {"file_only", [](VisorDemComandos&, const std::string& f) { return f; }, 20, 10},
      {"empty_words_skipped", [](VisorDemComandos&, const std::string& f) { return ",," + f + ",,"; }, 20, 10},
      {"rectangle", [](VisorDemComandos& t, const std::string& f) { return f + "," + t.Esquinas(5, 2, 14, 7) + ",1"; },
       10, 6},
      {"rectangle_and_step",
       [](VisorDemComandos& t, const std::string& f) { return f + "," + t.Esquinas(0, 0, 19, 9) + ",1,1"; }, 10, 5},
      // The name must lie under the user's folders, links resolved.
      {"outside_the_user_folders",
       [](VisorDemComandos&, const std::string&) { return std::string("/tmp/u.hdr"); }, 0, 0},
      {"climbing_out", [](VisorDemComandos& t, const std::string&) { return t.dir.file("../u.hdr"); }, 0, 0},
      {"link_leading_out",
       [](VisorDemComandos& t, const std::string&) {
         symlink("/tmp/varnoxis_fuera.hdr", t.dir.file("enlace.hdr").c_str());
         return t.dir.file("enlace.hdr");
       },
       0, 0},
  };
  for (const CasoUnir& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::remove(f.c_str());
    DString error;
    const bool ok = UnifyDems(v.visor, c.parametros(*this, f).c_str(), error);
    EXPECT_TRUE(u.cajas.empty());  // the script gets the text, no box
    EXPECT_EQ(u.dialogos, 0);
    if (c.columnas == 0) {
      EXPECT_FALSE(ok);
      EXPECT_GT(error.strlen(), 0);
      EXPECT_FALSE(Existe(f));
      continue;
    }
    ASSERT_TRUE(ok) << error.c_str();
    std::unique_ptr<Tdem> d = Lee(f);
    EXPECT_EQ(d->columnas, c.columnas);
    EXPECT_EQ(d->filas, c.filas);
    if (c.columnas == 20) {
      EXPECT_EQ(d->Altura_Bruta(0, 0), 100);
      EXPECT_EQ(d->Altura_Bruta(10, 0), 1000);
      EXPECT_EQ(d->Altura_Bruta(19, 9), 1099);
    }
  }
}

TEST_F(VisorDemComandos, MergeFailureGoesToTheScriptOrToABox) {
  ASSERT_TRUE(Rejilla("w", 10, -10, -5, kDim_Dem, [](int, int) { return 1; }));
  DString error;
  EXPECT_FALSE(UnifyDems(v.visor, dir.file("u.hdr").c_str(), error));
  EXPECT_STREQ(error.c_str(), "Need 2 or more dems loaded to merge.");
  EXPECT_TRUE(u.cajas.empty());
  // From the menu: the save dialog, then the box.
  u.ficheros.push_back(dir.file("u.hdr"));
  v.escritorio.Ejecuta_Comanda(Command_Mapa3D_Unir, false, "", 0);
  EXPECT_EQ(u.dialogos, 1);
  ASSERT_EQ(u.cajas.size(), 1u);
  EXPECT_EQ(u.cajas[0], "Need 2 or more dems loaded to merge.");
  EXPECT_FALSE(Existe(dir.file("u.hdr")));
}

TEST_F(VisorDemComandos, ScreenCutNeedsExactlyOneRelief) {
  Dos_Rejillas();
  u.ficheros.push_back(dir.file("s.hdr"));
  v.escritorio.Ejecuta_Comanda(Command_Mapa3D_Crear_SubDem, false, "", 0);
  EXPECT_EQ(u.dialogos, 0);
  EXPECT_FALSE(Existe(dir.file("s.hdr")));
}

TEST_F(VisorDemComandos, ScreenCutWritesTheCellsOnScreen) {
  // 200 x 200 cells of 0.0001 degrees (8 x 11 m) around the centre; the screen shows 800 x 600 m.
  ASSERT_TRUE(Rejilla("g", 200, -100, -100, 1e-4, [](int c, int f) { return c + f; }));
  v.escritorio.Ejecuta_Comanda(Command_Mapa3D_Crear_SubDem, false, "", 0);  // cancelled
  EXPECT_EQ(u.dialogos, 1);
  u.ficheros.push_back(dir.file("s.hdr"));
  v.escritorio.Ejecuta_Comanda(Command_Mapa3D_Crear_SubDem, false, "", 0);
  ASSERT_TRUE(u.cajas.empty()) << u.cajas[0];
  std::unique_ptr<Tdem> d = Lee(dir.file("s.hdr"));
  EXPECT_NEAR(d->columnas, 800 / 8.35, 3);
  EXPECT_NEAR(d->filas, 600 / 11.1, 3);
  // A name from a script must lie under the user's folders.
  v.escritorio.Ejecuta_Comanda(Command_Mapa3D_Crear_SubDem, false, "/tmp/varnoxis_corte.hdr", 0);
  EXPECT_EQ(u.cajas.size(), 1u);
  EXPECT_FALSE(Existe("/tmp/varnoxis_corte.hdr"));
}

TEST_F(VisorDemComandos, BestDemForTheScreenLoadsNothingOverALoadedRelief) {
  ASSERT_TRUE(Rejilla("w", 10, -10, -5, kDim_Dem, [](int, int) { return 1; }));
  bool ninguno = true;
  EXPECT_FALSE(visor_prueba::Carga_Mejor_DEM_Aqui_I(v.visor, ninguno));
  EXPECT_FALSE(ninguno);
  EXPECT_EQ(v.datos.relieves.Numero(), 1);
}

TEST_F(VisorDemComandos, ShiftMovesTheGridByTheDialogsOffset) {
  TRelieve* r = Rejilla("w", 10, -10, -5, kDim_Dem, [](int, int) { return 1; });
  ASSERT_TRUE(r);
  const double x0 = r->Dem()->x0, y0 = r->Dem()->y0;
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapa3D_Desplazar, r, false, "", 0);  // no dialog bound: nothing
  EXPECT_EQ(r->Dem()->x0, x0);
  v.escritorio.fn_Dialogo_Offset_Relieve = [](void*, const char* t, bool sin_grid, double& dx, double& dy, double& dz) {
    EXPECT_STREQ(t, "Move Landscape");
    EXPECT_FALSE(sin_grid);
    dx = 0, dy = 111320, dz = 5;  // one degree north, five metres up
    return true;
  };
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapa3D_Desplazar, r, false, "", 0);
  EXPECT_NEAR(r->Dem()->y0 - y0, 1.0, 1e-9);
  EXPECT_EQ(r->Dem()->x0, x0);
  EXPECT_EQ(r->Dem()->Altura_Bruta(0, 0), 6);
}

// The picture of the heights beside its calibration, one pixel a cell.
TEST_F(VisorDemComandos, PictureExportWritesCalibrationAndBmp) {
  TRelieve* r = Rejilla("w", 12, -6, -6, kDim_Dem, [](int c, int f) { return 10 * c + f; });
  ASSERT_TRUE(r);
  u.ficheros.push_back(dir.file("p.imp"));
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapa3D_Exportar_a_2D, r, false, "", 0);
  ASSERT_TRUE(u.cajas.empty()) << u.cajas[0];
  const std::string bmp = varno_test::ReadFile(dir.file("p.BMP"));
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  auto i32 = [&](size_t o) {
    return (int32_t)((uint32_t)(uint8_t)bmp[o] | (uint32_t)(uint8_t)bmp[o + 1] << 8 |
                     (uint32_t)(uint8_t)bmp[o + 2] << 16 | (uint32_t)(uint8_t)bmp[o + 3] << 24);
  };
  EXPECT_EQ(i32(18), 12);
  EXPECT_EQ(std::abs(i32(22)), 12);
  const std::string imp = varno_test::ReadFile(dir.file("p.imp"));
  EXPECT_NE(imp.find("p.BMP"), std::string::npos) << imp;
}

// A cone: its contours are rings at every 100 metres, each point at its level on the grid.
TEST_F(VisorDemComandos, ContoursGoIntoANewVectorMap) {
  auto cono = [](int c, int f) { return (int)(1000 - 20 * std::hypot(c - 20, f - 20)); };
  TRelieve* r = Rejilla("c", 41, -20, -20, 1e-4, cono);
  ASSERT_TRUE(r);
  u.ficheros = {dir.file("vacio.mpv")};
  u.textos = {"0"};
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapa3D_Crear_Curvas_Nivel, r, false, "", 0);
  // The empty map stays loaded, and nothing more is written.
  TMapa* vacio = v.datos.charts.Busca_Mapa(TStringNomFitx(dir.file("vacio.mpv").c_str()));
  ASSERT_TRUE(vacio);
  EXPECT_EQ(vacio->GetMapaVectorialEd()->cjto.Numero(), 0);
  u.ficheros = {dir.file("curvas.mpv")};
  u.textos = {"100"};
  v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapa3D_Crear_Curvas_Nivel, r, false, "", 0);
  ASSERT_TRUE(u.cajas.empty()) << u.cajas[0];
  TMapaVectorial m(nullptr);
  DString e;
  ASSERT_TRUE(m.Lee_MPV(TStringNomFitx(dir.file("curvas.mpv").c_str()), e, nullptr)) << e.c_str();
  // Levels 700 to 900 are closed rings well inside the grid; 500 runs off its edge.
  std::set<int> anillos, niveles;
  for (int i = 0; i < m.cjto.Numero(); i++) {
    const TPolilineaCoords& l = m.cjto.lineas[i];
    const double nivel = std::atof(l.nombre.c_str());
    for (int k = 0; k < l.Numero_Puntos(); k++) {
      float h = 0;
      ASSERT_TRUE(r->Dem()->Altura(l.Punto(k), h));
      ASSERT_NEAR(h, nivel, 1.0);
    }
    const TPuntoCoord &a = l.Punto(0), &b = l.Punto(l.Numero_Puntos() - 1);
    niveles.insert((int)nivel);
    if (a.lon == b.lon && a.lat == b.lat) anillos.insert((int)nivel);
  }
  for (int n : {700, 800, 900}) EXPECT_TRUE(anillos.count(n)) << n;
  EXPECT_TRUE(niveles.count(500));
  EXPECT_FALSE(anillos.count(500));
  EXPECT_FALSE(niveles.count(1000));  // the summit cell alone reaches it
}

TEST_F(VisorDemComandos, PolygonOfTheEditedSetFlattensEveryRelief) {
  TRelieve* r = Rejilla("w", 10, -5, -5, kDim_Dem, [](int, int) { return 50; });
  ASSERT_TRUE(r);
  TCjtoPolilineasCoords cj(nullptr);
  TPolilineaCoords* p = new TPolilineaCoords(&cj);
  for (auto d : {std::make_pair(-2.0, -2.0), {2.0, -2.0}, {2.0, 2.0}, {-2.0, 2.0}})
    p->Anyade_Punto(vista_prueba::Grados(lon + d.first * kDim_Dem, lat + d.second * kDim_Dem));
  cj.Anyade_Linea(*p);
  v.escritorio.Ejecuta_Comanda(Command_EditPol_Modificar_Dem_Poligono, false, "", 0);  // no edited set: nothing
  EXPECT_EQ(r->Dem()->Altura_Bruta(5, 5), 50);
  v.escritorio.polilineas_editando = &cj;
  cj.linea_select = 0;
  v.escritorio.Ejecuta_Comanda(Command_EditPol_Modificar_Dem_Poligono, false, "", 0);
  v.escritorio.polilineas_editando = nullptr;
  EXPECT_EQ(r->Dem()->Altura_Bruta(5, 5), 0);
  EXPECT_EQ(r->Dem()->Altura_Bruta(0, 0), 50);
  EXPECT_TRUE(r->Modificado());
}

}  // namespace
