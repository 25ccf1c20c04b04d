#pragma once
// The NMEA sentence codec as the waypoint, route and track files see it. The sentence object
// belongs to the GPS protocol layer above; that layer binds its codec here at start-up
// (Enlaza_Codec_NMEA). Unbound, the Magellan file formats answer an error.
#include <memory>

#include "ModulosComunes/texto/DGstring.h"

class TBaliza;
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

// The codec: makes sentence readers and writes whole framed sentences ("$", fields, "*",
// checksum, CR LF), appended to texto.
class TCodecNMEA {
 public:
  virtual ~TCodecNMEA() = default;
  virtual std::unique_ptr<TSentenciaNMEA> Nueva_Sentencia() const = 0;

  virtual void Pon_Baliza_Mag(const TBaliza& w, DString& texto) const = 0;
  // The route name field of every message of the route.
  virtual DString Nombre_Ruta_Mag(const TRuta& r) const = 0;
  // Route message numero of total with the waypoints primera .. primera + cuantas - 1
  // (cuantas < 0: to the end); nombre as Nombre_Ruta_Mag gives it.
  virtual void Pon_Ruta_Mag(const TRuta& r, int total, int numero, int primera, int cuantas,
                            const DString& nombre, DString& texto) const = 0;
  virtual void Pon_Punt_Track_Mag(const TPuntVol& p, DString& texto) const = 0;
  // Any sentence from its fields; campos[0] is the address ("PMGNCMD").
  virtual void Pon_Sentencia(const DString* campos, int n, DString& texto) const = 0;
};

// The codec stays owned by the caller and must outlive its use; null unbinds.
void Enlaza_Codec_NMEA(const TCodecNMEA* codec);
// The bound codec, or null.
const TCodecNMEA* Codec_NMEA();
// The error text when no codec is bound.
const char* Error_Sin_Codec_NMEA();
