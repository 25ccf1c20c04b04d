#pragma once
// TFicheroIdioma: the line level of the UTF-16 language file "idioma.def". It checks the
// byte-order mark, returns one line at a time under the file's own rules (blanks, ";"
// comments, "\;", "@", "VOID") and reads the block of language lines of one entry.
// Reading errors are thrown as DString texts; the dictionary turns them into its error.
#include "ModulosComunes/ficheros/FicheroQRB.h"

class TFicheroIdioma : public TFicheroQRB {
 public:
  static const int MaxUnidades = 2000;  // line buffer; at most MaxUnidades - 1 are kept

  TFicheroIdioma();
  ~TFicheroIdioma() override;

  // Opens for binary reading and checks the UTF-16 little-endian mark.
  bool AbreRead(const TStringNomFitx& nombre, DString& error);
  // The next non-empty line, converted into linea's code page.
  void get_linea(DString& linea);
  using TFicheroQRB::operator>>;
  TFicheroIdioma& operator>>(DString& linea) {
    get_linea(linea);
    return *this;
  }
  // Reads an entry's language lines up to "FINIDIOMA" and keeps the one of idioma (the
  // first language's when that one is missing or empty). Throws on a malformed block.
  void get_linea_idioma(DString& texto, int idioma);
  // The next code unit; -1 at the end of the file.
  int fgetcw_dir();
  // Bytes [desde, hasta) (hasta < 0: to the end) in a new[] array of n bytes; null on failure.
  char* Lee_Bloque(int desde, int hasta, int& n);
  bool Graba_Bloque(const void* datos, int n);
  // The next get_linea returns this line unchanged, once.
  void Unget(const char* linea);

  bool Wide() const { return wide; }

 private:
  bool wide = false;
  wchar_t* buffer = nullptr;
  DString devuelta;
  bool hayDevuelta = false;
};
