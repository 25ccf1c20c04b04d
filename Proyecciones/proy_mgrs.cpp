#include "Proyecciones/proy_mgrs.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/punto_grados.h"

TProyeccionMGRS::TProyeccionMGRS() : TProyeccionUTM(0, true) { tipo = PROY_MGRS; }

void TProyeccionMGRS::MGRSdigits(double valor, TPuntoMGRS& out) {
  long long v = (long long)valor;
  out.indice = (int)((v / 100000) % 100);
  out.metros = (int)(v % 100000);
}

bool TProyeccionMGRS::MGRSletters(int numero, int este, int indice_norte, char& columna, char& fila) const {
  if (numero < 1 || numero > 60 || este < 1 || este > 8) return false;
  columna = alfabeto[(este + 8 * numero - 9) % 24];
  int n = (indice_norte % 20 + 20) % 20;
  fila = alfabeto[(n + 5 * (numero % 2 == 0)) % 20];
  return true;
}

int TProyeccionMGRS::zdlMedianLat(char banda) const {
  if (banda == 'X') return 78;
  int p = letras_banda.strchr(banda);
  if (banda == 0 || p < 0) return -2000;
  return 8 * p - 76;
}

char TProyeccionMGRS::Banda_De_Punto(int numero, double este, double y, bool sur, char dada) const {
  // Without a datum table only the letter the caller gave is known.
  if (Datums.Numero() == 0) return zdlMedianLat(dada) > -2000 ? dada : 0;
  TPuntoUTM u;
  u.x = este;
  u.y = y;
  u.zona.numero = (int8_t)numero;
  u.zona.Set_Letra_NS(sur ? 'S' : 'N');
  TPuntoGrados g;
  DString error;
  if (!UTM_a_Grados(u, g, -1, -1, error)) return 0;
  // Bands run from their lower parallel up to, not including, the next; a point that the
  // series put a few centimetres below a parallel belongs to the band above it.
  const double holgura = 1e-6;
  if (!(g.y >= -80 - holgura && g.y < 84)) return 0;
  int b = (int)std::floor((g.y + 80 + holgura) / 8);
  return letras_banda[b < 0 ? 0 : b > 19 ? 19 : b];
}

bool TProyeccionMGRS::Proy_a_Str(const TPuntoProyZona& pz, DString& texto) const {
  const char* z = pz.zona.c_str();
  int numero = 0, d = 0;
  while (z[d] >= '0' && z[d] <= '9' && d < 3) numero = numero * 10 + (z[d++] - '0');
  char letra = (char)std::toupper((unsigned char)z[d]);
  if (letra < 'A' || letra > 'Z') letra = zona.letra ? zona.letra : (norte ? 'T' : 'D');
  bool sur = letra <= 'M';
  double x = pz.x, y = pz.y;
  if (!std::isfinite(x) || !std::isfinite(y) || numero < 1 || numero > 60) return false;
  // A southern northing measured from the equator.
  if (y < 0) {
    y += 10000000;
    sur = true;
  }
  if (y < 0 || y > 10000000) return false;
  // The zone text's letter may stand only for the hemisphere (a projection's zone keeps the
  // letter of whatever point set it), so the band comes from the point itself.
  char banda = Banda_De_Punto(numero, x, y, sur, letra);
  if (!banda) return false;
  TPuntoMGRS e, n;
  MGRSdigits(x, e);
  MGRSdigits(y, n);
  char columna = 0, fila = 0;
  if (!MGRSletters(numero, (int)std::floor(x / 100000), n.indice, columna, fila)) return false;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%c%c%c%05d%05d", numero, banda, columna, fila, e.metros, n.metros);
  texto << buf;
  return true;
}

bool TProyeccionMGRS::Str_a_Proy(DString& texto, TPuntoProyZona& pz) const {
  std::string t;
  for (const char* p = texto.c_str(); *p; p++)
    if (*p != ' ' && *p != '\t') t += (char)std::toupper((unsigned char)*p);
  size_t d = 0;
  while (d < t.size() && d < 3 && std::isdigit((unsigned char)t[d])) d++;
  if (d < 1 || d > 2 || t.size() != d + 13) return false;
  int numero = std::atoi(t.substr(0, d).c_str());
  char banda = t[d], columna = t[d + 1], fila = t[d + 2];
  for (size_t i = d + 3; i < t.size(); i++)
    if (!std::isdigit((unsigned char)t[i])) return false;
  int m = zdlMedianLat(banda);
  int pc = alfabeto.strchr(columna), pf = alfabeto.strchr(fila);
  if (numero < 1 || numero > 60 || m == -2000 || pc < 0 || pf < 0) return false;
  // Each zone uses one set of eight column letters, and rows only A to V.
  if (pc / 8 != (numero - 1) % 3 || pf >= 20) return false;
  int digitos_e = std::atoi(t.substr(d + 3, 5).c_str());
  int digitos_n = std::atoi(t.substr(d + 8, 5).c_str());
  double este = (pc % 8 + 1) * 100000.0 + digitos_e;
  int r = (pf + 15 + 5 * (numero % 2)) % 20;
  int s = (m * 100) / 90;
  long k = std::lround((s - r) / 20.0);
  double y = (r + 20.0 * k) * 100000 + digitos_n;
  // The nearest 2000 km cycle may still lie far outside the band when the row letter does
  // not belong to it; such a reference names no point of the band.
  double mitad = (banda == 'X' ? 6 : 4) * 100.0 / 90 + 1;
  if (std::fabs(y / 100000 - m * 100.0 / 90) > mitad) return false;
  if (y < 0) y += 10000000;
  char z[8];
  std::snprintf(z, sizeof z, "%02d", numero);
  pz.x = este;
  pz.y = y;
  pz.zona = z;
  pz.norte = banda >= 'N';
  return true;
}
