// The bit stream: fields, the two small codes and the series reader on hand-made streams.
#include "ModulosComunes/codecs/packet_bits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Campos_Bits = std::vector<std::pair<int, int>>;  // (value, bits)

// A stream made of the given fields, as bytes.
std::vector<unsigned char> Flujo_Bits(const Campos_Bits& campos) {
  // Fields are packed from the lowest bit upwards and the last byte is filled up, so a stream of
  // 13 bits gives 2 bytes. The result is a copy, made while the writer still holds its buffer.
  TEncoderPacketBits w;
  w.InitDynamic(64);
  for (auto& c : campos) w.CodificaBits2(c.first, c.second, false);
  const unsigned char* b = w.Buffer();
  return std::vector<unsigned char>(b, b + w.TotalSizeBytes());
}

// Reads a series of n values from bytes; answers the error text, "" when none.
std::string LeeSerie(const std::vector<unsigned char>& bytes, int n, bool sign, std::vector<int>& out,
                     int64_t* bits_leidos = nullptr) {
  // Sizing to n + 1 also keeps out.data() usable for n = 0.
  out.assign((size_t)n + 1, 12345);  // one guard value past the series
  TDecoderPacketBits r(bytes.data(), (int)bytes.size());
  TDecoderPacketBits::TSerieRead s{out.data(), n, (uint8_t)sign};
  // The reader reports bad input by throwing a const char*. Catching that type alone lets a
  // failure of another kind end the test instead of passing as an error text.
  try {
    r >> s;
  } catch (const char* e) {
    return e;
  }
  // Reached only when the whole series was read, so after an error the caller's variable keeps its
  // old value.
  if (bits_leidos) *bits_leidos = r.PosicionBits();
  return "";
}

TEST(PacketBits, FieldLayoutAndSizes) {
  TEncoderPacketBits w;
  w.Alloc(8);
  w.CodificaBits2(5, 3, false);
  w.CodificaBits2(1, 1, false);
  // This field begins at bit 4: its low four ones complete the first byte, 5 + 8 + 0xF0 = 0xFD,
  // and the other five give 0x1F in the second.
  w.CodificaBits2(0x1FF, 9, true);
  ASSERT_EQ(w.TotalSizeBytes(), 2);
  EXPECT_EQ(w.Buffer()[0], 0xFD);
  EXPECT_EQ(w.Buffer()[1], 0x1F);
  // Only the low n bits are stored, whatever the value's sign.
  w.CodificaBits2(-1, 3, true);
  // The three bits go to positions 13 to 15, so the second byte turns from 0x1F into 0xFF without
  // the buffer getting longer.
  EXPECT_EQ(w.PosicionBits(), 16);
  EXPECT_EQ(w.Buffer()[1], 0xFF);

  // A 12-bit field straddling the word boundary reads back signed and unsigned.
  for (int v : {0x801, 0x7FF, 0xABC, 0x000}) {
    TEncoderPacketBits e;
    e.Alloc(16);
    // 26 bits of ones go first so that the 12-bit field covers bits 26 to 37, across bit 32. Their
    // being all ones also shows up a write that disturbs its neighbours.
    e.CodificaBits2(0x3FFFFFF, 26, false);
    e.CodificaBits2(v, 12, false);
    e.CodificaBits2(0, 0, false);
    e.CodificaBits2(-7, 32, true);
    // 26 + 12 + 0 + 32 = 70 bits, which round up to 9 bytes.
    EXPECT_EQ(e.TotalSizeBytes(), 9);
    TDecoderPacketBits r(e.Buffer(), e.TotalSizeBytes());
    EXPECT_EQ(r.DecodificaBits(26, false), 0x3FFFFFF);
    // Copying the reader copies its position too, so the same field can be read once unsigned and
    // once signed.
    TDecoderPacketBits r2 = r;
    EXPECT_EQ(r.DecodificaBits(12, false), v);
    // Bit 11 is the sign: 0x801 reads as 0x801 - 0x1000 = -2047, while 0x7FF stays 2047.
    EXPECT_EQ(r2.DecodificaBits(12, true), v & 0x800 ? v - 0x1000 : v);
    EXPECT_EQ(r.DecodificaBits(0, true), 0);
    EXPECT_EQ(r.PosicionBits(), 38) << "a 0-bit field does not move";
    EXPECT_EQ(r.DecodificaBits(32, true), -7);
  }
  unsigned char siete = 7;
  // The buffer is a single byte, so the reader has to manage with less than a whole word.
  TDecoderPacketBits a(&siete, 1), b(&siete, 1);
  EXPECT_EQ(a.DecodificaBits(3, true), -1);
  EXPECT_EQ(b.DecodificaBits(3, false), 7);

  struct Delta {
    int v;
    bool sign;
    int bits;
  };
  // The width is that of the absolute value, plus one bit when the value is negative or a sign is
  // asked for; 0 needs none. So -256 takes 9 + 1 = 10 bits, and the lowest int takes 32 + 1 = 33,
  // more than one field can hold.
  const Delta deltas[] = {{0, true, 0}, {1, false, 1}, {1, true, 2}, {-1, false, 2}, {255, false, 8},
                          {-256, false, 10}, {-2147483647 - 1, false, 33}};
  for (const Delta& d : deltas) EXPECT_EQ(TEncoderPacketBits::CalcBitsDelta(d.v, d.sign), d.bits) << d.v;
}

