#pragma once
// Code pages: the one converter between the 8-bit texts of DString and wide text (UTF-16
// units, one per wchar_t), and the per-codepage letter rules (case, accent simplification,
// expansion of plain letters).
//
// Codepage numbers: 65001 is UTF-8 and needs no table; 0 and 1 (raw bytes) are served as
// 1252; any other number is served by a loaded "codepage*.dat" table when there is one and
// byte for byte (ISO-8859-1) otherwise. Callers resolve "program default" (DString's 0)
// before they call.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class DString;

// The UTF-8 form of every byte of an 8-bit code page, for conversions to UTF-8 in one pass.
struct TBytesUTF8 {
  uint8_t n[256] = {};         // length of each form, 1 to 4
  uint8_t forma[256][4] = {};  // each form in the last n bytes of its four
  bool expande = true;         // every byte from 0x80 up takes two bytes or more
  // codigos: the wide code of bytes 0x80..0xFF, null for byte for byte. False when some
  // code depends on its neighbours once encoded (zero ends the text, surrogates pair up).
  bool Construye(const int32_t* codigos);
};

// One loaded "codepage*.dat" table.
struct TCodePageVarno {
  static const int MaxPlanos = 5;
  static const int NumMapa = MaxPlanos * 128 + 1;

  int32_t codepage = 0;
  int32_t planos = 1;            // 1, or 5 with the Arabic positional forms
  int32_t mapa[NumMapa] = {};    // wide code of byte 0x80+i per plane: plane * 128 + i
  uint8_t simplifica[256] = {};
  uint8_t simplifica_guion[256] = {};
  uint8_t mayusculas[256] = {};
  uint8_t minusculas[256] = {};

  // Reverse map, sorted by code; a code listed twice keeps its last entry.
  std::vector<std::pair<uint32_t, uint8_t>> inverso;
  void ConstruyeInverso();
  // Byte for a wide code of 128 or more, '?' when the table lacks it.
  unsigned char ByteDe(uint32_t code) const;

  // Built with the reverse map; valid for tables without positional forms whose codes
  // stand alone.
  TBytesUTF8 utf8;
  bool utf8_valido = false;
};

class TCodePageHelper {
 public:
  TCodePageHelper();
  ~TCodePageHelper();
  TCodePageHelper(const TCodePageHelper&) = delete;
  TCodePageHelper& operator=(const TCodePageHelper&) = delete;

  // Loads every "codepage*.dat" of the folder "codepages" under the program data folder.
  // carpeta_programa null: the folder CarpetaDatos() answers. Answers the folder's tables
  // now loaded (a codepage loaded before counts and keeps its table).
  int Init(const char* carpeta_programa = nullptr);
  // Program data folder until the program folders exist: $VARNOXIS_DATA_DIR, else the
  // "data" folder beside the executable.
  static std::string CarpetaDatos();

  // Appends the table of one file; a file that breaks any rule is dropped (false), and so is
  // one beyond kMaxTablas. A codepage already loaded keeps its table (true).
  //
  // Tables are only ever appended, each published whole, and stay until the helper goes:
  // other threads may convert while one thread loads (the start-up threads do).
  bool AbreCodepage(const char* fichero);
  // Loads "codepage<cp>.dat" from the codepages folder when it exists and is not loaded.
  bool AbreCodepage(int codepage);

  // Index of the loaded table for cp (0 and 1 look up 1252), -1 when none.
  int CodepagePropio(int cp) const;
  int NumTablas() const { return num_tablas_.load(std::memory_order_acquire); }
  const TCodePageVarno* Tabla(int indice) const { return tablas_[indice].load(std::memory_order_acquire); }
  static constexpr int kMaxTablas = 64;

  static int CodepageNameToNum(const char* nombre);
  static const char* CodepageNumToName(int cp);
  static bool IsCodePage_RigtToLeft(int cp);

