// Multi-layer maps: the "VeltaroLayers" list (files, wildcards, zoom levels, visibility,
// layers of other kinds through the document's maker), the guard against a list that names
// its own map, and the HMAP container both ways.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapa_prueba.h"
#include "support/TestSupport.h"

namespace {

using mapa_prueba::Escribe_IMP;

// A track layer that reads any file.
class TTrackPrueba : public TElementoGPS {
 public:
  explicit TTrackPrueba(TElementoGPS* p) : TElementoGPS(TIPO_OBJ_TRACK, p) {}
  // Keeps the name and reports success without opening anything, so the list test can use a
  // route.trk whose whole content is "x".
  bool Lee(const TStringNomFitx& f, DString&, TMonitorProc*) override {
    nombre = f;
    return true;
  }
};

class TFabricaPrueba : public TFabricaElementosGPS {
 public:
  // Tracks are the one kind made here; a request for another kind gets null. The new element is
  // handed over as a raw pointer with the given parent.
  TElementoGPS* CreaElementoGPS(int tipo, TElementoGPS* padre) override {
    return tipo == TIPO_OBJ_TRACK ? new TTrackPrueba(padre) : nullptr;
  }
};

class ChartHMAP : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    StartMultipeFiles();
    // The hook is given the address of a fixture member, so TearDown takes it back before that
    // member is destroyed; otherwise a later test could reach a dead maker.
    Enlaza_Fabrica_Capas_Mapa(&fabrica);
  }
  void TearDown() override { Enlaza_Fabrica_Capas_Mapa(nullptr); }

  // A map whose file is named, not read.
  std::unique_ptr<TMapa> Mapa(const std::string& imp) {
    // Naming is enough to load layers: relative layer files are looked for beside this name, so
    // l1.imp becomes dir/l1.imp even where main.imp was never written.
    auto m = std::make_unique<TMapa>(nullptr);
    m->nombre = dir.file(imp).c_str();
    return m;
  }
  // One "HLayer" with its attributes in order.
  static TItemXML& Capa(TItemXML& capas, std::initializer_list<std::pair<const char*, const char*>> attrs) {
    // The order of attrs is kept because it carries meaning: a zoom level or visibility applies to
    // the layer that an earlier "File" has already loaded. The returned item belongs to capas.
    TItemXML& h = capas.NewItem("HLayer");
    for (auto& a : attrs) h.AddStr(a.first, a.second, true);
    return h;
  }

  mapa_prueba::ServicioTipos servicio;
  TFabricaPrueba fabrica;
  varno_test::TempDir dir;
};

TEST_F(ChartHMAP, LayerListLoadsFilesWildcardsZoomsAndVisibility) {
  ASSERT_EQ(Escribe_IMP(dir.file("l1.imp"), "l1.jpg", 2.0, 41.0), "");
  ASSERT_EQ(Escribe_IMP(dir.file("l2.imp"), "l2.jpg", 2.1, 41.0), "");
  varno_test::WriteFile(dir.file("route.trk"), "x");
  auto m = Mapa("main.imp");
  TItemXML capas("VeltaroLayers");
  // "File" sits between the two limits on purpose. MaxZoomLevel 5 comes before any layer exists
  // and is lost, leaving -1, while MinZoomLevel 0.5 comes after and reaches l1.
  Capa(capas, {{"MaxZoomLevel", "5"}, {"File", "l1.imp"}, {"MinZoomLevel", "0.5"}});
  // The pattern matches just l2.imp in this folder, so it adds one layer, and the attributes after
  // it apply to that layer: limit 80 and hidden.
  Capa(capas, {{"File", "l2*.imp"}, {"MaxZoomLevel", "80"}, {"visible", "0"}});
  // An absolute path this time. The track comes from the fixture's maker and lands in otros, apart
  // from the maps in mapas.
  Capa(capas, {{"File", dir.file("route.trk").c_str()}, {"visible", "1"}});
  DString e;
  ASSERT_TRUE(m->Lee_VeltaroLayers(capas, true, nullptr, e)) << e.c_str();
  ASSERT_NE(m->SubMapas, nullptr);
  ASSERT_EQ(m->SubMapas->mapas.Numero(), 2);
  ASSERT_EQ(m->SubMapas->otros.Numero(), 1);
  TMapa& l1 = m->SubMapas->mapas[0];
  TMapa& l2 = m->SubMapas->mapas[1];
  EXPECT_EQ(std::string(l1.nombre.c_str()), dir.file("l1.imp"));
  EXPECT_FLOAT_EQ(l1.MaxZoomLevel, -1) << "a zoom level before the file has no layer to go to";
  EXPECT_FLOAT_EQ(l1.MinZoomLevel, 0.5f);
  EXPECT_FLOAT_EQ(l2.MaxZoomLevel, 80);
  EXPECT_FALSE(l2.flags & FLAG_ELEM_VISIBLE);
  EXPECT_TRUE(l1.flags & FLAG_ELEM_SOLO_LECTURA) << "layers are read-only";
  EXPECT_EQ(l1.Padre(), m.get());
  TElementoGPS& track = m->SubMapas->otros[0];
  EXPECT_EQ(track.Tipo(), TIPO_OBJ_TRACK);
  EXPECT_TRUE(track.flags & FLAG_ELEM_VISIBLE);
  EXPECT_TRUE(m->Es_Raster() == false && !m->Es_Vacio());

  Vector<TStringNomFitx> ficheros, otros;
  m->Lista_Todos_Archivos(ficheros, otros);
  ASSERT_EQ(ficheros.Numero(), 6);  // the map, each layer with its picture, the track
  // Each layer is followed by its own picture: index 0 is main.imp, 1 is l1.imp and 2 is l1.jpg.
  EXPECT_EQ(std::string(ficheros[2].c_str()), dir.file("l1.jpg"));
}

