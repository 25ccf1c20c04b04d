// The SiRF binary receiver: frames checked by their sum, navigation and tracker messages.
#include "Protocolos_GPS/protocolo_sirf.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <ctime>

#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Proyecciones/proy_ecef.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// Without a loaded language table every text is empty; n itself is not checked against the table.
const char* Texto_Comm_Sirf(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

// Plain char may be signed, so a raw 0xA0 could read as -96 and never equal the marker constants;
// the cast keeps bytes in 0 to 255.
uint8_t Byte_Sirf(const char* d, int i) { return (uint8_t)d[i]; }
// Most significant byte first. The bytes are widened to unsigned before shifting, so a set top bit
// ends up as the sign: FF FF FF FE gives -2. The caller must have checked that i + 3 lies inside
// the payload.
int32_t Be32_Sirf(const char* d, int i) {
  return (int32_t)((uint32_t)Byte_Sirf(d, i) << 24 | (uint32_t)Byte_Sirf(d, i + 1) << 16 |
                   (uint32_t)Byte_Sirf(d, i + 2) << 8 | Byte_Sirf(d, i + 3));
}
// The result is 0 to 65535; a caller that wants a signed field casts it to int16_t.
int Be16_Sirf(const char* d, int i) { return Byte_Sirf(d, i) << 8 | Byte_Sirf(d, i + 1); }

// A port as a frame source; a link that fails reads as silence and shows in the error.
class TFuentePuerto_Sirf : public TFuenteBytesSirf {
 public:
  explicit TFuentePuerto_Sirf(TPuertoCom& p) : puerto(p) {}
  int Lee(char* buf, int n, int timeout_ms) override {
    try {
      DString out;
      int r = puerto.recibe(timeout_ms, out, n, false);
      // Copied by count, because binary frames contain zero bytes that a string copy would stop
      // at.
      if (r > 0) std::memcpy(buf, out.c_str(), (size_t)r);
      return r;
    } catch (const TXErrorRScom& e) {
      // Lee can only return a count, so the reason is kept here for the port overloads, which turn
      // it into a final error once the reader has given up.
      e.GetString(fallo);
      return -1;
    }
  }
  int Espera_ms() const override {
    const int t = Config.com.Comm_Timeout_Sirf.Get();
    return t > 0 ? t : TimeoutSirfMs;
  }
  TPuertoCom& puerto;
  DString fallo;
};

// Exactly n bytes into out: the bytes that arrived in one wait, and one more wait for the
// rest (a payload may come in two pieces).
bool Lee_Bloque(TFuenteBytesSirf& f, char* out, int n, bool dos_veces) {
  if (n == 0) return true;
  const int espera = f.Espera_ms();
  // A failed read returns -1; clamping it to 0 keeps it out of the byte count.
  int r = std::max(0, f.Lee(out, n, espera));
  // The second wait is made only if the first brought something. A payload of 91 bytes that
  // arrives as 60 and 31 gets its last 31 written at out + 60.
  if (r < n && dos_veces && r > 0) r += std::max(0, f.Lee(out + r, n - r, espera));
  return r == n;
}

}  // namespace

uint16_t Checksum_Sirf(const char* datos, int n) {
  unsigned s = 0;
  for (int i = 0; i < n; i++) s += (uint8_t)datos[i];
  return (uint16_t)(s & 0x7FFF);
}

