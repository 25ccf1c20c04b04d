#pragma once
// Bearings (radians clockwise from north) and mathematical angles (radians counter-clockwise
// from east).

inline double AnguloMat_a_Rumbo(double a) { return 3.141592653589793 / 2 - a; }
// Into 0 .. 2 pi by repeated steps of 2 pi (2 pi itself stays).
double Normaliza_AnguloRad(double a);
