#pragma once
// The devices tree: the list of storage devices (this computer's own data folders and the
// handhelds found on mounted volumes) under the data tree. Each node lists what the device
// holds (its map catalogue and file managers of its track, waypoint-file and route folders)
// and tells the copy to a device where each kind of element goes.
#include <atomic>
#include <mutex>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/documento/manager_files.h"
#include "Protocolos_GPS/message_elem_gps.h"

class TDatos_Varnoxis;
class TDiccionarioQRB;
class TIndiceMapas;
class TMonitorProc;

// The file manager of one kind of a device's folders.
class TManagerFilesMainSE : public TManagerFilesMain {
 public:
  using TManagerFilesMain::TManagerFilesMain;
};

// One storage device. The base takes no kind of element and selects no drive.
class TStorageElementBase : public TStorageElementDocumento {
 public:
  explicit TStorageElementBase(TElementoGPS* padre);
  ~TStorageElementBase() override;

  bool IsFile() const override { return true; }
  // The message alone, or the catalogue and the file managers that have folders.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return true; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Aceptas_Drag(TElementoGPS&, bool flag) override { return flag; }

  // The folder an element of that kind is copied to; false when the storage takes no such kind.
  bool GetPathDestino(int tipo, TStringNomFitx& carpeta) override { return false; }
  // The device's program folder for files of that kind; false when none.
  virtual bool GetPathProgram(int tipo, DString& carpeta) { return false; }
  // Chooses the drive a copy of the element goes to; true when a folder was found for it.
  bool SelectDriveDevice(TElementoGPS* elemento) override { return false; }
  // Whether a file of that kind may be copied to the device (error says why not).
  bool AcceptsFile(int tipo, const TStringNomFitx& fichero, DString& error) override { return true; }
  // A drive node is made again by every scan; the others survive it.
  virtual bool EsHardDrive() const { return false; }
  virtual bool Verifica_Conexion() { return true; }
  virtual bool EsActiveSync() const { return false; }
  virtual void Scan() {}

  // The file managers forget their files and the catalogue reads its folders again.
  void ClearScan();
  bool Click_Command_Popup_SendTo_Device_N(TElementoGPS& elemento, const char* param, DString& error);
  // Shows the text as the node's only child.
  void Pon_Mensaje(const char* texto);

  TIndiceMapas* catalogo = nullptr;  // owned by handheld nodes only
  TManagerFilesMainSE tracks;
  TManagerFilesMainSE ficheros_balizas;
  TManagerFilesMainSE rutas;
  TMessageElemGPS* mensaje = nullptr;  // owned
  bool muestra_carpetas = true;
  DString device_id;
  DString version;
  DString producto;
};

// A handheld of the Quelby line found on a mounted volume (and its memory card). Its data
// and map folders are texts of folders separated by ","; map folders end with "/".
class TStorageElementQuelby_Pocket : public TStorageElementBase {
 public:
  explicit TStorageElementQuelby_Pocket(TElementoGPS* padre);
  // Set up from the file that identified it: its "gps.ini" or its "RegInfo.ini".
  TStorageElementQuelby_Pocket(TElementoGPS* padre, const TStringNomFitx& fichero);
  ~TStorageElementQuelby_Pocket() override;

  void Nom__Elemento(DString& texto) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  // Files are copied by the viewer; waypoints go into the active waypoint file.
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  // With several folders, the one on the selected volume (none there: false).
  bool GetPathDestino(int tipo, TStringNomFitx& carpeta) override;
  bool GetPathProgram(int tipo, DString& carpeta) override;
  // Settles the volume a copy of the element goes to, asking when the kind has folders on
  // both storages.
  bool SelectDriveDevice(TElementoGPS* elemento) override;
  bool AcceptsFile(int, const TStringNomFitx&, DString&) override { return true; }
  bool EsHardDrive() const override { return true; }
  // The candidate on that volume.
  virtual bool GetPathDestinoMulti(DString& carpeta, const Vector<DString>& candidatas, const char* unidad, bool);

