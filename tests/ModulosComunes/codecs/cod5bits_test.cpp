/*
 * Checks the five-bit text code with fixed examples and by reading codes back. Decodifica is a
 * separate decoder built on the alphabet below, so an encoder mistake is not mirrored by the
 * check. Bytes are coded in groups of five with zero padding, whereas integers are written with a
 * requested number of digits and hexadecimal texts are turned into the same alphabet.
 */
#include "ModulosComunes/codecs/cod5bits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// The index is the digit's value, from W = 0 to V = 31. The characters 0, 1, L and O are absent;
// W, X, Y and Z stand in their places.
const char alfabeto[] = "WX23456789ABCDEFGHIJKYMNZPQRSTUV";

// Reads a code back into bytes (the encoder's zero padding included).
std::string Decodifica(const char* code) {
  std::string bytes;
  size_t n = std::strlen(code);
  EXPECT_EQ(n % 8, 0u) << code;
  for (size_t g = 0; g + 8 <= n; g += 8) {
    unsigned long long v = 0;
    for (size_t i = 0; i < 8; i++) {
      const char* c = std::strchr(alfabeto, code[g + i]);
      // strchr also matches the terminating zero, so finding a pointer is not enough and the
      // character itself is tested.
      EXPECT_TRUE(c && code[g + i]) << "character " << code[g + i];
      // Eight characters of five bits give 40 bits, which the loop below cuts into five bytes from
      // the top.
      v = v << 5 | (unsigned long long)(c ? c - alfabeto : 0);
    }
    for (int k = 4; k >= 0; k--) bytes += (char)(v >> (8 * k) & 0xFF);
  }
  return bytes;
}

TEST(Cod5, BytesToCode) {
  struct Case {
    const char* bytes;
    int length;
    const char* code;
  };
  const Case cases[] = {
      {"Hello", -1, "9XIMZR3F"},
      {"abcde", -1, "C5H66P35"},  // five bytes: no padding
      {"\0\0\0\0\0", 5, "WWWWWWWW"},
      {"\xff\xff\xff\xff\xff", 5, "VVVVVVVV"},
      {"Hello world", 5, "9XIMZR3F"},
      {"", -1, ""},
      {nullptr, -1, ""},
  };
  for (const Case& c : cases) {
    // The old content must vanish, even for empty or null input: this encoder replaces the text
    // and does not append.
    DString code("old");
    EXPECT_TRUE(String_to_Cod5Str(c.bytes, code, c.length));
    EXPECT_STREQ(code.c_str(), c.code) << (c.bytes ? c.bytes : "null");
  }

  DString code;
  String_to_Cod5Str("abc", code, -1);
  ASSERT_EQ(code.strlen(), 8);
  EXPECT_STREQ(code.c_str() + 5, "WWW");  // the zero padding reads as the character for 0
  String_to_Cod5Str("abcdef", code, -1);
  EXPECT_EQ(code.strlen(), 16);
}

TEST(Cod5, CodesReadBackToTheBytes) {
  std::mt19937 g(7);
  std::string todos;
  for (int b = 0; b < 256; b++) todos += (char)b;
  std::string muestras[] = {todos, "Hello", "x", std::string(9, '\0')};
  for (int len = 1; len <= 23; len++) {
    std::string s;
    for (int i = 0; i < len; i++) s += (char)(g() & 0xFF);
    DString code;
    String_to_Cod5Str(s.data(), code, len);
    // Length rounds up to whole groups: 5 bytes give 8 characters, 6 give 16.
    EXPECT_EQ(code.strlen(), 8 * ((len + 4) / 5)) << len;
    std::string back = Decodifica(code.c_str());
    EXPECT_EQ(back, s + std::string(back.size() - s.size(), '\0')) << len;
  }
  for (const std::string& m : muestras) {
    DString code;
    String_to_Cod5Str(m.data(), code, (int)m.size());
    std::string back = Decodifica(code.c_str());
    ASSERT_GE(back.size(), m.size());
    EXPECT_EQ(back, m + std::string(back.size() - m.size(), '\0'));
    // The answer -1 means that none of the four characters missing from the alphabet turned up.
    EXPECT_EQ(code.strchrs(0, "01LO"), -1);
  }
}

TEST(Cod5, IntegersAndHexTexts) {
  struct Case {
    int value, digits;
    const char* code;
  };
  // Digits are filled from the lowest five bits up. For -1 in 7 digits, six digits use 30 of the
  // 32 bits and the top one gets the last two, so it is 3. With 0 digits the code is as long as
  // the value needs, which for zero is empty.
  const Case cases[] = {
      {0, 1, "W"},        {31, 2, "WV"},         {32, 2, "XW"},
      {21, 1, "Y"},       {24, 1, "Z"},          {1 << 20, 4, "WWWW"},  // higher digits dropped
      {5, 0, "5"},        {0, 0, ""},            {-1, 7, "3VVVVVV"},
      {1, 10, "WWWWWWWWWX"},
  };
  for (const Case& c : cases) {
    DString code("old");
    Int2Cod5(c.value, c.digits, code);
    EXPECT_STREQ(code.c_str(), c.code) << c.value << " in " << c.digits;
  }

  DString code, esperado;
  Hex2Cod5(DString("48656C6C6F"), code);
  EXPECT_STREQ(code.c_str(), "9XIMZR3F");
  Hex2Cod5(DString("48656c6c6f"), code);
  EXPECT_STREQ(code.c_str(), "9XIMZR3F");
  Hex2Cod5(DString("abc"), code);  // padded to abc00
  // Five hexadecimal digits are 20 bits, so the expected code has four characters.
  Int2Cod5(0xabc00, 4, esperado);
  EXPECT_STREQ(code.c_str(), esperado.c_str());
  Hex2Cod5(DString(), code);
  EXPECT_STREQ(code.c_str(), "");
}

}  // namespace
