#pragma once
// The list of format plug-ins: the libraries "VarnoPlugIn_*.so" of the program's own plug-in
// folder (datos_plugin.h holds the records they exchange). They add raster pictures (the
// program reads PNG, JPEG and TIFF only through the plug-ins built with it), calibrated maps,
// DEMs, vector and fast vector maps, tracks, waypoints and GPS protocols.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/mapas/datos_plugin.h"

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

// One loaded library with its declared file types and entry table. As an element it shows in
// the viewer's tree under the list (kind none, icon 35).
class TFormatMapaPlugIn : public TElementoGPS {
 public:
  TFormatMapaPlugIn() : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr) {}
  ~TFormatMapaPlugIn() override { Cierra(); }
  TFormatMapaPlugIn(const TFormatMapaPlugIn&) = delete;
  TFormatMapaPlugIn& operator=(const TFormatMapaPlugIn&) = delete;

  // Loads the library (the element name becomes its full path); false with error on failure.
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

  void Nom__Elemento(DString& texto) override { texto = nombre_corto; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  int Push_Globals() { return 0; }
  void Pop_Globals(int) {}

  // --- the device entries; false (quietly) when the entry is missing unless said otherwise.
  // Error texts of the plug-in are copied into err on failure.
  // The capabilities of a protocol, the record's size set first; false when the entry is missing.
  bool VarnoPlugIn_GPS_GetProtocolData(const char* protocolo, TGPSProtocolDataPlugIn* datos);
  bool VarnoPlugIn_GPS_Open(const char* protocolo, TGPSPlugIn* gps, DString& err);
  void VarnoPlugIn_GPS_Close(TGPSPlugIn* gps);
  bool VarnoPlugIn_GPS_GetVersion(TGPSPlugIn* gps, DString& version, DString& err);
  bool VarnoPlugIn_GPS_GetTrackList(TGPSPlugIn* gps, TDataLoaderPlugIn* loader, TMonitorProc* monitor, DString& err);
  // A missing entry fails with its own message.
  bool VarnoPlugIn_GPS_Download_Data(TGPSPlugIn* gps, int item, TDataLoaderPlugIn* loader, TMonitorProc* monitor,
                                     DString& err);
  bool VarnoPlugIn_GPS_Save_Data_Open(TGPSPlugIn* gps, const char* nombre_item, TDataLoaderPlugIn* loader,
                                      DString& err);
  bool VarnoPlugIn_GPS_Save_Data_NewPoint(TGPSPlugIn* gps, TDataLoaderPlugIn* loader, TDataHeaderPlugIn* cabecera,
                                          TDataPointPlugIn* punto, DString& err);
  bool VarnoPlugIn_GPS_Save_Data_Close(TGPSPlugIn* gps, TDataLoaderPlugIn* loader, DString& err);
  bool VarnoPlugIn_GPS_Delete_Data(TGPSPlugIn* gps, int item, TDataLoaderPlugIn* loader, DString& err);
  // The entry's answer: 0 failure (err set), 2 no sentence yet, else texto holds a sentence.
  int VarnoPlugIn_GPS_GetRealTimeData(TGPSPlugIn* gps, DString& texto, TDataLoaderPlugIn* loader, DString& err);

  DString tipos_texto;   // VarnoPlugIn_GetTipoArchivos's answer, kept for the list's record
  DString nombre_corto;  // file name with extension
  DString version;
  int version_priv = 0;
  int codepage = 1;
  void* datos_plugin = nullptr;  // filled by VarnoPlugIn_Init, never read here

  // The entries in table order, null until looked up and when the library lacks them. The
  // lower-case names are older spellings of the same fields.
  struct TEntradas {
    TVarnoPlugIn_Init Init = nullptr;
    TVarnoPlugIn_Close Close = nullptr;
    union { TVarnoPlugIn_Abre_Raster Abre_Raster = nullptr; void* abre_raster; };
    union { TVarnoPlugIn_Abre_Zona Abre_Zona = nullptr; void* abre_zona; };
    union { TVarnoPlugIn_Cierra_Raster Cierra_Raster = nullptr; void* cierra_raster; };
    TVarnoPlugIn_GetLocalizacion GetLocalizacion = nullptr;
    void* GetCoordsLocalizacion = nullptr;  // looked up, never called
    TVarnoPlugIn_Lee_Calibracion Lee_Calibracion = nullptr;
    TVarnoPlugIn_Lee_DEM Lee_DEM = nullptr;
    TVarnoPlugIn_Read_Track Read_Track = nullptr;
    TVarnoPlugIn_Read_Loader Read_Track2 = nullptr;
    TVarnoPlugIn_Read_Track Read_Wpts = nullptr;
    TVarnoPlugIn_Read_Loader Read_Wpts2 = nullptr;
    TVarnoPlugIn_Read_Loader Read_Data = nullptr;
    union { TVarnoPlugIn_Read_Vector_Map3 Read_Vector_Map3 = nullptr; void* read_vector_map3; };
    TVarnoPlugIn_Open_Vector_Map Open_Vector_Map = nullptr;
    TVarnoPlugIn_Add_Layer Add_Layer = nullptr;
    TVarnoPlugIn_Add_Poliline_Vector_Map Add_Poliline_Vector_Map = nullptr;
    union { TVarnoPlugIn_Delete_Poliline_Vector_Map Delete_Poliline_Vector_Map = nullptr; void* delete_poliline; };
    TVarnoPlugIn_Close_Vector_Map Close_Vector_Map = nullptr;
    TVarnoPlugIn_Open_F_Vector_Map Open_F_Vector_Map = nullptr;
    TVarnoPlugIn_ReadCell_F_Vector_Map ReadCell_F_Vector_Map = nullptr;
    TVarnoPlugIn_Close_F_Vector_Map Close_F_Vector_Map = nullptr;
    TVarnoPlugIn_Download_Map Download_Map = nullptr;
    TVarnoPlugIn_Save_Raster_Create Save_Raster_Create = nullptr;
    TVarnoPlugIn_Save_Raster_AddLines Save_Raster_AddLines = nullptr;
    TVarnoPlugIn_Save_Raster_Close Save_Raster_Close = nullptr;
    TVarnoPlugIn_GetJoystickState GetJoystickState = nullptr;
    TVarnoPlugIn_GPS_GetProtocolData GPS_GetProtocolData = nullptr;
    TVarnoPlugIn_GPS_Open GPS_Open = nullptr;
    TVarnoPlugIn_GPS_Close GPS_Close = nullptr;
    TVarnoPlugIn_GPS_GetVersion GPS_GetVersion = nullptr;
    TVarnoPlugIn_GPS_GetTrackList GPS_GetTrackList = nullptr;
    TVarnoPlugIn_GPS_Download_Data GPS_Download_Data = nullptr;
    TVarnoPlugIn_GPS_Save_Data_Open GPS_Save_Data_Open = nullptr;
    TVarnoPlugIn_GPS_Save_Data_NewPoint GPS_Save_Data_NewPoint = nullptr;
    TVarnoPlugIn_GPS_Save_Data_Close GPS_Save_Data_Close = nullptr;
    TVarnoPlugIn_GPS_Delete_Data GPS_Delete_Data = nullptr;
    TVarnoPlugIn_GPS_GetRealTimeData GPS_GetRealTimeData = nullptr;
    TVarnoPlugIn_Set_CallbackMainVarno Set_CallbackMainVarno = nullptr;
  } f;

 private:
  void* libreria = nullptr;
  std::vector<TTipotFitxPlugIn> tipos[13];
};

