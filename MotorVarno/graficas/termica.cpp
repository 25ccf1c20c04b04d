#include "MotorVarno/graficas/termica.h"

#include <cmath>

#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// The track's mean vertical speed (200) or height change (122), in raw units. A track that
// does not answer them yet gets them here, by the same rules: integer altitudes, the change
// from the take-off altitude (the first of the first ten points with one).
double Campo_Crudo(TVolGPS& sub, TEnumCampo campo) {
  TValCampo v;
  if (sub.Retorna_Val_Campo_Global1(campo, v, true, false)) return v.numero;
  int n = sub.NumeroPuntos();
  if (n < 2) return 0;
  int ultima = (int)sub[n - 1].Altura();
  if (campo == 200) {
    double t = sub.Duracion();
    return t > 1 ? (ultima - (int)sub[0].Altura()) / t : 0;
  }
  double despegue = -9999;
  for (int i = 0; i < n && i < 10; i++)
    if (sub[i].Altura() >= -1000) {
      despegue = sub[i].Altura();
      break;
    }
  return ultima - (int)despegue;
}

}  // namespace

TTermica::TTermica(TVolGPS* vol) : TTramoTrack(vol, TRAMO_TERMICA) {}

TTermica& TTermica::operator=(const TTermica& o) {
  if (this == &o) return *this;
  Eje.Vacia();
  for (int i = 0; i < o.Eje.Numero(); i++) Eje.Anyade() = o.Eje[i];
  return *this;
}

double TTermica::TiempoTotal() const {
  int n = Eje.Numero();
  if (n < 2) return 0;
  return Eje[n - 1].hora.Segs1970() - Eje[0].hora.Segs1970();
}

void TTermica::Calculate(TVolGPS& sub, int ini) {
  Eje.Vacia();
  int n = sub.NumeroPuntos();
  if (n == 0) return;
  PuntoIni = ini;
  PuntoFin = ini + n - 1;
  double t_derecha = 0, t_izquierda = 0;
  FraccionDerecha = FraccionIzquierda = 0;
  GirosIzquierda = GirosDerecha = NumGiros = 0;
  VarioMax = -1000;
  VarioMin = 1000;
  double suma = 0;
  int desde = 0;
  for (int k = 1; k < n; k++) {
    double a = sub.Calcula_Angulo_Giro(k);
    double dt = sub[k].tiempo.segs - sub[k - 1].tiempo.segs;
    if (a < 0)
      t_derecha += dt;
    else
      t_izquierda += dt;
    suma += a;
    if (suma > 2 * M_PI) {
      Anyade_Punto_Eje(desde, k, sub);
      GirosIzquierda++;
      suma -= 2 * M_PI;
    }
    if (suma < -2 * M_PI) {
      Anyade_Punto_Eje(desde, k, sub);
      GirosDerecha++;
      suma += 2 * M_PI;
    }
    double v = sub.Vario(k);
    if (v > VarioMax) VarioMax = v;
    if (v < VarioMin) VarioMin = v;
  }
  NumGiros = GirosIzquierda + GirosDerecha;
  if (VarioMax <= -999) VarioMax = 0;
  if (VarioMin >= 999) VarioMin = 0;

  Duracion = sub.Duracion();
  if (Duracion.segs > 1) {
    FraccionDerecha = t_derecha / Duracion.segs;
    FraccionIzquierda = t_izquierda / Duracion.segs;
  }
  VelVertical = Campo_Crudo(sub, 200);
  DistRecorrida = (float)sub.Distancia_Total();
  Velocidad = Duracion.segs > 0.1 ? DistRecorrida / Duracion.segs : 0;
  DifAltura = -Campo_Crudo(sub, 122);

  PosIni = sub[0].coord;
  PosFin = sub[n - 1].coord;
  DistRecta = Distancia(PosIni, PosFin, DIST_CIRCULO_MAXIMO);
  double te = sub[n - 1].tiempo.segs - sub[0].tiempo.segs;

  // Turns whose radius strays from the others take the mean of the regular ones.
  int m = Eje.Numero();
  if (m >= 3) {
    double media = 0, var = 0;
    for (int i = 0; i < m; i++) media += Eje[i].radio;
    media /= m;
    Vector<double> q(m, 10);
    for (int i = 0; i < m; i++) {
      double d = (Eje[i].radio - media) * (Eje[i].radio - media);
      q.Anyade(d);
      var += d;
    }
    var /= m;
    double suma_r = 0;
    int regulares = 0;
    for (int i = 0; i < m; i++)
      if (q[i] < var) {
        suma_r += Eje[i].radio;
        regulares++;
      }
    if (regulares > 0) {
      double media2 = suma_r / regulares;
      for (int i = 0; i < m; i++)
        if (q[i] >= var) Eje[i].radio = media2;
    }
  }
  RadioMedio = 0;
  if (m > 0) {
    for (int i = 0; i < m; i++) RadioMedio += Eje[i].radio;
    RadioMedio /= m;
  }
  VelDeriva = te > 1 ? DistRecta / te : 0;
  RumboDeriva = (float)Demora_Coords(PosIni, PosFin, false);
  Inclinacion = std::atan2(DistRecta, -DifAltura);
}

