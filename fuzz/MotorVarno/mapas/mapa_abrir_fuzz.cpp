// A whole map opened as File -> Open does, the first byte choosing the kind (IMP, OziExplorer
// MAP, HMAP, RMAP) and the rest its file, with a small BMP picture "pic.bmp" beside it: any
// bytes open a map or are refused with a text, and an opened map has a picture size and a
// calibration that turn its picture's corners into positions without a fault.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/mapas/chart.h"

namespace {

// 4 x 4 pixels, 24 bits, bottom-up.
std::string Bmp() {
  auto le = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; i++) s += (char)(v >> (8 * i));
  };
  std::string s = "BM";
  le(s, 54 + 48, 4), le(s, 0, 4), le(s, 54, 4);
  le(s, 40, 4), le(s, 4, 4), le(s, 4, 4), le(s, 1, 2), le(s, 24, 2), le(s, 0, 4), le(s, 48, 4);
  le(s, 2835, 4), le(s, 2835, 4), le(s, 0, 4), le(s, 0, 4);
  for (int i = 0; i < 48; i++) s += (char)(i * 5);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 200000) return 0;
  static const char* const ext[] = {"imp", "map", "hmap", "rmap"};
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  dir.Escribe("pic.bmp", Bmp());
  const std::string f = dir.Escribe(std::string("m.") + ext[data[0] % 4], data + 1, size - 1);
  TMapa m(nullptr);
  DString error;
  if (!m.Lee(TStringNomFitx(f.c_str()), error, nullptr)) {
    if (error.strlen() == 0) varno_fuzz::Falla("map refused without a text");
    return 0;
  }
  const int w = m.BitmapWidth, h = m.BitmapHeight;
  for (int k = 0; k < 4 && w > 0 && h > 0; k++) {
    TPuntoCoord c;
    vector2D v;
    if (m.bitmap_a_Coord(vector2D((k & 1) ? w : 0, (k & 2) ? h : 0), c, -1)) m.Coord_a_bitmap(c, v);
  }
  return 0;
}
