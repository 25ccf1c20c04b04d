#pragma once
// TSunPosition: the sun seen from a place on a day: sunrise, sunset and whether it is up,
// with the standard refraction at the horizon (the upper limb at -0.833 degrees).
#include "MotorVarno/coordenadas/punto_coord.h"
#include "ModulosComunes/tiempo/tiempo.h"

class TSunPosition {
 public:
  // Fixes the place and the (UTC) day of the time for the queries below.
  void calcSun(const TPuntoCoord& lugar, const TTempsUTC& t);
  // The day's sunrise and sunset as UTC instants; false when the sun does not rise or does
  // not set that day (polar day or night) or calcSun was never called.
  bool getSunRise(TTempsUTC& t) const;
  bool getSunSet(TTempsUTC& t) const;
  // The sun's centre is above the refracted horizon at the place at that instant.
  bool IsSunOn(const TTempsUTC& t) const;
  // The sun's elevation in degrees at the place at that instant, refraction not applied.
  double Elevacion(const TTempsUTC& t) const;

 private:
  bool Evento(bool salida, TTempsUTC& t) const;
  double lat = 0, lon = 0;  // degrees, east positive
  double dia0 = 0;          // seconds since 1970 of the day's 0 h UTC
  double jd0 = 0;           // Julian day of that instant
  bool calculado = false;
};
