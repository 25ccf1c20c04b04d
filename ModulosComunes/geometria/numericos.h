#pragma once
// Small helpers on plain numbers shared by geometry, notations, units and the rasterizer.

// The smaller / larger argument; the second one when the comparison does not hold
// (equal values, or a NaN among doubles).
inline int min_i(int a, int b) { return a < b ? a : b; }
inline unsigned int min_i(unsigned int a, unsigned int b) { return a < b ? a : b; }
inline double min_i(double a, double b) { return a < b ? a : b; }
inline int max_i(int a, int b) { return a > b ? a : b; }
inline unsigned int max_i(unsigned int a, unsigned int b) { return a > b ? a : b; }
inline double max_i(double a, double b) { return a > b ? a : b; }

// The nearer whole number; on an exact tie the lower one (2.5 -> 2, -2.5 -> -3).
double RoundIntD(double x);
int RoundIntI(double x);
// True when x lies within tolerancia of its rounded value.
bool EsInt(double x, double tolerancia);

// Reduce an angle to [-pi, pi] (float) or [0, 2pi] (double), in place.
void Normaliza_Angulo_Radianes(float& a);
void Normaliza_Angulo_Radianes_0_2PI(double& a);

// Hook for maths-library errors: turns one into a C-string exception.
struct _exception;
int _matherr(struct _exception* e);