void TTermica::Anyade_Punto_Eje(int& desde, int hasta, TVolGPS& sub) {
  double sx = 0, sy = 0, sa = 0, paso_max = 0;
  TPuntoUTM zona_desde;
  int cuenta = 0;
  for (int i = desde; i < hasta; i++) {
    // Every point in the zone of the first: eastings of two zones do not average.
    TPuntoUTM u;
    sub[i].coord.A_UTM(u);
    if (i == desde)
      zona_desde = u;
    else
      u.Set_Zona_UTM(zona_desde.zona);
    sx += u.x;
    sy += u.y;
    sa += sub[i].Altura();
    cuenta++;
    if (i > 0) {
      double d = Distancia(sub[i - 1].coord, sub[i].coord, DIST_CIRCULO_MAXIMO);
      if (d > paso_max) paso_max = d;
    }
  }
  if (cuenta == 0) return;
  TPuntTermica& p = Eje.Anyade();
  TPuntoUTM centro = zona_desde;
  centro.x = sx / cuenta;
  centro.y = sy / cuenta;
  p.posicion = centro;
  p.posicion.altura = (float)(sa / cuenta);
  p.hora = TTempsUTC(sub[hasta].tiempo);
  int k = Eje.Numero();
  if (k >= 2) {
    double L = (float)(sub[hasta - 1].distancia - sub[desde].distancia);
    double d = Distancia(Eje[k - 2].posicion, Eje[k - 1].posicion, DIST_CIRCULO_MAXIMO);
    double radio = std::fmax(0.7 * paso_max, (L - d) / M_PI);
    double dt = sub[hasta - 1].tiempo.segs - sub[desde].tiempo.segs;
    double ascenso = dt > 0.1 ? (sub[hasta - 1].Altura() - sub[desde].Altura()) / dt : 0;
    ascenso = std::fmax(ascenso, 0.01);
    p.radio = radio;
    p.ascenso_max = p.ascenso_min = ascenso;
    if (k == 2) {
      Eje[0].radio = radio;
      Eje[0].ascenso_max = Eje[0].ascenso_min = ascenso;
    }
  }
  desde = hasta;
}

void TTermica::Nom__Elemento(DString& texto) {
  texto = "";
  if (PtrIdiomaDef && PtrIdiomaDef->Vuelos.Existe(185)) texto = PtrIdiomaDef->Vuelos[185];
}

bool TTermica::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch (campo) {
    case 201:
      v.numero = NumGiros;
      v.texto = "";
      v.texto << (int)NumGiros;
      return false;
    case 202: v.numero = GirosIzquierda; break;
    case 203: v.numero = GirosDerecha; break;
    case 204: v.numero = RadioMedio; break;
    case 205: v.numero = RumboDeriva; break;
    case 206: v.numero = VelDeriva; break;
    case 207: v.numero = Inclinacion; break;
    case 210:
      Nom__Elemento(v.texto);
      return true;
    default:
      return TTramoTrack::Retorna_Val_Campo_Global2(campo, v, p);
  }
  Prepara_String_Campo(campo, v, p);
  return true;
}

bool TTermica::GetIcon(int& icono, TStringNomFitx&) {
  icono = 18;
  return false;
}

void TTermica::Obten_Campos_Props(TCampos& campos) {
  for (TEnumCampo c : {210, 200, 201, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216})
    campos.Anyade(c);
}
