#pragma once
// The calibration panel in the real main window, over a 1000 x 800 PNG whose pixels name their
// own column and row (made with convert): the steps the calibration tests share.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checklst.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "EntornoWx.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/idc_gps.h"
#include "Protocolos_GPS/registra_gps.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "RatonPrueba.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Calibrar_Inferior.h"
#include "forms/wx/Unit_Frame_Calibrar_Inferior.h"
#include "forms/wx/Unit_Frame_Calibrar_Punto.h"
#include "forms/wx/Unit_Frame_Coordenadas.h"
#include "forms/wx/Unit_Form_Seleccion_Baliza.h"
#include "forms/wx/Unit_Frame_Proyecciones.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_toolbar_varno.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_PageControl.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace calibracion_prueba {

inline bool Existe(const std::string& f) { return std::ifstream(f).good(); }

using varno_test::Gira;

struct Cajas {
  std::vector<std::string> textos;
  int respuesta = 6;
  static int Responde(void* c, const char* texto, const char*, int flags) {
    auto* y = static_cast<Cajas*>(c);
    y->textos.push_back(std::string(texto ? texto : "") + "|" + std::to_string(flags));
    return y->respuesta;
  }
  bool Vio(const char* seccion, int n, int flags) const {
    const std::string t = std::string(Texto_Idioma(seccion, n).c_str()) + "|" + std::to_string(flags);
    for (const std::string& s : textos)
      if (s == t) return true;
    return false;
  }
};

// The save dialog takes the name it proposes.
inline int Acepta_Nombre(void*, TOpenFileNameVarno& p) {
  p.aceptado = true;
  return 1;
}

// The layout warnings of the run (a control or handler a frame names that its layout lacks).
inline std::vector<std::string>& Avisos_Layout() {
  static std::vector<std::string> v;
  return v;
}
inline void Recoge_Aviso(void*, int codigo, const char* texto, int) {
  if (codigo == 31001) Avisos_Layout().push_back(texto ? texto : "");
}

inline int Rechaza_Nombre(void*, TOpenFileNameVarno& p) {
  p.aceptado = false;
  return 0;
}

// Each pixel names itself: red the column's low byte, blue the row's, green their high bits.
inline void Escribe_Imagen(const std::string& ppm, int w, int h) {
  std::ofstream f(ppm, std::ios::binary);
  f << "P6\n" << w << " " << h << "\n255\n";
  std::string fila(3 * w, '\0');
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      fila[3 * x] = (char)(x & 0xFF);
      fila[3 * x + 1] = (char)((x >> 8) | ((y >> 8) << 4));
      fila[3 * x + 2] = (char)(y & 0xFF);
    }
    f << fila;
  }
}

struct Gcp {
  const char *px, *py, *e, *n;
};
const Gcp kPuntos[3] = {{"50", "60", "430000", "4590000"},
                        {"950", "80", "439000", "4589900"},
                        {"500", "750", "434800", "4583100"}};

