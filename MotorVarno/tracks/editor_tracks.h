#pragma once
// The interactive track editor: the track's points become the vertices of one editable
// polyline, the polyline editor moves, inserts and deletes vertices, and every change is
// written back into the track at once. Surviving points keep all their values; new vertices
// become points with interpolated times (and, in air mode, altitudes); deleted vertices take
// their points with them.
#include "MotorVarno/elementos/elemento_gps.h"

class TCjtoPolilineasCoords;
class TPolilineaCoords;
class TVolGPS;

class TEditTrack : public TElementoGPS {
 public:
  static const int TIPO = 255;

  TEditTrack();
  ~TEditTrack() override;
  TEditTrack(const TEditTrack&) = delete;
  TEditTrack& operator=(const TEditTrack&) = delete;

  // Starts (or restarts) editing the track; null stops without converting.
  void Inicia(TVolGPS* track);
  // The polyline back into the track; false when not editing or without a polyline.
  bool Convierte_Polilinea_Track();
  // Times (and in air mode altitudes) of the points strictly between a and b, by distance.
  void Calcula_Params_Intermedios(int a, int b);
  // The polyline changed: into the track, and the change passed on to it.
  void TeModifique(TeModifiqueParam* param = nullptr) override;
  bool Aborta();
  // Before an element is deleted: when it is the edited track, converts and stops.
  bool CancelaTrackEditando(const TElementoGPS* e);
  void TrackModified(TVolGPS* track);
  // Cuts the track at the first selected vertex into otro, then edits the rest again.
  bool Cortar_Aqui(TVolGPS& otro);
  void ImponPropsPuntoTrack(TElementoGPS* punto);

  TCjtoPolilineasCoords& Polilineas() { return *polilineas; }
  TPolilineaCoords* Polilinea();
  TVolGPS* Track() const { return track; }

 private:
  TCjtoPolilineasCoords* polilineas;  // owned
  TVolGPS* track = nullptr;           // not owned
  // Points the polyline has seen; the live recording appends behind them while editing.
  int conocidos = 0;
  bool convirtiendo = false;
};
