// Vector maps through a plug-in: what the reader callbacks make of layers, entities and points,
// writing all or one entity at a time, the extent read, and fast vector maps served in cells.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/PlugInVectors.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/polilineas/dibujo_vectorial.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "plugins_prueba.h"

namespace {

// Links the vector entries and leaves loading to the tests, since one of them needs variants of
// the plug-in. The maps are text files, one record per line, so a test can write its input by hand
// and read what was saved as plain text.
class VectoresPlugIn : public PlugInsPrueba {
 protected:
  void SetUp() override {
    PlugInsPrueba::SetUp();
    // With latitude and longitude as the projection, the x and y of a point record are plain
    // degrees.
    proy.Set_Proyeccion(PROY_LATLON);
    Enlaza_PlugIns_Vectoriales();
  }
  // One test installs a function that writes to its own static string. It is removed here so that
  // no later test calls it.
  void TearDown() override {
    Enlaza_Carga_Pack_Simbolos(nullptr);
    PlugInsPrueba::TearDown();
  }
  std::string Escribe(const std::string& nombre, const std::string& texto) {
    const std::string f = dir_.file(nombre);
    std::ofstream(f) << texto;
    return f;
  }
  // A file that cannot be opened gives an empty string, the same as an empty file.
  static std::string Lee(const std::string& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Returns the lines that begin with the given letter, in file order and without their line ends.
  // No file and no such records both give an empty list, so tests check the size before they
  // index.
  static std::vector<std::string> Registros(const std::string& f, char tipo) {
    std::vector<std::string> r;
    std::istringstream in(Lee(f));
    std::string l;
    while (std::getline(in, l))
      if (!l.empty() && l[0] == tipo) r.push_back(l);
    return r;
  }
  // Reads through a new loader into cjto.
  bool LeeCon(TPlugInVectorMapLoader& l, const std::string& f, TCjtoPolilineasCoords& cjto) {
    // Clears the text first, so what a test finds in error comes from this read. The loader stays
    // with the caller, which can then ask whether it is still open.
    error = "";
    return l.Lee_Vectorial(TStringNomFitx(f.c_str()), proy, 0, error, nullptr, cjto, nullptr);
  }

  TProyeccion proy;
  DString error;
};

double Lon(const TPolilineaCoords& l, int i) { return l.Punto(i).Lon(); }
double Lat(const TPolilineaCoords& l, int i) { return l.Punto(i).Lat(); }

// Cancels the job once it has gone a given number of steps.
class MonitorCancela : public TMonitorProc {
 public:
  // tras is the number of the step at which the job is cancelled, counted from 1.
  explicit MonitorCancela(int tras) : tras(tras) {}
  // With tras = 2 the first step returns true and the second cancels and returns false. A job that
  // checks the result after each entity has therefore handled exactly two.
  bool Incre(int n) override {
    TMonitorProc::Incre(n);
    if (++pasos >= tras) Cancelar();
    return !HayStop();
  }
  int tras, pasos = 0;
};

}  // namespace

TEST_F(VectoresPlugIn, ReadsLayersEntityTypesAttributesAndRoutingRecords) {
  ASSERT_EQ(Carga({"Vec"}), "");
  // A layer gives type id, parent, name, two colours, width, transparency and visibility. An
  // entity gives kind, layer, id, name, two colours and width, with optional parts at the end. The
  // points that follow belong to the last entity.
  const std::string f = Escribe("m.tvm",
                                "L|10|0|roads|255|65280|2.7|0.5|1|\n"
                                "L|10|0|again|1|1|1|-1|1|\n"      // same type id: ignored
                                "L|20|0||-1|-1|1|-1|0|\n"         // no name, hidden
                                "L|30|1|sub|-1|-1|1|-1|1|\n"      // a sub-layer of the first layer
                                "E|1|10|5|lake|-1|-1|1|0|0\n"     // polygon, no own attributes
                                "P|0|0|0\nP|1|0|0\nP|1|1|0\n"
                                "E|2|20|6|||||0|0\nP|0|0|0\nP|2|2|0\n"
                                "E|3|16777236|7|peak|||||0\nP|3|3|0\n"  // layer id beyond 24 bits
                                "E|4|10|8|||||0|0\nP|0|0|0\nP|2|2|0\n"
                                "E|7|10|9|||||0|0\nP|0|0|0\nP|2|2|0\n"
                                "E|0|10|10|road|255|-1|3|0|4||-1|-1|5,6,9,1,1,1.5,2.5,10,20,0,65535\n"
                                "P|0|0|0\nP|2|2|0\n"
                                "E|0|10|11|||||0|4|100|7|8\nP|0|0|0\nP|2|2|0\n");  // size without the limits
  TCjtoPolilineasCoords cjto(nullptr);
  TPlugInVectorMapLoader l;
  ASSERT_TRUE(LeeCon(l, f, cjto)) << error.c_str();
  EXPECT_FALSE(l.Abierto());  // no random access: closed after reading

  // Four layer records give two layers: the repeated id 10 is dropped, and the one with a parent
  // goes to the sub-layers.
  ASSERT_EQ(cjto.capas.Numero(), 2);
  EXPECT_STREQ(cjto.capas[0].nombre.c_str(), "roads");
  EXPECT_EQ(cjto.capas[0].tipo_id, 10);
  EXPECT_EQ(cjto.capas[0].color1, 255);
  EXPECT_EQ(cjto.capas[0].color2, 65280);
  // The width 2.7 loses its fraction, and the transparency 0.5 becomes 0.5 x 255 = 127.5, cut to
  // 127.
  EXPECT_EQ(cjto.capas[0].ancho, 2);
  EXPECT_EQ(cjto.capas[0].transparencia, 127);
  // A layer without a name gets "Layer" followed by its type id.
  EXPECT_STREQ(cjto.capas[1].nombre.c_str(), "Layer20");
  EXPECT_FALSE(cjto.capas[1].visible);
  ASSERT_EQ(cjto.subcapas.Numero(), 1);
  // Parents are counted from 1 in the file, where 0 means none, and from 0 in the set: 1 becomes
  // index 0.
  EXPECT_EQ(cjto.subcapas[0].padre, 0);

  // The kinds are translated on reading: 1 to 3, 2 to 5, 3 to 9, 4 to 10 and 0 to 4, while 7 stays
  // 7. The layer 16777236 is 16777216 + 20, and only its low 24 bits are kept, so the entity lands
  // in layer 20.
  struct Caso {
    int tipo;
    int capa;
    int id;
  } casos[] = {{3, 10, 5}, {5, 20, 6}, {9, 20, 7}, {10, 10, 8}, {7, 10, 9}, {4, 10, 10}, {4, 10, 11}};
  ASSERT_EQ(cjto.Numero(), 7);
  for (int i = 0; i < 7; i++) {
    EXPECT_EQ(cjto.lineas[i].tipo_linea, casos[i].tipo) << i;
    EXPECT_EQ(cjto.lineas[i].capa_id, casos[i].capa) << i;
    EXPECT_EQ(cjto.lineas[i].id_entidad, casos[i].id) << i;
  }
  EXPECT_STREQ(cjto.lineas[0].nombre.c_str(), "lake");
  // Colours of -1 with a width of 1 do not count as attributes of its own. The road below has
  // colour 255 and width 3, and does.
  EXPECT_FALSE(cjto.lineas[0].Tiene_AttrLines());
  ASSERT_EQ(cjto.lineas[0].Numero_Puntos(), 3);
  EXPECT_NEAR(Lon(cjto.lineas[0], 1), 1.0, 1e-6);
  EXPECT_NEAR(Lat(cjto.lineas[0], 2), 1.0, 1e-6);

  const TPolilineaCoords& carretera = cjto.lineas[5];
  ASSERT_TRUE(carretera.Tiene_AttrLines());
  EXPECT_EQ(carretera.attr.color, 255u);
  EXPECT_EQ(carretera.attr.ancho_pix, 3);
  ASSERT_TRUE(carretera.ruta);
  EXPECT_EQ(carretera.ruta->id, 9);
  EXPECT_EQ(carretera.ruta->byte1, 5);
  EXPECT_EQ(carretera.ruta->byte2, 6);
  // The two separate 1s of the record are joined as bits: 1 + 2 = 3.
  EXPECT_EQ(carretera.ruta->flags, 3);
  EXPECT_EQ(carretera.ruta->extremos[0], 1.5);
  EXPECT_EQ(carretera.ruta->extremos[1], 2.5);
  EXPECT_EQ(carretera.ruta->numeros[0], 10);
  // The largest 16-bit value must come back as 65535 and not as -1.
  EXPECT_EQ(carretera.ruta->numeros[3], 65535);
  EXPECT_TRUE(carretera.ruta->TieneStreetNums());
  EXPECT_EQ(carretera.byte2, 9);  // the routing part's byte replaces the plain one

  // A record too short for the limits: they are not taken, nor make own attributes.
  EXPECT_FALSE(cjto.lineas[6].Tiene_AttrLines());
  EXPECT_EQ(cjto.lineas[6].byte2, 4);
  EXPECT_FALSE(cjto.lineas[6].ruta);
}

TEST_F(VectoresPlugIn, RepeatedPointsAreDroppedUnlessAHandlerWaitsForTheLast) {
  ASSERT_EQ(Carga({"Vec"}), "");
  // The first entity has five points, of which two repeat the one before: (0, 0) at the start and
  // (2, 2) at the end.
  const std::string f = Escribe("r.tvm", "E|0|0|1|||||0|0\nP|0|0|0\nP|0|0|0\nP|1|1|0\nP|2|2|0\nP|2|2|0\n"
                                         "E|0|0|2|||||0|0\nP|2|2|0\nP|3|3|0\n");  // starts where the last ended
  {
    TCjtoPolilineasCoords cjto(nullptr);
    TPlugInVectorMapLoader l;
    ASSERT_TRUE(LeeCon(l, f, cjto)) << error.c_str();
    ASSERT_EQ(cjto.Numero(), 2);
    EXPECT_EQ(cjto.lineas[0].Numero_Puntos(), 3);
    EXPECT_EQ(cjto.lineas[1].Numero_Puntos(), 2);  // a new entity takes its first point
  }
  // The handler is a plain function pointer, so its lambda cannot capture anything; the counts
  // reach it through usuario_entidad.
  struct Cuenta {
    int llamadas = 0;
    int puntos_primera = 0;
  } cuenta;
  TCjtoPolilineasCoords cjto(nullptr);
  cjto.usuario_entidad = &cuenta;
  cjto.manejador_entidad = [](void* u, TCjtoPolilineasCoords&, TPolilineaCoords& e) -> int {
    Cuenta& c = *static_cast<Cuenta*>(u);
    if (c.llamadas++ == 0) c.puntos_primera = e.Numero_Puntos();
    // Returning 0 for entity 2 takes it out of the set, yet the read as a whole still succeeds.
    return e.id_entidad != 2;  // the second entity is refused
  };
  TPlugInVectorMapLoader l;
  ASSERT_TRUE(LeeCon(l, f, cjto)) << error.c_str();
  // Called once for each entity, and for the refused one too.
  EXPECT_EQ(cuenta.llamadas, 2);
  // Four points and not three: the repeat at the start is dropped, but the last point is kept
  // although it repeats, because its arrival is what tells the handler that the entity is
  // complete.
  EXPECT_EQ(cuenta.puntos_primera, 4);
  ASSERT_EQ(cjto.Numero(), 1);
  EXPECT_EQ(cjto.lineas[0].id_entidad, 1);
}

TEST_F(VectoresPlugIn, AMapWithoutLayersGetsLayerZeroHoldingEveryEntity) {
  ASSERT_EQ(Carga({"Vec"}), "");
  // The entity names layer 77, which no record declares.
  const std::string f = Escribe("s.tvm", "E|0|77|1|||||0|0\nP|0|0|0\nP|1|1|0\n");
  TCjtoPolilineasCoords cjto(nullptr);
  TPlugInVectorMapLoader l;
  ASSERT_TRUE(LeeCon(l, f, cjto)) << error.c_str();
  ASSERT_EQ(cjto.capas.Numero(), 1);
  EXPECT_STREQ(cjto.capas[0].nombre.c_str(), "0");
  EXPECT_EQ(cjto.capas[0].color1, 0);
  EXPECT_EQ(cjto.capas[0].color2, 0xFFFFFF);
  // The entity must hang from the layer made for it, both by pointer and by id, so that code
  // looking it up either way finds the same one.
  EXPECT_EQ(cjto.lineas[0].capa, &cjto.capas[0]);
  EXPECT_EQ(cjto.lineas[0].capa_id, cjto.capas[0].id);
}

TEST_F(VectoresPlugIn, GarminTypesLoadTheSymbolPackAndPutPolygonsInLayerOrder) {
  ASSERT_EQ(Carga({"Vec"}), "");
  // Static so that the lambda below can write to it without a capture. It is cleared because a
  // static keeps its text when the test is repeated in the same process.
  static std::string cargado;
  cargado.clear();
  Enlaza_Carga_Pack_Simbolos([](const char* p) { cargado = p; });
  // The G record marks the map as using Garmin types. The entities come in the reverse of the
  // expected order: a line, a polygon of the second layer, then one of the first.
  const std::string f = Escribe("g.tvm", "G\nL|1|0|a|||1||1|\nL|2|0|b|||1||1|\n"
                                         "E|0|1|1|||||0|0\nP|0|0|0\nP|1|1|0\n"
                                         "E|1|2|2|||||0|0\nP|0|0|0\nP|1|0|0\nP|1|1|0\n"
                                         "E|1|1|3|||||0|0\nP|0|0|0\nP|1|0|0\nP|1|1|0\n");
  TCjtoPolilineasCoords cjto(nullptr);
  TPlugInVectorMapLoader l;
  ASSERT_TRUE(LeeCon(l, f, cjto)) << error.c_str();
  const std::string pack = cjto.pack_simbolos.c_str();
  // The expected ending has 18 characters; the folder before it depends on where the test runs.
  EXPECT_EQ(pack.substr(pack.size() - 18), "symbols/garmin.zip");
  EXPECT_EQ(cargado, pack);
  ASSERT_EQ(cjto.Numero(), 3);
  // Polygons come first, sorted by layer, and the line goes last, so the ids read 3, 2, 1.
  EXPECT_EQ(cjto.lineas[0].id_entidad, 3);  // polygon of the first layer
  EXPECT_EQ(cjto.lineas[1].id_entidad, 2);
  EXPECT_EQ(cjto.lineas[2].id_entidad, 1);
}

TEST_F(VectoresPlugIn, SavingAllWritesLayersThenEntitiesThatReadBack) {
  ASSERT_EQ(Carga({"Vec"}), "");
  // The third entity is declared as a line but has a single point, and the fourth is of kind 7, so
  // both must change code when they are written.
  const std::string f = Escribe("o.tvm", "L|10|0|roads|255|-1|2||1|\nL|20|0|water|-1|-1|1||1|\n"
                                         "E|1|20|5|lake|-1|-1|1|0|0\nP|0|0|0\nP|1|0|0\nP|1|1|0\n"
                                         "E|0|10|6|road|255|-1|3|0|0\nP|0|0|5\nP|2|2|6\n"
                                         "E|0|10|7|one|||||0\nP|4|4|0\n"       // one point: sent as a point
                                         "E|7|10|8|||||0|0\nP|0|0|0\nP|3|0|0\n");
  TMapaVectorial mapa(nullptr);
  ASSERT_TRUE(mapa.Lee_Vectores(TStringNomFitx(f.c_str()), proy, 0, error, nullptr, nullptr)) << error.c_str();
  EXPECT_FALSE(mapa.loader);  // destroyed after reading
  const std::string g = dir_.file("copia.tvm");
  ASSERT_TRUE(mapa.GuardaTodo(TStringNomFitx(g.c_str()), error, nullptr)) << error.c_str();

  const std::string texto = Lee(g);
  // Finding the last layer before the first entity is enough to show that no layer follows one.
  EXPECT_LT(texto.find("L|20|"), texto.find("E|"));  // layers first
  std::vector<std::string> e = Registros(g, 'E');
  ASSERT_EQ(e.size(), 4u);
  // Type codes: polygon 1, line 0, a lone point 3, kind 7 as a polygon.
  EXPECT_EQ(e[0].substr(0, 9), "E|1|20|5|");
  EXPECT_EQ(e[1].substr(0, 9), "E|0|10|6|");
  EXPECT_EQ(e[2].substr(0, 9), "E|3|10|7|");
  EXPECT_EQ(e[3].substr(0, 9), "E|1|10|8|");

  TMapaVectorial otra(nullptr);
  ASSERT_TRUE(otra.Lee_Vectores(TStringNomFitx(g.c_str()), proy, 0, error, nullptr, nullptr)) << error.c_str();
  ASSERT_EQ(otra.cjto.Numero(), 4);
  ASSERT_EQ(otra.cjto.capas.Numero(), 2);
  EXPECT_STREQ(otra.cjto.capas[1].nombre.c_str(), "water");
  // tipo_linea is left out of this comparison: kind 7 was written with code 1, so it cannot come
  // back as 7.
  for (int i = 0; i < 4; i++) {
    const TPolilineaCoords &a = mapa.cjto.lineas[i], &b = otra.cjto.lineas[i];
    EXPECT_EQ(a.id_entidad, b.id_entidad);
    EXPECT_EQ(a.capa_id, b.capa_id);
    EXPECT_STREQ(a.nombre.c_str(), b.nombre.c_str());
    ASSERT_EQ(a.Numero_Puntos(), b.Numero_Puntos());
    for (int j = 0; j < a.Numero_Puntos(); j++) {
      EXPECT_EQ(a.Punto(j), b.Punto(j));
      // The road carries heights 5 and 6, the only ones that are not zero, so a lost or swapped
      // height would show here.
      EXPECT_FLOAT_EQ(a.Punto(j).altura, b.Punto(j).altura);
    }
  }
  EXPECT_EQ(otra.cjto.lineas[1].attr.color, 255u);
  // The single point was written with code 3, so it reads back as a point.
  EXPECT_EQ(otra.cjto.lineas[2].tipo_linea, TIPO_LINEA_PUNTO);
}

TEST_F(VectoresPlugIn, RandomAccessKeepsTheMapOpenForSingleWrites) {
  ASSERT_EQ(Carga({"Vec"}), "");
  // The A record gives the map random access, so the loader stays open after reading and later
  // changes go through it one entity at a time.
  const std::string f = Escribe("a.tvm", "A\nE|0|0|1|first|||||0\nP|0|0|0\nP|1|1|0\n"
                                         "E|0|0|2|second|||||0\nP|2|2|0\nP|3|3|0\n");
  TMapaVectorial mapa(nullptr);
  ASSERT_TRUE(mapa.Lee_Vectores(TStringNomFitx(f.c_str()), proy, 0, error, nullptr, nullptr)) << error.c_str();
  ASSERT_TRUE(mapa.TieneLoaderAleatorio());
  // Saving everything is refused while such a loader is open, with the plug-in's extension and
  // with ".mpv" alike.
  EXPECT_FALSE(mapa.GuardaTodo(TStringNomFitx(dir_.file("b.tvm").c_str()), error, nullptr));
  EXPECT_STREQ(error.c_str(), "Error saving all on a random save map");
  EXPECT_FALSE(mapa.GuardaTodo(TStringNomFitx(dir_.file("b.mpv").c_str()), error, nullptr));

  // A new entity: the plug-in gives it its id.
  TPolilineaCoords* n = new TPolilineaCoords(&mapa.cjto);
  TPuntoCoord p;
  // Points store coded coordinates, so degrees have to pass through Codifica.
  p.lon = TPuntoCoord::Codifica(5);
  p.lat = TPuntoCoord::Codifica(5);
  n->Anyade_Punto(p);
  n->nombre = "new";
  mapa.cjto.Anyade(n);
  ASSERT_TRUE(mapa.Guarda_Entidad(*n, error)) << error.c_str();
  // The entity was created without an id; saving it must write the plug-in's id back into it, or
  // later changes could not name it.
  EXPECT_EQ(n->id_entidad, 1001);
  // Takes a position in the set, not an id: entity "first" goes, and three less one leaves two.
  ASSERT_TRUE(mapa.Elimina_Entidad(0, error)) << error.c_str();
  EXPECT_EQ(mapa.cjto.Numero(), 2);

  DString e;
  // The map is closed before another one reads the same file, so that the check sees the finished
  // file.
  ASSERT_TRUE(mapa.Cierra_Loader(e)) << e.c_str();
  TMapaVectorial otra(nullptr);
  ASSERT_TRUE(otra.Lee_Vectores(TStringNomFitx(f.c_str()), proy, 0, error, nullptr, nullptr)) << error.c_str();
  ASSERT_EQ(otra.cjto.Numero(), 2);
  // "first" is gone and "new" is there, so both the deletion and the addition reached the file and
  // not just the set in memory.
  EXPECT_STREQ(otra.cjto.lineas[0].nombre.c_str(), "second");
  EXPECT_STREQ(otra.cjto.lineas[1].nombre.c_str(), "new");
  EXPECT_EQ(otra.cjto.lineas[1].tipo_linea, TIPO_LINEA_PUNTO);

  // Reading again through a loader still open is refused.
  TCjtoPolilineasCoords cjto(nullptr);
  TPlugInVectorMapLoader l;
  // The first read succeeds and leaves this loader open, because the map has random access. The
  // second must be refused before it touches the set.
  ASSERT_TRUE(LeeCon(l, f, cjto));
  EXPECT_FALSE(LeeCon(l, f, cjto));
  EXPECT_STREQ(error.c_str(), "PlugInVectors: Already oppened!");
}

TEST_F(VectoresPlugIn, ACancelledSaveStopsClosesTheMapAndFails) {
  ASSERT_EQ(Carga({"Vec"}), "");
  std::string t;
  for (int i = 1; i <= 5; i++) t += "E|0|0|" + std::to_string(i) + "|||||0|0\nP|0|0|0\nP|1|1|0\n";
  const std::string f = Escribe("c.tvm", t);
  TCjtoPolilineasCoords cjto(nullptr);
  TPlugInVectorMapLoader l;
  ASSERT_TRUE(LeeCon(l, f, cjto));
  MonitorCancela m(2);
  // The loader closed itself after reading, as this map has no A record, so it can be used again
  // to write.
  const std::string g = dir_.file("cancel.tvm");
  EXPECT_FALSE(l.GravateComo(TStringNomFitx(g.c_str()), error, &m, cjto));
  EXPECT_STREQ(error.c_str(), "STOP");
  // A cancelled save closes the map, while a refused entity further down leaves it open. Callers
  // have to handle the two differently.
  EXPECT_FALSE(l.Abierto());
  // The monitor stops at its second step, so two of the five entities are in the file.
  EXPECT_EQ(Registros(g, 'E').size(), 2u);

  // A refused entity stops the save with the plug-in's text and leaves the map open.
  cjto.lineas[1].nombre = "fail";
  TPlugInVectorMapLoader l2;
  // This loader has read nothing, so the projection must be set by hand; the earlier one received
  // it when it read.
  l2.Set_Proyeccion(proy, 0);
  EXPECT_FALSE(l2.GravateComo(TStringNomFitx(g.c_str()), error, nullptr, cjto));
  EXPECT_STREQ(error.c_str(), "entity refused");
  EXPECT_TRUE(l2.Abierto());
  // A loader that is not open writes nothing.
  TPlugInVectorMapLoader l3;
  EXPECT_FALSE(l3.SavePolyline(cjto.lineas[0], error));
  EXPECT_GT(error.strlen(), 0);
}

TEST_F(VectoresPlugIn, MissingEntriesAndFaultsOfThePlugInAreReportedInWords) {
  ASSERT_EQ(Carga({"Vec"}), "");
  // The K record makes the plug-in fail in the middle of the read, after an entity and a point
  // have already arrived. The error must name the entry that failed and the file.
  const std::string k = Escribe("k.tvm", "E|0|0|1|||||0|0\nP|0|0|0\nK\n");
  TCjtoPolilineasCoords cjto(nullptr);
  TPlugInVectorMapLoader l;
  EXPECT_FALSE(LeeCon(l, k, cjto));
  EXPECT_EQ(std::string(error.c_str()), "Exception in VarnoPlugIn_Read_Vector_Map3 (" + k + ")");
  TPlugInVectorMapLoader otro;
  // The file does not exist either, but the extension is looked up first, so the text is about the
  // missing plug-in.
  EXPECT_FALSE(LeeCon(otro, dir_.file("x.zzz"), cjto));
  EXPECT_STREQ(error.c_str(), "There is No plugIn for this...");

  // Two variants of the plug-in, each lacking one entry.
  for (const char* v : {"VecNoClose", "VecNoRead"}) {
    // The list is closed before the files are removed, and the folder is emptied before loading;
    // otherwise the full plug-in would still answer for ".tvm" and hide the missing entry.
    ListaMapasPlugIn.Cierra();
    Sh("rm -f '" + Carpeta() + "'/*");
    ASSERT_EQ(Carga({v}), "") << v;
    const std::string f = Escribe(std::string(v) + ".tvm", "E|0|0|1|||||0|0\nP|0|0|0\nP|2|3|0\n");
    TVectorMapPlugIn m;
    DString e;
    TRectIGd r;
    DString p, d;
    if (std::string(v) == "VecNoClose") {
      // Opening is refused at once when there is no way to close, so no map is left open that
      // could not be closed.
      EXPECT_FALSE(ListaMapasPlugIn.Vector_Open(TStringNomFitx(f.c_str()), m, e));
      EXPECT_STREQ(e.c_str(), "The plugin has no vector map open functions.");
    } else {
      // Reading the extent and reading the map depend on the same missing entry but report it with
      // different texts, and only the second names the file.
      EXPECT_FALSE(ListaMapasPlugIn.Lee_Header_Vectorial(TStringNomFitx(f.c_str()), r, p, d, e, nullptr));
      EXPECT_STREQ(e.c_str(), "The plugin has no vector map reading functions.");
      TCjtoPolilineasCoords c(nullptr);
      TPlugInVectorMapLoader lr;
      EXPECT_FALSE(LeeCon(lr, f, c));
      EXPECT_EQ(std::string(error.c_str()), "The plugin has no vector map reading functions v3. (" + f + ")");
    }
  }
}

TEST_F(VectoresPlugIn, TheExtentReadCoversEveryPoint) {
  ASSERT_EQ(Carga({"Vec"}), "");
  // Each side comes from a different place: right from the second entity, bottom from the first
  // point, left and top from the second. An extent taken from one entity or one point would fail.
  const std::string f = Escribe("h.tvm", "L|1|0|a|||1||1|\nE|0|1|1|||||0|0\nP|2|-1|0\nP|-3|4|0\n"
                                         "E|0|1|2|||||0|0\nP|5|0|0\n");
  TRectIGd r;
  // Filled beforehand to show that a plug-in with nothing to say about these two leaves them as
  // they were.
  DString p = "keep", d = "keep";
  ASSERT_TRUE(ListaMapasPlugIn.Lee_Header_Vectorial(TStringNomFitx(f.c_str()), r, p, d, error, nullptr))
      << error.c_str();
  EXPECT_EQ(r.left, -3);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.bottom, -1);
  EXPECT_EQ(r.top, 4);
  EXPECT_STREQ(p.c_str(), "keep");
  // The extension has a plug-in this time, so the text comes from the plug-in failing to open the
  // file.
  EXPECT_FALSE(ListaMapasPlugIn.Lee_Header_Vectorial(TStringNomFitx(dir_.file("none.tvm").c_str()), r, p, d, error,
                                                     nullptr));
  EXPECT_STREQ(error.c_str(), "cannot open");
}

