// Binary values of the file class compared byte for byte with Python's struct.pack.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "tests/support/TestSupport.h"

namespace {

// The expression and the writer of a case must describe the same bytes. The writer takes the base
// class by reference because each one runs twice, first on a memory object and then on a disk
// file.
struct Case {
  const char* pack;  // Python expression giving the bytes
  std::function<void(TFicheroQRB&)> write;
};

// Gives the form of Python's bytes.hex(): two lowercase digits a byte, no separators. The loop
// variable is unsigned so that a byte such as 0xfb prints as "fb" and is not sign-extended to
// "fffffffb", which would be cut to fit h.
std::string Hex(const std::string& b) {
  std::string r;
  char h[4];
  for (unsigned char c : b) {
    snprintf(h, sizeof(h), "%02x", c);
    r += h;
  }
  return r;
}

TEST(FicheroQRBOracle, BinaryValuesMatchStructPack) {
  VARNO_REQUIRE_TOOL(varno_test::Python());
  const std::vector<Case> cases = {
      {"struct.pack('<?', True)", [](TFicheroQRB& f) { f << true; }},
      {"struct.pack('<?', False)", [](TFicheroQRB& f) { f << false; }},
      {"struct.pack('<b', -5)", [](TFicheroQRB& f) { f << (char)-5; }},
      {"struct.pack('<B', 250)", [](TFicheroQRB& f) { f << (unsigned char)250; }},
      {"struct.pack('<h', -12345)", [](TFicheroQRB& f) { f << (short)-12345; }},
      {"struct.pack('<H', 65000)", [](TFicheroQRB& f) { f << (unsigned short)65000; }},
      {"struct.pack('<i', -2147483647)", [](TFicheroQRB& f) { f << -2147483647; }},
      {"struct.pack('<I', 4000000000)", [](TFicheroQRB& f) { f << 4000000000u; }},
      {"struct.pack('<i', -123456789)", [](TFicheroQRB& f) { f << -123456789L; }},
      {"struct.pack('<I', 3000000000)", [](TFicheroQRB& f) { f << 3000000000UL; }},
      {"struct.pack('<q', -5000000000)", [](TFicheroQRB& f) { f << -5000000000LL; }},
      {"struct.pack('<q', 9223372036854775807)",
       [](TFicheroQRB& f) { f << 9223372036854775807LL; }},
      {"struct.pack('<f', 3.14159)", [](TFicheroQRB& f) { f << 3.14159f; }},
      {"struct.pack('<f', -1e-30)", [](TFicheroQRB& f) { f << -1e-30f; }},
      {"struct.pack('<d', 2.718281828459045)", [](TFicheroQRB& f) { f << 2.718281828459045; }},
      {"struct.pack('<d', -1e300)", [](TFicheroQRB& f) { f << -1e300; }},
      {"struct.pack('<d', 3600.5)", [](TFicheroQRB& f) { f << TDifTemps(3600.5); }},
      {"struct.pack('<H3sx', 3, b'abc')", [](TFicheroQRB& f) { f << "abc"; }},
      {"struct.pack('<Hx', 0)", [](TFicheroQRB& f) { f << ""; }},
      {"struct.pack('<H300sx', 300, b'q'*300)",
       [](TFicheroQRB& f) { f << std::string(300, 'q').c_str(); }},
      {"struct.pack('<iiiiiif', 0, 5, 3, 2024, 7, 8, 9.5)",
       [](TFicheroQRB& f) {
         // The expected record is 28 bytes, six 4-byte integers and a float. Its first integer is
         // 0 although no line here assigns it.
         TTemps t;
         t.dia = 5;
         t.mes = 3;
         t.anyo = 2024;
         t.hora = 7;
         t.minuto = 8;
         t.segundos = 9.5f;
         f << t;
       }},
  };
  // One print per case, in table order, so output line i belongs to cases[i].
  std::string script = "import struct\n";
  for (const Case& c : cases) script += "print(" + std::string(c.pack) + ".hex())\n";
  varno_test::TempDir d;
  std::string py = d.file("pack.py");
  varno_test::WriteFile(py, script);
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + py);
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> esperado;
  size_t a = 0;
  // Takes only text ended by a newline, which print adds to every line.
  for (size_t b; (b = r.output.find('\n', a)) != std::string::npos; a = b + 1)
    esperado.push_back(r.output.substr(a, b - a));
  // Stops the test here on a mismatch, since the loop below indexes esperado by case number.
  ASSERT_EQ(esperado.size(), cases.size());

  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE(cases[i].pack);
    // In memory and on disk the bytes are the same.
    TFicheroQRBdatos m(mfEscritura | mfBinario, 0);
    cases[i].write(m);
    int n = 0;
    // The length comes back in n and the buffer is the caller's to free. The string is built with
    // n because the values contain zero bytes.
    unsigned char* bytes = m.Cierra_Retornando_Ptr(n);
    EXPECT_EQ(Hex(std::string((char*)bytes, n)), esperado[i]);
    delete[] bytes;
    std::string p = d.file("v.bin");
    {
      // The path is reused, so opening must drop the previous case's bytes: the 300-character
      // string leaves 303, the time after it only 28. The inner scope closes the file before it is
      // read back.
      TFicheroQRB f(p.c_str(), mfEscritura | mfBinario);
      cases[i].write(f);
    }
    EXPECT_EQ(Hex(varno_test::ReadFile(p)), esperado[i]);
  }
}

}  // namespace
