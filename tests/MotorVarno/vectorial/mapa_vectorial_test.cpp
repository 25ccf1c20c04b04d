// The editable vector map: a new map, its own MPV file (written whole or not at all, read
// with every count checked against the file), pieces cut from another map.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

// Builds small vector maps in memory and takes them through saving, reading back, damage, cutting,
// drawing and point search. Rellena fills a map with a sample whose fields differ from one entity
// to the next, and Iguales compares two maps field by field, so a value lost on the way through a
// file shows up. Entities hang from the map's cjto together with its layers and sublayers. Some
// results depend on order: Crea_Rects follows the last entity wherever extents or drawing are
// checked. Coordinates are given here as longitude, then latitude.
TPuntoCoord Punto(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

// The reference returned is the very object held by the set: callers go on setting its layer, name
// and rings after Anyade and expect the map to show them.
TPolilineaCoords& Entidad(TMapaVectorial& m, uint8_t tipo, std::initializer_list<std::pair<double, double>> puntos) {
  TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
  l->tipo_linea = tipo;
  for (auto& p : puntos) l->Anyade_Punto(Punto(p.first, p.second));
  m.cjto.Anyade(l);
  return *l;
}

// Read in binary so that the comparison is byte for byte; a file that cannot be opened gives an
// empty string.
std::string Fichero(const std::string& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A map holding a bit of everything the file keeps.
void Rellena(TMapaVectorial& m) {
  TCapaPolilineas& c = m.cjto.capas.Anyade_Capa(7, "roads");
  c.tipo_id = 70;
  c.color1 = 0x123456;
  c.transparencia = 100;
  // Hidden on purpose: a reader that ignored the flag would leave the layer visible and fail the
  // comparison.
  c.visible = false;
  TCapaPolilineas& s = m.cjto.subcapas.Anyade_Capa(8, "minor");
  s.padre = 1;
  TPolilineaCoords& a = Entidad(m, TIPO_LINEA_LINEA, {{1, 41}, {1.5, 41.5}, {2, 41}});
  a.capa_id = 7;
  a.id_entidad = 42;
  a.nombre = "Main street";
  a.tipo_aux = 2;
  a.byte1 = 3;
  a.byte2 = 4;
  // Only vertex 1 gets an auxiliary value and only vertex 2 a height, so the file must keep the
  // unset ones as unset too.
  a.Punto(1).SetDatoAux(2, 12.5);
  a.Punto(2).altura = 300;
  // The first entity alone receives line attributes and routing; the other two check that their
  // absence survives as well.
  TAttrLines& at = a.Act_AttrLines();
  at.color = 0xFF00FF;
  at.ancho_pix = 5;
  at.limite1 = 3;
  TExtRoutingInfo& r = a.Act_Routing();
  r.id = 41;
  r.numeros[0] = 1;
  r.numeros[1] = 99;
  r.extremos[1] = 7.25;
  r.flags = 2;
  TPolilineaCoords& b = Entidad(m, TIPO_LINEA_POLIGONO,
                                {{0, 0}, {4, 0}, {4, 4}, {0, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 1}});
  b.capa_id = 8;
  // Both rings share one list of vertices, and these lengths cut it: the first 4 points are the
  // outer square's ring, the next 4 the inner one, 8 in total.
  b.anillos = {4, 4};
  Entidad(m, TIPO_LINEA_PUNTO, {{-3, -3}});
}

void Iguales(TMapaVectorial& a, TMapaVectorial& b) {
  // The counts are asserted because the loops below index both maps with the first one's sizes. A
  // failed assertion leaves only this function, not the test that called it.
  ASSERT_EQ(a.cjto.Numero(), b.cjto.Numero());
  ASSERT_EQ(a.cjto.capas.Numero(), b.cjto.capas.Numero());
  ASSERT_EQ(a.cjto.subcapas.Numero(), b.cjto.subcapas.Numero());
  for (int i = 0; i < a.cjto.capas.Numero(); i++) {
    EXPECT_EQ(a.cjto.capas[i].id, b.cjto.capas[i].id);
    EXPECT_STREQ(a.cjto.capas[i].nombre.c_str(), b.cjto.capas[i].nombre.c_str());
    EXPECT_EQ(a.cjto.capas[i].tipo_id, b.cjto.capas[i].tipo_id);
    EXPECT_EQ(a.cjto.capas[i].color1, b.cjto.capas[i].color1);
    EXPECT_EQ(a.cjto.capas[i].transparencia, b.cjto.capas[i].transparencia);
    EXPECT_EQ(a.cjto.capas[i].visible, b.cjto.capas[i].visible);
  }
  EXPECT_EQ(b.cjto.subcapas[0].padre, a.cjto.subcapas[0].padre);
  for (int i = 0; i < a.cjto.Numero(); i++) {
    const TPolilineaCoords &x = a.cjto.lineas[i], &y = b.cjto.lineas[i];
    EXPECT_EQ(x.tipo_linea, y.tipo_linea) << i;
    EXPECT_EQ(x.capa_id, y.capa_id) << i;
    EXPECT_EQ(x.id_entidad, y.id_entidad) << i;
    EXPECT_STREQ(x.nombre.c_str(), y.nombre.c_str()) << i;
    EXPECT_EQ(x.tipo_aux, y.tipo_aux) << i;
    EXPECT_EQ(x.byte1, y.byte1) << i;
    EXPECT_EQ(x.byte2, y.byte2) << i;
    EXPECT_EQ(x.anillos, y.anillos) << i;
    EXPECT_EQ(x.Tiene_AttrLines(), y.Tiene_AttrLines()) << i;
    if (x.Tiene_AttrLines()) {
      EXPECT_EQ(x.attr.color, y.attr.color);
      EXPECT_EQ(x.attr.ancho_pix, y.attr.ancho_pix);
      EXPECT_EQ(x.attr.limite1, y.attr.limite1);
    }
    // The negations turn the pointers into booleans, so presence is compared and not addresses. It
    // must pass before y.ruta is dereferenced below.
    ASSERT_EQ(!x.ruta, !y.ruta) << i;
    if (x.ruta) {
      EXPECT_EQ(x.ruta->id, y.ruta->id);
      EXPECT_EQ(x.ruta->numeros[1], y.ruta->numeros[1]);
      EXPECT_EQ(x.ruta->extremos[1], y.ruta->extremos[1]);
      EXPECT_EQ(x.ruta->flags, y.ruta->flags);
    }
    ASSERT_EQ(x.Numero_Puntos(), y.Numero_Puntos()) << i;
    for (int j = 0; j < x.Numero_Puntos(); j++) {
      EXPECT_EQ(x.Punto(j), y.Punto(j));
      EXPECT_EQ(x.Punto(j).altura, y.Punto(j).altura);
      // Compared as raw bytes because a NaN is not equal to itself, so EXPECT_EQ would fail on
      // vertices whose value was never set.
      EXPECT_EQ(std::memcmp(&x.Punto(j).dato_aux, &y.Punto(j).dato_aux, 4), 0);  // unset: NaN bits
    }
  }
}

}  // namespace

TEST(MapaVectorial, ANewMapHasLayerZeroAndReopensFromItsFileWithEqualEntities) {
  varno_test::TempDir dir;
  TMapaVectorial m(nullptr);
  ASSERT_EQ(m.cjto.capas.Numero(), 1);
  EXPECT_STREQ(m.cjto.capas[0].nombre.c_str(), "0");
  EXPECT_TRUE(m.EsVacia());
  EXPECT_TRUE(m.VectorialEditable());
  EXPECT_EQ(m.GetCapas(), &m.cjto.capas);

  Rellena(m);
  // Run after the map is filled: the layer's entity count and the map's extents are checked right
  // after it.
  m.Crea_Rects(nullptr);
  EXPECT_EQ(m.cjto.capas.Busca(7)->num_entidades, 1);
  EXPECT_TRUE(m.extremos.lleno);
  const std::string f = dir.file("m.mpv");
  DString error;
  ASSERT_TRUE(m.GuardaTodo(TStringNomFitx(f.c_str()), error, nullptr)) << error.c_str();
  TMapaVectorial r(nullptr);
  ASSERT_TRUE(r.Lee_Vectores(TStringNomFitx(f.c_str()), TProyeccion(), 0, error, nullptr, nullptr)) << error.c_str();
  Iguales(m, r);
  // Iguales compares only the layer key. This checks that reading also links the entity to the
  // layer object of the map just read.
  EXPECT_EQ(r.cjto.lineas[0].capa, r.cjto.capas.Busca(7));
  // Reading from a file does not count as an edit, unlike cutting a piece, which leaves the map
  // modified.
  EXPECT_FALSE(r.Modificado());
  EXPECT_EQ(r.extremos, m.extremos);
}

TEST(MapaVectorial, AFailedSaveLeavesThePreviousFile) {
  varno_test::TempDir dir;
  TMapaVectorial m(nullptr);
  Rellena(m);
  const std::string f = dir.file("m.mpv");
  DString error;
  ASSERT_TRUE(m.Guarda_MPV(TStringNomFitx(f.c_str()), error, nullptr));
  const std::string antes = Fichero(f);
  // The temporary name is taken by a folder: the new file cannot be made.
  ASSERT_EQ(varno_test::Run("mkdir '" + f + ".$$$'").status, 0);
  // Makes the map differ from the saved file, so a save that had gone through would change the
  // bytes compared below.
  Entidad(m, TIPO_LINEA_PUNTO, {{9, 9}});
  EXPECT_FALSE(m.Guarda_MPV(TStringNomFitx(f.c_str()), error, nullptr));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_EQ(Fichero(f), antes);
  // Saving all with no format for the extension.
  EXPECT_FALSE(m.GuardaTodo(TStringNomFitx(dir.file("m.qqq").c_str()), error, nullptr));
  EXPECT_STREQ(error.c_str(), "This map cannot be saved");
}

TEST(MapaVectorial, DamagedFilesAreRefusedInWords) {
  TMapaVectorial m(nullptr);
  Rellena(m);
  std::string datos;
  m.Guarda_MPV_Datos(datos);
  DString error;
  TMapaVectorial r(nullptr);
  // The undamaged data has to read well first, or the refusals below would prove nothing. It also
  // leaves r full, so the first cut shows that a failed read drops the earlier content.
  ASSERT_TRUE(r.Lee_MPV_Datos(datos.data(), datos.size(), error));
  // Every cut short of the whole file is refused and leaves a new map.
  for (size_t n = 0; n < datos.size(); n++) {
    // Cleared so that the message from the previous length cannot pass for one from this read.
    error = "";
    ASSERT_FALSE(r.Lee_MPV_Datos(datos.data(), n, error)) << n;
    ASSERT_GT(error.strlen(), 0) << n;
    ASSERT_EQ(r.cjto.Numero(), 0);
    ASSERT_EQ(r.cjto.capas.Numero(), 1);
  }
  // Byte offset and the 32-bit value written over it: the version at 4, then two counts, one far
  // beyond what the data could hold and one negative.
  struct Caso {
    size_t pos;
    int32_t valor;
    const char* texto;
  } casos[] = {
      {4, 3, "Unknown version of the vector map (MPV) file"},
      {12, 0x7FFFFFFF, "The vector map (MPV) file is damaged"},  // layer count
      {16, -1, "The vector map (MPV) file is damaged"},          // entity count
  };
  for (const Caso& c : casos) {
    std::string d = datos;
    // Copied bytewise because the offset points into a string of characters, not at an int32_t.
    std::memcpy(&d[c.pos], &c.valor, 4);
    EXPECT_FALSE(r.Lee_MPV_Datos(d.data(), d.size(), error));
    EXPECT_STREQ(error.c_str(), c.texto);
  }
  std::string d = datos;
  d[0] = 'X';
  EXPECT_FALSE(r.Lee_MPV_Datos(d.data(), d.size(), error));
  EXPECT_STREQ(error.c_str(), "This is not a vector map (MPV) file");
  EXPECT_FALSE(r.Lee_MPV(TStringNomFitx("/nonexistent/x.mpv"), error, nullptr));
}

TEST(MapaVectorial, APieceTakesTheEntitiesOfItsSourceInsideTheRectangle) {
  TMapaVectorial a(nullptr), b(nullptr);
  Rellena(a);
  Entidad(b, TIPO_LINEA_LINEA, {{10, 10}, {11, 11}});
  // Runs from 1 W 1 S to 3 E 3 N. The sample polygon spans 0 to 4 on both axes, so it crosses the
  // border and tells touching from wholly inside.
  const TRectCoord r(Punto(-1, -1), Punto(3, 3));
  TMapaVectorial trozo(nullptr);
  DString error;
  ASSERT_TRUE(trozo.CreaTrozo(a, r, false, error, nullptr)) << error.c_str();
  // The polygon (touching) comes; the line at 41 N and the point at 3 S do not.
  ASSERT_EQ(trozo.cjto.Numero(), 1);
  EXPECT_EQ(trozo.cjto.lineas[0].tipo_linea, TIPO_LINEA_POLIGONO);
  // The layers come across whole, including those with no entity left in the piece.
  EXPECT_EQ(trozo.cjto.capas.Numero(), a.cjto.capas.Numero());
  EXPECT_TRUE(trozo.Modificado());
  // The piece is cut from the map given, not another.
  ASSERT_TRUE(trozo.CreaTrozo(b, TRectCoord(Punto(9, 9), Punto(12, 12)), true, error, nullptr));
  ASSERT_EQ(trozo.cjto.Numero(), 1);
  EXPECT_EQ(trozo.cjto.lineas[0].Punto(0), Punto(10, 10));
  // Wholly inside only: the polygon reaching 4 E is left out of a piece ending at 3 E.
  ASSERT_TRUE(trozo.CreaTrozo(a, r, true, error, nullptr));
  EXPECT_EQ(trozo.cjto.Numero(), 0);
  // A map of the base class is refused as a source, and the refusal has its own message.
  TMapaVectorialBase otra(nullptr);
  EXPECT_FALSE(trozo.CreaTrozo(otra, r, false, error, nullptr));
  EXPECT_STREQ(error.c_str(), "This map cannot be cut");
}

TEST(MapaVectorial, DrawsTheEntitiesOfVisibleLayersInTheirColours) {
  vista_prueba::LienzoMapa dc(40, 30, 430000, 4580000, 1);
  dc.bmp.SetAllPixels(TColorIG(0u));
  // Turns a pixel into map coordinates with the canvas's inverse transform, so shapes can be laid
  // out in pixels. It uses EXPECT because an ASSERT cannot be used in a function that returns a
  // value.
  auto Pixel = [&](double x, double y) {
    TPuntoCoord g;
    EXPECT_TRUE(dc.cvar_inv(vector2D(x, y), g));
    return g;
  };
  TMapaVectorial m(nullptr);
  TCapaPolilineas& verde = m.cjto.capas.Anyade_Capa(1, "green");
  verde.color1 = 0x00FF00;
  verde.ancho = 3;
  TCapaPolilineas& oculta = m.cjto.capas.Anyade_Capa(2, "hidden");
  oculta.color1 = 0xFF0000;
  oculta.visible = false;
  struct Caso {
    int capa;
    uint8_t tipo;
    std::vector<vector2D> pixeles;
  } casos[] = {
      {1, TIPO_LINEA_LINEA, {{2, 5}, {38, 5}}},                       // a green line across the top
      {2, TIPO_LINEA_LINEA, {{2, 15}, {38, 15}}},                     // hidden
      {0, TIPO_LINEA_POLIGONO, {{0, 20}, {40, 20}, {40, 30}, {0, 30}}},  // own colour, filled
  };
  for (const Caso& c : casos) {
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->tipo_linea = c.tipo;
    l->capa_id = c.capa;
    for (const vector2D& p : c.pixeles) l->Anyade_Punto(Pixel(p.x, p.y));
    m.cjto.Anyade(l);
  }
  // The entity's own colour must win over that of layer 0, to which this polygon belongs.
  m.cjto.lineas[2].Act_AttrLines().color = 0xFF00FF;
  m.Crea_Rects(nullptr);
  EXPECT_TRUE(m.Pinta(dc, 0));
  // The mask drops the top byte, leaving the three colour bytes to compare.
  EXPECT_EQ(dc(20, 5) & 0xFFFFFF, 0x00FF00u);
  // Still the black background, so the hidden layer painted nothing there.
  EXPECT_EQ(dc(20, 15) & 0xFFFFFF, 0u);
  EXPECT_EQ(dc(20, 25) & 0xFFFFFF, 0xFF00FFu);
}

TEST(MapaVectorial, APointSearchFindsTheNearestEntityOfADrawnLayerInTheMask) {
  TMapaVectorial m(nullptr);
  m.Nuevo();
  m.cjto.capas.Anyade_Capa(3, "roads");
  m.cjto.capas.Anyade_Capa(5, "hidden").visible = false;
  // Sets the key and the layer pointer together, since Crea_Rects is not called in this test.
  auto en_capa = [&](TPolilineaCoords& l, int capa) {
    l.capa_id = capa;
    l.capa = m.cjto.capas.Busca(capa);
  };
  en_capa(Entidad(m, TIPO_LINEA_LINEA, {{1, 41}, {1.01, 41}}), 0);
  en_capa(Entidad(m, TIPO_LINEA_LINEA, {{1, 41.001}, {1.01, 41.001}}), 3);
  en_capa(Entidad(m, TIPO_LINEA_PUNTO, {{1.02, 41}}), 3);
  // Nearer than the first line to the first case's point, but not drawn.
  en_capa(Entidad(m, TIPO_LINEA_LINEA, {{1, 41.00015}, {1.01, 41.00015}}), 5);

  struct Caso {
    double lon, lat, distancia, escala;
    // One bit for each layer key, with 0 meaning no filter: 0x0008 is bit 3 and admits layer 3
    // alone. With 0xFFFF the hidden layer 5 is still not found.
    uint16_t mascara;
    int id;  // -1: nothing found
  };
  // 0.0001 degrees of latitude are about 11 m.
  for (const Caso& c : {Caso{1.005, 41.0001, 20, 1, 0, 0},
                        Caso{1.005, 41.0009, 20, 1, 0, 1},
                        Caso{1.005, 41.0006, 200, 1, 0, 1},  // the nearer of two lines
                        Caso{1.0201, 41, 20, 1, 0, 2},
                        Caso{1.005, 41.0009, 20, 1, 0x0001, -1},  // the line's layer left out
                        Caso{1.005, 41.0001, 20, 1, 0x0008, -1},
                        Caso{1.005, 41.0001, 200, 1, 0x0008, 1},
                        Caso{1.005, 41.0001, 20, 1, 0xFFFF, 0},
                        Caso{1.005, 41.0001, -1, 1, 0, -1},  // ten pixels of 1 m
                        Caso{1.005, 41.0001, -1, 2, 0, 0},
                        Caso{1.5, 41.5, 20, 1, 0, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.lon << " " << c.lat << " d " << c.distancia << " mask " << c.mascara);
    // The caller's own search flags (segments only here) still reach point entities.
    for (int32_t flags : {0, (int32_t)BUSCA_SEGMENTOS}) {
      TDatosBuscarPunto d;
      d.mascara_capas = c.mascara;
      d.flags = flags;
      EXPECT_EQ(m.Localiza_Polilinea(Punto(c.lon, c.lat), d, c.distancia, c.escala), c.id >= 0);
      EXPECT_EQ(d.id_polilinea[0], c.id);
      EXPECT_EQ(d.id_polilinea[1], c.id >= 0 ? 0 : -1) << "unset ids stay -1";
      // Whatever flags the search uses inside, the caller's must come back unchanged.
      EXPECT_EQ(d.flags, flags);
      if (c.id == 0) EXPECT_EQ(d.segmento, 0);
      if (c.id == 2) EXPECT_EQ(d.vertice, 0);
    }
  }
}
