// Bit-packed series. The reader never passes its buffer (the sanitizers watch a buffer of the
// input's exact length) and refuses with one of its texts; a series read writes back and
// reads again into the same values.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/codecs/packet_bits.h"

namespace {

bool TextoConocido(const char* e) {
  for (const char* t : {"Serie mal formateada", "Codigo invalido", "Algo 5 Buffer Overflow", "Undefined algorithm"})
    if (std::strcmp(e, t) == 0) return true;
  return false;
}

// Nominal width of a series holding these values.
int Anchura(const std::vector<int>& v, bool sign) {
  int bits = 1;
  for (int x : v) {
    int64_t m = sign ? (x < 0 ? -(int64_t)x - 1 : (int64_t)x) : (int64_t)(uint32_t)x;
    int b = 0;
    while (b < 32 && (m >> b) != 0) b++;
    bits = std::max(bits, std::min(32, b + (sign ? 1 : 0)));
  }
  return bits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int n = 1 + ((data[0] | (data[1] << 8)) & 0x7FF);
  const bool sign = data[1] & 0x80;
  const size_t len = size - 2;
  std::unique_ptr<unsigned char[]> bytes(new unsigned char[len ? len : 1]);
  if (len) std::memcpy(bytes.get(), data + 2, len);
  std::vector<int> vec((size_t)n);
  TDecoderPacketBits r(bytes.get(), (int)len);
  TDecoderPacketBits::TSerieRead s{vec.data(), n, (uint8_t)sign};
  try {
    r >> s;
  } catch (const char* e) {
    if (!TextoConocido(e)) varno_fuzz::Falla("unknown refusal: %s", e);
    return 0;
  }
  FUZZ_CHECK(r.PosicionBits() <= 8 * (int64_t)len);

  // Values outside what the writer takes (unsigned series of 32 bits beyond int) are left.
  if (!sign && std::any_of(vec.begin(), vec.end(), [](int x) { return x < 0; })) return 0;
  TEncoderPacketBits::TSerie serie(n, Anchura(vec, sign), sign);
  for (int x : vec) serie << x;
  TEncoderPacketBits w;
  w.InitDynamic(1024);
  w << serie;
  std::vector<unsigned char> escrito(w.Buffer(), w.Buffer() + w.TotalSizeBytes());
  std::vector<int> otra((size_t)n);
  TDecoderPacketBits r2(escrito.data(), (int)escrito.size());
  TDecoderPacketBits::TSerieRead s2{otra.data(), n, (uint8_t)sign};
  try {
    r2 >> s2;
  } catch (const char* e) {
    varno_fuzz::Falla("a written series does not read again: %s", e);
  }
  for (int i = 0; i < n; i++)
    if (otra[(size_t)i] != vec[(size_t)i]) varno_fuzz::Falla("value %d read as %d, written %d", i, otra[(size_t)i], vec[(size_t)i]);
  return 0;
}
