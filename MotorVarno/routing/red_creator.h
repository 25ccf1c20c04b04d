#pragma once
// The compiler of a vector map's road network, seen from the engine: the builder itself lives
// with the map factory, which binds its maker here at start-up.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TMapaVectorial;
class TMonitorProc;
class TPuntoCoord;
class TRedMapa;
class TRedMapaMemoria;

class TRedCreatorBase {
 public:
  virtual ~TRedCreatorBase() = default;
  // Fills red with the network of the map's lines: nodes at the line ends merged within
  // tolerancia metres (and at the crossings of lines with intersecciones), an edge per line
  // or per piece of line between nodes; at most max_nodos nodes to a cell; TMC codes with
  // crear_tmc. nivel -1: every entity. False with a text in error; notes go to avisos.
  virtual bool Crea_InformacionRed(TMapaVectorial& mapa, TRedMapaMemoria& red, TMonitorProc* monitor,
                                   const TPuntoCoord* punto, DString& error, int nivel, double tolerancia,
                                   DString& avisos, bool intersecciones, bool flag, int max_nodos,
                                   bool crear_tmc) = 0;
  // The compiled form of a network in memory, cells and all, ready to be written into a map
  // (version 55 to 59). False with a text in error.
  virtual bool Compila_Red(const TRedMapaMemoria& red, TRedMapa& salida, int version, DString& error) {
    error = "No road network compiler";
    return false;
  }
  // The folder of the map's file, for maps whose file name is relative.
  TStringNomFitx carpeta;
};

// The maker of the program's network compiler; null while none is bound.
typedef TRedCreatorBase* (*TFabricaRedCreator)();
void Enlaza_Fabrica_RedCreator(TFabricaRedCreator f);
TRedCreatorBase* Nuevo_RedCreator();
