#pragma once
// A simple HTML page holding one table: a header row of column titles, then rows of text or
// image cells. The lists and property panels export their contents with it. The page is
// built in memory and written in one piece. Cell contents are markup: callers pass element
// texts through Escapa_HTML; the page escapes the titles itself and percent-encodes the
// image sources it writes.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TDibIGyMask;

struct THeaderTabla {
  DString titulo;
  int peso = 0;
  int ancho = 0;  // percent of the table, set when the header row is written
};

class TPaginaWEBTabla {
 public:
  // temporal: the page is only shown inside the program; its images go to temporary files.
  TPaginaWEBTabla(const char* titulo, const TStringNomFitx& fichero, bool temporal);

  // All columns come before the first row.
  void Anyade_Header(const char* titulo, int peso);
  // One cell of markup at the current column; the first cell of a row opens it.
  void Anyade_Item_Tabla(const DString& contenido);
  void Fin_Linea();
  // One whole row from a tab-separated text, one field a column.
  void Anyade_Linea_Tabla(const DString& fila);
  // A cell showing an image file, copied beside the page when it lies in an archive.
  void Anyade_Imagen_Tabla(const TStringNomFitx& imagen, int alto, int ancho);
  // A cell showing a bitmap written as PNG into the images folder; false with the writer's
  // error and no cell when it cannot be written.
  bool Anyade_Imagen_Tabla(const TDibIGyMask& bmp, DString& error);
  // Writes the page (a failed write leaves any earlier page in place).
  bool Guarda(DString& error);

  const DString& Texto() const { return texto; }

  // Text as HTML character data or attribute value: & < > " ' escaped.
  static DString Escapa_HTML(const char* s);
  // A relative or absolute file name as a URL path: bytes other than unreserved ones and the
  // separator percent-encoded.
  static DString Codifica_URL(const char* s);

 private:
  void Escribe_Header();
  void Abre_Fila();
  bool Prepara_Carpeta_Imagenes();
  void Celda(const char* contenido, int columna);
  void Celda_Imagen(const DString& src, int alto, int ancho);

  TStringNomFitx fichero;
  bool temporal = false;
  TStringNomFitx carpeta_imagenes;
  DString texto;
  VectorP<THeaderTabla> headers{20, 20, true};
  bool header_escrito = false;
  bool fila_abierta = false;
  int columna = 0;
};
