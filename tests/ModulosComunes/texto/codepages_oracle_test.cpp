/*
 * Compares the conversions and case rules with independent implementations: the iconv library, the
 * iconv tool and Python. Each test produces the expected answers outside the converter, runs the
 * same input through DString, the free conversion functions or TCodePageHelper, and compares the
 * two. A test that needs an external tool asks for it first. The code page test also loads the
 * shipped tables into the global converter before it converts anything.
 */
#include "ModulosComunes/texto/codepages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"
#include "support/TestSupport.h"

namespace {

// iconv(3) of one text, with the final flush (Hebrew marks may wait for a base letter).
// Answers false when iconv rejects a byte.
bool Iconv(const char* desde, const std::string& in, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", desde);
  // iconv_open reports an unknown code page name as -1 cast to the handle type, not as null.
  if (cd == (iconv_t)-1) return false;
  // UTF-8 takes at most four bytes a character; the 16 extra leave room for the flush even on tiny
  // inputs.
  std::vector<char> buf(in.size() * 4 + 16);
  char* ip = const_cast<char*>(in.data());
  size_t il = in.size();
  char* op = buf.data();
  size_t ol = buf.size();
  // Both calls report failure as the largest size_t, and the flush is skipped once a byte has been
  // rejected.
  bool ok = iconv(cd, &ip, &il, &op, &ol) != (size_t)-1 && iconv(cd, nullptr, nullptr, &op, &ol) != (size_t)-1;
  iconv_close(cd);
  // iconv has moved op past the last byte written, so it marks the end of the result.
  out.assign(buf.data(), op);
  return ok;
}

// Every byte of the Windows codepages with built-in rules, through the shipped tables, as
// the iconv library and the iconv tool convert it.
TEST(CodePagesOracle, WindowsCodepagesMatchIconv) {
  VARNO_REQUIRE_TOOL("iconv");
  ASSERT_GE(CodePageHelper->Init(varno_test::DataDir().c_str()), 4);
  varno_test::TempDir dir;
  for (int cp : {1252, 1254, 1255, 1256}) {
    std::string nombre = "CP" + std::to_string(cp);
    std::string lineas, esperado_lineas;
    int mapeados = 0;
    // Byte 0 is left out because it would end the C string given to DString.
    for (int b = 1; b < 256; b++) {
      std::string byte(1, static_cast<char>(b)), esperado;
      if (!Iconv(nombre.c_str(), byte, esperado)) continue;  // a byte the codepage leaves out
      mapeados++;
      DString s(byte.c_str());
      s.SetCodepage(cp);
      s.ChangeCodepage(65001);
      EXPECT_EQ(std::string(s.c_str()), esperado) << nombre << " byte " << b;
      // The newline separates the entries of the tool's input, so it cannot be an entry itself.
      if (b != '\n') {
        lineas += byte + "\n";
        esperado_lineas += esperado + "\n";
      }
    }
    // Without this floor a name that iconv does not know would skip all 255 bytes and the loop
    // would pass with nothing compared.
    EXPECT_GE(mapeados, 220) << nombre;
    // The same bytes, one a line, through the command-line tool.
    varno_test::WriteFile(dir.file("in"), lineas);
    varno_test::RunResult r = varno_test::Run("iconv -f " + nombre + " -t UTF-8 " + dir.file("in"));
    ASSERT_EQ(r.status, 0) << nombre;
    EXPECT_EQ(r.output, esperado_lineas) << nombre;
    // Converts the whole list in one call too, so a long text is compared and not only single
    // characters.
    DString todo(lineas.c_str());
    todo.SetCodepage(cp);
    todo.ChangeCodepage(65001);
    EXPECT_EQ(std::string(todo.c_str()), r.output) << nombre;
  }
}

// Prints four hex digits a unit with the low byte first: the shifts 4, 0, 12, 8 turn 0x20AC into
// ac20, which is how Python shows UTF-16LE.
std::string Hex16(const std::vector<wchar_t>& w) {
  static const char d[] = "0123456789abcdef";
  std::string s;
  for (wchar_t u : w) {
    unsigned v = static_cast<unsigned>(u);
    for (int sh : {4, 0, 12, 8}) s += d[(v >> sh) & 0xF];  // little-endian bytes
  }
  return s;
}

// Random valid UTF-8 survives UTF-16 unchanged, and the units are Python's UTF-16LE.
TEST(CodePagesOracle, RandomUTF8RoundTripsThroughUTF16) {
  VARNO_REQUIRE_TOOL(varno_test::Python());
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rnd(2024);
  // Draws from five classes: printable ASCII, two-byte, three-byte, Arabic and four-byte
  // characters. None yields a newline or carriage return, so one text stays one line in the file.
  auto codigo = [&]() -> uint32_t {
    switch (rnd() % 5) {
      case 0: { uint32_t c = 0x20 + rnd() % 0x5F; return c; }
      case 1: return 0x80 + rnd() % (0x800 - 0x80);
      // Draws again on 0xD800 to 0xDFFF, since surrogates have no valid UTF-8 form.
      case 2: { uint32_t c; do c = 0x800 + rnd() % (0x10000 - 0x800); while (c >= 0xD800 && c <= 0xDFFF); return c; }
      case 3: return 0x600 + rnd() % 0x100;  // Arabic letters must not be reshaped
      default: return 0x10000 + rnd() % (0x110000 - 0x10000);
    }
  };
  std::vector<std::string> textos;
  std::string fichero;
  for (int k = 0; k < 300; k++) {
    std::string t;
    int n = 1 + rnd() % 60;
    for (int i = 0; i < n; i++) {
      char b[4];
      // PutChar answers how many bytes it wrote, so append needs no terminator in b.
      t.append(b, static_cast<size_t>(TCodePageHelper::PutChar(codigo(), b)));
    }
    textos.push_back(t);
    fichero += t + "\n";
  }
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("t"), fichero);
  // The text ends in a newline, so the split leaves an empty last piece, which [:-1] drops; the
  // output then has one line per text, in order.
  varno_test::RunResult r = varno_test::Run(
      std::string(varno_test::Python()) +
      " -c \"import sys\nfor l in open(sys.argv[1], encoding='utf-8').read().split('\\n')[:-1]: "
      "print(l.encode('utf-16-le').hex())\" " + dir.file("t"));
  ASSERT_EQ(r.status, 0);
  std::istringstream py(r.output);
  for (const std::string& t : textos) {
    int n = static_cast<int>(t.size());
    // A null output only asks for the length. With an explicit byte count the UTF-8 answer leaves
    // the terminator out, so the buffer gets one unit more.
    int unidades = char8_to_UTF16(65001, t.data(), n, nullptr, 0);
    std::vector<wchar_t> w(static_cast<size_t>(unidades) + 1);
    ASSERT_EQ(char8_to_UTF16(65001, t.data(), n, w.data(), unidades + 1), unidades);
    w.resize(static_cast<size_t>(unidades));
    std::string linea;
    std::getline(py, linea);
    EXPECT_EQ(Hex16(w), linea);
    int bytes = UTF16_to_char8(65001, w.data(), unidades, nullptr, 0);
    std::string vuelta(static_cast<size_t>(bytes) + 1, '#');
    ASSERT_EQ(UTF16_to_char8(65001, w.data(), unidades, &vuelta[0], bytes + 1), bytes);
    vuelta.resize(static_cast<size_t>(bytes));
    ASSERT_EQ(vuelta, t);

    // The wide text read into the string type gives the same bytes.
    w.push_back(0);
    // This constructor gets no length, so the zero pushed onto w marks the end.
    DString ancho(w.data());
    EXPECT_STREQ(ancho.c_str(), t.c_str());
  }
}

