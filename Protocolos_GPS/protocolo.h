#pragma once
// The protocol base and the types that travel with its operations: the order codes, the
// identification of a connected device and the tracks a device offers. The capabilities live
// with the port settings, so that the viewer's command states can ask them without reaching
// up to the protocol layer.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/config/protocolo.h"

// Every connection and transfer is made for one order, so that a protocol can adapt.
enum EOrdenComm : int {
  ORDEN_ENVIAR_BALIZAS = 1,
  ORDEN_BAJAR_TRACKS = 2,
  ORDEN_ENVIAR_TRACKS = 3,
  ORDEN_VERSION = 4,
  ORDEN_BAJAR_BALIZAS = 5,
  ORDEN_ENVIAR_RUTA = 6,
  ORDEN_BAJAR_RUTAS = 7,
  ORDEN_PONER_EN_HORA = 9,
  ORDEN_NOMBRE_USUARIO = 10,
  ORDEN_BORRAR_TRACK = 11,
  ORDEN_APAGAR = 12,
  ORDEN_TIEMPO_REAL = 14,
  ORDEN_NADA = 15,
  ORDEN_ENVIAR_MAPA_VECTORIAL = 16,
  ORDEN_ENVIAR_FECHA = 19,
  ORDEN_BAJAR_TRACKS2 = 20,
  ORDEN_BORRAR_BALIZAS = 21,
  ORDEN_BORRAR_RUTAS = 22,
  ORDEN_LEE_PANEL_CONTROL = 23,
  ORDEN_GUARDA_PANEL_CONTROL = 24,
  ORDEN_AUTODETECTAR = 25,
  ORDEN_PRUEBA_TIEMPO_REAL = 26,
};

// The identification of a connected device.
class TDatosVersionGPS {
 public:
  DString version;            // empty: not identified; "!!!!": the protocol cannot identify
  int id_producto = 0;
  DString numero_serie;
  DString propietario;
  DString lineas_producto;    // each followed by CR LF
  DString nombre_protocolo;   // the protocol that connected
  int puerto = 0;             // the configured port that connected
};

// One track kept in a device.
class TTracksDisp {
 public:
  virtual ~TTracksDisp() = default;
  DString nombre;
  int indice = 0;  // the device's own number for it
};

class TVectorTracksDisp : public VectorP<TTracksDisp> {
 public:
  TVectorTracksDisp() : VectorP<TTracksDisp>(10, 10) {}
  // ---- logger track lists: 1 when the device itself numbered the entries (their index is
  // the device's track number, to be fetched one by one); 0 otherwise.
  int flag = 0;
};
