#pragma once
// Font description and font object of the drawing kernel. They only describe: text is drawn
// and measured by the font renderer's callbacks, so no platform font is ever made here.
#include <cstdint>
#include <cstring>

#include "ModulosComunes/texto/DGstring.h"

// The classic logical-font record: heights in pixels, orientation in tenths of a degree (900:
// text running upwards).
struct LOGFONT {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char lfFaceName[256] = {0};
};

class TFontIG {
 public:
  LOGFONT logfont;
  // The font scale of the context the font was made for.
  int32_t scale = 1;
  bool created = false;
  float factor = 1.0f;

  TFontIG() = default;
  TFontIG(const TFontIG& f) : logfont(f.logfont), scale(f.scale), factor(f.factor) {}
  TFontIG& operator=(const TFontIG& f) {
    logfont = f.logfont;
    scale = f.scale;
    factor = f.factor;
    created = false;
    return *this;
  }
  virtual ~TFontIG() { created = false; }

  void Create(const LOGFONT& lf, float) {
    logfont = lf;
    created = false;
    factor = 1.0f;
  }
  // Face name (at most 255 characters), height in pixels; bold gives weight 33.
  void Create(const char* nombre, int altura, int escala, bool negrita, float factor, bool subrayado);
  // A font made for another scale must be made again.
  void Prepare(int z) {
    if (created && scale != z) created = false;
  }
  void Recreate() { created = false; }
  void Delete() { created = false; }
  bool Creada() const { return false; }
};

// A stock font with the key it was asked for by.
class TFontIGStock : public TFontIG {
 public:
  DString name;
  int32_t height = 0;
  bool bold = false;
};
