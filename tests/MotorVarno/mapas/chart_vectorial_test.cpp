// The vector data of a map: which object a map gets, the calibration from the vector extent,
// compaction into a fast vector map through a recording writer (levels, cancel and failure
// leave no file and the editable data as it was), and the vector save targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "support/TestSupport.h"

namespace {

// Builds small vector maps in memory and takes them through calibration, compaction and saving.
// Compaction reaches CreadorPrueba through the factory that SetUp installs; that writer puts a
// short text in the file and notes its calls in the global registro, which also carries the orders
// to cancel or to fail. Both the factory and registro outlive a test, so the fixture sets them
// anew each time. The save tests write MPV and IMP files into the fixture's temporary folder and
// read them back into other objects to compare.
TPuntoCoord Grados_Vectorial(double lon, double lat) {
  TPuntoCoord c;
  c.lon = TPuntoCoord::Codifica(lon);
  c.lat = TPuntoCoord::Codifica(lat);
  return c;
}

// Makes a polyline from longitude, latitude pairs in degrees. The result comes from new, and the
// callers hand it straight to cjto.Anyade. Crea_Rects has to come after the loop, once all the
// points are in.
TPolilineaCoords* Entidad(uint8_t tipo, const std::vector<std::pair<double, double>>& puntos, const char* nombre) {
  TPolilineaCoords* l = new TPolilineaCoords(nullptr);
  l->tipo_linea = tipo;
  l->nombre = nombre;
  for (auto [lon, lat] : puntos) l->Anyade_Punto(Grados_Vectorial(lon, lat));
  l->Crea_Rects();
  return l;
}

// What the recording writer saw.
struct Registro_Vectorial {
  // One call of Anyade_Poly_a_MPVF: the entity's index, the level taken from the argument desde,
  // and the points it had on arrival, so after any simplification.
  struct Alta {
    int entidad, nivel, puntos;
  };
  std::vector<Alta> altas;
  std::string fichero;
  bool ruta = false;   // layer 7 of the writer's set as Crea saw it
  float altura = 0;
  // Set at the end of a successful Cierra, so it stays false after a failed or cancelled
  // compaction.
  bool cerrado = false;
  // An order to the writer, not a record: Cierra then fails and leaves the file as Crea wrote it.
  bool falla_cierre = false;
  // While set, each entity handed to the writer cancels this monitor, so the stop comes in the
  // middle of the work. It is not owned and must live as long as the compaction.
  TMonitorProc* cancela_en_primera = nullptr;
};
// Global because the factory is a plain function and the compaction makes the writer itself, so a
// test holds no pointer to it.
Registro_Vectorial registro;

// Takes the place of the writer of fast maps. The file reads "partial" after Crea and "whole"
// after Cierra, so its text tells how far a compaction got.
class CreadorPrueba : public TMapaVectorialFastCreator {
 public:
  using TMapaVectorialFastCreator::TMapaVectorialFastCreator;
  bool Crea(const TStringNomFitx& f, const TRectCoord&, const TProyeccion&, DString&, const TParamsCreateVect&,
            TMonitorProc*) override {
    registro.fichero = f.c_str();
    // The compaction must have filled the inherited capas before it calls Crea; otherwise layer 7
    // is not found and ruta stays false. The comma keeps both assignments under the if.
    if (TCapaPolilineas* c = capas.Busca(7)) registro.ruta = c->apta_routing, registro.altura = c->altura_edificio;
    varno_test::WriteFile(registro.fichero, "partial");
    return true;
  }
  bool Anyade_Poly_a_MPVF(TCjtoPolilineasCoords&, TPolilineaCoords& e, int i, int desde, int, int, int,
                          TExtRoutingInfo*) override {
    registro.altas.push_back({i, desde, e.Numero_Puntos()});
    // Still returns true after cancelling: the compaction has to notice the stop from the monitor,
    // not from a failed write.
    if (registro.cancela_en_primera) registro.cancela_en_primera->Cancelar();
    return true;
  }
  bool Reordena_Por_Capa(int, TMonitorProc*, int, int, const std::vector<int32_t>&) override { return true; }
  bool Cierra(TMonitorProc*, DString& error) override {
    if (registro.falla_cierre) {
      // The partial file stays on disk; removing it is left to the compaction, and the cancel test
      // checks that it is gone.
      error = "disk full";
      return false;
    }
    varno_test::WriteFile(registro.fichero, "whole");
    registro.cerrado = true;
    return true;
  }
};

TMapaVectorialFastCreator* Fabrica(TElementoGPS* padre) { return new CreadorPrueba(padre); }

class ChartVectorial : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    // Drops the notes of the test before, and with them a monitor pointer that may no longer be
    // valid.
    registro = Registro_Vectorial();
    Enlaza_Creador_Vectorial_Fast(Fabrica);
  }
  // Without this, later tests in the same program would still get the recording writer.
  void TearDown() override { Enlaza_Creador_Vectorial_Fast(nullptr); }
  TStringNomFitx Nombre(const std::string& f) const { return TStringNomFitx(dir.file(f).c_str()); }
  bool Existe(const std::string& f) const { return TFitxUtils::Verifica_Existencia_Archivo(dir.file(f).c_str()); }

  // A vector map (no picture) holding a square polygon of about 1 km and a line.
  TMapaVectorial* Mapa_Con_Datos(TMapa& m) {
    m.nombre = Nombre("v.mpv");
    TMapaVectorial* v = m.GetMapaVectorialEd();
    if (!v) return nullptr;
    v->nombre = m.nombre;
    // The first point is repeated to close the square, so it counts 5 points. At latitude 41,
    // 0.012 degrees of longitude and 0.009 of latitude are both about 1 km.
    v->cjto.Anyade(Entidad(TIPO_LINEA_POLIGONO, {{2, 41}, {2.012, 41}, {2.012, 41.009}, {2, 41.009}, {2, 41}}, "sq"));
    v->cjto.Anyade(Entidad(TIPO_LINEA_LINEA, {{2, 41}, {2.001, 41.0001}, {2.002, 41}, {2.02, 41.02}}, "road"));
    // The order matters: the rectangles cover the entities just added, the resulting extent is
    // copied to the vector data, and only then can the map be calibrated, since
    // Set_Extremos_Mapa_Vectorial fails without an extent.
    v->cjto.Crea_Rects(nullptr);
    v->extremos = v->cjto.extremos;
    EXPECT_TRUE(m.Set_Extremos_Mapa_Vectorial());
    return v;
  }
  // Three levels, each with one value used twice. 0 keeps the shapes as they are, while 100000 is
  // so coarse for shapes of 1 or 2 km that level 2 drops the polygon and leaves just the ends of
  // the line.
  static TParamsCreateVect Niveles() {
    TParamsCreateVect p;
    for (double t : {0.0, 1.0, 100000.0}) p.niveles.push_back({t, t});
    return p;
  }
  varno_test::TempDir dir;
};

