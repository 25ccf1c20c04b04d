#include "ModulosComunes/ficheros/FicheroQRBdatos.h"

#include <cstring>
#include <new>

TFicheroQRBdatos::TFicheroQRBdatos(int modo, int ex) : extra(ex) {
  Modo = modo;
  datos = new unsigned char[1000];
  capacidad = 1000;
  propio = true;
}

TFicheroQRBdatos::TFicheroQRBdatos(int modo, const void* bytes, int n) {
  Modo = modo;
  datos = const_cast<unsigned char*>(static_cast<const unsigned char*>(bytes));
  longitud = n < 0 ? 0 : n;
}

TFicheroQRBdatos::~TFicheroQRBdatos() {
  if (propio) delete[] datos;
  datos = nullptr;
}

void TFicheroQRBdatos::Set_Datos_Lectura(const void* bytes, int n, bool owned) {
  datos = const_cast<unsigned char*>(static_cast<const unsigned char*>(bytes));
  longitud = n < 0 ? 0 : n;
  posicion = 0;
  capacidad = 0;
  propio = owned;
}

unsigned char* TFicheroQRBdatos::Cierra_Retornando_Ptr(int& n) {
  unsigned char* r = datos;
  n = longitud;
  datos = nullptr;
  propio = false;
  capacidad = longitud = posicion = 0;
  return r;
}

unsigned char* TFicheroQRBdatos::Vacia_Retornando_Ptr(int& n) {
  n = longitud;
  longitud = posicion = 0;
  return datos;
}

void TFicheroQRBdatos::ActuLenMax(int n) {
  if (capacidad >= n) return;
  if (!propio) throw "Error, en TFicheroQRBdatos::ActuLenMax";
  int nueva = (int)(((int64_t)n + extra + 1000) & ~(int64_t)3);
  unsigned char* nuevo = (n >= 0 && nueva > 0) ? new (std::nothrow) unsigned char[nueva] : nullptr;
  if (!nuevo) {
    DString e("Error in TFicheroQRBdatos::ActuLenMax tr=");
    e << 1 << " siz= " << nueva << " nuevo= " << 0 << " tamany= " << longitud;
    throw e;
  }
  if (longitud > 0) std::memcpy(nuevo, datos, (size_t)longitud);
  delete[] datos;
  datos = nuevo;
  capacidad = nueva;
}

unsigned char* TFicheroQRBdatos::PtrPos(int n) {
  ActuLenMax(posicion + n);
  return datos + posicion;
}

unsigned char* TFicheroQRBdatos::Ptr(int n) {
  longitud = posicion = 0;
  ActuLenMax(n);
  return datos;
}

void TFicheroQRBdatos::Lee(TFicheroQRBdatos& otro, int pos, int n) {
  if (pos < 0 || pos > otro.longitud) return;
  if (n < 0 || pos + n > otro.longitud) n = otro.longitud - pos;
  PonTokenBin(otro.datos + pos, n);
}

char TFicheroQRBdatos::fgetc_dir() {
  if (posicion < longitud) return (char)datos[posicion++];
  if (posicion == longitud) posicion++;
  return 0;
}

bool TFicheroQRBdatos::Posicionate(int pos) {
  if (pos >= 0 && pos <= longitud) posicion = pos;
  return true;
}

bool TFicheroQRBdatos::PonTokenBin(const void* bytes, int n, TMonitorProc*, int) {
  if (n <= 0) return n == 0;
  // After a read at the end the position stands one past the data.
  if (posicion > longitud) posicion = longitud;
  ActuLenMax(posicion + n);
  std::memcpy(datos + posicion, bytes, (size_t)n);
  posicion += n;
  if (longitud < posicion) longitud = posicion;
  return true;
}

bool TFicheroQRBdatos::LeeTokenBin(void* buffer, int n, TMonitorProc*, int) {
  if (n < 0) return false;
  if ((int64_t)posicion + n > longitud) {
    std::memset(buffer, 0, (size_t)n);
    return false;
  }
  std::memcpy(buffer, datos + posicion, (size_t)n);
  posicion += n;
  return true;
}
