// The sub-track window from its layout: the viewer's command shows the values of the marked
// stretch of each track beside the map, and a list of tracks is shown whole, one column each,
// until the window is closed.
#include "forms/wx/Unit_Form_Propiedades_Subtrack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntornoWx.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "forms/wx/Unit_Frame_Lista_Propiedades.h"
#include "support/TestSupport.h"
#include "../../MotorVarno/config/modos_prueba.h"
#include "MotorVarno/elementos/campos_vuelo.h"

namespace {

const double kT0 = 1.7e9;

// Points 100 m apart going north, one a minute.
TVolGPS* Recta(const char* nombre, int n) {
  TVolGPS* t = volgps_prueba::Crea(nullptr);
  volgps_prueba::nombre(*t) = TStringNomFitx(nombre);
  for (int i = 0; i < n; i++) {
    TPuntVol q;
    q.coord = vista_prueba::Utm(430000, 4580000 + 100 * i);
    q.tiempo.segs = kT0 + 60 * i;
    volgps_prueba::Anyade_Punto_cp(*t, q);
  }
  volgps_prueba::Recalculate(*t, true, false);
  return t;
}

// A line of the window's text: the field's name, then a value per track.
std::string Fila(TEnumCampo campo, std::vector<std::string> valores) {
  DString n;
  Nombre_Campo(campo, n, 0);
  std::string t = n.c_str();
  for (const std::string& v : valores) t += "\t" + v;
  return t + "\n";
}

struct FormSubtrack : ::testing::Test {
  std::string exe;
  // The document's lines go to a log of the test's own, so the program's main log is not
  // opened here before the suites that check it.
  varno_test::TempDir carpeta;
  std::string fichero = carpeta.file("subtrack.log");
  TRegistra log{fichero.c_str(), true, true};
  TRegistra* antes = TRegistra::Comun();
  void SetUp() override {
    TRegistra::SetComun(&log);
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  }
  void TearDown() override {
    TForm::Vacia_Resultados_Modales();
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
    TRegistra::SetComun(antes);
  }
};

TEST_F(FormSubtrack, TheAnalysisCommandShowsTheMarkedStretchOfEachTrack) {
  VARNO_REQUIRE_WX();
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  TEnlacesVisor::Enlaza_Dialogo_Subtrack(Activa_Form_Propiedades_Subtrack, Ejecuta_Form_Propiedades_Subtrack);
  ASSERT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*Recta("/tmp/norte.TRK", 8))));
  // Nothing marked yet: the window says so.
  visor.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Subtrak_Analisis, nullptr, false, "", -1);
  TForm_Propiedades_Subtrack& f = Form_Propiedades_Subtrack();
  EXPECT_TRUE(f.IsShown());
  EXPECT_EQ(std::string(f.Texto().c_str()), "No track has a marked stretch.");
  // Minutes 2 to 5: four points, 300 m in three minutes.
  visor.intervalo_subtrack.inicio = kT0 + 120;
  visor.intervalo_subtrack.fin = kT0 + 300;
  visor.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Subtrak_Analisis, nullptr, false, "", -1);
  const std::string t = f.Texto().c_str();
  // One track: no numbers and no name row.
  EXPECT_EQ(t.find(Fila(133, {"norte.TRK"})), std::string::npos) << t;
  for (const std::string& fila : {Fila(116, {"4"}), Fila(112, {"0.300 km"}), Fila(108, {"00:03:00"}),
                                  Fila(127, {"6 km/h"})})
    EXPECT_NE(t.find(fila), std::string::npos) << fila << "\n" << t;
  f.Hide();
  TEnlacesVisor::Enlaza_Dialogo_Subtrack(nullptr, nullptr);
  visor.SetDatos(nullptr);
}

