// Random and damaged streams given to the series reader: a text error or values, never a read
// or a write outside the buffers (run it in the sanitizer build to see that).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"

namespace {

// Reads one series of n values from exactly these bytes; the array holds exactly n values.
void LeeSinRomper(const std::vector<unsigned char>& bytes, int n, bool sign, int& errores) {
  std::unique_ptr<unsigned char[]> copia(new unsigned char[bytes.size() ? bytes.size() : 1]);
  std::copy(bytes.begin(), bytes.end(), copia.get());
  std::unique_ptr<int[]> vec(new int[n ? n : 1]);
  TDecoderPacketBits r(copia.get(), (int)bytes.size());
  TDecoderPacketBits::TSerieRead s{vec.get(), n, (uint8_t)sign};
  try {
    r >> s;
    ASSERT_LE(r.PosicionBits(), 8 * (int64_t)bytes.size());
  } catch (const char* e) {
    errores++;
    const std::string t = e;
    ASSERT_TRUE(t == "Serie mal formateada" || t == "Codigo invalido" || t == "Algo 5 Buffer Overflow" ||
                t == "Undefined algorithm")
        << t;
  }
}

TEST(PacketBitsFuzz, RandomBytesNeverCrashTheReader) {
  std::mt19937 rng(99);
  int errores = 0;
  for (int k = 0; k < 3000; k++) {
    std::vector<unsigned char> bytes(rng() % 64);
    for (auto& b : bytes) b = (unsigned char)rng();
    LeeSinRomper(bytes, (int)(rng() % 2000), rng() % 2, errores);
  }
  EXPECT_GT(errores, 2000) << "random bytes should mostly be refused";
}

TEST(PacketBitsFuzz, DamagedValidStreamsNeverCrashTheReader) {
  std::mt19937 rng(123);
  int errores = 0;
  for (int k = 0; k < 600; k++) {
    int n = 1 + (int)(rng() % 400), bits = 1 + (int)(rng() % 32);
    bool sign = rng() % 2;
    TEncoderPacketBits::TSerie s(n, bits, sign);
    int64_t lo = sign ? -(1ll << (bits - 1)) : 0, span = sign ? (1ll << bits) : std::min<int64_t>(1ll << bits, 1ll << 31);
    int64_t x = lo;
    for (int i = 0; i < n; i++) {
      // Repetitive values, so the dictionary and run codings are chosen too.
      if (rng() % 3 == 0) x = lo + (int64_t)(rng() % (uint64_t)std::min<int64_t>(span, 1 + rng() % 8));
      s << (int)x;
    }
    TEncoderPacketBits w;
    w.InitDynamic(64000);
    w << s;
    std::vector<unsigned char> bytes(w.Buffer(), w.Buffer() + w.TotalSizeBytes());
    switch (k % 4) {
      case 0:  // a few flipped bits
        for (int f = 0; f < 1 + (int)(rng() % 4); f++) bytes[rng() % bytes.size()] ^= (unsigned char)(1 << (rng() % 8));
        break;
      case 1:  // cut short
        bytes.resize(rng() % bytes.size());
        break;
      case 2:  // a header that claims another coding
        bytes[0] = (unsigned char)((bytes[0] & ~7) | (rng() % 8));
        break;
      default:  // more values asked than stored
        n += 1 + (int)(rng() % 3000);
        break;
    }
    LeeSinRomper(bytes, n, sign, errores);
  }
  EXPECT_GT(errores, 100);
}

}  // namespace
