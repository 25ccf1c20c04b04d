#pragma once
// Large images read in zones. TVisorGrandesBitmaps is the reader interface every raster map
// and relief is read through; the readers themselves (the cell cache, the own raster
// format, tiled folders, plug-in rasters) live in the map and raster layers above, which
// reach this layer through the hooks of TEnlacesImagen. TParamsSubTDib travels with every
// zone read and painting call; TFiltroDib is the interface of bitmap filters.
#include <cstdint>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;
class TMonitorProc;
class TMatriz3;
class TMatriz4;
class TStringNomFitx;
class TConfiguracion;
class TItemXML;
class TAltServer;
class TMapa;
class vector2D;

// The parameters of one zone read or painting call; a plain record copied by value. The
// pointers are borrowed.
struct TParamsSubTDib {
  TDibIG* dib = nullptr;  // destination of a zone read, made by the reader
  IDC* idc = nullptr;
  bool Panning = false;
  TMonitorProc* monitor = nullptr;
  TColorIG* colorTransparente = nullptr;
  bool MultiThread = true;
  int32_t Reservado = 0;
  int32_t nivel = -1;
  DString error;
  double completado = 1.0;
  int32_t TickMinimo = 0;
  // 0 dib covers the destination as asked; 1 dib holds the zone at the source's own
  // resolution; 2 painted straight into idc.
  int32_t ModoResultado = 0;
  double ValorFuente = -1.0;
  bool PintaEstadoCeldas = true;
  TStringNomFitx* nomFitxDestino = nullptr;
  bool FitxMovido = false;
  bool SoloCache = false;
  bool CopiaIntermedia = true;
  bool Reproyecta = false;
  int32_t transparencia = 255;
  int32_t ModoFiltro = 1;
  TMapa* mapa = nullptr;
  float SesgoNivel = 0;
  int32_t cuadrante = 0;
  TMatriz3* matrizCelda = nullptr;
  TMatriz3* matrizZoom = nullptr;
  TMatriz3* matrizProyeccion = nullptr;
  int32_t modo3D = 0;
  TMatriz4* matriz4 = nullptr;
  TAltServer* altServer = nullptr;
  float PixelsPorPixel = 1.0f;
  double puntos[5][2] = {};
  char orientacion = ' ';
};

// A bitmap filter (elevation colouring and shading, colour to transparency).
class TFiltroDib {
 public:
  virtual ~TFiltroDib() = default;
  // The depth of the filter's output for a source; 0 when it does not apply.
  virtual int Bits_Per_Pixel_Salida(const TDibIG& fuente) = 0;
  virtual bool Aplica_Filtro(const TDibIG& fuente, TDibIG& destino, TDibIG** vecinas, double escala,
                             TMonitorProc* monitor, int modo) = 0;
};

// Reader of a large image read in zones. Width and height are those recorded when the image
// was opened (the height negative for top-down rows); zones are read only once it is ready.
class TVisorGrandesBitmaps {
 public:
  int32_t ancho = 0;
  int32_t alto = 0;
  bool preparado = false;
  TFiltroDib* filtro = nullptr;  // borrowed
  uint32_t* paleta = nullptr;    // borrowed from the reader's own data

  TVisorGrandesBitmaps() = default;
  virtual ~TVisorGrandesBitmaps() = default;
  TVisorGrandesBitmaps(const TVisorGrandesBitmaps&) = delete;
  TVisorGrandesBitmaps& operator=(const TVisorGrandesBitmaps&) = delete;

  virtual void Deletea() = 0;
  virtual bool Abre(const TStringNomFitx& nombre, DString& error, bool flag, const char* opciones) = 0;
  // Reads the zone (left and top included, right and bottom excluded) into params.dib,
  // stretched to the destination's size.
  virtual bool Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino, TParamsSubTDib& params) = 0;
  virtual bool RecomendableLeerloTodo() = 0;
  virtual bool AdmitesLecturasOffset() { return false; }
  virtual int Bits_Per_Pixel() = 0;
  virtual bool Lee_Extra_Texto(const char*, DString&) { return false; }
  virtual TColorIG GetPixel(int x, int y, int nivel) { return TColorIG(); }
  virtual TColorIG GetPixelL(int x, int y, TParamsSubTDib* params) { return GetPixel(x, y, 0); }
  virtual TColorIG GetPixel_Ex(int x, int y, TParamsSubTDib* params) { return GetPixel(x, y, 0); }
  virtual int GetPixelIndex(int x, int y) { return 0; }
  virtual bool GetExtremIndexes(const TRectIG&, int&, int&) { return false; }
  virtual void Aplica_Filtro(TFiltroDib* f) { filtro = f; }
  virtual void ResetFiltro() { filtro = nullptr; }
  virtual bool BuscarEnMadreTambien(int, int) { return false; }
  virtual bool ModoChartRemoto() { return false; }
  virtual bool EstadoProcesos(double&, DString&) { return false; }
  virtual void SetTransparentColor(TColorIG, uint8_t) {}
  virtual const uint32_t* GetPallete() { return paleta; }
  virtual int GetNumColorsPallete() { return 0; }
  virtual bool EsTransparente() { return false; }
  virtual bool TieneTilesPublic() { return false; }
  virtual int GetPixel_Level(const TPointIG&) { return 0; }
  virtual int64_t MemoriaUsada() { return 0; }
  virtual int RetornaNumeroNiveles() { return -1; }
  virtual bool GetHint_Pixel(const TPointIG&, DString&) { return false; }
  virtual void GetCompresionStr(DString&) {}
  virtual TSizeIG GetTileSize() { return TSizeIG(0, 0); }
  // Writers: the file is created, takes stripes top to bottom, closes each scale and ends.
  virtual bool CreateBig(const TStringNomFitx& nombre, int ancho, int alto, int& bits, int formato16,
                         const uint32_t* paleta, double valor, const char* texto, bool& en_celdas, int& alto_celda,
                         int& ancho_celda, int& otro, DString& error, TMonitorProc* monitor) {
    return false;
  }
  virtual bool SaveNextLines(TDibIG& franja, DString& error, TMonitorProc* monitor) { return false; }
  virtual bool CloseNextScale(bool parar, DString& error, TMonitorProc* monitor) { return false; }
  virtual bool CloseSaving(bool parar, DString& error, TMonitorProc* monitor) { return false; }
  virtual bool RecellImage(int, int) { return false; }
};

