#include "ModulosComunes/sistema/rscom_base.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "pda/Linux/Linux_Serie.h"

namespace {

// Created on first use so that static initialisers of other units may already call it.
TCriticalSectionQRB& CritSimulador() {
  static TCriticalSectionQRB* c = new TCriticalSectionQRB;
  return *c;
}
DString& TextoSimulador() {
  static DString* t = new DString;
  return *t;
}

}  // namespace

void TXErrorRScom::GetString(DString& text) const {
  switch (tipo) {
    case YaConectado: text = "Ya conectado"; break;
    case SinTexto: text = ""; break;
    case ErrorSistema: text = "Error de Windows:"; break;
    case ErrorRecepcion: text = "Error en la recepcion"; break;
    case PuertoCerrado: text = "Error, puerto cerrado!"; break;
    case ErrorTransmision: text = "Error, en la transmision!"; break;
    default: text = "Error default"; break;
  }
  if (detalle.strlen()) text << " " << detalle;
  if (error_sistema) text << " lasterror= " << error_sistema;
}

TRscombase::~TRscombase() {
  if (handle >= 0) {
    try {
      Verifica_Conectado();
    } catch (...) {
    }
    Linux_Serie_Cierra(handle);
    handle = -1;
  }
}

void TRscombase::Arregla_tx(DString& out, const char* bytes, int n) {
  if (n < 0) n = bytes ? (int)std::strlen(bytes) : 0;
  out = "";
  out.Incre_A(n + 3, true);
  if (n > 0) out.memcat(0, bytes, n);
  out.Get_str()[n] = 0;
}

void TRscombase::Verifica_Conectado() {
  if (handle < 0 && puerto != PuertoSinHandle) throw TXErrorRScom(TXErrorRScom::PuertoCerrado);
}

void TRscombase::Verifica_Desconectado() {
  if (handle >= 0) throw TXErrorRScom(TXErrorRScom::YaConectado);
}

namespace {
std::atomic<DString (*)()> fn_dispositivos_extra{nullptr};
}  // namespace

void TRscombase::Enlaza_Dispositivos_Extra(DString (*fn)()) { fn_dispositivos_extra = fn; }

void TRscombase::Lista_Dispositivos(std::vector<TDispositivoSerie>& lista) {
  lista.clear();
  std::vector<TLinuxPuertoSerie> sistema;
  Linux_Serie_Enumera(sistema);
  for (const auto& s : sistema) {
    TDispositivoSerie d;
    d.dispositivo = s.dispositivo.c_str();
    d.descripcion = s.descripcion.c_str();
    d.usb = s.usb;
    lista.push_back(d);
  }
  auto fn = fn_dispositivos_extra.load();
  if (!fn) return;
  const DString extra = fn();
  const char* p = extra.c_str();
  while (p && *p) {
    size_t n = std::strcspn(p, ";,");
    std::string ruta(p, n);
    // Blanks around a path are the user's typing, not part of it.
    while (!ruta.empty() && (ruta.back() == ' ' || ruta.back() == '\t')) ruta.pop_back();
    size_t i = ruta.find_first_not_of(" \t");
    if (i != std::string::npos && !ruta.empty()) {
      TDispositivoSerie d;
      d.dispositivo = ruta.c_str() + i;
      d.descripcion = d.dispositivo;
      lista.push_back(d);
    }
    p += n;
    if (*p) p++;
  }
}

DString TRscombase::NombreDispositivo(int port) {
  if (port < 0 && port != PuertoUSB) return DString();
  std::vector<TDispositivoSerie> lista;
  Lista_Dispositivos(lista);
  if (port == PuertoUSB) {
    for (const auto& d : lista)
      if (d.usb) return d.dispositivo;
    return DString();
  }
  if (port >= (int)lista.size()) return DString();
  return lista[port].dispositivo;
}

bool TRscombase::Init(int port, int velocidad, bool f) {
  Verifica_Desconectado();
  puerto = port;
  flag = f;
  speed = velocidad;
  return Create_File(port, f);
}

bool TRscombase::Create_File(int port, bool) {
  DString dev = dispositivo.strlen() ? dispositivo : NombreDispositivo(port);
  dispositivo_fallido = dev;
  error_apertura = 0;
  if (!dev.strlen()) return false;
  int e = 0;
  int fd = Linux_Serie_Abre(dev.c_str(), speed > 0 ? speed : 4800, &e);
  if (fd < 0) {
    error_apertura = e;
    return false;
  }
  dispositivo_fallido = "";
  handle = fd;
  bytes_buffer = 0;
  return true;
}

bool TRscombase::Cambia_Velocidad(int velocidad) {
  if (handle < 0) return false;
  int e = 0;
  if (!Linux_Serie_Velocidad(handle, velocidad, &e)) return false;
  speed = velocidad;
  return true;
}

void TRscombase::Cierra() {
  if (handle < 0) return;
  Verifica_Conectado();
  Linux_Serie_Cierra(handle);
  handle = -1;
}

int TRscombase::transmit(const char* bytes, int n, bool) {
  Verifica_Conectado();
  if (handle < 0) return 0;
  DString tx;
  Arregla_tx(tx, bytes, n);
  if (n < 0) n = tx.strlen();
  int e = 0;
  int r = Linux_Serie_Escribe(handle, tx.c_str(), n, &e);
  if (r < 0) throw TXErrorRScom(TXErrorRScom::ErrorTransmision, nullptr, e);
  return r;
}

int TRscombase::recibe(int timeout, DString& out, int n, bool) {
  Verifica_Conectado();
  if (handle < 0 || n <= 0) return -1;
  std::vector<char> b((size_t)n);
  int e = 0;
  int r = Linux_Serie_Lee(handle, b.data(), n, timeout, timeout_caracteres, &e);
  if (r < 0) throw TXErrorRScom(TXErrorRScom::ErrorRecepcion, nullptr, e);
  if (r == 0) return -1;
  out = "";
  out.Anyade(b.data(), r);
  return r;
}

int TRscombase::transrec(const char* bytes, DString& out, int timeout, int n, int m) {
  if (transmit(bytes, n, false) < 0) return -1;
  return recibe(timeout, out, m, false);
}

int TRscombase::EsperaCarac(int timeout) {
  if (handle < 0) return 1;
  return Linux_Serie_Espera(handle, timeout) ? 1 : 0;
}

void TRscombase::Vacia_Buffers(bool) {
  bytes_buffer = 0;
  if (handle >= 0) Linux_Serie_Vacia(handle, true, true);
}

void TRscombase::EscapeCommFunction(int funcion) {
  if (handle >= 0) Linux_Serie_Lineas(handle, funcion);
}

bool TRscombase::Puerto_Disponible(int port) {
  DString dev = NombreDispositivo(port);
  if (!dev.strlen()) return false;
  return Linux_Serie_Disponible(dev.c_str());
}

void TRscombase::SetStringRSCOM_Simulator(const char* text) {
  TCriticalSectionQRBEntra l(CritSimulador());
  TextoSimulador() = text;
}

void TRscombase::DeleteStringRSCOM_Simulator() {
  TCriticalSectionQRBEntra l(CritSimulador());
  TextoSimulador().Deletea();
}

DString TRscombase::GetStringRSCOM_Simulator() {
  TCriticalSectionQRBEntra l(CritSimulador());
  return TextoSimulador();
}
