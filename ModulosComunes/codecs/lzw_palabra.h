#pragma once
// A word of the LZW dictionary: a list of integer symbols and its number in order of
// creation. Words order shorter first, then by their symbols (the first difference decides).
#include "ModulosComunes/contenedores/vectores_dg.h"

class LZW_Palabra {
 public:
  LZW_Palabra() : palabra(5, 3) {}
  // A copy of the symbols of o under the given number.
  LZW_Palabra(const LZW_Palabra& o, int numero) : numero(numero), palabra(5, 3) { palabra = o.palabra; }
  LZW_Palabra(const LZW_Palabra& o) : numero(o.numero), palabra(5, 3) { palabra = o.palabra; }
  LZW_Palabra& operator=(const LZW_Palabra& o);

  void AnyadeCaracter(int simbolo) { palabra.Anyade(simbolo, -1); }
  void Vacia() { palabra.Vacia(); }
  int Numero() const { return palabra.Numero(); }  // symbols held
  const Vector<int>& ObtenerPalabra() const { return palabra; }
  int NumeroPalabra() const { return numero; }      // order of creation

  bool operator<(const LZW_Palabra& o) const { return Compara(o) < 0; }
  bool operator>(const LZW_Palabra& o) const { return Compara(o) > 0; }
  bool operator==(const LZW_Palabra& o) const { return Compara(o) == 0; }

 private:
  int Compara(const LZW_Palabra& o) const;

  int numero = 0;
  Vector<int> palabra;
};
