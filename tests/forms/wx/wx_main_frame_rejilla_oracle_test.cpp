// The UTM grid from the real main window's menu, against cs2cs: over a track near 3.3 E,
// 42.2 N the grid command draws labelled 1 km lines, and the label at each crossing of the
// view's edge bands names the easting (or northing) that cs2cs gives for that pixel's ground
// position. Labels are recorded by a font callback measuring 7 x 11 pixels a character.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/vista/idc_gps.h"
#include "forms/wx/frame_2d.h"
#include "ventana_principal_prueba.h"

using namespace varno_test;

namespace {

// One text drawn on the view, kept with the rectangle it was given. The test takes the number in
// the text as the grid line's value and the rectangle's centre as the pixel to look up, so both
// sides of the comparison come from the same entry.
struct Etiqueta {
  std::string texto;
  TRectIG rect;
};
std::vector<Etiqueta> etiquetas;

// Keeps the text instead of drawing it. Nothing here empties the list, so it grows with every
// paint until the test clears it.
bool Graba(void*, IDC&, TColorIG, TColorIG*, DString& t, TRectIG& r, int, int, int, int) {
  etiquetas.push_back({t.c_str(), r});
  return true;
}
// A negative n means the length is counted from the string, a null string counting as empty:
// "525000" measures 42 x 11.
TSizeIG Mide(void*, const char* t, int n, int, int) {
  return TSizeIG(7 * (n < 0 ? (int)std::strlen(t ? t : "") : n), 11);
}

// Tells grid numbers from other texts by length and digits alone. Around this track an easting has
// six digits (525000) and a northing seven (4672000).
bool Solo_Cifras(const std::string& s) {
  if (s.size() < 6 || s.size() > 7) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

class RejillaVentana : public VentanaPrincipal {
 protected:
  EntornoConfig entorno;
  void SetUp() override {
    for (const char* t : {"cs2cs"})
      if (!HaveTool(t)) GTEST_SKIP() << t << " not installed";
    VentanaPrincipal::SetUp();
    // A skip in the base class only returns from that call, so it has to be checked before going
    // on.
    if (IsSkipped()) return;
    Enlaza_Servicios_Archivos_Documento();
  }
  void TearDown() override {
    VentanaPrincipal::TearDown();
    // Cleared after the window is torn down, so that later tests in this program don't go on
    // recording into this list.
    IDC::SetFontFunctionCallbacks(nullptr, nullptr, nullptr, nullptr);
    for (TboolConfig* b : {&Config.mapa.Pinta_Rejilla_UTM, &Config.mapa.Pinta_Labels_Rejilla_Proy}) b->ResetValor();
    Config.mapa.Escala_Rejilla_UTM.ResetValor();
    Config.coordenadas.Coordenadas_Sistema.ResetValor();
  }
};

}  // namespace

TEST_F(RejillaVentana, TheGridCommandLabelsTheLinesAsCs2csNamesTheirCrossings) {
  TempDir dir;
  const std::string gpx = dir.file("t.gpx");
  // The two points lie about 3.3 km apart northwards and 4.1 km eastwards, enough for several 1 km
  // lines each way.
  WriteFile(gpx,
            "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
            "<trk><name>T</name><trkseg><trkpt lat=\"42.19\" lon=\"3.28\"/><trkpt lat=\"42.22\" lon=\"3.33\"/>"
            "</trkseg></trk></gpx>\n");
  Config.coordenadas.Coordenadas_Sistema = 0;
  Config.mapa.Escala_Rejilla_UTM = 1.0f;
  Config.mapa.Pinta_Labels_Rejilla_Proy = true;
  // Starts off, so that only the menu command can account for the grid being on afterwards.
  Config.mapa.Pinta_Rejilla_UTM = false;
  TVisor_Escritorio& visor = *Escritorio_Visor(&marco->Visor());
  ASSERT_NE(visor.Abre_Archivo(gpx.c_str(), nullptr, "/nothread", true, -1), nullptr);
  Gira();
  IDC::SetFontFunctionCallbacks(Graba, Mide, nullptr, nullptr);
  etiquetas.clear();
  wxMenuBar* barra = marco->GetMenuBar();
  ASSERT_NE(barra, nullptr);
  ASSERT_NE(barra->FindItem(113), nullptr);
  wxCommandEvent e(wxEVT_MENU, 113);
  marco->ProcessWindowEvent(e);
  EXPECT_TRUE(Config.mapa.Pinta_Rejilla_UTM.Get());
  // The paint may come late on a loaded machine: repaint until the grid's numbers are drawn.
  auto cifras = [] {
    size_t n = 0;
    for (const Etiqueta& l : etiquetas) n += Solo_Cifras(l.texto);
    return n;
  };
  const auto plazo = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  do {
    // Emptied on each pass, so the labels left at the end all come from the last repaint and match
    // one state of the view.
    etiquetas.clear();
    marco->Panel()->Refresh();
    marco->Panel()->Update();
    Gira();
  } while (cifras() < 3 && std::chrono::steady_clock::now() < plazo);

  IDC_Varnoxis& v = *visor.vista;
  v.Calcula_Matrices();
  // Label centres back on the ground.
  std::vector<Etiqueta> numeros;
  std::string entrada;
  std::vector<vector2D> grados;
  for (const Etiqueta& l : etiquetas) {
    if (!Solo_Cifras(l.texto)) continue;
    // The same 7 x 11 cell that Mide reports: six digits are 42 wide, so the centre is 21 right
    // and 5 down from the corner.
    const int w = 7 * (int)l.texto.size(), h = 11;
    const TPointIG centro(l.rect.left + w / 2, l.rect.top + h / 2);
    TPuntoCoord c;
    // A label with no ground position is left out of all three lists, which keeps entry i of
    // numeros and grados in step with line i sent to cs2cs.
    if (!v.cvar_inv(centro, c)) continue;
    numeros.push_back(l);
    grados.push_back(vector2D(c.Lon(), c.Lat()));
    char linea[80];
    std::snprintf(linea, sizeof linea, "%.9f %.9f\n", c.Lon(), c.Lat());
    entrada += linea;
  }
  ASSERT_GE(numeros.size(), 3u) << etiquetas.size() << " texts drawn";
  // Zone 31 runs from 0 to 6 E, which holds the track. Longitude goes first in each input line, as
  // longlat expects.
  auto utm = RunNumbers("cs2cs -f %.3f +proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84", entrada);
  ASSERT_EQ(utm.size(), numeros.size());
  // Two pixels of ground, at the view's scale.
  const double tolerancia = 2.0 / v.Escala();
  int eastings = 0, northings = 0;
  for (size_t i = 0; i < numeros.size(); i++) {
    ASSERT_GE(utm[i].size(), 2u);
    const double valor = std::atof(numeros[i].texto.c_str());
    // Seven digits select the second cs2cs column, the northing; six select the first, the
    // easting.
    const bool norte = numeros[i].texto.size() == 7;
    const double cs2cs = norte ? utm[i][1] : utm[i][0];
    (norte ? northings : eastings)++;
    EXPECT_NEAR(cs2cs, valor, tolerancia) << numeros[i].texto << " at " << grados[i].x << "," << grados[i].y;
  }
  // Without these two checks, labels along one direction only would be enough to pass.
  EXPECT_GT(eastings, 0);
  EXPECT_GT(northings, 0);
}
