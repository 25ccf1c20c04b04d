// UTF-8 <-> UTF-16 conversion speed of the code-page converter beside iconv(3) on the same
// text. Throughput is counted in bytes of UTF-8 text for both directions.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/texto/codepages.h"

namespace {

// About 1 MB: mostly ASCII words with accented letters, some Greek/Cyrillic, CJK and emoji,
// the mix of place names and descriptions the program reads.
const std::string& Texto(int mezcla) {
  static std::string textos[2];
  std::string& t = textos[mezcla];
  if (!t.empty()) return t;
  std::mt19937 rnd(5);
  const char* piezas[] = {"Puerto ", "de ", "la ", "Cruz ", "camino ", "track ", "12.5 ",
                          "Sant ", "Mont ", "ridge "};
  const char* raras[] = {"\xC3\xB1", "\xC3\xA9", "\xC3\xBC", "\xCE\xB1\xCE\xB2", "\xD0\x96",
                         "\xE6\x9D\xB1\xE4\xBA\xAC", "\xF0\x9F\x97\xBB", "\xE2\x82\xAC"};
  while (t.size() < (1u << 20)) {
    t += piezas[rnd() % 10];
    if (mezcla && rnd() % 3 == 0) t += raras[rnd() % 8];
  }
  return t;
}

struct Iconv {
  iconv_t cd;
  Iconv(const char* a, const char* desde) : cd(iconv_open(a, desde)) {}
  ~Iconv() { iconv_close(cd); }
  size_t Convierte(const void* in, size_t n, void* out, size_t m) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* ip = static_cast<char*>(const_cast<void*>(in));
    char* op = static_cast<char*>(out);
    size_t il = n, ol = m;
    iconv(cd, &ip, &il, &op, &ol);
    return m - ol;
  }
};

void Utf8ToUtf16_Varnoxis(benchmark::State& st) {
  const std::string& t = Texto(static_cast<int>(st.range(0)));
  std::vector<wchar_t> w(t.size() + 1);
  for (auto _ : st) {
    int n = char8_to_UTF16(65001, t.data(), static_cast<int>(t.size()), w.data(), static_cast<int>(w.size()));
    benchmark::DoNotOptimize(n);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

void Utf8ToUtf16_Iconv(benchmark::State& st) {
  const std::string& t = Texto(static_cast<int>(st.range(0)));
  std::vector<uint16_t> w(t.size() + 1);
  Iconv cv("UTF-16LE", "UTF-8");
  for (auto _ : st) {
    size_t n = cv.Convierte(t.data(), t.size(), w.data(), w.size() * 2);
    benchmark::DoNotOptimize(n);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

void Utf16ToUtf8_Varnoxis(benchmark::State& st) {
  const std::string& t = Texto(static_cast<int>(st.range(0)));
  std::vector<wchar_t> w(t.size() + 1);
  int n = char8_to_UTF16(65001, t.data(), static_cast<int>(t.size()), w.data(), static_cast<int>(w.size()));
  std::vector<char> out(t.size() + 16);
  for (auto _ : st) {
    int b = UTF16_to_char8(65001, w.data(), n, out.data(), static_cast<int>(out.size()));
    benchmark::DoNotOptimize(b);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

void Utf16ToUtf8_Iconv(benchmark::State& st) {
  const std::string& t = Texto(static_cast<int>(st.range(0)));
  std::vector<uint16_t> w(t.size() + 1);
  size_t n16;
  {
    Iconv a("UTF-16LE", "UTF-8");
    n16 = a.Convierte(t.data(), t.size(), w.data(), w.size() * 2);
  }
  std::vector<char> out(t.size() + 16);
  Iconv cv("UTF-8", "UTF-16LE");
  for (auto _ : st) {
    size_t b = cv.Convierte(w.data(), n16, out.data(), out.size());
    benchmark::DoNotOptimize(b);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

}  // namespace

// Argument: 0 plain ASCII, 1 mixed scripts.
BENCHMARK(Utf8ToUtf16_Varnoxis)->Arg(0)->Arg(1);
BENCHMARK(Utf8ToUtf16_Iconv)->Arg(0)->Arg(1);
BENCHMARK(Utf16ToUtf8_Varnoxis)->Arg(0)->Arg(1);
BENCHMARK(Utf16ToUtf8_Iconv)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
