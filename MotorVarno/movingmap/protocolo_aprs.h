#pragma once
// APRS packets (one per text line: source station, ">", destination and path, ":", payload)
// decoded into fixes. Positions without and with time stamp (a UTC stamp gives the fix its
// time), objects and Mic-E packets are understood; raw NMEA payloads go to the reader bound
// by the protocol layer.
#include "ModulosComunes/texto/DGstring.h"

class TConfigPuerto;
class TDatosGPSActual;
class TPuntoCoord;
class TTempsUTC;

class TProtocolo_APRS {
 public:
  // Fills the sender (identidad), the time of reception, the position (its altitude left as
  // it was), whether it has one, and the line. False with an empty error for a line that does
  // not decode (callers skip it).
  bool Lee_Posicion_ID(DString& linea, TDatosGPSActual& fix, const TConfigPuerto& puerto,
                       DString& error);
  // The same with the port's datum option given directly.
  bool Lee_Posicion_ID(DString& linea, TDatosGPSActual& fix, bool datum1, DString& error);
  int Total_Paquetes() const { return 32000; }

  // The free text of the last packet decoded: its payload from index 19 on.
  DString texto_estado;
};

// A position field whose index 0 is the character before the latitude ("ddmm.mmN/dddmm.mmE");
// converted from datum row 1 (datum1) or row 0 to the internal datum. valida is false for a
// position at 0, 0.
bool Lee_Posicion(const char* texto, TPuntoCoord& posicion, bool& valida, bool datum1);
// A "ddhhmmz" (day of the month) or "hhmmssh" UTC time stamp into tiempo; false, tiempo left
// as it was, for any other form (local "/" time included).
bool Lee_Hora_APRS(const char* texto, TTempsUTC& tiempo);
// A Mic-E destination character as a latitude digit; 0 for anything else.
int Lee_Num_Latitud(char c);
// The base-91 value of four characters; 0 for a shorter text.
long long Lee_Numero_Comprimido(const char* texto);

// The NMEA sentence reader for "$" payloads: fills the fix from one sentence; false (with an
// error only for a broken sentence) when it gives no position.
using TLectorNMEA_APRS = bool (*)(DString& sentencia, TDatosGPSActual& fix, bool datum1,
                                  DString& error);
void Enlaza_Lector_NMEA_APRS(TLectorNMEA_APRS f);

// Binds the track reader's APRS hook to this decoder.
void Enlaza_Lector_APRS_Tracks();