TEST_F(ChartVectorial, TheVectorDataAMapGets) {
  TMapa sin(nullptr);
  // More than a getter: on a map without picture or vector data it creates the editable object and
  // stores it in MapaVectorial.
  ASSERT_NE(sin.GetMapaVectorialEd(), nullptr) << "a map without picture gets an empty editable map";
  EXPECT_TRUE(sin.MapaVectorial->EsVacia());

  TMapa con_dib(nullptr);
  // The name alone is enough for the refusal; no such file exists.
  con_dib.Bitmap = "a.png";
  EXPECT_EQ(con_dib.GetMapaVectorialEd(), nullptr);
  EXPECT_EQ(con_dib.MapaVectorial, nullptr);

  for (const char* f : {"a.mpvf", "b.VMAP"}) {
    TMapa rapido(nullptr);
    rapido.VectorMap = f;
    // Null means "not editable" here, not "no vector data": the same call has filled MapaVectorial
    // with a fast object.
    EXPECT_EQ(rapido.GetMapaVectorialEd(), nullptr) << f;
    ASSERT_NE(rapido.MapaVectorial, nullptr) << f;
    EXPECT_TRUE(rapido.MapaVectorial->EsFast()) << f;
  }
}

TEST_F(ChartVectorial, CalibrationFromTheVectorExtent) {
  // A 10 m extent is widened; without a scale the picture is 1000 x 1000.
  TMapa m(nullptr);
  m.nombre = "keep.mpv";
  TMapaVectorial* v = m.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  // About 8 m by 11 m, well under the 50 m checked below.
  v->extremos = TRectCoord(Grados_Vectorial(2, 41), Grados_Vectorial(2.0001, 41.0001));
  ASSERT_TRUE(m.Set_Extremos_Mapa_Vectorial());
  EXPECT_EQ(std::max(m.BitmapWidth, m.BitmapHeight), 1000) << "the longer side; the other keeps the proportions";
  EXPECT_EQ(m.MapaVacio, 0);
  EXPECT_STREQ(m.nombre.c_str(), "keep.mpv");
  ASSERT_GE(m.Puntos.Numero(), 2);
  TRectCoord r(m.Puntos[0].coordenadas.coord(-1), m.Puntos[1].coordenadas.coord(-1));
  EXPECT_GT(r.Ancho(), 50) << "widened";
  EXPECT_GT(r.Alto(), 50);

  // With a scale the picture follows it: about 1 km by 2 km at 2 m per pixel.
  v->extremos = TRectCoord(Grados_Vectorial(2, 41), Grados_Vectorial(2.0119, 41.018));
  // 0.0119 degrees of longitude at latitude 41 is about 1000 m and 0.018 of latitude about 2000 m,
  // so at 2 m per pixel the picture is near 500 x 1000.
  v->Set_Escala_Mpix(2);
  ASSERT_TRUE(m.Set_Extremos_Mapa_Vectorial());
  EXPECT_NEAR(m.BitmapWidth, v->extremos.Ancho() / 2, 10);
  EXPECT_NEAR(m.BitmapHeight, v->extremos.Alto() / 2, 10);

  TMapa vacio(nullptr);
  // Creates the empty vector data first, so the failure comes from the missing extent and not from
  // a missing object.
  vacio.GetMapaVectorialEd();
  EXPECT_FALSE(vacio.Set_Extremos_Mapa_Vectorial()) << "no extent, no calibration";
}

