#include "ModulosComunes/tiempo/AstronomicalAlgorithms.h"

#include <cmath>

double TAstronomicalMaths::calcJD(int anyo, int mes, int dia) {
  // January and February count as months 13 and 14 of the previous year.
  double y = anyo, m = mes;
  if (mes <= 2) {
    y -= 1;
    m += 12;
  }
  double a = std::floor(y / 100);
  double b = 2 - a + std::floor(a / 4);
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + dia + b - 1524.5;
}