  // 8-bit text to wide text. len < 0: up to the terminator. out null or size 0: answers
  // the room needed (in units). With an output: a len of 0 leaves it empty and answers 1;
  // otherwise answers the units written (tables and byte-for-byte count the terminator,
  // UTF-8 does not) or 0 when the output is too small. The output is always terminated
  // when there is room; take its length from the terminator.
  int char8_to_UTF16(int cp, const char* text, int len, wchar_t* out, int size) const;
  // Wide text to 8-bit text. count < 0: up to the terminator. out null or size 0: answers
  // the room needed (bytes). With an output: count 0 leaves it empty and answers 1;
  // otherwise the bytes written (byte-for-byte counts the terminator) or 0 when the
  // output is too small. Characters the codepage lacks become '?'.
  int UTF16_to_char8(int cp, const wchar_t* wide, int count, char* out, int size) const;
  // 8-bit code of a wide code in cp (through a loaded table); otherwise the code itself.
  int KeyFromUTFToCodepage(int code, int cp) const;
  // The byte forms that convert text of cp to UTF-8 exactly as char8_to_UTF16 followed by
  // UTF16_to_char8(65001) do; null when they cannot (cp is UTF-8, Arabic positional forms,
  // a table with codes that do not stand alone, a table loaded for UTF-8 itself).
  const TBytesUTF8* BytesUTF8De(int cp) const;

  // One-byte rules (byte-wise for every cp, 65001 included: the 1252 rules answer then).
  char ToUpper(char ch, int cp, bool flag = true) const;
  char ToLower(char ch, int cp, bool flag = true) const;
  void ToUpperCase(char& ch, int cp, bool flag = true) const { ch = ToUpper(ch, cp, flag); }
  void ToLowerCase(char& ch, int cp, bool flag = true) const { ch = ToLower(ch, cp, flag); }
  char SimplifyText(char ch, int cp, bool dash) const;

  // Text rules: character by character on UTF-8 text (65001), byte by byte otherwise.
  void ToUpper(DString& text, int cp, bool flag = true) const;
  // flag false leaves the first character as it is.
  void ToLower(DString& text, int cp, bool flag = true, bool flag2 = true) const;
  // Plain letters in place of special ones; answers whether anything changed.
  bool SimplifyText(DString& text, int cp, bool dash) const;
  // Appends the special letters that the text's plain letters can stand for (for searches
  // that must find "Ñ" when "N" is typed); answers whether the text is non-empty.
  bool ExpandText(DString& text, int cp) const;

  // The Unicode rules the UTF-8 text rules apply to one code point.
  static uint32_t MayusculaUnicode(uint32_t c);
  static uint32_t MinusculaUnicode(uint32_t c);
  static uint32_t SimplificaUnicode(uint32_t c, bool dash);

  // UTF-8 character walk. GetChar decodes the character at s (n bytes available, n >= 1)
  // and answers its length (U+FFFD for an invalid sequence). PutChar writes 1 to 4 bytes.
  static int GetChar(const char* s, int n, uint32_t& code);
  static int PutChar(uint32_t code, char* out);

  // Display step for drawing Arabic glyph by glyph: presentation forms back to letters,
  // then isolated or initial forms. Conversions never apply it (they keep the text).
  static void FormasArabes(wchar_t* w, int n);

 private:
  int ConvierteConTabla(const TCodePageVarno& t, const unsigned char* s, int len, wchar_t* out,
                        int size) const;
  const TCodePageVarno* TablaDe(int cp) const {
    int i = CodepagePropio(cp);
    return i >= 0 ? Tabla(i) : nullptr;
  }
  std::string CarpetaCodepages() const;
  bool AbreCodepage_(const char* fichero);  // with escritura_ held

  // Slots [0, num_tablas_) are published and never change; writers hold escritura_.
  std::atomic<TCodePageVarno*> tablas_[kMaxTablas] = {};
  std::atomic<int> num_tablas_{0};
  std::mutex escritura_;
  std::string carpeta_;  // folder of the last Init; with escritura_ held
  // Last lookup, codepage in the high half and index in the low half, read and written as
  // one value so that no thread sees the index of another codepage.
  mutable std::atomic<uint64_t> cache_;
};

// The converter, created empty before main and deleted at exit.
extern TCodePageHelper* CodePageHelper;

// Conversions through CodePageHelper; they keep working (UTF-8 and byte for byte) before it
// exists and after it is gone.
int char8_to_UTF16(int cp, const char* text, int len, wchar_t* out, int size);
int UTF16_to_char8(int cp, const wchar_t* wide, int count, char* out, int size);
