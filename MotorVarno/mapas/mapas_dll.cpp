// The list of format plug-ins and its raster operations.
#include "MotorVarno/mapas/mapas_dll.h"

#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "MotorVarno/mapas/PlugInRasters.h"
#include "MotorVarno/mapas/codecs_raster.h"

TListaMapasPlugIn ListaMapasPlugIn;

namespace {
const TCodecRaster* const kCodecs[] = {&CodecPNG, &CodecJPEG, &CodecTIFF};
}

const TCodecRaster* TListaMapasPlugIn::Busca_PlugInRaster(const TStringNomFitx& nombre, bool escritura) const {
  for (const TCodecRaster* c : kCodecs) {
    if (escritura && (c->tipo < 1000 || c->tipo >= 2000)) continue;
    for (const char* const* e = c->extensiones; *e; e++)
      if (nombre.es_extension(*e)) return c;
  }
  return nullptr;
}

bool TListaMapasPlugIn::Guarda_Raster(TDibIG& dib, const TStringNomFitx& nombre, DString& error, TMonitorProc*) {
  const TCodecRaster* c = Busca_PlugInRaster(nombre, true);
  if (!c) {
    error = Busca_PlugInRaster(nombre, false) ? "This PlugIn cannot save images." : "There is No plugIn for this extension.";
    return false;
  }
  return c->guarda(dib, nombre, error);
}

void Enlaza_PlugIns_Imagenes() {
  EnlacesImagen.es_fichero_raster = [](const TStringNomFitx& n, bool e) { return ListaMapasPlugIn.EsFicheroRaster(n, e); };
  EnlacesImagen.guarda_raster = [](TDibIG& d, const TStringNomFitx& n, DString& e, TMonitorProc* m) {
    return ListaMapasPlugIn.Guarda_Raster(d, n, e, m);
  };
  EnlacesImagen.nuevo_visor_plugin = []() -> TVisorGrandesBitmaps* { return new TVisorPlugInRasters; };
  EnlacesImagen.usar_cache_params = [](TVisorGrandesBitmaps* v, TParamsCacheRaster& p) {
    return static_cast<TVisorPlugInRasters*>(v)->Usar_Cache_Params(p);
  };
}
