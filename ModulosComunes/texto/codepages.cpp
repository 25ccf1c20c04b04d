/*
 * Converts text between 8-bit codepages, UTF-8 and UTF-16 units, and applies letter rules (case,
 * accent removal, Arabic joining forms) to characters and whole strings. Table files are read into
 * TCodePageVarno objects, which get a sorted reverse map and ready UTF-8 forms before they are
 * published in a list that only grows. Loading takes a mutex; lookups rely on atomics instead.
 * Without a table, 65001 goes through the UTF-8 coder, other numbers are taken byte for byte, and
 * the letter rules are the built-in ones.
 */
#include "ModulosComunes/texto/codepages.h"

#include "ModulosComunes/texto/DGstring.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <dirent.h>
#include <string>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Created during static initialisation, so a static constructor that runs earlier finds it null;
// the free functions cope with that through ConversorActual.
TCodePageHelper* CodePageHelper = new TCodePageHelper;

namespace {

const int kUTF8 = 65001;
// LeeTabla compares this with its terminator included: the file holds a 16-bit length, these
// characters and a zero byte.
const char kMagia[] = "Varnoxis-codepage table file";

// ---------------------------------------------------------------------------------------
// Arabic letters and their presentation forms (Arabic Presentation Forms-B): each letter
// U+0621..U+064A has its forms in a row starting at the isolated one, in the order
// isolated, final, initial, medial; 0 for the code points between U+063A and U+0641.
const uint16_t kFormaAislada[0x64B - 0x621] = {
    0xFE80, 0xFE81, 0xFE83, 0xFE85, 0xFE87, 0xFE89, 0xFE8D, 0xFE8F, 0xFE93, 0xFE95, 0xFE99,
    0xFE9D, 0xFEA1, 0xFEA5, 0xFEA9, 0xFEAB, 0xFEAD, 0xFEAF, 0xFEB1, 0xFEB5, 0xFEB9, 0xFEBD,
    0xFEC1, 0xFEC5, 0xFEC9, 0xFECD, 0,      0,      0,      0,      0,      0,      0xFED1,
    0xFED5, 0xFED9, 0xFEDD, 0xFEE1, 0xFEE5, 0xFEE9, 0xFEED, 0xFEEF, 0xFEF1};

// Number of forms a letter has (1 hamza, 2 joins to the preceding letter only, 4 both).
int NumFormas(int letra) {
  if (letra == 0x621) return 1;
  // The last letter has no following entry to subtract, so its count is given outright.
  if (letra == 0x64A) return 4;
  int i = letra - 0x621;
  int sig = i + 1;
  while (kFormaAislada[sig] == 0) sig++;
  // Rows of forms are contiguous, so the distance to the next used entry is the number of forms.
  // U+0627 gives 0xFE8F - 0xFE8D = 2; U+063A skips the gap of zeros and gives 0xFED1 - 0xFECD = 4.
  return kFormaAislada[sig] - kFormaAislada[i];
}

bool EsLetraArabe(uint32_t u) {
  // The range test comes first because it keeps the index inside the table; the zero test then
  // drops the gap.
  return u >= 0x621 && u <= 0x64A && kFormaAislada[u - 0x621] != 0;
}

// Letters that join on both sides.
bool EnConjunto1(uint32_t u) {
  // Asked about neighbours: a letter of this set joins the current one from either side.
  switch (u) {
    case 0x62C: case 0x62D: case 0x62E: case 0x647: case 0x639: case 0x63A: case 0x641:
    case 0x642: case 0x62B: case 0x635: case 0x636: case 0x637: case 0x643: case 0x645:
    case 0x646: case 0x62A: case 0x644: case 0x628: case 0x64A: case 0x633: case 0x634:
    case 0x638:
      return true;
  }
  return false;
}

// Letters that join only to the preceding letter.
bool EnConjunto2(uint32_t u) {
  // These count only as a following neighbour; none of them gives the letter after it a joined
  // form.
  switch (u) {
    case 0x627: case 0x623: case 0x625: case 0x622: case 0x62F: case 0x630: case 0x631:
    case 0x632: case 0x648: case 0x624: case 0x629: case 0x649:
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// UTF-8 decoding of one character. Overlong forms, encoded surrogates and values above
// U+10FFFF are invalid. An invalid sequence gives U+FFFD and consumes the lead alone, except
// a three-byte sequence whose second continuation byte is bad, which consumes two.
inline int DecodificaUTF8(const unsigned char* p, int n, uint32_t& c) {
  // Needs n of at least 1, since the lead is read unchecked. The answer is at least 1 too, so a
  // loop that advances by it always ends.
  unsigned b = p[0];
  if (b < 0x80) {
    c = b;
    return 1;
  }
  c = 0xFFFD;
  if (b < 0xC2) return 1;  // continuation byte, or lead of an overlong two-byte form
  if (b < 0xE0) {
    if (n < 2 || (p[1] & 0xC0) != 0x80) return 1;
    c = ((b & 0x1F) << 6) | (p[1] & 0x3F);
    return 2;
  }
  if (b < 0xF0) {
    // The second byte has a narrower range after two leads: below 0xA0 after 0xE0 the form is
    // overlong, and above 0x9F after 0xED it is a surrogate. ED A0 80 therefore gives three
    // U+FFFD, one for each byte.
    unsigned lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
    if (n < 3 || p[1] < lo || p[1] > hi) return 1;
    if ((p[2] & 0xC0) != 0x80) return 2;
    // E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
    c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    return 3;
  }
  if (b < 0xF5) {
    // The same narrowing for four bytes: below 0x90 after 0xF0 is overlong, above 0x8F after 0xF4
    // passes U+10FFFF.
    unsigned lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
    if (n < 4 || p[1] < lo || p[1] > hi || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
      return 1;
    c = ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    return 4;
  }
  return 1;
}

inline bool SoloASCII8(const unsigned char* p) {
  uint64_t v;
  // Copied rather than read through a cast pointer, because p may have any alignment. The mask
  // tests the top bit of each byte, so byte order does not matter.
  std::memcpy(&v, p, 8);
  return (v & 0x8080808080808080ULL) == 0;
}

// UTF-8 to UTF-16 units. Without output: the units the text gives. With output: the units
// written, or 0 when they do not fit (the output then holds what fitted, terminated).
int DecodificaTextoUTF8(const unsigned char* s, int len, wchar_t* out, int size) {
  int i = 0, k = 0;
  // Measuring only. The count leaves out the terminator, so a caller that wants one has to
  // allocate room for it.
  if (!out || size <= 0) {
    while (i < len) {
      if (s[i] < 0x80) {
        i++;
        k++;
        continue;
      }
      uint32_t c;
      i += DecodificaUTF8(s + i, len - i, c);
      k += c >= 0x10000 ? 2 : 1;
    }
    return k;
  }
  int lento_hasta = 0;  // eight bytes that were not all ASCII go one by one
  while (i < len) {
    if (i >= lento_hasta && len - i >= 8 && size - k >= 8) {
      if (SoloASCII8(s + i)) {
        for (int j = 0; j < 8; j++) out[k + j] = s[i + j];
        i += 8;
        k += 8;
        continue;
      }
      lento_hasta = i + 8;
    }
    uint32_t c = s[i];
    int usados = c < 0x80 ? 1 : DecodificaUTF8(s + i, len - i, c);
    if (c >= 0x10000) {
      if (size - k < 2) break;
      // Output is UTF-16 even where wchar_t has 32 bits. U+1F600 leaves 0xF600, whose upper part
      // 0x3D gives 0xD83D and whose lower part 0x200 gives 0xDE00.
      c -= 0x10000;
      out[k++] = static_cast<wchar_t>(0xD800 + (c >> 10));
      out[k++] = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
      if (k >= size) break;
      out[k++] = static_cast<wchar_t>(c);
    }
    i += usados;
  }
  if (i < len) {  // did not fit
    out[std::min(k, size - 1)] = 0;
    return 0;
  }
  // Text that fills the output exactly is a success but gets no terminator, so the caller must go
  // by the count or leave a spare unit.
  if (k < size) out[k] = 0;
  return k;
}

// Code point of the unit at w[i], the number of units it takes in used; -1 for a unit that
// cannot be encoded (a surrogate without its partner, a value beyond U+10FFFF).
inline int32_t CodigoDeUnidades(const wchar_t* w, int i, int count, int& used) {
  // The cast turns a negative unit into a huge number, which the last range test refuses.
  uint32_t u = static_cast<uint32_t>(w[i]);
  used = 1;
  if (u >= 0xD800 && u <= 0xDBFF) {
    if (i + 1 < count) {
      uint32_t v = static_cast<uint32_t>(w[i + 1]);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        used = 2;
        // The reverse of the split in the decoder: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
        // U+1F600.
        return static_cast<int32_t>(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
      }
    }
    return -1;
  }
  // A single unit between U+10000 and U+10FFFF passes, so with a 32-bit wchar_t both surrogate
  // pairs and whole code points are understood.
  if ((u >= 0xDC00 && u <= 0xDFFF) || u > 0x10FFFF) return -1;
  return static_cast<int32_t>(u);
}

inline int BytesUTF8(uint32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// One unit that is not ASCII, written without a room check (the caller made sure of four
// bytes); answers the units it took.
inline int CodificaUnidad(const wchar_t* w, int i, int count, unsigned char* o, int& n) {
  uint32_t u = static_cast<uint32_t>(w[i]);
  if (u < 0x800) {
    o[n] = static_cast<unsigned char>(0xC0 | (u >> 6));
    o[n + 1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    n += 2;
    return 1;
  }
  // What is left after this test is a surrogate or a unit above 0xFFFF, and only those need the
  // reader that looks at the next unit.
  if (u < 0xD800 || (u >= 0xE000 && u < 0x10000)) {
    o[n] = static_cast<unsigned char>(0xE0 | (u >> 12));
    o[n + 1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
    o[n + 2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    n += 3;
    return 1;
  }
  int used;
  int32_t c = CodigoDeUnidades(w, i, count, used);
  // One byte for a unit that cannot be encoded, the same that the measuring loop and the room
  // check count for it. The three must agree or the measured size would be wrong.
  if (c < 0)
    o[n++] = '?';
  else
    n += TCodePageHelper::PutChar(static_cast<uint32_t>(c), reinterpret_cast<char*>(o + n));
  return used;
}

#if defined(__SSE2__) && __WCHAR_MAX__ > 0xFFFF
// Of eight units, a bit for each that is ASCII (bit k for unit k).
inline unsigned BitsASCII8(const wchar_t* w, __m128i& a, __m128i& b) {
  // A unit is ASCII when every bit above the low seven is clear. Each comparison fills such a lane
  // with ones, and movemask collects the top bit of each lane, four units per register.
  const __m128i altos = _mm_set1_epi32(~0x7F), cero = _mm_setzero_si128();
  a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
  b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 4));
  unsigned ba = (unsigned)_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(a, altos), cero)));
  unsigned bb = (unsigned)_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(b, altos), cero)));
  return ba | bb << 4;
}
#endif

