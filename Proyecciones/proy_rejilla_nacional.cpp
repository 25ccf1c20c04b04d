#include "Proyecciones/proy_rejilla_nacional.h"

#include <cctype>
#include <string>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coorde.h"

// Five rows of five letters (no I), row 0 the southernmost, each row from west to east.
static const char* const Matrix_Zonas_IG[5] = {"VWXYZ", "QRSTU", "LMNOP", "FGHJK", "ABCDE"};

// Row and column of a letter within the first `columnas` columns of the table.
static bool Busca_Letra(char letra, int columnas, int& fila, int& columna) {
  for (int r = 0; r < 5; r++)
    for (int c = 0; c < columnas; c++)
      if (Matrix_Zonas_IG[r][c] == letra) {
        fila = r;
        columna = c;
        return true;
      }
  return false;
}

// The zone text without surrounding blanks, in capitals; "--" and empty both mean full grid
// coordinates and come back empty.
static std::string Letras_Zona(const DString& zona) {
  std::string t;
  for (const char* p = zona.c_str(); *p; p++)
    if (*p != ' ' && *p != '\t') t += (char)std::toupper((unsigned char)*p);
  return t == "--" ? std::string() : t;
}

static void Copia_Coordenadas(const vector3D& v, TPuntoProyZona& pz) {
  pz.x = v.x;
  pz.y = v.y;
  pz.z = v.z;
  pz.norte = true;
  pz.zona = "";
}

TProyeccionRejillaNacional::TProyeccionRejillaNacional(EProyeccion t, const char* nombre_datum, double lon0,
                                                       double lat0, double fn, double fe, double k0,
                                                       const char* verif) {
  tipo = t;
  datos_tm.lon0 = lon0;
  datos_tm.lat0 = lat0;
  datos_tm.falso_norte = fn;
  datos_tm.falso_este = fe;
  datos_tm.k0 = k0;
  datum_preferido = Datums.Obten_Datum_Str(nombre_datum);
  puntos_verif = verif;
}

TProyeccionVirtual* TProyeccionRejillaNacional::Copia_Parametros(TProyeccionRejillaNacional* c) const {
  c->datos_tm = datos_tm;
  return c;
}

// ---------------------------------------------------------------- British National Grid

// The scale factor is the published 0.9996012717: rounded to 0.9996013 it moves points by up
// to 3 cm.
TProyeccion_TM_BNG::TProyeccion_TM_BNG()
    : TProyeccionRejillaNacional(PROY_TM_BNG, "Ord Srvy Grt Britn", -2, 49, -100000, 400000, 0.9996012717,
                                 "N52.65757031,E1.71792158,651409.903,313177.270;") {}

bool TProyeccion_TM_BNG::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const {
  Copia_Coordenadas(v, pz);
  // Compared as reals first so that huge or undefined values never reach an integer.
  if (!(v.x >= 0 && v.y >= 0 && v.x < 1500000 && v.y < 2000000)) {
    pz.zona = "--";
    return true;
  }
  int i = (int)(v.x / 500000), j = (int)(v.y / 500000);
  pz.x -= 500000.0 * i;
  pz.y -= 500000.0 * j;
  int k = (int)(pz.x / 100000), l = (int)(pz.y / 100000);
  pz.x -= 100000.0 * k;
  pz.y -= 100000.0 * l;
  char letras[3] = {Matrix_Zonas_IG[j + 1][i + 2], Matrix_Zonas_IG[l][k], 0};
  pz.zona = letras;
  return true;
}

bool TProyeccion_TM_BNG::ProyZona_a_Proyeccion(const TPuntoProyZona& pz, vector3D& v) const {
  std::string letras = Letras_Zona(pz.zona);
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  if (!letras.empty() &&
      (letras.size() != 2 || !Busca_Letra(letras[0], 5, r1, c1) || !Busca_Letra(letras[1], 5, r2, c2)))
    return false;
  v.x = pz.x;
  v.y = pz.y;
  v.z = pz.z;
  if (letras.empty()) return true;
  v.x += (c1 - 2) * 500000.0 + c2 * 100000.0;
  v.y += (r1 - 1) * 500000.0 + r2 * 100000.0;
  return true;
}

// ---------------------------------------------------------------- Irish Grid

TProyeccion_TM_Irish::TProyeccion_TM_Irish()
    : TProyeccionRejillaNacional(PROY_TM_IRISH, "Ireland 1965", -8, 53.5, 250000, 200000, 1.000035,
                                 "N53.35,W6.26,315855.479,234718.930;") {}

bool TProyeccion_TM_Irish::Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const {
  Copia_Coordenadas(v, pz);
  if (!(v.x >= 0 && v.y >= 0 && v.x < 400000 && v.y < 500000)) {
    pz.zona = "--";
    return true;
  }
  int i = (int)(v.x / 100000), j = (int)(v.y / 100000);
  pz.x -= 100000.0 * i;
  pz.y -= 100000.0 * j;
  char letra[2] = {Matrix_Zonas_IG[j][i], 0};
  pz.zona = letra;
  return true;
}

bool TProyeccion_TM_Irish::ProyZona_a_Proyeccion(const TPuntoProyZona& pz, vector3D& v) const {
  std::string letras = Letras_Zona(pz.zona);
  int r = 0, c = 0;
  // Only the first four columns are Irish squares: E, K, P, U and Z name none.
  if (!letras.empty() && (letras.size() != 1 || !Busca_Letra(letras[0], 4, r, c))) return false;
  v.x = pz.x;
  v.y = pz.y;
  v.z = pz.z;
  if (letras.empty()) return true;
  v.x += c * 100000.0;
  v.y += r * 100000.0;
  return true;
}
