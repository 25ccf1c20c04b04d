// BMP files, with and without the 14-byte file header: every header size, colour table,
// compression and bit-field layout. A refusal carries an error text; a bitmap read keeps
// within the size limits and holds no more pixel bytes than the file could give it (run
// lengths widen within a bound), writes back as a BMP that reads again to the same pixels,
// colour table and 16-bit layout, and converts to 24 bits. The plain 32-bit form cannot say
// "every pixel transparent": such a bitmap reads back opaque.
#include <algorithm>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/DGstring.h"

namespace {

bool AlfasCero(const TDibIG& d) {
  if (d.Bits_Per_Pixel() != 32) return false;
  for (int y = 0; y < d.AbsHeight(); y++) {
    const uint8_t* p = d.GetBits() + (int64_t)y * d.LineSizeBytes();
    for (int x = 0; x < d.Width(); x++)
      if (p[4 * x + 3]) return false;
  }
  return true;
}

void Comprueba(TDibIG& d, size_t size) {
  FUZZ_CHECK(d.GetBits() && d.Width() > 0 && d.AbsHeight() > 0);
  FUZZ_CHECK(d.Width() <= (1 << 18) && d.AbsHeight() <= (1 << 18));
  if (d.BitsSize() > (int64_t)(1 << 20) + 256 * (int64_t)size)
    varno_fuzz::Falla("%lld pixel bytes from a file of %zu", (long long)d.BitsSize(), size);

  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  const std::string copia = dir.file("copia.bmp");
  FUZZ_CHECK(d.SaveFile_BMP(copia.c_str(), nullptr));
  TDibIG r;
  DString error;
  if (!r.ReadFile_BMP(copia.c_str(), error, nullptr)) varno_fuzz::Falla("our BMP does not read back: %s", error.c_str());
  FUZZ_CHECK(r.Width() == d.Width() && r.Height() == d.Height() && r.Bits_Per_Pixel() == d.Bits_Per_Pixel());
  FUZZ_CHECK(r.GetPixelFormat() == d.GetPixelFormat());
  int bits = d.Bits_Per_Pixel();
  if (bits <= 8) {
    int n = std::min(d.GetNumColorsPallete(), 1 << bits);
    FUZZ_CHECK(r.GetNumColorsPallete() == n);
    for (int i = 0; i < n; i++) FUZZ_CHECK((r.GetPallete()[i] & 0xFFFFFF) == (d.GetPallete()[i] & 0xFFFFFF));
  }
  bool opaca = AlfasCero(d);
  int fila = TDibIG::ScanBytes(d.Width(), bits);
  for (int y = 0; y < d.AbsHeight(); y++) {
    const uint8_t* a = d.GetBits() + (int64_t)y * d.LineSizeBytes();
    const uint8_t* b = r.GetBits() + (int64_t)y * r.LineSizeBytes();
    if (!opaca) {
      if (std::memcmp(a, b, (size_t)fila) != 0) varno_fuzz::Falla("row %d differs after writing and reading", y);
      continue;
    }
    for (int x = 0; x < d.Width(); x++)
      if (std::memcmp(a + 4 * x, b + 4 * x, 3) != 0 || b[4 * x + 3] != 255)
        varno_fuzz::Falla("pixel %d,%d differs after writing and reading", x, y);
  }

  TDibIG c;
  FUZZ_CHECK(c.Asigna(d, false));
  c.ConvertDIB_Bits(24, -1);
  FUZZ_CHECK(c.Bits_Per_Pixel() == 24 && c.Width() == d.Width() && c.AbsHeight() == d.AbsHeight());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string nombre = dir.Escribe("a.bmp", data, size);

  TDibIG d;
  DString error;
  if (d.ReadFile_BMP(nombre.c_str(), error, nullptr)) {
    Comprueba(d, size);
    int w = 0, h = 0, bits = 0;
    if (TDibIG::Lee_Cabecera_File_BMP(nombre.c_str(), w, h, bits))
      FUZZ_CHECK(w == d.Width() && (h == d.AbsHeight() || h == -d.AbsHeight()));
  } else {
    FUZZ_CHECK(error.strlen() > 0);
  }

  // The same bytes past the file header: a raw block as other files hold them.
  if (size > 14) {
    TFicheroQRB f;
    FUZZ_CHECK(f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfBinario));
    FUZZ_CHECK(f.Posicionate(14));
    TDibIG b;
    DString e;
    if (b.Read_BMP_FicheroQRB(f, false, e, nullptr))
      Comprueba(b, size);
    else
      FUZZ_CHECK(e.strlen() > 0);
  }
  return 0;
}
