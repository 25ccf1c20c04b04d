#pragma once
// Bearings (radians clockwise from north) and mathematical angles (radians counter-clockwise
// from east). Differences wrap by repeated steps of 2 pi, exact for the few turns that two
// normalised headings give.

inline double AnguloMat_a_Rumbo(double a) { return 3.141592653589793 / 2 - a; }
// a - b into -pi .. pi (both bounds kept).
double Diferencia_Rumbos(double a, double b);
float Diferencia_Rumbos(float a, float b);
// a - b in whole degrees into -180 .. 180 (both bounds kept).
int Diferencia_Rumbos_Grados(int a, int b);
// Into 0 .. 2 pi by repeated steps of 2 pi (2 pi itself stays).
double Normaliza_AnguloRad(double a);
