#pragma once
// The large-image reader of plug-in rasters. The built-in formats decode the whole picture
// when the file is opened (so they recommend reading it whole); zone reads then cut and
// scale from it. Writing in stripes goes to the formats that can (TIFF).
#include <memory>
#include <mutex>

#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

struct TCodecRaster;
class TEscritorTIFF;

class TVisorPlugInRasters : public TVisorGrandesBitmaps {
 public:
  // Files above this are not read into memory.
  static constexpr int64_t kMaxFichero = (int64_t)1 << 30;

  TVisorPlugInRasters();
  ~TVisorPlugInRasters() override;

  // The name may be a memory name the image files issued ("rmap:..."); "/ftype=" in the
  // options chooses the format instead of the extension.
  bool Abre(const TStringNomFitx& nombre, DString& error, bool flag, const char* opciones) override;
  void Deletea() override;
  bool Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino, TParamsSubTDib& params) override;
  bool RecomendableLeerloTodo() override { return true; }
  int Bits_Per_Pixel() override { return imagen.Bits_Per_Pixel(); }
  TColorIG GetPixel(int x, int y, int) override { return imagen.GetPixel(x, y); }
  const uint32_t* GetPallete() override { return imagen.GetPallete(); }
  int GetNumColorsPallete() override { return imagen.GetNumColorsPallete(); }
  int64_t MemoriaUsada() override { return imagen.MemoriaUsada(); }
  // The built-in formats ask for no cell cache.
  bool Usar_Cache_Params(TParamsCacheRaster&) { return false; }

  bool CreateBig(const TStringNomFitx& nombre, int ancho, int alto, int& bits, int formato16, const uint32_t* paleta,
                 double valor, const char* texto, bool& en_celdas, int& alto_celda, int& ancho_celda, int& otro,
                 DString& error, TMonitorProc* monitor) override;
  bool SaveNextLines(TDibIG& franja, DString& error, TMonitorProc* monitor) override;
  bool CloseSaving(bool parar, DString& error, TMonitorProc* monitor) override;

 private:
  std::mutex cerrojo;  // zone reads of one raster, one at a time
  TDibIG imagen;
  bool abierto = false;
  TStringNomFitx fichero;
  std::unique_ptr<TEscritorTIFF> escritor;
};