// The rows a dialog's format list gets from the plug-ins: the caller's file-type table seen
// through this, so the list needs nothing of the dialogs.
class TTablaFormatosPlugIn {
 public:
  virtual ~TTablaFormatosPlugIn() = default;
  // Whether a row already serves the extension.
  virtual bool Tiene_Extension(const char* extension) const = 0;
  // A row of that one extension (plug-in subtype) with its default folder (empty: none).
  virtual void Anyade_Fila(const char* extension, const char* carpeta) = 0;
};

// The plug-ins in load order. Look-ups may run on any thread while Init2 appends: the container
// is only read or grown under its lock, and a plug-in joins it fully loaded.
class TListaMapasPlugIn : public TElementoGPS {
 public:
  TListaMapasPlugIn() : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr) {}
  ~TListaMapasPlugIn() override { Cierra(); }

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
  // compresion goes to the plug-in as the record's real value (the JPEG 2000 ratio).
  bool Guarda_Raster(TDibIG& dib, const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor,
                     double compresion = 0);

  // --- loading (only from the plug-in folder, Linux_CarpetaPlugIns)
  // Empties the list and registers the JPG and PNG plug-ins of the folder; error holds the
  // message of the last one that failed.
  void Init1(DString& error);
  // Loads the rest of the folder ("VarnoPlugIn_*", ".so") in name order. The leftover of the
  // other system's build ("VarnoPlugIn_PGN_CE.dll") is no concern here and stays untouched.
  void Init2(DString& error, TMonitorProc* monitor);
  void Init(DString& error) {
    Init1(error);
    Init2(error, nullptr);
  }
  // As Init, but the plug-ins already in the list stay loaded: only the missing ones are
  // opened, and error says of them what Init would.
  // solo_imagenes: the JPG and PNG ones only.
  void Completa(DString& error, TMonitorProc* monitor, bool solo_imagenes = false);
  // Leaves the rest of the folder for the first question that needs it: a format look-up, a
  // dialog's format list, a plug-in by index or name, the protocols. The window's start so
  // skips the hundred-odd libraries the GDAL and TIFF plug-ins bring while nobody asks.
  // tras_carga, when given, runs once they joined (on the asking thread, the load's lock
  // held, other askers waiting) with what failed; it must not wait for another thread.
  // Only with a record of the rest's declared file types ("plugins.cache" in the settings
  // folder, each library's size and time checked), so that a look-up the loaded ones cannot
  // answer knows whether the rest could; false (nothing deferred) without one. A full load
  // of the rest writes the record for the next start.
  bool Difiere_Resto(void (*tras_carga)(const DString& error) = nullptr);
  // Writes the record after the rest loaded, when Difiere_Resto was asked for it.
  void Guarda_Registro_Resto() const;
  bool Resto_Diferido() const { return pendiente.load(std::memory_order_acquire); }
  // Loads the deferred rest now (nothing when none is pending); every look-up calls it.
  void Asegura_Resto() const;
  // The second step for a list that others read meanwhile: the folder's plug-ins this list
  // lacks load into aparte, which the caller hands to Adopta once the loading is over, so
  // nobody reads a list that is being appended to.
  void Init2_Aparte(TListaMapasPlugIn& aparte, DString& error, TMonitorProc* monitor) const;
  // Takes over the plug-ins of otra that this list lacks by name (in otra's order); otra is
  // left empty and closes the ones it kept.
  void Adopta(TListaMapasPlugIn& otra);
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
  // Hands the callback and its user pointer to every plug-in that takes one.
  void SetMainCallBack(TCallbackMainVarno callback, void* usuario);

  // The host's command callback (0, command, parameter), reached by raster plug-ins through
  // EvOnExecCommand; nothing sets it in this program.
  int (*callback_comando)(int, int, const char*) = nullptr;

  // --- as an element: "PlugIns", icon 35, the plug-ins as its children
  void Nom__Elemento(DString& texto) override { texto = "PlugIns"; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool TieneHijos() const override { return Numero() > 0; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;

  // --- format questions: the first plug-in in load order declaring the extension for the kind
  int Busca_PlugIn(int tipo, const TStringNomFitx& fichero) const;
  int Busca_PlugInTrack(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_TRACK, f); }
  int Busca_PlugInWpts(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_WPTS, f); }
  int Busca_PlugInVecImport(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_VECT_IMPORT, f); }
  int Busca_PlugInVecFast(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_VECT_FAST, f); }
  int Busca_PlugInDEMf(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_DEMF, f); }
  int Busca_PlugInDEMp(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_DEMP, f); }
  int Busca_PlugInMapa(const TStringNomFitx& f) const { return Busca_PlugIn(PLUGIN_MAPA, f); }
  bool EsFicheroTrack(const TStringNomFitx& f) const { return Busca_PlugInTrack(f) >= 0; }
  bool EsFicheroWpts(const TStringNomFitx& f) const { return Busca_PlugInWpts(f) >= 0; }
  bool EsFicheroVectImport(const TStringNomFitx& f) const { return Busca_PlugInVecImport(f) >= 0; }
  bool EsFicheroVectFast(const TStringNomFitx& f) const { return Busca_PlugInVecFast(f) >= 0; }
  bool EsFicheroDEMf(const TStringNomFitx& f) const { return Busca_PlugInDEMf(f) >= 0; }
  bool EsFicheroDEMp(const TStringNomFitx& f) const { return Busca_PlugInDEMp(f) >= 0; }
  bool EsFicheroMapa(const TStringNomFitx& f) const { return Busca_PlugInMapa(f) >= 0; }

  // --- readers: points go to the loader's callback, or a text comes back (IGC for tracks,
  // WPT for waypoints)
  bool Lee_Track(const TStringNomFitx& fichero, DString& texto, DString& error, TDataLoaderPlugIn& loader);
  bool Lee_Wpts(const TStringNomFitx& fichero, DString& texto, DString& error, TDataLoaderPlugIn& loader);
  // The point data of a calibrated map through its plug-in's VarnoPlugIn_Read_Data; texto is
  // left as it is.
  bool Lee_Datos(const TStringNomFitx& fichero, DString& texto, DString& error, TDataLoaderPlugIn& loader);
  // An elevation grid: its hdr header and projection texts and, with con_datos, the heights
  // (a block of malloc the caller frees; null without data). longitud, when given, receives
  // the block's length in bytes, -1 when the plug-in did not take it from the host.
  bool Lee_DEMf(const TStringNomFitx& fichero, DString& cabecera, DString& proyeccion, void** datos, DString& error,
                bool con_datos, TMonitorProc* monitor, int64_t* longitud = nullptr);
  // The IMP calibration text of a map file, in the program's code page.
  bool GetCalibracionMapa(const TStringNomFitx& fichero, DString& calibracion, DString& error);

  // --- the formats of the file dialogs: rows appended to the table, entries to the filter text
  void GetListaFormatosWpts(TTablaFormatosPlugIn& tabla, DString& filtro, bool solo_escritura) const;
  void GetListaFormatosTrack(TTablaFormatosPlugIn& tabla, DString& filtro, bool solo_escritura) const;
  void GetListaFormatosDEM(TTablaFormatosPlugIn& tabla, DString& filtro) const;
  void GetListaFormatosRaster(TTablaFormatosPlugIn& tabla, DString& filtro, bool solo_escritura) const;
  void GetListaFormatosMapas(TTablaFormatosPlugIn& tabla, DString& filtro) const;
  void GetListaFormatosMapasVectImport(TTablaFormatosPlugIn& tabla, DString& filtro) const;

  // --- devices
  // "description|name" of every protocol every plug-in declares.
  void GetListaProtocolos(Vector<DString>& lista) const;
  // The first plug-in declaring the protocol of that name (case counts); null when none.
  std::shared_ptr<TFormatMapaPlugIn> GetPlugInComm(const char* protocolo) const;
  // The joystick plug-in's state (chosen once, when the request lets the list look for one).
  bool GetJoystickState(TJoystickPlugIn* joystick, DString& error);
  bool Descarga_Mapa_PlugIn(const char* plugin, const char* texto1, TGeoRectPlugInData* area, const char* texto2,
                            DString& resultado, TMonitorProc* monitor, DString& error, DString& resultado2);
  // Plug-ins are never downloaded: both report failure.
  bool Descarga_Nuevo_PlugIn(const char* nombre, int n, TMonitorProc* monitor, DString& error, bool flag);
  bool Descarga_Nuevo_PlugIn_Proc(const char* nombre, int n, DString& error);

  // --- vector drawings written through the plug-in of the extension
  bool Guarda_Vectorial_Import(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo, DString& error,
                               TMonitorProc* monitor);

  // --- vector maps (PlugInVectors.cpp): each call catches what the entry throws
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
  void Lista_Formatos(TTablaFormatosPlugIn& tabla, DString& filtro, int tipo, int filtro_tipo,
                      const char* carpeta) const;
  // The walk of Lee_PlugIns_Dir loading into destino; names found in omitir are skipped too.
  static int Lee_PlugIns_Dir_En(TListaMapasPlugIn& destino, const TListaMapasPlugIn* omitir, const char* prefijo,
                                const char* extension, DString& error, TMonitorProc* monitor);

  int Busca_Nombre_Cargado(const char* nombre) const;  // BuscaPlugInNombre without the deferred rest
  mutable std::mutex cerrojo;  // over the container only: entries run without it
  // The deferred rest: one thread loads it, the others wait; the loading thread's own look-ups
  // (the walk asks which names the list has) pass through.
  // Lock order, one way only: cerrojo_carga, then the protocol list's (LProtocolos, which the
  // load's tras_carga fills), then a plug-in protocol's capabilities lock, then cerrojo last;
  // the dynamic loader's, the log's and the settings' locks are taken under it and call back
  // into nothing of ours. So a look-up that may load is never made while holding the protocol
  // list's lock, a protocol's lock or cerrojo (each of those callers asks Asegura_Resto first).
  mutable std::atomic<bool> pendiente{false};
  mutable std::recursive_mutex cerrojo_carga;
  mutable bool cargando = false;
  void (*tras_carga_resto)(const DString& error) = nullptr;
  // The declared types of the deferred rest, from the record.
  struct TTipoDiferido {
    int tipo;
    bool escritura;
    DString extension;
  };
  std::vector<TTipoDiferido> tipos_diferidos;
  bool registro_pedido = false;
  // Whether a deferred plug-in declares the file for the kind (for rasters, writable if asked).
  bool Resto_Declara(int tipo, const TStringNomFitx& fichero, bool escritura) const;
  std::vector<std::shared_ptr<TFormatMapaPlugIn>> plugins;
  std::shared_ptr<TFormatMapaPlugIn> joystick;
};

extern TListaMapasPlugIn ListaMapasPlugIn;

// The engine start of the map plug-ins: the picture ones first, then the rest of the folder;
// error gathers what did not load.
void InitPlugIns(DString& error, TMonitorProc* monitor);

// The command callback of raster descriptors: the list's host callback, or 0 without one.
int32_t EvOnExecCommand(TDatosDibPlugIn* descriptor, int32_t comando, const char* parametro);

// Gives the image files the plug-ins' formats: their extensions, whole-image writes and the
// zone reader of plug-in rasters.
void Enlaza_PlugIns_Imagenes();
