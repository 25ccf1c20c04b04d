#pragma once
// Font description and font object of the drawing kernel. The description carries the
// fields of the classic logical-font record; back ends build their platform font from it.
#include <cstdint>
#include <cstring>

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

// A font object over one description. Recreate() is called after the description changed;
// the back end that draws with the font rebuilds its platform font when the generation moves.
class TFontIG {
 public:
  LOGFONT lf;

  TFontIG() = default;
  void Recreate() { generacion++; }
  int Generacion() const { return generacion; }

 private:
  int generacion = 0;
};