TEST_F(ChartVectorial, CompactionWritesTheLevels) {
  TMapa m(nullptr);
  TMapaVectorial* v = Mapa_Con_Datos(m);
  ASSERT_NE(v, nullptr);
  TCapaPolilineas& capa = v->cjto.capas.Anyade_Capa(7, "roads");
  capa.apta_routing = true;
  capa.altura_edificio = 3;
  // Also an output: the compaction writes into it the name and path the map had before, v.mpv, not
  // those of the new file.
  TParamsCreateVect p = Niveles();
  DString e;
  ASSERT_TRUE(m.Crea_Vectorial_Fast(Nombre("out.mpvf"), p, e, nullptr, nullptr)) << e.c_str();
  EXPECT_TRUE(registro.ruta) << "road layers keep their ids in the cells";
  EXPECT_EQ(registro.altura, 3);
  EXPECT_TRUE(registro.cerrado);
  EXPECT_EQ(varno_test::ReadFile(dir.file("out.mpvf")), "whole");
  EXPECT_NE(registro.fichero, dir.file("out.mpvf")) << "written under another name until whole";
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(registro.fichero.c_str()));
  EXPECT_STREQ(p.nombre_origen.c_str(), "v.mpv");
  EXPECT_STREQ(p.fichero_origen.c_str(), dir.file("v.mpv").c_str());

  // Entity 0 (the polygon) is rejected at level 2 but kept in levels 0 and 1; the line is
  // simplified to its ends at level 2.
  std::vector<std::vector<int>> niveles(2);
  // Groups the levels by entity in order of arrival; the vector has 2 places because the map holds
  // two entities.
  for (auto& a : registro.altas) niveles[a.entidad].push_back(a.nivel);
  EXPECT_EQ(niveles[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(niveles[1], (std::vector<int>{0, 1, 2}));
  // The last call is the line at level 2, down from 4 points to 2.
  EXPECT_EQ(registro.altas.back().puntos, 2);

  // v is still read here: the compaction empties the object rather than deleting it.
  EXPECT_EQ(v->cjto.Numero(), 0) << "the editable data is emptied once the file is whole";
  EXPECT_STREQ(m.nombre.c_str(), dir.file("out.mpvf").c_str());

  TMapa rapido(nullptr);
  rapido.VectorMap = "x.mpvf";
  // VectorMap has to be set first, as its extension makes the new object a fast one.
  rapido.SetNewMapaVectorial();
  EXPECT_FALSE(rapido.Crea_Vectorial_Fast(Nombre("y.mpvf"), p, e, nullptr, nullptr));
  EXPECT_STREQ(e.c_str(), "Map is allready compacted!");
}

TEST_F(ChartVectorial, CancelledOrFailedCompactionLeavesNothingBehind) {
  struct Caso {
    const char* nombre;
    bool cancela, falla_cierre, sin_escritor;
  };
  for (const Caso& c : {Caso{"cancel", true, false, false}, Caso{"close fails", false, true, false}}) {
    SCOPED_TRACE(c.nombre);
    registro = Registro_Vectorial();
    Enlaza_Creador_Vectorial_Fast(c.sin_escritor ? nullptr : Fabrica);
    // An older file already has the target's name, so a compaction that wrote straight onto it
    // would show in the contents below.
    varno_test::WriteFile(dir.file("old.mpvf"), "older map");
    TMapa m(nullptr);
    TMapaVectorial* v = Mapa_Con_Datos(m);
    ASSERT_NE(v, nullptr);
    const TStringNomFitx nombre = m.nombre;
    TMonitorProc monitor;
    registro.cancela_en_primera = c.cancela ? &monitor : nullptr;
    registro.falla_cierre = c.falla_cierre;
    TParamsCreateVect p = Niveles();
    DString e;
    EXPECT_FALSE(m.Crea_Vectorial_Fast(Nombre("old.mpvf"), p, e, &monitor, nullptr));
    EXPECT_EQ(varno_test::ReadFile(dir.file("old.mpvf")), "older map");
    // Empty if the compaction stopped before reaching Crea; there is then no temporary file to
    // look for.
    if (!registro.fichero.empty()) {
      EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(registro.fichero.c_str()));
    }
    ASSERT_EQ(v->cjto.Numero(), 2);
    EXPECT_EQ(v->cjto.lineas[0].Numero_Puntos(), 5) << "levels simplify copies";
    EXPECT_EQ(v->cjto.lineas[1].Numero_Puntos(), 4);
    EXPECT_EQ(m.nombre, nombre);
    // The same object, not an equal copy, so a pointer taken before a failed compaction can still
    // be used.
    EXPECT_EQ(m.MapaVectorial, v);
  }
}

