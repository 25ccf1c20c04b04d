#pragma once
// TFicheroQRBdatos: a file whose data is a byte buffer in memory. Every reader and writer
// written against the file class works on it; it has no backend and is never opened with
// Abre: its mode is given at construction. The buffer is either owned (grows on writes) or
// lent by the caller (read only; it must outlive the object).
#include "ModulosComunes/ficheros/FicheroQRB.h"

class TFicheroQRBdatos : public TFicheroQRB {
 public:
  // Empty owned buffer of 1,000 bytes; each enlargement adds extra bytes on top.
  TFicheroQRBdatos(int modo, int extra);
  // Reads the caller's n bytes in place (lent).
  TFicheroQRBdatos(int modo, const void* bytes, int n);
  ~TFicheroQRBdatos() override;

  // Takes another buffer; the present one is not freed here.
  void Set_Datos_Lectura(const void* bytes, int n, bool owned);
  // Hands the buffer (delete[] by the caller) and its length over; the object keeps none.
  unsigned char* Cierra_Retornando_Ptr(int& n);
  void Vacia() { longitud = posicion = 0; }
  unsigned char* Vacia_Retornando_Ptr(int& n);
  void SetTamanyo(int n) { longitud = posicion = n; }
  // After the caller wrote n bytes at PtrPos.
  void IncreTamanyo(int n) { longitud = posicion = posicion + n; }
  void IncrePosicion(int n) { posicion = (posicion + n > longitud) ? longitud : posicion + n; }
  unsigned char* cPtr() const { return datos + posicion; }
  int Len() const { return longitud; }
  int LenQueda() const { return longitud - posicion; }
  // Room for n bytes at the position; answers the data there.
  unsigned char* PtrPos(int n);
  // Length and position 0, room for n bytes; answers the buffer.
  unsigned char* Ptr(int n);
  // Writes n bytes of other, taken from its position pos (n < 0: up to its length).
  void Lee(TFicheroQRBdatos& otro, int pos, int n);
  // Makes room for n bytes; throws on a lent buffer.
  void ActuLenMax(int n);
  int Capacidad() const { return capacidad; }

  char fgetc_dir() override;
  bool Posicionate(int pos) override;
  // The 64-bit forms too: readers that look ahead and rewind call these.
  bool Posicionate64(int64_t pos) override { return pos >= 0 && pos <= longitud && Posicionate((int)pos); }
  int PosActual() override { return posicion; }
  int64_t PosActual64() override { return posicion; }
  int FileSize() override { return longitud; }
  int64_t FileSize64() override { return longitud; }
  bool eof() override { return posicion > longitud; }
  bool PonTokenBin(const void* bytes, int n, TMonitorProc* monitor = nullptr,
                   int chunk = 0) override;
  bool LeeTokenBin(void* buffer, int n, TMonitorProc* monitor = nullptr, int chunk = 0) override;

 private:
  int capacidad = 0;
  int longitud = 0;
  int posicion = 0;
  unsigned char* datos = nullptr;
  bool propio = false;
  int extra = 0;
};
