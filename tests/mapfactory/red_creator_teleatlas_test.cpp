/*
 * Feeds hand-made vendor records to TRedCreator_Teleatlas and compares the results with tables of
 * expected values. The first tests stop at the importer's own roads and joints. Tests about turns
 * and lanes need a real network, so a four-road fixture builds the joints, cells and final network
 * first. Manoeuvres or lane relations are then added, and Comprime_vecinos2 packs the neighbours
 * before anything is read back. Signpost, lane, TMC, speed and structure tables are checked as
 * exact texts or vectors, so a change of format or order shows up here.
 */
#include "mapfactory/red_creator_teleatlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <array>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/routing/red_mapa.h"

// The road-element rules: the first that applies gives kind and speed; toll, ferry, one-way,
// vendor code and the sign of the common fill's one-way code follow.
TEST(RedCreatorTeleatlas, RoadElementRules) {
  // Inputs come first, then from da on the expected results. Where da is false the record is
  // refused and the zeros after it are only fillers that are not compared.
  struct Caso {
    int fow, frc, kph, feattyp, pj;
    double metros;
    const char *toll, *oneway;
    int sentido_comun;
    bool da;
    int tipo, clase;
    bool peaje, simpl, invertida;
    int pj_out, sentido;
  } casos[] = {
      {1, 0, 120, 4110, 0, 10, "", nullptr, 0, true, 2, 24, false, false, false, 0, 0},
      {20, 0, 50, 4110, 0, 10, "", nullptr, 0, false, 0, 0, false, false, false, 0, 0},
      {4, 0, 30, 4110, 0, 10, "", nullptr, 0, true, 3, 6, false, false, false, 0, 0},
      {10, 0, 50, 4110, 0, 10, "", nullptr, 0, true, 0, 8, false, false, false, 0, 0},
      {10, 0, 5, 4110, 0, 10, "", nullptr, 0, true, 0, 0, false, false, false, 0, 0},  // negative: lowest class
      {2, 25, 40, 4110, 0, 10, "", nullptr, 0, true, 7, 8, false, false, false, 0, 0},
      {2, 8, 10, 4110, 0, 10, "", nullptr, 0, true, 5, 2, false, false, false, 0, 0},
      {2, 3, 200, 4110, 0, 10, "", nullptr, 0, true, 1, 31, false, false, false, 0, 0},
      {1, 0, 120, 4110, 0, 10, "A7", nullptr, 0, true, 6, 24, true, false, false, 0, 0},
      {3, 0, 120, 4110, 0, 10, "A7", nullptr, 0, true, 1, 24, true, false, false, 0, 0},
      {3, 0, 20, 4130, 0, 10, "", nullptr, 0, true, 4, 4, false, true, false, 0, 0},
      {3, 0, 50, 4110, 0, 10, "", "TF", 0, true, 1, 10, false, false, true, 0, 0},
      {3, 0, 50, 4110, 0, 10, "", "N", 0, true, 5, 10, false, false, false, 0, 0},
      {3, 0, 50, 4110, 2, 30, "", nullptr, 0, true, 1, 10, false, false, false, 2, 0},
      {3, 0, 50, 4110, 2, 31, "", nullptr, 0, true, 1, 10, false, false, false, 0, 0},
      {3, 0, 50, 4110, 0, 10, "", nullptr, 1, true, 1, 10, false, false, false, 0, 1},
      {3, 0, 50, 4110, 0, 10, "", nullptr, 2, true, 1, 10, false, false, true, 0, 2},
      {3, 0, 50, 4110, 0, 10, "", nullptr, 3, true, 1, 10, false, false, true, 0, 1},
  };
  TRedCreator_Teleatlas t;
  for (const Caso& k : casos) {
    TFilaNW f;
    // Wider than 32 bits on purpose: IdVendor must give back the whole value, so a cut to int
    // anywhere on the way fails the test.
    f.id = 0x123456789LL;
    f.fow = k.fow, f.frc = k.frc, f.kph = k.kph, f.feattyp = k.feattyp, f.pj = k.pj, f.meters = k.metros;
    f.tollrd = k.toll;
    // A null in the table means the record has no one-way field at all, which is kept apart from a
    // field holding a text such as "N".
    f.tiene_oneway = k.oneway != nullptr;
    if (k.oneway) f.oneway = k.oneway;
    TCarreteraVendor c;
    // Set before Rellena_NW because the call reads it. Code 3 comes out as Sentido 1 with the road
    // inverted, 2 stays 2 and is inverted too, and 1 stays 1 without inversion.
    c.SetSentido(k.sentido_comun);
    const std::string caso = std::to_string(k.fow) + "/" + std::to_string(k.frc) + "/" + std::to_string(k.kph);
    ASSERT_EQ(t.Rellena_NW(f, c, 7), k.da) << caso;
    if (!k.da) continue;
    EXPECT_EQ(c.Tipo(), k.tipo) << caso;
    // The class is the speed in steps of 5 km/h, capped at 31: 120 gives 24, and 200 would give 40
    // but ends at 31. With fow 10 it is two lower: 50 gives 10 - 2 = 8.
    EXPECT_EQ(c.Velocidad(), k.clase) << caso;
    EXPECT_EQ(c.Peaje(), k.peaje) << caso;
    EXPECT_EQ(c.Simplificada(), k.simpl) << caso;
    EXPECT_EQ(TRedCreator_Teleatlas::Invertida(c), k.invertida) << caso;
    // The pj code survives up to a length of 30 m; at 31 m it is dropped to 0.
    EXPECT_EQ(c.CodigoPj(), k.pj_out) << caso;
    EXPECT_EQ(c.Sentido(), k.sentido) << caso;
    // The third argument of Rellena_NW was 7 and comes back as 3, whatever the row's frc; the call
    // with 1 after the loop keeps 1.
    EXPECT_EQ(c.CategoriaRed(), 3);
    EXPECT_FLOAT_EQ(c.longitud, (float)k.metros);
    EXPECT_EQ(TRedCreator_Teleatlas::IdVendor(c), 0x123456789LL);
  }
  TCarreteraVendor c;
  TFilaNW f;
  f.fow = 3;
  t.Rellena_NW(f, c, 1);
  EXPECT_EQ(c.CategoriaRed(), 1);
  // The scale is not symmetric about zero: 1 counts as two units, -1 as one negative unit.
  EXPECT_FLOAT_EQ(TRedCreator_Teleatlas::Grados(1), (float)(2 * 1.6763806343078613e-07));
  EXPECT_FLOAT_EQ(TRedCreator_Teleatlas::Grados(-1), (float)(-1.6763806343078613e-07));
}