TEST(PacketBits, BuffersGrowFixedOnesRefuseToOverflow) {
  TEncoderPacketBits w;
  w.InitDynamic(64);
  const unsigned char* antes = w.Buffer();
  w.CodificaBits2(1, 1, false);
  EXPECT_NE(w.Buffer(), antes) << "fewer than 64 bytes left: grows on the first write";
  // Fields of 17 bits after a single leading bit start at every possible offset inside a byte, and
  // they force the buffer to grow many times with its contents kept.
  for (int i = 0; i < 10000; i++) w.CodificaBits2(i, 17, false);
  int size = 0;
  // The buffer passes to the caller, who releases it with free, not delete.
  void* buf = w.EndDynamic(size);
  EXPECT_EQ(size, (1 + 10000 * 17 + 7) / 8);
  EXPECT_EQ(w.TotalSizeBytes(), 0) << "the writer forgets the buffer";
  TDecoderPacketBits r(buf, size);
  // Steps over the leading bit; without this every 17-bit field would be read one bit early.
  r.DecodificaBits(1, false);
  for (int i = 0; i < 10000; i++) ASSERT_EQ(r.DecodificaBits(17, false), i & 0x1FFFF);
  std::free(buf);

  TEncoderPacketBits fijo;
  fijo.Alloc(3);  // 4 bytes
  // 28 of the 32 bits are used, so the next 5 do not fit and the write must throw rather than
  // grow.
  fijo.CodificaBits2(0xFFFFFFF, 28, false);
  EXPECT_THROW(fijo.CodificaBits2(0, 5, false), const char*);
  unsigned char propio[8] = {0};
  TEncoderPacketBits ajeno;
  // The writer works directly on the caller's array. Two 32-bit fields fill its 64 bits exactly,
  // and one more bit is refused.
  ajeno.SetBuffer(propio, 8);
  ajeno.CodificaBits2(-1, 32, false);
  ajeno.CodificaBits2(0x12345678, 32, false);
  EXPECT_THROW(ajeno.CodificaBits2(1, 1, false), const char*);
  // The second field starts at byte 4 with its lowest byte, 0x78.
  EXPECT_EQ(propio[4], 0x78);
  // A writer that was given no buffer refuses even one bit.
  TEncoderPacketBits vacio;
  EXPECT_THROW(vacio.CodificaBits2(1, 1, false), const char*);
}

TEST(PacketBits, ShortAndRelativeCodes) {
  struct Corto {
    unsigned short v;
    Campos_Bits campos;
  };
  // A small value such as 5 is the 4-bit prefix itself. A larger one sends its width as the prefix
  // and then its bits: 200 becomes 8 and eight bits, 0x7FFF becomes 15 and fifteen bits.
  const Corto cortos[] = {{5, {{5, 4}}}, {0, {{0, 4}}}, {200, {{8, 4}, {200, 8}}}, {0x7FFF, {{15, 4}, {0x7FFF, 15}}}};
  for (const Corto& c : cortos) {
    TEncoderPacketBits w;
    w.InitDynamic(64);
    w.CodificaShort4o20(c.v);
    EXPECT_EQ(std::vector<unsigned char>(w.Buffer(), w.Buffer() + w.TotalSizeBytes()), Flujo_Bits(c.campos)) << c.v;
    TDecoderPacketBits r(w.Buffer(), w.TotalSizeBytes());
    EXPECT_EQ(r.DecodificaShort4o20(), c.v);
  }
  TEncoderPacketBits w;
  w.InitDynamic(64);
  // 0x8000 needs 16 bits, a width that the 4-bit prefix cannot express.
  EXPECT_THROW(w.CodificaShort4o20(0x8000), const char*);

  struct Relativo {
    int v;
    Campos_Bits campos;
  };
  // Relative to 100, prefix 0 means one more and 1 means one less. Prefix 2 is followed by a
  // signed 12-bit difference and 3 by the value itself in 24 bits. 2147 differs by 2047 and still
  // fits in 12 bits; 2148 differs by 2048 and goes out whole.
  const Relativo relativos[] = {{101, {{0, 2}}},           {99, {{1, 2}}},
                                {100, {{2, 2}, {0, 12}}},  {2147, {{2, 2}, {2047, 12}}},
                                {-1947, {{2, 2}, {-2047 & 0xFFF, 12}}}, {2148, {{3, 2}, {2148, 24}}},
                                {0xFFFFFF, {{3, 2}, {0xFFFFFF, 24}}}};
  for (const Relativo& c : relativos) {
    TEncoderPacketBits e;
    e.InitDynamic(64);
    e.Codifica2o24dif(c.v, 100);
    EXPECT_EQ(std::vector<unsigned char>(e.Buffer(), e.Buffer() + e.TotalSizeBytes()), Flujo_Bits(c.campos)) << c.v;
    TDecoderPacketBits r(e.Buffer(), e.TotalSizeBytes());
    EXPECT_EQ(r.Decodifica2o24dif(100), c.v);
  }
}

