#include "MotorVarno/routing/red_mapa_rutas.h"

#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {
TAccesoRutaRouting acceso;
}

void Enlaza_Acceso_Ruta_Routing(const TAccesoRutaRouting& a) { acceso = a; }

const TAccesoRutaRouting& Acceso_Ruta_Routing() { return acceso; }

void TRedMapaRedes::DescargaCeldas() {
  if (red_inicio) red_inicio->DescargaCeldas();
  if (red_fin && red_fin != red_inicio) red_fin->DescargaCeldas();
}

void TRedMapaRedes::InitPreCalc(int n, TRedMapa* inicio, TRedMapa* fin) {
  nivel = n;
  red_inicio = inicio;
  red_fin = fin;
}

void TRedMapaRedes::GetAlternativasNodo(TRedMapa* red, int nodo, TAlternativasRuta& alternativas, bool) {
  if (red) red->GetAlternativasNodo(nodo, alternativas);
}

int TRedMapaRedes::LogTimerStats() {
  const int ms = ms_redes.load();
  DString linea("Routing networks: ");
  linea << ms << " ms";
  RegistraComun(linea.c_str(), false);
  return ms;
}

bool TRedMapaRutas::Crea_Ruta_Virtual(TRuta& ruta, int& n, float limite, void*) {
  TRedMapa* red = redes.RedInicio();
  return red && red->Crea_Ruta_Virtual(ruta, n, limite, redes);
}

bool TRedMapaRutas::Detalla_Ruta(TRuta& ruta, int& hasta, TMonitorProc* monitor) {
  const TAccesoRutaRouting& a = acceso;
  if (!a.num_wpts || !a.posicion_wpt || !a.on_road || !a.pon_polilinea) return false;
  TRutaOnRoad* registro = a.on_road(ruta);
  if (!registro) return false;
  const int ultimo = a.num_wpts(ruta) - 2;  // last leg
  int desde = registro->siguiente_tramo;
  if (desde < 0) desde = 0;
  int fin = hasta < 0 ? desde + kTramosPorTanda - 1 : hasta;
  if (fin > ultimo) fin = ultimo;
  if (desde > fin || !redes.TryEntra()) {
    hasta = registro->siguiente_tramo;
    return false;
  }
  bool alguno = false;
  try {
    for (int i = desde; i <= fin; i++) {
      if (monitor && monitor->HayStop()) break;
      TPuntoCoord p0, p1;
      if (!a.posicion_wpt(ruta, i, p0) || !a.posicion_wpt(ruta, i + 1, p1)) break;
      TPolilineaCoords* linea = new TPolilineaCoords(nullptr);
      linea->Anyade_Punto(p0);
      linea->Anyade_Punto(p1);
      const double longitud = linea->Calcula_Longitud();
      linea->Calcula_Longitud_Tramos(0);
      a.pon_polilinea(ruta, i, linea);
      while (registro->Numero() <= i) registro->Anyade_Paso(0, 0, 0);
      TPuntRutaOnRoad& paso = (*registro)[i];
      paso.longitud = (float)longitud;
      paso.velocidad = kVelocidadTramoRecto;
      paso.tiempo = (float)(longitud / kVelocidadTramoRecto);
      paso.rotonda = false;
      registro->siguiente_tramo = i + 1;
      alguno = true;
    }
  } catch (...) {
    redes.Sale();
    throw;
  }
  redes.Sale();
  if (alguno && a.apoyo_pendiente) a.apoyo_pendiente(ruta);
  hasta = registro->siguiente_tramo;
  return alguno;
}
