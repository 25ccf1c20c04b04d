/*
 * Cuts a received line into words and compares its checksum, joins outgoing fields into a framed
 * sentence, and converts between signed degrees and degrees-and-minutes text. Lee refills the
 * words, texts and checksum on every call, while Forma_Str_Enviar only reads campos, which nothing
 * here empties. Fields must therefore be added in sentence order, address first, before framing.
 * The coordinate conversions are static and touch no sentence state.
 */
#include "Protocolos_GPS/comanda_nmea.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MotorVarno/coordenadas/punto_coord.h"

// --- building

int TComandaNMEA_Base::Calcula_Checksum(const char* t, int n) {
  if (!t) return 0;
  if (n < 0) n = (int)std::strlen(t);
  int x = 0;
  // The unsigned cast keeps bytes above 127 from sign-extending, so the result stays in 0..255 and
  // fits two hexadecimal digits.
  for (int i = 0; i < n; i++) x ^= (unsigned char)t[i];
  return x;
}

void TComandaNMEA_Base::Forma_Str_Enviar(DString& salida) const {
  DString cuerpo_tx;
  for (int i = 0; i < campos.Numero(); i++) {
    if (i > 0) cuerpo_tx << ',';
    cuerpo_tx << campos[i];
  }
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X\r\n",
                Calcula_Checksum(cuerpo_tx.c_str(), cuerpo_tx.strlen()));
  salida = "$";
  salida << cuerpo_tx << cola;
}

// --- parsing

bool TComandaNMEA::Lee(DString& linea, TErrorPr& error) {
  // Reset comes before the first return, so a refused line leaves no words or checksum of an
  // earlier sentence behind.
  palabras.Vacia();
  tipo = "";
  direccion = "";
  checksum_str = "";
  checksum = 0;
  checksum_ok = false;
  int dolar = linea.strchr('$');
  if (dolar < 0) {
    error = TErrorPr(true, "Wrong NMEA message. ($ symbol not found)", linea.c_str());
    texto = "";
    cuerpo = "";
    return false;
  }
  texto = linea.Mid(dolar + 1, linea.strlen() - dolar - 1);
  cuerpo = texto;
  int cr = cuerpo.strchr('\r');
  if (cr >= 0) cuerpo = cuerpo.Mid(0, cr);
  int lf = cuerpo.strchr('\n');
  if (lf >= 0) cuerpo = cuerpo.Mid(0, lf);
  int f = cuerpo.strchr('*');
  if (f > 0) {
    checksum_str = cuerpo.Mid(f + 1, 2);
    cuerpo = cuerpo.Mid(0, f);
  }
  palabras.Lee(cuerpo, ",", -1, true);
  direccion = Palabra(0);
  // "GPGGA" gives "GGA" and "PMGNWPL" gives "GNWPL"; a three-letter address stays whole.
  tipo = direccion.strlen() > 3 ? direccion.Mid(2, direccion.strlen() - 2) : direccion;
  // A sentence without "*" is accepted with checksum_ok still false, so the flag alone does not
  // tell a missing checksum from a wrong one.
  if (f < 0) return true;
  if (f == 0 || checksum_str.strlen() != 2) {
    error = TErrorPr(true, "Error in NMEA message in checksum section", linea.c_str());
    return false;
  }
  // cuerpo began as a copy of texto and was only cut at its end, so f is also the place of "*" in
  // texto.
  checksum = Calcula_Checksum(texto.c_str(), f);
  // No XOR equals -1, so characters that are not hexadecimal leave checksum_ok false.
  int leido = -1;
  const char* c = checksum_str.c_str();
  if (std::isxdigit((unsigned char)c[0]) && std::isxdigit((unsigned char)c[1]))
    leido = (int)std::strtol(c, nullptr, 16);
  checksum_ok = leido == checksum;
  return true;
}

// --- field conversions

namespace {

// Leading decimal digits of t; false when there are none. Long runs stop adding precision
// instead of overflowing.
bool Digitos(const char* t, double& valor, int& cuantos) {
  valor = 0;
  cuantos = 0;
  while (t[cuantos] >= '0' && t[cuantos] <= '9') {
    if (cuantos < 18) valor = valor * 10 + (t[cuantos] - '0');
    cuantos++;
  }
  return cuantos > 0;
}

}  // namespace

