#include "Protocolos_GPS/protocolo_terminal.h"

#include <cstdlib>

#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/comanda_nmea.h"

TProtocolo_Terminal::TProtocolo_Terminal(const char* nombre_, char caracter_inicio_,
                                         int timeout_ms, const char* codigo_)
    : timeout_rx(timeout_ms),
      caracter_inicio(caracter_inicio_),
      nombre(nombre_ ? nombre_ : ""),
      codigo(codigo_ ? codigo_ : "") {
  sentencia_preferida = Ajuste_Str("TiempoReal", "Comanda_NMEA_MovingMap", "");
  usa_checksum = Ajuste_Bool("TiempoReal", "Use_Checksum_NMEA", true);
  min_satelites = Ajuste_Int("TiempoReal", "MINSatellitesPosition", 0);
}

namespace {

bool Preferida(const DString& preferida, const char* tipo) {
  return preferida.strlen() == 0 || preferida == tipo;
}

}  // namespace

bool TProtocolo_Terminal::Trata_Sentencia_NMEA(DString& linea, TDatosGPSActual& fix, int& otras,
                                               DString& ultima, const TConfigPuerto& puerto,
                                               TErrorPr& error) {
  TComandaNMEA c;
  if (!c.Lee(linea, error)) return false;
  if (!c.checksum_ok && usa_checksum) return false;

  auto sustituye_profundidad = [&] {
    if (profundidad >= 0) {
      fix.posicion.altura = (float)profundidad;
      fix.profundidad = (float)profundidad;
    }
  };
  const DString& tipo = c.tipo;
  bool principal = tipo == "GGA" || tipo == "RMC" || tipo == "GLL";
  if (!principal && tipo == "VTG") {
    float v, r;
    if (c.Lee_Velocidad_Rumbo_Real_VTG(v, r)) {
      fix.velocidad = v;
      fix.rumbo = r;
    }
  }

  if (tipo == "GGA" && Preferida(sentencia_preferida, "GGA")) {
    if (!c.Lee_Punt_Tiempo_Real_GGA(fix, puerto, min_satelites)) return false;
    sustituye_profundidad();
    esperando_principal = false;
    fix.estado = 1;
    return true;
  }
  if (tipo == "RMC" && Preferida(sentencia_preferida, "RMC")) {
    if (!c.Lee_Punt_Tiempo_Real_RMC(fix, puerto, min_satelites)) return false;
    sustituye_profundidad();
    esperando_principal = false;
    fix.estado = 1;
    return true;
  }
  if (tipo == "GLL" && esperando_principal && Preferida(sentencia_preferida, "GLL")) {
    c.Lee_Punt_Tiempo_Real_GLL(fix, puerto);
    sustituye_profundidad();
    fix.estado = 1;
    return true;
  }
  if (tipo == "DBT") {
    double p;
    if (c.Lee_Punto_Sonda_DBT(p)) {
      profundidad = p;
      fix.profundidad = (float)p;
      fix.hay_profundidad = true;
    }
    ultima = tipo;
    return false;
  }
  if (tipo == "HDT") {
    float r = -1;
    fix.hay_rumbo_verdadero = c.Lee_Rumbo_Aparente_HDT(r);
    if (fix.hay_rumbo_verdadero) fix.rumbo_verdadero = r;
    ultima = tipo;
    return false;
  }
  if (tipo == "GSV") {
    if (c.Numero_Palabras() >= 4) {
      int total = std::atoi(c.Palabra(1)), numero = std::atoi(c.Palabra(2));
      grupo_satelites << "$" << c.texto;
      if (total == numero) {
        fix.vista_satelites = grupo_satelites;
        grupo_satelites = "";
      }
    }
    if (otras > 10) {
      // A receiver that talks but has no position yet.
      fix.tiene_posicion = false;
      fix.estado = 1;
      return true;
    }
    ultima = tipo;
    return false;
  }
  if (tipo == "GSA") {
    fix.texto_dop = "$";
    fix.texto_dop << c.texto;
    if (c.Numero_Palabras() >= 18) fix.vdop = (float)std::atof(c.Palabra(17));
    ultima = tipo;
    return false;
  }
  otras++;
  ultima = tipo;
  return false;
}
