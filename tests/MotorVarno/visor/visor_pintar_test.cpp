// The paint pipeline: a drawing failure is named by its stage and logged for the first nine
// failures only, the base image is put back pixel for pixel while the view has not changed,
// an empty viewer draws only its maps layer, and the line being edited is drawn with the fixed
// elements or, in maps-only mode, over the maps alone.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"

using visor_prueba::LogCapturado;
using visor_prueba::Visor;

namespace {

// A waypoint file whose drawing throws, as a broken element would.
struct BalizasRotas : TBalizas {
  BalizasRotas() : TBalizas(nullptr) { flags |= FLAG_ELEM_VISIBLE; }
  void Pinta_Elemento(IDCcoord&, TParamsSubTDib*, TTElementoGPS_Sels*) override {
    pintados++;
    throw std::runtime_error("broken waypoint");
  }
  int pintados = 0;
};

// What the map panel does around one frame.
DString Frame(TVisor_Varnoxis& visor, IDC_Varnoxis& vista, bool completo) {
  DString texto;
  tr2d = 1;
  try {
    if (completo)
      Escritorio_Visor(&visor)->Pinta(false);
    else
      visor_prueba::Pinta2(visor);
    tr2d = 3;
  } catch (...) {
    texto = Registra_Error_Pintado(tr2d);
    Pinta_Error_Pintado(vista, texto);
  }
  return texto;
}

}  // namespace

TEST(TVisor_Varnoxis_Pintar, AFailingWaypointPaintIsStage56AndOnlyNineAreLogged) {
  varno_test::TempDir dir;
  LogCapturado log(dir.file("main.log"));
  vista_prueba::LetrasCaja letras;
  Reinicia_Errores_Pintado();
  Visor v;
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  BalizasRotas* rotas = new BalizasRotas;
  DString error;
  ASSERT_TRUE(v.datos.conjunto.Inserta_Hijo(*rotas, TPosInsertaHijo(), error)) << error.c_str();

  // Nothing to show yet (no map, no mobile): only the maps layer is drawn.
  EXPECT_EQ(Frame(v.visor, v.vista, false).strlen(), 0);
  EXPECT_EQ(rotas->pintados, 0);

  v.escritorio.Modificado_Objetos(true, volgps_prueba::Elem(&t));  // the blank base map gives the view a projection
  const std::string esperado = "Undefined Internal Error Drawing (...)56";
  for (int i = 0; i < 12; i++) {
    v.Borra_Marco(0xFFFFFF);
    // Both frame roads: the panel's, and the full paint through the base image.
    DString texto = Frame(v.visor, v.vista, i % 2 == 1);
    EXPECT_EQ(std::string(texto.c_str()), esperado) << i;
    EXPECT_EQ(v.Pixel(20, 20), 0u) << i;  // the text's box starts at (20, 20)
    EXPECT_EQ(v.Pixel(19, 19), 0xFFFFFFu) << i;
  }
  EXPECT_EQ(rotas->pintados, 12);
  EXPECT_EQ(Errores_Pintado(), 12);
  EXPECT_EQ(log.Lineas_Con(esperado), 9);
  // A failed base image is not kept: the next frame draws the elements again.
  EXPECT_TRUE(v.vista.RepintarBase);
}

TEST(TVisor_Varnoxis_Pintar, WhileTheBaseIsValidAFrameOnlyPutsItBack) {
  ASSERT_TRUE(Config.mapa.Pintar_en_BitmapBase.Get());
  Visor v(320, 240);
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.05, 41.02}, {2.1, 41.1}});
  v.escritorio.Modificado_Objetos(true, volgps_prueba::Elem(&t));
  v.Borra_Marco(0x123456);
  v.escritorio.Pinta(false);
  ASSERT_EQ(v.escritorio.pintados_fijos, 1);
  ASSERT_FALSE(v.vista.RepintarBase);
  const std::string primero = v.Pixeles();
  // The track is in the picture (something else than the background).
  int distintos = 0;
  for (int y = 0; y < 240; y++)
    for (int x = 0; x < 320; x++) distintos += v.Pixel(x, y) != v.Pixel(0, 0);
  EXPECT_GT(distintos, 20);

  // A pointer move: a new frame over a garbage bitmap, no element drawn, same pixels.
  v.escritorio.punto_raton = TPointIG(100, 80);
  v.Borra_Marco(0xABCDEF);
  int encima = v.escritorio.pintados_encima;
  v.escritorio.Pinta(false);
  EXPECT_EQ(v.escritorio.pintados_fijos, 1);
  EXPECT_EQ(v.escritorio.pintados_encima, encima + 1);
  EXPECT_TRUE(v.Pixeles() == primero);

  // The view changed: the fixed elements are drawn again.
  v.vista.Modifica_Escala(2.0f, nullptr);
  v.escritorio.Pinta(false);
  EXPECT_EQ(v.escritorio.pintados_fijos, 2);
  EXPECT_FALSE(v.Pixeles() == primero);

  // Suspended painting only fills the background.
  v.escritorio.pintura_suspendida = true;
  v.Borra_Marco(0xABCDEF);
  v.escritorio.Pinta(false);
  EXPECT_EQ(v.escritorio.pintados_fijos, 2);
  EXPECT_EQ(v.Pixel(160, 120), PixelDeColor(Config.colores.Color_Fondo_Mapa.GetColor()) & 0xFFFFFF);
}

TEST(TVisor_Varnoxis_Pintar, TheEditedLineIsDrawnWithTheFixedElementsAndAloneOverMapsOnly) {
  Visor v(320, 240);
  TVolGPS& t = v.Track({{2.0, 41.0}, {2.1, 41.1}});
  v.escritorio.Modificado_Objetos(true, volgps_prueba::Elem(&t));
  TCjtoPolilineasCoords cjto(nullptr);
  TPolilineaCoords* l = new TPolilineaCoords(&cjto);
  l->tipo_linea = TIPO_LINEA_LINEA;
  l->Anyade_Punto(vista_prueba::Grados(2.02, 41.05));
  l->Anyade_Punto(vista_prueba::Grados(2.08, 41.05));
  cjto.Anyade_Linea(*l);
  cjto.Selecciona_Vertices(0, 0);
  // The pixels of the selection's colour (red) in a frame.
  auto Rojos = [&]() {
    int n = 0;
    for (int y = 0; y < 240; y++)
      for (int x = 0; x < 320; x++) n += v.Pixel(x, y) == 0xFF0000u;
    return n;
  };
  for (bool solo_mapas : {false, true}) {
    v.escritorio.solo_mapas = solo_mapas;
    v.escritorio.polilineas_editando = nullptr;
    v.Borra_Marco(0xFFFFFF);
    visor_prueba::Pinta2(v.visor);
    const int sin_linea = Rojos();
    v.escritorio.polilineas_editando = &cjto;
    v.Borra_Marco(0xFFFFFF);
    visor_prueba::Pinta2(v.visor);
    EXPECT_GT(Rojos(), sin_linea + 20) << solo_mapas;
  }
  v.escritorio.solo_mapas = false;
  v.escritorio.polilineas_editando = nullptr;
}