  static bool Read_Device_Id_From_RegInfo_ini(const TStringNomFitx& fichero, DString& devid, DString& version,
                                              DString& os, DString& producto, DString& tipo_unidad,
                                              DString& unidad);
  void Read_Device_Id_From_GPS_INI();
  // A key=value file of the device, values trimmed; false when unreadable or too large for one.
  static bool Lee_Diccionario(const TStringNomFitx& fichero, TDiccionarioQRB& d);
  void Manage_Update_Xml();
  // The first file of the device file's folder matching the pattern (in name order).
  bool Busca_Exe(const char* patron, DString& nombre_sin_ext, TStringNomFitx& fichero);
  // The map and data folder lists of the handheld's "gps.ini" (or "gps.default").
  void LeePaths_GPS_INI(Vector<DString>& mapas, Vector<DString>& datos);
  // The entries naming the card's unit type placed on its volume; only existing folders
  // inside that volume are kept.
  void Get_Device_Path(const Vector<DString>& lista, Vector<DString>& salida);
  void InitFolders(const char* ruta, const char* tipo_unidad, const char* unidad, bool de_tarjeta);
  bool Requires_SD_extra(const Vector<TStringNomFitx>& tarjetas);
  bool IsMorvel() const { return Programa_Es("Quelby_Morvel"); }
  bool IsZupel() const { return Programa_Es("Quelby_Zupel"); }
  bool IsPellam() const { return Programa_Es("Quelby_Pellam"); }
  bool IsOskavi() const { return Programa_Es("Quelby_Oskavi"); }
  bool IsTorvik() const { return Programa_Es("Quelby_Torvik"); }
  bool IsBrenlo(const Vector<TStringNomFitx>& t) { return IsBrenloType(t, "Brenlo", "Quelby_Brenlo"); }
  bool IsBrenloPlus(const Vector<TStringNomFitx>& t) { return IsBrenloType(t, "BrenloPlus", "Quelby_BrenloPlus"); }
  bool IsBrenloType(const Vector<TStringNomFitx>& tarjetas, const char* producto, const char* programa);
  bool VerificaDiscosMorvel() { return false; }
  // The folder list of a kind: maps or data; empty when the device takes no such kind.
  void GetPathDestinoByObject(int tipo, DString& carpetas) const;
  bool GetPathDestinoMulti2(DString& carpeta, const DString& carpetas);
  void GetPathDestinoMulti3(const DString& carpetas, Vector<DString>& lista) const;
  // The product up to its first blank.
  DString Producto_Base() const;
  // "Waypoints.wpt" in the first data folder; empty without data folders.
  TStringNomFitx Fichero_Balizas_Activo() const;

  DString carpetas_tarjeta;  // folders set up from memory cards, separated by ","
  DString carpeta_principal;
  TStringNomFitx fichero_dispositivo;
  DString carpeta_datos;
  DString carpeta_mapas;
  DString carpeta_programa;
  DString os;
  DString tipo_unidad;
  DString unidad;  // the mount point of the "RegInfo.ini" that gave the unit type
  TStringNomFitx unidad_seleccionada;  // the volume chosen for the copy in progress
  DString direccion;
  DString password;
  bool ofrece_actualizacion = true;
  bool hay_update_xml = false;
  DString programa_update;

 private:
  bool Programa_Es(const char* p) const { return nombre.Strcmpi(p) == 0; }
  void Anyade_Datos(const char* carpeta);
  void Anyade_Mapas(const char* carpeta);

