// The total image's refusals and its cancel: a cancelled export, a read-only target and a
// name outside the user's folders leave the old picture and map file byte-identical and no
// temporary file behind; a read-only target stops the export before anything is drawn.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/mapas/charts_prueba.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

std::vector<std::string> cajas_Imagen_total;
// Number of progress windows opened since SetUp.
int ventanas = 0;

// Answers at once and keeps the text, so that the refusals can be compared word for word.
int Mensaje_Imagen_total(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  cajas_Imagen_total.push_back(texto ? texto : "");
  return flags == 4 || flags == 3 ? 6 : 1;
}
// The user presses cancel as soon as the progress window shows.
bool Ventana_Imagen_total(void*, TMonitorProc& m, const char*, const char*, bool&, EModoProcesosLentos, bool) {
  ventanas++;
  // Cancelling only asks the work to stop. The loop then waits until finalizado is set, so the
  // window does not return while the export is still running.
  m.Cancelar();
  while (!m.finalizado.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return true;
}

// A map slow enough to draw that the progress window shows.
struct MapaLento : charts_prueba::MapaPrueba {
  using MapaPrueba::MapaPrueba;
  bool Pinta(IDCcoord& dc, DString& e, bool a, bool b, TMonitorProc* m, bool c, TParamsSubTDib* p, int n,
             int modo) override {
    // The wait comes before the base class draws, so the cancel arrives while the map is still
    // being painted.
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    return MapaPrueba::Pinta(dc, e, a, b, m, c, p, n, modo);
  }
};

// Names in a folder, sorted because readdir promises no order, so that the list can be compared
// with a fixed one. Entries starting with a dot, "." and ".." among them, are left out; a folder
// that cannot be opened gives an empty list.
std::vector<std::string> Ficheros(const std::string& carpeta) {
  std::vector<std::string> r;
  if (DIR* d = opendir(carpeta.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') r.push_back(e->d_name);
    closedir(d);
  }
  std::sort(r.begin(), r.end());
  return r;
}

class ImagenTotal : public ::testing::Test {
 protected:
  void SetUp() override {
    TStringNomFitx::GetMyDocsPath(docs_antes, etiqueta);
    TStringNomFitx::Set_this_Path_MyDocuments(dir.path().c_str());
    SetCallbackProcesosLentos(Ventana_Imagen_total, Mensaje_Imagen_total, nullptr);
    cajas_Imagen_total.clear();
    ventanas = 0;
    // The chart only carries the name m.imp; Viejos_Intactos expects no such file on disk. The
    // pointer is kept so that the tests can read how often the map was painted.
    mapa = static_cast<MapaLento*>(charts_prueba::Anyade(v.datos.charts, new MapaLento(dir.file("m.imp").c_str(), 1, 0x00FF00)));
    // Plain marker texts, not a real picture and map: any write to either file changes them.
    varno_test::WriteFile(dir.file("out.png"), "old picture");
    varno_test::WriteFile(dir.file("out.imp"), "old map");
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    TStringNomFitx::Set_this_Path_MyDocuments(docs_antes.c_str());
  }
  // Map file, picture, the view's scale (asked), no overlays, 200 m around the centre.
  std::string Parametros(const std::string& mapa_f, const std::string& imagen) const {
    return mapa_f + "," + imagen + ",,,0,429900,4579900,430100,4580100";
  }
  // Compares the contents first and then the folder listing, which would show a temporary file
  // left beside the two.
  void Viejos_Intactos() {
    EXPECT_EQ(varno_test::ReadFile(dir.file("out.png")), "old picture");
    EXPECT_EQ(varno_test::ReadFile(dir.file("out.imp")), "old map");
    EXPECT_EQ(Ficheros(dir.path()), (std::vector<std::string>{"out.imp", "out.png"}));
  }
  varno_test::TempDir dir;
  DString docs_antes, etiqueta;
  visor_prueba::VisorPuntero v;
  MapaLento* mapa = nullptr;
};

TEST_F(ImagenTotal, ACancelledExportLeavesTheOldFiles) {
  // Both targets already exist, so the export has something to lose when it is cancelled.
  const std::string p = Parametros(dir.file("out.imp"), dir.file("out.png"));
  EXPECT_EQ(visor_prueba::Crea_Imagen_Total(v.visor, p.c_str(), nullptr), nullptr);
  // One window and at least one painting show that the cancel came in the middle of the work, not
  // before it began. The creando_imagen_total flag has to be cleared on this path too.
  EXPECT_EQ(ventanas, 1);
  EXPECT_GE(mapa->pintadas, 1);
  EXPECT_FALSE(v.escritorio.creando_imagen_total);
  EXPECT_EQ(v.datos.charts.Numero(), 1);  // the loaded maps stay
  Viejos_Intactos();
}

TEST_F(ImagenTotal, ReadOnlyTargetsAndForeignNamesStopBeforeDrawing) {
  // The file stays read-only through all four cases, but only the first one passes its name.
  ASSERT_EQ(chmod(dir.file("out.imp").c_str(), 0444), 0);
  // A parameter text and the exact message it must raise. Where the map name is empty, the picture
  // is the target being refused; the "../" case names a file just outside the documents folder.
  struct Caso {
    std::string parametros;
    std::string mensaje;
  } casos[] = {
      {Parametros(dir.file("out.imp"), dir.file("out.png")), "Error, the " + dir.file("out.imp") + " file is read only"},
      {Parametros("", "/etc/varnoxis_prueba.png"), "Error, the file /etc/varnoxis_prueba.png is not inside the user's data folders"},
      {Parametros(dir.file("../fuera.imp"), dir.file("out.png")), "Error, the file " + dir.file("../fuera.imp") + " is not inside the user's data folders"},
      {Parametros("", dir.file("out.ecw")), "Error, ECW and JPEG 2000 pictures cannot be written by this program: out.ecw"},
  };
  for (const Caso& k : casos) {
    // Emptied for each case, so that the last box read below belongs to this case and not to an
    // earlier one.
    cajas_Imagen_total.clear();
    EXPECT_EQ(visor_prueba::Crea_Imagen_Total(v.visor, k.parametros.c_str(), nullptr), nullptr) << k.parametros;
    ASSERT_FALSE(cajas_Imagen_total.empty()) << k.parametros;
    EXPECT_EQ(cajas_Imagen_total.back(), k.mensaje);
  }
  // Counted over all the cases together: no refusal got as far as painting the map or opening a
  // progress window.
  EXPECT_EQ(mapa->pintadas, 0);
  EXPECT_EQ(ventanas, 0);
  chmod(dir.file("out.imp").c_str(), 0644);
  Viejos_Intactos();
}

}  // namespace

namespace {

TEST_F(ImagenTotal, NothingToJoinWithoutAParameterText) {
  // An empty parameter text names no files or area, so the command ends with a single message box
  // and leaves the disk alone.
  v.escritorio.Ejecuta_Comanda(Command_Mapas_Unir_Mapas, false, "", 0);
  ASSERT_EQ(cajas_Imagen_total.size(), 1u);
  EXPECT_EQ(mapa->pintadas, 0);
  Viejos_Intactos();
}

}  // namespace
