// Reading the MLR binary packets and decoding their records.
#include "Protocolos_GPS/mlr_paquetes.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// Gives an empty text while no language is loaded, so an error can still be raised then.
const char* Texto_Comm(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

// 1980-01-06 00:00:00 UTC, the start of GPS time, in seconds since 1970.
constexpr double InicioTiempoGPS = 315964800.0;

uint8_t Byte(const unsigned char* d, int i) { return d[i]; }
// The bytes are joined as unsigned, since shifting a byte of 0x80 or more into the sign bit of an
// int is not portable. The final cast brings the sign back: FF FF FF FE gives -2.
int32_t Be32(const unsigned char* d, int i) {
  return (int32_t)((uint32_t)d[i] << 24 | (uint32_t)d[i + 1] << 16 | (uint32_t)d[i + 2] << 8 | d[i + 3]);
}
int16_t Be16(const unsigned char* d, int i) { return (int16_t)((uint16_t)d[i] << 8 | d[i + 1]); }

// A port as a packet source. A link that fails ends the transfer: waiting on would spin.
class TFuentePuerto : public TFuenteBytesMLR {
 public:
  // Keeps only a reference, so the port must outlive the source.
  explicit TFuentePuerto(TPuertoCom& p) : puerto(p) {}
  int Lee(char* buf, int n, int timeout_ms) override {
    // A failed link becomes a non-recoverable TErrorPr, the one error type the packet readers
    // throw. Returning 0 instead would look like silence, and TPaqueteMLR::Lee would keep asking.
    try {
      DString out;
      int r = puerto.recibe(timeout_ms, out, n, true);
      if (r > 0) std::memcpy(buf, out.c_str(), (size_t)r);
      return r;
    } catch (const TXErrorRScom& e) {
      DString t;
      e.GetString(t);
      throw_TErrorPr(false, t.c_str(), "");
    }
  }
  TPuertoCom& puerto;
};

// Up to n bytes within espera_ms: a block may arrive in several pieces. The count.
int Lee_Bytes(TFuenteBytesMLR& f, char* out, int n, int espera_ms) {
  // The deadline is fixed once for the whole block. With 3000 ms, a first piece that takes 2000 ms
  // leaves 1000 ms for the rest.
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(espera_ms);
  int r = 0;
  while (r < n) {
    int queda = (int)std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
    if (queda <= 0) break;
    int k = f.Lee(out + r, n - r, queda);
    if (k <= 0) break;
    r += k;
  }
  return r;
}

[[noreturn]] void Error_Palabra(const char* codigo, const char* bytes, int n) {
  std::string d(codigo);
  d += ' ';
  // Zero bytes become blanks, because the text is handed on as a C string and would end at the
  // first zero.
  for (int i = 0; i < n; i++) d += bytes[i] ? bytes[i] : ' ';
  throw_TErrorPr(true, Texto_Comm(1), d.c_str());
}

}  // namespace

DString Hex_MLR(const char* bytes, int n) {
  DString t;
  for (int i = 0; i < n; i++) {
    char b[4];
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", (unsigned)(unsigned char)bytes[i]);
    t << b;
  }
  return t;
}

// ------------------------------------------------------------------------------ records

TDatoMLR::TDatoMLR(int tam_, int indice, const char* bloque) : datos(new unsigned char[tam_ > 0 ? tam_ : 1]), tam(tam_) {
  // Record 2 of a track packet starts at byte 2 * 18 = 36. The caller must make sure that bloque
  // holds the record whole, as no length is checked here.
  if (tam > 0) std::memcpy(datos, bloque + (size_t)indice * (size_t)tam, (size_t)tam);
}

TDatoMLR::~TDatoMLR() { delete[] datos; }

void TDatoMLR::Lee_Posicion(TPuntoCoord& p, int32_t lat, int32_t lon, const unsigned char* a) {
  // The full 32-bit range is one turn, so 0x40000000 is 90 degrees and negative values are south
  // or west.
  const double k = 360.0 / 4294967296.0;
  p = TPuntoGrados(lon * k, lat * k, 0.0f);
  p.Convierte_Datum(0, -1);
  // The 24-bit altitude is signed, so its sign is extended by hand: FF FF 9C is 16777116, less
  // 16777216 is -100, or -10.0 m. It is stored after the datum conversion, which therefore cannot
  // alter the logged height.
  int32_t v = (int32_t)((uint32_t)a[0] << 16 | (uint32_t)a[1] << 8 | a[2]);
  if (v & 0x800000) v -= 0x1000000;
  p.altura = (float)(v / 10.0);
}