// Junctions: only 4120 records become joints, a JNCTTYP 4 one is a border from version 20,
// an inner junction of a joined segment is none; roads link to the joints of their ids.
TEST(RedCreatorTeleatlas, JunctionsAndLinks) {
  for (int version : {19, 20}) {
    TRedCreator_Teleatlas t;
    t.version_mapa = version;
    // Must precede Anyade_JC, which leaves out junction 7 because it is registered here as the
    // inner one of elements 70 and 71.
    t.simplific.Anyade(7, 70, 71, 1, 3, 1, 1);
    TPuntoCoord p;
    p.lon = 100, p.lat = -100;
    const TFilaJC filas[] = {{1, 4120, 0}, {2, 4110, 0}, {3, 4120, 4}, {7, 4120, 0}};
    // Records 1 and 3 become joints 0 and 1. Record 2 falls out by its 4110 type and record 7 as
    // an inner junction.
    for (const TFilaJC& f : filas) t.Anyade_JC(f, p);
    ASSERT_EQ(t.extremos.size(), 2u);
    EXPECT_EQ(t.extremos[1]->frontera, version >= 20);
    EXPECT_FLOAT_EQ(t.extremos[0]->pos[0], TRedCreator_Teleatlas::Grados(100));
    t.Crea_Tabla_JC();
    TFilaNW a, b;
    // "TF" inverts the road, so its ends are swapped: junction 1 (joint 0) lands in extremo2, and
    // junction 7, which has no joint, leaves -1 in extremo1. Road b is not inverted and keeps its
    // order.
    a.id = 70, a.f_jnctid = 1, a.t_jnctid = 7, a.oneway = "TF", a.tiene_oneway = true, a.fow = 3;
    b.id = 71, b.f_jnctid = 3, b.t_jnctid = 1, b.fow = 3;
    for (const TFilaNW* f : {&a, &b}) {
      auto c = std::make_unique<TCarreteraVendor>();
      // The id equals the index the road will take in carreteras, and the joints list their roads
      // by that number.
      c->id = (int)t.carreteras.size();
      ASSERT_TRUE(t.Rellena_NW(*f, *c, -1));
      t.Enlaza_NW(std::move(c), *f);
    }
    EXPECT_EQ(t.carreteras[0]->extremo1, -1) << "the inner junction is no joint";
    EXPECT_EQ(t.carreteras[0]->extremo2, 0);
    EXPECT_EQ(t.carreteras[1]->extremo1, 1);
    EXPECT_EQ(t.carreteras[1]->extremo2, 0);
    EXPECT_EQ(t.extremos[0]->carreteras, (std::vector<int32_t>{0, 1}));
  }
}

