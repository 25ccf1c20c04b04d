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

#include <cstdint>
#include <map>
#include <memory>

class TFicheroQRB;
class TCampos;
class TElementoGPS;
class TMonitorProc;
class TParserDBF;
class TShapesDBFParser;
typedef int TEnumCampo;

// One record of an attribute table: the table and the record's index in its current order.
class TDatosShapeDBF {
 public:
  TDatosShapeDBF() = default;
  TDatosShapeDBF(TShapesDBFParser* tabla, int indice) : tabla(tabla), indice(indice) {}
  virtual ~TDatosShapeDBF() = default;

  // A column as text (spaces around it trimmed), or as a 64-bit number (a blank value is
  // 0; decimals are cut). A column the table lacks, a record beyond it or a text that is
  // no number fails: with requerido it throws "Error Obteniento String" or
  // "Error Obteniento Int64", without it answers empty text or 0.
  DString Extrae_Campo_DString(TEnumCampo campo, bool requerido);
  int64_t Extrae_Campo_Int64(TEnumCampo campo, bool requerido);
  // True when the text begins with Y (or y).
  bool Extrae_Campo_Bool_Y(TEnumCampo campo);
  // True unless the text begins with N (or n).
  bool Extrae_Campo_Bool_N(TEnumCampo campo);
  // The texts of campos[primero..ultimo] joined with a backslash; empty when ultimo < primero.
  DString Extrae_OrderPath(const TEnumCampo* campos, int primero, int ultimo);
  // The record cannot be written through: false with the reason.
  virtual bool Modifica_Campo_Global2(TEnumCampo campo, const DString& valor, DString& err);

  TShapesDBFParser* tabla = nullptr;  // not owned
  int indice = -1;
};

// A whole number from a column's text: blank is 0, decimals are cut; false for other text.
bool Texto_DBF_A_Int64(const std::string& s, int64_t& v);

class TShapesDBFParser {
 public:
  explicit TShapesDBFParser(TElementoGPS* padre = nullptr);
  ~TShapesDBFParser();
  TShapesDBFParser(const TShapesDBFParser&) = delete;
  TShapesDBFParser& operator=(const TShapesDBFParser&) = delete;

  // Writes the table of the fields for the elements. Numeric fields (by their magnitude) take
  // their values in international units; a value an element does not have stays blank. The
  // table is written beside its name and put in its place only when complete.
  bool Crea(const TStringNomFitx& fichero, TCampos& campos, VectorP<TElementoGPS>& elementos, DString& error,
            TMonitorProc* monitor);

  // Opens a table for reading and registers each column as the field "ShapesDBF::" and its
  // name, so that BuscaCampoRegistrado finds its number. avisar: the monitor shows the
  // table's name. False with the reason.
  bool Abre(const TStringNomFitx& fichero, DString& err, TMonitorProc* monitor, bool avisar);
  void Cierra();
  bool Abierta() const;
  // Records in the table.
  int Numero() const;
  // Reads every record into memory when the file holds at most limite bytes (-1: always);
  // true when the table is in memory afterwards.
  bool Cache_To_Ram(TMonitorProc* monitor, int limite);
  void DeleteCache();
  bool EnCache() const { return !cache.empty(); }
  // Orders the records by a field (numeric columns by value, the others by text; equal
  // values keep the file's order); record indexes then follow the new order. A field the
  // table lacks leaves the order. avisar: the monitor counts the records read.
  bool Sort(TEnumCampo campo, TMonitorProc& monitor, bool avisar);
  bool Sort2(const TEnumCampo* campos, int n, TMonitorProc& monitor, bool avisar);
  // Appends to filas a record object for every record whose field equals valor, in the
  // current order (halving search when the table is sorted on that field first, else a
  // scan); answers how many.
  int CreateDataSetWhereEqual(TEnumCampo campo, DString& valor, VectorP<TDatosShapeDBF>& filas);
  // Binds the record object to record indice; answers the index, -1 when the table has no
  // such record (the object is then bound to nothing).
  int NuevoDatosShape(TDatosShapeDBF& datos, int indice);