// The UTF-8 case rules against Python's simple case mappings, over the letters they cover.
TEST(CodePagesOracle, UTF8CaseRulesMatchUnicode) {
  VARNO_REQUIRE_TOOL(varno_test::Python());
  // Each row holds a code point, its capital, its small letter and two flags. A mapping of more
  // than one character is printed as -1, as for the sharp s, whose capital is SS.
  varno_test::RunResult r = varno_test::Run(
      std::string(varno_test::Python()) +
      " -c \"\nfor c in list(range(0x300)) + [0x1E9E]:\n"
      "  ch = chr(c); u = ch.upper(); l = ch.lower()\n"
      "  print(c, ord(u) if len(u) == 1 else -1, ord(l) if len(l) == 1 else -1, int(ch.islower()), int(ch.isupper()))\"");
  ASSERT_EQ(r.status, 0);
  // Letters past 0x17F that the upper-case rules change; the other rows in that range must come
  // back as they are.
  const uint32_t extra_mayus[] = {0x180, 0x183, 0x185, 0x188, 0x18C, 0x192, 0x195, 0x199, 0x19A,
                                  0x19E, 0x1A1, 0x1A3, 0x1A5, 0x1A8, 0x1AD, 0x1B0, 0x1B4, 0x1B6,
                                  0x1B9, 0x1BD, 0x260, 0x268, 0x275, 0x288, 0x28B};
  const uint32_t extra_minus[] = {0x181, 0x182, 0x184, 0x186, 0x187, 0x189, 0x18A, 0x18E, 0x18F,
                                  0x190, 0x191, 0x193, 0x194, 0x196, 0x197, 0x198, 0x19C, 0x19D,
                                  0x19F, 0x1A0, 0x1A2, 0x1A4, 0x1A7, 0x1A9, 0x1AC, 0x1AE, 0x1AF,
                                  0x1B1, 0x1B2, 0x1B3, 0x1B5, 0x1B7, 0x1B8, 0x1BC, 0x1F6, 0x23D,
                                  0x1E9E};
  auto en = [](const uint32_t* a, size_t n, uint32_t c) {
    for (size_t i = 0; i < n; i++)
      if (a[i] == c) return true;
    return false;
  };
  std::istringstream in(r.output);
  long c, up, lo;
  int es_min, es_may, vistos = 0;
  while (in >> c >> up >> lo >> es_min >> es_may) {
    vistos++;
    uint32_t u = static_cast<uint32_t>(c);
    // 0xF7 lies among the small letters but is the division sign, and the capital of 0x149 takes
    // two characters, so both stay as they are.
    bool cubre_may = (u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFF && u != 0xF7) ||
                     (u >= 0x101 && u <= 0x17F && es_min && u != 0x149) ||
                     en(extra_mayus, sizeof extra_mayus / 4, u);
    bool cubre_min = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7) ||
                     (u >= 0x100 && u <= 0x17D && es_may) || en(extra_minus, sizeof extra_minus / 4, u);
    // A letter that is not covered, or whose mapping came as -1, is expected back unchanged.
    uint32_t esp_may = cubre_may && up >= 0 ? static_cast<uint32_t>(up) : u;
    uint32_t esp_min = cubre_min && lo >= 0 ? static_cast<uint32_t>(lo) : u;
    // Python lowers U+0130 to two characters, which arrives as -1, so the expected value is set by
    // hand.
    if (u == 0x130) esp_min = 'i';  // the dotted capital I lowers to a plain i
    EXPECT_EQ(TCodePageHelper::MayusculaUnicode(u), esp_may) << std::hex << u;
    EXPECT_EQ(TCodePageHelper::MinusculaUnicode(u), esp_min) << std::hex << u;
  }
  // 0x300 code points and 0x1E9E make 0x301 rows; fewer would mean that reading stopped early.
  EXPECT_EQ(vistos, 0x301);
}

}  // namespace
