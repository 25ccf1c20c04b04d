/*
 * Turns NMEA lines, one per call, into changes to a live fix. Each line is parsed, its checksum
 * looked at, and then it is dispatched on its sentence type; true means the fix can be handed on,
 * false that the caller should go on with further lines. Sounder depth, unfinished satellite
 * groups and whether a main sentence is still awaited must last between lines, so they live in a
 * state object: the protocol's own, or one per key from a map guarded by a mutex.
 */
#include "Protocolos_GPS/protocolo_terminal.h"

#include <cstdlib>

#include "MotorVarno/config/config_puertos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "Protocolos_GPS/comanda_nmea.h"

TProtocolo_Terminal::TProtocolo_Terminal(const char* nombre_, char caracter_inicio_,
                                         int timeout_ms, const char* codigo_)
    : TProtocolo(nombre_, codigo_), timeout_rx(timeout_ms), caracter_inicio(caracter_inicio_) {
  // The settings are read once, here; a later change does not reach an object that already exists.
  sentencia_preferida = Ajuste_Str("TiempoReal", "Comanda_NMEA_MovingMap", "");
  usa_checksum = Ajuste_Bool("TiempoReal", "Use_Checksum_NMEA", true);
  min_satelites = Ajuste_Int("TiempoReal", "MINSatellitesPosition", 0);
  max_mensajes_error = Ajuste_Int("TiempoReal", "Num_Mensajes_NMEA_Error", 50);
}

// The first use of a key creates its state. The lock covers only the lookup and the reference is
// used after it is released, so a key must not be forgotten while its state is in use.
TEstadoSentenciasNMEA& TProtocolo_Terminal::Estado_Puerto(const void* clave) {
  std::lock_guard<std::mutex> l(cerrojo_estados);
  return estados[clave];
}

void TProtocolo_Terminal::Olvida_Estado(const void* clave) {
  std::lock_guard<std::mutex> l(cerrojo_estados);
  estados.erase(clave);
}

namespace {

bool Preferida(const DString& preferida, const char* tipo) {
  // An empty preference accepts each type. With "RMC" preferred, a GGA fails this test and ends up
  // counted among the other sentences.
  return preferida.strlen() == 0 || preferida == tipo;
}

}  // namespace

bool TProtocolo_Terminal::Trata_Sentencia_NMEA(DString& linea, TDatosGPSActual& fix, int& otras,
                                               DString& ultima, const TConfigPuerto& puerto,
                                               TErrorPr& error) {
  return Trata_Sentencia_NMEA(linea, fix, otras, ultima, puerto, error, estado);
}

