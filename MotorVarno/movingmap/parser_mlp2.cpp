/*
 * Serialises position records into binary or text uploads, and turns received binary frames back
 * into records. On reading, Extract_Transport_MLP recognises the transport and checks the
 * envelope, Extract_Data_MLP filters the frame type and sendPUNTS_data decodes the records into
 * the caller's list. The NMEA and Laipac branches only answer an error text. Nothing is remembered
 * between calls, so each buffer must hold a frame from its first byte. Two further helpers read
 * coordinates and times written as text.
 */
#include "MotorVarno/movingmap/parser_mlp2.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ModulosComunes/tiempo/tiempo.h"

namespace {

const int kMaxTramaMLP = 1024;

// Bytes that follow the 14 common to each record (time, latitude, longitude, altitude); -1 marks a
// kind that cannot be sent as a record.
int Bytes_Extra_MLP(int tipo) {
  switch (tipo) {
    case MLP_POSICION: case 4: case 5: case MLP_ACK: return 0;
    case MLP_POSICION_EXTRA: return 1;
    case MLP_POSICION_DIGITALES: return 3;
    case MLP_POSICION_TEXTO: return 256;
    default: return -1;
  }
}

void Pon32_MLP(std::string& s, uint32_t v) {
  s += (char)(v >> 24);
  s += (char)(v >> 16);
  s += (char)(v >> 8);
  s += (char)v;
}

uint32_t Lee32_MLP(const unsigned char* p) {
  return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}

uint8_t Xor_MLP(const unsigned char* p, int n) {
  uint8_t x = 0;
  for (int i = 0; i < n; i++) x ^= p[i];
  return x;
}

// Values of 181 degrees or more become 0 and the rest pass: 18099999 gives 180 and stays, 18100000
// gives 181 and is zeroed. The 64-bit copy is needed because the lowest 32-bit value has no
// positive counterpart.
int32_t Acota_Coordenada_MLP(int32_t v) {
  const int64_t a = v < 0 ? -(int64_t)v : v;
  return a / 100000 >= 181 ? 0 : v;
}

}  // namespace

int32_t Convierte_Coordenada_MLP(double grados) { return (int32_t)(grados * 100000.0); }

// The outputs are cleared first and filled only at the end, so a false answer leaves an empty
// frame and length 0. A bad frame type or record kind leaves error as it was.
bool Gen_MLP_data(const TMLP_data* records, int count, unsigned long identifier,
                  std::string& frame, int& frame_length, unsigned char type, DString& error) {
  frame.clear();
  frame_length = 0;
  if (type != MLP_POSICION && type != MLP_POSICION_EXTRA && type != MLP_POSICION_DIGITALES &&
      type != MLP_POSICION_TEXTO && type != MLP_MIXTO)
    return false;
  if (count <= 0 || !records) {
    error = "Information without localization data";
    return false;
  }
  std::string cuerpo;
  for (int i = 0; i < count; i++) {
    const TMLP_data& r = records[i];
    const int tipo = type == MLP_MIXTO ? r.tipo : type;
    const int extra = Bytes_Extra_MLP(tipo);
    if (extra < 0 || (type == MLP_MIXTO && tipo == MLP_MIXTO)) return false;
    if (type == MLP_MIXTO) cuerpo += (char)tipo;
    Pon32_MLP(cuerpo, r.tiempo);
    Pon32_MLP(cuerpo, (uint32_t)r.latitud);
    Pon32_MLP(cuerpo, (uint32_t)r.longitud);
    // The altitude goes out as 16-bit two's complement, high byte first: -5 becomes FF FB.
    cuerpo += (char)((uint16_t)r.altura >> 8);
    cuerpo += (char)(uint16_t)r.altura;
    if (tipo == MLP_POSICION_EXTRA) cuerpo += (char)r.extra;
    if (tipo == MLP_POSICION_DIGITALES) cuerpo.append((const char*)r.digitales, 3);
    if (tipo == MLP_POSICION_TEXTO) cuerpo.append(r.texto, 256);  // zero padded by the record
    // The 10 are the bytes around the records: start, two of length, type, four of identifier,
    // check and end. Plain records take 14 bytes, so 72 of them make a frame of 1018 bytes and a
    // 73rd is refused.
    if ((int)cuerpo.size() + 10 >= kMaxTramaMLP) {
      error = "Maximum paquet size overflow.";
      return false;
    }
  }
  // L counts the type, the four identifier bytes and the records, but not the start, length, check
  // or end bytes. One plain record gives L = 19 and a frame of L + 5 = 24 bytes.
  const int L = (int)cuerpo.size() + 5;
  frame += (char)0x01;
  frame += (char)(L >> 8);
  frame += (char)L;
  frame += (char)type;
  Pon32_MLP(frame, (uint32_t)identifier);
  frame += cuerpo;
  // The check covers everything from the length to the last record byte and skips the start byte;
  // the reader sums the same L + 2 bytes, so both sides must change together.
  frame += (char)Xor_MLP((const unsigned char*)frame.data() + 1, (int)frame.size() - 1);
  frame += (char)0x0F;
  frame_length = (int)frame.size();
  return true;
}

