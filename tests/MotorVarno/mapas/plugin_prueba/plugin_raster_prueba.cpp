// A raster plug-in for the tests (VarnoPlugIn_TestRaster): its "pictures" are small text files
// that say how big the picture is, what its zones answer and which options it hands back:
//   "W H"                   first line, the picture's size
//   "zone draw"             zones drawn through the host's bitmap: pixel (x, y) of the picture
//                           is blue x % 256, green y % 256, red (x / 256 + 16 * (y / 256)) % 256
//   "zone empty"            every zone answers 2 (nothing there)
//   "zone file PATH"        every zone answers with the picture file PATH (copied first to
//                           "z_" and its name, which the host reads and then moves or deletes)
//   "zone fail TEXT"        every zone fails with TEXT
//   "option KEY=VALUE"      one line of the options text handed back on opening
//   "fail TEXT"             opening fails with TEXT
// It reads "trs" (writable) and "tro" (read only). Writing a "trs" asks for 24-bit rows
// bottom-up and records in the file what it received: "W H bits" and each row's first pixel.
// Its location answer is "near LON LAT".
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/mapas/datos_plugin.h"

namespace {

struct TRaster {
  int w = 0, h = 0;
  std::string zona = "draw", arg;
};

std::mutex cerrojo;
std::map<const void*, TRaster> rasters;
std::map<const void*, FILE*> escrituras;

void Error(TStringPlugIn* e, const std::string& t) {
  if (e && e->Set) e->Set(e, t.c_str());
}

bool Copia(const std::string& de, const std::string& a) {
  std::ifstream in(de, std::ios::binary);
  std::ofstream out(a, std::ios::binary);
  out << in.rdbuf();
  return in && out;
}

}  // namespace

