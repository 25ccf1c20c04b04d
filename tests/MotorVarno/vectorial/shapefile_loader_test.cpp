// The shapefile reader: entities, rings and layers from the three files, and every damaged
// length, count or header refused in words, never read past the end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/shapefile_loader.h"
#include "shapefile_support.h"
#include "support/TestSupport.h"

using namespace varno_test;

namespace {

// The first entity has two parts of 2 and 3 points, the second a single part of 2, so two records
// give three lines. The byte positions that the damage cases overwrite depend on this layout:
// record 1 holds 4 + 32 + 8 + 2 * 4 + 5 * 16 = 132 bytes, starting at byte 108. Changing the first
// entity's parts or points moves the second record and changes the expected counts.
std::vector<shp_test::Forma> Lineas() {
  return {{3, {{{2.0, 41.0}, {2.5, 41.5}}, {{3.0, 42.0}, {3.1, 42.1}, {3.2, 42.0}}}, 12, "two parts"},
          {3, {{{1.0, 40.0}, {1.5, 40.5}}}, 0, "plain"}};
}

// Reads the three byte strings with a default projection. Tests that leave out the index call the
// loader directly instead.
bool Lee(const shp_test::Ficheros& f, TCjtoPolilineasCoords& c, DString& e) {
  return Lee_Shapefile_Datos(f.shp, f.shx, f.dbf, TProyeccion(), 0, "", c, e);
}

TEST(ShapefileLoader, PartsRingsAndLayers) {
  // Each test loads the datum table itself, so it can also run alone under a filter.
  Carga_Tabla_Datums();
  TCjtoPolilineasCoords c(nullptr);
  DString e;
  ASSERT_TRUE(Lee(shp_test::Escribe(Lineas()), c, e)) << e.c_str();
  ASSERT_EQ(c.lineas.Numero(), 3);  // one line per part
  // The layer belongs to the entity, so both lines made from the first record carry the 12 of its
  // table row.
  EXPECT_EQ(c.lineas[0].capa_id, 12);
  EXPECT_EQ(c.lineas[1].capa_id, 12);
  // The table stores the name padded with blanks to 20 characters, so the exact comparison also
  // checks that the padding is dropped.
  EXPECT_STREQ(c.lineas[1].nombre.c_str(), "two parts");
  EXPECT_EQ(c.lineas[1].Numero_Puntos(), 3);
  EXPECT_NEAR(c.lineas[1].Punto(2).Lon(), 3.2, 1e-6);
  EXPECT_EQ(c.lineas[2].capa_id, 0);
  // The layers are not declared beforehand: reading the table rows must add them to the set,
  // number 0 included.
  EXPECT_TRUE(c.capas.Busca(12));
  EXPECT_TRUE(c.capas.Busca(0));

  // Clockwise outers, counter-clockwise holes: two polygons, the first with an island.
  std::vector<shp_test::Forma> p = {
      {5,
       {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}},
        {{2, 2}, {4, 2}, {4, 4}, {2, 2}},
        {{20, 20}, {20, 21}, {21, 21}, {20, 20}}},
       3,
       "lake"}};
  TCjtoPolilineasCoords q(nullptr);
  ASSERT_TRUE(Lee(shp_test::Escribe(p), q, e)) << e.c_str();
  ASSERT_EQ(q.lineas.Numero(), 2);
  EXPECT_EQ(q.lineas[0].tipo_linea, TIPO_LINEA_POLIGONO);
  // Ring sizes are counted in points with the closing one included: 5 for the outer square and 4
  // for its hole. The third ring turns clockwise, so it starts a polygon of its own, and a polygon
  // without holes leaves the list empty.
  EXPECT_EQ(q.lineas[0].anillos, (std::vector<int32_t>{5, 4}));
  EXPECT_TRUE(q.lineas[1].anillos.empty());
  EXPECT_EQ(q.lineas[1].Numero_Puntos(), 4);
}

