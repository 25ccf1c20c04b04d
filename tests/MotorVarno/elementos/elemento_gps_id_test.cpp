// Per-run element ids: stable for one element, never reused, forgotten when the element dies,
// and handed out safely from several threads at once.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "MotorVarno/elementos/elemento_gps.h"

// Follows one id through its element's life and death, then asks for 400 ids from four threads and
// checks that each still leads back to its element.
TEST(TElementoGPS_Id, NamesTheLivingElementOnlyAndIsNeverReused) {
  auto a = std::make_unique<TElementoGPS>(TIPO_OBJ_TRACK, nullptr);
  const uint32_t id = a->Id_Ejecucion();
  EXPECT_NE(id, 0u);
  EXPECT_EQ(a->Id_Ejecucion(), id);
  EXPECT_EQ(TElementoGPS::Busca_Id_Ejecucion(id), a.get());
  a.reset();
  EXPECT_EQ(TElementoGPS::Busca_Id_Ejecucion(id), nullptr);
  TElementoGPS b(TIPO_OBJ_TRACK, nullptr);
  // Greater, not merely different: numbers go up and a's is not given out again.
  EXPECT_GT(b.Id_Ejecucion(), id);
  EXPECT_EQ(TElementoGPS::Busca_Id_Ejecucion(0), nullptr);

  std::vector<std::unique_ptr<TElementoGPS>> muchos;
  for (int i = 0; i < 400; i++) muchos.emplace_back(new TElementoGPS(TIPO_OBJ_TRACK, nullptr));
  std::vector<std::thread> hilos;
  for (int h = 0; h < 4; h++)
    hilos.emplace_back([&muchos, h] {
      // Thread 1 takes elements 1, 5, 9 and so on, so no two threads share an element; they meet
      // only where ids are handed out.
      for (int i = h; i < 400; i += 4) muchos[i]->Id_Ejecucion();
    });
  for (auto& t : hilos) t.join();
  std::set<uint32_t> ids;
  for (auto& e : muchos) {
    ids.insert(e->Id_Ejecucion());
    EXPECT_EQ(TElementoGPS::Busca_Id_Ejecucion(e->Id_Ejecucion()), e.get());
  }
  EXPECT_EQ(ids.size(), 400u);
}
