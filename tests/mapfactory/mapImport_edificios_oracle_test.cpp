// The 3D-buildings map: facades made as a shapefile by ogr2ogr, footprints as an editable
// map; walls on a footprint edge take its scale values whichever way they run. Converted to a
// fast vector map, its cell carries the atlas of the facades' textures (ImageMagick images).
#include "mapfactory/mapImport_edificios.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "mapfactory/TextureMerger.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

using Puntos = std::vector<std::pair<double, double>>;  // lon, lat

TPuntoCoord Pt_Edif(double lon, double lat) { return coords_prueba::Lon_Lat(lon, lat); }

// Footprints with their second and third scale values, as an editable map.
void Huellas(const std::string& fichero, const std::vector<std::pair<Puntos, std::pair<float, float>>>& casas) {
  // Nuevo has to come first, because the loop takes the id of the layer at index 0 for every
  // footprint.
  TMapaVectorial m(nullptr);
  m.Nuevo();
  for (const auto& c : casas) {
    // The line is created for this collection and then handed over with Anyade; nothing here
    // deletes it.
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->tipo_linea = TIPO_LINEA_POLIGONO;
    l->capa_id = m.cjto.capas[0].id;
    for (const auto& q : c.first) l->Anyade_Punto(Pt_Edif(q.first, q.second));
    // The first number of the pair goes to limite1 and the second to limite2. These are the two
    // values a matching wall is expected to carry later.
    l->Act_AttrLines().limite1 = c.second.first;
    l->Act_AttrLines().limite2 = c.second.second;
    m.cjto.Anyade(l);
  }
  DString error;
  ASSERT_TRUE(m.Guarda_MPV(TStringNomFitx(fichero.c_str()), error, nullptr)) << error.c_str();
}

// Walls (two points, a texture name or none) as a line shapefile through ogr2ogr.
void Fachadas(const std::string& carpeta, const std::vector<std::pair<Puntos, std::string>>& paredes) {
  // Names are pasted in without escaping, so they must not hold quotes or backslashes.
  // std::to_string writes six decimals: 2.001 survives, but a finer coordinate would be rounded
  // and the wall might no longer end on a footprint corner.
  std::string json = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (size_t i = 0; i < paredes.size(); i++) {
    // Just the first two points of each wall are used, so every entry needs at least two.
    const Puntos& p = paredes[i].first;
    json += std::string(i ? "," : "") + "{\"type\":\"Feature\",\"properties\":{\"NAME\":\"" + paredes[i].second +
            "\"},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[" + std::to_string(p[0].first) + "," +
            std::to_string(p[0].second) + "],[" + std::to_string(p[1].first) + "," + std::to_string(p[1].second) +
            "]]}}";
  }
  json += "]}";
  varno_test::WriteFile(carpeta + "/fachadas.geojson", json);
  // The assertion leaves only this helper. If ogr2ogr fails, the caller goes on without a
  // shapefile and fails again further down.
  ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + carpeta + "/fachadas.shp' '" + carpeta +
                            "/fachadas.geojson' 2>&1")
                .status,
            0);
}

// The pictures in a folder whose names start with the prefix.
std::vector<std::string> Rectificadas(const std::string& carpeta, const std::string& prefijo) {
  // A folder that cannot be opened gives an empty list, the same as a folder without matches. A
  // check for "none" therefore also passes when the folder was never made.
  std::vector<std::string> r;
  if (DIR* d = ::opendir(carpeta.c_str())) {
    while (dirent* f = ::readdir(d)) {
      const std::string n = f->d_name;
      if (n.compare(0, prefijo.size(), prefijo) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".jpg")
        r.push_back(carpeta + "/" + n);
    }
    ::closedir(d);
  }
  return r;
}

std::string Creador(varno_test::TempDir& d) {
  // The sources are named without a path and are found beside this file, so the tests put the
  // footprints and the shapefile in the same temporary folder.
  const std::string c = d.file("edificios.ta_creatorE");
  varno_test::WriteFile(c, "src_dbf_1=huellas.mpv\nsrc_dfc_1=fachadas.shp\ntextures=tex\noutput=out\ntemp=tmp\n");
  return c;
}

}  // namespace