void Gen_MLP_data_ACK(std::string& frame, int& frame_length, bool& positive) {
  const unsigned char tipo = positive ? MLP_ACK : MLP_NACK;
  // The explicit count is needed because the second byte is zero and would end a plain C string.
  frame.assign("\x01\x00\x01", 3);
  frame += (char)tipo;
  frame += (char)(0x00 ^ 0x01 ^ tipo);
  frame += (char)0x0F;
  frame_length = 6;
}

bool Gen_MLPWEB_data(const TMLP_data* records, int count, unsigned long identifier,
                     DString& text, int& text_length, unsigned char type, DString&) {
  text = "";
  text_length = 0;
  if (type != MLP_POSICION && type != MLP_POSICION_DIGITALES) return false;
  std::string t = type == MLP_POSICION ? "dtp=" : "dio=";
  char buf[96];
  for (int i = 0; i < count; i++) {
    const TMLP_data& r = records[i];
    const long long lat = r.latitud, lon = r.longitud;
    // The sign travels as a letter and the magnitude is zero padded: latitude 4138000 is written
    // N4138000, longitude -217000 is written W00217000. Widening to long long beforehand lets the
    // lowest 32-bit value be negated.
    std::snprintf(buf, sizeof buf, "%010u%010u%c%07lld%c%08lld%s%04d", (unsigned)identifier,
                  (unsigned)r.tiempo, lat < 0 ? 'S' : 'N', lat < 0 ? -lat : lat,
                  lon < 0 ? 'W' : 'E', lon < 0 ? -lon : lon, r.altura >= 0 ? "+" : "",
                  (int)r.altura);
    t += buf;
    if (type == MLP_POSICION_DIGITALES) {
      // Three bytes become six hex digits, so 01 02 AB is written 0102ab.
      std::snprintf(buf, sizeof buf, "%06x",
                    ((unsigned)r.digitales[0] << 16) | ((unsigned)r.digitales[1] << 8) | r.digitales[2]);
      t += buf;
    }
    // With two or more records the bar follows each one, the last included; a single record has
    // none.
    if (count >= 2) t += '|';
  }
  text = t.c_str();
  text_length = (int)t.size();
  return true;
}

// Skips the type byte; the caller must have checked that at least five bytes are there.
unsigned getIMEI(const char* payload) { return Lee32_MLP((const unsigned char*)payload + 1); }

// Reverses the bytes in place by swapping from both ends. The test of length keeps --j from
// wrapping round on an empty buffer.
void giramemcpy(unsigned char* buffer, unsigned long length) {
  for (unsigned long i = 0, j = length; length && i < --j; i++) {
    const unsigned char c = buffer[i];
    buffer[i] = buffer[j];
    buffer[j] = c;
  }
}

// A negative length would turn into a huge size_t, so it copies nothing, like zero. The two areas
// must not overlap.
void memcpy2(void* dst, const void* src, int length) {
  if (length > 0) std::memcpy(dst, src, (size_t)length);
}

bool Extract_Data_Laipac(DString& error) {
  error = "No Laipac";
  return false;
}
bool Extract_Data_NMEA(DString& error) {
  error = "No NMEA";
  return false;
}
bool Extract_Data_GLOBAL(DString& error) {
  error = "No NMEA";
  return false;
}

