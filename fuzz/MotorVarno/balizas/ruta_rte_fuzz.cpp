// Route files through the RTE reader: the own text with header, waypoint, leg polyline and
// attachment lines, and the OziExplorer route files found under the same extension. A route of
// the own format that reads, with plain names and filled positions, writes back into a text
// that reads again to the same waypoints and leg points, and that text writes back unchanged.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {

bool Lee(TRuta& r, const void* datos, int n, bool cabecera) {
  TFicheroQRBdatos f(mfLectura | mfTexto, datos, n);
  if (!f.Lee_BOM()) f.CodepageFitx = 1;
  DString error;
  return r.Lee_RTE(f, error, nullptr, cabecera);
}

std::string Escribe(TRuta& r) {
  TFicheroQRBdatos w(mfEscritura | mfTexto, 1000);
  DString error;
  FUZZ_CHECK(r.Guarda_RTE(w, error, nullptr));
  int largo = 0;
  unsigned char* escrito = w.Cierra_Retornando_Ptr(largo);
  std::string copia(reinterpret_cast<char*>(escrito), (size_t)largo);
  delete[] escrito;
  return copia;
}

bool Simples(const TRuta& r) {
  for (int i = 0; i < r.Numero(); i++) {
    if (!r.Existe(i) || !r[i].posicion.Rellenado()) return false;
    for (const char* t = r[i].Nombre(); *t; t++)
      if ((unsigned char)*t < ' ' || *t == ' ' || *t == ',') return false;
    if (!*r[i].Nombre()) return false;
    if (r[i].polilinea)
      for (int k = 0; k < r[i].polilinea->Numero_Puntos(); k++)
        if (!r[i].polilinea->Punto(k).Rellenado()) return false;
  }
  return true;
}

int Puntos(const TRuta& r) {
  int n = 0;
  for (int i = 0; i < r.Numero(); i++)
    if (r[i].polilinea) n += r[i].polilinea->Numero_Puntos();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  const int n = (int)size;
  TRuta cabecera(nullptr);
  Lee(cabecera, data, n, true);

  TRuta r(nullptr);
  bool ok = Lee(r, data, n, false);
  if (!ok) return 0;
  if (r.otras_rutas) FUZZ_CHECK(r.otras_rutas->Numero() > 0);
  if (r.leida_ozi || r.Numero() == 0 || !Simples(r)) return 0;
  if (size >= 4 && std::memcmp(data, "$PMG", 4) == 0) return 0;

  std::string copia = Escribe(r);
  TRuta c(nullptr);
  if (!Lee(c, copia.data(), (int)copia.size(), false))
    varno_fuzz::Falla("a written route does not read:\n%s", copia.c_str());
  FUZZ_CHECK(c.Numero() == r.Numero());
  FUZZ_CHECK(Puntos(c) == Puntos(r));
  std::string otra = Escribe(c);
  TRuta d(nullptr);
  FUZZ_CHECK(Lee(d, otra.data(), (int)otra.size(), false));
  if (Escribe(d) != otra) varno_fuzz::Falla("a written route changes on the next cycle:\n%s", otra.c_str());
  return 0;
}
