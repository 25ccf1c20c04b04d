// Compiled vector map files. Whatever the bytes, opening answers with a map or an error text,
// never reads past the end nor allocates more than the file can fill; every cell of an opened
// map comes from the shared cache or is missing, and closing the map leaves no cell behind.
#include <cstdlib>
#include <fstream>
#include <string>

#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums_Proyecciones();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  setenv("XDG_CACHE_HOME", c.path().c_str(), 1);
  const std::string f = c.file("f.mpvf");
  std::ofstream(f, std::ios::binary).write(reinterpret_cast<const char*>(data), (std::streamsize)size);
  for (bool solo : {true, false}) {
    TMapaVectorialFast m(nullptr);
    DString error;
    if (!m.Lee_Cabecera(TStringNomFitx(f.c_str()), error, nullptr, nullptr, solo)) continue;
    FUZZ_CHECK(m.GetNiveles() <= 100);
    int leidas = 0;
    for (int i = 0; i < m.GetNiveles(); i++) {
      TLevelVectorialFast& n = *m.Nivel(i);
      for (int fila = 0; fila < n.celdas_y && leidas < 64; fila++)
        for (int col = 0; col < n.celdas_x && leidas < 64; col++, leidas++) {
          TBlockerCelda b;
          m.Celda_Cache(i, fila, col, b);
        }
    }
  }
  FUZZ_CHECK(TMapaVectorialFast::GetCache()->Numero() == 0);
  return 0;
}
