// CBMP files of every version, with and without a transparency plane and a comment. A
// refusal by name carries an error text and leaves the bitmap as it was; the bitmap read
// keeps within the size limits and holds no more bytes than its zlib blocks can inflate to;
// the reader over an open file agrees with the one by name; what is read writes back and
// reads again to the same pixels, plane, premultiplied flag and comment.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/DGstring.h"

namespace {

bool Iguales(const TDibIG& a, const TDibIG& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Bits_Per_Pixel() != b.Bits_Per_Pixel()) return false;
  if (std::memcmp(a.GetBits(), b.GetBits(), (size_t)a.BitsSize()) != 0) return false;
  if (!a.alphas != !b.alphas) return false;
  return !a.alphas || std::memcmp(a.alphas, b.alphas, (size_t)(a.BitsSize() / 2)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string nombre = dir.Escribe("a.cbmp", data, size);

  TDibIGformat d;
  FUZZ_CHECK(d.Crea(3, -2, 24, 0, nullptr, false));
  std::memset(d.GetBits(), 0x5A, (size_t)d.BitsSize());
  DString error;
  bool leido = d.Lee_CBMP(nombre.c_str(), error);
  if (!leido) {
    FUZZ_CHECK(error.strlen() > 0);
    FUZZ_CHECK(d.Width() == 3 && d.Height() == -2 && d.Bits_Per_Pixel() == 24 && d.GetBits()[5] == 0x5A);
  } else {
    FUZZ_CHECK(d.GetBits() && d.Width() > 0 && d.AbsHeight() > 0);
    FUZZ_CHECK(d.Width() <= (1 << 18) && d.AbsHeight() <= (1 << 18));
    const int bits = d.Bits_Per_Pixel();
    FUZZ_CHECK(bits == 16 || bits == 24 || bits == 32);
    FUZZ_CHECK(!d.alphas || bits == 16);
    // zlib inflates at most 1032 bytes from one.
    if (d.BitsSize() > 1032 * (int64_t)size + 4096)
      varno_fuzz::Falla("%lld pixel bytes from a file of %zu", (long long)d.BitsSize(), size);
  }

  // The same file through an open file, with its comment: the same bitmap, unless the
  // comment the file claims is not all there.
  TDibIG c;
  DString comentario, e2;
  {
    TFicheroQRB f;
    FUZZ_CHECK(f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfBinario));
    if (c.Lee_CBMP(f, e2, &comentario)) {
      FUZZ_CHECK(leido);
      FUZZ_CHECK(Iguales(c, d) && c.premultiplicado == d.premultiplicado);
    } else {
      comentario = "";
      if (leido) FUZZ_CHECK(c.Asigna(d, false));
      c.premultiplicado = d.premultiplicado;
    }
  }
  if (!leido) return 0;

  int w = 0, h = 0, bits = 0;
  FUZZ_CHECK(TDibIG::Lee_Cabecera_File_CBMP(nombre.c_str(), w, h, bits));
  FUZZ_CHECK(w == d.Width() && h == d.Height() && bits == d.Bits_Per_Pixel());

  const std::string copia = dir.file("copia.cbmp");
  {
    TFicheroQRB f;
    FUZZ_CHECK(f.Abre(TStringNomFitx(copia.c_str()), mfEscritura | mfBinario));
    DString e;
    FUZZ_CHECK(c.Guarda_CBMP(f, e, &comentario));
  }
  TDibIG r;
  DString otro, e3;
  TFicheroQRB f;
  FUZZ_CHECK(f.Abre(TStringNomFitx(copia.c_str()), mfLectura | mfBinario));
  if (!r.Lee_CBMP(f, e3, &otro)) varno_fuzz::Falla("our CBMP does not read back");
  FUZZ_CHECK(Iguales(r, c));
  // 16-bit files of version 1 and 2 have no flag: they read as premultiplied.
  FUZZ_CHECK(r.premultiplicado == c.premultiplicado || (bits == 16 && r.premultiplicado));
  FUZZ_CHECK(std::strcmp(otro.c_str(), comentario.c_str()) == 0);
  return 0;
}
