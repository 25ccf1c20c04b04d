// Any text as the restriction map of an MP source ("turns.mp"), read while a star of four
// roads is compiled: roads 0 west, 1 east, 2 north, 3 south (digitised towards the centre),
// their ends MP nodes 5-0, 0-7, 0-8 and 9-0. Whatever the text, the network compiles with its
// five nodes, and each restriction record forbids at most one turn.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/red_creator_mp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  dir.Escribe("turns.mp", data, size);

  TMapaVectorial m(nullptr);
  TCapaPolilineas& c = m.cjto.capas.Anyade_Capa(1, "roads");
  c.apta_routing = true;
  c.tipo_routing = 1;
  c.velocidad_routing = 13.9f;
  const double puntas[4][2][2] = {{{-0.001, 0}, {0, 0}}, {{0, 0}, {0.001, 0}}, {{0, 0}, {0, 0.001}},
                                  {{0, -0.001}, {0, 0}}};
  const int nodos[4][2] = {{5, 0}, {0, 7}, {0, 8}, {9, 0}};
  for (int r = 0; r < 4; r++) {
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->capa_id = 1;
    l->id_entidad = r;
    for (int k = 0; k < 2; k++) {
      TPuntoCoord p;
      p = TPuntoGrados(2 + puntas[r][k][0], 41 + puntas[r][k][1]);
      l->Anyade_Punto(p);
    }
    std::memcpy(&l->puntos[0].dato_aux, &nodos[r][0], 4);
    std::memcpy(&l->puntos[1].dato_aux, &nodos[r][1], 4);
    m.cjto.Anyade(l);
  }
  TRedCreatorMP cr;
  cr.roadRestrictionsMap = "turns";
  cr.carpeta_datos = dir.path().c_str();
  TRedMapa red;
  DString error;
  FUZZ_CHECK(cr.Crea_InformacionRed(m, red, nullptr, error, -1, 0.5, false, 1000, false));
  FUZZ_CHECK(red.NumNodos() == 5);
  FUZZ_CHECK(cr.restricciones <= (int)size);
  return 0;
}