class CalibracionPanel : public ::testing::Test {
 protected:
  // The main log names its file when first written: the calibration may be the first to write
  // in the run, and must not leave it in a folder that goes with the test.
  static void SetUpTestSuite() {
    static varno_test::TempDir* carpeta = new varno_test::TempDir;
    const std::string antes = TStringNomFitx::Ret_Path_AppData().c_str();
    TStringNomFitx::Set_this_Path_de_AppData(carpeta->path().c_str());
    if (RegistraGPS) RegistraGPS->Reg("calibration panel tests");
    TStringNomFitx::Set_this_Path_de_AppData(antes.c_str());
  }
  void SetUp() override {
    VARNO_REQUIRE_WX();
    VARNO_REQUIRE_TOOL("convert");
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Iconos_Skin_Cache();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Config.vistas.View_Tree = false;
    // The picture is made once for the suite; each test calibrates its own copy.
    static const std::string original = [] {
      static varno_test::TempDir carpeta;
      const std::string ppm = carpeta.file("mapa.ppm"), png = carpeta.file("mapa.png");
      Escribe_Imagen(ppm, 1000, 800);
      return varno_test::Run("convert '" + ppm + "' '" + png + "'").status == 0 ? png : std::string();
    }();
    ASSERT_FALSE(original.empty()) << "convert failed";
    png = dir.file("mapa.png");
    {
      std::ifstream de(original, std::ios::binary);
      std::ofstream a(png, std::ios::binary);
      a << de.rdbuf();
    }
    ASSERT_TRUE(Existe(png));
    errores_antes = TFrame_2D::Errores_Pintado();
    marco = new MyFrame();
    marco->SetSize(1000, 700);
    marco->Show();
    Gira();
    g = marco->Gestor();
    Application_MessageBox_Guion(&Cajas::Responde, &cajas);
    NomArchivos_SetCallbackFileOpen(Acepta_Nombre, nullptr);
    Avisos_Layout().clear();
    CallbackWarningsVarnoxis.Reinicia();
    CallbackWarningsVarnoxis.Instala(Recoge_Aviso, nullptr);
    ASSERT_TRUE(visor_prueba::Calibrar_Mapa(*Visor_Varnoxis(&marco->Visor()), TStringNomFitx(png.c_str())));
    Gira();
    panel = g->Busca<TCFrame_Calibrar_Inferior>();
    ASSERT_NE(panel, nullptr);
    frame = dynamic_cast<TFrame_Calibrar_Inferior*>(panel->Frame());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(panel->Num_Frames_Punto(), 2) << "a new picture starts with two empty points";
  }
  void TearDown() override {
    EXPECT_EQ(TFrame_2D::Errores_Pintado(), errores_antes) << "no paint of the calibration throws";
    // An open panel asks before the window goes: the script still answers.
    cajas.respuesta = 6;
    if (marco) marco->Destroy();
    Gira(3);
    NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
    Application_MessageBox_Guion(nullptr, nullptr);
    CallbackWarningsVarnoxis.Instala(nullptr, nullptr);
    std::string avisos;
    for (const std::string& a : Avisos_Layout()) avisos += a + "\n";
    EXPECT_TRUE(Avisos_Layout().empty()) << "the panel's layouts bind every control and handler:\n" << avisos;
    Config.vistas.View_Tree.ResetValor();
  }

  // The projection page: UTM zone 31, then on to the first point page.
  void Proyeccion_UTM31() {
    ASSERT_EQ(panel->Pagina_Actual(), 0);
    TFrame_Proyecciones* p = frame->Frame_Proyecciones;
    ASSERT_NE(p, nullptr);
    p->ComboBoxProyecciones->Selecciona(ListaProyecciones->PosVec_EProyeccion(PROY_UTM));
    // The choice rebuilds the parameter rows: the zone is typed in the new ones.
    wxCommandEvent cambio(wxEVT_COMBOBOX, p->ComboBoxProyecciones->GetId());
    cambio.SetEventObject(p->ComboBoxProyecciones);
    p->ComboBoxProyecciones->GetEventHandler()->ProcessEvent(cambio);
    ASSERT_NE(p->EditZona, nullptr);
    p->EditZona->ChangeValue("31T");
    panel->BotSiguienteClick();
    panel->BotSiguienteClick();
    std::string vistos;
    for (const std::string& t : cajas.textos) vistos += t + "\n";
    ASSERT_EQ(panel->Pagina_Actual(), 2) << vistos;
  }
  TFrame_Calibrar_Punto& Punto(int i) { return *dynamic_cast<TFrame_Calibrar_Punto*>(panel->Frame_Punto(i)); }
  void Teclea(int i, const char* px, const char* py, const char* e, const char* n) {
    TFrame_Calibrar_Punto& f = Punto(i);
    f.EditX->ChangeValue(px);
    f.EditY->ChangeValue(py);
    TFrame_Coordenadas& c = *f.Frame_Coordenadas;
    // UTM chosen as the user does: the frame redisplays in it.
    c.ComboBoxSistema->Selecciona(c.Item_Sistema(PROY_UTM));
    wxCommandEvent sistema(wxEVT_COMBOBOX, c.ComboBoxSistema->GetId());
    sistema.SetEventObject(c.ComboBoxSistema);
    c.ComboBoxSistema->GetEventHandler()->ProcessEvent(sistema);
    c.EditZona->ChangeValue("31T");
    c.EditX->ChangeValue(e);
    c.EditY->ChangeValue(n);
  }
  // Both points typed and the third page made (and shown).
  void Dos_Puntos_Y_Tercera_Pagina() {
    Proyeccion_UTM31();
    for (int i = 0; i < 2; i++) {
      Teclea(i, kPuntos[i].px, kPuntos[i].py, kPuntos[i].e, kPuntos[i].n);
      panel->BotSiguienteClick();
    }
    ASSERT_EQ(panel->Num_Frames_Punto(), 3);
    ASSERT_EQ(panel->Pagina_Actual(), 4);
  }
  std::string Pestanya(int i) { return frame->PageControl_Calibrar->GetPageText(i).ToStdString(); }

