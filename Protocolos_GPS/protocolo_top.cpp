// Flight instruments with fixed-layout track records and byte-packet waypoints and routes.
#include "Protocolos_GPS/protocolo_top.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

DString Comm(int n) { return Texto_Idioma("Comunicaciones", n); }

// The errors of a transfer: recoverable, the "packets stopped" text, what went wrong as data.
[[noreturn]] void Error_Datos(const char* texto, const std::string& recibido = std::string(), bool anyade = false) {
  std::string d = texto;
  if (anyade) d += " " + recibido;
  throw_TErrorPr(true, Comm(1).c_str(), d.c_str());
}

// The first argument is false here, unlike in Error_Datos: a cancelled transfer is not reported as
// recoverable.
[[noreturn]] void Error_Cancelado() { throw_TErrorPr(false, Comm(8).c_str(), ""); }

void Espera(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The bytes of a field; shorter records were refused before.
std::string Campo(const DString& r, int desde, int n) {
  // A field that would run past the end of the record comes back empty, and both Hex and Dec turn
  // an empty field into 0.
  if (desde + n > r.strlen()) return std::string();
  return std::string(r.c_str() + desde, (size_t)n);
}
// Signed by the width of the field: two digits "FF" give -1. Counts, speeds and the like go
// through Hex_Sin_Signo, which masks the sign bits off again and gives 255.
int Hex(const DString& r, int desde, int n) { return TProtocoloTOP::Lee_2sCPL(Campo(r, desde, n).c_str()); }
// 2- and 3-digit fields are unsigned.
int Hex_Sin_Signo(const DString& r, int desde, int n) { return Hex(r, desde, n) & ((1 << (4 * n)) - 1); }
int Dec(const DString& r, int desde, int n) { return std::atoi(Campo(r, desde, n).c_str()); }

// Two-digit years turn at 90: 24 gives 2024, 90 gives 2090 and 91 gives 1991.
int Anyo(int aa) { return aa <= 90 ? 2000 + aa : 1900 + aa; }

double Segundos_Locales(int anyo, int mes, int dia, int h, int m, int s) {
  return TTemps(anyo, mes, dia, h, m, s).Segs1970();
}

TDifTemps Diferencia_Local() {
  TDifTemps dif;
  bool verano = false;
  Get_HoraLocal_Data(dif, verano);
  return dif;
}

// Pending line bytes first, then what the link brings: binary packets hold zeros and CRs
// that the line reader would change.
struct TLectorCrudo {
  TPuertoCom& puerto;
  std::string bytes;
  // Takes over what the line reader left in the port. buffer_rx and bytes_buffer are reset
  // together, so these bytes are not read a second time; they live on in this object and are not
  // put back when it goes.
  explicit TLectorCrudo(TPuertoCom& p) : puerto(p) {
    bytes.assign(p.buffer_rx.c_str(), (size_t)p.buffer_rx.strlen());
    p.buffer_rx = "";
    p.bytes_buffer = 0;
  }
  // One read of up to max bytes, each try a full receive time-out; false when none came.
  bool Lee(int intentos, int max, int timeout) {
    for (int i = 0; i < intentos; i++) {
      DString r;
      int n = -1;
      try {
        n = puerto.recibe(timeout, r, max, false);
      } catch (const TXErrorRScom&) {
        // A link error counts as silence: the next try follows, and after the last one the caller
        // sees false.
        n = -1;
      }
      if (n > 0) {
        bytes.append(r.c_str(), (size_t)n);
        return true;
      }
    }
    return false;
  }
  void Vacia() {
    bytes.clear();
    Vacia_Entrada(puerto);
  }
  // Reads away what has arrived: a flush of the whole link would also drop an
  // acknowledgement still on its way out.
  static void Vacia_Entrada(TPuertoCom& p) {
    p.buffer_rx = "";
    p.bytes_buffer = 0;
    DString r;
    try {
      // A zero time-out takes what is already there and the first empty read ends the loop. The
      // bound of 1000 reads keeps a device that sends without pause from holding the program here.
      for (int i = 0; i < 1000 && p.recibe(0, r, 4096, false) > 0; i++) {
      }
    } catch (const TXErrorRScom&) {
    }
  }
};

// Tests the first four bytes and leaves the check byte and line end aside. An empty or shorter
// answer compares unequal, so it is no OK.
bool Es_OK(const DString& r) { return std::string(r.c_str(), (size_t)r.strlen()).compare(0, 4, "@@OK") == 0; }

// An IGC "I" record: 07 announces seven extra fields, then each one gives its first column, last
// column and three-letter code, so VAR stands in columns 36 to 39.
const char* const CAMPOS_I_TOP = "I073639VAR4042IAS4345HDT4648GSP4951WDI5254WVE5557TMP";

}  // namespace

// ---------------------------------------------------------------- helpers

