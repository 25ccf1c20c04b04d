#pragma once
// The list of format plug-ins. The raster formats built into the program (PNG, JPEG, TIFF)
// answer as its first plug-ins: no library is loaded for them, each declares its extensions with
// the kind of its raster declaration (1 read; 1001, in the writable range, also written).
// Further formats come from the libraries "VarnoPlugIn_*.so" of the program's own plug-in folder
// (datos_plugin.h holds the records they exchange): tracks, waypoints and vector drawings.
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TDibIG;
class TDibujoVectorial;
class TMonitorProc;
struct TCodecRaster;
struct TDataLoaderPlugIn;
struct TLineAttributesPlugIn;
struct TStringPlugIn;
struct TVectorMapPlugIn;
struct TVectorPointPlugIn;
struct TMonitorProcessPlugIn_KK;
struct TReadVectorMapPlugIn;
struct TVectorMapFastPlugIn;
struct TRectIGd;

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
    // fast vector maps
    bool (*Open_F_Vector_Map)(const char*, TVectorMapFastPlugIn*, TStringPlugIn*) = nullptr;
    bool (*ReadCell_F_Vector_Map)(TVectorMapFastPlugIn*, TReadVectorMapPlugIn*, TStringPlugIn*) = nullptr;
    void (*Close_F_Vector_Map)(TVectorMapFastPlugIn*) = nullptr;
  } f;

 private:
  void* libreria = nullptr;
  std::vector<TTipotFitxPlugIn> tipos[13];
};

class TListaMapasPlugIn {
 public:
  TListaMapasPlugIn() = default;
  ~TListaMapasPlugIn() { Cierra(); }

  // --- built-in rasters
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
  // The point data of a calibrated map through its plug-in's VarnoPlugIn_Read_Data; texto is
  // left as it is.
  bool Lee_Datos(const TStringNomFitx& fichero, DString& texto, DString& error, TDataLoaderPlugIn& loader);

  // --- vector drawings written through the plug-in of the extension
  bool Guarda_Vectorial_Import(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo, DString& error,
                               TMonitorProc* monitor);

  // --- vector maps (PlugInVectors.cpp): each call catches what the entry throws
  int Busca_PlugInVecFast(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_VECT_FAST, f); }
  bool Vector_Open(const TStringNomFitx& fichero, TVectorMapPlugIn& mapa, DString& error);
  bool Vector_Read(TVectorMapPlugIn& mapa, TReadVectorMapPlugIn& contexto, DString& error, TMonitorProc* monitor);
  bool Vector_Close(TVectorMapPlugIn& mapa, DString& error);
  bool Vector_Guarda_Capa(TVectorMapPlugIn& mapa, TLineAttributesPlugIn& attr, DString& error);
  bool Vector_Guarda_Polilinea(TVectorMapPlugIn& mapa, TLineAttributesPlugIn& attr, int n, TVectorPointPlugIn* puntos,
                               DString& error);
  bool Vector_Elimina_Polilinea(TVectorMapPlugIn& mapa, int id, DString& error);
  // The extent of a vector-import file (in its projection); the projection text and the
  // datum name are left as they are.
  bool Lee_Header_Vectorial(const TStringNomFitx& fichero, TRectIGd& extremos, DString& proyeccion, DString& datum,
                            DString& error, TMonitorProc* monitor);
  bool Open_F_Vector_Map(const TStringNomFitx& fichero, TVectorMapFastPlugIn& mapa, DString& error);
  bool ReadCell_F_Vector_Map(TVectorMapFastPlugIn& mapa, TReadVectorMapPlugIn& contexto, DString& error);
  void Close_F_Vector_Map(TVectorMapFastPlugIn& mapa);

 private:
  mutable std::mutex cerrojo;  // over the container only: entries run without it
  std::vector<std::shared_ptr<TFormatMapaPlugIn>> plugins;
};

extern TListaMapasPlugIn ListaMapasPlugIn;

// Gives the image files the plug-ins' formats: their extensions, whole-image writes and the
// zone reader of plug-in rasters.
void Enlaza_PlugIns_Imagenes();
