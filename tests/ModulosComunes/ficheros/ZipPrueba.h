#pragma once
// Builds small zip archives for the tests with minizip's writer: stored or deflated members,
// any name (unsafe ones included) and Unix link entries.
#include <minizip/zip.h>

#include <string>
#include <vector>

namespace varno_test {

struct MiembroZip {
  std::string nombre;
  std::string datos;
  bool comprimido = true;
  bool enlace = false;  // a Unix link entry whose data is the link's target
};

inline bool CreaZip(const std::string& ruta, const std::vector<MiembroZip>& miembros) {
  zipFile z = zipOpen64(ruta.c_str(), APPEND_STATUS_CREATE);
  if (!z) return false;
  bool ok = true;
  for (const auto& m : miembros) {
    zip_fileinfo info = {};
    info.tmz_date.tm_year = 2020;
    info.tmz_date.tm_mday = 1;
    uLong hecho_por = 20;
    if (m.enlace) {
      info.external_fa = (uLong)(0120777) << 16;
      hecho_por = (3 << 8) | 20;
    }
    int metodo = m.comprimido ? Z_DEFLATED : 0;
    if (zipOpenNewFileInZip4_64(z, m.nombre.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                metodo, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, hecho_por, 0, 0) != ZIP_OK) {
      ok = false;
      break;
    }
    if (!m.datos.empty() &&
        zipWriteInFileInZip(z, m.datos.data(), (unsigned)m.datos.size()) != ZIP_OK)
      ok = false;
    zipCloseFileInZip(z);
  }
  zipClose(z, nullptr);
  return ok;
}

}  // namespace varno_test
