// Icons and symbols with transparency.
#include "ModulosComunes/dibujo/TDibIGyMask.h"

#include <cstring>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"

TDibIGyMask::TDibIGyMask(const TDibIGyMask& o) : nom_fitx(o.nom_fitx), fondo_blanco(o.fondo_blanco) {
  if (o.dib.GetBits()) dib.Asigna(o.dib, false);
}

TDibIGyMask& TDibIGyMask::operator=(const TDibIGyMask& o) {
  // Without this test a self-assignment would free the pixels in Deletea before copying them.
  if (this == &o) return *this;
  nom_fitx = o.nom_fitx;
  fondo_blanco = o.fondo_blanco;
  // Frees the old image first, so assigning from an icon without pixels leaves this one empty.
  dib.Deletea();
  if (o.dib.GetBits()) dib.Asigna(o.dib, false);
  return *this;
}

// The name is stored before anything is read, so it changes even when the read fails. A missing
// file returns false without a text in error, unless its main file has the extension "btrk", which
// skips the existence check.
bool TDibIGyMask::Lee(const char* nombre, DString& error) {
  nom_fitx = nombre;
  if (!TFitxUtils::Verifica_Existencia_Archivo(nombre) && !TStringNomFitx(nombre).MainFile().es_extension("btrk"))
    return false;
  // Reading into a separate bitmap keeps the current image intact if the read fails.
  TDibIGformat leido;
  if (!leido.Lee(nombre, error, nullptr, nullptr)) return false;
  dib.Deletea();
  dib.Swap(leido);
  std::swap(dib.bytes_fila, leido.bytes_fila);
  dib.Crea_Alphas_RightBottom(-1);
  LeeExtraData();
  return true;
}

// Appends ".ini" to the whole file name. If that file is absent or unreadable, or has no
// "turnable" value, girable keeps what it held.
void TDibIGyMask::LeeExtraData() {
  TStringNomFitx ini(nom_fitx);
  ini << ".ini";
  TDiccionarioQRB d;
  DString error;
  if (!TFitxUtils::Verifica_Existencia_Archivo(ini.c_str()) || !d.LeeFitx(ini, error)) return;
  DString v = d["turnable"];
  if (v.strlen()) girable = v.atoi() != 0;
}

bool TDibIGyMask::Crea(int w, int h, int bits, bool plano) {
  if (!dib.Crea(w, h, bits, bits == 16 ? 565 : 0, nullptr, false)) return false;
  if (plano) dib.CreaAlphaBuffer();
  return true;
}

// Black in the mask means opaque (alpha 255) and any other colour transparent (alpha 0); the
// mask's top byte is ignored. A mask of zero width counts as no mask: it succeeds and changes
// nothing.
bool TDibIGyMask::Crea_Alphas_desde_Mask(const TDibIG& mascara) {
  if (mascara.Width() == 0) return true;
  dib.ConvertDIB_Bits(32, -1);
  if (dib.Bits_Per_Pixel() != 32) return false;
  int w = dib.Width(), h = dib.AbsHeight();
  for (int y = 0; y < h; y++) {
    uint8_t* p = dib.GetBits() + (int64_t)y * dib.LineSizeBytes();
    for (int x = 0; x < w; x++) p[4 * x + 3] = mascara.GetPixel(x, y).color & 0xFFFFFF ? 0 : 255;
  }
  dib.SetYDirection(false);
  return true;
}

// Icons of different sizes are left untouched.
void TDibIGyMask::BitBltAlpha(TDibIGyMask& otro) {
  if (dib.Width() != otro.dib.Width() || dib.AbsHeight() != otro.dib.AbsHeight()) return;
  dib.ConvertDIB_Bits(32, -1);
  otro.dib.ConvertDIB_Bits(32, -1);
  if (!dib.GetBits() || !otro.dib.GetBits() || dib.Bits_Per_Pixel() != 32 || otro.dib.Bits_Per_Pixel() != 32) return;
  int64_t n = dib.BitsSize() * 8 / 32;
  uint8_t* p = dib.GetBits();
  const uint8_t* q = otro.dib.GetBits();
  for (int64_t i = 0; i < n; i++, p += 4, q += 4) {
    // Colours are divided by 256, not 255, so a channel of 200 laid with alpha 255 gives 199. The
    // alpha line combines transparencies and adds 255 before the shift: alpha 128 over a fully
    // transparent pixel gives 255 - 127 = 128.
    int a = q[3], b = 255 - a;
    for (int k = 0; k < 3; k++) p[k] = (uint8_t)((q[k] * a + p[k] * b) >> 8);
    p[3] = (uint8_t)(255 - (((255 - p[3]) * b + 255) >> 8));
  }
}

bool TDibIGyMask::Save_BMP(const char* nombre, TColorIG fondo, DString& error) {
  TDibIGformat salida;
  if (dib.premultiplicado) {
    // Premultiplied colours lost their straight values: the image file is read again.
    TStringNomFitx n(nom_fitx);
    // This path needs nom_fitx to name a file that can still be read, and changes made to dib
    // since it was loaded do not reach the saved image.
    if (!salida.Lee(n.c_str(), error, nullptr, nullptr)) return false;
    if (salida.Bits_Per_Pixel() == 32) salida.ConvertDIB_32_24(&fondo);
  } else {
    if (!salida.Asigna(dib, false)) return false;
    if (salida.Bits_Per_Pixel() != 32) {
      salida.ConvertDIB_16_32();
      if (salida.Bits_Per_Pixel() == 32) salida.ConvertDIB_32_24(&fondo);
    }
  }
  return salida.Guarda(nombre, error, nullptr);
}

int64_t TDibIGyMask::MemoriaUsada() { return nom_fitx.memsize() + dib.MemoriaUsada() + 8; }
