/*
 * Turns packets into byte-stuffed serial frames and back, and runs the exchanges with the device
 * over a port. On the way out Genera_Str builds the frame, Expande_10 doubles its inner DLEs and
 * Transmite sends it. On the way in Lee supplies bytes, Completa gathers them until
 * String_Completo finds the frame whole, Elimina_10 undoes the doubling and Rellena_Rx checks the
 * result before taking it. Surplus bytes wait in the port's pendientes_garmin, which Lee empties
 * before it touches the link, so a send that flushes must clear them as well.
 */
#include "Protocolos_GPS/garmin/garmin_paquetes.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// Without a language table, or with an empty entry, the caller still gets a visible placeholder,
// so an error text is not blank.
const char* Texto(int n) {
  const char* t = PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : nullptr;
  return t && *t ? t : "_???_";
}

const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

[[noreturn]] void Falla(const char* texto, const uint8_t* bytes, int n) {
  throw_TErrorPr(true, texto, THexDump(bytes, n).c_str());
}

// The link's own failure as a protocol error that ends the operation.
TErrorPr Error_Enlace(const TXErrorRScom& e) {
  DString t;
  e.GetString(t);
  return TErrorPr(false, t.c_str(), "");
}

// Length of the stuffed frame that starts bytes when its DLE ETX is among them, else -1.
int Fin_Trama(const uint8_t* bytes, int n) {
  // The search starts at 1 because byte 0 is the frame's own opening DLE. A DLE in the last place
  // is left undecided, since its partner has yet to arrive.
  for (int i = 1; i + 1 < n; i++) {
    if (bytes[i] != GARMIN_DLE) continue;
    if (bytes[i + 1] == GARMIN_ETX) return i + 2;
    if (bytes[i + 1] != GARMIN_DLE) throw_TErrorPr(true, "Error: Caracter no correcto tras 0x10", "");
    // Step over the second DLE of a pair. In 10 10 03 the pair is one data byte followed by a
    // plain 03; without the skip the second 10 and the 03 would pass for the end of the frame.
    i++;
  }
  return -1;
}

// The size byte of a stuffed frame: the id may itself be a doubled DLE.
int Byte_Size(const std::string& b) {
  size_t i = 2;
  if ((uint8_t)b[1] == GARMIN_DLE && b.size() > 3 && (uint8_t)b[2] == GARMIN_DLE) i = 3;
  // A size of 16 is itself doubled on the wire, but both bytes of the pair are equal, so the first
  // one already gives the value.
  return i < b.size() ? (uint8_t)b[i] : 0;
}

}  // namespace

// ---------------------------------------------------------------------------

void TDatosLen::Libera() {
  std::free(datos);
  datos = nullptr;
  len = 0;
}

void TDatosLen::Alloca(int32_t n) {
  Libera();
  if (n <= 0) return;
  datos = static_cast<uint8_t*>(std::malloc((size_t)n));
  if (!datos) throw_TErrorPr(false, "Out of memory", "");
  len = n;
}

void TDatosLen::Copia_de(const uint8_t* src, int32_t n) {
  // Copying the buffer onto itself with the same length changes nothing, so it needs no
  // allocation.
  if (src == datos && n == len) return;
  uint8_t* nuevo = nullptr;
  if (n > 0) {
    // The new block is filled before the old one is released: src may point into this very buffer,
    // and a failed allocation leaves the old contents intact.
    nuevo = static_cast<uint8_t*>(std::malloc((size_t)n));
    if (!nuevo) throw_TErrorPr(false, "Out of memory", "");
    std::memcpy(nuevo, src, (size_t)n);
  }
  Libera();
  datos = nuevo;
  len = n > 0 ? n : 0;
}

bool TDatosLen::operator==(const TDatosLen& o) const {
  // Two empty buffers are equal without a call to memcmp, which must not be given their null
  // pointers.
  return len == o.len && (len == 0 || std::memcmp(datos, o.datos, (size_t)len) == 0);
}

TPaqueteDatosGarmin::TPaqueteDatosGarmin(uint16_t pid_, int32_t n, uint8_t b0, uint8_t b1) : pid(pid_) {
  // Alloca leaves the bytes uninitialised and the constructor sets the first two at most, so a
  // longer packet has to be filled by whoever asked for it.
  datos.Alloca(n);
  if (n > 0) datos.datos[0] = b0;
  if (n > 1) datos.datos[1] = b1;
}

TPaqueteDatosGarmin::TPaqueteDatosGarmin(uint16_t pid_, int32_t n, const void* bytes) : pid(pid_) {
  datos.Copia_de(static_cast<const uint8_t*>(bytes), n);
}

