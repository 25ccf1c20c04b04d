#pragma once
// TDibIGformat: the bitmap through which every image file is read and written. It picks the
// format by the file's extension (or an "/ftype=" option), downloads "http://" and
// "https://" sources first, retries a failed read through a zip archive, and can instead of
// holding the pixels attach a large-image reader that answers zone reads (tiles, cells).
// Very large images are written in stripes through a writer attached the same way.
#include <cstdint>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TMonitorProc;
class TItemXML;

class TDibIGformat : public TDibIG {
 public:
  // The attached reader or writer; null while the image lies in the bitmap's own pixels.
  TVisorGrandesBitmaps* pVisorGrandesBitmaps = nullptr;
  bool PropietarioVisor = true;
  // The file last read, or being written in stripes.
  TStringNomFitx NomFitx;

  // Limits of outside data: downloaded images and extracted archive members.
  static inline int64_t max_descarga = (int64_t)512 << 20;
  static constexpr int64_t kMaxMiembroZip = (int64_t)512 << 20;

  TDibIGformat() = default;
  ~TDibIGformat() override;

  void Init_NULLs() {
    pVisorGrandesBitmaps = nullptr;
    PropietarioVisor = true;
  }

  const uint32_t* GetPallete() const override;
  int GetNumColorsPallete() const override;
  int Width() const override;
  int Height() const override;
  TColorIG GetPixel(int x, int y) const override;
  TColorIG GetPixel_Ex(int x, int y, TParamsSubTDib* params) const override;
  bool RecellImage(int a, int b) override;
  int64_t MemoriaUsada() override;
  void Deletea() override;
  bool Genera_SubTdib2(TRectIG& destino, TRectIG& zona, TParamsSubTDib& params) override;
  bool EsDinamico() const override { return pVisorGrandesBitmaps != nullptr; }
  int Bits_Per_Pixel() const override;
  void Aplica_Filtro(TFiltroDib* filtro) override;
  void ResetFiltro() override;
  void PrepareToPaint(int w, int h) override;
  void SetTransparentColor(TColorIG clave, uint8_t tolerancia) override;
  virtual bool EsTransparente();
  virtual TColorIG GetPixelL(int x, int y, TParamsSubTDib* params);

  // ---- Reading and writing by extension ----
  bool Lee(const char* nombre, DString& error, TMonitorProc* monitor, const char* opciones);
  // The extension dispatch, without download and zip retry.
  bool Lee2(const char* nombre, DString& error, TMonitorProc* monitor, const char* opciones);
  // Writes a copy converted as the format needs: this bitmap is left as it is.
  // compresion: the compression ratio of formats that take one (JPEG 2000); 1 or less keeps
  // every pixel, and the other formats ignore it.
  bool Guarda(const char* nombre, DString& error, TMonitorProc* monitor, double compresion = 0);
  static bool Lee_Cabecera_File(const char* nombre, int& w, int& h, int& bits);
  static bool Lee_PlugIn_Cabecera(const char* nombre, int& w, int& h, int& bits);
  bool Lee_CBMP(const char* nombre, DString& error);
  bool Guarda_CBMP(const char* nombre, DString& error);
  // DEM9 tiles are refused with a text: no layout for them is defined here.
  bool Lee_DEM9(const char* nombre, DString& error);
  bool Guarda_DEM9(const char* nombre, DString& error);
  // Sun raster files of type 1 (standard) or 3 (RGB) of 1, 8, 24 or 32 bits.
  bool Lee_RAS(const char* nombre, DString& error, TMonitorProc* monitor);
  bool Guarda_PlugIn(const char* nombre, DString& error, TMonitorProc* monitor);
  // An "rtile" item with one child: the tiled description.
  bool Lee_XML(TItemXML& item, const char* nombre, DString& error, const char* opciones);

  // ---- Large images read in zones ----
  bool Lee_Varnoxis_Format(const char* nombre, DString& error, TMonitorProc* monitor, const char* opciones);
  // Tiled folders (RMAPT, RTILE, an "rtile" description) are refused with a text, as DEM9.
  bool Lee_Tiles_Format(const char* nombre, TItemXML* item, DString& error, TMonitorProc* monitor,
                        const char* opciones);
  bool Lee_PlugIn(const char* nombre, DString& error, TMonitorProc* monitor, const char* opciones);
  bool Lee_GranBitmap(const char* nombre, DString& error, TMonitorProc* monitor, int forzar_tiles,
                      const char* opciones);
  bool Carga_GranBitmapEntero(const char* nombre, DString& error, TMonitorProc* monitor);
  // A bitmap holding its pixels becomes one read through 256 x 256 cells.
  bool FragmentaEnCeldas();

  // ---- Very large images written in stripes ----
  bool CreateBig(const char* nombre, int ancho, int alto, int& bits, int formato16, const uint32_t* paleta,
                 double valor, const char* texto, bool& en_celdas, int& alto_celda, int& ancho_celda, int& otro,
                 DString& error, TMonitorProc* monitor);
  bool SaveNextLines(TDibIG& franja, DString& error, TMonitorProc* monitor);
  bool CloseNextScale(bool parar, DString& error, TMonitorProc* monitor);
  bool CloseSaving(bool parar, DString& error, TMonitorProc* monitor);

  // ---- Memory names ----
  // Images held in containers reach the format plug-ins as a memory name "rmap:" token ","
  // size "." extension. Only names this process issued resolve, and only while the block
  // is registered: a name written in a file never reaches memory.
  static DString Registra_Bloque_Memoria(const uint8_t* datos, int64_t n, const char* extension);
  static void Olvida_Bloque_Memoria(const char* nombre);
  static bool Bloque_Memoria(const char* nombre, const uint8_t*& datos, int64_t& n);

 private:
  void Adjunta(TVisorGrandesBitmaps* v) {
    pVisorGrandesBitmaps = v;
    PropietarioVisor = true;
  }
  void SueltaVisor();
};

// Reverses the four bytes of a 32-bit value.
void FlipaLong(uint32_t& v);