int TProtocoloTOP::StrHex_Int(char c) {
  // Letters count in upper case only. Other characters are not refused: they give their distance
  // from '0', which for a zero byte is -48.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - 48;
}

// Reads up to eight hex digits as two's complement of the width given: "FFF6" is -10 and "F6" is
// -10 too, but "0F6" is 246 because its first digit is below 8. Null or empty text gives 0.
int TProtocoloTOP::Lee_2sCPL(const char* hex) {
  if (!hex || !*hex) return 0;
  int n = 0;
  uint32_t v = 0;
  for (; n < 8 && hex[n]; n++) v = (v << 4) | (uint32_t)(StrHex_Int(hex[n]) & 0xF);
  // Fills the bits above the digits read with ones when the first digit has its top bit set. Eight
  // digits fill the word already, and a shift by 32 would be undefined, hence the test on n.
  if (n < 8 && StrHex_Int(hex[0]) >= 8) v |= ~0u << (4 * n);
  return (int)v;
}

char TProtocoloTOP::Calcula_Checksum(const char* datos, int longitud) {
  char x = 0;
  for (int i = 0; i < longitud; i++) x ^= datos[i];
  return x;
}

int TProtocoloTOP::memnstr(const char* buffer, int longitud, const char* needle, int long_needle) {
  // A negative length means that needle is zero-terminated text; otherwise it may hold zeros,
  // since the comparison is by bytes.
  if (long_needle < 0) long_needle = (int)std::strlen(needle);
  for (int i = 0; i < longitud - long_needle; i++)
    if (std::memcmp(buffer + i, needle, (size_t)long_needle) == 0) return i;
  return -1;
}

// Builds the 31 bytes that Bajar_Baliza reads by the same offsets: "@@WP", a fixed byte, altitude
// at 5, name at 7, four fixed bytes at 18, latitude at 22, longitude at 25, check byte at 28, CR
// LF. Moving a field here means moving it there.
std::string TProtocoloTOP::Paquete_Baliza(const char* nombre, double lat, double lon, double altura) {
  std::string p = "@@WP";
  p += (char)193;
  // The altitude has two unsigned bytes, high byte first, so it is held within 0 to 65535: 1000
  // goes out as 03 E8, and a place below sea level as 0.
  const int alt = altura < 0 ? 0 : (int)altura > 0xFFFF ? 0xFFFF : (int)altura;
  p += (char)(alt >> 8);
  p += (char)(alt & 0xFF);
  std::string n;
  // Bytes outside ASCII are left out, not replaced, and do not count towards the 11. Padding with
  // spaces keeps the coordinates behind the name at their offsets.
  for (const char* c = nombre ? nombre : ""; *c && n.size() < 11; c++)
    if ((unsigned char)*c < 128) n += *c;
  n.resize(11, ' ');
  p += n;
  // The length is given because the last byte is a zero: taken as plain text the literal would
  // lose it and shift the rest of the packet.
  p += std::string("\x44\x45\x04\x00", 4);
  for (double g : {lat, lon}) {
    // Units of 1/6000 degree, a hundredth of a minute, cut towards zero and sent low byte first:
    // 40.5 degrees is 243000, hex 03B538, sent as 38 B5 03. South and west go as 24-bit two's
    // complement.
    const int v = (int)(g * 6000);
    for (int k = 0; k < 3; k++) p += (char)((v >> (8 * k)) & 0xFF);
  }
  // The check byte covers the 26 bytes from "WP" to the last coordinate byte; the two "@" stay out
  // of it.
  p += Calcula_Checksum(p.data() + 2, 26);
  p += "\r\n";
  return p;
}

std::string TProtocoloTOP::Cabecera_Ruta(int n) {
  std::string p = "@@RT";
  // The count travels as one raw byte, so it can equal a zero or a CR. The whole header is eight
  // bytes long, its check byte taken over "RT" and the count.
  p += (char)(n & 0xFF);
  p += Calcula_Checksum(p.data() + 2, 3);
  p += "\r\n";
  return p;
}

// ---------------------------------------------------------------- the protocol

TProtocoloTOP::TProtocoloTOP(const char* nombre_, char inicio, int timeout_ms, const char* codigo_)
    : TProtocolo_Terminal(nombre_, inicio, timeout_ms, codigo_) {
  Pon_Capacidades(CAP_BAJAR_TRACK | CAP_ENVIAR_BALIZAS | CAP_BAJAR_BALIZAS | CAP_ENVIAR_RUTAS | CAP_BAJAR_RUTAS);
  // Records end at CR here instead of the default LF; Lee_Registro takes out the LF that may come
  // with it.
  fin_linea = 13;
}

void TProtocoloTOP::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  v.Anyade(9600, -1);
  v.Anyade(57600, -1);
  defecto = 9600;
}

// Waypoints and routes run at a fixed 9600; the two track orders get -1 in place of a speed.
int TProtocoloTOP::Baudios(TPuertoCom*, int orden) {
  return orden == ORDEN_BAJAR_TRACKS || orden == ORDEN_BAJAR_TRACKS2 ? -1 : 9600;
}