// The record's 18 bytes are the number at 0, time at 2, latitude at 6, longitude at 10, altitude
// at 14 and flags at 17. The time counts seconds from the start of GPS time and is moved to the
// 1970 base, with no leap-second correction.
void TDatoMLR::Lee_Punto_Track(TPuntVol& punto, int& numero, bool barometrica) const {
  numero = Be16(datos, 0);
  punto.tiempo = InicioTiempoGPS + Be32(datos, 2);
  Lee_Posicion(punto.coord, Be32(datos, 6), Be32(datos, 10), datos + 14);
  const float altura = punto.coord.altura;
  if (barometrica)
    punto.SetAlturaBaro(altura);
  else
    punto.SetAlturaGPS(altura);
  // A low half of zero joins the point to the track, and the high half goes to bits 8 to 11 of the
  // point's flags. So 0x30 sets UNIDO and 0x0300, while 0x21 clears UNIDO and sets 0x0200. The
  // other low flags of the point are kept.
  const uint8_t f = Byte(datos, 17);
  uint16_t bajo = (uint16_t)(punto.flags_punt.flags & 0xFF);
  if ((f & 0x0F) == 0)
    bajo |= TFlagsPunt::UNIDO;
  else
    bajo &= (uint16_t)~TFlagsPunt::UNIDO;
  punto.flags_punt.flags = (uint16_t)((f >> 4) << 8 | bajo);
}

void TDatoMLR::Lee_Baliza(TBaliza& w) const {
  std::string n;
  // The name ends at a zero byte or after six characters, and 0x19 stands for a blank.
  for (int i = 0; i < 6 && datos[i]; i++) n += datos[i] == 0x19 ? ' ' : (char)datos[i];
  DString nombre(n.c_str());
  nombre.Saca_Espacios_AntesDespues();
  w.SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
  Lee_Posicion(w.posicion, Be32(datos, 10), Be32(datos, 14), datos + 18);
}

// ------------------------------------------------------------------------------ packets

bool TPaqueteMLR::Cancelado(const bool& cancelado) const {
  return cancelado || (monitor && monitor->Cancelado());
}

DString TPaqueteMLR::StrInfo() const {
  DString t("npaq=");
  t << npaq << " TX=";
  t.Anyade(&TX, 1);
  t << " tipoMsg=" << tipoMsg << " numdatos=" << numdatos();
  return t;
}

void TPaqueteMLR::Lee(TPuertoCom& puerto, bool& cancelado, bool resincroniza) {
  TFuentePuerto f(puerto);
  Lee(f, cancelado, resincroniza);
}