TEST_F(ChartVectorial, VectorSaveTargets) {
  TMapa m(nullptr);
  ASSERT_NE(Mapa_Con_Datos(m), nullptr);
  struct Caso {
    const char* fichero;
    const char* error;
  };
  // The extension decides, in either letter case, and the refusal comes before anything is
  // written, so no file may appear under these names.
  const Caso casos[] = {
      {"a.mpvf", "Cannot save into MPVF"},
      {"a.VMAP", "Cannot save into MPVF"},
      {"a.dbx", "This map cannot be saved"},
      {"a.txt", "This map cannot be saved"},
      {"a.ecw", "The calibration file must have the extension IMP"},
  };
  for (const Caso& c : casos) {
    DString e;
    EXPECT_FALSE(m.GravateComo(Nombre(c.fichero), e, nullptr, nullptr)) << c.fichero;
    EXPECT_STREQ(e.c_str(), c.error) << c.fichero;
    EXPECT_FALSE(Existe(c.fichero)) << c.fichero;
  }

  // Fast vector data is not an editable map: no MPV.
  TMapa rapido(nullptr);
  rapido.nombre = "r.mpvf";
  rapido.VectorMap = "r.mpvf";
  rapido.SetNewMapaVectorial();
  DString e;
  // An .mpv target works for editable data, as the tests further down show; here the kind of data
  // in memory is what refuses it.
  EXPECT_FALSE(rapido.GravateComo(Nombre("r.mpv"), e, nullptr, nullptr));
  EXPECT_STREQ(e.c_str(), "This map cannot be saved. ");

  // Vector data of a format that is no export target: the calibration is written, yet the
  // save reports false.
  m.VectorMap = "data.gml";
  e = "";
  // False does not mean an untouched disk: cal.imp has been written by then.
  EXPECT_FALSE(m.GravateComo(Nombre("cal.imp"), e, nullptr, nullptr));
  EXPECT_TRUE(Existe("cal.imp"));
}

