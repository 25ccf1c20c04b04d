#pragma once
// TComandaNMEA: one NMEA 0183 style sentence, received or outgoing. Lee cuts a line into its
// words and checks the checksum; the builders fill the outgoing fields and Forma_Str_Enviar
// frames them. The vendor waypoint, route and track-point sentences live on the same object.
// One object serves one sentence.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "Protocolos_GPS/error_pr.h"

class TBaliza;
class TBalizas;
class TConfigPuerto;
class TDatosGPSActual;
class TTemps;
class TPuntoCoord;
class TPuntVol;
class TRuta;

class TComandaNMEA_Base {
 public:
  DString tipo;       // the address less its two talker letters when longer than 3 ("GGA")
  DString direccion;  // the first field as received ("GPGGA", "PMGNWPL")
  DString texto;      // everything after the first "$", unchanged
  Vector<DString> campos{20, 20};  // outgoing fields, field 0 the address
  DString cuerpo;     // the text cut at CR, LF and "*"; split in place into palabras
  TPalabrasStr palabras;
  DString checksum_str;    // at most the two characters after "*"
  int checksum = 0;        // XOR of the bytes between "$" and "*"
  bool checksum_ok = false;

  // "$", the outgoing fields joined by ",", "*", the XOR of every byte after "$" as two
  // upper-case hexadecimal digits, CR LF.
  void Forma_Str_Enviar(DString& salida) const;
  // XOR of the first n bytes (n < 0: the whole text), in 0..255.
  static int Calcula_Checksum(const char* texto, int n);

  int Numero_Palabras() const { return palabras.Numero(); }
  // Word i of the last sentence read; "" outside the sentence.
  const char* Palabra(int i) const { return i >= 0 && i < palabras.Numero() ? palabras[i] : ""; }
  void Anyade_Campo(const char* c) { campos.Anyade(DString(c ? c : "")); }
};

class TComandaNMEA : public TComandaNMEA_Base {
 public:
  // Parses one line; false with a recoverable error for a line without "$" or with a
  // checksum section that is not two characters. A wrong checksum only clears checksum_ok.
  bool Lee(DString& linea, TErrorPr& error);

  // --- field conversions
  // ddmm.mmm and a hemisphere ("S" and "W" negate); false without "." or out of range.
  static bool Lee_Coordenada(const CDString& valor, const CDString& hemisferio, double& grados);
  static bool Lee_Coordenada(const char* valor, const char* hemisferio, double& grados, bool latitud);
  // Both coordinates, converted from datum to the internal one (-1: none); the altitude stays.
  static bool Lee_Posicion(TPuntoCoord& p, const char* lat, const char* hlat, const char* lon,
                           const char* hlon, int datum);
  // Degrees and minutes with decimals (below 0: 3) of minutes, halves upward.
  static void Pon_Coordenada(double grados, DString& valor, DString& hemisferio, bool latitud,
                             int decimales);
  static void Pon_Posicion(const TPuntoCoord& p, DString& lat, DString& hlat, DString& lon,
                           DString& hlon, int datum, int decimales);

  // ---- times
  // hhmmss.sss and, when given and not empty, ddmmyy (year 2000 + yy). An empty time of day
  // sets the current UTC time (whole seconds) and reads no date. Fields not given stay.
  static void Lee_Hora(TTemps& t, const char* hhmmss, const char* ddmmyy);
  // hhmmss.sss.
  static void Pon_Hora(const TTemps& t, DString& salida);

  // ---- real-time readers, on the words of the last Lee. Each writes only the fix values its
  // sentence carries. min_satelites below 0: the "TiempoReal" setting.
  bool Lee_Punt_Tiempo_Real_GGA(TDatosGPSActual& fix, const TConfigPuerto& puerto,
                                int min_satelites = -1);
  bool Lee_Punt_Tiempo_Real_RMC(TDatosGPSActual& fix, const TConfigPuerto& puerto,
                                int min_satelites = -1);
  bool Lee_Punt_Tiempo_Real_GLL(TDatosGPSActual& fix, const TConfigPuerto& puerto);
  bool Lee_Velocidad_Rumbo_Real_VTG(float& velocidad, float& rumbo);
  bool Lee_Rumbo_Aparente_HDT(float& rumbo);
  bool Lee_Punto_Sonda_DBT(double& profundidad);
  // The extended GGA of this system ("GPGGAM"): speed, course, identity and event texts.
  bool Lee_Punt_Tiempo_Real_GGAM(TDatosGPSActual& fix, const TConfigPuerto& puerto);
  bool Lee_Comanda_WPL(TPuntoCoord& p, DString& nombre, const TConfigPuerto& puerto);
  void Lee_Punt_Tiempo_Real_WPL(TDatosGPSActual& fix, const TConfigPuerto& puerto);
  bool Lee_Corredera(float& velocidad_agua);
  bool Lee_Water_Temperature(float& temperatura);
  bool Lee_Relative_Wind(float& velocidad, float& angulo);
  // Instrument sentences ("d", "D", "VABD", "CATUA").
  bool Lee_Datos_Difigly_d(TDatosGPSActual& fix);
  bool Lee_Datos_Difigly_D(TDatosGPSActual& fix);
  bool Lee_Datos_VABD(TDatosGPSActual& fix);
  bool Lee_Datos_CATUA(TDatosGPSActual& fix);
  // The sum of two whole heights, each in feet when its unit starts with "F" or "f".
  static double Lee_Altura4(const char* a, const char* unidad_a, const char* b,
                            const char* unidad_b);
  // One sentence at a time into a position: GGA and RMC (as "Comanda_NMEA_MovingMap"
  // allows), GGAM; GSV and GSA only fill the satellite and DOP texts (false).
  bool Lee_Posicion_NMEA(TDatosGPSActual& fix, const TConfigPuerto& puerto,
                         const char* tipo_anterior);

