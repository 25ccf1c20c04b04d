// Quality control of the road networks of compiled vector maps: many route searches through
// the map set, between given pairs of waypoints or between random nodes of a map's detailed
// network, with a waypoint file marking each attempt, a short report file and a warning.
//
// The job files live in the folder "debug" of the user's data folder (the program folder is
// read-only), and the routing settings the tests change are put back however they end.
#include <cstdlib>
#include <memory>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/charts_balizas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"

namespace {

const char* const kTodos = "ALLOPEN";

// Puts back the two routing settings the tests change, however the test ends.
class TAjustesRouting {
 public:
  // Both values are read at construction, so the object has to exist before the first assignment
  // to either setting. Nested uses are harmless: the inner object is destroyed first and the outer
  // one then writes back the values it saw at the start.
  TAjustesRouting()
      : params(Config.rutas.Params_Shortest_Route.GetValor()), tmc(Config.tiempo_real.Use_TMC_for_Routing.Get()) {}
  // As a destructor this also runs on the early returns of the tests and while an exception
  // unwinds them.
  ~TAjustesRouting() {
    Config.rutas.Params_Shortest_Route = params;
    Config.tiempo_real.Use_TMC_for_Routing = tmc;
  }
  // A copy would write the settings back a second time, at the end of its own life, so copying is
  // disabled.
  TAjustesRouting(const TAjustesRouting&) = delete;
  TAjustesRouting& operator=(const TAjustesRouting&) = delete;

 private:
  int params;
  bool tmc;
};

// The folder of the job files, made when missing.
TStringNomFitx Carpeta_Debug() {
  TStringNomFitx c;
  c.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_AppData().c_str(), "debug");
  // The folder is requested on each call, so code that builds a file name through Fichero_Debug
  // needs no set-up step of its own.
  Crea_Carpeta(c.c_str());
  return c;
}

TStringNomFitx Fichero_Debug(const char* nombre) {
  TStringNomFitx f;
  f.Set_Path_y_Fitx(Carpeta_Debug().c_str(), nombre);
  return f;
}

// Without a monitor nobody can ask for a stop, and the test runs to its end.
bool Parado(TMonitorProc* monitor) { return monitor && monitor->HayStop(); }

// Builds the status line from running totals. The test of given pairs calls it before a search
// with the zero-based pair number, the random test after a search with the number of attempts
// made.
void Progreso(TMonitorProc* monitor, int k, int ok, int fallos, int sumT, int sumP, int lentas) {
  if (!monitor) return;
  DString t("Testeando #");
  t << k << " ok:" << ok << " failed: " << fallos << " retrysT: " << sumT << " retrysP: " << sumP
    << " slow: " << lentas;
  monitor->str_proceso = t;
}

// One search of a test: a fresh request with a new route of its own.
struct TBusqueda {
  TDadesCamiCurt d;
  // Second pointer to the route made here, kept because the search works on d by reference and may
  // leave another route in d.ruta.
  TRutaRouting* ruta = nullptr;
  bool ok = false;

  // The whole search runs inside the constructor, so ok, d.error and the route are final as soon
  // as the object exists.
  TBusqueda(TCjtoCharts& charts, const TPuntoCoord& inicio, const TPuntoCoord& fin, TMonitorProc* monitor) {
    d.inicio = inicio;
    d.fin = fin;
    d.limite = -1;
    // BuscaTramoVectorial_Red writes its own limits for both ends before it calculates; the zeros
    // just give the request a defined state until then.
    d.limite_inicio = d.limite_fin = 0;
    d.monitor = monitor;
    // With a route supplied, the search must end on the detailed networks. A request without one
    // could be answered by the fast route alone, which would leave the detailed network untested.
    ruta = TRutaRouting::Nueva();
    d.ruta = ruta;
    ok = charts.BuscaTramoVectorial(d);
  }
  ~TBusqueda() {
    // Deletes the route left in the request only if it is a different one, so that the same object
    // is not deleted twice. A null d.ruta is harmless here.
    if (d.ruta != ruta) delete d.ruta;
    delete ruta;
  }
  TBusqueda(const TBusqueda&) = delete;
  TBusqueda& operator=(const TBusqueda&) = delete;

  // Gives the calculation record of the route that the request holds after the search, or null
  // when there is no route or no record. The object keeps ownership, so the pointer must not
  // outlive it.
  TRutaOnRoad* Registro() { return d.ruta ? d.ruta->On_Road_Routing() : nullptr; }
};