namespace {

// A node (joint 0) of four roads, road records 0 to 3 for elements 100 to 103, written
// into its cell.
struct CruceTA {
  TRedCreator_Teleatlas t;
  TRedMapa red;
  explicit CruceTA(int version = 26) {
    t.version_mapa = version;
    for (int i = 0; i < 5; i++) {
      auto j = std::make_unique<TExtremoLinea>();
      j->pos[0] = 2.0f + (float)i * 1e-5f;
      j->pos[1] = 41.0f;
      t.extremos.push_back(std::move(j));
    }
    for (int i = 0; i < 4; i++) {
      auto c = std::make_unique<TCarretera2>();
      c->id = i;
      c->longitud = 10;
      // Each road runs from its outer joint, i + 1, to the centre, so all four arrive at joint 0.
      // Which way a road runs decides the lane order expected further down.
      c->extremo1 = i + 1, c->extremo2 = 0;
      t.extremos[0]->carreteras.push_back(i);
      t.extremos[(size_t)i + 1]->carreteras.push_back(i);
      t.carreteras.push_back(std::move(c));
      t.tabla_tramos.AnyadeEq(100 + i, i);
    }
    // Sorted once all elements are in and before any test looks one up.
    t.tabla_tramos.Ordena();
    t.tabla_jc.AnyadeEq(5000, 0);
    t.Separa_Por_Celdas(red, t.extremos, false, nullptr, 1000);
    t.Crea_RedDefinitiva(red, t.extremos, t.carreteras, nullptr, false);
  }
  TNodoMapa2* Nodo() {
    TNodoMapa3 v;
    red.GetNodo3(0, v, -1);
    return v.nodo;
  }
};

// Adds the rows one by one through Anyade, since the sequence rules, such as the reset on number
// 4, act there.
TCamino CaminoTA(std::vector<TFilaCamino> filas) {
  TCamino k;
  for (const TFilaCamino& f : filas) k.Anyade(f);
  return k;
}

}  // namespace

// Manoeuvres read back through the packed node: each record touches exactly its turns.
TEST(RedCreatorTeleatlas, ManoeuvresAtAFourWayNode) {
  // A permission of 3 is an untouched turn. For 2102 over 100, 102, 101 the turn from road 0 to
  // road 2 stays open while roads 1 and 3 are closed, although 101 is on the path; the turn back
  // into road 0 is not touched.
  struct Caso {
    int feattyp, biftyp;
    std::vector<TFilaCamino> camino;
    int desde;
    std::vector<int> permisos;  // into neighbours 0..3
  } casos[] = {
      {2103, 0, {{1, 100}, {2, 101}}, 0, {3, 0, 3, 3}},
      {2103, 0, {{1, 100}, {2, 102}, {3, 101}}, 0, {3, 3, 3, 3}},  // three elements: none
      {2102, 0, {{1, 100}, {2, 102}, {3, 101}}, 0, {3, 0, 3, 0}},  // first to the middle
      {2104, 0, {{1, 100}, {2, 101}}, 0, {3, 2, 3, 3}},
      {9401, 9, {{1, 100}, {2, 102}}, 0, {3, 3, 3, 3}},  // no middle road: road 1 untouched
      {9401, 9, {{1, 100}, {2, 102}, {3, 103}}, 0, {3, 3, 2, 1}},
      {2103, 0, {{1, 100}, {2, 101}, {4, 102}}, 0, {3, 3, 3, 3}},  // SEQNR 4 empties the path
      {2103, 0, {{1, 100}, {2, 109}}, 0, {3, 3, 3, 3}},            // an unknown element
  };
  for (const Caso& k : casos) {
    // A new fixture for each case, so permissions changed by one manoeuvre do not leak into the
    // next.
    CruceTA c;
    c.t.Anyade_Maniobra(c.red, k.feattyp, k.biftyp, c.t.tabla_jc.Teleatlas64_a_Varno32(5000), CaminoTA(k.camino));
    c.t.Comprime_vecinos2(c.red);
    for (int h = 0; h < 4; h++) EXPECT_EQ(c.Nodo()->GetPermisos(k.desde, h), k.permisos[(size_t)h]) << k.feattyp << " " << h;
  }
}

