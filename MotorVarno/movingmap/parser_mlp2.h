#pragma once
// MLP: the wire format of position uploads to the tracking server. A binary frame
// (0x01, big-endian length L, type, sender identifier, records, XOR check byte, 0x0F) goes
// over TCP; a text form of the same records goes to the server's web import page. The reader
// checks and decodes frames; every field is checked against the bytes received before it is
// read. Frames are bytes, so they travel in std::string.
#include <cstdint>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TTempsUTC;

// Frame types and record kinds.
enum : unsigned char {
  MLP_POSICION = 2,
  MLP_POSICION_EXTRA = 3,
  MLP_POSICION_DIGITALES = 8,
  MLP_POSICION_TEXTO = 9,
  MLP_ACK = 10,
  MLP_NACK = 11,
  MLP_MIXTO = 12,
};

// One record to send.
struct TMLP_data {
  int32_t valor = 0;       // not carried by the frames
  uint32_t tiempo = 0;     // seconds since 2000-01-01 00:00:00 UTC
  int32_t longitud = 0;    // 1/100000 degree, east positive
  int32_t latitud = 0;     // 1/100000 degree, north positive
  int16_t altura = 0;      // metres
  uint8_t extra = 0;       // kind 3
  uint8_t digitales[3] = {0, 0, 0};  // kind 8
  char texto[256] = {0};   // kind 9: zero-terminated, or filling all 256 bytes
  uint8_t libre = 0;
  uint8_t tipo = MLP_POSICION;  // read only in mixed frames
};

// One decoded record.
struct TRegistroSND {
  DString texto;
  int32_t valor = 0;
  uint32_t id = 0;
  uint32_t tiempo = 0;
  int32_t longitud = 0, latitud = 0;
  int16_t altura = 0;
  uint8_t extra = 0;
  uint8_t digitales[3] = {0, 0, 0};
  char texto_registro[256] = {0};
  uint8_t flag = 0;
  uint8_t tipo = 0;
};

class TListaSND : public VectorP<TRegistroSND> {
 public:
  TListaSND() : VectorP<TRegistroSND>(8, 64, true) {}
};

// Degrees to 1/100000 degree, truncated toward zero.
int32_t Convierte_Coordenada_MLP(double grados);

// The binary frame of count records of type 2, 3, 8, 9 or 12 (mixed: each record's own kind).
// false for another type, an empty batch ("Information without localization data"), a frame
// that would reach 1024 bytes ("Maximum paquet size overflow."), or a bad record kind.
bool Gen_MLP_data(const TMLP_data* records, int count, unsigned long identifier,
                  std::string& frame, int& frame_length, unsigned char type, DString& error);
// The six-byte acknowledgement: type 10 when positive, 11 when not.
void Gen_MLP_data_ACK(std::string& frame, int& frame_length, bool& positive);
// The text form ("dtp=" type 2, "dio=" type 8): per record the server's position-line
// fields, joined by "|" when there are two or more.
bool Gen_MLPWEB_data(const TMLP_data* records, int count, unsigned long identifier,
                     DString& text, int& text_length, unsigned char type, DString& error);

// The reader. transport: -1 unknown, 0 binary frame, 1 NMEA, 2 Laipac, 3 NMEA ("!").
bool Extract_Transport_MLP(const char* buffer, int length, const char* sender, DString& error,
                           TListaSND& out, int& transport);
// payload: the L bytes after the length; length: those L bytes.
bool Extract_Data_MLP(const char* buffer, const char* sender, const char* payload, int length,
                      DString& error, TListaSND& out);
bool sendPUNTS_data(const char* sender, const char* payload, int length, char type,
                    DString& error, TListaSND& out);
// The type of a whole, checked binary frame; -1 when the bytes are not one.
int Tipo_Trama_MLP(const std::string& bytes);

// Big-endian 32-bit value of payload bytes 1-4.
unsigned getIMEI(const char* payload);
void giramemcpy(unsigned char* buffer, unsigned long length);
void memcpy2(void* dst, const void* src, int length);
// "dddmm.mmm" with its hemisphere letter, in 1/100000 degree; 0 without a point.
int Lee_Coordenada(const CDString& value, const CDString& hemisphere);
// "hhmmss.sss", with an optional "ddmmyy" date; an empty time is now.
void Lee_Hora(TTempsUTC& t, const CDString& time, const char* date);
bool Extract_Data_Laipac(DString& error);
bool Extract_Data_NMEA(DString& error);
bool Extract_Data_GLOBAL(DString& error);
