#pragma once
// Base of the serial links to GPS receivers and flight instruments. It declares the whole
// serial interface the communication layer calls and keeps the reception buffer the
// protocol readers fill; failures of a link are thrown as TXErrorRScom. On Linux the bytes
// travel through the termios transport of the platform layer.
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

class TRscombase {
 public:
  // The port that needs no open handle (the simulator).
  static const int PuertoSinHandle = -104;

  DString buffer_rx;       // bytes gathered by the protocol readers
  int bytes_buffer = 0;
  int handle = -1;         // open descriptor; the link counts as connected while one is open
  int puerto = 0;
  int timeout_rx = 25500;  // ms
  int timeout_caracteres = 40;  // ms between the bytes of one answer
  bool flag = false;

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

  // The device to open instead of the one the port number names.
  void SetDispositivo(const char* path) { dispositivo = path; }
  // The device of a port number: 0 is the first serial device present (USB adapters first).
  static DString NombreDispositivo(int port);
  static bool Puerto_Disponible(int port);

  static void SetStringRSCOM_Simulator(const char* text);
  static void DeleteStringRSCOM_Simulator();
  static DString GetStringRSCOM_Simulator();

 private:
  DString dispositivo;
  int speed = 0;
};