bool TProtocoloTOP::Mensaje_Comanda(TPuertoCom*, int orden, DString& texto) {
  switch (orden) {
    case ORDEN_ENVIAR_BALIZAS: texto = Comm(38); return true;
    case ORDEN_BAJAR_TRACKS:
    case ORDEN_BAJAR_TRACKS2:
      texto = Comm(34);
      texto << Comm(35);
      return true;
    case ORDEN_BAJAR_BALIZAS: texto = Comm(37); return true;
    default: return false;
  }
}

void TProtocoloTOP::Enviar_Tracks(TEventoGPSMonitor&, VectorP<TVolGPS>&, TPuertoCom&) {
  throw_TErrorPr(false, Comm(30).c_str(), "");
}

void TProtocoloTOP::Apaga_GPS(TPuertoCom&) { throw_TErrorPr(false, "NOP", ""); }

// ---------------------------------------------------------------- waypoints and routes

void TProtocoloTOP::Envia_Con_Reintentos(TEventoGPSMonitor& monitor, TPuertoCom& puerto, const std::string& bytes,
                                         DString& respuesta) {
  // Sends the same packet again until some answer comes. Silence alone never ends the loop: the
  // fifth silent try shows one message and sending goes on until an answer, a cancel or a link
  // error. What the answer says is for the caller to judge.
  for (int fallos = 0;;) {
    respuesta = "";
    int n = -1;
    try {
      // Seven bytes is the length of an acknowledgement: "@@OK", its check byte, CR and LF.
      n = puerto.transrec(bytes.data(), respuesta, timeout_ack_ms, (int)bytes.size(), 7);
    } catch (const TXErrorRScom& e) {
      DString t;
      e.GetString(t);
      // A link error is not retried, unlike silence: it leaves at once with the link's own text.
      throw_TErrorPr(false, t.c_str(), "");
    }
    if (n > 0) return;
    if (++fallos == 5) monitor.Mensaje_Error(Comm(39).c_str());
    // Looked at after a silent try only, so an answer that has come is still handed to the caller.
    if (monitor.Cancelado()) Error_Cancelado();
  }
}

void TProtocoloTOP::Enviar_Baliza(TEventoGPSMonitor& monitor, const TBaliza& w, TPuertoCom& puerto) {
  TPuntoGrados g;
  if (!w.posicion.A_Grados(g, -1)) throw_TErrorPr(true, "errutm", "");
  DString r;
  // In TPuntoGrados x is the longitude and y the latitude, while the packet wants the latitude
  // first.
  Envia_Con_Reintentos(monitor, puerto, Paquete_Baliza(w.Nombre(), g.y, g.x, w.posicion.altura), r);
  if (!Es_OK(r))
    Error_Datos("Error en la recepción 0x1B al enviar balizas.", r.c_str(), true);
}

void TProtocoloTOP::Enviar_Balizas(TEventoGPSMonitor& monitor, TBalizasBase& balizas, TPuertoCom& puerto) {
  monitor.Start(balizas.Numero());
  for (int i = 0; i < balizas.Numero(); i++) {
    // Indexes may have gaps; an empty one is passed over before it is dereferenced.
    if (!balizas.balizas.Existe(i)) continue;
    Enviar_Baliza(monitor, balizas[i], puerto);
    // A cancel seen here, between two acknowledged waypoints, ends quietly. One seen while an
    // answer is awaited throws from Envia_Con_Reintentos instead.
    if (monitor.Cancelado()) return;
    monitor.Progress2(2, -1);
  }
}

void TProtocoloTOP::Enviar_Ruta(TEventoGPSMonitor& monitor, TRuta& ruta, TPuertoCom& puerto) {
  DString r;
  // The header must be acknowledged before the waypoints follow; they then go as ordinary waypoint
  // packets, each with its own acknowledgement.
  Envia_Con_Reintentos(monitor, puerto, Cabecera_Ruta(ruta.Numero()), r);
  if (!Es_OK(r))
    Error_Datos("Error en la recepción de OK al enviar ruta.", r.c_str(), true);
  Enviar_Balizas(monitor, ruta, puerto);
}

