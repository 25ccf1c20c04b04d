// Zip archives read through the file class: the member list, every member opened as
// "archive!/member" and read whole, the extension sniffing and one-member extraction. A
// member that opens reads its announced size, and the extracted file holds the same bytes.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_zip.h"

namespace {

// Members bigger than this are read in part: a small archive may unpack a thousandfold.
const int64_t kMaxLeido = 4 << 20;

// The whole member through the file class; false when it does not open or reads short.
bool LeeMiembro(const std::string& nombre, std::string& datos) {
  TFicheroQRB f;
  DString err;
  if (!f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfBinario, &err)) {
    FUZZ_CHECK(err.strlen() > 0);
    return false;
  }
  const int64_t n = f.FileSize64();
  FUZZ_CHECK(n >= 0);
  datos.assign((size_t)std::min(n, kMaxLeido), '\0');
  if (!datos.empty() && !f.LeeTokenBin(&datos[0], (int)datos.size())) return false;
  return n <= kMaxLeido;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int serie = 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  Registra_Zip_Backend();
  TFicheroQRB_zip::DeleteGlobals();
  // A name of its own per input: the member lists are cached by name, size and time.
  const std::string zip = dir.Escribe("a" + std::to_string(serie++) + ".zip", data, size);

  Vector<DString> nombres(10, 10);
  GetListaZipZ(TStringNomFitx(zip.c_str()), nombres);
  Smell_StrInZIP(TStringNomFitx(zip.c_str()), "kml", "<kml");

  int indice = 0, vistos = 0;
  DString nombre;
  bool carpeta = false;
  while (vistos < 64 && TFicheroQRB_zip::Siguiente3(TStringNomFitx(zip.c_str()), indice, nombre, carpeta)) {
    vistos++;
    if (carpeta) continue;
    const std::string ruta = zip + "!/" + nombre.c_str();
    TFicheroQRB_zip::Verifica_Existencia_Archivo(TStringNomFitx(ruta.c_str()));
    std::string leido;
    if (!LeeMiembro(ruta, leido) || vistos > 8) continue;
    // The same member extracted to a file.
    TStringNomFitx miembro(nombre.c_str()), destino(dir.file("extraido").c_str());
    if (Desenzipa(TStringNomFitx(zip.c_str()), miembro, destino)) {
      const std::string escrito = dir.Lee("extraido");
      if (escrito != leido)
        varno_fuzz::Falla("member %s: %zu bytes read, %zu extracted", nombre.c_str(), leido.size(), escrito.size());
    }
  }
  return 0;
}
