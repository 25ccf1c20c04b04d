// The compiled map writer: what it writes reads back through the reader with the same
// polylines, written at once or in bands, and a failed write never leaves a partial map
// under the name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mpvf_creator_support.h"

using namespace creador_test;

namespace {

// The same polylines on the same levels and layers, every vertex within a small share of a
// cell of its counterpart (rings may start elsewhere and drop the closing vertex).
void Compara(const std::vector<Leida>& leidas, const std::vector<Leida>& esperadas, double tolerancia) {
  EXPECT_EQ(leidas.size(), esperadas.size());
  auto cerca = [&](const vector2D& p, const std::vector<vector2D>& en) {
    for (const vector2D& q : en)
      if (std::fabs(p.x - q.x) <= tolerancia && std::fabs(p.y - q.y) <= tolerancia) return true;
    return false;
  };
  auto iguales = [&](const Leida& a, const Leida& b) {
    if (a.nivel != b.nivel || a.capa != b.capa) return false;
    for (const vector2D& p : a.pts)
      if (!cerca(p, b.pts)) return false;
    for (const vector2D& p : b.pts)
      if (!cerca(p, a.pts)) return false;
    return true;
  };
  for (const Leida& e : esperadas)
    EXPECT_TRUE(std::any_of(leidas.begin(), leidas.end(), [&](const Leida& l) { return iguales(l, e); }))
        << "level " << e.nivel << " line " << e.id;
}

TEST(MapaVectorialFastCreator, WhatIsWrittenReadsBackAtOnceOrInBands) {
  for (bool bandas : {false, true}) {
    SCOPED_TRACE(bandas ? "bands" : "at once");
    Escritura w;
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    EXPECT_EQ(w.Anyade(), std::vector<int>(w.lineas.size(), 2));
    if (bandas) {
      ASSERT_TRUE(w.c->Guarda_Pincelada(0, nullptr, 0, 0, e)) << e.c_str();
      ASSERT_TRUE(w.c->Guarda_Pincelada(0, nullptr, 1, -1, e)) << e.c_str();
      ASSERT_TRUE(w.c->Guarda_Pincelada(1, nullptr, 0, -1, e)) << e.c_str();
      ASSERT_TRUE(w.c->Cierra(nullptr, e));
      EXPECT_FALSE(Existe(w.fichero)) << "not whole before the layer block is rewritten";
      ASSERT_TRUE(w.c->ReGuardaCapas());
    } else {
      ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    }
    w.c.reset();
    EXPECT_FALSE(Existe(w.fichero + ".$$$"));
    TMapaVectorialFast m(nullptr);
    std::vector<Leida> leidas = Lee(w.fichero, m);
    EXPECT_EQ(m.version_formato, 23);
    ASSERT_EQ(m.GetNiveles(), 2);
    EXPECT_EQ(m.Nivel(0)->celdas_x, 2);
    EXPECT_EQ(m.Nivel(0)->celdas_y, 2);
    EXPECT_FLOAT_EQ((float)m.Nivel(0)->escala, 20);
    EXPECT_FLOAT_EQ((float)m.Nivel(1)->escala, 1000000);
    EXPECT_EQ(m.capas.Numero(), 2);
    const double celda = (m.extremos_proy.right - m.extremos_proy.left) / 2;
    Compara(leidas, w.Esperadas(), celda / 1000);
  }
}

TEST(MapaVectorialFastCreator, AFailedWriteLeavesNoMapAndNoTemporaryFile) {
  enum { CODEC, BANDA, ABANDONO, CAPA, SIN_CABECERA };
  for (int caso : {CODEC, BANDA, ABANDONO, CAPA, SIN_CABECERA}) {
    for (bool habia : {false, true}) {
      SCOPED_TRACE(std::to_string(caso) + (habia ? " over an older map" : ""));
      Escritura w;
      if (habia) varno_test::WriteFile(w.fichero, "older map");
      // An encoding the cell codec does not know makes the first cell fail.
      if (caso == CODEC || caso == BANDA) w.params.codificacion = 7;
      // A layer id above 14 bits that the map's layers never named has no 14-bit id.
      if (caso == CAPA) w.lineas[0].capa = 70000;
      if (caso == SIN_CABECERA) w.params.niveles[1].celdas_y = 2;
      DString e;
      ASSERT_TRUE(w.Crea(e)) << e.c_str();
      w.Anyade();
      if (caso == CODEC || caso == CAPA) {
        EXPECT_FALSE(w.c->Cierra(nullptr, e));
        if (caso == CODEC) EXPECT_STREQ(e.c_str(), "Wrong cell format");
        if (caso == CAPA) EXPECT_NE(std::string(e.c_str()).find("70000"), std::string::npos) << e.c_str();
      } else if (caso == BANDA) {
        EXPECT_FALSE(w.c->Guarda_Pincelada(0, nullptr, 0, -1, e));
        EXPECT_FALSE(w.c->Guarda_Pincelada(1, nullptr, 0, -1, e));
        EXPECT_FALSE(w.c->Cierra(nullptr, e)) << "a failed band is not reported as a written map";
        EXPECT_FALSE(w.c->ReGuardaCapas());
      } else if (caso == SIN_CABECERA) {
        // A higher level's bands start at its first row, which writes its header.
        ASSERT_TRUE(w.c->Guarda_Pincelada(0, nullptr, 0, -1, e)) << e.c_str();
        EXPECT_FALSE(w.c->Guarda_Pincelada(1, nullptr, 1, -1, e));
        EXPECT_STREQ(e.c_str(), "Level 1 is written from row 1 before its first row");
        EXPECT_FALSE(w.c->ReGuardaCapas());
      }
      w.c.reset();
      EXPECT_EQ(Existe(w.fichero), habia);
      if (habia) EXPECT_EQ(varno_test::ReadFile(w.fichero), "older map");
      EXPECT_FALSE(Existe(w.fichero + ".$$$"));
    }
  }
}

TEST(MapaVectorialFastCreator, CreaRefusesBadLevelsAndAFolderThatIsNotThere) {
  struct Caso {
    void (*cambia)(TParamsCreateVect&);
    const char* error;
    int version = 0;
  } casos[] = {
      {[](TParamsCreateVect&) {}, "version 14 cannot be written", 14},
      {[](TParamsCreateVect&) {}, "version 27 cannot be written", 27},
      {[](TParamsCreateVect& p) { p.niveles.clear(); }, "Error param in TMapaVectorialFast"},
      {[](TParamsCreateVect& p) { p.niveles.resize(101); }, "more than 100 levels"},
      {[](TParamsCreateVect& p) { p.niveles[1].celdas_x = p.niveles[1].celdas_y = 1000000; },
       "level 1 has too many cells (1000000 x 1000000)"},
      {[](TParamsCreateVect& p) { p.niveles[0].bits = 42; }, "level 0 has 42 coordinate bits"},
  };
  for (const Caso& c : casos) {
    Escritura w;
    w.c->version_formato = c.version;
    c.cambia(w.params);
    DString e;
    EXPECT_FALSE(w.Crea(e));
    EXPECT_NE(std::string(e.c_str()).find(c.error), std::string::npos) << e.c_str();
    EXPECT_FALSE(Existe(w.fichero + ".$$$"));
    EXPECT_FALSE(Existe(w.fichero));
  }
  // An extent without area (a run given one corner twice) makes a map the reader refuses: no
  // map is made.
  {
    Escritura w;
    w.zona = TRectCoord(Grados(2, 41), Grados(2, 41));
    DString e;
    EXPECT_FALSE(w.Crea(e));
    EXPECT_STREQ(e.c_str(), "The extent of the map has no area");
    EXPECT_FALSE(Existe(w.fichero + ".$$$"));
    EXPECT_FALSE(Existe(w.fichero));
  }
  // A folder that is not there, and a read-only one (root writes into that one all the same):
  // the refusal says what failed in words, with no language file loaded too.
  for (bool solo_lectura : {false, true}) {
    Escritura w;
    DString e;
    w.params.niveles.clear();
    w.params.Anyade(0, 10, 1, 1, 12);
    const std::string carpeta = w.dir.file(solo_lectura ? "ro" : "missing");
    if (solo_lectura) {
      ASSERT_EQ(mkdir(carpeta.c_str(), 0555), 0);
      if (access(carpeta.c_str(), W_OK) == 0) continue;
    }
    w.fichero = carpeta + "/m.mpvf";
    EXPECT_FALSE(w.Crea(e));
    EXPECT_EQ(std::string(e.c_str()).rfind("The file " + w.fichero + " cannot be written", 0), 0u) << e.c_str();
    EXPECT_FALSE(Existe(w.fichero + ".$$$"));
  }
}

TEST(MapaVectorialFastCreator, AVectorMapCompactedThroughItsMapOpensWithTheReader) {
  Registro_Iniciado();
  varno_test::TempDir dir;
  TMapa m(nullptr);
  m.nombre = TStringNomFitx(dir.file("v.mpv").c_str());
  TMapaVectorial* v = m.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  v->nombre = m.nombre;
  TCapaPolilineas& oculta = v->cjto.capas.Anyade_Capa(4, "hidden");
  oculta.visible = false;
  for (int k = 0; k < 3; k++) {
    TPolilineaCoords* l = new TPolilineaCoords(&v->cjto);
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->capa_id = k == 2 ? 4 : 0;
    for (auto [lon, lat] : {std::pair<double, double>{2 + 0.01 * k, 41}, {2.005 + 0.01 * k, 41.004}})
      l->Anyade_Punto(Grados(lon, lat));
    v->cjto.Anyade_Linea(*l);
  }
  v->cjto.Crea_Rects(nullptr);
  v->extremos = v->cjto.extremos;
  ASSERT_TRUE(m.Set_Extremos_Mapa_Vectorial());
  TParamsCreateVect p;
  p.Anyade(0, 10, 1, 1, 12);
  p.Anyade(10, 1000000, 1, 1, 12);
  DString e;
  const std::string f = dir.file("v.mpvf");
  ASSERT_TRUE(m.Crea_Vectorial_Fast(TStringNomFitx(f.c_str()), p, e, nullptr, nullptr)) << e.c_str();
  TMapaVectorialFast leido(nullptr);
  std::vector<Leida> lineas = Lee(f, leido);
  ASSERT_EQ(leido.GetNiveles(), 2);
  // The hidden layer's line is left out of the cells, not a failure of the conversion.
  EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(), [](const Leida& l) { return l.nivel == 0; }), 2);
}

}  // namespace