// True when w is filled and the packet acknowledged. sigue_esperando goes in as "wait for the
// first byte without limit" and comes back true when the bytes held no packet start. cancelado is
// set when the sender falls silent inside a packet, which ends the loop of Bajar_Balizas.
bool TProtocoloTOP::Bajar_Baliza(TBaliza& w, TPuertoCom& puerto, bool& cancelado, bool& sigue_esperando,
                                 const TEventoGPSMonitor* monitor) {
  // A packet is read up to its last coordinate byte, 27.
  const size_t LONGITUD = 28;
  // Both the caller's flag and the monitor can stop the wait; the monitor may be null.
  auto cancela = [&] { return cancelado || (monitor && monitor->Cancelado()); };
  TLectorCrudo l(puerto);
  while (l.bytes.empty()) {
    if (cancela()) return false;
    if (!l.Lee(4, 30, timeout_rx) && !sigue_esperando) return false;
  }
  // Once something has come the packet has to go on: two silent tries give it up. The limit of ten
  // reads stops a sender that dribbles a few bytes at a time.
  for (int lecturas = 0; l.bytes.size() < LONGITUD && lecturas < 10; lecturas++) {
    if (!l.Lee(2, 30, timeout_rx)) {
      cancelado = true;
      return false;
    }
  }
  if (l.bytes.size() < LONGITUD) Error_Datos("Mensaje de balizas corto", l.bytes, true);
  const int inicio = memnstr(l.bytes.data(), (int)l.bytes.size(), "@@WP", 4);
  if (inicio < 0) {
    sigue_esperando = true;
    return false;
  }
  // Stray bytes before "@@WP" are dropped so that the offsets below count from the packet start.
  // That can leave fewer than 28 bytes, so the missing ones are read next.
  l.bytes.erase(0, (size_t)inicio);
  for (int lecturas = 0; l.bytes.size() < LONGITUD && lecturas < 2; lecturas++) {
    if (!l.Lee(2, 30, timeout_rx)) {
      cancelado = true;
      return false;
    }
  }
  if (l.bytes.size() < LONGITUD) Error_Datos("Mensaje de balizas corto (2)", l.bytes, true);
  const unsigned char* b = (const unsigned char*)l.bytes.data();
  if (std::memcmp(b + 1, "@WP", 3) != 0) Error_Datos("Mensaje de balizas erroneo, no empieza por @@WP", l.bytes, true);
  auto coord = [&](int k) {
    // The reverse of Paquete_Baliza: C8 4A FC makes FC4AC8, whose bit 23 is set, so 1000000 hex is
    // taken off and -243000 / 6000 gives -40.5 degrees.
    int v = b[k] | (b[k + 1] << 8) | (b[k + 2] << 16);
    if (v & 0x800000) v -= 0x1000000;
    return v / 6000.0;
  };
  const double lat = coord(22), lon = coord(25);
  std::string nombre((const char*)b + 7, 11);
  while (!nombre.empty() && nombre.back() == ' ') nombre.pop_back();
  const size_t x = nombre.find('X');
  if (std::fabs(lat) > 90 || (x != std::string::npos && x > 0))
    Error_Datos("Wrong coordinates received. y>90 ! ", l.bytes, true);
  w.SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
  w.posicion = TPuntoGrados(lon, lat, (float)((b[5] << 8) | b[6]));
  // Emptied before the acknowledgement goes out: this drops the tail of the packet, which is not
  // read above, while doing it afterwards could swallow the start of the next packet.
  l.Vacia();
  // The check byte follows the rule of the other packets, an XOR of what stands after "@@"; for
  // "OK" it is 4.
  const std::string ok = std::string("@@OK") + (char)('O' ^ 'K') + "\r\n";
  puerto.transmit(ok.data(), (int)ok.size(), false);
  return true;
}

void TProtocoloTOP::Bajar_Balizas(TEventoGPSMonitor& monitor, TBalizas& balizas, TPuertoCom& puerto) {
  bool cancelado = false;
  int recibidas = 0;
  while (!cancelado && !monitor.Cancelado()) {
    TBaliza* w = new TBaliza(&balizas);
    // Set anew for each waypoint, so that a pause of the instrument does not end the download. It
    // ends when the user cancels or a packet breaks off halfway.
    bool espera = true;
    // A waypoint the list already holds has been acknowledged by now, so the instrument goes on to
    // the next; here it is just thrown away.
    if (!Bajar_Baliza(*w, puerto, cancelado, espera, &monitor) || balizas.Contiene(*w)) {
      delete w;
      continue;
    }
    balizas.Anyade(*w, -1, true);
    recibidas++;
    monitor.Progress2(2, balizas.Numero());
    if (monitor.sink) monitor.sink->Post_Message(5674, 0, 0);
  }
  // Cancelling is the usual way to finish, so it counts as an error only when nothing was
  // received; otherwise the waypoints stay.
  if (!recibidas && monitor.Cancelado()) Error_Cancelado();
}