  TMapa* Mapa() { return panel ? panel->Mapa() : nullptr; }
  TPaintBox* Caja() { return marco->Panel()->Caja(); }
  // The picture pixel the map window shows at p, by its colour; false where the shown colour
  // is a blend (the nine pixels around p must name neighbouring pixels).
  bool Pixel_Mostrado(const TPointIG& p, int& ix, int& iy) {
    Caja()->PintaAhora();
    TDibIG b;
    if (!visor_prueba::Vista_Ventana(marco->Visor()).SavePaintDBuffer(b, true)) return false;
    auto Lee = [&](int x, int y, int& cx, int& cy) {
      const uint32_t c = (uint32_t)b.GetPixel(x, y) & 0xFFFFFF;
      const int r = c & 0xFF, gg = (c >> 8) & 0xFF, bb = (c >> 16) & 0xFF;
      cx = r | ((gg & 0x0F) << 8);
      cy = bb | ((gg >> 4) << 8);
    };
    Lee(p.x, p.y, ix, iy);
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++) {
        int cx, cy;
        Lee(p.x + dx, p.y + dy, cx, cy);
        if (std::abs(cx - ix) > 2 || std::abs(cy - iy) > 2) return false;
      }
    return ix >= 0 && ix < 1000 && iy >= 0 && iy < 800;
  }
  // A screen point near the middle of the map window that shows an unblended pixel.
  TPointIG Punto_Limpio(int& ix, int& iy) {
    const wxSize s = Caja()->GetClientSize();
    for (int k = 0; k < 60; k++) {
      const TPointIG p(s.x / 2 + 7 * k, s.y / 2 + 3 * k);
      if (Pixel_Mostrado(p, ix, iy)) return p;
    }
    ADD_FAILURE() << "no clean pixel shown";
    return TPointIG(s.x / 2, s.y / 2);
  }
  // The map magnified so that one picture pixel covers several screen pixels.
  void Acerca() {
    IDC_Varnoxis& v = visor_prueba::Vista_Ventana(marco->Visor());
    v.ZoomProp(0.2f, nullptr, false);
    Escritorio_Visor(&marco->Visor())->Invalidate(&InvTodo);
    Gira();
  }

  varno_test::EntornoConfig entorno;
  varno_test::TempDir dir;
  std::string png;
  MyFrame* marco = nullptr;
  TGestorFormsPpal* g = nullptr;
  TCFrame_Calibrar_Inferior* panel = nullptr;
  TFrame_Calibrar_Inferior* frame = nullptr;
  Cajas cajas;
  int errores_antes = 0;
};

}  // namespace calibracion_prueba
