// Maps saved as the own multi-level raster file: they reopen with the same pixels and
// calibration, saving onto their own file only rewrites the calibration, a copy keeps the
// pixels, and read-only, damaged or picture-less cases give their texts and change nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/pintar_prueba.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "support/TestSupport.h"

namespace {

// A calibrated 300 x 200 map whose picture in memory has a pattern of its own.
void Mapa_Con_Dibujo(TMapa& m, const std::string& nombre) {
  pintar_prueba::Mapa_Memoria(m, nombre.c_str());
  m.BitmapWidth = 300;
  m.BitmapHeight = 200;
  m.Puntos[1].x = 300;
  m.Puntos[2].y = 200;
  DString e;
  ASSERT_TRUE(m.Calcula_Proyecciones_Calibracion(e)) << e.c_str();
  ASSERT_TRUE(m.Crea_Matriz());
  ASSERT_TRUE(m.Dib->Crea(300, -200, 24, 0, nullptr, false));
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 300; x++) m.Dib->SetPixel(x, y, TColorIG((uint32_t)(x * 7 + y * 131072 + (x ^ y))), -1);
}

// The map opened from the file with its picture.
bool Abre(TMapa& m, const std::string& f, DString& e) {
  TMonitorProc monitor;
  return m.LeeEx(TStringNomFitx(f.c_str()), e, &monitor, false, nullptr) && m.LeeImagen(false, e, &monitor, nullptr);
}

void Mismos_Pixeles(TMapa& a, TMapa& b) {
  ASSERT_TRUE(a.Dib && b.Dib);
  TDibIG todo;
  TParamsSubTDib p;
  p.dib = &todo;
  ASSERT_TRUE(b.Dib->EsDinamico());
  ASSERT_TRUE(b.Dib->pVisorGrandesBitmaps->Lee_Zona_Ex(TRectIG(0, 0, 300, 200), TRectIG(0, 0, 300, 200), p));
  int distintos = 0;
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 300; x++) distintos += todo.GetPixel(x, y) != a.Dib->GetPixel(x, y);
  EXPECT_EQ(distintos, 0);
}

void Misma_Calibracion(TMapa& a, TMapa& b) {
  EXPECT_EQ(b.BitmapWidth, 300);
  EXPECT_EQ(b.BitmapHeight, 200);
  for (vector2D p : {vector2D(0, 0), vector2D(299, 0), vector2D(150, 199)}) {
    TPuntoCoord ca, cb;
    ASSERT_TRUE(a.bitmap_a_Coord(p, ca, -1));
    ASSERT_TRUE(b.bitmap_a_Coord(p, cb, -1));
    EXPECT_NEAR(ca.Lat(), cb.Lat(), 1e-9);
    EXPECT_NEAR(ca.Lon(), cb.Lon(), 1e-9);
  }
}

struct ChartRmap : ::testing::Test {
  void SetUp() override { Enlaza_Formato_Varnoxis(); }
  varno_test::TempDir dir;
};

TEST_F(ChartRmap, ARasterMapSavedAsRmapReopensWithItsPixelsAndCalibration) {
  TMapa m(nullptr);
  Mapa_Con_Dibujo(m, dir.file("mapa.imp"));
  std::string f = dir.file("mapa.rmap");
  DString e;
  TMonitorProc monitor;
  ASSERT_TRUE(m.GuardaComo_RMAP(TStringNomFitx(f.c_str()), e, &monitor, -1, -1, nullptr)) << e.c_str();
  EXPECT_STREQ(m.nombre.c_str(), f.c_str());

  TMapa r(nullptr);
  ASSERT_TRUE(Abre(r, f, e)) << e.c_str();
  EXPECT_STREQ(r.nombre.c_str(), f.c_str());
  EXPECT_STREQ(r.Bitmap.c_str(), f.c_str());
  Misma_Calibracion(m, r);
  Mismos_Pixeles(m, r);

  // Saved again under a new name from its own file: a copy with the same picture.
  std::string g = dir.file("copia.RMAP");
  ASSERT_TRUE(r.GuardaComo_RMAP(TStringNomFitx(g.c_str()), e, &monitor, -1, -1, nullptr)) << e.c_str();
  EXPECT_STREQ(r.nombre.c_str(), g.c_str());
  TMapa c(nullptr);
  ASSERT_TRUE(Abre(c, g, e)) << e.c_str();
  Misma_Calibracion(m, c);
  Mismos_Pixeles(m, c);
}

