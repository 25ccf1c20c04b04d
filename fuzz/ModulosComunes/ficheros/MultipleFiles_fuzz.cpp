// Multiple-file containers: the header and index, every entry's place, and every entry
// opened by name through the file class and read whole (binary, and as text through the
// read cache). An entry accepted lies inside the container, and reads stop at its end.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int serie = 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  CloseMultipleFiles();
  dir.Vacia();
  StartMultipeFiles();
  // A name of its own per input: open containers are cached by name, size and time.
  const std::string c = dir.Escribe("c" + std::to_string(serie++) + ".btrk", data, size);

  {
    TArchivoMultipleRead r;
    TFicheroQRB f;
    FUZZ_CHECK(f.Abre(TStringNomFitx(c.c_str()), mfLectura | mfBinario));
    if (r.Open(f)) {
      for (int i = 0; i < r.NumEntradas() && i < 32; i++) {
        int64_t inicio = 0, tamanyo = 0;
        bool ofuscada = false;
        DString err;
        if (r.Calcula_Offsets(&f, r.indice[(size_t)i].nombre2, inicio, tamanyo, ofuscada, &err)) {
          FUZZ_CHECK(inicio >= 0 && tamanyo >= 0);
          if (inicio + tamanyo > (int64_t)size)
            varno_fuzz::Falla("entry %d accepted past the container's end: %lld + %lld > %zu", i, (long long)inicio,
                              (long long)tamanyo, size);
        }
      }
    }
  }

  Vector<DString> lista(10, 10);
  if (!TFicheroQRB::GetMultipleFileList(TStringNomFitx(c.c_str()), lista)) return 0;
  for (int i = 0; i < lista.Numero() && i < 16; i++) {
    if (!lista.Existe(i)) continue;
    const std::string nombre = c + "/" + lista[i].c_str();
    {
      TFicheroQRB f;
      if (!f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfBinario)) continue;
      const int64_t n = f.FileSize64();
      FUZZ_CHECK(n >= 0 && n <= (int64_t)size);
      std::string s((size_t)n, '\0');
      if (n > 0 && f.LeeTokenBin(&s[0], (int)n)) {
        char extra;
        FUZZ_CHECK(!f.LeeTokenBin(&extra, 1));
      }
    }
    {
      TFicheroQRB f;
      if (!f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfTexto | mfCache)) continue;
      DString texto;
      f.Lee_Todo_Str(texto);
      FUZZ_CHECK(texto.strlen() <= 3 * (int)size + 16);  // a code-page change may widen it
    }
  }
  return 0;
}