void TProtocoloTOP::Bajar_Rutas(TEventoGPSMonitor& monitor, VectorP<TRuta>& rutas, TPuertoCom& puerto) {
  TLectorCrudo l(puerto);
  // The header is bytes, not a line: its count may be a CR or a zero.
  while (l.bytes.size() < 6) {
    if (monitor.Cancelado()) return;
    // Silence before the first byte is waited out until a cancel; silence after some bytes ends
    // the read and leaves the length test to decide.
    if (!l.Lee(8, 8, timeout_rx) && !l.bytes.empty()) break;
  }
  // Five bytes are the least that hold the count, which is at index 4.
  if (l.bytes.size() <= 4) Error_Datos("Short route message", l.bytes, true);
  if (l.bytes.compare(0, 4, "@@RT") != 0) Error_Datos("Wrong route message, not starting with @@RT", l.bytes, true);
  const int n = (unsigned char)l.bytes[4];
  // Drops the rest of the header and anything else that has come in before the header is
  // acknowledged.
  l.Vacia();
  Espera(50);
  const std::string ok = std::string("@@OK") + (char)('O' ^ 'K') + "\r\n";
  puerto.transmit(ok.data(), (int)ok.size(), false);
  TLectorCrudo::Vacia_Entrada(puerto);
  Espera(100);
  TLectorCrudo::Vacia_Entrada(puerto);
  for (int i = 0; i < n; i++) {
    TBaliza w;
    // With espera false a silent waypoint is given up after four time-outs. Its turn is used up
    // all the same, so the loop always ends after n turns and the route may hold fewer than n
    // waypoints.
    bool cancelado = false, espera = false;
    if (Bajar_Baliza(w, puerto, cancelado, espera, &monitor)) {
      // Everything goes into the first route of the list. It is made when the first waypoint
      // arrives, so a transfer without any leaves the list as it was.
      if (!rutas.Numero()) rutas.Anyade(*new TRuta(nullptr));
      TRuta& r = rutas[0];
      TBaliza* nueva = new TBaliza(&r);
      *nueva = w;
      r.Anyade(*nueva);
      monitor.Progress2(2, r.Numero());
      if (monitor.sink) monitor.sink->Post_Message(5674, 0, 0);
    }
    if (monitor.Cancelado()) Error_Cancelado();
  }
}

// ---------------------------------------------------------------- track records

DString TProtocoloTOP::Lee_Registro(TPuertoCom& puerto, bool error_si_silencio, int intentos, bool& llego) {
  DString linea;
  int fin = -1;
  TErrorPr e;
  llego = Obten__rx(puerto, linea, fin, e, error_si_silencio, intentos, 0);
  if (!llego) throw_TErrorPr(e);
  std::string s;
  // With lines cut at CR, the LF of a CR LF pair heads the next record. Left in, it would shift
  // the columns and change the length by which Bajar_Track tells records apart.
  for (const char* c = linea.c_str(); *c; c++)
    if (*c != '\n') s += *c;
  // From here llego means that there is content: a line with nothing but LF counts as no record.
  llego = !s.empty();
  return DString(s.c_str());
}

void TProtocoloTOP::Pon_Datos_GPS(TVolGPS& t, const DString& version, int serie) {
  DString v = "Ver:";
  v << version;
  char s[16];
  std::snprintf(s, sizeof s, "%d", serie);
  t.Set_Datos_GPS(nombre.c_str(), v.c_str(), s, "", codigo.c_str());
}

// Reads by fixed columns without a length test of its own: Bajar_Track passes records of 78 or 79
// characters. Both times are left as the instrument gives them; the caller adds the time
// difference.
void TProtocoloTOP::Lee_Header(const DString& r, TCabeceraTOP& c) {
  c.serie = Hex(r, 5, 4);
  c.version = Campo(r, 9, 2).c_str();
  // The mask undoes the sign of a two-digit field: flight "C8" would read as -56 and becomes 200.
  c.num_vuelo = Hex(r, 13, 2) & 0xFF;
  const int anyo = Anyo(Dec(r, 15, 2)), mes = Dec(r, 17, 2), dia = Dec(r, 19, 2);
  c.inicio = Segundos_Locales(anyo, mes, dia, Dec(r, 21, 2), Dec(r, 23, 2), 0);
  c.fin = Segundos_Locales(anyo, mes, dia, Dec(r, 25, 2), Dec(r, 27, 2), 0);
  // A flight over midnight ends on the next day: the progress count is never negative.
  if (c.fin < c.inicio) c.fin += 86400;
  c.datum = Hex_Sin_Signo(r, 29, 2);
  std::string sitio = Campo(r, 31, 12);
  const size_t corte = sitio.find(".0");
  if (corte != std::string::npos && corte > 0) sitio.erase(corte);
  c.sitio = sitio.c_str();
  c.altura_max = Hex(r, 54, 4);
  const std::string vmax = Campo(r, 66, 2), vmin = Campo(r, 68, 2);
  // Two hex digits without sign, in tenths: "2D" is 45, so 4.5.
  c.vario_max = (StrHex_Int(vmax[0]) * 16 + StrHex_Int(vmax[1])) / 10.0;
  c.vario_min = (StrHex_Int(vmin[0]) * 16 + StrHex_Int(vmin[1])) / 10.0;
}

