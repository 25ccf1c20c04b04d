#pragma once
// Small archives whose headers claim an entry far larger than the bytes they hold, as a
// damaged or hostile file would.
#include <cstdint>
#include <string>

#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "tests/ModulosComunes/ficheros/ZipPrueba.h"
#include "tests/support/TestSupport.h"

namespace varno_test {

inline void PonLE(std::string& b, size_t pos, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; i++) b[pos + (size_t)i] = (char)(v >> (8 * i));
}

// A container with the one entry nombre holding datos, whose record and index both claim
// the size falso.
inline bool ContenedorQueMiente(const std::string& ruta, const std::string& nombre,
                                const std::string& datos, int64_t falso) {
  TArchivoMultipleWrite w;
  DString e;
  TStringNomFitx g;
  if (!w.Create(ruta.c_str(), e) ||
      !w.AddFile(nombre.c_str(), datos.data(), (int)datos.size(), g, e) || !w.CloseCreate())
    return false;
  std::string b = ReadFile(ruta);
  PonLE(b, 38 + 8, (uint64_t)falso, 8);  // the record's size, after its tag and number
  size_t indice = (size_t)(unsigned char)b[30] | (size_t)(unsigned char)b[31] << 8;
  // Tag, count, name length, name, its zero, position: then the size.
  PonLE(b, indice + 8 + 2 + nombre.size() + 1 + 8, (uint64_t)falso, 8);
  WriteFile(ruta, b);
  return true;
}

// A zip archive with the one member nombre holding datos, whose local and central records
// claim the unpacked size falso.
inline bool ZipQueMiente(const std::string& ruta, const std::string& nombre,
                         const std::string& datos, bool comprimido, uint32_t falso) {
  if (!CreaZip(ruta, {{nombre, datos, comprimido}})) return false;
  std::string b = ReadFile(ruta);
  size_t local = b.find("PK\x03\x04");
  size_t central = b.find("PK\x01\x02");
  if (local == std::string::npos || central == std::string::npos) return false;
  PonLE(b, local + 22, falso, 4);
  PonLE(b, central + 24, falso, 4);
  WriteFile(ruta, b);
  return true;
}

}  // namespace varno_test