TEST_F(VectoresPlugIn, RestrictionsGoToTheSetsHandler) {
  TCjtoPolilineasCoords cjto(nullptr);
  // The callbacks are called directly, with no plug-in loaded, so the test plays the part of the
  // plug-in and sets up the host structure itself.
  TReadVectorMapPlugInHost h;
  h.contexto = &h;
  TLineRestrictionsPlugIn x{16, 1, 2, 3};
  EXPECT_EQ(VarnoPCallbackNewRestriction(&h, &x), -1);  // no set
  h.cjto = &cjto;
  EXPECT_EQ(VarnoPCallbackNewRestriction(&h, &x), 1);  // no handler: taken
  // Accepts when a + b == c: 1 + 2 = 3 is taken and gives 1. With c changed to 4 the handler says
  // no and the callback gives -1.
  cjto.manejador_restriccion = [](void*, TCjtoPolilineasCoords&, int a, int b, int c) { return a + b == c; };
  EXPECT_EQ(VarnoPCallbackNewRestriction(&h, &x), 1);
  x.c = 4;
  EXPECT_EQ(VarnoPCallbackNewRestriction(&h, &x), -1);
  // The return type is written out because a body that only throws would be deduced as void and
  // not match the handler. The thrown int must reach the caller as a DString.
  cjto.manejador_restriccion = [](void*, TCjtoPolilineasCoords&, int, int, int) -> bool { throw 1; };
  try {
    VarnoPCallbackNewRestriction(&h, &x);
    ADD_FAILURE() << "no throw";
  } catch (const DString& e) {
    EXPECT_STREQ(e.c_str(), "Error");
  }
  // Islands split the rings of the entity they name.
  TLineAttributesPlugIn a;
  a.tipo = 1;
  const int e = VarnoPCallbackNewLine(&h, &a);
  ASSERT_EQ(e, 0);
  // Set before the first point is sent, since points arrive in the map's projection. The test owns
  // this object and deletes it at the end.
  h.proyeccion = new TProyeccion();
  const_cast<TProyeccion*>(h.proyeccion)->Set_Proyeccion(PROY_LATLON);
  // Two closed rings of four points, each ending where it began: a square corner and a smaller one
  // inside it.
  const double anillos[][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 1}};
  for (int i = 0; i < 8; i++) {
    // The island is announced just before its first point, so the points from index 4 on belong to
    // the second ring.
    if (i == 4) EXPECT_EQ(VarnoPCallbackNewIsland(&h, e), e);
    TVectorPointPlugIn p;
    p.x = anillos[i][0];
    p.y = anillos[i][1];
    // Returns the index of the point within the entity, which runs on across the rings from 0 to
    // 7. Only the final point carries the flag for the last one.
    EXPECT_EQ(VarnoPCallbackNewPoint(&h, e, &p, i == 7), i);
  }
  // The list holds the number of points in each ring, not where each begins.
  EXPECT_EQ(cjto.lineas[0].anillos, (std::vector<int32_t>{4, 4}));
  // There is no entity 5, so the island is refused.
  EXPECT_EQ(VarnoPCallbackNewIsland(&h, 5), -1);
  delete h.proyeccion;
}

