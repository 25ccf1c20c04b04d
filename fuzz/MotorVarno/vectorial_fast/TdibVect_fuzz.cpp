// Cell records of compiled vector maps. Byte 0 picks the encoding (mod 3) and the cell format
// (9 + byte / 3 mod 7), byte 1 the coordinate bits; the rest is the record. Whatever the
// bytes, the reader answers true or false (or throws a series error text), never reads past
// the record; a cell it accepts holds every polyline inside its points, and its names,
// bearings and searches stay inside the cell. Failures are reported as the map reader does:
// the warning count never passes 9.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static TCapasPolilineas* capas = [] {
    TCapasPolilineas* c = new TCapasPolilineas();
    c->Anyade_Capa(1, "roads").apta_routing = true;
    c->Anyade_Capa(2, "areas").altura_edificio = 3;
    c->Anyade_Capa(3, "pois");
    return c;
  }();
  const int E = data[0] % 3, F = 9 + (data[0] / 3) % 7;
  const int bits_opciones[4] = {12, -12, 10, 11};
  const int bits = bits_opciones[data[1] % 4];
  TFicheroQRBdatos f(mfLectura | mfBinario, data + 2, (int)size - 2);
  TDibVect c;
  bool ok = false;
  try {
    ok = c.Lee(f, E, nullptr, 0, *capas, (short)F, bits);
  } catch (const char*) {
    ok = false;
  }
  if (!ok) {
    TDibVect::Registra_Fallo_Lectura(F, E);
    FUZZ_CHECK(Numero_Avisos_Varnoxis() <= 9);
    return 0;
  }
  FUZZ_CHECK(c.num_polilineas == c.NumPolilineas());
  int64_t suma = 0;
  for (int k = 0; k < c.NumPolilineas(); k++) {
    const TPolilineaFast& p = c.Poli(k);
    FUZZ_CHECK(p.punto_inicial == suma);
    suma += p.GetNumPunts();
    FUZZ_CHECK(p.label_index < c.num_bytes_strings);
    const char* campos[] = {c.NombrePolilinea(k), c.PhoneticName(k), c.TelefonoPolilinea(k),
                            c.DescripcionPolilinea(k), c.UrlPolilinea(k), c.PostCodePolilinea(k)};
    for (const char* s : campos)
      if (s) FUZZ_CHECK(s >= c.strings && s < c.strings + c.num_bytes_strings);
    int a, b;
    c.GetPolylineFamily(k, a, b);
    c.GetContinuidadesPolilinea(k);
  }
  FUZZ_CHECK(suma <= c.num_punts);
  c.Calcula_Rumbos();
  c.Crea_InfoBuildings_PorCapa();
  vector2D q((c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2), cerca;
  int indice = -1;
  float pos;
  c.Localiza_Polilinea(q, indice, pos, 50, 1.0f, false, false, 1.0f, &cerca, true);
  FUZZ_CHECK(indice >= -1 && indice < c.NumPolilineas());
  DString nombre;
  indice = -1;
  c.Localiza_POI(q, indice, pos, 100, nombre, -1, nullptr);
  return 0;
}
