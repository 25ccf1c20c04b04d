#pragma once
// TCP client of the system (position upload, direct mode). Every wait is bounded: connect and
// send by the socket's timeout, receives by the time-out each call gives.
#include <cstdint>
#include <string>

#include "ModulosComunes/texto/DGstring.h"

class TSocketQRB {
 public:
  // A name or an address; "name:port" (or "[v6]:port") overrides port.
  DString host;
  int32_t port = 0;
  int32_t timeout = -1;  // ms for connect and send; 0 or less: 30 s
  bool conectado = false;
  bool datos_pendientes = false;
  // RecibeTodo stops past this many bytes, so an endless answer cannot take the memory.
  int32_t max_respuesta = 1 << 20;

  TSocketQRB() = default;
  ~TSocketQRB() { Close(); }
  TSocketQRB(const TSocketQRB&) = delete;
  TSocketQRB& operator=(const TSocketQRB&) = delete;

  bool Connect(DString& error);
  bool Send(const char* data, int length, DString& error);
  // The bytes that arrive within timeout_ms (at most 64 KB); false on time-out, failure or
  // when the peer closed (conectado then turns false). The DString forms keep the bytes up to
  // the first zero; binary answers use the std::string forms.
  bool Recv(std::string& buffer, DString& error, int timeout_ms);
  bool Recv(DString& buffer, int& length, DString& error, int timeout_ms);
  // Everything until the peer closes or timeout_ms passes in all; true when bytes arrived
  // or the peer closed in order.
  bool RecibeTodo(std::string& buffer, DString& error, int timeout_ms);
  bool RecibeTodo(DString& buffer, int& length, DString& error, int timeout_ms);
  void Close();

  // host and port split: "a:81" gives a and 81; a host without port keeps defecto.
  static void Separa_Host_Puerto(const char* texto, std::string& host, int& puerto, int defecto);

 private:
  int fd_ = -1;
};
