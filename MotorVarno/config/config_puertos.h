#pragma once
// The GPS port records of section "Com": key "config" + position (0 to 3), each a text of
// comma-separated words; "total_puertos" says how many there are.
#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/contenedores/vectores_dg.h"

class TConfigPuerto {
 public:
  explicit TConfigPuerto(TConfiguracion* store);
  TConfigPuerto& operator=(const TConfigPuerto& o);

  bool Lee(int n);
  void Guarda(int n);
  DString Descripcion();
  // The stored text of the record (words 0 to 9).
  DString Texto() const;

  TConfiguracion* store;
  int puerto = 0;  // >= 0 serial (0 = COM1); -101 scan, -102 USB, -103 internet, -104 simulator
  int protocolo = 0;
  int puerto_encontrado = -1;
  int velocidad = -1;
  int puerto_aux_entrada = -2;
  int puerto_aux_salida = -2;
  int datum = 0;
  double offset_altura = 0;
  DString nombre_protocolo;
  bool correccion_geoide = false;
  int velocidad_aux_entrada = -1;
};

class TConfigPuertos {
 public:
  static const int MaxPuertos = 4;
  explicit TConfigPuertos(TConfiguracion* store);

  void Lee();
  void Guarda();
  int Numero() { return total_puertos.Get(); }
  // The record at position n; an empty position first gets a default record.
  TConfigPuerto& operator[](int n);
  bool Existe(int n) const { return n >= 0 && n < puertos.Numero() && puertos.Existe(n); }
  int Anyade(TConfigPuerto& p, int n);
  void Elimina(int n);
  void Solo_1_Puerto(const TConfigPuerto& p);
  void SetConfigComm(int n, const char* puerto, const char* protocolo, int velocidad);

  TintConfig Num_Puerto_Extra;
  TboolConfig ConfigReadOnly;
  TConfiguracion* store;
  TintConfig total_puertos;

 private:
  VectorP<TConfigPuerto> puertos{5, 5};
};
