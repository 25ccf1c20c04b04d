// Compiled icon packs against an independent reader: Python reads the ".cbmp" file with
// struct and zlib and compares every 5-6-5 pixel with what python3-pil reads from the icons.
#include <gtest/gtest.h>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/balizas/IconosFixture.h"

namespace {

const char kLectorCbmp[] = R"PY(
import struct, sys, zlib
from PIL import Image
cbmp, carpeta = sys.argv[1], sys.argv[2]
b = open(cbmp, 'rb').read()
assert b[:20] == b'Varnoxis Bitmap file'
ver, w, h, bits, plano, _, _ = struct.unpack_from('<hiiiihh', b, 20)
p = 42
largo = 0
if ver >= 2:
    largo, = struct.unpack_from('<i', b, p); p += 4
if ver == 3:
    p += 1
def bloque(p):
    n, c = struct.unpack_from('<ii', b, p)
    d = zlib.decompress(b[p + 8:p + 8 + c])
    assert len(d) == n
    return d, p + 8 + c
pix, p = bloque(p)
if plano:
    _, p = bloque(p)
texto = b[p:p + largo - 1].decode()
campos = texto.split('|')
n, iw, ih = int(campos[1]), int(campos[2]), int(campos[3])
assert bits == 16 and h < 0 and w == iw and -h == ih * n, (bits, w, h)
paso = ((w * 16 + 31) >> 5) * 4
malos = 0
for i, nombre in enumerate(campos[4:4 + n]):
    im = Image.open(carpeta + '/' + nombre + '.png').convert('RGB')
    for y in range(ih):
        for x in range(iw):
            r, g, bl = im.getpixel((x, y))
            esperado = (r >> 3) << 11 | (g >> 2) << 5 | bl >> 3
            v, = struct.unpack_from('<H', pix, (i * ih + y) * paso + 2 * x)
            malos += v != esperado
print(texto, malos)
)PY";

}  // namespace

TEST_F(IconosFixture, CompiledPackMatchesAnIndependentReader) {
  if (varno_test::Run(std::string(varno_test::Python()) + " -c 'import PIL' 2>/dev/null; echo $?").output != "0\n")
    GTEST_SKIP() << "python3-pil not installed";
  Sh("mkdir -p '" + S("w") + "'");
  Icono(S("w/bank.png"), 16, 16, "#c83214", "#1e8cdc");
  Icono(S("w/bar.png"), 16, 16, "#f0f0f0", "#080808", "#ff00ff");
  varno_test::WriteFile(S("w/index.csv"), "a\r\nb\r\nbank.png,1,Bank\r\n");
  // The pack's own index is no icon: the pack still compiles.
  Zip(S("varnoxis.zip"), S("w"), "bank.png index.csv bar.png");
  TCacheBMP cache;
  TStringNomFitx zip(S("varnoxis.zip").c_str());
  DString error;
  ASSERT_TRUE(cache.CompilaZIP(zip, error)) << error.c_str();
  std::string script = dir_.file("lector.py");
  varno_test::WriteFile(script, kLectorCbmp);
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " '" + script + "' '" +
                                            S("varnoxis.cbmp") + "' '" + S("w") + "' 2>&1");
  EXPECT_EQ(r.output, "1|2|16|16|bank|bar| 0\n");

  // Loading the pack whole gives the same icons, once.
  cache.CargaTodoZip(S("varnoxis.zip").c_str());
  cache.CargaTodoZip(S("varnoxis.zip").c_str());
  ASSERT_EQ(cache.Elementos.Numero(), 2);
  TDibIGyMask* bar = cache.Carga_DIB_nomfitx(S("varnoxis.zip/bar").c_str(), true);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Width(), 16);
  EXPECT_EQ(bar->AHeight(), 16);
  EXPECT_EQ(bar->dib.GetPixel(1, 1).color & 0xF8FCF8, 0xF800F8u);  // the magenta corner
  // The index names the icons of the compiled pack: loaded under its name, they are found.
  cache.CargaTodoZip(S("varnoxis.cbmp").c_str());
  TDibIGyMask* compilado = cache.Carga_DIB_nomfitx(S("varnoxis.cbmp/bar").c_str(), true);
  ASSERT_NE(compilado, nullptr);
  EXPECT_EQ(cache.Carga_DIB_searching("bar"), compilado);
}

TEST_F(IconosFixture, MixedSizesDoNotCompile) {
  Sh("mkdir -p '" + S("w") + "'");
  Icono(S("w/a.png"), 24, 24, "#c83214", "#1e8cdc");
  Icono(S("w/b.png"), 32, 32, "#c83214", "#1e8cdc");
  Zip(S("mixto.zip"), S("w"), "a.png b.png");
  TCacheBMP cache;
  TStringNomFitx zip(S("mixto.zip").c_str());
  DString error;
  EXPECT_FALSE(cache.CompilaZIP(zip, error));
  EXPECT_STREQ(error.c_str(), "Error: Not all images are same size and bpp");
  EXPECT_EQ(varno_test::Run("ls '" + Simbolos() + "'").output, "mixto.zip\nw\n");
  TStringNomFitx nada(S("nada.zip").c_str());
  EXPECT_FALSE(cache.CompilaZIP(nada, error));
  EXPECT_STREQ(error.c_str(), "Error opening zip file");
}
