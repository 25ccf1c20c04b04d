#pragma once
// TDiccionarioQRB: the key/value side files of the system ("key=value" lines) read into an
// ordered list of pairs. Keys are compared case-sensitively; a repeated key is found at its
// first occurrence. Reads only: nothing here writes a file.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TItemDicc {
 public:
  DString clave;
  DString valor;
};

class TDiccionarioQRB : public VectorP<TItemDicc> {
 public:
  TDiccionarioQRB() : VectorP<TItemDicc>(100, 100, true) {}

  using VectorP<TItemDicc>::operator[];

  // Replaces the contents with the pairs of the text, cut into lines at any character of
  // separadores ("\r\n" when null). Lines without a key before "=" are dropped.
  void Lee_Lineas(const DString& texto, const char* separadores = nullptr);
  // The whole text file (its byte-order mark choosing the code page); false with error set
  // when it cannot be opened, the contents then unchanged.
  // utf8_sin_marca: a file with no mark whose bytes are valid UTF-8 is read as UTF-8 (files
  // that users write by hand), any other as CP1252.
  bool LeeFitx(const TStringNomFitx& fichero, DString& error, bool utf8_sin_marca = false);
  // Sets an existing key (an empty value empties it) or appends a new key with a non-empty
  // value; false when nothing was set.
  bool SetItem(const char* clave, const char* valor);
  bool BuscaItem(const char* clave, DString& valor) const;
  // A copy of the key's value; empty when the key is absent.
  DString operator[](const char* clave) const;
  // For n = primero..ultimo, prefijo + value of key raiz<n>, until a key is missing or empty.
  void ListItems(DString& prefijo, DString& raiz, Vector<DString>& lista, int primero,
                 int ultimo);
  void Saca_EspaciosTabs_AntesDespues();

 private:
  const TItemDicc* Busca(const char* clave) const;
};
