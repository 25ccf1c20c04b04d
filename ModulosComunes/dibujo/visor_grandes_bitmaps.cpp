// The readers of large images defined with the interface, and the hooks to the layers above.
#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"

#include "ModulosComunes/sistema/enlaces_arranque.h"

TEnlacesImagen EnlacesImagen;

namespace {
// A hook declared here and never bound leaves a format that the dialogs may offer but no
// reader serves: the start-up check names it.
void Sin_Enlazar_Imagen(std::vector<std::string>& sin) {
  const TEnlacesImagen& e = EnlacesImagen;
  if (!e.ajustes) sin.push_back("ajustes");
  if (!e.nuevo_temporal) sin.push_back("nuevo_temporal");
  if (!e.es_fichero_raster) sin.push_back("es_fichero_raster");
  if (!e.guarda_raster) sin.push_back("guarda_raster");
  if (!e.nuevo_visor_plugin) sin.push_back("nuevo_visor_plugin");
  if (!e.usar_cache_params) sin.push_back("usar_cache_params");
  if (!e.nuevo_visor_varnoxis) sin.push_back("nuevo_visor_varnoxis");
  if (!e.celda_visor_varnoxis) sin.push_back("celda_visor_varnoxis");
  if (!e.guarda_formato_varnoxis) sin.push_back("guarda_formato_varnoxis");
  if (!e.nuevo_cache) sin.push_back("nuevo_cache");
}
[[maybe_unused]] const bool kRegistradoImagen = Registra_Enlaces_Arranque("imagen", Sin_Enlazar_Imagen);
}  // namespace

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
