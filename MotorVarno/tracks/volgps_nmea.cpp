// NMEA logs (real-time sentences as a receiver sends them) and Magellan track logs (PMGNTRK
// sentences), read and written through the NMEA codec the protocol layer binds.
#include <cmath>
#include <cstring>
#include <memory>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/balizas/codec_nmea.h"
#include "MotorVarno/balizas/guarda_temporal.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// Decimals of minutes in the files: 1e-6 minute is 2 mm, finer than a stored position, so a
// file read and written again keeps its places to the last digit.
const int kDecimalesFichero = 6;

// 1990-01-01: a fix dated before has had no date from the receiver.
const double kInicio1990 = 631152000.0;

const double kDosPi = 6.283185307179586;

// The sentence's address less its talker, as the parser gives the kind ("PMGNTRK" -> "GNTRK"),
// looked at without parsing the line.
bool Es_Tipo(const DString& linea, const char* tipo) {
  const char* d = std::strchr(linea.c_str(), '$');
  if (!d) return false;
  const char* fin = d + 1;
  while (*fin && *fin != ',' && *fin != '*' && *fin != '\r' && *fin != '\n') fin++;
  size_t n = (size_t)(fin - d - 1), m = std::strlen(tipo);
  return n == m + 2 && std::strncmp(d + 3, tipo, m) == 0;
}

float Rumbo_0_2Pi(float r) {
  if (!std::isfinite(r)) return 0;
  r = (float)std::fmod((double)r, kDosPi);
  return r < 0 ? (float)(r + kDosPi) : r;
}

}  // namespace

// ---------------------------------------------------------------- NMEA

bool TVolGPS::Lee_NMEA(const TStringNomFitx& fichero, DString& error) {
  flags |= 0x01;
  nombre = fichero;
  const TCodecNMEA* codec = nullptr;
  TFicheroQRB f;
  if (!Abre_Lectura_NMEA(fichero, f, codec, error)) return false;
  std::unique_ptr<TLectorNMEA> lector = codec->Nuevo_Lector_Tiempo_Real();
  TFixNMEA fix;
  DString linea;
  int numero = 0;
  // A sentence that does not read is told with its line.
  auto en_linea = [&numero, &error] {
    DString l;
    l.Dsprintf(" (line %d)", numero);
    error << l;
    return false;
  };
  while (f.get_linea_CR(linea) && linea.strlen() > 0) {
    numero++;
    if (Es_Tipo(linea, "GNTRK")) {
      // Magellan track points may come between the real-time sentences.
      std::unique_ptr<TSentenciaNMEA> s = codec->Nueva_Sentencia();
      DString razon;
      if (!s->Lee(linea, razon)) {
        error = razon;
        return en_linea();
      }
      TPuntVol* p = new TPuntVol(this);
      if (s->Lee_Punt_Track_Mag(*p, razon))
        Anyade_Punto(*p, -1, false);
      else
        delete p;
      continue;
    }
    int r = lector->Trata_Linea(linea, fix, error);
    if (r < 0) return en_linea();
    if (r == 0 || !fix.tiene_posicion) continue;
    TPuntVol* p = new TPuntVol(this);
    p->coord = fix.posicion;
    p->SetAltura(fix.posicion.altura);
    p->SetAlturaGPS(fix.posicion.altura);
    p->tiempo.segs = fix.tiempo;
    uint16_t bajo = (uint16_t)(p->flags_punt.flags & 0xFF & ~TFlagsPunt::VALIDO);
    if (fix.tiene_posicion) bajo |= TFlagsPunt::VALIDO;
    p->flags_punt.flags = bajo;
    p->flags_punt.Set_Satelites(fix.satelites);
    int n = puntos.Numero();
    if (n > 0 && puntos.Existe(n - 1)) {
      TPuntVol& u = puntos[n - 1];
      // At midnight the GGA comes before the RMC with the new date: its time of day goes with
      // the old date, a day back. It belongs to the next day.
      double dt = p->tiempo.segs - u.tiempo.segs;
      if (u.tiempo.segs >= kInicio1990 && dt < -43200 && dt + 86400 >= -0.001 && dt + 86400 <= 43200)
        p->tiempo.segs += 86400;
      // A fix that came before any date (a GGA) takes the date the next sentence of its same
      // second brings (the RMC after it), instead of standing apart as an undated point.
      if (u.tiempo.segs < kInicio1990 && p->tiempo.segs >= kInicio1990) {
        double r = std::fmod(p->tiempo.segs - u.tiempo.segs, 86400.0);
        if (r < 0.001 || r > 86400 - 0.001) u.tiempo.segs = p->tiempo.segs;
      }
      // A second sentence of the same fix brings the altitude the first lacked, whatever its
      // sign.
      if (std::fabs(p->tiempo.segs - u.tiempo.segs) < 0.001 && u.Altura() <= -999 &&
          p->Altura() > -999)
        u.SetAltura(p->Altura());
    }
    if (Anyade_Datos_Ultimo_Punto(*p))
      delete p;
    else
      Anyade_Punto(*p, -1, false);
  }
  // A first fix before the receiver gave a date stands apart from the rest of the flight.
  if (puntos.Numero() > 2 && puntos.Existe(0) && puntos.Existe(1) &&
      puntos[0].tiempo.segs < kInicio1990 && puntos[1].tiempo.segs > puntos[0].tiempo.segs &&
      puntos[1].tiempo.segs >= kInicio1990)
    puntos.EliminaEx(0, true, true);
  return true;
}

