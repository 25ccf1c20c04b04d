// Key/value files, as a text and as a file with its byte-order mark. Every pair has a key
// without surrounding blanks, a key is found at its first occurrence, and the pairs written
// back as "key=value" lines read again into the same pairs; no key holds a line separator.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/config/DiccionarioQRB.h"

namespace {

// The pairs as lines ended by fin, which the separators of the reading hold.
std::string Lineas(const TDiccionarioQRB& d, const char* fin) {
  std::string s;
  for (int i = 0; i < d.Numero(); i++) {
    if (!d.Existe(i)) continue;
    s += std::string(d[i].clave.c_str()) + "=" + d[i].valor.c_str() + fin;
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string texto = varno_fuzz::Texto(data + 1, size - 1);
  TDiccionarioQRB d;
  const char* separadores = (data[0] & 2) && !(data[0] & 1) ? ";\n" : nullptr;
  const char* fin = separadores ? "\n" : "\r\n";
  if (data[0] & 1) {
    std::string p = varno_fuzz::Carpeta::Una().Escribe("a.txt", texto);
    DString error;
    FUZZ_CHECK(d.LeeFitx(TStringNomFitx(p.c_str()), error));
  } else {
    d.Lee_Lineas(DString(texto.c_str()), separadores);
  }
  for (int i = 0; i < d.Numero(); i++) {
    if (!d.Existe(i)) continue;
    const DString& k = d[i].clave;
    const int n = k.strlen();
    FUZZ_CHECK(n > 0);
    FUZZ_CHECK(k.c_str()[0] != ' ' && k.c_str()[0] != '\t' && k.c_str()[n - 1] != ' ' && k.c_str()[n - 1] != '\t');
    // No line of the text leaks into a key, the first one included.
    FUZZ_CHECK(!std::strpbrk(k.c_str(), separadores ? separadores : "\r\n"));
    DString v;
    FUZZ_CHECK(d.BuscaItem(k.c_str(), v));
    for (int j = 0; j < i; j++)
      if (d.Existe(j) && d[j].clave.Strcmp(k.c_str()) == 0) {
        FUZZ_CHECK(v.Strcmp(d[j].valor.c_str()) == 0);
        break;
      }
  }
  const std::string una = Lineas(d, fin);
  TDiccionarioQRB e;
  e.Lee_Lineas(DString(una.c_str()), separadores);
  const std::string dos = Lineas(e, fin);
  if (una != dos) varno_fuzz::Falla("pairs changed on a second reading:\n%s\n---\n%s", una.c_str(), dos.c_str());
  return 0;
}