bool Extract_Transport_MLP(const char* buffer, int length, const char* sender, DString& error,
                           TListaSND& out, int& transport) {
  transport = -1;
  if (!buffer || length <= 0) {
    error = "no protocol";
    return false;
  }
  const unsigned char* b = (const unsigned char*)buffer;
  if (b[0] == 0x01) {
    transport = 0;
    // The length, the check byte and the end byte must all lie inside what was received.
    if (length < 3) {
      error = "NO EOM";
      return false;
    }
    const int L = (b[1] << 8) | b[2];
    // The length is compared first, since the check byte at 3 + L and the end byte at 4 + L may
    // only be read once they are known to be inside the buffer. Bytes after the end byte are
    // ignored.
    if (length < L + 5 || b[4 + L] != 0x0F) {
      error = "NO EOM";
      return false;
    }
    if (Xor_MLP(b + 1, L + 2) != b[3 + L]) {
      error = "NO CHK";
      return false;
    }
    return Extract_Data_MLP(buffer, sender, buffer + 3, L, error, out);
  }
  const std::string s(buffer, (size_t)length);
  if (b[0] >= '0' && b[0] <= '9' && s.find(",$") != std::string::npos) {
    transport = 1;
    return Extract_Data_NMEA(error);
  }
  if (b[0] < '$') {
    error = "no protocol";
    return false;
  }
  if (s.back() == '!') {
    transport = 3;
    return Extract_Data_GLOBAL(error);
  }
  if (s.find("AVRMC", 1) != std::string::npos) {
    transport = 2;
    return Extract_Data_Laipac(error);
  }
  error = "no protocol";
  return false;
}

bool Extract_Data_MLP(const char*, const char* sender, const char* payload, int length,
                      DString& error, TListaSND& out) {
  if (length < 1) {
    error = "error localization data.";
    return false;
  }
  const int tipo = (unsigned char)payload[0];
  switch (tipo) {
    case MLP_POSICION: case MLP_POSICION_EXTRA: case MLP_POSICION_DIGITALES:
    case MLP_POSICION_TEXTO: case MLP_ACK: case MLP_MIXTO:
      return sendPUNTS_data(sender, payload, length, (char)tipo, error, out);
    default:
      error = "Extract_Data_MLP>";
      error << "NO TYPE MSG";
      return false;
  }
}

bool sendPUNTS_data(const char*, const char* payload, int length, char type, DString& error,
                    TListaSND& out) {
  const unsigned char tipo_trama = (unsigned char)type;
  // An acknowledgement carries no identifier or records, so it is answered before the length
  // checks, which its single payload byte would fail.
  if (tipo_trama == MLP_ACK) {
    out.Vacia(true);
    TRegistroSND* r = new TRegistroSND;
    r->tipo = MLP_ACK;
    out.Anyade(*r);
    return true;
  }
  if (length < 5) {
    error = "NO IMEI";
    return false;
  }
  const unsigned id = getIMEI(payload);
  if (id == 0) {
    error = "NO IMEI";
    return false;
  }
  if (length <= 13) {
    error = "error localization data.";
    return false;
  }
  const unsigned char* p = (const unsigned char*)payload;
  std::vector<TRegistroSND> leidos;
  int pos = 5;
  // True when fewer than n bytes remain. It must be called before each read; paso goes into the
  // error text and tells which field was cut short.
  auto falta = [&](int n, int paso) {
    if (pos + n <= length) return false;
    char t[48];
    std::snprintf(t, sizeof t, "error data size not correct (%d).", paso);
    error = t;
    return true;
  };
  while (pos < length) {
    TRegistroSND r;
    int tipo = tipo_trama;
    if (tipo_trama == MLP_MIXTO) {
      if (falta(1, 1)) return false;
      tipo = p[pos++];
      // Kinds 4, 5 and 10 have no branch further down: they are read as the 14 common bytes and
      // stored as plain positions.
      if (!((tipo >= 2 && tipo <= 5) || tipo == 8 || tipo == 9 || tipo == 10)) {
        error = "CMP capsuled incorrect.";
        return false;
      }
    }
    if (falta(4, 2)) return false;
    r.tiempo = Lee32_MLP(p + pos);
    pos += 4;
    if (falta(4, 3)) return false;
    r.latitud = Acota_Coordenada_MLP((int32_t)Lee32_MLP(p + pos));
    pos += 4;
    if (falta(4, 4)) return false;
    r.longitud = Acota_Coordenada_MLP((int32_t)Lee32_MLP(p + pos));
    pos += 4;
    if (falta(2, 5)) return false;
    // The cast to 16 bits brings the sign back: FF FB is 65531 and becomes -5.
    r.altura = (int16_t)(((unsigned)p[pos] << 8) | p[pos + 1]);
    pos += 2;
    r.tipo = MLP_POSICION;
    if (tipo == MLP_POSICION_EXTRA) {
      if (falta(1, 6)) return false;
      r.extra = p[pos++];
      r.tipo = MLP_POSICION_EXTRA;
    } else if (tipo == MLP_POSICION_DIGITALES) {
      if (falta(3, 7)) return false;
      std::memcpy(r.digitales, p + pos, 3);
      pos += 3;
      r.tipo = MLP_POSICION_DIGITALES;
    } else if (tipo == MLP_POSICION_TEXTO) {
      if (falta(256, 8)) return false;
      std::memcpy(r.texto_registro, p + pos, 256);
      pos += 256;
      r.tipo = MLP_POSICION_TEXTO;
    }
    r.id = id;
    leidos.push_back(r);
  }
  // The caller's list is touched only once the whole payload has decoded, so an error in the third
  // record delivers none of the first two and keeps the old contents.
  out.Vacia(true);
  for (const TRegistroSND& r : leidos) out.Anyade(*new TRegistroSND(r));
  return true;
}

