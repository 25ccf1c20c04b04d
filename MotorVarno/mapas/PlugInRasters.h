#pragma once
// The large-image reader of rasters whose format a plug-in declares: the picture is opened,
// read in zones and written through the plug-in's entries. The options the plug-in hands back
// when it opens the raster (TAdvancedDatosDibPlugIn) tune the cell cache and the palette.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "MotorVarno/mapas/datos_plugin.h"

// The plug-in's options for one raster, read from its "key=value" lines.
struct TAdvancedDatosDibPlugIn {
  bool constant_palete = true;
  bool cache_it = false;
  int cache_dx = 0, cache_dy = 0;
  bool cache_canRecell = false;
  double cache_quality = 0.5;
  bool cache_multithread = false;
  int nivel_sin_cerrojo = 0;  // zone reads always take the lock
  std::vector<double> layer_scales;
  bool barritas = true;
  bool cutsburder = false;
  bool cache_disk = false;
  int pixelformat = 0;
  std::vector<uint32_t> palette;
  int numcolors = 0;
  int num_levels = 0;

  // An empty text changes nothing; unknown keys are ignored.
  void Lee(const char* texto);
};

// The HTTP download service lent to a raster plug-in, with the client it downloads through.
struct TInternetPlugInPriv : TInternetPlugIn {
  TInternetPlugInPriv();
  TInternetPlugInPriv(const TInternetPlugInPriv&) = delete;
  TInternetPlugInPriv& operator=(const TInternetPlugInPriv&) = delete;
  TInternetQRB cliente;
};

// The download entry of the service: to a file, or to the request's text buffer (at most
// capacity - 1 bytes and the terminating zero).
bool Func_DownloadHTTP(void* datos_host, TInternetPlugInData* r);

class TVisorPlugInRasters : public TVisorGrandesBitmaps {
 public:
  TVisorPlugInRasters();
  ~TVisorPlugInRasters() override;

  // "/ftype=" in the options chooses the format instead of the extension. A memory name the
  // image files issued ("rmap:...") reaches the plug-in as a private temporary file.
  bool Abre(const TStringNomFitx& nombre, DString& error, bool flag, const char* opciones) override;
  void Deletea() override;
  bool Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino, TParamsSubTDib& params) override;
  bool RecomendableLeerloTodo() override { return dib.leer_todo != 0; }
  int Bits_Per_Pixel() override { return dib.bits; }
  // One pixel, read as a zone of its own (pictures read in zones hold no pixels here).
  TColorIG GetPixel(int x, int y, int nivel) override;
  bool Lee_Extra_Texto(const char*, DString& texto) override;
  bool ModoChartRemoto() override { return false; }
  const uint32_t* GetPallete() override;
  int GetNumColorsPallete() override;
  int RetornaNumeroNiveles() override { return opciones.num_levels; }
  bool RecellImage(int, int) override { return opciones.cache_canRecell; }
  int64_t MemoriaUsada() override { return 0; }
  bool Coords_a_Geocode(double lon, double lat, DString& direccion);
  int Geocode_a_Coords() { return -1; }
  bool Get_Escala_Capas(std::vector<double>& escalas) const;
  // False when the plug-in asked for no cell cache; else its cell options.
  bool Usar_Cache_Params(TParamsCacheRaster& p);

  bool CreateBig(const TStringNomFitx& nombre, int ancho, int alto, int& bits, int formato16, const uint32_t* paleta,
                 double valor, const char* texto, bool& en_celdas, int& alto_celda, int& ancho_celda, int& otro,
                 DString& error, TMonitorProc* monitor) override;
  bool SaveNextLines(TDibIG& franja, DString& error, TMonitorProc* monitor) override;
  bool CloseSaving(bool parar, DString& error, TMonitorProc* monitor) override;

  const TDatosDibPlugIn& Descriptor() const { return dib; }
  bool Es_DEM_Imagen() const { return dem_imagen; }
  int FormatoPixel() const { return formato_pixel; }

 private:
  TDatosDibPlugIn dib;
  TAdvancedDatosDibPlugIn opciones;
  std::mutex cerrojo;  // zone reads of one raster, one at a time
  TStringNomFitx fichero;
  DString temporal;  // the copy of a memory picture, removed on closing
  DString carpeta_temporal;  // its private folder, when made here
  bool abierto = false;
  bool dem_imagen = false;
  int formato_pixel = 0;
  std::unique_ptr<TDatosSaveDibPlugIn> guardado;
  std::unique_ptr<TInternetPlugInPriv> internet;
  std::vector<uint32_t> paleta_cache;
};
