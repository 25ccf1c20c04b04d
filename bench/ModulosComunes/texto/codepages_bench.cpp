// Code-page conversion speed beside iconv(3) on the same text, each at three sizes: UTF-8 <->
// UTF-16 (plain ASCII and mixed scripts) and 1252 -> UTF-8 through DString::ChangeCodepage.
// Throughput is counted in bytes of the source text.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/texto/codepages.h"

namespace {

// Text sizes: 64 KB, 1 MB and 16 MB.
#define VARNO_TAMANYOS(mezcla) \
  ->Args({mezcla, 1 << 16})->Args({mezcla, 1 << 20})->Args({mezcla, 1 << 24})

// Mostly ASCII words with accented letters, some Greek/Cyrillic, CJK and emoji, the mix of
// place names and descriptions the program reads.
const std::string& Texto(int mezcla, int tam) {
  // Texts are built once per mix and size and kept until exit; references to map values survive
  // later insertions, so a benchmark can hold on to its text.
  static std::map<std::pair<int, int>, std::string> textos;
  std::string& t = textos[{mezcla, tam}];
  if (!t.empty()) return t;
  std::mt19937 rnd(5);
  const char* piezas[] = {"Puerto ", "de ", "la ", "Cruz ", "camino ", "track ", "12.5 ",
                          "Sant ", "Mont ", "ridge "};
  const char* raras[] = {"\xC3\xB1", "\xC3\xA9", "\xC3\xBC", "\xCE\xB1\xCE\xB2", "\xD0\x96",
                         "\xE6\x9D\xB1\xE4\xBA\xAC", "\xF0\x9F\x97\xBB", "\xE2\x82\xAC"};
  // Whole pieces are appended, so the text may run a few bytes past tam; the rows count t.size()
  // instead. With mezcla 0 only the ASCII words are used, and otherwise about one word in three is
  // followed by a non-ASCII piece.
  while (t.size() < (size_t)tam) {
    t += piezas[rnd() % 10];
    if (mezcla && rnd() % 3 == 0) t += raras[rnd() % 8];
  }
  return t;
}

// West European text in 1252: words with accented letters, the euro sign and the oe ligature.
const std::string& Texto1252(int tam) {
  static std::map<int, std::string> textos;
  std::string& t = textos[tam];
  if (!t.empty()) return t;
  std::mt19937 rnd(7);
  // The literal is split after \xDF because a hex escape takes in as many hex digits as follow,
  // and the e would become part of it.
  const char* piezas[] = {"Pont ", "du ", "ch\xE2teau ", "r\xE9serv\xE9 ", "Stra\xDF" "e ",
                          "M\xFChle ", "se\xF1or ", "\x80 12,50 ", "c\x9Cur ", "a\xE7ude ",
                          "chemin ", "refuge "};
  while (t.size() < (size_t)tam) t += piezas[rnd() % 12];
  return t;
}

// The program reads the shipped code-page tables at start; so does this benchmark when it
// finds them (VARNOXIS_DATA_DIR, or the data folder of the build).
int Tablas() {
  static int n = [] {
    // A result of 0 leads to a second try with a folder found from the executable's own path:
    // /b/bench/x gives /b/bench/../bin/data.
    int k = CodePageHelper->Init();
    if (k == 0) {
      char exe[4096];
      // readlink adds no terminating zero, so the string is built from the returned length.
      ssize_t l = readlink("/proc/self/exe", exe, sizeof exe - 1);
      if (l > 0) {
        std::string s(exe, (size_t)l);
        k = CodePageHelper->Init((s.substr(0, s.rfind('/')) + "/../bin/data").c_str());
      }
    }
    return k;
  }();
  return n;
}

// Owns one conversion descriptor, closed on destruction, so it must not be copied. The target
// encoding is the first argument, as in iconv_open.
struct Iconv {
  iconv_t cd;
  Iconv(const char* a, const char* desde) : cd(iconv_open(a, desde)) {}
  ~Iconv() { iconv_close(cd); }
  size_t Convierte(const void* in, size_t n, void* out, size_t m) {
    // Puts the descriptor back in its initial state, since the same one is used for every
    // iteration.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* ip = static_cast<char*>(const_cast<void*>(in));
    char* op = static_cast<char*>(out);
    size_t il = n, ol = m;
    iconv(cd, &ip, &il, &op, &ol);
    // iconv lowers ol by the bytes it writes, so this is the output size in bytes, not characters.
    return m - ol;
  }
};

void Utf8ToUtf16_Varnoxis(benchmark::State& st) {
  const std::string& t = Texto(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  // UTF-16 needs no more units than UTF-8 has bytes: sequences of one to three bytes give one unit
  // and four bytes give two.
  std::vector<wchar_t> w(t.size() + 1);
  for (auto _ : st) {
    int n = char8_to_UTF16(65001, t.data(), static_cast<int>(t.size()), w.data(), static_cast<int>(w.size()));
    benchmark::DoNotOptimize(n);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

void Utf8ToUtf16_Iconv(benchmark::State& st) {
  const std::string& t = Texto(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  std::vector<uint16_t> w(t.size() + 1);
  // Naming the byte order keeps iconv from writing a byte order mark at the start.
  Iconv cv("UTF-16LE", "UTF-8");
  for (auto _ : st) {
    size_t n = cv.Convierte(t.data(), t.size(), w.data(), w.size() * 2);
    benchmark::DoNotOptimize(n);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

void Utf16ToUtf8_Varnoxis(benchmark::State& st) {
  const std::string& t = Texto(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  std::vector<wchar_t> w(t.size() + 1);
  int n = char8_to_UTF16(65001, t.data(), static_cast<int>(t.size()), w.data(), static_cast<int>(w.size()));
  std::vector<char> out(t.size() + 16);
  for (auto _ : st) {
    int b = UTF16_to_char8(65001, w.data(), n, out.data(), static_cast<int>(out.size()));
    benchmark::DoNotOptimize(b);
  }
  // Counts the UTF-8 size although the input is UTF-16, so both directions can be compared.
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

void Utf16ToUtf8_Iconv(benchmark::State& st) {
  const std::string& t = Texto(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  std::vector<uint16_t> w(t.size() + 1);
  size_t n16;
  {
    Iconv a("UTF-16LE", "UTF-8");
    // n16 is a length in bytes, the form in which Convierte takes its input below.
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

void Cp1252ToUtf8_ChangeCodepage(benchmark::State& st) {
  const std::string& t = Texto1252(static_cast<int>(st.range(0)));
  // Calling Tablas() here loads the tables before timing starts, and the counter shows what Init
  // returned.
  st.counters["tables"] = Tablas();
  DString s;
  for (auto _ : st) {
    // ChangeCodepage converts s in place, so the 1252 text is assigned and labelled again on every
    // pass. That copy is part of this row's time; the iconv row reads t directly.
    s = t.c_str();
    s.SetCodepage(1252);
    s.ChangeCodepage(65001);
    benchmark::DoNotOptimize(s.c_str());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

void Cp1252ToUtf8_Iconv(benchmark::State& st) {
  const std::string& t = Texto1252(static_cast<int>(st.range(0)));
  // One 1252 byte becomes at most three in UTF-8: the euro sign, 0x80, turns into E2 82 AC.
  std::vector<char> out(t.size() * 3 + 16);
  Iconv cv("UTF-8", "CP1252");
  for (auto _ : st) {
    size_t b = cv.Convierte(t.data(), t.size(), out.data(), out.size());
    benchmark::DoNotOptimize(b);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(t.size()));
}

}  // namespace

// First argument: 0 plain ASCII, 1 mixed scripts; second: bytes of UTF-8 text.
BENCHMARK(Utf8ToUtf16_Varnoxis) VARNO_TAMANYOS(0) VARNO_TAMANYOS(1);
BENCHMARK(Utf8ToUtf16_Iconv) VARNO_TAMANYOS(0) VARNO_TAMANYOS(1);
BENCHMARK(Utf16ToUtf8_Varnoxis) VARNO_TAMANYOS(0) VARNO_TAMANYOS(1);
BENCHMARK(Utf16ToUtf8_Iconv) VARNO_TAMANYOS(0) VARNO_TAMANYOS(1);
// These rows take a single argument, the size of the 1252 text in bytes.
BENCHMARK(Cp1252ToUtf8_ChangeCodepage)->Arg(1 << 16)->Arg(1 << 20)->Arg(1 << 24);
BENCHMARK(Cp1252ToUtf8_Iconv)->Arg(1 << 16)->Arg(1 << 20)->Arg(1 << 24);

BENCHMARK_MAIN();
