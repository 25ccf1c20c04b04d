#pragma once
// Socket wrapper of the client's direct mode. Downloads of that mode go through the
// platform's HTTP transport (which decodes chunked and compressed answers), so the wrapper
// itself carries no bytes: it keeps its fields and answers with its error texts.
#include <cstdint>

#include "ModulosComunes/texto/DGstring.h"

class TSocketQRB {
 public:
  DString host;
  int32_t port = 0;
  int32_t timeout = -1;
  bool conectado = false;
  bool datos_pendientes = false;

  TSocketQRB() = default;
  ~TSocketQRB() { Close(); }
  TSocketQRB(const TSocketQRB&) = delete;
  TSocketQRB& operator=(const TSocketQRB&) = delete;

  bool Connect(DString& error);
  bool Send(const char* data, int length, DString& error);
  bool Recv(DString& buffer, int& length, DString& error, int timeout_ms);
  bool RecibeTodo(DString& buffer, int& length, DString& error, int);
  void Close() { conectado = false; }
};
