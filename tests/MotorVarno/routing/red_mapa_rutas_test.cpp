#include "MotorVarno/routing/red_mapa_rutas.h"

#include <gtest/gtest.h>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {

TRuta* Ruta_OnRoad(int n, int siguiente) {
  TRuta* r = new TRuta(nullptr);
  for (int i = 0; i < n; i++) {
    TBaliza* w = new TBaliza();
    w->posicion.lat = TPuntoCoord::Codifica(41 + i * 0.01);
    w->posicion.lon = TPuntoCoord::Codifica(2);
    r->Anyade(*w);
  }
  r->Set_RutaOnRoad(new TRutaOnRoad);
  r->GetRutaOnRoad()->siguiente_tramo = siguiente;
  r->momento_apoyo = 0;
  return r;
}

}  // namespace

TEST(TRedMapaRutas, DetailsOneBatchOfLegs) {
  Enlaza_Ruta_a_Routing();
  struct Caso {
    const char* que;
    int wpts, siguiente, hasta;
    bool redes_ocupadas, cancelado;
    bool hecho;
    int siguiente_despues;
  };
  const Caso casos[] = {
      {"a batch is ten legs", 30, 0, -1, false, false, true, 10},
      {"the batch goes on from the next leg", 30, 10, -1, false, false, true, 20},
      {"never past the last leg", 14, 10, -1, false, false, true, 13},
      {"up to a given leg", 30, 2, 4, false, false, true, 5},
      {"everything detailed: nothing to do", 5, 4, -1, false, false, false, 4},
      {"networks busy: nothing this time", 30, 0, -1, true, false, false, 0},
      {"cancelled: stops before the first leg", 30, 0, -1, false, true, false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TRuta* r = Ruta_OnRoad(c.wpts, c.siguiente);
    TRedMapaRedes redes;
    TRedMapaRutas constructor(redes);
    TMonitorProc monitor;
    if (c.cancelado) monitor.Cancelar();
    if (c.redes_ocupadas) redes.Entra();
    int hasta = c.hasta;
    EXPECT_EQ(constructor.Detalla_Ruta(*r, hasta, &monitor), c.hecho);
    if (c.redes_ocupadas) redes.Sale();
    EXPECT_EQ(hasta, c.siguiente_despues);
    EXPECT_EQ(r->GetRutaOnRoad()->siguiente_tramo, c.siguiente_despues);
    EXPECT_EQ(r->momento_apoyo, c.hecho ? 1u : 0u);
    for (int i = 0; i < c.wpts; i++) {
      const bool detallado = i >= c.siguiente && i < c.siguiente_despues;
      EXPECT_EQ((*r)[i].polilinea != nullptr, detallado) << i;
    }
    delete r;
  }
}
