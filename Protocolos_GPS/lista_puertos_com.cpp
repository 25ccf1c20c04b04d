/*
 * Keeps the list of serial ports that a port scan steps through. Recalcula empties the list and
 * refills it from the system's devices, so positions found earlier no longer hold afterwards. The
 * starting and following ports are both found by port number through Posicion, and a scan can go
 * round the list without keeping an index of its own.
 */
#include "Protocolos_GPS/lista_puertos_com.h"

#include <vector>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

TListaPuertosCOMM ListaPuertosCOM;

DString TDescPuertoSerie::GetStrComDesc() const {
  if (puerto == TRscombase::PuertoUSB) return descripcion;
  DString t(nombre);
  t << ": " << descripcion;
  return t;
}

void TListaPuertosCOMM::Recalcula() {
  Vacia(true);
  EnumerateSerialPorts4(*this);
}

int TListaPuertosCOMM::Anyade(int puerto, const char* descripcion) {
  auto* d = new TDescPuertoSerie;
  d->puerto = puerto;
  d->nombre << "COM" << (puerto + 1);
  d->descripcion = descripcion ? descripcion : "";
  return VectorP<TDescPuertoSerie>::Anyade(*d);
}

int TListaPuertosCOMM::Posicion(int puerto) const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].puerto == puerto) return i;
  return -1;
}

int TListaPuertosCOMM::Puerto_Inicial(int puerto) const {
  if (Numero() == 0) return -1;
  if (puerto >= 0 && Posicion(puerto) >= 0) return puerto;
  return (*this)[0].puerto;
}

// The modulo closes the ring: with ports 0, 1 and 2 listed, port 2 is at position 2, (2 + 1) % 3
// gives 0, and port 0 comes next.
int TListaPuertosCOMM::Puerto_Siguiente(int puerto) const {
  if (Numero() == 0) return -1;
  const auto& l = *this;
  const int i = Posicion(puerto);
  if (i < 0) return l[0].puerto;
  return l[(i + 1) % Numero()].puerto;
}

void TListaPuertosCOMM::GetStrPort(int puerto, DString& texto) const {
  const int i = Posicion(puerto);
  if (i >= 0)
    texto = (*this)[i].GetStrComDesc();
  else
    texto << "COM" << (puerto + 1);
}

int EnumerateSerialPorts4(TListaPuertosCOMM& lista) {
  std::vector<TDispositivoSerie> dispositivos;
  TRscombase::Lista_Dispositivos(dispositivos);
  // The device's index becomes its port number, so device 0 shows as COM1.
  for (size_t n = 0; n < dispositivos.size(); n++) lista.Anyade((int)n, dispositivos[n].descripcion.c_str());
  return (int)dispositivos.size();
}

void Enlaza_Puertos_Serie_Ajustes() {
  TRscombase::Enlaza_Dispositivos_Extra([] { return Ajuste_Str("Com", "Linux_Serial_Ports", ""); });
}