bool TComandaNMEA::Lee_Coordenada(const char* valor, const char* hemisferio, double& grados,
                                  bool latitud) {
  if (!valor || !std::strchr(valor, '.')) return false;
  const char* punto = std::strchr(valor, '.');
  double entero = 0, fraccion = 0;
  int n_entero = 0, n_fraccion = 0;
  Digitos(valor, entero, n_entero);
  if (valor + n_entero != punto) return false;  // only digits before the point
  Digitos(punto + 1, fraccion, n_fraccion);
  // Digitos counts past 18 digits but adds up only the first 18, so the divisor must stop there
  // too.
  if (n_fraccion > 18) n_fraccion = 18;
  fraccion /= std::pow(10.0, n_fraccion);
  // "4123.456" gives 41 + 23.456 / 60 = 41.39093.
  double g = std::floor(entero / 100) + (std::fmod(entero, 100) + fraccion) / 60.0;
  if (hemisferio && (hemisferio[0] == 'S' || hemisferio[0] == 'W')) g = -g;
  // Past the poles or the antimeridian there is no place to read.
  if (std::fabs(g) > (latitud ? 90.0 : 180.0)) return false;
  grados = g;
  return true;
}

bool TComandaNMEA::Lee_Coordenada(const CDString& valor, const CDString& hemisferio,
                                  double& grados) {
  // The axis is not known here, so the wider limit of 180 applies to latitudes too.
  return Lee_Coordenada(valor.c_str(), hemisferio.c_str(), grados, false);
}

bool TComandaNMEA::Lee_Posicion(TPuntoCoord& p, const char* lat, const char* hlat,
                                const char* lon, const char* hlon, int datum) {
  double y, x;
  if (!Lee_Coordenada(lat, hlat, y, true) || !Lee_Coordenada(lon, hlon, x, false)) return false;
  float altura = p.altura;
  p = TPuntoGrados(x, y, altura);
  p.altura = altura;
  if (datum != -1) p.Convierte_Datum(datum, -1);
  return true;
}

void TComandaNMEA::Pon_Coordenada(double grados, DString& valor, DString& hemisferio,
                                  bool latitud, int decimales) {
  if (decimales < 0) decimales = 3;
  if (decimales > 9) decimales = 9;
  double a = std::fabs(grados);
  // Written as a negation so that NaN also becomes 0 before the cast to int.
  if (!(a < 1000)) a = 0;
  int g = (int)a;
  double escala = std::pow(10.0, decimales);
  long long m = (long long)std::floor((a - g) * 60 * escala + 0.5);
  // Rounding can fill the minute: 41.999999 with 3 decimals gives m = 60000, which must carry to
  // "4200.000" rather than print "4160.000".
  if (m >= (long long)(60 * escala + 0.5)) {
    m = 0;
    g++;
  }
  char buf[64];
  long long m_entero = m / (long long)escala;
  long long m_frac = m % (long long)escala;
  // Without decimals no point is written, and Lee_Coordenada refuses such a text.
  if (decimales > 0)
    std::snprintf(buf, sizeof buf, latitud ? "%02d%02lld.%0*lld" : "%03d%02lld.%0*lld", g,
                  m_entero, decimales, m_frac);
  else
    std::snprintf(buf, sizeof buf, latitud ? "%02d%02lld" : "%03d%02lld", g, m_entero);
  valor = buf;
  hemisferio = latitud ? (grados < 0 ? "S" : "N") : (grados < 0 ? "W" : "E");
}

void TComandaNMEA::Pon_Posicion(const TPuntoCoord& p, DString& lat, DString& hlat,
                                DString& lon, DString& hlon, int datum, int decimales) {
  TPuntoCoord q = p;
  if (datum != -1) q.Convierte_Datum(-1, datum);
  Pon_Coordenada(q.Lat(), lat, hlat, true, decimales);
  Pon_Coordenada(q.Lon(), lon, hlon, false, decimales);
}

void TComandaNMEA::Error_Mensaje(const char* mensaje, bool recuperable) const {
  throw_TErrorPr(recuperable, mensaje, recuperable ? texto.c_str() : "");
}