bool TVolGPS::Guarda_NMEA(const TStringNomFitx& fichero, DString& error) {
  const TCodecNMEA* codec = Codec_NMEA();
  if (!codec) {
    error = Error_Sin_Codec_NMEA();
    return false;
  }
  TEscrituraPorTemporal w;
  if (!w.Abre(fichero, error)) return false;
  TFixNMEA fix;
  fix.tiene_posicion = true;
  auto escribe = [&] {
    // The RMC carries the date, which GGA lacks: without it a reader cannot place the fixes.
    // It follows the GGA of its second, the order other readers pair them in.
    codec->Pon_Punt_Tiempo_Real("GGA", fix, kDecimalesFichero, w.Texto());
    codec->Pon_Punt_Tiempo_Real("RMC", fix, kDecimalesFichero, w.Texto());
    w.Vacia_Si_Lleno();
  };
  // One fix per point, the last one included, each with the point's own satellite count:
  // a reader gets back the track that was written, not a resampling of it.
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    const TPuntVol& p = puntos[i];
    fix.posicion = p.coord;
    fix.posicion.altura = p.altura_gps > -999 ? p.altura_gps : p.Altura();
    fix.tiempo = p.tiempo.segs;
    fix.satelites = p.flags_punt.Satelites();
    float v = Velocidad_Punto(i);
    fix.velocidad = v > 0 ? v : 0;
    fix.rumbo = Rumbo_0_2Pi(Rumbo_Punto(i));
    escribe();
  }
  return w.Cierra(error);
}

// ---------------------------------------------------------------- Magellan track log

bool TVolGPS::Lee_LOG_Magellan(const TStringNomFitx& fichero, DString& error) {
  nombre = fichero;
  const TCodecNMEA* codec = nullptr;
  TFicheroQRB f;
  if (!Abre_Lectura_NMEA(fichero, f, codec, error)) return false;
  int leidos = 0;
  DString linea;
  while (f.get_linea_CR(linea) && linea.strlen() > 0) {
    if (std::strncmp(linea.c_str(), "$PMGNTRK", 8) != 0) continue;
    std::unique_ptr<TSentenciaNMEA> s = codec->Nueva_Sentencia();
    if (!s->Lee(linea, error)) return false;
    TPuntVol* p = new TPuntVol(this);
    DString razon;
    if (!s->Lee_Punt_Track_Mag(*p, razon)) {
      delete p;
      error = "Error reading Magellan log file.";
      return false;
    }
    Anyade_Punto(*p, -1, false);
    leidos++;
  }
  if (leidos == 0) {
    // Said plainly: a log without track points is no track.
    error = "There are no track points in this Magellan log file";
    return false;
  }
  return true;
}

bool TVolGPS::Guarda_LOG_Magellan(DString& error) {
  const TCodecNMEA* codec = Codec_NMEA();
  if (!codec) {
    error = Error_Sin_Codec_NMEA();
    return false;
  }
  TEscrituraPorTemporal w;
  if (!w.Abre(nombre, error)) return false;
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    codec->Pon_Punt_Track_Mag(puntos[i], kDecimalesFichero, w.Texto());
    w.Vacia_Si_Lleno();
  }
  w.Texto() << "$PMGNCMD,END*3D\r\n";
  return w.Cierra(error);
}
