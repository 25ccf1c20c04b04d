// The MLR loggers' command set: check values, the return to NMEA output, the point count.
#include "Protocolos_GPS/protocolo_mlr.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {
void Espera(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

TProtocolo_MLR_Nmea::TProtocolo_MLR_Nmea() {
  Pon_Nombre("MLR nmea mode");
  codigo = "MLR";
}

void TProtocolo_MLR_Nmea::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString&) {
  velocidades.Anyade(4800, -1);
  defecto = 4800;
  pide_total = false;
}

void TProtocolo_MLR_Nmea::Anyade_CS_mlr4(DString& comanda) {
  int suma = 0;
  const char* s = comanda.c_str();
  for (int i = 0, n = comanda.strlen(); i < n; i++) suma += (signed char)s[i];
  char b[16];
  std::snprintf(b, sizeof b, "%04X\r\n", (unsigned)suma & 0xFFFF);
  comanda << b;
}

void TProtocolo_MLR_Nmea::Envia_Texto(TPuertoCom& puerto, const DString& texto) {
  try {
    puerto.transmit(texto.c_str(), texto.strlen(), false);
  } catch (const TXErrorRScom& e) {
    DString t;
    e.GetString(t);
    throw_TErrorPr(false, t.c_str(), texto.c_str());
  }
}

void TProtocolo_MLR_Nmea::Lee_Linea(TPuertoCom& puerto, TComandaNMEA& c, DString& linea, bool reintenta,
                                    bool error_silencio, int intentos) {
  TErrorPr e;
  if (!Obten_rx_NMEA(puerto, linea, e, reintenta, error_silencio, intentos)) throw_TErrorPr(e);
  if (!c.Lee(linea, e)) throw_TErrorPr(e);
}

void TProtocolo_MLR_Nmea::Restaura_NMEA(TPuertoCom& puerto) {
  const int nmea = Baudios(&puerto, 0);
  if (nmea != puerto.Velocidad()) {
    puerto.Cambia_Velocidad(nmea, true);
    puerto.EscapeCommFunction(33);
    Espera(100);
  }
  Envia_Texto(puerto, "$PMLR,06,00,02A9\r\n");
  Espera(150);
  puerto.Vacia_Buffers(true);
  puerto.buffer_rx = "";
  puerto.bytes_buffer = 0;
}

int TProtocolo_MLR_Nmea::Total_Paquetes(TPuertoCom* puerto, int track) {
  if (!pide_total) return 8000;
  if (!puerto) return 32000;
  char b[48];
  if (track > 0) {
    std::snprintf(b, sizeof b, "$PMLR,58,02,%04d,", track);
    DString comanda = b;
    Anyade_CS_mlr4(comanda);
    Envia_Texto(*puerto, comanda);
    TComandaNMEA c;
    DString linea;
    Lee_Linea(*puerto, c, linea, true, true, 1);
    if (c.direccion != "PMLR" || c.Numero_Palabras() <= 4) throw_TErrorPr(true, "Error MLR-79", linea.c_str());
    return std::atoi(c.Palabra(3));
  }
  DString comanda = "$PMLR,58,00,";
  Anyade_CS_mlr4(comanda);
  Envia_Texto(*puerto, comanda);
  for (;;) {
    TComandaNMEA c;
    DString linea;
    Lee_Linea(*puerto, c, linea, false, true, 1);
    if (c.direccion != "PMLR") continue;
    if (std::strcmp(c.Palabra(1), "NUMTRACKPOINTS") != 0) throw_TErrorPr(true, "Error MLR-76", linea.c_str());
    if (c.Numero_Palabras() <= 2) {
      std::snprintf(b, sizeof b, "Error MLR-78 > %d", c.Numero_Palabras());
      throw_TErrorPr(true, b, linea.c_str());
    }
    const int n = std::atoi(c.Palabra(2));
    Restaura_NMEA(*puerto);
    return n;
  }
}

TProtocoloMLR::TProtocoloMLR() { Pon_Nombre("MLR"); }

void TProtocoloMLR::Apaga_GPS(TPuertoCom&) { throw_TErrorPr(false, "NOP", ""); }

void TProtocoloMLR::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString&) {
  velocidades.Anyade(19200, -1);
  velocidades.Anyade(38400, -1);
  defecto = 38400;
}

void TProtocoloMLR::Verifica_Velocidad_Tracks(int& velocidad) {
  if (velocidad != 19200 && velocidad != 38400) velocidad = 38400;
}
