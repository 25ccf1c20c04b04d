#include "MotorVarno/movingmap/thread_routing.h"

#include <system_error>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/thread_detallado.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/movingmap/quarn_logger.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/red_mapa.h"

extern TQuarnLogger* QuarnLogger;

namespace {

void (*duerme_routing)(int ms) = nullptr;

void Duerme_Paso() {
  if (duerme_routing)
    duerme_routing(100);
  else
    Sleep(100);
}

// Recalculations made by every routing thread of the run.
std::atomic<int> recalculos{0};

// The last waypoint that exists, -1 none.
int Ultima_Baliza(const TRuta& r) {
  for (int i = r.balizas.Numero() - 1; i >= 0; i--)
    if (r.Existe(i)) return i;
  return -1;
}

int Primera_Baliza(const TRuta& r) {
  for (int i = 0; i < r.balizas.Numero(); i++)
    if (r.Existe(i)) return i;
  return -1;
}

}  // namespace

void RegistraFalloRouting(TDadesCamiCurt& d) {
  DString linea("Error Routing: ");
  linea << d.error.c_str();
  RegistraComun(linea.c_str(), true);
}

void TThreadRouting::SetDuerme(void (*duerme_ms)(int ms)) { duerme_routing = duerme_ms; }

TThreadRouting::TThreadRouting(TVisor_Varnoxis_Comun* visor, TCjtoCharts* charts)
    : TThreadQRB(DString("TThreadRouting")), visor(visor), charts(charts), evento(new TEventQRB) {
  // The search makes and fills routes through the waypoint layer's links.
  Enlaza_Ruta_a_Routing();
}

TThreadRouting::~TThreadRouting() {
  if (iniciado.load()) {
    acabar.store(true);
    monitor.stop.store(true);
    evento->SetEvent();
    // The worker may be inside a search that reads the route and this object: it is waited
    // for to the end, the long wait only noted.
    for (int n = 1; !acabado.load(); n++) {
      Duerme_Paso();
      if (n == 100) RegistraComun("End TThreadRouting waiting over 10 s", true);
    }
    hilo.join();
  }
  delete ruta_nueva;
  delete evento;
}

bool TThreadRouting::Arranca() {
  if (iniciado.load()) return true;
  try {
    hilo = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    RegistraComun("TThreadRouting: the thread could not be started", true);
    return false;
  }
  iniciado.store(true);
  return true;
}

void TThreadRouting::Rechaza(int n) {
  const int k = cuenta_rechazos.fetch_add(1) + 1;
  if (k >= 20 && k % 10 == 0 && k < 200) {
    DString linea("skip ThreadRouting ");
    linea << (calculando.load() ? 1 : 0) << "," << (int)(ruta_activa.load() != nullptr) << ","
          << (estado.load() == RESULTADO ? 1 : 0) << "," << n;
    RegistraComun(linea.c_str(), true);
  }
  rechazada.store(true);
}

void TThreadRouting::Recalcula_Ruta(TRuta* ruta, const TPuntoCoord& desde, float rumbo_inicio) {
  if (!ruta) return;
  const int n = ruta->Numero();
  // The state alone says whether a job runs or a result waits. The running flag is cleared just
  // after the state, so a request made as soon as a result is taken must not be refused by it.
  const int e = estado.load();
  if (e != LIBRE) {
    // A request taken before the worker woke is still due: wake it again.
    if (e == OCUPADO) evento->SetEvent();
    Rechaza(n);
    return;
  }
  if (n <= 1 && !ruta->virtual_sin_destino) {
    Rechaza(n);
    return;
  }
  const int i = ruta->virtual_sin_destino ? Primera_Baliza(*ruta) : Ultima_Baliza(*ruta);
  if (i < 0) {
    Rechaza(n);
    return;
  }
  RegistraComun("Start ThreadRouting Recalc (event)", true);
  rechazada.store(false);
  ruta_activa = ruta;
  posicion = desde;
  rumbo = rumbo_inicio;
  destino = (*ruta)[i].posicion;
  valor_destino = (*ruta)[i].simbolo;
  ruta_nueva = new TRuta(nullptr);
  ruta_nueva->color = ruta->color;
  ruta_nueva->ancho_linea = ruta->ancho_linea;
  ruta_nueva->virtual_sin_destino = ruta->virtual_sin_destino;
  monitor.stop.store(false);
  cuenta_rechazos.store(0);
  trabajo_itinerario.store(false);
  // From here the job's members are the worker's.
  estado.store(OCUPADO);
  if (!Arranca()) {
    estado.store(LIBRE);
    delete ruta_nueva;
    ruta_nueva = nullptr;
    ruta_activa = nullptr;
    return;
  }
  evento->SetEvent();
}

void TThreadRouting::Calcula_Itinerario(TListaGeoCodes* lista, const TPuntoCoord& desde, double rumbo_inicio) {
  if (!lista) return;
  // A second job would overwrite the members the running one reads.
  if (estado.load() != LIBRE) {
    Rechaza(0);
    return;
  }
  RegistraComun("Start ThreadRouting Calcula_Itinerario (event)", true);
  trabajo_itinerario.store(true);
  posicion = desde;
  itinerario = lista;
  rumbo = (float)rumbo_inicio;
  monitor.stop.store(false);
  estado.store(OCUPADO);
  if (!Arranca()) {
    estado.store(LIBRE);
    trabajo_itinerario.store(false);
    itinerario = nullptr;
    return;
  }
  evento->SetEvent();
}

