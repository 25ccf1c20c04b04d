#pragma once
// A program folder with its "symbols" folder for the icon cache tests: icons drawn with
// ImageMagick, packs made with zip. The program folder is put back when the fixture ends.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "support/TestSupport.h"
#include "support/PlugInsImagen.h"

class IconosFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!varno_test::HaveTool("zip") || !varno_test::HaveTool("convert"))
      GTEST_SKIP() << "zip or ImageMagick not installed";
    varno_test::Carga_PlugIns_Imagen();
    viejo_exe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((dir_.path() + "/prog/varnoxis").c_str());
    Sh("mkdir -p '" + Simbolos() + "'");
  }
  void TearDown() override {
    if (!viejo_exe_.empty() || TStringNomFitx::Ret_Path_Exe().strlen())
      TStringNomFitx::Set_this_Path_Exe(viejo_exe_.empty() ? "" : (viejo_exe_ + "/x").c_str());
  }

  std::string Simbolos() const { return dir_.path() + "/prog/symbols"; }
  std::string S(const std::string& rel) const { return Simbolos() + "/" + rel; }

  static void Sh(const std::string& cmd) {
    varno_test::RunResult r = varno_test::Run(cmd + " >/dev/null 2>&1; echo $?");
    ASSERT_EQ(r.output, "0\n") << cmd;
  }
  // A 24-bit icon: a vertical gradient between two colours with a square of a third in its
  // top-left corner, so that turned rows or swapped channels show.
  static void Icono(const std::string& path, int w, int h, const char* de, const char* a,
                    const char* marca = "#10e060") {
    char geo[64];
    std::snprintf(geo, sizeof geo, "%dx%d", w, h);
    Sh(std::string("convert -size ") + geo + " gradient:'" + de + "-" + a + "' -fill '" + marca +
       "' -draw 'rectangle 0,0 3,2' -type TrueColor " + (EndsWith(path, ".bmp") ? "BMP3:" : "PNG24:") + "'" +
       path + "'");
  }
  // zip -j of the given files, in that order, from the folder.
  static void Zip(const std::string& zip, const std::string& carpeta, const std::string& ficheros) {
    Sh("cd '" + carpeta + "' && rm -f '" + zip + "' && zip -q -X '" + zip + "' " + ficheros);
  }
  static bool EndsWith(const std::string& s, const char* e) {
    std::string f(e);
    return s.size() >= f.size() && s.compare(s.size() - f.size(), f.size(), f) == 0;
  }

  varno_test::TempDir dir_;
  std::string viejo_exe_;
};