void TPaqueteMLR::Lee(TFuenteBytesMLR& f, bool& cancelado, bool resincroniza) {
  // Cleared first, so a read that throws cannot leave the type of the previous packet behind.
  tipoMsg = 0;
  char cab[6];
  for (;;) {
    if (Cancelado(cancelado)) throw_TErrorPr(false, Texto_Comm(8), "");
    // Fewer than six bytes in espera_ms count as silence and the loop starts again, which is also
    // when a cancel is noticed.
    int n = Lee_Bytes(f, cab, 6, espera_ms);
    if (n == 6 && (unsigned char)cab[0] != Sincronismo) {
      if (!resincroniza) throw_TErrorPr(true, "Error MLR-1", Hex_MLR(cab, 6).c_str());
      // Realigns on a sync byte inside the six. For 41 42 8B 01 54 01, p is 2: four bytes move to
      // the front and two more are read to complete the header. With no sync byte among them, the
      // next six are tried.
      const void* s = std::memchr(cab + 1, (char)Sincronismo, 5);
      if (s) {
        const int p = (int)((const char*)s - cab);
        std::memmove(cab, cab + p, (size_t)(6 - p));
        if (Lee_Bytes(f, cab + 6 - p, p, espera_ms) < p) throw_TErrorPr(true, "Error MLR-2", Hex_MLR(cab, 6 - p).c_str());
      }
    }
    if (n == 6 && (unsigned char)cab[0] == Sincronismo && (cab[2] == 'T' || cab[2] == 'W' || cab[2] == 'R')) break;
  }
  if (Cancelado(cancelado)) throw_TErrorPr(false, Texto_Comm(8), "");
  npaq = (signed char)cab[1];
  TX = cab[2];
  version = (uint8_t)cab[3];
  if (version != 1 && version != 2) throw_TErrorPr(true, "Error MLR-4", Hex_MLR(cab, 6).c_str());
  // Byte 4 tells the kinds apart: a letter begins a word, while a data packet has zero there and
  // its record count in byte 5.
  if (cab[4] == 'D' && cab[5] == 'E') {
    Lee_Palabra(f, cab + 4, "DEBUT");
    tipoMsg = INICIO;
  } else if (cab[4] == 'F') {
    Lee_Palabra(f, cab + 4, "FIN");
    tipoMsg = FIN;
  } else if (TX == 'T' || TX == 'W') {
    if (cab[4] != 0) throw_TErrorPr(true, "Error MLR-5", Hex_MLR(cab, 6).c_str());
    Lee_Datos(f, cab + 4);
    tipoMsg = DATOS;
  }
}

void TPaqueteMLR::Lee_Inicio(TPuertoCom& puerto, char tipo, bool& cancelado) {
  TFuentePuerto f(puerto);
  Lee_Inicio(f, tipo, cancelado);
}

void TPaqueteMLR::Lee_Inicio(TFuenteBytesMLR& f, char tipo, bool& cancelado) {
  for (bool primero = true;; primero = false) {
    if (Cancelado(cancelado)) throw_TErrorPr(false, Texto_Comm(8), "");
    // Only the first read may hunt for a sync byte, as it can begin in the middle of other output.
    // Packets after it must follow one another exactly, or the read throws.
    Lee(f, cancelado, primero);
    if (tipoMsg == INICIO && TX == tipo) break;
  }
  // What follows the start packet carries nothing the transfer uses.
  char resto[12];
  Lee_Bytes(f, resto, tipo == 'R' ? 12 : 4, espera_ms);
}

void TPaqueteMLR::Lee_Datos(TFuenteBytesMLR& f, const char* cab45) {
  // The count byte is unsigned: a full packet of 128 or more records is no negative count.
  const int cuantos = (uint8_t)cab45[1];
  // The record size depends on TX, so the header must be parsed before this. A track packet with
  // count byte 0xC8 has 200 records and needs 200 * 18 + 4 = 3604 bytes.
  const int tam = Calcula_Longitud_Paquete();
  const int total = cuantos * tam + 4;
  std::string bloque((size_t)total, '\0');
  const int n = Lee_Bytes(f, &bloque[0], total, espera_ms);
  if (n < total) throw_TErrorPr(true, "Error MLR-10", Hex_MLR(bloque.data(), n).c_str());
  // The old records go only once the new block has arrived whole. Each new record copies its
  // bytes, so bloque can be dropped on return.
  datos.Vacia(true);
  for (int i = 0; i < cuantos; i++) datos.Anyade(*new TDatoMLR(tam, i, bloque.data()));
}

void TPaqueteMLR::Lee_Palabra(TFuenteBytesMLR& f, const char* dos, const char* palabra) {
  if (!dos[0] || !dos[1]) Error_Palabra("error MLR-6", dos, 2);
  if (dos[1] != palabra[1]) Error_Palabra("error MLR-7", dos, 2);
  // Two letters came with the header, leaving three to read for DEBUT and one for FIN. A longer
  // word must still fit b, which holds eight.
  const int resto = (int)std::strlen(palabra) - 2;
  char b[8];
  const int n = Lee_Bytes(f, b, resto, espera_ms);
  if (n < resto) Error_Palabra("error MLR-8", b, n);
  if (std::memcmp(b, palabra + 2, (size_t)resto) != 0) Error_Palabra("error MLR-9", b, n);
}
