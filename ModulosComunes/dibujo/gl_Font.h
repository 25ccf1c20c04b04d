#pragma once
// Glyph fonts: one bitmap holding every glyph of a range of character codes in rows, and a
// table of where each glyph lies. Read from a "glf" file or built by drawing a system face
// through the font renderer; drawn as textured quads in OpenGL or glyph by glyph through a
// device context (rotated street names).
#include <cstdint>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/idc.h"

class TMatriz3int;

// The bitmap-only device context that fonts are built with.
class IDCdir : public IDC {
 public:
  ~IDCdir() override = default;
};

struct TGlyphGL {
  float ancho = 0, alto = 0;  // fractions of the bitmap's width and height
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
};

class GLFont8 {
 public:
  GLFont8() = default;
  ~GLFont8();
  GLFont8(const GLFont8&) = delete;
  GLFont8& operator=(const GLFont8&) = delete;

  // The file named after the face with the extension "glf" in the "symbols" folder of the
  // program. A file whose header does not agree with its length is refused.
  bool ReadFont(const char* cara, DString& error, bool aTextura);
  // The same from any file name (the reader above and the tests).
  bool ReadFontFichero(const char* nombre, DString& error, bool aTextura);
  void CreateFontTexture(const uint8_t* pixels);
  // Builds the font from a face of the font renderer; with guardar also writes its "glf" file.
  bool CreatedFont(const char* cara, int tamanyo, int W, int H, int F, int L, int estilo, bool alphaDeRojo,
                   bool guardar, int codepage);
  bool SetTextAlign(int flags);
  void BeginDraw(TColorIG color);
  void EndDraw();
  // The vertex array must be enabled by the caller.
  void DrawString_gl(const char* texto, int x, int y);
  void GetStringSize(const char* texto, int& ancho, int& alto) const;
  TSizeIG GetTextExtents(const char* texto) const;
  void GetCharSize(int codigo, int& ancho, int& alto) const;
  void GetCharInterval(int& primero, int& ultimo) const {
    primero = F;
    ultimo = L;
  }
  int DrawChar_IDC(int codigo, const TMatriz3int& m, const TMatriz3int& m2, IDC& dc);
  void DrawString_IDC(const char* texto, int x, int y, IDC& dc);
  void Destroy();

  bool Cargada() const { return cargada; }
  bool AlineaDerecha() const { return derecha; }
  unsigned Textura() const { return textura; }
  int W_() const { return W; }
  int H_() const { return H; }
  const TGlyphGL* Glyph(int codigo) const {
    return tabla && codigo >= F && codigo <= L ? &tabla[codigo - F] : nullptr;
  }
  TDibIG& Bitmap() { return bitmap; }
  // Writes the font in the "glf" layout; false, keeping any previous file, when it fails.
  bool GuardaFichero(const char* nombre, DString& error) const;
  // The folder the "glf" files live in, with its final "/".
  static DString CarpetaSimbolos();

 private:
  bool cargada = false;
  bool derecha = false;
  unsigned textura = 0;
  int W = 0, H = 0, F = 0, L = 0;
  TGlyphGL* tabla = nullptr;
  TDibIG bitmap;
  // The 5-6-5 pixels of the font as they go to the file (rows from the top).
  uint16_t* pixels16 = nullptr;
};

// Wide characters: one glyph font per page of 256 codes, each built on first use. The three
// operations that text along lines uses are virtual so that a test can record them.
class GLFont16 {
 public:
  GLFont16();
  virtual ~GLFont16();
  GLFont16(const GLFont16&) = delete;
  GLFont16& operator=(const GLFont16&) = delete;

  virtual bool CreatedFont(const char* cara, int tamanyo, int estilo, bool alphaDeRojo, bool guardar);
  GLFont8* GetFont8(int pagina);
  virtual TSizeIG GetTextExtentsW(const wchar_t* texto);
  // m maps screen pixels to the glyph, m2 the glyph to the screen; answers the advance.
  virtual int DrawChar_IDC(wchar_t c, const TMatriz3int& m, const TMatriz3int& m2, IDC& dc);
  void Vacia();
  bool Cargada() const { return cargada; }

 private:
  bool cargada = false;
  GLFont8* paginas[256];
  DString cara;
  int tamanyo = 0;
  int estilo = 0;
};
