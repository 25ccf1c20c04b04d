#pragma once
// Thinning a line of points: the ordered reduction (least turning points first, then the
// shortest legs) towards a wanted count, and Douglas-Peucker on a stretch of a track.
#include <vector>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_utm.h"

class TVolGPS;
class TPolilineaCoords;

// A track or a vector polyline seen as one line of points. Owns nothing.
class TVolPolilinea {
 public:
  explicit TVolPolilinea(TVolGPS& v) : vol(&v) {}
  explicit TVolPolilinea(TPolilineaCoords& p) : polilinea(&p) {}

  int NumeroPuntos() const;
  const TPuntoCoord& punts(int i) const;
  // Only a track's points carry attachments or segment data; never once protection is off.
  bool punt_protected(int i) const;
  // Removes and deletes point i, closing the gap.
  void Elimina(int i);
  // Deletes point i and leaves an empty slot (a polyline has no slots: the gap closes).
  void Elimina_sinDesp(int i);
  // Empties slot i without deleting the point (the caller keeps it).
  void Elimina_sinDesp_sinDelete(int i);
  // Removes every point whose flag is set at once, keeping the order of the rest.
  void Elimina_Marcados(const std::vector<char>& borrar);
  void TeModifique();

  bool respeta_protegidos = true;
  TVolGPS* vol = nullptr;
  TPolilineaCoords* polilinea = nullptr;
};

// The reduction data of one interior point.
struct TPuntReduce {
  TPuntReduce(const TVolPolilinea& v, int i);
  // From the two legs (east and north metres) already measured.
  TPuntReduce(int i, const vector2D& entra, const vector2D& sale, bool protegido);
  // Not protected and no neighbour already chosen.
  bool Eliminable() const {
    return !protegido && !(anterior && anterior->marcado) && !(siguiente && siguiente->marcado);
  }

  int32_t indice;
  float giro;    // |turn| at the point, radians
  float tramo;   // mean length of its two legs, metres
  bool marcado = false;
  bool protegido;
  TPuntReduce* anterior = nullptr;
  TPuntReduce* siguiente = nullptr;
};

class TReductorPuntosTrack {
 public:
  explicit TReductorPuntosTrack(TVolPolilinea& v, int reserva = 3000) : vol(&v) {
    datos.reserve((size_t)(reserva > 0 ? reserva : 0));
  }

  void Rellena_Data();
  // Turn, then leg, largest first; index smallest first. The order is the one a selection
  // sort taking the first extreme of the rest gives, found through a tournament tree.
  void Reordena_Por_Rumbo();
  void Reordena_Por_Distancia();
  void Reordena_Por_Posicion();
  // Marks at most a quarter of the points, the smallest values first; answers how many.
  int Elimina_Puntos(int objetivo);
  // Removes the marked points; answers how many went.
  int Quita_Marcados();
  // False when the line (after dropping near duplicates) has fewer points than the target,
  // fewer than 3, or the target is below 3.
  bool Reduce(int objetivo);

  int Numero() const { return (int)lista.size(); }
  const TPuntReduce& operator[](int i) const { return *lista[(size_t)i]; }

 private:
  void Ordena_Primer_Maximo(float TPuntReduce::*campo);
  void Prepara_UTM();

  TVolPolilinea* vol;
  std::vector<TPuntReduce> datos;   // the entries (linked to each other)
  std::vector<TPuntReduce*> lista;  // the entries in the current order
  // The points in UTM, kept beside the line only while Reduce runs (nobody else changes it
  // then); a pass called on its own measures afresh.
  std::vector<TPuntoUTM> utm;
  std::vector<char> utm_valido;
  bool en_reduccion = false;
};

// Douglas-Peucker on points primero..ultimo of the track (primero < 0: 0; ultimo < 0: the
// last point) with a tolerance of 1105 units of 360/2^31 degree on the integer coordinates.
// Answers the points left in the stretch, also in quedan.
int ReductorTrack_DP(TVolGPS& vol, int primero, int ultimo, int& quedan);
// The same on plain integer coordinates: flags (1 kept) for each point, the count kept.
int ReductorTrack_DP_Puntos(const TPuntoCoord* puntos, int n, double tolerancia,
                            std::vector<char>& guarda);
