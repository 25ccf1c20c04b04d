// The texts outside the map: the window title, the height-exaggeration slider and the field
// line of the status bar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

// These tests join a viewer and a document in a fresh fixture, set what the viewer reads, and
// compare the window title, slider label or field line it gives back. The viewer's subclass only
// counts refresh requests, so a test can tell a change from a move that changes nothing. Developer
// mode and Config outlive each fixture, so the tests that alter them put them back at the end.
// Expected words are looked up in the language dictionary where it has them, because the viewer
// may find them there too.
struct VisorContado_Varnoxis_estado : TVisor_Varnoxis {
  VisorContado_Varnoxis_estado() = default;
  int checks = 0;
  void Actu_Checks_Global() override { checks++; }
};

// The viewer is declared before the document because the document's initializer takes its address.
struct Entorno_Varnoxis_estado {
  VisorContado_Varnoxis_estado visor;
  TDatos_Varnoxis datos{&visor};
  std::string panel = "?";
  Entorno_Varnoxis_estado() {
    visor.SetDatos(&datos);
    visor.status_bar = this;
    // The bar handle is the fixture itself, so the callback casts it back to reach panel. Only
    // item 0 is kept, and the initial "?" shows when nothing was written.
    visor.fn_SetStatusBarText = [](void* bar, int item, const char* t) {
      if (item == 0) static_cast<Entorno_Varnoxis_estado*>(bar)->panel = t;
    };
  }
  // The document is declared last and so destroyed first; unlinking it here keeps the viewer from
  // holding a pointer to a dead object.
  ~Entorno_Varnoxis_estado() { visor.SetDatos(nullptr); }
  std::string Titulo() {
    DString t;
    visor.GetTituloVarno(t);
    return t.c_str();
  }
};

// Answers fields 5001 and 5002 at a point: the first with a value, the second leaving the
// placeholder in place.
struct Puntos : TElementoGPS {
  Puntos() : TElementoGPS(TIPO_OBJ_TRACK, nullptr) {}
  // Stays -1 until a field is asked for, then holds the last point index received.
  int punto_pedido = -1;
  bool Retorna_Val_Campo_Punto(TEnumCampo c, int punto, TValCampo& v, TParamsRetValCampo&) override {
    punto_pedido = punto;
    if (c == 5001) v.texto = "P";
    return c == 5001 || c == 5002;
  }
};

}  // namespace

// A language text as the run's dictionary has it (earlier tests may have loaded one).
std::string Texto(const char* seccion, int n, const char* defecto) {
  DString t = Texto_Idioma(seccion, n);
  return t.strlen() && std::strcmp(t.c_str(), "_???_") != 0 ? t.c_str() : defecto;
}

TEST(VisorVarnoxisEstado, TheTitleNamesWhatIsLoaded) {
  DString version;
  GetSWVersion(version);
  const std::string programa = Texto("DirizAVE", 1, "Varnoxis"), mapa = " " + Texto("Mapas", 10, "Map") + " ",
                    calibrando = " " + Texto("Mapas", 48, "Calibrating") + " ";
  struct Caso {
    bool desarrollador;
    int mapas;
    bool balizas;
    int estado;
    std::string titulo;
  } const casos[] = {
      {false, 0, false, 0, programa},
      {true, 0, false, 0, programa + " (" + version.c_str() + ")"},
      // Two maps and no waypoints: the primary map's name only.
      {false, 2, false, 0, programa + mapa + "New Veltaro.imp"},
      {false, 1, false, 1, programa + calibrando + "New Veltaro.imp" + mapa + "New Veltaro.imp"},
      // Calibrating without a map says nothing of it.
      {false, 0, false, 1, programa},
      {false, 0, true, 0, programa + " " + Texto("Balizas", 59, "Waypoints") + ":  puntos.wpt"},
  };
  // The track opened last names the document, before any waypoint file.
  {
    Entorno_Varnoxis_estado e;
    TBalizas* b = new TBalizas(nullptr);
    b->nombre = "/datos/puntos.wpt";
    ASSERT_TRUE(e.datos.Anyade_Objeto(*b));
    // The waypoint file was filed first and uno.trk before dos.gpx, yet only dos.gpx is expected,
    // without its directory.
    for (const char* n : {"/datos/uno.trk", "/datos/dos.gpx"}) {
      TVolGPS* t = volgps_prueba::Crea(nullptr);
      volgps_prueba::nombre(*t) = n;
      ASSERT_TRUE(e.datos.Anyade_Objeto(volgps_prueba::Elem(*t)));
    }
    EXPECT_EQ(e.Titulo(), programa + " " + Texto("Menu", 42, "Tracks") + ":  dos.gpx");
  }
  for (const Caso& c : casos) {
    // A new fixture for each case keeps maps and waypoints from adding up.
    Entorno_Varnoxis_estado e;
    Set_Modo_Desarrollador(c.desarrollador);
    for (int i = 0; i < c.mapas; i++) e.datos.charts.Crea_Veltaroa();
    if (c.balizas) {
      TBalizas* b = new TBalizas(nullptr);
      b->nombre = "/datos/puntos.wpt";
      ASSERT_TRUE(e.datos.Anyade_Objeto(*b));
    }
    e.visor.estado = c.estado;
    EXPECT_EQ(e.Titulo(), c.titulo);
    e.visor.estado = 0;
  }
  Set_Modo_Desarrollador(false);
}