TEST(RedCreatorTeleatlas, SignpostTexts) {
  const std::vector<TFilaSI> filas = {{1, "4I", "A1"}, {1, "RN", "N-2"}, {1, "6W", "3"}, {2, "4E", "Centre"},
                                      {2, "4D", "x"},  {3, "RN", "E5"}};
  // The 6W and 4D rows leave no text. Rows 2 and 3 open with a separator that depends on the
  // version: @ in 26, byte 0xAC in 25. That literal is split after \xAC because the hex escape
  // would otherwise swallow the following digits and letters.
  struct Caso {
    int version;
    const char* texto;
  } casos[] = {{26, "~1A1~DN-2@4Centre@2E5"}, {25, "~1A1~DN-2\xAC" "4Centre\xAC" "2E5"}};
  for (const Caso& k : casos) {
    TRedCreator_Teleatlas t;
    t.version_mapa = k.version;
    DString s;
    t.Get_Signpost_Info(filas, s);
    EXPECT_STREQ(s.c_str(), k.texto);
  }
}

TEST(RedCreatorTeleatlas, LaneRecordsAndTexts) {
  TInfoCarrilesMap m;
  m.Init(3);
  // A second Init does not resize: the count stays at the first 3.
  m.Init(9);
  EXPECT_EQ(m.Numero(), 3);
  TInfoCarrilesVia* v = m.Via(0, "#011");
  ASSERT_EQ(v->Numero(), 3);
  // Each digit after # is a lane, and a 1 applies the value to it. Here 0x204 loses its upper bit
  // and puts 0x004 in lanes 1 and 2. The LF value 7 then adds 0x6000 to lane 1, while 4 adds
  // nothing to lane 0. LE and LL together add 0x8600 to lane 2, where 0x13 counts as separator 3,
  // or 0x600.
  v->Anyade_Registro_LD("#011", 0x204);  // only the 9 arrow bits
  v->Anyade_Registro_LF("#1", 4);
  v->Anyade_Registro_LF("#01", 7);
  v->Anyade_Registro_LE("#001", 2);
  v->Anyade_Registro_LL("#001", 0x13);
  EXPECT_EQ(v->carriles, (std::vector<uint16_t>{0, 0x6004, 0x8604}));
  EXPECT_EQ(m.Via(0, "#1")->Numero(), 3);
  EXPECT_EQ(m.Via(0, "#11111")->carriles[2], 0x8604) << "growing keeps the lanes";

  // Without along, lanes are written in stored order and separators 4 and 5 change places: the
  // third row gives z for a lane not open this way, 5, b, 4, then a for an open lane without
  // arrows. With along the last lane comes first and separators stay. "2/1" puts the second lane's
  // arrow in upper case. The last stored lane's separator is not written, so 15 there does no
  // harm.
  struct Caso {
    std::vector<uint16_t> carriles;
    std::vector<const char*> fromto;
    bool along;
    const char* texto;  // null: throws
  } casos[] = {
      {{0x4000 | 0x001 | (1 << 9), 0x4000 | 0x004 | (2 << 9)}, {"2/1"}, false, "#b1D"},
      {{0x4000 | 0x006}, {}, false, "#dc"},
      {{0x0001 | (4 << 9), 0x4000 | 0x001 | (5 << 9), 0x4000}, {}, false, "#z5b4a"},
      {{0x2000 | 0x001 | (4 << 9), 0x2000 | 0x002 | (15 << 9)}, {}, true, "#c4b"},
      {{0x4000 | (7 << 9), 0x4000}, {}, false, nullptr},
  };
  for (const Caso& k : casos) {
    TInfoCarrilesVia via;
    via.carriles = k.carriles;
    TLaneInfoData d;
    for (const char* f : k.fromto) d.fromto.push_back(f);
    unsigned cuentas[512] = {};
    DString s;
    // A row with null text must leave through the catch; returning normally fails the ASSERT_TRUE,
    // and a throw from another row fails inside the catch.
    try {
      TRedCreator_Teleatlas::Get_Lane_Info(d, via, s, k.along, cuentas);
      ASSERT_TRUE(k.texto) << s.c_str();
      EXPECT_STREQ(s.c_str(), k.texto);
    } catch (const DString& e) {
      EXPECT_FALSE(k.texto) << e.c_str();
      EXPECT_STREQ(e.c_str(), "Unexistent lane separator 7");
    }
    if (k.carriles.size() == 1) EXPECT_EQ(cuentas[0x006], 1u);
  }

  // At the node: a lane text from version 26 only, a warning for sets without an icon.
  for (int version : {25, 26}) {
    CruceTA c(version);
    c.t.carriles.Init(4);
    c.t.carriles.Via(0, "#11")->carriles = {0x6006, 0x6001};
    TLaneInfoData d;
    d.id_jc = 5000;
    d.camino = {100, 101};
    unsigned cuentas[512] = {};
    c.t.Anyade_Relacion_Carriles(c.red, d, cuentas);
    c.t.Avisa_Carriles(cuentas);
    c.t.Comprime_vecinos2(c.red);
    std::shared_ptr<TDataCeldaNodos> celda = c.red.Contenido(0);
    ASSERT_TRUE(celda);
    EXPECT_EQ(celda->num_signpost, version >= 26 ? 1 : 0) << version;
    if (version >= 26) EXPECT_STREQ(celda->textos_signpost.get(), "#b0dc") << "along: the far lane first";
    EXPECT_EQ(std::string(c.t.avisos.c_str()).find("101001 Unknown lane combinations 0x06: 1 || ") != std::string::npos,
              version >= 26)
        << c.t.avisos.c_str();
  }
}