void TProtocoloTOP::Lee_Time_Wind(const DString& r, int& segundos_dia, float& viento_ms, int& viento_dir) {
  // The time of day in six digits: anything else is a damaged record, not a time.
  for (int i = 0; i < 6; i++)
    if (r.c_str()[i] < '0' || r.c_str()[i] > '9') Error_Datos("Registro de hora erroneo", r.c_str(), true);
  const int h = Dec(r, 0, 2), m = Dec(r, 2, 2), s = Dec(r, 4, 2);
  if (h > 23 || m > 59 || s > 59) Error_Datos("Registro de hora erroneo", r.c_str(), true);
  segundos_dia = h * 3600 + m * 60 + s;
  // Half km/h turned into m/s: "14" is 20, so 10 km/h or about 2.78 m/s. The direction comes in
  // steps of two degrees: "5A" is 90, so 180 degrees.
  viento_ms = (float)(Hex_Sin_Signo(r, 6, 2) * 0.5 / 3.6);
  viento_dir = Hex_Sin_Signo(r, 8, 2) * 2;
}

void TProtocoloTOP::Lee_Flight_Data(const DString& r, TPuntVol& p, int datum) {
  // The record has latitude before longitude and the constructor takes them the other way round.
  // Both are signed 1/6000 degrees: "03B538" is 243000, so 40.5.
  TPuntoGrados g(Hex(r, 6, 6) / 6000.0, Hex(r, 0, 6) / 6000.0);
  DString e;
  if (!Transforma_Grados_Datum(g, datum, -1, e)) throw_TErrorPr(true, e.c_str(), "");
  const float altura = (float)Hex(r, 12, 4);
  // Set after the datum change, so the instrument's altitude goes into the point as received,
  // whatever the transformation did to that field.
  g.altura = altura;
  p.coord = g;
  p.SetAltura(altura);
  p.SetAlturaGPS(altura);
  const double vario = Hex_Sin_Signo(r, 16, 2) / 10.0;
  // The vertical speed comes as a magnitude in tenths; its direction is bit 1 of the last digit
  // used, at column 29. "19" gives 2.5 when that digit is 2 and -2.5 when it is 0.
  const bool sube = (StrHex_Int(r.c_str()[29]) & 2) != 0;
  p.vario = (float)(sube ? vario : -vario);
  p.velocidad_aire = (float)(Hex_Sin_Signo(r, 18, 2) * 0.5 / 3.6);
  const int gs = Hex_Sin_Signo(r, 20, 2);
  // Two scales in one byte: up to 127 in half km/h, above that in whole ones. 127 is 63.5 km/h,
  // 128 is 65 and 255 is 192, then all go to m/s.
  p.velocidad = (float)((gs <= 127 ? gs * 0.5 : gs - 63) / 3.6);
  const int v = Hex_Sin_Signo(r, 24, 3);
  p.flags_punt.rumbo = (uint8_t)(v & 0xFF);
  p.temperatura = (float)(v / 10.0 + 273.15);  // the instrument gives tenths of a degree C
}

