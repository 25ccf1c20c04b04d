/*
 * Cuts a track into polylines in one pass under a read lock, closing the open line wherever a
 * point is not joined to the one before.
 */
#include "MotorVarno/tracks/track_polilineas.h"

#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

void Convierte_Track_Polilineas(const TVolGPS& track, TCjtoPolilineasCoords& lineas) {
  TThreadBlockElem lectura(track, false, "Convierte_Track_Polilineas");
  TPolilineaCoords* linea = nullptr;
  auto Cierra = [&] {
    if (linea) lineas.Anyade_Linea(*linea);
    linea = nullptr;
  };
  for (int i = 0; i < track.NumeroPuntos(); i++) {
    if (!track.puntos.Existe(i)) continue;
    const TPuntVol& p = track[i];
    if (linea && !(p.flags_punt.flags & TFlagsPunt::UNIDO)) Cierra();
    if (!linea) {
      linea = new TPolilineaCoords(&lineas);
      linea->tipo_linea = TIPO_LINEA_LINEA;
    }
    linea->Anyade_Punto(p.coord);
  }
  // No later point closes the last stretch; without this call it would be lost.
  Cierra();
}
