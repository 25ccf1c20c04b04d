// The cell codec: what the writer stores comes back from the reader for every cell format
// and encoding, in the exact bytes the format fixes where it fixes them; damaged records
// fail cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "TdibVect_support.h"

using namespace celdas_test;

namespace {

// Fills cells from plain descriptions, writes them to bytes and reads them into a fresh TDibVect,
// so that what comes back owes nothing to the writer's object. The mixed cell built here feeds
// many of the tests, which refer to its polylines by position: 0, 1 and 4 are roads, 2 is an area
// and 3 a point. Reordering it breaks those checks. Other tests build larger cells to reach a size
// limit or to change the header coding, or patch the written bytes to see the reader refuse them.
std::vector<Poli> CeldaVariada() {
  std::vector<Poli> v;
  Poli a;  // a road with every attribute
  a.pts = {{10, 10}, {20, 15}, {400, 300}, {401, 302}};
  a.nombre = "Main Street|MEIN STRIT|The main one";
  a.id = 0x123456;
  a.una_via = true;
  a.flag = true;
  a.speed = 18;
  a.carriles = 3;
  a.h1 = 1;
  a.h2 = -1;
  a.tunel = true;
  v.push_back(a);
  Poli b = a;  // same name, against its points, another id far away (24 bits)
  b.pts = {{401, 302}, {800, 900}};
  b.id = 0x900001;
  b.una_via = false;
  b.contraria = true;
  b.flag = false;
  b.speed = 6;
  b.carriles = 0;
  b.h1 = b.h2 = 0;
  b.tunel = false;
  v.push_back(b);
  Poli c;  // an area
  c.capa = 2;
  c.tipo = TPolilineaFast::POLIGONO;
  c.pts = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
  c.nombre = "Park";
  v.push_back(c);
  Poli d;  // a point with a phone
  d.capa = 3;
  d.tipo = TPolilineaFast::PUNTO;
  d.pts = {{500, 500}};
  d.nombre = "Cafe|555-1234";
  v.push_back(d);
  Poli e;  // a road without levels, next id
  e.pts = {{900, 900}, {990, 990}, {995, 10}};
  // One above the first road's id, but the road just before this one has 0x900001, so ids along
  // the list go down as well as up.
  e.id = 0x123457;
  e.speed = 10;
  v.push_back(e);
  return v;
}

}  // namespace