TEST(MapaEdificiosTA, WallsOnAFootprintEdgeTakeItsScaleValuesEitherWay) {
  VARNO_REQUIRE_TOOL("ogr2ogr");
  varno_test::TempDir d;
  // The ring is closed by repeating its first point, so five points give four edges, running east,
  // north, west and south.
  const Puntos casa = {{2.0, 41.0}, {2.5, 41.0}, {2.5, 41.25}, {2.0, 41.25}, {2.0, 41.0}};
  // The triangle far to the north matches no wall. It is there to show that footprints without
  // walls are still copied.
  Huellas(d.file("huellas.mpv"), {{casa, {5.0f, 12.0f}}, {{{3, 42}, {3.5, 42}, {3.5, 42.5}, {3, 42}}, {7.0f, 9.0f}}});
  // Three walls start at latitude 41: only the one ending at an edge's other end matches; a
  // third of the walls run against their edge.
  Fachadas(d.path(), {{{{2.0, 41.0}, {2.5, 41.0}}, "brick.jpg"},
                      {{{2.0, 41.0}, {2.25, 41.1}}, "inner.jpg"},
                      {{{2.5, 41.25}, {2.5, 41.0}}, "glass.jpg"},   // reversed
                      {{{2.0, 41.25}, {2.5, 41.25}}, ""},           // reversed, unnamed
                      {{{2.5, 41.0}, {9.0, 41.0}}, "far.jpg"},
                      {{{8.0, 45.0}, {8.5, 45.0}}, "away.jpg"}});
  DString error;
  // Starts at -1 so that a call that never sets the count cannot pass for one that found nothing.
  int n = -1;
  ASSERT_TRUE(Crea_Mapa_Edificios_TA(TStringNomFitx(Creador(d).c_str()), nullptr, error, &n)) << error.c_str();
  // Counts the walls that matched: brick, glass and the unnamed one. "inner" shares only its start
  // with an edge, and "far" lies along the latitude of the south edge but ends well beyond it.
  EXPECT_EQ(n, 3);

  TMapaVectorial r(nullptr);
  TProyeccion p;
  ASSERT_TRUE(r.Lee_Vectores(TStringNomFitx(d.file("fachadas.mpv").c_str()), p, 0, error, nullptr, nullptr))
      << error.c_str();
  // A named wall comes back with an empty field and four corners appended to its name, the texture
  // coordinates of a whole picture. A wall without a name stays without one.
  struct Esperado {
    const char* nombre;
    bool emparejada;
  } esperados[] = {{"brick.jpg||(0,0)|(1,0)|(1,1)|(0,1)", true},  {"inner.jpg||(0,0)|(1,0)|(1,1)|(0,1)", false},
                   {"glass.jpg||(0,0)|(1,0)|(1,1)|(0,1)", true},  {"", true},
                   {"far.jpg||(0,0)|(1,0)|(1,1)|(0,1)", false},   {"away.jpg||(0,0)|(1,0)|(1,1)|(0,1)", false}};
  int paredes = 0, huellas = 0;
  for (int i = 0; i < r.cjto.lineas.Numero(); i++) {
    const TPolilineaCoords& l = r.cjto.lineas[i];
    if (l.tipo_linea == TIPO_LINEA_POLIGONO) {
      huellas++;
      ASSERT_TRUE(l.Tiene_AttrLines());
      EXPECT_EQ(l.attr.limite1, l.attr.limite2) << "a footprint's copy takes its third value as its second";
      continue;
    }
    paredes++;
    // Walls are recognised by their full name and not by position, so the names in the table must
    // be unique, the empty one included.
    const Esperado* e = nullptr;
    for (const Esperado& x : esperados) {
      if (std::string(l.nombre.c_str()) == x.nombre) e = &x;
    }
    ASSERT_NE(e, nullptr) << l.nombre.c_str();
    // Exact comparison works because 5 and 12 have exact float values and are copied, not
    // computed.
    const bool tiene = l.Tiene_AttrLines() && l.attr.limite1 == 5.0f && l.attr.limite2 == 12.0f;
    // Compares both ways: a matched wall must have the values, and an unmatched one must not have
    // picked them up.
    EXPECT_EQ(tiene, e->emparejada) << l.nombre.c_str();
  }
  // All six walls are saved although only three matched. Matching decides the scale values, not
  // whether a wall is kept.
  EXPECT_EQ(paredes, 6);
  EXPECT_EQ(huellas, 2);
}