  // The column of a field, -1 when the table lacks it.
  int Columna(TEnumCampo campo) const;
  // The text of a column of a record (trimmed); false when either does not exist or the
  // record cannot be read.
  bool Lee_Texto(int indice, int columna, std::string& texto);
  // A numeric column type (N, F): values compare as numbers.
  bool Columna_Numerica(int columna) const;
  const TStringNomFitx& Fichero() const { return fichero; }
  // Field number -> column, for every column registered.
  const std::map<TEnumCampo, int>& Columnas() const { return columnas; }

 private:
  bool Registro(int indice, const char*& bytes);
  bool Ordena(const std::vector<int>& columnas, TMonitorProc& monitor, bool avisar);

  TElementoGPS* padre;
  std::unique_ptr<TParserDBF> dbf;
  TStringNomFitx fichero;
  int64_t bytes_fichero = 0;
  std::map<TEnumCampo, int> columnas;   // field number -> column
  std::string cache;                    // every record, in file order
  std::string registro;                 // the last record read from the file
  int registro_leido = -1;
  std::vector<int> orden;               // record index -> record in the file; empty: the file's order
  std::vector<int> columnas_orden;      // the columns of the last sort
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

  // A table's header block: the record count, the lengths and the fields.
  struct TCabecera {
    unsigned char version = 3;
    uint32_t registros = 0;
    int largo_cabecera = 0, largo_registro = 0;
    std::vector<TCampo> campos;
  };
  // The one reader of a header: the first n bytes of a table of tam bytes, checked against
  // that size. nullptr, or what is wrong ("header cut short", "more records than the file
  // holds"...).
  static const char* Lee_Cabecera(const unsigned char* p, size_t n, int64_t tam, TCabecera& c);

  TParserDBF() = default;
  // A table being created that was not closed is dropped.
  ~TParserDBF();
  TParserDBF(const TParserDBF&) = delete;
  TParserDBF& operator=(const TParserDBF&) = delete;

  // Opens a table; escritura keeps it open for SetNumero. False with the reason.
  bool Abre(const TStringNomFitx& fichero, DString& err, bool escritura = false);
  // Creates an empty table with the header taken by ImportaHeader; records are appended by
  // CopiaRegistroVinculado and Cierra writes the count and the end mark. The table is written
  // through the file class's safe replace: only a Cierra that wrote everything gives it its
  // name, and until then the name keeps what it had.
  bool Crea(const TStringNomFitx& fichero, DString& err);
  bool Cierra();
  // Drops a table being created (the name keeps what it had); otherwise the same as Cierra.
  void Descarta();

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
  // n records from record desde on, appended to bytes.
  bool LeeRegistros(int desde, int n, std::string& bytes);

 private:
  FILE* f = nullptr;
  TFicheroQRB* reemplazo = nullptr;  // owned while creating; f is its stream
  bool creando = false;
  int numero = 0;
  int largo_cabecera = 0, largo_registro = 0;
  unsigned char version = 3;
  std::vector<TCampo> campos;
  std::vector<int> vinculo;  // for each field, the field of the linked table or -1
};

// The value relation of a field-style file: "code=value" lines. The rows "NOT FOUND VALUE"
// and "EMPTY VALUE" give the value of a code missing from the table and of an empty one.
class TRelacionDbfPolyVarno {
 public:
  // Replaces valor by its relation value; unchanged (false) when the table is empty or
  // neither the code nor a fallback row is there.
  bool TranslateData(DString& valor) const;
  void Vacia() { tabla.clear(); }
  int Numero() const { return (int)tabla.size(); }
  bool Anyade(const std::string& codigo, const std::string& valor);

  std::map<std::string, std::string> tabla;
};

// A field-style file (".prt"): text lines "code=value" (blank lines and lines beginning
// with ";" or "#" skipped; spaces around code and value trimmed).
class TDatosPRT {
 public:
  // False when the file cannot be read or holds no relation line.
  bool Lee_PRT(const TStringNomFitx& fichero, DString* err = nullptr);
  // The same from the file's text.
  bool Lee_PRT_Texto(const char* texto, size_t n);

  TRelacionDbfPolyVarno relacion;
};