extern "C" {

int32_t VarnoPlugIn_Version(void) { return 4; }

bool VarnoPlugIn_Init(void** datos) {
  *datos = nullptr;
  return true;
}

const char* VarnoPlugIn_GetTipoArchivos(void) { return "1001|Test raster|trs|1|Test raster, read only|tro"; }

bool VarnoPlugIn_Abre_Raster(const char* fichero, TDatosDibPlugIn* d, TStringPlugIn* error) {
  if (!d || d->size != (int32_t)sizeof(TDatosDibPlugIn) || !d->opciones || !d->internet || d->bits != 0) {
    Error(error, "bad descriptor");
    return false;
  }
  std::ifstream f(fichero);
  TRaster r;
  std::string linea, opciones;
  if (!(f >> r.w >> r.h)) {
    Error(error, std::string("not a test raster: ") + fichero);
    return false;
  }
  std::getline(f, linea);
  while (std::getline(f, linea)) {
    std::istringstream l(linea);
    std::string clave;
    l >> clave;
    std::string resto;
    std::getline(l >> std::ws, resto);
    if (clave == "zone") {
      std::istringstream z(resto);
      z >> r.zona;
      std::getline(z >> std::ws, r.arg);
    } else if (clave == "option") {
      opciones += resto + "\r\n";
    } else if (clave == "fail") {
      Error(error, resto);
      return false;
    }
  }
  d->ancho = r.w;
  d->alto = r.h;
  d->bits = 24;
  d->leer_todo = 0;
  if (!opciones.empty()) d->opciones->Set(d->opciones, opciones.c_str());
  std::lock_guard<std::mutex> g(cerrojo);
  rasters[d] = r;
  return true;
}

int32_t VarnoPlugIn_Abre_Zona(TDatosDibPlugIn* d, int32_t izq, int32_t der, int32_t arr, int32_t aba, int32_t* ancho,
                              int32_t* alto, TDatosZonaPlugIn* z, TStringPlugIn* error, TMonitorProcessPlugIn_KK*) {
  TRaster r;
  {
    std::lock_guard<std::mutex> g(cerrojo);
    auto it = rasters.find(d);
    if (it == rasters.end()) {
      Error(error, "not open");
      return 0;
    }
    r = it->second;
  }
  if (!z || z->size != (int32_t)sizeof(TDatosZonaPlugIn) || z->valor != -1.0f || z->fichero[0]) {
    Error(error, "bad zone record");
    return 0;
  }
  if (r.zona == "empty") return 2;
  if (r.zona == "fail") {
    Error(error, r.arg);
    return 0;
  }
  if (r.zona == "file") {
    const size_t barra = r.arg.rfind('/') + 1;
    const std::string copia = r.arg.substr(0, barra) + "z_" + r.arg.substr(barra);
    if (!Copia(r.arg, copia)) return 0;
    std::snprintf(z->fichero, sizeof z->fichero, "%s", copia.c_str());
    return 1;
  }
  const int w = *ancho, h = *alto;
  z->ancho = w;
  z->alto = -h;
  z->bits = 24;
  if (!z->CreaDib(z) || !z->filas) {
    Error(error, "no bitmap");
    return 0;
  }
  for (int j = 0; j < h; j++) {
    const int y = arr + (int)(((2LL * j + 1) * (aba - arr)) / (2LL * h));
    uint8_t* p = z->filas + (size_t)z->bytes_fila * j;
    for (int i = 0; i < w; i++, p += 3) {
      const int x = izq + (int)(((2LL * i + 1) * (der - izq)) / (2LL * w));
      p[0] = (uint8_t)(x % 256);
      p[1] = (uint8_t)(y % 256);
      p[2] = (uint8_t)((x / 256 + 16 * (y / 256)) % 256);
    }
  }
  z->valor = 7.5f;
  return 1;
}

void VarnoPlugIn_Cierra_Raster(TDatosDibPlugIn* d) {
  std::lock_guard<std::mutex> g(cerrojo);
  rasters.erase(d);
}

bool VarnoPlugIn_GetLocalizacion(TDatosDibPlugIn* d, double lon, double lat, int32_t, int32_t, char* buffer,
                                 int32_t capacidad, TStringPlugIn* error) {
  if (!d->geocode || d->geocode->tipo != 10 || d->geocode->lon != lon) {
    Error(error, "no request");
    return false;
  }
  std::snprintf(buffer, (size_t)capacidad, "near %.1f %.1f", lon, lat);
  return true;
}

bool VarnoPlugIn_Save_Raster_Create(const char* fichero, TDatosSaveDibPlugIn* s, TStringPlugIn* error) {
  if (!s || s->size != (int32_t)sizeof(TDatosSaveDibPlugIn)) {
    Error(error, "bad save record");
    return false;
  }
  FILE* f = std::fopen(fichero, "w");
  if (!f) {
    Error(error, "cannot create");
    return false;
  }
  s->bits_plugin = 24;
  s->de_abajo = 1;
  std::lock_guard<std::mutex> g(cerrojo);
  escrituras[s] = f;
  return true;
}

bool VarnoPlugIn_Save_Raster_AddLines(TDatosSaveDibPlugIn* s, TDatosLineasPlugIn* l, TMonitorProcessPlugIn_KK*,
                                      TStringPlugIn*) {
  std::lock_guard<std::mutex> g(cerrojo);
  FILE* f = escrituras[s];
  std::fprintf(f, "%d %d %d\n", l->ancho, l->alto, l->bits);
  const int n = l->alto < 0 ? -l->alto : l->alto;
  const int paso = ((l->ancho * l->bits + 31) / 32) * 4;
  for (int k = 0; k < n; k++) {
    const uint8_t* p = l->filas + (size_t)paso * k;
    std::fprintf(f, "%02x%02x%02x\n", p[2], p[1], p[0]);
  }
  return true;
}

bool VarnoPlugIn_Save_Raster_Close(TDatosSaveDibPlugIn* s, bool cancelar, TMonitorProcessPlugIn_KK*,
                                   TStringPlugIn*) {
  std::lock_guard<std::mutex> g(cerrojo);
  FILE* f = escrituras[s];
  escrituras.erase(s);
  if (f) {
    if (cancelar) std::fprintf(f, "cancelled\n");
    std::fclose(f);
  }
  return !cancelar;
}

}  // extern "C"
