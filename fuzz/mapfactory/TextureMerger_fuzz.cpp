// Building textures packed into a cell's atlas as the compiled-map writer packs them. Three
// little-endian lengths, then a list of textures, and the pictures "t0.bmp", "t1.bmp" and
// "t2.cbmp". Each texture of the list: a byte (picture: byte % 3, texture points: byte / 3 % 9),
// the picture's width and height as int16 (0: read from the picture), then its points as
// float32 pairs. Whatever the bytes, every placed texture has finite atlas points and the
// atlas is its 512 x 512 picture; never a crash or a huge allocation.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "mapfactory/TextureMerger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // textures, three pictures
  if (!varno_fuzz::Partes(data, size, 3, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const char* const nombres[3] = {"t0.bmp", "t1.bmp", "t2.cbmp"};
  for (int i = 0; i < 3; i++) c.Escribe(nombres[i], p[(size_t)i + 1]);
  const std::string& t = p[0];
  std::vector<std::vector<vector2D>> puntos;
  std::vector<TTexturaCelda> texturas;
  size_t k = 0;
  while (k + 5 <= t.size() && texturas.size() < 40) {
    const uint8_t sel = (uint8_t)t[k];
    int16_t w, h;
    std::memcpy(&w, &t[k + 1], 2);
    std::memcpy(&h, &t[k + 3], 2);
    k += 5;
    std::vector<vector2D> v;
    for (int n = sel / 3 % 9; n > 0 && k + 8 <= t.size(); n--, k += 8) {
      float x, y;
      std::memcpy(&x, &t[k], 4);
      std::memcpy(&y, &t[k + 4], 4);
      v.push_back(vector2D(x, y));
    }
    TTexturaCelda tc;
    tc.fichero = TStringNomFitx(c.file(nombres[sel % 3]).c_str());
    tc.ancho = w;
    tc.alto = h;
    puntos.push_back(std::move(v));
    texturas.push_back(tc);
  }
  for (size_t i = 0; i < texturas.size(); i++) {
    texturas[i].coords = puntos[i].data();
    texturas[i].num = (int)puntos[i].size();
  }
  std::unique_ptr<TAtlasTexturasCelda> propio(Nuevo_Atlas_Texturas());
  TAtlasTexturasCelda& atlas = *propio;
  std::vector<std::vector<vector2D>> coords;
  if (!Empaqueta_Texturas_Atlas(atlas, texturas, coords)) return 0;
  TDibIG dib;
  if (atlas.GetBitmap(dib)) FUZZ_CHECK(dib.Width() == TTextureMergerDN::kLado && dib.AbsHeight() == TTextureMergerDN::kLado);
  for (const std::vector<vector2D>& v : coords)
    for (const vector2D& q : v) FUZZ_CHECK(std::isfinite(q.x) && std::isfinite(q.y));
  return 0;
}
