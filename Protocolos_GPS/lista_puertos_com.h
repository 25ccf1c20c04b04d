#pragma once
// The serial ports the automatic port scan walks through, port n being serial device n of
// this computer (USB receivers, real UARTs, then the paths of "Com"/"Linux_Serial_Ports").
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TDescPuertoSerie {
 public:
  int puerto = 0;        // n >= 0 serial port n; -102 USB
  DString nombre;        // "COM" n+1
  DString descripcion;   // the system's description of the port

  // The description alone for the USB port, else name, ": " and description.
  DString GetStrComDesc() const;
};

class TListaPuertosCOMM : public VectorP<TDescPuertoSerie> {
 public:
  TListaPuertosCOMM() : VectorP<TDescPuertoSerie>(256, 256) {}

  // Enumerates the ports again.
  void Recalcula();
  // Appends a port; its position.
  int Anyade(int puerto, const char* descripcion);
  // The given port when it is 0 or more and listed, else the first listed; -1 when empty.
  int Puerto_Inicial(int puerto) const;
  // The port listed after the given one, wrapping to the first; the first when the given one
  // is not listed; -1 when empty.
  int Puerto_Siguiente(int puerto) const;
  // Its description when listed; otherwise "COM" and the port number plus one appended.
  void GetStrPort(int puerto, DString& texto) const;

 private:
  int Posicion(int puerto) const;
};

extern TListaPuertosCOMM ListaPuertosCOM;

// The ports of this computer appended to lista; how many.
int EnumerateSerialPorts4(TListaPuertosCOMM& lista);

// The extra device paths come from "Com"/"Linux_Serial_Ports" (at start-up).
void Enlaza_Puertos_Serie_Ajustes();