// The shape number is the one the record's header gives, the attribute row the record's
// place: a file whose numbers skip one shows it to the readers that pair them.
TEST(ShapefileLoader, EntitiesKeepTheirHeadersRecordNumberAndReadTheRowOfTheirPlace) {
  Carga_Tabla_Datums();
  shp_test::Ficheros f = shp_test::Escribe(Lineas());
  auto BE = [&](size_t o) {
    // The bytes are read as unsigned because a plain char may be signed, and a byte from 0x80 up
    // would then spread its sign over the higher bits.
    const uint8_t* u = (const uint8_t*)f.shp.data() + o;
    return ((uint32_t)u[0] << 24) | ((uint32_t)u[1] << 16) | ((uint32_t)u[2] << 8) | u[3];
  };
  // Skips the 100-byte file header and the 8-byte record header, then the contents, whose length
  // at byte 104 counts 16-bit words: 66 words are 132 bytes, so the second record starts at 240.
  const size_t segundo = 100 + 8 + 2 * (size_t)BE(104);
  ASSERT_EQ(BE(segundo), 2u);
  // The number is big-endian, so its last byte alone turns 2 into 3.
  f.shp[segundo + 3] = 3;
  // The numbering must come out the same whether records are found through the index or without
  // it.
  for (bool con_indice : {true, false}) {
    TCjtoPolilineasCoords c(nullptr);
    DString e;
    ASSERT_TRUE(Lee_Shapefile_Datos(f.shp, con_indice ? f.shx : "", f.dbf, TProyeccion(), 0, "", c, e)) << e.c_str();
    ASSERT_EQ(c.lineas.Numero(), 3);
    EXPECT_EQ(c.lineas[0].id_entidad, 1);
    EXPECT_EQ(c.lineas[1].id_entidad, 1);
    // Number 3 comes from the altered header, while name and layer still come from the second row.
    // The table has just two rows, so choosing the row by the header's number would find none.
    EXPECT_EQ(c.lineas[2].id_entidad, 3);
    EXPECT_STREQ(c.lineas[2].nombre.c_str(), "plain");
    EXPECT_EQ(c.lineas[2].capa_id, 0);
  }
}

TEST(ShapefileLoader, ThePerEntityHookSeesEachEntityFinishedAndCanDropIt) {
  Carga_Tabla_Datums();
  TCjtoPolilineasCoords c(nullptr);
  struct Visto {
    std::vector<int> puntos;
  } visto;
  // The set keeps a bare pointer to this local, which therefore has to outlive the read.
  c.usuario_entidad = &visto;
  // Keeps only the entities of more than two points, after seeing them whole.
  c.manejador_entidad = [](void* u, TCjtoPolilineasCoords&, TPolilineaCoords& l) -> int {
    static_cast<Visto*>(u)->puntos.push_back(l.Numero_Puntos());
    return l.Numero_Puntos() > 2 && l.Padre() != nullptr;
  };
  DString e;
  ASSERT_TRUE(Lee(shp_test::Escribe(Lineas()), c, e)) << e.c_str();
  // The hook runs once per part, in file order, and the dropped lines are counted here too.
  EXPECT_EQ(visto.puntos, (std::vector<int>{2, 3, 2}));
  ASSERT_EQ(c.lineas.Numero(), 1);
  EXPECT_STREQ(c.lineas[0].nombre.c_str(), "two parts");
}

