#pragma once
// TObjetoGarmin: the data part of one Garmin transfer packet, a record whose layout the
// device announces by its number (108 for D108, 301 for D301, 800114 for the satellite list),
// and its conversion to and from the program's waypoints, routes, track points, track
// headers, times and fixes. Records are plain bytes: little-endian fixed-width fields with no
// gaps, positions in semicircles, times in seconds since 1989-12-31 00:00:00 UTC.
// Every reader checks the record's length first; a short record throws TErrorPr.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"

class TBaliza;
class TDatosGPSActual;
class TDatosLen;
class TPuntoCoord;
class TPuntVol;
class TRuta;
class TTempsUTC;
class TVolGPS;

// The route link record (D210) carries nothing the program keeps.
struct TDatoLink {};

// Seconds from 1970-01-01 to the Garmin epoch 1989-12-31 00:00:00 UTC.
constexpr int64_t SEGUNDOS_EPOCA_GARMIN = 631065600;

// A position as two signed 32-bit semicircles (2^31 = 180 degrees) on WGS84.
struct Semicircle_Type {
  int32_t lat = 0;
  int32_t lon = 0;

  // To the program's working datum; false when the datum conversion fails or the position
  // lies outside |lon| <= 180, |lat| <= 90 (the point keeps what was decoded).
  bool Guarda(TPuntoCoord& p) const;
  // From the working datum, rounded toward zero; throws the conversion's error text.
  void Lee(const TPuntoCoord& p);
};

class TObjetoGarmin {
 public:
  std::vector<uint8_t> datos;
  int32_t tipo = 0;

  TObjetoGarmin() = default;
  explicit TObjetoGarmin(int32_t tipo) : tipo(tipo) {}
  // A received packet's data read as record tipo.
  TObjetoGarmin(int32_t tipo, const TDatosLen& d) : tipo(tipo) { SetDatos(d); }

  void SetDatos(const uint8_t* p, size_t n) { datos.assign(p, p + n); }
  void SetDatos(const std::vector<uint8_t>& d) { datos = d; }
  // A received packet's data.
  void SetDatos(const TDatosLen& d);

  // Decoding by the held record number.
  const TObjetoGarmin& operator>>(TBaliza& w) const;
  const TObjetoGarmin& operator>>(TRuta& r) const;
  const TObjetoGarmin& operator>>(TDatoLink&) const { return *this; }
  const TObjetoGarmin& operator>>(TPuntVol& p) const;
  const TObjetoGarmin& operator>>(TVolGPS& v) const;
  const TObjetoGarmin& operator>>(TTempsUTC& t) const;
  const TObjetoGarmin& operator>>(TDatosGPSActual& fix) const;

  // Encoding: the data is allocated by TamanyObjeto and filled.
  TObjetoGarmin& operator<<(const TBaliza& w);
  TObjetoGarmin& operator<<(const TRuta& r);
  TObjetoGarmin& operator<<(const TDatoLink& l);
  TObjetoGarmin& operator<<(const TPuntVol& p);
  TObjetoGarmin& operator<<(const TVolGPS& v);
  TObjetoGarmin& operator<<(const TTempsUTC& t);

  // Bytes a written record takes: its fixed part and the room kept for its texts.
  // Throws "Estructura Garmin desconocida D<n>" for a number it does not write.
  static void TamanyObjeto(int numero, int& fijo, int& variable);

 private:
  void Reserva();
  // Throws the short-record error unless the record holds n bytes.
  void Exige(size_t n) const;
};

// The track colour numbers of the device; unknown numbers read as black, colours not in the
// table write as 255 (the device's default).
TColorIG ColorGarmin_A_TColorIG(int n);
int TColorIG_A_ColorGarmin(TColorIG c);

// A UTC time from device seconds.
void Inv_Transforma_Tiempo_Garmin(uint32_t segundos, TTempsUTC& t);