// The length of a record tells its kind: 78 or 79 the header, 15 time and wind, 31 a point, 5 the
// end. The header has to come before any time or point, as it sets the datum and the start time
// they rest on.
void TProtocoloTOP::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool,
                                int) {
  if (!tracks.Numero()) tracks.Anyade(*new TVolGPS(nullptr));
  TVolGPS& t = tracks[0];
  int datum = -1;
  double actual = 0;  // UTC seconds of the next point
  for (bool primero = true;; primero = false) {
    bool llego = false;
    DString r = Lee_Registro(puerto, true, 8, llego);
    const int n = r.strlen();
    if (n == 0) {
      throw_TErrorPr(true, Comm(24).c_str(), r.c_str());
    } else if (n == 5) {
      // The five-character record closes the transfer and is the one way out of the loop without
      // an error.
      break;
    } else if (n == 78 || n == 79) {
      if (!primero) Error_Datos(" Header recibido no en primer lugar", r.c_str(), true);
      TCabeceraTOP c;
      Lee_Header(r, c);
      t.Set_Hora_Local(Diferencia_Local());
      datum = Datums.Datum_Top_a_QRB(c.datum);
      if (datum < 0) {
        char d[16];
        std::snprintf(d, sizeof d, "%d", c.datum);
        throw_TErrorPr(true, "Datum No reconocido por Varnoxis", d);
      }
      // The instrument's local times become UTC by adding the track's difference, so
      // Set_Hora_Local has to come first.
      const double dif = t.dif_hora_local.segs;
      c.inicio += dif;
      c.fin += dif;
      {
        // The inner braces release the track before the next read from the port, which may wait
        // for long.
        TThreadBlockElem bloqueo(t, true, "Bajar_Track TOP");
        t.despegue = c.sitio;
        t.altura_max_guardada = c.altura_max;
        t.vario_max_guardado = (float)c.vario_max;
        t.vario_min_guardado = (float)c.vario_min;
        t.num_vuelo_libro = c.num_vuelo;
        Pon_Datos_GPS(t, c.version, c.serie);
      }
      actual = c.inicio;
      // Points come one per second, so the length in seconds foretells their number, with a tenth
      // to spare: an hour gives 3960.
      monitor.Start((int)(1.1 * (c.fin - c.inicio)));
    } else if (n == 15) {
      if (primero) Error_Datos("Paquete de hora & viento recibido el primero", r.c_str(), true);
      int segundos = 0, dir = 0;
      float viento = 0;
      Lee_Time_Wind(r, segundos, viento, dir);
      actual = std::floor(actual / 86400) * 86400 + segundos + t.dif_hora_local.segs;
      TThreadBlockElem bloqueo(t, true, "Bajar_Track TOP");
      const int np = t.puntos.Numero();
      // Wind records carry no position, so the wind goes to the last point received; without
      // points it is dropped.
      if (np > 0) {
        t.puntos[np - 1].viento_vel = viento;
        t.puntos[np - 1].viento_dir = dir;
      }
      // Points are timed by counting, which may run ahead of the instrument's clock. The last six
      // at most are pulled back so that time does not run backwards: with points at 104 and 105
      // and a clock of 103, both become 103.
      for (int i = np - 1; i >= 0 && i >= np - 6; i--)
        if (t.puntos[i].tiempo.segs > actual) t.puntos[i].tiempo.segs = actual;
    } else if (n == 31) {
      if (primero) Error_Datos("Paquete de posición recibido el primero", r.c_str(), true);
      TPuntVol p;
      Lee_Flight_Data(r, p, datum);
      p.tiempo.segs = actual;
      // A point record has no time of its own: each counts one second until the next time record
      // sets the clock.
      actual += 1;
      t.Anyade_Punt(*new TPuntVol(p), false, false);  // the track owns what it is given
      const int np = t.NumeroPuntos();
      if (np % 20 == 0) monitor.Progress2(np <= 180 ? 0 : 3, np);
    } else {
      DString m = Comm(59);
      m << "\r\n Data: " << n;
      throw_TErrorPr(true, m.c_str(), r.c_str());
    }
    // Points already added stay in the track, but the closing steps below are not reached.
    if (monitor.Cancelado()) Error_Cancelado();
  }
  t.CamposExtra().Lee_CampoI_IGC(CAMPOS_I_TOP, nullptr);
  t.Recalculate(true, false);
}

// ---------------------------------------------------------------- compact records

TProtocoloTOP_Rapido::TProtocoloTOP_Rapido(const char* nombre_, char inicio, int timeout_ms, const char* codigo_,
                                           bool version4_)
    : TProtocoloTOP(nombre_, inicio, timeout_ms, codigo_), version4(version4_) {
  Pon_Capacidades(CAP_BAJAR_TRACK | CAP_ENVIAR_BALIZAS | CAP_BAJAR_BALIZAS | CAP_ENVIAR_RUTAS | CAP_BAJAR_RUTAS);
}

void TProtocoloTOP_Rapido::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  for (int b : {19200, 57600, 115200}) v.Anyade(b, -1);
  defecto = 19200;
}

bool TProtocoloTOP_Rapido::Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) {
  if (orden == ORDEN_BAJAR_TRACKS || orden == ORDEN_BAJAR_TRACKS2) {
    texto = Comm(34);
    texto << Comm(40);
    return true;
  }
  return TProtocoloTOP::Mensaje_Comanda(puerto, orden, texto);
}

void TProtocoloTOP_Rapido::Lee_Header(const DString& r, TCabeceraRapida& c) {
  const int n = r.strlen();
  if (n != 33 && n != 38 && n != 39) {
    DString m = Comm(59);
    m << "\r\n Len: " << n << "\r\n Data: " << r;
    throw_TErrorPr(true, m.c_str(), r.c_str());
  }
  if (std::strncmp(r.c_str(), "@tn", 3) != 0 && std::strncmp(r.c_str(), "@xc", 3) != 0)
    throw_TErrorPr(true, "Error en el inicio del header", r.c_str());
  // The second character tells the two accepted starts apart: "@xc" headers give UTC, "@tn"
  // headers local time, which Bajar_Track then shifts.
  c.utc = r.c_str()[1] == 'x';
  c.version = Campo(r, 3, version4 ? 4 : 3).c_str();
  c.serie = Hex(r, 6, 4);
  c.inicio = Segundos_Locales(Anyo(Dec(r, 12, 2)), Dec(r, 14, 2), Dec(r, 16, 2), Dec(r, 18, 2), Dec(r, 20, 2),
                              Dec(r, 22, 2));
  c.datum = Hex_Sin_Signo(r, 24, 2);
  c.puntos = Hex_Sin_Signo(r, 26, 4);  // a count is never negative
}

