/*
 * Supplies NMEA reading and writing to the rest of the program through one codec object, handed
 * over by Registra_Codec_NMEA. Writers collect fields in a TComandaNMEA, and Enmarca appends the
 * finished sentence to the output text. Readers turn a TErrorPr, thrown or returned, into a
 * readable message. The real-time reader carries its state from line to line, so one reader must
 * receive the lines of a file in order.
 */
#include "Protocolos_GPS/codec_nmea_gps.h"

#include "MotorVarno/balizas/codec_nmea.h"
#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/protocolo_nmea.h"

namespace {

// The reader's error as the files report it: the message and the sentence it came from. A
// sentence is ASCII: other bytes (a file that is no log at all) show as "?", and no more of a
// long line than a sentence takes.
void Texto_Error(const TErrorPr& e, DString& error) {
  error = e.mensaje;
  DString datos = e.datos;
  datos.Saca_Returns_AntesDespues();
  DString legible;
  for (const char* c = datos.c_str(); c && *c && legible.strlen() < 82; c++)
    legible += (unsigned char)*c < 0x20 || (unsigned char)*c > 0x7E ? '?' : *c;
  // Each byte copied gives exactly one character, so a longer datos means the loop stopped early,
  // and the dots mark the cut.
  if (datos.strlen() > legible.strlen()) legible << "...";
  if (legible.strlen() > 0) error << ": " << legible;
}

// Lee must come first: the other methods work on the sentence it left in c.
class TSentenciaGPS : public TSentenciaNMEA {
 public:
  bool Lee(const DString& linea, DString& error) override {
    DString copia = linea;
    TErrorPr e;
    if (c.Lee(copia, e)) return true;
    Texto_Error(e, error);
    return false;
  }
  const char* Direccion() const override { return c.direccion.c_str(); }
  bool Tiene_Checksum() const override { return c.checksum_str.strlen() > 0; }
  bool Checksum_Valido() const override { return c.checksum_ok; }

  bool Lee_Baliza_Mag(TBaliza& w, DString& error) override {
    return Atrapa([&] { c.Lee_Baliza_Mag(w); }, error);
  }
  bool Lee_Ruta_Mag(TRuta& r, const TBalizas& balizas, int& total, int& numero, bool con_nombre,
                    DString& error) override {
    return Atrapa([&] { c.Lee_Ruta_Mag(r, balizas, total, numero, con_nombre); }, error);
  }
  bool Lee_Punt_Track_Mag(TPuntVol& p, DString& error) override {
    return Atrapa([&] { c.Lee_Punt_Track_Mag(p); }, error);
  }

 private:
  template <class F>
  static bool Atrapa(F f, DString& error) {
    // Only TErrorPr becomes a false result; other exceptions pass through. After a failure the
    // output object may already be partly filled.
    try {
      f();
      return true;
    } catch (const TErrorPr& e) {
      Texto_Error(e, error);
      return false;
    }
  }

  TComandaNMEA c;
};

// The NMEA receiver's sentence handling over the lines of a file.
class TLectorNMEAGPS : public TLectorNMEA {
 public:
  TLectorNMEAGPS() : puerto(nullptr) {
    // No date received yet: the current time in 1989.
    fix.tiempo.Set_Ahora();
    fix.tiempo.anyo = 1989;
    // 1989 is not a leap year, so a clock on 29 February would give a date that does not exist.
    if (fix.tiempo.mes == 2 && fix.tiempo.dia == 29) fix.tiempo.dia = 28;
  }
  // Returns 1 with a fix in salida, 0 for a line that yields nothing and has no error, and -1 with
  // the message in error. salida is written only in the first case.
  int Trata_Linea(const DString& linea, TFixNMEA& salida, DString& error) override {
    DString copia = linea;
    TErrorPr e;
    if (!protocolo.Trata_Sentencia_NMEA(copia, fix, otras, ultima, puerto, e)) {
      if (!e.Hay_Error()) return 0;
      Texto_Error(e, error);
      return -1;
    }
    // The values come from the fix kept between calls, so those this sentence did not change still
    // hold what earlier ones left.
    salida.posicion = fix.posicion;
    salida.tiempo = fix.tiempo.Segs1970();
    salida.tiene_posicion = fix.tiene_posicion;
    salida.tiempo_valido = fix.tiempo_valido;
    salida.satelites = fix.satelites;
    salida.velocidad = fix.velocidad;
    salida.rumbo = fix.rumbo;
    return 1;
  }

