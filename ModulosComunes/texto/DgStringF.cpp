#include "ModulosComunes/texto/DgStringF.h"

#include "ModulosComunes/threads/Thread_QRB.h"

DStringFManager DStringF::Manager;

DStringFManager::DStringFManager() : lock(new TCriticalSectionQRB) {}

char* DStringFManager::Toma() {
  if (!lock) return nullptr;
  TCriticalSectionQRBEntra guarda(lock);
  return count > 0 ? buffers[--count] : nullptr;
}

bool DStringFManager::Devuelve(char* s) {
  if (!lock) return false;
  TCriticalSectionQRBEntra guarda(lock);
  if (count >= MaxBuffers) return false;
  buffers[count++] = s;
  return true;
}

int DStringFManager::SizeCache() {
  if (!lock) return 0;
  TCriticalSectionQRBEntra guarda(lock);
  int total = 0;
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
  if (str && clentot() <= DStringFManager::MaxCapacidad && Manager.Devuelve(str)) str = nullptr;
}
