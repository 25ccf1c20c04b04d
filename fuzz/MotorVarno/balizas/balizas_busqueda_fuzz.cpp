// A waypoint file searched by name: the first line of the input is the name (lower case,
// letters, digits, blanks, "-", "." and "_"), the rest the file's bytes. Reading only the
// waypoints whose bytes can hold the name must find exactly the waypoints that reading the
// whole file finds, whenever the whole file reads.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_busqueda.h"

namespace {

std::string Encontradas(const TBalizas& b, const std::string& buscado) {
  std::string r;
  for (int k = 0; k < b.Numero(); k++) {
    if (!b.Existe(k)) continue;
    const char* a = b[k].GetSubString(0);
    const char* e = b[k].GetSubString(1);
    a = a ? a : "", e = e ? e : "";
    DString n(a), d(e);
    n.A_Mayusculas();
    d.A_Mayusculas();
    if (!std::strstr(n.c_str(), buscado.c_str()) && !std::strstr(d.c_str(), buscado.c_str())) continue;
    r += std::string(a) + "|" + e + "|" + std::to_string(b[k].posicion.lon) +
         "," + std::to_string(b[k].posicion.lat) + "\n";
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  const char* p = reinterpret_cast<const char*>(data);
  const char* nl = static_cast<const char*>(std::memchr(p, '\n', size));
  if (!nl || nl - p > 16) return 0;
  std::string texto(p, (size_t)(nl - p));
  bool alnum = false;
  for (char c : texto) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '.' || c == '_')) return 0;
    alnum = alnum || (c != ' ' && c != '-' && c != '.' && c != '_');
  }
  if (!alnum) return 0;
  const char* datos = nl + 1;
  const size_t tam = size - (size_t)(nl + 1 - p);
  std::string buscado = texto;
  for (char& c : buscado) c = (char)(c >= 'a' && c <= 'z' ? c - 32 : c);

  TBalizas entera(nullptr);
  TFicheroQRBdatos f(mfLectura | mfTexto, datos, (int)tam);
  if (!f.Lee_BOM()) f.CodepageFitx = 1;
  DString error;
  const bool ok = entera.Lee_WPT(f, error, nullptr, false);

  TBalizas parte(nullptr);
  switch (Lee_Balizas_Con_Texto(parte, TStringNomFitx("/x/busqueda.wpt"), datos, tam, texto)) {
    case TLecturaTexto::SinTexto:
      if (ok) FUZZ_CHECK(Encontradas(entera, buscado).empty());
      break;
    case TLecturaTexto::Leida:
      if (ok) FUZZ_CHECK(Encontradas(parte, buscado) == Encontradas(entera, buscado));
      break;
    case TLecturaTexto::Fallida:
    case TLecturaTexto::Entera:
      break;
  }
  return 0;
}
