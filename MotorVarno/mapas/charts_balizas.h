#pragma once
// What the maps reach of waypoints and waypoint files, which live above them: the marine-chart
// queries read plug-in points into waypoints, and the routing tests read, mark and write
// waypoint files. The waypoint layer binds these at start-up (Enlaza_Balizas_a_Mapas);
// unbound, those queries answer false and the routing tests find no input.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TBalizas;

// A waypoint file as the routing tests use it.
class TListaPuntosCharts {
 public:
  virtual ~TListaPuntosCharts() = default;
  virtual bool Lee(const TStringNomFitx& fichero, DString& error) = 0;
  virtual bool Guarda(const TStringNomFitx& fichero, DString& error) = 0;
  virtual int Numero() = 0;
  virtual TPuntoCoord Posicion(int i) = 0;
  virtual DString Nombre(int i) = 0;
  virtual void Pon_Nombre(int i, const char* nombre) = 0;
  virtual void Pon_Descripcion(int i, const char* descripcion) = 0;
  virtual void Anyade(const char* nombre, const TPuntoCoord& p) = 0;
};

struct TEnlacesBalizasCharts {
  // A new, empty waypoint file.
  TListaPuntosCharts* (*crea_lista)() = nullptr;
  // The format plug-ins read the file with the query: the depth at a point (minimum and
  // maximum, left as they were when the answer has none), and the points of interest.
  bool (*lee_profundidad)(const TStringNomFitx& fichero, const char* consulta, float& minimo,
                          float& maximo) = nullptr;
  bool (*lee_pois)(const TStringNomFitx& fichero, const char* consulta, TBalizas& lista) = nullptr;
  int (*numero)(TBalizas& lista) = nullptr;
  void (*vacia)(TBalizas& lista) = nullptr;
};

void Enlaza_Balizas_Charts(const TEnlacesBalizasCharts& enlaces);
const TEnlacesBalizasCharts& Enlaces_Balizas_Charts();
