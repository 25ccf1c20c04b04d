#pragma once
// The NMEA sentence codec as the waypoint, route and track files see it. The sentence object
// belongs to the GPS protocol layer above; that layer binds its codec here at start-up
// (Enlaza_Codec_NMEA). Unbound, the Magellan file formats answer an error.
#include <memory>

#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"

class TBaliza;
class TFicheroQRB;
class TStringNomFitx;
class TBalizas;
class TPuntVol;
class TRuta;

// One sentence read from a line. Readers work on the last sentence read and answer false
// with the reader's error text.
class TSentenciaNMEA {
 public:
  virtual ~TSentenciaNMEA() = default;
  // False for a line without "$" or with a broken checksum section. A checksum that does not
  // match is not an error here: see Checksum_Valido.
  virtual bool Lee(const DString& linea, DString& error) = 0;
  // The first field as read ("PMGNWPL").
  virtual const char* Direccion() const = 0;
  // Whether the line carried a checksum, and whether it matched.
  virtual bool Tiene_Checksum() const = 0;
  virtual bool Checksum_Valido() const = 0;

  virtual bool Lee_Baliza_Mag(TBaliza& w, DString& error) = 0;
  // Waypoint names are looked up in balizas and copied to the end of r; total and numero get
  // the message count and number. con_nombre: the sentence carries the route name.
  virtual bool Lee_Ruta_Mag(TRuta& r, const TBalizas& balizas, int& total, int& numero,
                            bool con_nombre, DString& error) = 0;
  virtual bool Lee_Punt_Track_Mag(TPuntVol& p, DString& error) = 0;
};

// A real-time fix as the track files see it.
struct TFixNMEA {
  TPuntoCoord posicion;       // internal datum; altura in metres, -9999 not available
  double tiempo = 0;          // UTC seconds since 1970
  bool tiene_posicion = false;
  bool tiempo_valido = true;
  int satelites = -1;         // -1 not available
  float velocidad = -1;       // m/s, -1 not available
  float rumbo = -1;           // radians from north, -1 not available
};

// Real-time sentences of one source in order, as a receiver would send them: each line adds
// to the fix the lector keeps, which starts without a date (its year is 1989).
class TLectorNMEA {
 public:
  virtual ~TLectorNMEA() = default;
  // 1: the line completed a fix report, copied to fix; 0: nothing to take from it; -1: the
  // line is not a sentence (error filled).
  virtual int Trata_Linea(const DString& linea, TFixNMEA& fix, DString& error) = 0;
};

// The codec: makes sentence readers and writes whole framed sentences ("$", fields, "*",
// checksum, CR LF), appended to texto.
class TCodecNMEA {
 public:
  virtual ~TCodecNMEA() = default;
  virtual std::unique_ptr<TSentenciaNMEA> Nueva_Sentencia() const = 0;

  // Positions with decimales of minutes: 3 as receivers take them; files keep more.
  void Pon_Baliza_Mag(const TBaliza& w, DString& texto) const { Pon_Baliza_Mag(w, 3, texto); }
  virtual void Pon_Baliza_Mag(const TBaliza& w, int decimales, DString& texto) const = 0;
  // The route name field of every message of the route.
  virtual DString Nombre_Ruta_Mag(const TRuta& r) const = 0;
  // Route message numero of total with the waypoints primera .. primera + cuantas - 1
  // (cuantas < 0: to the end); nombre as Nombre_Ruta_Mag gives it.
  virtual void Pon_Ruta_Mag(const TRuta& r, int total, int numero, int primera, int cuantas,
                            const DString& nombre, DString& texto) const = 0;
  virtual void Pon_Punt_Track_Mag(const TPuntVol& p, int decimales, DString& texto) const = 0;
  virtual std::unique_ptr<TLectorNMEA> Nuevo_Lector_Tiempo_Real() const = 0;
  // A position sentence of the fix: "RMC" gives GPRMC, any other kind GPGGA; decimales of
  // minutes (below 0: 3).
  virtual void Pon_Punt_Tiempo_Real(const char* tipo, const TFixNMEA& fix, int decimales,
                                    DString& texto) const = 0;
  // Any sentence from its fields; campos[0] is the address ("PMGNCMD").
  virtual void Pon_Sentencia(const DString* campos, int n, DString& texto) const = 0;
};

// The codec stays owned by the caller and must outlive its use; null unbinds.
void Enlaza_Codec_NMEA(const TCodecNMEA* codec);
// The bound codec, or null.
const TCodecNMEA* Codec_NMEA();
// The error text when no codec is bound.
const char* Error_Sin_Codec_NMEA();

// Takes the bound codec and opens fichero to read its lines; false with the error (no codec,
// or the language text for a file that cannot be read).
bool Abre_Lectura_NMEA(const TStringNomFitx& fichero, TFicheroQRB& f, const TCodecNMEA*& codec,
                       DString& error);
