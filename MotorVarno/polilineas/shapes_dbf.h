#pragma once
// The attribute table of a shape file: a dBase III table ("DBF") with one column per data
// field (named "F" and its number: "F701") and one row per element. Texts are written as UTF-8, which the ".cpg" file beside the
// table names for the readers.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TCampos;
class TElementoGPS;
class TMonitorProc;

class TShapesDBFParser {
 public:
  explicit TShapesDBFParser(TElementoGPS* padre) : padre(padre) {}

  // Writes the table of the fields for the elements. Numeric fields (by their magnitude) take
  // their values in international units; a value an element does not have stays blank. The
  // table is written beside its name and put in its place only when complete.
  bool Crea(const TStringNomFitx& fichero, TCampos& campos, VectorP<TElementoGPS>& elementos, DString& error,
            TMonitorProc* monitor);

 private:
  TElementoGPS* padre;
};