TEST(TDibVectCodec, RoundTripEveryFormatAndEncoding) {
  Capas capas;
  const std::vector<Poli> polis = CeldaVariada();
  for (int F = 10; F <= 15; F++) {
    // Encoding 0 is the bare body, 1 is zlib and 2 puts a length in front of an uncompressed body.
    for (int E = 0; E <= 2; E++) {
      SCOPED_TRACE("F " + std::to_string(F) + " E " + std::to_string(E));
      TDibVect w;
      Llena(w, polis);
      DString error;
      std::string bytes = Escribe(w, capas.capas, E, F, error);
      ASSERT_FALSE(bytes.empty()) << error.c_str();
      TDibVect r;
      ASSERT_TRUE(Lee(r, capas.capas, bytes, E, F));
      ASSERT_EQ(r.NumPolilineas(), (int)polis.size());
      ASSERT_EQ(r.num_punts, w.num_punts);
      // Points are compared in packed form, 3 bytes each, because the floats of the description
      // were already rounded to 12 bits when the cell was filled.
      EXPECT_EQ(0, memcmp(r.punts12, w.punts12, 3 * w.num_punts));
      for (int k = 0; k < r.NumPolilineas(); k++) {
        const TPolilineaFast& p = r.Poli(k);
        const Poli& o = polis[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(p.GetIdCapa(), o.capa);
        EXPECT_EQ(p.GetNumPunts(), (int)o.pts.size());
        EXPECT_EQ(p.GetTipo(), o.tipo);
        EXPECT_NE(p.pcapa, nullptr);
        bool ruta = o.capa == 1;
        EXPECT_EQ(p.GetId(), ruta ? o.id : ID_POLI_NINGUNO);
        // The remaining checks are for roads only. The flag attribute is left out of them because
        // its survival depends on which header coding the writer picks.
        if (!ruta) continue;
        EXPECT_EQ(p.GetSentidoUnico(), o.una_via);
        EXPECT_EQ(p.GetSpeed(), o.speed);  // even speeds survive the 4-bit forms
        EXPECT_EQ(p.GetNumCarriles(), o.carriles);
        // Direction against the points, levels and tunnel are expected back from format 13 on; for
        // 10 to 12 nothing is asserted about them.
        if (F >= 13) {
          EXPECT_EQ(p.GetSentidoContrario(), o.contraria);
          EXPECT_EQ(p.GetNivelIni(), o.h1);
          EXPECT_EQ(p.GetNivelFin(), o.h2);
          EXPECT_EQ(p.GetTunel(), o.tunel);
        }
      }
      // Names: "|" separates fields from format 13 on.
      ASSERT_NE(r.NombrePolilinea(0), nullptr);
      EXPECT_STREQ(r.NombrePolilinea(0), F >= 13 ? "Main Street" : "Main Street|MEIN STRIT|The main one");
      // Two roads with the same full name must share one label entry.
      EXPECT_EQ(r.Poli(1).label_index, r.Poli(0).label_index);
      EXPECT_STREQ(r.NombrePolilinea(2), "Park");
      // A polyline without a name answers null, not an empty string.
      EXPECT_EQ(r.NombrePolilinea(4), nullptr);
      if (F >= 13) {
        EXPECT_STREQ(r.PhoneticName(0), "MEIN STRIT");
        EXPECT_STREQ(r.DescripcionPolilinea(0), "The main one");
        EXPECT_STREQ(r.TelefonoPolilinea(3), "555-1234");
        // The second field of "Cafe|555-1234" is a telephone, while the second field of the road's
        // name is its phonetic form. Each must be null when asked for as the other.
        EXPECT_EQ(r.PhoneticName(3), nullptr);
        EXPECT_EQ(r.TelefonoPolilinea(0), nullptr);
      }
    }
  }
}

TEST(TDibVectCodec, Format14SeriesKeepLow24BitsOfLargeIds) {
  Capas capas;
  std::vector<Poli> v;
  for (int i = 0; i < 40; i++) {
    Poli p;
    p.pts = {{(float)(i * 20), 10}, {(float)(i * 20 + 10), 30}};
    // These ids run from 0x800000 to 0x8094d7: they fit in 24 bits but have bit 23 set, so a
    // reader that took them as signed 24-bit numbers would return negative ids.
    p.id = 0x800000 + i * 977;
    p.speed = 8;
    v.push_back(p);
  }
  TDibVect w;
  Llena(w, v);
  DString error;
  std::string bytes = Escribe(w, capas.capas, 0, 14, error);
  ASSERT_FALSE(bytes.empty()) << error.c_str();
  TDibVect r;
  ASSERT_TRUE(Lee(r, capas.capas, bytes, 0, 14));
  for (int i = 0; i < 40; i++) EXPECT_EQ(r.Poli(i).GetId(), 0x800000 + i * 977);
}

// The series coding does not carry bit 30 of word 0, so whether it survives tells which
// header coding went into the file.
TEST(TDibVectCodec, SeriesHeadersOnlyWhenStrictlySmaller) {
  Capas capas;
  struct Case {
    int lineas;
    bool series;
  };
  // With one line the series coding does not come out smaller and the plain headers stay; with 200
  // it does and replaces them.
  const Case cases[] = {{1, false}, {200, true}};
  for (const Case& c : cases) {
    std::vector<Poli> v;
    for (int i = 0; i < c.lineas; i++) {
      Poli p;
      p.pts = {{(float)(i % 50) * 20, (float)(i / 50) * 100}, {(float)(i % 50) * 20 + 5, (float)(i / 50) * 100 + 50}};
      p.id = 1000 + i;
      p.flag = true;
      v.push_back(p);
    }
    TDibVect w;
    Llena(w, v);
    DString error;
    std::string bytes = Escribe(w, capas.capas, 2, 15, error);
    ASSERT_FALSE(bytes.empty()) << error.c_str();
    TDibVect r;
    ASSERT_TRUE(Lee(r, capas.capas, bytes, 2, 15));
    // The flag was set on every line, so reading it back set means plain headers and reading it
    // back clear means series headers.
    EXPECT_EQ(r.Poli(0).GetFlagRuta(), !c.series) << c.lineas;
    EXPECT_EQ(r.Poli(c.lineas - 1).GetId(), 1000 + c.lineas - 1);
  }
}

TEST(TDibVectCodec, LanesAndBuildingsComeBack) {
  Capas capas;
  std::vector<Poli> v = CeldaVariada();
  TDibVect w;
  Llena(w, v);
  // Each of the three words needs more than 8 bits, so storing only their low bytes would show.
  w.Poli(0).carriles = new uint16_t[3]{0x1ff, 0x2a05, 0xe000};
  // The parentheses zero the record, so the fields not set below are written as 0.
  uint8_t* e = new uint8_t[TAM_REGISTRO_EDIFICIO]();
  TDibVect::Edificio_Set_u16(e, 0, 1200);
  TDibVect::Edificio_Set_u16(e, 2, 0xf800);
  TDibVect::Edificio_Set_u16(e, 4, 300);
  // The position counts from 1, so 1 stands for alturas_edificios[0]. The area has four points,
  // one for each of the four heights.
  TDibVect::Edificio_Set_u16(e, 16, 1);  // per-vertex heights from the first
  w.Poli(2).edificio = e;
  w.alturas_edificios = new uint16_t[4]{10, 20, 30, 40};
  w.num_alturas_edificios = 4;
  w.roof_raster = "roofs";
  DString error;
  std::string bytes = Escribe(w, capas.capas, 1, 15, error);
  ASSERT_FALSE(bytes.empty()) << error.c_str();
  TDibVect r;
  ASSERT_TRUE(Lee(r, capas.capas, bytes, 1, 15));
  ASSERT_NE(r.Poli(0).carriles, nullptr);
  EXPECT_EQ(r.Poli(0).carriles[0], 0x1ff);
  EXPECT_EQ(r.Poli(0).carriles[1], 0x2a05);
  EXPECT_EQ(r.Poli(0).carriles[2], 0xe000);
  ASSERT_NE(r.Poli(2).edificio, nullptr);
  EXPECT_EQ(TDibVect::Edificio_u16(r.Poli(2).edificio, 0), 1200);
  EXPECT_EQ(TDibVect::Edificio_u16(r.Poli(2).edificio, 2), 0xf800);
  EXPECT_EQ(TDibVect::Edificio_u16(r.Poli(2).edificio, 4), 300);
  EXPECT_EQ(r.Poli(1).edificio, nullptr);
  ASSERT_EQ(TDibVect::Edificio_u16(r.Poli(2).edificio, 16), 1);
  ASSERT_EQ(r.num_alturas_edificios, 4);
  EXPECT_EQ(r.alturas_edificios[3], 40);
  EXPECT_STREQ(r.roof_raster.c_str(), "roofs");
  // The five red bits 11111 land in the top of the low byte, giving 0xf8; the three bits below
  // stay 0 instead of being filled up to 0xff.
  EXPECT_EQ(TDibVect::Color565(0xf800), 0xf8u);
}

TEST(TDibVectCodec, BackgroundOnlyCellBytes) {
  Capas capas;
  Poli fondo;
  fondo.capa = 5;
  fondo.tipo = TPolilineaFast::POLIGONO;
  // The whole cell as a rectangle. It is stored as a background entry and not as points, which is
  // what makes the record so short.
  fondo.pts = {{1000, 0}, {0, 0}, {0, 1000}, {1000, 1000}};
  TDibVect w;
  Llena(w, {fondo});
  DString error;
  std::string rec = Escribe(w, capas.capas, 2, 15, error);
  ASSERT_FALSE(rec.empty()) << error.c_str();
  // Block head: its size, then the stored-length code in 21 bits.
  ASSERT_EQ((uint8_t)rec[0], 3);
  // One size byte and three bytes of code come first. The 19 bytes left are 1 for G, 2 for the
  // background word and 16 for four floats.
  std::string body = rec.substr(4);
  ASSERT_EQ(body.size(), 19u);
  EXPECT_EQ((uint8_t)body[0], 2);                // G
  EXPECT_EQ((uint8_t)body[1], 1 | (5 << 2));     // background, nothing else, layer 5 ...
  EXPECT_EQ((uint8_t)body[2], 0);
  float r[4];
  memcpy(r, body.data() + 3, 16);
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(r[2], 1000);
  EXPECT_EQ(r[3], 1000);
  TDibVect c;
  ASSERT_TRUE(Lee(c, capas.capas, rec, 2, 15));
  ASSERT_EQ(c.num_punts, 4);
  // The body holds no points: the reader builds these four from the rectangle, and they must come
  // out in exactly these bytes.
  const uint8_t esperado[12] = {0xFD, 0x2F, 0x00, 0x02, 0x20, 0x00, 0x02, 0xD0, 0xFF, 0xFD, 0xDF, 0xFF};
  EXPECT_EQ(0, memcmp(c.punts12, esperado, 12));
  ASSERT_EQ(c.NumPolilineas(), 1);
  EXPECT_EQ(c.Poli(0).GetIdCapa(), 5);
  EXPECT_TRUE(c.Poli(0).EsPoligono());
  EXPECT_EQ(c.BackgroundLayer(), 5);
}

TEST(TDibVectCodec, BackgroundWithOtherPolylines) {
  Capas capas;
  Poli fondo;
  fondo.capa = 2;
  fondo.tipo = TPolilineaFast::POLIGONO;
  fondo.pts = {{1000, 0}, {0, 0}, {0, 1000}, {1000, 1000}};
  std::vector<Poli> v = CeldaVariada();
  // The background goes in first, which moves the mixed cell up by one: the first road is now
  // polyline 1 and the park is 3.
  v.insert(v.begin(), fondo);
  TDibVect w;
  Llena(w, v);
  DString error;
  std::string bytes = Escribe(w, capas.capas, 0, 14, error);
  ASSERT_FALSE(bytes.empty()) << error.c_str();
  TDibVect r;
  ASSERT_TRUE(Lee(r, capas.capas, bytes, 0, 14));
  ASSERT_EQ(r.NumPolilineas(), (int)v.size());
  EXPECT_EQ(0, memcmp(r.punts12, w.punts12, 3 * w.num_punts));
  EXPECT_EQ(r.Poli(1).GetId(), 0x123456);
  EXPECT_STREQ(r.NombrePolilinea(3), "Park");
}

TEST(TDibVectCodec, EmptyCells) {
  Capas capas;
  for (int E = 0; E <= 2; E++) {
    TDibVect r;
    // From format 14 on, a single zero byte is the whole record of an empty cell in each encoding,
    // with no block head before it.
    EXPECT_TRUE(Lee(r, capas.capas, std::string(1, '\0'), E, 14)) << E;
    EXPECT_EQ(r.NumPolilineas(), 0);
    TDibVect w;
    DString error;
    EXPECT_EQ(Escribe(w, capas.capas, E, 15, error), std::string(1, '\0'));
  }
  // Format 13 is only read back here; the bytes of its empty record are not fixed by this test.
  TDibVect w;
  DString error;
  std::string rec = Escribe(w, capas.capas, 2, 13, error);
  TDibVect r;
  EXPECT_TRUE(Lee(r, capas.capas, rec, 2, 13));
  EXPECT_EQ(TDibVect::CodificaLongitud(0), TDibVect::LONG_CODE_K);
  for (int n : {0, 1, 19, 0x3ffff, 0x1000000}) {
    // Starts at -1 so that a decoder that leaves it untouched cannot pass for the length 0.
    int64_t back = -1;
    EXPECT_TRUE(TDibVect::DecodificaLongitud(TDibVect::CodificaLongitud(n), back));
    EXPECT_EQ(back, n);
  }
}

namespace {
std::string I32(int32_t v) { return std::string((const char*)&v, 4); }
}  // namespace

TEST(TDibVectCodec, DamagedRecordsFail) {
  Capas capas;
  TDibVect w;
  Llena(w, CeldaVariada());
  DString error;
  std::string bueno = Escribe(w, capas.capas, 0, 13, error);
  ASSERT_FALSE(bueno.empty());
  struct Case {
    const char* nombre;
    std::string bytes;
    int E, F;
    bool ok;
  };
  std::string extras40 = bueno, extras20 = bueno;
  // Without buildings, the last byte of a direct format 13 record is the extras byte, so it can be
  // patched from the end. Bit 0x20 alone is accepted and 0x40 is refused.
  extras40.back() = 0x40;
  extras20.back() = 0x20;
  // Every case but one must fail. In the last one the count asks for 3 * 0x7fffffff bytes of
  // points, over 6 GB and beyond 32 bits, while only 12 bytes follow it.
  const Case cases[] = {
      {"stored length above 16 MiB", I32(TDibVect::CodificaLongitud(0x1000001)) + std::string(64, 'x'), 2, 13, false},
      {"stored length past the end", I32(TDibVect::CodificaLongitud(500)) + std::string(64, 'x'), 2, 13, false},
      {"a code of no length", I32(TDibVect::LONG_CODE_K + 1), 2, 13, false},
      {"extras 0x40", extras40, 0, 13, false},
      {"extras 0x20 alone", extras20, 0, 13, true},
      {"format 0", bueno, 0, 0, false},
      {"cut short", bueno.substr(0, bueno.size() / 2), 0, 13, false},
      {"huge point count", std::string("\x01", 1) + std::string(16, '\0') + std::string("\x01", 1) +
                               I32(0x7fffffff) + I32(4) + std::string(8, '\0'),
       0, 13, false},
  };
  for (const Case& c : cases) {
    TDibVect r;
    EXPECT_EQ(Lee(r, capas.capas, c.bytes, c.E, c.F), c.ok) << c.nombre;
  }
}

TEST(TDibVectCodec, HeightBlockVersionAboveFiveFails) {
  Capas capas;
  TDibVect w;
  Llena(w, CeldaVariada());
  uint8_t* e = new uint8_t[TAM_REGISTRO_EDIFICIO]();
  TDibVect::Edificio_Set_u16(e, 0, 500);
  w.Poli(2).edificio = e;
  DString error;
  std::string rec = Escribe(w, capas.capas, 0, 13, error);
  ASSERT_FALSE(rec.empty());
  // The height block closes the record: int32 Y, then Y bytes whose low 3 bits are its version.
  int64_t pos = -1;
  // The block's start is not known, so it is sought from the end: the first Y whose preceding
  // int32 equals Y gives it. This finds blocks of up to 63 bytes.
  for (int Y = 1; Y < 64 && pos < 0; Y++) {
    int32_t v;
    memcpy(&v, rec.data() + rec.size() - Y - 4, 4);
    if (v == Y) pos = (int64_t)rec.size() - Y;
  }
  ASSERT_GE(pos, 0);
  // The untouched record must read first, so that the later failure can only come from the changed
  // version.
  TDibVect ok;
  EXPECT_TRUE(Lee(ok, capas.capas, rec, 0, 13));
  // Replaces the low 3 bits with 6 and keeps the other five: 0x2b would become 0x2e.
  rec[pos] = (char)((rec[pos] & ~7) | 6);
  TDibVect r;
  EXPECT_FALSE(Lee(r, capas.capas, rec, 0, 13));
}

// Format 9 differs from 10 only in its 7-byte raw headers: the writer's format 10 body with
// the eighth byte of every header dropped is a format 9 body, in each encoding.
TEST(TDibVectCodec, Format9ReadsInEveryEncoding) {
  Capas capas;
  std::vector<Poli> v = CeldaVariada();
  // Speed and lanes are cleared before writing, so the 7-byte headers are not expected to bring
  // them back.
  for (Poli& p : v) p.speed = p.carriles = 0;
  TDibVect w;
  Llena(w, v);
  DString error;
  std::string f10 = Escribe(w, capas.capas, 0, 10, error);
  ASSERT_FALSE(f10.empty()) << error.c_str();
  int32_t n, P;
  // The point count is at byte 17 and the points start at 21. With the 14 points of this cell the
  // polyline count is at 21 + 42 = 63, and its 5 headers of 8 bytes run from 67 to 107.
  memcpy(&n, f10.data() + 17, 4);
  size_t pos = 21 + 3 * (size_t)n;
  memcpy(&P, f10.data() + pos, 4);
  std::string f9 = f10.substr(0, pos + 4);
  for (int k = 0; k < P; k++) f9 += f10.substr(pos + 4 + 8 * k, 7);
  f9 += f10.substr(pos + 4 + 8 * P);
  int zn = 0;
  void* z = Enzipa_MEM_MEM_Adv(0, f9.data(), (int)f9.size(), zn);
  ASSERT_NE(z, nullptr);
  auto code = [](int len) { return I32(TDibVect::CodificaLongitud(len)); };
  // Indexed by encoding: the bare body, then stored and raw lengths before the zlib data, then a
  // single length before the uncompressed body.
  const std::string records[3] = {f9, code(zn) + code((int)f9.size()) + std::string((char*)z, zn),
                                  code((int)f9.size()) + f9};
  // The compressed bytes were copied into the record above, so the buffer can go now and not
  // earlier.
  free(z);
  for (int E = 0; E <= 2; E++) {
    TDibVect r;
    ASSERT_TRUE(Lee(r, capas.capas, records[E], E, 9)) << E;
    ASSERT_EQ(r.NumPolilineas(), (int)v.size());
    EXPECT_EQ(0, memcmp(r.punts12, w.punts12, 3 * w.num_punts));
    EXPECT_EQ(r.Poli(0).GetId(), 0x123456);
    EXPECT_EQ(r.Poli(1).GetId(), 0x900001);
    EXPECT_TRUE(r.Poli(0).GetSentidoUnico());
    EXPECT_STREQ(r.NombrePolilinea(2), "Park");
  }
}

TEST(TDibVectCodec, OmittedLanesAndLevels) {
  Capas capas;
  for (int F : {14, 15}) {
    TDibVect w;
    std::vector<Poli> v;
    for (int i = 0; i < 100; i++) {  // enough lines for the series coding to win
      Poli p;
      p.pts = {{(float)(i * 9), 10}, {(float)(i * 9 + 4), 30}};
      p.id = 5000 + i;
      p.carriles = 2;
      p.h1 = 1;
      p.h2 = 1;
      p.tunel = i % 2;
      v.push_back(p);
    }
    Llena(w, v);
    DString error;
    // The two closing true arguments ask the writer to leave out lanes and levels.
    std::string bytes = Escribe(w, capas.capas, 0, F, error, true, true);
    ASSERT_FALSE(bytes.empty()) << error.c_str();
    TDibVect r;
    ASSERT_TRUE(Lee(r, capas.capas, bytes, 0, F));
    for (int i = 0; i < 100; i++) {
      EXPECT_EQ(r.Poli(i).GetNumCarriles(), 0);
      EXPECT_EQ(r.Poli(i).GetNivelIni(), 0);
      // The tunnel mark is kept although the levels are dropped; it alternates from line to line,
      // so one value repeated for all would fail.
      EXPECT_EQ(r.Poli(i).GetTunel(), i % 2 == 1);
      EXPECT_EQ(r.Poli(i).carriles, nullptr);
    }
  }
}

TEST(TDibVectCodec, PartSizesGoToTheStatistics) {
  struct Sumidero : TSumideroTamanosSerie {
    std::map<std::string, int> bytes;
    // Adds up, because a part may be reported more than once under the same name.
    void Anota_Serie(const char* nombre, int, int codificados, int, int, int) override { bytes[nombre] += codificados; }
  } stats;
  Capas capas;
  std::vector<Poli> v;
  // Alternates the first and last roads, so named and unnamed lines, levels and distant ids all
  // reach the statistics.
  for (int i = 0; i < 200; i++) v.push_back(CeldaVariada()[i % 2 ? 4 : 0]);
  TDibVect w;
  Llena(w, v);
  w.Poli(0).carriles = new uint16_t[3]{1, 2, 3};
  TFicheroQRBdatos m(mfEscritura | mfBinario, 1000);
  DString error;
  ASSERT_TRUE(w.Guarda(m, 1, nullptr, 0, capas.capas, 15, 12, &stats, error, false, false)) << error.c_str();
  for (const char* n : {"Head", "Points", "Polylines", "Labels", "Lanes", "Data", "ZipCompression", "SerieTipoCapa",
                        "SerieIdPoly", "SerieH1"})
    EXPECT_GT(stats.bytes[n], 0) << n;
  // The 7 bytes are the size byte and the 6 that hold two 21-bit length codes.
  EXPECT_EQ(stats.bytes["ZipCompression"], m.Len() - 7);  // after the block head
}

TEST(TDibVectCodec, Format14RefusesMoreThan65535Points) {
  Capas capas;
  std::vector<Poli> v;
  // 33 polylines of 2000 points make 66000, just over the limit; 32 would make 64000 and fit in
  // format 14.
  for (int k = 0; k < 33; k++) {
    Poli p;
    p.capa = 2;
    for (int i = 0; i < 2000; i++) p.pts.push_back({(float)(i % 1000), (float)((i * 7 + k) % 1000)});
    v.push_back(p);
  }
  for (int F : {14, 15}) {
    TDibVect w;
    Llena(w, v);
    DString error;
    std::string bytes = Escribe(w, capas.capas, 2, F, error);
    // Format 14 must refuse the cell with no bytes and this exact text, trailing space included,
    // while 15 stores the same points and gives them back.
    if (F == 14) {
      EXPECT_TRUE(bytes.empty());
      EXPECT_STREQ(error.c_str(), "TDibVect Head overflow ");
    } else {
      ASSERT_FALSE(bytes.empty()) << error.c_str();
      TDibVect r;
      ASSERT_TRUE(Lee(r, capas.capas, bytes, 2, F));
      EXPECT_EQ(r.num_punts, 66000);
      EXPECT_EQ(0, memcmp(r.punts12, w.punts12, 3 * 66000));
    }
  }
}
