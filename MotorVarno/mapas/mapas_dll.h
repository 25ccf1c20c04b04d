#pragma once
// The list of format plug-ins. The raster formats built into the program (PNG, JPEG, TIFF)
// are its plug-ins for now: no library is loaded, each declares its extensions with the
// kind of its raster declaration (1 read; 1001, in the writable range, also written).
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TDibIG;
class TMonitorProc;
struct TCodecRaster;

class TListaMapasPlugIn {
 public:
  // The first plug-in that declares the extension as a raster (with escritura, in the
  // writable range); null when none does.
  const TCodecRaster* Busca_PlugInRaster(const TStringNomFitx& nombre, bool escritura) const;
  bool EsFicheroRaster(const TStringNomFitx& nombre, bool escritura) const {
    return Busca_PlugInRaster(nombre, escritura) != nullptr;
  }
  // Writes a whole image in the format of the name's extension.
  bool Guarda_Raster(TDibIG& dib, const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
  // Whether some plug-in reads PNG images.
  bool PngOk() const { return EsFicheroRaster(TStringNomFitx("a.png"), false); }
};

extern TListaMapasPlugIn ListaMapasPlugIn;

// Gives the image files the plug-ins' formats: their extensions, whole-image writes and the
// zone reader of plug-in rasters.
void Enlaza_PlugIns_Imagenes();
