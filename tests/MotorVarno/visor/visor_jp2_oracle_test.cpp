// JPEG 2000 pictures written through the JP2 plug-in, against GDAL: a picture larger than one
// tile saved whole, a map saved as ".jp2" by its save-as command and a batch conversion each
// give a file gdalinfo reads at the source's size, whose
// pixels (gdal_translate to PNG, ImageMagick's raw RGB) equal the source's when lossless and
// stay within the chosen quality at a compression ratio. The plug-in also reads back a JPEG
// 2000 file GDAL wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/importacion/charts_a_ecw.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

std::vector<std::string> respuestas;
bool Dialogo_Jp2(TPeticionDialogoArchivo& p) {
  if (respuestas.empty()) return false;
  p.nombres.Anyade(DString(respuestas.front().c_str()));
  respuestas.erase(respuestas.begin());
  return true;
}
int Mensaje_Jp2(void*, const char*, const char*, int, int, TCallbackVarno*) { return 1; }
bool Ventana(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }

// A picture with detail at every scale: smooth ramps, a checker and a few sharp edges.
void Pinta_Prueba(TDibIGformat& d, int w, int h) {
  ASSERT_TRUE(d.Crea(w, -h, 24, 0, nullptr, false));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const int r = (x * 255) / w, g = (y * 255) / h, b = ((x / 16 + y / 16) % 2) ? 200 : 40;
      d.SetPixel(x, y, TColorIG((uint32_t)(r | g << 8 | b << 16)), 255);
    }
}

class Jp2Oracle : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* t : {"gdalinfo", "gdal_translate", "convert"})
      if (!HaveTool(t)) GTEST_SKIP() << t << " not installed";
    Carga_PlugIns_Imagen();
    if (!ListaMapasPlugIn.EsFicheroRaster(TStringNomFitx("x.jp2"), true)) GTEST_SKIP() << "no JP2 plug-in";
    Enlaza_Servicios_Archivos_Documento();
    SetCallbackProcesosLentos(Ventana, Mensaje_Jp2, nullptr);
    Enlaza_Dialogo_Archivo(Dialogo_Jp2);
    respuestas.clear();
  }
  void TearDown() override {
    Enlaza_Dialogo_Archivo(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  }
  // Width and height as gdalinfo reports them.
  std::pair<int, int> Tamanyo_Gdal(const std::string& f) {
    const std::string s = varno_test::Run("gdalinfo '" + f + "' 2>&1").output;
    int w = -1, h = -1;
    const size_t p = s.find("Size is ");
    if (p != std::string::npos) std::sscanf(s.c_str() + p, "Size is %d, %d", &w, &h);
    return {w, h};
  }
  // The RGB bytes of a picture as GDAL decodes it.
  std::string Rgb_Gdal(const std::string& f) {
    const std::string png = f + ".gdal.png";
    EXPECT_EQ(varno_test::Run("gdal_translate -q -of PNG '" + f + "' '" + png + "' 2>&1 && echo ok").output, "ok\n") << f;
    return varno_test::Run("convert '" + png + "' -depth 8 rgb:-").output;
  }
  std::string Rgb_Fichero(const std::string& f) { return varno_test::Run("convert '" + f + "' -depth 8 rgb:-").output; }
  TempDir dir;
};

}  // namespace

TEST_F(Jp2Oracle, APictureOfSeveralTilesIsLosslessOrWithinItsQuality) {
  TDibIGformat d;
  Pinta_Prueba(d, 700, 530);
  const std::string fuente = Rgb(d);
  struct Caso {
    double ratio;
    double psnr_min;
  };
  for (const Caso& c : {Caso{0, 99}, Caso{20, 30}}) {
    const std::string f = dir.file("p" + std::to_string((int)c.ratio) + ".jp2");
    DString e;
    ASSERT_TRUE(d.Guarda(f.c_str(), e, nullptr, c.ratio)) << e.c_str();
    EXPECT_EQ(Tamanyo_Gdal(f), std::make_pair(700, 530));
    const double psnr = Psnr(Rgb_Gdal(f), fuente);
    EXPECT_GE(psnr, c.psnr_min) << c.ratio;
    if (c.ratio > 1) EXPECT_LT(psnr, 99) << "a ratio of " << c.ratio << " kept every pixel";
  }
  // The ratio bounds the file: 700 x 530 RGB bytes over 20, with room for the headers.
  EXPECT_LE(ReadFile(dir.file("p20.jp2")).size(), 700 * 530 * 3 / 20 + 2048);
}

