// A bitmap handed to the toolkit.
#include <wx/bitmap.h>
#include <wx/image.h>

#include "ModulosComunes/dibujo/TDibIG.h"

wxBitmap* TDibIG::Exporta_a_WX(bool, const TColorIG* mascara) const {
  if (Width() == 0 || Bits_Per_Pixel() == 0 || !mem) return new wxBitmap();
  // The caller's bitmap keeps its depth and rows: the conversion works on a copy.
  TDibIG copia;
  if (!copia.Asigna(*this, false)) return new wxBitmap();
  copia.SetYDirection(false);
  if (copia.Bits_Per_Pixel() == 32) {
    TColorIG blanco = TColoresIG::White;
    copia.ConvertDIB_32_24(&blanco);
  } else {
    copia.ConvertDIB_Bits(24, 888);
  }
  if (copia.Bits_Per_Pixel() != 24) return new wxBitmap();
  copia.Invierte_Rojo_Azul();
  copia.SetLineSizeBytes(copia.Width() * 3);
  wxImage imagen(copia.Width(), copia.AbsHeight(), copia.GetBits(), true);
  if (mascara) imagen.SetMaskColour(mascara->Rojo(), mascara->Verde(), mascara->Azul());
  return new wxBitmap(imagen, 24);
}
