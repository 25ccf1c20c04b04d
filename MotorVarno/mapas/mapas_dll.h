#pragma once
// The list of format plug-ins: the libraries "VarnoPlugIn_*.so" of the program's own plug-in
// folder (datos_plugin.h holds the records they exchange). They add raster pictures (the
// program reads PNG, JPEG and TIFF only through the plug-ins built with it), tracks,
// waypoints and vector drawings.
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TDibIG;
class TDibujoVectorial;
class TMonitorProc;
struct TDatosDibPlugIn;
struct TDatosSaveDibPlugIn;
struct TAdvancedDatosDibPlugIn;
struct TRectIG;
struct TDataLoaderPlugIn;
struct TLineAttributesPlugIn;
struct TStringPlugIn;
struct TVectorMapPlugIn;
struct TVectorPointPlugIn;
struct TMonitorProcessPlugIn_KK;

// One declared file type: kind (the code modulo 1000), description and extension (no dot);
// writable when the code lies in 1000..1999.
struct TTipotFitxPlugIn {
  int tipo = 0;
  DString descripcion;
  DString extension;
  bool escritura = false;
};

// The kinds a plug-in may declare.
enum ETipoPlugIn {
  PLUGIN_RASTER = 1, PLUGIN_MAPA = 2, PLUGIN_DEMF = 3, PLUGIN_VECT_IMPORT = 6, PLUGIN_TRACK = 8,
  PLUGIN_WPTS = 9, PLUGIN_GPS = 10, PLUGIN_VECT_FAST = 11, PLUGIN_DEMP = 12,
};

// One loaded library with its declared file types and entry table.
class TFormatMapaPlugIn {
 public:
  TFormatMapaPlugIn() = default;
  ~TFormatMapaPlugIn() { Cierra(); }
  TFormatMapaPlugIn(const TFormatMapaPlugIn&) = delete;
  TFormatMapaPlugIn& operator=(const TFormatMapaPlugIn&) = delete;

  bool Init_DLL(const char* ruta, DString& error);
  // Calls VarnoPlugIn_Close when present and unloads the library.
  void Cierra();
  bool Cargado() const { return libreria != nullptr; }
  // Calls an exported function taking one pointer (a leading "_" of the name is dropped).
  bool Invoca(const char* funcion, void* datos);
  // The declared types of a kind (empty for kinds not kept).
  const std::vector<TTipotFitxPlugIn>& Tipos(int tipo) const;
  bool Declara(int tipo, const TStringNomFitx& fichero) const;
  // A file name in the plug-in's code page.
  DString Nombre_Codepage(const TStringNomFitx& fichero) const;

  DString nombre;        // full path
  DString nombre_corto;  // file name with extension
  DString version;
  int version_priv = 0;
  int codepage = 1;
  void* datos_plugin = nullptr;  // filled by VarnoPlugIn_Init, never read here

  // The entries, null when the library lacks them.
  struct TEntradas {
    bool (*Init)(void**) = nullptr;
    void (*Close)() = nullptr;
    void* abre_raster = nullptr;
    void* abre_zona = nullptr;
    void* cierra_raster = nullptr;
    void* get_localizacion = nullptr;
    void* lee_calibracion = nullptr;
    void* save_raster_create = nullptr;
    void* save_raster_addlines = nullptr;
    void* save_raster_close = nullptr;
    bool (*Read_Track)(const char*, TStringPlugIn*, TStringPlugIn*) = nullptr;
    bool (*Read_Track2)(const char*, TDataLoaderPlugIn*, TStringPlugIn*) = nullptr;
    bool (*Read_Wpts)(const char*, TStringPlugIn*, TStringPlugIn*) = nullptr;
    bool (*Read_Wpts2)(const char*, TDataLoaderPlugIn*, TStringPlugIn*) = nullptr;
    bool (*Read_Data)(const char*, TDataLoaderPlugIn*, TStringPlugIn*) = nullptr;
    void* read_vector_map3 = nullptr;
    bool (*Open_Vector_Map)(const char*, TVectorMapPlugIn*, TStringPlugIn*) = nullptr;
    bool (*Add_Layer)(TVectorMapPlugIn*, TLineAttributesPlugIn*, TStringPlugIn*) = nullptr;
    bool (*Add_Poliline_Vector_Map)(TVectorMapPlugIn*, TLineAttributesPlugIn*, int, TVectorPointPlugIn*,
                                    TStringPlugIn*) = nullptr;
    void* delete_poliline = nullptr;
    bool (*Close_Vector_Map)(TVectorMapPlugIn*, TStringPlugIn*) = nullptr;
  } f;

 private:
  void* libreria = nullptr;
  std::vector<TTipotFitxPlugIn> tipos[13];
};

class TListaMapasPlugIn {
 public:
  TListaMapasPlugIn() = default;
  ~TListaMapasPlugIn() { Cierra(); }

