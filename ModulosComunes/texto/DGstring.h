#pragma once
// DString: the program's 8-bit text. One pointer wide; in front of the text stands a header
// with the capacity, the code page of the bytes and the decimals used for appended reals.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

class wxString;
class TstringConfig;
class DString;
class BMString;
class TFicheroQRB;
template <class T>
class Vector;

// Header that precedes the text inside the heap block. In front of it the block keeps one
// more word, the text's length (see CDString::Longitud).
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
  // The caller may write anything, a terminator included, so the kept length is forgotten.
  char* Get_str() const {
    if (str) GuardaLongitud(-1);
    return str;
  }
  bool Es_Null() const { return str == nullptr; }
  int strlen() const {
    if (!str) return 0;
    int n = LongitudGuardada();
    return n >= 0 ? n : (int)std::strlen(str);
  }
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
  // text null: 1 when this is non-empty, else 0; this empty: 1; n < 0: starts-with test.
  int strncmp(const char* text, int n) const;
  // Case-insensitive by the default code page's rules. text empty: 1 when this is non-empty,
  // else 0; this empty: 1 when text is non-empty, else 0.
  int Strcmpi(const char* text) const;
  int CompareNoCase(const wchar_t* wide) const;

  // --- character search; positions are byte offsets, -1 = not found
  int strchr(char ch) const;
  int strchr(int off, char ch) const;
  int strchr_single(int off, char ch) const { return strchr(off, ch); }
  int strchrs(int off, const char* chars) const;  // first of any of chars at or after off
  int strchr_inv(char ch) const;
  int strchr_inv(int off, char ch) const;  // last at or before off
  int Cuenta_Caracter(char ch) const;
  int memchr(char ch, int n) const;                        // within the first n bytes
  int memstr(const void* bytes, int len, int n) const;     // p + len <= n

  // --- substring search
  int strstr(const char* pattern) const;
  int strstr_inv(const char* pattern) const;  // last occurrence; -1 unless text is longer
  int search(const char* pattern) const;      // Boyer-Moore
  int search(const BMString& pattern) const;  // a prepared pattern, for many texts
  // From off; whole_word: no identifier character may touch the match; ignore_case and
  // ignore_accents compare the text's bytes upper-cased and simplified by the rules of cp
  // (the caller passes the pattern already in that form).
  int strstrpos(const char* pattern, int off, bool whole_word, bool ignore_case,
                bool ignore_accents, int cp) const;
  // After the first separator outside double quotes, the position past the separator run.
  int Obten_Siguiente_Palabra(const char* seps) const;
  // Innermost group: last "(" and the first ")" after it; false when no ")" is found.
  bool Busca_Parentesis_Internos(int& open, int& close) const;
  bool Es_String_Corchetes() const;

  // --- pieces (new strings of the current default code page)
  DString Mid(int pos, int n) const;
  DString Mid2(int first, int last) const;      // last -1: to the end; null when last < first
  DString SubString(int from, int to) const;    // [from, to)
  DString GetNextChar(int pos) const;           // whole UTF-8 character for a 65001 tag
  bool Separa_en_Dos_Por(DString& left, DString& right, char ch) const;
  bool Separa_Por_Asignacion(DString& key, DString& value) const {
    return Separa_en_Dos_Por(key, value, '=');
  }
  // Splits at any character of seps into list (emptied first); max -1: no limit, else at most
  // max parts, the last holding the rest. keep_empty keeps empty parts between separators.
  // Parts are tagged cp. Answers the number of parts.
  int Separa_En_Palabras(const char* seps, Vector<DString>& list, int max = -1,
                         bool keep_empty = false, int cp = 0) const;
  // The same, each part trimmed of spaces.
  int Separa_En_Palabras_SinEspacios(const char* seps, Vector<DString>& list, int max = -1,
                                     bool keep_empty = false) const;
  // Each part keeps the separator that ended it; the last is followed by seps' last character.
  int Separa_En_Palabras_Y_Mantiene(const char* seps, Vector<DString>& list, int max = -1,
                                    bool keep_empty = false, int cp = 0) const;

  // --- numbers (a null or empty text gives 0)
  int atoi() const;          // "0x" prefix: hexadecimal
  long long atoi64() const;
  double atof(bool comma) const;
  double atof_formula() const;  // only "." separates decimals
  int ahextoi() const;
  bool is_numeric() const;
  bool ishex() const;
  DString PasaHexL(int n) const;  // hexadecimal text of the first n bytes (n < 0: all)

  // --- parameters of URLs and marked texts (null when the marker is absent)
  DString GetUrlParam(const char* name) const;
  DString GetParam(const char* start, const char* end) const;

 protected:
  CDString() = default;
  ~CDString() = default;
  CDString(const CDString&) = delete;
  CDString& operator=(const CDString&) = delete;

  TCabeceraDString* Cabecera() const { return reinterpret_cast<TCabeceraDString*>(str) - 1; }

  // The text's length, kept so that appends and length queries need no scan; -1 when it is
  // unknown, which it becomes whenever a writable pointer into the text is handed out: the
  // next change measures it once. Relaxed atomics, because handing out the pointer is a
  // reading operation that threads sharing a string may do at the same time.
  int32_t* Longitud() const { return reinterpret_cast<int32_t*>(Cabecera()) - 1; }
  int LongitudGuardada() const { return __atomic_load_n(Longitud(), __ATOMIC_RELAXED); }
  void GuardaLongitud(int n) const { __atomic_store_n(Longitud(), n, __ATOMIC_RELAXED); }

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
  DString(const wchar_t* wide);     // UTF-16 units converted into the default code page
  DString(const wxString& text);    // see operator=(const wxString&)
  ~DString() { Deletea(); }

  // --- assignment (only the DString one changes the code page)
  DString& operator=(const char* text) {
    if (!text || !*text) {
      Vacia_Texto();  // the buffer, if any, is kept
      return *this;
    }
    return AsignaTexto(text);
  }
  DString& operator=(const unsigned char* text) { return *this = (const char*)text; }
  DString& operator=(const CDString& o);
  DString& operator=(const DString& o);
  DString& operator=(DString&& o) noexcept;
  DString& operator=(int value);
  DString& operator=(const wchar_t* wide);  // null empties; code page kept
  // The current text of a string setting (defined with the settings).
  DString& operator=(const TstringConfig& setting);
  // The toolkit's text (UTF-8) converted into this string's code page.
  DString& operator=(const wxString& text);
  // A copy converted to UTF-8, which is what toolkit strings carry.
  operator wxString() const;
  DString& strncpy(const char* src, int n);
  DString& itoa(int value);

  // --- appending; every form returns the string so appends chain
  DString& operator<<(const DString& o) {
    if (str && LongitudGuardada() > 0) return AnyadeSinCeros(o.str, o.strlen());
    return AnyadeDString(o);  // this one is empty, or its length unknown
  }
  DString& operator+=(const DString& o);
  DString& operator<<(const CDString& o) { return AnyadeSinCeros(o.c_str(), o.strlen()); }
  // Inline so that the length of a literal is known where it is appended.
  DString& operator<<(const char* text) {
    return text ? AnyadeSinCeros(text, (int)std::strlen(text)) : *this;
  }
  DString& operator<<(const unsigned char* text) { return *this << (const char*)text; }
  DString& operator+=(const char* text) { return *this << text; }
  DString& operator<<(char ch) {
    // Room for one more character: no call at all. Changes own the string, so the length
    // word is accessed plainly here, through a local copy of the pointer.
    char* p = str;
    if (p && ch) {
      int32_t* l = reinterpret_cast<int32_t*>(reinterpret_cast<TCabeceraDString*>(p) - 1) - 1;
      int n = *l;
      if (n >= 0 && reinterpret_cast<TCabeceraDString*>(p)[-1].capacidad >= n + 3) {
        p[n] = ch;
        p[n + 1] = 0;
        *l = n + 1;
        return *this;
      }
    }
    return AnyadeCaracter(ch);
  }
  DString& operator<<(unsigned char ch) { return *this << (char)ch; }
  DString& operator+=(char ch) { return *this << ch; }
  DString& operator+=(const wchar_t* wide);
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
  // The same for n bytes the caller knows hold no zero (readers that stop at one).
  DString& AnyadeSinCeros(const char* text, int n);
  // Copies n bytes to offset pos, growing the block; writes no terminator.
  void memcat(int pos, const void* src, int n);

  // --- header and code page
  void SetCodepage(int cp);
  void Set_codepage(int cp) { SetCodepage(cp); }
  // Records from, then converts to to when the two differ.
  void SetCodepage(int from, int to);
  // Converts the bytes from the string's code page to cp and records cp (2 or negative: the
  // default; 1, raw bytes, is converted as 1252 and recorded as 0).
  DString& ChangeCodepage(int cp);
  // 8-bit code of a wide character in cp (cp <= 0: the default code page).
  static int KeyFromUTFToCodepage(int code, int cp);
  // Replaces the text by n UTF-16 units (n < 0: up to the terminator) converted into this
  // string's code page; null or n = 0 empties it; "utf16 error!" when nothing converts.
  DString& Lee_Unicode(const wchar_t* text, int n);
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

  // --- editing (the code page is kept)
  DString& SkipFirsts(int n);
  DString& Elimina(int pos, int n);
  DString& Inserta(const char* text, int pos);
  bool Elimina_Caracter(char ch);
  DString& Elimina_Umpersand();
  DString& Elimina_Caracter_Todos(char ch);
  DString& Elimina_Caracteres_Todos(const char* chars);
  int Sustituye(char from, char to);
  int Sustituye(const char* from, const char* to, bool whole_word = false);
  DString& Arregla_dir_carac();
  DString& Reverse(int from, int to);
  DString& Elimina_Ultimo();  // a whole character for UTF-8 text
  DString& Primera_Letra_Mayusculas();
  // Case by the string's code page; A_Minusculas(false) leaves the first character.
  DString& A_Mayusculas(bool flag = true);
  DString& A_Minusculas(bool flag = true);
  DString& ProperCase();  // first letter of each word (after a space or "-") upper-cased
  DString& Elimina_Caracteres_128();    // every byte by the plain-ASCII rule with dash
  bool SimplificaAcentosEnyesEtc();     // accents and special letters to plain letters
  bool ExpandeEnyesStrassenEtc();       // appends what plain letters can stand for
  using CDString::strstrpos;
  int strstrpos(const char* pattern, int off, bool whole_word, bool ignore_case,
                bool ignore_accents) const {
    return CDString::strstrpos(pattern, off, whole_word, ignore_case, ignore_accents,
                               GetCodepage());
  }
  // Joins the list's strings with sep ("," when empty), skipping separators before the
  // first non-empty text; takes the code page of the first non-empty element.
  DString& VectorToString(const Vector<DString>& list, const char* sep);

  // --- trimming and unwrapping
  DString& Saca_Espacios_AntesDespues();
  DString& Saca_EspaciosTabs_AntesDespues();
  DString& TrimLeft();
  DString& Saca_Returns_AntesDespues();
  DString& Saca_Espacios_Duplicados();
  bool Saca_Comillas(char q);
  bool Saca_Corchetes();
  bool Saca_Parententesis();
  bool Saca_Comillas_MayorMenor();

  // --- numbers and binary bytes
  DString& Print_Float_Cifras(double x, int digits);
  DString& Print_Float_NoZeros(double x);
  DString& PasaHex(int n);
  bool SacaHex(int& count);
  int Padding(char ch, int n);
  // Random content for nonces and initial vectors: n characters from 0-9 and K-P, or n bytes
  // followed by a zero byte.
  DString& RandomText(int n);
  DString& RandomBytes(int n);

  // --- the file class: a string token read (file open for reading) or written (the empty
  // text for a null string). Both answer the file position before the operation.
  int Serialize(TFicheroQRB& file);
  int Read(TFicheroQRB& file);

  // --- plain files: a little-endian 16-bit length, the bytes and a line feed
  bool Grava(FILE* f) const;  // texts longer than 32,767 bytes are cut there
  // A length above max (or a short read) leaves the string untouched and answers false.
  bool Lee(FILE* f, int max);

  // --- formatting
  // printf form through the C library, bounded to 9,999 characters, "." as decimal point;
  // %n is never honoured (such a format is taken as plain text).
  int Dsprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int vDsprintf(const char* format, va_list args);
  // The program's own formatter for formats read from data files; grows as needed.
  int Dsnprintf(const char* format, ...);
  int vDsnprintf(const char* format, va_list args);
  // For formats that come from data files (language texts, name patterns): the conversions
  // of format must match kinds one for one, else the built-in fallback format is used.
  // Kinds: 'i' int (also "*" width and precision), 'l' long, 'L' long long, 'f' double,
  // 's' C text, 'p' pointer. Dsnprintf's own "%a" takes an 'i'.
  int Dsprintf_Verificado(const char* kinds, const char* fallback, const char* format, ...);
  int Dsnprintf_Verificado(const char* kinds, const char* fallback, const char* format, ...);
  int vDsprintf_Verificado(const char* kinds, const char* fallback, const char* format, va_list args);
  int vDsnprintf_Verificado(const char* kinds, const char* fallback, const char* format, va_list args);

  // --- escapes and URL texts
  DString& CodificaComasRet();
  DString& DescodificaComasRet();
  DString& Codifica_String_url(bool flag1, bool flag2);
  DString& URLDecode();
  bool Select_Body_url();
  bool IsUTF8();  // tags the string 65001 when a multi-byte sequence is found

  // --- taking space-separated words off the front
  DString& Lee_Palabra_Space(DString& word);
  DString& operator>>(int& v);
  DString& operator>>(short& v);
  DString& operator>>(unsigned long& v);
  DString& operator>>(double& v);
  DString& operator>>(float& v);
  DString& operator>>(bool& v);
  DString& operator>>(DString& other);
  DString& operator>>(char& ch);

 protected:
  // The length, measured once and kept when it was unknown.
  int Mide() {
    if (!str) return 0;
    int n = LongitudGuardada();
    return n >= 0 ? n : MideTexto();
  }
  int MideTexto();
  // Empties the text of a string that has a buffer.
  void Vacia_Texto() {
    if (str) {
      str[0] = 0;
      GuardaLongitud(0);
    }
  }
  // Ends the text at n (0 <= n, no zero byte before n).
  void Termina(int n) {
    str[n] = 0;
    GuardaLongitud(n);
  }
  // After bytes were written into the text from desde on: the length is the first zero from
  // desde on, or hasta when none comes before it (str[hasta] is the terminator).
  void Longitud_Tras_Escribir(int desde, int hasta);

 private:
  friend class CDString;  // its pieces are built with the private appends
  // Exact-size copy of len bytes, code page kept; sin_ceros: the bytes hold no zero.
  void Asigna(const char* text, int len, bool sin_ceros = false);
  DString& AsignaTexto(const char* text);
  DString& AnyadeSinCerosCrece(const char* text, int n);
  DString& AnyadeDString(const DString& o);
  DString& AnyadeCaracter(char ch);
  DString& Recorta(const char* set, bool izquierda, bool derecha);
  void Crea_Bloque(int capacidad);
};

// Integer to text in radix 2..36; only radix 10 writes a sign. Returns buffer.
char* Ditoa(int value, char* buffer, int radix);
// The program's real reader: independent of the locale; comma: "," separates decimals too.
double Datof(const char* text, bool comma);
// Whether a printf-style format's conversions match the argument kinds (see DString).
bool Dformato_Valido(const char* format, const char* kinds, bool own_formatter);

// Case-insensitive comparison of at most n ASCII characters.
int Dstrncmpi(const char* a, const char* b, int n);
// Both texts upper-cased by the default code page's rules, then compared byte by byte.
int Dstrcmpi(const char* a, const char* b);

// The system clipboard's plain text (nothing happens when it cannot be opened).
void Clipboard_SetTextBuf(const DString& text);
void Clipboard_GetTextBuf(DString& text);

bool Disdigit(int ch);
bool IsLetraID(int ch);  // a-z, A-Z, 1-9, "_" (the digit 0 is not one)
bool IsHex(int ch);
int GetNibble(int ch);   // no validation: "A" gives 10
int HexToInt(const char* bytes, int n);
void Dsetmem(void* buffer, int n, int byte);
void DZeroMemory(void* buffer, int n);