std::string TPaqueteDatosGarmin::StrInfo() const {
  return "Pid=" + std::to_string(pid) + " datos.len=" + std::to_string(datos.len);
}

int TPaqueteDatosGarmin::Valor16() const {
  return datos.len >= 2 ? datos.datos[0] | (datos.datos[1] << 8) : 0;
}

// The checksum makes id, size, data and checksum add up to 0 modulo 256. The acknowledgement of id
// 255 has id 06, size 02 and data FF 00; these add up to 107 hex, the low byte is 07 and its
// negative F9, giving 10 06 02 FF 00 F9 10 03.
std::string TPaqueteDatosGarmin::Genera_Str() const {
  // The size is one byte: longer data cannot be framed.
  if (datos.len > 255) throw_TErrorPr(false, "Garmin packet longer than 255 bytes", StrInfo().c_str());
  const int n = datos.len;
  std::string s;
  s.reserve((size_t)n + 6);
  s += (char)GARMIN_DLE;
  s += (char)(pid & 0xFF);
  s += (char)n;
  if (n) s.append(reinterpret_cast<const char*>(datos.datos), (size_t)n);
  uint8_t suma = 0;
  for (size_t i = 1; i < s.size(); i++) suma = (uint8_t)(suma + (uint8_t)s[i]);
  s += (char)(uint8_t)(-suma);
  s += (char)GARMIN_DLE;
  s += (char)GARMIN_ETX;
  return s;
}

void TPaqueteRx::Rellena_Rx(const uint8_t* b, int n) {
  // Six bytes is the smallest frame, one without data. This test and the length test below come
  // first because the later indexes, up to 5 + size, rely on them.
  if (n <= 5) Falla("Paquete erroneo, demasiado corto", b, n);
  if (b[0] != GARMIN_DLE) Falla("Paquete no empieza por DLE", b, n);
  const int size = b[2];
  if (n != size + 6) {
    std::string t = "Paquete de longitud discordante " + std::to_string(n) + " " + std::to_string(size + 6);
    Falla(t.c_str(), b, n);
  }
  if (b[4 + size] != GARMIN_DLE) Falla("Paquete no acaba por DLE", b, n);
  if (b[5 + size] != GARMIN_ETX) Falla("Paquete no acaba por EOF", b, n);
  uint8_t suma = 0;
  for (int i = 1; i <= 2 + size; i++) suma = (uint8_t)(suma + b[i]);
  if (b[3 + size] != (uint8_t)(-suma)) Falla("Error de Checksum", b, n);
  // Id and data are taken after the last check, so a rejected frame leaves the packet as it was.
  pid = b[1];
  datos.Copia_de(b + 3, size);
}

std::string THexDump(const uint8_t* bytes, int n) {
  std::string s = "L=" + std::to_string(n) + " ";
  for (int i = 0; i < n; i++) s += std::to_string((unsigned)bytes[i]) + ",";
  return s;
}

TErrorPrNoResponde::TErrorPrNoResponde(const char* detalle)
    : TErrorPr(true, Texto(1), detalle && *detalle ? detalle : "No contesta - TErrorPrNoResponde") {
  no_responde = true;
}

// Pairs are collapsed from left to right, and the write position cannot overtake the read
// position. The opening DLE is kept as it is, and the closing one survives because an ETX follows
// it: 10 06 10 10 10 03 becomes 10 06 10 10 03.
int Elimina_10(uint8_t* b, int n) {
  int w = 1;
  for (int r = 1; r < n; r++) {
    b[w++] = b[r];
    if (b[r] == GARMIN_DLE && r + 1 < n && b[r + 1] == GARMIN_DLE) r++;
  }
  return n > 0 ? w : 0;
}

int Expande_10(uint8_t* b, int n) {
  int dobles = 0;
  // The opening DLE and the closing DLE ETX are markers and must stay single, so the count covers
  // indexes 1 to n - 3. A checksum of 10 hex lies in that range and is doubled.
  for (int i = 1; i <= n - 3; i++) dobles += b[i] == GARMIN_DLE;
  if (!dobles) return n;
  // From the end, so that no byte is overwritten before it is moved.
  int w = n + dobles - 1;
  b[w--] = b[n - 1];
  b[w--] = b[n - 2];
  for (int r = n - 3; r >= 1; r--) {
    b[w--] = b[r];
    if (b[r] == GARMIN_DLE) b[w--] = b[r];
  }
  return n + dobles;
}

std::string Expande_10(const std::string& trama) {
  std::vector<uint8_t> b(trama.begin(), trama.end());
  b.resize(trama.size() * 2 + 1);
  int n = Expande_10(b.data(), (int)trama.size());
  return std::string(b.begin(), b.begin() + n);
}