// Three textured walls and a damaged one on one footprint, the map converted to a fast vector
// map as the map menu does and read back: each readable image is rectified into a JPEG of its
// own; the cell's atlas holds each where widest-first column packing puts it (300 x 100 at
// the top left, 200 below it, 100 below that) and each wall's four corners address that
// region: u' = left + u * width, v' = top + v * height. The damaged texture leaves its wall
// light grey and untextured.
TEST(MapaEdificiosTA, ConvertedToAFastMapTheCellCarriesTheAtlasOfItsFacades) {
  VARNO_REQUIRE_TOOL("ogr2ogr");
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("compare");
  Registro_Iniciado();
  varno_test::Carga_PlugIns_Imagen();  // the PNG reader
  varno_test::TempDir d;
  const Puntos casa = {{2.0, 41.0}, {2.001, 41.0}, {2.001, 41.0008}, {2.0, 41.0008}, {2.0, 41.0}};
  // The 12 is the height in metres that the roof check looks for below.
  Huellas(d.file("huellas.mpv"), {{casa, {0.0f, 12.0f}}});
  struct Textura {
    const char* fichero;
    int w;
    const char* relleno;
    int x, y;  // where the packing puts it
  } tex[] = {{"sur.png", 300, "gradient:red-yellow", 0, 0},
             {"este.png", 200, "gradient:blue-white", 0, 100},
             {"norte.png", 100, "gradient:#20C040-black", 0, 200}};
  for (const Textura& t : tex)
    ASSERT_EQ(varno_test::Run("convert -size " + std::to_string(t.w) + "x100 '" + t.relleno + "' PNG24:'" +
                              d.file(t.fichero) + "'")
                  .status,
              0);
  // The file starts with a proper PNG signature, so it is recognised as a PNG and fails only when
  // the picture itself is read.
  varno_test::WriteFile(d.file("oeste.png"), "\x89PNG\r\n\x1a\nnot a picture");
  // The east wall runs against its edge.
  Fachadas(d.path(), {{{casa[0], casa[1]}, tex[0].fichero}, {{casa[2], casa[1]}, tex[1].fichero},
                      {{casa[2], casa[3]}, tex[2].fichero}, {{casa[3], casa[0]}, "oeste.png"}});
  DString error;
  int n = -1;
  ASSERT_TRUE(Crea_Mapa_Edificios_TA(TStringNomFitx(Creador(d).c_str()), nullptr, error, &n)) << error.c_str();
  // The wall with the damaged picture counts too, since matching looks at its end points and not
  // at its texture.
  ASSERT_EQ(n, 4);

  // UTM zone 31 runs from 0 to 6 degrees east and so contains the house. Its central meridian is 3
  // degrees, which leaves walls at 2 degrees slightly turned against the grid: no wall is exactly
  // vertical or horizontal in these coordinates.
  TProyeccion utm;
  ASSERT_TRUE(utm.Set_Proyeccion("NUTM31"));
  TMapa mapa(nullptr);
  mapa.nombre = TStringNomFitx(d.file("fachadas.mpv").c_str());
  mapa.ProjectionToView = new TProyeccion(utm);
  TMapaVectorial* v = mapa.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  {
    TMapaVectorial r(nullptr);
    TProyeccion p;
    ASSERT_TRUE(r.Lee_Vectores(TStringNomFitx(d.file("fachadas.mpv").c_str()), p, 0, error, nullptr, nullptr))
        << error.c_str();
    for (int i = 0; i < r.cjto.lineas.Numero(); i++) {
      // Each line is copied into a new one created for the collection of v, because r and
      // everything it holds go away at the end of this block.
      TPolilineaCoords* l = new TPolilineaCoords(&v->cjto);
      *l = r.cjto.lineas[i];
      v->cjto.Anyade(l);
    }
  }
  // Has to follow the loop, so that the rectangles cover the lines just added.
  v->cjto.Crea_Rects(nullptr);
  TParamsCreateVect params;
  // One level for scales 0 to 20 with a single cell and 12 bits. With one cell the whole house,
  // and so the whole atlas, is found at level 0, cell 0, 0.
  params.Anyade(0, 20, 1, 1, 12);
  params.carpeta_texturas_rect = d.file("rect").c_str();
  const std::string salida = d.file("casas.mpvf");
  // The atlas hook is set for the whole process. The result of the conversion is kept in a
  // variable and asserted only after the hook is taken out again, so a failed conversion does not
  // leave it set for later tests.
  Enlaza_Atlas_Texturas();
  // Leaves about a thousandth of a degree around the house, so that no wall lies on the border of
  // the zone.
  TRectCoord zona(Pt_Edif(1.999, 40.999), Pt_Edif(2.002, 41.001));
  const bool hecho = mapa.Crea_Vectorial_Fast(TStringNomFitx(salida.c_str()), params, error, nullptr, &zona);
  Enlaza_Fabrica_Atlas_Texturas(nullptr);
  ASSERT_TRUE(hecho) << error.c_str();

  TMapaVectorialFast m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(salida.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  TBlockerCelda b;
  TCeldaMapaVectFast* c = m.Celda_Cache(0, 0, 0, b);
  ASSERT_NE(c, nullptr);
  const TDibVect& dib = c->dib;
  ASSERT_TRUE(dib.textura);
  // The packed pictures take 300 x 300 pixels, and the atlas is the next power of two, 512, on
  // both sides.
  EXPECT_EQ(dib.textura->Width(), 512);
  EXPECT_EQ(dib.texture_w, 512);
  EXPECT_EQ(dib.texture_h, 512);
  const std::string atlas = d.file("atlas.bmp");
  // Written out as a file so that ImageMagick can cut regions from it and compare them with the
  // source pictures.
  ASSERT_TRUE(dib.textura->SaveFile_BMP(atlas.c_str(), nullptr));

  // South and north walls run east-west (the south one lower), the east wall north-south.
  auto Extremos = [&](const TPolilineaFast& p, vector2D& a, vector2D& z) {
    // Fills in the two ends and returns true for an east-west wall. It compares the spans instead
    // of testing for equal coordinates, which the slight turn of the grid would defeat.
    dib.GetPoint(p.punto_inicial, a);
    dib.GetPoint(p.punto_inicial + 1, z);
    return std::fabs(a.y - z.y) < std::fabs(a.x - z.x);
  };
  // The test identifies walls by position, so a first pass finds the lowest start among the
  // east-west walls and the leftmost among the north-south ones. The second pass can then tell
  // south from north and west from east.
  double sur = 1e30, oeste = 1e30;
  for (int k = 0; k < dib.NumPolilineas(); k++) {
    vector2D a, z;
    const TPolilineaFast& p = dib.Poli(k);
    if (!p.edificio || p.EsPoligono() || p.GetNumPunts() != 2) continue;
    if (Extremos(p, a, z))
      sur = std::min(sur, a.y);
    else
      oeste = std::min(oeste, a.x);
  }
  int paredes = 0, techos = 0;
  for (int k = 0; k < dib.NumPolilineas(); k++) {
    const TPolilineaFast& p = dib.Poli(k);
    if (!p.edificio) continue;
    if (p.EsPoligono()) {
      techos++;
      // Heights are stored in hundredths of a metre, so 12 m reads as 1200.
      EXPECT_EQ(TDibVect::Edificio_u16(p.edificio, 0), 1200) << "the footprint is the roof, 12 m up";
      EXPECT_EQ(TDibVect::Edificio_u16(p.edificio, 8), 0) << "an untextured roof";
      continue;
    }
    ASSERT_EQ(p.GetNumPunts(), 2);
    vector2D a, z;
    paredes++;
    // Comparing doubles with == is fine here: oeste came from the same GetPoint call on the same
    // wall, so the value is identical.
    if (!Extremos(p, a, z) && a.x == oeste) {
      EXPECT_EQ(TDibVect::Edificio_u16(p.edificio, 8), 0) << "the damaged texture is dropped";
      // In 5-6-5 this is red 24 of 31, green 48 of 63 and blue 24 of 31, about three quarters of
      // full on each channel.
      EXPECT_EQ(TDibVect::Edificio_u16(p.edificio, 2), 0xC618) << "light grey";
      EXPECT_TRUE(Rectificadas(d.file("rect"), "oeste-").empty());
      continue;
    }
    // The west wall has already been dealt with, so a north-south wall here is the east one. Of
    // the other two, the one starting at the lowest y is the south wall.
    const Textura& t = !Extremos(p, a, z) ? tex[1] : (a.y == sur ? tex[0] : tex[2]);
    SCOPED_TRACE(t.fichero);
    // Drops the four characters of ".png" and adds a dash: "sur.png" looks for pictures that begin
    // with "sur-".
    const std::string nombre = std::string(t.fichero).substr(0, std::strlen(t.fichero) - 4) + "-";
    const std::vector<std::string> jpeg = Rectificadas(d.file("rect"), nombre);
    ASSERT_EQ(jpeg.size(), 1u) << "one rectified picture per wall";
    // The index of the first corner is stored plus one, which leaves 0 free to mean no texture. A
    // stored 1 is therefore entry 0 of the table.
    const int primera = TDibVect::Edificio_u16(p.edificio, 8);
    ASSERT_GT(primera, 0);
    // All four corners must lie inside the table before the pointer below is read.
    ASSERT_LE(primera - 1 + 4, dib.num_texture_coords);
    // Each entry is a pair of 16-bit values, hence the factor 2.
    const int16_t* uv = dib.texture_coords + 2 * (primera - 1);
    const double esquinas[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int j = 0; j < 4; j++) {
      // For the east wall, 200 wide and placed at 0, 100, the corner (1,1) must give 0 + 200 and
      // 100 + 100, that is 200, 200.
      EXPECT_EQ(uv[2 * j], t.x + esquinas[j][0] * t.w) << j;
      EXPECT_EQ(uv[2 * j + 1], t.y + esquinas[j][1] * 100) << j;
    }
    // The atlas region and the rectified picture against the source: close, through 5-6-5
    // pixels and JPEG.
    for (const std::string& otra : {atlas + "' -crop " + std::to_string(t.w) + "x100+" + std::to_string(uv[0]) + "+" +
                                        std::to_string(uv[1]) + " +repage",
                                    jpeg[0] + "'"}) {
      // The quote opened here before each name is closed inside the fragment, which lets the atlas
      // fragment add its crop after the name. The status of compare is not checked, because it is
      // also non-zero when pictures merely differ.
      const std::string orden = "compare -metric RMSE \\( '" + otra + " \\) '" + d.file(t.fichero) + "' null: 2>&1";
      const std::string salida = varno_test::Run(orden).output;
      // compare prints the absolute error followed by the normalised one in brackets, and the
      // number after the bracket is the one used. It runs from 0 to 1, so the limit of 0.03 is 3
      // percent of the full range.
      const size_t abre = salida.find('(');
      ASSERT_NE(abre, std::string::npos) << salida;
      EXPECT_LT(std::atof(salida.c_str() + abre + 1), 0.03) << salida;
    }
    // The building takes the picture's average colour; each gradient's lies between its ends.
    EXPECT_NE(TDibVect::Edificio_u16(p.edificio, 2), 0xC618);
  }
  // Guards the checks inside the loop: with no buildings in the cell they would all be skipped and
  // the test would pass.
  EXPECT_EQ(paredes, 4);
  EXPECT_EQ(techos, 1);
}

TEST(MapaEdificiosTA, NoMatchingWallSavesNothingAndBadSourcesSaySo) {
  VARNO_REQUIRE_TOOL("ogr2ogr");
  varno_test::TempDir d;
  Huellas(d.file("huellas.mpv"), {{{{2.0, 41.0}, {2.5, 41.0}, {2.5, 41.25}, {2.0, 41.0}}, {1.0f, 2.0f}}});
  Fachadas(d.path(), {{{{8.0, 45.0}, {8.5, 45.0}}, "away.jpg"}});
  const std::string creador = Creador(d);
  DString error;
  int n = -1;
  ASSERT_TRUE(Crea_Mapa_Edificios_TA(TStringNomFitx(creador.c_str()), nullptr, error, &n)) << error.c_str();
  // Finding no match is a success with a count of 0, not an error. The caller has to look at the
  // count to know whether a map was written.
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(std::ifstream(d.file("fachadas.mpv")).good());

  // The sources are taken away one after the other. With both gone the message is the one for the
  // footprints, so these are read before the walls.
  std::remove(d.file("fachadas.shp").c_str());
  EXPECT_FALSE(Crea_Mapa_Edificios_TA(TStringNomFitx(creador.c_str()), nullptr, error, &n));
  EXPECT_STREQ(error.c_str(), "Error en mapa_3dfc");
  std::remove(d.file("huellas.mpv").c_str());
  EXPECT_FALSE(Crea_Mapa_Edificios_TA(TStringNomFitx(creador.c_str()), nullptr, error, &n));
  EXPECT_STREQ(error.c_str(), "Error en mapa_3dbf");
  EXPECT_FALSE(Crea_Mapa_Edificios_TA(TStringNomFitx(d.file("none.ta_creatorE").c_str()), nullptr, error, &n));
  // Only asks for some text, since the wording for a creator file that cannot be read is not fixed
  // here.
  EXPECT_GT(error.strlen(), 0);
}

TEST(MapaEdificiosTA, RangeOfEntitiesStartingAtALatitude) {
  TCjtoPolilineasCoords c(nullptr);
  // The latitudes are out of order and one is repeated, so the test needs both the sorting and a
  // range longer than one.
  for (double lat : {41.5, 41.0, 42.0, 41.0, 41.0}) {
    TPolilineaCoords* l = new TPolilineaCoords(&c);
    l->Anyade_Punto(Pt_Edif(2, lat));
    l->Anyade_Punto(Pt_Edif(3, lat));
    c.Anyade(l);
  }
  // The search relies on this order by the latitude of the first point. Sorted, the lines are 41,
  // 41, 41, 41.5, 42, which gives 0 to 2 for latitude 41, 3 for 41.5 and 4 for 42.
  c.Reordena_Poligonos(3);
  struct Caso {
    double lat;
    bool hay;
    int primero, ultimo;
  } casos[] = {{41.0, true, 0, 2}, {41.5, true, 3, 3}, {42.0, true, 4, 4}, {43.0, false, 0, 0}, {40.0, false, 0, 0}};
  for (const Caso& k : casos) {
    int a = -1, b = -1;
    EXPECT_EQ(BuscaPolilineaPunto0interv(Pt_Edif(2, k.lat), c, a, b), k.hay) << k.lat;
    // The two positions are inclusive and are checked only when something was found. 43 and 40 lie
    // beyond either end of the list and must give false.
    if (k.hay) {
      EXPECT_EQ(a, k.primero) << k.lat;
      EXPECT_EQ(b, k.ultimo) << k.lat;
    }
  }
  TCjtoPolilineasCoords vacio(nullptr);
  int a, b;
  // With no lines at all the search must give false without looking at a first entry.
  EXPECT_FALSE(BuscaPolilineaPunto0interv(Pt_Edif(2, 41), vacio, a, b));
}