 public:
  // ---- maintenance of the handheld (storage_quelby_ip.cpp)
  // The repair (2623) and update (2605) commands have nothing to do here; the file
  // operations below stand ready for them, shaped as slow-process functions.
  void Click_Command_Popup_Archivo_Repair_Quelby() {}
  void Click_Command_Popup_Archivo_Update_Quelby() {}
  bool Pre_Repair() { return true; }
  bool Post_Repair() { return true; }
  bool Copy_Files(TStringNomFitx&, TStringNomFitx&, DString) { return false; }
  bool Create_Folder_Backups_Quelby(TStringNomFitx&, TStringNomFitx&) { return false; }
  void EvWatchdogNewVersion(int, DString&) {}
  void EvClickNotificacion(DString&) {}
  void Notificacion_Android(DString&) {}
  void Notificacion_Pocket(DString&) {}
  void Borra_Datos_Auxiliares() {}
  static void CancelCopy_S(void*) {}
  // 10 for the programs of the line, -1 for any other name.
  int Tipo_Programa() const;
  // A message box titled with the program's name; icon -1 is the stop icon.
  int ShowMessage2(const char* texto, int icono);
  // The node's folder to delete, folder copy, zip extraction and user-file copy; every
  // exception becomes the error text and a false answer.
  static bool func_delete(void* nodo, DString& error, TMonitorProc* monitor);
  static bool func_copy(void* nodo, DString& error, TMonitorProc* monitor);
  static bool func_zip(void* nodo, DString& error, TMonitorProc* monitor);
  static bool func_copy_user_files(void* nodo, DString& error, TMonitorProc* monitor);
  // Copies the user's own files and folders between two program folders; each failed copy
  // is shown and logged and the rest goes on. The answer is that of the last folder copy.
  bool copy_user_files_monitor(const TStringNomFitx& de, const TStringNomFitx& a, const DString& programa,
                               DString& error, bool flag, TMonitorProc* monitor);
  // Fills the status-report fields below from the program folder and the node's folders.
  void Read_Datos_Create_Status_Report_Quelby();

  DString zip_fichero, zip_destino;
  DString copia_origen, copia_destino;
  DString copia_programa;  // the program whose user files are copied
  DString carpeta_borrar;
  DString informe_nombre_log, informe_log, informe_carpetas, informe_fichero_dispositivo;
  DString informe_carpeta_programa, informe_carpeta_programa2;
  // ---- (end)
};

// This computer's own data folders, as configured.
class TStorageElementQuelby_Varnoxis_PC : public TStorageElementBase {
 public:
  explicit TStorageElementQuelby_Varnoxis_PC(TElementoGPS* padre, TDatos_Varnoxis* datos = nullptr);
  ~TStorageElementQuelby_Varnoxis_PC() override;
  // Tracks, routes and waypoint files to their folders; elevation models, maps, catalogue
  // and tile entries to the maps folder; anything else (a single waypoint too): false.
  bool GetPathDestino(int tipo, TStringNomFitx& carpeta) override;
  bool GetPathProgram(int tipo, DString& carpeta) override;
  // Catalogue entries and file-manager nodes from elsewhere are copied here by the viewer.
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
};

class TStorageElement_GPS_Serial;

class TListStorageElements : public TListStorageElementsBase {
 public:
  // How devices are found: not at all, learning the next device reported (it becomes the
  // remembered one), or reconnecting the remembered device when it is reported.
  enum { DESCUBRIMIENTO_NINGUNO = 0, DESCUBRIMIENTO_APRENDE = 1, DESCUBRIMIENTO_AUTOMATICO = 3 };
  // Maker of a handheld reached by address: the node once its connection is set up, else
  // null with the reason in error. Bound by the unit that builds such nodes.
  typedef TStorageElementQuelby_Pocket* (*TCreaNodoIP)(TElementoGPS* padre, const char* direccion,
                                                      const char* password, DString& error);
  static TCreaNodoIP crea_nodo_ip;

  explicit TListStorageElements(TElementoGPS* padre) : TListStorageElementsBase(padre) {}
  ~TListStorageElements() override;

