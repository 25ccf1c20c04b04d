#pragma once
// UTM zones with their latitude bands, the UTM point, and the ellipsoidal transverse Mercator
// series (to e^6 in the meridian arc, A^6 forward, D^6 inverse) on any datum's ellipsoid.
#include <cstdint>

#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

class TPuntoGrados;

class TZona {
 public:
  int8_t numero = 0;
  char letra = 0;

  void Set_Letra_NS(char c) { letra = (c == 'N' || c == 'n') ? 'T' : 'G'; }
  void Set_Letra_Grados(double latitud);
  void Set_Letra_UTMs(double norte, bool es_norte);
  bool Ok() const { return letra >= 'A' && letra <= 'Z'; }
  bool Es_Sur() const { return letra >= 'A' && letra <= 'M'; }
  bool Es_Este() const { return numero > 30; }
  bool operator==(const TZona& o) const { return numero == o.numero; }
  bool operator!=(const TZona& o) const { return numero != o.numero; }
  int MeridianoW() const { return 6 * numero - 186; }
  int MerifianoE() const { return 6 * numero - 180; }
  DString Str() const;
  TZona& operator=(const char* texto);
};

// x easting, y northing (a southern zone includes the false northing); altitude -9999 unknown.
class TPuntoUTM : public vector2D {
 public:
  TZona zona;
  float altura = -9999;

  TPuntoUTM() : vector2D(0, 0) {}
  TPuntoUTM(const TPuntoUTM&) = default;
  TPuntoUTM& operator=(const TPuntoUTM&) = default;
  TPuntoUTM& operator=(const vector2D& v) {
    x = v.x;
    y = v.y;
    altura = 0;
    return *this;
  }

  void Efectua_Offset(const vector3D& v) {
    x += v.x;
    y += v.y;
    altura = (float)(altura + v.z);
  }
  // A southern point re-expressed from the equator: negative northing, letter 'T'.
  void SetBaseNorte();
  void Set_Zona_UTM(const TZona& z);

  bool Lee_X_Y(const char* xTexto, const char* yTexto, int numero, char ns);
  bool Lee_X_Y(const char* xTexto, const char* yTexto, const char* zonaTexto, DString& error);
  void Str_X(DString& texto) const;
  void Str_Y(DString& texto) const;

  // Binary form: easting and northing as doubles, altitude as float, number and letter.
  template <class Fichero>
  void Graba(Fichero& f) const {
    f << x << y << altura << (char)zona.numero << zona.letra;
  }
  template <class Fichero>
  void Lee(Fichero& f) {
    char n = 0;
    f >> x >> y >> altura >> n >> zona.letra;
    zona.numero = (int8_t)n;
  }
};

int Compara_UTMX(const TPuntoUTM& a, const TPuntoUTM& b);
int Compara_UTMY(const TPuntoUTM& a, const TPuntoUTM& b);
TPuntoUTM maximo_UTMX(const TPuntoUTM& a, const TPuntoUTM& b);
TPuntoUTM minimo_UTMX(const TPuntoUTM& a, const TPuntoUTM& b);

struct TDatosProyTransversalMercator {
  double lon0 = 0, lat0 = 0, falso_norte = 0, falso_este = 0, k0 = 1;
  void Set_UTM(const TZona& zona);
};

double Calcula_M(double phi, int datum);
double Calcula_u1(double M, int datum);
double Calcula_CasiniProj(double mu, int datum);
bool Calcula_vnu(double phi, double& N, int datum);
bool Grados_a_TM(const TPuntoGrados& grados, vector2D& salida, int datum, const TDatosProyTransversalMercator& p);
bool TM_a_Grados(const vector2D& xy, TPuntoGrados& grados, int datum, const TDatosProyTransversalMercator& p);
// The inverse series refined by one Newton step on the forward series, so that it inverts
// Grados_a_TM to well under a millimetre also several degrees from the central meridian.
bool TM_a_Grados_Ajustado(const vector2D& xy, TPuntoGrados& grados, int datum, const TDatosProyTransversalMercator& p);
bool Grados_a_UTM(const TPuntoGrados& grados, TPuntoUTM& utm, int desde, int hasta, DString& error,
                  const TZona* zona = nullptr);
bool UTM_a_Grados(const TPuntoUTM& utm, TPuntoGrados& grados, int desde, int hasta, DString& error);
// A short step of the UTM grid taken on the ellipsoid, without projecting: at a position of
// the internal datum, in the zone Grados_a_UTM puts it in, the grid's point scale k and the
// meridians' convergence (radians, grid north clockwise from true north), and the metres a
// degree of latitude and of longitude span there. A step of d metres at grid bearing b is d / k
// metres on the ground at true bearing b + convergencia; for up to twenty metres that lands
// within a millimetre of projecting, stepping and projecting back. False outside 80 S to 84 N.
struct TPasoUTM {
  double k = 1, convergencia = 0, metros_lat = 0, metros_lon = 0;
};
bool Paso_UTM_Local(const TPuntoGrados& g, TPasoUTM& paso);
bool Convierte_Zona__UTM(TPuntoUTM& utm, const TZona& zona, DString& error);
bool Convierte_UTM_Datums(TPuntoUTM& utm, int desde, int hasta, DString& error);
