#pragma once
// Tracks: the value categories a track carries (language, difficulty, activity), which the
// track lists filter by.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TValCampo;

// One value category of a track: field 401 language, 402 difficulty, 403 activity.
class TCategoria {
 public:
  static const uint8_t SinValor = 255;

  TCategoria(int32_t tipo = 401, uint8_t valor = SinValor) : tipo(tipo), valor(valor) {}

  // The description of the value; other kinds leave the text as it was.
  void Get_Descripcion(DString& texto) const;
  static int Get_Min_Value(int tipo);
  static int Get_Max_Value(int tipo);
  // Every value of the kind that has a description, as (value, description).
  void Get_Lista_Campo(VectorP<TValCampo>& lista) const;

  int32_t tipo;
  uint8_t valor;
};
