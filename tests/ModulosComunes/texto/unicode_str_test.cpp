/*
 * Checks that DUString turns bytes of a given codepage into UTF-16 units, keeps to its capacity,
 * and puts right-to-left text in display order. Results are compared unit by unit through
 * Unidades_Str, so a character outside the basic plane appears as two surrogates. The reversing
 * methods change the string in place, so later checks build on earlier calls.
 */
#include "ModulosComunes/texto/unicode_str.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<uint32_t> Unidades_Str(const DUString& u) {
  return std::vector<uint32_t>(u.c_str(), u.c_str() + u.strlen());
}

TEST(DUString, BuildsFromCodepages) {
  DUString utf8("a\xC3\xB1\xF0\x9F\x98\x80", -1, 65001);
  EXPECT_EQ(Unidades_Str(utf8), (std::vector<uint32_t>{'a', 0xF1, 0xD83D, 0xDE00}));
  // 7 is the input's length in bytes (1 + 2 + 4), not the 4 units it decodes to.
  EXPECT_EQ(utf8.Capacidad(), 7 + 20);
  uint16_t u16[8];
  utf8.to_UTF16(u16);
  EXPECT_EQ(u16[2], 0xD83D);
  EXPECT_EQ(u16[4], 0);
  DUString latin("\xE9x", 1, 1252);  // only the first byte
  EXPECT_EQ(Unidades_Str(latin), (std::vector<uint32_t>{0xE9}));
  DUString defecto("\xC3\xA9", -1, 0);  // 0: the program default, UTF-8
  EXPECT_EQ(Unidades_Str(defecto), (std::vector<uint32_t>{0xE9}));

  DUString corta(4);
  corta = "abcdef";
  EXPECT_EQ(Unidades_Str(corta), (std::vector<uint32_t>{'a', 'b', 'c'})) << "capacity - 1 characters";
  EXPECT_EQ(DUString::wcslen(L"xyz"), 3);
  EXPECT_EQ(DUString::wcslen(nullptr), 0);
  EXPECT_EQ(DUString().strlen(), 0);
  EXPECT_EQ(corta.IndexOf(L'b'), 1);
  // The search starts at index 2, past the only b.
  EXPECT_EQ(corta.IndexOf(L'b', 2), -1);
  DUString copia(corta);
  EXPECT_EQ(Unidades_Str(copia), Unidades_Str(corta));
}

TEST(DUString, DisplayOrderOfRightToLeftText) {
  // shin, lamed, vav, mem, space, 1, 2, 3
  DUString heb("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 123", -1, 65001);
  heb.ReverseFrase();
  // The letters are reversed, but the digits still read 1, 2, 3.
  EXPECT_EQ(Unidades_Str(heb), (std::vector<uint32_t>{' ', '1', '2', '3', 0x5DD, 0x5D5, 0x5DC, 0x5E9}));

  // Latin words keep their order; the spaces belong to the runs around them.
  DUString mezcla("ab \xD7\x90\xD7\x91 cd", -1, 65001);
  mezcla.ReverseFrase();
  EXPECT_EQ(Unidades_Str(mezcla), (std::vector<uint32_t>{' ', 'c', 'd', 0x5D1, 0x5D0, 'a', 'b', ' '}));

  DUString parte("xy\xD7\x90\xD7\x91", -1, 65001);
  parte.ReverseFrase(2, -1);
  EXPECT_EQ(Unidades_Str(parte), (std::vector<uint32_t>{'x', 'y', 0x5D1, 0x5D0}));
  // Both ends are included, so 0 and 1 swap x and y.
  parte.Reverse(0, 1);
  EXPECT_EQ(Unidades_Str(parte), (std::vector<uint32_t>{'y', 'x', 0x5D1, 0x5D0}));
}

}  // namespace
