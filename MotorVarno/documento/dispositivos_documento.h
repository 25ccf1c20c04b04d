#pragma once
// What the document needs of the device layer above it: the device list it owns (made by the
// protocol layer and handed over by the viewer) and the protocols' last received messages.
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TBalizas;
class TRuta;
class TStorageElementDocumento;
class TVectorComandas;
class TVolGPS;

// The list of storage devices (kind 42).
class TListStorageElementsBase : public TElementoGPS {
 public:
  explicit TListStorageElementsBase(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_LISTA_DISPOSITIVOS, padre) {}
  // Forgets the scanned files of every device, so they are scanned again.
  virtual void ClearScan() = 0;
  // ---- dispositivo (begin)
  // What the viewer's device commands ask of the list; the protocol layer's list answers.
  // Here no device switches off or disconnects, no handheld is reached by address and there
  // is no storage of the computer's own folders.
  virtual bool Click_Command_Comm_Apagar_GPS(TElementoGPS* elemento) { return false; }
  virtual bool Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* elemento) { return false; }
  virtual TStorageElementDocumento* Get_iPhone() { return nullptr; }
  virtual TStorageElementDocumento* Get_Varnoxis() { return nullptr; }
  // How devices are found: 3 automatically, 1 waiting for the discovery plug-in's report, 0
  // not at all. Read and written from the plug-in's thread too.
  virtual void Set_Modo_Descubrimiento(int modo) {}
  virtual int Modo_Descubrimiento() const { return 0; }
  // The address the discovery plug-in reported last (empty: none).
  virtual DString Ip_Descubierta() const { return DString(""); }
  // A discovery plug-in's report (1 found: the address, 2 error: its text, 3 devices lost).
  virtual void Descubrimiento_PlugIn(int evento, const char* texto) {}
  // Connects the handheld named by "Com"/"Conn_iPhone_IP" and adds it; false with the reason.
  virtual bool Conecta_Por_IP(DString& error) {
    error = "";
    return false;
  }
  // ---- (end)
  // ---- devices tree (begin)
  // Rescans; answers the element the viewer selects afterwards.
  virtual TElementoGPS* Click_Command_Comm_Actualizar_Lista_GPS() { return this; }
  // Connects the serial GPS; answers its node, or null when it did not answer.
  virtual TElementoGPS* Click_Command_Comm_Connect_Serial_GPS(bool persist) { return nullptr; }
  // Why the last connection found no receiver, for the user; empty when it connected.
  virtual DString Error_Conexion() const { return DString(""); }
  virtual TElementoGPS* Click_Command_Comm_Connect_Quelby_byActiveSync() { return this; }
  // Whether the element is the serial GPS's node (its switch-off is the node's).
  virtual bool Es_Nodo_GPS_Serie(const TElementoGPS* elemento) const { return false; }
  // Switches the serial GPS off; its node goes only when that succeeded (error: why not).
  virtual bool Click_Command_Comm_Apagar_GPS(TElementoGPS* elemento, DString& error) { return false; }
  // The send-to entries, one per device but the element's own; their parameter is the
  // device's id, never its address.
  virtual void GetCommandsSendToDevice(TVectorComandas& menu, TElementoGPS* elemento) {}
  virtual bool Click_Command_Popup_SendTo_Device_N(TElementoGPS& elemento, const char* param, DString& error) {
    return false;
  }
  virtual void Click_Command_Popup_Archivo_Repair_Quelby(TElementoGPS* elemento) {}
  virtual void Click_Command_Popup_Archivo_Update_Quelby(TElementoGPS* elemento) {}
  virtual void Click_Command_Popup_Archivo_Create_Status_Report_Quelby(TElementoGPS* elemento) {}
  // ---- (end)
};

// A device storage (kind 43) as the document's file managers under it see it; the device
// nodes of the protocol layer derive from it.
class TStorageElementDocumento : public TElementoGPS {
 public:
  explicit TStorageElementDocumento(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_DISPOSITIVO, padre) {}
  // Whether the device's files lie in folders the system's file browser can show (a device
  // reached through a protocol has none).
  virtual bool Permite_Explorador_Ficheros() const { return true; }
  // ---- dispositivo (begin)
  // The copy to a device asks these, in this order: the drive for the element, the folder of
  // an element kind (false: the storage takes no such kind), then each file (false with the
  // reason in error). Here no kind is taken and every file is.
  virtual bool SelectDriveDevice(TElementoGPS* elemento) { return false; }
  virtual bool GetPathDestino(int tipo, TStringNomFitx& carpeta) { return false; }
  virtual bool AcceptsFile(int tipo, const TStringNomFitx& fichero, DString& error) { return true; }
  // ---- (end)
};

// The protocols' last received and last erroneous messages, and the sending of data and the
// real-time input they drive. Bound at start-up; unbound, the texts stay empty, nothing is
// sent and real-time input cannot start.
struct TEnlacesDocumentoProtocolos {
  void (*ultimos_mensajes_rx)(DString& texto) = nullptr;
  void (*ultimos_mensajes_rx_erroneos)(DString& texto) = nullptr;
  bool (*envia_vuelos)(VectorP<TVolGPS>& tracks) = nullptr;
  bool (*enviar_balizas)(TBalizas& fichero, int modo) = nullptr;
  bool (*activa_tiempo_real)(int puerto, bool flag) = nullptr;
  // The device list connects to a serial GPS.
  bool (*conecta_gps_serie)(TListStorageElementsBase& lista, bool flag) = nullptr;
  // track download: the receiver's track log into the list (count -1: all); false when
  // nothing came. Unbound, nothing is downloaded.
  bool (*bajar_track)(VectorP<TVolGPS>& lista, bool flag, int& cuenta) = nullptr;
  // GPS transfers: the receiver's waypoints into a file and its routes into a list, its
  // clock, and the search of the port it is on (stored for the port index; the text names
  // the port). Unbound: failure. The receiver's identification goes through the device list.
  bool (*bajar_balizas)(TBalizas& fichero) = nullptr;
  bool (*bajar_ruta)(VectorP<TRuta>& lista) = nullptr;
  bool (*poner_en_hora)() = nullptr;
  bool (*autodetect_and_save)(int puerto, DString& texto) = nullptr;
  // ---- dispositivo (begin)
  // The receiver's own operations, as the current protocol allows them; unbound: not
  // allowed, and nothing done (false).
  bool (*admites_borrar_rutas)() = nullptr;
  bool (*admites_borrar_waypoints)() = nullptr;
  bool (*admites_borrar_track)() = nullptr;
  bool (*admites_nombre_usuario)() = nullptr;
  bool (*borra_rutas)() = nullptr;
  bool (*borra_waypoints)() = nullptr;
  bool (*borra_track)() = nullptr;
  bool (*apagar_gps)() = nullptr;
  bool (*set_nombre_usuario)(const char* nombre) = nullptr;
  bool (*enviar_fecha)(double utc) = nullptr;
  // The receiver's version record into the element; false when the receiver did not answer.
  bool (*pregunta_version)(TElementoGPS* registro, bool flag) = nullptr;
  // ---- (end)
};
TEnlacesDocumentoProtocolos& Enlaces_Documento_Protocolos();

// Maker of the device list; the protocol layer binds it at start-up and the viewer calls it
// when it attaches the document. Unbound, the document goes without a device list.
typedef TListStorageElementsBase* (*TCreaStorageElements)(TElementoGPS* padre);
void Enlaza_Crea_Storage_Elements(TCreaStorageElements maker);
TListStorageElementsBase* Crea_Storage_Elements(TElementoGPS* padre);
