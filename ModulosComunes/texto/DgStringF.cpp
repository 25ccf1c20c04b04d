/*
 * Implements the pool behind DStringF: construction takes a recycled buffer from it and
 * destruction may hand the buffer back, each time under the manager's lock.
 */
#include "ModulosComunes/texto/DgStringF.h"

DStringFManager DStringF::Manager;

DStringFManager::DStringFManager() : lock(new std::mutex) {}

char* DStringFManager::Toma() {
  if (!lock) return nullptr;
  std::lock_guard<std::mutex> guarda(*lock);
  return count > 0 ? buffers[--count] : nullptr;
}

bool DStringFManager::Devuelve(char* s) {
  if (!lock) return false;
  std::lock_guard<std::mutex> guarda(*lock);
  if (count >= MaxBuffers) return false;
  buffers[count++] = s;
  return true;
}

int DStringFManager::SizeCache() {
  if (!lock) return 0;
  std::lock_guard<std::mutex> guarda(*lock);
  int total = 0;
  // The block header sits just before the text.
  for (int i = 0; i < count; i++) total += (reinterpret_cast<TCabeceraDString*>(buffers[i]) - 1)->capacidad;
  return total;
}

void DStringFManager::Close() {
  for (int i = 0; i < count; i++) DString::Libera_Bloque(buffers[i]);
  count = 0;
  delete lock;
  lock = nullptr;
}

DStringF::DStringF() {
  str = Manager.Toma();
  Vacia_Texto();
}

DStringF::~DStringF() {
  // A kept buffer now belongs to the pool, so str is cleared to keep the base destructor off it.
  if (str && clentot() <= DStringFManager::MaxCapacidad && Manager.Devuelve(str)) str = nullptr;
}