TEST_F(ChartHMAP, LayerFailuresStopTheList) {
  ASSERT_EQ(Escribe_IMP(dir.file("l1.imp"), "l1.jpg", 2.0, 41.0), "");
  varno_test::WriteFile(dir.file("notes.txt"), "x");
  struct Caso {
    const char* fichero;
    const char* texto;
  };
  // An empty text is a prefix of every message, so for the missing file the test checks the
  // failure but leaves its wording open.
  const Caso casos[] = {
      {"notes.txt", "Veltaro layer cannot be created: "},
      {"missing.imp", ""},
  };
  for (const Caso& c : casos) {
    auto m = Mapa("main.imp");
    TItemXML capas("VeltaroLayers");
    Capa(capas, {{"File", "l1.imp"}});
    Capa(capas, {{"File", c.fichero}});
    DString e;
    EXPECT_FALSE(m->Lee_VeltaroLayers(capas, true, nullptr, e)) << c.fichero;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; whatever follows the fixed words, such as a path, is not compared.
    EXPECT_EQ(std::string(e.c_str()).rfind(c.texto, 0), 0u) << e.c_str();
    ASSERT_NE(m->SubMapas, nullptr);
    EXPECT_EQ(m->SubMapas->mapas.Numero(), 1) << "layers read before the failure stay";
  }
}

TEST_F(ChartHMAP, AWildcardMatchingTheMapItselfFails) {
  ASSERT_EQ(Escribe_IMP(dir.file("main.imp"), "m.jpg", 2.0, 41.0), "");
  ASSERT_EQ(Escribe_IMP(dir.file("l1.imp"), "l1.jpg", 2.0, 41.0), "");
  auto m = Mapa("main.imp");
  TItemXML capas("VeltaroLayers");
  // Matches both l1.imp and main.imp, so the expansion reaches the map that owns the list.
  Capa(capas, {{"File", "*.imp"}});
  DString e;
  // As the map's own reading does: its file is being read while its layers load.
  TStringNomFitx propio(m->nombre);
  // The guard takes the address of propio, which is therefore declared first and outlives it. It
  // must still be in scope when the layers load, since that is what makes the nested reading of
  // main.imp fail.
  TLecturaSubmapa leyendo(&propio, e);
  ASSERT_TRUE(leyendo.Ok());
  EXPECT_FALSE(m->Lee_VeltaroLayers(capas, true, nullptr, e));
  EXPECT_EQ(std::string(e.c_str()).rfind("Error reading submap: ", 0), 0u) << e.c_str();
  EXPECT_NE(std::string(e.c_str()).find("main.imp"), std::string::npos) << e.c_str();
}