// Entities as comparable text: type, layer, name and points.
std::string Entidades(TMapaVectorial& v) {
  std::string t;
  for (int i = 0; i < v.cjto.lineas.Numero(); i++) {
    // The list can have gaps, and an index without an entity must be skipped before it is read.
    if (!v.cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = v.cjto.lineas[i];
    t += std::to_string(l.tipo_linea) + " " + std::to_string(l.capa_id) + " " + l.nombre.c_str() + ":";
    // Coordinates are written in their stored, encoded form, so two maps compare equal only if a
    // file brings the points back without drift.
    for (int k = 0; k < l.Numero_Puntos(); k++)
      t += " " + std::to_string(l.Punto(k).lon) + "," + std::to_string(l.Punto(k).lat);
    t += "\n";
  }
  return t;
}

TEST_F(ChartVectorial, ANewVectorMapHasLayerZeroAndReopensFromItsFile) {
  TMapa m(nullptr);
  TRectCoord zona(Grados_Vectorial(2, 41), Grados_Vectorial(2.1, 41.1));
  DString e;
  // One call does it all: it makes the file, the vector data with its layer and the calibration
  // over zona, and gives the map its new name.
  TMapaVectorial* v = m.Crea_Mapa_Vectorial(Nombre("new.mpv"), e, &zona, nullptr);
  ASSERT_NE(v, nullptr) << e.c_str();
  EXPECT_EQ(m.MapaVectorial, v);
  ASSERT_EQ(v->cjto.capas.Numero(), 1);
  EXPECT_STREQ(v->cjto.capas[0].nombre.c_str(), "0");
  EXPECT_TRUE(Existe("new.mpv"));
  EXPECT_STREQ(m.nombre.c_str(), dir.file("new.mpv").c_str());
  EXPECT_GT(m.BitmapWidth, 0) << "calibrated over the given extent";

  // Still empty, it reopens over the extent it was made with.
  {
    TMapa vacio(nullptr);
    ASSERT_TRUE(vacio.LeeEx(Nombre("new.mpv"), e, nullptr, false, nullptr)) << e.c_str();
    ASSERT_NE(vacio.GetMapaVectorialEd(), nullptr);
    // With no entities to measure, this extent can only come from the file.
    EXPECT_EQ(vacio.GetMapaVectorialEd()->extremos, v->extremos);
    EXPECT_EQ(vacio.BitmapWidth, m.BitmapWidth);
  }

  // These go into memory alone; new.mpv stays empty, and saved.mpv is the file that receives them.
  v->cjto.Anyade(Entidad(TIPO_LINEA_LINEA, {{2.01, 41.01}, {2.02, 41.03}, {2.05, 41.04}}, "road"));
  v->cjto.Anyade(Entidad(TIPO_LINEA_PUNTO, {{2.03, 41.02}}, "well"));
  ASSERT_TRUE(m.GravateComo(Nombre("saved.mpv"), e, nullptr, nullptr)) << e.c_str();
  EXPECT_STREQ(m.nombre.c_str(), dir.file("saved.mpv").c_str());

  TMapa r(nullptr);
  ASSERT_TRUE(r.LeeEx(Nombre("saved.mpv"), e, nullptr, false, nullptr)) << e.c_str();
  TMapaVectorial* w = r.GetMapaVectorialEd();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Entidades(*w), Entidades(*v));
  EXPECT_TRUE(r.GetTipoMapa() & 0x004);
  EXPECT_TRUE(r.VectorialEditable());

  // A damaged file: the reader's text, no vector data left.
  varno_test::WriteFile(dir.file("junk.mpv"), "MPV1 and then nothing sensible");
  TMapa roto(nullptr);
  EXPECT_FALSE(roto.LeeEx(Nombre("junk.mpv"), e, nullptr, false, nullptr));
  EXPECT_GT(e.strlen(), 0);
  // A failed read leaves no half-filled object behind, so callers must test the pointer before
  // using it.
  EXPECT_EQ(roto.MapaVectorial, nullptr);

  // An extent that is no extent makes no map.
  TMapa mal(nullptr);
  // A default TRectCoord holds no extent, and the call must refuse it before any file or vector
  // data exists.
  TRectCoord vacia;
  EXPECT_EQ(mal.Crea_Mapa_Vectorial(Nombre("bad.mpv"), e, &vacia, nullptr), nullptr);
  EXPECT_STREQ(e.c_str(), "Error creating new vector map");
  EXPECT_EQ(mal.MapaVectorial, nullptr);
  EXPECT_FALSE(Existe("bad.mpv"));
}

