// Handing entities to a reader's hook: a dropped entity leaves its index to nobody, so the
// kept ones keep the indices of their records, however many are dropped and wherever.
#include <gtest/gtest.h>

#include <vector>

#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {

// Keeps the entities whose id (their record's number) is a multiple of 7.
int Guarda_Multiplos(void* vistos, TCjtoPolilineasCoords& cjto, TPolilineaCoords& e) {
  static_cast<std::vector<int>*>(vistos)->push_back(cjto.indice_entregada);
  return e.id_entidad % 7 == 0;
}

}  // namespace

TEST(CjtoPolilineasCoords, DroppedEntitiesLeaveTheirIndicesToNobody) {
  // Runs of dropped entities of every length, at the start, between kept ones and at the
  // end; 300,000 entities, so that a rescan of the dropped run per entity would not end.
  const int n = 300000;
  for (bool huecos : {true, false}) {
    SCOPED_TRACE(huecos);
    TCjtoPolilineasCoords cjto(nullptr);
    std::vector<int> vistos;
    cjto.manejador_entidad = Guarda_Multiplos;
    cjto.usuario_entidad = &vistos;
    cjto.huecos_rechazadas = huecos;
    auto registro = [](int r) { return r < 100 ? r : (r < 200000 ? r * 7 + 1 : r * 7); };
    for (int r = 0; r < n; r++) {
      TPolilineaCoords* l = new TPolilineaCoords(&cjto);
      l->id_entidad = registro(r);
      const bool queda = cjto.Entrega_Entidad(cjto.Anyade(l));
      ASSERT_EQ(queda, registro(r) % 7 == 0) << r;
    }
    ASSERT_EQ(vistos.size(), (size_t)n);
    std::vector<int> quedan;
    for (int i = 0; i < cjto.lineas.Numero(); i++)
      if (cjto.lineas.Existe(i)) quedan.push_back(cjto.lineas[i].id_entidad);
    // Kept: record 0, 7, 14, ... 98 and every record from 200,000 on.
    ASSERT_EQ(quedan.size(), (size_t)(15 + n - 200000));
    if (!huecos) continue;  // without the holes the kept ones close up
    for (int r = 0; r < n; r++) EXPECT_EQ(vistos[(size_t)r], r) << "the hook sees the record's own index";
    for (int i = 0; i < cjto.lineas.Numero(); i++)
      if (cjto.lineas.Existe(i)) ASSERT_EQ(cjto.lineas[i].id_entidad, registro(i)) << i;
    EXPECT_EQ(cjto.lineas.Numero(), n) << "the last record is kept at its own index";
  }
}
