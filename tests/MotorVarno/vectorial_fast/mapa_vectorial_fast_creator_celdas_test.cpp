/*
 * Checks the writer of compiled maps from single cells up to a whole file. Lines go in through
 * Anyade, gather in the cell that CreaCelda returns, are reordered there by layer and name, and in
 * one test are encoded and read back with their building record. Layer ids pass through
 * TablaCapas14, a global table that is filled from the map's layers and must be filled before an
 * id is translated. An id it cannot translate gives -1 and is reported by Comprueba, or by the
 * map's Crea or Cierra. The building attributes and the packing of textures into an atlas are
 * tested apart from any cell.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "tests/MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "tests/support/TestSupport.h"
#include "tests/MotorVarno/vectorial_fast/TdibVect_support.h"
#include "tests/MotorVarno/vectorial_fast/mapa_vectorial_fast_creator_support.h"

using creador_test::Linea;
using creador_test::Nivel;

namespace {

// Empties the global id table on entry and on exit, so that ids handed out in one test do not
// reach the next. The tests declare it before their levels and maps, so it is destroyed after
// them.
struct Tabla {
  Tabla() { TablaCapas14.CleanStatic(); }
  ~Tabla() { TablaCapas14.CleanStatic(); }
};

// Adds a line of layer capa and name through the writer's cutting, inside cell (0, 0).
void Pon(Nivel& nv, int capa, const char* nombre, std::vector<std::pair<double, double>> pts) {
  // The layer goes in twice: in the line itself and as the last argument of Anyade, the id the
  // cell stores. TablaCapas14 is not asked here, so capa must already fit in 14 bits.
  auto l = Linea(pts, 4, capa);
  l->nombre = nombre;
  // A failed ASSERT in a helper leaves only the helper; the calling test goes on without this
  // line.
  ASSERT_TRUE(nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, capa));
}

std::string Nombres(const TDibVect& d) {
  std::string s;
  for (int k = 0; k < d.NumPolilineas(); k++) s += std::string(d.Poli(k).nombre.c_str()) + ",";
  return s;
}

}  // namespace

TEST(CreadorCeldas, LayerIdsAboveFourteenBitsGetFreeIds) {
  Tabla t;
  TCapasPolilineas capas;
  capas.Anyade_Capa(5, "a");
  capas.Anyade_Capa(16383, "b");
  capas.Anyade_Capa(70000, "c");
  // Fourteen bits reach 16383, so 5 and 16383 keep their ids and 70000 gets the first free one
  // from 0x3000 on.
  TablaCapas14.ReduceCapas14bits(capas);
  EXPECT_EQ(TablaCapas14.Translate(5), 5);
  EXPECT_EQ(TablaCapas14.Translate(16383), 16383);
  EXPECT_EQ(TablaCapas14.Translate(70000), 0x3000);
  // The layer list must know the new id as well, or a cell would name a layer the map does not
  // have.
  EXPECT_NE(capas.Busca(0x3000), nullptr);
  DString error;
  EXPECT_TRUE(TablaCapas14.Comprueba(error));

  // An id a layer already has is skipped.
  TablaCapas14.CleanStatic();
  TCapasPolilineas otras;
  otras.Anyade_Capa(0x3000, "taken");
  otras.Anyade_Capa(70000, "c");
  TablaCapas14.ReduceCapas14bits(otras);
  EXPECT_EQ(TablaCapas14.Translate(70000), 0x3001);
}

TEST(CreadorCeldas, LayerIdsPastTheTableFailNamingTheId) {
  Tabla t;
  TCapasPolilineas capas;
  // The ids from 0x3000 to 0x3fff are 4096, one fewer than these layers. They are given in order:
  // 104095 takes the last, 0x3fff, and 104096 is left without one.
  for (int i = 0; i < 4097; i++) capas.Anyade_Capa(100000 + i, "x");
  TablaCapas14.ReduceCapas14bits(capas);
  EXPECT_EQ(TablaCapas14.Translate(100000 + 4095), 0x3fff);
  EXPECT_EQ(TablaCapas14.Translate(100000 + 4096), -1);
  DString error;
  EXPECT_FALSE(TablaCapas14.Comprueba(error));
  EXPECT_NE(std::string(error.c_str()).find("104096"), std::string::npos) << error.c_str();

  // An id no layer of the map had never reaches a cell as another layer.
  TablaCapas14.CleanStatic();
  // The lookup itself records the failure: the table was just emptied, yet Comprueba fails and
  // names 80000.
  EXPECT_EQ(TablaCapas14.Translate(80000), -1);
  EXPECT_FALSE(TablaCapas14.Comprueba(error));
  EXPECT_NE(std::string(error.c_str()).find("80000"), std::string::npos) << error.c_str();
  Nivel nv(1, 1, 10, 10);
  auto l = Linea({{1, 1}, {2, 2}});
  // With -1, what Translate gives for an unknown id, Anyade refuses the line and leaves the cell
  // empty.
  EXPECT_FALSE(nv.n->Anyade(*l, nullptr, 0, 1, -1, -1, nullptr, -1));
  EXPECT_EQ(nv.Dib(0, 0).NumPolilineas(), 0);
}

TEST(CreadorCeldas, CellsAreOrderedByLayerThenName) {
  Tabla t;
  Nivel nv(1, 1, 10, 10);
  Pon(nv, 2, "B", {{1, 1}, {1, 2}});
  Pon(nv, 9, "Z", {{5, 5}, {5, 6}, {5, 7}});
  Pon(nv, 2, "A", {{2, 1}, {2, 2}});
  Pon(nv, 3, "C", {{3, 1}, {3, 2}});
  Pon(nv, 2, "A", {{8, 1}, {8, 2}});
  // The cell exists since the first Pon, so CreaCelda returns that one, with its polylines, and
  // the reference stays good through the reordering below.
  TCeldaMapaVectFastCreator& c = *nv.n->CreaCelda(0, 0);
  c.Reordena_Por_Capa({3});  // one id: nothing moves
  EXPECT_EQ(Nombres(c.dib), "B,Z,A,C,A,");
  // The list gives the order of the layers: 3, then 2, and layer 9, which is not in it, at the
  // end. Inside layer 2 the names decide, so both A come before B.
  ASSERT_TRUE(nv.n->Reordena_Por_Capa(nullptr, 0, -1, {3, 2}));
  EXPECT_EQ(Nombres(c.dib), "C,A,A,B,Z,");
  // The points follow their polylines, packed in the new order.
  const TDibVect& d = c.dib;
  // With 2, 2, 2, 2 and 3 points, the polylines must start at 0, 2, 4, 6 and 8, with no gaps.
  int e = 0;
  for (int k = 0; k < d.NumPolilineas(); k++) {
    EXPECT_EQ(d.Poli(k).punto_inicial, e);
    e += d.Poli(k).GetNumPunts();
  }
  EXPECT_FLOAT_EQ(d.puntsf[0].x, 3);
  EXPECT_FLOAT_EQ(d.puntsf[d.Poli(3).punto_inicial].x, 1);
  EXPECT_FLOAT_EQ(d.puntsf[d.Poli(4).punto_inicial + 2].y, 7);
}

TEST(CreadorCeldas, PiecesOfOneStreetAreChainedByProximity) {
  Tabla t;
  Nivel nv(1, 1, 100, 100);
  // Middle, last and first piece of one street; each ends within 10 units of the next.
  Pon(nv, 1, "High St", {{20, 50}, {40, 50}});
  Pon(nv, 1, "High St", {{42, 50}, {60, 50}});
  Pon(nv, 1, "High St", {{5, 50}, {19, 50}});
  TCeldaMapaVectFastCreator& c = *nv.n->CreaCelda(0, 0);
  // Layer 2 has no lines here; it is listed because a list of one id leaves the cell as it is.
  c.Reordena_Por_Capa({1, 2});
  const TDibVect& d = c.dib;
  ASSERT_EQ(d.NumPolilineas(), 3);
  const float esperados[3] = {5, 20, 42};
  for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(d.puntsf[d.Poli(k).punto_inicial].x, esperados[k]) << k;

  // Two polylines are never chained.
  Nivel dos(1, 1, 100, 100);
  // These ends are only one unit apart, 19 to 20, so chaining would put the second piece first.
  // The order of entry must stay.
  Pon(dos, 1, "X", {{20, 50}, {40, 50}});
  Pon(dos, 1, "X", {{5, 50}, {19, 50}});
  TCeldaMapaVectFastCreator& c2 = *dos.n->CreaCelda(0, 0);
  c2.Reordena_Por_Capa({1, 2});
  EXPECT_FLOAT_EQ(c2.dib.puntsf[0].x, 20);
}

TEST(CreadorCeldas, TextureCoordinatesAreParsed) {
  TInfoAltsBuildingsCreator b;
  // The pairs are separated by bars, and a space after the comma is accepted. The one file name
  // given fills both texture names.
  EXPECT_TRUE(b.LeeDeString("wall.jpg", "(0,0)|(1,0)|(1, 0.5)|(0,1)"));
  EXPECT_STREQ(b.fichero_textura.c_str(), "wall.jpg");
  EXPECT_STREQ(b.fichero_textura_rect.c_str(), "wall.jpg");
  ASSERT_EQ(b.num_coords_textura, 4);
  EXPECT_DOUBLE_EQ(b.coords_textura[2].y, 0.5);
  TInfoAltsBuildingsCreator copia(b);
  // The copy has its own array, so parsing into b again, as done next, cannot change it.
  EXPECT_NE(copia.coords_textura, b.coords_textura);
  EXPECT_DOUBLE_EQ(copia.coords_textura[2].x, 1);
  // This word is accepted in place of pairs and drops the four read before.
  EXPECT_TRUE(b.LeeDeString("ground.jpg", "uelo"));
  EXPECT_EQ(b.num_coords_textura, 0);
  // A pair with one value, one with three, one without numbers, and an empty text. The error is
  // thrown as a const char*, so a handler for std::exception would not catch it.
  for (const char* malo : {"(0,0)|(1)", "(0,0,1)", "(a,b)", ""})
    EXPECT_THROW(b.LeeDeString("x.jpg", malo), const char*) << malo;
}

// A polyline's own attributes make its building record: base height in the first limit,
// height in the second (metres); a texture only from a "file||pairs" name with a texture
// folder (or a given file).
TEST(CreadorCeldas, BuildingRecordsComeFromAPolylinesOwnAttributes) {
  // The part before the double bar is the texture's file, the rest its coordinates.
  const char* kCasa = "brick.png||(0,0)|(1,0)|(1,1)|(0,1)";
  struct Caso {
    const char* que;
    int tipo, puntos;
    const char* nombre;
    float base, alto;  // -9999: no own attributes
    const char *carpeta, *fichero;
    std::vector<float> alturas;  // point altitudes; empty: 0
    bool edificio;
    int altura, altura_base;
    const char* textura;
    int coords;
    std::vector<int> por_vertice;
  } casos[] = {
      {"no own attributes", 3, 4, "", -9999, -9999, "", "", {}, false, 0, 0, "", 0, {}},
      {"too low", 3, 4, "", 0, 0.4f, "", "", {}, false, 0, 0, "", 0, {}},
      {"polygon, negative base", 3, 4, kCasa, -3, 12, "", "", {}, true, 1200, 0, "", 0, {}},
      {"polygon, textured", 3, 4, kCasa, 2, 12.5f, "/tex", "", {}, true, 1250, 200, "/tex/brick.png", 4, {}},
      {"given file wins", 3, 4, kCasa, 0, 3, "", "/abs/y.png", {}, true, 300, 0, "/abs/y.png", 4, {}},
      {"uneven roof", 3, 3, "", 0, 10, "", "", {1, 2, 1.05f}, true, 1000, 0, "", 0, {100, 200, 105}},
      {"wall without texture", 4, 2, "", 0, 10, "/tex", "", {}, false, 0, 0, "", 0, {}},
      {"wall, textured", 4, 2, kCasa, 0, 10, "/tex", "", {}, true, 1000, 0, "/tex/brick.png", 4, {}},
      {"wall, sloping", 4, 2, kCasa, 1, 10, "/tex", "", {3, 5}, true, 1000, 100, "/tex/brick.png", 4,
       {300, 500, 100, 100}},
      {"bad pairs: plain", 4, 2, "b.png||(0,0)|(1)", 0, 10, "/tex", "", {}, true, 1000, 0, "", 0, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::vector<std::pair<double, double>> pts = {{2, 41}, {2.001, 41}, {2.001, 41.001}, {2, 41.001}};
    // Takes the first points of the square: 2 make a wall, 3 a triangle, 4 the whole square.
    pts.resize((size_t)c.puntos);
    auto l = Linea(pts, c.tipo, 1);
    l->nombre = c.nombre;
    for (size_t i = 0; i < c.alturas.size(); i++) l->puntos[(int)i].altura = c.alturas[i];
    // Act_AttrLines is called only for rows with attributes, so that the first row's line has none
    // of its own.
    if (c.alto > -9999) {
      l->Act_AttrLines().limite1 = c.base;
      l->Act_AttrLines().limite2 = c.alto;
      l->Act_AttrLines().color2 = 0x0000ff;  // red
    }
    TParamsCreateVect params;
    params.carpeta_texturas = c.carpeta;
    TInfoAltsBuildingsCreator b;
    TDatosExtraAnyade extras;
    ASSERT_EQ(Trata_Extras_y_Buildings(*l, b, extras, params, TStringNomFitx(c.fichero)), c.edificio);
    // The extras point at b itself, not at a copy, so b must outlive their use.
    EXPECT_EQ(extras.edificio, c.edificio ? &b : nullptr);
    if (!c.edificio) continue;
    // Metres become whole centimetres: 12.5 gives 1250 and a base of 2 gives 200.
    EXPECT_EQ(b.altura, c.altura);
    EXPECT_EQ(b.altura_base, c.altura_base);
    EXPECT_EQ(l->attr.limite1, c.altura_base / 100.0f) << "a negative base is 0 in the attributes too";
    // The folder is put before the name, while a given file replaces it whole. Pairs that cannot
    // be read cost the wall its texture, not its record.
    EXPECT_STREQ(b.fichero_textura.c_str(), c.textura);
    EXPECT_EQ(b.num_coords_textura, c.coords);
    EXPECT_EQ(b.alturas_vertices, c.por_vertice.empty() ? 0 : 1);
    // Heights per vertex are kept only when the points differ: 1, 2 and 1.05 m give 100, 200, 105.
    // A wall has four corners for its two points, so 3 and 5 m over a base of 1 m give 300, 500
    // and then 100, 100.
    EXPECT_EQ(std::vector<int>(b.alturas, b.alturas + b.num_alturas), c.por_vertice);
    if (c.tipo == 3) {
      EXPECT_EQ(b.color, 0xf800) << "the second colour in 5-6-5";
    } else {
      // A grey, shaded by the wall's facing.
      const int r = (b.color >> 11) << 3, g = ((b.color >> 5) & 0x3f) << 2, bl = (b.color & 0x1f) << 3;
      // Packing drops the low bits, three of red and blue but two of green, so equal channels can
      // come back apart: a grey of 100 returns as 96, 100, 96.
      EXPECT_NEAR(r, bl, 8);
      EXPECT_NEAR(r, g, 8);
      // Black would pass the two checks above as a grey.
      EXPECT_GT(r, 0);
    }
  }
}

TEST(CreadorCeldas, BuildingRecordsGoThroughTheCellCodec) {
  Tabla t;
  Nivel nv(1, 1, 1000, 1000);
  TInfoAltsBuildingsCreator edificio;
  edificio.altura = 1500;
  edificio.color = 0x07e0;
  edificio.altura_base = 200;
  int16_t alturas[4] = {100, 200, 300, 400};
  // The record holds a bare pointer, so the array goes on the heap, and its count and the
  // per-vertex flag are set along with it.
  edificio.alturas = new int16_t[4];
  std::copy(alturas, alturas + 4, edificio.alturas);
  edificio.num_alturas = 4;
  edificio.alturas_vertices = 1;
  TDatosExtraAnyade extras;
  extras.edificio = &edificio;
  auto casa = Linea({{100, 100}, {200, 100}, {200, 180}, {100, 180}}, 3, 2);
  ASSERT_TRUE(nv.n->Anyade(*casa, nullptr, 0, 4, -1, -1, &extras, 2));
  Pon(nv, 1, "road", {{10, 10}, {900, 900}});
  TCeldaMapaVectFastCreator& c = *nv.n->CreaCelda(0, 0);
  // The house went in first but its layer is listed second, so it moves to place 1. Its building
  // record has to move with it, and the road at place 0 must have none.
  c.Reordena_Por_Capa({1, 2});
  ASSERT_TRUE(c.edificios_creador[1]);
  EXPECT_EQ(c.edificios_creador[1]->altura, 1500);
  EXPECT_EQ(c.edificios_creador[0], nullptr);

  celdas_test::Capas capas;
  DString error;
  const std::string bytes = celdas_test::Escribe(c.dib, capas.capas, 0, 15, error);
  ASSERT_FALSE(bytes.empty()) << error.c_str();
  TDibVect leida;
  leida.rect = c.dib.rect;
  ASSERT_TRUE(celdas_test::Lee(leida, capas.capas, bytes, 0, 15));
  ASSERT_EQ(leida.NumPolilineas(), 2);
  EXPECT_EQ(leida.Poli(0).GetIdCapa(), 1);
  ASSERT_EQ(leida.Poli(0).edificio, nullptr);
  // The record is read as raw bytes, with 16-bit values at fixed offsets: height at 0, colour at
  // 2, base height at 4.
  const uint8_t* r = leida.Poli(1).edificio;
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(TDibVect::Edificio_u16(r, 0), 1500);
  EXPECT_EQ(TDibVect::Edificio_u16(r, 2), 0x07e0);
  EXPECT_EQ(TDibVect::Edificio_u16(r, 4), 200);
  // The index of the first vertex height counts from 1, hence the - 1 below: a value of 1 means
  // heights 0 to 3 of the cell's shared array. The range is checked before the loop reads it.
  const int primera = TDibVect::Edificio_u16(r, 16);
  ASSERT_GT(primera, 0);
  ASSERT_LE(primera - 1 + 4, leida.num_alturas_edificios);
  for (int i = 0; i < 4; i++) EXPECT_EQ(leida.alturas_edificios[primera - 1 + i], alturas[i]);
}

namespace {

// Counts the entries whose name does not start with a dot, which leaves out "." and "..". A folder
// that cannot be opened also counts as 0.
int Ficheros(const std::string& carpeta) {
  int n = 0;
  if (DIR* d = opendir(carpeta.c_str())) {
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}

// Opens a one-level map over (0, 0)-(4, 4) degrees; false with the writer's error.
bool Abre(TMapaVectorialFastCreator& m, const std::string& nombre, DString& error) {
  // The map's layers must be added before this is called, because Crea gives out the 14-bit ids
  // and fails if they run out.
  TParamsCreateVect p;
  p.Anyade(0, 100, 2, 2, 12);
  TPuntoCoord a, b;
  a.Set_xy(vector2D(0, 0));
  b.Set_xy(vector2D(4, 4));
  TProyeccion proy;
  proy.Set_Proyeccion(PROY_LATLON);
  return m.Crea(nombre.c_str(), TRectCoord(a, b), proy, error, p, nullptr);
}

}  // namespace

TEST(CreadorCeldas, WriteFailsOnALayerIdWithoutFourteenBits) {
  Carga_Tabla_Datums();
  Tabla t;
  varno_test::TempDir dir;
  const std::string nombre = dir.file("map.mpvf");
  DString error;
  {
    // A 4097th layer id above 16383: the map is refused when it is created.
    TMapaVectorialFastCreator m(nullptr);
    // The ids run from 20000 to 24096, and the last one is left without a free id.
    for (int i = 0; i < 4097; i++) m.capas.Anyade_Capa(20000 + i, "x");
    EXPECT_FALSE(Abre(m, nombre, error));
    EXPECT_NE(std::string(error.c_str()).find("24096"), std::string::npos) << error.c_str();
  }
  // The refused map must leave nothing in the folder, not even a partly written file.
  EXPECT_EQ(Ficheros(dir.path()), 0);
  {
    // An entity of an id no layer had: written as nothing else, the write fails at the end.
    TMapaVectorialFastCreator m(nullptr);
    m.capas.Anyade_Capa(70000, "big");
    ASSERT_TRUE(Abre(m, nombre, error)) << error.c_str();
    auto bien = Linea({{1, 1}, {2, 2}}, 4, 70000);
    auto mal = Linea({{1, 1}, {3, 2}}, 4, 90000);
    EXPECT_TRUE(m.Anyade(*bien, nullptr, 0, 1, -1, -1, nullptr));
    // The bad line is refused at once, but the map stays open and the failure is kept until the
    // close.
    EXPECT_FALSE(m.Anyade(*mal, nullptr, 0, 2, -1, -1, nullptr));
    // Cleared so that the text checked below can only come from Cierra.
    error = "";
    EXPECT_FALSE(m.Cierra(nullptr, error));
    EXPECT_NE(std::string(error.c_str()).find("90000"), std::string::npos) << error.c_str();
  }
  EXPECT_EQ(Ficheros(dir.path()), 0);
  {
    TMapaVectorialFastCreator m(nullptr);
    m.capas.Anyade_Capa(70000, "big");
    ASSERT_TRUE(Abre(m, nombre, error)) << error.c_str();
    auto bien = Linea({{1, 1}, {2, 2}}, 4, 70000);
    EXPECT_TRUE(m.Anyade(*bien, nullptr, 0, 1, -1, -1, nullptr));
    // The cell holds the reduced id, not the 70000 the line was given.
    EXPECT_EQ(m.NivelCreador(0)->CreaCelda(0, 0)->dib.Poli(0).GetIdCapa(), 0x3000);
    EXPECT_TRUE(m.Cierra(nullptr, error)) << error.c_str();
  }
  // Exactly one, so a finished map leaves no working file beside it.
  EXPECT_EQ(Ficheros(dir.path()), 1);
}

namespace {

// An atlas that places a texture when its given width is at most the texture's own limit,
// and records the widths each try was given.
class AtlasPrueba : public TAtlasTexturasCelda {
 public:
  // A limit of -1 makes a texture that fits at no size.
  std::vector<int> limites;  // per texture, in the order added
  std::vector<std::pair<int, int>> tamanos_reales;
  std::vector<std::vector<int>> anchos_por_intento;
  std::vector<std::pair<int, int>> dados;
  int Add(TStringNomFitx&, const vector2D*, int, int ancho, int alto) override {
    const size_t i = dados.size();
    // A width of 0 means the size was not given, and the real one is used, as if read from the
    // file.
    if (ancho == 0) {
      ancho = tamanos_reales[i].first;
      alto = tamanos_reales[i].second;
    }
    // Index 0 marks the start of a try. This works because ResetItems empties dados, while the
    // recorded widths stay.
    if (i == 0) anchos_por_intento.push_back({});
    anchos_por_intento.back().push_back(ancho);
    dados.push_back({ancho, alto});
    return (int)i;
  }
  bool Tamano(int i, int& ancho, int& alto) override {
    ancho = tamanos_reales[(size_t)i].first;
    alto = tamanos_reales[(size_t)i].second;
    return true;
  }
  bool Merge() override { return true; }
  bool Get(int i, vector2D* out, int& num, int& area) override {
    const auto& d = dados[(size_t)i];
    // Counts one extra pixel each way, and is set before the limit is checked, so that a texture
    // without a place still weighs in the total.
    area = (d.first + 1) * (d.second + 1);
    num = 0;
    if (d.first > limites[(size_t)i]) return false;
    num = 1;
    // Puts the width of this try in y, so the test can tell which try a place comes from.
    out[0] = vector2D(i, d.first);
    return true;
  }
  bool GetBitmap(TDibIG&) override { return false; }
  void ResetItems() override { dados.clear(); }
};

}  // namespace

// The share that counts is the placed area over the total area. Below 90 % all textures are halved
// and packed again, up to five tries, and the number of tries is returned.
TEST(CreadorCeldas, AtlasTriesAgainWithHalvedTexturesUntilNinetyPercentFits) {
  struct Textura {
    int ancho, alto;  // given to the writer; 0: the atlas reads the file
    int real_ancho, real_alto;
    int limite;
  };
  // In the 91 % row the areas are 101 x 101 = 10201 and 31 x 31 = 961, so 10201 of 11162 is
  // placed. In the 86 % row the second is 41 x 41 = 1681, so 10201 of 11882 is too little, and
  // halving both never brings the share up to 90 %. Halves round down: 125 gives 62, 5 gives 2.
  struct Caso {
    const char* nombre;
    std::vector<Textura> texturas;
    std::vector<std::vector<int>> anchos;  // per try
    std::vector<bool> colocadas;
  } casos[] = {
      {"all fit at once", {{100, 100, 0, 0, 512}, {50, 20, 0, 0, 512}}, {{100, 50}}, {true, true}},
      {"fits at half size", {{400, 400, 0, 0, 250}}, {{400}, {200}}, {true}},
      {"size read from the file", {{0, 0, 400, 300, 100}}, {{400}, {200}, {100}}, {true}},
      {"five tries at most", {{1000, 10, 0, 0, 1}}, {{1000}, {500}, {250}, {125}, {62}}, {false}},
      {"91 % is enough", {{100, 100, 0, 0, 512}, {30, 30, 0, 0, -1}}, {{100, 30}}, {true, false}},
      {"86 % is not", {{100, 100, 0, 0, 512}, {40, 40, 0, 0, -1}},
       {{100, 40}, {50, 20}, {25, 10}, {12, 5}, {6, 2}}, {true, false}},
  };
  // The textures keep only a pointer to this array, so it must outlive the packing.
  const vector2D punto[1] = {vector2D(0.5, 0.5)};
  for (const Caso& c : casos) {
    AtlasPrueba a;
    std::vector<TTexturaCelda> tex;
    for (const Textura& t : c.texturas) {
      TTexturaCelda x;
      x.fichero = "t.bmp";
      x.coords = punto;
      x.num = 1;
      x.ancho = t.ancho;
      x.alto = t.alto;
      tex.push_back(x);
      a.limites.push_back(t.limite);
      a.tamanos_reales.push_back({t.real_ancho, t.real_alto});
    }
    std::vector<std::vector<vector2D>> coords;
    EXPECT_EQ(Empaqueta_Texturas_Atlas(a, tex, coords), (int)c.anchos.size()) << c.nombre;
    EXPECT_EQ(a.anchos_por_intento, c.anchos) << c.nombre;
    // There is one entry for each texture, in the order given, and it is empty when the last try
    // found no place for it.
    ASSERT_EQ(coords.size(), c.colocadas.size());
    for (size_t i = 0; i < coords.size(); i++) {
      EXPECT_EQ(!coords[i].empty(), c.colocadas[i]) << c.nombre << " " << i;
      if (!coords[i].empty()) EXPECT_EQ(coords[i][0].y, a.anchos_por_intento.back()[i]) << "the last try's place";
    }
  }
}
