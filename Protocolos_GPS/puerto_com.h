#pragma once
// TPuertoCom: the port of one GPS connection, the serial link plus what belongs to that
// connection (settings copy, auxiliary links, the real-time thread's state). Owned by whoever
// connects; a protocol object keeps nothing of a connection itself.
#include <memory>
#include <string>

#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/config/config_puertos.h"

class TErrorPr;

class TPuertoCom : public TRscombase {
 public:
  TPuertoCom();
  ~TPuertoCom() override;

  // Opens the port at the speed (port: as configured, -102 the first USB receiver). True
  // when open; false when it cannot be opened, with the system's reason in error. Throws a
  // recoverable TErrorPr when the link refuses, or when the auxiliary input port of the
  // settings does not open; an auxiliary output that does not open is left out.
  bool ConectaM(int velocidad, int puerto, int velocidad_config, TErrorPr& error, TConfigPuerto& ajustes);
  // Closes the link and drops the auxiliary links.
  void Cierra();
  // The speed of the open link, 1200 to 115200 bauds.
  bool Cambia_Velocidad(int velocidad, bool flag);

  TRscombase* Aux_Entrada() const { return aux_entrada.get(); }
  TRscombase* Aux_Salida() const { return aux_salida.get(); }

  int velocidad_configurada = 0;
  int indice_autodetect = 0;
  DString version_dispositivo;   // of the device that connected last
  TConfigPuerto ajustes{nullptr};  // copied when the port opens
  int* estado_gps = nullptr;       // lent by the real-time thread; 0 no data
  // A plug-in connection lives in the port; the protocol that made it gives the way to close
  // it, so a port deleted while connected still closes it.
  void* instancia_plugin = nullptr;
  void (*libera_plugin)(void*) = nullptr;
  int transporte_usb = 0;          // never set: no native USB link here
  // Garmin link: bytes read past the end of a frame, for the next receive.
  std::string pendientes_garmin;

 private:
  std::unique_ptr<TRscombase> aux_entrada;
  std::unique_ptr<TRscombase> aux_salida;
};