TEST(ShapefileLoader, DamagedFilesAreRefusedInWords) {
  Carga_Tabla_Datums();
  const shp_test::Ficheros buena = shp_test::Escribe(Lineas());
  // Both helpers overwrite four bytes in place without checking bounds, so the position must lie
  // at least four bytes before the end. Two are needed because a shapefile mixes byte orders:
  // lengths and record numbers are big-endian, shape types and counts little-endian.
  auto poke32be = [](std::string& s, size_t pos, uint32_t v) {
    for (int i = 0; i < 4; i++) s[pos + i] = (char)(v >> (8 * (3 - i)));
  };
  auto poke32le = [](std::string& s, size_t pos, uint32_t v) {
    for (int i = 0; i < 4; i++) s[pos + i] = (char)(v >> (8 * i));
  };
  // The expected error is a fragment searched for inside the message, so a case can pin the record
  // number or leave it out.
  struct Caso {
    const char* nombre;
    std::function<void(shp_test::Ficheros&)> dania;
    const char* error;
  };
  // Positions count from record 1's contents at 108: type at 0, part count at 36, point count at
  // 40, second part's start at 48. The values aim at arithmetic that could hide the damage:
  // 0x40000000 points of 16 bytes are 2^34, which is zero in 32 bits, and 0xffffffff parts read as
  // -1 when signed. A start of 9 lies beyond the record's 5 points.
  const Caso casos[] = {
      {"short header", [](shp_test::Ficheros& f) { f.shp.resize(60); }, "the header is short"},
      {"not a shape file", [&](shp_test::Ficheros& f) { poke32be(f.shp, 0, 1234); }, "it is not a shape file"},
      {"header length past the end", [&](shp_test::Ficheros& f) { f.shp.resize(f.shp.size() - 10); },
       "the length in the header does not match"},
      {"record length lies", [&](shp_test::Ficheros& f) { f.shx.clear(); poke32be(f.shp, 104, 0x7fffffff); },
       "a record runs past the end of the file (record 1)"},
      {"index points past the end", [&](shp_test::Ficheros& f) { poke32be(f.shx, 108, 0x10000); },
       "the index points past the end"},
      {"index length lies", [&](shp_test::Ficheros& f) { f.shx.resize(f.shx.size() - 3); }, "Bad index (.shx)"},
      {"point count lies", [&](shp_test::Ficheros& f) { poke32le(f.shp, 100 + 8 + 40, 0x40000000); },
       "the part or point count does not fit the record (record 1)"},
      {"part count lies", [&](shp_test::Ficheros& f) { poke32le(f.shp, 100 + 8 + 36, 0xffffffff); },
       "the part or point count does not fit"},
      {"parts out of order", [&](shp_test::Ficheros& f) { poke32le(f.shp, 100 + 8 + 48, 9); },
       "the parts are out of order"},
      {"unknown shape", [&](shp_test::Ficheros& f) { poke32le(f.shp, 108, 77); }, "the shape type is not known"},
      {"dbf header length", [&](shp_test::Ficheros& f) { f.dbf[8] = (char)0xff; f.dbf[9] = (char)0x7f; },
       "Bad table (.dbf): bad header or record length"},
      {"dbf records past the end", [&](shp_test::Ficheros& f) { poke32le(f.dbf, 4, 100000); },
       "more records than the file holds"},
      {"dbf fields wider than the record", [&](shp_test::Ficheros& f) { f.dbf[10] = 5; },
       "fields longer than the record"},
      {"dbf short", [&](shp_test::Ficheros& f) { f.dbf.resize(20); }, "Bad table (.dbf): header cut short"},
      {"dbf fewer rows", [&](shp_test::Ficheros& f) { poke32le(f.dbf, 4, 1); }, "fewer rows"},
  };
  for (const Caso& c : casos) {
    // A fresh copy for each case keeps one damage from hiding behind another.
    shp_test::Ficheros f = buena;
    c.dania(f);
    TCjtoPolilineasCoords cj(nullptr);
    DString e;
    EXPECT_FALSE(Lee(f, cj, e)) << c.nombre;
    EXPECT_NE(std::string(e.c_str()).find(c.error), std::string::npos) << c.nombre << ": " << e.c_str();
  }
  // Cut at every length, without the index: refused or read short, never past the end.
  for (size_t n = 0; n < buena.shp.size(); n++) {
    TCjtoPolilineasCoords cj(nullptr);
    DString e;
    EXPECT_FALSE(Lee_Shapefile_Datos(buena.shp.substr(0, n), "", "", TProyeccion(), 0, "", cj, e)) << n;
  }
}

