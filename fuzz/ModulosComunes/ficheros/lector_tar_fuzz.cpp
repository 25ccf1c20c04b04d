// Tar archives read whole and through the file class ("pack.tar/member"): every member the
// list names lies inside the archive, reads whole by name, and reads the same bytes both ways.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/lector_tar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int serie = 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const std::string tar = dir.Escribe("a" + std::to_string(serie++) + ".tar", data, size);

  TLectorTar lector;
  DString error;
  if (!lector.Abre(TStringNomFitx(tar.c_str()), error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  for (int i = 0; i < lector.Numero() && i < 16; i++) {
    const TMiembroTar& m = lector.Miembro(i);
    FUZZ_CHECK(m.inicio >= 0 && m.tamanyo >= 0 && m.inicio + m.tamanyo <= (int64_t)size);
    std::vector<unsigned char> bytes;
    if (!lector.Lee_Miembro(m.nombre.c_str(), bytes, error)) continue;
    // A later member of the same name may win the lookup: compare with the one found.
    const TMiembroTar* hallado = lector.Busca(m.nombre.c_str());
    FUZZ_CHECK(hallado && (int64_t)bytes.size() == hallado->tamanyo);
    if (i >= 4 || !m.nombre.strlen() || m.nombre.strchr('\\') >= 0) continue;
    TFicheroQRB f;
    const std::string ruta = tar + "/" + m.nombre.c_str();
    if (!f.Abre(TStringNomFitx(ruta.c_str()), mfLectura | mfBinario, &error)) continue;
    std::vector<unsigned char> otra((size_t)f.FileSize64());
    if (!otra.empty() && !f.LeeTokenBin(otra.data(), (int)otra.size())) continue;
    if (f.FileSize64() == hallado->tamanyo && otra != bytes)
      varno_fuzz::Falla("member %s reads differently through the file class", m.nombre.c_str());
  }
  return 0;
}