bool TProtocolo_Terminal::Trata_Sentencia_NMEA(DString& linea, TDatosGPSActual& fix, int& otras,
                                               DString& ultima, const TConfigPuerto& puerto,
                                               TErrorPr& error, TEstadoSentenciasNMEA& e) {
  TComandaNMEA c;
  if (!c.Lee(linea, error)) return false;
  // A bad checksum drops the line before it can touch the fix or the counters.
  if (!c.checksum_ok && usa_checksum) return false;

  // Once a depth has been read, it takes the place of the altitude in later positions; a negative
  // value means there is none.
  auto sustituye_profundidad = [&] {
    if (e.profundidad >= 0) {
      fix.posicion.altura = (float)e.profundidad;
      fix.profundidad = (float)e.profundidad;
    }
  };
  const DString& tipo = c.tipo;
  bool principal = tipo == "GGA" || tipo == "RMC" || tipo == "GLL" || tipo == "GGAM";
  if (!principal) {
    // The environmental sentences fill the fix, then count as sentences without position.
    float v, r;
    // No return here: these types match no branch below, so they reach the end, add to otras and
    // return false.
    if (tipo == "VTG" && c.Lee_Velocidad_Rumbo_Real_VTG(v, r)) {
      fix.velocidad = v;
      fix.rumbo = r;
    } else if (tipo == "VWR" && c.Lee_Relative_Wind(v, r)) {
      fix.viento_aparente_velocidad = v;
      fix.viento_aparente_angulo = r;
      fix.hay_viento_aparente = true;
    } else if (tipo == "VWT" && c.Lee_Relative_Wind(v, r)) {
      fix.viento_velocidad = v;
      fix.viento_direccion = r;
      fix.hay_viento = true;
    } else if (tipo == "MTW" && c.Lee_Water_Temperature(v)) {
      fix.temperatura_agua = v;
      fix.hay_temperatura_agua = true;
    } else if (tipo == "VHW" && c.Lee_Corredera(v)) {
      fix.velocidad_agua = v;
      fix.hay_velocidad_agua = true;
    }
  }

  if (tipo == "GGA" && Preferida(sentencia_preferida, "GGA")) {
    // A rejected sentence leaves esperando_principal set, so GLL can still supply the position.
    if (!c.Lee_Punt_Tiempo_Real_GGA(fix, puerto, min_satelites)) return false;
    sustituye_profundidad();
    e.esperando_principal = false;
    fix.estado = 1;
    return true;
  }
  if (tipo == "RMC" && Preferida(sentencia_preferida, "RMC")) {
    if (!c.Lee_Punt_Tiempo_Real_RMC(fix, puerto, min_satelites)) return false;
    sustituye_profundidad();
    e.esperando_principal = false;
    fix.estado = 1;
    return true;
  }
  // GLL serves only until a GGA, RMC or GGAM has been accepted with this state. It does not clear
  // the flag itself, so successive GLL sentences keep working.
  if (tipo == "GLL" && e.esperando_principal && Preferida(sentencia_preferida, "GLL")) {
    c.Lee_Punt_Tiempo_Real_GLL(fix, puerto);
    sustituye_profundidad();
    fix.estado = 1;
    return true;
  }
  if (tipo == "GGAM") {
    c.Lee_Punt_Tiempo_Real_GGAM(fix, puerto);
    sustituye_profundidad();
    e.esperando_principal = false;
    fix.estado = 1;
    return true;
  }
  if (tipo == "DBT") {
    double p;
    if (c.Lee_Punto_Sonda_DBT(p)) {
      // Kept in the state as well, because the position it will be merged into comes in a later
      // sentence.
      e.profundidad = p;
      fix.profundidad = (float)p;
      fix.hay_profundidad = true;
    }
    ultima = tipo;
    return false;
  }
  if (tipo == "HDT") {
    float r = -1;
    // A heading that cannot be read also clears the flag left by an earlier one.
    fix.hay_rumbo_verdadero = c.Lee_Rumbo_Aparente_HDT(r);
    if (fix.hay_rumbo_verdadero) fix.rumbo_verdadero = r;
    ultima = tipo;
    return false;
  }
  if (tipo == "WPL" && wpl_da_posicion) {
    c.Lee_Punt_Tiempo_Real_WPL(fix, puerto);
    fix.estado = 1;
    return true;
  }
  if (tipo == "GSV") {
    if (c.Numero_Palabras() >= 4) {
      int total = std::atoi(c.Palabra(1)), numero = std::atoi(c.Palabra(2));
      e.grupo_satelites << "$" << c.texto;
      // The parts are joined until the last arrives: 1 and 2 of 3 only accumulate, 3 of 3
      // publishes the group and empties it.
      if (total == numero) {
        fix.vista_satelites = e.grupo_satelites;
        e.grupo_satelites = "";
      }
    }
    // GSV does not add to otras itself; the count comes from the sentences that reach the end of
    // this method.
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
    TPalabrasStr campos;
    DString copia = fix.texto_dop;
    campos.Lee(copia, ",", -1, true);
    // Field 0 is the sentence name, so VDOP, the last value, is field 17 and needs 18 fields. The
    // conversion stops at the asterisk if the checksum is still attached.
    if (campos.Numero() >= 18) fix.vdop = (float)std::atof(campos[17]);
    ultima = tipo;
    return false;
  }
  if (tipo == "D") {
    bool r = c.Lee_Datos_Difigly_D(fix);
    if (r) fix.estado = 1;
    return r;
  }
  if (tipo == "d" || tipo == "VABD") {
    bool r = tipo == "d" ? c.Lee_Datos_Difigly_d(fix) : c.Lee_Datos_VABD(fix);
    if (r) {
      fix.estado = 1;
      return true;
    }
    ultima = tipo;
    return false;
  }
  if (tipo == "TUA") {
    bool r = c.Lee_Datos_CATUA(fix);
    if (r) fix.estado = 1;
    return r;
  }
  // Reached by unknown types, by the environmental ones, and by position sentences that were not
  // preferred or no longer awaited.
  otras++;
  ultima = tipo;
  return false;
}
