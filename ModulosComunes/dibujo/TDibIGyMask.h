#pragma once
// An icon or symbol: a bitmap with transparency that remembers the image file it came from,
// with the white-background and turnable flags. Small images without alpha take their
// transparency from their bottom-right pixel; "name.ini" beside the image may say
// turnable=0.
#include <cstdint>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class DString;
class TFicheroQRB;

class TDibIGyMask {
 public:
  TStringNomFitx nom_fitx;
  bool fondo_blanco = false;
  bool girable = true;
  TDibIG dib;

  TDibIGyMask() = default;
  // A copy is turnable whatever the original says; an assigned icon keeps its own flag.
  TDibIGyMask(const TDibIGyMask& o);
  TDibIGyMask& operator=(const TDibIGyMask& o);

  bool Lee(const char* nombre, DString& error);
  void LeeExtraData();
  bool Crea(int w, int h, int bits, bool plano);
  bool Crea_Alphas_desde_Mask(const TDibIG& mascara);
  // The other icon laid over this one (straight alpha); both become 32 bits.
  void BitBltAlpha(TDibIGyMask& otro);
  // Writes the icon with its transparency flattened onto the background, in the format of
  // the name's extension.
  bool Save_BMP(const char* nombre, TColorIG fondo, DString& error);
  bool LeeBMP_Fqrb(TFicheroQRB&) { return false; }

  TDibIG& Dib_Original() { return dib; }
  const TDibIG& Dib_Original() const { return dib; }
  int Width() const { return dib.Width(); }
  int Height() const { return dib.Height(); }
  int AHeight() const { return dib.AbsHeight(); }
  void Deletea() { dib.Deletea(); }
  int64_t MemoriaUsada();
};
