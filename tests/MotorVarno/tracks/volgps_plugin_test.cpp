// Tracks read through format plug-ins: points through the loader, the flight as IGC text, and
// records a faulty plug-in gets wrong.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/tracks/volgps.h"
#include "../mapas/plugins_prueba.h"
#include "igc_prueba.h"

namespace {

class TracksPlugIn : public PlugInsPrueba {
 protected:
  void SetUp() override {
    PlugInsPrueba::SetUp();
    Carga_Tabla_Datums();
  }
  bool Lee(TVolGPS& v, const std::string& contenido, const char* ext, DString& error) {
    const std::string n = dir_.file(std::string("vuelo.") + ext);
    varno_test::WriteFile(n, contenido);
    return v.LeeEx(TStringNomFitx(n.c_str()), error, nullptr, false, nullptr);
  }
};

TPuntoGrados Grados_Plugin(const TVolGPS& v, int i) {
  TPuntoGrados g;
  v.puntos[i].coord.A_Grados(g, 0);
  return g;
}

}  // namespace

TEST_F(TracksPlugIn, PointsThroughTheLoaderWithHeaderTexts) {
  ASSERT_EQ(Carga({"Test"}), "");
  TVolGPS v(nullptr);
  DString error;
  // Read_Data is there, so Read_Track (another track) is never asked.
  ASSERT_TRUE(Lee(v,
                  "H Morning|Over the ridge|Puig Sec|3\n"
                  "P 2.5 41.25 1200 1180 1773495907\n"
                  "P 2.5001 41.2502 1210 1190 1773495908\n"
                  "P 2.5002 41.2504 1220 1200 1773495909\n",
                  "tpt", error))
      << error.c_str();
  ASSERT_EQ(v.puntos.Numero(), 3);
  EXPECT_STREQ(v.nombre_corto.c_str(), "Morning");
  EXPECT_STREQ(v.descripcion.c_str(), "Over the ridge");
  EXPECT_STREQ(v.despegue.c_str(), "Puig Sec");
  EXPECT_NEAR(Grados_Plugin(v, 0).x, 2.5, 1e-6);
  EXPECT_NEAR(Grados_Plugin(v, 2).y, 41.2504, 1e-6);
  EXPECT_FLOAT_EQ(v.puntos[1].altura_gps, 1210);
  EXPECT_FLOAT_EQ(v.puntos[1].altura_baro, 1190);
  EXPECT_EQ(v.puntos[2].tiempo.segs, 1773495909);
  EXPECT_STREQ(v.nombre.c_str(), dir_.file("vuelo.tpt").c_str());
  EXPECT_TRUE(v.flags & FLAG_ELEM_GUARDAR_COMO);
}

TEST_F(TracksPlugIn, FlightAsIgcText) {
  ASSERT_EQ(Carga({"TestIGC"}), "");
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, igc_prueba::Vuelo_A_Mano(), "tig", error)) << error.c_str();
  ASSERT_EQ(v.puntos.Numero(), 4);
  EXPECT_EQ(v.puntos[0].tiempo.segs, igc_prueba::kPrimerFix);
  EXPECT_NEAR(Grados_Plugin(v, 0).y, 4 + 12.345 / 60, 1e-5);
  EXPECT_TRUE(v.flags & FLAG_ELEM_GUARDAR_COMO);
  // The plug-in's own failure text comes through.
  TVolGPS w(nullptr);
  EXPECT_FALSE(Lee(w, "", "tig", error));
  EXPECT_STREQ(error.c_str(), "empty track");
}

// Records that are not what they claim are dropped, an exception stays in the plug-in's call,
// a failure keeps its text; nothing of it brings the host down.
TEST_F(TracksPlugIn, FaultyRecordsNeverReachTheTrack) {
  ASSERT_EQ(Carga({"Test"}), "");
  struct Caso {
    const char* contenido;
    bool ok;
    int puntos;
    const char* error;
  } casos[] = {
      {"P 1 2 3 4 5\nB nan\nB size\nB header\nB loader\nP 1.1 2 3 4 6\n", true, 2, ""},
      {"H huge|c|s|2000000000\nP 1 2 3 4 5\n", true, 1, ""},
      {"P 1 2 3 4 5\nB throw\n", false, 1, "Exception in VarnoPlugIn_Read_Data"},
      {"P 1 2 3 4 5\nF disk on fire\n", false, 1, "disk on fire"},
  };
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    DString error;
    EXPECT_EQ(Lee(v, c.contenido, "tpt", error), c.ok) << c.contenido;
    EXPECT_EQ(v.puntos.Numero(), c.puntos) << c.contenido;
    EXPECT_STREQ(error.c_str(), c.error) << c.contenido;
  }
  // No plug-in for the extension any more: the dispatch's own text.
  ListaMapasPlugIn.Cierra();
  TVolGPS v(nullptr);
  DString error;
  EXPECT_FALSE(Lee(v, "P 1 2 3 4 5\n", "tpt", error));
  EXPECT_EQ(std::string(error.c_str()).rfind("Unknown file format opening track: ", 0), 0u);
  EXPECT_FALSE(v.Lee_Fugawi_KK(TStringNomFitx("a.FugawiKK"), error, nullptr));
  EXPECT_FALSE(v.Guarda_Export_Vectorial(TStringNomFitx("a.dxf"), error, nullptr));
}
