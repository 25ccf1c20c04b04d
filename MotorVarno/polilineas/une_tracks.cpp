/*
 * Une_Tracks collects the existing tracks, checks them, and then joins them all into one by one of
 * two routes: in departure order, or by repeatedly taking the track with the nearest end.
 * Everything it needs from a track goes through the bound operations, so Enlaza_Une_Tracks has to
 * run first. Every refusal happens before the list or a track is changed. Both routes end in
 * termina, and only then are the absorbed tracks offered for saving.
 */
#include "MotorVarno/polilineas/une_tracks.h"

#include <string>
#include <vector>

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_coord.h"

namespace {
TOperacionesUneTracks operaciones;
TOfreceGuardarTrack ofrece_guardar_track = nullptr;

// True only with every operation bound, so the join can call them without testing each pointer.
bool Enlazadas() {
  const TOperacionesUneTracks& o = operaciones;
  return o.numero_puntos && o.sin_tiempos && o.salida && o.llegada && o.extremo &&
         o.tipo_firma && o.nombre && o.importa && o.termina;
}

// The language text holds "%s" markers; they are replaced as text so that a faulty
// translation can never make a format read what was not passed.
DString Sustituye(const DString& plantilla, const DString& a, const DString& b) {
  std::string s = plantilla.c_str();
  const char* valores[2] = {a.c_str(), b.c_str()};
  size_t desde = 0;
  for (const char* v : valores) {
    size_t p = s.find("%s", desde);
    if (p == std::string::npos) break;
    s.replace(p, 2, v);
    // The search resumes after the inserted value, so a "%s" inside a track name is not taken for
    // the second marker.
    desde = p + std::string(v).size();
  }
  return DString(s.c_str());
}

double Distancia_Extremos(const TVolGPS& a, bool final_a, const TVolGPS& b, bool final_b) {
  TPuntoCoord pa, pb;
  if (!operaciones.extremo(a, final_a, pa) || !operaciones.extremo(b, final_b, pb)) return 1e300;
  double d = Distancia(pa, pb, DIST_CIRCULO_MAXIMO);
  // The test is written so that a NaN also fails it and becomes 1e300; a NaN would make the later
  // comparisons meaningless.
  return d >= 0 ? d : 1e300;
}
}  // namespace

void Enlaza_Une_Tracks(const TOperacionesUneTracks& ops) { operaciones = ops; }
void Enlaza_Ofrece_Guardar_Track(TOfreceGuardarTrack f) { ofrece_guardar_track = f; }

bool Une_Tracks(VectorP<TVolGPS>& tracks, DString& error, bool ofrece_guardar, bool por_tiempo) {
  std::vector<TVolGPS*> lista;
  for (int i = 0; i < tracks.Numero(); i++)
    if (tracks.Existe(i)) lista.push_back(&tracks[i]);
  if (lista.size() < 2) {
    error = Texto_Lengua("Vuelos", 243, "At least two tracks are needed to join them.");
    return false;
  }
  if (!Enlazadas()) {
    error = "Tracks cannot be joined here.";
    return false;
  }
  const TOperacionesUneTracks& o = operaciones;
  for (TVolGPS* v : lista)
    if (o.numero_puntos(*v) <= 0) {
      error = Sustituye("El tracks %s no tiene puntos. Este track no puede unirse.", o.nombre(*v), "");
      return false;
    }
  // A single track without times switches the whole join to the nearest-end route instead of
  // refusing it.
  if (por_tiempo)
    for (TVolGPS* v : lista)
      if (o.sin_tiempos(*v)) por_tiempo = false;

  bool firma = false;
  if (por_tiempo) {
    // Stable: the earliest departure first, the first of equal ones.
    std::vector<TVolGPS*> orden;
    std::vector<TVolGPS*> resto = lista;
    while (!resto.empty()) {
      // The strict comparison keeps equal departures in list order: 50, 20, 20 gives indices 1, 2,
      // 0.
      size_t m = 0;
      for (size_t i = 1; i < resto.size(); i++)
        if (o.salida(*resto[i]) < o.salida(*resto[m])) m = i;
      orden.push_back(resto[m]);
      resto.erase(resto.begin() + (long)m);
    }
    firma = true;
    for (size_t i = 0; i < orden.size(); i++) {
      if (o.tipo_firma(*orden[i]) != 1) firma = false;
      if (i == 0) continue;
      // Seconds between one arrival and the next departure. After an arrival at 1000, a departure
      // at 1600 keeps the signature, 1601 drops it, and 999 refuses the join.
      double hueco = o.salida(*orden[i]) - o.llegada(*orden[i - 1]);
      if (hueco < 0) {
        error = Sustituye(Texto_Lengua("Vuelos", 234, "The track %s starts before the track %s ends."),
                          o.nombre(*orden[i]), o.nombre(*orden[i - 1]));
        return false;
      }
      if (hueco > 600) firma = false;
    }
    // The caller's list follows the new order: its first track receives the join.
    // Slots taken out one by one: the tracks stay with their owner (and their type stays
    // opaque here).
    for (int i = tracks.Numero() - 1; i >= 0; i--) tracks.Eliminado_Objeto(i);
    for (TVolGPS* v : orden) tracks.Anyade(*v);
    for (size_t i = 1; i < orden.size(); i++) o.importa(*orden[0], *orden[i], true, false);
    lista = orden;
  } else {
    TVolGPS& destino = *lista[0];
    std::vector<TVolGPS*> resto(lista.begin() + 1, lista.end());
    // Distances are measured again in each round because the ends of destino move as it grows.
    while (!resto.empty()) {
      size_t mejor = 0;
      int caso_mejor = 0;
      double d_mejor = 0;
      for (size_t i = 0; i < resto.size(); i++) {
        // start-start, start-end, end-end, end-start; the growing track's end first.
        const double d[4] = {Distancia_Extremos(destino, false, *resto[i], false),
                             Distancia_Extremos(destino, false, *resto[i], true),
                             Distancia_Extremos(destino, true, *resto[i], true),
                             Distancia_Extremos(destino, true, *resto[i], false)};
        int c = 0;
        for (int k = 1; k < 4; k++)
          if (d[k] < d[c]) c = k;
        // The first candidate is accepted whatever its distance, so a track is taken even when all
        // distances are 1e300 and the loop ends.
        if (i == 0 || d[c] < d_mejor) {
          mejor = i;
          caso_mejor = c;
          d_mejor = d[c];
        }
      }
      // Indexed by the case chosen above. Distances {9, 4, 7, 2} give case 3, end to start:
      // appended as it is. Case 0, start to start, goes before destino and reversed.
      static const bool al_final[4] = {false, false, true, true};
      static const bool invertido[4] = {true, false, true, false};
      o.importa(destino, *resto[mejor], al_final[caso_mejor], invertido[caso_mejor]);
      resto.erase(resto.begin() + (long)mejor);
    }
  }
  o.termina(*lista[0], firma);
  // Index 0 holds the join and is skipped; stopping at 1 also keeps the unsigned index from
  // wrapping.
  if (ofrece_guardar && ofrece_guardar_track)
    for (size_t i = lista.size() - 1; i >= 1; i--) ofrece_guardar_track(*lista[i]);
  return true;
}
