#include "ModulosComunes/contenedores/vectores_dg.h"

// Only the code reaches the exception; the tag and the numbers describe the failed
// access for a debugger's breakpoint here.
void Error_Vectores_DG_x(int codigo, const char* tag, int a, int b, int c, int d) {
  throw TXErrorVectoresDG(codigo);
}

void Error_Vectores_DG_i(int codigo, int detalle) {
  Error_Vectores_DG_x(codigo, "i", detalle, -1, -1, -1);
}

void Verifica_Ptr(const void* p, int size, int count) {
  if (!p) Error_Vectores_DG_x(15, "m", size, count, -1, -1);
}

bool Es_Ptr_Nulo(const void* p) { return p == nullptr; }
