// Opening the map picture: options, missing files, remote names and layers; the bits per
// pixel without a picture; the transparency flags and the useful area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/pintar_prueba.h"
#include "support/TestSupport.h"
#include "support/PlugInsImagen.h"

namespace {

using pintar_prueba::Escribe_PNG;
using pintar_prueba::Mapa_Memoria;
using pintar_prueba::VistaUtm;

TEST(ChartImagen, OpeningThePictureFollowsOptionsAndReportsMissingFiles) {
  varno_test::Carga_PlugIns_Imagen();
  varno_test::TempDir dir;
  Escribe_PNG(dir.file("bien.png"), 30, 20);
  struct Caso {
    const char* bitmap;
    const char* opciones;
    bool ok;
    bool con_dib;
    const char* error;  // a part of the error text; null: none expected
  };
    const Caso casos[] = {
      {"bien.png", nullptr, true, true, nullptr},
      {"bien.png", " /noimage", true, false, nullptr},
      {"falta.png", nullptr, false, false, "falta.png"},
      {"no/hay.png", nullptr, false, false, "Error: Raster image file not found: no/hay.png (map mapa.imp)"},
      // Not a local file: handed to the reader all the same, whose error names the address.
      {"http://127.0.0.1:9/x.png", nullptr, false, false, "http://127.0.0.1:9/x.png "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bitmap);
    TMapa m(nullptr);
    m.nombre = dir.file("mapa.imp").c_str();
    m.Bitmap = c.bitmap;
    DString e;
    EXPECT_EQ(m.Crea__TDib(e, false, nullptr, c.opciones), c.ok) << e.c_str();
    EXPECT_EQ(m.Dib != nullptr, c.con_dib);
    if (c.error) EXPECT_NE(std::string(e.c_str()).find(c.error), std::string::npos) << e.c_str();
    if (c.con_dib) {
      EXPECT_EQ(m.Dib->Width(), 30);
      m.Verifica_Bits_Per_Pixel();
      EXPECT_EQ(m.BitsPerPixel, 24);
    }
  }
  // A missing file in a folder that exists reaches the reader: its error, not "not found".
  TMapa m(nullptr);
  m.nombre = dir.file("mapa.imp").c_str();
  m.Bitmap = "falta.png";
  DString e;
  EXPECT_FALSE(m.Crea__TDib(e, false, nullptr, nullptr));
  EXPECT_EQ(std::string(e.c_str()).find("Raster image file not found"), std::string::npos) << e.c_str();
  // "/novisible" hides the map once made.
  TMapa oculto(nullptr);
  oculto.nombre = dir.file("mapa.imp").c_str();
  oculto.Bitmap = "bien.png";
  EXPECT_TRUE(oculto.Crea__TDib(e, false, nullptr, " /novisible"));
  EXPECT_FALSE(oculto.flags & FLAG_ELEM_VISIBLE);
}

// A monitored reading paints the picture it reads (Dib2 is Dib); a reading as a slow process
// leaves Dib2 to the first painting.
TEST(ChartImagen, MonitoredAndSlowProcessReadings) {
  varno_test::TempDir dir;
  Escribe_PNG(dir.file("bien.png"), 30, 20);
  for (bool con_monitor : {true, false}) {
    TMapa m(nullptr);
    m.nombre = dir.file("mapa.imp").c_str();
    m.Bitmap = "bien.png";
    TMonitorProc monitor;
    DString e;
    ASSERT_TRUE(m.Lee_Raster(e, false, con_monitor ? &monitor : nullptr, nullptr)) << e.c_str();
    ASSERT_NE(m.Dib, nullptr);
    EXPECT_EQ(m.Dib2, con_monitor ? m.Dib : nullptr);
    EXPECT_EQ(m.Dib->Width(), 30);
  }
}

TEST(ChartImagen, BitsPerPixelWithoutPictureComeFromTheNameOrTheHeader) {
  varno_test::TempDir dir;
  Escribe_PNG(dir.file("cab.png"), 8, 8);
  struct Caso {
    const char* bitmap;
    int bits;
  };
  const Caso casos[] = {{"x.JPG", 24}, {"x.gif", 8}, {"cab.png", 24}, {"ninguno.png", 0}};
  for (const Caso& c : casos) {
    TMapa m(nullptr);
    m.nombre = dir.file("mapa.imp").c_str();
    m.Bitmap = c.bitmap;
    m.BitsPerPixel = 5;
    m.Verifica_Bits_Per_Pixel();
    EXPECT_EQ(m.BitsPerPixel, c.bits) << c.bitmap;
  }
}

TEST(ChartImagen, LayersBecomeAnEmptyMapOverTheirJointExtent) {
  varno_test::TempDir dir;
  Escribe_PNG(dir.file("capa.png"), 40, 30);
  TMapa m(nullptr);
  m.nombre = dir.file("varias.imp").c_str();
  m.SubMapas = new TVecSubMapas;
  for (int i = 0; i < 2; i++) {
    TMapa* capa = new TMapa(&m);
    Mapa_Memoria(*capa, dir.file("capa.imp").c_str());
    capa->Delete_Dib();
    capa->Bitmap = "capa.png";
    capa->BitmapWidth = 100;
    capa->BitmapHeight = 50;
    m.SubMapas->mapas.Anyade(*capa);
  }
  DString e;
  ASSERT_TRUE(m.Crea__TDib(e, false, nullptr, nullptr)) << e.c_str();
  // 10000 pixels the longer way, the proportions of the extent the other.
  EXPECT_EQ(std::max(m.BitmapWidth, m.BitmapHeight), 10000);
  EXPECT_FALSE(m.MapaVacio);
  for (int i = 0; i < 2; i++) EXPECT_NE(m.SubMapas->mapas[i].Dib, nullptr);
  // The map set draws the layers: the map itself draws nothing.
  VistaUtm v(500050, 4599975, 1);
  EXPECT_FALSE(m.Pinta(v, e, false, false, nullptr, false, nullptr, 0, 255));
  EXPECT_EQ(v.Cambiados(), 0);
}

TEST(ChartImagen, TransparencyFlagsAndUsefulArea) {
  struct Caso {
    int color, opacidad, bits;
    bool transparente;
  };
  const Caso casos[] = {{-1, 255, 24, false}, {-1, 200, 24, true}, {-1, 255, 32, true}, {0xFFFFFF, 255, 24, true}};
  for (const Caso& c : casos) {
    TMapa m(nullptr);
    m.TransparentColor = c.color;
    m.Opacidad = c.opacidad;
    m.Dib = new TDibIGformat;
    ASSERT_TRUE(m.Dib->Crea(4, -4, c.bits, 0, nullptr, false));
    DString e;
    EXPECT_TRUE(m.AplicaFiltros(e));
    EXPECT_EQ((bool)m.Transparente, c.transparente) << c.color << " " << c.opacidad << " " << c.bits;
    // Colour transparency works on pictures read in cells.
    if (c.color != -1) EXPECT_TRUE(m.Dib->EsDinamico());
  }
  TMapa m(nullptr);
  Mapa_Memoria(m, "/tmp/zona.imp");
  m.CreaPoligonoZonaUtil();
  ASSERT_EQ(m.ZonaUtil.Numero_Vertices(), 4);
  EXPECT_EQ(m.GetZonaUtil(false), nullptr);
  EXPECT_EQ(m.GetZonaUtil(true), &m.ZonaUtil);
}

}  // namespace
