#pragma once
// The inverse geodesic problem on an ellipsoid of revolution, good to round-off at any
// distance, nearly antipodal points included. Karney's method (J. Geodesy 87, 2013): the
// distance and longitude integrals as series in the third flattening to sixth order, a
// spherical or astroid first guess of the azimuth, then Newton on the longitude difference
// with bisection as a safeguard.

class TGeodesica {
 public:
  // a semi-major axis in metres, f flattening (0 <= f < 1).
  TGeodesica(double a, double f);

  double A() const { return a; }
  double F() const { return f; }

  // Distance s12 in metres and the forward azimuths at both ends in degrees clockwise from
  // north, in (-180, 180]. Latitudes are clamped to +-90; longitudes are taken modulo 360.
  void Inversa(double lat1, double lon1, double lat2, double lon2, double& s12, double& azi1, double& azi2) const;
  // The point s12 metres from (lat1, lon1) along the geodesic leaving at azimuth azi1
  // (degrees clockwise from north); the longitude in [-180, 180). Vincenty's series, good to
  // well under a millimetre for distances short of half the meridian.
  void Directa(double lat1, double lon1, double azi1, double s12, double& lat2, double& lon2) const;

 private:
  static constexpr int orden = 6;  // terms of the series in eps

  double a, f, f1, e2, ep2, n, b;
  double etol2;
  double a3[orden];         // A3 as a polynomial in eps
  double c3[orden][orden];  // C3[l] as polynomials in eps (l = 1..5)

  double A3(double eps) const;
  void C3(double eps, double c[orden]) const;
  // Distance (s12b, in units of b) and reduced length (m12b, in units of b) of the arc sig12.
  void Longitudes(double eps, double sig12, double ssig1, double csig1, double dn1, double ssig2, double csig2,
                  double dn2, bool distancia, double& s12b, double& m12b) const;
  double Lambda12(double sbet1, double cbet1, double dn1, double sbet2, double cbet2, double dn2, double salp1,
                  double calp1, double slam120, double clam120, double& salp2, double& calp2, double& sig12,
                  double& ssig1, double& csig1, double& ssig2, double& csig2, double& eps, bool derivada,
                  double& dlam12) const;
  double Inicio(double sbet1, double cbet1, double dn1, double sbet2, double cbet2, double dn2, double lam12,
                double slam12, double clam12, double& salp1, double& calp1, double& salp2, double& calp2,
                double& dnm) const;
};
