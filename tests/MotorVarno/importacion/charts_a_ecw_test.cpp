// Batch conversion of maps: the own raster format written beside each source, the ECW ratio
// question (cancel, decimals kept, offered whole), and ECW or unknown targets refused with an
// error instead of claiming files that were never written.
#include "MotorVarno/importacion/charts_a_ecw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "support/TestSupport.h"

namespace {

struct Caja {
  std::string texto;
  int flags;
};
std::vector<Caja> cajas;
std::vector<std::string> ofrecidos;  // the values the ratio question offered
const char* respuesta = nullptr;     // null: Cancel

// The progress window's part: the runner waits for the job on its worker thread.
bool Ventana(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
int Mensaje(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  cajas.push_back({texto ? texto : "", flags});
  return 1;
}
bool Ratio(const char*, const char*, DString& valor) {
  ofrecidos.push_back(valor.c_str());
  if (!respuesta) return false;
  valor = respuesta;
  return true;
}

class ChartsAEcw : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    // The own raster format's writer, as the start-up binds it.
    Enlaza_Formato_Varnoxis();
    cajas.clear();
    ofrecidos.clear();
    respuesta = nullptr;
    SetCallbackProcesosLentos(nullptr, Mensaje, nullptr);
    Enlaza_Pregunta_Texto(Ratio);
    ratio = Config.mapa.ECW_Compresion.Get();
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
    Enlaza_Pregunta_Texto(nullptr);
    Config.mapa.ECW_Compresion = ratio;
  }
  Vector<TStringNomFitx> Mapas(std::initializer_list<const char*> nombres) {
    Vector<TStringNomFitx> v(4, 4);
    double lon = 2.0;
    for (const char* n : nombres) {
      EXPECT_EQ(mapa_prueba::Escribe_IMP(dir.file(std::string(n) + ".imp"), std::string(n) + ".png", lon, 41.0), "");
      v.Anyade(TStringNomFitx(dir.file(std::string(n) + ".imp").c_str()));
      lon += 0.2;
    }
    return v;
  }
  bool Existe(const std::string& f) { return TFitxUtils::Verifica_Existencia_Archivo(dir.file(f).c_str()); }
  varno_test::TempDir dir;
  float ratio = 30;
};

TEST_F(ChartsAEcw, OwnRasterFormatIsWrittenBesideEachMapWhateverTheCase) {
  Vector<TStringNomFitx> v = Mapas({"a", "b"});
  // On the worker thread, as under the progress window.
  SetCallbackProcesosLentos(Ventana, Mensaje, nullptr);
  ASSERT_TRUE(Convierte_Charts(v, "rmap", "")) << (cajas.empty() ? "" : cajas[0].texto);
  EXPECT_TRUE(ofrecidos.empty()) << "no ratio for other formats";
  for (const char* f : {"a.RMAP", "b.RMAP"}) {
    ASSERT_TRUE(Existe(f)) << f;
    TMapa m(nullptr);
    DString e;
    EXPECT_TRUE(m.LeeEx(TStringNomFitx(dir.file(f).c_str()), e, nullptr, true, nullptr)) << f << " " << e.c_str();
  }
  EXPECT_TRUE(cajas.empty());

  // A map that cannot be read stops the run with its text; the maps before it stay done.
  Vector<TStringNomFitx> w = Mapas({"c"});
  w.Anyade(TStringNomFitx(dir.file("none.imp").c_str()));
  w.Anyade(TStringNomFitx(Mapas({"d"})[0]));
  EXPECT_FALSE(Convierte_Charts(w, "RMAP", ""));
  EXPECT_TRUE(Existe("c.RMAP"));
  EXPECT_FALSE(Existe("d.RMAP"));
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].flags, 16);
  EXPECT_NE(cajas[0].texto.find("none.imp"), std::string::npos) << cajas[0].texto;
}

TEST_F(ChartsAEcw, EcwRatioIsAskedKeptAndNothingClaimsToBeWritten) {
  Vector<TStringNomFitx> v = Mapas({"a"});
  Config.mapa.ECW_Compresion = 30.0f;
  // Cancelled: nothing converted, the setting stays.
  EXPECT_FALSE(Convierte_Charts(v, "ecw", ""));
  ASSERT_EQ(ofrecidos.size(), 1u);
  EXPECT_EQ(ofrecidos[0], "30");
  EXPECT_FLOAT_EQ(Config.mapa.ECW_Compresion.Get(), 30.0f);
  EXPECT_TRUE(cajas.empty());

  // Decimals are kept and offered as the whole number next time; no ECW file is written, so
  // the run fails with its reason.
  respuesta = "25.5";
  EXPECT_FALSE(Convierte_Charts(v, "ECW", ""));
  EXPECT_FLOAT_EQ(Config.mapa.ECW_Compresion.Get(), 25.5f);
  EXPECT_DOUBLE_EQ(Pregunta_Compresion(), 25.5);
  EXPECT_EQ(ofrecidos.back(), "25");
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].flags, 16);
  EXPECT_NE(cajas[0].texto.find("ECW files cannot be written"), std::string::npos) << cajas[0].texto;
  EXPECT_FALSE(Existe("a.ecw"));
  EXPECT_FALSE(Existe("a.ECW"));

  // A ratio that is not a positive number counts as a cancel.
  for (const char* malo : {"abc", "-3", "0", "12x"}) {
    respuesta = malo;
    EXPECT_EQ(Pregunta_Compresion(), -1) << malo;
    EXPECT_FLOAT_EQ(Config.mapa.ECW_Compresion.Get(), 25.5f) << malo;
  }

  // An empty list runs and answers true, whatever the target.
  respuesta = "10";
  Vector<TStringNomFitx> vacia(1, 4);
  cajas.clear();
  EXPECT_TRUE(Convierte_Charts(vacia, "ECW", ""));
  EXPECT_TRUE(Convierte_Charts(vacia, "rmap", ""));
  EXPECT_TRUE(cajas.empty());
  // A target without a writer fails too.
  EXPECT_FALSE(Convierte_Charts(v, "jpg", ""));
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_NE(cajas[0].texto.find("JPG files cannot be written"), std::string::npos) << cajas[0].texto;
}

}  // namespace
