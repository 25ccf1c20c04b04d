#pragma once
// For every loaded track, the waypoints of the loaded waypoint files it passes near and the
// track point nearest to each. The document keeps one table once the track graphs have been
// shown and recalculates it after every change of the data.
#include "ModulosComunes/contenedores/vectores_dg.h"

class TBaliza;
class TCjtoVuelos;
class TDatos_Varnoxis;
class TElementoGPS;
class TVecBalizas;
class TVolGPS;

// The document lies above the tracks: its lists and its element check come through these,
// bound at start-up. Unbound, the table stays empty.
struct TEnlacesDocumentoProximidad {
  TCjtoVuelos* (*vuelos)(TDatos_Varnoxis* documento) = nullptr;
  TVecBalizas* (*balizas)(TDatos_Varnoxis* documento) = nullptr;
  // Whether the document still holds the element.
  bool (*verifica_objeto)(TDatos_Varnoxis* documento, const TElementoGPS* e) = nullptr;
};
TEnlacesDocumentoProximidad& Enlaces_Documento_Proximidad();

// One row: a track and the waypoints near it (not owned), each with its nearest point.
class TWptsPorTrack {
 public:
  explicit TWptsPorTrack(const TVolGPS* track) : track(track) {}

  const TVolGPS* track;  // not owned
  VectorP<TBaliza> balizas{10, 10, false};
  Vector<int> indices{10, 10};
};

class TTablaProximidades {
 public:
  TTablaProximidades() = default;
  TTablaProximidades(const TTablaProximidades&) = delete;
  TTablaProximidades& operator=(const TTablaProximidades&) = delete;

  // Rebuilds the rows from the document's tracks and waypoint files.
  void Recalculate();
  // Appends the waypoints of the track's row that the document still holds, and their point
  // indices; nothing for a track without a row.
  void GetWptsTrack(const TVolGPS& track, VectorP<TBaliza>& balizas, Vector<int>& indices) const;
  int Numero() const { return filas.Numero(); }
  const TWptsPorTrack& Fila(int i) const { return filas[i]; }

  TDatos_Varnoxis* documento = nullptr;  // set by the creator, not owned

 private:
  VectorP<TWptsPorTrack> filas{20, 20, true};
};