bool String_Completo(uint8_t size, const uint8_t* b, int n, int& faltan) {
  int dobles = 0;
  for (int i = 1; i <= n - 2; i++) {
    if (b[i] != GARMIN_DLE) continue;
    if (b[i + 1] == GARMIN_ETX) {
      if (i + 2 == n) {
        faltan = 0;
        return true;
      }
      throw_TErrorPr(true, "Error: Mensaje continua tras 0x10 0x03", THexDump(b, n).c_str());
    }
    if (b[i + 1] != GARMIN_DLE) throw_TErrorPr(true, "Error: Caracter no correcto tras 0x10", THexDump(b, n).c_str());
    dobles++;
    i++;
  }
  // The estimate grows as doubled DLEs are seen. With size 5 and 8 bytes read without doubles, 11
  // are expected and 3 are missing; if a pair turns up in those 3, 12 are expected and one more is
  // asked for.
  const int esperado = size + dobles + 6;
  faltan = esperado - n;
  // Here the number of bytes fits but no end marker was recognised; the closing bytes and the
  // checksum are left to Rellena_Rx.
  if (faltan == 0) return true;
  if (faltan > 0) return false;
  std::string t = "No Calculo bien los faltan " + std::to_string(faltan) + "," + std::to_string(esperado) + "," +
                  std::to_string(dobles) + "," + std::to_string(n) + ",";
  throw_TErrorPr(true, t.c_str(), THexDump(b, n).c_str());
}

// ---------------------------------------------------------------------------

int TEnlaceGarmin::Timeout_Defecto() {
  int t = Config.com.Comm_Timeout_Garmin.Get();
  return t > 0 ? t : 500;
}

void TEnlaceGarmin::Transmite(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, bool flush) {
  // The frame is built before anything is flushed, so a packet too long to frame throws with the
  // port untouched.
  std::string s = Expande_10(p.Genera_Str());
  if (flush) {
    puerto.Vacia_Buffers(true);
    puerto.pendientes_garmin.clear();
  }
  if (puerto.handle < 0) return;  // no link: nothing goes out and the answer times out
  try {
    puerto.transmit(s.data(), (int)s.size(), false);
  } catch (const TXErrorRScom& e) {
    throw Error_Enlace(e);
  }
}

int TEnlaceGarmin::Lee(TPuertoCom& puerto, std::string& out, int n, int timeout) {
  out.clear();
  if (n <= 0) return 0;
  std::string& pend = puerto.pendientes_garmin;
  // Waiting bytes are handed over by themselves, even when they are fewer than n, so a caller must
  // be ready to ask again.
  if (!pend.empty()) {
    size_t k = std::min(pend.size(), (size_t)n);
    out.assign(pend, 0, k);
    pend.erase(0, k);
    return (int)k;
  }
  if (puerto.handle < 0) return 0;
  DString d;
  int r;
  try {
    r = puerto.recibe(timeout, d, n, false);
  } catch (const TXErrorRScom& e) {
    throw Error_Enlace(e);
  }
  if (r <= 0) return 0;
  // The length is given explicitly because frames contain zero bytes.
  out.assign(d.c_str(), (size_t)r);
  return r;
}

void TEnlaceGarmin::Completa(TPuertoCom& puerto, std::string& buf, int t, const char* corto, TPaqueteRx& rx) {
  for (;;) {
    int fin = Fin_Trama(U(buf), (int)buf.size());
    if (fin > 0) {
      // What follows this frame belongs to the next receive.
      puerto.pendientes_garmin.insert(0, buf, (size_t)fin, std::string::npos);
      buf.resize((size_t)fin);
    }
    int faltan = 0;
    if (String_Completo((uint8_t)Byte_Size(buf), U(buf), (int)buf.size(), faltan)) break;
    std::string mas;
    if (Lee(puerto, mas, faltan, t) <= 0) throw_TErrorPr(true, corto, THexDump(U(buf), (int)buf.size()).c_str());
    buf += mas;
  }
  std::vector<uint8_t> b(buf.begin(), buf.end());
  int n = Elimina_10(b.data(), (int)b.size());
  rx.Rellena_Rx(b.data(), n);
}

