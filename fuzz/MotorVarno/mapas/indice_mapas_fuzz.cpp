// The catalogue's index file "indexmap.dat": any bytes either read or are refused without
// a crash or a long loop; an index that reads writes back and reads again into as many entries.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  TIndiceMapas ind(nullptr);
  TFicheroQRBdatos f(mfLectura | mfBinario, data, (int)size);
  TListasIndice l;
  DString e;
  if (!ind.Lee_Indice(f, l, e)) return 0;
  TFicheroQRBdatos out(mfEscritura | mfBinario, 100);
  out.SeparadorSalida = 0;
  FUZZ_CHECK(ind.Escribe_Indice(out, l));
  int n = 0;
  unsigned char* b = out.Cierra_Retornando_Ptr(n);
  std::string bytes(reinterpret_cast<const char*>(b), n);
  delete[] b;
  TFicheroQRBdatos g(mfLectura | mfBinario, bytes.data(), (int)bytes.size());
  TListasIndice l2;
  DString e2;
  if (!ind.Lee_Indice(g, l2, e2)) varno_fuzz::Falla("a written index does not read: %s", e2.c_str());
  FUZZ_CHECK(l2.mapas.Numero() == l.mapas.Numero());
  FUZZ_CHECK(l2.dems.Numero() == l.dems.Numero());
  FUZZ_CHECK(l2.objetos.Numero() == l.objetos.Numero());
  FUZZ_CHECK(l2.paises.Numero() == l.paises.Numero());
  return 0;
}