TEST_F(VectoresPlugIn, FastMapsTakeTheirExtentFromTheKeyAndKeepWhatCellsSend) {
  Carga_Tabla_Datums();
  ASSERT_EQ(Carga({"Vec"}), "");
  // Q gives the key of the map, C starts a cell, and the points are in metres on the Mercator
  // plane. Cell (1, 0) is in the file although the level will have only one cell.
  const std::string f = Escribe("f.tvf", "Q|0\nC|0|0\nE|0|0|1|track|||||0\nP|-1000000|1000000|0\nP|-2000000|2000000|0\n"
                                         "C|1|0\nE|0|0|2|||||0|0\nP|0|0|0\nP|1|1|0\n");
  TMapaVectorialFastPlugIn m(nullptr);
  ASSERT_TRUE(m.Lee_Cabecera(TStringNomFitx(f.c_str()), error, nullptr, nullptr, false)) << error.c_str();
  EXPECT_EQ(m.proyeccion.Get_Proyeccion(), PROY_MERCATOR);
  // Key "0": the north-west quarter of the spherical Mercator plane.
  EXPECT_NEAR(m.extremos_geo.ExtremoSW().Lon(), -180, 1e-3);
  EXPECT_NEAR(m.extremos_geo.ExtremoSW().Lat(), 0, 1e-3);
  EXPECT_NEAR(m.extremos_geo.ExtremoNE().Lon(), 0, 1e-3);
  // The square Mercator plane ends at about 85.05 degrees, so the top of the quarter is that and
  // not 90.
  EXPECT_NEAR(m.extremos_geo.ExtremoNE().Lat(), 85.05, 0.01);
  ASSERT_EQ(m.GetNiveles(), 1);
  TLevelVectorialFast& n = *m.Nivel(0);
  EXPECT_TRUE(n.listo);
  EXPECT_EQ(n.celdas_x, 1);
  EXPECT_EQ(n.escala, 1.0);
  TCeldaVectorialFast* c = n.Lee_Celda(0, 0);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->cjto.Numero(), 1);
  EXPECT_STREQ(c->cjto.lineas[0].nombre.c_str(), "track");
  ASSERT_EQ(c->cjto.lineas[0].Numero_Puntos(), 2);
  // The second point is at x = -2000000 and the first at -1000000, about -18 and -9 degrees, so
  // the second must lie further west.
  EXPECT_LT(c->cjto.lineas[0].Punto(1).Lon(), c->cjto.lineas[0].Punto(0).Lon());
  // The cell read above stays in the cache, so the memory reported can no longer be zero.
  EXPECT_GT(m.Memoria_Usada_Cache(), 0);
  EXPECT_EQ(n.Lee_Celda(1, 0), nullptr);  // outside the level's one cell

  // An open map refuses a second opening, even one for the header alone, which the last argument
  // asks for.
  EXPECT_FALSE(m.Lee_Cabecera(TStringNomFitx(f.c_str()), error, nullptr, nullptr, true));
  EXPECT_STREQ(error.c_str(), "Map already opened");
  // What every fast vector map answers.
  EXPECT_TRUE(m.EsFast());
  EXPECT_FALSE(m.EsVacia());
  EXPECT_FALSE(m.Modificado());
  EXPECT_FALSE(m.PuedeExportarTrozo());
  EXPECT_FALSE(m.VectorialEditable());
  EXPECT_TRUE(m.Puede_Canviar_Datum());
  EXPECT_EQ(m.GetCapas(), &m.capas);
  // The addresses are compared: both calls must give the same projection object, not two equal
  // ones.
  EXPECT_EQ(&m.Proyeccion_Display(), &m.Proyeccion_Base());
  // Unlike Lee_Cabecera, this answers true on a map that is already open.
  EXPECT_TRUE(m.Lee_Vectores(TStringNomFitx(f.c_str()), m.proyeccion, 0, error, nullptr, nullptr));

  // Only the header; a file without a key.
  TMapaVectorialFastPlugIn h(nullptr);
  ASSERT_TRUE(h.Lee_Cabecera(TStringNomFitx(f.c_str()), error, nullptr, nullptr, true));
  // Opening for the header alone succeeds but builds no levels, so no cells can be asked for.
  EXPECT_EQ(h.GetNiveles(), 0);
  TMapaVectorialFastPlugIn s(nullptr);
  EXPECT_FALSE(s.Lee_Cabecera(TStringNomFitx(Escribe("n.tvf", "C|0|0\n").c_str()), error, nullptr, nullptr, false));
  EXPECT_STREQ(error.c_str(), "no key");
  // A failed opening must leave no record behind.
  EXPECT_FALSE(s.registro);
}