TEST_F(ChartVectorial, ACropSavesOnlyThePieceAlsoAtTheEquator) {
  TMapa m(nullptr);
  m.nombre = Nombre("world.mpv");
  TMapaVectorial* v = m.GetMapaVectorialEd();
  ASSERT_NE(v, nullptr);
  v->nombre = m.nombre;
  v->cjto.Anyade(Entidad(TIPO_LINEA_LINEA, {{0.1, 0.1}, {0.2, 0.2}}, "north"));
  v->cjto.Anyade(Entidad(TIPO_LINEA_LINEA, {{0.1, -0.2}, {0.2, -0.1}}, "south"));
  // Called on the vector data, not on its cjto as in Mapa_Con_Datos, and nobody copies the extent
  // afterwards: this call has to fill it, or the calibration below would fail.
  v->Crea_Rects(nullptr);
  ASSERT_TRUE(m.Set_Extremos_Mapa_Vectorial());
  struct Caso {
    const char* opciones;
    int entidades;
  };
  // A 0 is a real edge, not a missing one: latitudes 0 to 1 keep "north" and drop "south", which
  // runs from -0.2 to -0.1. The second case gives its options in another order and, from -1 to 1,
  // keeps both lines.
  const Caso casos[] = {
      {"/lat1=0 /lat2=1 /lon1=0 /lon2=1", 1},  // a piece whose edge is the equator
      {"/lon1=0 /lat2=1 /lat1=-1 /lon2=1", 2},
      {"/lat2=1 /lon1=0 /lon2=1", 2},  // no "/lat1=": the whole map
      {nullptr, 2},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opciones ? c.opciones : "none");
    std::string f = "piece" + std::to_string(n++) + ".mpv";
    DString e;
    ASSERT_TRUE(m.GravateComo(Nombre(f), e, nullptr, c.opciones)) << e.c_str();
    // Reads the piece straight into vector data of its own, so m is not involved in the check.
    TMapaVectorial r(nullptr);
    ASSERT_TRUE(r.Lee_MPV(Nombre(f), e, nullptr)) << e.c_str();
    EXPECT_EQ(r.cjto.Numero(), c.entidades);
    if (c.entidades == 1) EXPECT_STREQ(r.cjto.lineas[0].nombre.c_str(), "north");
    EXPECT_EQ(v->cjto.Numero(), 2) << "the map keeps all its data";
    EXPECT_EQ(m.MapaVectorial, v);
  }
  // A piece leaves the map under its own name; the whole map saved takes the new name.
  EXPECT_STREQ(m.nombre.c_str(), dir.file("piece3.mpv").c_str());
  DString e;
  ASSERT_TRUE(m.GravateComo(Nombre("again.mpv"), e, nullptr, "/lat1=0 /lat2=1 /lon1=0 /lon2=1"));
  EXPECT_STREQ(m.nombre.c_str(), dir.file("piece3.mpv").c_str());
}

