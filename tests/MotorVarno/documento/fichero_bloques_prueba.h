#pragma once
// A record element for the block-file tests, and writing and reading files of such records.
#include <cstdint>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace bloques_prueba {

// An element whose record is n bytes of one value (or the given bytes); reading checks the
// length and keeps the bytes. It may ask for files to be attached.
class Registro : public TElementoGPS {
 public:
  explicit Registro(int n = 0, int valor = 0)
      : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr), n(n), valor(valor) {}
  bool GravaStream(TFicheroStreamElementoGPS& f) override {
    if (f.tipo_stream != 2) return false;
    std::vector<unsigned char> b = bytes.empty() ? std::vector<unsigned char>((size_t)n, (unsigned char)valor)
                                                 : std::vector<unsigned char>(bytes.begin(), bytes.end());
    int32_t largo = (int32_t)b.size();
    f.fichero->PonTokenBin(&largo, 4);
    if (adjunto) f.Adjunta_Archivo(adjunto);
    for (const std::string& a : adjuntos) f.Adjunta_Archivo(a.c_str());
    return largo == 0 || f.fichero->PonTokenBin(b.data(), largo);
  }
  bool LeeStream(TFicheroStreamElementoGPS& f) override {
    int32_t largo = 0;
    if (!f.fichero->LeeTokenBin(&largo, 4) || largo < 0 || largo > 1000000) return false;
    std::vector<unsigned char> b((size_t)largo + 1);
    if (largo && !f.fichero->LeeTokenBin(b.data(), largo)) return false;
    n = largo;
    valor = largo ? b[0] : 0;
    bytes.assign(b.begin(), b.begin() + largo);
    carpeta = f.carpeta_adjuntos.c_str();
    return true;
  }
  int n, valor;
  std::string bytes;
  const char* adjunto = nullptr;
  std::vector<std::string> adjuntos;
  std::string carpeta;  // the stream's folder of attached files, when read
};

// Records of the given sizes (value i % 251), each asking for the attachment when given.
inline bool Escribe(const std::string& nombre, const std::vector<int>& tallas, const char* opciones,
                    const char* adjunto = nullptr) {
  TFicheroQRB f;
  if (!f.Abre(nombre.c_str(), mfEscritura | mfBinario)) return false;
  TBinaryFormatParserSave s(f);
  Registro cabeza;
  DString error;
  if (!s.InitSave(cabeza, error, opciones, (int32_t)tallas.size())) return false;
  for (size_t i = 0; i < tallas.size(); i++) {
    Registro r(tallas[i], (int)(i % 251));
    r.adjunto = adjunto;
    if (!s.AddObject(r, error)) return false;
  }
  return s.EndSave(error) && (!f.Abierto() || f.Cierra(&error));
}

// Our reader: the record lengths and the error of the last call.
inline std::vector<int> Lee(const std::string& nombre, DString& error, int32_t* numero = nullptr) {
  std::vector<int> res;
  TBinaryFormatParserRead r;
  Registro cabeza;
  TRectCoord ext;
  int32_t n = -1;
  if (!r.OpenFileRead(nombre.c_str(), error) || !r.InitRead(cabeza, error, ext, n)) return res;
  if (numero) *numero = n;
  Registro reg;
  while (r.ReadObject(reg, error)) res.push_back(reg.n);
  return res;
}

}  // namespace bloques_prueba