bool TEnlaceGarmin::Recibe(TPuertoCom& puerto, TPaqueteRx& rx, TErrorPr& error, int timeout) {
  const int t = timeout > 0 ? timeout : Timeout_Defecto();
  size_t descartados = 0;
  std::string buf;
  for (int intento = 1;; intento++) {
    // Eight bytes hold a whole frame with two data bytes and no doubled DLE, such as an ordinary
    // acknowledgement.
    if (Lee(puerto, buf, 8, t) <= 0) {
      std::string d = "No response TProtocoloGarmin::Recibe 1 " + std::to_string(intento - 1) + " " +
                      std::to_string(descartados) + " " + std::to_string(t);
      error = TErrorPrNoResponde(d.c_str());
      return false;
    }
    if (buf.size() < 3) {
      std::string mas;
      Lee(puerto, mas, 8 - (int)buf.size(), t);
      buf += mas;
    }
    if (buf.size() < 3) {
      error = TErrorPr(true, "Mensaje RX corto", THexDump(U(buf), (int)buf.size()).c_str());
      return false;
    }
    // A DLE ETX is the tail of an earlier frame: the start is the next DLE.
    size_t p = buf.find((char)GARMIN_DLE);
    // In 00 F9 10 03 10 06 02 FF the DLE at 2 closes an older frame, so the search goes on from 4,
    // and the four bytes before the new start are dropped.
    while (p != std::string::npos && p + 1 < buf.size() && (uint8_t)buf[p + 1] == GARMIN_ETX)
      p = buf.find((char)GARMIN_DLE, p + 2);
    if (p == std::string::npos) {
      descartados += buf.size();
      if (intento >= 21) {
        error = TErrorPr(true, "Wrong data received from the GPS", THexDump(U(buf), (int)buf.size()).c_str());
        return false;
      }
      continue;
    }
    buf.erase(0, p);
    // Completa needs the id and size in place, and dropping the noise may have left fewer than
    // three bytes.
    while (buf.size() < 3) {
      std::string mas;
      if (Lee(puerto, mas, 3 - (int)buf.size(), t) <= 0) {
        error = TErrorPrNoResponde("No response TProtocoloGarmin::Recibe 2");
        return false;
      }
      buf += mas;
    }
    break;
  }
  try {
    Completa(puerto, buf, t, "Mensaje RX corto, en bucle Transrec", rx);
  } catch (const TErrorPr& e) {
    // A frame that did not complete is a failed receive; a malformed one is thrown.
    if (std::strcmp(e.mensaje.c_str(), "Mensaje RX corto, en bucle Transrec") != 0) throw;
    error = e;
    return false;
  }
  if (rx.pid == GARMIN_PID_NAK) {
    error = TErrorPr(true, Texto(67), rx.StrInfo().c_str());
    return false;
  }
  return true;
}

void TEnlaceGarmin::RecibeTh(TPuertoCom& puerto, TPaqueteRx& rx, int timeout) {
  TErrorPr e;
  if (!Recibe(puerto, rx, e, timeout)) throw_TErrorPr(e);
}

void TEnlaceGarmin::TransrecACK(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, bool permite_otro, int intentos) {
  const TPaqueteDatosGarmin esperado = Ack(p.pid);
  TErrorPr fallo;
  for (int a = 0; a < intentos; a++) {
    if (a > 0) Sleep(200);
    Transmite(puerto, p, true);
    TPaqueteRx rx;
    TErrorPr e;
    bool ok = false;
    try {
      ok = Recibe(puerto, rx, e, 0);
      // One unrelated packet may arrive ahead of the acknowledgement; it is discarded and the next
      // one is judged instead.
      if (ok && rx != esperado && permite_otro) ok = Recibe(puerto, rx, e, 0);
    } catch (const TErrorPr&) {
      ok = false;
    }
    if (ok && rx == esperado) return;
    fallo = TErrorPr(true, Texto(1), "No hay respuesta ACK al enviar Orden", rx.StrInfo().c_str());
  }
  throw_TErrorPr(fallo);
}

void TEnlaceGarmin::RecibeTrans(TPuertoCom& puerto, TPaqueteRx& rx, const TPaqueteDatosGarmin& ack) {
  Sleep(5);
  // No flush here: bytes already waiting may be the beginning of the next record. Unlike Recibe,
  // this path does not search for a start and throws when the first byte is not a DLE.
  Transmite(puerto, ack, false);
  const int t = Timeout_Defecto();
  std::string buf;
  if (Lee(puerto, buf, 7, t) <= 0) throw TErrorPrNoResponde("No response TProtocoloGarmin::RecibeTrans");
  if (buf.size() < 3) {
    std::string mas;
    Lee(puerto, mas, 7 - (int)buf.size(), t);
    buf += mas;
  }
  if (buf.size() < 3) throw_TErrorPr(true, "Mensaje RX corto", THexDump(U(buf), (int)buf.size()).c_str());
  if ((uint8_t)buf[0] != GARMIN_DLE)
    throw_TErrorPr(true, "Comunication error: A Garmin serial packet does not starts with DLE",
                   THexDump(U(buf), (int)buf.size()).c_str());
  Completa(puerto, buf, t, "Mensaje RX corto, en bucle Transrec", rx);
  if (rx.pid == GARMIN_PID_NAK) throw_TErrorPr(true, Texto(67), rx.StrInfo().c_str());
}