// Two layouts, told apart by length. Above 25 characters the record has its own time and finer
// coordinates; from 23 to 25 it has neither, and segundos comes back as -1 to say so.
void TProtocoloTOP_Rapido::Lee_Punto_Track(const DString& r, TPuntVol& p, int datum, int& segundos) {
  const int n = r.strlen();
  if (n < 23) throw_TErrorPr(true, "Error en la longitud del paquete", r.c_str());
  TPuntoGrados g;
  float altura;
  if (n > 25) {
    // Seconds since the start in the header, without sign: "0E10" is 3600, one hour into the
    // flight.
    segundos = Hex_Sin_Signo(r, 4, 4);
    // This layout counts 1/24000 degree, four times finer than the short one: "0ED4E0" is 972000,
    // so 40.5 degrees.
    g = TPuntoGrados(Hex(r, 16, 6) / 24000.0, Hex(r, 10, 6) / 24000.0);
    altura = (float)Hex(r, 22, 4);
  } else {
    segundos = -1;
    g = TPuntoGrados(Hex(r, 10, 6) / 6000.0, Hex(r, 4, 6) / 6000.0);
    altura = (float)Hex(r, 16, 4);
  }
  DString e;
  if (!Transforma_Grados_Datum(g, datum, -1, e)) throw_TErrorPr(true, e.c_str(), "");
  g.altura = altura;
  p.coord = g;
  p.SetAltura(altura);
  p.SetAlturaGPS(altura);
}

// Unlike the base class, this trusts the count in the header: one header, then that many points,
// with no end record awaited.
void TProtocoloTOP_Rapido::Bajar_Track(TEventoGPSMonitor& monitor, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                       bool, int) {
  if (!tracks.Numero()) tracks.Anyade(*new TVolGPS(nullptr));
  TVolGPS& t = tracks[0];
  bool llego = false;
  DString h = Lee_Registro(puerto, true, 8, llego);
  TCabeceraRapida c;
  Lee_Header(h, c);
  t.Set_Hora_Local(Diferencia_Local());
  if (!c.utc) c.inicio += t.dif_hora_local.segs;
  const int datum = Datums.Datum_Top_a_QRB(c.datum);
  if (datum < 0) {
    DString m = Texto_Idioma("DirizAVE", 56);
    m << " " << c.datum;
    throw_TErrorPr(true, m.c_str(), m.c_str());
  }
  {
    TThreadBlockElem bloqueo(t, true, "Bajar_Track TOP");
    Pon_Datos_GPS(t, c.version, c.serie);
  }
  monitor.Start(c.puntos);
  double actual = c.inicio;
  for (int i = 0; i < c.puntos && !monitor.Cancelado(); i++) {
    // Silence is not made an error here, since the test on llego decides whether enough points
    // have come.
    DString r = Lee_Registro(puerto, false, 8, llego);
    if (!llego) {
      // Up to ten missing points at the end are accepted: of 200, a stop after 190 keeps the track
      // and a stop after 189 is an error.
      if (i < c.puntos - 10) Error_Datos(" Se han dejado de recibir paquetes");
      break;
    }
    TPuntVol p;
    int segundos = -1;
    Lee_Punto_Track(r, p, datum, segundos);
    if (segundos < 0) {
      p.tiempo.segs = actual;
      // Records without a time are ten seconds apart, counted from the start in the header. Timed
      // ones use their own offset and leave this counter alone.
      actual += 10;
    } else {
      p.tiempo.segs = c.inicio + segundos;
    }
    t.Anyade_Punt(*new TPuntVol(p), false, false);  // the track owns what it is given
    if (i % 5 == 0) monitor.Progress2(2, i);
  }
  // The loop also ends on a cancel, so it is told from a normal end here, before the track is
  // recalculated.
  if (monitor.Cancelado()) Error_Cancelado();
  t.Recalculate(true, false);
}

TProtocoloAircotec_XC_MXP::TProtocoloAircotec_XC_MXP(const char* nombre_, char inicio, int timeout_ms,
                                                     const char* codigo_, bool version4_)
    : TProtocoloTOP_Rapido(nombre_, inicio, timeout_ms, codigo_, version4_) {
  Pon_Capacidades(CAP_BAJAR_TRACK | CAP_ENVIAR_BALIZAS | CAP_BAJAR_BALIZAS | CAP_ENVIAR_RUTAS | CAP_BAJAR_RUTAS);
}

void TProtocoloAircotec_XC_MXP::Obten_Velocidades(Vector<int>& v, int& defecto, DString&) {
  v.Anyade(19200, -1);
  v.Anyade(57600, -1);
  defecto = 19200;
}

bool TProtocoloAircotec_XC_MXP::Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) {
  // Returns true with texto untouched: track downloads add no instruction of their own, and the
  // other orders use the texts of TProtocoloTOP.
  if (orden == ORDEN_BAJAR_TRACKS || orden == ORDEN_BAJAR_TRACKS2) return true;
  return TProtocoloTOP::Mensaje_Comanda(puerto, orden, texto);
}
