// Logbook files: header records of every version, reduced track texts and logbook GPX. The
// first byte picks which; a record never reads past the file, a track counts only the points
// it parsed, and GPX flights get fresh ids.
#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "MotorVarno/graficas/libro_vuelos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 100000) return 0;
  const int modo = data[0] % 5;
  data++;
  size--;
  TCabeceraVol c(nullptr);
  if (modo == 0) {
    c.Salida = TTempsLocal(2021, 6, 14, 11, 0, 0);
    DString texto;
    texto.Anyade((const char*)data, (int)strnlen((const char*)data, size));
    c.Lee_IGC_Reducido(texto);
    FUZZ_CHECK(c.NumPuntos >= 0 && c.NumPuntos <= (int)c.Puntos.size());
    FUZZ_CHECK(c.DistOLC >= 0);
    return 0;
  }
  varno_fuzz::Carpeta& carpeta = varno_fuzz::Carpeta::Una();
  carpeta.Vacia();
  if (modo == 4) {
    std::string f = carpeta.Escribe("logbook.gpx", data, size);
    TLibro_de_Vuelos::Es_Libro_GPX(TStringNomFitx(f.c_str()));
    TLibro_de_Vuelos libro;
    DString error;
    if (!libro.Lee_Libro_GPX(TStringNomFitx(f.c_str()), error)) return 0;
    for (int i = 0; i < libro.Vuelos.Numero(); i++) {
      FUZZ_CHECK(libro.Vuelos[i].IdVuelo == i + 1);
      FUZZ_CHECK(libro.Vuelos[i].NumPuntos == (int)libro.Vuelos[i].Puntos.size());
    }
    return 0;
  }
  std::string f = carpeta.Escribe("flybook.fbk", data, size);
  TFicheroQRB fichero;
  if (!fichero.Abre(TStringNomFitx(f.c_str()), mfLectura | mfBinario)) return 0;
  for (int i = 0; i < 50 && !fichero.eof(); i++) {
    c.Leer_Datos(fichero, modo);
    FUZZ_CHECK(fichero.PosActual() <= (int)size);
  }
  return 0;
}