// Header fields: algorithm, E - 1, whether B differs (and B - 1).
Campos_Bits Cabecera(int alg, int E, int B = 0) {
  // A B of 0 stands for "same as E" and gives a 9-bit header; a different B makes it 14 bits.
  // Storing E - 1 in 5 bits allows widths from 1 to 32.
  if (!B || B == E) return {{alg, 3}, {E - 1, 5}, {0, 1}};
  return {{alg, 3}, {E - 1, 5}, {1, 1}, {B - 1, 5}};
}
// The operands are standard library types, so this operator is found only from inside this
// namespace.
Campos_Bits operator+(Campos_Bits a, const Campos_Bits& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PacketBits, SeriesReaderOnHandMadeStreams) {
  struct Case {
    const char* what;
    Campos_Bits campos;
    int n;
    bool sign;
    std::vector<int> values;
  };
  // Offsets add to the base: 100 + 7 = 107. Differences add to the previous value, with selector 1
  // for short and 0 for long: 50 - 2 = 48, 48 + 200 = 248. Run lengths are stored less one, and 7
  // announces a 12-bit length: 9 there gives ten values. In the escape case the all-ones code 7
  // announces a 12-bit difference: 7 + 1000 = 1007. In "4 4 4 4", code 0 is the 4 and code 1 is
  // the new word "4 4".
  const Case cases[] = {
      {"offset", Cabecera(0, 3, 8) + Campos_Bits{{100, 8}, {0, 3}, {7, 3}, {5, 3}}, 3, false, {100, 107, 105}},
      {"differences with selector", Cabecera(1, 3, 8) + Campos_Bits{{1, 1}, {1, 1}, {9, 6}, {50, 8},
                                                               {1, 1}, {-2 & 7, 3}, {0, 1}, {200, 9}},
       3, false, {50, 48, 248}},
      {"runs", Cabecera(2, 4, 8) + Campos_Bits{{10, 8}, {1, 1}, {2, 3}, {3, 4}, {0, 1}, {1, 3}, {1, 4}, {2, 4},
                                          {1, 1}, {7, 3}, {9, 12}, {0, 4}},
       15, false, {13, 13, 13, 11, 12, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
      {"centred", Cabecera(3, 4, 8) + Campos_Bits{{-20 & 0xFF, 8}, {-3 & 15, 4}, {7, 4}}, 2, true, {-23, -13}},
      {"escape", Cabecera(4, 3, 8) + Campos_Bits{{0, 1}, {1, 1}, {12, 6}, {5, 8}, {2, 3}, {7, 3}, {1000, 12}},
       3, false, {5, 7, 1007}},
      {"dictionary 4 4 4 4", Cabecera(5, 1, 8) + Campos_Bits{{4, 8}, {4, 8}, {0, 1}, {1, 2}, {0, 2}}, 4, false,
       {4, 4, 4, 4}},
      {"dictionary signed", Cabecera(5, 2, 8) + Campos_Bits{{0, 8}, {1, 8}, {-1 & 0xFF, 8}, {0, 2}, {2, 3}, {3, 3}, {0, 3}},
       5, true, {-1, 1, -1, 1, -1}},
      {"constant", Cabecera(7, 8) + Campos_Bits{{-9 & 0xFF, 8}}, 3, true, {-9, -9, -9}},
  };
  for (const Case& c : cases) {
    std::vector<int> out;
    int64_t leidos = -1;
    ASSERT_EQ(LeeSerie(Flujo_Bits(c.campos), c.n, c.sign, out, &leidos), "") << c.what;
    int64_t total = 0;
    // The expected position counts field widths, not bytes, so a reader that takes some padding
    // bits is noticed even when its values are right.
    for (auto& f : c.campos) total += f.second;
    EXPECT_EQ(leidos, total) << c.what << ": the reader stops where the stream ends";
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + c.n), c.values) << c.what;
  }
  std::vector<int> out;
  unsigned char nada = 0xFF;
  TDecoderPacketBits r(&nada, 1);
  // The vector is empty, so its pointer must not be used, and the position must stay at 0 without
  // even the header being read.
  TDecoderPacketBits::TSerieRead vacia{out.data(), 0, 0};
  r >> vacia;
  EXPECT_EQ(r.PosicionBits(), 0) << "a series of no values reads nothing";
}