TEST(ShapefileLoader, ShpFileOpensAsVectorMapWithItsCompanions) {
  Carga_Tabla_Datums();
  TempDir dir;
  const shp_test::Ficheros f = shp_test::Escribe(Lineas());
  WriteFile(dir.file("m.shp"), f.shp);
  WriteFile(dir.file("M.SHX"), f.shx);
  WriteFile(dir.file("m.dbf"), f.dbf);
  TMapaVectorial m(nullptr);
  DString e;
  const TStringNomFitx nom(dir.file("m.shp").c_str());
  ASSERT_TRUE(m.Lee_Vectores(nom, TProyeccion(), 0, e, nullptr, "")) << e.c_str();
  EXPECT_EQ(m.cjto.lineas.Numero(), 3);
  // Layer 12 is written in the table alone, so this shows that the .dbf beside the .shp was found
  // and read.
  EXPECT_EQ(m.cjto.lineas[0].capa_id, 12);
  // A table that lies is named in the error.
  std::string d = f.dbf;
  // Raises the table's header length from 97 to 255 bytes, more than the whole 152-byte table.
  d[8] = (char)0xff;
  WriteFile(dir.file("m.dbf"), d);
  EXPECT_FALSE(m.Lee_Vectores(nom, TProyeccion(), 0, e, nullptr, ""));
  EXPECT_NE(std::string(e.c_str()).find("Bad table (.dbf)"), std::string::npos) << e.c_str();
  EXPECT_NE(std::string(e.c_str()).find("m.shp"), std::string::npos) << e.c_str();
}

// The index goes first and the geometry last, each through the file class's replace: a save
// that cannot write leaves both files as they were, and a save that works leaves no copies.
TEST(ShapefileLoader, AFailedSaveKeepsThePreviousFiles) {
  Carga_Tabla_Datums();
  TempDir dir;
  const shp_test::Ficheros f = shp_test::Escribe(Lineas());
  WriteFile(dir.file("m.shp"), f.shp);
  WriteFile(dir.file("m.shx"), f.shx);
  WriteFile(dir.file("m.dbf"), f.dbf);
  TMapaVectorial m(nullptr);
  DString e;
  const TStringNomFitx nom(dir.file("m.shp").c_str());
  ASSERT_TRUE(m.Lee_Vectores(nom, TProyeccion(), 0, e, nullptr, "")) << e.c_str();
  // Removes the line of the \"plain\" entity, so the saved geometry must differ from the original
  // bytes.
  m.cjto.Elimina(2);
  // A folder where the index's temporary file would go: nothing can be written.
  ASSERT_EQ(::mkdir(dir.file("m.shx.$$$").c_str(), 0700), 0);
  EXPECT_FALSE(m.GuardaTodo(nom, e, nullptr));
  EXPECT_NE(std::string(e.c_str()).find("m.shx"), std::string::npos) << e.c_str();
  EXPECT_EQ(ReadFile(dir.file("m.shp")), f.shp);
  EXPECT_EQ(ReadFile(dir.file("m.shx")), f.shx);
  // Removing a folder this way works only if it is empty, so this also checks that the failed save
  // put nothing inside.
  ASSERT_EQ(::rmdir(dir.file("m.shx.$$$").c_str()), 0);

  ASSERT_TRUE(m.GuardaTodo(nom, e, nullptr)) << e.c_str();
  EXPECT_NE(ReadFile(dir.file("m.shp")), f.shp);
  // The exact listing would show a temporary or backup file left behind by the save.
  EXPECT_EQ(varno_test::Run("cd '" + dir.file("") + "' && ls | sort").output, "m.dbf\nm.shp\nm.shx\n");
  TCjtoPolilineasCoords c(nullptr);
  ASSERT_TRUE(Lee_Shapefile_Datos(ReadFile(dir.file("m.shp")), ReadFile(dir.file("m.shx")), f.dbf, TProyeccion(), 0, "",
                                  c, e))
      << e.c_str();
  EXPECT_EQ(c.lineas.Numero(), 2);
}

}  // namespace