  // --- rasters (definitions in PlugInRasters.cpp)
  // The first plug-in that declares the extension as a raster (with escritura, in the
  // writable range); -1 when none does.
  int Busca_PlugInRaster(const TStringNomFitx& nombre, bool escritura) const;
  // Also true when only a DEM-picture entry matches.
  bool EsFicheroRaster(const TStringNomFitx& nombre, bool escritura) const;
  // Whether some plug-in reads PNG images.
  bool PngOk() const { return EsFicheroRaster(TStringNomFitx("a.png"), false); }
  bool AbreRaster(const TStringNomFitx& fichero, TDatosDibPlugIn& dib, TAdvancedDatosDibPlugIn& opciones,
                  DString& error, const char* texto_opciones);
  // The zone [left, right) x [top, bottom) at ancho x alto (the plug-in may change them) into
  // dib. guardar_como: where a zone the plug-in made as a file is kept (guardado tells).
  bool AbreZona(TDatosDibPlugIn& d, const TRectIG& zona, int& ancho, int& alto, TDibIG& dib, bool flag,
                TMonitorProc* monitor, DString& error, double& valor, TStringNomFitx* guardar_como,
                bool* guardado, uint8_t parametro);
  void CierraRaster(TDatosDibPlugIn& d);
  bool Coords_a_Geocode(TDatosDibPlugIn* d, double lon, double lat, DString& direccion);
  bool Save_Raster_Create(const TStringNomFitx& fichero, TDatosSaveDibPlugIn& s, DString& error);
  bool Save_Raster_AddLines(TDatosSaveDibPlugIn& s, TDibIG& dib, DString& error, TMonitorProc* monitor);
  bool Save_Raster_Close(TDatosSaveDibPlugIn& s, bool cancelar, DString& error, TMonitorProc* monitor);
  // Writes a whole image in the format of the name's extension.
  bool Guarda_Raster(TDibIG& dib, const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
  // The calibration of a map file as IMP2 text, from the plug-in of its extension.
  bool GetCalibracionMapa(const TStringNomFitx& fichero, DString& texto, DString& error);

  // --- loading (only from the plug-in folder, Linux_CarpetaPlugIns)
  // Empties the list and registers the JPG and PNG plug-ins of the folder; error holds the
  // message of the last one that failed.
  void Init1(DString& error);
  // Loads the rest of the folder ("VarnoPlugIn_*", ".so").
  void Init2(DString& error, TMonitorProc* monitor);
  void Init(DString& error) {
    Init1(error);
    Init2(error, nullptr);
  }
  // Walks the folder's files of the pattern's prefix and extension; answers the number walked.
  int Lee_PlugIns_Dir(const char* prefijo, const char* extension, DString& error, TMonitorProc* monitor);
  // The plug-in's index, -1 when it does not load (error says why).
  int Registra_DLL(const char* ruta, DString& error);
  int BuscaPlugInNombre(const char* nombre) const;
  int Numero() const;
  std::shared_ptr<TFormatMapaPlugIn> PlugIn(int i) const;
  // Calls a plug-in's function taking one pointer; false when either is missing.
  bool Invoke(const char* plugin, const char* funcion, void* datos);
  DString Descripcion() const;
  void Cierra();

  // --- format questions: the first plug-in in load order declaring the extension for the kind
  int Busca_PlugIn(int tipo, const TStringNomFitx& fichero) const;
  int Busca_PlugInTrack(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_TRACK, f); }
  int Busca_PlugInWpts(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_WPTS, f); }
  int Busca_PlugInVecImport(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_VECT_IMPORT, f); }
  bool EsFicheroTrack(const TStringNomFitx& f) const { return Busca_PlugInTrack(f) >= 0; }
  bool EsFicheroWpts(const TStringNomFitx& f) const { return Busca_PlugInWpts(f) >= 0; }
  bool EsFicheroVectImport(const TStringNomFitx& f) const { return Busca_PlugInVecImport(f) >= 0; }

  // --- readers: points go to the loader's callback, or a text comes back (IGC for tracks,
  // WPT for waypoints)
  bool Lee_Track(const TStringNomFitx& fichero, DString& texto, DString& error, TDataLoaderPlugIn& loader);
  bool Lee_Wpts(const TStringNomFitx& fichero, DString& texto, DString& error, TDataLoaderPlugIn& loader);

  // --- vector drawings written through the plug-in of the extension
  bool Guarda_Vectorial_Import(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo, DString& error,
                               TMonitorProc* monitor);

 private:
  mutable std::mutex cerrojo;  // over the container only: entries run without it
  std::vector<std::shared_ptr<TFormatMapaPlugIn>> plugins;
};

extern TListaMapasPlugIn ListaMapasPlugIn;

// Gives the image files the plug-ins' formats: their extensions, whole-image writes and the
// zone reader of plug-in rasters.
void Enlaza_PlugIns_Imagenes();