TEST_F(Jp2Oracle, ThePlugInReadsWhatGdalWrites) {
  TDibIGformat d;
  Pinta_Prueba(d, 300, 200);
  DString e;
  ASSERT_TRUE(d.Guarda(dir.file("s.png").c_str(), e, nullptr)) << e.c_str();
  ASSERT_EQ(varno_test::Run("gdal_translate -q -of JP2OpenJPEG -co QUALITY=100 -co REVERSIBLE=YES '" + dir.file("s.png") + "' '" +
                dir.file("g.jp2") + "' 2>&1 && echo ok")
                .output,
            "ok\n");
  TDibIGformat leido;
  ASSERT_TRUE(leido.Lee(dir.file("g.jp2").c_str(), e, nullptr, nullptr)) << e.c_str();
  EXPECT_EQ(leido.Width(), 300);
  EXPECT_EQ(leido.AbsHeight(), 200);
  EXPECT_EQ(Psnr(Rgb(leido), Rgb_Fichero(dir.file("s.png"))), 99);
}

TEST_F(Jp2Oracle, MapSaveAsAndBatchConversionWriteJp2) {
  // A calibrated 400 x 300 picture opened as a map.
  TDibIGformat d;
  Pinta_Prueba(d, 400, 300);
  DString e;
  ASSERT_TRUE(d.Guarda(dir.file("r.png").c_str(), e, nullptr)) << e.c_str();
  ASSERT_EQ(mapa_prueba::Escribe_IMP(dir.file("r.imp"), "r.png", 2.0, 41.0, false), "");
  const std::string fuente = Rgb_Fichero(dir.file("r.png"));
  visor_prueba::Visor v;
  TElementoGPS* el = v.escritorio.Abre_Archivo(dir.file("r.imp").c_str(), nullptr, "/nothread", false, -1);
  ASSERT_NE(el, nullptr);
  TMapa* mapa = v.datos.Busca_Mapa(el);
  ASSERT_NE(mapa, nullptr);

  // Save-as: the question's ratio reaches the encoder.
  static float ratio;
  v.escritorio.fn_Pregunta_Compresion = [](void*) { return ratio; };
  for (float r : {1.0f, 15.0f}) {
    ratio = r;
    const std::string f = dir.file("guardado" + std::to_string((int)r) + ".jp2");
    respuestas = {f};
    visor_prueba::Click_Command_Popup_Mapas_Guardar_Como(v.visor, mapa);
    ASSERT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(f.c_str())) << f;
    EXPECT_EQ(Tamanyo_Gdal(f), std::make_pair(400, 300));
    const double psnr = Psnr(Rgb_Gdal(f), fuente);
    if (r <= 1)
      EXPECT_EQ(psnr, 99);
    else
      EXPECT_GE(psnr, 30);
  }

  // Batch conversion: the picture and its calibration beside it.
  Config.mapa.ECW_Compresion = 1;
  Enlaza_Pregunta_Texto([](const char*, const char*, DString& v) {
    v = "1";
    return true;
  });
  // The map of a picture named apart from its calibration: the new calibration goes beside
  // the new picture and the source's stays as it was.
  ASSERT_EQ(varno_test::Run("cp '" + dir.file("r.imp") + "' '" + dir.file("lote.imp") + "' && echo ok").output, "ok\n");
  const std::string calibracion = ReadFile(dir.file("lote.imp"));
  Vector<TStringNomFitx> ficheros(1, 1);
  ficheros.Anyade(TStringNomFitx(dir.file("lote.imp").c_str()));
  EXPECT_TRUE(Convierte_Charts(ficheros, "JP2", ""));
  Enlaza_Pregunta_Texto(nullptr);
  const std::string lote = dir.file("lote.jp2");
  ASSERT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(lote.c_str()));
  EXPECT_EQ(Tamanyo_Gdal(lote), std::make_pair(400, 300));
  EXPECT_EQ(Psnr(Rgb_Gdal(lote), fuente), 99);
  EXPECT_EQ(ReadFile(dir.file("lote.imp")), calibracion);
  EXPECT_NE(ReadFile(dir.file("lote_jp2.imp")).find("lote.jp2"), std::string::npos);
}
