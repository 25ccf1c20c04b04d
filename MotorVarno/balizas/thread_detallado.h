#pragma once
// TThreadDetallado: details in the background the legs of a route calculated on roads that
// are not detailed yet, up to 10 legs at a time under the route's write lock, releasing it
// and pausing between batches so that drawing and navigation go on. One route at a time.
//
// The route is the caller's: the worker only borrows it between a request and its own
// release. Cancel waits for that release however long it takes, so that the caller may
// delete the route as soon as Cancel returns.
#include <atomic>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"

class TAltServer;
class TRedMapaRedes;
class TRuta;
class TVisor_Varnoxis_Comun;

// What the thread takes from the viewer that made it: the road networks of the document's
// map set, the unloading of their routing cells after a batch, and the terrain for draping.
// The viewer layer binds them; unbound, the thread uses networks of its own and drapes
// nothing.
struct TEnlacesDetallado {
  TRedMapaRedes* (*redes)(TVisor_Varnoxis_Comun* visor) = nullptr;
  void (*descarga_celdas)(TVisor_Varnoxis_Comun* visor) = nullptr;
  TAltServer* (*alturas)(TVisor_Varnoxis_Comun* visor) = nullptr;
};
TEnlacesDetallado& Enlaces_Detallado();

// Gives the route builder its maker of new routes (idempotent; the thread does it itself).
void Enlaza_Ruta_a_Routing();

class TThreadDetallado : public TThreadQRB {
 public:
  explicit TThreadDetallado(TVisor_Varnoxis_Comun* visor);
  // Ends the thread: a running detailing is cancelled and waited for.
  ~TThreadDetallado() override;

  // Main thread. Details the route in the background; ignored while busy, for a null route,
  // a route without an on-road record or one whose legs are all detailed.
  void Detalla_Ruta(TRuta* ruta);
  // Main thread. Stops the current detailing and returns once the worker has let go of the
  // route (a wait past 10 seconds is logged, never cut short). At once when idle.
  void Cancel();
  int Run() override;
  // Appends the state words (diagnostics).
  void GetStringState(DString& texto);

  bool Ocupado() const { return ocupado.load(); }
  // The sleep of one step of those waits (null: the real one); tests shorten the 10 seconds.
  static void SetDuerme(void (*duerme_ms)(int ms));
  bool Iniciado() const { return iniciado.load(); }

 private:
  void Detalla_Actual();
  // Waits in 100 ms steps while the condition holds; logs once after 10 seconds.
  template <class F>
  void Espera_Mientras(F condicion, const char* que);

  TVisor_Varnoxis_Comun* visor;  // not owned
  std::atomic<bool> iniciado{false};
  std::atomic<bool> acabar{false};
  std::atomic<bool> acabado{false};
  // From the accepted request until the worker has let go of the route.
  std::atomic<bool> ocupado{false};
  std::atomic<TRuta*> ruta{nullptr};  // not owned
  TEventQRB* evento;                  // owned
  TCriticalSectionQRB cerrojo_error;
  DString error;
  TMonitorProc monitor;
};
