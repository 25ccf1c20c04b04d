#pragma once
// Text lists of points of interest, one POI a line, read into a vector map: the tab-separated
// gazetteer dump "GeoNames" and the fixed-width toponym list "BDNyme" (Lambert II etendu on
// NTF). The type code of a POI becomes its layer through the value relation of the
// field-style file (".prt") beside the list.
//
// Lines are read raw: ";" and "VOID" are data like any other; only blank lines are passed
// over. A line longer than kMaxLinea bytes, or one that does not parse, lies outside the
// map's rectangle or has a type without a layer, is skipped with warning 20101.
#include <cstdint>
#include <cstdio>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"

class TCapasPolilineasMain;
class TDatosPRT;
class TMapa;
class TMapaVectorial;
class TMonitorProc;
typedef int32_t EProyeccion;

// One parsed line.
class CPOIData {
 public:
  CPOIData() { posicion.dato_aux = 0; }
  virtual ~CPOIData() = default;
  virtual bool ParseLine(DString& line, TRectCoord& rect) { return false; }
  // The record as a point entity of the map: its layer is the value of tipo through the
  // relation; a type the relation leaves as it is joins sinTraducir (once) and adds nothing,
  // as does a layer outside 1..16383.
  bool AddPolyline(TMapaVectorial& mapa, TDatosPRT& prt, Vector<DString>& sinTraducir, int index, int outputCodepage,
                   int codepage);

  DString codigo, nombre, tipo;
  TPuntoCoord posicion;
};

// Columns (from 0) 1 name, 4 latitude, 5 longitude, 7 type, 15 altitude (when present).
class CGeoNames : public CPOIData {
 public:
  bool ParseLine(DString& line, TRectCoord& rect) override;
};

// Characters 8-12 code, 13-18 easting and 19-24 northing (decametres), 25-94 name, 95-98
// type; at least 114 characters.
class CBDNyme : public CPOIData {
 public:
  bool ParseLine(DString& line, TRectCoord& rect) override;
};

template <class T>
class CTxtMapParser {
 public:
  static const int kMaxLinea = 65536;

  // The list into the editable vector map of map, which takes a copy of the layers and the
  // projection kind. False with a text in err when the list or its ".prt" cannot be read.
  bool CreateMap(const TStringNomFitx& file, TMapa& map, TCapasPolilineasMain& capas, int maxItems,
                 const TRectCoord& rect, TMonitorProc& proc, EProyeccion proyeccion, int outputCodepage,
                 int codepage, DString& err);
  bool ParseFile(TMapaVectorial& mapa, TMonitorProc& proc, DString& err);
  // The lines of an open stream of tam bytes (for the progress) with the relation given.
  void ParseStream(FILE* f, int64_t tam, TMapaVectorial& mapa, TDatosPRT& prt, TMonitorProc* proc);
  bool ParseLine(TMapaVectorial& mapa, int index, TDatosPRT& prt, Vector<DString>& sinTraducir, DString& line);

  int outputCodepage = 0;
  int codepage = 0;
  TRectCoord rectangulo;
  TStringNomFitx nomFitx;
  int maxItems = 0;
};

extern template class CTxtMapParser<CGeoNames>;
extern template class CTxtMapParser<CBDNyme>;