// UTF-16 units to UTF-8. Without output: the bytes needed. With output: the bytes written,
// or 0 when they do not fit (whole characters only, terminated).
int CodificaTextoUTF8(const wchar_t* w, int count, char* out, int size) {
  int n = 0;
  if (!out || size <= 0) {
    // Measuring follows the same classes as the writing code below, without the terminator: 'a'
    // followed by U+20AC gives 1 + 3 = 4.
    for (int i = 0; i < count;) {
      uint32_t u = static_cast<uint32_t>(w[i]);
      if (u < 0x80) {
        n++;
        i++;
      } else if (u < 0x800) {
        n += 2;
        i++;
      } else if (u < 0xD800 || (u >= 0xE000 && u < 0x10000)) {
        n += 3;
        i++;
      } else {
        int used;
        int32_t c = CodigoDeUnidades(w, i, count, used);
        n += c < 0 ? 1 : BytesUTF8(static_cast<uint32_t>(c));
        i += used;
      }
    }
    return n;
  }
  unsigned char* o = reinterpret_cast<unsigned char*>(out);
  int i = 0;
  // While eight units surely fit (four bytes each at most), no room is checked: ASCII goes
  // eight units at a time up to the first unit that is not, which is written on its own.
  while (count - i >= 8 && size - n >= 32) {
#if defined(__SSE2__) && __WCHAR_MAX__ > 0xFFFF
    __m128i a, b;
    unsigned bits = BitsASCII8(w + i, a, b);
    // Eight bytes are stored even when only the first few units are ASCII. The loop condition
    // leaves room for them, and those past the ASCII run are not counted in n, so later output
    // overwrites them.
    __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_setzero_si128());
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o + n), bytes);
    if (bits == 0xFF) {
      i += 8;
      n += 8;
      continue;
    }
    // The lowest clear bit marks the first unit that is not ASCII. For 'a', 'b', U+20AC the low
    // bits are 011, so k is 2: two bytes are kept and CodificaUnidad writes the third unit. As
    // bits is not 0xFF here, k is at most 7 and w[i] stays within count.
    int k = __builtin_ctz(~bits);
    i += k;
    n += k;
#else
    if (static_cast<uint32_t>(w[i]) < 0x80) {
      o[n++] = static_cast<unsigned char>(w[i++]);
      continue;
    }
#endif
    i += CodificaUnidad(w, i, count, o, n);
  }
  // The rest unit by unit, each checked for room.
  while (i < count) {
    uint32_t u = static_cast<uint32_t>(w[i]);
    if (u < 0x80) {
      if (n >= size) break;
      o[n++] = static_cast<unsigned char>(u);
      i++;
      continue;
    }
    int used;
    int32_t c = CodigoDeUnidades(w, i, count, used);
    int b = c < 0 ? 1 : BytesUTF8(static_cast<uint32_t>(c));
    // Stopping before a character that lacks room leaves i below count, which is how the failure
    // is recognised after the loop.
    if (size - n < b) break;
    i += CodificaUnidad(w, i, count, o, n);
  }
  if (i < count) {  // did not fit
    out[std::min(n, size - 1)] = 0;
    return 0;
  }
  // An exact fit succeeds without a terminator, as in the decoder: "abc" into three bytes answers
  // 3, into two bytes 0.
  if (n < size) out[n] = 0;
  return n;
}

// ---------------------------------------------------------------------------------------
// Built-in single-byte rules.
struct TReglasInternas {
  uint8_t simplifica[4][256];  // 1252, 1254, 1255, 1256
  uint8_t guion[4][256];