// Expected order: A0 A2, two length bytes, the payload, two sum bytes, B0 B3. Bytes read before a
// failure are not put back, so the next call looks for a start further on. Failures after the
// first start byte set only the message and leave the rest of error as the caller passed it.
bool Lee_Paquete_Sirf(TFuenteBytesSirf& f, TPaqueteSirf& paquete, TErrorPr& error) {
  char b[MaxPayloadSirf];
  const int espera = f.Espera_ms();
  // Counts across both loops, so false starts and plain noise share one limit.
  int saltados = 0;
  for (;;) {
    // The first start byte.
    for (;;) {
      if (f.Lee(b, 1, espera) <= 0) {
        error = TErrorPr(true, "Timeout error in start byte", "");
        return false;
      }
      if (Byte_Sirf(b, 0) == 0xA0) break;
      if (++saltados >= 500) {
        error = TErrorPr(false, "Error, received data is not SIRF protocol!", "");
        return false;
      }
    }
    if (f.Lee(b, 1, espera) <= 0) {
      error.mensaje = "Timeout error in start byte 2";
      return false;
    }
    // A stream full of 0xA0 bytes would loop for ever without the skip limit.
    if (Byte_Sirf(b, 0) == 0xA2 || saltados >= 50) break;
    saltados++;
  }
  if (!Lee_Bloque(f, b, 2, false)) {
    error.mensaje = "Error tout in 2 len bytes";
    return false;
  }
  int longitud = Be16_Sirf(b, 0);
  // Must come before the payload is read: the field can announce up to 65535 bytes and b holds
  // 500.
  if (longitud > MaxPayloadSirf) {
    error.mensaje = "Error in packet size.";
    return false;
  }
  char cola[4];
  if (!Lee_Bloque(f, b, longitud, true)) {
    error.mensaje = "Error in lendata.";
    return false;
  }
  // The packet is filled before its trailer is checked, so its contents count only when the
  // function returns true.
  paquete.longitud = (uint16_t)longitud;
  paquete.datos = "";
  paquete.datos.Anyade(b, longitud);  // every byte lands in the block, zeros too
  if (!Lee_Bloque(f, cola, 4, false)) {
    error.mensaje = "Error last bytes 1";
    return false;
  }
  if (Byte_Sirf(cola, 2) != 0xB0 || Byte_Sirf(cola, 3) != 0xB3) {
    error.mensaje = "Error last bytes 2";
    return false;
  }
  // A corrupted payload would give a position far off, so a bad sum is a failed read.
  if (Be16_Sirf(cola, 0) != Checksum_Sirf(b, longitud)) {
    error.mensaje = "Error in checksum.";
    return false;
  }
  return true;
}

bool Lee_Paquete_Sirf(TPuertoCom& puerto, TPaqueteSirf& paquete, TErrorPr& error) {
  TFuentePuerto_Sirf f(puerto);
  bool ok = Lee_Paquete_Sirf(f, paquete, error);
  // A broken link looks like a timeout to the reader. Replacing the error with a non-recoverable
  // one makes ConectaP stop instead of trying again.
  if (!ok && f.fallo.strlen()) error = TErrorPr(false, f.fallo.c_str(), "");
  return ok;
}

bool Posicion_ECEF_Sirf(double x, double y, double z, TPuntoGrados& g) {
  TProyeccionECEF p(PROY_ECEF);
  vector3D v;
  v.x = x, v.y = y, v.z = z;
  return p.Proyeccion_a_Grados(v, g, 0);
}

double Tiempo_Sirf_UTC(int semana, int32_t centesimas, double ahora) {
  const double epoca = 315964800;  // 1980-01-06, the GPS epoch
  const double segs_semana = 604800, era = 1024 * segs_semana;
  double t = epoca + semana * segs_semana + centesimas / 100.0 - SegundosIntercaladosGPS;
  // Whole eras are added without passing ahora. Week 200 at time 0 gives 436924782; with ahora at
  // 1700000000 the gap is 2.04 eras, so two are added and the result is 1675555182. If t is
  // already later than ahora, it stays as it is.
  if (semana >= 0 && semana < 1024 && t <= ahora) t += std::floor((ahora - t) / era) * era;
  return t;
}

EMensajeSirf Trata_Paquete_Sirf(const TPaqueteSirf& p, TDatosGPSActual& fix, double ahora) {
  const char* d = p.datos.c_str();
  // Takes the smaller of the announced length and the bytes really held, so the offsets below are
  // checked against data that exists.
  const int n = std::min<int>(p.longitud, p.datos.clentot());
  if (n < 1) return SIRF_OTRO;
  // The twelfth channel starts at byte 173 and is read up to byte 177, which the minimum of 185
  // covers.
  if (Byte_Sirf(d, 0) == 4 && n >= 185) {
    fix.texto_dop = "";
    DString s("$QRBSIRFGSV,");
    s << (int)(int8_t)Byte_Sirf(d, 7) << ",12,";
    for (int c = 0; c < 12; c++) {
      const int o = 8 + 15 * c;
      // Byte 2 of the channel is written before byte 1, each with its own scale: 90 in byte 2
      // becomes 45, and 120 in byte 1 becomes 180.
      s << (int)Byte_Sirf(d, o) << "," << Byte_Sirf(d, o + 2) * 0.5 << "," << Byte_Sirf(d, o + 1) * 1.5 << ","
        << (Be16_Sirf(d, o + 3) == 0x00BF ? 0.8 : 0.2) << ",1,";
    }
    fix.vista_satelites = s;
    return SIRF_SATELITES;
  }
  if (Byte_Sirf(d, 0) != 2) return SIRF_OTRO;
  // The fix is left untouched, yet the caller still learns that a navigation message came, and the
  // poll ends on it.
  if (n <= 40) return SIRF_POSICION_CORTA;
  TPuntoGrados g;
  bool ok = Posicion_ECEF_Sirf(Be32_Sirf(d, 1), Be32_Sirf(d, 5), Be32_Sirf(d, 9), g);
  // A failed conversion keeps the previous coordinates; only tiene_posicion tells that they are
  // not from this message.
  if (ok) fix.posicion = g;
  fix.tiene_posicion = ok && (int8_t)Byte_Sirf(d, 19) > 0;
  // The receiver sends HDOP in fifths.
  fix.hdop = (int8_t)Byte_Sirf(d, 20) / 5.0f;
  // The time is stored even when the message gives no position.
  fix.tiempo.SetSegs1970(Tiempo_Sirf_UTC((int16_t)Be16_Sirf(d, 22), Be32_Sirf(d, 24), ahora));
  return SIRF_POSICION;
}

