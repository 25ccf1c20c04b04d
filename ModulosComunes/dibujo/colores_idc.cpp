// The table of default colours.
#include "ModulosComunes/dibujo/colores_idc.h"

#include <cstdlib>
#include <cstring>

void TColoresIG::Lee_Predeterminados(const char* texto) {
  num_predeterminados = 0;
  const char* p = texto ? texto : "";
  while (*p && num_predeterminados < 16) {
    const char* coma = std::strchr(p, ',');
    size_t n = coma ? (size_t)(coma - p) : std::strlen(p);
    if (n > 0) {
      char palabra[32] = {0};
      std::memcpy(palabra, p, n < 31 ? n : 31);
      predeterminados[num_predeterminados++] = TColorIG((uint32_t)std::strtoul(palabra, nullptr, 16));
    }
    if (!coma) break;
    p = coma + 1;
  }
}
