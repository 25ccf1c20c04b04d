// The Log-it family of track loggers over the MLR command set.
#include "Protocolos_GPS/protocolo_logit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {
void Espera(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
}  // namespace

TProtocolo_Log_It::TProtocolo_Log_It(const char* nombre_, const char* codigo_) {
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_BAJAR_TRACK | CAP_BORRAR_TRACK | CAP_NOMBRE_USUARIO);
  Pon_Nombre(nombre_);
  codigo = codigo_;
}

void TProtocolo_Log_It::Bajar_Balizas(TEventoGPSMonitor&, TBalizas&, TPuertoCom&) {
  throw_TErrorPr(false, "NOP", "");
}

DString TProtocolo_Log_It::Campo_Nombre(const char* nombre) {
  std::string n = nombre ? nombre : "";
  n.resize(9, ' ');
  return DString(n.c_str());
}

void TProtocolo_Log_It::Set_Nombre_Usuario(const char* nombre, TPuertoCom& puerto) {
  Restaura_NMEA(puerto);
  // The "*00" is fixed: this command carries no computed check value.
  DString c = "$PMLR,IDGPS,01,";
  c << Campo_Nombre(nombre) << ",-------" << ",*00\r\n";
  Envia_Texto(puerto, c);
  Espera(pausa_comanda_ms);
}

void TProtocolo_Log_It::Borra_Track(TPuertoCom& puerto) {
  Restaura_NMEA(puerto);
  Espera(pausa_borrado_ms);
  Envia_Texto(puerto, "$PMLR,99,00,02B5\r\n");
  Espera(pausa_comanda_ms);
}

void TProtocolo_Log_It::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString&) {
  for (int v : {4800, 19200, 38400, 57600}) velocidades.Anyade(v, -1);
  defecto = 57600;
}

int TProtocolo_Log_It::Total_Paquetes(TPuertoCom* puerto, int track) {
  return pide_total ? TProtocolo_MLR_Nmea::Total_Paquetes(puerto, track) : 32000;
}

void TProtocolo_Log_It::Verifica_Velocidad_Tracks(int& velocidad) {
  if (velocidad != 4800 && velocidad != 19200 && velocidad != 38400 && velocidad != 57600) velocidad = 57600;
}

TProtocolo_Tracklogger::TProtocolo_Tracklogger(const char* nombre_, const char* codigo_)
    : TProtocolo_Log_It(nombre_, codigo_) {
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_BAJAR_TRACK | CAP_BORRAR_TRACK | CAP_NOMBRE_USUARIO);
}

void TProtocolo_Tracklogger::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString&) {
  for (int v : {4800, 19200, 38400, 57600, 115200}) velocidades.Anyade(v, -1);
  defecto = 57600;
}

void TProtocolo_Tracklogger::Verifica_Velocidad_Tracks(int& velocidad) {
  if (velocidad != 115200) TProtocolo_Log_It::Verifica_Velocidad_Tracks(velocidad);
}

TProtocolo_MuzzyLogger::TProtocolo_MuzzyLogger(const char* nombre_, const char* codigo_)
    : TProtocolo_Log_It(nombre_, codigo_) {
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_BAJAR_TRACK | CAP_BORRAR_TRACK | CAP_NOMBRE_USUARIO);
}

bool TProtocolo_MuzzyLogger::Lee_Inicio_Track(const char* d, TTemps& inicio) {
  if (!d || std::strlen(d) < 12) return false;
  int v[6];
  for (int i = 0; i < 6; i++) {
    if (d[2 * i] < '0' || d[2 * i] > '9' || d[2 * i + 1] < '0' || d[2 * i + 1] > '9') return false;
    v[i] = (d[2 * i] - '0') * 10 + d[2 * i + 1] - '0';
  }
  inicio = TTemps(v[0] < 50 ? 2000 + v[0] : 1900 + v[0], v[1], v[2], v[3], v[4], v[5]);
  return true;
}

void TProtocolo_MuzzyLogger::Obten_Lista_Tracks_Disponibles(TPuertoCom& puerto, TVectorTracksDisp& lista) {
  lista.flag = 1;
  DString comanda = "$PMLR,58,01,0000,";
  Anyade_CS_mlr4(comanda);
  Envia_Texto(puerto, comanda);
  int total = -1;
  for (int i = 0; i < 3 && total < 0; i++) {
    TComandaNMEA c;
    DString linea;
    Lee_Linea(puerto, c, linea, false, true, 1);
    if (c.direccion == "PMLR" && c.Numero_Palabras() > 2 && std::strcmp(c.Palabra(1), "NUMTRACKS") == 0)
      total = std::atoi(c.Palabra(2));
  }
  if (total < 2) return;
  for (int t = 1; t <= total; t++) {
    char b[32];
    std::snprintf(b, sizeof b, "$PMLR,58,02,%04d,", t);
    comanda = b;
    Anyade_CS_mlr4(comanda);
    Envia_Texto(puerto, comanda);
    TComandaNMEA c;
    DString linea;
    Lee_Linea(puerto, c, linea, false, true, 1);
    TTracksDisp* e = new TTracksDisp;
    e->nombre = "?????";
    e->indice = t;
    TTemps inicio;
    if (c.direccion == "PMLR" && c.Numero_Palabras() > 4 && std::strcmp(c.Palabra(1), "TRACKINFO") == 0 &&
        Lee_Inicio_Track(c.Palabra(4), inicio))
      inicio.A_str_aaaa_mm_dd_hora(e->nombre);
    lista.Anyade(*e);
  }
}
