/*
 * Derives the version number from one text constant: the dots are dropped, the leading digits are
 * read as a number and brought to three characters, so "7.1.8.m" becomes "718m" and then 718.
 */
#include "MotorVarno/programa/version.h"

#include <cmath>

namespace {
const char* const VersionTexto = "7.1.8.m";

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
}  // namespace

TTemps Version_Fecha_Programa(2011, 5, 3, 0, 0, 0);

void GetSWVersion(DString& s) { s = VersionTexto; }

void Formatear_Version(DString& s) {
  // Padding comes first because the lines below index positions 1 and 2; an empty text ends up as
  // "000".
  if (s.strlen() < 2) s << "00";
  if (s.strlen() < 3) s << "0";
  if (s.strlen() > 3 && EsDigito(s.c_str()[3])) s[2] = '9';
  if (!EsDigito(s.c_str()[1])) s[1] = '0';
  if (!EsDigito(s.c_str()[2])) s[2] = '0';
  s = s.SubString(0, 3);
}

int Version_Programa_100() {
  DString sin_puntos;
  for (const char* p = VersionTexto; *p; p++)
    if (*p != '.') sin_puntos << *p;
  const double n = Datof(sin_puntos.c_str(), false);
  DString t;
  t << (long long)n;
  Formatear_Version(t);
  return (int)std::floor(Datof(t.c_str(), false) + 0.5);
}

int Version_Programa_100_General() { return Version_Programa_100(); }

bool Is_Major_Version_Changed(int a, int b) {
  DString ta, tb;
  ta << a;
  tb << b;
  Formatear_Version(ta);
  Formatear_Version(tb);
  return tb.c_str()[0] < ta.c_str()[0];
}

void GetVersionParams(unsigned int& a, unsigned int& b) {
  a = (unsigned int)Version_Programa_100() * 65536u;
  // Position 4 is the third component as long as the first two have one character each. Here 8
  // adds 8 * 256 = 2048 to 718 * 65536.
  const char* quinto = VersionTexto + 4;
  if (EsDigito(*quinto))
    a += (unsigned int)DString(quinto).atoi() * 256u;
  else
    a += (unsigned char)*quinto;
  b = 0x10000000u;
}