  // ---- position output: "RMC" gives GPRMC, any other kind GPGGA; decimals of minutes
  // (below 0: 3; above 3 the altitude gets two decimals); the position in the internal datum.
  void Pon_Punt_Tiempo_Real(const char* tipo, const TDatosGPSActual& fix, int decimales = -1);
  // The fields of a GPWPL sentence after its address.
  void Pon_Baliza_WPL(const TBaliza& w);

  // ---- Magellan sentences (readers throw TErrorPr; builders append the fields after the
  // address, which the caller puts first)
  void Lee_Baliza_Mag(TBaliza& w);
  // decimales of minutes: 3 on the wire; files keep more so that no position moves.
  void Pon_Baliza_Mag(const TBaliza& w, int decimales = 3);
  // total and numero: message count and number. With con_nombre, word 5 is the route name.
  void Lee_Ruta_Mag(TRuta& r, const TBalizas& balizas, int& total, int& numero, bool con_nombre);
  // The route's waypoints primera .. primera + cuantas - 1 (cuantas < 0: to the end), each
  // name followed by its icon field. nombre: the route name field as Nombre_Ruta_Mag gives
  // it (null: worked out here), so that the messages of a long route look it up once.
  void Pon_Ruta_Mag(const TRuta& r, int total, int numero, int primera = 0, int cuantas = -1,
                    const char* nombre = nullptr);
  static DString Nombre_Ruta_Mag(const TRuta& r);
  void Lee_Punt_Track_Mag(TPuntVol& p);
  void Pon_Punt_Track_Mag(const TPuntVol& p, int decimales = 3);
  // ---- (end)
  // ---- MLR and "PBR" sentences (comanda_nmea_mlr.cpp, comanda_nmea_pbr.cpp); the MLR ones
  // in the internal datum, the "PBR" ones in datum 0. Readers throw TErrorPr.
  // GPWPL whose word 5 packs the name (6 characters), the icon character and the description.
  void Lee_Baliza_MLR(TBaliza& w, int no_usado = 0);
  void Pon_Baliza_MLR(const TBaliza& w);
  // Track point in GPWPL form; numero gets the point's number.
  void Lee_Punt_Track_MLR(TPuntVol& p, int& numero);
  // GPRTE of up to five waypoint names; the route is named "RTE" and its number.
  void Lee_Ruta_MLR(TRuta& r, const TBalizas& balizas, int& total, int& numero);
  // Message indice (from 0): the route's waypoints 5 * indice to 5 * indice + 4.
  void Pon_Ruta_MLR(const TRuta& r, int total, int indice);
  // Messages an MLR route takes: five waypoints each.
  static int Mensajes_Ruta_MLR(const TRuta& r);
  // One vertex of a map line (primero: the line's first vertex).
  void Pon_Punto_MapaMLR(const TPuntoCoord& p, bool primero);
  void Lee_Baliza_Galileo(TBaliza& w);
  void Pon_Baliza_Galileo(const TBaliza& w);
  // The name sent to the instrument, as "Balizas"/"Mode_Sending_Names" chooses.
  static void Set_Nom_CurtLlarg(DString& nombre, const TBaliza& w);
  // ---- (end of MLR and "PBR")

 private:
  [[noreturn]] void Error_Mensaje(const char* mensaje, bool recuperable = true) const;
};

// An outgoing sentence whose address is "GP" and the kind ("WPL" gives "GPWPL").
class TComandaNMEA_Tx : public TComandaNMEA {
 public:
  explicit TComandaNMEA_Tx(const char* tipo_tx) { Pon_Direccion("GP", tipo_tx); }

 protected:
  TComandaNMEA_Tx() = default;
  void Pon_Direccion(const char* prefijo, const char* tipo_tx) {
    tipo = tipo_tx ? tipo_tx : "";
    DString d(prefijo);
    d << tipo;
    Anyade_Campo(d.c_str());
  }
};

// The same for the instrument sentences of the "PBR" family.
class TComandaNMEA_Tx_Galileo : public TComandaNMEA_Tx {
 public:
  explicit TComandaNMEA_Tx_Galileo(const char* tipo_tx) { Pon_Direccion("PBR", tipo_tx); }
};