TEST(RedCreatorTeleatlas, TmcSpeedAndStructureTables) {
  CruceTA c;
  // Set by hand because the fixture pushes its roads directly; the speed and structure tables
  // checked below have one entry per record.
  c.t.num_registros = 4;
  std::vector<DString> lista;
  // The list comes out sorted and without repeats, and a road's tmc is its position counted from
  // 1, with 0 for none: A is 1, B is 2. "C" is not listed because element 999 is unknown.
  c.t.Anyade_Info_TMC({{100, "B"}, {101, "B"}, {102, "A"}, {999, "C"}}, lista);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_STREQ(lista[0].c_str(), "A");
  std::vector<int> tmc;
  for (auto& r : c.t.carreteras) tmc.push_back(r->tmc);
  EXPECT_EQ(tmc, (std::vector<int>{2, 2, 1, 0}));

  // A limit can raise the class but not lower it: 130 lifts 18 to 22, 70 leaves 18, and class 10
  // stays put even at 130. Type 9 still lifts the class but stores 1, the byte of a road without a
  // limit. In miles, 65 is stored as 105 km/h.
  struct Caso {
    int clase, speed, speedtyp;
    bool millas;
    int clase_out, byte;
  } casos[] = {
      {18, 130, 0, false, 22, 130}, {18, 70, 0, false, 18, 70}, {10, 130, 0, false, 10, 130},
      {18, 130, 9, false, 22, 1},   {18, 65, 0, true, 19, 105},
  };
  for (const Caso& k : casos) {
    // Reset for each case, since the previous one may have raised it.
    c.t.carreteras[0]->SetVelocidad(k.clase);
    c.t.millas = k.millas;
    c.t.Anyade_Velocidades_Maximas({{100, k.speed, k.speedtyp}, {999, 50, 0}});
    EXPECT_EQ(c.t.carreteras[0]->Velocidad(), k.clase_out) << k.speed;
    EXPECT_EQ(c.t.velocidades_maximas, (std::vector<uint8_t>{(uint8_t)k.byte, 1, 1, 1})) << k.speed;
  }

  // Element 100 has rows from 7, which the second argument lists, and from 8, which it does not,
  // and reads 3. Elements 101 and 102 have only unlisted ones and read 2; the two rows of 102 do
  // not add up. Element 103 has none and stays 0.
  c.t.Anyade_Info_Tuneles({{7, 100, 2}, {8, 100, 1}, {9, 101, 2}, {8, 102, 1}, {8, 102, 2}, {7, 999, 2}}, {7});
  EXPECT_EQ(c.t.estructuras, (std::vector<uint8_t>{3, 2, 2, 0}));
}
