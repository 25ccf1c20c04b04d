#pragma once
// A track as vector lines: one line per stretch of the track, a point that does not continue
// the previous one (its UNIDO bit clear) starting the next line. The tracks sit above the
// polylines in the include order, so the conversion lives with the tracks.
class TCjtoPolilineasCoords;
class TVolGPS;

// Appends the track's stretches to lineas, in order; a lone point is a line of one vertex.
void Convierte_Track_Polilineas(const TVolGPS& track, TCjtoPolilineasCoords& lineas);
