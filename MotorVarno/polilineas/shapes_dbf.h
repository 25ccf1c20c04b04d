#pragma once
// The attribute table of a shape file: a dBase III table ("DBF") with one column per data
// field (named "F" and its number: "F701") and one row per element. Texts are written as UTF-8, which the ".cpg" file beside the
// table names for the readers.
#include <cstdio>
#include <string>
#include <vector>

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

// A dBase table (".dbf") read or written record by record: the header's sizes are checked
// against the file, so a damaged table is refused with a text and never read beyond its end.
class TParserDBF {
 public:
  struct TCampo {
    char nombre[12] = {};  // up to 11 characters, NUL-ended
    char tipo = 'C';
    unsigned char longitud = 0, decimales = 0;
    int desplazamiento = 0;  // in the record, after the deletion mark
  };

  TParserDBF() = default;
  ~TParserDBF() { Cierra(); }
  TParserDBF(const TParserDBF&) = delete;
  TParserDBF& operator=(const TParserDBF&) = delete;

  // Opens a table; escritura keeps it open for SetNumero. False with the reason.
  bool Abre(const TStringNomFitx& fichero, DString& err, bool escritura = false);
  // Creates an empty table with the header taken by ImportaHeader; records are appended by
  // CopiaRegistroVinculado and Cierra writes the count and the end mark.
  bool Crea(const TStringNomFitx& fichero, DString& err);
  bool Cierra();

  int Numero() const { return numero; }
  // Writes the record count into the open table's header.
  bool SetNumero(int n);
  int LongitudCabecera() const { return largo_cabecera; }
  int LongitudRegistro() const { return largo_registro; }
  const std::vector<TCampo>& Campos() const { return campos; }

  void ImportaHeader(const TParserDBF& otro);
  // The same fields (names, types, widths) in the same order, and the same record length.
  bool ComparaHeader(const TParserDBF& otro) const;
  // The same fields by name with the same types and widths, in any order.
  bool CompatibleHeader(const TParserDBF& otro) const;
  // Links each field of this table to the field of otro of the same name (letter case ignored).
  bool VinculaHeaders(const TParserDBF& otro);
  // Appends record i of otro through the link.
  bool CopiaRegistroVinculado(TParserDBF& otro, int i);
  // The raw bytes of record i (deletion mark first).
  bool LeeRegistro(int i, std::string& bytes);

 private:
  FILE* f = nullptr;
  bool creando = false;
  int numero = 0;
  int largo_cabecera = 0, largo_registro = 0;
  unsigned char version = 3;
  std::vector<TCampo> campos;
  std::vector<int> vinculo;  // for each field, the field of the linked table or -1
};