TEST(PacketBits, MalformedSeriesAreRefusedWithinBounds) {
  struct Case {
    const char* what;
    Campos_Bits campos;
    int n;
    const char* error;
  };
  // The zero fields at the end of several cases supply spare bits, so the refusal comes from the
  // check being tested and not from the end of the stream. "Stream ends inside a code" is 14 + 8 +
  // 8 + 1 + 1 = 32 bits, exactly 4 bytes, so no padding can complete the 2-bit code.
  const Case cases[] = {
      {"runs add up to n + 1", Cabecera(2, 4, 8) + Campos_Bits{{0, 8}, {1, 1}, {2, 3}, {1, 4}, {1, 1}, {1, 3}, {2, 4}},
       4, "Serie mal formateada"},
      {"one literal stretch past n", Cabecera(2, 4, 8) + Campos_Bits{{0, 8}, {0, 1}, {7, 3}, {99, 12}}, 10,
       "Serie mal formateada"},
      {"algorithm 6", Cabecera(6, 4) + Campos_Bits{{0, 32}}, 3, "Undefined algorithm"},
      {"stream ends inside a code", Cabecera(5, 1, 8) + Campos_Bits{{4, 8}, {4, 8}, {0, 1}, {1, 1}}, 4,
       "Serie mal formateada"},
      {"invalid code", Cabecera(5, 1, 8) + Campos_Bits{{4, 8}, {4, 8}, {0, 1}, {3, 2}, {0, 8}}, 4, "Codigo invalido"},
      {"dictionary word past n", Cabecera(5, 1, 8) + Campos_Bits{{4, 8}, {4, 8}, {0, 1}, {1, 2}, {0, 32}}, 2,
       "Serie mal formateada"},
      {"long width over 32", Cabecera(1, 3, 8) + Campos_Bits{{1, 1}, {1, 1}, {40, 6}, {0, 8}, {0, 32}}, 2,
       "Serie mal formateada"},
      {"truncated offsets", Cabecera(0, 8) + Campos_Bits{{0, 8}, {1, 8}}, 5, "Serie mal formateada"},
      {"maximum below minimum", Cabecera(5, 4, 8) + Campos_Bits{{9, 8}, {3, 8}, {0, 32}}, 2, "Serie mal formateada"},
  };
  for (const Case& c : cases) {
    std::vector<int> out;
    EXPECT_EQ(LeeSerie(Flujo_Bits(c.campos), c.n, false, out), c.error) << c.what;
    EXPECT_EQ(out[(size_t)c.n], 12345) << c.what << ": nothing stored past the n-th value";
  }

  // A word that doubles the previous one 500 times is longer than any word may be.
  Campos_Bits largo = Cabecera(5, 1, 8) + Campos_Bits{{0, 8}, {0, 8}, {0, 1}};
  // Each code names the word being formed at that moment, so words grow by one value: code 1 has
  // two, code 2 has three.
  for (int d = 0; d < 600; d++) {
    int w = 0;
    // The width is that of d + 2: 2 bits for d = 0 and 1, 3 bits from d = 2 on.
    for (int k = 1 + d + 1; k; k >>= 1) w++;
    largo.push_back({1 + d, w});  // always "previous word + its first symbol"
  }
  std::vector<int> out;
  // All 601 codes together would give 180901 values, below 200000, so the limit on word length is
  // met before the end of the series.
  EXPECT_EQ(LeeSerie(Flujo_Bits(largo), 200000, false, out), "Algo 5 Buffer Overflow");
}

}  // namespace
