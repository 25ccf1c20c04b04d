#pragma once
// The font renderer of the GUI: it draws and measures every 2D text of the device contexts,
// which reach it only through the two callbacks it installs. Faces are asked of fontconfig,
// which maps the program's faces onto the installed ones (Arial onto Liberation Sans, any
// other onto the default sans face). Glyphs are drawn with the toolkit's fonts: their coverage
// is blended in the text colour into the buffer of the context's rasterizer, or the text goes
// straight onto the context's toolkit device context. A font description selected on the
// context (a face, bold or not) draws in the face fontconfig gives for that name.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"

class TRasterizerQRB16s;
class TDibIG;
class wxFont;
class wxString;

// The font the toolkit gives for a text height in pixels (the largest point size of the face,
// bold or not, whose text is at most alto pixels high), found from a guess by the screen's
// resolution and the usual line height of 1.16 em: only the guess and its neighbour are loaded,
// instead of the toolkit's halving and bisecting from its default size.
wxFont Fuente_Por_Alto(const wxString& cara, bool negrita, int alto);

// One word of a wrapped text: the word with the separator after it, its width, and whether a
// line break follows it.
struct TPalabraWrap {
  DString text;
  int width = 0;
  bool endsLine = false;
};

class TFontRender {
 public:
  // DrawText format flags the renderer reads.
  enum {
    DT_CENTER = 1,
    DT_RIGHT = 2,
    DT_VCENTER = 4,
    DT_BOTTOM = 8,
    DT_WORDBREAK = 16,
    DT_CALCRECT = 1024,
  };

  explicit TFontRender(const char* cara = "Arial");
  ~TFontRender();
  TFontRender(const TFontRender&) = delete;
  TFontRender& operator=(const TFontRender&) = delete;

  // Installs the drawing and measuring callbacks, with this renderer as their data.
  void Instala();
  // The installed face the texts are drawn in.
  const DString& Familia() const { return familia; }
  // The family fontconfig gives for a face name; empty when it gives none.
  static DString Familia_Fontconfig(const char* cara);

  // The extent of the first longitud bytes (all when negative) of a UTF-8 text at a size in
  // pixels; the width is negative when the text cannot be measured.
  TSizeIG Mide(const char* texto, int longitud, int tamanyo);
  bool Pinta(IDC& dc, TColorIG color, const TColorIG* fondo, const DString& texto, TRectIG& r, int formato,
             int tamanyo, int orientacion, int longitud);
  // Forgets the labels and extents kept from earlier paints.
  void VaciaCache();

  // Texts of the windows (dialogs, lists, property tables): every text in the toolkit's
  // default font, whatever font the context selected, drawn as a picture of its own.
  // Installs DrawFont_Prov1 to 3 with this renderer as their data.
  void Init();
  static bool DrawFont_Prov1(void* data, IDC& dc, TColorIG colour, TColorIG* background, DString& text,
                             TRectIG& rect, int flags, int, int, int length);
  static TSizeIG DrawFont_Prov2_GetExtents(void* data, const char* text, int length, int, int);
  static bool DrawFont_Prov3_FontSetFont(void*, int, const char*, int, bool, int) { return false; }
  // The extent of the text (its first length bytes when length is positive) in the default font.
  TSizeIG DrawFont_GetExtents(const DString& text, int length, int = 0);
  // Draws the text at the rectangle's top-left corner; flag 0x10 wraps words at the
  // rectangle's width, 0x400 only sets the rectangle to the size the text needs.
  bool DrawFontText(IDC& dc, const TColorIG& colour, const TColorIG* background, DString& text, TRectIG& rect,
                    int flags, int, int length);
  // The picture DrawFontText draws: without a background a 16-bit bitmap whose fill is
  // transparent and whose glyphs take the text colour; with one, opaque. False when the text
  // needs no picture (measuring, or 3 pixels or less either way).
  bool DrawFontBitmap(const TColorIG& colour, const TColorIG* background, const DString& text, TRectIG& rect,
                      int flags, int length, TDibIG& out);

 private:
  static bool PintaCB(void* data, IDC& dc, TColorIG color, TColorIG* fondo, DString& texto, TRectIG& r,
                      int formato, int tamanyo, int orientacion, int longitud);
  static TSizeIG MideCB(void* data, const char* texto, int longitud, int tamanyo, int orientacion);
  const wxFont& Fuente(int tamanyo);
  struct Medidor;
  bool Medir();
  static std::string Clave(const std::string& texto, int tamanyo, int orientacion);
  static constexpr size_t kMaxCache = 2048;

  DString familia;
  // By face, weight and size; the faces a font description named, as fontconfig gave them.
  std::map<std::string, wxFont*> fuentes;
  std::map<std::string, std::string> familias;
  Medidor* medidor = nullptr;
  // A map is painted again and again with the same labels: the coverage of a one-line label
  // and the extent of a text are kept by text, size and orientation.
  struct Cobertura {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
  };
  std::unordered_map<std::string, Cobertura> coberturas;
  static void Mezcla(TRasterizerQRB16s& rast, const Cobertura& cob, const TRectIG& r, TColorIG color,
                     const TColorIG* fondo);
  std::unordered_map<std::string, TSizeIG> extensiones;
  // The toolkit's drawing is not made for several threads at once.
  std::recursive_mutex candado;
};