// Appends to the present name, so successive calls add up: a waypoint "A" of pair 0 becomes "A
// 0-start" and then "A 0-start FAILED".
void Nombra(TListaPuntosCharts& l, int i, const char* sufijo) {
  DString n = l.Nombre(i);
  n << sufijo;
  l.Pon_Nombre(i, n.c_str());
}

// Adds only what is worth noticing. With 2 retries and a slow search of 12 seconds the suffix is "
// retry2 slow12"; a quick search without retries leaves the name as it was.
void Anota_Exito(TListaPuntosCharts& l, int i, int reintentos, bool lenta, int segundos) {
  DString s;
  if (reintentos != 0) s << " retry" << reintentos;
  if (lenta) s << " slow" << segundos;
  Nombra(l, i, s.c_str());
}

// The reason goes into the description of both ends of the pair, so it can be read from either
// waypoint.
void Anota_Fallo(TListaPuntosCharts& l, int i, const DString& error) {
  Nombra(l, i, " FAILED");
  l.Pon_Descripcion(i, error.c_str());
}

void Informe(DString& informe, const char* titulo, int fallos, int reintentos, int lentas) {
  informe << titulo << "\r\n\t" << fallos << " errors\r\n\t" << reintentos << " retrys\r\n\t" << lentas
          << " slow routes\r\n";
}

// Written under a temporary name and moved over the old report only when complete.
void Guarda_Informe(const TStringNomFitx& fichero, const DString& informe) {
  TFicheroQRB f;
  // If the file cannot be opened the function returns quietly, and the check goes on to its
  // warning without a report.
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfSinBOM | mfTemporal)) return;
  f.SeparadorSalida = 0;
  f << informe.c_str();
  f.Cierra();
}

}  // namespace

int TCjtoCharts::ControlCalidadRouting_TEST_IN(TMonitorProc* monitor, int& reintentos, int& lentas, DString& texto,
                                               int& pares, const char* nombre) {
  TAjustesRouting ajustes;
  // Reset before the early returns, so the caller reads zeros for both when there is no list to
  // test.
  reintentos = lentas = 0;
  const TEnlacesBalizasCharts& e = Enlaces_Balizas_Charts();
  DString in(nombre), out(nombre);
  in << "_TEST_IN.wpt";
  out << "_TEST_OUT.wpt";
  const TStringNomFitx entrada = Fichero_Debug(in.c_str()), salida = Fichero_Debug(out.c_str());
  if (!e.crea_lista || !TFitxUtils::Verifica_Existencia_Archivo(entrada.c_str())) return 0;
  std::unique_ptr<TListaPuntosCharts> lista(e.crea_lista());
  DString error;
  if (!lista->Lee(entrada, error)) return 0;
  pares = lista->Numero();
  // 31 includes bit 8, which BuscaTramoVectorial_Red tests to drop the request's limit (31 & 8 =
  // 8).
  Config.rutas.Params_Shortest_Route = 31;
  int ok = 0, fallos = 0, sumP = 0;
  // Waypoints 2k and 2k+1 are the start and end of pair k. An odd last waypoint is left out: with
  // 5 waypoints the loop runs for k = 0 and 1, and pares becomes 5 / 2 = 2.
  for (int k = 0; 2 * k + 1 < lista->Numero(); k++) {
    if (Parado(monitor)) break;
    Progreso(monitor, k, ok, fallos, reintentos, sumP, lentas);
    const int a = 2 * k, b = 2 * k + 1;
    TBusqueda busqueda(*this, lista->Posicion(a), lista->Posicion(b), monitor);
    DString sa, sb;
    sa << " " << k << "-start";
    sb << " " << k << "-end";
    Nombra(*lista, a, sa.c_str());
    Nombra(*lista, b, sb.c_str());
    if (busqueda.ok) {
      ok++;
      int rT = 0, rP = 0, s = 0;
      if (TRutaOnRoad* r = busqueda.Registro()) {
        rT = r->calc_retrys_tot;
        rP = r->calc_retrys_parc;
        s = (int)r->timecalc_total;
      }
      reintentos += rT;
      sumP += rP;
      // The time was cut to whole seconds, so 10.9 counts as 10 and is not slow; 11 is the first
      // slow value. The random test uses a lower threshold.
      const bool lenta = s > 10;
      if (lenta) lentas++;
      Anota_Exito(*lista, a, rT, lenta, s);
      Anota_Exito(*lista, b, rT, lenta, s);
    } else {
      fallos++;
      Anota_Fallo(*lista, a, busqueda.d.error);
      Anota_Fallo(*lista, b, busqueda.d.error);
    }
    // Saved after each pair, so the output file shows how far the test got if a later search is
    // stopped or does not return. Pairs not reached yet keep their original names in it.
    lista->Guarda(salida, error);
  }
  pares /= 2;
  return fallos;
}

