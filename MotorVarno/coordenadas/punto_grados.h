#pragma once
// A latitude/longitude position in degrees with its altitude, and every text notation of a
// degree coordinate the program writes or reads.
#include <cmath>

#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

// Longitude of the Paris meridian east of Greenwich, degrees (the grads notation counts from it).
constexpr double grados_latitud_paris = 2.337229166666667;

// x longitude (east positive), y latitude (north positive), degrees.
class TPuntoGrados : public vector2D {
 public:
  float altura = 0;

  TPuntoGrados() = default;
  TPuntoGrados(double lon, double lat, float alt = 0) : vector2D(lon, lat), altura(alt) {}

  char NorteSur() const { return y >= 0 ? 'N' : 'S'; }
  char EsteOeste() const { return x >= 0 ? 'E' : 'W'; }
  int GradosY() const { return (int)std::fabs(y); }
  int GradosX() const { return (int)std::fabs(x); }
  double MinutosY_fl() const { return std::fabs(y) * 60 - GradosY() * 60.0; }
  double MinutosX_fl() const { return std::fabs(x) * 60 - GradosX() * 60.0; }
  // False for |lon| > 200, |lat| > 92 and for the point (0, 0).
  bool Verifica_NoAberrante() const;

  // The degree sign in the program's code page, fixed at first use.
  static const char* CharGrados();
  static char pCharGrados[3];

  // Notations: mode 0 decimal degrees, 1 degrees and minutes, 2 degrees minutes seconds,
  // 3 grads from Paris, 4 signed decimal degrees; a negative mode is the user's setting.
  static int Modo_Usuario(int modo);
  static void A_Str2Format(DString& texto, double valor, int decimales, int vuelta, int& acarreo);
  static void A_Str_Coord_GGMMSS(bool esLat, double valor, DString& deg, DString& min, DString& sec,
                                 int modo = -1);
  void A_Str_Y_GGMMSS(DString& deg, DString& min, DString& sec) const;
  void A_Str_X_GGMMSS(DString& deg, DString& min, DString& sec) const;
  static void A_Str_Coord(bool esLat, DString& texto, double valor, char letra, int modo = -1);
  void A_Str_Y(DString& texto, int modo = -1) const;
  void A_Str_X(DString& texto, int modo = -1) const;
  void A_Str(DString& texto, bool tab, int modo = -1) const;
  void A_Str_IGC(DString& texto) const;

  static bool Lee_GGMMSS(bool esLat, double& valor, const char* deg, const char* min, const char* sec,
                         int signo, DString& error, bool coma);
  bool Lee_X_Y_GGMMSS(const char* lonDeg, const char* lonMin, const char* lonSec, int lonSigno,
                      const char* latDeg, const char* latMin, const char* latSec, int latSigno,
                      DString& error);
  static bool Lee_Coord(const char* texto, bool& esLat, double& valor, DString& error);
  bool Lee_X_Y(const char* texto1, const char* texto2, DString& error);
  bool LeeEx(const char* texto, DString& error);
  bool Lee_X_Y_APRS(const char* texto);
  bool Lee_IGC(const char* texto, DString& error);

  // Binary form: longitude, latitude and altitude as three doubles through the file class.
  template <class Fichero>
  void Graba(Fichero& f) const {
    f << x << y << (double)altura;
  }
  template <class Fichero>
  void Lee(Fichero& f) {
    double a = 0;
    f >> x >> y >> a;
    altura = (float)a;
  }
};
