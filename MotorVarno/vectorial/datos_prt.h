#pragma once
// The field-style file (".prt") beside a source: its value relation translates the codes a
// source gives into the values the map uses. One "code=value" pair a line (blanks around
// both are dropped); blank lines and lines beginning with ";" are passed over, as are lines
// without "=". The rows "NOT FOUND VALUE=..." and "EMPTY VALUE=..." give the value of a code
// the table lacks and of an empty code. A line is at most kMaxLinea bytes and a file holds
// at most kMaxFilas rows; beyond either the file is refused.
#include <map>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TRelacionDbfPolyVarno {
 public:
  // The value of the code through the table; unchanged when the table is empty or neither
  // the code nor a fallback row matches.
  void TranslateData(DString& valor) const;
  bool Vacia() const { return tabla.empty() && !hay_no_encontrado && !hay_vacio; }

  std::map<std::string, std::string> tabla;
  bool hay_no_encontrado = false, hay_vacio = false;
  std::string no_encontrado, vacio;
};

class TDatosPRT {
 public:
  static const int kMaxLinea = 65536;
  static const int kMaxFilas = 1000000;

  // False (with a text naming the file and the fault in error) when it cannot be read.
  bool Lee_PRT(const TStringNomFitx& fichero);
  bool Lee_PRT(const TStringNomFitx& fichero, DString& error);
  // What a file holds.
  bool Lee_PRT_Datos(const std::string& texto, DString& error);

  TRelacionDbfPolyVarno relacion;
};
