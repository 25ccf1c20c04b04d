#pragma once
// The track's name and the small types of its live recording, for headers and units that
// hold tracks only through pointers or references: volgps.h is read by every unit that
// includes it, so a change to the track rebuilds only the units that use its members.
class TElementoGPS;
class TVolGPS;

// The track an element is, null for any other element: a checked cast for the units that
// do not read the class.
TVolGPS* Como_Track(TElementoGPS* e);
// The tracks' place in the shutdown order: they keep no globals.
inline void DeleteGlobals_Tracks() {}

// Result of the aberration test between two points.
enum TTipoAberracion : int {
  ABERRACION_NINGUNA = 0,
  ABERRACION_SALTO = 1,         // more than 100 km
  ABERRACION_VELOCIDAD = 2,     // more than 500 m/s
  ABERRACION_ACELERACION = 3,   // more than 11.11 m/s² against the last sample
};

// The kind of mobile that feeds a live track; a replayed track only gets the jump test.
enum TTipoMovingMap : int { MOVINGMAP_NINGUNO = 0, MOVINGMAP_REPLAY_TRACK = 3 };