  TReglasInternas() {
    for (int t = 0; t < 4; t++)
      for (int b = 0; b < 256; b++) {
        // Starting point for bytes that no later rule names: the plain rule leaves them alone, the
        // dash rule turns those from 128 up into '-'.
        simplifica[t][b] = static_cast<uint8_t>(b);
        guion[t][b] = static_cast<uint8_t>(b < 128 ? b : '-');
      }
    struct Rango {
      int desde, hasta;
      char letra;
    };
    const Rango r1252[] = {
        {0x8A, 0x8A, 'S'}, {0x8C, 0x8C, 'O'}, {0x8E, 0x8E, 'Z'}, {0x9A, 0x9A, 's'},
        {0x9C, 0x9C, 'o'}, {0x9E, 0x9E, 'z'}, {0x9F, 0x9F, 'Y'}, {0xC0, 0xC6, 'A'},
        {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'}, {0xCC, 0xCF, 'I'}, {0xD0, 0xD0, 'D'},
        {0xD1, 0xD1, 'N'}, {0xD2, 0xD6, 'O'}, {0xD8, 0xD8, 'O'}, {0xD9, 0xDC, 'U'},
        {0xDD, 0xDE, 'Y'}, {0xDF, 0xDF, 's'}, {0xE0, 0xE6, 'a'}, {0xE7, 0xE7, 'c'},
        {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'}, {0xF0, 0xF0, 'd'}, {0xF1, 0xF1, 'n'},
        {0xF2, 0xF6, 'o'}, {0xF8, 0xF8, 'o'}, {0xF9, 0xFC, 'u'}, {0xFD, 0xFF, 'y'}};
    // 1254 shares most of its letters with 1252, so both tables take this list and the next loop
    // corrects the bytes that differ. 0xDE is 'Y' here and becomes 'S' for 1254 afterwards, so the
    // order of the two loops matters.
    for (int t = 0; t < 2; t++)
      for (const Rango& r : r1252)
        for (int b = r.desde; b <= r.hasta; b++) Pon(t, b, r.letra);
    // Turkish letters of 1254; its 0xDF is no letter to simplify.
    const Rango r1254[] = {{0xD0, 0xD0, 'G'}, {0xDD, 0xDD, 'I'}, {0xDE, 0xDE, 'S'},
                           {0xF0, 0xF0, 'g'}, {0xFD, 0xFD, 'i'}, {0xFE, 0xFE, 's'}};
    for (const Rango& r : r1254) Pon(1, r.desde, r.letra);
    simplifica[1][0xDF] = 0xDF;
    guion[1][0xDF] = '-';
    // Hebrew vowel points vanish; final letter forms too, except with the dash rule.
    for (int b = 0xC0; b <= 0xD8; b++)
      if (b != 0xCA) simplifica[2][b] = guion[2][b] = ' ';
    for (int b : {0xEA, 0xED, 0xEF, 0xF3, 0xF5}) simplifica[2][b] = ' ';
    // Only the plain rule blanks these signs. The dash rule keeps them, since its starting values
    // leave bytes below 128 as they are.
    for (int t = 0; t < 4; t++)
      for (int b : {'\'', '-', '_'}) simplifica[t][b] = ' ';
  }
  void Pon(int t, int b, char letra) {
    simplifica[t][b] = guion[t][b] = static_cast<uint8_t>(letra);
  }
};

const TReglasInternas& Reglas() {
  // Built on the first call, so a call from another static constructor finds it filled; the
  // language lets only one thread build it while others wait.
  static const TReglasInternas reglas;
  return reglas;
}

int IndiceReglas(int cp) {
  switch (cp) {
    case 1254: return 1;
    case 1255: return 2;
    case 1256: return 3;
  }
  // Any other codepage, known or not, shares the 1252 rules.
  return 0;
}

unsigned char MayusculaInterna(unsigned char b, int cp) {
  // For these codepages all bytes come back as they are, ASCII letters included. For the rest the
  // result for bytes from 128 up depends on the C locale of the process.
  if (cp == 1254 || cp == 1255 || cp == 1256) return b;
  return static_cast<unsigned char>(::toupper(b));
}

unsigned char MinusculaInterna(unsigned char b, int cp) {
  // 1255 is not in this list, unlike in MayusculaInterna, so its bytes do go through tolower.
  if (cp == 1254 || cp == 1256) return b;
  return static_cast<unsigned char>(::tolower(b));
}

unsigned char SimplificaInterna(unsigned char b, int cp, bool dash) {
  const TReglasInternas& r = Reglas();
  int t = IndiceReglas(cp);
  return dash ? r.guion[t][b] : r.simplifica[t][b];
}

// ---------------------------------------------------------------------------------------
// Little-endian reading of a table file.
struct TLector {
  FILE* f;
  bool ok = true;
  bool Lee(void* p, size_t n) {
    // Once a read fails, ok stays false and later calls do not touch the file, so LeeTabla can
    // read several fields in a row and test ok once.
    ok = ok && std::fread(p, 1, n, f) == n;
    return ok;
  }
  int32_t Int32() {
    unsigned char b[4] = {};
    Lee(b, 4);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  uint16_t Uint16() {
    unsigned char b[2] = {};
    Lee(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }
};

bool LeeTabla(FILE* f, TCodePageVarno& t) {
  TLector l{f};
  uint16_t n = l.Uint16();
  char magia[sizeof kMagia + 1] = {};
  // The length is compared before it serves as the size of the read, which keeps the read inside
  // magia.
  if (!l.ok || n != sizeof kMagia - 1 || !l.Lee(magia, n + 1u) || std::memcmp(magia, kMagia, n + 1u))
    return false;
  int32_t version = l.Int32();
  if (version != 1 && version != 2) return false;
  t.codepage = l.Int32();
  int32_t inicio = l.Int32(), tam = l.Int32();
  if (!l.ok || inicio != 128 || tam != 128) return false;
  t.planos = version == 2 ? l.Int32() : 1;
  // The limit has to be checked before the values are read, because the loop below relies on
  // planos to stay inside mapa.
  if (!l.ok || t.planos < 1 || t.planos > TCodePageVarno::MaxPlanos) return false;
  // A plane has 128 entries, for bytes 0x80 to 0xFF, and one more value follows the last plane: 5
  // planes make 641 values. Version 1 stores them in 32 bits, version 2 in 16.
  int valores = t.planos * 128 + 1;
  for (int i = 0; i < valores; i++) t.mapa[i] = version == 1 ? l.Int32() : l.Uint16();
  if (version == 2) {
    l.Lee(t.simplifica, 256);
    l.Lee(t.simplifica_guion, 256);
    l.Lee(t.mayusculas, 256);
    l.Lee(t.minusculas, 256);
  } else {
    // Byte rules of version 1 tables come from the built-in rules of their codepage.
    for (int b = 0; b < 256; b++) {
      unsigned char c = static_cast<unsigned char>(b);
      t.simplifica[b] = SimplificaInterna(c, t.codepage, false);
      t.simplifica_guion[b] = SimplificaInterna(c, t.codepage, true);
      t.mayusculas[b] = MayusculaInterna(c, t.codepage);
      t.minusculas[b] = MinusculaInterna(c, t.codepage);
    }
  }
  // A file cut short among the values or byte tables is refused only here, when t is already
  // partly filled; after a false answer its contents must not be used.
  return l.ok;
}

uint64_t EmpaquetaCache(int cp, int indice) {
  // Codepage in the high half, index in the low half: 1252 with index 3 gives 0x000004E400000003.
  // The casts to unsigned keep an index of -1 from spreading ones over the codepage.
  return static_cast<uint64_t>(static_cast<uint32_t>(cp)) << 32 | static_cast<uint32_t>(indice);
}

}  // namespace

// =======================================================================================
void TCodePageVarno::ConstruyeInverso() {
  inverso.clear();
  int n = planos * 128 + 1;
  // Codes below 128 are left out because UTF16_to_char8 writes ASCII without asking the table. The
  // remainder drops the plane, so all forms of a letter lead back to one byte: entries 2 and 130
  // both give 0x82.
  for (int j = 0; j < n; j++)
    if (mapa[j] >= 128)
      inverso.emplace_back(static_cast<uint32_t>(mapa[j]), static_cast<uint8_t>(0x80 | (j % 128)));
  // A stable sort keeps the entries of one code in map order; the last one answers.
  std::stable_sort(inverso.begin(), inverso.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Keeps the last entry of each run of equal codes, so that ByteDe's search has a single answer
  // for a code.
  std::vector<std::pair<uint32_t, uint8_t>> unicos;
  for (size_t i = 0; i < inverso.size(); i++)
    if (i + 1 == inverso.size() || inverso[i + 1].first != inverso[i].first)
      unicos.push_back(inverso[i]);
  inverso.swap(unicos);
  // From five planes on, a byte may convert differently according to its neighbours, so no fixed
  // UTF-8 form per byte can stand for it.
  utf8_valido = planos < 5 && utf8.Construye(mapa);
}

// Prepares the UTF-8 form of each of the 256 bytes. codigos holds the codes of bytes 0x80 to 0xFF;
// null makes each byte its own code, as in ISO-8859-1. After a false answer the forms are
// incomplete, and BytesUTF8De does not hand them out.
bool TBytesUTF8::Construye(const int32_t* codigos) {
  expande = true;
  for (int b = 0; b < 256; b++) {
    uint32_t c = b < 0x80 || !codigos ? static_cast<uint32_t>(b) : static_cast<uint32_t>(codigos[b - 0x80]);
    // A zero from a nonzero byte would end the text early, and a surrogate has no UTF-8 form of
    // its own, so such a table gets no ready forms.
    if ((b && c == 0) || (c >= 0xD800 && c <= 0xDFFF)) return false;
    // The encoder's rules: beyond U+10FFFF a '?'.
    n[b] = static_cast<uint8_t>(c > 0x10FFFF ? 1 : BytesUTF8(c));
    // Forms are aligned to the end of their four bytes: one of two bytes fills positions 2 and 3.
    // That is why a lone '?' goes to position 3.
    if (c > 0x10FFFF)
      forma[b][3] = '?';
    else
      TCodePageHelper::PutChar(c, reinterpret_cast<char*>(forma[b] + 4 - n[b]));
    // expande survives only if each byte from 0x80 up takes at least two bytes in UTF-8.
    if (b >= 0x80 && n[b] < 2) expande = false;
  }
  return true;
}

unsigned char TCodePageVarno::ByteDe(uint32_t code) const {
  // Binary search over the pairs that ConstruyeInverso sorted, so it must have run first. A code
  // the table lacks gives '?'.
  auto it = std::lower_bound(inverso.begin(), inverso.end(), code,
                             [](const auto& e, uint32_t c) { return e.first < c; });
  return it != inverso.end() && it->first == code ? it->second : '?';
}

// =======================================================================================
TCodePageHelper::TCodePageHelper() : cache_(EmpaquetaCache(-1, -1)) {}

TCodePageHelper::~TCodePageHelper() {
  for (int i = 0; i < kMaxTablas; i++) delete tablas_[i].load(std::memory_order_relaxed);
}

std::string TCodePageHelper::CarpetaDatos() {
  const char* env = std::getenv("VARNOXIS_DATA_DIR");
  // A variable that is set but empty counts as unset.
  if (env && *env) return env;
  char exe[4096];
  // readlink writes no terminator; the byte held back here leaves room for the one added below.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "data";
  exe[n] = 0;
  std::string s(exe);
  size_t barra = s.rfind('/');
  // A program at /opt/x/prog gives /opt/x/data.
  return (barra == std::string::npos ? std::string(".") : s.substr(0, barra)) + "/data";
}

std::string TCodePageHelper::CarpetaCodepages() const {
  // Until Init has stored a folder, the default one is worked out on each call, so a codepage can
  // be opened by number without Init.
  return (carpeta_.empty() ? CarpetaDatos() : carpeta_) + "/codepages";
}

int TCodePageHelper::Init(const char* carpeta_programa) {
  // Held for the whole load. The files are opened through AbreCodepage_, which takes no lock
  // itself, because a thread must not lock a std::mutex it already holds.
  std::lock_guard<std::mutex> guarda(escritura_);
  carpeta_ = carpeta_programa && *carpeta_programa ? carpeta_programa : CarpetaDatos();
  std::string carpeta = CarpetaCodepages();
  DIR* d = opendir(carpeta.c_str());
  if (!d) return 0;
  std::vector<std::string> nombres;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    // "codepage" and ".dat" take 12 characters, so a longer name has at least one character
    // between them.
    if (n.size() > 12 && n.compare(0, 8, "codepage") == 0 && n.compare(n.size() - 4, 4, ".dat") == 0)
      nombres.push_back(n);
  }
  closedir(d);
  // readdir promises no order. Sorting makes the result repeatable when two files carry the same
  // codepage, since the first one loaded wins.
  std::sort(nombres.begin(), nombres.end());
  int cargadas = 0;
  for (const std::string& n : nombres)
    if (AbreCodepage_((carpeta + "/" + n).c_str())) cargadas++;
  // Counts files that were read correctly, so a repeated codepage counts again although its table
  // was not added.
  return cargadas;
}

bool TCodePageHelper::AbreCodepage(const char* fichero) {
  std::lock_guard<std::mutex> guarda(escritura_);
  return AbreCodepage_(fichero);
}

bool TCodePageHelper::AbreCodepage_(const char* fichero) {
  FILE* f = fichero ? std::fopen(fichero, "rb") : nullptr;
  if (!f) return false;
  // The new table is read apart and joins the list only when whole, so the built-in rules
  // (not the half-read table) answer for a version 1 file's byte tables.
  auto t = std::make_unique<TCodePageVarno>();
  bool ok = LeeTabla(f, *t);
  std::fclose(f);
  if (!ok) return false;
  // Has to come before publication: readers use the reverse map and the UTF-8 forms without a
  // lock, so nothing in the table may change afterwards.
  t->ConstruyeInverso();
  const int n = num_tablas_.load(std::memory_order_relaxed);
  // The table already listed stays, since other threads may be using it. The new copy is freed
  // with t, and the call still answers true because the codepage is available.
  for (int i = 0; i < n; i++)
    if (tablas_[i].load(std::memory_order_relaxed)->codepage == t->codepage) return true;
  if (n >= kMaxTablas) return false;
  // The table whole first, then its slot, then the count: a reader that sees either sees it all.
  tablas_[n].store(t.release(), std::memory_order_release);
  num_tablas_.store(n + 1, std::memory_order_release);
  // The remembered lookup may be a -1 for the very codepage just added, so it is forgotten.
  cache_.store(EmpaquetaCache(-1, -1));
  return true;
}

bool TCodePageHelper::AbreCodepage(int codepage) {
  // This first look takes no lock. If two threads get past it for the same codepage, AbreCodepage_
  // finds the repeat while holding the mutex.
  if (CodepagePropio(codepage) >= 0) return true;
  std::lock_guard<std::mutex> guarda(escritura_);
  std::string f = CarpetaCodepages() + "/codepage" + std::to_string(codepage) + ".dat";
  if (access(f.c_str(), R_OK) != 0) return false;
  return AbreCodepage_(f.c_str());
}

int TCodePageHelper::CodepagePropio(int cp) const {
  // 0 and 1 share the table, and the remembered lookup, of 1252.
  if (cp == 0 || cp == 1) cp = 1252;
  uint64_t c = cache_.load(std::memory_order_relaxed);
  // Codepage and index travel in one atomic word, so a reader cannot pair the codepage of one
  // lookup with the index of another. A remembered -1 answers as well, which spares the scan for a
  // codepage without a table.
  if (static_cast<int32_t>(c >> 32) == cp) return static_cast<int32_t>(c & 0xFFFFFFFFu);
  int indice = -1;
  const int n = NumTablas();
  for (int i = 0; i < n; i++)
    if (Tabla(i)->codepage == cp) {
      indice = i;
      break;
    }
  cache_.store(EmpaquetaCache(cp, indice), std::memory_order_relaxed);
  return indice;
}

int TCodePageHelper::CodepageNameToNum(const char* nombre) {
  if (!nombre) return -1;
  std::string s(nombre);
  // Letter case is ignored: "utf-8" gives 65001. Null and names other than these two give -1.
  for (char& c : s) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
  if (s == "UTF-8") return kUTF8;
  if (s == "ISO-8859-1") return 28591;
  return -1;
}

const char* TCodePageHelper::CodepageNumToName(int cp) { return cp == kUTF8 ? "UTF-8" : ""; }

bool TCodePageHelper::IsCodePage_RigtToLeft(int cp) { return cp == 1255 || cp == 1256; }

// ---------------------------------------------------------------------------------------
int TCodePageHelper::ConvierteConTabla(const TCodePageVarno& t, const unsigned char* s, int len,
                                       wchar_t* out, int size) const {
  // The terminator is counted both when measuring and when converting: three bytes answer 4. That
  // leaves 0 free to mean that the output is too small.
  if (!out || size <= 0) return len + 1;
  if (size < len + 1) return 0;
  auto base = [&](int i) -> uint32_t {
    unsigned b = s[i];
    return b < 0x80 ? b : static_cast<uint32_t>(t.mapa[b - 0x80]);
  };
  if (t.planos < 5) {
    for (int i = 0; i < len; i++) out[i] = static_cast<wchar_t>(base(i));
  } else {
    for (int i = 0; i < len; i++) {
      uint32_t u = base(i);
      if (u >= 0x621 && u <= 0x64A) {
        // Neighbours are judged by their codes in the first plane, not by the form chosen for
        // them, so the result does not depend on the order of the loop.
        bool sigue = i + 1 < len && (EnConjunto1(base(i + 1)) || EnConjunto2(base(i + 1)));
        bool previa = i > 0 && EnConjunto1(base(i - 1));
        // The plane follows from the neighbours: 1 when neither joins, 2 for the next only, 3 for
        // both, 4 for the previous only. Byte 0xC8 between two joining letters reads entry 3 * 128
        // + 0x48 = 456. The subtraction cannot go negative, because a byte below 0x80 is its own
        // code and never reaches 0x621.
        int plano = sigue ? (previa ? 3 : 2) : (previa ? 4 : 1);
        u = static_cast<uint32_t>(t.mapa[plano * 128 + (s[i] - 0x80)]);
      }
      out[i] = static_cast<wchar_t>(u);
    }
  }
  out[len] = 0;
  return len + 1;
}

int TCodePageHelper::char8_to_UTF16(int cp, const char* text, int len, wchar_t* out,
                                    int size) const {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text ? text : "");
  if (len < 0) len = static_cast<int>(std::strlen(reinterpret_cast<const char*>(s)));
  bool salida = out && size > 0;
  // Empty text with an output answers 1 in any codepage. Without an output it measures 0 for UTF-8
  // without a table and 1 otherwise.
  if (salida && len == 0) {
    out[0] = 0;
    return 1;
  }
  if (const TCodePageVarno* t = TablaDe(cp)) {
    int r = ConvierteConTabla(*t, s, len, out, size);
    // A 0 means the output was too small; the code below then applies its own size rule.
    if (r > 0) return r;
  }
  // Unlike the other two paths, this one does not count the terminator: "abc" answers 3 here and 4
  // through a table or byte for byte.
  if (cp == kUTF8) return DecodificaTextoUTF8(s, len, out, size);
  // Byte for byte, as ISO-8859-1.
  if (!salida) return len + 1;
  if (size < len + 1) return 0;
  for (int i = 0; i < len; i++) out[i] = s[i];
  out[len] = 0;
  return len + 1;
}

int TCodePageHelper::UTF16_to_char8(int cp, const wchar_t* wide, int count, char* out,
                                    int size) const {
  if (!wide) wide = L"";
  if (count < 0) count = static_cast<int>(std::wcslen(wide));
  bool salida = out && size > 0;
  if (salida && count == 0) {
    out[0] = 0;
    return 1;
  }
  if (const TCodePageVarno* t = TablaDe(cp)) {
    if (!salida) return count + 1;
    // With too little room for the table path, control goes on to the code below, where the
    // byte-for-byte path makes the same size test and answers 0.
    if (size >= count + 1) {
      for (int i = 0; i < count; i++) {
        uint32_t u = static_cast<uint32_t>(wide[i]);
        out[i] = static_cast<char>(u < 128 ? u : t->ByteDe(u));
      }
      out[count] = 0;
      // The terminator is written but not counted here, although measuring answered count + 1. The
      // byte-for-byte path below counts it in both cases.
      return count;
    }
  }
  if (cp == kUTF8) return CodificaTextoUTF8(wide, count, out, size);
  if (!salida) return count + 1;
  if (size < count + 1) return 0;
  for (int i = 0; i < count; i++) {
    uint32_t u = static_cast<uint32_t>(wide[i]);
    // A code above 0xFF has no byte here and becomes '?'. With a 32-bit wchar_t, one character
    // above U+FFFF may arrive as a pair, which gives two.
    out[i] = static_cast<char>(u <= 0xFF ? u : '?');
  }
  out[count] = 0;
  return count + 1;
}

const TBytesUTF8* TCodePageHelper::BytesUTF8De(int cp) const {
  // Null tells the caller that no fixed form per byte is available: for UTF-8 itself, when a
  // loaded table redefines 65001, or when the codepage's own table has no valid forms.
  if (cp == kUTF8 || TablaDe(kUTF8)) return nullptr;
  if (const TCodePageVarno* t = TablaDe(cp)) return t->utf8_valido ? &t->utf8 : nullptr;
  // For codepages without a table, matching their byte-for-byte conversion. Built once on first
  // need and shared by all of them.
  static const TBytesUTF8 latin1 = [] {
    TBytesUTF8 b;
    b.Construye(nullptr);
    return b;
  }();
  return &latin1;
}

int TCodePageHelper::KeyFromUTFToCodepage(int code, int cp) const {
  if (code < 128) return code;
  const TCodePageVarno* t = TablaDe(cp);
  // The table answers '?' for a code it lacks. Without a table the code comes back unchanged, so
  // it may be larger than a byte.
  return t ? t->ByteDe(static_cast<uint32_t>(code)) : code;
}

// ---------------------------------------------------------------------------------------
char TCodePageHelper::ToUpper(char ch, int cp, bool) const {
  // The last parameter is ignored. A loaded table takes precedence over the built-in rules, here
  // and in the two functions that follow.
  unsigned char b = static_cast<unsigned char>(ch);
  const TCodePageVarno* t = TablaDe(cp);
  return static_cast<char>(t ? t->mayusculas[b] : MayusculaInterna(b, cp));
}

char TCodePageHelper::ToLower(char ch, int cp, bool) const {
  unsigned char b = static_cast<unsigned char>(ch);
  const TCodePageVarno* t = TablaDe(cp);
  return static_cast<char>(t ? t->minusculas[b] : MinusculaInterna(b, cp));
}

char TCodePageHelper::SimplifyText(char ch, int cp, bool dash) const {
  unsigned char b = static_cast<unsigned char>(ch);
  const TCodePageVarno* t = TablaDe(cp);
  if (t) return static_cast<char>(dash ? t->simplifica_guion[b] : t->simplifica[b]);
  return static_cast<char>(SimplificaInterna(b, cp, dash));
}

// ---------------------------------------------------------------------------------------
int TCodePageHelper::GetChar(const char* s, int n, uint32_t& code) {
  return DecodificaUTF8(reinterpret_cast<const unsigned char*>(s), n, code);
}

int TCodePageHelper::PutChar(uint32_t c, char* out) {
  unsigned char* o = reinterpret_cast<unsigned char*>(out);
  // Neither the room nor the value is checked, and no terminator is added. The caller provides up
  // to four bytes and keeps c within U+10FFFF.
  if (c < 0x80) {
    o[0] = static_cast<unsigned char>(c);
    return 1;
  }
  if (c < 0x800) {
    o[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    o[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    o[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    o[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    o[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 3;
  }
  o[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
  o[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
  o[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
  o[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  return 4;
}

void TCodePageHelper::FormasArabes(wchar_t* w, int n) {
  if (!w) return;
  if (n < 0) n = static_cast<int>(std::wcslen(w));
  // First pass: presentation forms go back to their base letters, so text that was already shaped
  // can be shaped again.
  for (int i = 0; i < n; i++) {
    uint32_t u = static_cast<uint32_t>(w[i]);
    if (u >= 0xFE80 && u <= 0xFEF4) {
      // The letter whose row of forms holds u.
      for (int l = 0x64A; l >= 0x621; l--)
        if (EsLetraArabe(l) && kFormaAislada[l - 0x621] <= u) {
          // The rows ascend, so the first one at or below u, going down from U+064A, is the right
          // one: 0xFE91 passes over 0xFE93 and stops at 0xFE8F, the row of U+0628.
          w[i] = static_cast<wchar_t>(l);
          break;
        }
    } else if (u == 0xFBE8 || u == 0xFBE9) {
      w[i] = 0x649;
    }
  }
  // Needs the first pass finished, and must run forwards: w[i + 1] is compared as a base letter
  // and is rewritten only in the next turn. The previous letter is not consulted, so final and
  // medial forms are not produced.
  for (int i = 0; i < n; i++) {
    uint32_t u = static_cast<uint32_t>(w[i]);
    if (!EsLetraArabe(u)) continue;
    uint32_t sig = i + 1 < n ? static_cast<uint32_t>(w[i + 1]) : 0;
    bool inicial = EnConjunto1(sig) || EnConjunto2(sig);
    // U+0628 followed by U+0627 gives 0xFE8F + 2 = 0xFE91, the initial form; U+0627 at the end
    // keeps its isolated 0xFE8D.
    uint32_t forma = kFormaAislada[u - 0x621];
    if (inicial && NumFormas(static_cast<int>(u)) == 4)
      forma += 2;
    else if (inicial && u == 0x649)
      forma = 0xFBE8;
    w[i] = static_cast<wchar_t>(forma);
  }
}


// ---------------------------------------------------------------------------------------
// Unicode letter rules used on UTF-8 text.
namespace {

struct TParCodigo {
  uint16_t desde, hasta;
};

// Latin Extended-B and IPA letters with a case partner in the ranges the program knows.
const TParCodigo kAMayuscula[] = {
    {0x180, 0x243}, {0x183, 0x182}, {0x185, 0x184}, {0x188, 0x187}, {0x18C, 0x18B},
    {0x192, 0x191}, {0x195, 0x1F6}, {0x199, 0x198}, {0x19A, 0x23D}, {0x19E, 0x220},
    {0x1A1, 0x1A0}, {0x1A3, 0x1A2}, {0x1A5, 0x1A4}, {0x1A8, 0x1A7}, {0x1AD, 0x1AC},
    {0x1B0, 0x1AF}, {0x1B4, 0x1B3}, {0x1B6, 0x1B5}, {0x1B9, 0x1B8}, {0x1BD, 0x1BC},
    {0x260, 0x193}, {0x268, 0x197}, {0x275, 0x19F}, {0x288, 0x1AE}, {0x28B, 0x1B2}};

// Not a mirror of kAMayuscula: U+0186 goes to U+0254, but U+0254 has no entry to go back. Adding a
// pair to one table does not add it to the other.
const TParCodigo kAMinuscula[] = {
    {0x181, 0x253}, {0x182, 0x183}, {0x184, 0x185}, {0x186, 0x254}, {0x187, 0x188},
    {0x189, 0x256}, {0x18A, 0x257}, {0x18E, 0x1DD}, {0x18F, 0x259}, {0x190, 0x25B},
    {0x191, 0x192}, {0x193, 0x260}, {0x194, 0x263}, {0x196, 0x269}, {0x197, 0x268},
    {0x198, 0x199}, {0x19C, 0x26F}, {0x19D, 0x272}, {0x19F, 0x275}, {0x1A0, 0x1A1},
    {0x1A2, 0x1A3}, {0x1A4, 0x1A5}, {0x1A7, 0x1A8}, {0x1A9, 0x283}, {0x1AC, 0x1AD},
    {0x1AE, 0x288}, {0x1AF, 0x1B0}, {0x1B1, 0x28A}, {0x1B2, 0x28B}, {0x1B3, 0x1B4},
    {0x1B5, 0x1B6}, {0x1B7, 0x292}, {0x1B8, 0x1B9}, {0x1BC, 0x1BD}, {0x1F6, 0x195},
    {0x23D, 0x19A}, {0x1E9E, 0xDF}};

template <size_t N>
uint32_t BuscaPar(const TParCodigo (&pares)[N], uint32_t c) {
  // A code without an entry comes back unchanged, so letters outside the table pass through.
  for (const TParCodigo& p : pares)
    if (p.desde == c) return p.hasta;
  return c;
}

// Latin Extended-A pairs upper/lower case by parity; the parity flips at U+0139 and U+0179.
bool MinusculaImparLatinA(uint32_t c) { return c < 0x138 || (c >= 0x14A && c < 0x178); }

// Plain letters of the special letters (UTF-8 simplification).
struct TLetraPlana {
  uint16_t codigo;
  char plana;
};

// Lists one entry per code point from the ranges, ordered by code point because LetraPlana
// searches by halves. 'A' with 0xC0 to 0xC6 alone gives seven entries. A code point must appear
// under one letter only, or the answer would depend on the sort.
std::vector<TLetraPlana> CreaLetrasPlanas() {
  struct Grupo {
    char plana;
    std::vector<std::pair<uint16_t, uint16_t>> rangos;
  };
  const Grupo grupos[] = {
      {'A', {{0xC0, 0xC6}, {0x100, 0x100}, {0x102, 0x102}, {0x104, 0x104}}},
      {'B', {{0x181, 0x182}}},
      {'C', {{0xC7, 0xC7}, {0x106, 0x106}, {0x108, 0x108}, {0x10A, 0x10A}, {0x10C, 0x10C}, {0x187, 0x187}}},
      {'D', {{0xD0, 0xD0}, {0x10E, 0x10E}, {0x110, 0x110}, {0x18A, 0x18A}}},
      {'E', {{0xC8, 0xCB}, {0x112, 0x112}, {0x114, 0x114}, {0x116, 0x116}, {0x118, 0x118}, {0x11A, 0x11A}}},
      {'F', {{0x191, 0x191}}},
      {'G', {{0x11C, 0x11C}, {0x11E, 0x11E}, {0x120, 0x120}, {0x122, 0x122}, {0x193, 0x193}}},
      {'H', {{0x124, 0x124}, {0x126, 0x126}, {0x1F6, 0x1F6}}},
      {'I', {{0xCC, 0xCF}, {0x128, 0x128}, {0x12A, 0x12A}, {0x12C, 0x12C}, {0x12E, 0x12E}, {0x130, 0x130}, {0x132, 0x132}, {0x197, 0x197}}},
      {'J', {{0x134, 0x134}}},
      {'K', {{0x136, 0x136}, {0x198, 0x198}}},
      {'L', {{0x139, 0x139}, {0x13B, 0x13B}, {0x13D, 0x13D}, {0x13F, 0x13F}, {0x141, 0x141}, {0x23D, 0x23D}}},
      {'N', {{0xD1, 0xD1}, {0x143, 0x143}, {0x145, 0x145}, {0x147, 0x147}, {0x19D, 0x19D}}},
      {'O', {{0xD2, 0xD6}, {0xD8, 0xD8}, {0x14C, 0x14C}, {0x14E, 0x14E}, {0x150, 0x150}, {0x19F, 0x1A0}, {0x1A2, 0x1A2}}},
      {'P', {{0x1A4, 0x1A4}}},
      {'R', {{0x154, 0x154}, {0x156, 0x156}, {0x158, 0x158}}},
      {'S', {{0x15A, 0x15A}, {0x15C, 0x15C}, {0x15E, 0x15E}, {0x160, 0x160}, {0x1E9E, 0x1E9E}}},
      {'T', {{0x162, 0x162}, {0x164, 0x164}, {0x166, 0x166}, {0x1AC, 0x1AC}, {0x1AE, 0x1AE}}},
      {'U', {{0xD9, 0xDC}, {0x168, 0x168}, {0x16A, 0x16A}, {0x16C, 0x16C}, {0x16E, 0x16E}, {0x170, 0x170}, {0x172, 0x172}, {0x1AF, 0x1AF}}},
      {'V', {{0x1B2, 0x1B2}}},
      {'W', {{0x174, 0x174}}},
      {'Y', {{0xDD, 0xDE}, {0x176, 0x176}, {0x178, 0x178}, {0x1B3, 0x1B3}}},
      {'Z', {{0x179, 0x179}, {0x17B, 0x17B}, {0x17D, 0x17D}, {0x1B5, 0x1B5}}},
      {'a', {{0xE0, 0xE6}, {0x101, 0x101}, {0x103, 0x103}, {0x105, 0x105}}},
      {'b', {{0x180, 0x180}, {0x183, 0x183}}},
      {'c', {{0xE7, 0xE7}, {0x107, 0x107}, {0x109, 0x109}, {0x10B, 0x10B}, {0x10D, 0x10D}, {0x188, 0x188}}},
      {'d', {{0xF0, 0xF0}, {0x10F, 0x10F}, {0x111, 0x111}, {0x18C, 0x18C}}},
      {'e', {{0xE8, 0xEB}, {0x113, 0x113}, {0x115, 0x115}, {0x117, 0x117}, {0x119, 0x119}, {0x11B, 0x11B}}},
      {'f', {{0x192, 0x192}}},
      {'g', {{0x11D, 0x11D}, {0x11F, 0x11F}, {0x121, 0x121}, {0x123, 0x123}, {0x260, 0x260}}},
      {'h', {{0x125, 0x125}, {0x127, 0x127}, {0x195, 0x195}}},
      {'i', {{0xEC, 0xEF}, {0x129, 0x129}, {0x12B, 0x12B}, {0x12D, 0x12D}, {0x12F, 0x12F}, {0x131, 0x131}, {0x133, 0x133}, {0x268, 0x268}}},
      {'j', {{0x135, 0x135}}},
      {'k', {{0x137, 0x137}, {0x199, 0x199}}},
      {'l', {{0x13A, 0x13A}, {0x13C, 0x13C}, {0x13E, 0x13E}, {0x140, 0x140}, {0x142, 0x142}, {0x19A, 0x19A}}},
      {'n', {{0xF1, 0xF1}, {0x144, 0x144}, {0x146, 0x146}, {0x148, 0x148}, {0x19E, 0x19E}}},
      {'o', {{0xF2, 0xF6}, {0xF8, 0xF8}, {0x14D, 0x14D}, {0x14F, 0x14F}, {0x151, 0x151}, {0x1A1, 0x1A1}, {0x1A3, 0x1A3}, {0x275, 0x275}}},
      {'p', {{0x1A5, 0x1A5}}},
      {'r', {{0x155, 0x155}, {0x157, 0x157}, {0x159, 0x159}}},
      {'s', {{0xDF, 0xDF}, {0x15B, 0x15B}, {0x15D, 0x15D}, {0x15F, 0x15F}, {0x161, 0x161}}},
      {'t', {{0x163, 0x163}, {0x165, 0x165}, {0x167, 0x167}, {0x1AD, 0x1AD}, {0x288, 0x288}}},
      {'u', {{0xF9, 0xFC}, {0x169, 0x169}, {0x16B, 0x16B}, {0x16D, 0x16D}, {0x16F, 0x16F}, {0x171, 0x171}, {0x173, 0x173}, {0x1B0, 0x1B0}}},
      {'v', {{0x28B, 0x28B}}},
      {'w', {{0x175, 0x175}}},
      {'y', {{0xFD, 0xFF}, {0x177, 0x177}, {0x1B4, 0x1B4}}},
      {'z', {{0x17A, 0x17A}, {0x17C, 0x17C}, {0x17E, 0x17E}, {0x1B6, 0x1B6}}},
  };
  std::vector<TLetraPlana> v;
  for (const Grupo& g : grupos)
    for (const auto& r : g.rangos)
      for (uint32_t c = r.first; c <= r.second; c++) v.push_back({static_cast<uint16_t>(c), g.plana});
  std::sort(v.begin(), v.end(), [](const TLetraPlana& a, const TLetraPlana& b) { return a.codigo < b.codigo; });
  return v;
}

char LetraPlana(uint32_t c) {
  // The list is built on the first call and kept.
  static const std::vector<TLetraPlana> letras = CreaLetrasPlanas();
  auto it = std::lower_bound(letras.begin(), letras.end(), c,
                             [](const TLetraPlana& l, uint32_t x) { return l.codigo < x; });
  // 0 means that the character has no plain letter; SimplificaUnicode relies on it.
  return it != letras.end() && it->codigo == c ? it->plana : 0;
}

// Special letters a plain letter may stand for: 1252 bytes and code points, 0-terminated.
struct TExpansion {
  char letra;
  // Position k here and in codigos is the same letter. ExpandText finds the end by this array for
  // both encodings, so the two must have equally many entries.
  unsigned char bytes1252[3];
  uint16_t codigos[3];
};
// 1252 has a single sharp s, so 'S' and 's' share byte 0xDF while their code points differ.
const TExpansion kExpansiones[] = {
    {'A', {0xC6}, {0xC6}},       {'C', {0xC7}, {0xC7}},           {'D', {0xD0}, {0xD0}},
    {'N', {0xD1}, {0xD1}},       {'O', {0x8C, 0xD8}, {0x152, 0xD8}}, {'S', {0xDF}, {0x1E9E}},
    {'Y', {0xDE}, {0xDE}},       {'a', {0xE6}, {0xE6}},           {'c', {0xE7}, {0xE7}},
    {'d', {0xF0}, {0xF0}},       {'n', {0xF1}, {0xF1}},           {'o', {0x9C, 0xF8}, {0x153, 0xF8}},
    {'s', {0xDF}, {0xDF}},       {'y', {0xFE}, {0xFE}}};

const TExpansion* ExpansionDe(uint32_t c) {
  for (const TExpansion& e : kExpansiones)
    if (static_cast<unsigned char>(e.letra) == c) return &e;
  return nullptr;
}

// Applies a code-point mapping to UTF-8 text; characters that map to themselves keep their
// bytes (an invalid sequence therefore stays as it was). Answers whether anything changed.
template <class F>
bool TransformaUTF8(DString& text, F mapea, bool deja_primero) {
  int n = text.strlen();
  if (!n) return false;
  const char* s = text.c_str();
  // Built apart because a mapped character can take a different number of bytes: U+00FF in upper
  // case is U+0178, and U+0131 shrinks from two bytes to one.
  std::string out;
  out.reserve(static_cast<size_t>(n) + 8);
  bool cambio = false;
  for (int i = 0; i < n;) {
    uint32_t c;
    int l = TCodePageHelper::GetChar(s + i, n - i, c);
    uint32_t m = (deja_primero && i == 0) ? c : mapea(c);
    // A mapping to 0 is ignored, since a zero byte would cut the text when it is assigned back.
    if (m != c && m != 0) {
      char b[4];
      out.append(b, static_cast<size_t>(TCodePageHelper::PutChar(m, b)));
      cambio = true;
    } else {
      out.append(s + i, static_cast<size_t>(l));
    }
    i += l;
  }
  if (cambio) text = out.c_str();  // the code page is kept
  return cambio;
}

// Applies a byte mapping in place; a byte never becomes the terminator.
template <class F>
bool TransformaBytes(DString& text, F mapea, bool deja_primero) {
  // Works on the string's own buffer, which is possible because a byte maps to one byte and the
  // length stays the same.
  char* s = text.Get_str();
  if (!s) return false;
  bool cambio = false;
  // Skipping the first character needs s[0] to exist; otherwise the loop would start beyond the
  // terminator of an empty text.
  for (int i = deja_primero && s[0] ? 1 : 0; s[i]; i++) {
    char c = mapea(s[i]);
    if (c != s[i] && c != 0) {
      s[i] = c;
      cambio = true;
    }
  }
  return cambio;
}

}  // namespace

uint32_t TCodePageHelper::MayusculaUnicode(uint32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  if (c < 0x100) {
    // 0xF7 is the division sign, not a letter, though it lies in the range of lower-case letters.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // The upper case of U+00FF lies outside Latin-1, so it does not follow the distance of 32.
    // U+00DF stays as it is.
    return c == 0xFF ? 0x178 : c;
  }
  if (c <= 0x17F) {
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    // Without this exception the parity rule would take U+0138 and U+0178 for the lower case of
    // the code before them.
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x178) return c;
    bool impar = (c & 1) != 0;
    // If the parity of c is that of lower case in its stretch, the capital is one before: U+0101
    // is odd and gives U+0100, U+013A is even and gives U+0139. A capital comes back unchanged.
    return MinusculaImparLatinA(c) == impar ? c - 1 : c;
  }
  return BuscaPar(kAMayuscula, c);
}

uint32_t TCodePageHelper::MinusculaUnicode(uint32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  // 0xD7 is the multiplication sign and has no lower case.
  if (c < 0x100) return c >= 0xC0 && c <= 0xDE && c != 0xD7 ? c + 32 : c;
  // The range stops at U+017D because the parity rule would turn U+017F into U+0180. U+017E and
  // U+017F have no entry in the table and come back unchanged.
  if (c <= 0x17D) {
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    // Without this exception U+0149 would count as a capital and become U+014A.
    if (c == 0x131 || c == 0x138 || c == 0x149) return c;
    bool impar = (c & 1) != 0;
    return MinusculaImparLatinA(c) == impar ? c : c + 1;
  }
  return BuscaPar(kAMinuscula, c);
}

uint32_t TCodePageHelper::SimplificaUnicode(uint32_t c, bool dash) {
  // The same treatment as in the byte rules: blank without dash, kept with it.
  if (c == '\'' || c == '-' || c == '_') return dash ? c : ' ';
  if (c < 0x80) return c;
  if (char p = LetraPlana(c)) return static_cast<unsigned char>(p);
  // With dash a character without a plain letter becomes '?', and so does the U+FFFD that GetChar
  // gives for an invalid sequence.
  return dash ? '?' : c;
}

void TCodePageHelper::ToUpper(DString& text, int cp, bool flag) const {
  if (cp == kUTF8) {
    TransformaUTF8(text, MayusculaUnicode, false);
    return;
  }
  TransformaBytes(text, [&](char c) { return ToUpper(c, cp, flag); }, false);
}

void TCodePageHelper::ToLower(DString& text, int cp, bool flag, bool) const {
  if (cp == kUTF8) {
    // With flag false the first character keeps its case: "MADRID" becomes "Madrid". The byte path
    // below does the same.
    TransformaUTF8(text, MinusculaUnicode, !flag);
    return;
  }
  TransformaBytes(text, [&](char c) { return ToLower(c, cp, true); }, !flag);
}

bool TCodePageHelper::SimplifyText(DString& text, int cp, bool dash) const {
  if (cp == kUTF8)
    return TransformaUTF8(text, [dash](uint32_t c) { return SimplificaUnicode(c, dash); }, false);
  return TransformaBytes(text, [&](char c) { return SimplifyText(c, cp, dash); }, false);
}

bool TCodePageHelper::ExpandText(DString& text, int cp) const {
  int n = text.strlen();
  if (!n) return false;
  // These codepages have no expansions here; the text stays as it is and the answer is still true.
  if (cp == 1254 || cp == 1255 || cp == 1256) return true;
  const char* s = text.c_str();
  // Additions are gathered apart and appended after the loop, because s points into text and must
  // stay valid while it is read.
  std::string extra;
  for (int i = 0; i < n;) {
    uint32_t c = static_cast<unsigned char>(s[i]);
    int l = 1;
    if (cp == kUTF8 && c >= 0x80) l = GetChar(s + i, n - i, c);
    i += l;
    const TExpansion* e = ExpansionDe(c);
    if (!e) continue;
    // "Cano" in 1252 gathers 0xC7, 0xE6, 0xF1, 0x9C and 0xF8 in that order. Repeated letters add
    // theirs again.
    for (int k = 0; k < 3 && e->bytes1252[k]; k++) {
      if (cp == kUTF8) {
        char b[4];
        extra.append(b, static_cast<size_t>(PutChar(e->codigos[k], b)));
      } else {
        extra += static_cast<char>(e->bytes1252[k]);
      }
    }
  }
  if (!extra.empty()) text << extra.c_str();
  // True even when nothing was added; only empty text answers false.
  return true;
}

// =======================================================================================
namespace {
// Used before the converter is created and after it is deleted: UTF-8 and byte for byte.
const TCodePageHelper& ConversorActual() {
  // Never deleted, so it still serves calls made while static objects are being destroyed.
  static const TCodePageHelper* vacio = new TCodePageHelper;
  return CodePageHelper ? *CodePageHelper : *vacio;
}
}  // namespace

int char8_to_UTF16(int cp, const char* text, int len, wchar_t* out, int size) {
  return ConversorActual().char8_to_UTF16(cp, text, len, out, size);
}

int UTF16_to_char8(int cp, const wchar_t* wide, int count, char* out, int size) {
  return ConversorActual().UTF16_to_char8(cp, wide, count, out, size);
}