// A reader over a bitmap held in memory, cut into cells by zone reads.
class TDibIGFragmenterGrandesBitmaps : public TVisorGrandesBitmaps {
 public:
  TDibIG dib;

  void Deletea() override {}
  bool Abre(const TStringNomFitx&, DString&, bool, const char*) override { return true; }
  bool Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino, TParamsSubTDib& params) override;
  bool RecomendableLeerloTodo() override { return false; }
  int Bits_Per_Pixel() override { return dib.Bits_Per_Pixel(); }
  TColorIG GetPixel(int x, int y, int) override { return dib.GetPixel(x, y); }
  int64_t MemoriaUsada() override { return dib.MemoriaUsada(); }
};

// A reader over a bitmap owned elsewhere: zones come as 512 x 512 pictures.
class TVisorTrozosTDibIG : public TVisorGrandesBitmaps {
 public:
  const TDibIG* fuente = nullptr;

  void Deletea() override {}
  bool Abre(const TStringNomFitx&, DString&, bool, const char*) override { return true; }
  bool Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino, TParamsSubTDib& params) override;
  bool RecomendableLeerloTodo() override { return false; }
  int Bits_Per_Pixel() override { return fuente ? fuente->Bits_Per_Pixel() : 0; }
};

// The cell-cache options of a plug-in raster.
struct TParamsCacheRaster {
  bool multithread = true;
  double calidad = 0.5;
  int ancho_celda = 0, alto_celda = 0;
  bool barras = true;
  bool bordes_recortados = false;
  int opcion = 0;
  bool cache_disco = false;
};

// What the image files need of the layers above: settings, temporary files, the format
// plug-ins of the maps and the raster subsystem's readers and codecs. The start-up binds
// them; a hook left unbound makes the formats behind it fail with a clear text.
struct TEnlacesImagen {
  // The settings store: "Directorios"/"Temporal", "Directorios"/"dir_downloads" and
  // "Internet"/"Save_Downloads_Permanent" are read from it.
  TConfiguracion* ajustes = nullptr;
  // A new temporary file of that file name in the program's private temporary folder,
  // removed by the temporary-file manager; false when it cannot be had.
  bool (*nuevo_temporal)(const char* nombre, TStringNomFitx& fichero) = nullptr;

  // Format plug-ins: whether one reads (or, with escritura, writes) the extension as a
  // raster image; whole images saved through them; their zone reader.
  bool (*es_fichero_raster)(const TStringNomFitx& nombre, bool escritura) = nullptr;
  // compresion: the ratio for formats that take one, 0 none.
  bool (*guarda_raster)(TDibIG& dib, const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor,
                        double compresion) = nullptr;
  TVisorGrandesBitmaps* (*nuevo_visor_plugin)() = nullptr;
  // False when the plug-in gave no cache options.
  bool (*usar_cache_params)(TVisorGrandesBitmaps* visor, TParamsCacheRaster& params) = nullptr;

  // The raster subsystem: the own multi-level format (reader and writer) and the cell cache
  // over a reader. Tiled folders (RMAPT, RTILE) and DEM9 tiles have no layout of their own
  // here: TDibIGformat refuses them with a text, so they take no hook.
  TVisorGrandesBitmaps* (*nuevo_visor_varnoxis)() = nullptr;
  TSizeIG (*celda_visor_varnoxis)(TVisorGrandesBitmaps* visor) = nullptr;
  bool (*guarda_formato_varnoxis)(TDibIG& dib, const TStringNomFitx& nombre, DString& error,
                                  TMonitorProc* monitor) = nullptr;
  TVisorGrandesBitmaps* (*nuevo_cache)(TVisorGrandesBitmaps* fuente, const TParamsCacheRaster& params,
                                       bool resumen) = nullptr;
};

extern TEnlacesImagen EnlacesImagen;