int Tipo_Trama_MLP(const std::string& bytes) {
  const unsigned char* b = (const unsigned char*)bytes.data();
  const int n = (int)bytes.size();
  if (n < 6 || b[0] != 0x01) return -1;
  const int L = (b[1] << 8) | b[2];
  // L + 5 is tested against the size before the end and check bytes are indexed; the order of
  // these conditions matters.
  if (L < 1 || n < L + 5 || b[4 + L] != 0x0F || Xor_MLP(b + 1, L + 2) != b[3 + L]) return -1;
  return b[3];
}

int Lee_Coordenada(const CDString& value, const CDString& hemisphere) {
  const char* v = value.c_str();
  const char* punto = std::strchr(v, '.');
  if (!punto) return 0;
  // The last two whole digits are minutes and those before them degrees: "4123.456" gives 41 and
  // 23.456 / 60, hence 4139093. The decimals are summed by hand, which does not depend on the
  // locale.
  const long entero = std::strtol(v, nullptr, 10);
  double minutos = (double)(entero % 100);
  double dec = 0, div = 1;
  for (const char* c = punto + 1; *c >= '0' && *c <= '9'; c++) {
    dec = dec * 10 + (*c - '0');
    div *= 10;
  }
  minutos += dec / div;
  double grados = (double)(entero / 100) + minutos / 60.0;
  const char h = hemisphere.c_str()[0];
  if (h == 'S' || h == 'W') grados = -grados;
  return (int)(grados * 100000.0);
}

void Lee_Hora(TTempsUTC& t, const CDString& time, const char* date) {
  const char* s = time.c_str();
  if (!*s) {
    t.Set_Ahora();
    return;
  }
  auto dos = [](const char* p) {
    return (p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9') ? (p[0] - '0') * 10 + (p[1] - '0') : 0;
  };
  const size_t n = std::strlen(s);
  // A missing or non-numeric pair counts as 0. "123519.50" gives 12, 35 and 19.5 seconds.
  t.hora = n >= 2 ? dos(s) : 0;
  t.minuto = n >= 4 ? dos(s + 2) : 0;
  t.segundos = n > 4 ? (float)std::atof(s + 4) : 0;
  // Without a full date the day, month and year already in t stay. "240526" gives day 24, month 5,
  // year 2026.
  if (date && std::strlen(date) >= 6) {
    t.dia = dos(date);
    t.mes = dos(date + 2);
    t.anyo = std::atoi(date + 4) + 2000;
  }
}