TEST_F(ChartHMAP, PackingAndReadingBack) {
  ASSERT_EQ(Escribe_IMP(dir.file("l1.imp"), "l1.jpg", 2.0, 41.0), "");
  ASSERT_EQ(Escribe_IMP(dir.file("l2.imp"), "l1.jpg", 2.1, 41.0), "");  // shares the picture
  // The packed map's own IMP: a plain map here, so that reading back needs no layer list.
  ASSERT_EQ(Escribe_IMP(dir.file("main.imp"), "l1.jpg", 2.0, 41.0), "");
  auto m = Mapa("main.imp");
  DString e;
  TMapa* ultima = nullptr;
  ASSERT_TRUE(m->Lee_HLayer(TStringNomFitx(dir.file("l1.imp").c_str()), true, nullptr, e, &ultima)) << e.c_str();
  // The pointer returned is the element inside the map's own list, not a copy, so the caller must
  // not delete it.
  EXPECT_EQ(ultima, &m->SubMapas->mapas[0]);
  TStringNomFitx hmap(dir.file("valley.hmap").c_str());
  // One layer is not enough to pack. The same call succeeds below once l2 has been added.
  EXPECT_FALSE(m->Gravate_HMAP(hmap, e, nullptr));
  EXPECT_EQ(std::string(e.c_str()), "This is not a multi-layer map. Cannot be saved as hmap");
  ASSERT_TRUE(m->Lee_HLayer(TStringNomFitx(dir.file("l2.imp").c_str()), true, nullptr, e, &ultima)) << e.c_str();

  ASSERT_TRUE(m->Gravate_HMAP(hmap, e, nullptr)) << e.c_str();
  Vector<DString> entradas;
  ASSERT_TRUE(TFicheroQRB::GetMultipleFileList(hmap, entradas));
  std::string lista;
  for (int i = 0; i < entradas.Numero(); i++) lista += std::string(entradas[i].c_str()) + ";";
  // Entries are stored in upper case, and the map's own file is renamed to MAINFILE.IMP whatever
  // it was called. Three IMP files refer to l1.jpg, yet the total is four entries, not six.
  EXPECT_EQ(lista, "L1.IMP;L1.JPG;L2.IMP;MAINFILE.IMP;") << "the shared picture packed once, the map last";

  TMapa leido(nullptr);
  ASSERT_TRUE(leido.LeeEx(hmap, e, nullptr, false, nullptr)) << e.c_str();
  // Reading the container opens its main entry, and the container's path then acts as a folder,
  // with the entry name in lower case.
  EXPECT_EQ(std::string(leido.nombre.c_str()), dir.file("valley.hmap") + "/mainfile.imp");
  TStringNomFitx dib;
  ASSERT_TRUE(leido.Obten_Path_Dib(dib));
  EXPECT_EQ(std::string(dib.c_str()), dir.file("valley.hmap") + "/l1.jpg") << "the picture inside the container";
}

TEST_F(ChartHMAP, PackingRefusals) {
  ASSERT_EQ(Escribe_IMP(dir.file("main.imp"), "m.jpg", 2.0, 41.0), "");
  ASSERT_EQ(Escribe_IMP(dir.file("l1.imp"), "l1.jpg", 2.0, 41.0), "");
  ASSERT_EQ(Escribe_IMP(dir.file("l2.imp"), "l2.png", 2.0, 41.0), "");
  ASSERT_EQ(system(("mkdir -p " + dir.file("far")).c_str()), 0);
  ASSERT_EQ(Escribe_IMP(dir.file("far/l3.imp"), "l3.jpg", 2.0, 41.0), "");
  struct Caso {
    const char* segunda;
    const char* texto;
  };
  const Caso casos[] = {
      {"l2.imp", "File not permited: "},
  };
  for (const Caso& c : casos) {
    auto m = Mapa("main.imp");
    DString e;
    TMapa* u = nullptr;
    ASSERT_TRUE(m->Lee_HLayer(TStringNomFitx(dir.file("l1.imp").c_str()), true, nullptr, e, &u));
    ASSERT_TRUE(m->Lee_HLayer(TStringNomFitx(dir.file(c.segunda).c_str()), true, nullptr, e, &u));
    // Written before the attempt so that the comparison afterwards can tell an untouched file from
    // a replaced or truncated one.
    varno_test::WriteFile(dir.file("old.hmap"), "previous");
    EXPECT_FALSE(m->Gravate_HMAP(TStringNomFitx(dir.file("old.hmap").c_str()), e, nullptr));
    EXPECT_EQ(std::string(e.c_str()).rfind(c.texto, 0), 0u) << e.c_str();
    EXPECT_EQ(varno_test::ReadFile(dir.file("old.hmap")), "previous") << "a failed packing keeps the file";
  }
  // A layer outside the map's folder cannot be named inside the container.
  auto m = Mapa("far/main2.imp");
  varno_test::WriteFile(dir.file("far/main2.imp"), "x");
  DString e;
  TMapa* u = nullptr;
  ASSERT_TRUE(m->Lee_HLayer(TStringNomFitx(dir.file("far/l3.imp").c_str()), true, nullptr, e, &u));
  ASSERT_TRUE(m->Lee_HLayer(TStringNomFitx(dir.file("l1.imp").c_str()), true, nullptr, e, &u));
  EXPECT_FALSE(m->Gravate_HMAP(TStringNomFitx(dir.file("far/x.hmap").c_str()), e, nullptr));
  EXPECT_EQ(std::string(e.c_str()).rfind("File with absolute path:", 0), 0u) << e.c_str();
}

}  // namespace
