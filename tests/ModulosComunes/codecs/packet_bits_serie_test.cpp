// The series encoder: its codings, its choice and its reports, checked by reading back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"

namespace {

using Campos = std::vector<std::pair<int, int>>;

// Builds the expected bytes field by field. In each pair the first number is the value and the
// second its width in bits, so {7, 3} writes 7 in three bits.
std::vector<unsigned char> Flujo(const Campos& campos) {
  TEncoderPacketBits w;
  w.InitDynamic(64);
  for (auto& c : campos) w.CodificaBits2(c.first, c.second, false);
  return std::vector<unsigned char>(w.Buffer(), w.Buffer() + w.TotalSizeBytes());
}

// Copies whole bytes, so the unused bits of the last byte take part in the comparisons.
std::vector<unsigned char> Bytes(const TEncoderPacketBits& w) {
  return std::vector<unsigned char>(w.Buffer(), w.Buffer() + w.TotalSizeBytes());
}

void Llena(TEncoderPacketBits::TSerie& s, const std::vector<int>& v) {
  for (int x : v) s << x;
}

// Turns a thrown text into a return value, with an empty result when nothing is thrown. Exceptions
// of other types pass through and fail the test.
std::string Error(const std::function<void()>& f) {
  try {
    f();
  } catch (const char* e) {
    return e;
  }
  return "";
}

TEST(SerieEncoder, CodingsOfKnownSeries) {
  {  // all equal: algorithm 7
    TEncoderPacketBits w;
    w.InitDynamic(256);
    TEncoderPacketBits::TSerie s(3, 8, false);
    Llena(s, {7, 7, 7});
    w << s;
    EXPECT_EQ(s.Algoritmo(), 7);
    // The fields are the algorithm, the width less one (7 for 8 bits), the sign flag and the
    // single value. They add up to 17 bits, hence the 3 bytes expected below.
    EXPECT_EQ(Bytes(w), Flujo({{7, 3}, {7, 5}, {0, 1}, {7, 8}}));
    EXPECT_EQ(s.TamanoCodificado(), 3);
    EXPECT_EQ(s.TamanoOriginal(), 4);
  }
  {  // a ramp: one-bit steps, with the long-widths flag
    TEncoderPacketBits::TSerie s(100, 16, false);
    for (int i = 0; i < 100; i++) s << i;
    for (int a : {1, 4}) {
      ASSERT_TRUE(s.SetAlgorithIniData(a));
      EXPECT_EQ(s.BitsElemento(), 1) << a;
      EXPECT_EQ(s.BitsLargos(), 1) << a;
      EXPECT_TRUE(s.UsaLargos()) << a;
    }
  }
  {  // signed -5 3 in runs: base 0, the minimum written, values 0 and 8, each a run of one
    TEncoderPacketBits::TSerie s(2, 4, true);
    Llena(s, {-5, 3});
    // Values are stored as their distance from the minimum: -5 becomes 0 and 3 becomes 3 + 5 = 8.
    // In the expected stream, -5 & 15 keeps the low four bits of the minimum, which is 11.
    ASSERT_TRUE(s.SetAlgorithIniData(2));
    EXPECT_EQ(s.Base(), 0);
    EXPECT_EQ(s.Minimo(), -5);
    TEncoderPacketBits w;
    w.InitDynamic(256);
    s.SaveToPacketBits2(w);
    EXPECT_EQ(Bytes(w), Flujo({{2, 3}, {4, 5}, {1, 1}, {3, 5}, {-5 & 15, 4},  // header, minimum
                               {1, 1}, {0, 3}, {0, 5}, {1, 1}, {0, 3}, {8, 5}}));
  }
  {  // one literal stretch of 5000 values: chunks of 4096 and 904
    TEncoderPacketBits::TSerie s(5000, 4, false);
    // Neighbours always differ, so there is no run to break the literal stretch.
    for (int i = 0; i < 5000; i++) s << i % 16;
    ASSERT_TRUE(s.SetAlgorithIniData(2));
    TEncoderPacketBits w;
    w.InitDynamic(4096);
    s.SaveToPacketBits2(w);
    // The chunk length is stored less one in 12 bits, so 4096 is the most a chunk can hold: it is
    // written as 4095, and the remaining 904 values as 903.
    Campos esperado = {{2, 3}, {3, 5}, {0, 1}, {0, 4}, {0, 1}, {7, 3}, {4095, 12}};
    for (int i = 0; i < 4096; i++) esperado.push_back({i % 16, 4});
    esperado.insert(esperado.end(), {{0, 1}, {7, 3}, {903, 12}});
    for (int i = 4096; i < 5000; i++) esperado.push_back({i % 16, 4});
    EXPECT_EQ(Bytes(w), Flujo(esperado));
  }
}

TEST(SerieEncoder, IncompleteEmptyAndNegativeSeries) {
  TEncoderPacketBits w;
  w.InitDynamic(256);
  // Five values are announced and none is given, which counts as empty and writes nothing. A
  // series with only some of its values, like tres below, is an error instead.
  TEncoderPacketBits::TSerie vacia(5, 8, false);
  w << vacia;
  EXPECT_EQ(w.PosicionBits(), 0) << "no values, nothing written";
  TEncoderPacketBits::TSerie cero(0, 8, false);
  w << cero;
  EXPECT_EQ(w.PosicionBits(), 0);
  EXPECT_EQ(Error([&] { cero << 1; }), "Error writing packet bits serial") << "no room past n";

  TEncoderPacketBits::TSerie tres(5, 8, false);
  Llena(tres, {1, 2, 3});
  EXPECT_FALSE(tres.SerieAllTheSame());
  EXPECT_FALSE(tres.SetAlgorithIniData(0));
  EXPECT_EQ(Error([&] { w << tres; }), "Error writing packet bits serial. No algorithm found");
  EXPECT_EQ(w.PosicionBits(), 0);

  // Equal values have a coding of their own, so the negative check must work on that path as well.
  // In both cases it must come before the first bit is written.
  for (bool iguales : {false, true}) {
    TEncoderPacketBits::TSerie neg(3, 8, false);
    Llena(neg, iguales ? std::vector<int>{-1, -1, -1} : std::vector<int>{1, -1, 3});
    EXPECT_EQ(Error([&] { w << neg; }), "Error, negative value for not signed serie");
    EXPECT_EQ(w.PosicionBits(), 0);
  }
}

// Random series of the kinds the formats store: noise, runs, ramps, constants and mixes.
std::vector<int> SerieAleatoria(std::mt19937& rng, int n, int bits, bool sign) {
  const int64_t lo = sign ? -(1ll << (bits - 1)) : 0;
  // Values travel as int, so an unsigned width of 32 is capped at 2147483647. The shifts use 64
  // bits because 1 << 32 does not fit in an int.
  const int64_t hi = sign ? (1ll << (bits - 1)) - 1 : std::min<int64_t>((1ll << bits) - 1, 2147483647);
  // For signed 32-bit values b - a + 1 is 2^32; in 32 bits it would wrap to 0 and the remainder
  // would divide by zero.
  auto uniforme = [&](int64_t a, int64_t b) { return (int)(a + (int64_t)(rng() % (uint64_t)(b - a + 1))); };
  // Steps and bands may leave the range that the width can hold; clamping brings them back so that
  // the series stays valid.
  auto acota = [&](int64_t v) { return (int)std::max(lo, std::min(hi, v)); };
  std::vector<int> v((size_t)n);
  int tipo = (int)(rng() % 6);
  int64_t cerca_lo = uniforme(lo, hi), ancho = 1 + (int64_t)(rng() % 64);
  int64_t x = uniforme(lo, hi);
  int64_t paso = (int64_t)(rng() % 5) - 2;
  for (int i = 0; i < n; i++) {
    switch (tipo) {
      case 0:  // noise over the whole width
        v[i] = uniforme(lo, hi);
        break;
      case 1:  // noise in a narrow band
        v[i] = acota(cerca_lo + (int64_t)(rng() % (uint64_t)ancho));
        break;
      case 2:  // runs
        if (i == 0 || rng() % 6 == 0) x = rng() % 2 ? uniforme(lo, hi) : acota(x + (int64_t)(rng() % 7) - 3);
        v[i] = (int)x;
        break;
      case 3:  // ramp, sometimes turning
        if (rng() % 200 == 0) paso = (int64_t)(rng() % 9) - 4;
        x = acota(x + paso);
        v[i] = (int)x;
        break;
      case 4:  // constant
        v[i] = (int)x;
        break;
      default:  // small steps with rare jumps
        x = rng() % 50 ? acota(x + (int64_t)(rng() % 5) - 2) : uniforme(lo, hi);
        v[i] = (int)x;
        break;
    }
  }
  return v;
}

struct Prueba {
  std::vector<int> v;
  int bits;
  bool sign;
};

// All series share one stream, so an error of a single bit in one of them would also spoil those
// that follow. The width is not given to the reader, only the count and the sign.
TEST(SerieEncoder, TenThousandRandomSeriesReadBackInOneStream) {
  std::mt19937 rng(1155);
  std::vector<Prueba> pruebas;
  pruebas.reserve(10000);
  for (int k = 0; k < 10000; k++) {
    // Mostly short series, as in map cells; some up to 5000 values.
    int n = rng() % 10 == 0 ? (int)(rng() % 5001) : (int)(rng() % 300);
    int bits = 1 + (int)(rng() % 32);
    bool sign = rng() % 2;
    pruebas.push_back({SerieAleatoria(rng, n, bits, sign), bits, sign});
  }
  TEncoderPacketBits w;
  w.InitDynamic(1 << 20);
  std::vector<int64_t> fin;
  int usados[8] = {0};
  for (const Prueba& p : pruebas) {
    TEncoderPacketBits::TSerie s((int)p.v.size(), p.bits, p.sign);
    Llena(s, p.v);
    w << s;
    // The end is kept in bits, not bytes, since the next series starts at the very next bit.
    fin.push_back(w.PosicionBits());
    // An empty series writes nothing and has no algorithm to count.
    if (!p.v.empty()) usados[s.Algoritmo()]++;
  }
  for (int a : {0, 1, 2, 3, 4, 5, 7}) EXPECT_GT(usados[a], 0) << "algorithm " << a << " never chosen";

  TDecoderPacketBits r(w.Buffer(), w.TotalSizeBytes());
  std::vector<int> out;
  for (size_t k = 0; k < pruebas.size(); k++) {
    const Prueba& p = pruebas[k];
    out.assign(p.v.size(), 0);
    TDecoderPacketBits::TSerieRead sr{out.data(), (int)p.v.size(), (uint8_t)p.sign};
    r >> sr;
    ASSERT_EQ(out, p.v) << "series " << k << ", " << p.bits << " bits, signed " << p.sign;
    // Right values are not enough: the reader must also stop at the bit where the writer stopped,
    // or the next series would start in the wrong place.
    ASSERT_EQ(r.PosicionBits(), fin[k]) << "series " << k;
  }
}

// Size of one algorithm's coding, or -1 when it does not read back.
int TamanoCandidato(const Prueba& p, int a) {
  TEncoderPacketBits::TSerie s((int)p.v.size(), p.bits, p.sign);
  Llena(s, p.v);
  // Some algorithms cannot take some series; that gives -1, like a failure to write or read back,
  // and the caller leaves the candidate out.
  if (!s.SetAlgorithIniData(a)) return -1;
  TEncoderPacketBits w;
  w.InitDynamic(64000);
  try {
    s.SaveToPacketBits2(w);
  } catch (const char*) {
    return -1;
  }
  std::vector<int> out(p.v.size());
  TDecoderPacketBits r(w.Buffer(), w.TotalSizeBytes());
  TDecoderPacketBits::TSerieRead sr{out.data(), (int)p.v.size(), (uint8_t)p.sign};
  try {
    r >> sr;
  } catch (const char*) {
    return -1;
  }
  // A coding counts only if both the values and the final bit position agree.
  if (out != p.v || r.PosicionBits() != w.PosicionBits()) return -1;
  return w.TotalSizeBytes();
}

// Each series is written once with the encoder's own choice and then again with algorithms 0 to 5
// forced one at a time, and the sizes are compared in whole bytes.
TEST(SerieEncoder, ChoosesTheSmallestCodingAndTheLowerOnTies) {
  std::mt19937 rng(5);
  int empates = 0;
  for (int k = 0; k < 400; k++) {
    Prueba p;
    p.bits = 1 + (int)(rng() % 32);
    p.sign = rng() % 2;
    p.v = SerieAleatoria(rng, 2 + (int)(rng() % 60), p.bits, p.sign);
    TEncoderPacketBits::TSerie s((int)p.v.size(), p.bits, p.sign);
    Llena(s, p.v);
    TEncoderPacketBits w;
    w.InitDynamic(64000);
    w << s;
    int elegido = s.Algoritmo();
    // Series coded with algorithm 7 are passed over, as the loop below compares only 0 to 5.
    if (elegido == 7) continue;
    int tam = w.TotalSizeBytes();
    // Forcing the chosen algorithm must give the same size, or the comparisons with the others
    // would mean nothing.
    ASSERT_EQ(TamanoCandidato(p, elegido), tam);
    for (int a = 0; a <= 5; a++) {
      int t = TamanoCandidato(p, a);
      if (t < 0 || a == elegido) continue;
      // A lower algorithm must be strictly larger, while a higher one may tie. If 3 is chosen with
      // 20 bytes, algorithm 2 must need at least 21 and algorithm 4 at least 20.
      if (a < elegido) {
        EXPECT_GT(t, tam) << "algorithm " << a << " is lower and not larger than " << elegido;
      } else {
        EXPECT_GE(t, tam) << "algorithm " << a << " is smaller than the chosen " << elegido;
        if (t == tam) empates++;
      }
    }
  }
  EXPECT_GT(empates, 0) << "no tie met: the tie rule went untested";
}

}  // namespace
