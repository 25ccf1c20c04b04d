/*
 * Matches loaded tracks with loaded waypoints by comparing extents first and measuring distances
 * last. The document's lists come through function pointers kept in one static object, shared by
 * the rebuild and the query. The rebuild stores pointers to tracks and waypoints it does not own,
 * so the query finds a track's row by address and asks the document about each waypoint before
 * handing it out.
 */
#include "MotorVarno/tracks/tabla_proximidad_wpts_tracks.h"

#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/tracks/volgps.h"

TEnlacesDocumentoProximidad& Enlaces_Documento_Proximidad() {
  static TEnlacesDocumentoProximidad enlaces;
  return enlaces;
}

void TTablaProximidades::Recalculate() {
  filas.Vacia(true);
  const TEnlacesDocumentoProximidad& e = Enlaces_Documento_Proximidad();
  TCjtoVuelos* vuelos = e.vuelos ? e.vuelos(documento) : nullptr;
  TVecBalizas* ficheros = e.balizas ? e.balizas(documento) : nullptr;
  if (!vuelos || !ficheros) return;

  // The files' extents once: every track compares with all of them.
  Vector<TRectCoord> extremos(ficheros->ficheros.Numero() + 1, 10);
  // Missing files get an empty extent too, so that extremos[f] keeps the index of ficheros[f].
  for (int f = 0; f < ficheros->ficheros.Numero(); f++) {
    TRectCoord r;
    if (ficheros->ficheros.Existe(f)) ficheros->ficheros[f].Incre_Extremos(r);
    extremos.Anyade(r);
  }

  for (int t = 0; t < vuelos->vuelos.Numero(); t++) {
    if (!vuelos->vuelos.Existe(t)) continue;
    TVolGPS& v = vuelos->vuelos[t];
    TRectCoord rect_track;
    v.Incre_Extremos(rect_track);
    if (!rect_track.lleno) continue;
    TWptsPorTrack* fila = nullptr;
    for (int f = 0; f < ficheros->ficheros.Numero(); f++) {
      if (!ficheros->ficheros.Existe(f) || !extremos[f].lleno) continue;
      if (!extremos[f].Rect_Contacto(rect_track)) continue;
      TBalizas& b = ficheros->ficheros[f];
      for (int w = 0; w < b.Numero(); w++) {
        if (!b.Existe(w)) continue;
        TBaliza& baliza = b[w];
        // Only inside the track's own extent, whatever the waypoint's radius.
        if (!rect_track.Punto_Interior(baliza.posicion)) continue;
        int punto = v.BalizaAsociable(baliza);
        if (punto < 0) continue;
        // The row is made on the first match: a track with no waypoint near it has no row.
        if (!fila) {
          fila = new TWptsPorTrack(&v);
          filas.Anyade(*fila);
        }
        // Both lists grow together, as GetWptsTrack pairs balizas[k] with indices[k].
        fila->balizas.Anyade(baliza);
        fila->indices.Anyade(punto, -1);
      }
    }
  }
}

void TTablaProximidades::GetWptsTrack(const TVolGPS& track, VectorP<TBaliza>& balizas,
                                      Vector<int>& indices) const {
  const TEnlacesDocumentoProximidad& e = Enlaces_Documento_Proximidad();
  for (int i = 0; i < filas.Numero(); i++) {
    if (!filas.Existe(i) || filas[i].track != &track) continue;
    const TWptsPorTrack& fila = filas[i];
    for (int k = 0; k < fila.balizas.Numero(); k++) {
      TBaliza* b = const_cast<TBaliza*>(&fila.balizas[k]);
      // A waypoint deleted since the last recalculation is only compared, never read.
      if (e.verifica_objeto && !e.verifica_objeto(documento, b))
        continue;
      balizas.Anyade(*b);
      indices.Anyade(fila.indices[k], -1);
    }
    // Recalculate makes at most one row per track, so the search ends here.
    return;
  }
}
