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
class wxFont;
class wxString;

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