TEST_F(ChartVectorial, ACalibrationFileCarriesItsVectorFile) {
  // Saved as IMP, the calibration names the vector file and the vectors go to that file
  // (never over the calibration); opening the IMP reads them back.
  TMapa m(nullptr);
  ASSERT_NE(Mapa_Con_Datos(m), nullptr);
  // A bare name: the vector file is written beside cal.imp, and the IMP keeps the name without a
  // folder.
  m.VectorMap = "data.mpv";
  DString e;
  ASSERT_TRUE(m.GravateComo(Nombre("cal.imp"), e, nullptr, nullptr)) << e.c_str();
  EXPECT_NE(varno_test::ReadFile(dir.file("cal.imp")).find("VectorMap=data.mpv"), std::string::npos);
  ASSERT_TRUE(Existe("data.mpv"));

  TMapa r(nullptr);
  ASSERT_TRUE(r.LeeEx(Nombre("cal.imp"), e, nullptr, false, nullptr)) << e.c_str();
  TMapaVectorial* w = r.GetMapaVectorialEd();
  ASSERT_NE(w, nullptr);
  // The cast holds because Mapa_Con_Datos gave m editable data, which is a TMapaVectorial.
  EXPECT_EQ(Entidades(*w), Entidades(*static_cast<TMapaVectorial*>(m.MapaVectorial)));
  EXPECT_TRUE(r.GetTipoMapa() & 0x004);
  EXPECT_GT(r.BitmapWidth, 0);

  // Read with a monitor: in the calling thread, the monitor names the file.
  TMapa q(nullptr);
  // q has no name of its own, so the vector file is given with its full path.
  q.VectorMap = Nombre("data.mpv");
  TMonitorProc monitor;
  ASSERT_TRUE(q.Lee_Vectorial(e, true, &monitor, true)) << e.c_str();
  EXPECT_NE(std::string(monitor.str_proceso.Texto().c_str()).find("data.mpv"), std::string::npos);
  EXPECT_EQ(static_cast<TMapaVectorial*>(q.MapaVectorial)->cjto.Numero(), 2);
  EXPECT_TRUE(q.GetTipoMapa() & 0x004);
  TMapa falta(nullptr);
  falta.VectorMap = Nombre("gone.mpv");
  EXPECT_FALSE(falta.Lee_Vectorial(e, false, nullptr, true));
  EXPECT_GT(e.strlen(), 0);

  // Vectors that cannot be written fail the save, and the map keeps its name.
  const TStringNomFitx antes = m.nombre;
  // A folder that already has the target's name makes the write fail without relying on file
  // permissions.
  ASSERT_TRUE(TFitxUtils::Crea_Carpeta(dir.file("folder.mpv").c_str()));
  m.VectorMap = "folder.mpv";
  EXPECT_FALSE(m.GravateComo(Nombre("cal2.imp"), e, nullptr, nullptr));
  EXPECT_GT(e.strlen(), 0);
  // The new name may be taken only once the vectors are written too, not after the calibration
  // alone.
  EXPECT_EQ(m.nombre, antes);
}

}  // namespace
