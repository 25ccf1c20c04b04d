#include "MotorVarno/balizas/track_ruta_base.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {

const double kPi_Ruta_base = 3.141592653589793;

vector2D Perpendicular(const vector2D& v) { return vector2D(-v.y, v.x); }

// Spherical Mercator metres of a position.
vector2D Mercator(const TPuntoCoord& p) {
  double lon = p.Lon() * kPi_Ruta_base / 180, lat = p.Lat() * kPi_Ruta_base / 180;
  return vector2D(radio_tierra_distancias * lon,
                  radio_tierra_distancias * std::log(std::tan(kPi_Ruta_base / 4 + lat / 2)));
}

void De_Mercator(const vector2D& m, TPuntoCoord& p) {
  double lon = m.x / radio_tierra_distancias * 180 / kPi_Ruta_base;
  double lat = (2 * std::atan(std::exp(m.y / radio_tierra_distancias)) - kPi_Ruta_base / 2) * 180 / kPi_Ruta_base;
  p.lon = TPuntoCoord::Codifica(lon);
  p.lat = TPuntoCoord::Codifica(lat);
}

// The UTM form of p in the zone of ref; false when it cannot be converted.
bool A_UTM_Zona(const TPuntoCoord& p, const TPuntoUTM& ref, TPuntoUTM& u) {
  if (!p.A_UTM(u, -1)) return false;
  DString error;
  return Convierte_Zona__UTM(u, ref.zona, error);
}

}  // namespace

TTrackRutaBase::TTrackRutaBase(TTipoObjetoGPS t, TElementoGPS* padre) : TBalizasBase(t, padre) {
  lista = this;
  momento_apoyo = 1;
}

TTrackRutaBase::~TTrackRutaBase() { delete[] wpts_over_route; }

TWptOverRoute* TTrackRutaBase::GetWptsOverRoute(bool crea) {
  if (!wpts_over_route && crea) wpts_over_route = new TWptOverRoute[NUM_WPTS_OVER_ROUTE];
  return wpts_over_route;
}

void TTrackRutaBase::Reset_WptOverRoute() {
  if (!wpts_over_route) return;
  for (int i = 0; i < NUM_WPTS_OVER_ROUTE; i++) wpts_over_route[i].estado = 0;
}

bool TTrackRutaBase::Calcula_Bisectriz_UTM(int i, segmento2D& salida) const {
  int n = lista->Numero();
  if (n < 2 || !Wpt(i)) return false;
  TPuntoUTM pi;
  if (!Wpt(i)->posicion.A_UTM(pi, -1)) return false;
  vector2D a(0, 0), b(0, 0);
  TPuntoUTM q;
  if (i > 0 && Wpt(i - 1) && A_UTM_Zona(Wpt(i - 1)->posicion, pi, q))
    a = vector2D(pi.x - q.x, pi.y - q.y);
  if (i < n - 1 && Wpt(i + 1) && A_UTM_Zona(Wpt(i + 1)->posicion, pi, q))
    b = vector2D(pi.x - q.x, pi.y - q.y);
  salida.punt = vector2D(pi.x, pi.y);
  if (i == 0) {
    salida.dir = Perpendicular(b);
  } else if (i == n - 1) {
    salida.dir = Perpendicular(a);
  } else {
    a.Normalizate();
    b.Normalizate();
    vector2D s(a.x + b.x, a.y + b.y);
    salida.dir = s.norma2() < 0.01 ? Perpendicular(a) : s;
  }
  return true;
}