 private:
  TProtocoloNMEA protocolo;
  TConfigPuerto puerto;
  TDatosGPSActual fix;
  int otras = 0;
  DString ultima;
};

class TCodecNMEAGPS : public TCodecNMEA {
 public:
  using TCodecNMEA::Pon_Baliza_Mag;
  std::unique_ptr<TSentenciaNMEA> Nueva_Sentencia() const override {
    return std::unique_ptr<TSentenciaNMEA>(new TSentenciaGPS);
  }
  void Pon_Baliza_Mag(const TBaliza& w, int decimales, DString& texto) const override {
    TComandaNMEA c;
    // The sentence name goes in before the data because it is the first field.
    c.Anyade_Campo("PMGNWPL");
    c.Pon_Baliza_Mag(w, decimales);
    Enmarca(c, texto);
  }
  DString Nombre_Ruta_Mag(const TRuta& r) const override { return TComandaNMEA::Nombre_Ruta_Mag(r); }
  void Pon_Ruta_Mag(const TRuta& r, int total, int numero, int primera, int cuantas,
                    const DString& nombre, DString& texto) const override {
    TComandaNMEA c;
    c.Anyade_Campo("PMGNRTE");
    c.Pon_Ruta_Mag(r, total, numero, primera, cuantas, nombre.c_str());
    Enmarca(c, texto);
  }
  void Pon_Punt_Track_Mag(const TPuntVol& p, int decimales, DString& texto) const override {
    TComandaNMEA c;
    c.Anyade_Campo("PMGNTRK");
    c.Pon_Punt_Track_Mag(p, decimales);
    Enmarca(c, texto);
  }
  std::unique_ptr<TLectorNMEA> Nuevo_Lector_Tiempo_Real() const override {
    return std::unique_ptr<TLectorNMEA>(new TLectorNMEAGPS);
  }
  void Pon_Punt_Tiempo_Real(const char* tipo, const TFixNMEA& f, int decimales,
                            DString& texto) const override {
    TDatosGPSActual fix;
    fix.posicion = f.posicion;
    // Seconds since 1970 become a date again, the reverse of what the real-time reader does with
    // Segs1970.
    fix.tiempo.SetSegs1970(f.tiempo);
    fix.tiene_posicion = f.tiene_posicion;
    fix.satelites = f.satelites;
    fix.velocidad = f.velocidad;
    fix.rumbo = f.rumbo;
    TComandaNMEA c;
    c.Pon_Punt_Tiempo_Real(tipo, fix, decimales);
    Enmarca(c, texto);
  }
  // The caller supplies every field, the sentence name included, in the order to be written.
  void Pon_Sentencia(const DString* campos, int n, DString& texto) const override {
    TComandaNMEA c;
    for (int i = 0; i < n; i++) c.Anyade_Campo(campos[i].c_str());
    Enmarca(c, texto);
  }

 private:
  static void Enmarca(const TComandaNMEA& c, DString& texto) {
    DString s;
    c.Forma_Str_Enviar(s);
    // Appended, not assigned, so successive calls build up several sentences in one text. The
    // caller empties it when starting afresh.
    texto << s;
  }
};

// One shared object is enough, since it holds no data and its readers are created anew on request.
// Its static lifetime keeps the registered address valid while the program runs.
const TCodecNMEAGPS codec;

}  // namespace

// Must run before NMEA reading or writing is requested through the link; nothing here registers
// the codec by itself.
void Registra_Codec_NMEA() { Enlaza_Codec_NMEA(&codec); }
