#pragma once
// Base of the serial links to GPS receivers and flight instruments. It declares the whole
// serial interface the communication layer calls and keeps the reception buffer the
// protocol readers fill; failures of a link are thrown as TXErrorRScom. On Linux the bytes
// travel through the termios transport of the platform layer.
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

class TXErrorRScom {
 public:
  enum {
    YaConectado = 0,
    SinTexto = 1,
    ErrorSistema = 2,
    ErrorRecepcion = 3,
    PuertoCerrado = 4,
    ErrorTransmision = 5
  };
  int tipo = 0;
  DString detalle;
  int error_sistema = 0;

  TXErrorRScom(int tipo = 0, const char* detalle = nullptr, int error_sistema = 0)
      : tipo(tipo), detalle(detalle), error_sistema(error_sistema) {}

  // The kind's message, then " " and the detail, then " lasterror= " and the system's number.
  void GetString(DString& text) const;
};

// One serial device a port number can name.
struct TDispositivoSerie {
  DString dispositivo;  // the path opened
  DString descripcion;  // for the user: the USB device's name, or the path
  bool usb = false;
};

class TRscombase {
 public:
  // The port that needs no open handle (the simulator).
  static constexpr int PuertoSinHandle = -104;
  // The first USB serial receiver, whatever its number.
  static constexpr int PuertoUSB = -102;

  DString buffer_rx;       // bytes gathered by the protocol readers
  int bytes_buffer = 0;
  int handle = -1;         // open descriptor; the link counts as connected while one is open
  int puerto = 0;
  int timeout_rx = 25500;  // ms
  int timeout_caracteres = 40;  // ms between the bytes of one answer
  bool flag = false;
  // Why the last opening failed: the device tried and the system's error number (0: the
  // port names no device).
  DString dispositivo_fallido;
  int error_apertura = 0;

  TRscombase() = default;
  virtual ~TRscombase();
  TRscombase(const TRscombase&) = delete;
  TRscombase& operator=(const TRscombase&) = delete;

  virtual void SetBuffers() {}
  // n bytes (the C length of bytes when n < 0) as they are sent, ended by a zero byte.
  virtual void Arregla_tx(DString& out, const char* bytes, int n);

  // Opens the port at the speed; false when it cannot be opened. Throws "Ya conectado"
  // when a port is open already.
  bool Init(int port, int speed, bool flag);
  void Cierra();
  void Verifica_Conectado();
  void Verifica_Desconectado();
  void throw_TXErrorRScom(const TXErrorRScom& e) { throw TXErrorRScom(e); }
  void SetTimeOutCaracteres(int n) { timeout_caracteres = n; }

  // Bytes sent; throws kind 4 on a closed link and 5 when the system refuses them.
  int transmit(const char* bytes, int n, bool flag);
  // Waits up to timeout ms for an answer and reads up to n bytes into out; the count, or -1
  // when nothing arrived. Throws kind 4 on a closed link and 3 when the read fails.
  int recibe(int timeout, DString& out, int n, bool flag);
  // Sends then waits for the answer as recibe does.
  int transrec(const char* bytes, DString& out, int timeout, int n, int m);
  // 1 when a byte is ready within timeout ms, else 0.
  int EsperaCarac(int timeout);
  bool Create_File(int port, bool flag);
  void SetParametros(int) {}
  void SetTimeOuts(bool) {}
  void SetTimeOuts_RX(int n) { timeout_rx = n; }
  void Vacia_Buffers(bool flag);
  void Reabre(int) {}
  void EscapeCommFunction(int funcion);

  // The speed of the open link, 1200 to 115200 bauds; false when closed or refused.
  bool Cambia_Velocidad(int speed);
  int Velocidad() const { return speed; }

  // The device to open instead of the one the port number names.
  void SetDispositivo(const char* path) { dispositivo = path; }
  // The serial devices that port numbers name, port n being entry n: USB receivers, real
  // UARTs, then the paths the hook below gives (pseudo-terminals, links).
  static void Lista_Dispositivos(std::vector<TDispositivoSerie>& lista);
  // The device of a port number; PuertoUSB is the first USB device. Empty when none.
  static DString NombreDispositivo(int port);
  static bool Puerto_Disponible(int port);
  // The settings layer gives the further device paths, separated by ";" or "," (null: none).
  static void Enlaza_Dispositivos_Extra(DString (*fn)());

  static void SetStringRSCOM_Simulator(const char* text);
  static void DeleteStringRSCOM_Simulator();
  static DString GetStringRSCOM_Simulator();

 private:
  DString dispositivo;
  int speed = 0;
};