TEST_F(ChartRmap, SavingOntoItsOwnFileOnlyRewritesTheCalibration) {
  TMapa m(nullptr);
  Mapa_Con_Dibujo(m, dir.file("mapa.imp"));
  std::string f = dir.file("mapa.rmap");
  DString e;
  ASSERT_TRUE(m.GuardaComo_RMAP(TStringNomFitx(f.c_str()), e, nullptr, -1, -1, nullptr)) << e.c_str();
  const std::string antes = varno_test::ReadFile(f);

  TMapa r(nullptr);
  ASSERT_TRUE(Abre(r, f, e)) << e.c_str();
  r.Description = "moved";
  r.Puntos[0].coordenadas = pintar_prueba::Punto_Utm("31T", 500010, 4600000);
  ASSERT_TRUE(r.Calcula_Proyecciones_Calibracion(e) && r.Crea_Matriz());
  ASSERT_TRUE(r.GuardaComo_RMAP(TStringNomFitx(f.c_str()), e, nullptr, -1, -1, nullptr)) << e.c_str();
  const std::string despues = varno_test::ReadFile(f);
  // Header up to the extra text's fields, index and tiles are the same bytes.
  uint64_t fin = 0;
  for (int i = 0; i < 8; i++) fin |= (uint64_t)(uint8_t)antes[56 + i] << (8 * i);
  ASSERT_GE(despues.size(), fin);
  EXPECT_EQ(despues.substr(0, 40), antes.substr(0, 40));
  EXPECT_EQ(despues.substr(56, fin - 56), antes.substr(56, fin - 56));

  TMapa n(nullptr);
  ASSERT_TRUE(Abre(n, f, e)) << e.c_str();
  EXPECT_STREQ(n.Description.c_str(), "moved");
  Misma_Calibracion(r, n);
  Mismos_Pixeles(m, n);

  // Read-only: refused with the text, file and name as they were.
  ASSERT_EQ(chmod(f.c_str(), 0444), 0);
  n.Description = "again";
  n.nombre = dir.file("otro.imp").c_str();
  EXPECT_FALSE(n.GuardaComo_RMAP(TStringNomFitx(f.c_str()), e, nullptr, -1, -1, nullptr));
  EXPECT_STREQ(e.c_str(), "Cannot save map, it is read-only");
  EXPECT_STREQ(n.nombre.c_str(), dir.file("otro.imp").c_str());
  EXPECT_EQ(varno_test::ReadFile(f), despues);
  chmod(f.c_str(), 0644);
}

TEST_F(ChartRmap, MissingPicturesAndDamagedFilesGiveTheirTexts) {
  DString e;
  TMapa sin(nullptr);
  sin.nombre = dir.file("x.imp").c_str();
  EXPECT_FALSE(sin.GuardaComo_RMAP(TStringNomFitx(dir.file("x.rmap").c_str()), e, nullptr, -1, -1, nullptr));
  EXPECT_STREQ(e.c_str(), "Error, no dib for MMAP");
  EXPECT_STREQ(sin.nombre.c_str(), dir.file("x.imp").c_str());

  // A picture without calibration text, a damaged file, a missing one.
  TDibIGformat d;
  ASSERT_TRUE(d.Crea(10, -10, 24, 0, nullptr, false));
  d.SetAllPixels(TColorIG(0x123456));
  std::string f = dir.file("sin.rmap");
  ASSERT_TRUE(TVisorVarnoxisFormat::Crea(d, TStringNomFitx(f.c_str()), e, nullptr, nullptr, nullptr, -1));
  struct Caso {
    std::string fichero;
    const char* texto;
  };
  std::string roto = dir.file("roto.rtmap");
  varno_test::WriteFile(roto, varno_test::ReadFile(f).substr(0, 70));
  const Caso casos[] = {{f, "This image has no exta data section"},
                        {roto, "not a valid RMAP file"},
                        {dir.file("falta.rmap"), "File not found"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    TMapa m(nullptr);
    e = "";
    EXPECT_FALSE(m.LeeEx(TStringNomFitx(c.fichero.c_str()), e, nullptr, false, nullptr));
    EXPECT_NE(std::string(e.c_str()).find(c.texto), std::string::npos) << e.c_str();
  }
}

}  // namespace
