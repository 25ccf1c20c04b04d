#include "ModulosComunes/internet/Sockets_QRB.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "pda/Linux/Linux_Socket.h"

void TSocketQRB::Separa_Host_Puerto(const char* texto, std::string& h, int& puerto, int defecto) {
  std::string t = texto ? texto : "";
  puerto = defecto;
  size_t dos = std::string::npos;
  if (!t.empty() && t[0] == '[') {
    const size_t cierre = t.find(']');
    if (cierre != std::string::npos) {
      if (cierre + 1 < t.size() && t[cierre + 1] == ':') dos = cierre + 1;
      h = t.substr(1, cierre - 1);
    } else {
      h = t;
    }
  } else {
    // A single ':' parts a port; more than one is a bare IPv6 address.
    const size_t p = t.find(':');
    if (p != std::string::npos && t.find(':', p + 1) == std::string::npos) dos = p;
    h = dos == std::string::npos ? t : t.substr(0, dos);
  }
  if (dos != std::string::npos) {
    char* fin = nullptr;
    const long v = std::strtol(t.c_str() + dos + 1, &fin, 10);
    if (fin && *fin == 0 && v > 0 && v <= 65535) puerto = (int)v;
  }
}

bool TSocketQRB::Connect(DString& error) {
  if (conectado) {
    error = "Socket Already oppened!";
    return false;
  }
  std::string h, err;
  int p = 0;
  Separa_Host_Puerto(host.c_str(), h, p, port);
  fd_ = Linux_ConectaTCP(h.c_str(), p, timeout, err);
  if (fd_ < 0) {
    error = ("Socket connect error: " + err).c_str();
    return false;
  }
  conectado = true;
  return true;
}

bool TSocketQRB::Send(const char* data, int length, DString& error) {
  if (!conectado) {
    error = "Socket Closed in send!";
    return false;
  }
  std::string err;
  if (length <= 0) return true;
  if (!Linux_EnviaTCP(fd_, data, (size_t)length, timeout, err)) {
    error = ("Socket send error: " + err).c_str();
    return false;
  }
  return true;
}

bool TSocketQRB::Recv(std::string& buffer, DString& error, int timeout_ms) {
  buffer.clear();
  if (!conectado) {
    error = "Socket Closed in recv!";
    return false;
  }
  char trozo[65536];
  std::string err;
  const long n = Linux_RecibeTCP(fd_, trozo, sizeof trozo, timeout_ms, err);
  if (n > 0) {
    buffer.assign(trozo, (size_t)n);
    datos_pendientes = true;
    return true;
  }
  datos_pendientes = false;
  if (n == 0) {
    Close();
    error = "Socket closed by peer";
  } else {
    error = ("Socket recv error: " + err).c_str();
  }
  return false;
}

bool TSocketQRB::Recv(DString& buffer, int& length, DString& error, int timeout_ms) {
  std::string b;
  length = 0;
  if (!Recv(b, error, timeout_ms)) return false;
  buffer = "";
  buffer.Anyade(b.data(), (int)b.size());
  length = (int)b.size();
  return true;
}

bool TSocketQRB::RecibeTodo(std::string& buffer, DString& error, int timeout_ms) {
  buffer.clear();
  if (!conectado) {
    error = "Socket Closed in RecibeTodo!";
    return false;
  }
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  char trozo[65536];
  for (;;) {
    const long resto = std::chrono::duration_cast<std::chrono::milliseconds>(
                           fin - std::chrono::steady_clock::now()).count();
    if (resto <= 0) {
      if (buffer.empty()) error = "Socket recv error: Receive timed out";
      return !buffer.empty();
    }
    std::string err;
    const long n = Linux_RecibeTCP(fd_, trozo, sizeof trozo, (int)resto, err);
    if (n == 0) {
      Close();
      return true;
    }
    if (n < 0) {
      error = ("Socket recv error: " + err).c_str();
      return !buffer.empty();
    }
    buffer.append(trozo, (size_t)n);
    if ((int64_t)buffer.size() > max_respuesta) {
      error = "Socket answer too long";
      return false;
    }
  }
}

bool TSocketQRB::RecibeTodo(DString& buffer, int& length, DString& error, int timeout_ms) {
  std::string b;
  length = 0;
  const bool ok = RecibeTodo(b, error, timeout_ms);
  buffer = "";
  buffer.Anyade(b.data(), (int)b.size());
  length = (int)b.size();
  return ok;
}

void TSocketQRB::Close() {
  Linux_CierraTCP(fd_);
  fd_ = -1;
  conectado = false;
  datos_pendientes = false;
}
