#include "MotorVarno/balizas/thread_detallado.h"

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {

// The record's next waypoint still to detail.
int Siguiente(const TRutaOnRoad& r) { return r.detailed_wpts; }

void (*duerme)(int ms) = nullptr;

}  // namespace

TEnlacesDetallado& Enlaces_Detallado() {
  static TEnlacesDetallado enlaces;
  return enlaces;
}

void Enlaza_Ruta_a_Routing() {
  TRutaRouting::Enlaza_Fabrica([]() -> TRutaRouting* { return new TRuta(nullptr); });
}

TThreadDetallado::TThreadDetallado(TVisor_Varnoxis_Comun* visor)
    : TThreadQRB(DString("TThreadDetallado")), visor(visor), evento(new TEventQRB) {
  Enlaza_Ruta_a_Routing();
}

TThreadDetallado::~TThreadDetallado() {
  if (iniciado.load()) {
    acabar.store(true);
    monitor.stop.store(true);
    evento->SetEvent();
    Espera_Mientras([this] { return !acabado.load(); }, "End TThreadDetallado waiting");
    Espera();
  }
  delete evento;
}

void TThreadDetallado::SetDuerme(void (*duerme_ms)(int ms)) { duerme = duerme_ms; }

template <class F>
void TThreadDetallado::Espera_Mientras(F condicion, const char* que) {
  for (int n = 1; condicion(); n++) {
    if (duerme)
      duerme(100);
    else
      Sleep(100);
    // The worker may be inside a slow batch; going on without it would let the route (or
    // this object) be freed under its feet, so the wait only gets noted.
    if (n == 100) {
      DString linea;
      linea << que << " over 10 s";
      RegistraComun(linea.c_str(), true);
    }
  }
}

void TThreadDetallado::Detalla_Ruta(TRuta* r) {
  if (ocupado.load() || !r) return;
  TRutaOnRoad* registro = r->GetRutaOnRoad();
  if (!registro || Siguiente(*registro) >= r->Numero()) return;
  // Busy from here on: a request or a cancel that comes before the worker wakes sees it.
  bool libre = false;
  if (!ocupado.compare_exchange_strong(libre, true)) return;
  RegistraComun("Start ThreadDetallado Start", true);
  ruta.store(r);
  monitor.stop.store(false);
  if (!iniciado.load()) {
    if (!Start()) {
      ruta.store(nullptr);
      ocupado.store(false);
      return;
    }
    iniciado.store(true);
  }
  evento->SetEvent();
}

void TThreadDetallado::Cancel() {
  if (!ocupado.load() || !iniciado.load()) return;
  monitor.stop.store(true);
  evento->SetEvent();
  Espera_Mientras([this] { return ocupado.load(); }, "Cancel TThreadDetallado waiting");
}

int TThreadDetallado::Run() {
  try {
    for (;;) {
      evento->WaitForSingleObject(-1);
      if (acabar.load()) break;
      Detalla_Actual();
      if (acabar.load()) break;
    }
  } catch (...) {
    RegistraComun("Undef Exception TThreadDetallado::Run\n", true);
  }
  // Whatever happened, the route is let go.
  ruta.store(nullptr);
  ocupado.store(false);
  acabado.store(true);
  return 0;
}

void TThreadDetallado::Detalla_Actual() {
  TRuta* r = ruta.load();
  if (!r) return;  // a wake-up without a request (the cancel's)
  RegistraComun("Starting ThreadDetallado", true);
  {
    TCriticalSectionQRBEntra c(cerrojo_error);
    error = "";
  }
  const TEnlacesDetallado& enlaces = Enlaces_Detallado();
  TRedMapaRedes propias;
  TRedMapaRedes* redes = enlaces.redes ? enlaces.redes(visor) : nullptr;
  TRedMapaRutas constructor(redes ? *redes : propias);
  while (!monitor.HayStop()) {
    {
      TThreadBlockElem bloqueo(r, true, "ThreadDetallado");
      TRutaOnRoad* registro = r->GetRutaOnRoad();
      if (!registro || Siguiente(*registro) >= r->Numero() - 1) break;
      int hasta = -1;
      constructor.Detalla_Ruta(*r, hasta, &monitor);
      if (enlaces.descarga_celdas) enlaces.descarga_celdas(visor);
      TAltServer* alturas = enlaces.alturas ? enlaces.alturas(visor) : nullptr;
      if (alturas) r->ApoyaSuelo(*alturas, nullptr);
      r->Reset_WptOverRoute();
    }
    Sleep(100);
  }
  RegistraComun("End ThreadDetallado", true);
  ruta.store(nullptr);
  ocupado.store(false);
}

void TThreadDetallado::GetStringState(DString& texto) {
  if (!iniciado.load()) texto << " NoIniciado ";
  if (acabar.load()) texto << " Acabar ";
  if (acabado.load()) texto << " Acabado ";
  if (ocupado.load()) texto << " Calculando ";
  TCriticalSectionQRBEntra c(cerrojo_error);
  if (error.strlen()) texto << "Err:" << error.c_str();
}