  void Nom__Elemento(DString& texto) override;
  void ClearScan() override;
  // Scans first when never scanned (unless the options forbid slow work), then the nodes.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  int ObtenHijos(VectorP<TElementoGPS>& lista) { return ObtenHijos_Adv(lista, nullptr); }
  bool TieneHijos() const override { return !escaneado || nodos.Numero() > 0; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  bool Es_Nodo_GPS_Serie(const TElementoGPS* elemento) const override;
  bool Click_Command_Comm_Apagar_GPS(TElementoGPS* elemento) override;
  bool Click_Command_Comm_Apagar_GPS(TElementoGPS* elemento, DString& error) override;
  bool Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* elemento) override;
  // The first handheld reached by address (a handheld node that is no drive).
  TStorageElementQuelby_Pocket* Get_iPhone() override;
  // The node of this computer's folders, made (first in the list) when there is none.
  TStorageElementQuelby_Varnoxis_PC* Get_Varnoxis() override;
  TStorageElement_GPS_Serial* Get_GPS_Serie() const;
  void Set_Modo_Descubrimiento(int modo) override { modo_descubrimiento = modo; }
  int Modo_Descubrimiento() const override { return modo_descubrimiento; }
  DString Ip_Descubierta() const override;
  void Descubrimiento_PlugIn(int evento, const char* texto) override { DoCallBackFromPlugIn_Bonjour(evento, texto); }
  bool Conecta_Por_IP(DString& error) override { return Click_Command_Comm_Connect_Quelby_byIP(1, error); }

  // The scan as a slow process; its window shows only past 5 s.
  void Scan_Pl();
  // Drops the drive nodes, makes this computer's node when missing, then looks for
  // handhelds and their cards on the mounted volumes.
  bool Scan_Th(TMonitorProc* monitor);
  void Scan_Disk_Devices(TMonitorProc* monitor);
  // What a volume holds: 1 a handheld (file: its "gps.ini", or an Android handheld's
  // "RegInfo.ini"), 2 a handheld's memory card (its "RegInfo.ini"), 5 an OEM edition of the
  // line, 7 an OEM navigator of another firm; 0 nothing known.
  static int SmellDriveQuelby(const char* volumen, TStringNomFitx& fichero);

  void GetCommandsSendToDevice(TVectorComandas& menu, TElementoGPS* elemento) override;
  // param: the id of a node still in the tree; anything else does nothing.
  bool Click_Command_Popup_SendTo_Device_N(TElementoGPS& elemento, const char* param, DString& error) override;
  // The node an id names, null when none is in the tree any longer.
  TStorageElementBase* Nodo_De_Id(const char* param);
  TElementoGPS* Click_Command_Comm_Actualizar_Lista_GPS() override;
  TElementoGPS* Click_Command_Comm_Connect_Serial_GPS(bool persist) override;
  DString Error_Conexion() const override { return error_conexion; }
  // mode 3 drops the nodes whose connection is lost (false); otherwise adds a handheld by
  // the address and password of the settings.
  bool Click_Command_Comm_Connect_Quelby_byIP(int modo, DString& error);
  TElementoGPS* Click_Command_Comm_Connect_Quelby_byActiveSync() override;
  // Events of a network discovery: 1 found (name), 2 error (text), 3 devices lost.
  void DoCallBackFromPlugIn_Bonjour(int evento, const char* nombre);
  // The maintenance commands of a handheld's popup: the node's own operations, which have
  // nothing to do here; any other element is left alone.
  void Click_Command_Popup_Archivo_Repair_Quelby(TElementoGPS* elemento) override;
  void Click_Command_Popup_Archivo_Update_Quelby(TElementoGPS* elemento) override;
  void Click_Command_Popup_Archivo_Create_Status_Report_Quelby(TElementoGPS*) override {}
  void Click_Command_Popup_Archivo_Create_Status_Report(TElementoGPS*, bool) {}
  bool Scan_Active_Sync(bool, DString&) { return false; }
  bool Create_Device_DataTree_Log() { return false; }
  void BeepConnect() {}
  void BeepDisconnect() {}

  VectorP<TStorageElementBase> nodos{10, 10, true};
  bool escaneado = false;
  DString volumenes;  // the mounted volumes of the last scan, separated by ","
  std::atomic<int> modo_descubrimiento{DESCUBRIMIENTO_NINGUNO};
  int scans_olvidados = 0;  // how often the scans were dropped

 private:
  DString error_conexion{""};  // why the last serial connection failed
  // The reported address, kept here by the plug-in's thread; the wizard takes it into the
  // settings on the main thread.
  mutable std::mutex cerrojo_descubierta;
  DString ip_descubierta{""};
  // Removes (deleting) the node; false when it is not in the tree.
  bool Quita_Nodo(const TElementoGPS* nodo);
};