TEST_F(VectoresPlugIn, DrawingsAreWrittenLayersFirstAndStopWhenCancelledOrRefused) {
  ASSERT_EQ(Carga({"Vec"}), "");
  TDibujoVectorial d;
  d.Anyade_Capa(3, "marks", 0x00FF00, 0.5);
  // Each polyline is filled before the next element is added, so no reference is used after the
  // drawing has grown.
  TPolilinea9& l = d.Anyade_Polilinea(1, 3);
  l.puntos = {vector3D(0, 0, 0), vector3D(1, 0, 0), vector3D(1, 1, 0)};
  l.ancho = 0.2;  // written as at least one pixel
  d.Anyade_Punto(vector3D(5, 6, 7), 3);
  TPolilinea9& f = d.Anyade_Polilinea(0, 3);
  f.puntos = {vector3D(0, 0, 0), vector3D(2, 2, 0)};
  // Third in order, so the cancelled save stops just before reaching it and the second save fails
  // on it.
  f.nombre = "fail";
  d.Anyade_Polilinea(0, 3).puntos = {vector3D(0, 0, 0), vector3D(3, 3, 0)};

  const std::string g = dir_.file("d.tvm");
  MonitorCancela m(2);
  // The monitor stops after the polygon and the point, so the error is "STOP" and not the refusal
  // of the third element.
  EXPECT_FALSE(ListaMapasPlugIn.Guarda_Vectorial_Import(TStringNomFitx(g.c_str()), d, error, &m));
  EXPECT_STREQ(error.c_str(), "STOP");
  std::vector<std::string> capas = Registros(g, 'L'), e = Registros(g, 'E');
  ASSERT_EQ(capas.size(), 1u);
  // The layer has one colour, 0x00FF00 = 65280, which is written for both, and the parent is -1
  // because it has none. Its width of 0.5 is kept, unlike that of the polyline.
  EXPECT_EQ(capas[0].substr(0, 29), "L|3|-1|marks|65280|65280|0.5|");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].substr(0, 6), "E|1|3|");
  EXPECT_EQ(e[1].substr(0, 6), "E|3|3|");  // a single point
  EXPECT_NE(e[0].find("|1|0|0||"), std::string::npos) << e[0];  // width 1

  // A refused polyline: its text, and nothing after it.
  EXPECT_FALSE(ListaMapasPlugIn.Guarda_Vectorial_Import(TStringNomFitx(g.c_str()), d, error, nullptr));
  EXPECT_STREQ(error.c_str(), "entity refused");
  // The file is written anew, so these two are the polygon and the point again; the good polyline
  // after the refused one is never sent.
  EXPECT_EQ(Registros(g, 'E').size(), 2u);
}
