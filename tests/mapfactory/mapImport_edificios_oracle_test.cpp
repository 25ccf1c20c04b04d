// The 3D-buildings map: facades made as a shapefile by ogr2ogr, footprints as an editable
// map; walls on a footprint edge take its scale values whichever way they run.
#include "mapfactory/mapImport_edificios.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "support/TestSupport.h"

namespace {

using Puntos = std::vector<std::pair<double, double>>;  // lon, lat

TPuntoCoord Pt_Edif(double lon, double lat) {
  TPuntoCoord p;
  p.lon = TPuntoCoord::Codifica(lon);
  p.lat = TPuntoCoord::Codifica(lat);
  return p;
}

// Footprints with their second and third scale values, as an editable map.
void Huellas(const std::string& fichero, const std::vector<std::pair<Puntos, std::pair<float, float>>>& casas) {
  TMapaVectorial m(nullptr);
  m.Nuevo();
  for (const auto& c : casas) {
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->tipo_linea = TIPO_LINEA_POLIGONO;
    l->capa_id = m.cjto.capas[0].id;
    for (const auto& q : c.first) l->Anyade_Punto(Pt_Edif(q.first, q.second));
    l->Act_AttrLines().limite1 = c.second.first;
    l->Act_AttrLines().limite2 = c.second.second;
    m.cjto.Anyade(l);
  }
  DString error;
  ASSERT_TRUE(m.Guarda_MPV(TStringNomFitx(fichero.c_str()), error, nullptr)) << error.c_str();
}

// Walls (two points, a texture name or none) as a line shapefile through ogr2ogr.
void Fachadas(const std::string& carpeta, const std::vector<std::pair<Puntos, std::string>>& paredes) {
  std::string json = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (size_t i = 0; i < paredes.size(); i++) {
    const Puntos& p = paredes[i].first;
    json += std::string(i ? "," : "") + "{\"type\":\"Feature\",\"properties\":{\"NAME\":\"" + paredes[i].second +
            "\"},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[" + std::to_string(p[0].first) + "," +
            std::to_string(p[0].second) + "],[" + std::to_string(p[1].first) + "," + std::to_string(p[1].second) +
            "]]}}";
  }
  json += "]}";
  varno_test::WriteFile(carpeta + "/fachadas.geojson", json);
  ASSERT_EQ(varno_test::Run("ogr2ogr -f 'ESRI Shapefile' '" + carpeta + "/fachadas.shp' '" + carpeta +
                            "/fachadas.geojson' 2>&1")
                .status,
            0);
}

std::string Creador(varno_test::TempDir& d) {
  const std::string c = d.file("edificios.ta_creatorE");
  varno_test::WriteFile(c, "src_dbf_1=huellas.mpv\nsrc_dfc_1=fachadas.shp\ntextures=tex\noutput=out\ntemp=tmp\n");
  return c;
}

}  // namespace

TEST(MapaEdificiosTA, WallsOnAFootprintEdgeTakeItsScaleValuesEitherWay) {
  VARNO_REQUIRE_TOOL("ogr2ogr");
  varno_test::TempDir d;
  const Puntos casa = {{2.0, 41.0}, {2.5, 41.0}, {2.5, 41.25}, {2.0, 41.25}, {2.0, 41.0}};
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
  int n = -1;
  ASSERT_TRUE(Crea_Mapa_Edificios_TA(TStringNomFitx(Creador(d).c_str()), nullptr, error, &n)) << error.c_str();
  EXPECT_EQ(n, 3);

  TMapaVectorial r(nullptr);
  TProyeccion p;
  ASSERT_TRUE(r.Lee_Vectores(TStringNomFitx(d.file("fachadas.mpv").c_str()), p, 0, error, nullptr, nullptr))
      << error.c_str();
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
    const Esperado* e = nullptr;
    for (const Esperado& x : esperados) {
      if (std::string(l.nombre.c_str()) == x.nombre) e = &x;
    }
    ASSERT_NE(e, nullptr) << l.nombre.c_str();
    const bool tiene = l.Tiene_AttrLines() && l.attr.limite1 == 5.0f && l.attr.limite2 == 12.0f;
    EXPECT_EQ(tiene, e->emparejada) << l.nombre.c_str();
  }
  EXPECT_EQ(paredes, 6);
  EXPECT_EQ(huellas, 2);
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
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(std::ifstream(d.file("fachadas.mpv")).good());

  std::remove(d.file("fachadas.shp").c_str());
  EXPECT_FALSE(Crea_Mapa_Edificios_TA(TStringNomFitx(creador.c_str()), nullptr, error, &n));
  EXPECT_STREQ(error.c_str(), "Error en mapa_3dfc");
  std::remove(d.file("huellas.mpv").c_str());
  EXPECT_FALSE(Crea_Mapa_Edificios_TA(TStringNomFitx(creador.c_str()), nullptr, error, &n));
  EXPECT_STREQ(error.c_str(), "Error en mapa_3dbf");
  EXPECT_FALSE(Crea_Mapa_Edificios_TA(TStringNomFitx(d.file("none.ta_creatorE").c_str()), nullptr, error, &n));
  EXPECT_GT(error.strlen(), 0);
}

TEST(MapaEdificiosTA, RangeOfEntitiesStartingAtALatitude) {
  TCjtoPolilineasCoords c(nullptr);
  for (double lat : {41.5, 41.0, 42.0, 41.0, 41.0}) {
    TPolilineaCoords* l = new TPolilineaCoords(&c);
    l->Anyade_Punto(Pt_Edif(2, lat));
    l->Anyade_Punto(Pt_Edif(3, lat));
    c.Anyade(l);
  }
  c.Reordena_Poligonos(3);
  struct Caso {
    double lat;
    bool hay;
    int primero, ultimo;
  } casos[] = {{41.0, true, 0, 2}, {41.5, true, 3, 3}, {42.0, true, 4, 4}, {43.0, false, 0, 0}, {40.0, false, 0, 0}};
  for (const Caso& k : casos) {
    int a = -1, b = -1;
    EXPECT_EQ(BuscaPolilineaPunto0interv(Pt_Edif(2, k.lat), c, a, b), k.hay) << k.lat;
    if (k.hay) {
      EXPECT_EQ(a, k.primero) << k.lat;
      EXPECT_EQ(b, k.ultimo) << k.lat;
    }
  }
  TCjtoPolilineasCoords vacio(nullptr);
  int a, b;
  EXPECT_FALSE(BuscaPolilineaPunto0interv(Pt_Edif(2, 41), vacio, a, b));
}
