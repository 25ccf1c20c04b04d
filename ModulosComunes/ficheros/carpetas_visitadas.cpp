#include "ModulosComunes/ficheros/carpetas_visitadas.h"

#include <sys/stat.h>

bool Id_Carpeta(const char* nombre, TIdCarpeta& id) {
  struct stat st;
  if (!nombre || ::stat(nombre, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  id = TIdCarpeta((uint64_t)st.st_dev, (uint64_t)st.st_ino);
  return true;
}
