// The flight analysis figures the track's data fields show: glides and climbs from the
// segment list, the wind from the thermals' drift, and the contest routes of the flight.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/elementos/campos_analisis_vuelo.h"
#include "MotorVarno/graficas/datos_olc.h"
#include "MotorVarno/graficas/termica.h"
#include "MotorVarno/graficas/tramo_track.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/tracks/calculos_rutas_tracks.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// The contest routes cost a search over the fixes: kept per track until its points change.
struct TConcursoCalculado {
  int puntos = -1;
  double ultimo = 0;  // time of the last fix
  double libre = 0, fai = 0, plano = 0, puntuacion = 0;
};

std::mutex& Cerrojo_Concurso() {
  static std::mutex m;
  return m;
}

std::map<uint32_t, TConcursoCalculado>& Cache_Concurso() {
  static std::map<uint32_t, TConcursoCalculado> c;
  return c;
}

TConcursoCalculado Concurso_Vuelo(TVolGPS& vol) {
  const int n = vol.NumeroPuntos();
  const double ultimo = n > 0 ? vol[n - 1].tiempo.segs : 0;
  const uint32_t id = vol.Id_Ejecucion();
  {
    std::lock_guard<std::mutex> l(Cerrojo_Concurso());
    auto it = Cache_Concurso().find(id);
    if (it != Cache_Concurso().end() && it->second.puntos == n && it->second.ultimo == ultimo) return it->second;
  }
  TConcursoCalculado c;
  c.puntos = n;
  c.ultimo = ultimo;
  if (n >= 2) {
    const struct {
      int tipo;
      double* distancia;
    } rutas[] = {{OLC_LIBRE_5, &c.libre}, {OLC_TRIANGULO_FAI, &c.fai}, {OLC_TRIANGULO, &c.plano}};
    for (const auto& r : rutas) {
      TRuta ruta(nullptr);
      TDatosOLC olc;
      olc.Init(vol, ruta);
      TMonitorProc monitor;
      olc.Calcula_Ruta(r.tipo, 0, monitor);
      *r.distancia = std::max(0.0, olc.DistPuntuable);
      // The claim scores the best of the three kinds.
      c.puntuacion = std::max(c.puntuacion, olc.Puntuacion);
    }
  }
  std::lock_guard<std::mutex> l(Cerrojo_Concurso());
  Cache_Concurso()[id] = c;
  return c;
}

// Shorter stretches between climbs are the turns' own ends, not glides.
const double kSegsPlaneoMinimo = 30;

}  // namespace

bool TVolGPS::Datos_Analisis(TEnumCampo campo, double& valor) {
  valor = 0;
  if (campo >= CAMPO_OLC_LIBRE) {
    if (NumeroPuntos() < 2) return false;
    const TConcursoCalculado c = Concurso_Vuelo(*this);
    valor = campo == CAMPO_OLC_LIBRE ? c.libre : campo == CAMPO_OLC_PUNTOS ? c.puntuacion : campo == CAMPO_OLC_FAI ? c.fai : c.plano;
    return true;
  }
  if (!tramos || NumeroPuntos() < 2) return false;
  const int n = NumeroPuntos();
  double subida = 0, tiempo_termica = 0;
  double deriva_x = 0, deriva_y = 0, tiempo_deriva = 0;
  std::vector<std::pair<int, int>> termicas;
  for (int i = 0; i < tramos->Numero(); i++) {
    if (!tramos->Existe(i)) continue;
    const TTramoTrack& t = (*tramos)[i];
    const double segs = t.Duracion.segs;
    if (t.TipoTramo != TRAMO_TERMICA || !(segs > 0) || t.PuntoIni < 0 || t.PuntoFin >= n || t.PuntoFin <= t.PuntoIni)
      continue;
    termicas.push_back({t.PuntoIni, t.PuntoFin});
    // The height gained from the segment's ends: the kinds keep their differences signed apart.
    subida += puntos[t.PuntoFin].Altura() - puntos[t.PuntoIni].Altura();
    tiempo_termica += segs;
    if (const auto* termica = dynamic_cast<const TTermica*>(&t)) {
      // The column drifts with the wind: its heading points where the wind blows to.
      deriva_x += termica->VelDeriva * std::sin(termica->RumboDeriva) * segs;
      deriva_y += termica->VelDeriva * std::cos(termica->RumboDeriva) * segs;
      tiempo_deriva += segs;
    }
  }
  // The glides: the stretches before, between and after the thermals that lose height.
  std::sort(termicas.begin(), termicas.end());
  int planeos = 0;
  double dist_planeo = 0, camino_planeo = 0, caida_planeo = 0, tiempo_planeo = 0;
  int desde = 0;
  for (size_t k = 0; k <= termicas.size(); k++) {
    const int hasta = k < termicas.size() ? termicas[k].first : n - 1;
    if (hasta > desde) {
      const double caida = puntos[desde].Altura() - puntos[hasta].Altura();
      const double segs = puntos[hasta].tiempo.segs - puntos[desde].tiempo.segs;
      if (caida >= 1 && segs >= kSegsPlaneoMinimo) {
        planeos++;
        // The ratio takes the distance made good, the speed the path flown.
        const double recta = Distancia_Puntos(desde, hasta);
        const double camino = puntos[hasta].distancia - puntos[desde].distancia;
        dist_planeo += recta;
        camino_planeo += camino >= recta ? camino : recta;
        caida_planeo += caida;
        tiempo_planeo += segs;
      }
    }
    if (k < termicas.size()) desde = std::max(desde, termicas[k].second);
  }
  switch (campo) {
    case CAMPO_PLANEOS: valor = planeos; return true;
    case CAMPO_FINEZA_PLANEO:
      if (caida_planeo < 1) return false;
      valor = dist_planeo / caida_planeo;
      return true;
    case CAMPO_VELOCIDAD_PLANEO:
      if (tiempo_planeo <= 0) return false;
      valor = camino_planeo / tiempo_planeo;
      return true;
    case CAMPO_SUBIDA_MEDIA:
      if (tiempo_termica <= 0) return false;
      valor = subida / tiempo_termica;
      return true;
    case CAMPO_VIENTO_VELOCIDAD:
    case CAMPO_VIENTO_RUMBO: {
      if (tiempo_deriva <= 0) return false;
      const double x = deriva_x / tiempo_deriva, y = deriva_y / tiempo_deriva;
      if (campo == CAMPO_VIENTO_VELOCIDAD) {
        valor = std::hypot(x, y);
        return true;
      }
      // Wind is named by where it blows from.
      valor = std::atan2(-x, -y);
      if (valor < 0) valor += 2 * M_PI;
      return true;
    }
    default: return false;
  }
}