TEST_F(FormSubtrack, AListOfTracksIsShownWholeUntilClosed) {
  VARNO_REQUIRE_WX();
  auto lista_propio = volgps_prueba::Nueva_Lista(0, 4, true);
  VectorP<TVolGPS>& lista = *lista_propio;
  lista.Anyade(*Recta("/tmp/a.TRK", 3));
  lista.Anyade(*Recta("/tmp/b.TRK", 5));
  std::string visto;
  TForm::Encola_Resultado_Modal(1, [&](TForm& f) { visto = static_cast<TForm_Propiedades_Subtrack&>(f).Texto().c_str(); });
  Form_Propiedades_Subtrack().Ejecuta(lista);
  EXPECT_EQ(TForm::Resultados_Modales_Pendientes(), 0);
  // The numbered columns, the names first, then the fields.
  EXPECT_EQ(visto.rfind("\t1\t2\n" + Fila(133, {"a.TRK", "b.TRK"}) + Fila(116, {"3", "5"}), 0), 0u) << visto;
  EXPECT_NE(visto.find(Fila(112, {"0.200 km", "0.401 km"})), std::string::npos) << visto;
  EXPECT_EQ(lista.Numero(), 2);  // the caller's still
}

// The table as a web page, as xmllint's HTML parser reads it: well formed with names that
// need escaping, the track's name row first only with two tracks or more.
TEST_F(FormSubtrack, TheWebPageReadsAsHtmlWithTheNameRowOnlyForSeveralTracks) {
  VARNO_REQUIRE_WX();
  if (!varno_test::HaveTool("xmllint")) GTEST_SKIP() << "xmllint missing";
  DString nombre;
  Nombre_Campo(133, nombre, 0);
  for (int n : {1, 2, 3}) {
    auto lista_propio = volgps_prueba::Nueva_Lista(0, 4, true);
    VectorP<TVolGPS>& lista = *lista_propio;
    for (int i = 0; i < n; i++) lista.Anyade(*Recta(i ? "/tmp/b.TRK" : "/tmp/a<&\"'>.TRK", 3 + i));
    TForm_Propiedades_Subtrack& f = Form_Propiedades_Subtrack();
    std::string html;
    TForm::Encola_Resultado_Modal(1, [&](TForm&) {
      TStringNomFitx fichero(carpeta.file("tabla" + std::to_string(n) + ".html").c_str());
      ASSERT_TRUE(f.Lista()->Guarda_WEB(fichero, false));
      html = fichero.c_str();
    });
    f.Ejecuta(lista);
    ASSERT_FALSE(html.empty());
    const auto lint = varno_test::Run("xmllint --html --noout '" + html + "' 2>&1");
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output, "") << "no parser complaint";
    // The first row below the numbered header.
    auto Celda = [&](int columna) {
      std::string t = varno_test::Run("xmllint --html --xpath 'string((//tr[td])[2]/td[" + std::to_string(columna) +
                                      "])' '" + html + "'")
                          .output;
      while (!t.empty() && t.back() == '\n') t.pop_back();
      if (t.rfind("\xC2\xA0", 0) == 0) t.erase(0, 2);  // the page's cells open with a space
      return t;
    };
    // The name, escaped on the page and read back, stands only in the name row.
    EXPECT_EQ(Celda(2) == "a<&\"'>.TRK", n >= 2) << n << ": " << Celda(2);
    if (n >= 2) EXPECT_EQ(Celda(1), nombre.c_str());
  }
}

TEST(CamposSubtrack, TheNameComesFirstForSeveralTracksThenTheFieldsOfTheMode) {
  struct Caso {
    int tracks;
    bool aire;
    bool nombre;
  };
  const Caso casos[] = {{1, false, false}, {2, false, true}, {1, true, false}, {3, true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tracks * 10 + c.aire);
    Modos modos(c.aire, false);
    TCampos campos;
    Campos_Propiedades_Subtrack(campos, c.tracks);
    ASSERT_GT(campos.Numero(), 1);
    EXPECT_EQ(campos[0].campo == 133, c.nombre);
    EXPECT_EQ(campos.Busca(CAMPOVOL_nombre_fichero) >= 0, c.nombre);
    EXPECT_GE(campos.Busca(CAMPOVOL_desnivel), 0);
    EXPECT_EQ(campos.Busca(CAMPOTRAMO_fineza_recta) >= 0, c.aire) << "the flight's own fields";
    EXPECT_EQ(campos.Busca(CAMPOTRAMO_pendiente) >= 0, !c.aire) << "the land journey's own fields";
    EXPECT_GE(campos.Busca(CAMPOVOL_numero_puntos), 0);
  }
  Enlaza_Modo_Uso_Aire(nullptr);
}

}  // namespace