// Polyline case (tracks, and routes whose legs carry polylines): the legs of the range are
// searched for the fix and the nearest match wins; a match at the very start of a leg stays
// reported in the previous leg until the mobile is some way into the new one, so that the
// navigation does not announce a waypoint it has only touched.
//
// Straight-leg case: the position moves to the next waypoint when the fix comes within its
// arrival radius (by the rules of "Rutas"/"Algoritmo_Rutas"), else it is the fraction of the
// leg already covered; the matched point is the fix's foot on the leg (Mercator).
bool TTrackRutaBase::Avanza_Posicion(float& pos, float& dist, const TPuntoCoord& donde,
                                     bool& en_polilinea, TPuntoCoord& proyectado,
                                     unsigned short proyeccion, int snap_ultimo, float& rumbo,
                                     int rango, float dist_max, int avance) {
  en_polilinea = false;
  const int n = lista->Numero();
  if (n == 0) return false;

  if (RutaPolilinea()) {
    const float R0 = dist_max < 0 ? 10000.0f : dist_max;
    if (avance != 0) fromdelta = true;
    const int P = pos >= 0 ? (int)(avance + pos) : 0;
    int L = n;
    if (rango == 0 && P + 1 <= L) L = P + 1;
    if (rango == 1 && P + 3 <= L) L = P + 3;
    if (rango > 2000) L = std::min(L, rango - 2000);
    const float look = std::fabs(rumbo + 2) <= 0.1f ? 0.0f : 100.0f;
    const double H = Config.tiempo_real.XX_OffRoadOnRoadMode != 0 ? 0.0 : (double)(int)Config.tracks.MaximumAdvanceDistanceToChangeWPT2;
    double mejor = -1;
    for (int k = P; k < L; k++) {
      const bool hay = HayPolilinea_Tras_wpt(k);
      if (hay) {
        TDatosBuscarPunto b;
        b.proyeccion = proyeccion;
        b.flags = 31;
        b.dist_max = R0;
        b.look_ahead = look;
        b.rumbo_pista = rumbo >= 0 ? rumbo : -1;
        b.pista_aceptada = 1;
        bool ok = Localiza_Punto_Polilinea(k, donde, b);
        if (ok && b.pista_aceptada == 0) {
          TDatosBuscarPunto b2;
          b2.proyeccion = proyeccion;
          b2.flags = 31;
          b2.dist_max = R0;
          b2.look_ahead = look;
          b2.rumbo_pista = -1;
          b2.pista_aceptada = 1;
          ok = Localiza_Punto_Polilinea(k, donde, b2);
          b = b2;
        }
        if (ok) {
          const double d0 = Distancia_hasta_wpt(k);
          float c = k + 0.5f;
          if (H > 0 && Wpt(k + 1)) {
            const double q = (Distancia_hasta_wpt(k + 1) - d0) * 0.25;
            const double lim = std::min(H, q);
            if (!fromdelta && b.dist_sobre < lim) c = k - 0.5f;
            if (k == P && b.dist_sobre >= lim) fromdelta = false;
          }
          const double D = Distancia(donde, b.punto, DIST_CIRCULO_MAXIMO);
          if (mejor < 0 || D < mejor) {
            en_polilinea = true;
            pos = c;
            dist = (float)(d0 + b.dist_sobre);
            proyectado = b.punto;
            rumbo = b.rumbo;
            mejor = D;
          }
        }
      }
      if (!hay && k == L - 1 && snap_ultimo && Wpt(k)) {
        const double S = Distancia(donde, Wpt(k)->posicion, DIST_CIRCULO_MAXIMO);
        if (mejor > S - 0.1 || S < 20) {
          pos = (float)k;
          mejor = S;
        }
      }
    }
    return (int)pos != P;
  }

  // Straight legs.
  const int A = Config.rutas.Algoritmo_Rutas;
  const float radio_defecto = Config.rutas.Radio_Default_Balizas_Ruta;
  pos += (float)avance;
  int siguiente = (int)(pos + 1);
  float radio = -1;
  if (Wpt(siguiente) && Wpt(siguiente)->radio.AsFloat() >= 0.01f) radio = Wpt(siguiente)->radio.AsFloat();
  if (radio < 0.01f) radio = radio_defecto;
  if (radio < 0.01f) radio = 400;

  bool resultado = false;
  if (pos < 0) {
    if (Wpt(0) && Distancia(Wpt(0)->posicion, donde, DIST_CIRCULO_MAXIMO) < radio) {
      pos = dist = 0.001f;
      resultado = true;
    } else {
      pos = dist = -1;
      return false;
    }
  }

  if (A == 2 || A == 4 || A == 5) {
    int k = lista->Localiza_Proxima_Baliza(donde);
    if (k >= 0) {
      double dk = Distancia((*lista)[k].posicion, donde, DIST_CIRCULO_MAXIMO);
      siguiente = (int)(pos + 1);
      if (k != (int)pos && k != siguiente && k > 0) {
        if (A == 2 && dk < 0.1 * radio_defecto) pos = (float)(k - 1);
        if ((A == 4 || A == 5) && dk < radio_defecto) pos = std::max(pos, (float)(k - 1));
      }
    }
  }

  if (pos < 0) return resultado;
  int i = (int)pos;
  if (i >= n - 1) return resultado;
  const int t = A == 5 ? i : i + 1;
  const double D = Distancia(Wpt(t)->posicion, donde, DIST_CIRCULO_MAXIMO);
  bool proporcional = false;
  bool hecho = false;
  if (D >= radio) {
    if (A == 5 && pos > i) {
      pos = t + 0.001f;
      resultado = true;
      hecho = true;
    } else {
      proporcional = true;
    }
  } else if (A == 0 || A == 4) {
    pos = t + 0.001f;
    resultado = true;
  } else {
    proporcional = true;
    if ((A == 1 || A == 2) && t > 0) {
      segmento2D bis;
      bool cruza = D < 20;
      if (!cruza && Calcula_Bisectriz_UTM(t, bis)) {
        TPuntoUTM ut, ua, uw;
        if (Wpt(t)->posicion.A_UTM(ut, -1) && A_UTM_Zona(Wpt(t - 1)->posicion, ut, ua) &&
            A_UTM_Zona(donde, ut, uw))
          cruza = bis.Esta_Derecha(vector2D(ua.x, ua.y)) != bis.Esta_Derecha(vector2D(uw.x, uw.y));
      }
      if (cruza) {
        pos = t + 0.001f;
        dist = (float)Distancia_hasta_wpt(t);
        i = i + 1;
        resultado = true;
      }
    }
  }

  if (!hecho && proporcional && HayPolilinea_Tras_wpt(i)) {
    TDatosBuscarPunto b;
    b.proyeccion = proyeccion;
    b.flags = 14;
    b.dist_max = 1000;
    b.look_ahead = 100;
    b.rumbo_pista = -1;
    if (Localiza_Punto_Polilinea(i, donde, b) && (b.vertice >= 0 || b.segmento >= 0)) {
      pos = i + 0.5f;
      dist = (float)(Distancia_hasta_wpt(i) + b.dist_sobre);
      en_polilinea = true;
      hecho = true;
    }
  }
  if (!hecho && proporcional) {
    const double Lg = Distancia_entre_wpt(i, t);
    const double a = std::max(0.0, Lg - D);
    const double f = Lg > 0.001 ? a / Lg : 0;
    pos = (float)(i + f + 0.0001);
    dist = (float)(a + Distancia_hasta_wpt(i));
  }

  // The fix's foot on the leg.
  if (Wpt(i) && Wpt(t)) {
    vector2D w = Mercator(donde), a = Mercator(Wpt(i)->posicion), b = Mercator(Wpt(t)->posicion);
    double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    double u = l2 > 0 ? std::clamp(((w.x - a.x) * dx + (w.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    vector2D pie(a.x + u * dx, a.y + u * dy);
    if (std::hypot(pie.x - w.x, pie.y - w.y) > 1e-6) {
      TPuntoCoord p = donde;
      De_Mercator(pie, p);
      proyectado = p;
    }
  }
  return resultado;
}
