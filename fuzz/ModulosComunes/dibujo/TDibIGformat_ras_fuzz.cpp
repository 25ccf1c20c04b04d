// Sun raster files: standard and RGB types, every depth, colour maps, row lengths that
// differ from the bitmap's. A refusal carries an error text; the bitmap read has the
// header's size and depth, a palette of at most 256 entries, and holds no more pixel bytes
// than the file's rows (plus their padding); it writes back as a BMP that reads again to the
// same pixels and converts to 24 bits.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/texto/DGstring.h"

namespace {

uint32_t BE32(const uint8_t* p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string nombre = dir.Escribe("a.ras", data, size);

  TDibIGformat d;
  DString error;
  if (!d.Lee_RAS(nombre.c_str(), error, nullptr)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  FUZZ_CHECK(size >= 32);
  FUZZ_CHECK((uint32_t)d.Width() == BE32(data + 4) && (uint32_t)d.AbsHeight() == BE32(data + 8));
  FUZZ_CHECK((uint32_t)d.Bits_Per_Pixel() == BE32(data + 12));
  FUZZ_CHECK(d.GetNumColorsPallete() <= 256);
  if (d.BitsSize() > 2 * (int64_t)size + 4 * (int64_t)d.AbsHeight())
    varno_fuzz::Falla("%lld pixel bytes from a file of %zu", (long long)d.BitsSize(), size);

  const std::string copia = dir.file("copia.bmp");
  FUZZ_CHECK(d.SaveFile_BMP(copia.c_str(), nullptr));
  TDibIG r;
  DString e;
  if (!r.ReadFile_BMP(copia.c_str(), e, nullptr)) varno_fuzz::Falla("the raster does not read back as BMP: %s", e.c_str());
  FUZZ_CHECK(r.Width() == d.Width() && r.Height() == d.Height() && r.Bits_Per_Pixel() == d.Bits_Per_Pixel());
  const int fila = TDibIG::ScanBytes(d.Width(), d.Bits_Per_Pixel());
  for (int y = 0; y < d.AbsHeight(); y++)
    if (std::memcmp(d.GetBits() + (int64_t)y * d.LineSizeBytes(), r.GetBits() + (int64_t)y * r.LineSizeBytes(),
                    (size_t)fila) != 0)
      varno_fuzz::Falla("row %d differs after writing and reading", y);

  d.ConvertDIB_Bits(24, -1);
  FUZZ_CHECK(d.Bits_Per_Pixel() == 24);
  return 0;
}
