// The block-file reader on any bytes, plain or (first byte odd) as the data entry of a
// multiple-file container: every read ends at the end mark or with a refusal text, never a
// fault nor a reservation beyond the file; the records read write again and read back the
// same.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {

// A record of its own: a 16-bit length and that many bytes.
class Registro : public TElementoGPS {
 public:
  Registro() : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr) {}
  bool GravaStream(TFicheroStreamElementoGPS& f) override {
    uint16_t n = (uint16_t)datos.size();
    return f.fichero->PonTokenBin(&n, 2) && (n == 0 || f.fichero->PonTokenBin(datos.data(), n));
  }
  bool LeeStream(TFicheroStreamElementoGPS& f) override {
    uint16_t n = 0;
    if (!f.fichero->LeeTokenBin(&n, 2)) return false;
    datos.assign(n, '\0');
    return n == 0 || f.fichero->LeeTokenBin(&datos[0], n);
  }
  std::string datos;
};

// The records, or false with the reader's text.
bool Lee(const std::string& nombre, std::vector<std::string>& registros, DString& error) {
  TBinaryFormatParserRead r;
  Registro cabeza;
  TRectCoord ext;
  int32_t n = 0;
  if (!r.OpenFileRead(TStringNomFitx(nombre.c_str()), error) || !r.InitRead(cabeza, error, ext, n)) return false;
  Registro reg;
  while (r.ReadObject(reg, error)) registros.push_back(reg.datos);
  return error.strlen() == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool listo = [] {
    StartMultipeFiles();
    return true;
  }();
  (void)listo;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string entrada = c.file("in.bwpt");
  if (data[0] & 1) {
    TArchivoMultipleWrite m;
    TStringNomFitx guardado;
    DString error;
    FUZZ_CHECK(m.Create(TStringNomFitx(entrada.c_str()), error, 1));
    FUZZ_CHECK(m.AddFile(TStringNomFitx("main.data"), data + 1, (int)size - 1, guardado, error));
    FUZZ_CHECK(m.CloseCreate());
  } else {
    c.Escribe("in.bwpt", data + 1, size - 1);
  }

  std::vector<std::string> leidos;
  DString error;
  if (!Lee(entrada, leidos, error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }

  const std::string salida = c.file("out.bwpt");
  {
    TFicheroQRB f;
    FUZZ_CHECK(f.Abre(TStringNomFitx(salida.c_str()), mfEscritura | mfBinario | mfTemporal, nullptr));
    TBinaryFormatParserSave s(f);
    Registro cabeza;
    FUZZ_CHECK(s.InitSave(cabeza, error, nullptr, (int32_t)leidos.size()));
    for (const std::string& d : leidos) {
      Registro r;
      r.datos = d;
      FUZZ_CHECK(s.AddObject(r, error));
    }
    FUZZ_CHECK(s.EndSave(error));
    FUZZ_CHECK(f.CierraEx(true, &error));
  }
  std::vector<std::string> otra;
  FUZZ_CHECK(Lee(salida, otra, error));
  FUZZ_CHECK(otra == leidos);
  return 0;
}
