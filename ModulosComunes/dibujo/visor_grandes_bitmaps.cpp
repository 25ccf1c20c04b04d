// The readers of large images defined with the interface, and the hooks to the layers above.
#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"

TEnlacesImagen EnlacesImagen;

bool TDibIGFragmenterGrandesBitmaps::Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino,
                                                 TParamsSubTDib& params) {
  if (!params.dib) return false;
  return dib.Genera_SubTdib_dir(zona, destino, *params.dib, false, nullptr);
}

bool TVisorTrozosTDibIG::Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino, TParamsSubTDib& params) {
  if (!params.dib || !fuente) return false;
  try {
    int bits = fuente->Bits_Per_Pixel();
    int n = fuente->GetNumColorsPallete();
    if (!params.dib->Crea(512, -512, bits, n ? n : (bits == 16 ? fuente->GetPixelFormat() : 0), fuente->GetPallete(),
                          false))
      return false;
    return params.dib->StretchDIBits(destino, zona, *fuente);
  } catch (...) {
    return false;
  }
}
