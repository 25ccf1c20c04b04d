#include "ModulosComunes/internet/Sockets_QRB.h"

bool TSocketQRB::Connect(DString& error) {
  if (conectado) error = "Socket Already oppened!";
  return false;
}

bool TSocketQRB::Send(const char*, int, DString& error) {
  if (!conectado) error = "Socket Closed in send!";
  return false;
}

bool TSocketQRB::Recv(DString& buffer, int& length, DString& error, int) {
  if (!conectado) {
    error = "Socket Closed in recv!";
    return false;
  }
  if (!datos_pendientes) return false;
  buffer = "";
  length = 0;
  return true;
}

bool TSocketQRB::RecibeTodo(DString&, int& length, DString& error, int) {
  length = 0;
  if (!conectado) error = "Socket Closed in RecibeTodo!";
  return false;
}
