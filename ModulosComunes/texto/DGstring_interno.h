#pragma once
// Helpers shared by the units of the string type; not for use outside them.
#include <cstddef>

// The program default code page number (the value of the moment).
int Codepage_Defecto();

// Writes a real with d decimals ("%.<d>f"; d < 0: "%f"), always with "." as decimal point.
void Dformat_real(char* buf, size_t size, double value, int d);
