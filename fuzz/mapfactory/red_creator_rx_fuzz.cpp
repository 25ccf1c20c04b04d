// Restriction tables of a shapefile source read while a star of four roads is compiled. The
// input is the two tables in one: uint32 LE length of the sequence table, that table, and the
// rest the restriction map's table. Whatever the bytes, the network compiles with its four
// roads, and each row of the restriction map forbids at most one turn.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "mapfactory/red_creator_rx.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > (1 << 20)) return 0;
  uint32_t a;
  std::memcpy(&a, data, 4);
  if (a > size - 4) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  dir.Escribe("seq.dbf", data + 4, a);
  dir.Escribe("turns.dbf", data + 4 + a, size - 4 - a);

  TMapaVectorial m(nullptr);
  TCapaPolilineas& c = m.cjto.capas.Anyade_Capa(1, "roads");
  c.apta_routing = true;
  c.tipo_routing = 1;
  c.velocidad_routing = 13.9f;
  const double puntas[4][2] = {{-0.001, 0}, {0.001, 0}, {0, 0.001}, {0, -0.001}};
  for (int r = 0; r < 4; r++) {
    TPolilineaCoords* l = new TPolilineaCoords(&m.cjto);
    l->tipo_linea = TIPO_LINEA_LINEA;
    l->capa_id = 1;
    l->id_entidad = r;
    TPuntoCoord p, centro;
    p = TPuntoGrados(2 + puntas[r][0], 41 + puntas[r][1]);
    centro = TPuntoGrados(2, 41);
    l->Anyade_Punto(p);
    l->Anyade_Punto(centro);
    m.cjto.Anyade(l);
  }
  TRedCreatorRX cr;
  cr.roadRestrictionsMap = "turns|KIND|KEY|X#seq|KEY|POS|ROAD";
  cr.carpeta_datos = dir.path().c_str();
  TRedMapa red;
  DString error;
  FUZZ_CHECK(cr.Crea_InformacionRed(m, red, nullptr, error, -1, 0.5, false, 1000, false));
  FUZZ_CHECK(red.NumNodos() == 5);
  // A row forbids at most one turn; a table that cannot be read says so.
  const std::string t = dir.Lee("turns.dbf");
  FUZZ_CHECK(cr.restricciones <= (int)t.size());
  return 0;
}