TRuta* TThreadRouting::Actu_Ruta() {
  if (estado.load() != RESULTADO) return nullptr;
  TRuta* r = ruta_activa.load();
  if (!r) {
    // Its route went while the job ran: nothing to hand over, and the slot is free again.
    delete ruta_nueva;
    ruta_nueva = nullptr;
    estado.store(LIBRE);
    return nullptr;
  }
  {
    // Drawing and the detailing thread read the route under this lock.
    TThreadBlockElem bloqueo(r, true, "TThreadRouting::Actu_Ruta");
    const uint32_t color = r->color;
    const int ancho = r->ancho_linea;
    r->Swap(*ruta_nueva);
    r->color = color;
    r->ancho_linea = ancho;
  }
  delete ruta_nueva;
  ruta_nueva = nullptr;
  ruta_activa = nullptr;
  estado.store(LIBRE);
  return r;
}

void TThreadRouting::Olvida_Ruta() {
  ruta_activa.store(nullptr);
  if (estado.load() == RESULTADO) Actu_Ruta();
}

void TThreadRouting::Cancel() {
  if (!iniciado.load() || estado.load() != OCUPADO) return;
  monitor.stop.store(true);
  ruta_activa = nullptr;
  evento->SetEvent();
  for (int n = 0; n < 100 && estado.load() == OCUPADO; n++) Duerme_Paso();
  int esperado = OCUPADO;
  if (estado.compare_exchange_strong(esperado, ABANDONADO)) {
    // Still searching: the worker keeps the route it fills and throws the result away.
    RegistraComun("Fatal: Blocked in TThreadRouting::Cancel\r\n", true);
    return;
  }
  if (estado.load() == RESULTADO) {
    delete ruta_nueva;
    ruta_nueva = nullptr;
    estado.store(LIBRE);
  }
}

int TThreadRouting::Run() {
  try {
    for (;;) {
      evento->WaitForSingleObject(-1);
      if (acabar.load()) break;
      const int e = estado.load();
      if (e != OCUPADO && e != ABANDONADO) continue;  // a wake-up without a job
      if (trabajo_itinerario.load())
        Trabajo_Itinerario();
      else
        Trabajo_Recalcula();
      if (acabar.load()) break;
    }
  } catch (...) {
    RegistraComun("Undef Exception TThreadRouting::Run\n", true);
    calculando.store(false);
    Fin_Trabajo(false);
  }
  acabado.store(true);
  return 0;
}

void TThreadRouting::Fin_Trabajo(bool ok) {
  int esperado = OCUPADO;
  if (ok && estado.compare_exchange_strong(esperado, RESULTADO)) return;
  // Failed or abandoned: nothing of the job is left.
  delete ruta_nueva;
  ruta_nueva = nullptr;
  ruta_activa = nullptr;
  itinerario = nullptr;
  trabajo_itinerario.store(false);
  estado.store(LIBRE);
}

void TThreadRouting::Trabajo_Recalcula() {
  if (!ruta_nueva) {
    Fin_Trabajo(false);
    return;
  }
  RegistraComun("Thread Starting ThreadRouting Recalc", true);
  if (QuarnLogger) QuarnLogger->LogRouteRecalculated(recalculos.fetch_add(1));
  rechazada.store(false);
  {
    TCriticalSectionQRBEntra c(cerrojo_error);
    error = "";
  }
  calculando.store(true);
  TDadesCamiCurt d;
  d.inicio = posicion;
  d.rumbo_inicio = rumbo;
  d.fin = destino;
  d.ruta = ruta_nueva;
  d.monitor = &monitor;
  d.codigo_fin = valor_destino;
  bool ok = false;
  if (charts) {
    ok = charts->BuscaTramoVectorial(d);
  } else {
    d.error = "No map set";
  }
  // A cancelled search is no result, whatever it answered.
  if (monitor.HayStop()) ok = false;
  {
    TCriticalSectionQRBEntra c(cerrojo_error);
    error = d.error;
  }
  if (!ok) RegistraFalloRouting(d);
  Fin_Trabajo(ok);
  calculando.store(false);
  RegistraComun("Thread End ThreadRouting Recalc", true);
}

void TThreadRouting::Trabajo_Itinerario() {
  RegistraComun("Thread Starting ThreadRouting Calcula_Itinerario", true);
  calculando.store(true);
  if (charts && itinerario) charts->RefreshItinerary(*itinerario, posicion, rumbo, &monitor);
  Fin_Trabajo(false);
  calculando.store(false);
  RegistraComun("Thread End ThreadRouting Calcula_Itinerario", true);
}

void TThreadRouting::GetStringState(DString& texto) {
  if (!iniciado.load()) texto << " NoIniciado ";
  if (acabar.load()) texto << " Acabar ";
  if (acabado.load()) texto << " Acabado ";
  if (calculando.load()) texto << " Calculando ";
  if (estado.load() == RESULTADO) texto << " rutalista ";
  TCriticalSectionQRBEntra c(cerrojo_error);
  if (error.strlen()) texto << "Err:" << error.c_str();
}
