#pragma once
// Tracks: the track element (kind 0) with its points and its naming, and the value
// categories a track carries (language, difficulty, activity), which the track lists filter by.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/tracks/punt_vol.h"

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

// A track or flight. The element name is the track's file name.
class TVolGPS : public TElementoGPS {
 public:
  static const int TIPO = 0;

  explicit TVolGPS(TElementoGPS* padre);

  // The track's name is its whole file name; its fields are editable and its property sheet
  // may go up to its parent.
  void Nom__Elemento(DString& texto) override { texto = nombre; }
  bool Campo_Global_Editable(TEnumCampo) const override { return true; }
  bool PropsGotoParentOk() override { return Padre() != nullptr; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return &e == this; }
  // The whole track into another track (destino is its TElementoGPS*); its parent stays.
  bool Clonate(TTipoObjetoGPS tipo, void* destino) const override;

  int NumeroPuntos() const { return puntos.Numero(); }
  TPuntVol& operator[](int i) { return puntos[i]; }
  // Adopts the point (allocated with new) at pos, -1 at the end; answers its index.
  int Anyade_Punto(TPuntVol& punto, int pos = -1, bool actualiza = true);

  // Departure: the first point's time (UTC) and the same in local time.
  TTempsUTC Hora__Salida() const;
  TTempsLocal Hora__Salida_Local() const;

  // A fresh name from the naming settings for flight n of its day, with "-" and the suffix
  // when one is given, and the extension of the default track format.
  void Set_Nombre_Nuevo(int n, const char* sufijo);
  void Set_Nombre_Nuevo_IGC_Largo(DString& nombre, int n) const;
  void Set_Nombre_Nuevo_IGC_Reducido(DString& nombre, int n) const;

  // The choices of the "colour tracks by" setting: -1 (no colouring), then every field a
  // track can be coloured by, each with its name.
  static void Anyade_Campos_ColorVariable(VectorP<TValCampo>& lista);

  DString nombre_gps;       // the track's name in the receiver it came from
  DString firma_ajena;      // signature text of another program's flight recorder

 private:
  VectorQ<TPuntVol> puntos;
};
