// Renschler instruments over the MLR logger transfer.
#include "Protocolos_GPS/protocolo_renschler.h"

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "Protocolos_GPS/error_pr.h"

// The MLR base is constructed before this body runs, so the name and code assigned here are the
// ones that remain.
TProtocolo_Renschler::TProtocolo_Renschler() {
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_BAJAR_TRACK);
  Pon_Nombre("Renschler");
  codigo = "REN";
}

void TProtocolo_Renschler::Bajar_Balizas(TEventoGPSMonitor&, TBalizas&, TPuertoCom&) {
  throw_TErrorPr(false, "NOP", "");
}

void TProtocolo_Renschler::Obten_Velocidades(Vector<int>& velocidades, int& defecto, DString&) {
  velocidades.Anyade(19200, -1);
  velocidades.Anyade(38400, -1);
  defecto = 38400;
}

// The result tests the whole text, so what the caller had already put there counts as well as the
// prompt.
bool TProtocolo_Renschler::Mensaje_Comanda(TPuertoCom*, int orden, DString& texto) {
  if (orden != ORDEN_BAJAR_TRACKS && orden != ORDEN_BAJAR_TRACKS2) return false;
  texto << Texto_Idioma("Comunicaciones", 18);
  return texto.strlen() > 0;
}

// Corrects the caller's value in place: 57600 becomes 38400, while 19200 stays.
void TProtocolo_Renschler::Verifica_Velocidad_Tracks(int& velocidad) {
  if (velocidad != 19200 && velocidad != 38400) velocidad = 38400;
}