bool TProtocolo_Sirf::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                               int, bool persiste, TErrorPr& error) {
  TErrorPr e;
  do {
    TPaqueteSirf p;
    // Each pass starts from a fresh error, since most failures of the reader set only the message
    // and would otherwise keep the state of an earlier pass.
    e = TErrorPr();
    if (Lee_Paquete_Sirf(puerto, p, e)) {
      version.version = "Sirf";
      return true;
    }
    if (!e.recuperable) {
      error = e;
      return false;
    }
    if (puerto.estado_gps) *puerto.estado_gps = 0;
    if (monitor.sink) monitor.sink->Post_Message(TEventoGPS::MSG_REPINTA, 4, 0);
  } while (persiste && !monitor.Cancelado());
  // A cancel takes precedence over the last read error. Without persiste the loop body runs once
  // and that error is returned.
  error = monitor.Cancelado() ? TErrorPr(false, Texto_Comm_Sirf(8), "") : e;
  return false;
}

bool TProtocolo_Sirf::Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS& version, TPuertoCom& puerto,
                                       bool persiste, int, TErrorPr& error) {
  if (!persiste) {
    int i = 0;
    // Three bad reads are tolerated and the fourth returns false. After a late success, error
    // still holds the message of the last failure.
    for (TPaqueteSirf p; !Lee_Paquete_Sirf(puerto, p, error); p = TPaqueteSirf())
      if (++i == 4) return false;
  }
  version.version = "Sirf";
  return true;
}

bool TProtocolo_Sirf::Pregunta_Datos_Actual(TDatosGPSActual& fix, TFuenteBytesSirf& fuente, TErrorPr& error) {
  // One clock reading serves the whole poll, so all its frames are placed in the same week era.
  const double t_ahora = (double)std::time(nullptr);
  for (int i = 0; i < MaxPaquetesSondeo; i++) {
    TPaqueteSirf p;
    int intentos = 0;
    // The three attempts are counted afresh for each frame, not for the whole poll.
    while (!Lee_Paquete_Sirf(fuente, p, error))
      if (++intentos == 3) return false;
    EMensajeSirf m = Trata_Paquete_Sirf(p, fix, t_ahora);
    if (m == SIRF_POSICION || m == SIRF_POSICION_CORTA) {
      // Clears what failed attempts left behind, so success comes with an empty error.
      error = TErrorPr();
      return true;
    }
  }
  error.mensaje = "Sirf error: No position messages received!";
  return false;
}

bool TProtocolo_Sirf::Pregunta_Datos_Actual(TVecDatosGPSActual& fixes, TPuertoCom& puerto, bool, TErrorPr& error,
                                            TEventoGPSMonitor&) {
  TFuentePuerto_Sirf f(puerto);
  // The last element of the vector is filled in place; nothing is appended here.
  bool ok = Pregunta_Datos_Actual(fixes.Ultimo(), f, error);
  if (!ok && f.fallo.strlen()) error = TErrorPr(false, f.fallo.c_str(), "");
  return ok;
}

void TProtocolo_Sirf::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  for (int b : {4800, 9600, 19200, 38400, 57600, 115200}) v.Anyade(b, -1);
  defecto = 4800;
}
