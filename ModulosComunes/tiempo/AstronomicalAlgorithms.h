#pragma once
// Astronomical calendar helpers.

class TAstronomicalMaths {
 public:
  // Julian day of a Gregorian date at 0 h (Meeus).
  static double calcJD(int anyo, int mes, int dia);
};
