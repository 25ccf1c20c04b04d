#include "Protocolos_GPS/puerto_com.h"

#include <cstring>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "Protocolos_GPS/error_pr.h"

TPuertoCom::TPuertoCom() = default;

TPuertoCom::~TPuertoCom() {
  if (instancia_plugin && libera_plugin) libera_plugin(instancia_plugin);
  try {
    Cierra();
  } catch (...) {
  }
}

bool TPuertoCom::ConectaM(int velocidad, int num_puerto, int velocidad_config, TErrorPr& error,
                          TConfigPuerto& config) {
  puerto = num_puerto;
  velocidad_configurada = velocidad_config;
  if (handle >= 0) return true;

  timeout_rx = 25500;
  bool abierto = false;
  try {
    abierto = Init(num_puerto, velocidad, false);
  } catch (const TXErrorRScom& e) {
    DString t;
    e.GetString(t);
    throw_TErrorPr(true, t.c_str(), "");
  }
  SetTimeOutCaracteres(Ajuste_Int("Com", "Comm_Timeout_Chars2", 100));
  if (!abierto) {
    // The system's reason is what the user needs (a missing device, no permission).
    if (dispositivo_fallido.strlen() && error_apertura) {
      DString t;
      t << dispositivo_fallido << ": " << std::strerror(error_apertura);
      error = TErrorPr(true, t.c_str(), "");
    }
    return false;
  }

  ajustes = config;
  aux_entrada.reset();
  aux_salida.reset();
  if (ajustes.puerto_aux_entrada >= 0) {
    auto aux = std::make_unique<TRscombase>();
    const int v = ajustes.velocidad_aux_entrada > 0 ? ajustes.velocidad_aux_entrada : velocidad;
    if (!aux->Init(ajustes.puerto_aux_entrada, v, false)) {
      // Left open, the next attempt would find the link up and go on without the input.
      TRscombase::Cierra();
      throw_TErrorPr(true, "Error opening auxiliar IN COM port", "");
    }
    aux_entrada = std::move(aux);
  }
  if (ajustes.puerto_aux_salida >= 0) {
    auto aux = std::make_unique<TRscombase>();
    if (aux->Init(ajustes.puerto_aux_salida, velocidad, false)) aux_salida = std::move(aux);
  }
  return true;
}

void TPuertoCom::Cierra() {
  TRscombase::Cierra();
  aux_entrada.reset();
  aux_salida.reset();
}

bool TPuertoCom::Cambia_Velocidad(int velocidad, bool) { return TRscombase::Cambia_Velocidad(velocidad); }