int TCjtoCharts::ControlCalidadRouting(TMapa& mapa, TMonitorProc* monitor, int& reintentos, int& lentas,
                                       DString& texto, int n, const char* nombre, bool tmc) {
  TMapaVectorialBase* v = mapa.MapaVectorial;
  if (!v) return 0;
  TRedesMapa* redes = v->GetRedesMapa();
  TRedMapa* red = redes ? redes->GetRedFastTrack() : nullptr;
  const int nodos = red ? red->NumNodos() : 0;
  // A map whose detailed network is absent or empty counts as failed in full: for n = 100 it
  // reports 100 failures, 100 retries and 100 slow routes without searching.
  if (nodos <= 0) {
    reintentos = lentas = n;
    return n;
  }
  TAjustesRouting ajustes;
  const TEnlacesBalizasCharts& e = Enlaces_Balizas_Charts();
  // The waypoint list is optional. Without a factory the searches and counts still run, and the
  // code below tests lista before each use.
  std::unique_ptr<TListaPuntosCharts> lista(e.crea_lista ? e.crea_lista() : nullptr);
  Config.rutas.Params_Shortest_Route = 31;
  Config.tiempo_real.Use_TMC_for_Routing = tmc;
  const uint32_t t0 = GetTickCount();
  texto = "Testeando #1";
  reintentos = lentas = 0;
  int ok = 0, fallos = 0, sumP = 0;
  for (int m = 0; m < n; m++) {
    if (Parado(monitor)) break;
    // The remainder keeps the index within 0 to nodos - 1. The two draws are independent, so start
    // and end may be the same node.
    const int ni = rand() % nodos;
    const int nf = rand() % nodos;
    const TPuntoCoord pi = red->GetNodoCoords(ni), pf = red->GetNodoCoords(nf);
    TBusqueda busqueda(*this, pi, pf, monitor);
    int a = -1, b = -1;
    if (lista) {
      DString sa, sb;
      sa << m << "-start";
      sb << m << "-end";
      lista->Anyade(sa.c_str(), pi);
      lista->Anyade(sb.c_str(), pf);
      // The pair was just added at the end of the list, so the end is the last entry and the start
      // the one before it: after the first attempt b is 1 and a is 0.
      b = lista->Numero() - 1;
      a = b - 1;
    }
    if (busqueda.ok) {
      ok++;
      // These values stand when a found route has no calculation record: the attempt then counts
      // as slow and as one retry, instead of passing unnoticed with zeros.
      int s = 100, rT = 1, rP = 1;
      if (TRutaOnRoad* r = busqueda.Registro()) {
        s = (int)r->timecalc_total;
        rT = r->calc_retrys_tot;
        rP = r->calc_retrys_parc;
      }
      reintentos += rT;
      sumP += rP;
      const bool lenta = s > 5;
      if (lenta) lentas++;
      if (lista) {
        Anota_Exito(*lista, a, rT, lenta, s);
        Anota_Exito(*lista, b, rT, lenta, s);
      }
    } else {
      fallos++;
      if (lista) {
        Anota_Fallo(*lista, a, busqueda.d.error);
        Anota_Fallo(*lista, b, busqueda.d.error);
      }
    }
    Progreso(monitor, m + 1, ok, fallos, reintentos, sumP, lentas);
  }
  if (lista) {
    // The number of attempts is part of the name, so the runs of 100 and 1000 write separate
    // files. The list is also saved after a stop, with the attempts made so far.
    DString f(nombre);
    f << "_" << n << ".wpt";
    DString error;
    lista->Guarda(Fichero_Debug(f.c_str()), error);
  }
  // The unsigned subtraction gives the right elapsed time even if the tick counter wraps once in
  // between. Whole seconds are shown: 12500 ms reads as 12.
  texto << " tiempo=" << (int)((GetTickCount() - t0) / 1000);
  return fallos;
}

int TCjtoCharts::ControlCalidadRouting(TMapa& mapa, TMonitorProc* monitor, DString& texto, int n,
                                       const char* nombre, bool tmc) {
  int reintentos = 0, lentas = 0;
  ControlCalidadRouting(mapa, monitor, reintentos, lentas, texto, n, nombre, tmc);
  return 33333;
}

