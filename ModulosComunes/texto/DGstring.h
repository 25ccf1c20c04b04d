#pragma once
// DString: the program's 8-bit text. One pointer wide; in front of the text stands a header
// with the capacity, the code page of the bytes and the decimals used for appended reals.
#include <cstdint>

class wxString;

// Header that precedes the text inside the heap block.
struct TCabeceraDString {
  int32_t capacidad;  // bytes available for the text, terminator included
  uint16_t codepage;  // 0 = program default code page, resolved when used
  int16_t decimales;  // decimals of appended reals; negative: the C library's "%lf" form
};
static_assert(sizeof(TCabeceraDString) == 8, "the header is packed in 8 bytes");

// Read-only side of the string: the text pointer and the operations that keep the text.
class CDString {
 public:
  // --- header queries (no buffer: capacity 0, codepage 0, decimals 1)
  int clentot() const { return str ? Cabecera()->capacidad : 0; }
  int memsize() const { return str ? Cabecera()->capacidad + (int)sizeof(TCabeceraDString) : 0; }
  int f_codepageC() const { return str ? Cabecera()->codepage : 0; }
  int GetCodepage() const;  // 0 or no buffer: the current default code page number
  int prec_floatC() const { return str ? Cabecera()->decimales : 1; }

  // --- the text; a null string reads as ""
  static const char* Get_str_null_global() { return texto_vacio; }
  const char* Get_str_null() const { return str ? str : texto_vacio; }
  const char* c_str() const { return str ? str : texto_vacio; }
  operator const char*() const { return str ? str : texto_vacio; }
  // Raw pointer to the text, null for a null string (for code that fills the buffer itself).
  char* Get_str() const { return str; }
  bool Es_Null() const { return str == nullptr; }
  int strlen() const;
  char operator[](int pos) const;  // 0 outside the text
  char Ultimo_Caracter() const;    // last character, 0 for an empty text

  // A null string equals only a null pointer; otherwise byte equality.
  bool operator==(const char* text) const;
  bool operator!=(const char* text) const { return !(*this == text); }
  // Two strings compare by text (a null string and "" are equal).
  bool operator==(const CDString& o) const;
  bool operator!=(const CDString& o) const { return !(*this == o); }

  // --- comparison with the C library's byte order (a null text counts as "")
  int Strcmp(const char* text) const;
  bool operator>(const char* text) const { return Strcmp(text) > 0; }
  bool operator<(const char* text) const { return Strcmp(text) < 0; }
  bool operator>(const CDString& o) const { return Strcmp(o.str) > 0; }
  bool operator<(const CDString& o) const { return Strcmp(o.str) < 0; }
  bool operator>=(const CDString& o) const { return Strcmp(o.str) >= 0; }
  bool operator<=(const CDString& o) const { return Strcmp(o.str) <= 0; }

 protected:
  CDString() = default;
  ~CDString() = default;
  CDString(const CDString&) = delete;
  CDString& operator=(const CDString&) = delete;

  TCabeceraDString* Cabecera() const { return reinterpret_cast<TCabeceraDString*>(str) - 1; }

  char* str = nullptr;  // text inside the block, or null

  static const char texto_vacio[1];
};

// The text on the left: without these the pointer conversion would compare addresses.
inline bool operator==(const char* text, const CDString& s) { return s == text; }
inline bool operator!=(const char* text, const CDString& s) { return !(s == text); }

class DString : public CDString {
 public:
  // --- construction (all start null)
  DString() = default;
  DString(const char* text);
  DString(const unsigned char* text);
  DString(const CDString& o);  // takes the current default code page
  DString(const DString& o);   // takes the source's code page
  DString(DString&& o) noexcept;
  ~DString() { Deletea(); }

  // --- assignment (only the DString one changes the code page)
  DString& operator=(const char* text);
  DString& operator=(const unsigned char* text) { return *this = (const char*)text; }
  DString& operator=(const CDString& o);
  DString& operator=(const DString& o);
  DString& operator=(DString&& o) noexcept;
  DString& operator=(int value);
  DString& strncpy(const char* src, int n);
  DString& itoa(int value);

  // --- appending; every form returns the string so appends chain
  DString& operator<<(const DString& o);
  DString& operator+=(const DString& o);
  DString& operator<<(const CDString& o) { return Anyade(o.Get_str(), -1); }
  DString& operator<<(const char* text) { return Anyade(text, -1); }
  DString& operator<<(const unsigned char* text) { return Anyade((const char*)text, -1); }
  DString& operator+=(const char* text) { return Anyade(text, -1); }
  DString& operator<<(char ch);
  DString& operator<<(unsigned char ch) { return *this << (char)ch; }
  DString& operator+=(char ch) { return *this << ch; }
  DString& operator<<(int value);
  DString& operator<<(short value) { return *this << (int)value; }
  DString& operator<<(long value) { return *this << (long long)value; }
  DString& operator<<(long long value);
  DString& operator<<(unsigned value);
  DString& operator<<(unsigned long value);
  DString& operator<<(bool value) { return *this << (value ? '1' : '0'); }
  DString& operator<<(double value);
  DString& operator<<(float value) { return *this << (double)value; }
  DString operator+(const char* text) const;
  DString operator+(char ch) const;
  DString operator+(const DString& o) const;
  // Appends n bytes of text (n < 0: up to its terminator).
  DString& Anyade(const char* text, int n);
  // Copies n bytes to offset pos, growing the block; writes no terminator.
  void memcat(int pos, const void* src, int n);

  // --- header and code page
  void SetCodepage(int cp);
  void Set_codepage(int cp) { SetCodepage(cp); }
  void Set_prec_float(int n);
  void SetPrecision_Floats(int n) { Set_prec_float(n); }

  // --- storage
  // Makes room for n bytes (see the growth rule in the .cpp); n < 0 does nothing.
  void Incre_A(int n, bool grow);
  void Deletea();
  // Frees a block given by its text pointer (for the buffer pool of pooled strings).
  static void Libera_Bloque(char* text);

  // --- writable character access
  char& operator[](int pos);  // grows so that pos + 1 bytes exist; pos < 0 throws
  char operator[](int pos) const { return CDString::operator[](pos); }
  char* Ultimo_Caracter();    // pointer to the last character (to the terminator when empty)
  char Ultimo_Caracter() const { return CDString::Ultimo_Caracter(); }
  void rellena(char ch, int n);

 private:
  void Asigna(const char* text, int len);   // exact-size copy, code page kept
  void Crea_Bloque(int capacidad);
};

// Integer to text in radix 2..36; only radix 10 writes a sign. Returns buffer.
char* Ditoa(int value, char* buffer, int radix);
