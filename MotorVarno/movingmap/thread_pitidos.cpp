#include "MotorVarno/movingmap/thread_pitidos.h"

#include <cstring>

#include "ModulosComunes/sistema/registra.h"

TThreadPitidos ThreadPitidos;

bool TThreadPitidos::Ejecuta_WAV(const TStringNomFitx& fichero, bool, TEnumTipoWav tipo, TEnumSubtipoWav subtipo) {
  if (Mute()) return false;
  pedidos++;
  std::string linea = fichero.c_str() ? fichero.c_str() : "";
  linea += " " + std::to_string(tipo) + " " + std::to_string(subtipo);
  {
    std::lock_guard<std::mutex> l(cerrojo);
    if ((int)recientes.size() >= kMaxRecientes) recientes.erase(recientes.begin());
    recientes.push_back(linea);
  }
  // No player on this platform: the log says what would be heard (the button click is too
  // frequent to log).
  const char* nombre = fichero.c_str() ? fichero.c_str() : "";
  const char* barra = std::strrchr(nombre, '/');
  if (std::strcmp(barra ? barra + 1 : nombre, "soundButton.wav") != 0) {
    DString texto("*** Playing the sound ");
    texto << nombre;
    RegistraComun(texto.c_str(), true);
  }
  return true;
}

void TThreadPitidos::Click(int) {
  if (!Mute()) pedidos++;
}

std::vector<std::string> TThreadPitidos::Recientes() const {
  std::lock_guard<std::mutex> l(cerrojo);
  return recientes;
}

void TThreadPitidos::Olvida_Recientes() {
  std::lock_guard<std::mutex> l(cerrojo);
  recientes.clear();
}