namespace {

// A check that found routes it could not make is shown to the user with its counts; one
// that passed is only logged.
void Avisa_Calidad(const char* mapa, const DString& resumen, int fallos) {
  Warning_Varnoxis(28001, resumen.c_str(), 1);
  if (fallos <= 0) return;
  const char* defecto = "The routing check of %s failed: %s";
  const DString fmt = Texto_Idioma("MapFactory", 17, defecto);
  // The translated text is filled with the map name and then the counts, so a translation has to
  // keep two %s in that order.
  DString t;
  t.Dsprintf_Verificado("ss", defecto, fmt.c_str(), mapa, resumen.c_str());
  MessageBox_Procesos_Lentos(t.c_str(), Texto_Idioma("MapFactory", 0, "Map factory").c_str(), 48);
}

}  // namespace

// Given pairs take precedence: if the map has its own _TEST_IN.wpt, the random runs are skipped.
// Returns false only after a stop, and then neither report nor warning is produced; failed routes
// still give true.
bool TCjtoCharts::QualityControl(TMapa& mapa, TMonitorProc* monitor) {
  TAjustesRouting ajustes;
  const DString nombre = mapa.nombre.nom_fitx_sinext();
  DString resumen("Tested ");
  resumen << mapa.nombre.nom_fitx_ext().c_str() << " ";
  DString informe, texto;
  int total = 0;
  DString in(nombre);
  in << "_TEST_IN.wpt";
  if (TFitxUtils::Verifica_Existencia_Archivo(Fichero_Debug(in.c_str()).c_str())) {
    int reintentos = 0, lentas = 0, pares = 0;
    const int fallos = ControlCalidadRouting_TEST_IN(monitor, reintentos, lentas, texto, pares, nombre.c_str());
    if (Parado(monitor)) return false;
    total += fallos;
    DString titulo("Routing test ");
    titulo << pares << " attempts";
    Informe(informe, titulo.c_str(), fallos, reintentos, lentas);
    resumen << " " << pares << " attempts: " << fallos << " ko, " << reintentos << " retry, " << lentas << " slow ";
  } else {
    // The counters start afresh for each size, while total adds up both runs. A map with vector
    // data but no usable network therefore ends with 100 + 1000 = 1100 failures.
    for (int n : {100, 1000}) {
      int reintentos = 0, lentas = 0;
      const int fallos = ControlCalidadRouting(mapa, monitor, reintentos, lentas, texto, n, nombre.c_str(), false);
      if (Parado(monitor)) return false;
      total += fallos;
      DString titulo("Routing test ");
      titulo << n << " attempts";
      Informe(informe, titulo.c_str(), fallos, reintentos, lentas);
      resumen << n << " attempts: " << fallos << " ko, " << reintentos << " retry, " << lentas << " slow ";
    }
  }
  // The report takes the map's own path with the extension changed, so it lies beside the map
  // file.
  TStringNomFitx fichero(mapa.nombre);
  fichero.Cambia_Ext("mpvf_quality");
  Guarda_Informe(fichero, informe);
  Avisa_Calidad(mapa.nombre.nom_fitx_ext().c_str(), resumen, total);
  return true;
}

bool TCjtoCharts::QualityControl(TMonitorProc* monitor) {
  TAjustesRouting ajustes;
  DString resumen("Tested ");
  resumen << kTodos << " ";
  DString informe, texto;
  int total = 0;
  DString in(kTodos);
  in << "_TEST_IN.wpt";
  if (TFitxUtils::Verifica_Existencia_Archivo(Fichero_Debug(in.c_str()).c_str())) {
    int reintentos = 0, lentas = 0, pares = 0;
    // The pairs are searched through all the loaded maps, not within one of them, so a pair may
    // start in one map and end in another.
    const int fallos = ControlCalidadRouting_TEST_IN(monitor, reintentos, lentas, texto, pares, kTodos);
    if (Parado(monitor)) return false;
    total += fallos;
    DString titulo("Routing test ");
    titulo << pares << " attempts";
    Informe(informe, titulo.c_str(), fallos, reintentos, lentas);
    resumen << " " << pares << " attempts: " << fallos << " ko, " << reintentos << " retry, " << lentas << " slow ";
  }
  // No map file to sit beside: the report goes with the job files.
  DString f(kTodos);
  f << ".mpvf_quality";
  Guarda_Informe(Fichero_Debug(f.c_str()), informe);
  Avisa_Calidad(kTodos, resumen, total);
  return true;
}