TEST(VisorVarnoxisEstado, TheHeightSliderStepsThroughOneAndAHalf) {
  const float antes = Config.vista3d.Z_Proportion.Get();
  // Above 1.5 the position is the whole part of the value: 2.7 gives position 2 and the label
  // "2x".
  struct Caso {
    float valor;
    float posicion;
    const char* rotulo;
  } const casos[] = {{1.0f, 0, "1x"}, {1.5f, 1, "1.5x"}, {2.7f, 2, "2x"}, {4.0f, 4, "4x"}};
  Entorno_Varnoxis_estado e;
  for (const Caso& c : casos) {
    Config.vista3d.Z_Proportion = c.valor;
    DString t;
    EXPECT_EQ(e.visor.Valor_Campo_Barra(1315, t), c.posicion) << c.valor;
    EXPECT_STREQ(t.c_str(), c.rotulo);
  }
  // Other sliders are not this one's.
  DString t("x");
  // Position 0 is also the answer for "1x", so the untouched "x" is what shows that the slider was
  // not recognised.
  EXPECT_EQ(e.visor.Valor_Campo_Barra(1316, t), 0);
  EXPECT_STREQ(t.c_str(), "x");
  e.visor.ModificandoBarra(1316, 3, t);
  // The last case of the loop left 4.0, so position 3 on slider 1316 must not have been stored.
  EXPECT_EQ(Config.vista3d.Z_Proportion.Get(), 4.0f);

  // The checks column is a running total. From 4.0, position 0 stores 1.0 and counts 1, the repeat
  // stays at 1, then 1.5 and 3.0 raise it to 2 and 3.
  struct Paso {
    float posicion;
    float valor;
    int checks;
  } const pasos[] = {{0, 1.0f, 1}, {0, 1.0f, 1}, {1, 1.5f, 2}, {3, 3.0f, 3}};
  for (const Paso& p : pasos) {
    e.visor.ModificandoBarra(1315, p.posicion, t);
    EXPECT_EQ(Config.vista3d.Z_Proportion.Get(), p.valor) << p.posicion;
    // Moving to where it already is refreshes nothing.
    EXPECT_EQ(e.visor.checks, p.checks) << p.posicion;
  }
  EXPECT_STREQ(t.c_str(), "3x");
  Config.vista3d.Z_Proportion = antes;
}

TEST(VisorVarnoxisEstado, FieldTextsSkipFieldsWithoutValue) {
  Entorno_Varnoxis_estado e;
  Puntos p;
  e.visor.objeto_senyalado = &p;
  e.visor.indice_senyalado = 7;
  TCampos campos;
  campos << "5001,5002,";
  DString nombre, abrev;
  Nombre_Campo(5001, nombre, 0);
  Abreviacion_Campo(5001, abrev);
  // Label mode 0 gives the value alone, 1 puts the field's name before it and 2 its abbreviation.
  // Field 5002 adds neither text nor separator.
  struct Caso {
    int etiqueta;
    std::string texto;
  } const casos[] = {
      {0, " P;"},
      {1, std::string(nombre.c_str()) + " P;"},
      {2, std::string(abrev.c_str()) + " P;"},
  };
  for (const Caso& c : casos) {
    // The initial "<" proves that the text is appended: mode 0 gives "< P;".
    DString t("<");
    e.visor.Obten_String_Campos(t, campos, c.etiqueta, ";");
    EXPECT_EQ(std::string(t.c_str()), "<" + c.texto) << c.etiqueta;
  }
  EXPECT_EQ(p.punto_pedido, 7);
  // A pointed element without a pointed point is not asked.
  e.visor.indice_senyalado = -1;
  DString t;
  e.visor.Obten_String_Campos(t, campos, 0, ";");
  EXPECT_STREQ(t.c_str(), "");
  // The element is a local that dies before the viewer, so the pointer is cleared first.
  e.visor.objeto_senyalado = nullptr;

  e.visor.SetStatusBar1(TColorIG(0u), DString("abc"));
  EXPECT_EQ(e.panel, "abc");
}
